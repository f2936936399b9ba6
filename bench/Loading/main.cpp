// The load benchmark: for databases of 1,000, 10,000 and 100,000 persons
// (one department per ten persons, one workgroup per fifty, one role per
// hundred, about 25 fields per person) the time and peak memory of
//   - a bare QXmlStreamReader pass over the file (the floor),
//   - the default QDomDocument::setContent of the file (the plain parse),
//   - the program's document build alone (XMLInterface::load),
//   - the program's full load (open, load, resolve relations);
// "model" is the full load minus the document build, per person. Rows of
// two other shapes follow: one department with 10,000 and 20,000 direct
// children (the order of siblings), and 5,000 and 10,000 workgroups of ten
// members each (the workgroup passes). Before them, the row "load, close,
// load again" (LoadCloseLoad.h) with its bar. Last, without a bar, the load of the
// same sample of 10,000 persons as a Notes database of the stand-in (standard
// layout, through the Notes store) beside its XML load.
// The file is written by a process of its own, and each measurement runs in
// a fresh process, so that its peak memory is its own: the peak is the new
// process image's high-water mark (VmHWM), since the rusage maximum survives
// exec and would show the parent's peak. The reading modes of one round run
// back to back, each right after an unmeasured run of itself, and the rounds
// are repeated: the times shown are the fastest of each mode, the load/DOM
// ratios the median of the rounds' own ratios.
//   bench_loading [--dir DIR] [--repeat N] [--children LIST] [--workgroups LIST] [--notes LIST] [SIZE ...]

#include "BenchPerspective.h"
#include "BenchSample.h"
#include "BenchTimes.h"
#include "LoadCloseLoad.h"

#include "Notes/NotesControl.h"

