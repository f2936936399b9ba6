#include "tst_MatrixGraphCulling.h"

#include "GraphFixture.h"
#include "TestSupport.h"

#include "SampleOrganization.h"

#include "Databases/Databases.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "Graph/PaintShortcuts.h"
#include "Matrix/MatrixFilter.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QBackingStore>
#include <QImage>
#include <QPen>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
Databases& databases()
{
    static Databases aDatabases;
    return aDatabases;
}

OrganizationDB* sample()
{
    static QString strFile;
    if (strFile.isEmpty())
    {
        strFile = TestSupport::newEmptyDir(QStringLiteral("culling-sample")) + QStringLiteral("/Sample.xml");
        SampleOrganizationOptions aOptions;
        aOptions.bPerspectives = true;
        QString strError;
        if (!SampleOrganization::write(strFile, aOptions, &strError))
            qWarning() << "sample not written:" << strError;
    }
    return databases().loadXMLDatabase(strFile);
}

QImage paintWith(MatrixGraphWorkspace* pCanvas, bool bCulling)
{
    pCanvas->setCulling(bCulling);
    QImage aImage(pCanvas->size(), QImage::Format_RGB32);
    aImage.fill(Qt::magenta);
    pCanvas->render(&aImage);
    pCanvas->setCulling(true);
    return aImage;
}

// Culled and full paintings of the graph of pPerspective at the bottom
// left and at a few scroll positions are the same, pixel for pixel.
void compareAt(OrganizationDB* pOrgaDB, Perspective* pPerspective, const QSize& aSize = QSize(900, 640))
{
    MatrixGraph aGraph(nullptr, nullptr, pOrgaDB, pPerspective);
    aGraph.resize(aSize);
    MatrixGraphWorkspace* pCanvas = aGraph.getWorkspace();
    QVERIFY(pCanvas);
    // Scrolled right by 2,000 pixels the near rows lie beside the screen.
    const QList<QPair<int, int>> aScrolls = {{0, 0}, {0, 3}, {600, 0}, {300, 40}, {2000, 0}, {2000, 50}};
    for (const QPair<int, int>& rScroll : aScrolls)
    {
        aGraph.scrollToLeftBottom();
        aGraph.scroll(rScroll.first, rScroll.second);
        QVERIFY2(paintWith(pCanvas, true) == paintWith(pCanvas, false),
                 qPrintable(QStringLiteral("%1 scrolled by (%2, %3)")
                                .arg(pPerspective->getDisplayName())
                                .arg(rScroll.first)
                                .arg(rScroll.second)));
    }
}

// The workspace's pixels in the window's backing store after its own
// paint event.
QImage windowPaint(MatrixGraphWorkspace* pCanvas)
{
    pCanvas->repaint();
    QBackingStore* pStore = pCanvas->window()->backingStore();
    const QImage* pImage = pStore ? dynamic_cast<const QImage*>(pStore->paintDevice()) : nullptr;
    if (!pImage)
        return QImage();
    return pImage->copy(QRect(pCanvas->mapTo(pCanvas->window(), QPoint(0, 0)), pCanvas->size()));
}

// How many pixels differ, and where the first one is.
QString differences(const QImage& aOne, const QImage& aOther)
{
    if (aOne.size() != aOther.size())
        return QStringLiteral("sizes differ");
    int iCount = 0;
    QPoint aFirst;
    for (int y = 0; y < aOne.height(); ++y)
        for (int x = 0; x < aOne.width(); ++x)
            if (aOne.pixel(x, y) != aOther.pixel(x, y) && iCount++ == 0)
                aFirst = QPoint(x, y);
    return QStringLiteral("%1 pixels differ, the first at (%2, %3)").arg(iCount).arg(aFirst.x()).arg(aFirst.y());
}

// The window paints its cells in bands, on one thread (the shortcuts off)
// and plainly (no culling): the three give the same pixels. With
// bExpectBands the first paint must have been one in bands.
void compareBands(MatrixGraphWorkspace* pCanvas, const QString& strWhat, bool bExpectBands)
{
    // Small grids too, which the window paints on one thread; the rows
    // the bands visit, planned in pieces, must be those planned on one
    // thread.
    MatrixGraphWorkspace::setSmallFramesInBandsForTests(true);
    MatrixGraphWorkspace::setPlansComparedForTests(true);
    const int iBefore = pCanvas->getBandPaintCount();
    const QImage aBanded = windowPaint(pCanvas);
    MatrixGraphWorkspace::setPlansComparedForTests(false);
    const bool bBanded = pCanvas->getBandPaintCount() > iBefore;
    PaintShortcuts::setEnabledForTests(false);
    const QImage aOneThread = windowPaint(pCanvas);
    PaintShortcuts::setEnabledForTests(true);
    pCanvas->setCulling(false);
    const QImage aPlain = windowPaint(pCanvas);
    pCanvas->setCulling(true);
    MatrixGraphWorkspace::setSmallFramesInBandsForTests(false);
    QVERIFY2(!aBanded.isNull(), qPrintable(strWhat));
    QVERIFY2(!bExpectBands || bBanded, qPrintable(strWhat + QStringLiteral(": not painted in bands")));
    QVERIFY2(aBanded == aOneThread,
             qPrintable(strWhat + QStringLiteral(", in bands and on one thread: ") + differences(aBanded, aOneThread)));
    QVERIFY2(aOneThread == aPlain,
             qPrintable(strWhat + QStringLiteral(", on one thread and plainly: ") + differences(aOneThread, aPlain)));
}

