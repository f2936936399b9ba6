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
#include "OrganizationDB/OrganizationDB.h"

#include <QImage>
#include <QPen>
#include <QtTest>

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
} // namespace

void TestMatrixGraphCulling::cleanup()
{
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
    Person* pDark = MatrixFixture::ann(pOrgaDB);
    Person* pLight = MatrixFixture::bob(pOrgaDB);
    QVERIFY(pDark->setBkdColor(QColor(20, 20, 90)));
    QVERIFY(pLight->setBkdColor(QColor(250, 240, 120)));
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
    const QList<std::function<MatrixItem*()>> aMakers = {
        [&] { return new MatrixItem(MatrixFixture::ann(pOrgaDB)); },
        [&] { return new MatrixItem(MatrixFixture::beamer(pOrgaDB)); },
        [&] { return new MatrixItem(MatrixFixture::sales(pOrgaDB)); },
        [&] { return new MatrixItem(MatrixFixture::team(pOrgaDB)); },
        [&] { return new MatrixItem(MatrixFixture::mentor(pOrgaDB)); },
        [&] { return new MatrixItem(pOrgaDB->getKeyword(QStringLiteral("Places\\Europe"), false)); },
        [&] { return new MatrixItem(pOrgaDB->getCategory(QStringLiteral("Colours\\Blue"), false)); },
        [&] { return new MatrixItem(QStringLiteral("Germany"), Countries::getCountry(82)); },
        [&] { return new MatrixItem(QStringLiteral("German"), Languages::getLanguage(42)); },
        [&] { return new MatrixItem(QStringLiteral("a label"), static_cast<Country*>(nullptr)); },
        [&] { return new MatrixItem(MatrixFixture::bob(pOrgaDB)); },
    };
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
