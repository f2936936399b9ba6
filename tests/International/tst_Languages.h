/*
 * Checks the Languages registry on its own, with a fresh local object in nearly every slot, so the
 * slots don't depend on each other's order. Each registry starts empty, initialize gives every
 * language its English name, and loadTranslations can then add names in a further language, which
 * only German has. Look-ups by name search the names in all languages, while getName returns only
 * a name stored for the language asked for. A LogCapture is created after the filling, so that it
 * holds only the messages of the calls under test.
 */
#pragma once
// The languages registry without a main window: the toolkit's languages,
// the German names, look-ups and the list fillers.

#include "LogCapture.h"
#include "International/Language.h"
#include "International/Languages.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

class TestLanguages : public QObject
{
    Q_OBJECT

    static int toolkitLanguageCount()
    {
        // Counts the named languages up to the registry's own limit and not the toolkit's, so a
        // newer toolkit with more languages doesn't change the expected number.
        int iCount = 0;
        for (int i = 1; i <= Languages::LAST_TOOLKIT_LANGUAGE; ++i)
            if (!QLocale::languageToString(static_cast<QLocale::Language>(i)).isEmpty())
                ++iCount;
        return iCount;
    }

private slots:
    void initializeBuildsTheToolkitLanguagesUpTo314()
    {
        Languages aLanguages;
        QCOMPARE(aLanguages.getLastId(), 0);
        // The return value is the number of languages added, which equals count() because the
        // registry was empty before.
        QCOMPARE(aLanguages.initialize(), toolkitLanguageCount());
        QCOMPARE(aLanguages.count(), toolkitLanguageCount());
        QCOMPARE(aLanguages.getLastId(), 314);
        QVERIFY(aLanguages.getLanguageById(1));
        QVERIFY(aLanguages.getLanguageById(314));
        QVERIFY(!aLanguages.getLanguageById(0));
        // Newer toolkits know more languages: the registry stops at 314.
        QVERIFY(!aLanguages.getLanguageById(315));
        QCOMPARE(aLanguages.getLanguagesAsList().count(), aLanguages.count());

        const Language* pGerman = aLanguages.getLanguageById(QLocale::German);
        QCOMPARE(pGerman->getId(), int(QLocale::German));
        // This is the language the first name was stored in, not the language the object stands
        // for; that one is getId().
        QCOMPARE(pGerman->getLanguage(), int(QLocale::English));
        QCOMPARE(pGerman->getName(QLocale::English), QStringLiteral("German"));
        // With 0 no certain language is asked for, and the stored English name is returned.
        QCOMPARE(pGerman->getName(0), QStringLiteral("German"));
        // No fall-back to another language.
        QCOMPARE(pGerman->getName(QLocale::German), QString());
        QCOMPARE(aLanguages.getLanguageByName(QStringLiteral("German"), QLocale::English), pGerman);
    }

    void namesWithABlankKeepASingleBlank()
    {
        Languages aLanguages;
        aLanguages.initialize();
        const Language* pSwissGerman = aLanguages.getLanguageById(QLocale::SwissGerman);
        // The toolkit's name already holds a blank. Running it through computeDisplayName would
        // double that blank, so it has to be stored as received.
        QCOMPARE(pSwissGerman->getName(0), QStringLiteral("Swiss German"));
        QCOMPARE(aLanguages.getLanguageByName(QStringLiteral("Swiss German"), QLocale::English), pSwissGerman);
        // The doubled blank that earlier versions stored still finds it.
        QCOMPARE(aLanguages.getLanguageByName(QStringLiteral("Swiss  German"), QLocale::English), pSwissGerman);
        // The same holds for a name with two blanks, both of them doubled.
        QCOMPARE(aLanguages.getLanguageByName(QStringLiteral("Standard  Moroccan  Tamazight"), QLocale::English),
                 aLanguages.getLanguageById(314));
        for (const QString& strName : aLanguages.getLanguagesAsStringList(false, QLocale::English))
            QVERIFY2(!strName.contains(QLatin1String("  ")), qPrintable(strName));
    }

    void isThisLanguageLoaded_data()
    {
        QTest::addColumn<int>("iLanguage");
        QTest::addColumn<bool>("bLoadedAtStart");
        QTest::addColumn<bool>("bLoadTranslations");
        QTest::addColumn<bool>("bLoadedAfterwards");
        // The value 0 counts as loaded at any time, and loading it succeeds without doing
        // anything.
        QTest::newRow("none") << 0 << true << true << true;
        // English comes with initialize. Loading it returns false although it is there, so the
        // result of loadTranslations doesn't tell whether a language can be used;
        // isThisLanguageLoaded does.
        QTest::newRow("English") << int(QLocale::English) << true << false << true;
        QTest::newRow("German") << int(QLocale::German) << false << true << true;
        // For a valid language without translations the load fails quietly and the language stays
        // unloaded.
        QTest::newRow("French has no names of its own") << int(QLocale::French) << false << false << false;
        QTest::newRow("Spanish") << int(QLocale::Spanish) << false << false << false;
    }

