/*
 * Exercises text and picture boxes of a matrix: what they write into an XML record, what they read
 * back, how their setters change their marks, and how the matrix moves them between its live and
 * deleted lists. The storage tests save a box into an XMLRecord, check the raw elements, then load
 * a second box from the same element and compare the two. The default colours, font and
 * transparency of new boxes are state shared by the whole process, so cleanup() sets them again
 * after each test. A test that changes them must do so before it creates the box that shall take
 * them.
 */
#include "tst_MatrixTextBoxes.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "LogCapture.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixFixture.h"
#include "TestSupport.h"

#include <QDomElement>
#include <QtTest>

#include <memory>

namespace
{
// An XML database in memory with one perspective record.
struct XMLRecord
{
    // The database must exist before the table is opened, and the table before the record is
    // created in it.
    XMLRecord()
        : pDatabase(aInterface.createDatabase(QString(), TestSupport::tempDir() + QStringLiteral("/boxes.xml"), nullptr))
    {
        pTable = pDatabase->openTable(DB_TABLE_PERSPECTIVES, QStringLiteral("Perspectives"), true);
        pRecord.reset(pDatabase->createDataSet(pTable, DATA_SET_PERSPECTIVE, QString()));
    }
    // A record view on the record's first "TextBox" element.
    std::unique_ptr<DataSetXML> boxView() const
    {
        // The cast to DataSetXML holds because the interface is created with INTF_XML. Without a
        // TextBox child the node is null, so a box must have been saved into the record first.
        const QDomNode aNode = static_cast<DataSetXML*>(pRecord.get())->getDomNode().firstChildElement(QStringLiteral("TextBox"));
        return std::make_unique<DataSetXML>(pDatabase.get(), DATA_SET_TEXT_BOX, aNode, QString(), false, false);
    }
    // An absent element and an empty one both give an empty string here; hasField() tells them
    // apart.
    QString field(const QString& strName) const
    {
        return static_cast<DataSetXML*>(pRecord.get())
            ->getDomNode()
            .firstChildElement(QStringLiteral("TextBox"))
            .firstChildElement(strName)
            .text();
    }
    bool hasField(const QString& strName) const
    {
        return !static_cast<DataSetXML*>(pRecord.get())
                    ->getDomNode()
                    .firstChildElement(QStringLiteral("TextBox"))
                    .firstChildElement(strName)
                    .isNull();
    }

    // The order of these members matters: the constructor creates pDatabase from aInterface, and
    // destruction runs backwards, so the record goes before its database and the database before
    // the interface.
    DBInterface aInterface{INTF_XML};
    std::unique_ptr<DBDatabase> pDatabase;
    DBTable* pTable = nullptr;
    std::unique_ptr<DataSet> pRecord;
};
} // namespace

void TestMatrixTextBoxes::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// The defaults are static, so a test that changed them would otherwise pass them on to boxes of
// later tests. QTest calls this after each test function and each data row;
// defaultsInStorageAreFixed() also calls it halfway to play the start of a new run.
void TestMatrixTextBoxes::cleanup()
{
    MatrixTextBox::setDefaultValues(Qt::white, Qt::black, MatrixTextBox::getStoredDefaultFont(), false);
}

void TestMatrixTextBoxes::storedFields_data()
{
    // The key picks the branch in storedFields() that changes the box and the checks that follow.
    // A key without a branch would run like "defaults", but without the check for left-out fields.
    QTest::addColumn<QString>("strCase");
    QTest::newRow("defaults left out") << "defaults";
    QTest::newRow("red background") << "red";
    QTest::newRow("anchored, moved, sized, transparent") << "anchored";
    QTest::newRow("font and font colour") << "font";
    QTest::newRow("picture") << "picture";
}

