#pragma once
// Items of a note and the value classes built on them. An item got from a
// note (GetItem, CreateItem's result) is bound to it: changes made through
// it change the note in memory, and Save writes them. A value class made on
// its own (LNText aText;) is a free value for CreateItem.
//
// Every class reads whatever item it is given: LNText gives the text form of
// numbers, dates and rich text; LNNumbers and LNDatetimes count no values in
// an item of another type.

#include "Notes/LNDatetime.h"

#include <memory>
#include <vector>

namespace NotesCore
{
struct ItemData;
struct NoteImpl;
}

class LNItem
{
public:
    LNItem();
    virtual ~LNItem();
    LNItem(const LNItem&) = default;
    LNItem& operator=(const LNItem&) = default;

    bool IsNull() const;
    LNITEMTYPE GetType() const;
    LNBOOL IsType(LNITEMTYPE uType) const;
    LNBOOL IsDeleted() const;
    LNString GetName() const;
    LNITEMFLAGS GetFlags() const;
    // Size of the value in bytes (0 for an empty value).
    LNINT GetValueSize() const;
    // Raw bytes of the value (icon and other raw items); a text item hands
    // out its entries as UTF-8 separated by zero bytes.
    LNSTATUS GetValue(LNINT iOffset, LNINT iSize, void* pBuffer) const;
    // Makes this a free raw item of the given type (for icons).
    LNSTATUS SetRawValue(const void* pData, LNINT iSize, LNITEMTYPE uType);

protected:
    explicit LNItem(LNITEMTYPE uType);
    // An item of another class over the same data.
    void shareFrom(const LNItem& rOther);
    NotesCore::ItemData* data() const { return m_pData.get(); }
    // Write access: fails on a deleted item.
    LNSTATUS writable() const;

    std::shared_ptr<NotesCore::ItemData> m_pData;
    std::shared_ptr<NotesCore::NoteImpl> m_pNote; // set when bound to a note

    friend class LNNote;
    friend class LNVFEntry;
    friend class LNFormula;
    friend class LNRichText;
    friend class LNRTCursor;
};

class LNText : public LNItem
{
public:
    LNText();
    LNText(const LNItem& rItem);
    LNText& operator=(const LNItem& rItem);

    LNINT GetCount() const;
    LNString operator[](LNINT iIndex) const;
    // All entries joined by the separator.
    LNSTATUS GetText(LNString* pText, const LNString& rSeparator = "; ") const;
    // With bReplaceAll the value becomes the one entry; otherwise it is appended.
    LNSTATUS SetValue(const LNString& rValue, LNBOOL bReplaceAll = TRUE);
    LNSTATUS Insert(LNINT iIndex, const LNString& rValue);
    LNSTATUS Append(const LNString& rValue);
    LNSTATUS DeleteAll();
};

class LNNumbers : public LNItem
{
public:
    LNNumbers();
    LNNumbers(const LNItem& rItem);
    LNNumbers& operator=(const LNItem& rItem);

    LNINT GetCount() const;
    LNNUMBER operator[](LNINT iIndex) const;
    LNSTATUS SetValue(LNNUMBER fValue);
    LNSTATUS Append(LNNUMBER fValue);
};

class LNDatetimes : public LNItem
{
public:
    LNDatetimes();
    LNDatetimes(const LNItem& rItem);
    LNDatetimes& operator=(const LNItem& rItem);

    LNINT GetCount() const;
    LNDatetime operator[](LNINT iIndex) const;
    // LNERR_INVALID_ARGUMENT for a value that names no real moment.
    LNSTATUS SetValue(const LNDatetime& rValue);
    LNSTATUS Append(const LNDatetime& rValue);
};

class LNItemArray
{
public:
    LNINT GetCount() const { return static_cast<LNINT>(m_listItems.size()); }
    LNItem operator[](LNINT iIndex) const;

private:
    friend class LNNote;
    std::vector<LNItem> m_listItems;
};
