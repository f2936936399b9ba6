/*
 * Keeps one box of the chart in step with its department and tells the workspace when to lay out
 * or repaint. Setters of place, size and visibility store a graph or a preview value and report it
 * through layoutValuesChanged; reactions to a changed department measure the box again and, where
 * needed, ask for an arrangement. Name, manager and selection are read from the department, which
 * points back to its box, so both links must be cleared when either object goes away. Level and
 * depth are counted by walking up the parents and are kept for one arrangement pass.
 */
#include "DepartmentGraph/DepartmentControl.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DepartmentGraph/OnOffField.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Graph/VisitedSet.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>

DepartmentControl::DepartmentControl(Department* pDepartment, DepartmentGraphWorkspace* pWorkspace,
                                     OrganizationDB* pNewOrgaDB)
    : QObject(nullptr), pRepresentedDepartment(pDepartment), pDepartmentGraphWorkspace(pWorkspace),
      pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    if (pWorkspace)
        pDepartmentGraph = pWorkspace->getDepartmentGraph();
    else
        QM_LOG_ERROR("pWorkspace is NULL");
    // Without a workspace or graph the box is still built, and both flags keep their default,
    // true.
    if (pDepartmentGraph)
    {
        bShowMembers = pDepartmentGraph->getDepartmentsShowMembers(false);
        bShowMembersPreview = pDepartmentGraph->getDepartmentsShowMembers(true);
    }
    stretchToOptimalSize(false);
    // The measuring above works on the graph values only, so its result is copied to give the
    // preview the same starting size.
    aSizePreview = aSize;
    // The drag timer is made on the first press (getDragTimer): a chart of
    // 100,000 boxes would otherwise carry as many idle timers.
    loadMembers();
    // Built now as well, so that a box shows its tooltip before anything
    // about its department changed.
    buildToolTip();
    // The department learns of its box only after the box is measured and its cards are loaded, so
    // that whoever reaches the box through the department finds it set up.
    if (pRepresentedDepartment)
    {
        pRepresentedDepartment->setDepartmentControl(this);
        if (pRepresentedDepartment->isSelected())
            setSelected(true, false, false);
    }
    QM_GUARD_END_VOID
}

DepartmentControl::~DepartmentControl()
{
    // Whatever kept a copy of this box reads the chart again.
    Department::layoutInputChanged();
    deleteBusinessCards();
    delete pOnOffField;
    pOnOffField = nullptr;
}

bool DepartmentControl::doDelete(bool bArrange, bool bRemoveFromWorkspace)
{
    // The department's pointer is cleared only while it names this box. If another box has
    // registered itself for the department since, that link must survive.
    QM_GUARD_BEGIN
    if (pRepresentedDepartment && pRepresentedDepartment->getDepartmentControl() == this)
        pRepresentedDepartment->setDepartmentControl(nullptr);
    if (bRemoveFromWorkspace && pDepartmentGraphWorkspace)
        pDepartmentGraphWorkspace->removeDepartment(this, bArrange);
    deleteOnOffField();
    pRepresentedDepartment = nullptr;
    // No member may be used after this line; what follows returns a constant.
    delete this;
    return true;
    QM_GUARD_END(false)
}

void DepartmentControl::departmentDestroyed()
{
    // The canvas's root must not keep the pointer either; forget touches
    // no other department.
    if (pRepresentedDepartment && pDepartmentGraphWorkspace)
        pDepartmentGraphWorkspace->getRootDepartment()->getSubDepartments().forget(pRepresentedDepartment);
    // From here on the accessors take their null checks and answer with null, an empty name, false
    // or level 0 instead of reading the destroyed department.
    pRepresentedDepartment = nullptr;
}

QTimer* DepartmentControl::getDragTimer()
{
    // Later calls return the same timer, so the handler is connected only once.
    if (!pDragTimer)
    {
        pDragTimer = new QTimer(this);
        pDragTimer->setSingleShot(true);
        pDragTimer->setInterval(1);
        connect(pDragTimer, &QTimer::timeout, this, &DepartmentControl::dragTimerHdl);
    }
    return pDragTimer;
}

