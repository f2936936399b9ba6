/*
 * Declares the Qt Test cases for creating, deleting and querying the items of an organization
 * database, and for refusals by rights. Qt Test runs the private slots in declaration order and
 * calls init() before each test function. A slot ending in _data supplies the rows for its
 * namesake, so both must be renamed together.
 */
#pragma once

#include <QObject>

class TestOrgaDBCreateDelete : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void personFromOneName_data();
    void personFromOneName();
    void personFromOneNameExisting();
    void personFromRow();
    void roleKeys();
    void materialCreation();
    void departmentParentsAsked();
    void departmentParentRefused();
    void departmentTrailingDelimiter();
    void uniqueTitles();
    void creationRefusedByRights();
    void integrateTakesBackCutItem();
    void deleteSelectedQuestion_data();
    void deleteSelectedQuestion();
    void deleteSelectedCountGrouped();
    void deleteSelectedOrderOfKinds();
    void deletionRefusedByRights();
    void deletionClearsStandInsAndTellsHook();
    void freeingEverything();
    void workgroupFromRow();
    void workgroupDeletionAsksAboutSubWorkgroups();
    void workgroupDeletionCancelled();
    void personsAndRolesDeleted();
    void queriesOfTheCollections();
    void savingRefusedByRights();
};