#include "Databases/Databases.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/Log4cxxInterface.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QSettings>
#include <QTextStream>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace
{
int generate(const QString& strKind, const QString& strFile, int iSize)
{
    QString strError;
    bool bOk = false;
    if (strKind == QLatin1String("children"))
        bOk = BenchSample::ensureWideDepartment(strFile, iSize, &strError);
    else if (strKind == QLatin1String("workgroups"))
        bOk = BenchSample::ensureWorkgroupWeb(strFile, iSize, &strError);
    else
        bOk = BenchSample::ensure(strFile, iSize, &strError);
    if (!bOk)
    {
        QTextStream(stderr) << "could not write " << strFile << ": " << strError << "\n";
        return 1;
    }
    return 0;
}

// The Notes database of a size and the XML file it is made from, written by
// a process of its own like the XML files.
int generateNotes(int iSize, const QString& strXMLFile, const QString& strNotesFile)
{
    QString strError;
    if (!BenchSample::ensureNotes(strXMLFile, strNotesFile, iSize, &strError))
    {
        QTextStream(stderr) << "could not write " << strNotesFile << ": " << strError << "\n";
        return 1;
    }
    return 0;
}

// The Notes rows' files: DIR/notes/notes.ini, whose data directory
// DIR/notes/data holds the databases.
QString notesRoot(const QString& strDir)
{
    return strDir + QStringLiteral("/notes");
}

// A load that asks anything would wait for an answer no one gives: every
// box is answered as closed and counted, and the measurement fails.
class RefusingPrompts : public PromptBackend
{
public:
    QMessageBox::StandardButton showMessage(QWidget*, const PromptRecord& rRecord, bool*) override
    {
        refused(rRecord);
        return QMessageBox::Cancel;
    }
    int showCustomButtons(QWidget*, const PromptRecord& rRecord, bool*) override
    {
        refused(rRecord);
        return -1;
    }
    QString showInput(QWidget*, const PromptRecord& rRecord, bool* pbOk) override
    {
        refused(rRecord);
        *pbOk = false;
        return QString();
    }
    QVariant showChooser(QWidget*, const PromptRecord& rRecord, bool* pbOk) override
    {
        refused(rRecord);
        *pbOk = false;
        return QVariant();
    }
    bool openUrl(const PromptRecord& rRecord) override
    {
        refused(rRecord);
        return false;
    }
    int iRefused = 0;

private:
    void refused(const PromptRecord& rRecord)
    {
        ++iRefused;
        QTextStream(stderr) << "the load asked: " << rRecord.strTitle << ": " << rRecord.strText << "\n";
    }
};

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
    QTextStream(stdout) << iMs << ' ' << BenchTimes::peakKilobytes() << ' ' << iCheck << ' ' << qint64(fCpuMs) << '\n';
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
        report(aTimer, pOrgaDB->getPersons().count() + pOrgaDB->getDepartments().count() +
                           pOrgaDB->getWorkgroups().count());
    }
    if (strPhase == QLatin1String("notes") || strPhase == QLatin1String("notes-calls"))
    {
        // The stand-in's notes.ini goes into settings of the benchmark's
        // own, never into the user's.
        const QString strRoot = QFileInfo(strFile).absoluteDir().absoluteFilePath(QStringLiteral(".."));
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
        QCoreApplication::setApplicationName(QStringLiteral("QuillmontBench"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir(strRoot).absoluteFilePath(QStringLiteral("settings")));
        {
            QSettings aSettings;
            aSettings.clear();
            aSettings.setValue(QStringLiteral("Lotus Notes/IniFile"),
                               QDir(strRoot).absoluteFilePath(QStringLiteral("notes.ini")));
            aSettings.sync();
        }
        RefusingPrompts aPrompts;
        Prompter::setBackend(&aPrompts);
        const bool bCalls = strPhase == QLatin1String("notes-calls");
        if (bCalls)
        {
            NotesControl::clearJournal();
            NotesControl::setJournalEnabled(true);
        }
        fCpuAtStart = cpuMilliseconds();
        aTimer.restart();
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadDatabase(QString(), QString(), QFileInfo(strFile).fileName(),
                                                          QString(), QString(), INTF_NOTES, false);
        if (!pOrgaDB || aPrompts.iRefused > 0)
            return 1;
        if (bCalls)
        {
            // The calls of the client library the load made, per document
            // read, and the most frequent ones.
            const std::vector<std::string> listJournal = NotesControl::journal();
            NotesControl::setJournalEnabled(false);
            QMap<QString, int> mapCalls;
            for (const std::string& strLine : listJournal)
            {
                const QString strCall = QString::fromStdString(strLine).section(QLatin1Char('('), 0, 0);
                ++mapCalls[strCall];
            }
            const int iDocuments = qMax(1, mapCalls.value(QStringLiteral("LNNote::Open")));
            QTextStream aOut(stdout);
            aOut << "calls " << listJournal.size() << " documents opened " << iDocuments << " calls/document "
                 << QString::number(double(listJournal.size()) / iDocuments, 'f', 1) << "\n";
            QList<QPair<int, QString>> listTop;
            for (auto it = mapCalls.cbegin(); it != mapCalls.cend(); ++it)
                listTop.append({it.value(), it.key()});
            std::sort(listTop.begin(), listTop.end(), [](const QPair<int, QString>& a, const QPair<int, QString>& b) {
                return a.first > b.first;
            });
            for (int i = 0; i < qMin(12, listTop.size()); ++i)
                aOut << "  " << listTop[i].second << " " << listTop[i].first << "\n";
            return 0;
        }
        report(aTimer, pOrgaDB->getPersons().count() + pOrgaDB->getDepartments().count() +
                           pOrgaDB->getWorkgroups().count());
    }
    return 2;
}

struct Figures
{
    double fMs = -1;
    double fCpuMs = -1;
    double fPeakMB = -1;
    // What the measurement read (elements, nodes or items loaded).
    qint64 iCheck = -1;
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
        aFigures.iCheck = strListParts.at(2).toLongLong();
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

// One row: every mode measured in each round, back to back.
struct Row
{
    Figures aStream;
    Figures aDom;
    Figures aDocument;
    Figures aLoad;
    // Medians of the rounds' own ratios to the plain parse.
    double fLoadRatio = -1;
    double fLoadCpuRatio = -1;
    double fDocumentRatio = -1;
    double fDocumentCpuRatio = -1;
    bool bMeasured = false;

