/*
 * Shows the property pages of a chosen object in a frameless floating box. A setMode overload
 * stores the request in eNewMode, pNewObject and the graph pointers and starts aModeTimer.
 * setModeTimerHdl then dispatches it, the pages are rebuilt if needed and if the box is not
 * pinned, and eCurrentMode follows. The closing and deletion notifications drop pointers to
 * objects that go, and empty the box when such an object is the one shown. A visible Apply button
 * stands for unapplied changes. While bClosing or bApplying is set, new requests are ignored.
 */
#include "PropertyBox/PropertyBox.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Item.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"
#include "PropertyBox/PropertyTab/PropertyTabHighlights.h"
#include "PropertyBox/PropertyTab/PropertyTabItemGraphPage.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>

namespace
{
const int iBoxWidth = 428;
const int iBoxHeight = 300;

// A graph that goes is let go by the pages that hold it, before they go
// themselves (after the event being handled), so that none of their
// controls reaches it meanwhile.
void letPagesGoOfGraph(const QList<PropertyTab*>& listPages, QObject* pGraph)
{
    // Only highlight and relation pages are told; a page of another kind matches neither cast and
    // is passed over.
    for (PropertyTab* pPage : listPages)
    {
        if (auto* pHighlights = qobject_cast<PropertyTabHighlights*>(pPage))
            pHighlights->graphClosed(pGraph);
        else if (auto* pRelations = qobject_cast<PropertyTabItemGraphPage*>(pPage))
            pRelations->graphClosed(pGraph);
    }
}
} // namespace

// The child widgets are made before any signal is connected, so setting them up does not run
// handlers that need members not set yet. The box must not be shown before they exist either,
// because resizeEvent and paintEvent use the combo and the tab widget unchecked.
PropertyBox::PropertyBox(QWidget* pParent)
    : QWidget(pParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint |
                           Qt::CustomizeWindowHint)
{
    QM_GUARD_BEGIN
    resize(iBoxWidth, iBoxHeight);
    // The pages place their controls at fixed positions made for a small
    // dialog font; the desktop's larger default would cut their labels.
    QFont aFont = font();
    aFont.setPointSize(8);
    setFont(aFont);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAutoFillBackground(true);

    pComboBoxMode = new QComboBox(this);
    pComboBoxMode->setGeometry(177, 2, 168, 20);

    pButtonClose = new QPushButton(this);
    pButtonClose->setGeometry(width() - 25, 2, 21, 19);
    pButtonClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    // Placed from the right edge: the close button starts at 428 - 25 = 403 and this one at 403 -
    // 23 = 380. It starts hidden, since its visibility is what marks unapplied changes.
    pButtonApply = new QPushButton(this);
    pButtonApply->setGeometry(pButtonClose->x() - 23, pButtonClose->y(), 21, 19);
    pButtonApply->setIcon(QIcon(QStringLiteral(":/images/win/dialogs/Resources/OKSign.png")));
    pButtonApply->setStatusTip(tr("Apply the changes"));
    pButtonApply->setToolTip(tr("Apply the changes"));
    pButtonApply->hide();

    aIconPinIn = QIcon(QStringLiteral(":/images/win/Resources/PinIn.png"));
    aIconPinOut = QIcon(QStringLiteral(":/images/win/Resources/PinOut.png"));
    pButtonPin = new QPushButton(this);
    pButtonPin->setGeometry(6, 2, 23, 19);
    pButtonPin->setCheckable(true);
    pButtonPin->setIcon(aIconPinOut);

    pTabWidget = new QTabWidget(this);
    // QRect::bottom() is the last row inside the rectangle, 2 + 20 - 1 = 21, hence the + 1; two
    // more pixels of gap give 24. resizeEvent reaches the same 24 from y() + height() + 2, and the
    // two must stay in step.
    const int iTabTop = pComboBoxMode->geometry().bottom() + 1 + 2;
    pTabWidget->setGeometry(1, iTabTop, width(), height() - iTabTop);
    pTabWidget->setTabShape(QTabWidget::Triangular);
    pTabWidget->setUsesScrollButtons(true);
    pTabWidget->setAcceptDrops(true);
    pTabWidget->setAutoFillBackground(true);
    pTabWidget->setStyleSheet(QStringLiteral("QTabBar::tab { height: 21px; width: -1px; } QTabBar QToolButton { "
                                             "background: lightgray; opacity: 65; }"));
    // Comes to 22. The painting starts its side lines here, and a double click at or above it
    // counts as one on the title bar.
    iTitleBarBottom = pTabWidget->y() - 2;

    // Single shot with a tiny delay: a request is carried out only after control is back in the
    // event loop, and a later request made before that replaces it.
    aModeTimer.setSingleShot(true);
    aModeTimer.setInterval(1);
    // The delay lets the key or button handler that called close() finish before hideHdl takes the
    // pages away.
    aHideTimer.setSingleShot(true);
    aHideTimer.setInterval(3);

    connect(pTabWidget, &QTabWidget::currentChanged, this, &PropertyBox::currentTabChanged);
    connect(pComboBoxMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &PropertyBox::listBoxSelectHdl);
    connect(pButtonClose, &QPushButton::clicked, this, &PropertyBox::bitmapCloseHdl);
    connect(pButtonApply, &QPushButton::clicked, this, &PropertyBox::applyHdl);
    connect(pButtonPin, &QPushButton::clicked, this, &PropertyBox::pinInOutHdl);
    connect(&aModeTimer, &QTimer::timeout, this, &PropertyBox::setModeTimerHdl);
    connect(&aHideTimer, &QTimer::timeout, this, &PropertyBox::hideHdl);

    iRequestedTab = -1;
    eCurrentMode = PROP_NONE;
    if (pParent)
    {
        // Centred on the parent, but never at a negative position: a parent at x 0 and 1000 wide
        // gives 500 - 214 = 286, while one only 300 wide gives 150 - 214 = -64 and so 0.
        const QRect aMain = pParent->geometry();
        move(qMax(0, aMain.x() + aMain.width() / 2 - width() / 2), qMax(0, aMain.y() + aMain.height() / 2 - height() / 2));
    }
    setAvailableModes();
    QM_GUARD_END_VOID
}

