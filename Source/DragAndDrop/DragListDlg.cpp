/*
 * Builds and refills a small tool window that lists the objects of one chosen kind for dragging.
 * The combo box itself holds the current kind: getMode reads it and selectMode sets it without
 * refilling. A choice by the user, a setMode request that changes something and a deferred refresh
 * meet in listBoxSelectHdl, which shows the fitting check boxes, lays the window out and calls
 * fillItemListBox. That method empties the list, has the database or the main window add the rows,
 * and then lets the list widget guard its item pointers. Data changes arrive in updateEntries,
 * which at most schedules a refill.
 */
#include "DragAndDrop/DragListDlg.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragListWidget.h"
#include "Functions/Functions.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "ItemGroup/DepartmentGroup.h"
#include "ItemGroup/MaterialGroup.h"
#include "ItemGroup/PersonGroup.h"
#include "ItemGroup/RoleGroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>

namespace
{
QString sizeKey()
{
    // One key serves every tool window, so the window destroyed last decides the size of the next
    // one opened.
    return QStringLiteral("Windows") + QStringLiteral("/DragList/size");
}

// Whether address-book persons are shown with their certifiers: one choice
// for every tool window, for as long as the program runs.
bool& showWithCertifiers()
{
    static bool bShow = false;
    return bShow;
}

struct ModeLook
{
    int iMode;
    QColor aAlternate;
};

// Besides the colours of the alternate rows, the table decides which kinds can be filled:
// fillItemListBox gives up on a kind without a row here, such as DRAG_MODE_NONE. A new kind needs
// a row here, a combo box entry and a case in both listBoxSelectHdl and fillItemListBox.
const QList<ModeLook>& modeLooks()
{
    static const QList<ModeLook> aLooks = {
        {DRAG_MODE_DEPARTMENTS, {212, 212, 246}},  {DRAG_MODE_WORKGROUPS, {249, 246, 168}},
        {DRAG_MODE_PERSONS, {216, 255, 217}},      {DRAG_MODE_ROLES, {225, 225, 239}},
        {DRAG_MODE_MATERIALS, {255, 198, 121}},    {DRAG_MODE_ADDRESSBOOK_PERSONS, {216, 255, 217}},
        {DRAG_MODE_ADDRESSBOOK_WORKGROUPS, {249, 246, 168}}, {DRAG_MODE_KEYWORDS, {230, 230, 230}},
        {DRAG_MODE_CATEGORIES, {229, 244, 178}},   {DRAG_MODE_COUNTRIES, {178, 244, 229}},
        {DRAG_MODE_LANGUAGES, {244, 178, 229}}};
    return aLooks;
}
} // namespace

bool DragListDlg::isShowWithCertifiers()
{
    return showWithCertifiers();
}

// Changes the choice only. No list is refilled here; a window that is already open reads the new
// value when its persons are next loaded.
void DragListDlg::setShowWithCertifiers(bool bShow)
{
    showWithCertifiers() = bShow;
}

