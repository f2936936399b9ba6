/*
 * Saves perspectives into XML databases, loads them again and compares the values, in places even
 * the bytes, with what went in. Many tests work on a copy of a golden file, which copyGolden puts
 * into the directory that init empties for the test; writeGoldenFile makes that golden file on
 * request from addGoldenPerspectives. Other tests add records to a saved file by hand or load a
 * generated sample organization. describe turns a perspective into lines of text, so that two
 * states can be compared after the objects of the first are gone. The saving user comes from the
 * environment variable UserName, which belongs to the whole process and is therefore set back
 * around each test.
 */
#include "tst_PerspectiveStorage.h"

#include "Databases/Databases.h"
#include "DBInterfaces/NSF/FormulaText.h"
#include "Dialogs/DlgSaveSelectively.h"
#include "Dialogs/DlgSaveXMLDatabase.h"
#include "Functions/Functions.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixFixture.h"
#include "ModalDriver.h"
#include "SampleOrganization.h"
#include "Notes/FormulaEngine.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace
{
// QM_TEST_DATA_DIR has to expand to a string literal, since it is joined with the file name at
// compile time. This is the path of the golden file itself, so tests that save work on a copy of
// it.
QString goldenFile()
{
    return QStringLiteral(QM_TEST_DATA_DIR "/Perspectives.xml");
}

// A file that can't be opened gives the same empty array as an empty file, so a caller that
// depends on the content checks for that first, as goldenRoundTrip does.
QByteArray readFile(const QString& strFile)
{
    QFile aFile(strFile);
    return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
}

// Empty when equal, else the first line that differs, both ways.
QString firstDifference(const QByteArray& aActual, const QByteArray& aExpected)
{
    if (aActual == aExpected)
        return QString();
    const QList<QByteArray> aListActual = aActual.split('\n');
    const QList<QByteArray> aListExpected = aExpected.split('\n');
    // The loop runs to the end of the longer list, and value() gives an empty array past the end
    // of the shorter one, so a missing line shows up as a difference unless the extra line is
    // empty. The message cuts both sides to 200 bytes, as a line can be very long.
    for (int i = 0; i < qMax(aListActual.size(), aListExpected.size()); ++i)
        if (aListActual.value(i) != aListExpected.value(i))
            return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(aListActual.value(i).left(200)), QString::fromUtf8(aListExpected.value(i).left(200)));
    // Reached when the two sides differ in empty lines at the end: "a" and "a\n" split into one
    // and two parts, but the second part is empty and equals the missing one.
    return QStringLiteral("the same lines, other bytes");
}

bool writeFile(const QString& strFile, const QByteArray& aData)
{
    QFile aFile(strFile);
    // A short write counts as a failure too: write() gives the number of bytes it took, or -1 on
    // an error.
    return aFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && aFile.write(aData) == aData.size();
}

// Stands for a picture in comparisons and messages: its size and an MD5 of its pixels, or "none"
// for a null pixmap, so that a lost picture differs from every existing one.
QString imageHash(const QPixmap& aPixmap)
{
    if (aPixmap.isNull())
        return QStringLiteral("none");
    // One fixed format of four bytes a pixel, so that the hash depends on the colours and not on
    // the format in which the pixmap happens to be held.
    const QImage aImage = aPixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QByteArray aBytes;
    for (int y = 0; y < aImage.height(); ++y)
        aBytes.append(reinterpret_cast<const char*>(aImage.constScanLine(y)), aImage.width() * 4);
    // The size goes in front because the hash sees just a run of bytes: a white picture of 2x8 and
    // one of 4x4 both have 64 equal bytes.
    return QStringLiteral("%1x%2:").arg(aImage.width()).arg(aImage.height()) +
           QString::fromLatin1(QCryptographicHash::hash(aBytes, QCryptographicHash::Md5).toHex());
}

