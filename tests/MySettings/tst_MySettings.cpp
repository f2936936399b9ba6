// The settings store: every key's group, name, default and stored notation
// (existing settings files must keep working), and the composite operations.

#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "MySettings/MySettings.h"
#include "MySettings/SettingsKeys.h"
#include "log4cxx/LogMacros.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <functional>
#include <vector>

namespace
{
using Getter = std::function<QVariant(MySettings&)>;
using Setter = std::function<void(MySettings&, const QVariant&)>;

// One key: where it lives in the file, its accessors, its default, and a
// sample value with the text the file holds for it.
struct KeyRow
{
    // The label of the data row in the test output. Additions such as "(no setter)" are for the
    // reader only; the file is searched by strSection and strKey.
    const char* strName;
    QString strSection; // the INI section as written ("Lotus Notes" is escaped by the library)
    QString strKey;
    // The _data functions test this for emptiness and leave such rows out, since calling an empty
    // std::function throws.
    Getter fnGet;       // empty for a key without getter
    // Empty rows are left out of writeAndReadBack; readExistingFile still covers the key through
    // its getter.
    Setter fnSet;       // empty for a key without setter
    QVariant vDefault;  // what the getter answers for a missing key
    // It has to differ from vDefault, or readExistingFile would pass even if the getter ignored
    // the file.
    QVariant vSample;   // a non-default value ...
    QString strStored;  // ... as it stands in the file
};

// Brushes compare as text so that a failure shows the values.
QString brushText(const QBrush& aBrush)
{
    // A solid blue brush, QColor(0, 0, 255), becomes "style 1 colour 0,0,255,255". Style and alpha
    // are part of the text, so a brush with the right colour but another pattern still differs.
    const QColor aColor = aBrush.color();
    return QStringLiteral("style %1 colour %2,%3,%4,%5")
        .arg(int(aBrush.style()))
        .arg(aColor.red())
        .arg(aColor.green())
        .arg(aColor.blue())
        .arg(aColor.alpha());
}

// Wraps a brush getter so that the variant holds the text of brushText(). The default and the
// sample of such a row must therefore be brushText() results too, not brushes.
#define QM_GET_BRUSH(getter) [](MySettings& r) { return QVariant(brushText(r.getter())); }
// The variant takes the return type of the getter, so vDefault and vSample of the row should hold
// that same type for the comparison to be a plain one.
#define QM_GET(getter) [](MySettings& r) { return QVariant::fromValue(r.getter()); }
// Type must be one that vSample holds or converts to. value() gives a default-constructed value
// for a variant it cannot convert, so a wrong Type would store an empty value or 0 instead of
// stopping the test.
#define QM_SET(setter, Type) [](MySettings& r, const QVariant& v) { r.setter(v.value<Type>()); }

// The table behind defaults, writeAndReadBack and readExistingFile. It is built on the first call
// and stays unchanged for the whole run, so a row index handed over as test data, and a reference
// to a row, remain valid. A new key needs one new row here to be covered by all three tests.
const std::vector<KeyRow>& keyRows()
{
    // The stored texts follow several notations. Plain flags stand as true or false, but the two
    // XML picture flags as 1. Points, sizes and byte arrays use the @ forms of QSettings. Text
    // with a comma, semicolon or equals sign stands in quotes. Brush colours are on a 16-bit
    // scale: 255 is written as 65535, which is 255 times 257.
    static const std::vector<KeyRow> listRows = {
        // Startup
        {"Startup/ShowSplashScreen", "Startup", "ShowSplashScreen", QM_GET(isShowSplashScreen),
         QM_SET(setShowSplashScreen, bool), true, false, "false"},
        {"Startup/CheckDBBeforeSaving", "Startup", "CheckDBBeforeSaving", QM_GET(isCheckOrgaDBOnSaving),
         QM_SET(setCheckOrgaDBOnSaving, bool), true, false, "false"},
        {"Startup/CheckDBOnLoading", "Startup", "CheckDBOnLoading", QM_GET(isCheckOrgaDBOnLoading),
         QM_SET(setCheckOrgaDBOnLoading, bool), true, false, "false"},
        // Compatibility, Trashcan
        {"Compatibility/PersonCanBeInMultipleDepartments", "Compatibility", "PersonCanBeInMultipleDepartments",
         QM_GET(canPersonsAndMaterialsBeInMultipleDepartments),
         QM_SET(setPersonsAndMaterialsCanBeInMultipleDepartments, bool), true, false, "false"},
        {"Trashcan/AskBeforeDeletion", "Trashcan", "AskBeforeDeletion", QM_GET(isAskBeforeDeletion),
         QM_SET(setAskBeforeDeletion, bool), true, false, "false"},
        // AutoSave
        {"AutoSave/Save", "AutoSave", "Save", QM_GET(isAutoSaveEnabled), QM_SET(enableAutoSave, bool), true, false,
         "false"},
        {"AutoSave/AskBeforeAutosave", "AutoSave", "AskBeforeAutosave", QM_GET(isAskBeforeAutosave),
         QM_SET(setAskBeforeAutosave, bool), true, false, "false"},
        {"AutoSave/SaveInterval", "AutoSave", "SaveInterval", QM_GET(getAutoSaveInterval),
         QM_SET(setAutoSaveInterval, int), 0, 30, "30"},
        // Logging
        {"Logging/ClearLogFileOnStartup", "Logging", "ClearLogFileOnStartup",
         QM_GET(getLoggingIsClearLogFileOnApplicationStart), QM_SET(setLoggingIsClearLogFileOnApplicationStart, bool),
         true, false, "false"},
        {"Logging/MaxLogFileIndex", "Logging", "MaxLogFileIndex", QM_GET(getLoggingMaxLogFileIndex),
         QM_SET(setLoggingMaxLogFileIndex, int), 0, 3, "3"},
        {"Logging/MaxTargetFileSize", "Logging", "MaxTargetFileSize", QM_GET(getLoggingMaxTargetFileSize),
         QM_SET(setLoggingMaxTargetFileSize, int), 256, 512, "512"},
        {"Logging/TargetFile", "Logging", "TargetFile", QM_GET(getLoggingTargetFile),
         QM_SET(setLoggingTargetFile, QString), QStringLiteral("${TEMP}/Quillmont.log"),
         QStringLiteral("/var/log/q.log"), "/var/log/q.log"},
        {"Logging/LogLevel", "Logging", "LogLevel", QM_GET(getLoggingLogLevel), QM_SET(setLoggingLogLevel, int), 20000,
         10000, "10000"},
        {"Logging/PropertiesFile", "Logging", "PropertiesFile", QM_GET(getLoggingPropertiesFile),
         QM_SET(setLoggingPropertiesFile, QString), QStringLiteral("logging.properties"),
         QStringLiteral("my.properties"), "my.properties"},
        {"Logging/UsePropertiesFile", "Logging", "UsePropertiesFile", QM_GET(isLoggingUsePropertiesFile),
         QM_SET(setLoggingUsePropertiesFile, bool), true, false, "false"},
        {"Logging/SendErrorReports", "Logging", "SendErrorReports", QM_GET(isErrorReportingEnabled),
         QM_SET(setErrorReportingEnabled, bool), true, false, "false"},
        // No built-in recipient: nothing stored means no address.
        {"Logging/ErrorReportEMailAddress", "Logging", "ErrorReportEMailAddress", QM_GET(getErrorReportEMailAddress),
         QM_SET(setErrorReportEMailAddress, QString), QString(), QStringLiteral("it@example.org"), "it@example.org"},
        // Paths
        {"Paths/HelpFileTitle", "Paths", "HelpFileTitle", QM_GET(getHelpFileTitle), QM_SET(setHelpFileTitle, QString),
         QString(), QStringLiteral("Manual"), "Manual"},
        {"Paths/HelpFile", "Paths", "HelpFile", QM_GET(getHelpFilePath), QM_SET(setHelpFilePath, QString), QString(),
         QStringLiteral("C:/Help/q.chm"), "C:/Help/q.chm"},
        {"Paths/LastVCFImportDir", "Paths", "LastVCFImportDir", QM_GET(getLastVCFImportDir),
         QM_SET(setLastVCFImportDir, QString), QString(), QStringLiteral("/home/u/cards"), "/home/u/cards"},
        {"Paths/LastPictureImportDirs", "Paths", "LastPictureImportDirs", QM_GET(getLastPictureImportDirs),
         [](MySettings& r, const QVariant& v) { r.addPictureImportDir(v.toStringList().first()); }, QStringList(),
         QStringList{"/pic/in"}, "/pic/in"},
        {"Paths/LastPictureExportDirs", "Paths", "LastPictureExportDirs", QM_GET(getLastPictureExportDirs),
         [](MySettings& r, const QVariant& v) { r.addPictureExportDir(v.toStringList().first()); }, QStringList(),
         QStringList{"/pic/out"}, "/pic/out"},
        {"Paths/LastXMLImportDirs", "Paths", "LastXMLImportDirs", QM_GET(getLastXMLImportDirs),
         [](MySettings& r, const QVariant& v) { r.addXMLImportDir(v.toStringList().first()); }, QStringList(),
         QStringList{"/xml/in"}, "/xml/in"},
        {"Paths/LastXMLExportDirs", "Paths", "LastXMLExportDirs", QM_GET(getLastXMLExportDirs),
         [](MySettings& r, const QVariant& v) { r.addXMLExportDir(v.toStringList().first()); }, QStringList(),
         QStringList{"/xml/out"}, "/xml/out"},
        // XML
        {"XML/XMLEncoding", "XML", "XMLEncoding", [](MySettings& r) { return QVariant(int(r.getDefaultXMLEncoding())); },
         [](MySettings& r, const QVariant& v) { r.setDefaultXMLEncoding(XML_ENCODING(v.toInt())); },
         int(XML_ENCODING_UTF8), int(XML_ENCODING_ISO_8859_1), "Latin-1"},
        {"XML/XMLEncodePicturesInXMLFile", "XML", "XMLEncodePicturesInXMLFile", QM_GET(isEncodePicturesInXMLFiles),
         QM_SET(setEncodePicturesInXMLFiles, bool), false, true, "1"},
        {"XML/XMLCompressPicturesInXMLFile", "XML", "XMLCompressPicturesInXMLFile", QM_GET(isCompressPicturesInXMLFiles),
         QM_SET(setCompressPicturesInXMLFiles, bool), false, true, "1"},
        // Lotus Notes: the group name has a blank, which the file escapes.
        {"Lotus Notes/AppDir", "Lotus%20Notes", "AppDir", QM_GET(getLotusNotesAppDir),
         QM_SET(setLotusNotesAppDir, QString), QString(), QStringLiteral("C:/Notes"), "C:/Notes"},
        {"Lotus Notes/DataDir", "Lotus%20Notes", "DataDir", QM_GET(getLotusNotesDataDir),
         QM_SET(setLotusNotesDataDir, QString), QString(), QStringLiteral("C:/Notes/Data"), "C:/Notes/Data"},
        {"Lotus Notes/IniFile (no setter)", "Lotus%20Notes", "IniFile", QM_GET(getLotusNotesIniFile), Setter(),
         QString(), QStringLiteral("C:/Notes/notes.ini"), "C:/Notes/notes.ini"},
        // AddressBooks (both keys are written by setAddressBooks, tested on its own)
        {"AddressBooks/Titles (read)", "AddressBooks", "Titles", QM_GET(getAddressBookTitles), Setter(), QStringList(),
         QStringList{"Main", "Branch"}, "\"Main;Branch\""},
        {"AddressBooks/Paths (read)", "AddressBooks", "Paths", QM_GET(getAddressBookPaths), Setter(), QStringList(),
         QStringList{"names.nsf", "b/names.nsf"}, "\"names.nsf;b/names.nsf\""},
        // HierarchicalIDs
        {"HierarchicalIDs/IncludeCountry", "HierarchicalIDs", "IncludeCountry", QM_GET(isIncludeCountryFromHierIDs),
         QM_SET(setIncludeCountryFromHierIDs, bool), false, true, "true"},
        {"HierarchicalIDs/IncludeOrganization", "HierarchicalIDs", "IncludeOrganization",
         QM_GET(isIncludeOrganizationFromHierIDs), QM_SET(setIncludeOrganizationFromHierIDs, bool), true, false,
         "false"},
        {"HierarchicalIDs/CountryBelowOrganization", "HierarchicalIDs", "CountryBelowOrganization",
         QM_GET(isIncludeCountryBelowOrganization), QM_SET(setIncludeCountryBelowOrganization, bool), true, false,
         "false"},
        // PictureHandling ("Seach" is the stored key)
        {"PictureHandling/PictureSeachWebsite", "PictureHandling", "PictureSeachWebsite",
         QM_GET(getPictureWebsiteSearchString), QM_SET(setPictureSearchWebsite, QString), QString(),
         QStringLiteral("https://www.example.org/search?q="), "\"https://www.example.org/search?q=\""},
        {"PictureHandling/ShowPictureImportExportErrors", "PictureHandling", "ShowPictureImportExportErrors",
         QM_GET(isShowPictureImportExportErrors), QM_SET(setShowPictureImportExportErrors, bool), true, false,
         "false"},
        // DatabaseAppearance
        {"DatabaseAppearance/ShowWhat", "DatabaseAppearance", "ShowWhat", QM_GET(getDefaultWindowToShow),
         QM_SET(setDefaultWindowToShow, int), 1, 3, "3"},
        {"DatabaseAppearance/RememberLastWindowType", "DatabaseAppearance", "RememberLastWindowType",
         QM_GET(isRememberLastWindowType), QM_SET(setRememberLastWindowType, bool), false, true, "true"},
        {"DatabaseAppearance/WindowAppearance", "DatabaseAppearance", "WindowAppearance",
         QM_GET(getDefaultWindowArrangementMode), QM_SET(setDefaultWindowArrangementMode, int), 5, 2, "2"},
        {"DatabaseAppearance/LastMDIPos", "DatabaseAppearance", "LastMDIPos", QM_GET(getLastExplorerMDIPosition),
         QM_SET(setLastExplorerMDIPosition, QPoint), QPoint(0, 0), QPoint(10, -20), "@Point(10 -20)"},
        {"DatabaseAppearance/LastMDISize", "DatabaseAppearance", "LastMDISize", QM_GET(getLastExplorerMDISize),
         QM_SET(setLastExplorerMDISize, QSize), QSize(200, 200), QSize(640, 480), "@Size(640 480)"},
        {"DatabaseAppearance/MDIsAreMaximized", "DatabaseAppearance", "MDIsAreMaximized", QM_GET(isShowMDisMaximized),
         QM_SET(setShowMDIsMaximized, bool), true, false, "false"},
        {"DatabaseAppearance/Splitter", "DatabaseAppearance", "Splitter", QM_GET(getSplitterState),
         QM_SET(setSplitterState, QByteArray), QByteArray(), QByteArray("split"), "@ByteArray(split)"},
        // AppWin
        {"AppWin/ShowToolBarLabels (no setter)", "AppWin", "ShowToolBarLabels", QM_GET(isShowToolBarLabels), Setter(),
         true, false, "false"},
        {"AppWin/windowState (no getter)", "AppWin", "windowState", Getter(), QM_SET(saveAppWindowState, QByteArray),
         QVariant(), QByteArray("layout"), "@ByteArray(layout)"},
        // TourBar
        {"TourBar/Interval", "TourBar", "Interval", QM_GET(getTourBarInterval), QM_SET(setTourBarInterval, int), 5, 9,
         "9"},
        // Graph backgrounds: brush texts
        {"DepartmentGraph/UnitGraphBkgColor (no setter)", "DepartmentGraph", "UnitGraphBkgColor",
         QM_GET_BRUSH(getDefaultDepartmentGraphBkdBrush), Setter(), brushText(QBrush(QColor(252, 237, 198))),
         brushText(QBrush(QColor(0, 0, 255))), "\"0,0,65535,1\""},
        {"WorkgroupGraph/WGGraphBkgColor (no setter)", "WorkgroupGraph", "WGGraphBkgColor",
         QM_GET_BRUSH(getDefaultWorkgroupGraphBkdBrush), Setter(), brushText(QBrush(QColor(196, 203, 170))),
         brushText(QBrush(QColor(255, 0, 0))), "\"65535,0,0,1\""},
        {"WorkgroupGraph/WorkgroupBkdColor (no getter)", "WorkgroupGraph", "WorkgroupBkdColor", Getter(),
         QM_SET(setDefaultWorkgroupBrush, QBrush), QVariant(), QBrush(QColor(0, 255, 0)), "\"0,65535,0,1\""},
    };
    return listRows;
}

// Reads a whole file as UTF-8, the encoding that writeSettingsFile() uses. A file that cannot be
// opened gives a null string, so storedText() then finds no key.
QString readFile(const QString& strPath)
{
    QFile aFile(strPath);
    if (!aFile.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(aFile.readAll());
}

// Replaces the settings file with a hand-written one, as an earlier version
// of the program (or the user) left it. The modification time moves on each
// time so that the library never takes the new file for its cached copy.
void writeSettingsFile(const QString& strText)
{
    // Counts over the whole run, not per test: the first file is stamped one second ahead of the
    // clock, the second two seconds. Two files written within the same second thus still get
    // different times.
    static int iGeneration = 0;
    const QString strFileName = TestSupport::settingsFileName();
    // QSaveFile does not create directories, so the path must exist before it is opened. mkpath()
    // succeeds as well when the directory is already there.
    QDir().mkpath(QFileInfo(strFileName).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place of the target on commit(). Keys
    // from the previous settings file are gone afterwards, including any that a test had set
    // before.
    QSaveFile aFile(strFileName);
    // A failing QVERIFY marks the test as failed and returns, by default from this helper only, so
    // the calling test goes on. The macro returns without a value, which is why the helper must be
    // void.
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.write(strText.toUtf8());
    QVERIFY(aFile.commit());
    // The time is set after commit(), because only then does the new file stand under its final
    // name. setFileTime() needs an open file, and ReadWrite opens it without cutting off the
    // content just written.
    QFile aWritten(strFileName);
    QVERIFY(aWritten.open(QIODevice::ReadWrite));
    QVERIFY(aWritten.setFileTime(QDateTime::currentDateTime().addSecs(++iGeneration),
                                 QFileDevice::FileModificationTime));
}

// The text of one key in the settings file as it stands on disk; a null
// string when the section or key is missing.
QString storedText(const QString& strSection, const QString& strKey)
{
    // The file is read as plain text instead of through QSettings, so that quotes, escapes and @
    // forms are seen exactly as written.
    const QStringList strListLines = readFile(TestSupport::settingsFileName()).split(QLatin1Char('\n'));
    bool bInSection = false;
    // The header must match as a whole line, and each further header ends the section, so the same
    // key in another group is not taken. The key is compared together with its equals sign:
    // "Color1" does not match the line "Color10=...". From "SaveInterval=30" the part after the
    // sign, "30", is returned.
    for (const QString& strLine : strListLines)
    {
        if (strLine.startsWith(QLatin1Char('[')))
            bInSection = strLine == QLatin1Char('[') + strSection + QLatin1Char(']');
        else if (bInSection && strLine.startsWith(strKey + QLatin1Char('=')))
            return strLine.mid(strKey.length() + 1);
    }
    return QString();
}

// Colours as text, alpha included, so that a failed comparison shows the values: QColor(1, 2, 3)
// becomes "1,2,3,255".
QStringList colorTexts(const QList<QColor>& listColors)
{
    QStringList strList;
    for (const QColor& rColor : listColors)
        strList << QStringLiteral("%1,%2,%3,%4").arg(rColor.red()).arg(rColor.green()).arg(rColor.blue()).arg(rColor.alpha());
    return strList;
}
} // namespace

// The tests go two ways: some write through MySettings and read the raw file with storedText(),
// others write a raw file with writeSettingsFile() and read it through MySettings. Inner blocks
// end one store before the file is examined or replaced, so that the next store starts from the
// file and not from an object still open. Each data row runs with its own init() and cleanup().
class TestMySettings : public QObject
{
    Q_OBJECT

private:
    // Set by startLogging() and read by logText(), so logText() has a meaning only after
    // startLogging() in the same test.
    QString strLogFile;

    // Logging into a fresh file, for the tests that check warnings.
    bool startLogging()
    {
        // A new empty directory for each start keeps the lines of an earlier test out of the
        // checks for "WARN".
        strLogFile = TestSupport::newEmptyDir(QStringLiteral("log")) + QStringLiteral("/settings.log");
        {
            // The target file is itself a setting, so it must be stored before logging is
            // initialized. The block ends the QSettings object, which writes pending changes to
            // the file.
            QSettings aSettings;
            aSettings.setValue(QStringLiteral("Logging/TargetFile"), strLogFile);
        }
        return initializeLog4cxxInterface("");
    }

    // Closes the appenders before reading, so that the file is complete and released. It belongs
    // after the last call whose log lines matter, since the text returned is a snapshot.
    QString logText()
    {
        closeLog4cxxAppenders();
        return readFile(strLogFile);
    }

    // The tests receive the index of a row rather than the row itself, so KeyRow needs no meta
    // type. The name must match the QFETCH in the tests that use it.
    static void addRowColumn()
    {
        QTest::addColumn<int>("iRow");
    }

    // Adds a data row for each table entry that fnUse accepts. The value is the position in the
    // full table and not a count of the accepted rows, because the tests look it up again with
    // keyRows().at(iRow).
    static void addRows(const std::function<bool(const KeyRow&)>& fnUse)
    {
        addRowColumn();
        for (int i = 0; i < int(keyRows().size()); ++i)
            if (fnUse(keyRows().at(i)))
                QTest::newRow(keyRows().at(i).strName) << i;
    }

private slots:
    // Runs before each data row too, so a value stored for one key is not there when the next row
    // asks for a default.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    // Runs also when a failed check has left the test early, before logText() could close the log.
    // After a test that did call logText() the appenders are closed a second time.
    void cleanup() { closeLog4cxxAppenders(); }

    // --- every key ----------------------------------------------------------------------------

    void defaults_data()
    {
        // Keys that can only be written, such as AppWin/windowState, have no answer to compare and
        // are left out.
        addRows([](const KeyRow& r) { return bool(r.fnGet); });
    }

    // A missing key gives the default, also when other keys of its group exist.
    void defaults()
    {
        QFETCH(int, iRow);
        const KeyRow& rRow = keyRows().at(iRow);
        {
            // First pass: nothing is stored after init(). The block ends this store before the
            // settings file is replaced below.
            MySettings aSettings;
            QCOMPARE(rRow.fnGet(aSettings), rRow.vDefault);
        }
        // For TourBar/Interval the file now holds the group [TourBar] with SomeOtherKey=7, and the
        // getter must still answer 5.
        writeSettingsFile(QStringLiteral("[%1]\nSomeOtherKey=7\n").arg(rRow.strSection));
        MySettings aSettings;
        QCOMPARE(rRow.fnGet(aSettings), rRow.vDefault);
    }

    void writeAndReadBack_data()
    {
        // Keys without a setter of their own are left out here, for example
        // AppWin/ShowToolBarLabels.
        addRows([](const KeyRow& r) { return bool(r.fnSet); });
    }

    // The setter stores the value under its group and key in the notation
    // that existing files hold; a new store reads it back.
    void writeAndReadBack()
    {
        QFETCH(int, iRow);
        const KeyRow& rRow = keyRows().at(iRow);
        {
            MySettings aSettings;
            rRow.fnSet(aSettings, rRow.vSample);
        }
        // Reading back alone would not notice a changed notation: if setter and getter both
        // switched from "Latin-1" to a number, the round trip would still work, but existing files
        // would no longer be understood. So the raw text is compared first.
        QCOMPARE(storedText(rRow.strSection, rRow.strKey), rRow.strStored);
        // For a key without getter the raw text above is the only check.
        if (rRow.fnGet)
        {
            MySettings aSettings;
            QCOMPARE(rRow.fnGet(aSettings), rRow.vSample);
        }
    }

    void readExistingFile_data()
    {
        addRows([](const KeyRow& r) { return bool(r.fnGet); });
    }

    // A file written by hand (or by an earlier version) is read as it stands,
    // also for the keys that have no setter.
    void readExistingFile()
    {
        QFETCH(int, iRow);
        const KeyRow& rRow = keyRows().at(iRow);
        // All three parts go into one arg() call on purpose. The section "Lotus%20Notes" contains
        // %20, which a chained arg() call would take for a placeholder; the call with several
        // arguments replaces all markers in one pass.
        writeSettingsFile(QStringLiteral("[%1]\n%2=%3\n").arg(rRow.strSection, rRow.strKey, rRow.strStored));
        MySettings aSettings;
        // For TourBar/Interval the file says 9 and the default is 5, so a getter that missed the
        // key would be noticed.
        QCOMPARE(rRow.fnGet(aSettings), rRow.vSample);
    }

    // A value written by a setter is seen by the next getter of the same
    // store at once: nothing is cached.
    void sameStoreSeesWritesAtOnce()
    {
        MySettings aSettings;
        aSettings.setTourBarInterval(12);
        QCOMPARE(aSettings.getTourBarInterval(), 12);
        // The default path stands in only for a missing key. The background brushes follow another
        // rule: there an empty text does give the default, see
        // emptyBackgroundTextGivesTheSolidDefault().
        aSettings.setLoggingTargetFile(QString());
        QCOMPARE(aSettings.getLoggingTargetFile(), QString()); // stored empty is not the default
    }

    // A hand-edited file: every number is taken into the range of its page.
    void numbersOutOfRangeAreClamped_data()
    {
        QTest::addColumn<QString>("strKey");
        QTest::addColumn<QString>("strStored");
        QTest::addColumn<int>("iRead");
        // In minutes, 71583 times 60,000 is 4,294,980,000 milliseconds, which is more than 32 bits
        // hold; the rest after the wrap would be only 12,704. The upper limit of 9999 gives
        // 599,940,000 and fits.
        QTest::newRow("interval overflowing the milliseconds") << "AutoSave/SaveInterval" << "71583" << 9999;
        // 35792 times 60,000 is 2,147,520,000, just above the largest 32-bit int of 2,147,483,647,
        // so as a signed number it would turn negative.
        QTest::newRow("interval turning autosave off") << "AutoSave/SaveInterval" << "35792" << 9999;
        // Negative values end at 0, the same value that a missing key gives and that
        // enableAutoSave(false) stores.
        QTest::newRow("negative interval") << "AutoSave/SaveInterval" << "-5" << 0;
        QTest::newRow("interval in range") << "AutoSave/SaveInterval" << "30" << 30;
        // The lower bound differs from that of autosave: here 0 is raised to 1.
        QTest::newRow("tour bar of no seconds") << "TourBar/Interval" << "0" << 1;
        // The largest int still converts from text, so this row tests the upper bound of 6000 and
        // not a failed conversion.
        QTest::newRow("tour bar of 2147483647 s") << "TourBar/Interval" << "2147483647" << 6000;
        QTest::newRow("log files") << "Logging/MaxLogFileIndex" << "1000000" << 2000;
    }

    void numbersOutOfRangeAreClamped()
    {
        QFETCH(QString, strKey);
        QFETCH(QString, strStored);
        QFETCH(int, iRead);
        // "AutoSave/SaveInterval" is split at the slash: section(0, 0) gives the group "AutoSave",
        // section(1) the rest, "SaveInterval".
        writeSettingsFile(QStringLiteral("[%1]\n%2=%3\n").arg(strKey.section(QLatin1Char('/'), 0, 0),
                                                             strKey.section(QLatin1Char('/'), 1), strStored));
        MySettings aSettings;
        // The group name selects the getter, and whatever is neither AutoSave nor TourBar goes to
        // the log file index. A row for another key needs its own branch here.
        if (strKey.startsWith(QLatin1String("AutoSave")))
            QCOMPARE(aSettings.getAutoSaveInterval(), iRead);
        else if (strKey.startsWith(QLatin1String("TourBar")))
            QCOMPARE(aSettings.getTourBarInterval(), iRead);
        else
            QCOMPARE(aSettings.getLoggingMaxLogFileIndex(), iRead);
    }

    // --- recent directories -------------------------------------------------------------------

    void addDirToStringList_data()
    {
        QTest::addColumn<QStringList>("strListBefore");
        QTest::addColumn<QString>("strDir");
        QTest::addColumn<QStringList>("strListAfter");
        // "D:/x" is taken out of the third place and put in front, while the others keep their
        // order. The length stays 5, so nothing is dropped.
        QTest::newRow("existing entry moves to the front")
            << QStringList{"A", "B", "D:/x", "C", "E"} << "D:/x" << QStringList{"D:/x", "A", "B", "C", "E"};
        // F goes in front and makes six entries; the limit of 5 then cuts off the last one, A.
        QTest::newRow("sixth entry drops the oldest")
            << QStringList{"E", "D", "C", "B", "A"} << "F" << QStringList{"F", "E", "D", "C", "B"};
        // Entries are compared letter by letter, also for paths that Windows would treat as the
        // same directory.
        QTest::newRow("letter case makes another entry")
            << QStringList{"C:/Data"} << "c:/data" << QStringList{"c:/data", "C:/Data"};
        // Both old entries "A" go before the new one is put in front, which leaves two entries out
        // of three.
        QTest::newRow("every duplicate removed") << QStringList{"A", "B", "A"} << "A" << QStringList{"A", "B"};
        QTest::newRow("empty list") << QStringList() << "A" << QStringList{"A"};
    }

    void addDirToStringList()
    {
        QFETCH(QStringList, strListBefore);
        QFETCH(QString, strDir);
        QFETCH(QStringList, strListAfter);
        QStringList strList = strListBefore;
        // The list is changed in place through the pointer; the last argument is the greatest
        // length allowed.
        QVERIFY(MySettings::addDirToStringList(strDir, &strList, 5));
        QCOMPARE(strList, strListAfter);
    }

    // A null list is refused with false, so the return value tells whether there was a list to
    // change.
    void addDirToNullList() { QVERIFY(!MySettings::addDirToStringList(QStringLiteral("A"), nullptr, 5)); }

    void recentDirectories_data()
    {
        // The number is a position that listAdd, listGet and strListKeys in the test share. These
        // three and the rows here must keep the same order.
        QTest::addColumn<int>("iList");
        QTest::newRow("picture import") << 0;
        QTest::newRow("picture export") << 1;
        QTest::newRow("XML import") << 2;
        QTest::newRow("XML export") << 3;
    }

    // Each list keeps at most 5 directories, most recent first, in its own
    // key; an empty directory changes nothing.
    void recentDirectories()
    {
        QFETCH(int, iList);
        // The four add functions are called through one table, so the same steps run for each
        // list. Their order is that of the rows: picture import, picture export, XML import, XML
        // export.
        const std::vector<std::function<void(MySettings&, const QString&)>> listAdd = {
            [](MySettings& r, const QString& s) { r.addPictureImportDir(s); },
            [](MySettings& r, const QString& s) { r.addPictureExportDir(s); },
            [](MySettings& r, const QString& s) { r.addXMLImportDir(s); },
            [](MySettings& r, const QString& s) { r.addXMLExportDir(s); }};
        const std::vector<std::function<QStringList(MySettings&)>> listGet = {
            [](MySettings& r) { return r.getLastPictureImportDirs(); },
            [](MySettings& r) { return r.getLastPictureExportDirs(); },
            [](MySettings& r) { return r.getLastXMLImportDirs(); },
            [](MySettings& r) { return r.getLastXMLExportDirs(); }};
        const QStringList strListKeys = {"LastPictureImportDirs", "LastPictureExportDirs", "LastXMLImportDirs",
                                         "LastXMLExportDirs"};

        MySettings aSettings;
        // Six directories for five places: "/d1" is the oldest and drops out. The second path has
        // a comma and blanks, because QSettings separates the entries of a list with commas and
        // must not cut this one in two.
        for (const char* strDir : {"/d1", "C:/My Pictures, old", "/d3", "/d4", "/d5", "/d6"})
            listAdd[iList](aSettings, QString::fromUtf8(strDir));
        const QStringList strListExpected = {"/d6", "/d5", "/d4", "/d3", "C:/My Pictures, old"};
        QCOMPARE(listGet[iList](aSettings), strListExpected);

        // An empty directory must not take a place either: an added empty entry would have pushed
        // out the oldest path.
        listAdd[iList](aSettings, QString());
        QCOMPARE(listGet[iList](aSettings), strListExpected);

        // "/d3" is already in the list, so it moves from the fourth place to the first and the
        // number of entries stays 5.
        listAdd[iList](aSettings, QStringLiteral("/d3"));
        const QStringList strListMoved = {"/d3", "/d6", "/d5", "/d4", "C:/My Pictures, old"};
        QCOMPARE(listGet[iList](aSettings), strListMoved);

        // A plain settings object reads the same list from the same key, and
        // the other three lists are untouched.
        QSettings aPlain;
        // A missing key gives an invalid variant, which toStringList() turns into an empty list;
        // this is how the three untouched lists are recognized. QSettings objects for the same
        // file share their data within a process, so aSettings may still be open.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(aPlain.value(QStringLiteral("Paths/") + strListKeys[i]).toStringList(),
                     i == iList ? strListMoved : QStringList());
    }

    void lastXMLImportDir()
    {
        MySettings aSettings;
        // With no list stored the answer is an empty string; the first entry must not be taken
        // without a look at the length.
        QCOMPARE(aSettings.getLastXMLImportDir(), QString());
        aSettings.addXMLImportDir(QStringLiteral("/first"));
        aSettings.addXMLImportDir(QStringLiteral("/second"));
        QCOMPARE(aSettings.getLastXMLImportDir(), QStringLiteral("/second"));
    }

    // --- colour tool bar ----------------------------------------------------------------------

    void loadColors_data()
    {
        QTest::addColumn<QString>("strEntries");
        QTest::addColumn<QStringList>("strListColors");
        QTest::addColumn<QString>("strWarning");
        // The entries stand in quotes, as QSettings writes text with semicolons. The three parts
        // are red, green and blue; the alpha of 255 in the expected text comes from loading.
        QTest::newRow("three colours") << "Color0=\"255;0;0\"\nColor1=\"0;128;0\"\nColor2=\"1;2;3\"\n"
                                       << QStringList{"255,0,0,255", "0,128,0,255", "1,2,3,255"} << QString();
        // Loading counts up from Color0 and stops at the first missing key, so Color1 and Color2
        // are not reached.
        QTest::newRow("missing Color0 gives none") << "Color1=\"1;2;3\"\nColor2=\"4;5;6\"\n" << QStringList()
                                                   << QString();
        // Color2 is missing, so Color3 is not read although it is there.
        QTest::newRow("gap ends the list") << "Color0=\"1;2;3\"\nColor1=\"4;5;6\"\nColor3=\"7;8;9\"\n"
                                           << QStringList{"1,2,3,255", "4,5,6,255"} << QString();
        // Two parts are too few. The entry is left out with a warning that quotes it, and the
        // count goes on to Color2.
        QTest::newRow("short entry skipped, next one read")
            << "Color0=\"1;2;3\"\nColor1=\"12;34\"\nColor2=\"4;5;6\"\n" << QStringList{"1,2,3,255", "4,5,6,255"}
            << "Invalid color: 12;34";
        // The key exists, only its value is empty. It is passed over without a warning, unlike the
        // entry with two parts.
        QTest::newRow("empty entry does not end the list") << "Color0=\nColor1=\"1;2;3\"\n"
                                                           << QStringList{"1,2,3,255"} << QString();
        // Without its fourth part the second entry is the same red as the first, so one colour
        // remains. The 7 does not become the alpha.
        QTest::newRow("fourth part ignored, duplicate dropped") << "Color0=\"255;0;0\"\nColor1=\"255;0;0;7\"\n"
                                                                << QStringList{"255,0,0,255"} << QString();
        // Components must lie within 0 to 255. An entry outside is dropped as a whole and not cut
        // down to 255, and no warning is expected.
        QTest::newRow("component above 255 skipped") << "Color0=\"300;0;0\"\nColor1=\"0;0;255\"\n"
                                                     << QStringList{"0,0,255,255"} << QString();
        QTest::newRow("negative component skipped") << "Color0=\"-1;0;0\"\n" << QStringList() << QString();
        // A part that is no number counts as 0, which is within the range, so the colour is kept
        // as 0,10,20.
        QTest::newRow("unreadable part reads as 0") << "Color0=\"x;10;20\"\n" << QStringList{"0,10,20,255"}
                                                    << QString();
    }

    void loadColors()
    {
        QFETCH(QString, strEntries);
        QFETCH(QStringList, strListColors);
        QFETCH(QString, strWarning);
        // The file must be written before startLogging(), which adds the log path to the same
        // settings. The other way round this call would replace the file and lose that path.
        writeSettingsFile(QStringLiteral("[ColorToolBar]\n") + strEntries);
        QVERIFY(startLogging());
        MySettings aSettings;
        QCOMPARE(colorTexts(aSettings.loadColorToolBarColors()), strListColors);
        const QString strLog = logText();
        // Both checks print the log text when they fail. Rows without an expected warning demand
        // that no warning at all was logged, not only none about colours.
        if (strWarning.isEmpty())
            QVERIFY2(!strLog.contains(QStringLiteral("WARN")), qPrintable(strLog));
        else
            QVERIFY2(strLog.contains(QStringLiteral("WARN")) && strLog.contains(strWarning), qPrintable(strLog));
    }

    // Saving replaces the whole list: no old higher keys survive, and the
    // alpha is not stored.
    void saveColors()
    {
        MySettings aSettings;
        QList<QColor> listTen;
        // Ten colours from (0, 0, 0) to (9, 18, 27), all different, so that none is lost as a
        // duplicate.
        for (int i = 0; i < 10; ++i)
            listTen << QColor(i, 2 * i, 3 * i);
        QVERIFY(aSettings.saveColorToolBarColors(&listTen));

        QList<QColor> listThree = {QColor(255, 128, 0), QColor(0, 0, 0, 100), QColor(7, 8, 9)};
        QVERIFY(aSettings.saveColorToolBarColors(&listThree));
        {
            QSettings aPlain;
            aPlain.beginGroup(QStringLiteral("ColorToolBar"));
            // Had the second save only overwritten keys, Color3 to Color9 of the first would still
            // stand here, and loading, which ends at the first missing key, would return ten
            // colours.
            QCOMPARE(aPlain.childKeys(), (QStringList{"Color0", "Color1", "Color2"}));
        }
        QCOMPARE(storedText(QStringLiteral("ColorToolBar"), QStringLiteral("Color0")), QStringLiteral("\"255;128;0\""));
        // The second colour was saved with an alpha of 100 and comes back with 255, since only
        // three parts are written.
        QCOMPARE(colorTexts(aSettings.loadColorToolBarColors()),
                 (QStringList{"255,128,0,255", "0,0,0,255", "7,8,9,255"}));

        // Null is refused and leaves the stored list as it was, in contrast to the empty list
        // below, which is a valid value and removes all colours.
        QVERIFY(!aSettings.saveColorToolBarColors(nullptr));
        QCOMPARE(aSettings.loadColorToolBarColors().count(), 3);

        QList<QColor> listNone;
        QVERIFY(aSettings.saveColorToolBarColors(&listNone));
        QVERIFY(aSettings.loadColorToolBarColors().isEmpty());
    }

    // --- autosave -----------------------------------------------------------------------------

    void enableAutoSave()
    {
        MySettings aSettings;
        aSettings.setAutoSaveInterval(30);
        // Switching on keeps the interval set before.
        aSettings.enableAutoSave(true);
        QVERIFY(aSettings.isAutoSaveEnabled());
        QCOMPARE(aSettings.getAutoSaveInterval(), 30);

        // Switching off also sets the interval to 0, so the 30 from above is lost.
        aSettings.enableAutoSave(false);
        QVERIFY(!aSettings.isAutoSaveEnabled());
        QCOMPARE(aSettings.getAutoSaveInterval(), 0);
        // The 0 is really written to the file; a removed key would give the same getter result, as
        // 0 is also the default.
        QCOMPARE(storedText(QStringLiteral("AutoSave"), QStringLiteral("SaveInterval")), QStringLiteral("0"));

        // After switching off, the interval has to be set again. It is set before switching on,
        // and that call must leave it alone.
        aSettings.setAutoSaveInterval(15);
        aSettings.enableAutoSave(true);
        QCOMPARE(aSettings.getAutoSaveInterval(), 15);
    }

    // --- XML ----------------------------------------------------------------------------------

    void readXMLEncoding_data()
    {
        // The stored name must match one of the four known names exactly, including the case of
        // its letters. Any other text in these rows gives UTF-8.
        QTest::addColumn<QString>("strStored");
        QTest::addColumn<int>("iEncoding");
        QTest::newRow("UTF-8") << "UTF-8" << int(XML_ENCODING_UTF8);
        QTest::newRow("UTF-16") << "UTF-16" << int(XML_ENCODING_UTF16);
        QTest::newRow("Latin-1") << "Latin-1" << int(XML_ENCODING_ISO_8859_1);
        QTest::newRow("US-ASCII") << "US-ASCII" << int(XML_ENCODING_US_ASCII);
        QTest::newRow("lower-case latin-1 is unknown") << "latin-1" << int(XML_ENCODING_UTF8);
        // An XML file declares this encoding as iso-8859-1, but the settings call it "Latin-1", so
        // the two names are not interchangeable.
        QTest::newRow("the file's own iso-8859-1 is unknown") << "iso-8859-1" << int(XML_ENCODING_UTF8);
        QTest::newRow("UTF-32") << "UTF-32" << int(XML_ENCODING_UTF8);
        QTest::newRow("stored empty") << "" << int(XML_ENCODING_UTF8);
    }

    void readXMLEncoding()
    {
        QFETCH(QString, strStored);
        QFETCH(int, iEncoding);
        writeSettingsFile(QStringLiteral("[XML]\nXMLEncoding=") + strStored + QLatin1Char('\n'));
        QVERIFY(startLogging());
        MySettings aSettings;
        QCOMPARE(int(aSettings.getDefaultXMLEncoding()), iEncoding);
        // The fallback to UTF-8 is silent, unlike the one when an unhandled number is written, see
        // writeXMLEncoding().
        QVERIFY(!logText().contains(QStringLiteral("WARN")));
    }

    void writeXMLEncoding_data()
    {
        QTest::addColumn<int>("iEncoding");
        QTest::addColumn<QString>("strStored");
        QTest::addColumn<bool>("bWarning");
        QTest::newRow("UTF-8") << 0 << "UTF-8" << false;
        QTest::newRow("UTF-16") << 1 << "UTF-16" << false;
        QTest::newRow("ISO-8859-1") << 2 << "Latin-1" << false;
        QTest::newRow("US-ASCII") << 3 << "US-ASCII" << false;
        // Both 4 and 7 are stored as UTF-8, but only 7 is reported in the log. The last column
        // keeps the two cases apart.
        QTest::newRow("4 names no encoding") << 4 << "UTF-8" << false;
        QTest::newRow("7 is unhandled") << 7 << "UTF-8" << true;
    }

    void writeXMLEncoding()
    {
        QFETCH(int, iEncoding);
        QFETCH(QString, strStored);
        QFETCH(bool, bWarning);
        // Logging must run before the setter is called, because the warning comes from writing and
        // not from reading.
        QVERIFY(startLogging());
        {
            MySettings aSettings;
            // The cast lets the rows pass numbers that stand for none of the four encodings.
            aSettings.setDefaultXMLEncoding(static_cast<XML_ENCODING>(iEncoding));
        }
        QCOMPARE(storedText(QStringLiteral("XML"), QStringLiteral("XMLEncoding")), strStored);
        // The comparison works both ways: the message must be there for 7 and must be missing for
        // the other numbers.
        QCOMPARE(logText().contains(QStringLiteral("Unhandled encoding: %1").arg(iEncoding)), bWarning);
    }

    void pictureFlags_data()
    {
        QTest::addColumn<QString>("strStored");
        QTest::addColumn<bool>("bOn");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        // The plain flags of the table are stored as "true" and "false", but these two keys are
        // not: "true" counts as off here.
        QTest::newRow("true written by hand") << "true" << false;
        QTest::newRow("yes written by hand") << "yes" << false;
        QTest::newRow("empty") << "" << false;
    }

    // Only the exact text "1" is on.
    void pictureFlags()
    {
        QFETCH(QString, strStored);
        QFETCH(bool, bOn);
        // Both markers are %1, so one arg() call fills in the same text for the two keys.
        writeSettingsFile(QStringLiteral("[XML]\nXMLEncodePicturesInXMLFile=%1\nXMLCompressPicturesInXMLFile=%1\n")
                              .arg(strStored));
        MySettings aSettings;
        QCOMPARE(aSettings.isEncodePicturesInXMLFiles(), bOn);
        QCOMPARE(aSettings.isCompressPicturesInXMLFiles(), bOn);
    }

    // --- IBM Notes ----------------------------------------------------------------------------

    void notesDirectoriesReportFailedWrites()
    {
        // The path is taken before anything is removed, since the directory is later deleted and
        // made again under the same name.
        const QString strDir = QFileInfo(TestSupport::settingsFileName()).absolutePath();
        {
            MySettings aSettings;
            // First both writes have to succeed. This shows that the false results further down
            // come from the blocked directory.
            QVERIFY(aSettings.setLotusNotesAppDir(QStringLiteral("C:/Notes")));
            QVERIFY(aSettings.setLotusNotesDataDir(QStringLiteral("C:/Notes/Data")));
        }
        // The settings file's directory is a plain file: nothing can be written.
        QVERIFY(QDir(strDir).removeRecursively());
        {
            // With a plain file under the directory's name, the settings directory cannot be
            // created again by the write. The block closes the file so that it can be removed
            // later.
            QFile aBlocker(strDir);
            QVERIFY(aBlocker.open(QIODevice::WriteOnly));
        }
        {
            MySettings aSettings;
            // The results are only kept here and checked after the directory is restored. A
            // failing QVERIFY returns at once and would otherwise leave the blocking file in place
            // for the tests that follow.
            const bool bAppDir = aSettings.setLotusNotesAppDir(QStringLiteral("D:/Notes"));
            const bool bDataDir = aSettings.setLotusNotesDataDir(QStringLiteral("D:/Notes/Data"));
            QFile::remove(strDir);
            QDir().mkpath(strDir);
            QVERIFY(!bAppDir);
            QVERIFY(!bDataDir);
        }
    }

    // --- address books ------------------------------------------------------------------------

    void addressBooks()
    {
        {
            MySettings aSettings;
            QCOMPARE(aSettings.getAddressBookTitles(), QStringList());
            QCOMPARE(aSettings.getAddressBookPaths(), QStringList());
            // One call writes both keys, which is why the table has no setter for either of them.
            aSettings.setAddressBooks({"A", "B"}, {"p1", "p2"});
        }
        // The entries are joined with semicolons into a single quoted text, a different form from
        // the comma lists of the recent directories.
        QCOMPARE(storedText(QStringLiteral("AddressBooks"), QStringLiteral("Titles")), QStringLiteral("\"A;B\""));
        QCOMPARE(storedText(QStringLiteral("AddressBooks"), QStringLiteral("Paths")), QStringLiteral("\"p1;p2\""));
        {
            MySettings aSettings;
            QCOMPARE(aSettings.getAddressBookTitles(), (QStringList{"A", "B"}));
            QCOMPARE(aSettings.getAddressBookPaths(), (QStringList{"p1", "p2"}));
        }
        // Empty entries are dropped when reading.
        writeSettingsFile(QStringLiteral("[AddressBooks]\nTitles=\";A;;B;\"\nPaths=\n"));
        // The text ";A;;B;" splits into five parts, three of them empty, and only A and B remain.
        // The empty Paths must give a list without entries and not one holding an empty string.
        MySettings aSettings;
        QCOMPARE(aSettings.getAddressBookTitles(), (QStringList{"A", "B"}));
        QCOMPARE(aSettings.getAddressBookPaths(), QStringList());
    }

    // --- graph backgrounds --------------------------------------------------------------------

    void emptyBackgroundTextGivesTheSolidDefault()
    {
        // Here the keys exist but hold nothing, which defaults() does not cover, as it only tests
        // missing keys.
        writeSettingsFile(QStringLiteral("[DepartmentGraph]\nUnitGraphBkgColor=\n[WorkgroupGraph]\nWGGraphBkgColor=\n"));
        MySettings aSettings;
        const QBrush aDepartment = aSettings.getDefaultDepartmentGraphBkdBrush();
        // The style is checked apart from the colour, because a default-constructed QBrush has the
        // style Qt::NoBrush and would paint no background at all.
        QCOMPARE(aDepartment.style(), Qt::SolidPattern);
        QCOMPARE(aDepartment.color(), QColor(252, 237, 198, 255));
        const QBrush aWorkgroup = aSettings.getDefaultWorkgroupGraphBkdBrush();
        QCOMPARE(aWorkgroup.style(), Qt::SolidPattern);
        QCOMPARE(aWorkgroup.color(), QColor(196, 203, 170, 255));
    }

    // The workgroup boxes and the workgroup graph have two keys.
    void workgroupBoxBrushIsNotTheGraphBackground()
    {
        MySettings aSettings;
        const QBrush aBefore = aSettings.getDefaultWorkgroupGraphBkdBrush();
        // The setter writes WorkgroupBkdColor, while the getter above reads WGGraphBkgColor. The
        // pattern and colour differ from the default background, so a mix-up of the two keys would
        // show.
        aSettings.setDefaultWorkgroupBrush(QBrush(QColor(10, 20, 30), Qt::Dense4Pattern));
        QCOMPARE(brushText(aSettings.getDefaultWorkgroupGraphBkdBrush()), brushText(aBefore));
        // This proves that the setter did store something; otherwise the unchanged background
        // would say nothing.
        QVERIFY(!storedText(QStringLiteral("WorkgroupGraph"), QStringLiteral("WorkgroupBkdColor")).isEmpty());
    }

    // --- the main window's store --------------------------------------------------------------

    // The main window reads "SendErrorReports" through its store and writes
    // its layout there as the last step of closing.
    void mainWindowCloseUsesItsStore()
    {
        QVERIFY(startLogging());
        // An error has to be in the log, or closing would have no reason to offer a report and the
        // count of 0 prompts below would prove nothing.
        QM_LOG_ERROR("an error that would offer the report");
        {
            AppWin aWindow;
            // The flag is set through the window's own store, the one that closing asks.
            aWindow.aSettings.setErrorReportingEnabled(false);
            QCloseEvent aEvent;
            // sendEvent() delivers the event directly and returns when it is handled, so the
            // window need not be shown and the result can be checked on the next line.
            QCoreApplication::sendEvent(&aWindow, &aEvent);
            QVERIFY(aEvent.isAccepted());
            QCOMPARE(TestSupport::prompts().count(), 0);
        }
        // Checked after the window is gone. Only the beginning is compared, as the layout bytes
        // depend on the window.
        QVERIFY(storedText(QStringLiteral("AppWin"), QStringLiteral("windowState")).startsWith(QStringLiteral("@ByteArray(")));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included
// below, after the class; without it the program would not link.
QM_TEST_MAIN(TestMySettings)
#include "tst_MySettings.moc"