// The order matters: the widgets must exist before the first fill, and fittingWidth measures the
// rows which that fill has left in the list.
DragListDlg::DragListDlg(QWidget* pParent, OrganizationDB* pNewOrgaDB)
    : QDialog(pParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), pOrgaDB(pNewOrgaDB),
      aPixmapBookClosed(QStringLiteral(":/images/win/Resources/TreeExpand.png")),
      aPixmapBookOpen(QStringLiteral(":/images/win/Resources/TreeCollapse.png"))
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Drag & Drop Tool"));
    setSizeGripEnabled(true);
    resize(168, 361);
    setMinimumSize(120, 200);

    pComboMode = new QComboBox(this);
    pComboMode->addItem(tr("Persons"), DRAG_MODE_PERSONS);
    pComboMode->addItem(tr("Material Resources"), DRAG_MODE_MATERIALS);
    pComboMode->addItem(tr("Roles"), DRAG_MODE_ROLES);
    pComboMode->addItem(tr("Departments"), DRAG_MODE_DEPARTMENTS);
    pComboMode->addItem(tr("Workgroups"), DRAG_MODE_WORKGROUPS);
    pComboMode->addItem(tr("Categories"), DRAG_MODE_CATEGORIES);
    pComboMode->addItem(tr("Keywords"), DRAG_MODE_KEYWORDS);
    pComboMode->addItem(tr("Countries"), DRAG_MODE_COUNTRIES);
    pComboMode->addItem(tr("Languages"), DRAG_MODE_LANGUAGES);
    pComboMode->addItem(tr("Persons from Address Books"), DRAG_MODE_ADDRESSBOOK_PERSONS);
    pComboMode->addItem(tr("Workgroups from Address Books"), DRAG_MODE_ADDRESSBOOK_WORKGROUPS);
    // Sorting may move the entries, so they are found by their DRAG_MODE data and not by their
    // index.
    Functions::sortComboBox(pComboMode);

    pListWidget = new DragListWidget(this);
    pListWidget->setAlternatingRowColors(true);
    pListWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListWidget->setDragDropMode(QAbstractItemView::DragOnly);
    pListWidget->setDragEnabled(true);

    pCheckNoDepartment = new QCheckBox(tr("Not in any &department"), this);
    pCheckNoDepartment->setGeometry(5, 25, 163, 15);
    pCheckNoWorkgroup = new QCheckBox(tr("Not in any &workgroup"), this);
    pCheckNoWorkgroup->setGeometry(5, 41, 163, 15);
    pCheckCertifier = new QCheckBox(tr("&Show with certifiers"), this);
    pCheckCertifier->setGeometry(4, 57, 163, 20);
    aAddressbookOpen.reset();


    selectMode(DRAG_MODE_DEPARTMENTS);
    listBoxSelectHdl();
    // setChecked does not emit clicked, so taking over the shared choice starts no refill.
    pCheckCertifier->setChecked(showWithCertifiers());

    // QComboBox emits activated only for a choice by the user. Code that calls selectMode must
    // therefore call listBoxSelectHdl itself when the list is to follow.
    connect(pComboMode, QOverload<int>::of(&QComboBox::activated), this, &DragListDlg::listBoxSelectHdl);
    connect(pCheckNoDepartment, &QCheckBox::clicked, this, &DragListDlg::fillItemListBox);
    connect(pCheckNoWorkgroup, &QCheckBox::clicked, this, &DragListDlg::fillItemListBox);
    connect(pCheckCertifier, &QCheckBox::clicked, this, &DragListDlg::checkBoxCertifierHdl);

    // Without a size of the user's, the window is as wide as its check
    // boxes and entries need (within reason), so that names are not cut.
    const QVariant aStoredSize = QSettings().value(sizeKey());
    resize(aStoredSize.isValid() ? aStoredSize.toSize() : QSize(fittingWidth(), 361));
    // Each new tool window sits 20 pixels further left and lower.
    if (pAppWin)
    {
        // For a main window at x 100, y 50 and 1000 wide, a tool window 168 wide and a count of 2:
        // x is 100 + 1000 - 168 - 40 = 892 and y is 50 + 40 + 10 = 100.
        const int iOthers = pAppWin->getDragDropBoxes().count();
        const QRect aMain = pAppWin->geometry();
        move(aMain.x() + aMain.width() - width() - 20 * iOthers, aMain.y() + 20 * iOthers + 10);
    }
    pListWidget->setFocus();
    QM_GUARD_END_VOID
}