void compareBandsAtScrolls(MatrixGraph* pGraph, const QString& strWhat, bool bExpectBands,
                           const QList<QPair<int, int>>& aScrolls = {{0, 0}, {0, 50}, {2000, 0}, {300, 5}})
{
    QVERIFY(QTest::qWaitForWindowExposed(pGraph));
    for (const QPair<int, int>& rScroll : aScrolls)
    {
        pGraph->scrollToLeftBottom();
        pGraph->scroll(rScroll.first, rScroll.second);
        compareBands(pGraph->getWorkspace(), QStringLiteral("%1 scrolled by (%2, %3)").arg(strWhat).arg(rScroll.first).arg(rScroll.second),
                     bExpectBands);
        if (QTest::currentTestFailed())
            return;
    }
}
// Two persons of the database, of a dark and of a light colour (label
// pens of two colours).
bool darkAndLightPersons(OrganizationDB* pOrgaDB, Person** ppDark, Person** ppLight)
{
    *ppDark = MatrixFixture::ann(pOrgaDB);
    *ppLight = MatrixFixture::bob(pOrgaDB);
    return (*ppDark)->setBkdColor(QColor(20, 20, 90)) && (*ppLight)->setBkdColor(QColor(250, 240, 120));
}

// Makers of a cell of every kind but persons: a material resource, a
// department, a workgroup, a role, a keyword, a category, a country, a
// language and a label.
QList<std::function<MatrixItem*()>> otherKindsOfCell(OrganizationDB* pOrgaDB)
{
    return {
        [=] { return new MatrixItem(MatrixFixture::beamer(pOrgaDB)); },
        [=] { return new MatrixItem(MatrixFixture::sales(pOrgaDB)); },
        [=] { return new MatrixItem(MatrixFixture::team(pOrgaDB)); },
        [=] { return new MatrixItem(MatrixFixture::mentor(pOrgaDB)); },
        [=] { return new MatrixItem(pOrgaDB->getKeyword(QStringLiteral("Places\\Europe"), false)); },
        [=] { return new MatrixItem(pOrgaDB->getCategory(QStringLiteral("Colours\\Blue"), false)); },
        [=] { return new MatrixItem(QStringLiteral("Germany"), Countries::getCountry(82)); },
        [=] { return new MatrixItem(QStringLiteral("German"), Languages::getLanguage(42)); },
        [=] { return new MatrixItem(QStringLiteral("a label"), static_cast<Country*>(nullptr)); },
    };
}
} // namespace

void TestMatrixGraphCulling::init()
{
    // Every paint of these tests also finds the columns of each row its
    // band paints column by column, and its hidden far cells cell by cell:
    // the halving and the runs must give the same. The mask of the faces
    // that hide them, written as spans, is drawn by the raster engine too,
    // and must hold the same pixels.
    MatrixGraphWorkspace::setCellDecisionsComparedForTests(true);
}

