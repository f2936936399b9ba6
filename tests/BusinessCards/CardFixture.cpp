/*
 * Sets up the main window and database that card tests run against, and takes them down in
 * reverse. The global pAppWin points to the fixture's window while the fixture lives and gets its
 * old value back at the end.
 */
#include "CardFixture.h"

#include "../support/TestSupport.h"

#include "DragAndDrop/DragPool.h"

CardFixture::CardFixture() : pOldAppWin(pAppWin)
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pWindow.reset(new AppWin());
    // The global is set before the database is created, so code that reads it from then on finds
    // this window.
    pAppWin = pWindow.get();
    pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
    pOrgaDB->setTitle(QStringLiteral("Cards"));
}

CardFixture::~CardFixture()
{
    // The chart points to the database, and the window holds the drag pool, so both owners have to
    // outlive what uses them.
    pGraph.reset();
    pWindow->getDragPool()->clear();
    pOrgaDB->deleteListElementsPhysically();
    pOrgaDB.reset();
    pWindow.reset();
    pAppWin = pOldAppWin;
}

Department* CardFixture::department(const QString& strPath)
{
    return pOrgaDB->createADepartment(strPath, false, QString(), true, false, nullptr, QString());
}

Person* CardFixture::person(const QString& strFullName)
{
    return pOrgaDB->createAPerson(strFullName, nullptr);
}

Material* CardFixture::material(const QString& strName)
{
    return pOrgaDB->createAMaterial(strName, QStringList(), QString(), 0.0, QString(), nullptr);
}

Department* CardFixture::staffed(const QString& strName, const QString& strManager, const QStringList& strListMembers,
                                 bool bManagerIsMember)
{
    Department* pDepartment = department(strName);
    if (!strManager.isEmpty())
    {
        Person* pManager = person(strManager);
        // An empty manager name skips this step and leaves the department without a manager.
        pDepartment->setManager(pManager, true, true);
        if (bManagerIsMember)
            pDepartment->addMember(pManager, true, false);
    }
    for (const QString& strMember : strListMembers)
        pDepartment->addMember(person(strMember), true, false);
    return pDepartment;
}

DepartmentGraph* CardFixture::chart()
{
    if (!pGraph)
    {
        pGraph = std::make_unique<DepartmentGraph>(nullptr, nullptr, pOrgaDB.get(), nullptr);
        pGraph->resize(1000, 700);
    }
    return pGraph.get();
}

QStringList CardFixture::cardNames(Department* pDepartment)
{
    QStringList strList;
    for (BusinessCardControl* pCard : cards(pDepartment))
        strList.append(pCard->getName() + (pCard->isManagerCard() ? QStringLiteral(" (manager)") : QString()));
    return strList;
}
