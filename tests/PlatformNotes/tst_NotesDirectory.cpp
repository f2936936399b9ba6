/*
 * Checks directory listings, link files, ini values, network paths and text conversion through the
 * function-level interface, and then the builder that makes databases from JSON descriptions, also
 * as a command line tool. Listings are reduced by list() to sorted text lines, so one comparison
 * covers a whole directory. The function-level calls depend on a running session, which each such
 * test starts on its own environment and ends with Term(). The builder needs no session from the
 * test: files are built first and opened through a session afterwards.
 */
#include "tst_NotesDirectory.h"
#include "NotesTestEnvironment.h"

#include "Notes/NotesDbBuilder.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace
{
// One directory entry, held as strings so that it outlives the buffers of the callback.
struct Match
{
    QString strType, strPath, strInfo;
};

// Called by the search for each entry; pParam is the list that the caller passed along. Returning
// 0 lets the search go on.
WORD collectMatch(void* pParam, SEARCH_MATCH*, ITEM_TABLE* pSummary)
{
    // the buffer limits of the database chooser
    char szInfo[97], szPath[256], szType[32];
    NotesC_GetSummaryValue(pSummary, "$Info", szInfo, sizeof(szInfo));
    NotesC_GetSummaryValue(pSummary, "$Path", szPath, sizeof(szPath));
    NotesC_GetSummaryValue(pSummary, "$Type", szType, sizeof(szType));
    // fromUtf8 replaces bytes that are no valid UTF-8 by U+FFFD, which linksAndOlderFormats relies
    // on.
    static_cast<QList<Match>*>(pParam)->append({QString::fromUtf8(szType), QString::fromUtf8(szPath), QString::fromUtf8(szInfo)});
    return 0;
}

// "type path info" lines, sorted, of one directory.
QStringList list(const char* pszPath, STATUS* pStatus = nullptr)
{
    DBHANDLE hDirectory = NULLHANDLE;
    STATUS uStatus = NotesC_OpenDatabase(pszPath, &hDirectory);
    QList<Match> listMatches;
    // A directory that cannot be opened gives an empty list and the status of the opening;
    // otherwise the status is that of the search.
    if (uStatus == LNNOERROR)
    {
        uStatus = NotesC_SearchDirectory(hDirectory, nullptr, nullptr, NOTESC_SEARCH_SUMMARY | NOTESC_SEARCH_FILETYPE,
                                         NOTESC_FILE_ANYNOTEFILE | NOTESC_FILE_DIRS, nullptr, &collectMatch, &listMatches, nullptr);
        NotesC_CloseDatabase(hDirectory);
    }
    if (pStatus)
        *pStatus = uStatus;
    QStringList listLines;
    // An entry without information keeps the space before it, so the directory "mail" reads "$DIR
    // mail " with a blank at the end.
    for (const Match& r : listMatches)
        listLines << r.strType + QLatin1Char(' ') + r.strPath + QLatin1Char(' ') + r.strInfo;
    // Makes the result independent of the order of the search. The type leads each line, so links
    // come before directories and these before databases.
    listLines.sort();
    return listLines;
}

// An empty server means the local data directory. Directories in the path are made on the way:
// nothing else creates "sub" for "sub/names.nsf".
void createDb(LNNotesSession& rSession, const char* pszPath, const char* pszTitle, const char* pszServer = "")
{
    LNDatabase aDb;
    rSession.CreateDatabase(pszPath, &aDb, pszServer, pszTitle);
    aDb.Close();
}
} // namespace

void TestNotesDirectory::init()
{
    NotesControl::reset();
}

