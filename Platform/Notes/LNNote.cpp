/*
 * Gives access to a note: its state, items, attachments, saving and, for documents, responses and
 * recipients. An LNNote is a handle on a shared NoteImpl, and the items and attachments it hands
 * out hold the same pointer, so they stay usable after the handle is gone. Methods that need the
 * contents first pass ready(), which requires a usable session and an open note. Changes to items
 * and attachments stay in memory until Save, which either delivers a mail message or writes the
 * note to its database.
 */
#include "Notes/LNNote.h"
#include "Notes/NotesInternal.h"
#include "Notes/NotesStore.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

using namespace NotesCore;

LNNote::LNNote() = default;
LNNote::~LNNote() = default;

// Reports the first obstacle in a fixed order: no note, then the session's own status, then a
// closed note or database. A note without a database, such as a mail message may be, is judged by
// its open flag alone.
LNSTATUS LNNote::ready() const
{
    if (!m_pNote)
        return LNERR_NULL_OBJECT;
    if (m_pNote->pSession && m_pNote->pSession->usable())
        return m_pNote->pSession->usable();
    if (!m_pNote->bOpen || (m_pNote->pDb && !m_pNote->pDb->isOpen()))
        return LNERR_NOT_OPEN;
    return LNNOERROR;
}

bool LNNote::IsNull() const
{
    return !m_pNote;
}

LNBOOL LNNote::IsOpen() const
{
    return m_pNote && m_pNote->bOpen ? TRUE : FALSE;
}

LNBOOL LNNote::IsDeleted() const
{
    enterNoStatus("LNNote::IsDeleted", {});
    return m_pNote && m_pNote->bDeleted ? TRUE : FALSE;
}

LNINT LNNote::GetNoteClass() const
{
    return m_pNote ? m_pNote->iClass : 0;
}

NOTEID LNNote::GetNoteID() const
{
    enterNoStatus("LNNote::GetNoteID", {});
    return m_pNote ? m_pNote->iNoteID : 0;
}

LNSTATUS LNNote::GetUniversalID(LNUniversalID* pUnid) const
{
    if (LNSTATUS uStatus = enter("LNNote::GetUniversalID", {argPtr(pUnid)}))
        return result(uStatus);
    if (!pUnid)
        return result(LNERR_INVALID_ARGUMENT);
    // Needs only the note, not an open one, so the ID can be read before Open or after Close.
    if (!m_pNote)
        return result(LNERR_NULL_OBJECT);
    pUnid->m_strText = toLN(m_pNote->strUnid);
    return LNNOERROR;
}

LNDatetime LNNote::GetCreated() const
{
    enterNoStatus("LNNote::GetCreated", {});
    return m_pNote ? datetimeOf(m_pNote->aCreated) : LNDatetime();
}

LNDatetime LNNote::GetLastModified() const
{
    enterNoStatus("LNNote::GetLastModified", {});
    // A note without a valid modification time reports its creation time instead.
    return m_pNote ? datetimeOf(m_pNote->aModified.isValid() ? m_pNote->aModified.value() : m_pNote->aCreated.value()) : LNDatetime();
}

LNSTATUS LNNote::Open(LNINT iFlags)
{
    if (LNSTATUS uStatus = enter("LNNote::Open", {arg(static_cast<long long>(iFlags))}))
        return result(uStatus);
    if (!m_pNote)
        return result(LNERR_NULL_OBJECT);
    // The session is checked by hand because ready() would also refuse a closed note, which is
    // just what Open is called for.
    if (m_pNote->pSession && m_pNote->pSession->usable())
        return result(m_pNote->pSession->usable());
    return result(m_pNote->open());
}

LNSTATUS LNNote::Close()
{
    if (LNSTATUS uStatus = enter("LNNote::Close", {}))
        return result(uStatus);
    // Only the note itself is required, so a note whose session is no longer usable can still be
    // closed.
    if (!m_pNote)
        return result(LNERR_NULL_OBJECT);
    m_pNote->close();
    return LNNOERROR;
}

