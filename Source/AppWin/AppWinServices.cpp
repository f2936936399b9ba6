// The main window's services to the rest of the program: the directories,
// the language and country registries and the recent databases.

#include "AppWin/AppWin.h"

#include "Databases/Databases.h"
#include "DesktopWindow/DesktopWindow.h"
#include "DBInterfaces/DBInterface.h"
#include "Dialogs/DlgPictureTypeNotSupported.h"
#include "Functions/Functions.h"
#include "International/Country.h"
#include "International/Language.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "RecentThings/RecentThings.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QStandardPaths>

#include <algorithm>

// Serves the rest of the program from the main window: it settles the interface language, queries
// the country and language registries, names working directories and keeps the recent databases
// current. The language is worked out from a translated marker, cached in the window and handed to
// the country registry. An uncommon marker is looked up in the language registry, so that registry
// has to be filled first. The desktop window is created once, and row updates reach it through the
// same pointer.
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

// The result is decided once per window and kept, so the translator has to be installed and
// aLanguages filled before the first call; later changes of either go unnoticed.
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
        // A marker such as "Italian" matches none of the cases above and is looked up by name. The
        // id found is cast without conversion, which holds only while registry ids are QLocale
        // language values.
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

namespace
{
// The language of a language tag ("en", "fr", "de-CH", "zh-Hant-TW"), a
// QLocale language value, or 0: its first subtag is the language's code,
// which the toolkit's locale tables (the registry's source) know.
int languageOfTag(const QString& strTag)
{
    // Both separators are cut in turn: " zh-Hant-TW " gives "zh" and "de_CH" gives "de".
    const QString strCode =
        strTag.trimmed().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    // Language codes have two or three letters. A full name such as "German" stops here, as does
    // the "x" of a private tag like "x-test".
    if (strCode.size() < 2 || strCode.size() > 3)
        return 0;
    for (const QChar c : strCode)
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return 0;
    const QLocale::Language eLanguage = QLocale(strCode).language();
    if (eLanguage == QLocale::C || eLanguage == QLocale::AnyLanguage)
        return 0;
    // An unknown code falls back to some other locale: only a locale whose
    // own code is this one counts.
    if (QLocale(eLanguage).name().section(QLatin1Char('_'), 0, 0) != strCode)
        return 0;
    return static_cast<int>(eLanguage);
}
} // namespace

// Tries strName as a name, then as a language tag. If "de-CH" is no known name, languageOfTag()
// yields QLocale::German and the registry is asked for that id. Null means empty text or no match.
Language* AppWin::getLanguageFromString(const QString& strName, int iLanguage) const
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return nullptr;
    // A name first; vCard 4 and other exporters write language tags.
    Language* pLanguage = aLanguages.getLanguageByName(strName, iLanguage);
    if (pLanguage)
        return pLanguage;
    const int iTagLanguage = languageOfTag(strName);
    return iTagLanguage > 0 ? aLanguages.getLanguageById(iTagLanguage) : nullptr;
    QM_GUARD_END(nullptr)
}

// Names that give no language are dropped, so the result can be shorter than the input and its
// indexes need not match. Order and duplicates stay: "German", "", "German" gives German twice.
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
    if (pDesktopWindow)
    {
        // A second call must not replace the pointer: the first window would stay in the MDI area
        // while row updates went to the new one.
        QM_LOG_ERROR("this->pDesktopWindow != NULL");
        return false;
    }
    myWait(true, tr("Loading recent items..."));
    pDesktopWindow = new DesktopWindow(this);
    QMdiSubWindow* pSubWindow = aMdiArea.addSubWindow(pDesktopWindow);
    pSubWindow->setWindowState(Qt::WindowMaximized);
    setActiveSubWindow(pSubWindow);
    pSubWindow->show();
    updateWindowMenu();
    myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

// The path is looked up on the first call and kept for the process, so a later change of the
// environment has no effect. A missing directory is logged, but its path is still returned, so
// callers cannot tell from the result.
QString AppWin::getOSTempDir()
{
    static QString strTempDir;
    QM_GUARD_BEGIN
    if (strTempDir.isEmpty())
    {
        strTempDir = QDir::fromNativeSeparators(QDir::tempPath());
        if (!QDir(strTempDir).exists())
            logError(QStringLiteral("TEMP directory could not be found: ") + strTempDir, __FILE__, Q_FUNC_INFO,
                     __LINE__);
    }
    return strTempDir;
    QM_GUARD_END(QString())
}

// The first call creates the directory, parents included, and caches its path. Qt builds
// AppDataLocation from the organization and application names, so these have to be set before that
// call.
QString AppWin::getAppDataDir()
{
    static QString strAppDataDir;
    QM_GUARD_BEGIN
    if (strAppDataDir.isEmpty())
    {
        const QString strDir =
            QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        if (!QDir().mkpath(strDir))
            QM_LOG_ERROR(QStringLiteral("The application data directory could not be created: ") + strDir);
        // A path is kept even if mkpath() failed: the error is logged once, and later calls return
        // the path without trying again.
        strAppDataDir = strDir;
    }
    return strAppDataDir;
    QM_GUARD_END(QString())
}

