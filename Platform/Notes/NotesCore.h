#pragma once
// Inner workings of the Notes stand-in: sessions, databases (one SQLite file
// each), notes with their items, views, the journal of calls, injected
// faults and the count of live objects. Not part of the interface; the
// public classes (LN*.h, NotesC.h, NotesControl.h) hold handles to these.

#include "Notes/LNTypes.h"
#include "Notes/LNString.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;

namespace NotesCore
{
// ---------------------------------------------------------------- text
QString toQ(const LNString& rText);
LNString toLN(const QString& strText);

// ---------------------------------------------------------------- calls
// Every public call starts with enter(): it writes the journal line and
// applies an injected fault. A returned injection comes back as the status
// (through result(), so the throw-all mode holds for it too); a thrown one
// is thrown here.
LNSTATUS enter(const char* pszCall, std::initializer_list<QString> listArgs = {});
// For calls without a status result: an injected status is thrown.
void enterNoStatus(const char* pszCall, std::initializer_list<QString> listArgs = {});
// The status a call hands back: thrown instead in throw-all mode.
LNSTATUS result(LNSTATUS uStatus);

QString arg(const LNString& rText);
QString arg(const QString& strText);
QString arg(const char* pszText);
QString arg(long long iValue);
QString argHex(unsigned long long uValue);
QString argPtr(const void* p);

// ---------------------------------------------------------------- values
struct DateTimeValue
{
    int iYear = 0, iMonth = 0, iDay = 0;
    int iHour = 0, iMinute = 0, iSecond = 0, iHundredth = 0;
    bool bHasDate = false, bHasTime = false;

    static DateTimeValue fromDateTime(const QDateTime& rDateTime);
    QString text() const; // "dd.MM.yyyy", "HH:mm:ss" or both joined by a blank
    QDateTime toDateTime() const;
    bool operator==(const DateTimeValue& r) const;
    bool operator<(const DateTimeValue& r) const;
};

// A moment as the file stores it (ISO text in local time), parsed when it is
// first asked for: a load reads the times of every note it opens and uses
// few of them, and each parse of a local time asks the system for its time
// zone (a look at the zone file). Copies share the text.
class StoredTime
{
public:
    StoredTime() = default;
    StoredTime(const QDateTime& rTime) : m_aTime(rTime) {}
    static StoredTime fromText(const QString& strText);

    const QDateTime& value() const;
    operator const QDateTime&() const { return value(); }
    bool isValid() const { return value().isValid(); }

private:
    mutable QString m_strText; // not parsed yet while not null
    mutable QDateTime m_aTime;
};

// One run of a rich-text item.
struct RtRun
{
    enum Kind
    {
        RUN_TEXT = 0,
        RUN_ATTACHMENT = 1,
        RUN_GRAPHIC = 2
    };
    int eKind = RUN_TEXT;
    QString strText;       // RUN_TEXT; '\n' separates paragraphs
    bool bStyled = false;  // RUN_TEXT: not plain (fonts, colours, ...)
    QString strAttachment; // RUN_ATTACHMENT: name of the note's attachment
    int iGraphicType = 3;  // RUN_GRAPHIC: 3 is an imported picture
    QByteArray aGraphic;   // RUN_GRAPHIC: the picture file's bytes
};

struct ItemData
{
    QString strName;
    LNITEMTYPE uType = LNITEMTYPE_TEXT;
    LNITEMFLAGS uFlags = 0;
    bool bDeleted = false;
    QStringList listText;
    QVector<double> listNumbers;
    QVector<DateTimeValue> listDates;
    QVector<RtRun> listRuns;
    QByteArray aRaw; // icon and other raw values

