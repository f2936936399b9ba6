// The perspective graph's canvas: construction, the modified mark, the
// centring offsets, the zoom and the geometry setters.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Graph/PaintBands.h"
#include "Matrix/Matrix.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

// Ties the widget to its perspective, which supplies the matrix and stores the zoom in percent,
// and then serves the other parts with offsets and conversions. The constructor registers the
// workspace with the perspective, applies a stored filter and zoom, and clears the modified marks
// after that. The conversions read zoomInUse(), which is 100 while a picture is rendered, so they
// follow the perspective's zoom and not fScale. arrange() sets iOffsetX and iOffsetY, which the
// projection adds to each point. Changes of zoom or inclination go through setters that store the
// value first and then repaint or arrange.
MatrixGraphWorkspace::MatrixGraphWorkspace(MatrixGraph* pParent, OrganizationDB* pNewOrgaDB,
                                           Perspective* pNewPerspective)
    : QWidget(pParent),
      pMatrix(pNewPerspective ? pNewPerspective->getMatrix() : nullptr),
      pPerspective(pNewPerspective),
      pMatrixGraph(pParent),
      pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    if (pPerspective)
        pPerspective->setMatrixGraphWorkspace(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the background itself (not while the chart rebuilds).
    setAutoFillBackground(false);
    if (pMatrix)
        pMatrix->resize(pMatrix->getRowCount(), pMatrix->getColumnCount());
    // A stored background shows at once; the cell brush is read when painting.
    if (pPerspective)
        Functions::setBkdBrush(this, pPerspective->getBkdBrush());
    // Fires once, from the event loop, about a millisecond after each start; the scroll timer
    // below repeats every 10 ms until it is stopped.
    aDragTimer.setSingleShot(true);
    aDragTimer.setInterval(1);
    connect(&aDragTimer, &QTimer::timeout, this, &MatrixGraphWorkspace::dragTimerHdl);
    aAutoScrollTimer.setSingleShot(false);
    aAutoScrollTimer.setInterval(10);
    connect(&aAutoScrollTimer, &QTimer::timeout, this, &MatrixGraphWorkspace::autoScrollHdl);
    if (pPerspective && pPerspective->getFilter()->getType() != MFT_NONE)
        filterChanged();
    // The zoom passed is the stored one, so the perspective's value does not change; the call
    // brings fScale, which starts at 1.0, into line: 150 gives 1.5.
    if (pPerspective && getZoomFactor() != 100)
        setZoomFactor(getZoomFactor(), false, false);
    // Opening a perspective never marks it changed.
    if (pPerspective)
        pPerspective->resetDirty();
    resetDirty();
    setAcceptDrops(true);
    show();
    QM_GUARD_END_VOID
}

// Unregisters only if the perspective still points here, so that another workspace registered
// since keeps its place. The model is left alone; pAccessManager is deleted, which for null does
// nothing.
MatrixGraphWorkspace::~MatrixGraphWorkspace()
{
    if (pPerspective && pPerspective->getMatrixGraphWorkspace() == this)
        pPerspective->setMatrixGraphWorkspace(nullptr);
    delete pAccessManager;
}

// Asks DirtyMarker::isDirty() by its full name to get the workspace's own mark; the plain
// isDirty() would answer with the perspective's, which is the one to be updated here.
bool MatrixGraphWorkspace::close()
{
    QM_GUARD_BEGIN
    if (DirtyMarker::isDirty() && pPerspective)
        pPerspective->setDirty();
    if (pAppWin)
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->perspectiveClosed(pMatrixGraph);
    return true;
    QM_GUARD_END(false)
}

// With a perspective its mark alone counts; the workspace's own is the answer only without one.
bool MatrixGraphWorkspace::isDirty() const
{
    return pPerspective ? pPerspective->isDirty() : DirtyMarker::isDirty();
}

// Sets up to three marks: the workspace's own, the database's unless it is just loading, and the
// perspective's. The qualified first call is needed, as a plain setDirty() would call this method
// again.
void MatrixGraphWorkspace::setDirty()
{
    QM_GUARD_BEGIN
    DirtyMarker::setDirty();
    if (pOrgaDB && !pOrgaDB->isLoading())
        pOrgaDB->setDirty();
    if (pPerspective)
        pPerspective->setDirty();
    QM_GUARD_END_VOID
}

bool MatrixGraphWorkspace::arrange(bool)
{
    QM_GUARD_BEGIN
    iOffsetX = 0;
    iOffsetY = 0;
    // The covered rectangle with offsets 0: the grid as it lies unshifted.
    const QRect aCovered = computeRectCoveredByObjects();
    // Centres only a graph that fits both ways; otherwise both offsets stay 0.
    if (aCovered.width() <= width() && aCovered.height() <= height())
    {
        iOffsetX = (width() - aCovered.width()) >> 1;
        // Negative on purpose, as the plane rests on the bottom edge and has to move up. A widget
        // of 1000 x 600 with 800 x 400 covered gets the offsets 100 and -100.
        iOffsetY = (aCovered.height() - height()) >> 1;
    }
    update();
    return true;
    QM_GUARD_END(false)
}

