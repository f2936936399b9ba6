// The perspective graph's objects outside the grid: the property box, the
// relation graph of a cell, the database's notices of changed and deleted
// items, emptying cells, and the two brushes of the graph.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

// The form for slots, without arguments: it opens the box if need be, replaces its pages and
// passes (0, 0), which the long form takes as no particular place.
void MatrixGraphWorkspace::showCurrentItemInPropertyBox()
{
    showCurrentItemInPropertyBox(true, true, QPoint(0, 0));
}

// Chooses what the property box shows by trying in turn the cell's item, a text box, the common
// members at a crosspoint and last the graph itself. With bShow false a hidden box stays hidden
// and unchanged.
void MatrixGraphWorkspace::showCurrentItemInPropertyBox(bool bShow, bool bReplacePages, const QPoint& aPos)
{
    QM_GUARD_BEGIN
    if (!pAppWin || !pMatrix)
        return;
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(bShow);
    if (!pPropertyBox || (!pPropertyBox->isVisible() && !bShow))
        return;
    if (!pPropertyBox->isVisible())
        pPropertyBox->show();
    pPropertyBox->setOrgaDB(pOrgaDB);
    const Cell aCell = getCellAt(aPos);
    if (MatrixItem* pMatrixItem = pMatrix->get(aCell))
    {
        // The member under the point comes first, the cell's own item is the fallback. At (0, 0)
        // the search for a member is skipped.
        Item* pItem = nullptr;
        if (aPos != QPoint(0, 0))
            pItem = pMatrixItem->getMember(getUnzoomedPoint(aPos));
        if (!pItem)
            pItem = pMatrixItem->getItem();
        if (pItem)
            pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, pMatrixGraph, bShow, bReplacePages, -1);
        else
            pPropertyBox->setMode(pMatrixGraph, true, bReplacePages, -1);
    }
    else if (MatrixTextBox* pTextBox = getTextBox(aPos, Cell()))
    {
        pPropertyBox->setMode(pTextBox, pMatrixGraph, pOrgaDB, bShow, bReplacePages, -1);
    }
    else if (pPerspective && pPerspective->isShowMembersAtCrosspoints())
    {
        // The headers crossing here lie in column 0 and row 0: a focus at row 4, column 2 asks for
        // the members common to (4, 0) and (0, 2). An invalid focus gives an empty list and so the
        // graph's pages.
        const Cell aFocus = pMatrix->getFocus();
        const QList<Item*> aListMembers =
            aFocus.isValid() ? pMatrix->getCommonMembers(pMatrix->get(aFocus.getRow(), 0),
                                                         pMatrix->get(0, aFocus.getColumn()), pOrgaDB)
                             : QList<Item*>();
        if (aListMembers.isEmpty())
            pPropertyBox->setMode(pMatrixGraph, true, bReplacePages, -1);
        else if (aListMembers.size() == 1)
            pPropertyBox->setMode(aListMembers.first(), nullptr, nullptr, nullptr, pMatrixGraph, true, bReplacePages,
                                  -1);
        else
            pPropertyBox->setMode(aListMembers, pOrgaDB, true);
    }
    else
    {
        pPropertyBox->setMode(pMatrixGraph, true, bReplacePages, -1);
    }
    // Comes last so that the keyboard focus returns to the graph after the box was shown and
    // filled. The early returns above leave the focus where it was.
    QWidget::setFocus();
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::openRelationsGraph()
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pOrgaDB)
        return;
    MatrixItem* pMatrixItem = pMatrix->get(pMatrix->getFocus());
    if (!pMatrixItem)
        return;
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_ERROR("pExplorerMDI is NULL");
        return;
    }
    // The pointer is untyped, and eType alone tells the explorer what it points to, so the two
    // must be set together. EWT_ITEM_GRAPH stays for the branches that find an item.
    void* pObject = nullptr;
    EXPLORER_WINDOW_TYPES eType = EWT_ITEM_GRAPH;
    if (pMatrixItem->getCountry())
    {
        pObject = pMatrixItem->getCountry();
        eType = EWT_COUNTRY_GRAPH;
    }
    else if (pMatrixItem->getLanguage())
    {
        pObject = pMatrixItem->getLanguage();
        eType = EWT_LANGUAGE_GRAPH;
    }
    else if (Tag* pTag = pMatrixItem->getTag())
    {
        pObject = pTag;
        eType = pTag->isKeyword() ? EWT_KEYWORD_GRAPH : EWT_CATEGORY_GRAPH;
    }
    else if (pMatrixItem->getItem())
    {
        pObject = pMatrixItem->getItem();
    }
    else if (pPerspective && pPerspective->isShowMembersAtCrosspoints())
    {
        const Cell aFocus = pMatrix->getFocus();
        const QList<Item*> aListMembers = pMatrix->getCommonMembers(pMatrix->get(aFocus.getRow(), 0),
                                                                    pMatrix->get(0, aFocus.getColumn()), pOrgaDB);
        if (aListMembers.size() == 1)
            pObject = aListMembers.first();
    }
    if (!pObject)
    {
        QM_LOG_WARN("Nothing found which can be shown in ItemGraph.");
        return;
    }
    pExplorerMDI->showThis(pObject, eType, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::openItemInLotusNotes()
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pAppWin)
        return;
    if (MatrixItem* pMatrixItem = pMatrix->get(pMatrix->getFocus()))
        if (pMatrixItem->getItem())
            pAppWin->openInLotusNotes(pMatrixItem->getItem());
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::copyMatrixGraphicToClipboard()
{
    if (pMatrixGraph)
        pMatrixGraph->copyAsPicture();
}

