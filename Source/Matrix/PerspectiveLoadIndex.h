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

    // Asks the processor to fetch the place where that ID would be found,
    // and answers the ID's hash; prefetchUnits (that hash), once the place
    // has come, fetches the units the place points to. The cells of a
    // position list, announced in these two rounds before they are looked
    // up, are then fetched side by side instead of one after the other.
    uint prefetchPlace(QStringView strUNID) const;
    void prefetchUnits(uint uHash) const;

private:
    // One place of an open-addressing table over the universal IDs: the
    // ID's hash, where its length and units lie in aPool, and its item
    // (null: a free place). Sixteen bytes a place, side by side with what
    // they point to: a look-up in a large database reads one place and the
    // units it compares with, both in memory of the index's own, where a
    // hash of nodes (or a list of the items' own texts) reads a bucket, a
    // node and the text somewhere in a heap of gigabytes.
    struct Slot
    {
        uint uHash;
        uint uOffset;
        Item* pItem;
    };

    void build() const;
    // The place of that ID, or the free place where it would go.
    size_t findPlace(QStringView strUNID, uint uHash) const;
    QStringView idAt(uint uOffset) const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    // A power of two in size, at least twice the IDs.
    mutable std::vector<Slot> aSlots;
    // Per ID: its length in two units (low, high), then its units.
    mutable std::vector<char16_t> aPool;
    mutable bool bBuilt = false;
    int iCoordinateLimit = 2000;
};
