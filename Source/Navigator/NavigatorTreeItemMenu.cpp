// The context menu of a node: its entries follow the node kind, what the
// database supports and whether it is an IBM Notes database.

#include "Navigator/NavigatorTreeItem.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QMenu>
#include <QTreeView>

namespace
{
using Slot = void (NavigatorTreeItem::*)();

// The menu owns the new action. pNode is the receiver of the connection, so Qt drops the
// connection if the node is destroyed first. The slot takes no arguments and has to learn from the
// node itself what it should act on.
void addEntry(QMenu* pMenu, NavigatorTreeItem* pNode, const QString& strText, Slot pSlot,
              const QString& strTip = QString())
{
    QAction* pAction = pMenu->addAction(strText);
    // Without a tip the action keeps Qt's default, a tool tip derived from its text.
    if (!strTip.isEmpty())
    {
        pAction->setToolTip(strTip);
        pAction->setStatusTip(strTip);
    }
    QObject::connect(pAction, &QAction::triggered, pNode, pSlot);
}
} // namespace

// Without a database the answer is false, so callers need no check of their own.
bool NavigatorTreeItem::isNotesDatabase() const
{
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES;
}

// Needs a valid pOrgaDB, which createContextMenu checks before the call; most branches use it
// without asking. Leaving a branch early is no error: the menu just stays as it is, possibly
// empty, and the result is still true. Only an unknown kind gives false.
bool NavigatorTreeItem::addMenuEntries(QMenu* pMenu)
{
    using NTI = NavigatorTreeItem;
    // Set by the branches whose node stands for a single item. It is set after their entries, so a
    // branch left early gets no Notes entry either.
    bool bNotesTail = false;
    switch (eShowsWhat)
    {
    case SW_ITEM:
        // Both entries and the Notes entry at the end concern the item, so without one the menu
        // stays empty.
        if (!pObject)
            break;
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesItem);
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteItem);
        bNotesTail = true;
        break;
    case SW_DEPARTMENT_STRUCTURE:
        // The entries concern the graph and not the node, so they are missing as long as the
        // database has no department graph.
        if (!pOrgaDB->getDepartmentGraph())
            break;
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesDeptGraph,
                 tr("Change outlook of the department graph"));
        addEntry(pMenu, this, tr("Show Only..."), &NTI::actionAddGroupFilter, tr("Filter which groups are displayed."));
        break;
    case SW_WORKGROUP_STRUCTURE:
        // As with the departments, there is nothing to set up or filter before the workgroup graph
        // exists.
        if (!pOrgaDB->getWorkgroupGraph())
            break;
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesWorkgroupGraph,
                 tr("Change outlook of the workgroups graph"));
        addEntry(pMenu, this, tr("Show Only..."), &NTI::actionAddGroupFilter, tr("Filter which groups are displayed."));
        break;
    case SW_PERSONS:
        // The collection nodes offer creation only where the database can hold such items;
        // otherwise their menu stays empty and is not shown.
        if (pOrgaDB->supportsPersons())
            addEntry(pMenu, this, tr("&New Person..."), &NTI::actionCreatePerson, tr("Create a new person"));
        break;
    case SW_WORKGROUPS:
        if (pOrgaDB->supportsWorkgroups())
            addEntry(pMenu, this, tr("&New Workgroup..."), &NTI::actionCreateWorkgroup, tr("Create a new workgroup"));
        break;
    case SW_DEPARTMENTS:
        if (pOrgaDB->supportsDepartments())
            addEntry(pMenu, this, tr("&New Department..."), &NTI::actionCreateDepartment,
                     tr("Create a new department"));
        break;
    case SW_ROLES:
        if (pOrgaDB->supportsRoles())
            addEntry(pMenu, this, tr("&New Role..."), &NTI::actionCreateRole, tr("Create a new role"));
        break;
    case SW_MATERIALS:
        if (pOrgaDB->supportsMaterials())
            addEntry(pMenu, this, tr("&New Material Resource..."), &NTI::actionCreateMaterial,
                     tr("Create a new material resource"));
        break;
    case SW_DEPARTMENT:
    case SW_STRUCTURE_DEPARTMENT:
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesItem,
                 tr("Change properties of this department"));
        // Opening a plain department node already shows the item graph, while a structure node
        // opens the department graph. Only the latter therefore gets this extra entry.
        if (eShowsWhat == SW_STRUCTURE_DEPARTMENT)
            addEntry(pMenu, this, tr("Show Item &Relations"), &NTI::actionShowRelationsGraph);
        addEntry(pMenu, this, tr("Show Department &Tree"), &NTI::actionShowDepartmentTree);
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteItem);
        bNotesTail = true;
        break;
    case SW_WORKGROUP:
    case SW_STRUCTURE_WORKGROUP:
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesItem,
                 tr("Change properties of this workgroup"));
        // Same distinction as for departments: open() leads from a structure node to the workgroup
        // graph and not to the item graph.
        if (eShowsWhat == SW_STRUCTURE_WORKGROUP)
            addEntry(pMenu, this, tr("Show Item &Relations"), &NTI::actionShowRelationsGraph);
        addEntry(pMenu, this, tr("Show Workgroup &Tree"), &NTI::actionShowWorkgroupTree);
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteItem);
        bNotesTail = true;
        break;
    // A manager is a person shown in another place, so both kinds get the same entries.
    case SW_PERSON:
    case SW_MANAGER:
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesItem,
                 tr("Change properties of this person"));
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteItem);
        bNotesTail = true;
        break;
    case SW_ROLE:
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesItem,
                 tr("Change properties of this role"));
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteItem);
        bNotesTail = true;
        break;
    case SW_MATERIAL:
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesItem,
                 tr("Change properties of this material resource"));
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteItem);
        bNotesTail = true;
        break;
    case SW_PERSPECTIVES:
        if (!pOrgaDB->supportsPerspectives())
            break;
        addEntry(pMenu, this, tr("&New Perspective..."), &NTI::actionCreatePerspective, tr("Create a new perspective"));
        // Offered only if there is something to delete; creating a perspective does not depend on
        // it.
        if (pOrgaDB->getPerspectives().count() > 0)
            addEntry(pMenu, this, tr("Delete All Perspectives..."), &NTI::actionDeleteAllPerspectives);
        break;
    case SW_PERSPECTIVE:
        // Properties need a perspective that is open at the moment. Renaming and deleting are
        // offered for a closed one too.
        if (getPerspective() && pOrgaDB->isPerspectiveOpen(getPerspective()))
            addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesPerspective);
        addEntry(pMenu, this, tr("&Rename..."), &NTI::actionRenamePerspective, tr("Rename this perspective"));
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeletePerspective, tr("Delete this perspective"));
        break;
    case SW_DATABASE:
        addEntry(pMenu, this, tr("&Properties..."), &NTI::actionShowPropertiesDatabase,
                 tr("Show properties of the current database"));
        break;
    case SW_KEYWORDS:
        // Without the right to edit there is no entry at all, as everything in this branch changes
        // the keywords.
        if (!pOrgaDB->isKeywordsCanBeEdited())
            break;
        // The same slot serves the keyword nodes below. What differs is the node it runs on:
        // getKeywordPath is empty here, so the new keyword has no parent path, while a keyword
        // node supplies its own path.
        addEntry(pMenu, this, tr("&New Keyword Group..."), &NTI::actionCreateKeyword,
                 tr("Create a new keyword group."));
        addEntry(pMenu, this, tr("Create Default Keyword Groups..."), &NTI::actionCreateDefaultKeywordGroups,
                 tr("Shall a default set of keyword groups be defined?"));
        // Asks for the same top-level list the tree is loaded from, so the entry is missing when
        // the node would have no children.
        if (!pOrgaDB->getKeywords().getTopLevelTagsAsList(true, false).isEmpty())
            addEntry(pMenu, this, tr("&Delete All Keywords..."), &NTI::actionDeleteAllKeywords,
                     tr("Shall all keywords be deleted?"));
        break;
    case SW_KEYWORD:
        if (!pOrgaDB->isKeywordsCanBeEdited())
            break;
        addEntry(pMenu, this, tr("&New Sub Keyword..."), &NTI::actionCreateKeyword, tr("Create a new keyword"));
        addEntry(pMenu, this, tr("&Rename..."), &NTI::actionRenameKeyword, tr("Rename this keyword"));
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteKeyword, tr("Delete this keyword"));
        addEntry(pMenu, this, tr("&Remove From All Items..."), &NTI::actionRemoveKeywordFromAllItems,
                 tr("Removes this keyword from all items."));
        break;
    case SW_CATEGORIES:
        if (!pOrgaDB->isCategoriesCanBeEdited())
            break;
        // Shared with the category nodes in the same way; here getCategoryPath is empty.
        addEntry(pMenu, this, tr("&New Category..."), &NTI::actionCreateCategory, tr("Create a new category"));
        if (!pOrgaDB->getCategories().getTopLevelTagsAsList(true, false).isEmpty())
            addEntry(pMenu, this, tr("&Delete All Categories..."), &NTI::actionDeleteAllCategories,
                     tr("Shall all categories be deleted?"));
        break;
    case SW_CATEGORY:
        if (!pOrgaDB->isCategoriesCanBeEdited())
            break;
        addEntry(pMenu, this, tr("&New Sub Category..."), &NTI::actionCreateCategory, tr("Create a new category"));
        addEntry(pMenu, this, tr("&Rename..."), &NTI::actionRenameCategory, tr("Rename this category"));
        addEntry(pMenu, this, tr("&Delete..."), &NTI::actionDeleteCategory, tr("Delete this category"));
        addEntry(pMenu, this, tr("&Remove From All Items..."), &NTI::actionRemoveCategoryFromAllItems,
                 tr("Removes this category from all items."));
        break;
    // These kinds have no entries of their own. A placeholder role in particular has no stored
    // item behind it that could be changed or deleted. They are listed so that they do not count
    // as unknown.
    case SW_DUMMY_ROLE:
    case SW_MEMBERS:
    case SW_COUNTRIES:
    case SW_COUNTRY:
    case SW_LANGUAGES:
    case SW_LANGUAGE: break;
    default: QM_LOG_ERROR(QStringLiteral("Unhandled TreeNodeObject type: %1").arg(eShowsWhat)); return false;
    }
    // Added once for all item kinds: a person gets two entries in other databases, and in a Notes
    // database a separator and a third entry after them.
    if (bNotesTail && isNotesDatabase())
    {
        pMenu->addSeparator();
        addEntry(pMenu, this, tr("Open this Item in IBM Notes"), &NTI::actionOpenInLotusNotes);
    }
    return true;
}

