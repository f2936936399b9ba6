/*
 * Opens document windows in a real main window and checks which view they show, what they log, and
 * what reaches the history, the recent lists and the modified mark. Tests that need a window build
 * a WindowFixture and set up items, settings or a mapping file before openWindow(), because the
 * window picks its first view while it opens. Later views are requested through showThis(), whose
 * last argument decides whether the request is carried out at once or waits for the event loop;
 * waiting requests are checked only after events have run. A LogCapture is created just before the
 * step whose messages count.
 */
#include "tst_ExplorerMDI.h"

#include "WindowFixture.h"

#include "Browser/Browser.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DesktopWindow/DesktopWindow.h"
#include "ItemGraph/ItemGraph.h"
#include "LogCapture.h"
#include "MySettings/MySettings.h"
#include "Navigator/Navigator.h"
#include "RecentThings/RecentThings.h"
#include "Tagging/Tag.h"

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QImage>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

// Runs before each data row and also serves the tests without a WindowFixture, whose constructor
// resets the settings itself.
void TestExplorerMDI::init()
{
    TestSupport::resetSettings();
}

// iShowWhat is the stored default, iExpected the view type that results. The relation graph and
// the perspective need an object, which a window just opening does not have, so the chart (1)
// takes their place. The chart in turn gives way to the placeholder (0) above 100 departments.
void TestExplorerMDI::initialView_data()
{
    QTest::addColumn<bool>("bDefaultView");
    QTest::addColumn<int>("iShowWhat");
    QTest::addColumn<int>("iDepartments");
    QTest::addColumn<int>("iExpected");
    QTest::addColumn<QString>("strWarning");

    QTest::newRow("without the flag: placeholder") << false << 1 << 3 << 0 << QString();
    QTest::newRow("relation graph becomes the chart, 100 departments") << true << 9 << 100 << 1 << QString();
    QTest::newRow("relation graph, 101 departments: placeholder") << true << 9 << 101 << 0 << QString();
    QTest::newRow("perspective becomes the chart") << true << 8 << 2 << 1 << QString();
    QTest::newRow("placeholder stored becomes the chart") << true << 0 << 2 << 1 << QString();
    QTest::newRow("person table") << true << 5 << 2 << 5 << QString();
    // The limit on departments concerns the chart only: 200 of them do not keep the workgroup
    // graph from opening.
    QTest::newRow("workgroup graph") << true << 2 << 200 << 2 << QString();
    QTest::newRow("above 13 becomes the chart") << true << 14 << 2 << 1 << "Unsupported eWhat: 14";
    QTest::newRow("negative becomes the chart") << true << -3 << 2 << 1 << "Unsupported eWhat: -3";
    // Both rules apply one after the other: 99 is unknown and becomes the chart, and 101
    // departments turn the chart into the placeholder.
    QTest::newRow("out of range, 101 departments") << true << 99 << 101 << 0 << "Unsupported eWhat: 99";
}

void TestExplorerMDI::initialView()
{
    QFETCH(bool, bDefaultView);
    QFETCH(int, iShowWhat);
    QFETCH(int, iDepartments);
    QFETCH(int, iExpected);
    QFETCH(QString, strWarning);

    WindowFixture f;
    f.departments(iDepartments);
    // Must be stored before openWindow(), since the window reads it while opening. With
    // bDefaultView false it has no effect.
    MySettings().setDefaultWindowToShow(iShowWhat);
    LogCapture aLog;
    ExplorerMDI* pExplorer = f.openWindow(bDefaultView);
    QCOMPARE(static_cast<int>(pExplorer->showsWhat()), iExpected);
    // The first view is there at once, and the shown widget is the one of
    // the type.
    QCOMPARE(pExplorer->getDepartmentGraph() != nullptr, iExpected == 1);
    QCOMPARE(pExplorer->getBrowser() != nullptr, iExpected == 5);
    // The main window is not shown in this test, so isVisible() would be false for each view;
    // isHidden() tells whether the widget itself was hidden.
    QCOMPARE(pExplorer->getDummyDataWin()->isHidden(), iExpected != 0);
    // The first view counts as a history entry, even when it is the placeholder.
    QCOMPARE(pExplorer->getHistory().count(), 1);
    if (strWarning.isEmpty())
        QCOMPARE(aLog.countWarnings(QStringLiteral("Unsupported eWhat")), 0);
    else
        QVERIFY2(aLog.contains(QStringLiteral("WARN"), strWarning), qPrintable(aLog.lines().join('\n')));
    QVERIFY(aLog.errors().isEmpty());
}

