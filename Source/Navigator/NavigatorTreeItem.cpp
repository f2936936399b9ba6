/*
 * Builds and frees the nodes of the navigator tree and answers what a view asks about one of them:
 * its row, number of children, label and flags. The kind in eShowsWhat decides how the untyped
 * pObject may be read, so the kind is checked before the object is used. A child count comes from
 * the loaded children if there are any, else from a cached number, else from the database;
 * getLabel, hasChildren and canFetchMore build on it, so a node can show a count and an expander
 * before anything is loaded. Deleting children also renews the cached number and frees the dummy
 * roles the node owns.
 */
#include "Navigator/NavigatorTreeItem.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Matrix/Perspective.h"
#include "OrganizationDB/HighlightedWorkgroups.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QFileInfo>

namespace
{
QString unhandledKind(SHOWS_WHAT eKind)
{
    return QStringLiteral("Unhandled TreeNodeObject type: %1").arg(eKind);
}

QString unhandledItemType(const Item* pItem)
{
    return QStringLiteral("Unhandled TreeNodeObject Item type: %1").arg(pItem->getItemType());
}

// The language passed to the getName calls of countries and languages; English stands in while
// there is no application window.
int applicationLanguage()
{
    return pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : static_cast<int>(QLocale::English);
}

// Decides whether pObject may be read as an Item. The range test depends on the order of the
// SHOWS_WHAT values: a new kind placed between SW_DEPARTMENT and SW_MATERIAL becomes an item kind
// at once, and its object is then cast to Item.
bool isItemKind(SHOWS_WHAT eKind)
{
    return eKind == SW_ITEM || (eKind >= SW_DEPARTMENT && eKind <= SW_MATERIAL) || eKind == SW_STRUCTURE_DEPARTMENT ||
           eKind == SW_STRUCTURE_WORKGROUP;
}
} // namespace

// The parent is only remembered: it is neither told about the new node (appendChild does that) nor
// passed to QObject, so Qt's own parent ownership deletes nothing here. Missing pointers are
// logged, but the node is built all the same, which is why later methods test pOrgaDB and pObject
// again.
NavigatorTreeItem::NavigatorTreeItem(void* pNewObject, SHOWS_WHAT eNewShowsWhat, NavigatorTreeItem* pNewParentItem,
                                     OrganizationDB* pNewOrgaDB)
    : pObject(pNewObject), pParentItem(pNewParentItem), pOrgaDB(pNewOrgaDB), eShowsWhat(eNewShowsWhat)
{
    aItemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The root, a database node and a node without parent stay enabled but cannot be selected.
    if (!pParentItem || eShowsWhat == SW_ROOT || eShowsWhat == SW_DATABASE)
        aItemFlags &= ~Qt::ItemIsSelectable;
    if (!pOrgaDB)
        QM_LOG_ERROR("pOrgaDB must not be NULL");
    if (!pObject && (eShowsWhat == SW_PERSON || eShowsWhat == SW_MANAGER))
        QM_LOG_ERROR("pObject should not be NULL!");
}

// Frees the whole subtree, because the destructor of each child deletes its own children in the
// same way.
NavigatorTreeItem::~NavigatorTreeItem()
{
    QM_GUARD_BEGIN
    deleteChilds();
    QM_GUARD_END_VOID
}

// ---- structure ----

void NavigatorTreeItem::appendChild(NavigatorTreeItem* pChild)
{
    // A null child is dropped silently. The cached count needs no update, since countDirectChilds
    // prefers the loaded list as soon as it holds a node.
    if (pChild)
        childItems.append(pChild);
}

NavigatorTreeItem* NavigatorTreeItem::child(int iRow) const
{
    if (iRow < 0 || iRow >= childItems.count())
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iRow = %1, childItems.count(): %2").arg(iRow).arg(childItems.count()));
        return nullptr;
    }
    return childItems.at(iRow);
}

// Searches the parent's list, so the cost grows with the number of siblings. A node that is not in
// that list, such as one made aside and not yet adopted, gets -1. The const_cast is needed only
// because the list holds non-const pointers.
int NavigatorTreeItem::row() const
{
    if (isRoot() || !pParentItem)
        return 0;
    return pParentItem->childItems.indexOf(const_cast<NavigatorTreeItem*>(this));
}

