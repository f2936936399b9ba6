/*
 * Builds small departments in a fixture, opens the popup menu of a box or of the canvas, triggers
 * entries by their visible text and checks the chart and the database afterwards. Texts are
 * matched with their ampersands, so a changed mnemonic fails a test just as a changed word does. A
 * menu reflects the state at the moment it is built, which is why tests that change something
 * create a second menu to see the effect. The highlight tests set a filter, call
 * refreshHighlights() and then read the display states of the cards as short strings.
 */
#include "tst_ChartMenus.h"

#include "InteractionFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DragAndDrop/DragListDlg.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <memory>

namespace
{
using MenuPtr = std::unique_ptr<QMenu>;

// Gives the display state of each card in a box as a number in text form, in the order of
// getBusinessCards(). With the women filter on, a match reads "1" and a card that does not match
// "2"; without a filter a card reads "0".
QStringList cardStates(InteractionFixture& f, Department* pDepartment)
{
    QStringList strList;
    for (BusinessCardControl* pCard : f.box(pDepartment)->getBusinessCards())
        strList.append(QString::number(pCard->getItemDisplayState()));
    return strList;
}

// Only stores the filter; the cards follow when refreshHighlights() runs, so callers do both. The
// arguments are positional, so a change to the parameter list of setHighlights() has to be carried
// over here by hand.
void setWomenFilter(DepartmentGraph* pGraph)
{
    pGraph->getHighlightItems()->setHighlights(false, false, -1, true, false, false, true, false, false, false, false,
                                               QStringList(), QStringList(), {}, {});
}
} // namespace

// iCase selects the setup branches in the test function, so a new row needs a number that is
// handled there. An empty arrange list skips the check of the submenu.
void TestChartMenus::boxMenuFollowsTheBox_data()
{
    QTest::addColumn<int>("iCase");
    QTest::addColumn<QStringList>("strListPresent");
    QTest::addColumn<QStringList>("strListAbsent");
    QTest::addColumn<QStringList>("strListArrange");
    QTest::newRow("staff position") << 0 << QStringList{"&Properties...", "&Delete"}
                                    << QStringList{"&New Sub Department", "Arrange Sub Departments"} << QStringList();
    // The arrangements as "text", "+" when checked, "-" when greyed out.
    QTest::newRow("leaf sub-departments, own alignment 0")
        << 1 << QStringList{"&New Sub Department", "Arrange Sub Departments", "Expand &All Sub Departments"}
        << QStringList{"Expand &Next Level"}
        << QStringList{"...Side-By-Side", "...One Below Each Other", "...In Two Columns"};
    // Parent's own alignment is what puts the check mark on its entry; with alignment 0 in the row
    // above no entry is checked.
    QTest::newRow("own alignment side by side")
        << 2 << QStringList{"Arrange Sub Departments"} << QStringList()
        << QStringList{"...Side-By-Side+", "...One Below Each Other", "...In Two Columns"};
    // Here Left has a visible sub-department of its own, and the two other arrangements are
    // expected greyed out.
    QTest::newRow("side by side chosen, a sub-department open")
        << 4 << QStringList{"Arrange Sub Departments"} << QStringList()
        << QStringList{"...Side-By-Side+", "...One Below Each Other-", "...In Two Columns-"};
    QTest::newRow("collapsed") << 3 << QStringList{"Expand &Next Level", "Show This Sub Tree Only"}
                               << QStringList{"Arrange Sub Departments"} << QStringList();
}