// A database with a mapping file takes its first view from OpenView. Unlike the stored default,
// the value is not corrected: types 8 and 9 without an object, and the unknown 14, end in an error
// and leave the placeholder.
void TestExplorerMDI::mappingFileOpenView_data()
{
    QTest::addColumn<QString>("strOpenView");
    QTest::addColumn<int>("iDepartments");
    QTest::addColumn<int>("iExpected");
    QTest::addColumn<QString>("strError");

    QTest::newRow("perspective without object") << "8" << 0 << 0 << "!pObject, Perspective cannot be shown.";
    QTest::newRow("relation graph without object") << "9" << 0 << 0 << "!pObject, Item cannot be shown.";
    QTest::newRow("no OpenView: placeholder, whatever ShowWhat holds") << "" << 0 << 0 << QString();
    QTest::newRow("workgroup table") << "4" << 0 << 4 << QString();
    // The mapped value stands: the more-than-100 rule is the stored default's.
    QTest::newRow("the chart, 101 departments") << "1" << 101 << 1 << QString();
    QTest::newRow("above 13 as it stands") << "14" << 0 << 0 << "Unhandled window type: 14";
}

void TestExplorerMDI::mappingFileOpenView()
{
    QFETCH(QString, strOpenView);
    QFETCH(int, iDepartments);
    QFETCH(int, iExpected);
    QFETCH(QString, strError);

    WindowFixture f;
    f.departments(iDepartments);
    // No row expects the person table (5), so a window that fell back on the stored default would
    // be noticed at once.
    MySettings().setDefaultWindowToShow(5);
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("mapping")) + QStringLiteral("/Test.fil");
    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    // OpenView has to follow the [General] line to belong to that section; the row with an empty
    // value leaves the key out altogether.
    aFile.write("[General]\nVersion=2020-01-01\n");
    if (!strOpenView.isEmpty())
        aFile.write("OpenView=" + strOpenView.toLatin1() + "\n");
    aFile.close();
    DBMapper aMapper(strFile);
    f.database()->setDBMapper(&aMapper);

    LogCapture aLog;
    ExplorerMDI* pExplorer = f.openWindow(true);
    QCOMPARE(static_cast<int>(pExplorer->showsWhat()), iExpected);
    QCOMPARE(pExplorer->getDataWin() == pExplorer->getDummyDataWin(), iExpected == 0);
    if (strError.isEmpty())
        QVERIFY(aLog.errors().isEmpty());
    else
    {
        // Compares the complete list, so a second error caused by the first would fail too.
        QCOMPARE(aLog.errors(), QStringList(strError));
        // The request stopped before the history and the recent lists.
        QCOMPARE(pExplorer->getHistory().count(), 0);
    }
    // The window goes while its mapper still exists. The fixture's QPointer becomes null with it,
    // so closeWindow() returns early later on instead of deleting the window twice.
    delete pExplorer;
    // aMapper is declared after f and is therefore destroyed first; the database must not keep its
    // address until the fixture is torn down.
    f.database()->setDBMapper(nullptr);
}

