// Functions: what a drop from another program carries. The drop handlers of
// the views, tables, property pages and the desktop ask here first whether
// a payload holds something they take (vCard files, picture files, picture
// URLs, Internet shortcuts, Notes links) and then for the names or URLs.
//
// Traps of the formats:
// - "FileName" is the Windows shell's dropped file in the ANSI code page,
//   "FileNameW" the same in UTF-16: the wide form is preferred, and the
//   narrow one decoded with the local 8-bit codec, so non-ASCII paths
//   survive. Both, like "XMLData" of the Notes client, end at a zero byte.
// - These formats only arrive from Windows programs; elsewhere drops carry
//   the URL list, which the extractions read as well.

#include "Functions/Functions.h"
#include "Functions/ShortcutFiles.h"

#include "AppWin/AppWin.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QByteArray>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace
{
const QString strFormatFileName = QStringLiteral("FileName");
const QString strFormatFileNameW = QStringLiteral("FileNameW");
const QString strFormatXMLData = QStringLiteral("XMLData");
const QString strFormatUriList = QStringLiteral("text/uri-list");
const QString strFormatMsSourceUrl = QStringLiteral("application/x-qt-windows-mime;value=\"msSourceUrl\"");

QByteArray bytesUpToZero(const QByteArray& aBytes)
{
    const int iZero = aBytes.indexOf('\0');
    return iZero < 0 ? aBytes : aBytes.left(iZero);
}

bool hasDroppedFileName(const QMimeData* pMimeData)
{
    return pMimeData->hasFormat(strFormatFileNameW) || pMimeData->hasFormat(strFormatFileName);
}

// The shell's dropped file: "FileNameW" (UTF-16, little-endian as Windows
// writes it) when present, else "FileName" in the local 8-bit encoding.
QString getDroppedFileName(const QMimeData* pMimeData)
{
    if (pMimeData->hasFormat(strFormatFileNameW))
    {
        const QByteArray aBytes = pMimeData->data(strFormatFileNameW);
        QString strName;
        for (int i = 0; i + 1 < aBytes.size(); i += 2)
        {
            const ushort iCode = ushort(uchar(aBytes.at(i)) | (ushort(uchar(aBytes.at(i + 1))) << 8));
            if (iCode == 0)
                break;
            strName.append(QChar(iCode));
        }
        if (!strName.isEmpty())
            return strName;
    }
    if (pMimeData->hasFormat(strFormatFileName))
        return QString::fromLocal8Bit(bytesUpToZero(pMimeData->data(strFormatFileName)));
    return QString();
}

// The toolkit's local-file form of a URL (empty for anything but a file URL).
QString getLocalFileName(const QUrl& aUrl)
{
    QString strName = aUrl.toLocalFile();
    if (strName.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive))
        strName.remove(0, 8);
    return strName;
}

bool endsWithOneOf(const QString& strName, const QStringList& strListEndings)
{
    for (const QString& strEnding : strListEndings)
    {
        if (strName.endsWith(strEnding, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isSupportedPicture(const QString& strName)
{
    return Functions::isThisPictureTypeSupported(strName, false);
}
} // namespace

// ---- tests ----

bool Functions::containsNotesLink(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return false;
    }
    if (!pMimeData->hasFormat(strFormatXMLData))
        return false;
    const QString strData = QString::fromUtf8(bytesUpToZero(pMimeData->data(strFormatXMLData)));
    return !strData.isEmpty() && strData.contains(QLatin1String("notes:///"), Qt::CaseInsensitive);
    QM_GUARD_END(false)
}

bool Functions::containsOneOfTheseFileTypes(const QMimeData* pMimeData, const QStringList& strListEndings)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return false;
    }
    if (!hasDroppedFileName(pMimeData))
        return false;
    const QString strName = getDroppedFileName(pMimeData);
    return !strName.isEmpty() && endsWithOneOf(strName, strListEndings);
    QM_GUARD_END(false)
}

bool Functions::containsVCFile(const QMimeData* pMimeData)
{
    return containsOneOfTheseFileTypes(pMimeData, QStringList{QStringLiteral("vcf")});
}

bool Functions::containsSupportedPictureFile(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return false;
    }
    if (!hasDroppedFileName(pMimeData))
        return false;
    const QString strName = getDroppedFileName(pMimeData);
    return !strName.isEmpty() && isSupportedPicture(strName);
    QM_GUARD_END(false)
}

