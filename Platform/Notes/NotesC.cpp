/*
 * Offers C-style functions that reach databases, notes and bitmaps through numbers instead of
 * objects. A table for the whole process maps each number to its object. Three chains of calls
 * build on it: a directory handle is searched and the callback reads each match with
 * NotesC_GetSummaryValue; an item is found by name, turned into an attachment block and extracted
 * in pieces; a bitmap is fed record by record, converted and freed. Functions look their number up
 * anew at each call and refuse one whose object is gone.
 */
#include "Notes/NotesC.h"
#include "Notes/NotesInternal.h"
#include "Notes/NotesStore.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <map>

using namespace NotesCore;

// The values of one search match, as bytes under their names. The tables live inside
// NotesC_SearchDirectory, so a callback may use the pointer it gets only until that search
// returns.
struct ITEM_TABLE
{
    std::vector<std::pair<QString, QByteArray>> listValues;
};

namespace
{
// Takes one of three forms: an owned database with both pointers set, a database only looked at
// with just pDb, or a directory with strDirectory and no pointer. Functions that need a database
// lock pDb and so refuse a directory handle; NotesC_SearchDirectory asks for strDirectory and
// refuses the other two.
struct DbHandleEntry
{
    // A database opened by NotesC_OpenDatabase belongs to its handle; one
    // handed out for an LNDatabase is only looked at (it may go away).
    std::shared_ptr<DbImpl> pOwnedDb;
    std::weak_ptr<DbImpl> pDb; // expired or empty for a directory
    bool bOwned = false;
    QString strServer;
    QString strRoot;      // the server's or data directory
    QString strDirectory; // a directory handle: the absolute directory
};

// A picture being collected. The header record sets uExpected, later records extend aBytes, and
// conversion needs the two sizes to be equal.
struct BitmapContext
{
    quint32 uExpected = 0;
    QByteArray aBytes;
};

// One counter numbers all three maps, so a note, a database and a bitmap do not share a number
// while it counts up. It starts at 1 because 0 means "no handle" in DbImpl and in the bitmap
// functions. Notes are held weakly: a handle does not keep its note alive.
struct Handles
{
    DWORD uNext = 1;
    std::map<DWORD, DbHandleEntry> mapDb;
    std::map<DWORD, std::weak_ptr<NoteImpl>> mapNotes;
    std::map<DWORD, BitmapContext> mapBitmaps;
};

// Never destroyed: objects released during the process's exit still find it.
Handles& handles()
{
    static Handles* pHandles = new Handles;
    return *pHandles;
}

// Reads four bytes, lowest first, at any alignment and on any byte order of the machine. The bytes
// 10 02 00 00 (hex) give 16 + 512 = 528. Each byte is widened before shifting, so a high top byte
// does not overflow a signed int.
quint32 readUint32(const unsigned char* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Copies as much as fits and always ends the result with a zero byte; without a buffer or room it
// does nothing.
void copyOut(const QByteArray& aBytes, char* pszBuffer, int iLength)
{
    if (!pszBuffer || iLength <= 0)
        return;
    int iCopy = std::min(aBytes.size(), iLength - 1);
    // Steps back while the first byte left out is a UTF-8 continuation byte, so that no character
    // is cut in half. For "aé" (61 C3 A9) and a buffer of 3, iCopy starts at 2, sees A9, goes to
    // 1, sees C3 and stops: the result is "a". Text that fits whole skips the loop.
    while (iCopy > 0 && iCopy < aBytes.size() && (static_cast<unsigned char>(aBytes[iCopy]) & 0xC0) == 0x80)
        --iCopy;
    std::memcpy(pszBuffer, aBytes.constData(), static_cast<size_t>(iCopy));
    pszBuffer[iCopy] = '\0';
}

// Splits "server!!path" (the server is the text before the first "!!").
void splitPath(const QString& strText, QString* pstrServer, QString* pstrPath)
{
    // "srv!!mail.nsf" has the marks at 3, so the server is left(3) and the path starts at 5.
    // Without marks the whole text is the path and the server is empty. A second "!!" stays in the
    // path.
    const int iMarks = strText.indexOf(QLatin1String("!!"));
    *pstrServer = iMarks >= 0 ? strText.left(iMarks).trimmed() : QString();
    *pstrPath = iMarks >= 0 ? strText.mid(iMarks + 2).trimmed() : strText.trimmed();
}
} // namespace

// Gives a living note the same number each time. The walk compares objects and drops entries whose
// note is gone on its way to the match. It is linear in the number of entries.
NOTEHANDLE NotesCore::noteHandleFor(const std::shared_ptr<NoteImpl>& pNote)
{
    auto& rHandles = handles();
    for (auto it = rHandles.mapNotes.begin(); it != rHandles.mapNotes.end();)
    {
        // Locking gives a real reference for the comparison, so the note cannot go away between
        // the test and the use. erase returns the following entry, which is why the loop header
        // does not advance.
        auto pKnown = it->second.lock();
        if (!pKnown)
            it = rHandles.mapNotes.erase(it);
        else if (pKnown == pNote)
            return it->first;
        else
            ++it;
    }
    const DWORD uHandle = rHandles.uNext++;
    rHandles.mapNotes[uHandle] = pNote;
    return uHandle;
}

// The number is kept in the DbImpl itself, so a second call needs no search. The entry holds the
// database weakly and bOwned stays false, so NotesC_CloseDatabase on this handle will not close
// the database.
DBHANDLE NotesCore::dbHandleFor(const std::shared_ptr<DbImpl>& pDb)
{
    if (pDb->iDbHandle)
        return static_cast<DBHANDLE>(pDb->iDbHandle);
    const DWORD uHandle = handles().uNext++;
    DbHandleEntry aEntry;
    aEntry.pDb = pDb;
    handles().mapDb[uHandle] = aEntry;
    pDb->iDbHandle = static_cast<int>(uHandle);
    return uHandle;
}

// Forgets the number on both sides, in the table and in the object. A second call finds 0 and
// erases nothing.
void NotesCore::releaseDbHandle(DbImpl* pDb)
{
    if (pDb->iDbHandle)
        handles().mapDb.erase(static_cast<DWORD>(pDb->iDbHandle));
    pDb->iDbHandle = 0;
}

// Maps a number to one of the functions below. The caller must cast the pointer back to that
// function's exact signature, since void* no longer carries it. An unknown number gives null.
void* NotesC_GetProcByOrdinal(int iOrdinal)
{
    switch (iOrdinal)
    {
    case NOTESC_ORDINAL_TRANSLATE: return reinterpret_cast<void*>(&NotesC_TranslateText);
    case NOTESC_ORDINAL_ITEM_INFO: return reinterpret_cast<void*>(&NotesC_GetItemInfo);
    case NOTESC_ORDINAL_OBJECT_QUERY: return reinterpret_cast<void*>(&NotesC_QueryObject);
    case NOTESC_ORDINAL_EXTRACT: return reinterpret_cast<void*>(&NotesC_ExtractWithCallback);
    case NOTESC_ORDINAL_BITMAP_FEED: return reinterpret_cast<void*>(&NotesC_BitmapFeed);
    case NOTESC_ORDINAL_BITMAP_CONVERT: return reinterpret_cast<void*>(&NotesC_BitmapConvert);
    case NOTESC_ORDINAL_BITMAP_FREE: return reinterpret_cast<void*>(&NotesC_BitmapFree);
    default: return nullptr;
    }
}

// Returns the bytes written without the closing zero, or 0 when nothing was converted. Both modes
// make the same copy. pIn needs no closing zero, as exactly wInLength bytes are taken. "Hello"
// into a buffer of 5 gives "Hell" and 4.
WORD NotesC_TranslateText(WORD wMode, const char* pIn, WORD wInLength, char* pOut, WORD wOutLength)
{
    enterNoStatus("NotesC_TranslateText", {arg(static_cast<long long>(wMode)), arg(static_cast<long long>(wInLength)),
                                           arg(static_cast<long long>(wOutLength))});
    if (!pOut || wOutLength == 0)
        return 0;
    pOut[0] = '\0';
    if (!pIn || (wMode != NOTESC_TRANSLATE_LMBCS_TO_UTF8 && wMode != NOTESC_TRANSLATE_UTF8_TO_LMBCS))
        return 0;
    // This layer's Notes text is UTF-8 already.
    copyOut(QByteArray(pIn, wInLength), pOut, wOutLength);
    // Measured from the output, because copyOut may have shortened the text.
    return static_cast<WORD>(std::strlen(pOut));
}

// Opens a database file or gives a handle to a directory, depending on what the path leads to. The
// number is assigned after everything else has succeeded, so a failed open adds no entry to the
// table and leaves *phDb at NULLHANDLE once the arguments have passed.
STATUS NotesC_OpenDatabase(const char* pszPath, DBHANDLE* phDb)
{
    if (LNSTATUS uStatus = enter("NotesC_OpenDatabase", {arg(pszPath)}))
        return uStatus;
    if (!phDb || !pszPath)
        return LNERR_INVALID_ARGUMENT;
    *phDb = NULLHANDLE;
    const auto pSession = currentSession();
    if (!pSession)
        return LNERR_NOT_INITIALIZED;
    QString strServer, strPath;
    splitPath(QString::fromUtf8(pszPath), &strServer, &strPath);
    QString strRoot, strFile;
    // Resolves the server with an empty path first, to get the root that NotesC_SearchDirectory
    // later makes its paths relative to.
    if (LNSTATUS uStatus = resolvePath(*pSession, strServer, QString(), nullptr, &strRoot))
        return uStatus;
    if (LNSTATUS uStatus = resolvePath(*pSession, strServer, strPath, &strFile))
        return uStatus;
    DbHandleEntry aEntry;
    aEntry.strServer = strServer;
    aEntry.strRoot = strRoot;
    if (QFileInfo(strFile).isDir())
        aEntry.strDirectory = strFile;
    else
    {
        auto pDb = std::make_shared<DbImpl>(pSession);
        pDb->strServer = strServer;
        pDb->strPathArgument = strPath;
        if (LNSTATUS uStatus = pDb->open())
            return uStatus;
        aEntry.pDb = pDb;
        aEntry.pOwnedDb = pDb;
        aEntry.bOwned = true;
    }
    const DWORD uHandle = handles().uNext++;
    // Lets dbHandleFor return this same number for the database instead of adding a second entry.
    if (aEntry.pOwnedDb)
        aEntry.pOwnedDb->iDbHandle = static_cast<int>(uHandle);
    handles().mapDb[uHandle] = aEntry;
    *phDb = uHandle;
    return LNNOERROR;
}

// Closes the database only if the handle owns it; one merely looked at stays open for its
// LNDatabase. A directory handle has nothing to lock and is just removed. Closing a number twice
// gives LNERR_INVALID_HANDLE.
STATUS NotesC_CloseDatabase(DBHANDLE hDb)
{
    if (LNSTATUS uStatus = enter("NotesC_CloseDatabase", {arg(static_cast<long long>(hDb))}))
        return uStatus;
    auto it = handles().mapDb.find(hDb);
    if (it == handles().mapDb.end())
        return LNERR_INVALID_HANDLE;
    if (auto pDb = it->second.pDb.lock())
    {
        // Cleared before close, so that a releaseDbHandle for this database during the close finds
        // 0 and does not erase the entry that "it" still points at. The local pDb also keeps the
        // object alive past the erase below.
        pDb->iDbHandle = 0;
        if (it->second.bOwned)
            pDb->close();
    }
    handles().mapDb.erase(it);
    return LNNOERROR;
}

// Writes the title, followed by "#1" and the template if there is one: title "Mail" and template
// "StdMail" give "Mail#1StdMail". No length is passed, so pszInfo must have room for
// NOTESC_INFO_SIZE bytes; longer text is cut.
STATUS NotesC_GetDatabaseInfo(DBHANDLE hDb, char* pszInfo)
{
    if (LNSTATUS uStatus = enter("NotesC_GetDatabaseInfo", {arg(static_cast<long long>(hDb))}))
        return uStatus;
    auto it = handles().mapDb.find(hDb);
    if (!pszInfo)
        return LNERR_INVALID_ARGUMENT;
    pszInfo[0] = '\0';
    const auto pDb = it == handles().mapDb.end() ? nullptr : it->second.pDb.lock();
    if (!pDb || !pDb->isOpen())
        return LNERR_INVALID_HANDLE;
    sqlite3* pSqlite = pDb->pSqlite;
    QString strInfo = NotesStore::info(pSqlite, QStringLiteral("title"));
    const QString strTemplate = NotesStore::info(pSqlite, QStringLiteral("template"));
    if (!strTemplate.isEmpty())
        strInfo += QStringLiteral("#1") + strTemplate;
    copyOut(strInfo.toUtf8(), pszInfo, NOTESC_INFO_SIZE);
    return LNNOERROR;
}

// Has no status to return: an unknown, closed or directory handle gives level 0 and flags 0.
// Either pointer may be null.
void NotesC_GetUserAccess(DBHANDLE hDb, WORD* pwLevel, WORD* pwFlags)
{
    enterNoStatus("NotesC_GetUserAccess", {arg(static_cast<long long>(hDb))});
    WORD wLevel = 0, wFlags = 0;
    auto it = handles().mapDb.find(hDb);
    const auto pDb = it == handles().mapDb.end() ? nullptr : it->second.pDb.lock();
    if (pDb && pDb->isOpen())
    {
        int iFlags = 0;
        wLevel = static_cast<WORD>(pDb->accessLevel(&iFlags));
        wFlags = static_cast<WORD>(iFlags);
    }
    if (pwLevel)
        *pwLevel = wLevel;
    if (pwFlags)
        *pwFlags = wFlags;
}

// Looks a design note up by class and name. *pNoteID is zeroed before the handle is checked, so a
// failed lookup does not leave an old ID behind. A null pNoteID is allowed and turns the call into
// a test for existence.
STATUS NotesC_FindDesignNote(DBHANDLE hDb, const char* pszName, WORD wClass, const char* pszFlagsPattern,
                             NOTEID* pNoteID, DWORD dwOptions)
{
    if (LNSTATUS uStatus = enter("NotesC_FindDesignNote", {arg(static_cast<long long>(hDb)), arg(pszName),
                                                           arg(static_cast<long long>(wClass)), arg(pszFlagsPattern),
                                                           arg(static_cast<long long>(dwOptions))}))
        return uStatus;
    if (pNoteID)
        *pNoteID = 0;
    auto it = handles().mapDb.find(hDb);
    const auto pDb = it == handles().mapDb.end() ? nullptr : it->second.pDb.lock();
    if (!pDb || !pDb->isOpen())
        return LNERR_INVALID_HANDLE;
    if (!pszName)
        return LNERR_INVALID_ARGUMENT;
    const NOTEID iNoteID = NotesStore::findDesignNote(pDb->pSqlite, wClass, QString::fromUtf8(pszName));
    if (iNoteID <= 0)
        return LNERR_DESIGN_NOT_FOUND;
    if (pNoteID)
        *pNoteID = iNoteID;
    return LNNOERROR;
}

// "Directory", in any case, is answered from the session's data directory with the platform's
// separators; other names go to iniValue. An empty value counts as not set and gives FALSE. TRUE
// does not promise the whole text, since copyOut shortens it to the buffer.
BOOL NotesC_GetEnvironmentString(const char* pszName, char* pszValue, WORD wLength)
{
    enterNoStatus("NotesC_GetEnvironmentString", {arg(pszName), arg(static_cast<long long>(wLength))});
    if (pszValue && wLength > 0)
        pszValue[0] = '\0';
    const auto pSession = currentSession();
    if (!pSession || !pszName)
        return FALSE;
    const QString strName = QString::fromUtf8(pszName);
    const QString strValue = strName.compare(QLatin1String("Directory"), Qt::CaseInsensitive) == 0
                                 ? QDir::toNativeSeparators(pSession->strDataDirectory)
                                 : pSession->iniValue(strName);
    if (strValue.isEmpty())
        return FALSE;
    copyOut(strValue.toUtf8(), pszValue, wLength);
    return TRUE;
}

// Joins server and file in the form that splitPath takes apart; without a server the result is the
// file alone.
STATUS NotesC_ConstructNetPath(const char* pszPort, const char* pszServer, const char* pszFile, char* pszResult,
                               WORD wLength)
{
    if (LNSTATUS uStatus = enter("NotesC_ConstructNetPath", {arg(pszPort), arg(pszServer), arg(pszFile)}))
        return uStatus;
    if (!pszResult || wLength == 0)
        return LNERR_INVALID_ARGUMENT;
    pszResult[0] = '\0';
    const QString strServer = pszServer ? QString::fromUtf8(pszServer).trimmed() : QString();
    const QString strFile = pszFile ? QString::fromUtf8(pszFile).trimmed() : QString();
    const QString strPath = strServer.isEmpty() ? strFile : strServer + QStringLiteral("!!") + strFile;
    const QByteArray aPath = strPath.toUtf8();
    // A path that does not fit is refused rather than cut, because a shortened path would name
    // something else. The comparison leaves room for the closing zero: "srv!!a.nsf" has 10 bytes
    // and needs a length of 11.
    if (aPath.size() >= wLength)
        return LNERR_BUFFER_TOO_SMALL;
    copyOut(aPath, pszResult, wLength);
    return LNNOERROR;
}

// Lists one directory, not its subdirectories, and reports each match to the callback. The handle
// must be a directory handle, wFlags must contain NOTESC_SEARCH_FILETYPE, and wClassMask chooses
// between directories and note files.
STATUS NotesC_SearchDirectory(DBHANDLE hDirectory, const char* pszFormula, const char* pszViewTitle, WORD wFlags,
                              WORD wClassMask, const TIMEDATE* pSince, NOTESC_SEARCH_CALLBACK pCallback, void* pParam,
                              TIMEDATE* pUntil)
{
    if (LNSTATUS uStatus = enter("NotesC_SearchDirectory", {arg(static_cast<long long>(hDirectory)), arg(pszFormula),
                                                            arg(pszViewTitle), arg(static_cast<long long>(wFlags)),
                                                            argHex(wClassMask), argPtr(pSince), argPtr(pUntil)}))
        return uStatus;
    auto it = handles().mapDb.find(hDirectory);
    if (it == handles().mapDb.end() || it->second.strDirectory.isEmpty())
        return LNERR_INVALID_HANDLE;
    if (!pCallback || !(wFlags & NOTESC_SEARCH_FILETYPE))
        return LNERR_INVALID_ARGUMENT;
    // A copy, so the listing does not depend on the table entry staying in place.
    const DbHandleEntry aEntry = it->second;
    const QDir aRoot(aEntry.strRoot);
    const QDir aDirectory(aEntry.strDirectory);
    std::vector<ITEM_TABLE> listMatches;
    // Gives every match the same three values, which callbacks fetch by name through
    // NotesC_GetSummaryValue. Directories have an empty $Info.
    auto addMatch = [&listMatches](const QString& strType, const QString& strPath, const QByteArray& aInfo) {
        ITEM_TABLE aTable;
        aTable.listValues.push_back({QStringLiteral("$Type"), strType.toUtf8()});
        aTable.listValues.push_back({QStringLiteral("$Path"), strPath.toUtf8()});
        aTable.listValues.push_back({QStringLiteral("$Info"), aInfo});
        listMatches.push_back(aTable);
    };
    const bool bDirectories = (wClassMask & NOTESC_FILE_DIRS) != 0;
    // Adds a way up, for example "mail/.." for the directory mail. The root gets no such entry, so
    // a caller who follows these entries stops there. Both paths are cleaned first, so that
    // different spellings of one directory compare equal.
    if (bDirectories && QDir::cleanPath(aDirectory.absolutePath()) != QDir::cleanPath(aRoot.absolutePath()))
        addMatch(QStringLiteral("$DIR"), aRoot.relativeFilePath(aDirectory.absolutePath()) + QStringLiteral("/.."), QByteArray());
    // The system's own "." and ".." are left out because the entry for the parent is made above.
    // The order is whatever the file system gives.
    const QFileInfoList listFiles = aDirectory.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& rInfo : listFiles)
    {
        const QString strRelative = aRoot.relativeFilePath(rInfo.absoluteFilePath());
        if (rInfo.isDir())
        {
            if (bDirectories)
                addMatch(QStringLiteral("$DIR"), strRelative, QByteArray());
            continue;
        }
        if (!(wClassMask & NOTESC_FILE_ANYNOTEFILE))
            continue;
        const bool bLink = isDatabaseLink(rInfo.fileName());
        if (!bLink && !isDatabaseFile(rInfo.fileName()))
            continue;
        QString strTarget = rInfo.absoluteFilePath();
        const auto pSession = currentSession();
        // A link is followed to its database in order to read the title. If that fails the target
        // is cleared, and the link is still listed, with empty $Info.
        if (bLink && (!pSession || resolveDatabase(*pSession, aEntry.strServer, rInfo.absoluteFilePath(), &strTarget)))
            strTarget.clear();
        QString strInfo;
        sqlite3* pSqlite = nullptr;
        // Opens each file briefly just to read title and template. A file that cannot be opened is
        // still reported, without them.
        if (!strTarget.isEmpty() && NotesStore::openFile(strTarget, &pSqlite) == LNNOERROR)
        {
            strInfo = NotesStore::info(pSqlite, QStringLiteral("title"));
            const QString strTemplate = NotesStore::info(pSqlite, QStringLiteral("template"));
            if (!strTemplate.isEmpty())
                strInfo += QStringLiteral("#1") + strTemplate;
            NotesStore::closeFile(pSqlite);
        }
        // The link test comes before the format test, so a link is reported as $DBLINK whatever
        // kind of database it leads to.
        if (bLink)
            addMatch(QStringLiteral("$DBLINK"), strRelative, strInfo.toUtf8());
        else if (isOldFormatDatabaseFile(rInfo.fileName()))
            addMatch(QStringLiteral("$OLDNOTEFILE"), strRelative, strInfo.toLatin1()); // 8-bit, as such files keep it
        else
            addMatch(QStringLiteral("$NOTEFILE"), strRelative, strInfo.toUtf8());
    }
    // Callbacks run only after the listing is complete. From here on the function no longer uses
    // the handle table, so a callback may open or close handles, including the one being searched.
    for (ITEM_TABLE& rMatch : listMatches)
    {
        SEARCH_MATCH aMatch{0, 0};
        pCallback(pParam, &aMatch, &rMatch);
    }
    return LNNOERROR;
}