void TestExplorerMDI::titleFollowsDatabase()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    // Qt replaces "[*]" by the modified mark only for display; windowTitle() returns it as
    // written, whether or not the window is modified.
    QCOMPARE(pExplorer->windowTitle(), QStringLiteral("New XML Database[*]"));
    QVERIFY(!pExplorer->isWindowModified());
    // The change reaches the window without a call to databaseTitleChanged().
    f.database()->somethingChanged();
    QVERIFY(pExplorer->isWindowModified());
    // After a save the title keeps its place for the mark, without the mark.
    f.database()->resetDirty();
    pExplorer->databaseTitleChanged();
    QCOMPARE(pExplorer->windowTitle(), QStringLiteral("New XML Database[*]"));
    QVERIFY(!pExplorer->isWindowModified());
    // A new title not saved yet is a change.
    f.database()->setTitle(QStringLiteral("Orga 2"));
    pExplorer->databaseTitleChanged();
    QCOMPARE(pExplorer->windowTitle(), QStringLiteral("Orga 2[*]"));
    QVERIFY(pExplorer->isWindowModified());
}

namespace
{
// Counts the modified-mark events a window gets.
class ModifiedChanges : public QObject
{
public:
    int iCount = 0;

protected:
    // Passes on the base class's false, so the event still reaches the window; true would swallow
    // it.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::ModifiedChange)
            ++iCount;
        return QObject::eventFilter(pWatched, pEvent);
    }
};
} // namespace

// Changes one after the other set the window's mark once, and its frame in
// the main window's area shows it; after a save the next change sets it
// again.
void TestExplorerMDI::modifiedMarkSetOncePerChange()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    QMdiSubWindow* pFrame = f.window()->getSubMDIWindowShowingThisWidget(pExplorer);
    QVERIFY(pFrame);
    ModifiedChanges aChanges;
    pExplorer->installEventFilter(&aChanges);
    QVERIFY(!pExplorer->isWindowModified());
    for (int i = 0; i < 3; ++i)
        f.database()->somethingChanged();
    QVERIFY(pExplorer->isWindowModified());
    QVERIFY(pFrame->isWindowModified());
    // Only the step from unmodified to modified sends an event: the second and third change find
    // the mark already set.
    QCOMPARE(aChanges.iCount, 1);
    f.database()->resetDirty();
    QVERIFY(!pExplorer->isWindowModified());
    QVERIFY(!pFrame->isWindowModified());
    f.database()->somethingChanged();
    f.database()->somethingChanged();
    QVERIFY(pExplorer->isWindowModified());
    QVERIFY(pFrame->isWindowModified());
    // One event for the first mark, one for its removal by resetDirty() and one for the new mark;
    // the last somethingChanged() adds none.
    QCOMPARE(aChanges.iCount, 3);
    pExplorer->removeEventFilter(&aChanges);
}

void TestExplorerMDI::showingAViewChangesNothing_data()
{
    QTest::addColumn<int>("iType");
    QTest::newRow("department graph") << static_cast<int>(EWT_DEPARTMENT_GRAPH);
    QTest::newRow("person table") << static_cast<int>(EWT_PERSON_TABLE);
    QTest::newRow("department table") << static_cast<int>(EWT_DEPARTMENT_TABLE);
}

void TestExplorerMDI::showingAViewChangesNothing()
{
    // A view builds helpers of its own (the chart's invisible root
    // department): they must not mark the database as changed, or closing
    // an untouched database would ask to save it.
    QFETCH(int, iType);
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    // Makes sure that opening the window has not set the mark, so that a mark found later comes
    // from the view.
    QVERIFY(!pExplorer->isWindowModified());
    QVERIFY(pExplorer->showThis(nullptr, static_cast<EXPLORER_WINDOW_TYPES>(iType), true, true,
                                HGT_RECENTLY_VIEWED_ITEMS, false));
    QCOMPARE(static_cast<int>(pExplorer->showsWhat()), iType);
    QVERIFY(!pExplorer->isWindowModified());
    // The window's mark and the database's own state are checked separately, since the question to
    // save depends on the database.
    QVERIFY(!f.database()->isThereSomethingToSave());
}

