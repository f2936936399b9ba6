/*
 * Imports vCard files from the test data directory into a fresh OrganizationDB and compares the
 * resulting persons and the recorded summary texts with fixed expectations. ImportWindow installs
 * a temporary global AppWin with its registries and then creates the database. Tests that expect a
 * clean import take their person from importOne(); those that expect a failure call
 * importVCFiles() through db() and look at what remains. Prompts are read back from
 * TestSupport::prompts(), a store shared between tests, which init() therefore empties.
 */
#include "tst_OrgaDBVCardExporters.h"

#include "AppWin/AppWin.h"
#include "International/Language.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QtTest>
#include <memory>

namespace
{
QString exporterCard(const QString& strName)
{
    return QStringLiteral(QM_TEST_DATA_DIR "/exporters/") + strName;
}

// A main window for the language and country registries the import reads.
class ImportWindow
{
public:
    // pOldAppWin is declared before pWindow, so the old global is saved before new AppWin() runs.
    // The body then publishes the new window and fills its registries before the database is
    // created.
    ImportWindow() : pOldAppWin(pAppWin), pWindow(new AppWin())
    {
        pAppWin = pWindow.get();
        pWindow->initializeCountries();
        pWindow->initializeLanguages();
        pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
    }
    ~ImportWindow()
    {
        // Resetting by hand keeps pAppWin pointing at the live window while the database is
        // destroyed. Left to the members' own destruction, both objects would go after the body,
        // with the old global already back in place.
        pOrgaDB.reset();
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    ImportWindow(const ImportWindow&) = delete;
    ImportWindow& operator=(const ImportWindow&) = delete;

    OrganizationDB* db() const { return pOrgaDB.get(); }

    // Returns null if the import reports failure or if the database does not hold exactly one
    // person afterwards. The count covers the whole database, so a second call that adds another
    // person also gives null.
    Person* importOne(const QString& strFile)
    {
        if (!pOrgaDB->importVCFiles(QStringList{exporterCard(strFile)}))
            return nullptr;
        return pOrgaDB->getPersons().count() == 1 ? static_cast<Person*>(pOrgaDB->getPersons().at(0)) : nullptr;
    }

private:
    AppWin* pOldAppWin;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pOrgaDB;
};

// Counts the prompts recorded since the last clear() whose title equals strTitle exactly, case
// included. A result of 0 shows that a question did not come up.
int countPromptsTitled(const QString& strTitle)
{
    int iCount = 0;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        if (rRecord.strTitle == strTitle)
            ++iCount;
    return iCount;
}
} // namespace

void TestOrgaDBVCardExporters::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// Expected values have the form number(TYPE,TYPE). Mail addresses are compared as one string
// joined with a comma and a space, so their order counts; telephones and locations are lists.
void TestOrgaDBVCardExporters::contactValuesKeepTheirTypes_data()
{
    QTest::addColumn<QString>("strFile");
    QTest::addColumn<QString>("strEMail");
    QTest::addColumn<QStringList>("strListTelephones");
    QTest::addColumn<QString>("strMobile");
    QTest::addColumn<QString>("strFax");
    QTest::addColumn<QStringList>("strListLocations");

    // CELL and FAX numbers have columns of their own and must not turn up among the telephones: of
    // three numbers here, just the one typed WORK,VOICE is left in that list.
    QTest::newRow("vCard 3.0 TYPE= parameters")
        << "evolution-types.vcf" << "anna@example.com(HOME,INTERNET), anna.berg@work.example(WORK)"
        << QStringList{"+46 8 123 45(WORK,VOICE)"} << "+46 70 111 22(CELL)" << "+46 8 123 46(WORK,FAX)"
        << QStringList{"Storgatan 1, Stockholm, 111 22, Sweden (HOME)"};
    QTest::newRow("vCard 2.1 bare parameters")
        << "outlook-types.vcf" << "ola@example.no(PREF,INTERNET)" << QStringList{"+47 22 33 44 55(WORK,VOICE)"}
        << "+47 900 11 222(CELL,VOICE)" << "+47 22 33 44 56(WORK,FAX)" << QStringList();
}

void TestOrgaDBVCardExporters::contactValuesKeepTheirTypes()
{
    QFETCH(QString, strFile);
    QFETCH(QString, strEMail);
    QFETCH(QStringList, strListTelephones);
    QFETCH(QString, strMobile);
    QFETCH(QString, strFax);
    QFETCH(QStringList, strListLocations);
    ImportWindow aWindow;
    Person* pPerson = aWindow.importOne(strFile);
    QVERIFY(pPerson);
    QCOMPARE(pPerson->getEMailAddress(), strEMail);
    QCOMPARE(pPerson->getTelephoneNumbers(), strListTelephones);
    QCOMPARE(pPerson->getMobileNumber(), strMobile);
    QCOMPARE(pPerson->getFax(), strFax);
    QCOMPARE(pPerson->getLocations(), strListLocations);
}

void TestOrgaDBVCardExporters::languageTags()
{
    ImportWindow aWindow;
    Person* pPerson = aWindow.importOne(QStringLiteral("vcard4-lang-tags.vcf"));
    QVERIFY(pPerson);
    QList<int> aListIds;
    // The ids are QLocale language values, collected in the order the person holds them. The list
    // comparison thus checks the order as well as the number of languages.
    for (const Language* pLanguage : pPerson->getLanguages())
        aListIds << pLanguage->getId();
    // One LANG line each, as vCard 4 writes them; none replaces another.
    QCOMPARE(aListIds, (QList<int>{QLocale::French, QLocale::English, QLocale::German}));
}

void TestOrgaDBVCardExporters::nicknameList()
{
    ImportWindow aWindow;
    Person* pPerson = aWindow.importOne(QStringLiteral("notes-nickname-list.vcf"));
    QVERIFY(pPerson);
    QCOMPARE(pPerson->getShortNames(), (QStringList{"Johny", "JayJay"}));
}

// The import returns false although the person is created, because a lost picture counts as a
// failure. importOne() would turn that into null, so the person is looked up by name instead.
void TestOrgaDBVCardExporters::brokenPictureKeepsThePerson()
{
    ImportWindow aWindow;
    OrganizationDB* pOrgaDB = aWindow.db();
    // The picture is not a complete JPEG; the rest of the card is sound.
    QVERIFY(!pOrgaDB->importVCFiles(QStringList{exporterCard(QStringLiteral("blackberry-cut-photo.vcf"))}));
    Person* pPerson = pOrgaDB->getPersonByFullName(QStringLiteral("Berit Brun"), false);
    QVERIFY(pPerson);
    QVERIFY(!pPerson->hasPhoto());
    QCOMPARE(pPerson->getEMailAddress(), QStringLiteral("berit@example.no(INTERNET)"));
    QCOMPARE(pPerson->getMobileNumber(), QStringLiteral("+47 911 22 333(CELL)"));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Importing vCard Files..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The vCard file(s) have been imported.\n\nNewly created items:\nPersons: 1"
                            "\nImported without their picture, which could not be read: 1\n- Berit Brun"));
}

