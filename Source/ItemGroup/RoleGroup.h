#pragma once
// All roles of a database, ordered by name and parameter; the base of a
// person's role memberships. Adds the second load pass for the holders,
// the saving of new and changed roles, the upkeep when a person goes or is
// renamed, the role-path queries, the statistics and searches of the
// database check and the list fillers of the role pages and dialogs.

#include "ItemGroup/ItemGroup.h"

class DBDatabase;
class MissingObjectsOnStart;
class Role;

class RoleGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit RoleGroup(OrganizationDB* pOrgaDB);
    ~RoleGroup() override;

    // ---- loading, saving and upkeep ----
    bool extractTempRoleHoldersOnStart(MissingObjectsOnStart* pMissingObjects, bool bUnused);
    bool saveDirtyMembers(DBDatabase* pDBDatabase, const QString& strAuthor, const QString& strSourceDB, bool bAll,
                          bool bNewRecord, bool bShowProgress);
    bool removePersonFromRoles(Person* pPerson, bool bUnused);
    bool holdersChanged();
    bool selectAll(bool bSelect, bool bUnused);

    // ---- role paths ----
    bool isThereARoleCarryingThisRolePath(const QString& strRolePath) const;
    int countRolesCarryingThisRolePath(const QString& strRolePath) const;
    QList<Item*> getRolesCarryingThisRolePathAsList(const QString& strRolePath, bool bLeaveOutExactRole,
                                                    bool bUnused) const;

    // ---- statistics and searches ----
    int getSizeOfBiggestRole(bool bUnused) const;
    QStringList searchRolesWithXMembers(int iNumber, bool bUnused) const;
    QStringList searchIdenticalRoles(bool bUnused) const;

    // ---- list fillers ----
    void addRoles(QListWidget* pBox) const;
    void addRoles(QComboBox* pBox) const;
    void addRolesWithXMembers(QListWidget* pBox, int iNumber) const;
    void addRolesWithAtLeastXMembers(QListWidget* pBox, int iNumber) const;
    bool addRolesThisPersonDoesNotHold(QListWidget* pBox, Person* pPerson) const;
    void addSimilarRoles(QListWidget* pBox, Role* pThisRole) const;
    void addDirtyRoles(QListWidget* pBox) const;

private:
    // Fills the widget with the roles that pass the filter, text by
    // textOf; false for a null widget.
    template <typename Filter, typename Text>
    bool fillListWidget(QListWidget* pBox, Filter&& rFilter, Text&& rTextOf) const;
};
