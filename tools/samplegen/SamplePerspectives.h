#pragma once
// The three perspectives of the sample organisation: one with format values
// and a background picture, one whose axes hold every kind of cell, and one
// with text and picture boxes. Written after the items (the cells name them
// by their universal IDs, which the item writers assign).

#include <QString>

class DBDatabase;
class OrganizationDB;

class SamplePerspectives
{
public:
    static bool write(OrganizationDB* pOrgaDB, DBDatabase* pDatabase, QString* pstrError);
};
