// The item of a cell dragged out of the perspective graph, and the items
// of the program's drags put into empty cells.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "log4cxx/LogMacros.h"

#include <QDrag>
#include <QMimeData>

// Starts the drag for the kind of item in the focus cell. The steps after the switch count on the
// drag being over when the dragXxx method returns.
void MatrixGraphWorkspace::dragTimerHdl()
{
    QM_GUARD_BEGIN
    if (!pAppWin || !pMatrix)
        return;
    // The destructor lowers the flag on each way out, including the early return for an empty
    // cell. It tests pAppWin again because the pointer may have become null during the drag; the
    // constructor relies on the test above.
    struct DragFlag
    {
        DragFlag() { pAppWin->bDragInProgress = true; }
        ~DragFlag()
        {
            if (pAppWin)
                pAppWin->bDragInProgress = false;
        }
    } aDragFlag;
    MatrixItem* pMatrixItem = pMatrix->get(pMatrix->getFocus());
    if (!pMatrixItem)
        return;
    Item* pItem = pMatrixItem->getItem();
    const int iType = pMatrixItem->getOrgaItemType();
    switch (iType)
    {
    case ORGA_ITEM_PERSON:
        dragPerson(static_cast<Person*>(pItem));
        break;
    case ORGA_ITEM_MATERIAL:
        dragMaterial(static_cast<Material*>(pItem));
        break;
    case ORGA_ITEM_WORKGROUP:
        dragWorkgroup(static_cast<Workgroup*>(pItem));
        break;
    case ORGA_ITEM_DEPARTMENT:
        dragDepartment(static_cast<Department*>(pItem));
        break;
    case ORGA_ITEM_ROLE:
        dragRole(static_cast<Role*>(pItem));
        break;
    case ORGA_ITEM_UNKNOWN:
        // Tags, countries, languages and labels are not dragged.
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(iType));
        break;
    }
    // The drag ate the release: the press ends here.
    if (pAppWin && pAppWin->pPressedObject == this)
        pAppWin->pPressedObject = nullptr;
    // This and the reset of pPressedObject must wait until the drag has ended: dropItem reads the
    // pool and compares pPressedObject with this workspace to recognise a move inside the grid.
    // Reset earlier, such a move would leave the item in both cells.
    if (DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr)
        pDragPool->clearDatabaseConnections();
    update();
    QM_GUARD_END_VOID
}

// Shared end of the five dragXxx methods. True means that a drag was run, not that the item was
// dropped anywhere.
bool MatrixGraphWorkspace::runItemDrag(Item* pItem, int iMode, const QCursor& aMoveCursor, const QCursor& aCopyCursor)
{
    DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr;
    if (!pDragPool || !pMatrix)
        return false;
    // Told first, because the dragXxx method may just have selected the item.
    selectionChanged();
    const Cell aFocus = pMatrix->getFocus();
    // The item travels in the pool together with its database and its source cell. The cell is
    // packed as a point with the column as x and the row as y, so column 3 and row 1 become
    // QPoint(3, 1).
    pDragPool->setItem(pOrgaDB, static_cast<DRAG_POOL_MODE>(iMode), pItem,
                       QPoint(aFocus.getColumn(), aFocus.getRow()));
    auto* pDrag = new QDrag(this);
    // The data is empty because the item is in the pool, but Qt does not start a drag without a
    // mime data object. The QDrag takes ownership of it.
    pDrag->setMimeData(new QMimeData);
    pDrag->setDragCursor(aMoveCursor.pixmap(), Qt::MoveAction);
    pDrag->setDragCursor(aCopyCursor.pixmap(), Qt::CopyAction);
    DragExecutor::exec(pDrag, Qt::MoveAction, Qt::MoveAction);
    // Left to the event loop rather than deleted at once, as Qt may still have events for the drag
    // object.
    pDrag->deleteLater();
    return true;
}

