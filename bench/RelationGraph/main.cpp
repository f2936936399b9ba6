// The relation graph on the department trees of bench_chartlayout.
//   bench_relationgraph [--runs N] [SIZE ...]
// Sizes default to 1,000, 10,000 and 100,000 departments (BenchTree: each
// managed by one of its 997 persons, no other relations), put below one
// added root department. A graph of 1920 x 1080, shown off screen, is
// centred on that root with only "ShowDepartments" on, "MaxLevel" one more
// than the tree's depth and the default dome (500). Per size, the median of
// the runs after a warm-up: the load (setItem with its arrangement), the
// arrangement alone, the cards loaded and the cards left after pruning; at
// 10,000 also one painted frame and one shift of the plane by (20, 10) with
// its repaint (the step of a card drag), both as the window paints them:
// the paint event into the window's backing store. For comparison, the
// same through myPaint into an image follow the table.

#include "BenchRuns.h"
#include "BenchTree.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "Items/Group/Department.h"
#include "ItemGraph/ItemGraph.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QApplication>
#include <QColor>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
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
// The median of iRuns timed runs after one warm-up, in milliseconds.
QString cell(double fValue, int iWidth)
{
    if (fValue < 0)
        return QStringLiteral("n/a").rightJustified(iWidth);
    return QString::number(fValue, 'f', fValue < 10 ? 2 : 1).rightJustified(iWidth);
}

QString count(int iValue, int iWidth)
{
    return QStringLiteral("%L1").arg(iValue).rightJustified(iWidth);
}

// Only departments are shown and counted.
void writeSettings(int iMaxLevel)
{
    QSettings aSettings;
    aSettings.remove(QStringLiteral("ItemGraph"));
    aSettings.beginGroup(QStringLiteral("ItemGraph"));
    for (const char* pszKey : {"ShowPersons", "ShowMaterials", "ShowRoles", "ShowKeywords", "ShowCategories",
                               "ShowWorkgroups", "ShowCountries", "ShowLanguages"})
        aSettings.setValue(QLatin1String(pszKey), false);
    aSettings.setValue(QStringLiteral("ShowDepartments"), true);
    aSettings.setValue(QStringLiteral("MaxLevel"), iMaxLevel);
    aSettings.setValue(QStringLiteral("ZHeightEllipsoid"), 500);
}

struct Row
{
    int iCount = 0;
    int iMaxLevel = 0;
    double fLoad = 0;
    double fArrange = 0;
    int iLoaded = 0;
    int iLeft = 0;
    double fFrame = -1;
    double fShift = -1;
    // The same through myPaint into an image.
    double fFrameImage = -1;
    double fShiftImage = -1;
    // Paint events of the frame and shift figures painted in bands.
    int iBandPaints = 0;
    int iPaints = 0;
};
} // namespace

