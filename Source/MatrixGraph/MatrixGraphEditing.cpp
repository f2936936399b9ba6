// The commands of the canvas menu that change the grid as a whole or one
// row or column: clearing, inserting, appending, deleting, shrinking,
// turning and mirroring, and creating text and picture boxes. The
// clearing and deleting commands ask first; there is no undo.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyBox.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>

#include <functional>

namespace
{
// Only the Ok button gives true; any other answer counts as a refusal. Cancel is the default, so a
// hasty Enter destroys nothing.
bool askWarning(const QString& strTitle, const QString& strText)
{
    AppWin::endWait();
    return Prompter::warning(nullptr, strTitle, strText, QMessageBox::Ok | QMessageBox::Cancel,
                             QMessageBox::Cancel) == QMessageBox::Ok;
}

// Works like askWarning, but the caller picks the default button: Cancel for deleting a row or
// column, Ok for shrinking.
bool askQuestion(QWidget* pParent, const QString& strTitle, const QString& strText,
                 QMessageBox::StandardButton eDefault)
{
    AppWin::endWait();
    return Prompter::question(pParent, strTitle, strText, QMessageBox::Ok | QMessageBox::Cancel, eDefault) ==
           QMessageBox::Ok;
}
} // namespace

// Common ending of the commands that change the shape or order of the grid. The window is told
// first, then the canvas is arranged, and only after that are the property box and the display
// refreshed. It runs even if the change itself reported failure.
void MatrixGraphWorkspace::gridEdited(bool bShowCurrentItem)
{
    if (pMatrixGraph)
        pMatrixGraph->gridChanged();
    arrange();
    if (bShowCurrentItem)
        showCurrentItemInPropertyBox(false, true, QPoint(0, 0));
    setDirty();
    update();
}

// ---- clearing ----

bool MatrixGraphWorkspace::clearMatrix(bool)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !canBeEdited())
        return false;
    if (!askWarning(tr("Clearing Grid..."), tr("Do you want to clear the perspective? - This would remove all items "
                                               "and the action cannot be undone.")))
        return false;
    // The boxes go with the items: none may stay current or selected.
    selectTextBox(nullptr);
    pCurrentTextBox = nullptr;
    // The selection, the changed mark and the display are refreshed whatever clear() returns; its
    // result is only passed on to the caller.
    const bool bResult = pMatrix->clear(true, true);
    selectionChanged();
    setDirty();
    update();
    return bResult;
    QM_GUARD_END(false)
}

// Empties the row that has the focus. The number of rows stays the same, so marking the change and
// repainting is enough and gridEdited is not needed.
bool MatrixGraphWorkspace::clearCurrentRow(bool)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !canBeEdited())
        return false;
    if (!askWarning(tr("Clearing Row..."), tr("Do you want to empty the current row?\n- The items represented will "
                                              "be removed, but not be deleted.")))
        return false;
    const bool bResult = pMatrix->clearRow(pMatrix->getFocus().getRow());
    setDirty();
    update();
    return bResult;
    QM_GUARD_END(false)
}

// The counterpart for the focused column; here too the grid keeps its size.
bool MatrixGraphWorkspace::clearCurrentColumn(bool)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !canBeEdited())
        return false;
    if (!askWarning(tr("Clearing Column..."), tr("Do you want to empty the current column?\n- The items represented "
                                                 "will be removed, but not be deleted.")))
        return false;
    const bool bResult = pMatrix->clearColumn(pMatrix->getFocus().getColumn());
    setDirty();
    update();
    return bResult;
    QM_GUARD_END(false)
}

// ---- rows and columns ----

