/*
 * Declares a Qt Test suite for departments: their order among siblings, the tree they form,
 * deletion and merging, storage, person memberships and vCard import. Qt Test runs the private
 * slots in the order of their declaration, with init before and cleanup after each test function
 * and each data row. The one data member is the database pointer.
 */
#pragma once

#include "OrganizationDB/OrganizationDB.h"

#include <QObject>
#include <QStringList>

#include <memory>

class Department;
class OrganizationDB;
class Person;

class TestDepartments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // sub-department order
    void unreferencedChildrenSortByName();
    // Qt Test pairs this slot with its test by name, the test's name plus _data; renaming only one
    // of the two leaves the test without its rows.
    void referencesPlaceChildren_data();
    void referencesPlaceChildren();
    void movesAndRemovalsRepairReferences();
    void renameKeepsFollowerAttached();
    void referenceLoopsEnd();
    void savedOrderReloadsInAnyArrivalOrder_data();
    void savedOrderReloadsInAnyArrivalOrder();

    // department tree
    void nameAndPathFollowTheTree();
    void parentRefusesCyclesAndClashes();
    void walksStopOnCycles();
    void staffPositionRules();
    void renameCharacterRules_data();
    void renameCharacterRules();
    void siblingAndTopLevelNameClashes();
    void pathOfUnknownParentIsAsked();

    // editing
    void deleteWithSubDepartmentsLeavesNoOrphans();
    void deleteShiftsSubDepartmentsUp();
    void deleteShiftMergesIntoExistingDepartment();
    void deleteCancelledChangesNothing();
    void cloneLeavesSourceUnmarked();

    // collection and storage
    void linkingResolvesPathsAndReportsMissing();
    void duplicateIsMergedIntoKeptDepartment();
    void countsAndSearches();
    void storageRoundTrip();
    void sourceDatabasesThroughTheMappingFile();

    // person memberships
    void oneDepartmentRule();
    void addingWithoutAskingKeepsOtherDepartments();
    void askingAnswersDecide();
    void managerAndMemberBothSides();
    void moveToDepartmentsEndsInExactlyThose();
    void setDepartmentsByName();

    // vCard and the main window
    void vCardDepartmentArrivesWhole();
    void vCardRefusedNickNameEndsTheCard_data();
    void vCardRefusedNickNameEndsTheCard();
    void selectionTellsTheMainWindow();
    void membershipChangesShowThePerson();

private:
    Department* newDepartment(const QString& strName, Department* pParent = nullptr);
    Person* newPerson(const QString& strFirstName, const QString& strLastName);
    static QStringList childNames(const Department* pDepartment);

    // Sole owner: resetting or replacing the pointer deletes the database it held. Deleting needs
    // the complete type, which the include at the top provides.
    std::unique_ptr<OrganizationDB> pOrgaDB;
};
