#include "tst_BandCostModel.h"

#include "TestSupport.h"

#include "Graph/BandCuts.h"
#include "MatrixGraph/BandColumnWeights.h"
#include "MatrixGraph/BandCostModel.h"

#include <QtTest>

#include <QApplication>

#include <algorithm>
#include <functional>
#include <cmath>
#include <random>
#include <vector>

Q_DECLARE_METATYPE(BandCostModel::Features)

namespace
{
using Features = BandCostModel::Features;

// Bands as a frame of a large grid has them: from far ones (many hidden
// cells, few pixels) to near ones (few large cells).
std::vector<Features> bandsOfAFrame(unsigned iSeed, int iBands = 12)
{
    std::mt19937 aRandom(iSeed);
    std::uniform_real_distribution<double> aSpread(0.7, 1.3);
    std::vector<Features> aListBands;
    for (int i = 0; i < iBands; ++i)
    {
        const double fNear = double(i) / double(iBands - 1);
        Features a{};
        a[BandCostModel::SHOWN_CELLS] = (900.0 - 600.0 * fNear) * aSpread(aRandom);
        a[BandCostModel::SHOWN_PIXELS] = (20000.0 + 80000.0 * fNear) * aSpread(aRandom);
        a[BandCostModel::HIDDEN_CELLS] = 40000.0 * (1.0 - fNear) * (1.0 - fNear) * aSpread(aRandom);
        aListBands.push_back(a);
    }
    return aListBands;
}

// What the bands cost with these weights, in nanoseconds.
std::vector<qint64> costsOf(const std::vector<Features>& aListBands, double fPerBand, const Features& aWeights)
{
    std::vector<qint64> aListCosts;
    for (const Features& rBand : aListBands)
    {
        double f = fPerBand;
        for (size_t k = 0; k < rBand.size(); ++k)
            f += aWeights[k] * rBand[k];
        aListCosts.push_back(qint64(std::llround(f)));
    }
    return aListCosts;
}

// The greatest relative error of the model's costs for the bands.
double worstError(const BandCostModel& rModel, const std::vector<Features>& aListBands,
                  const std::vector<qint64>& aListCosts)
{
    double fWorst = 0.0;
    for (size_t i = 0; i < aListBands.size(); ++i)
        fWorst = std::max(fWorst, std::fabs(rModel.bandCost(aListBands[i]) - double(aListCosts[i])) /
                                      double(aListCosts[i]));
    return fWorst;
}
} // namespace

void TestBandCostModel::oneFrameTellsTheBandsCosts_data()
{
    QTest::addColumn<double>("fPerBand");
    QTest::addColumn<Features>("aWeights");
    QTest::newRow("as the base") << 2.0e6 << Features{8000.0, 100.0, 5.0};
    QTest::newRow("names dear") << 1.0e6 << Features{30000.0, 20.0, 2.0};
    QTest::newRow("pixels dear") << 3.0e6 << Features{2000.0, 400.0, 1.0};
    QTest::newRow("hidden cells dear") << 5.0e5 << Features{5000.0, 50.0, 300.0};
}

void TestBandCostModel::oneFrameTellsTheBandsCosts()
{
    QFETCH(double, fPerBand);
    QFETCH(Features, aWeights);
    BandCostModel aModel;
    const std::vector<Features> aListBands = bandsOfAFrame(7);
    const std::vector<qint64> aListCosts = costsOf(aListBands, fPerBand, aWeights);
    aModel.learn(aListBands, aListCosts);
    QCOMPARE(aModel.getLearntFrames(), 1);
    QVERIFY2(worstError(aModel, aListBands, aListCosts) < 0.02,
             qPrintable(QString::number(worstError(aModel, aListBands, aListCosts))));
    // Another frame's bands, of the same weights, are told as well: what
    // was learnt holds for other cells.
    const std::vector<Features> aListOthers = bandsOfAFrame(11, 9);
    QVERIFY2(worstError(aModel, aListOthers, costsOf(aListOthers, fPerBand, aWeights)) < 0.05,
             qPrintable(QString::number(worstError(aModel, aListOthers, costsOf(aListOthers, fPerBand, aWeights)))));
}

void TestBandCostModel::anotherMixIsFollowedWithinAFewFrames()
{
    BandCostModel aModel;
    const Features aBefore{8000.0, 100.0, 5.0};
    const Features aAfter{20000.0, 30.0, 50.0};
    for (unsigned i = 0; i < 6; ++i)
    {
        const std::vector<Features> aListBands = bandsOfAFrame(i);
        aModel.learn(aListBands, costsOf(aListBands, 2.0e6, aBefore));
    }
    double fError = 1.0;
    for (unsigned i = 0; i < 3; ++i)
    {
        const std::vector<Features> aListBands = bandsOfAFrame(100 + i);
        const std::vector<qint64> aListCosts = costsOf(aListBands, 2.0e6, aAfter);
        aModel.learn(aListBands, aListCosts);
        fError = worstError(aModel, aListBands, aListCosts);
    }
    QVERIFY2(fError < 0.10, qPrintable(QString::number(fError)));
}

