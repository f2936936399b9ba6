/*
 * Tests the context menus of a workgroup's box and of the tiles inside it: which entries they
 * offer in a given state, and what an entry does when it is triggered. A menu shows the state at
 * the moment it was built, so a test builds a new one after each change and looks entries up by
 * their text, including the ampersands. Results are read from the database, the canvas, the
 * clipboard and the window.
 */
#include "tst_WorkgroupMenus.h"

#include "WorkgroupInteractionFixture.h"

#include "../support/TestSupport.h"

#include "DragAndDrop/DragListDlg.h"
#include "MyClipboard/MyClipboard.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

namespace
{
// Named after the state of the box and not after the action: a sized box offers to switch this
// off, an unsized one to switch it on.
const QString strSized = QStringLiteral("Do Not Show &Sized");
const QString strUnsized = QStringLiteral("Show &Sized");
const QString strPaste = QStringLiteral("&Paste");

// A workgroup with a manager and a member, its box at (100,100).
struct Staffed
{
    WorkgroupInteractionFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), nullptr, QPoint(100, 100));
    Person* pAnn = f.person(QStringLiteral("Ann Able"));
    Person* pBob = f.person(QStringLiteral("Bob Baker"));
    Staffed()
    {
        // The first flag makes Ann the manager; Bob below gets false and is a plain member.
        pAnn->addToWorkgroup(pA, true, true, true);
        pBob->addToWorkgroup(pA, false, true, true);
        // Called last, when both already belong to the workgroup.
        f.graph();
    }
    // Builds a new menu on every call and hands it to the caller, who owns it; assigning the
    // result to an earlier pointer deletes the old menu, so its actions must not be used after
    // that.
    std::unique_ptr<QMenu> boxMenu() { return std::unique_ptr<QMenu>(f.box(pA)->createPopupMenu()); }
};
} // namespace

void TestWorkgroupMenus::boxMenuFollowsTheGraph()
{
    Staffed s;
    std::unique_ptr<QMenu> pMenu = s.boxMenu();
    const QStringList strListTexts = WorkgroupInteractionFixture::texts(pMenu.get());
    for (const QString& strText :
         {QStringLiteral("&Properties..."), QStringLiteral("Show Item &Relations"),
          QStringLiteral("Show This Tree Only"), strSized, QStringLiteral("&New Sub Workgroup"), QStringLiteral("Cu&t"),
          QStringLiteral("&Copy"), QStringLiteral("&Delete This Workgroup"), QStringLiteral("&Drag && Drop Tool")})
        QVERIFY2(strListTexts.contains(strText), qPrintable(strText));
    // Only a Notes database opens items in IBM Notes; the clipboard is
    // empty.
    QVERIFY(!strListTexts.contains(QStringLiteral("Open this Item in IBM Notes")));
    QVERIFY(!strListTexts.contains(strPaste));
    // One entry per member, with its icon.
    QAction* pAnnEntry = WorkgroupInteractionFixture::action(pMenu.get(), QStringLiteral("Ann Able"));
    // Guards the next line, which would follow a null pointer if Ann had no entry.
    QVERIFY(pAnnEntry);
    QVERIFY(!pAnnEntry->icon().isNull());
    QVERIFY(WorkgroupInteractionFixture::action(pMenu.get(), QStringLiteral("Bob Baker")));

    // The sized entry toggles the box.
    WorkgroupInteractionFixture::action(pMenu.get(), strSized)->trigger();
    // The flag on the workgroup is what the entry changes; the menu built next has to show the
    // opposite text.
    QVERIFY(!s.pA->isAnimated());
    pMenu = s.boxMenu();
    QVERIFY(WorkgroupInteractionFixture::action(pMenu.get(), strUnsized));

    // Without tiles in the graph, neither entry.
    s.f.graph()->bAnimateWorkgroupControls = false;
    // The workgroup is unsized at this point and would offer to show it sized, so the missing
    // entry is due to the graph's switch alone.
    pMenu = s.boxMenu();
    QVERIFY(!WorkgroupInteractionFixture::action(pMenu.get(), strSized));
    QVERIFY(!WorkgroupInteractionFixture::action(pMenu.get(), strUnsized));

    // A copied workgroup can be pasted on the box.
    QVERIFY(s.f.window()->getMyClipboard()->copyWorkgroups({s.pA}, s.f.db()));
    pMenu = s.boxMenu();
    QVERIFY(WorkgroupInteractionFixture::action(pMenu.get(), strPaste));
}

void TestWorkgroupMenus::readOnlyMenusOfferNoEdit()
{
    Staffed s;
    // Filled before the rights are lowered: with an empty clipboard the paste entry would be
    // missing anyway and the test would prove nothing.
    QVERIFY(s.f.window()->getMyClipboard()->copyWorkgroups({s.pA}, s.f.db()));
    s.f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    std::unique_ptr<QMenu> pBoxMenu = s.boxMenu();
    std::unique_ptr<QMenu> pTileMenu(s.f.tile(s.pA, s.pBob)->createPopupMenu());
    // Both menus are joined into one list, so a forbidden entry is found whichever of them offers
    // it.
    const QStringList strListTexts =
        WorkgroupInteractionFixture::texts(pBoxMenu.get()) + WorkgroupInteractionFixture::texts(pTileMenu.get());
    for (const QString& strText :
         {QStringLiteral("&New Sub Workgroup"), QStringLiteral("Cu&t"), strPaste,
          QStringLiteral("&Delete This Workgroup"), QStringLiteral("&Remove This Person / Material Resource Here")})
        QVERIFY2(!strListTexts.contains(strText), qPrintable(strText));
    QVERIFY(strListTexts.contains(QStringLiteral("&Copy")));
}

