#pragma once
// A framed preview that paints one picture scaled to fit, over a background
// colour or the pattern that stands for no background colour. The photo
// page and the perspective's background picture page show their picture in
// it.

#include <QBrush>
#include <QColor>
#include <QFrame>
#include <QPixmap>

class PropertyTabPhotoPreview : public QFrame
{
    Q_OBJECT

public:
    explicit PropertyTabPhotoPreview(QWidget* pParent);

    void setPixmap(const QPixmap& aNewPixmap);
    QPixmap getPixmap() const { return aPixmap; }
    // An invalid colour shows the no-colour pattern.
    void setBkdColor(const QColor& aColor);
    void setNoBkdColor();
    // Invalid while the no-colour pattern is shown.
    QColor getBkdColor() const;
    // Gray with a diagonal cross: no background colour.
    static QBrush getNoBkdColorBrush();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QPixmap aPixmap;
};
