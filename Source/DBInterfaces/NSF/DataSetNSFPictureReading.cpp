// The pictures of a Notes record, read: from an attachment shown in a
// rich-text item, from a global attachment, and from a picture imported
// into rich text, which Notes keeps as bitmap records that the library's
// conversion context turns into a picture file again.

#include "DBInterfaces/NSF/DataSetNSF.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "Notes/NotesC.h"
#include "Prompt/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <new>
#include <vector>

namespace
{
QString statusReport(LNSTATUS uStatus)
{
    return NotesInterface::getErrorCodeText(uStatus);
}

// The function-level calls, by ordinal.
using ITEM_INFO_FUNCTION = STATUS (*)(NOTEHANDLE, const char*, WORD, BLOCKID*, WORD*, BLOCKID*, DWORD*);
using OBJECT_QUERY_FUNCTION = BOOL (*)(NOTEHANDLE, BLOCKID*);
using EXTRACT_FUNCTION = STATUS (*)(NOTEHANDLE, BLOCKID, const void*, WORD, NOTESC_EXTRACT_CALLBACK, void*);
using BITMAP_FEED_FUNCTION = STATUS (*)(DHANDLE*, WORD, const void*, DWORD);
using BITMAP_CONVERT_FUNCTION = STATUS (*)(DHANDLE, DWORD, DWORD, NOTESC_BITMAP_WRITER, void*);
using BITMAP_FREE_FUNCTION = STATUS (*)(DHANDLE*);

// The ordinal and the type argument belong together: the cast lets the compiler check nothing, so
// a wrong pairing would call with the wrong signature. The result can be null when the lookup
// fails, which is why callers test each pointer before they use it.
template <typename FUNCTION>
FUNCTION notesFunction(int iOrdinal)
{
    return reinterpret_cast<FUNCTION>(NotesC_GetProcByOrdinal(iOrdinal));
}

// Both ends of the range count: 149 and 152 pass, 148 and 153 do not, and 197 passes on its own.
// Records that fail this test are left out of what is fed to the conversion.
bool isBitmapRecord(std::uint16_t uSignature)
{
    return (uSignature >= 149 && uSignature <= 152) || uSignature == 197;
}

// Receives the converted picture: the user pointer is the QPixmap to fill.
WORD ConvertNBmpWriter(void* pParam, const unsigned char* pData, DWORD dwLength, DWORD)
{
    // This runs inside a call made by the library, so errors are caught here instead of unwinding
    // through foreign code. A thrown status becomes the return code, and a standard exception is
    // logged.
    try
    {
        if (pParam && pData)
        {
            // The bytes are copied and decoded during the call, so nothing keeps a pointer into
            // the library's buffer. The pixmap is assigned, not added to: if the writer were
            // called twice, the second picture would replace the first.
            const QByteArray aBytes(reinterpret_cast<const char*>(pData), static_cast<int>(dwLength));
            *static_cast<QPixmap*>(pParam) = PictureReader().readDataPixmap(aBytes);
        }
        return 0;
    }
    catch (LNSTATUS uStatus)
    {
        return static_cast<WORD>(uStatus);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "Notes bitmap convertion callback routine failed", __FILE__, Q_FUNC_INFO,
                          __LINE__);
        return 0;
    }
}

// Receives one chunk of an extracted object: the user pointer is the byte
// array the chunks are appended to.
WORD ExtractwithCallback(const unsigned char* pData, DWORD dwLength, void* pParam)
{
    try
    {
        // Each chunk lands behind the earlier ones, so chunks of 1000 and 500 bytes leave an array
        // of 1500. A null pointer adds nothing and is still answered with 0.
        if (pParam && pData)
            static_cast<QByteArray*>(pParam)->append(reinterpret_cast<const char*>(pData), static_cast<int>(dwLength));
        return 0;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "Could not load the attachment", __FILE__, Q_FUNC_INFO, __LINE__);
        return 0;
    }
}
} // namespace

