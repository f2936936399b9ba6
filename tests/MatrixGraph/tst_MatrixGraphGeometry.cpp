/*
 * Checks the mapping between cells and points of the widget in both directions, and the focus and
 * box selection on top of it. Outlines come from getFieldPolygon() and get2DPoint(), and
 * getCellAt() is the way back; several tests feed points computed by the former to the latter,
 * which keeps them independent of the widget's size. Outlines are in unzoomed coordinates, while
 * hits and mouse events are in widget pixels, so the two must be converted once a zoom is set.
 * get2DPoint() takes the column before the row, whereas Cell takes the row first.
 */
#include "tst_MatrixGraphGeometry.h"

#include "GraphFixture.h"
#include "TestSupport.h"

#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"

#include <QMouseEvent>
#include <QtTest>

namespace
{
// Sends the press directly to the widget and returns when it has been handled, so a test can check
// the result on its next line. No release follows.
void press(QWidget* pWidget, const QPoint& aPos, Qt::MouseButton eButton = Qt::LeftButton)
{
    QMouseEvent aEvent(QEvent::MouseButtonPress, aPos, pWidget->mapToGlobal(aPos), eButton, eButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &aEvent);
}

} // namespace

void TestMatrixGraphGeometry::init()
{
    TestSupport::resetSettings();
}

void TestMatrixGraphGeometry::withoutInclinationCellsAreRectangles()
{
    GraphFixture f;
    f.fillAxes();
    f.perspective()->setInclination(0);
    MatrixGraphWorkspace* pCanvas = f.canvas();
    f.matrix()->get(1, 0)->setSelected(true);
    for (const Cell& rCell : {Cell(0, 0), Cell(1, 0), Cell(3, 4)})
    {
        // The heights used for a selected cell and for others. Only (1,0) is selected, so the loop
        // covers both, and each outline is compared with the one at height 0.
        const int iZ = f.matrix()->isCellSelected(rCell) ? 10 : 1;
        const QPolygon p = pCanvas->getFieldPolygon(rCell.getRow(), rCell.getColumn(), iZ, 0);
        // The corners run from far left (0) over near left (1) and near right (2) to far right
        // (3). Flat cells are 75 wide and 48 deep at every row; y grows towards the near edge.
        QCOMPARE(p.point(2).x() - p.point(1).x(), 75);
        QCOMPARE(p.point(3).x() - p.point(0).x(), 75);
        QCOMPARE(p.point(1).y() - p.point(0).y(), 48);
        QCOMPARE(p.point(0).x(), p.point(1).x());
        // Heights change nothing.
        QCOMPARE(p, pCanvas->getFieldPolygon(rCell.getRow(), rCell.getColumn(), 0, 0));
    }
    QCOMPARE(pCanvas->getCellAt(GraphFixture::inside(pCanvas, Cell(1, 0))), Cell(1, 0));
}

void TestMatrixGraphGeometry::pointsOutsideTheGridHitNoCell()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    QCOMPARE(pCanvas->getCellAt(QPoint(-1, pCanvas->height() - 5)), Cell());
    // Right of the last column on the near edge.
    const int iColumns = f.matrix()->getColumnCount();
    // The outer corner of the near edge: with n columns the last one spans n-1 to n, so 5 pixels
    // further right is past the grid although the height still fits row 0.
    const QPoint aNearRight = pCanvas->get2DPoint(float(iColumns), 0.0f, 0.0f);
    QCOMPARE(pCanvas->getCellAt(aNearRight + QPoint(5, -5)), Cell());
    // Above the far edge of the last row.
    const QPoint aFar = pCanvas->get2DPoint(1.5f, float(f.matrix()->getRowCount()), 0.0f);
    QCOMPARE(pCanvas->getCellAt(aFar - QPoint(0, 3)), Cell());
}