void TestOrgaDBVCardExporters::refusedCardIsAFailure()
{
    ImportWindow aWindow;
    OrganizationDB* pOrgaDB = aWindow.db();
    // Nothing imported, but a card was refused: a failure, and the summary
    // says which card and why.
    QVERIFY(!pOrgaDB->importVCFiles(QStringList{exporterCard(QStringLiteral("refused-nickname.vcf"))}));
    QVERIFY(pOrgaDB->getPersons().isEmpty());
    // A refused card must not leave behind the role or department that go with it, so both lookups
    // have to come back empty.
    QVERIFY(!pOrgaDB->getRoleByName(QStringLiteral("Rita Role")));
    QVERIFY(!pOrgaDB->getDepartmentBySortKey(QStringLiteral("Rita Department")));
    // The card is refused before it asks about its role and department.
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing Person...")), 0);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Importing vCard Files..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("No items have been imported.\nItems that could not be imported: 1"
                            "\n- Rita Roe: the short name(s) 'Rita (work)' were refused"));

    // Beside a card that is imported, the same: false, with the reason.
    TestSupport::prompts().clear();
    // The database is the same one, still empty after the refusal above, so the single person
    // counted below comes from the first card. The refusal of the second card does not undo it.
    QVERIFY(!pOrgaDB->importVCFiles(QStringList{exporterCard(QStringLiteral("evolution-types.vcf")),
                                                exporterCard(QStringLiteral("refused-nickname.vcf"))}));
    QCOMPARE(pOrgaDB->getPersons().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The vCard file(s) have been imported.\n\nNewly created items:\nPersons: 1"
                            "\nItems that could not be imported: 1"
                            "\n- Rita Roe: the short name(s) 'Rita (work)' were refused"));
}
