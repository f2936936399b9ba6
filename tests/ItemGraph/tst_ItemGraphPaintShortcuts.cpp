#include "tst_ItemGraphPaintShortcuts.h"

#include "GraphFixture.h"

#include "../support/TestSupport.h"

#include "SampleOrganization.h"

#include "BusinessCards/CardCover.h"
#include "BusinessCards/CardFonts.h"
#include "BusinessCards/CardLookPaint.h"
#include "BusinessCards/RelationLinePieces.h"
#include "Databases/Databases.h"
#include "Functions/Functions.h"
#include "Graph/PaintBands.h"
#include "Graph/PaintShortcuts.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSettings>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
QImage paintGraph(ItemGraph* pGraph, bool bShortcuts, const QRect& aRect,
                  QImage::Format eFormat = QImage::Format_RGB32)
{
    PaintShortcuts::setEnabledForTests(bShortcuts);
    QImage aImage(pGraph->size(), eFormat);
    aImage.fill(QColor(40, 120, 60));
    QPainter aPainter(&aImage);
    aPainter.setBackground(QBrush(Qt::white));
    const bool bPainted = pGraph->myPaint(&aPainter, aRect);
    aPainter.end();
    PaintShortcuts::setEnabledForTests(true);
    return bPainted ? aImage : QImage();
}

// The graph painted as a widget, through its paint event, the way a
// window paints it when it lies at aOffset in the window.
QImage renderGraph(ItemGraph* pGraph, bool bShortcuts, const QPoint& aOffset)
{
    PaintShortcuts::setEnabledForTests(bShortcuts);
    QImage aImage(pGraph->size() + QSize(aOffset.x(), aOffset.y()), QImage::Format_ARGB32_Premultiplied);
    aImage.fill(QColor(40, 120, 60));
    pGraph->render(&aImage, aOffset);
    PaintShortcuts::setEnabledForTests(true);
    return aImage;
}

// The graph prepared with a painter on an image filled as paintGraph's,
// then drawn in iBands bands of aRect into a copy of that image.
QImage paintGraphInBands(ItemGraph* pGraph, const QRect& aRect, int iBands, QImage::Format eFormat)
{
    QImage aImage(pGraph->size(), eFormat);
    aImage.fill(QColor(40, 120, 60));
    QImage aFrame = aImage.copy();
    QPainter aPrepare(&aImage);
    aPrepare.setBackground(QBrush(Qt::white));
    const bool bPainted =
        pGraph->prepareFrame(&aPrepare, aRect, iBands) && pGraph->drawFrameInBands(&aFrame, aRect, iBands);
    aPrepare.end();
    return bPainted ? aFrame : QImage();
}

// The pixels of the window's backing store where the graph lies, after a
// paint event of the whole graph.
QImage repaintOnScreen(ItemGraph* pGraph, bool bShortcuts)
{
    PaintShortcuts::setEnabledForTests(bShortcuts);
    pGraph->repaint();
    PaintShortcuts::setEnabledForTests(true);
    QBackingStore* pStore = pGraph->backingStore();
    if (!pStore || !pStore->paintDevice() || pStore->paintDevice()->devType() != QInternal::Image)
        return QImage();
    const QImage* pDevice = static_cast<const QImage*>(pStore->paintDevice());
    const QPoint aOffset = pGraph->mapTo(pGraph->window(), QPoint(0, 0));
    return pDevice->copy(QRect(aOffset, pGraph->size()));
}

// The fixture's graph inside a larger window at aPos, as in the program,
// where the document window's backing store is larger than the graph. The
// fixture frees the graph: it goes back out of the window, also when a
// check fails on the way.
struct GraphInWindow
{
    GraphInWindow(ItemGraph* pNewGraph, const QSize& aMargin, const QPoint& aPos) : pGraph(pNewGraph)
    {
        aWindow.resize(pGraph->size() + aMargin);
        pGraph->setParent(&aWindow);
        pGraph->move(aPos);
    }
    ~GraphInWindow() { pGraph->setParent(nullptr); }
    GraphInWindow(const GraphInWindow&) = delete;
    GraphInWindow& operator=(const GraphInWindow&) = delete;

    QWidget aWindow;
    ItemGraph* pGraph;
};

bool containsColor(const QImage& rImage, const QColor& aColor)
{
    const QImage aImage = rImage.convertToFormat(QImage::Format_RGB32);
    const QRgb iColor = aColor.rgb();
    for (int y = 0; y < aImage.height(); ++y)
    {
        const QRgb* pLine = reinterpret_cast<const QRgb*>(aImage.constScanLine(y));
        if (std::find(pLine, pLine + aImage.width(), iColor) != pLine + aImage.width())
            return true;
    }
    return false;
}

QString firstDifference(const QImage& rPlain, const QImage& rFast)
{
    if (rPlain.size() != rFast.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < rPlain.height(); ++y)
        for (int x = 0; x < rPlain.width(); ++x)
            if (rPlain.pixel(x, y) != rFast.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2)").arg(x).arg(y);
    return QString();
}

// A frame painted in a test's step: its pixels, every card's name lines
// (nameLines) and, where the test reads them, the cards' bounds.
struct PaintedFrame
{
    QImage aImage;
    QStringList aListNames;
    QVector<QRect> aListBounds;
};

// Whether the frames of two ways of painting the same steps agree, line by
// line, bound by bound and pixel by pixel; each expected frame has more
// than iMinNames name lines.
void compareFrames(const QVector<PaintedFrame>& rListExpected, const QVector<PaintedFrame>& rListActual,
                   int iMinNames)
{
    QCOMPARE(rListActual.size(), rListExpected.size());
    for (int iStep = 0; iStep < rListExpected.size(); ++iStep)
    {
        const PaintedFrame& rExpected = rListExpected.at(iStep);
        const PaintedFrame& rActual = rListActual.at(iStep);
        QVERIFY2(rExpected.aListNames.size() > iMinNames, qPrintable(QString::number(rExpected.aListNames.size())));
        for (int i = 0; i < std::min(rExpected.aListNames.size(), rActual.aListNames.size()); ++i)
            QVERIFY2(rActual.aListNames.at(i) == rExpected.aListNames.at(i),
                     qPrintable(QStringLiteral("step %1:\n%2\ninstead of\n%3")
                                    .arg(iStep)
                                    .arg(rActual.aListNames.at(i), rExpected.aListNames.at(i))));
        QCOMPARE(rActual.aListNames.size(), rExpected.aListNames.size());
        QCOMPARE(rActual.aListBounds, rExpected.aListBounds);
        QVERIFY2(rActual.aImage == rExpected.aImage,
                 qPrintable(QStringLiteral("step %1: ").arg(iStep) + firstDifference(rExpected.aImage, rActual.aImage)));
    }
}

// Every card below pCard, depth first.
void forEachCard(BusinessCardControlItemGraph* pCard, const std::function<void(BusinessCardControlItemGraph*)>& rDo)
{
    if (!pCard)
        return;
    rDo(pCard);
    for (int i = 0; i < pCard->countSubBusinessCards(); ++i)
        forEachCard(pCard->getSubBusinessCard(i), rDo);
}

// Every third card faded, every fifth from the first selected.
void fadeAndSelectSome(ItemGraph* pGraph, bool bFaded, bool bSelected)
{
    int iCard = 0;
    forEachCard(pGraph->getStartBusinessCardControl(), [&](BusinessCardControlItemGraph* pCard) {
        ++iCard;
        if (bFaded && iCard % 3 == 0)
            pCard->setItemDisplayState(IDS_FADED, false, false);
        if (bSelected && iCard % 5 == 1)
            pCard->setSelected(true);
    });
}

// A department tree below "Root", iWidth children to a department, iDepth
// levels deep.
void makeTree(GraphFixture& rFixture, const QString& strPath, int iWidth, int iDepth)
{
    rFixture.department(strPath);
    if (iDepth == 0)
        return;
    for (int i = 0; i < iWidth; ++i)
        makeTree(rFixture, strPath + QStringLiteral("\\Unit %1 of %2 abc def").arg(i).arg(iDepth), iWidth,
                 iDepth - 1);
}

QString sampleFile()
{
    static QString strFile;
    if (strFile.isEmpty())
    {
        strFile = TestSupport::newEmptyDir(QStringLiteral("paint-sample")) + QStringLiteral("/Sample.xml");
        SampleOrganizationOptions aOptions;
        QString strError;
        if (!SampleOrganization::write(strFile, aOptions, &strError))
            qWarning() << "sample not written:" << strError;
    }
    return strFile;
}
// The format the graph reads when it is made: six levels, the line shape
// and whether cards are framed (framed is the default).
void writeGraphSettings(bool bStraight, bool bFramed)
{
    QSettings aSettings;
    aSettings.beginGroup(QStringLiteral("ItemGraph"));
    aSettings.setValue(QStringLiteral("MaxLevel"), 6);
    aSettings.setValue(QStringLiteral("StraightRelationLines"), bStraight);
    aSettings.setValue(QStringLiteral("ShowBCRectangles"), bFramed);
    aSettings.endGroup();
    aSettings.sync();
}

