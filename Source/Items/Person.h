#pragma once
// A person of the organisation (item kind 1): the name parts, the full
// names (the first one is the name the person is known by), the personal
// attributes (salutation, sex, status, title, employee ID, login, position,
// birthday) and the name lists a clipboard copy carries for pasting.
//
// The person belongs to its OrganizationDB. Its sort key is the last name,
// "#" and the first full name; every setter that changes one of them
// re-sorts the person in the database's person collection.
//
// The code files follow the seams of the class: Person.cpp (record and
// lifecycle), PersonAttributes.cpp, PersonNames.cpp, PersonMemberships.cpp
// (the person's side of its departments, workgroups and roles).

#include "ItemGroup/DepartmentMemberships.h"
#include "ItemGroup/RoleMemberships.h"
#include "ItemGroup/WorkgroupMemberships.h"
#include "CostRates/CostRates.h"
#include "Functions/Prefetch.h"
#include "Items/Item.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DataSet;
class DBDatabase;
class DBMapper;
class DBTable;
class Department;
class Group;
class OrganizationDB;
class Role;
class Workgroup;
class QWidget;
class QListWidget;
class VCFObject;

// ISO/IEC 5218. The one-character code stored in records swaps male and
// female against the enumeration ("2" male, "1" female): that is the file
// format, see getSexAsChar.
enum ENUM_SEX : int
{
    SEX_NOT_SPECIFIED = 0,
    SEX_MALE = 1,
    SEX_FEMALE = 2,
    SEX_NOT_APPLICABLE = 9
};

class LNVFEntry;
class NotesInterface;
class Person : public Item
{
    Q_OBJECT

public:
    // ---- record and lifecycle ----
    // A person with all values (create, paste, clone). The login is stored
    // without the uniqueness check of setLogin.
    Person(OrganizationDB* pOrgaDB, const QString& strFirstName, const QString& strMiddleInitials,
           const QString& strLastName, const QStringList& strListFullNames, const QStringList& strListShortNames,
           const QString& strLogin, const QString& strEMailAddress, const QStringList& strListTelephoneNumbers,
           const QString& strFax, const QString& strMobileNumber, const QString& strComments,
           bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
           const QStringList& strListStandInGroups, const QPixmap& aPhoto, const QString& strPhotoAttachmentName,
           const QColor& aBkdColor, const QString& strSalutation, const QString& strTitle, ENUM_SEX eSex,
           int iStatus, const QList<Language*>& aListLanguages, Country* pCountry, const QString& strPosition,
           const QString& strURL, const QStringList& strListLocations, const QString& strCompany,
           const QDate& aBirthday, const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories,
           int iIcon);
    // A new person. The departments (either may be null) go into the
    // person's own lists only; the departments' side is the caller's.
    Person(OrganizationDB* pOrgaDB, const QString& strFirstName, const QString& strMiddleInitials,
           const QString& strLastName, const QStringList& strListFullNames, Department* pDepartment,
           Department* pManagedDepartment, bool bUnused, bool bStandInsEnabled, int iIcon);
    // ---- loading (PersonLoading.cpp) ----
    // From a stored record while a database loads; strViewName names the
    // table in messages only.
    Person(DataSet* pDataSet, const QString& strViewName, DBDatabase* pDBDatabase, bool bUnused,
           OrganizationDB* pOrgaDB);
    // From a parsed vCard (import).
    Person(VCFObject* pVCFObject, bool bUnused, OrganizationDB* pOrgaDB);
    // From an entry of a Notes directory's export view: its columns by
    // index, converted through the Notes session. Photos, memberships and
    // cost rates are not in the view.
    Person(LNVFEntry aLNVFEntry, bool bUnused, OrganizationDB* pOrgaDB, NotesInterface* pNotesInterface);
    ~Person() override = default;

    bool loadFullNameFromDataSet(DataSet* pDataSet, const QString& strViewName, DBDatabase* pDBDatabase,
                                 bool* pUnused, const QString& strCompany, bool bTrailingCompany);
    bool loadGroupMemberships(DataSet* pDataSet);
    bool loadCostRates(DataSet* pDataSet);