// Parent has Left, Right and Staff in every case. Case 0 opens the menu of Staff, all other cases
// that of Parent.
void TestChartMenus::boxMenuFollowsTheBox()
{
    QFETCH(int, iCase);
    QFETCH(QStringList, strListPresent);
    QFETCH(QStringList, strListAbsent);
    QFETCH(QStringList, strListArrange);
    InteractionFixture f;
    Department* pParent = f.department("Parent");
    f.department("Parent\\Left");
    f.department("Parent\\Right");
    Department* pStaff = f.db()->createADepartment("Parent\\Staff", true, QString(), true, false, nullptr, QString());
    // Added before the chart is built, so that Left already shows Deep when the menu of Parent is
    // created.
    if (iCase == 4)
        f.department("Parent\\Left\\Deep");
    if (iCase == 2 || iCase == 4)
        pParent->setSubDepartmentAlignment(SDA_SIDE_BY_SIDE);
    f.chart();
    if (iCase == 3)
    {
        f.box(pParent)->setShowSubDepartments(false, false);
        f.canvas()->arrange(nullptr, false);
    }

    // The test owns the menu; the unique_ptr deletes it at the end of the scope, together with the
    // actions that belong to it.
    MenuPtr pMenu(f.box(iCase == 0 ? pStaff : pParent)->createPopupMenu());
    QVERIFY(pMenu);
    const QStringList strListTexts = InteractionFixture::texts(pMenu.get());
    for (const QString& strText : strListPresent)
        QVERIFY2(strListTexts.contains(strText), qPrintable(strText));
    for (const QString& strText : strListAbsent)
        QVERIFY2(!strListTexts.contains(strText), qPrintable(strText));
    if (!strListArrange.isEmpty())
    {
        QAction* pArrange = InteractionFixture::action(pMenu.get(), "Arrange Sub Departments");
        QVERIFY(pArrange && pArrange->menu());
        QVERIFY(pArrange->isEnabled());
        // Comparing one list of coded texts checks wording, order, number, check marks and greying
        // together. In case 4 the first action gives "...Side-By-Side+" and the second, unchecked
        // and disabled, "...One Below Each Other-".
        QStringList strListStates;
        for (QAction* pAction : pArrange->menu()->actions())
        {
            QVERIFY(pAction->isCheckable());
            strListStates.append(pAction->text() + (pAction->isChecked() ? "+" : "") + (pAction->isEnabled() ? "" : "-"));
            // A greyed arrangement has to tell the user why, so an empty tooltip fails.
            if (!pAction->isEnabled())
                QVERIFY(!pAction->toolTip().isEmpty());
        }
        QCOMPARE(strListStates, strListArrange);
    }
    // No entry has a shortcut; those with a tooltip show it as status tip.
    for (QAction* pAction : pMenu->actions())
    {
        QVERIFY(pAction->shortcut().isEmpty());
        // Qt derives a tooltip from the text, without the mnemonic, when an action has none of its
        // own. The comparison therefore lets such actions pass and checks the rest. text() returns
        // a copy, so remove() leaves the action unchanged.
        if (pAction->toolTip() != pAction->text().remove('&'))
            QCOMPARE(pAction->statusTip(), pAction->toolTip());
    }
}

void TestChartMenus::boxMenuListsMembersSortedWithoutCase()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    // Added in an order that differs from the expected one, so a menu that merely keeps the order
    // of joining fails.
    for (const char* pszName : {"carl Cole", "Anna Adams", "bert Brown"})
        pSales->addMember(f.person(pszName), true, false);
    f.chart();
    MenuPtr pMenu(f.box(pSales)->createPopupMenu());
    const QStringList strListTexts = InteractionFixture::texts(pMenu.get());
    // The members are expected as the last three entries, so anything appended to the menu after
    // them breaks this check.
    QCOMPARE(strListTexts.mid(strListTexts.size() - 3), (QStringList{"Anna Adams", "bert Brown", "carl Cole"}));
}

// The answer travels as an int and is cast back to a StandardButton in the test.
void TestChartMenus::boxMenuDeleteAsksFirst_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bDeleted");
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
}

void TestChartMenus::boxMenuDeleteAsksFirst()
{
    QFETCH(int, iAnswer);
    QFETCH(bool, bDeleted);
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Department* pHR = f.department("HR");
    f.chart();
    // HR is selected while the menu belongs to Sales, so a command that worked on the selection
    // instead of its box would be noticed.
    f.box(pHR)->setSelected(true, true, false);
    // Has to be queued before trigger(), because the question is asked and answered inside that
    // call.
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(iAnswer));

    MenuPtr pMenu(f.box(pSales)->createPopupMenu());
    InteractionFixture::action(pMenu.get(), "&Delete")->trigger();
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(pSales->isDeleted(), bDeleted);
    // Only the department of the box is asked about and deleted.
    QVERIFY(!pHR->isDeleted());
    // A deleted department is also no longer found by its key, while the pointer itself can still
    // be asked for isDeleted() above.
    QCOMPARE(f.db()->getDepartmentBySortKey("Sales") == nullptr, bDeleted);
}

