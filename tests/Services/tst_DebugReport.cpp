/*
 * Tests the error report that the main window offers: its body, the system summary, the question
 * dialog and the delivery through Notes mail or MAPI. A delivery test names an outbox folder,
 * starts file logging, logs an error, builds the window and queues the dialog's answer before the
 * call that opens the dialog. It then reads the outbox folder and the recorded prompts.
 * Environment variables, simulated system values and injected mail results belong to the whole
 * process, so init, cleanup and the EnvironmentVariable guards reset them between tests.
 */
#include "tst_DebugReport.h"

#include "ServicesFixture.h"

#include "LogCapture.h"
#include "ModalDriver.h"
#include "NotesTestEnvironment.h"
#include "RecordingLauncher.h"

#include "Dialogs/DlgSendDebugReport.h"
#include "Mapi/SimpleMapi.h"
#include "MySettings/SettingsKeys.h"
#include "System/SystemInfo.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace
{
// Keeps an environment variable as a test sets it and restores it.
class EnvironmentVariable
{
public:
    // The initializers read the old state before the body changes the variable. With bSet false
    // the variable is removed and aValue is ignored.
    EnvironmentVariable(const char* pszName, const QByteArray& aValue, bool bSet = true)
        : pszVariable(pszName), bWasSet(qEnvironmentVariableIsSet(pszName)), aOldValue(qgetenv(pszName))
    {
        if (bSet)
            qputenv(pszName, aValue);
        else
            qunsetenv(pszName);
    }
    // Runs on leaving the test, also when a failed QVERIFY or QCOMPARE returns early, so the next
    // test finds the old environment.
    ~EnvironmentVariable()
    {
        if (bWasSet)
            qputenv(pszVariable, aOldValue);
        else
            qunsetenv(pszVariable);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* pszVariable;
    // qgetenv gives an empty array both for an unset and for an empty variable; this flag keeps
    // the two apart when restoring.
    bool bWasSet;
    QByteArray aOldValue;
};

// Returns bare file names without the folder, so callers must join them with it to open a file. A
// folder that does not exist also gives an empty list.
QStringList filesIn(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::Files);
}

// Must be called before the dialog opens, because the opening call does not return until the
// dialog is answered. Any button other than Yes and No, such as Cancel, rejects the dialog.
void answerDialog(ModalDriver& rDriver, QMessageBox::StandardButton eButton)
{
    // The button is captured by value because the handler runs after this function has returned.
    rDriver.queue([eButton](DlgSendDebugReport* pDialog) {
        if (eButton == QMessageBox::Yes)
            pDialog->getYesButton()->click();
        else if (eButton == QMessageBox::No)
            pDialog->getNoButton()->click();
        else
            pDialog->reject();
    });
}
} // namespace

// Stores strLogFile as the log target before the logger starts, so that the log lands in the
// test's own folder. The result must be checked: without a running log the later steps prove
// nothing.
bool TestDebugReport::startLogging()
{
    QSettings aSettings;
    aSettings.beginGroup(SettingsKeys::GROUP_LOGGING);
    aSettings.setValue(SettingsKeys::TARGET_FILE, strLogFile);
    aSettings.endGroup();
    aSettings.sync();
    return initializeLog4cxxInterface("");
}

// Runs before each test and each data row. It only chooses the log file's name in a new empty
// folder; the file does not exist until a test creates it or starts logging.
void TestDebugReport::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strLogFile = TestSupport::newEmptyDir(QStringLiteral("report-log")) + QStringLiteral("/report.log");
    SystemInfo::clearSimulation();
}

// Runs after each row, failed ones included. The outbox variable is set with plain qputenv in the
// tests, so it is removed here; the row without a mail runtime in failureTexts relies on its
// absence.
void TestDebugReport::cleanup()
{
    SystemInfo::clearSimulation();
    SimpleMapi::setInjectedResult("MAPISendMail", 0);
    qunsetenv("QUILLMONT_MAPI_OUTBOX");
}