PropertyBox::~PropertyBox()
{
    // With both flags set, a setMode call made while the pages are being deleted returns at once
    // and cannot start the timer again.
    bClosing = true;
    bApplying = true;
    aModeTimer.stop();
    aHideTimer.stop();
    // Pages go with the box; none of their handlers can run any more.
    for (PropertyTab* pPage : listPropertyTabs)
        delete pPage;
    listPropertyTabs.clear();
}

// ---- small queries ----

Item* PropertyBox::getCurrentItem() const
{
    return pItem;
}

OrganizationDB* PropertyBox::getOrgaDB() const
{
    return pOrgaDB;
}

MatrixTextBox* PropertyBox::getTextBox() const
{
    return pTextBox;
}

MatrixGraph* PropertyBox::getMatrixGraph() const
{
    return pMatrixGraph;
}

DepartmentGraph* PropertyBox::getDepartmentGraph() const
{
    return pDepartmentGraph;
}

WorkgroupGraph* PropertyBox::getWorkgroupGraph() const
{
    return pWorkgroupGraph;
}

// The object behind eCurrentMode, that is, behind the pages last requested, not behind the combo's
// selection. The notifications compare its address with the object that goes, so a new mode with
// an object of its own needs a case here, or its pages would outlive that object.
void* PropertyBox::getCurrentObject() const
{
    switch (eCurrentMode)
    {
    case PROP_APPLICATION:
    case PROP_DATABASE: return nullptr;
    case PROP_DEPARTMENT_STRUCTURE: return pDepartmentGraph.data();
    case PROP_WORKGROUP_RELATIONS: return pWorkgroupGraph.data();
    case PROP_DEPARTMENT:
    case PROP_WORKGROUP:
    case PROP_PERSON:
    case PROP_ROLE:
    case PROP_MATERIAL: return pItem.data();
    case PROP_PERSPECTIVE: return pMatrixGraph.data();
    case PROP_TEXT_BOX: return pTextBox.data();
    case PROP_RELATION_GRAPH: return pItemGraph.data();
    default: QM_LOG_WARN(QStringLiteral("Unhandled eCurrentMode: %1").arg(eCurrentMode)); return nullptr;
    }
}

// Reads the combo, not eCurrentMode; the two can differ while the user's choice is being carried
// out. Without a selection, which selectLabel leaves when it finds no entry, the answer is
// PROP_APPLICATION.
ENUM_PROPERTIES PropertyBox::getMode() const
{
    QM_GUARD_BEGIN
    if (pComboBoxMode->currentIndex() < 0)
        return PROP_APPLICATION;
    return static_cast<ENUM_PROPERTIES>(pComboBoxMode->currentData().toInt());
    QM_GUARD_END(PROP_NONE)
}

// Any index outside the list gives null, -1 included, so callers can pass an unchecked number but
// must check the result.
PropertyTab* PropertyBox::getPropertyTabWindow(int i) const
{
    return i >= 0 && i < listPropertyTabs.count() ? listPropertyTabs.at(i) : nullptr;
}

// The labels are also the keys by which selectLabel, setModeByTimer and setAvailableModes find a
// combo entry. Two modes must therefore not share a text in any translation, or the first of them
// would be selected for both.
QString PropertyBox::getLabelForThisMode(ENUM_PROPERTIES eMode)
{
    QM_GUARD_BEGIN
    switch (eMode)
    {
    case PROP_APPLICATION: return tr("Application");
    case PROP_DATABASE: return tr("Database");
    case PROP_DEPARTMENT_STRUCTURE: return tr("Department Structure");
    case PROP_WORKGROUP_RELATIONS: return tr("Workgroup Relations");
    case PROP_DEPARTMENT: return tr("Department");
    case PROP_WORKGROUP: return tr("Workgroup");
    case PROP_PERSON: return tr("Person");
    case PROP_ROLE: return tr("Role");
    case PROP_MATERIAL: return tr("Material Resource");
    case PROP_PERSPECTIVE: return tr("Perspective");
    case PROP_TEXT_BOX: return tr("Text Box");
    case PROP_RELATION_GRAPH: return tr("Relation Graph");
    case PROP_ITEM_LIST: return tr("Item List");
    // The empty label tells setAvailableModes that there is no current mode to select.
    case PROP_NONE: return QString();
    default: QM_LOG_ERROR(QStringLiteral("Unhandled eMode: %1").arg(eMode)); return QString();
    }
    QM_GUARD_END(QString())
}

ENUM_PROPERTIES PropertyBox::getModeForThisItem(const Item* pItemOfMode)
{
    QM_GUARD_BEGIN
    if (!pItemOfMode)
    {
        QM_WARN_NULL(pItem);
        return PROP_NONE;
    }
    switch (pItemOfMode->getItemType())
    {
    case ORGA_ITEM_PERSON: return PROP_PERSON;
    case ORGA_ITEM_MATERIAL: return PROP_MATERIAL;
    case ORGA_ITEM_WORKGROUP: return PROP_WORKGROUP;
    case ORGA_ITEM_DEPARTMENT: return PROP_DEPARTMENT;
    // Dummy roles share the pages of real roles.
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE: return PROP_ROLE;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_XXX: %1").arg(pItemOfMode->getItemType()));
        return PROP_NONE;
    }
    QM_GUARD_END(PROP_NONE)
}

