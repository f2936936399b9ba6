// The department chart's layout on generated trees, beside dot and
// d3-flextree on the same trees with the same box sizes.
//   bench_chartlayout [--runs N] [--dot-timeout S] [--no-peers] [--shape S] [SIZE ...]
// Sizes default to 1,000, 10,000 and 100,000 departments. Each department
// has 3 to 8 sub-departments drawn from a fixed seed; the levels fill one
// after another down to depth 6 until the size is reached. Every box is
// expanded; the times are medians after a warm-up. The shapes "wide" (one
// department above all others) and "deep" (each department below the
// previous one) show that neither many siblings nor a long chain of
// parents make the layout grow faster than the chart.

#include "BenchRuns.h"
#include "BenchTree.h"
#include "ChartInteractions.h"
#include "PeerLayouts.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
using BenchRuns::out;
using BenchRuns::median;
using BenchRuns::timeIt;
// The order fixes the meaning of Row::afArrange and of the table columns "arrange 1", "arrange 2"
// and "arrange 4". The mixed arrangement has to stay last, because the graph keeps it after the
// timing loop, and painting, interactions and the peers' box sizes are all described or compared
// on that basis.
const int ALIGNMENTS[] = {DGA_SIDE_BY_SIDE, DGA_BELOW_EACH_OTHER, DGA_MIXED};

// The tree as the peers see it: the root, then every box with its size.
QList<PeerNode> peerTree(DepartmentGraphWorkspace* pCanvas)
{
    // Built in two passes. The first gives every box its index, the second links children to
    // parents, so a box may come before its parent in the control list.
    QList<PeerNode> aNodes;
    QHash<const Department*, int> aIndex;
    // Takes index 0 for the root, so the first box gets index 1.
    aNodes.append(PeerNode());
    for (DepartmentControl* pControl : pCanvas->getDepartmentControls())
    {
        // The index is taken before the append, when the list's size is just the position the new
        // node will get.
        aIndex.insert(pControl->getDepartment(), aNodes.size());
        aNodes.append(PeerNode{pControl->size(false), {}});
    }
    for (DepartmentControl* pControl : pCanvas->getDepartmentControls())
    {
        const Department* pDepartment = pControl->getDepartment();
        const Department* pParent = pDepartment->getParentDepartment();
        // A department without a parent goes below the root. A parent that has no box of its own
        // ends there too, since QHash::value answers 0 for an unknown key.
        aNodes[pParent ? aIndex.value(pParent) : 0].aChildren.append(aIndex.value(pDepartment));
    }
    return aNodes;
}

// Formats one table figure, right-aligned. A negative value stands for "not measured" and prints
// as n/a; 9.876 becomes 9.88 and 12.34 becomes 12.3.
QString cell(double fValue, int iWidth)
{
    // Figures below 10 ms with two decimals: the growth bars divide them.
    if (fValue < 0)
        return QStringLiteral("n/a").rightJustified(iWidth);
    return QString::number(fValue, 'f', fValue < 10 ? 2 : 1).rightJustified(iWidth);
}

// One frame of the chart as the window shows it: the 1920 x 1080 part of
// the canvas at several scroll positions, boxes, cards, fields and lines.
// The median time per frame.
double timePaint(DepartmentGraphWorkspace* pCanvas, int iRuns)
{
    const QSize aViewport(1920, 1080);
    QImage aImage(aViewport, QImage::Format_RGB32);
    // The range of scroll positions is zero when the canvas is smaller than the view, which keeps
    // the positions from going negative.
    const int iMaxX = std::max(0, pCanvas->width() - aViewport.width());
    const int iMaxY = std::max(0, pCanvas->height() - aViewport.height());
    QVector<QPoint> aPositions;
    // The x position moves in quarters while y cycles through top, middle and bottom. With ranges
    // of 4000 and 1000 the five positions are (0, 0), (1000, 500), (2000, 1000), (3000, 0) and
    // (4000, 500).
    for (int i = 0; i <= 4; ++i)
        aPositions.append(QPoint(iMaxX * i / 4, iMaxY * (i % 3) / 2));
    QVector<double> aTimes;
    // Runs one round more than asked because round 0 is not recorded. Five runs give 25 times,
    // five for each position, and the median is taken over all of them together.
    for (int iRun = 0; iRun <= iRuns; ++iRun)
    {
        for (const QPoint& rPos : aPositions)
        {
            QElapsedTimer aTimer;
            aTimer.start();
            // render paints synchronously, child widgets included, so the elapsed time covers the
            // whole frame.
            pCanvas->render(&aImage, QPoint(), QRegion(QRect(rPos, aViewport)));
            if (iRun > 0) // the first round warms up
                aTimes.append(double(aTimer.nsecsElapsed()) / 1e6);
        }
    }
    return median(aTimes);
}

