/*
 * Stands in for a mail runtime by turning a send call into an .eml file in the outbox directory.
 * Library checks for an outbox when it is built and then hands out the addresses of the three call
 * functions by name. Those functions first look for a result planted by setInjectedResult, and
 * only without one do their normal work, which for sending is writeMessage. The planted results,
 * the session counter, the logon flag and the message counter are process-wide and shared by every
 * Library object.
 */
#include "SimpleMapi.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSettings>

#include <cstring>

namespace SimpleMapi
{
namespace
{
// Planted results by exact function name; zero is not stored, because setInjectedResult treats it
// as removal.
QHash<QByteArray, unsigned long> hashInjected;
bool bLogonWithoutSession = false;
LHANDLE iNextSession = 1;
int iMessageNumber = 0;

bool takeInjected(const char* strFunction, unsigned long* piResult)
{
    const auto it = hashInjected.find(QByteArray(strFunction));
    if (it == hashInjected.end())
        return false;
    *piResult = it.value();
    // Erasing makes the result one-shot: the following call of the same function works normally
    // again.
    hashInjected.erase(it);
    return true;
}

QByteArray latin1(const char* strText)
{
    return QByteArray(strText ? strText : "");
}

// Header values must be ASCII: other Latin-1 text goes into an encoded word.
QByteArray headerText(const QByteArray& aLatin1)
{
    bool bAscii = true;
    // Line breaks count as non-ASCII so that a subject containing one is encoded and cannot start
    // a new header line. The Latin-1 text "Café" becomes =?ISO-8859-1?B?Q2Fm6Q==?=.
    for (char c : aLatin1)
        if (static_cast<unsigned char>(c) > 126 || c == '\r' || c == '\n')
            bAscii = false;
    if (bAscii)
        return aLatin1;
    return "=?ISO-8859-1?B?" + aLatin1.toBase64() + "?=";
}

QByteArray withoutSmtpPrefix(const QByteArray& aAddress)
{
    // Only a temporary copy is upper-cased, so "smtp:" matches too and the address keeps its own
    // case.
    if (aAddress.toUpper().startsWith("SMTP:"))
        return aAddress.mid(5);
    return aAddress;
}

QByteArray wrapBase64(const QByteArray& aData)
{
    const QByteArray aEncoded = aData.toBase64();
    QByteArray aResult;
    // Two extra bytes per full line plus two for the last one: 100 bytes encode to 136 characters,
    // giving lines of 76 and 60 and a reserve of 140.
    aResult.reserve(aEncoded.size() + aEncoded.size() / 76 * 2 + 2);
    for (int i = 0; i < aEncoded.size(); i += 76)
        aResult += aEncoded.mid(i, 76) + "\r\n";
    return aResult;
}

QByteArray crlf(QByteArray aText)
{
    // Existing CRLF pairs are reduced first; otherwise the second replacement would turn them into
    // CR CR LF.
    aText.replace("\r\n", "\n");
    aText.replace("\n", "\r\n");
    return aText;
}

unsigned long writeMessage(const MapiMessage& rMessage)
{
    // Read again for each send, so a changed outbox setting takes effect without a new Library.
    const QString strOutbox = outboxDirectory();
    if (strOutbox.isEmpty() || !QDir().mkpath(strOutbox))
        return MAPI_E_FAILURE;
    if (rMessage.nRecipCount == 0 || !rMessage.lpRecips)
        return MAPI_E_INVALID_RECIPS;

    QByteArray aTo;
    for (unsigned long i = 0; i < rMessage.nRecipCount; ++i)
    {
        const MapiRecipDesc& rRecip = rMessage.lpRecips[i];
        // The name replaces the address only when the address is null; an empty address is refused
        // below, as is a bare "SMTP:".
        const QByteArray aAddress = withoutSmtpPrefix(latin1(rRecip.lpszAddress ? rRecip.lpszAddress : rRecip.lpszName));
        if (aAddress.trimmed().isEmpty())
            return MAPI_E_UNKNOWN_RECIPIENT;
        if (rRecip.ulRecipClass < MAPI_TO || rRecip.ulRecipClass > MAPI_BCC)
            return MAPI_E_BAD_RECIPTYPE;
        if (!aTo.isEmpty())
            aTo += ", ";
        aTo += headerText(aAddress);
    }

    // Attachments are read completely before any output is opened, so a missing file fails the
    // call without leaving a partial mail.
    QList<QPair<QByteArray, QByteArray>> listAttachments;
    for (unsigned long i = 0; i < rMessage.nFileCount && rMessage.lpFiles; ++i)
    {
        const MapiFileDesc& rFile = rMessage.lpFiles[i];
        const QString strPath = QString::fromLatin1(latin1(rFile.lpszPathName));
        QFile aFile(strPath);
        if (strPath.isEmpty() || !aFile.exists())
            return MAPI_E_ATTACHMENT_NOT_FOUND;
        if (!aFile.open(QIODevice::ReadOnly))
            return MAPI_E_ATTACHMENT_OPEN_FAILURE;
        const QByteArray aName = rFile.lpszFileName && *rFile.lpszFileName
                                     ? latin1(rFile.lpszFileName)
                                     : QFileInfo(strPath).fileName().toLatin1();
        listAttachments.append({aName, aFile.readAll()});
    }

    // Base64 has no underscore, so an encoded attachment cannot contain the boundary.
    const QByteArray aBoundary = "=_quillmont_" + QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16);
    QByteArray aMail;
    if (rMessage.lpOriginator)
    {
        const QByteArray aName = latin1(rMessage.lpOriginator->lpszName);
        const QByteArray aAddress = withoutSmtpPrefix(latin1(rMessage.lpOriginator->lpszAddress));
        aMail += "From: " + headerText(aName) + " <" + aAddress + ">\r\n";
    }
    aMail += "To: " + aTo + "\r\n";
    aMail += "Subject: " + headerText(latin1(rMessage.lpszSubject)) + "\r\n";
    // The C locale keeps day and month names English, as mail headers require, whatever the user's
    // language.
    aMail += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).toLatin1() + "\r\n";
    aMail += "MIME-Version: 1.0\r\n";
    aMail += "Content-Type: multipart/mixed; boundary=\"" + aBoundary + "\"\r\n\r\n";
    aMail += "--" + aBoundary + "\r\n";
    aMail += "Content-Type: text/plain; charset=ISO-8859-1\r\n";
    aMail += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    aMail += crlf(latin1(rMessage.lpszNoteText)) + "\r\n";
    for (const auto& rAttachment : qAsConst(listAttachments))
    {
        aMail += "--" + aBoundary + "\r\n";
        aMail += "Content-Type: application/octet-stream; name=\"" + rAttachment.first + "\"\r\n";
        aMail += "Content-Transfer-Encoding: base64\r\n";
        aMail += "Content-Disposition: attachment; filename=\"" + rAttachment.first + "\"\r\n\r\n";
        aMail += wrapBase64(rAttachment.second);
    }
    aMail += "--" + aBoundary + "--\r\n";

