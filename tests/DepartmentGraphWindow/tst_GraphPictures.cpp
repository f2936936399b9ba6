/*
 * Checks the chart as a picture, in a file and on the clipboard. The tests set up boxes in a
 * ChartFixture, run exportToPictureFile() or copyAsPicture(), and then read back the file or the
 * clipboard together with the recorded prompts. An answer to a question has to be queued before
 * the call that raises it. A white background brush spares an export the question about the
 * background.
 */
#include "tst_GraphPictures.h"

#include "../DepartmentGraph/ChartFixture.h"
#include "../support/TestSupport.h"

#include "DepartmentGraph/OnOffField.h"
#include "Items/Group/Department.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace
{
// One box placed by hand so that the chart covers a known rectangle; the
// mixed arrangement starts the rectangle at x 0.
DepartmentControl* placeOneBox(ChartFixture* pFixture, const QPoint& aPos, const QSize& aSize)
{
    DepartmentGraph::setDefaultAlignment(DGA_MIXED);
    Department* pDepartment = pFixture->department(QStringLiteral("A"));
    pFixture->chart();
    DepartmentControl* pBox = pFixture->box(pDepartment);
    pBox->resize(aSize, false);
    pBox->move(aPos, false);
    return pBox;
}

// right minus left is the width less 1, so adding 21 gives the covered width plus a margin of 20.
// Differences of 99 and 49 give a picture of 120 x 70, the size expected of the exported files.
QSize coveredPlusMargin(DepartmentGraphWorkspace* pCanvas)
{
    const QRect aCovered = pCanvas->computeSizeCoveredByObjects(false, false);
    return QSize(aCovered.right() - aCovered.left() + 21, aCovered.bottom() - aCovered.top() + 21);
}
} // namespace

void TestGraphPictures::exportSizeAndFormat_data()
{
    QTest::addColumn<QString>("strSuffix");
    QTest::addColumn<QByteArray>("strFormat");
    QTest::newRow("png") << QStringLiteral("png") << QByteArray("png");
    // The reader reports a file with the suffix jpg as jpeg, which is why the format has a column
    // of its own.
    QTest::newRow("jpg") << QStringLiteral("jpg") << QByteArray("jpeg");
    QTest::newRow("bmp") << QStringLiteral("bmp") << QByteArray("bmp");
}

void TestGraphPictures::exportSizeAndFormat()
{
    QFETCH(QString, strSuffix);
    QFETCH(QByteArray, strFormat);
    ChartFixture f;
    placeOneBox(&f, QPoint(8, 8), QSize(81, 31));
    const QRect aCovered = f.canvas()->computeSizeCoveredByObjects(false, false);
    // The covered area starts at 0 and ends 10 beyond the box: 8 + 81 + 10 is 99 across, and 8 +
    // 31 + 10 is 49 down.
    QCOMPARE(aCovered.right() - aCovered.left(), 99);
    QCOMPARE(aCovered.bottom() - aCovered.top(), 49);
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("export-") + strSuffix) +
                            QStringLiteral("/chart.") + strSuffix;
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(f.chart()->exportToPictureFile(strFile));
    QImageReader aReader(strFile);
    QCOMPARE(aReader.format(), strFormat);
    QCOMPARE(aReader.size(), QSize(120, 70));
}

void TestGraphPictures::exportAsksForAWhiteBackground()
{
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("background"));
    {
        ChartFixture f;
        f.department(QStringLiteral("A"));
        f.canvas()->setBkdBrush(QBrush(Qt::white));
        const QString strFile = strDir + QStringLiteral("/white.png");
        QVERIFY(f.chart()->exportToPictureFile(strFile));
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Save as Picture File"));
        QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The graphic has been saved as\n%1.").arg(strFile));
        QCOMPARE(QImage(strFile).pixelColor(1, 1), QColor(Qt::white));
    }
    // The first fixture is gone by now. The question is read below as the first record, which
    // holds just if the outcome box of the first export is no longer listed.
    ChartFixture f;
    f.department(QStringLiteral("A"));
    const QString strFile = strDir + QStringLiteral("/own.png");
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(f.chart()->exportToPictureFile(strFile));
    const PromptRecord aQuestion = TestSupport::prompts().records().first();
    QCOMPARE(aQuestion.eKind, PromptRecord::PK_QUESTION);
    QCOMPARE(aQuestion.strTitle, QStringLiteral("Export as Picture..."));
    QCOMPARE(aQuestion.strText, QStringLiteral("Do you want the exported picture to have a white background?"));
    QCOMPARE(aQuestion.eButtons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(aQuestion.eDefaultButton, QMessageBox::Yes);
    QCOMPARE(QImage(strFile).pixelColor(1, 1), QColor(252, 237, 198));
}

