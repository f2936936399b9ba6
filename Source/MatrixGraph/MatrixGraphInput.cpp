// The perspective graph's input: the focus cell, keys, mouse presses,
// moves and releases, hover texts, panning and the colour mode.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Items/Item.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

// Turns keyboard and mouse events into changes of focus, selection, colour, scroll position and
// text boxes. A press records the cell, the point, the resize corner and the pressed object; moves
// read that state to choose between panning, moving or resizing a box and starting an item drag;
// the release clears it again. Focus changes run through setFocus, which repaints both cells and
// reports the selection to the main window. While the application window has a valid cursor
// colour, a left press paints and moves do nothing.
void MatrixGraphWorkspace::setFocus(const Cell& aCell, bool bShowInPropertyBox)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return;
    const Cell aOld = pMatrix->getFocus();
    // Setting the same cell again does nothing at all, so the property box is not refreshed
    // either.
    if (aOld == aCell)
        return;
    pMatrix->setFocus(aCell);
    // aOld was copied before the change, as the matrix no longer knows the old cell at this point.
    // Both cells need a repaint, one to lose the focus mark and one to gain it.
    invalidateCell(aOld);
    invalidateCell(pMatrix->getFocus());
    selectionChanged();
    if (bShowInPropertyBox)
        showCurrentItemInPropertyBox(false, false, QPoint(0, 0));
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::selectionChanged()
{
    const bool bSelected = areThereSelectedItems();
    if (pAppWin)
        pAppWin->setSomethingSelected(bSelected, bSelected, bSelected);
}

bool MatrixGraphWorkspace::areThereSelectedItems() const
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    // An item in the focus cell counts as selected even if no text box is.
    return pMatrix->areThereSelectedTextBoxes() || pMatrix->get(pMatrix->getFocus()) != nullptr;
    QM_GUARD_END(false)
}

int MatrixGraphWorkspace::countSelectedObjects() const
{
    return pMatrix ? pMatrix->countSelectedObjects(false) : 0;
}

// Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
// triggering a shortcut. The keys listed here therefore have to be handled in keyPressEvent too.
bool MatrixGraphWorkspace::event(QEvent* pEvent)
{
    // Ctrl+C, Ctrl+X and Ctrl+V act on the focus cell here, not as the
    // main window's edit commands.
    if (pEvent && pEvent->type() == QEvent::ShortcutOverride)
    {
        const auto* pKeyEvent = static_cast<QKeyEvent*>(pEvent);
        // Qt sets the keypad modifier in addition to the others, so it is masked out; otherwise
        // the exact comparisons below would fail for keypad keys.
        const Qt::KeyboardModifiers eModifiers = pKeyEvent->modifiers() & ~Qt::KeypadModifier;
        const int iKey = pKeyEvent->key();
        if ((eModifiers == Qt::ControlModifier && (iKey == Qt::Key_C || iKey == Qt::Key_X || iKey == Qt::Key_V)) ||
            (eModifiers == Qt::NoModifier && (iKey == Qt::Key_Copy || iKey == Qt::Key_Cut || iKey == Qt::Key_Paste)))
        {
            pEvent->accept();
            return true;
        }
    }
    return QWidget::event(pEvent);
}

void MatrixGraphWorkspace::keyPressEvent(QKeyEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    const Qt::KeyboardModifiers eModifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    const int iKey = pEvent->key();
    if (eModifiers == Qt::NoModifier)
    {
        switch (iKey)
        {
        case Qt::Key_Escape:
            // A default Cell is not a valid position, so Escape takes the focus off the grid.
            setFocus(Cell(), true);
            return;
        case Qt::Key_Left:
            moveFocus(0, -1);
            return;
        case Qt::Key_Right:
            moveFocus(0, 1);
            return;
        case Qt::Key_Up:
            // Rows count from the bottom, so moving up raises the row number.
            moveFocus(1, 0);
            return;
        case Qt::Key_Down:
            moveFocus(-1, 0);
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Returning without the base class keeps the event accepted, so the page keys do not
            // travel on to a parent widget.
            return;
        case Qt::Key_Copy:
            copyCurrentCell();
            return;
        case Qt::Key_Cut:
            if (canBeEdited())
                cutCurrentCell();
            return;
        case Qt::Key_Paste:
            pasteInCurrentCell();
            return;
        default:
            break;
        }
    }
    else if (eModifiers == Qt::ControlModifier && pMatrixGraph)
    {
        switch (iKey)
        {
        case Qt::Key_C:
            copyCurrentCell();
            return;
        case Qt::Key_X:
            // A database that cannot be saved keeps its cells.
            if (canBeEdited())
                cutCurrentCell();
            return;
        case Qt::Key_V:
            pasteInCurrentCell();
            return;
        case Qt::Key_Home:
            pMatrixGraph->scrollToLeftBottom();
            return;
        case Qt::Key_End:
            pMatrixGraph->scrollToRightBottom();
            return;
        case Qt::Key_Left:
            // The horizontal step is in pixels and the vertical one in grid heights, as the
            // panning in mouseMoveEvent shows. That is why 12 stands here and 1 for up and down.
            pMatrixGraph->scroll(-12, 0);
            return;
        case Qt::Key_Right:
            pMatrixGraph->scroll(12, 0);
            return;
        case Qt::Key_Up:
            pMatrixGraph->scroll(0, -1);
            return;
        case Qt::Key_Down:
            pMatrixGraph->scroll(0, 1);
            return;
        default:
            break;
        }
    }
    // The base class ignores keys it does not use, which passes them on to the parent widget.
    QWidget::keyPressEvent(pEvent);
    QM_GUARD_END_VOID
}

