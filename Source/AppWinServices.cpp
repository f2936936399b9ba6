// The main window's services to the rest of the program: the command line,
// the directories, the language and country registries, the recent
// databases and the debug report.

#include "AppWin.h"

#include "Databases/Databases.h"
#include "DBInterfaces/DBInterface.h"
#include "International/Country.h"
#include "International/Language.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "RecentThings/RecentThings.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"
#include "log4cxx/SendLogByMapi.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

// Gives the program start-up, lookup, directory and error-report services through the main window.
// Command-line options are first split into members, from which the database is opened later, so
// reading must come before loading. The interface language is derived from a translated marker,
// cached, and passed on to the country registry. The error report ends logging before it mails the
// log file.
void AppWin::showLoggingEnvironmentNotInitializedMessage()
{
    QM_GUARD_BEGIN
    Prompter::information(nullptr, tr("Startup Error"),
                          tr("The logging environment could not be initialized.\n"
                             "The application will not log any messages or errors."),
                          QMessageBox::Ok);
    QM_GUARD_END_VOID
}

void AppWin::initializeCountries()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Initializing countries..."));
    aCountries.setLanguage(getApplicationLanguage());
    // An empty text makes myWait() show "Ready" and restore the cursor. The wait state is one
    // flag, not a count, so this also ends a wait that a caller had begun.
    myWait(false, QString());
    QM_GUARD_END_VOID
}

void AppWin::initializeLanguages()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Initializing languages..."));
    aLanguages.initialize();
    myWait(false, QString());
    QM_GUARD_END_VOID
}

// Decided at the first call and then read from eApplicationLanguage. The language registry must be
// filled by then, because a marker outside the fixed cases is searched there, and a miss is
// remembered as well.
QLocale::Language AppWin::getApplicationLanguage()
{
    QM_GUARD_BEGIN
    if (bApplicationLanguageKnown)
        return eApplicationLanguage;
    // Each user-interface translation renders this marker as the name of
    // its own language.
    const QString strMarker = tr("English_UK");
    if (strMarker == QLatin1String("English_UK"))
        eApplicationLanguage = QLocale::English;
    else if (strMarker == QLatin1String("English_US"))
        eApplicationLanguage = QLocale::C;
    else if (strMarker == QLatin1String("German"))
        eApplicationLanguage = QLocale::German;
    else if (strMarker == QLatin1String("French"))
        eApplicationLanguage = QLocale::French;
    else if (strMarker == QLatin1String("Spanish"))
        eApplicationLanguage = QLocale::Spanish;
    else if (strMarker == QLatin1String("Danish"))
        eApplicationLanguage = QLocale::Danish;
    else
    {
        const Language* pLanguage = aLanguages.getLanguageByName(strMarker, QLocale::English);
        if (pLanguage)
            eApplicationLanguage = static_cast<QLocale::Language>(pLanguage->getId());
        else
        {
            QM_LOG_WARN(QStringLiteral("Unsupported language: ") + strMarker +
                        QStringLiteral("\nAssuming US-english."));
            eApplicationLanguage = QLocale::C;
        }
    }
    bApplicationLanguageKnown = true;
    return eApplicationLanguage;
    QM_GUARD_END(QLocale::C)
}

Language* AppWin::getLanguageFromString(const QString& strName, int iLanguage) const
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return nullptr;
    return aLanguages.getLanguageByName(strName, iLanguage);
    QM_GUARD_END(nullptr)
}

QList<Language*> AppWin::convertStringsToLanguages(const QStringList& strListNames, int iLanguage) const
{
    QM_GUARD_BEGIN
    QList<Language*> listLanguages;
    listLanguages.reserve(strListNames.count());
    for (const QString& strName : strListNames)
    {
        Language* pLanguage = getLanguageFromString(strName, iLanguage);
        if (pLanguage)
            listLanguages.append(pLanguage);
    }
    return listLanguages;
    QM_GUARD_END(QList<Language*>())
}

Country* AppWin::getCountryFromString(const QString& strName, int iLanguage, bool bCreate)
{
    QM_GUARD_BEGIN
    return aCountries.getCountryFromString(strName, iLanguage, bCreate);
    QM_GUARD_END(nullptr)
}

