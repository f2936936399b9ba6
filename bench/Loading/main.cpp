// The load benchmark: for databases of 1,000, 10,000 and 100,000 persons
// (one department per ten persons, one workgroup per fifty, one role per
// hundred, about 25 fields per person) the time and peak memory of
//   - a bare QXmlStreamReader pass over the file (the floor),
//   - the default QDomDocument::setContent of the file,
//   - the program's full load (open, load, resolve relations).
// The file is written by a process of its own, and each measurement runs in
// a fresh process, so that its peak memory is its own: the peak is the new
// process image's high-water mark (VmHWM), since the rusage maximum survives
// exec and would show the parent's peak. The reading modes of one round run
// back to back and the rounds are repeated: the times shown are the fastest
// of each mode, the load/DOM ratios the median of the rounds' own ratios.
//   bench_loading [--dir DIR] [--repeat N] [SIZE ...]

#include "BenchPerspective.h"
#include "BenchSample.h"

#include "Databases/Databases.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/Log4cxxInterface.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace
{
long peakKilobytes()
{
    // The high-water mark of this process image alone.
    QFile aStatus(QStringLiteral("/proc/self/status"));
    if (aStatus.open(QIODevice::ReadOnly))
    {
        for (const QByteArray& aLine : aStatus.readAll().split('\n'))
            if (aLine.startsWith("VmHWM:"))
                return aLine.mid(6).trimmed().split(' ').first().toLong();
    }
    struct rusage aUsage = {};
    getrusage(RUSAGE_SELF, &aUsage);
    return aUsage.ru_maxrss;
}

int generate(const QString& strFile, int iSize)
{
    QString strError;
    if (!BenchSample::ensure(strFile, iSize, &strError))
    {
        QTextStream(stderr) << "could not write " << strFile << ": " << strError << "\n";
        return 1;
    }
    return 0;
}

// The processor time this process has used, user and system, in ms.
double cpuMilliseconds()
{
    struct rusage aUsage = {};
    getrusage(RUSAGE_SELF, &aUsage);
    return (aUsage.ru_utime.tv_sec + aUsage.ru_stime.tv_sec) * 1000.0 +
           (aUsage.ru_utime.tv_usec + aUsage.ru_stime.tv_usec) / 1000.0;
}

double fCpuAtStart = 0;

// The figures of one measurement, printed while its data are still alive:
// tearing the data down is not part of reading, in any mode. Besides the
// wall time the processor time: where the two part, the machine was busy
// with other work; where they agree and still vary from round to round,
// other work shares the memory and caches, and only more rounds help.
[[noreturn]] void report(const QElapsedTimer& rTimer, qint64 iCheck)
{
    const qint64 iMs = rTimer.elapsed();
    const double fCpuMs = cpuMilliseconds() - fCpuAtStart;
    QTextStream(stdout) << iMs << ' ' << peakKilobytes() << ' ' << iCheck << ' ' << qint64(fCpuMs) << '\n';
    std::fflush(stdout);
    _exit(0);
}

// One measurement in this process: prints "<ms> <peak KB> <check>".
int runPhase(const QString& strPhase, const QString& strFile)
{
    fCpuAtStart = cpuMilliseconds();
    QElapsedTimer aTimer;
    aTimer.start();
    if (strPhase == QLatin1String("stream"))
    {
        QFile aFile(strFile);
        if (!aFile.open(QIODevice::ReadOnly))
            return 1;
        qint64 iCheck = 0;
        QXmlStreamReader aReader(&aFile);
        while (!aReader.atEnd())
            if (aReader.readNext() == QXmlStreamReader::StartElement)
                ++iCheck;
        if (aReader.hasError())
            return 1;
        report(aTimer, iCheck);
    }
    if (strPhase == QLatin1String("dom"))
    {
        QFile aFile(strFile);
        if (!aFile.open(QIODevice::ReadOnly))
            return 1;
        QDomDocument aDocument;
        if (!aDocument.setContent(&aFile, false))
            return 1;
        report(aTimer, aDocument.documentElement().childNodes().count());
    }
    if (strPhase == QLatin1String("xml"))
    {
        // The program's own document build, alone.
        XMLInterface aInterface(nullptr);
        if (!aInterface.load(strFile, false))
            return 1;
        report(aTimer, aInterface.getDocument().documentElement().childNodes().count());
    }
    if (strPhase == QLatin1String("load"))
    {
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        if (!pOrgaDB)
            return 1;
        report(aTimer, pOrgaDB->getPersons().count());
    }
    return 2;
}

struct Figures
{
    double fMs = -1;
    double fCpuMs = -1;
    double fPeakMB = -1;
};

Figures measure(const QString& strProgram, const QString& strPhase, const QString& strFile)
{
    QProcess aProcess;
    aProcess.setProcessChannelMode(QProcess::SeparateChannels);
    aProcess.start(strProgram, {QStringLiteral("--phase"), strPhase, strFile});
    aProcess.waitForFinished(-1);
    const QStringList strListParts = QString::fromLatin1(aProcess.readAllStandardOutput()).trimmed().split(' ');
    Figures aFigures;
    if (aProcess.exitStatus() == QProcess::NormalExit && aProcess.exitCode() == 0 && strListParts.size() >= 4)
    {
        aFigures.fMs = strListParts.at(0).toDouble();
        aFigures.fPeakMB = strListParts.at(1).toDouble() / 1024.0;
        aFigures.fCpuMs = strListParts.at(3).toDouble();
    }
    return aFigures;
}

// The middle value (the mean of the two middle ones for an even count).
double median(QList<double> aListValues)
{
    if (aListValues.isEmpty())
        return -1;
    std::sort(aListValues.begin(), aListValues.end());
    const int iMiddle = aListValues.size() / 2;
    return aListValues.size() % 2 ? aListValues.at(iMiddle)
                                  : (aListValues.at(iMiddle - 1) + aListValues.at(iMiddle)) / 2.0;
}

// The fastest time and the largest peak of the rounds (a failed round keeps -1).
void keepBest(Figures* pBest, const Figures& rRound)
{
    if (rRound.fMs < 0)
        return;
    if (pBest->fMs < 0 || rRound.fMs < pBest->fMs)
        pBest->fMs = rRound.fMs;
    if (pBest->fCpuMs < 0 || rRound.fCpuMs < pBest->fCpuMs)
        pBest->fCpuMs = rRound.fCpuMs;
    pBest->fPeakMB = qMax(pBest->fPeakMB, rRound.fPeakMB);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aApplication(argc, argv);
    initializeLog4cxxForTools();
    QStringList strListArguments = aApplication.arguments();
    strListArguments.removeFirst();
    if (strListArguments.size() == 3 && strListArguments.first() == QLatin1String("--phase"))
        return runPhase(strListArguments.at(1), strListArguments.at(2));
    if (strListArguments.size() == 3 && strListArguments.first() == QLatin1String("--generate"))
        return generate(strListArguments.at(2), strListArguments.at(1).toInt());

    const BenchArguments aArguments = BenchSample::readArguments(
        aApplication, QStringLiteral("Measures the load of generated databases against a bare read and the DOM."),
        false);
    const QString strDir =
        aArguments.strDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/quillmont-bench-loading") : aArguments.strDir;
    const int iRepeat = aArguments.iRepeat;
    const QList<int>& aListSizes = aArguments.aListSizes;
    QDir().mkpath(strDir);
    const QString strProgram = QCoreApplication::applicationFilePath();
    QTextStream aOut(stdout);
    aOut << "times: fastest of " << iRepeat << " rounds; load/DOM: median of the rounds' own ratios; ms = wall time / "
            "processor time; peak = the process's high-water mark\n";
    aOut << "persons  file MB |   stream ms   peak MB |      DOM ms   peak MB |  document ms   peak MB |"
            "      load ms   peak MB | load/DOM wall  cpu   mem | load us/person\n";
    double fFirstRatio = -1;
    double fLastRatio = -1;
    bool bRatiosMet = true;
    bool bCpuRatioMet = true;
    bool bLargestMeasured = false;
    bool bMeasured = true;
    for (const int iSize : qAsConst(aListSizes))
    {
        const QString strFile = strDir + QStringLiteral("/persons_%1.xml").arg(iSize);
        if (!QFileInfo::exists(strFile))
        {
            // Written by a process of its own: this one stays small, so
            // nothing of the writing shows in the measuring processes.
            QProcess aWriter;
            aWriter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            aWriter.start(strProgram, {QStringLiteral("--generate"), QString::number(iSize), strFile});
            aWriter.waitForFinished(-1);
            if (aWriter.exitStatus() != QProcess::NormalExit || aWriter.exitCode() != 0)
            {
                aOut << "could not write " << strFile << "\n";
                return 1;
            }
        }
        Figures aStream;
        Figures aDom;
        Figures aDocument;
        Figures aLoad;
        // The ratios are taken round by round, from the DOM parse and the
        // load run one after the other, and their median counts: on a shared
        // machine the speed drifts over minutes, and the fastest DOM of one
        // round against the fastest load of another would measure the drift.
        QList<double> aListTimeRatios;
        QList<double> aListCpuRatios;
        for (int iRound = 0; iRound < iRepeat; ++iRound)
        {
            keepBest(&aStream, measure(strProgram, QStringLiteral("stream"), strFile));
            keepBest(&aDocument, measure(strProgram, QStringLiteral("xml"), strFile));
            const Figures aRoundDom = measure(strProgram, QStringLiteral("dom"), strFile);
            const Figures aRoundLoad = measure(strProgram, QStringLiteral("load"), strFile);
            keepBest(&aDom, aRoundDom);
            keepBest(&aLoad, aRoundLoad);
            if (aRoundDom.fMs > 0 && aRoundLoad.fMs >= 0)
                aListTimeRatios.append(aRoundLoad.fMs / aRoundDom.fMs);
            if (aRoundDom.fCpuMs > 0 && aRoundLoad.fCpuMs >= 0)
                aListCpuRatios.append(aRoundLoad.fCpuMs / aRoundDom.fCpuMs);
        }
        bMeasured = bMeasured && aStream.fMs >= 0 && aDom.fMs >= 0 && aDocument.fMs >= 0 && aLoad.fMs >= 0 &&
                    !aListTimeRatios.isEmpty() && !aListCpuRatios.isEmpty();
        const double fPerPerson = aLoad.fMs * 1000.0 / iSize;
        const double fTimeRatio = median(aListTimeRatios);
        const double fCpuRatio = median(aListCpuRatios);
        if (fFirstRatio < 0)
            fFirstRatio = fCpuRatio;
        fLastRatio = fCpuRatio;
        const double fMemRatio = aLoad.fPeakMB / aDom.fPeakMB;
        aOut << QString::asprintf("%7d  %7.1f | %6.0f/%-6.0f %7.0f | %6.0f/%-6.0f %7.0f | %6.0f/%-6.0f %7.0f | "
                                  "%6.0f/%-6.0f %7.0f | %13.2f %4.2f %5.2f | %14.1f\n",
                                  iSize, QFileInfo(strFile).size() / 1048576.0, aStream.fMs, aStream.fCpuMs,
                                  aStream.fPeakMB, aDom.fMs, aDom.fCpuMs, aDom.fPeakMB, aDocument.fMs, aDocument.fCpuMs,
                                  aDocument.fPeakMB, aLoad.fMs, aLoad.fCpuMs, aLoad.fPeakMB, fTimeRatio, fCpuRatio,
                                  fMemRatio, fPerPerson);
        aOut.flush();
        if (iSize >= 100000)
        {
            bLargestMeasured = true;
            bRatiosMet = bRatiosMet && fTimeRatio <= 1.5 && fMemRatio <= 1.5;
            bCpuRatioMet = bCpuRatioMet && fCpuRatio <= 1.5 && fMemRatio <= 1.5;
        }
    }
    // Linear growth: the DOM parse grows linearly, so the load grows no
    // faster than linearly when its processor-time ratio to the DOM at the
    // largest size is no higher than at the smallest (a tenth more for the
    // noise of a shared machine).
    const bool bLinear = fFirstRatio > 0 && fLastRatio <= fFirstRatio * 1.1;
    aOut << "bar: at 100,000 persons load <= 1.5 x DOM time and memory: wall time "
         << (!bMeasured || !bLargestMeasured ? "NOT measured" : (bRatiosMet ? "met" : "NOT met")) << ", processor time "
         << (!bMeasured || !bLargestMeasured ? "NOT measured" : (bCpuRatioMet ? "met" : "NOT met")) << "\n";
    aOut << "bar: load/DOM from the smallest to the largest size no higher (linear): "
         << (aListSizes.size() < 2 ? "NOT measured" : (bLinear ? "met" : "NOT met"))
         << QString::asprintf(" (cpu %.2f -> %.2f)", fFirstRatio, fLastRatio) << "\n";
    aOut.flush();
    const bool bPerspectiveMeasured = BenchPerspective::printRows(
        &aOut, BenchPerspective::LOADING, aListSizes, strDir + QStringLiteral("/persons_%1.xml"), iRepeat);
    return bMeasured && bPerspectiveMeasured ? 0 : 1;
}