// A graph of the sample's board or of a 1,365-department tree, loaded with
// the format writeGraphSettings writes.
bool loadGraph(GraphFixture& rFixture, bool bSample)
{
    if (!bSample)
    {
        makeTree(rFixture, QStringLiteral("Root"), 4, 5);
        return rFixture.graph()->setItem(rFixture.department(QStringLiteral("Root")));
    }
    OrganizationDB* pSample = rFixture.window()->getDatabases()->loadXMLDatabase(sampleFile());
    Department* pCentre = pSample ? pSample->getDepartmentBySortKey(QStringLiteral("Board")) : nullptr;
    return pCentre && rFixture.graph()->setItem(pCentre);
}

// loadGraph, with the plane then shifted by aShift.
bool loadGraphAt(GraphFixture& rFixture, bool bSample, const QPointF& aShift)
{
    return loadGraph(rFixture, bSample) &&
           (aShift.isNull() || rFixture.graph()->shiftControls(float(aShift.x()), float(aShift.y()), QPoint()));
}

// Every card's name lines as the last preparation left them, card by
// card, described so that a difference tells where it lies.
QStringList nameLines(ItemGraph* pGraph)
{
    QStringList aListLines;
    int iCard = 0;
    forEachCard(pGraph->getStartBusinessCardControl(), [&](BusinessCardControlItemGraph* pCard) {
        ++iCard;
        for (const CardTextLayout::PreparedLine& rLine : pCard->getPreparedNameLines())
        {
            QString strGlyphs;
            for (int i = 0; i < rLine.aListGlyphs.size(); ++i)
                strGlyphs += QStringLiteral(" %1@%2,%3")
                                 .arg(rLine.aListGlyphs.at(i))
                                 .arg(rLine.aListPositions.at(i).x(), 0, 'g', 17)
                                 .arg(rLine.aListPositions.at(i).y(), 0, 'g', 17);
            aListLines.append(QStringLiteral("card %1 \"%2\": \"%3\" at %4,%5:%6")
                                  .arg(iCard)
                                  .arg(pCard->getDisplayName(), rLine.strText)
                                  .arg(rLine.aBase.x(), 0, 'g', 17)
                                  .arg(rLine.aBase.y(), 0, 'g', 17)
                                  .arg(strGlyphs));
        }
    });
    return aListLines;
}

// One step of a test's drag: the plane shifted by rStep (none for a null
// step), the frame painted in iBands bands, and what it showed.
bool paintStep(ItemGraph* pGraph, const QPointF& rStep, int iBands, PaintedFrame* pFrame)
{
    if (!rStep.isNull() && !pGraph->shiftControls(float(rStep.x()), float(rStep.y()), QPoint()))
        return false;
    pFrame->aImage = paintGraphInBands(pGraph, QRect(QPoint(0, 0), pGraph->size()), iBands, QImage::Format_RGB32);
    pFrame->aListNames = nameLines(pGraph);
    forEachCard(pGraph->getStartBusinessCardControl(),
                [&](BusinessCardControlItemGraph* pCard) { pFrame->aListBounds.append(pCard->getLookBounds()); });
    return !pFrame->aImage.isNull();
}


// The pieces of the relation lines, one line of text each.
QStringList describePieces(const QVector<RelationLinePiece>& aListPieces)
{
    QStringList aListTexts;
    for (const RelationLinePiece& r : aListPieces)
        aListTexts.append(QStringLiteral("%1 w%2 o%3 a%4,%5 b%6,%7 c%8,%9 [%10,%11 %12x%13]")
                              .arg(int(r.eKind))
                              .arg(r.iWidth)
                              .arg(r.fOpacity)
                              .arg(r.a.x())
                              .arg(r.a.y())
                              .arg(r.b.x())
                              .arg(r.b.y())
                              .arg(r.c.x())
                              .arg(r.c.y())
                              .arg(r.aBounds.x())
                              .arg(r.aBounds.y())
                              .arg(r.aBounds.width())
                              .arg(r.aBounds.height()));
    return aListTexts;
}

// The rows of a test that paints the sample and the large tree on one
// thread and in iBands bands.
void addGraphsOnOneThreadAndInBands(int iBands)
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<int>("iBands");

    const QString strBands = QStringLiteral("%1 bands").arg(iBands);
    QTest::newRow("sample, one thread") << true << 1;
    QTest::newRow(qPrintable(QStringLiteral("sample, ") + strBands)) << true << iBands;
    QTest::newRow("tree, one thread") << false << 1;
    QTest::newRow(qPrintable(QStringLiteral("tree, ") + strBands)) << false << iBands;
}
} // namespace

void TestItemGraphPaintShortcuts::init()
{
    TestSupport::resetSettings();
    PaintShortcuts::setEnabledForTests(true);
}

void TestItemGraphPaintShortcuts::cleanup()
{
    PaintShortcuts::setEnabledForTests(true);
    ItemGraph::setNamesBrokenByThePainterForTests(false);
    CardFonts::setKeysUsedForTests(true);
    ItemGraph::setScreenPlacesOnOneThreadForTests(false);
    ItemGraph::setSeparatePreparePassesForTests(false);
}

void TestItemGraphPaintShortcuts::sameAsThePlainPaint_data()
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<bool>("bStraight");
    QTest::addColumn<bool>("bFramed");
    QTest::addColumn<bool>("bFaded");
    QTest::addColumn<bool>("bSelected");
    QTest::addColumn<QPointF>("aShift");
    QTest::addColumn<QRect>("aRect");
    QTest::addColumn<int>("eFormat");

    const QRect aAll(0, 0, 800, 600);
    const int eRgb = QImage::Format_RGB32;
    QTest::newRow("sample, curved") << true << false << true << false << false << QPointF() << aAll << eRgb;
    QTest::newRow("sample, straight, faded and selected")
        << true << true << true << true << true << QPointF(-60, 25) << aAll << eRgb;
    QTest::newRow("tree, curved") << false << false << true << false << false << QPointF() << aAll << eRgb;
    QTest::newRow("tree, straight") << false << true << true << false << false << QPointF() << aAll << eRgb;
    QTest::newRow("tree, shifted") << false << false << true << false << false << QPointF(140, -75) << aAll << eRgb;
    QTest::newRow("tree, faded cards") << false << false << true << true << false << QPointF(20, 10) << aAll << eRgb;
    QTest::newRow("tree, selected cards") << false << true << true << false << true << QPointF() << aAll << eRgb;
    QTest::newRow("tree, without frames") << false << false << false << false << false << QPointF() << aAll << eRgb;
    QTest::newRow("tree, part of the widget")
        << false << false << true << true << true << QPointF(-30, 40) << QRect(410, 120, 300, 260) << eRgb;
    // Cards that reach over the edges of the widget.
    QTest::newRow("tree, across the edges")
        << false << false << true << false << true << QPointF(-330, 190) << aAll << eRgb;
    QTest::newRow("tree, premultiplied") << false << true << true << false << false << QPointF(35, -20) << aAll
                                         << int(QImage::Format_ARGB32_Premultiplied);
}

void TestItemGraphPaintShortcuts::sameAsThePlainPaint()
{
    QFETCH(bool, bSample);
    QFETCH(bool, bStraight);
    QFETCH(bool, bFramed);
    QFETCH(bool, bFaded);
    QFETCH(bool, bSelected);
    QFETCH(QPointF, aShift);
    QFETCH(QRect, aRect);
    QFETCH(int, eFormat);

    writeGraphSettings(bStraight, bFramed);

    GraphFixture f;
    QVERIFY(loadGraph(f, bSample));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->getStartBusinessCardControl()->countAllBusinessCards() > (bSample ? 20 : 1000));
    if (!aShift.isNull())
        QVERIFY(pGraph->shiftControls(float(aShift.x()), float(aShift.y()), QPoint()));
    fadeAndSelectSome(pGraph, bFaded, bSelected);

    const auto eImageFormat = static_cast<QImage::Format>(eFormat);
    const QImage aPlain = paintGraph(pGraph, false, aRect, eImageFormat);
    const QImage aFast = paintGraph(pGraph, true, aRect, eImageFormat);
    QVERIFY(!aPlain.isNull());
    QVERIFY2(aPlain == aFast, qPrintable(firstDifference(aPlain, aFast)));
    // A second fast paint keeps what the first one kept, and still agrees.
    QVERIFY2(paintGraph(pGraph, true, aRect, eImageFormat) == aPlain, "second paint");
    // The paint event paints the same way, also where the widget lies
    // inside a window.
    for (const QPoint& rOffset : {QPoint(0, 0), QPoint(37, 21)})
    {
        const QImage aPlainWidget = renderGraph(pGraph, false, rOffset);
        const QImage aFastWidget = renderGraph(pGraph, true, rOffset);
        QVERIFY2(aPlainWidget == aFastWidget, qPrintable(firstDifference(aPlainWidget, aFastWidget)));
    }
}