// Finds a value by name, ignoring case; the first match wins. TRUE means the name exists, even if
// the value was shortened to the buffer. FALSE leaves an empty string in the buffer.
BOOL NotesC_GetSummaryValue(const ITEM_TABLE* pSummary, const char* pszName, char* pszBuffer, WORD wLength)
{
    if (pszBuffer && wLength > 0)
        pszBuffer[0] = '\0';
    if (!pSummary || !pszName)
        return FALSE;
    const QString strName = QString::fromUtf8(pszName);
    for (const auto& rValue : pSummary->listValues)
        if (rValue.first.compare(strName, Qt::CaseInsensitive) == 0)
        {
            copyOut(rValue.second, pszBuffer, wLength);
            return TRUE;
        }
    return FALSE;
}

namespace
{
// Gives null both for an unknown number and for a note that is gone. The returned reference keeps
// the note alive for the rest of the calling function, including its callbacks.
std::shared_ptr<NoteImpl> noteOf(NOTEHANDLE hNote)
{
    auto it = handles().mapNotes.find(hNote);
    return it == handles().mapNotes.end() ? nullptr : it->second.lock();
}
// Set in BLOCKID::block when the rest is an attachment index instead of an item index. Attachment
// 2 becomes 0x8002, and masking the bit off gives 2 again. That leaves 15 bits, 0 to 0x7FFF, for
// the index.
const WORD OBJECT_BLOCK = 0x8000;
} // namespace

