/*
 * Tests what a drag does when it ends on a workgroup box or on the empty canvas of the workgroup
 * graph. A test builds its own fixture, fills the drag pool with items, strings or a new object,
 * and sends drag enter, move and drop at a point; files come as mime data instead, with the flag
 * after the point set to false. Then it checks the database, the boxes, the selection and the
 * recorded prompts. Answers to questions have to be queued before the drop that asks them. Box
 * positions are compared unzoomed, so graph positions pass through zoomed() on their way to a
 * drop.
 */
#include "tst_WorkgroupDrops.h"

#include "WorkgroupInteractionFixture.h"

#include "../support/DialogAnswers.h"
#include "../support/DropFiles.h"
#include "../support/LogCapture.h"
#include "../support/ModalDriver.h"
#include "../support/TestSupport.h"

#include "Tagging/Tag.h"
#include "WorkgroupGraph/WorkgroupLine.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace
{
// Keeps the order of the list and any duplicates; the callers expect exactly one tag, so a tag
// left over from another drag makes the comparison fail.
QStringList tagNames(const QList<Tag*>& aListTags)
{
    QStringList strList;
    for (const Tag* pTag : aListTags)
        strList.append(pTag->getName());
    return strList;
}

// Sorted, so an expected list can be written alphabetically whatever order the parents were added
// in: a workgroup below Top that then joins A gives A, Top.
QStringList parentNames(const Workgroup* pWorkgroup)
{
    QStringList strList = pWorkgroup->getParentWorkgroupsStringList();
    strList.sort();
    return strList;
}

// Whether the box stands with its centre on the point (100 %).
bool isCentredAt(WorkgroupControl* pControl, const QPoint& aPoint)
{
    // The position is the box's top left corner and halves are cut down to whole pixels: a box of
    // 81 by 40 centred on (300,500) stands at (260,480). The comparison is exact, so a drop that
    // rounds differently fails by one pixel.
    const QSize aSize = pControl->getSize();
    return pControl->getPosition() == aPoint - QPoint(aSize.width() >> 1, aSize.height() >> 1);
}

// Looks at the drawn lines and not at the workgroups' own lists, so it tells whether the canvas
// has followed a change of parents. The direction counts: a line from sub to parent does not
// match.
bool isJoined(WorkgroupGraphWorkspace* pCanvas, const Workgroup* pParent, const Workgroup* pSub)
{
    for (const WorkgroupLine* pLine : pCanvas->getWorkgroupLines())
        if (pLine->getParentWorkgroup() == pParent && pLine->getSubWorkgroup() == pSub)
            return true;
    return false;
}

// Two boxes, A at (100,100) and B at (400,100), with room below them.
struct TwoBoxes
{
    // Has to stay the first member: members are initialised in the order of their declaration, and
    // the initialisers of pA and pB already use the fixture.
    WorkgroupInteractionFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), nullptr, QPoint(100, 100));
    Workgroup* pB = f.workgroup(QStringLiteral("B"), nullptr, QPoint(400, 100));
    // The body runs after the member initialisers, so both workgroups exist before the graph is
    // asked for.
    TwoBoxes() { f.graph(); }
    // A point of the empty canvas.
    QPoint empty() { return f.zoomed(QPoint(300, 500)); }
};
} // namespace

// ---------------------------------------------------------------------------
// On a box

void TestWorkgroupDrops::boxRefusesWorkgroups_data()
{
    // Two separate reasons for a refusal, the box's level and the drag of its own workgroup. The
    // last row has neither and is the one that must be accepted.
    QTest::addColumn<bool>("bDeep");
    QTest::addColumn<bool>("bOwn");
    QTest::newRow("level 100") << true << false;
    QTest::newRow("its own workgroup dragged") << false << true;
    QTest::newRow("another workgroup") << false << false;
}

