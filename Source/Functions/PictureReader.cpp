#include "Functions/PictureReader.h"

#include "MySettings/SettingsKeys.h"
#include "log4cxx/LogMacros.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSettings>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <algorithm>

namespace
{
const int MIN_PHOTO_EDGE = 16;
const int MAX_PHOTO_EDGE = 8192;

int readEdge(const char* strKey)
{
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_PICTURE_HANDLING));
    bool bOk = false;
    const int iValue = aSettings.value(QLatin1String(strKey), PictureReader::DEFAULT_MAX_PHOTO_EDGE).toInt(&bOk);
    aSettings.endGroup();
    return bOk ? std::clamp(iValue, MIN_PHOTO_EDGE, MAX_PHOTO_EDGE) : PictureReader::DEFAULT_MAX_PHOTO_EDGE;
}

bool isSvg(const QByteArray& aFormat)
{
    return aFormat.compare("svg", Qt::CaseInsensitive) == 0;
}

bool isCompressedSvg(const QByteArray& aFormat)
{
    return aFormat.compare("svgz", Qt::CaseInsensitive) == 0;
}

// Elements that bring other files or programs into an SVG: dropped whole.
bool isDroppedSvgElement(const QStringRef& rName)
{
    const QStringRef rLocal = rName.mid(rName.lastIndexOf(QLatin1Char(':')) + 1);
    return rLocal == QLatin1String("image") || rLocal == QLatin1String("script") ||
           rLocal == QLatin1String("foreignObject") || rLocal == QLatin1String("feImage");
}

// A reference that leaves the picture (anything but "#id" within it).
bool isOutsideReference(const QXmlStreamAttribute& rAttribute)
{
    const QStringRef rName = rAttribute.qualifiedName();
    const QStringRef rLocal = rName.mid(rName.lastIndexOf(QLatin1Char(':')) + 1);
    return rLocal == QLatin1String("href") && !rAttribute.value().trimmed().startsWith(QLatin1Char('#'));
}
bool isJpeg(const QByteArray& aFormat)
{
    return aFormat.compare("jpeg", Qt::CaseInsensitive) == 0 || aFormat.compare("jpg", Qt::CaseInsensitive) == 0;
}

qint64 bytesOf(qint64 iWidth, qint64 iHeight)
{
    return iWidth * iHeight * 4;
}

// The memory a picture of that size takes while it is read for the target
// size: an SVG is rendered at the target size, a JPEG decoded at a half,
// quarter or eighth of its size (as far as the target allows) and then
// scaled; every other reader decodes the whole picture first, whatever it
// claims to support.
qint64 decodedBytes(const QByteArray& aFormat, const QSize& aSize, const QSize& aTarget)
{
    if (aTarget == aSize)
        return bytesOf(aSize.width(), aSize.height());
    if (isSvg(aFormat))
        return bytesOf(aTarget.width(), aTarget.height());
    if (isJpeg(aFormat))
    {
        // The reader's choice of the fraction, from the width ratios.
        const int iRatio = std::min(aSize.width() / aTarget.width(), aSize.width() / aTarget.height());
        const int iDenominator = iRatio < 2 ? 1 : iRatio < 4 ? 2 : iRatio < 8 ? 4 : 8;
        return bytesOf((aSize.width() + iDenominator - 1) / iDenominator,
                       (aSize.height() + iDenominator - 1) / iDenominator) +
               bytesOf(aTarget.width(), aTarget.height());
    }
    return bytesOf(aSize.width(), aSize.height()) + bytesOf(aTarget.width(), aTarget.height());
}
} // namespace

QSize PictureReader::maximumSize()
{
    QM_GUARD_BEGIN
    return QSize(readEdge(SettingsKeys::MAX_PHOTO_WIDTH), readEdge(SettingsKeys::MAX_PHOTO_HEIGHT));
    QM_GUARD_END(QSize(DEFAULT_MAX_PHOTO_EDGE, DEFAULT_MAX_PHOTO_EDGE))
}

QByteArray PictureReader::withoutExternalReferences(const QByteArray& aSvg)
{
    QM_GUARD_BEGIN
    QByteArray aResult;
    QXmlStreamReader aReader(aSvg);
    // Prefixes stay as they are written: namespace declarations are plain
    // attributes then, and every name is copied unchanged.
    aReader.setNamespaceProcessing(false);
    QXmlStreamWriter aWriter(&aResult);
    int iSkipped = 0; // depth inside a dropped element
    while (!aReader.atEnd())
    {
        switch (aReader.readNext())
        {
        case QXmlStreamReader::StartDocument:
            aWriter.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            aWriter.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement:
            if (iSkipped > 0 || isDroppedSvgElement(aReader.qualifiedName()))
            {
                ++iSkipped;
                break;
            }
            aWriter.writeStartElement(aReader.qualifiedName().toString());
            for (const QXmlStreamAttribute& rAttribute : aReader.attributes())
                if (!isOutsideReference(rAttribute))
                    aWriter.writeAttribute(rAttribute.qualifiedName().toString(), rAttribute.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            if (iSkipped > 0)
                --iSkipped;
            else
                aWriter.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (iSkipped > 0)
                break;
            if (aReader.isCDATA())
                aWriter.writeCDATA(aReader.text().toString());
            else
                aWriter.writeCharacters(aReader.text().toString());
            break;
        default:
            // The DTD, comments, processing instructions (a style sheet
            // elsewhere) and entity references go.
            break;
        }
    }
    if (aReader.hasError())
        return QByteArray();
    return aResult;
    QM_GUARD_END(QByteArray())
}

QImage PictureReader::fail(const QString& strText)
{
    strProblem = strText;
    // The callers tell the user or log in their own words.
    QM_LOG_DEBUG(QStringLiteral("Picture not read: ") + strText);
    return QImage();
}

QImage PictureReader::readFile(const QString& strFile)
{
    QM_GUARD_BEGIN
    strProblem.clear();
    bScaled = false;
    aDeclared = QSize();
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly))
        return fail(tr("The picture file '%1' could not be opened: %2").arg(strFile, aFile.errorString()));
    if (aFile.size() > MAX_FILE_BYTES)
        return fail(tr("The picture file '%1' is too large: %L2 bytes.").arg(strFile).arg(aFile.size()));
    // The format of a file is told by its data, as the toolkit's own loader
    // does; the suffix is only a hint.
    QImage aImage = read(&aFile, QByteArray());
    return aImage;
    QM_GUARD_END(QImage())
}

