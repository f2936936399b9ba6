/*
 * Drives the workgroup graph with mouse events and checks selection, colouring, the property box,
 * member removal and drags. Each test builds its own fixture, makes the workgroups and members
 * first and calls graph() before it asks for boxes or tiles. The drag tests install a runner in
 * DragExecutor that notes what it was given in a DragSeen and answers IgnoreAction; they put back
 * an empty runner once the drag was seen.
 */
#include "tst_WorkgroupMouse.h"

#include "WorkgroupInteractionFixture.h"

#include "../support/TestSupport.h"

#include "DragAndDrop/DragExecutor.h"
#include "PropertyBox/PropertyBox.h"

#include <QDrag>
#include <QImage>
#include <QTest>

namespace
{
// Two boxes side by side, A at (100,100) and B at (400,100).
struct TwoBoxes
{
    // Must stay the first member: members are initialised in the order of declaration, and pA and
    // pB are made through f.
    WorkgroupInteractionFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), nullptr, QPoint(100, 100));
    Workgroup* pB = f.workgroup(QStringLiteral("B"), nullptr, QPoint(400, 100));
    TwoBoxes() { f.graph(); }
};

// The lower part of a box, below its member tiles' ellipse: no tile there.
QPoint freeSpot(WorkgroupInteractionFixture& f, Workgroup* pWorkgroup)
{
    const QSize aSize = f.box(pWorkgroup)->getSize();
    return f.inBox(pWorkgroup, QPoint(6, aSize.height() - 4));
}

// Filled by the runner that watchDrags() installs and read by the test afterwards. It has to
// outlive that runner, which keeps a bare pointer to it.
struct DragSeen
{
    int iDrags = 0;
    bool bInProgress = false;
    Qt::DropActions eActions;
    QObject* pSource = nullptr;
    QImage aMoveCursor;
};

void watchDrags(DragSeen* pSeen)
{
    DragExecutor::setRunner([pSeen](QDrag* pDrag, Qt::DropActions eSupported, Qt::DropAction) {
        ++pSeen->iDrags;
        pSeen->bInProgress = pAppWin->bDragInProgress;
        pSeen->eActions = eSupported;
        pSeen->pSource = pDrag->source();
        // The cursor is kept as an image because the test compares pixels, and because the drag
        // object is only looked at while the runner runs.
        pSeen->aMoveCursor = pDrag->dragCursor(Qt::MoveAction).toImage();
        // Reports that no target took the drag, so the tests see only the source's side of it.
        return Qt::IgnoreAction;
    });
}
} // namespace

// B is selected before the click in every row, and the click goes to A. So bBAfter shows whether
// the click replaced the selection (only the first row) or changed A alone.
void TestWorkgroupMouse::clickSelectsBoxes_data()
{
    QTest::addColumn<bool>("bASelected");
    QTest::addColumn<int>("iModifiers");
    QTest::addColumn<bool>("bAAfter");
    QTest::addColumn<bool>("bBAfter");
    QTest::newRow("unselected, plain: the only one") << false << int(Qt::NoModifier) << true << false;
    QTest::newRow("selected, plain: deselected") << true << int(Qt::NoModifier) << false << true;
    QTest::newRow("unselected, Ctrl: added") << false << int(Qt::ControlModifier) << true << true;
    QTest::newRow("selected, Shift: toggled off") << true << int(Qt::ShiftModifier) << false << true;
}

void TestWorkgroupMouse::clickSelectsBoxes()
{
    QFETCH(bool, bASelected);
    QFETCH(int, iModifiers);
    QFETCH(bool, bAAfter);
    QFETCH(bool, bBAfter);
    TwoBoxes t;
    t.f.box(t.pB)->setSelected(true, true);
    if (bASelected)
        t.f.box(t.pA)->setSelected(true, true);

    // The click must hit the box itself, as a member tile would handle it in its own way.
    t.f.click(freeSpot(t.f, t.pA), Qt::LeftButton, Qt::KeyboardModifiers(iModifiers));
    QCOMPARE(t.pA->isSelected(), bAAfter);
    QCOMPARE(t.pB->isSelected(), bBAfter);
    QCOMPARE(t.f.window()->pPressedObject, static_cast<QObject*>(t.f.box(t.pA)));
}