// An item that is not yet selected is selected before the drag, while an already selected one
// leaves the selection as it is. The cursor got with false is the one for moving, that with true
// the one for copying. The four methods below follow the same pattern.
bool MatrixGraphWorkspace::dragDepartment(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment || !pAppWin)
        return false;
    if (!pDepartment->isSelected())
        pDepartment->setSelected(true, true, true, true);
    return runItemDrag(pDepartment, DP_DEPARTMENTS, pAppWin->getCursorDepartments(1, false),
                       pAppWin->getCursorDepartments(1, true));
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::dragWorkgroup(Workgroup* pWorkgroup)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || !pAppWin)
        return false;
    if (!pWorkgroup->isSelected())
        pWorkgroup->setSelected(true, true, true, true);
    return runItemDrag(pWorkgroup, DP_WORKGROUPS, pAppWin->getCursorWorkgroups(1, false),
                       pAppWin->getCursorWorkgroups(1, true));
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::dragRole(Role* pRole)
{
    QM_GUARD_BEGIN
    if (!pRole || !pAppWin)
        return false;
    if (!pRole->isSelected())
        pRole->setSelected(true, true, true);
    return runItemDrag(pRole, DP_ROLES, pAppWin->getCursorRoles(1, false), pAppWin->getCursorRoles(1, true));
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::dragMaterial(Material* pMaterial)
{
    QM_GUARD_BEGIN
    if (!pMaterial || !pAppWin)
        return false;
    if (!pMaterial->isSelected())
        pMaterial->setSelected(true, true, true);
    return runItemDrag(pMaterial, DP_MATERIALS, pAppWin->getCursorMaterials(1, false),
                       pAppWin->getCursorMaterials(1, true));
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::dragPerson(Person* pPerson)
{
    QM_GUARD_BEGIN
    if (!pPerson || !pAppWin)
        return false;
    if (!pPerson->isSelected())
        pPerson->setSelected(true, true, false, true);
    return runItemDrag(pPerson, DP_PERSONS, pAppWin->getCursorPersons(1, false), pAppWin->getCursorPersons(1, true));
    QM_GUARD_END(false)
}

// Counterpart of pasteThisItem with the cell given by the caller instead of the focus. It neither
// redraws nor marks a change; dropItem does both after it. A null item gives false and leaves the
// cell alone.
bool MatrixGraphWorkspace::dropThisItem(Item* pItem, const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pItem || !pMatrix)
        return false;
    return pMatrix->put(new MatrixItem(pItem), aCell);
    QM_GUARD_END(false)
}

// The unnamed flag says whether the drop is a copy. It has no effect here or in the four methods
// below, since dropItem itself empties the source cell after a move.
bool MatrixGraphWorkspace::dropDepartment(Department* pDepartment, const Cell& aCell, bool)
{
    return dropThisItem(pDepartment, aCell);
}

bool MatrixGraphWorkspace::dropWorkgroup(Workgroup* pWorkgroup, const Cell& aCell, bool)
{
    return dropThisItem(pWorkgroup, aCell);
}

bool MatrixGraphWorkspace::dropRole(Role* pRole, const Cell& aCell, bool)
{
    return dropThisItem(pRole, aCell);
}

bool MatrixGraphWorkspace::dropMaterial(Material* pMaterial, const Cell& aCell, bool)
{
    return dropThisItem(pMaterial, aCell);
}

bool MatrixGraphWorkspace::dropPerson(Person* pPerson, const Cell& aCell, bool)
{
    return dropThisItem(pPerson, aCell);
}

// False means that the drop was refused: no pool, the cell the drag began in, or a kind that is
// not handled here. True does not promise a stored item, as a failed put also ends with true.
bool MatrixGraphWorkspace::dropItem(const Cell& aCell, DragPool* pDragPool, bool bCopy)
{
    QM_GUARD_BEGIN
    if (!pDragPool || !pMatrix)
        return false;
    // aPressCell belongs to the current drag only if the press was in this workspace. A drag from
    // elsewhere may therefore land on a cell that happens to equal it.
    const bool bFromHere = pAppWin && pAppWin->pPressedObject == this;
    if (aCell == aPressCell && bFromHere)
        return false;
    const int iMode = pDragPool->whatIsIn();
    // Set only by a successful put, and needed both for emptying the source and for marking the
    // change. If an item pressed in column 2, row 1 is moved to column 4, row 1, the target is
    // filled first and the source emptied afterwards, so a failed put loses nothing.
    bool bStored = false;
    switch (iMode)
    {
    // Both modes lead to the same person look-up, and only the pool's first person is taken, as a
    // cell holds one item.
    case DP_PERSONS:
    case DP_TILE_PERSON:
        bStored = dropPerson(static_cast<Person*>(pDragPool->getFirstItem(ORGA_ITEM_PERSON)), aCell, bCopy);
        break;
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
        bStored = dropMaterial(static_cast<Material*>(pDragPool->getFirstItem(ORGA_ITEM_MATERIAL)), aCell, bCopy);
        break;
    case DP_ROLES:
        bStored = dropRole(static_cast<Role*>(pDragPool->getFirstItem(ORGA_ITEM_ROLE)), aCell, bCopy);
        break;
    case DP_DEPARTMENTS:
        bStored =
            dropDepartment(static_cast<Department*>(pDragPool->getFirstItem(ORGA_ITEM_DEPARTMENT)), aCell, bCopy);
        break;
    case DP_WORKGROUPS:
        bStored = dropWorkgroup(static_cast<Workgroup*>(pDragPool->getFirstItem(ORGA_ITEM_WORKGROUP)), aCell, bCopy);
        break;
    // The four kinds from here on return at once, before any cell is redrawn or marked as changed.
    case DP_KEYWORDS:
        QM_LOG_ERROR("DP_KEYWORDS should not be called here. Case not implemented.");
        return false;
    case DP_CATEGORIES:
        QM_LOG_ERROR("DP_CATEGORIES should not be called here. Case not implemented.");
        return false;
    case DP_COUNTRY:
        QM_LOG_ERROR("DP_COUNTRY should not be called here. Case not implemented.");
        return false;
    case DP_LANGUAGES:
        QM_LOG_ERROR("DP_LANGUAGES should not be called here. Case not implemented.");
        return false;
    // Unlike the refused kinds above, an unknown mode goes on with bStored false: the target is
    // redrawn, nothing is marked as changed, and the result is true.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled DP_xxx: %1").arg(iMode));
        break;
    }
    // A move inside the grid leaves the item in the target only.
    if (bStored && !bCopy && bFromHere && aPressCell.isValid() && aPressCell != aCell)
        deleteCell(aPressCell);
    // Redrawn whether or not something was stored.
    invalidateCell(aCell);
    // Only a changed cell marks the perspective and the database changed.
    if (bStored)
        setDirty();
    return true;
    QM_GUARD_END(false)
}
