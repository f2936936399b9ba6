/*
 * Holds the construction, zoom arithmetic and geometry of a workgroup's box. The position and
 * selection are read from the workgroup, while the size, brush and last given position live in the
 * box. Changes of geometry therefore go two ways: into the workgroup or the box, and as notices to
 * the canvas, which has static ones for all boxes and boxGeometryChanged for the one that holds
 * this box. Box and workgroup point at each other from the constructor until the destructor unties
 * them.
 */
#include "WorkgroupGraph/WorkgroupControl.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/InterfaceType.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

quint64 WorkgroupControl::iOwnStateGeneration = 0;

WorkgroupControl::WorkgroupControl(WorkgroupGraphWorkspace* pNewWorkspace, Workgroup* pNewWorkgroup,
                                   const QSize& aNewSize, const QFont& aNewFont)
    : pWorkspace(pNewWorkspace), pWorkgroupGraph(pNewWorkspace ? pNewWorkspace->getWorkgroupGraph() : nullptr),
      pWorkgroup(pNewWorkgroup), aSize(aNewSize), aFont(aNewFont)
{
    QM_GUARD_BEGIN
    aDragTimer.setSingleShot(true);
    // As a single shot, each start leads to at most one dragTimerHdl call, made from the event
    // loop and not inside the handler that started it.
    aDragTimer.setInterval(1);
    connect(&aDragTimer, &QTimer::timeout, this, &WorkgroupControl::dragTimerHdl);
    if (pWorkgroup && pWorkgroup->getBkdColor().isValid())
        aBrush = QBrush(pWorkgroup->getBkdColor(), Qt::SolidPattern);
    else
        aBrush = WorkgroupGraph::getDefaultWorkgroupBrush();
    if (pWorkgroup)
        pWorkgroup->setWorkgroupControl(this);
    WorkgroupGraphWorkspace::boxesChanged();
    // Comes last, when the timer, the brush and the workgroup's link back to this box are already
    // set.
    setMembers(false);
    QM_GUARD_END_VOID
}

WorkgroupControl::~WorkgroupControl()
{
    QM_GUARD_BEGIN
    // The main window keeps the last pressed control: never a deleted one.
    if (pAppWin && pAppWin->pPressedObject == this)
        pAppWin->pPressedObject = nullptr;
    clearControls();
    // Another box may have registered itself for the same workgroup since; its link must survive
    // this deletion.
    if (pWorkgroup && pWorkgroup->getWorkgroupControl() == this)
        pWorkgroup->setWorkgroupControl(nullptr);
    WorkgroupGraphWorkspace::boxesChanged();
    QM_GUARD_END_VOID
}

void WorkgroupControl::setWorkspace(WorkgroupGraphWorkspace* pNewWorkspace)
{
    if (pNewWorkspace != pWorkspace)
        WorkgroupGraphWorkspace::boxesChanged();
    pWorkspace = pNewWorkspace;
    pWorkgroupGraph = pWorkspace ? pWorkspace->getWorkgroupGraph() : nullptr;
}

WorkgroupGraph* WorkgroupControl::getWorkgroupGraph() const
{
    // Asks the canvas each time instead of reading pWorkgroupGraph, so the answer stays right if
    // the canvas changes its graph after setWorkspace.
    return pWorkspace ? pWorkspace->getWorkgroupGraph() : nullptr;
}

OrganizationDB* WorkgroupControl::getOrgaDB() const
{
    return pWorkgroup ? pWorkgroup->getOrgaDB() : nullptr;
}

bool WorkgroupControl::isLotusNotesDatabase() const
{
    const OrganizationDB* pOrgaDB = getOrgaDB();
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES;
}

bool WorkgroupControl::isSelected() const
{
    return pWorkgroup && pWorkgroup->isSelected();
}

bool WorkgroupControl::isAnimated() const
{
    // A box without workgroup counts as animated; calculateRegularSize still adds nothing to it,
    // as countMembers is then 0.
    return !pWorkgroup || pWorkgroup->isAnimated();
}

bool WorkgroupControl::showsThisWorkgroup(const Workgroup* pOtherWorkgroup) const
{
    // Without this test a null argument would match a box that has no workgroup itself.
    if (!pOtherWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return false;
    }
    return pOtherWorkgroup == pWorkgroup;
}

QPoint WorkgroupControl::getPosition() const
{
    return pWorkgroup ? pWorkgroup->getPosition() : QPoint(0, 0);
}

