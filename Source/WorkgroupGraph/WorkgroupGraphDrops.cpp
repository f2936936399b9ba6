// Drags over the canvas and drops on it. Over a box the box decides
// (unless the box is among the dragged workgroups: then they move); over
// the empty canvas a dragged workgroup shows a goal ellipse where its box
// would land, the view scrolls near the edges, and a drop moves or copies
// the workgroups there, or takes persons and material resources of another
// database, keywords and categories for the selected workgroups, and vCard
// files from other programs.
//
// A drop never deletes what was dragged from another database, whatever the
// drag's action. A database that cannot be saved takes only the move of
// its own boxes.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupLine.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>

namespace
{
// The pool is reached through the main window, so the result is null while there is no window. The
// event handlers below ignore the drag in that case, and dropTarget then leaves the box as the
// target.
DragPool* dragPool()
{
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}

void logUnhandledPoolMode(int iMode)
{
    QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
}

// Drag enter and drag move events derive from QDropEvent, so one helper serves all the handlers.
// The action is set before accept() because accept() alone reports whatever drop action the event
// holds at that moment; this way the drag source gets the proposed one.
void acceptProposed(QDropEvent* pEvent)
{
    pEvent->setDropAction(pEvent->proposedAction());
    pEvent->accept();
}

bool isPictureData(const QMimeData* pMimeData)
{
    return Functions::containsSupportedPictureFile(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
           Functions::containsSupportedPictureURL(pMimeData);
}

bool isWorkgroupMode(int iMode)
{
    return iMode == DP_WORKGROUPS || iMode == DP_NEW_WORKGROUP || iMode == DP_ADDRESS_BOOK_WORKGROUPS;
}

// The range test relies on the numeric order of the constants: any mode placed between DP_PERSONS
// and DP_UNUSED_6 counts as a person. DP_ADDRESS_BOOK_PERSONS also yields true here, so code that
// treats it differently has to test for it first, as dropEvent does.
bool isPersonMode(int iMode)
{
    return (iMode >= DP_PERSONS && iMode <= DP_UNUSED_6) || iMode == DP_ADDRESS_BOOK_PERSONS || iMode == DP_TILE_PERSON;
}

// This too depends on the order of the constants: a mode inserted between DP_MATERIALS and
// DP_CARD_MATERIAL becomes a material without a change here.
bool isMaterialMode(int iMode)
{
    return iMode >= DP_MATERIALS && iMode <= DP_CARD_MATERIAL;
}

// The box under the point that takes the drag itself: none while the
// dragged boxes pass over one of themselves, which then only moves.
WorkgroupControl* dropTarget(const WorkgroupGraphWorkspace* pCanvas, const QPoint& aUnzoomedPoint)
{
    WorkgroupControl* pControl = pCanvas->getWorkgroupControl(aUnzoomedPoint);
    DragPool* pDragPool = dragPool();
    // With A and B dragged, a point over A gives null and the canvas handles the move, while a
    // point over C gives C's box. Other pool modes skip this test, so there any box under the
    // point is the target.
    if (pControl && pDragPool && pDragPool->whatIsIn() == DP_WORKGROUPS &&
        pDragPool->isThisWorkgroupIn(pControl->getWorkgroup()))
        return nullptr;
    return pControl;
}
} // namespace

// ---------------------------------------------------------------------------
// Drag enter, move and leave

void WorkgroupGraphWorkspace::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    const bool bEdit = isEditAllowed();
    // A drag from another program has nothing in the drag pool, so it is judged by its MIME data
    // alone and leaves before the pool is asked.
    if (!DragExecutor::isInternalDrag(pEvent))
    {
        const QMimeData* pMimeData = pEvent->mimeData();
        // The position is not looked at yet. Qt sends no move events after an ignored enter, so a
        // picture entering over empty canvas must be accepted here to reach a box later;
        // dragMoveEvent then decides by position.
        if (bEdit && (isPictureData(pMimeData) || Functions::containsVCFile(pMimeData) ||
                      Functions::containsOneOfTheseFileTypes(pMimeData, {QStringLiteral("url")})))
            acceptProposed(pEvent);
        else
            pEvent->ignore();
        return;
    }
    DragPool* pDragPool = dragPool();
    if (!pDragPool)
    {
        pEvent->ignore();
        return;
    }
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    WorkgroupControl* pControl = dropTarget(this, aPoint);
    // The box under the pointer is passed as the exception; with no target all boxes lose their
    // highlight.
    unhighlightAllWorkgroups(pControl);
    // A box that returns true has dealt with the event. On false the canvas goes on and applies
    // its own rules to the same event, unlike dragMoveEvent, where the box's answer is final.
    if (pControl && pControl->dragEnterEvent(pEvent))
        return;
    const int iMode = pDragPool->whatIsIn();
    // Foreign means that the pool was filled from a database other than the one this canvas shows;
    // the two are compared by pointer.
    const bool bForeign = pDragPool->getOrgaDB() != pOrgaDB;
    // Without the right to save, only the canvas's own boxes move.
    if (!bEdit)
    {
        if (iMode == DP_WORKGROUPS && !bForeign)
            acceptProposed(pEvent);
        else
            pEvent->ignore();
        return;
    }
    // Departments, roles and materials of the canvas's own database are refused, since dropping
    // them on empty canvas would only copy them into the database they came from.
    if (iMode == DP_DEPARTMENTS || iMode == DP_ROLES || isMaterialMode(iMode))
    {
        if (bForeign)
            acceptProposed(pEvent);
        else
            pEvent->ignore();
    }
    else if (isWorkgroupMode(iMode) || isPersonMode(iMode) || iMode == DP_KEYWORDS || iMode == DP_CATEGORIES)
    {
        // Keywords and categories go to the selected workgroups.
        acceptProposed(pEvent);
    }
    else if (iMode == DP_COUNTRY || iMode == DP_LANGUAGES)
    {
        // These two modes are known and refused silently; the last branch logs a mode that no case
        // covers, so a newly added pool mode shows up in the log.
        pEvent->ignore();
    }
    else
    {
        logUnhandledPoolMode(iMode);
        pEvent->ignore();
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    const bool bEdit = isEditAllowed();
    if (!DragExecutor::isInternalDrag(pEvent))
    {
        // A vCard only over empty canvas, a picture only over a box, which
        // takes it as a photo.
        const QMimeData* pMimeData = pEvent->mimeData();
        // The two accepted cases exclude each other: a vCard needs empty canvas under the pointer
        // and a picture needs a box. Data that holds both is therefore taken in either place.
        const bool bOverBox = getWorkgroupControl(aPoint) != nullptr;
        if (bEdit && Functions::containsVCFile(pMimeData) && !bOverBox)
            acceptProposed(pEvent);
        else if (bEdit && isPictureData(pMimeData) && bOverBox)
            acceptProposed(pEvent);
        else
            pEvent->ignore();
        return;
    }
    DragPool* pDragPool = dragPool();
    if (!pDragPool)
    {
        pEvent->ignore();
        return;
    }
    if (WorkgroupControl* pControl = dropTarget(this, aPoint))
    {
        // The goal belongs to the empty canvas, so it goes as soon as a box takes over. The return
        // below also skips the edge scrolling further down.
        hideGoalRect();
        unhighlightAllWorkgroups(pControl);
        pControl->dragMoveEvent(pEvent);
        return;
    }
    unhighlightAllWorkgroups(nullptr);
    const int iMode = pDragPool->whatIsIn();
    const bool bForeign = pDragPool->getOrgaDB() != pOrgaDB;
    // The same exception as in dragEnterEvent, repeated because the enter event may have been
    // accepted by a box. Without the right to save, only DP_WORKGROUPS from the own database gets
    // past this point.
    if (!bEdit && !(iMode == DP_WORKGROUPS && !bForeign))
    {
        hideGoalRect();
        pEvent->ignore();
        return;
    }
    bool bShowGoal = false;
    if (isWorkgroupMode(iMode))
    {
        // Hidden while the view scrolls, shown again at the new place.
        hideGoalRect();
        // The goal is not drawn here but after the scrolling, because a scroll step moves the
        // canvas under the pointer.
        bShowGoal = true;
    }
    else if (iMode == DP_DEPARTMENTS || iMode == DP_ROLES || isMaterialMode(iMode))
    {
        if (!bForeign)
        {
            pEvent->ignore();
            return;
        }
    }
    else if (!isPersonMode(iMode))
    {
        // Keywords, categories, countries, languages and unknown modes end here, without goal or
        // edge scrolling: where they are dropped on the empty canvas makes no difference. Person
        // modes skip this block and go on to the scrolling, but show no goal.
        if (iMode == DP_KEYWORDS || iMode == DP_CATEGORIES)
            acceptProposed(pEvent);
        else if (iMode == DP_COUNTRY || iMode == DP_LANGUAGES)
            pEvent->ignore();
        else
        {
            logUnhandledPoolMode(iMode);
            pEvent->ignore();
        }
        return;
    }
    // The edge test takes the zoomed widget position, not aPoint, since it is made against the
    // viewport. The step of 3 is smaller than the 5 that mouseMoveEvent uses for the rubber band.
    iAutoScrollEdges = isNearAnEdge(pEvent->pos());
    iAutoScrollStep = 3;
    if (!iAutoScrollEdges)
    {
        // Away from the edges a pending step must be cancelled, or the view would go on scrolling
        // after the pointer has left the border.
        aAutoScrollTimer.stop();
    }
    else if (!aAutoScrollTimer.isActive())
    {
        // The first step is made at once, and autoScrollHdl restarts the timer itself as long as
        // the canvas still moves. Pending events are then handled for at most 50 ms, leaving
        // socket events queued. While the timer runs this block is skipped, so further moves do
        // not speed up the scrolling.
        autoScrollHdl();
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    }
    if (bShowGoal)
        showGoalRect(true, pEvent->pos());
    acceptProposed(pEvent);
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::dragLeaveEvent(QDragLeaveEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (aGoalRect.isValid())
        hideGoalRect();
    // No further move event comes to this canvas after a leave, so nothing else would stop the
    // scrolling or clear the boxes' highlight.
    aAutoScrollTimer.stop();
    unhighlightAllWorkgroups(nullptr);
    if (pEvent)
        pEvent->accept();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// The goal

void WorkgroupGraphWorkspace::showGoalRect(bool bShow, const QPoint& aZoomedPoint)
{
    QM_GUARD_BEGIN
    if (!bShow)
    {
        hideGoalRect();
        return;
    }
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(aZoomedPoint) : aZoomedPoint;
    invalidateDragRect();
    // The rectangle has the size of a box and is centred on the pointer, at 100 %. With a box size
    // of 100 x 60 and the pointer at (200, 150) it starts at (150, 120). dropEvent subtracts the
    // same halves for a new workgroup, so both places must be changed together.
    aGoalRect = QRect(aPoint - QPoint(aControlSize.width() >> 1, aControlSize.height() >> 1), aControlSize);
    invalidateDragRect();
    QM_GUARD_END_VOID
}

// Calling this with no goal set does nothing, so the handlers call it without a test. The area is
// requested before the rectangle is cleared, because invalidateDragRect returns at once for a null
// rectangle.
void WorkgroupGraphWorkspace::hideGoalRect()
{
    QM_GUARD_BEGIN
    if (aGoalRect.isNull())
        return;
    invalidateDragRect();
    aGoalRect = QRect();
    deliverPaintEvents();
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::invalidateDragRect()
{
    QM_GUARD_BEGIN
    if (aGoalRect.isNull())
        return;
    // Four extra units to the right and below cover the pen, which draws past the rectangle's
    // edge. They are added before zooming, so they grow and shrink with the zoom.
    const QRect aArea = aGoalRect.adjusted(0, 0, 4, 4);
    update(pWorkgroupGraph ? pWorkgroupGraph->getZoomedRect(aArea) : aArea);
    deliverPaintEvents();
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::paintGoalRect(QPainter* pPainter, QPaintEvent*)
{
    QM_GUARD_BEGIN
    if (!pPainter || aGoalRect.isNull())
        return;
    pPainter->save();
    pPainter->setBrush(Qt::NoBrush);
    // A pen width of 0 is cosmetic in Qt: the line stays one pixel wide at any zoom.
    pPainter->setPen(QPen(QBrush(Qt::darkRed), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // The colour is combined with the pixels below instead of replacing them, so the outline
    // stands out on light and dark backgrounds alike. save() and restore() keep this mode from
    // reaching whatever is painted next.
    pPainter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    pPainter->drawEllipse(aGoalRect);
    pPainter->restore();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// The drop

void WorkgroupGraphWorkspace::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // Goal and timer are cleared before any branch, since the drop ends the drag and each of the
    // early returns below would otherwise leave them behind.
    hideGoalRect();
    aAutoScrollTimer.stop();
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    const bool bInternal = DragExecutor::isInternalDrag(pEvent);
    // Only an internal drag can carry the canvas's own boxes, so a drop from outside goes to
    // whatever box lies under the point, without the look into the pool.
    if (WorkgroupControl* pControl = bInternal ? dropTarget(this, aPoint) : getWorkgroupControl(aPoint))
    {
        pControl->dropEvent(pEvent);
        return;
    }
    const bool bEdit = isEditAllowed();
    if (!bInternal)
    {
        // Over empty canvas vCard files are the one thing taken from other programs. The event is
        // accepted only if the database reports that it stored them.
        const QStringList strListFiles = Functions::getVCFiles(pEvent->mimeData());
        if (bEdit && !strListFiles.isEmpty() && dropVisitCardFiles(strListFiles))
            acceptProposed(pEvent);
        else
            pEvent->ignore();
        return;
    }
    DragPool* pDragPool = dragPool();
    if (!pDragPool || !pOrgaDB)
    {
        pEvent->ignore();
        return;
    }
    const int iMode = pDragPool->whatIsIn();
    const bool bForeign = pDragPool->getOrgaDB() != pOrgaDB;
    // The right to edit is checked again at the drop itself, as this is where data changes,
    // whatever the earlier events accepted.
    if (!bEdit && !(iMode == DP_WORKGROUPS && !bForeign))
    {
        pEvent->ignore();
        return;
    }
    const Qt::DropAction eAction = pEvent->dropAction();
    // Stays false for refused and unknown modes, so they end in ignore() below together with
    // failed drops.
    bool bResult = false;
    // The order of the tests matters: DP_ADDRESS_BOOK_PERSONS must come before isPersonMode, which
    // is true for it as well and would send it to the wrong forwarder. Departments and roles of
    // the own database stop at bForeign without calling the database.
    if (iMode == DP_DEPARTMENTS || iMode == DP_ROLES)
        bResult = bForeign && pOrgaDB->dropThis(Qt::CopyAction);
    else if (iMode == DP_WORKGROUPS || iMode == DP_ADDRESS_BOOK_WORKGROUPS)
        bResult = dropWorkgroups(pEvent);
    else if (iMode == DP_NEW_WORKGROUP)
        // A new workgroup where the goal showed it.
        bResult = dropNewWorkgroup(nullptr, false,
                                   aPoint - QPoint(aControlSize.width() >> 1, aControlSize.height() >> 1)) != nullptr;
    else if (iMode == DP_ADDRESS_BOOK_PERSONS)
        bResult = dropAddressbookPersons();
    else if (isPersonMode(iMode))
        bResult = dropPersonsFromForeignDB(eAction);
    else if (isMaterialMode(iMode))
        bResult = dropMaterialsFromForeignDB(eAction);
    else if (iMode == DP_KEYWORDS)
        bResult = pOrgaDB->addKeywordsToSelectedWorkgroups(pDragPool->getKeywords());
    else if (iMode == DP_CATEGORIES)
        bResult = pOrgaDB->addCategoriesToSelectedWorkgroups(pDragPool->getCategories());
    else if (iMode != DP_COUNTRY && iMode != DP_LANGUAGES)
        logUnhandledPoolMode(iMode);
    // The highlighted wedge's area is requested in zoomed coordinates, while its bounding
    // rectangle is kept at 100 %.
    if (pHighlightedLine)
        update(pWorkgroupGraph ? pWorkgroupGraph->getZoomedRect(pHighlightedLine->getBoundingRect())
                               : pHighlightedLine->getBoundingRect());
    unsetCursor();
    update();
    // Only what stored something is reported as done.
    if (!bResult)
    {
        pEvent->ignore();
        return;
    }
    // Reached only after a successful drop, so a refused one does not mark the database as
    // changed.
    pOrgaDB->somethingChanged();
    acceptProposed(pEvent);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Forwarders to the database. Another database's items are copied in and
// stay where they are, whatever the drag's action.

bool WorkgroupGraphWorkspace::dropVisitCardFiles(const QStringList& strListFiles)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_WARN("pOrgaDB is NULL");
        return false;
    }
    if (strListFiles.isEmpty())
    {
        QM_LOG_WARN("strListFiles is empty");
        return false;
    }
    // The database's answer goes back unchanged; dropEvent turns false into an ignored event.
    return pOrgaDB->dropVisitCardFiles(strListFiles);
    QM_GUARD_END(false)
}

// A missing database gives false, just as a failed drop does.
bool WorkgroupGraphWorkspace::dropAddressbookPersons()
{
    QM_GUARD_BEGIN
    return pOrgaDB && pOrgaDB->dropAddressbookPersonsFromDragPool(Qt::CopyAction, nullptr);
    QM_GUARD_END(false)
}

// The parameter has no name because the action is deliberately unused: dropEvent passes on what
// the user chose, but a copy is requested even for a move, so the source keeps its persons.
bool WorkgroupGraphWorkspace::dropPersonsFromForeignDB(Qt::DropAction)
{
    QM_GUARD_BEGIN
    return pOrgaDB && pOrgaDB->dropPersonsFromDragPool(Qt::CopyAction);
    QM_GUARD_END(false)
}

// Works like dropPersonsFromForeignDB: a move arrives at the database as a copy.
bool WorkgroupGraphWorkspace::dropMaterialsFromForeignDB(Qt::DropAction)
{
    QM_GUARD_BEGIN
    return pOrgaDB && pOrgaDB->dropMaterialsFromDragPool(Qt::CopyAction);
    QM_GUARD_END(false)
}
