#pragma once
// One open organisation database held completely in memory. It owns its
// items, their collections and its keyword and category trees; every view,
// page and dialog reaches the organisation data through it. Items report
// their changes to it (somethingChanged, itemChanged, photoChanged) and it
// passes them on to its document window, when there is one.

#include "DBInterfaces/DatabaseACL.h"
#include "DBInterfaces/DBTypes.h"
#include "DBInterfaces/InterfaceType.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "DirtyMarker/DirtyMarker.h"
#include "ItemGroup/DepartmentGroup.h"
#include "ItemGroup/MaterialGroup.h"
#include "ItemGroup/PersonGroup.h"
#include "ItemGroup/RoleGroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "Items/Item.h"
#include "Matrix/Perspectives.h"
#include "Missing/MissingObjectsOnStart.h"
#include "Tagging/Tags.h"

#include <QChar>
#include <QColor>
#include <QMessageBox>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QSet>
#include <QTimer>
#include <QVarLengthArray>
#include <QVector>

#include <functional>

class Browser;
class Country;
class Databases;
class DBDatabase;
class DBInterface;
class DBMapper;
class DataSet;
class DesktopWindowItem;
class Perspective;
class DBTable;
class DepartmentGraph;
class MatrixGraph;
class WorkgroupGraph;
class ItemGraph;
class DlgBugReport;
class ItemGroup;
class Server;
class Department;
class ExplorerMDI;
class Item;
class Language;
class Material;
class Person;
class Role;
class Tag;
class Workgroup;
struct UnknownNameRules;
class QComboBox;
class QWidget;
enum ENUM_SEX : int;
class QListWidget;
class QWidget;
// Cut, copy and paste.
class DlgAskWhatToPaste;
class MyClipboard;

