#pragma once
// A main window (cursors, drag pool, item clipboard, pressed object) and
// one database per test, made through the database's own creation so that
// it owns and frees its items; the department chart is built on demand,
// after the data and the settings it should see, and deleted first.

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QList>
#include <QString>

#include <memory>

class CardFixture
{
public:
    CardFixture();
    ~CardFixture();
    CardFixture(const CardFixture&) = delete;
    CardFixture& operator=(const CardFixture&) = delete;

    OrganizationDB* db() const { return pOrgaDB.get(); }
    AppWin* window() const { return pWindow.get(); }
    // A path of names joined by a backslash; missing parents are made.
    Department* department(const QString& strPath);
    Person* person(const QString& strFullName);
    Material* material(const QString& strName);
    // A department with a manager (when named) and person members, as
    // "First Last" names; the manager is made a member when bManagerIsMember.
    Department* staffed(const QString& strName, const QString& strManager, const QStringList& strListMembers,
                        bool bManagerIsMember = false);

    DepartmentGraph* chart();
    DepartmentGraphWorkspace* canvas() { return chart()->getWorkspace(); }
    DepartmentControl* box(Department* pDepartment) { return chart() ? pDepartment->getDepartmentControl() : nullptr; }
    QList<BusinessCardControl*> cards(Department* pDepartment) { return box(pDepartment)->getBusinessCards(); }
    // The names the cards show, in card order.
    QStringList cardNames(Department* pDepartment);
    void closeChart() { pGraph.reset(); }

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pOrgaDB;
    std::unique_ptr<DepartmentGraph> pGraph;
};
