// The question for a name of an unnamed stored record: texts per kind, the
// field and value lists, picking a value, and the answers exec gives.

#include "TestSupport.h"
#include "tst_SplashScreen.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "Functions/Functions.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{
// A record that lists its fields as a Notes record does (name, type code).
class ListingRecord : public DataSetXML
{
public:
    // The node comes from a record the database made, so the base class has a real XML element
    // behind it while the overrides below answer for the fields.
    ListingRecord(DBDatabase* pDatabase, const QDomNode& aNode)
        : DataSetXML(pDatabase, DATA_SET_PERSON, aNode, QString(), true, true)
    {
    }
    QStringList getAllFields() override
    {
        // Names and type codes alternate, so nine entries give four pairs and one name left over.
        // In fieldDetails() the codes show up as 1 Text, 2 Text List, 3 Number and 4 Number Range.
        return {"Department", "1", "Members", "2", "Count", "3", "Range", "4", "Dangling"};
    }
    QString getFieldValueString(const QString& strFieldName) override
    {
        if (strFieldName == "Department")
            return "Sales";
        if (strFieldName == "Count")
            return "42";
        // Members and Range have no single text; their entries come from loadTextList2() instead.
        return QString();
    }
    QStringList loadTextList2(const QString& strFieldName) override
    {
        if (strFieldName == "Members")
            return {"Ann", "Bob", "Cy"};
        if (strFieldName == "Range")
            return {"1", "5"};
        return QStringList();
    }
};

QStringList lines(QListWidget* pList)
{
    return Functions::getAllEntries(pList);
}
} // namespace

