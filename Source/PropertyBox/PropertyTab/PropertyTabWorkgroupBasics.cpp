/*
 * Shows the basic data of a workgroup and writes back the values that were changed. setWorkgroup
 * fills the controls and clears the change marks. After that the line edits track changes through
 * Qt's modified flag, while manager, type and description have flags of their own. apply checks
 * the name, then calls a setter for each marked value and reports whether all of them succeeded.
 * bIgnoreChanges keeps a refill from being taken for a choice of the user.
 */
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupBasics.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

using namespace PropertyTabControls;

PropertyTabWorkgroupBasics::PropertyTabWorkgroupBasics(PropertyBox* pPropertyBox, Workgroup* pNewWorkgroup)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    label(this, tr("Name:"), QRect(4, 5, 99, 16));
    pLineEditName = lineEdit(this, QRect(108, 3, 313, 20));
    label(this, tr("Additional names:"), QRect(4, 30, 99, 16));
    pLineEditAdditionalNames = lineEdit(this, QRect(108, 28, 313, 20));
    label(this, tr("Description:"), QRect(4, 54, 99, 41), true);
    pTextEditDescription = textEdit(this, QRect(108, 52, 313, 44));
    label(this, tr("Manager:"), QRect(4, 103, 99, 16));
    pComboBoxManager = new QComboBox(this);
    pComboBoxManager->setGeometry(108, 102, 313, 20);
    pComboBoxManager->setInsertPolicy(QComboBox::InsertAlphabetically);
    label(this, tr("E-mail:"), QRect(4, 128, 99, 16));
    pLineEditEMail = lineEdit(this, QRect(108, 126, 313, 20));
    label(this, tr("URL:"), QRect(4, 153, 99, 16));
    pLineEditURL = lineEdit(this, QRect(108, 151, 313, 20));
    label(this, tr("Type:"), QRect(4, 177, 99, 16));
    pListWidgetType = list(this, QRect(108, 174, 313, 74), QAbstractItemView::SingleSelection);
    pListWidgetType->setSortingEnabled(true);
    OrganizationDB* pOrgaDB = getOrgaDB();
    // When the box supplies no database, the types are taken from the workgroup's own one.
    if (!pOrgaDB && pNewWorkgroup)
        pOrgaDB = pNewWorkgroup->getOrgaDB();
    if (pOrgaDB)
    {
        // The types must be listed before setWorkgroup runs, because it finds the workgroup's type
        // by its text in this list.
        pOrgaDB->addWorkgroupTypes(pListWidgetType, false);
        pListWidgetType->sortItems(Qt::AscendingOrder);
    }

    setWorkgroup(pNewWorkgroup);

    // currentIndexChanged is also emitted when code refills the combo box. Without the check,
    // showing another workgroup would mark its manager as changed.
    connect(pComboBoxManager, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (bIgnoreChanges)
            return;
        bManagerChanged = true;
        selectHdl();
    });
    connect(pListWidgetType, &QListWidget::itemSelectionChanged, this, [this]() {
        if (bIgnoreChanges)
            return;
        bTypeChanged = true;
        selectHdl();
    });
    // textEdited is emitted for typing but not for setText, so no check of bIgnoreChanges is
    // needed here.
    for (QLineEdit* pEdit : {pLineEditName, pLineEditAdditionalNames, pLineEditEMail, pLineEditURL})
        connect(pEdit, &QLineEdit::textEdited, this, &PropertyTabWorkgroupBasics::changeHdl);
    connect(pTextEditDescription, &QTextEdit::textChanged, this, &PropertyTabWorkgroupBasics::changeHdl);
    connect(pTextEditDescription, &QTextEdit::undoAvailable, this,
            &PropertyTabWorkgroupBasics::descriptionChangedHdl);
    bDescriptionChanged = false;
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Workgroup* PropertyTabWorkgroupBasics::getWorkgroup() const
{
    return pWorkgroup;
}

