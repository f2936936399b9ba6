#include "Matrix/PerspectiveLoadIndex.h"

#include "AppWin/AppWin.h"
#include "Functions/LargeHeap.h"
#include "Functions/Prefetch.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QHash>

#include <climits>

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
    std::vector<Item*> aItems;
    for (const ItemGroup* pGroup : aGroups)
    {
        const QList<Item*> aListMembers = pGroup->getMembersAsList(false);
        aItems.insert(aItems.end(), aListMembers.cbegin(), aListMembers.cend());
    }
    const size_t uItems = aItems.size();
    size_t uSize = 16;
    while (uSize < uItems * 2)
        uSize *= 2;
    // Both tables are read in no order: on huge pages a large database's
    // look-ups (and the build's own first touches) cost no page walk and
    // few page faults.
    aSlots.reserve(uSize);
    LargeHeapScope::adviseBlock(aSlots.data(), uSize * sizeof(Slot));
    aSlots.assign(uSize, Slot{0, 0, nullptr});
    // Room for IDs of the usual length (a UUID has 36 units).
    const size_t uPoolUnits = uItems * 40;
    aPool.reserve(uPoolUnits);
    LargeHeapScope::adviseBlock(aPool.data(), uPoolUnits * sizeof(char16_t));
    // The items and their IDs lie anywhere in the heap: each is asked for
    // some items ahead (first where the item keeps its ID, then the text
    // itself), so that the memory of several comes in at once.
    const size_t uAhead = 8;
    for (size_t i = 0; i < uItems; ++i)
    {
#if defined(__GNUC__)
        if (i + 2 * uAhead < uItems && aItems[i + 2 * uAhead])
            Prefetch::line(&aItems[i + 2 * uAhead]->getUNIDRef());
        if (i + uAhead < uItems && aItems[i + uAhead])
        {
            // The text's header with its units after it, without reading it.
            const char* pText = reinterpret_cast<const char*>(
                const_cast<QString&>(aItems[i + uAhead]->getUNIDRef()).data_ptr());
            Prefetch::line(pText);
            Prefetch::line(pText + 64);
        }
#endif
        const Item* pItem = aItems[i];
        if (!pItem)
            continue;
        const QString& strUNID = pItem->getUNIDRef();
        // The pool is addressed by 32-bit offsets; an index that would
        // outgrow them (billions of units) takes no more IDs.
        if (strUNID.isEmpty() || aPool.size() + size_t(strUNID.size()) + 2 > size_t(UINT_MAX))
            continue;
        const QStringView aUNID(strUNID);
        const uint uHash = qHash(aUNID);
        Slot& rSlot = aSlots[findPlace(aUNID, uHash)];
        if (rSlot.pItem)
            continue;
        rSlot = Slot{uHash, uint(aPool.size()), aItems[i]};
        const uint uLength = uint(strUNID.size());
        aPool.push_back(char16_t(uLength & 0xFFFF));
        aPool.push_back(char16_t(uLength >> 16));
        aPool.insert(aPool.end(), aUNID.utf16(), aUNID.utf16() + aUNID.size());
    }
}

QStringView PerspectiveLoadIndex::idAt(uint uOffset) const
{
    const char16_t* pAt = aPool.data() + uOffset;
    const qsizetype iLength = qsizetype(uint(pAt[0]) | (uint(pAt[1]) << 16));
    return QStringView(pAt + 2, iLength);
}

size_t PerspectiveLoadIndex::findPlace(QStringView strUNID, uint uHash) const
{
    // The table is never full: the probe ends at the ID or at a free place.
    const size_t uMask = aSlots.size() - 1;
    for (size_t i = uHash & uMask;; i = (i + 1) & uMask)
    {
        const Slot& rSlot = aSlots[i];
        if (!rSlot.pItem || (rSlot.uHash == uHash && idAt(rSlot.uOffset) == strUNID))
            return i;
    }
}

uint PerspectiveLoadIndex::prefetchPlace(QStringView strUNID) const
{
    if (strUNID.isEmpty())
        return 0;
    if (!bBuilt)
        build();
    const uint uHash = qHash(strUNID);
#if defined(__GNUC__)
    if (!aSlots.empty())
        Prefetch::line(&aSlots[uHash & (aSlots.size() - 1)]);
#endif
    return uHash;
}

void PerspectiveLoadIndex::prefetchUnits(uint uHash) const
{
    if (aSlots.empty())
        return;
    const Slot& rSlot = aSlots[uHash & (aSlots.size() - 1)];
#if defined(__GNUC__)
    if (rSlot.pItem)
        Prefetch::line(aPool.data() + rSlot.uOffset);
#else
    Q_UNUSED(rSlot)
#endif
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
    return aSlots[findPlace(strUNID, qHash(strUNID))].pItem;
    QM_GUARD_END(nullptr)
}
