/*
 * Checks the preview of a chart, both with a graph, whose departments it shows from a second set
 * of positions, and without one, when it draws four sample boxes. Tests that paint through
 * render() put a CurrentDatabase in place first; others call a drawing method directly. Where a
 * CurrentDatabase is used, it is declared after the fixture and before the preview, so the preview
 * is destroyed first and the fixture last.
 */
#include "tst_GraphPreview.h"

#include "../DepartmentGraph/ChartFixture.h"
#include "../support/LogCapture.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

namespace
{
// The preview paints only while a database is open: a main window whose
// list of databases names the fixture's as current.
class CurrentDatabase
{
public:
    // Members are initialised in the order of their declaration, so pOld takes the global pointer
    // before the AppWin constructor runs, whatever that does to it.
    explicit CurrentDatabase(OrganizationDB* pOrgaDB) : pOld(pAppWin), pWindow(new AppWin())
    {
        pAppWin = pWindow.get();
        pWindow->getDatabases()->pCurrentOrgaDB = pOrgaDB;
    }
    ~CurrentDatabase()
    {
        // The window lets go of the fixture's database before it is destroyed, and the global
        // pointer still names the window while its destructor runs. The former pointer is put back
        // last.
        pWindow->getDatabases()->pCurrentOrgaDB = nullptr;
        pWindow.reset();
        pAppWin = pOld;
    }

private:
    AppWin* pOld;
    std::unique_ptr<AppWin> pWindow;
};

QImage render(DepartmentGraphPreview* pPreview)
{
    QImage aImage(pPreview->size(), QImage::Format_RGB32);
    aImage.fill(Qt::magenta);
    pPreview->render(&aImage);
    return aImage;
}

bool isDark(const QImage& rImage, int x, int y)
{
    // The limit of 110 lies under the 128 of Qt::darkGray, so the grey border of a field does not
    // count as dark, while black lines do.
    return qGray(rImage.pixel(x, y)) < 110;
}
} // namespace

void TestGraphPreview::sampleWithoutAGraph()
{
    ChartFixture f;
    CurrentDatabase aCurrent(f.db());
    DepartmentGraphPreview aPreview(nullptr, PT_FORMAT_PAGE, nullptr);
    aPreview.setDepartmentGraph(nullptr);
    aPreview.resize(300, 130);
    QCOMPARE(aPreview.getAlignment(), DGA_SIDE_BY_SIDE);
    const QImage aImage = render(&aPreview);
    // The tops of the four boxes of 120 x 44 at (10, 10), (10, 64),
    // (145, 10) and (145, 64).
    for (const QPoint& rTop : {QPoint(10, 10), QPoint(10, 64), QPoint(145, 10), QPoint(145, 64)})
    {
        // Sampled 30 from the left, away from the centre at 60 where the vertical line runs. The
        // upper edge, the lower edge 44 further down and a light pixel 3 above fix the height and
        // place of the box.
        QVERIFY2(isDark(aImage, rTop.x() + 30, rTop.y()), qPrintable(QStringLiteral("%1,%2").arg(rTop.x()).arg(rTop.y())));
        QVERIFY(isDark(aImage, rTop.x() + 30, rTop.y() + 44));
        QVERIFY(!isDark(aImage, rTop.x() + 30, rTop.y() - 3));
    }
    // Vertical lines of 20 pixels below "Post Office" and "Public stunts",
    // each with a minus field on it.
    for (const int x : {70, 205})
    {
        QVERIFY(isDark(aImage, x, 55));
        QVERIFY(isDark(aImage, x, 72));
        // These three pixels are the field's left border, its white inside and the minus.
        QCOMPARE(aImage.pixelColor(x - 5, 62), QColor(Qt::darkGray));
        QCOMPARE(aImage.pixelColor(x - 4, 61), QColor(Qt::white));
        QCOMPARE(aImage.pixelColor(x - 2, 64), QColor(Qt::darkGray));
    }
    QVERIFY(aPreview.isPainted());
}

void TestGraphPreview::sampleBelowEachOther()
{
    ChartFixture f;
    f.department(QStringLiteral("A"));
    DepartmentGraphPreview aPreview(nullptr, PT_FORMAT_PAGE, f.chart());
    aPreview.setDepartmentGraph(f.chart());
    // The sample is painted by a direct call, so no current database is needed. The preview does
    // get a graph, because without one setAlignment() is refused.
    auto paintSample = [&aPreview](ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment) {
        aPreview.setAlignment(eAlignment);
        QImage aImage(300, 130, QImage::Format_RGB32);
        aImage.fill(Qt::white);
        QPainter aPainter(&aImage);
        aPreview.paintFicticiousDepartments(&aPainter);
        return aImage;
    };
    const QImage aSideBySide = paintSample(DGA_SIDE_BY_SIDE);
    const QImage aBelow = paintSample(DGA_BELOW_EACH_OTHER);
    // "Public stunts" and "Sails management" change places.
    QCOMPARE(aBelow.copy(10, 64, 124, 48), aSideBySide.copy(145, 10, 124, 48));
    QCOMPARE(aBelow.copy(145, 10, 124, 48), aSideBySide.copy(10, 64, 124, 48));
    // Guards against two samples that look alike, which would let the comparisons above pass
    // without a change of places.
    QVERIFY(aBelow.copy(10, 64, 124, 48) != aSideBySide.copy(10, 64, 124, 48));
}

