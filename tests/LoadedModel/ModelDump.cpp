/*
 * Turns a loaded organization database into a flat list of text lines that can be compared as
 * plain text. The dump starts with the title and the counts, then goes through departments,
 * workgroups, roles, persons and materials, and ends with the missing names. Each item gets a
 * heading line with its sort key, then the indented lines common to all kinds, then those of its
 * own kind. Relations are written as the sort keys or names of the items at the other end, so a
 * link kept on both sides shows up under both items. Nothing is sorted here: the order of the
 * lines is the order the collections return.
 */
#include "ModelDump.h"

#include "ItemGroup/ItemGroup.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

namespace
{
QString keyOf(const Item* pItem)
{
    return pItem ? pItem->getSortKey() : QStringLiteral("<none>");
}

// The members of a collection in its order, by sort key.
QString keysOf(const ItemGroup& rGroup)
{
    QStringList strList;
    for (int i = 0; i < rGroup.count(); ++i)
        strList << keyOf(rGroup.at(i));
    // The brackets keep an empty collection visible: no members give "[]", the keys A and B give
    // "[A | B]".
    return QLatin1Char('[') + strList.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

QString keysOf(const QList<Item*>& aList)
{
    QStringList strList;
    for (const Item* pItem : aList)
        strList << keyOf(pItem);
    return QLatin1Char('[') + strList.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

QString joined(const QStringList& strList)
{
    return QLatin1Char('[') + strList.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

// Appends the lines that every kind of item shares. The item must not be null, as it is
// dereferenced at once. Flags print as 1 or 0, the colour as its hex name, and of the photo only
// whether there is one, so two different photos give the same line.
void addItemLines(QStringList* pLines, const Item* pItem)
{
    *pLines << QStringLiteral("  name: ") + pItem->getName(false, true, false)
            << QStringLiteral("  unid: ") + pItem->getUNID()
            << QStringLiteral("  dirty/new: %1/%2").arg(pItem->isDirty()).arg(pItem->isNew())
            << QStringLiteral("  description: ") + pItem->getDescription()
            << QStringLiteral("  short names: ") + joined(pItem->getShortNames())
            << QStringLiteral("  keywords: ") + joined(pItem->getKeywordsAsStringList(false))
            << QStringLiteral("  categories: ") + joined(pItem->getCategoriesAsStringList(false))
            << QStringLiteral("  stand-ins: ") + joined(pItem->getStandIns().getAllStandIns()) +
                   QStringLiteral(" enabled %1").arg(pItem->getStandIns().isEnabled())
            << QStringLiteral("  colour: ") + pItem->getBkdColor().name()
            << QStringLiteral("  photo: %1").arg(!pItem->getPhoto(false, false, false).isNull());
}
} // namespace

// Without a database the result is an empty list. With one it has at least three lines, even when
// there are no items: title, counts and "missing: []".
QStringList ModelDump::lines(OrganizationDB* pOrgaDB)
{
    QStringList strLines;
    if (!pOrgaDB)
        return strLines;
    strLines << QStringLiteral("title: ") + pOrgaDB->getTitle()
             << QStringLiteral("persons %1, departments %2, workgroups %3, roles %4, materials %5")
                    .arg(pOrgaDB->getPersons().count())
                    .arg(pOrgaDB->getDepartments().count())
                    .arg(pOrgaDB->getWorkgroups().count())
                    .arg(pOrgaDB->getRoles().count())
                    .arg(pOrgaDB->getMaterials().count());

    const DepartmentGroup& rDepartments = pOrgaDB->getDepartments();
    for (int i = 0; i < rDepartments.count(); ++i)
    {
        // The cast is unchecked: it relies on this group holding nothing but departments. The
        // loops below rely on the same for their own kinds.
        const Department* pDepartment = static_cast<const Department*>(rDepartments.at(i));
        strLines << QStringLiteral("department ") + keyOf(pDepartment);
        addItemLines(&strLines, pDepartment);
        // Children are listed by name, not by sort key as the other relations are.
        QStringList strListChildren;
        for (const Department* pChild : pDepartment->getSubDepartments().getDepartments())
            strListChildren << pChild->getName(false, false, false);
        strLines << QStringLiteral("  parent: ") +
                        (pDepartment->hasParentDepartment() ? keyOf(pDepartment->getParentDepartment())
                                                            : QStringLiteral("<none>"))
                 << QStringLiteral("  children: ") + joined(strListChildren)
                 << QStringLiteral("  left neighbour: %1 / %2")
                        .arg(pDepartment->getLeftNeighbourName(), pDepartment->getLeftNeighbourUNID())
                 << QStringLiteral("  staff position: %1").arg(pDepartment->isStaffPosition())
                 << QStringLiteral("  manager: ") + keyOf(pDepartment->getManager())
                 << QStringLiteral("  members: ") + keysOf(pDepartment->getMembers());
    }

    const WorkgroupGroup& rWorkgroups = pOrgaDB->getWorkgroups();
    for (int i = 0; i < rWorkgroups.count(); ++i)
    {
        const Workgroup* pWorkgroup = static_cast<const Workgroup*>(rWorkgroups.at(i));
        strLines << QStringLiteral("workgroup ") + keyOf(pWorkgroup);
        addItemLines(&strLines, pWorkgroup);
        // The parents come from the workgroup itself, but the sub-workgroups are asked of the
        // whole group, with this workgroup as the argument.
        strLines << QStringLiteral("  type: %1, presentation only: %2")
                        .arg(pWorkgroup->getWorkgroupType())
                        .arg(pWorkgroup->isPresentationOnly())
                 << QStringLiteral("  additional names: ") + joined(pWorkgroup->getAdditionalNames())
                 << QStringLiteral("  parents: ") + keysOf(pWorkgroup->getParentWorkgroups())
                 << QStringLiteral("  sub-workgroups: ") + keysOf(rWorkgroups.getSubWorkgroupsAsList(pWorkgroup, false, false))
                 << QStringLiteral("  manager: ") + keyOf(pWorkgroup->getManager())
                 << QStringLiteral("  members: ") + keysOf(pWorkgroup->getMembers());
    }

    const RoleGroup& rRoles = pOrgaDB->getRoles();
    for (int i = 0; i < rRoles.count(); ++i)
    {
        const Role* pRole = static_cast<const Role*>(rRoles.at(i));
        strLines << QStringLiteral("role ") + keyOf(pRole);
        addItemLines(&strLines, pRole);
        strLines << QStringLiteral("  holders: ") + keysOf(pRole->getMembers());
    }

    const PersonGroup& rPersons = pOrgaDB->getPersons();
    for (int i = 0; i < rPersons.count(); ++i)
    {
        const Person* pPerson = static_cast<const Person*>(rPersons.at(i));
        strLines << QStringLiteral("person ") + keyOf(pPerson);
        addItemLines(&strLines, pPerson);
        // Title and position share one arg() call, so a percent sign followed by a digit in the
        // title stays as it is. The ISO format keeps the birthday independent of the locale; an
        // invalid date leaves the text after the label empty.
        strLines << QStringLiteral("  full names: ") + joined(pPerson->getFullNames())
                 << QStringLiteral("  login: ") + pPerson->getLogin()
                 << QStringLiteral("  title, position: %1, %2").arg(pPerson->getTitle(), pPerson->getPosition())
                 << QStringLiteral("  birthday: ") + pPerson->getBirthday().toString(Qt::ISODate)
                 << QStringLiteral("  departments: ") + keysOf(pPerson->getDepartments())
                 << QStringLiteral("  managed departments: ") + keysOf(pPerson->getManagedDepartments())
                 << QStringLiteral("  workgroups: ") + keysOf(pPerson->getWorkgroups())
                 << QStringLiteral("  managed workgroups: ") + keysOf(pPerson->getManagedWorkgroups())
                 << QStringLiteral("  roles: ") + keysOf(pPerson->getRoles());
    }

    const MaterialGroup& rMaterials = pOrgaDB->getMaterials();
    for (int i = 0; i < rMaterials.count(); ++i)
    {
        const Material* pMaterial = static_cast<const Material*>(rMaterials.at(i));
        strLines << QStringLiteral("material ") + keyOf(pMaterial);
        addItemLines(&strLines, pMaterial);
        strLines << QStringLiteral("  departments: ") + keysOf(pMaterial->getDepartments())
                 << QStringLiteral("  workgroups: ") + keysOf(pMaterial->getWorkgroups());
    }

    QStringList strListMissing = pOrgaDB->getLastMissingNames();
    strLines << QStringLiteral("missing: ") + joined(strListMissing);
    return strLines;
}
