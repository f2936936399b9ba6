/*
 * Gives a picture a uniquely named temporary file that the Notes library can open by path. The
 * constructor only settles the name template and the format; reserve() creates the file once and
 * records its real name, and write() calls it before filling that same file. bCreated tells
 * reserve() and remove() whether the file was made.
 */
#include "DBInterfaces/NSF/NotesPictureFile.h"

#include "AppWin/AppWin.h"
#include "Functions/TempFileTemplate.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFileInfo>

QString NotesPictureFile::cleanName(const QString& strText)
{
    QString strClean;
    strClean.reserve(strText.size());
    for (const QChar cChar : strText)
        if (cChar.isLetterOrNumber() || cChar == QLatin1Char('.') || cChar == QLatin1Char('_') ||
            cChar == QLatin1Char('-'))
            strClean += cChar;
    return strClean;
}

NotesPictureFile::NotesPictureFile(const QString& strHint, const QString& strSuffix, bool bPngAsJpeg)
{
    QString strCleanSuffix = cleanName(strSuffix);
    // Dots in front are dropped: ".png" becomes "png", while "." alone becomes empty and so takes
    // the default below.
    while (strCleanSuffix.startsWith(QLatin1Char('.')))
        strCleanSuffix.remove(0, 1);
    // A stored name without an ending (a global attachment) would leave the
    // writer without a format: such pictures are written as JPEG.
    if (strCleanSuffix.isEmpty())
        strCleanSuffix = QStringLiteral("jpg");
    strTemplate = QDir::fromNativeSeparators(
        getTempFileTemplate(AppWin::getOSTempDir(), cleanName(strHint), strCleanSuffix));
    if (bPngAsJpeg && strTemplate.endsWith(QLatin1String("png")))
        strTemplate = strTemplate.left(strTemplate.size() - 3) + QStringLiteral("jpg");
    // Read from the finished template, after any change to "jpg", so the bytes written match the
    // ending; an ending "PNG" gives the format "png".
    strFormat = QFileInfo(strTemplate).suffix().toLower();
    aFile.setFileTemplate(strTemplate);
    aFile.setAutoRemove(true);
}

QString NotesPictureFile::plainName() const
{
    // Works on a copy, so the template keeps its placeholder.
    return QFileInfo(QString(strTemplate).remove(QStringLiteral("XXXXXX"))).fileName();
}

bool NotesPictureFile::reserve()
{
    QM_GUARD_BEGIN
    if (!bCreated && !aFile.open())
    {
        strFileName = strTemplate;
        QM_LOG_WARN(QStringLiteral("Temporary file could not be created: ") + QDir::toNativeSeparators(strTemplate));
        return false;
    }
    bCreated = true;
    // The unique part is filled in by open(), so the real path can be asked for only now.
    strFileName = QDir::fromNativeSeparators(aFile.fileName());
    aFile.close();
    return true;
    QM_GUARD_END(false)
}

bool NotesPictureFile::write(const QPixmap& aPixmap)
{
    QM_GUARD_BEGIN
    if (!reserve() || !aFile.open())
        return false;
    const bool bWritten = !aPixmap.isNull() && aPixmap.save(&aFile, strFormat.toLatin1().constData()) &&
                          aFile.flush() && aFile.size() > 0;
    // Closed but kept: the Notes library opens it by name.
    aFile.close();
    return bWritten;
    QM_GUARD_END(false)
}

bool NotesPictureFile::remove()
{
    QM_GUARD_BEGIN
    if (!bCreated || !QFileInfo::exists(strFileName))
        return true;
    return aFile.remove();
    QM_GUARD_END(false)
}