QString AppWin::getAppDataDir4DesktopItems()
{
    static QString strDesktopItemsDir;
    QM_GUARD_BEGIN
    if (strDesktopItemsDir.isEmpty())
    {
        const QString strAppDataDir = getAppDataDir();
        // Without this test the path would become "/DesktopIcons" at the root of the file system.
        // Returning before the assignment leaves the cache empty, so the next call tries again.
        if (strAppDataDir.isEmpty())
            return QString();
        const QString strDir = strAppDataDir + QStringLiteral("/DesktopIcons");
        if (!QDir().mkpath(strDir))
            QM_LOG_ERROR(QStringLiteral("The directory of the desktop pictures could not be created: ") + strDir);
        strDesktopItemsDir = strDir;
    }
    return strDesktopItemsDir;
    QM_GUARD_END(QString())
}

QStringList AppWin::getCountriesAsSortedStringList()
{
    QM_GUARD_BEGIN
    QStringList strListCountries;
    strListCountries.reserve(258);
    const QString strUnknown = tr("Unknown");
    for (int iCountry = 2; iCountry <= 256; ++iCountry)
    {
        const QString strName = QLocale::countryToString(static_cast<QLocale::Country>(iCountry));
        if (strName.isEmpty() || strName == strUnknown)
            continue;
        // Before the first name that is not smaller, so that equal names
        // stand in front of the one already there.
        const auto itPosition = std::lower_bound(
            strListCountries.begin(), strListCountries.end(), strName, [](const QString& rLeft, const QString& rRight) {
                return QString::compare(rLeft, rRight, Qt::CaseInsensitive) < 0;
            });
        // Each insertion keeps the list sorted, which the binary search depends on. With "Chad"
        // and "Cuba" present, "China" finds "Cuba" and goes in front of it.
        strListCountries.insert(itPosition, strName);
    }
    return strListCountries;
    QM_GUARD_END(QStringList())
}

bool AppWin::addCountriesToComboBox(QComboBox* pComboBox, bool bAddEmptyEntry, bool bUnused)
{
    QM_GUARD_BEGIN
    if (!pComboBox)
    {
        QM_WARN_NULL(pComboBox);
        return false;
    }
    return aCountries.addCountriesToComboBox(pComboBox, bAddEmptyEntry, bUnused);
    QM_GUARD_END(false)
}

bool AppWin::updateDesktopWindowRow(DESKTOP_WINDOW_ROW eRow)
{
    QM_GUARD_BEGIN
    if (!pDesktopWindow)
    {
        QM_WARN_NULL(this->pDesktopWindow);
        return false;
    }
    return pDesktopWindow->updateRow(eRow);
    QM_GUARD_END(false)
}

void AppWin::updateLastOpenedFiles(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    // An entry that is there already moves to the front instead of doubling.
    if (!RecentThings(HGT_RECENT_DATABASES).addDatabase(pOrgaDB))
        QM_LOG_WARN(QStringLiteral("The database could not be added to the recent databases: ") +
                    pOrgaDB->getPath(true, true));
    // Before start-up made the desktop there is no row to refresh.
    if (pDesktopWindow)
        updateDesktopWindowRow(DESKTOP_ROW_RECENT_DATABASES);
    QM_GUARD_END_VOID
}

// Tells whether strFile has a supported picture type, with bForWriting choosing between reading
// and writing. An unsupported type gives false whether or not the dialog was shown.
bool AppWin::checkPluginDir(const QString& strFile, const QPixmap& aPixmap, bool bForWriting)
{
    QM_GUARD_BEGIN
    if (strFile.isEmpty())
    {
        QM_WARN_EMPTY(strFile);
        return false;
    }
    if (Functions::isThisPictureTypeSupported(strFile, bForWriting))
        return true;
    if (aSettings.isShowPictureImportExportErrors())
    {
        // Ends the wait state first, since the dialog runs its own event loop and the user would
        // otherwise face it with a wait cursor.
        myWait(false, tr("Picture cannot be loaded: %1").arg(strFile));
        DlgPictureTypeNotSupported aDialog(this, strFile, aPixmap, bForWriting);
        aDialog.exec();
        if (aDialog.isDontShowThisAgain())
            aSettings.setShowPictureImportExportErrors(false);
    }
    return false;
    QM_GUARD_END(false)
}

// With 10 minutes stored, switching on hands 10 to the databases and switching off hands them 0.
// The stored interval is not written here, so it is there for the next switching on.
void AppWin::enableAutoSave(bool bEnable)
{
    QM_GUARD_BEGIN
    if (pDatabases)
        pDatabases->setAutoSaveInterval(bEnable ? aSettings.getAutoSaveInterval() : 0);
    aSettings.enableAutoSave(bEnable);
    QM_GUARD_END_VOID
}

void AppWin::setAutoSaveInterval(int iMinutes)
{
    QM_GUARD_BEGIN
    if (pDatabases)
        pDatabases->setAutoSaveInterval(iMinutes);
    aSettings.setAutoSaveInterval(iMinutes);
    QM_GUARD_END_VOID
}
