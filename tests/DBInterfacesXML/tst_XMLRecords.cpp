/*
 * Checks how single records are kept in the DOM document of an XML database, from element names
 * and value formats to sections, lists and table walks. Writing tests mostly take an empty record
 * from newRecord(), write through the record's methods and then look at its DOM element directly.
 * Reading tests walk a table of a small file and compare what the record returns with fixed values
 * or with what XMLInterface reads from the same node. That comparison matters because a record
 * keeps an index of its fields, which has to follow changes made by itself, by other records and
 * by the document. Some data rows carry functions, so that one test body can run many sequences of
 * calls.
 */
#include "tst_XMLRecords.h"

#include "LogCapture.h"
#include "TestSupport.h"
#include "XMLTestHelpers.h"

#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QDomElement>
#include <QtTest>

#include <functional>
#include <memory>

using namespace XMLTestHelpers;

namespace
{
// Keeps a record together with the database whose document it works on. Members are destroyed in
// reverse order, so the record goes before the database; swapping the two declarations would
// reverse that.
struct NewRecord
{
    std::unique_ptr<DBDatabaseXML> pDatabase;
    std::unique_ptr<DataSetXML> pRecord;
};

// A new record of the kind in a new database, in the table of the type.
NewRecord newRecord(DATA_SET_TYPE eKind, DATABASE_TABLE_TYPE eTableType = DB_TABLE_UNSPECIFIED)
{
    NewRecord aNew;
    aNew.pDatabase = createDatabase(TestSupport::newEmptyDir(QStringLiteral("records")) + QStringLiteral("/orga.xml"));
    DBTable* pTable = aNew.pDatabase->openTable(eTableType, aNew.pDatabase->getTableNames(eTableType), true);
    DataSet* pDataSet = aNew.pDatabase->createDataSet(pTable, eKind, QStringLiteral("SomeForm"));
    // createDataSet returns the base class, while the tests also need the DOM access of
    // DataSetXML. The cast gives null for any other class.
    aNew.pRecord.reset(qobject_cast<DataSetXML*>(pDataSet));
    return aNew;
}

// A QDomElement is a handle to a shared node: what is appended or removed through it changes the
// record's document itself.
QDomElement element(DataSetXML* pRecord) { return pRecord->getDomNode().toElement(); }

// Text, comments and other non-element nodes are left out; repeated names stay in, in document
// order, so both duplicates and order can be checked.
QStringList childNames(const QDomNode& aNode)
{
    QStringList strListNames;
    for (QDomElement aChild = aNode.firstChildElement(); !aChild.isNull(); aChild = aChild.nextSiblingElement())
        strListNames << aChild.tagName();
    return strListNames;
}

// The element children of a node in short: "Name=text" for a leaf,
// "Name(...)" for an element holding elements, separated by spaces.
QString outline(const QDomNode& aNode)
{
    // Works from the top down by calling itself for each child that holds elements. A Roles
    // element with one Role "C" and a FirstName "Ann" gives "Roles(Role=C) FirstName=Ann". Text
    // standing beside child elements is not shown.
    QStringList strListParts;
    for (QDomElement aChild = aNode.firstChildElement(); !aChild.isNull(); aChild = aChild.nextSiblingElement())
    {
        if (aChild.firstChildElement().isNull())
            strListParts << aChild.tagName() + QLatin1Char('=') + aChild.text();
        else
            strListParts << aChild.tagName() + QLatin1Char('(') + outline(aChild) + QLatin1Char(')');
    }
    return strListParts.join(QLatin1Char(' '));
}

using RecordWrites = std::function<void(DataSet*)>;

// Defines a numeric field by name alone, so that the number tests can use an element such as
// "Value" that does not depend on the field list of the record's kind.
FieldDef numberDef(const QString& strName)
{
    FieldDef aDef;
    aDef.setValues(strName, FIELD_TYPE_NUMBER, 0, 0);
    return aDef;
}
} // namespace

// The macro specialises a Qt template and therefore has to stand outside the anonymous namespace.
// It lets addColumn and QFETCH carry the function type.
Q_DECLARE_METATYPE(RecordWrites)

void TestXMLRecords::init()
{
    // Runs before every data row as well, so each row starts with an empty prompt list.
    TestSupport::prompts().clear();
}

// The kinds travel as int and are cast back in the test, so that the enumeration needs no metatype
// of its own.
void TestXMLRecords::recordElementNames_data()
{
    QTest::addColumn<int>("iKind");
    QTest::addColumn<QString>("strElement");
    QTest::addColumn<bool>("bWarning");
    QTest::newRow("person") << int(DATA_SET_PERSON) << "Person" << false;
    QTest::newRow("department") << int(DATA_SET_DEPARTMENT) << "Department" << false;
    QTest::newRow("workgroup") << int(DATA_SET_WORKGROUP) << "Workgroup" << false;
    QTest::newRow("role") << int(DATA_SET_ROLE) << "Role" << false;
    QTest::newRow("material") << int(DATA_SET_MATERIAL) << "Material" << false;
    QTest::newRow("perspective") << int(DATA_SET_PERSPECTIVE) << "Perspective" << false;
    QTest::newRow("text box") << int(DATA_SET_TEXT_BOX) << "TextBox" << false;
    QTest::newRow("keyword group") << int(DATA_SET_KEYWORD_GROUP) << "KeywordGroup" << false;
    // Kinds without an element name of their own fall back to "Item", and the log says so.
    QTest::newRow("server is an item") << int(DATA_SET_SERVER) << "Item" << true;
    QTest::newRow("unspecified is an item") << int(DATA_SET_UNSPECIFIED) << "Item" << true;
}

void TestXMLRecords::recordElementNames()
{
    QFETCH(int, iKind);
    QFETCH(QString, strElement);
    QFETCH(bool, bWarning);
    // Has to exist before the record is made, because the warning is logged during creation.
    LogCapture aLog;
    // All kinds are created in the persons table: the element name must follow the record's kind,
    // while the parent element follows the table.
    NewRecord aNew = newRecord(static_cast<DATA_SET_TYPE>(iKind), DB_TABLE_PERSONS);
    QVERIFY(aNew.pRecord);
    QCOMPARE(element(aNew.pRecord.get()).tagName(), strElement);
    QCOMPARE(element(aNew.pRecord.get()).parentNode().toElement().tagName(), QStringLiteral("Persons"));
    const QString strWarning = QStringLiteral("Unhandled eDataSetType = %1. Assuming: 'item'.").arg(iKind);
    // Compared in both directions, so a warning for a known kind fails the test just as a missing
    // one does for an unknown kind.
    QCOMPARE(aLog.contains(QStringLiteral("WARN"), strWarning), bWarning);
}

