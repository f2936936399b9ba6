// Far cells that nearer cells paint over, found pixel by pixel. The cells
// are painted from far to near, and each cell's side faces are opaque
// polygons drawn without antialiasing, with a plain pen one pixel wide.
// Walking the rows from near to far, the faces of the cells that will be
// painted are drawn into a mask as the raster engine draws them (written
// as the spans of pixels it sets, see QuadPaint), so the mask holds
// exactly the pixels they fill. A farther cell whose every pixel
// (its faces, and its outline with its content when it has an inside)
// lies in the mask cannot change the picture: it is left out, and what it
// would have left set for the next cells is set instead.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Graph/QuadPaint.h"
#include "Items/Item.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraphCellBrushes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// A mask larger than this (a picture of the whole graph) is not made.
constexpr qint64 MAX_MASK_PIXELS = 4096LL * 4096LL;
// A mask pixel a face fills: opaque black.
constexpr QRgb FILLED = 0xff000000u;
// The faces are written into the mask as spans of pixels (QuadPaint),
// which leaves a face with less room than this around it on the mask to
// the raster engine. The mask reaches this far past the rectangle, so
// that the faces of the cells across its edges are written as spans too:
// what reaches beyond the mask (a few wide near faces) is not read.
constexpr int FACE_ROOM = 5;
constexpr int MASK_MARGIN = 64;

bool isWholeNumber(qreal f)
{
    return f == std::floor(f);
}

std::atomic<bool> bCompareCellDecisions{false};
std::atomic<int> iCellDecisionDisagreements{0};

// Whether every pixel of aRect (in mask coordinates) is set.
bool isCoveredPixelByPixel(const QImage& aMask, const QRect& aRect)
{
    if (!QRect(QPoint(0, 0), aMask.size()).contains(aRect))
        return false;
    for (int y = aRect.top(); y <= aRect.bottom(); ++y)
    {
        const QRgb* pLine = reinterpret_cast<const QRgb*>(aMask.constScanLine(y));
        for (int x = aRect.left(); x <= aRect.right(); ++x)
            if (pLine[x] != FILLED)
                return false;
    }
    return true;
}

// The pixels from the least to the greatest corner, both included, as
// QPolygon::boundingRect gives them.
QRect boundsOf(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d)
{
    return QRect(QPoint(std::min({a.x(), b.x(), c.x(), d.x()}), std::min({a.y(), b.y(), c.y(), d.y()})),
                 QPoint(std::max({a.x(), b.x(), c.x(), d.x()}), std::max({a.y(), b.y(), c.y(), d.y()})));
}

// An image of aSize on memory this thread keeps, grown as needed.
QImage maskImage(const QSize& aSize)
{
    thread_local std::vector<uchar> aListBytes;
    const qsizetype iBytesPerLine = qsizetype(aSize.width()) * 4;
    const size_t iBytes = size_t(iBytesPerLine) * size_t(std::max(0, aSize.height()));
    if (aSize.isEmpty())
        return QImage();
    if (aListBytes.size() < iBytes)
    {
        aListBytes.clear();
        aListBytes.shrink_to_fit();
        aListBytes.resize(iBytes);
    }
    return QImage(aListBytes.data(), aSize.width(), aSize.height(), iBytesPerLine,
                  QImage::Format_ARGB32_Premultiplied);
}

