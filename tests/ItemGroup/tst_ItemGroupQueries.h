/*
 * Declares a Qt Test class whose private slots the runner calls by itself: initTestCase() once at
 * the start, cleanup() after every test function and data row, with two helpers that supply items
 * and persons.
 */
#pragma once

#include "LogCapture.h"
#include "TestSupport.h"

#include "Items/Item.h"

#include <QList>
#include <QObject>

class Person;

class TestItemGroupQueries : public QObject
{
    Q_OBJECT

private:
    Item* newItem(const QString& strName, ORGA_ITEM_TYPE eType = ORGA_ITEM_MATERIAL);
    Person* newPerson(const QString& strFirstName, const QString& strLastName);

    QList<Item*> aListOwned;
    LogCapture aLog;

private slots:
    void initTestCase();
    void cleanup();

    void modificationMarks();
    void memberLists();
    /* Runs ahead of the slot of the same name without _data and fills its table of rows. */
    void sortedInsertionWithAKeptLastKey_data();
    void sortedInsertionWithAKeptLastKey();
    void sortedListFollowsKeysChangedUnseen_data();
    void sortedListFollowsKeysChangedUnseen();
    void memberNamesAndLogins();
    void memberRolesAreMergedOnce();
    void removeAllButTheseMembers_data();
    void removeAllButTheseMembers();
    void emptyArgumentsAreRefused();
    void listWidgetEntriesCarryTheirItems();
    void personsListPutsTheGivenPersonFirstOnce();
    void selectMembers_data();
    void selectMembers();
    void comboBoxListsPersonsOnly();
};
