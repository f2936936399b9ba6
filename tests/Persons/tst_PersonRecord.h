/*
 * Checks what the Person constructors store, which defaults apply, and how the attribute setters
 * validate, convert and mark changes. A recurring pattern is to call resetDirty(), then a setter,
 * then isDirty(), which separates accepted input from a real change. The database's bLoading flag
 * is the shared state that keeps the plain setters from marking the person. Boxes are read from
 * TestSupport::prompts(), while unknown codes show up as log warnings, for which a LogCapture has
 * to exist before the call. The static conversions for sex codes and photo file names are tested
 * without a person.
 */
#pragma once
// The person record: constructors, validity, the modified mark, and the
// personal attributes with their codes and refusals.

#include "LogCapture.h"
#include "PersonsFixture.h"
#include "TestSupport.h"

#include <QtTest>

class TestPersonRecord : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so checks on recorded boxes concern the current run
    // only.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    // Many neighbouring arguments are strings, so two swapped ones would still compile; distinct
    // values read back through the getters reveal such a mix-up.
    void fullConstructorStoresEveryValue()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.keep(new Person(
            aFixture.db(), "Ann", "B.", "Smith", {"Ann B. Smith", "ASmith"}, {"ASM"}, "asmith", "ann@acme.example",
            {"+1 555 1234"}, "+1 555 9999", "+1 555 7777", "Likes tea", false, true, {"Bob Jones"}, {"Sales"},
            QPixmap(), "photo.png", QColor(Qt::yellow), "Ms.", "Dr.", SEX_FEMALE, 2, {}, nullptr, "Engineer",
            "https://acme.example/ann", {"Room 4"}, "Acme", QDate(1980, 5, 17), {}, {}, 7));
        QVERIFY(pPerson->isValid());
        // The item's name is taken from the first full name, not from the second.
        QCOMPARE(pPerson->getName(false, false, false), QString("Ann B. Smith"));
        QCOMPARE(pPerson->getFullNames(), QStringList({"Ann B. Smith", "ASmith"}));
        QCOMPARE(pPerson->getShortNames(), QStringList("ASM"));
        QCOMPARE(pPerson->getLogin(), QString("asmith"));
        QCOMPARE(pPerson->getEMailAddress(), QString("ann@acme.example"));
        QCOMPARE(pPerson->getFax(), QString("+1 555 9999"));
        QCOMPARE(pPerson->getMobileNumber(), QString("+1 555 7777"));
        QCOMPARE(pPerson->getComments(), QString("Likes tea"));
        QVERIFY(!pPerson->isCommentsRichText());
        QCOMPARE(pPerson->getBkdColor(), QColor(Qt::yellow));
        QCOMPARE(pPerson->getFontColor(), QColor(Qt::black));
        QCOMPARE(pPerson->getSalutation(), QString("Ms."));
        QCOMPARE(pPerson->getTitle(), QString("Dr."));
        QCOMPARE(pPerson->getSex(), SEX_FEMALE);
        QCOMPARE(pPerson->getStatus(), 2);
        QCOMPARE(pPerson->getPosition(), QString("Engineer"));
        QCOMPARE(pPerson->getCompany(), QString("Acme"));
        // The company must also be found in the database's own list, not just in the person.
        QVERIFY(aFixture.db()->getCompanies().contains("Acme"));
        QCOMPARE(pPerson->getBirthday(), QDate(1980, 5, 17));
        QCOMPARE(pPerson->getEmployeeID(), QString());
        QCOMPARE(pPerson->getItemType(), ORGA_ITEM_PERSON);
        QCOMPARE(pPerson->getSortKey(), QString("Smith#Ann B. Smith"));
    }

    // The shorter constructor leaves the attributes at their defaults; -1 stands for "no status".
    void newPersonDefaults()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.keep(new Person(aFixture.db(), "Ann", QString(), "Smith", {"Ann Smith"}, nullptr,
                                                   nullptr, false, false, 3));
        QCOMPARE(pPerson->getSex(), SEX_NOT_SPECIFIED);
        QCOMPARE(pPerson->getStatus(), -1);
        QCOMPARE(pPerson->getBkdColor(), QColor(Qt::white));
        QVERIFY(pPerson->isCommentsRichText());
        QVERIFY(!pPerson->getStandIns().isEnabled());
        QVERIFY(!pPerson->isBirthdaySet());
    }

    void unnamedPersonGetsNameFromParts()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.keep(
            new Person(aFixture.db(), "Ann", QString(), "Smith", {}, nullptr, nullptr, false, true, -1));
        // Clears the mark after construction, so the mark tested at the end can only come from the
        // reads below.
        pPerson->resetDirty();
        // Reading is not free of side effects here: with no full name stored, "Ann Smith" is built
        // from the parts and kept, and the person is marked as modified.
        QCOMPARE(pPerson->getFirstFullName(), QString("Ann Smith"));
        QCOMPARE(pPerson->getFullNames(), QStringList("Ann Smith"));
        QVERIFY(pPerson->isDirty());
    }

    void personWithoutAnyNameIsInvalid()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.keep(
            new Person(aFixture.db(), QString(), QString(), QString(), {}, nullptr, nullptr, false, true, -1));
        QVERIFY(!pPerson->isValid());
        // The list holds one empty string and is not itself empty, so testing it with isEmpty()
        // would not detect a nameless person; isValid() does.
        QCOMPARE(pPerson->getFullNames(), QStringList(QString()));
    }

    // A direct setDirty() marks the person even during loading. The plain setters behave
    // differently, as the next test shows.
    void setDirtyWhileLoading()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        aFixture.db()->bLoading = true;
        pPerson->setDirty(false);
        QVERIFY(pPerson->isDirty());
        aFixture.db()->bLoading = false;
        pPerson->resetDirty();
        QVERIFY(!pPerson->isDirty());
    }

    void plainSettersMarkOnlyChanges()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        // -1 is already the current status. The return value true means "accepted", not "changed";
        // only the modified mark tells the difference.
        QVERIFY(pPerson->setStatus(-1));
        QVERIFY(!pPerson->isDirty());
        QVERIFY(pPerson->setStatus(1));
        QVERIFY(pPerson->isDirty());
        pPerson->resetDirty();
        QVERIFY(pPerson->setStatus(1));
        QVERIFY(!pPerson->isDirty());

        // While the database loads every setter stores without marking.
        aFixture.db()->bLoading = true;
        QVERIFY(pPerson->setTitle("Dr."));
        QVERIFY(pPerson->setSalutation("Ms."));
        QVERIFY(pPerson->setPosition("Boss"));
        QVERIFY(pPerson->setEmployeeID("E-1"));
        QVERIFY(pPerson->setBirthday(QDate(1970, 1, 2)));
        QVERIFY(pPerson->setSex(SEX_FEMALE));
        // Loading ends before the check, and the values set meanwhile must not have left a mark
        // behind.
        aFixture.db()->bLoading = false;
        QVERIFY(!pPerson->isDirty());
        // The display name puts the title before the name; the salutation "Ms." is not part of it.
        QCOMPARE(pPerson->getDisplayName(), QString("Dr. Ann Smith"));
        QCOMPARE(pPerson->getEmployeeID(), QString("E-1"));
    }

    // Accepts the stored digits as well as the words, ignoring case. Empty text and "-" count as
    // not specified and do not warn.
    void sexCodes_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<int>("iSex");
        QTest::addColumn<bool>("bWarns");
        QTest::newRow("empty") << "" << int(SEX_NOT_SPECIFIED) << false;
        QTest::newRow("stored 1 is female") << "1" << int(SEX_FEMALE) << false;
        QTest::newRow("stored 2 is male") << "2" << int(SEX_MALE) << false;
        QTest::newRow("stored 9") << "9" << int(SEX_NOT_APPLICABLE) << false;
        QTest::newRow("stored 0") << "0" << int(SEX_NOT_SPECIFIED) << false;
        QTest::newRow("dash") << "-" << int(SEX_NOT_SPECIFIED) << false;
        QTest::newRow("FEMALE in capitals") << "FEMALE" << int(SEX_FEMALE) << false;
        QTest::newRow("Male capitalised") << "Male" << int(SEX_MALE) << false;
        // Abbreviations are not understood: "f" ends as not specified, and the warning is the only
        // sign that input was lost.
        QTest::newRow("single letter f") << "f" << int(SEX_NOT_SPECIFIED) << true;
    }
    void sexCodes()
    {
        QFETCH(QString, strText);
        QFETCH(int, iSex);
        QFETCH(bool, bWarns);
        // Must be created before the conversion, or the warning would be logged unseen.
        LogCapture aLog;
        QCOMPARE(int(Person::getSexFromString(strText)), iSex);
        QCOMPARE(aLog.countWarnings("Gender not catched: " + strText), bWarns ? 1 : 0);
    }

    // In stored data 1 is female and 2 is male. Writing and reading have to use the same mapping,
    // or existing records would change sex; the round trips guard this.
    void storedSexCodeSwapsMaleAndFemale()
    {
        QCOMPARE(Person::getSexAsChar(SEX_MALE), QString("2"));
        QCOMPARE(Person::getSexAsChar(SEX_FEMALE), QString("1"));
        QCOMPARE(Person::getSexAsChar(SEX_NOT_SPECIFIED), QString("0"));
        QCOMPARE(Person::getSexAsChar(SEX_NOT_APPLICABLE), QString("9"));
        QCOMPARE(Person::getSexFromString(Person::getSexAsChar(SEX_MALE)), SEX_MALE);
        QCOMPARE(Person::getSexFromString(Person::getSexAsChar(SEX_FEMALE)), SEX_FEMALE);
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        QVERIFY(pPerson->setSex(QString("female")));
        QCOMPARE(pPerson->getSexChar(), QString("1"));
        // The argument is only the text for a sex that does not apply, so "female" ignores it and
        // SEX_NOT_APPLICABLE returns it.
        QCOMPARE(pPerson->getSexAsString("n/a"), QString("female"));
        QVERIFY(pPerson->setSex(SEX_NOT_APPLICABLE));
        QCOMPARE(pPerson->getSexAsString("n/a"), QString("n/a"));
    }

    // The status is kept as a number, and labels are only translated to and from it.
    void statusLabels()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        QCOMPARE(pPerson->getStatus4Display(), QString());
        // The label is matched without regard to case, and the display uses the table's spelling
        // "employee", not the text given.
        QVERIFY(pPerson->setStatus(QString("EMPLOYEE")));
        QCOMPARE(pPerson->getStatus(), 1);
        QCOMPARE(pPerson->getStatus4Display(), QString("employee"));
        // A sex code outside the table still shows the status label.
        QVERIFY(pPerson->setSex(ENUM_SEX(5)));
        LogCapture aLog;
        QCOMPARE(pPerson->getStatus4Display(), QString("employee"));
        QCOMPARE(aLog.countWarnings("Unhandled eSex: 5"), 1);

        // An entry is a label, a '|' and a number, and blanks around both are ignored: "intern |
        // 7" gives the label "intern" for status 7.
        aFixture.db()->setPersonStatusLabels({"intern | 7", "staff|1"});
        QVERIFY(pPerson->setStatus(QString("Intern")));
        QCOMPARE(pPerson->getStatus(), 7);
        QCOMPARE(pPerson->getStatus4Display(), QString("intern"));
        // An unknown label is not refused: the call returns true and the status falls from 7 back
        // to -1.
        QVERIFY(pPerson->setStatus(QString("no such label")));
        QCOMPARE(pPerson->getStatus(), -1);
    }

    void loginIsUniqueInTheDatabase()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        Person* pBob = aFixture.person("Bob", "Jones");
        // Bob must own the login before Ann asks for it, otherwise there would be no conflict.
        QVERIFY(pBob->setLogin("bjones"));
        QVERIFY(pAnn->setLogin("asmith"));
        pAnn->resetDirty();
        QVERIFY(!pAnn->setLogin("bjones"));
        QCOMPARE(pAnn->getLogin(), QString("asmith"));
        // A refused login leaves both the old value and the modified mark alone.
        QVERIFY(!pAnn->isDirty());
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_WARNING);
        QCOMPARE(aRecord.strTitle, QString("Setting Login..."));
        QCOMPARE(aRecord.strText, QString("The login 'bjones' has already been assigned to 'Bob Jones'.\n"
                                          "Please choose a different login for 'Ann Smith'."));
        TestSupport::prompts().clear();
        // The own login, a login differing in case and the empty login pass.
        QVERIFY(pAnn->setLogin("asmith"));
        // Logins are compared with case, so "BJones" does not clash with Bob's "bjones"; full
        // names, in contrast, clash regardless of case.
        QVERIFY(pAnn->setLogin("BJones"));
        QVERIFY(pAnn->setLogin(QString()));
        QVERIFY(TestSupport::prompts().records().isEmpty());
    }

    void birthdaySet_data()
    {
        QTest::addColumn<QDate>("aDate");
        QTest::addColumn<bool>("bSet");
        QTest::newRow("null date") << QDate() << false;
        // This date is a placeholder for "no birthday". The setter accepts it, but isBirthdaySet()
        // says false; the next day already counts as a real date.
        QTest::newRow("1 January 1900 means none") << QDate(1900, 1, 1) << false;
        QTest::newRow("2 January 1900") << QDate(1900, 1, 2) << true;
        QTest::newRow("ordinary") << QDate(1985, 7, 31) << true;
    }
    void birthdaySet()
    {
        QFETCH(QDate, aDate);
        QFETCH(bool, bSet);
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        QVERIFY(pPerson->setBirthday(aDate));
        QCOMPARE(pPerson->isBirthdaySet(), bSet);
    }

    void selection()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        Workgroup* pWorkgroup = aFixture.workgroup("Team");
        Material* pMaterial = aFixture.material("Beamer");
        // The flags are set directly, so a workgroup and a material can be selected side by side
        // as the starting point.
        pWorkgroup->setSelectedFlag(true);
        pMaterial->setSelectedFlag(true);
        // Unselecting a person that is not selected changes nothing.
        pAnn->setSelected(false, true, false, true);
        QVERIFY(pWorkgroup->isSelected());
        pAnn->setSelected(true, true, false, true);
        QVERIFY(pAnn->isSelected());
        // Selecting the person takes the selection away from items of the other kinds as well.
        QVERIFY(!pWorkgroup->isSelected());
        QVERIFY(!pMaterial->isSelected());
        QVERIFY(aFixture.db()->isSomethingSelected());
        // Selects the material again next to Ann, to show that unselecting her clears only her own
        // flag.
        pMaterial->setSelectedFlag(true);
        pAnn->setSelected(false, true, false, true);
        QVERIFY(!pAnn->isSelected());
        QVERIFY(pMaterial->isSelected());
    }

    // Name parts are preferred; the full name is used only when both parts are empty. Characters
    // unfit for a file name turn into '-'.
    void photoFileName_data()
    {
        QTest::addColumn<QString>("strFullName");
        QTest::addColumn<QString>("strFirst");
        QTest::addColumn<QString>("strLast");
        QTest::addColumn<QString>("strExpected");
        QTest::newRow("last and first name") << "Ann Smith" << "Ann" << "Smith" << "Person.Smith.Ann";
        // The name is cut at the comma, so "/Sales" behind it disappears before slashes are
        // replaced.
        QTest::newRow("full name up to comma") << "Smith, Ann/Sales" << "" << "" << "Person.Smith";
        QTest::newRow("hierarchical full name") << "Ann Smith/Sales/Acme" << "" << ""
                                                << "Person.Ann Smith-Sales-Acme";
        // With one part missing no second dot is written, and the full name "x" is ignored.
        QTest::newRow("slash in first name") << "x" << "Jo/Ann" << "" << "Person.Jo-Ann";
        // Separators of other systems and reserved characters never reach
        // the file name.
        QTest::newRow("backslash and colon") << "x" << "" << "..\\..\\C:evil" << "Person...-..-C-evil";
        // Each of the six reserved characters becomes its own '-', so "A" is followed by six
        // dashes; they are not merged into one.
        QTest::newRow("reserved characters") << "x" << "A*?<>|\"" << "" << "Person.A------";
    }
    void photoFileName()
    {
        QFETCH(QString, strFullName);
        QFETCH(QString, strFirst);
        QFETCH(QString, strLast);
        QFETCH(QString, strExpected);
        // The function is static and works on its three strings alone, so no fixture is needed.
        QCOMPARE(Person::computePhotoFileName(strFullName, strFirst, strLast), strExpected);
    }
};
