// The database's change notifications that reach the canvas through the
// document window. Until the boxes follow single changes, the canvas paints
// itself again.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

bool DepartmentGraphWorkspace::itemChanged(Item*)
{
    update();
    return true;
}

void DepartmentGraphWorkspace::itemDeleted(Item*)
{
    update();
}