    void isThisLanguageLoaded()
    {
        QFETCH(int, iLanguage);
        QFETCH(bool, bLoadedAtStart);
        QFETCH(bool, bLoadTranslations);
        QFETCH(bool, bLoadedAfterwards);
        Languages aLanguages;
        aLanguages.initialize();
        LogCapture aLog;
        // The three calls must keep this order: the state before, the load, then the state after
        // it. German goes from false to true this way.
        QCOMPARE(aLanguages.isThisLanguageLoaded(iLanguage), bLoadedAtStart);
        QCOMPARE(aLanguages.loadTranslations(iLanguage), bLoadTranslations);
        QCOMPARE(aLanguages.isThisLanguageLoaded(iLanguage), bLoadedAfterwards);
        QCOMPARE(aLog.warnings(), QStringList());
    }

    void unexpectedLanguageCodeWarns()
    {
        Languages aLanguages;
        aLanguages.initialize();
        LogCapture aLog;
        // A negative code is a caller's error and is logged by both functions, unlike French or
        // Spanish, which merely return false.
        QVERIFY(!aLanguages.isThisLanguageLoaded(-1));
        QVERIFY(!aLanguages.loadTranslations(-1));
        QCOMPARE(aLog.warnings(),
                 QStringList({"Unexpected language code: -1", "Unexpected language code: -1"}));
    }

    void frenchTranslationsChangeNothing()
    {
        Languages aLanguages;
        aLanguages.initialize();
        QVERIFY(!aLanguages.loadTranslations(QLocale::French));
        // The list holds only names in the language asked for, without falling back to English, so
        // it is empty here. The French language itself keeps its single English name.
        QCOMPARE(aLanguages.getLanguagesAsStringList(false, QLocale::French), QStringList());
        QCOMPARE(aLanguages.getLanguageById(QLocale::French)->getNames(), QStringList({"French"}));
    }

    void germanNames()
    {
        Languages aLanguages;
        aLanguages.initialize();
        // Before the translations are loaded the German name is unknown, so the successful look-up
        // below is due to the load.
        QVERIFY(!aLanguages.getLanguageByName(QStringLiteral("Deutsch"), QLocale::German));
        QVERIFY(aLanguages.loadTranslations(QLocale::German));

        const Language* pGerman = aLanguages.getLanguageById(QLocale::German);
        QCOMPARE(pGerman->getName(QLocale::German), QStringLiteral("Deutsch"));
        QCOMPARE(aLanguages.getLanguageByName(QStringLiteral("Deutsch"), QLocale::German), pGerman);
        // Any language's name finds it, whatever language is asked for.
        QCOMPARE(aLanguages.getLanguageByName(QStringLiteral("Deutsch"), QLocale::English), pGerman);
        QCOMPARE(aLanguages.getLanguageById(108)->getName(QLocale::German), QStringLiteral("Slowkisch"));
        QCOMPARE(aLanguages.getLanguageById(44)->getName(QLocale::German), QStringLiteral("Grönländisch"));

        // The by-name map keeps the English names only.
        const QStringList strListEnglish = aLanguages.getLanguagesAsStringList(false, QLocale::English);
        QVERIFY(!strListEnglish.contains(QStringLiteral("Deutsch")));
        QCOMPARE(strListEnglish.count(), aLanguages.count());

        const QStringList strListGerman = aLanguages.getLanguagesAsStringList(false, QLocale::German);
        // Only 63 languages have a German name, and the others are left out of the list. Equal
        // names are kept, so "Norwegisch" appears twice, once each for ids 85 and 141.
        QCOMPARE(strListGerman.count(), 63);
        QCOMPARE(strListGerman.count(QStringLiteral("Norwegisch")), 2);
        QVERIFY(strListGerman.contains(QStringLiteral("Englisch")));
        // The list must be sorted by the German names themselves. Taking them in the order of the
        // English ones would put "Deutsch" where "German" belongs.
        for (int i = 1; i < strListGerman.count(); ++i)
            QVERIFY2(strListGerman.at(i - 1).localeAwareCompare(strListGerman.at(i)) <= 0,
                     qPrintable(strListGerman.at(i)));
        QCOMPARE(aLanguages.getLanguageById(85)->getName(QLocale::German),
                 aLanguages.getLanguageById(141)->getName(QLocale::German));
    }

    void languageNamesAreReplacedAndMatchedExactly()
    {
        Languages aLanguages;
        aLanguages.initialize();
        Language* pDanish = aLanguages.getLanguageById(QLocale::Danish);
        QVERIFY(pDanish->addName(QStringLiteral("danois"), QLocale::French));
        // A language has one name per language code, so the second call replaces "danois" with
        // "Danois" and the old spelling no longer matches.
        QVERIFY(pDanish->addName(QStringLiteral("Danois"), QLocale::French));
        QCOMPARE(pDanish->getName(QLocale::French), QStringLiteral("Danois"));
        QVERIFY(pDanish->hasThisName(QStringLiteral("Danois"), QLocale::French));
        // With 0 the names in all languages are compared.
        QVERIFY(pDanish->hasThisName(QStringLiteral("Danois"), 0));
        QVERIFY(!pDanish->hasThisName(QStringLiteral("danois"), QLocale::French));
        // Danish has no German name here, so getName would return an empty string. An empty
        // argument must still not count as a match.
        QVERIFY(!pDanish->hasThisName(QString(), QLocale::German));
        QCOMPARE(aLanguages.getLanguageByName(QStringLiteral("Danois"), QLocale::French), pDanish);
    }

