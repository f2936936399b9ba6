/*
 * Edits the categories of one item as a list of path texts. setItem fills the list from the item;
 * typing, the selection dialog and inheriting add to it through appendOnce, which keeps out
 * duplicates. The handlers change only the widgets and report the change. apply turns the
 * remaining texts into tags and hands the item the complete list, while reload fills the page from
 * the item again and so drops edits that were not applied.
 */
#include "PropertyBox/PropertyTab/PropertyTabCategories.h"

#include "Dialogs/DlgAddSomething.h"
#include "Dialogs/DlgInheritTags.h"
#include "Functions/Functions.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

PropertyTabCategories::PropertyTabCategories(PropertyBox* pPropertyBox, Item* pNewItem)
    : PropertyTab(pPropertyBox, 249)
{
    QM_GUARD_BEGIN
    resize(427, 249);
    // The page takes the focus, so that it sees the Return key.
    setFocusPolicy(Qt::StrongFocus);
    bIgnoreChanges = true;
    pLabelCurrent = new QLabel(tr("Current categories:"), this);
    pLabelCurrent->setGeometry(2, 8, 94, 16);
    fitTextToWidth(pLabelCurrent);
    pButtonAdd = new QPushButton(tr("&Add..."), this);
    pButtonAdd->setGeometry(97, 4, 70, 22);
    pButtonRemove = new QPushButton(tr("&Remove"), this);
    pButtonRemove->setGeometry(169, 4, 70, 22);
    pButtonRemoveAll = new QPushButton(tr("Remove a&ll"), this);
    pButtonRemoveAll->setGeometry(241, 4, 80, 22);
    pButtonInherit = new QPushButton(tr("&Inherit from..."), this);
    pButtonInherit->setGeometry(323, 4, 99, 22);
    pListWidget = new QListWidget(this);
    pListWidget->setGeometry(1, 28, 420, 195);
    pListWidget->setAlternatingRowColors(true);
    pListWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pLabelCreate = new QLabel(tr("Create a new one:"), this);
    pLabelCreate->setGeometry(2, 228, 94, 16);
    fitTextToWidth(pLabelCreate);
    pLineEdit = new QLineEdit(this);
    pLineEdit->setGeometry(98, 226, 300, 20);
    pButtonConfirm = new QPushButton(QIcon(QStringLiteral(":/images/win") + QStringLiteral("/dialogs/Resources/OKSign.png")),
                                     QString(), this);
    pButtonConfirm->setGeometry(400, 225, 21, 21);
    pButtonConfirm->setDefault(true);
    pButtonConfirm->hide();

    // Runs before the signals are connected, so clearing and filling the list does not call
    // listBoxSelectHdl here.
    setItem(pNewItem);

    connect(pLineEdit, &QLineEdit::textEdited, this, &PropertyTabCategories::editModifiedHdl);
    connect(pListWidget, &QListWidget::itemSelectionChanged, this, &PropertyTabCategories::listBoxSelectHdl);
    connect(pButtonInherit, &QPushButton::clicked, this, &PropertyTabCategories::inheritFromHdl);
    connect(pButtonAdd, &QPushButton::clicked, this, &PropertyTabCategories::addHdl);
    connect(pButtonRemove, &QPushButton::clicked, this, &PropertyTabCategories::removeSelectedHdl);
    connect(pButtonRemoveAll, &QPushButton::clicked, this, &PropertyTabCategories::removeAllHdl);
    connect(pButtonConfirm, &QPushButton::clicked, this, &PropertyTabCategories::addEditFieldContent);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Shows another item, or an empty page for null, which counts as success. Pending edits for the
// previous item are discarded, not applied.
bool PropertyTabCategories::setItem(Item* pNewItem)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pItem = pNewItem;
    pListWidget->clear();
    pLineEdit->clear();
    pButtonConfirm->hide();
    const bool bResult = pItem ? pItem->addCategories(pListWidget) : true;
    pButtonRemoveAll->setVisible(pListWidget->count() > 0);
    pButtonRemove->hide();
    resetDirty();
    bIgnoreChanges = bWasFilling;
    return bResult;
    QM_GUARD_END(false)
}

// Connected to textEdited, so it reacts to typing only. Text that listBoxSelectHdl copies into the
// line does not bring up the confirm button until the user edits it.
void PropertyTabCategories::editModifiedHdl(const QString& strText)
{
    pButtonConfirm->setVisible(!strText.isEmpty());
    if (!strText.isEmpty())
        pButtonConfirm->raise();
}

// Puts the first selected entry into the line for editing; addEditFieldContent can then replace
// the entry with the edited text.
void PropertyTabCategories::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    pLineEdit->setText(Functions::getFirstSelectedEntryAsString(pListWidget));
    pButtonRemove->setVisible(!pListWidget->selectedItems().isEmpty());
    QM_GUARD_END_VOID
}

