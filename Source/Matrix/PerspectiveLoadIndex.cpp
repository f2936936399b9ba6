#include "Matrix/PerspectiveLoadIndex.h"

#include "AppWin.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

namespace
{
const int MIN_COORDINATE_LIMIT = 2000;
}

PerspectiveLoadIndex::PerspectiveLoadIndex(OrganizationDB* pNewOrgaDB)
    : pOrgaDB(pNewOrgaDB), iCoordinateLimit(computeCoordinateLimit(pNewOrgaDB))
{
}

int PerspectiveLoadIndex::computeCoordinateLimit(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    qint64 iCount = pOrgaDB ? pOrgaDB->countItems(false, false) : 0;
    if (pAppWin)
        iCount += pAppWin->getCountries().count() + pAppWin->getLanguages().count();
    return static_cast<int>(qBound<qint64>(MIN_COORDINATE_LIMIT, iCount, 100000000));
    QM_GUARD_END(MIN_COORDINATE_LIMIT)
}

void PerspectiveLoadIndex::build() const
{
    bBuilt = true;
    if (!pOrgaDB)
        return;
    // In the order the database's own look-up searches, so that the first
    // carrier of a universal ID wins as it would there.
    const ItemGroup* aGroups[] = {&pOrgaDB->getPersons(), &pOrgaDB->getRoles(), &pOrgaDB->getMaterials(),
                                  &pOrgaDB->getDepartments(), &pOrgaDB->getWorkgroups()};
    for (const ItemGroup* pGroup : aGroups)
        for (Item* pItem : pGroup->getMembersAsList(false))
        {
            const QString strUNID = pItem->getUNID();
            if (!strUNID.isEmpty() && !aHashByUNID.contains(strUNID))
                aHashByUNID.insert(strUNID, pItem);
        }
}

Item* PerspectiveLoadIndex::getItemByUniversalID(const QString& strUNID) const
{
    QM_GUARD_BEGIN
    if (strUNID.isEmpty())
        return nullptr;
    if (!bBuilt)
        build();
    return aHashByUNID.value(strUNID, nullptr);
    QM_GUARD_END(nullptr)
}
