// The perspective graph of the document window. The matrix view comes with
// the perspective matrix; until then a perspective opens no view, and the
// window stays on the placeholder.

#include "ExplorerMDI/ExplorerMDI.h"

#include "log4cxx/LogMacros.h"

QWidget* ExplorerMDI::getMatrixGraphWidget() const
{
    return nullptr;
}

QWidget* ExplorerMDI::createMatrixGraph(Perspective*)
{
    QM_LOG_DEBUG("The perspective matrix cannot be shown yet");
    return nullptr;
}

bool ExplorerMDI::deleteMatrixGraph()
{
    return true;
}

bool ExplorerMDI::callMatrixGraph(MATRIX_COMMAND, int) const
{
    return false;
}

bool ExplorerMDI::matrixItemChanged(Item*)
{
    return true;
}

void ExplorerMDI::matrixItemDeleted(Item*) {}

bool ExplorerMDI::matrixExportToPictureFile(const QString&)
{
    return false;
}

Perspective* ExplorerMDI::getCurrentPerspective() const
{
    return nullptr;
}