// The common test before cutting, colouring and moving or resizing text boxes.
bool MatrixGraphWorkspace::canBeEdited() const
{
    return PropertyBox::canBeEdited(pOrgaDB);
}

void MatrixGraphWorkspace::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || !pMatrix)
        return;
    const QPoint aPos = pEvent->pos();
    aPressCell = getCellAt(aPos);
    // The property box is left alone for now, because a text box may lie over the cell. The call
    // at the end of the method shows whatever was hit.
    setFocus(aPressCell, false);
    MatrixTextBox* pTextBox = getTextBox(aPos, aPressCell);
    if (pTextBox)
    {
        // A text box takes precedence over the cell below it, so the focus just set is removed
        // again. aPressCell still holds the cell under the box.
        setFocus(Cell(), true);
        eResizeCorner = canBeEdited() ? isCursorOverResizeRect(pTextBox, aPos) : TBC_NONE;
        switchCursor(eResizeCorner);
    }
    else
    {
        eResizeCorner = TBC_NONE;
    }
    // Also called with null, when the press hit no text box.
    selectTextBox(pTextBox);
    // setFocus may have reported the selection before the text box was selected, or returned
    // early, so it is reported once more.
    selectionChanged();
    // aPressPoint stays the origin for the drag threshold, while aLastMousePos moves along with
    // the steps already carried out.
    aPressPoint = aPos;
    aLastMousePos = aPos;
    // The right button has set focus and selection by now; its menu opens on release.
    if (pEvent->button() == Qt::RightButton)
        return;
    const QColor aColor = pAppWin ? pAppWin->getCursorColor() : QColor();
    if (aColor.isValid() && pEvent->button() == Qt::LeftButton)
    {
        // A database that cannot be saved is not coloured.
        if (!canBeEdited())
            return;
        // The colour goes to the topmost thing hit: the text box, then the item, then the brush
        // set through setBrush for an empty cell. Outside the grid it goes to the background.
        if (pTextBox)
        {
            pTextBox->setBackgroundColor(aColor);
            invalidateTextBoxArea(pTextBox->getCell(), pTextBox);
        }
        else if (aPressCell.isValid())
        {
            if (MatrixItem* pMatrixItem = pMatrix->get(aPressCell))
            {
                pMatrixItem->setBackgroundColor(aColor);
                invalidateCell(aPressCell);
            }
            else
            {
                setBrush(QBrush(aColor));
            }
        }
        else
        {
            setBkdBrush(QBrush(aColor));
        }
        setDirty();
        // Leaves before pPressedObject is set, so painting does not turn into panning or an item
        // drag.
        return;
    }
    // Moves pan or start an item drag only while this points to the present widget; the release
    // resets it.
    if (pAppWin)
        pAppWin->pPressedObject = this;
    const bool bEmpty = pMatrix->isEmpty(aPressCell);
    if (eResizeCorner == TBC_NONE)
    {
        if (bEmpty && !pCurrentTextBox)
            setCursor(pEvent->button() == Qt::LeftButton ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        else
            unsetCursor();
    }
    showCurrentItemInPropertyBox(false, false, aPos);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || !pMatrix || !pPerspective)
        return;
    if (pAppWin && pAppWin->getCursorColor().isValid())
        return;
    const QPoint aPos = pEvent->pos();
    const Cell aCell = getCellAt(aPos);
    // The row and column text is sent only when the cell changes, not with every pixel.
    if (aCell != aHoverCell)
    {
        if (pAppWin)
            pAppWin->myWait(false,
                            aCell.isValid() ? tr("Row: %1, column: %2").arg(aCell.getRow()).arg(aCell.getColumn())
                                            : QString(),
                            0);
        aHoverCell = aCell;
    }
    const bool bLeft = pEvent->buttons() & Qt::LeftButton;
    const bool bBoxUnder = getTextBox(aPos, Cell()) != nullptr;
    const bool bPressedEmpty = pMatrix->isEmpty(aPressCell);
    if (!bBoxUnder && bPressedEmpty && !bDraggingTextBox)
    {
        if (bLeft && pAppWin && !pAppWin->bDragInProgress && pAppWin->pPressedObject == this && pMatrixGraph &&
            !pCurrentTextBox)
        {
            // The difference is last minus present position, so dragging to the left scrolls to
            // the right and the grid follows the hand.
            const int dx = aLastMousePos.x() - aPos.x();
            // Whole grid heights only. With a height of 20, a move of 15 pixels gives 0 and a move
            // of 21 gives 1; qMax keeps a height of 0 from dividing by zero.
            const int dy = (aLastMousePos.y() - aPos.y()) / qMax(1, pPerspective->getVertGridSize());
            const QPair<int, int> aApplied = pMatrixGraph->scroll(dx, dy);
            // Each coordinate moves on only if something was scrolled in its direction. Otherwise
            // the old position stays and small moves add up until they make a full step.
            if (aApplied.first != 0)
                aLastMousePos.setX(aPos.x());
            if (aApplied.second != 0)
                aLastMousePos.setY(aPos.y());
        }
        else if (eResizeCorner == TBC_NONE)
        {
            setCursor(Qt::OpenHandCursor);
        }
    }
    else if (eResizeCorner == TBC_NONE)
    {
        unsetCursor();
    }
    // Hover texts.
    if (MatrixItem* pHover = pMatrix->get(aHoverCell))
    {
        const int iType = pHover->getOrgaItemType();
        const bool bNamed = iType == ORGA_ITEM_WORKGROUP || iType == ORGA_ITEM_DEPARTMENT || iType == ORGA_ITEM_ROLE ||
                            pHover->isKeywordItem() || pHover->isCategoryItem();
        // showCurrentItemName sets the texts itself when it finds one, so the label is just the
        // fallback. It reads aHoverCell, which therefore has to be updated first.
        if (bNamed && aPos != aLastMousePos && !showCurrentItemName(getUnzoomedPoint(aPos)))
        {
            setToolTip(pHover->getLabel());
            setStatusTip(pHover->getLabel());
        }
    }
    else if (!aHoverCell.isValid())
    {
        setToolTip(QString());
        setStatusTip(QString());
    }
    else if (pPerspective->isShowMembersAtCrosspoints())
    {
        // The two items compared are those on the axes: column 0 of the hovered row and row 0 of
        // the hovered column.
        const QList<Item*> aListMembers = pMatrix->getCommonMembers(
            pMatrix->get(aHoverCell.getRow(), 0), pMatrix->get(0, aHoverCell.getColumn()), pOrgaDB);
        const QString strText = getPopupTextForCommonMemberList(aListMembers);
        setToolTip(strText);
        setStatusTip(strText);
    }
    else
    {
        setToolTip(QString());
        setStatusTip(QString());
        if (pAppWin)
            pAppWin->myWait(false, tr("(%1,%2)").arg(aPos.x()).arg(aPos.y()), 0);
    }
    // Without the left button the position simply follows the mouse. With it held, the code above
    // and below decides how far it moves on.
    if (!bLeft)
    {
        aLastMousePos = aPos;
        return;
    }
    // Small movements during a click do not count as a drag. Once a text box is being dragged the
    // threshold no longer applies, so the box can return close to its starting point.
    if ((aPos - aPressPoint).manhattanLength() < QApplication::startDragDistance() && !bDraggingTextBox)
        return;
    if ((pCurrentTextBox || bDraggingTextBox) && pCurrentTextBox)
    {
        // A database that cannot be saved keeps its boxes where they are.
        if (!canBeEdited())
            return;
        const QPoint aDelta = aPos - aLastMousePos;
        const QPoint aUnzoomed = getUnzoomedPoint(aDelta);
        // Resizing takes the unzoomed distance, moving takes the distance in screen pixels.
        if (eResizeCorner != TBC_NONE)
            resizeTextBox(pCurrentTextBox, eResizeCorner, aUnzoomed);
        else
            moveTextBox(pCurrentTextBox, aDelta);
        // Besides lifting the threshold, this tells mouseReleaseEvent that a box drag has to be
        // finished.
        bDraggingTextBox = true;
        // Small steps add up at a large zoom.
        if (!(aUnzoomed.x() == 0 && aDelta.x() != 0))
            aLastMousePos.setX(aPos.x());
        // Handled separately from x. If 3 pixels unzoom to 0, the old position is kept and the
        // next move is measured from there, so a slow drag still moves the box.
        if (!(aUnzoomed.y() == 0 && aDelta.y() != 0))
            aLastMousePos.setY(aPos.y());
        return;
    }
    if (pAppWin && pAppWin->pPressedObject == this && !pAppWin->bDragInProgress && !pMatrix->isEmpty(aPressCell))
    {
        // Delivers pending update requests for this widget before the drag timer is started.
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
        aDragTimer.start();
    }
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || !pMatrix)
        return;
    if (pAppWin && pAppWin->pPressedObject == this)
        pAppWin->pPressedObject = nullptr;
    // Reset on every release, because later moves choose the cursor shape only while no corner is
    // held.
    eResizeCorner = TBC_NONE;
    aAutoScrollTimer.stop();
    const QPoint aPos = pEvent->pos();
    const Cell aCell = getCellAt(aPos);
    if (aCell.isValid() && pMatrix->isEmpty(aCell))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
    // Only for a box without a valid cell of its own that is released over the grid. This has to
    // come before bDraggingTextBox is cleared below, since the condition reads it.
    if (pCurrentTextBox && aCell.isValid() && !pCurrentTextBox->getCell().isValid() && bDraggingTextBox &&
        canBeEdited())
        endDraggingTextBox(pCurrentTextBox);
    if (pEvent->button() == Qt::RightButton)
    {
        if (pCurrentTextBox)
            executeTextBoxPopupMenu(aPos);
        else
            executePopupMenu(aPos);
    }
    // A timer still active means that the button was released before the item drag began, so
    // stopping it calls the drag off.
    if (bDraggingTextBox || aDragTimer.isActive())
    {
        aDragTimer.stop();
        if (pAppWin)
            pAppWin->bDragInProgress = false;
        bDraggingTextBox = false;
    }
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent)
        showCurrentItemInPropertyBox(true, true, pEvent->pos());
}

