/*
 * Keeps the collections of persons, departments, workgroups, roles and material resources of one
 * database, with its keyword and category trees, and tells the views about changes. Insertions go
 * into the matching collection first and reach the document window only on success; renames run
 * through resortItem. Changes to existing items pass through itemChanged to somethingChanged,
 * which marks the window and enables saving unless a bulk operation runs or the database is
 * read-only. The window is optional throughout: getExplorerMDI gives null without a valid one, and
 * its callers test for that.
 */
#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Databases/Databases.h"
#include "DesktopWindow/DesktopWindow.h"
#include "DragAndDrop/DragMode.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/SaveFunctions.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>


// Makes a new, empty XML database. Without a list of databases it gets no title, no list entry and
// no window. The order counts: the settings are in place after construct, and the database is in
// the list and current before its window is built.
OrganizationDB::OrganizationDB(Databases* pNewDatabases, DBInterface*, bool bMarkNew, bool bOpenDefaultView)
    : aDatabaseACL(this), aPersons(this), aDepartments(this), aWorkgroups(this), aRoles(this), aMaterials(this),
      aKeywords(this, false, TAG_TYPE_KEYWORD), aCategories(this, false, TAG_TYPE_CATEGORY)
{
    QM_GUARD_BEGIN
    eInterfaceType = INTF_XML;
    // A file that is only being created has no rights to load; without full
    // rights it could not be edited or saved.
    aDatabaseACL.setValues(DatabaseACL::ACL_MANAGER, 0);
    if (bMarkNew)
        setNew();
    // The first free title of "New XML Database", ":2", ":3", ... for a
    // database of the list (one built in memory by a tool keeps none).
    if (pNewDatabases)
    {
        strTitle = tr("New XML Database");
        strOldTitle = strTitle;
        // The counter starts at 2 and is appended to the plain title each time, not to the last
        // attempt: with "New XML Database" and "New XML Database:2" loaded, the result is "New XML
        // Database:3".
        for (int i = 2; pNewDatabases->isADatabaseWithThisTitleLoaded(strTitle); ++i)
            strTitle = strOldTitle + QStringLiteral(":%1").arg(i);
    }
    {
        // A new file is saved the way the user last chose.
        MySettings aSettings;
        eXMLEncoding = aSettings.getDefaultXMLEncoding();
        bEncodePicturesInXML = aSettings.isEncodePicturesInXMLFiles();
        bCompressPicturesInXML = aSettings.isCompressPicturesInXMLFiles();
    }
    construct(pNewDatabases, false, nullptr, nullptr);
    // From here on itemChanged marks the database as changed, which it leaves out while loading.
    bLoading = false;
    if (pNewDatabases)
    {
        if (pAppWin)
        {
            pAppWin->bDragDropToolsActive = true;
            pAppWin->updateDragDropBoxes(DRAG_MODE_NONE, this, true, true, true, false, true, true);
        }
        pNewDatabases->addDatabase(this);
        pNewDatabases->pCurrentOrgaDB = this;
        if (pAppWin)
        {
            ExplorerMDI* pWindow = new ExplorerMDI(nullptr, this, bOpenDefaultView);
            pExplorerMDI = pWindow;
            pAppWin->addExplorerMDI(pWindow);
            pAppWin->updateMenusAndToolBars();
        }
    }
    // An empty tree has nothing to save yet.
    aKeywords.getRoot()->resetDirty();
    aCategories.getRoot()->resetDirty();
    AppWin::endWait();
    QM_GUARD_END_VOID
}

OrganizationDB::~OrganizationDB()
{
    // The statistics window shows this database's items: it goes first.
    closeBugReport();
}

// ---- modified marks ----

bool OrganizationDB::isDirty() const
{
    // Either source is enough: unsaved contents or the database's own mark.
    QM_GUARD_BEGIN
    return isThereSomethingToSave() || DirtyMarker::isDirty();
    QM_GUARD_END(false)
}

// The own mark is set first and in any case. somethingChanged may return early, in a bulk
// operation or for a read-only database, and then window and save actions hear nothing although
// isDirty is already true.
void OrganizationDB::setDirty()
{
    QM_GUARD_BEGIN
    DirtyMarker::setDirty();
    somethingChanged();
    QM_GUARD_END_VOID
}

