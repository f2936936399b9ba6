#pragma once
// The current user's access level to one database and the access flags its
// back end reports. Only what the back ends fill is here so far; the
// organisation database adds the rights questions.

class OrganizationDB;

class DatabaseACL
{
public:
    // pOrgaDB: not owned; may be null.
    explicit DatabaseACL(OrganizationDB* pOrgaDB = nullptr);

    // Stored unchecked, as the back end reports them.
    void setValues(int iAccessLevel, int iAccessFlags);
    int getAccessLevel() const { return eAccessLevel; }
    int getAccessFlags() const { return iAccessFlags; }
    void setOrgaDB(OrganizationDB* pNewOrgaDB) { pOrgaDB = pNewOrgaDB; }

private:
    int eAccessLevel = 0;
    int iAccessFlags = 0;
    OrganizationDB* pOrgaDB = nullptr;
};
