/*
 * Drives the property box's application pages through their own controls and compares the settings
 * file afterwards. A table pairs one control action with the key and the text it has to leave in
 * the file, and one data-driven test takes each row through the same path: prepare the settings,
 * open the pages, change, apply, read back. The remaining tests cover rules that one control and
 * one key cannot show, such as fallbacks for unknown stored numbers, or one click that writes
 * several keys. ApplicationPages receives the preparation as a callable, and open() has to succeed
 * before a page's controls are used.
 */
#pragma once
// The application pages of the property box: every setting through its
// control into the settings file, what an unchanged page leaves alone, and
// the rules of each page.

#include "ApplicationPagesFixture.h"

#include "MatrixGraph/MatrixGraph.h"
#include "MySettings/MySettings.h"
#include "PropertyBox/PictureSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QSpinBox>

#include <vector>

namespace ApplicationSettingRows
{
// Tells which page a row's control sits on, so that keysOf() can give the keys an apply may touch.
// The "Address &Books" and "IBM Notes" tabs have no value here, so a key written by them counts as
// foreign.
enum PAGE
{
    P_STARTUP,
    P_AUTOSAVE,
    P_CHECKS,
    P_LOGGING,
    P_MISC
};

// The keys each page may write ("group/key").
inline QStringList keysOf(PAGE ePage)
{
    // The keys are compared as exact text with those found in the file, so their spelling here
    // must match the stored one letter for letter. A value outside the enumeration ends in the
    // empty list, which makes every written key count as foreign.
    switch (ePage)
    {
    case P_STARTUP:
        // One page can write into several groups: this one owns a key in Startup and three in
        // DatabaseAppearance.
        return {"Startup/ShowSplashScreen", "DatabaseAppearance/RememberLastWindowType", "DatabaseAppearance/ShowWhat",
                "DatabaseAppearance/WindowAppearance"};
    case P_AUTOSAVE: return {"AutoSave/Save", "AutoSave/SaveInterval", "AutoSave/AskBeforeAutosave"};
    case P_CHECKS:
        // The two Logging keys belong to the checks page and not to the logging page, so the page
        // cannot be derived from the group name.
        return {"Startup/CheckDBOnLoading", "Startup/CheckDBBeforeSaving", "Compatibility/PersonCanBeInMultipleDepartments",
                "Logging/SendErrorReports", "Logging/ErrorReportEMailAddress"};
    case P_LOGGING:
        return {"Logging/UsePropertiesFile", "Logging/PropertiesFile",    "Logging/LogLevel",
                "Logging/TargetFile",        "Logging/MaxTargetFileSize", "Logging/MaxLogFileIndex",
                "Logging/ClearLogFileOnStartup"};
    case P_MISC:
        return {"Paths/HelpFileTitle", "Paths/HelpFile", "Trashcan/AskBeforeDeletion",
                "PictureHandling/PictureSeachWebsite", "PictureHandling/ShowPictureImportExportErrors"};
    }
    return {};
}

// One case of the table. The callables receive what they work on as an argument and keep no state,
// so a row can be run in any order and more than once.
struct Row
{
    // Becomes the data tag in the test output, so it should differ from row to row.
    const char* pszName;
    PAGE ePage;
    // Used twice after the apply: to look up the value in the file and to demand that this very
    // apply wrote it. Several rows may share a key, as the two department rows do.
    QString strKey;
    // Settings before the pages open; may be empty.
    std::function<void(MySettings&)> fnPrepare;
    // Changes the control as the user does; returns the value expected in the file.
    std::function<QString(ApplicationPages&)> fnChange;
};

// The text may be a visible label such as "...people" or an identifier such as
// "radioGraphicsWorkgroups"; buttonOf() does the search. The result can be null, which click()
// checks for.
template <class T>
T* named(QWidget* pPage, const char* pszText)
{
    return buttonOf<T>(pPage, QString::fromUtf8(pszText));
}

// Clicks and returns the state the button has afterwards. For a check box this makes the row
// independent of the default: a box that opens checked returns the text for false, one that opens
// unchecked the text for true. It suits only settings stored as the button's own state; rows that
// store a number or the opposite ignore the result and return a fixed text.
inline QString click(QWidget* pPage, const char* pszText)
{
    QAbstractButton* pButton = named<QAbstractButton>(pPage, pszText);
    // Without a match the row goes on with this message as its expected value, instead of calling
    // click() on a null pointer.
    if (!pButton)
        return QStringLiteral("no button ") + QString::fromUtf8(pszText);
    pButton->click();
    return boolText(pButton->isChecked());
}

// The table is built on the first call and then kept for the whole run. The reference a test holds
// to a row therefore stays valid, and an index means the same row in the data function and in the
// test.
inline const std::vector<Row>& rows()
{
    static const std::vector<Row> listRows = {
        // Startup
        {"splash screen", P_STARTUP, "Startup/ShowSplashScreen", {},
         [](ApplicationPages& r) { return click(r.startup(), "Show splash screen on startup"); }},
        {"restore as last used", P_STARTUP, "DatabaseAppearance/RememberLastWindowType", {},
         [](ApplicationPages& r) { return click(r.startup(), "Restore as last used"); }},
        {"window type people", P_STARTUP, "DatabaseAppearance/ShowWhat", {},
         [](ApplicationPages& r) {
             // The setting is a number and not the radio's state, so the result of click() is
             // dropped. People is 5, graphics workgroups in the next row is 2.
             click(r.startup(), "...people");
             return QStringLiteral("5");
         }},
        {"window type graphics workgroups", P_STARTUP, "DatabaseAppearance/ShowWhat", {},
         [](ApplicationPages& r) {
             click(r.startup(), "radioGraphicsWorkgroups");
             return QStringLiteral("2");
         }},
        {"arrangement tabbed", P_STARTUP, "DatabaseAppearance/WindowAppearance",
         [](MySettings& s) { s.setDefaultWindowArrangementMode(1); },
         [](ApplicationPages& r) {
             // The preparation stores 1, cascaded, so that choosing tabbed is a real change from 1
             // to 5. Clicking a radio that is already checked would change nothing and Apply would
             // not appear.
             click(r.startup(), "In a tabbed view");
             return QStringLiteral("5");
         }},
        {"arrangement remember positions", P_STARTUP, "DatabaseAppearance/WindowAppearance", {},
         [](ApplicationPages& r) {
             // The number 3 is the same one theStoredArrangementIsChecked_data() expects to check
             // this radio when the pages open.
             click(r.startup(), "Remember positions");
             return QStringLiteral("3");
         }},
        // Autosave
        {"autosave on", P_AUTOSAVE, "AutoSave/Save", [](MySettings& s) { s.setAutoSaveInterval(15); },
         [](ApplicationPages& r) {
             // The prepared interval of 15 keeps the rule for a zero interval out of this row:
             // with 0 the box would show autosave as off, whatever is stored.
             r.autosave()->getAutosaveCheckBox()->click();
             return boolText(r.autosave()->getAutosaveCheckBox()->isChecked());
         }},
        {"autosave interval", P_AUTOSAVE, "AutoSave/SaveInterval",
         [](MySettings& s) {
             s.setAutoSaveInterval(15);
             s.enableAutoSave(true);
         },
         [](ApplicationPages& r) {
             // 25 has to differ from the prepared 15, because a spin box signals no change when it
             // is set to the number it already shows.
             r.autosave()->getIntervalSpinBox()->setValue(25);
             return QStringLiteral("25");
         }},
        {"ask before autosave", P_AUTOSAVE, "AutoSave/AskBeforeAutosave", {},
         [](ApplicationPages& r) { return click(r.autosave(), "Ask before automatically saving a database."); }},
        // Checks
        {"check when loading", P_CHECKS, "Startup/CheckDBOnLoading", {},
         [](ApplicationPages& r) { return click(r.checks(), "...when loading"); }},
        {"check before saving", P_CHECKS, "Startup/CheckDBBeforeSaving", {},
         [](ApplicationPages& r) { return click(r.checks(), "...before saving a database"); }},
        {"one department", P_CHECKS, "Compatibility/PersonCanBeInMultipleDepartments",
         [](MySettings& s) { s.setPersonsAndMaterialsCanBeInMultipleDepartments(true); },
         [](ApplicationPages& r) {
             // Two radios share one boolean key. This one stands for false, so the preparation
             // stores true first; otherwise the radio could already be checked and the click would
             // change nothing.
             click(r.checks(), "...one department");
             return QStringLiteral("false");
         }},
        {"multiple departments", P_CHECKS, "Compatibility/PersonCanBeInMultipleDepartments",
         [](MySettings& s) { s.setPersonsAndMaterialsCanBeInMultipleDepartments(false); },
         [](ApplicationPages& r) {
             // The counterpart of the row above: false is stored first and the click has to turn
             // it into true.
             click(r.checks(), "...multiple departments");
             return QStringLiteral("true");
         }},
        {"error reports", P_CHECKS, "Logging/SendErrorReports", {},
         [](ApplicationPages& r) { return click(r.checks(), "Ask if error reports shall be sent. (By e-mail)"); }},
        {"report receiver", P_CHECKS, "Logging/ErrorReportEMailAddress", {},
         [](ApplicationPages& r) {
             typeInto(r.checks()->getReceiverEdit(), QStringLiteral("ops@example.org"));
             return QStringLiteral("ops@example.org");
         }},
        // Logging
        {"customize", P_LOGGING, "Logging/UsePropertiesFile", {},
         [](ApplicationPages& r) {
             // The key holds the opposite of this radio: customizing means that no properties file
             // is used. The radio is checked after the click, yet the file has to say false, so
             // the text from click() cannot serve here.
             click(r.logging(), "Customize:");
             return QStringLiteral("false");
         }},
        {"properties file typed", P_LOGGING, "Logging/PropertiesFile", {},
         [](ApplicationPages& r) {
             typeInto(r.logging()->getPropertiesFileEdit(), QStringLiteral("my.properties"));
             return QStringLiteral("my.properties");
         }},
        {"level", P_LOGGING, "Logging/LogLevel", {},
         [](ApplicationPages& r) {
             // The combo box index is not what is stored. Index 2 is the entry "2 Errors", whose
             // level 40000 goes into the file.
             r.logging()->getLevelComboBox()->setCurrentIndex(2);
             return QStringLiteral("40000");
         }},
        {"target file typed", P_LOGGING, "Logging/TargetFile", {},
         [](ApplicationPages& r) {
             typeInto(r.logging()->getTargetFileEdit(), QStringLiteral("/var/tmp/q.log"));
             return QStringLiteral("/var/tmp/q.log");
         }},
        {"max file size", P_LOGGING, "Logging/MaxTargetFileSize", {},
         [](ApplicationPages& r) {
             r.logging()->getMaxSizeSpinBox()->setValue(512);
             return QStringLiteral("512");
         }},
        {"max files 10", P_LOGGING, "Logging/MaxLogFileIndex", {},
         [](ApplicationPages& r) {
             // The control counts files while the key holds the highest index, counted from 0: 10
             // files are stored as 9.
             r.logging()->getMaxFilesSpinBox()->setValue(10);
             return QStringLiteral("9");
         }},
        {"max files 1", P_LOGGING, "Logging/MaxLogFileIndex", [](MySettings& s) { s.setLoggingMaxLogFileIndex(4); },
         [](ApplicationPages& r) {
             // The lower end of the same conversion: one file is stored as index 0. The prepared
             // index 4 stands for five files, so 1 is a change.
             r.logging()->getMaxFilesSpinBox()->setValue(1);
             return QStringLiteral("0");
         }},
        {"clear at start", P_LOGGING, "Logging/ClearLogFileOnStartup", {},
         [](ApplicationPages& r) { return click(r.logging(), "Clear log file on application start"); }},
        // Misc.
        {"help title typed", P_MISC, "Paths/HelpFileTitle", {},
         [](ApplicationPages& r) {
             typeInto(r.misc()->getHelpTitleEdit(), QStringLiteral("Our Help"));
             return QStringLiteral("Our Help");
         }},
        {"help path typed", P_MISC, "Paths/HelpFile", {},
         [](ApplicationPages& r) {
             typeInto(r.misc()->getHelpPathEdit(), QStringLiteral("help/quillmont.nsf"));
             return QStringLiteral("help/quillmont.nsf");
         }},
        {"search site typed", P_MISC, "PictureHandling/PictureSeachWebsite", {},
         [](ApplicationPages& r) {
             // The placeholder has to reach the file unexpanded, as it is only a mark for the item
             // to be searched.
             typeInto(r.misc()->getSearchSiteEdit(), QStringLiteral("https://pictures.example.org/?q=%NAME%"));
             return QStringLiteral("https://pictures.example.org/?q=%NAME%");
         }},
        {"set bing", P_MISC, "PictureHandling/PictureSeachWebsite", {},
         [](ApplicationPages& r) {
             // The button fills in the address itself. The expected text comes from the same
             // function, so this row follows the preset if that changes.
             r.misc()->getBingButton()->click();
             return PictureSearch::getBingPreset();
         }},
        {"ask before deleting", P_MISC, "Trashcan/AskBeforeDeletion", {},
         [](ApplicationPages& r) { return click(r.misc(), "Ask before deleting something"); }},
        {"picture type messages", P_MISC, "PictureHandling/ShowPictureImportExportErrors", {},
         [](ApplicationPages& r) {
             return click(r.misc(), "Show a message if a picture type is not supported.");
         }},
    };
    return listRows;
}
} // namespace ApplicationSettingRows

// Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot without
// the ending then runs once for each row. Renaming one of a pair means renaming the other. Each
// test creates its own ApplicationPages and hands over the settings it needs.
class TestApplicationPages : public QObject
{
    Q_OBJECT

    static QRadioButton* radio(QWidget* pPage, const char* pszText)
    {
        // Like named(), but bound to radio buttons. The callers use the result at once, so the
        // text has to match a radio on that page.
        return buttonOf<QRadioButton>(pPage, QString::fromUtf8(pszText));
    }

private slots:
    // Runs before each test function and each data row, so counts and the last record speak only
    // of prompts raised by the current case.
    void init() { TestSupport::prompts().clear(); }

    void theApplicationModeBuildsItsPagesWithoutADatabase()
    {
        // No sample is loaded here, so the pages have to be built from the settings alone. The
        // labels are compared in tab order and with their ampersands, which mark the shortcut
        // letters.
        ApplicationPages r;
        QVERIFY(r.open());
        QCOMPARE(r.f.window()->getDatabaseCount(), 0);
        QCOMPARE(r.f.tabLabels(),
                 QStringList({"&Appearance", "Auto&save", "&Checks", "Address &Books", "IBM Notes",
                              "&Logging", "&Misc."}));
        QTabWidget* pTabs = r.f.box()->getTabWidget();
        // Index 2 is "&Checks" in the list above. QIcon has no comparison, so both icons are
        // rendered at the same size and compared as images.
        QCOMPARE(pTabs->tabIcon(2).pixmap(32, 32).toImage(),
                 QIcon(QStringLiteral(":/images/win/Menu-Database/Resources/DatabaseCheckConsistency.png"))
                     .pixmap(32, 32)
                     .toImage());
        QVERIFY(pTabs->tabIcon(0).isNull());
        QCOMPARE(r.startup()->getHeight(), 248);
        QCOMPARE(r.misc()->getHeight(), 350);
        QCOMPARE(r.logging()->getHeight(), 280);
        // Filling the controls from the settings must not count as a change by the user.
        QVERIFY(!r.applyShown());
    }