// ---------------------------------------------------------------------------
// Accessors

void DepartmentControl::move(const QPoint& aNewPos, bool bPreview, bool, bool)
{
    QM_GUARD_BEGIN
    (bPreview ? aPosPreview : aPos) = aNewPos;
    layoutValuesChanged();
    arrangeBusinessCardControls(bPreview);
    QM_GUARD_END_VOID
}

void DepartmentControl::resize(const QSize& aNewSize, bool bPreview)
{
    // The preview flag is honoured: sizing for a preview must never change
    // the chart on screen.
    (bPreview ? aSizePreview : aSize) = aNewSize;
    layoutValuesChanged();
}

void DepartmentControl::setPosition(const QPoint& aNewPos, bool bPreview)
{
    (bPreview ? aPosPreview : aPos) = aNewPos;
    layoutValuesChanged();
}

void DepartmentControl::layoutValuesChanged()
{
    // Once the workspace has answered true, the flag keeps further changes silent: a box that is
    // moved, resized and hidden in turn is reported once. As long as the answer is false, each
    // change asks again.
    if (!bLayoutChanged && pDepartmentGraphWorkspace)
        bLayoutChanged = pDepartmentGraphWorkspace->layoutBoxChanged(this);
}

void DepartmentControl::setVisible(bool bNewVisible, bool bPreview)
{
    QM_GUARD_BEGIN
    if (bPreview)
    {
        // A preview change is reported to the layout but repaints nothing, because the canvas is
        // repainted from the graph values. Setting the value the box already has does neither.
        if (bVisiblePreview != bNewVisible)
        {
            bVisiblePreview = bNewVisible;
            layoutValuesChanged();
        }
        return;
    }
    if (bVisible != bNewVisible)
    {
        bVisible = bNewVisible;
        layoutValuesChanged();
        update();
    }
    QM_GUARD_END_VOID
}

QPoint DepartmentControl::getMiddlePoint(bool bPreview) const
{
    const QPoint aPoint = pos(bPreview);
    const QSize aBoxSize = size(bPreview);
    // The shift halves and rounds down: a box at x 10 with a width of 101 has its middle at 10 +
    // 50 = 60.
    return QPoint(aPoint.x() + (aBoxSize.width() >> 1), aPoint.y() + (aBoxSize.height() >> 1));
}

Person* DepartmentControl::getManager() const
{
    return pRepresentedDepartment ? pRepresentedDepartment->getManager() : nullptr;
}

QString DepartmentControl::getName() const
{
    return pRepresentedDepartment ? pRepresentedDepartment->getName(false, false, false) : QString();
}

QString DepartmentControl::getManagerName() const
{
    QM_GUARD_BEGIN
    Person* pManager = getManager();
    return pManager ? pManager->getFirstFullName() : QString();
    QM_GUARD_END(QString())
}

bool DepartmentControl::isStaffPosition() const
{
    return pRepresentedDepartment && pRepresentedDepartment->isStaffPosition();
}

DepartmentGraph* DepartmentControl::getDepartmentGraph() const
{
    if (!pDepartmentGraphWorkspace)
    {
        QM_LOG_NULL(pDepartmentGraphWorkspace);
        return nullptr;
    }
    return pDepartmentGraphWorkspace->getDepartmentGraph();
}

ExplorerMDI* DepartmentControl::getExplorerMDI() const
{
    return getValidExplorerMDI(pOrgaDB);
}

ExplorerMDI* DepartmentControl::getValidExplorerMDI(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return nullptr;
    }
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_NULL(pExplorerMDI);
        return nullptr;
    }
    if (!pExplorerMDI->isValid())
    {
        QM_LOG_ERROR("pExplorerMDI is invalid");
        return nullptr;
    }
    return pExplorerMDI;
    QM_GUARD_END(nullptr)
}

