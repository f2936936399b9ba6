#include "ItemGroup/PersonGroup.h"

#include "AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

PersonGroup::PersonGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

PersonGroup::~PersonGroup() = default;

int PersonGroup::countPersons() const
{
    return count();
}


bool PersonGroup::fillPersons(QListWidget* pListWidget, const std::function<bool(const Person*)>& rChoose,
                              bool bLastNameFirst) const
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->myWait(true, tr("Loading persons..."));
    {
        const QSignalBlocker aBlocker(pListWidget);
        Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(216, 255, 217)));
        for (Item* pItem : getMembersAsArray())
        {
            const Person* pPerson = qobject_cast<const Person*>(pItem);
            if (!pPerson || !rChoose(pPerson))
                continue;
            QListWidgetItem* pEntry = new QListWidgetItem(
                QIcon(pPerson->getPhoto(true, false, false)),
                bLastNameFirst ? pPerson->getNameWithLastNameFirst() : pPerson->getFirstFullName());
            pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pItem)));
            pListWidget->addItem(pEntry);
        }
    }
    if (pAppWin)
        pAppWin->myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

bool PersonGroup::addPersonsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const
{
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    return fillPersons(
        pListWidget, [pWorkgroup](const Person* pPerson) { return !pWorkgroup->getMembers().hasMember(pPerson); },
        false);
}

bool PersonGroup::addPersonsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const
{
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return addItemsToListWidget(pListWidget);
    }
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    return fillPersons(
        pListWidget, [pDepartment](const Person* pPerson) { return !pPerson->getDepartments().hasMember(pDepartment); },
        false);
}

bool PersonGroup::addPersonsNotInThisRole(QListWidget* pListWidget, const Role* pRole, bool bLastNameFirst) const
{
    if (!pRole)
    {
        QM_WARN_NULL(pRole);
        return addItemsToListWidget(pListWidget);
    }
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    return fillPersons(
        pListWidget, [pRole](const Person* pPerson) { return !pPerson->getRoles().hasMember(pRole); }, bLastNameFirst);
}
