/*
 * Tests what a matrix graph accepts when something is dropped on it, and what the drop then
 * changes in cells, items and dirty marks. A test puts one kind of content into the application's
 * drag pool, then aims it at a cell, either with drag and drop events sent by the graph fixture or
 * by calling the canvas directly. The move handler gives the verdict and the drop handler acts on
 * it, so several tests check both. The pool belongs to the application window and outlives the
 * fixtures, so what a test drops depends on the latest fill. Cells are named row first: Cell(3, 5)
 * lies in the last of six columns.
 */
#include "tst_MatrixGraphDrops.h"

#include "GraphFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DatabaseACL.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "International/Countries.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixFilter.h"
#include "Matrix/MatrixItem.h"
#include "Tagging/Tag.h"

#include <QDrag>
#include <QDropEvent>
#include <QtTest>

namespace
{
DragPool* pool()
{
    return pAppWin->getDragPool();
}

// Fills the pool with one kind of content: the item modes with an item of
// that database, the others with their own content.
void fillPool(int iMode, OrganizationDB* pOrgaDB)
{
    // These modes carry tags, a country, languages or a colour instead of an item, so they return
    // here. The other modes go on to the item choice below.
    switch (iMode)
    {
    case DP_KEYWORDS:
        pool()->insertKeywords(pOrgaDB, {QStringLiteral("Places\\Asia")}, QPoint());
        return;
    case DP_CATEGORIES:
        pool()->insertCategories(pOrgaDB, {QStringLiteral("Colours\\Blue")}, QPoint());
        return;
    case DP_COUNTRY:
        pool()->setCountry(pAppWin->getCountries().getCountryById(QLocale::Germany));
        return;
    case DP_LANGUAGES:
        pool()->insertLanguages({pAppWin->getLanguages().getLanguageById(QLocale::French)});
        return;
    case DP_COLOR:
        pool()->setColor(QColor(10, 20, 30));
        return;
    default:
        break;
    }
    // Bob is the fallback: the person list, tile and card modes get him, and so does a mode that
    // no branch names.
    Item* pItem = MatrixFixture::bob(pOrgaDB);
    if (iMode == DP_DEPARTMENTS)
        pItem = MatrixFixture::sales(pOrgaDB);
    else if (iMode == DP_WORKGROUPS)
        pItem = MatrixFixture::team(pOrgaDB);
    else if (iMode == DP_ROLES)
        pItem = MatrixFixture::mentor(pOrgaDB);
    else if (iMode == DP_MATERIALS || iMode == DP_TILE_MATERIAL || iMode == DP_CARD_MATERIAL)
        pItem = MatrixFixture::beamer(pOrgaDB);
    // The mode comes in as an int because the test tables store it so; the cast restores the
    // pool's own type.
    pool()->setItem(pOrgaDB, static_cast<DRAG_POOL_MODE>(iMode), pItem, QPoint());
}

// Gives the item that lies in the target cell. For a person this is Ann while the pool holds Bob,
// so person on person means two different people. For departments, workgroups and materials it is
// the same item that fillPool uses. A kind not listed gives null.
Item* itemOfKind(OrganizationDB* pOrgaDB, int iKind)
{
    switch (iKind)
    {
    case ORGA_ITEM_PERSON:
        return MatrixFixture::ann(pOrgaDB);
    case ORGA_ITEM_MATERIAL:
        return MatrixFixture::beamer(pOrgaDB);
    case ORGA_ITEM_WORKGROUP:
        return MatrixFixture::team(pOrgaDB);
    case ORGA_ITEM_DEPARTMENT:
        return MatrixFixture::sales(pOrgaDB);
    case ORGA_ITEM_ROLE:
        return MatrixFixture::mentor(pOrgaDB);
    default:
        return nullptr;
    }
}

// Searches the prompts recorded since the last clear for the exact title. A hint from an earlier
// drop still counts, so a test that checks twice must clear the records in between.
bool hintShown()
{
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        if (rRecord.strTitle == QLatin1String("Drag & Drop..."))
            return true;
    return false;
}
} // namespace

// Qt Test runs this before each test function and each data row, so neither settings nor recorded
// prompts carry over.
void TestMatrixGraphDrops::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// A runner set by a test captures that test's locals by reference. It is replaced by an empty one
// here, which also happens when a failed check leaves the test early.
void TestMatrixGraphDrops::cleanup()
{
    DragExecutor::setRunner(DragExecutor::Runner());
}

