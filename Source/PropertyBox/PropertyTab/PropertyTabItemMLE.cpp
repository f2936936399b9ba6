/*
 * Shows an item's comments in a text editor and saves them as plain text. setItem fills the editor
 * and decides whether it is open or locked behind the Edit button; editHdl unlocks it after a
 * question. Typing asks for the Apply button, and apply writes the text back.
 */
#include "PropertyBox/PropertyTab/PropertyTabItemMLE.h"

#include "AppWin/AppWin.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QPushButton>
#include <QTextEdit>

PropertyTabItemMLE::PropertyTabItemMLE(PropertyBox* pPropertyBox, Item* pNewItem) : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    setWindowTitle(QStringLiteral("Info"));
    resize(427, 248);
    bIgnoreChanges = true;
    pEditor = new QTextEdit(this);
    pEditor->setGeometry(1, 1, 421, 224);
    pButtonEdit = new QPushButton(tr("&Edit"), this);
    pButtonEdit->setGeometry(352, 226, 71, 22);
    pButtonEdit->hide();
    setItem(pNewItem);
    connect(pEditor, &QTextEdit::textChanged, this, &PropertyTabItemMLE::changeHdl);
    connect(pButtonEdit, &QPushButton::clicked, this, &PropertyTabItemMLE::editHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Item* PropertyTabItemMLE::getItem() const
{
    return pItem;
}

// With the button at y 226 and the editor at y 1, the full height is 226 - 1 - 1 = 224. With the
// button shown it is 224 - 22 - 3 = 199.
void PropertyTabItemMLE::showEditButton(bool bShow)
{
    pButtonEdit->setVisible(bShow);
    // The editor ends just above the button's place.
    const int iFull = pButtonEdit->y() - pEditor->y() - 1;
    pEditor->resize(pEditor->width(), bShow ? iFull - pButtonEdit->height() - 3 : iFull);
}

void PropertyTabItemMLE::setItem(Item* pNewItem)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    // setText emits textChanged as typing does; the flag marks this as filling, not as a change by
    // the user.
    bIgnoreChanges = true;
    pItem = pNewItem;
    if (pItem)
    {
        setEnabled(true);
        // The item's flag: true while the comments are plain text only.
        const bool bPlain = pItem->isCommentsRichText();
        showEditButton(!bPlain);
        pEditor->setEnabled(bPlain);
        pEditor->setText(pItem->getComments());
    }
    else
    {
        pEditor->setText(QString());
        showEditButton(false);
        setEnabled(false);
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabItemMLE::changeHdl()
{
    if (pItem)
        showApplyButton(true);
}

void PropertyTabItemMLE::editHdl()
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    const QMessageBox::StandardButton eButton = Prompter::question(
        nullptr, tr("Overwriting Multimedia Content?"),
        tr("This comment field contains multimedia data which has been entered, attached or imported in IBM "
           "Notes.\n\nIf you edit this information here, everything but plain text will be overwritten.\n\nDo you "
           "want to edit the comments nevertheless?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (eButton == QMessageBox::No)
        return;
    // Only unlocks the editor. The item keeps its content until apply replaces it with the plain
    // text, and setItem locks such comments again.
    showEditButton(false);
    pEditor->setEnabled(true);
    QM_GUARD_END_VOID
}

// True also when there is nothing to write: no change, no database, or an item deleted meanwhile.
// A change without an item gives false. The dirty mark is cleared only after a successful write.
bool PropertyTabItemMLE::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pItem))
        return true;
    if (!pItem->setComments(pEditor->toPlainText(), true))
        return false;
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

// Fills the editor from the item again, so text not yet applied is replaced.
void PropertyTabItemMLE::reload()
{
    setItem(pItem);
}