// The box is collapsed first, so the command has to open it again; otherwise the new department
// would exist but stay hidden.
void TestChartMenus::boxMenuNewSubDepartment()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    f.chart();
    f.box(pSales)->setShowSubDepartments(false, false);
    MenuPtr pMenu(f.box(pSales)->createPopupMenu());
    InteractionFixture::action(pMenu.get(), "&New Sub Department")->trigger();
    QCOMPARE(pSales->countSubDepartments(false), 1);
    // first() needs a list that is not empty, which the count just above ensures.
    Department* pNew = pSales->getSubDepartments().getDepartments().first();
    QVERIFY(pNew->getDepartmentControl());
    QVERIFY(pNew->isSelected());
    QVERIFY(pNew->getDepartmentControl()->isVisible(false));
    QVERIFY(f.box(pSales)->isShowSubs(false));
}

void TestChartMenus::canvasMenuWithoutMemberCards()
{
    InteractionFixture f;
    f.department("Sales");
    f.chart()->setDepartmentsShowManagerBusinessCardsOnly(true, false);
    f.chart()->setDepartmentsShowMembers(false, false);
    // Switching member cards off does not touch the flag; the menu does.
    f.chart()->setDepartmentsShowManagerBusinessCardsOnly(true, false);
    f.chart()->setDepartmentsShowMembers(false, false);

    // Building the menu is itself a step of this test. The managers entry comes out checked but
    // greyed, and the flag of the chart reads false afterwards.
    MenuPtr pMenu(f.canvas()->createPopupMenu());
    QAction* pManagers = InteractionFixture::action(pMenu.get(), "Show Managers Only");
    QVERIFY(pManagers);
    QVERIFY(pManagers->isChecked());
    QVERIFY(!pManagers->isEnabled());
    QVERIFY(!f.chart()->getDepartmentsShowManagerBusinessCardsOnly(false));
    QAction* pMembers = InteractionFixture::action(pMenu.get(), "Show Members");
    QVERIFY(!pMembers->isChecked());
    // Member cards were off, so triggering the unchecked entry switches them on.
    pMembers->trigger();
    QVERIFY(f.chart()->getDepartmentsShowMembers(false));
}

void TestChartMenus::canvasMenuPasteOnlyWhenPossible()
{
    InteractionFixture f;
    f.department("Sales");
    MenuPtr pMenu(f.canvas()->createPopupMenu());
    // Compared with isPastePossible() instead of a fixed value, so the test holds whether or not
    // there is something to paste.
    QCOMPARE(InteractionFixture::action(pMenu.get(), "Paste") != nullptr, f.chart()->isPastePossible());
    const QStringList strListTexts = InteractionFixture::texts(pMenu.get());
    // In a Qt menu text "&&" stands for a visible ampersand and the single "&" marks the mnemonic.
    QVERIFY(strListTexts.contains("&Drag && Drop Tool"));
    QVERIFY(!strListTexts.contains("- Reset All Highlights -"));
    // With a tool open the entry offers another one.
    InteractionFixture::action(pMenu.get(), "&Drag && Drop Tool")->trigger();
    QCOMPARE(f.window()->getDragDropBoxes().size(), 1);
    // Set up for the department graph: it lists departments.
    QCOMPARE(f.window()->getDragDropBoxes().first()->getMode(), int(DRAG_MODE_DEPARTMENTS));
    QCOMPARE(f.window()->getDragDropBoxes().first()->getOrgaDB(), f.db());
    MenuPtr pSecond(f.canvas()->createPopupMenu());
    QVERIFY(InteractionFixture::texts(pSecond.get()).contains("Open a &Drag && Drop Tool"));
    // Closes the tool opened above before the fixture goes out of scope.
    f.window()->destroyDragDropBoxes();
}

void TestChartMenus::resetAllHighlightsReturnsToNormal()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Person* pAnn = f.person("Ann Archer");
    pAnn->setSex(SEX_FEMALE);
    pSales->addMember(pAnn, true, false);
    pSales->addMember(f.person("Bob Baker"), true, false);
    f.chart();
    setWomenFilter(f.chart());
    QVERIFY(f.canvas()->refreshHighlights());
    // Ann matches and Bob does not. Only matching items are counted, hence the 1 below for two
    // cards.
    QCOMPARE(cardStates(f, pSales), (QStringList{"1", "2"}));
    QCOMPARE(f.canvas()->countHighlightedItems(), 1);

    MenuPtr pMenu(f.canvas()->createPopupMenu());
    QAction* pReset = InteractionFixture::action(pMenu.get(), "- Reset All Highlights -");
    QVERIFY(pReset);
    pReset->trigger();
    QCOMPARE(cardStates(f, pSales), (QStringList{"0", "0"}));
    QCOMPARE(f.box(pSales)->getItemDisplayState(), IDS_NORMAL);
    QCOMPARE(f.canvas()->countHighlightedItems(), 0);
    // The entry is offered only while highlights are set, so a fresh menu has to come without it.
    MenuPtr pAfter(f.canvas()->createPopupMenu());
    QVERIFY(!InteractionFixture::action(pAfter.get(), "- Reset All Highlights -"));
}

