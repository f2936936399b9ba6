/*
 * Turns a mail message into a message file in the outbox and gives access to its subject, body and
 * delivered file. deliverMail checks the outbox and recipients, loads the attachments, builds the
 * whole MIME text in memory and writes it in one go. It then notes the file path in the item
 * $DeliveredFile and lets keepCopy store a copy in the user's mail database. The message's items
 * are the shared state: the recipients, sender, subject and body are all read from them at
 * delivery.
 */
#include "Notes/LNMailMessage.h"
#include "Notes/LNRichText.h"
#include "Notes/NotesInternal.h"
#include "Notes/NotesStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

using namespace NotesCore;

namespace
{
// Header values never carry line breaks: a subject or name cannot add headers.
QString headerText(const QString& strText)
{
    QString strClean = strText;
    strClean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    bool bAscii = true;
    // Characters outside 32 to 126 need encoding, and a tab counts among them. "Grüße" becomes
    // =?UTF-8?B?R3LDvMOfZQ==?=, while plain ASCII text is passed through readable.
    for (const QChar c : strClean)
        if (c.unicode() > 126 || c.unicode() < 32)
            bAscii = false;
    if (bAscii)
        return strClean;
    return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(strClean.toUtf8().toBase64()) + QStringLiteral("?=");
}

QString quotedName(const QString& strName)
{
    QString strClean = strName;
    strClean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Backslashes are doubled before quotes are escaped. In the other order, the backslash put
    // before a quote would itself be doubled and the quote would end the string early. The name
    // a"b comes out as "a\"b".
    strClean.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + headerText(strClean) + QLatin1Char('"');
}

// Breaks the base64 text into lines of 76 characters, the MIME limit. 100 bytes give 136
// characters, so one line of 76 and one of 60; empty data gives no line at all.
QByteArray base64Lines(const QByteArray& aData)
{
    const QByteArray aEncoded = aData.toBase64();
    QByteArray aResult;
    for (int i = 0; i < aEncoded.size(); i += 76)
        aResult += aEncoded.mid(i, 76) + "\r\n";
    return aResult;
}

QString itemText(const NoteImpl& rNote, const QString& strName, const QString& strSeparator)
{
    const auto pItem = rNote.findItem(strName);
    // A missing item and an empty one both give an empty string, which deliverMail relies on for
    // its recipient check.
    return pItem ? pItem->asTexts().join(strSeparator) : QString();
}

// Keeps a copy of the sent message in the user's mail database.
void keepCopy(NoteImpl* pMessage)
{
    const auto& pSession = pMessage->pSession;
    if (!pSession || pSession->strMailFile.isEmpty())
        return;
    auto pDb = std::make_shared<DbImpl>(pSession);
    pDb->strPathArgument = pSession->strMailFile;
    // The copy is an extra: with no mail file, or one that does not open, the function ends
    // quietly and the delivery still counts as done.
    if (pDb->open() != LNNOERROR)
        return;
    NoteImpl aCopy(pSession);
    aCopy.pDb = pDb;
    // The copy keeps the message's UNID, the same one that stands in the Message-ID header.
    aCopy.strUnid = pMessage->strUnid;
    aCopy.bOpen = true;
    aCopy.aCreated = pMessage->aCreated;
    // The items are copied one by one rather than shared, so saving the copy works on its own data
    // and leaves the message's items alone.
    for (const auto& pItem : pMessage->listItems)
        aCopy.listItems.push_back(std::make_shared<ItemData>(*pItem));
    auto pPosted = std::make_shared<ItemData>();
    pPosted->strName = QStringLiteral("PostedDate");
    pPosted->uType = LNITEMTYPE_DATETIMES;
    pPosted->uFlags = LNITEMFLAGS_SUMMARY;
    pPosted->listDates << DateTimeValue::fromDateTime(QDateTime::currentDateTime());
    aCopy.listItems.push_back(pPosted);
    for (const auto& pAttachment : pMessage->listAttachments)
    {
        auto pCopied = std::make_shared<AttachmentData>(*pAttachment);
        // Marked as new because the attachments are new to this database, whatever their state in
        // the message.
        pCopied->bNew = true;
        aCopy.listAttachments.push_back(pCopied);
    }
    NotesStore::saveNote(pDb.get(), &aCopy);
}
} // namespace

