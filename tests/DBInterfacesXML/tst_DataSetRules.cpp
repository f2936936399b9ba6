/*
 * Checks how a record turns a field id into XML elements by way of field definitions, and how it
 * judges its own kind. A test builds a Fixture, which opens a database in an empty directory
 * together with one table, then rewrites single definitions, makes a record and puts raw text
 * below its node. Definitions are set before the record that relies on them is made. The picture
 * test brings its own definitions and record class instead.
 */
#include "tst_DataSetRules.h"

#include "LogCapture.h"
#include "TestSupport.h"
#include "XMLTestHelpers.h"

#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/DBTableXML.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "DBInterfaces/XML/XMLInterface.h"

#include <QDomElement>
#include <QImage>
#include <QtTest>

#include <memory>

namespace
{
// An XML database whose catalogue entries the test may change.
class CatalogueDatabase : public DBDatabaseXML
{
public:
    explicit CatalogueDatabase(const QString& strFile)
        : DBDatabaseXML(QString(), strFile, QString(), nullptr, true, XMLTestHelpers::xmlInterface(), false, true)
    {
    }
    void setText(DATA_SET_TYPE eKind, int iFieldID, const QString& strNames)
    {
        catalogue(eKind)[iFieldID].setValues(strNames, FIELD_TYPE_TEXT, 0, QString());
    }
    void setNumber(DATA_SET_TYPE eKind, int iFieldID, const QString& strNames, int iDefault)
    {
        catalogue(eKind)[iFieldID].setValues(strNames, FIELD_TYPE_NUMBER, 0, iDefault);
    }

private:
    FieldDef* catalogue(DATA_SET_TYPE eKind)
    {
        // A kind without a case, such as DATA_SET_DEPARTMENT, gets the item definitions, so add a
        // case before changing the entries of another kind.
        switch (eKind)
        {
        case DATA_SET_PERSON: return aFieldDefsPerson;
        case DATA_SET_WORKGROUP: return aFieldDefsWorkgroup;
        case DATA_SET_ROLE: return aFieldDefsRole;
        default: return aFieldDefsItem;
        }
    }
};

// A record that answers as a Notes record whose picture import fails.
class FailingImportRecord : public DataSetXML
{
public:
    FailingImportRecord(DBDatabase* pDatabase, const QDomNode& aNode)
        : DataSetXML(pDatabase, DATA_SET_PERSON, aNode, QString(), true, true)
    {
    }
    INTERFACE_TYPE getInterfaceType() override { return INTF_NOTES; }
    bool importPixmap(FieldDef*, const QPixmap&, bool) override
    {
        // The count lets a test tell an import that failed from one that was not tried.
        ++iImports;
        return false;
    }
    int iImports = 0;
};

struct Fixture
{
    std::unique_ptr<CatalogueDatabase> pDatabase;
    // Not owned here: the database destroys its open table when another one is opened, so this
    // pointer holds just as long as a test opens no second table.
    DBTable* pTable = nullptr;

    explicit Fixture(const QString& strName)
        : pDatabase(std::make_unique<CatalogueDatabase>(TestSupport::newEmptyDir(strName) + QStringLiteral("/orga.xml")))
    {
        pTable = pDatabase->openTable(DB_TABLE_UNSPECIFIED, QStringLiteral("Records"), true);
    }
    std::unique_ptr<DataSet> record(DATA_SET_TYPE eKind)
    {
        // The form name matters for DATA_SET_UNSPECIFIED, which createDataSet() refuses without
        // one; recordKinds() asks for such a record.
        return std::unique_ptr<DataSet>(pDatabase->createDataSet(pTable, eKind, QStringLiteral("Form")));
    }
    void setRaw(DataSet* pRecord, const QString& strName, const QString& strValue)
    {
        // Writes past the field definitions, straight below the record's node, so blanks and empty
        // texts arrive as given. The record has to be an XML one, or the cast yields null.
        const DataSetXML* pXML = qobject_cast<DataSetXML*>(pRecord);
        pDatabase->getXMLInterface()->setSubTagValue(pXML->getCurrentDomNode(), strName, strValue);
    }
};
} // namespace

