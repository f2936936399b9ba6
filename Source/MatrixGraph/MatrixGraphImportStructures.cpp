// The predefined imports that lay out the whole database: every item in
// five columns, the department and workgroup hierarchies, departments or
// workgroups flat with their members, and the items of chosen tags; and
// the tags dropped on the highlighted cells.
//
// The hierarchy walks carry a visited set: a workgroup with several
// parents is placed once, under the first parent reached, and a cycle
// ends, so no row is written twice and none falls below row 0.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Graph/VisitedSet.h"
#include "ItemGroup/GroupMembers.h"
#include "ItemGroup/SubDepartments.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

// Lays items out cell by cell, raising the row and column counts where a layout needs more and
// leaving cells it does not write as they are. The flat layouts count rows up from 0, the bottom
// row, while the hierarchies start in the highest row and work down, each level one column further
// right. Single cells go through loadItemInCell, and a finished layout calls importDone once,
// after its last cell. The tag drop at the end places nothing and changes the highlighted items
// instead.
bool MatrixGraphWorkspace::importAllOrgaItems()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pMatrix)
        return false;
    // The position in this array is the column: persons go to column 0, materials to column 4. The
    // fixed column count of 5 further down has to follow when a kind is added.
    const int arrKinds[] = {ORGA_ITEM_PERSON, ORGA_ITEM_DEPARTMENT, ORGA_ITEM_WORKGROUP, ORGA_ITEM_ROLE,
                            ORGA_ITEM_MATERIAL};
    QList<QList<Item*>> aListColumns;
    int iRows = 0;
    for (int iKind : arrKinds)
    {
        aListColumns.append(getSortedItemsOfKind(iKind));
        // The longest list sets the height: lists of 12, 3, 7, 2 and 5 items need 12 rows, and the
        // shorter columns end lower.
        iRows = qMax(iRows, aListColumns.last().size());
    }
    if (pMatrix->getRowCount() < iRows)
        setRowCount(iRows);
    if (pMatrix->getColumnCount() < 5)
        setColumnCount(5);
    for (int iColumn = 0; iColumn < aListColumns.size(); ++iColumn)
    {
        const QList<Item*>& rItems = aListColumns.at(iColumn);
        for (int iRow = 0; iRow < rItems.size(); ++iRow)
            loadItemInCell(rItems.at(iRow), Cell(iRow, iColumn));
    }
    importDone();
    return true;
    QM_GUARD_END(false)
}

// ---- departments ----

