// The keyword and category trees of a database: the keyword-group records
// (read while loading, written by the saves) and the commands on both trees.
//
// A keyword-group record holds one top-level keyword (the group) and, in its
// "value" list, every keyword below it, depth first, each as its path
// relative to the group ("Europe", "Europe\Germany"). Older files hold bare
// names only; they read the same way (an entry without a delimiter is a
// keyword directly below the group), so nesting survives a save and reload
// without making old files unreadable.
//
// Categories have no records: the items store the category paths they carry.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/DBTableXML.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "DragAndDrop/DragMode.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "ItemGroup/ItemGroup.h"
#include "Items/Item.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "Tagging/Tags.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>

namespace
{
// Field ids of the keyword-group record.
enum KEYWORD_GROUP_FIELD
{
    KGF_FORM = 0,
    KGF_SUBJECT = 1,
    // Loading skips records with "0" or "2" here and takes all others, also those with an empty
    // field. Records made by createKeywordGroupDataSet carry "1".
    KGF_STATUS = 2,
    KGF_DESCRIPTION = 3,
    // "2" stands for a group that may not be edited. Any other value, also an empty one, is read
    // as editable; createKeywordGroupDataSet writes "1" or "2" to match.
    KGF_TYPE = 4,
    KGF_VALUE = 5
};

// The search formula in loadKeywords spells this form name out once more. Both have to stay the
// same, or the search would not find the records written here.
const char* const KEYWORD_FORM = "AdminKeywords";
const char* const KEYWORD_ELEMENT = "Keyword";
const char* const NOTES_KEYWORD_VIEW = ".HiddenKeywords";

// Let pending events run for at most 50 ms; false when the user cancelled.
bool giveEventsTheirTurn()
{
    // Input events are let through, since a cancel could not arrive otherwise. Socket events are
    // held back and delivered by a later event loop run.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    return !AppWin::isCancelRequested();
}

void refreshToolWindows(int iMode, OrganizationDB* pOrgaDB)
{
    if (pAppWin)
        pAppWin->updateDragDropBoxes(iMode, pOrgaDB, false, false, false, false, false, false);
}
} // namespace

// ---- storage of keywords ----

QStringList OrganizationDB::getKeywordTableNames(DBDatabase* pDBDatabase) const
{
    // Names set in the mapping go first, then the keyword tables an XML database reports itself,
    // and at last the Notes view.
    QStringList strListNames;
    if (pDBMapper)
        strListNames = pDBMapper->getViewKeywords();
    // A mapping that holds nothing but empty names counts as one without names and falls through
    // to the defaults.
    strListNames.removeAll(QString());
    if (!strListNames.isEmpty())
        return strListNames;
    if (pDBDatabase && pDBDatabase->isXMLDatabase())
        return pDBDatabase->getTableNames(DB_TABLE_KEYWORDS);
    return QStringList(QString::fromLatin1(NOTES_KEYWORD_VIEW));
}

// There are three answers: pDBDatabase itself, with *pbSeparate false; a settings database of its
// own, with *pbSeparate true, which the caller must delete; or null, when a separate one is
// demanded but cannot be had. Loading takes null as "no keywords" and succeeds, while saving fails
// on it.
DBDatabase* OrganizationDB::getKeywordDatabase(DBInterface* pDBInterface, DBDatabase* pDBDatabase, bool* pbSeparate)
{
    *pbSeparate = false;
    if (!(pDBMapper && pDBMapper->isSeparateSettingsDatabase()))
        return pDBDatabase;
    DBDatabase* pSettingsDB = getSettingsDatabase(pDBInterface, pDBDatabase);
    // Getting the main database back would be no separate one. Marked as separate, it would be
    // deleted by the caller although it is still in use.
    if (!pSettingsDB || pSettingsDB == pDBDatabase)
        return nullptr;
    *pbSeparate = true;
    return pSettingsDB;
}