// A count of zero leaves its line out: 0, 0 and 3 give the opening sentence, an empty line,
// "Warnings: 3" and a closing empty line.
void TestDebugReport::body_data()
{
    QTest::addColumn<int>("iFatal");
    QTest::addColumn<int>("iErrors");
    QTest::addColumn<int>("iWarnings");
    QTest::addColumn<QString>("strBody");
    const QString strFirst = QStringLiteral("The application reports some errors. Please read the attached log.\n");
    QTest::newRow("three warnings only") << 0 << 0 << 3 << strFirst + QStringLiteral("\nWarnings: 3\n\n");
    QTest::newRow("every count") << 1 << 2 << 3
                                 << strFirst + QStringLiteral("\nFatal errors: 1\nErrors: 2\nWarnings: 3\n\n");
    QTest::newRow("errors only") << 0 << 5 << 0 << strFirst + QStringLiteral("\nErrors: 5\n\n");
}

void TestDebugReport::body()
{
    QFETCH(int, iFatal);
    QFETCH(int, iErrors);
    QFETCH(int, iWarnings);
    QFETCH(QString, strBody);
    // The body depends on the three counts alone, so neither a window nor a log is set up.
    QCOMPARE(AppWin::getErrorReportBody(iFatal, iErrors, iWarnings), strBody);
}

void TestDebugReport::summaryHasItsLinesInOrder()
{
    // USER is present but empty while USERNAME holds a name; the expected "User: bob" shows that
    // an empty USER must be passed over.
    EnvironmentVariable aUser("USER", QByteArray());
    EnvironmentVariable aUserName("USERNAME", "bob");
    // Zero processors is not a usable count, so the summary has to say 1.
    EnvironmentVariable aProcessors("NUMBER_OF_PROCESSORS", "0");
    EnvironmentVariable aArchitecture("PROCESSOR_ARCHITECTURE", "AMD64");
    EnvironmentVariable aIdentifier("PROCESSOR_IDENTIFIER", "Family 6");
    // The factors are 64 bits wide because 8 GiB is 8589934592 bytes, which does not fit into 32
    // bits. In MB the two figures are 8 * 1024 = 8192 and 2 * 1024 = 2048.
    const quint64 uGiB = 1024ull * 1024ull * 1024ull;
    SystemInfo::simulatePhysicalMemory(8 * uGiB, 2 * uGiB);
    SystemInfo::simulateWindowsVersion(0x00c0);

    const QString strSummary = AppWin::getSystemSummary();
    // After the first entry each prefix starts with a line break, so it can match only at the
    // start of a line. The memory figures are formatted with QLocale, since the group separator in
    // 8192 differs between locales.
    const QStringList strListPrefixes{QStringLiteral("Quillmont\nVersion: "),
                                      QStringLiteral("\nOperating system: Windows 10"),
                                      QStringLiteral("\nUser: bob"),
                                      QStringLiteral("\nOS language settings (keyboard etc.): "),
                                      QStringLiteral("\nCountry: "),
                                      QStringLiteral("\nCPU: Architecture:AMD64 \nNumber of Processors:1 "
                                                     "\nProcessor Identifier:Family 6"),
                                      QStringLiteral("\nScreen size: "),
                                      QStringLiteral("\nComputer name: "),
                                      QStringLiteral("\nSystem RAM: %1 MB, available: %2 MB")
                                          .arg(QLocale().toString(8192), QLocale().toString(2048))};
    // Each search starts behind the previous match, so a line that comes too early is not found.
    // If the first prefix matches at 0, the next search starts at 19, its length.
    int iPosition = 0;
    for (const QString& strPrefix : strListPrefixes)
    {
        const int iFound = strSummary.indexOf(strPrefix, iPosition);
        // indexOf gives -1 for a missing text, which is below any iPosition, so this one check
        // covers both a missing and a misplaced line.
        QVERIFY2(iFound >= iPosition, qPrintable(strPrefix + QStringLiteral(" not in order in:\n") + strSummary));
        iPosition = iFound + strPrefix.size();
    }
    // The loop would accept extra text before the first or after the last prefix; these two checks
    // fix the beginning and the end of the summary.
    QVERIFY(strSummary.startsWith(QStringLiteral("Quillmont\nVersion: ") + QCoreApplication::applicationVersion() +
                                  QStringLiteral(" (Release)\n")));
    QVERIFY(strSummary.endsWith(QStringLiteral(" MB")));
}

// Where the system names neither the user nor the processor, the summary
// still gives a user and a processor instead of empty lines.
void TestDebugReport::summaryWithoutTheirVariables_data()
{
    QTest::addColumn<QByteArray>("aLogName");
    QTest::addColumn<QString>("strUser");
    QTest::newRow("login name") << QByteArray("carol") << QStringLiteral("carol");
    // With LOGNAME gone as well, the last part of the home folder's path is the expected user. It
    // is worked out on the machine that runs the test.
    QTest::newRow("the home folder's name") << QByteArray() << QDir::home().dirName();
}