void TestNotesDirectory::localListing()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("dir-local"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    createDb(aSession, "orga.nsf", "Organisation");
    createDb(aSession, "sub/names.nsf", "Address Book");
    createDb(aSession, "sub/template.ntf", "Template");
    // A file without a database ending must not be listed, while broken.nsf below is listed by its
    // ending, with empty information because its content cannot be read.
    QFile aText(aEnv.strData + QStringLiteral("/readme.txt"));
    aText.open(QIODevice::WriteOnly);
    aText.close();
    QFile aBroken(aEnv.strData + QStringLiteral("/broken.nsf"));
    aBroken.open(QIODevice::WriteOnly);
    aBroken.write("garbage");
    aBroken.close();

    // Starts at a value other than LNNOERROR, so the later check proves that list() wrote it.
    STATUS uStatus = 1;
    // The two databases in "sub" are absent: a listing does not descend into directories.
    QCOMPARE(list(aEnv.strData.toUtf8().constData(), &uStatus),
             (QStringList{"$DIR mail ", "$DIR sub ", "$NOTEFILE broken.nsf ", "$NOTEFILE orga.nsf Organisation"}));
    QCOMPARE(uStatus, LNNOERROR);
    // a relative path is below the data directory; the parent entry comes along
    QCOMPARE(list("sub"), (QStringList{"$DIR sub/.. ", "$NOTEFILE sub/names.nsf Address Book", "$NOTEFILE sub/template.ntf Template"}));
    // An empty path stands for the data directory itself.
    QCOMPARE(list(""), list(aEnv.strData.toUtf8().constData()));
    // only the databases when the directories are not asked for
    DBHANDLE hDirectory = NULLHANDLE;
    QCOMPARE(NotesC_OpenDatabase("sub", &hDirectory), LNNOERROR);
    QList<Match> listMatches;
    QCOMPARE(NotesC_SearchDirectory(hDirectory, nullptr, nullptr, 6, NOTESC_FILE_ANYNOTEFILE, nullptr, &collectMatch, &listMatches, nullptr),
             LNNOERROR);
    // The same directory gave three entries above; without its parent entry the two databases
    // remain.
    QCOMPARE(listMatches.size(), 2);
    NotesC_CloseDatabase(hDirectory);
    // A handle that was closed must be recognised as such and not be closed twice.
    QCOMPARE(NotesC_CloseDatabase(hDirectory), LNERR_INVALID_HANDLE);
    QCOMPARE(aSession.Term(1), LNNOERROR);
    // without a session the function-level interface has nothing to list
    QCOMPARE(NotesC_OpenDatabase("sub", &hDirectory), LNERR_NOT_INITIALIZED);
}