// Returns false if there is no item or no text, and then leaves the tool tip and status tip alone
// so that the caller can set its own.
bool MatrixGraphWorkspace::showCurrentItemName(const QPoint& aUnzoomedPos)
{
    QM_GUARD_BEGIN
    const MatrixItem* pMatrixItem = pMatrix ? pMatrix->get(aHoverCell) : nullptr;
    if (!pMatrixItem)
        return false;
    // The name of the member at this point comes first, the label of the whole item second. The
    // position must be unzoomed already.
    QString strText = pMatrixItem->getMemberName(aUnzoomedPos);
    if (strText.isEmpty())
        strText = pMatrixItem->getPopupLabel();
    if (strText.isEmpty())
        return false;
    if (pAppWin)
        pAppWin->myWait(false, strText, 0);
    setToolTip(strText);
    setStatusTip(strText);
    return true;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::isPropertyBoxShowingThis(MatrixTextBox* pTextBox) const
{
    QM_GUARD_BEGIN
    if (!pAppWin || !pTextBox)
        return false;
    const PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false);
    // The objects are compared by address. A property box that is absent or hidden counts as not
    // showing the text box.
    return pPropertyBox && pPropertyBox->isVisible() && pPropertyBox->getCurrentObject() == pTextBox;
    QM_GUARD_END(false)
}

