// The per-kind table loaders: each opens its kind's table, walks the
// records, reads each into an item and files it sorted in its collection.
// They keep relations as names; computeRelations resolves them afterwards.

#include "OrganizationDB/OrganizationDB.h"

#include "Functions/LargeHeap.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/NSF/DBTableNSF.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Items/Server.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QProgressBar>

// Fills the collections of persons, departments, workgroups, roles and materials from the tables
// of a database. A loader typically empties its collection, fetches the table and hands loadTable
// two functions: one tests a record's kind, the other reads and inserts it. loadTable runs the
// walk, the progress bar, the cancelling and the question after a failure; its false stops the
// whole load. An inserted item belongs to its collection, a refused one is deleted by the loader.
// loadPersonsFromViewEntries does its own walk over view entries. Servers join the materials, so
// loadServers must run after loadMaterials, which empties that collection.
struct OrganizationDB::TableLoaderTexts
{
    QString strStatusNotes;
    QString strStatusOther;
    // Shown to the user only when the opened table cannot count its records (countDocuments gives
    // -1).
    QString strOpenFailure;
    // Logged by loadTable before the walk. The loaders put the count in beforehand, with qMax
    // turning a failed count of -1 into 0.
    QString strFound;
    // The progress bar's text while the records are read.
    QString strProgress;
};

namespace
{
// Gives nullptr when there is no main window. LoopProgress then counts on without a bar, so
// loading also works without a user interface.
QProgressBar* showProgress(const QString& strText, int iMaximum)
{
    return pAppWin ? pAppWin->showProgressBar(strText, 0, iMaximum) : nullptr;
}

// The loop's progress bar: hidden again on every way out of the loop.
class LoopProgress
{
public:
    // pBar is declared last and so initialised last. The divider serves as a modulus in
    // recordWalked and therefore must not be 0.
    LoopProgress(const QString& strNewText, int iNewAvailable)
        : strText(strNewText), iAvailable(iNewAvailable), iDivider(Functions::getProgressBarDivider(iNewAvailable)),
          pBar(showProgress(strNewText, iNewAvailable))
    {
    }
    // Covers an exception inside the loop. On the normal way loadTable has called hide() already,
    // and the second call finds pBar null and does nothing.
    ~LoopProgress() { hide(); }
    // A copy would hide the same bar a second time from its own destructor.
    LoopProgress(const LoopProgress&) = delete;
    LoopProgress& operator=(const LoopProgress&) = delete;