// Without a database there is nothing to protect, so null counts as editable. Otherwise both
// conditions must hold: a database that is not read-only still refuses changes while saving is not
// allowed.
bool PropertyBox::canBeEdited(const OrganizationDB* pOrgaDBShown)
{
    return !pOrgaDBShown || (!pOrgaDBShown->isReadOnly() && pOrgaDBShown->isSavingAllowed());
}

// ---- requests ----

void PropertyBox::clearGraphs()
{
    // Used by the requests that bring at most one graph, so that the combo does not go on offering
    // graphs of an earlier request. pTextBox, pItem and listItems are left as they are.
    pItemGraph = nullptr;
    pDepartmentGraph = nullptr;
    pWorkgroupGraph = nullptr;
    pMatrixGraph = nullptr;
}

// Starting a running timer begins its interval anew, so several requests in a row lead to one call
// of setModeTimerHdl, which sees the values of the last.
void PropertyBox::startModeTimer()
{
    aModeTimer.start();
}

// Tells whether a request is worth carrying out: a hidden box that was not asked to appear stays
// hidden, and the setMode overloads that test the result then drop the request. A box already
// showing is not raised again.
bool PropertyBox::showIfAsked(bool bShow)
{
    if (isHidden() && bShow)
    {
        show();
        raise();
    }
    return !isHidden();
}

// The pattern of the setMode overloads: stop the timer, leave if the box is closing or applying,
// show the box if asked, then store the request and start the timer. A dropped request also
// returns true, so the result does not tell whether the pages will change. As the timer is stopped
// first, a dropped request still cancels the one waiting before it. This overload leaves pOrgaDB
// alone, because a bare mode names no object to take it from.
bool PropertyBox::setMode(ENUM_PROPERTIES eMode, bool bShow, int iTab)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    // Nothing is stored before this point, so a dropped request leaves the objects of the pages
    // shown untouched.
    clearGraphs();
    eNewMode = eMode;
    pNewObject = nullptr;
    iRequestedTab = iTab;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

bool PropertyBox::setMode(OrganizationDB* pNewOrgaDB, bool bShow, bool bForce, int iTab)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    clearGraphs();
    eNewMode = PROP_DATABASE;
    pNewObject = pNewOrgaDB;
    pOrgaDB = pNewOrgaDB;
    iRequestedTab = iTab;
    bForceReload = bForce;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// pDepartmentGraph stays null after clearGraphs until setModeByTimerDepartmentGraph takes the
// graph from pNewObject.
bool PropertyBox::setMode(DepartmentGraph* pGraph, bool bShow, bool bForce, int iTab)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    clearGraphs();
    eNewMode = PROP_DEPARTMENT_STRUCTURE;
    pNewObject = pGraph;
    pOrgaDB = pGraph ? pGraph->getOrgaDB() : nullptr;
    iRequestedTab = iTab;
    bForceReload = bForce;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// Unlike the department graph, the item graph is stored at once: the timer handler has no separate
// step for it and builds the pages straight from pItemGraph.
bool PropertyBox::setMode(ItemGraph* pGraph, bool bRaise, int iTab)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bRaise))
        return true;
    clearGraphs();
    eNewMode = PROP_RELATION_GRAPH;
    pItemGraph = pGraph;
    pNewObject = pGraph;
    pOrgaDB = pGraph ? pGraph->getOrgaDB() : nullptr;
    iRequestedTab = iTab;
    bForceReload = false;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

bool PropertyBox::setMode(WorkgroupGraph* pGraph, bool bShow, bool bForce, int iTab)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    clearGraphs();
    eNewMode = PROP_WORKGROUP_RELATIONS;
    pWorkgroupGraph = pGraph;
    pNewObject = pGraph;
    pOrgaDB = pGraph ? pGraph->getOrgaDB() : nullptr;
    iRequestedTab = iTab;
    bForceReload = bForce;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// A perspective graph in which exactly one text box is selected is turned into a request for that
// text box, with the graph kept in pMatrixGraph so that the combo offers both. With no single
// selection the graph itself is the object.
bool PropertyBox::setMode(MatrixGraph* pGraph, bool bShow, bool bForce, int iTab)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    pItemGraph = nullptr;
    pDepartmentGraph = nullptr;
    pWorkgroupGraph = nullptr;
    pTextBox = nullptr;
    pMatrixGraph = pGraph;
    eNewMode = PROP_PERSPECTIVE;
    pNewObject = pGraph;
    if (pGraph)
    {
        if (MatrixTextBox* pSelected = pGraph->getOnlySelectedTextBox())
        {
            pTextBox = pSelected;
            pNewObject = pSelected;
            eNewMode = PROP_TEXT_BOX;
        }
        pOrgaDB = pGraph->getOrgaDB();
    }
    else
        pOrgaDB = nullptr;
    iRequestedTab = iTab;
    bForceReload = bForce;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// The unnamed parameters are ignored: the box appears in any case, and no tab is requested. As
// clearGraphs leaves pMatrixGraph null, setModeTimerHdl has to find the graph through the
// perspective's database.
bool PropertyBox::setMode(Perspective* pPerspective, bool, bool bForce, int)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    // A perspective is always shown.
    showIfAsked(true);
    clearGraphs();
    eNewMode = PROP_PERSPECTIVE;
    pNewObject = pPerspective;
    pOrgaDB = pPerspective ? pPerspective->getOrgaDB() : nullptr;
    iRequestedTab = -1;
    bForceReload = bForce;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// pTextBox is not set here. setModeByTimerTextBox compares it with the new text box and then takes
// that over.
bool PropertyBox::setMode(MatrixTextBox* pNewTextBox, MatrixGraph* pGraph, OrganizationDB* pNewOrgaDB, bool bShow,
                          bool bForce, int iTab)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    pItemGraph = nullptr;
    pDepartmentGraph = nullptr;
    pWorkgroupGraph = nullptr;
    pMatrixGraph = pGraph;
    eNewMode = PROP_TEXT_BOX;
    pNewObject = pNewTextBox;
    pOrgaDB = pNewOrgaDB;
    iRequestedTab = iTab;
    bForceReload = bForce;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// Items are held as QPointer, so an item deleted later turns into a null entry instead of a
