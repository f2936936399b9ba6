/*
 * Sets up log4cxx for the application or for tools, writes messages to it and counts warnings,
 * errors and fatal errors. The log functions go through write, which filters by level; the
 * counting ones raise their counter when it returns true. initializeLog4cxxInterface uses a
 * properties file or else builds a rolling file appender from the settings, and terminateLog4cxx
 * writes a last line and closes the appenders. The counters are shared by all threads and run on
 * when logging is started again.
 */
#include "log4cxx/Log4cxxInterface.h"

#include "AppWin/AppWin.h"
#include "MySettings/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <atomic>
#include <cstring>

#include <log4cxx/consoleappender.h>
#include <log4cxx/file.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/propertyconfigurator.h>
#include <log4cxx/rolling/fixedwindowrollingpolicy.h>
#include <log4cxx/rolling/rollingfileappender.h>
#include <log4cxx/rolling/sizebasedtriggeringpolicy.h>

namespace
{
const char* const LOGGER_NAME = "MyApp";
const char* const LOG_PATTERN = "%d{%m/%d/%y %H:%M:%S} %-5p [%t] - %m [%l]%n";

// Counted from any thread: a part of a paint or an arrangement done on a
// worker thread logs what fails there.
std::atomic<int> iFatalCount{0};
std::atomic<int> iErrorCount{0};
std::atomic<int> iWarnCount{0};

// The handle is created on first use, so static initialisers in other files may log whatever order
// they run in.
log4cxx::LoggerPtr& logger()
{
    static log4cxx::LoggerPtr pLogger = log4cxx::Logger::getLogger(LOGGER_NAME);
    return pLogger;
}

// Taken during static initialisation, as the other handles on "MyApp" are.
const log4cxx::LoggerPtr& aStaticHandle = logger();

// Returns true when the line was written.
bool write(const log4cxx::LevelPtr& pLevel, const std::string& strMessage, const char* strFile,
           const char* strSignature, int iLine, bool bForce)
{
    const log4cxx::LoggerPtr& pLogger = logger();
    // The level test comes first, so that a message the level suppresses returns false and is not
    // counted either. bForce passes the test by.
    if (!bForce && !pLogger->isEnabledFor(pLevel))
        return false;
    // Before logging starts (toolkit messages of the start-up) and after it
    // ended there is nowhere to write to; the library would complain about
    // that on standard error. The line still counts.
    if (pLogger->getAllAppenders().empty() && log4cxx::Logger::getRootLogger()->getAllAppenders().empty())
        return true;
    // Null becomes an empty string because strrchr needs a real one. From "Source/Items/Group.cpp"
    // the short name is "Group.cpp"; a name without a slash is taken whole.
    const char* strSafeFile = strFile ? strFile : "";
    const char* strSafeSignature = strSignature ? strSignature : "";
    const char* strShortFile = strrchr(strSafeFile, '/');
    strShortFile = strShortFile ? strShortFile + 1 : strSafeFile;
    // The level was settled above. forcedLog does not test it again, which would drop the forced
    // lines.
    pLogger->forcedLog(pLevel, strMessage,
                       log4cxx::spi::LocationInfo(strSafeFile, strShortFile, strSafeSignature, iLine));
    return true;
}

// Messages are handed to the library in the local 8-bit encoding, which is
// the encoding the library decodes plain strings with.
std::string toLogText(const QString& strMessage)
{
    return strMessage.toLocal8Bit().toStdString();
}

std::string exceptionLine(const std::exception& rException, const char* strMessage)
{
    std::string strLine = rException.what() ? rException.what() : "";
    strLine += " ";
    strLine += strMessage ? strMessage : "";
    return strLine;
}

// Accepts only the exact numbers of log4cxx's own levels: 30000 is WARN, 25000 is unknown. An
// unknown value returns a null level, so the caller must look at *pbKnown before using the result.
log4cxx::LevelPtr levelFromValue(int iLogLevel, bool* pbKnown)
{
    *pbKnown = true;
    switch (iLogLevel)
    {
    case 5000: return log4cxx::Level::getTrace();
    case 10000: return log4cxx::Level::getDebug();
    case 20000: return log4cxx::Level::getInfo();
    case 30000: return log4cxx::Level::getWarn();
    case 40000: return log4cxx::Level::getError();
    case 50000: return log4cxx::Level::getFatal();
    case 2147483647: return log4cxx::Level::getOff();
    case (-2147483647 - 1): return log4cxx::Level::getAll();
    default: break;
    }
    *pbKnown = false;
    return log4cxx::LevelPtr();
}

// Turns the setting into a usable path: with the temporary folder /tmp, "%temp%\logs\a.log"
// becomes "/tmp/logs/a.log". On Windows the last step turns the slashes back into backslashes.
QString targetFileFromSetting(QString strTargetFile)
{
    // Filled in before the replacements below, so that the default may hold a placeholder too.
    if (strTargetFile.isEmpty())
        strTargetFile = QString::fromLatin1(SettingsKeys::DEFAULT_TARGET_FILE);
    const QString strTemp = AppWin::getOSTempDir();
    strTargetFile.replace(QStringLiteral("${TEMP}"), strTemp, Qt::CaseInsensitive);
    strTargetFile.replace(QStringLiteral("%TEMP%"), strTemp, Qt::CaseInsensitive);
    // A Windows-style target ("%TEMP%\Quillmont.log") must end up with one
    // kind of separator throughout.
    strTargetFile.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(strTargetFile);
}
} // namespace

