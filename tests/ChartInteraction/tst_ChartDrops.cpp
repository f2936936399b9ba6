/*
 * Checks what drops onto the chart do to departments, persons and the chart itself, with goals
 * such as boxes, business cards and empty canvas. The tests build their own fixture, create items,
 * open the chart, fill the drag pool and then send moves and drops at canvas positions. The pool
 * tells the canvas what is being dragged, so it has to be filled before the first event; files
 * from other programs come as mime data instead. Answers to questions are queued before the drop,
 * because the questions come up while the drop call is still running. Results are read back from
 * the databases, the boxes, the goal marker and the recorded prompts.
 */
#include "tst_ChartDrops.h"

#include "InteractionFixture.h"

#include "../support/DialogAnswers.h"
#include "../support/LogCapture.h"
#include "../support/ModalDriver.h"
#include "../support/TestSupport.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DragAndDrop/DragExecutor.h"
#include "International/Countries.h"
#include "Tagging/Tag.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QRubberBand>
#include <QTimer>
#include <QUrl>

namespace
{
QStringList names(const QList<Department*>& aList)
{
    QStringList strList;
    for (const Department* pDepartment : aList)
        strList.append(pDepartment->getName(false, false, false));
    return strList;
}

// Reads the order from the chart's own root, not from the database, so for a chart of a sub-tree
// it gives the start department.
QStringList topLevelOrder(InteractionFixture& f)
{
    return names(f.canvas()->getRootDepartment()->getSubDepartments().getDepartments());
}

QStringList keywordNames(const Item* pItem)
{
    QStringList strList;
    for (const Tag* pTag : pItem->getKeywords())
        strList.append(pTag->getName());
    return strList;
}

// Opens the chart if there is none yet, and arranges it again so that positions read afterwards
// belong to the new alignment.
void arrangeAs(InteractionFixture& f, ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment)
{
    f.chart()->setAlignment(eAlignment, false);
    f.canvas()->arrange(nullptr, false);
}

// A point (zoomed canvas coordinates) from an unzoomed one.
QPoint zoomed(InteractionFixture& f, const QPoint& aPoint)
{
    return f.canvas()->getZoomedPoint(aPoint);
}

// The file object closes on return, so the content is on disk before the caller uses the path.
QString writeFile(const QString& strName, const QByteArray& aContent)
{
    const QString strPath = QDir(TestSupport::tempDir()).filePath(strName);
    QFile aFile(strPath);
    aFile.open(QIODevice::WriteOnly);
    aFile.write(aContent);
    return strPath;
}

// PNG keeps colours exactly, so a test can compare a pixel of the loaded photo with aColor.
QString writePicture(const QString& strName, const QColor& aColor)
{
    QImage aImage(16, 16, QImage::Format_RGB32);
    aImage.fill(aColor);
    const QString strPath = QDir(TestSupport::tempDir()).filePath(strName);
    aImage.save(strPath, "PNG");
    return strPath;
}

// The caller owns the returned data. With several files, all of them are in the URL list, but the
// extra entry names just the first.
QMimeData* filesData(const QStringList& strListFiles)
{
    QMimeData* pData = new QMimeData;
    QList<QUrl> aListUrls;
    for (const QString& strFile : strListFiles)
        aListUrls.append(QUrl::fromLocalFile(strFile));
    pData->setUrls(aListUrls);
    // The shell's own name of the first file, as a Windows drop also carries it.
    if (!strListFiles.isEmpty())
        pData->setData(QStringLiteral("FileName"), strListFiles.first().toLocal8Bit());
    return pData;
}

// Three members of one department, their cards below its box.
struct Staffed
{
    // The members are added before the chart is opened, so that their cards are there when the box
    // is asked for them.
    explicit Staffed(InteractionFixture& f)
    {
        pSales = f.department("Sales");
        for (const char* pszName : {"Ann Archer", "Bob Baker", "Cy Cole"})
        {
            Person* pPerson = f.person(pszName);
            pSales->addMember(pPerson, true, false);
            aListPersons.append(pPerson);
        }
        f.chart();
        for (BusinessCardControl* pCard : f.box(pSales)->getBusinessCards())
            aListCards.append(pCard);
    }
    // Looks the card up by its person, as the order of the box's cards need not be that of
    // aListPersons. Gives null if the person has no card.
    BusinessCardControl* card(const Person* pPerson) const
    {
        for (BusinessCardControl* pCard : aListCards)
            if (pCard->getItem() == pPerson)
                return pCard;
        return nullptr;
    }
    Department* pSales = nullptr;
    QList<Person*> aListPersons;
    QList<BusinessCardControl*> aListCards;
};
} // namespace

// ---------------------------------------------------------------------------
// Drops on a box

