// The pictures of a Notes record, written: a file attachment in a rich-text
// item, a picture imported into a rich-text item, and a document-level
// (global) attachment; with the attachment housekeeping they need. Every
// write puts the new picture in before the old one goes, so a failed write
// leaves the document's picture as it was. Nothing here saves the document.

#include "DBInterfaces/NSF/DataSetNSF.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "DBInterfaces/NSF/NotesPictureFile.h"

#include <QFileInfo>

namespace
{
QString statusReport(LNSTATUS uStatus)
{
    return NotesInterface::getErrorCodeText(uStatus);
}

// The names of the attachments that a rich text shows, in order.
QStringList attachmentsShownIn(const LNRichText& rRichText)
{
    // Stays empty when the item shows no attachment or gives no cursor, so a caller cannot tell
    // these two apart. A name shown twice is listed twice.
    QStringList strListNames;
    if (!rRichText.HasAttachments())
        return strListNames;
    LNRTCursor aCursor;
    if (rRichText.GetCursor(&aCursor) != LNNOERROR)
        return strListNames;
    LNRTAttachment aAttachment;
    // The names are collected in full before a caller deletes anything, so the cursor does not
    // walk through content that is changing under it.
    while (aCursor.GotoNext(LNRTTYPE_ATTACHMENT, &aAttachment) == LNNOERROR)
        strListNames << DataSetNSF::getStringFromLNString(aAttachment.GetAttachmentName());
    return strListNames;
}

// Called after a picture file could not be written, with the name and the picture that failed.
// Without a main window nothing happens.
void runPluginCheck(const QString& strFileName, const QPixmap& aPixmap)
{
    if (pAppWin)
        pAppWin->checkPluginDir(strFileName, aPixmap, true);
}

// The suffix of a stored attachment name, or the default when there is none.
QString suffixOf(const QString& strOldAttachmentName)
{
    // The suffix comes without its dot and is the part after the last one: "face.old.png" gives
    // "png". An empty name gives "jpg".
    return strOldAttachmentName.isEmpty() ? QStringLiteral("jpg") : QFileInfo(strOldAttachmentName).suffix();
}
} // namespace

// The guard that the document methods run before they touch aLNDocument. It logs the null document
// itself, so callers just return their failure value.
bool DataSetNSF::isDocumentMissing()
{
    if (!aLNDocument.IsNull())
        return false;
    QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
    return true;
}

// --- rich-text items -------------------------------------------------------------------------

bool DataSetNSF::attachFileIntoRichtextField(FieldDef* pFieldDef, const QString& strFileName,
                                             const QString& strAttachmentName, bool bReplace)
{
    // The item is created or replaced below.
    forgetItemIndex();
    if (isDocumentMissing())
        return false;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    // Read from the definition, not from the document, so the item need not exist yet.
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    // Built ahead of the guard because the macro that closes the guard uses it too. A thrown error
    // is thus reported with the same file, attachment and field as a returned one.
    const QString strContext = QStringLiteral("Error while attaching file '") + strFileName +
                               QStringLiteral("' as attachment '") + strAttachmentName +
                               QStringLiteral("' into field '") + strFieldName + QStringLiteral("'. ");
    QM_NSF_GUARD_BEGIN
    const LNString aName = getLNString(strFieldName);
    LNRichText aRichText;
    // Stays empty when the item is new or bReplace is false, and then the deletion loop at the end
    // has nothing to do.
    QStringList strListOld;
    LNSTATUS uStatus = LNNOERROR;
    if (aLNDocument.HasItem(aName))
    {
        // The old names have to be read before the new attachment is made. Afterwards the new one
        // would be on the list as well and would be up for deletion.
        uStatus = aLNDocument.GetItem(aName, &aRichText);
        if (uStatus == LNNOERROR && bReplace)
            strListOld = attachmentsShownIn(aRichText);
    }
    else
        uStatus = aLNDocument.CreateItem(aName, LNRichText(), pFieldDef->getFlags(), LNITEMOPTION_KEEP_EXISTING,
                                         &aRichText);
    // From here each step runs only while the status is good, so the first failure skips the rest
    // and is the one that gets logged. The end cursor puts the new attachment behind what the item
    // already holds.
    LNRTCursor aEnd;
    if (uStatus == LNNOERROR)
        uStatus = aRichText.GetEndCursor(&aEnd);
    LNRTAttachment aNewAttachment;
    if (uStatus == LNNOERROR)
        uStatus = aRichText.CreateAttachment(getLNString(strFileName), aEnd, getLNString(strAttachmentName), TRUE,
                                             &aNewAttachment);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(strContext + statusReport(uStatus));
        return false;
    }
    // The new picture is in: what the field showed before goes now. A
    // deletion that fails leaves an extra attachment, not a lost picture.
    for (const QString& strOld : qAsConst(strListOld))
    {
        // Deletion goes by name, so an old attachment called "Face.JPG" cannot be told from a new
        // "face.jpg". Such a name is passed over, because deleting it could take away the picture
        // just stored.
        if (strOld.compare(strAttachmentName, Qt::CaseInsensitive) == 0)
            continue;
        const LNSTATUS uDeleted = aLNDocument.DeleteAttachment(getLNString(strOld), TRUE);
        if (uDeleted != LNNOERROR)
            QM_LOG_ERROR(QStringLiteral("Could not delete the attachment '") + strOld +
                         QStringLiteral("'. IBM Notes error code: ") + QString::number(uDeleted) +
                         QStringLiteral(", which means: ") + NotesInterface::getErrorMessage(uDeleted));
    }
    // A failed deletion of an old attachment is logged but does not change the result: true says
    // that the new one is in.
    return true;
    QM_NSF_GUARD_END(false, strContext)
}

