// The load benchmark: for databases of 1,000, 10,000 and 100,000 persons
// (one department per ten persons, one workgroup per fifty, one role per
// hundred, about 25 fields per person) the time and peak memory of
//   - a bare QXmlStreamReader pass over the file (the floor),
//   - the default QDomDocument::setContent of the file,
//   - the program's full load (open, load, resolve relations).
// Each measurement runs in a process of its own, so that its peak memory is
// its own.
//   bench_loading [--dir DIR] [SIZE ...]

#include "SampleOrganization.h"

#include "Databases/Databases.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "OrganizationDB/OrganizationDB.h"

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

#include <cstdio>

namespace
{
long peakKilobytes()
{
    struct rusage aUsage = {};
    getrusage(RUSAGE_SELF, &aUsage);
    return aUsage.ru_maxrss;
}

// One measurement in this process: prints "<ms> <peak KB> <check>".
int runPhase(const QString& strPhase, const QString& strFile)
{
    QElapsedTimer aTimer;
    aTimer.start();
    qint64 iCheck = 0;
    if (strPhase == QLatin1String("stream"))
    {
        QFile aFile(strFile);
        if (!aFile.open(QIODevice::ReadOnly))
            return 1;
        QXmlStreamReader aReader(&aFile);
        while (!aReader.atEnd())
            if (aReader.readNext() == QXmlStreamReader::StartElement)
                ++iCheck;
        if (aReader.hasError())
            return 1;
    }
    else if (strPhase == QLatin1String("dom"))
    {
        QFile aFile(strFile);
        if (!aFile.open(QIODevice::ReadOnly))
            return 1;
        QDomDocument aDocument;
        if (!aDocument.setContent(&aFile, false))
            return 1;
        iCheck = aDocument.documentElement().childNodes().count();
    }
    else if (strPhase == QLatin1String("xml"))
    {
        // The program's own document build, alone.
        XMLInterface aInterface(nullptr);
        if (!aInterface.load(strFile, false))
            return 1;
        iCheck = aInterface.getDocument().documentElement().childNodes().count();
    }
    else if (strPhase == QLatin1String("load"))
    {
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        if (!pOrgaDB)
            return 1;
        iCheck = pOrgaDB->getPersons().count();
        // Measured up to here: closing is not part of loading.
        const qint64 iMs = aTimer.elapsed();
        QTextStream(stdout) << iMs << ' ' << peakKilobytes() << ' ' << iCheck << '\n';
        std::fflush(stdout);
        _exit(0);
    }
    else
        return 2;
    QTextStream(stdout) << aTimer.elapsed() << ' ' << peakKilobytes() << ' ' << iCheck << '\n';
    return 0;
}

struct Figures
{
    double fMs = -1;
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
    if (aProcess.exitCode() == 0 && strListParts.size() >= 2)
    {
        aFigures.fMs = strListParts.at(0).toDouble();
        aFigures.fPeakMB = strListParts.at(1).toDouble() / 1024.0;
    }
    return aFigures;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aApplication(argc, argv);
    QStringList strListArguments = aApplication.arguments();
    strListArguments.removeFirst();
    if (strListArguments.size() == 3 && strListArguments.first() == QLatin1String("--phase"))
        return runPhase(strListArguments.at(1), strListArguments.at(2));

    QString strDir = QDir::tempPath() + QStringLiteral("/quillmont-bench-loading");
    QList<int> aListSizes;
    for (int i = 0; i < strListArguments.size(); ++i)
    {
        if (strListArguments.at(i) == QLatin1String("--dir") && i + 1 < strListArguments.size())
            strDir = strListArguments.at(++i);
        else
            aListSizes.append(strListArguments.at(i).toInt());
    }
    if (aListSizes.isEmpty())
        aListSizes = {1000, 10000, 100000};
    QDir().mkpath(strDir);
    QTextStream aOut(stdout);
    aOut << "persons      file MB | stream ms  peak MB | DOM ms  peak MB | load ms  peak MB | load/DOM time  mem | "
            "load us/person\n";
    double fFirstPerPerson = -1;
    bool bBarsMet = true;
    for (const int iSize : qAsConst(aListSizes))
    {
        const QString strFile = strDir + QStringLiteral("/persons_%1.xml").arg(iSize);
        if (!QFileInfo::exists(strFile))
        {
            SampleOrganizationOptions aOptions;
            aOptions.iPersons = iSize;
            aOptions.iPhotos = 0;
            aOptions.strTitle = QStringLiteral("Benchmark %1").arg(iSize);
            QString strError;
            if (!SampleOrganization::write(strFile, aOptions, &strError))
            {
                aOut << "could not write " << strFile << ": " << strError << "\n";
                return 1;
            }
        }
        const QString strProgram = QCoreApplication::applicationFilePath();
        const Figures aStream = measure(strProgram, QStringLiteral("stream"), strFile);
        const Figures aDom = measure(strProgram, QStringLiteral("dom"), strFile);
        const Figures aLoad = measure(strProgram, QStringLiteral("load"), strFile);
        const double fPerPerson = aLoad.fMs * 1000.0 / iSize;
        if (fFirstPerPerson < 0)
            fFirstPerPerson = fPerPerson;
        const double fTimeRatio = aLoad.fMs / aDom.fMs;
        const double fMemRatio = aLoad.fPeakMB / aDom.fPeakMB;
        aOut << QString::asprintf("%7d  %11.1f | %9.0f  %7.0f | %6.0f  %7.0f | %7.0f  %7.0f | %13.2f %4.2f | %14.1f\n",
                                  iSize, QFileInfo(strFile).size() / 1048576.0, aStream.fMs, aStream.fPeakMB, aDom.fMs,
                                  aDom.fPeakMB, aLoad.fMs, aLoad.fPeakMB, fTimeRatio, fMemRatio, fPerPerson);
        aOut.flush();
        if (iSize >= 100000)
            bBarsMet = bBarsMet && fTimeRatio <= 1.5 && fMemRatio <= 1.5;
    }
    aOut << "bars (at 100,000 persons: load <= 1.5 x DOM time and memory): " << (bBarsMet ? "met" : "NOT met") << "\n";
    return 0;
}
