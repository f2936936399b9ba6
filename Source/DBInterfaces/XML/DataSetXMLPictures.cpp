// The pictures of an XML record: inside the file as Base64 text of the
// picture field (optionally compressed), or as a file in the picture
// directory beside the XML file (the file's complete base name), with the
// field holding the path relative to the XML file's directory.

#include "AppWin/AppWin.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "DBInterfaces/XML/XMLPictureJournal.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "log4cxx/LogMacros.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace
{
// A compressed picture declares its size in its first four bytes; a larger
// declaration than any photo needs is refused before memory is asked for.
const quint32 MAX_UNCOMPRESSED_PICTURE_BYTES = 256u * 1024u * 1024u;

DBDatabaseXML* xmlDatabase(DBDatabase* pDBDatabase)
{
    return qobject_cast<DBDatabaseXML*>(pDBDatabase);
}

QString xmlFileDirectory(DBDatabase* pDBDatabase)
{
    return QFileInfo(pDBDatabase->getFileNameAndPath()).absolutePath();
}

// A stored path that could leave the XML file's directory: absolute (also in
// the Windows forms "C:..." and "\\server") or climbing with "..".
bool isRefusedPicturePath(const QString& strRelativePath)
{
    static const QRegularExpression aDriveLetter(QStringLiteral("^[A-Za-z]:"));
    if (strRelativePath.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(strRelativePath) ||
        aDriveLetter.match(strRelativePath).hasMatch())
        return true;
    const QStringList strListParts = strRelativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return strListParts.contains(QStringLiteral(".."));
}
} // namespace

// A picture counts as written only when its file is complete: the toolkit's
// image writers answer true for a file the disk had no room for. The data
// are made in memory and written to a file of a new, unique name (never one
// that exists), which is listed as a picture of the running save before it
// is made: a save that does not complete leaves no picture of its own
// behind (the save settles the list, or the next save after a kill).
// Returns the file, or an empty text with *pstrError set.
QString DataSetXML::writeNewPictureFile(const QPixmap& aPixmap, const QString& strDir, const QString& strHint,
                                        const QString& strSuffix, const QString& strXMLFile, QString* pstrError)
{
    QM_GUARD_BEGIN
    QByteArray aData;
    {
        QBuffer aBuffer(&aData);
        aBuffer.open(QIODevice::WriteOnly);
        if (!aPixmap.save(&aBuffer, strSuffix.toUpper().toLatin1().constData()) || aData.isEmpty())
        {
            *pstrError = QStringLiteral("the picture could not be encoded as ") + strSuffix;
            return QString();
        }
    }
    QString strBase = QFileInfo(strHint).completeBaseName();
    strBase.remove(QRegularExpression(QStringLiteral("[^\\w.-]")));
    if (strBase.isEmpty())
        strBase = QStringLiteral("Quillmont-Temp");
    for (int iTry = 0; iTry < 100; ++iTry)
    {
        const QString strFile = strDir + QLatin1Char('/') + strBase + QLatin1Char('-') +
                                QString::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16) +
                                QLatin1Char('.') + strSuffix;
        if (QFileInfo::exists(strFile))
            continue;
        if (!XMLPictureJournal::addPictures(strXMLFile, QStringList(strFile)))
        {
            *pstrError = QStringLiteral("the list of pictures being saved could not be written");
            return QString();
        }
        QFile aFile(strFile);
        if (!aFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        {
            if (QFileInfo::exists(strFile))
                continue;
            *pstrError = aFile.errorString();
            return QString();
        }
        const bool bWritten = aFile.write(aData) == aData.size() && aFile.flush();
        const QString strWriteError = aFile.errorString();
        aFile.close();
        const qint64 iSize = QFileInfo(strFile).size();
        if (bWritten && aFile.error() == QFileDevice::NoError && iSize == aData.size())
            return strFile;
        *pstrError = QStringLiteral("%1; %2 of %3 bytes written")
                         .arg(strWriteError, QString::number(iSize), QString::number(aData.size()));
        QFile::remove(strFile);
        return QString();
    }
    *pstrError = QStringLiteral("no unique file name found");
    return QString();
    QM_GUARD_END(QString())
}

bool DataSetXML::attachFile(FieldDef* pFieldDef, const QString& strOldAttachmentName,
                            const QString& strNewAttachmentHint, const QPixmap& aPixmap, bool bUnused)
{
    QM_GUARD_BEGIN
    if (aPixmap.isNull())
        return true;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    DBDatabaseXML* pDBDatabaseXML = xmlDatabase(pDBDatabase);
    if (pDBDatabaseXML && pDBDatabaseXML->isEncodePicturesInXML())
        return savePixmapIntoXMLFile(strFieldName, aPixmap, pDBDatabaseXML->isCompressPicturesInXML());
    return savePixmapInSubDir(strFieldName, strOldAttachmentName, strNewAttachmentHint, aPixmap, bUnused);
    QM_GUARD_END(false)
}

