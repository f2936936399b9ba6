#include "Matrix/PerspectiveLoadIndex.h"

#include "AppWin.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QHash>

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
    QList<Item*> aListGroups[5];
    int iItems = 0;
    for (int i = 0; i < 5; ++i)
    {
        aListGroups[i] = aGroups[i]->getMembersAsList(false);
        iItems += aListGroups[i].count();
    }
    size_t uSize = 16;
    while (uSize < size_t(iItems) * 2)
        uSize *= 2;
    aSlots.assign(uSize, Slot{0, 0});
    aListUNIDs.reserve(size_t(iItems));
    aListItems.reserve(size_t(iItems));
    for (const QList<Item*>& rList : aListGroups)
        for (Item* pItem : rList)
        {
            QString strUNID = pItem->getUNID();
            if (strUNID.isEmpty())
                continue;
            const uint uHash = qHash(QStringView(strUNID));
            Slot& rSlot = aSlots[findPlace(strUNID, uHash)];
            if (rSlot.uEntry != 0)
                continue;
            aListUNIDs.push_back(std::move(strUNID));
            aListItems.push_back(pItem);
            rSlot = Slot{uHash, uint(aListItems.size())};
        }
}

size_t PerspectiveLoadIndex::findPlace(QStringView strUNID, uint uHash) const
{
    // The table is never full: the probe ends at the ID or at a free place.
    const size_t uMask = aSlots.size() - 1;
    for (size_t i = uHash & uMask;; i = (i + 1) & uMask)
    {
        const Slot& rSlot = aSlots[i];
        if (rSlot.uEntry == 0 || (rSlot.uHash == uHash && QStringView(aListUNIDs[rSlot.uEntry - 1]) == strUNID))
            return i;
    }
}

Item* PerspectiveLoadIndex::getItemByUniversalID(QStringView strUNID) const
{
    QM_GUARD_BEGIN
    if (strUNID.isEmpty())
        return nullptr;
    if (!bBuilt)
        build();
    if (aSlots.empty())
        return nullptr;
    const Slot& rSlot = aSlots[findPlace(strUNID, qHash(strUNID))];
    return rSlot.uEntry == 0 ? nullptr : aListItems[rSlot.uEntry - 1];
    QM_GUARD_END(nullptr)
}