    // Each setting through its control, applied: in the file under its group
    // and key; the other pages, unchanged, write nothing.
    void everySettingReachesTheFile_data()
    {
        // The row's index travels through the table and not the row itself, because a column type
        // has to be known to Qt's meta-type system.
        QTest::addColumn<int>("iRow");
        for (int i = 0; i < int(ApplicationSettingRows::rows().size()); ++i)
            QTest::newRow(ApplicationSettingRows::rows().at(i).pszName) << i;
    }

    void everySettingReachesTheFile()
    {
        QFETCH(int, iRow);
        const ApplicationSettingRows::Row& rRow = ApplicationSettingRows::rows().at(iRow);
        // The preparation runs with a settings object of its own that is gone when the callable
        // returns, before open() is called on the pages.
        ApplicationPages r([&]() {
            MySettings aSettings;
            // Many rows have an empty callable here, and calling an empty std::function throws.
            if (rRow.fnPrepare)
                rRow.fnPrepare(aSettings);
        });
        QVERIFY(r.open());
        // Checked before the change, so that the Apply seen afterwards can only come from the
        // row's own action.
        QVERIFY(!r.applyShown());
        const QString strExpected = rRow.fnChange(r);
        QVERIFY2(r.applyShown(), "the change shows Apply");
        // apply() returns the keys that were written; the checks below rest on this list as well
        // as on the file.
        const QStringList strListWritten = r.apply();
        QVERIFY(!r.applyShown());
        QCOMPARE(readSettingsFile().value(rRow.strKey), strExpected);
        // The right value in the file is not enough, as it might have been there before. The key
        // must also be among those this apply wrote.
        QVERIFY2(strListWritten.contains(rRow.strKey), qPrintable(strListWritten.join(QLatin1Char(' '))));
        // A page may write further keys of its own along with the changed one, so the list has to
        // lie within the page's keys and need not equal the single key.
        const QStringList strListOwn = ApplicationSettingRows::keysOf(rRow.ePage);
        for (const QString& strKey : strListWritten)
            QVERIFY2(strListOwn.contains(strKey), qPrintable(QStringLiteral("written by an unchanged page: ") + strKey));
    }