// The figures for one tree size. Those starting at -1 may be skipped or fail and then print as
// n/a; creation and arrangement are measured for every size.
struct Row
{
    int iCount = 0;
    double fCreate = 0;
    double fPaint = -1;
    // In the order of ALIGNMENTS, so index 2 is the mixed arrangement.
    double afArrange[3] = {0, 0, 0};
    double fFlextree = -1;
    double fDot = -1;
    InteractionTimes aInteractions;
};
} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin while it is constructed.
    BenchRuns::useOffscreenPlatform();
    QApplication aApplication(argc, argv);
    // Lives until main ends, because the peers' input files are written below its path.
    const BenchRuns::PrivateSettings aSettings;

    QCommandLineParser aParser;
    aParser.setApplicationDescription(QStringLiteral("Department chart layout against dot and d3-flextree."));
    aParser.addHelpOption();
    QCommandLineOption aRunsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per figure."),
                                   QStringLiteral("N"), QStringLiteral("5"));
    QCommandLineOption aDotOption(QStringLiteral("dot-timeout"), QStringLiteral("Seconds before dot is stopped."),
                                  QStringLiteral("S"), QStringLiteral("180"));
    QCommandLineOption aNoPeersOption(QStringLiteral("no-peers"), QStringLiteral("Run neither dot nor d3-flextree."));
    QCommandLineOption aShapeOption(QStringLiteral("shape"),
                                    QStringLiteral("Tree shape: levels (default), wide or deep."),
                                    QStringLiteral("S"), QStringLiteral("levels"));
    aParser.addOption(aNoPeersOption);
    aParser.addOption(aShapeOption);
    aParser.addOption(aRunsOption);
    aParser.addOption(aDotOption);
    aParser.addPositionalArgument(QStringLiteral("SIZE"), QStringLiteral("Departments (1000 10000 100000)."));
    aParser.process(aApplication);
    // Text that is not a number converts to 0, and the lower limit turns it into 1, so "--runs
    // abc" makes one timed run.
    const int iRuns = std::max(1, aParser.value(aRunsOption).toInt());
    const int iDotTimeout = std::max(1, aParser.value(aDotOption).toInt());
    QList<int> aSizes;
    // Arguments that are not positive numbers are dropped without a message. If none is left, the
    // default sizes apply.
    for (const QString& strSize : aParser.positionalArguments())
        if (strSize.toInt() > 0)
            aSizes.append(strSize.toInt());
    if (aSizes.isEmpty())
        aSizes = {1000, 10000, 100000};

    // Rows and notes are collected first and printed after the last size, since the bars compare
    // figures from different sizes.
    QList<Row> aRows;
    QStringList strListNotes;
    for (int iCount : aSizes)
    {
        Row aRow;
        aRow.iCount = iCount;
        auto pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
        BenchTree::buildDepartmentTree(pOrgaDB.get(), iCount, aParser.value(aShapeOption));
        auto pGraph = std::make_unique<DepartmentGraph>(nullptr, nullptr, pOrgaDB.get(), nullptr);
        pGraph->resize(1920, 1080);
        DepartmentGraphWorkspace* pCanvas = pGraph->getWorkspace();
        // Halves the runs for the largest trees, with at least one left: 5 become 2, and 1 stays
        // 1.
        const int iSizeRuns = iCount >= 100000 ? std::max(1, iRuns / 2) : iRuns;
        // A fresh load makes every box with its sub-departments shown.
        aRow.fCreate = timeIt(iSizeRuns, [&] { pCanvas->loadDepartments(nullptr); });
        // The alignment is set outside the timed call, so the figure holds the arrangement alone.
        // The last pass leaves the mixed arrangement in place for the steps below.
        for (int i = 0; i < 3; ++i)
        {
            pGraph->setAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(ALIGNMENTS[i]), false);
            aRow.afArrange[i] = timeIt(iSizeRuns, [&] { pCanvas->arrangeValues(false, false); });
        }
        // The limit also holds for sizes in between: 20,000 departments get no paint figure and no
        // interaction figures.
        if (iCount <= 10000)
            aRow.fPaint = timePaint(pCanvas, iSizeRuns);
        // With every box expanded, each one should be visible. A smaller count means that the
        // arrangement handled fewer boxes than the tree has, which would make its time look too
        // good, so it is noted beside the figures.
        int iVisible = 0;
        for (DepartmentControl* pControl : pCanvas->getDepartmentControls())
            iVisible += pControl->isVisible(false) ? 1 : 0;
        if (iVisible != pCanvas->getDepartmentControls().size())
            strListNotes << QStringLiteral("%L1: only %L2 boxes placed").arg(iCount).arg(iVisible);
        if (iCount <= 10000)
            aRow.aInteractions = ChartInteractions::measure(pGraph.get(), iSizeRuns);
        // Taken after the arrangements and interactions, so the peers get the box sizes as they
        // stand at the end.
        const QList<PeerNode> aNodes = peerTree(pCanvas);
        const bool bPeers = !aParser.isSet(aNoPeersOption);
        QString strNote;
        // The distances are read from the graph so that the peers keep the same gaps as the chart.
        if (bPeers)
            aRow.fFlextree = PeerLayouts::runFlextree(aNodes, pGraph->getDifX(false), pGraph->getDifY(false),
                                                  aSettings.path(), iSizeRuns, &strNote);
        if (!strNote.isEmpty())
            strListNotes << QStringLiteral("%L1: %2").arg(iCount).arg(strNote);
        // dot is left out from 100,000 departments up, and its column shows n/a there.
        if (bPeers && iCount < 100000)
        {
            // Cleared so that a note from d3-flextree, already added above, is not listed again as
            // one from dot.
            strNote.clear();
            aRow.fDot = PeerLayouts::runDot(aNodes, pGraph->getDifX(false), pGraph->getDifY(false), aSettings.path(),
                                            iDotTimeout, &strNote);
            if (!strNote.isEmpty())
                strListNotes << QStringLiteral("%L1: %2").arg(iCount).arg(strNote);
        }
        aRows.append(aRow);
        // The graph goes first because it was built on a plain pointer to the database. Freeing
        // both here also means that two large trees are not held at once.
        pGraph.reset();
        pOrgaDB.reset();
        std::fflush(stdout);
    }

    out() << "Department chart layout (ms, median of " << iRuns << " runs after a warm-up; "
          << "paint: one 1920 x 1080 frame of the mixed arrangement at five scroll positions, not at 100,000; "
          << "d3-flextree around its layout call, dot as a whole process)\n";
    out() << QStringLiteral("departments").rightJustified(12) << QStringLiteral("create").rightJustified(9)
          << QStringLiteral("arrange 1").rightJustified(11) << QStringLiteral("arrange 2").rightJustified(11)
          << QStringLiteral("arrange 4").rightJustified(11) << QStringLiteral("paint").rightJustified(8)
          << QStringLiteral("flextree").rightJustified(10)
          << QStringLiteral("dot").rightJustified(10) << QStringLiteral("1/flex").rightJustified(8)
          << QStringLiteral("2/flex").rightJustified(8) << QStringLiteral("4/flex").rightJustified(8) << "\n";
    for (const Row& rRow : aRows)
    {
        out() << QString::number(rRow.iCount).rightJustified(12) << cell(rRow.fCreate, 9)
              << cell(rRow.afArrange[0], 11) << cell(rRow.afArrange[1], 11) << cell(rRow.afArrange[2], 11)
              << cell(rRow.fPaint, 8) << cell(rRow.fFlextree, 10) << cell(rRow.fDot, 10);
        // The chart's time divided by d3-flextree's, so values below 1 mean that the chart is
        // faster: 5 ms against 10 ms prints 0.50. A missing peer time is -1 and gives n/a instead
        // of a negative ratio.
        for (double fArrange : rRow.afArrange)
            out() << (rRow.fFlextree > 0 ? QString::number(fArrange / rRow.fFlextree, 'f', 2)
                                         : QStringLiteral("n/a"))
                         .rightJustified(8);
        out() << "\n";
    }
    for (const QString& strNote : strListNotes)
        out() << "note: " << strNote << "\n";
    out() << "Interaction on the chart (ms, median; arrangement 4, a 1920 x 1080 view)\n";
    out() << QStringLiteral("departments").rightJustified(12) << QStringLiteral("expand/collapse").rightJustified(17)
          << QStringLiteral("select all").rightJustified(12) << QStringLiteral("rubber band").rightJustified(13)
          << QStringLiteral("format step").rightJustified(13) << QStringLiteral("step, directly").rightJustified(16)
          << "\n";
    // The selection time serves as the mark that the interactions ran, since measure sets it every
    // time. The expand/collapse time would not do, because it stays -1 when no top-level box has
    // sub-departments.
    for (const Row& rRow : aRows)
        if (rRow.aInteractions.fSelectAll >= 0)
            out() << QString::number(rRow.iCount).rightJustified(12) << cell(rRow.aInteractions.fExpandCollapse, 17)
                  << cell(rRow.aInteractions.fSelectAll, 12) << cell(rRow.aInteractions.fRubberBand, 13)
                  << cell(rRow.aInteractions.fFormatStep, 13) << cell(rRow.aInteractions.fFormatStepDirect, 16)
                  << "\n";

    // The bars.
    out() << "Bars\n";
    // These point into aRows, which must not be changed from here on. If a size was given twice,
    // the later row is used.
    const Row* pTen = nullptr;
    const Row* pSmall = nullptr;
    const Row* pLarge = nullptr;
    for (const Row& rRow : aRows)
    {
        if (rRow.iCount == 10000)
            pTen = &rRow;
        if (rRow.iCount == 1000)
            pSmall = &rRow;
        if (rRow.iCount == 100000)
            pLarge = &rRow;
    }
    // Needs a real peer time: without Node, or with --no-peers, the value is -1 and the bar prints
    // n/a.
    if (pTen && pTen->fFlextree > 0)
    {
        for (int i = 0; i < 3; ++i)
            out() << "  arrangement " << ALIGNMENTS[i] << " at 10,000 <= d3-flextree ("
                  << QString::number(pTen->afArrange[i], 'f', 1) << " <= " << QString::number(pTen->fFlextree, 'f', 1)
                  << " ms): " << (pTen->afArrange[i] <= pTen->fFlextree ? "met" : "not met") << "\n";
    }
    else
    {
        out() << "  arrangements at 10,000 <= d3-flextree: n/a (no d3-flextree figure at 10,000)\n";
    }
    if (pTen && pTen->aInteractions.fSelectAll >= 0)
    {
        const InteractionTimes& rTimes = pTen->aInteractions;
        const struct
        {
            const char* pszName;
            double fMs;
        } aFigures[] = {{"expand/collapse with arrangement", rTimes.fExpandCollapse},
                        {"select all", rTimes.fSelectAll},
                        {"rubber-band step over the view", rTimes.fRubberBand}};
        // A figure of -1 inside measured interactions counts as "not met", not as a very fast one;
        // the test for >= 0 sees to that.
        for (const auto& rFigure : aFigures)
            out() << "  " << rFigure.pszName << " at 10,000 < 100 ms (" << QString::number(rFigure.fMs, 'f', 1)
                  << " ms): " << (rFigure.fMs >= 0 && rFigure.fMs < 100 ? "met" : "not met") << "\n";
    }
    else
    {
        out() << "  interaction at 10,000 < 100 ms: n/a (10,000 not run)\n";
    }
    if (pTen && pTen->aInteractions.fFormatStep >= 0 && pTen->fPaint >= 0)
    {
        // A step of the format page costs no more than arranging the chart
        // once and showing one frame of it.
        const double fBar = pTen->afArrange[2] + pTen->fPaint;
        const struct
        {
            const char* pszName;
            double fMs;
        } aSteps[] = {{"format page step", pTen->aInteractions.fFormatStep},
                      {"format page step with \"Change directly\"", pTen->aInteractions.fFormatStepDirect}};
        // Both steps are held to the same bar, although the second one also arranges the chart
        // itself.
        for (const auto& rStep : aSteps)
            out() << "  " << rStep.pszName << " at 10,000 <= arrangement 4 + one frame ("
                  << QString::number(rStep.fMs, 'f', 1) << " <= " << QString::number(fBar, 'f', 1)
                  << " ms): " << (rStep.fMs >= 0 && rStep.fMs <= fBar ? "met" : "not met") << "\n";
    }
    else
    {
        out() << "  format page step at 10,000: n/a (10,000 not run)\n";
    }
    if (pTen && pTen->fPaint >= 0)
        out() << "  a 1920 x 1080 frame of the chart at 10,000 < 16 ms (" << QString::number(pTen->fPaint, 'f', 1)
              << " ms, mixed arrangement): " << (pTen->fPaint < 16 ? "met" : "not met") << "\n";
    else
        out() << "  frame at 10,000 < 16 ms: n/a (no 10,000 size)\n";
    if (pSmall && pLarge)
    {
        // Linear: 100 times the departments take at most 100 times as long;
        // half as much again is left for the caches of a larger tree.
        for (int i = 0; i < 3; ++i)
        {
            // With 2 ms at 1,000 and 240 ms at 100,000 the growth is 120, which is within the bar
            // of 150. The test on the small time avoids a division by zero.
            const double fGrowth = pSmall->afArrange[i] > 0 ? pLarge->afArrange[i] / pSmall->afArrange[i] : 0;
            out() << "  arrangement " << ALIGNMENTS[i] << " grows linearly 1,000 -> 100,000 (x"
                  << QString::number(fGrowth, 'f', 1) << ", linear x100, bar x150): "
                  << (fGrowth <= 150 ? "met" : "not met") << "\n";
        }
    }
    else
    {
        out() << "  linear growth 1,000 -> 100,000: n/a (both sizes needed)\n";
    }
    // The exit code is 0 whether or not the bars are met: they are there to be read and do not
    // fail a calling script.
    out().flush();
    return 0;
}
