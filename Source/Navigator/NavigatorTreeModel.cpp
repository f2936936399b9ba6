/*
 * Builds the navigator's tree of nodes and translates between these nodes and the indexes a Qt
 * view works with. The constructor makes a root that is never shown and, below it, a database node
 * with its headers; deeper levels come in when the view calls fetchMore. A valid index carries the
 * raw pointer of its node, so it is only good while that node lives, and an invalid index stands
 * for the root. Press and click work as a pair: the press notes the right button, and the click
 * after it is then swallowed.
 */
#include "Navigator/NavigatorTreeModel.h"

#include "AppWin/AppWin.h"
#include "International/Country.h"
#include "Items/Item.h"
#include "Navigator/NavigatorTreeItem.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QFileIconProvider>
#include <QGuiApplication>
#include <QIcon>

namespace
{
// The leading colon makes this a Qt resource path, so the prefix plus "/Resources/Browser.png"
// gives ":/images/win/Resources/Browser.png".
const char* const pszImagePrefix = ":/images/win";
}

NavigatorTreeModel::NavigatorTreeModel(OrganizationDB* pNewOrgaDB, QObject* pParent)
    : QAbstractItemModel(pParent), pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    const QString strPrefix = QLatin1String(pszImagePrefix);
    // The fixed pictures are loaded once here, and getPixmap() hands out these members instead of
    // reading them for every painted row.
    aFolderPixmap = QFileIconProvider().icon(QFileIconProvider::Folder).pixmap(16, 16);
    aDatabasePixmap = QPixmap(strPrefix + QStringLiteral("/dialogs/Resources/Database23x14.png"));
    // Goes through QIcon to be fitted into 16 x 16; the pixmaps built directly keep the size of
    // their image.
    aDepartmentStructurePixmap =
        QIcon(strPrefix + QStringLiteral("/dialogs/Resources/AlignDepartmentsMixed.png")).pixmap(16, 16);
    aWorkgroupStructurePixmap = QPixmap(strPrefix + QStringLiteral("/Resources/WorkgroupsStructure.png"));
    aListPixmap = QPixmap(strPrefix + QStringLiteral("/Resources/Browser.png"));
    // The root must exist before setupModelData(), which hangs the database node on it.
    pRootItem = new NavigatorTreeItem(nullptr, SW_ROOT, nullptr, pOrgaDB);
    setupModelData();
    QM_GUARD_END_VOID
}

NavigatorTreeModel::~NavigatorTreeModel()
{
    // Only the tree goes; the database is not owned. No index of this model may be followed
    // afterwards, since each holds a node's address.
    delete pRootItem;
}

// Fills the first two levels below the root without announcing any rows, which is fine in the
// constructor because no view is attached yet. It does not clear the tree first, so it is meant to
// run once.
bool NavigatorTreeModel::setupModelData()
{
    QM_GUARD_BEGIN
    NavigatorTreeItem* pDatabaseNode = new NavigatorTreeItem(nullptr, SW_DATABASE, pRootItem, pOrgaDB);
    pRootItem->appendChild(pDatabaseNode);
    const SHOWS_WHAT aHeaders[] = {SW_DEPARTMENT_STRUCTURE, SW_WORKGROUP_STRUCTURE, SW_DEPARTMENTS, SW_MATERIALS,
                                   SW_PERSONS,              SW_ROLES,               SW_WORKGROUPS,  SW_PERSPECTIVES,
                                   SW_CATEGORIES,           SW_KEYWORDS};
    for (SHOWS_WHAT eKind : aHeaders)
    {
        NavigatorTreeItem* pHeader = new NavigatorTreeItem(nullptr, eKind, pDatabaseNode, pOrgaDB);
        // Perspectives keep their header but disabled when the database lacks them or is null,
        // whereas the headers for countries and languages are left out altogether.
        if (eKind == SW_PERSPECTIVES && (!pOrgaDB || !pOrgaDB->supportsPerspectives()))
            pHeader->setEnabled(false);
        pDatabaseNode->appendChild(pHeader);
    }
    if (pOrgaDB && pOrgaDB->supportsCountries())
        pDatabaseNode->appendChild(new NavigatorTreeItem(nullptr, SW_COUNTRIES, pDatabaseNode, pOrgaDB));
    if (pOrgaDB && pOrgaDB->supportsLanguages())
        pDatabaseNode->appendChild(new NavigatorTreeItem(nullptr, SW_LANGUAGES, pDatabaseNode, pOrgaDB));
    return true;
    QM_GUARD_END(false)
}

// ---- structure ----

QModelIndex NavigatorTreeModel::createIndex(NavigatorTreeItem* pTreeItem) const
{
    // The root gets an invalid index like a null node does, but without a warning, because Qt
    // addresses the top of a model that way. Callers that need to tell the two apart must compare
    // with pRootItem themselves.
    if (!pTreeItem)
    {
        QM_WARN_NULL(pTreeItem);
        return QModelIndex();
    }
    if (pTreeItem == pRootItem)
        return QModelIndex();
    // Qualified because this class's own createIndex() hides the overloads of the base class.
    return QAbstractItemModel::createIndex(pTreeItem->row(), 0, pTreeItem);
}

