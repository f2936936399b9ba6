/*
 * Opens one Notes view and gives out its documents, either as records or as raw entries. There are
 * two separate walks: getFirstDocument and getNextDocument move the position of aViewFolder, while
 * getFirstEntry and getNextEntry move aNavigator, which is made on first use. A walk starts with
 * its getFirst method, which clears bWalkFailed; after a null answer that flag tells an error from
 * the end of the view. The find methods leave the flag alone and turn their hits into note IDs,
 * which the database opens as records of their own.
 */
#include "DBInterfaces/NSF/DBTableNSF.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/NSF/DBDatabaseNSF.h"
#include "DBInterfaces/NSF/DataSetNSF.h"
#include "DBInterfaces/NSF/NSFGuard.h"

namespace
{
QString statusReport(LNSTATUS uStatus)
{
    return NotesInterface::getErrorCodeText(uStatus);
}

// Both statuses mean that there is no entry to stand on. The methods that look for a first entry
// then answer with nothing and do not report a failure.
bool isEndOfView(LNSTATUS uStatus)
{
    return uStatus == LNWARN_NOT_FOUND || uStatus == LNERR_NO_ENTRY_AT_POSITION;
}

const char* const FIRST_DOCUMENT_FAILED = "Could not open 1st document in IBM Notes view. ";
const char* const NEXT_DOCUMENT_FAILED = "Could not open next document in IBM Notes view. ";
const char* const NEXT_ENTRY_FAILED = "Could not open next entry in IBM Notes view. ";
} // namespace

// Tries the candidate names in their order and keeps the first view that exists and opens. If none
// does, the object is still built, but with bValid false, an empty strTableName and a null
// aViewFolder, which the other methods test before they use the view.
DBTableNSF::DBTableNSF(DBDatabase* pDBDatabaseGiven, DATABASE_TABLE_TYPE eTableTypeGiven,
                       const QStringList& strListViewNames, DBInterface* pDBInterfaceGiven)
    : DBTable(pDBDatabaseGiven, eTableTypeGiven, strListViewNames, pDBInterfaceGiven)
{
    QM_NSF_GUARD_BEGIN
    pNotesInterface = pDBInterface ? pDBInterface->getNotesInterface() : nullptr;
    DBDatabaseNSF* pDBDatabaseNSF = qobject_cast<DBDatabaseNSF*>(pDBDatabase);
    if (!pDBDatabaseNSF)
    {
        QM_LOG_NULL(pDBDatabase);
        bValid = false;
        return;
    }
    // Names given by the caller take the place of the database's own names for this table type;
    // the two lists are never mixed.
    const QStringList strListCandidates =
        strListViewNames.isEmpty() ? pDBDatabase->getTableNames(eTableType) : strListViewNames;
    for (const QString& strCandidate : strListCandidates)
    {
        const QString strName = strCandidate.simplified();
        if (!pDBDatabaseNSF->doesThisTableExist(strName, eTableType))
            continue;
        aViewFolder = pDBDatabaseNSF->openView(strName, false);
        if (!aViewFolder.IsNull() && aViewFolder.IsViewOpen())
        {
            strTableName = strName;
            break;
        }
        // The handle of a view that did not open is dropped here. Otherwise, after the last
        // candidate, the null test below would take it for a usable view.
        aViewFolder = LNViewFolder();
        strTableName.clear();
    }
    if (aViewFolder.IsNull())
    {
        strTableName.clear();
        bValid = false;
        return;
    }
    // The cache holds the whole view up to 250 entries: a view of 40 gets 40, a view of 1000 gets
    // 250. A failure is only logged and leaves the table valid.
    const LNSTATUS uStatus = aViewFolder.SetCacheSize(qMin(aViewFolder.GetEntryCount(), 250));
    if (uStatus != LNNOERROR)
        QM_LOG_WARN(QStringLiteral("The entry cache of the view '") + strTableName + QStringLiteral("' was not set. ") +
                    statusReport(uStatus));
    return;
    QM_NSF_GUARD_END_VOID(QString())
}

