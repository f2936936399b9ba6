#pragma once
// Views: the documents their selection formula selects, sorted by the first
// sorted column (text ignoring case, ascending unless descending). The
// entries are computed on Open and again when the database changed.
// A categorized first sorted column adds one category entry (type 2) before
// each group of documents.

#include "Notes/LNItem.h"
#include "Notes/LNNote.h"

#include <memory>
#include <vector>

namespace NotesCore
{
struct ViewImpl;
struct NavigatorImpl;
struct EntryData;
}

struct LNViewColumn
{
    LNString Title;
    LNString Formula; // an item name or a formula
    bool Sorted = false;
    bool Categorized = false;
    bool Descending = false;
};

enum LNVFNAVIGATE
{
    LNVFNAVIGATE_FIRST = 1,
    LNVFNAVIGATE_NEXT = 9
};

enum LNVFENTRYTYPE
{
    LNVFENTRYTYPE_DOCUMENT = 1,
    LNVFENTRYTYPE_CATEGORY = 2
};

class LNVFEntry
{
public:
    bool IsNull() const { return !m_pEntry; }
    LNINT GetType() const;
    NOTEID GetNoteID() const;
    LNBOOL IsResponse() const;
    // The entry's document, closed. A category entry gives a null document.
    LNSTATUS GetDocument(LNDocument* pDocument) const;
    // The value of a column (0-based) as an item; LNERR_INVALID_ARGUMENT
    // for a column the view does not have.
    LNSTATUS GetColumnItem(LNINT iColumn, LNItem* pItem) const;

private:
    friend class LNViewFolder;
    friend class LNVFNavigator;
    std::shared_ptr<NotesCore::ViewImpl> m_pView;
    std::shared_ptr<NotesCore::EntryData> m_pEntry;
};

class LNVFNavigator
{
public:
    bool IsNull() const { return !m_pNavigator; }
    LNINT GetEntryCount() const;
    // First: LNERR_NO_ENTRY_AT_POSITION when there is none; next:
    // LNWARN_NOT_FOUND at the end.
    LNSTATUS GotoEntry(LNVFNAVIGATE eNavigate, LNVFEntry* pEntry);
    LNSTATUS GotoFirst(LNVFEntry* pEntry) { return GotoEntry(LNVFNAVIGATE_FIRST, pEntry); }
    LNSTATUS GotoNext(LNVFEntry* pEntry) { return GotoEntry(LNVFNAVIGATE_NEXT, pEntry); }
    LNSTATUS ResetPosition();

private:
    friend class LNViewFolder;
    std::shared_ptr<NotesCore::NavigatorImpl> m_pNavigator;
};

class LNViewFolder : public LNNote
{
public:
    LNViewFolder() = default;

    LNBOOL IsView() const;
    LNString GetName() const;
    LNSTATUS Open(LNINT iFlags = 0);
    LNSTATUS Close();
    LNBOOL IsViewOpen() const;
    LNINT GetEntryCount() const;
    LNSTATUS SetCacheSize(LNINT iSize);
    LNSTATUS Refresh();
    // The view's own position.
    LNSTATUS GotoEntry(LNVFNAVIGATE eNavigate, LNVFEntry* pEntry);
    // All document and category entries.
    LNSTATUS GetEntries(LNVFNavigator* pNavigator) const;
    // Entries whose first sorted column equals the key (case ignored; any
    // value of a multi-value column). LNWARN_NOT_FOUND when none matches.
    LNSTATUS Find(const LNString& rKey, LNVFEntry* pEntry) const;
    LNSTATUS Find(const LNString& rKey, LNVFNavigator* pNavigator) const;

private:
    LNSTATUS viewReady() const;
    std::shared_ptr<NotesCore::ViewImpl> m_pView;
    friend class LNDatabase;
};
