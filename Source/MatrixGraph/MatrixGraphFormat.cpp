// The perspective graph window: format values and zoom. Every value out of
// its range is replaced (a grid size of 0 would divide by zero in the
// projection), each stored value marks the perspective changed.

#include "MatrixGraph/MatrixGraph.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Matrix/Matrix.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>

namespace
{
// Stand in for values out of range. Sizes and heights must be at least 1; the inclination may run
// from 0 to 100.
constexpr int DEFAULT_VERT_GRID = 48;
constexpr int DEFAULT_HOR_GRID = 75;
constexpr int DEFAULT_Z_UNSELECTED = 1;
constexpr int DEFAULT_Z_SELECTED = 10;
constexpr int DEFAULT_INCLINATION = 14;

// Replaces and does not clamp: with a default of 48, a value of 0 or -5 gives 48, while 1 stays 1.
// There is no upper limit.
int orDefault(int iValue, int iDefault)
{
    return iValue < 1 ? iDefault : iValue;
}

// Both ends are allowed: 0 and 100 are kept, -1 and 101 become 14.
int inclinationOrDefault(int iInclination)
{
    return iInclination < 0 || iInclination > 100 ? DEFAULT_INCLINATION : iInclination;
}
} // namespace

// Applies a whole set of values in one go. Grid values are compared with the stored ones first, so
// that gridChanged is called at most once, and the canvas is arranged once at the end, whatever
// has changed. The result is that of arrange().
bool MatrixGraph::setFormatValues(int iHorGrid, int iVertGrid, int iZGridUnselected, int iZGridSelected,
                                  int iInclination, const QPen& aGridPen, const QBrush& aBackground,
                                  const QBrush& aFill, const QBrush& aSelectedCells, int iRows, int iColumns,
                                  bool bPaintEmptyCells)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    Perspective* p = pPerspective;
    if (p->isPaintEmptyCells() != bPaintEmptyCells)
        p->setPaintEmptyCells(bPaintEmptyCells);
    // Replaced before the comparisons: a vertical size of 0 becomes 48 and, if 48 is already
    // stored, changes nothing.
    iVertGrid = orDefault(iVertGrid, DEFAULT_VERT_GRID);
    iHorGrid = orDefault(iHorGrid, DEFAULT_HOR_GRID);
    iZGridUnselected = orDefault(iZGridUnselected, DEFAULT_Z_UNSELECTED);
    iZGridSelected = orDefault(iZGridSelected, DEFAULT_Z_SELECTED);
    iInclination = inclinationOrDefault(iInclination);
    bool bGridChanged = false;
    if (p->getVertGridSize() != iVertGrid)
    {
        p->setVertGridSize(iVertGrid);
        bGridChanged = true;
    }
    if (p->getHorGridSize() != iHorGrid)
    {
        p->setHorGridSize(iHorGrid);
        bGridChanged = true;
    }
    if (p->getZGridSize() != iZGridUnselected)
    {
        p->setZGridSize(iZGridUnselected);
        bGridChanged = true;
    }
    if (p->getZGridSizeSelected() != iZGridSelected)
    {
        p->setZGridSizeSelected(iZGridSelected);
        bGridChanged = true;
    }
    if (p->getInclination() != iInclination)
    {
        p->setInclination(iInclination);
        bGridChanged = true;
    }
    if (p->getGridLinePen() != aGridPen)
    {
        p->setGridLinePen(aGridPen);
        bGridChanged = true;
    }
    // The brushes are set each time without comparison. The fill goes to both the canvas, which
    // paints with it, and the perspective, from which getFillBrush reads it.
    pWorkspace->setBkdBrush(aBackground);
    pWorkspace->setBrush(aFill);
    p->setBrush(aFill);
    p->setSelectedItemsBrush(aSelectedCells);
    // A grid has at least one row and one column, so 0 or a negative count becomes 1.
    iRows = qMax(1, iRows);
    iColumns = qMax(1, iColumns);
    Matrix* pMatrix = p->getMatrix();
    // Compared with the matrix's actual size. The perspective's counts are set together with the
    // size of the matrix so that the two agree.
    if (pMatrix->getRowCount() != iRows || pMatrix->getColumnCount() != iColumns)
    {
        p->setRowCount(iRows);
        p->setColumnCount(iColumns);
        pMatrix->resize(iRows, iColumns);
        bGridChanged = true;
    }
    if (bGridChanged)
        gridChanged();
    return pWorkspace->arrange();
    QM_GUARD_END(false)
}