void NavigatorTreeItem::setEnabled(bool bEnabled)
{
    if (bEnabled)
        aItemFlags |= Qt::ItemIsEnabled;
    else
        aItemFlags &= ~Qt::ItemIsEnabled;
}

// Expects a child that has already been taken out of childItems, as both deleteChilds methods do;
// otherwise the list would keep a dangling pointer.
void NavigatorTreeItem::deleteChildNode(NavigatorTreeItem* pChild)
{
    if (!pChild)
        return;
    // Read before the child is deleted, since afterwards its kind and object can no longer be
    // asked for.
    Item* pDummy = pChild->eShowsWhat == SW_DUMMY_ROLE ? static_cast<Item*>(pChild->pObject) : nullptr;
    delete pChild;
    // remove() is true only if this node owned the dummy, so an item owned elsewhere is left
    // alone, and taking it out of the set keeps it from being freed twice.
    if (pDummy && aSetOwnedDummyRoles.remove(pDummy))
    {
        // A dummy role can be dragged: the pool lets go of it before it goes.
        if (pAppWin && pAppWin->getDragPool())
            pAppWin->getDragPool()->forgetItem(pDummy);
        delete pDummy;
    }
}

bool NavigatorTreeItem::deleteChilds()
{
    QM_GUARD_BEGIN
    const QList<NavigatorTreeItem*> aListChildren = childItems;
    // The list is emptied before the first delete, so whatever asks this node for its children
    // meanwhile finds none instead of half-deleted ones.
    childItems.clear();
    for (NavigatorTreeItem* pChild : aListChildren)
        deleteChildNode(pChild);
    // -1 means "not known": the next count asks the database again.
    iChildCount = -1;
    return true;
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::deleteChilds(int iStart, int iCount)
{
    QM_GUARD_BEGIN
    if (iCount == -1 && iStart == 0)
        return deleteChilds();
    // iEnd is the row behind the last one to delete, limited to the list. With 5 children, iStart
    // 1 and iCount 2 give iEnd 3, so rows 2 and 1 go; iStart 3 and iCount -1 give iEnd 5, so rows
    // 4 and 3 go.
    const int iEnd = iCount == -1 ? childItems.count() : qMin(childItems.count(), iStart + iCount);
    // Runs backwards because takeAt shifts the later rows down; going forwards would skip every
    // second one.
    for (int i = iEnd - 1; i >= qMax(0, iStart); --i)
        deleteChildNode(childItems.takeAt(i));
    iChildCount = childItems.isEmpty() ? -1 : childItems.count();
    return true;
    QM_GUARD_END(false)
}

// ---- counts ----

int NavigatorTreeItem::countDirectChilds(Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return 0;
    }
    // Counts by the type of the item, for nodes whose kind does not settle it. A role gives its
    // members only, while an SW_ROLE node adds the sub roles in computeDirectChilds.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_WORKGROUP: return static_cast<Workgroup*>(pItem)->countSubWorkgroups();
    case ORGA_ITEM_DEPARTMENT: return static_cast<Department*>(pItem)->countSubDepartments(false);
    case ORGA_ITEM_ROLE: return static_cast<Role*>(pItem)->getMembers().count();
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_UNKNOWN: return 0;
    default: QM_LOG_ERROR(unhandledItemType(pItem)); return 0;
    }
    QM_GUARD_END(0)
}

// Tries the loaded children, then the cached number, then computeDirectChilds. A computed 0 is
// cached like any other number, so a change in the database shows up only after resetCount or
// after children were deleted. The cache is mutable because this method is const.
int NavigatorTreeItem::countDirectChilds() const
{
    QM_GUARD_BEGIN
    if (!childItems.isEmpty())
        return childItems.count();
    if (iChildCount != -1)
        return iChildCount;
    // These two kinds have no case in computeDirectChilds and would be logged there as unhandled.
    if (eShowsWhat == SW_ROOT || eShowsWhat == SW_DATABASE)
        return 0;
    iChildCount = computeDirectChilds();
    return iChildCount;
    QM_GUARD_END(0)
}