QPixmap DepartmentControl::getPixmap(bool) const
{
    // The general department picture stands in only for a box without a department. A department's
    // own answer is returned as it is, even if that pixmap is empty.
    QM_GUARD_BEGIN
    if (pRepresentedDepartment)
        return pRepresentedDepartment->getPhoto(true, false, false);
    return pAppWin ? pAppWin->getPixmapDepartment() : QPixmap();
    QM_GUARD_END(QPixmap())
}

DepartmentControl* DepartmentControl::getParentControl() const
{
    if (!pRepresentedDepartment)
        return nullptr;
    // The result is also null when the parent exists but has no box, so callers must not take null
    // to mean a top department.
    Department* pParent = pRepresentedDepartment->getParentDepartment();
    return pParent ? pParent->getDepartmentControl() : nullptr;
}

bool DepartmentControl::hasSubDepartment() const
{
    return pRepresentedDepartment && !pRepresentedDepartment->getSubDepartments().isEmpty();
}

bool DepartmentControl::isShowHierarchicalNameParts() const
{
    DepartmentGraph* pGraph = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getDepartmentGraph() : nullptr;
    return pGraph ? pGraph->isShowHierarchicalNameParts() : true;
}

void DepartmentControl::setArrangedOnTheLeft(bool bLeft, bool bPreview)
{
    (bPreview ? bArrangedOnTheLeftPreview : bArrangedOnTheLeft) = bLeft;
    layoutValuesChanged();
}

int DepartmentControl::getDesiredHierarchicalLevel() const
{
    if (!pRepresentedDepartment)
        return 0;
    // The cap keeps the result a usable index into tables of MAX_DEPT_LEVEL entries.
    return std::min(pRepresentedDepartment->getDesiredLevel(), MAX_DEPT_LEVEL - 1);
}

// A parent with a desired level above 1 decides alone: if it wishes 4, this box gets 5, even if
// its own department wishes 8. Otherwise the larger of the ancestor count and the own wish wins,
// so three ancestors and a wish of 1 give 3, and a wish of 6 gives 6. A dummy department at the
// top is not counted.
int DepartmentControl::getLevel() const
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return 0;
    const Department* pParent = pRepresentedDepartment->getParentLink();
    if (pParent && !pParent->isDummyDepartment() && pParent->getDesiredLevel() > 1)
        return std::min(pParent->getDesiredLevel() + 1, MAX_DEPT_LEVEL - 1);

    const bool bArranging = pDepartmentGraphWorkspace && pDepartmentGraphWorkspace->isArranging();
    // Outside an arrangement the box compares with -2 but stores -1, so the two never match and
    // the ancestors are counted afresh on each call. Parents may change between calls then, while
    // within one pass the stored count is reused.
    const int iPass = bArranging ? pDepartmentGraphWorkspace->getArrangementPass() : -2;
    if (iLevelPass != iPass)
    {
        // A parent already counted in this pass saves the walk: its count plus one is this box's.
        // The pass number has to be compared as well, since a count left from an earlier pass may
        // be out of date.
        const DepartmentControl* pParentControl = pParent ? pParent->getDepartmentControl() : nullptr;
        if (!pParent || pParent->isDummyDepartment())
            iAncestorCount = 0;
        else if (bArranging && pParentControl && pParentControl->iLevelPass == iPass)
            iAncestorCount = pParentControl->iAncestorCount + 1;
        else
            iAncestorCount = countAncestors(bArranging, iPass);
        iLevelPass = bArranging ? iPass : -1;
    }
    return std::max(iAncestorCount, getDesiredHierarchicalLevel());
    QM_GUARD_END(0)
}

