// The model that loading builds, compared line by line with the model that
// the same files gave before the loading passes were made faster: counts,
// names, memberships, parents, sibling order, marks and missing names must
// not change. The references are in data/*.model.txt; with the environment
// variable QM_WRITE_MODEL_REFERENCE set, the test writes them instead (only
// for a deliberate change of the model).

#include "TestSupport.h"

#include "ModelDump.h"
#include "tst_LoadingPasses.h"

#include "Databases/Databases.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace
{
QString dataFile(const QString& strName)
{
    return QStringLiteral(QM_TEST_DATA_DIR) + QLatin1Char('/') + strName;
}

QStringList readLines(const QString& strFile)
{
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    QTextStream aStream(&aFile);
    aStream.setCodec("UTF-8");
    QStringList strList;
    while (!aStream.atEnd())
        strList << aStream.readLine();
    return strList;
}

bool writeLines(const QString& strFile, const QStringList& strList)
{
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream aStream(&aFile);
    aStream.setCodec("UTF-8");
    for (const QString& strLine : strList)
        aStream << strLine << '\n';
    aStream.flush();
    return aStream.status() == QTextStream::Ok;
}
} // namespace

class TestLoadedModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }
    void cleanup()
    {
        aDatabases.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void modelIsTheOneLoadedBefore_data()
    {
        QTest::addColumn<QString>("strFixture");
        QTest::newRow("the sample organisation") << QStringLiteral("Sample");
        QTest::newRow("sibling orders, plain names, workgroup parents") << QStringLiteral("Structure");
        QTest::newRow("many siblings with references of every kind") << QStringLiteral("Siblings");
    }
    void modelIsTheOneLoadedBefore()
    {
        QFETCH(QString, strFixture);
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(dataFile(strFixture + QStringLiteral(".xml")));
        QVERIFY(pOrgaDB);
        const QStringList strListLines = ModelDump::lines(pOrgaDB);
        const QString strReference = dataFile(strFixture + QStringLiteral(".model.txt"));
        if (qEnvironmentVariableIsSet("QM_WRITE_MODEL_REFERENCE"))
        {
            QVERIFY(writeLines(strReference, strListLines));
            QSKIP("reference written");
        }
        const QStringList strListExpected = readLines(strReference);
        QVERIFY2(!strListExpected.isEmpty(), qPrintable(QStringLiteral("no reference: ") + strReference));
        const int iCommon = qMin(strListLines.size(), strListExpected.size());
        for (int i = 0; i < iCommon; ++i)
        {
            if (strListLines.at(i) != strListExpected.at(i))
            {
                // The item the line belongs to, for the message.
                QString strItem;
                for (int j = i; j >= 0 && strItem.isEmpty(); --j)
                    if (!strListExpected.at(j).startsWith(QLatin1Char(' ')))
                        strItem = strListExpected.at(j);
                QFAIL(qPrintable(QStringLiteral("line %1 (%2):\n   loaded: %3\n expected: %4")
                                     .arg(i + 1)
                                     .arg(strItem, strListLines.at(i), strListExpected.at(i))));
            }
        }
        QCOMPARE(strListLines.size(), strListExpected.size());
    }

private:
    Databases aDatabases;
};

QM_TEST_MAIN_MULTI(TestLoadedModel, TestLoadingPasses)

#include "tst_LoadedModel.moc"