    void anUnchangedModeWritesNothing()
    {
        ApplicationPages r;
        QVERIFY(r.open());
        const SettingsSnapshot aBefore = readSettingsFile();
        // Apply is not shown for an unchanged box, so each tab is applied directly. Each one has
        // to report success and still leave the file as it was.
        for (int i = 0; i < r.f.box()->countPropertyTabs(); ++i)
            QVERIFY(r.f.box()->getPropertyTabWindow(i)->apply());
        QCOMPARE(changedKeys(aBefore, readSettingsFile()), QStringList());
        // This covers the restart notice too: applying an unchanged logging page has to stay
        // silent.
        QCOMPARE(TestSupport::prompts().count(), 0);
    }

    // The box may still remember a database that cannot be saved; the
    // application settings are no part of it.
    void theApplicationSettingsStayEditableBesideAReadOnlyDatabase()
    {
        ApplicationPages r;
        QVERIFY(r.f.loadSample());
        r.f.pOrgaDB->getDatabaseACLPointer()->setValues(3, 0);
        // Showing a person first gives the box its database; only then are the application pages
        // opened. The check of getOrgaDB() below proves that the box still holds the restricted
        // database, without which the test would say nothing.
        QVERIFY(r.f.showItem(r.f.person(QStringLiteral("Amira Albrecht"))));
        QVERIFY(r.open());
        QCOMPARE(r.f.box()->getOrgaDB(), r.f.pOrgaDB);
        QVERIFY(!r.misc()->getHelpPathEdit()->isReadOnly());
        ApplicationSettingRows::click(r.startup(), "Show splash screen on startup");
        QVERIFY(r.applyShown());
        const QStringList strListWritten = r.apply();
        QVERIFY(strListWritten.contains(QStringLiteral("Startup/ShowSplashScreen")));
        // As in the table test, only the page that was changed may write, here the startup page.
        for (const QString& strKey : strListWritten)
            QVERIFY(ApplicationSettingRows::keysOf(ApplicationSettingRows::P_STARTUP).contains(strKey));
    }

