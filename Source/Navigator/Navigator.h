#pragma once
// The left pane of a document window: the navigator tree of one database
// with the tour bar at its foot. The document window passes every change of
// its database here; each one reloads or removes the nodes it touches, and
// the expansion, which a reload resets, is restored 10 ms later.
//
// Navigator.cpp: construction, selection, expansion, menus, resizing;
// NavigatorNotifications.cpp: the database's change notifications.

#include "Navigator/ShowsWhat.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

class Country;
class Item;
class Language;
class NavigatorTreeModel;
class OrganizationDB;
class Perspective;
class QTimer;
class QTreeView;
class Tag;
class TourBar;

class Navigator : public QWidget
{
    Q_OBJECT

public:
    Navigator(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~Navigator() override;

    // Makes the node of the object the current one of the tree.
    bool selectThisItem(void* pObject, SHOWS_WHAT eShowsWhat);

    bool itemAdded(Item* pItem);
    bool itemChanged(Item* pItem);
    bool itemDeleted(Item* pItem);
    bool itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags);
    bool tagRemovedFromItems(Tag* pTag);
    bool itemAddedToCountry(Item* pItem, Country* pCountry);
    bool itemAddedToLanguages(Item* pItem, const QList<Language*>& aListLanguages);
    bool keywordAdded(Tag* pTag, const QStringList& strListPath);
    bool keywordDeleted(Tag* pTag, const QString& strPath);
    bool keywordRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    bool allKeywordsDeleted();
    bool expandKeywordsNode();
    bool categoryAdded(Tag* pTag, const QStringList& strListPath);
    bool categoryDeleted(Tag* pTag, const QString& strPath);
    bool categoryRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    bool allCategoriesDeleted();
    bool perspectiveAdded(Perspective* pPerspective);
    bool perspectiveRenamed(Perspective* pPerspective);
    bool perspectiveDeleted(Perspective* pPerspective);
    bool allPerspectivesDeleted();
    bool expandPerspectivesNode();
    void workgroupFilterChanged();

    // Replaces the indexes to expand and starts the expand timer.
    void expandNodes(const QList<QModelIndex>& aListIndexes);
    // Expands the index and every ancestor; false for an index whose node
    // is no longer in the tree.
    bool expandNode(const QModelIndex& aIndex);
    bool refreshSubNodeCounts();

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    TourBar* getTourBar() const { return pTourBar; }
    QTreeView* getTreeView() const { return pTreeView; }
    // The width at which the texts of the nodes now shown fit beside their
    // icons and indentation, with room for a vertical scroll bar.
    int getWidthForTexts() const;
    NavigatorTreeModel* getModel() const { return pModel; }
    QTimer* getExpandTimer() const { return pExpandTimer; }
    QList<QModelIndex> getNodesToExpand() const { return aListNodesToExpand; }

public slots:
    void showContextMenu(const QPoint& rPoint);
    void setDisabled(bool bSet);
    void setEnabled(bool bSet);
    void expandNodesTimeoutHdl();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // Expands the database node at once.
    void expandDatabaseNode();
    // expandNodes for a list that is not empty; with nothing to expand and
    // nothing pending the refreshes' snapshot of the expansion is dropped.
    void expandNodesIfAny(const QList<QModelIndex>& aListIndexes);

    OrganizationDB* pOrgaDB = nullptr;       // Not owned.
    TourBar* pTourBar = nullptr;             // A child of the panel.
    QTreeView* pTreeView = nullptr;          // A child of the panel.
    NavigatorTreeModel* pModel = nullptr;    // A child of the panel.
    QTimer* pExpandTimer = nullptr;          // A child of the panel.
    QList<QModelIndex> aListNodesToExpand;
};