// The method is const but writes to this pass's mutable counters in the ancestors' boxes. The
// caller stores the count of the box itself.
int DepartmentControl::countAncestors(bool bArranging, int iPass) const
{
    // Up to the top, or to an ancestor whose box counted its own in this
    // pass. Every box met on the way keeps its count for the pass, so that
    // a pass over the boxes in any order walks each chain once. Stored
    // parents may form a loop: the walk ends at the first repeat, and then
    // only this box's count is kept.
    QVarLengthArray<const Department*, 32> aChain;
    VisitedSet<Department> aVisited;
    aVisited.visit(pRepresentedDepartment);
    int iBase = 0;
    for (const Department* pParent = pRepresentedDepartment->getParentLink();
         pParent && !pParent->isDummyDepartment(); pParent = pParent->getParentLink())
    {
        // If A lies under B, B under C and C under B again, the walk from A meets B twice and
        // returns 2. Nothing is stored in B or C, because a position inside a loop depends on
        // where the walk began.
        if (!aVisited.visit(pParent))
            return aChain.size();
        const DepartmentControl* pControl = pParent->getDepartmentControl();
        if (bArranging && pControl && pControl->iLevelPass == iPass)
        {
            iBase = pControl->iAncestorCount + 1;
            break;
        }
        aChain.append(pParent);
    }
    const int iCount = iBase + aChain.size();
    if (bArranging)
    {
        // The chain runs from the nearest ancestor upwards, so the counts fall by one per step.
        // With C, B and A above this box, iCount is 3, and C gets 2, B 1 and A 0. Had B already
        // held 1 for this pass, the chain would be C alone with a base of 2, and C would again get
        // 2.
        for (int i = 0; i < aChain.size(); ++i)
        {
            if (const DepartmentControl* pControl = aChain.at(i)->getDepartmentControl())
            {
                pControl->iAncestorCount = iCount - i - 1;
                pControl->iLevelPass = iPass;
            }
        }
    }
    return iCount;
}

// Unlike getLevel, this counts boxes instead of departments and ignores desired levels. The walk
// therefore ends at a parent without a box, and the box of the canvas's root is not counted. The
// pass number guards the stored depth in the same way.
int DepartmentControl::getBoxDepth() const
{
    QM_GUARD_BEGIN
    const bool bArranging = pDepartmentGraphWorkspace && pDepartmentGraphWorkspace->isArranging();
    const int iPass = bArranging ? pDepartmentGraphWorkspace->getArrangementPass() : -2;
    if (iDepthPass == iPass)
        return iBoxDepth;
    const Department* pRoot = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getRootDepartment() : nullptr;
    const DepartmentControl* pParent = getParentControl();
    // A box directly below the root has depth 0, and so has one whose parent has no box.
    if (!pParent || pParent->getDepartment() == pRoot)
    {
        iBoxDepth = 0;
    }
    else if (bArranging && pParent->iDepthPass == iPass)
    {
        iBoxDepth = pParent->iBoxDepth + 1;
    }
    else
    {
        // As for the levels: each parent box met keeps its depth for the
        // pass; a loop keeps only this box's count.
        QVarLengthArray<const DepartmentControl*, 32> aChain;
        VisitedSet<DepartmentControl> aVisited;
        aVisited.visit(this);
        // The base is the depth taken over from an ancestor that is already counted; it stays 0
        // when the walk reaches the top.
        int iBase = 0;
        bool bLoop = false;
        for (; pParent && pParent->getDepartment() != pRoot; pParent = pParent->getParentControl())
        {
            if (!aVisited.visit(pParent))
            {
                // The walk is left by a flag and not by a return, because this box's own depth and
                // pass number are still to be stored below.
                bLoop = true;
                break;
            }
            if (bArranging && pParent->iDepthPass == iPass)
            {
                iBase = pParent->iBoxDepth + 1;
                break;
            }
            aChain.append(pParent);
        }
        iBoxDepth = iBase + aChain.size();
        if (bArranging && !bLoop)
        {
            for (int i = 0; i < aChain.size(); ++i)
            {
                // With two parent boxes P and Q up to the root, this box has depth 2, P gets 2 - 0
                // - 1 = 1 and Q gets 0.
                aChain.at(i)->iBoxDepth = iBoxDepth - i - 1;
                aChain.at(i)->iDepthPass = iPass;
            }
        }
    }
    // Storing -1 outside an arrangement makes the next call count again, because neither -2 nor a
    // running pass is meant to equal it.
    iDepthPass = bArranging ? iPass : -1;
    return iBoxDepth;
    QM_GUARD_END(0)
}

