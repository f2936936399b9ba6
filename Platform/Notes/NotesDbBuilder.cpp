/*
 * Turns a JSON description into a Notes database file, and prints a readable summary of an
 * existing one. buildFromFile() reads the description and hands it to buildFromJson(), which
 * settles the target, starts a private session and lets a Builder create everything in a file of a
 * working name beside the target. Only when that has worked and the session has ended is an old
 * database removed and the new file renamed into its place. Inside the Builder each step returns
 * false on failure, with the reason in the shared strError, and the first failure ends the build.
 * describe() starts the same kind of session, but reads access entries and design notes straight
 * from the SQLite file.
 */
#include "Notes/NotesDbBuilder.h"
#include "Notes/LNNotes.h"
#include "Notes/NotesCore.h"
#include "Notes/NotesStore.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

using NotesCore::toLN;
using NotesCore::toQ;

namespace
{
// Joins the API's message text with the numeric status, so a report still identifies the error
// when the text alone says little.
QString statusText(LNSTATUS uStatus)
{
    char szText[512];
    LNGetErrorMessageText(uStatus, szText, sizeof(szText), 0);
    return QStringLiteral("%1 (status %2)").arg(QString::fromUtf8(szText)).arg(uStatus);
}

// A private session whose data directory is the database's directory.
class BuilderSession
{
public:
    // Must succeed before session() is used. It writes a notes.ini whose Directory entry is the
    // database's directory, which is why the callers can name databases by bare file name.
    // pstrError is written only on failure.
    bool start(const QString& strDirectory, QString* pstrError)
    {
        if (!m_aIniDir.isValid())
        {
            *pstrError = QStringLiteral("No temporary directory for the session.");
            return false;
        }
        const QString strIni = m_aIniDir.filePath(QStringLiteral("notes.ini"));
        QFile aIni(strIni);
        if (!aIni.open(QIODevice::WriteOnly | QIODevice::Text))
        {
            *pstrError = QStringLiteral("The session's notes.ini could not be written.");
            return false;
        }
        QTextStream aStream(&aIni);
        aStream.setCodec("UTF-8");
        aStream << "Directory=" << QDir(strDirectory).absolutePath() << "\nUserName=CN=Notes Database Builder\n";
        // The stream buffers its text. Closing the file makes it write the rest, so the notes.ini
        // is complete before Initialize() gets its path.
        aIni.close();
        const LNSTATUS uStatus = m_aSession.Initialize(LNAPI_VERSION, 0, nullptr, 1, strIni.toUtf8().constData());
        if (uStatus)
            *pstrError = QStringLiteral("The session could not start: ") + statusText(uStatus);
        return uStatus == LNNOERROR;
    }
    // The destructor's body runs before the members are destroyed, so the session ends while the
    // temporary directory with its notes.ini still exists.
    ~BuilderSession() { m_aSession.Term(0); }
    LNNotesSession& session() { return m_aSession; }

private:
    // Declared before the session: members are destroyed in reverse order, so the directory goes
    // last.
    QTemporaryDir m_aIniDir;
    LNNotesSession m_aSession;
};

// Carries out one description. The methods return true to go on and false to stop, and strError
// then holds the text that buildFromJson() hands to its caller.
struct Builder
{
    // The directory that readFile() resolves names against. It has to be set before build().
    QString strBase;
    // Empty as long as nothing has failed.
    QString strError;

    // Keeps the first message only, so a caller further up that also reports a failure doesn't
    // hide its cause. Returning false lets callers write "return fail(...)".
    bool fail(const QString& strText)
    {
        if (strError.isEmpty())
            strError = strText;
        return false;
    }
    // Turns an API status into the true or false used here. On an error it records what was being
    // done, followed by the status text, as in "Icon: ... (status 5)".
    bool check(LNSTATUS uStatus, const QString& strWhat)
    {
        return uStatus == LNNOERROR || fail(strWhat + QStringLiteral(": ") + statusText(uStatus));
    }

