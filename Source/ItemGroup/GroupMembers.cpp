/*
 * Replaces or empties the members of one group and, on request, has the members change their own
 * side of the relation. setMembers first turns names into items, then lets the items that join and
 * leave know, and only at the end rebuilds the list from what it found. removeAllMembers tells the
 * members before it clears, and groupNameChanged passes the news of a new name on. With the update
 * flag false, only this list changes.
 */
#include "ItemGroup/GroupMembers.h"

#include "Functions/Functions.h"
#include "Items/Group/Group.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QSet>

GroupMembers::GroupMembers(OrganizationDB* pOrgaDB, Group* pOwnerGroup) : ItemGroup(pOrgaDB), pGroup(pOwnerGroup)
{
    // A missing group or database is only logged here; the object is still built, and setMembers
    // then answers false.
    if (!pGroup)
        QM_LOG_ERROR(QStringLiteral("pGroup must not be NULL"));
    if (!pOrgaDB)
        QM_LOG_ERROR(QStringLiteral("pOrgaDB must not be NULL"));
}

GroupMembers::~GroupMembers() = default;

bool GroupMembers::setMembers(QStringList strListPersonNames, QStringList strListMaterialNames, bool bUpdateItems)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pGroup || !pOrgaDB)
        return false;

    // Becomes false as soon as one name is unknown, yet the items that were found still become the
    // members.
    bool bResult = true;
    strListPersonNames.sort(Qt::CaseInsensitive);
    strListMaterialNames.sort(Qt::CaseInsensitive);
    QList<Item*> aListFound;
    aListFound.reserve(strListPersonNames.size() + strListMaterialNames.size());

    for (QString strName : qAsConst(strListPersonNames))
    {
        Functions::eraseLeadingChars(&strName, QLatin1Char(' '));
        Person* pPerson = pOrgaDB->getPersonByFullName(strName, true);
        if (pPerson)
        {
            aListFound.append(pPerson);
            // The call stands left of the && so that it runs for a person even after an earlier
            // one failed.
            if (bUpdateItems)
                bResult = pPerson->addToGroup(pGroup, false, false, false, true) && bResult;
        }
        else
        {
            QM_LOG_WARN(QStringLiteral("Person not found: ") + strName);
            bResult = false;
        }
    }
    for (QString strName : qAsConst(strListMaterialNames))
    {
        Functions::eraseLeadingChars(&strName, QLatin1Char(' '));
        Material* pMaterial = pOrgaDB->getMaterialByName(strName);
        if (pMaterial)
        {
            aListFound.append(pMaterial);
            if (bUpdateItems)
                pMaterial->addToGroup(pGroup, false, false, false);
        }
        else
        {
            // Like an unknown person: the name would be lost from the list
            // without a word otherwise.
            QM_LOG_WARN(QStringLiteral("Material not found: ") + strName);
            bResult = false;
        }
    }

    if (bUpdateItems)
    {
        // Collect first, then tell: telling a member may change this list.
        QSet<const Item*> aSetFound;
        for (const Item* pItem : qAsConst(aListFound))
            aSetFound.insert(pItem);
        QList<Item*> aListLeaving;
        for (Item* pItem : getMembersAsArray())
            if (pItem && !aSetFound.contains(pItem))
                aListLeaving.append(pItem);
        for (Item* pItem : qAsConst(aListLeaving))
        {
            // Telling an earlier item may already have taken this one out, so membership is
            // checked again before removing.
            if (hasMember(pItem))
                remove(QString(), pItem);
            switch (pItem->getItemType())
            {
            case ORGA_ITEM_PERSON:
                static_cast<Person*>(pItem)->removeFromGroup(pGroup, false);
                break;
            case ORGA_ITEM_MATERIAL:
                static_cast<Material*>(pItem)->removeFromGroup(pGroup, false);
                break;
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(int(pItem->getItemType())));
                break;
            }
        }
    }

    // The rebuild starts from empty, so whatever the items entered or took out while they were
    // told leaves no stray or missing member.
    clear();
    for (Item* pItem : qAsConst(aListFound))
        insert(pItem, false);
    return bResult;
    QM_GUARD_END(false)
}

void GroupMembers::removeAllMembers(bool bUpdateItems)
{
    QM_GUARD_BEGIN
    if (bUpdateItems)
    {
        for (Item* pItem : getMembersAsArray())
        {
            if (!pItem)
                continue;
            // The type decides the cast, because removeFromGroup is called on the concrete class;
            // an item of another type is logged and still leaves the list below.
            switch (pItem->getItemType())
            {
            case ORGA_ITEM_PERSON:
                static_cast<Person*>(pItem)->removeFromGroup(pGroup, false);
                break;
            case ORGA_ITEM_MATERIAL:
                static_cast<Material*>(pItem)->removeFromGroup(pGroup, false);
                break;
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(int(pItem->getItemType())));
                break;
            }
        }
    }
    clear();
    QM_GUARD_END_VOID
}

bool GroupMembers::groupNameChanged()
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // One failure makes the result false without keeping the remaining members from being told.
    for (Item* pItem : getMembersAsArray())
        if (pItem)
            bResult = pItem->groupChanged(pGroup) && bResult;
    return bResult;
    QM_GUARD_END(false)
}