    // Counts a record; every divider-th one moves the bar to the records
    // walked before it.
    void recordWalked()
    {
        // Counts before the record is handled, which is why the bar is set to one less: with a
        // divider of 10 the tenth call shows 9, the records already finished. Skipped records
        // count as well, so that the bar can reach the table's total.
        ++iWalked;
        if (pBar && iWalked % iDivider == 0)
            pBar->setValue(iWalked - 1);
    }
    void hide()
    {
        if (pAppWin && pBar)
            pAppWin->hideProgressBar();
        // Forgetting the pointer keeps recordWalked from touching a bar that is no longer shown,
        // and makes a repeated call harmless.
        pBar = nullptr;
    }
    // After the events ran: a bar that something else hid comes back, with
    // the Cancel action.
    void showAgainIfHidden()
    {
        // A bar still visible is left alone; calling showProgress for it would start it again from
        // 0.
        if (!pAppWin || pAppWin->isProgressBarVisible())
            return;
        // The new bar starts at 0 and must be set to the records walked so far, or it would seem
        // as if the load had begun again.
        pBar = showProgress(strText, iAvailable);
        if (pBar)
            pBar->setValue(iWalked);
        // Whatever hid the bar may have switched Cancel off too, and without it the user could not
        // stop the rest of the walk.
        pAppWin->enableCancelAction(true);
    }

private:
    QString strText;
    // Kept because the bar may have to be created again with the same maximum in the middle of the
    // walk.
    int iAvailable = 0;
    int iDivider = 1;
    int iWalked = 0;
    QProgressBar* pBar = nullptr;
};

// The summary of one run: an error when records were not loaded (also with
// a mapping file: failures are never only a debug line), else a debug line.
void logSummary(const QString& strFailed, const QString& strLoaded, int iNotLoaded, DBMapper* pDBMapper)
{
    // Only records that passed the kind test and then failed count here; response documents and
    // records of another kind are no failures.
    if (iNotLoaded > 0)
    {
        QM_LOG_ERROR(strFailed);
        // Names the mapping file because a wrong mapping can be the reason why records give no
        // item.
        if (pDBMapper)
            QM_LOG_ERROR(QStringLiteral("Mapping file used: ") + pDBMapper->getFileName());
    }
    else
        QM_LOG_DEBUG(strLoaded);
}

// A person or department record of a Notes database in the standard layout
// that gives no item: the user may look at the document in the Notes client.
// Through a mapping file such records are expected (a directory holds more
// than persons) and are only counted.
void offerToOpenUnreadableRecord(DataSet* pDataSet, DBDatabase* pDBDatabase, const QString& strText)
{
    // With a mapper set, or for a database that is not from Notes, the function returns without a
    // word, and the caller merely counts the record as not loaded.
    if (!pDataSet || !pDBDatabase || !pDBDatabase->isLotusNotesDatabase() || pDBDatabase->getDBMapper())
        return;
    // The user already chose to stop the load (a refused value of the
    // record): no further question about the same record.
    if (AppWin::isCancelRequested())
        return;
    // The wait state must end before the question appears, since the user has to answer it.
    AppWin::endWait();
    if (Prompter::warning(pAppWin, OrganizationDB::tr("IBM Notes Document is Corrupted or Incomplete"), strText,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // Read from the record itself, because the item made from it is already deleted. The data set
    // must therefore outlive this call; loadTable keeps it until the walk moves on.
    const QString strUNID = pDataSet->getDocumentUniversalID();
    if (!pAppWin)
    {
        QM_WARN_NULL(pAppWin);
        return;
    }
    // A client that cannot show the document gives only a log line. The record counts as not
    // loaded either way, and the walk goes on.
    if (!pAppWin->openInLotusNotes(pDBDatabase->getServer(false), pDBDatabase->getFileNameAndPath(), strUNID))
        QM_LOG_WARN(QStringLiteral("The document could not be shown in the IBM Notes client: ") + strUNID);
}
} // namespace

// Returns false when loading as a whole must stop: the user cancelled, answered No after a failed
// table, or the records could not be counted. Single records that failed do not make it false;
// they are reported through piNotLoaded. iEventsEvery is a modulus and must not be 0. The table is
// closed here after the walk, so a caller must not use its pointer afterwards except to test it
// for null.
bool OrganizationDB::loadTable(const TableLoaderTexts& rTexts, DBDatabase* pDBDatabase, DBTable* pDBTable,
                               DATABASE_TABLE_TYPE eTableType, int iEventsEvery,
                               const std::function<bool(DataSet*)>& fnKindTest,
                               const std::function<bool(DataSet*, const QString&)>& fnReadAndInsert,
                               int* piAvailable, int* piNotLoaded)
{
    QM_GUARD_BEGIN
    *piAvailable = 0;
    *piNotLoaded = 0;
    // 5.
    if (!pDBTable || !pDBTable->isValid())
    {
        // Ends the wait state the loader began, before a possible question. Only for a Notes
        // database is the user asked; with another kind, a missing table simply counts as having
        // no records and loading continues.
        AppWin::endWait();
        if (pDBDatabase->isLotusNotesDatabase())
            return askContinueLoading(pDBDatabase, eTableType);
        return true;
    }
    // 6.
    const int iAvailable = pDBTable->countDocuments();
    // -1 means the table opened but could not be counted. An empty table gives 0 and takes the
    // normal way through a loop that never runs.
    if (iAvailable == -1)
    {
        AppWin::endWait();
        Prompter::warning(nullptr, tr("Loading Database Failed..."), rTexts.strOpenFailure);
        // This return leaves before the common closing below, so the table has to be closed here.
        pDBDatabase->closeTable(pDBTable);
        return false;
    }
    *piAvailable = iAvailable;
    // 7.
    QM_LOG_DEBUG(rTexts.strFound);
    // Fetched now because the name is still needed for the warning after the table is closed.
    const QString strTableName = pDBTable->getTableName();
    // Counts records of the wanted kind only. It drives the event rhythm, while the bar follows
    // all records walked.
    int iHandled = 0;
    int iNotLoaded = 0;
    bool bCancelled = false;
    // 8.
    LoopProgress aProgress(rTexts.strProgress, iAvailable);
    // getNextDocument receives the current record to go on from it. A way out by break skips that
    // hand-over, hence the deletes before the two breaks.
    for (DataSet* pDataSet = pDBTable->getFirstDocument(); pDataSet; pDataSet = pDBTable->getNextDocument(pDataSet))
    {
        // Must stay before the continue below, or skipped records would be missing from the bar.
        aProgress.recordWalked();
        LargeHeapScope::adviseGrowth();
        // Response documents are sorted out first, so fnKindTest is not asked about them. Neither
        // kind of skipped record raises iHandled or iNotLoaded.
        if (pDataSet->isResponseDocument() || !fnKindTest(pDataSet))
            continue;
        ++iHandled;
        // With an interval of 64 the events run at the 64th, 128th and 192nd record of the kind. A
        // smaller interval reacts to Cancel sooner but spends more time outside the reading.
        if (iHandled % iEventsEvery == 0)
        {
            // Lets a click on Cancel and repaints through, for at most 50 ms. Socket events stay
            // queued until later.
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
            if (AppWin::isCancelRequested())
            {
                bCancelled = true;
                // The record was counted in iHandled but is not read any more; no one else would
                // release it after the break.
                delete pDataSet;
                break;
            }
            // Only after the cancel test, so that a cancelled load does not bring its bar back.
            aProgress.showAgainIfHidden();
        }
        if (!fnReadAndInsert(pDataSet, strTableName))
            ++iNotLoaded;
        // The contents go as soon as the item is filed. Whatever else is wanted from the record,
        // such as the source list in takeSourceDBList, must be read inside fnReadAndInsert.
        if (pDBDatabase->isReadOnce())
            pDataSet->releaseContents();
        // Tested again for every record handled, not just at the event interval: reading a record
        // can itself end in a request to stop, for instance after a refused value.
        if (AppWin::isCancelRequested())
        {
            bCancelled = true;
            delete pDataSet;
            break;
        }
    }
    // A walk that ended on a failure read only part of the table: it is
    // asked about like a table that did not open, and a database that goes
    // on loading opens read-only, so that the part is never saved over the
    // whole.
    const bool bWalkFailed = !bCancelled && pDBTable->hasWalkFailed();
    // 10. - 12.
    pDBDatabase->closeTable(pDBTable);
    // Hidden before the events run, so that the window can repaint without the bar.
    aProgress.hide();
    // A Cancel clicked during these last events no longer changes bCancelled; betweenStepsCheck
    // finds it before the next kind is loaded.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    AppWin::endWait();
    *piNotLoaded = iNotLoaded;
    if (bWalkFailed)
    {
        // Logged before the question, so the log names the table whatever the user answers.
        QM_LOG_WARN(QStringLiteral("The table '%1' could not be read completely; the database opens read-only.")
                        .arg(strTableName));
        // Stays set even if the later tables load completely, since one incomplete collection is
        // enough to make saving harmful.
        bReadOnly = true;
        return askContinueLoading(pDBDatabase, eTableType);
    }
    // Reached with items already in the collection also after a cancel; they stay there, and it is
    // the false that keeps the database from counting as loaded.
    return !bCancelled;
    QM_GUARD_END(false)
}

// ---- persons ----

Person* OrganizationDB::loadPerson(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase, bool)
{
    // The unnamed last parameter has no effect. The returned person is not yet in a collection:
    // the caller inserts it or deletes it.
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    // The constructor does the reading, and isValid tells whether the record gave a usable person.
    Person* pPerson = new Person(pDataSet, strTableName, pDBDatabase, false, this);
    if (!pPerson->isValid())
    {
        // Deleted before the question, which needs only the record and the database.
        delete pPerson;
        offerToOpenUnreadableRecord(
            pDataSet, pDBDatabase,
            tr("A person cannot be loaded. Would you like to have a look at it in the IBM Notes client?"));
        return nullptr;
    }
    return pPerson;
    QM_GUARD_END(nullptr)
}

// Keeps the first non-empty list found in a person record. It is called for one person after
// another, returns at once when a list is there, and so costs later records nothing.
// computeVersionBuildAndLanguage and getVersion read the result.
void OrganizationDB::takeSourceDBList(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!strListSourceDBField.isEmpty() || !pDataSet)
        return;
    // With a mapper only the field it names counts. If it names none the list stays empty; the
    // standard field is not tried instead, as it need not mean the same in a foreign layout.
    if (pDBMapper)
    {
        if (!pDBMapper->getSourceDB().isEmpty())
            strListSourceDBField = pDataSet->loadTextList2(pDBMapper->getSourceDB());
        return;
    }
    strListSourceDBField = pDataSet->loadTextList2(DBDatabase::FIELD_ID_SOURCE_DB);
    QM_GUARD_END_VOID
}

// The first parameter is unnamed because the table comes from the database object alone. A false
// makes the constructor stop, which is why it asks supportsPersons() before calling.
bool OrganizationDB::loadPersons(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // Must be empty at the start, because the first non-empty name of this run is kept and later
    // decides whether departments can be made from names.
    strSampleHierarchicalName.clear();
    if (!pDBDatabase->isAPersonsTableSpecified())
    {
        QM_LOG_DEBUG("No view for loading persons specified");
        return false;
    }
    AppWin::showWait(pDBDatabase->isLotusNotesDatabase() ? tr("Sorting persons view... ") : tr("Loading persons table... "));
    aPersons.clear();
    DBTable* pDBTable = pDBDatabase->loadPersonsTable(false);
    // A table that is null or invalid counts as 0 here and is left to loadTable, which decides
    // whether to ask the user.
    const int iCount = pDBTable && pDBTable->isValid() ? pDBTable->countDocuments() : 0;
    // Guards against 0 and the -1 of a failed count, which is no size to reserve.
    if (iCount > 0)
        aPersons.reserve(iCount);
    TableLoaderTexts aTexts{QString(), QString(), tr("The view or table for loading persons could not be opened."),
                            QStringLiteral("Found %L1 person data sets / documents").arg(qMax(iCount, 0)),
                            tr("Loading persons...")};
    int iAvailable = 0;
    int iNotLoaded = 0;
    // Counted here as well because loadTable does not give its own count back to the caller.
    int iHandled = 0;
    // The functions take the local counters by reference. That holds because loadTable calls them
    // only while it runs and does not keep them.
    const bool bOk = loadTable(
        aTexts, pDBDatabase, pDBTable, DB_TABLE_PERSONS, 64, [](DataSet* pDataSet) { return pDataSet->isThisAPerson(); },
        [&](DataSet* pDataSet, const QString& strTableName) {
            ++iHandled;
            Person* pPerson = loadPerson(pDataSet, strTableName, pDBDatabase, false);
            if (!pPerson)
                return false;
            // False means the collection did not take the person, so it still belongs to this
            // function.
            const bool bInserted = insertPersonSorted(pPerson, false, false);
            // Taken before a refused person is deleted below; even such a person can supply the
            // sample name.
            if (strSampleHierarchicalName.isEmpty())
                strSampleHierarchicalName = pPerson->hasHierarchicalFullName();
            takeSourceDBList(pDataSet);
            if (!bInserted)
                delete pPerson;
            return bInserted;
        },
        &iAvailable, &iNotLoaded);
    // A null table with a true result means that loading goes on without this kind, so there is
    // nothing to sum up.
    if (!bOk || !pDBTable)
        return bOk;
    // The two numbers differ in what they count. With 100 records, 10 of them responses, and 3
    // failures, the error says 100 available and 3 not loaded; with no failure the debug line says
    // 90 loaded.
    logSummary(QStringLiteral("Some persons could not be loaded. Available: %L1, not loaded: %L2")
                   .arg(iAvailable)
                   .arg(iNotLoaded),
               QStringLiteral("Loaded persons: %L1").arg(iHandled), iNotLoaded, pDBMapper);
    return true;
    QM_GUARD_END(false)
}

// Used instead of loadPersons for a Domino directory that has the export view. The persons are
// built straight from the view's entries, so there is no DataSet, no question about unreadable
// documents and no call of takeSourceDBList.
bool OrganizationDB::loadPersonsFromViewEntries(DBInterface* pDBInterface, DBDatabase* pDBDatabase)
{
    QM_NSF_GUARD_BEGIN
    if (!pDBDatabase || !pDBInterface)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    strSampleHierarchicalName.clear();
    const QString strViewName = QStringLiteral("vaQLMExportPersons");
    AppWin::showWait(tr("Sorting persons view... "));
    aPersons.clear();
    // The entry walk exists only on the Notes table class. The cast gives null for any other
    // table, which is then treated like a view that did not open.
    DBTableNSF* pDBTable = qobject_cast<DBTableNSF*>(pDBDatabase->loadUnspecifiedTable({strViewName}, false));
    if (!pDBTable || !pDBTable->isValid())
    {
        AppWin::endWait();
        // The view's name is passed directly, because the overload taking a database would name
        // the configured persons table instead.
        return askContinueLoading(strViewName, DB_TABLE_PERSONS);
    }
    const int iAvailable = pDBTable->countDocuments();
    if (iAvailable > 0)
        aPersons.reserve(iAvailable);
    QM_LOG_DEBUG(QStringLiteral("Found %L1 person view entries").arg(qMax(iAvailable, 0)));
    int iHandled = 0;
    int iNotLoaded = 0;
    bool bCancelled = false;
    LoopProgress aProgress(tr("Loading persons..."), iAvailable);
    for (LNVFEntry aEntry = pDBTable->getFirstEntry(); !aEntry.IsNull(); aEntry = pDBTable->getNextEntry())
    {
        aProgress.recordWalked();
        // Response entries move the bar but are not counted as handled, as in loadTable.
        if (aEntry.IsResponse())
            continue;
        ++iHandled;
        if (iHandled % 64 == 0)
        {
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
            aProgress.showAgainIfHidden();
        }
        Person* pPerson = new Person(aEntry, false, this, pDBInterface->getNotesInterface());
        // The order matters: an invalid person is never offered to the collection. Either failure
        // leaves the person with this loop, which deletes it.
        if (!pPerson->isValid() || !insertPersonSorted(pPerson, false, false))
        {
            delete pPerson;
            ++iNotLoaded;
        }
        else if (strSampleHierarchicalName.isEmpty())
            strSampleHierarchicalName = pPerson->hasHierarchicalFullName();
        // The entry is held by value, so unlike the records in loadTable nothing has to be deleted
        // before the break.
        if (AppWin::isCancelRequested())
        {
            bCancelled = true;
            break;
        }
    }
    // Asked before the table is closed. A cancelled walk is no failed one, and the user gets no
    // second question about it.
    const bool bWalkFailed = !bCancelled && pDBTable->hasWalkFailed();
    pDBDatabase->closeTable(pDBTable);
    aProgress.hide();
    AppWin::endWait();
    // Tested after the closing, so a cancel also releases the table and takes the bar down.
    if (bCancelled)
        return false;
    if (bWalkFailed)
    {
        // Part of the directory only: never saved over the whole.
        bReadOnly = true;
        return askContinueLoading(strViewName, DB_TABLE_PERSONS);
    }
    logSummary(QStringLiteral("Some persons could not be loaded. Available: %L1, not loaded: %L2")
                   .arg(iAvailable)
                   .arg(iNotLoaded),
               QStringLiteral("Loaded persons: %L1").arg(iHandled), iNotLoaded, pDBMapper);
    return true;
    QM_NSF_GUARD_END(false, QString())
}

// For a mapping in which both kinds share one table. One walk fills both collections, and the
// constructor then calls neither loadDepartments nor loadPersons, which would empty them and read
// the table again.
bool OrganizationDB::loadPersonsAndDepartments(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    strSampleHierarchicalName.clear();
    AppWin::showWait(pDBDatabase->isLotusNotesDatabase() ? tr("Sorting persons and departments view... ")
                                                 : tr("Loading persons and departments table... "));
    aPersons.clear();
    aDepartments.clear();
    DBTable* pDBTable = pDBDatabase->loadPersonsTable(false);
    const int iCount = pDBTable && pDBTable->isValid() ? pDBTable->countDocuments() : 0;
    // How the records divide is not known yet, so both collections get room for all: 500 records
    // reserve 500 places in each.
    if (iCount > 0)
    {
        aPersons.reserve(iCount);
        aDepartments.reserve(iCount);
    }
    TableLoaderTexts aTexts{QString(), QString(),
                            tr("The view or table for loading persons and departments could not be opened."),
                            QStringLiteral("Found %1 person/department data sets / documents").arg(qMax(iCount, 0)),
                            tr("Loading persons and departments...")};
    int iAvailable = 0;
    int iNotLoaded = 0;
    // Every record passes the kind test, and the function below sorts them by kind. A failed table
    // is asked about as the persons table.
    const bool bOk = loadTable(
        aTexts, pDBDatabase, pDBTable, DB_TABLE_PERSONS, 64, [](DataSet*) { return true; },
        [&](DataSet* pDataSet, const QString& strTableName) {
            // Persons are tested first, so a record that answers to both tests becomes a person.
            if (pDataSet->isThisAPerson())
            {
                // The table as a whole has no single kind; the record must be told its own before
                // the item reads it.
                pDataSet->setDataSetType(DATA_SET_PERSON);
                Person* pPerson = loadPerson(pDataSet, strTableName, pDBDatabase, false);
                if (!pPerson)
                    return false;
                const bool bInserted = insertPersonSorted(pPerson, false, false);
                if (strSampleHierarchicalName.isEmpty())
                    strSampleHierarchicalName = pPerson->hasHierarchicalFullName();
                takeSourceDBList(pDataSet);
                if (!bInserted)
                    delete pPerson;
                return bInserted;
            }
            if (pDataSet->isThisADepartment())
            {
                pDataSet->setDataSetType(DATA_SET_DEPARTMENT);
                Department* pDepartment = loadDepartment(pDataSet, strTableName, pDBDatabase);
                if (!pDepartment)
                    return false;
                // A department that is already there is dropped and counts as not loaded. The test
                // must come before the insertion, or the department would find itself.
                if (aDepartments.hasIdenticalMember(pDepartment) ||
                    !insertDepartmentSorted(pDepartment, false, false))
                {
                    delete pDepartment;
                    return false;
                }
                return true;
            }
            // A record that is neither kind counts as not loaded, because no kind test has sorted
            // it out before.
            return false;
        },
        &iAvailable, &iNotLoaded);
    if (!bOk || !pDBTable)
        return bOk;
    // Writes its own summary instead of using logSummary's single count: the totals of the two
    // kinds come from the collections themselves.
    if (iNotLoaded > 0)
    {
        QM_LOG_ERROR(QStringLiteral("Some persons or departments could not be loaded. Available: %1, not loaded: %2")
                         .arg(iAvailable)
                         .arg(iNotLoaded));
        if (pDBMapper)
            QM_LOG_ERROR(QStringLiteral("Mapping file used: ") + pDBMapper->getFileName());
    }
    else
        QM_LOG_DEBUG(QStringLiteral("Loaded persons: %1, loaded departments: %2")
                         .arg(aPersons.count())
                         .arg(aDepartments.count()));
    return true;
    QM_GUARD_END(false)
}

// ---- departments ----

Department* OrganizationDB::loadDepartment(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    // Works as loadPerson does: the constructor reads, an invalid department is deleted before the
    // user is asked, and a valid one belongs to the caller until it is inserted.
    Department* pDepartment = new Department(pDataSet, strTableName, pDBDatabase, this);
    if (!pDepartment->isValid())
    {
        delete pDepartment;
        offerToOpenUnreadableRecord(
            pDataSet, pDBDatabase,
            tr("A department cannot be loaded.\nWould you like to have a look at it in the IBM Notes client?"));
        return nullptr;
    }
    return pDepartment;
    QM_GUARD_END(nullptr)
}

// Differs from the other loaders in its kind test, which gets the field name, form name and types
// from outside instead of having them looked up for every record.
bool OrganizationDB::loadDepartments(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    if (!pDBDatabase->isADepartmentsTableSpecified())
    {
        QM_LOG_DEBUG("No view for loading departments specified");
        return false;
    }
    AppWin::showWait(pDBDatabase->isLotusNotesDatabase() ? tr("Sorting departments view... ")
                                                 : tr("Loading departments table... "));
    aDepartments.clear();
    // The kind test's three values, taken once for the table.
    const QString strNonEmptyField = pDBDatabase->getFieldName(16, DATA_SET_DEPARTMENT);
    const QString strFormName = pDBDatabase->getDefaultValueString(0, DATA_SET_DEPARTMENT);
    // Empty parts are kept, so 'A##B' gives three entries with an empty one in the middle, and an
    // empty text gives one empty entry rather than an empty list.
    const QStringList strListTypes =
        pDBDatabase->getDefaultValueString(1, DATA_SET_DEPARTMENT).split(QLatin1Char('#'), Qt::KeepEmptyParts);
    DBTable* pDBTable = pDBDatabase->loadDepartmentsTable(false);
    const int iCount = pDBTable && pDBTable->isValid() ? pDBTable->countDocuments() : 0;
    if (iCount > 0)
        aDepartments.reserve(iCount);
    TableLoaderTexts aTexts{QString(), QString(), tr("The view or table for loading departments could not be opened."),
                            QStringLiteral("Found %1 department data sets / documents").arg(qMax(iCount, 0)),
                            tr("Loading departments...")};
    int iAvailable = 0;
    int iNotLoaded = 0;
    int iHandled = 0;
    // The test function refers to the three local values above, which live until loadTable has
    // returned.
    const bool bOk = loadTable(
        aTexts, pDBDatabase, pDBTable, DB_TABLE_DEPARTMENTS, 64,
        [&](DataSet* pDataSet) { return pDataSet->isThisADepartment(strNonEmptyField, strFormName, strListTypes); },
        [&](DataSet* pDataSet, const QString& strTableName) {
            ++iHandled;
            Department* pDepartment = loadDepartment(pDataSet, strTableName, pDBDatabase);
            if (!pDepartment)
                return false;
            // Duplicates are not tested separately here, unlike in loadPersonsAndDepartments; the
            // insertion alone decides.
            if (!insertDepartmentSorted(pDepartment, false, false))
            {
                delete pDepartment;
                return false;
            }
            return true;
        },
        &iAvailable, &iNotLoaded);
    if (!bOk || !pDBTable)
        return bOk;
    logSummary(QStringLiteral("Some departments could not be loaded. Available: %1, not loaded: %2")
                   .arg(iAvailable)
                   .arg(iNotLoaded),
               QStringLiteral("Loaded departments: %1").arg(iHandled), iNotLoaded, pDBMapper);
    return true;
    QM_GUARD_END(false)
}

// ---- workgroups and roles ----

bool OrganizationDB::loadWorkgroups(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // A missing table name gives false, which the constructor treats as a failed step; it calls
    // this loader only when supportsWorkgroups() says yes.
    if (!pDBDatabase->isAWorkgroupsTableSpecified())
    {
        QM_LOG_DEBUG("No view for loading workgroups specified");
        return false;
    }
    AppWin::showWait(pDBDatabase->isLotusNotesDatabase() ? tr("Sorting groups view... ") : tr("Loading groups table... "));
    // Emptied before the table is fetched, so a table that fails to open leaves an empty
    // collection and no old groups.
    aWorkgroups.clear();
    DBTable* pDBTable = pDBDatabase->loadWorkgroupsTable(false);
    const int iCount = pDBTable && pDBTable->isValid() ? pDBTable->countDocuments() : 0;
    if (iCount > 0)
        aWorkgroups.reserve(iCount);
    TableLoaderTexts aTexts{QString(), QString(), tr("The view or table for loading workgroups could not be opened."),
                            QStringLiteral("Found %1 workgroup data sets / documents").arg(qMax(iCount, 0)),
                            tr("Loading groups...")};
    int iAvailable = 0;
    int iNotLoaded = 0;
    int iHandled = 0;
    const bool bOk = loadTable(
        aTexts, pDBDatabase, pDBTable, DB_TABLE_WORKGROUPS, 64,
        [](DataSet* pDataSet) { return pDataSet->isThisAWorkgroup(); },
        [&](DataSet* pDataSet, const QString& strTableName) {
            ++iHandled;
            Workgroup* pWorkgroup = loadWorkgroup(pDataSet, strTableName, pDBDatabase);
            if (!pWorkgroup)
                return false;
            // A refused group is deleted here, since loadTable only learns that the record failed
            // and never sees the item.
            if (!insertWorkgroupSorted(pWorkgroup, false, false))
            {
                delete pWorkgroup;
                return false;
            }
            return true;
        },
        &iAvailable, &iNotLoaded);
    if (!bOk || !pDBTable)
        return bOk;
    logSummary(QStringLiteral("Some workgroups could not be loaded. Available: %1, not loaded: %2")
                   .arg(iAvailable)
                   .arg(iNotLoaded),
               QStringLiteral("Loaded workgroups: %1").arg(iHandled), iNotLoaded, pDBMapper);
    return true;
    QM_GUARD_END(false)
}

// Same course as loadWorkgroups. Roles are loaded after departments and workgroups and before
// persons, and names of other items are resolved only when everything is there.
bool OrganizationDB::loadRoles(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    if (!pDBDatabase->isARolesTableSpecified())
    {
        QM_LOG_DEBUG("No view for loading roles specified");
        return false;
    }
    AppWin::showWait(pDBDatabase->isLotusNotesDatabase() ? tr("Sorting roles view... ") : tr("Loading roles table... "));
    aRoles.clear();
    DBTable* pDBTable = pDBDatabase->loadRolesTable(false);
    const int iCount = pDBTable && pDBTable->isValid() ? pDBTable->countDocuments() : 0;
    if (iCount > 0)
        aRoles.reserve(iCount);
    TableLoaderTexts aTexts{QString(), QString(), tr("The view or table for loading roles could not be opened."),
                            QStringLiteral("Found %1 role data sets / documents").arg(qMax(iCount, 0)),
                            tr("Loading roles...")};
    int iAvailable = 0;
    int iNotLoaded = 0;
    int iHandled = 0;
    const bool bOk = loadTable(
        aTexts, pDBDatabase, pDBTable, DB_TABLE_ROLES, 64, [](DataSet* pDataSet) { return pDataSet->isThisARole(); },
        [&](DataSet* pDataSet, const QString& strTableName) {
            ++iHandled;
            Role* pRole = loadRole(false, pDataSet, strTableName, pDBDatabase);
            if (!pRole)
                return false;
            // On success the collection owns the role; on failure it must be deleted here and be
            // counted through the false.
            if (!insertRoleSorted(pRole, false, false))
            {
                delete pRole;
                return false;
            }
            return true;
        },
        &iAvailable, &iNotLoaded);
    if (!bOk || !pDBTable)
        return bOk;
    logSummary(QStringLiteral("Some roles could not be loaded. Available: %1, not loaded: %2")
                   .arg(iAvailable)
                   .arg(iNotLoaded),
               QStringLiteral("Loaded roles: %1").arg(iHandled), iNotLoaded, pDBMapper);
    return true;
    QM_GUARD_END(false)
}

// ---- material resources and servers ----

bool OrganizationDB::loadMaterials(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    if (!pDBDatabase->isAMaterialsTableSpecified())
    {
        QM_LOG_DEBUG("No view for loading materials specified");
        return false;
    }
    AppWin::showWait(pDBDatabase->isLotusNotesDatabase() ? tr("Sorting material ressources view... ")
                                                 : tr("Loading material resources table... "));
    // Also removes servers, which live in the same collection. Loading materials after servers
    // would lose them.
    aMaterials.clear();
    DBTable* pDBTable = pDBDatabase->loadMaterialsTable(false);
    const int iCount = pDBTable && pDBTable->isValid() ? pDBTable->countDocuments() : 0;
    if (iCount > 0)
        aMaterials.reserve(iCount);
    TableLoaderTexts aTexts{QString(), QString(),
                            tr("The view or table for loading material ressources could not be opened."),
                            QStringLiteral("Found %1 material resource data sets / documents").arg(qMax(iCount, 0)),
                            tr("Loading materials...")};
    int iAvailable = 0;
    int iNotLoaded = 0;
    int iHandled = 0;
    // Read directly, also from a Notes directory: going through the
    // address-book import instead would insert each item a second time.
    const bool bOk = loadTable(
        aTexts, pDBDatabase, pDBTable, DB_TABLE_MATERIALS, 64,
        [](DataSet* pDataSet) { return pDataSet->isThisAMaterial(); },
        [&](DataSet* pDataSet, const QString& strTableName) {
            ++iHandled;
            Material* pMaterial = loadMaterial(pDataSet, strTableName, pDBDatabase, true);
            if (!pMaterial)
                return false;
            // Sorts the item among the materials. loadServers uses the same insertion, so the two
            // kinds end up in one common order.
            if (!insertMaterialSorted(pMaterial, false, false))
            {
                delete pMaterial;
                return false;
            }
            return true;
        },
        &iAvailable, &iNotLoaded);
    if (!bOk || !pDBTable)
        return bOk;
    logSummary(QStringLiteral("Some material resources could not be loaded. Available: %1, not loaded: %2")
                   .arg(iAvailable)
                   .arg(iNotLoaded),
               QStringLiteral("Loaded material resources: %1").arg(iHandled), iNotLoaded, pDBMapper);
    return true;
    QM_GUARD_END(false)
}

// Adds to the materials and therefore does not empty the collection first. Events run after every
// 4 servers instead of every 64 records, so the user can cancel sooner.
bool OrganizationDB::loadServers(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    if (!pDBDatabase->isAServersTableSpecified())
    {
        QM_LOG_DEBUG("No servers table is named for this database; no servers are loaded");
        return false;
    }
    AppWin::showWait(pDBDatabase->isLotusNotesDatabase() ? tr("Sorting server view... ") : tr("Loading server table... "));
    // The servers join the material resources already loaded.
    DBTable* pDBTable = pDBDatabase->loadServersTable(false);
    const int iCount = pDBTable && pDBTable->isValid() ? pDBTable->countDocuments() : 0;
    // Asks for room on top of what is there: with 30 materials loaded and 5 servers in the table,
    // 35 items fit.
    if (iCount > 0)
        aMaterials.reserveAdditional(iCount);
    TableLoaderTexts aTexts{QString(), QString(), tr("The view or table for loading servers could not be opened."),
                            QStringLiteral("Found %1 server data sets / documents").arg(qMax(iCount, 0)),
                            tr("Loading servers...")};
    int iAvailable = 0;
    int iNotLoaded = 0;
    int iHandled = 0;
    // Read directly, also from a Notes directory, as the materials are.
    const bool bOk = loadTable(
        aTexts, pDBDatabase, pDBTable, DB_TABLE_SERVERS, 4, [](DataSet* pDataSet) { return pDataSet->isThisAServer(); },
        [&](DataSet* pDataSet, const QString& strTableName) {
            ++iHandled;
            Server* pServer = loadServer(pDataSet, strTableName, pDBDatabase, false);
            if (!pServer)
                return false;
            // A server is passed as a material, so the code that walks aMaterials meets servers as
            // well.
            if (!insertMaterialSorted(pServer, false, false))
            {
                delete pServer;
                return false;
            }
            return true;
        },
        &iAvailable, &iNotLoaded);
    if (!bOk || !pDBTable)
        return bOk;
    logSummary(QStringLiteral("Some servers could not be loaded. Available: %1, not loaded: %2")
                   .arg(iAvailable)
                   .arg(iNotLoaded),
               QStringLiteral("Loaded servers: %1").arg(iHandled), iNotLoaded, pDBMapper);
    return true;
    QM_GUARD_END(false)
}