LNSTATUS LNNote::Save(LNINT iFlags)
{
    if (LNSTATUS uStatus = enter("LNNote::Save", {arg(static_cast<long long>(iFlags))}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Mail is handled before the database check, because delivery goes to the outbox and needs no
    // database on the message.
    if (m_pNote->bMail)
        return result(deliverMail(m_pNote.get(), nullptr));
    if (!m_pNote->pDb)
        return result(LNERR_READ_ONLY);
    // Only documents ask for permission; other note classes go straight to the store. An ID of 0
    // or less counts as a new document, so maySaveDocument is told whether this is a create or an
    // update.
    if (m_pNote->iClass == LNNOTECLASS_DOCUMENT)
        if (LNSTATUS uStatus = m_pNote->pDb->maySaveDocument(m_pNote->iNoteID <= 0))
            return result(uStatus);
    return result(NotesStore::saveNote(m_pNote->pDb.get(), m_pNote.get()));
}

LNBOOL LNNote::HasItem(const LNString& rName) const
{
    enterNoStatus("LNNote::HasItem", {arg(rName)});
    // A closed note answers FALSE even for an item it has; GetItem tells the two cases apart by
    // status.
    return m_pNote && m_pNote->bOpen && m_pNote->findItem(toQ(rName)) ? TRUE : FALSE;
}

LNSTATUS LNNote::GetItem(const LNString& rName, LNItem* pItem) const
{
    if (LNSTATUS uStatus = enter("LNNote::GetItem", {arg(rName)}))
        return result(uStatus);
    if (!pItem)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    auto pData = m_pNote->findItem(toQ(rName));
    if (!pData)
        return result(LNERR_OBJECT_NOT_FOUND);
    // The caller's item now shares the note's data, so writing through it changes the note. On the
    // failures above, pItem is left untouched.
    pItem->m_pData = pData;
    pItem->m_pNote = m_pNote;
    return LNNOERROR;
}

LNSTATUS LNNote::GetItems(LNItemArray* pItems) const
{
    if (LNSTATUS uStatus = enter("LNNote::GetItems", {}))
        return result(uStatus);
    if (!pItems)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Cleared only after the checks, so a failed call leaves the caller's array as it was.
    pItems->m_listItems.clear();
    pItems->m_listItems.reserve(m_pNote->listItems.size());
    for (const auto& pData : m_pNote->listItems)
    {
        LNItem aItem;
        aItem.m_pData = pData;
        aItem.m_pNote = m_pNote;
        pItems->m_listItems.push_back(aItem);
    }
    return LNNOERROR;
}

// Puts a copy of the value into the note under the given name, replacing an item of that name
// unless the option says to keep it. The caller's rValue stays separate; to go on changing the
// stored item, use the one returned in pNewItem.
LNSTATUS LNNote::CreateItem(const LNString& rName, const LNItem& rValue, LNITEMFLAGS uFlags, LNITEMOPTION uOption,
                            LNItem* pNewItem)
{
    if (LNSTATUS uStatus = enter("LNNote::CreateItem", {arg(rName), arg(static_cast<long long>(rValue.m_pData ? rValue.m_pData->uType : 0)),
                                                         arg(static_cast<long long>(uFlags)), argHex(uOption), argPtr(pNewItem)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const QString strName = toQ(rName).trimmed();
    if (strName.isEmpty())
        return result(LNERR_INVALID_ARGUMENT);
    // With this option an existing item wins: value and flags of the call are ignored, the item
    // found is handed back, and the status is still success.
    if (uOption & LNITEMOPTION_KEEP_EXISTING)
    {
        if (auto pExisting = m_pNote->findItem(strName))
        {
            if (pNewItem)
            {
                pNewItem->m_pData = pExisting;
                pNewItem->m_pNote = m_pNote;
            }
            return LNNOERROR;
        }
    }
    // The copy is made before the old item is removed, since rValue may be that very item, for
    // example one read with GetItem and written back. A null value creates an empty item.
    auto pData = std::make_shared<ItemData>(rValue.m_pData ? *rValue.m_pData : ItemData());
    pData->strName = strName;
    pData->uFlags = uFlags;
    // The value may come from an item marked as deleted; without the reset, writable() would
    // refuse the new one.
    pData->bDeleted = false;
    m_pNote->removeItem(strName);
    m_pNote->listItems.push_back(pData);
    if (pNewItem)
    {
        pNewItem->m_pData = pData;
        pNewItem->m_pNote = m_pNote;
    }
    return LNNOERROR;
}

LNSTATUS LNNote::DeleteItem(const LNString& rName)
{
    if (LNSTATUS uStatus = enter("LNNote::DeleteItem", {arg(rName)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Looked up first so that an unknown name is reported and not silently accepted.
    if (!m_pNote->findItem(toQ(rName)))
        return result(LNERR_OBJECT_NOT_FOUND);
    m_pNote->removeItem(toQ(rName));
    return LNNOERROR;
}

LNBOOL LNNote::HasAttachment(const LNString& rName) const
{
    enterNoStatus("LNNote::HasAttachment", {arg(rName)});
    return m_pNote && m_pNote->bOpen && m_pNote->findAttachment(toQ(rName)) ? TRUE : FALSE;
}

LNBOOL LNNote::HasAttachments() const
{
    enterNoStatus("LNNote::HasAttachments", {});
    return m_pNote && m_pNote->bOpen && !m_pNote->listAttachments.empty() ? TRUE : FALSE;
}

LNSTATUS LNNote::GetAttachment(const LNString& rName, LNAttachment* pAttachment) const
{
    if (LNSTATUS uStatus = enter("LNNote::GetAttachment", {arg(rName)}))
        return result(uStatus);
    if (!pAttachment)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    auto pData = m_pNote->findAttachment(toQ(rName));
    if (!pData)
        return result(LNERR_OBJECT_NOT_FOUND);
    // The note is kept along with the data, so the attachment remains usable when this LNNote goes
    // away.
    pAttachment->m_pNote = m_pNote;
    pAttachment->m_pAttachment = pData;
    return LNNOERROR;
}

LNSTATUS LNNote::GetAttachments(LNAttachmentArray* pAttachments) const
{
    if (LNSTATUS uStatus = enter("LNNote::GetAttachments", {}))
        return result(uStatus);
    if (!pAttachments)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    pAttachments->m_listAttachments.clear();
    for (const auto& pData : m_pNote->listAttachments)
    {
        LNAttachment aAttachment;
        aAttachment.m_pNote = m_pNote;
        aAttachment.m_pAttachment = pData;
        pAttachments->m_listAttachments.push_back(aAttachment);
    }
    return LNNOERROR;
}

// Takes the attachment off the note and notes its name for the store. With bRemoveReferences, the
// rich text items also lose the runs that point to it; without it, those runs stay in the text.
LNSTATUS LNNote::DeleteAttachment(const LNString& rName, LNBOOL bRemoveReferences)
{
    if (LNSTATUS uStatus = enter("LNNote::DeleteAttachment", {arg(rName), arg(static_cast<long long>(bRemoveReferences))}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    auto pData = m_pNote->findAttachment(toQ(rName));
    if (!pData)
        return result(LNERR_OBJECT_NOT_FOUND);
    auto& rList = m_pNote->listAttachments;
    rList.erase(std::remove(rList.begin(), rList.end(), pData), rList.end());
    // A new attachment on a note that was never saved leaves no trace in the removal list. In the
    // other cases the name is recorded: an attachment that is not new, or a note that already has
    // an ID.
    if (!pData->bNew || m_pNote->iNoteID > 0)
        m_pNote->listRemovedAttachments << pData->strName;
    if (bRemoveReferences)
        for (const auto& pItem : m_pNote->listItems)
        {
            if (pItem->uType != LNITEMTYPE_RICHTEXT)
                continue;
            // Runs backwards because remove() shifts later entries down. After run 3 is removed,
            // the old run 4 takes its place but has already been looked at; a forward loop would
            // skip it.
            for (int i = pItem->listRuns.size() - 1; i >= 0; --i)
                if (pItem->listRuns[i].eKind == RtRun::RUN_ATTACHMENT &&
                    pItem->listRuns[i].strAttachment.compare(pData->strName, Qt::CaseInsensitive) == 0)
                    pItem->listRuns.remove(i);
        }
    return LNNOERROR;
}

LNSTATUS LNNote::CreateAttachment(const LNString& rFilePath, const LNString& rName, LNBOOL bCompress,
                                  LNAttachment* pNewAttachment)
{
    if (LNSTATUS uStatus = enter("LNNote::CreateAttachment", {arg(rFilePath), arg(rName), arg(static_cast<long long>(bCompress)),
                                                               argPtr(pNewAttachment)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const QString strPath = toQ(rFilePath);
    QFile aFile(strPath);
    if (strPath.isEmpty() || !aFile.open(QIODevice::ReadOnly))
        return result(LNERR_FILE_READ);
    QString strName = toQ(rName).trimmed();
    // Without a name, the file's own name is used: "/tmp/plan.pdf" gives "plan.pdf".
    if (strName.isEmpty())
        strName = QFileInfo(strPath).fileName();
    // An existing attachment is not replaced; delete it first to store a newer file under the same
    // name.
    if (m_pNote->findAttachment(strName))
        return result(LNERR_ATTACHMENT_EXISTS);
    auto pData = std::make_shared<AttachmentData>();
    pData->strName = strName;
    // The whole file is read now, so later changes to it on disk do not reach the note, and a
    // large file takes up that much memory.
    pData->aData = aFile.readAll();
    pData->iSize = pData->aData.size();
    pData->bLoaded = pData->bNew = true;
    pData->aCreated = QDateTime::currentDateTime();
    m_pNote->listAttachments.push_back(pData);
    // A name deleted earlier and now added again is taken off the removal list, so the two do not
    // contradict each other when the note is saved.
    m_pNote->listRemovedAttachments.removeAll(strName);
    if (pNewAttachment)
    {
        pNewAttachment->m_pNote = m_pNote;
        pNewAttachment->m_pAttachment = pData;
    }
    return LNNOERROR;
}

LNSTATUS LNNote::Detach(const LNString& rName, const LNString& rFilePath) const
{
    if (LNSTATUS uStatus = enter("LNNote::Detach", {arg(rName), arg(rFilePath)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    auto pData = m_pNote->findAttachment(toQ(rName));
    if (!pData)
        return result(LNERR_OBJECT_NOT_FOUND);
    // Builds a temporary attachment on the same data and leaves the writing to
    // LNAttachment::Detach, whose status is returned as it is.
    LNAttachment aAttachment;
    aAttachment.m_pNote = m_pNote;
    aAttachment.m_pAttachment = pData;
    return aAttachment.Detach(rFilePath);
}

NOTEHANDLE LNNote::GetNoteHandle(LNBOOL) const
{
    enterNoStatus("LNNote::GetNoteHandle", {});
    return m_pNote ? noteHandleFor(m_pNote) : NULLHANDLE;
}

// ---------------------------------------------------------------- LNDocument
LNDocument::LNDocument(const LNNote& rNote)
{
    *this = rNote;
}

LNDocument& LNDocument::operator=(const LNNote& rNote)
{
    // A note of another class gives a null document and no error, so check IsNull after the
    // conversion. A document is shared, not copied.
    m_pNote = rNote.m_pNote && rNote.m_pNote->iClass == LNNOTECLASS_DOCUMENT ? rNote.m_pNote : nullptr;
    return *this;
}

LNBOOL LNDocument::IsResponse() const
{
    enterNoStatus("LNDocument::IsResponse", {});
    return m_pNote && m_pNote->isResponse() ? TRUE : FALSE;
}

LNSTATUS LNDocument::MakeResponse(const LNDocument& rParent)
{
    if (LNSTATUS uStatus = enter("LNDocument::MakeResponse", {}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // The parent needs a UNID, because that is what the link stores, and a document cannot be its
    // own parent. The parent does not have to be open.
    if (!rParent.m_pNote || rParent.m_pNote->strUnid.isEmpty() || rParent.m_pNote == m_pNote)
        return result(LNERR_INVALID_ARGUMENT);
    m_pNote->strParentUnid = rParent.m_pNote->strUnid;
    return LNNOERROR;
}

LNString LNDocument::GetForm() const
{
    if (!m_pNote)
        return LNString();
    auto pForm = m_pNote->findItem(QStringLiteral("Form"));
    // A form item without entries gives an empty string, just like a missing one.
    return pForm ? toLN(pForm->asTexts().value(0)) : LNString();
}

LNSTATUS LNDocument::SendTo(const LNString& rRecipients, LNBOOL bReserved)
{
    if (LNSTATUS uStatus = enter("LNDocument::SendTo", {arg(rRecipients), arg(static_cast<long long>(bReserved))}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    QStringList listRecipients;
    // Both comma and semicolon separate names, and blank parts are dropped: "A; B,,C" gives the
    // three entries A, B and C.
    for (const QString& strPart : toQ(rRecipients).split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!strPart.trimmed().isEmpty())
            listRecipients << strPart.trimmed();
    // Refused before the old SendTo item is touched, so input made of separators alone keeps the
    // earlier recipients.
    if (listRecipients.isEmpty())
        return result(LNERR_INVALID_ARGUMENT);
    // Only the recipients are stored here and nothing is sent. For a mail message, Save calls
    // deliverMail, which reads this item and joins its entries with ", ".
    auto pData = std::make_shared<ItemData>();
    pData->strName = QStringLiteral("SendTo");
    pData->uType = LNITEMTYPE_TEXT;
    pData->uFlags = LNITEMFLAGS_SUMMARY | LNITEMFLAGS_NAMES;
    pData->listText = listRecipients;
    m_pNote->removeItem(pData->strName);
    m_pNote->listItems.push_back(pData);
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNNoteArray
LNNote LNNoteArray::operator[](LNINT iIndex) const
{
    // Stays null for an index out of range, so a caller can test IsNull instead of the index.
    LNNote aNote;
    if (iIndex >= 0 && iIndex < GetCount())
        aNote.m_pNote = m_listNotes[static_cast<size_t>(iIndex)];
    return aNote;
}