QRect DepartmentControl::getZoomedRect(const QRect& aRect) const
{
    DepartmentGraph* pGraph = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getDepartmentGraph() : nullptr;
    // Without a graph there is no zoom to apply, so the rectangle comes back unscaled.
    if (!pGraph)
    {
        QM_WARN_NULL(pDepartmentGraph);
        return aRect;
    }
    return pGraph->getZoomedRect(aRect);
}

bool DepartmentControl::isLotusNotesDatabase() const
{
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES;
}

// ---------------------------------------------------------------------------
// Repainting

void DepartmentControl::update()
{
    QM_GUARD_BEGIN
    // An arrangement repaints the whole canvas when it ends.
    if (!pDepartmentGraphWorkspace || pDepartmentGraphWorkspace->isArranging())
        return;
    // The area reaches 2 units before the box and 4 beyond it: a box at x 10 with a width of 100
    // gives 8 to 113. The margin is added before zooming, so it is scaled with the box.
    const QRect aRect(aPos.x() - 2, aPos.y() - 2, aSize.width() + 6, aSize.height() + 6);
    pDepartmentGraphWorkspace->update(getZoomedRect(aRect));
    QM_GUARD_END_VOID
}

void DepartmentControl::forcePaint()
{
    // Only paint events posted to this workspace are sent, so no other queued event is handled in
    // the middle of the caller.
    if (pDepartmentGraphWorkspace)
        QCoreApplication::sendPostedEvents(pDepartmentGraphWorkspace, QEvent::Paint);
}

void DepartmentControl::repaint()
{
    update();
    forcePaint();
}

// ---------------------------------------------------------------------------
// Selection and display state

bool DepartmentControl::isSelected() const
{
    return pRepresentedDepartment && pRepresentedDepartment->isSelected();
}

void DepartmentControl::setSelected(bool bSelect, bool bUnselectMemberCards, bool bExclusive)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return;
    // The cards are unselected even if the department already has the wanted state, so this has to
    // come before the comparison.
    if (bUnselectMemberCards)
        selectBusinessCards(false);
    // The department alone holds the selection, and the box keeps no copy that could differ. When
    // nothing changes, the repaint, which is immediate outside a bulk selection, is saved.
    if (pRepresentedDepartment->isSelected() != bSelect)
    {
        pRepresentedDepartment->setSelected(bSelect, true, false, bExclusive);
        // Over thousands of boxes the canvas delivers the paint events once.
        if (pDepartmentGraphWorkspace && pDepartmentGraphWorkspace->isBulkSelection())
            update();
        else
            repaint();
    }
    QM_GUARD_END_VOID
}

void DepartmentControl::setItemDisplayState(ITEM_DISPLAY_STATE eState)
{
    if (eDisplayState == eState)
        return;
    eDisplayState = eState;
    update();
}

void DepartmentControl::setMouseOverFlag(bool bOver)
{
    // Mouse moves arrive in quick succession, so only entering or leaving the box may cost a
    // repaint.
    if (bMouseOver == bOver)
        return;
    bMouseOver = bOver;
    update();
}

void DepartmentControl::highlightAsDropTarget(bool bHighlight)
{
    // Ending the highlight sets the normal state; whatever state the box had before is not
    // restored.
    setItemDisplayState(bHighlight ? IDS_HIGHLIGHTED : IDS_NORMAL);
}

// ---------------------------------------------------------------------------
// Reactions to changes of the department

void DepartmentControl::buildToolTip()
{
    // The text is stored and not built when shown, so whatever changes the name or the manager has
    // to lead here again, as nameChanged and managerChanged do.
    QM_GUARD_BEGIN
    strToolTip = tr("Department '%1'").arg(getName());
    const QString strManagerName = pRepresentedDepartment ? pRepresentedDepartment->getManagerName() : QString();
    if (!strManagerName.isEmpty())
        strToolTip += tr("\nManager: '%1'").arg(strManagerName);
    else
        strToolTip += tr("\nno manager");
    QM_GUARD_END_VOID
}