void TestNotesDirectory::serverListing()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("dir-server"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    // Created under the short server name and listed below under the full one; both have to lead
    // to the same directory.
    createDb(aSession, "apps/orga.nsf", "Server Orga", "Alpha/Tarvik");
    createDb(aSession, "local.nsf", "Local only");
    // The server stands before "!!" and the path below its directory after it. local.nsf lies in
    // the data directory and must not appear.
    QCOMPARE(list("CN=Alpha/O=Tarvik!!"), (QStringList{"$DIR apps "}));
    QCOMPARE(list("Alpha/Tarvik!!apps"), (QStringList{"$DIR apps/.. ", "$NOTEFILE apps/orga.nsf Server Orga"}));
    // Beta is configured but empty, which is no error; Gamma is not in notes.ini and is one.
    QCOMPARE(list("Beta/Tarvik!!"), QStringList());
    STATUS uStatus = 0;
    list("Gamma/Tarvik!!", &uStatus);
    QCOMPARE(uStatus, LNERR_SERVER_NOT_FOUND);
    // From servers/alpha this path leads to the data directory, which exists. The refusal is
    // therefore about leaving the server's directory and not about a missing one.
    list("Alpha/Tarvik!!../../data", &uStatus);
    QCOMPARE(uStatus, LNERR_INVALID_PATH);
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDirectory::linksAndOlderFormats()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("dir-links"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    createDb(aSession, "apps/orga.nsf", "Organisation");
    // The title is "Café" in UTF-8, where the last letter takes two bytes. Read back from an .ns4
    // file it is no longer UTF-8, so the listing below ends in U+FFFD.
    createDb(aSession, "apps/old.ns4", "Caf\xc3\xa9");
    createDb(aSession, "target.nsf", "On Alpha", "Alpha/Tarvik");
    // A link file is plain text holding the path of its target and a line end.
    auto writeLink = [](const QString& strFile, const QByteArray& aTarget) {
        QFile aLink(strFile);
        aLink.open(QIODevice::WriteOnly);
        aLink.write(aTarget + "\n");
    };
    // The target counts from the data directory and not from the link's own: the link lies in
    // "apps" and still names "apps/orga.nsf".
    writeLink(aEnv.strData + QStringLiteral("/apps/link.ndl"), "apps/orga.nsf");
    // Links that lead nowhere or outside are still listed, but without a title.
    writeLink(aEnv.strData + QStringLiteral("/apps/broken.ndl"), "apps/none.nsf");
    writeLink(aEnv.strData + QStringLiteral("/apps/outside.ndl"), "../../servers/alpha/target.nsf");
    writeLink(aEnv.strServerAlpha + QStringLiteral("/link.ndl"), "target.nsf");
    // A link shows the title of its database; an older database keeps its
    // information as 8-bit text (no UTF-8 any more).
    QCOMPARE(list("apps"), (QStringList{QStringLiteral("$DBLINK apps/broken.ndl "), QStringLiteral("$DBLINK apps/link.ndl Organisation"),
                                        QStringLiteral("$DBLINK apps/outside.ndl "), QStringLiteral("$DIR apps/.. "),
                                        QStringLiteral("$NOTEFILE apps/orga.nsf Organisation"),
                                        QStringLiteral("$OLDNOTEFILE apps/old.ns4 Caf") + QChar(0xFFFD)}));
    // On a server the target counts from that server's directory, and the title comes from there.
    QCOMPARE(list("Alpha/Tarvik!!"), (QStringList{QStringLiteral("$DBLINK link.ndl On Alpha"), QStringLiteral("$NOTEFILE target.nsf On Alpha")}));
    // Opening a link opens its database; a link never leaves its server's directory.
    DBHANDLE hDb = NULLHANDLE;
    QCOMPARE(NotesC_OpenDatabase("apps/link.ndl", &hDb), LNNOERROR);
    char szInfo[NOTESC_INFO_SIZE];
    // The information is that of orga.nsf, which shows that the handle belongs to the target and
    // not to the link file.
    QCOMPARE(NotesC_GetDatabaseInfo(hDb, szInfo), LNNOERROR);
    QCOMPARE(QString::fromUtf8(szInfo), QStringLiteral("Organisation"));
    QCOMPARE(NotesC_CloseDatabase(hDb), LNNOERROR);
    // The two failures stay apart: a target that is missing inside the directory, and one whose
    // path leads out of it.
    QCOMPARE(NotesC_OpenDatabase("apps/broken.ndl", &hDb), LNERR_FILE_DOES_NOT_EXIST);
    QCOMPARE(NotesC_OpenDatabase("apps/outside.ndl", &hDb), LNERR_INVALID_PATH);
    QCOMPARE(NotesC_OpenDatabase("Alpha/Tarvik!!link.ndl", &hDb), LNNOERROR);
    QCOMPARE(NotesC_CloseDatabase(hDb), LNNOERROR);
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDirectory::databaseInfoAndDesignNotes()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("dir-info"));
    QString strError;
    // Built before the session starts, so the session finds a finished file.
    QVERIFY2(NotesDbBuilder::buildFromFile(QStringLiteral(QM_TEST_DATA_DIR "/names.json"), aEnv.strData + QStringLiteral("/names.nsf"), false, &strError),
             qPrintable(strError));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    DBHANDLE hDb = NULLHANDLE;
    QCOMPARE(NotesC_OpenDatabase("names.nsf", &hDb), LNNOERROR);
    char szInfo[NOTESC_INFO_SIZE];
    QCOMPARE(NotesC_GetDatabaseInfo(hDb, szInfo), LNNOERROR);
    // The information is more than the title: further text follows it after a "#".
    QCOMPARE(QString::fromUtf8(szInfo), QStringLiteral("Tarvik Address Book#1StdR85Names"));
    NOTEID iNoteID = 0;
    QCOMPARE(NotesC_FindDesignNote(hDb, "($People)", NOTESC_DESIGN_VIEW, "-G40n^", &iNoteID, 0), LNNOERROR);
    QVERIFY(iNoteID > 0);
    // A view that does not exist gives a status of its own and is not reported as ID 0 with
    // success.
    QCOMPARE(NotesC_FindDesignNote(hDb, "(OrgaUnitsAll)", NOTESC_DESIGN_VIEW, "-G40n^", &iNoteID, 0), LNERR_DESIGN_NOT_FOUND);
    WORD wLevel = 0, wFlags = 0;
    NotesC_GetUserAccess(hDb, &wLevel, &wFlags);
    QCOMPARE(int(wLevel), 6);
    QCOMPARE(NotesC_CloseDatabase(hDb), LNNOERROR);
    // A closed handle must be refused by the other functions too, not just by a second close.
    QCOMPARE(NotesC_GetDatabaseInfo(hDb, szInfo), LNERR_INVALID_HANDLE);
    QCOMPARE(NotesC_OpenDatabase("missing.nsf", &hDb), LNERR_FILE_DOES_NOT_EXIST);
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDirectory::iniValuesPathsAndTranslation()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("dir-ini"), QStringLiteral("KitType=1\n"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    char szValue[256];
    // notes.ini says "data", but the value comes back as a full path; separators are unified
    // before comparing, since they differ by platform.
    QVERIFY(NotesC_GetEnvironmentString("Directory", szValue, 255));
    QCOMPARE(QDir::fromNativeSeparators(QString::fromUtf8(szValue)), QDir::cleanPath(aEnv.strData));
    // The file spells the key "KitType", so the lookup must ignore case.
    QVERIFY(NotesC_GetEnvironmentString("kittype", szValue, 255));
    QCOMPARE(QByteArray(szValue), QByteArray("1"));
    QVERIFY(!NotesC_GetEnvironmentString("NoSuchKey", szValue, 255));
    // A missing key also empties the buffer, which still held "1" from the call before.
    QCOMPARE(szValue[0], '\0');

    char szPath[256];
    // Server and file are joined by "!!"; with an empty server the file name stands alone.
    QCOMPARE(NotesC_ConstructNetPath(nullptr, "Alpha/Tarvik", "apps/orga.nsf", szPath, sizeof(szPath)), LNNOERROR);
    QCOMPARE(QByteArray(szPath), QByteArray("Alpha/Tarvik!!apps/orga.nsf"));
    QCOMPARE(NotesC_ConstructNetPath("", "", "orga.nsf", szPath, sizeof(szPath)), LNNOERROR);
    QCOMPARE(QByteArray(szPath), QByteArray("orga.nsf"));
    // "Alpha!!x.nsf" needs 12 characters and a terminator, and the call is told that there is room
    // for 5.
    QCOMPARE(NotesC_ConstructNetPath(nullptr, "Alpha", "x.nsf", szPath, 5), LNERR_BUFFER_TOO_SMALL);

    // 391 with mode 22: never cut inside a character
    auto pTranslate = reinterpret_cast<decltype(&NotesC_TranslateText)>(NotesC_GetProcByOrdinal(391));
    QVERIFY(pTranslate);
    // Seven bytes in UTF-8: one each for G, r and e, two each for ö and ß.
    const QByteArray aTitle = QStringLiteral("Größe").toUtf8();
    char szOut[5];
    // Of the five bytes one goes to the terminator. G, r and ö fill the other four, so the ß no
    // longer fits. The returned length, 4, leaves the terminator out.
    const WORD wWritten = pTranslate(22, aTitle.constData(), WORD(aTitle.size()), szOut, sizeof(szOut));
    QCOMPARE(QString::fromUtf8(szOut), QStringLiteral("Grö"));
    QCOMPARE(int(wWritten), 4);
    char szWhole[64];
    pTranslate(22, aTitle.constData(), WORD(aTitle.size()), szWhole, sizeof(szWhole));
    QCOMPARE(QString::fromUtf8(szWhole), QStringLiteral("Größe"));
    // An ordinal that is not offered gives a null pointer, so callers have to test the result
    // before they call it.
    QVERIFY(!NotesC_GetProcByOrdinal(1));
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDirectory::builderFromDescription()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("dir-builder"));
    QString strError;
    const QString strFile = aEnv.strData + QStringLiteral("/names.nsf");
    QVERIFY2(NotesDbBuilder::buildFromFile(QStringLiteral(QM_TEST_DATA_DIR "/names.json"), strFile, false, &strError), qPrintable(strError));
    // No working file with "building" in its name may stay behind; hidden files are included in
    // the search.
    QVERIFY(QDir(aEnv.strData).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral("building")).isEmpty());
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        aSession.GetDatabase("names.nsf", &aDb);
        QCOMPARE(aDb.Open(), LNNOERROR);
        QCOMPARE(toQ(aDb.GetTitle()), QStringLiteral("Tarvik Address Book"));
        const TIMEDATE aReplica = aDb.GetReplicaID();
        // Words[1] is the first half of the written replica ID and Words[0] the second, as the
        // text of describe() shows further down: C1257A2B:0036F1E4.
        QCOMPARE(aReplica.Words[1], 0xC1257A2Bu);
        QCOMPARE(aReplica.Words[0], 0x0036F1E4u);
        QVERIFY(aDb.ViewFolderExists("($VIMPeopleByLastName)"));
        QVERIFY(aDb.ViewFolderExists("($People)"));
        QVERIFY(aDb.ViewFolderExists("($VIMGroups)"));
        QVERIFY(aDb.SharedFieldExists("TmpBriselLanguageCode"));
        WORD wLevel = 0, wFlags = 0;
        NotesC_GetUserAccess(aDb.GetDatabaseHandle(1), &wLevel, &wFlags);
        QCOMPARE(int(wLevel), 6);

        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\" & LastName = \"Berg\""), &aNotes), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 1);
        LNDocument aBerg = aNotes[0];
        aBerg.Open();
        LNItem aItem;
        aBerg.GetItem("Capacity", &aItem);
        QCOMPARE(LNNumbers(aItem)[0], 2.5);
        aBerg.GetItem("Manager", &aItem);
        QCOMPARE(int(aItem.GetFlags()), 0x48);
        aBerg.GetItem("Comment", &aItem);
        QVERIFY(LNRichText(aItem).IsPlainText());
        LNAttachmentArray aAttachments;
        aBerg.GetAttachments(&aAttachments);
        QStringList listNames;
        for (int i = 0; i < aAttachments.GetCount(); ++i)
            listNames << toQ(aAttachments[i].GetAttachmentName());
        // The document lists its attachments together, including berg.png, which is also placed in
        // the rich text of Photo and is looked up there next.
        QCOMPARE(listNames, (QStringList{"berg.png", "notes.txt", "hello.txt"}));
        LNRichText aPhoto;
        aBerg.GetItem("Photo", &aPhoto);
        LNRTAttachment aPlaced;
        QCOMPARE(aPhoto.GetAttachment("berg.png", &aPlaced), LNNOERROR);
        LNRichText aPicture;
        aBerg.GetItem("Picture", &aPicture);
        LNRTCursor aCursor;
        aPicture.GetCursor(&aCursor);
        LNGraphic aGraphic;
        // The cursor looks for the first graphic in the item and fills aGraphic when it finds one.
        QCOMPARE(aCursor.GotoFirst(LNRTTYPE_GRAPHIC, &aGraphic), LNNOERROR);
        QCOMPARE(aGraphic.GetGraphicType(), 3);
        // These objects would otherwise live until the end of the block, past aDb.Close().
        // Assigning empty ones lets go of them first, from the parts of an item up to the document
        // and the note array.
        aGraphic = LNGraphic();
        aCursor = LNRTCursor();
        aPlaced = LNRTAttachment();
        aPhoto = LNItem();
        aPicture = LNItem();
        aItem = LNItem();
        aAttachments = LNAttachmentArray();
        aBerg = LNDocument();
        aNotes = LNNoteArray();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
    // a second build over it is refused unless asked for
    QVERIFY(!NotesDbBuilder::buildFromFile(QStringLiteral(QM_TEST_DATA_DIR "/names.json"), strFile, false, &strError));
    QVERIFY(strError.contains(QStringLiteral("exists already")));
    // The fourth argument allows replacing an existing file. The first call passed false and had
    // to leave the file alone.
    QVERIFY(NotesDbBuilder::buildFromFile(QStringLiteral(QM_TEST_DATA_DIR "/names.json"), strFile, true, &strError));
    QString strText;
    // Reads the rebuilt file back as text, which shows that the replacement is complete and not
    // merely present.
    QVERIFY(NotesDbBuilder::describe(strFile, &strText, &strError));
    QVERIFY(strText.contains(QStringLiteral("Title: Tarvik Address Book")));
    QVERIFY(strText.contains(QStringLiteral("Replica ID: C1257A2B:0036F1E4")));
    QVERIFY(strText.contains(QStringLiteral("View: vaQLMExportPersons")));
    QVERIFY(strText.contains(QStringLiteral("Documents: 3")));
}