void TestGraphPreview::slantedLineIsRefused()
{
    DepartmentGraphPreview aPreview(nullptr, PT_FORMAT_PAGE, nullptr);
    QImage aImage(60, 60, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    aPainter.setPen(Qt::black);
    LogCapture aLog;
    // The image is shared with the next call, so the loop at the end, which wants the rows other
    // than 30 light, also shows that the refused line left nothing there.
    aPreview.myDrawLineForThisOutputRect(&aPainter, QPoint(5, 5), QPoint(50, 40), QRect(0, 0, 60, 60));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Method is only prepared for vertical or horizontal lines")));
    // Clipped to the rectangle, the direction kept.
    aPreview.myDrawLineForThisOutputRect(&aPainter, QPoint(50, 30), QPoint(-20, 30), QRect(10, 0, 30, 60));
    aPainter.end();
    QVERIFY(qGray(aImage.pixel(20, 30)) < 100);
    QVERIFY(qGray(aImage.pixel(45, 30)) > 200);
    QVERIFY(qGray(aImage.pixel(5, 30)) > 200);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (y != 30)
                QVERIFY(qGray(aImage.pixel(x, y)) > 200);
}

void TestGraphPreview::zoomWithoutAGraph()
{
    ChartFixture f;
    CurrentDatabase aCurrent(f.db());
    DepartmentGraphPreview aPreview(nullptr, PT_FORMAT_PAGE, nullptr);
    aPreview.setDepartmentGraph(nullptr);
    // Unlike the alignment, the zoom is accepted without a graph; 150 percent becomes a scale of
    // 1.5.
    aPreview.setZoomFactor(150);
    QCOMPARE(aPreview.getScale(), 1.5f);
    aPreview.resize(450, 200);
    const QImage aImage = render(&aPreview);
    // The line below "Post Office" at x 70, from y 54 to 74, stands at 105
    // from 81 to 111.
    QVERIFY(isDark(aImage, 105, 84));
    QVERIFY(isDark(aImage, 105, 109));
}

void TestGraphPreview::setAlignmentWithoutAGraph()
{
    ChartFixture f;
    CurrentDatabase aCurrent(f.db());
    DepartmentGraphPreview aPreview(nullptr, PT_FORMAT_PAGE, nullptr);
    aPreview.resize(300, 130);
    aPreview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aPreview));
    int iPaints = 0;
    struct Counter : QObject
    {
        int* piCount;
        explicit Counter(int* piNewCount) : piCount(piNewCount) {}
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Paint)
                ++*piCount;
            // false passes the event on, so the preview still paints while being counted.
            return false;
        }
    } aCounter(&iPaints);
    aPreview.installEventFilter(&aCounter);
    // Paints still pending from the first showing are worked off and the count is reset, so that
    // what is counted next comes after setAlignment().
    QCoreApplication::processEvents();
    iPaints = 0;
    QVERIFY(!aPreview.setAlignment(DGA_BELOW_EACH_OTHER));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(iPaints, 0);
    QCOMPARE(aPreview.getAlignment(), DGA_SIDE_BY_SIDE);
    // The same watch sees the repaint of a setter that asks for one.
    aPreview.setDifY(25);
    QTRY_VERIFY(iPaints > 0);
}

void TestGraphPreview::keepsItsGraphUntilItGoes()
{
    ChartFixture f;
    f.department(QStringLiteral("A"));
    ChartFixture g;
    g.department(QStringLiteral("B"));
    // The other database is current: the preview still shows, and keeps,
    // its own graph.
    CurrentDatabase aCurrent(g.db());
    g.chart();
    DepartmentGraphPreview aPreview(nullptr, PT_FORMAT_PAGE, f.chart());
    aPreview.setDepartmentGraph(f.chart());
    aPreview.resize(300, 130);
    render(&aPreview);
    QCOMPARE(aPreview.getDepartmentGraph(), f.chart());
    QVERIFY(aPreview.isPainted());
    f.closeChart();
    // Once its chart is closed the preview must hold no pointer to it, report a distance of 15 by
    // itself and still be able to paint.
    QVERIFY(!aPreview.getDepartmentGraph());
    QCOMPARE(aPreview.getDifX(), 15);
    render(&aPreview);
    QVERIFY(aPreview.isPainted());
}

void TestGraphPreview::realDepartmentsInThePreviewSet()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pA = f.department(QStringLiteral("A"), pTop);
    f.department(QStringLiteral("B"), pTop);
    DepartmentGraph* pGraph = f.chart();
    const QPoint aGraphPos = f.box(pA)->pos(false);
    DepartmentGraphPreview aPreview(nullptr, PT_FORMAT_PAGE, pGraph);
    aPreview.setDepartmentGraph(pGraph);
    // true reads the preview's set of positions, false the graph's. Both agree at first; the
    // changes below may move just the preview's.
    QCOMPARE(f.box(pA)->pos(true), aGraphPos);
    QVERIFY(aPreview.setAlignment(DGA_BELOW_EACH_OTHER));
    QCOMPARE(pGraph->getAlignment(true), DGA_BELOW_EACH_OTHER);
    QCOMPARE(pGraph->getAlignment(false), DGA_SIDE_BY_SIDE);
    QVERIFY(f.box(pA)->pos(true) != aGraphPos);
    QCOMPARE(f.box(pA)->pos(false), aGraphPos);
    aPreview.setDifX(40);
    QCOMPARE(aPreview.getDifX(), 40);
    QCOMPARE(pGraph->getDifX(false), 15);
}