// Finds the first item of that name, ignoring case; pName needs no closing zero. Each output
// pointer may be null, and none is written on failure.
STATUS NotesC_GetItemInfo(NOTEHANDLE hNote, const char* pName, WORD wNameLength, BLOCKID* pItemBlock, WORD* pwType,
                          BLOCKID* pValueBlock, DWORD* pdwValueLength)
{
    if (LNSTATUS uStatus = enter("NotesC_GetItemInfo", {arg(static_cast<long long>(hNote)),
                                                        arg(pName ? QString::fromUtf8(pName, wNameLength) : QString()),
                                                        arg(static_cast<long long>(wNameLength)), argPtr(pItemBlock),
                                                        argPtr(pwType), argPtr(pValueBlock), argPtr(pdwValueLength)}))
        return uStatus;
    const auto pNote = noteOf(hNote);
    if (!pNote)
        return LNERR_INVALID_HANDLE;
    if (!pName)
        return LNERR_INVALID_ARGUMENT;
    const QString strName = QString::fromUtf8(pName, wNameLength);
    for (size_t i = 0; i < pNote->listItems.size(); ++i)
        if (pNote->listItems[i]->strName.compare(strName, Qt::CaseInsensitive) == 0)
        {
            // A block is a position in listItems, not a pointer. It means the same item only as
            // long as the note's items keep their places.
            if (pItemBlock)
                *pItemBlock = BLOCKID{hNote, static_cast<WORD>(i)};
            if (pwType)
                *pwType = static_cast<WORD>(pNote->listItems[i]->uType);
            if (pValueBlock)
                *pValueBlock = BLOCKID{hNote, static_cast<WORD>(i)};
            if (pdwValueLength)
                *pdwValueLength = static_cast<DWORD>(pNote->listItems[i]->valueSize());
            return LNNOERROR;
        }
    return LNERR_OBJECT_NOT_FOUND;
}