// Asks the database or the object for the number without making any nodes. It does not store the
// result; countDirectChilds does.
int NavigatorTreeItem::computeDirectChilds() const
{
    if (!pOrgaDB)
        return 0;
    Item* pItem = getItem();
    // The item cases below use pItem without a test of their own, so an item node without an
    // object has to stop here.
    if (isItemKind(eShowsWhat) && !pObject)
        return 0;
    switch (eShowsWhat)
    {
    case SW_ITEM:
    case SW_PERSON:
    case SW_MANAGER:
    case SW_MATERIAL: return countDirectChilds(pItem);
    case SW_DEPARTMENT_STRUCTURE: return pOrgaDB->getDepartments().countTopLevelDepartments();
    case SW_WORKGROUP_STRUCTURE:
        // The structure shows the groups of the highlighted types only.
        if (pOrgaDB->getHighlightedGroupTypes().isEmpty())
            return pOrgaDB->getWorkgroups().countTopLevelWorkgroups();
        return HighlightedWorkgroups::only(pOrgaDB, pOrgaDB->getWorkgroups().getTopLevelWorkgroupsAsList(false))
            .count();
    case SW_PERSONS: return pOrgaDB->getPersons().count();
    case SW_WORKGROUPS: return pOrgaDB->getWorkgroups().count();
    case SW_DEPARTMENTS: return pOrgaDB->getDepartments().count();
    case SW_ROLES: return pOrgaDB->getRoles().count();
    case SW_MATERIALS: return pOrgaDB->getMaterials().count();
    case SW_DEPARTMENT:
    case SW_STRUCTURE_DEPARTMENT: return static_cast<Department*>(pItem)->countSubDepartments(false);
    case SW_WORKGROUP: return static_cast<Workgroup*>(pItem)->countSubWorkgroups();
    case SW_STRUCTURE_WORKGROUP:
        // Uses the same filter as the structure header: while group types are highlighted, only
        // the sub workgroups that pass it are counted.
        if (pOrgaDB->getHighlightedGroupTypes().isEmpty())
            return static_cast<Workgroup*>(pItem)->countSubWorkgroups();
        return HighlightedWorkgroups::only(pOrgaDB, static_cast<Workgroup*>(pItem)->getSubWorkgroupsAsList(false))
            .count();
    case SW_ROLE:
    {
        Role* pRole = static_cast<Role*>(pItem);
        // Members and sub roles are both children of a role: 3 members and 2 sub roles give 5.
        return pRole->getMembers().count() + pRole->countSubRoles();
    }
    case SW_DUMMY_ROLE:
    {
        // A dummy role's count does not come from its object: the path of the node is joined into
        // one text, and the database counts the items carrying that path. A count of 0 is noted
        // for debugging only.
        const QStringList strListPath = getRolePath();
        if (strListPath.isEmpty())
        {
            QM_LOG_ERROR("No role path.");
            return 0;
        }
        const QString strPath = strListPath.join(pOrgaDB->getRolePathDelimiter());
        const int iCount = pOrgaDB->countItemsCarryingThisRolePath(strPath);
        if (iCount == 0)
            QM_LOG_DEBUG(QStringLiteral("Role '") + strPath + QStringLiteral("' has no items carrying its path."));
        return iCount;
    }
    case SW_PERSPECTIVES: return pOrgaDB->getPerspectives().count();
    case SW_PERSPECTIVE: return 0;
    case SW_MEMBERS: return countDirectMembers();
    case SW_KEYWORDS: return pOrgaDB->getKeywords().getTopLevelTagsAsList(true, false).count();
    case SW_CATEGORIES: return pOrgaDB->getCategories().getTopLevelTagsAsList(true, false).count();
    case SW_KEYWORD:
    case SW_CATEGORY:
    {
        Tag* pTag = getTag();
        if (!pTag)
            return 0;
        // Tagged items and sub tags both become children: 4 items and 2 sub tags give 6.
        return pTag->countTaggedItems(false) + pTag->getSubTagsAsList(true, false).count();
    }
    case SW_COUNTRIES: return pOrgaDB->countCountries(false);
    case SW_COUNTRY:
        if (!getCountry())
        {
            QM_WARN_NULL(pCountry);
            return 0;
        }
        return pOrgaDB->countItemsFromThisCountry(getCountry());
    case SW_LANGUAGES: return pOrgaDB->countLanguages(false);
    case SW_LANGUAGE:
        if (!getLanguage())
        {
            QM_WARN_NULL(pLanguage);
            return 0;
        }
        return pOrgaDB->countItemsSpeakingThisLanguage(getLanguage());
    default: QM_LOG_ERROR(unhandledKind(eShowsWhat)); return 0;
    }
}

