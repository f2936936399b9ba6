/*
 * Guards an export at both ends: a size check that belongs before the image is allocated, and a
 * write that replaces the target file only at commit. The write does not repeat the size check.
 */
#include "Graph/PictureWriter.h"

#include "log4cxx/LogMacros.h"

#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSize>
#include <QString>

namespace PictureWriter
{
bool isPictureSizeAllowed(const QSize& aSize)
{
    // Widened to 64 bits before multiplying, since a large width times height times 4 overflows
    // int. 16384 x 16384 x 4 is exactly 2^30 and still passes.
    return !aSize.isEmpty() && qint64(aSize.width()) * aSize.height() * 4 <= MAX_PICTURE_BYTES;
}

bool writePicture(const QImage& rImage, const QString& strFileName)
{
    const QByteArray strFormat = QFileInfo(strFileName).suffix().toLower().toLatin1();
    if (strFormat.isEmpty())
    {
        QM_LOG_ERROR(QStringLiteral("No picture format in the file name: %1").arg(strFileName));
        return false;
    }
    QSaveFile aFile(strFileName);
    if (!aFile.open(QIODevice::WriteOnly))
    {
        QM_LOG_ERROR(QStringLiteral("%1 cannot be written: %2").arg(strFileName, aFile.errorString()));
        return false;
    }
    if (!rImage.save(&aFile, strFormat.constData()))
    {
        QM_LOG_ERROR(QStringLiteral("The picture could not be written as %1: %2")
                         .arg(QString::fromLatin1(strFormat), strFileName));
        aFile.cancelWriting();
        return false;
    }
    return aFile.commit();
}
} // namespace PictureWriter
