#pragma once
// The left pane of a document window: the navigator tree of one database.
// So far the operations the document window calls on it, which answer true;
// the tree, its nodes and the tour bar follow.

#include "Navigator/ShowsWhat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class Country;
class Item;
class Language;
class OrganizationDB;
class Perspective;
class Tag;

class Navigator : public QWidget
{
    Q_OBJECT

public:
    Navigator(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~Navigator() override = default;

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

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
