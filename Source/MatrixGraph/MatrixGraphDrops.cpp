// Drags over the perspective graph and drops on it: pictures and picture
// addresses from other programs, and from inside the program items into
// empty cells and items, tags, a country, languages or a colour onto the
// item of a cell.
//
// The decision is made again for every cell the drag moves over: a drag
// that starts on a cell enters the canvas over that cell, which takes
// nothing, and a decision taken only on entering would refuse the whole
// drag. A database that cannot be saved takes no drop at all.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>

namespace
{
// Null until the application window exists, so a caller must be ready for no pool:
// isInsideDropAccepted then refuses, and dragEnterEvent treats the mode as DP_EMPTY.
DragPool* dragPool()
{
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}

// The pool modes whose items an empty cell takes.
bool isItemMode(int iMode)
{
    switch (iMode)
    {
    case DP_DEPARTMENTS:
    case DP_WORKGROUPS:
    case DP_PERSONS:
    case DP_ROLES:
    case DP_TILE_PERSON:
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
        return true;
    // The card and address book modes end here. An empty cell refuses them, although
    // queryDropOnMatrixItem takes them for a fitting item that already stands in a cell.
    default:
        return false;
    }
}

bool isOneOf(int iType, std::initializer_list<int> aTypes)
{
    for (int i : aTypes)
        if (i == iType)
            return true;
    return false;
}
} // namespace

// One match is enough. A shortcut file passes by its file type alone: whether its address leads to
// a picture is tested in dropFromOutside, so a drag accepted here can still end as an ignored
// drop.
bool MatrixGraphWorkspace::isOutsideDropAccepted(const QMimeData* pMimeData)
{
    return Functions::containsSupportedPictureFile(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
           Functions::containsSupportedPictureURL(pMimeData) ||
           Functions::containsOneOfTheseFileTypes(pMimeData, {QStringLiteral("url")});
}

// Asked on entering, on each move and once more by dropEvent, so that the three cannot disagree.
// Rows and columns count from zero: in a grid of 5 rows, row 5 is already outside and is refused
// before the matrix is asked for its item.
bool MatrixGraphWorkspace::isInsideDropAccepted(const Cell& aCell, DragPool* pDragPool) const
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pDragPool || !aCell.isValid() || aCell.getRow() >= pMatrix->getRowCount() ||
        aCell.getColumn() >= pMatrix->getColumnCount())
        return false;
    // The cell a drag of this canvas started from takes nothing.
    if (aCell == aPressCell && pAppWin && pAppWin->pPressedObject == this)
        return false;
    // An occupied cell is decided by the type of its item and the pool's mode alone; the list of
    // item modes below concerns empty cells.
    if (MatrixItem* pMatrixItem = pMatrix->get(aCell))
        return queryDropOnMatrixItem(pMatrixItem, pDragPool);
    const int iMode = pDragPool->whatIsIn();
    // An empty cell takes items only from the database this canvas shows; the comparison is of the
    // two pointers.
    if (isItemMode(iMode))
        return pDragPool->getOrgaDB() == pOrgaDB;
    // Tags, a country, languages or a colour need an item to land on. Over an empty cell they fall
    // through to the refusal without a log entry.
    if (iMode == DP_NEW_DEPARTMENT || iMode == DP_EMPTY)
        QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
    return false;
    QM_GUARD_END(false)
}

void MatrixGraphWorkspace::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if (!canBeEdited())
    {
        pEvent->ignore();
        return;
    }
    // A drag from another program is judged by its data alone; the cell under the pointer plays no
    // part. This branch returns before the automatic scrolling is set up.
    if (!DepartmentGraphWorkspace::isInternalDrag(pEvent))
    {
        if (isOutsideDropAccepted(pEvent->mimeData()))
            pEvent->acceptProposedAction();
        else
            pEvent->ignore();
        return;
    }
    DragPool* pDragPool = dragPool();
    const int iMode = pDragPool ? pDragPool->whatIsIn() : DP_EMPTY;
    // Refusing the entry would stop the moves from arriving, so a filled pool is accepted even
    // over a cell that takes nothing. The empty rectangle promises no area in which the answer
    // stays the same, so moves continue to be sent and dragMoveEvent can judge each position.
    if (isInsideDropAccepted(getCellAt(pEvent->pos()), pDragPool))
        pEvent->acceptProposedAction();
    else if (pDragPool && iMode != DP_EMPTY && iMode != DP_NEW_DEPARTMENT)
        // Another cell may take it: the moves decide cell by cell.
        pEvent->accept(QRect());
    else
        pEvent->ignore();
    iAutoScrollStep = 3;
    // No edge means no scrolling. With an edge set, the handler is called directly, but not while
    // the timer is active, so that a second entry does not add an extra step.
    if (eAutoScrollEdge == 0)
    {
        aAutoScrollTimer.stop();
    }
    else if (!aAutoScrollTimer.isActive())
    {
        autoScrollHdl();
        // Lets waiting events, repaints among them, be handled for up to 50 ms in the middle of
        // the drag. Socket events are held back, so network replies are not processed inside this
        // handler.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    }
    QM_GUARD_END_VOID
}