// dangling one; whoever walks listItems has to expect nulls. The list is copied, and the caller
// keeps its own.
bool PropertyBox::setMode(const QList<Item*>& listNewItems, OrganizationDB* pNewOrgaDB, bool bShow)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    clearGraphs();
    eNewMode = PROP_ITEM_LIST;
    pNewObject = nullptr;
    listItems.clear();
    for (Item* pListed : listNewItems)
        listItems << QPointer<Item>(pListed);
    pOrgaDB = pNewOrgaDB;
    iRequestedTab = -1;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// An item can come with several graphs at once, so all four are overwritten, a null clearing the
// old one. pItem keeps the item shown until the timer fires, which lets setModeByTimerItem tell a
// repeated request from a new one. The last parameter is ignored.
bool PropertyBox::setMode(Item* pNewItem, ItemGraph* pNewItemGraph, DepartmentGraph* pNewDepartmentGraph,
                          WorkgroupGraph* pNewWorkgroupGraph, MatrixGraph* pNewMatrixGraph, bool bShow, bool bForce,
                          int)
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (bClosing || bApplying)
        return true;
    if (!showIfAsked(bShow))
        return true;
    pItemGraph = pNewItemGraph;
    pDepartmentGraph = pNewDepartmentGraph;
    pWorkgroupGraph = pNewWorkgroupGraph;
    pMatrixGraph = pNewMatrixGraph;
    eNewMode = getModeForThisItem(pNewItem);
    pNewObject = pNewItem;
    // A null item keeps the former database; its mode is PROP_NONE, for which the timer handler
    // builds no pages.
    if (pNewItem)
        pOrgaDB = pNewItem->getOrgaDB();
    iRequestedTab = -1;
    bForceReload = bForce;
    startModeTimer();
    return true;
    QM_GUARD_END(false)
}

// ---- notifications ----

void PropertyBox::itemDeleted(Item* pDeletedItem)
{
    QM_GUARD_BEGIN
    if (!pDeletedItem)
        return;
    // Three cases: the item shown empties the whole box; an item that is only remembered, while
    // for example the database pages are up, just loses its combo entry; any other item changes
    // nothing. The notifications below follow the same scheme.
    if (getCurrentObject() == pDeletedItem)
        setNoActualItems();
    else if (pItem == pDeletedItem)
    {
        pItem = nullptr;
        setAvailableModes();
    }
    QM_GUARD_END_VOID
}

void PropertyBox::textBoxDeleted(MatrixTextBox* pDeletedTextBox)
{
    QM_GUARD_BEGIN
    if (!pDeletedTextBox)
        return;
    // Pages that show the text box would keep a pointer into it.
    if (getCurrentObject() == pDeletedTextBox)
        setNoActualItems();
    else if (pTextBox == pDeletedTextBox)
    {
        pTextBox = nullptr;
        setAvailableModes();
    }
    QM_GUARD_END_VOID
}

// A text box lives in its graph, so pages of a text box must go as well when the graph they came
// with closes, although getCurrentObject then gives the text box and not the graph.
void PropertyBox::perspectiveClosed(MatrixGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
        return;
    const bool bShown = getCurrentObject() == pGraph ||
                        (eCurrentMode == PROP_TEXT_BOX && pMatrixGraph == pGraph && pTextBox);
    if (bShown)
        setNoActualItems();
    else if (pMatrixGraph == pGraph)
    {
        // The remembered text box goes with its graph, or the combo would still offer it.
        pMatrixGraph = nullptr;
        pTextBox = nullptr;
        setAvailableModes();
    }
    QM_GUARD_END_VOID
}

void PropertyBox::departmentGraphClosed(DepartmentGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
        return;
    // This must come first. setNoActualItems only schedules the pages for deletion, and until then
    // their controls could still reach the graph.
    letPagesGoOfGraph(listPropertyTabs, pGraph);
    if (getCurrentObject() == pGraph)
        setNoActualItems();
    else if (pDepartmentGraph == pGraph)
    {
        pDepartmentGraph = nullptr;
        setAvailableModes();
    }
    QM_GUARD_END_VOID
}

void PropertyBox::workgroupGraphClosed(WorkgroupGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
        return;
    letPagesGoOfGraph(listPropertyTabs, pGraph);
    if (getCurrentObject() == pGraph)
        setNoActualItems();
    else if (pWorkgroupGraph == pGraph)
    {
        pWorkgroupGraph = nullptr;
        setAvailableModes();
    }
    QM_GUARD_END_VOID
}

void PropertyBox::itemGraphClosed(ItemGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
        return;
    letPagesGoOfGraph(listPropertyTabs, pGraph);
    // Compared through the mode and pItemGraph, with the same result as getCurrentObject would
    // give for this mode.
    if (eCurrentMode == PROP_RELATION_GRAPH && pItemGraph == pGraph)
        setNoActualItems();
    else if (pItemGraph == pGraph)
    {
        pItemGraph = nullptr;
        setAvailableModes();
    }
    QM_GUARD_END_VOID
}

// ---- the deferred request ----

