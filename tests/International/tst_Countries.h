/*
 * Checks a Countries registry that stands alone, with pAppWin null, so only the toolkit's
 * countries are in it and the static getCountry finds nothing. Most slots read one shared
 * registry, filled in English by the start-up slot. One slot adds a country to it for good, so the
 * slots that check the untouched count must run before it, and later ones compare with count()
 * instead of a fixed number. Slots that clear or rebuild a registry use a local one. The helpers
 * in the namespace also serve the tests that have a main window.
 */
#pragma once
// The countries registry without a main window: look-ups by id, name and
// code, flags, added countries and the list fillers.

#include "AppWin/AppWin.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "LogCapture.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

namespace InternationalTest
{
// Images of different formats are unequal even when their pixels match, so both helpers convert to
// ARGB32 before a comparison. A file that can't be read gives a null image, which the callers rule
// out with isNull where it matters.
inline QImage flagImage(const QString& strFile)
{
    return QImage(Countries::getFlagPath(strFile)).convertToFormat(QImage::Format_ARGB32);
}

inline QImage asImage(const QPixmap& aPixmap)
{
    return aPixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The expected number is counted from the toolkit at run time: each id from 1 to the last one
// counts if the toolkit has a name for it. Added countries lie above that range and are not
// included.
inline int toolkitCountryCount()
{
    int iCount = 0;
    for (int i = 1; i <= Countries::LAST_TOOLKIT_COUNTRY; ++i)
        if (!QLocale::countryToString(static_cast<QLocale::Country>(i)).isEmpty())
            ++iCount;
    return iCount;
}
} // namespace InternationalTest

// The member registry lives as long as the test object, and Qt Test runs the slots in the order of
// their declaration. Moving a slot can therefore change what it finds in the registry.
class TestCountries : public QObject
{
    Q_OBJECT

    Countries aCountries;

private slots:
    void initTestCase()
    {
        QVERIFY(!pAppWin);
        // A new registry is empty and has 0 as its last id; setLanguage is what fills it.
        QCOMPARE(aCountries.getLastId(), 0);
        aCountries.setLanguage(QLocale::English);
    }

    void oneCountryPerToolkitNameAndNoRegionsWithoutMainWindow()
    {
        QCOMPARE(aCountries.count(), InternationalTest::toolkitCountryCount());
        QCOMPARE(aCountries.getLastId(), Countries::LAST_TOOLKIT_COUNTRY);
        for (int i = 1; i <= Countries::LAST_TOOLKIT_COUNTRY; ++i)
        {
            const Country* pCountry = aCountries.getCountryById(i);
            QVERIFY2(pCountry, qPrintable(QString::number(i)));
            QCOMPARE(pCountry->getId(), i);
            QCOMPARE(pCountry->getLanguage(), int(QLocale::English));
        }
        // These are the ids the regions take when there is a main window. Here they must be free,
        // and the first country added later gets 258.
        for (int i = 258; i <= 261; ++i)
            QVERIFY(!aCountries.getCountryById(i));
        // The main window's registry is asked for, and there is none.
        QVERIFY(!Countries::getCountry(82));
    }

    void countryToCode_data()
    {
        QTest::addColumn<int>("iCountry");
        QTest::addColumn<QString>("strCode");
        QTest::newRow("no country") << 0 << "";
        QTest::newRow("Afghanistan, first") << 1 << "AF";
        QTest::newRow("Germany") << 82 << "DE";
        QTest::newRow("United Kingdom") << 224 << "GB";
        QTest::newRow("United States") << 225 << "US";
        // A code is not always two letters long, so callers can't rely on a fixed length.
        QTest::newRow("Latin America, three characters") << 246 << "419";
        QTest::newRow("Kosovo, last") << 257 << "XK";
        // Ids outside the toolkit's table, above it or below zero, give an empty code and not an
        // access outside the table.
        QTest::newRow("added region has no code") << 259 << "";
        QTest::newRow("negative") << -3 << "";
    }

    void countryToCode()
    {
        QFETCH(int, iCountry);
        QFETCH(QString, strCode);
        QCOMPARE(Countries::countryToCode(iCountry), strCode);
    }

