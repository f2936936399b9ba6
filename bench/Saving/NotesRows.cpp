/*
 * Compares the time to save a changed database through the Notes store with the time to save the
 * same data as XML, and prints one table row per size. The settings are pointed at a generated
 * notes.ini before the first load. Every round then copies a prepared sample of both kinds, loads
 * each copy in a Databases object of its own, changes it and times the save. The fastest figures
 * of all rounds give the ratios, and these decide the bar printed at the end.
 */
#include "NotesRows.h"

#include "BenchSample.h"
#include "BenchTimes.h"

#include "DBInterfaces/DBTypes.h"
#include "DBInterfaces/XML/XMLDocumentRelease.h"
#include "Databases/Databases.h"
#include "ItemGroup/PersonGroup.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>


namespace
{
using Best = BenchTimes::Fastest;

// One person in ten gets a new company: a change that each store writes
// into the person's record.
int changeEveryTenth(OrganizationDB* pOrgaDB, int iRound)
{
    // Walks the list in steps of ten from index 0, so 25 persons give three changes (0, 10 and
    // 20). Round and index go into the text: index 10 in round 2 becomes "Changed 2/10".
    int iChanged = 0;
    const QList<Item*> listPersons = pOrgaDB->getPersons().getMembersAsList(false);
    for (int i = 0; i < listPersons.size(); i += 10)
    {
        listPersons[i]->setCompany(QStringLiteral("Changed %1/%2").arg(iRound).arg(i));
        ++iChanged;
    }
    return iChanged;
}

// Loads, changes and saves; false when any step fails.
bool timeSave(OrganizationDB* pOrgaDB, int iRound, Best* pBest)
{
    // The callers pass the result of a load straight in, so a failed load ends here as a failed
    // save.
    if (!pOrgaDB)
        return false;
    // Changed before the timer starts, so that the figures hold the save alone.
    changeEveryTenth(pOrgaDB, iRound);
    QElapsedTimer aTimer;
    aTimer.start();
    const double fCpu = BenchTimes::processorMs();
    if (!pOrgaDB->save(false))
        return false;
    // Nanoseconds become milliseconds here (2,500,000 ns are 2.5 ms). A failed save has returned
    // before this, so its time does not count.
    pBest->keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
    // Waits outside the timed part, so that freeing the saved document does not run into the next
    // measurement.
    XMLDocumentRelease::waitUntilReleased();
    return true;
}

// The stand-in's notes.ini goes into the benchmark's own settings.
void useNotesIni(const QString& strIniFile, const QString& strSettingsDir)
{
    // A QSettings made without arguments takes its names, format and path from these static calls,
    // so they must come before the first such object. They stay in effect for the process after
    // this returns.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QCoreApplication::setApplicationName(QStringLiteral("QuillmontBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, strSettingsDir);
    QSettings aSettings;
    aSettings.clear();
    aSettings.setValue(QStringLiteral("Lotus Notes/IniFile"), strIniFile);
    aSettings.sync();
}
} // namespace

