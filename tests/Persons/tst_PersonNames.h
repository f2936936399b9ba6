/*
 * Checks the name forms a Person derives from its name parts and full names, the characters a name
 * part may hold, and when a name setter accepts, tidies or refuses its input. Data-driven tests
 * come in pairs: the _data slot fills a table and Qt Test runs the slot of the same name once per
 * row. Refusals are observed in two places: the setter's return value and the message boxes
 * recorded by TestSupport::prompts(). Tests that need a clean modified mark call resetDirty()
 * first, so a later isDirty() speaks only for the calls in between. Two tests attach a DBMapper to
 * the database before they create the person, because its file changes the rules.
 */
#pragma once
// Person names: derived forms, character rules per name part, uniqueness of
// full names and the name setters.

#include "PersonsFixture.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "International/Country.h"

#include <QFile>
#include <QtTest>

class TestPersonNames : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before each test function and again before each data row, so no row
    // sees the settings or boxes of the one before.
    void init()
    {
        TestSupport::resetSettings();
        // Tests count the records or read last(); a box left over from an earlier row would make
        // those checks pass or fail wrongly.
        TestSupport::prompts().clear();
    }

    // The first four columns are input, the other four are the expected forms. Parts and full name
    // are stored independently, so a row may give one without the other.
    void fullNameForms_data()
    {
        QTest::addColumn<QString>("strFirst");
        QTest::addColumn<QString>("strMiddle");
        QTest::addColumn<QString>("strLast");
        QTest::addColumn<QString>("strFullName");
        QTest::addColumn<QString>("strComputed");
        QTest::addColumn<QString>("strLastFirst");
        QTest::addColumn<QString>("strCommon");
        QTest::addColumn<QString>("strHierName2");
        // With a last name, the last-first form drops the middle initials, while the hierarchical
        // form keeps them and appends the whole full name as the ID.
        QTest::newRow("all parts, hierarchical")
            << "Ann" << "B." << "Smith" << "Ann B. Smith/Sales/Acme" << "Ann B. Smith" << "Smith, Ann"
            << "Ann B. Smith" << "Smith, Ann B. (ID: Ann B. Smith/Sales/Acme)";
        // With no parts the computed name is empty and the last-first form falls back to the full
        // name. The common name loses "CN=" and all from the first slash on; the hierarchical form
        // keeps "CN=" and moves only the rest, "/OU=Sales/O=Acme", into the ID.
        QTest::newRow("canonical full name") << "" << "" << "" << "CN=Ann Smith/OU=Sales/O=Acme" << ""
                                             << "CN=Ann Smith/OU=Sales/O=Acme" << "Ann Smith"
                                             << "CN=Ann Smith (ID: /OU=Sales/O=Acme)";
        // A first name alone is enough for the last-first form, so the full name is not used there
        // and the result is just "Ann".
        QTest::newRow("no last name, hierarchical") << "Ann" << "" << "" << "Ann Smith/Sales/Acme" << "Ann"
                                                    << "Ann" << "Ann Smith" << "Ann Smith (ID: /Sales/Acme)";
        // Without a last name and without a slash nothing is left for an ID, so no ID bracket
        // appears.
        QTest::newRow("no last name, flat") << "" << "" << "" << "Ann Smith" << "" << "Ann Smith" << "Ann Smith"
                                            << "Ann Smith";
        // A last name brings the ID bracket even for a flat full name, unlike the row above.
        QTest::newRow("only last name") << "" << "" << "Smith" << "Smith" << "Smith" << "Smith" << "Smith"
                                        << "Smith (ID: Smith)";
    }
    void fullNameForms()
    {
        QFETCH(QString, strFirst);
        QFETCH(QString, strMiddle);
        QFETCH(QString, strLast);
        QFETCH(QString, strFullName);
        QFETCH(QString, strComputed);
        QFETCH(QString, strLastFirst);
        QFETCH(QString, strCommon);
        QFETCH(QString, strHierName2);
        PersonsFixture aFixture;
        Person* pPerson = aFixture.keep(new Person(aFixture.db(), strFirst, strMiddle, strLast, {strFullName},
                                                   nullptr, nullptr, false, true, -1));
        QCOMPARE(pPerson->computeAFullName(), strComputed);
        // The static function gets the same parts and must agree with the member, so the joining
        // rule cannot change in one of them alone.
        QCOMPARE(Person::computeFullName(strFirst, strMiddle, strLast), strComputed);
        QCOMPARE(pPerson->getNameWithLastNameFirst(), strLastFirst);
        QCOMPARE(pPerson->getCommonName(), strCommon);
        QCOMPARE(pPerson->getHierName2(), strHierName2);
    }

    // Edge cases around two steps: cutting at the first slash and removing a leading "CN=" in
    // either case.
    void commonNames_data()
    {
        QTest::addColumn<QString>("strFullName");
        QTest::addColumn<QString>("strCommon");
        QTest::newRow("flat") << "Ann Smith" << "Ann Smith";
        // Shorter than the three-character prefix, so the prefix test must cope with a name that
        // ends early.
        QTest::newRow("one letter") << "A" << "A";
        QTest::newRow("hierarchical") << "Ann Smith/Sales/Acme" << "Ann Smith";
        QTest::newRow("canonical") << "CN=Ann Smith/OU=Sales/O=Acme" << "Ann Smith";
        QTest::newRow("canonical, lower case") << "cn=Ann/O=Acme" << "Ann";
        QTest::newRow("canonical, mixed case, flat") << "Cn=Ann Smith" << "Ann Smith";
        QTest::newRow("only the prefix") << "CN=" << "";
        QTest::newRow("the prefix and a slash") << "CN=/O=Acme" << "";
        QTest::newRow("no equals sign") << "CNAnn" << "CNAnn";
        // The prefix counts only at the very start; the leading blank hides it, and blank and
        // prefix both stay.
        QTest::newRow("prefix not at the start") << " CN=Ann" << " CN=Ann";
        QTest::newRow("prefix after the slash") << "Ann/CN=Acme" << "Ann";
        QTest::newRow("leading slash") << "/Sales/Acme" << "";
        QTest::newRow("trailing slash") << "Ann/" << "Ann";
        // Shows that the cut comes first: "CN/=Ann" becomes "CN", which is no longer a complete
        // prefix and is kept.
        QTest::newRow("slash in the prefix") << "CN/=Ann" << "CN";
    }
    void commonNames()
    {
        QFETCH(QString, strFullName);
        QFETCH(QString, strCommon);
        PersonsFixture aFixture;
        Person* pPerson = aFixture.keep(
            new Person(aFixture.db(), "Ann", "", "Smith", {strFullName}, nullptr, nullptr, false, true, -1));
        QCOMPARE(pPerson->getFirstFullName(), strFullName);
        QCOMPARE(pPerson->getCommonName(), strCommon);
        // As the part before the first slash, less a leading "CN=".
        QString strSection = strFullName.section(QLatin1Char('/'), 0, 0);
        if (strSection.startsWith(QLatin1String("CN="), Qt::CaseInsensitive))
            strSection.remove(0, 3);
        QCOMPARE(pPerson->getCommonName(), strSection);
    }

    void hierarchicalNamesAndCountry()
    {
        PersonsFixture aFixture;
        Person* pPerson =
            aFixture.person("Ann", "Smith", {"ann", "Ann Smith/Acme/DE", "Ann Smith/Acme/FR"});
        // Returns a string, not a bool: the first full name that contains a slash. "ann" is passed
        // over and the DE name wins over the later FR name.
        QCOMPARE(pPerson->hasHierarchicalFullName(), QString("Ann Smith/Acme/DE"));
        QVERIFY(pPerson->hasThisFullName("ann"));
        // This comparison respects case, unlike the uniqueness check in nameUniqueness(), where
        // "bob jones" matches "Bob Jones".
        QVERIFY(!pPerson->hasThisFullName("ANN"));
        QVERIFY(!pPerson->hasThisFullName(QString()));

        // The country registry belongs to the main window.
        AppWin aWindow;
        // The global must point to this window while countries are looked up, and the countries
        // must be initialized before the first lookup.
        pAppWin = &aWindow;
        aWindow.initializeCountries();
        Country* pCountry = Person::getCountryFromHierName(pPerson->getFullNames());
        QVERIFY(pCountry);
        // The list holds both a DE and an FR name; the country comes from the earlier one.
        QCOMPARE(pCountry->getId(), int(QLocale::Germany));
        // A bare "DE" has no slash, so it is taken as a flat name and not as a country part.
        QVERIFY(!Person::getCountryFromHierName({"DE", "Smith"}));
        pCountry = Person::getCountryFromHierName({"A/FR"});
        QVERIFY(pCountry);
        QCOMPARE(pCountry->getId(), int(QLocale::France));
        // aWindow is destroyed when this function returns; without the reset the global would
        // point to a dead object in later tests.
        pAppWin = nullptr;
    }

    // The name part travels through the table as an int and is cast back in charRules(). Messages
    // are compared as a whole, including the list of forbidden characters.
    void charRules_data()
    {
        QTest::addColumn<int>("ePart");
        QTest::addColumn<QString>("strName");
        QTest::addColumn<bool>("bOK");
        QTest::addColumn<QString>("strMessage"); // empty: no box
        const QString strNameRule = "\n\nThese characters are not allowed:\n"
                                    "char(0) char(13) char(13) @ \\ \" , ; { } [ ] ( )";
        // Differs from strNameRule only by the '/': full names need slashes for their hierarchy,
        // short names must not have them.
        const QString strShortRule = "\n\nThese characters are not allowed:\n"
                                     "char(0) char(13) char(13) @ / \\ \" , ; { } [ ] ( )";
        QTest::newRow("short name with slash")
            << int(INP_SHORT_NAME) << "a/b" << false
            << "A person's short name must not contain the character '/'.\nPlease remove this character in: 'a/b'." +
                   strShortRule;
        // The message names the control character by its number, but quotes the name with the raw
        // line feed in it.
        QTest::newRow("short name with line feed")
            << int(INP_SHORT_NAME) << "a\nb" << false
            << "A person's short name must not contain the character 'char(10)'.\nPlease remove this character in: "
               "'a\nb'." +
                   strShortRule;
        QTest::newRow("short name plain") << int(INP_SHORT_NAME) << "asmith" << true << "";
        QTest::newRow("hierarchical full name") << int(INP_NAME) << "Ann Smith/Sales" << true << "";
        QTest::newRow("full name with at sign")
            << int(INP_NAME) << "ann@acme" << false
            << "A person's name must not contain the character '@'.\nPlease remove this character in: 'ann@acme'." +
                   strNameRule;
        QTest::newRow("full name with brace")
            << int(INP_NAME) << "Ann {x}" << false
            << "A person's name must not contain the character '{'.\nPlease remove this character in: 'Ann {x}'." +
                   strNameRule;
        QTest::newRow("last name with comma")
            << int(INP_LAST_NAME) << "Smith, Jr" << false
            << "A person's name must not contain the character ','.\nPlease remove this character in: 'Smith, Jr'." +
                   strNameRule;
        QTest::newRow("first name with semicolon")
            << int(INP_FIRST_NAME) << "Ann;Bo" << false
            << "A person's name must not contain the character ';'.\nPlease remove this character in: 'Ann;Bo'." +
                   strNameRule;
        QTest::newRow("middle initials with at sign")
            << int(INP_MIDDLE_INITIALS) << "B@" << false
            << "A person's name must not contain the character '@'.\nPlease remove this character in: 'B@'." +
                   strNameRule;
        // The slash is refused for short names only, so a last name may contain it.
        QTest::newRow("last name with slash") << int(INP_LAST_NAME) << "Smith/Jones" << true << "";
        QTest::newRow("Latin-1 accent") << int(INP_LAST_NAME) << QString::fromUtf8("Ren\u00e9e") << true << "";
        QTest::newRow("Polish L with stroke") << int(INP_LAST_NAME) << QString::fromUtf8("\u0141ukasz") << true
                                              << "";
        QTest::newRow("Cyrillic short name") << int(INP_SHORT_NAME) << QString::fromUtf8("\u0418\u0432\u0430\u043d")
                                             << true << "";
        // The character list applies to person name parts; for another part even '@' passes and no
        // box appears.
        QTest::newRow("role name is no person part") << int(INP_ROLE_NAME) << "a@b" << true << "";
    }
    // Asks twice for each row: first silently, then with boxes allowed. The answer must be the
    // same both times.
    void charRules()
    {
        QFETCH(int, ePart);
        QFETCH(QString, strName);
        QFETCH(bool, bOK);
        QFETCH(QString, strMessage);
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        QCOMPARE(pPerson->areAllCharsOK(ITEM_NAME_PARTS(ePart), strName, false), bOK);
        // With false as last argument even a refused name must not open a box.
        QVERIFY(TestSupport::prompts().records().isEmpty());
        QCOMPARE(pPerson->areAllCharsOK(ITEM_NAME_PARTS(ePart), strName, true), bOK);
        if (strMessage.isEmpty())
        {
            QVERIFY(TestSupport::prompts().records().isEmpty());
            return;
        }
        QCOMPARE(TestSupport::prompts().records().count(), 1);
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_WARNING);
        QCOMPARE(aRecord.strTitle, QString("Invalid Character..."));
        QCOMPARE(aRecord.strText, strMessage);
        QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void listRuleChecksEveryName()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        // An empty list has nothing to object to and counts as valid.
        QVERIFY(pPerson->areAllCharsOK(INP_NAME, QStringList(), true));
        QVERIFY(!pPerson->areAllCharsOK(INP_NAME, {"a@b", "ok", "c;d"}, true));
        // The check goes on after the first bad name: "a@b" and "c;d" give one box each, "ok"
        // gives none.
        QCOMPARE(TestSupport::prompts().records().count(), 2);
    }

    // With a DBMapper set, NotAllowedChars from the [NotePerson] section replaces the built-in
    // character list.
    void mappingFileForbidsItsOwnCharacters()
    {
        const QString strFile = TestSupport::newEmptyDir("mapper") + "/Persons.fil";
        QFile aFile(strFile);
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        aFile.write("Version=20140101\n[NotePerson]\nNotAllowedChars=/#\n");
        // Closing writes the buffered text to disk, which must happen before the mapper is given
        // the file name.
        aFile.close();
        // Declared before the fixture and so destroyed after it; the database is handed a plain
        // pointer to this object.
        DBMapper aMapper(strFile);
        PersonsFixture aFixture;
        aFixture.db()->setDBMapper(&aMapper);
        Person* pPerson = aFixture.person("Ann", "Smith");
        // The slash is normally allowed in a full name, as the charRules() rows show; here only
        // the file's entry "/#" forbids it.
        QVERIFY(!pPerson->areAllCharsOK(INP_NAME, "Ann Smith/Sales", true));
        PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.strTitle, QString("Invalid Character Found..."));
        // The text shows the whole forbidden set "/#", not just the slash that was found.
        QCOMPARE(aRecord.strText, QString("The name 'Ann Smith/Sales'\nis not valid.\nIt must not contain the "
                                          "character '/#'."));
        // The fixed list is not applied with a mapping file.
        QVERIFY(pPerson->areAllCharsOK(INP_NAME, "ann@acme", true));
        // The second check follows the file too: '#' is refused although the built-in list does
        // not contain it. Only the box title differs.
        QVERIFY(!pPerson->checkNewFullName("Ann#1"));
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Invalid Character Used..."));
    }

    void checkNewFullNameRefusesAtSign()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        // The person's own current name is accepted, so confirming an unchanged name works.
        QVERIFY(pPerson->checkNewFullName("Ann Smith"));
        QVERIFY(!pPerson->checkNewFullName("ann@acme"));
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.strTitle, QString("Invalid Character Used..."));
        QCOMPARE(aRecord.strText,
                 QString("The name 'ann@acme'\nis not valid.\nIt must not contain the character '@'."));
    }

    // Full names are compared across persons and material resources, and the person asking is left
    // out of the comparison.
    void nameUniqueness()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        aFixture.person("Bob", "Jones");
        aFixture.material("Beamer");
        QVERIFY(!pAnn->isNameAlreadyUsed("Ann Smith", true));
        QVERIFY(TestSupport::prompts().records().isEmpty());
        // Case is ignored here. The box quotes the name as typed, "bob jones", not as stored.
        QVERIFY(pAnn->isNameAlreadyUsed("bob jones", true));
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Name Already in Use..."));
        QCOMPARE(TestSupport::prompts().last().strText, QString("A person 'bob jones'\nalready exists."));
        QVERIFY(pAnn->isNameAlreadyUsed("Beamer", true));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QString("A material resource 'Beamer'\nalready exists.\nSo this name cannot be used here."));
        TestSupport::prompts().clear();
        QVERIFY(pAnn->isNameAlreadyUsed("Beamer", false));
        QVERIFY(TestSupport::prompts().records().isEmpty());
        QVERIFY(pAnn->areNamesAlreadyUsed({"Ann", "Beamer", "Bob Jones"}));
        // "Ann" is free, "Beamer" is taken and ends the search, so "Bob Jones" is not reported.
        // The character check for lists, in contrast, reports each bad name.
        QCOMPARE(TestSupport::prompts().records().count(), 1);
    }

    void setFullNames()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        aFixture.person("Bob", "Jones");

        // Two names are simplified; one name keeps its blanks.
        QVERIFY(pAnn->setFullNames({"Ann  Smith/Sales", "asmith"}, true));
        QCOMPARE(pAnn->getFullNames(), QStringList({"Ann Smith/Sales", "asmith"}));
        // The first entry of the list also becomes the item's name; setNewFullName() does not do
        // this.
        QCOMPARE(pAnn->getName(false, false, false), QString("Ann Smith/Sales"));
        // The sort key is the last name, '#' and the first full name, so it has to be rebuilt when
        // either changes.
        QCOMPARE(pAnn->getSortKey(), QString("Smith#Ann Smith/Sales"));
        QVERIFY(pAnn->isDirty());
        // The database lookup must find the person under the new name at once.
        QCOMPARE(aFixture.db()->getPersonByFullName("Ann Smith/Sales", true), pAnn);
        QVERIFY(pAnn->setFullNames({"Ann  Smith"}, true));
        QCOMPARE(pAnn->getFullNames(), QStringList("Ann  Smith"));

        // From here on only refusals follow, so a set mark at the end would mean that a refused
        // call changed something.
        pAnn->resetDirty();
        QVERIFY(!pAnn->setFullNames({}, false));
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Setting Name..."));
        QCOMPARE(TestSupport::prompts().last().strText, QString("There must be a user name given for this person."));
        QVERIFY(!pAnn->setFullNames({"Bob Jones"}, true));
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Name Already in Use..."));
        QVERIFY(!pAnn->setFullNames({"a@b"}, false));
        // All three refusals, for an empty list, a name in use and a bad character, leave the old
        // list untouched.
        QCOMPARE(pAnn->getFullNames(), QStringList("Ann  Smith"));
        QVERIFY(!pAnn->isDirty());
    }

    void oneFullNameDatabase()
    {
        const QString strFile = TestSupport::newEmptyDir("onename") + "/One.fil";
        QFile aFile(strFile);
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        aFile.write("Version=20140101\nPersonsAndWorkgroupsHaveMultipleFullNames=0\n");
        aFile.close();
        DBMapper aMapper(strFile);
        PersonsFixture aFixture;
        aFixture.db()->setDBMapper(&aMapper);
        // Confirms that the mapping file was read; otherwise the refusal below would prove
        // nothing.
        QVERIFY(!aFixture.db()->canAPersonHaveMultipleFullNames());
        Person* pAnn = aFixture.person("Ann", "Smith");
        // The list is refused as a whole and not cut down to its first entry, and the user gets an
        // information box, not a warning.
        QVERIFY(!pAnn->setFullNames({"Ann Smith", "asmith"}, true));
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_INFORMATION);
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Setting Fullnames..."));
        QCOMPARE(pAnn->getFullNames(), QStringList("Ann Smith"));
    }

    // First and last name are trimmed and their inner blanks reduced to one; middle initials are
    // stored just as given.
    void partSetters()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        QVERIFY(pAnn->setFirstName("  Anne   Marie "));
        QCOMPARE(pAnn->getFirstName(), QString("Anne Marie"));
        QVERIFY(pAnn->setMiddleInitials(" B. "));
        QCOMPARE(pAnn->getMiddleInitials(), QString(" B. "));
        QVERIFY(pAnn->isDirty());
        pAnn->resetDirty();
        QVERIFY(!pAnn->setLastName("Smith, Jr"));
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Invalid Character..."));
        QCOMPARE(pAnn->getLastName(), QString("Smith"));
        QVERIFY(!pAnn->isDirty());
        QVERIFY(pAnn->setLastName(" Brown "));
        QCOMPARE(pAnn->getLastName(), QString("Brown"));
        // The last name changes the first half of the sort key only; the full name stays "Ann
        // Smith", because the part setters do not recompute it.
        QCOMPARE(pAnn->getSortKey(), QString("Brown#Ann Smith"));
        QVERIFY(pAnn->isDirty());
    }

    void setNewFullName()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        aFixture.person("Bob", "Jones");
        // The same full name changes nothing, not even the parts.
        QVERIFY(pAnn->setNewFullName("Ann", QString(), "Smith"));
        // The parts give "Ann Smith", which is already the full name, so the call reports success
        // without marking the person.
        QVERIFY(!pAnn->isDirty());
        QVERIFY(pAnn->setNewFullName("Ann", "B.", "Brown"));
        QCOMPARE(pAnn->getFullNames(), QStringList("Ann B. Brown"));
        QCOMPARE(pAnn->getMiddleInitials(), QString("B."));
        // The second half of the key follows the new full name, although the item's name is still
        // the old one.
        QCOMPARE(pAnn->getSortKey(), QString("Brown#Ann B. Brown"));
        QVERIFY(pAnn->isDirty());
        // The item's name is not set here.
        QCOMPARE(pAnn->getName(false, false, false), QString("Ann Smith"));
        QVERIFY(!pAnn->setNewFullName("Bob", QString(), "Jones"));
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Name Already in Use..."));
        // The check runs on the joined name "ann@ x", which is why the box has the title used by
        // checkNewFullName().
        QVERIFY(!pAnn->setNewFullName("ann@", QString(), "x"));
        QCOMPARE(TestSupport::prompts().last().strTitle, QString("Invalid Character Used..."));
        QCOMPARE(pAnn->getFullNames(), QStringList("Ann B. Brown"));
    }
};