    // The counter separates mails written within the same millisecond; it advances even if the
    // write then fails.
    const QString strFile = QDir(strOutbox).filePath(
        QStringLiteral("mail-%1-%2.eml")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz")))
            .arg(++iMessageNumber));
    // QSaveFile puts the file under its final name only on commit, so whoever watches the outbox
    // sees complete mails. A failed open, write or commit gives the same result code.
    QSaveFile aOut(strFile);
    if (!aOut.open(QIODevice::WriteOnly) || aOut.write(aMail) != aMail.size() || !aOut.commit())
        return MAPI_E_DISK_FULL;
    return SUCCESS_SUCCESS;
}

unsigned long mapiLogon(std::uintptr_t, const char*, const char*, FLAGS, unsigned long, LHANDLE* plhSession)
{
    unsigned long iResult = 0;
    if (takeInjected("MAPILogon", &iResult))
        return iResult;
    // Handles start at 1, which leaves 0 to mean "no session". The flag is not reset here and
    // stays in force until setLogonWithoutSession clears it.
    if (plhSession)
        *plhSession = bLogonWithoutSession ? 0 : iNextSession++;
    return SUCCESS_SUCCESS;
}

unsigned long mapiSendMail(LHANDLE, std::uintptr_t, const MapiMessage* pMessage, FLAGS, unsigned long)
{
    unsigned long iResult = 0;
    if (takeInjected("MAPISendMail", &iResult))
        return iResult;
    if (!pMessage)
        return MAPI_E_INVALID_MESSAGE;
    return writeMessage(*pMessage);
}

unsigned long mapiLogoff(LHANDLE, std::uintptr_t, FLAGS, unsigned long)
{
    unsigned long iResult = 0;
    if (takeInjected("MAPILogoff", &iResult))
        return iResult;
    return SUCCESS_SUCCESS;
}
} // namespace

QString outboxDirectory()
{
    const QString strEnvironment = qEnvironmentVariable("QUILLMONT_MAPI_OUTBOX");
    if (!strEnvironment.isEmpty())
        return strEnvironment;
    return QSettings().value(QStringLiteral("MAPI/OutboxDirectory")).toString();
}

// Decided once: isLoaded() and resolve() keep this answer even if the outbox setting changes
// later.
Library::Library() : bLoaded(!outboxDirectory().isEmpty()) {}

Library::~Library() = default;

// Callers must cast the pointer back to the matching LPMAPI type before calling it. It stays
// usable after the Library is gone, since the functions belong to the program itself.
void* Library::resolve(const char* strName) const
{
    if (!bLoaded || !strName)
        return nullptr;
    if (std::strcmp(strName, "MAPILogon") == 0)
        return reinterpret_cast<void*>(&mapiLogon);
    if (std::strcmp(strName, "MAPISendMail") == 0)
        return reinterpret_cast<void*>(&mapiSendMail);
    if (std::strcmp(strName, "MAPILogoff") == 0)
        return reinterpret_cast<void*>(&mapiLogoff);
    return nullptr;
}

void setInjectedResult(const char* strFunction, unsigned long iResult)
{
    if (iResult == 0)
        hashInjected.remove(QByteArray(strFunction));
    else
        hashInjected.insert(QByteArray(strFunction), iResult);
}

void setLogonWithoutSession(bool bWithout)
{
    bLogonWithoutSession = bWithout;
}
} // namespace SimpleMapi
