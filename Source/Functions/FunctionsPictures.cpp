// Functions: fitting pictures into frames, supported picture formats.

#include "Functions/Functions.h"

#include "log4cxx/LogMacros.h"

#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

namespace
{
QList<QByteArray> supportedFormats(bool bForWriting)
{
    return bForWriting ? QImageWriter::supportedImageFormats() : QImageReader::supportedImageFormats();
}
} // namespace

QSize Functions::getPictureSize(const QSize& aFrameSize, const QPixmap& aPixmap)
{
    return getPictureSize(aFrameSize, aPixmap.isNull() ? QSize(0, 0) : aPixmap.size());
}

QSize Functions::getPictureSize(const QSize& aFrameSize, const QSize& aPictureSize)
{
    QM_GUARD_BEGIN
    // A null picture has no size.
    if (aPictureSize.width() <= 0 && aPictureSize.height() <= 0)
        return QSize(0, 0);
    const qint64 w = aPictureSize.width();
    const qint64 h = aPictureSize.height();
    if (w == 0 || h == 0)
        return aFrameSize;
    const qint64 W = aFrameSize.width();
    const qint64 H = aFrameSize.height();
    const qint64 wFitted = H * w / h;
    if (wFitted <= W)
        return QSize(static_cast<int>(wFitted), static_cast<int>(H));
    return QSize(static_cast<int>(W), static_cast<int>(W * h / w));
    QM_GUARD_END(aFrameSize)
}

QPixmap Functions::scalePicture(const QSize& aFrameSize, const QPixmap& aPixmap)
{
    QM_GUARD_BEGIN
    if (aPixmap.isNull())
        return aPixmap;
    return aPixmap.scaled(getPictureSize(aFrameSize, aPixmap), Qt::KeepAspectRatio, Qt::FastTransformation);
    QM_GUARD_END(aPixmap)
}

int Functions::getHowThisPictureWouldBeZoomed(const QPixmap& aPixmap, const QSize& aFrameSize)
{
    QM_GUARD_BEGIN
    if (aPixmap.isNull() || aPixmap.width() == 0)
        return 100;
    const QSize aFitted = getPictureSize(aFrameSize, aPixmap);
    // Single precision and truncation, as the "(Shown enlarged to %L1 %)"
    // texts of the callers have always shown it.
    const float fZoom = 100.0f / static_cast<float>(aPixmap.width()) * static_cast<float>(aFitted.width());
    return static_cast<int>(fZoom);
    QM_GUARD_END(100)
}

bool Functions::isThisPictureTypeSupported(const QString& strFileName, bool bForWriting)
{
    QM_GUARD_BEGIN
    const int iLastSeparator =
        qMax(strFileName.lastIndexOf(QLatin1Char('/')), strFileName.lastIndexOf(QLatin1Char('\\')));
    const QString strLastComponent = strFileName.mid(iLastSeparator + 1);
    const int iDot = strLastComponent.lastIndexOf(QLatin1Char('.'));
    const QString strSuffix = iDot < 0 ? QString() : strLastComponent.mid(iDot + 1);
    // A name without a suffix passes: addresses of picture services and
    // picture types given without a file name carry none, and the reader
    // decides when the data arrive. A suffix must name a format as a whole
    // ("peg" is not "jpeg").
    if (strSuffix.isEmpty())
        return true;
    const QList<QByteArray> listFormats = supportedFormats(bForWriting);
    for (const QByteArray& aFormat : listFormats)
    {
        if (QString::fromLatin1(aFormat).compare(strSuffix, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

QString Functions::getAvailablePictureFileFilter(bool bForWriting)
{
    QM_GUARD_BEGIN
    QStringList strListPatterns;
    const QList<QByteArray> listFormats = supportedFormats(bForWriting);
    for (const QByteArray& aFormat : listFormats)
        strListPatterns.append(QStringLiteral("*.") + QString::fromLatin1(aFormat));
    return strListPatterns.join(QLatin1Char(' '));
    QM_GUARD_END(QString())
}