// Closes the view if it is open. Failures are logged and go no further, because an exception must
// not leave a destructor.
DBTableNSF::~DBTableNSF()
{
    try
    {
        if (!aViewFolder.IsNull() && aViewFolder.IsViewOpen())
        {
            const LNSTATUS uStatus = aViewFolder.Close();
            if (uStatus != LNNOERROR)
                QM_LOG_ERROR(statusReport(uStatus));
        }
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    // The navigator was obtained from the view, so it is released before the view's own handle.
    aNavigator = LNVFNavigator();
    aViewFolder = LNViewFolder();
}

LNString DBTableNSF::getLNString(const QString& strText)
{
    return NotesInterface::getLNString(strText);
}

// Marks the walk as broken and logs the reason, so that the null answer that follows is not read
// as the end of the view. The handlers for std::exception set the flag themselves, since
// logFatalException does their logging.
void DBTableNSF::walkFailed(const QString& strText)
{
    bWalkFailed = true;
    QM_LOG_ERROR(strText);
}

int DBTableNSF::countDocuments()
{
    QM_NSF_GUARD_BEGIN
    if (aViewFolder.IsNull())
        return 0;
    return aViewFolder.GetEntryCount();
    QM_NSF_GUARD_END(0, QString())
}

// Moves the view's own position, so the caller needs no earlier entry to go on from. In a view
// with the rows category, document, total, document, a call made on the first document passes the
// total row and stops at the second document. A status other than LNNOERROR, the end of the view
// included, is handed back unchanged.
LNSTATUS DBTableNSF::gotoNextDocumentEntry(LNVFEntry* pEntry)
{
    // Category and total rows may stand anywhere in a view: all are passed over.
    for (;;)
    {
        const LNSTATUS uStatus = aViewFolder.GotoEntry(LNVFNAVIGATE_NEXT, pEntry);
        if (uStatus != LNNOERROR)
            return uStatus;
        if (!pEntry->IsNull() && pEntry->GetType() == LNVFENTRYTYPE_DOCUMENT)
            return LNNOERROR;
    }
}

// Starts the record walk: puts the view on its first document row and opens that document as a new
// record, which getNextDocument then reuses. Null with bWalkFailed false means that the view holds
// no document.
DataSet* DBTableNSF::getFirstDocument()
{
    bWalkFailed = false;
    try
    {
        if (aViewFolder.IsNull())
            return nullptr;
        LNVFEntry aEntry;
        LNSTATUS uStatus = aViewFolder.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry);
        if (isEndOfView(uStatus))
            return nullptr;
        if (uStatus != LNNOERROR)
        {
            walkFailed(QStringLiteral("Could not open 1st document in IBM Notes view. IBM Notes error code: %1, which "
                                      "means: %2")
                           .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus)));
            return nullptr;
        }
        // In a categorized view the first row is usually a category, so the walk moves on from
        // there to the first document.
        if (aEntry.IsNull() || aEntry.GetType() != LNVFENTRYTYPE_DOCUMENT)
        {
            uStatus = gotoNextDocumentEntry(&aEntry);
            if (uStatus == LNWARN_NOT_FOUND)
                return nullptr;
            if (uStatus != LNNOERROR)
            {
                walkFailed(QString::fromLatin1(FIRST_DOCUMENT_FAILED) + statusReport(uStatus));
                return nullptr;
            }
        }
        LNDocument aDocument;
        uStatus = aEntry.GetDocument(&aDocument);
        if (uStatus != LNNOERROR)
        {
            walkFailed(QString::fromLatin1(FIRST_DOCUMENT_FAILED) + statusReport(uStatus));
            return nullptr;
        }
        // The document is needed only for its note ID. Its handle is released before the database
        // opens the same note again for the record.
        const NOTEID iNoteID = aDocument.GetNoteID();
        aDocument = LNDocument();
        DBDatabaseNSF* pDBDatabaseNSF = qobject_cast<DBDatabaseNSF*>(pDBDatabase);
        if (!pDBDatabaseNSF)
            return nullptr;
        DataSet* pDataSet = pDBDatabaseNSF->openNoteByNoteID(iNoteID, eDataSetType);
        if (!pDataSet)
            bWalkFailed = true; // the first document is there but does not open
        return pDataSet;
    }
    catch (LNSTATUS uStatus)
    {
        walkFailed(QString::fromLatin1(FIRST_DOCUMENT_FAILED) + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        bWalkFailed = true;
        logFatalException(rException, "Could not open 1st document in IBM Notes view.", __FILE__, Q_FUNC_INFO,
                          __LINE__);
    }
    return nullptr;
}

