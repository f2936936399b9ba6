/*
 * Creates database items in code and hands out a single graph over them. Each item is given the
 * database as its parent and then inserted in sorted order, so tests find items in the order of
 * their names.
 */
#include "WorkgroupFixture.h"

#include "../support/TestSupport.h"

#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

WorkgroupFixture::WorkgroupFixture()
{
    TestSupport::resetSettings();
    // The prompt recorder is shared by all tests, so what an earlier one left there must not count
    // in this one.
    TestSupport::prompts().clear();
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

WorkgroupFixture::~WorkgroupFixture()
{
    closeGraph();
    pOrgaDB.reset();
}

void WorkgroupFixture::closeGraph()
{
    pGraph.reset();
}

Workgroup* WorkgroupFixture::workgroup(const QString& strName, const QStringList& strListParents,
                                       const QPoint& aPosition)
{
    Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, 0);
    pWorkgroup->setParent(pOrgaDB.get());
    pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
    // Parents are looked up by name, so a parent has to be created before its sub-workgroups.
    for (const QString& strParent : strListParents)
        pWorkgroup->appendParentWorkgroup(pOrgaDB->getWorkgroupByName(strParent));
    // The loading state covers only this move and ends before the caller gets the workgroup.
    pOrgaDB->bLoading = true;
    pWorkgroup->moveTo(aPosition);
    pOrgaDB->bLoading = false;
    return pWorkgroup;
}

Person* WorkgroupFixture::person(const QString& strFirstName, const QString& strLastName)
{
    Person* pPerson = new Person(pOrgaDB.get(), strFirstName, QString(), strLastName,
                                 {strFirstName + QLatin1Char(' ') + strLastName}, nullptr, nullptr, false, true, -1);
    pPerson->setParent(pOrgaDB.get());
    pOrgaDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

Material* WorkgroupFixture::material(const QString& strName)
{
    Material* pMaterial = new Material(pOrgaDB.get(), strName);
    pMaterial->setParent(pOrgaDB.get());
    pOrgaDB->insertMaterialSorted(pMaterial, false, false);
    return pMaterial;
}

void WorkgroupFixture::members(Workgroup* pWorkgroup, int n)
{
    for (int i = 0; i < n; ++i)
    {
        // The counter runs on across calls, so names stay distinct: two members and then seven
        // more become Member0001 to Member0009.
        ++iPersons;
        pWorkgroup->addMember(person(QStringLiteral("Pat"), QStringLiteral("Member%1").arg(iPersons, 4, 10,
                                                                                            QLatin1Char('0'))),
                              true, false);
    }
}

WorkgroupGraph* WorkgroupFixture::graph(Workgroup* pTop)
{
    // The argument counts only in the call that builds the graph; later calls return the same one
    // until closeGraph().
    if (!pGraph)
    {
        pGraph = std::make_unique<WorkgroupGraph>(nullptr, nullptr, pOrgaDB.get(), pTop);
        pGraph->resize(1000, 700);
    }
    return pGraph.get();
}
