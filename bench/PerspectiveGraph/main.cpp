// The perspective graph on perspectives of 100,000 cells.
//   bench_perspectivegraph [--runs N] [--dir DIR] [--sizes LIST] [PERSONS]
// From the benchmark sample (100,000 persons unless given): every person on
// the Y axis, and a grid of 1,000 rows by 100 columns with a person in every
// cell. An offscreen window whose workspace is 1920 x 1080 at zoom 100 with
// the default format; per perspective one full repaint at the bottom left,
// scrolled up by 50 rows and scrolled right by 2,000 pixels, and one mouse
// move over the grid (the hit test and its hover text), with the common
// members at the crossings on and off. A repaint is the window's own: the
// shown workspace's paint event into the window's backing store, with
// whatever threads it paints on (the frames painted in bands are counted).
// For comparison, the bottom left rendered into an image (one thread)
// follows the table. Times are medians after a warm-up.
// Then, for each size of LIST (1000,10000,100000), the grid commands
// (Editing.cpp): every person filled into the Y axis, a turn by 90 degrees,
// a vertical mirror and "Clear Perspective". --commands-only leaves out the
// frames and times only the grid commands.

#include "BenchRuns.h"
#include "BenchSample.h"
#include "Editing.h"

#include "Databases/Databases.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/Log4cxxInterface.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
using BenchRuns::out;
using BenchRuns::timeIt;
constexpr int WORKSPACE_WIDTH = 1920;
constexpr int WORKSPACE_HEIGHT = 1080;
constexpr double FRAME_MS = 16.0;

// The figures of one perspective with the crossings' display on or off.
struct Figures
{
    double fBottomLeft = 0;
    double fUp50Rows = 0;
    double fRight2000 = 0;
    double fMouseMove = 0;
    double fImage = 0;
    int iFrames = 0;
    int iBandFrames = 0;
    double worst() const { return std::max({fBottomLeft, fUp50Rows, fRight2000, fMouseMove}); }
};

struct Row
{
    QString strName;
    int iCells = 0;
    Figures aOn;
    Figures aOff;
};

// The window sized so that its workspace is 1920 x 1080 beside the bars.
void sizeWorkspace(MatrixGraph* pGraph)
{
    pGraph->resize(WORKSPACE_WIDTH, WORKSPACE_HEIGHT);
    for (int i = 0; i < 3; ++i)
    {
        const QSize aCanvas = pGraph->getWorkspace()->size();
        if (aCanvas == QSize(WORKSPACE_WIDTH, WORKSPACE_HEIGHT))
            return;
        pGraph->resize(pGraph->size() + QSize(WORKSPACE_WIDTH, WORKSPACE_HEIGHT) - aCanvas);
    }
}

Figures measure(MatrixGraph* pGraph, int iRuns)
{
    MatrixGraphWorkspace* pCanvas = pGraph->getWorkspace();
    Figures aFigures;
    const int iBandsBefore = pCanvas->getBandPaintCount();
    auto repaint = [&] {
        pCanvas->repaint();
        ++aFigures.iFrames;
    };
    pGraph->scrollToLeftBottom();
    aFigures.fBottomLeft = timeIt(iRuns, repaint);
    pGraph->scroll(0, 50);
    aFigures.fUp50Rows = timeIt(iRuns, repaint);
    pGraph->scrollToLeftBottom();
    pGraph->scroll(2000, 0);
    aFigures.fRight2000 = timeIt(iRuns, repaint);
    pGraph->scrollToLeftBottom();
    aFigures.iBandFrames = pCanvas->getBandPaintCount() - iBandsBefore;
    QImage aScreen(pCanvas->size(), QImage::Format_RGB32);
    aFigures.fImage = timeIt(iRuns, [&] { pCanvas->render(&aScreen); });
    // Two points over different cells in turn, so that every move finds a
    // new cell and changes the hover text.
    const QPoint aPoints[2] = {QPoint(WORKSPACE_WIDTH / 3, WORKSPACE_HEIGHT * 2 / 3),
                               QPoint(WORKSPACE_WIDTH / 2, WORKSPACE_HEIGHT / 2)};
    int iNext = 0;
    aFigures.fMouseMove = timeIt(iRuns, [&] {
        const QPoint aPoint = aPoints[iNext];
        iNext = 1 - iNext;
        QMouseEvent aMove(QEvent::MouseMove, aPoint, pCanvas->mapToGlobal(aPoint), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pCanvas, &aMove);
    });
    return aFigures;
}

