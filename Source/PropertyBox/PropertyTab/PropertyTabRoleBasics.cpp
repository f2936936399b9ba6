/*
 * Shows a role's name, parameter and description for editing, beside a list of similar roles.
 * setRole fills the widgets; edits then reach changeHdl, which brings up the Apply button, and
 * apply writes back the fields that were touched. The two line edits carry their own modified
 * flag, while the description is tracked by its undo state in bDescriptionChanged. bIgnoreChanges
 * is raised while the page fills itself, because filling the text edit emits the same signal as
 * typing in it.
 */
#include "PropertyBox/PropertyTab/PropertyTabRoleBasics.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Role.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

using namespace PropertyTabControls;

PropertyTabRoleBasics::PropertyTabRoleBasics(PropertyBox* pPropertyBox, Role* pNewRole)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    label(this, tr("Name:"), QRect(7, 11, 94, 16));
    pLineEditName = lineEdit(this, QRect(101, 10, 320, 20));
    label(this, tr("Parameter:"), QRect(7, 34, 92, 16));
    pLineEditParameter = lineEdit(this, QRect(101, 33, 320, 20));
    label(this, tr("Description:"), QRect(7, 57, 92, 16));
    pTextEditDescription = textEdit(this, QRect(101, 56, 320, 66));
    pGroupBoxSimilar = new QGroupBox(tr("Similar roles:"), this);
    pGroupBoxSimilar->setGeometry(1, 126, 420, 123);
    // A child of the page lying inside the frame.
    pListWidgetSimilar = list(this, QRect(4, 143, 415, 102), QAbstractItemView::SingleSelection, roleColor());
    pListWidgetSimilar->setSortingEnabled(true);
    pGroupBoxSimilar->lower();

    // Runs before the connections below, so this first fill reaches none of the page's slots.
    setRole(pNewRole);

    for (QLineEdit* pEdit : {pLineEditName, pLineEditParameter})
        connect(pEdit, &QLineEdit::textEdited, this, &PropertyTabRoleBasics::changeHdl);
    // Unlike textEdited above, textChanged is also emitted when setRole sets or clears the text by
    // code.
    connect(pTextEditDescription, &QTextEdit::textChanged, this, &PropertyTabRoleBasics::changeHdl);
    connect(pTextEditDescription, &QTextEdit::undoAvailable, this, &PropertyTabRoleBasics::descriptionChangedHdl);
    connect(pListWidgetSimilar, &QListWidget::itemDoubleClicked, this,
            &PropertyTabRoleBasics::similarRolesDoubleClickHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Role* PropertyTabRoleBasics::getRole() const
{
    return pRole;
}

void PropertyTabRoleBasics::setRole(Role* pNewRole)
{
    QM_GUARD_BEGIN
    resetDirty();
    // The constructor calls this with the flag already up. Restoring the old value instead of
    // false keeps it up until the constructor has finished.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pRole = pNewRole;
    pListWidgetSimilar->clear();
    if (!pRole)
    {
        pLineEditName->clear();
        pLineEditParameter->clear();
        pTextEditDescription->clear();
        setEnabled(false);
    }
    else
    {
        setEnabled(true);
        // setText also clears the edit's modified flag, so apply sees just the edits made after
        // this fill.
        pLineEditName->setText(pRole->getName(false, false, false));
        pLineEditParameter->setText(pRole->getParameter());
        pLineEditName->setCursorPosition(0);
        pLineEditParameter->setCursorPosition(0);
        pTextEditDescription->setPlainText(pRole->getDescription());
        if (OrganizationDB* pOrgaDB = getOrgaDB())
        {
            pOrgaDB->getRoles().addSimilarRoles(pListWidgetSimilar, pRole);
            guardEntries(pListWidgetSimilar);
            Functions::setAlternateBkdBrush(pListWidgetSimilar, QBrush(roleColor()));
            pListWidgetSimilar->sortItems(Qt::AscendingOrder);
        }
    }
    bDescriptionChanged = false;
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabRoleBasics::changeHdl()
{
    if (pRole)
        showApplyButton(true);
}

void PropertyTabRoleBasics::descriptionChangedHdl(bool bUndoAvailable)
{
    // Undoing every edit turns this false again, and apply then leaves the stored description
    // alone.
    bDescriptionChanged = bUndoAvailable;
}

void PropertyTabRoleBasics::similarRolesDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem || pItem->text().isEmpty() || !getOrgaDB() || !pPropertyBox)
        return;
    // Goes by the item kept with the entry, since similar roles cannot be told apart reliably by
    // their text.
    if (auto* pSimilar = qobject_cast<Role*>(getEntryItem(pItem)))
        pPropertyBox->setMode(pSimilar, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}

bool PropertyTabRoleBasics::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    if (pLineEditName->text().isEmpty())
    {
        AppWin::endWait();
        Prompter::information(this, tr("Applying Changes..."), tr("There must be a name given for this role."));
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    // A role that is gone leaves nothing to write, which counts as success so that the caller is
    // not held up.
    if (!pRole || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pRole))
        return true;
    // The setter stands before "&& bResult" so that it runs even after an earlier one failed. If
    // the name is refused, the parameter is still written, but the result stays false and the page
    // stays dirty.
    bool bResult = true;
    if (pLineEditName->isModified())
        bResult = pRole->setName(pLineEditName->text(), true) && bResult;
    if (pLineEditParameter->isModified())
        bResult = pRole->setParameter(pLineEditParameter->text(), true) && bResult;
    if (bDescriptionChanged)
        bResult = pRole->setDescription(pTextEditDescription->toPlainText()) && bResult;
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

void PropertyTabRoleBasics::reload()
{
    // Drops unsaved edits. If the role has been destroyed, the QPointer is null and the page is
    // emptied and disabled.
    setRole(pRole);
}
