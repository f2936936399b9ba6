/*
 * Tests what the main window sets up at start-up and offers to the rest of the program:
 * application language and countries, data directories, the check for supported picture types and
 * the auto-save setting. The language tests feed a marker through a translator and read back the
 * locale; the picture tests let ModalDriver answer the warning dialog and compare the log, the
 * status bar and the settings. Each test builds what it needs itself, after init() has reset
 * settings and prompts.
 */
#include "tst_StartupServices.h"

#include "ServicesFixture.h"

#include "LogCapture.h"
#include "ModalDriver.h"

#include "Dialogs/DlgPictureTypeNotSupported.h"
#include "Functions/Functions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QDir>
#include <QTranslator>
#include <QtTest>

namespace
{
// A translation that renders only the language marker, as each
// user-interface translation does.
class MarkerTranslator : public QTranslator
{
public:
    explicit MarkerTranslator(const QString& strMarker) : strMarkerText(strMarker) {}
    // Only the source text "English_UK" in the context "AppWin" gets the marker.
    QString translate(const char* pszContext, const char* pszSourceText, const char* = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(pszContext, "AppWin") == 0 && qstrcmp(pszSourceText, "English_UK") == 0)
            return strMarkerText;
        // A null string tells Qt that this translator has no entry, so the other texts keep their
        // source wording.
        return QString();
    }
    // A QTranslator without a loaded file counts as empty, and installTranslator() returns false
    // for an empty one, which would fail the QVERIFY in the test.
    bool isEmpty() const override { return false; }

private:
    QString strMarkerText;
};
} // namespace

void TestStartupServices::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestStartupServices::applicationLanguageFromTheMarker_data()
{
    QTest::addColumn<QString>("strMarker");
    QTest::addColumn<int>("iLanguage");
    QTest::addColumn<bool>("bWarning");
    // With an empty marker the test installs no translator, so the source text "English_UK" itself
    // is what gets read.
    QTest::newRow("untranslated: English") << QString() << int(QLocale::English) << false;
    QTest::newRow("English_US: the C locale") << QStringLiteral("English_US") << int(QLocale::C) << false;
    QTest::newRow("German") << QStringLiteral("German") << int(QLocale::German) << false;
    QTest::newRow("Danish") << QStringLiteral("Danish") << int(QLocale::Danish) << false;
    QTest::newRow("outside the table: from the registry") << QStringLiteral("Italian") << int(QLocale::Italian)
                                                          << false;
    QTest::newRow("unknown: C with a warning") << QStringLiteral("Klingonese") << int(QLocale::C) << true;
}

void TestStartupServices::applicationLanguageFromTheMarker()
{
    QFETCH(QString, strMarker);
    QFETCH(int, iLanguage);
    QFETCH(bool, bWarning);
    MarkerTranslator aTranslator(strMarker);
    if (!strMarker.isEmpty())
        QVERIFY(QCoreApplication::installTranslator(&aTranslator));
    // The translator is already installed here, because the marker is looked up while the
    // languages are initialized.
    ServicesFixture aFixture;
    LogCapture aLog;
    // As at start-up: the languages first, then the countries, whose
    // names follow the application language.
    aFixture.window()->initializeLanguages();
    aFixture.window()->initializeCountries();
    // The checks below run without the translator, so the German row, for example, passes only if
    // the language was kept by the two initialize calls.
    QCoreApplication::removeTranslator(&aTranslator);
    QCOMPARE(int(aFixture.window()->getApplicationLanguage()), iLanguage);
    QCOMPARE(int(aFixture.window()->getCountries().getLanguage()), iLanguage);
    // The count is exact: the unknown marker has to be reported once, although languages and
    // countries are both initialized.
    QCOMPARE(aLog.countWarnings(QStringLiteral("Unsupported language: ")), bWarning ? 1 : 0);
    if (bWarning)
        QVERIFY(aLog.contains(QStringLiteral("WARN"),
                              QStringLiteral("Unsupported language: Klingonese\nAssuming US-english.")));
}

void TestStartupServices::countriesSortedWithoutUnknown()
{
    const QStringList strListCountries = AppWin::getCountriesAsSortedStringList();
    QVERIFY(strListCountries.count() > 200);
    QVERIFY(!strListCountries.contains(QStringLiteral("Unknown")));
    QVERIFY(!strListCountries.contains(QString()));
    QVERIFY(strListCountries.contains(QStringLiteral("Germany")));
    // Compares each name with the one before it, starting at the second. Equal neighbours pass,
    // case is ignored, and a failure prints the offending pair.
    for (int i = 1; i < strListCountries.count(); ++i)
        QVERIFY2(QString::compare(strListCountries.at(i - 1), strListCountries.at(i), Qt::CaseInsensitive) <= 0,
                 qPrintable(strListCountries.at(i - 1) + QStringLiteral(" before ") + strListCountries.at(i)));
}

