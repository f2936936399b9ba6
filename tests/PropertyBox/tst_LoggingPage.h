/*
 * Tests the logging page from the stored settings to the file and to the prompts it raises. Most
 * tests prepare settings, open the pages, operate one control and then read the page, the settings
 * file or the recorded prompts. No dialog needs a user: the prompt service keeps a record of each
 * question, and a choice queued beforehand answers a file chooser. The records are shared by all
 * tests and therefore cleared before each one.
 */
#pragma once
// The logging page: the level table, the defaults, the restart notice and
// the current log opened through the prompt service's URL opener.

#include "ApplicationPagesFixture.h"

#include "MySettings/MySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

// Many checks read the last prompt record, so in those tests nothing may raise another prompt
// between the action and the check.
class TestLoggingPage : public QObject
{
    Q_OBJECT

    static const PromptRecord* findPrompt(const QString& strTitle)
    {
        // Returns the first record with this title, or null if there was none. The null is what a
        // test for a missing prompt looks for.
        for (const PromptRecord& rRecord : TestSupport::prompts().records())
            if (rRecord.strTitle == strTitle)
                return &rRecord;
        return nullptr;
    }

    // The page of a fresh box for the current settings, as after reopening.
    static std::unique_ptr<PropertyTabLogging> reopened(ApplicationPages& r)
    {
        // The page reads the settings as they are now and not what the open page shows. The caller
        // owns it; used inside a comparison, it lives only until the end of that statement.
        return std::make_unique<PropertyTabLogging>(r.f.box());
    }

private slots:
    void init() { TestSupport::prompts().clear(); }

    void anUnknownLevelSelectsInfos()
    {
        // 12345 lies between the levels 10000 and 20000 and matches no entry. The page has to
        // choose infos, 20000, and not the nearest level, and the warning names the stored number.
        ApplicationPages r([]() { MySettings().setLoggingLogLevel(12345); });
        LogCapture aLog;
        QVERIFY(r.open());
        QCOMPARE(r.logging()->getLevelComboBox()->currentText(), QStringLiteral("4 Infos (recommended)"));
        QCOMPARE(r.logging()->getLogLevel(), 20000);
        QVERIFY(aLog.warnings().contains(QStringLiteral("Unsupported log level: 12345. Assuming LOG_LEVEL_INFO.")));
        // Filling is no change.
        QVERIFY(!r.applyShown());
        // The log can be shown as long as nothing on the page has been changed, and the fallback
        // does not count as a change.
        QVERIFY(r.logging()->getShowLogButton()->isEnabled());
    }

    void everyLevelEntryStoresItsLevel_data()
    {
        // The entry number is the position in the combo box. The levels grow with severity, so a
        // higher one lets less through: "Nothing" is the largest int and "All messages" the
        // smallest.
        QTest::addColumn<int>("iEntry");
        QTest::addColumn<QString>("strEntry");
        QTest::addColumn<int>("iLevel");
        QTest::newRow("nothing") << 0 << "0 Nothing" << 2147483647;
        QTest::newRow("fatal") << 1 << "1 Fatal errors only" << 50000;
        QTest::newRow("errors") << 2 << "2 Errors" << 40000;
        QTest::newRow("warnings") << 3 << "3 Warnings" << 30000;
        QTest::newRow("infos") << 4 << "4 Infos (recommended)" << 20000;
        QTest::newRow("debug") << 5 << "5 Debug" << 10000;
        QTest::newRow("trace") << 6 << "6 Trace" << 5000;
        // Written as a subtraction because 2147483648 does not fit into an int, so the negative
        // number has no plain int literal.
        QTest::newRow("all") << 7 << "7 All messages" << int(-2147483647 - 1);
    }

