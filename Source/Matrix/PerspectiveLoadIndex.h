#pragma once
// What reading stored perspectives asks of the database again and again,
// worked out once per load: the items by universal ID (walking every item
// for each cell would make a large axis quadratic) and the largest
// coordinate a stored cell may carry.

#include <QString>

#include <vector>

class Item;
class OrganizationDB;

class PerspectiveLoadIndex
{
public:
    explicit PerspectiveLoadIndex(OrganizationDB* pOrgaDB);

    // Null when no item carries the universal ID.
    Item* getItemByUniversalID(QStringView strUNID) const;
    // A row or column above this is not read: no database fills more, and
    // the matrix would take any number it is given. The database's items,
    // tags, countries and languages, and never below the 2,000 rows and
    // columns the format page offers.
    int getCoordinateLimit() const { return iCoordinateLimit; }
    static int computeCoordinateLimit(OrganizationDB* pOrgaDB);

private:
    // One place of an open-addressing table over the universal IDs: the
    // ID's hash and 1 + its position in aListUNIDs and aListItems (0: a
    // free place). Eight bytes a place, side by side: a look-up in a large
    // database reads about one place and the text it compares with, where a
    // hash of nodes reads a bucket, a node and the text, and makes and frees
    // a node per item.
    struct Slot
    {
        uint uHash;
        uint uEntry;
    };

    void build() const;
    // The place of that ID, or the free place where it would go.
    size_t findPlace(QStringView strUNID, uint uHash) const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    // A power of two in size, at least twice the IDs.
    mutable std::vector<Slot> aSlots;
    mutable std::vector<QString> aListUNIDs;
    mutable std::vector<Item*> aListItems;
    mutable bool bBuilt = false;
    int iCoordinateLimit = 2000;
};