// Changes the shape of the cursor only. Whether a press paints is decided by the cursor colour of
// the application window.
void MatrixGraphWorkspace::changeToColorCursor(bool bOn)
{
    if (bOn && pAppWin)
        setCursor(pAppWin->getCursorDropColor());
    else
        unsetCursor();
}

// ---- automatic scrolling during drags ----

void MatrixGraphWorkspace::autoScrollHdl()
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
        return;
    const int s = iAutoScrollStep;
    QPair<int, int> aStep;
    // The edge is a sum of 1 for left, 2 for right, 4 for up and 8 for down. A corner combines two
    // of them: 6 is 2 + 4 and gives (s, -s). Opposite edges such as 3 are not handled and end in
    // the warning.
    switch (eAutoScrollEdge)
    {
    case 1: aStep = qMakePair(-s, 0); break;
    case 2: aStep = qMakePair(s, 0); break;
    case 4: aStep = qMakePair(0, -s); break;
    case 8: aStep = qMakePair(0, s); break;
    case 5: aStep = qMakePair(-s, -s); break;
    case 6: aStep = qMakePair(s, -s); break;
    case 9: aStep = qMakePair(-s, s); break;
    case 10: aStep = qMakePair(s, s); break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eEdge: %1").arg(eAutoScrollEdge));
        return;
    }
    const QPair<int, int> aApplied = pMatrixGraph->scroll(aStep.first, aStep.second);
    // Uses the step that scroll reports and not the one requested, so the press point stays where
    // it is once nothing more can be scrolled.
    aPressPoint -= QPoint(aApplied.first, aApplied.second);
    QM_GUARD_END_VOID
}
