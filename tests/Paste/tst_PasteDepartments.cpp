/*
 * Pastes departments between and within the two databases of a fixture and checks the tree that
 * results, together with the questions asked on the way. A case builds its departments, copies or
 * cuts them, pastes, and then compares parents, paths and counts. Answers have to be queued before
 * the paste call, because dialogs and message boxes come up while that call runs. Message boxes
 * are recorded in the shared TestSupport::prompts(), the paste dialogs in the fixture's own
 * aDriver.
 */
#include "tst_PasteDepartments.h"

#include "PasteFixture.h"

#include <QtTest>

// Qt Test calls this before each test function, but not between the passes of a loop inside one.
// The prompts are shared by the tests, so leftover records would spoil the counts below.
void TestPasteDepartments::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestPasteDepartments::notOnTwoDepartments()
{
    // Both origins must meet the same refusal: a paste within one database moves departments, one
    // from another database builds new ones, and neither may start with two targets.
    for (bool bSameDatabase : {true, false})
    {
        // A new fixture for each pass keeps the departments of the first pass out of the counts of
        // the second.
        PasteFixture f;
        OrganizationDB* pTargetDB = bSameDatabase ? f.first() : f.second();
        Department* pSales = PasteFixture::department(f.first(), QStringLiteral("Sales"));
        Department* pNorth = PasteFixture::department(pTargetDB, QStringLiteral("North"));
        Department* pSouth = PasteFixture::department(pTargetDB, QStringLiteral("South"));
        // Three departments when source and targets share a database, two otherwise, so the count
        // is read here and not written as a constant.
        const int iCount = pTargetDB->getDepartments().count();
        QVERIFY(f.first()->copyThisItem(pSales));
        // init() does not run between the two passes, so the message of the first would still be
        // recorded and the count below would be 2.
        TestSupport::prompts().clear();

        QVERIFY(!pTargetDB->pasteOnDepartments({pNorth, pSouth}));

        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_INFORMATION);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Pasting Not Possible"));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("You cannot paste departments on more than one other department."));
        QCOMPARE(f.pasteQuestions(), 0);
        QCOMPARE(pTargetDB->getDepartments().count(), iCount);
        // Within one database a half-done paste would leave the count unchanged and show up only
        // as a new parent, hence these checks besides the count.
        QVERIFY(!pSales->getParentDepartment());
        QCOMPARE(pNorth->countSubDepartments(false), 0);
        QCOMPARE(pSouth->countSubDepartments(false), 0);
    }
}

void TestPasteDepartments::sameDatabaseMovesThemBelowTheTarget()
{
    PasteFixture f;
    Department* pSales = PasteFixture::department(f.first(), QStringLiteral("Sales"));
    Department* pEast = PasteFixture::department(f.first(), QStringLiteral("East"), pSales);
    Department* pOffice = PasteFixture::department(f.first(), QStringLiteral("Office"));
    // Parent and child are both on the clipboard. East must stay below Sales and not become a
    // second child of Office.
    QVERIFY(f.first()->selectDepartments({pSales, pEast}));
    QVERIFY(f.first()->copySelectedDepartments());

    QVERIFY(f.first()->pasteOnDepartments({pOffice}));

    // Every source is here: the user is asked what comes along.
    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Departments...")});
    // Still the three departments built above: copying within a database adds no objects but moves
    // the existing ones.
    QCOMPARE(f.first()->getDepartments().count(), 3);
    QCOMPARE(pSales->getParentDepartment(), pOffice);
    QCOMPARE(pSales->getNameAndPath(), QStringLiteral("Office\\Sales"));
    QCOMPARE(pEast->getParentDepartment(), pSales);
    // Looking East up by its full path shows that moving Sales also changed the key of the
    // department below it, from Sales\East to Office\Sales\East.
    QCOMPARE(f.first()->getDepartmentBySortKey(QStringLiteral("Office\\Sales\\East")), pEast);
    QVERIFY(pOffice->isSelected());
}

void TestPasteDepartments::cutDepartmentComesBackBelowTheTarget()
{
    PasteFixture f;
    Department* pSales = PasteFixture::department(f.first(), QStringLiteral("Sales"));
    Department* pOffice = PasteFixture::department(f.first(), QStringLiteral("Office"));
    QVERIFY(f.first()->selectDepartments({pSales}));
    QVERIFY(f.first()->cutSelectedDepartments());
    // A cut department is only marked as deleted. The object lives on, which is why pSales may
    // still be used here and after the paste.
    QVERIFY(pSales->isDeleted());
    QCOMPARE(f.first()->getDepartments().count(), 1);

    QVERIFY(f.first()->pasteOnDepartments({pOffice}));

    // Not every source is here: everything comes along unasked.
    QVERIFY(f.aDriver.titlesOf<DlgAskWhatToPaste>().isEmpty());
    QVERIFY(!pSales->isDeleted());
    QVERIFY(!f.first()->getDeletedItems(ORGA_ITEM_DEPARTMENT).contains(pSales));
    QCOMPARE(f.first()->getDepartments().count(), 2);
    // The lookup must give the very same object, not a new department of the same name.
    QCOMPARE(f.first()->getDepartmentBySortKey(QStringLiteral("Office\\Sales")), pSales);
    QCOMPARE(pSales->getParentDepartment(), pOffice);
}