void TestMatrixGraphCulling::cleanup()
{
    const int iDisagreements = MatrixGraphWorkspace::cellDecisionDisagreementsForTests();
    MatrixGraphWorkspace::setCellDecisionsComparedForTests(false);
    QCOMPARE(iDisagreements, 0);
    databases().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMatrixGraphCulling::theSamplePerspectivesPaintAlike()
{
    OrganizationDB* pOrgaDB = sample();
    QVERIFY(pOrgaDB);
    const QList<Perspective*> aPerspectives = pOrgaDB->getPerspectives().getPerspectivesAsList();
    QCOMPARE(aPerspectives.size(), 3);
    for (Perspective* pPerspective : aPerspectives)
    {
        compareAt(pOrgaDB, pPerspective);
        // With the crossings' display switched the other way too.
        pPerspective->setShowMembersAtCrosspoints(!pPerspective->isShowMembersAtCrosspoints());
        compareAt(pOrgaDB, pPerspective);
    }
}

void TestMatrixGraphCulling::theBenchmarkShapesPaintAlike_data()
{
    QTest::addColumn<bool>("bGrid");
    QTest::newRow("every person on the Y axis") << false;
    QTest::newRow("1,000 rows by 100 columns of persons") << true;
}

void TestMatrixGraphCulling::theBenchmarkShapesPaintAlike()
{
    QFETCH(bool, bGrid);
    OrganizationDB* pOrgaDB = sample();
    QVERIFY(pOrgaDB);
    const QList<Item*> aPersons = pOrgaDB->getPersons().getMembersAsList(true);
    QVERIFY(!aPersons.isEmpty());
    Perspective* pPerspective =
        pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Bench"), QStringLiteral("K-bench"));
    Matrix* pMatrix = pPerspective->getMatrix();
    if (bGrid)
    {
        for (int i = 0; i < 1000 * 100; ++i)
            pMatrix->put(new MatrixItem(aPersons.at(i % aPersons.size())), Cell(i / 100, i % 100));
        pPerspective->setColumnCount(100);
    }
    else
    {
        // As many rows as the benchmark's: the far ones lie by the
        // thousand on one pixel row.
        for (int i = 0; i < 100000; ++i)
            pMatrix->put(new MatrixItem(aPersons.at(i % aPersons.size())), Cell(i + 1, 0));
    }
    compareAt(pOrgaDB, pPerspective);
    compareAt(pOrgaDB, pPerspective, QSize(1920, 1080));
}

void TestMatrixGraphCulling::farCellsUnderNearerFacesPaintAlike_data()
{
    QTest::addColumn<bool>("bHideGridLines");
    QTest::addColumn<int>("iCellHeight");
    QTest::addColumn<int>("iInclination");
    QTest::addColumn<QSize>("aSize");
    QTest::newRow("grid lines, default height") << false << 10 << 14 << QSize(900, 640);
    QTest::newRow("no grid lines, default height") << true << 10 << 14 << QSize(900, 640);
    QTest::newRow("grid lines, height 3, steep") << false << 3 << 40 << QSize(900, 640);
    QTest::newRow("grid lines, height 25, flat") << false << 25 << 5 << QSize(1920, 1080);
}

void TestMatrixGraphCulling::farCellsUnderNearerFacesPaintAlike()
{
    QFETCH(bool, bHideGridLines);
    QFETCH(int, iCellHeight);
    QFETCH(int, iInclination);
    QFETCH(QSize, aSize);
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    // Persons of a dark and of a light colour in an irregular pattern: a
    // left-out cell must leave the label pen of its own colour for the
    // next cell's outline. A few rows of other kinds among them.
    Person* pDark = nullptr;
    Person* pLight = nullptr;
    QVERIFY(darkAndLightPersons(pOrgaDB, &pDark, &pLight));
    const int iRows = 1500;
    const int iColumns = 60;
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        {
            MatrixItem* pMatrixItem = nullptr;
            if (iRow % 97 == 50 && iColumn % 3 == 0)
                pMatrixItem = new MatrixItem(pOrgaDB->getKeyword(QStringLiteral("Places\\Europe"), false));
            else if (iRow % 89 == 40 && iColumn % 4 == 1)
                pMatrixItem = new MatrixItem(QStringLiteral("a label"), static_cast<Country*>(nullptr));
            else if (iRow % 83 != 30 || iColumn % 5 != 2)
                pMatrixItem = new MatrixItem((iRow * 7 + iColumn * 3) % 5 < 2 ? pDark : pLight);
            if (pMatrixItem)
                f.matrix()->put(pMatrixItem, Cell(iRow, iColumn));
        }
    if (bHideGridLines)
        f.perspective()->setGridLinePen(QPen(Qt::NoPen));
    f.perspective()->setZGridSize(iCellHeight);
    MatrixGraph* pGraph = f.graph();
    QVERIFY(pGraph->setInclination(iInclination));
    pGraph->gridChanged();
    pGraph->resize(aSize);
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const QList<QPair<int, int>> aScrolls = {{0, 0}, {0, 7}, {900, 0}, {2500, 30}};
    for (const QPair<int, int>& rScroll : aScrolls)
    {
        pGraph->scrollToLeftBottom();
        pGraph->scroll(rScroll.first, rScroll.second);
        QVERIFY2(paintWith(pCanvas, true) == paintWith(pCanvas, false),
                 qPrintable(QStringLiteral("scrolled by (%1, %2)").arg(rScroll.first).arg(rScroll.second)));
    }
}

void TestMatrixGraphCulling::farRowsPaintAlikeAfterChanges_data()
{
    QTest::addColumn<int>("iChange");
    QTest::newRow("a far cell selected") << 0;
    QTest::newRow("a far cell emptied") << 1;
    QTest::newRow("a workgroup put into a far row") << 2;
    QTest::newRow("a far cell selected, then unselected") << 3;
    QTest::newRow("a far row inserted and filled") << 4;
    QTest::newRow("a far row cleared") << 5;
    QTest::newRow("far cells filled beside the others") << 6;
}

void TestMatrixGraphCulling::farRowsPaintAlikeAfterChanges()
{
    QFETCH(int, iChange);
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    // Two columns of persons; the third stays empty.
    const int iRows = 6000;
    const int iColumns = 3;
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns - 1; ++iColumn)
            f.matrix()->put(new MatrixItem((iRow + iColumn) % 2 ? MatrixFixture::ann(pOrgaDB) : MatrixFixture::bob(pOrgaDB)),
                            Cell(iRow, iColumn));
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    pGraph->scrollToLeftBottom();
    // The culled painting before the change has made what it keeps about
    // the rows; after the change it must see the change.
    QVERIFY(paintWith(pCanvas, true) == paintWith(pCanvas, false));
    const Cell aFar(4000, 1);
    switch (iChange)
    {
    case 0:
        f.matrix()->get(aFar)->setSelected(true);
        break;
    case 1:
        QVERIFY(f.matrix()->remove(aFar));
        break;
    case 2:
        QVERIFY(f.matrix()->put(new MatrixItem(MatrixFixture::team(pOrgaDB)), aFar));
        break;
    case 3:
        f.matrix()->get(aFar)->setSelected(true);
        QVERIFY(paintWith(pCanvas, true) == paintWith(pCanvas, false));
        f.matrix()->get(aFar)->setSelected(false);
        break;
    case 4:
        QVERIFY(f.matrix()->insertNewRow(aFar.getRow()));
        QVERIFY(f.matrix()->put(new MatrixItem(MatrixFixture::team(pOrgaDB)), Cell(aFar.getRow(), 0)));
        break;
    case 5:
        QVERIFY(f.matrix()->clearRow(aFar.getRow()));
        break;
    case 6:
        // One row here and there among rows that lie on one pixel row with
        // it, where a column is still a few pixels wide.
        for (int iRow = 300; iRow < 700; iRow += 37)
            QVERIFY(f.matrix()->put(new MatrixItem(MatrixFixture::ann(pOrgaDB)), Cell(iRow, 2)));
        break;
    }
    const QImage aCulled = paintWith(pCanvas, true);
    const QImage aFull = paintWith(pCanvas, false);
    QVERIFY(aCulled == aFull);
}

