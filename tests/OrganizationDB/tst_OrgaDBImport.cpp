/*
 * Runs vCard files from the test data directory through the import of an OrganizationDB and checks
 * three results: the items created, the return value and the recorded message boxes. Each test
 * builds its own OrgaDBFixture and, where a question is expected, queues the button that answers
 * it before the import starts. The prompt recorder is shared by the tests, so init() empties it,
 * and tests that import twice may clear it in between to count afresh.
 */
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
    // QM_TEST_DATA_DIR has to be a string literal from the build, because it is joined with "/" at
    // compile time.
    return QStringLiteral(QM_TEST_DATA_DIR "/") + QLatin1String(pszName);
}

// Counts by exact title, so questions and summaries with the same title add up: one question and
// one summary under "Importing vCard Files..." give 2.
int countPromptsTitled(const QString& strTitle)
{
    int iCount = 0;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        if (rRecord.strTitle == strTitle)
            ++iCount;
    return iCount;
}
} // namespace

// Qt Test calls this before each test function and each data row. Without the clearing, last() and
// the prompt counts could pick up messages of an earlier test.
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
    // QVERIFY leaves the test function on a null pointer, so the checks below may dereference the
    // result.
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
    // The import leaves the new items as unsaved changes in the database.
    QVERIFY(pOrgaDB->isThereSomethingToSave());

    // The summary is the last prompt of an import, whatever was asked before it. It counts each
    // kind separately, here one card of each.
    const PromptRecord aLast = TestSupport::prompts().last();
    QCOMPARE(aLast.strTitle, QStringLiteral("Importing vCard Files..."));
    QCOMPARE(aLast.strText, QStringLiteral("The vCard file(s) have been imported.\n\nNewly created items:"
                                           "\nPersons: 1\nMaterials: 1\n(Work-)Groups: 1\nDepartments: 1"));
}

// Both rows expect false: one refused card is enough, even if the person beside it was imported.
// The texts differ in their opening, which depends on whether at least one item was created.
void TestOrgaDBImport::failedCardCounted_data()
{
    QTest::addColumn<QStringList>("strListFiles");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strText");
    QTest::newRow("nameless thing beside a person")
        << QStringList{dataFile("import-nameless-thing.vcf")} << false
        << QStringLiteral("The vCard file(s) have been imported.\n\nNewly created items:\nPersons: 1"
                          "\nItems that could not be imported: 1"
                          "\n- a card without a name: a thing without a name");
    // A refused card alone is a failure, named with its reason.
    QTest::newRow("nameless thing alone")
        << QStringList{dataFile("import-thing-alone.vcf")} << false
        << QStringLiteral("No items have been imported.\nItems that could not be imported: 1"
                          "\n- a card without a name: a thing without a name");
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
    // Refused cards and cut cards have separate counters: a card without its end raises only the
    // second, giving 0 and 1 here.
    int iFailed = 0;
    int iCutCards = 0;
    QVERIFY(aFixture.db()->importVCFile(dataFile("import-no-end.vcf"), &iFailed, &iCutCards).isEmpty());
    QCOMPARE(iFailed, 0);
    QCOMPARE(iCutCards, 1);
    TestSupport::prompts().clear();
    // A cut card is not a complete import: the summary says so and the
    // answer is false.
    QVERIFY(!aFixture.db()->importVCFiles(QStringList{dataFile("import-no-end.vcf")}));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("No items have been imported.\n\nHint: Are the vCard files empty?\n"
                            "\nThe file '%1' ends inside a card: 1 card(s) could not be read.")
                 .arg(dataFile("import-no-end.vcf")));
    QVERIFY(aFixture.db()->getPersons().isEmpty());
}