void TestChartDrops::personsBecomeMembers()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Person* pAnn = f.person("Ann Archer");
    Person* pBob = f.person("Bob Baker");
    f.chart();
    QVERIFY(f.pool()->insertItems(f.db(), DP_PERSONS, {pAnn, pBob}, QPoint()));

    // The move highlights the box under the pointer, and the drop has to set it back to normal,
    // which is checked further down.
    QVERIFY(f.dragMove(f.centre(pSales), true));
    QCOMPARE(f.box(pSales)->getItemDisplayState(), IDS_HIGHLIGHTED);
    QVERIFY(f.drop(f.centre(pSales), true));
    QVERIFY(pSales->getMembers().hasMember(pAnn));
    QVERIFY(pSales->getMembers().hasMember(pBob));
    QCOMPARE(f.box(pSales)->getItemDisplayState(), IDS_NORMAL);
    QCOMPARE(f.box(pSales)->getBusinessCards().size(), 2);
}

// The box asks as the property box does, whatever the drag's action.
void TestChartDrops::personEngagedElsewhereIsAskedOnAMove()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Department* pSupport = f.department("Support");
    Person* pAnn = f.person("Ann Archer");
    // Ann is in Sales before the drag starts; that is what makes the drop on Support ask.
    QVERIFY(pAnn->addToDepartment(pSales, false, true, false, false));
    f.chart();
    QVERIFY(f.pool()->insertItems(f.db(), DP_PERSONS, {pAnn}, QPoint()));
    // Cancel must leave both departments as they were: Ann stays in Sales and does not join
    // Support.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);

    f.drop(f.centre(pSupport), true, nullptr, Qt::MoveAction);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Adding Person to a Department"));
    QVERIFY(!pSupport->getMembers().hasMember(pAnn));
    QVERIFY(pSales->getMembers().hasMember(pAnn));
}

// A drop on the department itself (the navigator's road) is done by its box
// while the chart shows it, so that the card is there at once.
void TestChartDrops::dropOnTheDepartmentGoesThroughItsBox()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Person* pAnn = f.person("Ann Archer");
    f.chart();
    QVERIFY(f.box(pSales)->getBusinessCards().isEmpty());
    QVERIFY(f.pool()->insertItems(f.db(), DP_PERSONS, {pAnn}, QPoint()));

    // Calls the department directly, without an event or a position. The one card expected
    // afterwards shows that the open chart took part.
    QVERIFY(pSales->drop(f.pool()));
    QVERIFY(pSales->getMembers().hasMember(pAnn));
    QCOMPARE(f.box(pSales)->getBusinessCards().size(), 1);

    // A person of another database comes in as this database's copy, as the
    // box takes it; the dragged one stays where it was.
    Person* pBob = f.person("Bob Baker", f.other());
    QVERIFY(f.pool()->insertItems(f.other(), DP_PERSONS, {pBob}, QPoint()));
    QVERIFY(pSales->drop(f.pool()));
    QVERIFY(!pSales->getMembers().hasMember(pBob));
    // The copy is a different object with the same name, so it has to be looked up in this
    // database and compared by pointer.
    Person* pBobHere = f.db()->getPersonByFullName("Bob Baker", true);
    QVERIFY(pBobHere && pBobHere != pBob);
    QVERIFY(pSales->getMembers().hasMember(pBobHere));
    QVERIFY(pBob->getDepartments().isEmpty());
    QCOMPARE(f.box(pSales)->getBusinessCards().size(), 2);
}

void TestChartDrops::personOfAnotherDatabaseIsClonedAndStays()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    // Cy exists in both databases under the same full name, Bob just in the other one, so one drop
    // covers a clash and a plain copy.
    Person* pCyHere = f.person("Cy Cole");
    Person* pBob = f.person("Bob Baker", f.other());
    Person* pCy = f.person("Cy Cole", f.other());
    f.chart();
    QVERIFY(f.pool()->insertItems(f.other(), DP_PERSONS, {pBob, pCy}, QPoint()));

    QVERIFY(f.drop(f.centre(pSales), true, nullptr, Qt::MoveAction));
    Person* pBobHere = f.db()->getPersonByFullName("Bob Baker", true);
    QVERIFY(pBobHere);
    QVERIFY(pBobHere != pBob);
    QVERIFY(pSales->getMembers().hasMember(pBobHere));
    // The one this database has already is left out.
    QVERIFY(!pSales->getMembers().hasMember(pCyHere));
    // Two persons: the Cy who was here before and the copy of Bob. A third would mean that Cy was
    // copied in spite of his namesake.
    QCOMPARE(f.db()->getPersons().count(), 2);
    // Whatever the action, the dragged persons stay in their database.
    QVERIFY(!pBob->isDeleted());
    QCOMPARE(f.other()->getPersonByFullName("Bob Baker", true), pBob);
}

