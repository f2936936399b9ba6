#pragma once
// A database with workgroups, persons and material resources built in code,
// and the workgroup graph of it. Every test gets a fresh database and
// settings file; the graph is built on demand (after the workgroups and
// the settings it should see) and deleted before the database.

#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class Material;
class OrganizationDB;
class Person;

class WorkgroupFixture
{
public:
    WorkgroupFixture();
    ~WorkgroupFixture();

    OrganizationDB* db() const { return pOrgaDB.get(); }
    // A workgroup under the parents named, at the position ((0,0): never
    // placed).
    Workgroup* workgroup(const QString& strName, const QStringList& strListParents = QStringList(),
                         const QPoint& aPosition = QPoint(0, 0));
    Person* person(const QString& strFirstName, const QString& strLastName);
    Material* material(const QString& strName);
    // n new persons as members of the workgroup.
    void members(Workgroup* pWorkgroup, int n);
    // The graph of every workgroup (or of one), 1000 x 700.
    WorkgroupGraph* graph(Workgroup* pTop = nullptr);
    WorkgroupGraphWorkspace* canvas() { return graph()->getWorkspace(); }
    static WorkgroupControl* box(Workgroup* pWorkgroup) { return pWorkgroup->getWorkgroupControl(); }
    void closeGraph();

private:
    std::unique_ptr<OrganizationDB> pOrgaDB;
    std::unique_ptr<WorkgroupGraph> pGraph;
    int iPersons = 0;
};
