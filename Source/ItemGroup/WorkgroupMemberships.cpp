/*
 * Keeps an owner's workgroup list and the workgroups' own record of that owner in step. The names
 * read at load are resolved once and emptied, and each hit is entered here and told to the
 * workgroup through one of its startup calls. Later removals take the entry out here first and
 * then, where asked, have the workgroup drop the owner. Entries are cast to Workgroup unchecked,
 * so nothing else may be put into the list.
 */
#include "ItemGroup/WorkgroupMemberships.h"

#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QSet>

WorkgroupMemberships::WorkgroupMemberships(OrganizationDB* pOrgaDB, Item* pOwnerItem, bool bOwnerManages)
    : WorkgroupGroup(pOrgaDB), pOwner(pOwnerItem), bManages(bOwnerManages)
{
}

WorkgroupMemberships::~WorkgroupMemberships()
{
    strListTempNames.clear();
}

QStringList WorkgroupMemberships::extractTempWorkgroups()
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
    const QChar cWorkgroupDelimiter = pOrgaDB->getWorkgroupPathDelimiter();

    // The loop variable is a copy because the two erase calls change it in place.
    for (QString strName : qAsConst(strListTempNames))
    {
        Functions::eraseLeadingChars(&strName, QLatin1Char(' '));
        Functions::eraseTrailingChars(&strName, cWorkgroupDelimiter);
        if (strName.isEmpty())
            continue;

        Workgroup* pWorkgroup = pOrgaDB->getWorkgroupByName(strName);
        if (!pWorkgroup)
        {
            // With '/' as delimiter, "A/B/C" is looked up whole first and then as "C", so a plain
            // name is found even when the entry holds a path.
            const QString strLastSection = strName.section(cWorkgroupDelimiter, -1);
            if (!strLastSection.isEmpty())
                pWorkgroup = pOrgaDB->getWorkgroupByName(strLastSection);
        }

        if (pWorkgroup)
        {
            // The test guards this side only; the startup call below is made even if the workgroup
            // is already listed.
            if (!hasMember(pWorkgroup))
                insert(pWorkgroup, false);
            if (bManages)
                pWorkgroup->startupSetManager(pOwner);
            else
                pWorkgroup->startupAddMember(pOwner);
            continue;
        }

        if (pOrgaDB->hasDBMapper() && pOrgaDB->getDepartmentBySortKey(strName))
        {
            // Layouts with a mapping file mix departments into the workgroup
            // field; such names are not missing workgroups.
            QM_LOG_DEBUG(QStringLiteral("Workgroup entry names a department, not reported as missing: ") + strName);
            continue;
        }
        strListUnresolved.append(strName);
    }
    strListTempNames.clear();
    return strListUnresolved;
    QM_GUARD_END(strListUnresolved)
}

bool WorkgroupMemberships::removeFromAllWorkgroups(bool /*bUnused*/)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // Take each one out before telling it: the workgroup's call back to the
    // owner may look at this list.
    while (!isEmpty())
    {
        Item* pItem = at(0);
        // The loop ends only because this call shortens the list.
        remove(keyAt(0), pItem);
        if (pItem)
            bResult = static_cast<Workgroup*>(pItem)->removeMember(pOwner, true) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Without bTellGroups only this side changes, and the dropped workgroups still know the owner.
bool WorkgroupMemberships::removeFromWorkgroupsNotInThisList(const QList<Item*>& aListKeep, bool bTellGroups)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    QSet<const Item*> aSetKeep;
    for (const Item* pItem : aListKeep)
        aSetKeep.insert(pItem);
    // A snapshot, so that no workgroup is passed over while entries go.
    for (Item* pItem : getMembersAsArray())
    {
        if (!pItem || aSetKeep.contains(pItem))
            continue;
        bResult = remove(QString(), pItem) && bResult;
        if (bTellGroups)
            bResult = static_cast<Workgroup*>(pItem)->removeMember(pOwner, false) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}