void TestMatrixTextBoxes::storedFields()
{
    QFETCH(QString, strCase);
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("key-1"));
    // Built from a point instead of a cell, the box is not tied to a cell; the "anchored" case
    // ties it with setCell().
    MatrixTextBox aBox(aFixture.db(), aPerspective.getMatrix(), QPoint(0, 0));
    aBox.setText(QStringLiteral("Hello"));
    QFont aFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold, true);
    if (strCase == QLatin1String("red"))
        aBox.setBackgroundColor(QColor(255, 0, 0));
    else if (strCase == QLatin1String("anchored"))
    {
        aBox.setCell(Cell(3, 4));
        aBox.setPosition(QPoint(17, 23));
        aBox.setSize(QSize(140, 70));
        aBox.setTransparent(true);
    }
    else if (strCase == QLatin1String("font"))
    {
        aBox.setFont(aFont);
        aBox.setFontColor(QColor(0, 0, 255));
    }
    else if (strCase == QLatin1String("picture"))
    {
        // Without its text the box is held by the picture alone, so the row shows that a picture
        // is enough to save and load.
        aBox.setText(QString());
        aBox.setPixmap(MatrixFixture::pixmap(Qt::green));
    }

    XMLRecord aRecord;
    // A successful save also clears the dirty and new marks, which the next two checks rely on.
    QVERIFY(aBox.saveIntoDataSet(aRecord.pDatabase.get(), &aPerspective, aFixture.db(), aRecord.pRecord.get()));
    QVERIFY(!aBox.isDirty());
    QVERIFY(!aBox.isNew());
    QCOMPARE(aRecord.field(QStringLiteral("PerspectiveKey")), QStringLiteral("key-1"));
    if (strCase == QLatin1String("defaults"))
    {
        // Values equal to the built-in defaults are not written. The test asks for the element
        // itself, as an empty text could also come from an element that was written empty.
        for (const char* pszName : {"FontString", "BackgroundColor", "FontColor", "transparent_background", "width",
                                    "height", "PosX", "PosY", "picture"})
            QVERIFY2(!aRecord.hasField(QLatin1String(pszName)), pszName);
        // A free box: no cell written, and none read back.
        QVERIFY(!aRecord.hasField(QStringLiteral("Row")));
    }
    // Colours are stored with 16 bits a channel: QColor widens 255 to 255 * 257 = 65535, so pure
    // red becomes "65535;0;0".
    if (strCase == QLatin1String("red"))
        QCOMPARE(aRecord.field(QStringLiteral("BackgroundColor")), QStringLiteral("65535;0;0"));
    if (strCase == QLatin1String("anchored"))
    {
        QCOMPARE(aRecord.field(QStringLiteral("Row")), QStringLiteral("3"));
        QCOMPARE(aRecord.field(QStringLiteral("transparent_background")), QStringLiteral("1"));
    }

    // The reader starts without a cell. In the "anchored" case the cell (3, 4) must therefore come
    // from the record, and in the others (-1, -1) must survive the load.
    MatrixTextBox aRead(aFixture.db(), aPerspective.getMatrix(), Cell(-1, -1));
    // The temporary view lives until the end of this statement, long enough for the load but not
    // for a pointer kept beyond it.
    QVERIFY(aRead.loadFromDataSet(aRecord.boxView().get()));
    QCOMPARE(aRead.getPerspectiveKey(), QStringLiteral("key-1"));
    QCOMPARE(aRead.getText(), aBox.getText());
    QCOMPARE(aRead.getCell(), aBox.getCell());
    QCOMPARE(aRead.getPosition(), aBox.getPosition());
    QCOMPARE(aRead.getSize(), aBox.getSize());
    // rgb() compares 8-bit channels and leaves out alpha; transparency has its own check below.
    QCOMPARE(aRead.getBackgroundColor().rgb(), aBox.getBackgroundColor().rgb());
    QCOMPARE(aRead.getFontColor().rgb(), aBox.getFontColor().rgb());
    QCOMPARE(aRead.getFont().toString(), aBox.getFont().toString());
    QCOMPARE(aRead.isTransparent(), aBox.isTransparent());
    QCOMPARE(aRead.getPixmap().isNull(), aBox.getPixmap().isNull());
    // Equal isNull() results would also accept a wrong picture, so one pixel is compared as well.
    if (strCase == QLatin1String("picture"))
        QCOMPARE(aRead.getPixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    QVERIFY(!aRead.isDirty());
    QCOMPARE(aRead.getNoteID(), -1);
}

