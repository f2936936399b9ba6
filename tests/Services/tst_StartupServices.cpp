#include "tst_StartupServices.h"

#include "ServicesFixture.h"

#include "LogCapture.h"

#include <QComboBox>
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
    QString translate(const char* pszContext, const char* pszSourceText, const char* = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(pszContext, "AppWin") == 0 && qstrcmp(pszSourceText, "English_UK") == 0)
            return strMarkerText;
        return QString();
    }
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
    ServicesFixture aFixture;
    LogCapture aLog;
    // As at start-up: the languages first, then the countries, whose
    // names follow the application language.
    aFixture.window()->initializeLanguages();
    aFixture.window()->initializeCountries();
    QCoreApplication::removeTranslator(&aTranslator);
    QCOMPARE(int(aFixture.window()->getApplicationLanguage()), iLanguage);
    QCOMPARE(int(aFixture.window()->getCountries().getLanguage()), iLanguage);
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
    QVERIFY(!aFixture.window()->addCountriesToComboBox(nullptr));
}

void TestStartupServices::appDataDirectoriesAreCreated()
{
    const QString strAppData = AppWin::getAppDataDir();
    QVERIFY(!strAppData.isEmpty());
    QVERIFY(!strAppData.contains(QLatin1Char('\\')));
    QVERIFY(strAppData.startsWith(TestSupport::rootDir()));
    QVERIFY(QDir(strAppData).exists());
    const QString strDesktop = AppWin::getAppDataDir4DesktopItems();
    QCOMPARE(strDesktop, strAppData + QStringLiteral("/DesktopIcons"));
    QVERIFY(QDir(strDesktop).exists());
    // Kept: the same answer once more.
    QCOMPARE(AppWin::getAppDataDir(), strAppData);
}
