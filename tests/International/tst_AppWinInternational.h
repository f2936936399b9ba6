/*
 * Exercises the country and language registries through one AppWin that is built before the first
 * test and shared by all of them. The start-up slot assigns the global pAppWin and fills both
 * registries, and the last slot deletes it. Look-ups are made in two ways, through the window's
 * own methods and through the static functions of Countries and Languages, and both must return
 * the same objects. The slots share state: a country added in one stays in the registry for the
 * slots after it.
 */
#pragma once
// The registries as the main window holds them: the added regions, the
// interface language and the look-ups the other subsystems call.

#include "AppWin/AppWin.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "LogCapture.h"
#include "tst_Countries.h"

#include <QtTest>

class TestAppWinInternational : public QObject
{
    Q_OBJECT

private slots:
    // The global is set before the registries are filled, because the four regions belong only to
    // a registry that has a main window. The check for null first makes sure that no other test
    // left one behind.
    void initTestCase()
    {
        QVERIFY(!pAppWin);
        pAppWin = new AppWin();
        pAppWin->initializeCountries();
        pAppWin->initializeLanguages();
    }

    void cleanupTestCase()
    {
        delete pAppWin;
        // The static look-ups and the start-up checks of the other test classes test this pointer,
        // so it must not be left dangling.
        pAppWin = nullptr;
    }

    void interfaceLanguageIsEnglishWithoutTranslation()
    {
        QCOMPARE(pAppWin->getApplicationLanguage(), QLocale::English);
        QCOMPARE(pAppWin->getCountries().getLanguage(), QLocale::English);
    }

    void regionsAreAddedAfterTheToolkitCountries_data()
    {
        QTest::addColumn<int>("iCountry");
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QString>("strFlagFile");
        QTest::newRow("Catalonia") << 258 << "Catalonia" << "catalonia.png";
        QTest::newRow("England") << 259 << "England" << "england.png";
        QTest::newRow("Scotland") << 260 << "Scotland" << "scotland.png";
        QTest::newRow("Wales") << 261 << "Wales" << "wales.png";
    }

    void regionsAreAddedAfterTheToolkitCountries()
    {
        QFETCH(int, iCountry);
        QFETCH(QString, strName);
        QFETCH(QString, strFlagFile);
        Countries& rCountries = pAppWin->getCountries();
        // The static look-up is given no registry, yet must return the very object the window's
        // registry holds.
        const Country* pRegion = Countries::getCountry(iCountry);
        QVERIFY(pRegion);
        QCOMPARE(pRegion, rCountries.getCountryById(iCountry));
        QCOMPARE(pRegion->getName(0), strName);
        QCOMPARE(pRegion->getLanguage(), int(QLocale::English));
        QCOMPARE(rCountries.getCountryFromString(strName, QLocale::English, false), pRegion);
        const QImage aFlag = InternationalTest::flagImage(strFlagFile);
        // Two null images compare equal, so a missing flag file would otherwise let the next
        // comparison pass.
        QVERIFY(!aFlag.isNull());
        QCOMPARE(InternationalTest::asImage(rCountries.getNationalFlag(iCountry)), aFlag);
        // The region's id is the registry's own, not the toolkit's.
        QCOMPARE(Countries::countryToCode(iCountry), QString());
    }

    void countryLookUpsThroughTheMainWindow()
    {
        Countries& rCountries = pAppWin->getCountries();
        // The 4 are the added regions, ids 258 to 261. This count has to be taken before Ruritania
        // is added below.
        QCOMPARE(rCountries.count(), InternationalTest::toolkitCountryCount() + 4);
        QCOMPARE(pAppWin->getCountryFromString(QStringLiteral("Germany"), QLocale::English)->getId(), 82);
        // Without the third argument an unknown name gives null and adds nothing. With true it is
        // added under the next free id, 261 + 1 = 262, and a second call returns the same object,
        // so 263 stays unused.
        QVERIFY(!pAppWin->getCountryFromString(QStringLiteral("Ruritania"), QLocale::English));
        Country* pRuritania = pAppWin->getCountryFromString(QStringLiteral("Ruritania"), QLocale::English, true);
        QVERIFY(pRuritania);
        QCOMPARE(pRuritania->getId(), 262);
        QCOMPARE(pAppWin->getCountryFromString(QStringLiteral("Ruritania"), QLocale::English, true), pRuritania);
        QCOMPARE(Countries::getCountry(262), pRuritania);
        QVERIFY(!Countries::getCountry(263));
    }

    void languageLookUpsThroughTheMainWindow()
    {
        // Equal count and last id mean that the language ids run from 1 without gaps.
        QCOMPARE(pAppWin->getLanguages().count(), pAppWin->getLanguages().getLastId());
        QCOMPARE(Languages::getLanguage(QLocale::German)->getName(0), QStringLiteral("German"));
        QVERIFY(!Languages::getLanguage(0));
        LogCapture aLog;
        // An empty name gives null without a log entry here, while getLanguageByName of the
        // registry warns about it.
        QVERIFY(!pAppWin->getLanguageFromString(QString(), QLocale::English));
        QCOMPARE(aLog.count(), 0);

        // Names that are unknown or empty are left out instead of leaving null entries: four
        // strings give two languages, in the order of the input.
        const QList<Language*> listLanguages = pAppWin->convertStringsToLanguages(
            {QStringLiteral("German"), QStringLiteral("Klingon"), QString(), QStringLiteral("French")},
            QLocale::English);
        QCOMPARE(listLanguages.count(), 2);
        QCOMPARE(listLanguages.at(0)->getId(), int(QLocale::German));
        QCOMPARE(listLanguages.at(1)->getId(), int(QLocale::French));
    }

    void listsShowTheInterfaceLanguage()
    {
        QListWidget aListWidget;
        QVERIFY(pAppWin->getCountries().addCountriesToListWidget(&aListWidget, false));
        QCOMPARE(aListWidget.findItems(QStringLiteral("Wales"), Qt::MatchExactly).count(), 1);
        QCOMPARE(pAppWin->getLanguages().getLanguagesAsStringList(false, pAppWin->getApplicationLanguage()).count(),
                 pAppWin->getLanguages().count());
    }
};