// Empties the tree and fills it again from the keyword table or, in a Notes database without that
// table, from a search. The answer is true also when there are no keywords to read; it is false
// for an invalid database, an unreadable table or a cancel by the user.
bool OrganizationDB::loadKeywords(DBInterface* pDBInterface, DBDatabase* pDBDatabase)
{
    // Cleared on every way out, also by an exception.
    struct LoadingKeywordsFlag
    {
        explicit LoadingKeywordsFlag(bool* pbFlag) : pbFlag(pbFlag) { *pbFlag = true; }
        ~LoadingKeywordsFlag() { *pbFlag = false; }
        bool* pbFlag;
    };
    QM_GUARD_BEGIN
    if (!pDBDatabase || !pDBDatabase->isValid())
    {
        QM_LOG_WARN("pDBDatabase is not valid");
        return false;
    }
    // While this flag is up, new tags count as read from the store and not as changes.
    // createUnknownTagsUnmarkedWhileLoading raises the same flag for that purpose.
    LoadingKeywordsFlag aFlag(&bLoadingKeywords);
    aKeywords.clear(false, false);
    // Emptied together with the tree. Otherwise a second load would append the same records again,
    // and the next save to an XML file would write them twice.
    strListKeptKeywordRecords.clear();
    if (pDBMapper && !pDBMapper->isSeparateKeywordPool())
        return true;

    bool bSeparate = false;
    DBDatabase* pKeywordDB = getKeywordDatabase(pDBInterface, pDBDatabase, &bSeparate);
    if (!pKeywordDB)
        return true;
    // Deletes only a database that was opened separately, never the caller's pDBDatabase. Tables
    // and records of it have to be finished with before this runs.
    auto releaseSeparate = [&]() {
        if (bSeparate)
            delete pKeywordDB;
        pKeywordDB = nullptr;
    };

    const QStringList strListNames = getKeywordTableNames(pKeywordDB);
    DBTable* pDBTable = nullptr;
    if (pKeywordDB->doesThisTableExist(strListNames, DB_TABLE_KEYWORDS))
        pDBTable = pKeywordDB->openTable(DB_TABLE_KEYWORDS, strListNames, false);

    if (pDBMapper && !pDBMapper->isKeywordsAreStoredInGroups())
    {
        releaseSeparate();
        Prompter::warning(nullptr, tr("Loading Predefined Keywords..."),
                          tr("The mapping file you are using is outdated or does not fit. It shows that keywords are "
                             "not stored in groups. But currently only grouped keywords are supported.\n\nThere will "
                             "be no keywords loaded."));
        return true;
    }

    if (pDBTable && pDBTable->isValid())
    {
        const int iCount = pDBTable->countDocuments();
        // -1 reports a failure and must not be mixed up with 0, an empty table, which simply loads
        // nothing.
        if (iCount == -1)
        {
            AppWin::endWait();
            releaseSeparate();
            Prompter::warning(nullptr, tr("Loading Keywords Failed..."),
                              tr("The view or table for loading keywords could not be opened."));
            return false;
        }
        int iRecord = 0;
        for (DataSet* pDataSet = pDBTable->getFirstDocument(); pDataSet;
             pDataSet = pDBTable->getNextDocument(pDataSet))
        {
            loadKeywordGoupDataSet(pDataSet);
            // Events get their turn after records 64, 128, 192 and so on, which keeps the window
            // alive without slowing down each record.
            if (++iRecord % 64 == 0 && !giveEventsTheirTurn())
            {
                // On the normal way the record is handed on to getNextDocument(). A cancel leaves
                // the loop before that, so the record in hand is deleted here.
                delete pDataSet;
                releaseSeparate();
                return false;
            }
        }
        pKeywordDB->closeTable(pDBTable);
    }
    else if (pKeywordDB->isLotusNotesDatabase())
    {
        QVarLengthArray<DataSet*, 256> aDataSets = pKeywordDB->getDocumentsBySearchFormula(
            QStringLiteral("SELECT FORM = \"AdminKeywords\""), DATA_SET_UNSPECIFIED, 0);
        bool bCancelled = false;
        for (int i = 0; i < aDataSets.count(); ++i)
        {
            if (!bCancelled)
            {
                // The search returns records of unspecified type. The type has to be set before
                // reading, because the field ids used by loadKeywordGoupDataSet are those of a
                // keyword group.
                aDataSets[i]->setDataSetType(DATA_SET_KEYWORD_GROUP);
                loadKeywordGoupDataSet(aDataSets[i]);
                if ((i + 1) % 64 == 0 && !giveEventsTheirTurn())
                    bCancelled = true;
            }
            // After a cancel the loop still runs to its end, now only to delete the remaining
            // records, which belong to this method.
            delete aDataSets[i];
        }
        if (bCancelled)
        {
            releaseSeparate();
            return false;
        }
    }
    releaseSeparate();
    // What was read is what is stored: nothing is pending.
    aKeywords.getRoot()->resetNew();
    aKeywords.getRoot()->resetDirty();
    return true;
    QM_GUARD_END(false)
}

