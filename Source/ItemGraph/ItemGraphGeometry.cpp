// The screen ellipse, the dome over it and the projection of the plane of
// the cards onto the screen; arranging, shifting the plane and the keys.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "Graph/PaintBands.h"
#include "ItemGraph/ItemGraphWalk.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QThread>

#include <cmath>

namespace
{
constexpr double TWO_PI = 6.283185307179586;

bool isUnset(QPointF aPoint)
{
    return std::fabs(aPoint.x() - ItemGraph::UNSET) < 1e-12 && std::fabs(aPoint.y() - ItemGraph::UNSET) < 1e-12;
}
} // namespace

bool ItemGraph::computeCenter()
{
    aMidpoint = QPointF(width() / 2, height() / 2);
    fRadiusX = static_cast<float>(aMidpoint.x());
    fRadiusY = static_cast<float>(aMidpoint.y());
    return true;
}

float ItemGraph::getYOnEllipse(float a, float b, float x)
{
    return static_cast<float>(double(a) * std::sqrt(1.0 - double(x) * double(x) / (double(b) * double(b))));
}

float ItemGraph::getXOnEllipseByWalking(float a, float b, float fLength)
{
    if (fLength == 0.0f)
        return 0.0f;
    float t = 0.0f;
    float fPrevious = a;
    double dSum = 0.0;
    for (;;)
    {
        t += 1.0f;
        if (t > b)
            return UNSET;
        const float y = getYOnEllipse(a, b, t);
        if (y < 0.0f || std::isnan(y))
            return -1.0f;
        dSum += 1.0 + std::fabs(std::trunc(fPrevious - y));
        fPrevious = y;
        if (dSum >= fLength)
            return t;
    }
}

float ItemGraph::getXOnEllipse(float a, float b, float fLength) const
{
    return aDomeWalk.getXOnEllipse(a, b, fLength);
}

bool ItemGraph::isOutsideScreenEllipse(QPointF aPoint) const
{
    const double px = aPoint.x();
    const double py = aPoint.y();
    if (px < 0 || py < 0 || px > width() || py > height())
        return true;
    const double dx = (px - aMidpoint.x()) / fRadiusX;
    const double dy = (py - aMidpoint.y()) / fRadiusY;
    return dx * dx + dy * dy >= 1.0;
}

QPointF ItemGraph::point2DToScreen(QPointF aPoint2D) const
{
    QM_GUARD_BEGIN
    if (isUnset(aPoint2D))
    {
        QM_LOG_ERROR(QStringLiteral("aPoint2D = {") + QString::number(UNSET) + QStringLiteral(", ") +
                     QString::number(UNSET) + QStringLiteral(") = not set."));
        return aPoint2D;
    }
    const float x = static_cast<float>(aPoint2D.x() + aShift.x());
    const float y = static_cast<float>(aPoint2D.y() + aShift.y());
    const float fRatio = fRadiusX / fRadiusY;
    if (x == 0.0f && y == 0.0f)
        return aMidpoint;
    QPointF aScreen;
    if (fZHeightEllipsoid == 0.0f)
        aScreen = aMidpoint + QPointF(x * fRatio, y);
    else if (std::fabs(x) < 1.0f)
    {
        float d = getXOnEllipse(fZHeightEllipsoid, fRadiusY, std::fabs(y));
        if (y < 0.0f)
            d = -d;
        aScreen = aMidpoint + QPointF(0.0, d);
    }
    else
    {
        const float a = std::atan(std::fabs(y / x));
        const float r = std::fabs(x) / std::cos(a);
        const float d = getXOnEllipse(fZHeightEllipsoid, fRadiusY, r);
        float sx = d * std::cos(a) * fRatio;
        float sy = std::sin(a) * d;
        if (x < 0.0f)
            sx = -sx;
        if (y < 0.0f)
            sy = -sy;
        aScreen = aMidpoint + QPointF(sx, sy);
    }
    // Beyond the rim (the walk answers the unset value or -1) the point is
    // drawn straight outside, whichever way it lies.
    if (isOutsideScreenEllipse(aScreen))
        return aMidpoint + 2.0 * aPoint2D + aShift;
    return aScreen;
    QM_GUARD_END(aPoint2D)
}