bool MatrixGraphWorkspace::deleteCurrentRow(bool)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pMatrix->getFocus().isValid() || !canBeEdited())
        return false;
    if (!askQuestion(this, tr("Deleting Row..."), tr("Do you want to delete the current row?"),
                     QMessageBox::Cancel))
        return false;
    const bool bResult = pMatrix->deleteRow(pMatrix->getFocus().getRow());
    // The focus keeps its row number while the rows close up. If row 4 of 5 is deleted, 4 rows
    // remain and number 4 is outside, so the focus goes back by one. After deleting a row further
    // down the numbering it stays on the row that took its place.
    if (pMatrix->getFocus().getRow() >= pMatrix->getRowCount())
        moveFocus(-1, 0);
    gridEdited(true);
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::deleteCurrentColumn(bool)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pPerspective || !pMatrix->getFocus().isValid() || !canBeEdited())
        return false;
    if (!askQuestion(this, tr("Deleting Column..."), tr("Do you want to delete the current column?"),
                     QMessageBox::Cancel))
        return false;
    // Read before the deletion, since the new count for the perspective is worked out from the old
    // one. With 5 columns it becomes 4; with a single column qMax keeps it at 1.
    const int iColumns = pMatrix->getColumnCount();
    const bool bResult = pMatrix->deleteColumn(pMatrix->getFocus().getColumn());
    pPerspective->setColumnCount(qMax(1, iColumns - 1));
    if (pMatrix->getFocus().getColumn() >= pMatrix->getColumnCount())
        moveFocus(0, -1);
    gridEdited(true);
    return bResult;
    QM_GUARD_END(false)
}

// The row number of the focus is the position for the new row, hence a valid focus is required.
void MatrixGraphWorkspace::insertNewRow()
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pMatrix->getFocus().isValid() || !canBeEdited())
        return;
    pMatrix->insertNewRow(pMatrix->getFocus().getRow());
    gridEdited(true);
    QM_GUARD_END_VOID
}

// As with rows, the focused column gives the position.
void MatrixGraphWorkspace::insertNewColumn()
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pMatrix->getFocus().isValid() || !canBeEdited())
        return;
    pMatrix->insertNewColumn(pMatrix->getFocus().getColumn());
    gridEdited(true);
    QM_GUARD_END_VOID
}

// Goes through the perspective's count and not through a cell, so it works without a focus as
// well.
void MatrixGraphWorkspace::appendRow()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !canBeEdited())
        return;
    pPerspective->setRowCount(pPerspective->getRowCount() + 1);
    gridEdited(true);
    QM_GUARD_END_VOID
}

// Needs no focus either, since the column is added by raising the count.
void MatrixGraphWorkspace::appendColumn()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !canBeEdited())
        return;
    pPerspective->setColumnCount(pPerspective->getColumnCount() + 1);
    gridEdited(true);
    QM_GUARD_END_VOID
}

bool MatrixGraphWorkspace::shrinkToFit(bool)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pPerspective || !canBeEdited())
        return false;
    if (!askQuestion(this, tr("Shrink to Fit..."),
                     tr("Are you sure to remove empty rows on top and empty colunms on the right side?"),
                     QMessageBox::Ok))
        return false;
    // Counts never go below one: a grid without items ends with one row
    // and one column.
    int iRows = pMatrix->getRowCount();
    // Counts down from the highest row and stops at the first one with an entry; a negative
    // position means that the row has none. With 10 rows and the highest entry in row 6, iRows
    // ends at 7 and 3 rows go. Empty rows between filled ones stay.
    while (iRows > 1 && pMatrix->getHighestEntryPos(iRows - 1) < 0)
        --iRows;
    // Must be worked out before the counts are set below, as it compares with the matrix's present
    // size.
    const int iRemovedRows = pMatrix->getRowCount() - iRows;
    int iColumns = pMatrix->getColumnCount();
    while (iColumns > 1 && pMatrix->isThisColumnEmpty(iColumns - 1))
        --iColumns;
    const int iRemovedColumns = pMatrix->getColumnCount() - iColumns;
    // A grid that already fits counts as success and is not marked changed.
    if (iRemovedRows == 0 && iRemovedColumns == 0)
        return true;
    // One change of each count, however many rows and columns go.
    setRowCount(iRows);
    setColumnCount(iColumns);
    if (pMatrix->getFocus().isValid())
        moveFocus(-iRemovedRows, -iRemovedColumns);
    showCurrentItemInPropertyBox(false, true, QPoint(0, 0));
    setDirty();
    update();
    return true;
    QM_GUARD_END(false)
}