void TestDebugReport::summaryWithoutTheirVariables()
{
    QFETCH(QByteArray, aLogName);
    QFETCH(QString, strUser);
    // An empty expected name would make the check below accept an empty user line, which is what
    // this test must rule out.
    QVERIFY(!strUser.isEmpty());
    EnvironmentVariable aUser("USER", QByteArray(), false);
    EnvironmentVariable aUserName("USERNAME", QByteArray(), false);
    // The row without a login name removes LOGNAME instead of setting it to an empty value.
    EnvironmentVariable aLogin("LOGNAME", aLogName, !aLogName.isEmpty());
    EnvironmentVariable aArchitecture("PROCESSOR_ARCHITECTURE", QByteArray(), false);
    EnvironmentVariable aIdentifier("PROCESSOR_IDENTIFIER", QByteArray(), false);

    const QString strSummary = AppWin::getSystemSummary();
    // The closing line break makes the whole value count: "carol" does not match a line that reads
    // "caroline".
    QVERIFY2(strSummary.contains(QStringLiteral("\nUser: ") + strUser + QLatin1Char('\n')), qPrintable(strSummary));
    const QString strArchitecture = QSysInfo::currentCpuArchitecture();
    QVERIFY2(strSummary.contains(QStringLiteral("\nCPU: Architecture:") + strArchitecture + QStringLiteral(" \n")),
             qPrintable(strSummary));
    // Without an identifier the architecture stands in brackets behind "unknown", on a 64-bit PC
    // for example "unknown (x86_64)".
    QVERIFY2(strSummary.contains(QStringLiteral("\nProcessor Identifier:unknown (") + strArchitecture +
                                 QStringLiteral(")\n")),
             qPrintable(strSummary));
}

// Follows a user name from the environment through the summary into the log. Two of its letters do
// not exist in Latin-1, so a conversion through Latin-1 on the way would lose them.
void TestDebugReport::summaryKeepsNamesOutsideLatin1()
{
    // The test needs a local 8-bit encoding that has these letters, such as UTF-8; otherwise they
    // are already replaced here.
    EnvironmentVariable aUser("USER", QStringLiteral("Jiří Čapek").toLocal8Bit());
    QVERIFY(startLogging());
    ServicesFixture aFixture;
    // The capture must exist before the report is asked for, or it would miss the message with the
    // summary.
    LogCapture aLog;
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::No);
    // The answer is No, yet the summary has to be in the log and the result has to be true, which
    // lets the program close.
    QVERIFY(aFixture.window()->askAndSendErrorReport());
    bool bFound = false;
    for (const QString& strMessage : aLog.messages())
        bFound = bFound || strMessage.contains(QStringLiteral("\nUser: Jiří Čapek\n"));
    // On failure the captured messages are printed, as a bare false would not show how the name
    // was changed.
    QVERIFY2(bFound, qPrintable(aLog.messages().join(QLatin1Char('\n'))));
    terminateLog4cxx();
}

// The line is dropped only if both figures are zero. With a total of 0 and 1048576 bytes available
// it stays and reads 0 MB and 1 MB.
void TestDebugReport::memoryLineLeftOutWithoutFigures()
{
    SystemInfo::simulatePhysicalMemory(0, 0);
    QVERIFY(!AppWin::getSystemSummary().contains(QStringLiteral("System RAM")));
    SystemInfo::simulatePhysicalMemory(0, 1048576);
    QVERIFY(AppWin::getSystemSummary().contains(QStringLiteral("\nSystem RAM: 0 MB, available: 1 MB")));
}

// Whatever does not give a positive number counts as one processor: a missing variable, 0, -4 and
// "many" all give 1, while "8" gives 8.
void TestDebugReport::cpuCount_data()
{
    QTest::addColumn<bool>("bSet");
    QTest::addColumn<QByteArray>("aValue");
    QTest::addColumn<int>("iCount");
    QTest::newRow("missing") << false << QByteArray() << 1;
    QTest::newRow("zero") << true << QByteArray("0") << 1;
    QTest::newRow("negative") << true << QByteArray("-4") << 1;
    QTest::newRow("not a number") << true << QByteArray("many") << 1;
    QTest::newRow("eight") << true << QByteArray("8") << 8;
}

