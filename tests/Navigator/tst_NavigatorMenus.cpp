/*
 * Checks the context menus of navigator nodes: which entries a node offers, and what triggering
 * them does to the database and the tree. A test creates its items, finds a node by label through
 * the fixture, then either lists the menu with entries() or runs one entry with trigger(). Answers
 * to text prompts and modal dialogs must be queued before trigger(), since the action runs to its
 * end inside that call. Afterwards the tests look at the recorded prompts, the database and the
 * nodes.
 */
#include "tst_NavigatorMenus.h"

#include "NavigatorFixture.h"

#include "Dialogs/DlgConfirmDeletion.h"
#include "Matrix/Perspective.h"
#include "ModalDriver.h"
#include "Tagging/Tag.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <memory>

namespace
{
// Flattens the node's menu into its texts, with "-" for a separator. A node without entries must
// still return a menu, as the pointer is used unchecked; it then gives an empty list.
QStringList entries(NavigatorTreeItem* pNode, QWidget* pParent)
{
    // The menu belongs to the caller despite its parent widget, so it is deleted here and does not
    // pile up on the tree.
    std::unique_ptr<QMenu> pMenu(pNode->createContextMenu(pParent));
    QStringList strList;
    for (QAction* pAction : pMenu->actions())
        strList << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    return strList;
}

// Compares the full action text, so the "&" of the shortcut letter and the trailing dots must be
// given as well. The first match wins; nullptr if there is none.
QAction* entry(QMenu* pMenu, const QString& strText)
{
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == strText)
            return pAction;
    return nullptr;
}

// Triggers the entry of the node's menu.
bool trigger(NavigatorTreeItem* pNode, QWidget* pParent, const QString& strText)
{
    // Must outlive the call of trigger() below, because the menu holds the action that is running.
    std::unique_ptr<QMenu> pMenu(pNode->createContextMenu(pParent));
    QAction* pAction = entry(pMenu.get(), strText);
    if (!pAction)
        return false;
    pAction->trigger();
    // True says that the entry existed and was triggered, not that it had an effect; callers check
    // the effect themselves.
    return true;
}
} // namespace

// An empty child name stands for the header node itself.
void TestNavigatorMenus::entriesByKind_data()
{
    QTest::addColumn<QString>("strHeader");
    QTest::addColumn<QString>("strChild");
    QTest::addColumn<QStringList>("strListEntries");
    QTest::newRow("a person, XML: no Notes entry")
        << "Persons" << "Archer, Ann" << QStringList({"&Properties...", "&Delete..."});
    QTest::newRow("a department of the structure")
        << "Department Structure" << "Sales"
        << QStringList({"&Properties...", "Show Item &Relations", "Show Department &Tree", "&Delete..."});
    // The same department as in the row before, reached through another header: here "Show Item
    // &Relations" is missing.
    QTest::newRow("a flat department")
        << "Departments" << "Sales" << QStringList({"&Properties...", "Show Department &Tree", "&Delete..."});
    QTest::newRow("Persons") << "Persons" << QString() << QStringList({"&New Person..."});
    QTest::newRow("the keyword tree")
        << "By Keywords" << QString()
        << QStringList({"&New Keyword Group...", "Create Default Keyword Groups...", "&Delete All Keywords..."});
    QTest::newRow("a keyword") << "By Keywords" << "Places"
                               << QStringList({"&New Sub Keyword...", "&Rename...", "&Delete...",
                                               "&Remove From All Items..."});
    // No category exists in this test, so the header offers creation alone and no entry for
    // deleting.
    QTest::newRow("the categories, none yet") << "By Categories" << QString() << QStringList({"&New Category..."});
}

void TestNavigatorMenus::entriesByKind()
{
    QFETCH(QString, strHeader);
    QFETCH(QString, strChild);
    QFETCH(QStringList, strListEntries);
    // The items are created before the first header() call, so they are already there when the
    // nodes are loaded.
    NavigatorFixture f;
    f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    f.department(QStringLiteral("Sales"));
    f.keyword(QStringLiteral("Places"));
    NavigatorTreeItem* pNode = f.header(strHeader);
    if (!strChild.isEmpty())
        pNode = f.child(pNode, strChild);
    // child() returns nullptr for an unknown label; this stops the test before the node is used.
    QVERIFY(pNode);
    QCOMPARE(entries(pNode, f.tree()), strListEntries);
    // entries() has deleted its own menu, so a second one is needed to reach the action. The
    // status tip check applies just where the menu has "&New Person...".
    std::unique_ptr<QMenu> pMenu(pNode->createContextMenu(f.tree()));
    if (QAction* pNew = entry(pMenu.get(), QStringLiteral("&New Person...")))
        QCOMPARE(pNew->statusTip(), QStringLiteral("Create a new person"));
}