// A paint context exists only during a paint, so outside one the window's offset counts unless a
// picture is being rendered.
int MatrixGraphWorkspace::getScrolledX() const
{
    const PaintContext* pContext = paintContext();
    if (bRenderingPicture || (pContext && !pContext->bOnWidget) || !pMatrixGraph)
        return 0;
    return pMatrixGraph->getScrolledX();
}

int MatrixGraphWorkspace::getScrolledY() const
{
    const PaintContext* pContext = paintContext();
    if (bRenderingPicture || (pContext && !pContext->bOnWidget) || !pMatrixGraph)
        return 0;
    return pMatrixGraph->getScrolledY();
}

// ---- zoom ----

int MatrixGraphWorkspace::getZoomFactor() const
{
    // The perspective reads a stored 0 as 100.
    return pPerspective ? pPerspective->getZoom() : 100;
}

bool MatrixGraphWorkspace::setZoomFactor(int iZoom, bool bArrange, bool bSetDirty)
{
    QM_GUARD_BEGIN
    if (iZoom <= 0)
        return false;
    // Read before the perspective takes the new value, because the scroll bars are converted from
    // the old zoom to the new one.
    const int iOldZoom = getZoomFactor();
    if (pMatrixGraph)
        pMatrixGraph->scrollToLeftBottom();
    zoomScrollBarValues(iOldZoom, iZoom);
    fScale = float(iZoom) * 0.01f;
    if (pPerspective && pPerspective->getZoom() != iZoom)
    {
        // Remembers the mark from before setZoom: a perspective that was already changed stays
        // marked, one that was not is reset.
        const bool bWasDirty = pPerspective->isDirty();
        pPerspective->setZoom(iZoom);
        // Without bSetDirty the zoom is taken over unmarked (opening).
        if (!bSetDirty && !bWasDirty)
            pPerspective->resetDirty();
    }
    if (bSetDirty)
        setDirty();
    update();
    if (bArrange)
        arrange();
    if (pMatrixGraph)
        pMatrixGraph->showZoomInStatusBar();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    return true;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::zoomIn()
{
    return setZoomFactor(getZoomFactor() + 5, true, true);
}

// Stops at 5 so that the step cannot reach 0, which setZoomFactor refuses: 6 still goes to 1, 5
// returns false.
bool MatrixGraphWorkspace::zoomOut()
{
    if (getZoomFactor() <= 5)
        return false;
    return setZoomFactor(getZoomFactor() - 5, true, true);
}

// Zoom conversions in single precision, truncated.
QPoint MatrixGraphWorkspace::getZoomedPoint(const QPoint& aPoint) const
{
    // The cast cuts towards zero: at 150 % a 33 becomes 49.5 and then 49, a -33 becomes -49.
    const float fZoom = float(zoomInUse());
    return QPoint(int(float(aPoint.x()) * fZoom * 0.01f), int(float(aPoint.y()) * fZoom * 0.01f));
}

QSize MatrixGraphWorkspace::getZoomedSize(const QSize& aSize) const
{
    const float fZoom = float(zoomInUse());
    return QSize(int(float(aSize.width()) * fZoom * 0.01f), int(float(aSize.height()) * fZoom * 0.01f));
}

// Not an exact inverse of getZoomedPoint, as both truncate: at 150 % 33 is zoomed to 49 and comes
// back as 32. The zoom must not be 0 here.
QPoint MatrixGraphWorkspace::getUnzoomedPoint(const QPoint& aPoint) const
{
    const float fInverse = 1.0f / float(zoomInUse());
    return QPoint(int(float(aPoint.x()) * fInverse * 100.0f), int(float(aPoint.y()) * fInverse * 100.0f));
}

QSize MatrixGraphWorkspace::getUnzoomedSize(const QSize& aSize) const
{
    const float fInverse = 1.0f / float(zoomInUse());
    // Multiplies by 100 before the inverse, getUnzoomedPoint after it. The rounding differs in the
    // last bit, so swapping the factors can change a result by one after truncation.
    return QSize(int(float(aSize.width()) * 100.0f * fInverse), int(float(aSize.height()) * 100.0f * fInverse));
}

int MatrixGraphWorkspace::unzoom(int iValue) const
{
    return int(float(iValue) * 100.0f / float(zoomInUse()));
}

// Accepts 0 to 100 inclusive; 120 or -1 becomes 14. An unchanged value returns true without
// arranging again.
bool MatrixGraphWorkspace::setInclination(int iInclination)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
        return false;
    // Out of range is replaced as the format values are.
    if (iInclination < 0 || iInclination > 100)
        iInclination = 14;
    if (iInclination == pPerspective->getInclination())
        return true;
    // Must be stored before arrange(), which measures the graph anew to centre it.
    pPerspective->setInclination(iInclination);
    return arrange();
    QM_GUARD_END(false)
}
