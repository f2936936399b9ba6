/*
 * Reaches one IBM Notes database through the Notes C++ API and turns its views, notes and search
 * results into the tables and records of the program. The constructor opens the database and, if
 * asked, settles the mapping file; the other methods then work on the one handle aLNDatabase until
 * close() or the destructor, which both close the open table first. Once a mapper is set, the view
 * names come from the base class instead of the standard layout. Notes reports trouble both as a
 * returned LNSTATUS and as a thrown one, and since that is a plain number and no std::exception,
 * the handlers written out here catch the two kinds separately.
 */
#include "DBInterfaces/NSF/DBDatabaseNSF.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DatabaseACL.h"
#include "DBInterfaces/NSF/DBTableNSF.h"
#include "DBInterfaces/NSF/DataSetNSF.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "Dialogs/SelectMappingFileDlg.h"
#include "Prompt/Prompter.h"

#include <QLocale>

#include <vector>

namespace
{
// Used for log lines only; the texts shown to the user are built from the status number and
// getErrorMessage instead.
QString statusReport(LNSTATUS uStatus)
{
    return NotesInterface::getErrorCodeText(uStatus);
}

// Closes a design note read here; a failure is told, nothing else depends on it.
void closeNote(LNNote* pNote)
{
    const LNSTATUS uStatus = pNote->Close();
    if (uStatus != LNNOERROR)
        QM_LOG_WARN(QStringLiteral("Note could not be closed. ") + statusReport(uStatus));
}
} // namespace

// Works in three steps: find the Notes session, open the database, then settle the mapper. Failure
// is told through bValid, so a caller has to ask for the validity before using the object. A
// mapper given by the caller is not marked as owned here; only one made in this constructor is.
DBDatabaseNSF::DBDatabaseNSF(const QString& strServer, const QString& strFileName, const QString& strReplicaID,
                             DBMapper* pDBMapperGiven, bool bUnused, DBInterface* pDBInterfaceGiven,
                             bool bLookForAddressbookMapper, bool bShowErrors)
    : DBDatabase(strServer, strFileName, strReplicaID, pDBMapperGiven, bUnused, pDBInterfaceGiven, bShowErrors)
{
    QM_NSF_GUARD_BEGIN
    pNotesInterface = pDBInterface ? pDBInterface->getNotesInterface() : nullptr;
    if (!pNotesInterface)
    {
        // Without a factory the object only knows the layout's names.
        if (pDBInterface)
            QM_LOG_NULL(pNotesInterface);
        // Returning here leaves aLNDatabase unopened and skips computeAddressbookType as well.
        bValid = false;
        return;
    }
    // A file name wins over a replica ID. The replica ID is tried only when no file name was
    // given, not as a second attempt after the file failed to open.
    if (!strFileName.isEmpty())
    {
        aLNDatabase = pNotesInterface->openDatabase(strServer, strFileName, bShowErrors);
        if (!aLNDatabase.IsOpen())
            bValid = false;
    }
    else if (!strReplicaID.isEmpty())
    {
        aLNDatabase = pNotesInterface->openDatabaseByReplicaID(strServer, strReplicaID, bShowErrors);
        if (!aLNDatabase.IsOpen())
            bValid = false;
    }
    else
    {
        // Nothing to open by: the object could only answer Notes errors.
        QM_LOG_ERROR(QStringLiteral("strFileName and strReplicaID are empty"));
        bValid = false;
    }

    // The search for a mapper needs an open database and is skipped when the caller brought one.
    // The best scoring file is taken silently; the user is asked only when none fits.
    if (bValid && bLookForAddressbookMapper && !pDBMapper)
    {
        pDBMapper = getBestAddressbookDBMapper();
        if (pDBMapper)
            setOwnsDBMapper(true);
        else
        {
            // The wait display has to end before a dialog that waits for the user.
            AppWin::endWait();
            SelectMappingFileDlg aDlg(pAppWin, getServerAndFileName());
            if (!aDlg.bMappingFilesFound)
            {
                // With no mapping files at all there is nothing to choose from, so the dialog is
                // never shown and the database counts as invalid.
                bValid = false;
                return;
            }
            const int iResult = aDlg.exec();
            // Any other result, or an accepted dialog with an empty file name, leaves pDBMapper
            // null and ends in the invalid return below.
            if (iResult == 1024 || iResult == 1)
            {
                const QString strMappingFile = aDlg.getMappingFile();
                if (!strMappingFile.isEmpty())
                {
                    pDBMapper = new DBMapper(strMappingFile);
                    setOwnsDBMapper(true);
                }
            }
            if (!pDBMapper)
            {
                // A directory without a mapper is not usable: its items could not be named, so the
                // field definitions are not loaded either.
                bValid = false;
                return;
            }
        }
        // The catalogues were filled for the standard layout; the mapping
        // file names the items of this database.
        bValid = loadAllFieldDefinitions() && bValid;
    }
    // This also runs after a failed open, because only the early returns above skip it. It comes
    // after the mapper is settled and the catalogues are reloaded.
    computeAddressbookType();
    return;
    QM_NSF_GUARD_END_VOID(QString())
}

