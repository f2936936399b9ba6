#include "ItemGroup/WorkgroupGroup.h"

#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

WorkgroupGroup::WorkgroupGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

WorkgroupGroup::~WorkgroupGroup() = default;

QStringList WorkgroupGroup::getWorkgroupNamesAsStringList() const
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    for (Item* pItem : getMembersAsArray())
        strListNames.append(pItem->getName(false, false, false));
    return strListNames;
    QM_GUARD_END(QStringList())
}

QStringList WorkgroupGroup::getWorkgroupPathsAsStringList() const
{
    QM_GUARD_BEGIN
    QStringList strListPaths;
    for (Item* pItem : getMembersAsArray())
        strListPaths.append(static_cast<Workgroup*>(pItem)->getWorkgroupPathsStringList(QList<Item*>()));
    return strListPaths;
    QM_GUARD_END(QStringList())
}

bool WorkgroupGroup::removeItemFromWorkgroups(Item* pItem, bool)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return true;
    }
    const ItemArray aWorkgroups = getMembersAsArray();
    bool bResult = true;
    for (Item* pWorkgroup : aWorkgroups)
        bResult = static_cast<Workgroup*>(pWorkgroup)->removeMember(pItem, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool WorkgroupGroup::updateMemberName(Item*)
{
    QM_GUARD_BEGIN
    for (Item* pWorkgroup : getMembersAsArray())
        static_cast<Workgroup*>(pWorkgroup)->membersChanged();
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGroup::addWorkgroups(QListWidget* pListWidget) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_ERROR("pBox is NULL");
        return false;
    }
    const bool bBlocked = pListWidget->blockSignals(true);
    Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(249, 246, 168)));
    for (Item* pItem : getMembersAsArray())
    {
        QListWidgetItem* pEntry =
            new QListWidgetItem(pItem->getPhoto(true, false, false), pItem->getName(false, false, false), pListWidget);
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pItem)));
    }
    pListWidget->blockSignals(bBlocked);
    return true;
    QM_GUARD_END(false)
}