    void everyLevelEntryStoresItsLevel()
    {
        QFETCH(int, iEntry);
        QFETCH(QString, strEntry);
        QFETCH(int, iLevel);
        // Another level before, so that choosing the entry is a change.
        ApplicationPages r([&]() { MySettings().setLoggingLogLevel(iLevel == 5000 ? 10000 : 5000); });
        QVERIFY(r.open());
        QComboBox* pCombo = r.logging()->getLevelComboBox();
        // The table above has one row for each of these 8 entries; a new entry needs a row there.
        QCOMPARE(pCombo->count(), 8);
        QCOMPARE(pCombo->itemText(iEntry), strEntry);
        pCombo->setCurrentIndex(iEntry);
        QCOMPARE(r.logging()->getLogLevel(), iLevel);
        r.apply();
        QCOMPARE(readSettingsFile().value(QStringLiteral("Logging/LogLevel")), QString::number(iLevel));
        // Closes the circle: the number just written has to lead a newly built page back to the
        // same entry.
        QCOMPARE(reopened(r)->getLevelComboBox()->currentIndex(), iEntry);
    }

    void anyChangeDisablesShowingTheLog_data()
    {
        // The number selects the case in the switch of the test, so rows and cases have to be
        // changed together.
        QTest::addColumn<int>("iChange");
        QTest::newRow("customize") << 0;
        QTest::newRow("level") << 1;
        QTest::newRow("target typed") << 2;
        QTest::newRow("size") << 3;
        QTest::newRow("files") << 4;
        QTest::newRow("clear box") << 5;
        QTest::newRow("properties file typed") << 6;
        QTest::newRow("default values") << 7;
    }

    void anyChangeDisablesShowingTheLog()
    {
        QFETCH(int, iChange);
        ApplicationPages r([]() {
            MySettings aSettings;
            // The prepared file and level differ from the defaults, so that the last row, which
            // presses the button for the default values, changes something too: 5000 becomes
            // 20000.
            aSettings.setLoggingPropertiesFile(QStringLiteral("mine.properties"));
            aSettings.setLoggingLogLevel(5000);
        });
        QVERIFY(r.open());
        PropertyTabLogging* pPage = r.logging();
        QVERIFY(pPage->getShowLogButton()->isEnabled());
        switch (iChange)
        {
        case 0: pPage->getCustomizeRadio()->click(); break;
        case 1: pPage->getLevelComboBox()->setCurrentIndex(1); break;
        case 2: typeInto(pPage->getTargetFileEdit(), QStringLiteral("x.log")); break;
        case 3: pPage->getMaxSizeSpinBox()->setValue(1); break;
        case 4: pPage->getMaxFilesSpinBox()->setValue(3); break;
        case 5: pPage->getClearAtStartCheckBox()->click(); break;
        case 6: typeInto(pPage->getPropertiesFileEdit(), QStringLiteral("x.properties")); break;
        case 7: pPage->getDefaultValuesButton()->click(); break;
        }
        // Checked before the apply: the button has to go off with the change itself and not only
        // once it is stored.
        QVERIFY(!pPage->getShowLogButton()->isEnabled());
        QVERIFY(r.applyShown());
        // Every apply of a changed page tells that a restart is needed.
        r.apply();
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_INFORMATION);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Restart Needed"));
        QCOMPARE(aRecord.strText, QStringLiteral("The new settings will take effect from the next time the application "
                                                 "is started.\n- To use them now, please restart the application."));
        // The right side is converted explicitly because QCOMPARE needs the same type on both
        // sides, and a single button is not yet a set of flags.
        QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void noRestartNoticeWhenTheLoggingPageIsUnchanged()
    {
        ApplicationPages r;
        QVERIFY(r.open());
        // Changes the autosave page only. The apply then runs with an unchanged logging page,
        // which must not ask for a restart.
        r.autosave()->getAskCheckBox()->click();
        r.apply();
        QVERIFY(!findPrompt(QStringLiteral("Restart Needed")));
    }

