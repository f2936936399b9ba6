#pragma once
// The document window of one open organisation database: the navigator on
// the left and one view on the right. So far only the notifications that
// items and their database send it; the views and the navigator follow.

#include <QList>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>

class Country;
class Item;
class Language;
class OrganizationDB;
class Perspective;
class Tag;

class ExplorerMDI : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit ExplorerMDI(OrganizationDB* pOrgaDB, QWidget* pParent = nullptr);
    ~ExplorerMDI() override = default;

    bool isValid() const { return pOrgaDB != nullptr; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

    // Passed on to the shown view and the navigator.
    void itemChanged(Item* pItem);
    void itemAddedToLanguages(Item* pItem, const QList<Language*>& aListLanguages);
    void itemAddedToCountry(Item* pItem, Country* pCountry);
    void itemsHaveBeenTagged(Item* pItem, const QList<Tag*>& aListTags);
    void itemDeleted(Item* pItem);
    // Changes of the keyword and category trees, for the navigator.
    void keywordCreated(const QStringList& strListPath, Tag* pTag);
    void keywordsCreated(const QList<Tag*>& aListTags);
    void keywordDeleted(const QStringList& strListPath);
    void keywordRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    void allKeywordsDeleted();
    void categoryCreated(const QStringList& strListPath, Tag* pTag);
    void categoriesCreated(const QList<Tag*>& aListTags);
    void categoryDeleted(const QStringList& strListPath);
    void categoryRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    void allCategoriesDeleted();
    // The database got a new title (the window caption follows it).
    void databaseTitleChanged();
    // Changes of the perspectives, for the navigator.
    bool perspectiveRenamed(Perspective* pPerspective);
    bool perspectiveDeleted(Perspective* pPerspective);
    bool allPerspectivesDeleted();

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
