#pragma once
// The document window of one open organisation database: the navigator on
// the left and one view on the right. So far only the notifications that
// items and their database send it; the views and the navigator follow.

#include <QList>
#include <QMdiSubWindow>

class Country;
class Item;
class Language;
class OrganizationDB;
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

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