// Turns an item's block into the block of the attachment it refers to, in place, so the caller
// loses the item block. A block that already carries OBJECT_BLOCK is refused, as its number is no
// item index.
BOOL NotesC_QueryObject(NOTEHANDLE hNote, BLOCKID* pBlock)
{
    enterNoStatus("NotesC_QueryObject", {arg(static_cast<long long>(hNote)), argPtr(pBlock)});
    const auto pNote = noteOf(hNote);
    if (!pNote || !pBlock || pBlock->pool != hNote || (pBlock->block & OBJECT_BLOCK))
        return FALSE;
    if (pBlock->block >= pNote->listItems.size())
        return FALSE;
    const auto& pItem = pNote->listItems[pBlock->block];
    // The run holds only the attachment's name, which is matched ignoring case. A run whose name
    // is not among the note's attachments is passed over and the search goes on.
    for (const RtRun& rRun : pItem->listRuns)
        if (rRun.eKind == RtRun::RUN_ATTACHMENT)
            for (size_t i = 0; i < pNote->listAttachments.size(); ++i)
                if (pNote->listAttachments[i]->strName.compare(rRun.strAttachment, Qt::CaseInsensitive) == 0)
                {
                    pBlock->block = static_cast<WORD>(OBJECT_BLOCK | i);
                    return TRUE;
                }
    return FALSE;
}