Row measurePerspective(OrganizationDB* pOrgaDB, Perspective* pPerspective, const QString& strName, int iRuns)
{
    Row aRow;
    aRow.strName = strName;
    aRow.iCells = pPerspective->getMatrix()->countItems();
    auto pGraph = std::make_unique<MatrixGraph>(nullptr, nullptr, pOrgaDB, pPerspective);
    pGraph->show();
    sizeWorkspace(pGraph.get());
    // The window paints once it is exposed.
    QElapsedTimer aWait;
    aWait.start();
    while ((!pGraph->windowHandle() || !pGraph->windowHandle()->isExposed()) && aWait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    pGraph->setShowCommonMembersAtCrosspoints(true);
    aRow.aOn = measure(pGraph.get(), iRuns);
    pGraph->setShowCommonMembersAtCrosspoints(false);
    aRow.aOff = measure(pGraph.get(), iRuns);
    return aRow;
}

QString cell(double fValue, int iWidth)
{
    return QString::number(fValue, 'f', 2).rightJustified(iWidth);
}

QString bar(const QString& strWhat, double fValue)
{
    return QStringLiteral("  %1 (%2 < %3 ms): %4\n")
        .arg(strWhat, QString::number(fValue, 'f', 2), QString::number(FRAME_MS, 'f', 0),
             fValue < FRAME_MS ? QStringLiteral("met") : QStringLiteral("not met"));
}

void printFigures(const Row& rRow, const char* pszCrossings, const Figures& rFigures)
{
    out() << rRow.strName.leftJustified(12) << QString::number(rRow.iCells).rightJustified(8)
          << QString::fromLatin1(pszCrossings).rightJustified(11) << cell(rFigures.fBottomLeft, 13)
          << cell(rFigures.fUp50Rows, 12) << cell(rFigures.fRight2000, 15) << cell(rFigures.fMouseMove, 12) << "\n";
}

// The frames of the two perspectives on the sample of iPersons persons.
bool measureFrames(int iPersons, const QString& strDir, int iRuns)
{
    const QString strSample = strDir + QStringLiteral("/persons_%1.xml").arg(iPersons);
    QString strError;
    if (!BenchSample::ensure(strSample, iPersons, &strError))
    {
        out() << "could not write " << strSample << ": " << strError << "\n";
        return false;
    }
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strSample);
    if (!pOrgaDB)
    {
        out() << "could not load " << strSample << "\n";
        return false;
    }
    const QList<Item*> aListPersons = pOrgaDB->getPersons().getMembersAsList(true);

    // Every person on the Y axis, as the load and save benchmarks have it.
    Perspective* pEverybody =
        pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Everybody"), QStringLiteral("bench-everybody"));
    for (int i = 0; i < aListPersons.count(); ++i)
        pEverybody->getMatrix()->put(new MatrixItem(aListPersons.at(i)), Cell(i + 1, 0));
    // 1,000 rows by 100 columns, a person in every cell.
    Perspective* pGrid =
        pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Grid"), QStringLiteral("bench-grid"));
    const int iGridRows = 1000;
    const int iGridColumns = 100;
    for (int i = 0; i < iGridRows * iGridColumns && !aListPersons.isEmpty(); ++i)
        pGrid->getMatrix()->put(new MatrixItem(aListPersons.at(i % aListPersons.count())),
                                Cell(i / iGridColumns, i % iGridColumns));
    // Cells put beyond the column count are kept but not shown: the grid
    // shows all of its columns.
    pGrid->setColumnCount(iGridColumns);

    QList<Row> aRows;
    aRows.append(measurePerspective(pOrgaDB, pEverybody, QStringLiteral("everybody"), iRuns));
    aRows.append(measurePerspective(pOrgaDB, pGrid, QStringLiteral("grid"), iRuns));

    out() << "Perspective graph, " << WORKSPACE_WIDTH << " x " << WORKSPACE_HEIGHT << " at zoom 100 (ms, median of "
          << iRuns << " runs after a warm-up)\n";
    out() << QStringLiteral("perspective").leftJustified(12) << QStringLiteral("cells").rightJustified(8)
          << QStringLiteral("crossings").rightJustified(11) << QStringLiteral("bottom left").rightJustified(13)
          << QStringLiteral("up 50 rows").rightJustified(12) << QStringLiteral("right 2000 px").rightJustified(15)
          << QStringLiteral("mouse move").rightJustified(12) << "\n";
    for (const Row& rRow : aRows)
    {
        printFigures(rRow, "on", rRow.aOn);
        printFigures(rRow, "off", rRow.aOff);
    }
    out() << "frames painted in bands, of all timed; the bottom left rendered into an image (ms)\n";
    for (const Row& rRow : aRows)
        for (const Figures* pFigures : {&rRow.aOn, &rRow.aOff})
            out() << "  " << rRow.strName.leftJustified(10) << (pFigures == &rRow.aOn ? "on " : "off") << "  "
                  << pFigures->iBandFrames << " of " << pFigures->iFrames << ", image "
                  << QString::number(pFigures->fImage, 'f', 2) << "\n";
    // The bar: every frame and the mouse move within one frame of 60 Hz.
    out() << "Bars\n";
    for (const Row& rRow : aRows)
    {
        out() << bar(rRow.strName + QStringLiteral(", crossings on, slowest figure"), rRow.aOn.worst());
        out() << bar(rRow.strName + QStringLiteral(", crossings off, slowest figure"), rRow.aOff.worst());
    }
    out().flush();
    pOrgaDB->close(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    BenchRuns::useOffscreenPlatform();
    QApplication aApplication(argc, argv);
    initializeLog4cxxForTools();
    const BenchRuns::PrivateSettings aSettings;

    QCommandLineParser aParser;
    aParser.setApplicationDescription(QStringLiteral("Repaints and mouse moves of the perspective graph."));
    aParser.addHelpOption();
    QCommandLineOption aRunsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per figure."),
                                   QStringLiteral("N"), QStringLiteral("5"));
    QCommandLineOption aDirOption(QStringLiteral("dir"), QStringLiteral("Where the sample is written."),
                                  QStringLiteral("DIR"),
                                  QDir::tempPath() + QStringLiteral("/quillmont-bench-perspectivegraph"));
    QCommandLineOption aSizesOption(QStringLiteral("sizes"), QStringLiteral("Persons of the grid commands' samples."),
                                    QStringLiteral("LIST"), QStringLiteral("1000,10000,100000"));
    QCommandLineOption aCommandsOnlyOption(QStringLiteral("commands-only"),
                                           QStringLiteral("Only the grid commands, without the frames."));
    aParser.addOption(aRunsOption);
    aParser.addOption(aDirOption);
    aParser.addOption(aSizesOption);
    aParser.addOption(aCommandsOnlyOption);
    aParser.addPositionalArgument(QStringLiteral("PERSONS"), QStringLiteral("Persons of the sample (100000)."));
    aParser.process(aApplication);
    const int iRuns = std::max(1, aParser.value(aRunsOption).toInt());
    int iPersons = 100000;
    if (!aParser.positionalArguments().isEmpty() && aParser.positionalArguments().first().toInt() > 0)
        iPersons = aParser.positionalArguments().first().toInt();
    const QString strDir = aParser.value(aDirOption);
    QDir().mkpath(strDir);
    if (!aParser.isSet(aCommandsOnlyOption) && !measureFrames(iPersons, strDir, iRuns))
        return 1;
    QList<int> aListSizes;
    for (const QString& strSize : aParser.value(aSizesOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (strSize.toInt() > 0)
            aListSizes.append(strSize.toInt());
    const bool bEdited = Editing::measure(aListSizes, iRuns, strDir, out());
    out().flush();
    return bEdited ? 0 : 1;
}
