// The commands that the document window passes on to the department graph.
// Cutting, copying, pasting and deleting boxes and cards, selecting all and
// inserting new departments come with the editing of the chart; until then
// they answer false.

#include "DepartmentGraph/DepartmentGraph.h"

#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QClipboard>
#include <QPixmap>

Department* DepartmentGraph::getStartDepartment() const
{
    return pStartDepartment.data();
}

bool DepartmentGraph::editCut()
{
    return false;
}

bool DepartmentGraph::editCopy()
{
    return false;
}

bool DepartmentGraph::editPaste()
{
    return false;
}

bool DepartmentGraph::editDelete(bool)
{
    return false;
}

bool DepartmentGraph::editSelectAll()
{
    return false;
}

bool DepartmentGraph::isCutPossible() const
{
    return false;
}

bool DepartmentGraph::isCopyPossible() const
{
    return false;
}

bool DepartmentGraph::isPastePossible() const
{
    return false;
}

bool DepartmentGraph::isDeletePossible() const
{
    return false;
}

bool DepartmentGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    QApplication::clipboard()->setPixmap(aWorkspace.grab());
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGraph::exportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_LOG_EMPTY(strFileName);
        return false;
    }
    return aWorkspace.grab().save(strFileName);
    QM_GUARD_END(false)
}

bool DepartmentGraph::resetHighlights()
{
    QM_GUARD_BEGIN
    return aHighlightItems.reset() && aWorkspace.refreshHighlights();
    QM_GUARD_END(false)
}

bool DepartmentGraph::dropNewDepartment(Department* pParent, int iPosition)
{
    return aWorkspace.dropNewDepartment(pParent, iPosition);
}
