// Functions: temporary file names, emptying a directory, progress pacing and
// pseudo-random numbers.

#include "Functions/Functions.h"
#include "Functions/TempFileTemplate.h"

#include "AppWin/AppWin.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstdint>

namespace
{
const QString TEMP_NAME_PLACEHOLDER = QStringLiteral("XXXXXX");

// The last component of a name, with either kind of directory separator:
// names come from records written on other systems too.
QString fileNameOnly(const QString& strName)
{
    const int iLastSeparator = qMax(strName.lastIndexOf(QLatin1Char('/')), strName.lastIndexOf(QLatin1Char('\\')));
    return strName.mid(iLastSeparator + 1);
}

// The generator behind getRandomInt: values 0 to 32767, never seeded, so
// every start draws the same sequence (the classic rand() recurrence, the
// same on every platform). Its state belongs to the calling thread.
int nextRandomValue()
{
    thread_local std::uint32_t iState = 1;
    iState = iState * 214013u + 2531011u;
    return static_cast<int>((iState >> 16) & 0x7fffu);
}
} // namespace

QString getTempFileTemplate(const QString& strDir, const QString& strName, const QString& strSuffix)
{
    QM_GUARD_BEGIN
    // The name only ever names the file: names come from records and hints
    // (attachment names), and must not choose a directory of their own
    // ("../..", absolute paths). The file lies in the given directory.
    QString strFileName = fileNameOnly(strName);
    if (strFileName != strName)
        QM_LOG_DEBUG(QStringLiteral("Directory part of the temporary file name ignored: ") + strName);
    const QString strDirectory = strDir.isEmpty() ? AppWin::getOSTempDir() : strDir;

    QString strCleanSuffix = strSuffix;
    Functions::eraseLeadingChars(&strCleanSuffix, QLatin1Char('.'));

    if (strFileName.isEmpty())
    {
        strFileName = QStringLiteral("Quillmont-Temp-XXXXXX.") + strCleanSuffix;
    }
    else if (!strCleanSuffix.isEmpty() && !strFileName.endsWith(strCleanSuffix, Qt::CaseSensitive))
    {
        // A three-character extension is replaced, anything else gets the suffix appended
        // (a three-letter name without a dot has no extension to replace).
        const int iExtensionDot = strFileName.lastIndexOf(QLatin1Char('.'));
        if (iExtensionDot >= 0 && iExtensionDot == strFileName.length() - 4)
            strFileName = strFileName.left(strFileName.length() - 3) + strCleanSuffix;
        else
            strFileName += QLatin1Char('.') + strCleanSuffix;
    }
    if (!strFileName.contains(TEMP_NAME_PLACEHOLDER, Qt::CaseSensitive))
    {
        const int iDot = strFileName.lastIndexOf(QLatin1Char('.'));
        if (iDot >= 0)
            strFileName.insert(iDot, TEMP_NAME_PLACEHOLDER);
    }

    return QDir::toNativeSeparators(strDirectory + QLatin1Char('/') + strFileName);
    QM_GUARD_END(QString())
}

QString Functions::getTempFileName(const QString& strDir, const QString& strName, const QString& strSuffix)
{
    QM_GUARD_BEGIN
    const QString strTemplate = getTempFileTemplate(strDir, strName, strSuffix);
    if (strTemplate.isEmpty())
        return QString();
    // The file is made only to reserve a unique name; the caller creates it again.
    QTemporaryFile aFile(strTemplate);
    aFile.setAutoRemove(true);
    if (!aFile.open())
    {
        QM_LOG_WARN(QStringLiteral("Temporary file could not be created: ") + strTemplate);
        return QString();
    }
    const QString strResult = aFile.fileName();
    aFile.close();
    aFile.remove();
    return strResult;
    QM_GUARD_END(QString())
}

bool Functions::clearDirectory(const QString& strDir)
{
    QM_GUARD_BEGIN
    if (strDir.isEmpty())
        return true;
    const QDir aDir(strDir);
    if (!aDir.exists())
        return true;
    bool bOk = true;
    const QStringList strListFiles = aDir.entryList(QDir::Files);
    for (const QString& strFile : strListFiles)
    {
        const bool bRemoved = QFile::remove(aDir.filePath(strFile));
        if (!bRemoved)
            QM_LOG_WARN(QStringLiteral("File could not be removed: ") + aDir.filePath(strFile));
        bOk = bOk && bRemoved;
    }
    return bOk;
    QM_GUARD_END(true)
}

int Functions::getProgressBarDivider(int iCount)
{
    QM_GUARD_BEGIN
    if (iCount > 4096)
        return 64;
    if (iCount > 2048)
        return 32;
    if (iCount > 1024)
        return 16;
    if (iCount > 512)
        return 8;
    if (iCount > 256)
        return 4;
    if (iCount > 128)
        return 2;
    return 1;
    QM_GUARD_END(1)
}

int Functions::getRandomInt(int iLow, int iHigh)
{
    QM_GUARD_BEGIN
    const double fR = static_cast<double>(nextRandomValue());
    return static_cast<int>(fR * (1.0 / 32768.0) * (static_cast<double>(iHigh) - iLow) + iLow + 0.499999);
    QM_GUARD_END(iLow)
}

bool Functions::getRandomBool()
{
    QM_GUARD_BEGIN
    return getRandomInt(0, 1) != 0;
    QM_GUARD_END(true)
}

QString Functions::makeFileNameSafe(const QString& strName)
{
    QM_GUARD_BEGIN
    static const QString strReserved = QStringLiteral("/\\:*?\"<>|");
    QString strResult;
    strResult.reserve(strName.length());
    for (const QChar cChar : strName)
        strResult.append(cChar.unicode() < 32 || strReserved.contains(cChar) ? QLatin1Char('-') : cChar);
    while (strResult.contains(QStringLiteral("..")))
        strResult.replace(QStringLiteral(".."), QStringLiteral(".-"));
    return strResult;
    QM_GUARD_END(QString())
}