void TestNotesDirectory::builderTakesAttachmentBytes()
{
    // A rich-text attachment given by its bytes: shown in the item, and an
    // attachment of the document like one read from a file.
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("dir-builder-bytes"));
    // The attachment is given inside the description: eight base64 characters with one "=" stand
    // for five bytes, the size that describe() must report.
    const QByteArray aJson = R"({"documents":[{"form":"Person","items":{"Form":"Person","PhotoFile":
        {"type":"richtext","runs":[{"text":"Photo: "},{"attachment":"photo.jpg","base64":"aGVsbG8="}]}}}]})";
    QString strError;
    const QString strFile = aEnv.strData + QStringLiteral("/bytes.nsf");
    QVERIFY2(NotesDbBuilder::buildFromJson(aJson, aEnv.strRoot, strFile, false, &strError), qPrintable(strError));
    QString strText;
    QVERIFY2(NotesDbBuilder::describe(strFile, &strText, &strError), qPrintable(strError));
    QVERIFY2(strText.contains(QStringLiteral("attachment photo.jpg (5 bytes)")), qPrintable(strText));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        aSession.GetDatabase("bytes.nsf", &aDb);
        QCOMPARE(aDb.Open(), LNNOERROR);
        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 1);
        LNDocument aDoc = aNotes[0];
        aDoc.Open();
        LNRichText aPhoto;
        QCOMPARE(aDoc.GetItem("PhotoFile", &aPhoto), LNNOERROR);
        // The item has to know its attachment as well, not just the document.
        QVERIFY(aPhoto.HasAttachments());
        LNRTAttachment aPlaced;
        QCOMPARE(aPhoto.GetAttachment("photo.jpg", &aPlaced), LNNOERROR);
        aDoc.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// strMessage is a part of the expected error text; the builder's wording around it is free.
