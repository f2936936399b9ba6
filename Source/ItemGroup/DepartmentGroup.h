#pragma once
// All departments of a database, sorted by name and path; the base of a
// person's department memberships. It runs the second load pass that links
// the stored parent paths into the tree and resolves the names that
// department records carry, saves the new and changed departments, and
// answers the counts, searches and list fillers of views, pages and dialogs.

#include "ItemGroup/ItemGroup.h"

#include <QMap>

#include <functional>

class DBDatabase;
class Department;
class MissingObjectsOnStart;
class QComboBox;
class QWidget;

class DepartmentGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit DepartmentGroup(OrganizationDB* pOrgaDB);
    ~DepartmentGroup() override;

    // ---- second load pass ----
    int createMissingDepartmentsOnStartup(QWidget* pUnused);
    bool computeDepartmentRelations();
    bool extractTempMembersOnStart(MissingObjectsOnStart* pMissingObjects, bool bUnused);
    bool extractTempManagerOnStart(MissingObjectsOnStart* pMissingObjects, bool bUnused);
    // The duplicates that linking merged into the department kept, each as
    // "name and path of the duplicate" (for the consistency check).
    QStringList getMergedDuplicates() const { return strListMergedDuplicates; }

    // ---- saving ----
    bool saveDirtyMembers(DBDatabase* pDBDatabase, const QString& strAuthor, const QString& strSourceDB,
                          bool bSaveAll, bool bWriteAsNew, bool bShowProgress);

    // ---- fan-out ----
    bool removeItemFromDepartments(Item* pItem, bool bUpdateItem);
    bool updateDepartmentControls(Item* pItem);
    bool updateManagerName(bool bUnused);
    bool updateMemberName(Item* pItem, bool bUnused);
    bool setBkdColor(const QColor& aColor);
    bool selectAll(bool bSelect, bool bUnused1, bool bUnused2);

    // ---- names and look-ups ----
    QStringList getDepartmentNames() const;
    QStringList getDepartmentsAsStringList(bool bAddDelimiter, const Department* pLeaveOut) const;
    QString getFirstDepartmentName() const;
    bool doesADeptWithThisNameExist(const QString& strNameOnly, const Department* pUnused) const;
    int countTopLevelDepartments() const;
    QList<Item*> getTopLevelDepartmentsAsList(bool bUnused) const;

    // ---- statistics ----
    int countDepartmentLevels(bool bUnused) const;
    int countExecutiveDepartments(bool bUnused) const;
    int countInstructionDepartments(bool bUnused) const;
    int getSizeOfBiggestDepartment(bool bUnused) const;
    QStringList searchIdenticalDepartments(bool bUnused) const;
    QStringList searchDepartmentsWithoutManager(bool bUnused) const;
    QStringList searchDepartmentsWithXMembers(int iCount, bool bUnused) const;

    // ---- list fillers ----
    bool addDepartments(QListWidget* pBox, bool bNameAndPath, bool bWithPath, const Department* pBelow) const;
    bool addDirtyDepartments(QListWidget* pBox) const;
    bool addInstructionDepartments(QListWidget* pBox) const;
    bool addExecutiveDepartments(QListWidget* pBox) const;
    bool addStaffPositions(QListWidget* pBox) const;
    bool addDepartmentsWithXMembers(QListWidget* pBox, int iCount) const;
    bool addDepartments(QComboBox* pBox, bool bNameAndPath, const Department* pLeaveOut) const;

private:
    Department* departmentAt(int iPosition) const;
    // The parent a stored path names, also where the path runs through a
    // duplicate merged away while linking (its key differs in case).
    Department* findParentByPath(const QString& strPath) const;
    // The levels of a path that no department carries yet.
    QStringList missingLevelsOf(const QString& strPath) const;
    // Where the walk over the stored paths goes on after departments of
    // these levels were made at the position given: before the first new
    // one that still holds a stored path, else behind the position; -1 to
    // start again when a level cannot be found.
    int firstUnlinkedOf(const QStringList& strListNewLevels, int iPosition) const;
    bool fillList(QListWidget* pBox, const std::function<bool(const Department*)>& rTest) const;

    QStringList strListMergedDuplicates;
    QMap<QString, Department*> aMapMergedKeys; // duplicate's key -> department kept; not owned
};
