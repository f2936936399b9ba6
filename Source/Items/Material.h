#pragma once
// A material resource (item kind 2): a room, a piece of equipment, an online
// meeting service, anything that belongs to departments and workgroups
// without being a person. Servers derive from it and share its kind.
//
// The material belongs to its OrganizationDB; its type code gets its label
// from the database's type map (mapping file "ResourceTypes" or the four
// built-in labels). While the database loads, setters store values without
// marking anything modified.

#include "CostRates/CostRates.h"
#include "DBInterfaces/DBTypes.h"
#include "ItemGroup/DepartmentMemberships.h"
#include "ItemGroup/WorkgroupMemberships.h"
#include "Items/Item.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class DataSet;
class DBDatabase;
class DBTable;
class Department;
class Group;
class QListWidget;
class QWidget;
class VCFObject;
class Workgroup;
class Tag;

class Material : public Item
{
    Q_OBJECT

public:
    // A new material of that name (light grey, no photo, icon -1, type 0).
    Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames = QStringList());
    // Every value: the loader, new materials, pasted copies and the servers.
    Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames,
             const QString& strDescription, const QString& strComments, bool bCommentsRichText,
             const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QColor& aBkdColor,
             const QString& strURL, const QString& strEMailAddress, double fCapacity, int iType,
             const QStringList& strListTelephoneNumbers, const QStringList& strListLocations,
             const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon);
    // The same with the groups it belongs to (sorted in; the groups are not told).
    Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames,
             const ItemArray& aWorkgroupsToJoin, const ItemArray& aDepartmentsToJoin,
             const QString& strDescription, const QString& strComments, bool bCommentsRichText,
             const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QColor& aBkdColor,
             const QString& strURL, const QString& strEMailAddress, double fCapacity, int iType,
             const QStringList& strListTelephoneNumbers, const QStringList& strListLocations,
             const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon);
    // A material resource from a vCard; invalid when the card is not one.
    Material(VCFObject* pVCFObject, const QString& strName, bool bAssignDepartment, OrganizationDB* pOrgaDB);
    ~Material() override;

    // The type code servers are built with; it has no label.
    static constexpr int iServerTypeCode = 99;

    // ---- record ----
    QString getMaterialID() const { return strMaterialID; }
    double getCapacity() const { return fCapacity; }
    int getType() const { return iType; }
    bool setMaterialID(const QString& strNewMaterialID);
    bool setCapacity(double fNewCapacity);
    bool setType(int iNewType);
    bool setType(const QString& strLabel);
    QString getTypeDisplayString() const;

    void setSelected(bool bSelect, bool bSelectInTable, bool bExclusive);
    bool setNewPhoto(const QPixmap& aNewPhoto) override;
    void invalidatePersonControls();
    QString computePhotoFileName() const override;
    // "Material." and the text: the photo file name of a material, also
    // where the loaders look for a stored picture. Characters that would
    // leave the picture directory or break a file name are replaced.
    static QString prefixedName(const QString& strText);
    virtual bool isServer() const { return false; }

    CostRates* getCostRates() { return &aCostRates; }
    const CostRates* getCostRates() const { return &aCostRates; }
    // Copies the values of another cost-rates object.
    bool setCostRates(CostRates* pCostRates);

    // ---- storage ----
    // Writes the material's record into the table (XML, or a new Notes
    // document) or into its own Notes document; the marks are cleared
    // unless bSaveAs writes into another database.
    virtual bool save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString& strAuthor,
                      const QString& strSourceDatabases, bool bSaveAs);
    bool loadCostRates(DataSet* pDataSet);

    bool isDirty() const override;
    void setDirty() override;
    void resetDirty() override;

    // ---- names and character rules ----
    bool setName(const QString& strNewName, bool bShowCharacterMessages) override;
    bool isNameAlreadyUsed(const QString& strNewName, bool bUnused = true) const;
    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strText, bool bShowMessage) const;
    void critisizeThisChar(QChar cChar, const QString& strText, const QString& strForbiddenList,
                           ITEM_NAME_PARTS eNamePart) const;
    void critisizeThisChar(const QString& strCharText, const QString& strText, const QString& strForbiddenList,
                           ITEM_NAME_PARTS eNamePart) const;
    // A unique short name made from the name; stored as the only short name.
    QStringList computeShortNames();
    void updateNameInDepartmentsWorkgroups(const QString& strOldName);

    // ---- memberships (departments and workgroups) ----
    DepartmentMemberships& getDepartments() { return aDepartments; }
    const DepartmentMemberships& getDepartments() const { return aDepartments; }
    WorkgroupMemberships& getWorkgroups() { return aWorkgroups; }
    const WorkgroupMemberships& getWorkgroups() const { return aWorkgroups; }
    ItemArray getDepartmentsAsArray() const { return aDepartments.getMembersAsArray(); }
    ItemArray getWorkgroupsAsArray() const { return aWorkgroups.getMembersAsArray(); }
    // The current department: the first of the memberships, or null.
    Department* getCurrentDepartment() const;

    bool addToDepartment(Department* pDepartment, bool bTell, bool bUnused, bool bAsk);
    bool addToDepartments(const QList<Item*>& aListDepartments, bool bTell);
    bool moveToDepartments(const QList<Item*>& aListDepartments, bool bTell);
    bool moveToDepartment(Department* pDepartment, bool bUnused);
    bool removeFromDepartment(Department* pDepartment, bool bTell);
    bool removeFromTheseDepartments(const ItemArray& aDepartmentsToLeave, bool bTell);
    bool removeFromAllDepartments(bool bUnused);
    void updateDepartmentMemberLists(Department* pLeft, Department* pJoined);
    void updateDepartmentControl(Department* pDepartment);
    void departmentsChanged();

    bool addToWorkgroup(Workgroup* pWorkgroup, bool bTell, bool bRefresh);
    bool addToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell);
    bool moveToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell);
    bool moveToWorkgroup(Workgroup* pWorkgroup, bool bUnused);
    bool removeFromWorkgroup(Workgroup* pWorkgroup, bool bTell);
    bool removeFromAllWorkgroups(bool bUnused);
    bool setWorkgroups(QStringList strListNames, bool bTell);
    bool addWorkgroups(QWidget* pParent, QStringList strListNames, bool bTell);
    void workgroupsChanged();

    // The group side's dispatch: a department or workgroup.
    bool addToGroup(Group* pGroup, bool bUnused1, bool bRefresh, bool bUnused2);
    bool removeFromGroup(Group* pGroup, bool bTell);

    // ---- start-up memberships, clipboard lists, clone and deletion ----
    QStringList startupAssignToDepartments(QStringList strListSortKeys);
    QStringList startupAssignToWorkgroups(const QStringList& strListNames);
    bool extractTempMemberships();
    bool removeSavedDepartment(const QString& strName);
    bool removeSavedWorkgroup(const QString& strName);
    void setClpBdDepartments(const QStringList& strListNames) { strListClpBdDepartments = strListNames; }
    void setClpBdWorkgroups(const QStringList& strListNames) { strListClpBdWorkgroups = strListNames; }
    QStringList getClpBdDepartments() const { return strListClpBdDepartments; }
    QStringList getClpBdWorkgroups() const { return strListClpBdWorkgroups; }
    void addDepartments(QListWidget* pListWidget, bool bAll);
    void addWorkgroups(QListWidget* pListWidget, bool bAll);
    // A copy for another database (or none); the caller owns it.
    Material* clone(OrganizationDB* pOrgaDB, bool bWithMemberships);
    bool doDelete();
    bool deleteMaterialEverywhere(Material* pUnused, OrganizationDB* pOrgaDB);

    // The fixed texts of the forbidden characters that the messages show.
    static QString getForbiddenShortNameCharsText();
    static QString getForbiddenNameCharsText();