// Passes an attachment's bytes to the callback in order. The block must come from
// NotesC_QueryObject for the same note, since a plain item block lacks OBJECT_BLOCK and is
// refused.
STATUS NotesC_ExtractWithCallback(NOTEHANDLE hNote, BLOCKID aBlock, const void* pKey, WORD wFlags,
                                  NOTESC_EXTRACT_CALLBACK pCallback, void* pParam)
{
    if (LNSTATUS uStatus = enter("NotesC_ExtractWithCallback", {arg(static_cast<long long>(hNote)), argPtr(pKey),
                                                                arg(static_cast<long long>(wFlags))}))
        return uStatus;
    const auto pNote = noteOf(hNote);
    if (!pNote || aBlock.pool != hNote || !(aBlock.block & OBJECT_BLOCK))
        return LNERR_INVALID_HANDLE;
    const size_t iIndex = aBlock.block & ~OBJECT_BLOCK;
    if (iIndex >= pNote->listAttachments.size() || !pCallback)
        return LNERR_NO_OBJECT;
    AttachmentData* pAttachment = pNote->listAttachments[iIndex].get();
    // The bytes have to be loaded before the loop reads aData; a failed load ends the call before
    // the callback has seen anything.
    if (LNSTATUS uStatus = pNote->loadAttachmentData(pAttachment))
        return uStatus;
    // At least 1, because a step of 0 would never end the loop below. With a step of 1000, an
    // attachment of 2500 bytes arrives as 1000, 1000 and 500; an empty one succeeds without a
    // callback.
    const int iChunk = std::max(1, control().iExtractChunk);
    for (int i = 0; i < pAttachment->aData.size(); i += iChunk)
    {
        const int iLength = std::min(iChunk, pAttachment->aData.size() - i);
        // Any status but 0 from the callback stops the extraction and becomes the result.
        if (WORD wStatus = pCallback(reinterpret_cast<const unsigned char*>(pAttachment->aData.constData()) + i,
                                     static_cast<DWORD>(iLength), pParam))
            return wStatus;
    }
    return LNNOERROR;
}