void TestMatrixTextBoxes::defaultsInStorageAreFixed()
{
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    // The text box page made red, Arial and transparent the defaults of
    // this run; a box that is all of them is written as such.
    const QFont aArial(QStringLiteral("Arial"), 10);
    // Must come before the constructor below, which takes background, font colour, font and
    // transparency from these values.
    MatrixTextBox::setDefaultValues(Qt::red, Qt::blue, aArial, true);
    MatrixTextBox aBox(aFixture.db(), aPerspective.getMatrix(), QPoint(1, 1));
    QCOMPARE(aBox.getBackgroundColor(), QColor(Qt::red));
    QVERIFY(aBox.isTransparent());
    aBox.setText(QStringLiteral("x"));
    XMLRecord aRecord;
    // Saved while the changed defaults are still in force: all four fields must be written
    // although the box equals the current defaults, because a later run would fill a left-out
    // field with other values.
    QVERIFY(aBox.saveIntoDataSet(aRecord.pDatabase.get(), &aPerspective, aFixture.db(), aRecord.pRecord.get()));
    QCOMPARE(aRecord.field(QStringLiteral("BackgroundColor")), QStringLiteral("65535;0;0"));
    QCOMPARE(aRecord.field(QStringLiteral("FontColor")), QStringLiteral("0;0;65535"));
    QCOMPARE(aRecord.field(QStringLiteral("transparent_background")), QStringLiteral("1"));
    QCOMPARE(aRecord.field(QStringLiteral("FontString")), aArial.toString());
    // The next run has the built-in defaults again: the box reads back as written.
    cleanup();
    // Created after the defaults were set back, so red, blue, Arial and transparency can come from
    // the record alone.
    MatrixTextBox aRead(aFixture.db(), aPerspective.getMatrix(), Cell(-1, -1));
    QVERIFY(aRead.loadFromDataSet(aRecord.boxView().get()));
    QCOMPARE(aRead.getBackgroundColor(), QColor(Qt::red));
    QCOMPARE(aRead.getFontColor(), QColor(Qt::blue));
    QVERIFY(aRead.isTransparent());
    QCOMPARE(aRead.getFont().toString(), aArial.toString());
}

void TestMatrixTextBoxes::setters()
{
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    Matrix* pMatrix = aPerspective.getMatrix();
    MatrixTextBox* pBox = new MatrixTextBox(aFixture.db(), pMatrix, Cell(2, 2));
    // The matrix takes the box over here; the test does not delete it.
    QVERIFY(pMatrix->insertTextBox(pBox));
    QCOMPARE(pBox->getPosition(), QPoint(0, 0));
    QCOMPARE(pBox->getSize(), QSize(100, 57));
    // Both marks are cleared so that the check after setSize() shows the effect of that call and
    // not of the insertion.
    pMatrix->resetDirty();
    pBox->resetDirty();
    pBox->setSize(QSize(10, 5));
    // Each side is raised to its own minimum: 10 becomes 50 and 5 becomes 20.
    QCOMPARE(pBox->getSize(), QSize(50, 20));
    // A change of the box changes the matrix.
    QVERIFY(pBox->isDirty() && pMatrix->isDirty());
    pBox->resetDirty();
    // The box is already at (0, 0); setting an equal position must not mark it as changed.
    pBox->setPosition(QPoint(0, 0));
    QVERIFY(!pBox->isDirty());
    // Background colour and transparency are coupled: a transparent colour turns the mark on, and
    // an opaque one turns it off again.
    pBox->setBackgroundColor(Qt::transparent);
    QVERIFY(pBox->isTransparent());
    pBox->setBackgroundColor(Qt::yellow);
    QVERIFY(!pBox->isTransparent());
    pBox->resetDirty();
    // A transparency change is stored like every other.
    pBox->setTransparent(true);
    QVERIFY(pBox->isTransparent());
    QVERIFY(pBox->isDirty());
    pBox->setPixmap(MatrixFixture::pixmap(Qt::red));
    QVERIFY(pBox->isPictureChanged());
    QCOMPARE(pBox->getOrgaDB(), aFixture.db());
    QVERIFY(!pBox->getMatrixGraphWorkspace());
    MatrixTextBox aReader(aFixture.db());
    // A box made with a database alone has no matrix and no size yet; (-1, -1) stands for unset,
    // unlike the 100 x 57 of a box made for a cell.
    QCOMPARE(aReader.getSize(), QSize(-1, -1));
    QVERIFY(aReader.isNew() && aReader.isDirty());
    QVERIFY(!aReader.getMatrix());
}