    void lookUpByCode_data()
    {
        QTest::addColumn<QString>("strCode");
        QTest::addColumn<int>("iCountry");
        QTest::newRow("upper case") << "DE" << 82;
        QTest::newRow("lower case is not recognised") << "de" << 0;
        // The input is cut to two characters before it is compared: "USA" becomes "US" and gives
        // 225, "GBR" becomes "GB" and gives 224.
        QTest::newRow("only the first two characters count") << "USA" << 225;
        QTest::newRow("GBR") << "GBR" << 224;
        QTest::newRow("one character") << "D" << 0;
        // The table's codes are compared by two characters as well, so "41" finds the entry "419".
        QTest::newRow("first two characters of 419") << "41" << 246;
        // The blanks match the entry at index 0, which has the same result as no match at all.
        QTest::newRow("two blanks are the no-country entry") << "  " << 0;
        QTest::newRow("unknown code") << "QQ" << 0;
    }

    void lookUpByCode()
    {
        // The static function returns a number and the member returns a country. Its 0 for "not
        // found" corresponds to the member's null, which is why null is mapped to 0 below.
        QFETCH(QString, strCode);
        QFETCH(int, iCountry);
        QCOMPARE(Countries::getCountryCodeFrom2LetterString(strCode), iCountry);
        const Country* pCountry = aCountries.getCountryFrom2LetterString(strCode);
        QCOMPARE(pCountry ? pCountry->getId() : 0, iCountry);
    }

    // Each of the two look-ups logs the warning once, so the same text is expected twice. An
    // unknown code such as "QQ" is not treated this way.
    void emptyCodeWarns()
    {
        LogCapture aLog;
        QCOMPARE(Countries::getCountryCodeFrom2LetterString(QString()), 0);
        QVERIFY(!aCountries.getCountryFrom2LetterString(QString()));
        QCOMPARE(aLog.warnings(),
                 QStringList({"strCountryAbbreviated is empty", "strCountryAbbreviated is empty"}));
    }

    void lookUpByName_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<int>("iCountry");
        QTest::newRow("toolkit name of the United Kingdom")
            << QLocale::countryToString(QLocale::UnitedKingdom) << 224;
        // The data function runs after the start-up slot, so the shared registry is already filled
        // and the pointer is valid. The stored name can differ from the toolkit's, and both must
        // lead to 224.
        QTest::newRow("stored name of the United Kingdom")
            << aCountries.getCountryById(224)->getName(0) << 224;
        // The short forms are accepted by the look-up by name too, although no country is stored
        // under them.
        QTest::newRow("GB") << "GB" << 224;
        QTest::newRow("USA") << "USA" << 225;
        QTest::newRow("US") << "US" << 225;
        QTest::newRow("Germany") << "Germany" << 82;
        QTest::newRow("case matters") << "germany" << 0;
    }

    void lookUpByName()
    {
        QFETCH(QString, strName);
        QFETCH(int, iCountry);
        const Country* pCountry = aCountries.getCountryFromString(strName, QLocale::English, false);
        QCOMPARE(pCountry ? pCountry->getId() : 0, iCountry);
    }

    void unknownNameWarnsOrIsAdded()
    {
        LogCapture aLog;
        // The last argument decides what happens to an unknown name: false warns and gives null,
        // true adds the country. An empty name is refused even with true.
        QVERIFY(!aCountries.getCountryFromString(QStringLiteral("Nowhere"), QLocale::English, false));
        QVERIFY(!aCountries.getCountryFromString(QString(), QLocale::English, true));
        QCOMPARE(aLog.warnings(), QStringList({"Country not found: Nowhere", "strName is empty"}));

        const int iCount = aCountries.count();
        Country* pAtlantis = aCountries.getCountryFromString(QStringLiteral("Atlantis"), QLocale::German, true);
        QVERIFY(pAtlantis);
        // Without the four regions the first added country takes 258.
        QCOMPARE(pAtlantis->getId(), 258);
        // An added country keeps the language it was asked for with, and has no flag.
        QCOMPARE(pAtlantis->getLanguage(), int(QLocale::German));
        QVERIFY(pAtlantis->getPixmap().isNull());
        // The second request names another language but must find the existing country, so the
        // count grows by one only. Atlantis stays in the shared registry for all the slots below.
        QCOMPARE(aCountries.getCountryFromString(QStringLiteral("Atlantis"), QLocale::English, true), pAtlantis);
        QCOMPARE(aCountries.count(), iCount + 1);
        QCOMPARE(aCountries.getLastId(), 258);
    }

