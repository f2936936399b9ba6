// The perspective graph window: construction, the scroll bars and the
// scroll offsets.

#include "MatrixGraph/MatrixGraph.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

// Keeps two scroll offsets in step with two scroll bars and has the canvas arrange itself again
// when an offset moves. The vertical bar runs against its offset: its value is the maximum minus
// iScrolledY, so offset 0 is the bar's lower end. The horizontal bar is set to -iScrolledX, an
// offset scroll() holds at or below 0. User input on a bar passes through a handler into scroll(),
// which blocks the bars' signals while it writes the offsets back. pWorkspace is null before the
// canvas is made and after close(), so the scrolling code checks it before arranging.
MatrixGraph::MatrixGraph(QWidget* pParent, ExplorerMDI* pNewExplorerMDI, OrganizationDB* pNewOrgaDB,
                         Perspective* pNewPerspective)
    : QWidget(pParent), pOrgaDB(pNewOrgaDB), pPerspective(pNewPerspective), pExplorerMDI(pNewExplorerMDI)
{
    QM_GUARD_BEGIN
    pVerticalScrollBar = new QScrollBar(Qt::Vertical, this);
    // resizeEvent() uses both bars without a null check, so they are made before the minimum size
    // and show() can bring a resize.
    pHorizontalScrollBar = new QScrollBar(Qt::Horizontal, this);
    setFocusPolicy(Qt::StrongFocus);
    Functions::setBkdBrush(this, QBrush(Qt::white, Qt::SolidPattern));
    setMinimumSize(200, 100);
    // The canvas reaches the window's forwarders before the pointer is
    // stored: until then they answer their failure values.
    MatrixGraphWorkspace* pNewWorkspace = new MatrixGraphWorkspace(this, pOrgaDB, pPerspective);
    pWorkspace = pNewWorkspace;
    show();
    raise();
    initScrollBars();
    pWorkspace->arrange();
    if (pAppWin && pAppWin->getCursorColor().isValid())
        changeToColorCursor(true);
    // Set last, so that isValid() answers false to whatever the calls above reach.
    bValid = true;
    QM_GUARD_END_VOID
}

MatrixGraph::~MatrixGraph()
{
    bValid = false;
    if (pPerspective)
        pPerspective->getMatrix()->selectAllTextBoxes(false);
    // Null already after a successful close(), where deleting does nothing. The pointer is cleared
    // before the property box is told, so getWorkspace() gives it no deleted canvas.
    delete pWorkspace;
    pWorkspace = nullptr;
    if (pAppWin)
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->perspectiveClosed(this);
}

Perspective* MatrixGraph::getPerspective() const
{
    return pPerspective;
}

bool MatrixGraph::close()
{
    QM_GUARD_BEGIN
    if (!pWorkspace)
        return true;
    if (!pWorkspace->close())
        return false;
    // The member is cleared before the delete, so code that runs while the canvas is destroyed
    // finds null and not a half-destroyed object. A second close() then simply answers true.
    MatrixGraphWorkspace* pOld = pWorkspace;
    pWorkspace = nullptr;
    delete pOld;
    return true;
    QM_GUARD_END(false)
}

// ---- scroll bars ----

void MatrixGraph::initScrollBars()
{
    QM_GUARD_BEGIN
    const int iRows = pPerspective ? pPerspective->getMatrix()->getRowCount() : 1;
    {
        const QSignalBlocker aBlock(pVerticalScrollBar);
        pVerticalScrollBar->setSingleStep(1);
        pVerticalScrollBar->setPageStep(1);
        pVerticalScrollBar->setMinimum(0);
        pVerticalScrollBar->setMaximum(iRows);
        // The greatest value is the lower end of a vertical bar, which stands for iScrolledY = 0.
        pVerticalScrollBar->setValue(iRows);
    }
    // Also the unit gridChanged() rounds the horizontal maximum down to.
    pHorizontalScrollBar->setSingleStep(12);
    pVerticalScrollBar->show();
    pVerticalScrollBar->raise();
    pHorizontalScrollBar->show();
    pHorizontalScrollBar->raise();
    // The unique connections let this method run again without a handler being called twice per
    // signal. A drag can emit both sliderMoved and valueChanged for one position; the second
    // vertical call works out a step of 0 and scroll() returns early.
    connect(pVerticalScrollBar, &QScrollBar::valueChanged, this, &MatrixGraph::scrollBarVerticalHdl,
            Qt::UniqueConnection);
    connect(pVerticalScrollBar, &QScrollBar::sliderMoved, this, &MatrixGraph::scrollBarVerticalHdl,
            Qt::UniqueConnection);
    connect(pHorizontalScrollBar, &QScrollBar::valueChanged, this, &MatrixGraph::scrollBarHorizontalHdl,
            Qt::UniqueConnection);
    connect(pHorizontalScrollBar, &QScrollBar::sliderMoved, this, &MatrixGraph::scrollBarHorizontalHdl,
            Qt::UniqueConnection);
    QM_GUARD_END_VOID
}