void TestOrgaDBImport::missingFile()
{
    OrgaDBFixture aFixture;
    int iFailed = 0;
    // A newly made empty directory guarantees that none.vcf does not exist.
    const QString strMissing = TestSupport::newEmptyDir(QStringLiteral("vcf")) + QStringLiteral("/none.vcf");
    QVERIFY(aFixture.db()->importVCFile(strMissing, &iFailed).isEmpty());
    // A missing file is reported by a prompt and an empty list, not as a failed card, so the
    // counter stays at 0.
    QCOMPARE(iFailed, 0);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading VisitvCard (vcf) Files"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The file '%1' does not exist.").arg(strMissing));
}

void TestOrgaDBImport::twiceGivesTwo_data()
{
    QTest::addColumn<QString>("strFile");
    QTest::addColumn<int>("iItemsPerImport");
    QTest::addColumn<int>("iFailedPerImport");
    // The counts are totals after both imports. The file with one card of each kind gives 4 items
    // per import, hence 2 of each kind in the end.
    QTest::addColumn<QList<int>>("aListKindCounts"); // persons, materials, workgroups, departments

    QTest::newRow("a person and a nameless thing") << "import-nameless-thing.vcf" << 1 << 1 << QList<int>{2, 0, 0, 0};
    QTest::newRow("one card of each kind") << "import-all-kinds.vcf" << 4 << 0 << QList<int>{2, 2, 2, 2};
}

void TestOrgaDBImport::twiceGivesTwo()
{
    QFETCH(QString, strFile);
    QFETCH(int, iItemsPerImport);
    QFETCH(int, iFailedPerImport);
    QFETCH(QList<int>, aListKindCounts);
    OrgaDBFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.db();
    const QString strPath = dataFile(qPrintable(strFile));
    // One counter serves both calls without a reset, because importVCFile adds to it instead of
    // overwriting it: one refused card per import gives 1 + 1 = 2.
    int iFailed = 0;
    const QList<Item*> aListFirst = pOrgaDB->importVCFile(strPath, &iFailed);
    const QList<Item*> aListSecond = pOrgaDB->importVCFile(strPath, &iFailed);
    QCOMPARE(iFailed, 2 * iFailedPerImport);
    // These size checks must come before the loop, which reads both lists up to iItemsPerImport.
    QCOMPARE(aListFirst.size(), iItemsPerImport);
    QCOMPARE(aListSecond.size(), iItemsPerImport);
    // No look for duplicates: the second import makes a new item of the same
    // kind and name for every card, and both stay in the database.
    for (int i = 0; i < iItemsPerImport; ++i)
    {
        Item* pFirst = aListFirst.at(i);
        Item* pSecond = aListSecond.at(i);
        QVERIFY(pFirst != pSecond);
        // The second list may hold only new items, not one that the first import already returned
        // at another position.
        QVERIFY(!aListFirst.contains(pSecond));
        QCOMPARE(pSecond->getItemType(), pFirst->getItemType());
        QCOMPARE(pSecond->getName(false, false, false), pFirst->getName(false, false, false));
        QVERIFY(!pOrgaDB->hasThisItemBeenDeleted(pFirst));
        QVERIFY(!pOrgaDB->hasThisItemBeenDeleted(pSecond));
    }
    QCOMPARE(pOrgaDB->getPersons().count(), aListKindCounts.at(0));
    QCOMPARE(pOrgaDB->getMaterials().count(), aListKindCounts.at(1));
    QCOMPARE(pOrgaDB->getWorkgroups().count(), aListKindCounts.at(2));
    QCOMPARE(pOrgaDB->getDepartments().count(), aListKindCounts.at(3));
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
    // The question comes before the summary, and it must show the address that would be fetched,
    // so that the user knows what to agree to.
    const PromptRecord aFirst = TestSupport::prompts().records().first();
    QVERIFY(aFirst.strText.contains(QStringLiteral("https://example.invalid/pia.jpg")));
    QVERIFY(aFixture.db()->getPersonByFullName(QStringLiteral("Pia Photo"), true));

    // The answer belongs to one import: the next one asks again.
    TestSupport::prompts().clear();
    OrgaDBFixture aSecond;
    QVERIFY(aSecond.db()->importVCFiles(QStringList{dataFile("import-photo-url.vcf")}));
    // No button is queued this time, so nothing silences the second card: two questions and one
    // summary make 3.
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing vCard Files...")), 3);
}