bool MatrixGraphWorkspace::loadMembersRightOfThisDepartment(Department* pDepartment, int iRow, int iColumn)
{
    QM_GUARD_BEGIN
    if (!pDepartment || !pMatrix)
        return false;
    const QList<Item*> aListMembers = getAxisMembers(pDepartment);
    // Three members from column 1 on fill columns 1 to 3, so 4 columns are needed. The grid is
    // only widened, never narrowed.
    if (pMatrix->getColumnCount() < iColumn + aListMembers.size())
        setColumnCount(iColumn + aListMembers.size());
    // The load stands left of && in the loop, so one failed cell makes the result false but does
    // not keep the members after it from being loaded.
    bool bResult = true;
    for (int i = 0; i < aListMembers.size(); ++i)
        bResult = loadItemInCell(aListMembers.at(i), Cell(iRow, iColumn + i)) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// On entry *piRow is the first free row below pDepartment, on return the next free one.
// pDepartment itself is not placed here; it is marked as visited so that a cycle leading back to
// it stops.
bool MatrixGraphWorkspace::loadSubDepartments(Department* pDepartment, int* piRow, int iDepth)
{
    VisitedSet<Department> aVisited;
    aVisited.visit(pDepartment);
    return loadSubDepartmentsVisited(pDepartment, piRow, iDepth, &aVisited);
}

// Walks depth first, with one row counter shared by all levels through piRow. With *piRow 8 and
// iDepth 1, a first child goes to (8, 1), its own child to (7, 2) and the second child to (6, 1).
bool MatrixGraphWorkspace::loadSubDepartmentsVisited(Department* pDepartment, int* piRow, int iDepth,
                                                     VisitedSet<Department>* pVisited)
{
    QM_GUARD_BEGIN
    if (!pDepartment || !piRow)
        return false;
    bool bResult = true;
    for (Department* pSub : pDepartment->getSubDepartments().getDepartments())
    {
        // A department is marked as visited before the row is tested, so one that finds no row
        // left is not tried again through another parent.
        if (!pSub || !pVisited->visit(pSub) || *piRow < 0)
            continue;
        bResult = loadItemInCell(pSub, Cell(*piRow, iDepth)) && bResult;
        // Members share the row of their department and begin one column to its right. Their
        // result is not part of the return value.
        loadMembersRightOfThisDepartment(pSub, *piRow, iDepth + 1);
        // The row is used up before the recursion, which takes *piRow as its first free row.
        --*piRow;
        bResult = loadSubDepartmentsVisited(pSub, piRow, iDepth + 1, pVisited) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::importDepartmentStructure()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pMatrix)
        return false;
    // With 5 departments the grid gets at least 7 rows. If it has exactly 7 and each department
    // takes one row, they fill rows 6 to 2.
    const int n = pOrgaDB->getDepartments().count() + 2;
    if (pMatrix->getRowCount() < n)
        setRowCount(n);
    int iRow = pMatrix->getRowCount() - 1;
    bool bResult = true;
    for (Item* pItem : pOrgaDB->getTopLevelDepartmentsAsList())
    {
        auto* pDepartment = static_cast<Department*>(pItem);
        bResult = loadItemInCell(pDepartment, Cell(iRow, 0)) && bResult;
        loadMembersRightOfThisDepartment(pDepartment, iRow, 1);
        --iRow;
        // Lowers iRow by one for each row it fills, so the next top-level department follows
        // directly below this whole subtree.
        loadSubDepartments(pDepartment, &iRow, 1);
    }
    importDone();
    return bResult;
    QM_GUARD_END(false)
}

// ---- groups flat ----

bool MatrixGraphWorkspace::importGroupsFlat(const QList<Item*>& aListGroups)
{
    if (!pMatrix)
        return false;
    // One row more than there are groups, so in a grid raised here the top row stays free.
    if (pMatrix->getRowCount() < aListGroups.size() + 1)
        setRowCount(aListGroups.size() + 1);
    for (int iRow = 0; iRow < aListGroups.size(); ++iRow)
    {
        Item* pGroup = aListGroups.at(iRow);
        const QList<Item*> aListMembers = getAxisMembers(pGroup);
        // Column 0 holds the group, so 3 members need 4 columns. The widest group met so far
        // decides the width.
        if (pMatrix->getColumnCount() < aListMembers.size() + 1)
            setColumnCount(aListMembers.size() + 1);
        loadItemInCell(pGroup, Cell(iRow, 0));
        for (int i = 0; i < aListMembers.size(); ++i)
            loadItemInCell(aListMembers.at(i), Cell(iRow, i + 1));
    }
    importDone();
    return true;
}

// Without a database the result is false. The test is needed here because getSortedItemsOfKind
// would return an empty list, which importGroupsFlat accepts as a success.
bool MatrixGraphWorkspace::importDepartmentsFlat()
{
    QM_GUARD_BEGIN
    return pOrgaDB && importGroupsFlat(getSortedItemsOfKind(ORGA_ITEM_DEPARTMENT));
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::importWorkgroupsFlat()
{
    QM_GUARD_BEGIN
    return pOrgaDB && importGroupsFlat(getSortedItemsOfKind(ORGA_ITEM_WORKGROUP));
    QM_GUARD_END(false)
}

// ---- workgroups ----

namespace
{
// The first workgroup of the list without parent workgroups, else the first.
Workgroup* takeStartWorkgroup(QList<Item*>* pList)
{
    if (pList->isEmpty())
        return nullptr;
    // Index 0 stands when every workgroup left has a parent, as in a cycle, so that such
    // workgroups still get a start.
    int iAt = 0;
    for (int i = 0; i < pList->size(); ++i)
        if (!static_cast<Workgroup*>(pList->at(i))->hasParentWorkgroups())
        {
            iAt = i;
            break;
        }
    // Takes the workgroup out of the list, which is why the loops in importWorkgroupStructure get
    // shorter with each pass and end.
    return static_cast<Workgroup*>(pList->takeAt(iAt));
}
} // namespace

// Places a single tree with a visited set of its own. importWorkgroupStructure calls the inner
// method directly, as it needs one set across its trees.
int MatrixGraphWorkspace::importWorkgroupSubStructure(Workgroup* pWorkgroup, int iRow, int iColumn,
                                                      QList<Item*>* pListRemaining)
{
    VisitedSet<Workgroup> aVisited;
    return importWorkgroupSubStructureVisited(pWorkgroup, iRow, iColumn, pListRemaining, &aVisited);
}

// Returns the number of rows filled by pWorkgroup and everything below it, and the caller uses
// that to find the next free row. A return of 0 means that nothing was placed.
int MatrixGraphWorkspace::importWorkgroupSubStructureVisited(Workgroup* pWorkgroup, int iRow, int iColumn,
                                                             QList<Item*>* pListRemaining,
                                                             VisitedSet<Workgroup>* pVisited)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return 0;
    }
    if (!pVisited->visit(pWorkgroup) || iRow < 0)
        return 0;
    loadItemInCell(pWorkgroup, Cell(iRow, iColumn));
    int iUsed = 1;
    for (Item* pSub : pWorkgroup->getSubWorkgroupsAsList(false))
    {
        // Taken off the list even if the subgroup turns out to be placed already, so that it does
        // not become the start of another tree. pListRemaining may be null.
        if (pListRemaining)
            pListRemaining->removeOne(pSub);
        // iUsed counts the own row plus the subtrees so far. From row 9, a first child with one
        // child of its own takes rows 8 and 7 and returns 2; iUsed is then 3 and the second child
        // goes to row 6.
        iUsed += importWorkgroupSubStructureVisited(static_cast<Workgroup*>(pSub), iRow - iUsed, iColumn + 1,
                                                    pListRemaining, pVisited);
    }
    return iUsed;
    QM_GUARD_END(0)
}

