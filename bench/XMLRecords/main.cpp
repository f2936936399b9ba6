// Writes an XML database of N persons through the record layer, then reads it
// back record by record, every person field by id, and prints the times.
//   bench_xmlrecords [N] [directory]      (N defaults to 100000)

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

// The writing database lives in the inner block, so its object is destroyed before the same file
// is opened again for reading.
int main(int argc, char** argv)
{
    QCoreApplication aApplication(argc, argv);
    const QStringList strListArguments = aApplication.arguments();
    // toInt gives 0 for text that is not a number, so such an argument, like a negative count,
    // builds a database without persons.
    const int iCount = strListArguments.size() > 1 ? strListArguments.at(1).toInt() : 100000;
    const QString strDir = strListArguments.size() > 2 ? strListArguments.at(2) : QDir::tempPath();
    const QString strFile = strDir + QStringLiteral("/bench_xmlrecords.xml");
    QTextStream aOut(stdout);
    DBInterface aInterface(INTF_XML);

    QElapsedTimer aTimer;
    aTimer.start();
    {
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        for (int i = 0; i < iCount; ++i)
        {
            // The record object is owned for one pass of the loop only and is destroyed before the
            // next one is created.
            std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
            pRecord->saveTextField(2, QStringLiteral("First%1").arg(i));
            pRecord->saveTextField(4, QStringLiteral("Last%1").arg(i));
            pRecord->saveTextField(24, QStringLiteral("person%1@example.org").arg(i));
            pRecord->saveTextField(25, QStringLiteral("+49 30 %1").arg(i));
            pRecord->saveTextField(16, QStringLiteral("Some comments about person %1").arg(i));
            pRecord->saveTextList(6, QStringLiteral("Department"), QStringList{QStringLiteral("Sales"), QStringLiteral("Support")}, true);
            // The workgroup repeats every 100 persons: person 250 joins "Team 50".
            pRecord->saveTextList(9, QStringLiteral("Workgroup"), QStringList(QStringLiteral("Team %1").arg(i % 100)), true);
            pRecord->saveNumberFieldInt(50, i % 7, 3);
            // The two fields that follow go inside the CostRates tag, so they must stay between
            // this call and closeSubTag. The read loop opens the same tag to fetch field 58 from
            // there.
            pRecord->openSubTag(QStringLiteral("CostRates"), true, false);
            pRecord->saveTextField(58, QStringLiteral("EUR"));
            pRecord->saveNumberFieldDouble(67, 85.5, 2, 0.0);
            pRecord->closeSubTag(QStringLiteral("CostRates"));
        }
        // restart returns the elapsed time and starts again from zero, which keeps building the
        // records apart from closing the database.
        const qint64 iBuilt = aTimer.restart();
        pDatabase->close();
        // The second restart ends the timing of close, and the size is whole KB: 2047 bytes print
        // as 1.
        aOut << "built " << iCount << " records: " << iBuilt << " ms, written: " << aTimer.restart() << " ms, "
             << QFileInfo(strFile).size() / 1024 << " KB\n";
    }

    // Drops the time spent on printing and on destroying the writing database, so that only
    // openDatabase counts as parsing.
    aTimer.restart();
    std::unique_ptr<DBDatabase> pDatabase(aInterface.openDatabase(QString(), strFile, QString(), nullptr, false));
    const qint64 iParsed = aTimer.restart();
    DBTable* pTable = pDatabase->loadPersonsTable(false);
    int iRecords = 0;
    // Sums up what the reads return, so each result is used. Field 50 adds its value, not a
    // length.
    qint64 iCharacters = 0;
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        ++iRecords;
        pRecord->isThisAPerson();
        // Ids 0 to 71 include many that the writer never set, so looking up an absent field is
        // part of the measured time.
        for (int iField = 0; iField < 72; ++iField)
            iCharacters += pRecord->loadTextField(iField).size();
        iCharacters += pRecord->loadTextList2(6).size() + pRecord->loadNumberFieldInt(50);
        pRecord->openSubTag(QStringLiteral("CostRates"), false, false);
        iCharacters += pRecord->loadTextField(58).size();
        pRecord->closeSubTag(QStringLiteral("CostRates"));
    }
    aOut << "parsed: " << iParsed << " ms, read " << iRecords << " records (" << iCharacters
         << " characters): " << aTimer.elapsed() << " ms\n";
    return 0;
}
