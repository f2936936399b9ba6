// Person colleague lists and related persons: derived from the person's
// memberships, nothing of it is stored; and the refresh of the graph boxes
// that show the person.

#include "Items/Person.h"

#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

void Person::updateDepartmentControl(Department* pDepartment)
{
    // The department graph draws no boxes yet.
    Q_UNUSED(pDepartment)
}

void Person::invalidatePersonControls()
{
    // The workgroup graph draws no tiles yet.
}

void Person::updateWorkgroupControls()
{
    // The workgroup graph draws no tiles yet.
}
