/*
 * Qt Test cases that drive one MatrixGraph, got from a GraphFixture, and check the effect through
 * the fixture's perspective, matrix and canvas. Each test builds its own fixture on the stack, so
 * graph state does not pass from one test to the next. The settings and the recorded prompts
 * outlive a test, which is why init() resets them. The two tests with data take their rows from
 * the function of the same name ending in _data.
 */
#include "tst_MatrixGraphWindow.h"

#include "GraphFixture.h"
#include "TestSupport.h"

#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"

#include <QPen>
#include <QtTest>

// Qt Test calls this before each test and again before each data row. The search for the size
// question reads all recorded prompts, so a record left by an earlier row would count as asked.
void TestMatrixGraphWindow::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestMatrixGraphWindow::outOfRangeFormatValuesAreReplaced()
{
    GraphFixture f;
    MatrixGraph* pGraph = f.graph();
    // The numbers go in as horizontal grid, vertical grid, height, selected height and
    // inclination: -5 becomes 75, 0 becomes 48, 0 becomes 1, -3 becomes 10 and 101 becomes 14. The
    // two zeros near the end ask for an empty matrix and give one of 1 by 1.
    QVERIFY(pGraph->setFormatValues(-5, 0, 0, -3, 101, f.perspective()->getGridLinePen(), QBrush(Qt::white),
                                    QBrush(Qt::yellow), QBrush(Qt::blue), 0, 0, true));
    QCOMPARE(f.perspective()->getVertGridSize(), 48);
    QCOMPARE(f.perspective()->getHorGridSize(), 75);
    QCOMPARE(f.perspective()->getZGridSize(), 1);
    QCOMPARE(f.perspective()->getZGridSizeSelected(), 10);
    QCOMPARE(f.perspective()->getInclination(), 14);
    QCOMPARE(f.matrix()->getRowCount(), 1);
    QCOMPARE(f.matrix()->getColumnCount(), 1);
    // The unchanged values again: the brushes are stored again and mark
    // the perspective changed.
    f.perspective()->resetDirty();
    QVERIFY(pGraph->setFormatValues(75, 48, 1, 10, 14, f.perspective()->getGridLinePen(), QBrush(Qt::white),
                                    QBrush(Qt::yellow), QBrush(Qt::blue), 1, 1, true));
    QVERIFY(f.perspective()->isDirty());
}

void TestMatrixGraphWindow::singleGridSettersReplaceOutOfRangeValues_data()
{
    QTest::addColumn<QString>("strSetter");
    QTest::addColumn<int>("iValue");
    QTest::addColumn<int>("iStored");
    QTest::newRow("horizontal grid 0") << "hor" << 0 << 75;
    QTest::newRow("vertical grid -1") << "vert" << -1 << 48;
    QTest::newRow("unselected height 0") << "zu" << 0 << 1;
    QTest::newRow("selected height 0") << "zs" << 0 << 10;
    QTest::newRow("inclination 101") << "inc" << 101 << 14;
    QTest::newRow("inclination -1") << "inc" << -1 << 14;
    // The one value in range: it must be stored as given, which shows that the setter does not
    // simply fall back to 75.
    QTest::newRow("horizontal grid 30") << "hor" << 30 << 30;
}

void TestMatrixGraphWindow::singleGridSettersReplaceOutOfRangeValues()
{
    QFETCH(QString, strSetter);
    QFETCH(int, iValue);
    QFETCH(int, iStored);
    GraphFixture f;
    f.fillAxes();
    MatrixGraph* pGraph = f.graph();
    Perspective* p = f.perspective();
    // Another value first, so that the replacement is a change.
    int iStoredNow = 0;
    if (strSetter == QLatin1String("hor"))
    {
        // For the row "horizontal grid 0" the perspective holds 76 here, so the 75 read afterwards
        // can only come from setHorGrid(0).
        p->setHorGridSize(iStored + 1);
        QVERIFY(pGraph->setHorGrid(iValue));
        iStoredNow = p->getHorGridSize();
    }
    else if (strSetter == QLatin1String("vert"))
    {
        p->setVertGridSize(iStored + 1);
        QVERIFY(pGraph->setVertGrid(iValue));
        iStoredNow = p->getVertGridSize();
    }
    else if (strSetter == QLatin1String("zu"))
    {
        p->setZGridSize(iStored + 1);
        QVERIFY(pGraph->setZGridUnselected(iValue));
        iStoredNow = p->getZGridSize();
    }
    else if (strSetter == QLatin1String("zs"))
    {
        p->setZGridSizeSelected(iStored + 1);
        QVERIFY(pGraph->setZGridSelected(iValue));
        iStoredNow = p->getZGridSizeSelected();
    }
    else
    {
        p->setInclination(iStored + 1);
        QVERIFY(pGraph->setInclination(iValue));
        iStoredNow = p->getInclination();
    }
    QCOMPARE(iStoredNow, iStored);
    // The projection divides by the grid sizes: painting still works.
    const QImage aImage = f.paint();
    QVERIFY(!aImage.isNull());
}