// An existing item that is to be kept gets the picture imported in place. In the other cases, a
// replacement or a new item, the content is first built in a rich text of its own and then stored
// in the document.
bool DataSetNSF::importFileIntoRichtextField(FieldDef* pFieldDef, const QString& strFileName, bool bReplace)
{
    // The item is created or replaced below.
    forgetItemIndex();
    if (isDocumentMissing())
        return false;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    const QString strContext = QStringLiteral("Error while importing file '") + strFileName +
                               QStringLiteral("' into field '") + strFieldName + QStringLiteral("'. ");
    QM_NSF_GUARD_BEGIN
    const LNString aName = getLNString(strFieldName);
    // Asked once and remembered, because the item may be deleted further down and the recovery
    // still has to know that there was one.
    const bool bExists = aLNDocument.HasItem(aName);
    LNSTATUS uStatus = LNNOERROR;
    if (bExists && !bReplace)
    {
        // In front of what the item holds.
        LNRichText aRichText;
        LNRTCursor aStart;
        uStatus = aLNDocument.GetItem(aName, &aRichText);
        if (uStatus == LNNOERROR)
            uStatus = aRichText.GetCursor(&aStart);
        if (uStatus == LNNOERROR)
            uStatus = aRichText.Import(getLNString(strFileName), aStart, LNString());
    }
    else
    {
        // The new content is made apart; the item is exchanged only once
        // the import succeeded, and a failed exchange puts the old one back.
        LNRichText aNewValue;
        LNRTCursor aStart;
        // This cursor belongs to a rich text that is not part of the document, so a file that
        // cannot be imported leaves the item as it was.
        uStatus = aNewValue.GetCursor(&aStart);
        if (uStatus == LNNOERROR)
            uStatus = aNewValue.Import(getLNString(strFileName), aStart, LNString());
        LNRichText aOldValue;
        if (uStatus == LNNOERROR && bExists)
        {
            // The old value is fetched before the item is deleted, since it is what the recovery
            // is made from. If the fetch fails, the deletion and the exchange are both skipped.
            uStatus = aLNDocument.GetItem(aName, &aOldValue);
            if (uStatus == LNNOERROR)
                uStatus = aLNDocument.DeleteItem(aName);
        }
        if (uStatus == LNNOERROR)
        {
            // A thrown status is caught here and not left to the outer guard, because leaving the
            // block would bypass the recovery just below.
            try
            {
                uStatus =
                    aLNDocument.CreateItem(aName, aNewValue, pFieldDef->getFlags(), LNITEMOPTION_KEEP_EXISTING);
            }
            catch (LNSTATUS uThrown)
            {
                uStatus = uThrown;
            }
            // The old content returns with its own flags, not with those of the field definition.
            // The status keeps the original failure, so the method still logs it and returns false
            // after a recovery.
            if (uStatus != LNNOERROR && bExists)
                aLNDocument.CreateItem(aName, aOldValue, aOldValue.GetFlags(), LNITEMOPTION_KEEP_EXISTING);
        }
    }
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(strContext + statusReport(uStatus));
        return false;
    }
    return true;
    QM_NSF_GUARD_END(false, strContext)
}