void TestNotesDirectory::builderRefusals_data()
{
    QTest::addColumn<QByteArray>("aJson");
    QTest::addColumn<QString>("strMessage");
    QTest::newRow("broken JSON") << QByteArray("{\"title\": ") << "not valid JSON";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "not a JSON object";
    // builderRefusals creates this file next to the description's directory, so it exists and is
    // refused for its place alone.
    QTest::newRow("file outside the directory") << QByteArray(R"({"documents":[{"form":"P","attachments":[{"file":"../secret.txt"}]}]})")
                                                << "not below the description's directory";
    QTest::newRow("absolute file") << QByteArray(R"({"documents":[{"form":"P","attachments":[{"file":"/etc/passwd"}]}]})")
                                   << "not below the description's directory";
    // This path stays inside the directory, so it passes the check of its place and fails on
    // reading.
    QTest::newRow("missing file") << QByteArray(R"({"documents":[{"form":"P","attachments":[{"file":"none.txt"}]}]})")
                                  << "cannot be read";
    QTest::newRow("bad replica ID") << QByteArray(R"({"replicaId":"12345"})") << "replica ID";
    QTest::newRow("bad view formula") << QByteArray(R"({"views":[{"name":"V","selection":"SELECT (","columns":["A"]}]})")
                                      << "View 'V'";
    // Day and month are each in range, but February has no 31st day.
    QTest::newRow("bad date") << QByteArray(R"({"documents":[{"form":"P","items":{"D":{"type":"datetime","value":"31.02.2015"}}}]})")
                              << "is no date";
    QTest::newRow("unknown item type") << QByteArray(R"({"documents":[{"form":"P","items":{"D":{"type":"blob","value":"x"}}}]})")
                                       << "unknown type";
    QTest::newRow("parent not described") << QByteArray(R"({"documents":[{"form":"P","parent":"nobody"}]})")
                                          << "parent 'nobody'";
    QTest::newRow("bad access level") << QByteArray(R"({"access":[{"name":"-Default-","level":9}]})") << "Access entry";
}

// Runs without a session; each row describes something the builder has to turn down with a reason
// and without leaving a file.
void TestNotesDirectory::builderRefusals()
{
    QFETCH(QByteArray, aJson);
    QFETCH(QString, strMessage);
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("dir-refusals"));
    QFile aSecret(strDir + QStringLiteral("/secret.txt"));
    aSecret.open(QIODevice::WriteOnly);
    aSecret.close();
    // The description's directory is one level below secret.txt, which makes "../secret.txt" point
    // at a real file.
    QDir().mkpath(strDir + QStringLiteral("/desc"));
    const QString strFile = strDir + QStringLiteral("/out/db.nsf");
    QString strError;
    QVERIFY(!NotesDbBuilder::buildFromJson(aJson, strDir + QStringLiteral("/desc"), strFile, false, &strError));
    QVERIFY2(strError.contains(strMessage), qPrintable(strError));
    QVERIFY(!QFile::exists(strFile));
    // Unfinished or hidden files count too. If the builder never made "out", the list is empty as
    // well.
    QCOMPARE(QDir(strDir + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden).size(), 0);
    // Some rows fail after part of the database has been made, and whatever objects were created
    // by then must be released.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
}

