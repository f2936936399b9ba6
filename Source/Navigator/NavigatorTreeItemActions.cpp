// The action slots of the node menus. An action can delete the object of its
// own node, and the database's notification then deletes the node while the
// slot still runs: each slot takes what it needs first and uses neither the
// node nor its object after the call that changes the database.

#include "Navigator/NavigatorTreeItem.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgConfirmDeletion.h"
#include "Dialogs/DlgEditPerspectiveName.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Item.h"
#include "Matrix/Perspective.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QDialogButtonBox>

namespace
{
// Blocks until the dialog is closed; only the result 1, which is QDialog::Accepted, counts as a
// yes. Events are still handled meanwhile, so callers should put what they need into local
// variables first.
bool confirm(const QString& strTitle, const QString& strText)
{
    DlgConfirmDeletion aDialog(pAppWin, strTitle, strText);
    return aDialog.exec() == 1;
}

// Null while there is no application window; the slots then do nothing.
PropertyBox* propertyBox()
{
    return pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
}

// Null, with a warning, when either the database or its document window is missing, so callers
// need only one test.
ExplorerMDI* explorerOf(OrganizationDB* pOrgaDB)
{
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return nullptr;
    }
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
        QM_WARN_NULL(pExplorerMDI);
    return pExplorerMDI;
}
// Hands the command to the database's document window.
void callExplorer(OrganizationDB* pOrgaDB, bool (ExplorerMDI::*pfnCommand)())
{
    // The database arrives by value and the command is a member pointer, so nothing of the calling
    // node is used once the command runs. The command's bool result is dropped.
    QM_GUARD_BEGIN
    if (ExplorerMDI* pExplorerMDI = explorerOf(pOrgaDB))
        (pExplorerMDI->*pfnCommand)();
    QM_GUARD_END_VOID
}
} // namespace

// ---- the property box ----