    void computeDisplayName_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QString>("strDisplayName");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one word") << "Germany" << "Germany";
        QTest::newRow("words run together") << "NewCaledonia" << "New Caledonia";
        QTest::newRow("three words") << "BosniaAndHerzegowina" << "Bosnia And Herzegowina";
        // The pairs of capitals don't overlap. In "ABCD" the pair AB is split, then the pair CD,
        // so B and C stay together: "A BC D". In "ABC" the C has no partner left.
        QTest::newRow("three capitals: only the second gets a blank") << "ABC" << "A BC";
        QTest::newRow("four capitals") << "ABCD" << "A BC D";
        QTest::newRow("lower case untouched") << "abc" << "abc";
        // The rule doesn't look for a blank that is already there, so names with blanks must not
        // be passed through it when a single blank is wanted.
        QTest::newRow("blank before a capital is doubled") << "Swiss German" << "Swiss  German";
    }

    void computeDisplayName()
    {
        QFETCH(QString, strName);
        QFETCH(QString, strDisplayName);
        QCOMPARE(Country::computeDisplayName(strName), strDisplayName);
    }

    void addCountryStoresDisplayNameButKeysByReceivedName()
    {
        Countries aRegistry;
        // The registry is empty here, and still the first added country gets 258, not 1: the ids
        // up to 257 stay reserved for the toolkit's countries.
        aRegistry.clearCountryObjects();
        LogCapture aLog;
        // Here 0 means that nothing was added, so it can't be a valid country id.
        QCOMPARE(aRegistry.addCountry(QString(), QLocale::English, QPixmap()), 0);
        QCOMPARE(aLog.warnings(), QStringList({"strCountry is empty"}));

        const int iNewLand = aRegistry.addCountry(QStringLiteral("NewLand"), QLocale::English, QPixmap());
        QCOMPARE(iNewLand, 258);
        Country* pNewLand = aRegistry.getCountryById(iNewLand);
        QCOMPARE(pNewLand->getName(0), QStringLiteral("New Land"));
        // Found again by the received name (map key) and by the stored one.
        QCOMPARE(aRegistry.addCountry(QStringLiteral("NewLand"), QLocale::German, QPixmap()), iNewLand);
        // Both spellings return the existing id, even with German as the language, so no second
        // "New Land" appears. The next new country therefore gets 259.
        QCOMPARE(aRegistry.addCountry(QStringLiteral("New Land"), QLocale::German, QPixmap()), iNewLand);
        QCOMPARE(aRegistry.getCountryFromString(QStringLiteral("New Land"), QLocale::German, false), pNewLand);

        // A name with a blank is stored as it is.
        const int iUpper = aRegistry.addCountry(QStringLiteral("Upper Land"), QLocale::English, QPixmap());
        QCOMPARE(iUpper, 259);
        QCOMPARE(aRegistry.getCountryById(iUpper)->getName(0), QStringLiteral("Upper Land"));
    }

    void nameFallsBackToTheCountrysOwnLanguage()
    {
        const Country* pGermany = aCountries.getCountryById(82);
        QCOMPARE(pGermany->getName(0), QStringLiteral("Germany"));
        QCOMPARE(pGermany->getName(QLocale::English), QStringLiteral("Germany"));
        // Only an English name is stored, and a request for French falls back to it. Language has
        // no such fall-back.
        QCOMPARE(pGermany->getName(QLocale::French), QStringLiteral("Germany"));
        // The comparison uses the fall-back as well, so the English name matches when French is
        // asked for. "Deutschland" is not stored and doesn't match, and an empty name matches
        // nothing.
        QVERIFY(pGermany->hasThisName(QStringLiteral("Germany"), QLocale::French));
        QVERIFY(!pGermany->hasThisName(QStringLiteral("Deutschland"), QLocale::German));
        QVERIFY(!pGermany->hasThisName(QString(), QLocale::German));
    }

    void flags()
    {
        using namespace InternationalTest;
        const QImage aGermanFlag = flagImage(QStringLiteral("de.png"));
        // If the file were missing, expected and actual image could both be null and the
        // comparison would prove nothing.
        QVERIFY(!aGermanFlag.isNull());
        QCOMPARE(aGermanFlag.size(), QSize(16, 11));
        QCOMPARE(asImage(aCountries.getNationalFlag(82)), aGermanFlag);
        QCOMPARE(asImage(aCountries.getCountryById(225)->getPixmap()), flagImage(QStringLiteral("us.png")));
        QCOMPARE(asImage(aCountries.getNationalFlag(224)), flagImage(QStringLiteral("gb.png")));
        // Guards against a registry that gives every country the same picture.
        QVERIFY(asImage(aCountries.getNationalFlag(224)) != aGermanFlag);

        const QImage aEmptyFlag = flagImage(QStringLiteral("empty_flag.png"));
        QVERIFY(!aEmptyFlag.isNull());
        QCOMPARE(asImage(aCountries.getNationalFlag(Countries::LATIN_AMERICA)), aEmptyFlag);
        // An id that no country has still yields a picture to show, the empty flag, and not a null
        // pixmap.
        QCOMPARE(asImage(aCountries.getNationalFlag(9999)), aEmptyFlag);
    }

    // A few countries have no picture in the flag package: they show the
    // empty flag, and a start logs no warning for them.
    void missingFlagGivesTheEmptyFlagQuietly()
    {
        using namespace InternationalTest;
        const QImage aEmptyFlag = flagImage(QStringLiteral("empty_flag.png"));
        LogCapture aLog;
        QCOMPARE(asImage(aCountries.loadPixmap(257, QStringLiteral("Kosovo"))), aEmptyFlag);
        QCOMPARE(asImage(aCountries.loadPixmap(Countries::LATIN_AMERICA, QStringLiteral("Latin America"))),
                 aEmptyFlag);
        QVERIFY(aLog.warnings().isEmpty());
        QCOMPARE(asImage(aCountries.getNationalFlag(257)), aEmptyFlag);
        // An id outside the table is the caller's fault and still warns.
        QCOMPARE(asImage(aCountries.loadPixmap(0, QStringLiteral("None"))), aEmptyFlag);
        QCOMPARE(aLog.warnings(), QStringList({"Flag not found. iCountry = 0, name = None"}));
        // The expected warning is removed so that the check below sees only what filling a new
        // registry logs.
        aLog.clear();

        Countries aFresh;
        aFresh.setLanguage(QLocale::English);
        QVERIFY2(aLog.warnings().isEmpty(), qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
    }

    void territoriesShowTheirCountrysFlag_data()
    {
        QTest::addColumn<int>("iCountry");
        QTest::addColumn<QString>("strFlag");
        QTest::newRow("Canary Islands") << 238 << "es.png";
        QTest::newRow("Clipperton") << 241 << "fr.png";
        QTest::newRow("Saint Barthelemy") << 244 << "fr.png";
        QTest::newRow("Saint Martin") << 245 << "fr.png";
    }

    void territoriesShowTheirCountrysFlag()
    {
        using namespace InternationalTest;
        QFETCH(int, iCountry);
        QFETCH(QString, strFlag);
        // The name passed is empty, so the flag must be found by the id alone.
        QCOMPARE(asImage(aCountries.loadPixmap(iCountry, QString())), flagImage(strFlag));
    }

    void listWidgetIsSortedByShownName()
    {
        QListWidget aListWidget;
        QVERIFY(aCountries.addCountriesToListWidget(&aListWidget, false));
        QCOMPARE(aListWidget.count(), aCountries.count());
        QVERIFY(aListWidget.isSortingEnabled());
        // The comparison is locale-aware because QListWidget sorts its item texts that way; a
        // plain comparison of the strings could disagree about accented letters.
        for (int i = 1; i < aListWidget.count(); ++i)
            QVERIFY2(aListWidget.item(i - 1)->text().localeAwareCompare(aListWidget.item(i)->text()) <= 0,
                     qPrintable(aListWidget.item(i)->text()));
        for (int i = 0; i < aListWidget.count(); ++i)
        {
            const QListWidgetItem* pEntry = aListWidget.item(i);
            // The entry carries its country as a void pointer under Qt::UserRole. The registry
            // keeps ownership, and code that reads the entry must ask for void* before it casts.
            const Country* pCountry = static_cast<const Country*>(pEntry->data(Qt::UserRole).value<void*>());
            QVERIFY(pCountry);
            QCOMPARE(pEntry->text(), pCountry->getName(QLocale::English));
            // A missing icon is accepted only for a country without a flag, such as the Atlantis
            // added earlier.
            QVERIFY(!pEntry->icon().isNull() || pCountry->getPixmap().isNull());
        }
    }

    void listWidgetWithEmptyEntryKeepsItOnTop()
    {
        QListWidget aListWidget;
        QVERIFY(aCountries.addCountriesToListWidget(&aListWidget, true));
        QCOMPARE(aListWidget.count(), aCountries.count() + 1);
        // Sorting is off in this mode, so the blank entry stays in row 0. Its user data is
        // invalid, which tells it apart from a country.
        QVERIFY(!aListWidget.isSortingEnabled());
        QCOMPARE(aListWidget.item(0)->text(), QString());
        QVERIFY(!aListWidget.item(0)->data(Qt::UserRole).isValid());
        QVERIFY(!aCountries.addCountriesToListWidget(nullptr, true));
    }

    void comboBoxHasEmptyFirstEntryAndByNameOrderWithoutSignals()
    {
        QComboBox aComboBox;
        // The spy is attached before the filling. Adding the first item to an empty combo box
        // normally changes the current index from -1 to 0 and emits the signal, so a count of 0
        // shows that it was held back.
        QSignalSpy aSpy(&aComboBox, qOverload<int>(&QComboBox::currentIndexChanged));
        QVERIFY(aCountries.addCountriesToComboBox(&aComboBox, true));
        QCOMPARE(aSpy.count(), 0);
        // The signals must work again afterwards, or the user's choice would go unnoticed.
        QVERIFY(!aComboBox.signalsBlocked());
        QCOMPARE(aComboBox.count(), aCountries.count() + 1);
        // Index 0 is the blank entry without data, so the countries start at 1 and the order check
        // below first compares entries 1 and 2.
        QCOMPARE(aComboBox.itemText(0), QString());
        QVERIFY(!aComboBox.itemData(0).isValid());
        // Toolkit names are their own keys here: the order is the keys'.
        for (int i = 2; i < aComboBox.count(); ++i)
            QVERIFY2(aComboBox.itemText(i - 1) < aComboBox.itemText(i), qPrintable(aComboBox.itemText(i)));
        const Country* pFirst = static_cast<const Country*>(aComboBox.itemData(1).value<void*>());
        QVERIFY(pFirst);
        QCOMPARE(aComboBox.itemText(1), pFirst->getName(0));
        QVERIFY(!aComboBox.itemIcon(1).isNull());
    }

    void randomCountryIsOneOfTheRegistry()
    {
        // The choice is random, so it is drawn 20 times. Each result must be an object of this
        // registry and not a copy, which the comparison of pointers shows.
        for (int i = 0; i < 20; ++i)
        {
            const Country* pCountry = aCountries.getARandomCountry();
            QVERIFY(pCountry);
            QCOMPARE(aCountries.getCountryById(pCountry->getId()), pCountry);
        }
        Countries aEmpty;
        // An empty registry gives null, so callers have to check the result.
        QVERIFY(!aEmpty.getARandomCountry());
    }

    void setLanguageRebuilds()
    {
        Countries aRegistry;
        aRegistry.setLanguage(QLocale::German);
        QVERIFY(aRegistry.getCountryFromString(QStringLiteral("Atlantis"), QLocale::German, true));
        // The second call discards everything and fills the registry anew: Atlantis and its id 258
        // are gone, and the countries now carry English. Country pointers obtained before such a
        // call must not be used after it.
        aRegistry.setLanguage(QLocale::English);
        QCOMPARE(aRegistry.count(), InternationalTest::toolkitCountryCount());
        QVERIFY(!aRegistry.getCountryById(258));
        QCOMPARE(aRegistry.getCountryById(82)->getLanguage(), int(QLocale::English));
    }
};