bool DataSetXML::savePixmapIntoXMLFile(const QString& strFieldName, const QPixmap& aPixmap, bool bCompress)
{
    QM_GUARD_BEGIN
    if (aPixmap.isNull())
    {
        QM_WARN_NULL(aPixmap);
        return true;
    }
    QDomElement aElement = fieldElement(strFieldName, true, false);
    if (aElement.isNull())
    {
        QM_LOG_NULL(aElement);
        return false;
    }
    // Attributes and text of the field element: no child list of the index.
    const quint64 iBefore = pXMLInterface->getGeneration();
    bool bOk = pXMLInterface->setElementAttribute(aElement, QStringLiteral("encoding"), QStringLiteral("Base64"));

    // The toolkit's stream form of a picture: the value 1, then a PNG file.
    QByteArray aData;
    {
        QDataStream aStream(&aData, QIODevice::WriteOnly);
        aStream << aPixmap;
    }
    if (bCompress)
        aData = qCompress(aData, 9);
    bOk = pXMLInterface->setElementAttribute(aElement, QStringLiteral("compression"),
                                             bCompress ? QStringLiteral("9") : QString()) &&
          bOk;
    bOk = pXMLInterface->setElementValue(aElement, QString::fromLatin1(aData.toBase64())) && bOk;
    keepIndexCurrent(iBefore);
    return bOk;
    QM_GUARD_END(false)
}

bool DataSetXML::savePixmapInSubDir(const QString& strFieldName, const QString& strOldAttachmentName,
                                    const QString& strNewAttachmentHint, const QPixmap& aPixmap, bool bUnused)
{
    Q_UNUSED(bUnused)
    QM_GUARD_BEGIN
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    strPhotoAttachmentName.clear();
    if (aPixmap.isNull())
        return true;
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }

    QString strSuffix;
    if (!strOldAttachmentName.isEmpty() && strOldAttachmentName.contains(QLatin1Char('.')))
        strSuffix = strOldAttachmentName.mid(strOldAttachmentName.lastIndexOf(QLatin1Char('.')) + 1);
    if (strSuffix.isEmpty() || strSuffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        strSuffix = QStringLiteral("png");

    const QFileInfo aXMLFile(pDBDatabase->getFileNameAndPath());
    const QString strBaseName = aXMLFile.completeBaseName();
    const QString strPictureDir = aXMLFile.absolutePath() + QLatin1Char('/') + strBaseName;
    if (!QDir().mkpath(strPictureDir))
    {
        QM_LOG_ERROR(QStringLiteral("Picture directory could not be created: ") + strPictureDir);
        return false;
    }

    // Always inside this database's picture directory: a hint that is a path
    // (the file a picture was loaded from, possibly of another database)
    // only gives the file name, so the field's relative path stays true.
    QString strHint = strNewAttachmentHint;
    strHint.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString strError;
    const QString strTempFile = writeNewPictureFile(aPixmap, strPictureDir, QFileInfo(strHint).fileName(), strSuffix,
                                                    pDBDatabase->getFileNameAndPath(), &strError);
    if (strTempFile.isEmpty())
    {
        // The picture would be lost without a word: say so, and let the
        // caller keep the item marked as not saved.
        QM_LOG_ERROR(QStringLiteral("strTempFile could not be saved: ") + QDir::toNativeSeparators(strPictureDir) +
                     QStringLiteral(" (") + strError + QLatin1Char(')'));
        return false;
    }
    const QFileInfo aSaved(strTempFile);
    if (!aSaved.exists())
    {
        QM_LOG_WARN(QStringLiteral("strTempFile does not exist: ") + strTempFile);
        return true;
    }
    return writeFieldText(strFieldName, strBaseName + QLatin1Char('/') + aSaved.fileName());
    QM_GUARD_END(false)
}

QPixmap DataSetXML::loadPixmap(const QString& strFieldName, const QString& strAttachmentName)
{
    Q_UNUSED(strAttachmentName)
    QM_GUARD_BEGIN
    if (strFieldName.isEmpty())
    {
        QM_LOG_ERROR(QStringLiteral("strFieldDetach is empty"));
        return QPixmap();
    }
    strPhotoAttachmentName.clear();
    const QDomElement aElement = childElement(strFieldName);
    if (aElement.isNull())
        return QPixmap();
    // Any "encoding" attribute, whatever its value, means Base64 text.
    if (aElement.hasAttribute(QStringLiteral("encoding")))
        return loadPixmapFromBase64(aElement);
    return loadPixmapFromFile(strFieldName);
    QM_GUARD_END(QPixmap())
}

