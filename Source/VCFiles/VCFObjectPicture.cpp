// The picture properties of a vCard (PHOTO, LOGO, X-MS-CARDPICTURE): a URI is
// only noted for the import, inline data is decoded here.

#include "VCFiles/VCFObject.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QBuffer>
#include <QDataStream>
#include <QUrl>
#include <QtEndian>

namespace
{
const char* const TITLE_LOADING_VCARD = QT_TRANSLATE_NOOP("VCFObject", "Loading vCard File (vcf)");

// Base64 text of at most MAX_PICTURE_BYTES decoded bytes, with room for line
// breaks and blanks that folding leaves in it.
const int MAX_PICTURE_BASE64_CHARS = VCFObject::MAX_PICTURE_BYTES / 3 * 4 + VCFObject::MAX_PICTURE_BYTES / 16;

// The toolkit's serialised picture, as another program build may have
// written it into a card.
QPixmap pixmapFromStream(const QByteArray& aBytes)
{
    return PictureReader().readStreamPixmap(aBytes);
}

// qUncompress trusts the 4-byte length in front of the data and allocates
// it at once: a card could claim gigabytes. Refuse what is over the limit.
QByteArray uncompressLimited(const QByteArray& aBytes)
{
    if (aBytes.size() <= 4)
        return QByteArray();
    const quint32 iClaimed = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(aBytes.constData()));
    if (iClaimed == 0 || iClaimed > static_cast<quint32>(VCFObject::MAX_PICTURE_BYTES))
        return QByteArray();
    QByteArray aResult = qUncompress(aBytes);
    return aResult.size() > VCFObject::MAX_PICTURE_BYTES ? QByteArray() : aResult;
}
} // namespace

bool VCFObject::processPictureProperty(const QString& strUpperName, const QStringList& strListParameters,
                                       const QStringList& strListValues)
{
    // The first picture given inline wins; a URI leaves room for a later one.
    if (!aPixmap.isNull())
        return true;
    if (loadPhoto(strUpperName, strListParameters, strListValues))
        return true;
    bPictureBroken = true;
    return false;
}