void TestMatrixGraphWindow::scrollingStopsAtTheOrigin()
{
    GraphFixture f;
    MatrixGraph* pGraph = f.graph();
    // scroll() returns the steps it really applied, x before y, and not the steps asked for.
    QCOMPARE(pGraph->scroll(-50, 0), qMakePair(0, 0));
    QCOMPARE(pGraph->getScrolledX(), 0);
    QCOMPARE(pGraph->scroll(0, -3), qMakePair(0, 0));
    QCOMPARE(pGraph->getScrolledY(), 0);
    // Right by 40 and up by 2, then back past the origin: stopped there,
    // the applied steps are the old offsets.
    QCOMPARE(pGraph->scroll(40, 2), qMakePair(40, 2));
    // The x offset has the opposite sign of the step, the y offset the same sign: a scroll by (40,
    // 2) leaves -40 and 2.
    QCOMPARE(pGraph->getScrolledX(), -40);
    QCOMPARE(pGraph->getScrolledY(), 2);
    QCOMPARE(pGraph->scroll(-100, -5), qMakePair(-40, -2));
    QCOMPARE(pGraph->getScrolledX(), 0);
    QCOMPARE(pGraph->getScrolledY(), 0);
}

void TestMatrixGraphWindow::aStoredZoomOfZeroShowsAsHundred()
{
    GraphFixture f;
    f.perspective()->setZoom(0);
    MatrixGraph* pGraph = f.graph();
    QCOMPARE(pGraph->getZoomFactor(), 100);
    QCOMPARE(f.canvas()->getScale(), 1.0f);
    // Neither the stored 0 nor its display as 100 may leave the perspective marked as changed.
    QVERIFY(!f.perspective()->isDirty());
}

void TestMatrixGraphWindow::deleteIsPossibleWithABoxOrWithItems()
{
    GraphFixture f;
    MatrixGraph* pGraph = f.graph();
    QVERIFY(!pGraph->isDeletePossible());
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(20, 20));
    QVERIFY(f.matrix()->insertTextBox(pBox));
    f.matrix()->selectTextBox(pBox, true);
    QVERIFY(pGraph->isDeletePossible());
    // A selected box alone allows deleting but not cutting.
    QVERIFY(!pGraph->isCutPossible());
    // Passing null takes the selection away, so the next answer depends on items only.
    f.matrix()->selectTextBox(nullptr, true);
    QVERIFY(!pGraph->isDeletePossible());
    MatrixFixture::ann(f.db())->setSelectedFlag(true);
    QVERIFY(pGraph->isDeletePossible());
    QVERIFY(pGraph->isCopyPossible());
}

void TestMatrixGraphWindow::clearingTheBoxesKeepsTheCells()
{
    GraphFixture f;
    f.fillAxes();
    QVERIFY(f.matrix()->insertTextBox(new MatrixTextBox(f.db(), f.matrix(), QPoint(5, 5))));
    QVERIFY(f.graph()->clearTextBoxes());
    QCOMPARE(f.matrix()->countTextBoxes(), 0);
    QCOMPARE(f.matrix()->countItems(), 4);
}

void TestMatrixGraphWindow::aTooBigGraphicAsksBeforeCopying_data()
{
    QTest::addColumn<int>("iWidth");
    QTest::addColumn<bool>("bAsks");
    // The two rows sit on both sides of the limit: 32,380 is still copied without a question.
    QTest::newRow("32,381 pixels") << 32381 << true;
    QTest::newRow("32,380 pixels") << 32380 << false;
}

void TestMatrixGraphWindow::aTooBigGraphicAsksBeforeCopying()
{
    QFETCH(int, iWidth);
    QFETCH(bool, bAsks);
    GraphFixture f;
    MatrixGraph* pGraph = f.graph();
    // A free box whose right edge makes the covered width.
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(iWidth - 100, 10));
    pBox->setSize(QSize(100, 57));
    QVERIFY(f.matrix()->insertTextBox(pBox));
    QCOMPARE(pGraph->computeRectCoveredByObjects().width(), iWidth);
    // The answer must be waiting before copyAsPicture() runs, because the question comes up inside
    // that call.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    const bool bResult = pGraph->copyAsPicture();
    bool bAsked = false;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        bAsked = bAsked || rRecord.strTitle == QLatin1String("Graphic Too Big...");
    QCOMPARE(bAsked, bAsks);
    // Cancelled: nothing copied.
    if (bAsks)
        QVERIFY(!bResult);
    else
        QVERIFY(bResult);
}

void TestMatrixGraphWindow::afterCloseTheForwardersFail()
{
    GraphFixture f;
    MatrixGraph* pGraph = f.graph();
    QVERIFY(pGraph->zoomIn());
    QCOMPARE(pGraph->getZoomFactor(), 105);
    QVERIFY(pGraph->close());
    QVERIFY(!pGraph->getWorkspace());
    QVERIFY(!pGraph->zoomIn());
    // Without a workspace the factor falls back to 100, although it was 105 before closing.
    QCOMPARE(pGraph->getZoomFactor(), 100);
    QVERIFY(!pGraph->isDeletePossible());
    QVERIFY(!pGraph->exportToPictureFile(TestSupport::tempDir() + QStringLiteral("/closed.png")));
    // QRect counts both corners as inside, so this fallback is 1000 by 1000.
    QCOMPARE(pGraph->computeRectCoveredByObjects(), QRect(QPoint(0, 0), QPoint(999, 999)));
    // The perspective no longer points to a canvas.
    QVERIFY(!f.perspective()->getMatrixGraphWorkspace());
}
