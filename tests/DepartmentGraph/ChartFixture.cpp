/*
 * Builds a small organisation in memory and, when asked, the chart over it. department() and
 * person() create objects and sort them into the database, and chart() makes the graph at its
 * first call and returns the same one until closeChart().
 */
#include "ChartFixture.h"

#include "../support/TestSupport.h"

#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

namespace
{
// Counts on through the whole process, so no two departments share a UNID, even across fixtures.
int iUNIDCounter = 0;
}

ChartFixture::ChartFixture()
{
    // Comes before the database is made, so that nothing from an earlier test's settings can reach
    // it.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

ChartFixture::~ChartFixture()
{
    // The graph holds a plain pointer to the database and has to go first.
    closeChart();
    pOrgaDB.reset();
}

void ChartFixture::closeChart()
{
    pGraph.reset();
}

Department* ChartFixture::department(const QString& strName, Department* pParent, bool bStaff, int iDesiredLevel)
{
    Department* pDepartment = new Department(pOrgaDB.get(), strName, QString(), QStringList(), nullptr, pParent, bStaff,
                                             QString(), QString(), true, true, QStringList(), QStringList(),
                                             iDesiredLevel, QColor(Qt::lightGray), QColor(Qt::black), QPixmap(),
                                             QString(), SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
    pDepartment->setParent(pOrgaDB.get());
    pDepartment->setUNID(QStringLiteral("UNID%1").arg(++iUNIDCounter));
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    // Passing the parent to the constructor is not enough here; lookups from the parent go through
    // its own list of sub-departments.
    if (pParent)
        pParent->addSubDepartment(pDepartment, false);
    return pDepartment;
}

Person* ChartFixture::person(const QString& strFirstName, const QString& strLastName)
{
    Person* pPerson = new Person(pOrgaDB.get(), strFirstName, QString(), strLastName,
                                 {strFirstName + QLatin1Char(' ') + strLastName}, nullptr, nullptr, false, true, -1);
    pPerson->setParent(pOrgaDB.get());
    pOrgaDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

DepartmentGraph* ChartFixture::chart()
{
    if (!pGraph)
    {
        pGraph = std::make_unique<DepartmentGraph>(nullptr, nullptr, pOrgaDB.get(), nullptr);
        // A fixed size keeps the layout independent of the screen.
        pGraph->resize(1000, 700);
    }
    return pGraph.get();
}

void ChartFixture::expandAll()
{
    DepartmentGraphWorkspace* pCanvas = canvas();
    for (DepartmentControl* pControl : pCanvas->getDepartmentControls())
        pControl->setShowSubDepartments(true, false);
    // One arrangement after all boxes are open, instead of one for each box.
    pCanvas->arrange(nullptr, false);
}