// Releases in the order table, database, handle. The session object pNotesInterface is only used
// here, not deleted.
DBDatabaseNSF::~DBDatabaseNSF()
{
    // An exception that left a destructor would end the program, so both kinds are caught and
    // logged here.
    try
    {
        // The open table's view goes before the database it belongs to.
        closeTable(pDBTableOpen);
        // Without a session the constructor returned before opening anything, so an open handle at
        // this point contradicts the rule and is logged.
        if (!pNotesInterface)
        {
            if (aLNDatabase.IsOpen())
                QM_LOG_ERROR(QStringLiteral("pNotesInterface should not be NULL"));
            return;
        }
        if (aLNDatabase.IsOpen())
        {
            const LNSTATUS uStatus = aLNDatabase.Close();
            if (uStatus != LNNOERROR)
                QM_LOG_ERROR(QStringLiteral("Database could not be closed. ") + statusReport(uStatus));
        }
        // Assigning an empty handle lets go of the database inside the try block. Left to the
        // member's own destruction, that would happen after the handlers are out of reach. Both
        // handlers repeat the assignment for the same reason.
        aLNDatabase = LNDatabase();
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Database could not be closed. ") + statusReport(uStatus));
        aLNDatabase = LNDatabase();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        aLNDatabase = LNDatabase();
    }
}

LNString DBDatabaseNSF::getLNString(const QString& strText)
{
    return NotesInterface::getLNString(strText);
}

// An empty stored name counts as unknown, so the database is asked even when bUseStoredValue is
// true. The answer replaces the stored name, and later calls with true return it without asking
// Notes.
QString DBDatabaseNSF::getServer(bool bUseStoredValue)
{
    QM_NSF_GUARD_BEGIN
    if (bUseStoredValue && !strServer.isEmpty())
        return strServer;
    strServer = NotesInterface::getStringFromLNString(aLNDatabase.GetServer());
    return strServer;
    QM_NSF_GUARD_END(QString(), QString())
}

// The table goes first because its view belongs to this database, the same order as in the
// destructor. A database that is not open skips the Close call and also yields true.
bool DBDatabaseNSF::close()
{
    QM_NSF_GUARD_BEGIN
    closeTable(pDBTableOpen);
    if (aLNDatabase.IsOpen())
    {
        const LNSTATUS uStatus = aLNDatabase.Close();
        if (uStatus != LNNOERROR)
            QM_LOG_ERROR(QStringLiteral("Could not close LNDatabase. ") + statusReport(uStatus));
    }
    return true;
    QM_NSF_GUARD_END(false, QString())
}

QString DBDatabaseNSF::getReplicaID()
{
    QM_NSF_GUARD_BEGIN
    const TIMEDATE aReplica = aLNDatabase.GetReplicaID();
    // The high word is printed first, and both are padded to eight digits so that the text is 17
    // characters long for any ID. Words[1] = 0xC1257A and Words[0] = 0x4F give
    // "00C1257A:0000004F".
    return QString::asprintf("%08X:%08X", aReplica.Words[1], aReplica.Words[0]);
    QM_NSF_GUARD_END(QString(), QString())
}

QString DBDatabaseNSF::getTitle()
{
    QM_NSF_GUARD_BEGIN
    return NotesInterface::getStringFromLNString(aLNDatabase.GetTitle());
    QM_NSF_GUARD_END(QString(), QString())
}

// On failure the user sees a warning and the caller gets false, so a caller need not show a
// message of its own.
bool DBDatabaseNSF::setTitle(QString strTitle)
{
    try
    {
        const LNSTATUS uStatus = aLNDatabase.SetTitle(getLNString(strTitle));
        if (uStatus == LNNOERROR)
            return true;
        // Thrown on purpose into the handler just below, so that a returned status and one thrown
        // by the API end in the same message.
        throw uStatus;
    }
    catch (LNSTATUS uStatus)
    {
        const QString strText = tr("The IBM Notes database's title could not be changed to '%1'. IBM Notes error code: "
                                   "%2, which means: %3")
                                    .arg(strTitle, QString::number(uStatus), NotesInterface::getErrorMessage(uStatus));
        QM_LOG_ERROR(strText);
        // Ended before the prompt, so that the wait display does not stay up while the message
        // waits for an answer. The other prompts here follow the same order.
        AppWin::endWait();
        Prompter::warning(pAppWin, tr("Changing Database Title Failed"), strText);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        AppWin::endWait();
        Prompter::warning(pAppWin, tr("Changing Database Title Failed"),
                          tr("The IBM Notes database's title could not be changed to '%1'.").arg(strTitle));
    }
    return false;
}

