/*
 * Lists names that are referenced but not defined and lets the user define, rename or remove them
 * one after another. Selecting entries runs objectSelectHdl, which shows the references and
 * prepares the name field; the buttons then pass the selected names to pMissingObjects. Each
 * action is passed on at once, so Done only closes the dialog. strListSelected remembers the names
 * selected last, and each change to the list has to keep it in step. Without a pMissingObjects no
 * controls are built, which the destructor and resizeEvent allow for.
 */
#include "Dialogs/DlgMissingOnStart.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Functions/Functions.h"
#include "Functions/Placed.h"
#include "Missing/MissingObjectsOnStart.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStyle>

namespace
{
// Measures the text in the label's own font, so that resizeEvent can give a translated caption
// exactly the room it needs.
int textWidth(const QLabel* pLabel)
{
    return QFontMetrics(pLabel->font()).horizontalAdvance(pLabel->text());
}
} // namespace

QString DlgMissingOnStart::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgMissingOnStart/size");
}

DlgMissingOnStart::DlgMissingOnStart(QWidget*, MissingObjectsOnStart* pNewMissingObjects)
    : QDialog(pAppWin), pMissingObjects(pNewMissingObjects)
{
    try
    {
        // Leaves before any control exists, so the control pointers stay null. Code that can still
        // run afterwards has to test pMissingObjects before it touches them.
        if (!pMissingObjects)
        {
            QM_LOG_ERROR("pMissingObjects is NULL");
            return;
        }
        setWindowTitle(tr("Missing Objects"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setMinimumSize(440, 385);
        setSizeGripEnabled(true);

        pLabelIcon = placed(new QLabel(this), 4, 7, 44, 41);
        pLabelIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(44, 41));
        pLabelMessage = placed(new QLabel(tr("Some items are missing. They are referenced somewhere but do not "
                                             "exist.\nWould you like to define them here?"),
                                          this),
                               62, 7, 354, 49);
        pListMissing = placed(new QListWidget(this), 4, 59, 262, 139);
        // The list sorts itself, so the row of an entry can change whenever its text does;
        // confirmNameHdl depends on knowing this.
        pListMissing->setSortingEnabled(true);
        pListMissing->setAlternatingRowColors(true);
        // Several entries can be selected and defined in one step; renaming is limited to one by
        // objectSelectHdl.
        pListMissing->setSelectionMode(QAbstractItemView::ExtendedSelection);
        pLabelDefine = placed(new QLabel(tr("-> Define as:"), this), 271, 59, 131, 16);
        pButtonPerson = placed(new QPushButton(tr("&Person(s)"), this), 269, 79, 142, 23);
        pButtonDepartment = placed(new QPushButton(tr("&Department(s)"), this), 269, 108, 142, 23);
        pButtonWorkgroup = placed(new QPushButton(tr("&Group(s)"), this), 269, 138, 142, 23);
        pButtonRole = placed(new QPushButton(tr("&Role(s)"), this), 269, 167, 142, 23);
        pButtonMaterial = placed(new QPushButton(tr("&Material resource(s)"), this), 269, 197, 142, 23);
        pButtonServer = placed(new QPushButton(tr("&Server(s)"), this), 269, 227, 142, 23);
        pButtonRemove = placed(new QPushButton(tr("Re&move from Database"), this), 269, 268, 142, 23);
        setDefineButtonsEnabled(false);
        DBMapper* pDBMapper = pMissingObjects->getDBMapper();
        // The button is hidden rather than disabled, since setDefineButtonsEnabled would enable it
        // again with the others. Without a mapper it is hidden too.
        pButtonServer->setVisible(pDBMapper && pDBMapper->supportsServers());
        pLabelRename = placed(new QLabel(tr("-> Rename: "), this), 4, 207, 131, 16);
        pEditNewName = placed(new QLineEdit(this), 136, 208, 319, 20);
        // Disabled until exactly one entry is selected.
        pEditNewName->setEnabled(false);
        pButtonConfirm = placed(new QPushButton(this), 458, 207, 25, 23);
        pButtonConfirm->setIcon(QIcon(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) +
                                      QStringLiteral("/dialogs/Resources/OKSign.png")));
        // Shown by nameModifiedHdl once the user has typed something.
        pButtonConfirm->hide();
        pLabelDetails = placed(new QLabel(tr(" Details: "), this), 7, 239, 333, 16);
        pListDetails = placed(new QListWidget(this), 4, 259, 336, 98);
        pListDetails->setAlternatingRowColors(true);
        pButtonDone = placed(new QPushButton(tr("&Done"), this), 352, 335, 100, 40);
        pButtonDone->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        pButtonDone->setDefault(true);

        connect(pListMissing, &QListWidget::itemSelectionChanged, this, &DlgMissingOnStart::objectSelectHdl);
        connect(pEditNewName, &QLineEdit::textEdited, this, &DlgMissingOnStart::nameModifiedHdl);
        connect(pButtonConfirm, &QPushButton::clicked, this, &DlgMissingOnStart::confirmNameHdl);
        connect(pButtonPerson, &QPushButton::clicked, this, &DlgMissingOnStart::definePersonsHdl);
        connect(pButtonDepartment, &QPushButton::clicked, this, &DlgMissingOnStart::defineDepartmentsHdl);
        connect(pButtonWorkgroup, &QPushButton::clicked, this, &DlgMissingOnStart::defineWorkgroupsHdl);
        connect(pButtonRole, &QPushButton::clicked, this, &DlgMissingOnStart::defineRolesHdl);
        connect(pButtonMaterial, &QPushButton::clicked, this, &DlgMissingOnStart::defineMaterialsHdl);
        connect(pButtonServer, &QPushButton::clicked, this, &DlgMissingOnStart::defineServersHdl);
        connect(pButtonRemove, &QPushButton::clicked, this, &DlgMissingOnStart::removeFromDatabaseHdl);
        connect(pButtonDone, &QPushButton::clicked, this, &DlgMissingOnStart::accept);

        pMissingObjects->addMissingObjects(pListMissing);
        // Comes last, because the resize event places all the controls and needs them built. The
        // fallback equals the minimum size, 440 x 385.
        resize(QSettings().value(sizeKey(), QSize(440, 385)).toSize());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

DlgMissingOnStart::~DlgMissingOnStart()
{
    // An exception must not leave a destructor, as that would end the program, so it is caught and
    // logged here.
    try
    {
        // A dialog that was never built has no size worth keeping and would overwrite the stored
        // one.
        if (pMissingObjects)
            QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Closes with QDialog::Accepted, also when entries are left in the list.
void DlgMissingOnStart::accept()
{
    QDialog::accept();
}

// Covers Remove from Database as well as the define buttons: they all work on the selection and
// make no sense without one.
void DlgMissingOnStart::setDefineButtonsEnabled(bool bEnabled)
{
    for (QPushButton* pButton : {pButtonPerson, pButtonDepartment, pButtonWorkgroup, pButtonRole, pButtonMaterial,
                                 pButtonServer, pButtonRemove})
        pButton->setEnabled(bEnabled);
}

// Runs on each change of the selection. The order matters: getNewlySelectedItem compares the list
// with the names saved last time, so saveSelectedItems may only follow after it. Saving first
// would make both sides equal, and no entry would count as new.
void DlgMissingOnStart::objectSelectHdl()
{
    QM_GUARD_BEGIN
    const QList<QListWidgetItem*> aListSelected = pListMissing->selectedItems();
    // A name typed for the earlier selection is dropped, so its confirm button goes too.
    pButtonConfirm->hide();
    if (aListSelected.isEmpty())
    {
        setDefineButtonsEnabled(false);
        pEditNewName->setEnabled(false);
    }
    else
    {
        pEditNewName->setEnabled(aListSelected.count() == 1);
        setDefineButtonsEnabled(true);
    }
    const QString strNewlySelected = getNewlySelectedItem();
    pMissingObjects->displayReferencesOfThisItem(strNewlySelected, pListDetails);
    // setText does not emit textEdited, so filling the field does not bring the confirm button
    // back. With nothing selected the text is empty and the field is cleared.
    pEditNewName->setText(strNewlySelected);
    saveSelectedItems();
    QM_GUARD_END_VOID
}

// The first selected entry that was not in strListSelected is the new one: with "A" saved and "A"
// and "B" selected now, the answer is "B". An empty selection gives an empty string.
QString DlgMissingOnStart::getNewlySelectedItem() const
{
    QM_GUARD_BEGIN
    const QList<QListWidgetItem*> aListSelected = pListMissing->selectedItems();
    QStringList strListNow;
    for (const QListWidgetItem* pEntry : aListSelected)
    {
        if (!strListSelected.contains(pEntry->text(), Qt::CaseSensitive))
            return pEntry->text();
        strListNow.append(pEntry->text());
    }
    if (!aListSelected.isEmpty())
        for (const QString& strBefore : strListSelected)
            if (!strListNow.contains(strBefore, Qt::CaseSensitive))
                return strBefore;
    return QString();
    QM_GUARD_END(QString())
}

// Keeps the texts, not the entries, so nothing here points to an entry that removeSelectedEntries
// has deleted. Entries without text are left out.
void DlgMissingOnStart::saveSelectedItems()
{
    strListSelected.clear();
    for (const QListWidgetItem* pEntry : pListMissing->selectedItems())
        if (!pEntry->text().isEmpty())
            strListSelected.append(pEntry->text());
}

// Reached only by typing, as textEdited is silent for setText and clear. A change of selection or
// a successful rename hides the button again.
void DlgMissingOnStart::nameModifiedHdl(const QString&)
{
    pButtonConfirm->show();
}

void DlgMissingOnStart::confirmNameHdl()
{
    QM_GUARD_BEGIN
    const QString strTitle = QStringLiteral("Quillmont");
    const QList<QListWidgetItem*> aListSelected = pListMissing->selectedItems();
    if (aListSelected.isEmpty())
    {
        QM_LOG_WARN("aListSelected is empty");
        Prompter::warning(this, strTitle, tr("The item could not be renamed."));
        return;
    }
    // The name field is enabled only for a single selected entry, so the first one is the one
    // meant.
    QListWidgetItem* pListWidgetItem = aListSelected.first();
    if (!pListWidgetItem)
    {
        QM_WARN_NULL(pListWidgetItem);
        Prompter::warning(this, strTitle, tr("The item could not be renamed."));
        return;
    }
    const QString strOld = pListWidgetItem->text();
    const QString strNew = pEditNewName->text();
    // The rename is tried in pMissingObjects first. If it is refused, the list and the typed text
    // stay as they are and the user can correct the name.
    if (!pMissingObjects->renameObject(strOld, strNew))
    {
        Prompter::warning(this, strTitle, tr("The item could not be renamed."));
        return;
    }
    // Keeps the list from reporting changes while its text and strListSelected disagree. The
    // former state is put back afterwards instead of plain false, so a block set further out would
    // survive.
    const bool bBlocked = pListMissing->blockSignals(true);
    for (int i = 0; i < pListMissing->count(); ++i)
        if (pListMissing->item(i)->text() == strOld)
        {
            pListMissing->item(i)->setText(strNew);
            // The loop must end here: setText may have moved the entry in the sorted list, so the
            // index no longer has to point to it.
            break;
        }
    pListMissing->blockSignals(bBlocked);
    // The saved names still hold the old one. Without this the renamed entry would count as newly
    // selected at the next change of the selection.
    saveSelectedItems();
    // Asks with the new name, since the object has been renamed by now.
    pMissingObjects->displayReferencesOfThisItem(strNew, pListDetails);
    pEditNewName->clear();
    pButtonConfirm->hide();
    QM_GUARD_END_VOID
}

// The shared body of the define slots; pDefine is the member of MissingObjectsOnStart that does
// the work for one name and answers whether it succeeded. This dialog is passed along as the
// widget argument.
void DlgMissingOnStart::defineSelected(bool (MissingObjectsOnStart::*pDefine)(QWidget*, const QString&))
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    for (const QListWidgetItem* pEntry : pListMissing->selectedItems())
        if (!pEntry->text().isEmpty())
            strListNames.append(pEntry->text());
    // Goes through copied names instead of the entries, because the selection can change inside
    // the loop. A name that could not be defined has its selection set before
    // removeSelectedEntries deletes what is selected.
    for (const QString& strName : strListNames)
        if (!(pMissingObjects->*pDefine)(this, strName))
            Functions::selectListWidgetEntry(pListMissing, strName, false, false);
    removeSelectedEntries(pListMissing);
    pListDetails->clear();
    QM_GUARD_END_VOID
}

// This slot and the five below differ only in the member they pass to defineSelected.
void DlgMissingOnStart::definePersonsHdl()
{
    defineSelected(&MissingObjectsOnStart::defineAsPerson);
}

void DlgMissingOnStart::defineDepartmentsHdl()
{
    defineSelected(&MissingObjectsOnStart::defineAsDepartment);
}

void DlgMissingOnStart::defineWorkgroupsHdl()
{
    defineSelected(&MissingObjectsOnStart::defineAsWorkgroup);
}

void DlgMissingOnStart::defineRolesHdl()
{
    defineSelected(&MissingObjectsOnStart::defineAsRole);
}

void DlgMissingOnStart::defineMaterialsHdl()
{
    defineSelected(&MissingObjectsOnStart::defineAsMaterial);
}

// Cannot be clicked when the mapper does not support servers, as the constructor hides the button
// then.
void DlgMissingOnStart::defineServersHdl()
{
    defineSelected(&MissingObjectsOnStart::defineAsServer);
}

// Unlike defineSelected there is no branch for a failure: the selection is not touched in the
// loop, and the selected entries leave the list afterwards.
void DlgMissingOnStart::removeFromDatabaseHdl()
{
    QM_GUARD_BEGIN
    for (const QListWidgetItem* pEntry : pListMissing->selectedItems())
        if (!pEntry->text().isEmpty())
            pMissingObjects->removeFromDatabase(pEntry->text());
    removeSelectedEntries(pListMissing);
    pListDetails->clear();
    QM_GUARD_END_VOID
}

void DlgMissingOnStart::removeSelectedEntries(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    const bool bBlocked = pListWidget->blockSignals(true);
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a list of
    // its own, so the deletions do not disturb the loop over it.
    qDeleteAll(pListWidget->selectedItems());
    // With the signals blocked objectSelectHdl does not run for the deletions, so the buttons and
    // the saved names are reset here.
    setDefineButtonsEnabled(false);
    strListSelected.clear();
    pListWidget->blockSignals(bBlocked);
    QM_GUARD_END_VOID
}

// Places the controls from the right and the bottom edge inwards. Each step reads positions set by
// an earlier one, so the order must be kept: button column, Done, details, rename row, and last
// the list of missing names, which takes the height left over.
void DlgMissingOnStart::resizeEvent(QResizeEvent* pEvent)
{
    try
    {
        if (pMissingObjects && pEvent)
        {
            const int iWidth = pEvent->size().width();
            const int iHeight = pEvent->size().height();
            pLabelMessage->resize(iWidth - pLabelMessage->x() - 4, pLabelMessage->height());
            // At a width of 440 the column starts at 440 - 142 - 4 = 294.
            const int iButtonX = iWidth - pButtonPerson->width() - 4;
            for (QWidget* pWidget : std::initializer_list<QWidget*>{pLabelDefine, pButtonPerson, pButtonDepartment,
                                                                    pButtonWorkgroup, pButtonRole, pButtonMaterial,
                                                                    pButtonServer, pButtonRemove})
                pWidget->move(iButtonX, pWidget->y());
            // Centres Done below the column and uses the gap to its right for the bottom as well:
            // at 440 x 385, x is 294 + 21 = 315, the gap is 440 - 315 - 100 = 25 and y is 385 - 25
            // - 40 = 320.
            const int iDoneX = pButtonRemove->x() + (pButtonRemove->width() - pButtonDone->width()) / 2;
            const int iMargin = iWidth - iDoneX - pButtonDone->width();
            pButtonDone->move(iDoneX, iHeight - iMargin - pButtonDone->height());
            // 75 high and 4 above the lower edge, hence 79. At 440 x 385 it starts at y 306 and is
            // 294 - 8 = 286 wide, which leaves 4 free before the column.
            pListDetails->setGeometry(pListDetails->x(), iHeight - 79, pButtonRemove->x() - 8, 75);
            pLabelDetails->setGeometry(4, pListDetails->y() - pLabelDetails->height() - 4, pButtonDone->x() - 8,
                                       pLabelDetails->height());
            const int iRenameWidth = textWidth(pLabelRename);
            pLabelRename->setGeometry(pLabelRename->x(), pLabelDetails->y() - pLabelRename->height() - 6,
                                      iRenameWidth, pLabelRename->height());
            pButtonConfirm->move(pListDetails->x() + pListDetails->width() - pButtonConfirm->width(),
                                 pLabelRename->y() - 4);
            // The 8 is a gap of 4 after the caption and 4 before the confirm button. At 440 x 385
            // that button stands at x 265, so the field ends at 261 whatever the width of the
            // caption.
            pEditNewName->setGeometry(pLabelRename->x() + iRenameWidth + 4, pLabelRename->y() - 2,
                                      pButtonConfirm->x() - pLabelRename->x() - iRenameWidth - 8,
                                      pEditNewName->height());
            // As wide as the details list. At 440 x 385 the name field is at y 262, so the height
            // is 262 - 59 - 4 = 199.
            pListMissing->setGeometry(pListMissing->x(), pListMissing->y(), pListDetails->width(),
                                      pEditNewName->y() - pListMissing->y() - 4);
        }
        QDialog::resizeEvent(pEvent);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}
