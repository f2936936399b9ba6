// New workgroups made on the canvas, and the canvas's side of drag and
// drop. The drops themselves (workgroups, persons, pictures, vCards) come
// with the canvas's interaction; until then every drag is refused.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

Workgroup* WorkgroupGraphWorkspace::newWorkgroup()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !isEditAllowed())
        return nullptr;
    const QColor aBkdColor = WorkgroupGraph::getDefaultWorkgroupBrush().color();
    Workgroup* pWorkgroup =
        new Workgroup(pOrgaDB, pOrgaDB->getUniqueWorkgroupTitle(), QStringList(), nullptr, QString(), QString(), false,
                      true, QStringList(), QStringList(), aBkdColor, QColor(Qt::black), true, QPixmap(), QString(),
                      QString(), QString(), 0, QList<Tag*>(), QList<Tag*>(), 901);
    if (!pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, true))
    {
        delete pWorkgroup;
        return nullptr;
    }
    pWorkgroup->setNew();
    pWorkgroup->setDirty();
    return pWorkgroup;
    QM_GUARD_END(nullptr)
}

void WorkgroupGraphWorkspace::createWorkgroup()
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = newWorkgroup();
    if (!pWorkgroup)
        return;
    WorkgroupControl* pControl = insertNewWorkgroup(pWorkgroup, true);
    pOrgaDB->selectAllWorkgroups(false);
    pOrgaDB->somethingChanged();
    scrollToThisWorkgroup(pControl);
    QM_GUARD_END_VOID
}

WorkgroupControl* WorkgroupGraphWorkspace::dropNewWorkgroup(Workgroup* pParent, bool, const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = newWorkgroup();
    if (!pWorkgroup)
        return nullptr;
    if (pParent)
        pWorkgroup->insertParentWorkgroup(pParent, false);
    WorkgroupControl* pControl = insertNewWorkgroup(pWorkgroup, true);
    if (!pControl)
        return nullptr;
    // (-1,-1) is no point, as (0,0) is: the first free slot on the diagonal.
    if (aPoint == QPoint(0, 0) || aPoint == QPoint(-1, -1))
    {
        QPoint aSlot(0, 0);
        while (isThereAWorkgroupWithThisPosition(aSlot, pControl))
            aSlot += QPoint(20, 20);
        pControl->moveTo(aSlot);
    }
    else
    {
        pControl->moveTo(aPoint);
    }
    computeLines();
    recalculateWidgetSize();
    update();
    return pControl;
    QM_GUARD_END(nullptr)
}

void WorkgroupGraphWorkspace::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (pEvent)
        pEvent->ignore();
}

void WorkgroupGraphWorkspace::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (pEvent)
        pEvent->ignore();
}

void WorkgroupGraphWorkspace::dragLeaveEvent(QDragLeaveEvent* pEvent)
{
    if (pEvent)
        pEvent->accept();
}

void WorkgroupGraphWorkspace::dropEvent(QDropEvent* pEvent)
{
    if (pEvent)
        pEvent->ignore();
}