void TestXMLRecords::keyIsStoredAsMyKey()
{
    NewRecord aNew = newRecord(DATA_SET_PERSPECTIVE);
    DataSetXML* pRecord = aNew.pRecord.get();
    // Perspective field 2 is stored as "Key".
    QVERIFY(pRecord->saveTextField(2, QStringLiteral("P-7")));
    QCOMPARE(element(pRecord).firstChildElement(QStringLiteral("MyKey")).text(), QStringLiteral("P-7"));
    QVERIFY(element(pRecord).firstChildElement(QStringLiteral("Key")).isNull());
    QCOMPARE(pRecord->loadTextField(2), QStringLiteral("P-7"));
    // Access by name ignores case and goes through the same renaming: "key", "KEY" and "kEy" all
    // reach the MyKey element.
    QVERIFY(pRecord->doesThisFieldExist(QStringLiteral("key")));
    QCOMPARE(pRecord->loadTextField(QStringLiteral("KEY")), QStringLiteral("P-7"));
    QVERIFY(pRecord->saveTextField(QStringLiteral("kEy"), QStringLiteral("P-8")));
    QCOMPARE(pRecord->loadTextField(2), QStringLiteral("P-8"));
    // The write under a differently spelled name must have replaced the text "P-7" and not added a
    // second element.
    QCOMPARE(element(pRecord).elementsByTagName(QStringLiteral("MyKey")).count(), 1);
}

void TestXMLRecords::emptyValuesAreNotWritten()
{
    NewRecord aNew = newRecord(DATA_SET_PERSON);
    DataSetXML* pRecord = aNew.pRecord.get();
    // Taken as the baseline instead of assuming an empty element, so the test does not depend on
    // what a new record already holds.
    const QStringList strListBefore = childNames(element(pRecord));

    // Person 2 is the first name, 16 the comments, 13 the roles.
    QVERIFY(pRecord->saveTextField(2, QString()));
    QVERIFY(pRecord->saveRichTextField(16, QString()));
    QVERIFY(pRecord->saveTextList(13, QStringLiteral("Role"), QStringList(), true));
    QVERIFY(pRecord->saveNameIntoNameField(49, QString()));
    // Counts as empty because both the date and the time are invalid; either one alone would be
    // written.
    QVERIFY(pRecord->saveDateTimeField(45, QDate(), QTime()));
    QCOMPARE(childNames(element(pRecord)), strListBefore);

    // An empty value leaves an element that is there as it was.
    QVERIFY(pRecord->saveTextField(2, QStringLiteral("Jane")));
    // It follows that a field cannot be cleared by saving an empty text; the call still returns
    // true.
    QVERIFY(pRecord->saveTextField(2, QString()));
    QCOMPARE(pRecord->loadTextField(2), QStringLiteral("Jane"));

    // A list whose entries are all empty is an empty element.
    QVERIFY(pRecord->saveTextList(13, QStringLiteral("Role"), QStringList{QString(), QString()}, true));
    const QDomElement aRoles = element(pRecord).firstChildElement(QStringLiteral("Roles"));
    QVERIFY(!aRoles.isNull());
    QVERIFY(!aRoles.hasChildNodes());
}

void TestXMLRecords::emptyStoredNameWritesNothing()
{
    // The type item (id 1) of an XML file has one empty name: writing it
    // must neither make a nameless element nor overwrite the first field.
    NewRecord aNew = newRecord(DATA_SET_ROLE);
    DataSetXML* pRecord = aNew.pRecord.get();
    // Puts a real first field in place, so that a write under the empty name that landed on the
    // first child would change "Auditor" and be noticed.
    QVERIFY(pRecord->saveTextField(3, QStringLiteral("Auditor")));
    const QStringList strListBefore = childNames(element(pRecord));
    QVERIFY(pRecord->saveTextField(1, QStringLiteral("RoleType")));
    QVERIFY(pRecord->saveTextList(1, QStringLiteral("Type"), QStringList(QStringLiteral("x")), true));
    QCOMPARE(childNames(element(pRecord)), strListBefore);
    QCOMPARE(element(pRecord).firstChildElement().text(), QStringLiteral("Auditor"));
    QCOMPARE(pRecord->loadTextField(3), QStringLiteral("Auditor"));
    QCOMPARE(pRecord->getTypeFieldValue(), QString());
}

// One double column serves all operations; the test converts it to int or bool. The "nodefault"
// operations call the overloads without a default argument, where even a zero is written.
void TestXMLRecords::numbers_data()
{
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<double>("fValue");
    QTest::addColumn<double>("fDefault");
    QTest::addColumn<QString>("strExpected"); // "-" no element

    // Saved with two decimals, 3.10 has to appear as "3.1" and 12.00 as "12", so neither trailing
    // zeros nor a bare decimal point remain.
    QTest::newRow("double, trailing zero removed") << "double" << 3.10 << 0.0 << "3.1";
    QTest::newRow("double, whole number without point") << "double" << 12.00 << 0.0 << "12";
    QTest::newRow("double equal to default left out") << "double" << 0.0 << 0.0 << "-";
    QTest::newRow("double without default always written") << "double-nodefault" << 0.0 << 0.0 << "0";
    QTest::newRow("int") << "int" << 42.0 << 0.0 << "42";
    // What decides is equality with the default and not being zero: 7 with the default 7 leaves no
    // element.
    QTest::newRow("int equal to default left out") << "int" << 7.0 << 7.0 << "-";
    QTest::newRow("bool true without default") << "bool-nodefault" << 1.0 << 0.0 << "1";
    QTest::newRow("bool false without default") << "bool-nodefault" << 0.0 << 0.0 << "0";
    QTest::newRow("bool equal to default left out") << "bool" << 1.0 << 1.0 << "-";
}

void TestXMLRecords::numbers()
{
    QFETCH(QString, strOperation);
    QFETCH(double, fValue);
    QFETCH(double, fDefault);
    QFETCH(QString, strExpected);
    NewRecord aNew = newRecord(DATA_SET_MATERIAL);
    DataSetXML* pRecord = aNew.pRecord.get();
    FieldDef aDef = numberDef(QStringLiteral("Value"));
    bool bOk = false;
    if (strOperation == QLatin1String("double"))
        bOk = pRecord->saveNumberFieldDouble(&aDef, fValue, 2, fDefault);
    else if (strOperation == QLatin1String("double-nodefault"))
        bOk = pRecord->saveNumberFieldDouble(&aDef, fValue, 2);
    else if (strOperation == QLatin1String("int"))
        bOk = pRecord->saveNumberFieldInt(&aDef, int(fValue), int(fDefault));
    else if (strOperation == QLatin1String("bool"))
        bOk = pRecord->saveNumberFieldBool(&aDef, fValue != 0.0, fDefault != 0.0);
    else
        bOk = pRecord->saveNumberFieldBool(&aDef, fValue != 0.0);
    // Leaving out a value that equals its default still counts as a successful save.
    QVERIFY(bOk);
    const QDomElement aValue = element(pRecord).firstChildElement(QStringLiteral("Value"));
    // "-" in the row stands for an element that must not exist, which is different from one with
    // an empty text.
    if (strExpected == QLatin1String("-"))
        QVERIFY(aValue.isNull());
    else
        QCOMPARE(aValue.text(), strExpected);
}