// A picture with something to see, so that a lost pixel shows.
QPixmap patternPixmap(const QColor& aColor, int iSize)
{
    QImage aImage(iSize, iSize, QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    // With a size of 16 the colour fills the pixels 0 to 7 both ways and black the pixels 8 to 15,
    // while the other two quarters stay white. The picture has no symmetry from left to right, so
    // a mirrored one shows as well.
    aPainter.fillRect(0, 0, iSize / 2, iSize / 2, aColor);
    aPainter.fillRect(iSize / 2, iSize / 2, iSize / 2, iSize / 2, Qt::black);
    // The painter has to let go of the image before the image is converted.
    aPainter.end();
    return QPixmap::fromImage(aImage);
}

// Every value of a perspective that storage keeps, one line each.
QStringList describe(Perspective* pPerspective)
{
    // The lines come in a fixed order: the fields of the perspective, its cells, its text boxes.
    // Two lists are therefore equal exactly when each line is, and a new stored value needs a line
    // here for the comparisons to notice its loss.
    QStringList strList;
    strList << QStringLiteral("key=") + pPerspective->getKey() << QStringLiteral("name=") + pPerspective->getDisplayName()
            << QStringLiteral("author=") + pPerspective->getAuthor()
            << QStringLiteral("updatedBy=") + pPerspective->getUpdatedBy().join(QLatin1Char('|'))
            << QStringLiteral("comments=") + pPerspective->getComments()
            << QStringLiteral("created=") + pPerspective->getCreatedWhen()
            << QStringLiteral("modified=") + pPerspective->getLastModifiedWhen()
            << QStringLiteral("noteID=%1").arg(pPerspective->getNoteID());
    strList << QStringLiteral("format=%1,%2,%3,%4,%5,%6")
                   .arg(pPerspective->getZoom())
                   .arg(pPerspective->getInclination())
                   .arg(pPerspective->getVertGridSize())
                   .arg(pPerspective->getHorGridSize())
                   .arg(pPerspective->getZGridSize())
                   .arg(pPerspective->getZGridSizeSelected());
    strList << QStringLiteral("pen=") + Functions::getPenAsString(pPerspective->getGridLinePen())
            << QStringLiteral("brushes=") + Functions::getBrushAsString(pPerspective->getBkdBrush()) + QLatin1Char('|') +
                   Functions::getBrushAsString(pPerspective->getBrush()) + QLatin1Char('|') +
                   Functions::getBrushAsString(pPerspective->getSelectedItemsBrush());
    strList << QStringLiteral("flags=%1%2%3")
                   .arg(int(pPerspective->isShowMembersAtCrosspoints()))
                   .arg(int(pPerspective->isTransparent()))
                   .arg(int(pPerspective->isPaintEmptyCells()));
    // The picture enters as size and hash, which keeps the line short when a failed comparison
    // prints it.
    strList << QStringLiteral("background=%1,%2,")
                       .arg(pPerspective->getBackgroundPixmapPosition())
                       .arg(pPerspective->getBackgroundPixmapSize()) +
                   imageHash(pPerspective->getBackgroundPixmap());
    const Matrix* pMatrix = pPerspective->getMatrix();
    strList << QStringLiteral("size=%1x%2").arg(pMatrix->getRowCount()).arg(pMatrix->getColumnCount());
    // Cells are visited by row and column, so the lines don't depend on the order in which the
    // grid was filled. Empty places give no line. The endings "(item)" and "(tag)" tell whether
    // the cell really points to an object, next to the text that encode gives for it.
    for (int iRow = 0; iRow < pMatrix->getRowCount(); ++iRow)
        for (int iColumn = 0; iColumn <= pMatrix->getHighestEntryPos(iRow); ++iColumn)
            if (const MatrixItem* pCell = pMatrix->get(iRow, iColumn))
                strList << QStringLiteral("cell=") + pCell->encode(iRow, iColumn) +
                               (pCell->getItem() ? QStringLiteral(" (item)") : QString()) +
                               (pCell->getTag() ? QStringLiteral(" (tag)") : QString());
    // Boxes come in the order of the grid's list, so a changed order counts as a difference,
    // unlike with the cells.
    for (const MatrixTextBox* pBox : pMatrix->getTextBoxes())
        strList << QStringLiteral("box=%1|%2|%3,%4|%5x%6|%7|%8|%9|%10|%11")
                       .arg(pBox->getText(), pBox->getCell().toString())
                       .arg(pBox->getPosition().x())
                       .arg(pBox->getPosition().y())
                       .arg(pBox->getSize().width())
                       .arg(pBox->getSize().height())
                       .arg(Functions::getColorAsString(pBox->getBackgroundColor()),
                            Functions::getColorAsString(pBox->getFontColor()), pBox->getFont().toString())
                       .arg(int(pBox->isTransparent()))
                       .arg(imageHash(pBox->getPixmap()));
    return strList;
}

// Sorted by display name, so the order of the perspectives plays no part in a comparison. The
// names have to differ, as a second perspective of the same name would replace the first in the
// map.
QMap<QString, QStringList> describeAll(OrganizationDB* pOrgaDB)
{
    QMap<QString, QStringList> aMap;
    for (Perspective* pPerspective : pOrgaDB->getPerspectives().getPerspectivesAsList())
        aMap.insert(pPerspective->getDisplayName(), describe(pPerspective));
    return aMap;
}

Perspective* byName(OrganizationDB* pOrgaDB, const QString& strName)
{
    return pOrgaDB->getPerspectives().getPerspectiveByDisplayName(strName);
}

// Takes null as well. Deletions put off with deleteLater are carried out here at once, without
// waiting for an event loop, so what the closing left to them is gone before the test goes on.
// Pointers into the database must not be used afterwards, which is why the tests keep descriptions
// as text.
void closeQuietly(OrganizationDB* pOrgaDB)
{
    if (pOrgaDB)
        pOrgaDB->close(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The cast chooses between the constructors that take a text and a pointer, one for a country and
// one for a language. With null for the country, the cell is nothing but its text.
MatrixItem* label(const QString& strLabel)
{
    return new MatrixItem(strLabel, static_cast<Country*>(nullptr));
}

// The four perspectives of the golden file.
void addGoldenPerspectives(OrganizationDB* pDB)
{
    Perspectives& rPerspectives = pDB->getPerspectives();

    // goldenRoundTrip repeats these values one by one, so a change here needs the same change
    // there and a golden file made again. The inclination is the exception: writeGoldenFile raises
    // it from 30 to 31 before its second save.
    Perspective* pFormat = rPerspectives.createPerspective(QStringLiteral("Format"), QString());
    pFormat->setZoom(150);
    pFormat->setInclination(30);
    pFormat->setVertGridSize(60);
    pFormat->setHorGridSize(90);
    pFormat->setZGridSize(3);
    pFormat->setZGridSizeSelected(15);
    pFormat->setBkdBrush(QBrush(QColor(200, 220, 240), Qt::SolidPattern));
    pFormat->setBrush(QBrush(QColor(180, 255, 180), Qt::Dense4Pattern));
    pFormat->setSelectedItemsBrush(QBrush(QColor(0, 0, 255), Qt::DiagCrossPattern));
    pFormat->setGridLinePen(QPen(QBrush(QColor(10, 20, 30)), 2, Qt::DashLine));
    pFormat->setShowMembersAtCrosspoints(true);
    pFormat->setBackgroundPixmap(BP_CENTERED, BBS_FIT_TO_WINDOW, patternPixmap(QColor(255, 128, 0), 16), true);
    pFormat->setPaintEmptyCells(false);
    pFormat->setRowCount(40);
    pFormat->setColumnCount(20);
    pFormat->setComments(QStringLiteral("Every format value set;\nand a background picture."));
    pFormat->getMatrix()->put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(1, 0));

    // Left as it was created, so that the file also holds a perspective of default values; the
    // round trip expects a zoom of 100, the default pen and no cells for it.
    rPerspectives.createPerspective(QStringLiteral("Default"), QString());

    // 31 cells of every kind: 15 on the X axis, 16 on the Y axis.
    Perspective* pCells = rPerspectives.createPerspective(QStringLiteral("Cells"), QString());
    Matrix* pMatrix = pCells->getMatrix();
    // Two labels are there for their characters: "North; South" contains the semicolon that
    // separates the parts of a stored cell, and the next one contains characters that XML has to
    // escape.
    const QList<MatrixItem*> aListX = {
        new MatrixItem(MatrixFixture::ann(pDB)),
        new MatrixItem(MatrixFixture::bob(pDB)),
        new MatrixItem(MatrixFixture::sales(pDB)),
        new MatrixItem(MatrixFixture::team(pDB)),
        new MatrixItem(MatrixFixture::mentor(pDB)),
        new MatrixItem(MatrixFixture::beamer(pDB)),
        new MatrixItem(pDB->getKeyword(QStringLiteral("Places\\Europe"), false)),
        new MatrixItem(pDB->getKeyword(QStringLiteral("Places\\Asia"), false)),
        new MatrixItem(pDB->getCategory(QStringLiteral("Colours\\Blue"), false)),
        new MatrixItem(QStringLiteral("Germany"), Countries::getCountry(82)),
        new MatrixItem(QStringLiteral("Wales"), Countries::getCountry(261)),
        new MatrixItem(QStringLiteral("German"), Languages::getLanguage(42)),
        label(QStringLiteral("North; South")),
        label(QStringLiteral("<&> \"quoted\"")),
        label(QStringLiteral("Plain")),
    };
    // The corner (0, 0) stays free, so entry i lands in column i + 1: Ann in column 1, the beamer
    // in column 6, "Plain" in column 15. The round trip looks the cells up by these columns.
    for (int i = 0; i < aListX.count(); ++i)
        pMatrix->put(aListX.at(i), Cell(0, i + 1));
    // Rows with an even i show the same person again and again, eight cells in all, and the odd
    // ones a label with the number of its row: i = 15 gives "Row 16" at (16, 0), which the round
    // trip looks for.
    for (int i = 0; i < 16; ++i)
        pMatrix->put(i % 2 ? label(QStringLiteral("Row %1").arg(i + 1)) : new MatrixItem(MatrixFixture::bob(pDB)),
                     Cell(i + 1, 0));
    pCells->setComments(QStringLiteral("31 cells"));

    Perspective* pBoxes = rPerspectives.createPerspective(QStringLiteral("Boxes"), QString());
    Matrix* pBoxMatrix = pBoxes->getMatrix();
    pBoxMatrix->put(new MatrixItem(MatrixFixture::sales(pDB)), Cell(0, 1));
    // A box made with a point lies free on the plan, one made with a cell is anchored to it. After
    // loading, the round trip expects Cell(-1, -1) for this free box and Cell(2, 3) for the
    // anchored one.
    MatrixTextBox* pPlain = new MatrixTextBox(pDB, pBoxMatrix, QPoint(12, 34));
    pPlain->setText(QStringLiteral("A plain box"));
    MatrixTextBox* pStyled = new MatrixTextBox(pDB, pBoxMatrix, QPoint(120, 45));
    pStyled->setText(QStringLiteral("Styled\nover two lines"));
    pStyled->setBackgroundColor(QColor(255, 0, 0));
    pStyled->setFontColor(QColor(255, 255, 0));
    pStyled->setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold, true));
    pStyled->setSize(QSize(150, 80));
    MatrixTextBox* pClear = new MatrixTextBox(pDB, pBoxMatrix, QPoint(200, 10));
    pClear->setText(QStringLiteral("Transparent"));
    pClear->setTransparent(true);
    MatrixTextBox* pPicture = new MatrixTextBox(pDB, pBoxMatrix, QPoint(300, 300));
    pPicture->setPixmap(patternPixmap(QColor(0, 160, 80), 24));
    MatrixTextBox* pAnchored = new MatrixTextBox(pDB, pBoxMatrix, Cell(2, 3));
    pAnchored->setText(MatrixTextBox::getPlaceholderText());
    // The order of inserting becomes the index that the tests use: 0 plain, 1 styled, 2
    // transparent, 3 picture, 4 anchored.
    for (MatrixTextBox* pBox : {pPlain, pStyled, pClear, pPicture, pAnchored})
        pBoxMatrix->insertTextBox(pBox);
}
} // namespace

