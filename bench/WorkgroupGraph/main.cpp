// Times the workgroup graph on trees of 1,000, 10,000 and 100,000
// workgroups over the 10,000 persons of the benchmark sample (its own
// workgroups left out): the trees of the department chart's benchmark,
// each workgroup with 0 to 12 members and every second one with a manager,
// none placed. Printed per size: loading the boxes with their tiles, the
// standard arrangement, "All in One Column, With Hierarchy...", "All in One
// Row, With Hierarchy..." and "All in Multiple Rows"; at 10,000 also one
// painted 1920 x 1080 frame, select all, a rubber-band step, one drag-move
// event of a workgroup over empty canvas (goal ellipse) and one over a box,
// and the drop of 100 selected boxes moved within the graph. The bars
// follow the figures.

#include "BenchRuns.h"
#include "BenchSample.h"
#include "BenchTree.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <memory>

namespace
{
using BenchRuns::out;
using BenchRuns::medianOf;
constexpr int PERSONS = 10000;

QString cell(double fMs, int iWidth)
{
    return (fMs < 0 ? QStringLiteral("n/a") : QString::number(fMs, 'f', 1)).rightJustified(iWidth);
}

void sendMouse(QWidget* pWidget, QEvent::Type eType, const QPoint& aPos, Qt::MouseButton eButton,
               Qt::MouseButtons eButtons)
{
    QMouseEvent aEvent(eType, aPos, eButton, eButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &aEvent);
}

// The sample's persons without its workgroups: they are detached from
// their members and taken out of the database.
bool dropSampleWorkgroups(OrganizationDB* pOrgaDB)
{
    const bool bWasLoading = pOrgaDB->bLoading;
    pOrgaDB->bLoading = true;
    for (Item* pItem : pOrgaDB->getWorkgroupsAsList(false, false))
        pOrgaDB->deleteWorkgroupEverywhere(static_cast<Workgroup*>(pItem), nullptr);
    const bool bResult = pOrgaDB->getWorkgroups().removeAllButTheseMembers(QList<Item*>());
    pOrgaDB->bLoading = bWasLoading;
    return bResult && pOrgaDB->getWorkgroupsAsList(false, false).isEmpty();
}

// The tree of the chart benchmark as workgroups ("Team ..."), 0 to 12 of
// the persons as members, a manager for every second one, none placed.
void buildWorkgroupTree(OrganizationDB* pOrgaDB, const QList<Item*>& aListPersons, int iCount)
{
    QRandomGenerator aRandom(BenchTree::SEED);
    const QVector<BenchTree::Node> aNodes = BenchTree::shape(&aRandom, iCount, QStringLiteral("levels"),
                                                             QStringLiteral("Team "));
    pOrgaDB->bLoading = true;
    QVector<Workgroup*> aAll;
    aAll.reserve(aNodes.size());
    int iNextPerson = 0;
    for (const BenchTree::Node& rNode : aNodes)
    {
        Workgroup* pWorkgroup = new Workgroup(pOrgaDB, rNode.strName, 0);
        pWorkgroup->setParent(pOrgaDB);
        pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
        if (rNode.iParent >= 0)
            pWorkgroup->appendParentWorkgroup(aAll.at(rNode.iParent));
        const int iMembers = int(aRandom.bounded(13));
        for (int i = 0; i < iMembers && !aListPersons.isEmpty(); ++i)
            pWorkgroup->addMember(aListPersons.at(iNextPerson++ % aListPersons.size()), true, false);
        if (aAll.size() % 2 == 0 && !aListPersons.isEmpty())
            pWorkgroup->setManager(static_cast<Person*>(aListPersons.at(iNextPerson++ % aListPersons.size())),
                                   false, true);
        aAll.append(pWorkgroup);
    }
    pOrgaDB->bLoading = false;
}

void unplaceAll(WorkgroupGraph* pGraph)
{
    OrganizationDB* pOrgaDB = pGraph->getOrgaDB();
    const bool bWasLoading = pOrgaDB->bLoading;
    pOrgaDB->bLoading = true;
    for (WorkgroupControl* pControl : pGraph->getWorkspace()->getWorkgroupControls())
        if (Workgroup* pWorkgroup = pControl->getWorkgroup())
            pWorkgroup->moveTo(QPoint(0, 0));
    pOrgaDB->bLoading = bWasLoading;
    pGraph->bArrangeLocked = false;
}

// One frame of the viewport at five scroll positions, painted into an image
// as the window paints the canvas: the median of the five per run.
double timeFrame(WorkgroupGraph* pGraph, int iRuns)
{
    WorkgroupGraphWorkspace* pCanvas = pGraph->getWorkspace();
    const QSize aView(1920, 1080);
    QImage aImage(aView, QImage::Format_ARGB32_Premultiplied);
    QVector<QPoint> aOffsets;
    const QSize aCanvas = pCanvas->size();
    for (int i = 0; i < 5; ++i)
        aOffsets.append(QPoint(std::max(0, aCanvas.width() - aView.width()) * i / 4,
                               std::max(0, aCanvas.height() - aView.height()) * i / 4));
    return medianOf(
        iRuns, [](int) {},
        [&](int i) {
            const QPoint aOffset = aOffsets.at((i + 5) % 5);
            QPainter aPainter(&aImage);
            pCanvas->render(&aPainter, QPoint(), QRegion(QRect(aOffset, aView)));
        });
}

struct Row
{
    int iCount = 0;
    int iBoxes = 0;
    int iTiles = 0;
    double fLoad = -1;
    double afArrange[4] = {-1, -1, -1, -1};
    double fFrame = -1;
    double fSelectAll = -1;
    double fRubberBand = -1;
    double fGoalMove = -1;
    double fBoxMove = -1;
    double fDrop = -1;
};

// A point of the view over empty canvas, as far from the boxes as the
// first free one on a grid.
QPoint emptyPoint(WorkgroupGraphWorkspace* pCanvas)
{
    for (int y = 1040; y > 40; y -= 20)
        for (int x = 1880; x > 40; x -= 20)
            if (!pCanvas->getWorkgroupControl(QPoint(x, y) - pCanvas->pos()))
                return QPoint(x, y) - pCanvas->pos();
    return QPoint(1900, 1060) - pCanvas->pos();
}

// The drag moves and the drop as the program's own drag delivers them.
void timeDrags(WorkgroupGraph* pGraph, int iRuns, Row* pRow)
{
    WorkgroupGraphWorkspace* pCanvas = pGraph->getWorkspace();
    OrganizationDB* pOrgaDB = pGraph->getOrgaDB();
    DragPool* pDragPool = pAppWin->getDragPool();
    const QList<WorkgroupControl*>& rBoxes = pCanvas->getWorkgroupControls();
    QMimeData aData;
    const QPoint aEmpty = emptyPoint(pCanvas);
    Workgroup* pDragged = rBoxes.first()->getWorkgroup();
    WorkgroupControl* pOver = rBoxes.at(rBoxes.size() / 2);
    pAppWin->bDragInProgress = true;
    pDragPool->insertItems(pOrgaDB, DP_WORKGROUPS, {pDragged}, pDragged->getPosition());
    // Moves to and fro by three pixels, so that each one moves something.
    const auto timeMoves = [&](const QPoint& aPoint) {
        return medianOf(
            iRuns, [](int) {},
            [&](int i) {
                QDragMoveEvent aEvent(aPoint + QPoint(i % 2 ? 3 : 0, 0), Qt::MoveAction, &aData, Qt::LeftButton,
                                      Qt::NoModifier);
                static_cast<QObject*>(pCanvas)->event(&aEvent);
            });
    };
    pRow->fGoalMove = timeMoves(aEmpty);
    pCanvas->hideGoalRect();
    pRow->fBoxMove = timeMoves(pOver->getRect().center());
    // 100 boxes of the middle of the list, moved back before each run.
    QList<Item*> aListDropped;
    QList<QPoint> aListPlaces;
    for (int i = 0; i < 100 && i < rBoxes.size(); ++i)
    {
        Workgroup* pWorkgroup = rBoxes.at((rBoxes.size() / 3 + i) % rBoxes.size())->getWorkgroup();
        aListDropped.append(pWorkgroup);
        aListPlaces.append(pWorkgroup->getPosition());
    }
    pRow->fDrop = medianOf(
        iRuns,
        [&](int) {
            for (int i = 0; i < aListDropped.size(); ++i)
                static_cast<Workgroup*>(aListDropped.at(i))->getWorkgroupControl()->moveTo(aListPlaces.at(i));
            pCanvas->selectAll(false);
            for (Item* pItem : aListDropped)
                static_cast<Workgroup*>(pItem)->getWorkgroupControl()->setSelected(true, true);
            pDragPool->insertItems(pOrgaDB, DP_WORKGROUPS, aListDropped, aListPlaces.first());
        },
        [&](int) {
            QDropEvent aEvent(aEmpty, Qt::MoveAction, &aData, Qt::LeftButton, Qt::NoModifier);
            static_cast<QObject*>(pCanvas)->event(&aEvent);
        });
    pAppWin->bDragInProgress = false;
    pDragPool->clear();
    pCanvas->selectAll(false);
}

const char* const ARRANGEMENTS[] = {"standard", "column+hier", "row+hier", "multi rows"};

bool runArrangement(WorkgroupGraphWorkspace* pCanvas, int iArrangement)
{
    switch (iArrangement)
    {
    case 0:
        return pCanvas->arrange(false, AM_STANDARD);
    case 1:
        return pCanvas->arrangeHierarchicallyTopToBottom(false);
    case 2:
        return pCanvas->arrangeHierarchicallyLeftToRight(false);
    default:
        return pCanvas->arrangeInMultipleRows();
    }
}

// The arrangements take a millisecond or less, so the machine's speed,
// which drifts over seconds, would weigh on their growth if each size
// were timed in a stretch of its own. Their runs take turns over the
// sizes instead: run 1 at every size, then run 2 at every size, and so
// on, after one untimed turn. Every size gets as many runs, and each run
// follows an untimed one of the same arrangement at the same size, as
// each run followed the one before when a size was timed alone.
void timeArrangements(const QVector<WorkgroupGraph*>& rListGraphs, int iRuns, QList<Row>* pRows)
{
    for (int iArrangement = 0; iArrangement < 4; ++iArrangement)
    {
        QVector<QVector<double>> aTimes(rListGraphs.size());
        for (int iRun = -1; iRun < iRuns; ++iRun)
            for (int iSize = 0; iSize < rListGraphs.size(); ++iSize)
            {
                WorkgroupGraph* pGraph = rListGraphs.at(iSize);
                if (iRun >= 0)
                {
                    unplaceAll(pGraph);
                    runArrangement(pGraph->getWorkspace(), iArrangement);
                }
                unplaceAll(pGraph);
                QElapsedTimer aTimer;
                aTimer.start();
                runArrangement(pGraph->getWorkspace(), iArrangement);
                if (iRun >= 0)
                    aTimes[iSize].append(double(aTimer.nsecsElapsed()) / 1e6);
            }
        for (int iSize = 0; iSize < pRows->size() && iSize < aTimes.size(); ++iSize)
            (*pRows)[iSize].afArrange[iArrangement] = BenchRuns::median(aTimes.at(iSize));
    }
}
} // namespace