void TestXMLRecords::numberReads()
{
    NewRecord aNew = newRecord(DATA_SET_MATERIAL);
    DataSetXML* pRecord = aNew.pRecord.get();
    // Material 39 is "Capacity#MaxUnits" with the default 0; a missing
    // element reads as the default.
    QCOMPARE(pRecord->loadNumberFieldInt(39), 0);
    // A default given in the call takes precedence over the one in the field's definition, here 17
    // over 0.
    QCOMPARE(pRecord->loadNumberFieldInt(39, 17), 17);
    // A value stored under the second (older) name is read too ...
    QVERIFY(pRecord->saveTextField(QStringLiteral("MaxUnits"), QStringLiteral("5")));
    QCOMPARE(pRecord->loadNumberFieldInt(39), 5);
    QCOMPARE(pRecord->loadNumberFieldDouble(39), 5.0);
    // ... but the first name wins when both are there, and is the one written.
    QVERIFY(pRecord->saveNumberFieldInt(39, 8));
    QCOMPARE(element(pRecord).firstChildElement(QStringLiteral("Capacity")).text(), QStringLiteral("8"));
    QCOMPARE(pRecord->loadNumberFieldInt(39), 8);
    // A text that is not a number reads as the default.
    QVERIFY(pRecord->saveTextField(QStringLiteral("Capacity"), QStringLiteral("lots")));
    // MaxUnits still holds 5 here, yet the result is the default 3: once the first name exists, an
    // unreadable value does not send the reader on to the second name.
    QCOMPARE(pRecord->loadNumberFieldInt(39, 3), 3);
    // Booleans: not 0 is true.
    FieldDef aFlag = numberDef(QStringLiteral("Flag"));
    QVERIFY(pRecord->saveTextField(QStringLiteral("Flag"), QStringLiteral("2")));
    QVERIFY(pRecord->loadNumberFieldBool(&aFlag, false));
}

// A date is written as year, month and day without separators, a time as "T" followed by hours,
// minutes, seconds and three digits of milliseconds. So 13:45:01.123 becomes "T134501123", and
// 08:05:00.007 becomes "T080500007" with its leading zeros kept.
void TestXMLRecords::dates_data()
{
    QTest::addColumn<QDate>("aDate");
    QTest::addColumn<QTime>("aTime");
    QTest::addColumn<QString>("strExpected"); // "-" no element
    QTest::newRow("date and time") << QDate(2024, 2, 29) << QTime(13, 45, 1, 123) << "20240229T134501123";
    QTest::newRow("date only") << QDate(2024, 2, 29) << QTime() << "20240229";
    QTest::newRow("time only") << QDate() << QTime(8, 5, 0, 7) << "T080500007";
    QTest::newRow("neither") << QDate() << QTime() << "-";
}

void TestXMLRecords::dates()
{
    QFETCH(QDate, aDate);
    QFETCH(QTime, aTime);
    QFETCH(QString, strExpected);
    NewRecord aNew = newRecord(DATA_SET_PERSON);
    DataSetXML* pRecord = aNew.pRecord.get();
    // Person 45 is "Birthday".
    QVERIFY(pRecord->saveDateTimeField(45, aDate, aTime));
    const QDomElement aBirthday = element(pRecord).firstChildElement(QStringLiteral("Birthday"));
    if (strExpected == QLatin1String("-"))
    {
        QVERIFY(aBirthday.isNull());
        // No element was written, so there is nothing to read back for this row.
        return;
    }
    QCOMPARE(aBirthday.text(), strExpected);
    QCOMPARE(pRecord->loadTimeDateFieldAsString(45), strExpected);
    // A row with only a time has no date to compare, and the stored text has been checked already.
    if (aDate.isValid())
        QCOMPARE(pRecord->loadDateField(45), aDate);
}

void TestXMLRecords::lists()
{
    NewRecord aNew = newRecord(DATA_SET_WORKGROUP);
    DataSetXML* pRecord = aNew.pRecord.get();
    // Workgroup 9 is "Members", 8 "Manager".
    QVERIFY(pRecord->saveTextList(9, QStringLiteral("Member"),
                                  QStringList{QStringLiteral("Ann"), QString(), QStringLiteral("Bob")}, true));
    const QDomElement aMembers = element(pRecord).firstChildElement(QStringLiteral("Members"));
    // Three entries were saved, but the empty one in the middle produces no Member element.
    QCOMPARE(childNames(aMembers), (QStringList{QStringLiteral("Member"), QStringLiteral("Member")}));
    QCOMPARE(pRecord->loadTextList2(9), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));

    // Adding an entry that is already in the list succeeds without changing it; only the new name
    // "Cy" is appended, at the end.
    QVERIFY(pRecord->addEntryToTextList(9, QStringLiteral("Ann"), QStringLiteral("Member"), true));
    QCOMPARE(pRecord->loadTextList2(9), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    QVERIFY(pRecord->addEntryToTextList(9, QStringLiteral("Cy"), QStringLiteral("Member"), true));
    QCOMPARE(pRecord->loadTextList2(9),
             (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}));

    // Names are stored abbreviated.
    QVERIFY(pRecord->saveNamesIntoNameField(8, QStringLiteral("Manager"),
                                            QStringList(QStringLiteral("CN=Jane Roe/OU=Sales/O=Acme"))));
    // The labels CN=, OU= and O= are dropped, and the parts between the slashes stay in their
    // order.
    QCOMPARE(pRecord->loadTextList2(8), QStringList(QStringLiteral("Jane Roe/Sales/Acme")));
    // The list element and its entries have the same tag here, so the entry is a Manager inside
    // the Manager element. Code that searches by tag name alone would find both.
    QCOMPARE(element(pRecord).firstChildElement(QStringLiteral("Manager")).firstChildElement().tagName(),
             QStringLiteral("Manager"));
}