void MatrixGraphWorkspace::deleteCurrentTextBoxOrCell()
{
    if (pCurrentTextBox)
        deleteTextBox(pCurrentTextBox);
    else
        deleteCurrentCell();
}

// False for an invalid cell, but true for one already empty, since the wanted state is reached;
// that case neither repaints nor calls setDirty.
bool MatrixGraphWorkspace::deleteCell(const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !aCell.isValid())
        return false;
    if (pMatrix->isEmpty(aCell))
        return true;
    // Invalidated once with the item still in the cell and once without it, so that the repaint
    // covers both states if the area depends on the content.
    invalidateCell(aCell);
    const bool bResult = pMatrix->remove(aCell);
    invalidateCell(aCell);
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::deleteCurrentCell()
{
    if (!pMatrix || !pMatrix->getFocus().isValid())
        return true;
    return deleteCell(pMatrix->getFocus());
}

bool MatrixGraphWorkspace::deleteThisItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("pItem is NULL");
        return true;
    }
    if (!pMatrix)
        return false;
    // Every row, also those scrolled out of view.
    QList<Cell> aListCells;
    // The cells are only collected here, because deleteCell changes the matrix that forEachItem is
    // walking through.
    pMatrix->forEachItem([&](int iRow, int iColumn, MatrixItem* pMatrixItem) {
        if (pMatrixItem->showsThis(pItem))
            aListCells.append(Cell(iRow, iColumn));
    });
    bool bResult = true;
    // deleteCell stands left of &&, so a failure does not stop the loop: with results true, false,
    // true the third cell is still emptied and the answer is false. An item shown nowhere gives
    // true.
    for (const Cell& rCell : qAsConst(aListCells))
        bResult = deleteCell(rCell) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::invalidateCellsShowingThis(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pItem)
        return true;
    const int iScrolledY = getScrolledY();
    pMatrix->forEachItem([&](int iRow, int iColumn, MatrixItem* pMatrixItem) {
        // Rows before the first visible one have nothing on screen to repaint: scrolled to row 5,
        // row 4 is passed over and row 5 is invalidated.
        if (iRow >= iScrolledY && pMatrixItem->getItem() == pItem)
            invalidateCell(Cell(iRow, iColumn));
    });
    return true;
    QM_GUARD_END(false)
}

QBrush MatrixGraphWorkspace::getBkdBrush() const
{
    return Functions::getBkdBrush(const_cast<MatrixGraphWorkspace*>(this));
}

void MatrixGraphWorkspace::setBkdBrush(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    if (!pPerspective || aBrush == pPerspective->getBkdBrush())
        return;
    // The widget and the perspective each keep the brush: getBkdBrush reads the first, the
    // comparison above the second. Both have to be set, or the two would disagree.
    Functions::setBkdBrush(this, aBrush);
    pPerspective->setBkdBrush(aBrush);
    update();
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::setBrush(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    if (!pPerspective || aBrush == pPerspective->getBrush())
        return;
    pPerspective->setBrush(aBrush);
    update();
    QM_GUARD_END_VOID
}