void TestDebugReport::cpuCount()
{
    QFETCH(bool, bSet);
    QFETCH(QByteArray, aValue);
    QFETCH(int, iCount);
    // The guard needs a name: an unnamed temporary would restore the variable at the end of this
    // line, before the count is read.
    EnvironmentVariable aProcessors("NUMBER_OF_PROCESSORS", aValue, bSet);
    QCOMPARE(AppWin::getCPUCount(), iCount);
}

void TestDebugReport::windowsVersions_data()
{
    QTest::addColumn<int>("iVersion");
    QTest::addColumn<QString>("strText");
    QTest::newRow("XP") << 0x0030 << QStringLiteral("Windows XP (operating system version 5.1)");
    QTest::newRow("7") << 0x0090 << QStringLiteral("Windows 7, Windows Server 2008 R2 (operating system version 6.1)");
    QTest::newRow("8.1") << 0x00b0 << QStringLiteral("Windows 8.1");
    QTest::newRow("10") << 0x00c0 << QStringLiteral("Windows 10");
    QTest::newRow("CE 6") << 0x0400 << QStringLiteral("Windows CE 6.x");
    // An unlisted version is shown as a decimal number: 0x1234 is 4660.
    QTest::newRow("unknown") << 0x1234 << QStringLiteral("Unknown Windows version: 4660");
}

void TestDebugReport::windowsVersions()
{
    QFETCH(int, iVersion);
    QFETCH(QString, strText);
    // The simulated version stays in force until it is replaced, so one row can check first the
    // simulated and then the real system.
    SystemInfo::simulateWindowsVersion(iVersion);
    QCOMPARE(AppWin::getOperatingSystemAsString(), strText);
    // Without Windows the platform names itself.
    SystemInfo::simulateWindowsVersion(0);
    QCOMPARE(AppWin::getOperatingSystemAsString(), QSysInfo::prettyProductName());
}

// The keys and answers are cast to int because the columns are declared as int, and Qt Test
// compares the types at run time. The 0 for Escape is the result of a rejected QDialog.
void TestDebugReport::dialogAnswers_data()
{
    QTest::addColumn<int>("iKey");
    QTest::addColumn<int>("iAnswer");
    QTest::newRow("Y") << int(Qt::Key_Y) << int(QMessageBox::Yes);
    QTest::newRow("N") << int(Qt::Key_N) << int(QMessageBox::No);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
}

void TestDebugReport::dialogAnswers()
{
    QFETCH(int, iKey);
    QFETCH(int, iAnswer);
    DlgSendDebugReport aDialog(nullptr, strLogFile);
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Quillmont"));
    // The size is compared exactly, so a change of the dialog's layout size has to be repeated
    // here.
    QCOMPARE(aDialog.size(), QSize(420, 110));
    QVERIFY(!aDialog.parentWidget());
    QCOMPARE(aDialog.getMessageLabel()->text(),
             QStringLiteral("One or more errors occured, which seem to be non-critical.\n\n"
                            "Shall a report be sent to the developers?"));
    QCOMPARE(aDialog.getYesButton()->text(), QStringLiteral("&Yes"));
    QCOMPARE(aDialog.getNoButton()->text(), QStringLiteral("&No"));
    QCOMPARE(aDialog.getShowLogButton()->text(), QStringLiteral("&Show me first..."));
    // The default button is the one that Enter presses, so Enter has to mean Yes.
    QVERIFY(aDialog.getYesButton()->isDefault());
    // The plain keys are window shortcuts: they need the dialog active.
    QTimer::singleShot(0, &aDialog, [&aDialog, iKey] {
        // exec blocks, so the key press is posted beforehand with a zero timer and runs once the
        // dialog's event loop has started.
        QApplication::setActiveWindow(&aDialog);
        QTest::keyClick(&aDialog, Qt::Key(iKey));
    });
    // Never hang on a key that was not taken.
    QTimer::singleShot(3000, &aDialog, [&aDialog] { aDialog.done(-1); });
    // If the key is not taken, the second timer ends the dialog with -1, which no row expects, so
    // the test fails instead of waiting. Both timers have the dialog as context and are dropped
    // when it is destroyed.
    QCOMPARE(aDialog.exec(), iAnswer);
}