NavigatorTreeItem* NavigatorTreeModel::getNodeFromIndex(const QModelIndex& rIndex) const
{
    // Gives nullptr, not the root, for an invalid index; callers that accept the root check for
    // that first. The cast relies on every index of this model having been made with a node
    // pointer.
    return rIndex.isValid() ? static_cast<NavigatorTreeItem*>(rIndex.internalPointer()) : nullptr;
}

QModelIndex NavigatorTreeModel::index(int iRow, int iColumn, const QModelIndex& rParent) const
{
    QM_GUARD_BEGIN
    if (!hasIndex(iRow, iColumn, rParent))
        return QModelIndex();
    // hasIndex() has already checked the row and column against rowCount() and columnCount(), so
    // only column 0 gets this far.
    NavigatorTreeItem* pParentNode = rParent.isValid() ? getNodeFromIndex(rParent) : pRootItem;
    if (!pParentNode || iRow >= pParentNode->childCount())
        return QModelIndex();
    return QAbstractItemModel::createIndex(iRow, iColumn, pParentNode->child(iRow));
    QM_GUARD_END(QModelIndex())
}

QModelIndex NavigatorTreeModel::parent(const QModelIndex& rIndex) const
{
    QM_GUARD_BEGIN
    NavigatorTreeItem* pNode = getNodeFromIndex(rIndex);
    // The database node's parent is the hidden root, so its index has no parent. A header such as
    // SW_PERSONS gets the database node's index instead.
    if (!pNode || !pNode->parent() || pNode->parent() == pRootItem)
        return QModelIndex();
    return createIndex(pNode->parent());
    QM_GUARD_END(QModelIndex())
}

int NavigatorTreeModel::rowCount(const QModelIndex& rParent) const
{
    // By Qt's convention only column 0 has children.
    if (rParent.column() > 0)
        return 0;
    NavigatorTreeItem* pNode = rParent.isValid() ? getNodeFromIndex(rParent) : pRootItem;
    return pNode ? pNode->childCount() : 0;
}

int NavigatorTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool NavigatorTreeModel::hasChildren(const QModelIndex& rParent) const
{
    QM_GUARD_BEGIN
    NavigatorTreeItem* pTreeItem = rParent.isValid() ? getNodeFromIndex(rParent) : pRootItem;
    if (!pTreeItem)
    {
        QM_WARN_NULL(pTreeItem);
        return false;
    }
    // A loaded node answers by its rows, so that the view never draws an
    // expander over nothing.
    if (pTreeItem->childCount() > 0)
        return true;
    // Nothing is loaded yet, so the node's own word counts, but only if fetchMore() could follow
    // it up; the root is exempt because it is filled without fetching.
    return pTreeItem->hasChildren() && (pTreeItem->isRoot() || pTreeItem->canFetchMore());
    QM_GUARD_END(false)
}

bool NavigatorTreeModel::canFetchMore(const QModelIndex& rParent) const
{
    // The invalid index yields no node and so false: the root is never fetched.
    QM_GUARD_BEGIN
    NavigatorTreeItem* pTreeItem = getNodeFromIndex(rParent);
    return pTreeItem && pTreeItem->canFetchMore();
    QM_GUARD_END(false)
}

void NavigatorTreeModel::fetchMore(const QModelIndex& rParent)
{
    QM_GUARD_BEGIN
    if (!rParent.isValid())
        return;
    NavigatorTreeItem* pTreeItem = getNodeFromIndex(rParent);
    if (!pTreeItem)
    {
        QM_LOG_NULL(pTreeItem);
        return;
    }
    loadChildrenOf(pTreeItem, rParent);
    QM_GUARD_END_VOID
}

void NavigatorTreeModel::loadChildrenOf(NavigatorTreeItem* pNode, const QModelIndex& rIndex)
{
    // The children are first loaded without being attached, because beginInsertRows() needs their
    // number before the row count changes.
    const QList<NavigatorTreeItem*> aListChildren = pNode->loadChildrenAside();
    const int iRows = aListChildren.count();
    // A node whose count promised children that are gone meanwhile: the
    // view simply finds none.
    if (iRows == 0)
    {
        QM_LOG_DEBUG("iRows == 0");
        return;
    }
    // Three children are announced as rows 0 to 2. Starting at 0 assumes that the node has no rows
    // yet, so a reload must remove the old ones first.
    beginInsertRows(rIndex, 0, iRows - 1);
    pNode->adoptChildren(aListChildren);
    endInsertRows();
}

Qt::ItemFlags NavigatorTreeModel::flags(const QModelIndex& rIndex) const
{
    if (!rIndex.isValid())
        return Qt::NoItemFlags;
    NavigatorTreeItem* pItem = getNodeFromIndex(rIndex);
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return Qt::NoItemFlags;
    }
    return pItem->flags();
}

// ---- data ----