void MatrixGraph::resizeEvent(QResizeEvent*)
{
    QM_GUARD_BEGIN
    const int e = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    {
        const QSignalBlocker aBlock(pVerticalScrollBar);
        pVerticalScrollBar->setGeometry(width() - e, 0, e, height() - e);
        pVerticalScrollBar->setPageStep(qMax(1, height() / 2));
    }
    {
        const QSignalBlocker aBlock(pHorizontalScrollBar);
        pHorizontalScrollBar->setGeometry(0, height() - e, width() - e, e);
        pHorizontalScrollBar->setPageStep(qMax(1, width() / 2));
    }
    if (pWorkspace)
        pWorkspace->setGeometry(0, 0, qMax(0, width() - e), qMax(0, height() - e));
    // Comes last because it reads the widths of the canvas and the vertical bar set above.
    gridChanged();
    QM_GUARD_END_VOID
}

void MatrixGraph::gridChanged()
{
    QM_GUARD_BEGIN
    if (!pWorkspace || !pPerspective)
        return;
    const int iRows = pPerspective->getMatrix()->getRowCount();
    const int iVisibleWidth = pWorkspace->width() - pVerticalScrollBar->width();
    const int iNeededWidth = computeRectCoveredByObjects().width();
    {
        const QSignalBlocker aBlock(pVerticalScrollBar);
        // Only a changed range sends the view back to offset 0; a plain resize with the same row
        // count keeps the vertical position.
        const bool bChanged = pVerticalScrollBar->minimum() != 0 || pVerticalScrollBar->maximum() != iRows;
        pVerticalScrollBar->setMinimum(0);
        pVerticalScrollBar->setMaximum(iRows);
        if (bChanged && pVerticalScrollBar->isEnabled())
        {
            pVerticalScrollBar->setValue(iRows);
            iScrolledY = 0;
        }
    }
    if (iNeededWidth >= iVisibleWidth)
    {
        pHorizontalScrollBar->setEnabled(true);
        const int iStep = qMax(1, pHorizontalScrollBar->singleStep());
        // Rounded down to whole single steps, then converted by the zoom: a needed width of 1003
        // with a step of 12 gives 996 before the conversion.
        const int iMaximum = getUnzoomedInt((iNeededWidth / iStep) * iStep);
        const bool bChanged = pHorizontalScrollBar->minimum() != 0 || pHorizontalScrollBar->maximum() != iMaximum;
        pHorizontalScrollBar->setMinimum(0);
        pHorizontalScrollBar->setMaximum(iMaximum);
        if (bChanged && pHorizontalScrollBar->isEnabled() && pHorizontalScrollBar->value() != 0)
            pHorizontalScrollBar->setValue(-iScrolledX);
    }
    QM_GUARD_END_VOID
}

void MatrixGraph::scrollBarVerticalHdl(int iValue)
{
    // Turns the bar's absolute value into a step from the current offset. With a maximum of 100,
    // an offset of 10 and a new value of 85, the step is 5 and the offset becomes 15.
    scroll(0, pVerticalScrollBar->maximum() - iScrolledY - iValue);
    // Delivers update requests already posted to the canvas now, not at the event loop's next
    // turn.
    QCoreApplication::sendPostedEvents(pWorkspace, QEvent::UpdateRequest);
}

void MatrixGraph::scrollBarHorizontalHdl(int iValue)
{
    scroll(-iValue - iScrolledX, 0);
    QCoreApplication::sendPostedEvents(pWorkspace, QEvent::UpdateRequest);
}

