// Queries the views, the tour and the property pages ask of the database:
// countries and languages in use, random items, the items carrying a role
// path, the top-level departments, and colours for a whole kind.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The country registry in id order; empty without a main window.
QList<Country*> registryCountries()
{
    // Without a main window there is no registry to ask, so callers loop over an empty list and
    // need no check of their own.
    QList<Country*> aList;
    if (!pAppWin)
        return aList;
    const Countries& rCountries = pAppWin->getCountries();
    // The last id is included in the loop, and ids may have gaps: with a last id of 3 and no
    // country 2, ids 0, 1 and 3 are appended and the null for 2 is skipped.
    for (int i = 0; i <= rCountries.getLastId(); ++i)
        if (Country* pCountry = rCountries.getCountryById(i))
            aList.append(pCountry);
    return aList;
}

// Returns an empty list without a main window, so the language queries below run their loops zero
// times instead of touching a null pAppWin.
QList<Language*> registryLanguages()
{
    return pAppWin ? pAppWin->getLanguages().getLanguagesAsList() : QList<Language*>();
}
} // namespace

// With bAllCountries the size of the registry is returned whether or not a country is in use.
// Otherwise the list of countries that have a member is built and counted, which costs one
// membership test per registered country.
int OrganizationDB::countCountries(bool bAllCountries) const
{
    QM_GUARD_BEGIN
    if (bAllCountries)
        return pAppWin ? pAppWin->getCountries().count() : 0;
    return getCountriesAsList(false).count();
    QM_GUARD_END(0)
}

// Counts the registered languages that at least one member speaks. The unnamed flag has no effect
// here, unlike the one of countCountries, so the full registry size can't be had from this method.
int OrganizationDB::countLanguages(bool) const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    for (Language* pLanguage : registryLanguages())
        if (hasMemberSpeakingThisLanguage(pLanguage))
            ++iCount;
    return iCount;
    QM_GUARD_END(-1)
}

// Keeps the id order of registryCountries. A country is listed once however many members come from
// it, because the loop runs over countries and not over members.
QList<Country*> OrganizationDB::getCountriesAsList(bool) const
{
    QM_GUARD_BEGIN
    QList<Country*> aList;
    for (Country* pCountry : registryCountries())
        if (hasMemberFromThisCountry(pCountry))
            aList.append(pCountry);
    return aList;
    QM_GUARD_END(QList<Country*>())
}

// Keeps the order of the registry. Languages nobody speaks leave the loop before the duplicate
// test, so a duplicate among them is not logged.
QList<Language*> OrganizationDB::getLanguagesAsList(bool) const
{
    QM_GUARD_BEGIN
    QList<Language*> aList;
    for (Language* pLanguage : registryLanguages())
    {
        if (!hasMemberSpeakingThisLanguage(pLanguage))
            continue;
        // The comparison is by pointer: it catches the same Language object listed twice, not two
        // objects that share a name.
        if (aList.contains(pLanguage))
        {
            QM_LOG_WARN(QStringLiteral("Duplicate: ") +
                        pLanguage->getName(pAppWin ? int(pAppWin->getApplicationLanguage()) : 0));
            continue;
        }
        aList.append(pLanguage);
    }
    return aList;
    QM_GUARD_END(QList<Language*>())
}

// Persons come first in the result, then departments. Workgroups, roles and materials are not
// asked. A null country gives an empty list and a warning.
QList<Item*> OrganizationDB::getItemsFromThisCountry(Country* pCountry, bool) const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    if (!pCountry)
    {
        QM_LOG_WARN("pCountry has not been set");
        return aList;
    }
    aPersons.addMembersFromThisCountry(&aList, pCountry, false, nullptr);
    aDepartments.addMembersFromThisCountry(&aList, pCountry, false, nullptr);
    return aList;
    QM_GUARD_END(QList<Item*>())
}

// Persons are searched in each case; departments, workgroups and roles follow in that order when
// bAllKinds is set. Materials are not searched in either case.
QList<Item*> OrganizationDB::getItemsSpeakingThisLanguage(Language* pLanguage, bool bAllKinds, bool) const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    if (!pLanguage)
    {
        QM_LOG_WARN("pLanguage has not been set");
        return aList;
    }
    aPersons.addMembersSpeakingThisLanguage(&aList, pLanguage, false);
    if (bAllKinds)
    {
        aDepartments.addMembersSpeakingThisLanguage(&aList, pLanguage, false);
        aWorkgroups.addMembersSpeakingThisLanguage(&aList, pLanguage, false);
        aRoles.addMembersSpeakingThisLanguage(&aList, pLanguage, false);
    }
    return aList;
    QM_GUARD_END(QList<Item*>())
}

// The cast is unchecked, so it relies on aPersons holding nothing but Person objects. A null item
// stays null through the cast. The four getters below rest on the same rule for their own
// containers.
Person* OrganizationDB::getARandomPerson() const
{
    return static_cast<Person*>(aPersons.getRandomItem());
}

