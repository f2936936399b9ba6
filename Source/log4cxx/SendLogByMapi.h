#pragma once
// The debug report by the system's mail interface (Simple MAPI): the log
// file mailed as an attachment, and the texts of MAPI's result codes.

#include <QString>

// Mails the log file. Returns the send call's result, the logon's result
// when that failed, 2 when the logon gave no session, or 4294967295 when the
// mail library or one of its functions is missing or an exception occurred.
unsigned long sendLogAsMAPIEMail(const QString& strRecipient, const QString& strLogFile, const QString& strSubject,
                                 const QString& strBody);

// The text for a MAPI result code.
const char* getMAPIErrorString(unsigned long iCode);

inline constexpr unsigned long MAPI_RESULT_NO_RUNTIME = 4294967295UL;
inline constexpr unsigned long MAPI_RESULT_NO_STANDARD_CLIENT = 0x80004005UL;
