/*
 * Implements the session object: it loads its settings from an ini file, hands out database and
 * note handles, and ends on request. Initialize must succeed first; it fills the shared
 * SessionImpl through readIni and registers it, so that currentSession can find it without being
 * handed a session. The methods that return a status call enter() first and stop if it gives one,
 * then check their arguments, then usable(), and write the caller's output only after that.
 * Databases and notes made here are constructed with the same SessionImpl, and Term counts live
 * objects and open connections against it.
 */
#include "Notes/LNNotesSession.h"
#include "Notes/LNDatabase.h"
#include "Notes/LNMailMessage.h"
#include "Notes/NotesInternal.h"
#include "Notes/NotesStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace NotesCore;

namespace
{
// The list holds weak pointers, so being registered does not keep a session's state alive. As a
// function-local static it is built on first use, whatever the order in which other statics are
// initialized.
std::vector<std::weak_ptr<SessionImpl>>& sessions()
{
    static std::vector<std::weak_ptr<SessionImpl>> listSessions;
    return listSessions;
}

QString againstIni(const QString& strPath, const QString& strIniDirectory)
{
    if (strPath.isEmpty() || QDir::isAbsolutePath(strPath))
        return QDir::cleanPath(strPath);
    return QDir::cleanPath(strIniDirectory + QLatin1Char('/') + strPath);
}

// Collects the key and value lines first and derives the named settings afterwards. On failure
// pSession may already be partly filled, so callers should pass a scratch object.
LNSTATUS readIni(const QString& strFile, SessionImpl* pSession)
{
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return LNERR_NOTES_INI;
    const QString strIniDirectory = QFileInfo(strFile).absolutePath();
    QTextStream aStream(&aFile);
    aStream.setCodec("UTF-8");
    while (!aStream.atEnd())
    {
        const QString strLine = aStream.readLine().trimmed();
        if (strLine.isEmpty() || strLine.startsWith(QLatin1Char(';')) || strLine.startsWith(QLatin1Char('#')) ||
            strLine.startsWith(QLatin1Char('[')))
            continue;
        // Only the first '=' separates, since values may hold more of them: "UserName=CN=Anna
        // Lee/O=Tarvik" gives the key "UserName" and the value "CN=Anna Lee/O=Tarvik". A line
        // without '=' or with nothing before it is skipped.
        const int iEquals = strLine.indexOf(QLatin1Char('='));
        if (iEquals <= 0)
            continue;
        const QString strKey = strLine.left(iEquals).trimmed();
        const QString strValue = strLine.mid(iEquals + 1).trimmed();
        pSession->listIniKeys << strKey;
        pSession->listIniValues << strValue;
        if (strKey.compare(QLatin1String("Server"), Qt::CaseInsensitive) == 0)
        {
            // Splits at the last '|', so a server name may itself contain one but its directory
            // may not. Entries without a bar, or with nothing before it, add no server, though the
            // raw line stays in the key and value lists.
            const int iBar = strValue.lastIndexOf(QLatin1Char('|'));
            if (iBar > 0)
                pSession->listServers.push_back(
                    {strValue.left(iBar).trimmed(), againstIni(strValue.mid(iBar + 1).trimmed(), strIniDirectory)});
        }
    }
    // Looked up only after the whole file is read, so the order of the entries in the file does
    // not matter.
    pSession->strDataDirectory = againstIni(pSession->iniValue(QStringLiteral("Directory")), strIniDirectory);
    pSession->strUserName = pSession->iniValue(QStringLiteral("UserName"));
    pSession->strLocation = pSession->iniValue(QStringLiteral("Location"));
    pSession->strMailFile = pSession->iniValue(QStringLiteral("MailFile"));
    const QString strOutbox = pSession->iniValue(QStringLiteral("MailOutbox"));
    pSession->strOutbox = strOutbox.isEmpty() ? QString() : againstIni(strOutbox, strIniDirectory);
    // The user name is tested before the directory, so a file lacking both reports
    // LNERR_NOTES_INI.
    if (pSession->strUserName.isEmpty())
        return LNERR_NOTES_INI;
    if (pSession->strDataDirectory.isEmpty() || !QFileInfo(pSession->strDataDirectory).isDir())
        return LNERR_NO_DATA_DIRECTORY;
    return LNNOERROR;
}

// Drops the label up to the first '=' in each part between slashes: "CN=Anna
// Lee/OU=Sales/O=Tarvik" becomes "Anna Lee/Sales/Tarvik". Parts without a label are only trimmed,
// so an abbreviated name passes through unchanged.
QString abbreviate(const QString& strName)
{
    QStringList listParts = strName.trimmed().split(QLatin1Char('/'));
    for (QString& rPart : listParts)
    {
        const int iEquals = rPart.indexOf(QLatin1Char('='));
        if (iEquals >= 0)
            rPart = rPart.mid(iEquals + 1);
        rPart = rPart.trimmed();
    }
    return listParts.join(QLatin1Char('/'));
}
} // namespace