void TestPasteDepartments::ontoItsOwnParentAsksForAName()
{
    PasteFixture f;
    Department* pCompany = PasteFixture::department(f.first(), QStringLiteral("Company"));
    Department* pSales = PasteFixture::department(f.first(), QStringLiteral("Sales"), pCompany);
    // Sales already lies below Company, so pasting it there leads to the path Company\Sales, which
    // is taken by Sales itself.
    QVERIFY(f.first()->copyThisItem(pSales));
    // Fetched before the paste so that the name given to the clipboard's copy can be read
    // afterwards.
    Department* pClipboardCopy = f.clipboard()->getFirstDepartment();
    f.aDriver.queue(DialogAnswers::insertAs(QStringLiteral("Sales 2;,")));

    QVERIFY(f.first()->pasteOnDepartments({pCompany}));

    // The department itself carries the path the paste would give it.
    QCOMPARE(f.aDriver.textsOf<DlgPastingExistingObject>(), QStringList{QStringLiteral("Sales")});
    // The new name went to the clipboard's copy, without the trailing marks.
    QCOMPARE(pClipboardCopy->getName(false, false, false), QStringLiteral("Sales 2"));
    QCOMPARE(pSales->getName(false, false, false), QStringLiteral("Sales"));
    QCOMPARE(pSales->getParentDepartment(), pCompany);
    // Company and Sales, as before: the typed name leads to no further department.
    QCOMPARE(f.first()->getDepartments().count(), 2);
    QVERIFY(!f.first()->getDepartmentBySortKey(QStringLiteral("Company\\Sales 2")));
}

void TestPasteDepartments::fromAnotherDatabaseBelowTheSelectedOne()
{
    PasteFixture f;
    Department* pSales = PasteFixture::department(f.first(), QStringLiteral("Sales"));
    Department* pEast = PasteFixture::department(f.first(), QStringLiteral("East"), pSales);
    Department* pOffice = PasteFixture::department(f.second(), QStringLiteral("Office"));
    // pasteOnDepartmentGraph() is given no target, so the department selected in the receiving
    // database is the one offered as parent.
    QVERIFY(f.second()->selectDepartments({pOffice}));
    QVERIFY(f.first()->selectDepartments({pSales, pEast}));
    QVERIFY(f.first()->copySelectedDepartments());
    // One answer for the paste as a whole and one each for Sales and East, which makes three.
    for (int i = 0; i < 3; ++i)
        TestSupport::prompts().queueButton(QMessageBox::Yes);

    QVERIFY(f.second()->pasteOnDepartmentGraph());

    // Asked once for the paste and once more for each department built.
    const QString strOffer = QStringLiteral("Shall the department(s) be inserted as sub-department(s) of 'Office'?");
    QCOMPARE(TestSupport::prompts().count(), 3);
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
    {
        QCOMPARE(rRecord.strTitle, QStringLiteral("Pasting Departments..."));
        QCOMPARE(rRecord.strText, strOffer);
        QCOMPARE(rRecord.eDefaultButton, QMessageBox::Yes);
    }
    // Not all from here: no relations question.
    QVERIFY(f.aDriver.titlesOf<DlgAskWhatToPaste>().isEmpty());
    QCOMPARE(f.second()->getDepartments().count(), 3);
    Department* pSalesCopy = f.second()->getDepartmentBySortKey(QStringLiteral("Office\\Sales"));
    Department* pEastCopy = f.second()->getDepartmentBySortKey(QStringLiteral("Office\\Sales\\East"));
    // QVERIFY leaves the test function when it fails, so the null checks here protect the calls on
    // both copies further down.
    QVERIFY(pSalesCopy && pSalesCopy != pSales);
    QVERIFY(pEastCopy && pEastCopy != pEast);
    // The copy of East must hang below the copy of Sales, not below the Sales of the first
    // database.
    QCOMPARE(pEastCopy->getParentDepartment(), pSalesCopy);
    QVERIFY(pSalesCopy->isNew() && pEastCopy->isNew());
    QVERIFY(pOffice->isSelected());
    // The sources stay as they were.
    QVERIFY(!pSales->getParentDepartment());
    QCOMPARE(pEast->getParentDepartment(), pSales);
}

void TestPasteDepartments::nameQuestionForABuiltDepartment()
{
    PasteFixture f;
    Department* pSales = PasteFixture::department(f.first(), QStringLiteral("Sales"));
    Department* pOtherSales = PasteFixture::department(f.second(), QStringLiteral("Sales"));
    // Only there to occupy the name typed first, so the pointer is not kept.
    PasteFixture::department(f.second(), QStringLiteral("Sales East"));
    QVERIFY(f.first()->copyThisItem(pSales));
    // Answers are used in the order they are queued: Sales is taken and becomes Sales East, that
    // is taken too and becomes Sales West, which is free.
    f.aDriver.queue(DialogAnswers::insertAs(QStringLiteral("Sales East")));
    f.aDriver.queue(DialogAnswers::insertAs(QStringLiteral("Sales West")));

    QVERIFY(f.second()->pasteOnDepartmentGraph());

    // Asked again while the typed name is taken too.
    QCOMPARE(f.aDriver.textsOf<DlgPastingExistingObject>(), (QStringList{"Sales", "Sales East"}));
    // The two departments that were there and one copy; the rejected name leaves nothing behind.
    QCOMPARE(f.second()->getDepartments().count(), 3);
    // The copy lies at the top level, so its sort key is the bare name without a path.
    Department* pCopy = f.second()->getDepartmentBySortKey(QStringLiteral("Sales West"));
    QVERIFY(pCopy && pCopy != pSales && pCopy != pOtherSales);
    QCOMPARE(pOtherSales->getName(false, false, false), QStringLiteral("Sales"));
}