void TestItemGraphPaintShortcuts::piecesSameAsTheWhole_data()
{
    QTest::addColumn<bool>("bStraight");
    QTest::addColumn<bool>("bShortcuts");
    QTest::addColumn<int>("iPieces");
    QTest::newRow("straight, 7 pieces") << true << true << 7;
    QTest::newRow("straight, plain, 7 pieces") << true << false << 7;
    QTest::newRow("straight, 23 pieces") << true << true << 23;
    QTest::newRow("curved, 9 pieces") << false << true << 9;
}

void TestItemGraphPaintShortcuts::piecesSameAsTheWhole()
{
    QFETCH(bool, bStraight);
    QFETCH(bool, bShortcuts);
    QFETCH(int, iPieces);

    writeGraphSettings(bStraight, true);
    GraphFixture f;
    makeTree(f, QStringLiteral("Root"), 4, 5);
    QVERIFY(f.graph()->setItem(f.department(QStringLiteral("Root"))));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->shiftControls(25.0f, -15.0f, QPoint()));

    const QImage aWhole = paintGraph(pGraph, bShortcuts, pGraph->rect());
    QVERIFY(!aWhole.isNull());
    // Horizontal pieces, each painted with the painter clipped to it, as
    // the paint event of an exposed piece is.
    PaintShortcuts::setEnabledForTests(bShortcuts);
    QImage aPieces(pGraph->size(), QImage::Format_RGB32);
    aPieces.fill(QColor(40, 120, 60));
    const int iHeight = pGraph->height();
    for (int i = 0; i < iPieces; ++i)
    {
        const int iTop = iHeight * i / iPieces;
        const QRect aPiece(0, iTop, pGraph->width(), iHeight * (i + 1) / iPieces - iTop);
        QPainter aPainter(&aPieces);
        aPainter.setBackground(QBrush(Qt::white));
        aPainter.setClipRect(aPiece);
        QVERIFY(pGraph->myPaint(&aPainter, aPiece));
    }
    PaintShortcuts::setEnabledForTests(true);
    QVERIFY2(aPieces == aWhole, qPrintable(firstDifference(aWhole, aPieces)));
}

void TestItemGraphPaintShortcuts::namesBrokenAsByThePainter_data()
{
    addGraphsOnOneThreadAndInBands(8);
}

void TestItemGraphPaintShortcuts::namesBrokenAsByThePainter()
{
    QFETCH(bool, bSample);
    QFETCH(int, iBands);

    // The same frames of the same graph, first with the names broken by
    // the painter's font as each card is prepared, then by the threads.
    const QVector<QPointF> aListSteps = {QPointF(), QPointF(13, -7), QPointF(-29, 17), QPointF(140, -75)};
    QVector<QStringList> aListByThePainter;
    QVector<QStringList> aListByTheThreads;
    for (bool bByThePainter : {true, false})
    {
        writeGraphSettings(false, true);
        GraphFixture f;
        QVERIFY(loadGraph(f, bSample));
        ItemGraph* pGraph = f.graph();
        ItemGraph::setNamesBrokenByThePainterForTests(bByThePainter);
        for (const QPointF& rStep : aListSteps)
        {
            PaintedFrame aFrame;
            QVERIFY(paintStep(pGraph, rStep, iBands, &aFrame));
            (bByThePainter ? aListByThePainter : aListByTheThreads).append(aFrame.aListNames);
        }
        ItemGraph::setNamesBrokenByThePainterForTests(false);
    }
    for (int iStep = 0; iStep < aListSteps.size(); ++iStep)
    {
        const QStringList& rExpected = aListByThePainter.at(iStep);
        const QStringList& rActual = aListByTheThreads.at(iStep);
        // Most cards of the frame show their names.
        QVERIFY2(rExpected.size() > (bSample ? 20 : 400), qPrintable(QString::number(rExpected.size())));
        for (int i = 0; i < std::min(rExpected.size(), rActual.size()); ++i)
            QVERIFY2(rActual.at(i) == rExpected.at(i),
                     qPrintable(QStringLiteral("step %1:\n%2\ninstead of\n%3").arg(iStep).arg(rActual.at(i), rExpected.at(i))));
        QCOMPARE(rActual.size(), rExpected.size());
    }
}

void TestItemGraphPaintShortcuts::keptNameLinesAsBrokenAnew_data()
{
    // The lines are kept by the preparation, whichever thread breaks them.
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<int>("iBands");
    QTest::newRow("sample, one thread") << true << 1;
    QTest::newRow("tree, 8 bands") << false << 8;
}

void TestItemGraphPaintShortcuts::keptNameLinesAsBrokenAnew()
{
    QFETCH(bool, bSample);
    QFETCH(int, iBands);

    // The same frames of the same graph, first with every name broken
    // anew when its lines may change, then with the lines kept from before
    // taken again where they hold: a drag back and forth (the cards
    // change their sizes and fonts and go back to them), a long way and
    // back.
    const QVector<QPointF> aListSteps = {QPointF(),          QPointF(20, 10),   QPointF(-20, -10), QPointF(20, 10),
                                         QPointF(140, -75), QPointF(-140, 75), QPointF(-20, -10)};
    QVector<PaintedFrame> aListAnew;
    QVector<PaintedFrame> aListKept;
    for (bool bKept : {false, true})
    {
        writeGraphSettings(false, true);
        GraphFixture f;
        QVERIFY(loadGraph(f, bSample));
        ItemGraph* pGraph = f.graph();
        CardTextLayout::setKeptLinesUsedForTests(bKept);
        for (const QPointF& rStep : aListSteps)
        {
            PaintedFrame aFrame;
            QVERIFY(paintStep(pGraph, rStep, iBands, &aFrame));
            (bKept ? aListKept : aListAnew).append(aFrame);
        }
        CardTextLayout::setKeptLinesUsedForTests(true);
    }
    compareFrames(aListAnew, aListKept, bSample ? 20 : 400);
}

void TestItemGraphPaintShortcuts::linesAndNamesInOnePassAsInTwo_data()
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<bool>("bStraight");
    QTest::addColumn<int>("iBands");
    QTest::newRow("sample, curved, 3 bands") << true << false << 3;
    QTest::newRow("tree, curved, 8 bands") << false << false << 8;
    QTest::newRow("tree, straight, 15 bands") << false << true << 15;
}

void TestItemGraphPaintShortcuts::linesAndNamesInOnePassAsInTwo()
{
    QFETCH(bool, bSample);
    QFETCH(bool, bStraight);
    QFETCH(int, iBands);

    // The same frames of the same graph, first with the relation lines
    // and the names worked out on the threads one after the other, then
    // together: drag steps that break many names anew, back, and a long
    // way, each painted twice.
    const QVector<QPointF> aListSteps = {QPointF(),         QPointF(),         QPointF(20, 10),  QPointF(),
                                         QPointF(-20, -10), QPointF(140, -75), QPointF(-13, 29), QPointF()};
    QVector<PaintedFrame> aListTwo;
    QVector<PaintedFrame> aListOne;
    for (bool bSeparate : {true, false})
    {
        writeGraphSettings(bStraight, true);
        GraphFixture f;
        QVERIFY(loadGraph(f, bSample));
        ItemGraph* pGraph = f.graph();
        ItemGraph::setSeparatePreparePassesForTests(bSeparate);
        const int iPassesBefore = pGraph->getPreparePassCount();
        for (const QPointF& rStep : aListSteps)
        {
            PaintedFrame aFrame;
            QVERIFY(paintStep(pGraph, rStep, iBands, &aFrame));
            (bSeparate ? aListTwo : aListOne).append(aFrame);
        }
        ItemGraph::setSeparatePreparePassesForTests(false);
        // The threads start once a frame for both, twice when apart.
        QCOMPARE(pGraph->getPreparePassCount() - iPassesBefore, aListSteps.size() * (bSeparate ? 2 : 1));
    }
    compareFrames(aListTwo, aListOne, bSample ? 20 : 400);
}