void TestMatrixGraphGeometry::aPointBelowTheNearEdgeCountsInTheFirstRow()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // Cell (0,1) holds Sales, selected: its raised outline stands 10
    // pixels above the plane.
    f.matrix()->get(0, 1)->setSelected(true);
    const QPolygon aRaised = pCanvas->getFieldPolygon(0, 1, 10, 0);
    const int iNearY = pCanvas->get2DPoint(1.5f, 0.0f, 0.0f).y();
    // Halfway between the two near corners, so x is well within column 1 and only y decides the
    // hits below. The raised near edge lies at iNearY - 10: 12 above the flat edge is 2 pixels
    // inside, 3 below it is 13 pixels outside.
    const int x = (aRaised.point(1).x() + aRaised.point(2).x()) / 2;
    // Inside the raised outline, just above the flat near edge.
    QCOMPARE(pCanvas->getCellAt(QPoint(x, iNearY - 12)), Cell(0, 1));
    // Below the near edge the point counts in row 0, whose raised outline
    // does not contain it.
    QCOMPARE(pCanvas->getCellAt(QPoint(x, iNearY + 3)), Cell());
}

void TestMatrixGraphGeometry::hitTestsFindEveryCell()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    for (int iRow = 0; iRow < 6; ++iRow)
        for (int iColumn = 0; iColumn < f.matrix()->getColumnCount(); ++iColumn)
        {
            const QPoint aPoint = GraphFixture::inside(pCanvas, Cell(iRow, iColumn));
            // A cell whose inner point lies outside the widget is skipped, so how many cells are
            // really tested depends on the widget's size.
            if (!pCanvas->rect().contains(aPoint))
                continue;
            QCOMPARE(pCanvas->getCellAt(aPoint), Cell(iRow, iColumn));
        }
    // Scrolled up by two rows the first visible row is row 2.
    f.graph()->scroll(0, 2);
    QCOMPARE(pCanvas->getCellAt(GraphFixture::inside(pCanvas, Cell(2, 1))), Cell(2, 1));
    // At zoom 150 a click hits the cell under the mouse.
    f.graph()->scroll(0, -2);
    // The point is computed again after the zoom, because the same cell now lies elsewhere in the
    // widget. Scrolling takes steps, not positions, which is why -2 undid the 2 before.
    QVERIFY(f.graph()->setZoomFactor(150));
    QCOMPARE(pCanvas->getCellAt(GraphFixture::inside(pCanvas, Cell(1, 2))), Cell(1, 2));
}

void TestMatrixGraphGeometry::theFocusStaysInsideTheGrid()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    pCanvas->setFocus(Cell(0, 0), false);
    pCanvas->moveFocus(-1, -1);
    QCOMPARE(f.matrix()->getFocus(), Cell(0, 0));
    // Read from the matrix, as the test fills nothing and sets no size. In the last corner both
    // steps would leave the grid, and both have to be held back.
    const int iLastRow = f.matrix()->getRowCount() - 1;
    const int iLastColumn = f.matrix()->getColumnCount() - 1;
    pCanvas->setFocus(Cell(iLastRow, iLastColumn), false);
    pCanvas->moveFocus(1, 1);
    QCOMPARE(f.matrix()->getFocus(), Cell(iLastRow, iLastColumn));
    // Without a focus the first step goes to (0,0).
    pCanvas->setFocus(Cell(), false);
    pCanvas->moveFocus(1, 0);
    QCOMPARE(f.matrix()->getFocus(), Cell(0, 0));
}