void TestMatrixTextBoxes::textAndValidity()
{
    MatrixFixture aFixture;
    // No matrix is needed for the text and validity rules, so the box gets a null one.
    MatrixTextBox aBox(aFixture.db(), nullptr, QPoint(0, 0));
    QVERIFY(!aBox.hasText());
    QVERIFY(!aBox.isValid());
    aBox.setText(MatrixTextBox::getPlaceholderText());
    // The placeholder does not count as text, yet it makes the box valid, so hasText() and
    // isValid() differ here.
    QVERIFY(!aBox.hasText());
    QVERIFY(aBox.isValid());
    aBox.setText(QStringLiteral("please enter your text here."));
    QVERIFY(aBox.hasText());
    aBox.setText(QString());
    // The text was emptied just before, so validity now rests on the picture.
    aBox.setPixmap(MatrixFixture::pixmap(Qt::blue));
    QVERIFY(aBox.isValid());
    QVERIFY(!aBox.hasText());
}

void TestMatrixTextBoxes::boxLists()
{
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    Matrix* pMatrix = aPerspective.getMatrix();
    MatrixTextBox* pNew = new MatrixTextBox(aFixture.db(), pMatrix, QPoint(5, 5));
    MatrixTextBox* pStored = new MatrixTextBox(aFixture.db(), pMatrix, QPoint(6, 6));
    // The note ID is what marks this box as stored; pNew keeps none, and clearTextBoxes() treats
    // the two differently.
    pStored->setNoteID(1234);
    pMatrix->insertTextBox(pNew);
    pMatrix->insertTextBox(pStored);
    QCOMPARE(pMatrix->getTextBox(1), pStored);
    // Set up before the calls whose warnings are looked for below.
    LogCapture aLog;
    // With two boxes the valid positions are 0 and 1, so 2 is the first one out of range and gives
    // null with a warning.
    QVERIFY(!pMatrix->getTextBox(2));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Out of range. iPos = 2, aListTextBoxes.count() = 2")));
    QVERIFY(!pMatrix->insertTextBox(nullptr));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pTextBox is NULL")));
    // The never-stored box goes at once; the stored one waits for its
    // document to be deleted.
    QVERIFY(pMatrix->clearTextBoxes());
    QCOMPARE(pMatrix->countTextBoxes(), 0);
    // pNew is not in this list and has been destroyed, so its pointer must not be used from here
    // on.
    QCOMPARE(pMatrix->getDeletedTextBoxes(), QList<MatrixTextBox*>{pStored});
    QVERIFY(pStored->isDeleted());
    QVERIFY(!pStored->getMatrix());

    MatrixTextBox* pThird = new MatrixTextBox(aFixture.db(), pMatrix, QPoint(7, 7));
    pThird->setNoteID(77);
    pMatrix->insertTextBox(pThird);
    // Deleting through the box has the same effect as clearing the list: it leaves the live list
    // and joins pStored, which makes two deleted boxes.
    QVERIFY(pThird->doDelete());
    QCOMPARE(pMatrix->countTextBoxes(), 0);
    QCOMPARE(pMatrix->getDeletedTextBoxes().count(), 2);
    // Deleting again changes nothing.
    QVERIFY(pThird->doDelete());
    QCOMPARE(pMatrix->getDeletedTextBoxes().count(), 2);
    // XML has no documents to delete.
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(
        aInterface.createDatabase(QString(), TestSupport::tempDir() + QStringLiteral("/none.xml"), nullptr));
    // With an XML database there is nothing to do and the call succeeds, whereas loadTextBoxes()
    // refuses such a database with an error.
    QVERIFY(pMatrix->deleteAllTextBoxes(pDatabase.get()));
    QVERIFY(!pMatrix->loadTextBoxes(&aPerspective, pDatabase.get()));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("XML stores the text boxes within the perspective. "
                                                                   "This method must not be called for XML.")));
}