// Takes back the window's mark and the database's own. isDirty also asks isThereSomethingToSave,
// which this method does not touch.
void OrganizationDB::resetDirty()
{
    QM_GUARD_BEGIN
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->setWindowModified(false);
    DirtyMarker::resetDirty();
    QM_GUARD_END_VOID
}

// ---- change notification ----

void enableSaveFunctionsFor(const OrganizationDB* pOrgaDB, bool bEnable)
{
    // For the database of the active window the save functions follow bEnable both ways. For one
    // in the background only true has an effect: it enables "save all", while false leaves that
    // action alone, as other databases may still need it.
    QM_GUARD_BEGIN
    if (!pAppWin)
        return;
    const ExplorerMDI* pActive = pAppWin->getActiveExplorerMDI();
    if (pOrgaDB && pActive && pActive->getOrgaDB() == pOrgaDB)
    {
        pAppWin->enableSaveFunctions(bEnable);
        return;
    }
    if (bEnable)
        if (QAction* pSaveAll = pAppWin->getAction(AppWin::AA_FILE_SAVE_ALL))
            pSaveAll->setEnabled(true);
    QM_GUARD_END_VOID
}

// The one place that shows a change to the user. During a bulk operation it does nothing, so
// whoever sets the bulk flag has to see to it that the window is told afterwards.
void OrganizationDB::somethingChanged()
{
    QM_GUARD_BEGIN
    if (bBulkOperation || bReadOnly)
        return;
    // Only when the mark changes: each call tells the window's frame,
    // which lays out and elides its title anew (tens of microseconds, a
    // few hundred after a pass over a large graph, and a drop of many
    // workgroups tells it once per workgroup).
    ExplorerMDI* pWindow = getExplorerMDI();
    if (pWindow && !pWindow->isWindowModified())
        pWindow->setWindowModified(true);
    // Asked for on each call, even if the window is marked already or there is no window.
    if (pAppWin)
        enableSaveFunctionsFor(this, true);
    QM_GUARD_END_VOID
}

// Property boxes and window are told even while loading; only the mark of an unsaved change waits
// for the end of it. A null item is logged and refused.
bool OrganizationDB::itemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_ERROR("!pItem)");
        return false;
    }
    if (!bLoading)
        somethingChanged();
    PropertyBoxNotices::itemChanged(pItem, true, true);
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->itemChanged(pItem);
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::itemAdded(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_ERROR("!pItem)");
        return false;
    }
    // A new item has been marked by its creator; only the views follow.
    PropertyBoxNotices::itemChanged(pItem, true, true);
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->itemAdded(pItem);
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::photoChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_ERROR("!pItem)");
        return false;
    }
    // The desktop's result is combined with this one by a call on the left of the &&, so the
    // desktop is told even when itemChanged failed.
    bool bResult = itemChanged(pItem);
    // The start desktop shows the photos of recent items.
    if (pAppWin)
        if (DesktopWindow* pDesktopWindow = pAppWin->getDesktopWindow())
            bResult = pDesktopWindow->photoChanged(pItem) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::itemHasBeenTagged(Item* pItem, const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    somethingChanged();
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->itemsHaveBeenTagged(pItem, aListTags);
    return true;
    QM_GUARD_END(false)
}

// The map serves as a set: a company named by many persons is entered once, and empty names are
// left out.
void OrganizationDB::addCompany(const QString& strCompany)
{
    QM_GUARD_BEGIN
    if (!strCompany.isEmpty() && !aMapCompanies.contains(strCompany))
        aMapCompanies.insert(strCompany, true);
    QM_GUARD_END_VOID
}

// ---- sorted insertion ----

bool OrganizationDB::insertPersonSorted(Person* pNewPerson, bool, bool bTellWindow)
{
    // A person needs a sort key to find a place in the collection, so one without it is refused
    // before anything is changed. The unnamed flag has no effect; the caller decides with
    // bTellWindow whether the window hears of it now.
    QM_GUARD_BEGIN
    if (!pNewPerson)
    {
        QM_WARN_NULL(pNewPerson);
        return false;
    }
    const QString strSortKey = pNewPerson->getSortKey();
    if (strSortKey.isEmpty())
    {
        QM_WARN_EMPTY(strSortKey);
        return false;
    }
    const bool bInserted = aPersons.insert(pNewPerson, false);
    // Called with the result even when the insertion failed, whereas the short names and the
    // window follow only a person who really was added.
    personNamesChanged(pNewPerson, bInserted);
    if (bInserted)
        shortNamesAdded(pNewPerson);
    if (bInserted && bTellWindow)
        tellWindowItemAdded(pNewPerson);
    return bInserted;
    QM_GUARD_END(false)
}

