/*
 * Builds and maintains the set of department boxes on the chart canvas and passes commands on to
 * all of them. Loading fills the box list from the database or from one sub-tree, and puts the
 * top-level departments under the root that the arrangement starts from. Later additions go
 * through insertNewDepartment and integrateDepartment, removals through removeDepartment, and both
 * can end in a new arrangement. The box list and the root's sub-departments have to agree, so code
 * that changes one also updates or rebuilds the other. Commands on all boxes loop over the list
 * and leave out the arrangement when they change preview values only.
 */
#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentLayoutPass.h"
#include "Functions/Functions.h"
#include "Graph/VisitedSet.h"
#include "ItemGroup/DepartmentGroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QEventLoop>

DepartmentGraphWorkspace::DepartmentGraphWorkspace(DepartmentGraph* pNewDepartmentGraph, OrganizationDB* pNewOrgaDB)
    : QWidget(pNewDepartmentGraph), pOrgaDB(pNewOrgaDB), pDepartmentGraph(pNewDepartmentGraph),
      aRootDepartment(QStringLiteral("root"), pNewOrgaDB),
      aLinePen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
{
    QM_GUARD_BEGIN
    setMouseTracking(true);
    // Both this and mouse tracking are off by default in Qt: without tracking, move events arrive
    // only while a button is held, and without accepted drops no drag event reaches the canvas.
    setAcceptDrops(true);
    setAutoFillBackground(true);
    // The root sits at level -1 for both values of the flag, one above level 0.
    aRootDepartment.setActLevel(-1, false);
    aRootDepartment.setActLevel(-1, true);
    // Sets the interval to 10 ms but does not start the timer; autoScrollHdl runs only once
    // something else starts it.
    aAutoScrollTimer.setInterval(10);
    connect(&aAutoScrollTimer, &QTimer::timeout, this, &DepartmentGraphWorkspace::autoScrollHdl);
    show();
    QM_GUARD_END_VOID
}

DepartmentGraphWorkspace::~DepartmentGraphWorkspace()
{
    QM_GUARD_BEGIN
    PropertyBoxNotices::departmentGraphClosed(pDepartmentGraph);
    // The main window's pressed object may be the canvas or its field marker, which is a member
    // and dies with it. Clearing the pointer keeps the main window from using a destroyed object.
    if (pAppWin && (pAppWin->pPressedObject == this || pAppWin->pPressedObject == &aFieldPressMarker))
        pAppWin->pPressedObject = nullptr;
    // Runs in the destructor's body, while the box list and the root department still exist,
    // because deleting a box may call back into the canvas.
    clearControls();
    // The root holds pointers only; it must not reach departments that may
    // be gone already when it is destroyed.
    aRootDepartment.getSubDepartments().clear(false);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Content

int DepartmentGraphWorkspace::loadDepartments(Department* pStartDepartment)
{
    // Replaces all boxes by those for the given sub-tree, or for the whole database when the start
    // is null, and returns how many were made. It does not call arrange itself, so the new boxes
    // still need an arrangement.
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Arranging departments..."));
    // Handles waiting events for at most 50 ms so that the wait text can appear, and leaves socket
    // events queued. It comes before clearControls, so handlers that run here still meet the old,
    // complete box list.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    if (pOrgaDB)
        pOrgaDB->bCreatingDepartmentControls = true;
    // The old boxes go first, then the root is emptied; clearControls leaves the root's list
    // alone, and stale top-level entries would otherwise remain beside the new ones.
    clearControls();
    aRootDepartment.setNoSubDepartment();

    const QList<Item*> aListDepartments = getDepartments(pStartDepartment, true);
    // Only every iDivider-th box and the last one update the status. With 260 boxes and a divider
    // of 25 the text changes at 25, 50 and so on up to 250, then at 260. The lower bound of 1
    // keeps the modulo below from dividing by zero.
    const int iTotal = aListDepartments.size();
    // A status text per box would cost more than the box.
    const int iDivider = std::max(1, Functions::getProgressBarDivider(iTotal));
    aListDepartmentControls.reserve(iTotal);
    int iCount = 0;
    for (Item* pItem : aListDepartments)
    {
        // The cast is unchecked, so the list from getDepartments must hold nothing but
        // departments.
        Department* pDepartment = static_cast<Department*>(pItem);
        ++iCount;
        if (iCount % iDivider == 0 || iCount == iTotal)
            AppWin::showWait(tr("Creating department controls... ") + QString::number(iCount) +
                             QStringLiteral(" / ") + QString::number(iTotal));
        // The start department of a sub-tree counts as top level although it has a parent, since
        // that parent gets no box from this load.
        if (!pDepartment->hasParentDepartment() || pDepartment == pStartDepartment)
            addSubDepartmentToRoot(pDepartment);
        aListDepartmentControls.append(new DepartmentControl(pDepartment, this, pOrgaDB));
    }
    if (pOrgaDB)
        pOrgaDB->bCreatingDepartmentControls = false;
    AppWin::endWait();
    return aListDepartmentControls.size();
    QM_GUARD_END(0)
}

// Without a department the answer is the database's member list. With one, it is that department
// followed by everything below it, collected by appendDepartments.
QList<Item*> DepartmentGraphWorkspace::getDepartments(Department* pDepartment, bool bFlag)
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            return aList;
        }
        return pOrgaDB->getDepartments().getMembersAsList(bFlag);
    }
    QSet<const Department*> aSetVisited;
    appendDepartments(pDepartment, bFlag, &aList, &aSetVisited);
    return aList;
    QM_GUARD_END(aList)
}

