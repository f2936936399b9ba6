// Creating roles for the person import.

#include "OrganizationDB/OrganizationDB.h"

#include "Items/Group/Role.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

Role* OrganizationDB::createARole(const QString& strName, const QString& strParameter)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        Prompter::information(nullptr, tr("Missing Name"), tr("A role must have a name."), QMessageBox::Ok);
        return nullptr;
    }
    QString strKey = strName;
    if (!strParameter.isEmpty())
        strKey += cRolePathDelimiter + strParameter;
    if (getRoleByName(strKey))
    {
        Prompter::information(nullptr, tr("New Role"), tr("The role '%1' already exists.").arg(strKey),
                              QMessageBox::Ok);
        return nullptr;
    }
    Role* pRole = new Role(this, strName, strParameter);
    insertRoleSorted(pRole, false, true);
    pRole->setNew();
    pRole->setDirty();
    return pRole;
    QM_GUARD_END(nullptr)
}