// Turns one record into a top-level tag with its keywords below. loadKeywords does not look at the
// answer, so a record without a name or with a failing entry does not stop the others from
// loading.
bool OrganizationDB::loadKeywordGoupDataSet(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_WARN_NULL(pDataSet);
        return false;
    }
    const QString strStatus = pDataSet->loadTextField(KGF_STATUS);
    if (strStatus == QLatin1String("0") || strStatus == QLatin1String("2"))
    {
        // Not shown, but not ours to drop: an XML file is written anew from
        // memory, so the record is kept as it stands.
        if (DataSetXML* pDataSetXML = dynamic_cast<DataSetXML*>(pDataSet))
            strListKeptKeywordRecords.append(XMLInterface::nodeAsText(pDataSetXML->getDomNode()));
        return true;
    }
    const QString strGroup = pDataSet->loadTextField(KGF_SUBJECT).trimmed();
    if (strGroup.isEmpty())
    {
        QM_WARN_EMPTY(strGroup);
        return false;
    }
    const bool bEditable = pDataSet->loadTextField(KGF_TYPE) != QLatin1String("2");
    // The group takes the note ID of its record along, by which a later save opens that same
    // record instead of making a second one.
    Tag* pGroup = aKeywords.createNewTag(QStringList(strGroup), bEditable, pDataSet->getNoteID());
    if (!pGroup)
        return false;
    // A group read again keeps the record it was found in.
    pGroup->setNoteID(pDataSet->getNoteID());
    bool bResult = true;
    // The group's own keywords (the entries directly below it) take the
    // group's flag. A keyword further down is written as its path below
    // the group; it came from an item's keyword path, and is read back with
    // the flag such a path gives its new tags, so that a save and a reload
    // give the tree the load gave.
    const bool bDeeperEditable = isKeywordsCanBeEdited();
    const QStringList strListValues = pDataSet->loadTextList2(KGF_VALUE);
    for (const QString& strValue : strListValues)
    {
        QStringList strListPath(strGroup);
        // In the group "Places" the entry "Europe\Germany" becomes the path Places, Europe,
        // Germany. Empty and blank parts are dropped, so a doubled delimiter creates no nameless
        // level.
        for (const QString& strPart : strValue.split(cTagPathDelimiter, Qt::SkipEmptyParts))
        {
            const QString strName = strPart.trimmed();
            if (!strName.isEmpty())
                strListPath.append(strName);
        }
        // Only the group's own name is left, which means the entry was empty or made up of blanks
        // and delimiters.
        if (strListPath.count() < 2)
            continue;
        // A path of two names is a keyword directly below the group and takes the group's flag;
        // longer paths take the other one. The note ID is -1 because only groups have records. The
        // call stands before bResult, so a failure does not keep the remaining entries from being
        // read.
        bResult = aKeywords.createNewTag(strListPath, strListPath.count() == 2 ? bEditable : bDeeperEditable, -1) !=
                      nullptr &&
                  bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Writes the groups that are new or changed, or all of them for bSaveAll and bExport, and then the
// records that loading had set aside. Without groups and without such records it succeeds before
// touching the database.
bool OrganizationDB::saveKeywords(DBInterface* pDBInterface, DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    const QList<Tag*> aListGroups = getLiveKeywordGroups();
    if (aListGroups.isEmpty() && strListKeptKeywordRecords.isEmpty())
        return true;
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    bool bSeparate = false;
    DBDatabase* pKeywordDB = getKeywordDatabase(pDBInterface, pDBDatabase, &bSeparate);
    if (!pKeywordDB)
        return false;
    const QStringList strListNames = getKeywordTableNames(pKeywordDB);
    DBTable* pDBTable = pKeywordDB->openTable(DB_TABLE_KEYWORDS, strListNames, true);
    if (!pDBTable)
        QM_LOG_WARN(QStringLiteral("Keyword table could not be opened: ") + strListNames.value(0));

    bool bResult = true;
    for (Tag* pGroup : aListGroups)
    {
        // saveKeywordGoupDataSet stands left of "&& bResult" on purpose: the other way round, the
        // first group that fails would keep all later ones from being written.
        if (pGroup->isDirty() || pGroup->isNew() || bExport || bSaveAll)
            bResult = saveKeywordGoupDataSet(pKeywordDB, pDBTable, pGroup, bExport, bSaveAll) && bResult;
    }
    // The records loading skipped go back into a file written anew (a Notes
    // database still holds them).
    if (DBTableXML* pTableXML = dynamic_cast<DBTableXML*>(pDBTable))
        for (const QString& strRecord : qAsConst(strListKeptKeywordRecords))
            bResult = pTableXML->appendRecordText(strRecord) && bResult;
    if (pDBTable)
        pKeywordDB->closeTable(pDBTable);
    // Only after the table is closed, since the table belongs to this database.
    if (bSeparate)
        delete pKeywordDB;
    // Every group is stored: the tree's own mark (a group added, removed or
    // moved) is no longer pending either.
    if (bResult && !bExport)
    {
        // An export does not count as a save: the changes are still to be stored, so the marks
        // stay. They also stay when a single group failed.
        aKeywords.getRoot()->resetNew();
        aKeywords.getRoot()->resetDirty();
    }
    return bResult;
    QM_GUARD_END(false)
}

// Used for the stored record as well as for getKeywordsOfThisGroupAsStringList, so both give the
// same paths. A null group gives an empty list.
QStringList OrganizationDB::getKeywordGroupEntries(const Tag* pGroup) const
{
    if (!pGroup)
        return QStringList();
    return pGroup->getSubTagsAsStringList(QString(), true, true, true);
}

// Looks for the group's record by note ID and then by key, and makes a new one if neither is
// found. For an XML database or an export it does not search at all. The entry list is then
// written as a whole from the tree, so removed keywords vanish without any comparison.
bool OrganizationDB::saveKeywordGoupDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable, Tag* pGroup, bool bExport,
                                            bool bSaveAll)
{
    QM_GUARD_BEGIN
    if (!pGroup)
    {
        QM_LOG_WARN("pTag is NULL");
        return false;
    }
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    const bool bChanged = pGroup->isDirty() || pGroup->isNew();
    DataSet* pDataSet = nullptr;
    if (!pDBDatabase->isXMLDatabase() && !bExport)
    {
        // -1 means that the group has no known record yet.
        if (pGroup->getNoteID() != -1)
            pDataSet = pDBDatabase->openNoteByNoteID(pGroup->getNoteID(), DATA_SET_KEYWORD_GROUP);
        if (!pDataSet && pDBTable)
        {
            // A record found by key comes without a type; its fields are
            // those of a keyword group.
            pDataSet = pDBTable->findDocumentByKey(DATA_SET_KEYWORD_GROUP, pGroup->getTagPathAsString());
            if (pDataSet)
                pDataSet->setDataSetType(DATA_SET_KEYWORD_GROUP);
        }
    }
    if (pDataSet)
    {
        // An existing record of an unchanged group is left as it is. During a full save it is
        // written nevertheless.
        if (!pDataSet->isNew() && !bChanged && !bSaveAll)
        {
            delete pDataSet;
            return true;
        }
    }
    else
    {
        // Having nothing to write is a success, not a failure.
        if (!(bChanged || bExport || bSaveAll))
            return true;
        pDataSet = createKeywordGroupDataSet(pDBDatabase, pDBTable, pGroup);
        if (!pDataSet)
            return false;
    }
    const bool bWritten =
        pDataSet->saveTextList(KGF_VALUE, QString::fromLatin1(KEYWORD_ELEMENT), getKeywordGroupEntries(pGroup), false);
    const bool bStored = bWritten && pDataSet->save();
    if (!bExport && bStored)
    {
        // With the note ID kept, the next save opens this record directly. ID and marks change
        // only after a successful save; after a failure the group stays pending and is tried
        // again.
        pGroup->setNoteID(pDataSet->getNoteID());
        pGroup->resetDirty();
        pGroup->resetNew();
    }
    delete pDataSet;
    return bStored;
    QM_GUARD_END(false)
}

