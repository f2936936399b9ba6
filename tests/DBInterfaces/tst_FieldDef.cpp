/*
 * Checks how FieldDef cuts a definition at '#' into alternative names, marks one with '+' as
 * concatenated, and keeps a text default apart from a number default. The tests fill a FieldDef
 * through one of two setValues() forms, picked by whether the last argument is a QString or an
 * int, and read it back through the getters. Where a warning is part of the behaviour, a
 * LogCapture collects the log lines for checking.
 */
#include "tst_FieldDef.h"

#include "LogCapture.h"

#include "DBInterfaces/FieldDef.h"

#include <QtTest>

void TestFieldDef::emptyDefinition()
{
    const FieldDef aDef;
    QVERIFY(aDef.isEmpty());
    QVERIFY(aDef.getDefaultText().isEmpty());
    QCOMPARE(aDef.getFieldType(), FIELD_TYPE_TEXT);
    QCOMPARE(aDef.getNumber(), 0);
    // -1 stands for "no default number" here; 0 cannot, because numberForm() treats 0 as a real
    // default.
    QCOMPARE(aDef.getDefaultNumber(), -1);
    QVERIFY(!aDef.isConcatenate());
    QCOMPARE(aDef.getFlags(), 8);
    QVERIFY(!aDef.hasDefaultValue());
}

void TestFieldDef::splitting_data()
{
    QTest::addColumn<QString>("strDefinition");
    QTest::addColumn<QStringList>("strListNames");
    QTest::addColumn<bool>("bConcatenate");

    QTest::newRow("one name") << "Comments" << QStringList{"Comments"} << false;
    QTest::newRow("two alternatives") << "Capacity#MaxUnits" << QStringList{"Capacity", "MaxUnits"} << false;
    QTest::newRow("empty gives one empty name") << "" << QStringList{""} << false;
    QTest::newRow("single hash gives two empty names") << "#" << QStringList{"", ""} << false;
    QTest::newRow("trailing hash keeps empty last") << "Unit#" << QStringList{"Unit", ""} << false;
    // The '#' splits and the '+' does not, so the first name keeps its '+'. One '+' marks the
    // whole definition, although FullName has none.
    QTest::newRow("plus joins, stays in the name") << "FirstName+LastName#FullName"
                                                   << QStringList{"FirstName+LastName", "FullName"} << true;
}

void TestFieldDef::splitting()
{
    QFETCH(QString, strDefinition);
    QFETCH(QStringList, strListNames);
    QFETCH(bool, bConcatenate);

    FieldDef aText;
    aText.setValues(strDefinition, FIELD_TYPE_TEXT, 0, QString());
    QCOMPARE(aText.getFieldNames(), strListNames);
    QCOMPARE(aText.isConcatenate(), bConcatenate);

    FieldDef aNumber;
    // The int 0 selects the number form, which must split exactly as the text form above does.
    aNumber.setValues(strDefinition, FIELD_TYPE_NUMBER, 1, 0);
    QCOMPARE(aNumber.getFieldNames(), strListNames);
    QCOMPARE(aNumber.isConcatenate(), bConcatenate);
}

void TestFieldDef::fieldNameOutOfRange()
{
    FieldDef aDef;
    aDef.setValues(QStringLiteral("Capacity#MaxUnits"), FIELD_TYPE_NUMBER, -1, 0);
    LogCapture aLog;
    QCOMPARE(aDef.getFieldName(1), QStringLiteral("MaxUnits"));
    QVERIFY(aLog.lines().isEmpty());
    // Two names give the valid indexes 0 and 1, so 2 is the first one past the end. It yields an
    // empty name and a warning instead of an assertion.
    QCOMPARE(aDef.getFieldName(2), QString());
    QVERIFY2(aLog.contains("WARN", "Out of range: 2"), qPrintable(aLog.lines().join('\n')));
    QCOMPARE(aDef.getFieldName(-1), QString());
    QVERIFY(aLog.contains("WARN", "Out of range: -1"));
}

