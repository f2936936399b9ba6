/*
 * Shows a department chart with trial values and repaints it as they change. The setters write
 * into the preview set of the attached graph (the flag true in its calls), the getters read from
 * there, and the graph's own set (false) is only copied from. Painting hands the work to the
 * graph's workspace, which calculates the box sizes, arranges the boxes and draws them with the
 * painter it is given, either paintEvent's or that of a picture. Scale, line pen and background
 * are held by the widget itself, so they work without a graph too.
 */
#include "DepartmentGraph/DepartmentGraphPreview.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QLine>
#include <QPaintEvent>
#include <QPainter>
#include <QVector>

#include <algorithm>

namespace
{
// The starting pen. Its colour and width are replaced by setLinePens as soon as a background is
// set; style, cap and join stay.
QPen blackLinePen()
{
    return QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

// Takes over the graph's background but leaves its preview set untouched, so until
// setDepartmentGraph is called the getters answer with whatever that set already holds.
DepartmentGraphPreview::DepartmentGraphPreview(QWidget* pParent, PREVIEW_TYPE eNewPreviewType,
                                               DepartmentGraph* pNewDepartmentGraph)
    : QFrame(pParent), pDepartmentGraph(pNewDepartmentGraph), ePreviewType(eNewPreviewType),
      aLinePen(blackLinePen())
{
    QM_GUARD_BEGIN
    // Framed and filled also without a graph: a format page then shows the
    // sample chart on the stored background.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    Functions::setBorderColor(this, Qt::gray);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Arial"), 11));
    // A missing graph is logged but tolerated: the widget stays usable with the default
    // background.
    if (!pNewDepartmentGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        setBkdBrush(DepartmentGraph::getDefaultBkdBrush());
        return;
    }
    setBkdBrush(pNewDepartmentGraph->getBkdBrush());
    QM_GUARD_END_VOID
}

DepartmentGraphPreview::~DepartmentGraphPreview() = default;

void DepartmentGraphPreview::setDepartmentGraph(DepartmentGraph* pNewDepartmentGraph)
{
    QM_GUARD_BEGIN
    pDepartmentGraph = pNewDepartmentGraph;
    // The graph pointer is replaced before this point because the setters below write to the graph
    // held in the member; called earlier, they would change the preview set of the previous graph.
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        // The graph's own values, through the setters: each of the first
        // three re-arranges the preview set.
        setAlignment(pGraph->getAlignment(false));
        // These first arrangements still run with some values not yet copied. That does no harm to
        // the painted chart, because paintRealDepartments calculates the sizes and arranges again
        // before it draws.
        setDifX(pGraph->getDifX(false));
        setDifY(pGraph->getDifY(false));
        setDepartmentsCanBeWider(pGraph->getDepartmentsCanBeWider(false));
        setDepartmentsMultiLinesAllowed(pGraph->getDepartmentsMultiLinesAllowed(false));
        setMaxDepartmentChars(pGraph->getMaxDepartmentChars(false));
        setShowManager(pGraph->getDepartmentsShowManager(false));
        setShowMemberCount(pGraph->getDepartmentsShowMemberCount(false));
        setShowMembers(pGraph->getDepartmentsShowMembers(false));
        setShowManagerBusinessCardsOnly(pGraph->getDepartmentsShowManagerBusinessCardsOnly(false));
        setZoomFactor(pGraph->getZoomFactor(false));
        setBkdBrush(pGraph->getBkdBrush());
        // This replaces the pen that setBkdBrush has just coloured, so setLinePens has to run once
        // more below.
        aLinePen = pGraph->getLinePen();
        pGraph->resetPreviewValues();
    }
    else
    {
        setAlignment(DepartmentGraph::getDefaultAlignment());
        setDifX(DepartmentGraph::getDefaultDifX());
        setDifY(DepartmentGraph::getDefaultDifY());
        setDepartmentsCanBeWider(DepartmentGraph::getDefaultDepartmentsCanBeWider());
        setDepartmentsMultiLinesAllowed(DepartmentGraph::getDefaultDepartmentsMultiLineAllowed());
        setMaxDepartmentChars(DepartmentGraph::getDefaultMaxChars());
        setShowManager(DepartmentGraph::getDefaultShowManager());
        setShowMemberCount(DepartmentGraph::getDefaultShowMemberCount());
        setZoomFactor(100);
        setBkdBrush(DepartmentGraph::getDefaultBkdBrush());
        aLinePen = blackLinePen();
    }
    // Must follow both branches, as each assigns a whole new pen. The colour is then chosen by the
    // brush the widget really has.
    setLinePens(Functions::getBkdBrush(this));
    update();
    QM_GUARD_END_VOID
}

// False means either that there is no graph or that the workspace reported failure; only
// setAlignment passes the difference between success and failure on.
bool DepartmentGraphPreview::arrangeGraph()
{
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph && pGraph->getWorkspace()->arrange(this, false);
}

// ---------------------------------------------------------------------------
// Setters

bool DepartmentGraphPreview::setAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment)
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    if (!pGraph)
        return false;
    // The value is stored before arranging, since the workspace lays the boxes out from the
    // preview set. It stays stored even when the arrangement fails; then just the repaint is left
    // out.
    pGraph->setAlignment(eAlignment, true);
    const bool bResult = arrangeGraph();
    if (bResult)
        update();
    return bResult;
    QM_GUARD_END(false)
}