void TestMatrixGraphDrops::queryDropOnAnItem_data()
{
    // The columns are int because QFETCH must ask for exactly the type declared here.
    QTest::addColumn<int>("iMode");
    QTest::addColumn<int>("iKind");
    QTest::addColumn<bool>("bAccepted");
    QTest::newRow("department on department") << int(DP_DEPARTMENTS) << int(ORGA_ITEM_DEPARTMENT) << true;
    QTest::newRow("department on workgroup") << int(DP_DEPARTMENTS) << int(ORGA_ITEM_WORKGROUP) << false;
    QTest::newRow("workgroup on workgroup") << int(DP_WORKGROUPS) << int(ORGA_ITEM_WORKGROUP) << true;
    QTest::newRow("person on role") << int(DP_PERSONS) << int(ORGA_ITEM_ROLE) << true;
    QTest::newRow("person on person") << int(DP_PERSONS) << int(ORGA_ITEM_PERSON) << false;
    QTest::newRow("material on department") << int(DP_MATERIALS) << int(ORGA_ITEM_DEPARTMENT) << true;
    QTest::newRow("material on role") << int(DP_MATERIALS) << int(ORGA_ITEM_ROLE) << false;
    QTest::newRow("role on anything") << int(DP_ROLES) << int(ORGA_ITEM_DEPARTMENT) << false;
    QTest::newRow("keyword on material") << int(DP_KEYWORDS) << int(ORGA_ITEM_MATERIAL) << true;
    QTest::newRow("category on role") << int(DP_CATEGORIES) << int(ORGA_ITEM_ROLE) << true;
    QTest::newRow("country on workgroup") << int(DP_COUNTRY) << int(ORGA_ITEM_WORKGROUP) << false;
    QTest::newRow("country on department") << int(DP_COUNTRY) << int(ORGA_ITEM_DEPARTMENT) << true;
    QTest::newRow("languages on person") << int(DP_LANGUAGES) << int(ORGA_ITEM_PERSON) << true;
    QTest::newRow("languages on department") << int(DP_LANGUAGES) << int(ORGA_ITEM_DEPARTMENT) << false;
    QTest::newRow("colour on role") << int(DP_COLOR) << int(ORGA_ITEM_ROLE) << true;
}

void TestMatrixGraphDrops::queryDropOnAnItem()
{
    QFETCH(int, iMode);
    QFETCH(int, iKind);
    QFETCH(bool, bAccepted);
    GraphFixture f;
    fillPool(iMode, f.db());
    // Makes sure the pool took the mode, so that a refusal below is not just the result of a
    // failed fill.
    QCOMPARE(int(pool()->whatIsIn()), iMode);
    f.matrix()->put(new MatrixItem(itemOfKind(f.db(), iKind)), Cell(2, 2));
    QCOMPARE(f.canvas()->queryDropOnMatrixItem(f.matrix()->get(2, 2), pool()), bAccepted);
    // The move over the cell answers the same.
    QCOMPARE(f.dragMove(f.inside(Cell(2, 2)), true), bAccepted);
}

// Accepted here are the list and tile modes of items. Person cards are refused although they carry
// an item, and so are keywords, a country and a colour, which need an item to act on.
void TestMatrixGraphDrops::emptyCellsTakeOnlyItemsOfThisDatabase_data()
{
    QTest::addColumn<int>("iMode");
    QTest::addColumn<bool>("bAccepted");
    QTest::newRow("departments") << int(DP_DEPARTMENTS) << true;
    QTest::newRow("workgroups") << int(DP_WORKGROUPS) << true;
    QTest::newRow("persons") << int(DP_PERSONS) << true;
    QTest::newRow("roles") << int(DP_ROLES) << true;
    QTest::newRow("person tiles") << int(DP_TILE_PERSON) << true;
    QTest::newRow("materials") << int(DP_MATERIALS) << true;
    QTest::newRow("material tiles") << int(DP_TILE_MATERIAL) << true;
    QTest::newRow("person cards") << int(DP_CARD_PERSON) << false;
    QTest::newRow("keywords") << int(DP_KEYWORDS) << false;
    QTest::newRow("country") << int(DP_COUNTRY) << false;
    QTest::newRow("colour") << int(DP_COLOR) << false;
}

