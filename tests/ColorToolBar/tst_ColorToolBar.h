/*
 * Declares the tool bar's test slots, which Qt Test runs in this order, with
 * storedColorsKeepOrExtend_data supplying the rows for its namesake.
 */
#pragma once

#include <QObject>

class TestColorToolBar : public QObject
{
    Q_OBJECT

private slots:
    void emptySettingsShowPredefinedColors();
    void storedColorsKeepOrExtend_data();
    void storedColorsKeepOrExtend();
    void buttonsSwitchTheColorMode();
    void grabbingAKnownColorChecksItsButton();
    void grabbingANewColorAppendsIt();
    void databaseColorsAreAdded();
    void mainWindowWritesTheColorsAtTheEnd();
};
