// Functions: colours, pens and brushes as text, colour tests and palette helpers.
//
// The stored forms (settings, records, clipboard):
//   colour  "r<sep>g<sep>b"   each the 8-bit component times 257 (0..65535), no alpha
//   pen     "r,g,b;width;style"
//   brush   "r,g,b,style"     (readers also take ';' between the numbers)

#include "Functions/Functions.h"

#include "log4cxx/LogMacros.h"

#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include <initializer_list>

namespace
{
// The 16-bit value of a stored colour text back to its 8-bit component;
// out-of-range results are left for the caller to judge.
int componentFromText(const QStringRef& strNumber)
{
    // The division drops the remainder: 32896 gives 128, and 65535 to 65791 all give 255. 65792 is
    // the first value to give 256, which the range check then refuses.
    return strNumber.toInt() / 257; // 0 for a piece that is not a number
}

int componentFromText(const QString& strNumber)
{
    return componentFromText(QStringRef(&strNumber));
}

bool isComponentInRange(int iValue)
{
    return iValue >= 0 && iValue <= 255;
}

int colorSum(const QColor& aColor)
{
    // Runs from 0 for black to 765 for white; alpha plays no part.
    return aColor.red() + aColor.green() + aColor.blue();
}

// Sets the roles of the widget's palette, for every colour group, to the
// brush; returns the brush the first role had before.
QBrush replaceBrushes(QWidget* pWidget, std::initializer_list<QPalette::ColorRole> listRoles, const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    if (!pWidget)
    {
        QM_LOG_NULL(pWidget);
        return QBrush();
    }
    QPalette aPalette = pWidget->palette();
    // Must be read before the loop overwrites it. The list needs at least one role, and its order
    // matters, since the first role decides which brush the caller gets back.
    const QBrush aOldBrush = aPalette.brush(*listRoles.begin());
    for (const QPalette::ColorRole eRole : listRoles)
        aPalette.setBrush(eRole, aBrush);
    // The changes so far were made to a copy; the widget takes them on here, in one step.
    pWidget->setPalette(aPalette);
    return aOldBrush;
    QM_GUARD_END(QBrush())
}
} // namespace

QString Functions::getColorAsString(const QColor& aColor, QChar cSeparator)
{
    QM_GUARD_BEGIN
    if (!aColor.isValid())
        return QString();
    // The factor 257 maps 0..255 exactly onto 0..65535, so a written component reads back
    // unchanged: 10 becomes 2570, and 2570 / 257 is 10 again.
    return QString::number(aColor.red() * 257) + cSeparator + QString::number(aColor.green() * 257) + cSeparator +
           QString::number(aColor.blue() * 257);
    QM_GUARD_END(QString())
}