bool AppWin::createDesktopWindow()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Loading recent items..."));
    myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

// Options match in any letter case, while their values are kept as typed. Arguments with other
// prefixes are passed over without a message, and a repeated option overwrites the earlier one.
// Index 0 is the program itself, so the loop starts at 1.
void AppWin::readCommandLine(const QStringList& strListArguments)
{
    QM_GUARD_BEGIN
    for (int i = 1; i < strListArguments.count(); ++i)
    {
        const QString& strArgument = strListArguments.at(i);
        if (strArgument.startsWith(QStringLiteral("-DB="), Qt::CaseInsensitive))
        {
            // Skips the four characters of "-DB=". Nothing after them leaves the path empty, which
            // loadCommandLineDatabase() takes as no database requested.
            const QString strValue = strArgument.mid(4);
            const int iSeparator = strValue.indexOf(QStringLiteral("!!"));
            if (iSeparator >= 0)
            {
                // The first "!!" parts server from path: "-DB=srv!!dir/a.nsf" gives "srv" and
                // "dir/a.nsf". The 2 below steps over the separator.
                strCommandLineServer = strValue.left(iSeparator);
                strCommandLinePath = strValue.mid(iSeparator + 2);
            }
            else
            {
                // An earlier -DB option may have set a server, which must not be combined with
                // this path.
                strCommandLineServer.clear();
                strCommandLinePath = strValue;
            }
        }
        else if (strArgument.startsWith(QStringLiteral("-INI="), Qt::CaseInsensitive))
        {
            strNotesIniPath = strArgument.mid(5);
        }
    }
    QM_GUARD_END_VOID
}

// True also covers the case that there was nothing to load; false means a request that failed, be
// it for want of pDatabases or because the loader returned null.
bool AppWin::loadCommandLineDatabase()
{
    QM_GUARD_BEGIN
    if (strCommandLinePath.isEmpty())
        return true;
    if (!pDatabases)
        return false;
    const INTERFACE_TYPE eInterfaceType = DBInterface::getInterfaceTypeFromFilename(strCommandLinePath);
    // XML files go through their own loader, which is given just the path; a server named on the
    // command line is not used for them.
    if (eInterfaceType == INTF_XML)
        return pDatabases->loadXMLDatabase(strCommandLinePath) != nullptr;
    return pDatabases->loadDatabase(QString(), strCommandLineServer, strCommandLinePath, QString(), QString(),
                                    eInterfaceType, true) != nullptr;
    QM_GUARD_END(false)
}

bool AppWin::openInLotusNotes(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // No Notes client to start on this system yet.
    return false;
    QM_GUARD_END(false)
}

// The lambda runs once, at the first call, and other threads wait until it is done. A missing
// directory is thus logged once, while its path is returned all the same.
QString AppWin::getOSTempDir()
{
    static const QString strTempDir = [] {
        const QString strDir = QDir::fromNativeSeparators(QDir::tempPath());
        if (!QDir(strDir).exists())
            logError(QStringLiteral("TEMP directory could not be found: ") + strDir, __FILE__, Q_FUNC_INFO,
                     __LINE__);
        return strDir;
    }();
    return strTempDir;
}