// The item itself stays; what goes are the attachments it shows. An empty name or a missing item
// counts as done, and failures of single deletions are logged without changing the result.
bool DataSetNSF::deleteAllAttachmentsInThisField(const QString& strFieldName)
{
    if (isDocumentMissing())
        return false;
    const QString strContext =
        QStringLiteral("Could not delete the attachments in field '") + strFieldName + QStringLiteral("'. ");
    QM_NSF_GUARD_BEGIN
    const LNString aName = getLNString(strFieldName);
    if (strFieldName.isEmpty() || !aLNDocument.HasItem(aName))
        return true;
    LNRichText aRichText;
    const LNSTATUS uStatus = aLNDocument.GetItem(aName, &aRichText);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("The field '") + strFieldName + QStringLiteral("' cannot be found. ") +
                     statusReport(uStatus));
        return true;
    }
    // One failed deletion does not stop the loop, so the remaining attachments still get their
    // turn.
    for (const QString& strAttachment : attachmentsShownIn(aRichText))
    {
        const LNSTATUS uDeleted = aLNDocument.DeleteAttachment(getLNString(strAttachment), TRUE);
        if (uDeleted != LNNOERROR)
            QM_LOG_ERROR(QStringLiteral("Could not delete the attachment '") + strAttachment + QStringLiteral("'. ") +
                         statusReport(uDeleted));
    }
    return true;
    QM_NSF_GUARD_END(false, strContext)
}

bool DataSetNSF::deleteAttachment(const QString& strAttachmentName)
{
    if (isDocumentMissing())
        return false;
    const QString strContext =
        QStringLiteral("Could not delete the attachment '") + strAttachmentName + QStringLiteral("'. ");
    QM_NSF_GUARD_BEGIN
    const LNString aName = getLNString(strAttachmentName);
    // An attachment that is not there counts as deleted, so calling this twice with one name
    // returns true both times.
    if (!aLNDocument.HasAttachment(aName))
        return true;
    const LNSTATUS uStatus = aLNDocument.DeleteAttachment(aName, TRUE);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(strContext + statusReport(uStatus));
        return false;
    }
    return true;
    QM_NSF_GUARD_END(false, strContext)
}

// --- global attachments ----------------------------------------------------------------------

bool DataSetNSF::attachFile(const QString& strAttachmentName, const QString& strFileName, bool bFlag)
{
    if (isDocumentMissing())
        return false;
    const QString strContext = QStringLiteral("Could not create the attachment '") + strAttachmentName +
                               QStringLiteral("' from this file '") + strFileName + QStringLiteral("'. ");
    QM_NSF_GUARD_BEGIN
    const LNString aName = getLNString(strAttachmentName);
    // The library takes no second attachment of a name. The one there is
    // kept in a file until the new one is in, and comes back when the new
    // one cannot be made.
    NotesPictureFile aBackup(QStringLiteral("Quillmont-Old"), QStringLiteral("bin"), false);
    // Becomes true only when the old attachment has really been written to the backup file. The
    // recovery relies on this, so that it does not attach a file without the old content.
    bool bBackedUp = false;
    if (aLNDocument.HasAttachment(aName))
    {
        // The order matters: the backup name is reserved first, the old attachment is written to
        // it, and the deletion follows. When no name can be reserved, the detach is not tried.
        bBackedUp = aBackup.reserve() && aLNDocument.Detach(aName, getLNString(aBackup.fileName())) == LNNOERROR;
        const LNSTATUS uDeleted = aLNDocument.DeleteAttachment(aName, TRUE);
        if (uDeleted != LNNOERROR)
            QM_LOG_WARN(QStringLiteral("Global attachment '") + strAttachmentName +
                        QStringLiteral("' could not be deleted. ") + statusReport(uDeleted));
    }
    LNSTATUS uStatus = LNNOERROR;
    try
    {
        uStatus = aLNDocument.CreateAttachment(getLNString(strFileName), aName, bFlag ? TRUE : FALSE);
    }
    catch (LNSTATUS uThrown)
    {
        // Told like a returned one; the old attachment still comes back.
        uStatus = uThrown;
    }
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(strContext + statusReport(uStatus));
        // The old attachment is put back only if the name is free. When its deletion had failed it
        // is still in the document, and a second one of that name would be refused.
        if (bBackedUp && !aLNDocument.HasAttachment(aName))
            aLNDocument.CreateAttachment(getLNString(aBackup.fileName()), aName, bFlag ? TRUE : FALSE);
        // False also after the old attachment came back: the result speaks for the new file alone.
        return false;
    }
    return true;
    QM_NSF_GUARD_END(false, strContext)
}

