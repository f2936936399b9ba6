#pragma once
// The back/forward history of a document window, like a web browser's:
// every view shown with the history flag adds an entry, Back and Forward
// step through them. It lives as long as its window and is not stored.
//
// An entry whose object was destroyed or marked deleted is skipped by Back
// and Forward and by the two questions; the window also removes the entries
// of an object when the database tells it the object is deleted.

#include "ExplorerMDI/ExplorerWindowTypes.h"
#include "ExplorerMDI/ShownObject.h"

#include <QList>

#include <memory>
#include <vector>

class ExplorerMDIHistoryEntry
{
public:
    ExplorerMDIHistoryEntry(void* pObject, EXPLORER_WINDOW_TYPES eWindowType);

    EXPLORER_WINDOW_TYPES getWindowType() const { return eWindowType; }
    const ShownObject& getShownObject() const { return aObject; }
    // The object to show again; null for the views without one, and when it
    // is gone.
    void* getObject() const { return aObject.get(); }
    bool isGone() const { return bRemoved || aObject.isGone(); }
    // The entry stays in place but leads nowhere any more.
    void markRemoved() { bRemoved = true; }
    // Same object and window type: the same department as graph and as
    // relation graph are two entries.
    bool isEqual(const ShownObject& rObject, EXPLORER_WINDOW_TYPES eOtherType) const;

private:
    EXPLORER_WINDOW_TYPES eWindowType = EWT_NONE;
    ShownObject aObject;
    bool bRemoved = false;
};

class ExplorerMDIHistory
{
public:
    ExplorerMDIHistory() = default;
    ExplorerMDIHistory(const ExplorerMDIHistory&) = delete;
    ExplorerMDIHistory& operator=(const ExplorerMDIHistory&) = delete;

    // Adds (object, type) after the current entry, dropping the entries
    // after it, unless the current entry is that one already.
    bool add(void* pObject, EXPLORER_WINDOW_TYPES eWindowType);
    // The nearest earlier (later) entry whose object is still there, which
    // becomes the current one; null when there is none.
    const ExplorerMDIHistoryEntry* navigateBack();
    const ExplorerMDIHistoryEntry* navigateForward();
    bool isNavigateBackPossible() const;
    bool isNavigateForwardPossible() const;
    // Removes every entry of the object; returns how many went. The current
    // entry, which stands for the view still shown, stays in place but is
    // skipped from then on, so that Back still leads to the one before it.
    int removeEntriesOf(const void* pObject);
    // Removes every entry of the window type (all perspectives deleted).
    int removeEntriesOfType(EXPLORER_WINDOW_TYPES eWindowType);

    int count() const { return static_cast<int>(aEntries.size()); }
    int getCurrentIndex() const { return iCurrentIndex; }
    const ExplorerMDIHistoryEntry* getEntry(int iIndex) const;
    const ExplorerMDIHistoryEntry* getCurrentEntry() const { return getEntry(iCurrentIndex); }

private:
    int findAlive(int iFrom, int iStep) const;
    void removeAt(int iIndex);

    std::vector<std::unique_ptr<ExplorerMDIHistoryEntry>> aEntries;
    int iCurrentIndex = 0;
};
