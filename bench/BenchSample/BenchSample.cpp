/*
 * Produces what the benchmarks start from: sample files on disk and the parsed command line. The
 * XML sample comes first, and the Notes database is derived from it through a description held in
 * memory, so ensureNotes() calls ensure() before anything else. Files that exist are reused, which
 * makes the disk the only state shared between calls and between runs. File functions report
 * failure as false with a text in *pstrError, whereas a bad command line ends the process.
 */
#include "BenchSample.h"

#include "SampleNotesDescription.h"
#include "SampleOrganization.h"

#include "Notes/NotesDbBuilder.h"
#include "Notes/NotesStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdlib>

// Only the existence of the file is checked, not its content: a file made for 1,000 persons is
// accepted when 10,000 are asked for. Callers therefore need a separate file name for each size.
bool BenchSample::ensure(const QString& strFile, int iPersons, QString* pstrError)
{
    if (QFileInfo::exists(strFile))
        return true;
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = iPersons;
    aOptions.iPhotos = 0;
    aOptions.strTitle = QStringLiteral("Benchmark %1").arg(iPersons);
    return SampleOrganization::write(strFile, aOptions, pstrError);
}

bool BenchSample::ensureNotes(const QString& strXMLFile, const QString& strNotesFile, int iPersons,
                              QString* pstrError)
{
    // Runs even when the Notes file is already there, so after a success the XML file exists as
    // well.
    if (!ensure(strXMLFile, iPersons, pstrError))
        return false;
    // A file the stand-in wrote in its older layout is written again: the
    // benchmarks measure the files it writes now.
    if (QFileInfo::exists(strNotesFile) && !NotesStore::hasOlderLayout(strNotesFile))
        return true;
    // The empty suffix stands for the database file itself. The other two are SQLite's write-ahead
    // log and shared-memory file, which must not stay behind from an old database beside the new
    // one. Removing a file that does not exist just returns false, which is fine here.
    for (const QString& strSuffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(strNotesFile + strSuffix);
    const QByteArray aDescription = SampleNotesDescription::fromXMLDatabase(strXMLFile, pstrError);
    if (aDescription.isEmpty())
        return false;
    // Creates missing parent directories too, and succeeds when the directory is already there.
    QDir().mkpath(QFileInfo(strNotesFile).absolutePath());
    // The sample has no photos: the description names no files to read.
    return NotesDbBuilder::buildFromJson(aDescription, QFileInfo(strXMLFile).absolutePath(), strNotesFile, false,
                                         pstrError);
}

bool BenchSample::writeNotesIni(const QString& strIniFile, const QString& strDataDirectory, QString* pstrError)
{
    // An existing file is overwritten. The directory of strIniFile has to exist, since opening the
    // file does not create it.
    QFile aIni(strIniFile);
    if (!aIni.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        *pstrError = aIni.errorString();
        return false;
    }
    // The absolute path keeps the setting independent of the working directory of whoever reads
    // the file.
    const QByteArray aText = "Directory=" + QDir(strDataDirectory).absolutePath().toUtf8() +
                             "\nUserName=CN=Bench/O=Tarvik\n";
    // QFile buffers its output, so write() can report the full size although the disk is full;
    // flush() brings such an error out while it can still be returned.
    if (aIni.write(aText) != aText.size() || !aIni.flush())
    {
        *pstrError = aIni.errorString();
        return false;
    }
    return true;
}

namespace
{
// A comma-separated list of positive numbers, or "none"; false when it is
// neither.
bool readSizeList(const QString& strText, QList<int>* pList)
{
    pList->clear();
    if (strText.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return true;
    // Empty parts are dropped: "10,,20" gives 10 and 20, and an empty text gives an empty list
    // just as "none" does.
    for (const QString& strSize : strText.split(QLatin1Char(','), Qt::SkipEmptyParts))
    {
        bool bOk = false;
        const int iSize = strSize.trimmed().toInt(&bOk);
        // The numbers before the bad one stay in *pList, so the list is of use only when the
        // result is true.
        if (!bOk || iSize <= 0)
            return false;
        pList->append(iSize);
    }
    return true;
}
} // namespace

BenchArguments BenchSample::readArguments(const QCoreApplication& rApplication, const QString& strDescription,
                                          bool bWithKeep, bool bWithShapes, bool bWithPerspective,
                                          bool bWithNotes)
{
    QCommandLineParser aParser;
    aParser.setApplicationDescription(strDescription);
    aParser.addHelpOption();
    const QCommandLineOption aDir(QStringLiteral("dir"), QStringLiteral("Directory of the generated files."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption aRepeat(QStringLiteral("repeat"), QStringLiteral("Rounds per size; the fastest counts."),
                                     QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption aKeep(QStringLiteral("keep"), QStringLiteral("Leave the saved files in DIR."));
    const QCommandLineOption aChildren(
        QStringLiteral("children"),
        QStringLiteral("Rows of one department with that many direct children (default: 10000,20000; none: no row)."),
        QStringLiteral("LIST"), QStringLiteral("10000,20000"));
    const QCommandLineOption aWorkgroups(
        QStringLiteral("workgroups"),
        QStringLiteral("Rows of that many workgroups of ten members each (default: 5000,10000; none: no row)."),
        QStringLiteral("LIST"), QStringLiteral("5000,10000"));
    // Each flag guards an option twice, here where it is registered and below where it is read.
    // The two conditions have to change together, because the parser knows only registered
    // options.
    aParser.addOptions({aDir, aRepeat});
    if (bWithKeep)
        aParser.addOption(aKeep);
    const QCommandLineOption aNotes(
        QStringLiteral("notes"),
        QStringLiteral("Rows of Notes databases (stand-in) of that many persons beside the XML load (default: 10000; "
                       "none: no row)."),
        QStringLiteral("LIST"), QStringLiteral("10000"));
    if (bWithShapes)
        aParser.addOptions({aChildren, aWorkgroups});
    if (bWithShapes || bWithNotes)
        aParser.addOption(aNotes);
    const QCommandLineOption aPerspectiveOnly(QStringLiteral("perspective-only"),
                                              QStringLiteral("Only the rows of the perspective with every person."));
    if (bWithPerspective)
        aParser.addOption(aPerspectiveOnly);
    aParser.addPositionalArgument(QStringLiteral("size"),
                                  QStringLiteral("Persons per database (default: 1000 10000 100000)."),
                                  QStringLiteral("[SIZE ...]"));
    aParser.process(rApplication);

    BenchArguments aArguments;
    aArguments.strDir = aParser.value(aDir);
    bool bOk = false;
    aArguments.iRepeat = aParser.value(aRepeat).toInt(&bOk);
    bool bValid = bOk && aArguments.iRepeat > 0;
    aArguments.bKeep = bWithKeep && aParser.isSet(aKeep);
    aArguments.bPerspectiveOnly = bWithPerspective && aParser.isSet(aPerspectiveOnly);
    if (bWithShapes)
    {
        // The call stands left of && so that the list is read even when an earlier value was
        // already wrong.
        bValid = readSizeList(aParser.value(aChildren), &aArguments.aListChildren) && bValid;
        bValid = readSizeList(aParser.value(aWorkgroups), &aArguments.aListWorkgroups) && bValid;
    }
    if (bWithShapes || bWithNotes)
        bValid = readSizeList(aParser.value(aNotes), &aArguments.aListNotes) && bValid;
    for (const QString& strSize : aParser.positionalArguments())
    {
        // A bad size is appended as well, but the exit below keeps such a list from reaching the
        // caller.
        const int iSize = strSize.toInt(&bOk);
        bValid = bValid && bOk && iSize > 0;
        aArguments.aListSizes.append(iSize);
    }
    if (!bValid)
    {
        // The stream is a temporary, so it is flushed at the end of this statement, before the
        // process exits.
        QTextStream(stderr) << aParser.helpText();
        std::exit(2);
    }
    // The defaults apply only when no size was given; a wrong size has already ended the process.
    if (aArguments.aListSizes.isEmpty())
        aArguments.aListSizes = {1000, 10000, 100000};
    return aArguments;
}
