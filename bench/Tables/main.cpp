// The person table against a plain Qt table of the same texts, offscreen:
// the time to open each (build, fill, default sort, first paint) and the
// time of each scroll frame (one page down, then a synchronous repaint)
// over the whole table, with the bars the person table must meet. Both
// views have the same window size, row height, column widths and text
// layout, so that a frame of either paints the same cells.
//   bench_tables [--dir DIR] [--repeat N] [SIZE ...]   (sizes default to
//          1000, 10000 and 100000 persons; of N rounds the fastest counts)

#include "BenchSample.h"
#include "Browser/BrowserCell.h"
#include "Browser/BrowserTypes.h"
#include "Browser/PersonBrowser.h"
#include "Databases/Databases.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QVector>

#include <algorithm>

namespace
{
constexpr int PERSON_COLUMNS = 16;
constexpr double FRAME_BAR_MS = 16.0;

struct Figures
{
    double fBuildMs = 0;  // construction with fill and sort
    double fPaintMs = 0;  // the first paint
    double fMedianMs = 0; // scroll frames
    double fP95Ms = 0;
    int iFrames = 0;
    double openMs() const { return fBuildMs + fPaintMs; }
    // Of several rounds the fastest counts: the open figures of the round
    // that opened fastest, the frame figures of the round with the lowest
    // 95th percentile.
    void keepFastest(const Figures& rRound, bool bFirst)
    {
        if (bFirst || rRound.openMs() < openMs())
        {
            fBuildMs = rRound.fBuildMs;
            fPaintMs = rRound.fPaintMs;
        }
        if (bFirst || rRound.fP95Ms < fP95Ms)
        {
            fMedianMs = rRound.fMedianMs;
            fP95Ms = rRound.fP95Ms;
            iFrames = rRound.iFrames;
        }
    }
};

double elapsedMs(const QElapsedTimer& rTimer)
{
    return rTimer.nsecsElapsed() / 1.0e6;
}

// Lays the view out at a window's size and paints it once; the time taken.
double firstPaint(QAbstractItemView* pView)
{
    QElapsedTimer aTimer;
    aTimer.start();
    pView->setAttribute(Qt::WA_DontShowOnScreen);
    pView->resize(1280, 800);
    pView->show();
    QCoreApplication::sendPostedEvents();
    pView->repaint();
    return elapsedMs(aTimer);
}

// One page down, then a synchronous repaint, until the end of the table.
void scrollFrames(QAbstractItemView* pView, Figures* pFigures)
{
    QScrollBar* pBar = pView->verticalScrollBar();
    QVector<double> aFrames;
    pBar->setValue(0);
    QCoreApplication::sendPostedEvents();
    while (pBar->value() < pBar->maximum())
    {
        QElapsedTimer aTimer;
        aTimer.start();
        pBar->setValue(pBar->value() + pBar->pageStep());
        pView->viewport()->repaint();
        aFrames.append(elapsedMs(aTimer));
    }
    std::sort(aFrames.begin(), aFrames.end());
    pFigures->iFrames = aFrames.count();
    if (aFrames.isEmpty())
        return;
    pFigures->fMedianMs = aFrames.at(aFrames.count() / 2);
    pFigures->fP95Ms = aFrames.at(qMin(aFrames.count() - 1, int(aFrames.count() * 0.95)));
}

Figures measurePersonTable(OrganizationDB* pOrgaDB)
{
    Figures aFigures;
    QElapsedTimer aTimer;
    aTimer.start();
    PersonBrowser aTable(nullptr, pOrgaDB);
    aFigures.fBuildMs = elapsedMs(aTimer);
    aFigures.fPaintMs = firstPaint(&aTable);
    scrollFrames(&aTable, &aFigures);
    return aFigures;
}

// The display texts of every person's sixteen cells, as the table shows them.
QVector<QString> displayTexts(OrganizationDB* pOrgaDB)
{
    QVector<QString> aTexts;
    const QList<Item*> aListPersons = pOrgaDB->getPersonsAsList();
    aTexts.reserve(aListPersons.count() * PERSON_COLUMNS);
    for (Item* pPerson : aListPersons)
        for (int iColumn = 0; iColumn < PERSON_COLUMNS; ++iColumn)
            aTexts.append(BrowserCell(pPerson, nullptr, iColumn).data(Qt::DisplayRole).toString());
    return aTexts;
}

// The plain view gets what the person table sets for its looks: one-line
// rows 20 pixels high, the person table's column widths, the last column
// stretched, alternating colours, scrolling by rows. Otherwise it would show
// fewer, taller rows and columns and wrap its texts, and its frames would
// paint other cells than the person table's.
void lookLikePersonTable(QTableView* pView)
{
    pView->setWordWrap(false);
    pView->setAlternatingRowColors(true);
    pView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    pView->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    pView->verticalHeader()->setMinimumSectionSize(1);
    pView->verticalHeader()->setDefaultSectionSize(20);
    pView->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    int iCount = 0;
    const BrowserColumn* pColumns = getBrowserColumns(BT_PERSONS, &iCount);
    for (int iColumn = 0; iColumn < iCount; ++iColumn)
        pView->setColumnWidth(iColumn, pColumns[iColumn].iWidth);
    pView->horizontalHeader()->setStretchLastSection(true);
}

Figures measurePlainTable(const QVector<QString>& rTexts)
{
    Figures aFigures;
    const int iRows = rTexts.count() / PERSON_COLUMNS;
    QElapsedTimer aTimer;
    aTimer.start();
    QStandardItemModel aModel(iRows, PERSON_COLUMNS);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < PERSON_COLUMNS; ++iColumn)
            aModel.setItem(iRow, iColumn, new QStandardItem(rTexts.at(iRow * PERSON_COLUMNS + iColumn)));
    QSortFilterProxyModel aProxy;
    aProxy.setSourceModel(&aModel);
    aProxy.sort(0, Qt::AscendingOrder);
    QTableView aView;
    aView.setModel(&aProxy);
    aView.setSortingEnabled(true);
    lookLikePersonTable(&aView);
    aFigures.fBuildMs = elapsedMs(aTimer);
    aFigures.fPaintMs = firstPaint(&aView);
    scrollFrames(&aView, &aFigures);
    return aFigures;
}

