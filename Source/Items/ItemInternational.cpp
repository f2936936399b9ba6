// Item: the languages it speaks (the preferred one first) and its country.
// Both are borrowed from the registries of the main window.

#include "Items/Item.h"

#include "ExplorerMDI/ExplorerMDI.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Group.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

// Keeps the language list and the country, and answers searches by them. Each setter stores the
// new value first and only then notifies the property box or the explorer window, so that whoever
// reads the item back finds the new value. The searches look at the item's own data first and go
// on to the members of a group only when the caller asks for them. The order of the list matters:
// its first entry is the preferred language.
bool Item::setLanguages(const QList<Language*>& aListNewLanguages)
{
    QM_GUARD_BEGIN
    if (aListNewLanguages == aListLanguages)
        return true;
    aListLanguages = aListNewLanguages;
    markModified();
    // An emptied list is stored and marked modified, but the explorer window is not told.
    if (!aListLanguages.isEmpty() && hasOrgaDBNotLoading())
        if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
            pExplorerMDI->itemAddedToLanguages(this, aListLanguages);
    return true;
    QM_GUARD_END(false)
}

bool Item::addLanguages(const QList<Language*>& aListNewLanguages)
{
    QM_GUARD_BEGIN
    bool bAppended = false;
    for (Language* pLanguage : aListNewLanguages)
    {
        // Null entries and languages already present are skipped, and the old entries keep their
        // order: A, B plus B, C gives A, B, C, with A still preferred.
        if (pLanguage && !aListLanguages.contains(pLanguage))
        {
            aListLanguages.append(pLanguage);
            bAppended = true;
        }
    }
    if (!bAppended)
        return true;
    markModified();
    updatePropertyBox();
    if (pOrgaDB)
        if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
            pExplorerMDI->itemAddedToLanguages(this, aListNewLanguages);
    return true;
    QM_GUARD_END(false)
}

bool Item::setPreferredLanguage(Language* pLanguage)
{
    QM_GUARD_BEGIN
    if (!pLanguage && aListLanguages.isEmpty())
        return true;
    // Removing before prepending moves a known language instead of doubling it: A, B, C with C
    // chosen becomes C, A, B.
    aListLanguages.removeAll(pLanguage);
    if (pLanguage)
    {
        aListLanguages.prepend(pLanguage);
        if (hasOrgaDBNotLoading())
            if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
                pExplorerMDI->itemAddedToLanguages(this, aListLanguages);
    }
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Item::speaksThisLanguage(Language* pLanguage, bool) const
{
    return aListLanguages.contains(pLanguage);
}

bool Item::speaksOneOfTheseLanguages(const QList<Language*>& aListSearch, bool bWithMembers) const
{
    QM_GUARD_BEGIN
    for (Language* pLanguage : aListLanguages)
        if (aListSearch.contains(pLanguage))
            return true;
    if (!bWithMembers)
        return false;
    switch (eItemType)
    {
    // The kind vouches for the class here: the unchecked cast is valid only because these three
    // kinds are Group objects. A new kind that is no group must not be added to them.
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return static_cast<const Group*>(this)->hasMemberSpeakingOneOfTheseLanguages(aListSearch);
    case ORGA_ITEM_DUMMY_ROLE:
        // A dummy role is a plain item, not a group: it has no members.
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return false;
    }
    QM_GUARD_END(false)
}

QString Item::getPreferredLanguageAsString(int iLanguage) const
{
    // The first entry is tested for null as well, because setLanguages() stores its list
    // unfiltered.
    QM_GUARD_BEGIN
    if (aListLanguages.isEmpty() || !aListLanguages.first())
        return QString();
    return aListLanguages.first()->getName(iLanguage);
    QM_GUARD_END(QString())
}

// Countries are compared by address, as languages are: two objects for the same country would
// count as different.
bool Item::setCountry(Country* pNewCountry)
{
    QM_GUARD_BEGIN
    if (pNewCountry == pCountry)
        return true;
    pCountry = pNewCountry;
    markModified();
    updatePropertyBox();
    if (hasOrgaDBNotLoading())
        if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
            pExplorerMDI->itemAddedToCountry(this, pCountry);
    return true;
    QM_GUARD_END(false)
}

bool Item::belongsToThisCountry(Country* pSearch, bool) const
{
    // Without the test of pSearch, a null search would match each item that has no country.
    return pSearch && pSearch == pCountry;
}

bool Item::belongsToOneOfTheseCountries(const QList<Country*>& aListCountries, bool bWithMembers) const
{
    QM_GUARD_BEGIN
    if (pCountry && aListCountries.contains(pCountry))
        return true;
    if (!bWithMembers)
        return false;
    switch (eItemType)
    {
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return static_cast<const Group*>(this)->hasMemberFromOneOfTheseCountries(aListCountries);
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return false;
    }
    QM_GUARD_END(false)
}

QString Item::getCountryAsString(int iLanguage) const
{
    QM_GUARD_BEGIN
    return pCountry ? pCountry->getName(iLanguage) : QString();
    QM_GUARD_END(QString())
}

QPixmap Item::getNationalFlag() const
{
    QM_GUARD_BEGIN
    return pCountry ? pCountry->getPixmap() : QPixmap();
    QM_GUARD_END(QPixmap())
}