// A Members node has the group itself as its object, so the same code serves the group's node and
// its Members node.
int NavigatorTreeItem::countDirectMembers() const
{
    QM_GUARD_BEGIN
    const bool bMemberKind = eShowsWhat == SW_ITEM || (eShowsWhat >= SW_DEPARTMENT && eShowsWhat <= SW_ROLE) ||
                             eShowsWhat == SW_MATERIAL || eShowsWhat == SW_MEMBERS ||
                             eShowsWhat == SW_STRUCTURE_DEPARTMENT || eShowsWhat == SW_STRUCTURE_WORKGROUP;
    // The cast comes before the kind is known, but the pointer is not followed until the test
    // below has ruled out tags, countries and other objects that are no items.
    Item* pItem = static_cast<Item*>(pObject);
    if (!bMemberKind || !pItem)
        return 0;
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT: return static_cast<GroupWithSubGroups*>(pItem)->countMembers(false);
    case ORGA_ITEM_ROLE: return static_cast<Role*>(pItem)->getMembers().count();
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_UNKNOWN: return 0;
    default: QM_LOG_ERROR(unhandledItemType(pItem)); return 0;
    }
    QM_GUARD_END(0)
}

// For SW_ITEM the type of the item decides, for the group and role kinds the kind itself; in both
// cases the item must have members. Persons and materials never get a Members node.
bool NavigatorTreeItem::shouldShowMemberNode() const
{
    QM_GUARD_BEGIN
    Item* pItem = static_cast<Item*>(pObject);
    switch (eShowsWhat)
    {
    case SW_ITEM:
        if (!pItem)
            return false;
        switch (pItem->getItemType())
        {
        case ORGA_ITEM_WORKGROUP:
        case ORGA_ITEM_DEPARTMENT:
        case ORGA_ITEM_ROLE: return pItem->hasAnyMembers();
        case ORGA_ITEM_UNKNOWN:
        case ORGA_ITEM_PERSON:
        case ORGA_ITEM_MATERIAL:
        case ORGA_ITEM_DUMMY_ROLE: return false;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
            return false;
        }
    case SW_DEPARTMENT:
    case SW_WORKGROUP:
    case SW_ROLE:
    case SW_STRUCTURE_DEPARTMENT:
    case SW_STRUCTURE_WORKGROUP: return pItem && pItem->hasAnyMembers();
    default:
        // SW_LANGUAGE counts as the last known kind here, in flags and in getLabel. A kind added
        // behind it is reported as unhandled and gets neither drag and drop nor a count until
        // these tests are changed.
        if (eShowsWhat > SW_LANGUAGE)
            QM_LOG_WARN(QStringLiteral("Unhandled eShowsWhat: %1").arg(eShowsWhat));
        return false;
    }
    QM_GUARD_END(false)
}