// Unlike setAlignment it repaints whatever the arrangement returns, and also without a graph.
void DepartmentGraphPreview::setDifX(int iDifX)
{
    QM_GUARD_BEGIN
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        pGraph->setDifX(iDifX, true);
        arrangeGraph();
    }
    update();
    QM_GUARD_END_VOID
}

void DepartmentGraphPreview::setDifY(int iDifY)
{
    QM_GUARD_BEGIN
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        pGraph->setDifY(iDifY, true);
        arrangeGraph();
    }
    update();
    QM_GUARD_END_VOID
}

// The percentage is kept twice: as a factor for paintEvent's painter (75 gives 0.75) and as a
// whole number in the preview set, where getZoomFactor and the workspace find it. Both must change
// together, or boxes and painter would disagree. No arrangement is needed here.
void DepartmentGraphPreview::setZoomFactor(int iZoom)
{
    QM_GUARD_BEGIN
    fScale = float(iZoom) * 0.01f;
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setZoomFactor(iZoom, true);
    update();
    QM_GUARD_END_VOID
}

// This setter and the following ones up to the font colour only store their value, without
// arranging or repainting. The change shows at the next paint, when sizes and positions are worked
// out anew, so after a group of them the caller has to ask for one update().
void DepartmentGraphPreview::setMinControlSize(const QSize& aSize)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setMinDepartmentControlSize(aSize, true);
}

void DepartmentGraphPreview::setMaxDepartmentChars(int iMaxChars)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setMaxDepartmentChars(iMaxChars, true);
}

void DepartmentGraphPreview::setDepartmentsCanBeWider(bool bCanBeWider)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDepartmentsCanBeWider(bCanBeWider, true);
}

void DepartmentGraphPreview::setDepartmentsMultiLinesAllowed(bool bMultiLines)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDepartmentsMultiLinesAllowed(bMultiLines, true);
}

void DepartmentGraphPreview::setDepartmentsCanBeHigher(bool bCanBeHigher)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDepartmentsCanBeHigher(bCanBeHigher, true);
}

void DepartmentGraphPreview::setShowManager(bool bShow)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDepartmentsShowManager(bShow, true);
}

void DepartmentGraphPreview::setShowMemberCount(bool bShow)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDepartmentsShowMemberCount(bShow, true);
}

void DepartmentGraphPreview::setShowMembers(bool bShow)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDepartmentsShowMembers(bShow, true);
}

void DepartmentGraphPreview::setShowManagerBusinessCardsOnly(bool bOnly)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDepartmentsShowManagerBusinessCardsOnly(bOnly, true);
}

void DepartmentGraphPreview::setDefaultDepartmentColor(const QColor& aColor)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDefaultDepartmentColor(aColor, true);
}

void DepartmentGraphPreview::setDefaultDepartmentFontColor(const QColor& aColor)
{
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        pGraph->setDefaultDepartmentFontColor(aColor, true);
}

// The pen is adjusted together with the background, because lines in the old colour could vanish
// on the new one. The graph's own brush is not changed.
void DepartmentGraphPreview::setBkdBrush(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    Functions::setBkdBrush(this, aBrush);
    setLinePens(aBrush);
    update();
    QM_GUARD_END_VOID
}

void DepartmentGraphPreview::setLinePens(const QBrush& aBrush)
{
    aLinePen.setColor(Functions::isThisADarkColor(aBrush.color()) ? Qt::white : Qt::black);
    // Width 0 makes a cosmetic pen in Qt: lines stay one pixel wide at every zoom, where a width
    // of 1 would be scaled along with the painter.
    aLinePen.setWidth(0);
}