void TestMatrixGraphCulling::everyKindOfFarCellPaintsAlike_data()
{
    QTest::addColumn<int>("iPenWidth");
    QTest::addColumn<QColor>("aPenColor");
    QTest::addColumn<int>("iCellHeight");
    QTest::addColumn<bool>("bSelectSome");
    QTest::addColumn<int>("iZoom");
    QTest::addColumn<int>("iRows");
    QTest::addColumn<int>("iColumns");
    QTest::newRow("thin grid pen") << 1 << QColor(Qt::black) << 1 << false << 100 << 700 << 12;
    QTest::newRow("wide see-through grid pen, some selected")
        << 3 << QColor(0, 0, 255, 120) << 1 << true << 100 << 700 << 12;
    QTest::newRow("cells of height 0, some selected") << 1 << QColor(Qt::darkGreen) << 0 << true << 100 << 700 << 12;
    QTest::newRow("raised cells at zoom 150") << 2 << QColor(Qt::red) << 4 << true << 150 << 700 << 12;
    // Far rows of the same shape, which a nearer row paints over.
    QTest::newRow("5,000 rows by 3") << 1 << QColor(Qt::black) << 1 << false << 100 << 5000 << 3;
    QTest::newRow("5,000 rows by 3, some selected") << 2 << QColor(Qt::blue) << 1 << true << 100 << 5000 << 3;
}

void TestMatrixGraphCulling::everyKindOfFarCellPaintsAlike()
{
    QFETCH(int, iPenWidth);
    QFETCH(QColor, aPenColor);
    QFETCH(int, iCellHeight);
    QFETCH(bool, bSelectSome);
    QFETCH(int, iZoom);
    QFETCH(int, iRows);
    QFETCH(int, iColumns);
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    // Far rows take what each kind of content leaves set (pen and brush)
    // to the side faces and the next cells: every kind in turn, in rows far
    // enough to lie flat.
    QList<std::function<MatrixItem*()>> aMakers = {[&] { return new MatrixItem(MatrixFixture::ann(pOrgaDB)); }};
    aMakers += otherKindsOfCell(pOrgaDB);
    aMakers += [&] { return new MatrixItem(MatrixFixture::bob(pOrgaDB)); };
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        {
            MatrixItem* pMatrixItem = aMakers.at((iRow + 3 * iColumn) % aMakers.size())();
            pMatrixItem->setSelected(bSelectSome && (iRow * iColumns + iColumn) % 13 == 0);
            f.matrix()->put(pMatrixItem, Cell(iRow, iColumn));
        }
    f.perspective()->setGridLinePen(QPen(QBrush(aPenColor), iPenWidth));
    f.perspective()->setZGridSize(iCellHeight);
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    QVERIFY(pGraph->setZoomFactor(iZoom, false));
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const QList<QPair<int, int>> aScrolls = {{0, 0}, {300, 5}};
    for (const QPair<int, int>& rScroll : aScrolls)
    {
        pGraph->scrollToLeftBottom();
        pGraph->scroll(rScroll.first, rScroll.second);
        QVERIFY2(paintWith(pCanvas, true) == paintWith(pCanvas, false),
                 qPrintable(QStringLiteral("scrolled by (%1, %2)").arg(rScroll.first).arg(rScroll.second)));
    }
}