// The next document depends on the position of the view, not on pDataSet, which only serves as the
// container to refill. A walk thus uses one record from start to end, and values needed later must
// be copied out before the next call.
DataSet* DBTableNSF::getNextDocument(DataSet* pDataSet)
{
    try
    {
        if (!pDataSet)
        {
            QM_LOG_NULL(pDataSet);
            return nullptr;
        }
        DataSetNSF* pDataSetNSF = qobject_cast<DataSetNSF*>(pDataSet);
        // A record of another kind cannot be refilled, yet it is deleted all the same, because the
        // caller gives it up with the call.
        if (!pDataSetNSF || aViewFolder.IsNull())
        {
            walkFailed(QStringLiteral("pDataSet is not a record of an IBM Notes view"));
            delete pDataSet;
            return nullptr;
        }
        LNVFEntry aEntry;
        LNSTATUS uStatus = gotoNextDocumentEntry(&aEntry);
        if (uStatus == LNWARN_NOT_FOUND)
        {
            delete pDataSet;
            return nullptr;
        }
        if (uStatus != LNNOERROR)
        {
            walkFailed(QString::fromLatin1(NEXT_DOCUMENT_FAILED) + statusReport(uStatus));
            delete pDataSet;
            return nullptr;
        }
        LNDocument aDocument;
        uStatus = aEntry.GetDocument(&aDocument);
        // The document is opened here because reset takes it over as it is and does not open it.
        if (uStatus == LNNOERROR)
            uStatus = aDocument.Open(0);
        if (uStatus != LNNOERROR || !aDocument.IsOpen())
        {
            walkFailed(QString::fromLatin1(NEXT_DOCUMENT_FAILED) + statusReport(uStatus));
            delete pDataSet;
            return nullptr;
        }
        // The record may already have let go of its old document when reset fails, so it is not
        // handed back.
        if (!pDataSetNSF->reset(aDocument))
        {
            bWalkFailed = true;
            delete pDataSet;
            return nullptr;
        }
        return pDataSet;
    }
    catch (LNSTATUS uStatus)
    {
        walkFailed(QString::fromLatin1(NEXT_DOCUMENT_FAILED) + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        bWalkFailed = true;
        logFatalException(rException, "Could not open next document in IBM Notes view.", __FILE__, Q_FUNC_INFO,
                          __LINE__);
    }
    // Only the two handlers above lead here. Within the try block each delete is followed at once
    // by a return, so the record is not deleted twice.
    delete pDataSet;
    return nullptr;
}

// Answers the entry that the view's Find gives for the key as a new record, or null. The data set
// type asked for is ignored, and DATA_SET_UNSPECIFIED is passed on instead. Failures are logged
// but do not set bWalkFailed, since a search is not part of a walk.
DataSet* DBTableNSF::findDocumentByKey(DATA_SET_TYPE, const QString& strKey)
{
    try
    {
        if (aViewFolder.IsNull())
            return nullptr;
        LNVFEntry aEntry;
        LNSTATUS uStatus = aViewFolder.Find(getLNString(strKey), &aEntry);
        if (uStatus != LNNOERROR)
        {
            // A key that is not there is no failure; any other status is.
            const QString strText =
                QStringLiteral("view.find failed. strKey: ") + strKey + QStringLiteral(". ") + statusReport(uStatus);
            if (uStatus == LNWARN_NOT_FOUND)
                QM_LOG_DEBUG(strText);
            else
                QM_LOG_ERROR(strText);
            return nullptr;
        }
        LNDocument aDocument;
        uStatus = aEntry.GetDocument(&aDocument);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(strKey + QStringLiteral(" ") + statusReport(uStatus));
            return nullptr;
        }
        uStatus = aDocument.Open(0);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(statusReport(uStatus));
            return nullptr;
        }
        // The note ID is taken while the document is open. After that a failed close costs nothing
        // but a warning, as the record is opened anew from the ID.
        const NOTEID iNoteID = aDocument.GetNoteID();
        uStatus = aDocument.Close();
        if (uStatus != LNNOERROR)
            QM_LOG_WARN(QStringLiteral("Document could not be closed. ") + statusReport(uStatus));
        aDocument = LNDocument();
        DBDatabaseNSF* pDBDatabaseNSF = qobject_cast<DBDatabaseNSF*>(pDBDatabase);
        return pDBDatabaseNSF ? pDBDatabaseNSF->openNoteByNoteID(iNoteID, DATA_SET_UNSPECIFIED) : nullptr;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(strKey + QStringLiteral(" ") + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, QStringLiteral("Could not find IBM Notes document using this key: ") + strKey,
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return nullptr;
}

// Collects the matches through a navigator of its own, so an entry walk running on aNavigator
// keeps its place. No match, a missing view and a failed search all give an empty list.
QList<DataSet*> DBTableNSF::findDocumentsByKey(DATA_SET_TYPE, const QString& strKey)
{
    QList<DataSet*> listDataSets;
    try
    {
        DBDatabaseNSF* pDBDatabaseNSF = qobject_cast<DBDatabaseNSF*>(pDBDatabase);
        if (aViewFolder.IsNull() || !pDBDatabaseNSF)
            return listDataSets;
        LNVFNavigator aFound;
        LNSTATUS uStatus = aViewFolder.Find(getLNString(strKey), &aFound);
        if (uStatus != LNNOERROR)
            return listDataSets;
        LNVFEntry aEntry;
        uStatus = aFound.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry);
        if (isEndOfView(uStatus))
            return listDataSets;
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(QString::fromLatin1(FIRST_DOCUMENT_FAILED) + statusReport(uStatus));
            return listDataSets;
        }
        // The entry count is only an upper bound, because rows that are not documents and
        // documents that do not open add nothing.
        listDataSets.reserve(aFound.GetEntryCount());
        while (!aEntry.IsNull())
        {
            if (aEntry.GetType() == LNVFENTRYTYPE_DOCUMENT)
            {
                LNDocument aDocument;
                if (aEntry.GetDocument(&aDocument) == LNNOERROR && !aDocument.IsNull())
                {
                    const NOTEID iNoteID = aDocument.GetNoteID();
                    aDocument = LNDocument();
                    // A document that does not open is left out, not listed as null.
                    if (DataSet* pDataSet = pDBDatabaseNSF->openNoteByNoteID(iNoteID, DATA_SET_UNSPECIFIED))
                        listDataSets.append(pDataSet);
                }
            }
            aEntry = LNVFEntry();
            // The end of the matches and an error both end the loop here, and the records found up
            // to then are still returned.
            if (aFound.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry) != LNNOERROR)
                break;
        }
        return listDataSets;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    // After an exception no partial list is returned. The records opened so far are deleted, since
    // the caller would not get to them.
    qDeleteAll(listDataSets);
    return QList<DataSet*>();
}