bool DepartmentGraphPreview::isDarkBackground() const
{
    // Asks for the brush set on this widget and not for the graph's, using the same test as
    // setLinePens, so the answer agrees with the line colour chosen from that brush.
    return Functions::isThisADarkColor(Functions::getBkdBrush(const_cast<DepartmentGraphPreview*>(this)).color());
}

// ---------------------------------------------------------------------------
// Getters

ENUM_DEPARTMENT_GRAPH_ALIGNMENT DepartmentGraphPreview::getAlignment() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    // Without a graph this and the getters below return values written here; they do not ask the
    // DepartmentGraph defaults that setDepartmentGraph uses.
    return pGraph ? pGraph->getAlignment(true) : DGA_SIDE_BY_SIDE;
}

int DepartmentGraphPreview::getDifX() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getDifX(true) : 15;
}

int DepartmentGraphPreview::getDifY() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getDifY(true) : 20;
}

int DepartmentGraphPreview::getZoomFactor() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getZoomFactor(true) : 100;
}

int DepartmentGraphPreview::getMaxDepartmentChars() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getMaxDepartmentChars(true) : 60;
}

bool DepartmentGraphPreview::isShowManager() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getDepartmentsShowManager(true) : true;
}

bool DepartmentGraphPreview::isShowMemberCount() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getDepartmentsShowMemberCount(true) : true;
}

bool DepartmentGraphPreview::isDepartmentsCanBeWider() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    // Without a graph the three size options answer false, while the options for showing manager,
    // member count and name parts answer true.
    return pGraph && pGraph->getDepartmentsCanBeWider(true);
}

bool DepartmentGraphPreview::isDepartmentsMultiLinesAllowed() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph && pGraph->getDepartmentsMultiLinesAllowed(true);
}

bool DepartmentGraphPreview::isDepartmentsCanBeHigher() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph && pGraph->getDepartmentsCanBeHigher(true);
}

bool DepartmentGraphPreview::isShowHierarchicalNameParts() const
{
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    // The one getter that passes no preview flag: the graph has a single value for this, so a
    // preview cannot try out another.
    return pGraph ? pGraph->isShowHierarchicalNameParts() : true;
}

QColor DepartmentGraphPreview::getDefaultDepartmentBkdColor() const
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getDefaultDepartmentBkdColor(true) : QColor(Qt::white);
    QM_GUARD_END(QColor(Qt::white))
}

QColor DepartmentGraphPreview::getDefaultDepartmentFontColor() const
{
    QM_GUARD_BEGIN
    const DepartmentGraph* pGraph = pDepartmentGraph.data();
    return pGraph ? pGraph->getDefaultDepartmentFontColor(true) : QColor(Qt::black);
    QM_GUARD_END(QColor(Qt::black))
}

// ---------------------------------------------------------------------------
// Painting

void DepartmentGraphPreview::paintEvent(QPaintEvent* pEvent)
{
    // Nothing is painted, not even the frame, while the application shuts down or the current
    // database is missing or closing, since the departments to be drawn come from that data.
    QM_GUARD_BEGIN
    if (QCoreApplication::closingDown() || (pAppWin && pAppWin->bClosing))
        return;
    const Databases* pDatabases = pAppWin ? pAppWin->getDatabases() : nullptr;
    const OrganizationDB* pCurrent = pDatabases ? pDatabases->pCurrentOrgaDB : nullptr;
    if (!pCurrent || pCurrent->isClosing())
        return;
    QFrame::paintEvent(pEvent);
    QPainter aPainter(this);
    // The scale is set before the shift further down, so the shift counts in chart units, the unit
    // getFormatPageShift returns.
    aPainter.scale(fScale, fScale);
    aOutputRect = pEvent->rect();
    // The preview stays with the graph it was attached to, also when
    // another database is current: a format page must never show, nor
    // apply, another graph's values.
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        aPainter.setBackground(pGraph->getBkdBrush());
        // A format page shows the top of the chart, not its empty corner.
        const QPoint aShift = getFormatPageShift();
        aPainter.translate(-aShift);
        // Moving the painter left by the shift brings a part further right into view, so the
        // rectangle goes the opposite way: with a shift of 300 a full repaint starts at 300 in the
        // chart.
        QPaintEvent aShifted(pEvent->rect().translated(aShift));
        paintRealDepartments(false, &aPainter, &aShifted);
    }
    else
    {
        bFieldsAllowed = true;
        paintFicticiousDepartments(&aPainter);
    }
    QM_GUARD_END_VOID
}

