/*
 * Checks that a look-up through the index gives the item that carries the universal ID, and null
 * where no item does. Each test takes a fresh MatrixFixture, brings its database into the wanted
 * state and builds the index after that, so the IDs are in place when the index is made. The
 * expected items come from the database's own look-up, from the fixture's accessors or from a list
 * that the test kept while inserting.
 */
#include "tst_PerspectiveLoadIndex.h"

#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "Matrix/PerspectiveLoadIndex.h"
#include "MatrixFixture.h"

#include <QtTest>

void TestPerspectiveLoadIndex::answersAsTheDatabase()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    const PerspectiveLoadIndex aIndex(pDB);
    for (const QString& strUNID : {QStringLiteral("unid-ann"), QStringLiteral("unid-bob"), QStringLiteral("unid-sales"),
                                   QStringLiteral("unid-team"), QStringLiteral("unid-mentor"),
                                   QStringLiteral("unid-beamer")})
    {
        // Being found is checked first, as the comparison below would also pass if both look-ups
        // gave null.
        QVERIFY2(aIndex.getItemByUniversalID(strUNID), qPrintable(strUNID));
        QCOMPARE(aIndex.getItemByUniversalID(strUNID), pDB->getItemByUniversalID(strUNID));
    }
    // Exact comparison: another case or a part of an ID is no ID.
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("UNID-ANN")), static_cast<Item*>(nullptr));
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("unid-an")), static_cast<Item*>(nullptr));
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("unknown")), static_cast<Item*>(nullptr));
    QCOMPARE(aIndex.getItemByUniversalID(QString()), static_cast<Item*>(nullptr));
    // A part of a longer text, as the cells hand it over.
    const QString strEntry = QStringLiteral("1;0;unid-bob;Smith;0;");
    // The view starts behind "1;0;" and spans the eight units of "unid-bob", so the look-up has to
    // respect the view's length and not run on into ";Smith".
    QCOMPARE(aIndex.getItemByUniversalID(QStringView(strEntry).mid(4, 8)), MatrixFixture::bob(pDB));
}

void TestPerspectiveLoadIndex::firstCarrierWins()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // A department that carries a person's ID: persons are searched first.
    MatrixFixture::sales(pDB)->setUNID(QStringLiteral("unid-ann"));
    // Built after the change of the ID: the department now answers to "unid-ann" like Ann, and
    // nothing carries "unid-sales" any more.
    const PerspectiveLoadIndex aIndex(pDB);
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("unid-ann")), static_cast<Item*>(MatrixFixture::ann(pDB)));
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("unid-ann")), pDB->getItemByUniversalID(QStringLiteral("unid-ann")));
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("unid-sales")), static_cast<Item*>(nullptr));
}

void TestPerspectiveLoadIndex::manyItems()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    QList<Person*> aListPersons;
    for (int i = 0; i < 500; ++i)
    {
        const QString strFirst = QStringLiteral("P%1").arg(i);
        Person* pPerson = new Person(pDB, strFirst, QString(), QStringLiteral("Many"),
                                     {strFirst + QStringLiteral(" Many")}, nullptr, nullptr, false, true, -1);
        // Every tenth without an ID: it is not in the index.
        if (i % 10 != 0)
            pPerson->setUNID(QStringLiteral("id-%1").arg(i));
        pDB->insertPersonSorted(pPerson, false, false);
        aListPersons.append(pPerson);
    }
    const PerspectiveLoadIndex aIndex(pDB);
    for (int i = 0; i < aListPersons.count(); ++i)
    {
        Item* pFound = aIndex.getItemByUniversalID(QStringLiteral("id-%1").arg(i));
        // The list keeps the order of inserting, so position and number agree: "id-11" must give
        // the person at position 11, while "id-10" must give null.
        QCOMPARE(pFound, i % 10 == 0 ? static_cast<Item*>(nullptr) : static_cast<Item*>(aListPersons.at(i)));
    }
    // The numbers end at 499, so this is the first one past them.
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("id-500")), static_cast<Item*>(nullptr));
}

void TestPerspectiveLoadIndex::idsTellApartByEveryUnit()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // IDs that differ only in their last unit, one that is another's start,
    // and one longer than 65,535 units (its length takes both halves of
    // what the index keeps of it).
    const QString strLong = QString(70000, QLatin1Char('x')) + QStringLiteral("-end");
    const QStringList strListIDs = {QStringLiteral("same-prefix-1"), QStringLiteral("same-prefix-2"),
                                    QStringLiteral("same-prefix-12"), strLong};
    QList<Person*> aListPersons;
    for (int i = 0; i < strListIDs.count(); ++i)
    {
        const QString strFirst = QStringLiteral("Q%1").arg(i);
        Person* pPerson = new Person(pDB, strFirst, QString(), QStringLiteral("Similar"),
                                     {strFirst + QStringLiteral(" Similar")}, nullptr, nullptr, false, true, -1);
        pPerson->setUNID(strListIDs.at(i));
        pDB->insertPersonSorted(pPerson, false, false);
        aListPersons.append(pPerson);
    }
    const PerspectiveLoadIndex aIndex(pDB);
    for (int i = 0; i < strListIDs.count(); ++i)
    {
        // Announcing a look-up changes no answer.
        aIndex.prefetchUnits(aIndex.prefetchPlace(strListIDs.at(i)));
        QCOMPARE(aIndex.getItemByUniversalID(strListIDs.at(i)), static_cast<Item*>(aListPersons.at(i)));
    }
    QCOMPARE(aIndex.getItemByUniversalID(QStringLiteral("same-prefix-")), static_cast<Item*>(nullptr));
    // The long ID without its "-end": 70,000 equal units are still no match.
    QCOMPARE(aIndex.getItemByUniversalID(QStringView(strLong).left(70000)), static_cast<Item*>(nullptr));
    // 65,540 units against the 70,004 of the ID: both lengths have 1 in their upper 16 bits and
    // differ in the lower ones, 4 against 4,468, so a comparison of the upper half alone would not
    // tell them apart.
    QCOMPARE(aIndex.getItemByUniversalID(QStringView(strLong).mid(0, 65536 + 4)), static_cast<Item*>(nullptr));
}