// Searches from the newest registration back, skipping sessions that are gone or no longer usable.
// After the latest session ends, an earlier one that is still usable becomes current again; null
// means there is none.
std::shared_ptr<SessionImpl> NotesCore::currentSession()
{
    auto& listSessions = sessions();
    for (auto it = listSessions.rbegin(); it != listSessions.rend(); ++it)
        if (auto pSession = it->lock())
            if (pSession->usable() == LNNOERROR)
                return pSession;
    return nullptr;
}

void NotesCore::registerSession(const std::shared_ptr<SessionImpl>& pSession)
{
    auto& listSessions = sessions();
    // Expired entries are swept out here, which keeps the list from growing as sessions come and
    // go.
    listSessions.erase(std::remove_if(listSessions.begin(), listSessions.end(),
                                      [](const std::weak_ptr<SessionImpl>& p) { return p.expired(); }),
                       listSessions.end());
    listSessions.push_back(pSession);
}

LNNotesSession::LNNotesSession() : m_pImpl(std::make_shared<SessionImpl>())
{
    // A fault injected here stands for client libraries that cannot be loaded.
    enterNoStatus("LNNotesSession::LNNotesSession", {});
    m_pImpl->iId = control().iNextSessionId++;
}

LNNotesSession::~LNNotesSession() = default;

// Calling it again on a running session succeeds without rereading the file, even with other
// arguments. A terminated session cannot be started again; a new object is needed.
LNSTATUS LNNotesSession::Initialize(LNINT iVersion, int argc, char** argv, LNBOOL bReadIni, const char* pszIniFile)
{
    if (LNSTATUS uStatus = enter("LNNotesSession::Initialize", {arg(static_cast<long long>(iVersion)),
                                                                 arg(static_cast<long long>(argc)), argPtr(argv),
                                                                 arg(static_cast<long long>(bReadIni)), arg(pszIniFile)}))
        return result(uStatus);
    if (m_pImpl->bInitialized && !m_pImpl->bTerminated)
        return LNNOERROR;
    if (m_pImpl->bTerminated)
        return result(LNERR_SESSION_TERMINATED);
    if (iVersion <= 0 || iVersion > LNAPI_VERSION || bReadIni != TRUE)
        return result(LNERR_INVALID_ARGUMENT);
    QString strIni = pszIniFile ? QString::fromUtf8(pszIniFile) : QString();
    // A null and an empty path both fall back to the environment variable.
    if (strIni.isEmpty())
        strIni = qEnvironmentVariable("QUILLMONT_NOTES_INI");
    if (strIni.isEmpty())
        return result(LNERR_NOTES_INI);
    // Reads into a scratch object, so a failed attempt leaves the session as it was and Initialize
    // can be called again.
    SessionImpl aRead;
    if (LNSTATUS uStatus = readIni(strIni, &aRead))
        return result(uStatus);
    // The assignment below overwrites the whole state, so the id given by the constructor has to
    // be carried over. It assigns into the existing object rather than replacing the pointer,
    // which keeps the SessionImpl's identity.
    aRead.iId = m_pImpl->iId;
    aRead.strIniFile = QFileInfo(strIni).absoluteFilePath();
    aRead.bInitialized = true;
    *m_pImpl = aRead;
    registerSession(m_pImpl);
    return LNNOERROR;
}

