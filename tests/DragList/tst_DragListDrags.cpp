/*
 * Drags rows out of the list tool window and checks what arrives in the drag pool. A test builds a
 * DragListFixture, fills its database or one of the main window's tables, puts the tool window
 * into a mode and has rows dragged through dragRows. The results are read back from the fixture:
 * iDrags counts the drags that ran, aMoveCursor holds the cursor used and eAnswer decides how the
 * drop is answered. The mode must be set before the rows are picked, since it decides what the
 * rows stand for.
 */
#include "tst_DragListDrags.h"

#include "DragListFixture.h"
#include "International/Language.h"

#include <QtTest>

void TestDragListDrags::itemDragsFillThePool_data()
{
    // The enums travel as int, so they need no metatype registration; the test casts its results
    // to int to compare them.
    QTest::addColumn<int>("iMode");
    QTest::addColumn<int>("iPoolMode");
    QTest::addColumn<int>("iItemType");
    QTest::newRow("departments") << int(DRAG_MODE_DEPARTMENTS) << int(DP_DEPARTMENTS) << int(ORGA_ITEM_DEPARTMENT);
    QTest::newRow("workgroups") << int(DRAG_MODE_WORKGROUPS) << int(DP_WORKGROUPS) << int(ORGA_ITEM_WORKGROUP);
    QTest::newRow("persons") << int(DRAG_MODE_PERSONS) << int(DP_PERSONS) << int(ORGA_ITEM_PERSON);
    QTest::newRow("roles") << int(DRAG_MODE_ROLES) << int(DP_ROLES) << int(ORGA_ITEM_ROLE);
    QTest::newRow("material resources") << int(DRAG_MODE_MATERIALS) << int(DP_MATERIALS) << int(ORGA_ITEM_MATERIAL);
}

void TestDragListDrags::itemDragsFillThePool()
{
    QFETCH(int, iMode);
    QFETCH(int, iPoolMode);
    QFETCH(int, iItemType);
    DragListFixture aFixture;
    aFixture.fill();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(iMode, aFixture.db());
    QVERIFY(pToolWindow->getListWidget()->count() > 0);
    DragListFixture::dragRows(pToolWindow, {0});
    QCOMPARE(aFixture.iDrags, 1);
    QCOMPARE(int(aFixture.pool()->whatIsIn()), iPoolMode);
    QCOMPARE(aFixture.pool()->getOrgaDB(), aFixture.db());
    QCOMPARE(aFixture.pool()->getItems().count(), 1);
    QCOMPARE(int(aFixture.pool()->getItems().first()->getItemType()), iItemType);
    // The drag has run to its end inside dragRows, so the flag must be down again here.
    QVERIFY(!aFixture.window()->bDragInProgress);
}

void TestDragListDrags::onePersonGivesTheSingularCursor()
{
    DragListFixture aFixture;
    aFixture.fill();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_PERSONS, aFixture.db());
    DragListFixture::dragRows(pToolWindow, {1});
    // QPixmap has no comparison operator, so the cursors are compared as images, pixel by pixel.
    QCOMPARE(aFixture.aMoveCursor.toImage(), aFixture.window()->getCursorPersons(1, false).pixmap().toImage());
    DragListFixture::dragRows(pToolWindow, {0, 1});
    QCOMPARE(aFixture.pool()->getPersons().count(), 2);
    QCOMPARE(aFixture.aMoveCursor.toImage(), aFixture.window()->getCursorPersons(2, false).pixmap().toImage());
}

void TestDragListDrags::keywordRowsGiveNamesAndKeys()
{
    DragListFixture aFixture;
    aFixture.fill();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_KEYWORDS, aFixture.db());
    QCOMPARE(pToolWindow->getListWidget()->count(), 2);
    DragListFixture::dragRows(pToolWindow, {0, 1});
    QCOMPARE(aFixture.pool()->whatIsIn(), DP_KEYWORDS);
    QCOMPARE(aFixture.pool()->getKeywords().count(), 2);
    // Keyword rows carry no key of their own: the number falls back to -1 and the rest after the
    // semicolon stays empty.
    QCOMPARE(aFixture.pool()->getEntryKeys(), QStringList({"-1;", "-1;"}));
}

