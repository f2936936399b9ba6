#include "BenchPerspective.h"

#include "BenchSample.h"
#include "BenchTimes.h"

#include "Databases/Databases.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Items/Item.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>


#include <memory>
#include <vector>

namespace
{
using BenchTimes::Fastest;

// Leaves the processor's caches (and its address translations) holding
// none of the benchmark's data: a buffer far beyond the last-level cache a
// core reaches is written through (on the benchmark machine 32 MB did not
// empty it; 256 MB empties it as well as 1 GB).
void evictCaches()
{
    static std::vector<char> aBuffer(size_t(256) << 20, 0);
    for (size_t i = 0; i < aBuffer.size(); i += 64)
        ++aBuffer[i];
}

// Reads the record into a new perspective; false when that fails or not
// every cell came back.
bool timedLoad(OrganizationDB* pOrgaDB, const QString& strKey, DataSet* pRecord, int iCells, Fastest* pLoad)
{
    std::unique_ptr<Perspective> pRead(new Perspective(pOrgaDB, QString(), strKey));
    QElapsedTimer aTimer;
    aTimer.start();
    const double fCpu = BenchTimes::processorMs();
    if (!pRead->loadFromDataSet(pRecord, true, true))
        return false;
    pLoad->keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
    return pRead->getMatrix()->countItems() == iCells;
}

// A new XML database with its perspectives table, for one save.
struct Scratch
{
    std::unique_ptr<DBDatabase> pDatabase;
    DBTable* pTable = nullptr;
    bool open(DBInterface* pInterface, const QString& strFile)
    {
        pDatabase.reset(pInterface->createDatabase(QString(), strFile, nullptr));
        pTable = pDatabase ? pDatabase->openTable(DB_TABLE_PERSPECTIVES, QStringLiteral("Perspectives"), true) : nullptr;
        return pTable;
    }
};

bool timedSave(Perspective* pPerspective, Scratch* pScratch, int iRun, Fastest* pSave)
{
    QElapsedTimer aTimer;
    aTimer.start();
    const double fCpu = BenchTimes::processorMs();
    pPerspective->setComments(QStringLiteral("run %1").arg(iRun));
    if (!pPerspective->save(pScratch->pDatabase.get(), pScratch->pTable, true, false))
        return false;
    pSave->keep(double(aTimer.nsecsElapsed()) / 1e6, BenchTimes::processorMs() - fCpu);
    return true;
}

// The save of the perspective into a record of a new XML database, and the
// read of that record into a new perspective, each the fastest of iRepeat.
// The one that eMode measures is timed twice: right after the other (the
// save after the last round's read, the read right after its save), when a
// small perspective and its database still lie in the caches, and once more
// after the caches were emptied (pCold), as a large one always finds them.
bool measure(BenchPerspective::MODE eMode, OrganizationDB* pOrgaDB, Perspective* pPerspective,
             const QString& strScratch, int iRepeat, Fastest* pSave, Fastest* pLoad, Fastest* pCold)
{
    const int iCells = pPerspective->getMatrix()->countItems();
    for (int iRun = 0; iRun < iRepeat; ++iRun)
    {
        DBInterface aInterface(INTF_XML);
        Scratch aScratch;
        if (!aScratch.open(&aInterface, strScratch) || !timedSave(pPerspective, &aScratch, iRun, pSave))
            return false;
        if (eMode == BenchPerspective::SAVING)
        {
            Scratch aColdScratch;
            if (!aColdScratch.open(&aInterface, strScratch + QStringLiteral(".cold")))
                return false;
            evictCaches();
            if (!timedSave(pPerspective, &aColdScratch, iRun, pCold))
                return false;
        }
        DataSet* pRecord = aScratch.pTable->getFirstDocument();
        if (!pRecord)
            return false;
        std::unique_ptr<DataSet> pOwned(pRecord);
        if (!timedLoad(pOrgaDB, pPerspective->getKey(), pRecord, iCells, pLoad))
            return false;
        if (eMode == BenchPerspective::LOADING)
        {
            evictCaches();
            if (!timedLoad(pOrgaDB, pPerspective->getKey(), pRecord, iCells, pCold))
                return false;
        }
    }
    return true;
}
} // namespace