// The order matters: outbox, recipients and attachment data are settled before anything is
// written, so a failure in one of them leaves no message file. $DeliveredFile and the copy follow
// only after the file is in place.
LNSTATUS NotesCore::deliverMail(NoteImpl* pMessage, QString* pstrFile)
{
    const auto& pSession = pMessage->pSession;
    QString strOutbox = pSession ? pSession->strOutbox : QString();
    if (strOutbox.isEmpty())
        strOutbox = qEnvironmentVariable("QUILLMONT_NOTES_OUTBOX");
    // mkpath creates missing parent directories and also succeeds when the directory already
    // exists.
    if (strOutbox.isEmpty() || !QDir().mkpath(strOutbox))
        return LNERR_NO_OUTBOX;
    const QString strRecipients = itemText(*pMessage, QStringLiteral("SendTo"), QStringLiteral(", "));
    if (strRecipients.trimmed().isEmpty())
        return LNERR_INVALID_ARGUMENT;
    // Attachment data may not be in memory yet, and the loop that builds the parts below reads
    // aData directly.
    for (const auto& pAttachment : pMessage->listAttachments)
        if (LNSTATUS uStatus = pMessage->loadAttachmentData(pAttachment.get()))
            return uStatus;

    QString strBody;
    // Rich text is sent as its plain text; a body of another type is sent with one entry per line.
    for (const auto& pItem : pMessage->listItems)
        if (pItem->strName.compare(QLatin1String("Body"), Qt::CaseInsensitive) == 0)
            strBody = pItem->uType == LNITEMTYPE_RICHTEXT ? pItem->plainText() : pItem->asTexts().join(QLatin1Char('\n'));
    // The underscore is not in the base64 alphabet, so no encoded body or attachment can contain
    // the boundary.
    const QString strBoundary = QStringLiteral("=_quillmont_") + pMessage->strUnid;
    const QDateTime aNow = QDateTime::currentDateTime();
    const int iOffset = aNow.offsetFromUtc() / 60;
    // The C locale keeps day and month names English, as mail dates require. The sign is taken
    // from the offset and the digits from its absolute value: -210 minutes gives "-0330".
    const QString strDate = QLocale::c().toString(aNow, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
                            QStringLiteral("%1%2%3")
                                .arg(iOffset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                .arg(std::abs(iOffset) / 60, 2, 10, QLatin1Char('0'))
                                .arg(std::abs(iOffset) % 60, 2, 10, QLatin1Char('0'));
    QByteArray aMessage;
    // Writes the value as it comes, so text from items must pass through headerText first, as the
    // calls below do.
    auto header = [&aMessage](const char* pszName, const QString& strValue) {
        aMessage += pszName;
        aMessage += ": ";
        aMessage += strValue.toUtf8();
        aMessage += "\r\n";
    };
    header("From", headerText(itemText(*pMessage, QStringLiteral("From"), QStringLiteral(", "))));
    header("To", headerText(strRecipients));
    header("Subject", headerText(itemText(*pMessage, QStringLiteral("Subject"), QStringLiteral(" "))));
    header("Date", strDate);
    header("Message-ID", QStringLiteral("<%1@notes.quillmont>").arg(pMessage->strUnid));
    header("MIME-Version", QStringLiteral("1.0"));
    header("Content-Type", QStringLiteral("multipart/mixed; boundary=\"%1\"").arg(strBoundary));
    aMessage += "\r\n";
    aMessage += "--" + strBoundary.toLatin1() + "\r\n";
    aMessage += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    aMessage += base64Lines(strBody.toUtf8());
    for (const auto& pAttachment : pMessage->listAttachments)
    {
        aMessage += "--" + strBoundary.toLatin1() + "\r\n";
        aMessage += "Content-Type: application/octet-stream; name=" + quotedName(pAttachment->strName).toUtf8() + "\r\n";
        aMessage += "Content-Disposition: attachment; filename=" + quotedName(pAttachment->strName).toUtf8() + "\r\n";
        aMessage += "Content-Transfer-Encoding: base64\r\n\r\n";
        aMessage += base64Lines(pAttachment->aData);
    }
    // The two hyphens after the boundary mark the end of the last part.
    aMessage += "--" + strBoundary.toLatin1() + "--\r\n";

    const QString strFile = QDir(strOutbox).filePath(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz-")) + pMessage->strUnid + QStringLiteral(".eml"));
    // QSaveFile writes to a temporary file and renames it on commit, so a program watching the
    // outbox does not find a half-written message under the final name.
    QSaveFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly) || aFile.write(aMessage) != aMessage.size() || !aFile.commit())
        return LNERR_FILE_WRITE;
    // An existing item is reused, so after a second delivery it names only the newer file. As this
    // happens before keepCopy, the stored copy carries the path too.
    auto pDelivered = pMessage->findItem(QStringLiteral("$DeliveredFile"));
    if (!pDelivered)
    {
        pDelivered = std::make_shared<ItemData>();
        pDelivered->strName = QStringLiteral("$DeliveredFile");
        pMessage->listItems.push_back(pDelivered);
    }
    pDelivered->listText = QStringList(strFile);
    keepCopy(pMessage);
    if (pstrFile)
        *pstrFile = strFile;
    return LNNOERROR;
}

LNSTATUS LNMailMessage::SetSubject(const LNString& rSubject)
{
    if (LNSTATUS uStatus = enter("LNMailMessage::SetSubject", {arg(rSubject)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    auto pItem = std::make_shared<ItemData>();
    pItem->strName = QStringLiteral("Subject");
    pItem->uFlags = LNITEMFLAGS_SUMMARY;
    pItem->listText << toQ(rSubject);
    // The old item goes first so that the note keeps a single Subject. An item object got earlier
    // still refers to the old data, not to the new subject.
    m_pNote->removeItem(pItem->strName);
    m_pNote->listItems.push_back(pItem);
    return LNNOERROR;
}

LNString LNMailMessage::GetSubject() const
{
    if (!m_pNote)
        return LNString();
    auto pItem = m_pNote->findItem(QStringLiteral("Subject"));
    return pItem ? toLN(pItem->asTexts().join(QLatin1Char(' '))) : LNString();
}

LNSTATUS LNMailMessage::GetBody(LNRichText* pBody) const
{
    if (LNSTATUS uStatus = enter("LNMailMessage::GetBody", {}))
        return result(uStatus);
    if (!pBody)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    *pBody = LNItem();
    // Looked up first because GetItem would answer LNERR_OBJECT_NOT_FOUND; a message without a
    // body is a normal case here and leaves pBody null with LNNOERROR.
    if (m_pNote->findItem(QStringLiteral("Body")))
        return GetItem(QStringLiteral("Body").toStdString(), pBody);
    return LNNOERROR;
}

LNString LNMailMessage::GetDeliveredFile() const
{
    if (!m_pNote)
        return LNString();
    auto pItem = m_pNote->findItem(QStringLiteral("$DeliveredFile"));
    // Empty until a delivery has succeeded, since only deliverMail creates the item.
    return pItem ? toLN(pItem->listText.value(0)) : LNString();
}