void TestNavigatorMenus::noMenuForSomeKinds_data()
{
    QTest::addColumn<QString>("strHeader");
    QTest::addColumn<QString>("strChild");
    QTest::newRow("By Country") << "By Country" << QString();
    QTest::newRow("By Language") << "By Language" << QString();
    // Names the parent department; the test itself goes one level further down for this row.
    QTest::newRow("Members") << "Departments" << "Sales";
    QTest::newRow("a dummy role") << "Roles" << "Admin";
    QTest::newRow("Department Structure without a chart") << "Department Structure" << QString();
}

void TestNavigatorMenus::noMenuForSomeKinds()
{
    QFETCH(QString, strHeader);
    QFETCH(QString, strChild);
    NavigatorFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    // Gives Sales a member, so that there is a "Members" node to look for.
    QVERIFY(f.person(QStringLiteral("Ann"), QStringLiteral("Archer"))->addToDepartment(pSales, false, true, false, false));
    // The role has a parameter, yet the row looks for the bare name "Admin": the node tested is
    // the one labelled without the parameter.
    f.role(QStringLiteral("Admin"), QStringLiteral("Europe"));
    NavigatorTreeItem* pNode = f.header(strHeader);
    if (!strChild.isEmpty())
        pNode = f.child(pNode, strChild);
    // currentDataTag() returns a plain char pointer; the QByteArray makes this a comparison of
    // text instead of addresses.
    if (QTest::currentDataTag() == QByteArray("Members"))
        pNode = f.child(pNode, QStringLiteral("Members"));
    QVERIFY(pNode);
    QCOMPARE(entries(pNode, f.tree()), QStringList());
}

// Asks the same header node twice, before and after a department chart is opened, to show that the
// menu follows the state at the time it is built.
void TestNavigatorMenus::showOnlyNeedsAnOpenChart()
{
    NavigatorFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    NavigatorTreeItem* pStructure = f.header(QStringLiteral("Department Structure"));
    QCOMPARE(entries(pStructure, f.tree()), QStringList());
    QVERIFY(f.explorer()->showThis(pSales, EWT_DEPARTMENT_GRAPH, false, false, HGT_NONE, false));
    // Makes sure that the chart really exists, so a failure below points to the menu and not to
    // the opening.
    QVERIFY(f.database()->getDepartmentGraph());
    QCOMPARE(entries(pStructure, f.tree()), QStringList({"&Properties...", "Show Only..."}));
}

// The header node is kept and asked again, so its menu must look at the current perspectives each
// time instead of remembering the first answer.
void TestNavigatorMenus::deleteAllPerspectivesNeedsPerspectives()
{
    NavigatorFixture f;
    NavigatorTreeItem* pHeader = f.header(QStringLiteral("Perspectives"));
    QCOMPARE(entries(pHeader, f.tree()), QStringList({"&New Perspective..."}));
    f.database()->getPerspectives().createPerspective(QStringLiteral("Plan"), QString());
    QCOMPARE(entries(pHeader, f.tree()), QStringList({"&New Perspective...", "Delete All Perspectives..."}));
}

// The expected texts are full paths: the new name is joined to the parent's path by a single
// backslash, or stands alone for a group.
void TestNavigatorMenus::createKeyword_data()
{
    QTest::addColumn<QString>("strNode");
    QTest::addColumn<QString>("strExpected");
    QTest::newRow("below the keyword Places") << "Places" << "Places\\Cities";
    QTest::newRow("on By Keywords: a group") << QString() << "Cities";
}