    // ---- saving (PersonSaving.cpp) ----
    bool save(DBDatabase* pDBDatabase, DBTable* pDBTable, bool bMultipleFullNames, DBMapper* pDBMapper,
              const QString& strAuthor, const QString& strSourceDatabases, bool bSaveAs);

    bool isValid() const override;
    // The cost rates' mark counts as the person's.
    bool isDirty() const override;
    void resetDirty() override;
    void setDirty() override;
    void setDirty(bool bEvenWhileLoading);
    bool setCostRates(const CostRates* pCostRates);
    CostRates& getCostRates() { return aCostRates; }
    const CostRates& getCostRates() const { return aCostRates; }
    void showProperties(bool bUnused, Department* pDepartment);

    // ---- plain getters ----
    QString getFirstName() const { return strFirstName; }
    QString getMiddleInitials() const { return strMiddleInitials; }
    QString getLastName() const { return strLastName; }
    QStringList getFullNames() const { return strListFullNames; }
    QString getSalutation() const { return strSalutation; }
    ENUM_SEX getSex() const { return eSex; }
    QString getSexChar() const { return getSexAsChar(eSex); }
    int getStatus() const { return eStatus; }
    QString getTitle() const { return strTitle; }
    QString getEmployeeID() const { return strEmployeeID; }
    QString getLogin() const { return strLogin; }
    QString getPosition() const { return strPosition; }
    QDate getBirthday() const { return aBirthday; }
    QStringList getClpBdDepartments() const { return strListClpBdDepartments; }
    QStringList getClpBdManagerOfDepartments() const { return strListClpBdManagerOfDepartments; }
    QStringList getClpBdWorkgroups() const { return strListClpBdWorkgroups; }
    QStringList getClpBdManagerOfWorkgroups() const { return strListClpBdManagerOfWorkgroups; }
    QStringList getClpBdRoles() const { return strListClpBdRoles; }

    // ---- attributes, selection and photo name ----
    bool setStatus(int iNewStatus);
    bool setStatus(const QString& strLabel);
    QString getStatus4Display() const;
    bool setSex(ENUM_SEX eNewSex);
    bool setSex(const QString& strSex);
    // The stored code: "0", "2" male, "1" female, "9".
    static QString getSexAsChar(ENUM_SEX eSex);
    // A stored code ("1" female, "2" male, "9", "0", "-") or a typed word
    // ("female", "male", or their translations, any case) as ENUM_SEX;
    // anything else is logged and gives SEX_NOT_SPECIFIED.
    static ENUM_SEX getSexFromString(const QString& strSex);
    QString getSexAsString(const QString& strDefault) const;
    bool setSalutation(const QString& strNewSalutation);
    bool setTitle(const QString& strNewTitle);
    bool setEmployeeID(const QString& strNewEmployeeID);
    bool setPosition(const QString& strNewPosition);
    // Refuses (with a message) a login that another person of the database has.
    bool setLogin(const QString& strNewLogin);
    bool setBirthday(const QDate& aNewBirthday);
    // An invalid date and 1 January 1900 both mean "no birthday".
    bool isBirthdaySet() const;
    void setSelected(bool bSelect, bool bSelectInTable, bool bAddToTableSelection, bool bUnselectOthers);
    // The base name of an exported photo file ("Person.Smith.Ann"); the
    // caller adds the extension.
    static QString computePhotoFileName(const QString& strFullName, const QString& strFirstName,
                                        const QString& strLastName);
    QString computePhotoFileName() const override;
    bool setNewPhoto(const QPixmap& aNewPhoto) override;