LNSTATUS LNNotesSession::Term(LNBOOL bCheck)
{
    if (LNSTATUS uStatus = enter("LNNotesSession::Term", {arg(static_cast<long long>(bCheck))}))
        return result(uStatus);
    if (!m_pImpl->bInitialized || m_pImpl->bTerminated)
        return LNNOERROR;
    // Set before the leak check, so the session is over even when the check fails. A second Term
    // then returns LNNOERROR and does not repeat the leak report.
    m_pImpl->bTerminated = true;
    // A database connection left open is a leak as much as an object.
    if (bCheck && (m_pImpl->iLiveObjects > 0 || NotesStore::openConnections() > 0))
        return result(LNERR_UNDELETED_OBJECTS);
    return LNNOERROR;
}

bool LNNotesSession::IsInitialized() const
{
    return m_pImpl->usable() == LNNOERROR;
}

LNString LNNotesSession::GetUserNameText() const
{
    enterNoStatus("LNNotesSession::GetUserNameText", {});
    // usable() returns a status, so a nonzero value means the session cannot be used and the
    // answer is an empty string.
    return m_pImpl->usable() ? LNString() : toLN(m_pImpl->strUserName);
}

LNSTATUS LNNotesSession::AbbreviateName(const LNString& rName, LNString* pAbbreviated) const
{
    if (LNSTATUS uStatus = enter("LNNotesSession::AbbreviateName", {arg(rName)}))
        return result(uStatus);
    if (!pAbbreviated || rName.IsEmpty())
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = m_pImpl->usable())
        return result(uStatus);
    *pAbbreviated = toLN(abbreviate(toQ(rName)));
    return LNNOERROR;
}

// Replaces the previous contents of pNames with the server names in ini file order; repeated
// entries are kept.
LNSTATUS LNNotesSession::GetServerNames(LNText* pNames) const
{
    if (LNSTATUS uStatus = enter("LNNotesSession::GetServerNames", {}))
        return result(uStatus);
    if (!pNames)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = m_pImpl->usable())
        return result(uStatus);
    *pNames = LNText();
    for (const ServerEntry& rEntry : m_pImpl->listServers)
        pNames->Append(toLN(rEntry.strName));
    return LNNOERROR;
}

// Builds the document in memory from the ini settings, with a fresh universal ID on each call, so
// two calls give two distinct notes. Location and MailFile may be empty; their items are added all
// the same.
LNSTATUS LNNotesSession::GetLocationDocument(LNDocument* pLocation) const
{
    if (LNSTATUS uStatus = enter("LNNotesSession::GetLocationDocument", {}))
        return result(uStatus);
    if (!pLocation)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = m_pImpl->usable())
        return result(uStatus);
    auto pNote = std::make_shared<NoteImpl>(m_pImpl);
    pNote->strUnid = newUnid();
    pNote->aCreated = pNote->aModified = QDateTime::currentDateTime();
    auto addText = [&pNote](const QString& strName, const QString& strValue) {
        auto pItem = std::make_shared<ItemData>();
        pItem->strName = strName;
        pItem->uFlags = LNITEMFLAGS_SUMMARY;
        pItem->listText << strValue;
        pNote->listItems.push_back(pItem);
    };
    addText(QStringLiteral("Form"), QStringLiteral("Location"));
    addText(QStringLiteral("Name"), m_pImpl->strLocation);
    addText(QStringLiteral("MailFile"), m_pImpl->strMailFile);
    pLocation->m_pNote = pNote;
    return LNNOERROR;
}

LNString LNNotesSession::GetDataDirectory() const
{
    enterNoStatus("LNNotesSession::GetDataDirectory", {});
    return m_pImpl->usable() ? LNString() : toLN(QDir::toNativeSeparators(m_pImpl->strDataDirectory));
}

// Only records the server and path in a new handle; nothing is looked up on disk here, so success
// does not mean the database exists.
LNSTATUS LNNotesSession::GetDatabase(const LNString& rPath, LNDatabase* pDatabase, const LNString& rServer) const
{
    if (LNSTATUS uStatus = enter("LNNotesSession::GetDatabase", {arg(rPath), argPtr(pDatabase), arg(rServer)}))
        return result(uStatus);
    if (!pDatabase || rPath.IsEmpty())
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = m_pImpl->usable())
        return result(uStatus);
    auto pDb = std::make_shared<DbImpl>(m_pImpl);
    pDb->strServer = toQ(rServer).trimmed();
    pDb->strPathArgument = toQ(rPath).trimmed();
    pDatabase->m_pDb = pDb;
    return LNNOERROR;
}