    // A file named by the description, below its directory only.
    bool readFile(const QString& strName, QByteArray* pData, QString* pstrPath = nullptr)
    {
        // Cleaning comes before the test because it resolves inner ".." parts: "a/../../b" becomes
        // "../b" and is refused, while "a/../b" becomes "b" and is accepted. Testing the raw name
        // for a leading "../" would miss the first case.
        const QString strClean = QDir::cleanPath(strName);
        if (strName.isEmpty() || QDir::isAbsolutePath(strClean) || strClean == QLatin1String("..") ||
            strClean.startsWith(QLatin1String("../")))
            return fail(QStringLiteral("The file '%1' is not below the description's directory.").arg(strName));
        const QString strPath = QDir(strBase).filePath(strClean);
        QFile aFile(strPath);
        if (!aFile.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("The file '%1' cannot be read.").arg(strName));
        *pData = aFile.readAll();
        // Some API calls take a path instead of bytes, so those callers ask for the resolved path
        // too.
        if (pstrPath)
            *pstrPath = strPath;
        return true;
    }

    // Creates the item empty and then adds the runs in order, each at the end of what is there. An
    // item with neither "text" nor "runs" stays an empty rich-text item. Any failing run ends the
    // build.
    bool addRichText(LNDocument* pDoc, const QString& strName, const QJsonObject& rValue, LNITEMFLAGS uFlags,
                     const QTemporaryDir& rTemp)
    {
        LNRichText aBody;
        if (!check(pDoc->CreateItem(toLN(strName), LNRichText(), uFlags, LNITEMOPTION_DELETE_APPEND, &aBody),
                   QStringLiteral("Item '%1'").arg(strName)))
            return false;
        QJsonArray listRuns = rValue.value(QStringLiteral("runs")).toArray();
        // The short form "text" is turned into an ordinary run and put first, so it precedes
        // whatever "runs" holds. Without "styled" the text is appended plain, because a missing
        // value reads as false.
        if (rValue.contains(QStringLiteral("text")))
            listRuns.prepend(QJsonObject{{QStringLiteral("text"), rValue.value(QStringLiteral("text"))},
                                         {QStringLiteral("styled"), rValue.value(QStringLiteral("styled"))}});
        for (const QJsonValue& rRunValue : listRuns)
        {
            const QJsonObject aRun = rRunValue.toObject();
            // Fetched anew for each run, since the run before it has moved the end of the text.
            LNRTCursor aEnd;
            aBody.GetEndCursor(&aEnd);
            LNSTATUS uStatus = LNNOERROR;
            // The first key that matches decides the kind: a run with both "text" and "attachment"
            // is a text run, and its attachment is ignored.
            if (aRun.contains(QStringLiteral("text")))
            {
                const LNString strText = toLN(aRun.value(QStringLiteral("text")).toString());
                uStatus = aRun.value(QStringLiteral("styled")).toBool() ? aBody.AppendStyledText(strText)
                                                                       : aBody.Append(strText);
            }
            else if (aRun.contains(QStringLiteral("attachment")))
            {
                QString strPath;
                QByteArray aData;
                if (aRun.contains(QStringLiteral("base64")))
                {
                    // The bytes in the description itself, through a file of the build's own.
                    aData = QByteArray::fromBase64(aRun.value(QStringLiteral("base64")).toString().toLatin1());
                    // One fixed name serves each embedded attachment in turn, so this counts on
                    // CreateAttachment() being done with the file when it returns.
                    strPath = rTemp.filePath(QStringLiteral("rich-text-attachment"));
                    QFile aFile(strPath);
                    // Comparing the written length also catches a partial write. The file object
                    // goes out of scope before CreateAttachment() is called, which closes the file
                    // and flushes its bytes to disk.
                    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || aFile.write(aData) != aData.size())
                        return fail(QStringLiteral("Item '%1': the attachment cannot be written.").arg(strName));
                }
                else if (!readFile(aRun.value(QStringLiteral("file")).toString(), &aData, &strPath))
                    return false;
                // The name given to the attachment comes from the run's "attachment" key,
                // independent of the file that the bytes were read from.
                uStatus = aBody.CreateAttachment(toLN(strPath), aEnd, toLN(aRun.value(QStringLiteral("attachment")).toString()));
            }
            else if (aRun.contains(QStringLiteral("image")))
            {
                QString strPath;
                QByteArray aData;
                if (!readFile(aRun.value(QStringLiteral("image")).toString(), &aData, &strPath))
                    return false;
                uStatus = aBody.Import(toLN(strPath), aEnd);
            }
            else if (aRun.contains(QStringLiteral("graphic")))
            {
                const QByteArray aData = QByteArray::fromBase64(aRun.value(QStringLiteral("graphic")).toString().toLatin1());
                // A missing "graphicType" means a bitmap.
                uStatus = aBody.AppendGraphic(aData.constData(), aData.size(), aRun.value(QStringLiteral("graphicType")).toInt(LNGRAPHICTYPE_BITMAP));
            }
            else
                return fail(QStringLiteral("Item '%1' has a rich-text run of no known kind.").arg(strName));
            if (!check(uStatus, QStringLiteral("Item '%1'").arg(strName)))
                return false;
        }
        return true;
    }

