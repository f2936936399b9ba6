#pragma once
// Small databases built in code for the consistency check and its
// statistics, and the faults the check looks for.

#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include "ModalDriver.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QStringList>

#include <functional>
#include <memory>

namespace CheckFixture
{
// The database owns what these make (the items are its children).
inline Person* person(OrganizationDB* pDB, const QString& strFirst, const QString& strLast)
{
    Person* pPerson = new Person(pDB, strFirst, QString(), strLast, {strFirst + QLatin1Char(' ') + strLast},
                                 nullptr, nullptr, false, true, -1);
    pPerson->setParent(pDB);
    pDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

inline Department* department(OrganizationDB* pDB, const QString& strName, Department* pParent = nullptr)
{
    Department* pDepartment = new Department(pDB, strName, QString());
    pDepartment->setParent(pDB);
    // Linked first, so that it is filed under its name and path.
    if (pParent)
        pParent->addSubDepartment(pDepartment, true);
    pDB->insertDepartmentSorted(pDepartment, false, false);
    return pDepartment;
}

inline Workgroup* workgroup(OrganizationDB* pDB, const QString& strName)
{
    Workgroup* pWorkgroup = new Workgroup(pDB, strName, 0);
    pWorkgroup->setParent(pDB);
    pDB->insertWorkgroupSorted(pWorkgroup, false, false);
    return pWorkgroup;
}

inline Role* role(OrganizationDB* pDB, const QString& strName, const QString& strParameter = QString())
{
    Role* pRole = new Role(pDB, strName, strParameter);
    pRole->setParent(pDB);
    pDB->insertRoleSorted(pRole, false, false);
    return pRole;
}

inline Material* material(OrganizationDB* pDB, const QString& strName)
{
    Material* pMaterial = new Material(pDB, strName, QStringList());
    pMaterial->setParent(pDB);
    pDB->insertMaterialSorted(pMaterial, false, false);
    return pMaterial;
}

inline void member(Person* pPerson, Department* pDepartment)
{
    pPerson->addToDepartment(pDepartment, false, true, false, false);
}

inline void manager(Person* pPerson, Department* pDepartment)
{
    pDepartment->setManager(pPerson, true, true);
}

// Only the department names its manager: a person already in another
// department would otherwise be asked to move.
inline void departmentManager(Person* pPerson, Department* pDepartment)
{
    pDepartment->setManager(pPerson, true, false);
}

inline void member(Person* pPerson, Workgroup* pWorkgroup)
{
    pPerson->addToWorkgroup(pWorkgroup, false, true, false);
}

inline void holder(Person* pPerson, Role* pRole)
{
    pPerson->addToRole(pRole, true);
}

// A database without a single fault: one department with its manager as
// member, one workgroup with a member, one held role, one material.
inline void buildConsistent(OrganizationDB* pDB)
{
    Department* pSales = department(pDB, QStringLiteral("Sales"));
    Person* pAnn = person(pDB, QStringLiteral("Ann"), QStringLiteral("Smith"));
    member(pAnn, pSales);
    manager(pAnn, pSales);
    member(pAnn, workgroup(pDB, QStringLiteral("Team")));
    holder(pAnn, role(pDB, QStringLiteral("Tester"), QStringLiteral("QA")));
    material(pDB, QStringLiteral("Beamer"));
}

inline QStringList lines(const QListWidget* pList)
{
    return Functions::getAllEntries(pList);
}

inline void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace CheckFixture


// Adds one fault to a consistent database (see CheckFixture::buildConsistent).
using Fault = std::function<void(OrganizationDB*)>;
Q_DECLARE_METATYPE(Fault)

namespace CheckFaults
{
using namespace CheckFixture;

inline Person* ann(OrganizationDB* pDB)
{
    return pDB->getPersonByFullName(QStringLiteral("Ann Smith"), false);
}
inline Department* sales(OrganizationDB* pDB)
{
    return pDB->getDepartmentBySortKey(QStringLiteral("Sales"));
}

inline void identicalPersons(OrganizationDB* pDB)
{
    member(person(pDB, QStringLiteral("Ann"), QStringLiteral("Smith")), sales(pDB));
}
inline void personWithoutDepartment(OrganizationDB* pDB)
{
    person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones"));
}
inline void unreferencedRole(OrganizationDB* pDB)
{
    role(pDB, QStringLiteral("Auditor"));
}
} // namespace CheckFaults
