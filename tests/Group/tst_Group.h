/*
 * Declares the Qt Test class for group membership, managers, resolving at load, tree walks and
 * name lookup. Qt Test calls initTestCase once before the first test, and init and cleanup around
 * each test function, or around each row where a slot ending in _data supplies rows to the test of
 * the same name. The database and the log capture are members because these slots share them.
 */
#pragma once

#include "LogCapture.h"
#include "TestSupport.h"

#include "OrganizationDB/OrganizationDB.h"

#include <QObject>

#include <memory>

class Department;
class Material;
class Person;
class Role;
class Workgroup;

class TestGroup : public QObject
{
    Q_OBJECT

private:
    // Items made here are owned by the database's collections through
    // deleteAllMembers at cleanup, so each test starts with a fresh one.
    Person* newPerson(const QString& strFirstName, const QString& strLastName, const QString& strFullName = QString());
    Material* newMaterial(const QString& strName);
    Workgroup* newWorkgroup(const QString& strName);
    Department* newDepartment(const QString& strName, const QString& strParentPath = QString());
    Role* newRole(const QString& strName, const QString& strParameter = QString());

    // Sole owner of the database. The full OrganizationDB header is included because destroying
    // the pointer deletes the object, which needs the complete type.
    std::unique_ptr<OrganizationDB> pOrgaDB;
    LogCapture aLog;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addMemberKeepsBothSides();
    void sameNamedPersonsAreDistinctMembers();
    void removeMemberKeepsBothSides();
    void removeMemberOfNullOrStranger();
    void managerIsAlsoMember_data();
    void managerIsAlsoMember();
    void unchangedManagerChangesNothing();
    void removeAllMembersRemovesManagerFirst();
    void membersResolvedAtLoad();
    void managerResolvedAtLoad_data();
    void managerResolvedAtLoad();
    void wrongKindIsInvalid();
    void countMembersOverTheSubTree();
    void subGroupWalksStopAtCycles();
    void setMembersReplacesAndTells();
    void departmentNamesResolved();
    void workgroupNamesResolved();
    void roleNamesResolved();
    void leavingWorkgroups();
    void groupListFillers();
    void shortNamesRefuseListSeparators_data();
    void shortNamesRefuseListSeparators();
};
