#pragma once
// One Notes database: a SQLite file of this layer. Got from the session
// (GetDatabase, by path or replica ID) it is closed until Open.

#include "Notes/LNDatetime.h"
#include "Notes/LNNote.h"

#include <memory>
#include <vector>

namespace NotesCore
{
struct DbImpl;
}

class LNFormula;
class LNSearchOptions;
class LNSharedField;
class LNViewFolder;
struct LNViewColumn;
class LNText;

class LNDatabase
{
public:
    LNDatabase();
    ~LNDatabase();
    LNDatabase(const LNDatabase&) = default;
    LNDatabase& operator=(const LNDatabase&) = default;

    bool IsNull() const;
    LNBOOL IsOpen() const;
    // LNERR_FILE_DOES_NOT_EXIST (259), LNERR_INVALID_NSF_VERSION (537),
    // LNERR_NOT_AUTHORIZED (760), LNERR_SERVER_NOT_FOUND (2051), ...
    LNSTATUS Open(LNINT iFlags = 0);
    LNSTATUS Close();

    LNString GetServer() const;
    TIMEDATE GetReplicaID() const;
    LNString GetTitle() const;
    LNSTATUS SetTitle(const LNString& rTitle);
    LNString GetFilepath() const;
    // Size of the file in bytes as a 32-bit count (at most 4 GB - 1), and in full.
    std::uint32_t GetSize() const;
    std::int64_t GetSize64() const;
    double GetPercentageUsed() const;
    LNDatetime GetCreated() const;
    LNDatetime GetDataLastModified() const;
    // The handle of the open database for the function-level interface.
    DBHANDLE GetDatabaseHandle(LNBOOL bMake = TRUE) const;
    // This layer keeps no read marks: every document counts as unread.
    LNSTATUS GetUnreadList(LNBOOL bUpdate, LNNoteArray* pNotes) const;
    // The icon note; LNWARN_NOT_FOUND when the database has none.
    LNSTATUS GetIcon(LNNote* pIcon) const;

    LNBOOL ViewFolderExists(const LNString& rName) const;
    LNSTATUS GetViewFolder(const LNString& rName, LNViewFolder* pView) const;
    LNBOOL SharedFieldExists(const LNString& rName) const;
    // LNERR_OBJECT_NOT_FOUND when there is none.
    LNSTATUS GetSharedField(const LNString& rName, LNSharedField* pField) const;

    // LNWARN_NOT_FOUND for a note that does not exist or was deleted.
    LNSTATUS GetDocument(NOTEID iNoteID, LNDocument* pDocument) const;
    // A new, open, unsaved document with the item "Form".
    LNSTATUS CreateDocument(const LNString& rForm, LNDocument* pDocument);
    // The documents the selection formula selects, in note ID order.
    LNSTATUS Search(const LNFormula& rFormula, LNNoteArray* pNotes, const LNSearchOptions* pOptions = nullptr) const;
    // LNERR_NOT_AUTHORIZED_TO_DELETE when the access list does not allow
    // the user to delete; LNWARN_NOT_FOUND for a note already gone.
    LNSTATUS DeleteNote(NOTEID iNoteID);

    // --- design and access, for tools and tests ---
    LNSTATUS CreateViewFolder(const LNString& rName, const LNString& rSelectionFormula,
                              const std::vector<LNViewColumn>& listColumns, const LNText* pAliases = nullptr);
    LNSTATUS CreateForm(const LNString& rName);
    LNSTATUS CreateSharedField(const LNString& rName, const LNString& rValueFormula);
    LNSTATUS SetIconBitmap(const void* pData, LNINT iSize);
    // Level 0 (no access) to 6 (manager); "-Default-" for everyone not named.
    LNSTATUS SetAccess(const LNString& rName, LNINT iLevel, LNINT iFlags = 0);
    LNSTATUS SetReplicaID(const TIMEDATE& rReplica);

private:
    LNSTATUS ready() const;
    std::shared_ptr<NotesCore::DbImpl> m_pDb;
    friend class LNNotesSession;
    friend struct NotesCHandles;
};