void TestWorkgroupMouse::colourModeColoursAndSelectsNothing()
{
    TwoBoxes t;
    // B starts selected, so the later check on it shows that the old selection is gone too and not
    // only that A was left out.
    t.f.box(t.pB)->setSelected(true, true);
    t.f.window()->setDefiningColorMode(true, QColor(Qt::red));

    t.f.click(freeSpot(t.f, t.pA));
    QCOMPARE(t.pA->getBkdColor(), QColor(Qt::red));
    QVERIFY(!t.pA->isSelected());
    QVERIFY(!t.pB->isSelected());

    // A database that cannot be saved keeps its colours.
    t.f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    t.f.window()->setDefiningColorMode(true, QColor(Qt::blue));
    t.f.click(freeSpot(t.f, t.pB));
    QVERIFY(t.pB->getBkdColor() != QColor(Qt::blue));
}

void TestWorkgroupMouse::doubleClickOpensPropertyBox()
{
    TwoBoxes t;
    // Without creation the property box may be null, so both states count as closed: none made
    // yet, or made but hidden.
    QVERIFY(!t.f.window()->getPropertyBox(false) || !t.f.window()->getPropertyBox(false)->isVisible());
    t.f.doubleClick(freeSpot(t.f, t.pA));
    QVERIFY(!t.pA->isSelected());
    PropertyBox* pPropertyBox = t.f.window()->getPropertyBox(false);
    QVERIFY(pPropertyBox);
    // Polls until the item has arrived, since the box need not show it as soon as the double click
    // returns.
    QTRY_COMPARE(pPropertyBox->getCurrentItem(), static_cast<Item*>(t.pA));
}

void TestWorkgroupMouse::tileClickSelectsAndDeleteRemovesMembers()
{
    WorkgroupInteractionFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), nullptr, QPoint(100, 100));
    Person* pAnn = f.person(QStringLiteral("Ann Able"));
    Person* pBob = f.person(QStringLiteral("Bob Baker"));
    Person* pCid = f.person(QStringLiteral("Cid Cole"));
    for (Person* pPerson : {pAnn, pBob, pCid})
        pPerson->addToWorkgroup(pA, false, true, true);
    f.graph();
    // Selecting the box first lets the test see that selecting a tile takes the selection away
    // from its workgroup.
    f.box(pA)->setSelected(true, true);
    PersonControl* pAnnTile = f.tile(pA, pAnn);
    PersonControl* pBobTile = f.tile(pA, pBob);
    QVERIFY(pAnnTile && pBobTile);

    // The selection waits for the double-click time.
    f.click(f.centre(pAnnTile));
    QVERIFY(pAnnTile->getClickDownTimer().isActive());
    QTRY_VERIFY(pAnnTile->isSelected());
    QVERIFY(!pA->isSelected());
    f.click(f.centre(pBobTile));
    QTRY_VERIFY(pBobTile->isSelected());
    QVERIFY(!pAnnTile->isSelected());
    f.click(f.centre(pAnnTile), Qt::LeftButton, Qt::ControlModifier);
    QTRY_VERIFY(pAnnTile->isSelected());
    QVERIFY(pBobTile->isSelected());
    // Ctrl toggles: Ann goes out here and comes back with the next click. Ann and Bob are then
    // both selected, which the deletion below relies on, while Cid is not.
    f.click(f.centre(pAnnTile), Qt::LeftButton, Qt::ControlModifier);
    QTRY_VERIFY(!pAnnTile->isSelected());
    f.click(f.centre(pAnnTile), Qt::LeftButton, Qt::ControlModifier);
    QTRY_VERIFY(pAnnTile->isSelected());

    // Edit/Delete: the selected members leave the workgroup, nobody is
    // deleted.
    const int iPersons = f.db()->getPersons().count();
    QVERIFY(f.graph()->editDelete(false));
    QVERIFY(!pA->getMembers().hasMember(pAnn));
    QVERIFY(!pA->getMembers().hasMember(pBob));
    QVERIFY(pA->getMembers().hasMember(pCid));
    QCOMPARE(f.db()->getPersons().count(), iPersons);
    QCOMPARE(f.db()->getWorkgroups().count(), 1);
    QVERIFY(!f.canvas()->areThereSelectedPersonControls());
    QCOMPARE(f.box(pA)->getMembersAsStringList(), QStringList{QStringLiteral("Cid Cole")});
}

