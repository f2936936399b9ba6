/*
 * Checks that the navigator's tree keeps up with its database while persons, departments, keywords
 * and perspectives are added, renamed, deleted, cut or pasted. Each test builds its own
 * NavigatorFixture, changes the data and then looks its nodes up again. Where a
 * QAbstractItemModelTester is attached, a model signal or row count that contradicts the tree
 * fails the test. Expanded nodes come back through the navigator's expand timer, so tests wait
 * with QTRY_VERIFY until it has stopped instead of checking at once.
 */
#include "tst_NavigatorNotifications.h"

#include "NavigatorFixture.h"

#include "LogCapture.h"
#include "Matrix/Perspective.h"
#include "Tagging/Tag.h"
#include "TourBar/TourBar.h"

#include <QAbstractItemModelTester>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>

#include <functional>

// Ann's membership gives two loaded and expanded places, "Persons" and the "Members" of Sales. Ben
// then has to turn up in both, going from one entry to two, without either branch staying
// collapsed.
void TestNavigatorNotifications::newPersonReloadsPersonsAndMembers()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Department* pSales = f.department(QStringLiteral("Sales"));
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    QVERIFY(pAnn->addToDepartment(pSales, false, true, false, false));
    NavigatorTreeItem* pPersons = f.header(QStringLiteral("Persons"));
    f.fetch(pPersons);
    f.expand(pPersons);
    NavigatorTreeItem* pSalesNode = f.child(f.header(QStringLiteral("Departments")), QStringLiteral("Sales"));
    f.expand(f.header(QStringLiteral("Departments")));
    f.expand(pSalesNode);
    NavigatorTreeItem* pMembers = f.child(pSalesNode, QStringLiteral("Members"));
    QVERIFY(pMembers);
    f.fetch(pMembers);
    f.expand(pMembers);
    QCOMPARE(pMembers->childCount(), 1);
    QVERIFY(f.isExpanded(pPersons));
    // Lets expansions left over from the setup run out first, so that whatever is pending further
    // down comes from Ben alone.
    QTRY_VERIFY(!f.navigator()->getExpandTimer()->isActive());
    QVERIFY(f.isExpanded(pPersons));

    // Joining the department reloads its nodes and expands them again.
    Person* pBen = f.person(QStringLiteral("Ben"), QStringLiteral("Baker"));
    QVERIFY(f.isExpanded(pPersons));
    QVERIFY(pBen->addToDepartment(pSales, false, true, false, false));
    // Records what waits for expansion before the timer empties the list, as text for the failure
    // message below. An index is asked for its data only if revalidate() still accepts it;
    // otherwise its node may be gone, and "stale" is noted instead.
    QStringList strListPending;
    for (const QModelIndex& rIndex : f.navigator()->getNodesToExpand())
        strListPending << (f.model()->revalidate(rIndex).isValid() ? rIndex.data().toString() : QStringLiteral("stale"));
    QTRY_VERIFY(!f.navigator()->getExpandTimer()->isActive());
    QVERIFY2(f.isExpanded(pPersons), qPrintable(strListPending.join(QLatin1Char(','))));
    // Reports Ben as a new item, a second change after his joining the department. It starts the
    // expand timer again, which is why the timer is found active further down.
    QVERIFY(f.navigator()->itemAdded(pBen));

    // A reload may free nodes and build new ones, so the pointers taken before are not used again
    // but looked up by label.
    pPersons = f.header(QStringLiteral("Persons"));
    QCOMPARE(pPersons->getLabel(true), QStringLiteral("Persons (2)"));
    QCOMPARE(pPersons->childCount(), 2);
    pSalesNode = f.child(f.header(QStringLiteral("Departments")), QStringLiteral("Sales"));
    pMembers = f.child(pSalesNode, QStringLiteral("Members"));
    QCOMPARE(NavigatorFixture::labels(pMembers).count(), 2);
    // The expansion comes back 10 ms later.
    QVERIFY(f.navigator()->getExpandTimer()->isActive());
    QTRY_VERIFY(f.isExpanded(pPersons));
    QVERIFY(f.isExpanded(pSalesNode));
    QVERIFY(f.isExpanded(f.databaseNode()));
}