// Numbered lists (a large perspective writes thousands) and names alike in
// length and in their first, middle and last letters: each is its own field.
void TestXMLRecords::manySimilarFieldNames()
{
    NewRecord aNew = newRecord(DATA_SET_PERSPECTIVE);
    DataSetXML* pRecord = aNew.pRecord.get();
    // Each list has two entries, so the record ends up with 1500 fields and 3000 entries. Looking
    // fields up by scanning all children each time would become slow at this size.
    const int iLists = 1500;
    for (int n = 1; n <= iLists; ++n)
    {
        // Asking first matters: if the record remembered that the field was missing, the write
        // that follows would have to correct that, or the later read would fail.
        QVERIFY(!pRecord->doesThisFieldExist(QStringLiteral("Positions%1").arg(n)));
        QVERIFY(pRecord->saveTextList(QStringLiteral("Positions%1").arg(n), QStringLiteral("Position"),
                                      QStringList{QStringLiteral("%1;0;a").arg(n), QStringLiteral("%1;1;b").arg(n)},
                                      false));
    }
    // "aXbYc" and "aYbXc" share the length 5, the first letter a, the middle b and the last c. A
    // lookup key made of just these would mix them up.
    QVERIFY(pRecord->saveTextField(QStringLiteral("aXbYc"), QStringLiteral("first")));
    QVERIFY(pRecord->saveTextField(QStringLiteral("aYbXc"), QStringLiteral("second")));
    for (int n = 1; n <= iLists; ++n)
    {
        const QString strName = QStringLiteral("Positions%1").arg(n);
        QVERIFY2(pRecord->doesThisFieldExist(strName), qPrintable(strName));
        QCOMPARE(pRecord->loadTextList2(strName),
                 (QStringList{QStringLiteral("%1;0;a").arg(n), QStringLiteral("%1;1;b").arg(n)}));
    }
    // The name after the last one written must stay unknown, even though it looks like its 1500
    // neighbours.
    QVERIFY(!pRecord->doesThisFieldExist(QStringLiteral("Positions%1").arg(iLists + 1)));
    QCOMPARE(pRecord->loadTextField(QStringLiteral("aXbYc")), QStringLiteral("first"));
    QCOMPARE(pRecord->loadTextField(QStringLiteral("aYbXc")), QStringLiteral("second"));
    // Written once each, in the order written.
    const QStringList strListNames = childNames(element(pRecord));
    QCOMPARE(strListNames.count(QStringLiteral("Positions700")), 1);
    // Positions9 comes before Positions10 because the elements keep the order of writing; sorted
    // by name it would be the other way round.
    QVERIFY(strListNames.indexOf(QStringLiteral("Positions9")) < strListNames.indexOf(QStringLiteral("Positions10")));
    QCOMPARE(strListNames.last(), QStringLiteral("aYbXc"));
}

void TestXMLRecords::subTags()
{
    NewRecord aNew = newRecord(DATA_SET_MATERIAL);
    DataSetXML* pRecord = aNew.pRecord.get();
    const QDomElement aRecord = element(pRecord);

    // Closing on the record element stays there.
    QVERIFY(pRecord->closeSubTag(QStringLiteral("CostRates")));
    QCOMPARE(pRecord->getCurrentDomNode(), pRecord->getDomNode());

    // Material 11 is "Currency": written inside the group.
    QVERIFY(pRecord->openSubTag(QStringLiteral("CostRates"), true, false));
    // Fields are written to and read from the current node, which is now the group and not the
    // record element.
    QVERIFY(pRecord->saveTextField(11, QStringLiteral("EUR")));
    QVERIFY(pRecord->closeSubTag(QStringLiteral("CostRates")));
    // firstChildElement looks at direct children only, so this shows that the field did not also
    // land on the record itself.
    QVERIFY(aRecord.firstChildElement(QStringLiteral("Currency")).isNull());
    QCOMPARE(aRecord.firstChildElement(QStringLiteral("CostRates")).firstChildElement(QStringLiteral("Currency")).text(),
             QStringLiteral("EUR"));

    // Opened again, the same group; always new appends a second one.
    QVERIFY(pRecord->openSubTag(QStringLiteral("CostRates"), true, false));
    QCOMPARE(pRecord->loadTextField(11), QStringLiteral("EUR"));
    // Called without a name, closeSubTag leaves the group that is open at that moment.
    QVERIFY(pRecord->closeSubTag(QString()));
    QCOMPARE(aRecord.elementsByTagName(QStringLiteral("CostRates")).count(), 1);
    QVERIFY(pRecord->openSubTag(QStringLiteral("CostRates"), true, true));
    // The appended group is empty, and the read does not fall back to the first group, which still
    // holds EUR.
    QCOMPARE(pRecord->loadTextField(11), QString());
    QVERIFY(pRecord->closeSubTag(QString()));
    QCOMPARE(aRecord.elementsByTagName(QStringLiteral("CostRates")).count(), 2);

    // Without create a missing group is not opened.
    QVERIFY(!pRecord->openSubTag(QStringLiteral("Missing"), false, false));
    // A failed open leaves the current node alone, so the caller must not close a group after it.
    QCOMPARE(pRecord->getCurrentDomNode(), pRecord->getDomNode());

    // Nested groups close one level at a time.
    QVERIFY(pRecord->openSubTag(QStringLiteral("Outer"), true, false));
    QVERIFY(pRecord->openSubTag(QStringLiteral("Inner"), true, false));
    QVERIFY(pRecord->closeSubTag(QString()));
    QCOMPARE(pRecord->getCurrentDomNode().toElement().tagName(), QStringLiteral("Outer"));
    QVERIFY(pRecord->closeSubTag(QString()));
    // One close more than there were opens: it returns true, and the position stays at the record
    // element.
    QVERIFY(pRecord->closeSubTag(QString()));
    QCOMPARE(pRecord->getCurrentDomNode(), pRecord->getDomNode());
}

void TestXMLRecords::personCostRatesInTheirOwnOrder()
{
    // A person's cost-rate group is written in the person's element order:
    // field 58 first, then 67, 71, 68 and so on to 70.
    NewRecord aNew = newRecord(DATA_SET_PERSON);
    OrganizationDB aDB(nullptr, nullptr, true, true);
    Person* pAnn = new Person(&aDB, QStringLiteral("Ann"), QString(), QStringLiteral("Smith"),
                              {QStringLiteral("Ann Smith")}, nullptr, nullptr, false, true, -1);
    pAnn->setParent(&aDB);
    CostRates& rRates = pAnn->getCostRates();
    // Many fields are filled because a value equal to its default may be left out, and the order
    // can be judged only from elements that were written.
    rRates.setCurrency(QStringLiteral("EUR"));
    rRates.setStandardRate(80.0);
    rRates.setStandardRateUnit(TIME_UNIT_HOUR);
    rRates.setDueDateRule(ACCRUE_AT_START);
    rRates.setInvoiceLimit(1000.0);
    rRates.setOvertimeMultiplier(1.5);
    rRates.setOvertimeRate(120.0);
    rRates.setOvertimeRateUnit(TIME_UNIT_HOUR);
    rRates.setCostPerAssignment(10.0);
    rRates.setCostCenter(QStringLiteral("CC-7"));
    rRates.setBaseCalendar(QStringLiteral("Night shift"));
    QVERIFY(aNew.pRecord->saveCostRates(pAnn, 0));

    const QStringList strListWritten =
        childNames(element(aNew.pRecord.get()).firstChildElement(QStringLiteral("CostRates")));
    QStringList strListExpected;
    // The expected list takes the field numbers in their required order and keeps those whose
    // elements exist. A field that was left out therefore does no harm, while an element in the
    // wrong place, or one missing from these numbers, makes the lists differ.
    for (int iField : {58, 67, 71, 68, 59, 60, 61, 62, 63, 54, 53, 52, 69, 57, 64, 65, 56, 55, 70})
    {
        const QString strName = aNew.pRecord->getFieldName(iField);
        if (strListWritten.contains(strName))
            strListExpected << strName;
    }
    // Guards the comparison below, which would also succeed on two empty lists.
    QVERIFY2(strListWritten.size() >= 12, qPrintable(strListWritten.join(QLatin1Char(' '))));
    QCOMPARE(strListWritten, strListExpected);
}