// The result is true even for a message that was filtered out, so it does not tell whether a line
// was written. Debug and info messages are not counted.
bool logDebug(const char* strMessage, const char* strFile, const char* strSignature, int iLine)
{
    write(log4cxx::Level::getDebug(), strMessage ? strMessage : "", strFile, strSignature, iLine, false);
    return true;
}

bool logDebug(const QString& strMessage, const char* strFile, const char* strSignature, int iLine)
{
    write(log4cxx::Level::getDebug(), toLogText(strMessage), strFile, strSignature, iLine, false);
    return true;
}

bool logInfo(const char* strMessage, const char* strFile, const char* strSignature, int iLine, bool bForce)
{
    write(log4cxx::Level::getInfo(), strMessage ? strMessage : "", strFile, strSignature, iLine, bForce);
    return true;
}

bool logInfo(const QString& strMessage, const char* strFile, const char* strSignature, int iLine, bool bForce)
{
    write(log4cxx::Level::getInfo(), toLogText(strMessage), strFile, strSignature, iLine, bForce);
    return true;
}

bool logInfoForced(const char* strMessage)
{
    return logInfo(strMessage, "", "", 0, true);
}

// Counts what passes the level, not every call: with the level at ERROR a warning is neither
// written nor counted.
bool logWarn(const char* strMessage, const char* strFile, const char* strSignature, int iLine)
{
    if (write(log4cxx::Level::getWarn(), strMessage ? strMessage : "", strFile, strSignature, iLine, false))
        ++iWarnCount;
    return true;
}

bool logWarn(const QString& strMessage, const char* strFile, const char* strSignature, int iLine)
{
    if (write(log4cxx::Level::getWarn(), toLogText(strMessage), strFile, strSignature, iLine, false))
        ++iWarnCount;
    return true;
}

bool logError(const char* strMessage, const char* strFile, const char* strSignature, int iLine)
{
    if (write(log4cxx::Level::getError(), strMessage ? strMessage : "", strFile, strSignature, iLine, false))
        ++iErrorCount;
    return true;
}

bool logError(const QString& strMessage, const char* strFile, const char* strSignature, int iLine)
{
    if (write(log4cxx::Level::getError(), toLogText(strMessage), strFile, strSignature, iLine, false))
        ++iErrorCount;
    return true;
}

bool logErrorException(const std::exception& rException, const char* strMessage, const char* strFile,
                       const char* strSignature, int iLine)
{
    if (write(log4cxx::Level::getError(), exceptionLine(rException, strMessage), strFile, strSignature, iLine,
              false))
        ++iErrorCount;
    return true;
}

bool logErrorException(const std::exception& rException, const QString& strMessage, const char* strFile,
                       const char* strSignature, int iLine)
{
    // The temporary string lives until the call has returned, so its pointer stays valid
    // throughout. Counting is left to the overload called here; counting again would double it.
    return logErrorException(rException, toLogText(strMessage).c_str(), strFile, strSignature, iLine);
}

bool logFatalException(const std::exception& rException, const char* strMessage, const char* strFile,
                       const char* strSignature, int iLine)
{
    if (write(log4cxx::Level::getFatal(), exceptionLine(rException, strMessage), strFile, strSignature, iLine,
              false))
        ++iFatalCount;
    return true;
}

