/*
 * Keeps the views a window has shown as a row of entries with a current position, and finds the
 * way back and forward through them. New views cut off what lay ahead, while stepping only moves
 * the position and passes over entries whose object is gone. Deleted objects take their entries
 * along, except the current one, which is only marked, so that the position still points at the
 * view on show.
 */
#include "ExplorerMDI/ExplorerMDIHistory.h"

#include "log4cxx/LogMacros.h"

ExplorerMDIHistoryEntry::ExplorerMDIHistoryEntry(void* pObject, EXPLORER_WINDOW_TYPES eNewWindowType)
    : eWindowType(eNewWindowType), aObject(pObject, eNewWindowType)
{
}

// A removed entry equals nothing, so showing its object again adds a fresh entry instead of
// reviving the marked one.
bool ExplorerMDIHistoryEntry::isEqual(const ShownObject& rObject, EXPLORER_WINDOW_TYPES eOtherType) const
{
    return !bRemoved && eWindowType == eOtherType && aObject == rObject;
}

const ExplorerMDIHistoryEntry* ExplorerMDIHistory::getEntry(int iIndex) const
{
    if (iIndex < 0 || iIndex >= count())
        return nullptr;
    return aEntries[static_cast<size_t>(iIndex)].get();
}

bool ExplorerMDIHistory::add(void* pObject, EXPLORER_WINDOW_TYPES eWindowType)
{
    QM_GUARD_BEGIN
    const ShownObject aObject(pObject, eWindowType);
    // Showing the current entry again (Back, Forward, the same request
    // twice) keeps the entries after it for Forward.
    if (const ExplorerMDIHistoryEntry* pCurrent = getCurrentEntry())
        if (pCurrent->isEqual(aObject, eWindowType))
            return true;
    auto pEntry = std::make_unique<ExplorerMDIHistoryEntry>(pObject, eWindowType);
    // An empty history has index 0, and begin() + 1 would lie past its end, hence the test. With
    // four entries and index 1, entries 2 and 3 go and the new one takes index 2.
    if (!aEntries.empty())
        aEntries.erase(aEntries.begin() + iCurrentIndex + 1, aEntries.end());
    aEntries.push_back(std::move(pEntry));
    iCurrentIndex = count() - 1;
    return true;
    QM_GUARD_END(false)
}

int ExplorerMDIHistory::findAlive(int iFrom, int iStep) const
{
    for (int i = iFrom; i >= 0 && i < count(); i += iStep)
        if (!aEntries[static_cast<size_t>(i)]->isGone())
            return i;
    return -1;
}

const ExplorerMDIHistoryEntry* ExplorerMDIHistory::navigateBack()
{
    QM_GUARD_BEGIN
    const int iIndex = findAlive(iCurrentIndex - 1, -1);
    if (iIndex < 0)
        return nullptr;
    iCurrentIndex = iIndex;
    return getEntry(iIndex);
    QM_GUARD_END(nullptr)
}

const ExplorerMDIHistoryEntry* ExplorerMDIHistory::navigateForward()
{
    QM_GUARD_BEGIN
    const int iIndex = findAlive(iCurrentIndex + 1, 1);
    if (iIndex < 0)
        return nullptr;
    iCurrentIndex = iIndex;
    return getEntry(iIndex);
    QM_GUARD_END(nullptr)
}

bool ExplorerMDIHistory::isNavigateBackPossible() const
{
    QM_GUARD_BEGIN
    return iCurrentIndex >= 1 && findAlive(iCurrentIndex - 1, -1) >= 0;
    QM_GUARD_END(false)
}

bool ExplorerMDIHistory::isNavigateForwardPossible() const
{
    QM_GUARD_BEGIN
    return iCurrentIndex < count() - 1 && findAlive(iCurrentIndex + 1, 1) >= 0;
    QM_GUARD_END(false)
}

// Must not be given the current index, which its two callers mark instead. With index 2, removing
// entry 0 shifts the current one to 1, and the index follows.
void ExplorerMDIHistory::removeAt(int iIndex)
{
    aEntries.erase(aEntries.begin() + iIndex);
    if (iIndex < iCurrentIndex)
        --iCurrentIndex;
}

int ExplorerMDIHistory::removeEntriesOf(const void* pObject)
{
    QM_GUARD_BEGIN
    if (!pObject)
        return 0;
    int iRemoved = 0;
    // Runs backwards, because an erase shifts only the later entries, which are already done.
    for (int i = count() - 1; i >= 0; --i)
        if (aEntries[static_cast<size_t>(i)]->getShownObject().refersTo(pObject))
        {
            if (i == iCurrentIndex)
                aEntries[static_cast<size_t>(i)]->markRemoved();
            else
                removeAt(i);
            ++iRemoved;
        }
    return iRemoved;
    QM_GUARD_END(0)
}

int ExplorerMDIHistory::removeEntriesOfType(EXPLORER_WINDOW_TYPES eWindowType)
{
    QM_GUARD_BEGIN
    int iRemoved = 0;
    for (int i = count() - 1; i >= 0; --i)
        if (aEntries[static_cast<size_t>(i)]->getWindowType() == eWindowType)
        {
            if (i == iCurrentIndex)
                aEntries[static_cast<size_t>(i)]->markRemoved();
            else
                removeAt(i);
            ++iRemoved;
        }
    return iRemoved;
    QM_GUARD_END(0)
}