// Three ways lead through here. Without a field name the attachment is looked up in the document;
// with both names it is looked up in that item; with a field name alone the item's attachments are
// tried in order. A null pixmap stands both for "no picture" and for an error, and the log tells
// errors apart in the cases that write to it.
QPixmap DataSetNSF::loadPixmap(const QString& strFieldName, const QString& strAttachmentName)
{
    try
    {
        if (isDocumentMissing())
            return QPixmap();
        // The name noted by an earlier attach no longer applies once another picture is asked for.
        // It is not set again here, so it stays empty after a load.
        strPhotoAttachmentName.clear();
        if (strFieldName.isEmpty())
        {
            if (strAttachmentName.isEmpty())
                return QPixmap();
            LNAttachment aAttachment;
            const LNSTATUS uStatus = aLNDocument.GetAttachment(getLNString(strAttachmentName), &aAttachment);
            // A record without this attachment is an ordinary case and leaves no trace in the log;
            // the other failures are reported below.
            if (uStatus == LNERR_OBJECT_NOT_FOUND)
                return QPixmap();
            if (uStatus != LNNOERROR)
            {
                QM_LOG_WARN(QStringLiteral("Global attachment '") + strAttachmentName +
                            QStringLiteral("' could not be loaded using document.GetAttachment(). ") +
                            statusReport(uStatus));
                return QPixmap();
            }
            // The LNAttachment overload is chosen here, which reads the picture by way of a
            // temporary file.
            return getPixmap(aAttachment);
        }
        const LNString aName = getLNString(strFieldName);
        // A missing item is tested for first, so that it does not reach GetItem and turn up in the
        // log as an error.
        if (!aLNDocument.HasItem(aName))
            return QPixmap();
        LNRichText aRichText;
        const LNSTATUS uStatus = aLNDocument.GetItem(aName, &aRichText);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(QStringLiteral("Richtext field ") + strFieldName + QStringLiteral(" could not be opened. ") +
                         statusReport(uStatus));
            return QPixmap();
        }
        if (aRichText.IsNull() || !aRichText.HasAttachments())
            return QPixmap();
        if (!strAttachmentName.isEmpty())
        {
            LNRTAttachment aAttachment;
            if (aRichText.GetAttachment(getLNString(strAttachmentName), &aAttachment) != LNNOERROR)
                return QPixmap();
            // The field name goes along because the overload for rich-text attachments chooses its
            // way of reading by whether that name is empty.
            return getPixmap(aAttachment, strFieldName);
        }
        LNRTCursor aCursor;
        if (aRichText.GetCursor(&aCursor) != LNNOERROR)
            return QPixmap();
        LNRTAttachment aAttachment;
        // The walk ends at the first status other than LNNOERROR, which includes the plain end of
        // the item. A null picture does not end it; the next attachment gets its turn.
        while (aCursor.GotoNext(LNRTTYPE_ATTACHMENT, &aAttachment) == LNNOERROR)
        {
            const QString strName = getStringFromLNString(aAttachment.GetAttachmentName());
            // The name is judged before any bytes are fetched, so attachments of other kinds cost
            // no extraction.
            if (!Functions::isThisPictureTypeSupported(strName, false))
                continue;
            const QPixmap aPixmap = getPixmap(aAttachment, strFieldName);
            if (!aPixmap.isNull())
                return aPixmap;
        }
        return QPixmap();
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Could not load the attachment '") + strAttachmentName + QStringLiteral("'. ") +
                     statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, QStringLiteral("Could not load the attachment ") + strAttachmentName, __FILE__,
                          Q_FUNC_INFO, __LINE__);
    }
    catch (...)
    {
        QM_LOG_ERROR(QStringLiteral("Could not load the attachment ") + strAttachmentName);
    }
    // The handlers above log and then arrive here, so a caller sees a null pixmap and no
    // exception.
    return QPixmap();
}

