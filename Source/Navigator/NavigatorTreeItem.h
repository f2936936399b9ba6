#pragma once
// One line of the navigator tree: a header such as "Persons", or one object
// of the database (an item, a keyword or category, a perspective, a country,
// a language). A node loads its children only when the tree asks, computes
// its label with the number of its children, and opens its object in the
// document window when activated. Nodes own their children, never the
// objects they show, except the dummy roles of the role tree: the node that
// built a dummy-role child owns the dummy item and frees it with that child.
//
// NavigatorTreeItem.cpp: structure, counts, labels, flags;
// NavigatorTreeItemLoading.cpp: the children of each kind, the role tree;
// NavigatorTreeItemMatching.cpp: matching, tag and role paths, opening;
// NavigatorTreeItemMenu.cpp: the context menus;
// NavigatorTreeItemActions.cpp: the menus' action slots.

#include "Navigator/ShowsWhat.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

class Country;
class Item;
class Language;
class OrganizationDB;
class Perspective;
class QMenu;
class QTreeView;
class Tag;

class NavigatorTreeItem : public QObject
{
    Q_OBJECT

public:
    NavigatorTreeItem(void* pObject, SHOWS_WHAT eShowsWhat, NavigatorTreeItem* pParentItem, OrganizationDB* pOrgaDB);
    ~NavigatorTreeItem() override;