bool logFatalException(const std::exception& rException, const QString& strMessage, const char* strFile,
                       const char* strSignature, int iLine)
{
    return logFatalException(rException, toLogText(strMessage).c_str(), strFile, strSignature, iLine);
}

// A snapshot, which another thread may outdate at once. Nothing in this file sets the counters
// back, so the failures of a single task show only as the difference between two readings.
int getFatalCount()
{
    return iFatalCount.load();
}

int getErrorCount()
{
    return iErrorCount.load();
}

int getWarnCount()
{
    return iWarnCount.load();
}

// An absolute path is taken as it stands or not at all. A relative one is looked for beside the
// settings file first and then beside the program, so a copy in the settings folder wins. An empty
// result means not found, and initializeLog4cxxInterface then works from the settings.
QString resolveLog4cxxPropertiesFile(const QString& strPropertiesFile)
{
    if (strPropertiesFile.isEmpty())
        return QString();
    const QFileInfo aInfo(strPropertiesFile);
    if (aInfo.isAbsolute())
        return aInfo.exists() ? aInfo.absoluteFilePath() : QString();

    QStringList strListBases;
    const QSettings aSettings;
    strListBases << QFileInfo(aSettings.fileName()).absolutePath();
    // applicationDirPath needs an application object, and this may be called before there is one.
    if (QCoreApplication::instance())
        strListBases << QCoreApplication::applicationDirPath();
    for (const QString& strBase : qAsConst(strListBases))
    {
        const QFileInfo aCandidate(QDir(strBase), strPropertiesFile);
        if (aCandidate.exists() && aCandidate.isFile())
            return aCandidate.absoluteFilePath();
    }
    return QString();
}

// A null or empty strPropertiesFile, like one that cannot be found, leads to the settings. False
// means that an exception stopped the set-up; the earlier configuration is gone by then and is not
// restored.
bool initializeLog4cxxInterface(const char* strPropertiesFile)
{
    try
    {
        // Starting again replaces what an earlier start configured.
        log4cxx::LogManager::resetConfiguration();

        const QString strResolved = resolveLog4cxxPropertiesFile(QString::fromLatin1(strPropertiesFile));
        if (!strResolved.isEmpty())
        {
            log4cxx::PropertyConfigurator::configure(log4cxx::File(strResolved.toStdString()));
        }
        else
        {
            using namespace SettingsKeys;
            // The log file only: nothing goes to standard error unless a
            // properties file asks for it.
            log4cxx::LayoutPtr pLayout(new log4cxx::PatternLayout(LOG_PATTERN));

            QSettings aSettings;
            aSettings.beginGroup(GROUP_LOGGING);
            const QString strTarget =
                targetFileFromSetting(aSettings.value(TARGET_FILE, QString::fromLatin1(DEFAULT_TARGET_FILE)).toString());
            const int iMaxIndex = aSettings.value(MAX_LOG_FILE_INDEX, DEFAULT_MAX_LOG_FILE_INDEX).toInt();
            const int iMaxSize = aSettings.value(MAX_TARGET_FILE_SIZE, DEFAULT_MAX_TARGET_FILE_SIZE).toInt();
            const bool bClear =
                aSettings.value(CLEAR_LOG_FILE_ON_STARTUP, DEFAULT_CLEAR_LOG_FILE_ON_STARTUP).toBool();
            const int iLogLevel = aSettings.value(LOG_LEVEL, DEFAULT_LOG_LEVEL).toInt();
            aSettings.endGroup();

            log4cxx::rolling::RollingFileAppenderPtr pAppender(new log4cxx::rolling::RollingFileAppender());
            pAppender->setLayout(pLayout);
            pAppender->setFile(strTarget.toStdString());
            pAppender->setAppend(!bClear);
            log4cxx::helpers::Pool aPool;
            // The file rolls over at its size into numbered backups. The
            // library's window starts at 1, so "no backups" (0, the default)
            // keeps the one backup it always makes instead of complaining
            // about an empty window.
            log4cxx::rolling::FixedWindowRollingPolicyPtr pPolicy(new log4cxx::rolling::FixedWindowRollingPolicy());
            pPolicy->setMinIndex(1);
            pPolicy->setMaxIndex(qMax(1, iMaxIndex));
            // %i is the index of the backup: for app.log and a largest index of 3 the backups are
            // app.log.1 to app.log.3. The pattern has to be set before activateOptions, which
            // parses it.
            pPolicy->setFileNamePattern(QString(strTarget + QStringLiteral(".%i")).toStdString());
            pPolicy->activateOptions(aPool);
            log4cxx::rolling::SizeBasedTriggeringPolicyPtr pTrigger(
                new log4cxx::rolling::SizeBasedTriggeringPolicy());
            // The setting counts units of 1024 bytes, at least one: 500 gives 512000. The cast
            // comes before the multiplication, so that the product is formed in size_t; in an int,
            // 2097152 units would already overflow.
            pTrigger->setMaxFileSize(static_cast<size_t>(qMax(1, iMaxSize)) * 1024);
            pAppender->setRollingPolicy(pPolicy);
            pAppender->setTriggeringPolicy(pTrigger);
            // This opens the file, so it comes after the name, the append mode and both policies
            // are set, and before the logger gets the appender.
            pAppender->activateOptions(aPool);
            logger()->addAppender(pAppender);

            bool bKnown = false;
            const log4cxx::LevelPtr pLevel = levelFromValue(iLogLevel, &bKnown);
            // An unsupported number leaves the level as it was after the reset, and logging still
            // starts. The complaint goes straight to the logger, so it does not raise the fatal
            // count.
            if (bKnown)
                logger()->setLevel(pLevel);
            else
                logger()->forcedLog(log4cxx::Level::getFatal(),
                                    "Unsupported value for iLogLevel: " + std::to_string(iLogLevel),
                                    LOG4CXX_LOCATION);
        }
        logInfo("****** log4cxx started *****", __FILE__, Q_FUNC_INFO, __LINE__);
        return true;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return false;
    }
}

