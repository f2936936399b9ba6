#pragma once
// What reading stored perspectives asks of the database again and again,
// worked out once per load: the items by universal ID (walking every item
// for each cell would make a large axis quadratic) and the largest
// coordinate a stored cell may carry.

#include <QHash>
#include <QString>

class Item;
class OrganizationDB;

class PerspectiveLoadIndex
{
public:
    explicit PerspectiveLoadIndex(OrganizationDB* pOrgaDB);

    // Null when no item carries the universal ID.
    Item* getItemByUniversalID(const QString& strUNID) const;
    // A row or column above this is not read: no database fills more, and
    // the matrix would take any number it is given. The database's items,
    // tags, countries and languages, and never below the 2,000 rows and
    // columns the format page offers.
    int getCoordinateLimit() const { return iCoordinateLimit; }
    static int computeCoordinateLimit(OrganizationDB* pOrgaDB);

private:
    void build() const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    mutable QHash<QString, Item*> aHashByUNID;
    mutable bool bBuilt = false;
    int iCoordinateLimit = 2000;
};
