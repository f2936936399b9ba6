#pragma once
// Links between the public classes inside the layer.

#include "Notes/NotesCore.h"

namespace NotesCore
{
// Delivers a mail message (LNMailMessage.cpp).
LNSTATUS deliverMail(NoteImpl* pMessage, QString* pstrFile);
// Handles of the function-level interface (NotesC.cpp).
NOTEHANDLE noteHandleFor(const std::shared_ptr<NoteImpl>& pNote);
DBHANDLE dbHandleFor(const std::shared_ptr<DbImpl>& pDb);
void releaseDbHandle(DbImpl* pDb);
// The session the function-level interface works with: the latest one
// initialised and not yet terminated.
std::shared_ptr<SessionImpl> currentSession();
void registerSession(const std::shared_ptr<SessionImpl>& pSession);
// Reads the picture format of file bytes ("jpg", "png", ...; empty when unknown).
QString pictureFormat(const QByteArray& aBytes);
} // namespace NotesCore