void TestItemGraphPaintShortcuts::bandsSameAsOneThread_data()
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<bool>("bStraight");
    QTest::addColumn<bool>("bFadedAndSelected");
    QTest::addColumn<QPointF>("aShift");
    QTest::addColumn<QRect>("aRect");
    QTest::addColumn<int>("iBands");
    QTest::addColumn<int>("eFormat");

    const QRect aAll(0, 0, 800, 600);
    const int eRgb = QImage::Format_RGB32;
    const int ePremultiplied = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("sample, curved, 2 bands") << true << false << false << QPointF() << aAll << 2 << eRgb;
    QTest::newRow("sample, straight, faded and selected, 5 bands")
        << true << true << true << QPointF(-60, 25) << aAll << 5 << eRgb;
    QTest::newRow("tree, curved, 8 bands") << false << false << false << QPointF() << aAll << 8 << eRgb;
    // 600 rows in 7 bands: the edges fall on every kind of row.
    QTest::newRow("tree, straight, 7 bands") << false << true << false << QPointF() << aAll << 7 << eRgb;
    QTest::newRow("tree, shifted, faded and selected, 3 bands")
        << false << false << true << QPointF(140, -75) << aAll << 3 << eRgb;
    QTest::newRow("tree, part of the widget, 4 bands")
        << false << false << true << QPointF(-30, 40) << QRect(410, 121, 300, 259) << 4 << eRgb;
    QTest::newRow("tree, across the edges, 6 bands") << false << false << true << QPointF(-330, 190) << aAll << 6
                                                     << eRgb;
    QTest::newRow("tree, premultiplied, 5 bands")
        << false << true << false << QPointF(35, -20) << aAll << 5 << ePremultiplied;
    // More bands than threads, and bands of one and two rows.
    QTest::newRow("tree, 40 bands") << false << false << true << QPointF(-10, 5) << aAll << 40 << eRgb;
    QTest::newRow("tree, thin bands") << false << false << true << QPointF(20, 10) << QRect(0, 290, 800, 23) << 12
                                      << eRgb;
}

void TestItemGraphPaintShortcuts::bandsSameAsOneThread()
{
    QFETCH(bool, bSample);
    QFETCH(bool, bStraight);
    QFETCH(bool, bFadedAndSelected);
    QFETCH(QPointF, aShift);
    QFETCH(QRect, aRect);
    QFETCH(int, iBands);
    QFETCH(int, eFormat);

    writeGraphSettings(bStraight, true);
    GraphFixture f;
    QVERIFY(loadGraph(f, bSample));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->getStartBusinessCardControl()->countAllBusinessCards() > (bSample ? 20 : 1000));
    if (!aShift.isNull())
        QVERIFY(pGraph->shiftControls(float(aShift.x()), float(aShift.y()), QPoint()));
    fadeAndSelectSome(pGraph, bFadedAndSelected, bFadedAndSelected);

    // The bands paint only the rectangle asked for, as the paint event's
    // clip has it.
    const auto eImageFormat = static_cast<QImage::Format>(eFormat);
    const QImage aPlain = paintGraph(pGraph, false, aRect, eImageFormat).copy(aRect);
    QVERIFY(!aPlain.isNull());
    // Painted again and again, as a drag does: the threads share the
    // cards, their names and pictures at every paint.
    for (int i = 0; i < 6; ++i)
    {
        const QImage aBands = paintGraphInBands(pGraph, aRect, iBands, eImageFormat).copy(aRect);
        QVERIFY2(!aBands.isNull(), "not painted");
        QVERIFY2(aBands == aPlain, qPrintable(QStringLiteral("paint %1: %2").arg(i).arg(firstDifference(aPlain, aBands))));
    }
    // A drag step changes the sizes of most cards, and with them the lines
    // of their names, between two paints in bands.
    for (const QPointF& rStep : {QPointF(13, -7), QPointF(-29, 17)})
    {
        QVERIFY(pGraph->shiftControls(float(rStep.x()), float(rStep.y()), QPoint()));
        const QImage aShifted = paintGraph(pGraph, false, aRect, eImageFormat).copy(aRect);
        const QImage aShiftedBands = paintGraphInBands(pGraph, aRect, iBands, eImageFormat).copy(aRect);
        QVERIFY2(aShiftedBands == aShifted, qPrintable(firstDifference(aShifted, aShiftedBands)));
    }
}

void TestItemGraphPaintShortcuts::bandsOfEqualCostCoverTheArea_data()
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<QRect>("aArea");
    QTest::addColumn<int>("iBands");

    const QRect aAll(0, 0, 800, 600);
    QTest::newRow("sample, 3 bands") << true << aAll << 3;
    QTest::newRow("tree, 15 bands") << false << aAll << 15;
    QTest::newRow("tree, one band") << false << aAll << 1;
    QTest::newRow("tree, part of the widget, 6 bands") << false << QRect(410, 121, 300, 259) << 6;
    QTest::newRow("tree, as many bands as rows") << false << QRect(0, 290, 800, 23) << 23;
    QTest::newRow("tree, more bands than rows") << false << QRect(0, 290, 800, 23) << 40;
    QTest::newRow("tree, a row without cards") << false << QRect(0, 599, 800, 1) << 4;
}

void TestItemGraphPaintShortcuts::bandsOfEqualCostCoverTheArea()
{
    QFETCH(bool, bSample);
    QFETCH(QRect, aArea);
    QFETCH(int, iBands);

    writeGraphSettings(false, true);
    GraphFixture f;
    QVERIFY(loadGraph(f, bSample));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->shiftControls(20.0f, 10.0f, QPoint()));
    QImage aImage(pGraph->size(), QImage::Format_RGB32);
    QPainter aPainter(&aImage);
    QVERIFY(pGraph->prepareFrame(&aPainter, aArea, iBands));
    const QVector<QRect> aListBands = pGraph->frameBandsOfEqualCost(aArea, iBands);
    aPainter.end();
    QCOMPARE(aListBands.size(), std::min(iBands, aArea.height()));
    int iTop = aArea.top();
    for (const QRect& rBand : aListBands)
    {
        QVERIFY2(rBand.height() >= 1, qPrintable(QStringLiteral("an empty band at row %1").arg(iTop)));
        QCOMPARE(rBand.top(), iTop);
        QCOMPARE(rBand.left(), aArea.left());
        QCOMPARE(rBand.width(), aArea.width());
        iTop = rBand.bottom() + 1;
    }
    QCOMPARE(iTop, aArea.bottom() + 1);
}

namespace
{
// Every card's place on the plane and on the screen and its size, card by
// card, described so that a difference tells where it lies.
QStringList screenPlaces(ItemGraph* pGraph)
{
    QStringList aListPlaces;
    int iCard = 0;
    forEachCard(pGraph->getStartBusinessCardControl(), [&](BusinessCardControlItemGraph* pCard) {
        const QPoint aPlane = pCard->getEllipsePoint();
        const QPointF aScreen = pCard->getScreenPoint();
        const QSize aSize = pCard->size(false);
        aListPlaces.append(QStringList{QStringLiteral("card %1").arg(iCard++), QString::number(aPlane.x()),
                                       QString::number(aPlane.y()), QString::number(aScreen.x(), 'g', 17),
                                       QString::number(aScreen.y(), 'g', 17), QString::number(aSize.width()),
                                       QString::number(aSize.height()), QString::number(pCard->pos(false).x()),
                                       QString::number(pCard->pos(false).y()),
                                       QString::number(pCard->countSubBusinessCards())}
                               .join(QLatin1Char(' ')));
    });
    return aListPlaces;
}
} // namespace

void TestItemGraphPaintShortcuts::screenPlacesOnThreadsAsOnOneThread_data()
{
    QTest::addColumn<int>("iDome");
    QTest::addColumn<QVector<QPointF>>("aListSteps");

    const QVector<QPointF> aListDrag{QPointF(20, 10), QPointF(-20, -10), QPointF(13, -7), QPointF(-29, 17)};
    QTest::newRow("dome, drag steps") << 500 << aListDrag;
    // Far out, where the outer rings shrink away and lose their sub cards.
    QTest::newRow("dome, far across the edges")
        << 500 << QVector<QPointF>{QPointF(-330, 190), QPointF(-200, 140), QPointF(420, -300)};
    QTest::newRow("low dome") << 60 << aListDrag;
    QTest::newRow("flat") << 0 << aListDrag;
}