DragListDlg::~DragListDlg()
{
    // An exception that left a destructor would end the program, so a failure while the size is
    // stored is only logged.
    try
    {
        QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Clearing the list goes with losing the database, because the rows hold pointers to its items.
// Until setMode or updateEntries brings a database again, fillItemListBox refuses the kinds other
// than the two address-book ones.
void DragListDlg::setOrgaDB(OrganizationDB*)
{
    QM_GUARD_BEGIN
    pOrgaDB = nullptr;
    pListWidget->clear();
    QM_GUARD_END_VOID
}

int DragListDlg::getMode() const
{
    QM_GUARD_BEGIN
    const QVariant aData = pComboMode->currentData();
    return aData.isValid() ? aData.toInt() : DRAG_MODE_NONE;
    QM_GUARD_END(DRAG_MODE_NONE)
}

// A kind that the combo box does not offer leaves the selection as it is. Neither the list nor the
// check boxes change here.
void DragListDlg::selectMode(int iMode)
{
    QM_GUARD_BEGIN
    for (int iEntry = pComboMode->count() - 1; iEntry >= 0; --iEntry)
        if (pComboMode->itemData(iEntry).toInt() == iMode)
        {
            pComboMode->setCurrentIndex(iEntry);
            return;
        }
    QM_GUARD_END_VOID
}

bool DragListDlg::setMode(int iNewMode, OrganizationDB* pNewOrgaDB)
{
    QM_GUARD_BEGIN
    const int iMode = getMode();
    int iResult = iNewMode;
    if (iNewMode == DRAG_MODE_DEPARTMENT_GRAPH || iNewMode == DRAG_MODE_WORKGROUP_GRAPH)
    {
        // A graph's request becomes a kind the combo box knows. With persons listed, a workgroup
        // graph turns the window to workgroups; with keywords listed, the same request leaves the
        // keywords in place.
        const int iOwn = iNewMode == DRAG_MODE_DEPARTMENT_GRAPH ? DRAG_MODE_DEPARTMENTS : DRAG_MODE_WORKGROUPS;
        const bool bKept = iMode == iOwn || iMode == DRAG_MODE_KEYWORDS || iMode == DRAG_MODE_CATEGORIES ||
                           iMode == DRAG_MODE_ADDRESSBOOK_PERSONS || iMode == DRAG_MODE_ADDRESSBOOK_WORKGROUPS;
        iResult = bKept ? iMode : iOwn;
    }
    // Without a change of kind or database there is no refill, so the selection and the scroll
    // position survive. After setOrgaDB the stored pointer is null, so a request with a real
    // database always gets past this test.
    if (iResult == iMode && pNewOrgaDB == pOrgaDB)
        return true;
    pOrgaDB = pNewOrgaDB;
    selectMode(iResult);
    listBoxSelectHdl();
    return true;
    QM_GUARD_END(false)
}

// The common way to a full rebuild. Check boxes come first, because the layout asks which of them
// are hidden, and the rows come last.
void DragListDlg::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    const int iMode = getMode();
    switch (iMode)
    {
    case DRAG_MODE_PERSONS:
        pCheckNoDepartment->show();
        pCheckNoWorkgroup->show();
        pCheckCertifier->hide();
        break;
    case DRAG_MODE_ADDRESSBOOK_PERSONS:
        pCheckNoDepartment->hide();
        pCheckNoWorkgroup->hide();
        pCheckCertifier->show();
        break;
    case DRAG_MODE_DEPARTMENTS:
    case DRAG_MODE_WORKGROUPS:
    case DRAG_MODE_ROLES:
    case DRAG_MODE_MATERIALS:
    case DRAG_MODE_ADDRESSBOOK_WORKGROUPS:
    case DRAG_MODE_KEYWORDS:
    case DRAG_MODE_CATEGORIES:
    case DRAG_MODE_COUNTRIES:
    case DRAG_MODE_LANGUAGES:
    case DRAG_MODE_NONE:
        pCheckNoDepartment->hide();
        pCheckNoWorkgroup->hide();
        pCheckCertifier->hide();
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eMode: %1").arg(iMode));
        break;
    }
    // The window's size has not changed, yet a check box shown or hidden moves the top of the
    // list. Qt also holds back resize events until a window is shown, so the layout is run by hand
    // here.
    QResizeEvent aEvent(size(), size());
    resizeEvent(&aEvent);
    fillItemListBox();
    pListWidget->setFocus();
    QM_GUARD_END_VOID
}

// The choice is stored before the refill because loadPersonIntoListBox reads it for every row. The
// box is disabled meanwhile, so a click on it cannot start a second fill inside the first.
void DragListDlg::checkBoxCertifierHdl()
{
    QM_GUARD_BEGIN
    showWithCertifiers() = pCheckCertifier->isChecked();
    pCheckCertifier->setEnabled(false);
    fillItemListBox();
    pCheckCertifier->setEnabled(true);
    QM_GUARD_END_VOID
}

// The two check boxes combine: with both ticked a person must be outside departments and
// workgroups alike. The caller has already made sure that pOrgaDB is not null.
void DragListDlg::fillPersonsIn()
{
    PersonGroup& rPersons = pOrgaDB->getPersons();
    const bool bNoDepartment = pCheckNoDepartment->isChecked();
    const bool bNoWorkgroup = pCheckNoWorkgroup->isChecked();
    if (bNoDepartment && bNoWorkgroup)
        rPersons.addPersonsNotInWorkgroupAndNotInDepartment(pListWidget);
    else if (bNoDepartment)
        rPersons.addPersonsNotInDepartments(pListWidget);
    else if (bNoWorkgroup)
        rPersons.addPersonsNotInWorkgroups(pListWidget);
    else
        rPersons.addPersonsToListWidget(pListWidget, false, nullptr);
}

void DragListDlg::fillItemListBox()
{
    QM_GUARD_BEGIN
    const int iMode = getMode();
    // The address-book kinds get past this test without a database, since their rows come from the
    // books named in the settings.
    const bool bAddressbooks = iMode == DRAG_MODE_ADDRESSBOOK_PERSONS || iMode == DRAG_MODE_ADDRESSBOOK_WORKGROUPS;
    if (!pOrgaDB && !bAddressbooks)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return;
    }
    const ModeLook* pLook = nullptr;
    for (const ModeLook& rLook : modeLooks())
        if (rLook.iMode == iMode)
            pLook = &rLook;
    // Both early returns come before the counter and before clear, so a refused fill leaves the
    // old rows standing and is not counted.
    if (!pLook)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled getMode(): %1").arg(iMode));
        return;
    }
    ++iFillCount;
    // Signals of the list stay blocked until the method returns, so nobody reacts to a list that
    // is only half filled.
    const QSignalBlocker aBlocker(pListWidget);
    Functions::setAlternateBkdBrush(pListWidget, QBrush(pLook->aAlternate));
    pListWidget->clear();
    // Some fillers sort the list; the departments' order is their tree.
    pListWidget->setSortingEnabled(false);
    // The drag pool takes a single country through setCountry, hence the single selection for that
    // kind.
    pListWidget->setSelectionMode(iMode == DRAG_MODE_COUNTRIES ? QAbstractItemView::SingleSelection
                                                               : QAbstractItemView::ExtendedSelection);
    switch (iMode)
    {
    case DRAG_MODE_DEPARTMENTS:
        pOrgaDB->getDepartments().addDepartments(pListWidget, false, true, nullptr);
        break;
    case DRAG_MODE_WORKGROUPS:
        pOrgaDB->getWorkgroups().addWorkgroups(pListWidget);
        break;
    case DRAG_MODE_PERSONS:
        fillPersonsIn();
        break;
    case DRAG_MODE_ROLES:
        pOrgaDB->getRoles().addRoles(pListWidget);
        break;
    case DRAG_MODE_MATERIALS:
        pOrgaDB->getMaterials().addMaterialsToListWidget(pListWidget, false);
        break;
    case DRAG_MODE_ADDRESSBOOK_PERSONS:
    case DRAG_MODE_ADDRESSBOOK_WORKGROUPS:
        loadObjectsOfAddressbooks();
        break;
    case DRAG_MODE_KEYWORDS:
        pOrgaDB->addKeywords(pListWidget, false);
        break;
    case DRAG_MODE_CATEGORIES:
        pOrgaDB->addCategories(pListWidget, false);
        break;
    case DRAG_MODE_COUNTRIES:
        if (pAppWin)
            pAppWin->getCountries().addCountriesToListWidget(pListWidget, false);
        break;
    case DRAG_MODE_LANGUAGES:
        if (pAppWin)
            pAppWin->getLanguages().addLanguagesToListWidget(pListWidget, false);
        break;
    default:
        break;
    }
    // The fillers store plain pointers. They are guarded at once, while the items just listed
    // still exist, so that a row can later tell that its item was deleted.
    pListWidget->guardItems();
    // Puts the combo box back on the kind this fill was made for, in case it was moved meanwhile.
    selectMode(iMode);
    QM_GUARD_END_VOID
}