void TestNavigatorNotifications::deletedItemLeavesEveryPlace()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Department* pSales = f.department(QStringLiteral("Sales"));
    Department* pNorth = f.subDepartment(pSales, QStringLiteral("North"));
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    QVERIFY(pAnn->addToDepartment(pNorth, false, true, false, false));
    // Nodes are loaded on demand, and a place not yet loaded could not be counted, so the whole
    // tree is fetched before counting.
    f.fetchAll();
    QVERIFY(f.model()->getIndex(pNorth, SW_ITEM).isValid());
    int iPlaces = 0;
    // Walks the subtree depth first and counts the nodes that stand for North. It is a
    // std::function because the lambda has to call itself by name, and it captures iPlaces by
    // reference, so the counter must be set back to 0 before the second walk.
    std::function<void(NavigatorTreeItem*)> fnCount = [&](NavigatorTreeItem* pNode) {
        iPlaces += pNode->getObject() == pNorth ? 1 : 0;
        for (int i = 0; i < pNode->childCount(); ++i)
            fnCount(pNode->child(i));
    };
    fnCount(f.model()->getRootItem());
    QVERIFY(iPlaces >= 3); // structure, flat list, below Sales in the flat list

    // The database tells its window, which tells the navigator.
    QVERIFY(f.database()->deleteItem(pNorth));
    iPlaces = 0;
    fnCount(f.model()->getRootItem());
    QCOMPARE(iPlaces, 0);
    QVERIFY(!f.model()->getIndex(pNorth, SW_ITEM).isValid());
}

void TestNavigatorNotifications::renamedKeywordKeepsTheModelSound()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Tag* pPlaces = f.keyword(QStringLiteral("Places"));
    // The backslash separates the levels of a keyword, so this creates "Cities" below "Places".
    // The rename then has to carry a sub-keyword along as well as a tagged person.
    f.keyword(QStringLiteral("Places\\Cities"));
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    QVERIFY(pAnn->addKeywords(QList<Tag*>{pPlaces}, true));
    f.fetchAll();
    f.expand(f.header(QStringLiteral("By Keywords")));
    // The result is judged by the tree alone: the node must be found under its new label.
    const QString strNew = f.database()->renameKeyword(pPlaces, QStringLiteral("Places"), QStringLiteral("Towns"));
    Q_UNUSED(strNew)
    NavigatorTreeItem* pNode = f.child(f.header(QStringLiteral("By Keywords")), QStringLiteral("Towns"));
    QVERIFY(pNode);
    // Only the first child is compared, so sub-keywords have to come ahead of anything else the
    // node lists, such as Ann, who carries the keyword.
    QCOMPARE(NavigatorFixture::labels(pNode).first(), QStringLiteral("Cities"));
    QTRY_VERIFY(!f.navigator()->getExpandTimer()->isActive());
}

