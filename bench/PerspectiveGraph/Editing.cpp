/*
 * Times four grid commands of the perspective graph on samples of growing size and sets the last
 * two sizes against each other. For each size, measure obtains a sample file, loads it and repeats
 * fill, turn, mirror and clear on one graph; the medians go into a Figures, and the list of these
 * feeds the table and the growth bars. The prompt backend is shared state, replaced while the
 * commands run and put back before printing. A failed sample therefore leaves the loop by break,
 * not by return, and the sizes already measured are still printed.
 */
#include "Editing.h"

#include "BenchRuns.h"
#include "BenchSample.h"

#include "Databases/Databases.h"
#include "Matrix/Matrix.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
// "Clear Perspective" asks first: the benchmark answers Ok.
class OkPrompts : public PromptBackend
{
public:
    QMessageBox::StandardButton showMessage(QWidget*, const PromptRecord&, bool*) override
    {
        return QMessageBox::Ok;
    }
    int showCustomButtons(QWidget*, const PromptRecord&, bool*) override { return 0; }
    // Reports the input as cancelled through pbOk, which must point to a bool; showChooser does
    // the same.
    QString showInput(QWidget*, const PromptRecord&, bool* pbOk) override
    {
        *pbOk = false;
        return QString();
    }
    QVariant showChooser(QWidget*, const PromptRecord&, bool* pbOk) override
    {
        *pbOk = false;
        return QVariant();
    }
    bool openUrl(const PromptRecord&) override { return false; }
};

// Counts only what rWork does before it returns, not work it posts for later. Nanoseconds keep the
// fraction of short commands: 1250000 ns gives 1.25.
double timeOnce(const std::function<void()>& rWork)
{
    QElapsedTimer aTimer;
    aTimer.start();
    rWork();
    return double(aTimer.nsecsElapsed()) / 1e6;
}

struct Figures
{
    int iPersons = 0;
    // Counted after the fill; the divisor for all four commands in the growth bars.
    int iCells = 0;
    double fFill = 0;
    double fTurn = 0;
    double fMirror = 0;
    double fClear = 0;
};

QString ms(double fValue, int iWidth)
{
    return QString::number(fValue, 'f', 1).rightJustified(iWidth);
}

// Time per cell at the larger size over that at the smaller.
double growth(double fLarge, int iLargeCells, double fSmall, int iSmallCells)
{
    // Without a time and cells on both sides there is no ratio to form, and 0 is returned.
    if (fSmall <= 0 || iLargeCells <= 0 || iSmallCells <= 0)
        return 0;
    // 240 ms for 10000 cells against 20 ms for 1000 is 0.024 over 0.02, a growth of 1.2.
    return (fLarge / iLargeCells) / (fSmall / iSmallCells);
}
} // namespace

