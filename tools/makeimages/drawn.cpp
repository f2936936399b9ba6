// The pictures that no icon theme has, drawn here (the step draw=NAME with
// size=WxH): the legends of the statistics pages and the three alignments
// of the department chart's format page. Only shapes, no text, so
// that a picture comes out the same on every machine.

#include "drawn.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
const QColor INSTRUCTION(70, 110, 190);  // instruction / responsible department
const QColor EXECUTIVE(230, 140, 40);    // executive department
const QColor STAFF(235, 215, 80);        // staff position
const QColor MAIN_GROUP(60, 130, 170);   // main workgroup
const QColor SUB_GROUP(150, 200, 225);   // sub workgroup

void box(QPainter* pPainter, const QRectF& aRect, const QColor& aColor)
{
    pPainter->setPen(QPen(aColor.darker(170), 1));
    pPainter->setBrush(aColor);
    pPainter->drawRoundedRect(aRect, 2, 2);
}

// The department symbols beside a small tree of them, on a green ground.
// The symbols stand at the height of the three radio buttons they explain
// (instruction, executive, staff), the tree on the right shows them in use.
QImage departmentLegend(const QSize& aSize)
{
    QImage aImage(aSize, QImage::Format_ARGB32_Premultiplied);
    aImage.fill(Qt::transparent);
    QPainter aPainter(&aImage);
    aPainter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient aGround(0, 0, 0, aSize.height());
    aGround.setColorAt(0, QColor(214, 240, 200));
    aGround.setColorAt(1, QColor(168, 214, 150));
    aPainter.setPen(QPen(QColor(96, 150, 80), 1));
    aPainter.setBrush(aGround);
    aPainter.drawRoundedRect(QRectF(0.5, 0.5, aSize.width() - 1, aSize.height() - 1), 4, 4);

    box(&aPainter, QRectF(5.5, 8.5, 16, 10), INSTRUCTION);
    box(&aPainter, QRectF(5.5, 26.5, 16, 10), EXECUTIVE);
    box(&aPainter, QRectF(7.5, 45.5, 12, 8), STAFF);

    // The tree: a responsible department, its staff position on the side
    // line, two executive departments below.
    const QPen aLine(QColor(40, 70, 40), 1);
    aPainter.setPen(aLine);
    aPainter.drawLine(QPointF(62.5, 17.5), QPointF(62.5, 38.5));
    aPainter.drawLine(QPointF(43.5, 38.5), QPointF(81.5, 38.5));
    aPainter.drawLine(QPointF(43.5, 38.5), QPointF(43.5, 44.5));
    aPainter.drawLine(QPointF(81.5, 38.5), QPointF(81.5, 44.5));
    QPen aStaffLine(QColor(40, 70, 40), 1, Qt::DashLine);
    aPainter.setPen(aStaffLine);
    aPainter.drawLine(QPointF(62.5, 27.5), QPointF(74.5, 27.5));
    box(&aPainter, QRectF(52.5, 7.5, 20, 10), INSTRUCTION);
    box(&aPainter, QRectF(74.5, 23.5, 14, 8), STAFF);
    box(&aPainter, QRectF(34.5, 44.5, 18, 10), EXECUTIVE);
    box(&aPainter, QRectF(72.5, 44.5, 18, 10), EXECUTIVE);
    return aImage;
}

void hatchedGroup(QPainter* pPainter, const QRectF& aRect)
{
    pPainter->setPen(QPen(MAIN_GROUP.darker(160), 1));
    pPainter->setBrush(MAIN_GROUP.lighter(150));
    pPainter->drawRoundedRect(aRect, 3, 3);
    pPainter->setBrush(QBrush(MAIN_GROUP, Qt::BDiagPattern));
    pPainter->drawRoundedRect(aRect, 3, 3);
}

void subGroup(QPainter* pPainter, const QRectF& aRect)
{
    pPainter->setPen(QPen(SUB_GROUP.darker(170), 1));
    pPainter->setBrush(SUB_GROUP);
    pPainter->drawRoundedRect(aRect, 3, 3);
}

// The workgroup symbols: a hatched main group and a plain sub group at the
// height of the two radio buttons they explain, and a main group with its
// sub groups on the right.
QImage workgroupLegend(const QSize& aSize)
{
    QImage aImage(aSize, QImage::Format_ARGB32_Premultiplied);
    aImage.fill(Qt::transparent);
    QPainter aPainter(&aImage);
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.setPen(QPen(QColor(150, 170, 190), 1));
    aPainter.setBrush(QColor(244, 248, 252));
    aPainter.drawRoundedRect(QRectF(0.5, 0.5, aSize.width() - 1, aSize.height() - 1), 4, 4);

    hatchedGroup(&aPainter, QRectF(5.5, 7.5, 18, 12));
    subGroup(&aPainter, QRectF(7.5, 30.5, 14, 10));

    aPainter.setPen(QPen(QColor(60, 80, 100), 1));
    aPainter.drawLine(QPointF(64.5, 19.5), QPointF(64.5, 29.5));
    aPainter.drawLine(QPointF(40.5, 29.5), QPointF(88.5, 29.5));
    for (const qreal x : {40.5, 64.5, 88.5})
        aPainter.drawLine(QPointF(x, 29.5), QPointF(x, 35.5));
    hatchedGroup(&aPainter, QRectF(50.5, 5.5, 28, 14));
    for (const qreal x : {32.5, 56.5, 80.5})
        subGroup(&aPainter, QRectF(x, 35.5, 16, 11));
    return aImage;
}
// The three arrangements of the department chart: boxes joined by their
// connectors as the chart draws them, in a 61 x 38 picture.
const QColor ALIGN_BOX(255, 255, 255);
const QColor ALIGN_TOP(252, 237, 198);
const QPen ALIGN_LINE(QColor(40, 40, 40), 1);

