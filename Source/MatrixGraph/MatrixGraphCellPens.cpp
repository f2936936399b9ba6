// The kept brushes and pens: per thread, so that bands never share one
// while they change its count of owners, and few, as a frame sets these
// in a handful of colours (the label colours, the side faces' shadow and
// selection). A colour is kept with its kind (RGB, HSV, ...) as QColor
// compares them: the brush gives back the colour it was made of.

#include "MatrixGraph/MatrixGraphCellPens.h"

namespace
{
constexpr int KEPT = 8;

template <typename T> class Kept
{
public:
    template <typename Make> T get(const QColor& aColor, const Make& make)
    {
        for (int i = 0; i < iCount; ++i)
            if (aColors[i] == aColor)
                return aValues[i];
        // The oldest gives way.
        const int iAt = iCount < KEPT ? iCount++ : iNext;
        iNext = (iAt + 1) % KEPT;
        aColors[iAt] = aColor;
        aValues[iAt] = make(aColor);
        return aValues[iAt];
    }

private:
    QColor aColors[KEPT];
    T aValues[KEPT];
    int iCount = 0;
    int iNext = 0;
};
} // namespace

QBrush MatrixGraphCellPens::solidBrush(const QColor& aColor)
{
    thread_local Kept<QBrush> aKept;
    return aKept.get(aColor, [](const QColor& c) { return QBrush(c, Qt::SolidPattern); });
}

QPen MatrixGraphCellPens::plainPen(const QColor& aColor)
{
    thread_local Kept<QPen> aKept;
    return aKept.get(aColor.isValid() ? aColor : QColor(Qt::black), [](const QColor& c) { return QPen(c); });
}