// Walks depth first and lists a parent before its children: A with the children B and D, and C
// below B, gives A, B, C, D. The visited set is shared by the whole walk, so a department is
// listed once at most. If A contains B and B contains A again, the result is A, B and one warning
// instead of endless recursion.
void DepartmentGraphWorkspace::appendDepartments(Department* pDepartment, bool bFlag, QList<Item*>* pList,
                                                 QSet<const Department*>* pVisited)
{
    if (pVisited->contains(pDepartment))
    {
        QM_LOG_WARN(QStringLiteral("The department '") + pDepartment->getName(false, false, false) +
                    QStringLiteral("' is its own ancestor; the walk down the tree stops there."));
        return;
    }
    pVisited->insert(pDepartment);
    pList->append(pDepartment);
    for (Department* pChild : pDepartment->getSubDepartments().getDepartments())
        appendDepartments(pChild, bFlag, pList, pVisited);
}

void DepartmentGraphWorkspace::addSubDepartmentToRoot(Department* pDepartment)
{
    if (pDepartment)
        aRootDepartment.addSubDepartment(pDepartment, false);
}

void DepartmentGraphWorkspace::removeDepartmentFromRoot(Department* pDepartment)
{
    if (pDepartment)
        aRootDepartment.removeSubDepartment(pDepartment);
}

void DepartmentGraphWorkspace::removeDepartmentFromRoot(DepartmentControl* pDepartmentControl)
{
    if (pDepartmentControl)
        removeDepartmentFromRoot(pDepartmentControl->getDepartment());
}

// Empties the root before refilling it from the box list, so repeated calls add no department
// twice. Positions stay as they are until the next arrangement.
bool DepartmentGraphWorkspace::recalculateRootSubList()
{
    QM_GUARD_BEGIN
    aRootDepartment.setNoSubDepartment();
    // The root holds every box whose parent has no box here: the departments
    // without a parent, and the start department of a chart opened on a
    // sub-tree, whose parent lies outside the chart.
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        Department* pDepartment = pControl->getDepartment();
        if (pDepartment && !pControl->getParentControl())
            addSubDepartmentToRoot(pDepartment);
    }
    return true;
    QM_GUARD_END(false)
}

// Returns true early for a department whose box is already in this canvas's list, without
// arranging or reporting a change. A box that is not in this list does not count, and a new one is
// made.
bool DepartmentGraphWorkspace::insertNewDepartment(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_NULL(pDepartment);
        return false;
    }
    // The database gives a department it makes its box itself; the caller
    // that made it through the database finds it there.
    if (DepartmentControl* pExisting = pDepartment->getDepartmentControl())
        if (aListDepartmentControls.contains(pExisting))
            return true;
    DepartmentControl* pControl = new DepartmentControl(pDepartment, this, pOrgaDB);
    const bool bResult = integrateDepartment(pControl);
    // The new box becomes the only selected one, except while the database loads, when departments
    // arriving in bulk must not move the selection.
    if (pOrgaDB && !pOrgaDB->isLoading())
        pControl->setSelected(true, true, true);
    if (pOrgaDB)
        pOrgaDB->somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::departmentAdded(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment || pDepartment->isDeleted())
        return false;
    if (DepartmentControl* pExisting = pDepartment->getDepartmentControl())
        if (aListDepartmentControls.contains(pExisting))
            return true;
    // A chart of a sub-tree takes only what comes below one of its boxes.
    Department* pParent = pDepartment->getParentDepartment();
    // Without a start department the chart shows everything and accepts any department. A chart
    // opened on a sub-tree accepts one only if its parent has a box, so a new department without a
    // parent is refused there.
    const bool bWholeChart = !pDepartmentGraph || !pDepartmentGraph->getStartDepartment();
    if (!bWholeChart && (!pParent || !pParent->getDepartmentControl()))
        return false;
    return insertNewDepartment(pDepartment);
    QM_GUARD_END(false)
}