void TestWorkgroupDrops::boxRefusesWorkgroups()
{
    QFETCH(bool, bDeep);
    QFETCH(bool, bOwn);
    TwoBoxes t;
    WorkgroupControl* pBox = t.f.box(t.pA);
    if (bDeep)
        pBox->setLevel(100);
    // The level row drags B, not A, so that the level is the only reason left for its refusal.
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_WORKGROUPS, {bOwn ? t.pA : t.pB}, QPoint()));
    QMimeData aData;
    // Handed straight to the box, past the canvas, so that the result is the box's own answer. The
    // mime data is empty: what is dragged can only be learnt from the pool.
    QDragEnterEvent aEvent(t.f.centre(t.pA), Qt::MoveAction, &aData, Qt::LeftButton, Qt::NoModifier);
    t.f.window()->bDragInProgress = true;
    // Kept in a variable so that the flag is cleared before the QCOMPARE, which leaves the
    // function when it fails.
    const bool bTaken = pBox->dragEnterEvent(&aEvent);
    t.f.window()->bDragInProgress = false;
    QCOMPARE(bTaken, !bDeep && !bOwn);
}

void TestWorkgroupDrops::personsByHalves_data()
{
    QTest::addColumn<int>("iMode");
    QTest::addColumn<int>("iY");
    QTest::addColumn<bool>("bMember");
    // A marker, not an offset: the box's height is unknown until the fixture exists, so the test
    // works out the middle itself.
    const int iHalf = -1;
    QTest::newRow("upper half: manager") << int(DP_PERSONS) << 8 << false;
    QTest::newRow("lower half: member") << int(DP_PERSONS) << -8 << true;
    QTest::newRow("exactly half: member, as highlighted") << int(DP_PERSONS) << iHalf << true;
    QTest::newRow("card, upper half: manager") << int(DP_CARD_PERSON) << 8 << false;
}

void TestWorkgroupDrops::personsByHalves()
{
    QFETCH(int, iMode);
    QFETCH(int, iY);
    QFETCH(bool, bMember);
    TwoBoxes t;
    Person* pAnn = t.f.person(QStringLiteral("Ann Able"));
    const int iHeight = t.f.box(t.pA)->getSize().height();
    // Turns the row's number into a y inside the box. With a height of 60, 8 stays 8, -8 becomes
    // 52 and the marker -1 becomes 30. The marker has to be tested before the negative offsets, or
    // it would be read as one pixel above the lower edge.
    const int y = iY == -1 ? iHeight >> 1 : (iY < 0 ? iHeight + iY : iY);
    const QPoint aPoint = t.f.inBox(t.pA, QPoint(4, y));
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DRAG_POOL_MODE(iMode), {pAnn}, QPoint()));

    QVERIFY(t.f.dragEnter(aPoint, true));
    QVERIFY(t.f.dragMove(aPoint, true));
    // Read between the move and the drop: the half that is highlighted must be the half the drop
    // then uses, also on the exact middle line.
    QCOMPARE(t.f.box(t.pA)->isManagerRectHighlighted(), !bMember);
    QVERIFY(t.f.drop(aPoint, true));
    QCOMPARE(t.pA->getManager() == pAnn, !bMember);
    // Holds for both halves, since a manager counts among the members too.
    QVERIFY(t.pA->getMembers().hasMember(pAnn));
    // The drop has to take back the highlight it was announced with, and the box's display state
    // with it.
    QVERIFY(!t.f.box(t.pA)->isManagerRectHighlighted());
    QCOMPARE(t.f.box(t.pA)->getItemDisplayState(), IDS_NORMAL);
}

void TestWorkgroupDrops::materialsAndNewWorkgroupsJoinTheBox()
{
    TwoBoxes t;
    Material* pBeamer = t.f.material(QStringLiteral("Beamer"));
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_MATERIALS, {pBeamer}, QPoint()));
    QVERIFY(t.f.drop(t.f.centre(t.pA), true));
    QVERIFY(t.pA->getMembers().hasMember(pBeamer));
    QVERIFY(t.f.tile(t.pA, pBeamer));

    // Counted before the pool is filled, so the comparison after the drop shows that exactly one
    // workgroup was created and not a second one along the way.
    const int iWorkgroups = t.f.db()->getWorkgroups().count();
    QVERIFY(t.f.pool()->insertNewWorkgroup(t.f.db(), QPoint()));
    QVERIFY(t.f.drop(t.f.centre(t.pB), true));
    QCOMPARE(t.f.db()->getWorkgroups().count(), iWorkgroups + 1);
    QCOMPARE(t.pB->countSubWorkgroups(), 1);
    // The count checked above guards first(), as a failing QCOMPARE returns before an empty list
    // is touched. The list holds items, hence the cast.
    Workgroup* pNew = static_cast<Workgroup*>(t.pB->getSubWorkgroupsAsList(false).first());
    QVERIFY(t.f.box(pNew));
}

