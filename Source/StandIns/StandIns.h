#pragma once
// The stand-ins (deputies) of one item: persons and material resources, and
// groups, that stand in for it. While a database loads only names are
// known; after loading they are resolved into items. Held by value in Item.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class Item;
class OrganizationDB;

class StandIns
{
public:
    StandIns() = default;
    ~StandIns();

    // Empties the names, the group names and the resolved stand-ins; the
    // enabled flag and the database stay.
    void clear();
    // Keeps names for a later computeStandIns.
    void setTempStandIns(const QStringList& strListNames, const QStringList& strListGroupNames);
    // Resolves the names at once (the property pages).
    void setStandIns(OrganizationDB* pOrgaDB, const QStringList& strListNames);
    // Resolves the kept names after loading; false when a name was not found.
    bool computeStandIns(OrganizationDB* pOrgaDB);

    // Forgets these items as stand-ins (they were deleted); true when one
    // of them was a stand-in here.
    bool removeItems(const QSet<const Item*>& aSetItems);
    QList<Item*> getItemsOfThisType(int iItemType) const;
    QList<Item*> getPersons() const;
    QList<Item*> getMaterials() const;
    QStringList getPersonsAndMaterials() const;
    QStringList getGroups() const;
    QStringList getAllStandIns() const;

    bool isEnabled() const { return bEnabled; }
    void setEnabled(bool bNewEnabled) { bEnabled = bNewEnabled; }
    QStringList getTempNames() const { return strListNames; }
    QStringList getTempGroupNames() const { return strListGroupNames; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

    bool operator==(const StandIns& rOther) const;
    bool operator!=(const StandIns& rOther) const { return !(*this == rOther); }

private:
    void appendOnce(Item* pItem);
    // The names of the resolved persons and material resources, or groups.
    QStringList getNames(bool bGroups) const;

    QStringList strListNames;
    QStringList strListGroupNames;
    bool bEnabled = true;
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QList<Item*> aListStandIns;        // Not owned.
};
