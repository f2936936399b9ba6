/*
 * Declares the Qt Test class for the error report; init runs before and cleanup after each test or
 * data row, and a _data slot supplies the rows.
 */
#pragma once
#include <QObject>
#include <QString>

class TestDebugReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void body_data();
    void body();
    void summaryHasItsLinesInOrder();
    void summaryWithoutTheirVariables_data();
    void summaryWithoutTheirVariables();
    void summaryKeepsNamesOutsideLatin1();
    void memoryLineLeftOutWithoutFigures();
    void cpuCount_data();
    void cpuCount();
    void windowsVersions_data();
    void windowsVersions();
    void dialogAnswers_data();
    void dialogAnswers();
    void dialogShowsTheLog();
    void cancelKeepsTheApplicationOpen();
    void noClosesWithoutSending();
    void sentThroughNotesMail();
    void sentThroughMapiWithoutNotes();
    void failureTexts_data();
    void failureTexts();
    void missingLogFileIsAskedFor();
    void cancelledLogFileKeepsLogging();

private:
    /* Kept outside the slots so that Qt Test does not run it as a test. */
    bool startLogging();
    /* Set anew by init for each row. */
    QString strLogFile;
};
