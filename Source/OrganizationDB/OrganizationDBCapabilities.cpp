// What a database can store: plain answers from the mapping file, fixed ones
// without a mapping file (the XML file and the standard Notes layout).

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "MySettings/MySettings.h"
#include "log4cxx/LogMacros.h"

// One body for the queries that forward to the mapping file and are fixed
// without one.
#define QM_CAPABILITY(Query, MapperCall, bWithoutMapper) \
    bool OrganizationDB::Query() const \
    { \
        QM_GUARD_BEGIN \
        return pDBMapper ? pDBMapper->MapperCall() : (bWithoutMapper); \
        QM_GUARD_END(false) \
    }

// Each line generates one const query. The second name is the DBMapper method asked when pDBMapper
// is set, and the third argument is evaluated only without a mapper, so it may be an expression
// over members, as for perspectives. Without a mapper, most features are available; server photos,
// keywords and categories, person managers and multiple short names are not. A new query needs its
// line here, its declaration in the class and a matching method in DBMapper.
QM_CAPABILITY(supportsPersons, supportsPersons, true)
QM_CAPABILITY(supportsDepartments, supportsDepartments, true)
QM_CAPABILITY(supportsWorkgroups, supportsWorkgroups, true)
QM_CAPABILITY(supportsRoles, supportsRoles, true)
QM_CAPABILITY(supportsMaterials, supportsMaterials, true)
QM_CAPABILITY(supportsPerspectives, supportsPerspectives,
              eInterfaceType == INTF_XML || eInterfaceType == INTF_NOTES)
QM_CAPABILITY(supportsPersonPhotos, supportsPersonPhotos, true)
QM_CAPABILITY(supportsDepartmentPhotos, supportsDepartmentPhotos, true)
QM_CAPABILITY(supportsWorkgroupPhotos, supportsWorkgroupPhotos, true)
QM_CAPABILITY(supportsRolePhotos, supportsRolePhotos, true)
QM_CAPABILITY(supportsMaterialPhotos, supportsMaterialPhotos, true)
QM_CAPABILITY(supportsServerPhotos, supportsServerPhotos, false)
QM_CAPABILITY(supportsPersonKeywords, supportsPersonKeywords, true)
QM_CAPABILITY(supportsPersonCategories, supportsPersonCategories, true)
QM_CAPABILITY(supportsDepartmentKeywords, supportsDepartmentKeywords, true)
QM_CAPABILITY(supportsDepartmentCategories, supportsDepartmentCategories, true)
QM_CAPABILITY(supportsWorkgroupKeywords, supportsWorkgroupKeywords, true)
QM_CAPABILITY(supportsWorkgroupCategories, supportsWorkgroupCategories, true)
QM_CAPABILITY(supportsRoleKeywords, supportsRoleKeywords, true)
QM_CAPABILITY(supportsRoleCategories, supportsRoleCategories, true)
QM_CAPABILITY(supportsMaterialKeywords, supportsMaterialKeywords, true)
QM_CAPABILITY(supportsMaterialCategories, supportsMaterialCategories, true)
QM_CAPABILITY(supportsServerKeywords, supportsServerKeywords, false)
QM_CAPABILITY(supportsServerCategories, supportsServerCategories, false)
QM_CAPABILITY(supportsPersonCountries, supportsPersonCountries, true)
QM_CAPABILITY(supportsDepartmentCountries, supportsDepartmentCountries, true)
QM_CAPABILITY(supportsLanguages, supportsLanguages, true)
QM_CAPABILITY(supportsPersonManagers, supportsPersonManagers, false)
QM_CAPABILITY(supportsPersonCostRates, supportsPersonCostRates, true)
QM_CAPABILITY(supportsMaterialCostRates, supportsMaterialCostRates, true)
QM_CAPABILITY(isKeywordsCanBeEdited, isKeywordsCanBeEdited, true)
QM_CAPABILITY(isCategoriesCanBeEdited, isCategoriesCanBeEdited, true)
QM_CAPABILITY(canAPersonOrMaterialHaveMultipleShortNames, isPersonsAndMaterialsCanHaveMultipleShortNames, false)