// The value is replaced first and compared afterwards, so 0 counts as 75. An unchanged size
// returns true without arranging the canvas or announcing a change.
bool MatrixGraph::setHorGrid(int iSize)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    iSize = orDefault(iSize, DEFAULT_HOR_GRID);
    if (pPerspective->getHorGridSize() == iSize)
        return true;
    pPerspective->setHorGridSize(iSize);
    pWorkspace->arrange();
    gridChanged();
    return true;
    QM_GUARD_END(false)
}

// Follows the same steps as setHorGrid, with 48 in place of a value below 1.
bool MatrixGraph::setVertGrid(int iSize)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    iSize = orDefault(iSize, DEFAULT_VERT_GRID);
    if (pPerspective->getVertGridSize() == iSize)
        return true;
    pPerspective->setVertGridSize(iSize);
    pWorkspace->arrange();
    gridChanged();
    return true;
    QM_GUARD_END(false)
}

// A changed height only rearranges the canvas; gridChanged is not called as it is for the
// horizontal and vertical sizes. The result is then that of arrange().
bool MatrixGraph::setZGridUnselected(int iSize)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    iSize = orDefault(iSize, DEFAULT_Z_UNSELECTED);
    if (pPerspective->getZGridSize() == iSize)
        return true;
    pPerspective->setZGridSize(iSize);
    return pWorkspace->arrange();
    QM_GUARD_END(false)
}

// The height of highlighted cells, kept apart from that of the others; a value below 1 becomes 10.
bool MatrixGraph::setZGridSelected(int iSize)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    iSize = orDefault(iSize, DEFAULT_Z_SELECTED);
    if (pPerspective->getZGridSizeSelected() == iSize)
        return true;
    pPerspective->setZGridSizeSelected(iSize);
    return pWorkspace->arrange();
    QM_GUARD_END(false)
}

// Only puts the value in range; the canvas does the rest and supplies the result.
bool MatrixGraph::setInclination(int iInclination)
{
    return pWorkspace && pWorkspace->setInclination(inclinationOrDefault(iInclination));
}

// A repaint is enough here, since the cells are not arranged anew.
bool MatrixGraph::setGridLinePen(const QPen& aPen)
{
    if (!pPerspective || !pWorkspace)
        return false;
    pPerspective->setGridLinePen(aPen);
    pWorkspace->update();
    return true;
}

bool MatrixGraph::setPaintEmptyCells(bool bPaint)
{
    if (!pPerspective || !pWorkspace)
        return false;
    pPerspective->setPaintEmptyCells(bPaint);
    pWorkspace->update();
    return true;
}

bool MatrixGraph::setShowCommonMembersAtCrosspoints(bool bShow)
{
    if (!pPerspective || !pWorkspace)
        return false;
    pPerspective->setShowMembersAtCrosspoints(bShow);
    pWorkspace->update();
    return true;
}

bool MatrixGraph::setSelectedItemsBrush(const QBrush& aBrush)
{
    if (!pPerspective || !pWorkspace)
        return false;
    QBrush aStored = aBrush;
    // A brush without a style would leave selected cells unfilled. It is replaced by a crossed
    // pattern in the palette's shadow colour, and getSelectedItemsBrush then returns this
    // replacement.
    if (aStored.style() == Qt::NoBrush)
        aStored = QBrush(QApplication::palette().color(QPalette::Active, QPalette::Shadow), Qt::DiagCrossPattern);
    pPerspective->setSelectedItemsBrush(aStored);
    pWorkspace->update();
    return true;
}