void TestMatrixTextBoxes::xmlBoxesOfARecord()
{
    MatrixFixture aFixture;
    XMLRecord aRecord;
    DataSetXML* pRecord = static_cast<DataSetXML*>(aRecord.pRecord.get());
    // QDomDocument is a shared handle, so elements made and appended through it change the
    // record's own document.
    QDomDocument aDocument = pRecord->getDomNode().ownerDocument();
    QDomElement aBoxes = aDocument.createElement(QStringLiteral("TextBoxes"));
    pRecord->getDomNode().appendChild(aBoxes);
    // Empty content leaves out the Content element altogether, which gives a box with neither text
    // nor picture.
    auto addBox = [&](const QString& strTag, const QString& strContent) {
        QDomElement aBox = aDocument.createElement(strTag);
        if (!strContent.isEmpty())
        {
            QDomElement aContent = aDocument.createElement(QStringLiteral("Content"));
            aContent.appendChild(aDocument.createTextNode(strContent));
            aBox.appendChild(aContent);
        }
        aBoxes.appendChild(aBox);
    };
    addBox(QStringLiteral("TextBox"), QStringLiteral("first"));
    addBox(QStringLiteral("TextBox"), QString());
    aBoxes.appendChild(aDocument.createComment(QStringLiteral("not a box")));
    addBox(QStringLiteral("Other"), QStringLiteral("not a box either"));
    addBox(QStringLiteral("TextBox"), QStringLiteral("second"));
    // Counted after the setup and before the load, as the basis for the last check.
    const int iChildren = aDocument.documentElement().childNodes().count();

    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    LogCapture aLog;
    // The empty box is left out with a warning; the read goes on and succeeds.
    QVERIFY(aPerspective.loadTextBoxesFromDataSet(pRecord));
    // Of the five children, the empty box, the comment and the "Other" element are left out; the
    // remaining two keep their document order at positions 0 and 1.
    QCOMPARE(aPerspective.getMatrix()->countTextBoxes(), 2);
    QCOMPARE(aPerspective.getMatrix()->getTextBox(0)->getText(), QStringLiteral("first"));
    QCOMPARE(aPerspective.getMatrix()->getTextBox(1)->getText(), QStringLiteral("second"));
    // These elements hold no cell, so the box is read as a free one.
    QCOMPARE(aPerspective.getMatrix()->getTextBox(0)->getCell(), Cell(-1, -1));
    // Exactly one warning: the empty TextBox causes it, while the comment and the foreign element
    // are passed over without one.
    QCOMPARE(aLog.countWarnings(QStringLiteral("A text box of the perspective 'k' holds neither a text nor a picture")),
             1);
    // Reading added no record to the document.
    QCOMPARE(aDocument.documentElement().childNodes().count(), iChildren);
}