void WorkgroupControl::setBkdBrush(const QBrush& aNewBrush)
{
    // The brush is kept in the box only; the workgroup's own colour stays as it is.
    QM_GUARD_BEGIN
    aBrush = aNewBrush;
    update();
    QM_GUARD_END_VOID
}

int WorkgroupControl::countMembers() const
{
    return pWorkgroup ? pWorkgroup->countMembers(false) : 0;
}

// ---------------------------------------------------------------------------
// Zoom

QPoint WorkgroupControl::getZoomedPoint(const QPoint& aPoint, int iZoom)
{
    if (iZoom == 100)
        return aPoint;
    // The casts to int cut towards zero: at 50 % a coordinate of 25 becomes 12.
    const float f = float(iZoom) * 0.01f;
    return QPoint(int(float(aPoint.x()) * f), int(float(aPoint.y()) * f));
}

QSize WorkgroupControl::getZoomedSize(const QSize& aSizeIn, int iZoom)
{
    if (iZoom == 100)
        return aSizeIn;
    const float f = float(iZoom) * 0.01f;
    return QSize(int(float(aSizeIn.width()) * f), int(float(aSizeIn.height()) * f));
}

QPoint WorkgroupControl::getUnzoomedPoint(const QPoint& aPoint, int iZoom)
{
    if (iZoom == 100)
        return aPoint;
    // Zero has no inverse: the factor below would be infinite and its cast to int undefined.
    if (iZoom == 0)
    {
        QM_LOG_ERROR("iZoom == 0");
        return aPoint;
    }
    const float f = 100.0f * (1.0f / float(iZoom));
    // Cuts off as well, so a round trip can lose a pixel: 25 at 50 % is 12, and 12 comes back as
    // 24.
    return QPoint(int(float(aPoint.x()) * f), int(float(aPoint.y()) * f));
}

int WorkgroupControl::getZoomFactor() const
{
    // Without a canvas the factor is 100, at which the zoom helpers return their input unchanged.
    return pWorkspace ? pWorkspace->getZoomFactor() : 100;
}

QPoint WorkgroupControl::zoomPoint(int x, int y) const
{
    return getZoomedPoint(QPoint(x, y), getZoomFactor());
}

QSize WorkgroupControl::zoomSize(int w, int h) const
{
    return getZoomedSize(QSize(w, h), getZoomFactor());
}

QPoint WorkgroupControl::unzoomPoint(int x, int y) const
{
    return getUnzoomedPoint(QPoint(x, y), getZoomFactor());
}

QSize WorkgroupControl::zoomIconSize() const
{
    return zoomSize(WG_TILE_SIDE, WG_TILE_SIDE);
}

QRect WorkgroupControl::getZoomedRect(const QRect& aRect) const
{
    QM_GUARD_BEGIN
    WorkgroupGraph* pGraph = getWorkgroupGraph();
    if (!pGraph)
        return aRect;
    // QRect's right and bottom are the last pixels inside: left 10 and width 20 give 29, not 30.
    return pGraph->getZoomedRect(aRect.left(), aRect.top(), aRect.right(), aRect.bottom());
    QM_GUARD_END(aRect)
}

// ---------------------------------------------------------------------------
// Geometry

QSize WorkgroupControl::calculateRegularSize(const QSize& aBase)
{
    QM_GUARD_BEGIN
    QSize aResult = aBase;
    WorkgroupGraph* pGraph = getWorkgroupGraph();
    if (pGraph && pGraph->isAnimateWorkgroupControls() && isAnimated())
    {
        const int n = countMembers();
        // Each member adds 10 to the width and 2.5, cut off, to the height: 8 members turn 100 x
        // 60 into 180 x 80.
        aResult = QSize(aBase.width() + ((n * 20) >> 1), aBase.height() + ((n * 20) >> 3));
    }
    if (aResult != aSize)
    {
        WorkgroupGraphWorkspace::boxSizesChanged();
        if (pWorkspace)
            pWorkspace->boxGeometryChanged();
    }
    aSize = aResult;
    return aResult;
    QM_GUARD_END(QSize(20, 20))
}

void WorkgroupControl::recalculateSize()
{
    // Starts from the canvas's base size, not from aSize, so repeated calls do not let the box
    // grow further.
    if (pWorkspace)
        calculateRegularSize(pWorkspace->getControlSize());
}

QSize WorkgroupControl::resize(const QSize& aNewSize)
{
    QM_GUARD_BEGIN
    const QSize aOld = aSize;
    if (aNewSize != aSize)
    {
        aSize = aNewSize;
        WorkgroupGraphWorkspace::boxSizesChanged();
        if (pWorkspace)
            pWorkspace->boxGeometryChanged();
    }
    // The former size goes back to the caller, also when nothing changed.
    return aOld;
    QM_GUARD_END(QSize(-1, -1))
}