void TestDebugReport::dialogShowsTheLog()
{
    // Notes the addresses to be opened, so the test can check them without starting a viewer.
    RecordingLauncher aLauncher;
    // A file that is not there is named, and the question stays.
    DlgSendDebugReport aMissing(nullptr, strLogFile);
    // The file is missing here because init only chose its name.
    aMissing.getShowLogButton()->click();
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Log File Not Found"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The log file\n'%1'\ncannot be found.").arg(strLogFile));
    QVERIFY(aLauncher.listOpened.isEmpty());

    // An empty path gets a prompt of its own, different from that for a named file which is
    // missing.
    DlgSendDebugReport aEmpty(nullptr, QString());
    aEmpty.getShowLogButton()->click();
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Showing Log File"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There is no log file specified."));

    // A file of zero bytes is enough, since the dialog has to open the log, whatever its content.
    QFile aFile(strLogFile);
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.close();
    DlgSendDebugReport aExisting(nullptr, strLogFile);
    aExisting.getShowLogButton()->click();
    // A count of exactly one also shows that the dialog with the empty path opened nothing.
    QCOMPARE(aLauncher.listOpened.count(), 1);
    QCOMPARE(aLauncher.listOpened.first(), QUrl::fromLocalFile(QFileInfo(strLogFile).absoluteFilePath()));
    QVERIFY(aLauncher.listOpened.first().toString().startsWith(QStringLiteral("file:///")));
    QVERIFY(!aLauncher.listOpened.first().toString().startsWith(QStringLiteral("file:////")));
}

void TestDebugReport::cancelKeepsTheApplicationOpen()
{
    QVERIFY(startLogging());
    QM_LOG_ERROR("an error for the report");
    ServicesFixture aFixture;
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::Cancel);
    QCloseEvent aEvent;
    // sendEvent delivers directly, so the answer can be read from the event when it returns. A
    // close event starts out accepted; only the window's refusal can make it not accepted.
    QCoreApplication::sendEvent(aFixture.window(), &aEvent);
    QVERIFY(!aEvent.isAccepted());
    // Shows that the close was refused because of the report question and not for some other
    // reason.
    QCOMPARE(aDriver.countOf<DlgSendDebugReport>(), 1);
    // Logging goes on.
    QVERIFY(QM_LOG_INFO("still logging"));
    terminateLog4cxx();
}

// The outbox and the address are both set, so a mail could be sent; the empty folder then shows
// that the answer No alone prevented it.
void TestDebugReport::noClosesWithoutSending()
{
    const QString strOutbox = TestSupport::newEmptyDir(QStringLiteral("report-no-outbox"));
    qputenv("QUILLMONT_MAPI_OUTBOX", strOutbox.toLocal8Bit());
    QVERIFY(startLogging());
    QM_LOG_ERROR("an error for the report");
    ServicesFixture aFixture;
    aFixture.window()->aSettings.setErrorReportEMailAddress(QStringLiteral("ops@example.org"));
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::No);
    QCloseEvent aEvent;
    QCoreApplication::sendEvent(aFixture.window(), &aEvent);
    QVERIFY(aEvent.isAccepted());
    QVERIFY(filesIn(strOutbox).isEmpty());
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// Both ways of sending are available. The mail must go to the Notes outbox and the MAPI outbox
// must stay empty, so Notes comes first.
void TestDebugReport::sentThroughNotesMail()
{
    const NotesTestEnvironment aEnvironment = NotesTestEnvironment::make(QStringLiteral("report-notes"));
    const QString strMapiOutbox = TestSupport::newEmptyDir(QStringLiteral("report-notes-mapi"));
    qputenv("QUILLMONT_MAPI_OUTBOX", strMapiOutbox.toLocal8Bit());
    QVERIFY(startLogging());
    QM_LOG_ERROR("an error for the report");
    ServicesFixture aFixture;
    // Points the program to the ini file of the test environment, so that Notes counts as present.
    QSettings().setValue(QStringLiteral("Lotus Notes/IniFile"), aEnvironment.strIni);
    aFixture.window()->aSettings.setErrorReportEMailAddress(QStringLiteral("ops@example.org"));
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::Yes);
    QVERIFY(aFixture.window()->askAndSendErrorReport());
    // Exactly one file: the report must not be sent twice.
    QCOMPARE(filesIn(aEnvironment.strOutbox).count(), 1);
    QVERIFY(filesIn(strMapiOutbox).isEmpty());
    QFile aMail(QDir(aEnvironment.strOutbox).filePath(filesIn(aEnvironment.strOutbox).first()));
    QVERIFY(aMail.open(QIODevice::ReadOnly));
    const QByteArray aContent = aMail.readAll();
    QVERIFY(aContent.contains("ops@example.org"));
    // The attachment carries the log's file name, the last part of strLogFile.
    QVERIFY(aContent.contains("report.log"));
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Error Report has been Sent"));
    QCOMPARE(aRecord.strText, QStringLiteral("Thank you! - The log file has been sent to\nops@example.org\nusing "
                                             "IBM Notes.\n\nIt has also been saved in your e-mail database."));
}

