/*
 * Declares a Qt Test class whose private slots the framework calls by itself. initTestCase runs
 * once before the tests and cleanup runs after each test function or data row. A slot ending in
 * _data supplies the rows for the slot it is named after.
 */
#pragma once

#include "LogCapture.h"
#include "TestSupport.h"

#include "Items/Item.h"

#include <QList>
#include <QObject>

class TestItemGroup : public QObject
{
    Q_OBJECT

private:
    /* Kept outside the slots section, as Qt Test would otherwise treat it as a test. */
    Item* newItem(const QString& strName, ORGA_ITEM_TYPE eType = ORGA_ITEM_MATERIAL);

    QList<Item*> aListOwned;
    LogCapture aLog;

private slots:
    void initTestCase();
    void cleanup();

    void comparisonIsOneTotalOrder_data();
    void comparisonIsOneTotalOrder();
    void foldingIsStable();
    void sortedInsertion_data();
    void sortedInsertion();
    void randomFillNeverLosesOrDuplicates();
    void equalKeysAppendOrGoInFront();
    void membershipIsByIdentity();
    void refusedInsertions();
    void letterCounts();
    void initialBounds_data();
    void initialBounds();
    void smallCollectionsSearchWholeRange();
    void mostLikelyPosition();
    void lookUps();
    void personKeysAndNames();
    void removal();
    void changeCountFollowsEveryChange();
    void nameChangedResorts();
    void reserveClearAndDelete();
    void deleteAllMembersWhileClosing_data();
    void deleteAllMembersWhileClosing();
};
