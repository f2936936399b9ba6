#pragma once
// A session of the Notes stand-in, configured by a notes.ini file of its own:
//
//   Directory=<data directory>             (relative: to the ini file)
//   UserName=CN=Anna Lee/OU=Sales/O=Tarvik  (the user's canonical name)
//   Location=Office
//   MailFile=mail/alee.nsf                 (optional, below the data directory)
//   MailOutbox=<directory for sent mail>   (optional)
//   Server=<server name>|<directory>       (once per known server)
//
// Lines starting with ';' or '#' and [section] lines are ignored. Without a
// path, Initialize takes the file named by QUILLMONT_NOTES_INI. Without a
// readable file, a data directory that exists and a user name it fails.
//
// Every database, note, view and navigator taken from a session must be
// released before Term(1); otherwise Term reports LNERR_UNDELETED_OBJECTS.
//
// A fault injected on "LNNotesSession::LNNotesSession" makes the constructor
// throw, as the first call into a client whose libraries cannot be loaded.

#include "Notes/LNNote.h"

#include <memory>

namespace NotesCore
{
struct SessionImpl;
}

class LNDatabase;
class LNMailMessage;
class LNText;

class LNNotesSession
{
public:
    LNNotesSession();
    ~LNNotesSession();
    LNNotesSession(const LNNotesSession&) = delete;
    LNNotesSession& operator=(const LNNotesSession&) = delete;

    // iVersion: the interface version the caller was written for (at most
    // LNAPI_VERSION); argc/argv are not used; bReadIni must be 1.
    LNSTATUS Initialize(LNINT iVersion, int argc, char** argv, LNBOOL bReadIni, const char* pszIniFile);
    // With bCheck, objects still alive make it answer LNERR_UNDELETED_OBJECTS
    // (the session ends all the same).
    LNSTATUS Term(LNBOOL bCheck = TRUE);
    bool IsInitialized() const;

    LNString GetUserNameText() const;
    LNSTATUS AbbreviateName(const LNString& rName, LNString* pAbbreviated) const;
    LNSTATUS GetServerNames(LNText* pNames) const;
    LNSTATUS GetLocationDocument(LNDocument* pLocation) const;
    LNString GetDataDirectory() const;

    // An empty server (or "local") is the data directory. The database comes
    // back closed; Open tells whether it exists.
    LNSTATUS GetDatabase(const LNString& rPath, LNDatabase* pDatabase, const LNString& rServer = "") const;
    LNSTATUS GetDatabase(const TIMEDATE& rReplicaID, LNDatabase* pDatabase, const LNString& rServer = "") const;
    // Creates an empty database (and missing directories) and opens it.
    LNSTATUS CreateDatabase(const LNString& rPath, LNDatabase* pDatabase, const LNString& rServer = "",
                            const LNString& rTitle = "");
    LNSTATUS CreateMailMessage(LNMailMessage* pMessage) const;

private:
    std::shared_ptr<NotesCore::SessionImpl> m_pImpl;
};
