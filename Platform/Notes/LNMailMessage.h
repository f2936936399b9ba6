#pragma once
// A mail message of the session. Save delivers it: a message file (RFC 5322,
// MIME multipart with the attachments) goes into the outbox directory (the
// notes.ini value "MailOutbox", else the environment variable
// QUILLMONT_NOTES_OUTBOX), and a copy is kept in the user's mail database
// when notes.ini names one ("MailFile") that exists.

#include "Notes/LNNote.h"

class LNRichText;

class LNMailMessage : public LNDocument
{
public:
    LNMailMessage() = default;
    LNSTATUS SetSubject(const LNString& rSubject);
    LNString GetSubject() const;
    // The body item "Body" (case ignored) as rich text; a null rich text
    // and status 0 when the message has no body yet.
    LNSTATUS GetBody(LNRichText* pBody) const;
    // The file the last Save wrote.
    LNString GetDeliveredFile() const;
};
