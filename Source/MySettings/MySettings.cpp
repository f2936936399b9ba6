/*
 * Reads and writes single application settings in one shared QSettings object, turning typed
 * values into stored entries and back. Simple keys get their accessors from the QM_SETTING macros,
 * which go through readValue and writeValue; settings with their own text format, a second key or
 * a checked write have hand-written methods. The current group is state of that shared object, so
 * a GroupScope opens it for one access and an accessor must finish before another starts. The
 * guard macros around the public accessors supply the value returned on failure, and the private
 * helpers leave failures to them. Range-checked getters correct a value only on reading: a stored
 * autosave interval of 20000 comes back as 9999, and a text that is no number as the default.
 */
#include "MySettings/MySettings.h"

#include "DBInterfaces/XML/XMLInterface.h"
#include "Functions/Functions.h"
#include "MySettings/SettingsKeys.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>

using namespace SettingsKeys;

namespace
{
// Opens a group for one accessor and closes it however the accessor ends,
// so that a failed accessor never leaves the next one inside its group.
class GroupScope
{
public:
    // Only a reference is kept, so the settings object must outlive the scope. Used as a local
    // variable on aQSettings, this holds by itself.
    GroupScope(QSettings& rSettings, const char* strGroup) : rSettings(rSettings)
    {
        rSettings.beginGroup(QString::fromLatin1(strGroup));
    }
    // endGroup leaves the group opened last, so scopes have to end in the reverse order of their
    // start, as local variables do.
    ~GroupScope() { rSettings.endGroup(); }
    // A copy would call endGroup a second time for a single beginGroup, so copying is ruled out.
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    QSettings& rSettings;
};

// Defaults come as C texts or as values of the getter's type.
template <typename T>
T settingDefault(const T& aValue)
{
    return aValue;
}
// A C text picks this overload over the template, so the getter macros receive a QString decoded
// as UTF-8 and not a bare pointer.
QString settingDefault(const char* strValue)
{
    return QString::fromUtf8(strValue);
}

// The picture flags need these texts because their getters compare with "1". A bool put into a
// QVariant reads back as the text "true", which those getters would take as off.
QString flagText(bool bOn)
{
    return bOn ? QStringLiteral("1") : QStringLiteral("0");
}

// Splitting an empty text gives a list with one empty entry, so the empty entries are taken out
// before the list is returned. Removing an entry moves the later ones forward, which is why titles
// and paths can only be paired by index when none of them is empty.
QStringList splitJoinedList(const QString& strJoined)
{
    QStringList strList = strJoined.split(QLatin1Char(';'));
    Functions::removeEmptyEntries(&strList);
    return strList;
}

// Both ends belong to the range: 0 and 255 pass, -1 and 256 do not.
bool isColorComponent(int iValue)
{
    return iValue >= 0 && iValue <= 255;
}
} // namespace

// The plain accessors, one line per key. Each getter reads its key with the
// default as fallback and returns the default when it fails, unless a
// failure value is given (the _F forms); each setter writes the value in the
// library's notation for its type.
#define QM_SETTING_GETTER(Type, getter, group, key, defaultValue, failureValue)                          \
    Type MySettings::getter()                                                                             \
    {                                                                                                     \
        QM_GUARD_BEGIN                                                                                    \
        return qvariant_cast<Type>(readValue(group, key, QVariant::fromValue(Type(settingDefault(defaultValue))))); \
        QM_GUARD_END(Type(settingDefault(failureValue)))                                                  \
    }
// The value is wrapped with its own type, so QSettings picks the notation and the getter's cast to
// the same type restores it. A range is not applied here; QM_SETTING_RANGE uses this setter
// unchanged and limits the value when it is read.
#define QM_SETTING_SETTER(Type, setter, group, key)            \
    void MySettings::setter(Type aValue)                        \
    {                                                           \
        QM_GUARD_BEGIN                                          \
        writeValue(group, key, QVariant::fromValue(aValue));    \
        QM_GUARD_END_VOID                                       \
    }
// The default doubles as the failure value, so a caller cannot tell a failed read from a missing
// key.
#define QM_SETTING(Type, getter, setter, group, key, defaultValue) \
    QM_SETTING_GETTER(Type, getter, group, key, defaultValue, defaultValue) \
    QM_SETTING_SETTER(Type, setter, group, key)