void TestWorkgroupDrops::tileOnAnotherBoxKeepsTheFirst()
{
    TwoBoxes t;
    Person* pAnn = t.f.person(QStringLiteral("Ann Able"));
    // The first flag is false for a member and true for the manager; Ann starts as a plain member
    // of A.
    pAnn->addToWorkgroup(t.pA, false, true, true);
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_TILE_PERSON, {pAnn}, QPoint()));
    // Tells the pool which box the tile was taken from. Together with the copy action below, this
    // is the case in which A must not lose her.
    t.f.pool()->setSourceWorkgroup(t.pA);
    // Four pixels above the lower edge, well inside the half that takes members.
    const QPoint aLower = t.f.inBox(t.pB, QPoint(4, t.f.box(t.pB)->getSize().height() - 4));
    QVERIFY(t.f.drop(aLower, true, nullptr, Qt::CopyAction));
    QVERIFY(t.pB->getMembers().hasMember(pAnn));
    QVERIFY(t.pA->getMembers().hasMember(pAnn));
    QVERIFY(t.f.tile(t.pA, pAnn));
    QVERIFY(t.f.tile(t.pB, pAnn));
}

void TestWorkgroupDrops::workgroupBecomesSubWorkgroup()
{
    TwoBoxes t;
    Workgroup* pTop = t.f.workgroup(QStringLiteral("Top"), nullptr, QPoint(700, 100));
    // B gets a parent before the drag, to show that the drop adds A as a second parent instead of
    // replacing Top.
    t.pB->insertParentWorkgroup(pTop, false);
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_WORKGROUPS, {t.pB}, t.pB->getPosition()));
    QVERIFY(t.f.dragEnter(t.f.centre(t.pA), true));
    QVERIFY(t.f.box(t.pA)->getItemDisplayState() == IDS_HIGHLIGHTED);
    QVERIFY(t.f.drop(t.f.centre(t.pA), true));
    QCOMPARE(parentNames(t.pB), (QStringList{QStringLiteral("A"), QStringLiteral("Top")}));
    // The names prove the relation, this proves that the canvas has drawn it.
    QVERIFY(isJoined(t.f.canvas(), t.pA, t.pB));
    QVERIFY(!t.pB->isSelected());
}

void TestWorkgroupDrops::ancestorIsRefused_data()
{
    QTest::addColumn<int>("iDepth");
    QTest::newRow("its sub-workgroup") << 1;
    QTest::newRow("two levels below") << 2;
}

void TestWorkgroupDrops::ancestorIsRefused()
{
    QFETCH(int, iDepth);
    WorkgroupInteractionFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), nullptr, QPoint(100, 100));
    Workgroup* pBelow = pTop;
    // Builds a chain and leaves pBelow on its deepest workgroup. For a depth of 2, Level1 goes
    // below Top at (350,300) and Level2 below Level1 at (600,300).
    for (int i = 1; i <= iDepth; ++i)
        pBelow = f.workgroup(QStringLiteral("Level%1").arg(i), pBelow, QPoint(100 + 250 * i, 300));
    f.graph();
    QVERIFY(f.pool()->insertItems(f.db(), DP_WORKGROUPS, {pTop}, pTop->getPosition()));
    // Top already includes the target, so accepting the drop would close a circle. The second row
    // shows that the whole chain of ancestors counts, not just the direct parent.
    QVERIFY(!f.drop(f.centre(pBelow), true));
    QVERIFY(!pTop->hasParentWorkgroups());
    // The message names the workgroup that was dropped on, so it reads Level1 or Level2 depending
    // on the row.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The workgroup '%1' cannot include 'Top': 'Top' includes it already.")
                 .arg(pBelow->getName(false, false, false)));
}