    QByteArray serialize() const;
    static bool deserialize(const QByteArray& aData, ItemData* pItem);
    int valueSize() const;
    // The values as text entries, whatever the type.
    QStringList asTexts() const;
    // Rich text: the plain text of all text runs.
    QString plainText() const;
};

// ---------------------------------------------------------------- objects
struct SessionImpl;

// Base of every object that holds library resources; the session counts
// them so that Term can report objects that were never released.
struct LiveObject
{
    explicit LiveObject(const std::shared_ptr<SessionImpl>& pSession);
    virtual ~LiveObject();
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
    std::shared_ptr<SessionImpl> pSession;
};

struct ServerEntry
{
    QString strName;      // as written in notes.ini
    QString strDirectory; // absolute
};

struct SessionImpl
{
    int iId = 0;
    bool bInitialized = false;
    bool bTerminated = false;
    int iLiveObjects = 0;
    QString strIniFile;
    QString strDataDirectory;
    QString strUserName; // canonical
    QString strLocation;
    QString strMailFile;
    QString strOutbox;
    QStringList listIniKeys, listIniValues; // every key of notes.ini, in file order
    std::vector<ServerEntry> listServers;

    LNSTATUS usable() const; // 0 when calls may run
    const ServerEntry* findServer(const QString& strServer) const;
    QString iniValue(const QString& strKey) const;
};

struct DbImpl;

struct AttachmentData
{
    QString strName;
    qint64 iSize = 0;
    QByteArray aData;
    bool bLoaded = false;
    bool bNew = false;
    StoredTime aCreated;
};

struct NoteImpl : LiveObject
{
    using LiveObject::LiveObject;
    std::shared_ptr<DbImpl> pDb; // null for the location document and mail messages
    NOTEID iNoteID = 0;          // 0 until first saved
    QString strUnid;
    int iClass = LNNOTECLASS_DOCUMENT;
    bool bOpen = false;
    bool bDeleted = false;
    bool bMail = false;
    QString strParentUnid;
    StoredTime aCreated, aModified;
    std::vector<std::shared_ptr<ItemData>> listItems;
    std::vector<std::shared_ptr<AttachmentData>> listAttachments;
    QStringList listRemovedAttachments;

    std::shared_ptr<ItemData> findItem(const QString& strName) const;
    void removeItem(const QString& strName);
    std::shared_ptr<AttachmentData> findAttachment(const QString& strName) const;
    bool isResponse() const { return !strParentUnid.isEmpty(); }
    LNSTATUS open();
    void close();
    LNSTATUS loadAttachmentData(AttachmentData* pAttachment) const;
};

// A view's computed entries, kept by the database handle so that opening
// the same view again while nothing was written reads no document.
struct ViewIndexCache
{
    quint64 uGeneration = 0;
    long long iDataVersion = -1;
    QString strDefinition; // selection and columns the entries were made for
    std::vector<std::shared_ptr<struct EntryData>> listEntries;
    QHash<QString, std::vector<std::shared_ptr<struct EntryData>>> mapByKey;
};

struct DbImpl : LiveObject
{
    using LiveObject::LiveObject;
    ~DbImpl() override;
    QString strServer;
    QString strPathArgument; // the path as given
    bool bByReplica = false;
    TIMEDATE aReplicaWanted{{0, 0}};
    QString strFile; // absolute file, known once opened
    sqlite3* pSqlite = nullptr;
    quint64 uGeneration = 1; // grows with every write through this handle
    int iDbHandle = 0;       // function-level handle, 0 when none was made
    // By the view's design note.
    std::map<NOTEID, std::shared_ptr<ViewIndexCache>> mapViewIndexes;