protected:
    // The steps that a server's record shares with a material's.
    DataSet* openRecordForSave(DBDatabase* pDBDatabase, DBTable* pDBTable, DATA_SET_TYPE eDataSetType, bool bSaveAs,
                               bool bTableRequired);
    bool writeIdentity(DataSet* pDataSet, DBDatabase* pDBDatabase);
    bool writeShortNames(DataSet* pDataSet, int iFieldID, const QString& strEntryName);
    bool writePhoto(DataSet* pDataSet, int iPhotoField, int iAttachmentField, int iAttachmentNameField, bool bSaveAs);
    bool finishSave(DataSet* pDataSet, DBDatabase* pDBDatabase, bool bSaveAs, const QString& strTitle,
                    const QString& strMessage);
    // Departments (names and name-and-path texts) and workgroups (names and
    // paths); a field id of -1 is not written.
    bool writeMemberships(DataSet* pDataSet, int iDepartmentsField, int iDepartmentPathsField, int iWorkgroupsField,
                          int iWorkgroupPathsField);

private:
    // The setters' common end: mark modified unless the database loads.
    void valueChanged();
    // Mark modified unless the database loads (the membership operations).
    void markModifiedIfNotLoading();
    void refreshMaterialLists(bool bDepartments);
    bool isOneDepartmentRule() const;
    // The vCard import's steps after the item part is built.
    bool importVCard(VCFObject* pVCFObject, const QString& strName, bool bAssignDepartment);
    bool assignVCardDepartment(VCFObject* pVCFObject);

    QString strMaterialID;
    QStringList strListClpBdDepartments;
    QStringList strListClpBdWorkgroups;
    double fCapacity = 0.0;
    int iType = 0;
    WorkgroupMemberships aWorkgroups{getOrgaDB(), this, false};
    DepartmentMemberships aDepartments{getOrgaDB(), this, false};
    CostRates aCostRates;
};