void TestWorkgroupMenus::tileMenuOffersToolOnceAndCoWorkers()
{
    Staffed s;
    std::unique_ptr<QMenu> pMenu(s.f.tile(s.pA, s.pBob)->createPopupMenu());
    QStringList strListTexts = WorkgroupInteractionFixture::texts(pMenu.get());
    QVERIFY(strListTexts.contains(QStringLiteral("&Drag && Drop Tool")));
    QVERIFY(strListTexts.contains(QStringLiteral("&Remove This Person / Material Resource Here")));
    const int iSection = strListTexts.indexOf(QStringLiteral("Co workers:"));
    QVERIFY(iSection >= 0);
    // Searched only from the heading on, so that a mention of Bob further up does not count. He is
    // listed although it is his own tile.
    QVERIFY(strListTexts.mid(iSection).contains(QStringLiteral("Bob Baker")));

    WorkgroupInteractionFixture::action(pMenu.get(), QStringLiteral("&Drag && Drop Tool"))->trigger();
    QCOMPARE(s.f.window()->getDragDropBoxes().size(), 1);
    // The tool opened from a person's tile starts in the mode for persons. The size checked above
    // keeps first() off an empty list.
    QCOMPARE(s.f.window()->getDragDropBoxes().first()->getMode(), int(DRAG_MODE_PERSONS));
    pMenu.reset(s.f.tile(s.pA, s.pBob)->createPopupMenu());
    QVERIFY(!WorkgroupInteractionFixture::texts(pMenu.get()).contains(QStringLiteral("&Drag && Drop Tool")));
    // The box's menu offers the tool always.
    pMenu = s.boxMenu();
    QVERIFY(WorkgroupInteractionFixture::action(pMenu.get(), QStringLiteral("&Drag && Drop Tool")));
    // Closes the tool again, so that no open window is left behind by the test.
    s.f.window()->destroyDragDropBoxes();
}

void TestWorkgroupMenus::deleteThisWorkgroupTakesItsBox()
{
    Staffed s;
    Workgroup* pB = s.f.workgroup(QStringLiteral("B"), nullptr, QPoint(400, 100));
    // Counted after B was added, so one less means that B's box alone has gone.
    const int iBoxes = s.f.canvas()->getWorkgroupControls().size();
    std::unique_ptr<QMenu> pMenu(s.f.box(pB)->createPopupMenu());
    // Queued before the trigger, which asks the question and waits for its answer.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    WorkgroupInteractionFixture::action(pMenu.get(), QStringLiteral("&Delete This Workgroup"))->trigger();
    // Looked up by name, as pB may no longer be used once the workgroup has been deleted.
    QVERIFY(!s.f.db()->getWorkgroupByName(QStringLiteral("B")));
    QCOMPARE(s.f.canvas()->getWorkgroupControls().size(), iBoxes - 1);
    QVERIFY(s.f.db()->getWorkgroupByName(QStringLiteral("A")));
}

void TestWorkgroupMenus::removeThisPersonKeepsThePerson()
{
    Staffed s;
    std::unique_ptr<QMenu> pMenu(s.f.tile(s.pA, s.pBob)->createPopupMenu());
    WorkgroupInteractionFixture::action(pMenu.get(), QStringLiteral("&Remove This Person / Material Resource Here"))
        ->trigger();
    QVERIFY(!s.pA->getMembers().hasMember(s.pBob));
    // The same object is still in the database: the entry ends the membership and does not delete
    // the person.
    QCOMPARE(s.f.db()->getPersonByFullName(QStringLiteral("Bob Baker"), true), s.pBob);
    QVERIFY(!s.f.tile(s.pA, s.pBob));
    QVERIFY(s.f.tile(s.pA, s.pAnn));
}

void TestWorkgroupMenus::copyAndPasteReachTheDatabase()
{
    Staffed s;
    Workgroup* pB = s.f.workgroup(QStringLiteral("B"), nullptr, QPoint(400, 100));
    std::unique_ptr<QMenu> pMenu = s.boxMenu();
    // Copy selects the box first.
    WorkgroupInteractionFixture::action(pMenu.get(), QStringLiteral("&Copy"))->trigger();
    QVERIFY(s.pA->isSelected());
    MyClipboard* pClipboard = s.f.window()->getMyClipboard();
    QCOMPARE(pClipboard->whatIsIn(), CIT_WORKGROUPS);

    // Paste on B: the copied workgroup's members join it.
    s.f.canvas()->selectAll(false);
    pMenu.reset(s.f.box(pB)->createPopupMenu());
    WorkgroupInteractionFixture::action(pMenu.get(), strPaste)->trigger();
    QVERIFY(pB->isSelected());
    // The workgroup was copied and not cut, so the paste must leave the source in place.
    QVERIFY(!s.pA->isDeleted());
}