void TestMatrixGraphDrops::emptyCellsTakeOnlyItemsOfThisDatabase()
{
    QFETCH(int, iMode);
    QFETCH(bool, bAccepted);
    GraphFixture f;
    fillPool(iMode, f.db());
    QCOMPARE(f.dragMove(f.inside(Cell(3, 3)), true), bAccepted);
    // Outside the grid nothing is taken.
    QVERIFY(!f.dragMove(QPoint(f.canvas()->width() / 2, 2), true));
    // The same items from another database are refused.
    MatrixFixture aOther;
    // Refills the pool with the same mode from a second database while the canvas still shows the
    // first. This matters for the rows accepted above, as their only change is where the item
    // comes from.
    fillPool(iMode, aOther.db());
    QVERIFY(!f.dragMove(f.inside(Cell(3, 3)), true));
}

void TestMatrixGraphDrops::aCellDraggedToAnEmptyCellMovesThere()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // The marks are reset after the axes are filled, so those checked at the end come from the
    // drag.
    f.perspective()->resetDirty();
    f.db()->resetDirty();
    const QPoint aFrom = f.inside(Cell(1, 0));
    const QPoint aTo = f.inside(Cell(3, 2));
    // The counter and both flags start at values that fail the checks, so a drag that does not
    // reach the runner cannot pass.
    int iDrags = 0;
    bool bTargetTaken = false;
    bool bSourceRefused = false;
    // The drag runs as the toolkit would: over the source cell, then the target.
    DragExecutor::setRunner([&](QDrag* pDrag, Qt::DropActions eActions, Qt::DropAction) {
        ++iDrags;
        const QMimeData* pMimeData = pDrag->mimeData();
        // The runner passes on the drag's own mime data, so the canvas is asked about exactly what
        // it packed itself.
        bSourceRefused = !f.dragMove(aFrom, true, pMimeData);
        bTargetTaken = f.dragMove(aTo, true, pMimeData);
        const bool bDropped = f.drop(aTo, true, pMimeData, Qt::MoveAction);
        // Stands for the result of running the drag. It reports a move only if a move was the sole
        // action offered and the drop was taken; otherwise the canvas is told that nothing
        // happened.
        return eActions == Qt::MoveAction && bDropped ? Qt::MoveAction : Qt::IgnoreAction;
    });
    QMouseEvent aPress(QEvent::MouseButtonPress, aFrom, pCanvas->mapToGlobal(aFrom), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    // The press must come before the timer handler, as it is what tells the canvas which cell the
    // drag starts from.
    QApplication::sendEvent(pCanvas, &aPress);
    // Called directly instead of waiting for the timer, so the test does not depend on elapsed
    // time. The runner works inside this call, which is why the results can be checked right after
    // it.
    pCanvas->dragTimerHdl();
    QCOMPARE(iDrags, 1);
    QVERIFY(bSourceRefused);
    QVERIFY(bTargetTaken);
    // This test does not fill the pool. The canvas did so when the drag began, choosing the mode
    // from the person in the source cell.
    QCOMPARE(pool()->whatIsIn(), DP_PERSONS);
    QVERIFY(!f.matrix()->get(1, 0));
    QVERIFY(f.matrix()->get(3, 2));
    // The cast is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(f.matrix()->get(3, 2)->getItem(), static_cast<Item*>(MatrixFixture::ann(f.db())));
    QVERIFY(f.perspective()->isDirty());
    QVERIFY(f.db()->isDirty());
    QVERIFY(!pAppWin->bDragInProgress);
}

