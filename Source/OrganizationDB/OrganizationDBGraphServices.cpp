// OrganizationDB: what the graphs' menus ask of the database about the
// members they list by name: an item's icon and its properties.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

// Answers menu requests that know an item only by its name: one method turns the name into an
// icon, the other opens the property box for it. Both look the item up afresh on each call. An
// unknown name or a missing photo gives a null icon, while the properties request tells the user
// and returns false.
QIcon OrganizationDB::getIcon4ThisItem(const QString& strName, bool bStandardPicture) const
{
    QM_GUARD_BEGIN
    const Item* pItem = getItemByName(strName);
    if (!pItem)
        return QIcon();
    const QPixmap aPhoto = pItem->getPhoto(bStandardPicture, false, false);
    return aPhoto.isNull() ? QIcon() : QIcon(aPhoto);
    QM_GUARD_END(QIcon())
}

bool OrganizationDB::showPersonOrMaterialProperties(const QString& strFullName)
{
    QM_GUARD_BEGIN
    if (strFullName.isEmpty())
    {
        QM_WARN_EMPTY(strFullName);
        return false;
    }
    Item* pItem = getPersonByFullName(strFullName, true);
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (!pPropertyBox)
    {
        QM_LOG_NULL(pPropertyBox);
        return false;
    }
    // Persons take precedence: a material is looked up only when no person has this name, so a
    // material sharing a person's full name is not reached from here.
    if (!pItem)
        pItem = getMaterialByName(strFullName);
    if (!pItem)
    {
        Prompter::information(pAppWin, tr("Properties"),
                              tr("An error occured. The properties of '%1' cannot be displayed.").arg(strFullName),
                              QMessageBox::Ok);
        QM_LOG_WARN(QStringLiteral("Person or material could not be found: ") + strFullName);
        return false;
    }
    return pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, true, false, 0);
    QM_GUARD_END(false)
}
