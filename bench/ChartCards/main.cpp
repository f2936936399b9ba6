// The member cards of the department chart on generated charts.
//   bench_chartcards [--runs N] [--members M] [SIZE ...]
// Sizes default to 1,000 and 10,000 departments, each with a manager, M
// person members (default 6) and, every third one, a material resource;
// 3 to 8 sub-departments per department, every box expanded. Times are
// medians after a warm-up.

#include "BenchRuns.h"
#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Graph/HighlightItems.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
using BenchRuns::out;
using BenchRuns::timeIt;
// Fills an empty database from a fixed seed, so that the same arguments give the same chart: first
// the persons, then the departments level by level, each drawing its manager and members from
// those persons.
void buildChart(OrganizationDB* pOrgaDB, int iCount, int iMembers)
{
    QRandomGenerator aRandom(20261217u);
    pOrgaDB->bLoading = true;
    QVector<Person*> aPersons;
    // 1,000 departments of 6 members give 2,000 persons, so a person is drawn as a member three
    // times on average. The minimum of 100 leaves managers to draw from even when iMembers is 0.
    const int iPersons = std::max(100, iCount * iMembers / 3);
    for (int i = 0; i < iPersons; ++i)
    {
        // The index in the first name keeps the names apart where the random last name repeats.
        const QString strFirst = QStringLiteral("Ann%1").arg(i);
        const QString strLast = QStringLiteral("Lee%1").arg(int(aRandom.bounded(100000)));
        Person* pPerson = new Person(pOrgaDB, strFirst, QString(), strLast, {strFirst + QLatin1Char(' ') + strLast},
                                     nullptr, nullptr, false, true, -1);
        pPerson->setParent(pOrgaDB);
        // Women and men alternate, which gives the highlight filter in main() both matches and
        // misses.
        pPerson->setSex(i % 2 ? SEX_MALE : SEX_FEMALE);
        pOrgaDB->insertPersonSorted(pPerson, false, false);
        aPersons.append(pPerson);
    }
    QVector<Department*> aAll;
    aAll.reserve(iCount);
    // Until the append at its end, aAll.size() is the index of the department being made; name,
    // UNID and the choice of material all rely on that.
    auto create = [&](Department* pParent) {
        Department* pDepartment = new Department(
            pOrgaDB, QStringLiteral("Unit %1").arg(aAll.size()), QString(), QStringList(), nullptr, pParent, false,
            QString(), QString(), true, true, QStringList(), QStringList(), -1, QColor(Qt::white), QColor(Qt::black),
            QPixmap(), QString(), SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
        pDepartment->setParent(pOrgaDB);
        pDepartment->setUNID(QStringLiteral("U%1").arg(aAll.size()));
        pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
        if (pParent)
            pParent->addSubDepartment(pDepartment, false);
        pDepartment->setManager(aPersons.at(int(aRandom.bounded(aPersons.size()))), false, false);
        // The draws are independent, so the same person can come up twice for one department or be
        // its manager too.
        for (int i = 0; i < iMembers; ++i)
            pDepartment->addMember(aPersons.at(int(aRandom.bounded(aPersons.size()))), true, false);
        // Departments 0, 3, 6 and so on: 334 of 1,000.
        if (aAll.size() % 3 == 0)
        {
            Material* pMaterial = pOrgaDB->createAMaterial(QStringLiteral("Room %1").arg(aAll.size()), QStringList(),
                                                           QString(), 0.0, QString(), nullptr);
            if (pMaterial)
                pDepartment->addMember(pMaterial, true, false);
        }
        aAll.append(pDepartment);
    };
    for (int i = 0; i < 5 && aAll.size() < iCount; ++i)
        create(nullptr);
    // Walks the list while create() appends to it, so the departments fill breadth first. There is
    // no depth limit, and each visit adds at least three departments while there is room, so a
    // positive iCount is reached exactly.
    for (int iNext = 0; iNext < aAll.size() && aAll.size() < iCount; ++iNext)
    {
        const int iChildren = 3 + int(aRandom.bounded(6));
        for (int i = 0; i < iChildren && aAll.size() < iCount; ++i)
            create(aAll.at(iNext));
    }
    pOrgaDB->bLoading = false;
}

// The figures of one chart size. Times are in milliseconds, fHit for a single point and the others
// for one whole pass.
struct Row
{
    int iCount = 0;
    int iCards = 0;
    double fCreate = 0;
    double fArrange = 0;
    double fPaint = 0;
    double fHit = 0;
    double fHighlight = 0;
};

// Pads on the left to iWidth; a longer number is not cut but shifts the rest of its row.
QString cell(double fValue, int iWidth)
{
    return QString::number(fValue, 'f', 2).rightJustified(iWidth);
}

// Compares the unrounded value: 50.004 against a limit of 50 prints as 50.00 and is still "not
// met". Passing the texts in one arg() call keeps a percent sign in one of them from being taken
// as a placeholder.
QString bar(const char* strWhat, double fValue, double fLimit, const char* strUnit)
{
    return QStringLiteral("  %1 (%2 <= %3 %4): %5\n")
        .arg(QLatin1String(strWhat), QString::number(fValue, 'f', 2), QString::number(fLimit, 'f', 0),
             QLatin1String(strUnit), fValue <= fLimit ? QStringLiteral("met") : QStringLiteral("not met"));
}
} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin when it is constructed.
    BenchRuns::useOffscreenPlatform();
    QApplication aApplication(argc, argv);
    // A named object, so that it lives until main() returns and not just for this statement.
    const BenchRuns::PrivateSettings aSettings;

    QCommandLineParser aParser;
    aParser.setApplicationDescription(QStringLiteral("Member cards of the department chart."));
    aParser.addHelpOption();
    QCommandLineOption aRunsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per figure."),
                                   QStringLiteral("N"), QStringLiteral("5"));
    QCommandLineOption aMembersOption(QStringLiteral("members"), QStringLiteral("Person members per department."),
                                      QStringLiteral("M"), QStringLiteral("6"));
    aParser.addOption(aRunsOption);
    aParser.addOption(aMembersOption);
    aParser.addPositionalArgument(QStringLiteral("SIZE"), QStringLiteral("Departments (1000 10000)."));
    aParser.process(aApplication);
    // toInt() gives 0 for text that is no number, so such a value means one run here and no
    // members below.
    const int iRuns = std::max(1, aParser.value(aRunsOption).toInt());
    const int iMembers = std::max(0, aParser.value(aMembersOption).toInt());
    QList<int> aSizes;
    // Sizes that are not positive numbers are skipped without a message; when none remains, the
    // defaults apply.
    for (const QString& strSize : aParser.positionalArguments())
        if (strSize.toInt() > 0)
            aSizes.append(strSize.toInt());
    if (aSizes.isEmpty())
        aSizes = {1000, 10000};

    QList<Row> aRows;
    for (int iCount : aSizes)
    {
        Row aRow;
        aRow.iCount = iCount;
        // Each size gets its own database and graph, so no chart carries over into the next row.
        auto pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
        buildChart(pOrgaDB.get(), iCount, iMembers);
        auto pGraph = std::make_unique<DepartmentGraph>(nullptr, nullptr, pOrgaDB.get(), nullptr);
        pGraph->resize(1920, 1080);
        DepartmentGraphWorkspace* pCanvas = pGraph->getWorkspace();
        // Loads the same departments again on each run; the last load leaves the boxes that the
        // following steps measure.
        aRow.fCreate = timeIt(iRuns, [&] { pCanvas->loadDepartments(nullptr); });
        // Counted from the boxes that were really built, not worked out from the number of
        // members.
        for (DepartmentControl* pControl : pCanvas->getDepartmentControls())
            aRow.iCards += pControl->getBusinessCards().size();
        aRow.fArrange = timeIt(iRuns, [&] { pCanvas->arrangeValues(false, false); });

        // One screen of the chart's top left, boxes and cards.
        QImage aScreen(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        // Clearing the image is part of the measured time. The painter ends with each run, before
        // the next one fills the image again.
        aRow.fPaint = timeIt(iRuns, [&] {
            aScreen.fill(Qt::white);
            QPainter aPainter(&aScreen);
            pCanvas->paintDepartmentControls(aScreen.rect(), &aPainter, false);
        });

        // The card under 1,000 points spread over the chart, per point.
        const QRect aExtent = pCanvas->computeSizeCoveredByObjects(false, false);
        // The points are drawn before the timing starts, so the figure holds only the lookups. The
        // lower bound of 1 keeps the range valid for an extent without width or height.
        QRandomGenerator aRandom(7u);
        QVector<QPoint> aPoints;
        for (int i = 0; i < 1000; ++i)
            aPoints.append(QPoint(aExtent.left() + int(aRandom.bounded(std::max(1, aExtent.width()))),
                                  aExtent.top() + int(aRandom.bounded(std::max(1, aExtent.height())))));
        int iHits = 0;
        // One run looks up all 1,000 points and the result is divided by their number: a pass of 5
        // ms gives 0.005 ms per point.
        aRow.fHit = timeIt(iRuns, [&] {
                        for (const QPoint& rPoint : aPoints)
                            iHits += pCanvas->getBusinessCardControl(rPoint) ? 1 : 0;
                    }) /
                    aPoints.size();

        // Women among people with an active filter, applied to every box and card.
        pGraph->getHighlightItems()->setHighlights(false, false, -1, true, false, false, true, false, false, false,
                                                   false, QStringList(), QStringList(), {}, {});
        // The filter is set only now, after the other timings, so those ran without it; setting it
        // is not part of this figure.
        aRow.fHighlight = timeIt(iRuns, [&] { pCanvas->refreshHighlights(); });
        aRows.append(aRow);
        // The graph was given a pointer to the database and has to go first. The database's
        // elements are deleted next, while the database itself still exists.
        pGraph.reset();
        pOrgaDB->deleteListElementsPhysically();
        pOrgaDB.reset();
    }

    out() << "Department chart member cards (ms, median of " << iRuns << " runs after a warm-up)\n";
    // The widths 12, 8, 10, 10, 14, 10 and 11 are repeated in the loop below and have to match for
    // the columns to line up.
    out() << QStringLiteral("departments").rightJustified(12) << QStringLiteral("cards").rightJustified(8)
          << QStringLiteral("create").rightJustified(10) << QStringLiteral("arrange").rightJustified(10)
          << QStringLiteral("paint screen").rightJustified(14) << QStringLiteral("hit test").rightJustified(10)
          << QStringLiteral("highlight").rightJustified(11) << "\n";
    for (const Row& rRow : aRows)
        out() << QString::number(rRow.iCount).rightJustified(12) << QString::number(rRow.iCards).rightJustified(8)
              << cell(rRow.fCreate, 10) << cell(rRow.fArrange, 10) << cell(rRow.fPaint, 14) << cell(rRow.fHit, 10)
              << cell(rRow.fHighlight, 11) << "\n";

    // The bars, at 10,000 departments: a screen paints within a frame of
    // an interactive redraw, a press finds its card at once, and a new
    // filter shows without a wait.
    out() << "Bars\n";
    // Points into aRows, which no longer changes. If 10,000 was given more than once, the last
    // such row counts.
    const Row* pTen = nullptr;
    for (const Row& rRow : aRows)
        if (rRow.iCount == 10000)
            pTen = &rRow;
    if (pTen)
    {
        // The limits are 50 ms for painting, 1 ms for one lookup, 100 ms for the highlight and
        // 2,000 ms for creating.
        out() << bar("paint one screen at 10,000", pTen->fPaint, 50, "ms");
        out() << bar("hit test at 10,000", pTen->fHit, 1, "ms");
        out() << bar("highlight refresh at 10,000", pTen->fHighlight, 100, "ms");
        out() << bar("create boxes and cards at 10,000", pTen->fCreate, 2000, "ms");
    }
    else
    {
        out() << "  n/a (the bars are for 10,000 departments)\n";
    }
    out().flush();
    // A bar that is not met shows only in the text; the exit code stays 0.
    return 0;
}