QColor Functions::getColorFromString(const QString& strColor, QChar cSeparator)
{
    QM_GUARD_BEGIN
    if (strColor.isEmpty())
        return QColor(Qt::gray);
    // Read in place: a colour is read for every item a database loads.
    const QVector<QStringRef> aParts = strColor.splitRef(cSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Only the first three pieces are used, so a longer text is accepted and its remaining pieces
    // are ignored.
    if (aParts.count() < 3)
    {
        QM_LOG_WARN(QStringLiteral("strColor too small: ") +
                    strColor.split(cSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive).join(QLatin1Char(';')));
        return QColor(Qt::gray);
    }
    const int iRed = componentFromText(aParts.at(0));
    const int iGreen = componentFromText(aParts.at(1));
    const int iBlue = componentFromText(aParts.at(2));
    // Checked here rather than by QColor, which would also complain through
    // the toolkit's message handler.
    if (!isComponentInRange(iRed) || !isComponentInRange(iGreen) || !isComponentInRange(iBlue))
    {
        QM_LOG_WARN(QStringLiteral("Color is not valid: ") + strColor);
        return QColor(Qt::gray);
    }
    return QColor(iRed, iGreen, iBlue);
    QM_GUARD_END(QColor(Qt::gray))
}

// The colour is joined with commas so that the semicolons separate just the three parts: a solid
// red pen of width 2 becomes "65535,0,0;2;1". The width is written as a whole number; cap, join
// and dash pattern are not kept.
QString Functions::getPenAsString(const QPen& aPen)
{
    QM_GUARD_BEGIN
    return QStringLiteral("%1;%2;%3")
        .arg(getColorAsString(aPen.color(), QLatin1Char(',')))
        .arg(aPen.width())
        .arg(static_cast<int>(aPen.style()));
    QM_GUARD_END(QString())
}

QPen Functions::getPenFromString(const QString& strPen)
{
    QM_GUARD_BEGIN
    if (strPen.isEmpty())
    {
        QM_LOG_WARN("strPen is empty.");
        return QPen();
    }
    const QStringList strListParts = strPen.split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // The first part exists even when the text has no semicolon, because splitting a non-empty
    // text gives at least one piece. A bad colour turns gray here, while width and style are still
    // read.
    const QColor aColor = getColorFromString(strListParts.at(0), QLatin1Char(','));
    // A missing or unreadable width becomes 0, which Qt draws as a line one pixel wide at any
    // scale.
    const int iWidth = strListParts.count() >= 2 ? strListParts.at(1).toInt() : 0;
    int iStyle = Qt::SolidLine;
    if (strListParts.count() >= 3)
    {
        iStyle = strListParts.at(2).toInt();
        // The number must be checked before it is cast to the enum. A missing or out-of-range
        // style gives a solid line, but a piece that is not a number reads as 0, which is
        // Qt::NoPen and passes.
        if (iStyle < Qt::NoPen || iStyle > Qt::CustomDashLine)
        {
            QM_LOG_WARN(QStringLiteral("Unhandled ePenStyle: %1").arg(iStyle));
            iStyle = Qt::SolidLine;
        }
    }
    return QPen(QBrush(aColor), iWidth, static_cast<Qt::PenStyle>(iStyle));
    QM_GUARD_END(QPen())
}

// Solid red becomes "65535,0,0,1". With an invalid colour the text is only the comma and the
// style, such as ",1"; getBrushFromString finds too few pieces in it and returns a default brush,
// which paints nothing.
QString Functions::getBrushAsString(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    return getColorAsString(aBrush.color(), QLatin1Char(',')) +
           QStringLiteral(",%1").arg(static_cast<int>(aBrush.style()));
    QM_GUARD_END(QString())
}

QBrush Functions::getBrushFromString(const QString& strBrush)
{
    QM_GUARD_BEGIN
    if (strBrush.isEmpty())
        return QBrush(QColor(Qt::gray), Qt::SolidPattern);
    QStringList strListParts = strBrush.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // The semicolon form is tried only when commas give fewer than three pieces, so the form
    // getBrushAsString writes is split once.
    if (strListParts.count() < 3)
        strListParts = strBrush.split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (strListParts.count() < 3)
        return QBrush();
    const int iRed = componentFromText(strListParts.at(0));
    const int iGreen = componentFromText(strListParts.at(1));
    const int iBlue = componentFromText(strListParts.at(2));
    // A text with just the three colour numbers gives a solid brush.
    int iStyle = Qt::SolidPattern;
    if (strListParts.count() > 3)
    {
        iStyle = strListParts.at(3).toInt();
        // Gradients and textures are not stored, so their numbers (and any
        // unknown one) cannot be rebuilt from the text.
        if (iStyle < Qt::NoBrush || iStyle > Qt::DiagCrossPattern)
        {
            QM_LOG_WARN(QStringLiteral("Unhandled eBrushStyle: %1").arg(iStyle));
            iStyle = Qt::SolidPattern;
        }
    }
    // Stays invalid when a component is out of range. Unlike getColorFromString, this neither logs
    // nor falls back to gray, and the style read above is kept.
    QColor aColor;
    if (isComponentInRange(iRed) && isComponentInRange(iGreen) && isComponentInRange(iBlue))
        aColor = QColor(iRed, iGreen, iBlue);
    return QBrush(aColor, static_cast<Qt::BrushStyle>(iStyle));
    QM_GUARD_END(QBrush())
}

// The limit lies close to white's 765: a gray of 234 (sum 702) counts as very light, one of 233
// (sum 699) does not. Pure yellow, with 510, is far from it.
bool Functions::isThisAVeryLightColor(const QColor& aColor)
{
    QM_GUARD_BEGIN
    return colorSum(aColor) > 699;
    QM_GUARD_END(false)
}

// Splits the range 0..765 in the middle: a gray of 127 (sum 381) is dark, one of 128 (sum 384) is
// not. The components are not weighted by brightness, so pure green with 255 counts as dark.
bool Functions::isThisADarkColor(const QColor& aColor)
{
    QM_GUARD_BEGIN
    return colorSum(aColor) <= 382;
    QM_GUARD_END(true)
}

bool Functions::hasWhiteBackground(QWidget* pWindow)
{
    QM_GUARD_BEGIN
    if (!pWindow)
    {
        QM_LOG_NULL(pWindow);
        return false;
    }
    // The comparison includes alpha, so a translucent white does not count as white. Only the
    // brush's colour is compared, not its style.
    return getBkdBrush(pWindow).color() == QColor(255, 255, 255, 255);
    QM_GUARD_END(false)
}

bool Functions::isThisColorInTheList(const QColor& aColor, const QList<QColor>* pListColors)
{
    QM_GUARD_BEGIN
    if (!pListColors)
    {
        QM_WARN_NULL(pListColors);
        return false;
    }
    // QColor equality compares the colour model and alpha as well as the components, so an HSV
    // colour does not match an RGB entry that looks the same.
    return pListColors->contains(aColor);
    QM_GUARD_END(false)
}

QColor Functions::getColorAtThisScreenPosition(const QPoint& aGlobalPos)
{
    QM_GUARD_BEGIN
    // Without a real display (offscreen, no screen, a position outside the
    // capture) the grab comes back null or too small: that is "black".
    if (aGlobalPos.x() < 0 || aGlobalPos.y() < 0)
        return QColor(Qt::black);
    QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen)
        return QColor(Qt::black);
    // The capture starts at the screen's corner, so the position can index the image directly. The
    // added 1 brings the wanted pixel inside: for (10, 20) the image is 11 by 21 and that pixel is
    // its last.
    const QImage aImage =
        pScreen->grabWindow(0, 0, 0, aGlobalPos.x() + 1, aGlobalPos.y() + 1).toImage();
    if (aImage.isNull() || !aImage.valid(aGlobalPos))
        return QColor(Qt::black);
    return QColor(aImage.pixel(aGlobalPos));
    QM_GUARD_END(QColor(Qt::black))
}