void NavigatorTreeItem::actionShowPropertiesItem()
{
    QM_GUARD_BEGIN
    Item* pItem = getItem();
    // Null also for a node that shows no item, so a slot triggered on the wrong kind of node ends
    // here with a warning.
    if (!pItem)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    if (PropertyBox* pPropertyBox = propertyBox())
        pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, true, true, -1);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionShowPropertiesDeptGraph()
{
    // The graph comes from the database and not from pObject, so the slot also works on a header
    // node that has no object.
    QM_GUARD_BEGIN
    DepartmentGraph* pDepartmentGraph = pOrgaDB ? pOrgaDB->getDepartmentGraph() : nullptr;
    if (!pDepartmentGraph)
    {
        QM_WARN_NULL(pDepartmentGraph);
        return;
    }
    if (PropertyBox* pPropertyBox = propertyBox())
        pPropertyBox->setMode(pDepartmentGraph, true, true, -1);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionShowPropertiesWorkgroupGraph()
{
    QM_GUARD_BEGIN
    WorkgroupGraph* pWorkgroupGraph = pOrgaDB ? pOrgaDB->getWorkgroupGraph() : nullptr;
    if (!pWorkgroupGraph)
    {
        QM_WARN_NULL(pWorkgroupGraph);
        return;
    }
    if (PropertyBox* pPropertyBox = propertyBox())
        pPropertyBox->setMode(pWorkgroupGraph, true, true, -1);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionShowPropertiesPerspective()
{
    // Works like the item slot, but getPerspective accepts only an SW_PERSPECTIVE node.
    QM_GUARD_BEGIN
    Perspective* pPerspective = getPerspective();
    if (!pPerspective)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    if (PropertyBox* pPropertyBox = propertyBox())
        pPropertyBox->setMode(pPerspective, false, true, -1);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionShowPropertiesDatabase()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    if (PropertyBox* pPropertyBox = propertyBox())
    {
        // The setMode call below names a page but carries no object, so the box is given the
        // database first.
        pPropertyBox->setOrgaDB(pOrgaDB);
        pPropertyBox->setMode(PROP_DATABASE, true, -1);
    }
    QM_GUARD_END_VOID
}

// ---- creating ----

void NavigatorTreeItem::actionCreateDefaultKeywordGroups()
{
    QM_GUARD_BEGIN
    OrganizationDB* pDatabase = pOrgaDB;
    // From here on only the local pointer is used: creating the groups changes the tree and may
    // delete this node before the window is asked to expand.
    if (!pDatabase)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    // When nothing was created, the keywords node is left as it is.
    if (!pDatabase->createDefaultKeywordGroups(false))
        return;
    ExplorerMDI* pExplorerMDI = pDatabase->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_NULL(pExplorerMDI);
        return;
    }
    pExplorerMDI->expandKeywordsNode();
    QM_GUARD_END_VOID
}

// Returns the name, or an empty string for cancel, for empty input and for a refused name, so
// callers test just one value. pOrgaDB must not be null: it is used here without a test, and
// createTag and renameTag check it beforehand.
QString NavigatorTreeItem::askTagName(const QString& strTitle, const QString& strLabel, const QString& strDefault)
{
    bool bOk = false;
    const QString strName = Prompter::getText(pAppWin, strTitle, strLabel, QLineEdit::Normal, strDefault, &bOk);
    if (!bOk || strName.isEmpty())
        return QString();
    // The delimiter would turn the name into a path whose text could not be
    // read back as the one tag the user meant.
    const QChar cDelimiter = pOrgaDB->getTagPathDelimiter();
    if (strName.contains(cDelimiter))
    {
        // A refused name ends the whole action; the user has to start it again from the menu.
        Prompter::warning(pAppWin, strTitle,
                          tr("The name must not contain the character '%1'.").arg(cDelimiter));
        return QString();
    }
    return strName;
}

// Puts the new tag below the node's own path: on a node with the path A, B the name C gives the
// list A, B, C. bKeyword chooses the path, the texts and the database call together, so the three
// always fit each other.
void NavigatorTreeItem::createTag(bool bKeyword)
{
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    OrganizationDB* pDatabase = pOrgaDB;
    // Both the database and the path are fetched before the dialog opens, so the node is not
    // needed for them afterwards.
    QStringList strListPath = bKeyword ? getKeywordPath() : getCategoryPath();
    const QString strName = bKeyword ? askTagName(tr("Create New Keyword"), tr("Please enter the keyword:"), QString())
                                     : askTagName(tr("Create New Category"), tr("Please enter the category:"),
                                                  QString());
    if (strName.isEmpty())
        return;
    strListPath.append(strName);
    if (bKeyword)
        pDatabase->addKeyword(strListPath, true, -1);
    else
        pDatabase->addCategory(strListPath, true, -1);
}

void NavigatorTreeItem::actionCreateCategory()
{
    QM_GUARD_BEGIN
    createTag(false);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionCreateKeyword()
{
    QM_GUARD_BEGIN
    createTag(true);
    QM_GUARD_END_VOID
}

// This slot and the other creation slots that use callExplorer pass on the database alone. Which
// node was clicked has no influence on the command.
void NavigatorTreeItem::actionCreateDepartment()
{
    callExplorer(pOrgaDB, &ExplorerMDI::createDepartment);
}

void NavigatorTreeItem::actionCreateMaterial()
{
    callExplorer(pOrgaDB, &ExplorerMDI::createMaterial);
}

void NavigatorTreeItem::actionCreatePerson()
{
    callExplorer(pOrgaDB, &ExplorerMDI::createPerson);
}

void NavigatorTreeItem::actionCreatePerspective()
{
    callExplorer(pOrgaDB, &ExplorerMDI::createPerspective);
}

void NavigatorTreeItem::actionCreateRole()
{
    callExplorer(pOrgaDB, &ExplorerMDI::createRole);
}

void NavigatorTreeItem::actionCreateWorkgroup()
{
    callExplorer(pOrgaDB, &ExplorerMDI::createWorkgroup);
}

// ---- deleting ----

void NavigatorTreeItem::actionDeleteItem()
{
    QM_GUARD_BEGIN
    Item* pItem = getItem();
    OrganizationDB* pDatabase = pOrgaDB;
    // A node of another kind, an item node without an object and a node without a database all end
    // here, before any question is shown.
    if (!pItem || !pDatabase)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    // The name is read for the question while the item still exists; nothing touches the item
    // after deleteItem.
    if (confirm(QString(), tr("Please confirm to delete this item:\n'%1'.").arg(pItem->getDisplayName())))
        pDatabase->deleteItem(pItem);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionDeleteAllKeywords()
{
    // The slot ends with the database call, so the member can be used directly and no local copy
    // is needed.
    QM_GUARD_BEGIN
    if (pOrgaDB)
        pOrgaDB->deleteAllKeywords(false);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionDeleteAllCategories()
{
    QM_GUARD_BEGIN
    if (pOrgaDB)
        pOrgaDB->deleteAllCategories(false);
    QM_GUARD_END_VOID
}

// getTag accepts keywords and categories alike, so bKeyword has to match the kind of the node: a
// wrong value would hand a category to deleteKeyword.
void NavigatorTreeItem::deleteTag(bool bKeyword)
{
    Tag* pTag = getTag();
    OrganizationDB* pDatabase = pOrgaDB;
    if (!pTag || !pDatabase)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    // The full path is shown in the question, so that tags of the same name under different
    // parents can be told apart, and the same text then goes to the database with the tag.
    const QString strPath = pTag->getTagPathAsString();
    const QString strText = bKeyword ? tr("Please confirm to delete this keyword:\n'%1'.").arg(strPath)
                                     : tr("Please confirm to delete this category:\n'%1'.").arg(strPath);
    if (!confirm(QString(), strText))
        return;
    if (bKeyword)
        pDatabase->deleteKeyword(pTag, strPath, true);
    else
        pDatabase->deleteCategory(pTag, strPath, true);
}

void NavigatorTreeItem::actionDeleteCategory()
{
    QM_GUARD_BEGIN
    deleteTag(false);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionDeleteKeyword()
{
    QM_GUARD_BEGIN
    deleteTag(true);
    QM_GUARD_END_VOID
}

// For every interface type except INTF_XML the left side of the || is already true, so confirm is
// not called and the deletion starts at once.
void NavigatorTreeItem::actionDeletePerspective()
{
    QM_GUARD_BEGIN
    Perspective* pPerspective = getPerspective();
    OrganizationDB* pDatabase = pOrgaDB;
    if (!pPerspective || !pDatabase)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    // One question: a perspective stored in IBM Notes asks its own before
    // it deletes its documents; one of an XML file asks nothing, so the
    // navigator asks, as every other deletion does.
    if (pDatabase->getInterfaceType() != INTF_XML ||
        confirm(QString(),
                tr("Please confirm to delete this perspective:\n'%1'.").arg(pPerspective->getDisplayName())))
        pDatabase->deletePerspective(pPerspective);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionDeleteAllPerspectives()
{
    QM_GUARD_BEGIN
    OrganizationDB* pDatabase = pOrgaDB;
    // Unlike the deletion of a single perspective, this asks for every interface type.
    if (!pDatabase)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    if (confirm(tr("Deleting All Perspectives"), tr("Please confirm that all perspectives shall be deleted.")))
        pDatabase->deleteAllPerspectives(false);
    QM_GUARD_END_VOID
}

// ---- opening ----

void NavigatorTreeItem::actionOpenInLotusNotes()
{
    QM_GUARD_BEGIN
    Item* pItem = getItem();
    if (!pItem)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    // It is the item's own database that is tested here, not the pOrgaDB of the node.
    if (!pItem->getOrgaDB())
    {
        QM_LOG_WARN("pItem->getOrgaDB() returns NULL");
        return;
    }
    if (pAppWin)
        pAppWin->openInLotusNotes(pItem);
    QM_GUARD_END_VOID
}

// The three slots from here on differ only in the window type they give to showObject, whose
// result is ignored.
void NavigatorTreeItem::actionShowRelationsGraph()
{
    QM_GUARD_BEGIN
    showObject(EWT_ITEM_GRAPH);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionShowDepartmentTree()
{
    QM_GUARD_BEGIN
    showObject(EWT_DEPARTMENT_GRAPH);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionShowWorkgroupTree()
{
    QM_GUARD_BEGIN
    showObject(EWT_WORKGROUP_GRAPH);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionAddGroupFilter()
{
    callExplorer(pOrgaDB, &ExplorerMDI::addGroupFilter);
}

// ---- renaming ----

void NavigatorTreeItem::actionRenamePerspective()
{
    QM_GUARD_BEGIN
    Perspective* pPerspective = getPerspective();
    OrganizationDB* pDatabase = pOrgaDB;
    if (!pPerspective || !pDatabase)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    DlgEditPerspectiveName aDialog(pAppWin, pPerspective->getDisplayName(), &pDatabase->getPerspectives(),
                                   pPerspective);
    const int iResult = aDialog.exec();
    // 0 is QDialog::Rejected; the second test covers a dialog that ends with the code of its
    // Cancel button. Any other result accepts the name.
    if (iResult == 0 || iResult == QDialogButtonBox::Cancel)
        return;
    // The name is set on the perspective itself and not through the database, so the document
    // window is told separately below. Without a window the new name still stays.
    pPerspective->setDisplayName(aDialog.getName());
    if (ExplorerMDI* pExplorerMDI = explorerOf(pDatabase))
        pExplorerMDI->perspectiveRenamed(pPerspective);
    QM_GUARD_END_VOID
}

// Renaming works on full paths, while the user edits only the last part. With "/" as delimiter,
// the path A, B, C and the new name D give the parent path "A/B", the old text "A/B/C" and the new
// text "A/B/D". As in deleteTag, bKeyword must match the kind of the node.
void NavigatorTreeItem::renameTag(bool bKeyword)
{
    Tag* pTag = getTag();
    OrganizationDB* pDatabase = pOrgaDB;
    if (!pTag || !pDatabase)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    // 1.
    const QString strDelimiter(pDatabase->getTagPathDelimiter());
    QStringList strListParent = pTag->getTagPath();
    // Dropping the tag's own name leaves its parents. removeLast must not be called on an empty
    // list, hence the test.
    if (!strListParent.isEmpty())
        strListParent.removeLast();
    const QString strParentPath = strListParent.join(strDelimiter);
    // 2. and 3.
    const QString strOldName = pTag->getName();
    QString strNewName = askTagName(bKeyword ? tr("Rename Keyword") : tr("Rename Category"),
                                    tr("Please enter the new name:"), strOldName);
    // Compares the bare names, so it has to come before the parent path is put in front. An
    // unchanged name does not reach the database.
    if (strNewName.isEmpty() || strNewName == strOldName)
        return;
    // 4.
    QString strOldText = strOldName;
    // A top-level tag has no parent path, and its texts stay bare names; joining them anyway would
    // put a delimiter at the front.
    if (!strParentPath.isEmpty())
    {
        strNewName = strParentPath + strDelimiter + strNewName;
        strOldText = strParentPath + strDelimiter + strOldText;
    }
    // 5.
    if (bKeyword)
        pDatabase->renameKeyword(pTag, strOldText, strNewName);
    else
        pDatabase->renameCategory(pTag, strOldText, strNewName);
}

void NavigatorTreeItem::actionRenameCategory()
{
    QM_GUARD_BEGIN
    renameTag(false);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionRenameKeyword()
{
    QM_GUARD_BEGIN
    renameTag(true);
    QM_GUARD_END_VOID
}

// ---- removing from all items ----

void NavigatorTreeItem::removeTagFromAllItems(bool bKeyword)
{
    // Tag and database are taken before the question and the removal, so the node itself is not
    // needed afterwards.
    Tag* pTag = getTag();
    OrganizationDB* pDatabase = pOrgaDB;
    if (!pTag || !pDatabase)
    {
        QM_WARN_NULL(pObject);
        return;
    }
    const QString strPath = pTag->getTagPathAsString();
    const bool bConfirmed =
        bKeyword ? confirm(tr("Remove Keyword From All Items"),
                           tr("Please confirm to remove this keyword from all items: '%1'.").arg(strPath))
                 : confirm(tr("Remove Category From All Items"),
                           tr("Please confirm to remove this category from all items: '%1'.").arg(strPath));
    // The order matters: removeItemReferences does the removal, so it may run only after the user
    // has agreed. If it returns false, the window is not told.
    if (!bConfirmed || !pTag->removeItemReferences())
        return;
    // The tag is still used here, so removeItemReferences must leave the Tag object alive; only
    // its links to the items go.
    if (ExplorerMDI* pExplorerMDI = explorerOf(pDatabase))
        pExplorerMDI->tagRemovedFromItems(pTag);
}

void NavigatorTreeItem::actionRemoveKeywordFromAllItems()
{
    QM_GUARD_BEGIN
    removeTagFromAllItems(true);
    QM_GUARD_END_VOID
}

void NavigatorTreeItem::actionRemoveCategoryFromAllItems()
{
    QM_GUARD_BEGIN
    removeTagFromAllItems(false);
    QM_GUARD_END_VOID
}