void TestDebugReport::sentThroughMapiWithoutNotes()
{
    // Removes the variable that names a Notes ini file. As init has reset the settings too, MAPI
    // is the only way left.
    EnvironmentVariable aIni("QUILLMONT_NOTES_INI", QByteArray(), false);
    const QString strOutbox = TestSupport::newEmptyDir(QStringLiteral("report-mapi"));
    qputenv("QUILLMONT_MAPI_OUTBOX", strOutbox.toLocal8Bit());
    QVERIFY(startLogging());
    QM_LOG_ERROR("an error for the report");
    ServicesFixture aFixture;
    aFixture.window()->aSettings.setErrorReportEMailAddress(QStringLiteral("ops@example.org"));
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::Yes);
    QVERIFY(aFixture.window()->askAndSendErrorReport());
    QCOMPARE(filesIn(strOutbox).count(), 1);
    QFile aMail(QDir(strOutbox).filePath(filesIn(strOutbox).first()));
    QVERIFY(aMail.open(QIODevice::ReadOnly));
    const QByteArray aContent = aMail.readAll();
    QVERIFY(aContent.contains("To: ops@example.org"));
    QVERIFY(aContent.contains("Subject: Error report generated by the 'Quillmont'"));
    QVERIFY(aContent.contains("filename=\"report.log\""));
    // No particular success prompt is demanded here; the test only makes sure that none of the
    // prompts reports a failure.
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        QVERIFY(rRecord.strTitle != QStringLiteral("Sending Error Report Failed"));
}

// Only the start of the text is fixed, because the words after "which means: '" describe the error
// code. The injected codes are unsigned long to match the column, and 0x80004005 is shown in
// decimal as 2147500037.
void TestDebugReport::failureTexts_data()
{
    QTest::addColumn<bool>("bOutbox");
    QTest::addColumn<unsigned long>("iInjected");
    QTest::addColumn<QString>("strStart");
    QTest::addColumn<bool>("bHint");
    QTest::newRow("no mail runtime")
        << false << 0ul
        << QStringLiteral("Sending the error log failed.\n\nA MAPI runtime (for sending e-mails) could not be started.")
        << false;
    QTest::newRow("unspecified failure: the registry hint")
        << true << 0x80004005ul
        << QStringLiteral("Sending the error log failed.\n\nYour e-mail system shows the error: 2147500037, which means: '")
        << true;
    QTest::newRow("unknown recipient")
        << true << 14ul
        << QStringLiteral("Sending the error log failed.\n\nYour e-mail system shows the error: 14, which means: '")
        << false;
}