QBrush Functions::getBkdBrush(QWidget* pWidget)
{
    QM_GUARD_BEGIN
    if (!pWidget)
    {
        QM_LOG_NULL(pWidget);
        return QBrush();
    }
    return pWidget->palette().brush(QPalette::Window);
    QM_GUARD_END(QBrush())
}

QBrush Functions::setBkdBrush(QWidget* pWidget, const QBrush& aBrush)
{
    // Window must stay first, because replaceBrushes returns the former brush of the first role.
    // Base is set too, since text edits and item views paint their background with it.
    return replaceBrushes(pWidget, {QPalette::Window, QPalette::Base}, aBrush);
}

QBrush Functions::setAlternateBkdBrush(QWidget* pWidget, const QBrush& aBrush)
{
    // Qt uses this role only in views that have alternating row colours switched on.
    return replaceBrushes(pWidget, {QPalette::AlternateBase}, aBrush);
}

void Functions::setBorderColor(QFrame* pFrame, const QColor& aColor)
{
    QM_GUARD_BEGIN
    if (!pFrame)
    {
        QM_LOG_NULL(pFrame);
        return;
    }
    if (!aColor.isValid())
    {
        QM_LOG_ERROR("aColor is not valid.");
        return;
    }
    QPalette aPalette = pFrame->palette();
    // A frame with a plain shadow draws its line in WindowText. The same role colours a label's
    // text, so on a QLabel this and changeLabelFontColor overwrite each other.
    aPalette.setBrush(QPalette::WindowText, QBrush(aColor, Qt::SolidPattern));
    pFrame->setPalette(aPalette);
    QM_GUARD_END_VOID
}

bool Functions::changeLabelFontColor(QLabel* pLabel, const QColor& aColor)
{
    QM_GUARD_BEGIN
    if (!pLabel)
    {
        QM_WARN_NULL(pLabel);
        return false;
    }
    QPalette aPalette = pLabel->palette();
    aPalette.setColor(QPalette::WindowText, aColor);
    pLabel->setPalette(aPalette);
    return true;
    QM_GUARD_END(false)
}

QColor Functions::setBkdColor(QTextEdit* pTextEdit, const QColor& aColor)
{
    QM_GUARD_BEGIN
    if (!pTextEdit)
    {
        QM_LOG_NULL(pTextEdit);
        return QColor();
    }
    const QColor aOldColor = pTextEdit->palette().brush(QPalette::Window).color();
    // The text colour is read first so that the new style sheet can name it together with the
    // background.
    const QColor aTextColor = pTextEdit->textColor();
    // setStyleSheet replaces the widget's whole former style sheet, so rules set earlier are lost.
    // Alpha is not passed on, and an invalid aColor gives black because its components read as 0.
    pTextEdit->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3); background-color: rgb(%4, %5, %6)")
                                 .arg(aTextColor.red())
                                 .arg(aTextColor.green())
                                 .arg(aTextColor.blue())
                                 .arg(aColor.red())
                                 .arg(aColor.green())
                                 .arg(aColor.blue()));
    return aOldColor;
    QM_GUARD_END(QColor())
}
