#pragma once
// The item model behind the navigator tree of one document window. It owns
// the tree of nodes, loads children when the view fetches them, supplies
// labels and pictures, carries drags out of the tree through the main
// window's drag pool, and offers the refreshes with which the navigator
// panel follows the database's changes.
//
// NavigatorTreeModel.cpp: structure, data, fetching, mouse slots;
// NavigatorTreeModelRefresh.cpp: reloading and removing nodes;
// NavigatorTreeModelDrag.cpp: drags and drops.

#include "Navigator/ShowsWhat.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QStringList>

class Item;
class Language;
class NavigatorTreeItem;
class OrganizationDB;
class QMimeData;
class QTreeView;
class Tag;

class NavigatorTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    NavigatorTreeModel(OrganizationDB* pOrgaDB, QObject* pParent);
    ~NavigatorTreeModel() override;

    QModelIndex index(int iRow, int iColumn, const QModelIndex& rParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& rIndex) const override;
    int rowCount(const QModelIndex& rParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& rParent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& rParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& rIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation eOrientation, int iRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& aListIndexes) const override;
    bool dropMimeData(const QMimeData* pData, Qt::DropAction eAction, int iRow, int iColumn,
                      const QModelIndex& rParent) override;
    Qt::DropActions supportedDropActions() const override;
    bool removeRows(int iRow, int iCount, const QModelIndex& rParent) override;
    void fetchMore(const QModelIndex& rParent) override;
    bool canFetchMore(const QModelIndex& rParent) const override;
    Qt::ItemFlags flags(const QModelIndex& rIndex) const override;

    bool setupModelData();
    QModelIndex createIndex(NavigatorTreeItem* pTreeItem) const;
    NavigatorTreeItem* getNodeFromIndex(const QModelIndex& rIndex) const;
    NavigatorTreeItem* getRootItem() const { return pRootItem; }
    QModelIndex getIndex(void* pObject, SHOWS_WHAT eKind) const;
    // An index that a refresh returned, made afresh when its node is still
    // in the tree: found from the root by address and, since a freed node's
    // address can be reused, by the kind, object and label it had when the
    // refresh returned it. Invalid otherwise. The index's pointer is never
    // followed.
    QModelIndex revalidate(const QModelIndex& rIndex) const;
    // Keeps the signatures of these indexes only.
    void keepSignaturesOf(const QList<QModelIndex>& aListIndexes);
    // The refreshes report the nodes that were expanded before the first
    // reload since the expansion was last restored: a reload collapses the
    // view, and a later refresh (of the same or the next notification) must
    // still report what the user had open. The panel forgets the snapshot
    // once it has restored the expansion.
    void forgetExpansionSnapshot();

    QList<QModelIndex> refreshNodesShowingThis(NavigatorTreeItem* pStart, void* pObject, const QString& strLabel,
                                               SHOWS_WHAT eKind, int iDepth, bool bStopAtFirst,
                                               QTreeView* pTreeView);
    QList<QModelIndex> refreshNodesShowingThese(const QList<Item*>& aListItems, QTreeView* pTreeView);
    QList<QModelIndex> refreshNodesShowingThese(const QList<Language*>& aListLanguages, QTreeView* pTreeView);
    QList<QModelIndex> refreshNodesShowingThese(const QList<Tag*>& aListTags, QTreeView* pTreeView);
    QList<QModelIndex> deleteNodesShowingThis(NavigatorTreeItem* pStart, void* pObject, const QString& strLabel,
                                              SHOWS_WHAT eKind, QTreeView* pTreeView);
    bool refreshSubNodeCounts(NavigatorTreeItem* pStart);

    // The marker text every drag out of the tree carries.
    static QString getDragMarker();
    static QString getInternalMimeType();

    QPixmap getFolderPixmap() const { return aFolderPixmap; }

    // What navigatorItemPressed notes of the buttons held.
    void notePress(Qt::MouseButtons eButtons) { bRightButtonPressed = eButtons.testFlag(Qt::RightButton); }

public slots:
    void navigatorItemActivated(const QModelIndex& aIndex);
    void navigatorItemPressed(const QModelIndex& aIndex);
    void navigatorItemClicked(const QModelIndex& aIndex);

private:
    QPixmap getPixmap(const NavigatorTreeItem* pTreeItem) const;
    // What a returned index stood for.
    struct NodeSignature
    {
        SHOWS_WHAT eKind = SW_ROOT;
        const void* pObject = nullptr;
        QString strLabel;
    };
    static NodeSignature signatureOf(const NavigatorTreeItem* pNode);
    // Records the node's signature and appends its index.
    void appendExpanded(NavigatorTreeItem* pNode, const QModelIndex& rIndex, QList<QModelIndex>* pList) const;
    bool wasExpanded(const NavigatorTreeItem* pNode, const QModelIndex& rIndex, QTreeView* pTreeView) const;
    void takeSnapshot(const NavigatorTreeItem* pNode, QTreeView* pTreeView) const;
    NavigatorTreeItem* findNode(NavigatorTreeItem* pFrom, const void* pAddress, const NodeSignature& rSignature) const;
    // Loads the node's children and announces exactly the rows inserted.
    void loadChildrenOf(NavigatorTreeItem* pNode, const QModelIndex& rIndex);
    // Whether the data comes from a drag this program started: from any
    // navigator of any open database, or from one of its views.
    bool isOwnDrag(const QMimeData* pData) const;

    NavigatorTreeItem* pRootItem = nullptr; // Owned.
    OrganizationDB* pOrgaDB = nullptr;      // Not owned.
    bool bRightButtonPressed = false;
    QPixmap aFolderPixmap;
    QPixmap aDatabasePixmap;
    QPixmap aDepartmentStructurePixmap;
    QPixmap aWorkgroupStructurePixmap;
    QPixmap aListPixmap;
    mutable QHash<const void*, NodeSignature> aHashSignatures;
    mutable QSet<const void*> aSetExpandedSnapshot;
    mutable bool bSnapshotTaken = false;
};
