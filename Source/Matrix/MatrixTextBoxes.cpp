// The matrix's two box lists: the boxes shown on the graph and those taken
// off it whose stored documents are still to go.

#include "Matrix/Matrix.h"

#include "Matrix/MatrixTextBox.h"
#include "log4cxx/LogMacros.h"

// Keeps the matrix's text boxes in two lists and moves them between these. Shown boxes stand in
// aListTextBoxes, with the front box at index 0; a box taken off the graph goes to
// aListDeletedTextBoxes, so that its object outlives the removal. Both lists hold plain pointers
// that deleteTextBoxObjects() frees, so a box may stand only once, and in one list, when that
// runs. The selection is kept in the boxes themselves, not in a list.
bool Matrix::insertTextBox(MatrixTextBox* pTextBox)
{
    QM_GUARD_BEGIN
    if (!pTextBox)
    {
        QM_LOG_WARN("pTextBox is NULL");
        return false;
    }
    if (!aListTextBoxes.contains(pTextBox))
        aListTextBoxes.append(pTextBox);
    pTextBox->setMatrix(this);
    setDirty();
    return true;
    QM_GUARD_END(false)
}

MatrixTextBox* Matrix::getTextBox(int iIndex) const
{
    QM_GUARD_BEGIN
    if (iIndex < 0 || iIndex >= aListTextBoxes.count())
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iPos = %1, aListTextBoxes.count() = %2")
                        .arg(iIndex)
                        .arg(aListTextBoxes.count()));
        return nullptr;
    }
    return aListTextBoxes.at(iIndex);
    QM_GUARD_END(nullptr)
}

void Matrix::textBoxDeleted(MatrixTextBox* pTextBox)
{
    QM_GUARD_BEGIN
    if (!pTextBox)
    {
        QM_LOG_WARN("pTextBox is NULL");
        return;
    }
    aListTextBoxes.removeAll(pTextBox);
    // A second entry for the same box would make deleteTextBoxObjects() delete it twice.
    if (!aListDeletedTextBoxes.contains(pTextBox))
        aListDeletedTextBoxes.append(pTextBox);
    setDirty();
    QM_GUARD_END_VOID
}

bool Matrix::clearTextBoxes()
{
    QM_GUARD_BEGIN
    const QList<MatrixTextBox*> aListBoxes = aListTextBoxes;
    // The loop below runs over the copy, so the member list can be emptied first and no call made
    // for a box can disturb the iteration.
    aListTextBoxes.clear();
    for (MatrixTextBox* pTextBox : aListBoxes)
    {
        if (!pTextBox)
            continue;
        // A box that was never stored has no document to delete.
        if (pTextBox->getNoteID() < 1)
        {
            delete pTextBox;
            continue;
        }
        if (!aListDeletedTextBoxes.contains(pTextBox))
            aListDeletedTextBoxes.append(pTextBox);
        pTextBox->setDeleted();
    }
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Matrix::deleteTextBoxObjects()
{
    QM_GUARD_BEGIN
    qDeleteAll(aListTextBoxes);
    // qDeleteAll() frees the boxes but leaves their pointers in the list, so each list is cleared
    // right after it.
    aListTextBoxes.clear();
    qDeleteAll(aListDeletedTextBoxes);
    aListDeletedTextBoxes.clear();
    return true;
    QM_GUARD_END(false)
}

void Matrix::bringTextBoxToFront(MatrixTextBox* pTextBox)
{
    QM_GUARD_BEGIN
    if (!pTextBox)
    {
        QM_LOG_WARN("pTextBox is NULL");
        return;
    }
    // first() must not be called on an empty list, hence the order of the two tests.
    if (aListTextBoxes.isEmpty() || aListTextBoxes.first() == pTextBox)
        return;
    // The number removed tells whether the box was shown at all; a box from elsewhere is not
    // added.
    if (aListTextBoxes.removeAll(pTextBox) > 0)
        aListTextBoxes.prepend(pTextBox);
    QM_GUARD_END_VOID
}

// Selects this box and deselects the others; a null pointer matches no box and so clears the
// selection.
void Matrix::selectTextBox(MatrixTextBox* pTextBox, bool)
{
    QM_GUARD_BEGIN
    for (MatrixTextBox* pBox : qAsConst(aListTextBoxes))
        if (pBox)
            pBox->setSelected(pBox == pTextBox);
    QM_GUARD_END_VOID
}

void Matrix::selectAllTextBoxes(bool bSelect)
{
    QM_GUARD_BEGIN
    for (MatrixTextBox* pBox : qAsConst(aListTextBoxes))
        if (pBox)
            pBox->setSelected(bSelect);
    QM_GUARD_END_VOID
}

QList<MatrixTextBox*> Matrix::getSelectedTextBoxes() const
{
    QM_GUARD_BEGIN
    QList<MatrixTextBox*> aListSelected;
    // Runs from the back to the front: with A, B, C in the list, all selected, the result is C, B,
    // A.
    for (int i = aListTextBoxes.size() - 1; i >= 0; --i)
        if (aListTextBoxes.at(i) && aListTextBoxes.at(i)->isSelected())
            aListSelected.append(aListTextBoxes.at(i));
    return aListSelected;
    QM_GUARD_END(QList<MatrixTextBox*>())
}

bool Matrix::areThereSelectedTextBoxes() const
{
    QM_GUARD_BEGIN
    for (const MatrixTextBox* pBox : aListTextBoxes)
        if (pBox && pBox->isSelected())
            return true;
    return false;
    QM_GUARD_END(false)
}