bool VCFObject::loadPhoto(const QString& strPropertyName, const QStringList& strListParameters,
                          const QStringList& strListValues)
{
    QM_GUARD_BEGIN
    bool bURI = true;
    for (const QString& strParameter : strListParameters)
    {
        if (strParameter.contains(QLatin1String("VALUE=URI"), Qt::CaseInsensitive))
            bURI = true;
        else if (strParameter.contains(QLatin1String("ENCODING=b"), Qt::CaseInsensitive) ||
                 strParameter.contains(QLatin1String("BASE64"), Qt::CaseInsensitive))
            bURI = false;
    }
    if (!bURI)
        return loadPhotoFromBase64(strPropertyName, strListParameters, strListValues);

    // The value split cut the URI at its semicolons; they belong to it.
    const QString strURL = strListValues.join(QLatin1Char(';'));
    if (strURL.isEmpty())
    {
        QM_WARN_EMPTY(strURL);
        return false;
    }
    // vCard 4 gives inline pictures as data: URIs.
    if (strURL.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return loadPhotoFromDataURI(strURL);
    strPhotoURL = strURL;
    return true;
    QM_GUARD_END(false)
}

bool VCFObject::loadPhotoFromBase64(const QString& strPropertyName, const QStringList& strListParameters,
                                    const QStringList& strListValues)
{
    Q_UNUSED(strPropertyName)
    QM_GUARD_BEGIN
    const QString strEncoding = getPictureEncoding(strListParameters);
    if (!strEncoding.isEmpty() && strEncoding.compare(QLatin1String("b"), Qt::CaseInsensitive) != 0 &&
        strEncoding.compare(QLatin1String("BASE64"), Qt::CaseInsensitive) != 0)
        QM_LOG_WARN(QStringLiteral("Unsupported encoding. Trying base64. strEncoding = ") + strEncoding);

    const QString strPictureType = getPictureType(strListParameters);
    const QString strBase64 = strListValues.join(QString());
    if (strBase64.size() > MAX_PICTURE_BASE64_CHARS)
        return failPicture();
    return loadPhotoFromBytes(QByteArray::fromBase64(strBase64.toLatin1()), strPictureType);
    QM_GUARD_END(false)
}

bool VCFObject::loadPhotoFromDataURI(const QString& strURI)
{
    // data:[<media type>][;base64],<data>
    const int iComma = strURI.indexOf(QLatin1Char(','));
    if (iComma < 0)
        return failPicture();
    const QString strHeader = strURI.mid(5, iComma - 5);
    const QStringRef strData = strURI.midRef(iComma + 1);
    if (strData.size() > MAX_PICTURE_BASE64_CHARS)
        return failPicture();

    QString strPictureType = strHeader.section(QLatin1Char(';'), 0, 0);
    if (strPictureType.startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
        strPictureType = strPictureType.mid(6);
    const bool bBase64 = strHeader.contains(QLatin1String(";base64"), Qt::CaseInsensitive);
    const QByteArray aData = strData.toLatin1();
    return loadPhotoFromBytes(bBase64 ? QByteArray::fromBase64(aData) : QByteArray::fromPercentEncoding(aData),
                              strPictureType);
}

bool VCFObject::loadPhotoFromBytes(const QByteArray& aBytes, const QString& strPictureType)
{
    // The type is a format name (JPEG, png, image/gif); the test wants a file
    // name with that suffix.
    const QString strSuffix = strPictureType.section(QLatin1Char('/'), -1);
    if (!strPictureType.isEmpty() &&
        !Functions::isThisPictureTypeSupported(QStringLiteral("picture.") + strSuffix, false))
        showPictureTypeNotSupported(strPictureType);

    QPixmap aLoaded;
    if (!aBytes.isEmpty() && aBytes.size() <= MAX_PICTURE_BYTES)
    {
        // A wrong type name (TYPE=JPG on a PNG) does not lose the picture:
        // the reader falls back to the data's own format.
        const QByteArray aFormat = strSuffix.toLatin1();
        PictureReader aReader;
        aLoaded = aReader.readDataPixmap(aBytes, aFormat.isEmpty() ? nullptr : aFormat.constData());
        // A picture too large to read is not tried in other forms.
        if (aLoaded.isNull() && !aReader.declaredSize().isValid())
            aLoaded = pixmapFromStream(aBytes);
        if (aLoaded.isNull())
        {
            const QByteArray aUncompressed = uncompressLimited(aBytes);
            if (!aUncompressed.isEmpty())
                aLoaded = pixmapFromStream(aUncompressed);
        }
    }
    if (aLoaded.isNull())
        return failPicture();
    aPixmap = aLoaded;
    return true;
}

void VCFObject::showPictureTypeNotSupported(const QString& strPictureType)
{
    const char* const strText = QT_TR_NOOP(
        "A picture within a visit card cannot be loaded. The picture format '%1' is not supported.\n\n"
        "An appropriate (Qt-)plugin file is missing or the file format is not supported by Qt.");
    QM_LOG_WARN(QString::fromLatin1(strText).arg(strPictureType));
    Prompter::information(pAppWin, tr(TITLE_LOADING_VCARD), tr(strText).arg(strPictureType));
}

bool VCFObject::failPicture()
{
    AppWin::endWait();
    QString strLogText = QStringLiteral("A picture within a visit card cannot be loaded.");
    QString strText = tr("A picture within a visit card cannot be loaded.");
    if (!strListFullNames.isEmpty())
    {
        strLogText += QStringLiteral("\n\nName of the visit card: '%1'.").arg(strListFullNames.first());
        strText += tr("\n\nName of the visit card: '%1'.").arg(strListFullNames.first());
    }
    QM_LOG_WARN(strLogText.replace(QLatin1Char('\n'), QLatin1Char(' ')));
    Prompter::information(pAppWin, tr(TITLE_LOADING_VCARD), strText);
    return false;
}

QString VCFObject::getPictureEncoding(const QStringList& strListParameters)
{
    QM_GUARD_BEGIN
    QString strEncoding;
    for (const QString& strParameter : strListParameters)
    {
        if (strParameter.contains(QLatin1String("ENCODING=b"), Qt::CaseInsensitive))
            strEncoding = strParameter.mid(strParameter.indexOf(QLatin1Char('=')) + 1);
        else if (strParameter.contains(QLatin1String("BASE64"), Qt::CaseInsensitive))
            strEncoding = QStringLiteral("BASE64");
    }
    return strEncoding;
    QM_GUARD_END(QString())
}

QString VCFObject::getPictureType(const QStringList& strListParameters)
{
    QM_GUARD_BEGIN
    QString strType;
    for (const QString& strParameter : strListParameters)
    {
        if (strParameter.startsWith(QLatin1String("Type="), Qt::CaseInsensitive))
            strType = strParameter.mid(5);
        else if (strParameter.startsWith(QLatin1String("FMTTYPE=image/")))
            strType = strParameter.mid(strParameter.indexOf(QLatin1Char('/')) + 1);
    }
    return strType;
    QM_GUARD_END(QString())
}
