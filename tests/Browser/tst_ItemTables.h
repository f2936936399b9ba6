/*
 * Declares the test object for the item tables: Qt Test runs its private slots in this order and
 * calls each _data slot first to supply the rows for the slot of the same name, with init() before
 * every row.
 */
#pragma once

#include <QObject>

class TestItemTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void columnsOfTheTables_data();
    void columnsOfTheTables();
    void editReachesTheItemAndTheFile_data();
    void editReachesTheItemAndTheFile();
    void newItemsFromEditRows_data();
    void newItemsFromEditRows();
    void refusalsKeepTheEditRow_data();
    void refusalsKeepTheEditRow();
    void capacitiesSurviveOtherEdits();
    void readOnlyDatabaseOffersNoEditing();
    void countsFollowMembershipChanges();
    void countsFollowTheGroupsPage();
    void reloadKeepsAPendingRow();
    void integratedItemsReachTheTable_data();
    void integratedItemsReachTheTable();
    void selectingAGroupSelectsItsRow_data();
    void selectingAGroupSelectsItsRow();
};