    void theStoredArrangementIsChecked_data()
    {
        // The numbers 0 to 5 each have a radio. 7 and -1 lie outside the range on either side and
        // both have to fall back to tiled.
        QTest::addColumn<int>("iStored");
        QTest::addColumn<QString>("strChecked");
        QTest::newRow("0 tiled") << 0 << "&Tiled";
        QTest::newRow("1 cascaded") << 1 << "&Cascaded";
        QTest::newRow("2 minimized") << 2 << "&Minimized";
        QTest::newRow("3 remember") << 3 << "Remember positions";
        QTest::newRow("4 maximized") << 4 << "M&aximized";
        QTest::newRow("5 tabbed") << 5 << "In a tabbed view";
        QTest::newRow("7 unknown") << 7 << "&Tiled";
        QTest::newRow("-1 unknown") << -1 << "&Tiled";
    }

    void theStoredArrangementIsChecked()
    {
        QFETCH(int, iStored);
        QFETCH(QString, strChecked);
        ApplicationPages r([&]() { MySettings().setDefaultWindowArrangementMode(iStored); });
        QVERIFY(r.open());
        QRadioButton* pRadio = buttonOf<QRadioButton>(r.startup(), strChecked);
        QVERIFY(pRadio);
        QVERIFY(pRadio->isChecked());
        // The getter has to agree with the radio: a stored 5 comes back as 5, while 7 and -1 come
        // back as 0.
        QCOMPARE(r.startup()->getWindowAppearance(), iStored >= 0 && iStored <= 5 ? iStored : 0);
    }

