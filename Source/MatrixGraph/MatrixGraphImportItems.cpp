// One axis item of an import: an item, a tag, a country or a language put
// into the bottom row (a column of the X axis) or the left column (a row
// of the Y axis), optionally followed by its members, or into one cell.
//
// Every load leaves the row and column counts large enough to show what
// it placed: members along a row raise the column count as well.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "International/Country.h"
#include "International/Language.h"
#include "ItemGroup/GroupMembers.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

// Places an axis item and, if asked, its members through shared helpers, so that the wrappers for
// the kinds only choose cell and direction. Column wrappers pass Cell(0, iColumn) with bAlongRow
// false, row wrappers Cell(iRow, 0) with true. The five item kinds go through loadItemOnAxis,
// which gets the members from getAxisMembers; tags, countries and languages bring their own list
// to loadLabelledOnAxis. Both paths end in putMembers, which checks the grid size before it places
// members along a row. Helpers without a null check of pMatrix rely on their callers' check.
QList<Item*> MatrixGraphWorkspace::getAxisMembers(Item* pItem)
{
    QList<Item*> aList;
    if (!pItem)
        return aList;
    // The type decides which class the static_casts below assume, so a case may only be added
    // where type and class really match.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_WORKGROUP:
    {
        const GroupMembers& rMembers = static_cast<Group*>(pItem)->getMembers();
        // Persons come before materials, and putMembers keeps this order: two persons and one
        // material of a group in row 3, column 0 land in columns 1, 2 and 3.
        aList = rMembers.getMembersAsList(ORGA_ITEM_PERSON, true);
        aList.append(rMembers.getMembersAsList(ORGA_ITEM_MATERIAL, true));
        break;
    }
    case ORGA_ITEM_ROLE:
        aList = static_cast<Role*>(pItem)->getMembers().getMembersAsList(false);
        break;
    case ORGA_ITEM_PERSON:
    {
        // For a person the relation is turned round: the list holds the groups it belongs to,
        // departments first, then workgroups, then roles.
        const Person* pPerson = static_cast<Person*>(pItem);
        aList = pPerson->getDepartments().getMembersAsList(true);
        aList.append(pPerson->getWorkgroups().getMembersAsList(true));
        aList.append(pPerson->getRoles().getMembersAsList(true));
        break;
    }
    case ORGA_ITEM_MATERIAL:
    {
        const Material* pMaterial = static_cast<Material*>(pItem);
        aList = pMaterial->getDepartments().getMembersAsList(true);
        aList.append(pMaterial->getWorkgroups().getMembersAsList(true));
        break;
    }
    // Any other type leaves the list empty, so that putMembers has nothing to place.
    default:
        break;
    }
    return aList;
}

// Only raises the counts; a smaller argument, 0 included, leaves that count as it is. On 4 rows by
// 3 columns, raiseCounts(0, 6) gives 4 by 6.
void MatrixGraphWorkspace::raiseCounts(int iRows, int iColumns)
{
    if (!pMatrix)
        return;
    if (pMatrix->getRowCount() < iRows)
        pMatrix->setRowCount(iRows);
    if (pMatrix->getColumnCount() < iColumns)
        pMatrix->setColumnCount(iColumns);
}

// Takes 64-bit numbers because the product can leave the int range before it is compared: 100000
// by 100000 makes 10000000000 cells. Exactly MAX_GRID_CELLS still fits. A refusal is logged in
// either case; bTell adds a message saying that nothing was loaded, so it suits a check made
// before the first put.
bool MatrixGraphWorkspace::gridFits(qint64 iRows, qint64 iColumns, bool bTell)
{
    if (iRows * iColumns <= MAX_GRID_CELLS)
        return true;
    QM_LOG_WARN(QStringLiteral("A grid of %1 rows by %2 columns is not made.").arg(iRows).arg(iColumns));
    if (bTell)
    {
        AppWin::endWait();
        Prompter::warning(this, tr("Loading Items..."),
                          tr("The perspective would have %1 rows by %2 columns, more than %3 cells. Nothing was "
                             "loaded: clear the perspective or delete rows or columns first.")
                              .arg(iRows)
                              .arg(iColumns)
                              .arg(MAX_GRID_CELLS));
    }
    return false;
}

// Checks the size needed for iCount items after index 0 of one axis, hence the + 1, while the
// other axis keeps its count. With 5 rows and 8 columns, 20 items on the Y axis are checked as 21
// by 8, but 3 items as 5 by 8. Members are not counted in. pMatrix must be set.
bool MatrixGraphWorkspace::axisFits(int iCount, bool bYAxis)
{
    const qint64 iRows = pMatrix->getRowCount();
    const qint64 iColumns = pMatrix->getColumnCount();
    return bYAxis ? gridFits(qMax(iRows, qint64(iCount) + 1), iColumns, true)
                  : gridFits(iRows, qMax(iColumns, qint64(iCount) + 1), true);
}