// The appender sits on the root logger, to which the "MyApp" logger passes its lines on; this is
// why write looks at the root's appenders too. closeLog4cxxAppenders leaves it in place, as it
// clears only the "MyApp" logger.
bool initializeLog4cxxForTools()
{
    try
    {
        log4cxx::LogManager::resetConfiguration();
        log4cxx::LayoutPtr pLayout(new log4cxx::PatternLayout(LOG_PATTERN));
        log4cxx::ConsoleAppenderPtr pAppender(
            new log4cxx::ConsoleAppender(pLayout, log4cxx::ConsoleAppender::getSystemErr()));
        log4cxx::Logger::getRootLogger()->addAppender(pAppender);
        logger()->setLevel(log4cxx::Level::getWarn());
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// The file in use comes first. The settings are read only when the "MyApp" logger has no file
// appender, as before the start or after the end. Appenders on the root logger are not looked at
// here, unlike in getLog4cxxFileAppenderFiles.
QString getLog4cxxTargetFile()
{
    try
    {
        for (const log4cxx::AppenderPtr& pAppender : logger()->getAllAppenders())
            if (auto pFile = log4cxx::cast<log4cxx::FileAppender>(pAppender))
                return QString::fromStdString(pFile->getFile());
        QSettings aSettings;
        aSettings.beginGroup(SettingsKeys::GROUP_LOGGING);
        const QString strTarget = aSettings.value(SettingsKeys::TARGET_FILE).toString();
        aSettings.endGroup();
        return targetFileFromSetting(strTarget);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return QString();
    }
}

// Files of the "MyApp" logger come first, then those of the root logger; an appender attached to
// both is listed twice.
QStringList getLog4cxxFileAppenderFiles()
{
    try
    {
        QStringList strListFiles;
        for (const log4cxx::LoggerPtr& pLogger : {logger(), log4cxx::Logger::getRootLogger()})
            for (const log4cxx::AppenderPtr& pAppender : pLogger->getAllAppenders())
                if (auto pFile = log4cxx::cast<log4cxx::FileAppender>(pAppender))
                    strListFiles.append(QString::fromStdString(pFile->getFile()));
        return strListFiles;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return QStringList();
    }
}

// Closing comes before removing, while the logger still knows its appenders. Afterwards messages
// have nowhere to go unless the root logger has an appender, but those that pass the level are
// still counted.
void closeLog4cxxAppenders()
{
    try
    {
        logger()->closeNestedAppenders();
        logger()->removeAllAppenders();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// The last line has to be written before the appenders go. closeLog4cxxAppenders logs the standard
// exceptions it meets itself, so they do not turn this result into false.
bool terminateLog4cxx()
{
    try
    {
        logInfo("****** log4cxx finished *****", __FILE__, Q_FUNC_INFO, __LINE__);
        closeLog4cxxAppenders();
        return true;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return false;
    }
}