void TestItemGraphPaintShortcuts::screenPlacesOnThreadsAsOnOneThread()
{
    QFETCH(int, iDome);
    QFETCH(QVector<QPointF>, aListSteps);

    // The same steps on a graph placed and pruned by the walk alone and on
    // one whose sub trees the threads walk: the same cards after each step,
    // in the same places. Each graph starts from the same settings (a
    // graph keeps its dome in them).
    auto stepThrough = [&](bool bOneThread, QVector<QStringList>* pListPlaces, int* piPruned) {
        TestSupport::resetSettings();
        writeGraphSettings(false, true);
        ItemGraph::setScreenPlacesOnOneThreadForTests(bOneThread);
        GraphFixture f;
        QVERIFY(loadGraph(f, false));
        ItemGraph* pGraph = f.graph();
        QVERIFY(pGraph->getStartBusinessCardControl()->countAllBusinessCards() >= 1024);
        // The dome changes without an arrangement: the first step places
        // all cards of the tree, and prunes those that shrink away.
        QVERIFY(pGraph->setZHeightEllipsoid(iDome, false));
        *piPruned = 0;
        for (const QPointF& rStep : aListSteps)
        {
            const int iBefore = pGraph->getStartBusinessCardControl()->countAllBusinessCards();
            QVERIFY(pGraph->shiftControls(float(rStep.x()), float(rStep.y()), QPoint()));
            *piPruned += iBefore - pGraph->getStartBusinessCardControl()->countAllBusinessCards();
            pListPlaces->append(screenPlaces(pGraph));
        }
        ItemGraph::setScreenPlacesOnOneThreadForTests(false);
    };
    QVector<QStringList> aListOnOneThread;
    int iPrunedOnOneThread = 0;
    stepThrough(true, &aListOnOneThread, &iPrunedOnOneThread);
    if (QTest::currentTestFailed())
        return;
    QVector<QStringList> aListOnThreads;
    int iPrunedOnThreads = 0;
    stepThrough(false, &aListOnThreads, &iPrunedOnThreads);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(aListOnThreads.size(), aListSteps.size());
    QCOMPARE(aListOnOneThread.size(), aListSteps.size());
    for (int iStep = 0; iStep < aListSteps.size(); ++iStep)
    {
        const QStringList& rThreads = aListOnThreads.at(iStep);
        const QStringList& rOne = aListOnOneThread.at(iStep);
        for (int i = 0; i < std::min(rThreads.size(), rOne.size()); ++i)
            QVERIFY2(rThreads.at(i) == rOne.at(i), qPrintable(QStringLiteral("step %1: %2 instead of %3")
                                                                  .arg(iStep)
                                                                  .arg(rThreads.at(i), rOne.at(i))));
        QCOMPARE(rThreads.size(), rOne.size());
    }
    QCOMPARE(iPrunedOnThreads, iPrunedOnOneThread);
    if (iDome != 500 || QTest::currentDataTag() == QByteArray("dome, far across the edges"))
        QVERIFY2(iPrunedOnThreads > 0, "nothing was pruned");
}

void TestItemGraphPaintShortcuts::coverHoldsTheOpaqueCards_data()
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<QPointF>("aShift");
    QTest::addColumn<QSize>("aSize");

    QTest::newRow("sample") << true << QPointF() << QSize(800, 600);
    QTest::newRow("tree") << false << QPointF(20, 10) << QSize(800, 600);
    // A width that is not a whole number of the mask's words, and cards
    // across the edges.
    QTest::newRow("tree, narrow, across the edges") << false << QPointF(-330, 190) << QSize(701, 433);
}

void TestItemGraphPaintShortcuts::coverHoldsTheOpaqueCards()
{
    QFETCH(bool, bSample);
    QFETCH(QPointF, aShift);
    QFETCH(QSize, aSize);

    writeGraphSettings(false, true);
    GraphFixture f;
    QVERIFY(loadGraphAt(f, bSample, aShift));
    ItemGraph* pGraph = f.graph();
    fadeAndSelectSome(pGraph, true, false);
    BusinessCardControlItemGraph* pStart = pGraph->getStartBusinessCardControl();

    QImage aImage(aSize, QImage::Format_RGB32);
    QPainter aPainter(&aImage);
    std::vector<BusinessCardControlItemGraph*> aListCards;
    CardCover::collectPainted(pStart, QRect(), &aListCards);
    CardFonts aFonts;
    aFonts.beginFrame(&aPainter);
    CardCover aCover;
    aCover.build(&aPainter, aListCards, &aFonts);
    QVERIFY(aCover.isActive());
    // The same opaque rectangles, pixel by pixel, and the rectangles to
    // ask for: the cards' parts, and rows and columns that end at either
    // side of a word's edge.
    QImage aMask(aSize, QImage::Format_Grayscale8);
    aMask.fill(0);
    QVector<QRect> aListAsked;
    int iCovering = 0;
    for (BusinessCardControlItemGraph* pCard : aListCards)
    {
        const BusinessCardControl::PaintParts aParts = pCard->beginLook(&aPainter, &aFonts);
        aListAsked << aParts.aBounds << aParts.aPicture << aParts.aNameInk << aParts.aFrame.adjusted(1, 1, -1, -1);
        if (!aParts.bPainted || !aParts.bCovering)
            continue;
        ++iCovering;
        for (const QRect& rOpaque : {aParts.aFrame, aParts.aShadow})
        {
            const QRect r = rOpaque & aMask.rect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill_n(aMask.scanLine(y) + r.left(), r.width(), uchar(1));
        }
    }
    QVERIFY2(iCovering > (bSample ? 10 : 150), qPrintable(QString::number(iCovering)));
    for (int y = 0; y < aSize.height(); y += 7)
        for (int x : {0, 1, 62, 63, 64, 65, 127, 128, 191, 192, 640, 699, 700})
            for (int w : {1, 2, 30, 64, 65, 130})
                aListAsked << QRect(x, y, w, 3) << QRect(x - w + 1, y, w, 2);
    int iCovered = 0;
    for (const QRect& rAsked : aListAsked)
    {
        if (rAsked.isEmpty())
            continue;
        const QRect r = rAsked & aMask.rect();
        bool bUnder = true;
        for (int y = r.top(); bUnder && y <= r.bottom(); ++y)
            for (int x = r.left(); bUnder && x <= r.right(); ++x)
                bUnder = aMask.constScanLine(y)[x] != 0;
        iCovered += bUnder ? 1 : 0;
        QVERIFY2(aCover.covers(rAsked) == bUnder,
                 qPrintable(QStringLiteral("(%1, %2) %3 x %4: %5")
                                .arg(rAsked.x())
                                .arg(rAsked.y())
                                .arg(rAsked.width())
                                .arg(rAsked.height())
                                .arg(bUnder ? "covered" : "not covered")));
    }
    // Both answers come up often.
    QVERIFY2(iCovered > 100 && iCovered < aListAsked.size() - 100, qPrintable(QString::number(iCovered)));
    aCover.clear();
}

void TestItemGraphPaintShortcuts::coverOnThreadsAsOnOneThread_data()
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<QPointF>("aShift");
    QTest::addColumn<QSize>("aSize");
    QTest::addColumn<bool>("bFontsKnown");
    QTest::addColumn<bool>("bKeys");
    QTest::addColumn<QRect>("aRect");
    QTest::addColumn<bool>("bSubTreeHidden");

    const QRect aAll;
    QTest::newRow("sample") << true << QPointF() << QSize(800, 600) << true << true << aAll << false;
    QTest::newRow("tree") << false << QPointF(20, 10) << QSize(800, 600) << true << true << aAll << false;
    QTest::newRow("tree, narrow, across the edges")
        << false << QPointF(-330, 190) << QSize(701, 433) << true << true << aAll << false;
    QTest::newRow("tree, fonts found in the pass")
        << false << QPointF(140, -75) << QSize(800, 600) << false << true << aAll << false;
    QTest::newRow("tree, every font set on the painter")
        << false << QPointF(20, 10) << QSize(800, 600) << true << false << aAll << false;
    QTest::newRow("tree, part of the widget")
        << false << QPointF(-30, 40) << QSize(800, 600) << true << true << QRect(410, 121, 300, 259) << false;
    QTest::newRow("tree, sub trees hidden")
        << false << QPointF(20, 10) << QSize(800, 600) << true << true << aAll << true;
}