void TestNavigatorMenus::createKeyword()
{
    QFETCH(QString, strNode);
    QFETCH(QString, strExpected);
    NavigatorFixture f;
    f.keyword(QStringLiteral("Places"));
    NavigatorTreeItem* pNode = f.header(QStringLiteral("By Keywords"));
    if (!strNode.isEmpty())
        pNode = f.child(pNode, strNode);
    // The answer has to wait in the queue, because the prompt comes up while trigger() is still
    // running.
    TestSupport::prompts().queueText(QStringLiteral("Cities"));
    QVERIFY(trigger(pNode, f.tree(), strNode.isEmpty() ? QStringLiteral("&New Keyword Group...")
                                                       : QStringLiteral("&New Sub Keyword...")));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Create New Keyword"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("Please enter the keyword:"));
    Tag* pTag = f.database()->getKeyword(strExpected, false);
    QVERIFY(pTag);
    QCOMPARE(pTag->getTagPathAsString(), strExpected);
}

void TestNavigatorMenus::renameCategory()
{
    NavigatorFixture f;
    // The path is given from the outside in: World first, Europe below it.
    Tag* pEurope = f.database()->addCategory({QStringLiteral("World"), QStringLiteral("Europe")}, true, -1);
    QVERIFY(pEurope);
    NavigatorTreeItem* pWorld = f.child(f.header(QStringLiteral("By Categories")), QStringLiteral("World"));
    NavigatorTreeItem* pNode = f.child(pWorld, QStringLiteral("Europe"));
    QVERIFY(pNode);
    TestSupport::prompts().queueText(QStringLiteral("Asia"));
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&Rename...")));
    // The prompt offers the node's own name, not the whole path.
    QCOMPARE(TestSupport::prompts().last().strDefaultText, QStringLiteral("Europe"));
    // Renaming replaces the last part and keeps the parent: World\Europe becomes World\Asia on the
    // same Tag object.
    QCOMPARE(pEurope->getTagPathAsString(), QStringLiteral("World\\Asia"));
    QVERIFY(!f.database()->getCategory(QStringLiteral("World\\Europe"), false));
    // Searched from the header again, so the check covers the tree as it stands after the rename.
    QVERIFY(f.child(f.child(f.header(QStringLiteral("By Categories")), QStringLiteral("World")),
                    QStringLiteral("Asia")));
}

// The cancelled row carries a different name on purpose: if the refusal were ignored, Places would
// turn into Towns and the test would fail.
void TestNavigatorMenus::renameWithoutChangeChangesNothing_data()
{
    QTest::addColumn<QString>("strAnswer");
    QTest::addColumn<bool>("bAccepted");
    QTest::newRow("the same name") << "Places" << true;
    QTest::newRow("cancelled") << "Towns" << false;
    QTest::newRow("empty") << "" << true;
}

void TestNavigatorMenus::renameWithoutChangeChangesNothing()
{
    QFETCH(QString, strAnswer);
    QFETCH(bool, bAccepted);
    NavigatorFixture f;
    Tag* pPlaces = f.keyword(QStringLiteral("Places"));
    NavigatorTreeItem* pNode = f.child(f.header(QStringLiteral("By Keywords")), QStringLiteral("Places"));
    TestSupport::prompts().queueText(strAnswer, bAccepted);
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&Rename...")));
    QCOMPARE(pPlaces->getName(), QStringLiteral("Places"));
    // The same object must still be found under the old name, not a new keyword of equal name.
    QCOMPARE(f.database()->getKeyword(QStringLiteral("Places"), false), pPlaces);
    QCOMPARE(f.database()->getAllKeywordPaths(), QStringList(QStringLiteral("Places")));
    // One prompt means the question for the name alone, with no warning after it, even for the
    // empty answer.
    QCOMPARE(TestSupport::prompts().count(), 1);
}

void TestNavigatorMenus::nameWithTheDelimiterIsRefused()
{
    NavigatorFixture f;
    Tag* pPlaces = f.keyword(QStringLiteral("Places"));
    NavigatorTreeItem* pNode = f.child(f.header(QStringLiteral("By Keywords")), QStringLiteral("Places"));
    // The backslash separates the levels of a path, so as a name this would read as Cities below
    // Big.
    TestSupport::prompts().queueText(QStringLiteral("Big\\Cities"));
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&New Sub Keyword...")));
    // The last record is the warning that follows the question for the name.
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_WARNING);
    QVERIFY(pPlaces->getSubTagsAsList(true, false).isEmpty());
    // The node is looked up again before the second half, which tries the same delimiter through
    // Rename.
    pNode = f.child(f.header(QStringLiteral("By Keywords")), QStringLiteral("Places"));
    TestSupport::prompts().queueText(QStringLiteral("Big\\Towns"));
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&Rename...")));
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_WARNING);
    QCOMPARE(pPlaces->getTagPathAsString(), QStringLiteral("Places"));
}