    void theStoredWindowTypeIsChecked_data()
    {
        // The remember flag goes before the number: the first row stores 5, which alone would
        // check "...people", but expects the restore radio. An unknown number such as 8 falls back
        // to the browser with departments and leaves a warning naming the number.
        QTest::addColumn<int>("iStored");
        QTest::addColumn<bool>("bRemember");
        QTest::addColumn<QString>("strChecked");
        QTest::addColumn<QString>("strWarning");
        QTest::newRow("remembered") << 5 << true << "radioRestoreLastUsed" << QString();
        QTest::newRow("1 graphics departments") << 1 << false << "radioGraphicsDepartments" << QString();
        QTest::newRow("2 graphics workgroups") << 2 << false << "radioGraphicsWorkgroups" << QString();
        QTest::newRow("0 browser departments") << 0 << false << "radioBrowserDepartments" << QString();
        QTest::newRow("4 browser workgroups") << 4 << false << "radioBrowserWorkgroups" << QString();
        QTest::newRow("6 roles") << 6 << false << "radioBrowserRoles" << QString();
        QTest::newRow("7 materials") << 7 << false << "radioBrowserMaterials" << QString();
        QTest::newRow("8 unknown") << 8 << false << "radioBrowserDepartments"
                                   << "Unhandled pAppWin->getDefaultWindowToShow(): 8";
    }

    void theStoredWindowTypeIsChecked()
    {
        QFETCH(int, iStored);
        QFETCH(bool, bRemember);
        QFETCH(QString, strChecked);
        QFETCH(QString, strWarning);
        ApplicationPages r([&]() {
            MySettings aSettings;
            aSettings.setDefaultWindowToShow(iStored);
            aSettings.setRememberLastWindowType(bRemember);
        });
        // The capture has to exist before open(), because the warning is logged while the page
        // reads the stored number.
        LogCapture aLog;
        QVERIFY(r.open());
        QRadioButton* pRadio = buttonOf<QRadioButton>(r.startup(), strChecked);
        QVERIFY(pRadio && pRadio->isChecked());
        // One comparison serves both kinds of row: for 8 the text has to be found, and for rows
        // without a warning text both sides are false.
        QCOMPARE(aLog.warnings().contains(strWarning), !strWarning.isEmpty());
    }

    void restoreAsLastUsedStoresTheDepartmentGraph()
    {
        // Starts from 5, people, and the check below confirms that the remember flag is off at
        // first. The click then has to change two keys: the flag becomes true and the window type
        // goes from 5 to 1, graphics departments.
        ApplicationPages r([]() { MySettings().setDefaultWindowToShow(5); });
        QVERIFY(r.open());
        QVERIFY(radio(r.startup(), "...people")->isChecked());
        radio(r.startup(), "Restore as last used")->click();
        r.apply();
        const SettingsSnapshot aFile = readSettingsFile();
        QCOMPARE(aFile.value(QStringLiteral("DatabaseAppearance/ShowWhat")), QStringLiteral("1"));
        QCOMPARE(aFile.value(QStringLiteral("DatabaseAppearance/RememberLastWindowType")), QStringLiteral("true"));
    }

    void theTabbedArrangementSwitchesTheDocumentArea()
    {
        // Starts from 4, maximized, so that the first click is a change. The view mode is read
        // from the running window and not from the file, since the arrangement has to take effect
        // with the apply.
        ApplicationPages r([]() { MySettings().setDefaultWindowArrangementMode(4); });
        QVERIFY(r.open());
        radio(r.startup(), "In a tabbed view")->click();
        r.apply();
        QCOMPARE(r.f.window()->getMdiArea()->viewMode(), QMdiArea::TabbedView);
        // The way back matters too: leaving the tabbed arrangement has to return the area to
        // separate windows.
        radio(r.startup(), "&Cascaded")->click();
        r.apply();
        QCOMPARE(r.f.window()->getMdiArea()->viewMode(), QMdiArea::SubWindowView);
    }

