/*
 * Declares the Qt Test cases for the main window's start-up services; init() runs before each case
 * and before each row of the data-driven ones.
 */
#pragma once
#include <QObject>

class TestStartupServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void applicationLanguageFromTheMarker_data();
    void applicationLanguageFromTheMarker();
    void countriesSortedWithoutUnknown();
    void countriesIntoComboBox();
    void appDataDirectoriesAreCreated();
    void checkPluginDirRefuses_data();
    void checkPluginDirRefuses();
    void checkPluginDirWarnsUntilTicked();
    void pictureTypeWarningTexts();
    void autoSaveSwitch();
};
