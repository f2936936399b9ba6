/*
 * Tests the navigator's tree from the model's side: which nodes it builds, their labels, counts
 * and order, and what clicks, drags and drops on them do. Apart from the sample file test, each
 * runs on its own NavigatorFixture, adds a few items, finds nodes by label and fetches their
 * children where needed. Dragged items travel in the window's DragPool while the mime data carries
 * only a marker, so the drag tests check both. Since the pool outlives a single drag, its content
 * carries over from one step of a test to the next.
 */
#include "tst_NavigatorTree.h"

#include "NavigatorFixture.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPointer>

#include <functional>
#include <memory>

namespace
{
// Goes three levels up from the test data directory set at build time, and cleanPath() removes the
// dots: "/a/b/c/d" gives "/a/samples/Sample.xml". It does not check that the file exists; a
// missing one shows when the database fails to load.
QString sampleFile()
{
    return QDir::cleanPath(QStringLiteral(QM_TEST_DATA_DIR) + QStringLiteral("/../../../samples/Sample.xml"));
}
} // namespace

void TestNavigatorTree::sampleTreePassesTheModelTester()
{
    WindowFixture f;
    OrganizationDB* pOrgaDB = f.window()->getDatabases()->loadXMLDatabase(sampleFile());
    QVERIFY(pOrgaDB);
    ExplorerMDI* pExplorer = pOrgaDB->getExplorerMDI();
    QVERIFY(pExplorer);
    NavigatorTreeModel* pModel = pExplorer->getNavigator()->getModel();
    // Attached before the nodes are fetched, so the tester watches every row inserted by the walk
    // below.
    QAbstractItemModelTester aTester(pModel, QAbstractItemModelTester::FailureReportingMode::QtTest);

    NavigatorTreeItem* pDatabaseNode = pModel->getRootItem()->child(0);
    QCOMPARE(pDatabaseNode->getLabel(true), QStringLiteral("XML: ") + pOrgaDB->getTitle());
    QVERIFY(pExplorer->getNavigator()->getTreeView()->isExpanded(pModel->createIndex(pDatabaseNode)));
    QCOMPARE(NavigatorFixture::labels(pDatabaseNode),
             QStringList({"Department Structure", "Workgroup Structure", "Departments", "Material Resources",
                          "Persons", "Roles", "Workgroups", "Perspectives", "By Categories", "By Keywords",
                          "By Country", "By Language"}));

    // Every node fetched, level by level, under the tester's eyes.
    std::function<int(NavigatorTreeItem*)> fnFetch = [&](NavigatorTreeItem* pNode) {
        // The walk starts at the root item, which may have no valid index, so only nodes with one
        // are asked to fetch.
        const QModelIndex aIndex = pModel->createIndex(pNode);
        if (aIndex.isValid() && pModel->canFetchMore(aIndex))
            pModel->fetchMore(aIndex);
        // Counts the node itself plus all nodes below it. A child whose row() differs from its
        // position adds -100000 instead of its subtree, so one wrong row pulls the total far below
        // the 20 demanded: 300 nodes with one such child end near -99700.
        int iNodes = 1;
        for (int i = 0; i < pNode->childCount(); ++i)
            iNodes += pNode->child(i)->row() == i ? fnFetch(pNode->child(i)) : -100000;
        return iNodes;
    };
    QVERIFY(fnFetch(pModel->getRootItem()) > 20);
    pOrgaDB->close(true);
    // Objects released with deleteLater() normally wait for the event loop. Sending their events
    // here deletes them while the window fixture still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestNavigatorTree::mappingFileWithoutCountriesOrLanguages()
{
    NavigatorFixture f;
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("mapping")) + QStringLiteral("/Plain.fil");
    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    // The file has nothing but a version in its general section, so the mapper finds no fields for
    // countries or languages.
    aFile.write("[General]\nVersion=2020-01-01\n");
    aFile.close();
    DBMapper aMapper(strFile);
    f.database()->setDBMapper(&aMapper);
    QVERIFY(!f.database()->supportsCountries() && !f.database()->supportsLanguages());
    // The window is opened after the mapper is set, because the headers depend on what the
    // database supports at that time.
    f.openWindow(false);
    // Two fewer than the twelve headers of the sample database: "By Country" and "By Language" are
    // left out.
    QCOMPARE(f.databaseNode()->childCount(), 10);
    NavigatorTreeItem* pPerspectives = f.header(QStringLiteral("Perspectives"));
    QVERIFY(pPerspectives);
    // An unsupported kind can also keep its header: "Perspectives" is still listed but disabled.
    // The check further down makes sure that this is the unsupported case.
    QCOMPARE(f.model()->flags(f.indexOf(pPerspectives)).testFlag(Qt::ItemIsEnabled),
             f.database()->supportsPerspectives());
    QVERIFY(!f.database()->supportsPerspectives());
    // The order matters: the mapper is a local declared after the fixture and is destroyed before
    // it. The window is closed and the database lets go of the mapper first, so neither is left
    // with a pointer to it.
    f.closeWindow();
    f.database()->setDBMapper(nullptr);
}

