#pragma once
// All persons of a database, or a temporary list of persons, kept in the
// order of their sort keys (last name, "#", first full name). The person
// look-ups, passes, statistics and list fillers; the sorted storage is
// ItemGroup's. The collection owns none of its persons.

#include "ItemGroup/ItemGroup.h"

#include <functional>

class DBDatabase;
class DBMapper;
class Department;
class Person;
class QComboBox;
class QListWidget;
class QWidget;
class Role;
class Workgroup;

class PersonGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit PersonGroup(OrganizationDB* pOrgaDB);
    ~PersonGroup() override;
    int countPersons() const override;

    // ---- load and save ----
    bool computeMembershipsOnStart();
    // Departments from every full name of every person that is a
    // hierarchical name; the flags are the user's choices (organisation,
    // country, country below the organisation). The widget is not used.
    bool createDepartmentsFromIDs(QWidget* pUnused, bool bOrganization, bool bCountry,
                                  bool bCountryBelowOrganization);
    bool saveDirtyMembers(DBDatabase* pDBDatabase, bool bMultipleFullNames, DBMapper* pDBMapper,
                          const QString& strAuthor, const QString& strSourceDatabases, bool bSaveAll, bool bSaveAs,
                          bool bShowProgress);

    // ---- look-ups ----
    Person* getPersonByLogin(const QString& strLogin) const;
    Person* getPersonByFullName(const QString& strFullName, bool bAllFullNames) const;
    QString getFullNameForThisShortName(const QString& strShortName, const Item* pLeaveOut) const;
    QString getFullNameForTheseShortNames(const QStringList& strListShortNames, const Item* pLeaveOut) const;
    int countPersonsCarryingThisRolePath(const QString& strRolePath) const;
    QList<Item*> getPersonsCarryingThisRolePathAsList(const QString& strRole, bool bByName, bool bUnused) const;
    bool selectAll(bool bSelect, bool bUnused);

    // ---- statistics ----
    int countDepartmentManagers(bool bUnused) const;
    int countWorkgroupManagers(bool bUnused) const;
    QStringList searchIdenticalPersons(bool bUnused) const;
    QStringList searchPersonsWithoutDepartment(bool bUnused) const;
    QStringList searchPersonsInMultipleDepartments(bool bUnused) const;

    // ---- list fillers ----
    bool addPersonsToListWidget(QListWidget* pBox, bool bWithDepartments, Person* pLeaveOut) const;
    bool addPersonsInDepartments(QListWidget* pBox) const;
    bool addPersonsNotInDepartments(QListWidget* pBox) const;
    bool addPersonsNotInWorkgroups(QListWidget* pBox) const;
    bool addPersonsNotInWorkgroupAndNotInDepartment(QListWidget* pBox) const;
    bool addDepartmentManagers(QListWidget* pBox) const;
    bool addWorkgroupManagers(QListWidget* pBox) const;
    // The pickers of the add-members dialogs: the persons that are not yet
    // in the group. Without a department or role all persons are listed.
    bool addPersonsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const;
    bool addPersonsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const;
    bool addPersonsNotInThisRole(QListWidget* pListWidget, const Role* pRole, bool bLastNameFirst) const;
    bool addDirtyPersons(QListWidget* pBox) const;
    bool addPersonsToComboBox(QComboBox* pBox, bool bWithDepartments) const;

private:
    // The persons in collection order.
    QList<Person*> persons() const;
    // Fills a list with the chosen persons, each with its text.
    bool fillList(QListWidget* pBox, const std::function<bool(const Person*)>& fnChoose,
                  const std::function<QString(const Person*)>& fnText) const;
    bool fillPersons(QListWidget* pListWidget, const std::function<bool(const Person*)>& rChoose,
                     bool bLastNameFirst) const;
    static QString textWithDepartments(const Person* pPerson, bool bWithDepartments);
};