// Takes one record per call. With *phContext at 0 the record must be a header, which creates the
// context and sets the handle; further records go to that context. A refused record leaves an
// existing context as it was, so the caller still has to free it.
STATUS NotesC_BitmapFeed(DHANDLE* phContext, WORD wSignature, const void* pRecord, DWORD dwLength)
{
    if (LNSTATUS uStatus = enter("NotesC_BitmapFeed", {arg(phContext ? static_cast<long long>(*phContext) : -1),
                                                       arg(static_cast<long long>(wSignature)),
                                                       arg(static_cast<long long>(dwLength))}))
        return uStatus;
    if (!phContext || (!pRecord && dwLength > 0))
        return LNERR_INVALID_ARGUMENT;
    const auto* pBytes = static_cast<const unsigned char*>(pRecord);
    auto& mapBitmaps = handles().mapBitmaps;
    if (*phContext == 0)
    {
        // A context starts with a bitmap header.
        if (wSignature != 149 || dwLength < 12 || std::memcmp(pBytes, "QNBM", 4) != 0)
            return LNERR_BITMAP_INVALID;
        const DWORD uHandle = handles().uNext++;
        BitmapContext aContext;
        // The length check above makes bytes 4 to 7 readable here. They hold the number of picture
        // bytes to expect.
        aContext.uExpected = readUint32(pBytes + 4);
        mapBitmaps[uHandle] = aContext;
        *phContext = uHandle;
        return LNNOERROR;
    }
    auto it = mapBitmaps.find(*phContext);
    if (it == mapBitmaps.end())
        return LNERR_INVALID_HANDLE;
    switch (wSignature)
    {
    case 150:
        // Refuses data beyond the announced size before any of it is added: with 100 expected and
        // 90 present, 20 more make 110 and fail. The sum is taken in 64 bits so that a large
        // dwLength cannot wrap round.
        if (static_cast<quint64>(it->second.aBytes.size()) + dwLength > it->second.uExpected)
            return LNERR_BITMAP_INVALID;
        it->second.aBytes.append(static_cast<const char*>(pRecord), static_cast<int>(dwLength));
        return LNNOERROR;
    case 151:
    case 152:
    case 197:
        return LNNOERROR; // colour tables and the like: nothing to add
    default:
        return LNERR_BITMAP_INVALID;
    }
}

