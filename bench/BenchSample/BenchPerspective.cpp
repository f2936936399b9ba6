#include "BenchPerspective.h"

#include "BenchSample.h"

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

#include <time.h>

#include <memory>

namespace
{
double cpuMs()
{
    timespec aTime = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &aTime);
    return double(aTime.tv_sec) * 1000.0 + double(aTime.tv_nsec) / 1e6;
}

struct Fastest
{
    double fWallMs = -1;
    double fCpuMs = -1;
    void keep(double fWall, double fCpu)
    {
        fWallMs = fWallMs < 0 ? fWall : qMin(fWallMs, fWall);
        fCpuMs = fCpuMs < 0 ? fCpu : qMin(fCpuMs, fCpu);
    }
};

// The save of the perspective into a record of a new XML database, and the
// read of that record into a new perspective, each the fastest of iRepeat.
bool measure(OrganizationDB* pOrgaDB, Perspective* pPerspective, const QString& strScratch, int iRepeat,
             Fastest* pSave, Fastest* pLoad, int* piCells)
{
    for (int iRun = 0; iRun < iRepeat; ++iRun)
    {
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strScratch, nullptr));
        if (!pDatabase)
            return false;
        DBTable* pTable = pDatabase->openTable(DB_TABLE_PERSPECTIVES, QStringLiteral("Perspectives"), true);
        QElapsedTimer aTimer;
        aTimer.start();
        double fCpu = cpuMs();
        pPerspective->setComments(QStringLiteral("run %1").arg(iRun));
        if (!pPerspective->save(pDatabase.get(), pTable, true, false))
            return false;
        pSave->keep(double(aTimer.nsecsElapsed()) / 1e6, cpuMs() - fCpu);

        DataSet* pRecord = pTable->getFirstDocument();
        if (!pRecord)
            return false;
        std::unique_ptr<DataSet> pOwned(pRecord);
        std::unique_ptr<Perspective> pRead(new Perspective(pOrgaDB, QString(), pPerspective->getKey()));
        aTimer.restart();
        fCpu = cpuMs();
        if (!pRead->loadFromDataSet(pRecord, true, true))
            return false;
        pLoad->keep(double(aTimer.nsecsElapsed()) / 1e6, cpuMs() - fCpu);
        *piCells = pRead->getMatrix()->countItems();
    }
    return true;
}
} // namespace

bool BenchPerspective::printRows(QTextStream* pOut, MODE eMode, const QList<int>& aListSizes,
                                 const QString& strSampleFile, int iRepeat)
{
    QTextStream& rOut = *pOut;
    const char* pszWhat = eMode == LOADING ? "load" : "save";
    rOut << "\none perspective with every person on its Y axis, " << pszWhat
         << " of its record: fastest of " << iRepeat << "\n";
    rOut << "persons |   cells | " << pszWhat << " ms (cpu)      | us/cell (cpu)   | growth (cpu)\n";
    QTemporaryDir aScratchDir;
    double fFirstPerCell = -1;
    double fFirstPerCellCpu = -1;
    double fWorstGrowth = 0;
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
        Fastest aSave;
        Fastest aLoad;
        int iCells = 0;
        const bool bMeasured = measure(pOrgaDB, pPerspective, aScratchDir.path() + QStringLiteral("/scratch.xml"),
                                       iRepeat, &aSave, &aLoad, &iCells);
        pOrgaDB->close(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!bMeasured || iCells != aListPersons.count())
        {
            rOut << "the perspective could not be measured at " << iPersons << " persons\n";
            return false;
        }
        const Fastest& rTimes = eMode == LOADING ? aLoad : aSave;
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
        fWorstGrowth = qMax(fWorstGrowth, qMin(fGrowth, fGrowthCpu));
        rOut << QString::asprintf("%7d | %7d | %7.1f (%7.1f) | %6.2f (%6.2f) | %4.2f (%4.2f)\n", iPersons, iCells,
                                  rTimes.fWallMs, rTimes.fCpuMs, fPerCell, fPerCellCpu, fGrowth, fGrowthCpu);
        rOut.flush();
    }
    // Linear: the cost per cell at the largest size is that of the smallest,
    // with a margin for the noise of a shared machine.
    const bool bMet = aListSizes.size() >= 2 && fWorstGrowth <= 1.5;
    rOut << "bar (" << pszWhat << " of the perspective grows no faster than linearly: cost per cell <= 1.5 x that "
         << "of the smallest size): " << (aListSizes.size() < 2 ? "NOT measured" : (bMet ? "met" : "NOT met")) << "\n";
    return true;
}