    // Accepts a bare value or array, whose type is inferred, or an object with "type", "value" and
    // optional "flags". Rich text goes to addRichText(); the other types become a list of values,
    // created as one item.
    bool addItem(LNDocument* pDoc, const QString& strName, const QJsonValue& rValue, const QTemporaryDir& rTemp)
    {
        // The default for items that give no flags. Flags in the description replace it instead of
        // adding to it, so "flags": 0 gives an item without the summary flag.
        LNITEMFLAGS uFlags = LNITEMFLAGS_SUMMARY;
        // For a bare array the first element decides: [1, 2] is a number item, while ["a", "b"]
        // and the empty array are text. An object without "type" leaves this empty and ends in the
        // unknown-type error below.
        QString strType;
        QJsonValue aValue = rValue;
        if (rValue.isObject())
        {
            const QJsonObject aObject = rValue.toObject();
            strType = aObject.value(QStringLiteral("type")).toString();
            aValue = aObject.value(QStringLiteral("value"));
            if (aObject.contains(QStringLiteral("flags")))
                uFlags = static_cast<LNITEMFLAGS>(aObject.value(QStringLiteral("flags")).toInt());
            if (strType == QLatin1String("richtext"))
                return addRichText(pDoc, strName, aObject, uFlags, rTemp);
        }
        else if (rValue.isDouble() || (rValue.isArray() && !rValue.toArray().isEmpty() && rValue.toArray().first().isDouble()))
            strType = QStringLiteral("number");
        else
            strType = QStringLiteral("text");
        // A single value is wrapped into a list of one, so 5 and [5] take the same path and the
        // loops below need no special case.
        const QJsonArray listValues = aValue.isArray() ? aValue.toArray() : QJsonArray{aValue};
        LNSTATUS uStatus = LNNOERROR;
        if (strType == QLatin1String("text") || strType == QLatin1String("names"))
        {
            LNText aText;
            for (const QJsonValue& r : listValues)
                aText.Append(toLN(r.toString()));
            // Added on top of whatever flags were chosen, so a names item keeps its flag even when
            // the description sets its own.
            if (strType == QLatin1String("names"))
                uFlags |= LNITEMFLAGS_NAMES;
            uStatus = pDoc->CreateItem(toLN(strName), aText, uFlags);
        }
        else if (strType == QLatin1String("number"))
        {
            LNNumbers aNumbers;
            for (const QJsonValue& r : listValues)
                aNumbers.Append(r.toDouble());
            uStatus = pDoc->CreateItem(toLN(strName), aNumbers, uFlags);
        }
        else if (strType == QLatin1String("datetime"))
        {
            LNDatetimes aDates;
            for (const QJsonValue& r : listValues)
            {
                const LNDatetime aDate(toLN(r.toString()));
                // Checked value by value, so the message can quote the text that failed, and no
                // item is created from a list that is only partly valid.
                if (!aDate.IsValid())
                    return fail(QStringLiteral("Item '%1': '%2' is no date.").arg(strName, r.toString()));
                aDates.Append(aDate);
            }
            uStatus = pDoc->CreateItem(toLN(strName), aDates, uFlags);
        }
        else
            return fail(QStringLiteral("Item '%1' has the unknown type '%2'.").arg(strName, strType));
        return check(uStatus, QStringLiteral("Item '%1'").arg(strName));
    }