void PropertyBox::setModeTimerHdl()
{
    // Carries out the last stored request. The flags are tested again because they may have been
    // set between the request and this call.
    QM_GUARD_BEGIN
    if (bClosing || bApplying)
        return;
    aModeTimer.stop();
    // pNewObject holds whatever object the request brought, so each case casts it to the type of
    // its mode; qobject_cast gives null when the type does not fit or there is no object.
    switch (eNewMode)
    {
    case PROP_APPLICATION:
    case PROP_DATABASE:
    case PROP_ITEM_LIST: setModeByTimer(eNewMode); break;
    case PROP_DEPARTMENT_STRUCTURE:
        setModeByTimerDepartmentGraph(qobject_cast<DepartmentGraph*>(pNewObject.data()));
        break;
    case PROP_WORKGROUP_RELATIONS:
        setModeByTimerWorkgroupGraph(qobject_cast<WorkgroupGraph*>(pNewObject.data()));
        break;
    case PROP_RELATION_GRAPH:
        // Its request has taken the graph: the pages follow it.
        selectLabel(eNewMode);
        rebuild(eNewMode);
        break;
    case PROP_TEXT_BOX: setModeByTimerTextBox(qobject_cast<MatrixTextBox*>(pNewObject.data())); break;
    case PROP_DEPARTMENT:
    case PROP_WORKGROUP:
    case PROP_PERSON:
    case PROP_ROLE:
    case PROP_MATERIAL: setModeByTimerItem(qobject_cast<Item*>(pNewObject.data())); break;
    case PROP_PERSPECTIVE:
        // Reached with a null graph after a request for a Perspective. If the database has no
        // valid graph to offer either, the pages stay as they are and only the mode is recorded
        // below.
        if (!pMatrixGraph || !pMatrixGraph->isValid())
        {
            // A perspective without its graph: its pages are those of the
            // perspective graph the database's document window shows.
            Perspective* pPerspective = qobject_cast<Perspective*>(pNewObject.data());
            if (pPerspective && pPerspective->isValid())
            {
                pOrgaDB = pPerspective->getOrgaDB();
                if (pOrgaDB)
                    pMatrixGraph = pOrgaDB->getMatrixGraph();
            }
        }
        if (pMatrixGraph && pMatrixGraph->isValid())
            setModeByTimerMatrixGraph(pMatrixGraph);
        break;
    default: QM_LOG_ERROR(QStringLiteral("Unhandled eNewMode: %1").arg(eNewMode)); break;
    }
    // Set only after the dispatch, since the steps above compare the request with the former
    // eCurrentMode to see whether the pages already show it. setAvailableModes then needs the new
    // value to select the right entry.
    eCurrentMode = eNewMode;
    setAvailableModes();
    QM_GUARD_END_VOID
}

// The signals are blocked because a changed index would otherwise call listBoxSelectHdl, which
// builds the pages by itself. A label that is not found gives -1 and leaves the combo without a
// selection until setAvailableModes fills it again.
void PropertyBox::selectLabel(ENUM_PROPERTIES eMode)
{
    const QSignalBlocker aBlocker(pComboBoxMode);
    pComboBoxMode->setCurrentIndex(pComboBoxMode->findText(getLabelForThisMode(eMode), Qt::MatchExactly |
                                                                                           Qt::MatchCaseSensitive));
}

// Pinning freezes the pages for requests: the stored objects, the combo and eCurrentMode move on,
// while the tabs wait until setPinnedIn(false) builds them.
void PropertyBox::rebuild(ENUM_PROPERTIES eMode)
{
    if (!pButtonPin->isChecked())
        setPropertyTabs(eMode);
}

