/*
 * Keeps a list of boxes for the workgroups on show and passes selection, highlights, zoom, colours
 * and item notices on to them. Loading, inserting and removing all change that list, and each
 * marks the index outdated, because the index holds positions in the list. Flags quieten the work
 * in between: bBeingDestroyed holds back line computation and database notices while boxes are
 * torn down, bBulkSelection leaves the report and repaint to the outermost selection loop, and
 * bArranging makes itemChanged return at once. Lines are cleared before the boxes they connect.
 */
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupLine.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QFontMetrics>

// Prepares colours, font and box size before any box exists; the boxes themselves come with
// loadWorkgroups or insertNewWorkgroup.
WorkgroupGraphWorkspace::WorkgroupGraphWorkspace(WorkgroupGraph* pNewWorkgroupGraph, OrganizationDB* pNewOrgaDB)
    : QWidget(pNewWorkgroupGraph), pOrgaDB(pNewOrgaDB), pWorkgroupGraph(pNewWorkgroupGraph)
{
    QM_GUARD_BEGIN
    setMouseTracking(true);
    setAutoFillBackground(true);
    // Also sets the line pens, whose colours depend on this background.
    setBkdBrush(WorkgroupGraph::getDefaultBkdBrush());
    aFont = QFont(QStringLiteral("Arial"), 8, 25, false);
    setFont(aFont);
    setAcceptDrops(true);
    setFormatValues();
    // Needs aFont set. The box is five and a half text lines high: a font height of 14 gives 130 x
    // 77.
    aControlSize = QSize(130, int(double(QFontMetrics(aFont).height()) * 5.5));
    connect(&aAutoScrollTimer, &QTimer::timeout, this, &WorkgroupGraphWorkspace::autoScrollHdl);
    // Only configures the timer: once started, it ticks ten times a second until stopped.
    aAutoScrollTimer.setInterval(100);
    aAutoScrollTimer.setSingleShot(false);
    if (pAppWin)
        aScissorsCursor = pAppWin->getCursorScissors();
    show();
    QM_GUARD_END_VOID
}

WorkgroupGraphWorkspace::~WorkgroupGraphWorkspace()
{
    QM_GUARD_BEGIN
    bBeingDestroyed = true;
    aAutoScrollTimer.stop();
    if (pAppWin)
    {
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->workgroupGraphClosed(pWorkgroupGraph);
        // The application window must not keep a pointer to a canvas that is going away.
        if (pAppWin->pPressedObject == this)
            pAppWin->pPressedObject = nullptr;
    }
    // Lines refer to boxes, so they go while the boxes still exist.
    clearLineList();
    clearControls(false);
    QM_GUARD_END_VOID
}

// Deletes all boxes. It also serves loadWorkgroups, after which the canvas lives on, so the
// destruction flag is only borrowed and its former value put back.
void WorkgroupGraphWorkspace::clearControls(bool)
{
    QM_GUARD_BEGIN
    const bool bWasBeingDestroyed = bBeingDestroyed;
    bBeingDestroyed = true;
    // The boxes are deleted from a copy with the member list already empty. Should a deletion come
    // back through removeWorkgroup, it finds nothing to remove and cannot disturb the loop.
    const QList<WorkgroupControl*> aListControls = listWorkgroupControls;
    listWorkgroupControls.clear();
    boxesChanged();
    for (WorkgroupControl* pControl : aListControls)
    {
        pControl->doDelete(false, false, false);
        delete pControl;
    }
    bIndexOutdated = true;
    bBeingDestroyed = bWasBeingDestroyed;
    QM_GUARD_END_VOID
}

