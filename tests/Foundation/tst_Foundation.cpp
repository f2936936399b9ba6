// Start-up decisions, logging, toolkit message routing, exception texts,
// modification marks and the object-deletion log.

#include "ModalDriver.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgSendDebugReport.h"
#include "DirtyMarker/DirtyMarker.h"
#include "Exceptions/Win32Exception.h"
#include "GarbageCollector/GarbageCollector.h"
#include "MySettings/SettingsKeys.h"
#include "Startup/MessageHandler.h"
#include "Startup/StartupOptions.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryFile>

#include <log4cxx/logger.h>
#include <log4cxx/rolling/rollingfileappender.h>

#include <cstdio>
#include <unistd.h>

namespace
{
// Makes both DirtyMarker constructors available without adding anything, so the marks can be
// tested apart from any real item.
class PlainMarker : public DirtyMarker
{
public:
    PlainMarker() = default;
    PlainMarker(bool bNew, bool bDirty) : DirtyMarker(bNew, bDirty) {}
};

// A file that cannot be opened gives an empty string, so callers cannot tell a missing file from
// an empty one; tests that care check QFile::exists() themselves.
QString readFile(const QString& strPath)
{
    QFile aFile(strPath);
    if (!aFile.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(aFile.readAll());
}

// Returns the first rolling file appender of the "MyApp" logger. The cast gives null for appenders
// of another type, and the result is null when there is none, so callers check it before use.
log4cxx::rolling::RollingFileAppenderPtr myAppAppender()
{
    const log4cxx::AppenderList listAppenders = log4cxx::Logger::getLogger("MyApp")->getAllAppenders();
    for (const log4cxx::AppenderPtr& pAppender : listAppenders)
        if (auto pRolling = log4cxx::cast<log4cxx::rolling::RollingFileAppender>(pAppender))
            return pRolling;
    return log4cxx::rolling::RollingFileAppenderPtr();
}

// Captures what is written to standard error while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Text still buffered belongs to the real standard error and must leave before the
        // descriptor is redirected.
        fflush(stderr);
        aFile.open();
        // Keeps a duplicate of the original descriptor, without which release() could not restore
        // it. Redirecting the descriptor itself also catches output that does not go through Qt.
        iSaved = dup(fileno(stderr));
        dup2(aFile.handle(), fileno(stderr));
    }
    // Restores standard error even when text() was not called, for instance because a check failed
    // and left the test early.
    ~StderrCapture() { release(); }
    // Ends the capture and then reads it. A second call returns the same text, as release() does
    // nothing the second time and reading starts at the beginning again.
    QString text()
    {
        release();
        // The redirected descriptor shares its file position with aFile, so after writing it
        // stands at the end and has to be moved back.
        aFile.seek(0);
        return QString::fromLocal8Bit(aFile.readAll());
    }

private:
    void release()
    {
        // A negative iSaved means that the capture has already ended; this lets text() and the
        // destructor both call release().
        if (iSaved < 0)
            return;
        // Without this flush, text still buffered would go to the real standard error after the
        // switch and be missing from the capture.
        fflush(stderr);
        dup2(iSaved, fileno(stderr));
        close(iSaved);
        iSaved = -1;
    }
    QTemporaryFile aFile;
    int iSaved = -1;
};
} // namespace

// Each test starts with reset settings and an empty log directory from init(). Tests that need
// logging call startLogging(), which stores the wanted settings and initializes the logger from
// them, then log something and read the file back through logText() or readFile(). The close and
// report tests build a real AppWin, send it close events and answer its dialogs through a
// ModalDriver or look at the recorded prompts.
class TestFoundation : public QObject
{
    Q_OBJECT

private:
    // Set anew by init(); startLogging() uses it as the target unless the test names a target file
    // itself.
    QString strLogFile;

    // Starts logging on a fresh file with the given "Logging" settings.
    bool startLogging(const QVariantMap& mapLogging = QVariantMap())
    {
        QSettings aSettings;
        aSettings.beginGroup(SettingsKeys::GROUP_LOGGING);
        // The test is for the key, not the value, so a target file passed in as an empty string is
        // kept and not replaced by strLogFile.
        if (!mapLogging.contains(QString::fromLatin1(SettingsKeys::TARGET_FILE)))
            aSettings.setValue(SettingsKeys::TARGET_FILE, strLogFile);
        for (auto it = mapLogging.cbegin(); it != mapLogging.cend(); ++it)
            aSettings.setValue(it.key(), it.value());
        aSettings.endGroup();
        aSettings.sync();
        return initializeLog4cxxInterface("");
    }

