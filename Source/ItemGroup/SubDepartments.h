#pragma once
// The direct sub-departments of one department in their left-to-right
// order. The order is not stored as a list: each department stores a
// reference to its left neighbour (name and universal ID, or "LEFTMOST"),
// and this class turns the references into an order while departments
// arrive, and keeps them consistent when a department moves, is renamed or
// leaves. Departments without a reference fall into alphabetical order.
//
// Holds pointers only; the departments belong to the database's department
// collection. Stored references may form loops (two siblings naming each
// other): the follower walks remember what they met and stop there.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Department;
class DepartmentControl;
class OrganizationDB;
class QListWidget;

class SubDepartments : public QObject
{
    Q_OBJECT

public:
    explicit SubDepartments(Department* pOwnerDepartment);
    ~SubDepartments() override;

    bool insert(Department* pNewDepartment);
    bool insertBehind(Department* pNewDepartment, Department* pLeftNeighbour);
    bool leftNeighbourChanged(Department* pDepartment, Department* pNewLeftNeighbour);
    bool remove(Department* pDepartment);
    bool clear(bool bResetReferences);
    bool deleteDepartments();
    bool departmentNameChanged(Department* pDepartment, const QString& strOldName, const QString& strNewName);
    bool departmentPathChanged(bool bMembersDirty, OrganizationDB* pOrgaDB);
    // The same, knowing the owner's name and path before the change, so
    // that every descendant is re-sorted under the key it was filed under.
    bool departmentPathChanged(bool bMembersDirty, OrganizationDB* pOrgaDB, const QString& strOwnerOldKey);

    Department* getDepartmentByNameOrID(const QString& strName, const QString& strID) const;
    bool hasDepartmentLinkToDepartmentAtPos(const Department* pDepartment, int iPosition) const;
    Department* getChildConnectedToThisChild(const Department* pDepartment) const;
    Department* getDepartmentWithLeftmostFlag(const Department* pDepartment) const;

    int count(bool bRecursive) const;
    int countStaffSubDepartments() const;
    int countNonStaffSubDepartments() const;
    QList<Department*> getStaffDepartmentsAsList() const;
    QStringList getDepartmentNames() const;
    bool addDepartments(QListWidget* pListWidget) const;
    bool areAllMembersSelected(bool bRecursive) const;
    bool isThereADepartmentWithASubDepartment() const;

    // ---- the children's boxes in the department chart (SubDepartmentsControls.cpp) ----
    // False when a child's box shows its sub-departments in the set and the
    // child has some.
    bool areAllDepartmentsCollapsed(bool bPreview) const;
    // The box of the first or last child that is not a staff position (null
    // when that child has no box or there is none).
    DepartmentControl* getLeftmostDepartmentControl(bool bUnused = false) const;
    DepartmentControl* getRightmostDepartmentControl(bool bUnused = false) const;
    // Among the children with a box: the smallest top, the largest bottom,
    // the largest top of a staff position; ties keep the earlier child.
    DepartmentControl* getHighestDepartmentControl(bool bPreview) const;
    DepartmentControl* getLowestDepartmentControl(bool bPreview) const;
    DepartmentControl* getLowestStaffDepartmentControl(bool bPreview) const;
    // Hides every child's box in the set and every box below them.
    bool hideAll(bool bPreview);

    // The children in left-to-right order.
    const QList<Department*>& getDepartments() const { return aListDepartments; }
    bool contains(const Department* pDepartment) const;
    // Drops a department that is being destroyed, without touching any
    // reference.
    void forget(Department* pDepartment);
    bool isEmpty() const { return aListDepartments.isEmpty(); }
    Department* getOwner() const { return pBelongsToDepartment; }
    // For tests and checks: the referencing list and the leftmost record.
    QList<Department*> getReferencingDepartments() const { return aListReferencing; }
    Department* getLeftmostRecord() const { return pLeftmost; }
    // A child's left-neighbour reference has changed (the look-ups kept
    // while loading no longer hold).
    void referenceChanged();

private:
    // Takes a department out of the ordered list (not the referencing
    // list); resets the leftmost record when it named it.
    int takeOut(Department* pDepartment);
    bool placeWhileLoading(Department* pNewDepartment);
    int countRecursive(QSet<const Department*>* pVisited) const;
    bool areAllMembersSelectedRecursive(QSet<const Department*>* pVisited) const;
    bool pathChanged(bool bMembersDirty, OrganizationDB* pOrgaDB, const QString& strOwnerOldKey,
                     QSet<const Department*>* pVisited);
    // Guards the mutual recursion of the moves against reference loops.
    bool enterMove();
    void leaveMove() { --iMoveDepth; }

    // While the database loads, children arrive one by one, and each arrival
    // asks for a child by name or universal ID, for the child that names it
    // as left neighbour, for membership and for the alphabetical place: with
    // thousands of children each of these would walk the lists. The index
    // answers them from hashes instead, with the same answers; it is kept by
    // the placement while loading and dropped by every other change
    // (SubDepartmentsIndex.cpp).
    struct LoadingIndex;
    // The index, built on demand; null when the database is not loading or
    // the lists are short.
    LoadingIndex* loadingIndex() const;
    void dropIndex() const;
    void indexAppended(Department* pDepartment) const;
    void indexReferencing(Department* pDepartment) const;
    Department* findByNameOrID(const QString& strName, const QString& strID) const;
    Department* findFollower(const Department* pDepartment) const;
    bool containsChild(const Department* pDepartment) const;
    // The position for a department without a placed neighbour: before the
    // first child of a greater name (case ignored) that does not follow its
    // left neighbour; the end when there is none.
    int alphabeticalPosition(const Department* pNewDepartment) const;

    Department* pBelongsToDepartment = nullptr; // Not owned: the owner holds this list.
    // Every change of this list changes Department::getLayoutStamp, so that
    // a chart that keeps a copy of the tree reads it again.
    QList<Department*> aListDepartments; // Not owned.
    QList<Department*> aListReferencing;        // Not owned.
    bool bHasReferences = false;
    Department* pLeftmost = nullptr; // Not owned.
    int iMoveDepth = 0;
    mutable std::unique_ptr<LoadingIndex> pIndex;
};