// Whether spans of pixel columns of the mask are wholly set over the
// pixel rows of one row of cells at a time (a row's cells share their
// heights): each pixel column is read once for all the cells that reach
// over it, and only up to its first pixel not set. Coordinates are the
// painter's; what lies outside the mask counts as not set.
class MaskColumns
{
public:
    MaskColumns(const QImage& aMask, const QPoint& aOrigin)
        : pBits(aMask.constBits()), iBytesPerLine(aMask.bytesPerLine()), iWidth(aMask.width()),
          iHeight(aMask.height()), aOrigin(aOrigin)
    {
        aListState.assign(static_cast<size_t>(std::max(0, iWidth)), 0u);
    }
    // The next row's cells, over the pixel rows iTop to iBottom: what is
    // known of the columns is forgotten.
    void startRow(int iTopRow, int iBottomRow)
    {
        ++iRow;
        iTop = iTopRow - aOrigin.y();
        iBottom = iBottomRow - aOrigin.y();
        bInside = iTop <= iBottom && iTop >= 0 && iBottom < iHeight;
    }
    // Whether the pixels from iLeft to iRight (at least one) over the
    // row's pixel rows are all set.
    bool isCovered(int iLeft, int iRight)
    {
        const int x0 = iLeft - aOrigin.x();
        const int x1 = iRight - aOrigin.x();
        if (!bInside || x0 < 0 || x1 >= iWidth || x0 > x1)
            return false;
        // Each column's state: the row it was read for, times two, plus
        // one when all of its pixels are set.
        const quint32 iKnown = quint32(iRow) << 1;
        for (int x = x0; x <= x1; ++x)
        {
            quint32& rState = aListState[static_cast<size_t>(x)];
            if ((rState & ~1u) != iKnown)
                rState = iKnown | (isColumnSet(x) ? 1u : 0u);
            if (!(rState & 1u))
                return false;
        }
        return true;
    }

private:
    // The mask's pixels are read through its lines' addresses: a frame
    // reads millions of them, a call to the image each.
    bool isColumnSet(int x) const
    {
        const uchar* pLine = pBits + qsizetype(iTop) * iBytesPerLine;
        for (int y = iTop; y <= iBottom; ++y, pLine += iBytesPerLine)
            if (reinterpret_cast<const QRgb*>(pLine)[x] != FILLED)
                return false;
        return true;
    }
    const uchar* const pBits;
    const qsizetype iBytesPerLine;
    const int iWidth;
    const int iHeight;
    const QPoint aOrigin;
    std::vector<quint32> aListState;
    int iRow = 0;
    int iTop = 0;
    int iBottom = -1;
    bool bInside = false;
};

// Whether the two masks' pixels are the same.
bool isSameMask(const QImage& aOne, const QImage& aOther)
{
    if (aOne.size() != aOther.size())
        return false;
    const size_t iBytes = size_t(aOne.width()) * sizeof(QRgb);
    for (int y = 0; y < aOne.height(); ++y)
        if (std::memcmp(aOne.constScanLine(y), aOther.constScanLine(y), iBytes) != 0)
            return false;
    return true;
}

// The plain way to the same answer as findOccludedCells, for one cell of a
// plain row that holds an item: its corners projected, its pixels' bounds
// and every pixel of them in the mask read; bPaintedOver whether the cell
// of the same shape in the next nearer row paints over it.
bool isHiddenCellByCell(const MatrixGraphWorkspace::Projection& aProjection, float y, int iColumn, int iZ,
                        int iInset, int iPenWidth, const QRect& aRect, const QImage& aMask, const QPoint& aMaskOrigin,
                        bool bPaintedOver)
{
    QPoint t[4];
    QPoint b[4];
    aProjection.cellCorners(y, float(iColumn), iZ, iInset, iPenWidth, t);
    aProjection.cellCorners(y, float(iColumn), 0, 0, iPenWidth, b);
    const QRect aTopBounds = boundsOf(t[0], t[1], t[2], t[3]);
    const bool bRightFace = b[2].x() < b[3].x();
    QRect aPixels = boundsOf(b[1], b[2], t[2], t[1]) |
                    (bRightFace ? boundsOf(b[2], b[3], t[3], t[2]) : boundsOf(b[0], b[1], t[1], t[0]));
    const bool bFlat = t[0].y() == t[1].y() && t[2].y() == t[1].y() && t[3].y() == t[1].y();
    if (!bFlat)
        aPixels |= aTopBounds;
    if (!aTopBounds.intersects(aRect))
        return bFlat && !aPixels.intersects(aRect);
    return isCoveredPixelByPixel(aMask, (aPixels & aRect).translated(-aMaskOrigin)) || bPaintedOver;
}
} // namespace