void TestOrgaDBImport::noToAllDepartmentsHoldsForOneImport()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.db();
    TestSupport::prompts().queueButton(QMessageBox::NoToAll);
    QVERIFY(pOrgaDB->importVCFiles(QStringList{dataFile("import-departments.vcf")}));
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing Person...")), 1);
    // Refusing the departments drops only those; both persons are still imported.
    QCOMPARE(pOrgaDB->getPersons().count(), 2);
    QVERIFY(pOrgaDB->getDepartments().isEmpty());

    // A later import starts afresh and asks again.
    TestSupport::prompts().clear();
    // Queued buttons are used up in order: the first answers the department question for all
    // cards, the second the question about the parent.
    TestSupport::prompts().queueButton(QMessageBox::YesToAll);
    TestSupport::prompts().queueButton(QMessageBox::Yes); // the parent department "Sales"
    QVERIFY(pOrgaDB->importVCFiles(QStringList{dataFile("import-departments.vcf")}));
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing Person...")), 1);
    // The sort key of a nested department is its path, parent first, joined with the delimiter of
    // this database. Asking the database for it keeps the test independent of the delimiter's
    // value.
    QVERIFY(pOrgaDB->getDepartmentBySortKey(QStringLiteral("Sales") + pOrgaDB->getDepartmentPathDelimiter() +
                                            QStringLiteral("South")));
}

void TestOrgaDBImport::departmentAnswerSharedByPersonsAndMaterials_data()
{
    QTest::addColumn<int>("eAnswer");
    // Total for the whole import. With Yes to All the person and the material contribute one
    // department each, which makes 2.
    QTest::addColumn<int>("iDepartments");

    QTest::newRow("No to All") << int(QMessageBox::NoToAll) << 0;
    QTest::newRow("Yes to All") << int(QMessageBox::YesToAll) << 2;
}

void TestOrgaDBImport::departmentAnswerSharedByPersonsAndMaterials()
{
    // The button travels through the data table as a plain int and is cast back when it is queued.
    QFETCH(int, eAnswer);
    QFETCH(int, iDepartments);
    OrgaDBFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.db();
    // The person's card asks; the answer "to all" also holds for the
    // material resource's card of the same import.
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(eAnswer));
    QVERIFY(pOrgaDB->importVCFiles(QStringList{dataFile("import-person-and-thing-departments.vcf")}));
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing Person...")), 1);
    // Zero prompts with the material title prove that the answer given for the person was reused
    // and not asked for again.
    QCOMPARE(countPromptsTitled(QStringLiteral("Importing Material...")), 0);
    QCOMPARE(pOrgaDB->getDepartments().count(), iDepartments);
    Material* pBeamer = pOrgaDB->getMaterialByName(QStringLiteral("Beamer 7"));
    QVERIFY(pBeamer);
    // Half of the total belongs to the material: 2 / 2 = 1 after Yes to All, 0 / 2 = 0 after No to
    // All.
    QCOMPARE(pBeamer->getDepartments().count(), iDepartments / 2);
    // Both flags must be down again after the import, otherwise the answer would carry over into
    // the next one.
    QVERIFY(!pOrgaDB->bVCFYesToAllDepartments);
    QVERIFY(!pOrgaDB->bVCFNoToAllDepartments);
}

// A drop without files returns false and stays silent: no summary and no error message appear.
void TestOrgaDBImport::emptyDropRefused()
{
    OrgaDBFixture aFixture;
    QVERIFY(!aFixture.db()->dropVisitCardFiles(QStringList()));
    QVERIFY(TestSupport::prompts().records().isEmpty());
}
