/*
 * Measures the save of a main window against the plain save of a loaded database, with a fresh
 * process for either. The parent side starts this same executable twice, one run after the other,
 * and reads four numbers from the standard output of each. The child side recognises its
 * arguments, sets up private settings, saves repeatedly and prints the fastest times. Both sides
 * must agree on the order of the arguments and of the printed numbers.
 */
#include "ProgramSave.h"

#include "BenchTimes.h"

#include "AppWin/AppWin.h"
#include "CheckDatabase/DlgCheckDatabase.h"
#include "DBInterfaces/XML/XMLDocumentRelease.h"
#include "Databases/Databases.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTextStream>

namespace
{
// Serve as command line words and also as parts of the file and settings directory names, so the
// two phases do not share files.
const QString strProgramSave = QStringLiteral("program-save");
const QString strFullSave = QStringLiteral("full-save");

// A value of -1 means not measured. The child fills in the times and the parent adds the peak
// memory from the child's output.
struct Figures
{
    BenchTimes::Fastest aSave;
    double fCheckMs = -1;
    double fPeakMB = -1;
};

// Settings of the benchmark's own, never the user's: no check on loading,
// none before saving (measured apart).
void useOwnSettings(const QString& strDir)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QCoreApplication::setApplicationName(QStringLiteral("QuillmontBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, strDir);
    // Drops what an earlier run may have left, before the two switches are set.
    QSettings().clear();
    MySettings aSettings;
    aSettings.setCheckOrgaDBOnLoading(false);
    aSettings.setCheckOrgaDBOnSaving(false);
}

// File -> Save in a main window, iRepeat times, then the check alone.
bool measureProgramSave(const QString& strFile, int iRepeat, Figures* pFigures)
{
    AppWin aWindow;
    // The global points to a window on the stack, so it is set back to null before this function
    // returns.
    pAppWin = &aWindow;
    aWindow.show();
    bool bOk = false;
    if (OrganizationDB* pOrgaDB = aWindow.getDatabases()->loadXMLDatabase(strFile))
    {
        ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
        // Lets events pending from showing the window and loading run now and not inside the first
        // timed save.
        QCoreApplication::processEvents();
        bOk = pExplorerMDI != nullptr;
        for (int iRun = 0; bOk && iRun < iRepeat; ++iRun)
        {
            QElapsedTimer aTimer;
            aTimer.start();
            const double fCpu = BenchTimes::processorMs();
            // A failed save ends the loop. Its time is still kept, but runPhase prints no figures
            // when the result is false.
            bOk = pExplorerMDI->save();
            pFigures->aSave.keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
            XMLDocumentRelease::waitUntilReleased();
        }
        // The check a save runs first when the setting asks for it.
        {
            QElapsedTimer aTimer;
            aTimer.start();
            // The constructor is what gets timed: the clock is read while the dialog still exists,
            // so its destruction is left out. Measured once, not as the fastest of several runs.
            DlgCheckDatabase aCheck(&aWindow, pOrgaDB, CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS, true);
            pFigures->fCheckMs = double(aTimer.nsecsElapsed()) / 1e6;
        }
        // No event loop runs here, so the deferred deletion is delivered by hand, while the window
        // still exists.
        pOrgaDB->close(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    aWindow.hide();
    pAppWin = nullptr;
    return bOk;
}

// The benchmark's full save as its table measures it: no main window, the
// loaded database given a path of its own and the table's XML options.
bool measureFullSave(const QString& strSample, const QString& strFile, int iRepeat, Figures* pFigures)
{
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strSample);
    if (!pOrgaDB)
        return false;
    // Without a path of its own the database would be saved over the sample, which the other phase
    // needs too.
    pOrgaDB->setPath(strFile);
    pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, false);
    for (int iRun = 0; iRun < iRepeat; ++iRun)
    {
        QElapsedTimer aTimer;
        aTimer.start();
        const double fCpu = BenchTimes::processorMs();
        if (!pOrgaDB->save(false))
            return false;
        pFigures->aSave.keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
        XMLDocumentRelease::waitUntilReleased();
    }
    return true;
}

// Runs one phase in a new process and waits for it without a time limit. On any failure the
// returned figures keep their negative defaults, which printRow tests for.
Figures runChild(const QString& strProgram, const QString& strPhase, const QString& strSample, const QString& strDir,
                 int iPersons, int iRepeat)
{
    QProcess aProcess;
    // Passes the child's error output on to this process's own, so it cannot mix with the numbers
    // read below.
    aProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    aProcess.start(strProgram, {QStringLiteral("--phase"), strPhase, strSample, strDir, QString::number(iPersons),
                                QString::number(iRepeat)});
    aProcess.waitForFinished(-1);
    const QStringList strListParts = QString::fromLatin1(aProcess.readAllStandardOutput()).trimmed().split(' ');
    Figures aFigures;
    // The count of parts also catches a child that did not start, as empty output splits into one
    // part. A line "812.4 790.1 95.0 204800" is accepted and gives a peak of 200 MB.
    if (aProcess.exitStatus() == QProcess::NormalExit && aProcess.exitCode() == 0 && strListParts.size() == 4)
    {
        aFigures.aSave.fWallMs = strListParts.at(0).toDouble();
        aFigures.aSave.fCpuMs = strListParts.at(1).toDouble();
        aFigures.fCheckMs = strListParts.at(2).toDouble();
        aFigures.fPeakMB = strListParts.at(3).toDouble() / 1024.0;
    }
    return aFigures;
}
} // namespace

// The result tells whether the arguments were a phase call, not whether the save worked; that is
// in the exit code, which is left untouched when false is returned.
bool ProgramSave::runPhase(const QStringList& strListArguments, int* piExitCode)
{
    // The size is tested first, so the fixed positions read here and below exist.
    if (strListArguments.size() != 6 || strListArguments.first() != QLatin1String("--phase") ||
        (strListArguments.at(1) != strProgramSave && strListArguments.at(1) != strFullSave))
        return false;
    const QString& strPhase = strListArguments.at(1);
    const QString& strSample = strListArguments.at(2);
    const QString& strDir = strListArguments.at(3);
    const int iPersons = strListArguments.at(4).toInt();
    // Text that is no number converts to 0 and so becomes one run.
    const int iRepeat = qMax(1, strListArguments.at(5).toInt());
    const QString strSettings = strDir + QStringLiteral("/settings-") + strPhase;
    useOwnSettings(strSettings);
    const QString strFile = strDir + QStringLiteral("/bench_%1_%2.xml").arg(strPhase).arg(iPersons);
    QFile::remove(strFile);
    Figures aFigures;
    bool bOk = false;
    // The window saves over the file it loaded, so that phase needs a copy of the sample first.
    // The full save loads the sample itself and writes to strFile.
    if (strPhase == strProgramSave)
        bOk = QFile::copy(strSample, strFile) && measureProgramSave(strFile, iRepeat, &aFigures);
    else
        bOk = measureFullSave(strSample, strFile, iRepeat, &aFigures);
    QFile::remove(strFile);
    // The directory named like the saved file without its extension goes too, if there is one.
    QDir(strDir + QStringLiteral("/bench_%1_%2").arg(strPhase).arg(iPersons)).removeRecursively();
    QDir(strSettings).removeRecursively();
    // Prints on success alone, in the order runChild reads: wall, processor, check, peak
    // kilobytes.
    if (bOk)
        QTextStream(stdout) << QString::asprintf("%.1f %.1f %.1f %ld\n", aFigures.aSave.fWallMs,
                                                 aFigures.aSave.fCpuMs, aFigures.fCheckMs, BenchTimes::peakKilobytes());
    *piExitCode = bOk ? 0 : 1;
    return true;
}

bool ProgramSave::printRow(QTextStream* pOut, const QString& strProgram, const QString& strSample,
                           const QString& strDir, int iPersons, int iRepeat)
{
    QTextStream& rOut = *pOut;
    rOut << "the program's save (File -> Save in the main window, no check before saving) beside the full save, "
            "each in a fresh process of its own (load, then "
         << iRepeat << " saves, the fastest counts):\n";
    // Shows the heading before the children start, which may take long.
    rOut.flush();
    // runChild returns after its process has ended, so the two saves do not compete for the
    // machine.
    const Figures aFull = runChild(strProgram, strFullSave, strSample, strDir, iPersons, iRepeat);
    const Figures aProgram = runChild(strProgram, strProgramSave, strSample, strDir, iPersons, iRepeat);
    if (aFull.aSave.fWallMs < 0 || aProgram.aSave.fWallMs < 0)
    {
        rOut << "the program's save or the full save of " << iPersons << " persons failed\n";
        return false;
    }
    // Ratio and gap feed separate bars. With 1150 ms against 1000 ms the ratio is 1.15 and the gap
    // 150 ms: a check of 200 ms meets the first bar, while the second, at 1.1, is not met.
    const double fRatio = aProgram.aSave.fWallMs / aFull.aSave.fWallMs;
    const double fRatioCpu = aProgram.aSave.fCpuMs / aFull.aSave.fCpuMs;
    const double fGap = aProgram.aSave.fWallMs - aFull.aSave.fWallMs;
    const double fGapCpu = aProgram.aSave.fCpuMs - aFull.aSave.fCpuMs;
    rOut << "persons | program save ms (cpu) peak MB | full save ms (cpu) peak MB | ratio (cpu) | gap ms (cpu) | "
            "the check before saving alone ms\n";
    rOut << QString::asprintf("%7d | %8.0f (%7.0f) %7.0f | %8.0f (%7.0f) %7.0f | %4.2f (%4.2f) | %6.0f (%6.0f) | "
                              "%8.0f\n",
                              iPersons, aProgram.aSave.fWallMs, aProgram.aSave.fCpuMs, aProgram.fPeakMB,
                              aFull.aSave.fWallMs, aFull.aSave.fCpuMs, aFull.fPeakMB, fRatio, fRatioCpu, fGap,
                              fGapCpu, aProgram.fCheckMs);
    // Below 100,000 persons the figures are printed, but no verdict is given on them.
    const auto verdict = [iPersons](bool bMet) {
        return iPersons < 100000 ? "NOT measured" : (bMet ? "met" : "NOT met");
    };
    // The check was timed by wall clock, and that one figure is the limit for both the wall and
    // the processor gap.
    rOut << QString::asprintf("bar: at %d persons the program's save exceeds the full save by no more than the "
                              "check's own time (%.0f ms): wall %s, processor time %s\n",
                              iPersons, aProgram.fCheckMs, verdict(fGap <= aProgram.fCheckMs),
                              verdict(fGapCpu <= aProgram.fCheckMs));
    rOut << QString::asprintf("bar: at %d persons the program's save <= 1.1 x the full save (the check comes on top "
                              "when it is switched on): wall %.2f %s, processor time %.2f %s\n",
                              iPersons, fRatio, verdict(fRatio <= 1.1), fRatioCpu, verdict(fRatioCpu <= 1.1));
    rOut.flush();
    return true;
}