// Returns whether the collection took the department. On false the window is not told, so it never
// shows a department that the collection refused through this method.
bool OrganizationDB::insertDepartmentSorted(Department* pNewDepartment, bool, bool bTellWindow)
{
    QM_GUARD_BEGIN
    if (!pNewDepartment)
    {
        QM_LOG_DEBUG("pNewDepartment is NULL");
        return false;
    }
    const bool bInserted = aDepartments.insert(pNewDepartment, false);
    if (bInserted && bTellWindow)
        tellWindowItemAdded(pNewDepartment);
    return bInserted;
    QM_GUARD_END(false)
}

bool OrganizationDB::insertWorkgroupSorted(Workgroup* pNewWorkgroup, bool, bool bTellWindow)
{
    QM_GUARD_BEGIN
    if (!pNewWorkgroup)
    {
        QM_WARN_NULL(pNewWorkgroup);
        return false;
    }
    const bool bInserted = aWorkgroups.insert(pNewWorkgroup, false);
    if (bInserted && bTellWindow)
        tellWindowItemAdded(pNewWorkgroup);
    return bInserted;
    QM_GUARD_END(false)
}

bool OrganizationDB::insertRoleSorted(Role* pNewRole, bool, bool bTellWindow)
{
    QM_GUARD_BEGIN
    if (!pNewRole)
    {
        QM_WARN_NULL(pNewRole);
        return false;
    }
    const bool bInserted = aRoles.insert(pNewRole, false);
    if (bInserted && bTellWindow)
        tellWindowItemAdded(pNewRole);
    return bInserted;
    QM_GUARD_END(false)
}

// Like persons, material resources have short names that must be entered after a successful
// insertion; departments, workgroups and roles do without this step.
bool OrganizationDB::insertMaterialSorted(Material* pNewMaterial, bool, bool bTellWindow)
{
    QM_GUARD_BEGIN
    if (!pNewMaterial)
    {
        QM_WARN_NULL(pNewMaterial);
        return false;
    }
    const bool bInserted = aMaterials.insert(pNewMaterial, false);
    if (bInserted)
        shortNamesAdded(pNewMaterial);
    if (bInserted && bTellWindow)
        tellWindowItemAdded(pNewMaterial);
    return bInserted;
    QM_GUARD_END(false)
}

// Does nothing for a database without a window, such as one built in memory.
void OrganizationDB::tellWindowItemAdded(Item* pItem)
{
    QM_GUARD_BEGIN
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->itemAdded(pItem);
    QM_GUARD_END_VOID
}

// ---- construction and the mapping file ----

void OrganizationDB::construct(Databases* pNewDatabases, bool bMarkChanged, DBDatabase* pDBDatabase,
                               DBMapper* pNewDBMapper)
{
    // The mapper is stored first because takeSettingsFromDBMapper reads it from the member. A null
    // mapper is allowed and means the built-in defaults. The "changed" flags of the deletion lists
    // start as false, so nothing counts as deleted yet.
    QM_GUARD_BEGIN
    pDatabases = pNewDatabases;
    pDBMapper = pNewDBMapper;
    aMissingObjectsOnStart.setOrgaDB(this);
    bDeletedPersonsChanged = false;
    bDeletedDepartmentsChanged = false;
    bDeletedWorkgroupsChanged = false;
    bDeletedMaterialsChanged = false;
    bDeletedRolesChanged = false;
    bDeletedKeywordsChanged = false;
    takeSettingsFromDBMapper();
    buildPersonStatusLabels(pDBDatabase);
    eSubDepartmentAnswer = QMessageBox::Retry;
    // The roots carry whether the user may change the tags of their tree.
    aKeywords.getRoot()->setCreationFlag(isKeywordsCanBeEdited());
    aCategories.getRoot()->setCreationFlag(isCategoriesCanBeEdited());
    // 0, the default, leaves autosave off; the handler waits while loading.
    setAutoSaveInterval(MySettings().getAutoSaveInterval());
    if (bMarkChanged)
        somethingChanged();
    AppWin::endWait();
    QM_GUARD_END_VOID
}