bool MatrixGraphWorkspace::importWorkgroupStructure()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pMatrix)
        return false;
    // The first pass places nothing: it takes the same starts as the second one and adds up their
    // rows, so that the grid is high enough before the first cell is written.
    QList<Item*> aListRemaining = pOrgaDB->getWorkgroupsAsList(false, true);
    int iTotal = 1;
    while (!aListRemaining.isEmpty())
    {
        Workgroup* pStart = takeStartWorkgroup(&aListRemaining);
        if (!pStart)
        {
            QM_LOG_WARN("pInsertThisWG is NULL");
            break;
        }
        iTotal += countSubRows(pStart, &aListRemaining);
    }
    // If countSubRows reports 3 and 2 rows, iTotal is 6 and the grid gets at least 7 rows.
    if (pMatrix->getRowCount() < iTotal + 1)
        setRowCount(iTotal + 1);
    // The counting pass has emptied the list, so it is fetched again.
    aListRemaining = pOrgaDB->getWorkgroupsAsList(false, true);
    int iRow = pMatrix->getRowCount() - 1;
    // One set for the whole import: a workgroup reached from two trees is
    // placed in the first only.
    VisitedSet<Workgroup> aVisited;
    while (!aListRemaining.isEmpty())
    {
        Workgroup* pStart = takeStartWorkgroup(&aListRemaining);
        if (!pStart)
        {
            QM_LOG_WARN("pInsertThisWG is NULL");
            break;
        }
        const int iImported = importWorkgroupSubStructureVisited(pStart, iRow, 0, &aListRemaining, &aVisited);
        // No row was used, because the start was already placed or no row was left. Going on would
        // not move iRow, so the loop ends and the trees placed so far remain.
        if (iImported == 0)
        {
            QM_LOG_ERROR("iImported is 0");
            break;
        }
        iRow -= iImported;
    }
    importDone();
    return true;
    QM_GUARD_END(false)
}

// ---- tags ----

bool MatrixGraphWorkspace::importByTags(const QStringList& strListPaths, bool bKeywords)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    const int n = strListPaths.size();
    if (pMatrix->getRowCount() < n)
        pMatrix->setRowCount(n);
    if (!pOrgaDB)
    {
        QM_LOG_WARN("pOrgaDB is NULL");
        return false;
    }
    bool bResult = true;
    for (int i = 0; i < n; ++i)
    {
        const QString& strPath = strListPaths.at(i);
        // An unknown path skips its row and leaves the result true; the other tags keep the rows
        // they would have had anyway.
        Tag* pTag = bKeywords ? pOrgaDB->getKeyword(strPath, false) : pOrgaDB->getCategory(strPath, false);
        if (!pTag)
        {
            QM_LOG_WARN(QStringLiteral("pTag not found: ") + strPath);
            continue;
        }
        // The first path goes to the top of the rows used: three paths land in rows 2, 1 and 0.
        bResult = loadTaggedItemsInRow(pTag, n - 1 - i, true) && bResult;
    }
    importDone();
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::importByKeywords(const QStringList& strListPaths)
{
    return importByTags(strListPaths, true);
}

bool MatrixGraphWorkspace::importByCategories(const QStringList& strListPaths)
{
    return importByTags(strListPaths, false);
}

bool MatrixGraphWorkspace::dropTagsOnSelectedItems(const QStringList& strListPaths, bool bKeywords)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    // Every highlighted cell, also in rows scrolled out of view and in the
    // last column.
    QList<Item*> aListItems;
    // The items are gathered first and tagged after the walk, so no item changes while the matrix
    // is being walked. An item in two highlighted cells is listed twice.
    pMatrix->forEachItem([&aListItems](int, int, MatrixItem* pMatrixItem) {
        if (pMatrixItem->isSelected() && pMatrixItem->getItem())
            aListItems.append(pMatrixItem->getItem());
    });
    bool bResult = true;
    // With nothing highlighted the loop does not run and the result is true. A failure on one item
    // does not stop the others.
    for (Item* pItem : qAsConst(aListItems))
        bResult = (bKeywords ? pItem->addKeywords(strListPaths, true) : pItem->addCategories(strListPaths, true)) &&
                  bResult;
    update();
    return bResult;
    QM_GUARD_END(false)
}