void TestDebugReport::failureTexts()
{
    QFETCH(bool, bOutbox);
    QFETCH(unsigned long, iInjected);
    QFETCH(QString, strStart);
    QFETCH(bool, bHint);
    EnvironmentVariable aIni("QUILLMONT_NOTES_INI", QByteArray(), false);
    // Without the outbox variable there is no MAPI runtime to start, which is the first row's
    // case.
    if (bOutbox)
        qputenv("QUILLMONT_MAPI_OUTBOX", TestSupport::newEmptyDir(QStringLiteral("report-fail")).toLocal8Bit());
    // Has to be set before the send. The value 0 injects no failure, and cleanup puts it back to
    // 0.
    SimpleMapi::setInjectedResult("MAPISendMail", iInjected);
    QVERIFY(startLogging());
    QM_LOG_ERROR("an error for the report");
    ServicesFixture aFixture;
    aFixture.window()->aSettings.setErrorReportEMailAddress(QStringLiteral("ops@example.org"));
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::Yes);
    // The report failed, the shut-down goes on.
    QVERIFY(aFixture.window()->askAndSendErrorReport());
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.eKind, PromptRecord::PK_WARNING);
    QCOMPARE(aRecord.strTitle, QStringLiteral("Sending Error Report Failed"));
    QVERIFY2(aRecord.strText.startsWith(strStart), qPrintable(aRecord.strText));
    // The prompt shows the path with the system's own separators, so the expected text is
    // converted in the same way.
    const QString strRequest = QStringLiteral("\n\nWe kindly ask you to send us the file '%1'.")
                                   .arg(QDir::toNativeSeparators(strLogFile));
    QVERIFY2(aRecord.strText.contains(strRequest), qPrintable(aRecord.strText));
    const QString strHint = QStringLiteral("\n\nHint:\nYou can set the default e-mail client in the Microsoft "
                                           "Windows registry.\nThe key is 'HKEY_CURRENT_USER\\Software\\Clients\\Mail'."
                                           "\nYou can set the (Standard) value to the name of your e-mail "
                                           "application. For example: 'Lotus Notes'.");
    // Works in both directions: the hint must be there in the row that expects it and must be
    // absent in the others.
    QCOMPARE(aRecord.strText.endsWith(strRequest + strHint), bHint);
    // Without the hint, the request for the log file has to be the last thing in the text.
    if (!bHint)
        QVERIFY(aRecord.strText.endsWith(strRequest));
}

void TestDebugReport::missingLogFileIsAskedFor()
{
    // Logging without a file: no candidate exists.
    const QString strOutbox = TestSupport::newEmptyDir(QStringLiteral("report-nolog"));
    qputenv("QUILLMONT_MAPI_OUTBOX", strOutbox.toLocal8Bit());
    // Ends any logging that an earlier test left running, so that no open log file can be found.
    terminateLog4cxx();
    // Names a log file that does not exist, so the setting alone must not count as a log.
    QSettings().setValue(QStringLiteral("Logging/TargetFile"), strLogFile);
    ServicesFixture aFixture;
    // No driver is there yet to answer a dialog, so with false the call must return without
    // asking.
    QVERIFY(aFixture.window()->getErrorLogFile(false).isEmpty());
    aFixture.window()->aSettings.setErrorReportEMailAddress(QStringLiteral("ops@example.org"));
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::Yes);
    // The answers are queued in the order in which the dialogs appear: first the report question,
    // then the choice of the log file.
    aDriver.queue([](QFileDialog* pDialog) { pDialog->reject(); });
    // False keeps the program open: the user wanted to send the report but gave no file for it.
    QVERIFY(!aFixture.window()->askAndSendErrorReport());
    QCOMPARE(aDriver.countOf<QFileDialog>(), 1);
    QCOMPARE(aDriver.titlesOf<QFileDialog>().first(), QStringLiteral("Open Log File:"));
    QVERIFY(filesIn(strOutbox).isEmpty());
}

// The log file vanished while logging runs: the question for it is
// cancelled, the program stays open and goes on logging.
void TestDebugReport::cancelledLogFileKeepsLogging()
{
    const QString strOutbox = TestSupport::newEmptyDir(QStringLiteral("report-keeplog"));
    qputenv("QUILLMONT_MAPI_OUTBOX", strOutbox.toLocal8Bit());
    QVERIFY(startLogging());
    QM_LOG_ERROR("an error for the report");
    // Confirms that the logger writes to a file before that file is taken away; without this the
    // same check at the end would prove nothing.
    QVERIFY(!getLog4cxxFileAppenderFiles().isEmpty());
    QVERIFY(QFile::remove(strLogFile));
    ServicesFixture aFixture;
    // The log file was in use but is gone from the disk, so its name must not be returned.
    QVERIFY(aFixture.window()->getErrorLogFile(false).isEmpty());
    aFixture.window()->aSettings.setErrorReportEMailAddress(QStringLiteral("ops@example.org"));
    ModalDriver aDriver;
    answerDialog(aDriver, QMessageBox::Yes);
    aDriver.queue([](QFileDialog* pDialog) { pDialog->reject(); });
    QVERIFY(!aFixture.window()->askAndSendErrorReport());
    QCOMPARE(aDriver.countOf<QFileDialog>(), 1);
    // The logger must still have its file after the cancelled question, so asking for the report
    // must not leave logging switched off.
    QVERIFY(!getLog4cxxFileAppenderFiles().isEmpty());
    QVERIFY(filesIn(strOutbox).isEmpty());
    terminateLog4cxx();
}