bool MatrixGraph::setBrush(const QBrush& aBrush)
{
    if (!pWorkspace)
        return false;
    pWorkspace->setBrush(aBrush);
    return true;
}

bool MatrixGraph::setBkdBrush(const QBrush& aBrush)
{
    if (!pWorkspace)
        return false;
    pWorkspace->setBkdBrush(aBrush);
    return true;
}

// Position and size arrive as plain numbers and are cast without a range test, so the caller must
// pass values of the two enumerations. The canvas is repainted even if the perspective reports
// failure.
bool MatrixGraph::setBackgroundPixmap(const QPixmap& aPixmap, int iPosition, int iSize, bool bGridTransparent)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    const bool bResult = pPerspective->setBackgroundPixmap(BACKGROUND_BMP_POSITIONS(iPosition),
                                                           BACKGROUND_BMP_SIZES(iSize), aPixmap, bGridTransparent);
    pWorkspace->update();
    return bResult;
    QM_GUARD_END(false)
}

void MatrixGraph::setSaveFormatValues(bool bSave)
{
    if (pPerspective)
        pPerspective->setSaveFormatValues(bSave);
}

QPen MatrixGraph::getGridPen() const
{
    return pPerspective ? pPerspective->getGridLinePen() : QPen();
}

// Read from the canvas, whereas the fill and selection brushes come from the perspective.
QBrush MatrixGraph::getBkdBrush() const
{
    return pWorkspace ? pWorkspace->getBkdBrush() : QBrush();
}

QBrush MatrixGraph::getFillBrush() const
{
    return pPerspective ? pPerspective->getBrush() : QBrush();
}

QBrush MatrixGraph::getSelectedItemsBrush() const
{
    return pPerspective ? pPerspective->getSelectedItemsBrush() : QBrush();
}

QPixmap MatrixGraph::getBackgroundPixmap() const
{
    return pPerspective ? pPerspective->getBackgroundPixmap() : QPixmap();
}

// ---- zoom ----

int MatrixGraph::getZoomFactor() const
{
    // 100 stands for unzoomed, so getUnzoomedInt then returns its value untouched.
    return pWorkspace ? pWorkspace->getZoomFactor() : 100;
}

// The second argument is ignored; the canvas is called with the same two flags each time.
bool MatrixGraph::setZoomFactor(int iZoom, bool)
{
    return pWorkspace && pWorkspace->setZoomFactor(iZoom, true, true);
}

bool MatrixGraph::zoomIn()
{
    return pWorkspace && pWorkspace->zoomIn();
}

bool MatrixGraph::zoomOut()
{
    return pWorkspace && pWorkspace->zoomOut();
}

void MatrixGraph::showZoomInStatusBar()
{
    if (pAppWin)
        pAppWin->showZoomFactor(getZoomFactor());
}

// Divides by the zoom and cuts off the fraction: at 150 percent 300 becomes 200, at 200 percent 75
// becomes 37. At 100 percent the detour through float is skipped, which keeps large values exact.
int MatrixGraph::getUnzoomedInt(int iValue) const
{
    const int iZoom = getZoomFactor();
    return iZoom == 100 ? iValue : int(float(iValue) * 100.0f / float(iZoom));
}

// Rescales both offsets by old over new zoom: 300 becomes 200 when going from 100 to 150.
// Fractions are cut off, so 100 becomes 66 and returns as 99 on the way back. A new zoom of 0 is
// refused because it is the divisor.
void MatrixGraph::zoomScrollBarValues(int iOld, int iNew)
{
    if (iNew == 0)
        return;
    iScrolledX = int(float(iScrolledX) * float(iOld) / float(iNew));
    iScrolledY = int(float(iScrolledY) * float(iOld) / float(iNew));
}