void TestItemGraphPaintShortcuts::coverOnThreadsAsOnOneThread()
{
    QFETCH(bool, bSample);
    QFETCH(QPointF, aShift);
    QFETCH(QSize, aSize);
    QFETCH(bool, bFontsKnown);
    QFETCH(bool, bKeys);
    QFETCH(QRect, aRect);
    QFETCH(bool, bSubTreeHidden);

    writeGraphSettings(false, true);
    GraphFixture f;
    QVERIFY(loadGraphAt(f, bSample, aShift));
    ItemGraph* pGraph = f.graph();
    fadeAndSelectSome(pGraph, true, true);
    CardFonts::setKeysUsedForTests(bKeys);
    BusinessCardControlItemGraph* pStart = pGraph->getStartBusinessCardControl();
    // Sub trees hidden near the centre and further out.
    if (bSubTreeHidden)
    {
        int iCard = 0;
        forEachCard(pStart, [&](BusinessCardControlItemGraph* pCard) {
            if (++iCard % 23 == 2)
                pCard->hideSubTree();
        });
    }
    std::vector<BusinessCardControlItemGraph*> aListCards;
    CardCover::collectPainted(pStart, aRect, &aListCards);

    // Each card's hidden parts, bounds and name lines, and every look
    // drawn in the graph's order. The cards were never begun: a look the
    // threaded pass skips shows.
    QImage aImage(aSize, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    struct Looks
    {
        QStringList aListCards;
        QImage aDrawn;
    };
    auto describe = [&](CardFonts& rFonts) {
        Looks aLooks;
        aLooks.aDrawn = QImage(aSize, QImage::Format_RGB32);
        aLooks.aDrawn.fill(QColor(40, 120, 60));
        QPainter aDraw(&aLooks.aDrawn);
        CardLookPaint aCardPaint(&aDraw, QRect(), rFonts.forThisThread());
        for (size_t i = 0; i < aListCards.size(); ++i)
        {
            BusinessCardControlItemGraph* pCard = aListCards[i];
            const QRect r = pCard->getLookBounds();
            const int iHidden = pCard->getHiddenParts();
            const bool bDrawn = pCard->finishLook(rFonts, Qt::LeftToRight);
            QString strCard = QStringLiteral("card %1 \"%2\": hidden %3, bounds %4,%5 %6x%7, drawn %8")
                                  .arg(i)
                                  .arg(pCard->getDisplayName())
                                  .arg(iHidden)
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(r.width())
                                  .arg(r.height())
                                  .arg(bDrawn);
            for (const CardTextLayout::PreparedLine& rLine : pCard->getPreparedNameLines())
                strCard += QStringLiteral(" | \"%1\" at %2,%3 (%4 glyphs)")
                               .arg(rLine.strText)
                               .arg(rLine.aBase.x(), 0, 'g', 17)
                               .arg(rLine.aBase.y(), 0, 'g', 17)
                               .arg(rLine.aListGlyphs.size());
            aLooks.aListCards.append(strCard);
            if (bDrawn)
                pCard->drawLook(aCardPaint);
        }
        return aLooks;
    };

    PaintBands aBands(8);
    CardFonts aThreadFonts;
    aThreadFonts.beginFrame(&aPainter);
    if (bFontsKnown)
        for (int iPointSize : {3, 5, 6, 8})
            for (int iWeight : {int(QFont::Light), int(QFont::Normal), int(QFont::Bold)})
            {
                QFont aCardFont;
                aCardFont.setPointSize(iPointSize);
                aCardFont.setWeight(iWeight);
                QVERIFY(aThreadFonts.cardFont(&aPainter, aCardFont) >= 0);
            }
    CardCover aOnThreads;
    std::vector<BusinessCardControlItemGraph*> aListThreadCards;
    aOnThreads.buildOnThreads(&aPainter, pStart, aRect, &aListThreadCards, &aThreadFonts, &aBands);
    QVERIFY(aOnThreads.isActive());
    // The threads collected the cards in the graph's order.
    QVERIFY(aListThreadCards == aListCards);
    // The threads began every look when the fonts were known by their
    // keys, else some looks were begun on this thread.
    const int iCards = static_cast<int>(aListCards.size());
    if (bFontsKnown && bKeys)
        QCOMPARE(aOnThreads.getStartedApartCount(), iCards);
    else
        QVERIFY2(aOnThreads.getStartedApartCount() < iCards,
                 qPrintable(QStringLiteral("%1 of %2").arg(aOnThreads.getStartedApartCount()).arg(iCards)));
    const Looks aThreadLooks = describe(aThreadFonts);

    CardFonts aFonts;
    aFonts.beginFrame(&aPainter);
    CardCover aOneThread;
    aOneThread.build(&aPainter, aListCards, &aFonts);
    const Looks aOneLooks = describe(aFonts);

    QVERIFY2(aOneLooks.aListCards.size() > (bSample || aRect.isValid() ? 20 : 500), qPrintable(QString::number(aOneLooks.aListCards.size())));
    int iHidden = 0;
    for (int i = 0; i < std::min(aOneLooks.aListCards.size(), aThreadLooks.aListCards.size()); ++i)
    {
        QVERIFY2(aThreadLooks.aListCards.at(i) == aOneLooks.aListCards.at(i),
                 qPrintable(QStringLiteral("%1\ninstead of\n%2").arg(aThreadLooks.aListCards.at(i), aOneLooks.aListCards.at(i))));
        iHidden += aOneLooks.aListCards.at(i).contains(QLatin1String("hidden 0,")) ? 0 : 1;
    }
    QCOMPARE(aThreadLooks.aListCards.size(), aOneLooks.aListCards.size());
    // The tree hides parts of many cards, or whole cards.
    if (!bSample && !aRect.isValid())
        QVERIFY2(iHidden > 20, qPrintable(QString::number(iHidden)));
    QVERIFY2(aThreadLooks.aDrawn == aOneLooks.aDrawn, qPrintable(firstDifference(aOneLooks.aDrawn, aThreadLooks.aDrawn)));
    // The same mask, row by row of short rectangles across the words.
    for (int y = 0; y < aSize.height(); y += 3)
        for (int x = 0; x < aSize.width(); x += 5)
            for (const QRect& r : {QRect(x, y, 1, 1), QRect(x, y, 7, 2), QRect(x - 60, y, 130, 3)})
                QVERIFY2(aOnThreads.covers(r) == aOneThread.covers(r),
                         qPrintable(QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
}

void TestItemGraphPaintShortcuts::keptPicturesFollowTheirInputs_data()
{
    QTest::addColumn<QString>("strChange");

    for (const char* pChange : {"nothing", "photo", "sex", "manager", "workgroup type", "skill", "no window", "drag step"})
        QTest::newRow(pChange) << QString::fromLatin1(pChange);
}

void TestItemGraphPaintShortcuts::keptPicturesFollowTheirInputs()
{
    QFETCH(QString, strChange);

    writeGraphSettings(false, true);
    GraphFixture f;
    // Ann in the centre, her department and workgroup around her, and
    // their other members beyond: cards of persons, a department and a
    // workgroup, each with the picture of its kind.
    Person* pAnn = f.person(QStringLiteral("Ann Lee"));
    Department* pSales = f.department(QStringLiteral("Sales"));
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    pSales->addMember(pAnn, true, false);
    pTeam->addMember(pAnn, true, false);
    QList<Person*> aListOthers;
    for (int i = 0; i < 12; ++i)
    {
        Person* pOther = f.person(QStringLiteral("Member %1 Day").arg(i));
        if (i % 2)
            pTeam->addMember(pOther, true, false);
        else
            pSales->addMember(pOther, true, false);
        aListOthers.append(pOther);
    }
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pAnn));
    BusinessCardControlItemGraph* pTeamCard = GraphFixture::find(f.root(), QStringLiteral("Team"));
    BusinessCardControlItemGraph* pOtherCard = GraphFixture::find(f.root(), QStringLiteral("Member 4 Day"));
    QVERIFY(pTeamCard && pOtherCard && GraphFixture::find(f.root(), QStringLiteral("Sales")));
    const QRect aAll(QPoint(0, 0), pGraph->size());

    // Two frames on the threads: the second begins and places every look
    // there, with the fonts and pictures the first found and kept.
    PaintBands aBands(4);
    CardFonts aFonts;
    for (int iFrame = 0; iFrame < 2; ++iFrame)
    {
        QImage aImage(pGraph->size(), QImage::Format_RGB32);
        QPainter aPainter(&aImage);
        aFonts.beginFrame(&aPainter);
        CardCover aCover;
        std::vector<BusinessCardControlItemGraph*> aListCards;
        aCover.buildOnThreads(&aPainter, f.root(), aAll, &aListCards, &aFonts, &aBands);
        QVERIFY(aListCards.size() > 10);
        if (iFrame == 1)
        {
            QCOMPARE(aCover.getStartedApartCount(), static_cast<int>(aListCards.size()));
            QCOMPARE(aCover.getPlacedApartCount(), aCover.getStartedApartCount());
        }
    }
    const QImage aBefore = paintGraphInBands(pGraph, aAll, 4, QImage::Format_RGB32);
    QVERIFY(!aBefore.isNull());
    QVERIFY2(aBefore == paintGraph(pGraph, false, aAll), qPrintable(firstDifference(paintGraph(pGraph, false, aAll), aBefore)));

    AppWin* pWindow = pAppWin;
    if (strChange == QLatin1String("photo"))
    {
        QPixmap aPhoto(24, 30);
        aPhoto.fill(QColor(200, 30, 90));
        QVERIFY(pOtherCard->getItem()->setNewPhoto(aPhoto));
    }
    else if (strChange == QLatin1String("sex"))
        QVERIFY(static_cast<Person*>(pOtherCard->getItem())->setSex(SEX_FEMALE));
    else if (strChange == QLatin1String("manager"))
        pOtherCard->setManagerCard(!pOtherCard->isManagerCard());
    else if (strChange == QLatin1String("workgroup type"))
        QVERIFY(pTeam->setWorkgroupType(2));
    else if (strChange == QLatin1String("skill"))
        QVERIFY(pOtherCard->getItem()->setName(QStringLiteral("Skill: Welding"), false));
    else if (strChange == QLatin1String("no window"))
        pAppWin = nullptr;
    else if (strChange == QLatin1String("drag step"))
        QVERIFY(pGraph->shiftControls(-37.0f, 21.0f, QPoint()));
    const QImage aAfter = paintGraphInBands(pGraph, aAll, 4, QImage::Format_RGB32);
    const QImage aPlain = paintGraph(pGraph, false, aAll);
    pAppWin = pWindow;
    QVERIFY(!aAfter.isNull() && !aPlain.isNull());
    QVERIFY2(aAfter == aPlain, qPrintable(firstDifference(aPlain, aAfter)));
    // The change shows.
    if (strChange != QLatin1String("nothing"))
        QVERIFY(aPlain != aBefore);
}

void TestItemGraphPaintShortcuts::linePiecesOnThreadsAsInTheWalk_data()
{
    QTest::addColumn<bool>("bSample");
    QTest::addColumn<bool>("bStraight");
    QTest::addColumn<bool>("bFaded");
    QTest::addColumn<QPointF>("aShift");
    QTest::addColumn<QRect>("aRect");
    QTest::addColumn<int>("iMinPieces");

    const QRect aAll(0, 0, 800, 600);
    QTest::newRow("sample, curved") << true << false << false << QPointF() << aAll << 10;
    QTest::newRow("sample, straight, faded") << true << true << true << QPointF(-60, 25) << aAll << 10;
    QTest::newRow("tree, curved, faded") << false << false << true << QPointF(20, 10) << aAll << 300;
    QTest::newRow("tree, straight") << false << true << false << QPointF(140, -75) << aAll << 300;
    QTest::newRow("tree, part of the widget") << false << false << true << QPointF(-30, 40)
                                              << QRect(410, 120, 300, 260) << 40;
}

void TestItemGraphPaintShortcuts::linePiecesOnThreadsAsInTheWalk()
{
    QFETCH(bool, bSample);
    QFETCH(bool, bStraight);
    QFETCH(bool, bFaded);
    QFETCH(QPointF, aShift);
    QFETCH(QRect, aRect);
    QFETCH(int, iMinPieces);

    writeGraphSettings(bStraight, true);
    GraphFixture f;
    QVERIFY(loadGraphAt(f, bSample, aShift));
    ItemGraph* pGraph = f.graph();
    fadeAndSelectSome(pGraph, bFaded, false);
    BusinessCardControlItemGraph* pStart = pGraph->getStartBusinessCardControl();

    QImage aImage(pGraph->size(), QImage::Format_RGB32);
    QPainter aPainter(&aImage);
    std::vector<BusinessCardControlItemGraph*> aListCards;
    CardCover::collectPainted(pStart, aRect, &aListCards);
    CardFonts aFonts;
    aFonts.beginFrame(&aPainter);
    CardCover aCover;
    aCover.build(&aPainter, aListCards, &aFonts);
    QVERIFY(aCover.isActive());
    QVector<RelationLinePiece> aListWalk;
    pStart->collectLinePieces(aRect, bStraight, &aCover, &aListWalk);
    PaintBands aBands(8);
    // Again and again, as frames do, so that the threads race if they can.
    for (int i = 0; i < 5; ++i)
    {
        QVector<RelationLinePiece> aListThreads;
        QVERIFY(pStart->collectLinePiecesOnThreads(aRect, bStraight, &aCover, &aBands, &aListThreads));
        const QStringList aListExpected = describePieces(aListWalk);
        const QStringList aListActual = describePieces(aListThreads);
        QVERIFY2(aListExpected.size() > iMinPieces, qPrintable(QString::number(aListExpected.size())));
        for (int j = 0; j < std::min(aListExpected.size(), aListActual.size()); ++j)
            QVERIFY2(aListActual.at(j) == aListExpected.at(j),
                     qPrintable(QStringLiteral("piece %1: %2 instead of %3").arg(j).arg(aListActual.at(j), aListExpected.at(j))));
        QCOMPARE(aListActual.size(), aListExpected.size());
    }
    aCover.clear();
}

void TestItemGraphPaintShortcuts::cardFontsFoundByTheirKeys_data()
{
    addGraphsOnOneThreadAndInBands(6);
}

void TestItemGraphPaintShortcuts::cardFontsFoundByTheirKeys()
{
    QFETCH(bool, bSample);
    QFETCH(int, iBands);

    // The same frames of the same graph, first with every card's font set
    // on the painter and compared, then found by its key. Managers' cards
    // name in bold, the others in light, their details in normal weight.
    const QVector<QPointF> aListSteps = {QPointF(), QPointF(13, -7), QPointF(-29, 17), QPointF(140, -75)};
    QVector<PaintedFrame> aListCompared;
    QVector<PaintedFrame> aListKeyed;
    for (bool bKeyed : {false, true})
    {
        writeGraphSettings(false, true);
        GraphFixture f;
        QVERIFY(loadGraph(f, bSample));
        ItemGraph* pGraph = f.graph();
        fadeAndSelectSome(pGraph, false, true);
        CardFonts::setKeysUsedForTests(bKeyed);
        for (const QPointF& rStep : aListSteps)
        {
            PaintedFrame aFrame;
            QVERIFY(paintStep(pGraph, rStep, iBands, &aFrame));
            (bKeyed ? aListKeyed : aListCompared).append(aFrame);
        }
        // Another font for the window: the cards take its family, and the
        // fonts of the frames before do not stay.
        const QImage aBefore = renderGraph(pGraph, true, QPoint());
        QFont aSerif(QStringLiteral("DejaVu Serif"));
        aSerif.setPointSize(12);
        pGraph->setFont(aSerif);
        const QImage aPlain = renderGraph(pGraph, false, QPoint());
        const QImage aFast = renderGraph(pGraph, true, QPoint());
        QVERIFY2(aFast == aPlain, qPrintable(QStringLiteral("after the font changed: ") + firstDifference(aPlain, aFast)));
        QVERIFY2(aFast != aBefore, "the window's font changes the names");
        CardFonts::setKeysUsedForTests(true);
    }
    compareFrames(aListCompared, aListKeyed, bSample ? 20 : 400);
}

namespace
{
// Whether each of the thread's copies is a copy of the list's font of its
// number, with the raw font of that copy, as many as the list has.
QString threadFontsDiffer(const CardFonts& rFonts, const QVector<CardFonts::ThreadFont>& rListOwn)
{
    if (rListOwn.size() != rFonts.count())
        return QStringLiteral("%1 copies of %2 fonts").arg(rListOwn.size()).arg(rFonts.count());
    for (int i = 0; i < rListOwn.size(); ++i)
    {
        const CardFonts::ThreadFont& rOwn = rListOwn.at(i);
        if (!rOwn.pFont || *rOwn.pFont != rFonts.font(i) || rOwn.pFont->resolve() != rFonts.font(i).resolve())
            return QStringLiteral("font %1 is not the list's").arg(i);
        if (rOwn.aRawFont != QRawFont::fromFont(*rOwn.pFont))
            return QStringLiteral("raw font %1 is not its font's").arg(i);
    }
    return QString();
}

QFont cardFontOf(int iPointSize, int iWeight)
{
    QFont aFont;
    aFont.setPointSize(iPointSize);
    aFont.setWeight(iWeight);
    return aFont;
}
} // namespace

void TestItemGraphPaintShortcuts::threadFontsFollowTheFrameFonts()
{
    QImage aImage(64, 64, QImage::Format_RGB32);
    QPainter aPainter(&aImage);
    CardFonts aFonts;
    // Each step changes the list, then the copies are asked for twice on
    // this thread (the second time from what the first made) and once on
    // a thread of its own.
    const auto checkCopies = [&](const QString& strStep) {
        for (int i = 0; i < 2; ++i)
        {
            const QString strDiffer = threadFontsDiffer(aFonts, aFonts.forThisThread());
            QVERIFY2(strDiffer.isEmpty(), qPrintable(strStep + QStringLiteral(": ") + strDiffer));
        }
        QString strOnThread;
        std::unique_ptr<QThread> pThread(QThread::create([&] {
            for (int i = 0; i < 2; ++i)
                if (strOnThread.isEmpty())
                    strOnThread = threadFontsDiffer(aFonts, aFonts.forThisThread());
        }));
        pThread->start();
        QVERIFY(pThread->wait(30000));
        QVERIFY2(strOnThread.isEmpty(), qPrintable(strStep + QStringLiteral(", other thread: ") + strOnThread));
    };
    aFonts.beginFrame(&aPainter);
    QCOMPARE(aFonts.cardFont(&aPainter, cardFontOf(8, QFont::Normal)), 0);
    checkCopies(QStringLiteral("one font"));
    QCOMPARE(aFonts.cardFont(&aPainter, cardFontOf(5, QFont::Bold)), 1);
    checkCopies(QStringLiteral("a font added"));
    // The next frame keeps the fonts, and adds one.
    aFonts.beginFrame(&aPainter);
    QCOMPARE(aFonts.count(), 2);
    QCOMPARE(aFonts.cardFont(&aPainter, cardFontOf(3, QFont::Light)), 2);
    checkCopies(QStringLiteral("a font added in the next frame"));
    aFonts.clear();
    checkCopies(QStringLiteral("emptied"));
    // As many fonts as before, but others.
    aFonts.beginFrame(&aPainter);
    QCOMPARE(aFonts.cardFont(&aPainter, cardFontOf(6, QFont::Light)), 0);
    QCOMPARE(aFonts.cardFont(&aPainter, cardFontOf(8, QFont::Bold)), 1);
    QCOMPARE(aFonts.cardFont(&aPainter, cardFontOf(5, QFont::Normal)), 2);
    checkCopies(QStringLiteral("other fonts"));
    // Another list of the same fonts has copies of its own.
    CardFonts aOther;
    aOther.beginFrame(&aPainter);
    QCOMPARE(aOther.cardFont(&aPainter, cardFontOf(6, QFont::Light)), 0);
    const QString strOther = threadFontsDiffer(aOther, aOther.forThisThread());
    QVERIFY2(strOther.isEmpty(), qPrintable(strOther));
    checkCopies(QStringLiteral("after another list"));
}

void TestItemGraphPaintShortcuts::bandsInsideALargerWindow()
{
    if (QThread::idealThreadCount() < 2)
        QSKIP("one core: the paint event paints on one thread");
    // In the program the graph lies inside the document window, whose
    // backing store is larger than the graph: lines running out of the graph
    // end at the clip there, not at a device edge.
    writeGraphSettings(false, true);
    GraphFixture f;
    QVERIFY(loadGraph(f, false));
    ItemGraph* pGraph = f.graph();
    GraphInWindow aInWindow(pGraph, QSize(90, 70), QPoint(37, 23));
    QWidget& aWindow = aInWindow.aWindow;
    aWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aWindow));
    for (const QPointF& rShift : {QPointF(-45.0, 30.0), QPointF(260.0, -170.0), QPointF(-380.0, 250.0)})
    {
        QVERIFY(pGraph->shiftControls(float(rShift.x()), float(rShift.y()), QPoint()));
        const int iBandPaints = pGraph->getBandPaintCount();
        const QImage aPlain = repaintOnScreen(pGraph, false);
        QVERIFY(!aPlain.isNull());
        const QImage aBands = repaintOnScreen(pGraph, true);
        QCOMPARE(pGraph->getBandPaintCount(), iBandPaints + 1);
        QVERIFY2(aBands == aPlain, qPrintable(firstDifference(aPlain, aBands)));
    }
}

