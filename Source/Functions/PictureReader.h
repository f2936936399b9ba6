#pragma once
// The one reader of pictures that come from outside: dropped or browsed
// files, downloads, vCards, the pictures of XML and Notes databases. A few
// bytes can declare a picture of gigabytes (an SVG of 30,000 x 30,000, a
// PNG of 16,384 squared), so the size is read before any pixel:
// - a picture larger than the photo limit (the settings' "MaxPhotoWidth" and
//   "MaxPhotoHeight" of "PictureHandling", 4,096 x 4,096 by default) is
//   scaled down to fit it, while reading where the format can;
// - a picture whose reading would take more than ALLOCATION_LIMIT bytes is
//   refused (an SVG is rendered at the smaller size and a JPEG decoded at a
//   fraction of it; every other format is decoded whole first), as is one
//   whose size cannot be told in advance;
// - an SVG is rendered without the files or addresses it refers to (its
//   <image> elements and outside references are dropped first): a photo is a
//   raster picture and must never carry a local file into a shared database.
// A refusal gives a text for the user (problem()).

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QIODevice;

class PictureReader
{
    Q_DECLARE_TR_FUNCTIONS(PictureReader)

public:
    // The most one picture may take while it is decoded at its own size.
    static const qint64 ALLOCATION_LIMIT = 256LL * 1024 * 1024;
    // The most bytes read from a picture file (as the downloads and vCards).
    static const qint64 MAX_FILE_BYTES = 64LL * 1024 * 1024;
    static const int DEFAULT_MAX_PHOTO_EDGE = 4096;

    // The photo limit of the settings, each side clamped to 16 ... 8,192.
    static QSize maximumSize();

    QImage readFile(const QString& strFile);
    // pszFormat may be null (the data tell); a wrong format name falls back
    // to the data's own.
    QImage readData(const QByteArray& aBytes, const char* pszFormat = nullptr);
    // The toolkit's serialised picture (QDataStream << QPixmap / QImage).
    QImage readStream(const QByteArray& aBytes);

    QPixmap readFilePixmap(const QString& strFile) { return QPixmap::fromImage(readFile(strFile)); }
    QPixmap readDataPixmap(const QByteArray& aBytes, const char* pszFormat = nullptr)
    {
        return QPixmap::fromImage(readData(aBytes, pszFormat));
    }
    QPixmap readStreamPixmap(const QByteArray& aBytes) { return QPixmap::fromImage(readStream(aBytes)); }

    // Why the last read gave a null picture (empty after a success).
    const QString& problem() const { return strProblem; }
    // The reason when the last read refused a picture it recognised (too
    // large); empty for data that are no picture at all.
    QString refusal() const { return aDeclared.isValid() ? strProblem : QString(); }
    // The last read scaled the picture down to the limit.
    bool wasScaled() const { return bScaled; }
    // The size the last picture declared (invalid when unknown).
    QSize declaredSize() const { return aDeclared; }

    // The SVG text without <image> elements, outside references and its DTD;
    // empty when it is no well-formed XML.
    static QByteArray withoutExternalReferences(const QByteArray& aSvg);

private:
    QImage read(QIODevice* pDevice, const QByteArray& aFormat);
    QImage fail(const QString& strText);

    QString strProblem;
    QSize aDeclared;
    bool bScaled = false;
};