Department* OrganizationDB::getARandomDepartment() const
{
    return static_cast<Department*>(aDepartments.getRandomItem());
}

Workgroup* OrganizationDB::getARandomWorkgroup() const
{
    return static_cast<Workgroup*>(aWorkgroups.getRandomItem());
}

Role* OrganizationDB::getARandomRole() const
{
    return static_cast<Role*>(aRoles.getRandomItem());
}

Material* OrganizationDB::getARandomMaterial() const
{
    return static_cast<Material*>(aMaterials.getRandomItem());
}

// Draws from the whole registry and keeps the first country that has a member, giving up after 14
// draws. Null therefore doesn't prove that no country is in use: if one country in ten qualifies
// and the draws are even, all 14 miss in about 23 of 100 calls (0.9 to the power of 14). Callers
// must handle null.
Country* OrganizationDB::getARandomCountry(bool) const
{
    QM_GUARD_BEGIN
    if (!pAppWin)
        return nullptr;
    for (int iTry = 0; iTry < 14; ++iTry)
    {
        Country* pCountry = pAppWin->getCountries().getARandomCountry();
        if (pCountry && hasMemberFromThisCountry(pCountry))
            return pCountry;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Works by the same 14 draws as getARandomCountry, so null can come back here too although some
// language is spoken.
Language* OrganizationDB::getARandomLanguage(bool) const
{
    QM_GUARD_BEGIN
    if (!pAppWin)
        return nullptr;
    for (int iTry = 0; iTry < 14; ++iTry)
    {
        Language* pLanguage = pAppWin->getLanguages().getARandomLanguage();
        if (pLanguage && hasMemberSpeakingThisLanguage(pLanguage))
            return pLanguage;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// The path arrives as single names and is joined first, because both containers search by the
// joined text. An empty list joins to an empty string and is refused with an error.
QList<Item*> OrganizationDB::getItemsCarryingThisRolePathAsList(const QStringList& strListRolePath,
                                                                bool bHoldersOnly, bool bWithoutOwnRole, bool) const
{
    QM_GUARD_BEGIN
    const QString strRolePath = strListRolePath.join(cRolePathDelimiter);
    if (strRolePath.isEmpty())
    {
        QM_LOG_ERROR("strRolePath is empty");
        return QList<Item*>();
    }
    // Roles stand before persons in the result. bWithoutOwnRole affects the role search and
    // bHoldersOnly the person search; neither reaches the other.
    QList<Item*> aList = aRoles.getRolesCarryingThisRolePathAsList(strRolePath, bWithoutOwnRole, false);
    aList.append(aPersons.getPersonsCarryingThisRolePathAsList(strRolePath, bHoldersOnly, false));
    return aList;
    QM_GUARD_END(QList<Item*>())
}

// Expects the path already joined with the role path delimiter, unlike the list query above, and
// has no filter flags. An empty path counts as 0.
int OrganizationDB::countItemsCarryingThisRolePath(const QString& strRolePath) const
{
    QM_GUARD_BEGIN
    if (strRolePath.isEmpty())
    {
        QM_LOG_WARN("strRolePath is empty");
        return 0;
    }
    return aPersons.countPersonsCarryingThisRolePath(strRolePath) + countRolesCarryingThisRolePath(strRolePath);
    QM_GUARD_END(0)
}

QList<Item*> OrganizationDB::getTopLevelDepartmentsAsList() const
{
    QM_GUARD_BEGIN
    return aDepartments.getTopLevelDepartmentsAsList(false);
    QM_GUARD_END(QList<Item*>())
}

// True means that the departments and, if a chart is open, its default colour were both set. The
// chart call stands left of the && so that it runs even after the departments have reported a
// failure.
bool OrganizationDB::setBkdColorForAllDepartments(const QColor& aColor)
{
    QM_GUARD_BEGIN
    bool bResult = aDepartments.setBkdColor(aColor);
    // Departments made later in the open chart take it too.
    if (DepartmentGraph* pDepartmentGraph = getDepartmentGraph())
        bResult = pDepartmentGraph->setDefaultDepartmentColor(aColor, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// The result speaks for the existing workgroups alone; storing the default and updating the graph
// don't enter into it. The default is stored even if that first step fails.
bool OrganizationDB::setBkdColorForAllWorkgroups(const QColor& aColor)
{
    QM_GUARD_BEGIN
    const bool bResult = aWorkgroups.setBkdColor(aColor);
    // New workgroups and the workgroup graph start from it (the graph keeps
    // the same setting, whether or not it is open now).
    MySettings().setDefaultWorkgroupBrush(QBrush(aColor, Qt::SolidPattern));
    // An open graph is handed the brush directly, in addition to the stored setting.
    if (WorkgroupGraph* pGraph = getWorkgroupGraph())
        pGraph->setDefaultWorkgroupBrush(QBrush(aColor, Qt::SolidPattern));
    return bResult;
    QM_GUARD_END(false)
}