    void defaultValuesAreStoredOnApply()
    {
        // Each of the seven settings gets a value other than its default, so a default found in
        // the file afterwards can only come from the button and the apply.
        ApplicationPages r([]() {
            MySettings aSettings;
            aSettings.setLoggingUsePropertiesFile(false);
            aSettings.setLoggingPropertiesFile(QStringLiteral("mine.properties"));
            aSettings.setLoggingLogLevel(5000);
            aSettings.setLoggingTargetFile(QStringLiteral("/var/tmp/mine.log"));
            aSettings.setLoggingMaxTargetFileSize(4096);
            aSettings.setLoggingMaxLogFileIndex(7);
            aSettings.setLoggingIsClearLogFileOnApplicationStart(false);
        });
        QVERIFY(r.open());
        const SettingsSnapshot aBefore = readSettingsFile();
        r.logging()->getDefaultValuesButton()->click();
        // Nothing is stored before Apply.
        QCOMPARE(readSettingsFile(), aBefore);
        QVERIFY(r.logging()->getUsePropertiesFileRadio()->isChecked());
        QVERIFY(!r.logging()->getCustomizeRadio()->isChecked());
        r.apply();
        const SettingsSnapshot aFile = readSettingsFile();
        QCOMPARE(aFile.value(QStringLiteral("Logging/UsePropertiesFile")), QStringLiteral("true"));
        QCOMPARE(aFile.value(QStringLiteral("Logging/PropertiesFile")), QStringLiteral("logging.properties"));
        QCOMPARE(aFile.value(QStringLiteral("Logging/LogLevel")), QStringLiteral("20000"));
        // The placeholder is stored as it stands and resolved only when the path is used, as the
        // tests for the current log show.
        QCOMPARE(aFile.value(QStringLiteral("Logging/TargetFile")), QStringLiteral("${TEMP}/Quillmont.log"));
        QCOMPARE(aFile.value(QStringLiteral("Logging/MaxTargetFileSize")), QStringLiteral("256"));
        // Index 0 means a single log file; the prepared 7 stood for eight.
        QCOMPARE(aFile.value(QStringLiteral("Logging/MaxLogFileIndex")), QStringLiteral("0"));
        QCOMPARE(aFile.value(QStringLiteral("Logging/ClearLogFileOnStartup")), QStringLiteral("true"));
    }

    void theDefaultButtonsSetTheirFile()
    {
        ApplicationPages r([]() {
            MySettings aSettings;
            aSettings.setLoggingPropertiesFile(QStringLiteral("mine.properties"));
            aSettings.setLoggingTargetFile(QStringLiteral("/var/tmp/mine.log"));
        });
        QVERIFY(r.open());
        // Each button sets its own field only, so the two are pressed and checked one after the
        // other.
        r.logging()->getDefaultPropertiesFileButton()->click();
        QCOMPARE(r.logging()->getPropertiesFileEdit()->text(), QStringLiteral("logging.properties"));
        r.logging()->getDefaultTargetFileButton()->click();
        QCOMPARE(r.logging()->getTargetFileEdit()->text(), QStringLiteral("${TEMP}/Quillmont.log"));
        QVERIFY(r.applyShown());
    }

    void theFileChoosersAskWithTheirCaptions()
    {
        // The target is stored empty, which the second half needs in order to see where the
        // chooser starts without a file name.
        ApplicationPages r([]() { MySettings().setLoggingTargetFile(QString()); });
        QVERIFY(r.open());
        PropertyTabLogging* pPage = r.logging();
        // Cancelled: nothing changes.
        pPage->getBrowsePropertiesFileButton()->click();
        PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_OPEN_FILE);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Select Logging Properties File"));
        QCOMPARE(aRecord.strFilter, QStringLiteral("Log4cxx / log4j properties file (*.properties);;All files (*.*)"));
        // The prepared settings name no properties file, and the chooser starts in the directory
        // of the application.
        QCOMPARE(aRecord.strDirectory, QCoreApplication::applicationDirPath());
        QVERIFY(!r.applyShown());