void PropertyTabWorkgroupBasics::setWorkgroup(Workgroup* pNewWorkgroup)
{
    QM_GUARD_BEGIN
    // The stored values are shown: nothing is left to write.
    resetDirty();
    // Remembered because the constructor calls this with the flag already raised and lowers it
    // itself later.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pWorkgroup = pNewWorkgroup;
    bManagerChanged = false;
    bTypeChanged = false;
    const QList<QLineEdit*> listEdits = {pLineEditName, pLineEditAdditionalNames, pLineEditEMail, pLineEditURL};
    if (!pWorkgroup)
    {
        pComboBoxManager->setCurrentIndex(-1);
        for (QLineEdit* pEdit : listEdits)
            pEdit->clear();
        pTextEditDescription->clear();
        pListWidgetType->clearSelection();
        setEnabled(false);
        // This branch returns early, so it has to clear the description flag and restore
        // bIgnoreChanges itself.
        bDescriptionChanged = false;
        bIgnoreChanges = bWasFilling;
        return;
    }
    setEnabled(true);
    // setText also clears the modified flag of a line edit. apply relies on this: after a fill,
    // only fields the user edits are written.
    pLineEditName->setText(pWorkgroup->getName(false, false, false));
    // apply undoes this by splitting at the semicolon and trimming spaces: the names A and B are
    // shown as "A; B", split into "A" and " B", and trimmed to A and B again.
    pLineEditAdditionalNames->setText(pWorkgroup->getAdditionalNames().join(QStringLiteral("; ")));
    pTextEditDescription->setPlainText(pWorkgroup->getDescription());
    pLineEditEMail->setText(pWorkgroup->getEMailAddress());
    pLineEditURL->setText(pWorkgroup->getURL());
    // setText leaves the cursor at the end; moving it to the front shows the beginning of a long
    // value.
    for (QLineEdit* pEdit : listEdits)
        pEdit->setCursorPosition(0);
    {
        // The list stays silent while its selection is rebuilt, so bTypeChanged remains false.
        const QSignalBlocker aBlocker(pListWidgetType);
        pListWidgetType->clearSelection();
        pListWidgetType->setCurrentItem(nullptr);
        // Selected and current: apply reads the selection.
        Functions::selectListWidgetEntry(pListWidgetType, pWorkgroup->getWorkgroupTypeDisplayString(), true, true);
    }
    if (getOrgaDB())
    {
        pComboBoxManager->clear();
        // Only members are offered as manager. The blank entry added after them stands for no
        // manager.
        pWorkgroup->getMembers().addPersonsToComboBox(pComboBoxManager);
        pComboBoxManager->addItem(QString());
        // Starts at the blank entry. With three persons listed the count is 4, so iManager is 3
        // and the loop looks at 0 to 2. If there is no manager, or he is not among the members,
        // the blank entry stays chosen.
        int iManager = pComboBoxManager->count() - 1;
        Person* pManager = pWorkgroup->getManager();
        // The item data holds an Item pointer as void*. The manager is cast to Item first, because
        // addresses are only comparable as void* when both come from the same base type.
        for (int i = 0; pManager && i < pComboBoxManager->count() - 1; ++i)
            if (pComboBoxManager->itemData(i).value<void*>() == static_cast<void*>(static_cast<Item*>(pManager)))
                iManager = i;
        pComboBoxManager->setCurrentIndex(iManager);
    }
    bDescriptionChanged = false;
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Without a workgroup there is nothing apply could write, so the page is not marked.
void PropertyTabWorkgroupBasics::selectHdl()
{
    if (pWorkgroup)
        showApplyButton(true);
}

void PropertyTabWorkgroupBasics::changeHdl()
{
    if (pWorkgroup)
        showApplyButton(true);
}

void PropertyTabWorkgroupBasics::descriptionChangedHdl(bool bUndoAvailable)
{
    // Undoing every edit makes undo unavailable again, and the description then counts as
    // unchanged. setPlainText clears the undo history, so a fresh fill starts at false.
    bDescriptionChanged = bUndoAvailable;
}

bool PropertyTabWorkgroupBasics::apply()
{
    QM_GUARD_BEGIN
    if (pLineEditName->text().isEmpty())
    {
        AppWin::endWait();
        Prompter::information(this, tr("Applying Changes..."), tr("There must be a name given for this workgroup."));
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    // A workgroup that is no longer in the database is not written to; this counts as success, as
    // does an unchanged page.
    if (!isDirty() || !pWorkgroup || !pOrgaDB || !pOrgaDB->doesThisItemExist(pWorkgroup))
        return true;
    // The list allows a single selection, so the first entry is the only one. With none selected
    // the text is empty.
    const QList<QListWidgetItem*> listTypes = pListWidgetType->selectedItems();
    const QString strType = listTypes.isEmpty() ? QString() : listTypes.first()->text();
    QStringList strListNames = pLineEditAdditionalNames->text().split(QLatin1Char(';'));
    Functions::trim(&strListNames, QLatin1Char(' '));
    // Reverses the cast used for the item data: void* back to Item, then to Person. The blank
    // entry carries no data and gives null, which setManager receives as no manager.
    auto* pManager = qobject_cast<Person*>(static_cast<Item*>(pComboBoxManager->currentData().value<void*>()));

    // In the lines below the setter stands left of &&, so it runs even after an earlier one
    // failed. If setURL returns false, the e-mail address is still written and the result stays
    // false.
    bool bResult = true;
    if (pLineEditURL->isModified())
        bResult = pWorkgroup->setURL(pLineEditURL->text()) && bResult;
    if (pLineEditEMail->isModified())
        bResult = pWorkgroup->setEMailAddress(pLineEditEMail->text()) && bResult;
    if (pLineEditAdditionalNames->isModified())
        bResult = pWorkgroup->setAdditionalNames(strListNames) && bResult;
    if (bTypeChanged)
        bResult = pWorkgroup->setWorkgroupType(pOrgaDB->getWorkgroupTypeFromDisplayString(strType)) && bResult;
    if (pLineEditName->isModified())
        bResult = pWorkgroup->setName(pLineEditName->text(), false, true) && bResult;
    if (bManagerChanged)
        bResult = pWorkgroup->setManager(pManager, true, true) && bResult;
    if (bDescriptionChanged)
        bResult = pWorkgroup->setDescription(pTextEditDescription->toPlainText()) && bResult;
    // After a failure the page stays dirty, so the next apply does not return early and tries the
    // marked values again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Fills the page from the workgroup again, which discards unapplied edits. If the workgroup was
// destroyed, the page is cleared and disabled.
void PropertyTabWorkgroupBasics::reload()
{
    setWorkgroup(pWorkgroup);
}