void TestMatrixGraphCulling::theSamplePerspectivesPaintAlikeInBands()
{
    OrganizationDB* pOrgaDB = sample();
    QVERIFY(pOrgaDB);
    for (Perspective* pPerspective : pOrgaDB->getPerspectives().getPerspectivesAsList())
        for (int iCrossings = 0; iCrossings < 2; ++iCrossings)
        {
            MatrixGraph aGraph(nullptr, nullptr, pOrgaDB, pPerspective);
            aGraph.resize(1200, 800);
            // Crossings with members are painted on one thread; without
            // the display the frame at the bottom left is painted in bands
            // (scrolled, a small grid may leave too few cells for them).
            aGraph.setShowCommonMembersAtCrosspoints(iCrossings == 1);
            compareBandsAtScrolls(&aGraph, pPerspective->getDisplayName(), iCrossings == 0, {{0, 0}});
            compareBandsAtScrolls(&aGraph, pPerspective->getDisplayName(), false, {{0, 3}, {600, 0}, {300, 40}});
            if (QTest::currentTestFailed())
                return;
        }
}

void TestMatrixGraphCulling::gridsPaintAlikeInBands_data()
{
    QTest::addColumn<int>("iShape");
    QTest::addColumn<bool>("bCrossings");
    QTest::addColumn<bool>("bSelectSome");
    QTest::addColumn<bool>("bFilter");
    QTest::addColumn<QSize>("aSize");
    // 0: the benchmark's grid, 1: the benchmark's every person on the Y
    // axis, 2: every kind of cell, 3: persons of two colours with photos.
    QTest::newRow("benchmark grid") << 0 << false << false << false << QSize(1920, 1080);
    QTest::newRow("benchmark grid, crossings on, some selected") << 0 << true << true << false << QSize(1920, 1080);
    QTest::newRow("benchmark grid, small window") << 0 << false << false << false << QSize(700, 500);
    QTest::newRow("every person on the Y axis") << 1 << false << false << false << QSize(1920, 1080);
    QTest::newRow("every kind of cell") << 2 << false << false << false << QSize(1200, 800);
    QTest::newRow("every kind of cell, some selected") << 2 << false << true << false << QSize(1200, 800);
    QTest::newRow("every kind of cell, a filter") << 2 << false << true << true << QSize(1200, 800);
    QTest::newRow("persons with photos") << 3 << false << false << false << QSize(1500, 900);
    QTest::newRow("persons with photos, a filter") << 3 << false << true << true << QSize(1500, 900);
}

void TestMatrixGraphCulling::gridsPaintAlikeInBands()
{
    QFETCH(int, iShape);
    QFETCH(bool, bCrossings);
    QFETCH(bool, bSelectSome);
    QFETCH(bool, bFilter);
    QFETCH(QSize, aSize);
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    Matrix* pMatrix = f.matrix();
    if (iShape == 0 || iShape == 1)
    {
        pOrgaDB = sample();
        QVERIFY(pOrgaDB);
        const QList<Item*> aPersons = pOrgaDB->getPersons().getMembersAsList(true);
        Perspective* pPerspective =
            pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Bands"), QStringLiteral("K-bands"));
        pMatrix = pPerspective->getMatrix();
        if (iShape == 0)
        {
            for (int i = 0; i < 1000 * 100; ++i)
                pMatrix->put(new MatrixItem(aPersons.at(i % aPersons.size())), Cell(i / 100, i % 100));
            pPerspective->setColumnCount(100);
        }
        else
        {
            for (int i = 0; i < 100000; ++i)
                pMatrix->put(new MatrixItem(aPersons.at(i % aPersons.size())), Cell(i + 1, 0));
        }
        for (int i = 0; bSelectSome && i < pMatrix->getRowCount() * pMatrix->getColumnCount(); i += 37)
            if (MatrixItem* pMatrixItem = pMatrix->get(Cell(i / pMatrix->getColumnCount(), i % pMatrix->getColumnCount())))
                pMatrixItem->setSelected(true);
        MatrixGraph aGraph(nullptr, nullptr, pOrgaDB, pPerspective);
        aGraph.resize(aSize);
        aGraph.setShowCommonMembersAtCrosspoints(bCrossings);
        compareBandsAtScrolls(&aGraph, QTest::currentDataTag(), true);
        return;
    }
    Person* pDark = nullptr;
    Person* pLight = nullptr;
    QVERIFY(darkAndLightPersons(pOrgaDB, &pDark, &pLight));
    QList<std::function<MatrixItem*()>> aMakers = {[&] { return new MatrixItem(pDark); },
                                                   [&] { return new MatrixItem(pLight); }};
    if (iShape == 2)
        aMakers += otherKindsOfCell(pOrgaDB);
    else
    {
        // A photo with detail, so that a picture drawn otherwise shows.
        QImage aPhoto(40, 56, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < aPhoto.height(); ++y)
            for (int x = 0; x < aPhoto.width(); ++x)
                aPhoto.setPixel(x, y, qRgba(x * 6, y * 4, (x * y) % 255, 255));
        pDark->photoLoaded(QPixmap::fromImage(aPhoto), QString());
    }
    const int iRows = 400;
    const int iColumns = 40;
    pMatrix->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        {
            MatrixItem* pMatrixItem = aMakers.at((iRow * 7 + iColumn * 3) % aMakers.size())();
            pMatrixItem->setSelected(bSelectSome && (iRow * iColumns + iColumn) % 11 == 0);
            pMatrix->put(pMatrixItem, Cell(iRow, iColumn));
        }
    if (bFilter)
        f.perspective()->getFilter()->setType(MFT_PERSONS);
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    pGraph->resize(aSize);
    pGraph->setShowCommonMembersAtCrosspoints(bCrossings);
    compareBandsAtScrolls(pGraph, QTest::currentDataTag(), true);
}