void TestWorkgroupMouse::boxDragCarriesSelectedWorkgroups()
{
    TwoBoxes t;
    t.f.box(t.pB)->setSelected(true, true);
    DragSeen aSeen;
    watchDrags(&aSeen);

    // Ctrl adds the unselected A to the selected B, so the drag has two workgroups to carry. The
    // count of 2 in the pool and in the cursor follows from this.
    t.f.press(freeSpot(t.f, t.pA), Qt::LeftButton, Qt::ControlModifier);
    t.f.move(freeSpot(t.f, t.pA) + QPoint(20, 0));
    QVERIFY(t.f.box(t.pA)->isMouseGrabbed());
    // The drag does not have to start within the move itself, so the test waits for the runner to
    // be called once.
    QTRY_COMPARE(aSeen.iDrags, 1);
    // Takes out the runner that points to the local aSeen before that variable goes.
    DragExecutor::setRunner(DragExecutor::Runner());

    QVERIFY(aSeen.bInProgress);
    // The flag was true inside the runner and has to be false again once the drag is over, even
    // though nothing was dropped.
    QVERIFY(!t.f.window()->bDragInProgress);
    QVERIFY(!t.f.box(t.pA)->isMouseGrabbed());
    QCOMPARE(aSeen.eActions, Qt::DropActions(Qt::MoveAction));
    QCOMPARE(aSeen.pSource, static_cast<QObject*>(t.f.canvas()));
    QCOMPARE(aSeen.aMoveCursor, t.f.window()->getCursorWorkgroups(2, false).pixmap().toImage());
    QCOMPARE(t.f.pool()->whatIsIn(), DP_WORKGROUPS);
    // The drop point is the position of the pressed box A, (100,100), and not the spot where the
    // mouse went down.
    QCOMPARE(t.f.pool()->getDropPoint(), QPoint(100, 100));
    QCOMPARE(t.f.pool()->countWorkgroups(), 2);
    QVERIFY(t.f.pool()->isThisWorkgroupIn(t.pA));
    QVERIFY(t.f.pool()->isThisWorkgroupIn(t.pB));
}

void TestWorkgroupMouse::tileDragCarriesItsItem_data()
{
    QTest::addColumn<bool>("bPerson");
    QTest::newRow("person") << true;
    QTest::newRow("material resource") << false;
}

void TestWorkgroupMouse::tileDragCarriesItsItem()
{
    QFETCH(bool, bPerson);
    WorkgroupInteractionFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), nullptr, QPoint(100, 100));
    Item* pItem = nullptr;
    if (bPerson)
    {
        Person* pPerson = f.person(QStringLiteral("Ann Able"));
        pPerson->addToWorkgroup(pA, false, true, true);
        pItem = pPerson;
    }
    else
    {
        Material* pMaterial = f.material(QStringLiteral("Beamer"));
        pMaterial->addToWorkgroup(pA, true, true);
        pItem = pMaterial;
    }
    f.graph();
    PersonControl* pTile = f.tile(pA, pItem);
    QVERIFY(pTile);
    DragSeen aSeen;
    watchDrags(&aSeen);

    // A plain press on the unselected tile is enough here: the drag carries that one item, and the
    // pool names the workgroup it comes from.
    f.press(f.centre(pTile));
    f.move(f.centre(pTile) + QPoint(0, 20));
    QTRY_COMPARE(aSeen.iDrags, 1);
    DragExecutor::setRunner(DragExecutor::Runner());

    QVERIFY(aSeen.bInProgress);
    QVERIFY(!f.window()->bDragInProgress);
    QCOMPARE(f.pool()->whatIsIn(), bPerson ? DP_TILE_PERSON : DP_TILE_MATERIAL);
    QCOMPARE(f.pool()->getItems(), QList<Item*>{pItem});
    QCOMPARE(f.pool()->getSourceWorkgroup(), pA);
    const QImage aCursor = (bPerson ? f.window()->getCursorPersons(1, false) : f.window()->getCursorMaterials(1, false))
                               .pixmap()
                               .toImage();
    QCOMPARE(aSeen.aMoveCursor, aCursor);
    // The drag ended the click: the tile is selected once, not toggled off.
    PersonControl* pAfter = f.tile(pA, pItem);
    QVERIFY(pAfter && !pAfter->getClickDownTimer().isActive());
    QVERIFY(pAfter->isSelected());
}