bool Editing::measure(const QList<int>& aListSizes, int iRuns, const QString& strDir, QTextStream& rOut)
{
    OkPrompts aPrompts;
    // The backend set next is a local object, so the old one must be back in place before this
    // function returns.
    PromptBackend* pOldBackend = Prompter::backend();
    Prompter::setBackend(&aPrompts);
    QList<Figures> aListFigures;
    bool bResult = true;
    for (int iPersons : aListSizes)
    {
        // measureFrames in main.cpp builds the same name, so with one directory and an equal count
        // both use the same file.
        const QString strSample = strDir + QStringLiteral("/persons_%1.xml").arg(iPersons);
        QString strError;
        if (!BenchSample::ensure(strSample, iPersons, &strError))
        {
            rOut << "could not write " << strSample << ": " << strError << "\n";
            bResult = false;
            break;
        }
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strSample);
        if (!pOrgaDB)
        {
            rOut << "could not load " << strSample << "\n";
            bResult = false;
            break;
        }
        Perspective* pPerspective =
            pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Editing"), QStringLiteral("bench-editing"));
        {
            // The graph holds pointers to the database and the perspective; the inner block
            // destroys it before the database is closed.
            auto pGraph = std::make_unique<MatrixGraph>(nullptr, nullptr, pOrgaDB, pPerspective);
            pGraph->resize(1920, 1080);
            MatrixGraphWorkspace* pCanvas = pGraph->getWorkspace();
            Figures aFigures;
            aFigures.iPersons = iPersons;
            // Each round fills the cleared grid again, from one cell (the
            // clear keeps the turned counts); the medians are kept.
            QVector<double> aListFill, aListTurn, aListMirror, aListClear;
            // At least one round runs, so the medians have a value to work on. No round is dropped
            // as a warm-up.
            for (int iRound = 0; iRound < qMax(1, iRuns); ++iRound)
            {
                // The reset stays outside timeOnce and so out of the fill time.
                pCanvas->setRowCount(1);
                pCanvas->setColumnCount(1);
                aListFill.append(timeOnce([&] { pCanvas->loadMatrixItemsYAxis(ORGA_ITEM_PERSON, false); }));
                aFigures.iCells = pPerspective->getMatrix()->countItems();
                // The order matters: the turn works on the filled grid, the mirror on the turned
                // one, and the clear empties it for the next round.
                aListTurn.append(timeOnce([&] { pCanvas->rotate(90); }));
                aListMirror.append(timeOnce([&] { pCanvas->mirrorVertically(); }));
                aListClear.append(timeOnce([&] { pCanvas->clearMatrix(); }));
            }
            aFigures.fFill = BenchRuns::median(aListFill);
            aFigures.fTurn = BenchRuns::median(aListTurn);
            aFigures.fMirror = BenchRuns::median(aListMirror);
            aFigures.fClear = BenchRuns::median(aListClear);
            aListFigures.append(aFigures);
        }
        pOrgaDB->close(true);
        // No event loop runs here, so objects given to deleteLater are deleted by hand; otherwise
        // they could still take up memory while the next size is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Prompter::setBackend(pOldBackend);

    rOut << "Grid commands on every person of the Y axis (ms, median of " << qMax(1, iRuns) << " rounds)\n";
    rOut << QStringLiteral("persons").leftJustified(10) << QStringLiteral("cells").rightJustified(9)
         << QStringLiteral("fill Y axis").rightJustified(13) << QStringLiteral("turn 90").rightJustified(10)
         << QStringLiteral("mirror vert.").rightJustified(14) << QStringLiteral("clear").rightJustified(10) << "\n";
    for (const Figures& r : aListFigures)
        rOut << QString::number(r.iPersons).leftJustified(10) << QString::number(r.iCells).rightJustified(9)
             << ms(r.fFill, 13) << ms(r.fTurn, 10) << ms(r.fMirror, 14) << ms(r.fClear, 10) << "\n";
    // The bar: no command grows faster than linearly, time per cell at the
    // largest size at most 1.5 times that at the size before.
    if (aListFigures.size() >= 2)
    {
        // Taken by position, not by size, so the caller's list should ascend: 1000,10000,100000
        // compares 100000 with 10000.
        const Figures& rLarge = aListFigures.last();
        const Figures& rSmall = aListFigures.at(aListFigures.size() - 2);
        rOut << "Bars (time per cell at " << rLarge.iPersons << " over that at " << rSmall.iPersons
             << ", at most 1.5)\n";
        const struct
        {
            const char* pszName;
            double fLarge;
            double fSmall;
        } arrBars[] = {{"fill Y axis", rLarge.fFill, rSmall.fFill},
                       {"turn 90", rLarge.fTurn, rSmall.fTurn},
                       {"mirror vertically", rLarge.fMirror, rSmall.fMirror},
                       {"clear", rLarge.fClear, rSmall.fClear}};
        for (const auto& rBar : arrBars)
        {
            const double fGrowth = growth(rBar.fLarge, rLarge.iCells, rBar.fSmall, rSmall.iCells);
            rOut << "  " << rBar.pszName << ": x " << QString::number(fGrowth, 'f', 2) << ": "
                 << (fGrowth <= 1.5 ? "met" : "not met") << "\n";
        }
    }
    // A bar that is not met leaves the result true; only a sample that could not be written or
    // loaded makes it false.
    return bResult;
}
