// Opening and loading a database: the loading constructor with its fixed
// order of steps, the questions around it (continue after a table failed,
// the mapping file), the version, build and language rules, and closing.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "ColorToolBar/ColorToolBar.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgWarnOnLoadWithMappingFile.h"
#include "Dialogs/SelectMappingFileDlg.h"
#include "DragAndDrop/DragMode.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "International/Languages.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <memory>

namespace
{
// The main window may be missing, and then there is no action to switch. The constructor and
// betweenStepsCheck go through here to avoid testing it each time.
void enableCancel(bool bEnable)
{
    if (pAppWin)
        pAppWin->enableCancelAction(bEnable);
}

// However the loading constructor ends (done, stopped, refused, an
// exception): no progress bar stays up and the Cancel action is off.
class LoadingStateGuard
{
public:
    LoadingStateGuard() = default;
    // Runs on every return of the constructor, so its many early exits need not switch the action
    // off themselves. The window is tested now and not remembered from the beginning.
    ~LoadingStateGuard()
    {
        if (!pAppWin)
            return;
        pAppWin->hideProgressBar();
        pAppWin->enableCancelAction(false);
    }
    LoadingStateGuard(const LoadingStateGuard&) = delete;
    LoadingStateGuard& operator=(const LoadingStateGuard&) = delete;
};

// The leading decimal number of a text; 0 when it starts otherwise.
int leadingNumber(const QString& strText)
{
    // Examples: '650 beta' gives 650, '12.0.1' gives 12 and 'R5' gives 0. A run of digits too long
    // for an int also gives 0, since toInt fails on it.
    int i = 0;
    while (i < strText.length() && strText.at(i).isDigit())
        ++i;
    return i == 0 ? 0 : strText.left(i).toInt();
}
} // namespace

