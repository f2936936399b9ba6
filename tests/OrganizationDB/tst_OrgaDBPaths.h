/*
 * Declares a Qt Test class; its _data slots fill the rows on which their namesakes then run.
 */
#pragma once

#include <QObject>

class TestOrgaDBPaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void internalForm_data();
    void internalForm();
    void internalFormWithOwnDelimiter();
    void internalFormOfLists();
    void levelsOfPath_data();
    void levelsOfPath();
    void shortenWorkgroupPaths();
};
