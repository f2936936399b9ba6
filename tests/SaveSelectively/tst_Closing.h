#pragma once
// Whether a database counts as changed (right after loading and saving, and
// after an edit of each kind), the question before a database closes with
// each of its answers, closing every database at exit, the property box
// letting go of the closed database's item, and autosave with its question.

#include <QObject>
#include <QString>

#include <memory>

#include "Databases/Databases.h"

class TestClosing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadedDatabaseIsUnchanged_data();
    void loadedDatabaseIsUnchanged();
    void editMakesItChanged_data();
    void editMakesItChanged();
    void closeQuestionForAnXMLFile_data();
    void closeQuestionForAnXMLFile();
    void closeQuestionTellsDatabasesOfOneTitleApart();
    void closeQuestionForANotesDatabase_data();
    void closeQuestionForANotesDatabase();
    void closingSilentlyNeverAsks();
    void closingAllAtExit_data();
    void closingAllAtExit();
    void mainWindowStaysWhenAClosingIsRefused();
    void closingLetsGoOfItsItemInThePropertyBox_data();
    void closingLetsGoOfItsItemInThePropertyBox();
    void autosaveAsksFirst_data();
    void autosaveAsksFirst();
    void failedAutosaveIsTold();

private:
    QString strDir;
    QString strFile;
    std::unique_ptr<Databases> pDatabases;
};
