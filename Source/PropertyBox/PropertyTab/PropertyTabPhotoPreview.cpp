/*
 * Draws a picture scaled to the widget over a background colour or a pattern meaning "no colour".
 * The colour has no field of its own: the setters store it in the palette's Window brush, and
 * getBkdColor reads it back from there. Each setter asks for a repaint.
 */
#include "PropertyBox/PropertyTab/PropertyTabPhotoPreview.h"

#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>

PropertyTabPhotoPreview::PropertyTabPhotoPreview(QWidget* pParent) : QFrame(pParent, Qt::WindowFlags())
{
    QM_GUARD_BEGIN
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    Functions::setBorderColor(this, Qt::gray);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setNoBkdColor();
    QM_GUARD_END_VOID
}

QBrush PropertyTabPhotoPreview::getNoBkdColorBrush()
{
    return QBrush(Qt::gray, Qt::DiagCrossPattern);
}

void PropertyTabPhotoPreview::setPixmap(const QPixmap& aNewPixmap)
{
    aPixmap = aNewPixmap;
    update();
}

void PropertyTabPhotoPreview::setBkdColor(const QColor& aColor)
{
    // An invalid colour stands for "none", so a value from getBkdColor can be passed back in
    // unchanged.
    if (!aColor.isValid())
    {
        setNoBkdColor();
        return;
    }
    Functions::setBkdBrush(this, QBrush(aColor));
    update();
}

void PropertyTabPhotoPreview::setNoBkdColor()
{
    Functions::setBkdBrush(this, getNoBkdColorBrush());
    update();
}

QColor PropertyTabPhotoPreview::getBkdColor() const
{
    const QBrush aBrush = palette().brush(QPalette::Window);
    // Compares the whole brush, not just its colour, so a solid gray chosen by the user still
    // counts as a colour.
    return aBrush == getNoBkdColorBrush() ? QColor() : aBrush.color();
}

void PropertyTabPhotoPreview::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    Q_UNUSED(pEvent)
    QPainter aPainter(this);
    // A one pixel outline covers one pixel more than the given size, hence the - 1 to keep it
    // inside the widget.
    aPainter.drawRect(0, 0, width() - 1, height() - 1);
    if (!aPixmap.isNull())
        aPainter.drawPixmap(0, 0, Functions::scalePicture(size(), aPixmap));
    QM_GUARD_END_VOID
}