void TestBandCostModel::weightsStayAboveNothing()
{
    // Costs that fall where the cells grow: a fit would give a weight
    // below nothing, and a split by it bands of negative cost.
    BandCostModel aModel;
    const std::vector<Features> aListBands = bandsOfAFrame(3);
    std::vector<qint64> aListCosts;
    for (const Features& rBand : aListBands)
        aListCosts.push_back(qint64(4.0e7 - 20000.0 * rBand[BandCostModel::SHOWN_CELLS]));
    aModel.learn(aListBands, aListCosts);
    for (const BandCostModel::Feature e :
         {BandCostModel::SHOWN_CELLS, BandCostModel::SHOWN_PIXELS, BandCostModel::HIDDEN_CELLS})
        QVERIFY2(aModel.getWeight(e) > 0.0, qPrintable(QString::number(int(e))));
    QVERIFY(aModel.getPerBand() >= 0.0);
}

void TestBandCostModel::mismatchedBandsChangeNothing()
{
    BandCostModel aModel;
    const Features aOne{1.0, 1.0, 1.0};
    const double fBefore = aModel.cost(aOne);
    aModel.learn(bandsOfAFrame(1), {});
    aModel.learn(bandsOfAFrame(1, 4), {1, 2, 3});
    aModel.learn({}, {});
    QCOMPARE(aModel.getLearntFrames(), 0);
    QCOMPARE(aModel.cost(aOne), fBefore);
}

void TestBandCostModel::theCutMakesTheCostliestBandCheapest_data()
{
    QTest::addColumn<int>("iWidth");
    QTest::addColumn<int>("iBands");
    QTest::addColumn<int>("iMinWidth");
    QTest::addColumn<int>("iWidest");
    QTest::addColumn<unsigned>("iSeed");
    QTest::newRow("narrow cells") << 30 << 3 << 2 << 1 << 1u;
    QTest::newRow("cells over several bands") << 30 << 3 << 2 << 12 << 2u;
    QTest::newRow("four bands") << 24 << 4 << 3 << 6 << 3u;
    QTest::newRow("every band its narrowest") << 12 << 4 << 3 << 4 << 4u;
    QTest::newRow("two bands") << 40 << 2 << 1 << 20 << 5u;
}

void TestBandCostModel::theCutMakesTheCostliestBandCheapest()
{
    QFETCH(int, iWidth);
    QFETCH(int, iBands);
    QFETCH(int, iMinWidth);
    QFETCH(int, iWidest);
    QFETCH(unsigned, iSeed);
    // Cells of random costs reaching over random columns; a band pays for
    // every cell that reaches into it.
    struct CellOver
    {
        int iLeft;
        int iRight;
        double fCost;
    };
    std::mt19937 aRandom(iSeed);
    std::vector<CellOver> aListCells;
    for (int i = 0; i < 3 * iWidth; ++i)
    {
        const int iLeft = int(aRandom() % unsigned(iWidth));
        const int iRight = std::min(iWidth - 1, iLeft + int(aRandom() % unsigned(iWidest)));
        aListCells.push_back(CellOver{iLeft, iRight, double(1 + aRandom() % 100)});
    }
    std::vector<double> aListStarted(static_cast<size_t>(iWidth), 0.0);
    std::vector<double> aListEnded(static_cast<size_t>(iWidth), 0.0);
    for (const CellOver& rCell : aListCells)
    {
        for (int x = rCell.iLeft; x < iWidth; ++x)
            aListStarted[static_cast<size_t>(x)] += rCell.fCost;
        for (int x = rCell.iRight; x < iWidth; ++x)
            aListEnded[static_cast<size_t>(x)] += rCell.fCost;
    }
    auto bandCost = [&](int iFrom, int iTo) {
        double f = 0.0;
        for (const CellOver& rCell : aListCells)
            if (rCell.iLeft < iTo && rCell.iRight >= iFrom)
                f += rCell.fCost;
        return f;
    };
    // The costliest band of these ends.
    auto worstOf = [&](const std::vector<int>& aListEnds) {
        double f = 0.0;
        int iFrom = 0;
        for (const int iTo : aListEnds)
        {
            f = std::max(f, bandCost(iFrom, iTo));
            iFrom = iTo;
        }
        return f;
    };
    // Every cut into iBands bands of iMinWidth or more, tried.
    double fBest = -1.0;
    std::vector<int> aListTried;
    std::function<void(int)> tryFrom = [&](int iFrom) {
        const int iLeft = iBands - static_cast<int>(aListTried.size());
        if (iLeft == 1)
        {
            if (iWidth - iFrom < iMinWidth)
                return;
            aListTried.push_back(iWidth);
            const double f = worstOf(aListTried);
            if (fBest < 0.0 || f < fBest)
                fBest = f;
            aListTried.pop_back();
            return;
        }
        for (int iTo = iFrom + iMinWidth; iTo <= iWidth - iMinWidth * (iLeft - 1); ++iTo)
        {
            aListTried.push_back(iTo);
            tryFrom(iTo);
            aListTried.pop_back();
        }
    };
    tryFrom(0);
    QVERIFY(fBest > 0.0);
    const std::vector<int> aListEnds = BandCuts::cutAtLeastCost(aListStarted, aListEnded, iBands, iMinWidth);
    QCOMPARE(static_cast<int>(aListEnds.size()), iBands);
    QCOMPARE(aListEnds.back(), iWidth);
    int iFrom = 0;
    for (const int iTo : aListEnds)
    {
        QVERIFY2(iTo - iFrom >= iMinWidth, qPrintable(QStringLiteral("%1 to %2").arg(iFrom).arg(iTo)));
        iFrom = iTo;
    }
    QVERIFY2(worstOf(aListEnds) <= fBest * (1.0 + 1e-4),
             qPrintable(QStringLiteral("%1 against %2").arg(worstOf(aListEnds)).arg(fBest)));
    // Too few columns for the bands: no cut.
    QVERIFY(BandCuts::cutAtLeastCost(aListStarted, aListEnded, iWidth / iMinWidth + 1, iMinWidth).empty());
}