// The new database is taken over even when no refresh follows. The unnamed flag plays no part in
// the decision.
bool DragListDlg::updateEntries(int iKind, OrganizationDB* pNewOrgaDB, bool bFlag1, bool bFlag2, bool bFlag3, bool,
                                bool bFlag5, bool bFlag6)
{
    QM_GUARD_BEGIN
    pOrgaDB = pNewOrgaDB;
    const int iMode = getMode();
    bool bRefresh = false;
    switch (iKind)
    {
    case DRAG_MODE_DEPARTMENTS:
    case DRAG_MODE_WORKGROUPS:
    case DRAG_MODE_ROLES:
    case DRAG_MODE_MATERIALS:
        bRefresh = iMode == iKind;
        break;
    case DRAG_MODE_PERSONS:
        // The listed kind is not asked here: a change of persons with one of these flags set
        // refreshes a list of departments too.
        bRefresh = bFlag1 || bFlag2 || bFlag3;
        break;
    case DRAG_MODE_KEYWORDS:
        bRefresh = iMode == DRAG_MODE_KEYWORDS && bFlag5;
        break;
    case DRAG_MODE_CATEGORIES:
        bRefresh = iMode == DRAG_MODE_CATEGORIES && bFlag6;
        break;
    case DRAG_MODE_ADDRESSBOOK_PERSONS:
    case DRAG_MODE_ADDRESSBOOK_WORKGROUPS:
    case DRAG_MODE_COUNTRIES:
    case DRAG_MODE_LANGUAGES:
        break;
    default:
        // Any other kind forces a refresh. startDragOfSelection relies on this when it passes
        // DRAG_MODE_NONE after a drop.
        bRefresh = true;
        break;
    }
    if (bRefresh)
        scheduleRefresh();
    return true;
    QM_GUARD_END(false)
}

