#include "PropertyBox/PropertyBox.h"

#include "log4cxx/LogMacros.h"

PropertyBox::PropertyBox(QWidget* pParent) : QWidget(pParent, Qt::Tool) {}

void PropertyBox::itemDeleted(Item* pItem)
{
    if (pItem && pCurrentObject == pItem)
        pCurrentObject = nullptr;
}

void PropertyBox::setNoActualItems()
{
    pCurrentObject = nullptr;
}

void PropertyBox::textBoxDeleted(MatrixTextBox* pTextBox)
{
    if (pTextBox && pCurrentObject == pTextBox)
        pCurrentObject = nullptr;
}

void PropertyBox::departmentGraphClosed(DepartmentGraph* pGraph)
{
    if (pGraph && pGraph == pDepartmentGraph)
        pDepartmentGraph = nullptr;
}

bool PropertyBox::setMode(Item* pItem, ItemGraph* pNewItemGraph, DepartmentGraph* pNewDepartmentGraph,
                          WorkgroupGraph* pNewWorkgroupGraph, MatrixGraph* pNewMatrixGraph, bool bShow, bool bForce,
                          int)
{
    QM_GUARD_BEGIN
    if (isHidden() && bShow)
    {
        show();
        raise();
    }
    if (isHidden())
        return true;
    pCurrentObject = pItem;
    pItemGraph = pNewItemGraph;
    pDepartmentGraph = pNewDepartmentGraph;
    pWorkgroupGraph = pNewWorkgroupGraph;
    pMatrixGraph = pNewMatrixGraph;
    bForceReload = bForce;
    return true;
    QM_GUARD_END(false)
}

bool PropertyBox::setMode(ENUM_PROPERTIES eMode, bool bShow, int iTab)
{
    QM_GUARD_BEGIN
    if (isHidden() && bShow)
    {
        show();
        raise();
    }
    if (isHidden())
        return true;
    pItemGraph = nullptr;
    pDepartmentGraph = nullptr;
    pWorkgroupGraph = nullptr;
    pMatrixGraph = nullptr;
    pCurrentObject = nullptr;
    eNewMode = eMode;
    iRequestedTab = iTab;
    return true;
    QM_GUARD_END(false)
}
