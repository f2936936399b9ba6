// The text and picture boxes of the perspective graph: painting them,
// choosing the current one, moving, resizing and anchoring them, and
// deleting them.
//
// A free box keeps its position without the horizontal scroll offset:
// moving subtracts it, painting, repainting and the hit tests add it.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QPainter>

// Draws, selects, moves and deletes the boxes the matrix hands out as a list; painting runs from
// the last entry to the first, so the first ends up on top. A box with a valid cell is anchored
// and drawn at that cell's origin, its stored position being ignored; without one the stored
// position counts. Moving or resizing can free an anchored box, endDraggingTextBox anchors one
// again, and all three invalidate the old place before the change and the new one after it. The
// methods share pCurrentTextBox: selectTextBox sets it, and deleting the current box clears it
// first.
void MatrixGraphWorkspace::paintTextBoxes(QPainter* pPainter, const QRect& aRect, bool bFilterUsed)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return;
    // The opacity stays set on the painter after the return; with a filter in use it fades the
    // boxes to 0.3 as a whole.
    pPainter->setOpacity(bFilterUsed ? 0.3 : 1.0);
    const QList<MatrixTextBox*> aListBoxes = pMatrix->getTextBoxes();
    for (int i = aListBoxes.size() - 1; i >= 0; --i)
    {
        MatrixTextBox* pTextBox = aListBoxes.at(i);
        if (!pTextBox)
            continue;
        // The box is grown by one pixel on each side before the test, so one that merely touches
        // the repaint rectangle is still painted.
        if (bCulling && !getTextBoxRect(pTextBox).adjusted(-1, -1, 1, 1).intersects(aRect))
            continue;
        paintTextBox(pPainter, pTextBox, pTextBox->getPosition());
    }
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::paintTextBox(QPainter* pPainter, MatrixTextBox* pTextBox, const QPoint& aPosition)
{
    QM_GUARD_BEGIN
    if (!pTextBox)
        return;
    const Cell aCell = pTextBox->getCell();
    const QPoint aAt = aCell.isValid() ? getCellOrigin(aCell.getRow(), aCell.getColumn())
                                       : aPosition + QPoint(getScrolledX(), 0);
    const QRect r(aAt, pTextBox->getSize());
    // Replaces the clip the painter had and is not undone here. The text below relies on it: lines
    // beyond the bottom edge are not tested for, just cut off.
    pPainter->setClipRect(r);
    pPainter->setBrush(QBrush(pTextBox->getBackgroundColor(), Qt::SolidPattern));
    pPainter->setPen(QPen(QBrush(Qt::gray), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QPixmap aPixmap = pTextBox->getPixmap();
    if (!aPixmap.isNull())
    {
        pPainter->drawRect(r);
        pPainter->drawPixmap(r, aPixmap);
    }
    else
    {
        // An outline is drawn one pixel beyond a QRect's right() and bottom(), so the rectangle is
        // made one smaller. A box 100 wide at x 0 has right() 99; the rectangle ends at 98 and its
        // outline at 99, still inside the clip.
        pPainter->drawRoundedRect(QRect(r.topLeft(), QPoint(r.right() - 1, r.bottom() - 1)), 5.0, 5.0,
                                  Qt::AbsoluteSize);
        // A box without a picture is a text box; without a text of its own
        // (empty or the placeholder) it asks for one.
        const QString strText = pTextBox->hasText() ? pTextBox->getText() : tr("- Please enter a text -");
        const QColor aOldColor = pPainter->pen().color();
        // While a filter is in use, an unselected box loses its own font colour to grey; a
        // selected one keeps it.
        const QColor aColor = isFilterUsed() && !pTextBox->isSelected() ? QColor(Qt::gray) : pTextBox->getFontColor();
        pPainter->setPen(aColor);
        pPainter->setFont(pTextBox->getFont());
        // Read after setFont, since the metrics belong to the font set at that moment; all the
        // wrapping below measures with them.
        const QFontMetrics aMetrics = pPainter->fontMetrics();
        const QSize aText = aMetrics.size(0, strText);
        // Text that has no line break and is smaller than the box both ways is drawn in one call;
        // anything else is broken into lines by hand.
        if (!strText.contains(QLatin1Char('\n')) && aText.width() < r.width() && aText.height() < r.height())
        {
            pPainter->drawText(QRect(QPoint(r.left() + 5, r.top() + 3), aText), Qt::AlignHCenter | Qt::AlignTop,
                               strText);
        }
        else
        {
            const int iLineHeight = aMetrics.height();
            int y = aAt.y() + 3;
            const int x = aAt.x() + 5;
            // strLine is a copy, because the carriage return left by a CRLF line end is taken off
            // it. An empty line measures 0 and takes the short way below, which still moves y down
            // by one line.
            for (QString strLine : strText.split(QLatin1Char('\n')))
            {
                Functions::eraseTrailingChars(&strLine, QLatin1Char('\r'));
                if (aMetrics.size(0, strLine).width() < r.width())
                {
                    pPainter->drawText(QRect(x, y, r.width(), iLineHeight), Qt::AlignLeft | Qt::AlignTop, strLine);
                    y += iLineHeight;
                    continue;
                }
                // Gathers words greedily. With words 40 wide, spaces 5 and a box 90 wide, "aaa
                // bbb" (85) is kept, adding "ccc" (130) is too much, so "aaa bbb" is drawn and
                // "ccc" starts the next line. A single word wider than the box is not broken.
                const QStringList strListWords = strLine.split(QLatin1Char(' '));
                QString strGathered = strListWords.value(0);
                for (int i = 1; i < strListWords.size(); ++i)
                {
                    const QString strLonger = strGathered + QLatin1Char(' ') + strListWords.at(i);
                    if (aMetrics.size(0, strLonger).width() <= r.width())
                    {
                        strGathered = strLonger;
                        continue;
                    }
                    pPainter->drawText(QRect(x, y, 500, 500), Qt::AlignLeft | Qt::AlignTop, strGathered);
                    y += iLineHeight;
                    strGathered = strListWords.at(i);
                }
                // The loop draws a line only when the next word no longer fits, so the last
                // gathered words are still waiting here.
                pPainter->drawText(QRect(x, y, 500, 500), Qt::AlignLeft | Qt::AlignTop, strGathered);
                y += iLineHeight;
            }
        }
        pPainter->setPen(aOldColor);
    }
    // The four corner marks lie inside the clip: for a box 100 wide at x 0 the right ones start at
    // 91 and their outline ends at 99, the last column of the box.
    if (pTextBox->isSelected())
    {
        pPainter->setBrush(QBrush(Qt::darkYellow, Qt::SolidPattern));
        pPainter->setPen(QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        pPainter->drawRect(QRect(r.left(), r.top(), 8, 8));
        pPainter->drawRect(QRect(r.left(), r.bottom() - 8, 8, 8));
        pPainter->drawRect(QRect(r.right() - 8, r.top(), 8, 8));
        pPainter->drawRect(QRect(r.right() - 8, r.bottom() - 8, 8, 8));
    }
    QM_GUARD_END_VOID
}

// Makes the box the current one, or leaves none current when given null. Choosing the box that is
// already current does nothing, not even bring it to the front.
void MatrixGraphWorkspace::selectTextBox(MatrixTextBox* pTextBox)
{
    QM_GUARD_BEGIN
    if (pTextBox && pTextBox == pCurrentTextBox)
        return;
    if (pTextBox && pMatrix)
        pMatrix->bringTextBoxToFront(pTextBox);
    if (pCurrentTextBox && pCurrentTextBox != pTextBox)
    {
        // Runs only when one box takes over from another, and while pCurrentTextBox still names
        // the old one; with null the cell focus is left alone.
        if (pTextBox)
            setFocus(Cell(), true);
        MatrixTextBox* pOld = pCurrentTextBox;
        pOld->setSelected(false);
        selectionChanged();
        invalidateTextBoxArea(pOld->getCell(), pOld);
    }
    pCurrentTextBox = pTextBox;
    if (!pMatrix)
        return;
    // Also reached with null, so the matrix is told as well when no box is chosen any more.
    pMatrix->selectTextBox(pTextBox, true);
    if (pAppWin)
    {
        pAppWin->setSomethingSelected(false, false, pTextBox != nullptr);
        if (pTextBox)
            if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
                pPropertyBox->setMode(pTextBox, pMatrixGraph, pOrgaDB, false, false, -1);
    }
    if (pTextBox)
        invalidateTextBoxArea(pTextBox->getCell(), pTextBox);
    QM_GUARD_END_VOID
}

// Null when no box is selected and also when several are, so a result means exactly one.
MatrixTextBox* MatrixGraphWorkspace::getOnlySelectedTextBox() const
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return nullptr;
    const QList<MatrixTextBox*> aListSelected = pMatrix->getSelectedTextBoxes();
    return aListSelected.size() == 1 ? aListSelected.first() : nullptr;
    QM_GUARD_END(nullptr)
}

// Takes the delta in zoomed pixels and keeps the position from going below 0. At 200 % a delta of
// -8 becomes -4, so a box at x 3 would reach -1 and is put at 0.
bool MatrixGraphWorkspace::moveTextBox(MatrixTextBox* pTextBox, const QPoint& aDelta)
{
    QM_GUARD_BEGIN
    if (!pTextBox)
        return false;
    const Cell aCell = pTextBox->getCell();
    // Has to come before the cell and position change, as the old place is worked out from them.
    invalidateTextBoxArea(aCell, pTextBox);
    if (aCell.isValid())
    {
        // An anchored box comes loose at its cell's origin.
        pTextBox->setPosition(getCellOrigin(aCell.getRow(), aCell.getColumn()) - QPoint(getScrolledX(), 0));
        pTextBox->setCell(Cell());
    }
    const QPoint aUnzoomed = getUnzoomedPoint(aDelta);
    const QPoint aNew = pTextBox->getPosition() + aUnzoomed;
    pTextBox->setPosition(QPoint(qMax(0, aNew.x()), qMax(0, aNew.y())));
    invalidateTextBoxArea(Cell(), pTextBox);
    return true;
    QM_GUARD_END(false)
}

// The delta is applied as it comes, without the zoom conversion moveTextBox makes. Null or
// TBC_NONE changes nothing.
void MatrixGraphWorkspace::resizeTextBox(MatrixTextBox* pTextBox, TEXT_BOX_CORNERS eCorner, const QPoint& aDelta)
{
    QM_GUARD_BEGIN
    if (!pTextBox || eCorner == TBC_NONE)
        return;
    const int dx = aDelta.x();
    const int dy = aDelta.y();
    QPoint aPos = pTextBox->getPosition();
    QSize aSize = pTextBox->getSize();
    const QPoint aOldPos = aPos;
    const QSize aOldSize = aSize;
    const Cell aCell = pTextBox->getCell();
    if (aCell.isValid())
    {
        // Resizing an anchored box by a left or top border frees it first.
        aPos = getCellOrigin(aCell.getRow(), aCell.getColumn()) - QPoint(getScrolledX(), 0);
    }
    // A left or top border changes position and size by opposite amounts, so the opposite border
    // stays put: TBC_LEFT with dx 10 turns x 100, width 80 into x 110, width 70, and the right
    // edge stays at 180. Right and bottom borders change the size alone.
    switch (eCorner)
    {
    case TBC_UPPER_LEFT:
        aPos += QPoint(dx, dy);
        aSize += QSize(-dx, -dy);
        break;
    case TBC_LOWER_LEFT:
        aPos.rx() += dx;
        aSize += QSize(-dx, dy);
        break;
    case TBC_LEFT:
        aPos.rx() += dx;
        aSize.rwidth() -= dx;
        break;
    case TBC_UPPER_RIGHT:
        aPos.ry() += dy;
        aSize += QSize(dx, -dy);
        break;
    case TBC_LOWER_RIGHT:
        aSize += QSize(dx, dy);
        break;
    case TBC_RIGHT:
        aSize.rwidth() += dx;
        break;
    case TBC_TOP:
        aPos.ry() += dy;
        aSize.rheight() -= dy;
        break;
    case TBC_BOTTOM:
        aSize.rheight() += dy;
        break;
    default:
        return;
    }
    invalidateTextBoxArea(aCell, aOldPos, aOldSize);
    if (aSize != aOldSize)
        pTextBox->setSize(aSize);
    // Compares with the same origin aPos started from, so a box pulled by its right or bottom
    // border stays anchored; it is freed only when its upper left corner has moved.
    if (aCell.isValid() && aPos != getCellOrigin(aCell.getRow(), aCell.getColumn()) - QPoint(getScrolledX(), 0))
        pTextBox->setCell(Cell());
    // Asks the box again instead of using aCell, because the line above may just have freed it; a
    // box still anchored keeps its stored position untouched.
    if (!pTextBox->getCell().isValid() && aPos != aOldPos)
        pTextBox->setPosition(aPos);
    invalidateTextBoxArea(Cell(), aPos, aSize);
    QM_GUARD_END_VOID
}

// Anchors the box to the cell under its upper left corner. False when no cell lies there; the box
// then stays free where it was dropped.
bool MatrixGraphWorkspace::endDraggingTextBox(MatrixTextBox* pTextBox)
{
    QM_GUARD_BEGIN
    if (!pTextBox)
        return false;
    const QPoint aOld = pTextBox->getPosition();
    // getCellAt takes zoomed pixels, so position and scroll offset are both zoomed; the extra
    // pixel puts the point just inside the box. At 100 %, position (50, 20) and a scroll of 30
    // give (81, 21).
    const QPoint aCorner =
        getZoomedPoint(aOld) + QPoint(getZoomedPoint(QPoint(getScrolledX(), 0)).x() + 1, 1);
    const Cell aCell = getCellAt(aCorner);
    if (!aCell.isValid())
        return false;
    invalidateTextBoxArea(aOld, pTextBox);
    pTextBox->setCell(aCell);
    invalidateTextBoxArea(aCell, pTextBox);
    return true;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::deleteTextBox(MatrixTextBox* pTextBox)
{
    QM_GUARD_BEGIN
    if (!pTextBox || !pMatrix)
        return false;
    // Cleared before the deletion so that selectTextBox(nullptr) further down does not touch the
    // deleted box. If another box was current, that call deselects it, so none is current
    // afterwards.
    if (pTextBox == pCurrentTextBox)
        pCurrentTextBox = nullptr;
    // Needs the box's cell and place, so it comes before doDelete.
    invalidateTextBoxArea(pTextBox->getCell(), pTextBox);
    pTextBox->doDelete();
    setDirty();
    selectTextBox(nullptr);
    selectionChanged();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    return true;
    QM_GUARD_END(false)
}

// Without a current box this passes null, which the overload above turns down.
void MatrixGraphWorkspace::deleteTextBox()
{
    deleteTextBox(pCurrentTextBox);
}

bool MatrixGraphWorkspace::deleteSelectedTextBoxes()
{
    QM_GUARD_BEGIN
    if (!pMatrix)
    {
        QM_LOG_ERROR("pMatrix is NULL");
        return false;
    }
    bool bResult = true;
    for (MatrixTextBox* pTextBox : pMatrix->getSelectedTextBoxes())
    {
        if (pTextBox == pCurrentTextBox)
            pCurrentTextBox = nullptr;
        invalidateTextBoxArea(pTextBox->getCell(), pTextBox);
        // doDelete stands on the left of && so that it runs for each box even after a failure:
        // results true, false, true still delete on to the third and return false. With nothing
        // selected the result is true.
        bResult = pTextBox->doDelete() && bResult;
    }
    setDirty();
    selectionChanged();
    return bResult;
    QM_GUARD_END(false)
}