void TestMatrixGraphGeometry::resizeMarginsOfABox()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(100, 100));
    pBox->setSize(QSize(60, 30));
    QVERIFY(f.matrix()->insertTextBox(pBox));
    // The box covers x 100 to 160 and y 100 to 130. The margin reaches a little beyond the edge: 2
    // pixels outside still hit it, 4 do not. Where two margins meet the corner wins, and the
    // middle belongs to none.
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, QPoint(98, 115)), TBC_LEFT);
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, QPoint(96, 115)), TBC_NONE);
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, QPoint(101, 101)), TBC_UPPER_LEFT);
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, QPoint(158, 128)), TBC_LOWER_RIGHT);
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, QPoint(130, 101)), TBC_TOP);
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, QPoint(130, 115)), TBC_NONE);
    QCOMPARE(pCanvas->isCursorOverResizeRect(nullptr, QPoint(130, 115)), TBC_NONE);
    // Scrolled, the box is hit where it is painted.
    f.graph()->scroll(30, 0);
    // Scrolling by 30 shifts the left edge from 100 to 70, so 68 is again 2 pixels outside it.
    // Horizontal steps are pixels, while vertical ones are rows.
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, QPoint(68, 115)), TBC_LEFT);
    QCOMPARE(pCanvas->getTextBox(QPoint(90, 115), Cell()), pBox);
}

void TestMatrixGraphGeometry::aPressOnAnAnchoredBoxChangesNothing()
{
    GraphFixture f;
    f.fillAxes();
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), Cell(2, 2));
    QVERIFY(f.matrix()->insertTextBox(pBox));
    MatrixGraphWorkspace* pCanvas = f.canvas();
    f.perspective()->resetDirty();
    // The cell's origin is unzoomed and the mouse works in widget pixels, hence the conversion. An
    // anchored box is drawn from this origin, as the corner hit on the next line confirms.
    const QPoint aOrigin = pCanvas->getZoomedPoint(pCanvas->getCellOrigin(2, 2));
    QCOMPARE(pCanvas->isCursorOverResizeRect(pBox, aOrigin + QPoint(1, 1)), TBC_UPPER_LEFT);
    press(pCanvas, aOrigin + QPoint(30, 20));
    QCOMPARE(pCanvas->getCurrentTextBox(), pBox);
    f.paint();
    QVERIFY(!f.perspective()->isDirty());
    // For an anchored box the position stays (0,0) although it is drawn at its cell. A press that
    // stored the painted place here would shift the box and mark the perspective as changed.
    QCOMPARE(pBox->getPosition(), QPoint(0, 0));
}

void TestMatrixGraphGeometry::aCellWiderThanTheWidgetIsBroughtIntoView()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    QVERIFY(f.graph()->setZoomFactor(3000));
    // Returns (the loop is bounded), with the near-left corner in view.
    pCanvas->scrollToThisCell(Cell(0, 5));
    const QPolygon p = pCanvas->getFieldPolygon(0, 5, 0, 0);
    QVERIFY(p.point(1).x() >= 0);
    // The outline is unzoomed, so the widget's width has to be converted the same way; compared
    // with plain pixels the limit would be far too generous at this zoom.
    QVERIFY(p.point(1).x() <= pCanvas->unzoom(pCanvas->width()));
}

void TestMatrixGraphGeometry::choosingAnotherBoxClearsTheFocus()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    auto* pFirst = new MatrixTextBox(f.db(), f.matrix(), QPoint(10, 10));
    auto* pSecond = new MatrixTextBox(f.db(), f.matrix(), QPoint(200, 10));
    f.matrix()->insertTextBox(pFirst);
    f.matrix()->insertTextBox(pSecond);
    pCanvas->selectTextBox(pFirst);
    // Set after the first box was chosen, so that there is a focus for the change to the second
    // box to clear.
    pCanvas->setFocus(Cell(1, 1), false);
    pCanvas->selectTextBox(pSecond);
    QCOMPARE(f.matrix()->getFocus(), Cell());
    QVERIFY(pSecond->isSelected() && !pFirst->isSelected());
    // The chosen box is found at index 0, whatever its place before. Code that keeps an index
    // across a selection would get another box.
    QCOMPARE(f.matrix()->getTextBox(0), pSecond);
    pCanvas->setFocus(Cell(1, 1), false);
    // Choosing no box deselects the current one but leaves the focus alone, unlike choosing
    // another box.
    pCanvas->selectTextBox(nullptr);
    QCOMPARE(f.matrix()->getFocus(), Cell(1, 1));
    QVERIFY(!pSecond->isSelected());
    QVERIFY(!pCanvas->getCurrentTextBox());
}