    // ---- structure ----
    void appendChild(NavigatorTreeItem* pChild);
    NavigatorTreeItem* child(int iRow) const;
    int childCount() const { return childItems.count(); }
    int row() const;
    NavigatorTreeItem* parent() const { return pParentItem; }
    bool isRoot() const { return eShowsWhat == SW_ROOT; }
    SHOWS_WHAT showsWhat() const { return eShowsWhat; }
    void* getObject() const { return pObject; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    bool hasChildren() const;
    bool canFetchMore() const;
    // Loads the children (with the wait state).
    void fetchMore();
    // The children a load gives (for a group its manager and Members nodes
    // too), made without touching the loaded list, so that the model can
    // announce exactly these rows before adoptChildren puts them in.
    QList<NavigatorTreeItem*> loadChildrenAside();
    void adoptChildren(const QList<NavigatorTreeItem*>& aListChildren);
    int countDirectChilds() const;
    int countDirectChilds(Item* pItem) const;
    int countDirectMembers() const;
    bool shouldShowMemberNode() const;
    void setEnabled(bool bEnabled);
    // Forgets the cached count (the next label computes it again).
    void resetCount() { iChildCount = -1; }

    // ---- loading ----
    bool loadAllPersons();
    bool loadAllDepartments();
    bool loadAllMaterials();
    bool loadAllWorkgroups(bool bUnused);
    bool loadTheseSubItems(const QList<Item*>& aListItems, SHOWS_WHAT eKind);
    bool loadTheseSubTags(const QList<Tag*>& aListTags, SHOWS_WHAT eKind);
    bool loadThesePerspectives(const QList<Perspective*>& aListPerspectives);
    bool loadTheseCountries(const QList<Country*>& aListCountries);
    bool loadTheseLanguages(const QList<Language*>& aListLanguages);
    bool loadChildsForThisItem(Item* pItem);
    bool loadMembersForThisItem(Item* pItem);
    bool loadChildsForThisTag(Tag* pTag);
    bool loadChildsForThisCountry(Country* pCountry);
    bool loadChildsForThisLanguage(Language* pLanguage);
    bool addObjectsOrCreateDummyRoleNodes(const QList<Item*>& aListItems, const QStringList& strListRolePath);
    // Deletes every child (with its subtree), or the rows from iStart:
    // iCount -1 up to the end.
    bool deleteChilds();
    bool deleteChilds(int iStart, int iCount);

    // ---- texts and flags ----
    QString getLabel(bool bWithCount) const;
    Qt::ItemFlags flags() const;

    // ---- objects ----
    bool open();
    Item* getItem() const;
    Tag* getTag() const;
    Perspective* getPerspective() const;
    Country* getCountry() const;
    Language* getLanguage() const;

    // ---- matching ----
    bool showsThis(void* pWanted, const QString& strLabel, SHOWS_WHAT eKind) const;
    bool showsThis(const QString& strLabel, SHOWS_WHAT eKind) const;
    static bool doTheseMatch(SHOWS_WHAT eNodeKind, SHOWS_WHAT eWantedKind);
    NavigatorTreeItem* getMatchingTreeItem(void* pWanted, SHOWS_WHAT eKind);
    NavigatorTreeItem* getSubNode(SHOWS_WHAT eUnused1, SHOWS_WHAT eUnused2, const QString& strLabel) const;
    bool doesThisSubNodeExist(SHOWS_WHAT eUnused1, SHOWS_WHAT eUnused2, const QString& strLabel) const;
    // Whether the node is reachable from this one (itself included).
    bool containsNode(const NavigatorTreeItem* pNode) const;

    // ---- paths ----
    QStringList getRolePath() const;
    QStringList getTagPath(SHOWS_WHAT eTagKind) const;
    QStringList getKeywordPath() const;
    QStringList getCategoryPath() const;
    QString getTagPathAsString() const;

    // ---- context menu ----
    // The menu of this node (empty when it has none); the caller owns it.
    QMenu* createContextMenu(QWidget* pParent);
    void showContextMenu(const QPoint& rPoint, QTreeView* pTreeView);

public slots:
    void actionShowPropertiesItem();
    void actionShowPropertiesDeptGraph();
    void actionShowPropertiesWorkgroupGraph();
    void actionShowPropertiesPerspective();
    void actionShowPropertiesDatabase();
    void actionCreateDefaultKeywordGroups();
    void actionCreateCategory();
    void actionCreateDepartment();
    void actionCreateKeyword();
    void actionCreateMaterial();
    void actionCreatePerson();
    void actionCreatePerspective();
    void actionCreateRole();
    void actionCreateWorkgroup();
    void actionDeleteItem();
    void actionDeleteAllKeywords();
    void actionDeleteAllCategories();
    void actionDeleteCategory();
    void actionDeleteKeyword();
    void actionDeletePerspective();
    void actionDeleteAllPerspectives();
    void actionOpenInLotusNotes();
    void actionShowRelationsGraph();
    void actionShowDepartmentTree();
    void actionShowWorkgroupTree();
    void actionAddGroupFilter();
    void actionRenamePerspective();
    void actionRenameCategory();
    void actionRenameKeyword();
    void actionRemoveKeywordFromAllItems();
    void actionRemoveCategoryFromAllItems();

private:
    // The label without the count.
    QString getPlainLabel() const;
    QString getDatabaseLabel() const;
    int computeDirectChilds() const;
    void loadChildren();
    // Deletes one child node; a dummy role this node made goes with it.
    void deleteChildNode(NavigatorTreeItem* pChild);
    // Shows the node's object in the document window (recorded, later).
    bool showObject(int iWindowType);
    // Asks for a tag name (create and rename); empty when cancelled or
    // refused because it holds the tag path delimiter.
    QString askTagName(const QString& strTitle, const QString& strLabel, const QString& strDefault);
    void createTag(bool bKeyword);
    void renameTag(bool bKeyword);
    void deleteTag(bool bKeyword);
    void removeTagFromAllItems(bool bKeyword);
    bool addMenuEntries(QMenu* pMenu);
    bool isNotesDatabase() const;

    void* pObject = nullptr;                     // Not owned (see the class comment).
    QList<NavigatorTreeItem*> childItems;        // Owned.
    NavigatorTreeItem* pParentItem = nullptr;    // Not owned.
    OrganizationDB* pOrgaDB = nullptr;           // Not owned.
    Qt::ItemFlags aItemFlags;
    SHOWS_WHAT eShowsWhat = SW_ROOT;
    mutable int iChildCount = -1;
    // Set from a load aside until its children are adopted: whoever asks in
    // between (the view, while the insertion is announced) must not load
    // them a second time.
    bool bFetching = false;
    QSet<Item*> aSetOwnedDummyRoles;             // Owned: the dummies of the children.
};
