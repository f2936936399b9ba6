/*
 * Declares the drag tests as private slots, which Qt Test finds through the meta-object; the two
 * _data slots supply rows for the tests named like them.
 */
#pragma once

#include <QObject>

class TestDragListDrags : public QObject
{
    Q_OBJECT

private slots:
    void itemDragsFillThePool_data();
    void itemDragsFillThePool();
    void onePersonGivesTheSingularCursor();
    void keywordRowsGiveNamesAndKeys();
    void everyKeyHasItsOwnRow();
    void countryDragNeedsASelection();
    void languagesDrag();
    void acceptedDepartmentDropRefreshes_data();
    void acceptedDepartmentDropRefreshes();
    void deletedItemIsNeverDragged();
    void noDatabaseNoDrag();
};