void TestMatrixGraphCulling::farCellsUnderNearerFacesPaintAlikeInBands_data()
{
    QTest::addColumn<int>("iInclination");
    QTest::addColumn<int>("iCellHeight");
    QTest::addColumn<bool>("bHideGridLines");
    QTest::addColumn<QSize>("aSize");
    QTest::newRow("default inclination and height") << 14 << 10 << false << QSize(1920, 1080);
    QTest::newRow("steep, low cells, no grid lines") << 40 << 3 << true << QSize(1500, 900);
    QTest::newRow("flat, high cells") << 5 << 25 << false << QSize(1920, 1080);
    QTest::newRow("small window") << 14 << 10 << false << QSize(700, 500);
    QTest::newRow("middle-sized window") << 14 << 10 << false << QSize(900, 640);
}

void TestMatrixGraphCulling::farCellsUnderNearerFacesPaintAlikeInBands()
{
    QFETCH(int, iInclination);
    QFETCH(int, iCellHeight);
    QFETCH(bool, bHideGridLines);
    QFETCH(QSize, aSize);
    // A large grid whose far cells nearer faces cover in part: the covered
    // stretches of a row start and end where a gap, a label (a pen of its
    // own colour) or a person of the other colour lies, and at the edges of
    // the bands, which also leave flat cells beside them.
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    Person* pDark = nullptr;
    Person* pLight = nullptr;
    QVERIFY(darkAndLightPersons(pOrgaDB, &pDark, &pLight));
    const int iRows = 1000;
    const int iColumns = 80;
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        {
            const int iPattern = (iRow * 13 + iColumn * 7) % 29;
            if (iPattern == 0)
                continue;
            f.matrix()->put(iPattern == 5 ? new MatrixItem(QStringLiteral("a label"), static_cast<Country*>(nullptr))
                                          : new MatrixItem((iRow * 7 + iColumn * 3) % 5 < 2 ? pDark : pLight),
                            Cell(iRow, iColumn));
        }
    if (bHideGridLines)
        f.perspective()->setGridLinePen(QPen(Qt::NoPen));
    f.perspective()->setZGridSize(iCellHeight);
    MatrixGraph* pGraph = f.graph();
    QVERIFY(pGraph->setInclination(iInclination));
    pGraph->gridChanged();
    pGraph->resize(aSize);
    pGraph->setShowCommonMembersAtCrosspoints(false);
    compareBandsAtScrolls(pGraph, QTest::currentDataTag(), true,
                          {{0, 0}, {0, 7}, {0, 50}, {2000, 0}, {300, 5}, {900, 20}, {2500, 30}});
}

void TestMatrixGraphCulling::groupCellsKeepTheirMemberSlotsInBands()
{
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    const int iRows = 30;
    const int iColumns = 24;
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        {
            Item* pGroup = (iRow + iColumn) % 3 == 0   ? static_cast<Item*>(MatrixFixture::team(pOrgaDB))
                           : (iRow + iColumn) % 3 == 1 ? static_cast<Item*>(MatrixFixture::sales(pOrgaDB))
                                                       : static_cast<Item*>(MatrixFixture::mentor(pOrgaDB));
            f.matrix()->put(new MatrixItem(pGroup), Cell(iRow, iColumn));
        }
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    pGraph->resize(1400, 900);
    QVERIFY(QTest::qWaitForWindowExposed(pGraph));
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // The names the member slots give, over the whole widget.
    auto names = [&] {
        QStringList strList;
        for (int iRow = 0; iRow < iRows; ++iRow)
            for (int iColumn = 0; iColumn < iColumns; ++iColumn)
            {
                const MatrixItem* pMatrixItem = f.matrix()->get(Cell(iRow, iColumn));
                for (int y = 0; y < pCanvas->height(); y += 3)
                    for (int x = iColumn * 40; x < pCanvas->width() && x < iColumn * 80 + 200; x += 3)
                        if (!pMatrixItem->getMemberName(QPoint(x, y)).isEmpty())
                            strList.append(QStringLiteral("%1,%2 %3 %4: %5")
                                               .arg(iRow)
                                               .arg(iColumn)
                                               .arg(x)
                                               .arg(y)
                                               .arg(pMatrixItem->getMemberName(QPoint(x, y))));
            }
        return strList;
    };
    // Fresh cells painted in bands first: the slots they show come from
    // the bands.
    const int iBefore = pCanvas->getBandPaintCount();
    MatrixGraphWorkspace::setSmallFramesInBandsForTests(true);
    windowPaint(pCanvas);
    MatrixGraphWorkspace::setSmallFramesInBandsForTests(false);
    QVERIFY(pCanvas->getBandPaintCount() > iBefore);
    const QStringList strListBanded = names();
    QVERIFY(!strListBanded.isEmpty());
    PaintShortcuts::setEnabledForTests(false);
    windowPaint(pCanvas);
    PaintShortcuts::setEnabledForTests(true);
    QCOMPARE(strListBanded, names());
}