int main(int argc, char** argv)
{
    BenchRuns::useOffscreenPlatform();
    QApplication aApplication(argc, argv);
    const BenchRuns::PrivateSettings aSettings;

    QCommandLineParser aParser;
    aParser.setApplicationDescription(QStringLiteral("The relation graph on generated department trees."));
    aParser.addHelpOption();
    QCommandLineOption aRunsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per figure."),
                                   QStringLiteral("N"), QStringLiteral("5"));
    aParser.addOption(aRunsOption);
    aParser.addPositionalArgument(QStringLiteral("SIZE"), QStringLiteral("Departments (1000 10000 100000)."));
    aParser.process(aApplication);
    const int iRuns = std::max(1, aParser.value(aRunsOption).toInt());
    QList<int> aSizes;
    for (const QString& strSize : aParser.positionalArguments())
        if (strSize.toInt() > 0)
            aSizes.append(strSize.toInt());
    if (aSizes.isEmpty())
        aSizes = {1000, 10000, 100000};

    // The graph reads the main window (status bar, cancel action, pictures).
    std::unique_ptr<AppWin> pWindow = std::make_unique<AppWin>();
    pAppWin = pWindow.get();

    QList<Row> aRows;
    for (int iCount : aSizes)
    {
        Row aRow;
        aRow.iCount = iCount;
        auto pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
        const QVector<Department*> aDepartments =
            BenchTree::buildDepartmentTree(pOrgaDB.get(), iCount, QStringLiteral("levels"));
        pOrgaDB->bLoading = true;
        Department* pRoot = new Department(pOrgaDB.get(), QStringLiteral("Root"), QString(), QStringList(), nullptr,
                                           nullptr, false, QString(), QString(), true, true, QStringList(),
                                           QStringList(), -1, QColor(Qt::white), QColor(Qt::black), QPixmap(),
                                           QString(), SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
        pRoot->setParent(pOrgaDB.get());
        pRoot->setUNID(QStringLiteral("ROOT"));
        pOrgaDB->insertDepartmentSorted(pRoot, false, false);
        // The levels of the generated tree, before the root goes above it.
        int iLevels = 0;
        for (Department* pDepartment : aDepartments)
        {
            int iLevel = 1;
            for (Department* p = pDepartment->getParentDepartment(); p; p = p->getParentDepartment())
                ++iLevel;
            iLevels = std::max(iLevels, iLevel);
        }
        for (Department* pDepartment : aDepartments)
            if (!pDepartment->getParentDepartment())
                pDepartment->setParentDepartment(pRoot, -1);
        pOrgaDB->bLoading = false;
        // With the root the tree is iLevels deep; the root is the centre
        // (level 1) and each level of the tree one ring further out.
        aRow.iMaxLevel = iLevels + 1;
        writeSettings(aRow.iMaxLevel);

        auto pGraph = std::make_unique<ItemGraph>(nullptr, nullptr);
        pGraph->resize(1920, 1080);
        pGraph->show();
        pGraph->computeCenter();
        const int iSizeRuns = iCount >= 100000 ? std::max(1, iRuns / 2) : iRuns;
        aRow.fLoad = timeIt(iSizeRuns, [&] {
            BusinessCardControlItemGraph::resetYieldCounterForTests();
            pGraph->setItem(pRoot);
        });
        aRow.iLoaded = pGraph->getLoadedCardCount();
        aRow.fArrange = timeIt(iSizeRuns, [&] { pGraph->arrange(); });
        BusinessCardControlItemGraph* pStart = pGraph->getStartBusinessCardControl();
        aRow.iLeft = pStart ? pStart->countAllBusinessCards() : 0;
        if (iCount == 10000)
        {
            // The frame as the window paints it: the paint event, into the
            // window's backing store.
            const int iBandPaintsBefore = pGraph->getBandPaintCount();
            aRow.fFrame = timeIt(iSizeRuns, [&] {
                pGraph->repaint();
                ++aRow.iPaints;
            });
            // Each step moves the plane on the same way, as a drag does (a
            // step back would find the cards at the sizes of the step
            // before); the way back to where the plane was is not timed.
            int iSteps = 0;
            auto shiftBack = [&] {
                pGraph->shiftControls(-20.0f * iSteps, -10.0f * iSteps, QPoint());
                iSteps = 0;
            };
            aRow.fShift = timeIt(iSizeRuns, [&] {
                pGraph->shiftControls(20.0f, 10.0f, QPoint());
                ++iSteps;
                pGraph->repaint();
                ++aRow.iPaints;
            });
            shiftBack();
            aRow.iBandPaints = pGraph->getBandPaintCount() - iBandPaintsBefore;
            QImage aImage(pGraph->size(), QImage::Format_RGB32);
            aRow.fFrameImage = timeIt(iSizeRuns, [&] {
                aImage.fill(Qt::white);
                QPainter aPainter(&aImage);
                pGraph->myPaint(&aPainter, aImage.rect());
            });
            aRow.fShiftImage = timeIt(iSizeRuns, [&] {
                pGraph->shiftControls(20.0f, 10.0f, QPoint());
                ++iSteps;
                aImage.fill(Qt::white);
                QPainter aPainter(&aImage);
                pGraph->myPaint(&aPainter, aImage.rect());
            });
            shiftBack();
        }
        aRows.append(aRow);
        pGraph.reset();
        pOrgaDB->deleteListElementsPhysically();
        pOrgaDB.reset();
        std::fflush(stdout);
    }

    out() << "Relation graph (ms, median of " << iRuns << " runs after a warm-up, half as many at 100,000; "
          << "a 1920 x 1080 graph centred on a root above the tree, departments only, dome 500; "
          << "frame and shift at 10,000 only)\n";
    out() << QStringLiteral("departments").rightJustified(12) << QStringLiteral("levels").rightJustified(8)
          << QStringLiteral("load").rightJustified(10) << QStringLiteral("arrange").rightJustified(10)
          << QStringLiteral("loaded").rightJustified(10) << QStringLiteral("left").rightJustified(10)
          << QStringLiteral("us/card").rightJustified(9) << QStringLiteral("frame").rightJustified(8)
          << QStringLiteral("shift").rightJustified(8) << "\n";
    auto perCard = [](const Row& rRow) { return rRow.iLoaded > 0 ? rRow.fLoad * 1000.0 / rRow.iLoaded : 0.0; };
    for (const Row& rRow : aRows)
        out() << count(rRow.iCount, 12) << QString::number(rRow.iMaxLevel).rightJustified(8) << cell(rRow.fLoad, 10)
              << cell(rRow.fArrange, 10) << count(rRow.iLoaded, 10) << count(rRow.iLeft, 10)
              << QString::number(perCard(rRow), 'f', 2).rightJustified(9) << cell(rRow.fFrame, 8)
              << cell(rRow.fShift, 8) << "\n";

    for (const Row& rRow : aRows)
        if (rRow.fFrameImage >= 0)
            out() << "  at " << count(rRow.iCount, 0) << ": " << rRow.iBandPaints << " of " << rRow.iPaints
                  << " paint events painted in bands (" << QThread::idealThreadCount()
                  << " cores); through myPaint into an image, on one thread: frame "
                  << QString::number(rRow.fFrameImage, 'f', 2) << " ms, shift "
                  << QString::number(rRow.fShiftImage, 'f', 2) << " ms\n";
    out() << "Bars\n";
    const Row* pTen = nullptr;
    const Row* pLarge = nullptr;
    for (const Row& rRow : aRows)
    {
        if (rRow.iCount == 10000)
            pTen = &rRow;
        if (rRow.iCount == 100000)
            pLarge = &rRow;
    }
    if (pTen)
    {
        out() << "  a 1920 x 1080 frame at 10,000 < 16 ms (" << QString::number(pTen->fFrame, 'f', 2)
              << " ms): " << (pTen->fFrame < 16 ? "met" : "not met") << "\n";
        out() << "  a shift step with its repaint at 10,000 < 16 ms (" << QString::number(pTen->fShift, 'f', 2)
              << " ms): " << (pTen->fShift < 16 ? "met" : "not met") << "\n";
    }
    else
    {
        out() << "  frame and shift at 10,000 < 16 ms: n/a (no 10,000 size)\n";
    }
    if (pTen && pLarge && pTen->iLoaded > 0 && pLarge->iLoaded > 0)
    {
        const double fLoadRatio = perCard(*pLarge) / std::max(1e-9, perCard(*pTen));
        // The arrangement walks the cards that pruning left.
        const double fArrangeRatio = (pLarge->fArrange / std::max(1, pLarge->iLeft)) /
                                     std::max(1e-12, pTen->fArrange / std::max(1, pTen->iLeft));
        out() << "  load per card at 100,000 <= 1.5 x that at 10,000 (x" << QString::number(fLoadRatio, 'f', 2)
              << "): " << (fLoadRatio <= 1.5 ? "met" : "not met") << "\n";
        out() << "  arrangement per card left at 100,000 <= 1.5 x that at 10,000 (x"
              << QString::number(fArrangeRatio, 'f', 2) << "): " << (fArrangeRatio <= 1.5 ? "met" : "not met")
              << "\n";
    }
    else
    {
        out() << "  linear growth 10,000 -> 100,000: n/a (both sizes needed)\n";
    }
    out().flush();
    pWindow.reset();
    pAppWin = nullptr;
    return 0;
}