QString bar(bool bMet)
{
    return bMet ? QStringLiteral("met") : QStringLiteral("MISSED");
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aApplication(argc, argv);
    const BenchArguments aArguments = BenchSample::readArguments(
        aApplication,
        QStringLiteral("Times the person table against a plain QStandardItemModel, QSortFilterProxyModel and "
                       "QTableView of the same texts."),
        false);
    const QString strDir =
        aArguments.strDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/quillmont-bench-tables") : aArguments.strDir;
    QDir().mkpath(strDir);
    QTextStream aOut(stdout);
    aOut << "times in ms; open = build with fill and sort + first paint; frames: one page down and a repaint; "
         << "fastest of " << aArguments.iRepeat << " rounds\n";
    aOut << QString::asprintf("%8s %-12s %10s %10s %10s %8s %9s %9s\n", "persons", "table", "build", "paint",
                              "open", "frames", "median", "p95");
    // The first view of the process pays for the style and the fonts: a
    // small one of each kind is shown before anything is measured.
    {
        QStandardItemModel aModel(10, PERSON_COLUMNS);
        QTableView aView;
        aView.setModel(&aModel);
        firstPaint(&aView);
        QTableWidget aWidget(10, PERSON_COLUMNS);
        firstPaint(&aWidget);
    }
    bool bAllMet = true;
    for (const int iPersons : aArguments.aListSizes)
    {
        const QString strFile = strDir + QStringLiteral("/persons_%1.xml").arg(iPersons);
        QString strError;
        if (!BenchSample::ensure(strFile, iPersons, &strError))
        {
            aOut << "could not write " << strFile << ": " << strError << "\n";
            return 1;
        }
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        if (!pOrgaDB)
        {
            aOut << "could not load " << strFile << "\n";
            return 1;
        }
        const QVector<QString> aTexts = displayTexts(pOrgaDB);
        Figures aTable;
        Figures aPlain;
        for (int iRound = 0; iRound < aArguments.iRepeat; ++iRound)
        {
            aTable.keepFastest(measurePersonTable(pOrgaDB), iRound == 0);
            aPlain.keepFastest(measurePlainTable(aTexts), iRound == 0);
        }
        for (const auto& rRow : {qMakePair(QStringLiteral("PersonBrowser"), aTable),
                                 qMakePair(QStringLiteral("plain Qt"), aPlain)})
            aOut << QString::asprintf("%8d %-12s %10.1f %10.1f %10.1f %8d %9.2f %9.2f\n", iPersons,
                                      qPrintable(rRow.first), rRow.second.fBuildMs, rRow.second.fPaintMs,
                                      rRow.second.openMs(), rRow.second.iFrames, rRow.second.fMedianMs,
                                      rRow.second.fP95Ms);
        const bool bOpens = aTable.openMs() <= aPlain.openMs();
        const bool bFrames = aTable.fP95Ms < FRAME_BAR_MS;
        bAllMet = bAllMet && bOpens && bFrames;
        aOut << QString::asprintf("%8d bar: table opens within the plain table's time (%.1f <= %.1f ms): %s\n",
                                  iPersons, aTable.openMs(), aPlain.openMs(), qPrintable(bar(bOpens)));
        aOut << QString::asprintf("%8d bar: table's 95th-percentile frame under %.0f ms (%.2f ms): %s\n", iPersons,
                                  FRAME_BAR_MS, aTable.fP95Ms, qPrintable(bar(bFrames)));
        aOut.flush();
    }
    aOut << (bAllMet ? "all bars met\n" : "some bars missed\n");
    return 0;
}