// A constructor cannot return a failure, so the result lies in bValid: the creator must test it
// before using the object. Steps that ask the user come before the long reading where possible.
// The order of the kinds is fixed, because later steps use what earlier ones left behind, such as
// the sample name and the source list.
OrganizationDB::OrganizationDB(Databases* pNewDatabases, DBInterface* pDBInterface, DBDatabase* pDBDatabaseArg,
                               const QString& strNewPath, const QString& strNewTitle, bool bNewReadOnly,
                               DBMapper* pNewDBMapper, bool bMarkNew, bool bOpenDefaultView)
    : aDatabaseACL(this), aPersons(this), aDepartments(this), aWorkgroups(this), aRoles(this), aMaterials(this),
      aKeywords(this, false, TAG_TYPE_KEYWORD), aCategories(this, false, TAG_TYPE_CATEGORY)
{
    // A database reopened here with a chosen mapping file is this object's
    // own; the caller's object is never deleted here (it deletes it itself).
    std::unique_ptr<DBDatabase> pReopened;
    // From here on only this pointer is used, as step 5 may turn it to the reopened database.
    DBDatabase* pDBDatabase = pDBDatabaseArg;
    // Declared after pReopened and so destroyed before it: the bar and the Cancel action are reset
    // first, then a reopened database is closed.
    const LoadingStateGuard aStateGuard;
    try
    {
        // 1. Start values.
        pDatabases = pNewDatabases;
        // Set before the null test below, hence its own test of the interface.
        eInterfaceType = pDBInterface ? pDBInterface->getInterfaceType() : INTF_UNKNOWN;
        strPath = strNewPath;
        strTitle = strNewTitle;
        strOldTitle = strNewTitle;
        bReadOnly = bNewReadOnly;
        pDBMapper = pNewDBMapper;
        // Assumed good from the start; a step that fails only has to clear it.
        bValid = true;
        AppWin::showWait(QString());
        // The request is shared by the whole application. One left over from an earlier load would
        // stop this one at its first betweenStepsCheck.
        AppWin::setCancelRequested(false);

        // 2.
        if (!pDBDatabase || !pDBInterface)
        {
            AppWin::endWait();
            QM_LOG_ERROR("pDBDatabase is NULL");
            AppWin::setCancelRequested(true);
            bValid = false;
            return;
        }
        // 3.
        eAddressbookType = pDBDatabase->getAddressbookType();
        if (eInterfaceType == INTF_NOTES)
        {
            // An empty directory is not stored, so it cannot overwrite one that is already known.
            const QString strDataDir = pDBInterface->getDataDirectory();
            if (!strDataDir.isEmpty())
                MySettings().setLotusNotesDataDir(strDataDir);
        }
        // 4.
        if (bMarkNew)
            setNew();
        // 5. A Notes database of another layout: the user may choose a
        // mapping file, and the database is opened again through it.
        if (!pDBMapper && eInterfaceType == INTF_NOTES && !pDBDatabase->isRegularBriselOrganizationDB())
        {
            // Questions follow, and the wait state must not stay on behind a dialog.
            AppWin::endWait();
            // An empty answer is no error: the user chose no file or there was none to choose, and
            // the database is loaded without a mapping.
            const QString strMappingFile = queryDBMappingFile(strPath);
            if (!strMappingFile.isEmpty())
            {
                // Created here and not by the caller. The comparison with pNewDBMapper further
                // down tells the two apart when one has to be deleted.
                pDBMapper = new DBMapper(strMappingFile);
                const QString strServer = pDBDatabase->getServer(true);
                const QString strFile = pDBDatabase->getFileNameAndPath();
                // Opened a second time because the mapper is given to a database when it is
                // opened. The caller's object stays open beside it.
                pReopened.reset(pDBInterface->openDatabase(strServer, strFile, QString(), pDBMapper, true));
                if (!pReopened)
                {
                    AppWin::setCancelRequested(true);
                    bValid = false;
                    return;
                }
                // pReopened keeps the ownership and closes the database when the constructor ends.
                pDBDatabase = pReopened.get();
            }
        }
        // 6.
        if (pDBMapper)
        {
            // A broken mapping file does not forbid loading. The user decides, and after a Yes the
            // steps below go on with this mapper.
            if (!pDBMapper->isValid())
            {
                AppWin::endWait();
                const QString strText =
                    tr("The mapping file '%1' seems to be corrupted.\n\nWould you like to continue loading the "
                       "database?\n(If you don't save any changes this will not destroy any data. But maybe not all "
                       "data can be loaded.)")
                        .arg(pDBMapper->getFileName());
                QM_LOG_ERROR(strText);
                if (Prompter::warning(pAppWin, tr("Invalid Mapping File"), strText, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Yes) != QMessageBox::Yes)
                {
                    AppWin::setCancelRequested(true);
                    bValid = false;
                    return;
                }
            }
            else if (pDBMapper->isLoadInSafeMode())
                bReadOnly = true;
        }
        // 7. Mapping files describe Notes databases; an XML file read
        // through one opens read-only without the question.
        if (pDBMapper && !bReadOnly && eInterfaceType != INTF_NOTES)
            bReadOnly = true;
        // A database that is read-only already needs no warning, since nothing can be written back
        // through the mapping.
        if (pDBMapper && !bReadOnly)
        {
            AppWin::endWait();
            DlgWarnOnLoadWithMappingFile aDlg(pAppWin);
            const int iResult = aDlg.exec();
            // Lets the closed dialog vanish from the screen. User input stays queued, so no click
            // can start anything in between.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // 1 is QDialog::Accepted and 1024 equals QMessageBox::Ok; either counts as consent.
            // Any other result, including closing the dialog, ends the load.
            if (iResult != 1 && iResult != 1024)
            {
                AppWin::setCancelRequested(true);
                bValid = false;
                // The reopened database was opened with this mapper, so it must go before the
                // mapper is deleted.
                pReopened.reset();
                // A mapper given by the caller is only forgotten, not deleted; one made in step 5
                // has no other owner.
                if (pDBMapper != pNewDBMapper)
                    delete pDBMapper;
                pDBMapper = nullptr;
                return;
            }
            bReadOnly = aDlg.isOpenReadonlyChecked();
        }

        // 8. - 10.
        construct(pNewDatabases, false, pDBDatabase, pDBMapper);
        // Stays set until step 31, after the relations are resolved and missing objects are
        // handled.
        bLoading = true;
        strSampleHierarchicalName.clear();
        bDepartmentsFromHierIDs = false;
        // Only the first line of the title counts: 'Sales', a line break and 'Template' give
        // 'Sales'.
        const QString strDBTitle = pDBDatabase->getTitle().section(QLatin1Char('\n'), 0, 0);
        // An empty title in the database does not wipe out the one the caller gave. Both title
        // fields are set alike, so that loading does not look like a change of title.
        if (!strDBTitle.isEmpty() || strTitle.isEmpty())
        {
            strTitle = strDBTitle;
            strOldTitle = strDBTitle;
        }
        AppWin::showWait(tr("Loading database..."));

        // 11. Access rights.
        pDBDatabase->loadDatabaseACL(&aDatabaseACL);
        // Needs the access list loaded on the line before. A user without sufficient rights is
        // stopped here, before any item is read.
        if (!evaluateCurrentUsersAccessRights(pDBInterface->getUserName(true)))
        {
            if (pAppWin)
                pAppWin->hideProgressBar();
            AppWin::endWait();
            bValid = false;
            return;
        }
        // 12.
        QElapsedTimer aTimer;
        // Started after the mapping questions, so their waiting time is not counted. A question
        // during the steps below does count, as the clock simply runs on.
        aTimer.start();
        // Colons are taken out, so '8525:1A2B' becomes '85251A2B'. saveDatabaseIcon accepts
        // hexadecimal digits only and would refuse the form with a colon.
        strReplicaID = pDBDatabase->getReplicaID().remove(QLatin1Char(':'));
        strLastModified = pDBDatabase->getLastModifiedTimeDateAsString();
        strUserName = pDBInterface->getUserName(true);
        // 13.
        enableCancel(true);
        // Emptied before the pointer is set. The pointer is valid for the time of loading only and
        // is set back to null in step 32.
        aMissingObjectsOnStart.clear();
        pMissingObjectsOnStart = &aMissingObjectsOnStart;

        // 14. The keyword groups; the items' own keyword fields add the tags
        // they carry while they load.
        bool bResult = loadKeywords(pDBInterface, pDBDatabase);
        // Tests only for a cancel. A false from loadKeywords is kept in bResult and takes effect
        // at the next tested step.
        if (!betweenStepsCheck())
        {
            bValid = false;
            return;
        }
        // 15. The translation's answer does not count: a database in any
        // language loads.
        eLanguage = pDBDatabase->getLanguageCode();
        // Code 0 is replaced before the lookup below, so that a translation is always asked for
        // with a definite code.
        if (eLanguage == 0)
            eLanguage = 31;
        // Translations stay loaded for the application, so a second database in the same language
        // does not read them again.
        if (pAppWin && !pAppWin->getLanguages().isThisLanguageLoaded(eLanguage))
            pAppWin->getLanguages().loadTranslations(eLanguage);

        // 16. - 23. The kinds, each tested: a failed step stops loading.
        auto tested = [&](bool bStep) {
            // bResult gathers the results: once false, it makes every later tested step fail even
            // if that step itself succeeded. The events run only if all went well. The step's own
            // loading is already done when this function is called, because it is the argument.
            bResult = bStep && bResult;
            return bResult && betweenStepsCheck();
        };
        // Remembers that the shared table has delivered the persons, as loadPersons would empty
        // and refill the collection.
        bool bPersonsLoaded = false;
        // With a shared table the branch for departments is skipped as a whole, whatever
        // supportsDepartments() says.
        if (pDBMapper && pDBMapper->doPersonsAndDepartmentsShareOneTable())
        {
            if (!tested(loadPersonsAndDepartments(pDBInterface, pDBDatabase)))
            {
                bValid = false;
                return;
            }
            bPersonsLoaded = true;
        }
        else if (supportsDepartments() && !tested(loadDepartments(pDBInterface, pDBDatabase)))
        {
            bValid = false;
            return;
        }
        // A kind the database does not support is passed over and not treated as a failure; only a
        // supported kind that fails ends the load.
        if (supportsWorkgroups() && !tested(loadWorkgroups(pDBInterface, pDBDatabase)))
        {
            bValid = false;
            return;
        }
        if (supportsRoles() && !tested(loadRoles(pDBInterface, pDBDatabase)))
        {
            bValid = false;
            return;
        }
        // The list is filled while persons are read. It is empty here unless the shared table has
        // been read already, and then this early call is skipped. Step 29 calls the method again
        // with the final list.
        if (strListSourceDBField.isEmpty())
            bResult = computeVersionBuildAndLanguage(strListSourceDBField) && bResult;
        if (!bPersonsLoaded && supportsPersons())
        {
            // The existence of the view is looked up only for a Domino directory; for other
            // databases the first condition ends the test.
            const bool bViewEntries =
                isDominoDirectory() &&
                pDBDatabase->doesThisTableExist(QStringLiteral("vaQLMExportPersons"), DB_TABLE_UNSPECIFIED);
            if (!tested(bViewEntries ? loadPersonsFromViewEntries(pDBInterface, pDBDatabase)
                                     : loadPersons(pDBInterface, pDBDatabase)))
            {
                bValid = false;
                return;
            }
        }
        // Must stay before the servers, because loadMaterials empties the collection both kinds
        // share.
        if (supportsMaterials() && !tested(loadMaterials(pDBInterface, pDBDatabase)))
        {
            bValid = false;
            return;
        }
        // Servers are known only through a mapping file that supports them; without a mapper this
        // step does not exist.
        if (pDBMapper && pDBMapper->supportsServers() && !tested(loadServers(pDBInterface, pDBDatabase)))
        {
            bValid = false;
            return;
        }
        // Not a tested step: perspectives that fail to load leave the organization usable, and
        // only a cancel stops the load at the check below.
        if (supportsPerspectives())
            bResult = loadPerspectivesCompletely(pDBInterface, pDBDatabase) && bResult;
        if (!betweenStepsCheck())
        {
            bValid = false;
            return;
        }
        // 24. Departments from the persons' hierarchical names.
        if (aDepartments.isEmpty() && !strSampleHierarchicalName.isEmpty())
        {
            // Reached only when no department was loaded and at least one person supplied a
            // hierarchical name. The user sees that name as a sample and chooses which of its
            // levels become departments.
            bool bOrganization = false;
            bool bCountry = false;
            bool bCountryBelowOrganization = true;
            if (askGenerateDepartmentsFromHierIDs(pAppWin, &bOrganization, &bCountry, &bCountryBelowOrganization,
                                                  strSampleHierarchicalName))
            {
                // Called before the old bResult is looked at, so the departments are created even
                // if an earlier untested step failed.
                bResult = aPersons.createDepartmentsFromIDs(pAppWin, bOrganization, bCountry,
                                                            bCountryBelowOrganization) &&
                          bResult;
                bDepartmentsFromHierIDs = true;
            }
        }
        if (!betweenStepsCheck())
        {
            bValid = false;
            return;
        }
        // 25. The items hold their tags now: the paths resolved while
        // reading them are not needed any more.
        aHashKeywordPathsWhileLoading.clear();
        // The keyword and category paths are dropped before the relations, the department and
        // workgroup lookups only after computeRelations has run.
        aHashCategoryPathsWhileLoading.clear();
        computeRelations();
        aDepartmentKeysWhileLoading = LookupsWhileLoading();
        aWorkgroupNamesWhileLoading = LookupsWhileLoading();
        aDepartmentNamesWhileLoading = DepartmentNamesWhileLoading();
        if (!betweenStepsCheck())
        {
            bValid = false;
            return;
        }
        // 26.
        iLoadTimeMs = aTimer.elapsed();
        // Two texts are made from one number: this one is translated and uses the user's number
        // format, the log line keeps a fixed form. Six significant digits are shown, so 12345 ms
        // give 12.345 seconds.
        const QString strTime = tr("Elapsed time for loading: %L1 seconds (database: %2)")
                                    .arg(QLocale().toString(iLoadTimeMs * 0.001, 'g', 6), strPath);
        QM_LOG_INFO(QStringLiteral("Elapsed time for loading: %1 seconds (database: %2)")
                        .arg(QString::number(iLoadTimeMs * 0.001, 'g', 6), strPath));
        strLoadingSummary = strTime;
        // A file whose bytes do not fit its declared encoding was read with
        // some letters replaced: the user learns it here, the log names the
        // file.
        if (DBDatabaseXML* pXML = qobject_cast<DBDatabaseXML*>(pDBDatabase))
            if (pXML->getXMLInterface() && pXML->getXMLInterface()->hasEncodingErrors())
            {
                // A file without a declared encoding is read as UTF-8 by the XML standard, so that
                // name is shown for an empty declaration.
                const QString strEncoding = pXML->getXMLInterface()->getDeclaredEncoding();
                strLoadingSummary +=
                    tr(" The file is not valid in its declared encoding '%1': some letters may be wrong.")
                        .arg(strEncoding.isEmpty() ? QStringLiteral("UTF-8") : strEncoding);
            }
        if (pAppWin)
            pAppWin->myWait(false, strLoadingSummary, 5000);
        // 27.
        strListLastMissingNames = aMissingObjectsOnStart.getNamesInOrder();
        // May change or use up the gathered objects and step 32 empties them, so their names were
        // copied on the line before.
        bResult = aMissingObjectsOnStart.handleMissingObjects() && bResult;
        // 28.
        checkAfterLoading();
        // 29.
        computeVersionBuildAndLanguage(strListSourceDBField);
        // 30.
        enableCancel(false);
        // 31.
        if (strPath.isEmpty())
            strPath = pDBDatabase->getFileNameAndPath();
        // Comes after the path was completed from the database, since the list of recent files
        // needs a path to open again.
        if (!strPath.isEmpty() && pAppWin)
            pAppWin->updateLastOpenedFiles(this);
        bLoading = false;
        // 32.
        pMissingObjectsOnStart = nullptr;
        // The pointer was taken back first, so nothing can be added through it to a collection
        // that is already done with.
        aMissingObjectsOnStart.clear();
        // The colour tool bar learns the colours this database uses.
        if (pAppWin && pAppWin->getColorToolBar())
            pAppWin->getColorToolBar()->checkOrgaDBIn(this, aListDepartmentColors, aListWorkgroupColors);
        // 33. From the first loaded database on, the drag-and-drop tool
        // windows follow the changes.
        if (pAppWin)
        {
            pAppWin->bDragDropToolsActive = true;
            pAppWin->updateDragDropBoxes(DRAG_MODE_NONE, this, true, true, true, false, false, false);
        }

        // 34. Register and show. A database without a usable window could
        // not be closed from the user interface: the load fails instead.
        if (pDatabases)
        {
            // Registered before the window is made, so that the window finds this database as the
            // current one.
            pDatabases->addDatabase(this);
            pDatabases->pCurrentOrgaDB = this;
        }
        if (pAppWin)
        {
            // The window is built for a completely loaded database: items, relations and colours
            // are in place.
            ExplorerMDI* pWindow = new ExplorerMDI(nullptr, this, bOpenDefaultView);
            if (!pWindow->isValid())
            {
                QM_LOG_ERROR("The document window is invalid");
                delete pWindow;
                bValid = false;
                return;
            }
            // Remembered only once the window has proved valid; a rejected one is deleted above
            // and leaves no pointer behind.
            pExplorerMDI = pWindow;
            pAppWin->addExplorerMDI(pWindow);
            pAppWin->updateMenusAndToolBars();
        }
        // 35.
        if (DBDatabaseXML* pXML = qobject_cast<DBDatabaseXML*>(pDBDatabase))
        {
            // An XML database keeps the settings it was read with. An unknown encoding is replaced
            // by UTF-16, so that eXMLEncoding always holds a usable value for XML.
            eXMLEncoding = pXML->getXMLEncoding() == XML_ENCODING_UNKNOWN ? XML_ENCODING_UTF16 : pXML->getXMLEncoding();
            bEncodePicturesInXML = pXML->isEncodePicturesInXML();
            bCompressPicturesInXML = pXML->isCompressPicturesInXML();
        }
        else
        {
            // Other databases have no XML settings of their own and take the user's defaults.
            MySettings aSettings;
            eXMLEncoding = aSettings.getDefaultXMLEncoding();
            bEncodePicturesInXML = aSettings.isEncodePicturesInXMLFiles();
            bCompressPicturesInXML = aSettings.isCompressPicturesInXMLFiles();
        }
        // 36. - 37.
        if (pAppWin)
            pAppWin->hideProgressBar();
        AppWin::showWait(tr("Loading database icon..."));
        aDatabaseIcon = pDBDatabase->getDatabaseIconAsPixmap();
        // Needs the interface type and the replica ID set in earlier steps; its result is not
        // looked at, as a missing icon is no reason to refuse a database.
        saveDatabaseIcon();
        // Comes after the saving, so the row is refreshed with the icon file already in place.
        if (pAppWin && pAppWin->getDesktopWindow())
            pAppWin->updateDesktopWindowRow(DESKTOP_ROW_RECENT_DATABASES);
        AppWin::endWait();
        // Draws attention for up to five seconds if the user has switched to another window during
        // a long load.
        if (pAppWin)
            QApplication::alert(pAppWin, 5000);
        // The gathered result only steers the steps above. Whether the database counts as loaded
        // rests with bValid alone.
        Q_UNUSED(bResult)
    }
    catch (const std::exception& rException)
    {
        // A half-loaded database must not count as loaded.
        bValid = false;
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    if (!bValid)
    {
        bLoading = false;
        aHashKeywordPathsWhileLoading.clear();
        aHashCategoryPathsWhileLoading.clear();
        aDepartmentKeysWhileLoading = LookupsWhileLoading();
        aWorkgroupNamesWhileLoading = LookupsWhileLoading();
        aDepartmentNamesWhileLoading = DepartmentNamesWhileLoading();
        pMissingObjectsOnStart = nullptr;
        AppWin::endWait();
    }
}

// False means stop. The request is tested before the events, to leave at once, and again after
// them, because the click on Cancel may only be delivered while they run. The events take at most
// 50 ms, so the check can stand between any two steps.
bool OrganizationDB::betweenStepsCheck()
{
    QM_GUARD_BEGIN
    if (AppWin::isCancelRequested())
        return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (AppWin::isCancelRequested())
        return false;
    // On for the next step: a loader that ran the events may have switched it off.
    enableCancel(true);
    return true;
    QM_GUARD_END(false)
}

// Having nothing to save, no icon or no replica ID, counts as success. False means a refused ID,
// an unhandled interface type or a file that could not be written.
bool OrganizationDB::saveDatabaseIcon()
{
    QM_GUARD_BEGIN
    if (aDatabaseIcon.isNull() || strReplicaID.isEmpty())
        return true;
    // The replica ID of an XML file is free text of the file: only a plain
    // hexadecimal one names a picture file, nothing else may reach a path.
    static const QRegularExpression aHex(QStringLiteral("^[0-9A-Fa-f]{1,64}$"));
    // The whole text must match. A slash, a dot or more than 64 characters are refused, so the ID
    // cannot lead out of the icon directory.
    if (!aHex.match(strReplicaID).hasMatch())
    {
        QM_LOG_WARN(QStringLiteral("The replica ID is no hexadecimal number; no icon is saved: ") + strReplicaID);
        return false;
    }
    const QString strDir = AppWin::getAppDataDir4DesktopItems();
    // A directory that already exists is fine for mkpath. If it cannot be created, the saving at
    // the end fails and gives the false.
    if (!QDir().mkpath(strDir))
        QM_LOG_ERROR(QStringLiteral("The directory '%1' could not be created.").arg(strDir));
    QString strFile;
    // The suffix keeps the kinds apart: replica ID 'A1B2' gives 'A1B2.png' for a Notes database
    // and 'A1B2_xml.png' for an XML file, so neither overwrites the other's icon.
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        strFile = strDir + QLatin1Char('/') + strReplicaID + QStringLiteral(".png");
        break;
    case INTF_XML:
        strFile = strDir + QLatin1Char('/') + strReplicaID + QStringLiteral("_xml.png");
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eDBInterfaceType: ") + QString::number(int(eInterfaceType)));
        return false;
    }
    return aDatabaseIcon.save(strFile);
    QM_GUARD_END(false)
}