QPair<int, int> MatrixGraph::scroll(int dx, int dy)
{
    QM_GUARD_BEGIN
    const int iOldX = iScrolledX;
    const int iOldY = iScrolledY;
    QPair<int, int> aApplied(dx, dy);
    iScrolledX = iOldX - dx;
    if (iScrolledX > 0)
    {
        iScrolledX = 0;
        aApplied.first = iOldX;
    }
    iScrolledY = iOldY + dy;
    if (iScrolledY < 0)
    {
        iScrolledY = 0;
        // Answers only the part that fitted: from offset 3, a step of -5 stops at 0 and reports
        // -3.
        aApplied.second = -iOldY;
    }
    // Nothing moved, so the canvas is not arranged again.
    if (iScrolledX == iOldX && iScrolledY == iOldY)
        return qMakePair(0, 0);
    {
        // The bars follow the offsets without scrolling a second time.
        const QSignalBlocker aBlockV(pVerticalScrollBar);
        const QSignalBlocker aBlockH(pHorizontalScrollBar);
        pVerticalScrollBar->setValue(pVerticalScrollBar->maximum() - iScrolledY);
        pHorizontalScrollBar->setValue(-iScrolledX);
    }
    if (pWorkspace)
        pWorkspace->arrange();
    return aApplied;
    QM_GUARD_END(qMakePair(0, 0))
}

void MatrixGraph::verticalScrollStep(int iRows)
{
    scroll(0, iRows);
}

void MatrixGraph::horizontalScrollStep(int iPixels)
{
    // Pixels on screen are converted to unzoomed ones, truncated: 30 at zoom 200 count as 15. The
    // factor must not be 0, as it divides.
    const int iZoom = getZoomFactor();
    scroll(-(iZoom == 100 ? iPixels : iPixels * 100 / iZoom), 0);
}

void MatrixGraph::scrollToLeftBottom()
{
    QM_GUARD_BEGIN
    if (iScrolledX != 0 || iScrolledY != 0)
    {
        // Set directly, not through scroll(), so both offsets change with a single arrange. The
        // focus below goes to the first cell even when nothing had to move.
        iScrolledX = 0;
        iScrolledY = 0;
        {
            const QSignalBlocker aBlockV(pVerticalScrollBar);
            const QSignalBlocker aBlockH(pHorizontalScrollBar);
            pVerticalScrollBar->setValue(pVerticalScrollBar->maximum());
            pHorizontalScrollBar->setValue(0);
        }
        if (pWorkspace)
            pWorkspace->arrange();
    }
    if (pWorkspace)
        pWorkspace->setFocus(Cell(0, 0), true);
    QM_GUARD_END_VOID
}

void MatrixGraph::scrollToRightBottom()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pWorkspace)
        return;
    const int iColumns = pPerspective->getMatrix()->getColumnCount();
    // Half the window's width less the width of all columns, never above 0. At 800 wide, 20
    // columns of 75 give 400 - 1500 = -1100, while 4 columns give 100, cut to 0.
    iScrolledX = qMin(0, (width() >> 1) - iColumns * pPerspective->getHorGridSize());
    iScrolledY = 0;
    {
        const QSignalBlocker aBlockV(pVerticalScrollBar);
        const QSignalBlocker aBlockH(pHorizontalScrollBar);
        pVerticalScrollBar->setValue(pVerticalScrollBar->maximum());
        pHorizontalScrollBar->setValue(-iScrolledX);
    }
    pWorkspace->setFocus(Cell(0, iColumns - 1), true);
    pWorkspace->arrange();
    QM_GUARD_END_VOID
}

QRect MatrixGraph::computeRectCoveredByObjects(bool, bool) const
{
    QM_GUARD_BEGIN
    if (!pWorkspace)
        return QRect(QPoint(0, 0), QPoint(999, 999));
    const QRect aRect = pWorkspace->computeRectCoveredByObjects();
    // An invalid rectangle is replaced as a missing canvas is. The corners are inclusive, so the
    // substitute is 1000 wide and gridChanged() always has a usable width.
    return aRect.isValid() ? aRect : QRect(QPoint(0, 0), QPoint(999, 999));
    QM_GUARD_END(QRect(QPoint(0, 0), QPoint(999, 999)))
}