    // Closes the appenders before reading, so it belongs after the last line to be logged; to log
    // again, a test has to start logging anew.
    QString logText()
    {
        closeLog4cxxAppenders();
        return readFile(strLogFile);
    }

private slots:
    // QtTest calls this before each test function and each data row, so rows do not see each
    // other's settings, prompts or log lines.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        strLogFile = TestSupport::newEmptyDir(QStringLiteral("log")) + QStringLiteral("/test.log");
    }

    // Runs after a failed test as well, so that no appender keeps a file open into the next one.
    void cleanup() { closeLog4cxxAppenders(); }

    void splashScreenDecision_data()
    {
        QTest::addColumn<QVariant>("vSetting");
        QTest::addColumn<QStringList>("strListArguments");
        QTest::addColumn<bool>("bShown");
        // A default-constructed QVariant is invalid and stands for a key that is absent from the
        // settings.
        const QVariant vMissing;
        QTest::newRow("key missing, no switch") << vMissing << QStringList{"quillmont"} << true;
        QTest::newRow("key missing, -NOLOGO") << vMissing << QStringList{"quillmont", "-NOLOGO"} << false;
        QTest::newRow("lowercase -nologo") << vMissing << QStringList{"quillmont", "-nologo"} << false;
        QTest::newRow("mixed case -NoLogo") << vMissing << QStringList{"quillmont", "-NoLogo"} << false;
        QTest::newRow("key false, no switch") << QVariant(false) << QStringList{"quillmont"} << false;
        QTest::newRow("key true, other args") << QVariant(true) << QStringList{"quillmont", "-DEPTS"} << true;
    }

    // The splash screen is shown when the setting is true or missing, and the -NOLOGO switch, in
    // upper, lower or mixed case, hides it. Other switches such as -DEPTS have no influence.
    void splashScreenDecision()
    {
        QFETCH(QVariant, vSetting);
        QFETCH(QStringList, strListArguments);
        QFETCH(bool, bShown);
        QSettings aSettings;
        // An invalid value is not written, since the row is about a key that does not exist rather
        // than one with an empty value.
        if (vSetting.isValid())
            aSettings.setValue(QStringLiteral("Startup/ShowSplashScreen"), vSetting);
        QCOMPARE(StartupOptions::shouldShowSplashScreen(aSettings, strListArguments), bShown);
    }

    // The settings build on each other: first the default name, then a stored name that replaces
    // it, and last UsePropertiesFile, which gives an empty result although the name is still
    // stored.
    void propertiesFileName()
    {
        QSettings aSettings;
        QCOMPARE(StartupOptions::propertiesFileName(aSettings), QStringLiteral("logging.properties"));
        aSettings.setValue(QStringLiteral("Logging/PropertiesFile"), QStringLiteral("mine.properties"));
        QCOMPARE(StartupOptions::propertiesFileName(aSettings), QStringLiteral("mine.properties"));
        aSettings.setValue(QStringLiteral("Logging/UsePropertiesFile"), false);
        QVERIFY(StartupOptions::propertiesFileName(aSettings).isEmpty());
    }

    void logLineLayout()
    {
        QVERIFY(startLogging());
        logWarn("something odd", "/src/Items/Person.cpp", "bool Person::setLogin(const QString&)", 42);
        const QString strText = logText();
        const QStringList strListLines = strText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line comes from starting the log and one from the warning, so a further message
        // during start-up would fail here.
        QCOMPARE(strListLines.count(), 2);
        // The level is padded to five characters, so INFO and WARN are followed by two blanks
        // before the bracket.
        const QRegularExpression aStarted(
            QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d INFO  \[.+\] - \*\*\*\*\*\* log4cxx started \*\*\*\*\* \[.+\]$)"));
        QVERIFY2(aStarted.match(strListLines.at(0)).hasMatch(), qPrintable(strListLines.at(0)));
        // The last bracket has to contain the file name and then the line number 42; how the rest
        // of the location is written is left open.
        const QRegularExpression aWarn(
            QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d WARN  \[.+\] - something odd \[.*Person\.cpp.*42.*\]$)"));
        QVERIFY2(aWarn.match(strListLines.at(1)).hasMatch(), qPrintable(strListLines.at(1)));
    }

    void levelsAndCounters_data()
    {
        QTest::addColumn<int>("iLogLevel");
        QTest::addColumn<bool>("bDebugWritten");
        QTest::addColumn<bool>("bWarnWritten");
        QTest::addColumn<bool>("bErrorWritten");
        QTest::addColumn<bool>("bFatalWritten");
        // The numbers are log4cxx's own level values. A threshold lets through its own level and
        // those above it: 40000 drops warnings, which are 30000, and keeps errors at 40000 and
        // fatal messages at 50000.
        QTest::newRow("DEBUG") << 10000 << true << true << true << true;
        QTest::newRow("INFO (default)") << 20000 << false << true << true << true;
        QTest::newRow("ERROR suppresses warnings") << 40000 << false << false << true << true;
        QTest::newRow("FATAL") << 50000 << false << false << false << true;
        QTest::newRow("OFF") << 2147483647 << false << false << false << false;
    }

    // Logs through every level at one threshold and checks the counters and the file side by side:
    // a message that the threshold suppresses is neither counted nor written.
    void levelsAndCounters()
    {
        QFETCH(int, iLogLevel);
        QFETCH(bool, bDebugWritten);
        QFETCH(bool, bWarnWritten);
        QFETCH(bool, bErrorWritten);
        QFETCH(bool, bFatalWritten);
        QVERIFY(startLogging({{QStringLiteral("LogLevel"), iLogLevel}}));
        // The counters may already have been raised by earlier tests or rows, so the start values
        // are taken and differences compared.
        const int iWarn = getWarnCount();
        const int iError = getErrorCount();
        const int iFatal = getFatalCount();

        QM_LOG_DEBUG("debug line");
        QM_LOG_WARN("warn line");
        QM_LOG_ERROR("error line");
        logErrorException(access_violation(nullptr, 0, nullptr), "x", __FILE__, Q_FUNC_INFO, __LINE__);
        logFatalException(win32_exception(EXCEPTION_CODE_INT_DIVIDE_BY_ZERO, nullptr), "", __FILE__, Q_FUNC_INFO,
                          __LINE__);
        logInfoForced("forced line");

        QCOMPARE(getWarnCount() - iWarn, bWarnWritten ? 1 : 0);
        // Two calls count as errors, QM_LOG_ERROR and logErrorException(), so the difference is 2
        // when errors pass and 0 when they do not.
        QCOMPARE(getErrorCount() - iError, bErrorWritten ? 2 : 0);
        QCOMPARE(getFatalCount() - iFatal, bFatalWritten ? 1 : 0);

        const QString strText = logText();
        QCOMPARE(strText.contains(QStringLiteral("debug line")), bDebugWritten);
        QCOMPARE(strText.contains(QStringLiteral("WARN  [")), bWarnWritten);
        // The line holds the exception's text, then the extra text "x", then the location in
        // brackets.
        QCOMPARE(strText.contains(QStringLiteral("- Access violation x [")), bErrorWritten);
        // The extra text is empty here, which leaves two blanks between the exception's text and
        // the bracket.
        QCOMPARE(strText.contains(QStringLiteral("FATAL [")) && strText.contains(QStringLiteral("- Division by zero  [")),
                 bFatalWritten);
        // The summary of the debug report is written whatever the level.
        QVERIFY(strText.contains(QStringLiteral("forced line")));
    }

    // A level that is none of the known values does not stop logging from starting. A FATAL line
    // naming the value is written to the log, but the fatal counter stays as it was.
    void unsupportedLogLevel()
    {
        const int iFatal = getFatalCount();
        QVERIFY(startLogging({{QStringLiteral("LogLevel"), 12345}}));
        QCOMPARE(getFatalCount(), iFatal);
        const QString strText = logText();
        QVERIFY2(strText.contains(QStringLiteral("FATAL [")) &&
                     strText.contains(QStringLiteral("Unsupported value for iLogLevel: 12345")),
                 qPrintable(strText));
    }

    // The temporary directory can be written as %TEMP% or ${TEMP} in any case and a backslash
    // works as separator, so "%TEMP%\qm-a.log" becomes qm-a.log in that directory. An empty
    // setting falls back to Quillmont.log there.
    void targetFile_data()
    {
        QTest::addColumn<QString>("strSetting");
        QTest::addColumn<QString>("strExpected");
        const QString strTemp = AppWin::getOSTempDir();
        QTest::newRow("empty") << QString() << strTemp + QStringLiteral("/Quillmont.log");
        QTest::newRow("%TEMP% with backslash") << QStringLiteral("%TEMP%\\qm-a.log") << strTemp + QStringLiteral("/qm-a.log");
        QTest::newRow("lowercase %temp%") << QStringLiteral("%temp%/qm-b.log") << strTemp + QStringLiteral("/qm-b.log");
        QTest::newRow("${TEMP}") << QStringLiteral("${TEMP}/qm-c.log") << strTemp + QStringLiteral("/qm-c.log");
        QTest::newRow("${temp} any case") << QStringLiteral("${Temp}/qm-d.log") << strTemp + QStringLiteral("/qm-d.log");
    }

    void targetFile()
    {
        QFETCH(QString, strSetting);
        QFETCH(QString, strExpected);
        // These files lie outside the test's own directory, so one left by an earlier run is
        // removed before the new log is read.
        QFile::remove(strExpected);
        QVERIFY(startLogging({{QStringLiteral("TargetFile"), strSetting}}));
        const auto pAppender = myAppAppender();
        QVERIFY(pAppender);
        // The appender reports its path with the platform's separators, while the expected path
        // uses forward slashes and has to be converted.
        QCOMPARE(QString::fromStdString(pAppender->getFile()), QDir::toNativeSeparators(strExpected));
        closeLog4cxxAppenders();
        QVERIFY(readFile(strExpected).contains(QStringLiteral("log4cxx started")));
    }

    void rollingOptions()
    {
        QVERIFY(startLogging());
        auto pAppender = myAppAppender();
        QVERIFY(pAppender);
        // Sizes are set in kilobytes and held in bytes: the default of 256 becomes 262144, and the
        // 512 set below becomes 524288.
        QCOMPARE(pAppender->getMaximumFileSize(), size_t(256 * 1024));
        QCOMPARE(pAppender->getAppend(), false);
        // Ends the first configuration before logging is started again with other options.
        closeLog4cxxAppenders();

        QVERIFY(startLogging({{QStringLiteral("MaxTargetFileSize"), 512}, {QStringLiteral("MaxLogFileIndex"), 3}}));
        pAppender = myAppAppender();
        QVERIFY(pAppender);
        QCOMPARE(pAppender->getMaximumFileSize(), size_t(512 * 1024));
        QCOMPARE(pAppender->getMaxBackupIndex(), 3);
    }

    void clearLogFileOnStartup_data()
    {
        QTest::addColumn<QVariant>("vClear");
        QTest::addColumn<bool>("bOldLineKept");
        QTest::newRow("default clears") << QVariant() << false;
        QTest::newRow("true clears") << QVariant(true) << false;
        QTest::newRow("false appends") << QVariant(false) << true;
    }

    // Puts a line into the log file before logging starts and looks for it afterwards. It survives
    // when ClearLogFileOnStartup is false and is gone when the setting is true or absent.
    void clearLogFileOnStartup()
    {
        QFETCH(QVariant, vClear);
        QFETCH(bool, bOldLineKept);
        {
            // The inner scope closes the file, and so writes the line out, before the logger opens
            // the same path.
            QFile aFile(strLogFile);
            QVERIFY(aFile.open(QIODevice::WriteOnly));
            aFile.write("an earlier run\n");
        }
        QVariantMap mapLogging;
        // Without a value the key is left out, which makes the row test the default.
        if (vClear.isValid())
            mapLogging.insert(QStringLiteral("ClearLogFileOnStartup"), vClear);
        QVERIFY(startLogging(mapLogging));
        QCOMPARE(logText().contains(QStringLiteral("an earlier run")), bOldLineKept);
    }

    // Goes through three cases in order: a properties file that is found, one that is missing, and
    // one that lies just in the working directory. The second relies on the target file stored in
    // the settings during the first.
    void propertiesFileChoice()
    {
        // A properties file beside the settings file replaces the settings.
        const QString strOther = TestSupport::newEmptyDir(QStringLiteral("props")) + QStringLiteral("/props.log");
        // Placed in the directory of the settings file, because a bare name is looked up there.
        const QString strProperties =
            QFileInfo(TestSupport::settingsFileName()).absolutePath() + QStringLiteral("/qm-test.properties");
        {
            QFile aFile(strProperties);
            QVERIFY(aFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // arg() replaces %1 with the path and leaves %m and %n alone, because it treats just a
            // percent sign followed by digits as a place marker.
            aFile.write(QStringLiteral("log4j.logger.MyApp=DEBUG, F\n"
                                       "log4j.appender.F=org.apache.log4j.FileAppender\n"
                                       "log4j.appender.F.File=%1\n"
                                       "log4j.appender.F.layout=org.apache.log4j.PatternLayout\n"
                                       "log4j.appender.F.layout.ConversionPattern=%m%n\n")
                            .arg(strOther)
                            .toLocal8Bit());
        }
        // Stored although the properties file should win; the check that strLogFile does not exist
        // afterwards proves that the setting was not used.
        QSettings().setValue(QStringLiteral("Logging/TargetFile"), strLogFile);
        QVERIFY(initializeLog4cxxInterface("qm-test.properties"));
        // The file sets the logger to DEBUG, so this line also shows that the level came from
        // there.
        QM_LOG_DEBUG("through the properties file");
        closeLog4cxxAppenders();
        QVERIFY(readFile(strOther).contains(QStringLiteral("through the properties file")));
        QVERIFY(!QFile::exists(strLogFile));

        // A missing properties file falls back to the settings without a message.
        QVERIFY(initializeLog4cxxInterface("does-not-exist.properties"));
        closeLog4cxxAppenders();
        QVERIFY(readFile(strLogFile).contains(QStringLiteral("log4cxx started")));

        // A relative name is never taken from the working directory.
        const QString strWorkDir = TestSupport::newEmptyDir(QStringLiteral("cwd"));
        // The copy has valid content, so the empty result below is due to its location and not to
        // what it contains.
        QFile::copy(strProperties, strWorkDir + QStringLiteral("/planted.properties"));
        const QString strOldCwd = QDir::currentPath();
        QDir::setCurrent(strWorkDir);
        QVERIFY(resolveLog4cxxPropertiesFile(QStringLiteral("planted.properties")).isEmpty());
        // The working directory belongs to the whole process and would otherwise stay changed for
        // later tests.
        QDir::setCurrent(strOldCwd);
        QFile::remove(strProperties);
    }

    // After terminateLog4cxx() a logging call must be harmless: the closing line is in the file
    // and the later error is not.
    void terminateWritesClosingLine()
    {
        QVERIFY(startLogging());
        QVERIFY(terminateLog4cxx());
        QM_LOG_ERROR("after the end");
        const QString strText = readFile(strLogFile);
        QVERIFY(strText.contains(QStringLiteral("****** log4cxx finished *****")));
        QVERIFY(!strText.contains(QStringLiteral("after the end")));
    }

    // Fatal messages are a special case: standard error shows them as "Fatal: ", but the log has
    // them at level ERROR, with "Fatal: " put before the text.
    void toolkitMessageRouting_data()
    {
        QTest::addColumn<int>("iType");
        QTest::addColumn<QString>("strStderrPrefix");
        QTest::addColumn<QString>("strLogged");
        QTest::newRow("debug") << int(QtDebugMsg) << QStringLiteral("Debug: ") << QStringLiteral("DEBUG [");
        QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("Warning: ") << QStringLiteral("WARN  [");
        QTest::newRow("critical") << int(QtCriticalMsg) << QStringLiteral("Critical: ") << QStringLiteral("ERROR [");
        QTest::newRow("fatal") << int(QtFatalMsg) << QStringLiteral("Fatal: ") << QStringLiteral("ERROR [");
    }

    // Calls the handler directly instead of using qWarning() or qFatal(), since qFatal() would end
    // the test program after the handler returned.
    void toolkitMessageRouting()
    {
        QFETCH(int, iType);
        QFETCH(QString, strStderrPrefix);
        QFETCH(QString, strLogged);
        // At the default level the row for debug messages would find nothing in the log, so the
        // threshold is lowered to 10000.
        QVERIFY(startLogging({{QStringLiteral("LogLevel"), 10000}}));
        const QMessageLogContext aContext("widget.cpp", 17, "void Widget::paint()", "default");
        QString strStderr;
        {
            StderrCapture aCapture;
            noisyFailureMsgHandler(QtMsgType(iType), aContext, QStringLiteral("the message"));
            strStderr = aCapture.text();
        }
        // Standard error gets the kind, the text and the place of the message, as in "Warning: the
        // message (widget.cpp:17, void Widget::paint())" with a line break at the end.
        QCOMPARE(strStderr, strStderrPrefix + QStringLiteral("the message (widget.cpp:17, void Widget::paint())\n"));
        const QString strText = logText();
        const QString strExpectedMessage =
            iType == QtFatalMsg ? QStringLiteral("Fatal: the message") : QStringLiteral("the message");
        QVERIFY2(strText.contains(strLogged) && strText.contains(QStringLiteral("- ") + strExpectedMessage + QStringLiteral(" [")),
                 qPrintable(strText));
        // The location logged is the handler's own, not the message's.
        QVERIFY(strText.contains(QStringLiteral("MessageHandler.cpp")));
        QVERIFY(!strText.contains(QStringLiteral("widget.cpp")));
    }

    // Both division codes share one text, and a code without a text of its own, such as stack
    // overflow, gets the general "Win32 exception".
    void exceptionTexts_data()
    {
        QTest::addColumn<uint>("iCode");
        QTest::addColumn<QString>("strText");
        QTest::newRow("access violation") << uint(0xC0000005u) << QStringLiteral("Access violation");
        QTest::newRow("float division") << uint(0xC000008Eu) << QStringLiteral("Division by zero");
        QTest::newRow("integer division") << uint(0xC0000094u) << QStringLiteral("Division by zero");
        QTest::newRow("stack overflow") << uint(0xC00000FDu) << QStringLiteral("Win32 exception");
    }

    void exceptionTexts()
    {
        QFETCH(uint, iCode);
        QFETCH(QString, strText);
        const win32_exception aException(iCode, nullptr);
        QCOMPARE(QString::fromLatin1(aException.what()), strText);
        QCOMPARE(aException.code(), iCode);
        try
        {
            // Thrown and caught as std::exception to make sure that code knowing just the standard
            // base class gets the same text.
            throw aException;
        }
        catch (const std::exception& rException)
        {
            QCOMPARE(QString::fromLatin1(rException.what()), strText);
        }
    }

    // The translator itself, fed the exception record the platform hands
    // it: what it throws for each code, on every platform.
    void translatorThrowsForEachCode_data()
    {
        QTest::addColumn<uint>("iCode");
        QTest::addColumn<QString>("strText");
        QTest::addColumn<bool>("bAccessViolation");
        QTest::newRow("access violation") << uint(0xC0000005u) << QStringLiteral("Access violation") << true;
        QTest::newRow("float division") << uint(0xC000008Eu) << QStringLiteral("Division by zero") << false;
        QTest::newRow("integer division") << uint(0xC0000094u) << QStringLiteral("Division by zero") << false;
        QTest::newRow("illegal instruction") << uint(0xC000001Du) << QStringLiteral("Win32 exception") << false;
    }

    // Builds an exception record by hand and passes it to the translator twice, first as a write
    // fault and then as a read fault. The codes that are no access violation must arrive as the
    // plain base class with code and address intact.
    void translatorThrowsForEachCode()
    {
        QFETCH(uint, iCode);
        QFETCH(QString, strText);
        QFETCH(bool, bAccessViolation);
        int iData = 0;
        StructuredExceptionRecord aRecord;
        aRecord.ExceptionCode = iCode;
        // The address of a local variable serves as the place of the fault, so the value returned
        // by where() can be compared exactly.
        aRecord.ExceptionAddress = &iCode;
        aRecord.NumberParameters = 2;
        // For an access violation the first word tells the kind of access, 1 for a write, and the
        // second holds the address of the data.
        aRecord.ExceptionInformation[0] = 1;
        aRecord.ExceptionInformation[1] = reinterpret_cast<std::uintptr_t>(&iData);
        StructuredExceptionPointers aPointers;
        aPointers.ExceptionRecord = &aRecord;
        bool bThrown = false;
        // The handler for access_violation has to come first: it derives from win32_exception,
        // whose handler would otherwise take both.
        try
        {
            translateStructuredException(iCode, &aPointers);
        }
        catch (const access_violation& rViolation)
        {
            bThrown = true;
            QVERIFY(bAccessViolation);
            QVERIFY(rViolation.isWrite());
            QCOMPARE(rViolation.dataAddress(), static_cast<const void*>(&iData));
            QCOMPARE(QString::fromLatin1(rViolation.what()), strText);
        }
        catch (const win32_exception& rException)
        {
            bThrown = true;
            QVERIFY(!bAccessViolation);
            QCOMPARE(rException.code(), iCode);
            QCOMPARE(rException.where(), static_cast<const void*>(&iCode));
            QCOMPARE(QString::fromLatin1(rException.what()), strText);
        }
        // Had the translator returned without throwing, neither handler would have run and their
        // checks would have been passed over unnoticed.
        QVERIFY(bThrown);
        // A read fault: the first information word is 0.
        aRecord.ExceptionInformation[0] = 0;
        // For codes other than the access violation this second call ends in the general handler,
        // where the record's first word plays no part.
        try
        {
            translateStructuredException(iCode, &aPointers);
        }
        catch (const access_violation& rViolation)
        {
            QVERIFY(!rViolation.isWrite());
        }
        catch (const std::exception&)
        {
            QVERIFY(!bAccessViolation);
        }
        // Installing is harmless here, whatever the platform offers.
        installStructuredExceptionTranslator();
    }

    // The second constructor argument has the meaning of the record's first information word: 1 is
    // a write and 0 a read.
    void accessViolation()
    {
        int iData = 0;
        const access_violation aWrite(nullptr, 1, &iData);
        QVERIFY(aWrite.isWrite());
        QCOMPARE(aWrite.dataAddress(), static_cast<const void*>(&iData));
        QCOMPARE(QString::fromLatin1(aWrite.what()), QStringLiteral("Access violation"));
        QVERIFY(!access_violation(nullptr, 0, nullptr).isWrite());
        // Caught through the base class, as every guard does.
        try
        {
            throw aWrite;
        }
        catch (const win32_exception& rException)
        {
            // The code is not given to the constructor, yet the base class must report the one for
            // access violations.
            QCOMPARE(rException.code(), EXCEPTION_CODE_ACCESS_VIOLATION);
        }
    }

    // New, dirty and deleted are separate marks: setting or resetting one must leave the other two
    // as they are.
    void dirtyMarker()
    {
        const PlainMarker aNew(true, false);
        QVERIFY(aNew.isNew());
        QVERIFY(!aNew.isDirty());
        QVERIFY(!aNew.isDeleted());
        const PlainMarker aDirty(false, true);
        QVERIFY(!aDirty.isNew());
        QVERIFY(aDirty.isDirty());

        PlainMarker aMarker;
        QVERIFY(!aMarker.isNew() && !aMarker.isDirty() && !aMarker.isDeleted());
        aMarker.setDeleted();
        QVERIFY(aMarker.isDeleted());
        QVERIFY(!aMarker.isDirty());
        QVERIFY(!aMarker.isNew());
        // The mark is a flag and not a counter: one setDirty() followed by two resets ends at not
        // dirty, and the second reset changes nothing.
        aMarker.setDirty();
        aMarker.resetDirty();
        aMarker.resetDirty();
        QVERIFY(!aMarker.isDirty());
        QVERIFY(aMarker.isDeleted());
        aMarker.setNew();
        aMarker.resetDeleted();
        QVERIFY(aMarker.isNew() && !aMarker.isDeleted());
        aMarker.resetNew();
        QVERIFY(!aMarker.isNew());
    }

    // The numbers are created, deleted and counted objects. Equal created and deleted numbers give
    // no row, even with a count of 7. For 5 and 3 a count of 2 gives the plain row, and a count of
    // 1 gives the row that states the mismatch.
    void garbageCollectorRows()
    {
        QVERIFY(GarbageCollector::createRow(QStringLiteral("Persons: "), 5, 5, 7).isEmpty());
        QCOMPARE(GarbageCollector::createRow(QStringLiteral("Persons: "), 5, 3, 2), QStringLiteral("\nPersons: 5 - 3 = 2"));
        QCOMPARE(GarbageCollector::createRow(QStringLiteral("Persons: "), 5, 3, 1),
                 QStringLiteral("\nPersons:  iCreated - iDeleted != iCount -> 5 - 3  != 1"));
    }

    void garbageCollectorReport()
    {
        GarbageCollector aCollector;
        QFile::remove(GarbageCollector::reportFileName());
        QVERIFY(!aCollector.isThereSomethingNotDeleted());
        // With nothing left over, terminate() succeeds and leaves no report file behind; the file
        // was removed above so that an old one cannot spoil the check.
        QVERIFY(aCollector.terminate());
        QVERIFY(!QFile::exists(GarbageCollector::reportFileName()));

        // A plain integer stands for a person, as the collector is handed just a kind and an
        // address.
        int iObject = 0;
        aCollector.created(GarbageCollector::GC_PERSONS, &iObject);
        QVERIFY(aCollector.isThereSomethingNotDeleted());
        const QString strReport = aCollector.toString();
        QVERIFY(strReport.startsWith(QStringLiteral("Statistics, ")));
        // Persons is the one kind with a difference, so its row is the last thing in the report
        // and directly follows the heading.
        QVERIFY(strReport.endsWith(QStringLiteral(":\nPersons: 1 - 0 = 1")));
        aCollector.deleted(GarbageCollector::GC_PERSONS, &iObject);
        QVERIFY(!aCollector.isThereSomethingNotDeleted());
    }

    void mainWindowStartAndClose()
    {
        // A report left by an earlier run is removed when the window is built.
        {
            QFile aFile(GarbageCollector::reportFileName());
            // The check below asks whether the file is gone, so the window must be built after
            // this block has closed it.
            if (aFile.open(QIODevice::WriteOnly))
                aFile.write("old");
        }
        QVERIFY(startLogging());
        AppWin aWindow;
        QVERIFY(!QFile::exists(GarbageCollector::reportFileName()));

        aWindow.showLoggingEnvironmentNotInitializedMessage();
        // Takes the newest prompt, so the check does not depend on prompts recorded earlier.
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_INFORMATION);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Startup Error"));
        QCOMPARE(aRecord.strText, QStringLiteral("The logging environment could not be initialized.\n"
                                                 "The application will not log any messages or errors."));
        QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));

        QVERIFY(!QFile::exists(GarbageCollector::reportFileName()));
    }

    void closeOffersReportAfterErrors()
    {
        QVERIFY(startLogging());
        // An error must have been counted before the close, as this is what makes the window offer
        // the report.
        QM_LOG_ERROR("pOrgaDB is NULL");
        QVERIFY(getErrorCount() >= 1);
        AppWin aWindow;

        // Cancelling the report cancels the close, and logging goes on.
        TestSupport::prompts().clear();
        ModalDriver aDriver;
        // The answer is queued before the event is sent, because sendEvent() does not return until
        // the modal dialog has been closed.
        aDriver.queue([](DlgSendDebugReport* pDialog) { pDialog->reject(); });
        QCloseEvent aCancelled;
        QCoreApplication::sendEvent(&aWindow, &aCancelled);
        QVERIFY(!aCancelled.isAccepted());
        QCOMPARE(aDriver.countOf<DlgSendDebugReport>(), 1);
        // A cancelled close must also take back the closing state, so that the window can go on
        // working and be closed later.
        QVERIFY(!aWindow.bClosing);
        QM_LOG_INFO("still logging");
        QVERIFY(!readFile(strLogFile).contains(QStringLiteral("log4cxx finished")));

        // Declining closes without a report.
        aDriver.queue([](DlgSendDebugReport* pDialog) { pDialog->getNoButton()->click(); });
        // A new event is used because the first one already carries the refusal.
        QCloseEvent aDeclined;
        QCoreApplication::sendEvent(&aWindow, &aDeclined);
        QVERIFY(aDeclined.isAccepted());
        const QString strText = readFile(strLogFile);
        QVERIFY(strText.contains(QStringLiteral("still logging")));
        // The closing line shows that accepting the close also ended the logging, which the
        // cancelled attempt above must not do.
        QVERIFY(strText.contains(QStringLiteral("****** log4cxx finished *****")));
    }

    // Runs the report three times on the same window: without an address, with one, and without a
    // mail runtime. In all three askAndSendErrorReport() returns true, so a report that could not
    // be sent does not hold up the close.
    void reportSentByMail()
    {
        QVERIFY(startLogging());
        QM_LOG_ERROR("an error for the report");
        const QString strOutbox = TestSupport::newEmptyDir(QStringLiteral("outbox"));
        // With this variable set, mails end up as files in the given directory, where the test can
        // count and read them.
        qputenv("QUILLMONT_MAPI_OUTBOX", strOutbox.toLocal8Bit());
        AppWin aWindow;
        ModalDriver aDriver;
        // A default answer instead of a queued one, because the dialog appears more than once in
        // this test.
        aDriver.setDefault([](DlgSendDebugReport* pDialog) { pDialog->getYesButton()->click(); });

        // No address stored and none given: nothing is sent, the close goes on.
        TestSupport::prompts().clear();
        QVERIFY(aWindow.askAndSendErrorReport());
        // The last prompt is the question for an address; it got none, so the outbox stays empty.
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_TEXT_INPUT);
        QVERIFY(QDir(strOutbox).entryList(QDir::Files).isEmpty());

        // With an address the log goes out as an attachment.
        QVERIFY(startLogging());
        QM_LOG_ERROR("a second error");
        aWindow.aSettings.setErrorReportEMailAddress(QStringLiteral("ops@example.org"));
        TestSupport::prompts().clear();
        QVERIFY(aWindow.askAndSendErrorReport());
        const QStringList strListMails = QDir(strOutbox).entryList(QDir::Files);
        // The first round left nothing in the outbox, so the single file is the mail of this
        // round.
        QCOMPARE(strListMails.count(), 1);
        QFile aMail(QDir(strOutbox).filePath(strListMails.first()));
        QVERIFY(aMail.open(QIODevice::ReadOnly));
        const QByteArray aContent = aMail.readAll();
        QVERIFY(aContent.contains("To: ops@example.org"));
        QVERIFY(aContent.contains("Subject: Error report generated by the 'Quillmont'"));
        QVERIFY(aContent.contains("\r\nErrors: "));
        // The attachment carries the bare file name of the log, without the directory.
        QVERIFY(aContent.contains("filename=\"test.log\""));

        // Without a mail runtime the user is told and asked to send the file.
        qunsetenv("QUILLMONT_MAPI_OUTBOX");
        QVERIFY(startLogging());
        TestSupport::prompts().clear();
        QVERIFY(aWindow.askAndSendErrorReport());
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Sending Error Report Failed"));
        QVERIFY(TestSupport::prompts().last().strText.startsWith(
            QStringLiteral("Sending the error log failed.\n\nA MAPI runtime (for sending e-mails) could not be started.")));
        QVERIFY(TestSupport::prompts().last().strText.contains(QStringLiteral("We kindly ask you to send us the file")));
    }

    // An error has been logged, which would otherwise bring up the report dialog. With
    // SendErrorReports set to false the window closes without any prompt, but still finishes the
    // log.
    void noReportWhenDisabled()
    {
        QVERIFY(startLogging());
        QM_LOG_ERROR("an error");
        QSettings().setValue(QStringLiteral("Logging/SendErrorReports"), false);
        AppWin aWindow;
        TestSupport::prompts().clear();
        QCloseEvent aEvent;
        QCoreApplication::sendEvent(&aWindow, &aEvent);
        QVERIFY(aEvent.isAccepted());
        QCOMPARE(TestSupport::prompts().count(), 0);
        QVERIFY(readFile(strLogFile).contains(QStringLiteral("****** log4cxx finished *****")));
        // Closing the program writes no leak report.
        QVERIFY(!QFile::exists(GarbageCollector::reportFileName()));
    }

    // The directory comes with forward slashes on every platform; targetFile_data() relies on this
    // when it appends "/" and a file name.
    void osTempDir()
    {
        const QString strTemp = AppWin::getOSTempDir();
        QCOMPARE(strTemp, QDir::fromNativeSeparators(QDir::tempPath()));
        QVERIFY(!strTemp.contains(QLatin1Char('\\')));
        QVERIFY(QDir(strTemp).exists());
    }

    void waitStateThroughTheMainWindow()
    {
        // The static wait functions find the main window through this global pointer, so it is
        // saved here and put back at the end.
        AppWin* pOldAppWin = pAppWin;
        // Without a main window the wait state is nothing at all.
        pAppWin = nullptr;
        AppWin::showWait(QStringLiteral("Busy"));
        QVERIFY(!QApplication::overrideCursor());
        // Ending a wait state that was never put up must do nothing when there is no main window.
        AppWin::endWait();

        AppWin aWindow;
        pAppWin = &aWindow;
        AppWin::showWait(QStringLiteral("Busy"));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(aWindow.statusBar()->currentMessage(), QStringLiteral("Busy"));
        // Twice up is still one wait cursor: one end takes it down.
        AppWin::showWait(QStringLiteral("Still busy"));
        // Qt keeps override cursors on a stack, so two pushed cursors would need two ends. The
        // empty cursor below proves that the second showWait() pushed none.
        AppWin::endWait();
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(aWindow.statusBar()->currentMessage(), QStringLiteral("Ready"));
        // No wait state is up at this point, yet the given text still replaces "Ready" in the
        // status bar.
        AppWin::endWait(QStringLiteral("Done"), 5000);
        QCOMPARE(aWindow.statusBar()->currentMessage(), QStringLiteral("Done"));

        // A scope ends the wait state on every way out, also when it only
        // ends what its code put up.
        const auto fnLeaveEarly = [](bool bPutUp) {
            // Made without a text, the object puts nothing up, but its destructor ends whatever
            // wait state is active when the scope is left.
            const WaitState aWaitStateEnd;
            if (bPutUp)
                AppWin::showWait(QStringLiteral("Inside"));
            // The result is computed before aWaitStateEnd is destroyed, so it is true while the
            // cursor is still up; the caller then finds the cursor gone.
            return QApplication::overrideCursor() != nullptr;
        };
        QVERIFY(fnLeaveEarly(true));
        QVERIFY(!QApplication::overrideCursor());
        {
            const WaitState aWait(QStringLiteral("Scoped"));
            QCOMPARE(aWindow.statusBar()->currentMessage(), QStringLiteral("Scoped"));
            QVERIFY(QApplication::overrideCursor());
        }
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(aWindow.statusBar()->currentMessage(), QStringLiteral("Ready"));
        // aWindow is destroyed when the function ends, so the global pointer must not keep its
        // address.
        pAppWin = pOldAppWin;
    }
};

QM_TEST_MAIN(TestFoundation)
#include "tst_Foundation.moc"