void TestExplorerMDI::laterRequestsReplaceEachOther()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    // With true as the last argument showThis() only notes the request, and its own true says no
    // more than that.
    QVERIFY(pExplorer->showThis(nullptr, EWT_DEPARTMENT_TABLE, true, true, HGT_RECENTLY_VIEWED_ITEMS, true));
    QVERIFY(pExplorer->showThis(nullptr, EWT_PERSON_TABLE, true, true, HGT_RECENTLY_VIEWED_ITEMS, true));
    // Nothing happens before the event loop runs.
    QCOMPARE(pExplorer->showsWhat(), EWT_NONE);
    // Runs the event loop until the view has changed or the time is up.
    QTRY_COMPARE(pExplorer->showsWhat(), EWT_PERSON_TABLE);
    QVERIFY(pExplorer->getBrowser());
    // Only the second request was carried out: the history holds the
    // placeholder and the person table.
    QCOMPARE(pExplorer->getHistory().count(), 2);
    // Entries count from 0, and entry 0 is the placeholder the window opened with.
    QCOMPARE(pExplorer->getHistory().getEntry(1)->getWindowType(), EWT_PERSON_TABLE);
    QCOMPARE(f.database()->getPersonBrowser(), pExplorer->getBrowser());
    // The department table was never built, not just hidden behind the person table.
    QCOMPARE(f.database()->getDepartmentBrowser(), nullptr);
}

void TestExplorerMDI::requestWithoutObjectKeepsView_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strError");
    QTest::newRow("relation graph") << int(EWT_ITEM_GRAPH) << "!pObject, Item cannot be shown.";
    QTest::newRow("perspective") << int(EWT_PERSPECTIVE) << "!pObject, Perspective cannot be shown.";
}