void TestStartupServices::countriesIntoComboBox()
{
    ServicesFixture aFixture;
    aFixture.window()->initializeLanguages();
    aFixture.window()->initializeCountries();
    QComboBox aComboBox;
    QVERIFY(aFixture.window()->addCountriesToComboBox(&aComboBox, true));
    QVERIFY(aComboBox.count() > 200);
    QVERIFY(aComboBox.findText(QStringLiteral("Germany")) >= 0);
    // Without a combo box the call has to return false instead of using the pointer.
    QVERIFY(!aFixture.window()->addCountriesToComboBox(nullptr));
}

void TestStartupServices::appDataDirectoriesAreCreated()
{
    const QString strAppData = AppWin::getAppDataDir();
    QVERIFY(!strAppData.isEmpty());
    QVERIFY(!strAppData.contains(QLatin1Char('\\')));
    // The directory must lie below the test root, so that a test run does not write into the
    // user's own application data.
    QVERIFY(strAppData.startsWith(TestSupport::rootDir()));
    // Nothing here creates the directory, so the getter has to do it.
    QVERIFY(QDir(strAppData).exists());
    const QString strDesktop = AppWin::getAppDataDir4DesktopItems();
    QCOMPARE(strDesktop, strAppData + QStringLiteral("/DesktopIcons"));
    QVERIFY(QDir(strDesktop).exists());
    // Kept: the same answer once more.
    QCOMPARE(AppWin::getAppDataDir(), strAppData);
}

void TestStartupServices::checkPluginDirRefuses_data()
{
    QTest::addColumn<QString>("strFile");
    QTest::addColumn<bool>("bForWriting");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strWarning");
    // strWarning is text expected in the log. Where it is empty, as in the other rows, the log is
    // not checked.
    QTest::newRow("empty name") << QString() << false << false << QStringLiteral("strFile is empty");
    QTest::newRow("readable png") << QStringLiteral("/pictures/a.png") << false << true << QString();
    // The upper-case suffix has to be accepted, so the check must not depend on case.
    QTest::newRow("writable jpg") << QStringLiteral("/pictures/a.JPG") << true << true << QString();
    QTest::newRow("unknown suffix") << QStringLiteral("/pictures/a.xyz9") << false << false << QString();
}

void TestStartupServices::checkPluginDirRefuses()
{
    QFETCH(QString, strFile);
    QFETCH(bool, bForWriting);
    QFETCH(bool, bResult);
    QFETCH(QString, strWarning);
    ServicesFixture aFixture;
    // The warning dialog is switched off here; the next test shows it.
    aFixture.window()->aSettings.setShowPictureImportExportErrors(false);
    LogCapture aLog;
    // Counts the dialogs that appear; with the setting off there must be none, even for the
    // unknown suffix.
    ModalDriver aDriver;
    QCOMPARE(aFixture.window()->checkPluginDir(strFile, QPixmap(), bForWriting), bResult);
    if (!strWarning.isEmpty())
        QVERIFY(aLog.contains(QStringLiteral("WARN"), strWarning));
    QCOMPARE(aDriver.countOf<DlgPictureTypeNotSupported>(), 0);
}

void TestStartupServices::checkPluginDirWarnsUntilTicked()
{
    ServicesFixture aFixture;
    QVERIFY(aFixture.window()->aSettings.isShowPictureImportExportErrors());
    ModalDriver aDriver;
    QString strStatus;
    // Queued before checkPluginDir() is called, since the modal dialog holds that call until OK is
    // clicked. The status text is copied while the dialog is open and compared afterwards.
    aDriver.queue([&strStatus, &aFixture](DlgPictureTypeNotSupported* pDialog) {
        strStatus = aFixture.window()->statusBar()->currentMessage();
        pDialog->getOKButton()->click();
    });
    QVERIFY(!aFixture.window()->checkPluginDir(QStringLiteral("/pictures/face.xyz9"), QPixmap(), false));
    QCOMPARE(aDriver.countOf<DlgPictureTypeNotSupported>(), 1);
    QCOMPARE(strStatus, QStringLiteral("Picture cannot be loaded: /pictures/face.xyz9"));
    QVERIFY(aFixture.window()->aSettings.isShowPictureImportExportErrors());

    // Ticked: the setting goes off, and the next unsupported file is quiet.
    aDriver.queue([](DlgPictureTypeNotSupported* pDialog) {
        pDialog->getDontShowAgainBox()->setChecked(true);
        pDialog->getOKButton()->click();
    });
    QVERIFY(!aFixture.window()->checkPluginDir(QStringLiteral("/pictures/face.xyz9"), QPixmap(), false));
    QVERIFY(!aFixture.window()->aSettings.isShowPictureImportExportErrors());
    QVERIFY(!aFixture.window()->checkPluginDir(QStringLiteral("/pictures/face.xyz9"), QPixmap(), false));
    // The driver counts over the whole test: one dialog unticked, one ticked and none for the
    // third call make 2.
    QCOMPARE(aDriver.countOf<DlgPictureTypeNotSupported>(), 2);
}