    // Closes the database whether or not fill() succeeded, because buildFromJson() deletes or
    // renames the file afterwards. strFileName is a bare name within the session's directory.
    bool build(LNNotesSession& rSession, const QJsonObject& aRoot, const QString& strFileName)
    {
        LNDatabase aDb;
        if (!check(rSession.CreateDatabase(toLN(strFileName), &aDb, "", toLN(aRoot.value(QStringLiteral("title")).toString())),
                   QStringLiteral("Creating the database")))
            return false;
        bool bOk = fill(aDb, aRoot);
        aDb.Close();
        return bOk;
    }

    // Works through the description in a fixed order: replica ID, forms, views, shared fields,
    // icon, documents and finally access. Sections that are missing read as empty arrays and are
    // skipped.
    bool fill(LNDatabase& rDb, const QJsonObject& aRoot)
    {
        // The colon is optional, so the form printed by describe() can be used here as it is.
        const QString strReplica = aRoot.value(QStringLiteral("replicaId")).toString().remove(QLatin1Char(':'));
        if (!strReplica.isEmpty())
        {
            bool bHigh = false, bLow = false;
            TIMEDATE aReplica;
            // The first eight digits are the high word: "0123ABCD:00004567" gives Words[1] =
            // 0x0123ABCD and Words[0] = 0x00004567. The length is tested separately, because a
            // shorter half such as "4567" would convert without an error.
            aReplica.Words[1] = strReplica.left(8).toUInt(&bHigh, 16);
            aReplica.Words[0] = strReplica.mid(8).toUInt(&bLow, 16);
            if (strReplica.size() != 16 || !bHigh || !bLow)
                return fail(QStringLiteral("The replica ID '%1' is not 16 hexadecimal digits.").arg(strReplica));
            if (!check(rDb.SetReplicaID(aReplica), QStringLiteral("Replica ID")))
                return false;
        }
        for (const QJsonValue& r : aRoot.value(QStringLiteral("forms")).toArray())
            if (!check(rDb.CreateForm(toLN(r.toString())), QStringLiteral("Form '%1'").arg(r.toString())))
                return false;
        for (const QJsonValue& rView : aRoot.value(QStringLiteral("views")).toArray())
        {
            const QJsonObject aView = rView.toObject();
            std::vector<LNViewColumn> listColumns;
            for (const QJsonValue& rColumn : aView.value(QStringLiteral("columns")).toArray())
            {
                LNViewColumn aColumn;
                // A column given as a plain string uses that string as both title and formula.
                if (rColumn.isString())
                    aColumn.Title = aColumn.Formula = toLN(rColumn.toString());
                else
                {
                    const QJsonObject aSpec = rColumn.toObject();
                    aColumn.Formula = toLN(aSpec.value(QStringLiteral("formula")).toString());
                    // Without a title of its own the column shows its formula as the title, which
                    // is why the formula is read first.
                    aColumn.Title = toLN(aSpec.value(QStringLiteral("title")).toString(toQ(aColumn.Formula)));
                    aColumn.Sorted = aSpec.value(QStringLiteral("sorted")).toBool();
                    aColumn.Categorized = aSpec.value(QStringLiteral("categorized")).toBool();
                    aColumn.Descending = aSpec.value(QStringLiteral("descending")).toBool();
                }
                listColumns.push_back(aColumn);
            }
            LNText aAliases;
            for (const QJsonValue& r : aView.value(QStringLiteral("aliases")).toArray())
                aAliases.Append(toLN(r.toString()));
            const QString strName = aView.value(QStringLiteral("name")).toString();
            if (!check(rDb.CreateViewFolder(toLN(strName), toLN(aView.value(QStringLiteral("selection")).toString()), listColumns, &aAliases),
                       QStringLiteral("View '%1'").arg(strName)))
                return false;
        }
        for (const QJsonValue& rField : aRoot.value(QStringLiteral("sharedFields")).toArray())
        {
            const QJsonObject aField = rField.toObject();
            const QString strName = aField.value(QStringLiteral("name")).toString();
            if (!check(rDb.CreateSharedField(toLN(strName), toLN(aField.value(QStringLiteral("formula")).toString())),
                       QStringLiteral("Shared field '%1'").arg(strName)))
                return false;
        }
        if (aRoot.contains(QStringLiteral("icon")))
        {
            const QByteArray aIcon = QByteArray::fromBase64(aRoot.value(QStringLiteral("icon")).toString().toLatin1());
            if (!check(rDb.SetIconBitmap(aIcon.constData(), aIcon.size()), QStringLiteral("Icon")))
                return false;
        }
        // Shared by all documents for embedded attachments, and deleted with its contents when
        // fill() returns.
        QTemporaryDir aTemp;
        // Saved documents by their "id" in the description, used only to resolve "parent". A
        // document is entered after it has been saved, so a parent has to be described before its
        // responses, and a document can't be its own parent.
        std::map<QString, LNDocument> mapById;
        // Counted from 1, for error messages only.
        int iIndex = 0;
        for (const QJsonValue& rDocValue : aRoot.value(QStringLiteral("documents")).toArray())
        {
            ++iIndex;
            const QJsonObject aDocObject = rDocValue.toObject();
            LNDocument aDoc;
            const QString strForm = aDocObject.value(QStringLiteral("form")).toString();
            if (!check(rDb.CreateDocument(toLN(strForm), &aDoc), QStringLiteral("Document %1").arg(iIndex)))
                return false;
            const QJsonObject aItems = aDocObject.value(QStringLiteral("items")).toObject();
            // QJsonObject iterates in key order, so items are created sorted by name, whatever
            // order the description lists them in.
            for (auto it = aItems.begin(); it != aItems.end(); ++it)
                if (!addItem(&aDoc, it.key(), it.value(), aTemp))
                    return prefix(iIndex);
            // These belong to the document itself, unlike the attachments within a rich-text item
            // that addRichText() creates. The content is either embedded as base64 or read from a
            // file below the description's directory.
            for (const QJsonValue& rAttachment : aDocObject.value(QStringLiteral("attachments")).toArray())
            {
                const QJsonObject aAttachment = rAttachment.toObject();
                QString strPath;
                QByteArray aData;
                if (aAttachment.contains(QStringLiteral("base64")))
                {
                    aData = QByteArray::fromBase64(aAttachment.value(QStringLiteral("base64")).toString().toLatin1());
                    strPath = aTemp.filePath(QStringLiteral("attachment"));
                    QFile aFile(strPath);
                    if (!aFile.open(QIODevice::WriteOnly) || aFile.write(aData) != aData.size())
                        return fail(QStringLiteral("Document %1: attachment could not be prepared.").arg(iIndex));
                }
                else if (!readFile(aAttachment.value(QStringLiteral("file")).toString(), &aData, &strPath))
                    return prefix(iIndex);
                QString strName = aAttachment.value(QStringLiteral("name")).toString();
                // Falls back to the last part of the path: "pics/a.png" is attached as "a.png".
                if (strName.isEmpty())
                    strName = QFileInfo(aAttachment.value(QStringLiteral("file")).toString()).fileName();
                if (!check(aDoc.CreateAttachment(toLN(strPath), toLN(strName)), QStringLiteral("Document %1, attachment '%2'").arg(iIndex).arg(strName)))
                    return false;
            }
            // The link to the parent is made before Save(), so that it is stored with the
            // document.
            const QString strParent = aDocObject.value(QStringLiteral("parent")).toString();
            if (!strParent.isEmpty())
            {
                const auto itParent = mapById.find(strParent);
                if (itParent == mapById.end())
                    return fail(QStringLiteral("Document %1: the parent '%2' is not described before it.").arg(iIndex).arg(strParent));
                if (!check(aDoc.MakeResponse(itParent->second), QStringLiteral("Document %1").arg(iIndex)))
                    return false;
            }
            if (!check(aDoc.Save(), QStringLiteral("Document %1").arg(iIndex)))
                return false;
            const QString strId = aDocObject.value(QStringLiteral("id")).toString();
            aDoc.Close();
            // Documents without an "id" can't be referred to. If an id occurs twice, later
            // responses attach to the latest document that carries it.
            if (!strId.isEmpty())
                mapById[strId] = aDoc;
        }
        // Lets go of the kept document handles before the access entries are set and before
        // build() closes the database.
        mapById.clear();
        // Access last: a description may shut the builder itself out.
        for (const QJsonValue& rEntry : aRoot.value(QStringLiteral("access")).toArray())
        {
            const QJsonObject aEntry = rEntry.toObject();
            const QString strName = aEntry.value(QStringLiteral("name")).toString();
            // A missing level reaches SetAccess() as -1, which keeps it apart from an explicit
            // level 0. Missing flags are 0.
            const int iLevel = aEntry.value(QStringLiteral("level")).toInt(-1);
            if (!check(rDb.SetAccess(toLN(strName), iLevel, aEntry.value(QStringLiteral("flags")).toInt()),
                       QStringLiteral("Access entry '%1'").arg(strName)))
                return false;
        }
        return true;
    }