void DepartmentControl::arrangeCanvas()
{
    if (pDepartmentGraphWorkspace)
        pDepartmentGraphWorkspace->arrange(nullptr, false);
}

void DepartmentControl::nameChanged()
{
    // The box is measured before the canvas is arranged, because the layout reads the box sizes;
    // in the other order it would place the boxes by the size of the old name.
    QM_GUARD_BEGIN
    stretchToOptimalSize(false);
    update();
    buildToolTip();
    if (pOrgaDB)
        pOrgaDB->somethingChanged();
    arrangeCanvas();
    QM_GUARD_END_VOID
}

void DepartmentControl::managerChanged()
{
    QM_GUARD_BEGIN
    buildToolTip();
    // The whole canvas is arranged only if the measuring answers true. Otherwise repainting this
    // one box is enough.
    if (stretchToOptimalSize(false) && pDepartmentGraphWorkspace)
        arrangeCanvas();
    update();
    QM_GUARD_END_VOID
}

bool DepartmentControl::membersChanged()
{
    QM_GUARD_BEGIN
    bool bResult = stretchToOptimalSize(false);
    // The call stands left of the && on purpose: with bResult first, a failed measuring would skip
    // loading the cards. The arrangement below is written in the same way, so each step runs and
    // the result is true only if all succeeded.
    bResult = loadMembers() && bResult;
    if (pDepartmentGraphWorkspace)
        bResult = pDepartmentGraphWorkspace->arrange(nullptr, false) && bResult;
    // Members that arrive while the database is loading are not reported as a change to it.
    if (pOrgaDB && !pOrgaDB->isLoading())
        pOrgaDB->somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

void DepartmentControl::staffPositionChanged()
{
    // The staff flag enters both the measured width and the rules for placing member cards, so a
    // new size and a new arrangement are needed.
    QM_GUARD_BEGIN
    stretchToOptimalSize(false);
    update();
    if (pOrgaDB)
        pOrgaDB->somethingChanged();
    arrangeCanvas();
    QM_GUARD_END_VOID
}

void DepartmentControl::photoChanged()
{
    QM_GUARD_BEGIN
    if (stretchToOptimalSize(false) && pDepartmentGraphWorkspace)
        arrangeCanvas();
    update();
    QM_GUARD_END_VOID
}

void DepartmentControl::setBkdColor(const QColor& aColor)
{
    // The colour is kept in the department and has no influence on the size, so a repaint does
    // without measuring or arranging.
    QM_GUARD_BEGIN
    if (pRepresentedDepartment)
        pRepresentedDepartment->setBkdColor(aColor);
    update();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Preview

bool DepartmentControl::resetPreviewValues()
{
    // Discards what an earlier preview left in these values, so that the next one starts from the
    // chart as it stands.
    QM_GUARD_BEGIN
    bVisiblePreview = bVisible;
    aPosPreview = aPos;
    aSizePreview = aSize;
    bArrangedOnTheLeftPreview = bArrangedOnTheLeft;
    bShowSubsPreview = bShowSubs;
    bShowMembersPreview = bShowMembers;
    // The box has a field for the preview alignment only; the graph's alignment is held by the
    // department. Without a department, side by side is taken.
    eSubDepartmentAlignmentPreview =
        pRepresentedDepartment ? pRepresentedDepartment->getSubDepartmentAlignment() : SDA_SIDE_BY_SIDE;
    layoutValuesChanged();
    bool bResult = true;
    // Each card is reset even after one has failed, because the call comes before the && here too.
    for (BusinessCardControl* pCard : aListBusinessCards)
        bResult = pCard->resetPreviewValues() && bResult;
    // The field keeps a position for each of the two sets itself, so its graph position is copied
    // separately.
    if (pOnOffField)
        pOnOffField->move(pOnOffField->pos(false), true);
    return bResult;
    QM_GUARD_END(false)
}