// A view may ask a node for its children once they are gone (its count
// was taken before): it finds none, and that is no fault worth a warning.
void TestNavigatorNotifications::fetchFindingNothingWarnsNothing()
{
    NavigatorFixture f;
    NavigatorTreeItem* pPersons = f.header(QStringLiteral("Persons"));
    QVERIFY(pPersons);
    QCOMPARE(pPersons->childCount(), 0);
    // Capturing starts only here, so messages from building the fixture cannot fail the test.
    // fetchMore() is then called without asking canFetchMore(), just as a view with an outdated
    // count would do.
    LogCapture aLog;
    f.model()->fetchMore(f.indexOf(pPersons));
    QCOMPARE(pPersons->childCount(), 0);
    QVERIFY2(aLog.warnings().isEmpty(), qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
}

void TestNavigatorNotifications::staleIndexIsNotExpanded()
{
    NavigatorFixture f;
    Tag* pPlaces = f.keyword(QStringLiteral("Places"));
    Department* pSales = f.department(QStringLiteral("Sales"));
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    QVERIFY(pAnn->addToDepartment(pSales, false, true, false, false));
    QVERIFY(pSales->addKeywords(QList<Tag*>{pPlaces}, true));
    NavigatorTreeItem* pKeywords = f.header(QStringLiteral("By Keywords"));
    NavigatorTreeItem* pPlacesNode = f.child(pKeywords, QStringLiteral("Places"));
    NavigatorTreeItem* pSalesNode = f.child(pPlacesNode, QStringLiteral("Sales"));
    QVERIFY(pSalesNode);
    f.fetch(pSalesNode);
    QTRY_VERIFY(!f.navigator()->getExpandTimer()->isActive());
    f.expand(pKeywords);
    f.expand(pPlacesNode);
    f.expand(pSalesNode);

    // The department's node comes back from the first refresh; the second
    // one reloads the keyword and frees it.
    const QList<QModelIndex> aListFirst =
        f.model()->refreshNodesShowingThis(nullptr, pSales, QString(), SW_ITEM, -1, false, f.tree());
    QVERIFY(aListFirst.contains(f.indexOf(pSalesNode)));
    // Taken while the node still exists. A plain QModelIndex does not follow changes in the model
    // as a QPersistentModelIndex does, so after the next call nothing in the index itself shows
    // that its node is gone; expandNode() has to find that out and return false.
    const QModelIndex aStale = f.indexOf(pSalesNode);
    const QList<QModelIndex> aListSecond =
        f.model()->deleteNodesShowingThis(nullptr, pPlaces, QString(), SW_KEYWORD, f.tree());
    Q_UNUSED(aListSecond)
    LogCapture aLog;
    QVERIFY(!f.navigator()->expandNode(aStale));
    // A node gone with a later refresh is no fault worth a warning.
    QVERIFY(!aLog.contains(QStringLiteral("WARN"), QStringLiteral("aIndex is not valid.")));

    // Through the timer: the rest is expanded, the stale one skipped.
    f.navigator()->expandNodes(aListFirst);
    QTRY_VERIFY(!f.navigator()->getExpandTimer()->isActive());
    QVERIFY(f.isExpanded(f.header(QStringLiteral("By Keywords"))));
}

void TestNavigatorNotifications::newKeywordsReloadTheirParents()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.keyword(QStringLiteral("Places"));
    NavigatorTreeItem* pKeywords = f.header(QStringLiteral("By Keywords"));
    // The header must be loaded before the next keyword arrives, otherwise the test would show a
    // first load and not a reload.
    f.fetch(pKeywords);
    QCOMPARE(NavigatorFixture::labels(pKeywords), QStringList(QStringLiteral("Places")));
    // A new group reloads "By Keywords" (the database tells the window).
    f.keyword(QStringLiteral("Skills"));
    pKeywords = f.header(QStringLiteral("By Keywords"));
    QCOMPARE(NavigatorFixture::labels(pKeywords), QStringList({"Places", "Skills"}));
    // A sub-keyword reloads its parent's nodes.
    NavigatorTreeItem* pPlaces = f.child(pKeywords, QStringLiteral("Places"));
    f.fetch(pPlaces);
    f.keyword(QStringLiteral("Places\\Cities"));
    pPlaces = f.child(f.header(QStringLiteral("By Keywords")), QStringLiteral("Places"));
    QCOMPARE(NavigatorFixture::labels(pPlaces), QStringList(QStringLiteral("Cities")));
}

