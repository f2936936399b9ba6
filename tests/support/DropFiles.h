#pragma once
// Files as another program drops them: pictures and vCards written to the
// test's temporary directory, and the drag data that names them (their
// URLs and, as a Windows drop also carries it, the first file's name).

#include "TestSupport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace DropFiles
{
inline QString writeFile(const QString& strName, const QByteArray& aContent)
{
    const QString strPath = QDir(TestSupport::tempDir()).filePath(strName);
    QFile aFile(strPath);
    if (aFile.open(QIODevice::WriteOnly))
        aFile.write(aContent);
    return strPath;
}

inline QString writePicture(const QString& strName, const QColor& aColor)
{
    QImage aImage(16, 16, QImage::Format_RGB32);
    aImage.fill(aColor);
    const QString strPath = QDir(TestSupport::tempDir()).filePath(strName);
    aImage.save(strPath, "PNG");
    return strPath;
}

// Owned by the caller.
inline QMimeData* filesData(const QStringList& strListFiles)
{
    QMimeData* pData = new QMimeData;
    QList<QUrl> aListUrls;
    for (const QString& strFile : strListFiles)
        aListUrls.append(QUrl::fromLocalFile(strFile));
    pData->setUrls(aListUrls);
    if (!strListFiles.isEmpty())
        pData->setData(QStringLiteral("FileName"), strListFiles.first().toLocal8Bit());
    return pData;
}
} // namespace DropFiles