    void unknownAndEmptyNames()
    {
        Languages aLanguages;
        aLanguages.initialize();
        LogCapture aLog;
        QVERIFY(!aLanguages.getLanguageByName(QStringLiteral("Klingon"), QLocale::English));
        // An unknown name is an ordinary result and logs nothing, unlike in Countries. Only an
        // empty name warns.
        QCOMPARE(aLog.count(), 0);
        QVERIFY(!aLanguages.getLanguageByName(QString(), QLocale::English));
        QCOMPARE(aLog.warnings(), QStringList({"strName is empty"}));
    }

    void displayNameRuleIsTheCountries()
    {
        // A blank is put before the inner capital, as for country names, and an empty string stays
        // empty.
        QCOMPARE(Language::computeDisplayName(QStringLiteral("SwissGerman")), QStringLiteral("Swiss German"));
        QCOMPARE(Language::computeDisplayName(QString()), QString());
    }

    void listWidgetAndComboBox()
    {
        Languages aLanguages;
        aLanguages.initialize();
        QListWidget aListWidget;
        QVERIFY(aLanguages.addLanguagesToListWidget(&aListWidget, false));
        QCOMPARE(aListWidget.count(), aLanguages.count());
        QVERIFY(aListWidget.isSortingEnabled());
        for (int i = 0; i < aListWidget.count(); ++i)
        {
            const QListWidgetItem* pEntry = aListWidget.item(i);
            // The pointer is stored as void* under Qt::UserRole, as in the country lists, and
            // still belongs to the registry. The widget must not be used for look-ups after the
            // registry is gone.
            const Language* pLanguage = static_cast<const Language*>(pEntry->data(Qt::UserRole).value<void*>());
            QVERIFY(pLanguage);
            QCOMPARE(pEntry->text(), pLanguage->getName(QLocale::English));
            // Languages have no flag, so the entries carry no icon.
            QVERIFY(pEntry->icon().isNull());
            if (i > 0)
                QVERIFY(aListWidget.item(i - 1)->text().localeAwareCompare(pEntry->text()) <= 0);
        }

        QListWidget aWithEmpty;
        QVERIFY(aLanguages.addLanguagesToListWidget(&aWithEmpty, true));
        QCOMPARE(aWithEmpty.count(), aLanguages.count() + 1);
        QCOMPARE(aWithEmpty.item(0)->text(), QString());
        // As with the countries, the blank entry switches the sorting off and stays in row 0.
        QVERIFY(!aWithEmpty.isSortingEnabled());

        QComboBox aComboBox;
        // Attached before the filling, so that a signal sent while entries are added would be
        // counted.
        QSignalSpy aSpy(&aComboBox, qOverload<int>(&QComboBox::currentIndexChanged));
        QVERIFY(aLanguages.addLanguagesToComboBox(&aComboBox, true));
        QCOMPARE(aSpy.count(), 0);
        QCOMPARE(aComboBox.count(), aLanguages.count() + 1);
        QCOMPARE(aComboBox.itemText(0), QString());
        QVERIFY(!aComboBox.itemData(0).isValid());
        // The combo box follows the order of getLanguagesAsList, moved by one for the blank entry:
        // language 0 of the list is at index 1.
        const QList<Language*> listLanguages = aLanguages.getLanguagesAsList();
        for (int i = 0; i < listLanguages.count(); ++i)
            QCOMPARE(aComboBox.itemData(i + 1).value<void*>(), static_cast<void*>(listLanguages.at(i)));

        // Without a widget both fillers return false and do nothing more.
        QVERIFY(!aLanguages.addLanguagesToListWidget(nullptr, false));
        QVERIFY(!aLanguages.addLanguagesToComboBox(nullptr));
    }

    void randomLanguageIsOneOfTheRegistry()
    {
        Languages aLanguages;
        aLanguages.initialize();
        for (int i = 0; i < 20; ++i)
        {
            const Language* pLanguage = aLanguages.getARandomLanguage();
            QVERIFY(pLanguage);
            // Finding the same pointer under its own id shows that the language belongs to this
            // registry.
            QCOMPARE(aLanguages.getLanguageById(pLanguage->getId()), pLanguage);
        }
        // The temporary registry was never initialised, so there is nothing to choose from and the
        // result is null.
        QVERIFY(!Languages().getARandomLanguage());
        // The static look-up asks the main window's registry, not the local one filled above, and
        // without a main window it gives null.
        QVERIFY(!Languages::getLanguage(QLocale::German));
    }
};