void TestChartDrops::managerKeywordsCountryColourOnABox()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Person* pAnn = f.person("Ann Archer");
    f.chart();
    // The position is taken once and used for every drop below, so the box must still lie under it
    // after the earlier drops have changed the department.
    const QPoint aCentre = f.centre(pSales);

    // With this mode a dropped person becomes the manager of the department, not an ordinary
    // member.
    QVERIFY(f.pool()->setItem(f.db(), DP_UNUSED_4, pAnn, QPoint()));
    QVERIFY(f.drop(aCentre, true));
    QCOMPARE(pSales->getManager(), pAnn);

    QVERIFY(f.pool()->insertKeywords(f.db(), {"Planning"}, QPoint()));
    QVERIFY(f.drop(aCentre, true));
    QCOMPARE(keywordNames(pSales), QStringList{"Planning"});

    QVERIFY(f.pool()->insertCategories(f.db(), {"Core"}, QPoint()));
    QVERIFY(f.drop(aCentre, true));
    QCOMPARE(pSales->getCategories().size(), 1);

    // Comes from the table the fixture filled in the main window; the department must later hold
    // this very object, as pointers are compared.
    Country* pCountry = f.window()->getCountries().getCountryById(Countries::UNITED_KINGDOM);
    QVERIFY(f.pool()->setCountry(pCountry));
    QVERIFY(f.dragMove(aCentre, true));
    QVERIFY(f.drop(aCentre, true));
    QCOMPARE(pSales->getCountry(), pCountry);

    QVERIFY(f.pool()->setColor(QColor(Qt::cyan)));
    QVERIFY(f.drop(aCentre, true));
    QCOMPARE(pSales->getBkdColor(), QColor(Qt::cyan));
}

void TestChartDrops::newDepartmentOnABoxBecomesItsSub()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    f.chart();
    QVERIFY(f.pool()->insertNewDepartment(f.db(), QPoint()));
    QVERIFY(f.drop(f.centre(pSales), true));
    QCOMPARE(pSales->countSubDepartments(false), 1);
    Department* pNew = pSales->getSubDepartments().getDepartments().first();
    // The chart is open already, so the drop itself has to make the box for the new department and
    // show it.
    QVERIFY(pNew->getDepartmentControl());
    QVERIFY(pNew->getDepartmentControl()->isVisible(false));
}

// A chart opened on a sub-tree keeps its start department under the root
// whatever is dropped, so that new boxes are placed and collapsed parts open
// again.
void TestChartDrops::subTreeChartKeepsItsRootAfterADrop_data()
{
    QTest::addColumn<bool>("bDepartmentOnABox");
    QTest::newRow("a country on empty canvas") << false;
    QTest::newRow("a department onto a sibling") << true;
}

void TestChartDrops::subTreeChartKeepsItsRootAfterADrop()
{
    QFETCH(bool, bDepartmentOnABox);
    InteractionFixture f;
    f.department("Top");
    Department* pA = f.department("Top\\A");
    Department* pB = f.department("Top\\A\\B");
    Department* pC = f.department("Top\\A\\C");
    // Must come before the first use of the canvas, since that builds the chart and fixes its
    // start department.
    f.startAt(pA);
    DepartmentGraphWorkspace* pCanvas = f.canvas();
    QCOMPARE(topLevelOrder(f), QStringList{"A"});

    if (bDepartmentOnABox)
    {
        // C moves from A to its sibling B. Moving a department brings up a question, which the
        // queued Yes answers.
        QVERIFY(f.pool()->insertItems(f.db(), DP_DEPARTMENTS, {pC}, QPoint()));
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        f.drop(f.centre(pB), true);
        QCOMPARE(pC->getParentDepartment(), pB);
    }
    else
    {
        QVERIFY(f.pool()->setCountry(f.window()->getCountries().getCountryById(Countries::UNITED_KINGDOM)));
        // Five pixels inside the bottom right corner of the canvas; the check after it makes sure
        // that no box lies there.
        const QPoint aEmpty(pCanvas->width() - 5, pCanvas->height() - 5);
        QVERIFY(!pCanvas->getDepartmentControl(pCanvas->getUnzoomedPoint(aEmpty)));
        f.drop(aEmpty, true);
    }
    QCOMPARE(topLevelOrder(f), QStringList{"A"});

    // A new sub-department is placed beside its siblings, not left at (0, 0).
    QVERIFY(pCanvas->dropNewDepartment(pA, -1));
    // The new department is found by elimination: whatever is under A and is neither B nor C. In
    // the row where C moved under B, just B and the new one are left there.
    Department* pNew = nullptr;
    for (Department* pSub : pA->getSubDepartments().getDepartments())
        if (pSub != pB && pSub != pC)
            pNew = pSub;
    QVERIFY(pNew && pNew->getDepartmentControl());
    const QRect aNew = pNew->getDepartmentControl()->rect(false);
    QVERIFY(aNew.topLeft() != QPoint(0, 0));
    QVERIFY(!aNew.intersects(f.box(pA)->rect(false)));
    QVERIFY(!aNew.intersects(f.box(pB)->rect(false)));

    // Collapsed and opened again, the sub-departments show.
    f.box(pA)->setShowSubDepartments(false, false);
    pCanvas->arrange(nullptr, false);
    QVERIFY(!f.box(pB)->isVisible(false));
    f.box(pA)->setShowSubDepartments(true, false);
    pCanvas->arrange(nullptr, false);
    QVERIFY(f.box(pB)->isVisible(false));
    QVERIFY(f.box(pA)->isVisible(false));
}