// Returns a record with every field but the keyword list filled in. It is not saved yet: the
// caller adds the list, calls save() and deletes the object. Null is returned only when no record
// could be made; a field that could not be written is logged, and the record is returned all the
// same.
DataSet* OrganizationDB::createKeywordGroupDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable, Tag* pGroup)
{
    QM_GUARD_BEGIN
    if (!pGroup || !pDBDatabase)
    {
        QM_LOG_WARN("pTag or pDBDatabase is NULL");
        return nullptr;
    }
    DataSet* pDataSet = pDBDatabase->createDataSet(pDBTable, DATA_SET_KEYWORD_GROUP, QString::fromLatin1(KEYWORD_FORM));
    // An invalid record is deleted here, as the caller gets null and could not do it. Deleting a
    // null pointer does nothing.
    if (!pDataSet || !pDataSet->isValid())
    {
        delete pDataSet;
        Prompter::critical(nullptr, tr("Creating Keyword Group Failed"),
                           tr("The keyword group '%1' could not be saved.").arg(pGroup->getName()));
        return nullptr;
    }
    bool bResult = pDataSet->saveTextField(KGF_FORM, QString::fromLatin1(KEYWORD_FORM));
    bResult = pDataSet->saveTextField(KGF_SUBJECT, pGroup->getName()) && bResult;
    bResult = pDataSet->saveTextField(KGF_STATUS, QStringLiteral("1")) && bResult;
    bResult = pDataSet->saveTextField(KGF_DESCRIPTION, tr("Created using the %1").arg(QStringLiteral("Quillmont"))) &&
              bResult;
    bResult = pDataSet->saveTextField(KGF_TYPE, pGroup->getCreationFlag() ? QStringLiteral("1") : QStringLiteral("2")) &&
              bResult;
    if (!bResult)
        QM_LOG_WARN(QStringLiteral("Not every field of the keyword group could be written: ") + pGroup->getName());
    return pDataSet;
    QM_GUARD_END(nullptr)
}