    // Puts the document's number before a message already recorded by addItem() or readFile(),
    // which don't know which document they work for. Call it only after a failure; it returns
    // false so that it can end the caller directly.
    bool prefix(int iIndex)
    {
        strError = QStringLiteral("Document %1: ").arg(iIndex) + strError;
        return false;
    }
};
} // namespace

namespace NotesDbBuilder
{
// File names in the description are resolved against the directory of the description file, not
// the current directory.
bool buildFromFile(const QString& strDescriptionFile, const QString& strDatabaseFile, bool bReplace, QString* pstrError)
{
    QFile aFile(strDescriptionFile);
    if (!aFile.open(QIODevice::ReadOnly))
    {
        *pstrError = QStringLiteral("The description file '%1' cannot be read.").arg(strDescriptionFile);
        return false;
    }
    return buildFromJson(aFile.readAll(), QFileInfo(strDescriptionFile).absolutePath(), strDatabaseFile, bReplace, pstrError);
}

// Checks the input and the target before anything is created, then builds under the working name.
// Each failure returns false with pstrError set, and once a working file may exist, a failure
// after the build deletes it.
bool buildFromJson(const QByteArray& aJson, const QString& strBaseDirectory, const QString& strDatabaseFile,
                   bool bReplace, QString* pstrError)
{
    QJsonParseError aParseError;
    const QJsonDocument aDocument = QJsonDocument::fromJson(aJson, &aParseError);
    // Two different errors: text that doesn't parse gives a null document and is reported with its
    // offset, while valid JSON such as [1, 2] parses but has no object at the top.
    if (aDocument.isNull() || !aDocument.isObject())
    {
        *pstrError = aDocument.isNull() ? QStringLiteral("The description is not valid JSON: %1 (at offset %2).")
                                              .arg(aParseError.errorString())
                                              .arg(aParseError.offset)
                                        : QStringLiteral("The description is not a JSON object.");
        return false;
    }
    const QFileInfo aTarget(strDatabaseFile);
    // Refused before any work is done. With bReplace the old file stays in use until the new one
    // is complete.
    if (aTarget.exists() && !bReplace)
    {
        *pstrError = QStringLiteral("The database '%1' exists already.").arg(strDatabaseFile);
        return false;
    }
    const QString strDirectory = aTarget.absolutePath();
    if (!QDir().mkpath(strDirectory))
    {
        *pstrError = QStringLiteral("The directory '%1' cannot be made.").arg(strDirectory);
        return false;
    }
    // For "mail.nsf" in process 4711 this is ".mail.nsf.building-4711". The process ID keeps two
    // processes building the same target apart, and staying in the target's directory makes the
    // final step a plain rename.
    const QString strBuilding = QStringLiteral(".%1.building-%2").arg(aTarget.fileName()).arg(QCoreApplication::applicationPid());
    // A file left by an earlier process that had the same ID would otherwise be in the way of
    // creating the database.
    QFile::remove(QDir(strDirectory).filePath(strBuilding));
    bool bOk = false;
    {
        // The enclosing block ends the session before the file is deleted or renamed below. Some
        // platforms refuse both while a file is still open, so keep the file operations outside
        // it.
        BuilderSession aSession;
        if (!aSession.start(strDirectory, pstrError))
            return false;
        Builder aBuilder;
        aBuilder.strBase = strBaseDirectory;
        bOk = aBuilder.build(aSession.session(), aDocument.object(), strBuilding);
        if (!bOk)
            *pstrError = aBuilder.strError;
        if (bOk)
        {
            // Written directly into the SQLite file, after build() has closed its own handle on
            // the database.
            const QString strTemplate = aDocument.object().value(QStringLiteral("template")).toString();
            if (!strTemplate.isEmpty())
            {
                sqlite3* pSqlite = nullptr;
                if (NotesStore::openFile(QDir(strDirectory).filePath(strBuilding), &pSqlite) == LNNOERROR)
                {
                    NotesStore::setInfo(pSqlite, QStringLiteral("template"), strTemplate);
                    NotesStore::closeFile(pSqlite);
                }
            }
        }
    }
    const QString strBuilt = QDir(strDirectory).filePath(strBuilding);
    if (!bOk)
    {
        QFile::remove(strBuilt);
        return false;
    }
    // QFile::rename() doesn't overwrite an existing file, so the old database has to go first. If
    // it can't be removed, for instance because it is in use, the new file is dropped and the old
    // one stays.
    if (aTarget.exists() && !QFile::remove(aTarget.absoluteFilePath()))
    {
        QFile::remove(strBuilt);
        *pstrError = QStringLiteral("The database '%1' cannot be replaced.").arg(strDatabaseFile);
        return false;
    }
    if (!QFile::rename(strBuilt, aTarget.absoluteFilePath()))
    {
        QFile::remove(strBuilt);
        *pstrError = QStringLiteral("The database '%1' cannot be written.").arg(strDatabaseFile);
        return false;
    }
    return true;
}

// Collects the whole summary in a local string and assigns pstrText only at the end, so a failure
// leaves it as it was and sets pstrError.
bool describe(const QString& strDatabaseFile, QString* pstrText, QString* pstrError)
{
    const QFileInfo aInfo(strDatabaseFile);
    BuilderSession aSession;
    if (!aSession.start(aInfo.absolutePath(), pstrError))
        return false;
    LNDatabase aDb;
    aSession.session().GetDatabase(toLN(aInfo.fileName()), &aDb);
    // The status of Open() is what decides whether the database can be used; any value other than
    // zero ends the summary here.
    if (LNSTATUS uStatus = aDb.Open())
    {
        *pstrError = QStringLiteral("The database '%1' cannot be opened: %2").arg(strDatabaseFile, statusText(uStatus));
        return false;
    }
    QString strText;
    QTextStream aOut(&strText);
    const TIMEDATE aReplica = aDb.GetReplicaID();
    aOut << "Title: " << toQ(aDb.GetTitle()) << "\n";
    // High word first, each padded to eight digits: Words[1] = 0x1A and Words[0] = 0x2B print as
    // "0000001A:0000002B". This is the form that fill() reads back.
    aOut << "Replica ID: " << QStringLiteral("%1:%2").arg(aReplica.Words[1], 8, 16, QLatin1Char('0')).arg(aReplica.Words[0], 8, 16, QLatin1Char('0')).toUpper() << "\n";
    aOut << "Created: " << toQ(aDb.GetCreated().GetText()) << ", modified: " << toQ(aDb.GetDataLastModified().GetText()) << "\n";
    // Access entries and design notes come from the store itself, over a second connection that is
    // closed before the documents are listed. If it can't be opened, these lines are left out and
    // the summary goes on.
    sqlite3* pSqlite = nullptr;
    if (NotesStore::openFile(aInfo.absoluteFilePath(), &pSqlite) == LNNOERROR)
    {
        for (const auto& rEntry : NotesStore::aclEntries(pSqlite))
            aOut << "Access: " << rEntry.strName << " level " << rEntry.iLevel << " flags " << rEntry.iFlags << "\n";
        // The kinds of design note listed, in output order, each with the label printed before its
        // title.
        const std::pair<int, const char*> aKinds[] = {{LNNOTECLASS_FORM, "Form"}, {LNNOTECLASS_VIEW, "View"},
                                                      {LNNOTECLASS_SHAREDFIELD, "Shared field"}};
        for (const auto& rKind : aKinds)
            for (NOTEID iNoteID : NotesStore::notesOfClass(pSqlite, rKind.first))
            {
                NotesCore::NoteImpl aNote(nullptr);
                // loadNote() is given the note through this ID, so it has to be set before the
                // call.
                aNote.iNoteID = iNoteID;
                if (NotesStore::loadNote(pSqlite, &aNote) != LNNOERROR)
                    continue;
                const auto pTitle = aNote.findItem(QStringLiteral("$TITLE"));
                // Shared fields keep their formula under a different item name than forms and
                // views. A note without the item prints its title alone.
                const auto pFormula = aNote.findItem(rKind.first == LNNOTECLASS_SHAREDFIELD ? QStringLiteral("$ValueFormula")
                                                                                         : QStringLiteral("$Formula"));
                // The title item is a list; its entries are joined, so ["Main", "m"] prints as
                // "Main | m".
                aOut << rKind.second << ": " << (pTitle ? pTitle->listText.join(QStringLiteral(" | ")) : QString());
                if (pFormula)
                    aOut << "  " << pFormula->listText.value(0);
                aOut << "\n";
            }
        NotesStore::closeFile(pSqlite);
    }
    LNNoteArray aDocs;
    // The formula selects all documents, so the search serves as a plain listing.
    aDb.Search(LNFormula("SELECT @All"), &aDocs);
    aOut << "Documents: " << aDocs.GetCount() << "\n";
    for (int i = 0; i < aDocs.GetCount(); ++i)
    {
        LNDocument aDoc = aDocs[i];
        // A nonzero status means the document couldn't be opened. It is passed over, though the
        // count printed above still includes it.
        if (aDoc.Open())
            continue;
        aOut << "- note " << aDoc.GetNoteID() << (aDoc.IsResponse() ? " (response)" : "") << "\n";
        LNItemArray aItems;
        aDoc.GetItems(&aItems);
        for (int j = 0; j < aItems.GetCount(); ++j)
        {
            // Taking the item as a text list gives one way to print items of different types, with
            // several values joined as "a; b".
            LNText aText = aItems[j];
            LNString strValue;
            aText.GetText(&strValue, "; ");
            aOut << "    " << toQ(aItems[j].GetName()) << " [" << aItems[j].GetType() << ", flags 0x"
                 << QString::number(aItems[j].GetFlags(), 16) << "] " << toQ(strValue) << "\n";
        }
        LNAttachmentArray aAttachments;
        aDoc.GetAttachments(&aAttachments);
        for (int j = 0; j < aAttachments.GetCount(); ++j)
            aOut << "    attachment " << toQ(aAttachments[j].GetAttachmentName()) << " (" << aAttachments[j].GetFileSize() << " bytes)\n";
        aDoc.Close();
    }
    aDb.Close();
    aOut.flush();
    *pstrText = strText;
    return true;
}
} // namespace NotesDbBuilder
