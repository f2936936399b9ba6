/*
 * Turns the department names read with a record into entries of this list and tells the
 * departments found about the owner, as manager or as member. A name is tried as a sort key first,
 * then, for a managing person, among that person's own departments, and last by plain name over
 * the whole database. The departments must be in the database before the pass runs, because it
 * looks them up and creates none. Names that stay unresolved go back to the caller.
 */
#include "ItemGroup/DepartmentMemberships.h"

#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

DepartmentMemberships::DepartmentMemberships(OrganizationDB* pOrgaDB, Item* pOwnerItem, bool bOwnerManages)
    : DepartmentGroup(pOrgaDB), pOwner(pOwnerItem), bManages(bOwnerManages)
{
}

DepartmentMemberships::~DepartmentMemberships()
{
    strListTempNames.clear();
}

QStringList DepartmentMemberships::extractTempDepartments()
{
    QStringList strListUnresolved;
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return strListUnresolved;
    }
    if (!pOwner)
    {
        QM_LOG_NULL(pOwner);
        return strListUnresolved;
    }
    const QChar cDepartmentDelimiter = pOrgaDB->getDepartmentPathDelimiter();
    const QChar cWorkgroupDelimiter = pOrgaDB->getWorkgroupPathDelimiter();

    // The loop variable is a copy, so the trimming below leaves the stored names as they were
    // read.
    for (QString strName : qAsConst(strListTempNames))
    {
        Functions::eraseTrailingChars(&strName, cDepartmentDelimiter);
        if (strName.isEmpty())
            continue;
        if (strName.startsWith(cDepartmentDelimiter))
        {
            // A path without its top cannot name a department; it is not
            // offered as a missing one either, but it is not dropped unseen.
            QM_LOG_WARN(QStringLiteral("Department name begins with the path delimiter, ignored: ") + strName);
            continue;
        }

        // A full name and path is the exact answer; the looser searches by plain name run only
        // when it fails.
        Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strName);

        if (!pDepartment && bManages && pOwner->getItemType() == ORGA_ITEM_PERSON)
        {
            // A managed department may be stored by its plain name; it is
            // taken from the person's own departments only when unambiguous.
            Department* pCandidate = nullptr;
            int iMatches = 0;
            const Person* pPerson = static_cast<const Person*>(pOwner);
            for (Item* pItem : pPerson->getDepartments().getMembersAsArray())
            {
                if (pItem && pItem->getName(false, false, false) == strName)
                {
                    pCandidate = static_cast<Department*>(pItem);
                    ++iMatches;
                }
            }
            // With two departments of the same name the count is 2, and the name is left to the
            // next search instead of picking one by chance.
            if (iMatches == 1)
                pDepartment = pCandidate;
        }
        if (!pDepartment)
        {
            const QList<Item*> aListByName = pOrgaDB->getDepartmentsByName(strName);
            if (aListByName.size() == 1)
                pDepartment = static_cast<Department*>(aListByName.first());
        }

        if (pDepartment)
        {
            // Two stored names can lead to the same department, for instance its path and its
            // plain name; it is entered once, but the department is told each time.
            if (!hasMember(pDepartment))
                insert(pDepartment, false);
            if (bManages)
                pDepartment->startupSetManager(pOwner);
            else
                pDepartment->startupAddMember(pOwner);
            continue;
        }

        if (pOrgaDB->hasDBMapper())
        {
            // Layouts with a mapping file mix workgroups into the department
            // field; such names are not missing departments.
            bool bIsWorkgroup = pOrgaDB->getWorkgroupByName(strName) != nullptr;
            if (!bIsWorkgroup)
            {
                // With a slash as the delimiter, A/B is also tried as B.
                const QString strLastSection = strName.section(cWorkgroupDelimiter, -1);
                bIsWorkgroup = !strLastSection.isEmpty() && pOrgaDB->getWorkgroupByName(strLastSection);
            }
            if (bIsWorkgroup)
            {
                QM_LOG_DEBUG(QStringLiteral("Department entry names a workgroup, not reported as missing: ") + strName);
                continue;
            }
        }
        strListUnresolved.append(strName);
    }
    return strListUnresolved;
    QM_GUARD_END(strListUnresolved)
}