int main(int argc, char** argv)
{
    BenchRuns::useOffscreenPlatform();
    QApplication aApplication(argc, argv);
    const BenchRuns::PrivateSettings aSettings;

    QCommandLineParser aParser;
    aParser.setApplicationDescription(QStringLiteral("Workgroup graph: loading, arrangements, painting."));
    aParser.addHelpOption();
    QCommandLineOption aRunsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per figure."),
                                   QStringLiteral("N"), QStringLiteral("5"));
    QCommandLineOption aDirOption(QStringLiteral("dir"), QStringLiteral("Where the sample is written."),
                                  QStringLiteral("DIR"));
    aParser.addOption(aRunsOption);
    aParser.addOption(aDirOption);
    aParser.addPositionalArgument(QStringLiteral("SIZE"), QStringLiteral("Workgroups (1000 10000 100000)."));
    aParser.process(aApplication);
    const int iRuns = std::max(1, aParser.value(aRunsOption).toInt());
    QList<int> aSizes;
    for (const QString& strSize : aParser.positionalArguments())
        if (strSize.toInt() > 0)
            aSizes.append(strSize.toInt());
    if (aSizes.isEmpty())
        aSizes = {1000, 10000, 100000};
    const QString strDir = aParser.isSet(aDirOption) ? aParser.value(aDirOption)
                                                     : QDir::tempPath() + QStringLiteral("/quillmont-bench-workgroups");
    QDir().mkpath(strDir);
    const QString strFile = strDir + QStringLiteral("/persons_%1.xml").arg(PERSONS);
    QString strError;
    if (!BenchSample::ensure(strFile, PERSONS, &strError))
    {
        out() << "could not write " << strFile << ": " << strError << "\n";
        return 1;
    }

    // The drag pool, the drag flag and the selection's actions live in the
    // main window. With one, a loaded database would be offered the check
    // after loading, which waits for an answer.
    {
        MySettings aMySettings;
        aMySettings.setCheckOrgaDBOnLoading(false);
    }
    AppWin aWindow;
    pAppWin = &aWindow;
    // Every size stays loaded until its arrangements are timed, which
    // happens for all sizes together at the end. A graph goes before its
    // database: the members go in the reverse order of their declaration.
    struct Sized
    {
        std::unique_ptr<Databases> pDatabases;
        std::unique_ptr<WorkgroupGraph> pGraph;
    };
    std::vector<Sized> aListSized;
    QList<Row> aRows;
    for (int iCount : aSizes)
    {
        Row aRow;
        aRow.iCount = iCount;
        auto pDatabases = std::make_unique<Databases>();
        OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
        if (!pOrgaDB || !dropSampleWorkgroups(pOrgaDB))
        {
            out() << "could not load " << strFile << " without its workgroups\n";
            return 1;
        }
        buildWorkgroupTree(pOrgaDB, pOrgaDB->getPersonsAsList(), iCount);
        auto pGraph = std::make_unique<WorkgroupGraph>(nullptr, nullptr, pOrgaDB, nullptr);
        pGraph->resize(1920 + pGraph->verticalScrollBar()->sizeHint().width(),
                       1080 + pGraph->horizontalScrollBar()->sizeHint().height());
        WorkgroupGraphWorkspace* pCanvas = pGraph->getWorkspace();
        // Loading 100,000 boxes with their tiles takes long: half as many
        // runs there.
        const int iLoadRuns = iCount >= 100000 ? std::max(1, iRuns / 2) : iRuns;
        // A fresh load makes every box with its tiles.
        aRow.fLoad = medianOf(iLoadRuns, [](int) {}, [&](int) { pCanvas->loadWorkgroups(nullptr); });
        aRow.iBoxes = pCanvas->getWorkgroupControls().size();
        for (WorkgroupControl* pControl : pCanvas->getWorkgroupControls())
            aRow.iTiles += pControl->countPersonControls();
        if (iCount == 10000)
        {
            pCanvas->arrangeHierarchicallyTopToBottom(false);
            aRow.fFrame = timeFrame(pGraph.get(), iRuns);
            aRow.fSelectAll = medianOf(
                iRuns, [&](int) { pCanvas->selectAll(false); }, [&](int) { pCanvas->selectAll(true); });
            pCanvas->selectAll(false);
            // A band from the top-left corner of the view over all of it,
            // alternately to its far corner and back a little.
            pGraph->horizontalScrollBar()->setValue(0);
            pGraph->verticalScrollBar()->setValue(0);
            const QPoint aStart(2, 2);
            const QPoint aFar(1920 - 40, 1080 - 40);
            sendMouse(pCanvas, QEvent::MouseButtonPress, aStart, Qt::LeftButton, Qt::LeftButton);
            sendMouse(pCanvas, QEvent::MouseMove, aFar, Qt::NoButton, Qt::LeftButton);
            aRow.fRubberBand = medianOf(
                iRuns, [](int) {},
                [&](int i) {
                    sendMouse(pCanvas, QEvent::MouseMove, (i % 2) ? aFar : aFar - QPoint(30, 30), Qt::NoButton,
                              Qt::LeftButton);
                });
            sendMouse(pCanvas, QEvent::MouseButtonRelease, aFar, Qt::LeftButton, Qt::NoButton);
            pCanvas->selectAll(false);
            timeDrags(pGraph.get(), iRuns, &aRow);
        }
        aRows.append(aRow);
        aListSized.push_back(Sized{std::move(pDatabases), std::move(pGraph)});
        std::fflush(stdout);
    }
    QVector<WorkgroupGraph*> aListGraphs;
    for (const Sized& rSized : aListSized)
        aListGraphs.append(rSized.pGraph.get());
    timeArrangements(aListGraphs, iRuns, &aRows);
    aListSized.clear();

    out() << "Workgroup graph (ms, median of " << iRuns << " runs after a warm-up, half as many for the load at 100,000; "
          << PERSONS << " persons; a 1920 x 1080 view at zoom 100, boxes sized, tiles shown)\n";
    out() << QStringLiteral("workgroups").rightJustified(11) << QStringLiteral("tiles").rightJustified(9)
          << QStringLiteral("load").rightJustified(10);
    for (const char* pszName : ARRANGEMENTS)
        out() << QString::fromLatin1(pszName).rightJustified(13);
    out() << QStringLiteral("frame").rightJustified(8) << QStringLiteral("select all").rightJustified(12)
          << QStringLiteral("band step").rightJustified(11) << QStringLiteral("goal move").rightJustified(11)
          << QStringLiteral("box move").rightJustified(10) << QStringLiteral("drop 100").rightJustified(10) << "\n";
    for (const Row& rRow : aRows)
    {
        out() << QString::number(rRow.iBoxes).rightJustified(11) << QString::number(rRow.iTiles).rightJustified(9)
              << cell(rRow.fLoad, 10);
        for (double fMs : rRow.afArrange)
            out() << cell(fMs, 13);
        out() << cell(rRow.fFrame, 8) << cell(rRow.fSelectAll, 12) << cell(rRow.fRubberBand, 11)
              << cell(rRow.fGoalMove, 11) << cell(rRow.fBoxMove, 10) << cell(rRow.fDrop, 10) << "\n";
    }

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
        out() << "  a 1920 x 1080 frame at 10,000 < 16 ms (" << QString::number(pTen->fFrame, 'f', 1)
              << " ms): " << (pTen->fFrame >= 0 && pTen->fFrame < 16 ? "met" : "not met") << "\n";
        out() << "  select all at 10,000 < 100 ms (" << QString::number(pTen->fSelectAll, 'f', 1)
              << " ms): " << (pTen->fSelectAll >= 0 && pTen->fSelectAll < 100 ? "met" : "not met") << "\n";
        out() << "  rubber-band step over the view at 10,000 < 100 ms (" << QString::number(pTen->fRubberBand, 'f', 1)
              << " ms): " << (pTen->fRubberBand >= 0 && pTen->fRubberBand < 100 ? "met" : "not met") << "\n";
        out() << "  drag move over empty canvas at 10,000 < 16 ms (" << QString::number(pTen->fGoalMove, 'f', 1)
              << " ms): " << (pTen->fGoalMove >= 0 && pTen->fGoalMove < 16 ? "met" : "not met") << "\n";
        out() << "  drag move over a box at 10,000 < 16 ms (" << QString::number(pTen->fBoxMove, 'f', 1)
              << " ms): " << (pTen->fBoxMove >= 0 && pTen->fBoxMove < 16 ? "met" : "not met") << "\n";
        out() << "  drop of 100 moved boxes at 10,000 < 100 ms (" << QString::number(pTen->fDrop, 'f', 1)
              << " ms): " << (pTen->fDrop >= 0 && pTen->fDrop < 100 ? "met" : "not met") << "\n";
    }
    else
    {
        out() << "  frame, select all, rubber band at 10,000: n/a (10,000 not run)\n";
    }
    if (pTen && pLarge)
    {
        // Linear: the time per workgroup at 100,000 at most 1.5 times that
        // at 10,000.
        const double fLoadGrowth = (pLarge->fLoad / pLarge->iCount) / std::max(1e-9, pTen->fLoad / pTen->iCount);
        out() << "  loading grows linearly 10,000 -> 100,000 (per workgroup x" << QString::number(fLoadGrowth, 'f', 2)
              << ", bar x1.5): " << (fLoadGrowth <= 1.5 ? "met" : "not met") << "\n";
        for (int i = 0; i < 4; ++i)
        {
            const double fGrowth = (pLarge->afArrange[i] / pLarge->iCount) /
                                   std::max(1e-9, pTen->afArrange[i] / pTen->iCount);
            out() << "  " << ARRANGEMENTS[i] << " grows linearly 10,000 -> 100,000 (per workgroup x"
                  << QString::number(fGrowth, 'f', 2) << ", bar x1.5): " << (fGrowth <= 1.5 ? "met" : "not met")
                  << "\n";
        }
    }
    else
    {
        out() << "  linear growth 10,000 -> 100,000: n/a (both sizes needed)\n";
    }
    out().flush();
    pAppWin = nullptr;
    return 0;
}