void TestNavigatorMenus::deletingAPerspectiveAsksFirst()
{
    NavigatorFixture f;
    Perspective* pPlan = f.database()->getPerspectives().createPerspective(QStringLiteral("Plan"), QString());
    // Tells the navigator about the new perspective, so that its node can be found below.
    f.navigator()->perspectiveAdded(pPlan);
    NavigatorTreeItem* pNode = f.child(f.header(QStringLiteral("Perspectives")), QStringLiteral("Plan"));
    QVERIFY(pNode);
    ModalDriver aDriver;
    // Recording keeps the label text of the dialog, which is gone by the time the test compares
    // it.
    aDriver.record([](DlgConfirmDeletion* pDialog) { return pDialog->getTextLabel()->text(); });
    aDriver.queue([](DlgConfirmDeletion* pDialog) { pDialog->getCancelButton()->click(); });
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&Delete...")));
    QCOMPARE(aDriver.textsOf<DlgConfirmDeletion>(),
             QStringList(QStringLiteral("Please confirm to delete this perspective:\n'Plan'.")));
    QCOMPARE(aDriver.titlesOf<DlgConfirmDeletion>(), QStringList(QStringLiteral("Confirm Deletion")));
    // Cancel must leave the perspective in place; the second round below deletes it with OK.
    QCOMPARE(f.database()->getPerspectives().count(), 1);

    pNode = f.child(f.header(QStringLiteral("Perspectives")), QStringLiteral("Plan"));
    aDriver.queue([](DlgConfirmDeletion* pDialog) { pDialog->getOKButton()->click(); });
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&Delete...")));
    QCOMPARE(f.database()->getPerspectives().count(), 0);
    QCOMPARE(f.header(QStringLiteral("Perspectives"))->childCount(), 0);
}

// A perspective stored in IBM Notes asks its own question; the navigator
// adds none.
void TestNavigatorMenus::deletingANotesPerspectiveAsksOnce()
{
    NavigatorFixture f;
    // Set before the perspective is created, so that it belongs to a database of this kind from
    // the start.
    f.database()->setInterfaceType(INTF_NOTES);
    Perspective* pPlan = f.database()->getPerspectives().createPerspective(QStringLiteral("Plan"), QString());
    f.navigator()->perspectiveAdded(pPlan);
    NavigatorTreeItem* pNode = f.child(f.header(QStringLiteral("Perspectives")), QStringLiteral("Plan"));
    QVERIFY(pNode);
    ModalDriver aDriver;
    // Should stay unused. It is queued so that a confirmation dialog, if one did appear, would be
    // answered and counted instead of waiting for input.
    aDriver.queue([](DlgConfirmDeletion* pDialog) { pDialog->getOKButton()->click(); });
    // Answers the one question expected with No, so the perspective must still be there at the
    // end.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&Delete...")));
    QCOMPARE(aDriver.countOf<DlgConfirmDeletion>(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Delete Perspective?"));
    QCOMPARE(f.database()->getPerspectives().count(), 1);
}

void TestNavigatorMenus::deletingAnItemRemovesItsNodes()
{
    NavigatorFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    // Loads the whole tree first, so that the department's nodes under different headers exist and
    // their removal can be seen.
    f.fetchAll();
    NavigatorTreeItem* pNode = f.child(f.header(QStringLiteral("Departments")), QStringLiteral("Sales"));
    ModalDriver aDriver;
    aDriver.queue([](DlgConfirmDeletion* pDialog) { pDialog->getOKButton()->click(); });
    QVERIFY(trigger(pNode, f.tree(), QStringLiteral("&Delete...")));
    QVERIFY(f.database()->hasThisItemBeenDeleted(pSales));
    // An invalid index means that the model no longer finds a node for the item, not just that the
    // clicked one is gone.
    QVERIFY(!f.model()->getIndex(pSales, SW_ITEM).isValid());
}
