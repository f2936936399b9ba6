// Far cells that nearer cells paint over, found pixel by pixel. The cells
// are painted from far to near, and each cell's side faces are opaque
// polygons drawn without antialiasing, with a plain pen one pixel wide.
// Walking the rows from near to far, the faces of the cells that will be
// painted are drawn into a mask with the same raster engine, so the mask
// holds exactly the pixels they fill. A farther cell whose every pixel
// (its faces, and its outline with its content when it has an inside)
// lies in the mask cannot change the picture: it is left out, and what it
// would have left set for the next cells is set instead.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Items/Item.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraphCellBrushes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A mask larger than this (a picture of the whole graph) is not made.
constexpr qint64 MAX_MASK_PIXELS = 4096LL * 4096LL;
// A mask pixel a face fills: opaque black.
constexpr QRgb FILLED = 0xff000000u;

bool isWholeNumber(qreal f)
{
    return f == std::floor(f);
}

// Whether every pixel of aRect (in mask coordinates) is set.
bool isCovered(const QImage& aMask, const QRect& aRect)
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

QPolygon quad(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d)
{
    QPolygon aPolygon;
    aPolygon << a << b << c << d;
    return aPolygon;
}
} // namespace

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
    int iCells = 0;
    for (PlannedRow& rRow : *pPlan)
    {
        rRow.iHiddenAt = iCells;
        if (rRow.iSettleTo < 0)
            iCells += qMax(0, rRow.iBandLast - rRow.iBandFirst + 1);
    }
    pHidden->aHidden.fill(false, iCells);
    const int iPenWidth = pPerspective->getGridLinePen().width();
    const int iScrolledY = getScrolledY();
    const int iZ = pPerspective->getZGridSize();
    const int iInset = (pPerspective->getGridLinePen().width() + 1) >> 1;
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
    const QRect aMaskRect = aCells.adjusted(-1, -1, 1, 1) & aRect;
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
    QPainter aMaskPainter(&aMask);
    aMaskPainter.translate(-aMaskRect.topLeft());
    // The faces are drawn with a plain pen of one pixel and a solid brush.
    aMaskPainter.setPen(QPen(QColor(Qt::black)));
    aMaskPainter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    QVector<QPolygon> aFaces;
    for (int iPlanned = pPlan->size() - 1; iPlanned >= 0; --iPlanned)
    {
        const PlannedRow& rRow = pPlan->at(iPlanned);
        const int iRow = rRow.iRow;
        // Rows a nearer row paints over paint nothing; rows with selected
        // cells, other kinds or crossings are painted in full and add
        // nothing to the mask.
        if (rRow.iSettleTo >= 0 || pMatrix->getEndOfPlainStretch(iRow) < iRow)
            continue;
        aFaces.clear();
        const float y = float(iRow - iScrolledY);
        for (int iColumn = rRow.iBandFirst; iColumn <= rRow.iBandLast; ++iColumn)
        {
            const MatrixItem* pMatrixItem = pMatrix->get(iRow, iColumn);
            if (!pMatrixItem)
                continue;
            QPoint t[4];
            aProjection.cellCorners(y, float(iColumn), iZ, iInset, iPenWidth, t);
            // A cell outside the rectangle paints nothing and changes nothing.
            const QRect aTopBounds = boundsOf(t[0], t[1], t[2], t[3]);
            if (!aTopBounds.intersects(aRect))
                continue;
            QPoint b[4];
            aProjection.cellCorners(y, float(iColumn), 0, 0, iPenWidth, b);
            // As the side faces are painted: the front one, and the right
            // or the left one as the cell lies (no cell of a plain row is
            // selected).
            const bool bRightFace = b[2].x() < b[3].x();
            QRect aPixels = boundsOf(b[1], b[2], t[2], t[1]) |
                            (bRightFace ? boundsOf(b[2], b[3], t[3], t[2]) : boundsOf(b[0], b[1], t[1], t[0]));
            // A flat outline shows nothing of the cell but its faces.
            if (!(t[0].y() == t[1].y() && t[2].y() == t[1].y() && t[3].y() == t[1].y()))
                aPixels |= aTopBounds;
            const int iFlag = rRow.iHiddenAt + iColumn - rRow.iBandFirst;
            // Only the pixels within the rectangle count: the others are
            // not painted (or, in a band, not taken from this band).
            if (isCovered(aMask, (aPixels & aRect).translated(-aMaskRect.topLeft())) ||
                (iColumn >= rRow.iNearFirst && iColumn <= rRow.iNearLast &&
                 isCellPaintedOver(iRow, iColumn, pMatrixItem, aRect)))
            {
                pHidden->aHidden[iFlag] = true;
                continue;
            }
            aFaces.append(quad(b[1], b[2], t[2], t[1]));
            aFaces.append(bRightFace ? quad(b[2], b[3], t[3], t[2]) : quad(b[0], b[1], t[1], t[0]));
        }
        // The row's painted faces cover only the farther rows.
        for (const QPolygon& rFace : qAsConst(aFaces))
            aMaskPainter.drawPolygon(rFace, Qt::OddEvenFill);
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
    const int iInset = (pPerspective->getGridLinePen().width() + 1) >> 1;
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
    pPainter->setPen(aColor);
    pPainter->setBrush(QBrush(shadowColor(), Qt::SolidPattern));
    pPainter->setClipping(false);
}