void DragListDlg::scheduleRefresh()
{
    // A bulk change sends one request per item: the list is refilled once.
    if (bRefreshPending)
        return;
    // With this window as the timer's context object, Qt drops the call if the window is destroyed
    // first.
    bRefreshPending = true;
    QTimer::singleShot(0, this, &DragListDlg::refreshNow);
}

// The pending flag is cleared before the refill, so a change that arrives during it can schedule
// another one.
void DragListDlg::refreshNow()
{
    QM_GUARD_BEGIN
    bRefreshPending = false;
    // The row at the top of the visible part is remembered by number, because the refill deletes
    // the entries themselves. If row 40 was on top and only 30 rows come back, the current row is
    // left alone. NoUpdate makes the row current without selecting it.
    const QListWidgetItem* pTop = pListWidget->itemAt(4, 4);
    const int iTopRow = pTop ? pListWidget->row(pTop) : 0;
    listBoxSelectHdl();
    if (iTopRow < pListWidget->count())
        pListWidget->setCurrentRow(iTopRow, QItemSelectionModel::NoUpdate);
    QM_GUARD_END_VOID
}

int DragListDlg::fittingWidth() const
{
    const int iDefault = 168;
    const int iMost = 360;
    int iWidth = iDefault;
    // Hidden check boxes are measured as well, since the user may switch to a kind that shows
    // them.
    for (const QCheckBox* pCheck : {pCheckNoDepartment, pCheckNoWorkgroup, pCheckCertifier})
        iWidth = qMax(iWidth, pCheck->x() + pCheck->sizeHint().width() + 4);
    // The first entries stand for the rest: a list of 100,000 persons is
    // not measured entry by entry.
    const QFontMetrics aMetrics(pListWidget->font());
    const int iCount = qMin(pListWidget->count(), 500);
    int iEntries = 0;
    for (int i = 0; i < iCount; ++i)
        if (const QListWidgetItem* pEntry = pListWidget->item(i))
            iEntries = qMax(iEntries, aMetrics.horizontalAdvance(pEntry->text()) +
                                          (pEntry->icon().isNull() ? 0 : pListWidget->iconSize().width() + 8));
    if (iEntries > 0)
    {
        // Frame, scroll bar and margin are added before the limit applies. With a 1-pixel frame
        // and a 16-pixel scroll bar this is 2 + 16 + 16 = 34, so entries 200 wide ask for 234 and
        // entries 400 wide are held at 360. The limit binds the entries alone, not the check box
        // labels.
        const int iChrome = 2 * pListWidget->frameWidth() + pListWidget->verticalScrollBar()->sizeHint().width() + 16;
        iWidth = qMax(iWidth, qMin(iEntries + iChrome, iMost));
    }
    return iWidth;
}

// Places the children by hand, as the window has no layout object. listBoxSelectHdl calls it
// directly too, so it must work for an unchanged size.
void DragListDlg::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QDialog::resizeEvent(pEvent);
    const int iWidth = width();
    pComboMode->setGeometry(2, 2, iWidth - 4, 20);
    // The check boxes grow with the window but are never made narrower than they already are.
    for (QCheckBox* pCheck : {pCheckNoDepartment, pCheckNoWorkgroup, pCheckCertifier})
        pCheck->resize(qMax(pCheck->width(), iWidth - pCheck->x() - 2), pCheck->height());
    // QRect::bottom is the last row inside the rectangle, hence the + 1; the 4 is a gap. The list
    // starts at 26 below the combo box alone, at 60 below the workgroup box (41 + 15 + 4) and at
    // 81 below the certifier box (57 + 20 + 4). isHidden is used because it also answers correctly
    // before the window is on screen.
    int iTop = pComboMode->geometry().bottom() + 1 + 4;
    if (!pCheckNoWorkgroup->isHidden())
        iTop = pCheckNoWorkgroup->geometry().bottom() + 1 + 4;
    if (!pCheckCertifier->isHidden())
        iTop = pCheckCertifier->geometry().bottom() + 1 + 4;
    // In a window 361 high with no check box shown, the list gets 361 - 4 - 26 = 331. The lower
    // bound of 0 keeps a very low window from producing a negative height.
    pListWidget->setGeometry(2, iTop, iWidth - 4, qMax(0, height() - 4 - iTop));
    pListWidget->show();
    pListWidget->raise();
    QM_GUARD_END_VOID
}