    void aZeroIntervalShowsAutosaveOffAndAnApplyStoresAllThree()
    {
        ApplicationPages r([]() {
            MySettings aSettings;
            aSettings.setAutoSaveInterval(0);
            // Written straight to the key, so the file says true beside an interval of 0 without
            // relying on what the setter does with that combination.
            QSettings().setValue(QStringLiteral("AutoSave/Save"), true);
        });
        QVERIFY(r.open());
        QCOMPARE(r.autosave()->getIntervalSpinBox()->value(), 0);
        QVERIFY(!r.autosave()->getAutosaveCheckBox()->isChecked());
        QVERIFY(r.autosave()->getAskCheckBox()->isChecked());
        // Only the ask box is touched, yet the page stores all three values as shown. The stored
        // true for autosave thereby becomes false, matching the unchecked box.
        r.autosave()->getAskCheckBox()->click();
        r.apply();
        const SettingsSnapshot aFile = readSettingsFile();
        QCOMPARE(aFile.value(QStringLiteral("AutoSave/Save")), QStringLiteral("false"));
        QCOMPARE(aFile.value(QStringLiteral("AutoSave/SaveInterval")), QStringLiteral("0"));
        QCOMPARE(aFile.value(QStringLiteral("AutoSave/AskBeforeAutosave")), QStringLiteral("false"));
    }

    void theReportAddressIsStoredOnlyWhenTyped()
    {
        ApplicationPages r;
        QVERIFY(r.open());
        // No built-in receiver.
        QCOMPARE(r.checks()->getReceiverEdit()->text(), QString());
        // A change elsewhere on the same page makes it write. The untouched address must then stay
        // out of the file entirely, not be stored as an empty text.
        r.checks()->getErrorReportCheckBox()->click();
        QVERIFY(!r.apply().contains(QStringLiteral("Logging/ErrorReportEMailAddress")));
        QVERIFY(!readSettingsFile().contains(QStringLiteral("Logging/ErrorReportEMailAddress")));

        typeInto(r.checks()->getReceiverEdit(), QStringLiteral("it@example.org"));
        QVERIFY(r.applyShown());
        // Compared for equality and not by search: typing the address writes this one key and
        // nothing else.
        QCOMPARE(r.apply(), QStringList({"Logging/ErrorReportEMailAddress"}));
        QCOMPARE(readSettingsFile().value(QStringLiteral("Logging/ErrorReportEMailAddress")),
                 QStringLiteral("it@example.org"));
        // Emptied by the user: stored empty, no recipient appears.
        typeInto(r.checks()->getReceiverEdit(), QString());
        r.apply();
        QCOMPARE(readSettingsFile().value(QStringLiteral("Logging/ErrorReportEMailAddress")), QString());
        // The getter has to hand back the empty text too, without putting a default address in its
        // place.
        QCOMPARE(MySettings().getErrorReportEMailAddress(), QString());
    }

    void setGoogleStoresThePresetWithoutTyping()
    {
        ApplicationPages r;
        QVERIFY(r.open());
        // The text is set by the program here and not typed, and the page still has to take it as
        // a change to be stored.
        r.misc()->getGoogleButton()->click();
        QVERIFY(r.applyShown());
        QVERIFY(r.apply().contains(QStringLiteral("PictureHandling/PictureSeachWebsite")));
        QCOMPARE(readSettingsFile().value(QStringLiteral("PictureHandling/PictureSeachWebsite")),
                 PictureSearch::getGooglePreset());
        // The check above uses the preset function on one side and would follow any change in it.
        // This one pins the text itself, including the quotation marks around the placeholder.
        QCOMPARE(PictureSearch::getGooglePreset(), QStringLiteral("https://www.google.com/search?q=\"%NAME%\"&tbm=isch"));
    }

    void theSearchAddressShowsItsEnginesLogo_data()
    {
        // The engine is recognized whatever the case of the letters and also under another
        // country's domain. An address of neither engine shows no logo.
        QTest::addColumn<QString>("strAddress");
        QTest::addColumn<QString>("strLogo");
        QTest::newRow("bing in capitals") << "https://WWW.BING.COM/images?q=%NAME%"
                                          << ":/images/win/Resources/bing_logo.png";
        QTest::newRow("google") << "https://www.Google.de/search?q=%NAME%"
                                << ":/images/win/Resources/google_logo.png";
        QTest::newRow("neither") << "https://pictures.example.org/?q=%NAME%" << QString();
    }

