/*
 * Small value handles for attachments: a copy shares the note and the attachment data with its
 * source, and the array hands out such copies.
 */
#pragma once
// A file attached to a note.

#include "Notes/LNString.h"

#include <memory>
#include <vector>

namespace NotesCore
{
struct NoteImpl;
struct AttachmentData;
}

class LNAttachment
{
public:
    bool IsNull() const { return !m_pAttachment; }
    LNString GetAttachmentName() const;
    LNINT GetFileSize() const;
    // Writes the attachment's bytes to the file (replacing it).
    LNSTATUS Detach(const LNString& rFilePath) const;

private:
    friend class LNNote;
    friend class LNRTAttachment;
    friend class LNAttachmentArray;
    // Keeps the owning note alive for as long as the handle exists; Detach needs it to load the
    // bytes.
    std::shared_ptr<NotesCore::NoteImpl> m_pNote;
    std::shared_ptr<NotesCore::AttachmentData> m_pAttachment;
};

class LNAttachmentArray
{
public:
    LNINT GetCount() const { return static_cast<LNINT>(m_listAttachments.size()); }
    LNAttachment operator[](LNINT iIndex) const;

private:
    friend class LNNote;
    std::vector<LNAttachment> m_listAttachments;
};
