#pragma once
// A person's side of its workgroups, roles and departments: replacements by
// name, copies and deletion, with both sides of every relation checked, and
// the names read at load that no group carries.

#include "OrganizationDB/OrganizationDB.h"

#include <QList>
#include <QObject>

#include <memory>

class Department;
class Item;
class Person;
class Role;
class Workgroup;

class TestPersonGroups : public QObject
{
    Q_OBJECT

private:
    Workgroup* newWorkgroup(const QString& strName);
    Role* newRole(const QString& strName);
    Department* newDepartment(const QString& strName);
    Person* newPerson(const QString& strFirstName, const QString& strLastName);

    std::unique_ptr<OrganizationDB> pOrgaDB;
    QList<Item*> aListMade;

private slots:
    void init();
    void cleanup();

    void setWorkgroupsReplacesOnBothSides();
    void setWorkgroupsRefusedWhileLoading();
    void setManagerOfWorkgroupsKeepsOthersManagers();
    void moveToWorkgroup();
    void setRolesTellsTheRoles();
    void cloneWithoutMemberships();
    void cloneWithMemberships();
    void cloneAsksForEachFurtherDepartment_data();
    void cloneAsksForEachFurtherDepartment();
    void deleteLeavesEveryGroupOnBothSides();
    void startUpNamesResolvedOrReported();
    void clipboardLists();
};