    void theSearchAddressShowsItsEnginesLogo()
    {
        QFETCH(QString, strAddress);
        QFETCH(QString, strLogo);
        ApplicationPages r([&]() { MySettings().setPictureSearchWebsite(strAddress); });
        LogCapture aLog;
        QVERIFY(r.open());
        QCOMPARE(r.misc()->getSearchSiteEdit()->text(), strAddress);
        // This overload returns the pixmap itself, which is null when the label shows none, so
        // there is no pointer to check.
        const QPixmap aShown = r.misc()->getSearchLogoLabel()->pixmap(Qt::ReturnByValue);
        if (strLogo.isEmpty())
            QVERIFY(aShown.isNull());
        else
        {
            // Two null images compare as equal, so the comparison below would also hold if the
            // resource could not be loaded. This check rules that out.
            QVERIFY(!aShown.isNull());
            QCOMPARE(aShown.toImage(), QPixmap(strLogo).toImage());
        }
        QCOMPARE(aLog.errors(), QStringList());
        // Typing another address changes the logo at once.
        typeInto(r.misc()->getSearchSiteEdit(), QStringLiteral("bing.com/?q=%NAME%"));
        // The typed address has no scheme, so the logo cannot depend on a complete URL. No apply
        // happens in between.
        QCOMPARE(r.misc()->getSearchLogoLabel()->pixmap(Qt::ReturnByValue).toImage(),
                 QPixmap(QStringLiteral(":/images/win/Resources/bing_logo.png")).toImage());
    }

    void anEmptySearchAddressShowsThePresetGreyedAndStoresNothing()
    {
        ApplicationPages r;
        QVERIFY(r.open());
        // The preset is only placeholder text, which is not part of text(). The field therefore
        // counts as empty although an address can be read in it.
        QLineEdit* pEdit = r.misc()->getSearchSiteEdit();
        QCOMPARE(pEdit->text(), QString());
        QCOMPARE(pEdit->placeholderText(), PictureSearch::getGooglePreset());
        QCOMPARE(pEdit->toolTip(), QStringLiteral("Use %NAME% as a placeholder for the item to be searched"));
        // Another control on the same page makes the page write, which gives the placeholder the
        // chance to end up in the file by mistake.
        r.misc()->getAskBeforeDeletingCheckBox()->click();
        const QStringList strListWritten = r.apply();
        QVERIFY(!strListWritten.contains(QStringLiteral("PictureHandling/PictureSeachWebsite")));
        QVERIFY(strListWritten.contains(QStringLiteral("Trashcan/AskBeforeDeletion")));
    }

    void theHelpDatabaseIsClearedAndTheFormatsAreListed()
    {
        ApplicationPages r([]() {
            MySettings aSettings;
            aSettings.setHelpFilePath(QStringLiteral("help.nsf"));
            aSettings.setHelpFileTitle(QStringLiteral("Help"));
        });
        QVERIFY(r.open());
        QCOMPARE(r.misc()->getHelpPathEdit()->text(), QStringLiteral("help.nsf"));
        QCOMPARE(r.misc()->getHelpTitleEdit()->text(), QStringLiteral("Help"));
        QCOMPARE(r.misc()->getClearHelpButton()->toolTip(), QStringLiteral("Delete help file entry"));
        // One click empties both fields, and the apply has to store both as empty, not only the
        // path.
        r.misc()->getClearHelpButton()->click();
        QVERIFY(r.applyShown());
        r.apply();
        QCOMPARE(readSettingsFile().value(QStringLiteral("Paths/HelpFile")), QString());
        QCOMPARE(readSettingsFile().value(QStringLiteral("Paths/HelpFileTitle")), QString());
        // The list depends on the image plugins of the machine, so only the framing sentences and
        // PNG, which Qt always supports, are checked.
        const QString strFormats = r.misc()->getPictureFormatsLabel()->text();
        QVERIFY(strFormats.startsWith(QStringLiteral("On your computer, these picture types can be loaded:\n")));
        QVERIFY(strFormats.contains(QStringLiteral("*.png")));
        QVERIFY(strFormats.contains(QStringLiteral(".\n\nThese can be saved:\n")));
    }
};