// The view takes no part in the deletion: the list of note IDs goes to the database, whose answer
// is passed back.
bool DBTableNSF::deleteTheseDataSetsByNoteID(QList<int>* pListNoteIDs)
{
    QM_NSF_GUARD_BEGIN
    DBDatabaseNSF* pDBDatabaseNSF = qobject_cast<DBDatabaseNSF*>(pDBDatabase);
    if (!pDBDatabaseNSF)
    {
        QM_LOG_NULL(pDBDatabaseNSF);
        return false;
    }
    return pDBDatabaseNSF->deleteDocumentsByNoteID(pListNoteIDs);
    QM_NSF_GUARD_END(false, QString())
}

// Starts the entry walk. It must come before getNextEntry, which has no navigator until this
// method has made one.
LNVFEntry DBTableNSF::getFirstEntry()
{
    bWalkFailed = false;
    try
    {
        if (aViewFolder.IsNull())
            return LNVFEntry();
        // The navigator is made once and kept. Later walks only set it back to its start, and both
        // ways give a status that is checked in the same manner below.
        LNSTATUS uStatus = aNavigator.IsNull() ? aViewFolder.GetEntries(&aNavigator) : aNavigator.ResetPosition();
        const auto failed = [this](LNSTATUS uFailure) {
            walkFailed(QStringLiteral("Could not open 1st entry in IBM Notes view. IBM Notes error code: %1, which "
                                      "means: %2")
                           .arg(QString::number(uFailure), NotesInterface::getErrorMessage(uFailure)));
        };
        if (isEndOfView(uStatus))
            return LNVFEntry();
        if (uStatus != LNNOERROR)
        {
            failed(uStatus);
            return LNVFEntry();
        }
        LNVFEntry aEntry;
        uStatus = aNavigator.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry);
        if (isEndOfView(uStatus))
            return LNVFEntry();
        if (uStatus != LNNOERROR)
        {
            failed(uStatus);
            return LNVFEntry();
        }
        if (!aEntry.IsNull() && aEntry.GetType() == LNVFENTRYTYPE_DOCUMENT)
            return aEntry;
        // The first row is no document, so the search goes on from the position that the navigator
        // has just taken.
        return getNextEntry();
    }
    catch (LNSTATUS uStatus)
    {
        walkFailed(statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        bWalkFailed = true;
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return LNVFEntry();
}

LNVFEntry DBTableNSF::getNextEntry()
{
    try
    {
        // Without an earlier getFirstEntry there is nothing to walk. That gives a null entry but
        // is not marked as a failure.
        if (aNavigator.IsNull())
            return LNVFEntry();
        for (;;)
        {
            LNVFEntry aEntry;
            const LNSTATUS uStatus = aNavigator.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry);
            if (uStatus == LNWARN_NOT_FOUND)
                return LNVFEntry();
            if (uStatus != LNNOERROR)
            {
                walkFailed(QString::fromLatin1(NEXT_ENTRY_FAILED) + statusReport(uStatus));
                return LNVFEntry();
            }
            // Category and total rows carry no person: passed over.
            if (!aEntry.IsNull() && aEntry.GetType() == LNVFENTRYTYPE_DOCUMENT)
                return aEntry;
        }
    }
    catch (LNSTATUS uStatus)
    {
        walkFailed(QString::fromLatin1(NEXT_ENTRY_FAILED) + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        bWalkFailed = true;
        logFatalException(rException, "Could not open next entry in IBM Notes view.", __FILE__, Q_FUNC_INFO,
                          __LINE__);
    }
    return LNVFEntry();
}