void TestMatrixGraphCulling::picturesFollowTheirItemsInBands_data()
{
    // With a filter the cells are translucent: a frame painted again over
    // its own first try (a picture changed meanwhile) would show it.
    QTest::addColumn<bool>("bFilter");
    QTest::newRow("opaque cells") << false;
    QTest::newRow("a filter") << true;
}

void TestMatrixGraphCulling::picturesFollowTheirItemsInBands()
{
    QFETCH(bool, bFilter);
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    Person* pAnn = MatrixFixture::ann(pOrgaDB);
    const int iRows = 200;
    const int iColumns = 30;
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
            f.matrix()->put(new MatrixItem((iRow + iColumn) % 2 ? pAnn : MatrixFixture::bob(pOrgaDB)),
                            Cell(iRow, iColumn));
    if (bFilter)
        f.perspective()->getFilter()->setType(MFT_PERSONS);
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    pGraph->resize(1400, 900);
    QVERIFY(QTest::qWaitForWindowExposed(pGraph));
    MatrixGraphWorkspace* pCanvas = f.canvas();
    compareBands(pCanvas, QStringLiteral("before"), true);
    const QImage aBefore = windowPaint(pCanvas);
    // A new photo, drawn at once, in bands as on one thread.
    pAnn->photoLoaded(MatrixFixture::pixmap(Qt::red, 30), QString());
    compareBands(pCanvas, QStringLiteral("after"), true);
    QVERIFY(windowPaint(pCanvas) != aBefore);
}

void TestMatrixGraphCulling::framesPaintAlikeAsTheBandsFollowTheirCosts()
{
    // The bands' edges move from frame to frame towards what the bands
    // cost: every frame keeps the pixels of the paint on one thread, also
    // after a scroll to where the costs learnt elsewhere lead.
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    Person* pDark = nullptr;
    Person* pLight = nullptr;
    QVERIFY(darkAndLightPersons(pOrgaDB, &pDark, &pLight));
    const int iRows = 400;
    const int iColumns = 40;
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
            f.matrix()->put(new MatrixItem((iRow * 7 + iColumn * 3) % 5 < 2 ? pDark : pLight), Cell(iRow, iColumn));
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    pGraph->resize(1500, 900);
    QVERIFY(QTest::qWaitForWindowExposed(pGraph));
    MatrixGraphWorkspace* pCanvas = f.canvas();
    QVector<QVector<QRect>> aListEdges;
    for (const QPair<int, int>& rScroll : QList<QPair<int, int>>{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {700, 20}, {700, 20}})
    {
        pGraph->scrollToLeftBottom();
        pGraph->scroll(rScroll.first, rScroll.second);
        compareBands(pCanvas, QStringLiteral("frame %1").arg(aListEdges.size() + 1), true);
        if (QTest::currentTestFailed())
            return;
        const QVector<QRect> aListBands = pCanvas->getLastPaintBands();
        QVERIFY(aListBands.size() > 1);
        aListEdges.append(aListBands);
    }
    // The frames did not all take the same bands.
    QVERIFY(std::any_of(aListEdges.cbegin() + 1, aListEdges.cbegin() + 4,
                        [&](const QVector<QRect>& rBands) { return rBands != aListEdges.first(); }));
}

void TestMatrixGraphCulling::keptNamesFollowWhatTheyShow_data()
{
    QTest::addColumn<int>("iChange");
    QTest::newRow("a person renamed") << 0;
    QTest::newRow("a workgroup renamed") << 1;
    QTest::newRow("the window's font") << 2;
    QTest::newRow("the cells' height") << 3;
    QTest::newRow("the inclination") << 4;
    QTest::newRow("the zoom") << 5;
}

