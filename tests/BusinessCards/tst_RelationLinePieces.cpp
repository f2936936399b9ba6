#include "tst_RelationLinePieces.h"

#include "BusinessCards/RelationLinePieces.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace
{
// The kinds of a row, as numbers (the table holds registered types).
using Kinds = QVector<int>;

QPen thinPen(const QColor& aColor)
{
    return QPen(QBrush(aColor, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Pieces of the kinds asked for between random points, also beyond the
// frame's edges and across most of it, with the bounds the graph gives
// them (the same margins as the graph's lines).
QVector<RelationLinePiece> randomPieces(const QSize& aFrame, const Kinds& aListKinds, int iMaxWidth,
                                        bool bFaded, quint32 iSeed)
{
    QRandomGenerator aRandom(iSeed);
    auto point = [&] {
        return QPoint(aRandom.bounded(-60, aFrame.width() + 60), aRandom.bounded(-60, aFrame.height() + 60));
    };
    QVector<RelationLinePiece> aListPieces;
    for (int i = 0; i < 400; ++i)
    {
        RelationLinePiece aPiece;
        aPiece.eKind = static_cast<RelationLinePiece::Kind>(aListKinds.at(aRandom.bounded(aListKinds.size())));
        aPiece.a = point();
        // Short lines, as between neighbours on a ring, and long ones.
        aPiece.b = aRandom.bounded(2) ? point() : aPiece.a + QPoint(aRandom.bounded(-90, 90), aRandom.bounded(-90, 90));
        // The graph draws a straight line where the ends share a row or a
        // column, never an arc.
        const bool bArc = aPiece.eKind == RelationLinePiece::ARC || aPiece.eKind == RelationLinePiece::ARC_BATCHED;
        if (bArc && aPiece.a.x() == aPiece.b.x())
            aPiece.b.rx() += 1;
        if (bArc && aPiece.a.y() == aPiece.b.y())
            aPiece.b.ry() += 1;
        const bool bWide = aRandom.bounded(2) != 0;
        aPiece.c = bWide ? QPoint(aPiece.a.x(), aPiece.b.y()) : QPoint(aPiece.b.x(), aPiece.a.y());
        aPiece.iWidth = aPiece.eKind == RelationLinePiece::ARC_BATCHED ? 1 : 1 + aRandom.bounded(iMaxWidth);
        aPiece.fOpacity = bFaded && aRandom.bounded(3) == 0 ? 0.3 : 1.0;
        const int iMargin = aPiece.iWidth + 2 + 27 + 15 + 4;
        aPiece.aBounds = QRect(aPiece.a, aPiece.b).normalized().adjusted(-iMargin, -iMargin, iMargin, iMargin);
        // As in the graph, the arcs stroked together so far go down before
        // a translucent piece.
        if (aPiece.fOpacity < 1.0)
        {
            RelationLinePiece aFlush;
            aFlush.eKind = RelationLinePiece::FLUSH_ARCS;
            aListPieces.append(aFlush);
        }
        aListPieces.append(aPiece);
    }
    return aListPieces;
}

// The lines drawn as the graph draws them: the pieces, then the thin lines
// together; aBand invalid for the whole frame. The painter is clipped to
// the whole area first, as the band painter is.
void drawLines(QImage* pImage, const QVector<RelationLinePiece>& aListPieces, const QRect& aArea, const QRect& aBand,
               bool bAntialiased)
{
    const QColor aColor(80, 90, 200);
    QPainter aPainter(pImage);
    aPainter.setClipRect(aArea);
    aPainter.setRenderHint(QPainter::Antialiasing, bAntialiased);
    aPainter.setPen(thinPen(aColor));
    const QVector<QLine> aListThin = RelationLinePieces::draw(&aPainter, aListPieces, aBand, aColor);
    aPainter.setPen(thinPen(aColor));
    aPainter.setOpacity(1.0);
    RelationLinePieces::drawThin(&aPainter, aListThin, aBand);
    // The clip comes back as it came.
    QCOMPARE(aPainter.clipBoundingRect(), QRectF(aArea));
}
} // namespace

void TestRelationLinePieces::bandsSameAsTheWhole_data()
{
    QTest::addColumn<Kinds>("aListKinds");
    QTest::addColumn<int>("iMaxWidth");
    QTest::addColumn<bool>("bFaded");
    QTest::addColumn<bool>("bAntialiased");
    QTest::addColumn<QRect>("aArea");

    const QRect aAll(0, 0, 640, 480);
    using P = RelationLinePiece;
    // Each kind alone: which of them the band's clip cuts exactly, and
    // that the others keep the whole clip.
    QTest::newRow("thin lines (cosmetic pen)") << Kinds{P::THIN_LINE} << 1 << false << false << aAll;
    QTest::newRow("thin directed lines") << Kinds{P::THIN_DIRECTED_LINE} << 1 << false << false << aAll;
    QTest::newRow("lines of one pixel, translucent") << Kinds{P::LINE, P::DIRECTED_LINE} << 1 << true
                                                     << false << aAll;
    QTest::newRow("wide lines") << Kinds{P::LINE} << 4 << false << false << aAll;
    QTest::newRow("wide directed lines, translucent") << Kinds{P::DIRECTED_LINE} << 4 << true << false
                                                      << aAll;
    QTest::newRow("arcs stroked together") << Kinds{P::ARC_BATCHED} << 1 << false << false << aAll;
    QTest::newRow("arcs one by one, translucent") << Kinds{P::ARC} << 1 << true << false << aAll;
    QTest::newRow("wide arcs") << Kinds{P::ARC} << 5 << true << false << aAll;
    QTest::newRow("antialiased arcs and lines") << Kinds{P::ARC, P::LINE, P::THIN_LINE} << 3 << true << true
                                                << aAll;
    // All kinds mixed, the clip switched between them; and a part of the
    // frame, as a paint event exposes it.
    const Kinds aListAll{P::ARC_BATCHED, P::ARC, P::LINE, P::DIRECTED_LINE, P::THIN_LINE,
                                 P::THIN_DIRECTED_LINE};
    QTest::newRow("every kind") << aListAll << 3 << true << false << aAll;
    QTest::newRow("every kind, part of the frame") << aListAll << 3 << true << false << QRect(101, 77, 389, 301);
}

void TestRelationLinePieces::bandsSameAsTheWhole()
{
    QFETCH(Kinds, aListKinds);
    QFETCH(int, iMaxWidth);
    QFETCH(bool, bFaded);
    QFETCH(bool, bAntialiased);
    QFETCH(QRect, aArea);

    const QSize aFrame(640, 480);
    for (quint32 iSeed = 1; iSeed <= 4; ++iSeed)
    {
        const QVector<RelationLinePiece> aListPieces = randomPieces(aFrame, aListKinds, iMaxWidth, bFaded, iSeed);
        QImage aWhole(aFrame, QImage::Format_RGB32);
        aWhole.fill(QColor(250, 245, 230));
        const QImage aBackground = aWhole.copy();
        drawLines(&aWhole, aListPieces, aArea, QRect(), bAntialiased);
        QVERIFY(aWhole != aBackground);
        // Bands of every height down to one row, their edges on odd and
        // even rows.
        QRandomGenerator aRandom(iSeed * 31);
        for (int y = aArea.top(); y <= aArea.bottom();)
        {
            const int iHeight = std::min(aArea.bottom() + 1 - y, 1 + aRandom.bounded(90));
            const QRect aBand(aArea.left(), y, aArea.width(), iHeight);
            QImage aBandImage = aBackground.copy();
            drawLines(&aBandImage, aListPieces, aArea, aBand, bAntialiased);
            for (int iRow = aBand.top(); iRow <= aBand.bottom(); ++iRow)
            {
                const QRgb* pWhole = reinterpret_cast<const QRgb*>(aWhole.constScanLine(iRow));
                const QRgb* pBand = reinterpret_cast<const QRgb*>(aBandImage.constScanLine(iRow));
                for (int x = aBand.left(); x <= aBand.right(); ++x)
                    QVERIFY2(pWhole[x] == pBand[x], qPrintable(QStringLiteral("seed %1, band from row %2 of %3 rows: "
                                                                              "(%4, %5) differs")
                                                                   .arg(iSeed)
                                                                   .arg(aBand.top())
                                                                   .arg(iHeight)
                                                                   .arg(x)
                                                                   .arg(iRow)));
            }
            y += iHeight;
        }
    }
}
