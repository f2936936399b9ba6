/*
 * Builds a RecentThing from a semicolon-separated key and compares the interface type and item
 * kind it reports with the expected enumeration values, so that a number without a meaning ends as
 * the unknown value.
 */
#include "tst_RecentKeyFaults.h"

#include "RecentThings/RecentThing.h"

#include <QtTest>

void TestRecentKeyFaults::numbersOutOfRange_data()
{
    // The expected values travel as int, so the enumerations need no registration as test data
    // types.
    QTest::addColumn<QString>("strKey");
    QTest::addColumn<int>("iInterfaceType");
    QTest::addColumn<int>("iItemType");
    QTest::newRow("XML database") << "Sample;/data/Sample.xml;;3;00FF" << int(INTF_XML) << int(ORGA_ITEM_UNKNOWN);
    // Found by fuzzing: the number was taken as an interface type as it
    // stood, a value the enumeration does not have.
    QTest::newRow("interface -42") << "Sample;/data/Sample.xml;;-42;00FF" << int(INTF_UNKNOWN)
                                   << int(ORGA_ITEM_UNKNOWN);
    QTest::newRow("interface 7") << "Sample;/data/Sample.xml;;7;00FF" << int(INTF_UNKNOWN) << int(ORGA_ITEM_UNKNOWN);
    QTest::newRow("item kind 1000") << "Ann;/data/Sample.xml;;3;00FF;Ann;;1000" << int(INTF_XML)
                                    << int(ORGA_ITEM_UNKNOWN);
    // The counterpart to 1000: kind 4 is in range and must come through as a department, not as
    // unknown.
    QTest::newRow("item kind 4") << "Sales;/data/Sample.xml;;0;00FF;Sales;;4" << int(INTF_NOTES)
                                 << int(ORGA_ITEM_DEPARTMENT);
}

void TestRecentKeyFaults::numbersOutOfRange()
{
    QFETCH(QString, strKey);
    QFETCH(int, iInterfaceType);
    QFETCH(int, iItemType);
    const RecentThing aThing(strKey, HGT_RECENT_DATABASES);
    QCOMPARE(int(aThing.getInterfaceType()), iInterfaceType);
    QCOMPARE(int(aThing.getOrgaItemType()), iItemType);
}