void TestChartDrops::unknownPoolModeIsIgnored()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    f.chart();
    const QPoint aEmpty(900, 600);
    QVERIFY(!f.canvas()->getDepartmentControl(f.canvas()->getUnzoomedPoint(aEmpty)));
    QVERIFY(f.pool()->insertNewWorkgroup(f.db(), QPoint()));
    // Has to exist before the drops, as it counts the warnings they write: one for the drop on the
    // box and one for the drop on empty canvas.
    LogCapture aLog;
    QVERIFY(!f.drop(f.centre(pSales), true));
    QVERIFY(!f.drop(aEmpty, true));
    QCOMPARE(aLog.countWarnings("Unhandled pDragPool->whatIsIn(): 9"), 2);
    // Sales is still the one department, so neither drop created anything.
    QCOMPARE(f.db()->getDepartments().count(), 1);
    // Nor does the canvas take it in the first place.
    QVERIFY(!f.dragEnter(aEmpty, true));
}

void TestChartDrops::boxDragStartFillsThePool()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Department* pHR = f.department("HR");
    f.chart();
    // HR is selected beforehand and Sales is pressed with Ctrl held, so the drag has to take both;
    // the pool is checked for two departments at the end.
    f.box(pHR)->setSelected(true, true, false);
    int iDrags = 0;
    bool bInProgress = false;
    Qt::DropActions eActions;
    QObject* pSource = nullptr;
    // Stands in for the toolkit's modal drag, which would wait for a real mouse. It notes the
    // state during the drag and reports that nothing was dropped.
    DragExecutor::setRunner([&](QDrag* pDrag, Qt::DropActions eSupported, Qt::DropAction) {
        ++iDrags;
        bInProgress = pAppWin->bDragInProgress;
        eActions = eSupported;
        pSource = pDrag->source();
        return Qt::IgnoreAction;
    });

    f.press(f.centre(pSales), Qt::LeftButton, Qt::ControlModifier);
    f.move(f.centre(pSales) + QPoint(20, 0));
    // The box's drag timer starts the drag: run it at once.
    QTimer* pTimer = f.box(pSales)->getDragTimer();
    QVERIFY(pTimer->isActive());
    // Stopped first, so that the timer does not start a second drag after the handler has been
    // called by hand.
    pTimer->stop();
    f.box(pSales)->dragTimerHdl();
    QCOMPARE(iDrags, 1);
    // An empty runner replaces the lambda, which holds references to local variables of this
    // function.
    DragExecutor::setRunner(DragExecutor::Runner());
    // The flag was noted inside the runner: it must be set while the drag runs and cleared once it
    // has ended.
    QVERIFY(bInProgress);
    QVERIFY(!f.window()->bDragInProgress);
    QCOMPARE(eActions, Qt::DropActions(Qt::MoveAction));
    QCOMPARE(pSource, static_cast<QObject*>(f.canvas()));
    QCOMPARE(f.pool()->whatIsIn(), DP_DEPARTMENTS);
    QCOMPARE(f.pool()->countDepartments(), 2);
}

// ---------------------------------------------------------------------------
// Departments on empty canvas

