/*
 * Builds a small organization in memory, saves it as an XML file, and loads such a file back, if
 * wanted disguised as an IBM Notes database. A test writes the file first, then loads it through
 * its own Databases object, which keeps the list of open databases. After closing databases or
 * windows it calls flushDeletions(), so that objects waiting for deletion are gone before the next
 * check or test.
 */
#include "SaveTestHelpers.h"

#include "Databases/Databases.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCoreApplication>
#include <QEvent>

namespace SaveTestHelpers
{
QString writeFixture(const QString& strDir, const QString& strTitle)
{
    // The title also names the file, so two fixtures in one directory need different titles.
    const QString strFile = strDir + QStringLiteral("/") + strTitle + QStringLiteral(".xml");
    OrganizationDB aDB(nullptr, nullptr, true, true);
    OrganizationDB* pDB = &aDB;
    Department* pRoot = new Department(pDB, QStringLiteral("Root"), QString());
    pDB->insertDepartmentSorted(pRoot, false, false);
    Department* pSales = new Department(pDB, QStringLiteral("Sales"), QStringLiteral("Root"));
    pDB->insertDepartmentSorted(pSales, false, false);
    pRoot->addSubDepartment(pSales, false);

    // Neither person has a short name: loading them must not mark them.
    Person* pAnn = new Person(pDB, QStringLiteral("Ann"), QString(), QStringLiteral("Smith"),
                              {QStringLiteral("Ann Smith")}, nullptr, nullptr, false, true, -1);
    pDB->insertPersonSorted(pAnn, false, false);
    pAnn->addKeywords(pDB->getKeywordsAsList({QStringLiteral("Places\\Europe")}, true), true);
    pAnn->addToDepartment(pSales, false, true, false, false);
    Person* pBob = new Person(pDB, QStringLiteral("Bob"), QString(), QStringLiteral("Jones"),
                              {QStringLiteral("Bob Jones")}, nullptr, nullptr, false, true, -1);
    pDB->insertPersonSorted(pBob, false, false);

    Workgroup* pTeam = new Workgroup(pDB, QStringLiteral("Team"), 0);
    pDB->insertWorkgroupSorted(pTeam, false, false);
    pAnn->addToWorkgroup(pTeam, true, true, false);
    pBob->addToWorkgroup(pTeam, false, true, false);
    Role* pRole = new Role(pDB, QStringLiteral("Tester"), QStringLiteral("QA"));
    pDB->insertRoleSorted(pRole, false, false);
    pBob->addToRole(pRole, true);
    Material* pBeamer = new Material(pDB, QStringLiteral("Beamer"), QStringList());
    pDB->insertMaterialSorted(pBeamer, false, false);
    pDB->addKeyword(QStringList{"Things", "Devices"}, false, -1);

    pDB->setPath(strFile);
    pDB->setTitle(strTitle);
    const bool bSaved = pDB->save(false);
    // Has to come after the save, which still needs the items.
    pDB->deleteListElementsPhysically();
    // An empty string tells the caller that the save failed. Callers check for it before loading.
    return bSaved ? strFile : QString();
}

OrganizationDB* loadAsNotes(Databases* pDatabases, const QString& strFile)
{
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    if (!pOrgaDB)
        return nullptr;
    // Switched after loading: the content was read as XML, and a later save goes to the Notes
    // interface instead.
    pOrgaDB->setInterfaceType(INTF_NOTES);
    // One counter runs through the five groups, so an ID is not repeated between, say, a person
    // and a role. The first item gets 1001.
    int iNoteID = 1000;
    for (ItemGroup* pGroup : std::initializer_list<ItemGroup*>{&pOrgaDB->getPersons(), &pOrgaDB->getDepartments(),
                                                               &pOrgaDB->getWorkgroups(), &pOrgaDB->getRoles(),
                                                               &pOrgaDB->getMaterials()})
        for (Item* pItem : pGroup->getMembersAsList(false))
            pItem->setNoteID(++iNoteID);
    return pOrgaDB;
}

void flushDeletions()
{
    // Deferred deletions normally wait for control to return to an event loop, which does not
    // happen inside a test function. Sending these events by hand, with nullptr for any receiver,
    // carries them out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace SaveTestHelpers