void TestGraphPictures::failedExportKeepsTheOldFile()
{
    ChartFixture f;
    f.department(QStringLiteral("A"));
    f.canvas()->setBkdBrush(QBrush(Qt::white));
    // The suffix names no picture format, so saving must fail, and the existing content has to
    // survive. The inner block closes the file before the export starts, so the text has been
    // written out by then.
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("failed")) + QStringLiteral("/chart.nopicture");
    {
        QFile aFile(strFile);
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        aFile.write("keep me");
    }
    QVERIFY(!f.chart()->exportToPictureFile(strFile));
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_WARNING);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Save as Picture File Failed"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("An error occurred. The graphic could not be saved into:\n%1.").arg(strFile));
    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    QCOMPARE(aFile.readAll(), QByteArray("keep me"));
    QVERIFY(!f.chart()->exportToPictureFile(TestSupport::rootDir() + QStringLiteral("/missing/dir/chart.png")));
}

void TestGraphPictures::exportedPictureHasNoFields()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("A"), pTop);
    f.department(QStringLiteral("B"), pTop);
    f.canvas()->setBkdBrush(QBrush(Qt::white));
    const OnOffField* pField = f.box(pTop)->getOnOffField();
    QVERIFY(pField);
    // A point on the left border of the field. The same coordinates are read in both images, so
    // the picture has to keep the canvas's origin.
    const QPoint aEdge = pField->pos(false) + QPoint(0, 3);

    QImage aScreen(f.canvas()->size(), QImage::Format_RGB32);
    // Shows first that the field is visible on the canvas at this point; without that, a white
    // pixel in the file would prove nothing.
    f.canvas()->render(&aScreen);
    QCOMPARE(aScreen.pixelColor(aEdge), QColor(Qt::darkGray));

    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("fields")) + QStringLiteral("/chart.png");
    QVERIFY(f.chart()->exportToPictureFile(strFile));
    const QImage aPicture(strFile);
    QCOMPARE(aPicture.pixelColor(aEdge), QColor(Qt::white));
    // The trunk through the field is there.
    QVERIFY(qGray(aPicture.pixel(aEdge + QPoint(6, 0))) < 100);
}

void TestGraphPictures::copyPutsThePictureOnTheClipboard()
{
    ChartFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("A"), pTop);
    // Emptied so that an image left by an earlier test cannot pass for the copy.
    QApplication::clipboard()->clear();
    QVERIFY(f.chart()->copyAsPicture());
    QCOMPARE(QApplication::clipboard()->image().size(), coveredPlusMargin(f.canvas()));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Copy as Picture"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The graphic has been copied into the clipboard.\nYou can paste it in a graphics program, "
                            "text editor or something similar now."));
}

void TestGraphPictures::copyOfAVeryWideChart_data()
{
    QTest::addColumn<int>("iCoveredWidth");
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bAsks");
    QTest::addColumn<bool>("bCopied");
    // The limit is met at 32380: with the margin of 20 the picture is 32400 wide, and one pixel
    // more raises the question. NoButton marks a row in which no answer is queued.
    QTest::newRow("32380 wide") << 32380 << int(QMessageBox::NoButton) << false << true;
    QTest::newRow("32381 wide, visible part") << 32381 << int(QMessageBox::Yes) << true << true;
    QTest::newRow("32381 wide, declined") << 32381 << int(QMessageBox::No) << true << false;
}

void TestGraphPictures::copyOfAVeryWideChart()
{
    QFETCH(int, iCoveredWidth);
    QFETCH(int, iAnswer);
    QFETCH(bool, bAsks);
    QFETCH(bool, bCopied);
    ChartFixture f;
    // The box ends 11 before the wanted width: for 32380 it starts at 32249 and ends at 32369, and
    // the 10 added beyond it bring the last covered pixel to 32379, a width of 32380 counted from
    // 0.
    placeOneBox(&f, QPoint(iCoveredWidth - 120 - 11, 8), QSize(120, 31));
    const QRect aCovered = f.canvas()->computeSizeCoveredByObjects(false, false);
    QCOMPARE(aCovered.right() - aCovered.left() + 1, iCoveredWidth);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    if (iAnswer != QMessageBox::NoButton)
        TestSupport::prompts().queueButton(QMessageBox::StandardButton(iAnswer));
    QCOMPARE(f.chart()->copyAsPicture(), bCopied);
    // The dots in the title tell the question from the outcome box, which is titled Copy as
    // Picture without them.
    const bool bAsked = !TestSupport::prompts().records().isEmpty() &&
                        TestSupport::prompts().records().first().strTitle == QStringLiteral("Copy as Picture...");
    QCOMPARE(bAsked, bAsks);
    if (!bCopied)
    {
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        return;
    }
    // After Yes the copy has the size of the chart's window, the visible part, instead of the
    // covered area.
    const QSize aExpected = bAsks ? f.chart()->size() : coveredPlusMargin(f.canvas());
    QCOMPARE(QApplication::clipboard()->image().size(), aExpected);
    if (!bAsks)
        QCOMPARE(aExpected.width(), 32400);
}