void TestWorkgroupDrops::foreignWorkgroupIsCopiedIn()
{
    TwoBoxes t;
    // Lives in the fixture's second database and has no box in the graph. Type and description are
    // set so that the copy can be told from a workgroup that merely got the same name.
    Workgroup* pX = t.f.workgroup(QStringLiteral("X"), nullptr, QPoint(), t.f.other());
    pX->setWorkgroupType(2);
    pX->setDescription(QStringLiteral("Crossing teams"));
    QVERIFY(t.f.pool()->insertItems(t.f.other(), DP_WORKGROUPS, {pX}, QPoint()));
    QVERIFY(t.f.drop(t.f.centre(t.pA), true, nullptr, Qt::CopyAction));
    Workgroup* pCopy = t.f.db()->getWorkgroupByName(QStringLiteral("X"));
    // The pointer is compared as well, because the copy has to be a new object of this database
    // and not the source itself.
    QVERIFY(pCopy && pCopy != pX);
    QCOMPARE(pCopy->getWorkgroupType(), 2);
    QCOMPARE(pCopy->getDescription(), QStringLiteral("Crossing teams"));
    QCOMPARE(parentNames(pCopy), QStringList{QStringLiteral("A")});
    QVERIFY(t.f.box(pCopy));
    // The source stays, also under the copy action.
    QCOMPARE(t.f.other()->getWorkgroupByName(QStringLiteral("X")), pX);
    QVERIFY(!pX->isDeleted());
}

void TestWorkgroupDrops::existingForeignWorkgroupIsReported()
{
    TwoBoxes t;
    // The same name exists in both databases, which makes X the conflict; Y exists in the other
    // one only.
    t.f.workgroup(QStringLiteral("X"), nullptr, QPoint(700, 100));
    Workgroup* pX = t.f.workgroup(QStringLiteral("X"), nullptr, QPoint(), t.f.other());
    Workgroup* pY = t.f.workgroup(QStringLiteral("Y"), nullptr, QPoint(), t.f.other());
    QVERIFY(t.f.pool()->insertItems(t.f.other(), DP_WORKGROUPS, {pX, pY}, QPoint()));
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    // The dialog is modal and would hold up the drop, so its answer is queued beforehand.
    aDriver.queue(DialogAnswers::objectExistsOk(false));
    // One workgroup that cannot come in is enough for the drop to report false, although Y is
    // imported.
    QVERIFY(!t.f.drop(t.f.centre(t.pA), true));
    QCOMPARE(aDriver.textsOf<DlgObjectExists>(),
             QStringList{QStringLiteral("A workgroup 'X'\nalready exists in database\n'Graph'.")});
    // The other one came in; the existing one kept its place.
    QVERIFY(t.f.db()->getWorkgroupByName(QStringLiteral("Y")));
    // This is the X that was here before: the conflict must not put it below A either.
    QVERIFY(!t.f.db()->getWorkgroupByName(QStringLiteral("X"))->hasParentWorkgroups());
}

void TestWorkgroupDrops::hierarchyQuestion_data()
{
    QTest::addColumn<bool>("bYes");
    QTest::newRow("Yes: the tree keeps its shape") << true;
    QTest::newRow("No: each one below the box") << false;
}