void TestDataSetRules::init()
{
    TestSupport::prompts().clear();
}

void TestDataSetRules::joinedFields_data()
{
    QTest::addColumn<QString>("strFirst");
    QTest::addColumn<QString>("strLast");
    QTest::addColumn<QString>("strExpected");
    QTest::newRow("first only, simplified, no separator") << "  Jane   Ann " << "" << "Jane Ann";
    // The blank before Roe is dropped ahead of joining, or the result would have two blanks after
    // the comma.
    QTest::newRow("both joined by the separator") << "Jane" << " Roe" << "Jane, Roe";
    QTest::newRow("second only") << "" << "Roe" << "Roe";
    QTest::newRow("both empty") << "" << "" << "";
}

void TestDataSetRules::joinedFields()
{
    QFETCH(QString, strFirst);
    QFETCH(QString, strLast);
    QFETCH(QString, strExpected);
    Fixture aFixture(QStringLiteral("joined"));
    // Person 20 has no XML name of its own: the test gives it a joined one.
    aFixture.pDatabase->setText(DATA_SET_PERSON, 20, QStringLiteral("FirstName+LastName"));
    std::unique_ptr<DataSet> pRecord = aFixture.record(DATA_SET_PERSON);
    aFixture.setRaw(pRecord.get(), QStringLiteral("FirstName"), strFirst);
    aFixture.setRaw(pRecord.get(), QStringLiteral("LastName"), strLast);
    // Id 20 counts as joined because its name now holds a plus sign; id 2 keeps its usual
    // definition and is the counter-check.
    QVERIFY(pRecord->isConcatenateThisField(20));
    QVERIFY(!pRecord->isConcatenateThisField(2));
    QCOMPARE(pRecord->loadTextField(20, QStringLiteral(", ")), strExpected);
}

void TestDataSetRules::firstExistingAlternativeWins()
{
    Fixture aFixture(QStringLiteral("alternatives"));
    aFixture.pDatabase->setText(DATA_SET_PERSON, 20, QStringLiteral("Missing#Present#Later"));
    std::unique_ptr<DataSet> pRecord = aFixture.record(DATA_SET_PERSON);
    // Missing is not created at all and Present exists without text, a case where the two ways of
    // reading differ: the first stops at Present, the second goes on to Later.
    aFixture.setRaw(pRecord.get(), QStringLiteral("Present"), QString());
    aFixture.setRaw(pRecord.get(), QStringLiteral("Later"), QStringLiteral("later value"));
    // By id: the first alternative that exists, even with an empty value.
    QCOMPARE(pRecord->loadTextField(20), QString());
    // The back end's reading of alternatives takes the first with a value.
    QCOMPARE(pRecord->loadTextField(20, QStringLiteral(",")), QStringLiteral("later value"));
    // The name is the first alternative as written, even though the record has no such element.
    QCOMPARE(pRecord->getFieldName(20), QStringLiteral("Missing"));
    QVERIFY(pRecord->isFieldSet(20));
    QVERIFY(!pRecord->isFieldSet(15));
    QCOMPARE(pRecord->loadTextField(15), QString()); // no definition, no log
}

void TestDataSetRules::emptyListOfNumberField()
{
    Fixture aFixture(QStringLiteral("numberlist"));
    std::unique_ptr<DataSet> pRecord = aFixture.record(DATA_SET_WORKGROUP);
    // A QDomElement shares its data with the tree, so this handle shows what later calls to
    // saveTextList() change.
    const QDomElement aElement = qobject_cast<DataSetXML*>(pRecord.get())->getDomNode().toElement();
    // Workgroup 12 ("Animated") is a number field, 9 ("Members") a text field.
    QVERIFY(pRecord->saveTextList(12, QStringLiteral("Value"), QStringList(), true));
    // An empty list leaves the number field as an element without content, while the text field
    // below ends up with no element; both calls report success.
    QVERIFY(!aElement.firstChildElement(QStringLiteral("Animated")).isNull());
    QVERIFY(!aElement.firstChildElement(QStringLiteral("Animated")).hasChildNodes());
    QVERIFY(pRecord->saveTextList(9, QStringLiteral("Member"), QStringList(), true));
    QVERIFY(aElement.firstChildElement(QStringLiteral("Members")).isNull());
    // No definition: false.
    QVERIFY(!pRecord->saveTextList(13, QStringLiteral("X"), QStringList(QStringLiteral("x")), true));
}