QImage PictureReader::readData(const QByteArray& aBytes, const char* pszFormat)
{
    QM_GUARD_BEGIN
    strProblem.clear();
    bScaled = false;
    aDeclared = QSize();
    if (aBytes.isEmpty())
        return fail(tr("The picture holds no data."));
    if (aBytes.size() > MAX_FILE_BYTES)
        return fail(tr("The picture is too large: %L1 bytes.").arg(aBytes.size()));
    const QByteArray aFormat = pszFormat ? QByteArray(pszFormat) : QByteArray();
    QBuffer aBuffer;
    aBuffer.setData(aBytes);
    aBuffer.open(QIODevice::ReadOnly);
    QImage aImage = read(&aBuffer, aFormat);
    if (aImage.isNull() && !aFormat.isEmpty() && aDeclared.isEmpty())
    {
        // A wrong format name (a PNG called JPEG) must not lose the picture.
        aBuffer.seek(0);
        strProblem.clear();
        aImage = read(&aBuffer, QByteArray());
    }
    return aImage;
    QM_GUARD_END(QImage())
}

QImage PictureReader::readStream(const QByteArray& aBytes)
{
    QM_GUARD_BEGIN
    strProblem.clear();
    bScaled = false;
    aDeclared = QSize();
    // A null marker (0) of four bytes, then the picture as PNG: the form the
    // toolkit's stream operators write.
    if (aBytes.size() <= 4 || qFromBigEndian<qint32>(reinterpret_cast<const uchar*>(aBytes.constData())) == 0)
        return fail(tr("The stored picture holds no data."));
    QBuffer aBuffer;
    aBuffer.setData(aBytes);
    aBuffer.open(QIODevice::ReadOnly);
    aBuffer.seek(4);
    return read(&aBuffer, QByteArrayLiteral("png"));
    QM_GUARD_END(QImage())
}

QImage PictureReader::read(QIODevice* pDevice, const QByteArray& aFormatGiven)
{
    QImageReader aReader(pDevice, aFormatGiven);
    const QByteArray aFormat = aReader.format();
    if (isCompressedSvg(aFormat))
        return fail(tr("Compressed SVG pictures are not read."));
    QBuffer aSvgBuffer;
    if (isSvg(aFormat))
    {
        // Rendered from a copy that refers to nothing outside itself.
        pDevice->seek(0);
        const QByteArray aClean = withoutExternalReferences(pDevice->read(MAX_FILE_BYTES));
        if (aClean.isEmpty())
            return fail(tr("The SVG picture is no well-formed XML."));
        aSvgBuffer.setData(aClean);
        aSvgBuffer.open(QIODevice::ReadOnly);
        aReader.setDevice(&aSvgBuffer);
        aReader.setFormat(aFormat);
    }
    if (aFormat.isEmpty() && !aReader.canRead())
        return fail(tr("The data are no picture of a known format (%1).").arg(aReader.errorString()));

    const QSize aSize = aReader.size();
    aDeclared = aSize;
    if (!aSize.isValid() || aSize.isEmpty())
        return fail(tr("The size of the picture cannot be told before it is read, so it is not read."));
    const QSize aMaximum = maximumSize();
    QSize aTarget = aSize;
    if (aSize.width() > aMaximum.width() || aSize.height() > aMaximum.height())
        aTarget = aSize.scaled(aMaximum, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const qint64 iDecodedBytes = decodedBytes(aFormat, aSize, aTarget);
    if (iDecodedBytes > ALLOCATION_LIMIT)
        return fail(tr("The picture is too large: %1 × %2 pixels. A picture of the format '%3' is read up to "
                       "%L4 million pixels.")
                        .arg(aSize.width())
                        .arg(aSize.height())
                        .arg(QString::fromLatin1(aFormat))
                        .arg(ALLOCATION_LIMIT / 4 / 1000000));
    if (aTarget != aSize)
    {
        aReader.setScaledSize(aTarget);
        // Below the high-quality threshold the JPEG reader decodes at a
        // fraction of the size.
        aReader.setQuality(25);
    }
    QImage aImage = aReader.read();
    if (aImage.isNull())
        return fail(tr("The picture could not be read: %1").arg(aReader.errorString()));
    if (aImage.width() > aMaximum.width() || aImage.height() > aMaximum.height())
        aImage = aImage.scaled(aMaximum, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    bScaled = aImage.size() != aSize;
    if (bScaled)
        QM_LOG_INFO(QStringLiteral("Picture of %1 x %2 pixels scaled down to %3 x %4.")
                        .arg(aSize.width())
                        .arg(aSize.height())
                        .arg(aImage.width())
                        .arg(aImage.height()));
    return aImage;
}