void alignBox(QPainter* pPainter, const QRectF& aRect, bool bTop)
{
    pPainter->setPen(QPen(QColor(60, 60, 60), 1));
    pPainter->setBrush(bTop ? ALIGN_TOP.darker(115) : ALIGN_BOX);
    pPainter->drawRect(aRect);
}

QImage alignmentPicture(const QSize& aSize)
{
    QImage aImage(aSize, QImage::Format_ARGB32_Premultiplied);
    aImage.fill(Qt::transparent);
    return aImage;
}

// Side by side: the sub-departments in one row below their parent.
QImage alignSideBySide(const QSize& aSize)
{
    QImage aImage = alignmentPicture(aSize);
    QPainter aPainter(&aImage);
    aPainter.setPen(ALIGN_LINE);
    aPainter.drawLine(QPointF(30.5, 10.5), QPointF(30.5, 19.5));
    aPainter.drawLine(QPointF(9.5, 19.5), QPointF(51.5, 19.5));
    for (const qreal x : {9.5, 30.5, 51.5})
        aPainter.drawLine(QPointF(x, 19.5), QPointF(x, 26.5));
    alignBox(&aPainter, QRectF(21.5, 2.5, 18, 8), true);
    for (const qreal x : {1.5, 22.5, 43.5})
        alignBox(&aPainter, QRectF(x, 26.5, 16, 8), false);
    return aImage;
}

// One below each other: the sub-departments stacked below their parent on
// its side line.
QImage alignBelowEachOther(const QSize& aSize)
{
    QImage aImage = alignmentPicture(aSize);
    QPainter aPainter(&aImage);
    aPainter.setPen(ALIGN_LINE);
    aPainter.drawLine(QPointF(20.5, 8.5), QPointF(20.5, 32.5));
    for (const qreal y : {14.5, 23.5, 32.5})
        aPainter.drawLine(QPointF(20.5, y), QPointF(27.5, y));
    alignBox(&aPainter, QRectF(12.5, 1.5, 18, 7), true);
    for (const qreal y : {11.5, 20.5, 29.5})
        alignBox(&aPainter, QRectF(27.5, y, 18, 6), false);
    return aImage;
}

// Mixed: the first level side by side, the levels below one below each
// other.
QImage alignMixed(const QSize& aSize)
{
    QImage aImage = alignmentPicture(aSize);
    QPainter aPainter(&aImage);
    aPainter.setPen(ALIGN_LINE);
    aPainter.drawLine(QPointF(30.5, 9.5), QPointF(30.5, 14.5));
    aPainter.drawLine(QPointF(14.5, 14.5), QPointF(46.5, 14.5));
    for (const qreal x : {14.5, 46.5})
    {
        aPainter.drawLine(QPointF(x, 14.5), QPointF(x, 18.5));
        aPainter.drawLine(QPointF(x - 8, 24.5), QPointF(x - 8, 33.5));
        aPainter.drawLine(QPointF(x - 8, 28.5), QPointF(x - 4, 28.5));
        aPainter.drawLine(QPointF(x - 8, 33.5), QPointF(x - 4, 33.5));
    }
    alignBox(&aPainter, QRectF(21.5, 2.5, 18, 7), true);
    for (const qreal x : {4.5, 36.5})
    {
        alignBox(&aPainter, QRectF(x, 18.5, 20, 6), false);
        alignBox(&aPainter, QRectF(x + 6, 26.5, 14, 4), false);
        alignBox(&aPainter, QRectF(x + 6, 31.5, 14, 4), false);
    }
    return aImage;
}
} // namespace

QImage drawPicture(const QString& strName, const QSize& aSize, QString* pstrError)
{
    if (!aSize.isValid() || aSize.isEmpty())
    {
        *pstrError = QStringLiteral("a drawn picture needs size=WxH");
        return QImage();
    }
    if (strName == QLatin1String("department-legend"))
        return departmentLegend(aSize);
    if (strName == QLatin1String("workgroup-legend"))
        return workgroupLegend(aSize);
    if (strName == QLatin1String("align-side-by-side"))
        return alignSideBySide(aSize);
    if (strName == QLatin1String("align-below-each-other"))
        return alignBelowEachOther(aSize);
    if (strName == QLatin1String("align-mixed"))
        return alignMixed(aSize);
    *pstrError = QStringLiteral("no drawing named '%1'").arg(strName);
    return QImage();
}