// An int the user's settings file may hold anything in: the value is taken
// into the range the property page offers (an interval of 71,583 minutes
// overflows the timer's milliseconds).
#define QM_SETTING_RANGE(getter, setter, group, key, defaultValue, minimum, maximum)                         \
    int MySettings::getter()                                                                                 \
    {                                                                                                        \
        QM_GUARD_BEGIN                                                                                       \
        bool bOk = false;                                                                                    \
        const int iValue = readValue(group, key, QVariant(int(defaultValue))).toInt(&bOk);                  \
        return bOk ? std::clamp(iValue, int(minimum), int(maximum)) : int(defaultValue);                     \
        QM_GUARD_END(int(defaultValue))                                                                      \
    }                                                                                                        \
    QM_SETTING_SETTER(int, setter, group, key)
// For settings whose answer after a failure must be fixed independently of the default. The window
// arrangement mode, for example, is 1 after a failed read, whatever its default constant says.
#define QM_SETTING_F(Type, getter, setter, group, key, defaultValue, failureValue) \
    QM_SETTING_GETTER(Type, getter, group, key, defaultValue, failureValue)         \
    QM_SETTING_SETTER(Type, setter, group, key)

// clang-format off
// Startup
QM_SETTING(bool, isShowSplashScreen, setShowSplashScreen, GROUP_STARTUP, SHOW_SPLASH_SCREEN, DEFAULT_SHOW_SPLASH_SCREEN)
QM_SETTING(bool, isCheckOrgaDBOnSaving, setCheckOrgaDBOnSaving, GROUP_STARTUP, CHECK_DB_BEFORE_SAVING, DEFAULT_CHECK_DB_BEFORE_SAVING)
QM_SETTING(bool, isCheckOrgaDBOnLoading, setCheckOrgaDBOnLoading, GROUP_STARTUP, CHECK_DB_ON_LOADING, DEFAULT_CHECK_DB_ON_LOADING)
// Compatibility
QM_SETTING_F(bool, canPersonsAndMaterialsBeInMultipleDepartments, setPersonsAndMaterialsCanBeInMultipleDepartments,
             GROUP_COMPATIBILITY, PERSON_CAN_BE_IN_MULTIPLE_DEPARTMENTS, DEFAULT_PERSON_CAN_BE_IN_MULTIPLE_DEPARTMENTS, false)