    // ---- names and name rules ----
    // The first full name; an unnamed person gets one computed from its name
    // parts, which is stored and marks it modified.
    QString getFirstFullName() const;
    // Whether strKey is the sort key as it is now, without building it.
    bool hasSortKey(const QString& strKey) const;
    // Goes up whenever a part of the sort key is written (the last name,
    // the full names): a collection that filed the person under its key at
    // one stamp knows that key still holds while the stamp is the same,
    // without reading the names.
    quint32 getSortKeyStamp() const { return iSortKeyStamp; }
    void prefetchSortKeyStamp() const { Prefetch::line(&iSortKeyStamp); }
    QString computeAFullName() const;
    static QString computeFullName(const QString& strFirstName, const QString& strMiddleInitials,
                                   const QString& strLastName);
    QString getDisplayName() const;
    QString getNameWithLastNameFirst() const;
    QString getCommonName() const;
    // The first full name that contains "/", or empty.
    QString hasHierarchicalFullName() const;
    // The display name written into a Notes directory document.
    QString getHierName2(bool bUnused = false) const;
    bool hasThisFullName(const QString& strFullName) const;
    static Country* getCountryFromHierName(const QStringList& strListNames);
    bool setLastName(QString strNewLastName, bool bUnused = false);
    bool setFirstName(QString strNewFirstName, bool bUnused = false);
    bool setMiddleInitials(const QString& strNewMiddleInitials, bool bUnused = false);
    bool setFullNames(QStringList strListNewFullNames, bool bShowMessages);
    static QStringList transformFullNames(QStringList strListNames);
    // vCard import: the full name computed from the three parts.
    bool setNewFullName(const QString& strNewFirstName, const QString& strNewMiddleInitials,
                        const QString& strNewLastName);
    bool checkNewFullName(const QString& strFullName) const;
    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strName, bool bShowMessages) const;
    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QStringList& strListNames, bool bShowMessages) const;
    void critisizeThisChar(const QString& strChar, const QString& strForbidden, const QString& strName,
                           ITEM_NAME_PARTS eNamePart) const;
    void critisizeThisChar(QChar cChar, const QString& strForbidden, const QString& strName,
                           ITEM_NAME_PARTS eNamePart) const;
    bool isNameAlreadyUsed(const QString& strName, bool bShowMessages) const;
    bool areNamesAlreadyUsed(const QStringList& strListNames) const;

    // After a rename: the groups that list the person refresh their lists.
    bool updateNameInDepartmentsWorkgroupsRoles(const QString& strOldFirstFullName);
    // The second load pass: the group names read at load become groups.
    bool extractTempMemberships();
    // ---- colleague lists and related persons (PersonColleagues.cpp) ----
    // The fillers of the working-relations page append to the widget; the
    // include flag takes the associated teams in.
    void addBossesWorkgroups(QListWidget* pListWidget, bool bInclude);
    void addBossesDepartments(QListWidget* pListWidget, bool bInclude);
    void addSubWorkersWorkgroups(QListWidget* pListWidget, bool bInclude);
    void addSubWorkersDepartments(QListWidget* pListWidget, bool bInclude);
    void addCoWorkersWorkgroups(QListWidget* pListWidget, bool bInclude);
    void addCoWorkersDepartments(QListWidget* pListWidget, bool bInclude);
    void addManagerOfWorkgroups(QListWidget* pListWidget, bool bUnused);
    QList<Item*> getRelatedPersons(bool bDepartments, bool bWorkgroups, bool bRoles, bool bKeywords,
                                   bool bCategories, bool bCountries, bool bLanguages, int iMinimum,
                                   bool bUnused) const;
    QList<Item*> getDepartmentCollegues() const;
    QList<Item*> getWorkgroupCollegues() const;
    QList<Item*> getRoleCollegues() const;
    QList<Item*> getPersonsWithCommonCountries(bool bUnused) const;
    QList<Item*> getPersonsWithCommonLanguages(bool bUnused) const;
    // The first full names of the managers of the person's departments,
    // sorted (case ignored), each once.
    QStringList getManagerNamesAsStringList(bool bUnused) const;
    // The graph boxes that show the person.
    void updateDepartmentControl(Department* pDepartment);
    void invalidatePersonControls();
    void updateWorkgroupControls();

    // Repaints the business cards that show the person (none without graphs).
    bool updateBusinessCards();

    // ---- memberships (the group side is told only where a flag says so) ----
    DepartmentMemberships& getDepartments() { return aDepartments; }
    const DepartmentMemberships& getDepartments() const { return aDepartments; }
    DepartmentMemberships& getManagedDepartments() { return aManagedDepartments; }
    const DepartmentMemberships& getManagedDepartments() const { return aManagedDepartments; }
    WorkgroupMemberships& getWorkgroups() { return aWorkgroups; }
    const WorkgroupMemberships& getWorkgroups() const { return aWorkgroups; }
    WorkgroupMemberships& getManagedWorkgroups() { return aManagedWorkgroups; }
    const WorkgroupMemberships& getManagedWorkgroups() const { return aManagedWorkgroups; }
    RoleMemberships& getRoles() { return aListRoles; }
    const RoleMemberships& getRoles() const { return aListRoles; }

    bool addToGroup(Group* pGroup, bool bUnused1, bool bUnused2, bool bRefresh, bool bAsk);
    bool removeFromGroup(Group* pGroup, bool bTell);
    bool addToWorkgroup(Workgroup* pWorkgroup, bool bAsManager, bool bTellWorkgroup, bool bRefresh);
    bool addToDepartment(Department* pDepartment, bool bAsManager, bool bTellDepartment, bool bUnused, bool bAsk);
    bool addToRole(Role* pRole, bool bTellRole);
    bool removeFromWorkgroup(Workgroup* pWorkgroup, bool bTell);
    bool removeFromDepartment(Department* pDepartment, bool bTell);
    bool removeRole(Role* pRole, bool bTell);
    void removeAsWorkgroupManager(Workgroup* pWorkgroup, bool bTell);
    bool removeAsDepartmentManager(Department* pDepartment, bool bTell);
    // ---- department memberships (PersonDepartments.cpp) ----
    bool addToDepartments(const QList<Item*>& aListDepartments, bool bTellDepartments);
    bool moveToDepartments(const QList<Item*>& aListDepartments, bool bTellDepartments);
    bool moveToDepartment(Department* pDepartment, bool bUnused);
    bool setDepartments(const QStringList& strListNames, bool bTellDepartments, bool bUnused, bool bAsk,
                        QWidget* pParent);
    bool removeFromTheseDepartments(const QVarLengthArray<Item*, 256>& aDepartmentsToLeave, bool bTell);
    bool removeFromAllDepartments(bool bTell);
    void updateDepartmentMemberLists(Department* pLeft, Department* pJoined);
    void updateDepartmentManagerLists(Department* pDepartment, Department* pUnused);
    bool updateNameInDepartmentLists(const QString& strUnused);
    void addDepartments(QListWidget* pListWidget, bool bAll);
    void workgroupsChanged();
    void departmentsChanged();
    void roleChanged();

    // ---- workgroup and role memberships (PersonWorkgroups.cpp) ----
    bool addToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell);
    bool moveToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell);
    bool moveToWorkgroup(Workgroup* pWorkgroup, bool bUnused);
    bool removeFromAllWorkgroups(bool bTell);
    // Replace the member (managed) workgroups by those of the names; with
    // bTell unknown names go to the user and the workgroups are told.
    bool setWorkgroups(const QStringList& strListNames, bool bTell);
    bool setManagerOfWorkgroups(const QStringList& strListNames, bool bTell, bool bManagerFlag);
    // Joins the named workgroups it is not member of yet.
    void addWorkgroups(QWidget* pParent, const QStringList& strListNames, bool bAsManager, bool bTell);
    // All workgroups with the person's selected (bAll), or the person's only.
    void addWorkgroups(QListWidget* pListWidget, bool bAll);
    bool setRoles(const QStringList& strListNames, bool bTell);
    bool setRoles(const QList<Item*>& aListNewRoles, bool bTell);
    // The roles' side after a replacement: the roles left drop the person,
    // the new ones add it.
    void updateRoleLists(const QList<Item*>& aListRolesBefore);
    void addRolesThisPersonDoesNotHold(QListWidget* pListWidget);
    bool addToRoles(const QList<Item*>& aListRoles, bool bTell);
    bool removeAllRoles(bool bTell);
    bool belongsToThisWorkgroup(const Workgroup* pWorkgroup) const;
    bool isManagerOfThisWorkgroup(const Workgroup* pWorkgroup) const;
    bool holdsRole(const Role* pRole) const;
    bool holdsRole(const QString& strRolePath) const;
    bool carriesThisRolePath(const QString& strRolePath) const;
    bool updateNameInWorkgroupLists(const QString& strUnused);

    // ---- clipboard lists, copies and deletion (PersonClone.cpp) ----
    void setClpBdDepartments(const QStringList& strList) { strListClpBdDepartments = strList; }
    void setClpBdManagerOfDepartments(const QStringList& strList) { strListClpBdManagerOfDepartments = strList; }
    void setClpBdWorkgroups(const QStringList& strList) { strListClpBdWorkgroups = strList; }
    void setClpBdManagerOfWorkgroups(const QStringList& strList) { strListClpBdManagerOfWorkgroups = strList; }
    void setClpBdRoles(const QStringList& strList) { strListClpBdRoles = strList; }
    // A new person owned by the caller, with this person's values and cost
    // rates (no IDs, description or font colour); with bWithMemberships it
    // also joins this person's groups, which do not list it. The source's
    // marks stay as they are.
    Person* clone(OrganizationDB* pTargetOrgaDB, bool bWithMemberships);
    void copyDepartments(Person* pTarget);
    void copyWorkgroups(Person* pTarget);
    void copyRoles(Person* pTarget);
    // The missing-objects dialog dropped a name from the persons naming it.
    bool removeSavedDepartment(const QString& strName);
    bool removeSavedWorkgroup(const QString& strName);
    bool removeSavedRole(const QString& strName);
    bool doDelete();
    // Detaches the person from every group on both sides, as member, as
    // manager and as holder, and from its tags.
    bool deletePersonEverywhere(OrganizationDB* pUnused);