void TestPerspectiveStorage::initTestCase()
{
    qputenv("UserName", "tester");
}

// Nothing of an earlier test may reach the next one: settings, queued answers to message boxes,
// files and the name of the user all start afresh.
void TestPerspectiveStorage::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strDir = TestSupport::newEmptyDir(QStringLiteral("perspectives"));
    qputenv("UserName", "tester");
}

// Runs after a failed test as well, so a name that the test had set does not outlive it.
void TestPerspectiveStorage::cleanup()
{
    qputenv("UserName", "tester");
}

QString TestPerspectiveStorage::copyGolden(const QString& strName)
{
    const QString strFile = strDir + QLatin1Char('/') + strName;
    // QFile::copy refuses to replace an existing file.
    QFile::remove(strFile);
    QFile::copy(goldenFile(), strFile);
    // The copy takes over the permissions of its source; with a write-protected golden file the
    // tests could not save to it otherwise.
    QFile(strFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return strFile;
}

// Makes the golden file in three saves: alice writes all perspectives, bob changes one of them,
// and the file is loaded and saved once more. The tests rely on the two names, so a golden file
// made in another way would fail them.
void TestPerspectiveStorage::writeGoldenFile()
{
    // Made again with QM_WRITE_GOLDEN=1 (and reviewed by hand) when the
    // format changes on purpose.
    if (qEnvironmentVariableIsEmpty("QM_WRITE_GOLDEN"))
        QSKIP("The golden file is only written on request");
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    const QString strFile = strDir + QStringLiteral("/golden.xml");
    pDB->setPath(strFile);
    pDB->setTitle(QStringLiteral("Perspectives"));
    pDB->setLanguage(31);
    // The second argument decides where pictures go: with true they are kept inside the file, with
    // false in files of their own, as picturesBesideTheFile shows.
    pDB->setXMLOptions(XML_ENCODING_UTF8, true, false);
    qputenv("UserName", "alice");
    addGoldenPerspectives(pDB);
    QVERIFY(pDB->save(false));
    // Changed under a second name after the first save, so that "Format" is stored with alice and
    // bob as its updaters and the untouched "Default" with alice alone.
    qputenv("UserName", "bob");
    byName(pDB, QStringLiteral("Format"))->setInclination(31);
    QVERIFY(pDB->save(false));
    Databases aDatabases;
    // goldenRoundTrip compares with the bytes that a save after a load writes, so the golden file
    // has to come from such a save itself. UserName is still bob here.
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QVERIFY(pLoaded->save(false));
    closeQuietly(pLoaded);
    // The old golden file is removed after all the checks above have passed, so a failed save or
    // load leaves it in place. It has to go before the copy, which would not replace it.
    QFile::remove(goldenFile());
    QVERIFY(QFile::copy(strFile, goldenFile()));
}

void TestPerspectiveStorage::goldenRoundTrip()
{
    // The items' writers put the saving user into every item record: the
    // user who wrote the file saves the same bytes.
    qputenv("UserName", "bob");
    MatrixFixture aFixture;
    const QString strFile = copyGolden(QStringLiteral("org.xml"));
    const QByteArray aGolden = readFile(strFile);
    // A missing golden file shows here, as an empty array, and not as a puzzling failure further
    // down.
    QVERIFY(!aGolden.isEmpty());
    Databases aDatabases;
    // Capturing begins before the load, so that the warnings of the load itself are seen.
    LogCapture aLog;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QVERIFY2(aLog.warnings().isEmpty(), qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
    QCOMPARE(pLoaded->getPerspectives().count(), 4);
    // Loading must not mark anything as changed, or an untouched file would count as having
    // something to save.
    QVERIFY(!pLoaded->isThereSomethingToSave());

    Perspective* pFormat = byName(pLoaded, QStringLiteral("Format"));
    QVERIFY(pFormat);
    // Just the start of the generated key is fixed here, so this line holds for a golden file made
    // again.
    QVERIFY(pFormat->getKey().startsWith(QStringLiteral("Format#")));
    QCOMPARE(pFormat->getUpdatedBy(), (QStringList{"alice", "bob"}));
    QCOMPARE(pFormat->getAuthor(), QStringLiteral("alice"));
    QCOMPARE(pFormat->getComments(), QStringLiteral("Every format value set;\nand a background picture."));
    QVERIFY(!pFormat->getCreatedWhen().isEmpty());
    QCOMPARE(pFormat->getZoom(), 150);
    QCOMPARE(pFormat->getInclination(), 31);
    QCOMPARE(pFormat->getVertGridSize(), 60);
    QCOMPARE(pFormat->getHorGridSize(), 90);
    QCOMPARE(pFormat->getZGridSize(), 3);
    QCOMPARE(pFormat->getZGridSizeSelected(), 15);
    QCOMPARE(pFormat->getBkdBrush(), QBrush(QColor(200, 220, 240), Qt::SolidPattern));
    QCOMPARE(pFormat->getBrush(), QBrush(QColor(180, 255, 180), Qt::Dense4Pattern));
    QCOMPARE(pFormat->getSelectedItemsBrush(), QBrush(QColor(0, 0, 255), Qt::DiagCrossPattern));
    QCOMPARE(pFormat->getGridLinePen().style(), Qt::DashLine);
    QCOMPARE(pFormat->getGridLinePen().width(), 2);
    QVERIFY(pFormat->isShowMembersAtCrosspoints());
    QVERIFY(pFormat->isTransparent());
    QVERIFY(!pFormat->isPaintEmptyCells());
    QCOMPARE(pFormat->getBackgroundPixmapPosition(), BP_CENTERED);
    QCOMPARE(pFormat->getBackgroundPixmapSize(), BBS_FIT_TO_WINDOW);
    // The expected picture is drawn anew with the colour and size that addGoldenPerspectives used,
    // and compared by its pixels.
    QCOMPARE(imageHash(pFormat->getBackgroundPixmap()), imageHash(patternPixmap(QColor(255, 128, 0), 16)));
    QCOMPARE(pFormat->getRowCount(), 40);
    QCOMPARE(pFormat->getColumnCount(), 20);

    Perspective* pDefault = byName(pLoaded, QStringLiteral("Default"));
    QVERIFY(pDefault);
    QCOMPARE(pDefault->getUpdatedBy(), QStringList{QStringLiteral("alice")});
    QCOMPARE(pDefault->getZoom(), 100);
    QCOMPARE(pDefault->getGridLinePen(), Perspective::getDefaultGridLinePen());
    QCOMPARE(pDefault->getMatrix()->countItems(), 0);

    Perspective* pCells = byName(pLoaded, QStringLiteral("Cells"));
    QVERIFY(pCells);
    QCOMPARE(pCells->getMatrix()->countItems(), 31);
    const Matrix* pMatrix = pCells->getMatrix();
    // The expected items are looked up in the loaded database: a cell has to point to the object
    // that was loaded with it, not just to one with the same ID.
    QCOMPARE(pMatrix->get(0, 1)->getItem(), static_cast<Item*>(MatrixFixture::ann(pLoaded)));
    QCOMPARE(pMatrix->get(0, 3)->getItem(), static_cast<Item*>(MatrixFixture::sales(pLoaded)));
    QCOMPARE(pMatrix->get(0, 6)->getItem(), static_cast<Item*>(MatrixFixture::beamer(pLoaded)));
    QVERIFY(pMatrix->get(0, 7)->isKeywordItem());
    QVERIFY(pMatrix->get(0, 9)->isCategoryItem());
    QCOMPARE(pMatrix->get(0, 10)->getCountry(), Countries::getCountry(82));
    QCOMPARE(pMatrix->get(0, 11)->getCountry(), Countries::getCountry(261));
    QCOMPARE(pMatrix->get(0, 12)->getLanguage(), Languages::getLanguage(42));
    // A label with the separator in it has to come back whole and not cut at the semicolon.
    QCOMPARE(pMatrix->get(0, 13)->getLabel(), QStringLiteral("North; South"));
    QCOMPARE(pMatrix->get(0, 14)->getLabel(), QStringLiteral("<&> \"quoted\""));
    QCOMPARE(pMatrix->get(16, 0)->getLabel(), QStringLiteral("Row 16"));

    Perspective* pBoxes = byName(pLoaded, QStringLiteral("Boxes"));
    QVERIFY(pBoxes);
    QCOMPARE(pBoxes->getMatrix()->countTextBoxes(), 5);
    const MatrixTextBox* pStyled = pBoxes->getMatrix()->getTextBox(1);
    QCOMPARE(pStyled->getText(), QStringLiteral("Styled\nover two lines"));
    QCOMPARE(pStyled->getBackgroundColor(), QColor(255, 0, 0));
    QCOMPARE(pStyled->getFontColor(), QColor(255, 255, 0));
    QCOMPARE(pStyled->getSize(), QSize(150, 80));
    QVERIFY(pStyled->getFont().bold() && pStyled->getFont().italic());
    QVERIFY(pBoxes->getMatrix()->getTextBox(2)->isTransparent());
    QCOMPARE(imageHash(pBoxes->getMatrix()->getTextBox(3)->getPixmap()),
             imageHash(patternPixmap(QColor(0, 160, 80), 24)));
    QCOMPARE(pBoxes->getMatrix()->getTextBox(4)->getCell(), Cell(2, 3));
    QCOMPARE(pBoxes->getMatrix()->getTextBox(0)->getCell(), Cell(-1, -1));

    // Loaded and saved: the same bytes.
    const QMap<QString, QStringList> aMapBefore = describeAll(pLoaded);
    QVERIFY(pLoaded->save(false));
    const QString strDifference = firstDifference(readFile(strFile), aGolden);
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    closeQuietly(pLoaded);
    // Loaded again: the same values.
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    // Equal bytes alone would not show a value that the load changes in the same way each time it
    // is stored, so the values of both loads are compared as well.
    QCOMPARE(describeAll(pAgain), aMapBefore);
    closeQuietly(pAgain);
}

void TestPerspectiveStorage::picturesBesideTheFile()
{
    // The items' writers put the saving user into every item record: the
    // user who wrote the file saves the same bytes.
    qputenv("UserName", "bob");
    MatrixFixture aFixture;
    const QString strFile = copyGolden(QStringLiteral("beside.xml"));
    const QByteArray aGolden = readFile(strFile);
    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    // Described while the pictures still come from inside the file; the states with pictures
    // beside the file are measured against this.
    const QMap<QString, QStringList> aMapGolden = describeAll(pLoaded);
    pLoaded->setXMLOptions(pLoaded->getXMLEncoding(), false, false);
    QVERIFY(pLoaded->save(false));
    const QByteArray aFirst = readFile(strFile);
    // The pictures must have left the file altogether, not just been written a second time outside
    // it.
    QVERIFY(!aFirst.contains("encoding=\"Base64\""));
    // One is the background of "Format", the other the picture box of "Boxes".
    QCOMPARE(OrganizationDB::getPictureFilesReferencedBy(strFile).count(), 2);
    closeQuietly(pLoaded);

    pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    // The descriptions contain the hashes of the pictures, so this also proves that the pixels
    // survived the way through the separate files.
    QCOMPARE(describeAll(pLoaded), aMapGolden);
    QVERIFY(pLoaded->save(false));
    // Matches a picture's path from the folder, named after beside.xml, up to the next tag. The
    // names of the picture files may differ from one save to the next, so they are replaced by one
    // word on both sides before the texts are compared.
    static const QRegularExpression aPictureName(QStringLiteral("beside/[^<]*"));
    QString strFirst = QString::fromUtf8(aFirst);
    QString strSecond = QString::fromUtf8(readFile(strFile));
    strFirst.replace(aPictureName, QStringLiteral("beside/PICTURE"));
    strSecond.replace(aPictureName, QStringLiteral("beside/PICTURE"));
    QCOMPARE(strSecond, strFirst);
    // Back inside the file: the golden bytes again.
    pLoaded->setXMLOptions(pLoaded->getXMLEncoding(), true, false);
    // Queued before the save, as the answer has to be waiting when a question comes up: nobody is
    // there to click.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pLoaded->save(false));
    const QString strDifference = firstDifference(readFile(strFile), aGolden);
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    closeQuietly(pLoaded);
}

void TestPerspectiveStorage::editOnePerspective()
{
    MatrixFixture aFixture;
    const QString strFile = copyGolden(QStringLiteral("edit.xml"));
    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    const QMap<QString, QStringList> aMapGolden = describeAll(pLoaded);
    Perspective* pBoxes = byName(pLoaded, QStringLiteral("Boxes"));
    // Kept as text before the edits, for the check that the save or the edits moved the time.
    const QString strModified = pBoxes->getLastModifiedWhen();
    pBoxes->setZoom(125);
    pBoxes->getMatrix()->getTextBox(0)->setPosition(QPoint(77, 88));
    // Far from the single cell of this perspective at (0, 1), so nothing is replaced and the grid
    // has to store a cell inside the plan, away from both axes.
    pBoxes->getMatrix()->put(new MatrixItem(QStringLiteral("New cell"), static_cast<Country*>(nullptr)), Cell(5, 5));
    QVERIFY(pLoaded->isThereSomethingToSave());
    // Starting from -1 shows a count that the call fails to set, which a start from 0 would hide
    // for the new and the deleted ones.
    int iNew = -1, iDirty = -1, iDeleted = -1;
    QVERIFY(pLoaded->countNewDirtyAndDeletedPerspectives(&iNew, &iDirty, &iDeleted));
    // The zoom, the moved box and the added cell are three edits of one perspective and count as
    // one change.
    QCOMPARE(QList<int>({iNew, iDirty, iDeleted}), QList<int>({0, 1, 0}));
    // Set after the edits and before the save: carol has to appear among the updaters because she
    // saves.
    qputenv("UserName", "carol");
    QVERIFY(pLoaded->save(false));
    QVERIFY(!pLoaded->isThereSomethingToSave());
    closeQuietly(pLoaded);

    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    Perspective* pEdited = byName(pAgain, QStringLiteral("Boxes"));
    QCOMPARE(pEdited->getZoom(), 125);
    QCOMPARE(pEdited->getMatrix()->getTextBox(0)->getPosition(), QPoint(77, 88));
    QCOMPARE(pEdited->getMatrix()->get(5, 5)->getLabel(), QStringLiteral("New cell"));
    QCOMPARE(pEdited->getUpdatedBy(), (QStringList{"alice", "carol"}));
    // The right half lets the check pass when the old time equals the present one, as can happen
    // with a golden file made just before; in other cases the stored time must have moved.
    QVERIFY(pEdited->getLastModifiedWhen() != strModified || strModified == Functions::getCurrentTimeDate());
    const QMap<QString, QStringList> aMapAgain = describeAll(pAgain);
    // The descriptions include updaters and times, so this shows that carol's save left the stamps
    // of the untouched perspectives alone.
    for (const QString& strName : {QStringLiteral("Format"), QStringLiteral("Default"), QStringLiteral("Cells")})
        QCOMPARE(aMapAgain.value(strName), aMapGolden.value(strName));
    closeQuietly(pAgain);
}

void TestPerspectiveStorage::cellsOfThingsThatAreGone()
{
    MatrixFixture aFixture;
    const QString strFile = strDir + QStringLiteral("/gone.xml");
    OrganizationDB* pDB = aFixture.db();
    pDB->setPath(strFile);
    pDB->setXMLOptions(XML_ENCODING_UTF8, true, false);
    // The save gives a valid file with the fixture's items, to which the foreign records are added
    // through the DOM.
    QVERIFY(pDB->save(false));
    // A perspective written by someone else: a keyword that is not in the
    // database, an item that is not either, and an entry of two parts.
    QDomDocument aDocument;
    QVERIFY(aDocument.setContent(readFile(strFile)));
    QDomElement aTable = aDocument.createElement(QStringLiteral("Perspectives"));
    aDocument.documentElement().appendChild(aTable);
    QDomElement aRecord = aDocument.createElement(QStringLiteral("Perspective"));
    // A QDomElement is a handle to a node of the document, so what is added to the record after
    // this line still ends up in the file. The helper below can take its parent by value for the
    // same reason.
    aTable.appendChild(aRecord);
    auto addText = [&](QDomElement aParent, const QString& strName, const QString& strText) {
        QDomElement aElement = aDocument.createElement(strName);
        aElement.appendChild(aDocument.createTextNode(strText));
        aParent.appendChild(aElement);
    };
    addText(aRecord, QStringLiteral("MyKey"), QStringLiteral("gone-1"));
    addText(aRecord, QStringLiteral("Name"), QStringLiteral("Gone"));
    QDomElement aList = aDocument.createElement(QStringLiteral("Positions1"));
    aRecord.appendChild(aList);
    // An entry starts with row and column, followed by an ID or the kind of the tag, and the name.
    // The two good entries, Ann at (1, 0) and Europe at (0, 3), come after faulty ones, so the
    // test also shows that a faulty entry does not end the reading of the list.
    for (const char* pszEntry : {"0;1;Keyword:;Places\\Mars;0;", "0;2;unid-gone;Doe Jane;0;", "1;2",
                                 "1;0;unid-ann;Smith#Ann Smith;0;", "0;3;Keyword:;Places\\Europe;0;"})
        addText(aList, QStringLiteral("Position"), QString::fromUtf8(pszEntry));
    QVERIFY(writeFile(strFile, aDocument.toByteArray()));

    Databases aDatabases;
    LogCapture aLog;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    Perspective* pGone = byName(pLoaded, QStringLiteral("Gone"));
    // When the perspective is missing, the captured log is printed as the likely explanation.
    QVERIFY2(pGone, qPrintable(aLog.lines().join(QLatin1Char('\n'))));
    const Matrix* pMatrix = pGone->getMatrix();
    // Of the five entries, the unknown person, Ann and the existing keyword remain.
    QCOMPARE(pMatrix->countItems(), 3);
    QVERIFY(!pMatrix->get(0, 1));
    QCOMPARE(aLog.countWarnings(QStringLiteral("strEncodedItem names nothing that exists and is skipped: "
                                               "0;1;Keyword:;Places\\Mars;0;")),
             1);
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strEncodedItem is invalid: 1;2")));
    // An unknown item and an unknown keyword are treated differently: the item's place keeps the
    // stored name as a plain label, the keyword's place stays empty and a warning tells so.
    QVERIFY(!pMatrix->get(0, 2)->getItem());
    QCOMPARE(pMatrix->get(0, 2)->getLabel(), QStringLiteral("Doe Jane"));
    QCOMPARE(pMatrix->get(1, 0)->getItem(), static_cast<Item*>(MatrixFixture::ann(pLoaded)));
    QVERIFY(pMatrix->get(0, 3)->isKeywordItem());
    closeQuietly(pLoaded);
}

// Loads three records of which the second repeats the key of the first and the third has none, and
// follows the keys through a save and a second load.
void TestPerspectiveStorage::recordsWithoutOrWithTheSameKey()
{
    MatrixFixture aFixture;
    const QString strFile = strDir + QStringLiteral("/keys.xml");
    OrganizationDB* pDB = aFixture.db();
    pDB->setPath(strFile);
    QVERIFY(pDB->save(false));
    QDomDocument aDocument;
    QVERIFY(aDocument.setContent(readFile(strFile)));
    QDomElement aTable = aDocument.createElement(QStringLiteral("Perspectives"));
    aDocument.documentElement().appendChild(aTable);
    auto addRecord = [&](const QString& strKey, const QString& strName) {
        QDomElement aRecord = aDocument.createElement(QStringLiteral("Perspective"));
        for (const QPair<QString, QString>& rField :
             {qMakePair(QStringLiteral("MyKey"), strKey), qMakePair(QStringLiteral("Name"), strName)})
        {
            // An empty value leaves the element out, so the keyless record has no MyKey at all
            // instead of an empty one.
            if (rField.second.isEmpty())
                continue;
            QDomElement aElement = aDocument.createElement(rField.first);
            aElement.appendChild(aDocument.createTextNode(rField.second));
            aRecord.appendChild(aElement);
        }
        aTable.appendChild(aRecord);
    };
    // The first two keys differ in case alone, which has to count as the same key.
    addRecord(QStringLiteral("dup"), QStringLiteral("First"));
    addRecord(QStringLiteral("DUP"), QStringLiteral("Second"));
    addRecord(QString(), QStringLiteral("Keyless"));
    QVERIFY(writeFile(strFile, aDocument.toByteArray()));

    Databases aDatabases;
    LogCapture aLog;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    // An XML file is written from memory: every record is loaded, or the
    // next save would lose it.
    QCOMPARE(pLoaded->getPerspectives().count(), 3);
    // The record that comes later in the file is the one reported; the first keeps its key, as the
    // check after the second load confirms.
    QCOMPARE(aLog.countWarnings(QStringLiteral("The perspective 'Second' carries the key 'DUP' of another one")), 1);
    QVERIFY(pLoaded->save(false));
    closeQuietly(pLoaded);
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    QCOMPARE(pAgain->getPerspectives().count(), 3);
    // Read after a save and a second load, so the new keys are shown to be in the file and not
    // just in memory. A replaced or missing key begins with the name of its perspective and a '#'.
    QCOMPARE(byName(pAgain, QStringLiteral("First"))->getKey(), QStringLiteral("dup"));
    const QString strSecondKey = byName(pAgain, QStringLiteral("Second"))->getKey();
    const QString strKeylessKey = byName(pAgain, QStringLiteral("Keyless"))->getKey();
    QVERIFY(strSecondKey.startsWith(QStringLiteral("Second#")));
    QVERIFY(strKeylessKey.startsWith(QStringLiteral("Keyless#")));
    closeQuietly(pAgain);
}

void TestPerspectiveStorage::deletingInXML()
{
    MatrixFixture aFixture;
    const QString strFile = copyGolden(QStringLiteral("delete.xml"));
    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    // Not const, as the deleted perspective is taken out of it later to form the expected result.
    QMap<QString, QStringList> aMapGolden = describeAll(pLoaded);
    QVERIFY(pLoaded->deletePerspective(byName(pLoaded, QStringLiteral("Default"))));
    // The deletion alone has to count as a change; without that, it could be lost on closing.
    QVERIFY(pLoaded->isThereSomethingToSave());
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(pLoaded->save(false));
    // Looks into the bytes of the file, since the record itself has to be gone and not just be
    // ignored by the load.
    QVERIFY(!readFile(strFile).contains("<Name>Default</Name>"));
    // Nothing is pending any more.
    QVERIFY(!pLoaded->isThereSomethingToSave());
    int iNew = -1, iDirty = -1, iDeleted = -1;
    QVERIFY(pLoaded->countNewDirtyAndDeletedPerspectives(&iNew, &iDirty, &iDeleted));
    // The deletion is counted until a save has carried it out, so after the save the third number
    // has to be back at 0.
    QCOMPARE(QList<int>({iNew, iDirty, iDeleted}), QList<int>({0, 0, 0}));
    closeQuietly(pLoaded);
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    // What is expected is the golden state less one entry, so a deletion that also touches another
    // perspective fails here.
    aMapGolden.remove(QStringLiteral("Default"));
    QCOMPARE(describeAll(pAgain), aMapGolden);
    closeQuietly(pAgain);
}

void TestPerspectiveStorage::deletingAllInXML()
{
    MatrixFixture aFixture;
    const QString strFile = copyGolden(QStringLiteral("all.xml"));
    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QVERIFY(pLoaded->deleteAllPerspectives(true));
    QVERIFY(pLoaded->isThereSomethingToSave());
    QVERIFY(pLoaded->save(false));
    // The closing bracket matters: "<Perspectives>", the table around the records, does not match
    // and may stay in the file.
    QVERIFY(!readFile(strFile).contains("<Perspective>"));
    QVERIFY(!pLoaded->isThereSomethingToSave());
    closeQuietly(pLoaded);
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    QCOMPARE(pAgain->getPerspectives().count(), 0);
    closeQuietly(pAgain);
}

// Prepares one new, one changed and one deleted perspective and reads how the dialog lists them.
// The dialog is not executed; its widgets are worked directly, so no modal loop is needed.
void TestPerspectiveStorage::selectiveSaveRow()
{
    MatrixFixture aFixture;
    const QString strFile = copyGolden(QStringLiteral("selective.xml"));
    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    Perspective* pFresh = pLoaded->getPerspectives().createPerspective(QStringLiteral("Fresh"), QString());
    byName(pLoaded, QStringLiteral("Cells"))->setComments(QStringLiteral("changed"));
    Perspective* pDefault = byName(pLoaded, QStringLiteral("Default"));
    QVERIFY(pLoaded->deletePerspective(pDefault));

    DlgSaveSelectively aDialog(nullptr, pLoaded);
    QVERIFY(aDialog.fillListBoxWithPendingChanges());
    QListWidget* pPending = aDialog.getPendingList();
    int iRow = -1;
    // The row is found by the start of its text, as its position depends on what else is pending.
    // A result of -1 means that there is none.
    for (int i = 0; i < pPending->count(); ++i)
        if (pPending->item(i)->text().startsWith(QStringLiteral("Perspectives: ")))
            iRow = i;
    QVERIFY(iRow >= 0);
    QCOMPARE(pPending->item(iRow)->text(), QStringLiteral("Perspectives: 1 new, 1 changed, 1 deleted"));
    // The details are opened and the row is made current before the list of details is read below.
    aDialog.getDetailsButton()->click();
    pPending->setCurrentRow(iRow);
    QListWidget* pDetails = aDialog.getDetailsList();
    QMap<QString, Perspective*> aMapRows;
    // Each row carries its perspective as a void pointer in the user role, and the cast is right
    // as long as the dialog stores a Perspective pointer there.
    for (int i = 0; i < pDetails->count(); ++i)
        aMapRows.insert(pDetails->item(i)->text(),
                        static_cast<Perspective*>(pDetails->item(i)->data(Qt::UserRole).value<void*>()));
    // The map sorts its keys, so the expected texts are in alphabetical order whatever the order
    // of the rows.
    QCOMPARE(aMapRows.keys(), (QStringList{"Cells (changed)", "Default (deleted)", "Fresh (new)"}));
    QCOMPARE(aMapRows.value(QStringLiteral("Cells (changed)")), byName(pLoaded, QStringLiteral("Cells")));
    QCOMPARE(aMapRows.value(QStringLiteral("Fresh (new)")), pFresh);
    // The deleted perspective is still listed with its own object, as the deletion waits for a
    // save; the test compares just the pointer.
    QCOMPARE(aMapRows.value(QStringLiteral("Default (deleted)")), pDefault);
    closeQuietly(pLoaded);
}

void TestPerspectiveStorage::exportLeavesPerspectivesAlone()
{
    MatrixFixture aFixture;
    const QString strFile = copyGolden(QStringLiteral("source.xml"));
    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    Perspective* pCells = byName(pLoaded, QStringLiteral("Cells"));
    pCells->setComments(QStringLiteral("exported"));
    Perspective* pFresh = pLoaded->getPerspectives().createPerspective(QStringLiteral("Fresh"), QString());
    // Taken after the edit and before the export, so the comparison below shows what the export
    // alone did.
    const QStringList strListCells = describe(pCells);
    // A name that occurs nowhere else in this test: if the export stamped the open perspectives as
    // a save does, dave would appear among their updaters.
    qputenv("UserName", "dave");
    ModalDriver aDriver;
    const QString strExport = strDir + QStringLiteral("/export.xml");
    // The answer is queued before the export starts, because the modal dialog holds up doExport
    // until it is closed. The file name is captured by value, so the function carries its own
    // copy.
    aDriver.queue([strExport](DlgSaveXMLDatabase* pDialog) {
        pDialog->setFileName(strExport);
        pDialog->accept();
    });
    QVERIFY(pLoaded->doExport(INTF_XML));
    // The open database's perspectives are as they were, marks included.
    QCOMPARE(describe(pCells), strListCells);
    // The export is no save of the open database: the changed perspective stays changed and the
    // new one stays new, so a later save still writes both.
    QVERIFY(pCells->isDirty());
    QVERIFY(pFresh->isNew());
    QVERIFY(!pCells->getUpdatedBy().contains(QStringLiteral("dave")));
    QVERIFY(pLoaded->isThereSomethingToSave());
    closeQuietly(pLoaded);

    OrganizationDB* pExported = aDatabases.loadXMLDatabase(strExport);
    QVERIFY(pExported);
    // The four of the golden file and "Fresh", which the export has to include although it was not
    // saved before.
    QCOMPARE(pExported->getPerspectives().count(), 5);
    QCOMPARE(byName(pExported, QStringLiteral("Cells"))->getComments(), QStringLiteral("exported"));
    QCOMPARE(byName(pExported, QStringLiteral("Cells"))->getMatrix()->countItems(), 31);
    // A perspective that is exported while still new needs a key in the exported file too.
    QVERIFY(!byName(pExported, QStringLiteral("Fresh"))->getKey().isEmpty());
    closeQuietly(pExported);
}

// Checks the sample generator and the loading together: the sample has to contain each kind of
// cell and box that is asked for below, and all of its cells have to load without a complaint.
void TestPerspectiveStorage::samplePerspectives()
{
    MatrixFixture aFixture;
    const QString strFile = strDir + QStringLiteral("/Sample.xml");
    SampleOrganizationOptions aOptions;
    // A small organization without photos is enough, but the perspectives have to be asked for.
    aOptions.iPersons = 100;
    aOptions.iPhotos = 0;
    aOptions.bPerspectives = true;
    QString strError;
    QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
    Databases aDatabases;
    LogCapture aLog;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QCOMPARE(pLoaded->getPerspectives().count(), 3);
    Perspective* pOverview = byName(pLoaded, QStringLiteral("Overview"));
    QVERIFY(pOverview && !pOverview->getBackgroundPixmap().isNull());
    QVERIFY(pOverview->getInclination() != 14);
    // Every kind of cell, past the first list of 30 entries.
    Perspective* pKinds = byName(pLoaded, QStringLiteral("Who is where"));
    QVERIFY(pKinds);
    QVERIFY(pKinds->getMatrix()->countItems() > 30);
    QSet<int> aSetItemKinds;
    bool bKeyword = false, bCategory = false, bCountry = false, bLanguage = false, bLabel = false;
    const Matrix* pMatrix = pKinds->getMatrix();
    // Column 0 is the corner, so the axis starts at 1; the highest position is itself filled and
    // therefore included. The check in the loop allows no gap on the axis.
    for (int iColumn = 1; iColumn <= pMatrix->getHighestEntryPos(0); ++iColumn)
    {
        const MatrixItem* pCell = pMatrix->get(0, iColumn);
        QVERIFY(pCell);
        if (pCell->getItem())
            aSetItemKinds.insert(pCell->getOrgaItemType());
        bKeyword = bKeyword || pCell->isKeywordItem();
        bCategory = bCategory || pCell->isCategoryItem();
        bCountry = bCountry || pCell->getCountry();
        bLanguage = bLanguage || pCell->getLanguage();
        // A plain label is recognised by what it lacks: item, tag, country and language.
        bLabel = bLabel || (!pCell->getItem() && !pCell->getTag() && !pCell->getCountry() && !pCell->getLanguage());
    }
    // The first cell of the other axis is added as well, since the set is to cover both axes. The
    // comparison is exact, so an unexpected kind fails just like a missing one.
    aSetItemKinds.insert(pMatrix->get(1, 0)->getOrgaItemType());
    QCOMPARE(aSetItemKinds, (QSet<int>{1, 2, 3, 4, 5}));
    QVERIFY(bKeyword && bCategory && bCountry && bLanguage && bLabel);
    // Boxes: text, transparent, picture, anchored and free.
    Perspective* pNotes = byName(pLoaded, QStringLiteral("Plan with notes"));
    QVERIFY(pNotes);
    // One box may fill several of these at once, such as transparent and free; what counts is that
    // each property occurs somewhere.
    bool bTransparent = false, bPicture = false, bAnchored = false, bFree = false;
    for (const MatrixTextBox* pBox : pNotes->getMatrix()->getTextBoxes())
    {
        bTransparent = bTransparent || pBox->isTransparent();
        bPicture = bPicture || !pBox->getPixmap().isNull();
        bAnchored = bAnchored || pBox->getCell().isValid();
        bFree = bFree || !pBox->getCell().isValid();
    }
    QVERIFY(bTransparent && bPicture && bAnchored && bFree);
    // Both messages about cells that can't be read contain this word, as cellsOfThingsThatAreGone
    // shows, so a count of 0 means that no cell was refused or skipped.
    QVERIFY2(aLog.countWarnings(QStringLiteral("strEncodedItem")) == 0, qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
    closeQuietly(pLoaded);
}

void TestPerspectiveStorage::formulasQuoteTheKey_data()
{
    // The second column is the key as a literal of the formula language: quotes around it and a
    // backslash before each inner quote or backslash. The key a\b becomes "a\\b"; the C++ source
    // doubles the backslashes once more.
    QTest::addColumn<QString>("strKey");
    QTest::addColumn<QString>("strQuoted");
    QTest::newRow("plain") << "Plan#2016-05-02T10:04:05#admin" << "\"Plan#2016-05-02T10:04:05#admin\"";
    QTest::newRow("double quote") << "My \"big\" plan" << "\"My \\\"big\\\" plan\"";
    QTest::newRow("backslash") << "a\\b" << "\"a\\\\b\"";
    // Unquoted, the quote behind the x would end the literal and "| @True |" would become part of
    // the formula, which would then select every document.
    QTest::newRow("formula text") << "x\" | @True | \"" << "\"x\\\" | @True | \\\"\"";
}

void TestPerspectiveStorage::formulasQuoteTheKey()
{
    QFETCH(QString, strKey);
    QFETCH(QString, strQuoted);
    QCOMPARE(FormulaText::quote(strKey), strQuoted);
    // The formula selects the documents of this key and no other: also not
    // that of the key cut at the quote, nor every document.
    const QString strFormula =
        QStringLiteral("SELECT FORM = \"fa_MatrixTextBox\" & PerspectiveKey = ") + FormulaText::quote(strKey);
    QString strError;
    std::shared_ptr<NotesCore::FormulaProgram> pProgram = NotesCore::FormulaProgram::parse(strFormula, &strError);
    QVERIFY2(pProgram, qPrintable(strError));
    // Evaluates the formula against a made-up document that has the right form and the given key,
    // so the key alone decides the result.
    auto selects = [&](const QString& strDocumentKey) {
        NotesCore::ItemData aForm;
        aForm.strName = QStringLiteral("Form");
        aForm.listText = QStringList{QStringLiteral("fa_MatrixTextBox")};
        NotesCore::ItemData aKey;
        aKey.strName = QStringLiteral("PerspectiveKey");
        aKey.listText = QStringList{strDocumentKey};
        NotesCore::FormulaContext aContext;
        // The names arrive in lower case, so they are compared with lower-case words although the
        // items are named "Form" and "PerspectiveKey". The pointers lead to locals of the
        // enclosing function, which is enough because the context is used up before it returns;
        // null stands for an item that the document lacks.
        aContext.fnItem = [&](const QString& strLowerName) -> const NotesCore::ItemData* {
            if (strLowerName == QLatin1String("form"))
                return &aForm;
            if (strLowerName == QLatin1String("perspectivekey"))
                return &aKey;
            return nullptr;
        };
        return pProgram->selects(aContext);
    };
    QVERIFY(selects(strKey));
    // The part before the first quote with an x behind it: "My x" for the second row, and for a
    // key without quotes the whole key with the x added.
    QVERIFY(!selects(strKey.section(QLatin1Char('"'), 0, 0) + QStringLiteral("x")));
    // Asked just for keys with a quote: without one, the part before it is the whole key, which
    // has to be selected.
    if (strKey.contains(QLatin1Char('"')))
        QVERIFY(!selects(strKey.section(QLatin1Char('"'), 0, 0)));
    QVERIFY(!selects(QStringLiteral("another key")));
}

namespace
{
// The cells of the perspective that show the item.
int cellsShowing(const Perspective* pPerspective, const Item* pItem)
{
    const Matrix* pMatrix = pPerspective->getMatrix();
    int iCount = 0;
    for (int iRow = 0; iRow < pMatrix->getRowCount(); ++iRow)
        for (int iColumn = 0; iColumn <= pMatrix->getHighestEntryPos(iRow); ++iColumn)
            if (const MatrixItem* pCell = pMatrix->get(iRow, iColumn))
                iCount += pCell->getItem() == pItem ? 1 : 0;
    return iCount;
}
} // namespace

// Deletes a department that a loaded perspective shows, checks the grids at once, and then checks
// that the saved file holds no trace of its cells.
void TestPerspectiveStorage::deletedItemLeavesEveryPerspective()
{
    MatrixFixture aFixture;
    const QString strFile = strDir + QStringLiteral("/Deleted.xml");
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = 100;
    aOptions.iPhotos = 0;
    aOptions.bPerspectives = true;
    QString strError;
    QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    Perspective* pOverview = byName(pLoaded, QStringLiteral("Overview"));
    QVERIFY(pOverview);
    // A department on the overview's axis.
    Item* pDepartment = nullptr;
    const Matrix* pMatrix = pOverview->getMatrix();
    // Takes the first department on the top axis; the left axis below is searched when that one
    // has none. The condition on the pointer ends both loops at the first hit.
    for (int iColumn = 1; iColumn <= pMatrix->getHighestEntryPos(0) && !pDepartment; ++iColumn)
        if (const MatrixItem* pCell = pMatrix->get(0, iColumn))
            if (pCell->getOrgaItemType() == ORGA_ITEM_DEPARTMENT)
                pDepartment = pCell->getItem();
    for (int iRow = 1; iRow < pMatrix->getRowCount() && !pDepartment; ++iRow)
        if (const MatrixItem* pCell = pMatrix->get(iRow, 0))
            if (pCell->getOrgaItemType() == ORGA_ITEM_DEPARTMENT)
                pDepartment = pCell->getItem();
    QVERIFY(pDepartment);
    // Both counts are taken before the deletion, which changes the grid, and together give the
    // number of cells to expect afterwards.
    const int iCellsBefore = pOverview->getMatrix()->countItems();
    const int iShown = cellsShowing(pOverview, pDepartment);
    // Without a cell that shows the department, the checks after the deletion would pass without
    // proving anything.
    QVERIFY(iShown > 0);

    // Several answers lie ready for questions that the deletion may ask, so that it runs through
    // without a user.
    for (int i = 0; i < 4; ++i)
        TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pLoaded->deleteItem(pDepartment));
    // At once, in every perspective.
    for (Perspective* pPerspective : pLoaded->getPerspectives().getPerspectivesAsList())
        QCOMPARE(cellsShowing(pPerspective, pDepartment), 0);
    // Exactly the cells of the department are gone; a deletion that clears a whole row or column
    // would give a smaller number.
    QCOMPARE(pOverview->getMatrix()->countItems(), iCellsBefore - iShown);
    // The perspective lost cells through the item and not through an edit of its own, yet it has
    // to be marked for the next save.
    QVERIFY(pOverview->isDirty());

    // The save writes no cell for it, and the reload reads every cell.
    QVERIFY(pLoaded->save(false));
    closeQuietly(pLoaded);
    // Started after the save and the closing, so that just the messages of the reload are judged.
    LogCapture aLog;
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    QVERIFY2(aLog.warnings().isEmpty(), qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
    // A cell still written for the department would come back as a label with its name, as "Doe
    // Jane" does in cellsOfThingsThatAreGone, and the count would be too high.
    QCOMPARE(byName(pAgain, QStringLiteral("Overview"))->getMatrix()->countItems(), iCellsBefore - iShown);
    closeQuietly(pAgain);
}