// A chain of five nested departments is collapsed at every level, so a single expansion step could
// not reveal the innermost one.
void TestChartMenus::expandAllOpensEveryBoxInOneArrangement()
{
    InteractionFixture f;
    f.department("A");
    f.department("A\\B");
    f.department("A\\B\\C");
    Department* pD = f.department("A\\B\\C\\D");
    f.department("A\\B\\C\\D\\E");
    f.chart();
    for (DepartmentControl* pControl : f.canvas()->getDepartmentControls())
        pControl->setShowSubDepartments(false, false);
    f.canvas()->arrange(nullptr, false);
    QVERIFY(!f.box(pD)->isVisible(false));
    // The counter is read after the collapsed layout is arranged. Expanding five boxes may then
    // raise it by one only, not once per box.
    const int iPass = f.canvas()->getArrangementPass();

    MenuPtr pMenu(f.canvas()->createPopupMenu());
    InteractionFixture::action(pMenu.get(), "&Expand All")->trigger();
    QCOMPARE(f.canvas()->getArrangementPass(), iPass + 1);
    for (DepartmentControl* pControl : f.canvas()->getDepartmentControls())
    {
        QVERIFY(pControl->isShowSubs(false));
        QVERIFY(pControl->isVisible(false));
    }
}

void TestChartMenus::changedPersonRefreshesEveryCard()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Department* pHR = f.department("HR");
    // Set before the second addMember(), because the same person joins both departments.
    f.window()->aSettings.setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Person* pAnn = f.person("Ann Archer");
    pSales->addMember(pAnn, true, false);
    pHR->addMember(pAnn, true, false);
    f.chart();
    setWomenFilter(f.chart());
    QVERIFY(f.canvas()->refreshHighlights());
    QCOMPARE(cardStates(f, pSales) + cardStates(f, pHR), (QStringList{"2", "2"}));

    pAnn->setSex(SEX_FEMALE);
    // setSex() alone leaves the cards as they are; this notification makes both boxes re-evaluate
    // their card of Ann, from "2" to "1".
    QVERIFY(f.canvas()->itemChanged(pAnn));
    QCOMPARE(cardStates(f, pSales) + cardStates(f, pHR), (QStringList{"1", "1"}));
}

void TestChartMenus::otherKindsOfChange_data()
{
    QTest::addColumn<int>("iKind");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strError");
    QTest::newRow("workgroup") << int(ORGA_ITEM_WORKGROUP) << true << QString();
    QTest::newRow("role") << int(ORGA_ITEM_ROLE) << true << QString();
    // This kind is refused with a logged error. The expected text contains the number of the kind,
    // so renumbering the enum changes it.
    QTest::newRow("dummy role") << int(ORGA_ITEM_DUMMY_ROLE) << false << QStringLiteral("Unhandled Item type: 7");
}

void TestChartMenus::otherKindsOfChange()
{
    QFETCH(int, iKind);
    QFETCH(bool, bResult);
    QFETCH(QString, strError);
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Person* pAnn = f.person("Ann Archer");
    pSales->addMember(pAnn, true, false);
    f.chart();
    setWomenFilter(f.chart());
    QVERIFY(f.canvas()->refreshHighlights());
    // Ann now matches the filter, but nobody has told the canvas. Her card stays at "2" as long as
    // nothing is refreshed, which makes an unwanted refresh visible.
    pAnn->setSex(SEX_FEMALE);

    Item aItem(QStringLiteral("Other"), ORGA_ITEM_TYPE(iKind), f.db());
    // Created just before the calls under test, after the setup is complete.
    LogCapture aLog;
    QCOMPARE(f.canvas()->itemChanged(&aItem), bResult);
    QCOMPARE(f.canvas()->itemDeleted(&aItem), bResult);
    // Nothing else on the canvas was touched.
    QCOMPARE(cardStates(f, pSales), QStringList{"2"});
    // The same text is expected twice, once from itemChanged() and once from itemDeleted(). Rows
    // without an error text do not check the log.
    if (!strError.isEmpty())
        QCOMPARE(aLog.errors(), (QStringList{strError, strError}));
    QVERIFY(!f.canvas()->itemChanged(nullptr));
}