void TestNavigatorTree::countsAndOrder()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Department* pSales = f.department(QStringLiteral("Sales"));
    for (const char* pszName : {"North", "South", "East"})
        f.subDepartment(pSales, QLatin1String(pszName));
    f.department(QStringLiteral("Beta"));
    f.department(QStringLiteral("alpha"));

    NavigatorTreeItem* pStructure = f.header(QStringLiteral("Department Structure"));
    QVERIFY(f.child(pStructure, QStringLiteral("Sales")));
    QCOMPARE(f.child(pStructure, QStringLiteral("Sales"))->getLabel(true), QStringLiteral("Sales (3)"));
    // The flat list counts every level: Sales, its three sub-departments, "Beta" and "alpha" make
    // 6, while the Sales node counts only the 3 directly below it.
    QCOMPARE(f.header(QStringLiteral("Departments"))->getLabel(true), QStringLiteral("Departments (6)"));

    const QStringList strListFlat = NavigatorFixture::labels(f.header(QStringLiteral("Departments")));
    // Sorting has to ignore case, as a plain comparison of character codes would put "Beta" before
    // "alpha". "East" coming after "Beta" shows that sub-departments are sorted in among the
    // others.
    QVERIFY2(strListFlat.indexOf(QStringLiteral("alpha")) < strListFlat.indexOf(QStringLiteral("Beta")),
             qPrintable(strListFlat.join(QLatin1Char(','))));
    QVERIFY(strListFlat.indexOf(QStringLiteral("Beta")) < strListFlat.indexOf(QStringLiteral("East")));

    // No material resources: no expander on their header.
    NavigatorTreeItem* pMaterials = f.header(QStringLiteral("Material Resources"));
    QVERIFY(!f.model()->hasChildren(f.indexOf(pMaterials)));
    // A count of zero is left out of the label, so there is no "(0)".
    QCOMPARE(pMaterials->getLabel(true), QStringLiteral("Material Resources"));
}

void TestNavigatorTree::groupChildrenInStoredOrder()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Department* pSales = f.department(QStringLiteral("Sales"));
    // Created against the alphabet, so that a list sorted by name could differ from the stored
    // one.
    f.subDepartment(pSales, QStringLiteral("Zulu"));
    f.subDepartment(pSales, QStringLiteral("Alpha"));
    Person* pBoss = f.person(QStringLiteral("Ada"), QStringLiteral("Boss"));
    Person* pMember = f.person(QStringLiteral("Bob"), QStringLiteral("Member"));
    // The second argument is the only difference between the two calls; it makes the boss the
    // manager, who gets a node of his own instead of a place under "Members".
    QVERIFY(pBoss->addToDepartment(pSales, true, true, false, false));
    QVERIFY(pMember->addToDepartment(pSales, false, true, false, false));

    NavigatorTreeItem* pNode = f.child(f.header(QStringLiteral("Department Structure")), QStringLiteral("Sales"));
    QVERIFY(pNode);
    f.fetch(pNode);
    const QStringList strList = NavigatorFixture::labels(pNode);
    // The four are the manager, "Members" and the two sub-departments, in that order.
    QVERIFY2(strList.count() == 4, qPrintable(strList.join(QLatin1Char(','))));
    QVERIFY2(strList.at(0).startsWith(QStringLiteral("Manager: ")), qPrintable(strList.join(QLatin1Char(','))));
    // The expected order is read from the department itself, so the test holds for whatever order
    // the database keeps.
    QStringList strListStored;
    for (Department* pSub : pSales->getSubDepartments().getDepartments())
        strListStored << pSub->getName(true, true, true);
    QCOMPARE(strListStored.count(), 2);
    QCOMPARE(strList.mid(1), QStringList(QStringLiteral("Members")) + strListStored);
    QCOMPARE(pNode->child(2)->showsWhat(), SW_STRUCTURE_DEPARTMENT);
    QVERIFY(f.child(pNode->child(1), pMember->getName(true, true, true)));

    // A refresh of the department announces exactly the rows it inserts.
    f.model()->refreshNodesShowingThis(nullptr, pSales, QString(), SW_ITEM, -1, false, f.tree());
    // pNode is used again without a new lookup: the refresh replaces the children of the structure
    // node but has to leave the node itself in place.
    QCOMPARE(NavigatorFixture::labels(pNode).mid(1), QStringList(QStringLiteral("Members")) + strListStored);
}

