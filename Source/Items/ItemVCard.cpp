// The part of a vCard import that material resources, workgroups and
// departments share: the card's contact data.

#include "Items/Item.h"

#include "AppWin/AppWin.h"
#include "OrganizationDB/OrganizationDB.h"
#include "VCFiles/VCFObject.h"
#include "log4cxx/LogMacros.h"

void Item::takeVCardContactData(const VCFObject* pVCFObject)
{
    QM_GUARD_BEGIN
    if (!pVCFObject)
    {
        QM_LOG_NULL(pVCFObject);
        return;
    }
    setEMailAddress(pVCFObject->getEMailAddresses(true).join(QStringLiteral(", ")));
    setTelephoneNumbers(pVCFObject->getTelephoneNumbers(true, true, true));
    setFax(pVCFObject->getFaxNumbers(true).join(QStringLiteral(", ")));
    setMobileNumber(pVCFObject->getMobileNumbers(true).join(QStringLiteral(", ")));
    setURL(pVCFObject->getURL());
    setComments(pVCFObject->getNote(), true);
    // Languages and countries are named in the database's language; both
    // registries belong to the main window.
    OrganizationDB* pDatabase = getOrgaDB();
    if (!pAppWin || !pDatabase)
        return;
    setLanguages(pAppWin->convertStringsToLanguages(pVCFObject->getLanguages(), pDatabase->getLanguage()));
    const QString strCountry = pVCFObject->getPreferredCountryName();
    if (strCountry.isEmpty())
        return;
    if (Country* pCountry = pAppWin->getCountryFromString(strCountry, pDatabase->getLanguage()))
        setCountry(pCountry);
    QM_GUARD_END_VOID
}