#undef QM_CAPABILITY

bool OrganizationDB::supportsPerspectivePhotos() const
{
    // Fixed even with a mapping file, which is not asked about photos of perspectives.
    return true;
}

// True as soon as one kind of item has keywords, so it cannot tell which one: a mapping file that
// allows them for servers alone is enough. Code that works on one kind has to ask that kind's own
// query. Without a mapping file the answer for persons already makes it true.
bool OrganizationDB::supportsKeywords() const
{
    QM_GUARD_BEGIN
    return supportsPersonKeywords() || supportsMaterialKeywords() || supportsServerKeywords() ||
           supportsRoleKeywords() || supportsDepartmentKeywords() || supportsWorkgroupKeywords();
    QM_GUARD_END(false)
}

// Same rule as for keywords: one kind with categories is enough.
bool OrganizationDB::supportsCategories() const
{
    QM_GUARD_BEGIN
    return supportsPersonCategories() || supportsMaterialCategories() || supportsServerCategories() ||
           supportsRoleCategories() || supportsDepartmentCategories() || supportsWorkgroupCategories();
    QM_GUARD_END(false)
}

// Only persons and departments are asked, as no other kind has a query for countries here.
bool OrganizationDB::supportsCountries() const
{
    QM_GUARD_BEGIN
    return supportsPersonCountries() || supportsDepartmentCountries();
    QM_GUARD_END(false)
}

// The mapping file gives one answer for persons and workgroups together. Without it the interface
// decides: XML allows several full names, Notes does not, and another interface type is logged and
// treated like Notes.
bool OrganizationDB::canAPersonHaveMultipleFullNames() const
{
    QM_GUARD_BEGIN
    if (pDBMapper)
        return pDBMapper->isPersonsAndWorkgroupsHaveMultipleFullNames();
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        return false;
    case INTF_XML:
        return true;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled INTF_XXX: ") + QString::number(eInterfaceType));
        return false;
    }
    QM_GUARD_END(false)
}

bool OrganizationDB::canPersonsAndMaterialsBeInMultipleDepartments() const
{
    QM_GUARD_BEGIN
    if (pDBMapper)
        return pDBMapper->isPersonsCanBeInMultipleDepartments();
    // Every record asks while a database loads: the setting is read once.
    if (bLoading)
    {
        // The cached value has three states: -1 for not read yet, 0 for no and 1 for yes. A
        // setting that is changed during loading therefore has no effect on the records still to
        // come, and they are treated alike.
        if (iMultipleDepartmentsWhileLoading < 0)
            iMultipleDepartmentsWhileLoading =
                (pAppWin ? pAppWin->aSettings.canPersonsAndMaterialsBeInMultipleDepartments()
                         : MySettings().canPersonsAndMaterialsBeInMultipleDepartments())
                    ? 1
                    : 0;
        return iMultipleDepartmentsWhileLoading == 1;
    }
    // A call outside loading drops the cached answer, so that a later load reads the setting
    // afresh, and then asks the settings directly.
    iMultipleDepartmentsWhileLoading = -1;
    if (pAppWin)
        return pAppWin->aSettings.canPersonsAndMaterialsBeInMultipleDepartments();
    // Without a main window there is no shared settings object, so a temporary one answers.
    return MySettings().canPersonsAndMaterialsBeInMultipleDepartments();
    QM_GUARD_END(false)
}

// Both conditions count: a Notes database with a mapping file gives false, and so does an XML file
// without one.
bool OrganizationDB::isRegularBriselOrganizationDB() const
{
    QM_GUARD_BEGIN
    return !pDBMapper && eInterfaceType == INTF_NOTES;
    QM_GUARD_END(false)
}
