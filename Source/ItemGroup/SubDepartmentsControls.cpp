// What the department chart asks of one department's sub-departments about
// their boxes.

#include "ItemGroup/SubDepartments.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "Graph/VisitedSet.h"
#include "Items/Group/Department.h"
#include "log4cxx/LogMacros.h"

#include <QVector>

bool SubDepartments::areAllDepartmentsCollapsed(bool bPreview) const
{
    QM_GUARD_BEGIN
    for (const Department* pChild : aListDepartments)
    {
        // A child without a box counts as collapsed, since nothing of it is on show. A department
        // without children gives true.
        const DepartmentControl* pControl = pChild->getDepartmentControl();
        if (pControl && pControl->isShowSubs(bPreview) && !pChild->getSubDepartments().isEmpty())
            return false;
    }
    return true;
    QM_GUARD_END(true)
}

DepartmentControl* SubDepartments::getLeftmostDepartmentControl(bool) const
{
    // The first child that is not a staff position decides alone. With a staff position, then A
    // without a box, then B with one, the result is null and not B's box.
    for (const Department* pChild : aListDepartments)
        if (!pChild->isStaffPosition())
            return pChild->getDepartmentControl();
    return nullptr;
}

DepartmentControl* SubDepartments::getRightmostDepartmentControl(bool) const
{
    // An empty list starts at -1, so the loop body never runs.
    for (int i = aListDepartments.size() - 1; i >= 0; --i)
        if (!aListDepartments.at(i)->isStaffPosition())
            return aListDepartments.at(i)->getDepartmentControl();
    return nullptr;
}

DepartmentControl* SubDepartments::getHighestDepartmentControl(bool bPreview) const
{
    QM_GUARD_BEGIN
    DepartmentControl* pHighest = nullptr;
    for (const Department* pChild : aListDepartments)
    {
        DepartmentControl* pControl = pChild->getDepartmentControl();
        // Strictly smaller keeps the earlier child on a tie: tops 40, 20, 20 give the second
        // child.
        if (pControl && (!pHighest || pControl->pos(bPreview).y() < pHighest->pos(bPreview).y()))
            pHighest = pControl;
    }
    return pHighest;
    QM_GUARD_END(nullptr)
}

DepartmentControl* SubDepartments::getLowestDepartmentControl(bool bPreview) const
{
    QM_GUARD_BEGIN
    DepartmentControl* pLowest = nullptr;
    // Means nothing until pLowest is set; the test below asks for pLowest first, so a chart with
    // only negative bottoms still finds its lowest box.
    int iLowest = 0;
    for (const Department* pChild : aListDepartments)
    {
        DepartmentControl* pControl = pChild->getDepartmentControl();
        if (!pControl)
            continue;
        // The bottom edge counts, not the top: a box at 10 with height 50 ends at 60 and beats one
        // at 30 with height 20, which ends at 50.
        const int iBottom = pControl->pos(bPreview).y() + pControl->size(bPreview).height();
        if (!pLowest || iBottom > iLowest)
        {
            pLowest = pControl;
            iLowest = iBottom;
        }
    }
    return pLowest;
    QM_GUARD_END(nullptr)
}

DepartmentControl* SubDepartments::getLowestStaffDepartmentControl(bool bPreview) const
{
    QM_GUARD_BEGIN
    DepartmentControl* pLowest = nullptr;
    for (const Department* pChild : aListDepartments)
    {
        // Staff positions are compared by their top edge alone, unlike in
        // getLowestDepartmentControl: a box at 30 with height 20 beats one at 10 with height 100.
        DepartmentControl* pControl = pChild->isStaffPosition() ? pChild->getDepartmentControl() : nullptr;
        if (pControl && (!pLowest || pControl->pos(bPreview).y() > pLowest->pos(bPreview).y()))
            pLowest = pControl;
    }
    return pLowest;
    QM_GUARD_END(nullptr)
}

bool SubDepartments::hideAll(bool bPreview)
{
    QM_GUARD_BEGIN
    if (aListDepartments.isEmpty())
        return true;
    // Down the whole sub-tree without recursion; stored data may hold a
    // loop, which ends at the first repeat.
    VisitedSet<Department> aVisited;
    // The owner counts as met from the start, so a loop leading back to it cannot hide its own
    // box.
    aVisited.visit(pBelongsToDepartment);
    QVector<const Department*> aStack;
    for (const Department* pChild : aListDepartments)
        aStack.append(pChild);
    while (!aStack.isEmpty())
    {
        const Department* pDepartment = aStack.takeLast();
        if (!aVisited.visit(pDepartment))
            continue;
        if (DepartmentControl* pControl = pDepartment->getDepartmentControl())
            pControl->setVisible(false, bPreview);
        // The children are pushed even when the department itself has no box, because boxes may
        // still exist further down.
        for (const Department* pChild : pDepartment->getSubDepartments().getDepartments())
            aStack.append(pChild);
    }
    return true;
    QM_GUARD_END(false)
}