bool Functions::containsSupportedPictureURL(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return false;
    }
    // hasUrls only says that the format is there; a web page drop may bring
    // it empty.
    const QList<QUrl> aListUrls = pMimeData->urls();
    if (!aListUrls.isEmpty())
    {
        for (const QUrl& aUrl : aListUrls)
        {
            if (isSupportedPicture(aUrl.toString()))
                return true;
        }
        return false;
    }
    const QStringList strListFormats = pMimeData->formats();
    const bool bWebPageWithoutUrls =
        pMimeData->hasFormat(strFormatUriList) ||
        (strListFormats.contains(strFormatUriList) && strListFormats.contains(strFormatMsSourceUrl));
    if (bWebPageWithoutUrls)
    {
        Prompter::information(pAppWin, tr("Dropping Web Page Content Failed"),
                              tr("Dropping URLs from MS Internet Explorer 9 or 10 (both 32 and 64 bit) currently "
                                 "does not work.\n\nYou can try a different internet browser, or drop the picture "
                                 "onto the desktop first.\n\nTechnical failure: the mime data contains not urls."),
                              QMessageBox::Ok);
    }
    return false;
    QM_GUARD_END(false)
}

bool Functions::containsEmbeddedPictureUrl(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return false;
    }
    const QString strHtml = pMimeData->html();
    return !strHtml.isEmpty() && containsEmbeddedPictureUrl(strHtml);
    QM_GUARD_END(false)
}

bool Functions::containsEmbeddedPictureUrl(const QString& strHtml)
{
    QM_GUARD_BEGIN
    const int iImg = strHtml.indexOf(QLatin1String("<img"));
    return iImg >= 0 && strHtml.indexOf(QLatin1String("src="), iImg) >= 0;
    QM_GUARD_END(false)
}

bool Functions::isSupportedPictureUrl(const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    if (!aUrl.isValid())
    {
        QM_LOG_ERROR(QStringLiteral("aUrl is invalid: ") + aUrl.toString());
        return false;
    }
    return isSupportedPicture(aUrl.path(QUrl::FullyDecoded));
    QM_GUARD_END(false)
}

// ---- extraction ----

QStringList Functions::getFileNamesFromURLs(const QList<QUrl>& aListUrls, const QStringList& strListEndings)
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    for (const QUrl& aUrl : aListUrls)
    {
        const QString strName = getLocalFileName(aUrl);
        if (strName.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
            continue;
        if (endsWithOneOf(strName, strListEndings))
            strListNames.append(strName);
    }
    return strListNames;
    QM_GUARD_END(QStringList())
}

QStringList Functions::getFileNames(const QMimeData* pMimeData, const QStringList& strListEndings)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return QStringList();
    }
    QStringList strListNames = getFileNamesFromURLs(pMimeData->urls(), strListEndings);
    const QString strDropped = getDroppedFileName(pMimeData);
    if (!strDropped.isEmpty() && endsWithOneOf(strDropped, strListEndings) && !strListNames.contains(strDropped))
        strListNames.append(strDropped);
    return strListNames;
    QM_GUARD_END(QStringList())
}

QStringList Functions::getVCFileNamesFromURLs(const QList<QUrl>& aListUrls)
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    for (const QUrl& aUrl : aListUrls)
    {
        const QString strName = getLocalFileName(aUrl);
        if (!strName.isEmpty() && strName.endsWith(QLatin1String("vcf"), Qt::CaseInsensitive) &&
            QFileInfo::exists(strName))
            strListNames.append(strName);
    }
    return strListNames;
    QM_GUARD_END(QStringList())
}

QStringList Functions::getVCFiles(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return QStringList();
    }
    QStringList strListNames = getVCFileNamesFromURLs(pMimeData->urls());
    const QString strDropped = getDroppedFileName(pMimeData);
    if (!strDropped.isEmpty() && strDropped.endsWith(QLatin1String("vcf"), Qt::CaseInsensitive) &&
        !strListNames.contains(strDropped))
        strListNames.append(strDropped);
    return strListNames;
    QM_GUARD_END(QStringList())
}

QStringList Functions::getPictureFileNamesFromURLs(const QList<QUrl>& aListUrls)
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    for (const QUrl& aUrl : aListUrls)
    {
        // A URL that is no file has no local name; it is no picture file.
        const QString strName = getLocalFileName(aUrl);
        if (!strName.isEmpty() && isSupportedPicture(strName))
            strListNames.append(strName);
    }
    return strListNames;
    QM_GUARD_END(QStringList())
}