void TestStartupServices::pictureTypeWarningTexts()
{
    DlgPictureTypeNotSupported aLoading(nullptr, QStringLiteral("a.xyz9"), QPixmap(), false);
    QCOMPARE(aLoading.windowTitle(), QStringLiteral("Picture Type not Supported"));
    QCOMPARE(aLoading.size(), QSize(450, 343));
    // A null pixmap leaves nothing to show, so the dialog has no picture label.
    QVERIFY(!aLoading.getPictureLabel());
    QVERIFY(!aLoading.isDontShowThisAgain());
    // The whole text fits, the installation hint included.
    QLabel* pLoadingLabel = aLoading.getMessageLabel();
    // heightForWidth() gives the height the wrapped text needs at the label's present width. If
    // that exceeds the label's height, the end of the text is cut off; the failure message prints
    // the needed height.
    QVERIFY2(pLoadingLabel->heightForWidth(pLoadingLabel->width()) <= pLoadingLabel->height(),
             qPrintable(QString::number(pLoadingLabel->heightForWidth(pLoadingLabel->width()))));
    // The label's last pixel row must lie above the check box, so the two do not overlap.
    QVERIFY(pLoadingLabel->geometry().bottom() < aLoading.getDontShowAgainBox()->y());
    const QString strLoading = aLoading.getMessageLabel()->text();
    QVERIFY(strLoading.startsWith(
        QStringLiteral("The picture file\n'a.xyz9'\ncannot be loaded because the file type is not supported.")));
    // The list of types must be the filter for loading, hence the same false as in the constructor
    // call above.
    QVERIFY(strLoading.contains(QStringLiteral("\n\nCurrently these file types can be loaded:\n") +
                                Functions::getAvailablePictureFileFilter(false) + QLatin1Char('.')));
    QVERIFY(strLoading.endsWith(QStringLiteral(" If not, please check your installation (the sub directory "
                                               "plugins -> imageformats) or contact your administrator.)")));

    QPixmap aPicture(40, 20);
    aPicture.fill(Qt::red);
    DlgPictureTypeNotSupported aSaving(nullptr, QStringLiteral("b.xyz9"), aPicture, true);
    const QString strSaving = aSaving.getMessageLabel()->text();
    QVERIFY(strSaving.startsWith(QStringLiteral("The picture file\n'b.xyz9'\ncannot be saved because the file "
                                                "type is not supported.")));
    QVERIFY(strSaving.endsWith(QStringLiteral("\n\nThis is the picture:")));
    QVERIFY(aSaving.getPictureLabel());
    // The 40 x 20 picture is enlarged with its proportions kept: a width of 298 gives a height of
    // 298 * 20 / 40 = 149.
    QCOMPARE(aSaving.getPictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(298, 149));
}

void TestStartupServices::autoSaveSwitch()
{
    ServicesFixture aFixture;
    aFixture.window()->setAutoSaveInterval(25);
    QCOMPARE(aFixture.window()->aSettings.getAutoSaveInterval(), 25);
    aFixture.window()->enableAutoSave(false);
    QVERIFY(!aFixture.window()->aSettings.isAutoSaveEnabled());
    // Switching off stores the interval 0: the interval is the switch.
    QCOMPARE(aFixture.window()->aSettings.getAutoSaveInterval(), 0);
    // Switching off left the interval at 0, so a new one is set first; enabling must then keep the
    // 10.
    aFixture.window()->setAutoSaveInterval(10);
    aFixture.window()->enableAutoSave(true);
    QVERIFY(aFixture.window()->aSettings.isAutoSaveEnabled());
    QCOMPARE(aFixture.window()->aSettings.getAutoSaveInterval(), 10);
}