QPixmap DataSetXML::loadPixmapFromBase64(const QDomElement& aElement)
{
    DBDatabaseXML* pDBDatabaseXML = xmlDatabase(pDBDatabase);
    const QString strText = aElement.text();
    if (strText.isEmpty())
        return QPixmap();
    QByteArray aData = QByteArray::fromBase64(strText.toLatin1());
    if (aData.isEmpty())
    {
        // Only the beginning: the whole text is photo data, and the log may
        // be mailed as a debug report.
        QM_LOG_WARN(QStringLiteral("Uncompressing from Base64 failed. Value: ") + strText.left(64));
        return QPixmap();
    }
    bool bCompressed = false;
    if (!aElement.attribute(QStringLiteral("compression")).isEmpty())
    {
        if (aData.size() >= 4)
        {
            const quint32 iDeclared = (static_cast<quint32>(static_cast<uchar>(aData.at(0))) << 24) |
                                      (static_cast<quint32>(static_cast<uchar>(aData.at(1))) << 16) |
                                      (static_cast<quint32>(static_cast<uchar>(aData.at(2))) << 8) |
                                      static_cast<quint32>(static_cast<uchar>(aData.at(3)));
            if (iDeclared > MAX_UNCOMPRESSED_PICTURE_BYTES)
            {
                QM_LOG_WARN(QStringLiteral("Compressed picture too large: %1 bytes declared.").arg(iDeclared));
                return QPixmap();
            }
        }
        const QByteArray aUncompressed = qUncompress(aData);
        bCompressed = aUncompressed != aData;
        aData = aUncompressed;
    }
    if (pDBDatabaseXML)
        pDBDatabaseXML->setCompressPicturesInXML(bCompressed);

    const QPixmap aPixmap = PictureReader().readStreamPixmap(aData);
    if (aPixmap.isNull())
        QM_LOG_WARN(QStringLiteral("Picture could not be loaded."));
    if (pDBDatabaseXML)
        pDBDatabaseXML->setEncodePicturesInXML(true);
    return aPixmap;
}

QPixmap DataSetXML::loadPixmapFromFile(const QString& strFieldName)
{
    DBDatabaseXML* pDBDatabaseXML = xmlDatabase(pDBDatabase);
    if (pDBDatabaseXML)
        pDBDatabaseXML->setEncodePicturesInXML(false);
    QString strRelativePath = loadTextField(strFieldName);
    if (strRelativePath.isEmpty() || !pDBDatabase)
        return QPixmap();
    strRelativePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The path comes from the file: it may name a picture anywhere below the
    // XML file's directory (a file renamed outside the program keeps its old
    // base-name directory), never outside it.
    if (isRefusedPicturePath(strRelativePath))
    {
        QM_LOG_WARN(QStringLiteral("Picture path outside the database directory refused: ") + strRelativePath);
        return QPixmap();
    }
    const QString strDir = QDir::cleanPath(xmlFileDirectory(pDBDatabase));
    const QString strFullPath = QDir::cleanPath(strDir + QLatin1Char('/') + strRelativePath);
    if (!strFullPath.startsWith(strDir + QLatin1Char('/')))
    {
        QM_LOG_WARN(QStringLiteral("Picture path outside the database directory refused: ") + strRelativePath);
        return QPixmap();
    }
    QPixmap aPixmap;
    if (QFileInfo::exists(strFullPath))
        aPixmap = PictureReader().readFilePixmap(strFullPath);
    if (aPixmap.isNull())
    {
        QM_LOG_WARN(QStringLiteral("Picture cannot be loaded: ") + strFullPath);
        // The user hears of a picture type the toolkit cannot read.
        if (pAppWin)
            pAppWin->checkPluginDir(strFullPath, aPixmap, false);
    }
    else
        strPhotoAttachmentName = strFullPath;
    return aPixmap;
}

QString DataSetXML::getPhotoFilename(const QString& strAttachmentName, int iFieldID)
{
    Q_UNUSED(strAttachmentName)
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return QString();
    return loadTextField(pFieldDef);
    QM_GUARD_END(QString())
}

bool DataSetXML::importPixmap(FieldDef* pFieldDef, const QPixmap& aPixmap, bool bUnused)
{
    Q_UNUSED(pFieldDef)
    Q_UNUSED(aPixmap)
    Q_UNUSED(bUnused)
    QM_LOG_WARN(QStringLiteral("Method is not supported in XML"));
    return false;
}

QPixmap DataSetXML::exportPixmap(int iFieldID)
{
    Q_UNUSED(iFieldID)
    return QPixmap();
}

bool DataSetXML::attachGlobally(const QString& strOldAttachmentName, const QString& strNewAttachmentHint,
                                const QPixmap& aPixmap, bool bUnused)
{
    Q_UNUSED(strOldAttachmentName)
    Q_UNUSED(strNewAttachmentHint)
    Q_UNUSED(aPixmap)
    Q_UNUSED(bUnused)
    return false;
}

bool DataSetXML::detachGlobalAttachment(const QString& strAttachmentName, const QString& strFileName)
{
    Q_UNUSED(strAttachmentName)
    Q_UNUSED(strFileName)
    return false;
}