void TestChartDrops::reorderSideBySide_data()
{
    QTest::addColumn<int>("iZoom");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

void TestChartDrops::reorderSideBySide()
{
    QFETCH(int, iZoom);
    InteractionFixture f;
    Department* pA = f.department("A");
    Department* pB = f.department("B");
    Department* pC = f.department("C");
    arrangeAs(f, DGA_SIDE_BY_SIDE);
    f.chart()->setZoomFactor(iZoom, false);
    QCOMPARE(topLevelOrder(f), (QStringList{"A", "B", "C"}));
    QVERIFY(f.pool()->insertItems(f.db(), DP_DEPARTMENTS, {pC}, QPoint()));

    // Between A and B, at the height of the row.
    const QRect aA = f.box(pA)->rect(false);
    const QRect aB = f.box(pB)->rect(false);
    // Box rectangles are unzoomed, events need zoomed positions. The middle of the gap is found
    // first and converted afterwards, so the same sum serves both zoom factors.
    const QPoint aBetween = zoomed(f, QPoint((aA.right() + aB.left()) / 2, aA.top() + 5));
    QVERIFY(f.dragMove(aBetween, true));
    QRubberBand* pMarker = f.canvas()->getGoalMarker();
    QVERIFY(pMarker);
    // The marker is two pixels wide and starts in the middle of the gap. With A ending at 119 and
    // B starting at 140, the gap is 120 to 139 and the marker starts at 120 + 20 / 2 = 130.
    // Zooming comes last.
    QCOMPARE(pMarker->geometry(), f.canvas()->getZoomedRect(QRect(aA.right() + 1 + (aB.left() - aA.right() - 1) / 2,
                                                                  aA.top(), 2, aA.height())));
    QVERIFY(f.drop(aBetween, true));
    QVERIFY(!f.canvas()->getGoalMarker());
    QCOMPARE(topLevelOrder(f), (QStringList{"A", "C", "B"}));

    // Left of the first: the first.
    const QPoint aLeft = zoomed(f, QPoint(f.box(pA)->pos(false).x() - 3, f.box(pA)->pos(false).y() + 5));
    QVERIFY(f.drop(aLeft, true));
    QCOMPARE(topLevelOrder(f), (QStringList{"C", "A", "B"}));
    QCOMPARE(pC->getLeftNeighbourName(), Department::leftmostMarker());
}

void TestChartDrops::dropLevelFollowsTheRows_data()
{
    QTest::addColumn<int>("iAlignment");
    QTest::addColumn<int>("iRow");
    QTest::addColumn<int>("iLevel");
    // The first row gives -1 and not 0, while the rows below it give their own number.
    QTest::newRow("side by side, first row") << int(DGA_SIDE_BY_SIDE) << 0 << -1;
    QTest::newRow("side by side, second row") << int(DGA_SIDE_BY_SIDE) << 1 << 1;
    QTest::newRow("side by side, third row") << int(DGA_SIDE_BY_SIDE) << 2 << 2;
    QTest::newRow("mixed, second row") << int(DGA_MIXED) << 1 << 1;
    // In this alignment the height of the pointer does not choose a level: the second row gives 0,
    // where the other alignments give 1.
    QTest::newRow("one below each other") << int(DGA_BELOW_EACH_OTHER) << 1 << 0;
}

void TestChartDrops::dropLevelFollowsTheRows()
{
    QFETCH(int, iAlignment);
    QFETCH(int, iRow);
    QFETCH(int, iLevel);
    InteractionFixture f;
    // A chain of three departments, so that the chart has boxes in the rows 0, 1 and 2.
    f.department("A");
    f.department("A\\B");
    f.department("A\\B\\C");
    arrangeAs(f, ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iAlignment));
    QVERIFY(f.pool()->insertNewDepartment(f.db(), QPoint()));

    // Unzoomed, five pixels below the top of the row and far enough right to miss the boxes, which
    // the next check confirms.
    const QPoint aPoint(900, f.canvas()->getYPosForThisLevel(iRow, false) + 5);
    QVERIFY(!f.canvas()->getDepartmentControl(aPoint));
    QVERIFY(f.drop(zoomed(f, aPoint), true));
    // The department made by the drop has no name from the user and is found under this key.
    Department* pNew = f.db()->getDepartmentBySortKey("unnamed");
    QVERIFY(pNew);
    QCOMPARE(pNew->getDesiredLevel(), iLevel);
    QVERIFY(!pNew->hasParentDepartment());
}

void TestChartDrops::ownColumnMarkerMovesToTheRow()
{
    InteractionFixture f;
    Department* pA = f.department("A");
    f.department("B");
    arrangeAs(f, DGA_SIDE_BY_SIDE);
    QVERIFY(f.pool()->insertItems(f.db(), DP_DEPARTMENTS, {pA}, QPoint()));
    const QRect aA = f.box(pA)->rect(false);
    // The pointer stays in A's own column, ten pixels from its left edge, but is one row lower. So
    // A keeps its place among its neighbours and changes just its level.
    const QPoint aBelow(aA.left() + 10, f.canvas()->getYPosForThisLevel(1, false) + 5);

    QVERIFY(f.dragMove(aBelow, true));
    QVERIFY(f.canvas()->getGoalMarker());
    // The marker has the size of the box, starts at its left edge and follows the pointer's
    // height. No zoom conversion is made here, so the test relies on the chart's initial zoom
    // leaving coordinates unchanged.
    QCOMPARE(f.canvas()->getGoalMarker()->geometry(), QRect(QPoint(aA.left(), aBelow.y()), aA.size()));
    QVERIFY(f.drop(aBelow, true));
    QCOMPARE(pA->getDesiredLevel(), 1);
    QVERIFY(!f.canvas()->getGoalMarker());
    // The marker stood at the pointer, but the box settles at the top of the row, five pixels
    // higher.
    QCOMPARE(f.box(pA)->pos(false).y(), f.canvas()->getYPosForThisLevel(1, false));
}