// Without a field name the picture is read through the document attachment behind the rich-text
// one. Otherwise the function-level calls work in a fixed order: the item lookup fills a block,
// the block is tested for an object, and the object is extracted into memory with no file in
// between.
QPixmap DataSetNSF::getPixmap(LNRTAttachment aRTAttachment, const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    if (aRTAttachment.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("rtAttachment is NULL"));
        return QPixmap();
    }
    if (strFieldName.isEmpty())
    {
        LNAttachment aAttachment;
        if (aRTAttachment.GetAttachment(&aAttachment) == LNNOERROR)
            return getPixmap(aAttachment);
    }
    const auto pItemInfo = notesFunction<ITEM_INFO_FUNCTION>(NOTESC_ORDINAL_ITEM_INFO);
    const auto pQueryObject = notesFunction<OBJECT_QUERY_FUNCTION>(NOTESC_ORDINAL_OBJECT_QUERY);
    const auto pExtract = notesFunction<EXTRACT_FUNCTION>(NOTESC_ORDINAL_EXTRACT);
    // All three pointers are tested before the first is called, so the sequence does not stop
    // halfway for want of a function.
    if (!pItemInfo || !pQueryObject || !pExtract)
    {
        QM_LOG_ERROR(QStringLiteral("The IBM Notes object extraction could not be loaded."));
        return QPixmap();
    }
    const NOTEHANDLE hNote = aLNDocument.GetNoteHandle(TRUE);
    const LNString aName = NotesInterface::getLNString(strFieldName);
    BLOCKID aBlock{0, 0};
    // The name is passed as platform text with its length in bytes, not in QString characters,
    // since the two counts can differ. Of the results just the block is wanted, so the other
    // output pointers are null.
    const LNSTATUS uStatus = pItemInfo(hNote, aName.GetPlatformTextPtr(), static_cast<WORD>(aName.GetByteLength()),
                                       &aBlock, nullptr, nullptr, nullptr);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Could not retrieve note info. ") + statusReport(uStatus));
        return QPixmap();
    }
    // An item without an object is no error, so it gives a null pixmap and no warning.
    if (!pQueryObject(hNote, &aBlock))
        return QPixmap();
    QByteArray aBytes;
    // ExtractwithCallback appends to aBytes through the last argument. The array therefore has to
    // outlive this call, and it is complete only once the call has returned.
    const LNSTATUS uExtracted = pExtract(hNote, aBlock, nullptr, 0, &ExtractwithCallback, &aBytes);
    if (uExtracted != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Could not extract embedded picture. ") + statusReport(uExtracted));
        return QPixmap();
    }
    QPixmap aPixmap;
    if (!aBytes.isEmpty())
        aPixmap = PictureReader().readDataPixmap(aBytes);
    return aPixmap;
    QM_NSF_GUARD_END(QPixmap(), QStringLiteral("Could not extract embedded picture. "))
}

// The library writes the attachment to disk and the reader loads it from there. The picture has to
// be read before the file is removed.
QPixmap DataSetNSF::getPixmap(LNAttachment aAttachment)
{
    QM_NSF_GUARD_BEGIN
    if (aAttachment.IsNull())
    {
        QM_LOG_ERROR(QStringLiteral("aLNAttachment is NULL"));
        return QPixmap();
    }
    // A file of its own for the attachment, gone when this ends.
    QTemporaryFile aFile(QDir::tempPath() + QStringLiteral("/XXXXXXXX"));
    if (!aFile.open())
        return QPixmap();
    // The placeholder letters are replaced when the file is opened, so the final name can be asked
    // for only after that.
    const QString strFileName = aFile.fileName();
    // Closing gives up the handle but keeps the file under its name, so the library can write to
    // the path. QTemporaryFile still removes it on destruction, also when a later step throws.
    aFile.close();
    aAttachment.Detach(getLNString(strFileName));
    QPixmap aPixmap;
    if (QFileInfo::exists(strFileName))
        aPixmap = PictureReader().readFilePixmap(strFileName);
    aFile.remove();
    return aPixmap;
    QM_NSF_GUARD_END(QPixmap(), QStringLiteral("Could not load the attachment. "))
}

QPixmap DataSetNSF::exportPixmap(int iFieldID)
{
    QM_GUARD_BEGIN
    const QString strFieldName = getFieldName(iFieldID);
    if (strFieldName.isEmpty())
        return QPixmap();
    strPhotoAttachmentName.clear();
    return getFirstBitmapInRichtextField(strFieldName);
    QM_GUARD_END(QPixmap())
}

