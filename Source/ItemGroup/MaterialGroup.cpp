#include "ItemGroup/MaterialGroup.h"

#include "AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

MaterialGroup::MaterialGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

MaterialGroup::~MaterialGroup() = default;

int MaterialGroup::countMaterials() const
{
    return count();
}


bool MaterialGroup::fillMaterials(QListWidget* pListWidget,
                                  const std::function<bool(const Material*)>& rChoose) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    if (pAppWin)
        pAppWin->myWait(true, tr("Loading materials..."));
    {
        const QSignalBlocker aBlocker(pListWidget);
        Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(255, 198, 121)));
        for (Item* pItem : getMembersAsArray())
        {
            const Material* pMaterial = qobject_cast<const Material*>(pItem);
            if (!pMaterial || !rChoose(pMaterial))
                continue;
            QListWidgetItem* pEntry =
                new QListWidgetItem(QIcon(pItem->getPhoto(true, false, false)), pItem->getName(false, false, false));
            pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pItem)));
            pListWidget->addItem(pEntry);
        }
    }
    if (pAppWin)
        pAppWin->myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

bool MaterialGroup::addMaterialsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const
{
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    return fillMaterials(pListWidget,
                         [pWorkgroup](const Material* pMaterial) { return !pWorkgroup->getMembers().hasMember(pMaterial); });
}

bool MaterialGroup::addMaterialsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const
{
    return fillMaterials(pListWidget, [pDepartment](const Material* pMaterial) {
        return !pMaterial->getDepartments().hasMember(pDepartment);
    });
}

bool MaterialGroup::computeMembershipsOnStart()
{
    QM_GUARD_BEGIN
    for (Item* pItem : getMembersAsArray())
        static_cast<Material*>(pItem)->extractTempMemberships();
    return true;
    QM_GUARD_END(false)
}

QString MaterialGroup::getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const
{
    QM_GUARD_BEGIN
    if (strShortName.isEmpty())
    {
        QM_WARN_EMPTY(strShortName);
        return QString();
    }
    for (Item* pItem : getMembersAsArray())
        if (pItem != pExcept && pItem->hasThisShortName(strShortName))
            return pItem->getName(false, false, false);
    return QString();
    QM_GUARD_END(QString())
}