bool DBDatabaseNSF::setReplicaID(QString)
{
    QM_LOG_WARN(QStringLiteral("Setting replica ID is not supported"));
    return false;
}

// A database opened by replica ID has no stored file name, so its path is asked from Notes. Unlike
// the server name, the answer is not stored and each such call asks again.
QString DBDatabaseNSF::getFileNameAndPath()
{
    QM_NSF_GUARD_BEGIN
    if (!strFileName.isEmpty())
        return strFileName;
    return NotesInterface::getStringFromLNString(aLNDatabase.GetFilepath());
    QM_NSF_GUARD_END(QString(), QStringLiteral("Current database's filepath could not be retrieved. "))
}

// Walks from the icon note to its IconBitmap item and hands the raw bytes to the decoder of
// NotesInterface. Each failure on the way yields a null pixmap, so callers should test isNull()
// rather than expect an error.
QPixmap DBDatabaseNSF::getDatabaseIconAsPixmap()
{
    QM_NSF_GUARD_BEGIN
    LNNote aIcon;
    LNSTATUS uStatus = aLNDatabase.GetIcon(&aIcon);
    if (uStatus == LNWARN_NOT_FOUND)
    {
        QM_LOG_WARN(QStringLiteral("Could not retrieve database icon. Icon not found. ") + statusReport(uStatus));
        return QPixmap();
    }
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Could not retrieve database icon. ") + statusReport(uStatus));
        return QPixmap();
    }
    // From here on the note is open, and each return below has to close it first. The returns
    // above need no close.
    uStatus = aIcon.Open(0);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Database icon node could not be opened. ") + statusReport(uStatus));
        return QPixmap();
    }
    const LNString aName = getLNString(QStringLiteral("IconBitmap"));
    // A note without the item, or with an item of another type, is an ordinary case: it gives a
    // null pixmap and no log line.
    if (!aIcon.HasItem(aName))
    {
        closeNote(&aIcon);
        return QPixmap();
    }
    LNItem aItem;
    uStatus = aIcon.GetItem(aName, &aItem);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Field IconBitmap could not be opened. ") + statusReport(uStatus));
        closeNote(&aIcon);
        return QPixmap();
    }
    if (!aItem.IsType(LNITEMTYPE_ICON))
    {
        closeNote(&aIcon);
        return QPixmap();
    }
    // A buffer of the value's own size; the decoder checks what it holds.
    const LNINT iSize = aItem.GetValueSize();
    // The size is clamped before the cast because a negative number turned into size_t becomes
    // enormous: -1 would ask for the largest possible buffer. With a size of 0 the buffer stays
    // empty and GetValue is skipped.
    std::vector<unsigned char> aBuffer(static_cast<size_t>(qMax(iSize, 0)));
    if (iSize > 0)
    {
        uStatus = aItem.GetValue(0, iSize, aBuffer.data());
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(QStringLiteral("Field IconBitmap could not be opened. ") + statusReport(uStatus));
            closeNote(&aIcon);
            return QPixmap();
        }
    }
    // The item refers to the note, so it is let go before the note closes. The bytes were copied
    // into aBuffer and stay usable afterwards.
    aItem = LNItem();
    closeNote(&aIcon);
    return NotesInterface::getLotusNotesIconAsPixmap(aBuffer.data(), iSize);
    QM_NSF_GUARD_END(QPixmap(), QStringLiteral("Field IconBitmap could not be opened. "))
}

// Returns -1 when the list cannot be read, which keeps a failure apart from 0, a database with
// nothing unread.
int DBDatabaseNSF::getUnreadCount()
{
    QM_NSF_GUARD_BEGIN
    LNNoteArray aNotes;
    const LNSTATUS uStatus = aLNDatabase.GetUnreadList(1, &aNotes);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("Unread document list could not be retrieved. ") + statusReport(uStatus));
        return -1;
    }
    return aNotes.GetCount();
    QM_NSF_GUARD_END(-1, QStringLiteral("Unread document list could not be retrieved. "))
}

// A Notes error is shown to the user, any other exception is only logged. Both return 0, so the
// number alone does not tell a failure from a size of 0.
qint64 DBDatabaseNSF::getSizeBytes()
{
    try
    {
        // The full size: a database over 4 GB shows what it holds.
        return static_cast<qint64>(aLNDatabase.GetSize64());
    }
    catch (LNSTATUS uStatus)
    {
        const QString strText =
            tr("The IBM Notes database size could not be queried. IBM Notes error code: %1, which means: %2")
                .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus));
        QM_LOG_ERROR(strText);
        AppWin::endWait();
        Prompter::information(pAppWin, tr("Querying Database Size Failed"), strText);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return 0;
}