namespace
{
// The cost per cell of one kind of timing over the sizes, and its growth
// from the smallest size.
struct Growth
{
    double fFirstPerCell = -1;
    double fFirstPerCellCpu = -1;
    double fWorst = 0;
    // The row's text: us/cell (cpu) | growth (cpu).
    QString add(const Fastest& rTimes, int iCells)
    {
        const double fPerCell = rTimes.fWallMs * 1000.0 / qMax(1, iCells);
        const double fPerCellCpu = rTimes.fCpuMs * 1000.0 / qMax(1, iCells);
        if (fFirstPerCell < 0)
        {
            fFirstPerCell = fPerCell;
            fFirstPerCellCpu = fPerCellCpu;
        }
        const double fGrowth = fPerCell / fFirstPerCell;
        const double fGrowthCpu = fPerCellCpu / fFirstPerCellCpu;
        // The steadier of the two figures counts: other work only adds time.
        fWorst = qMax(fWorst, qMin(fGrowth, fGrowthCpu));
        return QString::asprintf("%6.2f (%6.2f) | %4.2f (%4.2f)", fPerCell, fPerCellCpu, fGrowth, fGrowthCpu);
    }
};
} // namespace

bool BenchPerspective::printRows(QTextStream* pOut, MODE eMode, const QList<int>& aListSizes,
                                 const QString& strSampleFile, int iRepeat)
{
    QTextStream& rOut = *pOut;
    const bool bLoading = eMode == LOADING;
    const char* pszWhat = bLoading ? "load" : "save";
    rOut << "\none perspective with every person on its Y axis, " << pszWhat
         << " of its record: fastest of " << iRepeat << "\n";
    rOut << (bLoading ? "(right after its save" : "(right after the last read")
         << ": a small perspective and database still lie in the caches; cold: once more after the caches were "
            "emptied, as a large one always finds them)\n"
         << "persons |   cells | " << pszWhat << " ms (cpu)      | us/cell (cpu)   | growth (cpu) | cold ms (cpu)      | "
         << "us/cell (cpu)   | growth (cpu)\n";
    QTemporaryDir aScratchDir;
    Growth aGrowth;
    Growth aColdGrowth;
    for (const int iPersons : aListSizes)
    {
        const QString strSample = strSampleFile.arg(iPersons);
        QString strError;
        if (!BenchSample::ensure(strSample, iPersons, &strError))
        {
            rOut << "could not write " << strSample << ": " << strError << "\n";
            return false;
        }
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strSample);
        if (!pOrgaDB)
        {
            rOut << "could not load " << strSample << "\n";
            return false;
        }
        Perspective* pPerspective =
            pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Everybody"), QStringLiteral("bench-everybody"));
        const QList<Item*> aListPersons = pOrgaDB->getPersons().getMembersAsList(true);
        for (int i = 0; i < aListPersons.count(); ++i)
            pPerspective->getMatrix()->put(new MatrixItem(aListPersons.at(i)), Cell(i + 1, 0));
        const int iCells = pPerspective->getMatrix()->countItems();
        Fastest aSave;
        Fastest aLoad;
        Fastest aCold;
        const bool bMeasured = iCells == aListPersons.count() &&
                               measure(eMode, pOrgaDB, pPerspective, aScratchDir.path() + QStringLiteral("/scratch.xml"),
                                       iRepeat, &aSave, &aLoad, &aCold);
        pOrgaDB->close(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!bMeasured)
        {
            rOut << "the perspective could not be measured at " << iPersons << " persons\n";
            return false;
        }
        const Fastest& rTimes = bLoading ? aLoad : aSave;
        rOut << QString::asprintf("%7d | %7d | %7.1f (%7.1f) | ", iPersons, iCells, rTimes.fWallMs, rTimes.fCpuMs)
             << aGrowth.add(rTimes, iCells) << QString::asprintf(" | %7.1f (%7.1f) | ", aCold.fWallMs, aCold.fCpuMs)
             << aColdGrowth.add(aCold, iCells) << "\n";
        rOut.flush();
    }
    // Linear: the cost per cell at the largest size is that of the smallest,
    // with a margin for the noise of a shared machine. Compared cold at
    // every size: the small sizes' warm caches are no cost per cell, and no
    // large size can have them.
    const bool bMet = aListSizes.size() >= 2 && aColdGrowth.fWorst <= 1.5;
    rOut << "bar (" << pszWhat << " of the perspective grows no faster than linearly: cost per cell <= 1.5 x that "
         << "of the smallest size, cold): " << (aListSizes.size() < 2 ? "NOT measured" : (bMet ? "met" : "NOT met"))
         << QString::asprintf(" (x %.2f; %s: x %.2f)\n", aColdGrowth.fWorst,
                              bLoading ? "right after the save" : "right after the read", aGrowth.fWorst);
    return true;
}
