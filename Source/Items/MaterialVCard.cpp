// A material resource imported from a vCard ("KIND:thing"). Problems make
// the material invalid; the importer drops invalid items.

#include "Items/Material.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "VCFiles/VCFObject.h"
#include "log4cxx/LogMacros.h"

#include <QMessageBox>

// Builds a material from a parsed vCard. The constructor hands over to importVCard, which passes
// the card's values to the item's setters and, if the caller asks for it, calls
// assignVCardDepartment near its end. Success travels back as a bool, and false ends in
// setValid(false), since a constructor has no result to return. Answers about missing departments
// that apply to all are kept as flags on the OrganizationDB, so they also hold for later cards
// imported into it.
Material::Material(VCFObject* pVCFObject, const QString& strName, bool bAssignDepartment, OrganizationDB* pOrgaDB)
    : Item(strName, ORGA_ITEM_MATERIAL, pOrgaDB), aCostRates(pOrgaDB)
{
    QM_GUARD_BEGIN
    setFontColor(QColor(Qt::black));
    if (!importVCard(pVCFObject, strName, bAssignDepartment))
        setValid(false);
    QM_GUARD_END_VOID
}

// False comes about in two ways. A null card, another item kind, a null database or refused
// nicknames end the import at once; a missing name, or a name, category or department that fails,
// only lowers bResult while the remaining values are still taken.
bool Material::importVCard(VCFObject* pVCFObject, const QString& strGivenName, bool bAssignDepartment)
{
    QM_GUARD_BEGIN
    if (!pVCFObject)
    {
        QM_LOG_NULL(pVCFObject);
        return false;
    }
    if (pVCFObject->getOrgaItemType() != ORGA_ITEM_MATERIAL)
    {
        QM_LOG_WARN(QStringLiteral("Not a material, but: ") + QString::number(int(pVCFObject->getOrgaItemType())));
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    bool bResult = true;
    setId(pVCFObject->getUID());
    QString strName = strGivenName;
    // The first non-empty name wins: if strGivenName and getName() are both empty, a first full
    // name of "Drill 3" becomes the name.
    if (strName.isEmpty())
        strName = pVCFObject->getName();
    if (strName.isEmpty())
        strName = pVCFObject->getFirstFullName();
    if (strName.isEmpty())
    {
        Prompter::information(pAppWin, tr("Importing Material Ressource from vCard"),
                              tr("A material ressource can not be loaded.\nThere is no name given in vCard file."));
        bResult = false;
    }
    else
        bResult = setName(strName, false) && bResult;
    setLocations(pVCFObject->getLocations(true));
    const QStringList strListOrganization = pVCFObject->getOrganization();
    if (!strListOrganization.isEmpty())
        setCompany(strListOrganization.first());
    const QStringList strListNickNames = pVCFObject->getNickNames();
    if (!strListNickNames.isEmpty() && !setShortNames(strListNickNames, false))
    {
        pVCFObject->setShortNamesRefused();
        if (pAppWin)
            pAppWin->bImportAborted = true;
        return false;
    }
    const QStringList strListCategories = pVCFObject->getCategories();
    // addCategories stands left of the &&, so the categories are added even when bResult is
    // already false.
    if (!strListCategories.isEmpty())
        bResult = addCategories(strListCategories, true) && bResult;
    takeVCardContactData(pVCFObject);
    const QPixmap aCardPhoto = pVCFObject->getPhoto();
    if (!aCardPhoto.isNull())
        photoLoaded(aCardPhoto, QString());
    setBkdColor(QColor(Qt::lightGray));
    if (bAssignDepartment)
        bResult = assignVCardDepartment(pVCFObject) && bResult;
    if (strListNickNames.isEmpty())
        setDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Relies on importVCard having ruled out a null card and a null database; neither is tested here.
bool Material::assignVCardDepartment(VCFObject* pVCFObject)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // The whole list forms the path, including the first entry that importVCard took as the
    // company: "Plant" and "Stores" become "Plant", the delimiter, "Stores". Without an
    // organization the path is empty and there is nothing to assign, which counts as success.
    const QString strPath = pVCFObject->getOrganization().join(pOrgaDB->getDepartmentPathDelimiter());
    if (strPath.isEmpty())
        return true;
    Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strPath);
    if (!pDepartment)
    {
        bool bCreate = false;
        // An earlier "to all" answer settles the matter without a question; the yes flag is tested
        // first and wins if both are set.
        if (pOrgaDB->bVCFYesToAllDepartments)
            bCreate = true;
        else if (!pOrgaDB->bVCFNoToAllDepartments)
        {
            AppWin::endWait();
            const QMessageBox::StandardButton eAnswer = Prompter::question(
                nullptr, tr("Importing Material..."),
                tr("The department '%1' is missing.\n\nShall it be created?").arg(strPath),
                QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll, QMessageBox::Yes);
            switch (eAnswer)
            {
            case QMessageBox::Yes:
                bCreate = true;
                break;
            case QMessageBox::YesToAll:
                pOrgaDB->bVCFYesToAllDepartments = true;
                bCreate = true;
                break;
            // A plain No leaves both flags alone, so the next missing department is asked about
            // again.
            case QMessageBox::No:
                break;
            case QMessageBox::NoToAll:
                pOrgaDB->bVCFNoToAllDepartments = true;
                break;
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled eButton: ") + QString::number(int(eAnswer)));
                break;
            }
        }
        if (bCreate)
            pDepartment = pOrgaDB->createADepartment(strPath, false, QString(), false, false, pAppWin, QString());
    }
    return addToDepartment(pDepartment, true, false, true);
    QM_GUARD_END(false)
}