LNSTATUS LNNotesSession::GetDatabase(const TIMEDATE& rReplicaID, LNDatabase* pDatabase, const LNString& rServer) const
{
    if (LNSTATUS uStatus = enter("LNNotesSession::GetDatabase", {argHex(rReplicaID.Words[1]), argHex(rReplicaID.Words[0]),
                                                                  argPtr(pDatabase), arg(rServer)}))
        return result(uStatus);
    if (!pDatabase)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = m_pImpl->usable())
        return result(uStatus);
    auto pDb = std::make_shared<DbImpl>(m_pImpl);
    pDb->strServer = toQ(rServer).trimmed();
    // Marks the handle as one to be found by replica ID; no path is recorded for it.
    pDb->bByReplica = true;
    pDb->aReplicaWanted = rReplicaID;
    pDatabase->m_pDb = pDb;
    return LNNOERROR;
}

// Creates the file first and then goes through GetDatabase and Open like any other caller.
// pDatabase is assigned only once the open has succeeded, so on failure it keeps its old value.
LNSTATUS LNNotesSession::CreateDatabase(const LNString& rPath, LNDatabase* pDatabase, const LNString& rServer,
                                        const LNString& rTitle)
{
    if (LNSTATUS uStatus = enter("LNNotesSession::CreateDatabase", {arg(rPath), arg(rServer), arg(rTitle)}))
        return result(uStatus);
    if (!pDatabase || rPath.IsEmpty())
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = m_pImpl->usable())
        return result(uStatus);
    QString strFile;
    if (LNSTATUS uStatus = resolvePath(*m_pImpl, toQ(rServer), toQ(rPath), &strFile))
        return result(uStatus);
    QDir().mkpath(QFileInfo(strFile).absolutePath());
    // Without a title the file name minus its last suffix is used: "sales.2020.nsf" gives
    // "sales.2020".
    const QString strTitle = rTitle.IsEmpty() ? QFileInfo(strFile).completeBaseName() : toQ(rTitle);
    if (LNSTATUS uStatus = NotesStore::createFile(strFile, strTitle, newReplicaId()))
        return result(uStatus);
    LNDatabase aDatabase;
    if (LNSTATUS uStatus = GetDatabase(rPath, &aDatabase, rServer))
        return uStatus;
    if (LNSTATUS uStatus = aDatabase.Open())
        return uStatus;
    *pDatabase = aDatabase;
    return LNNOERROR;
}

// Makes a new in-memory mail note that is open from the start, as there is nothing stored to read.
// It begins with two items, the form "Memo" and the session's user as sender.
LNSTATUS LNNotesSession::CreateMailMessage(LNMailMessage* pMessage) const
{
    if (LNSTATUS uStatus = enter("LNNotesSession::CreateMailMessage", {}))
        return result(uStatus);
    if (!pMessage)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = m_pImpl->usable())
        return result(uStatus);
    auto pNote = std::make_shared<NoteImpl>(m_pImpl);
    pNote->bMail = true;
    pNote->bOpen = true;
    pNote->strUnid = newUnid();
    pNote->aCreated = QDateTime::currentDateTime();
    auto pForm = std::make_shared<ItemData>();
    pForm->strName = QStringLiteral("Form");
    pForm->uFlags = LNITEMFLAGS_SUMMARY;
    pForm->listText << QStringLiteral("Memo");
    pNote->listItems.push_back(pForm);
    // Starts as a copy of the form item, so any field not set below keeps the form's value. The
    // text list is replaced rather than appended to; otherwise "Memo" would remain as a first
    // sender.
    auto pFrom = std::make_shared<ItemData>(*pForm);
    pFrom->strName = QStringLiteral("From");
    pFrom->uFlags = LNITEMFLAGS_SUMMARY | LNITEMFLAGS_NAMES;
    pFrom->listText = QStringList(m_pImpl->strUserName);
    pNote->listItems.push_back(pFrom);
    pMessage->m_pNote = pNote;
    return LNNOERROR;
}
