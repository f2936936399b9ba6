/*
 * Compares the pictures that the graph gives away, as a file or on the clipboard, with the one its
 * canvas renders through getAllAsPixmap(). The reference is taken first, then the export runs
 * under another zoom and scroll position, and both have to match. Prompts logged by TestSupport
 * tell whether success, a warning or a failure was reported; init() empties that log before each
 * test, so a title found there belongs to the running one.
 */
#include "tst_MatrixGraphPictures.h"

#include "GraphFixture.h"
#include "TestSupport.h"

#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>

namespace
{
// The bounding box of every pixel that differs from the corner's colour.
QRect painted(const QImage& rImage)
{
    // The corner has to be unpainted for this to work. United with an empty rectangle, a pixel
    // gives just itself: pixels (2,3) and (5,4) end as a rectangle at (2,3) of size 4 x 2, and an
    // image of one colour gives an empty one.
    const QRgb aBackground = rImage.pixel(0, 0);
    QRect aRect;
    for (int y = 0; y < rImage.height(); ++y)
        for (int x = 0; x < rImage.width(); ++x)
            if (rImage.pixel(x, y) != aBackground)
                aRect |= QRect(x, y, 1, 1);
    return aRect;
}

bool hasPrompt(const QString& strTitle)
{
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        if (rRecord.strTitle == strTitle)
            return true;
    return false;
}
} // namespace

void TestMatrixGraphPictures::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    // A picture left from an earlier test could otherwise pass for the copied one.
    QApplication::clipboard()->clear();
}

void TestMatrixGraphPictures::theExportShowsTheWholeGrid_data()
{
    // Format, zoom and scroll position vary, but the expected picture is the same in each row.
    QTest::addColumn<QString>("strFormat");
    QTest::addColumn<int>("iZoom");
    QTest::addColumn<int>("iScrollX");
    QTest::addColumn<int>("iScrollY");
    QTest::newRow("png at 100") << "png" << 100 << 0 << 0;
    QTest::newRow("png at 50") << "png" << 50 << 0 << 0;
    QTest::newRow("bmp at 200") << "bmp" << 200 << 0 << 0;
    QTest::newRow("jpg at 100, scrolled") << "jpg" << 100 << 300 << 4;
    QTest::newRow("png at 200, scrolled") << "png" << 200 << 100 << 2;
}

void TestMatrixGraphPictures::theExportShowsTheWholeGrid()
{
    QFETCH(QString, strFormat);
    QFETCH(int, iZoom);
    QFETCH(int, iScrollX);
    QFETCH(int, iScrollY);
    GraphFixture f;
    f.fillAxes();
    f.matrix()->resize(30, 25);
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(20, 20));
    pBox->setText(QStringLiteral("Budget"));
    f.matrix()->insertTextBox(pBox);
    MatrixGraph* pGraph = f.graph();
    // The picture of the unscrolled graph at 100 %: what every export shows
    // (with the focus where the zoom puts it).
    f.canvas()->setFocus(Cell(0, 0), false);
    // Taken before zoom and scroll change, so that the export has to be independent of both.
    const QImage aReference = f.canvas()->getAllAsPixmap();
    QVERIFY(!aReference.isNull());
    QVERIFY(pGraph->setZoomFactor(iZoom));
    pGraph->gridChanged();
    pGraph->scroll(iScrollX, iScrollY);
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("export")) + QStringLiteral("/graph.") + strFormat;
    QVERIFY(pGraph->exportToPictureFile(strFile));
    QVERIFY(hasPrompt(QStringLiteral("Save as Picture File")));
    QImageReader aReader(strFile);
    // Qt calls the format of a .jpg file jpeg; the other names equal their suffix.
    QCOMPARE(QString::fromLatin1(aReader.format()), strFormat == QLatin1String("jpg") ? QStringLiteral("jpeg") : strFormat);
    const QImage aImage = aReader.read();
    QCOMPARE(aImage.size(), aReference.size());
    // JPEG is lossy, so only its size is compared. The others are brought to one pixel format
    // first, since a file may be read back in a different one than was rendered.
    if (strFormat != QLatin1String("jpg"))
        QCOMPARE(aImage.convertToFormat(QImage::Format_RGB32), aReference.convertToFormat(QImage::Format_RGB32));
    // The grid fills the picture but for the margin.
    const QRect aPainted = painted(aReference);
    QVERIFY2(aPainted.left() <= 11 && aPainted.top() <= 11, qPrintable(QStringLiteral("%1,%2").arg(aPainted.left()).arg(aPainted.top())));
    // The right end of the near edge is a point of the plane: a few pixels
    // of its tip may stay unfilled.
    QVERIFY(aReference.width() - aPainted.right() <= 20);
    QVERIFY(aReference.height() - aPainted.bottom() <= 12);
    // The window's own state is as it was.
    QCOMPARE(pGraph->getZoomFactor(), iZoom);
    QCOMPARE(pGraph->getScrolledY(), iScrollY);
}

void TestMatrixGraphPictures::theCopyIsTheExportedPicture()
{
    GraphFixture f;
    f.fillAxes();
    QVERIFY(f.graph()->setZoomFactor(150));
    // Rendered at 150 % as well, so this compares the copy with the canvas under the same zoom.
    const QImage aReference = f.canvas()->getAllAsPixmap();
    QVERIFY(f.graph()->copyAsPicture());
    QVERIFY(hasPrompt(QStringLiteral("Copy as Picture")));
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             aReference.convertToFormat(QImage::Format_RGB32));
}

void TestMatrixGraphPictures::aVeryLargePictureWarnsAndStillSaves()
{
    GraphFixture f;
    f.fillAxes();
    // The box's far position alone makes the picture more than 32400 pixels wide.
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(32500, 10));
    f.matrix()->insertTextBox(pBox);
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("large")) + QStringLiteral("/wide.png");
    QVERIFY(f.graph()->exportToPictureFile(strFile));
    // The prompt is only a warning here: the export above returned true and the file has to exist.
    QVERIFY(hasPrompt(QStringLiteral("Grabbing Picture")));
    QVERIFY(QFile::exists(strFile));
    // The reader takes the size from the file's header, without decoding the whole picture.
    QVERIFY(QImageReader(strFile).size().width() > 32400);
}

void TestMatrixGraphPictures::aFailedSaveKeepsTheOlderFile()
{
    GraphFixture f;
    f.fillAxes();
    // A format no writer knows fails after the temporary file was opened.
    const QString strFile =
        TestSupport::newFile(QStringLiteral("failed"), QStringLiteral("graph.nosuchformat"), QByteArray("older"));
    // With an empty path the export would fail for another reason than the unknown format.
    QVERIFY(!strFile.isEmpty());
    QVERIFY(!f.graph()->exportToPictureFile(strFile));
    QVERIFY(hasPrompt(QStringLiteral("Save as Picture File Failed")));
    QFile aOld(strFile);
    QVERIFY(aOld.open(QIODevice::ReadOnly));
    // The old bytes have to survive, so the target may not be opened for writing before the new
    // picture is complete.
    QCOMPARE(aOld.readAll(), QByteArray("older"));
    // Only the older file is left in the folder: the temporary one has been removed.
    QCOMPARE(QDir(QFileInfo(strFile).path()).entryList(QDir::Files).size(), 1);
}
