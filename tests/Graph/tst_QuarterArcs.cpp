#include "tst_QuarterArcs.h"

#include "Graph/QuarterArcs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

namespace
{
// The elements of a path, one a line, so that a difference shows where.
QStringList elementsOf(const QPainterPath& rPath)
{
    QStringList aList;
    for (int i = 0; i < rPath.elementCount(); ++i)
    {
        const QPainterPath::Element& e = rPath.elementAt(i);
        aList.append(QStringLiteral("%1: %2 %3 %4").arg(i).arg(int(e.type)).arg(e.x, 0, 'g', 17).arg(e.y, 0, 'g', 17));
    }
    return aList;
}

// Both paths stroked as the relation lines are, on a picture a little
// larger than the device the arcs are drawn for.
QImage stroked(const QPainterPath& rPath)
{
    QImage aImage(420, 300, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    aPainter.strokePath(rPath, QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    return aImage;
}
} // namespace

void TestQuarterArcs::sameElementsAsTheToolkit_data()
{
    QTest::addColumn<QRect>("aRect");

    // Ellipses of odd and even sizes, flat and tall, tiny and past the
    // picture, inside it, across its edges and wholly off it, at places
    // and sizes far beyond any screen.
    const QVector<QSize> aListSizes{QSize(1, 1), QSize(2, 2), QSize(1, 7), QSize(9, 1), QSize(3, 5),
                                    QSize(40, 40), QSize(41, 17), QSize(16, 333), QSize(257, 129),
                                    QSize(1000, 999), QSize(4095, 3), QSize(3001, 2003)};
    const QVector<QPoint> aListPlaces{QPoint(0, 0),      QPoint(13, 27),   QPoint(-5, -9),      QPoint(200, 140),
                                      QPoint(-700, 40),  QPoint(405, 290), QPoint(-3000, -2000), QPoint(9000, -7001),
                                      QPoint(123456, 654321)};
    for (const QSize& rSize : aListSizes)
        for (const QPoint& rPlace : aListPlaces)
            QTest::addRow("%dx%d at %d,%d", rSize.width(), rSize.height(), rPlace.x(), rPlace.y())
                << QRect(rPlace, rSize);
    // And many more of a fixed sequence: a rounding off in the last bit
    // shows only at some of them.
    quint32 iSeed = 12345;
    auto next = [&iSeed](int iRange) {
        iSeed = iSeed * 1103515245u + 12345u;
        return int((iSeed >> 8) % quint32(iRange));
    };
    for (int i = 0; i < 400; ++i)
    {
        const QRect aRect(next(8000) - 3000, next(6000) - 2000, 1 + next(2500), 1 + next(1500));
        QTest::addRow("%dx%d at %d,%d", aRect.width(), aRect.height(), aRect.x(), aRect.y()) << aRect;
    }
}

void TestQuarterArcs::sameElementsAsTheToolkit()
{
    QFETCH(QRect, aRect);

    const QRectF aArcRect(aRect);
    // Every quarter starting on an axis either way round, some starting
    // before 0 or past 360 degrees, and others the calls make: half and
    // whole turns, a quarter off the axes and none at all.
    const QVector<QPair<int, int>> aListArcs{{0, 1440},     {1440, 1440},  {2880, 1440}, {4320, 1440},
                                             {0, -1440},    {1440, -1440}, {2880, -1440}, {4320, -1440},
                                             {-1440, 1440}, {5760, -1440}, {7200, 1440},  {-4320, -1440},
                                             {0, 2880},     {1440, -5760}, {720, 1440},   {0, 0}};
    QPainterPath aAllMine;
    QPainterPath aAllToolkit;
    for (const auto& rArc : aListArcs)
    {
        QPainterPath aMine;
        QPainterPath aToolkit;
        // A path that has elements before the arc, as a batch of them.
        aMine.moveTo(1, 2);
        aMine.lineTo(3, 4);
        aToolkit.moveTo(1, 2);
        aToolkit.lineTo(3, 4);
        QuarterArcs::add(&aMine, aArcRect, rArc.first, rArc.second);
        QuarterArcs::addByTheToolkit(&aToolkit, aArcRect, rArc.first, rArc.second);
        QCOMPARE(elementsOf(aMine), elementsOf(aToolkit));
        QuarterArcs::add(&aAllMine, aArcRect, rArc.first, rArc.second);
        QuarterArcs::addByTheToolkit(&aAllToolkit, aArcRect, rArc.first, rArc.second);
    }
    QCOMPARE(elementsOf(aAllMine), elementsOf(aAllToolkit));
    QCOMPARE(stroked(aAllMine), stroked(aAllToolkit));
}