QPixmap NavigatorTreeModel::getPixmap(const NavigatorTreeItem* pTreeItem) const
{
    // May be null, even for the kinds that show an item's photo, hence the checks below. A null
    // pixmap ends up as an empty icon in data().
    Item* pItem = pTreeItem->getItem();
    switch (pTreeItem->showsWhat())
    {
    case SW_ROOT: return QPixmap();
    case SW_ITEM:
    case SW_DEPARTMENT:
    case SW_WORKGROUP:
    case SW_PERSON:
    case SW_ROLE:
    case SW_MATERIAL:
    case SW_STRUCTURE_DEPARTMENT:
    case SW_STRUCTURE_WORKGROUP: return pItem ? pItem->getPhoto(true, false, false) : QPixmap();
    case SW_MANAGER: return pItem ? pItem->getPhoto(true, true, false) : QPixmap();
    case SW_DEPARTMENT_STRUCTURE: return aDepartmentStructurePixmap;
    case SW_WORKGROUP_STRUCTURE: return aWorkgroupStructurePixmap;
    case SW_PERSONS:
    case SW_WORKGROUPS:
    case SW_DEPARTMENTS:
    case SW_ROLES:
    case SW_MATERIALS: return aListPixmap;
    case SW_DUMMY_ROLE:
    case SW_PERSPECTIVES:
    case SW_MEMBERS:
    case SW_KEYWORDS:
    case SW_CATEGORIES:
    case SW_COUNTRIES:
    case SW_LANGUAGES: return aFolderPixmap;
    case SW_PERSPECTIVE: return pAppWin ? pAppWin->getPixmapPerspective() : QPixmap();
    case SW_DATABASE: return aDatabasePixmap;
    case SW_KEYWORD: return pAppWin ? pAppWin->getPixmapKeyword() : QPixmap();
    case SW_CATEGORY: return pAppWin ? pAppWin->getPixmapCategory(true) : QPixmap();
    case SW_COUNTRY: return pTreeItem->getCountry() ? pTreeItem->getCountry()->getPixmap() : QPixmap();
    case SW_LANGUAGE: return pAppWin ? pAppWin->getPixmapLanguage() : QPixmap();
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled pItem->showsWhat(): %1").arg(pTreeItem->showsWhat()));
        return QPixmap();
    }
}

QVariant NavigatorTreeModel::data(const QModelIndex& rIndex, int iRole) const
{
    // While the database is closing, every role gets an empty answer before any node is touched,
    // so painting does not reach into objects being taken down.
    QM_GUARD_BEGIN
    if (!rIndex.isValid() || (pOrgaDB && pOrgaDB->isClosing()))
        return QVariant();
    NavigatorTreeItem* pTreeItem = getNodeFromIndex(rIndex);
    if (!pTreeItem)
    {
        QM_WARN_NULL(pTreeItem);
        return QVariant();
    }
    if (iRole == Qt::DisplayRole)
        return pTreeItem->getLabel(true);
    if (iRole == Qt::DecorationRole)
    {
        const QPixmap aPixmap = getPixmap(pTreeItem);
        return aPixmap.isNull() ? QIcon() : QIcon(aPixmap);
    }
    return QVariant();
    QM_GUARD_END(QVariant())
}

QVariant NavigatorTreeModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

QModelIndex NavigatorTreeModel::getIndex(void* pObject, SHOWS_WHAT eKind) const
{
    QM_GUARD_BEGIN
    if (!pRootItem)
    {
        QM_LOG_WARN("pRootNode is NULL");
        return QModelIndex();
    }
    // Object and kind are both handed to the search. An invalid result can mean no match or the
    // root itself.
    NavigatorTreeItem* pFound = pRootItem->getMatchingTreeItem(pObject, eKind);
    return pFound ? createIndex(pFound) : QModelIndex();
    QM_GUARD_END(QModelIndex())
}

// ---- mouse ----

void NavigatorTreeModel::navigatorItemPressed(const QModelIndex&)
{
    notePress(QGuiApplication::mouseButtons());
}

void NavigatorTreeModel::navigatorItemClicked(const QModelIndex& aIndex)
{
    // The click does not say which button made it, so the flag noted at the press decides. It is
    // cleared here so that it swallows one click only.
    if (bRightButtonPressed)
    {
        bRightButtonPressed = false;
        return;
    }
    navigatorItemActivated(aIndex);
}

void NavigatorTreeModel::navigatorItemActivated(const QModelIndex& aIndex)
{
    // The flag is cleared here as well, because an activation can come without a click before it
    // and must not leave an old right press behind.
    QM_GUARD_BEGIN
    bRightButtonPressed = false;
    if (!aIndex.isValid())
    {
        QM_LOG_WARN("aIndex is invalid");
        return;
    }
    NavigatorTreeItem* pTreeItem = getNodeFromIndex(aIndex);
    if (!pTreeItem)
    {
        QM_WARN_NULL(pTreeItem);
        return;
    }
    pTreeItem->open();
    QM_GUARD_END_VOID
}