void TestItemGraphPaintShortcuts::bandsBesideAWindowOverTheGraph()
{
    if (QThread::idealThreadCount() < 2)
        QSKIP("one core: the paint event paints on one thread");
    writeGraphSettings(false, true);
    GraphFixture f;
    QVERIFY(loadGraph(f, false));
    ItemGraph* pGraph = f.graph();
    GraphInWindow aInWindow(pGraph, QSize(40, 40), QPoint(20, 20));
    QWidget& aWindow = aInWindow.aWindow;
    // A panel over the middle of the graph, in a colour the graph does not
    // paint.
    QWidget aOver(&aWindow);
    QPalette aPalette = aOver.palette();
    aPalette.setColor(QPalette::Window, QColor(12, 200, 34));
    aOver.setPalette(aPalette);
    aOver.setAutoFillBackground(true);
    aOver.setGeometry(pGraph->x() + pGraph->width() / 3, pGraph->y() + pGraph->height() / 3, pGraph->width() / 3,
                      pGraph->height() / 3);
    aWindow.show();
    aOver.raise();
    QVERIFY(QTest::qWaitForWindowExposed(&aWindow));
    const QRect aUnder = aOver.geometry().translated(-pGraph->pos());
    for (const QPointF& rShift : {QPointF(), QPointF(-45.0, 30.0), QPointF(120.0, -80.0)})
    {
        QVERIFY(pGraph->shiftControls(float(rShift.x()), float(rShift.y()), QPoint()));
        const QImage aPlain = repaintOnScreen(pGraph, false);
        QVERIFY(!aPlain.isNull());
        QCOMPARE(aPlain.pixelColor(aUnder.center()), QColor(12, 200, 34));
        const QImage aBands = repaintOnScreen(pGraph, true);
        QVERIFY2(aBands == aPlain, qPrintable(firstDifference(aPlain, aBands)));
    }
}

