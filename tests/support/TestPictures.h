#pragma once
// Small pictures for the tests of the picture pages: a file of one colour,
// a file that is no picture, and the bytes of a 4 x 3 PNG (what the
// loopback picture server answers).

#include "TestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

namespace TestPictures
{
inline QString pictureFile(const QString& strName, const QSize& aSize, const QColor& aColor = Qt::green)
{
    QImage aImage(aSize, QImage::Format_RGB32);
    aImage.fill(aColor);
    const QString strFile = TestSupport::tempDir() + QLatin1Char('/') + strName;
    aImage.save(strFile, "PNG");
    return strFile;
}

inline QString textFile(const QString& strName)
{
    const QString strFile = TestSupport::tempDir() + QLatin1Char('/') + strName;
    QFile aFile(strFile);
    if (aFile.open(QIODevice::WriteOnly))
        aFile.write("not a picture");
    return strFile;
}

inline QByteArray pictureData()
{
    QByteArray aData;
    QBuffer aBuffer(&aData);
    aBuffer.open(QIODevice::WriteOnly);
    QImage aImage(4, 3, QImage::Format_RGB32);
    aImage.fill(Qt::blue);
    aImage.save(&aBuffer, "PNG");
    return aData;
}
} // namespace TestPictures