float ItemGraph::getZCoordinate(float x, float y) const
{
    if (x == 0.0f && y == 0.0f)
        return fZHeightEllipsoid;
    if (fRadiusX <= 0.0f || fRadiusY <= 0.0f || std::fabs(x) > fRadiusX || std::fabs(y) > fRadiusY)
        return UNSET;
    const float z =
        fZHeightEllipsoid * std::sqrt(1.0f - x * x / (fRadiusX * fRadiusX) - y * y / (fRadiusY * fRadiusY));
    if (std::isnan(z))
        return 0.0f;
    if (z < 0.0f)
    {
        QM_LOG_ERROR("z < 0");
        return UNSET;
    }
    return z;
}

QSize ItemGraph::computeBusinessCardSizeForThisPosition(QPointF aScreenPoint) const
{
    QM_GUARD_BEGIN
    if (aScreenPoint.x() < 0 || aScreenPoint.y() < 0 || aScreenPoint.x() > width() || aScreenPoint.y() > height())
        return QSize(0, 0);
    const QPointF aDistance = aScreenPoint - aMidpoint;
    if (fZHeightEllipsoid == 0.0f)
        return QSize(BUSINESS_CARD_WIDTH, iBusinessCardHeight);
    const float z = getZCoordinate(static_cast<float>(aDistance.x()), static_cast<float>(aDistance.y()));
    if (z <= 0.0f)
        return QSize(0, 0);
    const float f = (100.0f / fZHeightEllipsoid) * z;
    if (f <= 5.0f)
        return QSize(0, 0);
    return QSize(static_cast<int>(f * BUSINESS_CARD_WIDTH * 0.01f),
                 static_cast<int>(static_cast<float>(iBusinessCardHeight) * f * 0.01f));
    QM_GUARD_END(QSize(0, 0))
}

float ItemGraph::getZoomFactorForThisPosition(QPointF aScreenPoint, bool) const
{
    QM_GUARD_BEGIN
    if (fZHeightEllipsoid == 0.0f)
        return 1.0f;
    const QPointF aDistance = aScreenPoint - aMidpoint;
    const float z = getZCoordinate(static_cast<float>(aDistance.x()), static_cast<float>(aDistance.y()));
    if (z <= 0.0f)
        return 0.0f;
    const float fZoom = z / fZHeightEllipsoid;
    if (fZoom > 1.0f)
    {
        QM_LOG_WARN("fZoom > 1");
        return 1.0f;
    }
    return fZoom;
    QM_GUARD_END(0.0f)
}

// ---------------------------------------------------------------------------
// Arranging

bool ItemGraph::recomputeCirclesAndControlPositions()
{
    QM_GUARD_BEGIN
    if (height() <= 0 || !pStartBusinessCardControl)
        return true;
    if (isBusy())
    {
        bPendingArrange = true;
        bStopLoading = true;
        return false;
    }
    ItemGraphWalk aWalk(this);
    bool bResult = aWalk.root()->computeAngles(0.0f, static_cast<float>(TWO_PI));
    if (!aWalk.isGraphAlive())
        return false;
    bResult = aWalk.root()->arrangeSubBusinessCards(true) && bResult;
    return bResult && aWalk.isGraphAlive();
    QM_GUARD_END(false)
}

namespace
{
bool bScreenPlacesOnOneThread = false;
// The walk goes on the threads once a ring of the tree's top has this many
// cards: each thread then takes sub trees of several of them, and smaller
// trees cost the threads more than they take off.
constexpr int SUB_TREES_FOR_THREADS = 64;
// The dome's curve is walked to the rim for the threads only up to this
// radius (a window's; a picture of many pixels walks as far as its cards).
constexpr float MAX_RADIUS_FOR_THREADS = 20000.0f;

// A card the walk reaches, with the distance of its parent card.
struct SubTree
{
    BusinessCardControlItemGraph* pCard = nullptr;
    float fParentDistance = 0.0f;
};
} // namespace

void ItemGraph::setScreenPlacesOnOneThreadForTests(bool bOneThread)
{
    bScreenPlacesOnOneThread = bOneThread;
}

