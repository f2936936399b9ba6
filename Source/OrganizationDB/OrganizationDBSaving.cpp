// Writing a database back to its store: save, save as, export, the question
// before closing, and autosave.
//
// An XML file is produced anew from memory on every save, so every item is
// written each time (save-all), also by autosave: writing only the changed
// ones would drop the others from the file. The file itself is replaced only
// by a complete new one (the back end writes through a temporary file); a
// save that fails anywhere leaves the old file, its pictures and the
// modified marks as they were.
//
// Pictures kept beside an XML file live in the directory named after it.
// Each save writes its pictures under fresh names; the files the replaced
// XML file referred to are removed only after the new file has taken its
// place, and no other file of that directory is ever touched.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "DBInterfaces/XML/XMLPictureJournal.h"
#include "Dialogs/DlgSaveSelectively.h"
#include "Dialogs/DlgSaveXMLDatabase.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Databases/Databases.h"
#include "Databases/DistinctTitle.h"
#include "Functions/Functions.h"
#include "Functions/LargeHeap.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/SaveFunctions.h"
#include "Prompt/Prompter.h"
#include "RecentThings/RecentThings.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace
{
// Sets a flag for the lifetime of the scope.
struct FlagScope
{
    explicit FlagScope(bool* pbFlag) : pbFlag(pbFlag) { *pbFlag = true; }
    ~FlagScope() { *pbFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool* pbFlag;
};

QString elapsedSeconds(const QElapsedTimer& aTimer)
{
    return QStringLiteral("%L1").arg(aTimer.elapsed() * 0.001, 0, 'g');
}

QString normalisedPath(QString strPath)
{
    return QDir::cleanPath(strPath.replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// A picture field of the file: an element whose name says photo or
// picture ("Photo", "PhotoFile", a mapped "PersonPicture"). Only their texts
// name pictures; any other text that looks like "<base>/<name>" (a title, a
// note) is the user's.
bool isPictureElement(const QStringRef& rName)
{
    return rName.contains(QLatin1String("photo"), Qt::CaseInsensitive) ||
           rName.contains(QLatin1String("picture"), Qt::CaseInsensitive);
}

// The picture directory as the files in it are removed through: no link
// (which could point anywhere) and, resolved, directly inside the XML
// file's own directory. An empty text when that does not hold.
QString safePictureDirectory(const QString& strFileName)
{
    const QFileInfo aDir(OrganizationDB::getXMLPictureDirectory(strFileName));
    if (!aDir.isDir() || aDir.isSymLink())
        return QString();
    const QString strCanonical = aDir.canonicalFilePath();
    const QString strHome = QFileInfo(QFileInfo(strFileName).absolutePath()).canonicalFilePath();
    if (strCanonical.isEmpty() || strHome.isEmpty() ||
        strCanonical != strHome + QLatin1Char('/') + QFileInfo(strFileName).completeBaseName())
        return QString();
    return strCanonical;
}

// Removes a picture of the directory, never a file elsewhere, a link's
// target or a directory; false (and a warning) when it stays.
bool removePictureFile(const QString& strSafeDir, const QString& strPicture)
{
    const QFileInfo aPicture(strPicture);
    if (strSafeDir.isEmpty() || aPicture.isSymLink() || !aPicture.isFile() ||
        QFileInfo(aPicture.absolutePath()).canonicalFilePath() != strSafeDir)
    {
        QM_LOG_WARN(QStringLiteral("A picture outside the database's picture directory is not removed: ") +
                    strPicture);
        return false;
    }
    return QFile::remove(strPicture);
}

// The form of the names the save gives the pictures it writes,
// "<hint>-<hex>.<suffix>" with the suffix of a picture format it writes.
bool isWrittenPictureName(const QString& strPicture)
{
    static const QRegularExpression aWritten(QStringLiteral("-[0-9A-Za-z]{1,8}\\.[A-Za-z]{2,5}$"));
    const QString strName = QFileInfo(strPicture).fileName();
    return aWritten.match(strName).hasMatch() && Functions::isThisPictureTypeSupported(strName, true);
}

// Runs a step when the scope ends, on every way out.
struct AtScopeEnd
{
    std::function<void()> fnStep;
    ~AtScopeEnd()
    {
        if (fnStep)
            fnStep();
    }
};

// True when the file may be written over: it does not exist, it is an
// organisation database, or the user said yes to replacing it.
bool mayReplaceXMLFile(const QString& strFileName, const QString& strTitle)
{
    QM_GUARD_BEGIN
    if (!QFileInfo::exists(strFileName))
        return true;
    const QString strRoot = XMLInterface::peekRootElement(strFileName);
    if (strRoot == QLatin1String("OrganizationDB"))
        return true;
    // Another program's file (or one that is no XML at all) took the place
    // of the database's file: replaced only on the user's explicit yes.
    QM_LOG_WARN(QStringLiteral("The file to save to is no organisation database (root element '%1'): %2")
                    .arg(strRoot, strFileName));
    AppWin::endWait();
    const QString strFound = strRoot.isEmpty() ? OrganizationDB::tr("no XML element at all")
                                               : OrganizationDB::tr("the root element <%1>").arg(strRoot);
    const bool bReplace =
        Prompter::question(pAppWin, OrganizationDB::tr("Saving Database..."),
                           OrganizationDB::tr("The file '%1' is not an organisation database: it holds %2.\n\n"
                                              "Shall it be replaced by the database '%3'?")
                               .arg(strFileName, strFound, strTitle),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    AppWin::showWait(OrganizationDB::tr("Saving database..."));
    return bReplace;
    QM_GUARD_END(false)
}

// The question before closing an XML database with unsaved changes: which
// database is meant, also when several of one title are open.
QString closingQuestion(const OrganizationDB* pOrgaDB, const QList<OrganizationDB*>& aListOpen)
{
    const QString strTitle = distinctDatabaseTitle(pOrgaDB, aListOpen);
    const QString strPathShown = QDir::toNativeSeparators(pOrgaDB->getPath(true, true));
    if (strPathShown.isEmpty())
        return OrganizationDB::tr("Would you like to save the database '%1'?").arg(strTitle);
    return OrganizationDB::tr("Would you like to save the database '%1'?\n\n%2").arg(strTitle, strPathShown);
}

} // namespace

// ---- the picture directory of an XML file ----

QString OrganizationDB::getXMLPictureDirectory(const QString& strFileName)
{
    const QFileInfo aFile(strFileName);
    QString strDir = aFile.absolutePath() + QLatin1Char('/') + aFile.completeBaseName();
    strDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return strDir;
}

QStringList OrganizationDB::getPictureFilesReferencedBy(const QString& strFileName, bool* pbComplete)
{
    if (pbComplete)
        *pbComplete = true;
    QStringList strListFiles;
    QFile aFile(strFileName);
    const QString strPictureDir = getXMLPictureDirectory(strFileName);
    if (!aFile.exists() || !QFileInfo(strPictureDir).isDir())
        return strListFiles;
    // An empty directory (a database without photos) holds nothing to
    // look for: a big file is not read through for it on every save.
    if (QDir(strPictureDir).isEmpty(QDir::Files | QDir::Hidden | QDir::System))
        return strListFiles;
    if (!aFile.open(QIODevice::ReadOnly))
    {
        QM_LOG_WARN(QStringLiteral("The XML file could not be read for its pictures: ") + strFileName);
        if (pbComplete)
            *pbComplete = false;
        return strListFiles;
    }
    // A picture beside the file is stored as "<base name>/<file name>".
    const QString strPrefix = QFileInfo(strFileName).completeBaseName() + QLatin1Char('/');
    const QString strCleanDir = normalisedPath(strPictureDir);
    QSet<QString> aSetSeen;
    QXmlStreamReader aReader(&aFile);
    int iPictureDepth = 0; // inside a picture field
    while (!aReader.atEnd())
    {
        const QXmlStreamReader::TokenType eToken = aReader.readNext();
        if (eToken == QXmlStreamReader::StartElement)
        {
            if (iPictureDepth > 0 || isPictureElement(aReader.name()))
                ++iPictureDepth;
            continue;
        }
        if (eToken == QXmlStreamReader::EndElement)
        {
            if (iPictureDepth > 0)
                --iPictureDepth;
            continue;
        }
        if (eToken != QXmlStreamReader::Characters || aReader.isWhitespace() || iPictureDepth == 0)
            continue;
        const QString strText = normalisedPath(aReader.text().toString().trimmed());
        if (!strText.startsWith(strPrefix) || strText.size() > 1024)
            continue;
        const QString strCandidate = normalisedPath(QFileInfo(strFileName).absolutePath() + QLatin1Char('/') + strText);
        // Only files directly in the picture directory belong to it.
        if (QFileInfo(strCandidate).absolutePath() != strCleanDir || aSetSeen.contains(strCandidate))
            continue;
        aSetSeen.insert(strCandidate);
        if (QFileInfo(strCandidate).isFile())
            strListFiles.append(strCandidate);
    }
    if (aReader.hasError())
    {
        QM_LOG_WARN(QStringLiteral("The XML file could not be read completely for its pictures: ") + strFileName);
        if (pbComplete)
            *pbComplete = false;
    }
    return strListFiles;
}

bool OrganizationDB::clearOrCreateXMLPictureDirectory(QString strFileName, bool bEncodePictures)
{
    QM_GUARD_BEGIN
    strListPicturesToRemove.clear();
    bRemovePictureDirectory = false;
    // The pictures of a save of this file that was killed go first.
    settleXMLPictures(strFileName, false);
    const QString strDir = getXMLPictureDirectory(strFileName);
    const bool bExists = QFileInfo(strDir).isDir();
    // The replaced file's pictures are listed with those the save writes: a
    // kill after the new file took its place leaves them to the next save.
    struct ListReplaced
    {
        ~ListReplaced() { XMLPictureJournal::addPictures(strFile, *pList); }
        QString strFile;
        const QStringList* pList;
    } aListReplaced{strFileName, &strListPicturesToRemove};
    if (bEncodePictures)
    {
        if (bExists)
        {
            AppWin::endWait();
            if (Prompter::question(pAppWin, tr("Deleting Sub Directory?"),
                                   tr("There is a sub directory '%1'.\n\nShall it be deleted?").arg(strDir),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
            {
                // Only the pictures the replaced file used; the directory
                // goes too when nothing else is left in it.
                strListPicturesToRemove = getPictureFilesReferencedBy(strFileName);
                bRemovePictureDirectory = true;
            }
        }
        return true;
    }
    if (bExists)
    {
        strListPicturesToRemove = getPictureFilesReferencedBy(strFileName);
        return true;
    }
    if (!QDir().mkpath(strDir))
        QM_LOG_WARN(QStringLiteral("The picture directory could not be created: ") + strDir);
    return true;
    QM_GUARD_END(false)
}

void OrganizationDB::removeReplacedXMLPictures(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strListPicturesToRemove.isEmpty() && !bRemovePictureDirectory)
        return;
    // The new file may refer to a file the old one used (a picture the
    // writers kept): such a file stays.
    const QStringList strListStillUsed = getPictureFilesReferencedBy(strFileName);
    const QSet<QString> aSetStillUsed(strListStillUsed.begin(), strListStillUsed.end());
    const QString strSafeDir = safePictureDirectory(strFileName);
    for (const QString& strPicture : qAsConst(strListPicturesToRemove))
    {
        if (aSetStillUsed.contains(strPicture))
            continue;
        if (!removePictureFile(strSafeDir, strPicture))
            QM_LOG_WARN(QStringLiteral("A replaced picture could not be removed: ") + strPicture);
    }
    if (bRemovePictureDirectory)
    {
        const QString strDir = getXMLPictureDirectory(strFileName);
        if (QDir(strDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            QDir().rmdir(strDir);
    }
    strListPicturesToRemove.clear();
    bRemovePictureDirectory = false;
    QM_GUARD_END_VOID
}

void OrganizationDB::settleXMLPictures(const QString& strFileName, bool bSaveCompleted)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty() || !XMLPictureJournal::exists(strFileName))
        return;
    if (!bSaveCompleted)
    {
        bool bComplete = true;
        const QStringList strListUsed = getPictureFilesReferencedBy(strFileName, &bComplete);
        if (!bComplete)
        {
            // Nothing is removed on a guess: the list stays for a later save.
            QM_LOG_WARN(QStringLiteral("The pictures of an unfinished save are kept; the XML file could not be "
                                       "read: ") +
                        strFileName);
            return;
        }
        QSet<QString> aSetUsed;
        for (const QString& strUsed : strListUsed)
            aSetUsed.insert(normalisedPath(strUsed));
        const QString strSafeDir = safePictureDirectory(strFileName);
        for (const QString& strPicture : XMLPictureJournal::readPictures(strFileName))
        {
            if (aSetUsed.contains(normalisedPath(strPicture)) || !QFileInfo(strPicture).isFile())
                continue;
            // A list is a file anybody can write: only pictures of the
            // names the save writes go.
            if (!isWrittenPictureName(strPicture))
            {
                QM_LOG_WARN(QStringLiteral("A listed file the program did not write is kept: ") + strPicture);
                continue;
            }
            if (!removePictureFile(strSafeDir, strPicture))
                QM_LOG_WARN(QStringLiteral("A picture of an unfinished save could not be removed: ") + strPicture);
        }
    }
    XMLPictureJournal::remove(strFileName);
    QM_GUARD_END_VOID
}

// ---- the source-database field ----

QStringList OrganizationDB::computeSourceDBField()
{
    QM_GUARD_BEGIN
    for (const QString& strEntry : qAsConst(strListSourceDBField))
        if (!strEntry.isEmpty())
            return strListSourceDBField;
    QString strLanguageCode;
    switch (eLanguage)
    {
    case QLocale::Chinese:
        strLanguageCode = QStringLiteral("C");
        break;
    case QLocale::English:
        strLanguageCode = QStringLiteral("E");
        break;
    case QLocale::French:
        strLanguageCode = QStringLiteral("F");
        break;
    case QLocale::German:
    case QLocale::SwissGerman:
    case QLocale::LowGerman:
    case QLocale::Colognian:
        strLanguageCode = QStringLiteral("D");
        break;
    case QLocale::Spanish:
        strLanguageCode = QStringLiteral("E");
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled language: %1").arg(eLanguage));
        break;
    }
    return QStringList{strVersion, QString::number(iBuildNumber), strLanguageCode, strReplicaID};
    QM_GUARD_END(strListSourceDBField)
}

// ---- what is pending ----

bool OrganizationDB::somethingToDelete() const
{
    return bDeletedPersonsChanged || bDeletedDepartmentsChanged || bDeletedWorkgroupsChanged ||
           bDeletedMaterialsChanged || bDeletedRolesChanged || bDeletedKeywordsChanged;
}

bool OrganizationDB::isThereSomethingToSave() const
{
    QM_GUARD_BEGIN
    if (bReadOnly)
        return false;
    if (isTitleChanged() || somethingToDelete())
        return true;
    if (supportsDepartments() && aDepartments.hasDirtyOrNewMember())
        return true;
    if (supportsWorkgroups() && aWorkgroups.hasDirtyOrNewMember())
        return true;
    if (supportsPersons() && aPersons.hasDirtyOrNewMember())
        return true;
    if (supportsRoles() && aRoles.hasDirtyOrNewMember())
        return true;
    if (supportsMaterials() && aMaterials.hasDirtyOrNewMember())
        return true;
    if (supportsPerspectives() && aPerspectives.isDirty())
        return true;
    // Categories are stored by the items that carry them.
    if (supportsKeywords() && aKeywords.getRoot()->isDirty())
        return true;
    return false;
    QM_GUARD_END(false)
}

// ---- the per-kind writers ----

bool OrganizationDB::savePersons(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    return aPersons.saveDirtyMembers(pDBDatabase, canAPersonHaveMultipleFullNames(), pDBMapper, strSavingUserName,
                                     strListSourceDBField.join(QLatin1Char(';')), bSaveAll, bExport, true);
    QM_GUARD_END(false)
}

bool OrganizationDB::saveDepartments(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    return aDepartments.saveDirtyMembers(pDBDatabase, strSavingUserName, strListSourceDBField.join(QLatin1Char(';')),
                                         bSaveAll, bExport, true);
    QM_GUARD_END(false)
}

bool OrganizationDB::saveWorkgroups(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    const bool bMixed = pDBMapper ? pDBMapper->isSubWGsAndWGMembersAreMixed() : true;
    const bool bAllNames = pDBMapper ? pDBMapper->isPersonsAndWorkgroupsHaveMultipleFullNames() : false;
    return aWorkgroups.saveDirtyMembers(pDBDatabase, bMixed, bAllNames, strSavingUserName,
                                        strListSourceDBField.join(QLatin1Char(';')), bSaveAll, bExport, true);
    QM_GUARD_END(false)
}

bool OrganizationDB::saveRoles(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    return aRoles.saveDirtyMembers(pDBDatabase, strSavingUserName, strListSourceDBField.join(QLatin1Char(';')),
                                   bSaveAll, bExport, true);
    QM_GUARD_END(false)
}

bool OrganizationDB::saveMaterials(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    return aMaterials.saveDirtyMembers(pDBDatabase, strSavingUserName, strListSourceDBField.join(QLatin1Char(';')),
                                       bSaveAll, bExport, true);
    QM_GUARD_END(false)
}

bool OrganizationDB::writeAllKinds(DBInterface* pDBInterface, DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    bool bResult = true;
    if (supportsKeywords())
        bResult = saveKeywords(pDBInterface, pDBDatabase, bSaveAll, bExport) && bResult;
    if (supportsDepartments())
        bResult = saveDepartments(pDBDatabase, bSaveAll, bExport) && bResult;
    if (supportsWorkgroups())
        bResult = saveWorkgroups(pDBDatabase, bSaveAll, bExport) && bResult;
    if (supportsPersons())
        bResult = savePersons(pDBDatabase, bSaveAll, bExport) && bResult;
    if (supportsMaterials())
        bResult = saveMaterials(pDBDatabase, bSaveAll, bExport) && bResult;
    if (supportsRoles())
        bResult = saveRoles(pDBDatabase, bSaveAll, bExport) && bResult;
    if (supportsPerspectives())
        bResult = savePerspectives(pDBDatabase, bSaveAll, bExport) && bResult;
    return bResult;
}

bool OrganizationDB::deleteDeletedObjects(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // The XML file is written anew from the collections: deleted items are
    // simply not in it.
    if (eInterfaceType == INTF_XML)
        return true;
    struct DeletionList
    {
        QList<Item*>* pList;
        bool* pbChanged;
        DATABASE_TABLE_TYPE eTableType;
        DATA_SET_TYPE eDataSetType;
    };
    const DeletionList aLists[] = {
        {&aListDeletedPersons, &bDeletedPersonsChanged, DB_TABLE_PERSONS, DATA_SET_PERSON},
        {&aListDeletedDepartments, &bDeletedDepartmentsChanged, DB_TABLE_DEPARTMENTS, DATA_SET_DEPARTMENT},
        {&aListDeletedWorkgroups, &bDeletedWorkgroupsChanged, DB_TABLE_WORKGROUPS, DATA_SET_WORKGROUP},
        {&aListDeletedRoles, &bDeletedRolesChanged, DB_TABLE_ROLES, DATA_SET_ROLE},
        {&aListDeletedMaterials, &bDeletedMaterialsChanged, DB_TABLE_MATERIALS, DATA_SET_MATERIAL},
    };
    // An entry loses its note ID only with a deletion that succeeded: after
    // a failed one the list keeps every entry with its ID, so that the next
    // save deletes the documents still there (one already gone counts as
    // deleted, DBDatabase::deleteDocumentByNoteID).
    for (const DeletionList& rList : aLists)
    {
        QList<int> aListNoteIDs;
        for (Item* pItem : qAsConst(*rList.pList))
            if (pItem && pItem->getNoteID() != -1)
                aListNoteIDs.append(pItem->getNoteID());
        if (aListNoteIDs.isEmpty() ||
            pDBDatabase->deleteDocumentsByNoteID(&aListNoteIDs, rList.eTableType, rList.eDataSetType))
        {
            for (Item* pItem : qAsConst(*rList.pList))
                if (pItem)
                    pItem->setNoteID(-1);
            rList.pList->clear();
            *rList.pbChanged = false;
        }
    }
    QList<int> aListKeywordIDs;
    for (Tag* pTag : qAsConst(aListDeletedKeywords))
        if (pTag && pTag->getNoteID() != -1)
            aListKeywordIDs.append(pTag->getNoteID());
    if (aListKeywordIDs.isEmpty() ||
        pDBDatabase->deleteDocumentsByNoteID(&aListKeywordIDs, DB_TABLE_KEYWORDS, DATA_SET_UNSPECIFIED))
    {
        for (Tag* pTag : qAsConst(aListDeletedKeywords))
            if (pTag)
                pTag->setNoteID(-1);
        aListDeletedKeywords.clear();
        bDeletedKeywordsChanged = false;
    }
    return true;
    QM_GUARD_END(false)
}

// ---- choosing an XML file ----

bool OrganizationDB::askForXMLFile(const QString& strProposal, bool bSaveAs, QString* pStrFileName,
                                   QString* pStrTitle, XML_ENCODING* peEncoding, bool* pbEncode, bool* pbCompress)
{
    AppWin::endWait();
    MySettings aSettings;
    DlgSaveXMLDatabase aDialog(pAppWin, strProposal, aSettings.getLastXMLExportDirs(), strTitle, eXMLEncoding,
                               bEncodePicturesInXML, bCompressPicturesInXML);
    if (aDialog.exec() != QDialog::Accepted)
        return false;
    QString strFileName = aDialog.getFileName().trimmed();
    if (!DlgSaveXMLDatabase::isUsableFileName(strFileName))
        return false;
    // A relative name never lands in the program's working directory: it is
    // taken below the first recent XML directory, else the user's documents.
    if (QFileInfo(strFileName).isRelative())
    {
        const QStringList strListDirs = aSettings.getLastXMLExportDirs();
        QString strBase = strListDirs.isEmpty() ? QString() : strListDirs.first();
        if (strBase.isEmpty())
            strBase = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (strBase.isEmpty())
            strBase = QDir::homePath();
        strFileName = QDir::cleanPath(QDir(strBase).absoluteFilePath(strFileName));
    }
    if (QFileInfo::exists(strFileName) &&
        Prompter::question(pAppWin, tr("Saving Database..."),
                           tr("The xml file '%1' already exists.\n\nShall it be overwritten?").arg(strFileName),
                           QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) != QMessageBox::Ok)
        return false;
    if (bSaveAs)
        aSettings.addXMLExportDir(QFileInfo(strFileName).absolutePath());
    *pStrFileName = strFileName;
    *pStrTitle = aDialog.getTitle();
    *peEncoding = aDialog.getXMLEncoding();
    *pbEncode = aDialog.isEncodePicturesIntoXMLFile();
    *pbCompress = aDialog.isCompressPictureData();
    aSettings.setDefaultXMLEncoding(*peEncoding);
    aSettings.setEncodePicturesInXMLFiles(*pbEncode);
    aSettings.setCompressPicturesInXMLFiles(*pbCompress);
    return true;
}

void OrganizationDB::setXMLOptions(XML_ENCODING eEncoding, bool bEncodePictures, bool bCompressPictures)
{
    eXMLEncoding = eEncoding;
    bEncodePicturesInXML = bEncodePictures;
    bCompressPicturesInXML = bCompressPictures;
}

// ---- save ----

bool OrganizationDB::save(bool)
{
    QM_GUARD_BEGIN
    // The whole database becomes a document: a large heap for the while.
    const LargeHeapScope aLargeHeap;
    if (bReadOnly)
    {
        QM_LOG_WARN(QStringLiteral("Database has been opened readonly and cannot be saved. File: ") + strPath);
        return false;
    }
    if (bSaving)
    {
        QM_LOG_WARN(QStringLiteral("The database is being saved already: ") + strPath);
        return false;
    }
    bSaveDeclined = false;
    if (isSavingRefused())
        return false;
    FlagScope aSaving(&bSaving);
    WaitState aWait;
    AppWin::showWait(tr("Saving database..."));
    if (eLanguage == 0 && pAppWin)
        eLanguage = pAppWin->getApplicationLanguage();
    const bool bSaveAll = eInterfaceType == INTF_XML || isNew();
    if (!checkBeforeSaving())
        return false;

    if (eInterfaceType == INTF_XML && strPath.isEmpty())
    {
        QString strFileName, strNewTitle;
        XML_ENCODING eEncoding = eXMLEncoding;
        bool bEncode = bEncodePicturesInXML, bCompress = bCompressPicturesInXML;
        if (!askForXMLFile(getPath(false, true), false, &strFileName, &strNewTitle, &eEncoding, &bEncode, &bCompress))
        {
            bSaveDeclined = true;
            return false;
        }
        strPath = strFileName;
        const bool bTitleChanged = strNewTitle != strTitle;
        strTitle = strNewTitle;
        if (bTitleChanged)
            if (ExplorerMDI* pWindow = getExplorerMDI())
                pWindow->databaseTitleChanged();
        setXMLOptions(eEncoding, bEncode, bCompress);
    }
    else if (eInterfaceType == INTF_XML && !mayReplaceXMLFile(strPath, strTitle))
    {
        bSaveDeclined = true;
        return false;
    }
    if (eInterfaceType == INTF_XML && !clearOrCreateXMLPictureDirectory(strPath, bEncodePicturesInXML))
        return false;
    // The pictures this save writes stay only when the new file is in place.
    bool bPicturesInPlace = false;
    const QString strPicturesOf = eInterfaceType == INTF_XML ? strPath : QString();
    AtScopeEnd aSettlePictures{[this, strPicturesOf, &bPicturesInPlace]() {
        settleXMLPictures(strPicturesOf, bPicturesInPlace);
    }};

    AppWin::showWait(tr("Saving database..."));
    QElapsedTimer aTimer;
    aTimer.start();
    DBInterface aDBInterface(eInterfaceType);
    if (aDBInterface.hasFailed())
        return false;
    strSavingUserName = aDBInterface.getUserName(true);
    // The session gives the canonical name when it cannot abbreviate it;
    // the documents must not name the same user in two forms.
    if (eInterfaceType == INTF_NOTES)
        strSavingUserName = Functions::abbreviateHierName(strSavingUserName);
    // Every Notes document written names its author and editor; without
    // the user's name they would name nobody, or everybody. The user has
    // been told why the name is missing.
    if (eInterfaceType == INTF_NOTES && strSavingUserName.isEmpty())
    {
        QM_LOG_ERROR(QStringLiteral("The database was not saved: the current user's name is not known. Database: ") +
                     strPath);
        keepModifiedMark();
        return false;
    }

    std::unique_ptr<DBDatabase> pDBDatabase;
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        pDBDatabase.reset(aDBInterface.openDatabase(getServer(), getPath(false, false), strReplicaID, pDBMapper, true));
        break;
    case INTF_XML:
        pDBDatabase.reset(aDBInterface.createDatabase(QString(), getPath(false, true), pDBMapper));
        if (DBDatabaseXML* pXML = qobject_cast<DBDatabaseXML*>(pDBDatabase.get()))
        {
            pXML->setXMLEncoding(eXMLEncoding);
            pXML->setEncodePicturesInXML(bEncodePicturesInXML);
            pXML->setCompressPicturesInXML(bCompressPicturesInXML);
        }
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unsupported INTF_XXX: %1").arg(eInterfaceType));
        break;
    }
    if (!pDBDatabase)
    {
        AppWin::endWait();
        Prompter::information(nullptr, tr("Saving Database..."), tr("\n\nThe database could not be saved."));
        keepModifiedMark();
        return false;
    }

    bool bResult = true;
    if (eInterfaceType == INTF_XML)
    {
        bResult = pDBDatabase->setTitle(strTitle) && bResult;
        bResult = pDBDatabase->setReplicaID(strReplicaID) && bResult;
        // The file is rebuilt from nothing: without its language it would
        // load as English next time.
        bResult = pDBDatabase->setLanguage(eLanguage) && bResult;
    }
    else if (isTitleChanged())
    {
        bResult = pDBDatabase->setTitle(strTitle) && bResult;
    }

    AppWin::showWait(tr("Removing data sets marked for deletion..."));
    if (!deleteDeletedObjects(pDBDatabase.get()))
    {
        AppWin::endWait();
        Prompter::information(nullptr, tr("Saving Database..."), tr("\n\nThe database could not be saved."));
        keepModifiedMark();
        return false;
    }

    // A deletion that failed stays listed for the next save; this save
    // has not done all it was asked to.
    if (eInterfaceType != INTF_XML && somethingToDelete())
    {
        QM_LOG_ERROR(QStringLiteral("Not every deleted item could be deleted from the database; the deletions are "
                                    "kept for the next save: ") +
                     strPath);
        bResult = false;
    }

    AppWin::showWait(tr("Saving database..."));
    strListSourceDBField = computeSourceDBField();
    bResult = writeAllKinds(&aDBInterface, pDBDatabase.get(), bSaveAll, false) && bResult;
    // A writer that failed left its item out of the document: an XML file
    // written now would lose it, so the old file stays.
    if (!bResult && eInterfaceType == INTF_XML)
    {
        QM_LOG_ERROR(QStringLiteral("Not every item could be written; the file was left as it was: ") + strPath);
        keepModifiedMark();
        return false;
    }
    bResult = pDBDatabase->close() && bResult;
    // The written document is done with (its tables and records are gone):
    // its millions of nodes are freed after the save has returned.
    if (DBDatabaseXML* pXML = qobject_cast<DBDatabaseXML*>(pDBDatabase.get()))
        if (bResult && pXML->getXMLInterface())
            pXML->getXMLInterface()->releaseDocumentLater();

    QM_LOG_INFO(QStringLiteral("Elapsed time for saving: %1 seconds (database: %2)")
                    .arg(elapsedSeconds(aTimer), strPath));
    if (!bResult)
    {
        keepModifiedMark();
        return false;
    }

    strOldTitle = strTitle;
    if (pAppWin)
        enableSaveFunctionsFor(this, false);
    if (isNew())
    {
        RecentThings(HGT_RECENT_DATABASES).addDatabase(this);
        if (pAppWin && pAppWin->getDesktopWindow())
            pAppWin->updateDesktopWindowRow(DESKTOP_ROW_RECENT_DATABASES);
        resetNew();
    }
    if (eInterfaceType == INTF_XML)
    {
        removeReplacedXMLPictures(strPath);
        bPicturesInPlace = true;
        // The deleted items are not in the new file: nothing is pending.
        clearDeletionFlags();
        aPerspectives.fileRewritten();
    }
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

void OrganizationDB::keepModifiedMark()
{
    // The writers cleared the marks of what they wrote into the document;
    // the document was not stored, so the database stays modified.
    strListPicturesToRemove.clear();
    bRemovePictureDirectory = false;
    setDirty();
}

void OrganizationDB::clearDeletionFlags()
{
    bDeletedPersonsChanged = false;
    bDeletedDepartmentsChanged = false;
    bDeletedWorkgroupsChanged = false;
    bDeletedMaterialsChanged = false;
    bDeletedRolesChanged = false;
    bDeletedKeywordsChanged = false;
}

// ---- save as and export ----

QString OrganizationDB::proposeXMLFileName() const
{
    const QStringList strListDirs = MySettings().getLastXMLExportDirs();
    QString strName;
    if (!strListDirs.isEmpty() && !strListDirs.first().isEmpty())
        strName = strListDirs.first() + QLatin1Char('/');
    QString strBase = getPath(false, true);
    strBase.replace(QLatin1Char('\\'), QLatin1Char('/'));
    strName += QFileInfo(strBase).completeBaseName();
    if (strName.endsWith(QLatin1String(".nsf"), Qt::CaseInsensitive))
        strName.chop(4);
    while (strName.endsWith(QLatin1Char('.')))
        strName.chop(1);
    if (!strName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        strName += QStringLiteral(".xml");
    return strName;
}

bool OrganizationDB::doExport(INTERFACE_TYPE eInterfaceType)
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Export is being prepared..."));
    return saveAs(eInterfaceType, true);
    QM_GUARD_END(false)
}

bool OrganizationDB::saveAs(INTERFACE_TYPE, bool bExport)
{
    QM_GUARD_BEGIN
    if (bSaving)
    {
        QM_LOG_WARN(QStringLiteral("The database is being saved already: ") + strPath);
        return false;
    }
    FlagScope aSaving(&bSaving);
    WaitState aWait;
    // What an export, or a save as that ends early, puts back.
    const bool bOldReadOnly = bReadOnly;
    DBMapper* pOldDBMapper = pDBMapper;
    const INTERFACE_TYPE eOldInterfaceType = eInterfaceType;
    const QString strOldPath = strPath;
    const QString strOldTitleBefore = strTitle;
    const QString strOldSavedTitle = strOldTitle;
    const XML_ENCODING eOldEncoding = eXMLEncoding;
    const bool bOldEncode = bEncodePicturesInXML;
    const bool bOldCompress = bCompressPicturesInXML;
    const bool bWasDirty = isDirty();
    bool bReachedWriting = false;
    bool bResult = false;

    auto restore = [&]() {
        bReadOnly = bOldReadOnly;
        pDBMapper = pOldDBMapper;
        eInterfaceType = eOldInterfaceType;
        strPath = strOldPath;
        strTitle = strOldTitleBefore;
        strOldTitle = strOldSavedTitle;
        if (bExport)
        {
            // The export's file options are its own.
            setXMLOptions(eOldEncoding, bOldEncode, bOldCompress);
        }
        if (bWasDirty)
            setDirty();
        else
            resetDirty();
    };

    bReadOnly = false;
    QString strFileName, strNewTitle;
    XML_ENCODING eEncoding = eXMLEncoding;
    bool bEncode = bEncodePicturesInXML, bCompress = bCompressPicturesInXML;
    if (!askForXMLFile(proposeXMLFileName(), true, &strFileName, &strNewTitle, &eEncoding, &bEncode, &bCompress))
    {
        bReadOnly = bOldReadOnly;
        return false;
    }
    strTitle = strNewTitle;
    setXMLOptions(eEncoding, bEncode, bCompress);
    if (!clearOrCreateXMLPictureDirectory(strFileName, bEncodePicturesInXML))
    {
        restore();
        return false;
    }
    bool bPicturesInPlace = false;
    AtScopeEnd aSettlePictures{[this, strFileName, &bPicturesInPlace]() {
        settleXMLPictures(strFileName, bPicturesInPlace);
    }};
    AppWin::showWait(tr("Export is being prepared..."));
    eInterfaceType = INTF_XML;
    pDBMapper = nullptr;
    if (!checkBeforeSaving())
    {
        strListPicturesToRemove.clear();
        bRemovePictureDirectory = false;
        restore();
        return false;
    }

    AppWin::showWait(tr("Exporting is being prepared..."));
    QElapsedTimer aTimer;
    aTimer.start();
    {
        DBInterface aDBInterface(INTF_XML);
        if (aDBInterface.hasFailed())
        {
            restore();
            return false;
        }
        strSavingUserName = aDBInterface.getUserName(true);
        QString strServer, strTargetPath = strFileName;
        if (strFileName.contains(QStringLiteral("!!")))
        {
            strServer = strFileName.section(QLatin1Char('!'), 0, 0);
            strTargetPath = strFileName.section(QLatin1Char('!'), 2, 2);
        }
        std::unique_ptr<DBDatabase> pDBDatabase(aDBInterface.createDatabase(strServer, strTargetPath, nullptr));
        if (!pDBDatabase)
        {
            QM_LOG_ERROR("pDBDatabase is NULL");
            restore();
            return false;
        }
        bResult = pDBDatabase->setTitle(strTitle);
        bResult = pDBDatabase->setReplicaID(strReplicaID) && bResult;
        bResult = pDBDatabase->setLanguage(eLanguage) && bResult;
        if (DBDatabaseXML* pXML = qobject_cast<DBDatabaseXML*>(pDBDatabase.get()))
        {
            pXML->setXMLEncoding(eXMLEncoding);
            pXML->setEncodePicturesInXML(bEncodePicturesInXML);
            pXML->setCompressPicturesInXML(bCompressPicturesInXML);
        }
        strListSourceDBField = computeSourceDBField();
        bReachedWriting = true;
        bResult = writeAllKinds(&aDBInterface, pDBDatabase.get(), true, bExport) && bResult;
        // Only a complete document replaces the file.
        if (bResult)
            bResult = pDBDatabase->close();
        else
            QM_LOG_ERROR(QStringLiteral("Not every item could be written; the file was left as it was: ") +
                         strFileName);
    }
    AppWin::endWait();
    if (pAppWin)
        enableSaveFunctionsFor(this, false);
    QM_LOG_INFO(QStringLiteral("Elapsed time for exporting: %1 seconds (database: %2)")
                    .arg(elapsedSeconds(aTimer), strFileName));
    if (bResult)
    {
        removeReplacedXMLPictures(strFileName);
        bPicturesInPlace = true;
    }
    else
        strListPicturesToRemove.clear();

    if (bExport || !bReachedWriting || !bResult)
    {
        if (bResult && pAppWin)
        {
            strPath = strFileName;
            pAppWin->updateLastOpenedFiles(this);
        }
        restore();
    }
    else
    {
        strPath = strFileName;
        if (pAppWin)
            pAppWin->updateLastOpenedFiles(this);
        // The database now belongs to the XML file: its old mapping file
        // has no further use.
        delete pOldDBMapper;
        strOldTitle = strTitle;
        clearDeletionFlags();
        aPerspectives.fileRewritten();
        resetDirty();
        resetNew();
        bReadOnly = false;
        if (strTitle != strOldTitleBefore)
            if (ExplorerMDI* pWindow = getExplorerMDI())
                pWindow->databaseTitleChanged();
    }
    if (pAppWin && pAppWin->getDesktopWindow())
        pAppWin->updateDesktopWindowRow(DESKTOP_ROW_RECENT_DATABASES);
    return bResult;
    QM_GUARD_END(false)
}

// ---- the question before closing ----

bool OrganizationDB::handleDirtyThings()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    if (bReadOnly)
        return true;
    // An XML file is only ever written whole: a plain question. An IBM Notes
    // database shows what is pending and takes single changes.
    const QList<OrganizationDB*> aListOpen = pDatabases ? pDatabases->getDatabases() : QList<OrganizationDB*>();
    const int iAnswer =
        eInterfaceType == INTF_XML
            ? static_cast<int>(Prompter::question(nullptr, tr("Closing Database"), closingQuestion(this, aListOpen),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                  QMessageBox::Yes))
            : askSaveSelectively();
    switch (iAnswer)
    {
    case 0:
    case QMessageBox::Cancel:
        bClosing = false;
        return false;
    case QMessageBox::Yes:
        if (save(false))
            return true;
        // Not saving on the user's own choice is no failure: the database
        // simply stays open.
        if (!bSaveDeclined)
            Prompter::critical(nullptr, tr("Saving..."),
                               tr("The database could not properly be saved.\n\nYou may try again, or export to an "
                                  "XML file and contact you local administrator."));
        bClosing = false;
        return false;
    default:
        return true;
    }
    QM_GUARD_END(false)
}

int OrganizationDB::askSaveSelectively()
{
    QM_GUARD_BEGIN
    DlgSaveSelectively aDialog(getExplorerMDI(), this);
    return aDialog.exec();
    QM_GUARD_END(0)
}

// ---- autosave ----

void OrganizationDB::setAutoSaveInterval(int iMinutes)
{
    QM_GUARD_BEGIN
    if (!bAutoSaveConnected)
    {
        aAutoSaveTimer.setParent(this);
        connect(&aAutoSaveTimer, &QTimer::timeout, this, &OrganizationDB::autoSaveHdl);
        bAutoSaveConnected = true;
    }
    if (iMinutes <= 0)
    {
        aAutoSaveTimer.stop();
        return;
    }
    aAutoSaveTimer.setInterval(iMinutes * 60000);
    aAutoSaveTimer.start();
    QM_GUARD_END_VOID
}

bool OrganizationDB::isBusyForAutoSave() const
{
    // The timer also fires inside the event loop of a modal dialog and in
    // the event turns that loading and saving give: a save then would run
    // over a half-done edit, load or save.
    return bSaving || bLoading || bLoadingKeywords || bClosing || bBulkOperation ||
           QApplication::activeModalWidget() != nullptr;
}

void OrganizationDB::autoSaveHdl()
{
    QM_GUARD_BEGIN
    if (bReadOnly || isBusyForAutoSave() || !isDirty())
        return;
    if (MySettings().isAskBeforeAutosave())
    {
        AppWin::endWait();
        // Only "Save all" saves here: the dialog itself wrote any single
        // changes chosen, and Discard and Cancel leave the rest for later.
        if (askSaveSelectively() != QMessageBox::Yes)
            return;
        if (!save(false))
            Prompter::critical(nullptr, tr("Saving..."),
                               tr("The database could not be saved properly.\n\nYou may try again, or export to an "
                                  "xml file and contact you local administrator."));
        return;
    }
    save(false);
    QM_GUARD_END_VOID
}