// Counts nested calls: after two calls with true, the first release only lowers the count to 1,
// and the second reaches 0 and arranges if an arrangement is pending. A release at count 0 is
// ignored, so the count cannot become negative.
void DepartmentGraphWorkspace::setBusy(bool bBusy)
{
    QM_GUARD_BEGIN
    if (bBusy)
    {
        ++iBusy;
        return;
    }
    if (iBusy > 0 && --iBusy == 0 && bArrangePending)
    {
        // The request is cleared before arranging, so that one made during the arrangement is not
        // wiped out afterwards.
        bArrangePending = false;
        // A box integrated before its parent's box was put under the root. Rebuilding the root's
        // list now, when both boxes may exist, takes it out again.
        recalculateRootSubList();
        arrange(nullptr, false);
    }
    QM_GUARD_END_VOID
}

// Takes a finished box into the canvas. The order matters: the box must be in the list, under the
// root if it has no parent box, and have its size before arrange runs, because the layout reads
// sizes and writes only positions.
bool DepartmentGraphWorkspace::integrateDepartment(DepartmentControl* pDepartmentControl)
{
    QM_GUARD_BEGIN
    if (!pDepartmentControl)
    {
        QM_WARN_NULL(pDepartmentControl);
        return false;
    }
    aListDepartmentControls.append(pDepartmentControl);
    if (!pDepartmentControl->getParentControl())
        addSubDepartmentToRoot(pDepartmentControl->getDepartment());
    pDepartmentControl->stretchToOptimalSize(false);
    pDepartmentControl->setVisible(true, false);
    arrange(nullptr, false);
    if (pOrgaDB)
        pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

// Takes the box out of the list and the root but does not delete it. A box that is not in the list
// causes no arrangement. With bArrange false, a caller removing several boxes can arrange once at
// the end.
void DepartmentGraphWorkspace::removeDepartment(DepartmentControl* pDepartmentControl, bool bArrange)
{
    QM_GUARD_BEGIN
    if (aListDepartmentControls.removeOne(pDepartmentControl))
    {
        removeDepartmentFromRoot(pDepartmentControl);
        if (bArrange)
            arrange(nullptr, false);
    }
    if (pOrgaDB && !pOrgaDB->isClosing())
        pOrgaDB->somethingChanged();
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::clearControls(bool)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        QM_LOG_NULL(pOrgaDB);
    // Works on a copy and empties the member list first. If deleting a box leads back to
    // removeDepartment, the box is no longer found there, so the loop's list stays intact and no
    // arrangement runs over half-deleted boxes.
    const QList<DepartmentControl*> aListControls = aListDepartmentControls;
    aListDepartmentControls.clear();
    for (DepartmentControl* pControl : aListControls)
        pControl->doDelete(false, false);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Sizes of boxes and cards

bool DepartmentGraphWorkspace::resizeBusinessCards()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
        return true;
    // Computes the height anew, once, so all boxes get the same value; recalculateControls uses
    // the height the graph already holds.
    const int iHeight = pDepartmentGraph->calculateBusinessCardHeight();
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->resizeBusinessCards(iHeight);
    return true;
    QM_GUARD_END(false)
}

void DepartmentGraphWorkspace::calculateBusinessCardHeight()
{
    if (pDepartmentGraph)
        pDepartmentGraph->calculateBusinessCardHeight();
}

bool DepartmentGraphWorkspace::recalculateControls(bool)
{
    QM_GUARD_BEGIN
    const int iHeight = pDepartmentGraph ? pDepartmentGraph->getBusinessCardHeight() : 36;
    // The arrangement that follows repaints the whole canvas.
    const bool bWasArranging = bArranging;
    // Marks an arrangement as running, which lets boxes keep what they compute about their
    // sub-departments instead of working it out again for each box.
    bArranging = true;
    // A new pass number separates values kept in this pass from those of an earlier one, which may
    // no longer fit.
    ++iArrangementPass;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        pControl->stretchToOptimalSize(false);
        pControl->resizeBusinessCards(iHeight);
    }
    // Restores the earlier state rather than setting false, so a call from within a running
    // arrangement does not end it early.
    bArranging = bWasArranging;
    return true;
    QM_GUARD_END(false)
}

void DepartmentGraphWorkspace::calculateControlSizes(const QFontMetrics&, bool)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
        return;
    const int iMaxChars = pDepartmentGraph->getMaxDepartmentChars(true);
    const bool bCanBeWider = pDepartmentGraph->getDepartmentsCanBeWider(true);
    const bool bMultiLines = pDepartmentGraph->getDepartmentsMultiLinesAllowed(true);
    const bool bCanBeHigher = pDepartmentGraph->getDepartmentsCanBeHigher(true);
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->resize(pControl->calculateOptimalSize(true, iMaxChars, bCanBeWider, bMultiLines, bCanBeHigher),
                         true);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Commands on all boxes