void TestWorkgroupDrops::hierarchyQuestion()
{
    QFETCH(bool, bYes);
    TwoBoxes t;
    Workgroup* pD = t.f.workgroup(QStringLiteral("D"), nullptr, QPoint(100, 400));
    Workgroup* pC = t.f.workgroup(QStringLiteral("C"), pD, QPoint(400, 400));
    // The sub-workgroup stands before its parent in the list, so the result may not depend on
    // parents being handled first.
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_WORKGROUPS, {pC, pD}, QPoint()));
    TestSupport::prompts().queueButton(bYes ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(t.f.drop(t.f.centre(t.pA), true));
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Dropping Workgroups..."));
    QCOMPARE(aRecord.strText, QStringLiteral("Do you want the workgroups to be dropped hierarchically?"));
    QCOMPARE(parentNames(pD), QStringList{QStringLiteral("A")});
    // Yes puts only D below A and leaves C with its parent D. No puts both below A, and C keeps D
    // as well, so it ends with the two parents A and D.
    QCOMPARE(parentNames(pC),
             bYes ? QStringList{QStringLiteral("D")} : (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
}

void TestWorkgroupDrops::tagsGoToTheBoxsWorkgroup_data()
{
    QTest::addColumn<bool>("bKeywords");
    QTest::newRow("keywords") << true;
    QTest::newRow("categories") << false;
}

void TestWorkgroupDrops::tagsGoToTheBoxsWorkgroup()
{
    QFETCH(bool, bKeywords);
    TwoBoxes t;
    if (bKeywords)
        QVERIFY(t.f.pool()->insertKeywords(t.f.db(), {QStringLiteral("Planning")}, QPoint()));
    else
        QVERIFY(t.f.pool()->insertCategories(t.f.db(), {QStringLiteral("Internal")}, QPoint()));
    // The full path of enter, move and drop is sent, as each of the three has to accept tags by
    // itself.
    QVERIFY(t.f.dragEnter(t.f.centre(t.pA), true));
    QVERIFY(t.f.dragMove(t.f.centre(t.pA), true));
    QVERIFY(t.f.drop(t.f.centre(t.pA), true));
    QCOMPARE(tagNames(bKeywords ? t.pA->getKeywords() : t.pA->getCategories()),
             QStringList{bKeywords ? QStringLiteral("Planning") : QStringLiteral("Internal")});
    // Only the workgroup under the pointer is meant; B must stay without tags of either kind.
    QVERIFY(t.pB->getKeywords().isEmpty() && t.pB->getCategories().isEmpty());
}

void TestWorkgroupDrops::pictureFileFindsItsTarget_data()
{
    QTest::addColumn<QString>("strTarget");
    QTest::newRow("box") << QStringLiteral("box");
    QTest::newRow("person tile") << QStringLiteral("person");
    QTest::newRow("material resource tile") << QStringLiteral("material");
}

void TestWorkgroupDrops::pictureFileFindsItsTarget()
{
    QFETCH(QString, strTarget);
    TwoBoxes t;
    Person* pAnn = t.f.person(QStringLiteral("Ann Able"));
    Material* pBeamer = t.f.material(QStringLiteral("Beamer"));
    pAnn->addToWorkgroup(t.pA, false, true, true);
    pBeamer->addToWorkgroup(t.pA, true, true);
    t.f.box(t.pA)->setMembers(false);
    // The casts bring the three types to the common base Item, which the conditional operator
    // needs to have one result type.
    Item* pTarget = strTarget == QLatin1String("box")      ? static_cast<Item*>(t.pA)
                    : strTarget == QLatin1String("person") ? static_cast<Item*>(pAnn)
                                                           : static_cast<Item*>(pBeamer);
    // A tile takes the drop at its centre. The box itself has to be hit beside its tiles, so the
    // point lies close to the lower left corner.
    const QPoint aPoint = pTarget == t.pA ? t.f.inBox(t.pA, QPoint(6, t.f.box(t.pA)->getSize().height() - 4))
                                          : t.f.centre(t.f.tile(t.pA, pTarget));
    std::unique_ptr<QMimeData> pData(
        DropFiles::filesData({DropFiles::writePicture(QStringLiteral("photo.png"), QColor(Qt::green))}));
    // The empty canvas has no item that could take a photo and turns the picture down, with the
    // same data that is accepted one line later.
    QVERIFY(!t.f.dragMove(t.empty(), false, pData.get()));
    QVERIFY(t.f.dragMove(aPoint, false, pData.get()));
    QVERIFY(t.f.drop(aPoint, false, pData.get()));
    QVERIFY(pTarget->hasPhoto());
    // The tiles lie inside the box, so a drop on one of them could end up at the box too; just one
    // of the three may have got the photo.
    for (Item* pOther : {static_cast<Item*>(t.pA), static_cast<Item*>(pAnn), static_cast<Item*>(pBeamer)})
        if (pOther != pTarget)
            QVERIFY(!pOther->hasPhoto());
}

void TestWorkgroupDrops::readOnlyDatabaseOnlyMovesBoxes()
{
    TwoBoxes t;
    Person* pAnn = t.f.person(QStringLiteral("Ann Able"));
    // Lowered only after the workgroups and Ann exist, so the setup itself still runs with the
    // rights it had.
    t.f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_PERSONS, {pAnn}, QPoint()));
    QVERIFY(!t.f.dragEnter(t.f.centre(t.pA), true));
    QVERIFY(!t.f.drop(t.f.centre(t.pA), true));
    QVERIFY(!t.pA->getMembers().hasMember(pAnn));

    // Filled again for the second part: joining A would change the relations and is refused, while
    // moving the box on the canvas is still allowed.
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_WORKGROUPS, {t.pB}, t.pB->getPosition()));
    QVERIFY(!t.f.drop(t.f.centre(t.pA), true));
    QVERIFY(!t.pB->hasParentWorkgroups());
    QVERIFY(t.f.dragEnter(t.empty(), true));
    // Entered at one point and dropped at another; the box must end at the drop.
    QVERIFY(t.f.drop(t.f.zoomed(QPoint(600, 500)), true));
    QVERIFY(isCentredAt(t.f.box(t.pB), QPoint(600, 500)));
}

