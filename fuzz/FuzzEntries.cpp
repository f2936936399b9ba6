/*
 * Feeds a byte string to one of the program's readers per function and relies on a crash or trap
 * to show a failure, as the results are mostly discarded and the return value is 0. Each function
 * first calls ensureEnvironment, which sets up the application and the work directory once per
 * process. Readers that need a file then empty that directory and write the bytes into it. After
 * the reader has run, endOfInput carries out deferred deletions and clears the recorded prompts,
 * so that one input does not influence the next.
 */
#include "FuzzEntries.h"

#include "Databases/Databases.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "MySettings/SettingsKeys.h"
#include "OrganizationDB/OrganizationDB.h"
#include "RecentThings/RecentThing.h"
#include "VCFiles/VCFObject.h"

#include "ModalDriver.h"
#include "Notes/NotesDbBuilder.h"
#include "Notes/NotesStore.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include <memory>

namespace
{
// Empty until ensureEnvironment has set it, so the helpers below may be used only after that call.
QString strWorkDir;

// A fresh file of that name in the private directory, holding the bytes.
QString writeInput(const QString& strName, const uint8_t* pData, size_t iSize)
{
    const QString strFile = strWorkDir + QLatin1Char('/') + strName;
    // The file is closed when aFile goes out of scope, so the bytes are written out before the
    // caller uses the path. If opening fails, the path is returned all the same.
    QFile aFile(strFile);
    if (aFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        aFile.write(reinterpret_cast<const char*>(pData), static_cast<qint64>(iSize));
    return strFile;
}

void removeFilesOfTheRun()
{
    QDir aDir(strWorkDir);
    // This deletes the directory itself as well, so it is created again for the next input.
    aDir.removeRecursively();
    QDir().mkpath(strWorkDir);
}

// What a run leaves for the event loop (deferred deletions) is done before
// the next input, and no prompt is kept.
void endOfInput()
{
    // No event loop runs between inputs, so deleteLater requests would pile up. The null receiver
    // means the requests of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestSupport::prompts().clear();
}

QByteArray bytes(const uint8_t* pData, size_t iSize)
{
    // Makes a copy, so the result does not depend on the caller's buffer.
    return QByteArray(reinterpret_cast<const char*>(pData), static_cast<int>(iSize));
}
} // namespace

namespace FuzzEntries
{
void ensureEnvironment()
{
    static bool bReady = false;
    if (bReady)
        return;
    bReady = true;
    // The test suite may already have an application object, and Qt allows only one.
    if (!QCoreApplication::instance())
    {
        TestSupport::prepareEnvironment();
        // QApplication keeps references to argc and argv, so they must live as long as it does;
        // hence the static variables. The application is never deleted.
        static int iArgc = 1;
        static char aName[] = "quillmont-fuzz";
        static char* aArgv[] = {aName, nullptr};
        new QApplication(iArgc, aArgv);
        TestSupport::prepareApplication();
    }
    // Any dialog that comes up is closed at once: a load of a damaged file
    // may ask (an unnamed person, missing objects), and nobody answers.
    static ModalDriver* pDriver = new ModalDriver();
    Q_UNUSED(pDriver)
    strWorkDir = TestSupport::newEmptyDir(QStringLiteral("fuzz-input"));
}

int xmlDatabase(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    removeFilesOfTheRun();
    const QString strFile = writeInput(QStringLiteral("input.xml"), pData, iSize);
    {
        // The block ends the life of aDatabases before the last endOfInput. The call inside
        // handles deletions requested by closing, the one after it those requested by the
        // destructor.
        Databases aDatabases;
        if (OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile))
        {
            pOrgaDB->isThereSomethingToSave();
            // The new path makes save write a second file instead of replacing the input.
            pOrgaDB->setPath(strWorkDir + QStringLiteral("/saved.xml"));
            pOrgaDB->setDirty();
            pOrgaDB->save(false);
        }
        aDatabases.closeAll();
        endOfInput();
    }
    endOfInput();
    return 0;
}

int vcard(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    removeFilesOfTheRun();
    const QString strFile = writeInput(QStringLiteral("input.vcf"), pData, iSize);
    {
        OrganizationDB* pOrgaDB = new OrganizationDB(nullptr, nullptr, true, true);
        pOrgaDB->importVCFiles(QStringList(strFile));
        // Every item the import kept is in the collections: walk them.
        for (int i = 0; i < pOrgaDB->getPersons().count(); ++i)
            pOrgaDB->getPersons().at(i)->getDisplayName();
        // Closed as the program closes a database: its items go with it.
        pOrgaDB->close(true);
    }
    endOfInput();
    return 0;
}

int mappingFile(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    removeFilesOfTheRun();
    const QString strFile = writeInput(QStringLiteral("input.fil"), pData, iSize);
    {
        // Declared outside the database's block so that it outlives the database's use of it.
        DBMapper aMapper(strFile);
        if (aMapper.isValid())
        {
            OrganizationDB* pOrgaDB = new OrganizationDB(nullptr, nullptr, true, true);
            pOrgaDB->setDBMapper(&aMapper);
            pOrgaDB->supportsPersons();
            pOrgaDB->supportsDepartments();
            pOrgaDB->supportsKeywords();
            // Detaches the mapper before closing, as the database holds only a pointer to this
            // local object.
            pOrgaDB->setDBMapper(nullptr);
            pOrgaDB->close(true);
        }
    }
    endOfInput();
    return 0;
}

int dropPayloads(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    // The first byte picks the formats; the rest is their data, split at
    // zero bytes into one part per format.
    static const char* const aFormats[] = {
        "FileName", "FileNameW", "XMLData", "text/uri-list", "text/html", "text/plain",
        "application/x-qt-windows-mime;value=\"msSourceUrl\"", "application/x-qt-windows-mime;value=\"FileName\""};
    const int iFormats = static_cast<int>(sizeof(aFormats) / sizeof(aFormats[0]));
    // Must come before the first byte is read; with a size of 0, iSize - 1 would also wrap round
    // to a huge number.
    if (iSize == 0)
        return 0;
    const uint8_t iMask = pData[0];
    const QList<QByteArray> aListParts = bytes(pData + 1, iSize - 1).split('\0');
    QMimeData aMimeData;
    int iPart = 0;
    // Bit i selects aFormats[i], and each selected format takes the next part. A first byte of
    // 0x05 followed by "a", a zero byte and "b" gives FileName "a" and XMLData "b". When the parts
    // run out, value returns an empty array and the format is set without data.
    for (int i = 0; i < iFormats; ++i)
        if (iMask & (1u << i))
            aMimeData.setData(QString::fromLatin1(aFormats[i]), aListParts.value(iPart++));
    // The top bit has already selected the last format in the loop; here it also sets the URL list
    // from a further part, replacing one set through bit 3.
    if (iMask & 0x80)
        aMimeData.setData(QStringLiteral("text/uri-list"), aListParts.value(iPart++));
    Functions::containsNotesLink(&aMimeData);
    Functions::containsVCFile(&aMimeData);
    Functions::containsSupportedPictureFile(&aMimeData);
    Functions::containsSupportedPictureURL(&aMimeData);
    Functions::containsEmbeddedPictureUrl(&aMimeData);
    Functions::getVCFiles(&aMimeData);
    Functions::getSupportedPictureFiles(&aMimeData);
    Functions::getPictureURLs(&aMimeData);
    Functions::getFileNames(&aMimeData, QStringList{QStringLiteral(".vcf"), QStringLiteral(".xml")});
    // Takes the first part as HTML whichever formats were selected, so this parser gets data even
    // with a mask of 0.
    Functions::getEmbeddedPictureURLs(QString::fromUtf8(aListParts.value(0)));
    Functions::getUrlFromLocalUrlFile(&aMimeData);
    endOfInput();
    return 0;
}

int recentKeys(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    // Bytes that are not valid UTF-8 become replacement characters. Empty lines are kept and
    // tested as empty keys.
    const QStringList strListKeys = QString::fromUtf8(bytes(pData, iSize)).split(QLatin1Char('\n'));
    for (const QString& strKey : strListKeys)
    {
        for (HISTORY_GROUP_TYPES eGroup : {HGT_RECENT_DATABASES, HGT_RECENTLY_VIEWED_ITEMS, HGT_RECENTLY_DROPPED_ITEMS})
        {
            RecentThing aThing(strKey, eGroup);
            aThing.getKey();
            aThing.getPixmap();
        }
        RecentThing::decodeField(strKey);
    }
    endOfInput();
    return 0;
}

int notesDescription(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    removeFilesOfTheRun();
    const QString strDatabase = strWorkDir + QStringLiteral("/built.nsf");
    QString strError;
    // A description that cannot be built ends here; only a finished database is read back.
    if (NotesDbBuilder::buildFromJson(bytes(pData, iSize), strWorkDir, strDatabase, true, &strError))
    {
        QString strText;
        NotesDbBuilder::describe(strDatabase, &strText, &strError);
    }
    endOfInput();
    return 0;
}
int picture(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    // Runs once, at the first picture. It has to follow ensureEnvironment, so that the values go
    // into the private settings and not those of the user.
    static const bool bLimitSet = [] {
        // A smaller photo limit than the default keeps each input fast; the
        // scaling and the refusals are the same.
        QSettings aSettings;
        aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_PICTURE_HANDLING));
        aSettings.setValue(QLatin1String(SettingsKeys::MAX_PHOTO_WIDTH), 512);
        aSettings.setValue(QLatin1String(SettingsKeys::MAX_PHOTO_HEIGHT), 512);
        return true;
    }();
    Q_UNUSED(bLimitSet)
    const QByteArray aBytes = bytes(pData, iSize);
    PictureReader aReader;
    const QSize aLimit = PictureReader::maximumSize();
    // Reads the same bytes in three ways: format detected, forced to SVG, and as a stream. With a
    // limit of 512 by 512, a picture 513 wide stops the run, while a null image of 0 by 0 passes.
    for (const QImage& rImage : {aReader.readData(aBytes), aReader.readData(aBytes, "svg"), aReader.readStream(aBytes)})
        if (rImage.width() > aLimit.width() || rImage.height() > aLimit.height())
            __builtin_trap(); // a picture beyond the limit came through
    PictureReader::withoutExternalReferences(aBytes);
    endOfInput();
    return 0;
}