// Replaces all boxes by those of pWorkgroup and its subtree, or of the whole database when it is
// null. Returns the number of boxes plus one, so 3 workgroups give 4 and an empty load still gives
// 1, apart from the 0 of the guard.
int WorkgroupGraphWorkspace::loadWorkgroups(Workgroup* pWorkgroup)
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Arranging workgroups..."));
    pTopWorkgroup = pWorkgroup;
    clearLineList();
    clearControls(false);
    QList<Item*> aListWorkgroups;
    if (pWorkgroup)
    {
        aListWorkgroups.append(pWorkgroup);
        aListWorkgroups += pWorkgroup->getSubWorkgroupTree(false);
    }
    else if (pOrgaDB)
    {
        aListWorkgroups = pOrgaDB->getWorkgroupsAsList(false, false);
    }
    const int iDivider = Functions::getProgressBarDivider(aListWorkgroups.size());
    listWorkgroupControls.reserve(aListWorkgroups.size());
    int i = 0;
    for (Item* pItem : qAsConst(aListWorkgroups))
    {
        // The cast relies on both sources delivering nothing but workgroups.
        Workgroup* pEntry = static_cast<Workgroup*>(pItem);
        pEntry->resetDeleted();
        ++i;
        // The test for a positive divider comes first because a remainder by zero is undefined.
        // With a divider of 50 the text changes at 50, 100 and so on.
        if (iDivider > 0 && i % iDivider == 0)
            AppWin::showWait(tr("Creating graphical workgroups... ") + QString::number(i));
        // Appended directly and not through integrateWorkgroup, which would search the list for
        // each box and report a change to the database although loading alters no data.
        listWorkgroupControls.append(new WorkgroupControl(this, pEntry, aControlSize, aFont));
    }
    bIndexOutdated = true;
    AppWin::endWait();
    return listWorkgroupControls.size() + 1;
    QM_GUARD_END(0)
}

// ---------------------------------------------------------------------------
// Boxes

WorkgroupControl* WorkgroupGraphWorkspace::insertNewWorkgroup(Workgroup* pWorkgroup, bool bArrange)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return nullptr;
    }
    // A workgroup gets one box per canvas. Its present box is reused only if it belongs to this
    // list; otherwise a new one is made here.
    if (WorkgroupControl* pExisting = pWorkgroup->getWorkgroupControl())
        if (listWorkgroupControls.contains(pExisting))
            return pExisting;
    WorkgroupControl* pControl = new WorkgroupControl(this, pWorkgroup, aControlSize, aFont);
    integrateWorkgroup(pControl, bArrange);
    if (pOrgaDB)
        pOrgaDB->somethingChanged();
    return pControl;
    QM_GUARD_END(nullptr)
}

void WorkgroupGraphWorkspace::integrateWorkgroup(WorkgroupControl* pControl, bool bArrange)
{
    QM_GUARD_BEGIN
    if (!pControl)
        return;
    // Makes repeated calls for the same box harmless; a second entry would get it deleted twice in
    // clearControls.
    if (!listWorkgroupControls.contains(pControl))
        listWorkgroupControls.append(pControl);
    pControl->setWorkspace(this);
    boxesChanged();
    bIndexOutdated = true;
    // Comes after the box is in the list and knows its canvas, so that the arrangement can include
    // it.
    if (bArrange)
        arrange(true, AM_STANDARD);
    if (pOrgaDB)
        pOrgaDB->somethingChanged();
    QM_GUARD_END_VOID
}

// Takes the box off the canvas without deleting it; that remains with the caller, as itemDeleted
// shows.
void WorkgroupGraphWorkspace::removeWorkgroup(WorkgroupControl* pControl, bool bArrange)
{
    QM_GUARD_BEGIN
    if (!pControl)
        return;
    // Has to precede computeLines, which would otherwise still find the box.
    listWorkgroupControls.removeOne(pControl);
    boxesChanged();
    bIndexOutdated = true;
    // The lines of the box go with it: none may point to a box no longer
    // shown.
    if (!bBeingDestroyed)
        computeLines();
    if (bArrange)
        arrange(true, AM_STANDARD);
    if (pOrgaDB && !bBeingDestroyed)
        pOrgaDB->somethingChanged();
    update();
    QM_GUARD_END_VOID
}

