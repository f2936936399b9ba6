/*
 * Declares the table input tests; Qt Test runs the private slots in the order written here, with
 * init() before each and vCardDropsImport_data() supplying rows to vCardDropsImport().
 */
#pragma once

#include <QObject>

class TestTableInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void selectionReachesTheDatabase();
    void propertyBoxFollowsOnlyWhileItExists();
    void selectingItemsSelectsTheirRows();
    void vCardDropsImport_data();
    void vCardDropsImport();
    void pictureDrops();
    void tabStopsAtTheEnds();
    void deleteAsksThroughTheDatabase();
    void rowsFollowTheDatabase();
    void contextMenuEntries();
    void resetKeepsPendingRows();
    void sortingKeepsItemsTogether();
};