void MatrixGraphWorkspace::setCellDecisionsComparedForTests(bool bCompare)
{
    bCompareCellDecisions = bCompare;
    iCellDecisionDisagreements = 0;
}

int MatrixGraphWorkspace::cellDecisionDisagreementsForTests()
{
    return iCellDecisionDisagreements;
}

bool MatrixGraphWorkspace::areCellDecisionsCompared()
{
    return bCompareCellDecisions;
}

void MatrixGraphWorkspace::addCellDecisionDisagreement()
{
    ++iCellDecisionDisagreements;
}

bool MatrixGraphWorkspace::mayHideOccludedCells(QPainter* pPainter, const QRect& aRect) const
{
    // Whole pixels only: no zoom, the device shifted by whole pixels.
    if (!pPainter || aRect.isEmpty() || qint64(aRect.width()) * aRect.height() > MAX_MASK_PIXELS ||
        !pPainter->worldTransform().isIdentity())
        return false;
    const QTransform aDevice = pPainter->deviceTransform();
    if (aDevice.type() > QTransform::TxTranslate || !isWholeNumber(aDevice.dx()) || !isWholeNumber(aDevice.dy()))
        return false;
    if (pPainter->testRenderHint(QPainter::Antialiasing))
        return false;
    // The first cell painted outlines itself with the grid pen: a wider one
    // reaches beyond the cell's corners.
    return pPerspective->getHideGridLines() || pPerspective->getGridLinePen().widthF() <= 1.0;
}