// Finds the box under a point given at 100 %. The index only narrows the candidates, so each is
// tested against its rectangle before it is returned.
WorkgroupControl* WorkgroupGraphWorkspace::getWorkgroupControl(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    ensureIndex();
    for (int i : aBoxIndex.query(aPoint))
    {
        WorkgroupControl* pControl = listWorkgroupControls.at(i);
        if (pControl->getRect().contains(aPoint))
            return pControl;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Only an identical position counts, not a point somewhere inside a box. pSkip lets a box that is
// being placed disregard itself.
WorkgroupControl* WorkgroupGraphWorkspace::isThereAWorkgroupWithThisPosition(const QPoint& aPoint,
                                                                             WorkgroupControl* pSkip) const
{
    QM_GUARD_BEGIN
    ensureIndex();
    for (int i : aBoxIndex.query(aPoint))
    {
        WorkgroupControl* pControl = listWorkgroupControls.at(i);
        if (pControl != pSkip && pControl->getPosition() == aPoint)
            return pControl;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

bool WorkgroupGraphWorkspace::scrollToThisWorkgroup(WorkgroupControl* pControl)
{
    QM_GUARD_BEGIN
    if (!pControl || !pWorkgroupGraph)
        return false;
    // The box's centre into the middle of the window.
    const QRect aZoomed = pWorkgroupGraph->getZoomedRect(pControl->getRect());
    // Margins of half the window on each side leave the centre as the only place for the point.
    // Scrolling works in zoomed coordinates, hence the zoomed rectangle.
    pWorkgroupGraph->ensureVisible(aZoomed.center().x(), aZoomed.center().y(), pWorkgroupGraph->width() / 2,
                                   pWorkgroupGraph->height() / 2);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Selection

void WorkgroupGraphWorkspace::selectAll(bool bSelect)
{
    // The former flag is kept so that a call made inside another bulk change leaves the report and
    // the repaint to the outer one.
    QM_GUARD_BEGIN
    const bool bWasBulk = bBulkSelection;
    bBulkSelection = true;
    {
        // The inner braces end this hold before isSomethingSelected is asked below.
        const OrganizationDB::SelectionAnswerHold aHold(pOrgaDB, bSelect);
        for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
            pControl->setSelected(bSelect, true);
    }
    bBulkSelection = bWasBulk;
    if (!bBulkSelection)
    {
        if (pAppWin && pOrgaDB)
        {
            const bool bSomething = pOrgaDB->isSomethingSelected();
            pAppWin->setSomethingSelected(bSomething, bSomething, bSomething);
        }
        deliverPaintEvents();
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::selectControls(const QRect& aRect)
{
    QM_GUARD_BEGIN
    const bool bWasBulk = bBulkSelection;
    bBulkSelection = true;
    {
        const OrganizationDB::SelectionAnswerHold aHold(pOrgaDB, true);
        for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        {
            // A box belongs to the selection when its centre is inside, however much of it is
            // covered. A box of 130 x 71 at (0, 0) has its centre at (64, 35), so a rectangle
            // starting at (70, 0) misses it.
            const bool bInside = aRect.contains(pControl->getRect().center());
            // Only boxes whose state differs are touched, which spares the others a needless
            // change.
            if (bInside != pControl->isSelected())
                pControl->setSelected(bInside, true);
        }
    }
    bBulkSelection = bWasBulk;
    if (!bBulkSelection)
    {
        if (pAppWin && pOrgaDB)
        {
            const bool bSomething = pOrgaDB->isSomethingSelected();
            pAppWin->setSomethingSelected(bSomething, bSomething, bSomething);
        }
        deliverPaintEvents();
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::unselectAllWorkgroupMembers()
{
    QM_GUARD_BEGIN
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        pControl->selectMembers(false);
    QM_GUARD_END_VOID
}

bool WorkgroupGraphWorkspace::areThereSelectedWorkgroups() const
{
    for (WorkgroupControl* pControl : listWorkgroupControls)
        if (pControl->isSelected())
            return true;
    return false;
}

bool WorkgroupGraphWorkspace::areThereSelectedPersonControls() const
{
    for (WorkgroupControl* pControl : listWorkgroupControls)
        if (pControl->areThereselectMembers())
            return true;
    return false;
}

// Asks the boxes and tiles of this canvas only, whereas selectAll reports what is selected in the
// whole database.
bool WorkgroupGraphWorkspace::isSomethingSelected() const
{
    return areThereSelectedWorkgroups() || areThereSelectedPersonControls();
}

// ---------------------------------------------------------------------------
// Notices

bool WorkgroupGraphWorkspace::itemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("pItem is NULL");
        return false;
    }
    // An arrangement moves many boxes and repaints once at its end.
    if (bArranging)
        return true;
    if (pItem->getItemType() == ORGA_ITEM_WORKGROUP)
    {
        WorkgroupControl* pControl = static_cast<Workgroup*>(pItem)->getWorkgroupControl();
        // The workgroup may have its box on another canvas, so the box is used only if it is in
        // this list.
        if (pControl && listWorkgroupControls.contains(pControl) && pWorkgroupGraph)
        {
            pControl->refreshHighlights(pWorkgroupGraph->getHighlightItems());
            pControl->update();
        }
        deliverPaintEvents();
        return true;
    }
    // A person or material can appear in several boxes, so each box is asked to refresh it.
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        pControl->invalidateItem(pItem);
    return true;
    QM_GUARD_END(false)
}

// For a workgroup the answer is false in either case; for other items it is true only if each box
// agreed.
bool WorkgroupGraphWorkspace::itemDeleted(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("pItem is NULL");
        return false;
    }
    if (pItem->getItemType() == ORGA_ITEM_WORKGROUP)
    {
        // The workgroup has taken its box away already in the common case;
        // a box still showing it goes now.
        for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
            if (pControl->getWorkgroup() == pItem)
            {
                // Taken out of the list before it is deleted. The loop has to end here because the
                // list it runs over has changed.
                removeWorkgroup(pControl, false);
                pControl->doDelete(false, false, false);
                delete pControl;
                break;
            }
        computeLines();
        update();
        return false;
    }
    bool bResult = true;
    // The call stands left of && on purpose: turned round, a first false would keep the remaining
    // boxes from hearing of the deletion.
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        bResult = pControl->itemDeleted(pItem) && bResult;
    update();
    return bResult;
    QM_GUARD_END(false)
}

void WorkgroupGraphWorkspace::invalidatePersonControls(Item* pItem)
{
    QM_GUARD_BEGIN
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        pControl->invalidateItem(pItem);
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::updateMembersOfControls()
{
    QM_GUARD_BEGIN
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        if (pControl->isMembersOutdated())
            pControl->setMembers(true);
        // The workgroup's change mark is cleared even when its box was not outdated.
        if (Workgroup* pWorkgroup = pControl->getWorkgroup())
            pWorkgroup->setMembersChanged(false);
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::setMembersLocked(bool bLocked)
{
    // isMembersLocked is true if either flag is set, so both have to be cleared together to
    // unlock.
    bMembersLocked = bLocked;
    bRemovingMembers = bLocked;
}

// ---------------------------------------------------------------------------
// Highlights

void WorkgroupGraphWorkspace::refreshHighlights(HighlightItems* pHighlightItems)
{
    QM_GUARD_BEGIN
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        pControl->refreshHighlights(pHighlightItems);
    // The text is fetched once here and kept for getHighlightText.
    if (pWorkgroupGraph)
        strHighlightText = pWorkgroupGraph->getHighlightsDisplayString();
    update();
    QM_GUARD_END_VOID
}

int WorkgroupGraphWorkspace::countHighlightedItems() const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    // A highlighted box counts as one and each highlighted member in it as one more, so a
    // highlighted box with 2 such members adds 3. A member shown in two boxes counts in both.
    for (WorkgroupControl* pControl : listWorkgroupControls)
        iCount += (pControl->getItemDisplayState() == IDS_HIGHLIGHTED ? 1 : 0) + pControl->countHighlightedMembers();
    return iCount;
    QM_GUARD_END(0)
}

// With a null pKeep no box is spared.
void WorkgroupGraphWorkspace::unhighlightAllWorkgroups(WorkgroupControl* pKeep)
{
    QM_GUARD_BEGIN
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        if (pControl != pKeep)
        {
            pControl->highlightManagerRect(false);
            pControl->highlight(false);
        }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::setMouseOverFlag(WorkgroupControl* pControl)
{
    // At most one box carries the flag afterwards, and none if pControl is null. Boxes already in
    // the right state are left alone.
    QM_GUARD_BEGIN
    for (WorkgroupControl* pEntry : qAsConst(listWorkgroupControls))
        if (pEntry->isMouseOver() != (pEntry == pControl))
            pEntry->setMouseOverFlag(pEntry == pControl);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Format

void WorkgroupGraphWorkspace::setFormatValues()
{
    fZoom = 1.0f;
}

int WorkgroupGraphWorkspace::getZoomFactor() const
{
    return pWorkgroupGraph ? pWorkgroupGraph->iZoomFactor : 100;
}

// The old state is judged from fZoom and the new one from the window's own factor, so the window
// must have set iZoomFactor before it calls this.
void WorkgroupGraphWorkspace::scale(float fNewZoom)
{
    QM_GUARD_BEGIN
    const bool bTilesBefore = fZoom * 100.0f >= float(WG_MIN_TILE_ZOOM) - 0.001f;
    fZoom = fNewZoom;
    const bool bTilesAfter = getZoomFactor() >= WG_MIN_TILE_ZOOM;
    // The tiles exist only from zoom 40 up: crossing it builds or drops them.
    if (bTilesBefore != bTilesAfter)
        for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
            pControl->setMembers(false);
    // The canvas size is settled before the scroll bar ranges are set.
    recalculateWidgetSize();
    if (pWorkgroupGraph)
        pWorkgroupGraph->setScrollBarRanges();
    QM_GUARD_END_VOID
}

// The size is also kept for boxes made later.
void WorkgroupGraphWorkspace::setControlSize(const QSize& aSize, bool)
{
    QM_GUARD_BEGIN
    aControlSize = aSize;
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        pControl->resize(aSize);
        pControl->setMembers(false);
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::showPersonControls(bool bShow)
{
    QM_GUARD_BEGIN
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        // The flag is set before setMembers so that the rebuild already follows it.
        pControl->setAnimateFlag(bShow);
        pControl->setMembers(true);
    }
    QM_GUARD_END_VOID
}

QBrush WorkgroupGraphWorkspace::getBkdBrush() const
{
    // The cast is needed only because the helper is handed a non-const widget.
    return Functions::getBkdBrush(const_cast<WorkgroupGraphWorkspace*>(this));
}

// Window and canvas get the same brush, so the area around the canvas does not differ from it.
void WorkgroupGraphWorkspace::setBkdBrush(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    if (pWorkgroupGraph)
        Functions::setBkdBrush(pWorkgroupGraph, aBrush);
    Functions::setBkdBrush(this, aBrush);
    // Has to follow the new brush: the pens are chosen by whether the background is dark.
    setLinePens();
    QM_GUARD_END_VOID
}

bool WorkgroupGraphWorkspace::isDarkBackground() const
{
    return Functions::isThisADarkColor(getBkdBrush().color());
}

void WorkgroupGraphWorkspace::setLinePens()
{
    QM_GUARD_BEGIN
    const bool bDark = isDarkBackground();
    // White lines on a dark background and grey on a light one; highlighted lines are yellow or
    // red by the same test.
    aLinePen = QPen(QBrush(bDark ? Qt::white : Qt::gray, Qt::SolidPattern), 1, Qt::SolidLine, Qt::SquareCap,
                    Qt::BevelJoin);
    aHighlightedLinePen = QPen(QBrush(bDark ? Qt::yellow : Qt::red, Qt::SolidPattern), 1, Qt::SolidLine,
                               Qt::SquareCap, Qt::BevelJoin);
    QM_GUARD_END_VOID
}

bool WorkgroupGraphWorkspace::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    if (bColorCursor && pAppWin)
        setCursor(pAppWin->getCursorDropColor());
    else
        unsetCursor();
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGraphWorkspace::isEditAllowed() const
{
    // Without a database nothing can be edited, and the null test has to come first.
    return pOrgaDB && !pOrgaDB->isReadOnly() && pOrgaDB->isSavingAllowed();
}

void WorkgroupGraphWorkspace::deliverPaintEvents()
{
    // Sends only the paint events already queued for the canvas itself, without waiting for the
    // event loop; other kinds of event stay queued.
    QCoreApplication::sendPostedEvents(this, QEvent::Paint);
}
