/*
 * Builds a small organisation in memory and hands out its items. The constructor puts its own main
 * window into the global pAppWin, sets up countries and languages there, and only then creates and
 * fills the database. The destructor goes the opposite way. The static functions take the database
 * as an argument, so they also work on another database that fill has been called for.
 */
#include "MatrixFixture.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"

#include <QImage>

// pOldAppWin is declared first in the class and so takes the global pointer before the new window
// is made.
MatrixFixture::MatrixFixture() : pOldAppWin(pAppWin), pWindow(new AppWin())
{
    pAppWin = pWindow.get();
    pAppWin->initializeCountries();
    pAppWin->initializeLanguages();
    pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
    fill(pOrgaDB.get());
}

// The pointer is empty after release, when the caller owns the database. Otherwise the
// perspectives are closed and the items deleted while the database and window still exist.
MatrixFixture::~MatrixFixture()
{
    if (pOrgaDB)
    {
        pOrgaDB->getPerspectives().close();
        pOrgaDB->deleteListElementsPhysically();
    }
    pOrgaDB.reset();
    pWindow.reset();
    pAppWin = pOldAppWin;
}

// The groups come before the persons because the memberships further down need both ends.
void MatrixFixture::fill(OrganizationDB* pDB)
{
    Department* pSales = new Department(pDB, QStringLiteral("Sales"), QString());
    pSales->setUNID(QStringLiteral("unid-sales"));
    pDB->insertDepartmentSorted(pSales, false, false);
    Workgroup* pTeam = new Workgroup(pDB, QStringLiteral("Team"), 0);
    pTeam->setUNID(QStringLiteral("unid-team"));
    pDB->insertWorkgroupSorted(pTeam, false, false);
    Role* pMentor = new Role(pDB, QStringLiteral("Mentor"), QStringLiteral("Lindholm"));
    pMentor->setUNID(QStringLiteral("unid-mentor"));
    pDB->insertRoleSorted(pMentor, false, false);
    Material* pBeamer = new Material(pDB, QStringLiteral("Beamer"), {QStringLiteral("BM")});
    pBeamer->setUNID(QStringLiteral("unid-beamer"));
    pDB->insertMaterialSorted(pBeamer, false, false);
    for (const QString& strFirst : {QStringLiteral("Ann"), QStringLiteral("Bob")})
    {
        Person* pPerson = new Person(pDB, strFirst, QString(), QStringLiteral("Smith"),
                                     {strFirst + QStringLiteral(" Smith")}, nullptr, nullptr, false, true, -1);
        pPerson->setUNID(QStringLiteral("unid-") + strFirst.toLower());
        pDB->insertPersonSorted(pPerson, false, false);
    }
    Person* pAnn = ann(pDB);
    pAnn->addToDepartment(pSales, false, true, false, false);
    pAnn->addToWorkgroup(pTeam, false, true, false);
    pAnn->addToRole(pMentor, true);
    pBeamer->addToDepartment(pSales, true, false, false);
    pBeamer->addToWorkgroup(pTeam, true, false);
    // The calls with true come first; those with false below ask for the same paths again.
    pDB->getKeywordsAsList({QStringLiteral("Places\\Europe"), QStringLiteral("Places\\Asia")}, true);
    pDB->getCategoriesAsList({QStringLiteral("Colours\\Blue")}, true);
    pAnn->addKeywords(pDB->getKeywordsAsList({QStringLiteral("Places\\Europe")}, false), true);
    // Categories are stored by the items that carry them.
    bob(pDB)->addCategories(pDB->getCategoriesAsList({QStringLiteral("Colours\\Blue")}, false), true);
}

Person* MatrixFixture::ann(OrganizationDB* pDB)
{
    return pDB->getPersonByFullName(QStringLiteral("Ann Smith"), false);
}

Person* MatrixFixture::bob(OrganizationDB* pDB)
{
    return pDB->getPersonByFullName(QStringLiteral("Bob Smith"), false);
}

// Takes the first department, which is right while Sales is the one department. An empty list
// gives null.
Department* MatrixFixture::sales(OrganizationDB* pDB)
{
    return qobject_cast<Department*>(pDB->getDepartments().getMembersAsList(false).value(0));
}

Workgroup* MatrixFixture::team(OrganizationDB* pDB)
{
    return pDB->getWorkgroupByName(QStringLiteral("Team"));
}

// Works like sales: the first role, or null.
Role* MatrixFixture::mentor(OrganizationDB* pDB)
{
    return qobject_cast<Role*>(pDB->getRoles().getMembersAsList(false).value(0));
}

Material* MatrixFixture::beamer(OrganizationDB* pDB)
{
    return pDB->getMaterialByName(QStringLiteral("Beamer"));
}

// A new QImage holds undefined pixels until it is filled.
QPixmap MatrixFixture::pixmap(const QColor& aColor, int iSize)
{
    QImage aImage(iSize, iSize, QImage::Format_ARGB32);
    aImage.fill(aColor);
    return QPixmap::fromImage(aImage);
}
