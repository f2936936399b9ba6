#pragma once
// The pictures drawn by the tool itself, for what no icon theme has.

#include <QImage>
#include <QSize>
#include <QString>

// The picture of that name at that size; a null image and the reason when
// there is no such drawing.
QImage drawPicture(const QString& strName, const QSize& aSize, QString* pstrError);