// Handles errors as getSizeBytes does: a prompt for a Notes error, a log entry for other
// exceptions, and 0.0 in both cases.
double DBDatabaseNSF::getPercentageUsed()
{
    try
    {
        return aLNDatabase.GetPercentageUsed();
    }
    catch (LNSTATUS uStatus)
    {
        const QString strText = tr("The IBM Notes database's 'percentage in use' could not be queried. IBM Notes error "
                                   "code: %1, which means: %2")
                                    .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus));
        QM_LOG_ERROR(strText);
        AppWin::endWait();
        Prompter::information(pAppWin, tr("Retrieving Percentage in Use Failed"), strText);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return 0.0;
}

INTERFACE_TYPE DBDatabaseNSF::getInterfaceType()
{
    return INTF_NOTES;
}

// Asks Notes for the access of the current user and stores it in the object given. On false,
// pDatabaseACL has not been given new values, so whatever it held before still stands.
bool DBDatabaseNSF::loadDatabaseACL(DatabaseACL* pDatabaseACL)
{
    try
    {
        if (!pDatabaseACL)
        {
            QM_LOG_NULL(pDatabaseACL);
            return false;
        }
        const DBHANDLE hDb = aLNDatabase.GetDatabaseHandle(1);
        WORD wLevel = 0;
        WORD wFlags = 0;
        // The level and flags start at 0 and are filled in by this call. A level of 0 from Notes
        // is then stored as 1 and a level of 3 as 4, while the flags are passed on unchanged.
        NotesC_GetUserAccess(hDb, &wLevel, &wFlags);
        // The rights count one higher than Notes does: 0 is "not evaluated".
        pDatabaseACL->setValues(static_cast<int>(wLevel) + 1, static_cast<int>(wFlags));
        return true;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_WARN(QStringLiteral("Database ACL could not be retrieved. ") + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException,
                          "The current user's access level for the IBM Notes database could not be queried. Assuming "
                          "no access.",
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return false;
}

// Reads the language from the value formula of a shared design field. The result has three ranges:
// 0 when the database states no language, -1 when the field is there but cannot be read or
// evaluated, and otherwise a QLocale::Language number.
int DBDatabaseNSF::getLanguageCode()
{
    QM_NSF_GUARD_BEGIN
    const LNString aName = getLNString(QStringLiteral("TmpBriselLanguageCode"));
    // Asking for existence first keeps a database without the field out of the log, since that is
    // a normal case.
    if (!aLNDatabase.SharedFieldExists(aName))
        return 0;
    LNSharedField aShared;
    LNSTATUS uStatus = aLNDatabase.GetSharedField(aName, &aShared);
    // The field can still turn out missing here, and this gets the same 0 as a field that never
    // existed.
    if (uStatus == LNERR_OBJECT_NOT_FOUND)
        return 0;
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(NotesInterface::getErrorMessage(uStatus));
        return -1;
    }
    uStatus = aShared.Open(0);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(NotesInterface::getErrorMessage(uStatus));
        return -1;
    }
    LNFormField aField;
    uStatus = aShared.GetField(&aField);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(NotesInterface::getErrorMessage(uStatus));
        closeNote(&aShared);
        return -1;
    }
    // The language is not stored as a plain value. The formula has to be evaluated, and from the
    // opening above until closeNote each exit closes the shared field first.
    const LNFormula aFormula = aField.GetValueFormula();
    if (aFormula.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("Field contains no value formula."));
        closeNote(&aShared);
        return -1;
    }
    LNItem aResult;
    uStatus = aFormula.Evaluate(&aResult);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Formula does not evaluate. IBM Notes error message: ") + QString::number(uStatus) +
                    QStringLiteral(", which means: ") + NotesInterface::getErrorMessage(uStatus));
        closeNote(&aShared);
        return -1;
    }
    LNString aValue;
    uStatus = LNText(aResult).GetText(&aValue, ";");
    // Closed before the status is checked, so that one call serves both the good and the failed
    // path. The text is already in aValue by then.
    closeNote(&aShared);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(NotesInterface::getErrorMessage(uStatus));
        return -1;
    }
    const QString strCode = NotesInterface::getStringFromLNString(aValue).trimmed();
    if (strCode.isEmpty())
        return 0;
    // Spaces and case do not matter: " DE " is trimmed and lowered to "de" and gives
    // QLocale::German. A text that QLocale does not recognise falls back to its "C" locale, so it
    // returns QLocale::C and neither 0 nor -1.
    return static_cast<int>(QLocale(strCode.toLower()).language());
    QM_NSF_GUARD_END(-1, QString())
}