class OrganizationDB : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // A new, empty XML database; both flags are always true in the program:
    // the database carries the new mark and its window opens its default view.
    // It gets full rights (manager, no flags), so that it stays editable.
    OrganizationDB(Databases* pDatabases, DBInterface* pDBInterface, bool bMarkNew, bool bOpenDefaultView);
    // Opens and loads a database the back end has opened (the caller keeps
    // pDBDatabase and deletes it afterwards; a database reopened here with a
    // chosen mapping file is this object's own). Takes pDBMapper over. The
    // caller tests isValid() afterwards and closes an invalid one.
    OrganizationDB(Databases* pDatabases, DBInterface* pDBInterface, DBDatabase* pDBDatabase, const QString& strPath,
                   const QString& strTitle, bool bReadOnly, DBMapper* pDBMapper, bool bMarkNew,
                   bool bOpenDefaultView);
    ~OrganizationDB() override;

    // ---- saving (OrganizationDBSaving.cpp) ----
    // Writes the database to its store; an XML file is written whole. False
    // leaves the old file (and its pictures) and the modified marks.
    bool save(bool bUnused);
    // The whole database into an XML file chosen by the user: with bExport
    // the open database stays as it was, otherwise it belongs to that file.
    bool saveAs(INTERFACE_TYPE eUnused, bool bExport);
    bool doExport(INTERFACE_TYPE eUnused);
    // Something a save would write: title, deletions, new or changed items
    // of the supported kinds, keyword changes.
    bool isThereSomethingToSave() const;
    bool somethingToDelete() const;
    bool deleteDeletedObjects(DBDatabase* pDBDatabase);
    bool savePersons(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    bool saveDepartments(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    bool saveWorkgroups(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    bool saveRoles(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    bool saveMaterials(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    bool savePerspectives(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    // The source list kept from loading, or version, build, language letter
    // and replica ID when it holds nothing.
    QStringList computeSourceDBField();
    // Notes which of the picture files beside the XML file the file uses, so
    // that they can go once the new file is in place; creates the directory
    // when pictures go beside the file.
    bool clearOrCreateXMLPictureDirectory(QString strFileName, bool bEncodePictures);
    // The directory beside an XML file that holds its pictures.
    static QString getXMLPictureDirectory(const QString& strFileName);
    // The picture files of that directory which the XML file refers to.
    // *pbComplete (may be null) is false when the file could not be read to
    // its end: the list may then miss pictures.
    static QStringList getPictureFilesReferencedBy(const QString& strFileName, bool* pbComplete = nullptr);
    // Asks whether to save before closing; false: do not close.
    bool handleDirtyThings();
    // 0 stops the autosave timer; otherwise it fires every iMinutes.
    void setAutoSaveInterval(int iMinutes);
    int getAutoSaveInterval() const { return aAutoSaveTimer.isActive() ? aAutoSaveTimer.interval() : 0; }
    bool isSaving() const { return bSaving; }
    bool isSaveDeclined() const { return bSaveDeclined; }
    void setPath(const QString& strNewPath) { strPath = strNewPath; }
    void setXMLOptions(XML_ENCODING eEncoding, bool bEncodePictures, bool bCompressPictures);
    XML_ENCODING getXMLEncoding() const { return eXMLEncoding; }
    bool isEncodePicturesInXML() const { return bEncodePicturesInXML; }
    bool isCompressPicturesInXML() const { return bCompressPicturesInXML; }

    // ---- selective save (OrganizationDBSelectiveSave.cpp) ----
    bool countNewDirtyAndDeletedPersons(int* piNew, int* piDirty, int* piDeleted) const;
    bool countNewDirtyAndDeletedDepartments(int* piNew, int* piDirty, int* piDeleted) const;
    bool countNewDirtyAndDeletedWorkgroups(int* piNew, int* piDirty, int* piDeleted) const;
    bool countNewDirtyAndDeletedRoles(int* piNew, int* piDirty, int* piDeleted) const;
    bool countNewDirtyAndDeletedMaterials(int* piNew, int* piDirty, int* piDeleted) const;
    bool countNewDirtyAndDeletedKeywords(int* piNew, int* piDirty, int* piDeleted) const;
    bool countNewDirtyAndDeletedPerspectives(int* piNew, int* piDirty, int* piDeleted) const;
    void addDeletedPersons(QListWidget* pBox) const;
    void addDeletedMaterials(QListWidget* pBox) const;
    void addDeletedWorkgroups(QListWidget* pBox) const;
    void addDeletedDepartments(QListWidget* pBox) const;
    void addDeletedRoles(QListWidget* pBox) const;
    void addDeletedKeywords(QListWidget* pBox) const;
    // Writers of single changes into an IBM Notes database; an XML file is
    // only ever written whole, so they refuse it.
    bool saveTitle(QString strNewTitle);
    bool saveTheseItems(QVarLengthArray<Item*, 256> aItems);
    bool saveThesePerspectives(QList<Perspective*> aListPerspectives, bool bWithoutAsking);
    bool saveTheseKeywords(QVarLengthArray<Tag*, 256> aTags);

    // ---- consistency check and statistics (OrganizationDBChecks.cpp) ----
    // The menu commands: the interactive check, and the statistics of a
    // silent one. Both need the database's document window (false without).
    bool checkConsistency();
    bool showStatistics();
    // The database's one statistics dialog, created on first use.
    DlgBugReport* getBugReport();
    // The statistics dialog, null when there is none.
    DlgBugReport* getBugReportIfAny() const;
    // The dialog registers itself here and lets go when it closes.
    void setBugReport(DlgBugReport* pNewBugReport);
    // Closes the statistics dialog, when there is one.
    void closeBugReport();
    // More items than this in one collection make the check after loading
    // ask first.
    static constexpr int iMaxItemsCheckedUnasked = 5000;

public slots:
    void autoSaveHdl();

public:
    // ---- loading (OrganizationDBLoading.cpp) ----
    // Whether loading goes on after a table could not be opened (Yes).
    bool askContinueLoading(const QString& strViewName, DATABASE_TABLE_TYPE eTableType);
    bool askContinueLoading(DBDatabase* pDBDatabase, DATABASE_TABLE_TYPE eTableType);
    QString queryDBMappingFile(const QString& strDBPath);
    DBDatabase* getSettingsDatabase(DBInterface* pDBInterface, DBDatabase* pDBCurrentDatabase);
    bool computeVersionBuildAndLanguage(const QStringList& strListSourceDB);
    int computeBuildNumber(const QStringList& strListSourceDB);
    bool isDominoDirectory() const;
    bool isLotusNotesAddressbook() const;
    QString getVersion() const;
    int getBuildNumber() const { return iBuildNumber; }
    QString getLastModified() const { return strLastModified; }
    QString getUserName() const { return strUserName; }
    bool areDepartmentsFromHierIDs() const { return bDepartmentsFromHierIDs; }
    QString getSampleHierarchicalName() const { return strSampleHierarchicalName; }
    void setSampleHierarchicalName(const QString& strName) { strSampleHierarchicalName = strName; }
    QPixmap getDatabaseIcon() const { return aDatabaseIcon; }
    // The names the last load found on no item, in the order of their first
    // reference (the collector itself lives only while loading).
    QStringList getLastMissingNames() const { return strListLastMissingNames; }
    // The time the last load took, in milliseconds (-1 before one).
    qint64 getLoadTime() const { return iLoadTimeMs; }
    // The text the status bar showed when loading ended.
    QString getLoadingSummary() const { return strLoadingSummary; }

    // ---- per-kind loaders (OrganizationDBLoaders.cpp) ----
    bool loadPersons(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadPersonsFromViewEntries(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadPersonsAndDepartments(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadDepartments(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadWorkgroups(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadRoles(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadMaterials(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadServers(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    // The record readers of workgroups and roles (OrganizationDBReaders.cpp):
    // a new item from one record, not yet filed; null when not loaded.
    Workgroup* loadWorkgroup(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase);
    Role* loadRole(bool bUnused, DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase);
    Person* loadPerson(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase, bool bUnused);
    Department* loadDepartment(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase);
    bool loadPerspectivesCompletely(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    // Notes: the stored settings of one perspective whose cells were not
    // read, found by its key; an XML file holds its perspectives completely.
    bool loadPerspective(Perspective* pPerspective, DBDatabase* pDBDatabase);

    // ---- relation resolution (OrganizationDBRelations.cpp) ----
    // Turns the names the loaders kept into pointers; names found on no
    // item go to the missing-objects collector. True only when departments
    // missing from the stored paths were created.
    bool computeRelations();
    bool computeDepartmentMembersAndManagers();
    bool computeWorkgroupRelations();
    bool computeWorkgroupMembersAndManagers();
    bool computeRoleHolders();
    bool computeStandIns();
    // Finds or creates every level of the path ('\'-joined, or the mapping
    // file's delimiter); the department of the full path, null on refusal.
    Department* buildDepartmentsOfThisPath(const QString& strPath, bool bAsk, QWidget* pParent);
    bool askGenerateDepartmentsFromHierIDs(QWidget* pParent, bool* pbOrganization, bool* pbCountry,
                                           bool* pbCountryBelowOrganization, const QString& strSample);
    bool createDepartmentsFromThisID(const QString& strHierName, Person* pPerson, QWidget* pParent,
                                     bool bOrganization, bool bCountry, bool bCountryBelowOrganization);
    // The department path ('\'-joined, top first) for one person's
    // hierarchical name, asked (DlgTakeDepartmentFromHierID) or taken from the
    // answer "Yes always" / "No never" given earlier in this run; the
    // departments of the path exist afterwards. Empty for none.
    QString askGenerateDepartmentsFromThisID(const QString& strCountry, const QString& strOrganization,
                                             const QString& strUnits, const QString& strHierName, QWidget* pParent);
    // The last answer of that question, shared by every database of the run
    // (DlgTakeDepartmentFromHierID::ANSWER; 7 until asked).
    static int getEvaluateHierID() { return eEvaluateHierID; }
    static void setEvaluateHierID(int iAnswer) { eEvaluateHierID = iAnswer; }
    QVarLengthArray<Item*, 256> getThisItemsDepartmentsAsArray(const QString& strName) const;

    // ---- closing (OrganizationDBClosing.cpp) ----
    // Asks about unsaved changes unless bSilently (false: the user said
    // Cancel or the save failed; the database stays open), then leaves the
    // property box, the list of open databases and its window, frees its
    // items and deletes this object (deleteLater: callers up the stack may
    // still hold it).
    bool close(bool bSilently);

    // Access rights. The loading constructor asks this right after the back
    // end filled the rights: false stops loading.
    bool evaluateCurrentUsersAccessRights(const QString& strLoginName);
    // Lets the back-end database fill the rights again.
    bool reloadDatabaseACL(DBDatabase* pDBDatabase);
    const DatabaseACL& getDatabaseACL() const { return aDatabaseACL; }
    DatabaseACL* getDatabaseACLPointer() { return &aDatabaseACL; }
    // What the rights allow. Rights that were never filled (a database built
    // in memory) refuse nothing; filled ones refuse where the back end says
    // no. Saving writes documents, so it needs the right to create them.
    bool isCreatingAllowed() const;
    bool isDeletingAllowed() const;
    bool isSavingAllowed() const;
    // True (logged, the user told) when saving into this database is not
    // allowed; the save commands ask it first.
    bool isSavingRefused() const;

    // Capabilities: what the database can store. Without a mapping file the
    // answers are fixed (the XML file and the standard Notes layout).
    bool supportsPersons() const;
    bool supportsDepartments() const;
    bool supportsWorkgroups() const;
    bool supportsRoles() const;
    bool supportsMaterials() const;
    bool supportsPerspectives() const;
    bool supportsPersonPhotos() const;
    bool supportsDepartmentPhotos() const;
    bool supportsWorkgroupPhotos() const;
    bool supportsRolePhotos() const;
    bool supportsMaterialPhotos() const;
    bool supportsServerPhotos() const;
    bool supportsPerspectivePhotos() const;
    bool supportsPersonKeywords() const;
    bool supportsPersonCategories() const;
    bool supportsDepartmentKeywords() const;
    bool supportsDepartmentCategories() const;
    bool supportsWorkgroupKeywords() const;
    bool supportsWorkgroupCategories() const;
    bool supportsRoleKeywords() const;
    bool supportsRoleCategories() const;
    bool supportsMaterialKeywords() const;
    bool supportsMaterialCategories() const;
    bool supportsServerKeywords() const;
    bool supportsServerCategories() const;
    bool supportsKeywords() const;
    bool supportsCategories() const;
    bool supportsPersonCountries() const;
    bool supportsDepartmentCountries() const;
    bool supportsCountries() const;
    bool supportsLanguages() const;
    bool supportsPersonManagers() const;
    bool supportsPersonCostRates() const;
    bool supportsMaterialCostRates() const;
    bool canAPersonHaveMultipleFullNames() const;
    bool canAPersonOrMaterialHaveMultipleShortNames() const;
    bool isRegularBriselOrganizationDB() const;

    // Modified marks.
    bool isDirty() const override;
    void setDirty() override;
    void resetDirty() override;

    // Change notification.
    void somethingChanged();
    bool itemChanged(Item* pItem);
    // A new item was filed: the property box and the document window follow,
    // the database is not marked (its creator does that).
    bool itemAdded(Item* pItem);
    bool photoChanged(Item* pItem);
    bool itemHasBeenTagged(Item* pItem, const QList<Tag*>& aListTags);
    void addCompany(const QString& strCompany);
    // An item whose name or sort key changed is re-filed in its collection
    // (the strings: the name it had and the sort key it was filed under).
    bool sortKeyChanged(Person* pPerson, bool bUnused1, bool bUnused2, const QString& strOldName,
                        const QString& strOldSortKey);
    bool sortKeyChanged(Material* pMaterial, bool bUnused1, bool bUnused2, const QString& strOldName,
                        const QString& strOldSortKey);
    bool sortKeyChanged(Role* pRole, bool bUnused1, bool bUnused2, const QString& strOldName,
                        const QString& strOldSortKey);
    bool sortKeyChanged(Workgroup* pWorkgroup, bool bUnused1, bool bUnused2, bool bUnused3,
                        const QString& strOldName, const QString& strOldSortKey);
    bool sortKeyChanged(Department* pDepartment, bool bUnused1, bool bReArrange, bool bUnused3,
                        const QString& strOldName, const QString& strOldSortKey);
    // Called by the kinds' deletion after the item was detached: it moves to
    // the deletion list and the views forget it.
    bool itemDeleted(Item* pItem);
    bool removeItem(const QString& strSortKey, Item* pItem);
    bool insertInDeletionList(Item* pItem);
    // Takes one entry out (a selective save wrote it); the list's changed
    // flag clears with its last entry.
    bool removeFromDeletionList(Item* pItem);
    // True when the item is no member of its kind's collection (property
    // pages refuse to write into it); also for null and unknown kinds.
    bool hasThisItemBeenDeleted(const Item* pItem) const;
    QStringList getCompanies() const { return aMapCompanies.keys(); }

    // Sorted insertion of new or loaded items (not marked changed).
    bool insertPersonSorted(Person* pNewPerson, bool bUnused, bool bTellWindow);
    bool insertDepartmentSorted(Department* pNewDepartment, bool bUnused, bool bTellWindow);
    bool insertWorkgroupSorted(Workgroup* pNewWorkgroup, bool bUnused, bool bTellWindow);
    bool insertRoleSorted(Role* pNewRole, bool bUnused, bool bTellWindow);
    bool insertMaterialSorted(Material* pNewMaterial, bool bUnused, bool bTellWindow);
private:
    void tellWindowItemAdded(Item* pItem);

public:

    // Selection, exclusive between the kinds: selecting all of one kind
    // unselects the other four.
    bool selectAllWorkgroups(bool bSelect);
    bool selectAllDepartments(bool bSelect);
    bool selectAllPersons(bool bSelect);
    bool selectAllRoles(bool bSelect);
    bool selectAllMaterials(bool bSelect);
    // Exactly the listed items of the kind selected (the tables' rows).
    bool selectPersons(const QList<Item*>& aListItems);
    bool selectDepartments(const QList<Item*>& aListItems);
    bool selectWorkgroups(const QList<Item*>& aListItems);
    bool selectRoles(const QList<Item*>& aListItems);
    bool selectMaterials(const QList<Item*>& aListItems);
    void unselectEverything();
    bool unselectAllWorkgroupMembers();
    bool isSomethingSelected() const;
    // While it lives, a view selecting or unselecting many items at once has
    // isSomethingSelected answer bAnswer without asking every item; the view
    // tells the main window once at the end.
    class SelectionAnswerHold
    {
    public:
        SelectionAnswerHold(OrganizationDB* pOrgaDB, bool bAnswer)
            : pDB(pOrgaDB), bWasSelectingAll(pOrgaDB && pOrgaDB->bSelectingAll),
              bWasAnswer(pOrgaDB && pOrgaDB->bSelectingAllAnswer)
        {
            if (pDB)
            {
                pDB->bSelectingAll = true;
                pDB->bSelectingAllAnswer = bAnswer;
            }
        }
        ~SelectionAnswerHold()
        {
            if (pDB)
            {
                pDB->bSelectingAll = bWasSelectingAll;
                pDB->bSelectingAllAnswer = bWasAnswer;
            }
        }
        SelectionAnswerHold(const SelectionAnswerHold&) = delete;
        SelectionAnswerHold& operator=(const SelectionAnswerHold&) = delete;

    private:
        OrganizationDB* pDB;
        bool bWasSelectingAll;
        bool bWasAnswer;
    };

private:
    // Every item of the kind through its own setSelected, so that the views
    // follow; the main window is told once at the end.
    bool selectAllOfKind(ORGA_ITEM_TYPE eKind, bool bSelect);

public:
    // All items plus all keywords and categories (the tour's steps).
    int countItems(bool bUnused1, bool bUnused2) const;

    // The mapping file of a database of another layout (null for XML files
    // and the standard layout). Not owned here: closing the database frees it.
    DBMapper* getDBMapper() const { return pDBMapper; }
    // The file name and path of the mapping file; empty without one.
    QString getDBMappingFile() const;
    // Also takes the separators, storage switches and type lists from the
    // new file (the built-in ones without a file).
    void setDBMapper(DBMapper* pNewDBMapper);

    // Choice lists. Person-status labels: entries "label | number".
    bool addPersonStatusLabels(QComboBox* pBox) const;
    QString getPersonStatusLabel(int iStatus, ENUM_SEX eSex, bool bUnused) const;
    int getPersonStatusFromLabel(const QString& strLabel) const;
    QStringList getPersonStatusLabels() const { return strListPersonStatusLabels; }
    bool hasDefaultPersonStatusLabels() const { return bDefaultPersonStatusLabels; }
    // Workgroup types: number to display string, in number order.
    bool addWorkgroupTypes(QListWidget* pBox, bool bWithCounts) const;
    bool addWorkgroupTypes(QComboBox* pBox, bool bUnused) const;
    QString getWorkgroupTypeDisplayString(int iType) const;
    QStringList getWorkgroupTypeDisplayStrings() const { return aMapWorkgroupTypes.values(); }
    int getWorkgroupTypeFromDisplayString(const QString& strDisplayString) const;
    int countGroupTypes() const { return aMapWorkgroupTypes.count(); }
    QMap<int, QString> getWorkgroupTypes() const { return aMapWorkgroupTypes; }
    // The material type labels: the mapping file's "ResourceTypes" entries
    // (label|code), or the four built-in ones.
    bool addMaterialTypes(QListWidget* pBox) const;
    bool addMaterialTypes(QComboBox* pBox) const;
    QString getMaterialTypeLabel(int iType) const;
    int getMaterialTypeFromLabel(const QString& strLabel) const;
    QMap<int, QString> getMaterialTypes() const { return aMapMaterialTypes; }
    bool addCompanies(QComboBox* pBox) const;
    // Highlighted workgroup types (display strings).
    void setHighlightedGroupTypes(const QStringList& strListTypes);
    QStringList getHighlightedGroupTypes() const { return strListHighlightedGroupTypes; }
    // Background colours in use, for the colour tool bar.
    void addDepartmentColor(const QColor& aColor);
    void addWorkgroupColor(const QColor& aColor);
    QList<QColor> getDepartmentColors() const { return aListDepartmentColors; }
    QList<QColor> getWorkgroupColors() const { return aListWorkgroupColors; }
    // With a mapping file its switch, otherwise the program setting.
    bool canPersonsAndMaterialsBeInMultipleDepartments() const;
    // Whether department and workgroup memberships are kept in the member
    // records (always without a mapping file).
    bool areUnitMembersStoredInPersonDocs() const { return bUnitMembersInPersonDocs; }
    bool areWorkgroupMembersStoredInPersonDocs() const { return bWGMembersInPersonDocs; }
    // The seven storage switches, taken from the mapping file (all true
    // without one).
    bool isUnitMembersInPersonDocs() const { return bUnitMembersInPersonDocs; }
    bool isUnitManagersInPersonDocs() const { return bUnitManagersInPersonDocs; }
    bool isWGMembersInPersonDocs() const { return bWGMembersInPersonDocs; }
    bool isWGManagersInPersonDocs() const { return bWGManagersInPersonDocs; }
    bool isRoleHoldersInPersonDocs() const { return bRoleHoldersInPersonDocs; }
    bool isUnitMembersInMaterialDocs() const { return bUnitMembersInMaterialDocs; }
    bool isWGMembersInMaterialDocs() const { return bWGMembersInMaterialDocs; }

    // Department paths in the internal form: the names from the top down,
    // joined by the database's own department delimiter.
    QString convertDepartmentPathToKTInternal(const QString& strPath, bool bCutLastLevel, bool bAppendDelimiter) const;
    QStringList convertDepartmentPathsToKTInternal(QStringList strListPaths, bool bUnused1, bool bUnused2) const;
    // Every level of a path, from the top down, ending with the full path.
    QStringList getDepartmentsOfPathWithPaths(const QString& strPath, QChar cDelimiter) const;
    // The parent levels the workgroup records name in their paths.
    QStringList shortenWorkgroupPaths(const QStringList& strListPaths) const;

    // The readers of material and server records (OrganizationDBMaterials.cpp):
    // build the item from the record and return it, not yet filed; null when
    // the record is not loaded (the user dropped a record without a name).
    // The table name is for messages. With bAssignMemberships the material
    // joins the departments and workgroups its record names (the table
    // loader); the address-book import reads without. A server belongs to
    // no group either way.
    Material* loadMaterial(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase,
                           bool bAssignMemberships);
    Server* loadServer(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase,
                       bool bAssignMemberships);

    // The names that no item carried while the database loaded.
    MissingObjectsOnStart& getMissingObjectsOnStart() { return aMissingObjectsOnStart; }
    // The collector while the database loads, null otherwise.
    MissingObjectsOnStart* getMissingObjectsOnStartPointer() { return pMissingObjectsOnStart; }

    // The vCard import's answers to its question about a missing department,
    // kept for the import under way and shared by persons and material
    // resources: create without asking (Yes to all), skip without asking
    // (No to all).
    bool bVCFYesToAllDepartments = false;
    bool bVCFNoToAllDepartments = false;
    // An import starts and ends with every "to all" answer cleared, these and
    // the picture downloads' below: such an answer holds for the cards of one
    // import, not for every later one.
    void resetVCardImportAnswers()
    {
        bVCFYesToAllDepartments = false;
        bVCFNoToAllDepartments = false;
        bVCardDownloadAllPictures = false;
        bVCardDownloadNoPictures = false;
    }

    // ---- importing vCard files (OrganizationDBImport.cpp) ----
    // Files dropped on a view; false and a warning for an empty list.
    bool dropVisitCardFiles(const QStringList& strListFiles);
    // Imports every file and tells the user the counts; false when some
    // card failed while others gave items. The "to all" answers (missing
    // departments, picture downloads) hold for the files of one call.
    bool importVCFiles(const QStringList& strListFiles);
    // The items made from the cards of one file: persons and materials in
    // card order, then workgroups, then departments. Every card that gives
    // no item adds one to *piFailed (may be null). A file that ends inside a
    // card adds the number of cards it cut off to *piCutCards (may be null).
    // With pStrListRefused, each card that gives no item adds a line naming
    // the card and why; with pStrListWithoutPicture, each item made without
    // the picture its card could not give adds its name.
    QList<Item*> importVCFile(QString strVCFile, int* piFailed, int* piCutCards = nullptr,
                              QStringList* pStrListRefused = nullptr, QStringList* pStrListWithoutPicture = nullptr);
    // The answers to "download the picture the card names?", kept for one
    // importVCFiles call: a picture on the web is never fetched unasked.
    bool bVCardDownloadAllPictures = false;
    bool bVCardDownloadNoPictures = false;

    // Look-ups. By name ignoring case; by ID, universal ID, sort key and
    // login exactly. Null (or an empty list) when nothing matches.
    Item* getItemById(const QString& strId) const;
    Item* getItemByUniversalID(const QString& strUNID) const;
    // The item a desktop icon stands for: by its document UNID when an item
    // has it, else by its kind and name; null when none is found.
    Item* getItem(DesktopWindowItem* pDesktopWindowItem) const;
    Item* getItemBySortKey(const QString& strSortKey) const;
    // Roles, materials, departments (by sort key), workgroups, then persons
    // (first full names only).
    Item* getItemByName(const QString& strName) const;
    // With bFirstFullNamesOnly false, and where persons may have several
    // full names, all full names are tried after the first ones.
    Person* getPersonByFullName(const QString& strFullName, bool bFirstFullNamesOnly) const;
    Person* getPersonByLogin(const QString& strLogin) const;
    Material* getMaterialByName(const QString& strName) const;
    Department* getDepartmentBySortKey(const QString& strSortKey, const Item* pExclude = nullptr) const;
    Workgroup* getWorkgroupByName(const QString& strName) const;
    // A role's name and parameter, joined by the role path delimiter.
    Role* getRoleByName(const QString& strName) const;
    // The photo of the item of that name (getItemByName) as an icon, the
    // standard picture with bStandardPicture; an empty icon without one.
    QIcon getIcon4ThisItem(const QString& strName, bool bStandardPicture) const;
    // Shows the person or material resource of that full name in the
    // property box; tells the user and answers false when there is none.
    bool showPersonOrMaterialProperties(const QString& strFullName);
    // ---- department services (OrganizationDBDepartments.cpp) ----
    bool resortThisDepartment(Department* pDepartment, const QString& strOld, const QString& strNew);
    // Creates the department of a path ending in its name, with its missing
    // parents (asked for unless answered "Yes to All"); answers an existing
    // one of that path.
    Department* createADepartment(QString strDepartmentAndPath, bool bStaffPosition, const QString& strDescription,
                                  bool bFourth, bool bUnused, QWidget* pParent, const QString& strManagerName);
    // The answer whether sub-departments are deleted too, kept for one
    // deletion command; Retry stands for "not asked yet".
    QMessageBox::StandardButton getSubDepartmentAnswer() const
    {
        return static_cast<QMessageBox::StandardButton>(eSubDepartmentAnswer);
    }
    void setSubDepartmentAnswer(QMessageBox::StandardButton eAnswer) { eSubDepartmentAnswer = eAnswer; }
    // Clears the selection of persons, workgroups, roles and materials.
    bool unselectAllButDepartments();
    bool updatePersonBrowser();
    bool updateMaterialBrowser();

    // The collections of all items of a kind.
    PersonGroup& getPersons() { return aPersons; }
    MaterialGroup& getMaterials() { return aMaterials; }
    DepartmentGroup& getDepartments() { return aDepartments; }
    WorkgroupGroup& getWorkgroups() { return aWorkgroups; }
    RoleGroup& getRoles() { return aRoles; }
    // The workgroup of the name, else the first carrying one of the names.
    Workgroup* getWorkgroupByNames(const QString& strName, const QStringList& strListNames) const;
    Workgroup* getWorkgroupByNames(const QStringList& strListNames) const;
    // The departments whose plain name is the name, case ignored.
    QList<Item*> getDepartmentsByName(const QString& strName) const;
    // Lists from several names, in the order of the names; names that find
    // nothing are left out.
    QList<Item*> getPersonsByFullName(const QStringList& strListNames, bool bFirstFullNamesOnly) const;
    QList<Item*> getMaterialsByName(const QStringList& strListNames) const;
    QList<Item*> getRolesByNameAndParameterAsList(const QStringList& strListNames) const;
    QList<Item*> getDepartmentsByNameAndPathAsList(const QStringList& strListNames) const;
    QList<Item*> getWorkgroupsByNameAsList(const QStringList& strListNames) const;
    QVarLengthArray<Item*, 256> getWorkgroupsByNameAsArray(const QStringList& strListNames) const;
    // Existence checks. The person and material checks answer whether
    // another item carries the name; with bShowMessage the user is told,
    // while *pbAskAgain is true (null: always), which the "confirm all" box
    // of the notice clears.
    bool doesThisItemExist(const Item* pItem) const;
    bool doesThisPersonExist(const Person* pPerson, bool bShowMessage, bool* pbAskAgain = nullptr) const;
    bool doesThisMaterialExist(const Material* pMaterial, bool bShowMessage, bool* pbAskAgain = nullptr) const;
    bool doesThisRoleExist(const QString& strName) const;
    bool doesADeptWithThisNameExist(const QString& strName, const Department* pExclude) const;
    // The full name of the person (else material resource) carrying the
    // short name, leaving out pExcept.
    QString getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const;
    QString getFullNameForTheseShortNames(const QStringList& strListShortNames, const Item* pExcept) const;
    bool doesThisShortNameExist(const QString& strShortName, const Item* pExcept) const;
    // The name cut at the first '/' and '(', white space simplified.
    static QString getNameWithoutTeam(const QString& strName);
    // All, or the selected, items of a kind in collection order.
    QList<Item*> getDepartmentsAsList() const;
    QList<Item*> getRolesAsList(bool bUnused) const;
    QList<Item*> getSelectedPersonsAsList() const;
    QList<Item*> getSelectedMaterialsAsList() const;
    QList<Item*> getSelectedRolesAsList() const;
    QList<Item*> getSelectedDepartmentsAsList(bool bUnused) const;
    QList<Item*> getSelectedWorkgroupsAsList(bool bUnused1, bool bUnused2) const;
    // With bHighlightedOnly and highlighted types set, only workgroups of
    // those types.
    QList<Item*> getWorkgroupsAsList(bool bHighlightedOnly, bool bSorted) const;
    // The paths of all keywords of the keyword tree.
    QStringList getAllKeywordPaths() const;
    static int countItemsOfThisType(const QList<Item*>* pListItems, ORGA_ITEM_TYPE eItemType);
    // Countries and languages of the items of all five kinds.
    bool hasMemberFromThisCountry(Country* pCountry) const;
    int countItemsFromThisCountry(Country* pCountry) const;
    bool hasMemberSpeakingThisLanguage(Language* pLanguage) const;
    int countItemsSpeakingThisLanguage(Language* pLanguage) const;
    bool hasReferencedCountry() const;
    bool hasReferencedLanguage() const;

    // ---- keywords and categories (OrganizationDBKeywords.cpp) ----
    // The keyword-group records: read while the database loads, written by
    // the saves (every group, or the changed ones), and one keyword's change
    // by the selective save.
    bool loadKeywords(DBInterface* pDBInterface, DBDatabase* pDBDatabase);
    bool loadKeywordGoupDataSet(DataSet* pDataSet);
    bool saveKeywords(DBInterface* pDBInterface, DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    bool saveKeywordGoupDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable, Tag* pGroup, bool bExport,
                                bool bSaveAll);
    DataSet* createKeywordGroupDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable, Tag* pGroup);
    bool saveThisKeyword(Tag* pTag, bool bDeleted, const QString strUnused, DBDatabase* pDBDatabase,
                         DBTable* pDBTable);
    // Commands on the trees: they tell the document window and the tool
    // windows and mark the database changed.
    Tag* addKeyword(QStringList strListPath, bool bEditable, int iNoteID);
    Tag* addCategory(QStringList strListPath, bool bEditable, int iNoteID);
    bool deleteKeyword(Tag* pTag, const QString strPath, bool bRemoveFromItems);
    bool deleteCategory(Tag* pTag, const QString strPath, bool bRemoveFromItems);
    bool deleteAllKeywords(bool bUnused);
    bool deleteAllCategories(bool bUnused);
    QString renameKeyword(Tag* pTag, const QString strOldPath, const QString strNewPath);
    QString renameCategory(Tag* pTag, const QString strOldPath, const QString strNewPath);
    bool createDefaultKeywordGroups(bool bUnused);
    static QStringList getDefaultKeywordGroupNames();
    // Paths joined with the tag path delimiter; with bCreateUnknown the
    // missing ones are made first.
    QList<Tag*> getKeywordsAsList(const QStringList& strListPaths, bool bCreateUnknown);
    QList<Tag*> getCategoriesAsList(const QStringList& strListPaths, bool bCreateUnknown);
    Tag* getKeyword(const QString& strPath, bool bCreate);
    Tag* getKeyword(const QStringList& strListPath, bool bCreate);
    Tag* getCategory(const QString& strPath, bool bCreate);
    Tag* getCategory(const QStringList& strListPath, bool bCreate);
    // The keyword groups (the top-level keywords).
    QList<Tag*> getAllKeywordsAsList() const;
    // Every keyword below the group, depth first, as its path relative to
    // the group: what the group's record holds.
    QStringList getKeywordsOfThisGroupAsStringList(const QString strGroup);
    QList<Item*> getTaggedItemsAsList(Tag* pTag, bool bUnused) const;
    bool addKeywords(QListWidget* pBox, bool bUnused) const;
    bool addCategories(QListWidget* pBox, bool bUnused) const;
    Tag* getARandomKeyword();
    Tag* getARandomCategory();
    bool itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags);
    bool addKeywordsToSelectedItems(ItemGroup* pItemGroup, const QStringList& strListPaths);
    bool addCategoriesToSelectedItems(ItemGroup* pItemGroup, const QStringList& strListPaths);
    bool addKeywordsToSelectedWorkgroups(const QStringList& strListPaths);
    bool addCategoriesToSelectedWorkgroups(const QStringList& strListPaths);
    bool dropKeywordOnKeyword(Tag* pTagSource, Tag* pNewParentTag, bool bCopy);
    bool dropCategoryOnCategory(Tag* pTagSource, Tag* pNewParentTag, bool bCopy);
    // Drops on the tag of the path in the navigator: the drag pool's items
    // get the tag, the pool's tags of the same tree go below it.
    bool dropOnKeyword(const QStringList& strListTagPath, Qt::DropAction eAction);
    bool dropOnCategory(const QStringList& strListTagPath, Qt::DropAction eAction);
    // The drag pool's keyword (category) paths dropped on the target.
    bool dropKeywordsOnKeyword(const Qt::DropAction eAction, const QStringList& strListTarget);
    bool dropCategoriesOnCategory(const Qt::DropAction eAction, const QStringList& strListTarget);
    // The dragged paths given; a path equal to the target is skipped.
    bool dropKeywordsOnKeyword(const Qt::DropAction eAction, const QStringList& strListTarget,
                               const QStringList& strListDraggedPaths);
    bool dropCategoriesOnCategory(const Qt::DropAction eAction, const QStringList& strListTarget,
                                  const QStringList& strListDraggedPaths);
    bool dropKeywordOnItems(const QStringList& strListPath, const QList<Item*>& aListItems, Qt::DropAction eUnused);
    bool dropCategoryOnItems(const QStringList& strListPath, const QList<Item*>& aListItems, Qt::DropAction eUnused);

    bool insertInDeletionList(Tag* pTag);
    bool isKeywordsCanBeEdited() const;
    bool isCategoriesCanBeEdited() const;
    Tags& getKeywords() { return aKeywords; }
    Tags& getCategories() { return aCategories; }
    QList<Tag*> getDeletedKeywords() const { return aListDeletedKeywords; }
    QList<Item*> getDeletedItems(ORGA_ITEM_TYPE eItemType) const;
    QList<Item*> getPersonsAsList() const { return aPersons.getMembersAsList(false); }
    QList<Item*> getMaterialsAsList() const { return aMaterials.getMembersAsList(false); }

    // ---- workgroups and roles (OrganizationDBWorkgroups.cpp) ----
    int countRolesCarryingThisRolePath(const QString& strRolePath) const;
    QList<Item*> getRolesCarryingThisRolePathAsList(const QString& strRolePath, bool bLeaveOutExactRole) const;
    // An existing workgroup of the name only takes the presentation flag;
    // else a new one is made and filed.
    Workgroup* createAWorkgroup(const QString& strName, const QStringList& strListMemberNames, int iWorkgroupType,
                                const QString& strDescription, Workgroup* pParentWorkgroup, bool bUnused,
                                bool bPresentationOnly);
    // Detaches a workgroup from everything before it goes (members,
    // manager, tags); its sub-workgroups with no other parent are deleted
    // too when the user says so, the others move up to its parents.
    // Cancel answers false and changes nothing (OrganizationDBDeletion.cpp).
    bool deleteWorkgroupEverywhere(Workgroup* pWorkgroup, Workgroup* pUnused);

    // Accessors.
    QString getTitle() const { return strTitle; }
    QString getOldTitle() const { return strOldTitle; }
    // The title as the user or the back end sets it; the old title stays
    // until the database is saved.
    void setTitle(const QString& strNewTitle) { strTitle = strNewTitle; }
    bool isTitleChanged() const { return strTitle != strOldTitle; }
    QString getReplicaID() const { return strReplicaID; }
    QString getPath(bool bWithServer, bool bAbsolute) const;
    QString getServer() const;
    bool isLocal() const;
    INTERFACE_TYPE getInterfaceType() const { return eInterfaceType; }
    // The back end decides it when the database is opened; the status labels
    // depend on it and are built again.
    void setInterfaceType(INTERFACE_TYPE eNewInterfaceType);
    // The language of the database (a QLocale::Language); English (31) when
    // the store names none.
    int getLanguage() const { return eLanguage; }
    void setLanguage(int iNewLanguage) { eLanguage = iNewLanguage; }
    bool isReadOnly() const { return bReadOnly; }
    bool isValid() const { return bValid; }
    ExplorerMDI* getExplorerMDI() const;
    // The one item the user works on: the only selected item of the five
    // collections; null when none or more than one is selected.
    Item* getCurrentItem() const;
    // The mapping file the database is read through; null without one.
    bool hasDBMapper() const { return pDBMapper != nullptr; }
    void setExplorerMDI(ExplorerMDI* pNewExplorerMDI);
    // The table the document window shows for that window type, else null.
    Browser* getBrowserShowing(int iWindowType) const;
    Browser* getPersonBrowser() const;
    Browser* getMaterialBrowser() const;
    Browser* getWorkgroupBrowser() const;
    Browser* getDepartmentBrowser() const;
    Browser* getRoleBrowser() const;

    QChar getDepartmentPathDelimiter() const { return cDepartmentPathDelimiter; }
    QChar getWorkgroupPathDelimiter() const { return cWorkgroupPathDelimiter; }
    QChar getRolePathDelimiter() const { return cRolePathDelimiter; }
    QChar getTagPathDelimiter() const { return cTagPathDelimiter; }


    // Entries "label | number", as a Notes database's "Status" setting
    // holds them; an empty list gives the built-in labels.
    void setPersonStatusLabels(const QStringList& strListLabels);
    bool areUnitManagersStoredInPersonDocs() const { return bUnitManagersInPersonDocs; }
    bool areWorkgroupManagersStoredInPersonDocs() const { return bWGManagersInPersonDocs; }
    bool areRoleHoldersStoredInPersonDocs() const { return bRoleHoldersInPersonDocs; }
    // The source-database list read from the first person record.
    void setSourceDBField(const QStringList& strListSourceDBs) { strListSourceDBField = strListSourceDBs; }
    QStringList getSourceDBField() const { return strListSourceDBField; }
    // ---- queries (OrganizationDBQueries.cpp) ----
    // Countries and languages of the registries that some item uses, in
    // registry order (none without a main window); with bAllCountries the
    // size of the whole registry.
    int countCountries(bool bAllCountries) const;
    int countLanguages(bool bUnused) const;
    QList<Country*> getCountriesAsList(bool bUnused) const;
    QList<Language*> getLanguagesAsList(bool bUnused) const;
    // Persons, then departments, of the country.
    QList<Item*> getItemsFromThisCountry(Country* pCountry, bool bUnused) const;
    // Persons speaking it; with bAllKinds also departments, workgroups and
    // roles (never material resources).
    QList<Item*> getItemsSpeakingThisLanguage(Language* pLanguage, bool bAllKinds, bool bUnused) const;
    // Null for an empty collection; a country or language only when some
    // item uses it (up to 14 tries).
    Person* getARandomPerson() const;
    Department* getARandomDepartment() const;
    Workgroup* getARandomWorkgroup() const;
    Role* getARandomRole() const;
    Material* getARandomMaterial() const;
    Country* getARandomCountry(bool bUnused) const;
    Language* getARandomLanguage(bool bUnused) const;
    // The roles, then the persons, carrying the role path (its names joined
    // by the role path delimiter).
    QList<Item*> getItemsCarryingThisRolePathAsList(const QStringList& strListRolePath, bool bHoldersOnly,
                                                    bool bWithoutOwnRole, bool bUnused) const;
    int countItemsCarryingThisRolePath(const QString& strRolePath) const;
    QList<Item*> getTopLevelDepartmentsAsList() const;
    bool setBkdColorForAllDepartments(const QColor& aColor);
    bool setBkdColorForAllWorkgroups(const QColor& aColor);

    // ---- unknown names (OrganizationDBUnknownNames.cpp) ----
    // The names of a list that name an item of the kind, in the order of the
    // list; each other name is offered for creation (DlgUnknownObject) or,
    // while the generate answer is set, created without a question. The
    // bool (may be null) is the caller's generate answer, read at the start
    // and written back at the end, so that one answer serves all the lists
    // of one paste or drop. Persons, materials, roles and departments stop
    // at an empty name; workgroups skip it.
    QStringList buildOrRemoveUnknownPersons(QWidget* pParent, QStringList strListNames, bool* pbGenerateMissing);
    QStringList buildOrRemoveUnknownMaterials(QWidget* pParent, QStringList strListNames, bool* pbGenerateMissing);
    QStringList buildOrRemoveUnknownRoles(QWidget* pParent, QStringList strListNames, bool* pbGenerateMissing);
    // Each name a department path.
    QStringList buildOrRemoveUnknownDepartments(QWidget* pParent, QStringList strListNames,
                                                bool* pbGenerateMissing);
    // Each entry may carry several names of one workgroup, split at ';'.
    QStringList buildOrRemoveUnknownWorkgroups(QWidget* pParent, QStringList strListNames, bool* pbGenerateMissing);
    // Department members: a person or a material resource; an unknown name
    // is offered as a person.
    QStringList buildOrRemoveUnknownPersonsAndMaterials(QWidget* pParent, QStringList strListNames,
                                                        bool* pbGenerateMissing);
    // One name; the person and material forms split it at ';' and answer
    // the first name kept. Empty when nothing is kept.
    QString buildOrRemoveUnknownWorkgroup(QWidget* pParent, const QString& strName, bool* pbGenerateMissing);
    QString buildOrRemoveUnknownPerson(QWidget* pParent, const QString& strName, bool* pbGenerateMissing);
    QString buildOrRemoveUnknownMaterial(QWidget* pParent, const QString& strName, bool* pbGenerateMissing);
    // The generate answer while one of the operations above runs; the
    // question dialog sets it when its generate box is ticked.
    bool isGenerateMissing() const { return bGenerateMissing; }
    void setGenerateMissing(bool bGenerate) { bGenerateMissing = bGenerate; }
    // Arranges an open workgroup graph again.
    void reArrangeWorkgroupGraphic();

    // ---- cut, copy and paste (OrganizationDBPaste*.cpp) ----
    // The program's item clipboard is the main window's; without a main
    // window nothing is copied or pasted. Every answer: true done (or
    // nothing to do), false refused, cancelled or failed.
    // Edit/Copy of the graphs: the first kind with a selection, in the
    // order departments, workgroups, roles, persons, material resources;
    // false when nothing is selected (the clipboard stays as it was).
    bool copySelected();
    // The selected items of the kind; an empty selection empties the
    // clipboard. Paste is enabled afterwards.
    bool copySelectedPersons();
    bool copySelectedMaterials();
    bool copySelectedWorkgroups();
    bool copySelectedDepartments();
    bool copySelectedRoles();
    // Copy, then delete the selection without a question, but only when
    // every selected item was copied.
    bool cutSelectedPersons();
    bool cutSelectedMaterials();
    bool cutSelectedWorkgroups();
    bool cutSelectedDepartments();
    bool cutSelectedRoles();
    bool copyThisItem(Item* pItem);
    // Paste onto targets of this database. Clipboard items of this very
    // database are linked with the targets; otherwise copies are made,
    // which get the targets as relations.
    bool pasteOnPersons(const QList<Item*>& aListTargets);
    bool pasteOnMaterials(const QList<Item*>& aListTargets);
    bool pasteOnWorkgroups(const QList<Item*>& aListTargets);
    bool pasteOnDepartments(const QList<Item*>& aListTargets);
    bool pasteOnRoles(const QList<Item*>& aListTargets);
    bool pasteOnItem(Item* pItem);
    // The counterparts of the clipboard items in this database are tagged.
    bool pasteOnTag(Tag* pTag);
    bool pasteOnDepartmentGraph();
    bool pasteOnWorkgroupGraph();

    // Pasting as copies (OrganizationDBPasteCopies.cpp,
    // OrganizationDBPasteDepartments.cpp). The lists after the clipboard
    // items are targets of this database every new item is related to; the
    // bools are the generate-missing answers of the name resolution.
    bool pastePersonsAsCopies(const QList<Item*>& aListPersons, const QList<Item*>& aListDepartments,
                              const QList<Item*>& aListWorkgroups, const QList<Item*>& aListRoles);
    Person* pastePersonAsCopy(Person* pPerson, const QList<Item*>& aListDepartments,
                              const QList<Item*>& aListWorkgroups, const QList<Item*>& aListRoles,
                              DlgAskWhatToPaste* pDialog, bool* pbDepartmentsAnswer, bool* pbWorkgroupsAnswer,
                              bool* pbRolesAnswer);
    bool pasteMaterialsAsCopies(const QList<Item*>& aListMaterials, const QList<Item*>& aListDepartments,
                                const QList<Item*>& aListWorkgroups);
    Material* pasteMaterialAsCopy(Material* pMaterial, const QList<Item*>& aListDepartments,
                                  const QList<Item*>& aListWorkgroups, DlgAskWhatToPaste* pDialog,
                                  bool* pbWorkgroupsAnswer, bool* pbDepartmentsAnswer);
    bool pasteRolesAsCopies(const QList<Item*>& aListRoles, const QList<Item*>& aListHolders);
    Role* pasteRoleAsCopy(Role* pRole, const QList<Item*>& aListHolders, DlgAskWhatToPaste* pDialog,
                          bool* pbHoldersAnswer);
    bool pasteWorkgroupsAsCopies(const QList<Item*>& aListWorkgroups, const QList<Item*>& aListParents,
                                 const QList<Item*>& aListMembers);
    Workgroup* pasteWorkgroupAsCopy(Workgroup* pWorkgroup, const QList<Item*>& aListParents,
                                    const QList<Item*>& aListMembers, const QList<Item*>& aListMoreMembers,
                                    DlgAskWhatToPaste* pDialog);
    // Existing departments of this database are used themselves, missing
    // ones are built; all of them go below the parent.
    bool pasteDepartmentsAsCopies(const QList<Item*>& aListDepartments, Department* pParent,
                                  const QList<Item*>& aListPersons, const QList<Item*>& aListMaterials);
    // The second argument is not used.
    Department* pasteDepartmentAsCopy(Department* pDepartment, Department* pUnused,
                                      const QList<Item*>& aListPersons, const QList<Item*>& aListMaterials,
                                      DlgAskWhatToPaste* pDialog);

    // Pasting clipboard items of this database onto targets of it
    // (OrganizationDBPasteTargets.cpp).
    bool pasteWorkgroupsOnPersonsAndMaterials(const QList<Item*>& aListTargets);
    bool pasteWorkgroupsOntoWorkgroups(const QList<Item*>& aListTargets);
    bool pasteDepartmentsOnItems(const QList<Item*>& aListTargets, bool bTellItems);
    bool pasteRolesOntoPersons(const QList<Item*>& aListTargets);
    bool pasteItemsOntoRoles(const QList<Item*>& aListTargets);
    bool pasteItemsOntoWorkgroups(const QList<Item*>& aListTargets);
    bool pasteItemsOntoDepartments(const QList<Item*>& aListTargets);

    // Counterparts and relations (OrganizationDBPasteRelations.cpp). The
    // counterpart of a clipboard item: its source when that is alive here,
    // else its source taken back after a cut here, else a new item.
    Item* createItemIfItDoesNotExistHere(Item* pClipboardItem, DlgAskWhatToPaste* pDialog);
    // The relations the checked boxes name, from the clipboard item onto an
    // item taken back into this database.
    bool restoreRelations(Item* pRecreatedItem, Item* pClipboardItem, DlgAskWhatToPaste* pDialog);
    // Relations from names; names that stay without item are skipped.
    bool clpBdPasteSetHolders(Role* pRole, const QStringList& strListNames, bool* pbGenerateMissing);
    bool clpBdPasteSetRoles(Person* pPerson, const QStringList& strListNames, bool* pbGenerateMissing);
    bool clpBdPasteSetWorkgroups(Person* pPerson, const QStringList& strListNames, bool* pbGenerateMissing);
    bool clpBdPasteSetWorkgroups(Material* pMaterial, const QStringList& strListNames, bool* pbGenerateMissing);
    bool clpBdPasteSetManagerOfWorkgroups(Person* pPerson, const QStringList& strListNames,
                                          bool* pbGenerateMissing);
    bool clpBdPasteSetDepartments(Material* pMaterial, const QStringList& strListNames, bool* pbGenerateMissing);
    bool clpBdPasteSetDepartments(Person* pPerson, const QStringList& strListDepartments,
                                  const QStringList& strListManagedDepartments, bool* pbGenerateMissing);
    // Repaints the item table of the document window, when it shows one.
    bool refreshBrowser();

private:
    // ---- paste helpers (OrganizationDBPaste*.cpp) ----
    // Where a counterpart came from.
    enum COUNTERPART_ORIGIN
    {
        CO_NONE,
        CO_EXISTING,  // the clipboard item's source, alive here
        CO_TAKEN_BACK, // the source, cut here and taken back
        CO_BUILT       // built from the clipboard item by this paste
    };
    Item* findOrBuildCounterpart(Item* pClipboardItem, DlgAskWhatToPaste* pDialog, COUNTERPART_ORIGIN* peOrigin);
    Item* takeBackCutItem(Item* pSource, Item* pClipboardItem, DlgAskWhatToPaste* pDialog,
                          COUNTERPART_ORIGIN* peOrigin);
    MyClipboard* getClipboardForPaste() const;
    // The same, logging "pMyClipboard is NULL" when there is none.
    MyClipboard* requireClipboard() const;
    // How a paste onto targets of this database begins: nothing to do (the
    // targets are empty), refused (a target of another database, no
    // clipboard), the clipboard from elsewhere, or go on.
    enum PASTE_START
    {
        PS_GO_ON,
        PS_NOTHING_TO_DO,
        PS_REFUSED,
        PS_FROM_ELSEWHERE
    };
    PASTE_START startPasteOntoTargets(const QList<Item*>& aListTargets, const char* pszEmptyWarning,
                                      const char* pszForeignTarget, MyClipboard** ppMyClipboard);
    // The clipboard's persons or material resources of this database onto
    // roles or workgroups: each counterpart goes through the function of
    // its kind.
    bool pasteItemsOntoGroups(const QList<Item*>& aListTargets, const char* pszForeignTarget,
                              const std::function<bool(Person*)>& fnPerson,
                              const std::function<bool(Material*)>& fnMaterial);
    // The clipboard's workgroups, departments or roles (eKind) onto targets
    // of this database: a clipboard from elsewhere is pasted as copies by
    // fnAsCopies; otherwise each counterpart here goes through fnRelate.
    bool pasteGroupsOntoTargets(const QList<Item*>& aListTargets, ORGA_ITEM_TYPE eKind, const char* pszEmptyWarning,
                                const char* pszForeignTarget, const std::function<bool(MyClipboard*)>& fnAsCopies,
                                const std::function<bool(Item*)>& fnRelate);
    bool isClipboardFromHere(const MyClipboard* pClipboard) const;
    // The kind of the copies the clipboard holds; ORGA_ITEM_UNKNOWN while
    // it is empty.
    static ORGA_ITEM_TYPE getClipboardKind(const MyClipboard* pMyClipboard);
    // The clipboard's copies of the kind and whether the source of each is
    // alive here; false for a kind the clipboard keeps none of.
    bool getClipboardItemsOfKind(const MyClipboard* pMyClipboard, ORGA_ITEM_TYPE eKind, QList<Item*>* pListItems,
                                 bool* pbAllHere);
    // How a paste of the clipboard's persons or material resources onto
    // groups of this database begins; a clipboard from elsewhere is
    // refused. With PS_GO_ON: the copies, their kind and whether every
    // source is alive here.
    PASTE_START startPasteItemsOntoGroups(const QList<Item*>& aListTargets, const char* pszForeignTarget,
                                          QList<Item*>* pListClipboard, ORGA_ITEM_TYPE* peKind, bool* pbAllHere);
    // The roles of the list the person does not hold yet: holding one
    // already is nothing to do, not a failure.
    static QList<Item*> getRolesNotHeld(const Person* pPerson, const QList<Item*>& aListRoles);
    bool copySelectedOfKind(ORGA_ITEM_TYPE eKind, bool* pbAllCopied);
    bool cutSelectedOfKind(ORGA_ITEM_TYPE eKind);
    // Ends the wait state, shows the question (or checks every box) and
    // puts the wait state up again; false when the user cancelled.
    bool askWhatToPaste(DlgAskWhatToPaste* pDialog, bool bShow);
    // Repeats the name question while fnTaken says the name is taken;
    // false when the user skips the item.
    bool askForFreeName(int eObjectType, QString* pstrName, const std::function<bool(const QString&)>& fnTaken);
    bool askForFreeShortNames(QStringList* pstrListShortNames, const QString& strName);
    // False (logged with strMessage) when an item of the list belongs to
    // another database: no relation crosses databases.
    bool areAllOfThisDatabase(const QList<Item*>& aListItems, const char* pszMessage) const;
    // The tags a new copy starts with: those of the clipboard item's paths
    // when the clipboard comes from this database, none otherwise.
    void getStartingTags(const Item* pClipboardItem, QList<Tag*>* pListKeywords, QList<Tag*>* pListCategories);
    // The keyword and category boxes.
    void pasteTags(Item* pItem, const Item* pClipboardItem, const DlgAskWhatToPaste* pDialog);
    static QStringList getClipboardStandIns(const Item* pClipboardItem);
    // A new copy whose counting steps failed: out of its collection and of
    // every relation it was given, the views told, then destroyed.
    void discardPastedCopy(Item* pCopy);
    // The question whether the departments go below the one selected.
    Department* offerSelectedDepartmentAsParent();
    // The relations of the checked boxes, from the clipboard item onto a
    // copy built or an item taken back; false when a step that counts
    // failed. A material resource's departments box is read only with
    // bDepartmentsBox (target departments take its place).
    bool pastePersonRelations(Person* pPerson, Person* pClipboardPerson, DlgAskWhatToPaste* pDialog,
                              bool* pbDepartmentsAnswer, bool* pbWorkgroupsAnswer, bool* pbRolesAnswer);
    void pasteMaterialRelations(Material* pMaterial, Material* pClipboardMaterial, DlgAskWhatToPaste* pDialog,
                                bool* pbWorkgroupsAnswer, bool* pbDepartmentsAnswer, bool bDepartmentsBox);
    bool pasteRoleRelations(Role* pRole, Role* pClipboardRole, DlgAskWhatToPaste* pDialog, bool* pbHoldersAnswer);
    bool pasteWorkgroupRelations(Workgroup* pCopy, Workgroup* pClipboardWorkgroup, DlgAskWhatToPaste* pDialog,
                                 bool* pbMembersAnswer);
    bool pasteDepartmentRelations(Department* pCounterpart, Department* pClipboardDepartment,
                                  DlgAskWhatToPaste* pDialog, bool* pbMembersAnswer, bool bBoxes,
                                  const QList<Item*>& aListPersons, const QList<Item*>& aListMaterials);
    Workgroup* buildWorkgroupCopy(Workgroup* pClipboardWorkgroup, const QString& strName,
                                  const QList<Item*>& aListParents);
    Department* buildDepartmentCopy(Department* pClipboardDepartment);
    // The department path a clipboard department would get below the parent.
    QString getPastedDepartmentPath(const Department* pParent, const Department* pClipboardDepartment) const;
    bool askForFreeDepartmentPath(Department* pClipboardDepartment, const Department* pParent,
                                  const Item* pIgnore);

public:

    // ---- deleting items (OrganizationDBDeletion.cpp) ----
    // Edit/Delete of the graphs: the first kind with a selection, in the
    // order departments, workgroups, roles, persons, material resources;
    // without one, the members selected in the workgroup graph's boxes
    // leave those workgroups (nothing is deleted).
    bool deleteSelected(bool bSilently);
    bool removeSelectedPersonsFromWorkgroups();
    // The selected items of one kind, after a question unless bSilently.
    // Refused (false, the user told) where the database's rights forbid
    // deleting; true otherwise, also when the user answers No.
    bool deleteSelectedPersons(bool bSilently);
    bool deleteSelectedDepartments(bool bSilently);
    bool deleteSelectedWorkgroups(bool bSilently);
    bool deleteSelectedRoles(bool bSilently);
    bool deleteSelectedMaterials(bool bSilently);
    // One item, through its kind's own deletion.
    bool deleteItem(Item* pItem);
    // Whether the database holds no item at all.
    bool isEmpty() const;
    // ---- perspectives (OrganizationDBPerspectives.cpp) ----
    // The collection of the database's perspectives.
    Perspectives& getPerspectives() { return aPerspectives; }
    const Perspectives& getPerspectives() const { return aPerspectives; }
    // Moves the perspective to the collection's deletion list (in Notes
    // after the question and the removal of its documents).
    bool deletePerspective(Perspective* pPerspective);
    // Every perspective; the navigator asks first.
    bool deleteAllPerspectives(bool bUnused);
    Perspective* getARandomPerspective() const;
    // Whether the database's document window shows the perspective.
    bool isPerspectiveOpen(const Perspective* pPerspective) const;
    // The chart, workgroup graph or relation graph the database's document
    // window holds, else null.
    DepartmentGraph* getDepartmentGraph() const;
    WorkgroupGraph* getWorkgroupGraph() const;
    ItemGraph* getItemGraph() const;
    // The colour-drop cursor on (a colour of the colour tool bar is being
    // applied) or off, for every graph the database's window holds: the
    // department graph, the workgroup graph, the relation graph and the
    // perspective graph, in that order. The AND of their answers.
    bool changeToColorCursor(bool bColorCursor);
    // The perspective graph the document window shows, else null.
    MatrixGraph* getMatrixGraph() const;
    // The highlights of the document window's graphs go back to none;
    // false without a document window.
    bool resetHighlights();
    // True (logged; with bTellUser also shown) when the rights loaded for
    // this database forbid deleting documents.
    bool isDeletingRefused(bool bTellUser) const;
    // Frees every item, deleted ones included, and the deleted keywords,
    // and empties the keyword and category trees (closing the database).
    bool deleteListElementsPhysically();

    // ---- creating and taking over items (OrganizationDBCreation.cpp) ----
    // Each creation answers an existing item of the same identifying name
    // instead of a new one, or refuses (null) where the rights of the
    // database say no or the values are incomplete (the user is told).
    // A person from one name ("First M Last"; several full names by ';').
    Person* createAPerson(QString strName, QWidget* pParent);
    // A person created with a hierarchical name ('Anna Berg/Sales/Acme/DE')
    // is offered the department of its name parts; true when it joined one.
    bool takeDepartmentFromHierName(Person* pPerson, const QString& strHierName, QWidget* pParent);
    // A person from the values of a person-table row.
    Person* createAPerson(const QString& strLastName, const QString& strFirstName, const QString& strInitials,
                          QStringList strListFullNames, const QStringList& strListShortNames,
                          const QString& strGender, const QString& strPosition,
                          const QStringList& strListTelephoneNumbers, const QString& strMobileNumber,
                          const QString& strEMailAddress, const QString& strStatus, Country* pCountry,
                          Language* pLanguage, QWidget* pParent);
    // A role with its parameter, as the person import creates it.
    Role* createARole(const QString& strName, const QString& strParameter);
    Role* createARole(const QString& strName, const QString& strParameter, const QString& strDescription,
                      QWidget* pParent);
    Material* createAMaterial(const QString& strName, const QStringList& strListShortNames, const QString& strType,
                              double fCapacity, const QString& strDescription, QWidget* pParent);
    // "unnamed", else "unnamed2", "unnamed3", ...: a name no workgroup
    // (department) carries yet.
    QString getUniqueWorkgroupTitle() const;
    QString getUniqueDepartmentTitle() const;
    // Taking over an object built for this database elsewhere (a clipboard
    // copy, a dropped item): an equal item already here makes it a no-op
    // (true); otherwise it is filed, taken out of the deletion list when it
    // was cut here before, and loses its relations to groups and views.
    bool integratePerson(Person* pPerson, bool bUnused1, bool bUnused2);
    bool integrateMaterial(Material* pMaterial, bool bUnused1, bool bUnused2);
    bool integrateRole(Role* pRole, bool bUnused1, bool bUnused2);
    bool integrateDepartment(Department* pDepartment, bool bUnused1, bool bUnused2, bool bUnused3);
    // The second flag: shown in an open workgroup graph.
    bool integrateWorkgroup(Workgroup* pWorkgroup, bool bUnused1, bool bShowInGraph, bool bUnused2);
    // A workgroup from a workgroup-table row; the manager's name is
    // resolved like a loaded one.
    Workgroup* createAWorkgroup(const QString& strName, const QString& strManagerName, const QString& strType,
                                const QString& strDescription, QWidget* pParent);
    // Drops onto items of this database (OrganizationDBDrops.cpp): roles
    // dropped on a role become its sub-roles; address-book entries of the
    // drag pool dropped on an item (null: none) or as workgroups.
    bool dropRolesOnRole(const QList<Item*>& aListRoles, Role* pTargetRole, Qt::DropAction eAction);
    bool dropAddressbookPersonsFromDragPool(Qt::DropAction eAction, Item* pTarget);
    bool dropAddressbookWorkgroupsFromDragPool(Qt::DropAction eAction);
    // Documents of a Notes address book read with its mapping file
    // (OrganizationDBAddressbookImport.cpp). A person whose first full name
    // is here already is refused with a box; a workgroup or material of the
    // same name here is the answer itself; a server is not filed. The flag
    // of a person: its departments come from its hierarchical name.
    Person* importPersonFromAddressbook(const QString& strNoteID, DBDatabase* pDBDatabase,
                                        bool* pbDepartmentsFromHierName);
    Person* importPersonFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase, bool* pbDepartmentsFromHierName);
    Workgroup* importWorkgroupFromAddressbook(const QString& strNoteID, DBDatabase* pDBDatabase);
    Workgroup* importWorkgroupFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase);
    Material* importMaterialFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase);
    Material* importServerFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase);
    // Items dropped from another open database onto a graph of this one
    // (the main window's drag pool; OrganizationDBDrops.cpp,
    // OrganizationDBGroupDrops.cpp, OrganizationDBMemberDrops.cpp). A pool
    // that comes from this database answers false. Qt::MoveAction deletes
    // each dragged item from its own database once its copy stands here
    // (roles are only copied, after a question); every other action copies.
    // Relations come along by name, only to items this database has.
    bool dropThis(Qt::DropAction eAction);
    // The whole pool of one kind; true when every item was taken over.
    bool dropDepartmentsFromDragPool(Qt::DropAction eAction);
    bool dropWorkgroupsFromDragPool(Qt::DropAction eAction);
    bool dropPersonsFromDragPool(Qt::DropAction eAction);
    bool dropMaterialsFromDragPool(Qt::DropAction eAction);
    bool dropRolesFromDragPool(Qt::DropAction eAction);
    // One item. A department goes below its drop parent (null: top level);
    // one whose path exists here is reported and gives false. A workgroup
    // or a person or material that exists here is reported while
    // *pbAskAgain is true (null: always), which the "confirm all" box of the
    // report clears; an existing workgroup gives false, an existing person
    // or material counts as taken over.
    bool dropDepartment(Qt::DropAction eAction, Department* pDepartment, Department* pDropParent, bool bUnused);
    bool dropWorkgroup(Qt::DropAction eAction, Workgroup* pWorkgroup, bool bHierarchical, bool bUnused,
                       bool* pbAskAgain);
    bool dropPerson(Qt::DropAction eAction, Person* pPerson, bool* pbAskAgain);
    bool dropMaterial(Qt::DropAction eAction, Material* pMaterial, bool* pbAskAgain);

    // State flags read by items and tags.
    bool isLoading() const { return bLoading; }
    bool isLoadingKeywords() const { return bLoadingKeywords; }
    bool isClosing() const { return bClosing; }

    // The raw flags: the loaders, close and the bulk commands set them.
    bool bLoading = false;
    bool bLoadingKeywords = false;
    // Keyword-group records of an XML file that loading skips (status "0" or
    // "2"), as their XML text: a save writes them back unchanged.
    QStringList strListKeptKeywordRecords;
    bool bClosing = false;
    bool bBulkOperation = false;
    // Set while the department chart creates its boxes; it paints nothing
    // meanwhile.
    bool bCreatingDepartmentControls = false;
    // Set while deleteSelectedDepartments runs: the sub-department answer
    // holds for the whole selection.
    bool bDeletingDepartmentSelection = false;

private:
    // ---- the checks around loading and saving (OrganizationDBChecks.cpp) ----
    // The check before a save; false: the save is abandoned.
    bool checkBeforeSaving();
    // The optional check once a database has been loaded; loading goes on
    // whatever it finds.
    void checkAfterLoading();
    QPointer<DlgBugReport> pDlgBugReport;

    // ---- saving helpers (OrganizationDBSaving.cpp) ----
    bool writeAllKinds(DBInterface* pDBInterface, DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    bool askForXMLFile(const QString& strProposal, bool bSaveAs, QString* pStrFileName, QString* pStrTitle,
                       XML_ENCODING* peEncoding, bool* pbEncode, bool* pbCompress);
    QString proposeXMLFileName() const;
    void removeReplacedXMLPictures(const QString& strFileName);
    // Ends the list of pictures a save of the file was writing: after a save
    // that completed it is removed; otherwise (a failed save, or the list a
    // killed one left) every listed picture the file on disk does not use
    // is removed first.
    void settleXMLPictures(const QString& strFileName, bool bSaveCompleted);
    void keepModifiedMark();
    void clearDeletionFlags();
    bool isBusyForAutoSave() const;
    // Asks with the selective-save dialog (the document window its parent).
    int askSaveSelectively();
    // The property box lets go of an item of this database it shows.
    void forgetInPropertyBox();
    // The selective writers' shared opening of the Notes database.
    DBDatabase* openForSelectiveSave(DBInterface* pDBInterface, bool bShowErrors);

    QTimer aAutoSaveTimer;
    bool bAutoSaveConnected = false;
    bool bSaving = false;
    // The last save was not tried because the user chose so (the
    // inconsistency question, the file dialog); no failure to report.
    bool bSaveDeclined = false;
    // A kind is being selected or unselected as a whole (to bSelectingAllAnswer).
    bool bSelectingAll = false;
    bool bSelectingAllAnswer = false;
    QString strSavingUserName;
    // Picture files of the replaced XML file, removed once the new one is in.
    QStringList strListPicturesToRemove;
    bool bRemovePictureDirectory = false;
    QString strVersion;
    int iBuildNumber = -1;
    XML_ENCODING eXMLEncoding = XML_ENCODING_UTF8;
    bool bEncodePicturesInXML = false;
    bool bCompressPicturesInXML = false;

    // ---- keyword helpers (OrganizationDBKeywords.cpp) ----
    QStringList getKeywordTableNames(DBDatabase* pDBDatabase) const;
    // The database that holds the keyword groups: the given one, or the
    // separate settings database (then *pbSeparate, and the caller deletes it).
    DBDatabase* getKeywordDatabase(DBInterface* pDBInterface, DBDatabase* pDBDatabase, bool* pbSeparate);
    QStringList getKeywordGroupEntries(const Tag* pGroup) const;
    QList<Tag*> getLiveKeywordGroups() const;
    QList<Tag*> createUnknownTagsUnmarkedWhileLoading(Tags& rTags, const QStringList& strListPaths,
                                                      bool bCreationFlag);
    Tag* addTag(bool bKeyword, const QStringList& strListPath, bool bEditable, int iNoteID);
    bool deleteTag(bool bKeyword, Tag* pTag, const QString& strPath, bool bRemoveFromItems);
    bool addTagsToSelectedItems(bool bKeyword, ItemGroup* pItemGroup, const QStringList& strListPaths);
    bool dropTagOnTag(bool bKeyword, Tag* pTagSource, Tag* pNewParentTag, bool bCopy);
    bool dropOnTag(bool bKeyword, const QStringList& strListTagPath, Qt::DropAction eAction);
    bool dropTagsOnTag(bool bKeyword, const Qt::DropAction eAction, const QStringList& strListTarget,
                       const QStringList& strListDraggedPaths);
    bool dropTagOnItems(bool bKeyword, const QStringList& strListPath, const QList<Item*>& aListItems);

    QWidget* getUnknownNameParent(QWidget* pParent) const;
    // Shows the question; true with the name to use.
    bool askForUnknownName(QWidget* pParent, int eKind, const QString& strName, QString* pstrResolved);
    QStringList resolveUnknownNames(QWidget* pParent, const QStringList& strListNames, bool* pbGenerateMissing,
                                    const UnknownNameRules& rRules);

signals:
    // The hooks for whatever outlives the database and points into it (the
    // item clipboard's copies name their source items): an item left the
    // database (deleted; it stays in memory until the database closes), and
    // every item is about to be freed.
    void itemRemovedFromDatabase(OrganizationDB* pOrgaDB, Item* pItem);
    void itemsAboutToBeFreed(OrganizationDB* pOrgaDB);

private:
    bool deleteSelectedOfKind(ORGA_ITEM_TYPE eKind, bool bSilently);
    // Other items' stand-ins that name the items deleted since the last
    // call are cleared, and the perspectives' cells of those items removed
    // (once per batch deletion).
    void forgetPendingStandIns();
    bool deletionListOfKind(ORGA_ITEM_TYPE eKind, QList<Item*>** ppList, bool** ppbChanged);
    ItemGroup* getCollection(ORGA_ITEM_TYPE eKind);
    QSet<const Item*> aSetPendingStandIns;
    QSet<const Workgroup*> aSetWorkgroupsBeingDeleted;
    // True (logged; with bTellUser also shown) when the rights loaded for
    // this database forbid creating documents.
    bool isCreatingRefused(QWidget* pParent, bool bTellUser) const;
    bool takeBackFromDeletionList(Item* pItem);
    // The initialisation both constructors share; pDBDatabase may be null.
    void construct(Databases* pDatabases, bool bMarkChanged, DBDatabase* pDBDatabase, DBMapper* pDBMapper);
    // What the mapping file (or its absence) decides: separators, storage
    // switches, workgroup and material types.
    void takeSettingsFromDBMapper();
    void buildPersonStatusLabels(DBDatabase* pDBDatabase);
    void buildWorkgroupTypeMap();
    void buildMaterialTypeMap();
    // Entries "label|number": the number of each usable entry to its label.
    static QMap<int, QString> parseTypeList(const QStringList& strListEntries);
    int countWorkgroupsOfThisType(int iType) const;
    // One card of a vCard file made into an item (OrganizationDBImport.cpp):
    // persons and materials are filed at once, workgroups and departments
    // only put aside in *pListLater; null when the card gives no item.
    // *pStrRefusal names the card and says why it gave no item;
    // *pbPictureBroken tells an item made without its card's picture.
    Item* importVCard(const QStringList& strListLines, QList<Item*>* pListLater, QString* pStrRefusal,
                      bool* pbPictureBroken);
    // Hands the card's picture address to the item, after the user agreed.
    void offerVCardPictureURL(Item* pItem, const QString& strPhotoURL);

    // Owned: taken over when loading, freed on close or by a save as,
    // which leaves the mapping file behind.
    DBMapper* pDBMapper = nullptr;
    DatabaseACL aDatabaseACL;
    QStringList strListPersonStatusLabels;
    bool bDefaultPersonStatusLabels = false;
    QMap<int, QString> aMapWorkgroupTypes;
    MissingObjectsOnStart aMissingObjectsOnStart;
    QMap<int, QString> aMapMaterialTypes;
    QStringList strListHighlightedGroupTypes;
    QList<QColor> aListDepartmentColors;
    QList<QColor> aListWorkgroupColors;
    // The answer to "delete the sub-departments too?" during one batch;
    // QMessageBox::Retry stands for not asked yet.
    int eSubDepartmentAnswer = 0;
    bool bAskCreateParentDepartment = true;
    bool bGenerateMissing = false;
    bool bUnitMembersInPersonDocs = true;
    bool bUnitManagersInPersonDocs = true;
    bool bWGMembersInPersonDocs = true;
    bool bWGManagersInPersonDocs = true;
    bool bRoleHoldersInPersonDocs = true;
    bool bUnitMembersInMaterialDocs = true;
    bool bWGMembersInMaterialDocs = true;
    INTERFACE_TYPE eInterfaceType = INTF_XML;
    QString strPath;
    QString strTitle;
    QString strOldTitle;
    QString strReplicaID;
    int eLanguage = 31;
    bool bValid = true;
    bool bReadOnly = false;
    static int eEvaluateHierID;
    Databases* pDatabases = nullptr;     // Not owned.
    QPointer<ExplorerMDI> pExplorerMDI; // Not owned: the main window closes it.
    QList<Item*> aListDeletedPersons;
    QList<Item*> aListDeletedDepartments;
    QList<Item*> aListDeletedWorkgroups;
    QList<Item*> aListDeletedRoles;
    QList<Item*> aListDeletedMaterials;
    QStringList strListSourceDBField;
    QList<Tag*> aListDeletedKeywords;
    bool bDeletedPersonsChanged = false;
    bool bDeletedDepartmentsChanged = false;
    bool bDeletedWorkgroupsChanged = false;
    bool bDeletedMaterialsChanged = false;
    bool bDeletedRolesChanged = false;
    bool bDeletedKeywordsChanged = false;

    bool resortItem(ItemGroup* pGroup, Item* pItem, const QString& strOldName, const QString& strOldSortKey);

    PersonGroup aPersons;
    DepartmentGroup aDepartments;
    WorkgroupGroup aWorkgroups;
    RoleGroup aRoles;
    MaterialGroup aMaterials;
    Tags aKeywords;
    Tags aCategories;
    // After the items: the perspectives point to them, and go first.
    Perspectives aPerspectives{this};
    QMap<QString, bool> aMapCompanies;

    // ---- the index of the persons' full names (OrganizationDBLookups.cpp) ----
    // Case-folded full name -> the first person carrying it, as first full
    // name and as any full name. Kept in step with insertions; any other
    // change to the persons (or a count that no longer matches) rebuilds it.
    void indexPersonNames(Person* pPerson) const;
    void rebuildPersonNameIndex() const;
    void personNamesChanged(Person* pPerson, bool bAdded);
    mutable QHash<QString, Person*> aHashFirstFullNames;
    mutable QHash<QString, Person*> aHashAllFullNames;
    mutable int iIndexedPersons = -1;
    // Short name -> the persons and material resources carrying it, used
    // while a database loads only.
    void indexShortNames(Item* pItem) const;
    void shortNamesAdded(Item* pItem);
    mutable QHash<QString, QVector<Item*>> aHashShortNames;
    mutable int iIndexedShortNameItems = -1;
    // The multiple-departments setting as read when the load began (-1: not read).
    mutable int iMultipleDepartmentsWhileLoading = -1;
    // While a database loads, the tag each keyword and category path of the
    // records resolved to: thousands of records name the same few paths.
    // Tags are only added during a load, so a resolved path stays valid; the
    // loading constructor empties both when it is done with them.
    QList<Tag*> tagsOfPathsWhileLoading(Tags& rTags, QHash<QString, Tag*>* pHashResolved,
                                        const QStringList& strListPaths, bool bCreateUnknown,
                                        bool bCreationFlag, bool bKeywords);
    QHash<QString, Tag*> aHashKeywordPathsWhileLoading;
    QHash<QString, Tag*> aHashCategoryPathsWhileLoading;
    // While a database loads, the answers of the department look-up by sort
    // key and of the workgroup look-up by name, which the relations ask for
    // again for every member; an answer counts only while its collection has
    // not changed since (ItemGroup::getChangeCount).
    struct LookupsWhileLoading
    {
        QHash<QString, Item*> aHashAnswers;
        quint64 iChangeCount = 0;
        bool bFilled = false;
    };
    Item* lookUpWhileLoading(LookupsWhileLoading* pLookups, const ItemGroup& rGroup, const QString& strKey,
                             Item* (*fnLookUp)(const ItemGroup&, const QString&)) const;
    mutable LookupsWhileLoading aDepartmentKeysWhileLoading;
    mutable LookupsWhileLoading aWorkgroupNamesWhileLoading;
    // While a database loads, the departments by plain name (case-insensitive
    // key, SortKeyOrder::caseKey) in collection order, for the memberships
    // stored by plain name; rebuilt when the departments changed.
    struct DepartmentNamesWhileLoading
    {
        QHash<QString, QList<Item*>> aHashDepartments;
        quint64 iChangeCount = 0;
        bool bFilled = false;
    };
    mutable DepartmentNamesWhileLoading aDepartmentNamesWhileLoading;

    // ---- loading state ----
    // The table loader all kinds share (OrganizationDBLoaders.cpp).
    struct TableLoaderTexts;
    bool loadTable(const TableLoaderTexts& rTexts, DBDatabase* pDBDatabase, DBTable* pDBTable,
                   DATABASE_TABLE_TYPE eTableType, int iEventsEvery, const std::function<bool(DataSet*)>& fnKindTest,
                   const std::function<bool(DataSet*, const QString&)>& fnReadAndInsert, int* piAvailable,
                   int* piNotLoaded);
    // Gives the event loop its turn; false when the user cancelled.
    bool betweenStepsCheck();
    void takeSourceDBList(DataSet* pDataSet);
    // The first hierarchical name a material or server record carries, for
    // the question about departments from hierarchical names.
    void takeSampleHierarchicalName(const QString& strName);
    // Keyword and category fields of a record: trimmed (keywords only),
    // empty entries dropped, as tags of this database.
    QList<Tag*> readKeywords(DataSet* pDataSet, int iFieldID);
    QList<Tag*> readCategories(DataSet* pDataSet, int iFieldID);
    void assignMaterialFromRecord(Material* pMaterial, DataSet* pDataSet);
    bool saveDatabaseIcon();
    int eAddressbookType = 3;
    QString strLastModified;
    QString strUserName;
    QPixmap aDatabaseIcon;
    bool bDepartmentsFromHierIDs = false;
    QString strSampleHierarchicalName;
    qint64 iLoadTimeMs = -1;
    QString strLoadingSummary;
    QStringList strListLastMissingNames;
    // Points to aMissingObjectsOnStart while the database loads.
    MissingObjectsOnStart* pMissingObjectsOnStart = nullptr;

    QChar cDepartmentPathDelimiter = QLatin1Char('\\');
    QChar cWorkgroupPathDelimiter = QLatin1Char('\\');
    QChar cRolePathDelimiter = QLatin1Char('/');
    QChar cTagPathDelimiter = QLatin1Char('\\');
};
