/*
 * Declares the Qt Test slots that check the navigator's tree; the runner calls the private slots
 * in declaration order, while openShowsTheViewOfTheKind_data only supplies the rows for
 * openShowsTheViewOfTheKind.
 */
#pragma once

#include <QObject>

class TestNavigatorTree : public QObject
{
    Q_OBJECT

private slots:
    void sampleTreePassesTheModelTester();
    void mappingFileWithoutCountriesOrLanguages();
    void countsAndOrder();
    void groupChildrenInStoredOrder();
    void roleTree();
    void dummyRolesAreFreedWithTheirNode();
    void openShowsTheViewOfTheKind_data();
    void openShowsTheViewOfTheKind();
    void rightPressThenClickOpensNothing();
    void dragCarriesOnlyTheMarker();
    void dropsAreRefusedOrAccepted();
    void dragFromAnotherDatabasesNavigator();
    void childOutOfRange();
};