// ---------------------------------------------------------------------------
// On the canvas

void TestWorkgroupDrops::movedBoxesKeepTheirDistances_data()
{
    QTest::addColumn<int>("iZoom");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
    QTest::newRow("50 %") << 50;
}

void TestWorkgroupDrops::movedBoxesKeepTheirDistances()
{
    QFETCH(int, iZoom);
    TwoBoxes t;
    QVERIFY(t.f.graph()->setZoomFactor(iZoom));
    // Measured from the boxes and not written as numbers, and taken before the drop changes both
    // positions.
    const QPoint aDistance = t.pB->getPosition() - t.pA->getPosition();
    // The position handed over is that of A, the first item, which makes A the box that is placed
    // at the pointer while B follows.
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_WORKGROUPS, {t.pA, t.pB}, t.pA->getPosition()));
    const QPoint aTarget(300, 600);
    QVERIFY(t.f.drop(t.f.zoomed(aTarget), true));
    const QSize aSize = t.f.box(t.pA)->getSize();
    // The expectation is the same in all three zoom rows because positions are stored unzoomed. A
    // box of 80 by 40 would stand at (260,580).
    QCOMPARE(t.pA->getPosition(), aTarget - QPoint(aSize.width() >> 1, aSize.height() >> 1));
    QCOMPARE(t.pB->getPosition() - t.pA->getPosition(), aDistance);
    QVERIFY(t.pA->isDirty());
    QVERIFY(t.pA->isSelected() && t.pB->isSelected());
}

void TestWorkgroupDrops::foreignWorkgroupsOnTheCanvas_data()
{
    QTest::addColumn<bool>("bYes");
    QTest::newRow("hierarchically") << true;
    QTest::newRow("flat") << false;
}