class TestDlgUnnamedObject : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the database goes before the interface that
    // created it even without cleanupTestCase().
    std::unique_ptr<DBInterface> pInterface;
    std::unique_ptr<DBDatabase> pDatabase;
    // Not owned here: the table is given back with closeTable() while the database still exists.
    DBTable* pTable = nullptr;

    std::unique_ptr<ListingRecord> record()
    {
        // This data set lives only until the return and just supplies the DOM node. QDomNode is a
        // shared handle, so a copy of it still refers to the node afterwards.
        std::unique_ptr<DataSet> pPlain(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
        // This needs an XML data set, so the interface made in initTestCase() has to stay
        // INTF_XML.
        auto* pXML = qobject_cast<DataSetXML*>(pPlain.get());
        return std::make_unique<ListingRecord>(pDatabase.get(), pXML->getCurrentDomNode());
    }

private slots:
    void initTestCase()
    {
        pInterface = std::make_unique<DBInterface>(INTF_XML);
        pDatabase.reset(
            pInterface->createDatabase(QString(), TestSupport::newEmptyDir("unnamed") + "/orga.xml", nullptr));
        // QVERIFY leaves the function on failure, so the table is not requested from a null
        // database, and Qt Test then skips the test functions.
        QVERIFY(pDatabase);
        pTable = pDatabase->loadPersonsTable(true);
        QVERIFY(pTable);
    }
    void cleanupTestCase()
    {
        // The table is closed first, then the database goes, then the interface, the reverse of
        // the order in which they were set up.
        pDatabase->closeTable(pTable);
        pDatabase.reset();
        pInterface.reset();
    }

    void textsPerKind_data()
    {
        // The values streamed into a row must match these columns in order and type, hence the
        // int() around the enum values.
        QTest::addColumn<int>("iKind");
        QTest::addColumn<QString>("strTitle");
        QTest::addColumn<QString>("strQuestion");
        QTest::addColumn<QString>("strDelete");
        QTest::newRow("department") << int(UOT_DEPARTMENT) << "Department Without Name"
                                    << "There is no name given for this department.\nPlease insert one:"
                                    << "Delete the department";
        // text() returns a button label with its ampersand, which marks the shortcut letter, so
        // the expected string has to keep it.
        QTest::newRow("person") << int(UOT_PERSON) << "Person Without a Name"
                                << "There is no user name given for this person.\nPlease insert one:"
                                << "&Delete the person";
        QTest::newRow("server") << int(UOT_SERVER) << "Server Without Name"
                                << "There is no name given for this server.\nPlease insert one:"
                                << "Delete the server";
        // The person texts double as the fallback: kind 17 expects the same three strings as the
        // person row.
        QTest::newRow("unknown kind keeps the person texts")
            << 17 << "Person Without a Name" << "There is no user name given for this person.\nPlease insert one:"
            << "&Delete the person";
    }
    void textsPerKind()
    {
        QFETCH(int, iKind);
        QFETCH(QString, strTitle);
        QFETCH(QString, strQuestion);
        QFETCH(QString, strDelete);
        DlgUnnamedObject aDialog(nullptr, nullptr, nullptr, UNNAMED_OBJECTS_TYPE(iKind));
        QCOMPARE(aDialog.windowTitle(), strTitle);
        QCOMPARE(aDialog.getQuestionLabel()->text(), strQuestion);
        QCOMPARE(aDialog.getDeleteButton()->text(), strDelete);
        QCOMPARE(aDialog.size(), QSize(331, 243));
        // OK starts enabled although nothing has been typed; okFollowsTheNameEdit() shows it going
        // off once the text has been edited back to empty.
        QVERIFY(aDialog.getOKButton()->isEnabled());
        QCOMPARE(aDialog.getFieldList()->count(), 0);
        QCOMPARE(aDialog.getValueList()->count(), 0);
    }

    void fieldDetails()
    {
        std::unique_ptr<ListingRecord> pRecord = record();
        // The length of a text counts the quotes shown around it: Sales has five characters, so
        // the first field expects "Data length: 7".
        DlgUnnamedObject aDialog(nullptr, nullptr, pRecord.get(), UOT_DEPARTMENT);
        // The unpaired last entry is no field.
        QCOMPARE(lines(aDialog.getFieldList()), QStringList({"Department", "Members", "Count", "Range"}));
        // The first field is selected and shown when the dialog opens.
        QCOMPARE(lines(aDialog.getValueList()),
                 QStringList({"Field Name: Department", "Data type: Text", "Data length: 7", "", "\"Sales\""}));

        // Changing the current row refills the value list. For a list field the third line gives
        // the number of entries instead of a length, and the entries follow from row 4 on.
        aDialog.getFieldList()->setCurrentRow(1);
        QCOMPARE(lines(aDialog.getValueList()), QStringList({"Field Name: Members", "Data type: Text List",
                                                             "Entries: 3", "", "\"Ann\"", "\"Bob\"", "\"Cy\""}));
        aDialog.getFieldList()->setCurrentRow(2);
        // A number is shown without quotes, so 42 has length 2.
        QCOMPARE(lines(aDialog.getValueList()),
                 QStringList({"Field Name: Count", "Data type: Number", "Data length: 2", "", "42"}));
        aDialog.getFieldList()->setCurrentRow(3);
        QCOMPARE(lines(aDialog.getValueList()),
                 QStringList({"Field Name: Range", "Data type: Number Range", "Entries: 2", "", "1", "5"}));
    }

    void pickingAValue()
    {
        // The dialog gets a raw pointer to the record. Declared first, the record is destroyed
        // last and outlives the dialog.
        std::unique_ptr<ListingRecord> pRecord = record();
        DlgUnnamedObject aDialog(nullptr, nullptr, pRecord.get(), UOT_DEPARTMENT);
        QListWidget* pValues = aDialog.getValueList();
        // The heading lines are no values.
        pValues->setCurrentRow(2);
        // Row 2 is "Data length: 7". Rows 0 to 2 are headings and row 3 is blank, so the values
        // begin at row 4.
        QCOMPARE(aDialog.getNameEdit()->text(), QString());
        pValues->setCurrentRow(4);
        // Row 4 shows the value in quotes, but the name is taken over without them.
        QCOMPARE(aDialog.getName(), QString("Sales"));
        QVERIFY(aDialog.getOKButton()->isEnabled());

        // The list now holds Ann, Bob and Cy in rows 4 to 6, so row 5 is Bob, and picking it
        // replaces the earlier Sales.
        aDialog.getFieldList()->setCurrentRow(1);
        aDialog.getValueList()->setCurrentRow(5);
        QCOMPARE(aDialog.getName(), QString("Bob"));
    }

    void okFollowsTheNameEdit()
    {
        DlgUnnamedObject aDialog(nullptr, nullptr, nullptr, UOT_ROLE);
        // One key makes the name non-empty and Backspace empties it again, so OK has to follow the
        // text in both directions.
        QTest::keyClick(aDialog.getNameEdit(), Qt::Key_A);
        QVERIFY(aDialog.getOKButton()->isEnabled());
        QTest::keyClick(aDialog.getNameEdit(), Qt::Key_Backspace);
        QVERIFY(!aDialog.getOKButton()->isEnabled());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("strHow");
        QTest::addColumn<int>("iExpected");
        QTest::newRow("OK") << "ok" << int(QMessageBox::Ok);
        // A caller of exec() cannot tell the delete button from Esc or the close button: all three
        // give Cancel.
        QTest::newRow("delete button") << "delete" << int(QMessageBox::Cancel);
        QTest::newRow("Esc") << "escape" << int(QMessageBox::Cancel);
        QTest::newRow("close button") << "close" << int(QMessageBox::Cancel);
    }
    void answers()
    {
        QFETCH(QString, strHow);
        QFETCH(int, iExpected);
        DlgUnnamedObject aDialog(nullptr, nullptr, nullptr, UOT_MATERIAL);
        // exec() blocks, so the answer is scheduled before it. A zero timer fires once the
        // dialog's event loop runs, and having the dialog as context drops the call if the dialog
        // is gone.
        QTimer::singleShot(0, &aDialog, [&aDialog, strHow]() {
            if (strHow == "ok")
                aDialog.getOKButton()->click();
            else if (strHow == "delete")
                aDialog.getDeleteButton()->click();
            else if (strHow == "escape")
                QTest::keyClick(&aDialog, Qt::Key_Escape);
            else
                aDialog.close();
            // If the chosen way did not close the dialog, done(-1) ends exec() with a result that
            // no row expects, so the test fails instead of hanging.
            if (aDialog.isVisible())
                aDialog.done(-1);
        });
        QCOMPARE(aDialog.exec(), iExpected);
    }
};

// Both test classes are handed to one program. The .moc include below is needed because
// TestDlgUnnamedObject has its Q_OBJECT in a .cpp file.
QM_TEST_MAIN_MULTI(TestDlgUnnamedObject, TestSplashScreen)
#include "tst_DlgUnnamedObject.moc"