bool DBDatabaseNSF::setLanguage(int)
{
    QM_LOG_WARN(QStringLiteral("Method is not supported"));
    return false;
}

// Two types, materials and address book persons, list two view names; the other types that have a
// view list one. An empty list means that the standard layout has no view for the type.
QStringList DBDatabaseNSF::getStandardTableNames(DATABASE_TABLE_TYPE eTableType)
{
    switch (eTableType)
    {
    case DB_TABLE_PERSONS: return {QStringLiteral("(OrgaAgentLastName)")};
    case DB_TABLE_DEPARTMENTS: return {QStringLiteral("($Unit)")};
    case DB_TABLE_WORKGROUPS: return {QStringLiteral("($Workgroup)")};
    case DB_TABLE_ROLES: return {QStringLiteral("($Role)")};
    case DB_TABLE_MATERIALS: return {QStringLiteral("va_MaterialResource"), QStringLiteral("(OrgaSachRescource)")};
    case DB_TABLE_ADDRESSBOOK_PERSONS: return {QStringLiteral("($VIMPeopleByLastName)"), QStringLiteral("($People)")};
    case DB_TABLE_ADDRESSBOOK_GROUPS: return {QStringLiteral("($VIMGroups)")};
    case DB_TABLE_PERSPECTIVES: return {QStringLiteral("vaKTPerspectives")};
    case DB_TABLE_TEXT_BOXES: return {QStringLiteral("vaKTTextboxes")};
    case DB_TABLE_KEYWORDS: return {QStringLiteral(".HiddenKeywords")};
    case DB_TABLE_SETTINGS: return {QStringLiteral("va_HiddenAdminBriselConfSet")};
    case DB_TABLE_ALL: return {QStringLiteral("($AllOrgaTypes)")};
    // These types are named one by one rather than caught by a default, so that they return
    // quietly and a type added later is reported by the log line below. It also lets a compiler
    // warn about the missing case.
    case DB_TABLE_SERVERS:
    case DB_TABLE_DELETED_DEPARTMENTS:
    case DB_TABLE_DELETED_WORKGROUPS:
    case DB_TABLE_DELETED_ROLES:
    case DB_TABLE_DELETED_MATERIALS:
    case DB_TABLE_DELETED_PERSONS:
    case DB_TABLE_UNSPECIFIED:
        return {};
    }
    QM_LOG_ERROR(QStringLiteral("Unhandled eTableType: ") + QString::number(static_cast<int>(eTableType)));
    return {};
}

// With a mapper the names come from the mapping file through the base class, and the standard
// names are not mixed in.
QStringList DBDatabaseNSF::getTableNames(DATABASE_TABLE_TYPE eTableType)
{
    QM_NSF_GUARD_BEGIN
    if (pDBMapper)
        return DBDatabase::getTableNames(eTableType);
    return getStandardTableNames(eTableType);
    QM_NSF_GUARD_END(QStringList(), QString())
}