void TestChartDrops::oneBelowNextToItselfShowsNoMarker()
{
    InteractionFixture f;
    f.department("A");
    Department* pB = f.department("B");
    Department* pC = f.department("C");
    arrangeAs(f, DGA_BELOW_EACH_OTHER);
    QVERIFY(f.pool()->insertItems(f.db(), DP_DEPARTMENTS, {pB}, QPoint()));
    const QRect aB = f.box(pB)->rect(false);
    const QRect aC = f.box(pC)->rect(false);
    // In the gap right below B, the dragged department itself: with B ending at 59 and C starting
    // at 80, y is 69. A drop there would leave the order as it is, so the move is refused.
    const QPoint aNextToItself(aB.left() + 5, (aB.bottom() + aC.top()) / 2);
    QVERIFY(!f.canvas()->getDepartmentControl(aNextToItself));

    QVERIFY(!f.dragMove(aNextToItself, true));
    QVERIFY(!f.canvas()->getGoalMarker());
}

void TestChartDrops::hierarchicalCopyFromAnotherDatabase()
{
    InteractionFixture f;
    f.department("Here");
    Department* pParent = f.department("Parent", f.other());
    Department* pChild = f.department("Parent\\Child", f.other());
    f.chart();
    // The child comes before its parent in the pool, so the copy must not depend on the order of
    // the dragged departments.
    QVERIFY(f.pool()->insertItems(f.other(), DP_DEPARTMENTS, {pChild, pParent}, QPoint()));
    TestSupport::prompts().queueButton(QMessageBox::Yes);

    QVERIFY(f.drop(QPoint(900, 600), true));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Would you like the departments to be dropped hierarchically?"));
    Department* pParentHere = f.db()->getDepartmentBySortKey("Parent");
    Department* pChildHere = f.db()->getDepartmentBySortKey("Parent\\Child");
    // The parent must be a new object in this database, and the copied child has to hang below
    // that copy and not below the dragged parent.
    QVERIFY(pParentHere && pParentHere != pParent);
    QVERIFY(pChildHere);
    QCOMPARE(pChildHere->getParentDepartment(), pParentHere);
    QVERIFY(pParentHere->getDepartmentControl());
    QVERIFY(pChildHere->getDepartmentControl());
    // The copies leave the dragged departments where they are.
    QCOMPARE(f.other()->getDepartmentBySortKey("Parent\\Child"), pChild);
}

void TestChartDrops::existingNameIsReportedOnce()
{
    InteractionFixture f;
    f.department("X");
    f.department("Y");
    Department* pX = f.department("X", f.other());
    Department* pY = f.department("Y", f.other());
    f.chart();
    QVERIFY(f.pool()->insertItems(f.other(), DP_DEPARTMENTS, {pX, pY}, QPoint()));
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    // One answer is queued although both X and Y clash; the dialog may come up for X alone, and
    // the recorded texts confirm that.
    aDriver.queue(DialogAnswers::objectExistsOk(true));

    // The drop counts as accepted even though both departments are skipped and the number of
    // departments stays at two.
    QVERIFY(f.drop(QPoint(900, 600), true));
    QCOMPARE(aDriver.textsOf<DlgObjectExists>(),
             QStringList{"A department 'X' already exists in database\n'Chart'. Name plus path must be unique.\n"
                         "This department will be skipped."});
    QCOMPARE(f.db()->getDepartments().count(), 2);
}

void TestChartDrops::refusedPlacementMovesNothing_data()
{
    QTest::addColumn<QStringList>("strListDragged");
    QTest::addColumn<QString>("strWarning");
    // A\Keep has no namesake and comes before the clashing A\Sub. If the departments were moved
    // one by one until the clash, A\Keep would already be at the top level.
    QTest::newRow("a top-level namesake exists") << QStringList{"A\\Keep", "A\\Sub"}
                                                 << QStringLiteral("There is already a top level department 'Sub'.");
    // No top-level Twin exists here; the clash arises because A\Twin and B\Twin would both get
    // that name at the top level.
    QTest::newRow("two dragged namesakes") << QStringList{"A\\Keep", "A\\Twin", "B\\Twin"}
                                           << QStringLiteral("More than one of the dropped departments");
}