// Stores the change of a single keyword by editing the entry list of its group's record, while
// saveKeywordGoupDataSet writes the whole list anew from the tree. For a tag that is itself a
// group the list goes back as it was read.
bool OrganizationDB::saveThisKeyword(Tag* pTag, bool bDeleted, const QString, DBDatabase* pDBDatabase,
                                     DBTable* pDBTable)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_WARN("pTag is NULL");
        return false;
    }
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // A deleted tag has left the tree: its group is found through the parent
    // pointers it kept.
    Tag* pGroup = pTag;
    // Climbs until the parent is the root; a tag that is already a group stays where it is. In
    // Places, Europe, Germany the climb from Germany ends at Places.
    while (pGroup->getParentPointer() && !pGroup->getParentPointer()->isRoot())
        pGroup = pGroup->getParentPointer();

    DataSet* pDataSet = nullptr;
    if (pGroup->getNoteID() != -1 && !pDBDatabase->isXMLDatabase())
    {
        pDataSet = pDBDatabase->openNoteByNoteID(pGroup->getNoteID(), DATA_SET_KEYWORD_GROUP);
        // A note ID without a record is an error here. Unlike saveKeywordGoupDataSet, this method
        // neither searches by key nor makes a new record in that case.
        if (!pDataSet)
        {
            QM_LOG_ERROR(QStringLiteral("pDataSet with this Note-ID not found: %1").arg(pGroup->getNoteID()));
            return false;
        }
    }
    else
    {
        pDataSet = createKeywordGroupDataSet(pDBDatabase, pDBTable, pGroup);
        if (!pDataSet)
        {
            QM_LOG_ERROR("pDataSet should not be NULL");
            return false;
        }
    }

    QStringList strListValues = pDataSet->loadTextList2(KGF_VALUE);
    if (pTag != pGroup)
    {
        // The entry of a keyword is its path relative to the group.
        QStringList strListRelative;
        // Starts at the parent and stops before the group, so neither the tag's own name nor the
        // group's gets into the prefix. For Germany in Places, Europe, Germany it is "Europe\";
        // for Europe, directly below the group, it is empty.
        for (const Tag* pLevel = pTag->getParentPointer(); pLevel && pLevel != pGroup; pLevel = pLevel->getParentPointer())
            strListRelative.prepend(pLevel->getName());
        const QString strParent = strListRelative.join(cTagPathDelimiter);
        const QString strPrefix = strParent.isEmpty() ? QString() : strParent + cTagPathDelimiter;
        const QString strCurrent = strPrefix + pTag->getName();
        // The entry under the name the tag was last saved with. After a rename the record still
        // holds this one and not strCurrent.
        const QString strCreated = strPrefix + pTag->getSavedName();
        if (bDeleted)
        {
            // The delimiter at the end limits the match to keywords below the deleted one:
            // deleting "Europe" also removes "Europe\Germany" but keeps "European Union".
            const QString strBelow = strCurrent + cTagPathDelimiter;
            QStringList strListKept;
            for (const QString& strValue : strListValues)
                if (strValue != strCurrent && strValue != strCreated && !strValue.startsWith(strBelow))
                    strListKept.append(strValue);
            strListValues = strListKept;
        }
        else
        {
            // Three cases: an entry with the saved name is replaced in its place, so a rename
            // keeps the order; an entry that already has the current name is left alone; otherwise
            // the keyword is new and goes to the end.
            const int iIndex = strListValues.indexOf(strCreated);
            if (iIndex >= 0)
                strListValues[iIndex] = strCurrent;
            else if (!strListValues.contains(strCurrent))
                strListValues.append(strCurrent);
        }
    }
    const bool bStored =
        pDataSet->saveTextList(KGF_VALUE, QString::fromLatin1(KEYWORD_ELEMENT), strListValues, false) &&
        pDataSet->save();
    if (bStored)
    {
        pGroup->setNoteID(pDataSet->getNoteID());
        // Done only once the record is stored. If saving fails, the tag keeps its marks and does
        // not enter the deletion list, so the change remains pending.
        if (pTag->isDeleted())
            insertInDeletionList(pTag);
        pTag->resetNew();
        pTag->resetDirty();
    }
    delete pDataSet;
    return bStored;
    QM_GUARD_END(false)
}

// ---- commands on the trees ----

Tag* OrganizationDB::addTag(bool bKeyword, const QStringList& strListPath, bool bEditable, int iNoteID)
{
    // Keywords and categories differ here only in their tree, their messages and the window calls,
    // so one method serves both. bKeyword decides everywhere.
    Tags& rTags = bKeyword ? aKeywords : aCategories;
    if (strListPath.isEmpty())
    {
        QM_LOG_WARN(bKeyword ? QStringLiteral("strListKeyword is empty") : QStringLiteral("strListCategory is empty"));
        return nullptr;
    }
    // For a path that exists the user is told and the tag found is returned. Null therefore means
    // an empty path or a failed creation, not a duplicate.
    if (Tag* pExisting = rTags.getTag(strListPath, false))
    {
        const QString strPath = strListPath.join(cTagPathDelimiter);
        if (bKeyword)
            Prompter::information(nullptr, tr("Adding Keyword..."), tr("The keyword %1 already exists.").arg(strPath));
        else
            Prompter::information(nullptr, tr("Adding Category..."),
                                  tr("The category %1 already exists").arg(strPath));
        return pExisting;
    }
    Tag* pTag = rTags.createNewTag(strListPath, bEditable, iNoteID);
    if (!pTag)
        return nullptr;
    if (ExplorerMDI* pWindow = getExplorerMDI())
    {
        if (bKeyword)
            pWindow->keywordCreated(pTag, strListPath);
        else
            pWindow->categoryCreated(pTag, strListPath);
    }
    refreshToolWindows(bKeyword ? DRAG_MODE_KEYWORDS : DRAG_MODE_CATEGORIES, this);
    somethingChanged();
    return pTag;
}

Tag* OrganizationDB::addKeyword(QStringList strListPath, bool bEditable, int iNoteID)
{
    QM_GUARD_BEGIN
    return addTag(true, strListPath, bEditable, iNoteID);
    QM_GUARD_END(nullptr)
}

Tag* OrganizationDB::addCategory(QStringList strListPath, bool bEditable, int iNoteID)
{
    QM_GUARD_BEGIN
    return addTag(false, strListPath, bEditable, iNoteID);
    QM_GUARD_END(nullptr)
}

// A given pTag is used as it is; strPath serves to look the tag up only when pTag is null. A path
// that leads to no tag answers true, because there is nothing left to delete.
bool OrganizationDB::deleteTag(bool bKeyword, Tag* pTag, const QString& strPath, bool bRemoveFromItems)
{
    Tags& rTags = bKeyword ? aKeywords : aCategories;
    if (!pTag)
    {
        pTag = rTags.getTag(strPath, false);
        if (!pTag)
        {
            QM_LOG_WARN(QStringLiteral("pTag does not exist: ") + strPath);
            return true;
        }
    }
    // Read before the deletion, while the tag is still in its place in the tree. The window is
    // told this path afterwards.
    const QStringList strListPath = pTag->getTagPath();
    // A relation graph that shows the category steps back first; the graphs
    // come with the document window's views.
    const bool bResult = rTags.deleteTagTree(pTag, strPath, true, bRemoveFromItems);
    if (ExplorerMDI* pWindow = getExplorerMDI())
    {
        if (bKeyword)
            pWindow->keywordDeleted(pTag, strListPath.join(cTagPathDelimiter));
        else
            pWindow->categoryDeleted(pTag, strListPath.join(cTagPathDelimiter));
    }
    refreshToolWindows(bKeyword ? DRAG_MODE_KEYWORDS : DRAG_MODE_CATEGORIES, this);
    // The views above are refreshed in either case, but the database counts as changed only if the
    // deletion worked.
    if (bResult)
        setDirty();
    return bResult;
}