// The settings are copies held in members, so a new mapper has no effect on them until they are
// read again. Null brings back the defaults.
void OrganizationDB::setDBMapper(DBMapper* pNewDBMapper)
{
    QM_GUARD_BEGIN
    pDBMapper = pNewDBMapper;
    takeSettingsFromDBMapper();
    QM_GUARD_END_VOID
}

void OrganizationDB::setInterfaceType(INTERFACE_TYPE eNewInterfaceType)
{
    QM_GUARD_BEGIN
    eInterfaceType = eNewInterfaceType;
    // The labels are rebuilt after the type has been stored, here without a database to read from.
    buildPersonStatusLabels(nullptr);
    QM_GUARD_END_VOID
}

QString OrganizationDB::getDBMappingFile() const
{
    return pDBMapper ? pDBMapper->getFileName() : QString();
}

// Sets the same members in both branches, so no value of an earlier mapper survives a change. A
// setting added to one branch has to be added to the other as well.
void OrganizationDB::takeSettingsFromDBMapper()
{
    QM_GUARD_BEGIN
    if (pDBMapper)
    {
        cDepartmentPathDelimiter = pDBMapper->getUnitPathDelimiter();
        cWorkgroupPathDelimiter = pDBMapper->getWGPathDelimiter();
        cRolePathDelimiter = pDBMapper->getRolePathDelimiter();
        cTagPathDelimiter = pDBMapper->getTagPathDelimiter();
        bUnitMembersInPersonDocs = pDBMapper->isUnitMembersStandInPersonDocs();
        bUnitManagersInPersonDocs = pDBMapper->isUnitManagersStandInPersonDocs();
        bWGMembersInPersonDocs = pDBMapper->isWGMembersStandInPersonDocs();
        bWGManagersInPersonDocs = pDBMapper->isWGManagersStandInPersonDocs();
        bRoleHoldersInPersonDocs = pDBMapper->isRoleHoldersStandInPersonDocs();
        // The mapping files know no switches of their own for material
        // documents: the person-document ones hold for them too.
        bUnitMembersInMaterialDocs = pDBMapper->isUnitMembersStandInPersonDocs();
        bWGMembersInMaterialDocs = pDBMapper->isWGMembersStandInPersonDocs();
    }
    else
    {
        cDepartmentPathDelimiter = QLatin1Char('\\');
        cWorkgroupPathDelimiter = QLatin1Char('\\');
        // Roles are the exception among the defaults: their paths are split at a slash, the others
        // at a backslash.
        cRolePathDelimiter = QLatin1Char('/');
        cTagPathDelimiter = QLatin1Char('\\');
        bUnitMembersInPersonDocs = true;
        bUnitManagersInPersonDocs = true;
        bWGMembersInPersonDocs = true;
        bWGManagersInPersonDocs = true;
        bRoleHoldersInPersonDocs = true;
        bUnitMembersInMaterialDocs = true;
        bWGMembersInMaterialDocs = true;
    }
    // Both maps are built again on each call, after the settings above are in place and whether or
    // not there is a mapper.
    buildWorkgroupTypeMap();
    buildMaterialTypeMap();
    QM_GUARD_END_VOID
}

// ---- keywords and categories ----

bool OrganizationDB::insertInDeletionList(Tag* pTag)
{
    // Takes keywords only; a category is logged and refused. A keyword handed in twice stands in
    // the list once, but the changed flag is set each time.
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    if (!pTag->isKeyword())
    {
        QM_LOG_ERROR("Method not implemented for non-keywords.");
        return false;
    }
    if (!aListDeletedKeywords.contains(pTag))
        aListDeletedKeywords.append(pTag);
    bDeletedKeywordsChanged = true;
    return true;
    QM_GUARD_END(false)
}

// ---- accessors ----