// The table type plays no part, since a Notes view is found by name alone. An error while asking
// is logged and also answered with false, so false does not prove that the view is missing.
bool DBDatabaseNSF::doesThisTableExist(QString strTableName, DATABASE_TABLE_TYPE)
{
    try
    {
        if (strTableName.isEmpty())
            return false;
        return aLNDatabase.ViewFolderExists(getLNString(strTableName)) != 0;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Error while querying if the view '") + strTableName +
                     QStringLiteral("' is present. ") + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException,
                          QStringLiteral("Error while querying if the view '%1' is present.").arg(strTableName),
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return false;
}

// These names repeat entries of getStandardTableNames and have to be kept in step with them. For
// materials only the second name is listed, so a database that has just va_MaterialResource does
// not pass the test.
QStringList DBDatabaseNSF::getRegularLayoutViewNames()
{
    return {QStringLiteral("(OrgaAgentLastName)"), QStringLiteral("($Workgroup)"), QStringLiteral("($Unit)"),
            QStringLiteral("($Role)"), QStringLiteral("(OrgaSachRescource)"), QStringLiteral("($AllOrgaTypes)")};
}

// A database read through a mapper is not in the standard layout, so it is turned down without
// looking at any view.
bool DBDatabaseNSF::isRegularBriselOrganizationDB()
{
    QM_NSF_GUARD_BEGIN
    if (pDBMapper)
        return false;
    AppWin::showWait(tr("Verifying database type..."));
    bool bAll = true;
    for (const QString& strView : getRegularLayoutViewNames())
    {
        if (!doesThisTableExist(strView, DB_TABLE_UNSPECIFIED))
        {
            bAll = false;
            // One missing view decides the answer, so the rest are not looked up. The loop is left
            // by break rather than return so that endWait below still runs.
            break;
        }
    }
    AppWin::endWait();
    return bAll;
    QM_NSF_GUARD_END(false, QString())
}

// Looks up the settings document under the key "SC" in the settings view and reads one field of
// it. A missing view, document or value all end in an empty list, so a caller cannot tell these
// cases apart.
QStringList DBDatabaseNSF::getGlobalSetting(QString strField)
{
    QM_NSF_GUARD_BEGIN
    if (strField.isEmpty())
    {
        QM_WARN_EMPTY(strField);
        return QStringList();
    }
    DBTableNSF aTable(this, DB_TABLE_UNSPECIFIED, {QStringLiteral("va_HiddenAdminBriselConfSet")}, pDBInterface);
    if (!aTable.isValid() || aTable.getTableName().isEmpty())
        return QStringList();
    DataSet* pDataSet = aTable.findDocumentByKey(DATA_SET_UNSPECIFIED, QStringLiteral("SC"));
    if (!pDataSet)
        return QStringList();
    if (!pDataSet->isValid())
    {
        // The record found belongs to this method, so it is deleted on this path as well as after
        // reading.
        delete pDataSet;
        return QStringList();
    }
    // The values are copied into a list of their own before the record is deleted.
    const QStringList strList = pDataSet->loadTextList2(strField);
    delete pDataSet;
    return strList;
    QM_NSF_GUARD_END(QStringList(), QString())
}

// Returns null for an ID that is not positive, and for a document that is missing, null or does
// not open. Only a document that was opened successfully is wrapped in a record.
DataSet* DBDatabaseNSF::openNoteByNoteID(int iNoteID, DATA_SET_TYPE eDataSetType)
{
    QM_NSF_GUARD_BEGIN
    if (iNoteID <= 0)
    {
        QM_LOG_ERROR(QStringLiteral("iNoteID is ") + QString::number(iNoteID));
        return nullptr;
    }
    LNDocument aDocument;
    LNSTATUS uStatus = aLNDatabase.GetDocument(iNoteID, &aDocument);
    if (uStatus == LNWARN_NOT_FOUND)
    {
        QM_LOG_WARN(QStringLiteral("Document with this Note id is missing: ") + QString::number(iNoteID));
        return nullptr;
    }
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Could not get document with Note id: ") + QString::number(iNoteID) +
                    QStringLiteral(". ") + statusReport(uStatus));
        return nullptr;
    }
    if (aDocument.IsNull())
        return nullptr;
    uStatus = aDocument.Open(0);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_WARN(QStringLiteral("Could not open document with Note id: ") + QString::number(iNoteID) +
                    QStringLiteral(". ") + statusReport(uStatus));
        return nullptr;
    }
    // Records made from existing documents pass false, false here and in both searches;
    // createDataSet passes true, true.
    return new DataSetNSF(this, eDataSetType, aDocument, false, false);
    QM_NSF_GUARD_END(nullptr, QString())
}

// The table argument is not used: a Notes document is created in the database, not in a view. An
// empty form name is replaced by the one that belongs to the record type.
DataSet* DBDatabaseNSF::createDataSet(DBTable*, DATA_SET_TYPE eDataSetType, QString strForm)
{
    QM_NSF_GUARD_BEGIN
    if (strForm.isEmpty())
        strForm = DataSet::getFormName(this, eDataSetType);
    LNDocument aDocument;
    const LNSTATUS uStatus = aLNDatabase.CreateDocument(getLNString(strForm), &aDocument);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("A document could not be created. ") + statusReport(uStatus));
        return nullptr;
    }
    return new DataSetNSF(this, eDataSetType, aDocument, true, true);
    QM_NSF_GUARD_END(nullptr, QStringLiteral("A document could not be created. "))
}

// Returns the first match or null. Only one note is asked for, so when that note does not open the
// result is null, even if other documents match the formula.
DataSet* DBDatabaseNSF::getDocumentBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType)
{
    QM_NSF_GUARD_BEGIN
    if (strFormula.isEmpty())
    {
        QM_WARN_EMPTY(strFormula);
        return nullptr;
    }
    const LNFormula aFormula(getLNString(strFormula));
    LNSearchOptions aOptions;
    aOptions.SetMaxNotes(1);
    LNNoteArray aNotes;
    LNSTATUS uStatus = aLNDatabase.Search(aFormula, &aNotes, &aOptions);
    // No match is an ordinary answer here and is not logged, unlike the other statuses.
    if (uStatus == LNWARN_NOT_FOUND)
        return nullptr;
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("database.Search failed using this formula: '") + strFormula +
                     QStringLiteral("'.\nIBM Notes error code: ") + QString::number(uStatus) +
                     QStringLiteral(",which means: ") + NotesInterface::getErrorMessage(uStatus));
        return nullptr;
    }
    if (aNotes.GetCount() == 0)
        return nullptr;
    LNNote aNote = aNotes[0];
    if (aNote.IsNull())
        return nullptr;
    if (aNote.Open(0) != LNNOERROR)
        return nullptr;
    const LNDocument aDocument(aNote);
    if (aDocument.IsNull())
    {
        QM_LOG_ERROR(statusReport(0));
        return nullptr;
    }
    DataSet* pDataSet = new DataSetNSF(this, eDataSetType, aDocument, false, false);
    if (pDataSet->isValid())
        return pDataSet;
    // A record that is not valid never reaches the caller, so it has to be deleted here.
    delete pDataSet;
    return nullptr;
    QM_NSF_GUARD_END(nullptr, QStringLiteral("Could not search for document in current view using this formula: ") +
                                  strFormula + QStringLiteral(". "))
}