QPoint WorkgroupControl::move(int dx, int dy)
{
    QM_GUARD_BEGIN
    const QPoint aOld = getPosition();
    if (dx == 0 && dy == 0)
        return aOld;
    setOwnPosition(aOld + QPoint(dx, dy));
    if (pWorkgroup)
        pWorkgroup->move(dx, dy);
    if (pWorkspace)
        pWorkspace->boxGeometryChanged();
    return aOld;
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupControl::moveTo(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    const QPoint aOld = getPosition();
    // Recorded even when the target equals the stored position, because the own position may
    // differ from it. In move, a zero step leaves the own position alone.
    setOwnPosition(aPoint);
    if (pWorkgroup && aPoint != aOld)
    {
        pWorkgroup->moveTo(aPoint);
        if (pWorkspace)
            pWorkspace->boxGeometryChanged();
    }
    return aOld;
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupControl::getMiddlePoint(MIDDlE_POINT_MODE eMode, bool bRelativeToWidget) const
{
    QM_GUARD_BEGIN
    QPoint aBase = getPosition();
    // Positions are stored in the coordinates of the canvas's parent; subtracting pos() makes them
    // relative to the canvas.
    if (bRelativeToWidget && pWorkspace)
        aBase -= pWorkspace->pos();
    const int x = aBase.x() + (aSize.width() >> 1);
    // For a box of 120 x 80 at (100,200), x is 160 and y is 232 for upper, 260 for lower and 240
    // for the centre. An unknown mode is logged and gets the centre.
    switch (eMode)
    {
    case MPM_UPPER:
        return QPoint(x, int(0.4 * aSize.height() + aBase.y()));
    case MPM_LOWER:
        return QPoint(x, int(0.75 * aSize.height() + aBase.y()));
    case MPM_CENTRE:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eMode: %1").arg(int(eMode)));
        break;
    }
    return QPoint(x, aBase.y() + (aSize.height() >> 1));
    QM_GUARD_END(QPoint(0, 0))
}

QRect WorkgroupControl::getManagerRect(const QPoint& aPos, const QSize& aBoxSize)
{
    return QRect(aPos.x() + (aBoxSize.width() >> 1) - 10, aPos.y() + 12, WG_TILE_SIDE, WG_TILE_SIDE);
}

QRect WorkgroupControl::getZoomedManagerRect() const
{
    // The result is at 100 %: no zoom factor enters here.
    return getManagerRect(getPosition(), aSize);
}

QRect WorkgroupControl::getWhereToPaintPhoto(const QPoint& aPos, const QSize& aBoxSize, int iPersons,
                                             int iMaterials, bool bHasManager)
{
    QM_GUARD_BEGIN
    const QRect m = getManagerRect(aPos, aBoxSize);
    // The highest count is tested first, so the manager matters only below 10 persons and
    // materials. With a 120 x 80 box at (0,0) the manager's corner is (50,12), and the photo's is
    // (25,24) for 30 entries, (25,5) for 12, (0,12) for fewer with a manager and (25,4) without
    // one.
    const int n = iPersons + iMaterials;
    const QSize aPhoto(25, 25);
    if (n >= 26)
        return QRect(QPoint(m.left() - 25, m.top() + 12), aPhoto);
    if (n >= 10)
        return QRect(QPoint(aPos.x() + int((aBoxSize.width() >> 1) - 35.0),
                            aPos.y() + int((aBoxSize.height() >> 1) - 35.0)),
                     aPhoto);
    if (bHasManager)
        return QRect(QPoint(m.left() - 50, m.top()), aPhoto);
    return QRect(QPoint(m.left() - 25, m.top() - 8), aPhoto);
    QM_GUARD_END(QRect())
}

void WorkgroupControl::setSubWorkgroupsLevel(int iNewLevel)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return;
    for (Item* pItem : pWorkgroup->getSubWorkgroupsAsList(false))
    {
        WorkgroupControl* pControl = static_cast<Workgroup*>(pItem)->getWorkgroupControl();
        // Levels are only raised: a sub workgroup reached through several parents keeps the
        // deepest one, so 3 stays 3 when 2 is offered. A new box starts at -1 and takes any level
        // from 0 up. Sub workgroups without a box are passed over.
        if (pControl && pControl->getLevel() < iNewLevel)
            pControl->setLevel(iNewLevel);
    }
    QM_GUARD_END_VOID
}
