#include "tst_OrgaDBImport.h"
#include "OrgaDBFixture.h"

#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"

#include <QtTest>

namespace
{
QString dataFile(const char* pszName)
{
    return QStringLiteral(QM_TEST_DATA_DIR "/") + QLatin1String(pszName);
}

int countPromptsTitled(const QString& strTitle)
{
    int iCount = 0;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        if (rRecord.strTitle == strTitle)
            ++iCount;
    return iCount;
}
} // namespace

void TestOrgaDBImport::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestOrgaDBImport::allKinds()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.db();
    QVERIFY(pOrgaDB->importVCFiles(QStringList{dataFile("import-all-kinds.vcf")}));

    Person* pAnna = pOrgaDB->getPersonByFullName(QStringLiteral("Anna Lindqvist"), true);
    QVERIFY(pAnna);
    QVERIFY(pAnna->isNew());
    Material* pBeamer = pOrgaDB->getMaterialByName(QStringLiteral("Beamer 7"));
    QVERIFY(pBeamer);
    Workgroup* pChoir = pOrgaDB->getWorkgroupByName(QStringLiteral("Choir"));
    QVERIFY(pChoir);
    QCOMPARE(pChoir->getAdditionalNames(), QStringList{QStringLiteral("Singers")});
    // The group names its members by UID; they came earlier in the file.
    QVERIFY(pChoir->getMembers().hasMember(pAnna));
    QVERIFY(pChoir->getMembers().hasMember(pBeamer));
    Department* pResearch = pOrgaDB->getDepartmentBySortKey(QStringLiteral("Research"));
    QVERIFY(pResearch);
    QVERIFY(pResearch->getMembers().hasMember(pAnna));
    QVERIFY(pOrgaDB->isThereSomethingToSave());

    const PromptRecord aLast = TestSupport::prompts().last();
    QCOMPARE(aLast.strTitle, QStringLiteral("Importing vCard Files..."));
    QCOMPARE(aLast.strText, QStringLiteral("The vCard file(s) have been imported.\n\nNewly created items:"
                                           "\nPersons: 1\nMaterials: 1\n(Work-)Groups: 1\nDepartments: 1"));
}

void TestOrgaDBImport::failedCardCounted_data()
{
    QTest::addColumn<QStringList>("strListFiles");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strText");
    QTest::newRow("nameless thing beside a person")
        << QStringList{dataFile("import-nameless-thing.vcf")} << false
        << QStringLiteral("The vCard file(s) have been imported.\n\nNewly created items:\nPersons: 1"
                          "\nItems that could not be imported: 1");
    QTest::newRow("nameless thing alone")
        << QStringList{dataFile("import-thing-alone.vcf")} << true
        << QStringLiteral("No items have been imported.\n\nHint: Are the vCard files empty?");
}

void TestOrgaDBImport::failedCardCounted()
{
    QFETCH(QStringList, strListFiles);
    QFETCH(bool, bResult);
    QFETCH(QString, strText);
    OrgaDBFixture aFixture;
    QCOMPARE(aFixture.db()->importVCFiles(strListFiles), bResult);
    QCOMPARE(TestSupport::prompts().last().strText, strText);
}

void TestOrgaDBImport::fileWithoutEnd()
{
    OrgaDBFixture aFixture;
    int iFailed = 0;
    QVERIFY(aFixture.db()->importVCFile(dataFile("import-no-end.vcf"), &iFailed).isEmpty());
    QCOMPARE(iFailed, 0);
    TestSupport::prompts().clear();
    QVERIFY(aFixture.db()->importVCFiles(QStringList{dataFile("import-no-end.vcf")}));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("No items have been imported.\n\nHint: Are the vCard files empty?"));
    QVERIFY(aFixture.db()->getPersons().isEmpty());
}

void TestOrgaDBImport::missingFile()
{
    OrgaDBFixture aFixture;
    int iFailed = 0;
    const QString strMissing = TestSupport::newEmptyDir(QStringLiteral("vcf")) + QStringLiteral("/none.vcf");
    QVERIFY(aFixture.db()->importVCFile(strMissing, &iFailed).isEmpty());
    QCOMPARE(iFailed, 0);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading VisitvCard (vcf) Files"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The file '%1' does not exist.").arg(strMissing));
}

void TestOrgaDBImport::twiceGivesTwo()
{
    OrgaDBFixture aFixture;
    int iFailed = 0;
    const QString strFile = dataFile("import-nameless-thing.vcf");
    QCOMPARE(aFixture.db()->importVCFile(strFile, &iFailed).size(), 1);
    aFixture.db()->importVCFile(strFile, &iFailed);
    QCOMPARE(iFailed, 2);
    // No look for duplicates: what the sorted insertion accepts stays.
    QVERIFY(aFixture.db()->getPersons().count() >= 1);
}

void TestOrgaDBImport::pictureURLNeedsConsent()
{
    OrgaDBFixture aFixture;
    // Unanswered: the question is closed, nothing is fetched; No to All
    // then silences the second card.
    TestSupport::prompts().queueButton(QMessageBox::NoToAll);
    QVERIFY(aFixture.db()->importVCFiles(QStringList{dataFile("import-photo-url.vcf")}));
    QCOMPARE(aFixture.db()->getPersons().count(), 2);
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing vCard Files...")), 2); // one question, one summary
    const PromptRecord aFirst = TestSupport::prompts().records().first();
    QVERIFY(aFirst.strText.contains(QStringLiteral("https://example.invalid/pia.jpg")));
    QVERIFY(aFixture.db()->getPersonByFullName(QStringLiteral("Pia Photo"), true));

    // The answer belongs to one import: the next one asks again.
    TestSupport::prompts().clear();
    OrgaDBFixture aSecond;
    QVERIFY(aSecond.db()->importVCFiles(QStringList{dataFile("import-photo-url.vcf")}));
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing vCard Files...")), 3);
}

void TestOrgaDBImport::noToAllDepartmentsHoldsForOneImport()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.db();
    TestSupport::prompts().queueButton(QMessageBox::NoToAll);
    QVERIFY(pOrgaDB->importVCFiles(QStringList{dataFile("import-departments.vcf")}));
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing Person...")), 1);
    QCOMPARE(pOrgaDB->getPersons().count(), 2);
    QVERIFY(pOrgaDB->getDepartments().isEmpty());

    // A later import starts afresh and asks again.
    TestSupport::prompts().clear();
    TestSupport::prompts().queueButton(QMessageBox::YesToAll);
    TestSupport::prompts().queueButton(QMessageBox::Yes); // the parent department "Sales"
    QVERIFY(pOrgaDB->importVCFiles(QStringList{dataFile("import-departments.vcf")}));
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing Person...")), 1);
    QVERIFY(pOrgaDB->getDepartmentBySortKey(QStringLiteral("Sales") + pOrgaDB->getDepartmentPathDelimiter() +
                                            QStringLiteral("South")));
}

void TestOrgaDBImport::emptyDropRefused()
{
    OrgaDBFixture aFixture;
    QVERIFY(!aFixture.db()->dropVisitCardFiles(QStringList()));
    QVERIFY(TestSupport::prompts().records().isEmpty());
}
