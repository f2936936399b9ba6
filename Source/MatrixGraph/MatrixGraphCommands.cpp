// The perspective graph window's commands: clearing the axes, the boxes or
// everything, deleting, the database's notices, the colour mode, and the
// graph as a picture file or on the clipboard.

#include "MatrixGraph/MatrixGraph.h"

#include "AppWin/AppWin.h"
#include "Graph/GraphPictureMessages.h"
#include "Graph/PictureWriter.h"
#include "Matrix/Matrix.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

namespace
{
// Larger pictures are offered to the clipboard only as the visible part.
constexpr int MAX_CLIPBOARD_SIDE = 32400;
} // namespace

// ---- clearing ----

bool MatrixGraph::clearBottomRow()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
    {
        QM_LOG_WARN("pMatrix is NULL");
        return false;
    }
    // Index 0 stands for the bottom row here, as it stands for the leftmost column in
    // clearLeftmostColumn. The row is cleared first, so the update below paints the new state.
    const bool bResult = pPerspective->getMatrix()->clearRow(0);
    pWorkspace->setDirty();
    pWorkspace->update();
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraph::clearLeftmostColumn()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
    {
        QM_LOG_WARN("pMatrix is NULL");
        return false;
    }
    // Works like clearBottomRow, with column 0 of the same matrix.
    const bool bResult = pPerspective->getMatrix()->clearColumn(0);
    pWorkspace->setDirty();
    pWorkspace->update();
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraph::clearTextBoxes()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    // The selection is dropped before the boxes are cleared, so the workspace does not go on
    // holding a box that the matrix has given up.
    pWorkspace->selectTextBox(nullptr);
    const bool bResult = pPerspective->getMatrix()->clearTextBoxes();
    pWorkspace->setDirty();
    pWorkspace->update();
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraph::clearAll(bool bTextBoxesToo)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return false;
    // The selected box is let go only if the boxes are cleared too. Otherwise it stays in the
    // matrix and may stay selected.
    if (bTextBoxesToo)
        pWorkspace->selectTextBox(nullptr);
    const bool bResult = pPerspective->getMatrix()->clear(true, bTextBoxesToo);
    pWorkspace->setDirty();
    pWorkspace->update();
    return bResult;
    QM_GUARD_END(false)
}

// ---- boxes and editing ----

bool MatrixGraph::deleteSelectedTextBoxes()
{
    return pWorkspace && pWorkspace->deleteSelectedTextBoxes();
}

// The workspace answers if there is one. Without it the matrix's selected boxes are counted: one
// box is returned, while none or two give null.
MatrixTextBox* MatrixGraph::getOnlySelectedTextBox() const
{
    QM_GUARD_BEGIN
    if (pWorkspace)
        return pWorkspace->getOnlySelectedTextBox();
    if (!pPerspective)
        return nullptr;
    const QList<MatrixTextBox*> aListSelected = pPerspective->getMatrix()->getSelectedTextBoxes();
    return aListSelected.size() == 1 ? aListSelected.first() : nullptr;
    QM_GUARD_END(nullptr)
}

// Asks the matrix directly, so the answer does not depend on a workspace.
bool MatrixGraph::areThereSelectedTextBoxes() const
{
    return pPerspective && pPerspective->getMatrix()->areThereSelectedTextBoxes();
}

// Selected text boxes come first: if boxes and items are both selected, this call deletes the
// boxes and leaves the items alone. The unnamed parameter has no effect.
bool MatrixGraph::editDelete(bool)
{
    QM_GUARD_BEGIN
    if (!pWorkspace)
        return false;
    if (areThereSelectedTextBoxes())
        return deleteSelectedTextBoxes();
    return pOrgaDB && pOrgaDB->deleteSelected(false);
    QM_GUARD_END(false)
}

// Only items selected in the database count for cutting and copying; a selected text box alone
// gives false.
bool MatrixGraph::isCutPossible() const
{
    return pWorkspace && pOrgaDB && pOrgaDB->isSomethingSelected();
}

bool MatrixGraph::isCopyPossible() const
{
    return pWorkspace && pOrgaDB && pOrgaDB->isSomethingSelected();
}

// Wider than the two tests above, because editDelete also handles text boxes.
bool MatrixGraph::isDeletePossible() const
{
    return pWorkspace && ((pOrgaDB && pOrgaDB->isSomethingSelected()) || areThereSelectedTextBoxes());
}

bool MatrixGraph::itemChanged(Item* pItem)
{
    return pWorkspace && pWorkspace->invalidateCellsShowingThis(pItem);
}

bool MatrixGraph::itemDeleted(Item* pItem)
{
    return pWorkspace && pWorkspace->deleteThisItem(pItem);
}

// The result is true even without a workspace, unlike in the two notices above.
bool MatrixGraph::changeToColorCursor(bool bOn)
{
    if (pWorkspace)
        pWorkspace->changeToColorCursor(bOn);
    return true;
}

// ---- pictures ----

bool MatrixGraph::exportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    const bool bResult = pWorkspace && pWorkspace->exportToPictureFile(strFileName);
    // The wait state ends before the outcome is told. Both steps also run without a workspace,
    // which is reported as a failed export.
    AppWin::endWait();
    GraphPictureMessages::tellExported(bResult, strFileName);
    return bResult;
    QM_GUARD_END(false)
}

// Adds 20 to each side before comparing, and one side over the limit is enough. A width of 32380
// gives 32400 and still fits; 32381 gives 32401 and is too big.
bool MatrixGraph::isTooBigForTheClipboard(const QSize& aSize)
{
    return aSize.width() + 20 > MAX_CLIPBOARD_SIDE || aSize.height() + 20 > MAX_CLIPBOARD_SIDE;
}

bool MatrixGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    if (!pWorkspace)
        return false;
    AppWin::showWait(tr("Rendering graphic..."));
    const QRect aCovered = computeRectCoveredByObjects();
    bool bVisibleOnly = false;
    // The size is tested before anything is rendered, so the choice between the whole and the
    // visible part is made first.
    if (isTooBigForTheClipboard(aCovered.size()))
    {
        // Ended for the time of the question and started again below, once the answer is known.
        AppWin::endWait();
        const QMessageBox::StandardButton eButton = Prompter::question(
            this, tr("Graphic Too Big..."),
            tr("The graphic as a whole may be too big to be copied to the clipboard.\nWould you like to copy only "
               "the visible part of the perspective graph?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        switch (eButton)
        {
        case QMessageBox::Yes:
            bVisibleOnly = true;
            break;
        // No does not stop the command: bVisibleOnly stays false and the whole graphic is copied
        // in spite of its size. Only Cancel returns without a picture.
        case QMessageBox::No:
            break;
        case QMessageBox::Cancel:
            return false;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled eButton: %1").arg(int(eButton)));
            break;
        }
    }
    AppWin::showWait(tr("Rendering graphic..."));
    // The visible part is the window as it shows the graph now.
    const QImage aImage = bVisibleOnly ? pWorkspace->grab().toImage() : pWorkspace->getAllAsPixmap();
    // A null picture or one of zero width counts as failure. The clipboard is then not touched and
    // keeps what it had.
    const bool bResult = !aImage.isNull() && aImage.width() != 0;
    if (bResult)
    {
        AppWin::showWait(tr("Copying to clipboard..."));
        QApplication::clipboard()->setImage(aImage);
    }
    // Reached after success and failure alike, so the wait state is over before the user is told.
    AppWin::endWait();
    GraphPictureMessages::tellCopied(this, bResult);
    return bResult;
    QM_GUARD_END(false)
}
