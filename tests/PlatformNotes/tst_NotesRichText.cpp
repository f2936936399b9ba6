/*
 * Exercises rich text, attachments, picture import and outgoing mail against a real store, mostly
 * by saving a document, reopening it and checking what was stored. Tests that need a session build
 * their own named environment, start the session on it and do their work in an inner block, so
 * that documents, items and cursors are gone before Term ends the session. The helpers at the top
 * make input files, run the chunked reading loop and act as callbacks for the function-level
 * calls. Chunk and segment sizes are set through NotesControl, which is shared between tests and
 * therefore reset before each one.
 */
#include "tst_NotesRichText.h"
#include "NotesTestEnvironment.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace
{
// The picture is one solid colour, because the tests compare only its size after conversion, or
// its raw file bytes, and never single pixels.
QString writeImage(const QString& strDir, const QString& strName, const QSize& rSize, const char* pszFormat)
{
    QImage aImage(rSize, QImage::Format_RGB32);
    aImage.fill(QColor(10, 120, 200));
    const QString strPath = strDir + QLatin1Char('/') + strName;
    aImage.save(strPath, pszFormat);
    return strPath;
}

// The file is closed when aFile goes out of scope, so the data is written out before the caller
// uses the path. The name and the content need not agree: one test stores plain text as text.png.
QString writeFile(const QString& strDir, const QString& strName, const QByteArray& aData)
{
    const QString strPath = strDir + QLatin1Char('/') + strName;
    QFile aFile(strPath);
    aFile.open(QIODevice::WriteOnly);
    aFile.write(aData);
    return strPath;
}

// The rich-text reading loop of the Notes store.
QString readAll(const LNRichText& rText, int* piReads)
{
    LNString strPiece;
    LNRTCursor aReached, aEnd;
    // Without a range the read starts at the beginning of the text; aReached receives the position
    // where this piece stopped.
    LNSTATUS uStatus = rText.GetText(&strPiece, &aReached);
    QString strAll;
    *piReads = 1;
    // On entry to each pass strPiece holds a piece that has not been added yet, so it must be
    // appended before the next read overwrites it.
    while (uStatus == LNWARN_MORE_TEXT)
    {
        strAll += toQ(strPiece);
        rText.GetEndCursor(&aEnd);
        // aReached is both the start of this read and the place for the new stop position, which
        // is what moves the loop forward.
        uStatus = rText.GetText(aReached, aEnd, &strPiece, &aReached);
        ++*piReads;
    }
    // The last piece comes with LNNOERROR and not with LNWARN_MORE_TEXT, so the loop has not added
    // it. Any other status becomes a visible "<status n>" text, which makes the caller's
    // comparison fail and show the code.
    return uStatus == LNNOERROR ? strAll + toQ(strPiece) : QStringLiteral("<status %1>").arg(uStatus);
}

// Extraction callback: pParam is the caller's QByteArray, and each piece is appended, so the
// pieces must arrive in file order.
WORD collect(const unsigned char* pData, DWORD dwLength, void* pParam)
{
    static_cast<QByteArray*>(pParam)->append(reinterpret_cast<const char*>(pData), static_cast<int>(dwLength));
    return 0;
}

// Conversion callback: pParam is the caller's QImage. loadFromData replaces the whole image on
// each call, so this works only if the converted picture arrives in a single piece. The image
// format is recognised from the data itself.
WORD writePicture(void* pParam, const unsigned char* pData, DWORD dwLength, DWORD)
{
    static_cast<QImage*>(pParam)->loadFromData(pData, static_cast<int>(dwLength));
    return 0;
}
} // namespace

// Qt Test runs this before every test function. Without it a small chunk or segment size set by
// one test would still apply in the next.
void TestNotesRichText::init()
{
    NotesControl::reset();
}