QStringList Functions::getSupportedPictureFiles(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return QStringList();
    }
    QStringList strListNames = getPictureFileNamesFromURLs(pMimeData->urls());
    const QString strDropped = getDroppedFileName(pMimeData);
    if (!strDropped.isEmpty() && isSupportedPicture(strDropped) &&
        !strListNames.contains(strDropped, Qt::CaseInsensitive))
        strListNames.append(strDropped);
    return strListNames;
    QM_GUARD_END(QStringList())
}

QList<QUrl> Functions::getPictureURLs(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return QList<QUrl>();
    }
    QList<QUrl> aListPictureUrls;
    const QList<QUrl> aListUrls = pMimeData->urls();
    for (const QUrl& aUrl : aListUrls)
    {
        const QString strUrl = aUrl.toString();
        if (isSupportedPicture(strUrl))
            aListPictureUrls.append(QUrl(strUrl));
    }
    const QStringList strListSources = getEmbeddedPictureURLs(pMimeData->html());
    for (const QString& strSource : strListSources)
    {
        if (isSupportedPicture(strSource))
            aListPictureUrls.append(QUrl(strSource, QUrl::TolerantMode));
    }
    return aListPictureUrls;
    QM_GUARD_END(QList<QUrl>())
}

QStringList Functions::getEmbeddedPictureURLs(const QString& strHtml)
{
    QM_GUARD_BEGIN
    QStringList strListSources;
    const QStringList strListPieces = strHtml.split(QLatin1String("<img"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    // The text before the first "<img" is no tag.
    for (int i = 1; i < strListPieces.size(); ++i)
    {
        const QString& strPiece = strListPieces.at(i);
        const int iSrc = strPiece.indexOf(QLatin1String("src"));
        if (iSrc < 0)
            continue;
        QString strSource = strPiece.mid(iSrc + 3);
        eraseLeadingChars(&strSource, QLatin1Char('='), QLatin1Char(' '), QLatin1Char('"'));
        const int iQuote = strSource.indexOf(QLatin1Char('"'));
        if (iQuote >= 0)
            strSource.truncate(iQuote);
        if (!strSource.isEmpty())
            strListSources.append(strSource);
    }
    return strListSources;
    QM_GUARD_END(QStringList())
}

QUrl Functions::getUrlFromLocalUrlFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    // Read by hand rather than through QSettings: its INI reader turns a
    // URL with commas into a list and unescapes backslashes and '@' forms,
    // which would change the target. Group and key names are compared as
    // Windows does, without regard to case.
    QString strValue;
    QFile aFile(strFileName);
    if (!strFileName.isEmpty() && aFile.open(QIODevice::ReadOnly))
    {
        if (aFile.size() > ShortcutFiles::MAX_FILE_SIZE)
        {
            QM_LOG_WARN(QStringLiteral("Too large for an Internet shortcut; not read: ") + strFileName);
            return QUrl();
        }
        // At most the cap, also from a file that grows while it is read.
        QBuffer aText;
        aText.setData(aFile.read(ShortcutFiles::MAX_FILE_SIZE));
        aText.open(QIODevice::ReadOnly);
        bool bInGroup = false;
        while (!aText.atEnd())
        {
            const QString strLine = QString::fromLocal8Bit(aText.readLine()).trimmed();
            if (strLine.startsWith(QLatin1Char('[')))
            {
                bInGroup = strLine.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
                continue;
            }
            const int iEquals = strLine.indexOf(QLatin1Char('='));
            if (!bInGroup || iEquals < 0)
                continue;
            if (strLine.left(iEquals).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0)
            {
                strValue = strLine.mid(iEquals + 1).trimmed();
                break;
            }
        }
    }
    if (strValue.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("Shortcut could not be read: ") + strFileName);
        return QUrl();
    }
    return QUrl(strValue, QUrl::TolerantMode);
    QM_GUARD_END(QUrl())
}

QUrl Functions::getUrlFromLocalUrlFile(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    if (!pMimeData)
    {
        QM_LOG_NULL(pMimeData);
        return QUrl();
    }
    const QStringList strListFiles = getFileNames(pMimeData, QStringList{QStringLiteral("url")});
    for (const QString& strFile : strListFiles)
    {
        const QUrl aUrl = getUrlFromLocalUrlFile(strFile);
        if (aUrl.isValid())
            return aUrl;
    }
    return QUrl();
    QM_GUARD_END(QUrl())
}
