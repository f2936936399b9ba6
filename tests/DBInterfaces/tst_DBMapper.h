/*
 * Declares the Qt Test slots for DBMapper, where a slot ending in _data supplies the rows for the
 * test of the same name.
 */
#pragma once
#include <QObject>

class TestDBMapper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsDirectoryFile();
    void absentKeysGiveDefaults();
    void sharedTableFile();
    void deprecatedFileAsked_data();
    void deprecatedFileAsked();
    void versionRule_data();
    void versionRule();
    void unusableFiles_data();
    void unusableFiles();
    void validity_data();
    void validity();
    void shareOneTable_data();
    void shareOneTable();
};