// Each row is a sequence of writes and the outline it must leave. A field written again keeps the
// place of its first write and takes the last value.
void TestXMLRecords::fieldWrittenAgain_data()
{
    // Person fields: 2 "FirstName", 4 "LastName", 13 "Roles", 17
    // "SurrogationEnabled", 58 "Currency" and 71 "HourlyRate" (the last two
    // in the cost-rate group).
    QTest::addColumn<RecordWrites>("fnWrite");
    QTest::addColumn<QString>("strOutline");
    // FirstName goes from "Ann" to "Bea" but stays ahead of LastName, which was written in
    // between.
    QTest::newRow("text") << RecordWrites([](DataSet* pRecord) {
        pRecord->saveTextField(2, QStringLiteral("Ann"));
        pRecord->saveTextField(4, QStringLiteral("Roe"));
        pRecord->saveTextField(2, QStringLiteral("Bea"));
    }) << "FirstName=Bea LastName=Roe";
    QTest::newRow("numbers") << RecordWrites([](DataSet* pRecord) {
        // Written without a default, so the 0 creates an element that the later 1 has to replace.
        pRecord->saveNumberFieldInt(17, 0);
        pRecord->saveNumberFieldDouble(71, 2.5, 2);
        pRecord->saveNumberFieldInt(17, 1);
        pRecord->saveNumberFieldDouble(71, 3.0, 2);
    }) << "SurrogationEnabled=1 HourlyRate=3";
    // The second write replaces the list as a whole: A and B are gone, and Roles keeps its place
    // before FirstName.
    QTest::newRow("list") << RecordWrites([](DataSet* pRecord) {
        pRecord->saveTextList(13, QStringLiteral("Role"), {QStringLiteral("A"), QStringLiteral("B")}, true);
        pRecord->saveTextField(2, QStringLiteral("Ann"));
        pRecord->saveTextList(13, QStringLiteral("Role"), {QStringLiteral("C")}, true);
    }) << "Roles(Role=C) FirstName=Ann";
    // A plain text does not overwrite an element that holds sub-elements, so the list stays as it
    // was.
    QTest::newRow("text after a list of its name") << RecordWrites([](DataSet* pRecord) {
        pRecord->saveTextList(13, QStringLiteral("Role"), {QStringLiteral("A")}, true);
        pRecord->saveTextField(QStringLiteral("Roles"), QStringLiteral("plain"));
    }) << "Roles(Role=A)";
    // The same field number names two separate fields, one for each level. Inside the group EUR
    // becomes USD, on the record CHF becomes GBP, and neither write touches the other level.
    QTest::newRow("group and record level") << RecordWrites([](DataSet* pRecord) {
        pRecord->openSubTag(QStringLiteral("CostRates"), true, false);
        pRecord->saveTextField(58, QStringLiteral("EUR"));
        pRecord->closeSubTag(QStringLiteral("CostRates"));
        pRecord->saveTextField(58, QStringLiteral("CHF"));
        pRecord->openSubTag(QStringLiteral("CostRates"), true, false);
        pRecord->saveTextField(58, QStringLiteral("USD"));
        pRecord->saveNumberFieldDouble(71, 12.5, 2);
        pRecord->closeSubTag(QStringLiteral("CostRates"));
        pRecord->saveTextField(58, QStringLiteral("GBP"));
    }) << "CostRates(Currency=USD HourlyRate=12.5) Currency=GBP";
    // Asking for a new group each time gives two of the same name. Reopening by name reaches the
    // first, so EUR becomes USD while the second keeps CHF.
    QTest::newRow("groups made always new") << RecordWrites([](DataSet* pRecord) {
        pRecord->openSubTag(QStringLiteral("CostRates"), true, true);
        pRecord->saveTextField(58, QStringLiteral("EUR"));
        pRecord->closeSubTag(QString());
        pRecord->openSubTag(QStringLiteral("CostRates"), true, true);
        pRecord->saveTextField(58, QStringLiteral("CHF"));
        pRecord->closeSubTag(QString());
        // Opened by name, the first of them.
        pRecord->openSubTag(QStringLiteral("CostRates"), false, false);
        pRecord->saveTextField(58, QStringLiteral("USD"));
        pRecord->closeSubTag(QString());
    }) << "CostRates(Currency=USD) CostRates(Currency=CHF)";
    // Inner is reopened while Outer is open, so the existing Inner is found and its "in" is
    // replaced by "in again". Three FirstName fields then exist side by side, one on each level.
    QTest::newRow("nested groups") << RecordWrites([](DataSet* pRecord) {
        pRecord->openSubTag(QStringLiteral("Outer"), true, false);
        pRecord->openSubTag(QStringLiteral("Inner"), true, false);
        pRecord->saveTextField(2, QStringLiteral("in"));
        pRecord->closeSubTag(QString());
        pRecord->saveTextField(2, QStringLiteral("out"));
        pRecord->openSubTag(QStringLiteral("Inner"), true, false);
        pRecord->saveTextField(2, QStringLiteral("in again"));
        pRecord->closeSubTag(QString());
        pRecord->closeSubTag(QString());
        pRecord->saveTextField(2, QStringLiteral("top"));
    }) << "Outer(Inner(FirstName=in again) FirstName=out) FirstName=top";
}

void TestXMLRecords::fieldWrittenAgain()
{
    QFETCH(RecordWrites, fnWrite);
    QFETCH(QString, strOutline);

    // A new record: one element per field, holding the last value.
    NewRecord aNew = newRecord(DATA_SET_PERSON);
    // The return values inside the row functions are not checked; the outline is what shows
    // whether the writes worked.
    fnWrite(aNew.pRecord.get());
    QCOMPARE(outline(element(aNew.pRecord.get())), strOutline);

    // The same on a record element that already held a field when the
    // record was made on it (as one read from a file).
    QDomElement aElement = element(aNew.pRecord.get()).ownerDocument().createElement(QStringLiteral("Person"));
    // The new element joins the same table as the first record, as a sibling, so both runs share
    // one document.
    element(aNew.pRecord.get()).parentNode().appendChild(aElement);
    QDomElement aOld = aElement.ownerDocument().createElement(QStringLiteral("Login"));
    aOld.appendChild(aOld.ownerDocument().createTextNode(QStringLiteral("ann")));
    aElement.appendChild(aOld);
    // Built directly on the element, without createDataSet, so the record starts with a field it
    // did not write itself.
    DataSetXML aRecord(aNew.pDatabase.get(), DATA_SET_PERSON, aElement, QString(), false, false);
    fnWrite(&aRecord);
    // Field 23 is the Login element put there beforehand. It has to be found and changed from
    // "ann" to "bea" in place, which is why it still leads the expected outline.
    QVERIFY(aRecord.saveTextField(23, QStringLiteral("bea")));
    QCOMPARE(outline(aElement), QStringLiteral("Login=bea ") + strOutline);
}