// Only composes the path, afresh on each call; nothing is created on disk, so code that writes
// there has to see to the directory first.
QString AppWin::getAppDataDir()
{
    return QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString AppWin::getAppDataDir4DesktopItems()
{
    return getAppDataDir() + QStringLiteral("/DesktopIcons");
}

// Cancel gives false, No gives true, and Yes gives what terminateLog4cxx() returned, or false when
// no log file is known. A failed mail is shown to the user but does not change the result.
bool AppWin::askAndSendErrorReport()
{
    QM_GUARD_BEGIN
    const QString strLogFile = getLog4cxxTargetFile();
    myWait(false, QString());
    // Written while logging still runs, so that the mailed file can name product and version. The
    // temporary from toLatin1() lives until the call returns, which keeps constData() valid.
    logInfoForced(QStringLiteral("%1\nVersion: %2 (Release)")
                      .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME), QCoreApplication::applicationVersion())
                      .toLatin1()
                      .constData());
    const QMessageBox::StandardButton eAnswer = Prompter::question(
        nullptr, tr("Send Error Report..."),
        tr("Errors were logged while %1 was running.\nDo you want to send the log file as an error report?")
            .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // NoButton counts as Cancel, so a missing answer is not taken for consent to send.
    if (eAnswer == QMessageBox::Cancel || eAnswer == QMessageBox::NoButton)
        return false;
    if (eAnswer == QMessageBox::No)
        return true;

    // Logging is ended before the file is mailed. The path was read beforehand, so it does not
    // depend on the logger still running.
    const bool bResult = terminateLog4cxx();
    QString strRecipient = aSettings.getErrorReportEMailAddress();
    QCoreApplication::processEvents();
    if (strRecipient.trimmed().isEmpty())
    {
        // No recipient is built in: without a stored address the user is asked.
        bool bOk = false;
        strRecipient = Prompter::getText(nullptr, tr("Send Error Report..."),
                                         tr("E-mail address to send the error report to:"), QLineEdit::Normal,
                                         QString(), &bOk)
                           .trimmed();
        if (!bOk || strRecipient.isEmpty())
            return bResult;
    }
    if (strLogFile.isEmpty())
        return false;

    const QString strSubject =
        tr("Error report generated by the '%1'").arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME));
    QString strBody = tr("The application reports some errors. Please read the attached log.\n");
    // Each count is added only if it is above zero. The counts are read after terminateLog4cxx(),
    // so the counters must outlast the logger. %L1 groups digits by locale, in English 1234 as
    // "1,234".
    if (getFatalCount() > 0)
        strBody += tr("\nFatal errors: %L1").arg(getFatalCount());
    if (getErrorCount() > 0)
        strBody += tr("\nErrors: %L1").arg(getErrorCount());
    if (getWarnCount() > 0)
        strBody += tr("\nWarnings: %L1").arg(getWarnCount());
    strBody += QStringLiteral("\n\n");

    const unsigned long iCode = sendLogAsMAPIEMail(strRecipient, strLogFile, strSubject, strBody);
    if (iCode != 0)
    {
        QString strText;
        if (iCode == MAPI_RESULT_NO_RUNTIME)
            strText = tr("Sending the error log failed.\n\nA MAPI runtime (for sending e-mails) could not be started.");
        else
            strText = tr("Sending the error log failed.\n\nYour e-mail system shows the error: %1, which means: '%2'.")
                          .arg(iCode)
                          .arg(QString::fromLatin1(getMAPIErrorString(iCode)));
        strText += tr("\n\nWe kindly ask you to send us the file '%1'.").arg(strLogFile);
        if (iCode == MAPI_RESULT_NO_STANDARD_CLIENT)
            strText += tr("\n\nHint:\nYou can set the default e-mail client in the Microsoft Windows registry.\n"
                          "The key is 'HKEY_CURRENT_USER\\Software\\Clients\\Mail'.\nYou can set the (Standard) value "
                          "to the name of your e-mail application. For example: 'Lotus Notes'.");
        Prompter::warning(nullptr, tr("Sending Error Report Failed"), strText, QMessageBox::Ok);
    }
    return bResult;
    QM_GUARD_END(false)
}

void AppWin::updateDesktopWindowRow(int) {}

// A failure to add is logged and not reported back, since the method returns nothing. The null
// test has to come first, because the warning calls getPath() on the pointer.
void AppWin::updateLastOpenedFiles(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    // An entry that is there already moves to the front instead of doubling.
    if (!RecentThings(HG_FILES).addDatabase(pOrgaDB))
        QM_LOG_WARN(QStringLiteral("The database could not be added to the recent databases: ") +
                    pOrgaDB->getPath(true, true));
    updateDesktopWindowRow(0);
    QM_GUARD_END_VOID
}

bool AppWin::showDroppedNotesDocumentOrDatabase(NotesLink* pNotesLink)
{
    QM_GUARD_BEGIN
    if (!pNotesLink)
    {
        QM_LOG_NULL(pNotesLink);
        return false;
    }
    // Opening what a Notes link names comes with the Notes store.
    QM_LOG_DEBUG(QStringLiteral("The dropped Notes link cannot be opened in this version: ") + pNotesLink->getURL());
    return false;
    QM_GUARD_END(false)
}