void TestNavigatorTree::roleTree()
{
    NavigatorFixture f;
    QAbstractItemModelTester aTester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sales exists as a role of its own besides its two sub-roles, while Admin appears only as the
    // first part of two roles. That decides whether the node shows a real role or a dummy.
    f.role(QStringLiteral("Sales"), QString());
    f.role(QStringLiteral("Sales"), QStringLiteral("North"));
    f.role(QStringLiteral("Sales"), QStringLiteral("South"));
    f.role(QStringLiteral("Admin"), QStringLiteral("Europe"));
    f.role(QStringLiteral("Admin"), QStringLiteral("Asia"));

    NavigatorTreeItem* pRoles = f.header(QStringLiteral("Roles"));
    LogCapture aLog;
    f.fetch(pRoles);
    QVERIFY2(pRoles->childCount() > 0, qPrintable(aLog.lines().join(QLatin1Char('|'))));
    QVERIFY2(NavigatorFixture::labels(pRoles) == QStringList({"Admin", "Sales"}), qPrintable(NavigatorFixture::labels(pRoles).join(QLatin1Char(','))));
    NavigatorTreeItem* pSales = f.child(pRoles, QStringLiteral("Sales"));
    QCOMPARE(pSales->showsWhat(), SW_ROLE);
    QCOMPARE(pSales->getRolePath(), QStringList(QStringLiteral("Sales")));
    QCOMPARE(NavigatorFixture::labels(pSales), QStringList({"North", "South"}));
    QCOMPARE(pSales->child(0)->showsWhat(), SW_ROLE);

    NavigatorTreeItem* pAdmin = f.child(pRoles, QStringLiteral("Admin"));
    // No role is named just "Admin", so its node gets a dummy that only holds "Asia" and "Europe"
    // together. These two come out sorted although Europe was created first.
    QCOMPARE(pAdmin->showsWhat(), SW_DUMMY_ROLE);
    QCOMPARE(pAdmin->getLabel(true),
             QStringLiteral("Admin (%1)").arg(f.database()->countItemsCarryingThisRolePath(QStringLiteral("Admin"))));
    QCOMPARE(NavigatorFixture::labels(pAdmin), QStringList({"Asia", "Europe"}));
}

void TestNavigatorTree::dummyRolesAreFreedWithTheirNode()
{
    NavigatorFixture f;
    f.role(QStringLiteral("Admin"), QStringLiteral("Europe"));
    NavigatorTreeItem* pRoles = f.header(QStringLiteral("Roles"));
    NavigatorTreeItem* pAdmin = f.child(pRoles, QStringLiteral("Admin"));
    QVERIFY(pAdmin);
    // A QPointer turns null when its object is destroyed, which allows the check below without
    // touching freed memory.
    QPointer<Item> pDummy = pAdmin->getItem();
    QVERIFY(pDummy);
    QCOMPARE(pDummy->getItemType(), ORGA_ITEM_DUMMY_ROLE);
    // Dragged, the dummy sits in the pool, which must let go of it.
    f.window()->getDragPool()->insertItems(f.database(), DP_EMPTY, QList<Item*>{pDummy.data()}, QPoint());
    // Reloads the role nodes, which frees the old Admin node and its dummy with it. pAdmin must
    // not be used from here on.
    f.model()->refreshNodesShowingThis(nullptr, nullptr, QString(), SW_ROLES, 3, true, f.tree());
    QVERIFY(pDummy.isNull());
    QVERIFY(f.window()->getDragPool()->getItems().isEmpty());
}

void TestNavigatorTree::openShowsTheViewOfTheKind_data()
{
    // An empty strChild means that the header itself is clicked. Window types are passed as int
    // because QFETCH needs a type known to Qt's meta-type system.
    QTest::addColumn<QString>("strHeader");
    QTest::addColumn<QString>("strChild");
    QTest::addColumn<int>("iWindowType");
    QTest::newRow("Persons: the person table") << "Persons" << QString() << int(EWT_PERSON_TABLE);
    QTest::newRow("Departments: the department table") << "Departments" << QString() << int(EWT_DEPARTMENT_TABLE);
    QTest::newRow("Workgroups: the workgroup table") << "Workgroups" << QString() << int(EWT_WORKGROUP_TABLE);
    QTest::newRow("a department of the structure: its chart")
        << "Department Structure" << "Sales" << int(EWT_DEPARTMENT_GRAPH);
    // The same department opens a different view depending on where it is clicked: its chart in
    // the structure, its relations in the flat list.
    QTest::newRow("a flat department: its relations") << "Departments" << "Sales" << int(EWT_ITEM_GRAPH);
    QTest::newRow("a keyword: its graph") << "By Keywords" << "Places" << int(EWT_KEYWORD_GRAPH);
    QTest::newRow("By Keywords: nothing") << "By Keywords" << QString() << int(EWT_NONE);
}