void TestBandCostModel::columnWeightsFollowTheBandsAtOnePlace()
{
    BandColumnWeights aWeights;
    const BandColumnWeights::Place aPlace{0, 0, 100, 50, 100, 50, 0, 7};
    aWeights.startFrame(aPlace, 100);
    QCOMPARE(aWeights.at(10), 1.0);
    // Four bands told alike; the last cost three times as much as told,
    // the first half of what it was told: steps of at most two.
    aWeights.learn({25, 50, 75, 100}, {1.0, 1.0, 1.0, 1.0}, {100, 200, 100, 900});
    QCOMPARE(aWeights.at(10), 0.5);
    QCOMPARE(aWeights.at(24), 0.5);
    QVERIFY(qAbs(aWeights.at(30) - 2.0 / 13.0 * 4.0) < 1e-6);
    QCOMPARE(aWeights.at(60), 0.5);
    QCOMPARE(aWeights.at(75), 2.0);
    QCOMPARE(aWeights.at(99), 2.0);
    // The next frame at the same place goes on from there, up to sixteen.
    aWeights.startFrame(aPlace, 100);
    for (int i = 0; i < 8; ++i)
        aWeights.learn({25, 50, 75, 100}, {1.0, 1.0, 1.0, 1.0}, {100, 100, 100, 900});
    QCOMPARE(aWeights.at(80), 16.0);
    // Outside the columns: nothing learnt.
    QCOMPARE(aWeights.at(-1), 1.0);
    QCOMPARE(aWeights.at(100), 1.0);
}

void TestBandCostModel::columnWeightsAreForgottenElsewhere()
{
    BandColumnWeights aWeights;
    const BandColumnWeights::Place aPlace{0, 0, 100, 50, 100, 50, 0, 7};
    BandColumnWeights::Place aScrolled = aPlace;
    aScrolled[7] = 8;
    aWeights.startFrame(aPlace, 100);
    aWeights.learn({50, 100}, {1.0, 1.0}, {100, 300});
    QCOMPARE(aWeights.at(80), 1.5);
    aWeights.startFrame(aPlace, 100);
    QCOMPARE(aWeights.at(80), 1.5);
    aWeights.startFrame(aScrolled, 100);
    QCOMPARE(aWeights.at(80), 1.0);
    aWeights.learn({50, 100}, {1.0, 1.0}, {100, 300});
    aWeights.startFrame(aScrolled, 120);
    QCOMPARE(aWeights.at(80), 1.0);
}

void TestBandCostModel::columnWeightsIgnoreMismatchedBands()
{
    BandColumnWeights aWeights;
    aWeights.startFrame({0, 0, 100, 50, 100, 50, 0, 0}, 100);
    // Bands not ending at the width, lists of other lengths, no costs.
    aWeights.learn({50, 90}, {1.0, 1.0}, {100, 300});
    aWeights.learn({50, 100}, {1.0}, {100, 300});
    aWeights.learn({50, 100}, {1.0, 1.0}, {100});
    aWeights.learn({50, 100}, {1.0, 1.0}, {0, 0});
    aWeights.learn({}, {}, {});
    for (const int x : {0, 49, 50, 99})
        QCOMPARE(aWeights.at(x), 1.0);
}

QM_TEST_MAIN(TestBandCostModel)
