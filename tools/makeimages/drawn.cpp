// The pictures that no icon theme has, drawn here (the step draw=NAME with
// size=WxH): the legends of the statistics pages. Only shapes, no text, so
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
    *pstrError = QStringLiteral("no drawing named '%1'").arg(strName);
    return QImage();
}