QString OrganizationDB::getPath(bool bWithServer, bool bAbsolute) const
{
    // A path with "!!" names a server and is handled first; bAbsolute plays no part for it.
    // Without "!!" it is bWithServer that plays no part. For "Srv!!\mail\a.nsf" the backslash
    // after the marks goes, giving "Srv!!mail\a.nsf" with the server and "mail\a.nsf" without.
    QM_GUARD_BEGIN
    QString strResult = strPath;
    const int iSeparator = strResult.indexOf(QStringLiteral("!!"));
    if (iSeparator >= 0)
    {
        if (strResult.mid(iSeparator + 2, 1) == QStringLiteral("\\"))
            strResult.remove(iSeparator + 2, 1);
        // Splitting at each '!' gives "Srv", an empty part and the path, hence index 2. The
        // section runs to the end of the text, so a later '!' in the path is kept.
        if (!bWithServer)
            strResult = strResult.section(QLatin1Char('!'), 2);
        return strResult;
    }
    // A local Notes database is known by its path below the Notes data
    // directory; the file itself is opened by its full path.
    const QString strDataDir = MySettings().getLotusNotesDataDir();
    if (strDataDir.isEmpty())
        return strResult;
    if (bAbsolute)
    {
        // Only relative paths with a suffix beginning with "ns" are completed: with the data
        // directory "C:/Notes", "mail/a.nsf" becomes "C:/Notes/mail/a.nsf", while "org.xml" stays
        // as it is.
        if (QFileInfo(strResult).isRelative() &&
            QFileInfo(strResult).suffix().toLower().startsWith(QStringLiteral("ns")))
            strResult = strDataDir + QLatin1Char('/') + strResult;
    }
    else if (strResult.startsWith(strDataDir))
    {
        // The reverse way: "C:/Notes/mail/a.nsf" loses the directory, and the separator left in
        // front is removed so that the result is relative.
        strResult.remove(0, strDataDir.length());
        Functions::eraseLeadingChars(&strResult, QDir::separator(), QLatin1Char('/'));
    }
    return strResult;
    QM_GUARD_END(QString())
}

QString OrganizationDB::getServer() const
{
    // Empty for XML databases and for local paths. An empty path of another type is logged as
    // well, since a server is expected to be readable from it.
    QM_GUARD_BEGIN
    if (eInterfaceType == INTF_XML)
        return QString();
    if (strPath.isEmpty())
    {
        QM_WARN_EMPTY(strPath);
        return QString();
    }
    if (strPath.contains(QStringLiteral("!!")))
        return strPath.section(QLatin1Char('!'), 0, 0);
    return QString();
    QM_GUARD_END(QString())
}

bool OrganizationDB::isLocal() const
{
    QM_GUARD_BEGIN
    return !strPath.contains(QStringLiteral("!!"));
    QM_GUARD_END(false)
}

void OrganizationDB::setExplorerMDI(ExplorerMDI* pNewExplorerMDI)
{
    pExplorerMDI = pNewExplorerMDI;
}

// The way to the window for all notifications here. A window that reports itself as invalid is
// treated like a missing one, so callers need only the test for null.
ExplorerMDI* OrganizationDB::getExplorerMDI() const
{
    QM_GUARD_BEGIN
    if (!pExplorerMDI)
        return nullptr;
    if (!pExplorerMDI->isValid())
    {
        QM_LOG_WARN("pExplorerMDI is invalid");
        return nullptr;
    }
    return pExplorerMDI;
    QM_GUARD_END(nullptr)
}

// The table of a kind while the document window shows it, else null.
Browser* OrganizationDB::getBrowserShowing(int iWindowType) const
{
    ExplorerMDI* pWindow = pExplorerMDI;
    if (!pWindow || pWindow->showsWhat() != iWindowType)
        return nullptr;
    return pWindow->getBrowser();
}

Item* OrganizationDB::getCurrentItem() const
{
    // Gives an item only if exactly one is selected across all five collections together. One
    // person and one role make two, so the result is null, as it is with no selection.
    QM_GUARD_BEGIN
    // The relation graph of an item names its item itself once the document
    // window shows it; until then the selection decides.
    const ItemGroup* aGroups[] = {&aDepartments, &aMaterials, &aPersons, &aRoles, &aWorkgroups};
    Item* pCurrent = nullptr;
    int iSelected = 0;
    for (const ItemGroup* pGroup : aGroups)
    {
        const int iCount = pGroup->countSelectedItems();
        if (iCount == 0)
            continue;
        iSelected += iCount;
        if (iSelected > 1)
            return nullptr;
        pCurrent = pGroup->getFirstSelected();
    }
    return pCurrent;
    QM_GUARD_END(nullptr)
}

// Null unless the document window shows the table of persons at this moment; the getters below do
// the same for their own tables.
Browser* OrganizationDB::getPersonBrowser() const
{
    return getBrowserShowing(EWT_PERSON_TABLE);
}

Browser* OrganizationDB::getMaterialBrowser() const
{
    return getBrowserShowing(EWT_MATERIAL_TABLE);
}