void TestNavigatorTree::openShowsTheViewOfTheKind()
{
    QFETCH(QString, strHeader);
    QFETCH(QString, strChild);
    QFETCH(int, iWindowType);
    NavigatorFixture f;
    f.department(QStringLiteral("Sales"));
    f.keyword(QStringLiteral("Places"));
    NavigatorTreeItem* pNode = f.header(strHeader);
    if (!strChild.isEmpty())
        pNode = f.child(pNode, strChild);
    QVERIFY(pNode);
    f.model()->navigatorItemClicked(f.indexOf(pNode));
    // Shown later, by the document window's show timer.
    QCOMPARE(int(f.explorer()->showsWhat()), int(EWT_NONE));
    QTRY_COMPARE(int(f.explorer()->showsWhat()), iWindowType);
}

void TestNavigatorTree::rightPressThenClickOpensNothing()
{
    NavigatorFixture f;
    const QModelIndex aIndex = f.indexOf(f.header(QStringLiteral("Persons")));
    // The model remembers the button of the last press, since a click reaches it without one.
    // After a right press the click must open nothing.
    f.model()->notePress(Qt::RightButton);
    f.model()->navigatorItemClicked(aIndex);
    QCoreApplication::processEvents();
    QCOMPARE(int(f.explorer()->showsWhat()), int(EWT_NONE));
    // The same index now opens the person table, which shows that the button held the click back
    // and not the node.
    f.model()->notePress(Qt::LeftButton);
    f.model()->navigatorItemClicked(aIndex);
    QTRY_COMPARE(int(f.explorer()->showsWhat()), int(EWT_PERSON_TABLE));
}

void TestNavigatorTree::dragCarriesOnlyTheMarker()
{
    NavigatorFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    Person* pBen = f.person(QStringLiteral("Ben"), QStringLiteral("Baker"));
    f.keyword(QStringLiteral("Places"));
    NavigatorTreeItem* pPersons = f.header(QStringLiteral("Persons"));
    f.fetch(pPersons);
    NavigatorTreeItem* pKeyword = f.child(f.header(QStringLiteral("By Keywords")), QStringLiteral("Places"));
    // The keyword sits between the two persons on purpose: the pool must end up with Ann and Ben
    // only, in the order of the indexes.
    const QModelIndexList aList{f.indexOf(pPersons->child(0)), f.indexOf(pKeyword), f.indexOf(pPersons->child(1))};
    // The caller owns what mimeData() returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> pData(f.model()->mimeData(aList));
    QVERIFY(pData);
    QCOMPARE(pData->formats(), QStringList(QStringLiteral("application/Internal")));
    QCOMPARE(QString::fromUtf8(pData->data(QStringLiteral("application/Internal"))),
             QStringLiteral("Look into AppWin::DragPool"));
    DragPool* pPool = f.window()->getDragPool();
    QCOMPARE(pPool->getItems(), QList<Item*>({pAnn, pBen}));
    QCOMPARE(pPool->whatIsIn(), DP_PERSONS);

    // A header drags nothing into the pool but still carries the marker.
    std::unique_ptr<QMimeData> pHeaderData(f.model()->mimeData({f.indexOf(pPersons)}));
    QVERIFY(pHeaderData->hasFormat(QStringLiteral("application/Internal")));
    // The pool still holds the persons of the drag before; a header neither adds to it nor empties
    // it.
    QCOMPARE(pPool->getItems(), QList<Item*>({pAnn, pBen}));
    QVERIFY(!f.model()->flags(f.indexOf(pPersons)).testFlag(Qt::ItemIsDragEnabled));
}