void TestNavigatorNotifications::perspectivesFollow()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Perspective* pPerspective = f.database()->getPerspectives().createPerspective(QStringLiteral("Plan"), QString());
    // The test hands the news to the navigator itself here and then waits for the timer, so the
    // header is examined only after pending expansions are done.
    QVERIFY(f.navigator()->perspectiveAdded(pPerspective));
    QTRY_VERIFY(!f.navigator()->getExpandTimer()->isActive());
    NavigatorTreeItem* pHeader = f.header(QStringLiteral("Perspectives"));
    QCOMPARE(NavigatorFixture::labels(pHeader), QStringList(QStringLiteral("Plan")));
    QVERIFY(f.navigator()->selectThisItem(pPerspective, SW_PERSPECTIVE));
    // Selecting has to move the tree's current index to the perspective's node, which is the only
    // child of the header.
    QCOMPARE(f.tree()->currentIndex(), f.indexOf(pHeader->child(0)));
    QVERIFY(f.database()->deletePerspective(pPerspective));
    QVERIFY(f.navigator()->perspectiveDeleted(pPerspective));
    QCOMPARE(f.header(QStringLiteral("Perspectives"))->childCount(), 0);
}

void TestNavigatorNotifications::resizingShowsTheWidth()
{
    NavigatorFixture f;
    // The message groups digits by the default locale, so that is fixed to US English to get
    // "1,234". It is put back before the comparisons, because a failing QCOMPARE leaves the
    // function at once and would pass the changed locale on to later tests.
    const QLocale aOldLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QSize aOldSize = f.navigator()->size();
    f.navigator()->resize(1234, 300);
    // Qt may hold back the resize event of a hidden widget until it is shown, so the event is sent
    // by hand to run the handler now.
    QResizeEvent aEvent(QSize(1234, 300), aOldSize);
    QCoreApplication::sendEvent(f.navigator(), &aEvent);
    QLocale::setDefault(aOldLocale);
    QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("Width: 1,234 pixels"));
    // The tour bar takes the lowest 28 pixels and the tree the rest: with a height of 300 the tree
    // covers 0 to 272 and the bar starts at 272.
    QCOMPARE(f.navigator()->getTourBar()->geometry(), QRect(0, 300 - 28, 1234, 28));
    QCOMPARE(f.navigator()->getTreeView()->geometry(), QRect(0, 0, 1234, 300 - 28));
}

void TestNavigatorNotifications::pastedCutDepartmentIsCountedAtOnce()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Department* pSales = f.department(QStringLiteral("Sales"));
    Department* pOffice = f.department(QStringLiteral("Office"));
    f.department(QStringLiteral("Stock"));
    // Looks the header up on every call, so the label is read from the current node even if a
    // reload has replaced it.
    const auto fnLabel = [&f](const QString& strHeader) { return f.header(strHeader)->getLabel(true); };
    QCOMPARE(fnLabel(QStringLiteral("Departments")), QStringLiteral("Departments (3)"));
    QCOMPARE(fnLabel(QStringLiteral("Department Structure")), QStringLiteral("Department Structure (3)"));

    QVERIFY(f.database()->selectDepartments({pSales}));
    QVERIFY(f.database()->cutSelectedDepartments());
    // A cut department leaves the count before it is pasted anywhere: 3 becomes 2.
    QCOMPARE(fnLabel(QStringLiteral("Departments")), QStringLiteral("Departments (2)"));

    // Taken back by the paste, under the department it was pasted on.
    QVERIFY(f.database()->pasteOnDepartments({pOffice}));
    QCOMPARE(pSales->getParentDepartment(), pOffice);
    QCOMPARE(fnLabel(QStringLiteral("Departments")), QStringLiteral("Departments (3)"));
    // The flat list counts all three departments again, while the structure counts only the top
    // level. Sales now sits below Office, which leaves Office and Stock, hence 2, and Office
    // itself shows 1.
    QCOMPARE(fnLabel(QStringLiteral("Department Structure")), QStringLiteral("Department Structure (2)"));
    NavigatorTreeItem* pOfficeNode = f.child(f.header(QStringLiteral("Department Structure")), QStringLiteral("Office"));
    QVERIFY(pOfficeNode);
    QCOMPARE(pOfficeNode->getLabel(true), QStringLiteral("Office (1)"));
}