// Trashcan
QM_SETTING(bool, isAskBeforeDeletion, setAskBeforeDeletion, GROUP_TRASHCAN, ASK_BEFORE_DELETION, DEFAULT_ASK_BEFORE_DELETION)
// AutoSave ("Save" is written by enableAutoSave below)
QM_SETTING_GETTER(bool, isAutoSaveEnabled, GROUP_AUTOSAVE, AUTOSAVE_SAVE, DEFAULT_AUTOSAVE_SAVE, false)
QM_SETTING(bool, isAskBeforeAutosave, setAskBeforeAutosave, GROUP_AUTOSAVE, ASK_BEFORE_AUTOSAVE, DEFAULT_ASK_BEFORE_AUTOSAVE)
QM_SETTING_RANGE(getAutoSaveInterval, setAutoSaveInterval, GROUP_AUTOSAVE, AUTOSAVE_INTERVAL, DEFAULT_AUTOSAVE_INTERVAL, 0, 9999)
// Logging
QM_SETTING(bool, getLoggingIsClearLogFileOnApplicationStart, setLoggingIsClearLogFileOnApplicationStart, GROUP_LOGGING, CLEAR_LOG_FILE_ON_STARTUP, DEFAULT_CLEAR_LOG_FILE_ON_STARTUP)
QM_SETTING_RANGE(getLoggingMaxLogFileIndex, setLoggingMaxLogFileIndex, GROUP_LOGGING, MAX_LOG_FILE_INDEX, DEFAULT_MAX_LOG_FILE_INDEX, 0, 2000)
QM_SETTING(int, getLoggingMaxTargetFileSize, setLoggingMaxTargetFileSize, GROUP_LOGGING, MAX_TARGET_FILE_SIZE, DEFAULT_MAX_TARGET_FILE_SIZE)
QM_SETTING(QString, getLoggingTargetFile, setLoggingTargetFile, GROUP_LOGGING, TARGET_FILE, DEFAULT_TARGET_FILE)
QM_SETTING(int, getLoggingLogLevel, setLoggingLogLevel, GROUP_LOGGING, LOG_LEVEL, DEFAULT_LOG_LEVEL)
QM_SETTING(QString, getLoggingPropertiesFile, setLoggingPropertiesFile, GROUP_LOGGING, PROPERTIES_FILE, DEFAULT_PROPERTIES_FILE)
QM_SETTING(bool, isLoggingUsePropertiesFile, setLoggingUsePropertiesFile, GROUP_LOGGING, USE_PROPERTIES_FILE, DEFAULT_USE_PROPERTIES_FILE)
QM_SETTING(bool, isErrorReportingEnabled, setErrorReportingEnabled, GROUP_LOGGING, SEND_ERROR_REPORTS, DEFAULT_SEND_ERROR_REPORTS)
QM_SETTING(QString, getErrorReportEMailAddress, setErrorReportEMailAddress, GROUP_LOGGING, ERROR_REPORT_EMAIL_ADDRESS, DEFAULT_ERROR_REPORT_EMAIL_ADDRESS)
// Paths (the four recent-directory lists are written by their add operations)
QM_SETTING(QString, getHelpFileTitle, setHelpFileTitle, GROUP_PATHS, HELP_FILE_TITLE, QString())
QM_SETTING(QString, getHelpFilePath, setHelpFilePath, GROUP_PATHS, HELP_FILE, QString())
QM_SETTING(QString, getLastVCFImportDir, setLastVCFImportDir, GROUP_PATHS, LAST_VCF_IMPORT_DIR, QString())
QM_SETTING_GETTER(QStringList, getLastPictureImportDirs, GROUP_PATHS, LAST_PICTURE_IMPORT_DIRS, QStringList(), QStringList())
QM_SETTING_GETTER(QStringList, getLastPictureExportDirs, GROUP_PATHS, LAST_PICTURE_EXPORT_DIRS, QStringList(), QStringList())
QM_SETTING_GETTER(QStringList, getLastXMLImportDirs, GROUP_PATHS, LAST_XML_IMPORT_DIRS, QStringList(), QStringList())
QM_SETTING_GETTER(QStringList, getLastXMLExportDirs, GROUP_PATHS, LAST_XML_EXPORT_DIRS, QStringList(), QStringList())
// Lotus Notes (the two directory setters check the write, below)
QM_SETTING_GETTER(QString, getLotusNotesAppDir, GROUP_LOTUS_NOTES, LOTUS_NOTES_APP_DIR, QString(), QString())
QM_SETTING_GETTER(QString, getLotusNotesDataDir, GROUP_LOTUS_NOTES, LOTUS_NOTES_DATA_DIR, QString(), QString())
QM_SETTING_GETTER(QString, getLotusNotesIniFile, GROUP_LOTUS_NOTES, LOTUS_NOTES_INI_FILE, QString(), QString())
// HierarchicalIDs
QM_SETTING(bool, isIncludeCountryFromHierIDs, setIncludeCountryFromHierIDs, GROUP_HIERARCHICAL_IDS, INCLUDE_COUNTRY, DEFAULT_INCLUDE_COUNTRY)
QM_SETTING(bool, isIncludeOrganizationFromHierIDs, setIncludeOrganizationFromHierIDs, GROUP_HIERARCHICAL_IDS, INCLUDE_ORGANIZATION, DEFAULT_INCLUDE_ORGANIZATION)
QM_SETTING(bool, isIncludeCountryBelowOrganization, setIncludeCountryBelowOrganization, GROUP_HIERARCHICAL_IDS, COUNTRY_BELOW_ORGANIZATION, DEFAULT_COUNTRY_BELOW_ORGANIZATION)
// PictureHandling
QM_SETTING(QString, getPictureWebsiteSearchString, setPictureSearchWebsite, GROUP_PICTURE_HANDLING, PICTURE_SEARCH_WEBSITE, QString())
QM_SETTING(bool, isShowPictureImportExportErrors, setShowPictureImportExportErrors, GROUP_PICTURE_HANDLING, SHOW_PICTURE_IMPORT_EXPORT_ERRORS, DEFAULT_SHOW_PICTURE_IMPORT_EXPORT_ERRORS)
// DatabaseAppearance. RememberLastWindowType is read from the file also
// while the application shuts down: answering true there would overwrite
// "ShowWhat" at every exit although the user switched remembering off.
QM_SETTING(int, getDefaultWindowToShow, setDefaultWindowToShow, GROUP_DATABASE_APPEARANCE, SHOW_WHAT, DEFAULT_SHOW_WHAT)
QM_SETTING(bool, isRememberLastWindowType, setRememberLastWindowType, GROUP_DATABASE_APPEARANCE, REMEMBER_LAST_WINDOW_TYPE, DEFAULT_REMEMBER_LAST_WINDOW_TYPE)
QM_SETTING_F(int, getDefaultWindowArrangementMode, setDefaultWindowArrangementMode, GROUP_DATABASE_APPEARANCE, WINDOW_APPEARANCE, DEFAULT_WINDOW_APPEARANCE, 1)
QM_SETTING(QPoint, getLastExplorerMDIPosition, setLastExplorerMDIPosition, GROUP_DATABASE_APPEARANCE, LAST_MDI_POS, DEFAULT_LAST_MDI_POS)
QM_SETTING(QSize, getLastExplorerMDISize, setLastExplorerMDISize, GROUP_DATABASE_APPEARANCE, LAST_MDI_SIZE, DEFAULT_LAST_MDI_SIZE)
QM_SETTING(bool, isShowMDisMaximized, setShowMDIsMaximized, GROUP_DATABASE_APPEARANCE, MDIS_ARE_MAXIMIZED, DEFAULT_MDIS_ARE_MAXIMIZED)
QM_SETTING(QByteArray, getSplitterState, setSplitterState, GROUP_DATABASE_APPEARANCE, SPLITTER, QByteArray())
// AppWin
QM_SETTING_GETTER(bool, isShowToolBarLabels, GROUP_APPWIN, SHOW_TOOL_BAR_LABELS, DEFAULT_SHOW_TOOL_BAR_LABELS, DEFAULT_SHOW_TOOL_BAR_LABELS)
QM_SETTING_SETTER(QByteArray, saveAppWindowState, GROUP_APPWIN, WINDOW_STATE)
// TourBar
QM_SETTING_RANGE(getTourBarInterval, setTourBarInterval, GROUP_TOUR_BAR, TOUR_BAR_INTERVAL, DEFAULT_TOUR_BAR_INTERVAL, 1, 6000)
// clang-format on