// Tells the view whether to offer an expander, without loading anything. Only the root can answer
// without a database.
bool NavigatorTreeItem::hasChildren() const
{
    QM_GUARD_BEGIN
    if (!pOrgaDB && eShowsWhat != SW_ROOT)
        return false;
    switch (eShowsWhat)
    {
    case SW_ROOT:
    // Answered without a count, which spares a dummy role the database search for its path.
    case SW_DUMMY_ROLE:
    case SW_DATABASE: return true;
    case SW_ITEM:
    case SW_DEPARTMENT:
    case SW_WORKGROUP:
    case SW_PERSON:
    case SW_MANAGER:
    case SW_ROLE:
    case SW_MATERIAL:
    case SW_MEMBERS:
    case SW_STRUCTURE_DEPARTMENT:
    case SW_STRUCTURE_WORKGROUP:
    case SW_KEYWORD:
    case SW_CATEGORY:
    case SW_COUNTRY:
    // The member test catches what the count leaves out: a department with 7 members and no sub
    // departments counts 0 but can still be opened for its Members node.
    case SW_LANGUAGE: return !pObject || countDirectChilds() != 0 || shouldShowMemberNode();
    case SW_DEPARTMENT_STRUCTURE:
    case SW_DEPARTMENTS: return pOrgaDB->getDepartments().count() > 0;
    case SW_WORKGROUP_STRUCTURE:
    case SW_WORKGROUPS: return pOrgaDB->getWorkgroups().count() > 0;
    case SW_PERSONS: return pOrgaDB->getPersons().count() > 0;
    case SW_ROLES: return pOrgaDB->getRoles().count() > 0;
    case SW_MATERIALS: return pOrgaDB->getMaterials().count() > 0;
    case SW_PERSPECTIVES: return pOrgaDB->getPerspectives().count() > 0;
    case SW_PERSPECTIVE: return false;
    case SW_KEYWORDS: return !pOrgaDB->getKeywords().getTopLevelTagsAsList(true, false).isEmpty();
    case SW_CATEGORIES: return !pOrgaDB->getCategories().getTopLevelTagsAsList(true, false).isEmpty();
    case SW_COUNTRIES: return pOrgaDB->supportsCountries() && pOrgaDB->hasReferencedCountry();
    case SW_LANGUAGES: return pOrgaDB->supportsLanguages() && pOrgaDB->hasReferencedLanguage();
    default: QM_LOG_WARN(QStringLiteral("Unhandled eShowsWhat: %1").arg(eShowsWhat)); return false;
    }
    QM_GUARD_END(false)
}

// A node that already has children, or whose children are loaded aside and not yet adopted, must
// not load again. Database nodes are refused altogether.
bool NavigatorTreeItem::canFetchMore() const
{
    QM_GUARD_BEGIN
    if (eShowsWhat == SW_DATABASE || !childItems.isEmpty() || bFetching)
        return false;
    return shouldShowMemberNode() || countDirectChilds() > 0;
    QM_GUARD_END(false)
}

// ---- labels and flags ----

QString NavigatorTreeItem::getDatabaseLabel() const
{
    if (!pOrgaDB)
        return tr("Database");
    QString strPrefix;
    const QString strPath = pOrgaDB->getPath(false, false);
    // The file suffix in capitals becomes the prefix, so a path ending in "orga.xml" gives "XML: "
    // before the title. Without a path the interface type chooses it.
    if (!strPath.isEmpty())
        strPrefix = QFileInfo(strPath).suffix().toUpper() + QStringLiteral(": ");
    else if (pOrgaDB->getInterfaceType() == INTF_NOTES)
        strPrefix = QStringLiteral("NSF: ");
    else if (pOrgaDB->getInterfaceType() == INTF_XML)
        strPrefix = QStringLiteral("XML: ");
    else
        QM_LOG_ERROR(QStringLiteral("Unsupported database type: %1").arg(pOrgaDB->getInterfaceType()));
    return strPrefix + pOrgaDB->getTitle();
}

