// The perspective graph of the document window: the matrix view of the
// perspective shown (window type 8). What it cannot do yet (zoom, edits,
// boxes) answers false.

#include "ExplorerMDI/ExplorerMDI.h"

#include "MatrixGraph/MatrixGraph.h"
#include "log4cxx/LogMacros.h"

#include <QFileInfo>
#include <QSaveFile>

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
    pMatrixGraph = new MatrixGraph(pPerspective, nullptr);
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

bool ExplorerMDI::callMatrixGraph(MATRIX_COMMAND eCommand, int) const
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
        return false;
    switch (eCommand)
    {
    case MC_COPY_AS_PICTURE:
        return pMatrixGraph->copyAsPicture();
    case MC_RESET_HIGHLIGHTS:
        return true;
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool ExplorerMDI::matrixItemChanged(Item*)
{
    return true;
}

void ExplorerMDI::matrixItemDeleted(Item*)
{
    // The database took the item's cells out of the perspective already.
    if (QWidget* pWidget = getMatrixGraphWidget())
        pWidget->update();
}

bool ExplorerMDI::matrixExportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
    {
        QM_LOG_NULL(pMatrixGraph);
        return false;
    }
    const QPixmap aPicture = pMatrixGraph->getPicture();
    // A failed export leaves an older file as it was.
    QSaveFile aFile(strFileName);
    const QByteArray aFormat = QFileInfo(strFileName).suffix().toLatin1();
    if (aPicture.isNull() || !aFile.open(QIODevice::WriteOnly) || !aPicture.save(&aFile, aFormat.constData()))
        return false;
    return aFile.commit();
    QM_GUARD_END(false)
}

Perspective* ExplorerMDI::getCurrentPerspective() const
{
    return pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
}
