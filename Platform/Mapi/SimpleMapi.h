#pragma once
// Our own Simple MAPI layer: the three calls the program makes (log on, send
// a mail with attachments, log off) with the message structures and result
// codes of Simple MAPI. Mail is not handed to a mail client here: a sent
// message is written as an RFC 5322 / MIME file into an outbox directory,
// named by the environment variable QUILLMONT_MAPI_OUTBOX or, failing that,
// by the key "MAPI/OutboxDirectory" of the settings file. Without an outbox
// the library counts as missing, as on a system without a mail runtime.

#include <QString>

#include <cstdint>

namespace SimpleMapi
{
using LHANDLE = std::uintptr_t;
using FLAGS = unsigned long;

enum : unsigned long
{
    SUCCESS_SUCCESS = 0,
    MAPI_USER_ABORT = 1,
    MAPI_E_FAILURE = 2,
    MAPI_E_LOGIN_FAILURE = 3,
    MAPI_E_DISK_FULL = 4,
    MAPI_E_INSUFFICIENT_MEMORY = 5,
    MAPI_E_ACCESS_DENIED = 6,
    MAPI_E_TOO_MANY_SESSIONS = 8,
    MAPI_E_TOO_MANY_FILES = 9,
    MAPI_E_TOO_MANY_RECIPIENTS = 10,
    MAPI_E_ATTACHMENT_NOT_FOUND = 11,
    MAPI_E_ATTACHMENT_OPEN_FAILURE = 12,
    MAPI_E_ATTACHMENT_WRITE_FAILURE = 13,
    MAPI_E_UNKNOWN_RECIPIENT = 14,
    MAPI_E_BAD_RECIPTYPE = 15,
    MAPI_E_NO_MESSAGES = 16,
    MAPI_E_INVALID_MESSAGE = 17,
    MAPI_E_TEXT_TOO_LARGE = 18,
    MAPI_E_INVALID_SESSION = 19,
    MAPI_E_TYPE_NOT_SUPPORTED = 20,
    MAPI_E_AMBIGUOUS_RECIPIENT = 21,
    MAPI_E_MESSAGE_IN_USE = 22,
    MAPI_E_NETWORK_FAILURE = 23,
    MAPI_E_INVALID_EDITFIELDS = 24,
    MAPI_E_INVALID_RECIPS = 25,
    MAPI_E_NOT_SUPPORTED = 26
};

enum : unsigned long
{
    MAPI_ORIG = 0,
    MAPI_TO = 1,
    MAPI_CC = 2,
    MAPI_BCC = 3
};

enum : FLAGS
{
    MAPI_LOGON_UI = 0x1,
    MAPI_DIALOG = 0x8
};

struct MapiRecipDesc
{
    unsigned long ulReserved = 0;
    unsigned long ulRecipClass = MAPI_TO;
    const char* lpszName = nullptr;
    const char* lpszAddress = nullptr;
    unsigned long ulEIDSize = 0;
    const void* lpEntryID = nullptr;
};

struct MapiFileDesc
{
    unsigned long ulReserved = 0;
    unsigned long flFlags = 0;
    unsigned long nPosition = 0;
    const char* lpszPathName = nullptr;
    const char* lpszFileName = nullptr;
    const void* lpFileType = nullptr;
};

struct MapiMessage
{
    unsigned long ulReserved = 0;
    const char* lpszSubject = nullptr;
    const char* lpszNoteText = nullptr;
    const char* lpszMessageType = nullptr;
    const char* lpszDateReceived = nullptr;
    const char* lpszConversationID = nullptr;
    FLAGS flFlags = 0;
    const MapiRecipDesc* lpOriginator = nullptr;
    unsigned long nRecipCount = 0;
    const MapiRecipDesc* lpRecips = nullptr;
    unsigned long nFileCount = 0;
    const MapiFileDesc* lpFiles = nullptr;
};

using LPMAPILOGON = unsigned long (*)(std::uintptr_t ulUIParam, const char* lpszProfileName,
                                      const char* lpszPassword, FLAGS flFlags, unsigned long ulReserved,
                                      LHANDLE* lplhSession);
using LPMAPISENDMAIL = unsigned long (*)(LHANDLE lhSession, std::uintptr_t ulUIParam, const MapiMessage* lpMessage,
                                         FLAGS flFlags, unsigned long ulReserved);
using LPMAPILOGOFF = unsigned long (*)(LHANDLE lhSession, std::uintptr_t ulUIParam, FLAGS flFlags,
                                       unsigned long ulReserved);

// The loaded mail library: its functions looked up by name, null when the
// library or a function is missing.
class Library
{
public:
    // Loads the library; isLoaded() is false when there is no outbox.
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool isLoaded() const { return bLoaded; }
    // "MAPILogon", "MAPISendMail", "MAPILogoff"; null for other names or when not loaded.
    void* resolve(const char* strName) const;

private:
    bool bLoaded = false;
};

// The outbox directory in force, empty when none is configured.
QString outboxDirectory();

// What the next call of the given function answers instead of working,
// for tests of the failure paths (0 restores normal behaviour).
void setInjectedResult(const char* strFunction, unsigned long iResult);
// Makes the next logon succeed without a session handle.
void setLogonWithoutSession(bool bWithout);
} // namespace SimpleMapi