bool OrganizationDB::deleteKeyword(Tag* pTag, const QString strPath, bool bRemoveFromItems)
{
    QM_GUARD_BEGIN
    return deleteTag(true, pTag, strPath, bRemoveFromItems);
    QM_GUARD_END(false)
}

bool OrganizationDB::deleteCategory(Tag* pTag, const QString strPath, bool bRemoveFromItems)
{
    QM_GUARD_BEGIN
    return deleteTag(false, pTag, strPath, bRemoveFromItems);
    QM_GUARD_END(false)
}

bool OrganizationDB::deleteAllKeywords(bool)
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    // No is the default button, so a hasty Enter deletes nothing. Any answer but Yes leaves the
    // tree alone, and the method returns false.
    if (Prompter::question(nullptr, tr("Delete All Keywords..."), tr("Shall all keywords be deleted?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    aKeywords.clear(true, true);
    // The mark on the root makes the emptied tree itself count as changed. saveKeywords takes it
    // off once everything is stored.
    aKeywords.getRoot()->setDirty();
    somethingChanged();
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->allKeywordsDeleted();
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::deleteAllCategories(bool)
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    if (Prompter::question(nullptr, tr("Delete All Categories..."), tr("Shall all categories be deleted?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    aCategories.clear(true, true);
    aCategories.getRoot()->setDirty();
    somethingChanged();
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->allCategoriesDeleted();
    return true;
    QM_GUARD_END(false)
}

QString OrganizationDB::renameKeyword(Tag* pTag, const QString strOldPath, const QString strNewPath)
{
    QM_GUARD_BEGIN
    if (!aKeywords.renameTag(pTag, strOldPath, strNewPath))
        QM_LOG_WARN(QStringLiteral("The keyword could not be renamed to ") + strNewPath);
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->keywordRenamed(pTag, strOldPath, strNewPath);
    refreshToolWindows(DRAG_MODE_KEYWORDS, this);
    somethingChanged();
    return strNewPath;
    QM_GUARD_END(QString())
}

QString OrganizationDB::renameCategory(Tag* pTag, const QString strOldPath, const QString strNewPath)
{
    QM_GUARD_BEGIN
    if (!aCategories.renameTag(pTag, strOldPath, strNewPath))
        QM_LOG_WARN(QStringLiteral("The category could not be renamed to ") + strNewPath);
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->categoryRenamed(pTag, strOldPath, strNewPath);
    refreshToolWindows(DRAG_MODE_CATEGORIES, this);
    somethingChanged();
    return strNewPath;
    QM_GUARD_END(QString())
}

QStringList OrganizationDB::getDefaultKeywordGroupNames()
{
    // The names are translated, so they follow the program's language. createDefaultKeywordGroups
    // looks groups up by these names and thus recognises only those made under the same wording.
    return QStringList{tr("Organizations"), tr("Persons"), tr("Places"), tr("Things"), tr("Time")};
}

bool OrganizationDB::createDefaultKeywordGroups(bool)
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    // The question names exactly the groups that are made.
    const QStringList strListGroups = getDefaultKeywordGroupNames();
    QStringList strListQuoted;
    for (const QString& strGroup : strListGroups)
        strListQuoted.append(QLatin1Char('\'') + strGroup + QLatin1Char('\''));
    // Takes the last name out of the list, so that of five names four are joined with commas and
    // the fifth follows the "and". This needs a list that is not empty.
    const QString strLast = strListQuoted.takeLast();
    const QString strText = tr("Shall a default set of keywords be created?\n\n(These are:\n%1\nand %2)")
                                .arg(strListQuoted.join(QStringLiteral(",\n")), strLast);
    if (Prompter::question(nullptr, tr("Create Default Keyword Groups?"), strText, QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::No) != QMessageBox::Yes)
        return false;
    bool bResult = true;
    QList<Tag*> aListGroups;
    for (const QString& strGroup : strListGroups)
    {
        // A group that exists already is used again, so running the command twice makes no
        // duplicates. The window gets existing and new groups alike.
        Tag* pGroup = aKeywords.getTag(QStringList(strGroup), false);
        if (!pGroup)
            pGroup = aKeywords.createNewTag(QStringList(strGroup), true, -1);
        if (pGroup)
            aListGroups.append(pGroup);
        else
            bResult = false;
    }
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->keywordsCreated(aListGroups);
    if (bResult)
    {
        aKeywords.getRoot()->setDirty();
        somethingChanged();
    }
    return bResult;
    QM_GUARD_END(false)
}

// ---- lists and look-ups ----

QList<Tag*> OrganizationDB::createUnknownTagsUnmarkedWhileLoading(Tags& rTags, const QStringList& strListPaths,
                                                                  bool bCreationFlag)
{
    // A tag made from a record being loaded is what the store holds: it is
    // not marked new, or a database would count as changed right after
    // loading.
    const bool bWasLoadingKeywords = bLoadingKeywords;
    if (bLoading)
        bLoadingKeywords = true;
    const QList<Tag*> aListCreated = rTags.createUnknownTags(strListPaths, bCreationFlag);
    // Puts back the earlier value and not simply false: the flag may have been up before this
    // call, and the caller still relies on it.
    bLoadingKeywords = bWasLoadingKeywords;
    return aListCreated;
}

QList<Tag*> OrganizationDB::getKeywordsAsList(const QStringList& strListPaths, bool bCreateUnknown)
{
    QM_GUARD_BEGIN
    if (strListPaths.isEmpty())
        return QList<Tag*>();
    return tagsOfPathsWhileLoading(aKeywords, &aHashKeywordPathsWhileLoading, strListPaths, bCreateUnknown,
                                   isKeywordsCanBeEdited(), true);
    QM_GUARD_END(QList<Tag*>())
}

// Finds the tags for the paths of an item and creates missing ones on request. While loading, the
// hash remembers the tag of every path found, since many records name the same paths and each
// would otherwise search the tree anew. Outside of loading the hash is neither read nor filled.
QList<Tag*> OrganizationDB::tagsOfPathsWhileLoading(Tags& rTags, QHash<QString, Tag*>* pHashResolved,
                                                    const QStringList& strListPaths, bool bCreateUnknown,
                                                    bool bCreationFlag, bool bKeywords)
{
    QM_GUARD_BEGIN
    // Paths resolved before give their tags at once (nothing is created for them).
    if (bLoading)
    {
        QList<Tag*> aListTags;
        aListTags.reserve(strListPaths.size());
        for (const QString& strPath : strListPaths)
        {
            const auto it = pHashResolved->constFind(strPath);
            // The short way is all or nothing. If the second of three paths is not in the hash,
            // the list begun here is dropped and all three take the full way below.
            if (it == pHashResolved->constEnd())
                break;
            aListTags.append(it.value());
        }
        if (aListTags.size() == strListPaths.size())
            return aListTags;
    }
    if (bCreateUnknown)
    {
        // Created also where the tree may not be edited: the item carries the
        // tag in its record, and it must not lose it on the next save.
        const QList<Tag*> aListCreated = createUnknownTagsUnmarkedWhileLoading(rTags, strListPaths, bCreationFlag);
        if (!aListCreated.isEmpty() && (bKeywords ? supportsKeywords() : supportsCategories()))
        {
            if (ExplorerMDI* pWindow = getExplorerMDI())
            {
                if (bKeywords)
                    pWindow->keywordsCreated(aListCreated);
                else
                    pWindow->categoriesCreated(aListCreated);
            }
            somethingChanged();
        }
    }
    if (!bLoading)
        return rTags.getTagsAsList(strListPaths, false, false);
    // Path by path, so that the tag each one resolves to is kept for the
    // records after this one.
    QList<Tag*> aListTags;
    for (const QString& strPath : strListPaths)
    {
        Tag* pTag = pHashResolved->value(strPath);
        if (!pTag)
        {
            // value(0) gives null when the path leads to no tag. Such a miss is not put into the
            // hash, so a later call that may create tags is not held up by it.
            pTag = rTags.getTagsAsList(QStringList(strPath), false, false).value(0);
            if (pTag)
                pHashResolved->insert(strPath, pTag);
        }
        // Paths without a tag are left out, so the result can be shorter than strListPaths and
        // must not be matched with it by index.
        if (pTag)
            aListTags.append(pTag);
    }
    return aListTags;
    QM_GUARD_END(QList<Tag*>())
}

QList<Tag*> OrganizationDB::getCategoriesAsList(const QStringList& strListPaths, bool bCreateUnknown)
{
    QM_GUARD_BEGIN
    if (strListPaths.isEmpty())
        return QList<Tag*>();
    return tagsOfPathsWhileLoading(aCategories, &aHashCategoryPathsWhileLoading, strListPaths, bCreateUnknown,
                                   isCategoriesCanBeEdited(), false);
    QM_GUARD_END(QList<Tag*>())
}

// "Places\Europe" is split into two names. Empty parts are kept here, unlike when a record is
// read, so a leading or doubled delimiter reaches the tree as an empty name.
Tag* OrganizationDB::getKeyword(const QString& strPath, bool bCreate)
{
    QM_GUARD_BEGIN
    return getKeyword(strPath.split(cTagPathDelimiter), bCreate);
    QM_GUARD_END(nullptr)
}

Tag* OrganizationDB::getKeyword(const QStringList& strListPath, bool bCreate)
{
    QM_GUARD_BEGIN
    return aKeywords.getTag(strListPath, bCreate);
    QM_GUARD_END(nullptr)
}

Tag* OrganizationDB::getCategory(const QString& strPath, bool bCreate)
{
    QM_GUARD_BEGIN
    return getCategory(strPath.split(cTagPathDelimiter), bCreate);
    QM_GUARD_END(nullptr)
}

Tag* OrganizationDB::getCategory(const QStringList& strListPath, bool bCreate)
{
    QM_GUARD_BEGIN
    return aCategories.getTag(strListPath, bCreate);
    QM_GUARD_END(nullptr)
}

// Gives the top-level groups only; the keywords below them are reached through each group.
QList<Tag*> OrganizationDB::getAllKeywordsAsList() const
{
    QM_GUARD_BEGIN
    return getLiveKeywordGroups();
    QM_GUARD_END(QList<Tag*>())
}

QList<Tag*> OrganizationDB::getLiveKeywordGroups() const
{
    // A deleted group stays below the root, marked deleted, until its record
    // is gone; it is no group any more.
    QList<Tag*> aListGroups;
    for (Tag* pGroup : aKeywords.getTopLevelTagsAsList(true, false))
        if (!pGroup->isDeleted())
            aListGroups.append(pGroup);
    return aListGroups;
}

QStringList OrganizationDB::getKeywordsOfThisGroupAsStringList(const QString strGroup)
{
    QM_GUARD_BEGIN
    if (strGroup.isEmpty())
    {
        QM_WARN_EMPTY(strGroup);
        return QStringList();
    }
    // The text is split as a path, so a keyword further down can be named as well. The entries
    // returned are then relative to that keyword.
    Tag* pGroup = getKeyword(strGroup, false);
    if (!pGroup)
    {
        QM_LOG_WARN("strGroup does not exist");
        return QStringList();
    }
    return getKeywordGroupEntries(pGroup);
    QM_GUARD_END(QStringList())
}

// The unnamed flag has no effect on the result. A null tag gives an empty list and a warning in
// the log.
QList<Item*> OrganizationDB::getTaggedItemsAsList(Tag* pTag, bool) const
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_WARN("pTag is NULL");
        return QList<Item*>();
    }
    return pTag->getTaggedItemsAsList(false);
    QM_GUARD_END(QList<Item*>())
}

bool OrganizationDB::addKeywords(QListWidget* pBox, bool) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return false;
    }
    return aKeywords.addTags(pBox);
    QM_GUARD_END(false)
}