void TestXMLRecords::tableWalkSkipsNonElements()
{
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("walk"));
    QVERIFY(copyFixture(QStringLiteral("units_latin1.xml"), strDir));
    std::unique_ptr<DBDatabaseXML> pDatabase = openDatabase(strDir + QStringLiteral("/units_latin1.xml"));
    QVERIFY(pDatabase);

    // The file names its departments table "Units", as older files did.
    DBTable* pTable = pDatabase->loadDepartmentsTable(false);
    QVERIFY(pTable);
    QCOMPARE(pTable->getDataSetType(), DATA_SET_DEPARTMENT);
    // Only record elements count; other nodes between them must not raise the number.
    QCOMPARE(pTable->countDocuments(), 2);

    QStringList strListNames;
    DataSet* pRecord = pTable->getFirstDocument();
    DataSet* pFirst = pRecord;
    while (pRecord)
    {
        // As the object is reused, a pointer kept from an earlier step shows the fields of the
        // current record. Values needed later have to be copied out during the walk, as the list
        // of names does.
        QCOMPARE(pRecord, pFirst); // one record object moved along the table
        strListNames << pRecord->loadTextField(2) + QLatin1Char('|') + pRecord->loadTextField(3);
        QVERIFY(pRecord->isThisADepartment());
        pRecord = pTable->getNextDocument(pRecord);
    }
    // The umlauts show that the file's text was decoded by its declared encoding. The second
    // department has no value in field 3, so nothing follows its separator.
    QCOMPARE(strListNames, (QStringList{QStringLiteral("Vertrieb|Gesch\u00e4ftsf\u00fchrung\\Vertrieb"),
                                        QStringLiteral("Einkauf|")}));

    // A record made from a number-less element reads the note id -1; a
    // perspective's "zoom" that is not a number reads as its default.
    DBTable* pPerspectives = pDatabase->loadPerspectivesTable(false);
    QVERIFY(pPerspectives);
    std::unique_ptr<DataSet> pPerspective(pPerspectives->getFirstDocument());
    QVERIFY(pPerspective);
    QCOMPARE(pPerspective->getNoteID(), -1);
    QCOMPARE(pPerspective->loadTextField(2), QStringLiteral("P-1"));
    // The default 100 comes from the field's definition, as the call passes none.
    QCOMPARE(pPerspective->loadNumberFieldInt(8), 100);
}

void TestXMLRecords::recordsReadOnceAreEmptiedAndTheWalkGoesOn()
{
    const QString strFile = TestSupport::newFile(
        QStringLiteral("readonce"), QStringLiteral("orga.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB><Departments>"
        "<Department><Name>Sales</Name><Members><Member>Ann</Member><Member>Bo</Member></Members></Department>"
        "<Department><Name>Purchase</Name><Members><Member>Cy</Member></Members></Department>"
        "<Department><Name>Stores</Name></Department>"
        "</Departments></OrganizationDB>\n");
    QVERIFY(!strFile.isEmpty());
    std::unique_ptr<DBDatabaseXML> pDatabase = openDatabase(strFile);
    QVERIFY(pDatabase);
    DBTable* pTable = pDatabase->loadDepartmentsTable(false);
    QVERIFY(pTable);
    QCOMPARE(pTable->countDocuments(), 3);

    QStringList strListRead;
    // Keeps a handle to the first child of each record. The handle keeps the node usable after its
    // removal, so its missing parent can be checked.
    QList<QDomNode> aListReleased;
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        DataSetXML* pXMLRecord = qobject_cast<DataSetXML*>(pRecord);
        QVERIFY(pXMLRecord);
        const QDomElement aRecord = element(pXMLRecord);
        // Read at both levels, so that both indexes hold the record's nodes.
        QString strRead = pRecord->loadTextField(2);
        // The third department has no Members element. The open fails there, nothing needs
        // closing, and only "Stores" is recorded.
        if (pRecord->openSubTag(QStringLiteral("Members"), false, false))
        {
            // An element has no node value of its own, so this relies on getSubTags returning the
            // text nodes inside the Member elements.
            strRead += QLatin1Char(':') + pXMLRecord->getSubTags(QStringLiteral("Member")).item(0).nodeValue();
            QVERIFY(pRecord->closeSubTag(QStringLiteral("Members")));
        }
        strListRead << strRead;
        // Has to be fetched before releaseContents(), since the record has no children afterwards.
        aListReleased << aRecord.firstChild();
        // Empties the record element but leaves it in the table, so that getNextDocument can still
        // step from it to its sibling.
        pRecord->releaseContents();
        QVERIFY(!aRecord.hasChildNodes());
        QVERIFY(aListReleased.last().parentNode().isNull());
    }
    // Every record was read whole before its contents went, and the records
    // themselves are still there.
    QCOMPARE(strListRead, (QStringList{QStringLiteral("Sales:Ann"), QStringLiteral("Purchase:Cy"),
                                       QStringLiteral("Stores")}));
    // Still three after all contents were released: the count depends on the record elements and
    // not on what they hold.
    QCOMPARE(pTable->countDocuments(), 3);
}

namespace
{
// The record is declared last and so destroyed first, before the database that owns the table and
// the document.
struct FieldShapes
{
    std::unique_ptr<DBDatabaseXML> pDatabase;
    DBTable* pTable = nullptr; // Owned by the database.
    std::unique_ptr<DataSet> pRecord;
};

// The first person of the fixture, reached by a table walk as loading does.
FieldShapes openFieldShapes()
{
    // Each failure returns early with pRecord still null, so a caller needs to check only that
    // member.
    FieldShapes aShapes;
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("shapes"));
    if (!copyFixture(QStringLiteral("field_shapes.xml"), strDir))
        return aShapes;
    aShapes.pDatabase = openDatabase(strDir + QStringLiteral("/field_shapes.xml"));
    if (!aShapes.pDatabase)
        return aShapes;
    aShapes.pTable = aShapes.pDatabase->loadPersonsTable(false);
    if (aShapes.pTable)
        aShapes.pRecord.reset(aShapes.pTable->getFirstDocument());
    return aShapes;
}
} // namespace