// Starts one step away from the axis cell, so that the axis item is not overwritten. pMatrix must
// be set.
bool MatrixGraphWorkspace::putMembers(const QList<Item*>& aListMembers, const Cell& aAxisCell, bool bAlongRow)
{
    // The last member lands in column getColumn() + size, so one column more is needed: five
    // members after column 0 fill columns 1 to 5 and need 6. The check precedes the first put, so
    // a refusal places no member at all. It is only logged, since the axis item is already in the
    // matrix and the message that nothing was loaded would not hold.
    if (bAlongRow && !gridFits(pMatrix->getRowCount(),
                               qMax(qint64(pMatrix->getColumnCount()),
                                    qint64(aAxisCell.getColumn()) + aListMembers.size() + 1),
                               false))
        return false;
    bool bResult = true;
    for (int i = 0; i < aListMembers.size(); ++i)
    {
        const Cell aCell = bAlongRow ? Cell(aAxisCell.getRow(), aAxisCell.getColumn() + i + 1)
                                     : Cell(aAxisCell.getRow() + i + 1, aAxisCell.getColumn());
        // put stands before the && so that it runs for each member; the other way round, the first
        // failure would keep the remaining members from being placed.
        bResult = pMatrix->put(new MatrixItem(aListMembers.at(i)), aCell) && bResult;
    }
    // The 0 leaves the row count alone, since the members share the row of the axis item.
    if (bAlongRow && !aListMembers.isEmpty())
        raiseCounts(0, aAxisCell.getColumn() + aListMembers.size() + 1);
    return bResult;
}

bool MatrixGraphWorkspace::loadItemOnAxis(Item* pItem, const Cell& aCell, bool bWithMembers, bool bAlongRow)
{
    QM_GUARD_BEGIN
    if (!pItem || !pMatrix)
        return false;
    bool bResult = pMatrix->put(new MatrixItem(pItem), aCell);
    // putMembers is called before bResult is looked at, so the members are tried even if the axis
    // item could not be put.
    if (bWithMembers)
        bResult = putMembers(getAxisMembers(pItem), aCell, bAlongRow) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// True means that item and matrix were there; the result of put is not passed on, unlike in the
// cell loads for tags, countries and languages.
bool MatrixGraphWorkspace::loadItemInCell(Item* pItem, const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pItem || !pMatrix)
        return false;
    pMatrix->put(new MatrixItem(pItem), aCell);
    return true;
    QM_GUARD_END(false)
}

// ---- the five item kinds ----