namespace NotesRows
{
bool print(QTextStream* pOut, const QList<int>& aListSizes, const QString& strDir, int iRepeat)
{
    QTextStream& rOut = *pOut;
    const QString strRoot = strDir + QStringLiteral("/notes");
    const QString strData = strRoot + QStringLiteral("/data");
    QString strError;
    // Makes the notes directory above it as well, which the notes.ini is written into next.
    QDir().mkpath(strData);
    if (!BenchSample::writeNotesIni(strRoot + QStringLiteral("/notes.ini"), strData, &strError))
    {
        rOut << "could not write the notes.ini below " << strRoot << ": " << strError << "\n";
        return false;
    }
    useNotesIni(strRoot + QStringLiteral("/notes.ini"), strRoot + QStringLiteral("/settings"));
    rOut << "\nthe same sample as a Notes database of the stand-in, one person in ten changed and saved back, beside "
            "the XML save of the same (fastest of "
         << iRepeat << "):\n";
    rOut << "  persons | Notes save ms (cpu) |  XML save ms (cpu) | Notes/XML wall  cpu\n";
    bool bAllMet = true;
    bool bAny = false;
    for (const int iPersons : aListSizes)
    {
        const QString strXML = strDir + QStringLiteral("/bench_saving_sample_%1.xml").arg(iPersons);
        const QString strNotesMaster = strDir + QStringLiteral("/bench_saving_notes_%1.nsf").arg(iPersons);
        // The master is kept apart from the copies that are saved into, so a save does not alter
        // it.
        if (!BenchSample::ensureNotes(strXML, strNotesMaster, iPersons, &strError))
        {
            rOut << "could not write " << strNotesMaster << ": " << strError << "\n";
            return false;
        }
        Best aNotes;
        Best aXML;
        for (int iRound = 0; iRound < iRepeat; ++iRound)
        {
            // Each round saves into fresh copies, so that every round finds
            // the same files.
            const QString strNotesName = QStringLiteral("saving_%1.nsf").arg(iPersons);
            // The load below gets the bare name, while the copy goes into strData, the directory
            // handed to writeNotesIni.
            const QString strNotesFile = strData + QLatin1Char('/') + strNotesName;
            const QString strXMLCopy = strDir + QStringLiteral("/bench_saving_copy_%1.xml").arg(iPersons);
            QFile::remove(strNotesFile);
            // SQLite uses these two suffixes for its write-ahead log and shared memory file. Left
            // over from the round before, they would not belong to the fresh copy.
            QFile::remove(strNotesFile + QStringLiteral("-wal"));
            QFile::remove(strNotesFile + QStringLiteral("-shm"));
            QFile::remove(strXMLCopy);
            // QFile::copy does not overwrite an existing file, so the removals above have to come
            // first.
            if (!QFile::copy(strNotesMaster, strNotesFile) || !QFile::copy(strXML, strXMLCopy))
            {
                rOut << "could not copy the samples of " << iPersons << "\n";
                return false;
            }
            {
                // The block ends the life of this Databases object before the XML database is
                // loaded.
                Databases aDatabases;
                OrganizationDB* pOrgaDB = aDatabases.loadDatabase(QString(), QString(), strNotesName, QString(),
                                                                  QString(), INTF_NOTES, false);
                if (!timeSave(pOrgaDB, iRound, &aNotes))
                {
                    rOut << "the Notes save of " << iPersons << " failed\n";
                    return false;
                }
            }
            {
                Databases aDatabases;
                // Gets the same round number as the Notes save, so both stores are given the same
                // new company names.
                if (!timeSave(aDatabases.loadXMLDatabase(strXMLCopy), iRound, &aXML))
                {
                    rOut << "the XML save of " << iPersons << " failed\n";
                    return false;
                }
            }
            QFile::remove(strXMLCopy);
        }
        const double fWall = aNotes.fWallMs / aXML.fWallMs;
        const double fCpu = aNotes.fCpuMs / aXML.fCpuMs;
        // One size above the limit, in wall or processor time, fails the bar for the whole table:
        // 320 ms against 200 ms is 1.60 and not met.
        bAllMet = bAllMet && fWall <= 1.5 && fCpu <= 1.5;
        bAny = true;
        rOut << QString::asprintf("  %7d | %9.0f (%6.0f) | %8.0f (%6.0f) |          %5.2f %4.2f\n", iPersons,
                                  aNotes.fWallMs, aNotes.fCpuMs, aXML.fWallMs, aXML.fCpuMs, fWall, fCpu);
        rOut.flush();
    }
    rOut << "bar: the Notes save (one person in ten changed) within 1.5 x the XML save of the same, wall and cpu: "
         << (bAny ? (bAllMet ? "met" : "NOT met") : "NOT measured") << "\n";
    rOut.flush();
    // A missed bar is still a successful run; false is kept for steps that could not be carried
    // out.
    return true;
}
} // namespace NotesRows