void TestNavigatorTree::dropsAreRefusedOrAccepted()
{
    NavigatorFixture f;
    f.keyword(QStringLiteral("Places"));
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    NavigatorTreeItem* pKeywords = f.header(QStringLiteral("By Keywords"));
    NavigatorTreeItem* pPlaces = f.child(pKeywords, QStringLiteral("Places"));
    NavigatorTreeItem* pPersons = f.header(QStringLiteral("Persons"));
    f.fetch(pPersons);
    // Besides returning the marker, this call puts Ann into the pool, so the drops below have
    // something to work on.
    std::unique_ptr<QMimeData> pOwn(f.model()->mimeData({f.indexOf(pPersons->child(0))}));

    // Row and column -1 mean a drop directly on the given node. The header and the database node
    // stand for no keyword to tag with, so both refuse.
    QVERIFY(!f.model()->dropMimeData(pOwn.get(), Qt::CopyAction, -1, -1, f.indexOf(pKeywords)));
    QVERIFY(!f.model()->dropMimeData(pOwn.get(), Qt::CopyAction, -1, -1, f.indexOf(f.databaseNode())));
    QVERIFY(f.model()->dropMimeData(nullptr, Qt::IgnoreAction, -1, -1, f.indexOf(pKeywords)));

    // Data of the same format from elsewhere is refused, even on a keyword.
    QMimeData aForeign;
    // Format and bytes equal those of the model's own drag, so the content alone cannot decide;
    // the model has to recognize the data in another way.
    aForeign.setData(QStringLiteral("application/Internal"), "Look into AppWin::DragPool");
    QVERIFY(!f.model()->dropMimeData(&aForeign, Qt::CopyAction, -1, -1, f.indexOf(pPlaces)));
    // Ann must still be untagged here, or the count of 1 at the end would not prove that the
    // accepted drop did the tagging.
    QVERIFY(pAnn->getKeywords().isEmpty());

    // The model's own drag onto the keyword tags the person.
    QVERIFY(f.model()->dropMimeData(pOwn.get(), Qt::CopyAction, -1, -1, f.indexOf(pPlaces)));
    QCOMPARE(pAnn->getKeywords().count(), 1);
}

// A drag from the navigator of another open database is this program's
// own: the drop tags the target database's namesake of the dragged person.
void TestNavigatorTree::dragFromAnotherDatabasesNavigator()
{
    NavigatorFixture f;
    f.keyword(QStringLiteral("Places"));
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    NavigatorTreeItem* pPlaces = f.child(f.header(QStringLiteral("By Keywords")), QStringLiteral("Places"));

    OrganizationDB aOther(nullptr, nullptr, true, true);
    aOther.setTitle(QStringLiteral("Other"));
    Person* pOtherAnn = aOther.createAPerson(QStringLiteral("Ann Archer"), nullptr);
    QVERIFY(pOtherAnn);
    {
        // The inner block ends the life of this model before the other database deletes its items,
        // so no node is left pointing to a deleted person.
        NavigatorTreeModel aOtherModel(&aOther, nullptr);
        // The fixture's helpers work on its own navigator, so the header is searched by hand here.
        // getLabel(false) gives the label without the count.
        NavigatorTreeItem* pOtherPersons = nullptr;
        NavigatorTreeItem* pOtherDatabase = aOtherModel.getRootItem()->child(0);
        for (int i = 0; i < pOtherDatabase->childCount(); ++i)
            if (pOtherDatabase->child(i)->getLabel(false) == QLatin1String("Persons"))
                pOtherPersons = pOtherDatabase->child(i);
        QVERIFY(pOtherPersons);
        const QModelIndex aPersons = aOtherModel.createIndex(pOtherPersons);
        if (aOtherModel.canFetchMore(aPersons))
            aOtherModel.fetchMore(aPersons);
        QCOMPARE(pOtherPersons->childCount(), 1);
        std::unique_ptr<QMimeData> pData(aOtherModel.mimeData({aOtherModel.createIndex(pOtherPersons->child(0))}));

        QVERIFY(f.model()->dropMimeData(pData.get(), Qt::CopyAction, -1, -1, f.indexOf(pPlaces)));
    }
    // The drop found this database's Ann by name and tagged her; her namesake in the other
    // database stays as she was.
    QCOMPARE(pAnn->getKeywords().count(), 1);
    QVERIFY(pOtherAnn->getKeywords().isEmpty());
    // The pool may still hold the other database's Ann, so it is emptied before the next line
    // deletes her.
    f.window()->getDragPool()->clear();
    aOther.deleteListElementsPhysically();
}

void TestNavigatorTree::childOutOfRange()
{
    NavigatorFixture f;
    LogCapture aLog;
    // Tests the rows just outside both ends of the valid range, -1 and childCount(). Each must
    // give a null pointer and log one warning, which makes 2.
    QVERIFY(!f.databaseNode()->child(-1));
    QVERIFY(!f.databaseNode()->child(f.databaseNode()->childCount()));
    QCOMPARE(aLog.countWarnings(QStringLiteral("Out of range. iRow = ")), 2);
}