QVarLengthArray<DataSet*, 256> DBDatabaseNSF::getDocumentsBySearchFormula(QString strFormula,
                                                                          DATA_SET_TYPE eDataSetType, int iMax)
{
    // Declared outside the try block so that the code after the handlers can still reach the
    // records made before an exception.
    QVarLengthArray<DataSet*, 256> aDataSets;
    try
    {
        if (strFormula.isEmpty())
        {
            QM_WARN_EMPTY(strFormula);
            return aDataSets;
        }
        const LNFormula aFormula(getLNString(strFormula));
        LNSearchOptions aOptions;
        // The limit counts notes found, not records returned. With iMax = 3, a search that finds
        // three notes of which one does not open returns two records; no further match is fetched
        // to fill the gap.
        if (iMax > 0)
            aOptions.SetMaxNotes(iMax);
        LNNoteArray aNotes;
        const LNSTATUS uStatus = aLNDatabase.Search(aFormula, &aNotes, &aOptions);
        if (uStatus == LNWARN_NOT_FOUND)
            return aDataSets;
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(QStringLiteral("database.Search failed using this formula: '") + strFormula +
                         QStringLiteral("'.\nIBM Notes error code: ") + QString::number(uStatus) +
                         QStringLiteral(",which means: ") + NotesInterface::getErrorMessage(uStatus));
            return aDataSets;
        }
        for (LNINT i = 0; i < aNotes.GetCount(); ++i)
        {
            LNNote aNote = aNotes[i];
            if (aNote.IsNull())
                continue;
            const LNSTATUS uOpen = aNote.Open(0);
            if (uOpen != LNNOERROR)
            {
                // One note that does not open costs that note, not the rest.
                QM_LOG_ERROR(statusReport(uOpen));
                continue;
            }
            const LNDocument aDocument(aNote);
            if (aDocument.IsNull())
                continue;
            aDataSets.append(new DataSetNSF(this, eDataSetType, aDocument, false, false));
            // 0 and -1 both mean every match.
            if (iMax > 0 && aDataSets.size() >= iMax)
                break;
        }
        return aDataSets;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Could not search for documents in current view using this formula: ") +
                     strFormula + QStringLiteral(". ") + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException,
                          QStringLiteral("Could not search for documents in current view using this formula: ") +
                              strFormula,
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    // Nothing half: the records made so far go with the failure.
    qDeleteAll(aDataSets);
    // qDeleteAll frees the records but leaves their pointers in the array, so the array is emptied
    // before it is returned.
    aDataSets.clear();
    return aDataSets;
}

