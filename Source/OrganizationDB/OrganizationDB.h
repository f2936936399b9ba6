#pragma once
// One open organisation database held completely in memory. It owns its
// items, their collections and its keyword and category trees; every view,
// page and dialog reaches the organisation data through it. Items report
// their changes to it (somethingChanged, itemChanged, photoChanged) and it
// passes them on to its document window, when there is one.

#include "DBInterfaces/InterfaceType.h"
#include "DirtyMarker/DirtyMarker.h"
#include "ItemGroup/ItemGroup.h"
#include "Items/Item.h"
#include "Tagging/Tags.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class Browser;
class Databases;
class DBMapper;
class DBInterface;
class DBMapper;
class DataSet;
class Server;
class Department;
class ExplorerMDI;
class Item;
class Material;
class Person;
class Role;
class Tag;
class Workgroup;
enum ENUM_SEX : int;

class OrganizationDB : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // A new, empty XML database; both flags are always true in the program:
    // the database carries the new mark and its window opens its default view.
    OrganizationDB(Databases* pDatabases, DBInterface* pDBInterface, bool bMarkNew, bool bOpenDefaultView);
    ~OrganizationDB() override;

    // Modified marks.
    bool isDirty() const override;
    // Deleted items or keywords not yet written.
    bool isThereSomethingToSave() const;
    void setDirty() override;
    void resetDirty() override;

    // Change notification.
    void somethingChanged();
    bool itemChanged(Item* pItem);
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
    QStringList getCompanies() const { return aMapCompanies.keys(); }

    // Sorted insertion of new or loaded items (not marked changed).
    bool insertPersonSorted(Person* pNewPerson, bool bUnused, bool bTellWindow);
    bool insertDepartmentSorted(Department* pNewDepartment, bool bUnused, bool bTellWindow);
    bool insertWorkgroupSorted(Workgroup* pNewWorkgroup, bool bUnused, bool bTellWindow);
    bool insertRoleSorted(Role* pNewRole, bool bUnused, bool bTellWindow);
    bool insertMaterialSorted(Material* pNewMaterial, bool bUnused, bool bTellWindow);

    // Selection of all items of one kind.
    bool selectAllWorkgroups(bool bSelect);
    bool selectAllDepartments(bool bSelect);
    bool selectAllPersons(bool bSelect);
    bool selectAllRoles(bool bSelect);
    bool selectAllMaterials(bool bSelect);
    bool isSomethingSelected() const;

    // The mapping file of a database of another layout (null for XML files
    // and the standard layout). Not owned: the database's back end holds it.
    DBMapper* getDBMapper() const { return pDBMapper; }
    // Also rebuilds the material type labels, which come from the file.
    void setDBMapper(DBMapper* pNewDBMapper);
    // The material type labels: the mapping file's "ResourceTypes" entries
    // (label|code), or the four built-in ones.
    QString getMaterialTypeLabel(int iType) const;
    int getMaterialTypeFromLabel(const QString& strLabel) const;
    QMap<int, QString> getMaterialTypes() const { return aMapMaterialTypes; }
    // With a mapping file its switch, otherwise the program setting.
    bool canPersonsAndMaterialsBeInMultipleDepartments() const;
    // Whether department and workgroup memberships are kept in the member
    // records (always without a mapping file).
    bool areUnitMembersStoredInPersonDocs() const;
    bool areWorkgroupMembersStoredInPersonDocs() const;

    // What the database keeps of material resources and servers: all of it
    // without a mapping file, what the mapping file names with one.
    bool supportsMaterialCategories() const;
    bool supportsMaterialKeywords() const;
    bool supportsMaterialCostRates() const;
    bool supportsMaterialPhotos() const;
    bool supportsServerCategories() const;
    bool supportsServerKeywords() const;

    // The loaders of material and server records (OrganizationDBMaterials.cpp):
    // build the item from the record and file it in the material collection;
    // null when the record holds no usable material.
    Material* loadMaterial(DataSet* pDataSet);
    Server* loadServer(DataSet* pDataSet);

    // Look-ups.
    Item* getItemByName(const QString& strName) const;
    Person* getPersonByFullName(const QString& strFullName, bool bOnlyName) const;
    Material* getMaterialByName(const QString& strName) const;
    Department* getDepartmentBySortKey(const QString& strSortKey) const;
    Workgroup* getWorkgroupByName(const QString& strName) const;
    Role* getRoleByName(const QString& strName) const;
    QString getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const;
    bool doesThisShortNameExist(const QString& strShortName, const Item* pExcept) const;

    // Keywords and categories.
    QList<Tag*> getKeywordsAsList(const QStringList& strListPaths, bool bCreate);
    QList<Tag*> getCategoriesAsList(const QStringList& strListPaths, bool bCreate);
    bool insertInDeletionList(Tag* pTag);
    bool isKeywordsCanBeEdited() const;
    bool isCategoriesCanBeEdited() const;
    Tags& getKeywords() { return aKeywords; }
    Tags& getCategories() { return aCategories; }
    QList<Tag*> getDeletedKeywords() const { return aListDeletedKeywords; }
    QList<Item*> getDeletedItems(ORGA_ITEM_TYPE eItemType) const;
    QList<Item*> getPersonsAsList() const { return aPersons.getMembersAsList(); }
    QList<Item*> getMaterialsAsList() const { return aMaterials.getMembersAsList(); }

    // Accessors.
    QString getTitle() const { return strTitle; }
    QString getReplicaID() const { return strReplicaID; }
    QString getPath(bool bWithServer, bool bAbsolute) const;
    QString getServer() const;
    bool isLocal() const;
    INTERFACE_TYPE getInterfaceType() const { return eInterfaceType; }
    // The language of the database (a QLocale::Language); English (31) when
    // the store names none.
    int getLanguage() const { return eLanguage; }
    void setLanguage(int iNewLanguage) { eLanguage = iNewLanguage; }
    bool isReadOnly() const { return bReadOnly; }
    bool isValid() const { return bValid; }
    ExplorerMDI* getExplorerMDI() const;
    void setExplorerMDI(ExplorerMDI* pNewExplorerMDI) { pExplorerMDI = pNewExplorerMDI; }
    Browser* getPersonBrowser() const;
    Browser* getMaterialBrowser() const;
    Browser* getWorkgroupBrowser() const;
    Browser* getDepartmentBrowser() const;
    Browser* getRoleBrowser() const;

    QChar getDepartmentPathDelimiter() const { return cDepartmentPathDelimiter; }
    QChar getWorkgroupPathDelimiter() const { return cWorkgroupPathDelimiter; }
    QChar getRolePathDelimiter() const { return cRolePathDelimiter; }
    QChar getTagPathDelimiter() const { return cTagPathDelimiter; }


    // ---- services the persons use (OrganizationDBPersons.cpp) ----
    Person* getPersonByLogin(const QString& strLogin) const;
    bool canAPersonHaveMultipleFullNames() const;
    QString getPersonStatusLabel(int iStatus, ENUM_SEX eSex, bool bUnused) const;
    int getPersonStatusFromLabel(const QString& strLabel) const;
    // Entries "label|number"; an empty list means the built-in labels.
    void setPersonStatusLabels(const QStringList& strListLabels);
    bool supportsPersonPhotos() const;
    bool supportsPersonManagers() const;
    bool supportsPersonKeywords() const;
    bool supportsPersonCategories() const;
    bool supportsPersonCostRates() const;
    // Whether the person records hold these relations (all true without a
    // mapping file).
    bool areUnitManagersStoredInPersonDocs() const;
    bool areWorkgroupManagersStoredInPersonDocs() const;
    bool areRoleHoldersStoredInPersonDocs() const;
    // The source-database list read from the first person record.
    void setSourceDBField(const QStringList& strListSourceDBs) { strListSourceDBField = strListSourceDBs; }
    QStringList getSourceDBField() const { return strListSourceDBField; }
    // The answers of the vCard import to "create the missing department?".
    bool bYesToAllDepartments = false;
    bool bNoToAllDepartments = false;

    // State flags read by items and tags.
    bool isLoading() const { return bLoading; }
    bool isLoadingKeywords() const { return bLoadingKeywords; }
    bool isClosing() const { return bClosing; }

    // The raw flags: the loaders, close and the bulk commands set them.
    bool bLoading = false;
    bool bLoadingKeywords = false;
    bool bClosing = false;
    bool bBulkOperation = false;