void MatrixGraphWorkspace::findOccludedCells(QVector<PlannedRow>* pPlan, const QRect& aRect,
                                             HiddenCells* pHidden) const
{
    pHidden->aRuns.clear();
    for (PlannedRow& rRow : *pPlan)
    {
        rRow.iHiddenAt = 0;
        rRow.iHiddenEnd = 0;
    }
    const int iPenWidth = pPerspective->getGridLinePen().width();
    const int iScrolledY = getScrolledY();
    const int iZ = pPerspective->getZGridSize();
    const int iInset = gridPenInset();
    // The projection's values once for all the cells; the corners are
    // getFieldPolygon's.
    const Projection aProjection = getProjection();
    // The mask spans the planned cells only (the columns' corners move
    // monotonically, so the first and last column of each row bound it):
    // one column of persons needs a narrow strip, not the screen.
    QRect aCells;
    for (const PlannedRow& rRow : qAsConst(*pPlan))
    {
        if (rRow.iSettleTo >= 0 || rRow.iBandLast < rRow.iBandFirst)
            continue;
        const float y = float(rRow.iRow - iScrolledY);
        for (const int iColumn : {rRow.iBandFirst, rRow.iBandLast})
        {
            QPoint t[4];
            QPoint b[4];
            aProjection.cellCorners(y, float(iColumn), iZ, iInset, iPenWidth, t);
            aProjection.cellCorners(y, float(iColumn), 0, 0, iPenWidth, b);
            aCells |= boundsOf(t[0], t[1], t[2], t[3]) | boundsOf(b[0], b[1], b[2], b[3]);
        }
    }
    // The faces are written as spans with room around them on the mask:
    // it reaches past the cells, and past the rectangle as far as most of
    // the faces at its edges reach.
    const QRect aMaskRect =
        aCells.adjusted(-FACE_ROOM, -FACE_ROOM, FACE_ROOM, FACE_ROOM) &
        aRect.adjusted(-MASK_MARGIN, -MASK_MARGIN, MASK_MARGIN, MASK_MARGIN);
    if (aMaskRect.isEmpty())
        return;
    // 32-bit pixels: the raster engine fills them faster than 8-bit ones,
    // and fills the same pixels. The memory stays with the thread from
    // frame to frame (a mask as large as a band, made anew, costs the
    // system's clearing of its fresh pages each time); it is cleared here.
    QImage aMask = maskImage(aMaskRect.size());
    if (aMask.isNull())
        return;
    aMask.fill(Qt::transparent);
    MaskColumns aColumns(aMask, aMaskRect.topLeft());
    // The faces are drawn with a plain pen of one pixel and a solid brush.
    auto startPainter = [&](QPainter* pPainter) {
        pPainter->translate(-aMaskRect.topLeft());
        pPainter->setPen(QPen(QColor(Qt::black)));
        pPainter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    };
    QPainter aMaskPainter(&aMask);
    startPainter(&aMaskPainter);
    // Compared, the same faces are drawn by the raster engine itself into
    // a mask of their own: the spans must set the same pixels.
    QImage aPlainMask;
    QPainter aPlainPainter;
    if (bCompareCellDecisions)
    {
        aPlainMask = QImage(aMask.size(), aMask.format());
        aPlainMask.fill(Qt::transparent);
        aPlainPainter.begin(&aPlainMask);
        startPainter(&aPlainPainter);
    }
    // The inset moves the raised left corners right and, unless it is the
    // pen's whole width, the right ones left (Projection::cellCorners).
    const int iInsetRight = iInset != iPenWidth ? iInset : 0;
    // The row's faces to draw, their corners four by four.
    std::vector<QPoint> aFaces;
    QVarLengthArray<int, 256> aNearX;
    QVarLengthArray<int, 256> aFarX;
    for (int iPlanned = pPlan->size() - 1; iPlanned >= 0; --iPlanned)
    {
        PlannedRow& rRow = (*pPlan)[iPlanned];
        const int iRow = rRow.iRow;
        // Rows a nearer row paints over paint nothing; rows with selected
        // cells, other kinds or crossings are painted in full and add
        // nothing to the mask.
        if (rRow.iSettleTo >= 0 || rRow.iBandLast < rRow.iBandFirst || pMatrix->getEndOfPlainStretch(iRow) < iRow)
            continue;
        aFaces.clear();
        rRow.iHiddenAt = pHidden->aRuns.size();
        const float y = float(iRow - iScrolledY);
        // A corner's height is the row's (the column moves it sideways
        // only), its x that of its column's edge on the row's near or far
        // edge: each edge is projected once for the cells on both sides.
        QPoint t[4];
        QPoint b[4];
        aProjection.cellCorners(y, float(rRow.iBandFirst), iZ, iInset, iPenWidth, t);
        aProjection.cellCorners(y, float(rRow.iBandFirst), 0, 0, iPenWidth, b);
        const int iEdges = rRow.iBandLast - rRow.iBandFirst + 2;
        aNearX.resize(iEdges);
        aFarX.resize(iEdges);
        for (int i = 0; i < iEdges; ++i)
        {
            const float x = float(rRow.iBandFirst + i);
            aNearX[i] = aProjection.point(x, y, 0.0f).x();
            aFarX[i] = aProjection.point(x, y + 1.0f, 0.0f).x();
        }
        // A flat outline shows nothing of the cell but its faces.
        const bool bFlat = t[0].y() == t[1].y() && t[2].y() == t[1].y() && t[3].y() == t[1].y();
        // The pixel rows of the outline and of the faces (those of the
        // outline among them) are the row's; each cell's pixel columns are
        // its own.
        const int iTopTop = std::min(t[0].y(), t[1].y());
        const int iTopBottom = std::max(t[0].y(), t[1].y());
        const int iFacesTop = std::min({iTopTop, b[0].y(), b[1].y()});
        const int iFacesBottom = std::max({iTopBottom, b[0].y(), b[1].y()});
        const bool bTopRowsMeet = iTopTop <= aRect.bottom() && aRect.top() <= iTopBottom;
        const bool bFacesRowsMeet = iFacesTop <= aRect.bottom() && aRect.top() <= iFacesBottom;
        aColumns.startRow(std::max(iFacesTop, aRect.top()), std::min(iFacesBottom, aRect.bottom()));
        int iRunFrom = -1;
        auto endRun = [&](int iColumn) {
            if (iRunFrom >= 0)
                pHidden->aRuns.append(HiddenCells::HiddenRun{iRunFrom, iColumn - 1});
            iRunFrom = -1;
        };
        for (int iColumn = rRow.iBandFirst; iColumn <= rRow.iBandLast; ++iColumn)
        {
            const MatrixItem* pMatrixItem = pMatrix->get(iRow, iColumn);
            if (!pMatrixItem)
            {
                endRun(iColumn);
                continue;
            }
            const int i = iColumn - rRow.iBandFirst;
            // The corners' x as Projection::cellCorners gives them: t raised
            // and drawn in, b on the plane; 0 far left, 1 near left, 2 near
            // right, 3 far right.
            const int t0 = aFarX[i] + iInset;
            const int t1 = aNearX[i] + iInset;
            const int t2 = aNearX[i + 1] - iInsetRight;
            const int t3 = aFarX[i + 1] - iInsetRight;
            const int b0 = aFarX[i];
            const int b1 = aNearX[i];
            const int b2 = aNearX[i + 1];
            const int b3 = aFarX[i + 1];
            // As the side faces are painted: the front one, and the right
            // or the left one as the cell lies (no cell of a plain row is
            // selected).
            const bool bRightFace = b2 < b3;
            const int iTopLeft = std::min({t0, t1, t2, t3});
            const int iTopRight = std::max({t0, t1, t2, t3});
            int iLeft = bRightFace ? std::min({b1, b2, t2, t1, b3, t3}) : std::min({b1, b2, t2, t1, b0, t0});
            int iRight = bRightFace ? std::max({b1, b2, t2, t1, b3, t3}) : std::max({b1, b2, t2, t1, b0, t0});
            if (!bFlat)
            {
                iLeft = std::min(iLeft, iTopLeft);
                iRight = std::max(iRight, iTopRight);
            }
            const bool bFacesMeet = bFacesRowsMeet && iLeft <= aRect.right() && aRect.left() <= iRight;
            auto isPaintedOver = [&] {
                return iColumn >= rRow.iNearFirst && iColumn <= rRow.iNearLast &&
                       isCellPaintedOver(iRow, iColumn, pMatrixItem, aRect);
            };
            // A cell outside the rectangle paints nothing and changes
            // nothing; a flat one none of whose faces' pixels lie in it (a
            // band's cell beside it) is read again only for the pen it
            // leaves, like a hidden one. Of the others, only the pixels
            // within the rectangle count: the others are not painted (or,
            // in a band, not taken from this band).
            const bool bInRect = bTopRowsMeet && iTopRight >= aRect.left() && aRect.right() >= iTopLeft;
            const bool bHidden =
                bInRect ? (bFacesMeet && aColumns.isCovered(std::max(iLeft, aRect.left()),
                                                            std::min(iRight, aRect.right()))) ||
                              isPaintedOver()
                        : bFlat && !bFacesMeet;
            if (bCompareCellDecisions &&
                bHidden != isHiddenCellByCell(aProjection, y, iColumn, iZ, iInset, iPenWidth, aRect, aMask,
                                              aMaskRect.topLeft(), isPaintedOver()))
                addCellDecisionDisagreement();
            if (bHidden)
            {
                if (iRunFrom < 0)
                    iRunFrom = iColumn;
                continue;
            }
            endRun(iColumn);
            if (!bInRect)
                continue;
            t[0].rx() = t0;
            t[1].rx() = t1;
            t[2].rx() = t2;
            t[3].rx() = t3;
            b[0].rx() = b0;
            b[1].rx() = b1;
            b[2].rx() = b2;
            b[3].rx() = b3;
            aFaces.insert(aFaces.end(), {b[1], b[2], t[2], t[1]});
            if (bRightFace)
                aFaces.insert(aFaces.end(), {b[2], b[3], t[3], t[2]});
            else
                aFaces.insert(aFaces.end(), {b[0], b[1], t[1], t[0]});
        }
        endRun(rRow.iBandLast + 1);
        rRow.iHiddenEnd = pHidden->aRuns.size();
        // The row's painted faces cover only the farther rows.
        const int iFaces = int(aFaces.size() / 4);
        QuadPaint::drawQuads(&aMaskPainter, aFaces.data(), iFaces);
        for (int i = 0; i < iFaces && aPlainPainter.isActive(); ++i)
            aPlainPainter.drawPolygon(aFaces.data() + 4 * i, 4, Qt::OddEvenFill);
    }
    if (aPlainPainter.isActive())
    {
        aPlainPainter.end();
        aMaskPainter.end();
        if (!isSameMask(aMask, aPlainMask))
            addCellDecisionDisagreement();
    }
}