void TestXMLRecords::fieldsReadAsTheDocumentHoldsThem_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bExists");
    QTest::addColumn<QStringList>("strListValues");
    // The list reader also stops at the first element of a repeated name, so the result is one
    // entry and not one for each element.
    QTest::newRow("repeated: the first wins") << "FirstName" << "Ada" << true << QStringList{"Ada"};
    // An empty element differs from a missing one only in doesThisFieldExist; text and list are
    // the same for both.
    QTest::newRow("empty element: there, empty") << "LastName" << "" << true << QStringList();
    QTest::newRow("missing") << "Title" << "" << false << QStringList();
    QTest::newRow("Key is stored as MyKey") << "Key" << "K-1" << true << QStringList();
    QTest::newRow("CDATA") << "Comments" << "a < b" << true << QStringList{"a < b"};
    // The text reader joins all text inside the element, while the list reader returns each piece
    // separately.
    QTest::newRow("mixed with an element: all its text")
        << "Mixed" << "onetwothree" << true << QStringList{"one", "two", "three"};
    // The text reader finds such a node by name, but it counts neither as an existing field nor as
    // a list.
    QTest::newRow("a processing instruction of the name: its data, no field")
        << "Fax" << "not-an-element" << false << QStringList();
    QTest::newRow("list as one text") << "Keywords" << "a;;b" << true << QStringList{"a;;b"};
    // Compare the row above: separators inside one text are not split by loadTextList2, whereas
    // sub-elements become separate entries.
    QTest::newRow("list as sub-elements") << "Categories" << "xy" << true << QStringList{"x", "y"};
    QTest::newRow("a section's fields are not the record's") << "Currency" << "" << false << QStringList();
}

void TestXMLRecords::fieldsReadAsTheDocumentHoldsThem()
{
    QFETCH(QString, strName);
    QFETCH(QString, strText);
    QFETCH(bool, bExists);
    QFETCH(QStringList, strListValues);
    FieldShapes aShapes = openFieldShapes();
    QVERIFY(aShapes.pRecord);
    DataSetXML* pRecord = qobject_cast<DataSetXML*>(aShapes.pRecord.get());
    QVERIFY(pRecord);

    // Read twice: the second read comes from what the record kept of the first.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        QCOMPARE(pRecord->loadTextField(strName), strText);
        QCOMPARE(pRecord->doesThisFieldExist(strName), bExists);
        // Only loadTextField and doesThisFieldExist have been compared for this row at this point,
        // so its empty list is never used.
        if (strName == QLatin1String("Key"))
            continue; // the other readers take the stored name as given
        QCOMPARE(pRecord->loadTextList2(strName), strListValues);
        // The same as the document access itself gives for the element.
        XMLInterface* pXML = aShapes.pDatabase->getXMLInterface();
        const QDomNode aElement = pRecord->getDomNode();
        // Ties the record's answers to those of XMLInterface for the same node; a change in how
        // either of them treats repeated, mixed or missing nodes shows up here.
        QCOMPARE(pRecord->getFieldValueString(strName), pXML->getSubTagValue(aElement, strName));
        QCOMPARE(pRecord->doesThisFieldExist(strName), pXML->hasSubNode(aElement, strName));
        QCOMPARE(pRecord->loadTextList2(strName), pXML->getSubTagValues(aElement, strName));
    }
}

void TestXMLRecords::fieldReadsFollowTheWalkSectionsAndWrites()
{
    FieldShapes aShapes = openFieldShapes();
    QVERIFY(aShapes.pRecord);
    DataSet* pRecord = aShapes.pRecord.get();

    // Lists by field id: person 48 is "Keywords" (one text with separators),
    // 47 "Categories" (sub-elements, the empty one left out).
    QCOMPARE(pRecord->loadTextList(48, QLatin1Char(';')), (QStringList{"a", "b"}));
    // For a list kept as sub-elements the separator plays no part.
    QCOMPARE(pRecord->loadTextList(47, QLatin1Char(';')), (QStringList{"x", "y"}));

    // A section has fields of its own; closing it gives the record's back.
    QVERIFY(pRecord->openSubTag(QStringLiteral("CostRates"), false, false));
    QCOMPARE(pRecord->loadTextField(58), QStringLiteral("EUR")); // person 58 is "Currency"
    // Inside the section a name that exists only on the record is not found; the search does not
    // move up a level.
    QCOMPARE(pRecord->loadTextField(2), QString());
    QVERIFY(pRecord->closeSubTag(QStringLiteral("CostRates")));
    QCOMPARE(pRecord->loadTextField(2), QStringLiteral("Ada"));
    QVERIFY(!pRecord->openSubTag(QStringLiteral("NoSuchSection"), false, false));
    // After the failed open the record's own fields must still be the ones read.
    QCOMPARE(pRecord->loadTextField(2), QStringLiteral("Ada"));

    // A field written after the record was read is read back.
    QCOMPARE(pRecord->loadTextField(32), QString()); // person 32 is "Title"
    QVERIFY(pRecord->saveTextField(32, QStringLiteral("Dr.")));
    QCOMPARE(pRecord->loadTextField(32), QStringLiteral("Dr."));

    // The walk moves the record object on: it reads the next person's fields.
    DataSet* pNext = aShapes.pTable->getNextDocument(aShapes.pRecord.release());
    QVERIFY(pNext);
    aShapes.pRecord.reset(pNext);
    QCOMPARE(pNext->loadTextField(2), QStringLiteral("Bob"));
    // The title "Dr." belongs to the first person; finding it here would mean that the index was
    // not renewed with the move.
    QCOMPARE(pNext->loadTextField(32), QString());
    QCOMPARE(pNext->loadTextList(48, QLatin1Char(';')), QStringList{"k1"});
    QVERIFY(!pNext->doesThisFieldExist(QStringLiteral("Mixed")));
    // There are only two persons, so this step ends the walk. It returns null, and nothing is left
    // to own.
    aShapes.pRecord.reset(aShapes.pTable->getNextDocument(aShapes.pRecord.release()));
    QVERIFY(!aShapes.pRecord);
}