void TestMatrixGraphCulling::keptNamesFollowWhatTheyShow()
{
    QFETCH(int, iChange);
    // Persons of two colours, workgroups (names elided in narrow cells),
    // departments and material resources (names measured first).
    GraphFixture f;
    OrganizationDB* pOrgaDB = f.db();
    Person* pDark = nullptr;
    Person* pLight = nullptr;
    QVERIFY(darkAndLightPersons(pOrgaDB, &pDark, &pLight));
    Workgroup* pTeam = MatrixFixture::team(pOrgaDB);
    QVERIFY(pTeam->setName(QStringLiteral("A workgroup of a long name"), true, false));
    QList<std::function<MatrixItem*()>> aMakers = {[&] { return new MatrixItem(pDark); },
                                                   [&] { return new MatrixItem(pLight); },
                                                   [&] { return new MatrixItem(pTeam); },
                                                   [&] { return new MatrixItem(MatrixFixture::sales(pOrgaDB)); },
                                                   [&] { return new MatrixItem(MatrixFixture::beamer(pOrgaDB)); }};
    const int iRows = 300;
    const int iColumns = 40;
    f.matrix()->resize(iRows, iColumns);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
            f.matrix()->put(aMakers.at((iRow * 7 + iColumn * 3) % aMakers.size())(), Cell(iRow, iColumn));
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    pGraph->resize(1500, 900);
    QVERIFY(QTest::qWaitForWindowExposed(pGraph));
    MatrixGraphWorkspace* pCanvas = f.canvas();
    pGraph->scrollToLeftBottom();
    compareBands(pCanvas, QStringLiteral("before"), true);
    if (QTest::currentTestFailed())
        return;
    // The names are kept, and the next frame finds them.
    QVERIFY(pCanvas->getKeptCellTextCount() > 0);
    const qint64 iFound = pCanvas->getCellTextsFound();
    const QImage aBefore = windowPaint(pCanvas);
    QVERIFY(pCanvas->getCellTextsFound() > iFound);
    switch (iChange)
    {
    case 0:
        QVERIFY(pDark->setFullNames({QStringLiteral("Otto Otherwise-Named")}, false));
        break;
    case 1:
        QVERIFY(pTeam->setName(QStringLiteral("Another long workgroup name"), true, false));
        break;
    case 2:
    {
        QFont aFont = pCanvas->font();
        aFont.setPointSizeF(aFont.pointSizeF() + 2.5);
        aFont.setBold(true);
        pCanvas->setFont(aFont);
        break;
    }
    case 3:
        f.perspective()->setZGridSize(18);
        pGraph->gridChanged();
        break;
    case 4:
        QVERIFY(pGraph->setInclination(30));
        break;
    case 5:
        QVERIFY(pGraph->setZoomFactor(150));
        break;
    }
    pGraph->scrollToLeftBottom();
    // At another zoom the window paints on one thread.
    compareBands(pCanvas, QStringLiteral("after"), iChange != 5);
    if (QTest::currentTestFailed())
        return;
    const QImage aAfter = windowPaint(pCanvas);
    QVERIFY(aAfter != aBefore);
    // A fresh window, which has kept nothing, shows the same.
    MatrixGraph aFresh(nullptr, nullptr, pOrgaDB, f.perspective());
    aFresh.getWorkspace()->setFont(pCanvas->font());
    aFresh.resize(pGraph->size());
    aFresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aFresh));
    aFresh.scrollToLeftBottom();
    const QImage aFreshPaint = windowPaint(aFresh.getWorkspace());
    QVERIFY2(aFreshPaint == aAfter, qPrintable(differences(aFreshPaint, aAfter)));
}

void TestMatrixGraphCulling::rowsOfTheSameShapeAreTheRowsOfTheSameCorners()
{
    // Rows of the same shape, as the far rows of a large grid are found,
    // are those whose cells (of the columns asked for) have the same
    // corners raised and on the plane, for rows far and near, wide and
    // narrow sets of columns, at the bottom left and scrolled.
    GraphFixture f;
    const int iRows = 1000;
    const int iColumns = 100;
    f.matrix()->resize(iRows, iColumns);
    MatrixGraph* pGraph = f.graph();
    pGraph->gridChanged();
    pGraph->resize(1920, 1080);
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const int iZ = f.perspective()->getZGridSize();
    const int iInset = (f.perspective()->getGridLinePen().width() + 1) >> 1;
    QVector<int> aAll;
    for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        aAll.append(iColumn);
    const QList<QVector<int>> aListColumns = {aAll, aAll.mid(0, 50), aAll.mid(40, 20), {0}, {99}, {3, 17, 50, 98}};
    int iSame = 0;
    int iDiffer = 0;
    for (const QPair<int, int>& rScroll : QList<QPair<int, int>>{{0, 0}, {2000, 0}, {0, 50}})
    {
        pGraph->scrollToLeftBottom();
        pGraph->scroll(rScroll.first, rScroll.second);
        for (int iRow = 1; iRow < iRows; iRow += iRow < 100 ? 7 : 3)
            for (const int iDistance : {1, 2, 5, 40})
            {
                const int iNear = iRow - iDistance;
                if (iNear < 0)
                    continue;
                for (const QVector<int>& rColumns : aListColumns)
                {
                    bool bSame = true;
                    for (const int iColumn : rColumns)
                        bSame = bSame &&
                                pCanvas->getFieldPolygon(iRow, iColumn, iZ, iInset) ==
                                    pCanvas->getFieldPolygon(iNear, iColumn, iZ, iInset) &&
                                pCanvas->getFieldPolygon(iRow, iColumn, 0, 0) == pCanvas->getFieldPolygon(iNear, iColumn, 0, 0);
                    QVERIFY2(pCanvas->sameCellsInRows(iRow, iNear, rColumns) == bSame,
                             qPrintable(QStringLiteral("rows %1 and %2, %3 columns from %4, scrolled by (%5, %6)")
                                            .arg(iRow)
                                            .arg(iNear)
                                            .arg(rColumns.size())
                                            .arg(rColumns.first())
                                            .arg(rScroll.first)
                                            .arg(rScroll.second)));
                    ++(bSame ? iSame : iDiffer);
                }
            }
    }
    // Both answers were asked for, many times.
    QVERIFY(iSame > 100);
    QVERIFY(iDiffer > 100);
}