bool DataSetNSF::detachGlobalAttachment(const QString& strAttachmentName, const QString& strFileName)
{
    if (isDocumentMissing())
        return false;
    const QString strContext = QStringLiteral("Could not detach attachment '") + strAttachmentName +
                               QStringLiteral("' into this file '") + strFileName + QStringLiteral("'. ");
    QM_NSF_GUARD_BEGIN
    const LNString aName = getLNString(strAttachmentName);
    // Here a missing attachment is a failure, unlike in deleteAttachment, because the caller
    // expects a file afterwards. It is not logged.
    if (strAttachmentName.isEmpty() || !aLNDocument.HasAttachment(aName))
        return false;
    const LNSTATUS uStatus = aLNDocument.Detach(aName, getLNString(strFileName));
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(strContext + statusReport(uStatus));
        return false;
    }
    return true;
    QM_NSF_GUARD_END(false, strContext)
}

// The list is flat and alternates name and size as text: two attachments give "a.jpg", "1200",
// "b.pdf", "5000". Its length is therefore even, and readers have to step by two.
QStringList DataSetNSF::getAttachmentNames()
{
    if (isDocumentMissing())
        return QStringList();
    QM_NSF_GUARD_BEGIN
    QStringList strListPairs;
    if (!aLNDocument.HasAttachments())
        return strListPairs;
    LNAttachmentArray aAttachments;
    const LNSTATUS uStatus = aLNDocument.GetAttachments(&aAttachments);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("document.GetAttachments() failed. ") + statusReport(uStatus));
        return QStringList();
    }
    for (LNINT i = 0; i < aAttachments.GetCount(); ++i)
    {
        const LNAttachment aAttachment = aAttachments[i];
        strListPairs << getStringFromLNString(aAttachment.GetAttachmentName())
                     << QString::number(aAttachment.GetFileSize());
    }
    return strListPairs;
    QM_NSF_GUARD_END(QStringList(), QStringLiteral("document.GetAttachments() failed. "))
}