// Reads the same stored text with a small and a large chunk size and expects the same result, so
// that no character is lost or doubled where two pieces meet.
void TestNotesRichText::textReadInChunks()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("rt-chunks"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("rt.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNRichText aBody;
        aDoc.CreateItem("Comments", LNRichText(), 8, 0x10000, &aBody);
        // The character U+1F600 takes two UTF-16 units; a piece boundary that cut it in half would
        // spoil the comparison with strWhole.
        const QString strFirst = QStringLiteral("0123456789abcdefghij"), strSecond = QStringLiteral("KLMNOPQRST\U0001F600uvw");
        aBody.Append(toLN(strFirst));
        // With TRUE the text starts on a new line, which reads back as the '\n' between the two
        // parts in strWhole.
        aBody.Append(toLN(strSecond), TRUE);
        aDoc.Save();
        const NOTEID iNoteID = aDoc.GetNoteID();
        aDoc.Close();

        aDb.GetDocument(iNoteID, &aDoc);
        aDoc.Open();
        LNRichText aRead;
        QCOMPARE(aDoc.GetItem("Comments", &aRead), LNNOERROR);
        const QString strWhole = strFirst + QLatin1Char('\n') + strSecond;
        int iReads = 0;
        NotesControl::setRichTextChunkSize(7);
        QCOMPARE(readAll(aRead, &iReads), strWhole);
        // The text has 20 + 1 + 14 = 35 characters (36 UTF-16 units), so pieces of at most 7 need
        // five reads or more.
        QVERIFY2(iReads >= 5, qPrintable(QString::number(iReads)));
        // The limit is now far above the length of the text, so the first read must already return
        // LNNOERROR.
        NotesControl::setRichTextChunkSize(1000);
        QCOMPARE(readAll(aRead, &iReads), strWhole);
        QCOMPARE(iReads, 1);
        // an empty rich text reads as empty at once
        LNRichText aEmpty;
        QCOMPARE(readAll(aEmpty, &iReads), QString());
        QCOMPARE(aEmpty.GetValueSize(), 0);
        aRead = LNItem();
        aDoc.Close();
        aDb.Close();
    }
    // Called after the block above, whose end destroys the database, document and item objects
    // that belong to this session.
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Needs no environment or session: these rich texts stand alone and belong to no document.
void TestNotesRichText::plainAndStyledText()
{
    LNRichText aPlain;
    aPlain.Append("only text");
    QVERIFY(aPlain.IsPlainText());
    QVERIFY(!aPlain.IsEmpty());
    LNRichText aStyled;
    aStyled.Append("some ");
    aStyled.AppendStyledText("bold");
    // One styled run is enough to make the text no longer plain, while GetText still returns all
    // of it joined, without the styling.
    QVERIFY(!aStyled.IsPlainText());
    LNString strText;
    aStyled.GetText(&strText);
    QCOMPARE(toQ(strText), QStringLiteral("some bold"));
    QVERIFY(LNRichText().IsEmpty());
}

// Attachments held by the document itself, without a rich text item. The two files differ in size
// (1000 and 20 bytes), so the size alone tells later which content is stored under a name.
void TestNotesRichText::documentAttachments()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("rt-attach"));
    const QString strFiles = TestSupport::newEmptyDir(QStringLiteral("rt-attach-files"));
    const QString strA = writeFile(strFiles, QStringLiteral("a.jpg"), QByteArray(1000, 'a'));
    const QString strB = writeFile(strFiles, QStringLiteral("b.gif"), QByteArray(20, 'b'));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("attach.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        QVERIFY(!aDoc.HasAttachments());
        QCOMPARE(aDoc.CreateAttachment(toLN(strA), "a.jpg", FALSE), LNNOERROR);
        QCOMPARE(aDoc.CreateAttachment(toLN(strB), "", FALSE), LNNOERROR); // the file's own name
        // Names are compared without regard to case: "B.GIF" collides with the b.gif that the line
        // before took from the file's own name.
        QCOMPARE(aDoc.CreateAttachment(toLN(strB), "B.GIF"), LNERR_ATTACHMENT_EXISTS);
        // An unreadable source file adds nothing; the list read after the save has just the two
        // good attachments.
        QCOMPARE(aDoc.CreateAttachment(toLN(strFiles + QStringLiteral("/missing.jpg")), "m.jpg"), LNERR_FILE_READ);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        const NOTEID iNoteID = aDoc.GetNoteID();
        aDoc.Close();

        aDb.GetDocument(iNoteID, &aDoc);
        aDoc.Open();
        QVERIFY(aDoc.HasAttachments());
        QVERIFY(aDoc.HasAttachment("A.JPG"));
        LNAttachmentArray aList;
        QCOMPARE(aDoc.GetAttachments(&aList), LNNOERROR);
        QStringList listPairs;
        for (int i = 0; i < aList.GetCount(); ++i)
            listPairs << toQ(aList[i].GetAttachmentName()) << QString::number(aList[i].GetFileSize());
        // Names and sizes are flattened into one list, so a single comparison checks the count,
        // the order of creation and both values.
        QCOMPARE(listPairs, (QStringList{"a.jpg", "1000", "b.gif", "20"}));

        const QString strOut = strFiles + QStringLiteral("/out.jpg");
        QCOMPARE(aDoc.Detach("a.jpg", toLN(strOut)), LNNOERROR);
        QFile aOut(strOut);
        QVERIFY(aOut.open(QIODevice::ReadOnly));
        QCOMPARE(aOut.readAll(), QByteArray(1000, 'a'));
        LNAttachment aMissing;
        QCOMPARE(aDoc.GetAttachment("photo", &aMissing), LNERR_OBJECT_NOT_FOUND);
        QCOMPARE(aDoc.Detach("photo", toLN(strOut)), LNERR_OBJECT_NOT_FOUND);

        QCOMPARE(aDoc.DeleteAttachment("a.jpg", TRUE), LNNOERROR);
        // The deletion takes effect in the open document at once: the second attempt finds
        // nothing, although no save has happened in between.
        QCOMPARE(aDoc.DeleteAttachment("a.jpg", TRUE), LNERR_OBJECT_NOT_FOUND);
        // deleted and attached again before the save: the new one is kept
        QCOMPARE(aDoc.DeleteAttachment("b.gif", TRUE), LNNOERROR);
        // The content of a.jpg goes in under the name b.gif, so after reopening a size of 1000
        // means the new attachment and 20 would mean the deleted one.
        QCOMPARE(aDoc.CreateAttachment(toLN(strA), "b.gif"), LNNOERROR);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        aDoc.Close();
        aDoc.Open();
        QVERIFY(!aDoc.HasAttachment("a.jpg"));
        LNAttachment aB;
        QCOMPARE(aDoc.GetAttachment("b.gif", &aB), LNNOERROR);
        QCOMPARE(aB.GetFileSize(), 1000);
        // The attachment objects are emptied before the document and database they came from are
        // closed.
        aB = LNAttachment();
        aList = LNAttachmentArray();
        aDoc.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Reaches one attachment in a rich text item by name, by walking with a cursor and through the
// C-style functions, then checks that deleting it from the document also removes it from the rich
// text.
void TestNotesRichText::richTextAttachmentExtracted()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("rt-extract"));
    const QString strFiles = TestSupport::newEmptyDir(QStringLiteral("rt-extract-files"));
    const QString strPhoto = writeImage(strFiles, QStringLiteral("photo.jpg"), QSize(40, 30), "JPG");
    QFile aPhotoFile(strPhoto);
    QVERIFY(aPhotoFile.open(QIODevice::ReadOnly));
    const QByteArray aPhotoBytes = aPhotoFile.readAll();
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("extract.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNRichText aPhoto;
        QCOMPARE(aDoc.CreateItem("Photo", LNRichText(), 8, 0x10000, &aPhoto), LNNOERROR);
        aPhoto.Append("Before");
        LNRTCursor aEnd;
        // The end cursor places the attachment after the text "Before".
        QCOMPARE(aPhoto.GetEndCursor(&aEnd), LNNOERROR);
        LNRTAttachment aPlaced;
        // The attachment is stored under the name given here, photoA1.jpg, and not under that of
        // the source file, photo.jpg.
        QCOMPARE(aPhoto.CreateAttachment(toLN(strPhoto), aEnd, "photoA1.jpg", TRUE, &aPlaced), LNNOERROR);
        QCOMPARE(toQ(aPlaced.GetAttachmentName()), QStringLiteral("photoA1.jpg"));
        // a free rich text cannot hold an attachment
        LNRichText aFree;
        LNRTCursor aFreeCursor;
        aFree.GetCursor(&aFreeCursor);
        QCOMPARE(aFree.CreateAttachment(toLN(strPhoto), aFreeCursor, "x.jpg"), LNERR_NULL_OBJECT);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        const NOTEID iNoteID = aDoc.GetNoteID();
        aDoc.Close();

        aDb.GetDocument(iNoteID, &aDoc);
        aDoc.Open();
        LNRichText aRead;
        QCOMPARE(aDoc.GetItem("Photo", &aRead), LNNOERROR);
        QVERIFY(aRead.HasAttachments());
        QVERIFY(!aRead.IsPlainText());
        LNRTAttachment aFound;
        QCOMPARE(aRead.GetAttachment("PHOTOA1.JPG", &aFound), LNNOERROR);
        // A name missing from a rich text gives the warning LNWARN_NOT_FOUND, whereas the same
        // lookup on a document gives the error LNERR_OBJECT_NOT_FOUND.
        QCOMPARE(aRead.GetAttachment("other.jpg", &aFound), LNWARN_NOT_FOUND);
        // the walk over the attachments of the item
        LNRTCursor aCursor;
        aRead.GetCursor(&aCursor);
        QStringList listNames;
        LNRTAttachment aNext;
        while (aCursor.GotoNext(LNRTTYPE_ATTACHMENT, &aNext) == LNNOERROR)
            listNames << toQ(aNext.GetAttachmentName());
        QCOMPARE(listNames, QStringList{"photoA1.jpg"});
        LNAttachment aFile;
        // The walk ended with a GotoNext that found nothing, so this relies on a failed call
        // leaving aNext at the last attachment found.
        QCOMPARE(aNext.GetAttachment(&aFile), LNNOERROR);
        QCOMPARE(aFile.GetFileSize(), aPhotoBytes.size());

        // the function-level path, with the functions taken by ordinal
        auto pItemInfo = reinterpret_cast<decltype(&NotesC_GetItemInfo)>(NotesC_GetProcByOrdinal(2062));
        // The cast takes its signature from the declared function, but nothing checks that the
        // ordinal belongs to that function; a wrong pairing would call it with the wrong
        // arguments.
        auto pQuery = reinterpret_cast<decltype(&NotesC_QueryObject)>(NotesC_GetProcByOrdinal(2053));
        auto pExtract = reinterpret_cast<decltype(&NotesC_ExtractWithCallback)>(NotesC_GetProcByOrdinal(1382));
        QVERIFY(pItemInfo && pQuery && pExtract);
        const NOTEHANDLE hNote = aDoc.GetNoteHandle(TRUE);
        QVERIFY(hNote != NULLHANDLE);
        // Asking again gives the same handle, so the handle kept in hNote stays the right one for
        // the calls below.
        QCOMPARE(aDoc.GetNoteHandle(TRUE), hNote);
        BLOCKID aBlock{0, 0};
        // The name is passed with its length, 5 for "Photo". On success aBlock identifies the
        // item's data for the query and the extraction.
        QCOMPARE(pItemInfo(hNote, "Photo", 5, &aBlock, nullptr, nullptr, nullptr), LNNOERROR);
        QVERIFY(pQuery(hNote, &aBlock));
        // A small piece size makes the extraction call collect repeatedly, so the comparison below
        // also covers the joining of the pieces.
        NotesControl::setExtractChunkSize(100);
        QByteArray aExtracted;
        QCOMPARE(pExtract(hNote, aBlock, nullptr, 0, &collect, &aExtracted), LNNOERROR);
        QCOMPARE(aExtracted, aPhotoBytes);
        QCOMPARE(QImage::fromData(aExtracted).size(), QSize(40, 30));
        BLOCKID aNoObject{0, 0};
        // Form exists but holds no object, so the lookup succeeds and only the query says no; an
        // item that does not exist already fails in the lookup.
        QCOMPARE(pItemInfo(hNote, "Form", 4, &aNoObject, nullptr, nullptr, nullptr), LNNOERROR);
        QVERIFY(!pQuery(hNote, &aNoObject));
        QCOMPARE(pItemInfo(hNote, "Nothing", 7, &aNoObject, nullptr, nullptr, nullptr), LNERR_OBJECT_NOT_FOUND);

        // deleting the attachment takes its place in the rich text along
        QCOMPARE(aDoc.DeleteAttachment("photoA1.jpg", TRUE), LNNOERROR);
        // aRead was fetched before the deletion and shows the change without being read again.
        QVERIFY(!aRead.HasAttachments());
        // All objects that refer into the document are emptied before it is closed, and the
        // document object before the database is.
        aFile = LNAttachment();
        aFound = LNRTAttachment();
        aNext = LNRTAttachment();
        aPlaced = LNRTAttachment();
        aCursor = LNRTCursor();
        aEnd = LNRTCursor();
        aRead = LNItem();
        aPhoto = LNItem();
        aDoc.Close();
        aDoc = LNDocument();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Imports a PNG, reads back the records it was stored as, and feeds them to the bitmap functions
// to get a picture of the original size again.
void TestNotesRichText::importedPictureConverted()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("rt-import"));
    const QString strFiles = TestSupport::newEmptyDir(QStringLiteral("rt-import-files"));
    const QString strPng = writeImage(strFiles, QStringLiteral("pic.png"), QSize(64, 48), "PNG");
    const QString strText = writeFile(strFiles, QStringLiteral("text.png"), "not a picture");
    // Set before the import, because the picture is cut into segments when it is stored. A size of
    // 64 spreads it over several records, so the feeding loop has something to join.
    NotesControl::setGraphicSegmentSize(64);
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("import.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNRichText aPicture;
        aDoc.CreateItem("Picture", LNRichText(), 8, 0x10000, &aPicture);
        aPicture.Append("caption");
        LNRTCursor aStart;
        aPicture.GetCursor(&aStart);
        // The content decides and not the extension: text.png holds plain text and is refused.
        QCOMPARE(aPicture.Import(toLN(strText), aStart), LNERR_UNSUPPORTED_IMPORT);
        QCOMPARE(aPicture.Import(toLN(strPng), aStart, ""), LNNOERROR);
        const QByteArray aOther(50, 'z');
        // The bytes are arbitrary; the graphic type is the one the caller passes and is not
        // derived from the data.
        QCOMPARE(aPicture.AppendGraphic(aOther.constData(), aOther.size(), LNGRAPHICTYPE_METAFILE), LNNOERROR);
        aDoc.Save();
        const NOTEID iNoteID = aDoc.GetNoteID();
        aDoc.Close();

        aDb.GetDocument(iNoteID, &aDoc);
        aDoc.Open();
        LNRichText aRead;
        aDoc.GetItem("Picture", &aRead);
        LNString strCaption;
        aRead.GetText(&strCaption);
        QCOMPARE(toQ(strCaption), QStringLiteral("caption")); // the picture went in front
        LNRTCursor aCursor;
        aRead.GetCursor(&aCursor);
        LNGraphic aGraphic;
        QCOMPARE(aCursor.GotoFirst(LNRTTYPE_GRAPHIC, &aGraphic), LNNOERROR);
        QCOMPARE(aGraphic.GetGraphicType(), 3);
        LNCompositeDataArray aRecords;
        QCOMPARE(aGraphic.GetCDRecords(&aRecords), LNNOERROR);
        QVERIFY(aRecords.GetCount() > 3);
        QCOMPARE(int(aRecords[0].GetCDSignature()), 153);
        QCOMPARE(int(aRecords[1].GetCDSignature()), 149);

        auto pFeed = reinterpret_cast<decltype(&NotesC_BitmapFeed)>(NotesC_GetProcByOrdinal(8640));
        auto pConvert = reinterpret_cast<decltype(&NotesC_BitmapConvert)>(NotesC_GetProcByOrdinal(8641));
        auto pFree = reinterpret_cast<decltype(&NotesC_BitmapFree)>(NotesC_GetProcByOrdinal(8642));
        QVERIFY(pFeed && pConvert && pFree);
        // Starts at 0 and is passed by address, so that the first record fed can create the
        // context and the later ones add to it.
        DHANDLE hContext = 0;
        for (int i = 0; i < aRecords.GetCount(); ++i)
        {
            const LNCompositeData aRecord = aRecords[i];
            const int iSignature = aRecord.GetCDSignature();
            // Only signatures 149 to 152 and 197 are fed, in stored order. The 153 at index 0 is
            // skipped, so the 149 at index 1 is the first to go in.
            if (iSignature != 197 && (iSignature < 149 || iSignature > 152))
                continue;
            // The buffer is 256 bytes longer than the record, but the feed is given the record's
            // own size, so the padding is never taken for data.
            QByteArray aBuffer(aRecord.GetSize() + 256, '\0');
            QCOMPARE(aRecord.Read(0, aRecord.GetSize(), aBuffer.data()), LNNOERROR);
            QCOMPARE(pFeed(&hContext, WORD(iSignature), aBuffer.constData(), DWORD(aRecord.GetSize())), LNNOERROR);
        }
        QImage aImage;
        QCOMPARE(pConvert(hContext, 0, 0, &writePicture, &aImage), LNNOERROR);
        QCOMPARE(aImage.size(), QSize(64, 48));
        QCOMPARE(pFree(&hContext), LNNOERROR);
        // Freeing also sets the caller's handle back to 0.
        QCOMPARE(hContext, DHANDLE(0));

        // a segment without its header is refused
        DHANDLE hBad = 0;
        QCOMPARE(pFeed(&hBad, 150, "abc", 3), LNERR_BITMAP_INVALID);
        // A refused first record leaves no context behind, so there is nothing to free here.
        QCOMPARE(hBad, DHANDLE(0));
        // the second graphic is of another type
        QCOMPARE(aCursor.GotoNext(LNRTTYPE_GRAPHIC, &aGraphic), LNNOERROR);
        QCOMPARE(aGraphic.GetGraphicType(), LNGRAPHICTYPE_METAFILE);
        // Just two graphics are found, the PNG and the metafile, so the refused import of text.png
        // left nothing in the item.
        QCOMPARE(aCursor.GotoNext(LNRTTYPE_GRAPHIC, &aGraphic), LNWARN_NOT_FOUND);
        aGraphic = LNGraphic();
        aCursor = LNRTCursor();
        aStart = LNRTCursor();
        aRead = LNItem();
        aPicture = LNItem();
        aDoc = LNDocument();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Sends a message with an attachment, then checks both results of the save: the .eml file in the
// outbox and the copy in the user's mail database.
void TestNotesRichText::mailIntoOutbox()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("rt-mail"));
    const QString strLog = writeFile(TestSupport::newEmptyDir(QStringLiteral("rt-mail-files")), QStringLiteral("Quillmont.log"),
                                     "line one\nline two\n");
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aMailDb;
        // Created before the message is sent, so that the copy has a database to go into.
        QCOMPARE(aSession.CreateDatabase("mail/alee.nsf", &aMailDb), LNNOERROR);
        aMailDb.Close();

        LNMailMessage aMail;
        QCOMPARE(aSession.CreateMailMessage(&aMail), LNNOERROR);
        // The line break must not start a header of its own. CR and LF each become a space, which
        // gives the two spaces before "Bcc:" in the Subject line expected below.
        QCOMPARE(aMail.SetSubject("Debug report\r\nBcc: someone@example.org"), LNNOERROR);
        LNRichText aBody;
        QCOMPARE(aMail.GetBody(&aBody), LNNOERROR);
        // A new message has no body yet: GetBody succeeds but hands back a null object, so the
        // item has to be created before text can be added.
        QVERIFY(aBody.IsNull());
        QCOMPARE(aMail.CreateItem("body", LNRichText(), 8, 0x10000, &aBody), LNNOERROR);
        QCOMPARE(aBody.Append("Please find the log attached.", 0), LNNOERROR);
        LNRTCursor aEnd;
        QCOMPARE(aBody.GetEndCursor(&aEnd), LNNOERROR);
        // The empty name makes the attachment take the file's own name, Quillmont.log.
        QCOMPARE(aBody.CreateAttachment(toLN(strLog), aEnd, "", 1, nullptr), LNNOERROR);
        QCOMPARE(aMail.Save(0), LNERR_INVALID_ARGUMENT); // nobody to send it to
        aMail.SendTo("support@example.org", 0);
        // The refused save leaves the message usable: with a recipient added the same object is
        // saved, and only one file ends up in the outbox.
        QCOMPARE(aMail.Save(0), LNNOERROR);
        QCOMPARE(aMail.Close(), LNNOERROR);

        const QStringList listFiles = QDir(aEnv.strOutbox).entryList({QStringLiteral("*.eml")}, QDir::Files);
        QCOMPARE(listFiles.size(), 1);
        QFile aFile(QDir(aEnv.strOutbox).filePath(listFiles[0]));
        QVERIFY(aFile.open(QIODevice::ReadOnly));
        const QByteArray aMessage = aFile.readAll();
        QVERIFY(aMessage.contains("To: support@example.org\r\n"));
        QVERIFY(aMessage.contains("From: CN=Anna Lee/OU=Sales/O=Tarvik\r\n"));
        QVERIFY(aMessage.contains("Subject: Debug report  Bcc: someone@example.org\r\n"));
        QVERIFY(!aMessage.contains("\r\nBcc:"));
        QVERIFY(aMessage.contains("filename=\"Quillmont.log\""));
        // The expected Base64 texts are short, 24 characters for the 18 bytes of the log and 40
        // for the 29 of the body, so each fits on one MIME line of 76 and can be searched for
        // whole.
        QVERIFY(aMessage.contains(QByteArray("line one\nline two\n").toBase64()));
        QVERIFY(aMessage.contains(QByteArray("Please find the log attached.").toBase64()));
        // The path of the delivered file can still be asked for after the message has been closed.
        QCOMPARE(QDir(aEnv.strOutbox).filePath(listFiles[0]), toQ(aMail.GetDeliveredFile()));

        // a copy stays in the user's mail database
        aSession.GetDatabase("mail/alee.nsf", &aMailDb);
        QCOMPARE(aMailDb.Open(), LNNOERROR);
        LNNoteArray aNotes;
        // The copy is found by its form and recipient, which shows that both were stored as items
        // that a formula can select on.
        QCOMPARE(aMailDb.Search(LNFormula("SELECT Form = \"Memo\" & SendTo = \"support@example.org\""), &aNotes), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 1);
        LNDocument aCopy = aNotes[0];
        aCopy.Open();
        QVERIFY(aCopy.HasAttachment("Quillmont.log"));
        QVERIFY(aCopy.HasItem("PostedDate"));
        aCopy = LNDocument();
        aNotes = LNNoteArray();
        aMailDb.Close();
        aEnd = LNRTCursor();
        aBody = LNItem();
        aMail = LNMailMessage();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// The outbox can come from the configuration or from an environment variable. With neither, the