// Finds the name for the question and leaves the rest to the overload below. Without a database
// the name is empty, and the question is asked without one.
bool OrganizationDB::askContinueLoading(DBDatabase* pDBDatabase, DATABASE_TABLE_TYPE eTableType)
{
    QM_GUARD_BEGIN
    return askContinueLoading(pDBDatabase ? pDBDatabase->getFirstTableName(eTableType) : QString(), eTableType);
    QM_GUARD_END(false)
}

// True only after an explicit Yes. A loader passes the answer on as its own result, so No ends the
// whole load. The texts differ by kind; the table name is included when it is known.
bool OrganizationDB::askContinueLoading(const QString& strViewName, DATABASE_TABLE_TYPE eTableType)
{
    QM_GUARD_BEGIN
    QString strKind;
    QString strTitleText;
    switch (eTableType)
    {
    // Address-book tables share the wording of the ordinary ones: for the user both hold persons.
    case DB_TABLE_PERSONS:
    case DB_TABLE_ADDRESSBOOK_PERSONS:
        strKind = tr("persons");
        strTitleText = tr("Loading Persons Failed");
        break;
    case DB_TABLE_DEPARTMENTS:
        strKind = tr("departments");
        strTitleText = tr("Loading Departments Failed");
        break;
    case DB_TABLE_WORKGROUPS:
    case DB_TABLE_ADDRESSBOOK_GROUPS:
        strKind = tr("workgroups");
        strTitleText = tr("Loading Workgroups Failed");
        break;
    case DB_TABLE_ROLES:
        strKind = tr("roles");
        strTitleText = tr("Loading Roles Failed");
        break;
    case DB_TABLE_MATERIALS:
        strKind = tr("materials");
        strTitleText = tr("Loading Material Ressources Failed");
        break;
    case DB_TABLE_SERVERS:
        strKind = tr("servers");
        strTitleText = tr("Loading Servers Failed");
        break;
    case DB_TABLE_PERSPECTIVES:
        strKind = tr("perspectives");
        strTitleText = tr("Loading Perspectives Failed");
        break;
    case DB_TABLE_TEXT_BOXES:
        strKind = tr("text boxes");
        strTitleText = tr("Loading Text Boxes Failed");
        break;
    case DB_TABLE_KEYWORDS:
        strKind = tr("keywords");
        strTitleText = tr("Loading Keywords Failed");
        break;
    default:
        // An unlisted type still leads to the question, only with an empty kind and title. A new
        // table type needs a case of its own above.
        QM_LOG_WARN(QStringLiteral("Unspecified table type: ") + QString::number(int(eTableType)));
        break;
    }
    const QString strText =
        strViewName.isEmpty()
            ? tr("The view or table for loading %1 could not be opened.\n\nContinue loading?").arg(strKind)
            : tr("The view or table '%1' for loading %2 could not be opened.\n\nContinue loading?")
                  .arg(strViewName, strKind);
    // No is the preset button, so confirming without reading stops the load instead of continuing
    // with a kind missing.
    return Prompter::warning(nullptr, strTitleText, strText, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
    QM_GUARD_END(false)
}

// Returns an empty text both when the user declines and when there is nothing to offer; the
// constructor treats the two alike and loads without a mapping.
QString OrganizationDB::queryDBMappingFile(const QString& strDBPath)
{
    QM_GUARD_BEGIN
    SelectMappingFileDlg aDlg(pAppWin, strDBPath);
    // The dialog searches for files while it is constructed. If it found none it is never shown,
    // and the user is not bothered with an empty list.
    if (!aDlg.bMappingFilesFound)
        return QString();
    const int iResult = aDlg.exec();
    // The same two results count as consent as in the constructor's mapping question.
    if (iResult == 1 || iResult == 1024)
        return aDlg.getMappingFile();
    return QString();
    QM_GUARD_END(QString())
}

// Finds the database that holds the settings. It returns the current one when no separate one is
// configured, a newly opened one when it is, and null on failure. A result other than
// pDBCurrentDatabase belongs to the caller, so the two must be compared before anything is
// deleted.
DBDatabase* OrganizationDB::getSettingsDatabase(DBInterface* pDBInterface, DBDatabase* pDBCurrentDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBInterface)
    {
        QM_WARN_NULL(pDBInterface);
        return pDBCurrentDatabase;
    }
    if (!pDBCurrentDatabase)
    {
        QM_WARN_NULL(pDBCurrentDatabase);
        return nullptr;
    }
    // The usual case: without a mapping that asks for it, no table is read and no second database
    // is opened.
    if (!pDBMapper || !pDBMapper->isSeparateSettingsDatabase())
        return pDBCurrentDatabase;

    // The configuration document of the current database names the
    // settings database: for this user at this location, for this user,
    // for this server, or for everyone.
    AppWin::showWait(tr("Accessing separate settings database..."));
    const QString strSettingsView = QStringLiteral("va_HiddenAdminBriselConfSet");
    DBTable* pTable = pDBCurrentDatabase->loadUnspecifiedTable({strSettingsView}, false);
    if (!pTable)
    {
        // A missing view gives null, whereas a view without a fitting document gives the current
        // database further down.
        QM_LOG_WARN(QStringLiteral("The table ") + strSettingsView + QStringLiteral(" is missing in the current database."));
        return nullptr;
    }
    const QString strUser = pDBInterface->getUserName(false);
    const QString strLocation = pDBInterface->getLocationName();
    QStringList strListKeys;
    // Added only if both parts are known; otherwise the key would name just half of the pair.
    if (!strUser.isEmpty() && !strLocation.isEmpty())
        strListKeys << strUser + strLocation;
    strListKeys << strUser + QStringLiteral("*");
    const QString strCurrentServer = pDBCurrentDatabase->getServer(false);
    if (!strCurrentServer.isEmpty())
        strListKeys << strCurrentServer;
    // The keys run from the narrowest to the widest. For user 'U1' at location 'Office' on server
    // 'S1' they are 'U1Office', 'U1*', 'S1' and '*'.
    strListKeys << QStringLiteral("*");
    DataSet* pConfig = nullptr;
    // Stops at the first hit, so a document for this user wins over the one for everyone.
    for (const QString& strKey : qAsConst(strListKeys))
        if ((pConfig = pTable->findDocumentByKey(DATA_SET_UNSPECIFIED, strKey)))
            break;
    if (!pConfig)
    {
        // No document was found, so only the table needs closing before the return.
        pDBCurrentDatabase->closeTable(pTable);
        QM_LOG_WARN(QStringLiteral("No config document found."));
        return pDBCurrentDatabase;
    }
    QString strServer = pConfig->loadTextField(QStringLiteral("RepDBServer"));
    QString strSettingsPath = pConfig->loadTextField(QStringLiteral("RepDBPath"));
    const QString strReplicaID = pConfig->loadTextField(QStringLiteral("RepDBReplicaID"));
    // A star or an empty field means the server of the current database. That name may be empty
    // too, which stands for a local database.
    if (strServer.isEmpty() || strServer == QLatin1String("*"))
        strServer = strCurrentServer;
    // The part up to and including the last slash replaces the placeholder: with 'dir/org.nsf'
    // loaded, the placeholder followed by 'conf.nsf' becomes 'dir/conf.nsf'. A path without a
    // slash gives an empty replacement.
    const int iLastSlash = strPath.lastIndexOf(QLatin1Char('/'));
    strSettingsPath.replace(QStringLiteral("<%CURRENTPATH>"), iLastSlash < 0 ? QString() : strPath.left(iLastSlash + 1));
    // All three fields are copied by now. The document is released before the table it came from
    // is closed.
    delete pConfig;
    pDBCurrentDatabase->closeTable(pTable);
    AppWin::showWait(tr("Accessing separate settings database..."));

    // Opens a database and hands it out only if it is valid. Without a path and a replica ID there
    // is nothing to look for. The replica ID goes along in both attempts below.
    const auto openValid = [&](const QString& strOpenServer, const QString& strOpenPath) -> DBDatabase* {
        if (strOpenPath.isEmpty() && strReplicaID.isEmpty())
            return nullptr;
        DBDatabase* pDB = pDBInterface->openDatabase(strOpenServer, strOpenPath, strReplicaID, nullptr, false);
        if (pDB && pDB->isValid())
            return pDB;
        delete pDB;
        return nullptr;
    };
    // A local database first tries the copy beside it.
    if (pDBCurrentDatabase->getServerName().isEmpty())
    {
        const QString strCurrentFile = pDBCurrentDatabase->getFileNameAndPath();
        const QFileInfo aCurrent(strCurrentFile);
        // A relative path counts from the Notes data directory: 'apps/org.nsf' with the data
        // directory '/data' gives '/data/apps'.
        const QString strDirectory =
            aCurrent.isAbsolute() ? aCurrent.absolutePath()
                                  : pDBInterface->getDataDirectory() + QLatin1Char('/') + QFileInfo(strCurrentFile).path();
        // Only the file name of the configured path is used: 'conf/set.nsf' is looked for as
        // 'set.nsf' in the directory of the current database.
        const QString strCandidate =
            strSettingsPath.isEmpty()
                ? QString()
                : QDir::toNativeSeparators(strDirectory + QLatin1Char('/') + QFileInfo(strSettingsPath).fileName());
        // The empty server name keeps this attempt local. A failure is silent, as the configured
        // place is still to be tried.
        if (DBDatabase* pBeside = openValid(QString(), strCandidate))
            return pBeside;
    }
    if (DBDatabase* pNamed = openValid(strServer, strSettingsPath))
        return pNamed;

    // Both attempts have failed, and the question needs the wait state ended.
    AppWin::endWait();
    const QString strShownServer = strServer.isEmpty() ? tr("local") : strServer;
    // Null is returned after either answer. The difference lies in the cancel request: Yes goes on
    // without keywords, anything else makes the next betweenStepsCheck stop the load.
    if (Prompter::warning(pAppWin, tr("Database Not Found"),
                          tr("There is a separate settings database specified which holds the keywords for the "
                             "database you are about to load. This settings database cannot be opened.\n\nServer: "
                             "'%1'\nSettings database: '%2'\n\nWould you like to continue without loading keywords?")
                              .arg(strShownServer, strSettingsPath),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        AppWin::setCancelRequested(true);
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Called with the list taken from a person record: entry 0 is used as version, entry 1 as build. A
// list of fewer than three entries leaves strVersion as it was.
bool OrganizationDB::computeVersionBuildAndLanguage(const QStringList& strListSourceDB)
{
    QM_GUARD_BEGIN
    if (strListSourceDB.count() >= 3 && !strListSourceDB.first().isEmpty())
        strVersion = strListSourceDB.first();
    // An XML database has no build number and always gets -1. Otherwise a number is computed only
    // while the field still holds -1.
    if (eInterfaceType == INTF_XML)
        iBuildNumber = -1;
    else if (iBuildNumber == -1)
        iBuildNumber = computeBuildNumber(strListSourceDB);
    return true;
    QM_GUARD_END(false)
}

// Tries the sources in order: a positive number already known, the list's second entry, a value
// derived from the version, and at last 0. The version must be set before, as
// computeVersionBuildAndLanguage does.
int OrganizationDB::computeBuildNumber(const QStringList& strListSourceDB)
{
    QM_GUARD_BEGIN
    if (iBuildNumber > 0)
        return iBuildNumber;
    // The second entry is used only if no entry of the whole list contains a slash. A second entry
    // of '650 beta' gives 650; one that starts without a digit gives 0 and still ends the search.
    if (!strListSourceDB.join(QLatin1Char(',')).contains(QLatin1Char('/')) && strListSourceDB.count() >= 2 &&
        !strListSourceDB.at(1).isEmpty())
    {
        iBuildNumber = leadingNumber(strListSourceDB.at(1));
        return iBuildNumber;
    }
    if (!strVersion.isEmpty())
    {
        const int iMajor = leadingNumber(strVersion);
        // Only the major version counts: '4.6' gives 1, '5.0' and '6.5' give 630, '8.5' gives 700.
        // A version starting with a letter has major number 0 and so gives 1.
        iBuildNumber = iMajor < 5 ? 1 : (iMajor <= 6 ? 630 : 700);
        return iBuildNumber;
    }
    return 0;
    QM_GUARD_END(0)
}

// True only for a Notes database read through a mapper whose address-book type is 2. The
// constructor uses it to choose between loadPersons and loadPersonsFromViewEntries.
bool OrganizationDB::isDominoDirectory() const
{
    QM_GUARD_BEGIN
    if (eInterfaceType != INTF_NOTES || !pDBMapper)
        return false;
    switch (eAddressbookType)
    {
    case 0:
    case 1:
    case 3:
        return false;
    case 2:
        return true;
    default:
        // A type not listed here counts as no directory but is logged, so that a new value does
        // not go unnoticed.
        QM_LOG_WARN(QStringLiteral("Unhandled eAddressbookType: %1").arg(eAddressbookType));
        return false;
    }
    QM_GUARD_END(false)
}

// The wider test of the two: types 1 and 2 both count, so whatever isDominoDirectory accepts is
// accepted here as well.
bool OrganizationDB::isLotusNotesAddressbook() const
{
    QM_GUARD_BEGIN
    if (eInterfaceType != INTF_NOTES || !pDBMapper)
        return false;
    switch (eAddressbookType)
    {
    case 0:
    case 3:
        return false;
    case 1:
    case 2:
        return true;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eAddressbookType: %1").arg(eAddressbookType));
        return false;
    }
    QM_GUARD_END(false)
}

// Falls back to the source list because computeVersionBuildAndLanguage takes the version only from
// lists of three or more entries. A list with the single entry '6.5' leaves strVersion unset, and
// '6.5' is still returned here. Without either the result is empty.
QString OrganizationDB::getVersion() const
{
    if (!strVersion.isEmpty())
        return strVersion;
    return strListSourceDBField.isEmpty() ? QString() : strListSourceDBField.first();
}