// Passes the collected picture to the writer in a single call and returns the writer's status. It
// succeeds only when exactly the announced number of bytes has arrived and pictureFormat
// recognizes them. The context remains afterwards, so it can be converted again and must still be
// freed.
STATUS NotesC_BitmapConvert(DHANDLE hContext, DWORD dwReserved1, DWORD dwReserved2, NOTESC_BITMAP_WRITER pWriter,
                            void* pParam)
{
    if (LNSTATUS uStatus = enter("NotesC_BitmapConvert", {arg(static_cast<long long>(hContext)), arg(static_cast<long long>(dwReserved1)),
                                                          arg(static_cast<long long>(dwReserved2))}))
        return uStatus;
    auto it = handles().mapBitmaps.find(hContext);
    if (it == handles().mapBitmaps.end())
        return LNERR_INVALID_HANDLE;
    const BitmapContext& rContext = it->second;
    if (!pWriter || static_cast<quint32>(rContext.aBytes.size()) != rContext.uExpected || pictureFormat(rContext.aBytes).isEmpty())
        return LNERR_BITMAP_INVALID;
    // The bytes come straight from the table without a copy, so the writer must not free this
    // context while it runs.
    return pWriter(pParam, reinterpret_cast<const unsigned char*>(rContext.aBytes.constData()),
                   static_cast<DWORD>(rContext.aBytes.size()), 0);
}

// Drops the context and sets the caller's handle to 0, with which the next NotesC_BitmapFeed
// starts a new bitmap. A handle that is 0 or unknown gives LNERR_INVALID_HANDLE and is set to 0 as
// well.
STATUS NotesC_BitmapFree(DHANDLE* phContext)
{
    if (LNSTATUS uStatus = enter("NotesC_BitmapFree", {arg(phContext ? static_cast<long long>(*phContext) : -1)}))
        return uStatus;
    if (!phContext)
        return LNERR_INVALID_ARGUMENT;
    const size_t iErased = handles().mapBitmaps.erase(*phContext);
    *phContext = 0;
    return iErased ? LNNOERROR : LNERR_INVALID_HANDLE;
}
