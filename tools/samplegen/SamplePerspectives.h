#pragma once
// The three perspectives of the sample organisation: one with format values
// and a background picture, one whose axes hold every kind of cell, and one
// with text and picture boxes. Written after the items (the cells name them
// by their universal IDs, which the item writers assign).

#include <QString>

class Countries;
class DBDatabase;
class Languages;
class OrganizationDB;

class SamplePerspectives
{
public:
    // The country and language cells point into the registries given.
    static bool write(OrganizationDB* pOrgaDB, DBDatabase* pDatabase, const Countries& rCountries,
                      const Languages& rLanguages, QString* pstrError);
};
