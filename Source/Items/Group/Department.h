#pragma once
// An organisational unit (item kind 4): a group with a manager and members,
// one parent department and the ordered list of its sub-departments. The
// departments of a database form a tree held by pointers; every department
// lives in its database's department collection, which keeps them sorted by
// name and path. The order among siblings is stored as a reference to the
// left neighbour (name and universal ID, or "LEFTMOST"), which
// SubDepartments turns into an order.
//
// Stored data may hold cycles (a department that is its own ancestor through
// several steps): every walk up or down the tree remembers the departments it
// has met and stops, with a warning, at a repeat.
//
// Department.cpp: identity, path, tree, left neighbour, staff positions and
// names; DepartmentEditing.cpp: selection, colours, copy, deletion;
// DepartmentDrops.cpp: drops of the drag pool; DepartmentStorage.cpp: record
// and vCard constructors and saving.

#include "ItemGroup/SubDepartments.h"
#include "Items/Group/GroupWithSubGroups.h"

#include <QMessageBox>

class DataSet;
class DBDatabase;
class DBTable;
class DepartmentControl;
class DragPool;
class VCFObject;
class QWidget;

enum SUB_DEPARTMENT_ALIGNMENT
{
    SDA_FOLLOW_GRAPH = 0,
    SDA_SIDE_BY_SIDE = 1,
    SDA_BELOW_EACH_OTHER = 2,
    SDA_TWO_COLUMNS = 3
};