private:
    // The forbidden-character tests of one name, without messages; answers
    // the first forbidden character found, a null QChar when none.
    bool findForbiddenChar(const QString& strName, const QString& strForbidden, QChar* pFound) const;
    // Tells the drag-and-drop tool windows that the persons changed.
    void updateDragDropBoxes() const;
    // Tells the drag-and-drop tool windows that list persons that the
    // person's departments (or else its workgroups) changed.
    void refreshGroupLists(bool bDepartments) const;
    // Inserts under the one-department rule (the list emptied first).
    bool insertDepartment(DepartmentMemberships* pList, Department* pDepartment, bool bManaged);
    void dropManagedDepartment(Department* pDepartment);
    // One entry of a colleague list, unless the person is this one or is
    // listed already.
    void addPersonEntry(QListWidget* pListWidget, Person* pPerson, const QString& strText, bool bStandard,
                        bool bManager, bool bNoPlainWorkgroupPicture) const;
    void addSubWorkersOf(QListWidget* pListWidget, const QList<Item*>& aListGroups, bool bInclude,
                         bool bDepartments);

    QString strFirstName;
    QString strMiddleInitials;
    QString strLastName;
    // Mutable: reading the first full name of an unnamed person stores the
    // one computed from the name parts.
    mutable QStringList strListFullNames;
    QString strSalutation;
    ENUM_SEX eSex = SEX_NOT_SPECIFIED;
    int eStatus = -1;
    QString strTitle;
    QString strEmployeeID;
    QString strLogin;
    QString strPosition;
    QDate aBirthday;
    QStringList strListClpBdDepartments;
    QStringList strListClpBdManagerOfDepartments;
    QStringList strListClpBdWorkgroups;
    QStringList strListClpBdManagerOfWorkgroups;
    QStringList strListClpBdRoles;
    DepartmentMemberships aDepartments{getOrgaDB(), this, false};
    DepartmentMemberships aManagedDepartments{getOrgaDB(), this, true};
    WorkgroupMemberships aWorkgroups{getOrgaDB(), this, false};
    WorkgroupMemberships aManagedWorkgroups{getOrgaDB(), this, true};
    RoleMemberships aListRoles{getOrgaDB(), this};
    CostRates aCostRates;
    // See getSortKeyStamp; mutable for the same reason as the full names.
    // Last, so that the fields a painted card reads keep their places.
    mutable quint32 iSortKeyStamp = 0;
};
