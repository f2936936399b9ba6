#include "ProgramSave.h"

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
#include <QSettings>
#include <QTextStream>

bool ProgramSave::printRow(QTextStream* pOut, const QString& strSample, const QString& strDir, int iPersons,
                           int iRepeat, const BenchTimes::Fastest& aFullSave)
{
    QTextStream& rOut = *pOut;
    // Settings of the benchmark's own, never the user's: no check on
    // loading, none before saving (measured apart below).
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QCoreApplication::setApplicationName(QStringLiteral("QuillmontBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, strDir + QStringLiteral("/settings"));
    QSettings().clear();
    {
        MySettings aSettings;
        aSettings.setCheckOrgaDBOnLoading(false);
        aSettings.setCheckOrgaDBOnSaving(false);
    }
    const QString strFile = strDir + QStringLiteral("/bench_program_save_%1.xml").arg(iPersons);
    QFile::remove(strFile);
    if (!QFile::copy(strSample, strFile))
        return false;

    AppWin aWindow;
    pAppWin = &aWindow;
    aWindow.show();
    bool bOk = false;
    BenchTimes::Fastest aSave;
    double fCheckMs = -1;
    if (OrganizationDB* pOrgaDB = aWindow.getDatabases()->loadXMLDatabase(strFile))
    {
        ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
        QCoreApplication::processEvents();
        bOk = pExplorerMDI != nullptr;
        for (int iRun = 0; bOk && iRun < iRepeat; ++iRun)
        {
            QElapsedTimer aTimer;
            aTimer.start();
            const double fCpu = BenchTimes::processorMs();
            bOk = pExplorerMDI->save();
            aSave.keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
            XMLDocumentRelease::waitUntilReleased();
        }
        // The check a save runs first when the setting asks for it.
        {
            QElapsedTimer aTimer;
            aTimer.start();
            DlgCheckDatabase aCheck(&aWindow, pOrgaDB, CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS, true);
            fCheckMs = double(aTimer.nsecsElapsed()) / 1e6;
        }
        pOrgaDB->close(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    aWindow.hide();
    pAppWin = nullptr;
    QFile::remove(strFile);
    QDir(strDir + QStringLiteral("/bench_program_save_%1").arg(iPersons)).removeRecursively();
    if (!bOk)
    {
        rOut << "the program's save of " << iPersons << " persons failed\n";
        return false;
    }
    const double fRatio = aSave.fWallMs / aFullSave.fWallMs;
    const double fRatioCpu = aSave.fCpuMs / aFullSave.fCpuMs;
    const auto verdict = [iPersons](double fValue) {
        return iPersons < 100000 ? "NOT measured" : (fValue <= 1.1 ? "met" : "NOT met");
    };
    rOut << "the program's save (File -> Save in the main window, no check before saving) beside the full save:\n";
    rOut << "persons | program save ms (cpu) | full save ms (cpu) | ratio (cpu) | the check before saving alone ms\n";
    rOut << QString::asprintf("%7d | %11.0f (%7.0f) | %8.0f (%7.0f) | %4.2f (%4.2f) | %12.0f\n", iPersons,
                              aSave.fWallMs, aSave.fCpuMs, aFullSave.fWallMs, aFullSave.fCpuMs, fRatio, fRatioCpu,
                              fCheckMs);
    rOut << QString::asprintf("bar: at %d persons the program's save <= 1.1 x the full save (the check comes on top "
                              "when it is switched on): wall %.2f %s, processor time %.2f %s\n",
                              iPersons, fRatio, verdict(fRatio), fRatioCpu, verdict(fRatioCpu));
    rOut.flush();
    return true;
}