void TestWorkgroupDrops::foreignWorkgroupsOnTheCanvas()
{
    QFETCH(bool, bYes);
    TwoBoxes t;
    Workgroup* pD = t.f.workgroup(QStringLiteral("D"), nullptr, QPoint(), t.f.other());
    Workgroup* pC = t.f.workgroup(QStringLiteral("C"), pD, QPoint(), t.f.other());
    // Again the sub-workgroup comes first, this time from the other database, where neither of the
    // two has a counterpart here yet.
    QVERIFY(t.f.pool()->insertItems(t.f.other(), DP_WORKGROUPS, {pC, pD}, QPoint()));
    TestSupport::prompts().queueButton(bYes ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(t.f.drop(t.empty(), true, nullptr, Qt::CopyAction));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Dropping Workgroups..."));
    Workgroup* pDHere = t.f.db()->getWorkgroupByName(QStringLiteral("D"));
    Workgroup* pCHere = t.f.db()->getWorkgroupByName(QStringLiteral("C"));
    QVERIFY(pDHere && pCHere && pDHere != pD && pCHere != pC);
    QVERIFY(pDHere->isSelected() && pCHere->isSelected());
    QVERIFY(t.f.box(pDHere) && t.f.box(pCHere));
    // D is the one centred on the drop point in both rows, although C comes first in the list.
    QVERIFY(isCentredAt(t.f.box(pDHere), QPoint(300, 500)));
    QCOMPARE(parentNames(pCHere), bYes ? QStringList{QStringLiteral("D")} : QStringList());
    // The name alone proves little, as the source's parent is called D too. The pointer shows that
    // the copy of C hangs below the copy of D and not below the original.
    if (bYes)
        QCOMPARE(pCHere->getParentWorkgroups(), QList<Item*>{pDHere});
    // The source database keeps them.
    QCOMPARE(t.f.other()->getWorkgroupByName(QStringLiteral("D")), pD);
    QCOMPARE(t.f.other()->getWorkgroupByName(QStringLiteral("C")), pC);
    // Copying must not rewire the source: its C still has its own D as the only parent.
    QCOMPARE(pC->getParentWorkgroups(), QList<Item*>{pD});
}

void TestWorkgroupDrops::keywordsGoToSelectedWorkgroupsOnly()
{
    TwoBoxes t;
    // On the empty canvas no box is hit, so the selection decides who gets the keywords. A stays
    // unselected as the counterexample.
    t.f.box(t.pB)->setSelected(true, true);
    // An earlier drag of categories leaves nothing for this one.
    QVERIFY(t.f.pool()->insertCategories(t.f.db(), {QStringLiteral("Internal")}, QPoint()));
    // The second insert has to replace the first; otherwise B would receive the category Internal
    // as well.
    QVERIFY(t.f.pool()->insertKeywords(t.f.db(), {QStringLiteral("Planning")}, QPoint()));
    QVERIFY(t.f.dragEnter(t.empty(), true));
    QVERIFY(t.f.drop(t.empty(), true));
    QCOMPARE(tagNames(t.pB->getKeywords()), QStringList{QStringLiteral("Planning")});
    QVERIFY(t.pB->getCategories().isEmpty());
    QVERIFY(t.pA->getKeywords().isEmpty());
}

void TestWorkgroupDrops::filesFromOutside()
{
    TwoBoxes t;
    const QString strVCard = DropFiles::writeFile(QStringLiteral("drop.vcf"),
                                                  "BEGIN:VCARD\nVERSION:3.0\nN:Doe;Jane;;;\nFN:Jane Doe\nEND:VCARD\n");
    std::unique_ptr<QMimeData> pData(DropFiles::filesData({strVCard}));
    QVERIFY(t.f.dragEnter(t.empty(), false, pData.get()));
    QVERIFY(t.f.dragMove(t.empty(), false, pData.get()));
    // A box refuses the vCard on the move and on the drop, and nothing may be imported by the
    // refused drop.
    QVERIFY(!t.f.dragMove(t.f.centre(t.pA), false, pData.get()));
    QVERIFY(!t.f.drop(t.f.centre(t.pA), false, pData.get()));
    QVERIFY(!t.f.db()->getPersonByFullName(QStringLiteral("Jane Doe"), false));
    // Queued only now, after the refused drops, so that the answer is there for the one drop that
    // is expected to ask.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(t.f.drop(t.empty(), false, pData.get()));
    QVERIFY(t.f.db()->getPersonByFullName(QStringLiteral("Jane Doe"), false));
}

void TestWorkgroupDrops::goalEllipseFollowsTheDrag()
{
    TwoBoxes t;
    QVERIFY(t.f.graph()->setZoomFactor(200));
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_WORKGROUPS, {t.pA}, t.pA->getPosition()));
    // The size of a box as the canvas knows it, unzoomed; the goal has this size and is centred on
    // the pointer.
    const QSize aSize = t.f.canvas()->getControlSize();
    const QPoint aHalf(aSize.width() >> 1, aSize.height() >> 1);
    QVERIFY(t.f.dragEnter(t.f.zoomed(QPoint(300, 250)), true));
    QVERIFY(t.f.dragMove(t.f.zoomed(QPoint(300, 250)), true));
    // Expected in unzoomed coordinates although the graph stands at 200 %. For a size of 80 by 40
    // the corner would be at (260,230).
    QCOMPARE(t.f.canvas()->getGoalRect(), QRect(QPoint(300, 250) - aHalf, aSize));
    QVERIFY(t.f.dragMove(t.f.zoomed(QPoint(320, 270)), true));
    QCOMPARE(t.f.canvas()->getGoalRect(), QRect(QPoint(320, 270) - aHalf, aSize));
    // The ellipse is painted where the goal is, and gone with it.
    const QRect aZoomedGoal = t.f.graph()->getZoomedRect(t.f.canvas()->getGoalRect());
    // Rendering works in widget pixels, so the goal has to be zoomed before it can be used to cut
    // out the picture.
    QImage aWith(t.f.canvas()->size(), QImage::Format_RGB32);
    t.f.canvas()->render(&aWith);

    // Over another box the box takes over; a leave and a drop hide it.
    QVERIFY(t.f.dragMove(t.f.centre(t.pB), true));
    QVERIFY(t.f.canvas()->getGoalRect().isNull());
    // Brings the goal back after the box had taken over, so that the leave has something to hide.
    QVERIFY(t.f.dragMove(t.f.zoomed(QPoint(300, 250)), true));
    t.f.dragLeave();
    QVERIFY(t.f.canvas()->getGoalRect().isNull());
    QImage aWithout(t.f.canvas()->size(), QImage::Format_RGB32);
    t.f.canvas()->render(&aWithout);
    // Only the cut-out around the goal is compared: the two pictures differ there if the ellipse
    // was really painted.
    QVERIFY(aWith.copy(aZoomedGoal) != aWithout.copy(aZoomedGoal));
    QVERIFY(t.f.dragMove(t.f.zoomed(QPoint(300, 250)), true));
    QVERIFY(t.f.drop(t.f.zoomed(QPoint(300, 250)), true));
    QVERIFY(t.f.canvas()->getGoalRect().isNull());
    QVERIFY(isCentredAt(t.f.box(t.pA), QPoint(300, 250)));
}