void TestExplorerMDI::requestWithoutObjectKeepsView()
{
    QFETCH(int, iType);
    QFETCH(QString, strError);

    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    // Sets up a view that the failing request must leave alone; the placeholder would not do, as
    // it is also what a window shows when nothing worked.
    pExplorer->showThis(nullptr, EWT_ROLE_TABLE, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
    Browser* pTable = pExplorer->getBrowser();
    QVERIFY(pTable);
    const int iHistory = pExplorer->getHistory().count();

    LogCapture aLog;
    // Returns true although nothing new is shown, so a caller cannot tell from the result; only
    // the log does.
    QVERIFY(pExplorer->showThis(nullptr, static_cast<EXPLORER_WINDOW_TYPES>(iType), true, true,
                                HGT_RECENTLY_VIEWED_ITEMS, false));
    QCOMPARE(aLog.errors(), QStringList(strError));
    QCOMPARE(pExplorer->showsWhat(), EWT_ROLE_TABLE);
    // The same pointer means that the table was kept, not closed and built anew.
    QCOMPARE(pExplorer->getBrowser(), pTable);
    QVERIFY(!pTable->isHidden());
    QCOMPARE(pExplorer->getHistory().count(), iHistory);
    // The forwarded commands still reach the table (which has nothing
    // selected to cut).
    aLog.clear();
    QVERIFY(pExplorer->editCut());
    QVERIFY(aLog.errors().isEmpty());
}

void TestExplorerMDI::deletedObjectIsNotShown()
{
    // A request that waits for the event loop while its object is deleted
    // leaves the view as it is.
    WindowFixture f;
    Department* pDepartment = f.department(QStringLiteral("Sales"));
    ExplorerMDI* pExplorer = f.openWindow(false);
    pExplorer->showThis(pDepartment, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    // The window gets no notice here, so the deleted state has to be noticed when the waiting
    // request is carried out.
    pDepartment->setDeleted();
    // QTRY_COMPARE would not do: EWT_NONE holds from the start, so it would pass before the
    // request had its turn. The loop has to run first.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(pExplorer->showsWhat(), EWT_NONE);
    QCOMPARE(pExplorer->getItemGraph(), nullptr);
    pDepartment->resetDeleted();
    // The deletion notice drops the pending request too.
    pExplorer->showThis(pDepartment, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    // The department is no longer marked as deleted at this point, so only the notice can have
    // dropped the request.
    pExplorer->itemDeleted(pDepartment);
    QCoreApplication::processEvents();
    QCOMPARE(pExplorer->showsWhat(), EWT_NONE);
}

// A navigator width is kept if it is above 0 and below the window's width; otherwise 172 is used,
// so 800 in a window of 800 is replaced. A missing data pane is added with 5000. A data pane of
// width 0 among two resets both, although 250 alone would fit. Three panes stay as they are, even
// with a 0 among them.
void TestExplorerMDI::splitterSizes_data()
{
    QTest::addColumn<QList<int>>("aListSizes");
    QTest::addColumn<int>("iWidth");
    QTest::addColumn<QList<int>>("aListExpected");

    QTest::newRow("kept") << QList<int>{200, 600} << 800 << QList<int>{200, 600};
    QTest::newRow("navigator of no width") << QList<int>{0, 800} << 800 << QList<int>{172, 800};
    QTest::newRow("navigator as wide as the window") << QList<int>{800, 300} << 800 << QList<int>{172, 300};
    QTest::newRow("navigator wider than the window") << QList<int>{900, 300} << 800 << QList<int>{172, 300};
    QTest::newRow("single pane") << QList<int>{300} << 800 << QList<int>{300, 5000};
    QTest::newRow("single pane of no width") << QList<int>{0} << 800 << QList<int>{172, 5000};
    QTest::newRow("empty data pane") << QList<int>{250, 0} << 800 << QList<int>{172, 5000};
    QTest::newRow("three panes") << QList<int>{250, 400, 0} << 800 << QList<int>{250, 400, 0};
}

// adjustSplitterSizes() is static and works on the numbers alone, so no window is built.
void TestExplorerMDI::splitterSizes()
{
    QFETCH(QList<int>, aListSizes);
    QFETCH(int, iWidth);
    QFETCH(QList<int>, aListExpected);
    QCOMPARE(ExplorerMDI::adjustSplitterSizes(aListSizes, iWidth), aListExpected);
}

void TestExplorerMDI::navigatorFitsItsNodeTexts()
{
    // Without a stored splitter state the navigator is as wide as the texts
    // of the nodes below its root need in the font at hand, however narrow
    // the usual width would cut them, and no wider than twice that width.
    WindowFixture f;
    f.departments(3);
    for (int i = 0; i < 12; ++i)
        f.person(QStringLiteral("Ann"), QStringLiteral("Berg%1").arg(i));
    ExplorerMDI* pExplorer = f.openWindow(true);
    // The splitter gives its panes their widths when it is laid out, in a
    // document window of the size a user gives it.
    f.window()->resize(1200, 800);
    QMdiSubWindow* pSubWindow = f.window()->getSubMDIWindowShowingThisWidget(pExplorer);
    QVERIFY(pSubWindow);
    pSubWindow->resize(1000, 700);
    f.window()->show();
    // Without a shown window the layout would not have run, and the splitter's sizes would say
    // nothing about the real widths.
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    QTreeView* pTree = pExplorer->getNavigator()->getTreeView();
    const QAbstractItemModel* pModel = pTree->model();
    const QModelIndex aRoot = pModel->index(0, 0);
    QVERIFY(pModel->rowCount(aRoot) > 0);
    // A tree without an icon size of its own has an invalid one and draws with the style's small
    // icon size.
    const int iIcon = pTree->iconSize().isValid() ? pTree->iconSize().width()
                                                  : pTree->style()->pixelMetric(QStyle::PM_SmallIconSize);
    int iNeeded = 0;
    for (int iRow = 0; iRow < pModel->rowCount(aRoot); ++iRow)
    {
        const QString strText = pModel->index(iRow, 0, aRoot).data().toString();
        // A node below the root stands two indentations in, then come icon and text. With an
        // indentation of 20, an icon of 16 and a text of 110 that makes 2 * 20 + 16 + 110 = 166.
        iNeeded = qMax(iNeeded, 2 * pTree->indentation() + iIcon + pTree->fontMetrics().horizontalAdvance(strText));
    }
    // value(0) gives 0 for an empty list, so a splitter without panes fails the next check instead
    // of crashing.
    const int iWidth = pExplorer->getSplitter()->sizes().value(0);
    QVERIFY2(iWidth >= iNeeded, qPrintable(QStringLiteral("%1 < %2").arg(iWidth).arg(iNeeded)));
    // Twice the usual width of 172, so 344 at most, however long a node's text is.
    QVERIFY(iWidth <= 2 * 172);
}

void TestExplorerMDI::recordsInRecentLists_data()
{
    QTest::addColumn<int>("iGroup");
    QTest::addColumn<bool>("bRecord");
    QTest::addColumn<bool>("bDesktop");
    QTest::addColumn<int>("iItems");
    QTest::addColumn<int>("iDesktopRow1");

    // Group 1 fills the list of recently viewed items and, if there is a desktop window, its row
    // 1. Without a desktop iDesktopRow1 is not looked at.
    QTest::newRow("group 1 with desktop") << 1 << true << true << 1 << 1;
    QTest::newRow("group 1 without desktop") << 1 << true << false << 1 << 0;
    QTest::newRow("group 99 records nothing") << 99 << true << true << 0 << 0;
    QTest::newRow("record flag off") << 1 << false << true << 0 << 0;
}

void TestExplorerMDI::recordsInRecentLists()
{
    QFETCH(int, iGroup);
    QFETCH(bool, bRecord);
    QFETCH(bool, bDesktop);
    QFETCH(int, iItems);
    QFETCH(int, iDesktopRow1);

    WindowFixture f;
    // The desktop window has to exist before the view is shown, as its row is checked for that
    // very entry.
    if (bDesktop)
        QVERIFY(f.window()->createDesktopWindow());
    Tag* pKeyword = f.keyword(QStringLiteral("Travel"));
    QVERIFY(pKeyword);
    ExplorerMDI* pExplorer = f.openWindow(false);
    // Opening the window with its placeholder has recorded nothing, so the counts below come from
    // showThis() alone.
    QCOMPARE(RecentThings(HGT_RECENTLY_VIEWED_ITEMS).count(), 0);
    // The cast lets 99 through, a number that leads to no list: the view is shown all the same,
    // only the recording is left out.
    pExplorer->showThis(pKeyword, EWT_KEYWORD_GRAPH, bRecord, true, static_cast<HISTORY_GROUP_TYPES>(iGroup),
                        false);
    QCOMPARE(pExplorer->showsWhat(), EWT_KEYWORD_GRAPH);
    QCOMPARE(pExplorer->getItemGraph()->getCurrentTag(), pKeyword);
    QCOMPARE(RecentThings(HGT_RECENTLY_VIEWED_ITEMS).count(), iItems);
    QCOMPARE(RecentThings(HGT_RECENTLY_DROPPED_ITEMS).count(), 0);
    if (DesktopWindow* pDesktop = f.window()->getDesktopWindow())
    {
        QCOMPARE(pDesktop->getRowList(1)->count(), iDesktopRow1);
        QCOMPARE(pDesktop->getRowList(2)->count(), 0);
    }
}

void TestExplorerMDI::placeholderPaintsInvitation()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    QCOMPARE(pExplorer->getDataWin(), pExplorer->getDummyDataWin());
    QVERIFY(!pExplorer->getDummyDataWin()->isHidden());
    // A separate placeholder without a parent can be given a fixed size, so the positions below do
    // not depend on the window's layout.
    ExplorerDummyDataWin aDummy(nullptr);
    ExplorerDummyDataWin* pDummy = &aDummy;
    pDummy->resize(500, 200);
    QImage aImage(pDummy->size(), QImage::Format_RGB32);
    aImage.fill(Qt::white);
    pDummy->render(&aImage);

    // The text stands in dark blue on the base line 44, from x 60 on, right
    // of the hand.
    const auto fnIsDarkBlue = [](const QColor& aColor) {
        return aColor.blue() > aColor.red() + 60 && aColor.blue() > aColor.green() + 60 && aColor.blue() < 200;
    };
    // The start values lie outside any match: if no pixel is dark blue, iBlueLeft stays at 500 and
    // the check below the loop fails.
    int iBlueLeft = aImage.width();
    int iBlueRight = -1;
    // The scan starts at x 56 because the hand covers x 30 to 51 and its pixels must not count as
    // text.
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 56; x < aImage.width(); ++x)
            if (fnIsDarkBlue(aImage.pixelColor(x, y)))
            {
                QVERIFY2(y <= 48 && y >= 25, qPrintable(QStringLiteral("dark blue at %1,%2").arg(x).arg(y)));
                iBlueLeft = qMin(iBlueLeft, x);
                iBlueRight = qMax(iBlueRight, x);
            }
    QVERIFY2(iBlueLeft >= 58 && iBlueLeft < 70, qPrintable(QString::number(iBlueLeft)));
    const QFontMetrics aMetrics(pDummy->font());
    const int iTextWidth = aMetrics.horizontalAdvance(ExplorerDummyDataWin::getInvitationText());
    // Three quarters of the measured width leave room for differences between measured and drawn
    // text, yet show that the text is not cut off early. A width of 240 asks for blue beyond x
    // 240.
    QVERIFY2(iBlueRight > 60 + iTextWidth * 3 / 4, qPrintable(QString::number(iBlueRight)));
    QCOMPARE(ExplorerDummyDataWin::getInvitationText(), QStringLiteral("Click here to open a graphic or table."));

    // The pointing hand is a picture of its own at (30, 30), 22 x 16.
    const QList<QLabel*> listLabels = pDummy->findChildren<QLabel*>();
    QCOMPARE(listLabels.count(), 1);
    QCOMPARE(listLabels.first()->geometry(), QRect(30, 30, 22, 16));
    QVERIFY(!listLabels.first()->pixmap(Qt::ReturnByValue).isNull());
}

void TestExplorerMDI::backAndForwardShowEntries()
{
    WindowFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    Person* pPerson = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
    ExplorerMDI* pExplorer = f.openWindow(false);
    // The history now grows from the placeholder to three entries: placeholder, chart of Sales,
    // relation graph of Ann.
    pExplorer->showThis(pSales, EWT_DEPARTMENT_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
    pExplorer->showThis(pPerson, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
    QVERIFY(pExplorer->isNavigateBackPossible());
    QVERIFY(!pExplorer->isNavigateForwardPossible());
    const int iRecent = RecentThings(HGT_RECENTLY_VIEWED_ITEMS).count();

    QVERIFY(pExplorer->navigateBack());
    // Back and Forward wait for the event loop like a deferred showThis(), hence the repeated
    // comparison.
    QTRY_COMPARE(pExplorer->showsWhat(), EWT_DEPARTMENT_GRAPH);
    QCOMPARE(pExplorer->getCurrentItem(), pSales);
    QVERIFY(pExplorer->isNavigateForwardPossible());
    // Going back only moves the position; the entry ahead stays, which is what makes Forward
    // possible.
    QCOMPARE(pExplorer->getHistory().count(), 3);

    QVERIFY(pExplorer->navigateForward());
    QTRY_COMPARE(pExplorer->showsWhat(), EWT_ITEM_GRAPH);
    QCOMPARE(pExplorer->getCurrentItem(), pPerson);
    // Back and Forward record nothing in the recent lists.
    QCOMPARE(RecentThings(HGT_RECENTLY_VIEWED_ITEMS).count(), iRecent);

    // The person is deleted: going back and forth never leads to it again.
    pExplorer->itemDeleted(pPerson);
    QVERIFY(pExplorer->navigateBack());
    QTRY_COMPARE(pExplorer->showsWhat(), EWT_DEPARTMENT_GRAPH);
    // The person's entry was the only one ahead of the chart, so its removal leaves Forward
    // nothing to go to.
    QVERIFY(!pExplorer->isNavigateForwardPossible());
    LogCapture aLog;
    // Called although it is not possible: it returns false and logs one error instead of following
    // a missing entry.
    QVERIFY(!pExplorer->navigateForward());
    QCOMPARE(aLog.errors(), QStringList(QStringLiteral("pEntry is NULL")));
}