void TestDataSetRules::deleteFieldByID()
{
    Fixture aFixture(QStringLiteral("delete"));
    aFixture.pDatabase->setText(DATA_SET_PERSON, 20, QStringLiteral("#Second"));
    std::unique_ptr<DataSet> pRecord = aFixture.record(DATA_SET_PERSON);
    QVERIFY(pRecord->deleteField(20)); // an empty first name deletes nothing
    // Returns true although the test has stored nothing in this field, so success does not mean
    // that something was removed.
    QVERIFY(pRecord->deleteField(2));
    QVERIFY(!pRecord->deleteField(15));
    // The 0 is not a fallback: without a definition the answer is -1.
    QCOMPARE(pRecord->getDefaultFieldValueInt(15, 0), -1);
    QCOMPARE(pRecord->getDefaultFieldValueInt(17, 0), 1); // SurrogationEnabled
}

void TestDataSetRules::recordKinds()
{
    Fixture aFixture(QStringLiteral("kinds"));
    // Without a mapping file every record is a person, material and server.
    std::unique_ptr<DataSet> pEmpty = aFixture.record(DATA_SET_UNSPECIFIED);
    QVERIFY(pEmpty->isThisAPerson());
    QVERIFY(pEmpty->isThisAMaterial());
    QVERIFY(pEmpty->isThisAServer());
    QVERIFY(pEmpty->isThisADepartment());

    // A type item and a non-empty field (as a mapping file would give them).
    aFixture.pDatabase->setText(DATA_SET_WORKGROUP, 1, QStringLiteral("GroupKind"));
    // Id 1 names the element that holds a workgroup's type, id 9 an element that a role must have
    // filled. The two kinds have separate definitions, so neither entry affects the other.
    aFixture.pDatabase->setText(DATA_SET_ROLE, 9, QStringLiteral("MustHave"));
    std::unique_ptr<DataSet> pRecord = aFixture.record(DATA_SET_WORKGROUP);
    QVERIFY(pRecord->isThisAWorkgroup()); // no type value
    aFixture.setRaw(pRecord.get(), QStringLiteral("GroupKind"), QStringLiteral("Workgroup"));
    QVERIFY(pRecord->isThisAWorkgroup());
    aFixture.setRaw(pRecord.get(), QStringLiteral("GroupKind"), QStringLiteral("workgroup"));
    QVERIFY(!pRecord->isThisAWorkgroup()); // case respected

    std::unique_ptr<DataSet> pRole = aFixture.record(DATA_SET_ROLE);
    QVERIFY(!pRole->isThisARole());
    aFixture.setRaw(pRole.get(), QStringLiteral("MustHave"), QStringLiteral("x"));
    QVERIFY(pRole->isThisARole());
    // The overload with arguments takes the required field from the call and not from the
    // definitions, so a role record passes as a department once it holds MustHave.
    QVERIFY(!pRole->isThisADepartment(QStringLiteral("Absent"), QString(), QStringList()));
    QVERIFY(pRole->isThisADepartment(QStringLiteral("MustHave"), QString(), QStringList()));

    // A last name makes a person whatever else the record says.
    aFixture.pDatabase->setText(DATA_SET_PERSON, 20, QStringLiteral("MustHave"));
    std::unique_ptr<DataSet> pPerson = aFixture.record(DATA_SET_PERSON);
    // Defining id 20 adds a required field, and the new record has neither MustHave nor a last
    // name. Setting LastName alone turns the answer, with MustHave still absent.
    QVERIFY(!pPerson->isThisAPerson());
    aFixture.setRaw(pPerson.get(), QStringLiteral("LastName"), QStringLiteral("Roe"));
    QVERIFY(pPerson->isThisAPerson());
}