private:
    void buildMaterialTypeMap();

    DBMapper* pDBMapper = nullptr; // Not owned.
    QMap<int, QString> aMapMaterialTypes;
    INTERFACE_TYPE eInterfaceType = INTF_XML;
    QString strPath;
    QString strTitle;
    QString strReplicaID;
    int eLanguage = 31;
    bool bValid = true;
    bool bReadOnly = false;
    Databases* pDatabases = nullptr;     // Not owned.
    ExplorerMDI* pExplorerMDI = nullptr; // Not owned: the main window closes it.
    QList<Item*> aListDeletedPersons;
    QList<Item*> aListDeletedDepartments;
    QList<Item*> aListDeletedWorkgroups;
    QList<Item*> aListDeletedRoles;
    QList<Item*> aListDeletedMaterials;
    QStringList strListPersonStatusLabels;
    QStringList strListSourceDBField;
    QList<Tag*> aListDeletedKeywords;
    bool bDeletedPersonsChanged = false;
    bool bDeletedDepartmentsChanged = false;
    bool bDeletedWorkgroupsChanged = false;
    bool bDeletedMaterialsChanged = false;
    bool bDeletedRolesChanged = false;
    bool bDeletedKeywordsChanged = false;

    bool resortItem(ItemGroup* pGroup, Item* pItem, const QString& strOldName, const QString& strOldSortKey);

    ItemGroup aPersons;
    ItemGroup aDepartments;
    ItemGroup aWorkgroups;
    ItemGroup aRoles;
    ItemGroup aMaterials;
    Tags aKeywords;
    Tags aCategories;
    QMap<QString, bool> aMapCompanies;

    QChar cDepartmentPathDelimiter = QLatin1Char('\\');
    QChar cWorkgroupPathDelimiter = QLatin1Char('\\');
    QChar cRolePathDelimiter = QLatin1Char('/');
    QChar cTagPathDelimiter = QLatin1Char('\\');
};