MySettings::MySettings() : QObject(nullptr)
{
}

// aQSettings is a member and is destroyed only after this body, so it can still be used here.
MySettings::~MySettings()
{
    // An exception that leaves a destructor ends the program, so a std::exception from the last
    // write is logged instead of passed on.
    try
    {
        aQSettings.sync();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Without aDefault a missing key gives an invalid QVariant, whose toString() is empty. The XML,
// address book and brush getters build on this and treat "missing" and "empty" alike.
QVariant MySettings::readValue(const char* strGroup, const char* strKey, const QVariant& aDefault)
{
    // No group may be open when this runs. Groups nest, so opening "B" inside "A" would look for
    // "A/B/key" and miss the stored "B/key".
    const GroupScope aScope(aQSettings, strGroup);
    return aQSettings.value(QString::fromLatin1(strKey), aDefault);
}

// The value is visible to the next read at once, but QSettings writes the file later, on its own
// schedule or at a sync(). A caller that must know whether the file took the value uses
// writeAndCheck.
void MySettings::writeValue(const char* strGroup, const char* strKey, const QVariant& aValue)
{
    const GroupScope aScope(aQSettings, strGroup);
    aQSettings.setValue(QString::fromLatin1(strKey), aValue);
}

// --- AutoSave -----------------------------------------------------------------------------------

void MySettings::enableAutoSave(bool bEnable)
{
    // Both keys are written under one open group, so this uses setValue directly; writeValue would
    // open the group a second time inside itself. Switching on does not touch the interval: after
    // off and on again it stays 0 until setAutoSaveInterval stores another value.
    QM_GUARD_BEGIN
    const GroupScope aScope(aQSettings, GROUP_AUTOSAVE);
    // Switched off, the interval goes to 0 first: databases created later
    // then start without an autosave timer.
    if (!bEnable)
        aQSettings.setValue(QString::fromLatin1(AUTOSAVE_INTERVAL), 0);
    aQSettings.setValue(QString::fromLatin1(AUTOSAVE_SAVE), bEnable);
    QM_GUARD_END_VOID
}

// --- Recent directories -------------------------------------------------------------------------

bool MySettings::addDirToStringList(const QString& strDir, QStringList* pStrList, int iMaxEntries)
{
    // With at most 3 entries, adding C to A, B, C gives C, A, B, and adding D to that gives D, C,
    // A. The old occurrence is removed before the new one goes in front, so a repeated directory
    // moves up and pushes no other entry out.
    QM_GUARD_BEGIN
    if (!pStrList)
    {
        QM_LOG_NULL(pStrList);
        return false;
    }
    // Exact comparison: directories are kept as the caller passed them.
    pStrList->removeAll(strDir);
    pStrList->prepend(strDir);
    // A loop and not a single removal, because the list passed in may already be longer than the
    // limit, for instance when it was read from an edited file. A limit of 0 leaves nothing, not
    // even strDir.
    while (pStrList->count() > iMaxEntries)
        pStrList->removeLast();
    return true;
    QM_GUARD_END(false)
}

// strListCurrent is read by the caller through the list's getter before
// this opens the group (accessors never nest).
void MySettings::addDir(const char* strKey, const QStringList& strListCurrent, const QString& strDir)
{
    if (strDir.isEmpty())
        return;
    // The helper changes its list in place, so it works on a copy and the caller's list stays as
    // it was read.
    QStringList strListDirs = strListCurrent;
    if (!addDirToStringList(strDir, &strListDirs, MAX_LAST_DIRS))
        return;
    // The whole list is stored again under its key, since a new first entry shifts every other
    // one.
    writeValue(GROUP_PATHS, strKey, strListDirs);
}

// The getter runs as an argument and has closed its group before addDir starts, which keeps the
// two accesses to the group apart. For an empty directory nothing is read or written.
void MySettings::addPictureImportDir(QString strDir)
{
    QM_GUARD_BEGIN
    if (!strDir.isEmpty())
        addDir(LAST_PICTURE_IMPORT_DIRS, getLastPictureImportDirs(), strDir);
    QM_GUARD_END_VOID
}

// Export directories have a key of their own, so an export does not change what the import side
// remembers.
void MySettings::addPictureExportDir(QString strDir)
{
    QM_GUARD_BEGIN
    if (!strDir.isEmpty())
        addDir(LAST_PICTURE_EXPORT_DIRS, getLastPictureExportDirs(), strDir);
    QM_GUARD_END_VOID
}

// The directory added here becomes the one getLastXMLImportDir returns next.
void MySettings::addXMLImportDir(QString strDir)
{
    QM_GUARD_BEGIN
    if (!strDir.isEmpty())
        addDir(LAST_XML_IMPORT_DIRS, getLastXMLImportDirs(), strDir);
    QM_GUARD_END_VOID
}

// Works in the same order as addPictureImportDir: read the list, then change and store it.
void MySettings::addXMLExportDir(QString strDir)
{
    QM_GUARD_BEGIN
    if (!strDir.isEmpty())
        addDir(LAST_XML_EXPORT_DIRS, getLastXMLExportDirs(), strDir);
    QM_GUARD_END_VOID
}

// Relies on addDir keeping the newest directory in front. The list is tested first because first()
// must not be called on an empty list.
QString MySettings::getLastXMLImportDir()
{
    QM_GUARD_BEGIN
    const QStringList strListDirs = getLastXMLImportDirs();
    return strListDirs.isEmpty() ? QString() : strListDirs.first();
    QM_GUARD_END(QString())
}

// --- XML ------------------------------------------------------------------------------------------

XML_ENCODING MySettings::getDefaultXMLEncoding()
{
    // The key is read without a default: a missing key gives an empty text, matches none of the
    // names and ends at UTF-8. So does a different spelling such as "utf-16".
    QM_GUARD_BEGIN
    // Exact, case-sensitive names: these are the store's own texts, not the
    // names in an XML declaration.
    const QString strEncoding = readValue(GROUP_XML, XML_FILE_ENCODING).toString();
    if (strEncoding == QLatin1String("UTF-16"))
        return XML_ENCODING_UTF16;
    if (strEncoding == QLatin1String("Latin-1"))
        return XML_ENCODING_ISO_8859_1;
    if (strEncoding == QLatin1String("US-ASCII"))
        return XML_ENCODING_US_ASCII;
    return XML_ENCODING_UTF8;
    QM_GUARD_END(XML_ENCODING_UTF8)
}

// The texts written here must stay equal to those compared in getDefaultXMLEncoding. A name
// changed on one side only would be read back as UTF-8.
void MySettings::setDefaultXMLEncoding(XML_ENCODING eEncoding)
{
    QM_GUARD_BEGIN
    QString strEncoding = QStringLiteral("UTF-8");
    switch (eEncoding)
    {
    case XML_ENCODING_UTF8:
    // An unknown encoding is stored as UTF-8 and therefore reads back as XML_ENCODING_UTF8, not as
    // unknown.
    case XML_ENCODING_UNKNOWN:
        break;
    case XML_ENCODING_UTF16:
        strEncoding = QStringLiteral("UTF-16");
        break;
    case XML_ENCODING_ISO_8859_1:
        strEncoding = QStringLiteral("Latin-1");
        break;
    case XML_ENCODING_US_ASCII:
        strEncoding = QStringLiteral("US-ASCII");
        break;
    // The enum has int as its underlying type and can hold numbers without a name. Such a value is
    // logged, and "UTF-8" from the initialisation is still stored.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled encoding: %1").arg(static_cast<int>(eEncoding)));
        break;
    }
    writeValue(GROUP_XML, XML_FILE_ENCODING, strEncoding);
    QM_GUARD_END_VOID
}

// The picture flags are the texts "1" and "0"; only an exact "1" is on.
bool MySettings::isEncodePicturesInXMLFiles()
{
    QM_GUARD_BEGIN
    return readValue(GROUP_XML, XML_ENCODE_PICTURES).toString() == QLatin1String("1");
    QM_GUARD_END(false)
}

// Goes through flagText because the getter accepts nothing but the text "1".
void MySettings::setEncodePicturesInXMLFiles(bool bEncode)
{
    QM_GUARD_BEGIN
    writeValue(GROUP_XML, XML_ENCODE_PICTURES, flagText(bEncode));
    QM_GUARD_END_VOID
}

// A missing key, "0" and "true" all read as off.
bool MySettings::isCompressPicturesInXMLFiles()
{
    QM_GUARD_BEGIN
    return readValue(GROUP_XML, XML_COMPRESS_PICTURES).toString() == QLatin1String("1");
    QM_GUARD_END(false)
}

void MySettings::setCompressPicturesInXMLFiles(bool bCompress)
{
    QM_GUARD_BEGIN
    writeValue(GROUP_XML, XML_COMPRESS_PICTURES, flagText(bCompress));
    QM_GUARD_END_VOID
}

// --- Lotus Notes ----------------------------------------------------------------------------------

// The callers tell the user when the directory could not be stored, so the
// value is written through to the file here: without the sync an access
// error would only show when the store is destroyed.
bool MySettings::writeAndCheck(const char* strGroup, const char* strKey, const QString& strValue)
{
    writeValue(strGroup, strKey, strValue);
    // setValue alone changes only the values in memory, so status() could not yet report a problem
    // with writing this value to the file.
    aQSettings.sync();
    // Only an access error counts as failure; a format error, which concerns the file's content,
    // still returns true.
    return aQSettings.status() != QSettings::AccessError;
}

// False stands for both an access error and a failure caught by the guard; the caller cannot tell
// them apart.
bool MySettings::setLotusNotesAppDir(const QString& strDir)
{
    QM_GUARD_BEGIN
    return writeAndCheck(GROUP_LOTUS_NOTES, LOTUS_NOTES_APP_DIR, strDir);
    QM_GUARD_END(false)
}

bool MySettings::setLotusNotesDataDir(const QString& strDir)
{
    QM_GUARD_BEGIN
    return writeAndCheck(GROUP_LOTUS_NOTES, LOTUS_NOTES_DATA_DIR, strDir);
    QM_GUARD_END(false)
}

// --- AddressBooks ---------------------------------------------------------------------------------

QStringList MySettings::getAddressBookTitles()
{
    QM_GUARD_BEGIN
    return splitJoinedList(readValue(GROUP_ADDRESS_BOOKS, ADDRESS_BOOK_TITLES).toString());
    QM_GUARD_END(QStringList())
}

// The path at index n belongs to the title at index n from getAddressBookTitles, so both getters
// must split and filter in the same way.
QStringList MySettings::getAddressBookPaths()
{
    QM_GUARD_BEGIN
    return splitJoinedList(readValue(GROUP_ADDRESS_BOOKS, ADDRESS_BOOK_PATHS).toString());
    QM_GUARD_END(QStringList())
}

// The titles "Home" and "Office" are stored as "Home;Office". A title "A;B" would come back as two
// titles and shift each later one against its path. The lengths of the two lists are not compared
// here, so the caller must pass lists that match.
void MySettings::setAddressBooks(QStringList strListTitles, QStringList strListPaths)
{
    QM_GUARD_BEGIN
    const GroupScope aScope(aQSettings, GROUP_ADDRESS_BOOKS);
    aQSettings.setValue(QString::fromLatin1(ADDRESS_BOOK_TITLES), strListTitles.join(QLatin1Char(';')));
    aQSettings.setValue(QString::fromLatin1(ADDRESS_BOOK_PATHS), strListPaths.join(QLatin1Char(';')));
    QM_GUARD_END_VOID
}

// --- ColorToolBar ---------------------------------------------------------------------------------

QList<QColor> MySettings::loadColorToolBarColors()
{
    // With Color0, Color1 and Color3 stored, only the first two are looked at. The result can also
    // be shorter than the run of keys, because bad and repeated entries are left out, so a
    // position in the list need not equal the number in the key.
    QM_GUARD_BEGIN
    QList<QColor> listColors;
    // Stays open for the whole loop, since contains() and value() both take keys relative to the
    // group. Another accessor must not be called inside it.
    const GroupScope aScope(aQSettings, GROUP_COLOR_TOOL_BAR);
    // The first missing index ends the list; an empty or invalid entry does not.
    for (int i = 0;; ++i)
    {
        const QString strKey = QString::fromLatin1(COLOR_KEY_PREFIX) + QString::number(i);
        if (!aQSettings.contains(strKey))
            break;
        const QString strColor = aQSettings.value(strKey).toString();
        if (strColor.isEmpty())
            continue;
        // Empty parts are kept so that each component stays in its place: "10;;30" gives red 10,
        // green 0 and blue 30 instead of an entry with two parts.
        const QStringList strListParts = strColor.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        // Parts after the third are ignored, so "1;2;3;4" is read as 1, 2, 3.
        if (strListParts.count() < 3)
        {
            QM_LOG_WARN(QStringLiteral("Invalid color: ") + strColor);
            continue;
        }
        // toInt() gives 0 for a text that is no number, so "x;20;30" becomes 0, 20, 30 and is not
        // rejected.
        const int iRed = strListParts.at(0).toInt();
        const int iGreen = strListParts.at(1).toInt();
        const int iBlue = strListParts.at(2).toInt();
        // Checked before QColor sees them: out-of-range components make the
        // entry invalid (and would make QColor warn).
        if (!isColorComponent(iRed) || !isColorComponent(iGreen) || !isColorComponent(iBlue))
            continue;
        // The stored text has no alpha part, so each loaded colour is fully opaque.
        const QColor aColor(iRed, iGreen, iBlue, 255);
        // Of equal colours the first is kept, so red, red, blue in the settings becomes red, blue.
        if (aColor.isValid() && !Functions::isThisColorInTheList(aColor, &listColors))
            listColors.append(aColor);
    }
    return listColors;
    QM_GUARD_END(QList<QColor>())
}

// Replaces the stored list completely; an empty list leaves no colours behind. The caller keeps
// ownership of *pListColors, which is only read.
bool MySettings::saveColorToolBarColors(QList<QColor>* pListColors)
{
    QM_GUARD_BEGIN
    if (!pListColors)
    {
        QM_LOG_NULL(pListColors);
        return false;
    }
    // This must come before the removal below. Removing an empty key clears the current group, and
    // with no group open it would clear all the settings.
    const GroupScope aScope(aQSettings, GROUP_COLOR_TOOL_BAR);
    // A shorter list must not leave old higher keys behind.
    aQSettings.remove(QString());
    // An error is only logged, and the colours are written all the same. Keys written again
    // replace their old values even if the removal did not work.
    if (aQSettings.status() != QSettings::NoError)
        QM_LOG_WARN("Config group could not be deleted.");
    // The keys are numbered from 0 without a gap because loadColorToolBarColors stops at the first
    // missing number.
    for (int i = 0; i < pListColors->count(); ++i)
    {
        const QColor& rColor = pListColors->at(i);
        // Pure red in first place is stored as "255;0;0" under number 0. The alpha value is
        // dropped.
        aQSettings.setValue(QString::fromLatin1(COLOR_KEY_PREFIX) + QString::number(i),
                            QStringLiteral("%1;%2;%3").arg(rColor.red()).arg(rColor.green()).arg(rColor.blue()));
    }
    // True means that the colours were handed to QSettings. Unlike writeAndCheck, this method does
    // not force them into the file.
    return true;
    QM_GUARD_END(false)
}

// --- Graph backgrounds ----------------------------------------------------------------------------

// An empty or missing text is the built-in solid colour, not an empty brush.
QBrush MySettings::readBackgroundBrush(const char* strGroup, const char* strKey, const QColor& aDefaultColor)
{
    // Read as text, with the colour fallback handled here and not through readValue's default,
    // because a stored empty text must lead to the default colour too.
    const QString strBrush = readValue(strGroup, strKey).toString();
    if (strBrush.isEmpty())
        return QBrush(aDefaultColor, Qt::SolidPattern);
    return Functions::getBrushFromString(strBrush);
}

// A missing setting gives the solid default colour, but a failure gives QBrush(), which has no
// fill pattern and paints nothing.
QBrush MySettings::getDefaultDepartmentGraphBkdBrush()
{
    QM_GUARD_BEGIN
    return readBackgroundBrush(
        GROUP_DEPARTMENT_GRAPH, UNIT_GRAPH_BKG_COLOR,
        QColor(DEFAULT_UNIT_GRAPH_BKG_RED, DEFAULT_UNIT_GRAPH_BKG_GREEN, DEFAULT_UNIT_GRAPH_BKG_BLUE, 255));
    QM_GUARD_END(QBrush())
}

// Shares its group with getDefaultWorkgroupBrush but uses another key, so changing one brush
// leaves the other alone.
QBrush MySettings::getDefaultWorkgroupGraphBkdBrush()
{
    QM_GUARD_BEGIN
    return readBackgroundBrush(GROUP_WORKGROUP_GRAPH, WG_GRAPH_BKG_COLOR,
                               QColor(DEFAULT_WG_GRAPH_BKG_RED, DEFAULT_WG_GRAPH_BKG_GREEN, DEFAULT_WG_GRAPH_BKG_BLUE, 255));
    QM_GUARD_END(QBrush())
}

// White is the fallback here, not the graph's background constants.
QBrush MySettings::getDefaultWorkgroupBrush()
{
    QM_GUARD_BEGIN
    return readBackgroundBrush(GROUP_WORKGROUP_GRAPH, WORKGROUP_BKD_COLOR, QColor(Qt::white));
    QM_GUARD_END(QBrush())
}

// The text must be one that Functions::getBrushFromString can read, as getDefaultWorkgroupBrush
// passes it there. If it is empty, the next read gives solid white.
void MySettings::setDefaultWorkgroupBrush(QBrush aBrush)
{
    QM_GUARD_BEGIN
    writeValue(GROUP_WORKGROUP_GRAPH, WORKGROUP_BKD_COLOR, Functions::getBrushAsString(aBrush));
    QM_GUARD_END_VOID
}
