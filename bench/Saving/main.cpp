// The save benchmark: for databases of 1,000, 10,000 and 100,000 persons
// (one department per ten persons, one workgroup per fifty, one role per
// hundred, about 25 fields per person; written by the sample tool and loaded
// as the program loads a file) it compares the program's full save with a
// bare QXmlStreamWriter pass that writes the same elements (read back from
// the saved file beforehand), so that the cost of the program's own writing
// shows apart from the cost of the XML itself.
//
// Every size is measured several times, the full save and the bare write
// back to back, and the fastest of each is taken: other work on the machine
// only ever adds time. Wall time and the process's processor time are both
// given; on a busy machine the processor time is the steadier one. "growth"
// is the full save's time per person at that size over its time per person
// at the smallest size (1.00: linear).
// Then the Notes rows: the sample saved back through the Notes store with
// one person in ten changed, beside the XML save of the same. Last, the
// program's own save of the largest size beside the full save, both in
// fresh processes (ProgramSave.h).
//   bench_saving [--dir DIR] [--repeat N] [--keep] [--notes LIST] [SIZE ...]
// --keep leaves the saved files (bench_saving_SIZE.xml) in DIR.

#include "BenchPerspective.h"
#include "BenchSample.h"
#include "BenchTimes.h"
#include "NotesRows.h"
#include "ProgramSave.h"

#include "DBInterfaces/XML/XMLDocumentRelease.h"
#include "Functions/LargeHeap.h"
#include "Databases/Databases.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/Log4cxxInterface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>


#include <algorithm>
#include <memory>

namespace
{
using Times = BenchTimes::Fastest;

struct Token
{
    QXmlStreamReader::TokenType eType;
    QString strName;
    QString strText;
    QXmlStreamAttributes aAttributes;
};

QVector<Token> readTokens(const QString& strFile)
{
    QVector<Token> aTokens;
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly))
        return aTokens;
    QXmlStreamReader aReader(&aFile);
    while (!aReader.atEnd())
    {
        const QXmlStreamReader::TokenType eType = aReader.readNext();
        if (eType == QXmlStreamReader::StartElement)
        {
            // A copy of the reader's attributes keeps their block, as large
            // as the most attributes seen: a kilobyte a token for none.
            QXmlStreamAttributes aAttributes = aReader.attributes();
            if (aAttributes.isEmpty())
                aAttributes = QXmlStreamAttributes();
            aTokens.append({eType, aReader.name().toString(), QString(), aAttributes});
        }
        else if (eType == QXmlStreamReader::EndElement)
            aTokens.append({eType, QString(), QString(), {}});
        else if (eType == QXmlStreamReader::Characters && !aReader.isWhitespace())
            aTokens.append({eType, QString(), aReader.text().toString(), {}});
    }
    return aTokens;
}

