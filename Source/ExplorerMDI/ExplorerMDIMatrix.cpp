// The perspective graph of the document window (window type 8): making it
// and passing the main window's commands and the database's notices on to
// it.

#include "ExplorerMDI/ExplorerMDI.h"

#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

namespace
{
const QPoint NEW_BOX_POINT(20, 20);
} // namespace

QWidget* ExplorerMDI::getMatrixGraphWidget() const
{
    return pMatrixGraph;
}

QWidget* ExplorerMDI::createMatrixGraph(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
    {
        QM_LOG_NULL(pPerspective);
        return nullptr;
    }
    pMatrixGraph = new MatrixGraph(nullptr, this, pOrgaDB, pPerspective);
    return pMatrixGraph;
    QM_GUARD_END(nullptr)
}

bool ExplorerMDI::deleteMatrixGraph()
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
        return true;
    if (!pMatrixGraph->close())
        return false;
    MatrixGraph* pGraph = pMatrixGraph;
    pMatrixGraph = nullptr;
    pGraph->hide();
    delete pGraph;
    return true;
    QM_GUARD_END(false)
}

bool ExplorerMDI::callMatrixGraph(MATRIX_COMMAND eCommand, int iValue) const
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
        return false;
    switch (eCommand)
    {
    case MC_COPY_AS_PICTURE:
        return pMatrixGraph->copyAsPicture();
    case MC_DELETE:
        return pMatrixGraph->editDelete(false);
    case MC_ZOOM_IN:
        return pMatrixGraph->zoomIn();
    case MC_ZOOM_OUT:
        return pMatrixGraph->zoomOut();
    case MC_SET_ZOOM_FACTOR:
        return pMatrixGraph->setZoomFactor(iValue, true);
    case MC_IS_CUT_POSSIBLE:
        return pMatrixGraph->isCutPossible();
    case MC_IS_COPY_POSSIBLE:
        return pMatrixGraph->isCopyPossible();
    case MC_IS_DELETE_POSSIBLE:
        return pMatrixGraph->isDeletePossible();
    case MC_RESET_HIGHLIGHTS:
    {
        MatrixGraphWorkspace* pWorkspace = pMatrixGraph->getWorkspace();
        return pWorkspace && pWorkspace->resetHighlights();
    }
    // The menu has no click point: the box goes near the canvas's upper
    // left corner, where it is seen whatever the scroll position.
    case MC_CREATE_TEXT_BOX:
        return pMatrixGraph->createTextBox(NEW_BOX_POINT);
    case MC_CREATE_PICTURE_BOX:
        return pMatrixGraph->createPictureBox(NEW_BOX_POINT);
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool ExplorerMDI::matrixItemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    return !pMatrixGraph || pMatrixGraph->itemChanged(pItem);
    QM_GUARD_END(false)
}

void ExplorerMDI::matrixItemDeleted(Item* pItem)
{
    QM_GUARD_BEGIN
    // The database usually took the item's cells out of the perspective
    // already; the graph drops what is left and repaints.
    if (pMatrixGraph)
        pMatrixGraph->itemDeleted(pItem);
    if (QWidget* pWidget = getMatrixGraphWidget())
        pWidget->update();
    QM_GUARD_END_VOID
}

bool ExplorerMDI::matrixExportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
    {
        QM_LOG_NULL(pMatrixGraph);
        return false;
    }
    return pMatrixGraph->exportToPictureFile(strFileName);
    QM_GUARD_END(false)
}

Perspective* ExplorerMDI::getCurrentPerspective() const
{
    return pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
}