// The caller receives the menu and should delete it when done; otherwise it lives as long as
// pParent. Without a database the menu comes back empty but not null.
QMenu* NavigatorTreeItem::createContextMenu(QWidget* pParent)
{
    QM_GUARD_BEGIN
    QMenu* pMenu = new QMenu(pParent);
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return pMenu;
    }
    addMenuEntries(pMenu);
    return pMenu;
    QM_GUARD_END(nullptr)
}

// rPoint is expected in coordinates of the viewport, not of the whole tree view, as it is mapped
// to the screen from there.
void NavigatorTreeItem::showContextMenu(const QPoint& rPoint, QTreeView* pTreeView)
{
    QM_GUARD_BEGIN
    if (!pTreeView)
        return;
    QMenu* pMenu = createContextMenu(pTreeView);
    // An empty menu is skipped so that nodes without entries show nothing. exec blocks until the
    // menu is closed, and afterwards only the local pointer is used, no member of the node.
    if (pMenu && !pMenu->isEmpty())
        pMenu->exec(pTreeView->viewport()->mapToGlobal(rPoint));
    // The tree view is the parent and would otherwise keep every menu ever shown until it is
    // destroyed itself. Deleting a null pointer has no effect.
    delete pMenu;
    QM_GUARD_END_VOID
}
