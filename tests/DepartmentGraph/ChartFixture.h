#pragma once
// A database with a department tree built in code, and the chart of it.
// Every test gets a fresh database and settings file; the chart is built
// on demand (after the tree and the settings it should see) and deleted
// before the database.

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include <QString>

#include <memory>

class Department;
class OrganizationDB;
class Person;

class ChartFixture
{
public:
    ChartFixture();
    ~ChartFixture();

    OrganizationDB* db() const { return pOrgaDB.get(); }
    Department* department(const QString& strName, Department* pParent = nullptr, bool bStaff = false,
                           int iDesiredLevel = -1);
    Person* person(const QString& strFirstName, const QString& strLastName);
    // The chart of every department; the first arrangement opens the top
    // level only, as on first showing.
    DepartmentGraph* chart();
    DepartmentGraphWorkspace* canvas() { return chart()->getWorkspace(); }
    DepartmentControl* box(Department* pDepartment) const { return pDepartment->getDepartmentControl(); }
    // Opens every box and arranges the graph values.
    void expandAll();
    void closeChart();

private:
    std::unique_ptr<OrganizationDB> pOrgaDB;
    std::unique_ptr<DepartmentGraph> pGraph;
};