// The comparison covers the whole text and respects case, so "Sales" and "sales" can both be in
// the list.
bool PropertyTabCategories::appendOnce(const QString& strPath)
{
    if (!pListWidget->findItems(strPath, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return false;
    pListWidget->addItem(strPath);
    return true;
}

void PropertyTabCategories::addEditFieldContent()
{
    QM_GUARD_BEGIN
    const QString strText = pLineEdit->text();
    // Return with an empty line adds nothing.
    if (strText.isEmpty())
        return;
    showApplyButton(true);
    // A current entry that is also selected is replaced by the typed text; otherwise the text is
    // simply added. The deletion must come first: if "Sales" is confirmed unchanged, appendOnce
    // would still find the old entry and add nothing, and the deletion would then lose it. strText
    // was copied beforehand because the deletion can change the selection, and listBoxSelectHdl
    // then overwrites the line.
    QListWidgetItem* pCurrent = pListWidget->currentItem();
    if (pCurrent && pCurrent->isSelected())
        delete pCurrent;
    appendOnce(strText);
    pButtonRemoveAll->setVisible(pListWidget->count() > 0);
    pButtonRemove->hide();
    pLineEdit->clear();
    setDirty();
    pButtonConfirm->hide();
    QM_GUARD_END_VOID
}

// QLineEdit passes Return on to its parent, so the key arrives here when pressed in the line.
// Returning without the base call keeps it from travelling on to the surrounding dialog. Return
// with Shift or Ctrl goes to the base class.
void PropertyTabCategories::keyPressEvent(QKeyEvent* pEvent)
{
    if ((pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) &&
        pEvent->modifiers() == Qt::NoModifier)
    {
        addEditFieldContent();
        return;
    }
    PropertyTab::keyPressEvent(pEvent);
}

void PropertyTabCategories::removeSelectedHdl()
{
    QM_GUARD_BEGIN
    Functions::deleteSelectedEntries(pListWidget);
    if (pListWidget->count() == 0)
    {
        pButtonRemoveAll->hide();
        pButtonRemove->hide();
    }
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabCategories::removeAllHdl()
{
    QM_GUARD_BEGIN
    pListWidget->clear();
    pButtonRemoveAll->hide();
    pButtonRemove->hide();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabCategories::addHdl()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pItem || !pOrgaDB)
        return;
    DlgAddSomething aDialog(this);
    aDialog.setCategories(pOrgaDB);
    const int iResult = aDialog.exec();
    // Both 0, the rejected result of a QDialog, and the Cancel value of a message box leave the
    // list as it is.
    if (iResult == 0 || iResult == QMessageBox::Cancel)
        return;
    for (const QString& strPath : aDialog.getSelectedEntries())
        appendOnce(strPath);
    pButtonRemoveAll->setVisible(pListWidget->count() > 0);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabCategories::inheritFromHdl()
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    Item* pChosen = DlgInheritTags::askForItem(this, getOrgaDB(), TM_CATEGORIES);
    if (!pChosen)
        return;
    bool bAdded = false;
    // appendOnce must stand left of the ||, or the loop would stop adding after its first success.
    // With A already listed and B and C new, bAdded goes false, true, true and both are added.
    for (const QString& strPath : pChosen->getCategoriesAsStringList(true))
        bAdded = appendOnce(strPath) || bAdded;
    // If the other item brought nothing new, the page is not reported as changed.
    if (!bAdded)
        return;
    pButtonRemoveAll->show();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Having nothing to do counts as success: no change, no item or no database.
bool PropertyTabCategories::apply()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!isDirty() || !pItem || !pOrgaDB)
        return true;
    // The QPointer turns null only when the object is destroyed. An item that the database counts
    // as deleted may still exist, so it is asked for separately before the item is changed.
    if (pOrgaDB->hasThisItemBeenDeleted(pItem))
        return true;
    QList<Tag*> listTags;
    for (const QString& strTag : Functions::getAllEntries(pListWidget))
    {
        if (strTag.isEmpty())
        {
            QM_WARN_EMPTY(strTag);
            continue;
        }
        // A path for which no tag comes back is left out; the others are still applied.
        if (Tag* pTag = pOrgaDB->getCategory(strTag, true))
            listTags << pTag;
    }
    // Receives the full new list, not the differences, so an empty list page means an empty tag
    // list. If it fails, the page stays dirty and the next apply tries again.
    const bool bResult = pItem->setCategories(listTags, true);
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

void PropertyTabCategories::reload()
{
    setItem(pItem);
}