// A node without an object gets a general word such as "Item" or "Role", so a missing object does
// not leave the row blank.
QString NavigatorTreeItem::getPlainLabel() const
{
    Item* pItem = isItemKind(eShowsWhat) ? static_cast<Item*>(pObject) : nullptr;
    switch (eShowsWhat)
    {
    case SW_ROOT: return tr("root");
    case SW_ITEM:
    case SW_DEPARTMENT:
    case SW_WORKGROUP:
    case SW_PERSON:
    case SW_MATERIAL:
    case SW_STRUCTURE_DEPARTMENT:
    case SW_STRUCTURE_WORKGROUP: return pItem ? pItem->getName(true, true, true) : tr("Item");
    case SW_DEPARTMENT_STRUCTURE: return tr("Department Structure");
    case SW_WORKGROUP_STRUCTURE: return tr("Workgroup Structure");
    case SW_PERSONS: return tr("Persons");
    case SW_WORKGROUPS: return tr("Workgroups");
    case SW_DEPARTMENTS: return tr("Departments");
    case SW_ROLES: return tr("Roles");
    case SW_MATERIALS: return tr("Material Resources");
    case SW_MANAGER: return pItem ? tr("Manager: ") + pItem->getName(true, true, false) : tr("Manager");
    case SW_ROLE:
        if (!pItem)
            return tr("Role");
        // A role with a parameter is labelled with the parameter alone, in place of its name.
        if (!static_cast<Role*>(pItem)->getParameter().isEmpty())
            return static_cast<Role*>(pItem)->getParameter();
        return pItem->getName(false, false, false);
    case SW_DUMMY_ROLE: return pItem ? pItem->getName(false, false, false) : tr("Role");
    case SW_PERSPECTIVES: return tr("Perspectives");
    case SW_PERSPECTIVE: return getPerspective() ? getPerspective()->getDisplayName() : tr("Perspective");
    case SW_DATABASE: return getDatabaseLabel();
    case SW_MEMBERS: return tr("Members");
    case SW_KEYWORDS: return tr("By Keywords");
    case SW_CATEGORIES: return tr("By Categories");
    case SW_KEYWORD:
    case SW_CATEGORY: return getTag() ? getTag()->getName() : tr("Tag");
    case SW_COUNTRIES: return tr("By Country");
    case SW_COUNTRY: return getCountry() ? getCountry()->getName(applicationLanguage()) : tr("Country");
    case SW_LANGUAGES: return tr("By Language");
    case SW_LANGUAGE: return getLanguage() ? getLanguage()->getName(applicationLanguage()) : tr("Language");
    default: QM_LOG_ERROR(unhandledKind(eShowsWhat)); return QString();
    }
}

QString NavigatorTreeItem::getLabel(bool bWithCount) const
{
    QM_GUARD_BEGIN
    QString strLabel = getPlainLabel();
    if (bWithCount && eShowsWhat != SW_DATABASE && eShowsWhat <= SW_LANGUAGE)
    {
        const int iCount = countDirectChilds();
        // A count of 0 is left out. %L1 writes the number in the default locale, so 1234 appears
        // as " (1,234)" in an English one.
        if (iCount >= 1)
            strLabel += QStringLiteral(" (%L1)").arg(iCount);
    }
    // An empty text would leave a row that nobody can see, so it is logged and replaced by a
    // visible word.
    if (strLabel.isEmpty())
    {
        QM_WARN_EMPTY(strLabel);
        strLabel = QStringLiteral("error");
    }
    return strLabel;
    QM_GUARD_END(QString())
}

Qt::ItemFlags NavigatorTreeItem::flags() const
{
    if (eShowsWhat > SW_LANGUAGE)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eShowsWhat: %1").arg(eShowsWhat));
        return aItemFlags;
    }
    // Items and tags can be dragged and dropped on; headers, perspectives, countries and languages
    // cannot. The two bits are added to the result only, so aItemFlags keeps just what the
    // constructor and setEnabled put there.
    const bool bDragDrop = eShowsWhat == SW_ITEM || (eShowsWhat >= SW_DEPARTMENT && eShowsWhat <= SW_MATERIAL) ||
                           eShowsWhat == SW_STRUCTURE_DEPARTMENT || eShowsWhat == SW_STRUCTURE_WORKGROUP ||
                           eShowsWhat == SW_KEYWORD || eShowsWhat == SW_CATEGORY;
    return bDragDrop ? aItemFlags | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled : aItemFlags;
}

// ---- objects ----

Item* NavigatorTreeItem::getItem() const
{
    // This and the getters below return null both for a node of another kind and for one without
    // an object, so callers need a single test. Reading pObject without the kind test could treat
    // a Tag as an Item.
    return isItemKind(eShowsWhat) ? static_cast<Item*>(pObject) : nullptr;
}

Tag* NavigatorTreeItem::getTag() const
{
    return eShowsWhat == SW_KEYWORD || eShowsWhat == SW_CATEGORY ? static_cast<Tag*>(pObject) : nullptr;
}

Perspective* NavigatorTreeItem::getPerspective() const
{
    return eShowsWhat == SW_PERSPECTIVE ? static_cast<Perspective*>(pObject) : nullptr;
}

Country* NavigatorTreeItem::getCountry() const
{
    return eShowsWhat == SW_COUNTRY ? static_cast<Country*>(pObject) : nullptr;
}

Language* NavigatorTreeItem::getLanguage() const
{
    return eShowsWhat == SW_LANGUAGE ? static_cast<Language*>(pObject) : nullptr;
}