void TestWorkgroupDrops::unknownModeIsNotAccepted()
{
    TwoBoxes t;
    // Puts a mode into the pool that neither the canvas nor a box has a case for.
    QVERIFY(t.f.pool()->insertNewDepartment(t.f.db(), QPoint()));
    // Created after the pool is filled and before the first event, so it records the warnings of
    // the drag itself.
    LogCapture aLog;
    QVERIFY(!t.f.dragEnter(t.empty(), true));
    QVERIFY(!t.f.drop(t.empty(), true));
    QVERIFY(!t.f.drop(t.f.centre(t.pA), true));
    // At least one, not an exact number, as three calls are made and each of them may log.
    QVERIFY(aLog.countWarnings(QStringLiteral("Unhandled pDragPool->whatIsIn(): 8")) >= 1);
    QCOMPARE(t.f.db()->getWorkgroups().count(), 2);
}

void TestWorkgroupDrops::dragNearTheEdgeScrolls()
{
    TwoBoxes t;
    // Placed far out only to make the canvas much larger than its viewport; without that there
    // would be nothing to scroll.
    t.f.workgroup(QStringLiteral("Far"), nullptr, QPoint(3000, 3000));
    t.f.canvas()->arrange(false, AM_STANDARD);
    t.f.canvas()->recalculateWidgetSize();
    QVERIFY(t.f.canvas()->width() > 2000);
    // The viewport's left edge now lies at x 500 of the canvas, which is why x 505 below is 5
    // pixels inside it.
    t.f.canvas()->move(-500, -500);
    QVERIFY(t.f.pool()->insertItems(t.f.db(), DP_WORKGROUPS, {t.pA}, t.pA->getPosition()));
    // 5 pixels from the viewport's left edge, half way down.
    QVERIFY(t.f.dragMove(QPoint(505, 800), true));
    // One move event scrolls by 3 pixels at once, from -500 to -497; the timer is there to go on
    // while the pointer rests.
    QCOMPARE(t.f.canvas()->x(), -497);
    QVERIFY(t.f.canvas()->getAutoScrollTimer().isActive());
    // A drag that leaves must stop the timer, or the canvas would keep scrolling without a drag.
    t.f.dragLeave();
    QVERIFY(!t.f.canvas()->getAutoScrollTimer().isActive());
}

void TestWorkgroupDrops::addressBookWorkgroupsByKeyAndName()
{
    TwoBoxes t;
    // Two names but only one key, so the second name has no key to go with it and the drop logs an
    // error instead of reading past the list. The name " B" has a leading space and must still
    // find B.
    QVERIFY(t.f.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_WORKGROUPS, {QStringLiteral("A"), QStringLiteral(" B")},
                                      {QStringLiteral("0001;missing.nsf")}, QPoint()));
    LogCapture aLog;
    QVERIFY(t.f.drop(t.empty(), true));
    QVERIFY(aLog.errors().contains(QStringLiteral("i is too big")));
    // Neither could be imported: both were found by their names.
    QVERIFY(isCentredAt(t.f.box(t.pA), QPoint(300, 500)));
    // Each of the two is centred on the drop point by itself, so they end on top of each other and
    // do not keep their distance as dragged boxes do.
    QVERIFY(isCentredAt(t.f.box(t.pB), QPoint(300, 500)));
}