bool OrganizationDB::addCategories(QListWidget* pBox, bool) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return false;
    }
    return aCategories.addTags(pBox);
    QM_GUARD_END(false)
}

Tag* OrganizationDB::getARandomKeyword()
{
    QM_GUARD_BEGIN
    return aKeywords.getARandomTag();
    QM_GUARD_END(nullptr)
}

Tag* OrganizationDB::getARandomCategory()
{
    QM_GUARD_BEGIN
    return aCategories.getARandomTag();
    QM_GUARD_END(nullptr)
}

// ---- tagging ----

bool OrganizationDB::itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    setDirty();
    if (ExplorerMDI* pWindow = getExplorerMDI())
    {
        // The window is called once per item, each time with the complete tag list. Without a
        // document window only the change mark is set.
        for (Item* pItem : aListItems)
            pWindow->itemsHaveBeenTagged(pItem, aListTags);
    }
    return true;
    QM_GUARD_END(false)
}

// An empty path list is no error: nothing is done and the answer is true. Otherwise unknown paths
// are first created in the tree, and this happens before the selection is looked at.
// somethingChanged() is therefore called whatever the items answer.
bool OrganizationDB::addTagsToSelectedItems(bool bKeyword, ItemGroup* pItemGroup, const QStringList& strListPaths)
{
    if (!pItemGroup)
    {
        QM_WARN_NULL(pItemGroup);
        return false;
    }
    if (strListPaths.isEmpty())
    {
        QM_LOG_WARN(bKeyword ? QStringLiteral("strListKeywords is empty") : QStringLiteral("strListCategories is empty"));
        return true;
    }
    bool bResult = false;
    if (bKeyword)
        bResult = pItemGroup->addKeywordsToSelectedItems(getKeywordsAsList(strListPaths, true), true);
    else
        bResult = pItemGroup->addCategoriesToSelectedItems(getCategoriesAsList(strListPaths, true), true);
    somethingChanged();
    return bResult;
}

bool OrganizationDB::addKeywordsToSelectedItems(ItemGroup* pItemGroup, const QStringList& strListPaths)
{
    QM_GUARD_BEGIN
    return addTagsToSelectedItems(true, pItemGroup, strListPaths);
    QM_GUARD_END(false)
}

bool OrganizationDB::addCategoriesToSelectedItems(ItemGroup* pItemGroup, const QStringList& strListPaths)
{
    QM_GUARD_BEGIN
    return addTagsToSelectedItems(false, pItemGroup, strListPaths);
    QM_GUARD_END(false)
}

// Works on the selection within the database's own workgroups, so the caller has no item group to
// pass. The method for categories below does the same.
bool OrganizationDB::addKeywordsToSelectedWorkgroups(const QStringList& strListPaths)
{
    QM_GUARD_BEGIN
    return addTagsToSelectedItems(true, &aWorkgroups, strListPaths);
    QM_GUARD_END(false)
}

bool OrganizationDB::addCategoriesToSelectedWorkgroups(const QStringList& strListPaths)
{
    QM_GUARD_BEGIN
    return addTagsToSelectedItems(false, &aWorkgroups, strListPaths);
    QM_GUARD_END(false)
}
