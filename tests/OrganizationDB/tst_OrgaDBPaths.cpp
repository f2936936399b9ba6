/*
 * Checks how department paths are brought into the internal form, how they are split into levels
 * and how workgroup paths are shortened. The internal form has no empty levels and no stray blanks
 * or delimiters at the ends, except one appended on request. The delimiter is a backslash unless a
 * mapper sets another, so one test loads such a mapper before converting. The two tests with data
 * rows check one path per row on a database of their own.
 */
#include "tst_OrgaDBPaths.h"

#include "OrgaDBFixture.h"

#include <QtTest>

void TestOrgaDBPaths::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestOrgaDBPaths::internalForm_data()
{
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<bool>("bCutLastLevel");
    QTest::addColumn<bool>("bAppendDelimiter");
    QTest::addColumn<QString>("strResult");
    // The input has a delimiter in front, a doubled one in the middle, and a blank and a delimiter
    // at the end. All of them go, which leaves "Sales\East"; the second row then gets one clean
    // delimiter appended.
    const QString strUntidy = QStringLiteral("\\Sales\\\\East \\");
    QTest::newRow("leading, doubled and trailing delimiters") << strUntidy << false << false
                                                              << QStringLiteral("Sales\\East");
    QTest::newRow("with appended delimiter") << strUntidy << false << true << QStringLiteral("Sales\\East\\");
    QTest::newRow("cut the last level") << QStringLiteral("Sales\\East\\Berlin") << true << false
                                        << QStringLiteral("Sales\\East");
    // Cutting the only level leaves nothing, and an empty result gets no delimiter although
    // bAppendDelimiter is true.
    QTest::newRow("one level has nothing to cut") << QStringLiteral("Sales") << true << true << QString();
    // A semicolon does not separate levels but turns into a comma. The blanks around the backslash
    // are removed, while those beside the comma stay: "Sales , Marketing\East".
    QTest::newRow("blanks around delimiters, semicolon")
        << QStringLiteral(" Sales ; Marketing \\  East ") << false << false << QStringLiteral("Sales , Marketing\\East");
    QTest::newRow("line feed separates levels") << QStringLiteral("Sales\nEast") << false << false
                                                << QStringLiteral("Sales\\East");
    QTest::newRow("a dot alone is no path") << QStringLiteral(".") << false << true << QString();
    QTest::newRow("only delimiters") << QStringLiteral("\\\\\\") << false << false << QString();
    // The platform's directory separator is no department delimiter.
    QTest::newRow("slash stays a character") << QStringLiteral("R/D\\Lab") << false << false
                                             << QStringLiteral("R/D\\Lab");
}

void TestOrgaDBPaths::internalForm()
{
    QFETCH(QString, strPath);
    QFETCH(bool, bCutLastLevel);
    QFETCH(bool, bAppendDelimiter);
    QFETCH(QString, strResult);
    OrgaDBFixture aFixture;
    QCOMPARE(aFixture.db()->convertDepartmentPathToKTInternal(strPath, bCutLastLevel, bAppendDelimiter), strResult);
}

void TestOrgaDBPaths::internalFormWithOwnDelimiter()
{
    OrgaDBFixture aFixture;
    // The mapper has to be loaded before the conversions below, as its second line makes "|" the
    // delimiter in place of the backslash.
    QVERIFY(aFixture.useMapper({QStringLiteral("ViewUnits=(Units)"), QStringLiteral("UnitPathDelimiter=|")}));
    OrganizationDB* pDB = aFixture.db();
    QCOMPARE(pDB->convertDepartmentPathToKTInternal(QStringLiteral("|Sales||East|"), false, true),
             QStringLiteral("Sales|East|"));
    // A backslash is then an ordinary character of a name.
    QCOMPARE(pDB->convertDepartmentPathToKTInternal(QStringLiteral("A\\B|C"), true, false), QStringLiteral("A\\B"));
    // This method is told the delimiter by its caller, who therefore has to ask the database for
    // the current one.
    QCOMPARE(pDB->getDepartmentsOfPathWithPaths(QStringLiteral("A|B"), pDB->getDepartmentPathDelimiter()),
             QStringList({QStringLiteral("A"), QStringLiteral("A|B")}));
}

void TestOrgaDBPaths::internalFormOfLists()
{
    OrgaDBFixture aFixture;
    // Sorted ignoring case (the backslash before letters), without duplicates;
    // only the entries that changed are answered.
    const QStringList strListResult = aFixture.db()->convertDepartmentPathsToKTInternal(
        {QStringLiteral("\\Sales\\"), QStringLiteral("Admin"), QStringLiteral("\\Sales\\"), QString(),
         QStringLiteral("Board\\\\IT")},
        true, true);
    // Two of the five entries are left. "Admin" already had the internal form, the second
    // "\Sales\" is a duplicate and the empty one gives nothing. Sales stands before Board because
    // the texts were sorted as passed in, with the leading backslash.
    QCOMPARE(strListResult, QStringList({QStringLiteral("Sales"), QStringLiteral("Board\\IT")}));
}

void TestOrgaDBPaths::levelsOfPath_data()
{
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QStringList>("strListLevels");
    // Each level is given with the whole path down to it, from the top to the bottom.
    QTest::newRow("three levels") << QStringLiteral("A\\B\\C")
                                  << QStringList({QStringLiteral("A"), QStringLiteral("A\\B"), QStringLiteral("A\\B\\C")});
    QTest::newRow("one level") << QStringLiteral("Sales") << QStringList({QStringLiteral("Sales")});
    // Delimiters at the ends or in a row neither add a level nor get into the results: "\A\\B\"
    // gives "A" and "A\B".
    QTest::newRow("empty parts skipped") << QStringLiteral("\\A\\\\B\\")
                                         << QStringList({QStringLiteral("A"), QStringLiteral("A\\B")});
    QTest::newRow("empty") << QString() << QStringList();
}

void TestOrgaDBPaths::levelsOfPath()
{
    QFETCH(QString, strPath);
    QFETCH(QStringList, strListLevels);
    OrgaDBFixture aFixture;
    QCOMPARE(aFixture.db()->getDepartmentsOfPathWithPaths(strPath, QLatin1Char('\\')), strListLevels);
}

void TestOrgaDBPaths::shortenWorkgroupPaths()
{
    OrgaDBFixture aFixture;
    // Five entries shrink to two names: "A" stays, "A\B" gives "B", and the deeper paths and the
    // empty entry add nothing further, neither "C" nor "D".
    QCOMPARE(aFixture.db()->shortenWorkgroupPaths({QStringLiteral("A"), QStringLiteral("A\\B"),
                                                   QStringLiteral("A\\B\\C"), QString(),
                                                   QStringLiteral("A\\B\\C\\D")}),
             QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}
