/*
 * Declares the slots that Qt Test runs in this order on the tool window; a _data slot supplies
 * rows for the test named like it.
 */
#pragma once

#include <QObject>

class TestDragListDlg : public QObject
{
    Q_OBJECT

private slots:
    void windowAndCombo();
    void sizeIsStoredAndWindowsStagger();
    void firstWindowFitsItsEntries();
    void setModeKeepsOrTranslates_data();
    void setModeKeepsOrTranslates();
    void sameModeAndDatabaseRefillNothing();
    void updateEntriesRules_data();
    void updateEntriesRules();
    void manyChangesRefillOnce();
    void filtersShowForPersons();
};