Browser* OrganizationDB::getWorkgroupBrowser() const
{
    return getBrowserShowing(EWT_WORKGROUP_TABLE);
}

Browser* OrganizationDB::getDepartmentBrowser() const
{
    return getBrowserShowing(EWT_DEPARTMENT_TABLE);
}

Browser* OrganizationDB::getRoleBrowser() const
{
    return getBrowserShowing(EWT_ROLE_TABLE);
}

// ---- re-sorting and deletion ----

bool OrganizationDB::resortItem(ItemGroup* pGroup, Item* pItem, const QString& strOldName,
                                const QString& strOldSortKey)
{
    // An item still being built (a vCard person named from its N line) is
    // not in its collection yet: re-sorting would put it there early, and a
    // card refused afterwards would leave a deleted item behind in the list.
    if (!pGroup->hasMember(pItem))
        return true;
    // The old name and sort key go along because the item itself carries the new ones by now. Only
    // a result of 1 counts as success.
    bool bResult = pGroup->nameChanged(pItem, strOldName, strOldSortKey) == 1;
    if (pGroup == &aPersons)
        personNamesChanged(nullptr, false);
    // The window is told even if the re-sorting failed, since the item's name has changed in any
    // case.
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->itemChanged(pItem);
    if (!bResult)
        QM_LOG_ERROR("resortInHashList failed");
    return bResult;
}

// Each overload picks the collection of its type and leaves the work to resortItem. The unnamed
// flags have no effect.
bool OrganizationDB::sortKeyChanged(Person* pPerson, bool, bool, const QString& strOldName,
                                    const QString& strOldSortKey)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_WARN_NULL(pPerson);
        return false;
    }
    return resortItem(&aPersons, pPerson, strOldName, strOldSortKey);
    QM_GUARD_END(false)
}

bool OrganizationDB::sortKeyChanged(Material* pMaterial, bool, bool, const QString& strOldName,
                                    const QString& strOldSortKey)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_WARN_NULL(pMaterial);
        return false;
    }
    return resortItem(&aMaterials, pMaterial, strOldName, strOldSortKey);
    QM_GUARD_END(false)
}

bool OrganizationDB::sortKeyChanged(Role* pRole, bool, bool, const QString& strOldName, const QString& strOldSortKey)
{
    QM_GUARD_BEGIN
    if (!pRole)
    {
        QM_WARN_NULL(pRole);
        return false;
    }
    return resortItem(&aRoles, pRole, strOldName, strOldSortKey);
    QM_GUARD_END(false)
}

// The graphs that are re-arranged after a rename come with the document
// window's views.
bool OrganizationDB::sortKeyChanged(Workgroup* pWorkgroup, bool, bool, bool, const QString& strOldName,
                                    const QString& strOldSortKey)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_WARN_NULL(pWorkgroup);
        return false;
    }
    return resortItem(&aWorkgroups, pWorkgroup, strOldName, strOldSortKey);
    QM_GUARD_END(false)
}

bool OrganizationDB::sortKeyChanged(Department* pDepartment, bool, bool bReArrange, bool, const QString& strOldName,
                                    const QString& strOldSortKey)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return false;
    }
    // Re-sorting comes before the chart is arranged again. The chart's call stands on the left of
    // the && and so runs even after a failed re-sorting, while the result still reports that
    // failure.
    bool bResult = resortItem(&aDepartments, pDepartment, strOldName, strOldSortKey);
    // A department under another parent moves in an open chart, not only
    // repaints.
    if (bReArrange)
        if (DepartmentGraph* pDepartmentGraph = getDepartmentGraph())
            bResult = pDepartmentGraph->reArrangeControls() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// The list is returned by value, so changes a caller makes to it do not reach the database's own.
// Kinds without a deletion list here give an empty list; deleted keywords are tags, not items, and
// are kept apart.
QList<Item*> OrganizationDB::getDeletedItems(ORGA_ITEM_TYPE eItemType) const
{
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        return aListDeletedPersons;
    case ORGA_ITEM_MATERIAL:
        return aListDeletedMaterials;
    case ORGA_ITEM_WORKGROUP:
        return aListDeletedWorkgroups;
    case ORGA_ITEM_DEPARTMENT:
        return aListDeletedDepartments;
    case ORGA_ITEM_ROLE:
        return aListDeletedRoles;
    default:
        return QList<Item*>();
    }
}