void TestDragListDrags::everyKeyHasItsOwnRow()
{
    DragListFixture aFixture;
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    DragListWidget* pList = pToolWindow->getListWidget();
    // Starts from an empty list, so that rows 0 to 2 are just the three made below.
    pList->clear();
    // Passing the list to the constructor appends the item and gives it to the list, so pEntry can
    // be reused without a delete.
    auto* pEntry = new QListWidgetItem(QStringLiteral("Berg, Bo"), pList);
    pEntry->setData(Qt::UserRole, QStringLiteral("12;Alpha!!names.nsf"));
    new QListWidgetItem(QStringLiteral("Plain"), pList);
    pEntry = new QListWidgetItem(QString(), pList);
    pEntry->setData(Qt::UserRole, QStringLiteral("0;ignored"));
    // Selecting row after row adds up only with a multiple selection mode; in single selection the
    // last row alone would stay selected.
    for (int i = 0; i < pList->count(); ++i)
        pList->item(i)->setSelected(true);
    QStringList strListNames;
    QStringList strListKeys;
    QVERIFY(pList->addSelectedItems(&strListNames, &strListKeys));
    // The empty row with number 0 is left out; the plain row has no rest of
    // its own and takes none from the row before.
    QCOMPARE(strListNames, QStringList({"Berg, Bo", "Plain"}));
    QCOMPARE(strListKeys, QStringList({"12;Alpha!!names.nsf", "-1;"}));
    QString strText = QStringLiteral("unchanged");
    // The rows are 0 to 2, so 3 is one past the end: the call returns false and leaves the text it
    // was given untouched.
    QVERIFY(!pList->myGetEntry(3, &strText, nullptr));
    QCOMPARE(strText, QStringLiteral("unchanged"));
    // The colon before the closing quote makes the difference; the quotes are part of the text
    // that is tested.
    QVERIFY(DragListWidget::isAddressbook(QStringLiteral("\"NAMES:\"")));
    QVERIFY(!DragListWidget::isAddressbook(QStringLiteral("\"NAMES\"")));
}

void TestDragListDrags::countryDragNeedsASelection()
{
    DragListFixture aFixture;
    // The rows come from the country table set up here, so the database needs no filling.
    aFixture.window()->initializeCountries();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_COUNTRIES, aFixture.db());
    DragListWidget* pList = pToolWindow->getListWidget();
    QVERIFY(pList->count() > 1);
    QCOMPARE(pList->selectionMode(), QAbstractItemView::SingleSelection);
    // Makes row 0 current without selecting it. A current row alone must not start a drag, only a
    // selected one.
    pList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    pList->clearSelection();
    pList->startDragOfSelection();
    QCOMPARE(aFixture.iDrags, 0);
    QCOMPARE(aFixture.pool()->whatIsIn(), DP_EMPTY);

    DragListFixture::dragRows(pToolWindow, {1});
    QCOMPARE(aFixture.iDrags, 1);
    QCOMPARE(aFixture.pool()->whatIsIn(), DP_COUNTRY);
    QVERIFY(aFixture.pool()->getCountry());
}

void TestDragListDrags::languagesDrag()
{
    DragListFixture aFixture;
    aFixture.window()->initializeLanguages();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_LANGUAGES, aFixture.db());
    QVERIFY(pToolWindow->getListWidget()->count() > 2);
    DragListFixture::dragRows(pToolWindow, {0, 2});
    QCOMPARE(aFixture.pool()->whatIsIn(), DP_LANGUAGES);
    QCOMPARE(aFixture.pool()->getLanguages().count(), 2);
}

void TestDragListDrags::acceptedDepartmentDropRefreshes_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bRefresh");
    QTest::newRow("accepted") << int(Qt::MoveAction) << true;
    QTest::newRow("refused") << int(Qt::IgnoreAction) << false;
}

void TestDragListDrags::acceptedDepartmentDropRefreshes()
{
    QFETCH(int, iAnswer);
    QFETCH(bool, bRefresh);
    DragListFixture aFixture;
    aFixture.fill();
    // Must be set before the drag, because the drop is answered while dragRows is still running.
    aFixture.eAnswer = Qt::DropAction(iAnswer);
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    // Taken after the window's first fill, so that only refills caused by the drop count below.
    const int iFills = pToolWindow->getFillCount();
    DragListFixture::dragRows(pToolWindow, {0});
    // An accepted drop only requests the refresh; the refill runs later from the event loop, which
    // QTRY_VERIFY keeps going. Accepted gives iFills + 1, refused stays at iFills.
    QCOMPARE(pToolWindow->isRefreshPending(), bRefresh);
    QTRY_VERIFY(!pToolWindow->isRefreshPending());
    QCOMPARE(pToolWindow->getFillCount(), iFills + (bRefresh ? 1 : 0));
}

void TestDragListDrags::deletedItemIsNeverDragged()
{
    DragListFixture aFixture;
    aFixture.fill();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_MATERIALS, aFixture.db());
    DragListWidget* pList = pToolWindow->getListWidget();
    QCOMPARE(pList->count(), 1);
    pList->item(0)->setSelected(true);
    QCOMPARE(pList->getSelectedItemsAsList().count(), 1);
    // Takes the item away without refilling the list. From here on the row must give no item,
    // instead of a pointer to something already freed.
    aFixture.db()->deleteListElementsPhysically();
    QVERIFY(pList->getSelectedItemsAsList().isEmpty());
    DragListFixture::dragRows(pToolWindow, {0});
    QCOMPARE(aFixture.iDrags, 0);
    QVERIFY(aFixture.pool()->getItems().isEmpty());
}

void TestDragListDrags::noDatabaseNoDrag()
{
    DragListFixture aFixture;
    aFixture.fill();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    QVERIFY(pToolWindow->getListWidget()->count() > 0);
    // A row is made current while the database is still there, so the change below is what
    // prevents the drag.
    pToolWindow->getListWidget()->setCurrentRow(0);
    pToolWindow->updateEntries(DRAG_MODE_ADDRESSBOOK_PERSONS, nullptr, false, false, false, false, false, false);
    pToolWindow->getListWidget()->startDragOfSelection();
    QCOMPARE(aFixture.iDrags, 0);
}