bool ItemGraph::placeAndPruneOnThreads(bool* pbResult)
{
    QM_GUARD_BEGIN
    // Each card's screen place and size depend only on its place on the
    // plane and the graph's projection, and are written into the card's
    // own fields; whether the walk deletes its sub cards depends on that
    // and its parent's distance. The top of the tree is walked here ring
    // by ring, its sub trees below by the threads, each by one, which only
    // tell which cards lose their sub cards; those are deleted here. The
    // dome's table is complete before, so that the threads only read it.
    if (bScreenPlacesOnOneThread || bOffscreenCopy || QThread::idealThreadCount() < 2 ||
        !(fRadiusY <= MAX_RADIUS_FOR_THREADS) || !pStartBusinessCardControl || !pbResult)
        return false;
    bool bResult = true;
    bool bPruned = false;
    std::vector<SubTree> aListRing{{pStartBusinessCardControl, 0.0f}};
    std::vector<SubTree> aListNext;
    while (!aListRing.empty() && static_cast<int>(aListRing.size()) < SUB_TREES_FOR_THREADS)
    {
        aListNext.clear();
        for (const SubTree& rTree : aListRing)
        {
            BusinessCardControlItemGraph* pCard = rTree.pCard;
            pCard->computeScreenSizeAndPosition();
            float fDistance = 0.0f;
            if (pCard->isShrunkAway(aMidpoint, rTree.fParentDistance, &fDistance))
            {
                if (pCard->countSubBusinessCards() > 0)
                {
                    bResult = pCard->deleteSubBusinessCards() && bResult;
                    bPruned = true;
                }
                continue;
            }
            for (int i = 0; i < pCard->countSubBusinessCards(); ++i)
                if (BusinessCardControlItemGraph* pSub = pCard->getSubBusinessCard(i))
                    aListNext.push_back({pSub, fDistance});
        }
        aListRing.swap(aListNext);
    }
    const int iTrees = static_cast<int>(aListRing.size());
    std::vector<std::vector<BusinessCardControlItemGraph*>> aListShrunk(static_cast<size_t>(iTrees));
    if (iTrees > 0 && fZHeightEllipsoid != 0.0f)
        aDomeWalk.walkToTheRim(fZHeightEllipsoid, fRadiusY);
    if (iTrees > 0 && !paintBands()->forEach(iTrees, 1, [this, &aListRing, &aListShrunk](int iFrom, int iTo) {
            for (int i = iFrom; i < iTo; ++i)
                aListRing[static_cast<size_t>(i)].pCard->placeSubTree(
                    aMidpoint, aListRing[static_cast<size_t>(i)].fParentDistance, &aListShrunk[static_cast<size_t>(i)]);
            return true;
        }))
    {
        // The walk alone does it all again.
        QM_LOG_ERROR("the screen places could not be worked out on the threads");
        if (bPruned)
            setDirty();
        return false;
    }
    for (const std::vector<BusinessCardControlItemGraph*>& rListShrunk : aListShrunk)
        for (BusinessCardControlItemGraph* pCard : rListShrunk)
        {
            bResult = pCard->deleteSubBusinessCards() && bResult;
            bPruned = true;
        }
    if (bPruned)
        setDirty();
    *pbResult = bResult;
    return true;
    QM_GUARD_END(false)
}