// Makes the decision afresh for the current position; an ignored move does not end the drag. With
// DP_LANGUAGES in the pool, a department's cell is ignored and a person's cell reached next is
// accepted.
void MatrixGraphWorkspace::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if (!canBeEdited())
        pEvent->ignore();
    else if (!DepartmentGraphWorkspace::isInternalDrag(pEvent))
        isOutsideDropAccepted(pEvent->mimeData()) ? pEvent->acceptProposedAction() : pEvent->ignore();
    else if (isInsideDropAccepted(getCellAt(pEvent->pos()), dragPool()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

// Only answers and changes nothing. The pairs of mode and type accepted here must have a matching
// branch in dropOnMatrixItem, otherwise the pointer promises a drop that then fails.
bool MatrixGraphWorkspace::queryDropOnMatrixItem(MatrixItem* pMatrixItem, DragPool* pDragPool) const
{
    QM_GUARD_BEGIN
    if (!pMatrixItem || !pDragPool)
        return false;
    const int iType = pMatrixItem->getOrgaItemType();
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_DEPARTMENTS:
    case DP_CARD_PERSON:
    case DP_CARD_MATERIAL:
        return iType == ORGA_ITEM_DEPARTMENT;
    case DP_WORKGROUPS:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        return iType == ORGA_ITEM_WORKGROUP;
    case DP_PERSONS:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
        return isOneOf(iType, {ORGA_ITEM_WORKGROUP, ORGA_ITEM_DEPARTMENT, ORGA_ITEM_ROLE});
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
        return isOneOf(iType, {ORGA_ITEM_WORKGROUP, ORGA_ITEM_DEPARTMENT});
    // The colour is stored in the grid's own item and not in the item it represents, so the type
    // does not matter.
    case DP_COLOR:
        return true;
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        // Compares numeric values: a type whose number lies between these two constants takes tags
        // as well. Keep this in mind when the constants are renumbered or extended.
        return iType >= ORGA_ITEM_PERSON && iType <= ORGA_ITEM_ROLE;
    case DP_COUNTRY:
        return isOneOf(iType, {ORGA_ITEM_PERSON, ORGA_ITEM_DEPARTMENT});
    case DP_LANGUAGES:
        return iType == ORGA_ITEM_PERSON;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled pDrgPool->whatIsIn(): %1").arg(iMode));
        return false;
    }
    QM_GUARD_END(false)
}

// Carries out what queryDropOnMatrixItem has allowed. The type is tested again before each cast,
// because getItem() gives a plain Item and static_cast checks nothing at run time. The result
// tells dropEvent whether to accept the drop.
bool MatrixGraphWorkspace::dropOnMatrixItem(MatrixItem* pMatrixItem, DragPool* pDragPool, QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    Q_UNUSED(pEvent)
    if (!pMatrixItem || !pDragPool)
        return false;
    Item* pItem = pMatrixItem->getItem();
    const int iType = pMatrixItem->getOrgaItemType();
    const int iMode = pDragPool->whatIsIn();
    bool bResult = false;
    switch (iMode)
    {
    // Departments dropped on a department go through dropSubDepartments; persons, materials and
    // cards for a department go through its drop method instead.
    case DP_DEPARTMENTS:
        bResult = iType == ORGA_ITEM_DEPARTMENT && static_cast<Department*>(pItem)->dropSubDepartments(pDragPool);
        break;
    case DP_WORKGROUPS:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        bResult = iType == ORGA_ITEM_WORKGROUP && static_cast<Workgroup*>(pItem)->drop(pDragPool);
        break;
    case DP_PERSONS:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
        if (iType == ORGA_ITEM_WORKGROUP)
            bResult = static_cast<Workgroup*>(pItem)->drop(pDragPool);
        else if (iType == ORGA_ITEM_DEPARTMENT)
            bResult = static_cast<Department*>(pItem)->drop(pDragPool);
        else if (iType == ORGA_ITEM_ROLE)
            bResult = static_cast<Role*>(pItem)->drop(pDragPool);
        else
            QM_LOG_WARN(QStringLiteral("Unhandled pDrgPool->whatIsIn(): %1").arg(iMode));
        break;
    case DP_CARD_PERSON:
    case DP_CARD_MATERIAL:
        bResult = iType == ORGA_ITEM_DEPARTMENT && static_cast<Department*>(pItem)->drop(pDragPool);
        break;
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
        if (iType == ORGA_ITEM_WORKGROUP)
            bResult = static_cast<Workgroup*>(pItem)->drop(pDragPool);
        else if (iType == ORGA_ITEM_DEPARTMENT)
            bResult = static_cast<Department*>(pItem)->drop(pDragPool);
        else
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(iType));
        break;
    // From here to the languages the calls are made on Item itself, so no cast and no type test is
    // needed; dropEvent has already had the type checked.
    case DP_KEYWORDS:
        bResult = pItem && pItem->addKeywords(pDragPool->getKeywords(), true);
        break;
    case DP_CATEGORIES:
        bResult = pItem && pItem->addCategories(pDragPool->getCategories(), true);
        break;
    case DP_COUNTRY:
        bResult = pItem && pItem->setCountry(pDragPool->getCountry());
        break;
    case DP_LANGUAGES:
        // The program's drags offer only the move action: replacing the
        // languages would wipe the others on every drop.
        bResult = pItem && pItem->addLanguages(pDragPool->getLanguages());
        break;
    case DP_COLOR:
        pMatrixItem->setBackgroundColor(pDragPool->getColor());
        bResult = true;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
        return false;
    }
    // Shown after a successful drop, a colour included. Tags dropped on several highlighted cells
    // take another path in dropEvent and do not come through here.
    if (bResult)
        Prompter::information(nullptr, tr("Drag & Drop..."),
                              tr("In order to apply your changes to the perspective you have to re-import the items."),
                              QMessageBox::Ok);
    return bResult;
    QM_GUARD_END(false)
}