    double memoryRatio() const { return aLoad.fPeakMB / aDom.fPeakMB; }
    // The model's share per item, wall and processor time, in us.
    double modelMicroseconds(int iItems) const { return (aLoad.fMs - aDocument.fMs) * 1000.0 / iItems; }
    double modelCpuMicroseconds(int iItems) const { return (aLoad.fCpuMs - aDocument.fCpuMs) * 1000.0 / iItems; }
};

// One measurement of a mode, right after an unmeasured run of the same
// mode. How fast a process gets its memory depends on what the process
// before it left behind: after hundreds of megabytes freed in small pages
// (the plain DOM parse) the huge pages the program asks for fault in
// several times slower, on a virtual machine above all, than after a
// process of its own kind. Each mode finds the memory as a run of its own
// leaves it, as a user who opens databases one after the other would.
Figures measureAfterItself(const QString& strProgram, const QString& strPhase, const QString& strFile)
{
    measure(strProgram, strPhase, strFile);
    return measure(strProgram, strPhase, strFile);
}

Row measureRow(const QString& strProgram, const QString& strFile, int iRepeat, bool bWithStream)
{
    Row aRow;
    // The ratios are taken round by round, from the modes run one after the
    // other, and their median counts: on a shared machine the speed drifts
    // over minutes, and the fastest DOM of one round against the fastest
    // load of another would measure the drift.
    QList<double> aListLoad;
    QList<double> aListLoadCpu;
    QList<double> aListDocument;
    QList<double> aListDocumentCpu;
    for (int iRound = 0; iRound < iRepeat; ++iRound)
    {
        if (bWithStream)
            keepBest(&aRow.aStream, measure(strProgram, QStringLiteral("stream"), strFile));
        const Figures aRoundDocument = measureAfterItself(strProgram, QStringLiteral("xml"), strFile);
        const Figures aRoundDom = measureAfterItself(strProgram, QStringLiteral("dom"), strFile);
        const Figures aRoundLoad = measureAfterItself(strProgram, QStringLiteral("load"), strFile);
        keepBest(&aRow.aDocument, aRoundDocument);
        keepBest(&aRow.aDom, aRoundDom);
        keepBest(&aRow.aLoad, aRoundLoad);
        if (aRoundDom.fMs > 0 && aRoundLoad.fMs >= 0)
            aListLoad.append(aRoundLoad.fMs / aRoundDom.fMs);
        if (aRoundDom.fCpuMs > 0 && aRoundLoad.fCpuMs >= 0)
            aListLoadCpu.append(aRoundLoad.fCpuMs / aRoundDom.fCpuMs);
        if (aRoundDom.fMs > 0 && aRoundDocument.fMs >= 0)
            aListDocument.append(aRoundDocument.fMs / aRoundDom.fMs);
        if (aRoundDom.fCpuMs > 0 && aRoundDocument.fCpuMs >= 0)
            aListDocumentCpu.append(aRoundDocument.fCpuMs / aRoundDom.fCpuMs);
    }
    aRow.fLoadRatio = median(aListLoad);
    aRow.fLoadCpuRatio = median(aListLoadCpu);
    aRow.fDocumentRatio = median(aListDocument);
    aRow.fDocumentCpuRatio = median(aListDocumentCpu);
    aRow.bMeasured = (!bWithStream || aRow.aStream.fMs >= 0) && aRow.aDom.fMs >= 0 && aRow.aDocument.fMs >= 0 &&
                     aRow.aLoad.fMs >= 0 && !aListLoad.isEmpty() && !aListLoadCpu.isEmpty() &&
                     !aListDocument.isEmpty() && !aListDocumentCpu.isEmpty();
    return aRow;
}

// The file of a row, written by a process of its own: the measuring
// processes stay free of the writing. False when it could not be written.
bool ensureFile(const QString& strProgram, const QString& strKind, int iSize, const QString& strFile)
{
    if (QFileInfo::exists(strFile))
        return true;
    QProcess aWriter;
    aWriter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    aWriter.start(strProgram, {QStringLiteral("--generate"), strKind, QString::number(iSize), strFile});
    aWriter.waitForFinished(-1);
    return aWriter.exitStatus() == QProcess::NormalExit && aWriter.exitCode() == 0;
}

// The Notes rows: each size's Notes database and its XML file loaded back
// to back in every round; the fastest of each and the median of the
// rounds' Notes/XML ratios. Bars: every Notes load within 1.5 times its XML
// load (wall and processor time) and at most its peak memory; the Notes
// load per person at the largest size at most 1.2 times that at the
// smallest.
bool measureNotes(QTextStream& rOut, const QString& strProgram, const QString& strDir, int iRepeat,
                  const QList<int>& aListSizes)
{
    if (aListSizes.isEmpty())
        return true;
    const QString strRoot = notesRoot(strDir);
    QString strError;
    if (!QDir().mkpath(strRoot + QStringLiteral("/data")) ||
        !BenchSample::writeNotesIni(strRoot + QStringLiteral("/notes.ini"), strRoot + QStringLiteral("/data"),
                                    &strError))
    {
        rOut << "could not write the notes.ini below " << strRoot << ": " << strError << "\n";
        return false;
    }
    rOut << "\nthe same sample as a Notes database of the stand-in (standard layout), beside its XML load:\n";
    rOut << "  persons   nsf MB  xml MB |  Notes load ms   peak MB |    XML load ms   peak MB | Notes/XML wall  cpu"
            " | Notes us/person | items (both)\n";
    bool bMeasured = true;
    bool bRatioMet = true;
    bool bMemoryMet = true;
    double fFirstPerPerson = -1;
    double fLastPerPerson = -1;
    int iRows = 0;
    for (const int iSize : aListSizes)
    {
        const QString strXMLFile = strDir + QStringLiteral("/persons_%1.xml").arg(iSize);
        const QString strNotesFile = strRoot + QStringLiteral("/data/persons_%1.nsf").arg(iSize);
        if (!QFileInfo::exists(strNotesFile))
        {
            QProcess aWriter;
            aWriter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            aWriter.start(strProgram, {QStringLiteral("--generate-notes"), QString::number(iSize), strXMLFile,
                                       strNotesFile});
            aWriter.waitForFinished(-1);
            if (aWriter.exitStatus() != QProcess::NormalExit || aWriter.exitCode() != 0)
            {
                rOut << "could not write " << strNotesFile << "\n";
                return false;
            }
        }
        Figures aNotes;
        Figures aXML;
        QList<double> aListWall;
        QList<double> aListCpu;
        for (int iRound = 0; iRound < iRepeat; ++iRound)
        {
            const Figures aRoundNotes = measure(strProgram, QStringLiteral("notes"), strNotesFile);
            const Figures aRoundXML = measure(strProgram, QStringLiteral("load"), strXMLFile);
            keepBest(&aNotes, aRoundNotes);
            keepBest(&aXML, aRoundXML);
            aNotes.iCheck = qMax(aNotes.iCheck, aRoundNotes.iCheck);
            aXML.iCheck = qMax(aXML.iCheck, aRoundXML.iCheck);
            if (aRoundNotes.fMs >= 0 && aRoundXML.fMs > 0)
                aListWall.append(aRoundNotes.fMs / aRoundXML.fMs);
            if (aRoundNotes.fCpuMs >= 0 && aRoundXML.fCpuMs > 0)
                aListCpu.append(aRoundNotes.fCpuMs / aRoundXML.fCpuMs);
        }
        const bool bRow = aNotes.fMs >= 0 && aXML.fMs >= 0 && !aListWall.isEmpty() && !aListCpu.isEmpty();
        bMeasured = bMeasured && bRow;
        if (!bRow)
        {
            rOut << QString::asprintf("  %7d  NOT measured\n", iSize);
            continue;
        }
        // Only loads of the same items compare.
        if (aNotes.iCheck != aXML.iCheck)
        {
            rOut << QString::asprintf("  %7d  NOT measured: the Notes load read %lld persons, departments and "
                                      "workgroups, the XML load %lld\n",
                                      iSize, aNotes.iCheck, aXML.iCheck);
            bMeasured = false;
            continue;
        }
        rOut << QString::asprintf("  %7d  %7.1f %7.1f | %6.0f/%-6.0f %7.0f | %6.0f/%-6.0f %7.0f | %14.2f %4.2f | %15.1f | "
                                  "%12lld\n",
                                  iSize, QFileInfo(strNotesFile).size() / 1048576.0,
                                  QFileInfo(strXMLFile).size() / 1048576.0, aNotes.fMs, aNotes.fCpuMs, aNotes.fPeakMB,
                                  aXML.fMs, aXML.fCpuMs, aXML.fPeakMB, median(aListWall), median(aListCpu),
                                  aNotes.fMs * 1000.0 / iSize, aNotes.iCheck);
        rOut.flush();
        bRatioMet = bRatioMet && median(aListWall) <= 1.5 && median(aListCpu) <= 1.5;
        bMemoryMet = bMemoryMet && aNotes.fPeakMB <= aXML.fPeakMB;
        // Processor time per person: the steadier figure on a busy machine.
        const double fPerPerson = aNotes.fCpuMs * 1000.0 / iSize;
        if (fFirstPerPerson < 0)
            fFirstPerPerson = fPerPerson;
        fLastPerPerson = fPerPerson;
        ++iRows;
    }
    const char* pszNone = "NOT measured";
    rOut << "bar: every Notes load within 1.5 x its XML load (wall and cpu): "
         << (iRows == 0 ? pszNone : (bRatioMet ? "met" : "NOT met")) << "\n";
    rOut << "bar: every Notes load's peak memory at most its XML load's: "
         << (iRows == 0 ? pszNone : (bMemoryMet ? "met" : "NOT met")) << "\n";
    rOut << QString::asprintf("bar: Notes load per person (cpu) at the largest size <= 1.2 x at the smallest (x %.2f): %s\n",
                              fFirstPerPerson > 0 ? fLastPerPerson / fFirstPerPerson : 0.0,
                              iRows < 2 ? pszNone
                                        : (fLastPerPerson <= 1.2 * fFirstPerPerson ? "met" : "NOT met"));
    rOut.flush();
    return bMeasured;
}

const char* verdict(bool bMeasured, bool bMet)
{
    return !bMeasured ? "NOT measured" : (bMet ? "met" : "NOT met");
}

// The rows of one shape other than the sample: their own table and bar.
// bGrowthByTime: the bar compares the full load's times (at most 1.25 times
// the growth of the size); otherwise the model's share per item (linear
// when the share at the largest size is at most 1.1 times the one at the
// smallest).
bool measureShape(QTextStream& rOut, const QString& strProgram, const QString& strDir, int iRepeat,
                  const QString& strKind, const QString& strTitle, const QList<int>& aListSizes, bool bGrowthByTime)
{
    if (aListSizes.isEmpty())
        return true;
    // Their files are small and their times short, so that a moment of
    // other work on the machine weighs more in them: more rounds, of which
    // the fastest counts as in every row.
    const int iRounds = qMax(iRepeat, 5);
    rOut << "\n" << strTitle << " (fastest of " << iRounds << " rounds)\n";
    rOut << "  " << strKind.leftJustified(10) << " file MB |      DOM ms | document ms |      load ms | load/DOM wall  cpu"
         << " | model us/item\n";
    QList<QPair<int, Row>> aListRows;
    bool bMeasured = true;
    for (const int iSize : aListSizes)
    {
        const QString strFile = strDir + QStringLiteral("/%1_%2.xml").arg(strKind).arg(iSize);
        if (!ensureFile(strProgram, strKind, iSize, strFile))
        {
            rOut << "could not write " << strFile << "\n";
            return false;
        }
        const Row aRow = measureRow(strProgram, strFile, iRounds, false);
        bMeasured = bMeasured && aRow.bMeasured;
        aListRows.append(qMakePair(iSize, aRow));
        rOut << QString::asprintf("  %10d  %7.1f | %5.0f/%-5.0f | %5.0f/%-5.0f | %6.0f/%-6.0f | %13.2f %4.2f | %6.1f/%-6.1f\n",
                                  iSize, QFileInfo(strFile).size() / 1048576.0, aRow.aDom.fMs, aRow.aDom.fCpuMs,
                                  aRow.aDocument.fMs, aRow.aDocument.fCpuMs, aRow.aLoad.fMs, aRow.aLoad.fCpuMs,
                                  aRow.fLoadRatio, aRow.fLoadCpuRatio, aRow.modelMicroseconds(iSize),
                                  aRow.modelCpuMicroseconds(iSize));
        rOut.flush();
    }
    const int iFirst = aListRows.first().first;
    const int iLast = aListRows.last().first;
    const Row& rFirst = aListRows.first().second;
    const Row& rLast = aListRows.last().second;
    bMeasured = bMeasured && aListRows.size() >= 2 && iLast > iFirst;
    if (bGrowthByTime)
    {
        const double fAllowed = 1.25 * double(iLast) / double(iFirst);
        const double fWall = rLast.aLoad.fMs / rFirst.aLoad.fMs;
        const double fCpu = rLast.aLoad.fCpuMs / rFirst.aLoad.fCpuMs;
        rOut << QString::asprintf("bar: %d %s load in <= %.2f x the time of %d: wall %.2f %s, processor time %.2f %s\n",
                                  iLast, qPrintable(strKind), fAllowed, iFirst, fWall,
                                  verdict(bMeasured, fWall <= fAllowed), fCpu, verdict(bMeasured, fCpu <= fAllowed));
    }
    else
    {
        // Linear means the model's own cost per item stays: the load/DOM
        // ratio of these small files swings with the plain parse's noise.
        const double fFirst = rFirst.modelCpuMicroseconds(iFirst);
        const double fLast = rLast.modelCpuMicroseconds(iLast);
        const double fGrowth = fFirst > 0 ? fLast / fFirst : 0.0;
        rOut << QString::asprintf("bar: %s rows linear, model us/item at %d <= 1.1 x at %d (cpu %.1f -> %.1f, x %.2f): %s\n",
                                  qPrintable(strKind), iLast, iFirst, fFirst, fLast, fGrowth,
                                  verdict(bMeasured && fFirst > 0, fGrowth <= 1.1));
    }
    return bMeasured;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aApplication(argc, argv);
    initializeLog4cxxForTools();
    QStringList strListArguments = aApplication.arguments();
    strListArguments.removeFirst();
    if (strListArguments.size() == 3 && strListArguments.first() == QLatin1String("--phase") &&
        strListArguments.at(1) == QLatin1String("reload"))
        return LoadCloseLoad::runPhase(strListArguments.at(2));
    if (strListArguments.size() == 3 && strListArguments.first() == QLatin1String("--phase"))
        return runPhase(strListArguments.at(1), strListArguments.at(2));
    if (strListArguments.size() == 3 && strListArguments.first() == QLatin1String("--generate"))
        return generate(QStringLiteral("persons"), strListArguments.at(2), strListArguments.at(1).toInt());
    if (strListArguments.size() == 4 && strListArguments.first() == QLatin1String("--generate-notes"))
        return generateNotes(strListArguments.at(1).toInt(), strListArguments.at(2), strListArguments.at(3));
    if (strListArguments.size() == 4 && strListArguments.first() == QLatin1String("--generate"))
        return generate(strListArguments.at(1), strListArguments.at(3), strListArguments.at(2).toInt());

    const BenchArguments aArguments = BenchSample::readArguments(
        aApplication, QStringLiteral("Measures the load of generated databases against a bare read and the DOM."),
        false, true, true);
    const QString strDir =
        aArguments.strDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/quillmont-bench-loading") : aArguments.strDir;
    const int iRepeat = aArguments.iRepeat;
    const QList<int>& aListSizes = aArguments.aListSizes;
    QDir().mkpath(strDir);
    const QString strProgram = QCoreApplication::applicationFilePath();
    QTextStream aOut(stdout);
    if (aArguments.bPerspectiveOnly)
        return BenchPerspective::printRows(&aOut, BenchPerspective::LOADING, aListSizes,
                                           strDir + QStringLiteral("/persons_%1.xml"), iRepeat)
                   ? 0
                   : 1;
    aOut << "times: fastest of " << iRepeat << " rounds, each mode measured right after an unmeasured run of itself; "
            "ratios: median of the rounds' own ratios; ms = wall time / processor time; peak = the process's "
            "high-water mark; model = load minus document\n";
    aOut << "persons  file MB |   stream ms   peak MB |      DOM ms   peak MB |  document ms   peak MB |"
            "      load ms   peak MB | load/DOM wall  cpu   mem | doc/DOM wall  cpu | model us/person | load us/person\n";
    QList<QPair<int, Row>> aListRows;
    bool bMeasured = true;
    for (const int iSize : qAsConst(aListSizes))
    {
        const QString strFile = strDir + QStringLiteral("/persons_%1.xml").arg(iSize);
        if (!ensureFile(strProgram, QStringLiteral("persons"), iSize, strFile))
        {
            aOut << "could not write " << strFile << "\n";
            return 1;
        }
        const Row aRow = measureRow(strProgram, strFile, iRepeat, true);
        bMeasured = bMeasured && aRow.bMeasured;
        aListRows.append(qMakePair(iSize, aRow));
        aOut << QString::asprintf("%7d  %7.1f | %6.0f/%-6.0f %7.0f | %6.0f/%-6.0f %7.0f | %6.0f/%-6.0f %7.0f | "
                                  "%6.0f/%-6.0f %7.0f | %13.2f %4.2f %5.2f | %12.2f %4.2f | %7.1f/%-7.1f | %14.1f\n",
                                  iSize, QFileInfo(strFile).size() / 1048576.0, aRow.aStream.fMs, aRow.aStream.fCpuMs,
                                  aRow.aStream.fPeakMB, aRow.aDom.fMs, aRow.aDom.fCpuMs, aRow.aDom.fPeakMB,
                                  aRow.aDocument.fMs, aRow.aDocument.fCpuMs, aRow.aDocument.fPeakMB, aRow.aLoad.fMs,
                                  aRow.aLoad.fCpuMs, aRow.aLoad.fPeakMB, aRow.fLoadRatio, aRow.fLoadCpuRatio,
                                  aRow.memoryRatio(), aRow.fDocumentRatio, aRow.fDocumentCpuRatio,
                                  aRow.modelMicroseconds(iSize), aRow.modelCpuMicroseconds(iSize),
                                  aRow.aLoad.fMs * 1000.0 / iSize);
        aOut.flush();
    }
    if (!aListRows.isEmpty())
    {
        // The bars hold at 100,000 persons; a run without that size says so
        // and shows them at its largest size.
        const int iLargest = aListRows.last().first;
        const Row& rLargest = aListRows.last().second;
        const Row& rSmallest = aListRows.first().second;
        const bool bAtLargest = bMeasured && iLargest >= 100000;
        const QString strWhere = iLargest >= 100000 ? QStringLiteral("at 100,000 persons")
                                                    : QStringLiteral("at %L1 persons (100,000 not measured)").arg(iLargest);
        aOut << "bar: " << strWhere
             << QString::asprintf(" full load <= 1.2 x DOM: wall %.2f %s, processor time %.2f %s\n", rLargest.fLoadRatio,
                                  verdict(bAtLargest, rLargest.fLoadRatio <= 1.2), rLargest.fLoadCpuRatio,
                                  verdict(bAtLargest, rLargest.fLoadCpuRatio <= 1.2));
        const double fGrowth = rLargest.fLoadCpuRatio / rSmallest.fLoadCpuRatio;
        aOut << "bar: load/DOM " << strWhere
             << QString::asprintf(" <= 1.1 x load/DOM at %d (cpu %.2f -> %.2f, x %.2f): %s\n", aListRows.first().first,
                                  rSmallest.fLoadCpuRatio, rLargest.fLoadCpuRatio, fGrowth,
                                  verdict(bAtLargest && aListRows.size() >= 2, fGrowth <= 1.1));
        aOut << "bar: document build " << strWhere
             << QString::asprintf(" <= 1.0 x the plain DOM parse: wall %.2f %s, processor time %.2f %s\n",
                                  rLargest.fDocumentRatio, verdict(bAtLargest, rLargest.fDocumentRatio <= 1.0),
                                  rLargest.fDocumentCpuRatio, verdict(bAtLargest, rLargest.fDocumentCpuRatio <= 1.0));
        aOut << "bar: peak memory " << strWhere
             << QString::asprintf(" <= 1.1 x the DOM's: %.2f %s\n", rLargest.memoryRatio(),
                                  verdict(bAtLargest, rLargest.memoryRatio() <= 1.1));
    }
    if (!aListRows.isEmpty())
    {
        QList<int> aListMeasured;
        for (const QPair<int, Row>& rRow : qAsConst(aListRows))
            aListMeasured.append(rRow.first);
        bMeasured = LoadCloseLoad::printRows(&aOut, strProgram, strDir, aListMeasured, iRepeat) && bMeasured;
    }
    bMeasured = measureShape(aOut, strProgram, strDir, iRepeat, QStringLiteral("children"),
                             QStringLiteral("one department with that many direct children:"),
                             aArguments.aListChildren, true) &&
                bMeasured;
    bMeasured = measureShape(aOut, strProgram, strDir, iRepeat, QStringLiteral("workgroups"),
                             QStringLiteral("workgroups of ten members each (and as many persons):"),
                             aArguments.aListWorkgroups, false) &&
                bMeasured;
    bMeasured = measureNotes(aOut, strProgram, strDir, iRepeat, aArguments.aListNotes) && bMeasured;
    aOut.flush();
    const bool bPerspectiveMeasured = BenchPerspective::printRows(
        &aOut, BenchPerspective::LOADING, aListSizes, strDir + QStringLiteral("/persons_%1.xml"), iRepeat);
    return bMeasured && bPerspectiveMeasured ? 0 : 1;
}
