#pragma once
// The current user's access level to one database and the access flags its
// back end reports, with the two answers the program acts on: whether the
// user may create documents and whether he may delete them.

class OrganizationDB;

class DatabaseACL
{
public:
    // The access levels, as the back ends store them: the IBM Notes level
    // plus one, so that "not evaluated" can be told apart.
    enum ACCESS_LEVEL
    {
        ACL_NOT_EVALUATED = 0,
        ACL_NO_ACCESS = 1,
        ACL_DEPOSITOR = 2,
        ACL_READER = 3,
        ACL_AUTHOR = 4,
        ACL_EDITOR = 5,
        ACL_DESIGNER = 6,
        ACL_MANAGER = 7
    };
    // The two bits of the access flags that are read; the others are kept.
    enum ACCESS_FLAG
    {
        ACL_FLAG_NO_CREATE_DOCUMENTS = 0x0001,
        ACL_FLAG_NO_DELETE_DOCUMENTS = 0x0004
    };

    // pOrgaDB: not owned; may be null (then the database counts as no XML file).
    explicit DatabaseACL(OrganizationDB* pOrgaDB = nullptr);

    // Stored unchecked, as the back end reports them.
    void setValues(int iAccessLevel, int iAccessFlags);
    int getAccessLevel() const { return eAccessLevel; }
    int getAccessFlags() const { return iAccessFlags; }
    void setOrgaDB(OrganizationDB* pNewOrgaDB) { pOrgaDB = pNewOrgaDB; }
    // Whether a back end (or the creation of a new file) has filled the
    // values; rights that were never filled refuse nothing.
    bool hasBeenLoaded() const { return bLoaded; }

    bool canCreateDocuments() const;
    bool canDeleteDocuments() const;

private:
    // Levels outside the scale: logged; only an XML database may then go on.
    bool isUnknownLevelAllowed() const;

    int eAccessLevel = ACL_NOT_EVALUATED;
    int iAccessFlags = 0;
    OrganizationDB* pOrgaDB = nullptr;
    bool bLoaded = false;
};