void MatrixGraphWorkspace::settlePendingHiddenCells(QPainter* pPainter, HiddenCells* pHidden) const
{
    if (!pHidden || pHidden->aPending.isEmpty())
        return;
    // Each cell would have set a plain pen: the label colour of a person or
    // label, else the colour the pen had; then its side faces left their
    // brush and no clipping. A cell outside the repaint rectangle (only a
    // band's cells beside it can be) sets nothing.
    const int iInset = gridPenInset();
    const int iZ = pPerspective->getZGridSize();
    const int iZSelected = pPerspective->getZGridSizeSelected();
    QColor aColor = pPainter->pen().color();
    bool bSettled = false;
    bool bFound = false;
    for (int i = pHidden->aPending.size() - 1; i >= 0 && !bFound; --i)
    {
        const HiddenCells::PendingRun& rRun = pHidden->aPending.at(i);
        const int iStep = rRun.iFrom <= rRun.iTo ? -1 : 1;
        for (int iColumn = rRun.iTo; !bFound; iColumn += iStep)
        {
            const MatrixItem* pMatrixItem = pMatrix->get(rRun.iRow, iColumn);
            if (pMatrixItem)
            {
                const bool bSelected = pMatrixItem->isSelected();
                QPoint t[4];
                getFieldCorners(rRun.iRow, iColumn, bSelected ? iZSelected : iZ, iInset, t);
                if (pHidden->aRect.isNull() || boundsOf(t[0], t[1], t[2], t[3]).intersects(pHidden->aRect))
                {
                    bSettled = true;
                    if (pMatrixItem->getTag())
                    {
                    }
                    else if (const Item* pItem = pMatrixItem->getItem())
                    {
                        const int iType = pMatrixItem->getOrgaItemType();
                        if (iType == ORGA_ITEM_PERSON)
                        {
                            aColor = getColorForMatrixItemLabel(bSelected, pItem->getBkdColor());
                            bFound = true;
                        }
                        else if (iType < ORGA_ITEM_PERSON || iType > ORGA_ITEM_ROLE)
                        {
                            // Its painting logs the kind, which a band must not.
                            if (PaintContext* pContext = paintContext())
                                pContext->bFailed = true;
                        }
                    }
                    else if (!pMatrixItem->getCountry() && !pMatrixItem->getLanguage())
                    {
                        aColor = getColorForMatrixItemLabel(bSelected, MatrixGraphCellBrushes::label().color());
                        bFound = true;
                    }
                }
            }
            if (iColumn == rRun.iFrom)
                break;
        }
    }
    pHidden->aPending.clear();
    if (!bSettled)
        return;
    setCellPen(pPainter, aColor);
    setCellBrush(pPainter, shadowColor());
    pPainter->setClipping(false);
}