int notesDatabase(const uint8_t* pData, size_t iSize)
{
    ensureEnvironment();
    removeFilesOfTheRun();
    const QString strFile = writeInput(QStringLiteral("input.nsf"), pData, iSize);
    sqlite3* pSqlite = nullptr;
    // The handle is used and closed only if opening succeeded.
    if (NotesStore::openFile(strFile, &pSqlite) == LNNOERROR)
    {
        NotesStore::info(pSqlite, QStringLiteral("title"));
        NotesStore::replicaId(pSqlite);
        NotesStore::aclEntries(pSqlite);
        std::vector<NotesStore::DocSnapshot> listDocuments;
        NotesStore::loadDocuments(pSqlite, QStringList(), true, &listDocuments);
        NotesStore::loadDocuments(pSqlite, QStringList{QStringLiteral("form"), QStringLiteral("lastname")}, false,
                                  &listDocuments);
        for (int iClass : {LNNOTECLASS_DOCUMENT, LNNOTECLASS_FORM, LNNOTECLASS_VIEW, LNNOTECLASS_ICON})
        {
            const std::vector<NOTEID> listIds = NotesStore::notesOfClass(pSqlite, iClass);
            // At most 200 notes of each class are loaded, 800 per input, which bounds the time for
            // a file that lists very many.
            for (size_t i = 0; i < listIds.size() && i < 200; ++i)
            {
                // The note is made without a session; its id and the database handle are what
                // loadNote gets to fill it, and the attachments are then fetched by the names it
                // found.
                NotesCore::NoteImpl aNote{std::shared_ptr<NotesCore::SessionImpl>()};
                aNote.iNoteID = listIds[i];
                NotesStore::loadNote(pSqlite, &aNote);
                for (const auto& pAttachment : aNote.listAttachments)
                {
                    QByteArray aData;
                    NotesStore::loadAttachment(pSqlite, aNote.iNoteID, pAttachment->strName, &aData);
                }
            }
        }
        NotesStore::findDesignNote(pSqlite, LNNOTECLASS_VIEW, QStringLiteral("People"));
        NotesStore::percentageUsed(pSqlite);
        NotesStore::closeFile(pSqlite);
    }
    endOfInput();
    return 0;
}
} // namespace FuzzEntries