QPoint DepartmentGraphPreview::getFormatPageShift() const
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    // The scale is also a divisor below, so zero and negative values are turned away here.
    if (ePreviewType != PT_FORMAT_PAGE || !pGraph || fScale <= 0)
        return QPoint(0, 0);
    // The topmost box (the leftmost of a row) in the middle of the frame.
    const DepartmentControl* pTop = nullptr;
    for (const DepartmentControl* pControl : pGraph->getWorkspace()->getDepartmentControls())
    {
        if (!pControl->isVisible(true))
            continue;
        const QRect aRect = pControl->rect(true);
        // Height decides first and the left edge only between boxes of equal height: of boxes at
        // (200, 10), (50, 10) and (0, 80) the second is taken.
        if (!pTop || aRect.top() < pTop->rect(true).top() ||
            (aRect.top() == pTop->rect(true).top() && aRect.left() < pTop->rect(true).left()))
            pTop = pControl;
    }
    if (!pTop)
        return QPoint(0, 0);
    // Half the frame's width in chart units: 400 pixels at scale 0.5 give 400. A box centred at
    // 700 then needs a shift of 300 and appears at (700 - 300) * 0.5 = 200, the middle of the
    // frame.
    const int iHalfWidth = int(width() / (2 * fScale));
    // The shift is never negative, so a chart whose top box already stands left of the middle is
    // not pushed to the right. The height is left alone.
    return QPoint(std::max(0, pTop->rect(true).center().x() - iHalfWidth), 0);
    QM_GUARD_END(QPoint(0, 0))
}

// The order matters: box sizes first, then the arrangement that places boxes of those sizes, then
// the connecting lines between the places, and last the boxes, which so cover the line ends. A
// missing graph, painter or event gives false with nothing drawn.
bool DepartmentGraphPreview::paintRealDepartments(bool bWhiteBackground, QPainter* pPainter, QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    bPainted = false;
    bFieldsAllowed = false;
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    if (!pGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return false;
    }
    if (!pPainter || !pEvent)
        return false;
    DepartmentGraphWorkspace* pWorkspace = pGraph->getWorkspace();
    calculateControlSizes(pPainter->fontMetrics());
    // Changes the pen of the preview itself, so it stays black until setLinePens runs again; it
    // must therefore come after setDepartmentGraph, which chooses the colour by the background.
    if (bWhiteBackground)
        aLinePen.setColor(Qt::black);
    // Only the size is converted to chart units; the corner is taken as it stands.
    aOutputRect = QRect(pEvent->rect().topLeft(), getUnzoomedSize(pEvent->rect().size()));
    arrangeGraph();
    // The dotted staff connectors take their colour from the pen the
    // painter holds: on a white picture of a dark chart they are black too.
    pPainter->setPen(aLinePen);
    const QVector<QLine> aLines = pWorkspace->getOrPaintRelationLines(pPainter, true);
    if (!aLines.isEmpty())
    {
        // Set again because the call above had the same painter for the dotted connectors and may
        // have left another pen in it.
        pPainter->setPen(aLinePen);
        pPainter->drawLines(aLines);
        bPainted = true;
    }
    bFieldsAllowed = true;
    // Pictures rendered off screen show no +/- fields.
    if (pWorkspace->paintDepartmentControls(pEvent->rect(), pPainter, true, ePreviewType == PT_FORMAT_PAGE))
        bPainted = true;
    return bPainted;
    QM_GUARD_END(false)
}

QSize DepartmentGraphPreview::getUnzoomedSize(const QSize& aSize) const
{
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    if (!pGraph)
        return aSize;
    const float fZoom = pGraph->getWorkspace()->getZoomScale();
    if (fZoom <= 0.0f)
        return aSize;
    // Dividing by the zoom widens the area when the chart is shown small: 400 x 300 at 0.5 covers
    // 800 x 600 chart units. Fractions are cut off. Without a graph or with a zoom of zero or less
    // the size is returned unchanged.
    return QSize(int(float(aSize.width()) / fZoom), int(float(aSize.height()) / fZoom));
}

void DepartmentGraphPreview::calculateControlSizes(const QFontMetrics& rFontMetrics)
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    if (!pGraph)
    {
        QM_WARN_NULL(pDepartmentGraph);
        return;
    }
    // Box sizes follow from the text they hold, so the metrics must be those of the painter that
    // will draw them; paintRealDepartments passes its own.
    pGraph->getWorkspace()->calculateControlSizes(rFontMetrics, true);
    QM_GUARD_END_VOID
}