bool ItemGraph::computeEllipseCoordinatesAndSizes(bool)
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
        return false;
    pStartBusinessCardControl->resize(QSize(BUSINESS_CARD_WIDTH, iBusinessCardHeight), false);
    bool bResult = true;
    if (!placeAndPruneOnThreads(&bResult))
    {
        int iCount = 0;
        bResult = pStartBusinessCardControl->computeEllipseCoordinatesAndSizes(true, &iCount, aMidpoint, 0.0f);
    }
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGraph::arrange()
{
    QM_GUARD_BEGIN
    if (QCoreApplication::closingDown())
        return true;
    if (!isVisible() && !bOffscreenCopy)
        return true;
    if (isBusy())
    {
        // A walk runs: the arrangement follows it.
        bPendingArrange = true;
        return true;
    }
    QPointer<ItemGraph> pSelf(this);
    if (!bOffscreenCopy)
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    if (!pSelf)
        return false;
    if (isBusy())
    {
        bPendingArrange = true;
        return true;
    }
    if (width() == 0 || height() == 0)
        return true;
    AppWin::showWait(tr("Arranging..."));
    aArrangeTimer.stop();
    aIdleTimer.stop();
    bStopLoading = false;
    bArranging = true;
    bool bResult = true;
    if (pStartBusinessCardControl)
    {
        ItemGraphWalk aWalk(this);
        if (iMaxLevel > 1)
        {
            bResult = aWalk.root()->computeAngles(0.0f, static_cast<float>(TWO_PI));
            if (bResult && aWalk.isGraphAlive() && !bStopLoading)
                bResult = aWalk.root()->arrangeSubBusinessCards(true);
            if (!aWalk.isGraphAlive())
                return false;
            if (!bResult || bStopLoading)
            {
                AppWin::endWait();
                bArranging = false;
                return false;
            }
        }
        bResult = computeEllipseCoordinatesAndSizes(false) && bResult;
        if (!bStopLoading)
            update();
    }
    bArranging = false;
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

void ItemGraph::arrangeHandler()
{
    QM_GUARD_BEGIN
    if (bArranging || isBusy())
    {
        // It came while a walk ran: the walk's end starts it again.
        bPendingArrange = true;
        return;
    }
    if (!pStartBusinessCardControl)
    {
        QM_WARN_NULL(pStartBusinessCardControl);
        return;
    }
    aArrangeTimer.stop();
    bStopLoading = false;
    if (pStartBusinessCardControl->areSubsLoaded() || pStartBusinessCardControl->countSubBusinessCards() > 0 ||
        iMaxLevel <= 1)
        arrange();
    QM_GUARD_END_VOID
}

bool ItemGraph::shiftControls(float dx, float dy, QPoint)
{
    QM_GUARD_BEGIN
    aIdleTimer.stop();
    if (dx == 0.0f && dy == 0.0f)
        return true;
    if (isBusy())
        return false;
    aShift += QPointF(dx, dy);
    AppWin::showWait(tr("Shifting items..."));
    const bool bResult = computeEllipseCoordinatesAndSizes(false);
    update();
    setDirty();
    AppWin::endWait();
    if (!bOffscreenCopy)
        aIdleTimer.start();
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGraph::setZHeightEllipsoid(int iHeight, bool bArrange)
{
    QM_GUARD_BEGIN
    // A negative dome would give every card off the centre no size at all.
    fZHeightEllipsoid = static_cast<float>(std::max(0, iHeight));
    if (bArrange)
        return arrange();
    return true;
    QM_GUARD_END(false)
}

bool ItemGraph::setDistanceBetweenLevels(int iDistance, bool)
{
    QM_GUARD_BEGIN
    if (iDistance == iDistanceBetweenLevels)
        return true;
    iDistanceBetweenLevels = iDistance;
    const bool bResult = recomputeCirclesAndControlPositions();
    return arrange() && bResult;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Size and keys

void ItemGraph::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QFrame::resizeEvent(pEvent);
    if (bLoading)
        return;
    if (bArranging)
        bStopLoading = true;
    if ((!isVisible() && !bOffscreenCopy) || width() == 0 || height() == 0 || !pEvent ||
        pEvent->size() == pEvent->oldSize())
        return;
    computeCenter();
    dropEllipsoidPixmap();
    if (!bOffscreenCopy)
        aArrangeTimer.start();
    QM_GUARD_END_VOID
}

void ItemGraph::showEvent(QShowEvent* pEvent)
{
    QFrame::showEvent(pEvent);
    // A graph loaded before it was shown is arranged for its first size.
    if (!bOffscreenCopy && width() > 0 && height() > 0)
    {
        computeCenter();
        aArrangeTimer.start();
    }
}

void ItemGraph::keyPressEvent(QKeyEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || bOffscreenCopy)
        return;
    const int iKey = pEvent->key() + static_cast<int>(pEvent->modifiers());
    // "+" takes Shift on many keyboards, and the keypad has both.
    const int iPlainKey =
        pEvent->key() + static_cast<int>(pEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (iPlainKey == Qt::Key_Plus || iPlainKey == Qt::Key_Minus)
    {
        const int iStep = iPlainKey == Qt::Key_Plus ? 10 : -10;
        setZHeightEllipsoid(static_cast<int>(fZHeightEllipsoid) + iStep, false);
        arrange();
        // After the arrangement, whose wait state ends with its own text.
        if (pAppWin)
            pAppWin->myWait(false, QString::number(static_cast<int>(fZHeightEllipsoid)));
        return;
    }
    if (iKey == Qt::Key_Home + static_cast<int>(Qt::ControlModifier))
    {
        arrange();
        return;
    }
    QFrame::keyPressEvent(pEvent);
    QM_GUARD_END_VOID
}
