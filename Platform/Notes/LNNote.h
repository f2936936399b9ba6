#pragma once
// Notes of a database: documents and design notes (views, forms, shared
// fields, the icon). An LNNote is a reference-counted handle: copies share
// the same note, its open state and its unsaved changes. A note got from a
// database is closed; Open reads it, Save writes it in one transaction,
// Close drops what was not saved.

#include "Notes/LNAttachment.h"
#include "Notes/LNDatetime.h"
#include "Notes/LNItem.h"

#include <memory>
#include <vector>

namespace NotesCore
{
struct NoteImpl;
}

class LNUniversalID
{
public:
    bool IsNull() const { return m_strText.IsEmpty(); }
    LNString GetText() const { return m_strText; }

private:
    friend class LNNote;
    LNString m_strText;
};

class LNNote
{
public:
    LNNote();
    virtual ~LNNote();
    LNNote(const LNNote&) = default;
    LNNote& operator=(const LNNote&) = default;

    bool IsNull() const;
    LNBOOL IsOpen() const;
    LNBOOL IsDeleted() const;
    LNINT GetNoteClass() const;
    NOTEID GetNoteID() const;
    LNSTATUS GetUniversalID(LNUniversalID* pUnid) const;
    LNDatetime GetCreated() const;
    LNDatetime GetLastModified() const;

    LNSTATUS Open(LNINT iFlags = 0);
    LNSTATUS Close();
    // A document is saved only as far as the user's access allows (the
    // LNERR_NOT_AUTHORIZED_TO_... statuses); a refused save changes nothing.
    LNSTATUS Save(LNINT iFlags = 0);

    LNBOOL HasItem(const LNString& rName) const;
    // Binds the item object (LNItem or any value class) to the note's item.
    LNSTATUS GetItem(const LNString& rName, LNItem* pItem) const;
    LNSTATUS GetItems(LNItemArray* pItems) const;
    // Copies the value into a new item; pNewItem (may be null) is bound to it.
    LNSTATUS CreateItem(const LNString& rName, const LNItem& rValue, LNITEMFLAGS uFlags = 0,
                        LNITEMOPTION uOption = LNITEMOPTION_DELETE_APPEND, LNItem* pNewItem = nullptr);
    LNSTATUS DeleteItem(const LNString& rName);

    LNBOOL HasAttachment(const LNString& rName) const;
    LNBOOL HasAttachments() const;
    // LNERR_OBJECT_NOT_FOUND when there is no attachment of that name.
    LNSTATUS GetAttachment(const LNString& rName, LNAttachment* pAttachment) const;
    LNSTATUS GetAttachments(LNAttachmentArray* pAttachments) const;
    // With bRemoveReferences the places that show it in rich text go too.
    LNSTATUS DeleteAttachment(const LNString& rName, LNBOOL bRemoveReferences = TRUE);
    // A document-level attachment made from a file; an empty name takes the
    // file's name. The third argument (compression) is accepted and ignored.
    LNSTATUS CreateAttachment(const LNString& rFilePath, const LNString& rName, LNBOOL bCompress = FALSE,
                              LNAttachment* pNewAttachment = nullptr);
    LNSTATUS Detach(const LNString& rName, const LNString& rFilePath) const;

    // The note's handle for the function-level interface (made on first use).
    NOTEHANDLE GetNoteHandle(LNBOOL bMake = TRUE) const;

protected:
    LNSTATUS ready() const; // 0 when the note is there and open
    std::shared_ptr<NotesCore::NoteImpl> m_pNote;

    friend class LNDatabase;
    friend class LNNotesSession;
    friend class LNNoteArray;
    friend class LNVFEntry;
    friend class LNRichText;
    friend class LNRTAttachment;
    friend class LNFormula;
    friend class LNDocument;
    friend class LNViewFolder;
    friend class LNSharedField;
    friend struct NotesCHandles;
};

class LNDocument : public LNNote
{
public:
    LNDocument() = default;
    // A document handle on the note; null when the note is not a document.
    LNDocument(const LNNote& rNote);
    LNDocument& operator=(const LNNote& rNote);

    LNBOOL IsResponse() const;
    // Makes this document a response to the parent (saved with the next Save).
    LNSTATUS MakeResponse(const LNDocument& rParent);
    LNString GetForm() const;
    // Sets the recipients ("SendTo"); the mail goes out with the next Save
    // of a mail message. The flag is reserved (pass 0).
    LNSTATUS SendTo(const LNString& rRecipients, LNBOOL bReserved = FALSE);
};

class LNNoteArray
{
public:
    LNINT GetCount() const { return static_cast<LNINT>(m_listNotes.size()); }
    LNNote operator[](LNINT iIndex) const;

private:
    friend class LNDatabase;
    std::vector<std::shared_ptr<NotesCore::NoteImpl>> m_listNotes;
};