void MatrixGraphWorkspace::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // Stopped before any of the early returns, so that the canvas does not go on scrolling after a
    // refused drop.
    aAutoScrollTimer.stop();
    if (!canBeEdited())
    {
        pEvent->ignore();
        return;
    }
    if (!DepartmentGraphWorkspace::isInternalDrag(pEvent))
    {
        dropFromOutside(pEvent);
        return;
    }
    DragPool* pDragPool = dragPool();
    const Cell aCell = getCellAt(pEvent->pos());
    // The answer of the last move is not relied upon: the cell is worked out again from the
    // position of the drop itself.
    if (!pMatrix || !pDragPool || !isInsideDropAccepted(aCell, pDragPool))
    {
        pEvent->ignore();
        return;
    }
    const int iMode = pDragPool->whatIsIn();
    bool bResult = false;
    if (MatrixItem* pMatrixItem = pMatrix->get(aCell))
    {
        // Tags go to the highlighted cells when several are highlighted;
        // everything else goes to the item under the pointer.
        if ((iMode == DP_KEYWORDS || iMode == DP_CATEGORIES) && countSelectedObjects() >= 2)
            bResult = iMode == DP_KEYWORDS ? dropTagsOnSelectedItems(pDragPool->getKeywords(), true)
                                           : dropTagsOnSelectedItems(pDragPool->getCategories(), false);
        else
            bResult = dropOnMatrixItem(pMatrixItem, pDragPool, pEvent);
        // Repainted whether or not the drop succeeded.
        invalidateCell(aCell);
    }
    else
    {
        // Any action other than a move counts as a copy. The focus then goes to the target cell
        // even if dropItem reports failure.
        const bool bCopy = pEvent->dropAction() != Qt::MoveAction;
        bResult = dropItem(aCell, pDragPool, bCopy);
        setFocus(aCell, true);
    }
    if (bResult)
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

// Tries picture files, then picture addresses, then a shortcut file. The event must not be null;
// dropEvent has checked it. At most one picture is placed: if the first of three files fails and
// the second succeeds, the third is not loaded.
void MatrixGraphWorkspace::dropFromOutside(QDropEvent* pEvent)
{
    const QMimeData* pMimeData = pEvent->mimeData();
    const QPoint aPos = pEvent->pos();
    for (const QString& strFile : Functions::getSupportedPictureFiles(pMimeData))
    {
        if (dropPicture(loadPictureFile(strFile), aPos))
        {
            pEvent->acceptProposedAction();
            return;
        }
    }
    const QList<QUrl> aListUrls = Functions::getPictureURLs(pMimeData);
    for (const QUrl& aUrl : aListUrls)
    {
        // Addresses that cannot be downloaded are passed over, but the first that can be settles
        // the drop, success or not. If that download fails, neither a later address nor the
        // shortcut is tried.
        if (!isDownloadable(aUrl))
            continue;
        if (downloadPicture(aUrl, aPos))
            pEvent->acceptProposedAction();
        else
            pEvent->ignore();
        return;
    }
    // Reached with a filled list only when none of its addresses could be downloaded. The shortcut
    // still gets its chance after the notice.
    if (!aListUrls.isEmpty())
        showPictureNotLoaded();
    const QUrl aShortcut = Functions::getUrlFromLocalUrlFile(pMimeData);
    // The download stands last in the condition, so it starts only for a valid address of a
    // supported picture.
    if (aShortcut.isValid() && Functions::isSupportedPictureUrl(aShortcut) && downloadPicture(aShortcut, aPos))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}
