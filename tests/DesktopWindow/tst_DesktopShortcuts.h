/*
 * Declares a Qt Test class whose private slots run as tests on shortcut files, Notes links and
 * drops; each _data slot feeds its namesake.
 */
#pragma once

#include <QObject>

class TestDesktopShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void urlFile_data();
    void urlFile();
    void correctNotesUNID();
    void shbFile_data();
    void shbFile();
    void largeShbFileIsNotRead();
    void notesDragDataWithoutALink();
    void dropOfSeveralFilesStopsAtTheFirstLink();
    void twoDropsOpenOnlyTheSecond();
    void linkOfAnOpenDatabaseShowsItsItem();
};