// True means that no such document is left, not that this call deleted one.
bool DBDatabaseNSF::deleteDocumentByNoteID(int iNoteID)
{
    try
    {
        if (iNoteID <= 0)
        {
            QM_LOG_WARN(QStringLiteral("iNoteID == ") + QString::number(iNoteID));
            // An ID that is not positive names no stored document, so there is nothing to delete.
            // It counts as success and does not spoil the result for a whole list.
            return true;
        }
        const LNSTATUS uStatus = aLNDatabase.DeleteNote(iNoteID);
        if (uStatus == LNNOERROR)
            return true;
        // Joins the handler below, so that a missing document is treated alike whether Notes
        // returns the status or throws it.
        throw uStatus;
    }
    catch (LNSTATUS uStatus)
    {
        // Gone already (deleted by someone else, or by a save that failed
        // after deleting it): what was asked for holds.
        if (uStatus == LNWARN_NOT_FOUND)
        {
            QM_LOG_WARN(QStringLiteral("The IBM Notes document with the note id '%1' does not exist any more.")
                            .arg(iNoteID));
            return true;
        }
        QM_LOG_ERROR(QStringLiteral("The IBM Notes document with the note id '%1' could not be deleted. IBM Notes "
                                    "error code: %2, which means: '%3'.")
                         .arg(QString::number(iNoteID), QString::number(uStatus),
                              NotesInterface::getErrorMessage(uStatus)));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException,
                          QStringLiteral("The IBM Notes document with the note id '%1' could not be deleted.")
                              .arg(iNoteID),
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return false;
}

// Note IDs are enough to find the documents, so the table and record types are dropped and the
// plain overload does the work.
bool DBDatabaseNSF::deleteDocumentsByNoteID(QList<int>* pListNoteIDs, DATABASE_TABLE_TYPE, DATA_SET_TYPE)
{
    return deleteDocumentsByNoteID(pListNoteIDs);
}

bool DBDatabaseNSF::deleteDocumentsByNoteID(QList<int>* pListNoteIDs)
{
    QM_NSF_GUARD_BEGIN
    if (!pListNoteIDs)
    {
        QM_LOG_NULL(pListNoteIDs);
        return false;
    }
    bool bSuccess = true;
    // The deletion stands left of && so that it runs even after a failure. For the IDs 12, 13 and
    // 14 where 13 fails, 14 is still deleted and the result is false. An empty list gives true.
    for (const int iNoteID : qAsConst(*pListNoteIDs))
        bSuccess = deleteDocumentByNoteID(iNoteID) && bSuccess;
    return bSuccess;
    QM_NSF_GUARD_END(false, QString())
}

QString DBDatabaseNSF::getLastModifiedTimeDateAsString()
{
    QM_NSF_GUARD_BEGIN
    return NotesInterface::getStringFromLNString(aLNDatabase.GetDataLastModified().GetText());
    QM_NSF_GUARD_END(QString(), QString())
}

QString DBDatabaseNSF::getCreatedTimeDateAsString()
{
    QM_NSF_GUARD_BEGIN
    return NotesInterface::getStringFromLNString(aLNDatabase.GetCreated().GetText());
    QM_NSF_GUARD_END(QString(), QString())
}

// Callers have to test the result with IsNull(). An empty name gives a null view silently and a
// missing view is shown only on request, but a view that exists and fails to open is shown to the
// user whatever bShowMissing says.
LNViewFolder DBDatabaseNSF::openView(const QString& strViewName, bool bShowMissing)
{
    try
    {
        if (strViewName.isEmpty())
            return LNViewFolder();
        const LNString aName = getLNString(strViewName);
        if (!aLNDatabase.ViewFolderExists(aName))
        {
            const QString strText = tr("The view '%1' does not exist.").arg(strViewName);
            // The log gets the untranslated text, the prompt the translated one.
            QM_LOG_INFO(QStringLiteral("The view '%1' does not exist.").arg(strViewName));
            if (bShowMissing)
            {
                AppWin::endWait();
                Prompter::information(nullptr, tr("Loading Database Table Failed..."), strText);
            }
            return LNViewFolder();
        }
        LNViewFolder aView;
        LNSTATUS uStatus = aLNDatabase.GetViewFolder(aName, &aView);
        // The lookup by name covers folders as well as views, so a folder or a deleted view is
        // sorted out here. It then takes the same path as a failed open.
        if (uStatus == LNNOERROR && !aView.IsNull() && aView.IsView() && !aView.IsDeleted())
        {
            uStatus = aView.Open(0);
            if (uStatus == LNNOERROR)
            {
                QM_LOG_DEBUG(QStringLiteral("Opened IBM Notes view '") + strViewName + QStringLiteral("'"));
                return aView;
            }
        }
        const QString strText = tr("The IBM Notes view '%1' could not be opened.\n\nIBM Notes error code: %2,\nwhich "
                                   "means '%3'.")
                                    .arg(strViewName, QString::number(uStatus), NotesInterface::getErrorMessage(uStatus));
        AppWin::endWait();
        Prompter::warning(pAppWin, tr("Quillmont"), strText);
        QM_LOG_WARN(strText);
    }
    catch (LNSTATUS uStatus)
    {
        const QString strText = tr("The IBM Notes view '%1' could not be opened. IBM Notes error code: %2, which means "
                                   "'%3'.")
                                    .arg(strViewName, QString::number(uStatus), NotesInterface::getErrorMessage(uStatus));
        QM_LOG_ERROR(strText);
        AppWin::endWait();
        Prompter::warning(pAppWin, tr("Quillmont"), strText);
    }
    catch (const std::exception& rException)
    {
        const QString strText = tr("The IBM Notes view '%1' could not be opened.\nIBM Notes error message:\n'%2'.")
                                    .arg(strViewName, QString::fromLocal8Bit(rException.what()));
        QM_LOG_WARN(strText);
        AppWin::endWait();
        Prompter::warning(pAppWin, tr("Quillmont"), strText);
    }
    return LNViewFolder();
}