        // Has to be queued before the click, since the chooser takes its answer while the click is
        // being handled.
        TestSupport::prompts().queueChoice(QStringLiteral("/srv/logs/q.log"));
        pPage->getBrowseTargetFileButton()->click();
        aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_SAVE_FILE);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Set Logging File"));
        QCOMPARE(aRecord.strFilter, QStringLiteral("Log file (*.log);;All files (*.*)"));
        // An empty target starts from the default, its placeholder resolved.
        QCOMPARE(aRecord.strDirectory, AppWin::getOSTempDir() + QStringLiteral("/Quillmont.log"));
        QCOMPARE(pPage->getTargetFileEdit()->text(), QStringLiteral("/srv/logs/q.log"));
        QVERIFY(r.applyShown());
    }

    void theCurrentLogOpensAsALocalFileUrl_data()
    {
        // Both spellings of the placeholder have to lead to the same file, and the percent form
        // also in lower case.
        QTest::addColumn<QString>("strTarget");
        QTest::newRow("%temp% in lower case") << "%temp%/c10-current.log";
        QTest::newRow("${TEMP}") << "${TEMP}/c10-current.log";
    }

    void theCurrentLogOpensAsALocalFileUrl()
    {
        QFETCH(QString, strTarget);
        // The file is really created, because a log that does not exist is reported and not
        // opened. It is closed before the page is used.
        const QString strLog = AppWin::getOSTempDir() + QStringLiteral("/c10-current.log");
        QFile aLog(strLog);
        QVERIFY(aLog.open(QIODevice::WriteOnly));
        aLog.write("INFO started\n");
        aLog.close();
        ApplicationPages r([&]() {
            MySettings aSettings;
            // With the properties file switched off, the target set on the page is the log that is
            // shown.
            aSettings.setLoggingUsePropertiesFile(false);
            aSettings.setLoggingTargetFile(strTarget);
        });
        QVERIFY(r.open());
        r.logging()->getShowLogButton()->click();
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_OPEN_URL);
        QCOMPARE(aRecord.strUrl, QUrl::fromLocalFile(strLog).toString());
        QVERIFY(!aRecord.strUrl.startsWith(QStringLiteral("file:////")));
        // The way back from the URL has to give the same path, so nothing was lost or wrongly
        // escaped.
        QCOMPARE(QUrl(aRecord.strUrl).toLocalFile(), strLog);
        QFile::remove(strLog);
    }

    void aMissingOrUnnamedLogIsReported_data()
    {
        // The message names the resolved path, which is known only at run time, so the expected
        // text carries %1 for the temporary directory. The setting itself uses "%Temp%", a further
        // mix of upper and lower case.
        QTest::addColumn<QString>("strTarget");
        QTest::addColumn<QString>("strTitle");
        QTest::addColumn<QString>("strText");
        QTest::newRow("missing") << "%Temp%/c10-missing.log" << "Log File Not Found"
                                 << "The log file\n'%1/c10-missing.log'\ncannot be found.";
        QTest::newRow("unnamed") << "" << "Showing Log File" << "There is no log file specified.";
    }

    void aMissingOrUnnamedLogIsReported()
    {
        QFETCH(QString, strTarget);
        QFETCH(QString, strTitle);
        QFETCH(QString, strText);
        ApplicationPages r([&]() {
            MySettings aSettings;
            aSettings.setLoggingUsePropertiesFile(false);
            aSettings.setLoggingTargetFile(strTarget);
        });
        QVERIFY(r.open());
        r.logging()->getShowLogButton()->click();
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_INFORMATION);
        QCOMPARE(aRecord.strTitle, strTitle);
        // The directory is filled in only where the text has a %1, since arg() on a text without a
        // marker logs a warning of its own.
        QCOMPARE(aRecord.strText, strText.contains(QStringLiteral("%1")) ? strText.arg(AppWin::getOSTempDir()) : strText);
    }
};