void TestChartDrops::refusedPlacementMovesNothing()
{
    QFETCH(QStringList, strListDragged);
    QFETCH(QString, strWarning);
    InteractionFixture f;
    // Parents stand before their children, as creating a department by path needs its parent. Both
    // data rows use the same seven departments.
    for (const char* pszPath : {"A", "B", "Sub", "A\\Keep", "A\\Sub", "A\\Twin", "B\\Twin"})
        f.department(pszPath);
    arrangeAs(f, DGA_SIDE_BY_SIDE);
    QList<Item*> aListDragged;
    for (const QString& strPath : strListDragged)
        aListDragged.append(f.db()->getDepartmentBySortKey(strPath));
    QVERIFY(f.pool()->insertItems(f.db(), DP_DEPARTMENTS, aListDragged, QPoint()));

    QVERIFY(!f.drop(QPoint(900, 10), true));
    // One message for the whole drop, even when several departments are refused.
    QCOMPARE(TestSupport::prompts().count(), 1);
    QVERIFY(TestSupport::prompts().last().strText.startsWith(strWarning));
    for (const QString& strPath : strListDragged)
    {
        Department* pDepartment = f.db()->getDepartmentBySortKey(strPath);
        // Still found under the old path and still with a parent, so the department has not moved.
        // The path is printed on failure to tell which one did.
        QVERIFY2(pDepartment && pDepartment->hasParentDepartment(), qPrintable(strPath));
    }
    QCOMPARE(topLevelOrder(f), (QStringList{"A", "B", "Sub"}));
}

void TestChartDrops::keywordsOnCards_data()
{
    QTest::addColumn<QList<int>>("aListSelected");
    QTest::addColumn<QList<bool>>("aListTagged");
    // The pointer is on Bob, number 1, in both rows. With Ann alone selected, her selection is
    // ignored and Bob gets the keyword; with Ann and Cy selected, they get it and Bob does not.
    QTest::newRow("one selected: the card under the pointer") << QList<int>{0} << QList<bool>{false, true, false};
    QTest::newRow("two selected: the selected cards") << QList<int>{0, 2} << QList<bool>{true, false, true};
}

void TestChartDrops::keywordsOnCards()
{
    QFETCH(QList<int>, aListSelected);
    QFETCH(QList<bool>, aListTagged);
    InteractionFixture f;
    const Staffed s(f);
    for (int i : aListSelected)
        s.card(s.aListPersons.at(i))->setSelected(true);
    QVERIFY(f.pool()->insertKeywords(f.db(), {"Skills"}, QPoint()));
    const QPoint aOnBob = f.centre(s.card(s.aListPersons.at(1)));
    // The point must not belong to the department's box, or the box would take the keyword instead
    // of the cards.
    QVERIFY(!f.canvas()->getDepartmentControl(f.canvas()->getUnzoomedPoint(aOnBob)));

    QVERIFY(f.dragMove(aOnBob, true));
    QVERIFY(f.drop(aOnBob, true));
    QList<bool> aList;
    // The results are gathered in the order of aListPersons, so they line up with the expected
    // list and one comparison covers the three persons.
    for (const Person* pPerson : s.aListPersons)
        aList.append(keywordNames(pPerson) == QStringList{"Skills"});
    QCOMPARE(aList, aListTagged);
}

void TestChartDrops::countryGoesToSelectedAndPointedCard()
{
    InteractionFixture f;
    const Staffed s(f);
    // Differs from keywords: a single selected card is not ignored here. Ann, who is selected, and
    // Bob, who is under the pointer, both get the country, and Cy does not.
    s.card(s.aListPersons.at(0))->setSelected(true);
    Country* pCountry = f.window()->getCountries().getCountryById(Countries::UNITED_KINGDOM);
    QVERIFY(f.pool()->setCountry(pCountry));

    QVERIFY(f.drop(f.centre(s.card(s.aListPersons.at(1))), true));
    QCOMPARE(s.aListPersons.at(0)->getCountry(), pCountry);
    QCOMPARE(s.aListPersons.at(1)->getCountry(), pCountry);
    QVERIFY(s.aListPersons.at(2)->getCountry() != pCountry);
}

