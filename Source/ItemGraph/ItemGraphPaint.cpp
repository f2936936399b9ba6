// Painting: the background, the ellipse (flat or shaded), the relation lines
// and the cards, outer rings over inner ones.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "BusinessCards/CardCover.h"
#include "BusinessCards/CardLookPaint.h"
#include "Functions/Functions.h"
#include "Graph/PaintBands.h"
#include "Graph/PaintShortcuts.h"
#include "Graph/RectsMeet.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{
bool bNamesBrokenByThePainter = false;
bool bSeparatePreparePasses = false;

// Names broken at once by one thread: each takes about as long as drawing
// a dozen cards.
constexpr int NAMES_A_PIECE = 16;

QPen graphPen(const QColor& aColor)
{
    return QPen(QBrush(aColor, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

bool ItemGraph::isBusyDatabase() const
{
    return pOrgaDB && pOrgaDB->isLoading();
}

QColor ItemGraph::ownBackgroundColor() const
{
    // The brush the toolkit would fill the window with.
    const QBrush aBrush = palette().brush(backgroundRole());
    if (bOffscreenCopy || aBrush.style() != Qt::SolidPattern || aBrush.color().alpha() != 255)
        return QColor();
    return aBrush.color();
}

void ItemGraph::updateOwnBackground()
{
    setAttribute(Qt::WA_OpaquePaintEvent, ownBackgroundColor().isValid());
}

void ItemGraph::changeEvent(QEvent* pEvent)
{
    QFrame::changeEvent(pEvent);
    if (pEvent && pEvent->type() == QEvent::PaletteChange)
        updateOwnBackground();
}

void ItemGraph::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    const QRect aRect = pEvent ? pEvent->rect() : rect();
    // The toolkit leaves the background to this paint when the attribute
    // is set; the painter is clipped to the part to paint.
    const QColor aBackground = testAttribute(Qt::WA_OpaquePaintEvent) ? ownBackgroundColor() : QColor();
    QPainter aPainter(this);
    if (isBusyDatabase() || isBusy())
    {
        if (aBackground.isValid())
            aPainter.fillRect(aRect, aBackground);
        return;
    }
    if (bShowEllipse && aEllipsoidPixmap.isNull())
        repaintEllipsoidPixmap();
    aPainter.setBackground(Functions::getBkdBrush(this));
    // A part exposed in pieces is clipped to them, which the bands are not.
    const int iBands = (!pEvent || pEvent->region().rectCount() <= 1) ? getPaintBandCount(&aPainter, aRect) : 1;
    if (iBands > 1)
    {
        aFrameBackground = aBackground;
        const bool bBanded = paintInBands(&aPainter, aRect & rect(), iBands);
        aFrameBackground = QColor();
        if (bBanded)
            return;
    }
    if (aBackground.isValid())
        aPainter.fillRect(aRect, aBackground);
    myPaint(&aPainter, aRect);
    QM_GUARD_END_VOID
}

bool ItemGraph::myPaint(QPainter* pPainter, const QRect& aRect)
{
    QM_GUARD_BEGIN
    if (isBusy() || !pPainter)
        return false;
    // The fast paint, on this thread as the bands on theirs.
    if (prepareFrame(pPainter, aRect))
    {
        // The caller's painter goes back as it came, as after the cards'
        // own paints.
        pPainter->save();
        const bool bDrawn = drawFrame(pPainter, QRect());
        pPainter->restore();
        aListFrameCards.clear();
        return bDrawn;
    }
    if (bShowEllipse)
    {
        if (bDrawEllipseIn3D)
        {
            if (!aEllipsoidPixmap.isNull())
                pPainter->drawPixmap(0, 0, aEllipsoidPixmap);
        }
        else
        {
            drawFlatEllipse(pPainter, size());
        }
    }
    // The plain paint: everything, card by card.
    if (!pStartBusinessCardControl)
        return true;
    pPainter->setPen(graphPen(aColorLines));
    const QVector<QLine> aListLines =
        pStartBusinessCardControl->getOrPaintRelationLines(pPainter, aRect, bStraightRelationLines);
    pPainter->setPen(graphPen(aColorLines));
    pPainter->setOpacity(1.0);
    pPainter->drawLines(aListLines);
    pStartBusinessCardControl->doPaint(pPainter, false);
    return pStartBusinessCardControl->paintSubControls(aRect, pPainter);
    QM_GUARD_END(false)
}

// The fast paint: the frame is prepared (everything that changes the
// graph or its cards, or belongs to this thread: what the covering cards
// hide, fonts, the names' lines, pictures as images, the relation lines
// to draw; with bands, what each card writes only of itself is done on
// the band threads) and then drawn by painters that only read, one for
// the whole frame or, in the window's own paint, one per band of rows on
// several threads. Both draw the same way: names line by line in the
// drawing thread's own copy of the card's font.

void ItemGraph::setNamesBrokenByThePainterForTests(bool bByThePainter)
{
    bNamesBrokenByThePainter = bByThePainter;
}

void ItemGraph::setSeparatePreparePassesForTests(bool bSeparate)
{
    bSeparatePreparePasses = bSeparate;
}

bool ItemGraph::prepareFrame(QPainter* pPainter, const QRect& aRect, int iBands)
{
    QM_GUARD_BEGIN
    aListFramePieces.clear();
    aListFrameCards.clear();
    aFrameEllipse = QImage();
    if (isBusy() || !pPainter || !PaintShortcuts::isEnabled() || AppWin::isCancelRequested())
        return false;
    eFrameDirection = pPainter->layoutDirection();
    aFrameSize = size();
    if (bShowEllipse && bDrawEllipseIn3D && !aEllipsoidPixmap.isNull())
        aFrameEllipse = aEllipsoidPixmap.toImage();
    if (!pStartBusinessCardControl)
        return true;
    pPainter->save();
    // The cards' fonts of the last frame stay while this painter resolves
    // them alike.
    aFrameFonts.beginFrame(pPainter);
    // What the cards would paint over is left out.
    aListPaintedCards.clear();
    // With bands, the cards are collected and their looks begun on the
    // band threads first.
    if (iBands > 1)
        aFrameCover.buildOnThreads(pPainter, pStartBusinessCardControl, aRect, &aListPaintedCards, &aFrameFonts,
                                   paintBands());
    else
    {
        CardCover::collectPainted(pStartBusinessCardControl, aRect, &aListPaintedCards);
        aFrameCover.build(pPainter, aListPaintedCards, &aFrameFonts);
    }
    // The names whose lines change are broken afterwards, each card's by
    // one thread, which writes only that card; with bands, the threads
    // also find which lines the names keep.
    aListBreakCards.clear();
    const bool bBreakLater = !bNamesBrokenByThePainter;
    const bool bNamesOnThreads = bBreakLater && iBands > 1;
    // With the names on the threads, the looks are finished there as
    // well: a look that leaves its name to finishName touches no font,
    // and each card's writes only that card (and its byte here).
    const int iPainted = static_cast<int>(aListPaintedCards.size());
    std::vector<unsigned char> aListFinished;
    if (bNamesOnThreads)
        aListFinished.assign(static_cast<size_t>(iPainted), 0);
    else
        for (BusinessCardControlItemGraph* pCard : aListPaintedCards)
            if (pCard->finishLook(aFrameFonts, eFrameDirection, bBreakLater, false))
            {
                aListFrameCards.push_back(pCard);
                if (pCard->needsNameBreak())
                    aListBreakCards.push_back(pCard);
            }
    auto finishCards = [this, &aListFinished](int iFrom, int iTo) {
        const QVector<CardFonts::ThreadFont> aListFonts = aFrameFonts.forThisThread();
        bool bFinished = true;
        for (int i = iFrom; i < iTo; ++i)
        {
            BusinessCardControlItemGraph* pCard = aListPaintedCards[static_cast<size_t>(i)];
            if (!pCard->finishLook(aFrameFonts, eFrameDirection, true, true))
                continue;
            aListFinished[static_cast<size_t>(i)] = 1;
            bFinished = pCard->finishName(aFrameFonts, eFrameDirection, aListFonts) && bFinished;
        }
        return bFinished;
    };
    auto breakNames = [this](int iFrom, int iTo) {
        const QVector<CardFonts::ThreadFont> aListFonts = aFrameFonts.forThisThread();
        bool bBroken = true;
        for (int i = iFrom; i < iTo; ++i)
            bBroken = aListBreakCards[static_cast<size_t>(i)]->breakNameLines(aListFonts) && bBroken;
        return bBroken;
    };
    // What the threads do besides the lines: the looks and names of all
    // painted cards, or the names to break.
    const int iMore = bNamesOnThreads ? iPainted : static_cast<int>(aListBreakCards.size());
    const PaintBands::DoPiece fMore = bNamesOnThreads ? PaintBands::DoPiece(finishCards) : PaintBands::DoPiece(breakNames);
    // With bands, the relation lines (each into its own slot) and the
    // names are worked out on the band threads in one start of them: the
    // lines read the cover and the cards' places, the names write only
    // their cards' lines.
    bool bLines = true;
    bool bBroken = true;
    if (iBands > 1)
    {
        ++iPreparePasses;
        bLines = pStartBusinessCardControl->collectLinePiecesOnThreads(
            aRect, bStraightRelationLines, &aFrameCover, paintBands(), &aListFramePieces,
            bSeparatePreparePasses ? 0 : iMore, NAMES_A_PIECE, fMore);
        if (bLines && bSeparatePreparePasses)
        {
            if (iMore > NAMES_A_PIECE)
            {
                ++iPreparePasses;
                bBroken = paintBands()->forEach(iMore, NAMES_A_PIECE, fMore);
            }
            else
                bBroken = fMore(0, iMore);
        }
        // The finished cards in the painted order.
        for (int i = 0; i < static_cast<int>(aListFinished.size()); ++i)
            if (aListFinished[static_cast<size_t>(i)])
                aListFrameCards.push_back(aListPaintedCards[static_cast<size_t>(i)]);
    }
    else
    {
        pStartBusinessCardControl->collectLinePieces(aRect, bStraightRelationLines, &aFrameCover, &aListFramePieces);
        bBroken = breakNames(0, static_cast<int>(aListBreakCards.size()));
    }
    aFrameCover.clear();
    aListPaintedCards.clear();
    aListBreakCards.clear();
    pPainter->restore();
    if (!bLines)
    {
        QM_LOG_ERROR("the relation lines and the names could not be prepared");
        aListFramePieces.clear();
        aListFrameCards.clear();
        return false;
    }
    if (!bBroken)
    {
        QM_LOG_ERROR("the names' lines could not be broken");
        aListFrameCards.clear();
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

PaintBands* ItemGraph::paintBands()
{
    if (!pPaintBands)
        pPaintBands = std::make_unique<PaintBands>(MAX_PAINT_BANDS);
    return pPaintBands.get();
}

void ItemGraph::drawFlatEllipse(QPainter* pPainter, const QSize& aFrame) const
{
    pPainter->setBrush(QBrush(aColorEllipse, Qt::SolidPattern));
    if (bShowEllipseBorder)
        pPainter->setPen(graphPen(aColorEllipseBorder));
    else
        pPainter->setPen(Qt::NoPen);
    pPainter->drawEllipse(QRect(QPoint(0, 0), QPoint(aFrame.width() - 1, aFrame.height() - 1)));
}

bool ItemGraph::drawFrame(QPainter* pPainter, const QRect& aBand) const
{
    // Reads the prepared frame only; logs nothing.
    if (!pPainter)
        return false;
    const bool bAll = !aBand.isValid();
    pPainter->setLayoutDirection(eFrameDirection);
    if (aFrameBackground.isValid())
        pPainter->fillRect(bAll ? QRect(QPoint(0, 0), aFrameSize) : aBand, aFrameBackground);
    if (bShowEllipse)
    {
        if (bDrawEllipseIn3D)
        {
            // A band takes only its own rows of the picture.
            if (!aFrameEllipse.isNull())
            {
                if (bAll)
                    pPainter->drawImage(0, 0, aFrameEllipse);
                else
                    pPainter->drawImage(aBand.topLeft(), aFrameEllipse, aBand);
            }
        }
        else
        {
            drawFlatEllipse(pPainter, aFrameSize);
        }
    }
    if (!pStartBusinessCardControl)
        return true;
    pPainter->setPen(graphPen(aColorLines));
    const QVector<QLine> aListLines = RelationLinePieces::draw(pPainter, aListFramePieces, aBand, aColorLines);
    pPainter->setPen(graphPen(aColorLines));
    pPainter->setOpacity(1.0);
    RelationLinePieces::drawThin(pPainter, aListLines, aBand);
    // A band's pixels are all that count of its painter's: the cards'
    // rectangles are written there only.
    CardLookPaint aCardPaint(pPainter, aBand, aFrameFonts.forThisThread());
    for (const BusinessCardControl* pCard : aListFrameCards)
    {
        const QRect& rBounds = pCard->getLookBounds();
        if (bAll || !rBounds.isValid() || RectsMeet::meet(rBounds, aBand))
            pCard->drawLook(aCardPaint);
    }
    return true;
}

bool ItemGraph::repaintEllipsoidPixmap()
{
    QM_GUARD_BEGIN
    if (width() == 0 || height() == 0 || (!bShowEllipse && !bShowEllipseBorder))
    {
        aEllipsoidPixmap = QPixmap();
        return true;
    }
    QPixmap aPixmap(size());
    aPixmap.fill(Functions::getBkdBrush(this).color());
    QPainter aPainter(&aPixmap);
    aPainter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient aGradient(aMidpoint, std::max(width(), height()) / 2);
    aGradient.setColorAt(0.0, aColorEllipse2);
    aGradient.setColorAt(1.0, aColorEllipse);
    QPainterPath aPath;
    aPath.addEllipse(QRectF(0, 0, width(), height()));
    aPainter.setBrush(aGradient);
    if (bShowEllipseBorder)
        aPainter.setPen(graphPen(aColorEllipseBorder));
    else
        aPainter.setPen(Qt::NoPen);
    aPainter.drawPath(aPath);
    aPainter.end();
    aEllipsoidPixmap = aPixmap;
    return true;
    QM_GUARD_END(false)
}