void TestMatrixGraphDrops::aCopyLeavesTheSourceCell()
{
    GraphFixture f;
    f.fillAxes();
    // A person from the navigator fills an empty cell.
    fillPool(DP_PERSONS, f.db());
    QVERIFY(f.drop(f.inside(Cell(4, 4)), true));
    QCOMPARE(f.matrix()->get(4, 4)->getItem(), static_cast<Item*>(MatrixFixture::bob(f.db())));
    // The drop also moves the focus to the cell it filled.
    QCOMPARE(f.matrix()->getFocus(), Cell(4, 4));
    // A copy from a cell of this grid keeps the source.
    QMouseEvent aPress(QEvent::MouseButtonPress, f.inside(Cell(1, 0)), QPoint(), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(f.canvas(), &aPress);
    // Sets up by hand what a drag from the pressed cell would hold. The point is column first, so
    // QPoint(0, 1) stands for Cell(1, 0).
    pool()->setItem(f.db(), DP_PERSONS, MatrixFixture::ann(f.db()), QPoint(0, 1));
    // The copy action is the difference from the move test above, where the source cell ends up
    // empty.
    QVERIFY(f.drop(f.inside(Cell(5, 3)), true, nullptr, Qt::CopyAction));
    QVERIFY(f.matrix()->get(1, 0));
    QVERIFY(f.matrix()->get(5, 3));
}

void TestMatrixGraphDrops::onlyThePoolsFirstItemIsUsed()
{
    GraphFixture f;
    // Bob comes first in the list, so finding him alone in the matrix shows that Ann was passed
    // over.
    pool()->insertItems(f.db(), DP_PERSONS, {MatrixFixture::bob(f.db()), MatrixFixture::ann(f.db())}, QPoint());
    QVERIFY(f.canvas()->dropItem(Cell(2, 2), pool(), false));
    QCOMPARE(f.matrix()->get(2, 2)->getItem(), static_cast<Item*>(MatrixFixture::bob(f.db())));
    QCOMPARE(f.matrix()->countItems(), 1);
    // A pool without an item of its kind stores nothing and marks nothing.
    f.matrix()->resetDirty();
    f.perspective()->resetDirty();
    f.canvas()->resetDirty();
    f.perspective()->getFilter()->resetDirty();
    f.db()->resetDirty();
    // Confirms that the start is unmarked; without it the same check after the drop would prove
    // nothing.
    QVERIFY(!f.perspective()->isDirty());
    pool()->insertItems(f.db(), DP_PERSONS, {}, QPoint());
    // Ann is a person put in under the role mode, so the pool has an item but none that fits its
    // mode.
    pool()->setItem(f.db(), DP_ROLES, MatrixFixture::ann(f.db()), QPoint());
    // The drop still reports true although the cell stays empty, so the return value alone does
    // not tell that something was stored.
    QVERIFY(f.canvas()->dropItem(Cell(3, 3), pool(), false));
    QVERIFY(!f.matrix()->get(3, 3));
    QVERIFY(!f.perspective()->isDirty());
    // The database's own mark: what else it holds unsaved does not count.
    QVERIFY(!f.db()->DirtyMarker::isDirty());
}

void TestMatrixGraphDrops::tagModesAreNotDroppedIntoEmptyCells()
{
    GraphFixture f;
    // Each mode is paired with the log text expected for it. These modes are meant for cells that
    // hold an item, and dropItem answers them with an error and false.
    const struct
    {
        int iMode;
        const char* pszText;
    } arrCases[] = {{DP_KEYWORDS, "DP_KEYWORDS should not be called here. Case not implemented."},
                    {DP_CATEGORIES, "DP_CATEGORIES should not be called here. Case not implemented."},
                    {DP_COUNTRY, "DP_COUNTRY should not be called here. Case not implemented."},
                    {DP_LANGUAGES, "DP_LANGUAGES should not be called here. Case not implemented."}};
    for (const auto& rCase : arrCases)
    {
        fillPool(rCase.iMode, f.db());
        // Created after the fill and anew in each round, so an error logged for one mode cannot
        // satisfy the check for the next.
        LogCapture aLog;
        QVERIFY(!f.canvas()->dropItem(Cell(2, 2), pool(), false));
        // The text is also the failure message, since in a plain loop nothing else would name the
        // failing case.
        QVERIFY2(aLog.contains(QStringLiteral("ERROR"), QLatin1String(rCase.pszText)), rCase.pszText);
        QCOMPARE(f.matrix()->countItems(), 0);
    }
}

void TestMatrixGraphDrops::aDropOnAnItemChangesTheItem()
{
    GraphFixture f;
    f.fillAxes();
    Person* pAnn = MatrixFixture::ann(f.db());
    Department* pSales = MatrixFixture::sales(f.db());
    Workgroup* pTeam = MatrixFixture::team(f.db());
    Language* pGerman = pAppWin->getLanguages().getLanguageById(QLocale::German);
    Language* pFrench = pAppWin->getLanguages().getLanguageById(QLocale::French);
    // Ann starts with German alone. Finding both German and French after the drop tells adding
    // from replacing.
    pAnn->setLanguages({pGerman});
    // Languages are added, whatever the action: the program's drags only move.
    fillPool(DP_LANGUAGES, f.db());
    QVERIFY(f.drop(f.inside(Cell(1, 0)), true, nullptr, Qt::MoveAction));
    QVERIFY(pAnn->speaksThisLanguage(pGerman));
    QVERIFY(pAnn->speaksThisLanguage(pFrench));
    QVERIFY(hintShown());
    // A country on a department sets it; on a workgroup it is refused.
    fillPool(DP_COUNTRY, f.db());
    // A refused drop leaves the pool as it was, so the next line can drop the same country on the
    // department.
    QVERIFY(!f.drop(f.inside(Cell(0, 2)), true));
    QVERIFY(f.drop(f.inside(Cell(0, 1)), true));
    QCOMPARE(pSales->getCountry(), pool()->getCountry());
    // A keyword dropped on a person cell tags the person.
    TestSupport::prompts().clear();
    fillPool(DP_KEYWORDS, f.db());
    QVERIFY(f.drop(f.inside(Cell(1, 0)), true));
    QVERIFY(pAnn->getKeywordsAsStringList(false).contains(QStringLiteral("Places\\Asia")));
    // The records were cleared before this drop, so the hint found belongs to the keyword and not
    // to the languages dropped earlier.
    QVERIFY(hintShown());
    // A person dropped on a workgroup cell becomes a member.
    Person* pBob = MatrixFixture::bob(f.db());
    // Checks that Bob is not yet a member; otherwise the check after the drop would hold without
    // it.
    QVERIFY(!pTeam->getMembers().getMembersAsList().contains(pBob));
    fillPool(DP_PERSONS, f.db());
    QVERIFY(f.drop(f.inside(Cell(0, 2)), true));
    QVERIFY(pTeam->getMembers().getMembersAsList().contains(pBob));
    // A colour colours the cell.
    fillPool(DP_COLOR, f.db());
    QVERIFY(f.drop(f.inside(Cell(2, 0)), true));
}

void TestMatrixGraphDrops::keywordsGoToTheHighlightedCellsWhenSeveral()
{
    GraphFixture f;
    f.fillAxes();
    f.matrix()->put(new MatrixItem(MatrixFixture::beamer(f.db())), Cell(3, 5));
    Person* pAnn = MatrixFixture::ann(f.db());
    Person* pBob = MatrixFixture::bob(f.db());
    Material* pBeamer = MatrixFixture::beamer(f.db());
    auto tagged = [](Item* pItem, const char* pszPath) {
        return pItem->getKeywordsAsStringList(false).contains(QLatin1String(pszPath));
    };
    // One highlighted cell: the item under the pointer.
    f.matrix()->get(1, 0)->setSelected(true);
    // Ann is highlighted but the drop lands on Bob's cell. With a single highlighted cell the
    // pointer decides, so Bob gets the tag and Ann does not.
    fillPool(DP_KEYWORDS, f.db());
    QVERIFY(f.drop(f.inside(Cell(2, 0)), true));
    QVERIFY(tagged(pBob, "Places\\Asia"));
    QVERIFY(!tagged(pAnn, "Places\\Asia"));
    // Two highlighted cells, one of them in the last column: exactly those.
    f.perspective()->setColumnCount(6);
    // Ann's cell is still highlighted from the first part, so this makes two. With six columns,
    // numbered 0 to 5, the beamer's cell is in the last one, which a search stopping one column
    // short would miss.
    f.matrix()->get(3, 5)->setSelected(true);
    // A different keyword is used because Bob already has the first one, which would hide whether
    // this drop reached him.
    pool()->insertKeywords(f.db(), {QStringLiteral("Places\\Africa")}, QPoint());
    // The drop lands on Bob again, but he is not highlighted, so now he must stay without the tag.
    QVERIFY(f.drop(f.inside(Cell(2, 0)), true));
    QVERIFY(tagged(pAnn, "Places\\Africa"));
    QVERIFY(tagged(pBeamer, "Places\\Africa"));
    QVERIFY(!tagged(pBob, "Places\\Africa"));
    QVERIFY(!tagged(MatrixFixture::sales(f.db()), "Places\\Africa"));
}

void TestMatrixGraphDrops::aReadOnlyDatabaseTakesNoDrop()
{
    GraphFixture f;
    f.fillAxes();
    // The rights are lowered to reader only after the axes are filled, so the grid has both an
    // empty cell and Ann's cell to try.
    f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    fillPool(DP_PERSONS, f.db());
    QVERIFY(!f.dragMove(f.inside(Cell(4, 4)), true));
    // The drop is sent even though the move was refused, as the drop handler has to refuse by
    // itself.
    QVERIFY(!f.drop(f.inside(Cell(4, 4)), true));
    QVERIFY(!f.matrix()->get(4, 4));
    fillPool(DP_KEYWORDS, f.db());
    // Tagging changes the item and not the grid, so it is a separate path that must respect the
    // reader's rights too.
    QVERIFY(!f.drop(f.inside(Cell(1, 0)), true));
    QVERIFY(!MatrixFixture::ann(f.db())->getKeywordsAsStringList(false).contains(QStringLiteral("Places\\Asia")));
}