bool DepartmentGraphWorkspace::setShowMembersForAllDepartments(bool bShow, bool bPreview)
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->setShowMembers(bShow, bPreview, false);
    // arrange with a null preview lays out the graph's own values, which a preview change has not
    // touched.
    if (!bPreview)
        arrange(nullptr, false);
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::setShowManagerBCardsOnlyInAllDepts(bool bOnly, bool bPreview)
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->setShowManagerBusinessCardsOnly(bOnly, bPreview);
    if (!bPreview)
        arrange(nullptr, false);
    return true;
    QM_GUARD_END(false)
}

void DepartmentGraphWorkspace::colorizeDepartments(const QColor& aColor)
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        pControl->setBkdColor(aColor);
        pControl->repaint();
    }
    QM_GUARD_END_VOID
}

bool DepartmentGraphWorkspace::resetPreviewValuesInDepartmentControls()
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // The call stands before the && so that short-circuiting cannot skip it. If the second of
    // three boxes fails, the third is still reset and the result is false.
    for (DepartmentControl* pControl : aListDepartmentControls)
        bResult = pControl->resetPreviewValues() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::refreshHighlights()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
        return false;
    HighlightItems* pHighlightItems = pDepartmentGraph->getHighlightItems();
    bool bResult = true;
    for (DepartmentControl* pControl : aListDepartmentControls)
        bResult = pControl->refreshHighlights(pHighlightItems) && bResult;
    strHighlightDescription =
        pHighlightItems->isAnyHighlightActive() ? pDepartmentGraph->getHighlightsDisplayString() : QString();
    // Paints once after all boxes have their new highlight state and the description is renewed.
    deliverPaintEvents();
    return bResult;
    QM_GUARD_END(false)
}

void DepartmentGraphWorkspace::selectAll(bool bSelect, bool bUnselectBusinessCards)
{
    QM_GUARD_BEGIN
    const bool bWasBulk = bBulkSelection;
    // While this is set, the boxes only ask for their repaint. The previous value is restored
    // below, so in nested loops only the outermost one delivers the paint events.
    bBulkSelection = true;
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->setSelected(bSelect, bUnselectBusinessCards, false);
    bBulkSelection = bWasBulk;
    if (!bBulkSelection)
        deliverPaintEvents();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Member cards

void DepartmentGraphWorkspace::forgetBusinessCardControl(BusinessCardControl* pCard)
{
    // Only the remembered card is cleared; deleting any other card leaves the pointer as it is.
    if (pCard && pCard == pBusinessCardControlUnderMouse)
        pBusinessCardControlUnderMouse = nullptr;
}

BusinessCardControl* DepartmentGraphWorkspace::getBusinessCardControl(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    if (pBusinessCardControlUnderMouse)
        return pBusinessCardControlUnderMouse;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (!pControl->isVisible(false))
            continue;
        if (BusinessCardControl* pCard = pControl->getBusinessCardControl(aPoint, false))
            return pCard;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

int DepartmentGraphWorkspace::getSelectedBusinessCardCount() const
{
    int iCount = 0;
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isVisible(false))
            iCount += pControl->countSelectedBusinessCards();
    return iCount;
}

Item* DepartmentGraphWorkspace::getSingleSelectedCardItem() const
{
    Item* pFound = nullptr;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (!pControl->isVisible(false))
            continue;
        for (const BusinessCardControl* pCard : pControl->getBusinessCards())
        {
            if (!pCard->isSelected())
                continue;
            // A second selected card settles the answer, so the search stops here, even if the two
            // cards belong to different boxes.
            if (pFound)
                return nullptr;
            pFound = pCard->getItem();
        }
    }
    return pFound;
}

// Includes cards of hidden boxes, unlike the count of selected cards, which skips them.
int DepartmentGraphWorkspace::countHighlightedBusinessCards() const
{
    int iCount = 0;
    for (DepartmentControl* pControl : aListDepartmentControls)
        iCount += pControl->countHighlightedBusinessCards();
    return iCount;
}

// Sets each box back to following the graph, whatever alignment is passed, so that no box keeps a
// deviating setting of its own. It does not arrange.
bool DepartmentGraphWorkspace::setAlignmentFlagInSubDepartments(ENUM_DEPARTMENT_GRAPH_ALIGNMENT, bool bPreview)
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->setSubDepartmentAlignment(SDA_FOLLOW_GRAPH, false, bPreview);
    return true;
    QM_GUARD_END(false)
}

// Falls back to side by side when there is no graph to ask, so callers always get a usable
// alignment.
ENUM_DEPARTMENT_GRAPH_ALIGNMENT DepartmentGraphWorkspace::getAlignment(bool bPreview) const
{
    if (!pDepartmentGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return DGA_SIDE_BY_SIDE;
    }
    return pDepartmentGraph->getAlignment(bPreview);
}