// save is refused; with the variable alone, it succeeds.
void TestNotesRichText::mailWithoutOutbox()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("rt-nobox"));
    // the same configuration without an outbox
    QFile aIni(aEnv.strIni);
    QVERIFY(aIni.open(QIODevice::ReadOnly));
    QByteArray aText = aIni.readAll();
    aIni.close();
    // The match is on the whole line with its line end, so the environment must write the setting
    // in exactly this form, or the outbox would stay configured.
    aText.replace("MailOutbox=outbox\n", "");
    QVERIFY(aIni.open(QIODevice::WriteOnly | QIODevice::Truncate));
    aIni.write(aText);
    aIni.close();
    // Both sources have to be gone before the session starts, or the first save below would find
    // an outbox.
    qunsetenv("QUILLMONT_NOTES_OUTBOX");
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNMailMessage aMail;
        aSession.CreateMailMessage(&aMail);
        aMail.SendTo("support@example.org");
        QCOMPARE(aMail.Save(), LNERR_NO_OUTBOX);
        // Set only after the session has started and one save has failed, so the test also shows
        // that the variable is looked up again at each save.
        qputenv("QUILLMONT_NOTES_OUTBOX", (aEnv.strRoot + QStringLiteral("/envbox")).toUtf8());
        // The status is kept and checked only after the variable is removed: a failing QCOMPARE
        // returns from the function at once and would leave the variable set for later tests.
        const LNSTATUS uStatus = aMail.Save();
        qunsetenv("QUILLMONT_NOTES_OUTBOX");
        QCOMPARE(uStatus, LNNOERROR);
        QCOMPARE(QDir(aEnv.strRoot + QStringLiteral("/envbox")).entryList(QDir::Files).size(), 1);
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}