// Serves the modes that have no graph or single object. The combo is filled first because the
// entry must exist: an item list that is empty, for instance, gets no entry unless it was the mode
// already, and then the pages stay unchanged.
void PropertyBox::setModeByTimer(ENUM_PROPERTIES eMode)
{
    QM_GUARD_BEGIN
    if (bClosing || bApplying || !isVisible() || eMode == PROP_NONE)
        return;
    bReloadOnly = false;
    setAvailableModes();
    const QString strLabel = getLabelForThisMode(eMode);
    if (pComboBoxMode->findText(strLabel, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    {
        QM_LOG_WARN(QStringLiteral("Entry not found: ") + strLabel);
        return;
    }
    selectLabel(eMode);
    rebuild(eMode);
    QM_GUARD_END_VOID
}

void PropertyBox::setModeByTimerDepartmentGraph(DepartmentGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (bClosing || bApplying || !isVisible())
        return;
    if (pGraph == pDepartmentGraph && pGraph && eCurrentMode == PROP_DEPARTMENT_STRUCTURE &&
        pTabWidget->count() > 0 && !bForceReload)
        return;
    pDepartmentGraph = pGraph;
    pOrgaDB = pGraph ? pGraph->getOrgaDB() : nullptr;
    bReloadOnly = false;
    selectLabel(PROP_DEPARTMENT_STRUCTURE);
    rebuild(PROP_DEPARTMENT_STRUCTURE);
    QM_GUARD_END_VOID
}

void PropertyBox::setModeByTimerWorkgroupGraph(WorkgroupGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (bClosing || bApplying || !isVisible())
        return;
    if (pGraph == pWorkgroupGraph && pGraph && eCurrentMode == PROP_WORKGROUP_RELATIONS &&
        pTabWidget->count() > 0 && !bForceReload)
        return;
    pWorkgroupGraph = pGraph;
    pOrgaDB = pGraph ? pGraph->getOrgaDB() : nullptr;
    bReloadOnly = false;
    selectLabel(PROP_WORKGROUP_RELATIONS);
    rebuild(PROP_WORKGROUP_RELATIONS);
    QM_GUARD_END_VOID
}

void PropertyBox::setModeByTimerMatrixGraph(MatrixGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (bClosing || bApplying)
        return;
    pMatrixGraph = pGraph;
    pOrgaDB = pGraph ? pGraph->getOrgaDB() : nullptr;
    bReloadOnly = false;
    selectLabel(PROP_PERSPECTIVE);
    rebuild(PROP_PERSPECTIVE);
    QM_GUARD_END_VOID
}

void PropertyBox::setModeByTimerTextBox(MatrixTextBox* pNewTextBox)
{
    QM_GUARD_BEGIN
    if (bClosing || bApplying)
        return;
    if (pNewTextBox && pNewTextBox == pTextBox && eCurrentMode == PROP_TEXT_BOX && pTabWidget->count() > 0 &&
        !bForceReload)
        return;
    pTextBox = pNewTextBox;
    pOrgaDB = pNewTextBox ? pNewTextBox->getOrgaDB() : nullptr;
    bReloadOnly = false;
    selectLabel(PROP_TEXT_BOX);
    rebuild(PROP_TEXT_BOX);
    QM_GUARD_END_VOID
}

// A repeated request for the item shown, in the same mode, leaves the pages alone and with them
// what the user has typed. Only bForceReload gets past that.
void PropertyBox::setModeByTimerItem(Item* pNewItem)
{
    QM_GUARD_BEGIN
    if (bClosing || bApplying || !isVisible())
        return;
    const ENUM_PROPERTIES eMode = getModeForThisItem(pNewItem);
    selectLabel(eMode);
    if (pNewItem && pNewItem == pItem && eMode == eCurrentMode)
    {
        if (!bForceReload)
            return;
        // A forced reload of the item shown. The rebuild still asks about
        // unapplied changes, and a confirmed apply writes them.
        bReloadOnly = true;
    }
    else
        bReloadOnly = false;
    // Taken over after the comparison above, which needs the former item.
    pItem = pNewItem;
    if (pNewItem)
        pOrgaDB = pNewItem->getOrgaDB();
    rebuild(eMode);
    // The mark holds for this one rebuild; left set, it would also apply to a later one started
    // from the combo or the pin button.
    bReloadOnly = false;
    QM_GUARD_END_VOID
}

// ---- the mode combo ----

void PropertyBox::setAvailableModes()
{
    QM_GUARD_BEGIN
    const QSignalBlocker aBlocker(pComboBoxMode);
    pComboBoxMode->clear();
    pComboBoxMode->addItem(getLabelForThisMode(PROP_APPLICATION), PROP_APPLICATION);
    if (pOrgaDB)
    {
        pComboBoxMode->addItem(getLabelForThisMode(PROP_DATABASE), PROP_DATABASE);
        // The database is asked because pOrgaDB can change independently of pItem, for example in
        // listBoxSelectHdl or setOrgaDB, and the item of one database must not be offered under
        // another.
        if (pItem && pOrgaDB->doesThisItemExist(pItem))
        {
            const ENUM_PROPERTIES eMode = getModeForThisItem(pItem);
            if (eMode != PROP_NONE)
                pComboBoxMode->addItem(getLabelForThisMode(eMode), eMode);
        }
        if (pTextBox)
            pComboBoxMode->addItem(getLabelForThisMode(PROP_TEXT_BOX), PROP_TEXT_BOX);
        if (pDepartmentGraph)
            pComboBoxMode->addItem(getLabelForThisMode(PROP_DEPARTMENT_STRUCTURE), PROP_DEPARTMENT_STRUCTURE);
        if (pWorkgroupGraph)
            pComboBoxMode->addItem(getLabelForThisMode(PROP_WORKGROUP_RELATIONS), PROP_WORKGROUP_RELATIONS);
        if (pMatrixGraph)
            pComboBoxMode->addItem(getLabelForThisMode(PROP_PERSPECTIVE), PROP_PERSPECTIVE);
        if (pItemGraph)
            pComboBoxMode->addItem(getLabelForThisMode(PROP_RELATION_GRAPH), PROP_RELATION_GRAPH);
        if (!listItems.isEmpty())
            pComboBoxMode->addItem(getLabelForThisMode(PROP_ITEM_LIST), PROP_ITEM_LIST);
    }
    const QString strLabel = getLabelForThisMode(eCurrentMode);
    if (!strLabel.isEmpty())
    {
        // The current mode may have found no place above, its object being gone. Its label is then
        // added at the end, so that the combo names the mode in force. With PROP_NONE this step is
        // skipped and the first entry, Application, remains selected.
        int iIndex = pComboBoxMode->findText(strLabel, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (iIndex < 0)
        {
            pComboBoxMode->addItem(strLabel);
            iIndex = pComboBoxMode->count() - 1;
        }
        pComboBoxMode->setCurrentIndex(iIndex);
    }
    QM_GUARD_END_VOID
}

// Runs for the user's choice; selectLabel and setAvailableModes block the combo's signals. The
// pages are built at once, without the timer and even while the box is pinned.
void PropertyBox::listBoxSelectHdl(int)
{
    QM_GUARD_BEGIN
    if (bClosing)
        return;
    if (pAppWin && pAppWin->getDatabases())
        pOrgaDB = pAppWin->getDatabases()->pCurrentOrgaDB;
    setPropertyTabs(getMode());
    QM_GUARD_END_VOID
}

void PropertyBox::setOrgaDB(OrganizationDB* pNewOrgaDB)
{
    pOrgaDB = pNewOrgaDB;
    setAvailableModes();
}

// ---- applying and closing ----

void PropertyBox::showApplyButton(bool bShow)
{
    if (bShow)
    {
        pButtonApply->show();
        pButtonApply->raise();
    }
    else
        pButtonApply->hide();
}

// Writes the changes of all pages, then lets all of them read their values again. Does nothing
// while the button is hidden, since no changes are pending then.
void PropertyBox::applyHdl()
{
    QM_GUARD_BEGIN
    if (bClosing || isHidden() || pButtonApply->isHidden())
        return;
    // An apply the user confirmed always writes, also during a forced
    // reload of the item shown.
    bApplying = true;
    // bApplying holds off the requests that a page's apply() may cause; they would replace the
    // pages in the middle of the loop.
    bool bResult = true;
    // The pages stay until the cycle is over: no request rebuilds them now.
    const QList<PropertyTab*> listPages = listPropertyTabs;
    // apply() stands on the left of && on purpose: after one page has failed, the others are still
    // written. With the operands swapped, the first failure would skip the rest.
    for (PropertyTab* pPage : listPages)
        bResult = pPage->apply() && bResult;
    bApplying = false;
    // The flag is cleared before the reload, so requests are accepted again from here on. The loop
    // runs over the copy of the list, which a change to listPropertyTabs does not affect.
    for (PropertyTab* pPage : listPages)
        pPage->reload();
    protectPages();
    // After a failure the button stays, so the user can correct the input and apply again.
    if (bResult)
        showApplyButton(false);
    QM_GUARD_END_VOID
}

// Asks only while the Apply button is shown. The wait display is ended first, so that it does not
// stand over the question. Either answer hides the button, so the same changes are not asked about
// twice.
void PropertyBox::askToConfirmChanges()
{
    QM_GUARD_BEGIN
    if (pButtonApply->isHidden())
        return;
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    const QMessageBox::StandardButton eButton =
        Prompter::question(this, tr("Confirm Changes"), tr("Would you like to confirm the changes?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    switch (eButton)
    {
    case QMessageBox::Yes: applyHdl(); break;
    case QMessageBox::No: break;
    default: QM_LOG_WARN(QStringLiteral("Unhandled eButton: %1").arg(eButton)); break;
    }
    showApplyButton(false);
    QM_GUARD_END_VOID
}

void PropertyBox::confirmChangesBeforeClosing()
{
    if (!bClosing && isVisible())
        askToConfirmChanges();
}

void PropertyBox::bitmapCloseHdl()
{
    // The flag is cleared first because applyHdl returns at once while it is set, and a Yes to the
    // question would then write nothing.
    QM_GUARD_BEGIN
    bClosing = false;
    askToConfirmChanges();
    // The order matters: the question needs the pages, resetHighlights needs pOrgaDB, and
    // setNoActualItems takes both away.
    resetHighlights();
    setNoActualItems();
    hide();
    QM_GUARD_END_VOID
}

// Hides the box a moment later through aHideTimer and asks no question; it does not go through
// closeEvent. While the application itself is closing it leaves the box alone.
bool PropertyBox::close()
{
    QM_GUARD_BEGIN
    if (!(pAppWin && pAppWin->bClosing))
    {
        aHideTimer.start();
        bClosing = false;
    }
    return true;
    QM_GUARD_END(false)
}

void PropertyBox::hideHdl()
{
    QM_GUARD_BEGIN
    resetHighlights();
    setNoActualItems();
    hide();
    QM_GUARD_END_VOID
}

// The same steps as hideHdl but at once. As the box is hidden first, a request made from
// setNoActualItems with bShow false is dropped.
void PropertyBox::reject()
{
    QM_GUARD_BEGIN
    hide();
    resetHighlights();
    setNoActualItems();
    bClosing = false;
    QM_GUARD_END_VOID
}

void PropertyBox::resetHighlights()
{
    QM_GUARD_BEGIN
    // What the highlight pages marked in the database's graphs goes.
    if (pOrgaDB)
        pOrgaDB->resetHighlights();
    QM_GUARD_END_VOID
}

void PropertyBox::closeEvent(QCloseEvent* pEvent)
{
    // A pending request is cancelled before the pages go, or the timer would build new ones for a
    // closing box. Once accepted, bClosing keeps later requests out.
    QM_GUARD_BEGIN
    aModeTimer.stop();
    if (clearCardWindowList())
    {
        bClosing = true;
        pEvent->accept();
    }
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

bool PropertyBox::clearCardWindowList()
{
    QM_GUARD_BEGIN
    const QList<PropertyTab*> listPages = listPropertyTabs;
    // The list is emptied before the tabs are taken out, so that code running meanwhile finds no
    // page that is about to go.
    listPropertyTabs.clear();
    {
        // Without the blocker each removed tab could call currentTabChanged and resize the box.
        // removeTab does not delete the page, which is why the loop below has to.
        const QSignalBlocker aBlocker(pTabWidget);
        while (pTabWidget->count() > 0)
            pTabWidget->removeTab(0);
    }
    // A page whose own handler caused the rebuild may still be running it.
    for (PropertyTab* pPage : listPages)
    {
        pPage->hide();
        pPage->deleteLater();
    }
    return true;
    QM_GUARD_END(false)
}

// Empties the box: objects, pages, pending changes and database. getMode reads the combo, so the
// switch must come before setAvailableModes refills it. Modes without a reset call of their own
// fall back to a request for Application, which is dropped if the box is hidden.
void PropertyBox::setNoActualItems()
{
    QM_GUARD_BEGIN
    aModeTimer.stop();
    pItem = nullptr;
    pTextBox = nullptr;
    clearGraphs();
    listItems.clear();
    switch (getMode())
    {
    case PROP_APPLICATION: break;
    case PROP_DEPARTMENT: setNewDepartment(nullptr, false); break;
    case PROP_WORKGROUP: setNewWorkgroup(nullptr, false); break;
    case PROP_PERSON: setNewPerson(nullptr, false); break;
    case PROP_ROLE: setNewRole(nullptr, false); break;
    case PROP_MATERIAL: setNewMaterial(nullptr, false); break;
    case PROP_TEXT_BOX: setNewTextBox(nullptr, nullptr, false); break;
    case PROP_DATABASE:
    case PROP_DEPARTMENT_STRUCTURE:
    case PROP_WORKGROUP_RELATIONS:
    case PROP_PERSPECTIVE:
    case PROP_RELATION_GRAPH:
    case PROP_ITEM_LIST:
    case PROP_NONE: setMode(PROP_APPLICATION, false, -1); break;
    default: QM_LOG_WARN(QStringLiteral("Unhandled getMode(): %1").arg(getMode())); break;
    }
    pOrgaDB = nullptr;
    clearCardWindowList();
    // The pages are gone, and their unapplied changes with them.
    showApplyButton(false);
    // Runs last, when pOrgaDB is null, so no entry of the former database returns.
    setAvailableModes();
    QM_GUARD_END_VOID
}

// ---- pinning and sizing ----

void PropertyBox::pinInOutHdl()
{
    QM_GUARD_BEGIN
    pButtonPin->setIcon(pButtonPin->isChecked() ? aIconPinIn : aIconPinOut);
    setPinnedIn(pButtonPin->isChecked());
    QM_GUARD_END_VOID
}

// Rolls the box up to a sixth of its height and back: 300 becomes 50, and 50 becomes 300 again.
// The calls must alternate, because a second one with the same value would scale the height once
// more.
void PropertyBox::setPinnedIn(bool bIn)
{
    QM_GUARD_BEGIN
    update();
    if (bIn)
        resize(width(), height() / 6);
    else
    {
        resize(width(), height() * 6);
        // Requests that came in while the box was pinned changed only the stored objects; this
        // brings the pages up to date.
        setPropertyTabs(getMode());
    }
    QM_GUARD_END_VOID
}

void PropertyBox::currentTabChanged()
{
    QM_GUARD_BEGIN
    PropertyTab* pPage = qobject_cast<PropertyTab*>(pTabWidget->currentWidget());
    if (!pPage)
        return;
    // The box follows the height of the page: the tab widget starts at 24, and 24 more pixels
    // leave room for the tab row, so a page 252 high gives the 300 of the initial size.
    const int iNewHeight = pTabWidget->y() + pPage->getHeight() + 24;
    if (iNewHeight != height())
    {
        resize(width(), iNewHeight);
        pPage->resize(pPage->width(), pPage->getHeight());
    }
    QM_GUARD_END_VOID
}

// Keeps the tab widget below the title area. The box sets positions by hand and has no layout that
// would do this.
void PropertyBox::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    if (bClosing)
        return;
    pTabWidget->resize(width(), height() - (pComboBoxMode->y() + pComboBoxMode->height() + 2));
}

// ---- painting, mouse and keys ----

void PropertyBox::paintEvent(QPaintEvent*)
{
    QM_GUARD_BEGIN
    if (bClosing)
        return;
    // A frameless window gets no title bar from the system, so one is drawn here in the current
    // style, with the label part only; the buttons are real widgets on top of it.
    QPainter aPainter(this);
    QStyleOptionTitleBar aOption;
    aOption.initFrom(this);
    aOption.rect = QRect(0, 0, width(), pComboBoxMode->y() + pComboBoxMode->height() + 2);
    aOption.titleBarFlags = Qt::Tool;
    aOption.subControls = QStyle::SC_TitleBarLabel;
    style()->drawComplexControl(QStyle::CC_TitleBar, &aOption, &aPainter, this);
    const int iTabBarHeight = pTabWidget->tabBar()->height();
    aPainter.drawLine(0, iTitleBarBottom, 0, iTitleBarBottom + iTabBarHeight);
    aPainter.drawLine(width() - 1, iTitleBarBottom, width() - 1, iTitleBarBottom + iTabBarHeight);
    const QString strText = tr("Properties of:");
    const QFontMetrics aMetrics(font());
    aPainter.setPen(palette().color(QPalette::WindowText));
    // Ends the text 15 pixels left of the combo: for a text 70 wide, x is 177 - 70 - 15 = 92.
    const int iX = pComboBoxMode->x() - aMetrics.horizontalAdvance(strText) - 15;
    // This is the baseline of the text. With a font less than 27 pixels high the second term is 0,
    // which leaves 2 + 9 + 6 = 17.
    const int iY = pButtonPin->y() + aMetrics.height() / 27 + pButtonPin->height() / 2 + 6;
    aPainter.drawText(iX, iY, strText);
    QM_GUARD_END_VOID
}

void PropertyBox::mousePressEvent(QMouseEvent* pEvent)
{
    aPressPosition = pEvent->pos();
    QWidget::mousePressEvent(pEvent);
}

void PropertyBox::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // The point (0, 0) means that no press is active; mouseMoveEvent tests for it.
    aPressPosition = QPoint(0, 0);
    QWidget::mouseReleaseEvent(pEvent);
}

void PropertyBox::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->pos().y() <= iTitleBarBottom)
    {
        // toggle() does not emit clicked, the signal connected to pinInOutHdl, so the handler is
        // called directly.
        pButtonPin->toggle();
        pinInOutHdl();
    }
}

void PropertyBox::mouseMoveEvent(QMouseEvent* pEvent)
{
    // Positions are relative to the box, so the press point stays valid during the whole drag:
    // pressed at (50, 10) and now at (53, 12), the box moves by (3, 2) and the pointer is over
    // (50, 10) again. While the combo has the focus, the box is not dragged.
    if ((pEvent->buttons() & Qt::LeftButton) && aPressPosition != QPoint(0, 0) && !pComboBoxMode->hasFocus())
        move(pos() + (pEvent->pos() - aPressPosition));
}

void PropertyBox::keyPressEvent(QKeyEvent* pEvent)
{
    // Key and modifiers are joined into one number, so the comparisons are exact: Escape with
    // Shift held, for example, goes on to QWidget.
    QM_GUARD_BEGIN
    const int iKey = pEvent->key() | static_cast<int>(pEvent->modifiers());
    if (iKey == Qt::Key_Escape || iKey == (Qt::Key_F4 | Qt::AltModifier))
    {
        // The box's cancel keys hide it without asking about changes.
        close();
        return;
    }
    // Return is used up here even with nothing to apply. Enter on the keypad is a different key,
    // Key_Enter, and goes on to QWidget.
    if (iKey == Qt::Key_Return)
    {
        if (!pButtonApply->isHidden())
            applyHdl();
        return;
    }
    QWidget::keyPressEvent(pEvent);
    QM_GUARD_END_VOID
}
