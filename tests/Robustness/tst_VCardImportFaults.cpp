#include "tst_VCardImportFaults.h"

#include "Items/Person.h"
#include "LogCapture.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QtTest>
#include <memory>

namespace
{
QString dataFile(const char* pszName)
{
    return QStringLiteral(QM_TEST_DATA_DIR "/") + QLatin1String(pszName);
}
} // namespace

void TestVCardImportFaults::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestVCardImportFaults::cardWithoutFullName_data()
{
    QTest::addColumn<QString>("strFile");
    QTest::addColumn<int>("iPersons");
    QTest::addColumn<int>("iFailed");
    // The name comes from the N line while the person is being built; it
    // must not enter the collection before its card was accepted.
    QTest::newRow("accepted: one person, not two") << "vcard-no-fn.vcf" << 1 << 0;
    // The short name "Bob (work)" is refused: the card fails and leaves
    // nothing behind (before, a deleted person stayed in the list).
    QTest::newRow("refused nickname: nobody") << "vcard-no-fn-refused.vcf" << 0 << 1;
}

void TestVCardImportFaults::cardWithoutFullName()
{
    QFETCH(QString, strFile);
    QFETCH(int, iPersons);
    QFETCH(int, iFailed);
    std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
    int iFailedCards = 0;
    const QList<Item*> aListItems = pOrgaDB->importVCFile(dataFile(qPrintable(strFile)), &iFailedCards);
    QCOMPARE(aListItems.count(), iPersons);
    QCOMPARE(iFailedCards, iFailed);
    QCOMPARE(pOrgaDB->getPersons().count(), iPersons);
    QCOMPARE(pOrgaDB->getPersons().getMembersAsList().count(), iPersons);
    if (iPersons)
    {
        Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(0));
        QCOMPARE(pPerson, static_cast<Person*>(aListItems.first()));
        QCOMPARE(pPerson->getFirstFullName(), QStringLiteral("x"));
        QVERIFY(pPerson->isNew());
    }
    // Walking the collection and closing the database read every listed
    // person: under the address sanitizer a freed one is reported here.
    for (int i = 0; i < pOrgaDB->getPersons().count(); ++i)
        QVERIFY(!pOrgaDB->getPersons().at(i)->getDisplayName().isEmpty());
}

void TestVCardImportFaults::fileEndsInsideACard()
{
    std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
    LogCapture aLog;
    const QString strFile = dataFile("vcard-ends-inside.vcf");
    // The complete cards are imported; the cut one is reported.
    QVERIFY(!pOrgaDB->importVCFiles(QStringList{strFile}));
    QCOMPARE(pOrgaDB->getPersons().count(), 2);
    QVERIFY(pOrgaDB->getPersonByFullName(QStringLiteral("Anna Lind"), false));
    QVERIFY(pOrgaDB->getPersonByFullName(QStringLiteral("Bo Berg"), false));
    QVERIFY(!pOrgaDB->getPersonByFullName(QStringLiteral("Carl Cut"), false));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Importing vCard Files..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The vCard file(s) have been imported.\n\nNewly created items:\nPersons: 2\n"
                            "\nThe file '%1' ends inside a card: 1 card(s) could not be read.")
                 .arg(strFile));
    QVERIFY(aLog.contains(QStringLiteral("WARN"),
                          QStringLiteral("The vCard file ends inside a card; cards not read: 1. File: ") + strFile));
}