namespace
{
// A change of the document while a record holds its index of the fields.
using DocumentChange = std::function<void(DataSet* pReader, DBDatabaseXML* pDatabase, const QDomElement& aRecord)>;

// "Name=text,exists,list" for each name: as the record reads them, and as
// the document access itself reads them from the node.
QString recordReads(DataSet* pRecord, const QStringList& strListNames)
{
    // For the first fixture person, FirstName gives "FirstName=Ada,1,Ada". Putting text, existence
    // and list into one string lets a single comparison cover all three readers and show the
    // difference when it fails.
    QStringList strListParts;
    for (const QString& strName : strListNames)
        strListParts << strName + QLatin1Char('=') + pRecord->loadTextField(strName) + QLatin1Char(',') +
                            QString::number(pRecord->doesThisFieldExist(strName)) + QLatin1Char(',') +
                            pRecord->loadTextList2(strName).join(QLatin1Char('|'));
    return strListParts.join(QLatin1Char(' '));
}

// Has to build exactly the same layout as recordReads, since the two strings are compared
// directly. It suits only names that are stored unchanged, because XMLInterface does not turn Key
// into MyKey.
QString documentReads(XMLInterface* pXML, const QDomNode& aNode, const QStringList& strListNames)
{
    QStringList strListParts;
    for (const QString& strName : strListNames)
        strListParts << strName + QLatin1Char('=') + pXML->getSubTagValue(aNode, strName) + QLatin1Char(',') +
                            QString::number(pXML->hasSubNode(aNode, strName)) + QLatin1Char(',') +
                            pXML->getSubTagValues(aNode, strName).join(QLatin1Char('|'));
    return strListParts.join(QLatin1Char(' '));
}
} // namespace

Q_DECLARE_METATYPE(DocumentChange)

void TestXMLRecords::indexFollowsEveryChange_data()
{
    // Person fields: 32 "Title", 47 "Categories", 58 "Currency" and 71
    // "HourlyRate" (the last two in the cost-rate group).
    QTest::addColumn<DocumentChange>("fnChange");
    QTest::newRow("another record on the element writes")
        << DocumentChange([](DataSet*, DBDatabaseXML* pDatabase, const QDomElement& aRecord) {
               // A second record on the same node has its own index, so the reader learns of these
               // writes only if changes to the document reach it.
               DataSetXML aOther(pDatabase, DATA_SET_PERSON, aRecord, QString(), false, false);
               aOther.saveTextField(32, QStringLiteral("Dr."));
               aOther.saveTextList(47, QStringLiteral("Category"), {QStringLiteral("z")}, true);
               aOther.openSubTag(QStringLiteral("CostRates"), false, false);
               aOther.saveNumberFieldDouble(71, 12.5, 2);
               aOther.closeSubTag(QStringLiteral("CostRates"));
           });
    QTest::newRow("the document's own writes")
        << DocumentChange([](DataSet*, DBDatabaseXML* pDatabase, const QDomElement& aRecord) {
               XMLInterface* pXML = pDatabase->getXMLInterface();
               // These writes bypass records altogether, once on the record element and once
               // inside its section.
               pXML->setSubTagValue(aRecord, QStringLiteral("Title"), QStringLiteral("Prof."));
               pXML->setSubTagValue(pXML->getSubElement(aRecord, QStringLiteral("CostRates")),
                                    QStringLiteral("HourlyRate"), QStringLiteral("9"));
           });
    QTest::newRow("the record element emptied")
        << DocumentChange([](DataSet*, DBDatabaseXML* pDatabase, const QDomElement& aRecord) {
               // The section disappears together with the fields, so the reader must then fail to
               // open it.
               pDatabase->getXMLInterface()->removeChildNodes(aRecord);
           });
    QTest::newRow("the section emptied")
        << DocumentChange([](DataSet*, DBDatabaseXML* pDatabase, const QDomElement& aRecord) {
               XMLInterface* pXML = pDatabase->getXMLInterface();
               // Here the section element itself remains: it can still be opened, but its fields
               // have to read as missing.
               pXML->removeChildNodes(pXML->getSubElement(aRecord, QStringLiteral("CostRates")));
           });
    // The record's own writes keep its index of the level it writes at, not
    // of the section it read before and writes over now.
    QTest::newRow("the record writes a list over its section")
        << DocumentChange([](DataSet* pReader, DBDatabaseXML*, const QDomElement&) {
               // The list entries are Currency elements inside CostRates, the same shape as the
               // section's fields. The section therefore has to be read anew although the write
               // was made at record level.
               pReader->saveTextList(QStringLiteral("CostRates"), QStringLiteral("Currency"), {QStringLiteral("CHF")},
                                     true);
           });
    QTest::newRow("the record adds a second section and a field")
        << DocumentChange([](DataSet* pReader, DBDatabaseXML*, const QDomElement&) {
               // Appends a second CostRates, and GBP goes into that one. Reading by name still
               // leads to the first section.
               pReader->openSubTag(QStringLiteral("CostRates"), true, true);
               pReader->saveTextField(58, QStringLiteral("GBP"));
               pReader->closeSubTag(QStringLiteral("CostRates"));
               pReader->saveTextField(32, QStringLiteral("Ms."));
           });
}

void TestXMLRecords::indexFollowsEveryChange()
{
    QFETCH(DocumentChange, fnChange);
    FieldShapes aShapes = openFieldShapes();
    QVERIFY(aShapes.pRecord);
    DataSet* pReader = aShapes.pRecord.get();
    XMLInterface* pXML = aShapes.pDatabase->getXMLInterface();
    // A handle to the record's node, used to read the document without going through the record.
    // It stays the right one because this test never moves the walk on.
    const QDomElement aRecord = qobject_cast<DataSetXML*>(pReader)->getDomNode().toElement();
    const QStringList strListFields{QStringLiteral("FirstName"), QStringLiteral("Title"),
                                    QStringLiteral("Categories"), QStringLiteral("CostRates")};
    const QStringList strListSectionFields{QStringLiteral("Currency"), QStringLiteral("HourlyRate")};
    const QString strSection = QStringLiteral("CostRates");

    // Read at both levels first, so that the record holds its index of both.
    QCOMPARE(recordReads(pReader, strListFields), documentReads(pXML, aRecord, strListFields));
    QVERIFY(pReader->openSubTag(strSection, false, false));
    QCOMPARE(recordReads(pReader, strListSectionFields),
             documentReads(pXML, pXML->getSubElement(aRecord, strSection), strListSectionFields));
    QVERIFY(pReader->closeSubTag(strSection));

    // The reader is at record level here, with both indexes filled; each change has to leave it at
    // that level as well.
    fnChange(pReader, aShapes.pDatabase.get(), aRecord);

    // Read again: what the document holds now.
    QCOMPARE(recordReads(pReader, strListFields), documentReads(pXML, aRecord, strListFields));
    const QDomElement aSection = pXML->getSubElement(aRecord, strSection);
    // Opening must succeed exactly when the section still exists in the document, which is not so
    // after the record element was emptied.
    QCOMPARE(pReader->openSubTag(strSection, false, false), !aSection.isNull());
    if (!aSection.isNull())
    {
        QCOMPARE(recordReads(pReader, strListSectionFields), documentReads(pXML, aSection, strListSectionFields));
        QVERIFY(pReader->closeSubTag(strSection));
    }
    // Read once more after the visit to the section, because returning from it must not bring back
    // the record-level index from before the change.
    QCOMPARE(recordReads(pReader, strListFields), documentReads(pXML, aRecord, strListFields));
}
