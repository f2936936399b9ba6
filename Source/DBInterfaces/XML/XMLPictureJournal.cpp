/*
 * Keeps a UTF-8 text list, one picture file name per line, beside an XML file. The functions hold
 * no state: each derives the path of the list from the XML file's path, so the file on disk is all
 * they share. Adding and reading put names through the same filter, which keeps entries inside the
 * picture directory even if the list was changed in between.
 */
#include "DBInterfaces/XML/XMLPictureJournal.h"

#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// A plain file name: no directory part, nothing that climbs.
bool isPlainFileName(const QString& strName)
{
    return !strName.isEmpty() && !strName.contains(QLatin1Char('/')) && !strName.contains(QLatin1Char('\\')) &&
           strName != QLatin1String(".") && strName != QLatin1String("..") && !strName.contains(QChar(0));
}
} // namespace

QString XMLPictureJournal::journalFileName(const QString& strXMLFile)
{
    // Made absolute, so a relative and an absolute name of one file lead to the same list.
    return QFileInfo(strXMLFile).absoluteFilePath() + QStringLiteral(".pictures-pending");
}

QString XMLPictureJournal::pictureDirectory(const QString& strXMLFile)
{
    const QFileInfo aFile(strXMLFile);
    // Only the last suffix goes: C:/data/org.v2.xml uses C:/data/org.v2.
    QString strDir = aFile.absolutePath() + QLatin1Char('/') + aFile.completeBaseName();
    strDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return strDir;
}

bool XMLPictureJournal::addPictures(const QString& strXMLFile, const QStringList& strListPictures)
{
    QM_GUARD_BEGIN
    if (strListPictures.isEmpty())
        return true;
    QByteArray aLines;
    for (QString strPicture : strListPictures)
    {
        strPicture.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Cut to the last part: C:\data\org\a.png is listed as a.png. A path that ends in a
        // separator leaves an empty name, which the filter drops.
        const QString strName = strPicture.section(QLatin1Char('/'), -1);
        if (!isPlainFileName(strName))
            continue;
        aLines += strName.toUtf8() + '\n';
    }
    // Opened to append, so names left by an interrupted save stay listed.
    QFile aJournal(journalFileName(strXMLFile));
    // Each entry reaches the file before its picture is written: a kill
    // between the two leaves a name without a file, never the reverse.
    const bool bOk = aJournal.open(QIODevice::WriteOnly | QIODevice::Append) &&
                     aJournal.write(aLines) == aLines.size() && aJournal.flush();
    if (!bOk)
        QM_LOG_ERROR(QStringLiteral("The list of pictures being saved could not be written: ") +
                     aJournal.fileName() + QStringLiteral(" (") + aJournal.errorString() + QLatin1Char(')'));
    return bOk;
    QM_GUARD_END(false)
}

QStringList XMLPictureJournal::readPictures(const QString& strXMLFile)
{
    QM_GUARD_BEGIN
    QStringList strListPictures;
    QFile aJournal(journalFileName(strXMLFile));
    // A list that is missing or cannot be opened reads as empty.
    if (!aJournal.open(QIODevice::ReadOnly))
        return strListPictures;
    const QString strDir = pictureDirectory(strXMLFile);
    // A list is small; one far larger than any save writes is not ours.
    const QByteArray aContent = aJournal.read(64 * 1024 * 1024);
    // The text "a.png\nb.png\n" splits into three pieces; the empty last one fails the name check.
    for (const QByteArray& aLine : aContent.split('\n'))
    {
        const QString strName = QString::fromUtf8(aLine).trimmed();
        if (!isPlainFileName(strName))
            continue;
        const QString strPath = strDir + QLatin1Char('/') + strName;
        // Appending can list a name twice; it is returned once, at its first position.
        if (!strListPictures.contains(strPath))
            strListPictures.append(strPath);
    }
    return strListPictures;
    QM_GUARD_END(QStringList())
}

bool XMLPictureJournal::exists(const QString& strXMLFile)
{
    return QFileInfo::exists(journalFileName(strXMLFile));
}

bool XMLPictureJournal::remove(const QString& strXMLFile)
{
    QM_GUARD_BEGIN
    const QString strJournal = journalFileName(strXMLFile);
    // No list counts as removed, so a repeated call succeeds.
    if (!QFileInfo::exists(strJournal))
        return true;
    if (QFile::remove(strJournal))
        return true;
    QM_LOG_WARN(QStringLiteral("The list of pictures being saved could not be removed: ") + strJournal);
    return false;
    QM_GUARD_END(false)
}