    bool isOpen() const { return pSqlite != nullptr; }
    LNSTATUS open();
    void close();
    // The session user's level in the access list and its flags.
    int accessLevel(int* piFlags) const;
    // 0, or the refusal of the access list: saving a document (a new one
    // or one stored before) and deleting one.
    LNSTATUS maySaveDocument(bool bNewDocument) const;
    LNSTATUS mayDeleteDocument() const;
};

// The level (LNACCESS_NONE .. LNACCESS_MANAGER) and flags the access list of
// an open file gives the user: his own entry, canonical or abbreviated, else
// "-Default-", else no access. A file without entries is managed by everyone.
int accessLevel(sqlite3* pSqlite, const QString& strUser, int* piFlags);

// Absolute file of a database path on a server ("" is local); refuses paths
// that leave the server's directory.
LNSTATUS resolvePath(const SessionImpl& rSession, const QString& strServer, const QString& strPath, QString* pstrFile,
                     QString* pstrDirectory = nullptr);

// The same for a database: a database link resolves to the database it
// stands for.
LNSTATUS resolveDatabase(const SessionImpl& rSession, const QString& strServer, const QString& strPath,
                         QString* pstrFile);

// ---------------------------------------------------------------- views
struct ColumnSpec
{
    QString strTitle;
    QString strFormula;
    bool bSorted = false;
    bool bCategorized = false;
    bool bDescending = false;
};

struct EntryData
{
    int iType = 1; // 1 document, 2 category
    NOTEID iNoteID = 0;
    QString strUnid;
    bool bResponse = false;
    QString strSortKey;
    std::vector<ItemData> listColumns;
};

struct ViewImpl : LiveObject
{
    using LiveObject::LiveObject;
    std::shared_ptr<DbImpl> pDb;
    NOTEID iDesignNoteID = 0; // the view's design note, 0 when unknown
    QString strName;
    QStringList listAliases;
    QString strSelection;
    std::vector<ColumnSpec> listColumns;
    bool bOpen = false;
    int iCacheSize = 0;
    quint64 uComputedAt = 0;
    long long iDataVersion = -1; // of the file, to see writes through other handles
    std::vector<std::shared_ptr<EntryData>> listEntries;
    // Document entries by every case-folded value of the first sorted column.
    QHash<QString, std::vector<std::shared_ptr<EntryData>>> mapByKey;
    int iPosition = -1; // the view's own position

    LNSTATUS refresh(bool bForce = false);
};

// The columns of a view as its design note keeps them ($Columns: title,
// formula and flags of each).
std::vector<ColumnSpec> columnSpecs(const QStringList& listStored);
// The items (lower-case names) a view's selection and columns read.
QStringList viewItemNames(const QString& strSelection, const std::vector<ColumnSpec>& listColumns);

struct NavigatorImpl : LiveObject
{
    using LiveObject::LiveObject;
    std::shared_ptr<ViewImpl> pView;
    std::vector<std::shared_ptr<EntryData>> listEntries;
    int iPosition = -1;
};

// ---------------------------------------------------------------- control
struct Injection
{
    QString strCall;
    LNSTATUS uStatus = 0;
    int iMode = 0; // 0 returned, 1 thrown status, 2 standard exception
    std::string strWhat;
    int iSkip = 0;
    int iCount = 1; // -1 for every call
};

struct ControlState
{
    std::vector<Injection> listInjections;
    QStringList listJournal;
    bool bJournal = false;     // off unless a test switches it on
    int iJournalLimit = 200000;
    int iRichTextChunk = 15000;   // characters one GetText hands back
    int iExtractChunk = 16384;    // bytes per extraction callback
    int iGraphicSegment = 10240;  // bytes per bitmap record
    int iBusyTimeout = 3000;      // ms a write waits for another writer
    int iTotalLiveObjects = 0;
    int iNextSessionId = 1;
    bool bThrowAll = false;
};
ControlState& control();

// Session-less helpers
bool isDatabaseFile(const QString& strFileName); // *.ns? and *.ntf
// A database of an older on-disk format: *.ns2, *.ns3 and *.ns4.
bool isOldFormatDatabaseFile(const QString& strFileName);
// A database link: a text file *.ndl whose first line is the path of the
// database it stands for (relative to the same server's or data directory).
bool isDatabaseLink(const QString& strFileName);
QString newUnid();
TIMEDATE newReplicaId();
QString errorText(LNSTATUS uStatus);
} // namespace NotesCore