// Fixes the exit codes that scripts can rely on: 0 for success, 1 for a refused creation and 2 for
// an unknown command. Results go to standard output, errors and the usage text to standard error.
void TestNotesDirectory::commandLineTool()
{
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("dir-tool"));
    const QString strFile = strDir + QStringLiteral("/names.nsf");
    QProcess aTool;
    aTool.start(QStringLiteral(QM_NOTESDB_TOOL), {QStringLiteral("create"), QStringLiteral(QM_TEST_DATA_DIR "/names.json"), strFile});
    // The process object is used again for the next call, so each run has to end first; the limit
    // is 30 seconds.
    QVERIFY(aTool.waitForFinished(30000));
    QCOMPARE(aTool.exitCode(), 0);
    QVERIFY(QFile::exists(strFile));
    aTool.start(QStringLiteral(QM_NOTESDB_TOOL), {QStringLiteral("describe"), strFile});
    QVERIFY(aTool.waitForFinished(30000));
    QCOMPARE(aTool.exitCode(), 0);
    QVERIFY(aTool.readAllStandardOutput().contains("Title: Tarvik Address Book"));
    // The same call as the first one, but the file now exists and the tool must not overwrite it.
    aTool.start(QStringLiteral(QM_NOTESDB_TOOL), {QStringLiteral("create"), QStringLiteral(QM_TEST_DATA_DIR "/names.json"), strFile});
    QVERIFY(aTool.waitForFinished(30000));
    QCOMPARE(aTool.exitCode(), 1);
    QVERIFY(aTool.readAllStandardError().contains("exists already"));
    aTool.start(QStringLiteral(QM_NOTESDB_TOOL), {QStringLiteral("frobnicate")});
    QVERIFY(aTool.waitForFinished(30000));
    QCOMPARE(aTool.exitCode(), 2);
    QVERIFY(aTool.readAllStandardError().contains("Usage"));
}