// Two passes over the names: first for the given name with a picture ending, then for the first
// attachment that looks like a picture at all. The names keep the order in which the document
// lists them, and that order decides between several matches.
QString DataSetNSF::getPhotoFilename(const QString& strAttachmentName, int)
{
    QM_GUARD_BEGIN
    if (isDocumentMissing())
        return QString();
    const QStringList strListPairs = getAttachmentNames();
    QStringList strListNames;
    // Steps over the sizes: of four entries, those at 0 and 2 are taken.
    for (int i = 0; i < strListPairs.size(); i += 2)
        strListNames << strListPairs.at(i);
    // Case does not matter in the comparison. The outer loop runs over the attachments, so for
    // "face" a document listing "face.tif" before "face.gif" gives "face.tif", although .GIF comes
    // first here.
    static const QStringList strListExpected{QStringLiteral(".GIF"), QStringLiteral(".JPG"), QStringLiteral(".BMP"),
                                             QStringLiteral(".TIF")};
    for (const QString& strName : qAsConst(strListNames))
        for (const QString& strEnding : strListExpected)
            if (strName.compare(strAttachmentName + strEnding, Qt::CaseInsensitive) == 0)
                return strName;
    static const QStringList strListPictures{QStringLiteral(".gif"),  QStringLiteral(".jpg"), QStringLiteral(".bmp"),
                                             QStringLiteral(".tif"),  QStringLiteral(".tiff"),
                                             QStringLiteral(".pcx"), QStringLiteral(".cdr")};
    // The order counts in this pass. With "scan.jpg" before "cv.pdf" the answer is "scan.jpg";
    // with "cv.pdf" first it is empty. A "notes.txt" in front is simply passed over.
    for (const QString& strName : qAsConst(strListNames))
    {
        if (strName.isEmpty())
            continue;
        for (const QString& strEnding : strListPictures)
            if (strName.endsWith(strEnding, Qt::CaseInsensitive))
                return strName;
        // A document with a CV in front of its pictures names no photo.
        if (strName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return QString();
    }
    return QString();
    QM_GUARD_END(QString())
}

// --- the picture operations of a record ------------------------------------------------------

bool DataSetNSF::attachFile(FieldDef* pFieldDef, const QString& strOldAttachmentName,
                            const QString& strNewAttachmentHint, const QPixmap& aPixmap, bool)
{
    QM_GUARD_BEGIN
    if (isDocumentMissing())
        return false;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    // Cleared before anything is tried, so after a failure or a deletion no name of an earlier
    // picture remains. It is set again further down once the attachment is in.
    strPhotoAttachmentName.clear();
    // A null picture is a request to remove the present one, so the item loses its attachments and
    // no file is written.
    if (aPixmap.isNull())
        return deleteAllAttachmentsInThisField(strFieldName);
    NotesPictureFile aFile(strNewAttachmentHint, suffixOf(strOldAttachmentName), true);
    if (!aFile.write(aPixmap))
    {
        runPluginCheck(aFile.fileName(), aPixmap);
        return false;
    }
    // The attachment takes the file's own name with its ending but without the folder. It is asked
    // for after the write and before the file is removed.
    const QString strAttachmentName = QFileInfo(aFile.fileName()).fileName();
    const bool bAttached = attachFileIntoRichtextField(pFieldDef, aFile.fileName(), strAttachmentName, true);
    // The file goes whether or not attaching worked. Unlike in attachGlobally, a failed removal
    // does not count against the result.
    aFile.remove();
    if (bAttached)
        strPhotoAttachmentName = strAttachmentName;
    return bAttached;
    QM_GUARD_END(false)
}

bool DataSetNSF::attachGlobally(const QString& strOldAttachmentName, const QString& strNewAttachmentHint,
                                const QPixmap& aPixmap, bool bFlag)
{
    QM_GUARD_BEGIN
    if (isDocumentMissing())
        return false;
    // No deletion is meant by a null picture here, unlike in the rich-text variant: it is refused,
    // and the attachments stay as they are.
    if (aPixmap.isNull())
    {
        QM_LOG_WARN(QStringLiteral("aPixmap is NULL"));
        return false;
    }
    NotesPictureFile aFile(strNewAttachmentHint, QLatin1Char('.') + suffixOf(strOldAttachmentName), true);
    if (!aFile.write(aPixmap))
    {
        runPluginCheck(aFile.fileName(), aPixmap);
        return false;
    }
    // Global attachments are named without a file ending, and without the
    // unique part of the temporary file: the name is the one the hint
    // gives, which is the name the record's readers look for.
    const QString strAttachmentName = QFileInfo(aFile.plainName()).completeBaseName();
    // The overload for two names and a flag does the work, and it also deals with an attachment
    // that already has this name.
    bool bResult = attachFile(strAttachmentName, aFile.fileName(), bFlag);
    // The removal stands in front of the && on purpose: the other way round, a failed attach would
    // skip it and leave the file on disk.
    bResult = aFile.remove() && bResult;
    if (!bResult)
        return false;
    // Noted before the old attachment is dealt with, so it names the new picture even when that
    // last deletion fails.
    strPhotoAttachmentName = strAttachmentName;
    // Only now that the new picture is in does the old one go.
    if (!strOldAttachmentName.isEmpty() && strOldAttachmentName.compare(strAttachmentName, Qt::CaseInsensitive) != 0)
        bResult = deleteAttachment(strOldAttachmentName);
    // An old name that differs from the new one in case alone is not deleted, since attachFile has
    // already replaced that attachment. When a deletion is tried and fails, the result is false
    // although the new picture is in the document.
    return bResult;
    QM_GUARD_END(false)
}

bool DataSetNSF::importPixmap(FieldDef* pFieldDef, const QPixmap& aPixmap, bool bReplace)
{
    QM_GUARD_BEGIN
    if (isDocumentMissing())
        return false;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    // A null picture empties the field by storing an empty text in it, so no import is tried.
    if (aPixmap.isNull())
        return saveRichTextField(pFieldDef, QString());
    // The file is just a carrier for the import, so it needs no hint for its name.
    NotesPictureFile aFile(QString(), QStringLiteral("jpg"), false);
    if (!aFile.write(aPixmap))
    {
        runPluginCheck(aFile.fileName(), aPixmap);
        return false;
    }
    bool bResult = importFileIntoRichtextField(pFieldDef, aFile.fileName(), bReplace);
    // As in attachGlobally, the removal comes first so that it also runs after a failed import. A
    // file that cannot be removed turns the result to false.
    bResult = aFile.remove() && bResult;
    return bResult;
    QM_GUARD_END(false)
}