void TestChartDrops::dragLeaveStopsScrollAndMarker()
{
    InteractionFixture f;
    // Eight top departments of three levels make the canvas larger than the small window set
    // below, so that there is something to scroll in both directions.
    for (int i = 0; i < 8; ++i)
    {
        f.department(QStringLiteral("Top %1").arg(i));
        f.department(QStringLiteral("Top %1\\Sub").arg(i));
        f.department(QStringLiteral("Top %1\\Sub\\Leaf").arg(i));
    }
    DepartmentGraphWorkspace* pCanvas = f.canvas();
    f.chart()->resize(300, 150);
    pCanvas->recalculateWidgetSize();
    const QSize aViewport = pCanvas->getViewport()->size();
    // The canvas position when scrolled to the far corner. A viewport of 280 x 130 and a canvas of
    // 1500 x 400 give (-1220, -270). The next check demands enough room for the drag to scroll
    // back.
    const QPoint aFar(aViewport.width() - pCanvas->width(), aViewport.height() - pCanvas->height());
    QVERIFY(aFar.x() < -100 && aFar.y() < -20);
    f.scrollTo(aFar);
    Person* pAnn = f.person("Ann Archer");
    QVERIFY(f.pool()->insertItems(f.db(), DP_PERSONS, {pAnn}, QPoint()));
    // Empty canvas in the top-left edge zone of the viewport.
    QPoint aPoint;
    // Tries viewport positions from 2 to 26 in steps of two. Taking away the canvas position gives
    // canvas coordinates: (2, 2) becomes (1222, 272) with the canvas at (-1220, -270). A null
    // point means not found yet; a real hit cannot be null, as aFar is negative in both
    // directions.
    for (int y = 2; y < 28 && aPoint.isNull(); y += 2)
        for (int x = 2; x < 28 && aPoint.isNull(); x += 2)
            if (!pCanvas->getDepartmentControl(QPoint(x, y) - aFar) && !pCanvas->getOnOffField(QPoint(x, y) - aFar))
                aPoint = QPoint(x, y) - aFar;
    QVERIFY(!aPoint.isNull());

    QVERIFY(f.dragEnter(aPoint, true));
    QVERIFY(f.dragMove(aPoint, true));
    // The canvas has moved by now, and the running timer would keep it scrolling while the pointer
    // rests in the edge zone.
    QVERIFY(pCanvas->pos() != aFar);
    QVERIFY(pCanvas->getAutoScrollTimer().isActive());
    // The marker between the first two columns for the third top department.
    const QRect aTop = f.db()->getDepartmentBySortKey("Top 0")->getDepartmentControl()->rect(false);
    const QPoint aBetween(aTop.right() + 3, aTop.center().y());
    // The pool holds a person, so the marker for a department is drawn by a direct call. Leaving
    // then has both a timer to stop and a marker to remove.
    QVERIFY(pCanvas->drawGoalRect(true, aBetween, f.db()->getDepartmentBySortKey("Top 2")));
    QVERIFY(pCanvas->getGoalMarker());

    f.dragLeave();
    QVERIFY(!pCanvas->getAutoScrollTimer().isActive());
    QVERIFY(!pCanvas->getGoalMarker());
}

void TestChartDrops::filesFromOtherPrograms()
{
    InteractionFixture f;
    const Staffed s(f);
    // The positions are taken before the drops and reused, with one goal of each kind: the box, a
    // card and empty canvas.
    const QPoint aBox = f.centre(s.pSales);
    const QPoint aCard = f.centre(s.aListCards.first());
    const QPoint aEmpty(900, 600);
    const QString strVCard = writeFile("drop.vcf", "BEGIN:VCARD\nVERSION:4.0\nKIND:individual\nFN:Jane Doe\n"
                                                   "N:Doe;Jane;;;\nUID:uid-jane\nEND:VCARD\n");
    const QString strRed = writePicture("red.png", Qt::red);
    const QString strBlue = writePicture("blue.png", Qt::blue);
    std::unique_ptr<QMimeData> pVCard(filesData({strVCard}));
    std::unique_ptr<QMimeData> pPictures(filesData({strRed, strBlue}));

    // The goals are opposite for the two kinds of file: a vCard is taken on empty canvas but not
    // on a box or card, pictures on a box or card but not on empty canvas.
    QVERIFY(f.dragEnter(aEmpty, false, pVCard.get()));
    QVERIFY(!f.dragMove(aBox, false, pVCard.get()));
    QVERIFY(!f.dragMove(aCard, false, pVCard.get()));
    QVERIFY(f.dragMove(aEmpty, false, pVCard.get()));
    QVERIFY(f.dragMove(aBox, false, pPictures.get()));
    QVERIFY(f.dragMove(aCard, false, pPictures.get()));
    QVERIFY(!f.dragMove(aEmpty, false, pPictures.get()));

    QVERIFY(!f.drop(aEmpty, false, pPictures.get()));
    QVERIFY(f.drop(aCard, false, pPictures.get()));
    Item* pItem = s.aListCards.first()->getItem();
    QVERIFY(pItem->hasPhoto());
    // Two pictures were dropped, red before blue, and the first one becomes the photo. The pixel
    // lies well inside the 16 x 16 picture.
    QCOMPARE(pItem->getPhoto(false, false, false).toImage().pixelColor(4, 4), QColor(Qt::red));
    QVERIFY(f.drop(aBox, false, pPictures.get()));
    QVERIFY(s.pSales->hasPhoto());

    f.drop(aEmpty, false, pVCard.get());
    // The person is found by the formatted name in the vCard, which shows that the file was read
    // and imported into the chart's database.
    QVERIFY(f.db()->getPersonByFullName("Jane Doe", true));
}
