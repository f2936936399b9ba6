#include "WorkgroupGraph/WorkgroupGraph.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Workgroup.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QClipboard>
#include <QPixmap>

WorkgroupGraph::WorkgroupGraph(QWidget* pParent, ExplorerMDI*, OrganizationDB* pNewOrgaDB, Workgroup* pNewWorkgroup)
    : QWidget(pParent), pOrgaDB(pNewOrgaDB), pWorkgroup(pNewWorkgroup)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

Workgroup* WorkgroupGraph::getWorkgroup() const
{
    return pWorkgroup.data();
}

QWidget* WorkgroupGraph::dropNewWorkgroup(Workgroup*, bool, const QPoint&)
{
    return nullptr;
}

bool WorkgroupGraph::editCut()
{
    return false;
}

bool WorkgroupGraph::editCopy()
{
    return false;
}

bool WorkgroupGraph::editPaste()
{
    return false;
}

bool WorkgroupGraph::editDelete(bool)
{
    return false;
}

bool WorkgroupGraph::editSelectAll()
{
    return false;
}

bool WorkgroupGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    QApplication::clipboard()->setPixmap(grab());
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGraph::exportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_LOG_EMPTY(strFileName);
        return false;
    }
    return grab().save(strFileName);
    QM_GUARD_END(false)
}

bool WorkgroupGraph::zoomIn()
{
    return false;
}

bool WorkgroupGraph::zoomOut()
{
    return false;
}

bool WorkgroupGraph::setZoomFactor(int)
{
    return false;
}

bool WorkgroupGraph::isCutPossible() const
{
    return false;
}

bool WorkgroupGraph::isCopyPossible() const
{
    return false;
}

bool WorkgroupGraph::isPastePossible() const
{
    return false;
}

bool WorkgroupGraph::isDeletePossible() const
{
    return false;
}

bool WorkgroupGraph::itemChanged(Item*)
{
    return true;
}

void WorkgroupGraph::itemDeleted(Item*) {}

bool WorkgroupGraph::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    if (bColorCursor && pAppWin)
        setCursor(pAppWin->getCursorDropColor());
    else
        unsetCursor();
    return true;
    QM_GUARD_END(false)
}