bool bareWrite(const QVector<Token>& aTokens, const QString& strFile)
{
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter aWriter(&aFile);
    aWriter.setAutoFormatting(true);
    aWriter.setAutoFormattingIndent(4);
    aWriter.writeStartDocument();
    for (const Token& rToken : aTokens)
    {
        switch (rToken.eType)
        {
        case QXmlStreamReader::StartElement:
            aWriter.writeStartElement(rToken.strName);
            if (!rToken.aAttributes.isEmpty())
                aWriter.writeAttributes(rToken.aAttributes);
            break;
        case QXmlStreamReader::EndElement:
            aWriter.writeEndElement();
            break;
        default:
            aWriter.writeCharacters(rToken.strText);
            break;
        }
    }
    aWriter.writeEndDocument();
    aFile.close();
    return aFile.error() == QFileDevice::NoError;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aApplication(argc, argv);
    initializeLog4cxxForTools();
    int iPhaseExitCode = 0;
    if (ProgramSave::runPhase(aApplication.arguments().mid(1), &iPhaseExitCode))
        return iPhaseExitCode;

    const BenchArguments aArguments = BenchSample::readArguments(
        aApplication, QStringLiteral("Measures the full save of generated databases against a bare write."), true, false, true,
        true);
    QString strDir = aArguments.strDir;
    const int iRepeat = aArguments.iRepeat;
    const bool bKeep = aArguments.bKeep;
    const QList<int>& aListSizes = aArguments.aListSizes;
    QTemporaryDir aTemporaryDir;
    if (strDir.isEmpty())
        strDir = aTemporaryDir.path();
    QDir().mkpath(strDir);

    QTextStream aOut(stdout);
    if (aArguments.bPerspectiveOnly)
        return BenchPerspective::printRows(&aOut, BenchPerspective::SAVING, aListSizes,
                                           strDir + QStringLiteral("/bench_saving_sample_%1.xml"), iRepeat)
                   ? 0
                   : 1;
    aOut << "persons | full save ms (cpu) | bare write ms (cpu) | ratio (cpu) | full save us/person (cpu) | growth (cpu)\n";
    Times aFirstPerPerson;
    double fLastRatio = 0;
    double fLastRatioCpu = 0;
    double fLastGrowth = 0;
    int iLargest = 0;
    for (const int iPersons : qAsConst(aListSizes))
    {
        const QString strSample = strDir + QStringLiteral("/bench_saving_sample_%1.xml").arg(iPersons);
        QString strError;
        if (!BenchSample::ensure(strSample, iPersons, &strError))
        {
            aOut << "could not write " << strSample << ": " << strError << "\n";
            return 1;
        }
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strSample);
        if (!pOrgaDB)
        {
            aOut << "could not load " << strSample << "\n";
            return 1;
        }
        const QString strFile = strDir + QStringLiteral("/bench_saving_%1.xml").arg(iPersons);
        pOrgaDB->setPath(strFile);
        pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, false);

        Times aFull;
        Times aBare;
        for (int iRun = 0; iRun < iRepeat; ++iRun)
        {
            QElapsedTimer aTimer;
            aTimer.start();
            double fCpu = BenchTimes::processorMs();
            if (!pOrgaDB->save(false))
            {
                aOut << "save failed at " << iPersons << "\n";
                return 1;
            }
            aFull.keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
            // The saved document is freed by a thread of its own after the
            // save; the bare write does not share the processor with it.
            XMLDocumentRelease::waitUntilReleased();
            const QVector<Token> aTokens = readTokens(strFile);
            aTimer.restart();
            fCpu = BenchTimes::processorMs();
            if (!bareWrite(aTokens, strFile + QStringLiteral(".bare")))
            {
                aOut << "bare write failed at " << iPersons << "\n";
                return 1;
            }
            aBare.keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
        }
        const Times aPerPerson{aFull.fWallMs * 1000.0 / iPersons, aFull.fCpuMs * 1000.0 / iPersons};
        if (aFirstPerPerson.fWallMs < 0)
            aFirstPerPerson = aPerPerson;
        const double fRatio = aFull.fWallMs / aBare.fWallMs;
        const double fRatioCpu = aFull.fCpuMs / aBare.fCpuMs;
        const double fGrowth = aPerPerson.fWallMs / aFirstPerPerson.fWallMs;
        const double fGrowthCpu = aPerPerson.fCpuMs / aFirstPerPerson.fCpuMs;
        aOut << QString::asprintf("%7d | %8.0f (%6.0f) | %8.0f (%6.0f) | %4.2f (%4.2f) | %9.1f (%9.1f) | %4.2f (%4.2f)\n",
                                  iPersons, aFull.fWallMs, aFull.fCpuMs, aBare.fWallMs, aBare.fCpuMs, fRatio, fRatioCpu,
                                  aPerPerson.fWallMs, aPerPerson.fCpuMs, fGrowth, fGrowthCpu);
        aOut.flush();
        fLastRatio = fRatio;
        fLastRatioCpu = fRatioCpu;
        fLastGrowth = qMax(fGrowth, fGrowthCpu);
        iLargest = iPersons;
        if (!bKeep)
            QFile::remove(strFile);
        QFile::remove(strFile + QStringLiteral(".bare"));
        // Closed, the database deletes itself from the event loop, which
        // runs nowhere here; its memory goes back before the next size and
        // before the rows in processes of their own.
        pOrgaDB->close(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        XMLDocumentRelease::waitUntilReleased();
        LargeHeapScope::giveBackFreedMemory();
    }
    // The bar holds at 100,000 persons; a run without that size says so and
    // shows it at its largest size. Growth is allowed a margin for timing
    // noise.
    const QString strWhere = iLargest >= 100000 ? QStringLiteral("at 100,000 persons")
                                                : QStringLiteral("at %L1 persons (100,000 not measured)").arg(iLargest);
    const auto verdict = [iLargest](bool bMet) { return iLargest < 100000 ? "NOT measured" : (bMet ? "met" : "NOT met"); };
    aOut << "bar: " << strWhere
         << QString::asprintf(" full save <= 2 x bare write: wall %.2f %s, processor time %.2f %s\n", fLastRatio,
                              verdict(fLastRatio <= 2.0), fLastRatioCpu, verdict(fLastRatioCpu <= 2.0));
    aOut << QString::asprintf("bar: full save per person from the smallest to the largest size grows <= 1.25 "
                              "(wall and cpu, x %.2f): %s\n",
                              fLastGrowth, aListSizes.size() < 2 ? "NOT measured" : (fLastGrowth <= 1.25 ? "met" : "NOT met"));
    aOut.flush();
    if (!BenchPerspective::printRows(&aOut, BenchPerspective::SAVING, aListSizes,
                                     strDir + QStringLiteral("/bench_saving_sample_%1.xml"), iRepeat))
        return 1;
    if (!aArguments.aListNotes.isEmpty() && !NotesRows::print(&aOut, aArguments.aListNotes, strDir, iRepeat))
        return 1;
    // Last, in processes of its own.
    if (iLargest > 0 && !ProgramSave::printRow(&aOut, QCoreApplication::applicationFilePath(),
                                               strDir + QStringLiteral("/bench_saving_sample_%1.xml").arg(iLargest),
                                               strDir, iLargest, iRepeat))
        return 1;
    return 0;
}