bool MatrixGraphWorkspace::loadDepartmentInColumn(Department* p, int iColumn, bool bWithMembers)
{
    // With iColumn 4 and three members, the item goes to row 0 of column 4 and the members to rows
    // 1, 2 and 3 of that column.
    return loadItemOnAxis(p, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadDepartmentInRow(Department* p, int iRow, bool bWithMembers)
{
    // With iRow 4 and three members, the item goes to column 0 of row 4 and the members to columns
    // 1, 2 and 3; the column count is then at least 4.
    return loadItemOnAxis(p, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadDepartmentInCell(Department* p, const Cell& aCell)
{
    return loadItemInCell(p, aCell);
}

bool MatrixGraphWorkspace::loadWorkgroupInColumn(Workgroup* p, int iColumn, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadWorkgroupInRow(Workgroup* p, int iRow, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadWorkgroupInCell(Workgroup* p, const Cell& aCell)
{
    return loadItemInCell(p, aCell);
}

bool MatrixGraphWorkspace::loadRoleInColumn(Role* p, int iColumn, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadRoleInRow(Role* p, int iRow, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadRoleInCell(Role* p, const Cell& aCell)
{
    return loadItemInCell(p, aCell);
}

bool MatrixGraphWorkspace::loadMaterialInColumn(Material* p, int iColumn, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadMaterialInRow(Material* p, int iRow, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadMaterialInCell(Material* p, const Cell& aCell)
{
    return loadItemInCell(p, aCell);
}

bool MatrixGraphWorkspace::loadPersonInColumn(Person* p, int iColumn, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadPersonInRow(Person* p, int iRow, bool bWithMembers)
{
    return loadItemOnAxis(p, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadPersonInCell(Person* p, const Cell& aCell)
{
    return loadItemInCell(p, aCell);
}

// ---- tags, countries and languages ----

bool MatrixGraphWorkspace::loadLabelledOnAxis(MatrixItem* pAxisItem, const QList<Item*>& aListMembers,
                                              const QString& strStatus, const Cell& aCell, bool bWithMembers,
                                              bool bAlongRow)
{
    // The callers have checked pMatrix and the index. A null pAppWin only drops the status text.
    if (pAppWin)
        pAppWin->myWait(false, strStatus, 0);
    pMatrix->put(pAxisItem, aCell);
    // Must come before putMembers: with a row count of 0 its size check would multiply by 0 and
    // accept any number of columns.
    raiseCounts(1, 1);
    // The result is not used: if the members are refused, the axis item stays and the load still
    // returns true.
    if (bWithMembers)
        putMembers(aListMembers, aCell, bAlongRow);
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    return true;
}

namespace
{
// Zero is a valid index. bColumn only chooses which name the log entry gives.
bool isNegative(int iValue, bool bColumn)
{
    if (iValue >= 0)
        return false;
    QM_LOG_ERROR(bColumn ? "iColumn must not be < 0" : "iRow must not be < 0");
    return true;
}
} // namespace

bool MatrixGraphWorkspace::loadTaggedItems(Tag* pTag, const Cell& aCell, bool bWithMembers, bool bAlongRow)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_ERROR("pTag is NULL");
        return false;
    }
    // The index to check is the one the wrapper was given: the row if members run along a row,
    // otherwise the column; the other coordinate is 0. Row -1 thus logs the iRow text.
    if (!pMatrix || isNegative(bAlongRow ? aCell.getRow() : aCell.getColumn(), !bAlongRow))
        return false;
    const QString strStatus = pTag->isKeyword()
                                  ? tr("Importing items tagged with keyword '%1'...").arg(pTag->getName())
                                  : tr("Importing items of category '%1'...").arg(pTag->getName());
    // The MatrixItem is created only after the checks, so an early return leaves no object behind.
    // The tagged items are not fetched unless members are wanted.
    return loadLabelledOnAxis(new MatrixItem(pTag), bWithMembers ? pTag->getTaggedItemsAsList() : QList<Item*>(),
                              strStatus, aCell, bWithMembers, bAlongRow);
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::loadTaggedItemsInColumn(Tag* pTag, int iColumn, bool bWithMembers)
{
    return loadTaggedItems(pTag, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadTaggedItemsInRow(Tag* pTag, int iRow, bool bWithMembers)
{
    return loadTaggedItems(pTag, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadTaggedItemsInCell(Tag* pTag, const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_WARN("pTag is NULL");
        return false;
    }
    // Without a matrix the && stops before the new, so no MatrixItem is created.
    return pMatrix && pMatrix->put(new MatrixItem(pTag), aCell);
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::loadCountryItems(Country* pCountry, const QString& strName, const Cell& aCell,
                                            bool bWithMembers, bool bAlongRow)
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_LOG_WARN("pCountry has not been set");
        return false;
    }
    // pOrgaDB supplies the members, but is required even when bWithMembers is false.
    if (!pMatrix || !pOrgaDB || isNegative(bAlongRow ? aCell.getRow() : aCell.getColumn(), !bAlongRow))
        return false;
    return loadLabelledOnAxis(
        new MatrixItem(strName, pCountry),
        bWithMembers ? pOrgaDB->getItemsFromThisCountry(pCountry, false) : QList<Item*>(),
        tr("Importing items from country '%1'...").arg(strName), aCell, bWithMembers, bAlongRow);
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::loadCountryItemsInColumn(Country* pCountry, const QString& strName, int iColumn,
                                                    bool bWithMembers)
{
    return loadCountryItems(pCountry, strName, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadCountryItemsInRow(Country* pCountry, const QString& strName, int iRow,
                                                 bool bWithMembers)
{
    return loadCountryItems(pCountry, strName, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadCountryInCell(Country* pCountry, const QString& strName, const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_LOG_WARN("pCountry has not been set");
        return false;
    }
    // Needs no pOrgaDB, since no members are looked up for a single cell.
    return pMatrix && pMatrix->put(new MatrixItem(strName, pCountry), aCell);
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::loadLanguageItems(Language* pLanguage, const QString& strName, const Cell& aCell,
                                             bool bWithMembers, bool bAlongRow)
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_LOG_WARN("pLanguage has not been set");
        return false;
    }
    if (!pMatrix || !pOrgaDB || isNegative(bAlongRow ? aCell.getRow() : aCell.getColumn(), !bAlongRow))
        return false;
    // strName serves both as the label of the axis item and in the status text.
    return loadLabelledOnAxis(
        new MatrixItem(strName, pLanguage),
        bWithMembers ? pOrgaDB->getItemsSpeakingThisLanguage(pLanguage, false, false) : QList<Item*>(),
        tr("Importing persons that speak '%1'...").arg(strName), aCell, bWithMembers, bAlongRow);
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::loadLanguageItemsInColumn(Language* pLanguage, const QString& strName, int iColumn,
                                                     bool bWithMembers)
{
    return loadLanguageItems(pLanguage, strName, Cell(0, iColumn), bWithMembers, false);
}

bool MatrixGraphWorkspace::loadLanguageItemsInRow(Language* pLanguage, const QString& strName, int iRow,
                                                  bool bWithMembers)
{
    return loadLanguageItems(pLanguage, strName, Cell(iRow, 0), bWithMembers, true);
}

bool MatrixGraphWorkspace::loadLanguageInCell(Language* pLanguage, const QString& strName, const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_LOG_WARN("pLanguage has not been set");
        return false;
    }
    // Returns the result of put, so false can also mean that the cell was not filled.
    return pMatrix && pMatrix->put(new MatrixItem(strName, pLanguage), aCell);
    QM_GUARD_END(false)
}