void TestItemGraphPaintShortcuts::bandsThroughThePaintEvent()
{
    if (QThread::idealThreadCount() < 2)
        QSKIP("one core: the paint event paints on one thread");
    writeGraphSettings(false, true);
    GraphFixture f;
    QVERIFY(loadGraph(f, false));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->shiftControls(-45.0f, 30.0f, QPoint()));
    int iCard = 0;
    forEachCard(pGraph->getStartBusinessCardControl(), [&](BusinessCardControlItemGraph* pCard) {
        if (++iCard % 4 == 0)
            pCard->setSelected(true);
    });
    // The plain paint is the window's paint on one thread.
    const int iBandPaints = pGraph->getBandPaintCount();
    const QImage aPlain = repaintOnScreen(pGraph, false);
    QCOMPARE(pGraph->getBandPaintCount(), iBandPaints);
    QVERIFY(!aPlain.isNull());
    for (int i = 0; i < 4; ++i)
    {
        const QImage aBands = repaintOnScreen(pGraph, true);
        QCOMPARE(pGraph->getBandPaintCount(), iBandPaints + i + 1);
        QVERIFY2(aBands == aPlain, qPrintable(firstDifference(aPlain, aBands)));
    }
    // Exports and copies paint on one thread.
    const int iBefore = pGraph->getBandPaintCount();
    QImage aImage(pGraph->size(), QImage::Format_ARGB32_Premultiplied);
    pGraph->render(&aImage);
    QCOMPARE(pGraph->getBandPaintCount(), iBefore);
}

void TestItemGraphPaintShortcuts::ownBackgroundAsTheToolkitsFill_data()
{
    QTest::addColumn<QBrush>("aBrush");
    QTest::addColumn<bool>("bOwn");
    QTest::newRow("opaque colour") << QBrush(QColor(200, 180, 90)) << true;
    QTest::newRow("translucent colour") << QBrush(QColor(200, 180, 90, 120)) << false;
    QLinearGradient aGradient(0, 0, 300, 200);
    aGradient.setColorAt(0.0, QColor(10, 60, 200));
    aGradient.setColorAt(1.0, QColor(230, 240, 20));
    QTest::newRow("gradient") << QBrush(aGradient) << false;
}

void TestItemGraphPaintShortcuts::ownBackgroundAsTheToolkitsFill()
{
    QFETCH(QBrush, aBrush);
    QFETCH(bool, bOwn);
    writeGraphSettings(false, true);
    GraphFixture f;
    QVERIFY(loadGraph(f, false));
    ItemGraph* pGraph = f.graph();
    GraphInWindow aInWindow(pGraph, QSize(40, 40), QPoint(20, 20));
    aInWindow.aWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aInWindow.aWindow));
    Functions::setBkdBrush(pGraph, aBrush);
    QCOMPARE(pGraph->testAttribute(Qt::WA_OpaquePaintEvent), bOwn);
    QVERIFY(pGraph->shiftControls(-45.0f, 30.0f, QPoint()));
    // The toolkit's fill, with the plain paint over it.
    pGraph->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage aToolkit = repaintOnScreen(pGraph, false);
    QVERIFY(!aToolkit.isNull());
    pGraph->setAttribute(Qt::WA_OpaquePaintEvent, bOwn);
    QImage* pDevice = static_cast<QImage*>(pGraph->backingStore()->paintDevice());
    const QPoint aOffset = pGraph->mapTo(pGraph->window(), QPoint(0, 0));
    const QRect aPart(10, 15, pGraph->width() / 2, pGraph->height() / 2);
    for (const QRect& rRect : {pGraph->rect(), aPart})
        for (bool bShortcuts : {false, true})
        {
            // What the window held before is of no account.
            {
                QPainter aScribble(pDevice);
                aScribble.fillRect(QRect(aOffset, pGraph->size()), QColor(255, 0, 255));
            }
            const int iBandPaints = pGraph->getBandPaintCount();
            PaintShortcuts::setEnabledForTests(bShortcuts);
            pGraph->repaint(rRect);
            PaintShortcuts::setEnabledForTests(true);
            if (bShortcuts && QThread::idealThreadCount() > 1)
                QCOMPARE(pGraph->getBandPaintCount(), iBandPaints + 1);
            const QImage aPainted = pDevice->copy(rRect.translated(aOffset));
            // The toolkit's gradients differ by a level from paint to
            // paint: there only the scribble must be gone.
            if (aBrush.style() != Qt::SolidPattern)
            {
                QVERIFY(!containsColor(aPainted, QColor(255, 0, 255)));
                continue;
            }
            const QImage aExpected = aToolkit.copy(rRect);
            QVERIFY2(aPainted == aExpected, qPrintable(QStringLiteral("%1 x %2, shortcuts %3: ")
                                                           .arg(rRect.width())
                                                           .arg(rRect.height())
                                                           .arg(bShortcuts) +
                                                       firstDifference(aExpected, aPainted)));
        }
}