class Department : public GroupWithSubGroups
{
    Q_OBJECT

public:
    // The invisible dummy root department of a graph.
    Department(const QString& strName, OrganizationDB* pOrgaDB);
    // A department below the departments of a stored path (names joined by
    // the database's department path delimiter); the short form of the
    // constructor with path.
    Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParentPath);
    // Full, with a parent: a department with a parent takes the parent's
    // colours. The parent's sub-department list is not changed.
    Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strCompany,
               const QStringList& strListLocations, Country* pCountry, Department* pParent, bool bStaffPosition,
               const QString& strDescription, const QString& strComments, bool bCommentsRichText,
               bool bStandInsEnabled, const QStringList& strListStandIns, const QStringList& strListStandInGroups,
               int iDesiredLevel, const QColor& aBkdColor, const QColor& aFontColor, const QPixmap& aPhoto,
               const QString& strPhotoAttachmentName, SUB_DEPARTMENT_ALIGNMENT eAlignment,
               const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon);
    // Full, with a stored parent path and the manager and member names read
    // at load.
    Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strCompany,
               const QStringList& strListLocations, Country* pCountry, const QString& strParentPath,
               bool bStaffPosition, const QString& strDescription, const QString& strComments,
               bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
               const QStringList& strListStandInGroups, int iDesiredLevel, const QString& strManagerName,
               const QStringList& strListMemberNames, const QColor& aBkdColor, const QColor& aFontColor,
               const QPixmap& aPhoto, const QString& strPhotoAttachmentName, SUB_DEPARTMENT_ALIGNMENT eAlignment,
               const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon);
    // Read from a department record; invalid when it has to be skipped.
    Department(DataSet* pDataSet, const QString& strUnused, DBDatabase* pDBDatabase, OrganizationDB* pOrgaDB);
    // Built from one vCard; invalid when the card is no department.
    Department(VCFObject* pVCFObject, const QString& strName, OrganizationDB* pOrgaDB);
    ~Department() override;

    bool isDummyDepartment() const { return bIsDummy; }
    QString computePhotoFileName() const override;

    // ---- identity, path and levels ----
    QString getNameAndPath() const;
    QString getDepartmentPath(bool bAddDelimiter) const;
    // The parent path as read from the store (empty once linked).
    QString getStoredDepartmentPath() const { return strDepartmentPath; }
    bool setDepartmentPath(QString strPath, QWidget* pParent);
    static QList<Item*> getDepartmentsOfPath(OrganizationDB* pOrgaDB, const QString& strPath);
    int getActLevel(bool bPreview) const { return bPreview ? iActLevelPreview : iActLevel; }
    void setActLevel(int iLevel, bool bPreview);
    int countLevels() const;
    int getDesiredLevel() const { return iDesiredLevel; }
    SUB_DEPARTMENT_ALIGNMENT getSubDepartmentAlignment() const { return eSubDepartmentAlignment; }
    bool setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT eAlignment, bool bUnused = false);
    DepartmentControl* getDepartmentControl() const { return pDepartmentControl; }
    // Set by the box while it exists, cleared when it goes.
    void setDepartmentControl(DepartmentControl* pControl)
    {
        pDepartmentControl = pControl;
        layoutInputChanged();
    }
    // A number that changes whenever anything the chart layout reads of any
    // department changes: a sub-department list, a parent link, a staff
    // mark, a desired or placed level, an own alignment, a box coming or
    // going. A layout that keeps its copy of the tree between arrangements
    // reads the departments again only when it has changed.
    static quint64 getLayoutStamp() { return uLayoutStamp; }
    static void layoutInputChanged() { ++uLayoutStamp; }

    // ---- tree ----
    bool hasParentDepartment() const;
    Department* getParentDepartment() const;
    // The raw parent link (the dummy root too).
    Department* getParentLink() const { return pParentDepartment; }
    QString getParentDepartmentAsString() const;
    bool isAChildOf(const Department* pDepartment) const;
    bool setParentDepartment(Department* pNewParent, int iNewDesiredLevel);
    bool setParentDepartment(const QString& strNameAndPath);
    bool addSubDepartment(Department* pDepartment, bool bSetParent);
    void removeSubDepartment(Department* pDepartment);
    void setNoSubDepartment(bool bUnused = false);
    void addSubDepartmentToRoot(Department* pDepartment);
    bool hasSubDepartmentWithThisName(const QString& strName, const Department* pIgnore) const;
    int countSubDepartments(bool bRecursive) const { return aSubDepartments.count(bRecursive); }
    QList<Department*> getStaffDepartmentsAsList() const { return aSubDepartments.getStaffDepartmentsAsList(); }
    bool subDepartmentNameChanged(Department* pDepartment, const QString& strOldName, const QString& strNewName);
    SubDepartments& getSubDepartments() { return aSubDepartments; }
    const SubDepartments& getSubDepartments() const { return aSubDepartments; }
    bool areAllSubDepartmentsSelected(bool bUnused = true) const;
    bool departmentPathChanged(bool bMembersDirty);
    // Re-files this department under its new sort key: in the database's
    // collection and in the department lists of its members and manager.
    // With bReArrange (the department has another parent) an open chart
    // re-arranges, so that its box stands under the new parent.
    bool sortKeyChanged(const QString& strOldName, const QString& strOldSortKey, bool bReArrange = false);

    // ---- left-neighbour reference ----
    // The stored name that marks the first place among the siblings.
    static QString leftmostMarker() { return QStringLiteral("LEFTMOST"); }
    QString getLeftNeighbourName() const { return strLeftNeighbourName; }
    QString getLeftNeighbourUNID() const { return strLeftNeighbourUNID; }
    bool hasALeftNeighbourReference() const;
    bool isLeftmostReference() const;
    bool setLeftNeighbourAttributes(const QString& strName, const QString& strUNID);
    bool setLeftNeighbourPtr(Department* pParent, Department* pLeftNeighbour);
    bool setAsLeftmostDepartment(Department* pParent);
    bool isReferencesThisDepartmentAsLeftNeighbour(const Department* pDepartment) const;
    // Sets the reference to the sibling now on the left ("LEFTMOST" for the
    // first); what a save stores.
    bool updateLeftNeighbourFromPosition();

    // ---- staff positions and kinds ----
    bool isStaffPosition() const { return bIsStaffPosition; }
    bool setStaffPosition(bool bStaff);
    QString getIsStaffPositionAsString() const;
    bool setIsStaffPositionByString(const QString& strStaff);
    bool isExecutiveDepartment() const;
    bool isInstructionDepartment() const;

    // ---- names ----
    using Item::setName;
    bool setName(QString strNewName, bool bUpdatePropertyBox, bool bShowMessages);
    bool areAllCharsOK(const QString& strName, bool bShowMessages) const;
    void critisizeThisChar(const QString& strChar, const QString& strName) const;

    // ---- editing (DepartmentEditing.cpp) ----
    void setDirty() override;
    bool setBkdColor(const QColor& aColor);
    void setFontColor(const QColor& aColor);
    bool setNewPhoto(const QPixmap& aNewPhoto) override;
    bool updatePersons(const QString& strOldNameAndPath);
    bool updateMaterials(const QString& strOldNameAndPath);
    void setSelected(bool bSelect, bool bUpdateRow, bool bUpdateControl, bool bExclusive);
    Department* clone(OrganizationDB* pTargetOrgaDB) const;
    void setClpBdMembers(const QStringList& strList) { strListClpBdMembers = strList; }
    QStringList getClpBdMembers() const { return strListClpBdMembers; }
    void setClpBdSubDepartments(const QStringList& strList) { strListClpBdSubDepartments = strList; }
    QStringList getClpBdSubDepartments() const { return strListClpBdSubDepartments; }
    void setClpBdManager(const QString& strName) { strClpBdManager = strName; }
    QString getClpBdManager() const { return strClpBdManager; }
    void setClpBdParentDepartment(const QString& strName) { strClpBdParentDepartment = strName; }
    QString getClpBdParentDepartment() const { return strClpBdParentDepartment; }
    // The bool is the paste's answer whether missing items are generated.
    bool clpBdPasteSetManager(OrganizationDB* pOrgaDB, const QString& strManagerName, bool* pbGenerateMissing);
    bool clpBdPasteSetMembers(OrganizationDB* pOrgaDB, const QStringList& strListNames, bool* pbGenerateMissing);
    bool addSubDepartments(const QList<Item*>& aListDepartments, bool bSetParent);
    Department* getDropParent() const { return pDropParent; }
    void setDropParent(Department* pParent) { pDropParent = pParent; }
    // ---- drops of the drag pool (DepartmentDrops.cpp) ----
    // By the pool's mode: sub-departments, members, the manager, material
    // resources, colour, keywords, categories or country.
    bool drop(DragPool* pDragPool);
    // The main window's drag pool (false without a main window); the drop
    // action is not read.
    bool dropSubDepartments(Qt::DropAction eUnused = Qt::CopyAction);
    bool dropManager();
    bool dropPersonsAsMembers();
    bool dropMaterial();
    // The same on a given pool.
    bool dropSubDepartments(DragPool* pDragPool);
    bool dropManager(DragPool* pDragPool);
    bool dropPersonsAsMembers(DragPool* pDragPool);
    bool dropMaterial(DragPool* pDragPool);
    bool deleteDepartmentEverywhere(const QString& strNameAndPath, OrganizationDB* pOrgaDB, Department* pDepartment);
    bool doDelete();
    // Hands members, manager, names read at load and sub-departments to
    // another department of the same name and path (a duplicate that goes).
    bool moveContentsTo(Department* pKeep);

    // ---- storage (DepartmentStorage.cpp) ----
    bool save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString& strAuthor, const QString& strSourceDB,
              bool bWriteAsNew);

protected:
    QList<Item*> getDirectSubGroups() const override;

private:
    void initDefaults();
    // Sub-departments shifted one level up when this department is deleted.
    bool shiftSubDepartmentsUp(OrganizationDB* pOrgaDB);
    QChar getDelimiter() const;
    // The drag-and-drop tool windows list departments by name and path.
    void tellDragTools() const;

    DepartmentControl* pDepartmentControl = nullptr; // Not owned: the graph's box.
    int iDesiredLevel = -1;
    int iActLevel = -1;
    int iActLevelPreview = -1;
    SUB_DEPARTMENT_ALIGNMENT eSubDepartmentAlignment = SDA_FOLLOW_GRAPH;
    QString strLeftNeighbourName;
    QString strLeftNeighbourUNID;
    QString strDepartmentPath;
    QStringList strListClpBdMembers;
    QString strClpBdManager;
    QStringList strListClpBdSubDepartments;
    QString strClpBdParentDepartment;
    Department* pParentDepartment = nullptr; // Not owned.
    Department* pDropParent = nullptr;       // Not owned.
    SubDepartments aSubDepartments;
    bool bIsStaffPosition = false;
    bool bIsDummy = false;

    static quint64 uLayoutStamp;
};
