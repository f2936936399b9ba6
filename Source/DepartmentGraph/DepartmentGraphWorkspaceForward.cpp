// What the canvas offers the window for editing by mouse and drops, for
// the colour cursor and for the highlight count. Until the canvas takes
// drops and selections these answer as a chart without them would.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "log4cxx/LogMacros.h"

bool DepartmentGraphWorkspace::dropNewDepartment(Department*, int)
{
    return false;
}

bool DepartmentGraphWorkspace::changeToColorCursor(bool)
{
    return true;
}

bool DepartmentGraphWorkspace::scrollToThisDepartment(Department* pDepartment)
{
    if (!pDepartment)
        QM_LOG_DEBUG("pDepartment is NULL");
    return true;
}

int DepartmentGraphWorkspace::countHighlightedItems() const
{
    return 0;
}

bool DepartmentGraphWorkspace::areThereSelectedDepartments() const
{
    return false;
}

bool DepartmentGraphWorkspace::areThereSelectedBusinessCards() const
{
    return false;
}