// ---- turning and mirroring ----

bool MatrixGraphWorkspace::transformGrid(CellMapping eMapping)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pPerspective || !canBeEdited())
        return false;
    const bool bResult = pMatrix->transformCells(eMapping);
    // The property box is not refreshed after turning or mirroring, hence the false.
    gridEdited(false);
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::rotate(int iDegrees)
{
    // Another angle is refused before the grid is touched.
    CellMapping eMapping = CellMapping::Rotate90;
    // One call both checks the angle and hands the matching mapping back through the pointer.
    if (!Matrix::rotationMapping(iDegrees, &eMapping))
        return false;
    return transformGrid(eMapping);
}

void MatrixGraphWorkspace::rotate90()
{
    rotate(90);
}

void MatrixGraphWorkspace::rotate180()
{
    rotate(180);
}

void MatrixGraphWorkspace::rotate270()
{
    rotate(270);
}

void MatrixGraphWorkspace::mirrorHorizontally()
{
    transformGrid(CellMapping::MirrorHorizontally);
}

void MatrixGraphWorkspace::mirrorVertically()
{
    transformGrid(CellMapping::MirrorVertically);
}

void MatrixGraphWorkspace::mirrorDiag()
{
    transformGrid(CellMapping::Interchange);
}

// ---- text and picture boxes ----

void MatrixGraphWorkspace::createTextBox()
{
    createTextBox(pMatrix ? pMatrix->getFocus() : Cell(), aPressPoint, 0);
}

// Creates the same kind of box as createTextBox. The 1 in place of 0 is only passed on to the
// property box, where it reaches setMode.
void MatrixGraphWorkspace::createPictureBox()
{
    createTextBox(pMatrix ? pMatrix->getFocus() : Cell(), aPressPoint, 1);
}

// Looks for a place in three steps: the given cell, then the cell under the position, and if
// neither is in the grid, a free box at the position itself.
bool MatrixGraphWorkspace::createTextBox(const Cell& aCell, const QPoint& aPos, int iType)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !canBeEdited())
        return false;
    const QPoint q = getUnzoomedPoint(aPos);
    Cell aTarget = aCell;
    // A cell can be valid and still lie outside the grid, such as row 5 of a grid with 5 rows; the
    // position then decides.
    if (!aTarget.isValid() || aTarget.getRow() >= pMatrix->getRowCount() ||
        aTarget.getColumn() >= pMatrix->getColumnCount())
        aTarget = getCellAt(aPos);
    // The target has been settled above, so giving up the focus does not affect where the box
    // goes. Sending the update request at once repaints the canvas without waiting for the event
    // loop.
    setFocus(Cell(), true);
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    // A free box is kept without the horizontal scroll offset.
    auto* pTextBox = aTarget.isValid() ? new MatrixTextBox(pOrgaDB, pMatrix, aTarget)
                                       : new MatrixTextBox(pOrgaDB, pMatrix, q - QPoint(getScrolledX(), 0));
    // Inserted before its area is invalidated and the repaint is forced, so that the repaint
    // already finds the box in the matrix. For a free box, an unzoomed x of 500 with 120 scrolled
    // is kept as 380; y is kept as it is.
    pMatrix->insertTextBox(pTextBox);
    invalidateTextBoxArea(pTextBox->getCell(), pTextBox);
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    // Without a property box the new box still exists and the call still succeeds.
    if (PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr)
        pPropertyBox->setMode(pTextBox, pMatrixGraph, pOrgaDB, true, false, iType);
    setDirty();
    return true;
    QM_GUARD_END(false)
}
