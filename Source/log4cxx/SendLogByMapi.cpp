/*
 * Mails the log file as an attachment through Simple MAPI and gives texts for the numeric results.
 * A run closes the log appenders, resolves three functions from the mail library, logs on, sends
 * and logs off; a failure before the send ends it early. The code that comes back can be passed on
 * to the text lookup, and the two functions share no state.
 */
#include "log4cxx/SendLogByMapi.h"

#include "Mapi/SimpleMapi.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QByteArray>

unsigned long sendLogAsMAPIEMail(const QString& strRecipient, const QString& strLogFile, const QString& strSubject,
                                 const QString& strBody)
{
    try
    {
        using namespace SimpleMapi;
        // The log file must be complete and free to be read.
        closeLog4cxxAppenders();

        // Stays in scope until the last call through the three function pointers has returned.
        Library aLibrary;
        const auto fnLogon = reinterpret_cast<LPMAPILOGON>(aLibrary.resolve("MAPILogon"));
        const auto fnSendMail = reinterpret_cast<LPMAPISENDMAIL>(aLibrary.resolve("MAPISendMail"));
        const auto fnLogoff = reinterpret_cast<LPMAPILOGOFF>(aLibrary.resolve("MAPILogoff"));
        // Checked before the logon, so that no session is opened that could not be logged off
        // again.
        if (!aLibrary.isLoaded() || !fnLogon || !fnSendMail || !fnLogoff)
            return MAPI_RESULT_NO_RUNTIME;

        LHANDLE lhSession = 0;
        // No profile name or password is passed; MAPI_LOGON_UI lets the mail system ask the user
        // instead.
        const unsigned long iLogon = fnLogon(0, nullptr, nullptr, MAPI_LOGON_UI, 0, &lhSession);
        if (iLogon != SUCCESS_SUCCESS)
            return iLogon;
        // A logon that reports success but leaves the handle at 0 counts as failed: the result is
        // 2, not 0.
        if (lhSession == 0)
            return MAPI_E_FAILURE;

        // The Latin-1 copies live until the send call has returned; they are
        // as long as the texts are, without fixed-size buffers.
        const QByteArray aProduct = QByteArray(ApplicationInfo::PRODUCT_NAME);
        const QByteArray aRecipient = strRecipient.toLatin1();
        const QByteArray aPrefixedRecipient = QByteArray("SMTP:") + aRecipient;
        const QByteArray aPath = strLogFile.toLatin1();
        const QByteArray aSubject = strSubject.toLatin1();
        const QByteArray aBody = strBody.toLatin1();

        MapiRecipDesc aOriginator;
        aOriginator.ulRecipClass = MAPI_ORIG;
        aOriginator.lpszName = aProduct.constData();
        aOriginator.lpszAddress = aRecipient.constData();

        // The plain address serves as display name, while the address field carries the type
        // prefix "SMTP:".
        MapiRecipDesc aRecip;
        aRecip.ulRecipClass = MAPI_TO;
        aRecip.lpszName = aRecipient.constData();
        aRecip.lpszAddress = aPrefixedRecipient.constData();

        // A body of 120 characters gives position 118; one of a single character gives max(0, -1)
        // = 0.
        MapiFileDesc aAttachment;
        aAttachment.flFlags = 0;
        // Just before the body's two closing line breaks; a shorter body puts it first.
        aAttachment.nPosition = static_cast<unsigned long>(qMax(0, strBody.length() - 2));
        aAttachment.lpszPathName = aPath.constData();

        // The message holds pointers to the structures above, and each count must match what its
        // pointer leads to, here one recipient and one file.
        MapiMessage aMessage;
        aMessage.lpszSubject = aSubject.constData();
        aMessage.lpszNoteText = aBody.constData();
        aMessage.lpOriginator = &aOriginator;
        aMessage.nRecipCount = 1;
        aMessage.lpRecips = &aRecip;
        aMessage.nFileCount = 1;
        aMessage.lpFiles = &aAttachment;

        // MAPI_DIALOG shows the message to the user before it goes out. The result is kept in a
        // variable so that the logoff cannot replace it.
        const unsigned long iResult = fnSendMail(0, 0, &aMessage, MAPI_LOGON_UI | MAPI_DIALOG, 0);
        fnLogoff(lhSession, 0, 0, 0);
        return iResult;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "sendLogAsMAPIEMail()", __FILE__, Q_FUNC_INFO, __LINE__);
        return MAPI_RESULT_NO_RUNTIME;
    }
}

// Returns string literals, so the caller frees nothing. Codes without a case, such as 7 or
// MAPI_RESULT_NO_RUNTIME, get the default text.
const char* getMAPIErrorString(unsigned long iCode)
{
    switch (iCode)
    {
    case 0: return "No error occured";
    case 1: return "The user canceled the logon dialog box.";
    case 2: return "One or more unspecified errors occurred during logon.";
    case 3: return "There was no default logon, and the user failed to log on successfully when the logon dialog box was displayed.";
    case 4: return "Disk full";
    case 5: return "There was insufficient memory to proceed.";
    case 6: return "Access denied";
    case 8: return "The user had too many sessions open simultaneously.";
    case 9: return "Too many files";
    case 10: return "Too many recipients";
    case 11: return "Attachment not found";
    case 12: return "Attachment open failure";
    case 13: return "Attachment write failure";
    case 14: return "Unknown recipient";
    case 15: return "Bad reciptype";
    case 16: return "No message";
    case 17: return "Invalid message";
    case 18: return "Text too large";
    case 19: return "Invalid session";
    case 20: return "Type not supported";
    case 21: return "ambiguous recipient";
    case 22: return "Message in use";
    case 23: return "Network failure";
    case 24: return "Invalid edit fields";
    case 25: return "Invalid recipients";
    case 26: return "Not supported";
    case MAPI_RESULT_NO_STANDARD_CLIENT: return "No standard e-mail client.";
    default: return "MAPI has no message for this error code...";
    }
}
