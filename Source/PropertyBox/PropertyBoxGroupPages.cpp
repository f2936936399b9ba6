/*
 * Builds the leading pages of the department, workgroup, role and material modes and later points
 * those same pages at another item. create pairs new pages with translated labels and leaves it to
 * the caller to put them into the tab widget; setItem finds out a page's class at run time and
 * calls its typed setter. Both narrow the plain Item with qobject_cast, so an item of another kind
 * reaches a page as null. Nothing is remembered between calls, so a page class added to create
 * needs a matching branch in setItem, or the page would go on showing the previous item.
 */
#include "PropertyBox/PropertyBoxGroupPages.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentMembers.h"
#include "PropertyBox/PropertyTab/PropertyTabMaterialBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabMaterialDepartments.h"
#include "PropertyBox/PropertyTab/PropertyTabMaterialWorkgroups.h"
#include "PropertyBox/PropertyTab/PropertyTabRoleBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabRoleHolders.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupMembers.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupRelations.h"

namespace
{
// These marks only make the texts known to the translation tools under the context "PropertyBox";
// the lookup itself happens in page(). The ampersand makes the next letter the tab's shortcut.
const char* const szBasics = QT_TRANSLATE_NOOP("PropertyBox", "&Basics");
const char* const szMembers = QT_TRANSLATE_NOOP("PropertyBox", "&Members");
const char* const szRelations = QT_TRANSLATE_NOOP("PropertyBox", "&Relations");
const char* const szHolders = QT_TRANSLATE_NOOP("PropertyBox", "&Holders");
const char* const szDepartments = QT_TRANSLATE_NOOP("PropertyBox", "&Departments");
const char* const szWorkgroups = QT_TRANSLATE_NOOP("PropertyBox", "&Workgroups");

// Translates at the time of the call, so the labels follow the language in force when the pages
// are built. PropertyBox::tr searches the context named in the marks above; with another context
// the label would stay untranslated.
QPair<PropertyTab*, QString> page(PropertyTab* pPage, const char* szLabel)
{
    return qMakePair(pPage, PropertyBox::tr(szLabel));
}
} // namespace

namespace PropertyBoxGroupPages
{
QList<QPair<PropertyTab*, QString>> create(PropertyBox* pPropertyBox, ENUM_PROPERTIES eMode, Item* pItem)
{
    QList<QPair<PropertyTab*, QString>> listPages;
    switch (eMode)
    {
    case PROP_DEPARTMENT:
    {
        // The cast gives null for a null item, and the pages are built all the same, so the tab
        // positions do not depend on whether there is an item.
        auto* pDepartment = qobject_cast<Department*>(pItem);
        listPages << page(new PropertyTabDepartmentBasics(pPropertyBox, pDepartment), szBasics);
        listPages << page(new PropertyTabDepartmentMembers(pPropertyBox, pDepartment), szMembers);
        break;
    }
    case PROP_WORKGROUP:
    {
        auto* pWorkgroup = qobject_cast<Workgroup*>(pItem);
        listPages << page(new PropertyTabWorkgroupBasics(pPropertyBox, pWorkgroup), szBasics);
        listPages << page(new PropertyTabWorkgroupRelations(pPropertyBox, pWorkgroup), szRelations);
        listPages << page(new PropertyTabWorkgroupMembers(pPropertyBox, pWorkgroup), szMembers);
        break;
    }
    case PROP_ROLE:
    {
        auto* pRole = qobject_cast<Role*>(pItem);
        listPages << page(new PropertyTabRoleBasics(pPropertyBox, pRole), szBasics);
        listPages << page(new PropertyTabRoleHolders(pPropertyBox, pRole), szHolders);
        break;
    }
    case PROP_MATERIAL:
    {
        auto* pMaterial = qobject_cast<Material*>(pItem);
        listPages << page(new PropertyTabMaterialBasics(pPropertyBox, pMaterial), szBasics);
        listPages << page(new PropertyTabMaterialDepartments(pPropertyBox, pMaterial), szDepartments);
        listPages << page(new PropertyTabMaterialWorkgroups(pPropertyBox, pMaterial), szWorkgroups);
        break;
    }
    // Any other mode yields an empty list, so a caller that loops over the result adds nothing.
    default: break;
    }
    return listPages;
}

// The first matching class ends the chain, and a page of none of these classes is left alone, so a
// caller may pass every page it has. A role handed to a PropertyTabDepartmentBasics page ends as
// setDepartment(nullptr). The last branch matches by the class PropertyTabMaterialGroups, not by
// the page classes named in create.
void setItem(PropertyTab* pPage, Item* pItem)
{
    if (auto* pBasics = qobject_cast<PropertyTabDepartmentBasics*>(pPage))
        pBasics->setDepartment(qobject_cast<Department*>(pItem));
    else if (auto* pMembers = qobject_cast<PropertyTabDepartmentMembers*>(pPage))
        pMembers->setDepartment(qobject_cast<Department*>(pItem));
    else if (auto* pWorkgroupBasics = qobject_cast<PropertyTabWorkgroupBasics*>(pPage))
        pWorkgroupBasics->setWorkgroup(qobject_cast<Workgroup*>(pItem));
    else if (auto* pRelations = qobject_cast<PropertyTabWorkgroupRelations*>(pPage))
        pRelations->setWorkgroup(qobject_cast<Workgroup*>(pItem));
    else if (auto* pWorkgroupMembers = qobject_cast<PropertyTabWorkgroupMembers*>(pPage))
        pWorkgroupMembers->setWorkgroup(qobject_cast<Workgroup*>(pItem));
    else if (auto* pRoleBasics = qobject_cast<PropertyTabRoleBasics*>(pPage))
        pRoleBasics->setRole(qobject_cast<Role*>(pItem));
    else if (auto* pHolders = qobject_cast<PropertyTabRoleHolders*>(pPage))
        pHolders->setRole(qobject_cast<Role*>(pItem));
    else if (auto* pMaterialBasics = qobject_cast<PropertyTabMaterialBasics*>(pPage))
        pMaterialBasics->setMaterial(qobject_cast<Material*>(pItem));
    else if (auto* pMaterialGroups = qobject_cast<PropertyTabMaterialGroups*>(pPage))
        pMaterialGroups->setMaterial(qobject_cast<Material*>(pItem));
}
} // namespace PropertyBoxGroupPages