// The first graphic of the item decides: when it is not a bitmap the result is null, and later
// graphics are not looked at. For a bitmap, its records are fed one after the other into a
// context, the context is converted through ConvertNBmpWriter, and then it is freed.
QPixmap DataSetNSF::getFirstBitmapInRichtextField(const QString& strFieldName)
{
    // Declared outside the try block so that the code behind the handlers can still reach it. Zero
    // means that there is no context to free.
    DHANDLE hContext = 0;
    try
    {
        if (isDocumentMissing())
            return QPixmap();
        const LNString aName = getLNString(strFieldName);
        if (strFieldName.isEmpty() || !aLNDocument.HasItem(aName))
            return QPixmap();
        LNRichText aRichText;
        if (aLNDocument.GetItem(aName, &aRichText) != LNNOERROR || aRichText.IsEmpty())
            return QPixmap();
        LNRTCursor aCursor;
        LNSTATUS uStatus = aRichText.GetCursor(&aCursor);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(QStringLiteral("Cursor could not be positioned at the beginning. ") + statusReport(uStatus));
            return QPixmap();
        }
        LNGraphic aGraphic;
        uStatus = aCursor.GotoFirst(LNRTTYPE_GRAPHIC, &aGraphic);
        if (uStatus == LNWARN_NOT_FOUND)
            return QPixmap();
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(QStringLiteral("Cursor could not be positioned at the beginning of first LNRTTYPE_GRAPHIC. ") +
                        statusReport(uStatus));
            return QPixmap();
        }
        if (aGraphic.IsNull() || aGraphic.GetGraphicType() != LNGRAPHICTYPE_BITMAP)
            return QPixmap();
        LNCompositeDataArray aRecords;
        uStatus = aGraphic.GetCDRecords(&aRecords);
        // These two statuses are taken as "no picture to show" and stay out of the log.
        if (uStatus == LNERR_CD_RECORDS_UNREADABLE || uStatus == LNERR_NO_CD_RECORDS)
            return QPixmap();
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(NotesInterface::getErrorMessage(uStatus));
            return QPixmap();
        }
        const auto pFeed = notesFunction<BITMAP_FEED_FUNCTION>(NOTESC_ORDINAL_BITMAP_FEED);
        const auto pConvert = notesFunction<BITMAP_CONVERT_FUNCTION>(NOTESC_ORDINAL_BITMAP_CONVERT);
        const auto pFree = notesFunction<BITMAP_FREE_FUNCTION>(NOTESC_ORDINAL_BITMAP_FREE);
        // Tested before the first record is fed, so no context comes into being that could not be
        // freed again.
        if (!pFeed || !pConvert || !pFree)
        {
            QM_LOG_ERROR(QStringLiteral("The IBM Notes bitmap conversion could not be loaded."));
            return QPixmap();
        }
        for (LNINT i = 0; i < aRecords.GetCount(); ++i)
        {
            const LNCompositeData aRecord = aRecords[i];
            const std::uint16_t uSignature = aRecord.GetCDSignature();
            if (!isBitmapRecord(uSignature))
                continue;
            const LNINT iSize = aRecord.GetSize();
            // One record at a time: the buffer goes as soon as it was fed.
            std::vector<unsigned char> aBuffer;
            try
            {
                // The buffer is 256 bytes longer than the record, and resize fills the whole of it
                // with zeros. A record of 1000 bytes gets 1256, while the read and the feed below
                // are still told 1000.
                aBuffer.resize(static_cast<size_t>(iSize) + 256);
            }
            catch (const std::bad_alloc&)
            {
                QM_LOG_WARN(QStringLiteral("Bitmap segment skipped: no memory for %1 bytes.").arg(iSize));
                // The record is left out and the loop goes on, so one refused allocation does not
                // end the whole picture.
                continue;
            }
            uStatus = aRecord.Read(0, iSize, aBuffer.data());
            if (uStatus != LNNOERROR)
            {
                QM_LOG_WARN(QStringLiteral("Bitmap segment could not be read. ") + statusReport(uStatus));
                continue;
            }
            // The same handle variable goes by address with each record, so what the library
            // stores there on one call is passed on to the next. The records are fed in the order
            // of the array, with no sorting.
            uStatus = pFeed(&hContext, uSignature, aBuffer.data(), static_cast<DWORD>(iSize));
            if (uStatus == LNNOERROR)
                continue;
            const QString strUNID = getDocumentUniversalID();
            QM_LOG_WARN(QStringLiteral("Bitmap header could not be read. IBM Notes error number: ") +
                        QString::number(uStatus) + QStringLiteral(", error message: ") +
                        NotesInterface::getErrorMessage(uStatus) + QStringLiteral(", CD-record type: ") +
                        QString::number(uSignature) + QStringLiteral(", UNID: ") + strUNID +
                        QStringLiteral(", Segment-type: ") + QString::number(uSignature));
            // A corrupted bitmap refuses many records: the user is asked
            // once for the document, not once for every record.
            if (bBitmapQuestionAsked)
                continue;
            // Set before the dialog opens, because a modal dialog runs its own event loop and this
            // method could be entered again meanwhile. It is not reset in this method.
            bBitmapQuestionAsked = true;
            AppWin::endWait();
            const QMessageBox::StandardButton eAnswer =
                Prompter::question(pAppWin, tr("Bitmap cannot be loaded."),
                                   tr("An IBM Notes document contains an invalid or corrupted embedded bitmap.\n\n"
                                      "Would you like to see this document in IBM Notes?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            // The answer does not end the loop: the remaining records are still fed, and a later
            // refusal is logged without a second question.
            if (eAnswer == QMessageBox::Yes && pAppWin && pDBDatabase)
                pAppWin->openInLotusNotes(pDBDatabase->getServer(true), pDBDatabase->getFileNameAndPath(), strUNID);
        }
        QPixmap aPixmap;
        uStatus = pConvert(hContext, 0, 0, &ConvertNBmpWriter, &aPixmap);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(QStringLiteral("Bitmap could not be converted. ") + statusReport(uStatus));
            // Returning from inside the try block bypasses the cleanup at the end, so the context
            // is given back here.
            pFree(&hContext);
            return QPixmap();
        }
        // The pixmap was decoded from a copy of the bytes, so it does not depend on the context
        // that goes now.
        uStatus = pFree(&hContext);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(QStringLiteral("Convertion context could not be freed. ") + statusReport(uStatus));
            return QPixmap();
        }
        return aPixmap;
    }
    catch (LNSTATUS uStatus)
    {
        // Zeroed at the start, so the text logged below is a valid empty string should nothing be
        // written into it.
        char aText[512] = {0};
        LNGetErrorMessageText(uStatus, aText, sizeof(aText), 0);
        QM_LOG_ERROR(QStringLiteral("Error in method %1. IBM Notes error messsage: %2")
                         .arg(QString::fromLatin1(Q_FUNC_INFO), QString::fromUtf8(aText)));
    }
    catch (const char* pszText)
    {
        QM_LOG_ERROR(QStringLiteral("Error in %1. IBM Notes error messsage: %2")
                         .arg(QString::fromLatin1(Q_FUNC_INFO), QString::fromUtf8(pszText ? pszText : "")));
    }
    catch (const QString& strText)
    {
        QM_LOG_ERROR(QString::fromLatin1(Q_FUNC_INFO) + QStringLiteral(": ") + strText);
    }
    catch (...)
    {
        QM_LOG_ERROR(QStringLiteral("Could not get 1st picture embedded in field ") + strFieldName);
    }
    // A context left behind by a throw is given back.
    if (hContext != 0)
    {
        // The pointer is looked up afresh because the earlier one was local to the try block. The
        // paths inside that block end in a return, so this point is reached only after a handler
        // ran.
        if (const auto pFree = notesFunction<BITMAP_FREE_FUNCTION>(NOTESC_ORDINAL_BITMAP_FREE))
        {
            try
            {
                // An exception from the cleanup is swallowed: the error that led here is already
                // logged, and the result is a null pixmap either way.
                pFree(&hContext);
            }
            catch (...)
            {
            }
        }
    }
    return QPixmap();
}