void TestFieldDef::textFormKeepsTypeAndDefault()
{
    FieldDef aDef;
    // The text form takes the field type from its argument, so it serves FIELD_TYPE_NAMES as well
    // as plain text.
    aDef.setValues(QStringLiteral("Form"), FIELD_TYPE_NAMES, 7, QStringLiteral("Unit"));
    QCOMPARE(aDef.getFieldType(), FIELD_TYPE_NAMES);
    QCOMPARE(aDef.getNumber(), 7);
    QCOMPARE(aDef.getDefaultText(), QStringLiteral("Unit"));
    QCOMPARE(aDef.getDefaultNumber(), -1);
    QVERIFY(aDef.hasDefaultValue());

    FieldDef aOne;
    aOne.setValues(QStringLiteral("Status"), FIELD_TYPE_TEXT, 0, QStringLiteral("1"));
    QVERIFY(aOne.hasDefaultValue());
    FieldDef aNone;
    // For a text type the default counts as present only when there is text: "1" above does, a
    // null string does not.
    aNone.setValues(QStringLiteral("Status"), FIELD_TYPE_TEXT, 0, QString());
    QVERIFY(!aNone.hasDefaultValue());

    // A later text form resets the default number and the concatenation mark;
    // a later number form leaves the default text.
    FieldDef aReused;
    aReused.setValues(QStringLiteral("A+B"), FIELD_TYPE_NUMBER, 20, 5);
    aReused.setValues(QStringLiteral("C"), FIELD_TYPE_TEXT, 0, QStringLiteral("x"));
    QCOMPARE(aReused.getDefaultNumber(), -1);
    QVERIFY(!aReused.isConcatenate());
    QCOMPARE(aReused.getFieldType(), FIELD_TYPE_TEXT);
    // The default number goes 5, -1, 3 over the three calls, while "x" from the second call
    // survives the third.
    aReused.setValues(QStringLiteral("D"), FIELD_TYPE_NUMBER, 1, 3);
    QCOMPARE(aReused.getDefaultText(), QStringLiteral("x"));
    QCOMPARE(aReused.getDefaultNumber(), 3);
}

void TestFieldDef::numberForm()
{
    FieldDef aDef;
    aDef.setValues(QStringLiteral("zoom"), FIELD_TYPE_NUMBER, 5, 100);
    aDef.setFlags(0x448);
    QCOMPARE(aDef.getFieldType(), FIELD_TYPE_NUMBER);
    QCOMPARE(aDef.getNumber(), 5);
    QCOMPARE(aDef.getDefaultNumber(), 100);
    QCOMPARE(aDef.getFlags(), 0x448);
    QVERIFY(aDef.getDefaultText().isEmpty());

    FieldDef aZero;
    aZero.setValues(QStringLiteral("PosX"), FIELD_TYPE_NUMBER, 0, 0);
    // Zero is a valid default for a number field, so the value must not be used to decide whether
    // one exists.
    QVERIFY(aZero.hasDefaultValue());
}

void TestFieldDef::hasDefaultValue_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<bool>("bHasDefault");
    // The test passes the number 1 and no text. Types 0, 1, 2 and 7 go by the text and report
    // false; types 3 to 6 go by the number and report true.
    QTest::newRow("text") << 0 << false;
    QTest::newRow("text list") << 1 << false;
    QTest::newRow("names (department icon with a mapping file)") << 2 << false;
    QTest::newRow("number") << 3 << true;
    QTest::newRow("type 4") << 4 << true;
    QTest::newRow("type 5") << 5 << true;
    QTest::newRow("type 6") << 6 << true;
    QTest::newRow("rich text") << 7 << false;
    QTest::newRow("unknown type") << 8 << false;
}

void TestFieldDef::hasDefaultValue()
{
    QFETCH(int, iType);
    QFETCH(bool, bHasDefault);
    FieldDef aDef;
    // The cast lets the last row pass 8, a value the warning below reports as unhandled.
    aDef.setValues(QStringLiteral("X"), static_cast<FIELD_TYPE>(iType), 0, 1);
    LogCapture aLog;
    QCOMPARE(aDef.hasDefaultValue(), bHasDefault);
    if (iType > 7)
        QVERIFY(aLog.contains("WARN", QStringLiteral("Unhandled eFieldType: %1").arg(iType)));
}