void TestDataSetRules::formNames_data()
{
    QTest::addColumn<int>("iKind");
    QTest::addColumn<QString>("strForm");
    QTest::newRow("person") << int(DATA_SET_PERSON) << "Person";
    QTest::newRow("department") << int(DATA_SET_DEPARTMENT) << "Unit";
    QTest::newRow("server") << int(DATA_SET_SERVER) << "Material";
    QTest::newRow("text box") << int(DATA_SET_TEXT_BOX) << "fa_MatrixTextBox";
    QTest::newRow("keyword group") << int(DATA_SET_KEYWORD_GROUP) << "AdminKeywords";
    QTest::newRow("unspecified") << int(DATA_SET_UNSPECIFIED) << "";
}

void TestDataSetRules::formNames()
{
    QFETCH(int, iKind);
    QFETCH(QString, strForm);
    Fixture aFixture(QStringLiteral("forms"));
    LogCapture aLog;
    QCOMPARE(DataSet::getFormName(aFixture.pDatabase.get(), static_cast<DATA_SET_TYPE>(iKind)), strForm);
    if (strForm.isEmpty())
    {
        // The unhandled kind is reported twice, once as an error and once as a warning; the 0 is
        // the number of DATA_SET_UNSPECIFIED.
        QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Unhandled form type: 0")));
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("No form name found for this DATA_SET_TYPE: 0")));
    }
    // A record made without an element writes the form of its kind.
    if (!strForm.isEmpty() && iKind != DATA_SET_SERVER)
    {
        DataSetXML aRecord(aFixture.pDatabase.get(), static_cast<DATA_SET_TYPE>(iKind), QDomNode(), QString(), true,
                           true);
        QCOMPARE(aRecord.loadTextField(QStringLiteral("Form")), strForm);
        QCOMPARE(aRecord.getDataSetForm(), strForm);
    }
}

void TestDataSetRules::pictureSaveOrder()
{
    Fixture aFixture(QStringLiteral("order"));
    // With encoding on, the attached picture ends up as a field of the record, where the check for
    // Photo below can find it.
    aFixture.pDatabase->setEncodePicturesInXML(true);
    FieldDef aImport;
    aImport.setValues(QStringLiteral("PhotoImport"), FIELD_TYPE_TEXT, 0, QString());
    FieldDef aAttach;
    aAttach.setValues(QStringLiteral("Photo"), FIELD_TYPE_TEXT, 0, QString());
    const QDomNode aNode = qobject_cast<DBTableXML*>(aFixture.pTable)->createNewSubNode(QStringLiteral("Person"));
    FailingImportRecord aRecord(aFixture.pDatabase.get(), aNode);
    QImage aImage(2, 2, QImage::Format_RGB32);
    aImage.fill(Qt::red);
    LogCapture aLog;
    // The import fails, the attachment stores the picture: stored is stored.
    QVERIFY(aRecord.savePixmap(&aImport, &aAttach, QString(), QString(), QStringLiteral("hint"),
                               QPixmap::fromImage(aImage)));
    // One import call together with a stored Photo shows that savePixmap() tried the import and
    // still went on to the attachment.
    QCOMPARE(aRecord.iImports, 1);
    QVERIFY(aRecord.doesThisFieldExist(QStringLiteral("Photo")));
    QVERIFY(aLog.lines().isEmpty());

    // Nothing that could store it: false with the error.
    QVERIFY(!aRecord.savePixmap(nullptr, nullptr, QString(), QStringLiteral("old.png"), QStringLiteral("hint"),
                                QPixmap::fromImage(aImage)));
    // Import field, attachment field and global name are all missing, so no way of storing is
    // left. The message repeats the names it was given, and the empty first one leaves a blank
    // before the comma.
    QVERIFY(aLog.contains(QStringLiteral("ERROR"),
                          QStringLiteral("QPixmap has not been saved., strPseudoFieldGlobalAttachmentName = , "
                                         "strOldAttachmentName = old.png, strNewAttachmentHint = hint")));
    // A kind without such a name gives an empty string and a warning with its number, 7 for
    // DATA_SET_PERSPECTIVE.
    QCOMPARE(aRecord.getGlobalAttachmentName4Photos(DATA_SET_PERSPECTIVE), QString());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unsupported eDataSetType: 7")));
}
