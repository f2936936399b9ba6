/*
 * Drops pictures on the perspective graph and checks which object takes them: the item under the
 * cell, the text box, or the background. A local file is in place as soon as the drop returns, so
 * those results are checked directly. A web address is fetched from a local PictureServer, so
 * those tests keep the event loop running with QTRY until the picture or the prompt appears.
 * Failures show up in the prompt log of TestSupport, which is counted by title, so a count covers
 * everything logged under that title so far.
 */
#include "tst_MatrixGraphDrops.h"

#include "GraphFixture.h"
#include "PictureServer.h"
#include "TestSupport.h"

#include "Items/Person.h"
#include "Matrix/MatrixTextBox.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

namespace
{
// Encodes a 6 x 4 picture of a single colour in memory. PNG keeps colours exactly, so one pixel
// read back later tells which of the dropped pictures arrived.
QByteArray pngBytes(const QColor& aColor)
{
    QImage aImage(6, 4, QImage::Format_RGB32);
    aImage.fill(aColor);
    QByteArray aBytes;
    QBuffer aBuffer(&aBytes);
    aBuffer.open(QIODevice::WriteOnly);
    aImage.save(&aBuffer, "PNG");
    return aBytes;
}

// Data as a file manager gives it: the file's address.
QMimeData* pictureFile(const QString& strName, const QColor& aColor)
{
    // Only the address travels in the data, so the file has to exist on disk before the drop. The
    // caller owns the returned object.
    const QString strPath = TestSupport::newFile(QStringLiteral("drops"), strName, pngBytes(aColor));
    auto* pMimeData = new QMimeData;
    pMimeData->setUrls({QUrl::fromLocalFile(strPath)});
    return pMimeData;
}

// Data as a web browser gives it: the picture's address in a page.
QMimeData* pictureAddress(const QString& strUrl)
{
    auto* pMimeData = new QMimeData;
    // Neither a URL list nor image data is set: the src attribute is the only way to the picture.
    pMimeData->setHtml(QStringLiteral("<img src=\"%1\">").arg(strUrl));
    return pMimeData;
}

// Compares whole titles over the entire log, so the number grows through a test: a second failure
// under the same title gives 2, not 1.
int countPrompts(const QString& strTitle)
{
    int iCount = 0;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        iCount += rRecord.strTitle == strTitle ? 1 : 0;
    return iCount;
}
} // namespace

void TestMatrixGraphDrops::aPictureLandsWhereItIsDropped()
{
    GraphFixture f;
    f.fillAxes();
    Person* pAnn = MatrixFixture::ann(f.db());
    // Without this the later hasPhoto() could be true from the start and prove nothing about the
    // drop.
    QVERIFY(!pAnn->hasPhoto());
    // On an empty cell: the background, stretched over the grid, which
    // becomes transparent.
    std::unique_ptr<QMimeData> pData(pictureFile(QStringLiteral("grid.png"), Qt::red));
    // The hover is asked with the same data and position as the drop, since both have to accept
    // the picture.
    QVERIFY(f.dragMove(f.inside(Cell(4, 4)), false, pData.get()));
    QVERIFY(f.drop(f.inside(Cell(4, 4)), false, pData.get()));
    QCOMPARE(f.perspective()->getBackgroundPixmapPosition(), BP_IN_GRID);
    QVERIFY(f.perspective()->isTransparent());
    QCOMPARE(f.perspective()->getBackgroundPixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    // On an item cell: the item's photo.
    pData.reset(pictureFile(QStringLiteral("ann.png"), Qt::green));
    QVERIFY(f.drop(f.inside(Cell(1, 0)), false, pData.get()));
    QVERIFY(pAnn->hasPhoto());
    // On a box lying over the grid (anchored to a cell): the box's picture.
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), Cell(3, 3));
    f.matrix()->insertTextBox(pBox);
    const QRect aBox = f.canvas()->getTextBoxRect(pBox);
    pData.reset(pictureFile(QStringLiteral("box.png"), Qt::blue));
    // The box's centre goes through getZoomedPoint() to become the canvas position that the drop
    // expects.
    QVERIFY(f.drop(f.canvas()->getZoomedPoint(aBox.center()), false, pData.get()));
    QVERIFY(!pBox->getPixmap().isNull());
    // Still red from the first drop: the box took the blue picture and did not pass it on to the
    // grid beneath.
    QCOMPARE(f.perspective()->getBackgroundPixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    // Beside the grid and off the boxes: the background at the upper left,
    // stretched over the window.
    pData.reset(pictureFile(QStringLiteral("window.png"), Qt::yellow));
    QVERIFY(f.drop(QPoint(f.canvas()->width() - 5, 5), false, pData.get()));
    QCOMPARE(f.perspective()->getBackgroundPixmapPosition(), BP_UPPER_LEFT);
    QCOMPARE(f.perspective()->getBackgroundPixmapSize(), BBS_MAXIMIZED);
    QCOMPARE(f.perspective()->getBackgroundPixmap().toImage().pixelColor(0, 0), QColor(Qt::yellow));
    // Text is not a picture.
    QMimeData aText;
    aText.setText(QStringLiteral("hello"));
    // This cell accepted a picture at the start, so the refusal comes from the data and not from
    // the place.
    QVERIFY(!f.dragMove(f.inside(Cell(4, 4)), false, &aText));
}

void TestMatrixGraphDrops::aDownloadedPictureLandsAtItsDropPoint()
{
    GraphFixture f;
    f.fillAxes();
    PictureServer aServer(pngBytes(Qt::magenta));
    // A spy records only what is emitted after its construction, so it has to exist before the
    // first drop.
    QSignalSpy aStatus(pAppWin->statusBar(), &QStatusBar::messageChanged);
    Person* pAnn = MatrixFixture::ann(f.db());
    Person* pBob = MatrixFixture::bob(f.db());
    // Two downloads started one after the other: each lands on its own cell.
    std::unique_ptr<QMimeData> pFirst(pictureAddress(aServer.url(QStringLiteral("/photo.png")).toString()));
    std::unique_ptr<QMimeData> pSecond(pictureAddress(aServer.url(QStringLiteral("/photo.png")).toString()));
    // The drop returns true once the download is under way; the photo itself is awaited below.
    QVERIFY(f.drop(f.inside(Cell(1, 0)), false, pFirst.get()));
    QVERIFY(f.drop(f.inside(Cell(2, 0)), false, pSecond.get()));
    QTRY_VERIFY(pAnn->hasPhoto() && pBob->hasPhoto());
    // Both drops use the same address, yet each makes its own request.
    QCOMPARE(aServer.iRequests, 2);
    bool bCounted = false;
    // The first argument of messageChanged is the text. Other messages may come in between, so one
    // with the right beginning is enough.
    for (const QList<QVariant>& rArguments : aStatus)
        bCounted = bCounted || rArguments.value(0).toString().startsWith(QLatin1String("Downloading "));
    QVERIFY(bCounted);
    // Beside the grid: the background.
    std::unique_ptr<QMimeData> pThird(pictureAddress(aServer.url(QStringLiteral("/photo.png")).toString()));
    QVERIFY(f.drop(QPoint(f.canvas()->width() - 5, 5), false, pThird.get()));
    // The two earlier drops went to item cells, so a background can only come from this third one.
    QTRY_VERIFY(!f.perspective()->getBackgroundPixmap().isNull());
    QCOMPARE(f.perspective()->getBackgroundPixmapPosition(), BP_UPPER_LEFT);
    QCOMPARE(countPrompts(QStringLiteral("Loading Picture...")), 0);
}

void TestMatrixGraphDrops::addressesOfOtherSchemesRequestNothing_data()
{
    // In a row, %1 stands for the port of the running server, which is known only inside the test.
    // The host [zz] is no IPv6 literal, so that address does not parse.
    QTest::addColumn<QString>("strUrl");
    QTest::newRow("file") << QStringLiteral("file:///nowhere/at/all.png");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:%1/photo.png");
    QTest::newRow("invalid") << QStringLiteral("http://[zz]:%1/photo.png");
}

void TestMatrixGraphDrops::addressesOfOtherSchemesRequestNothing()
{
    QFETCH(QString, strUrl);
    GraphFixture f;
    f.fillAxes();
    PictureServer aServer(pngBytes(Qt::magenta));
    if (strUrl.contains(QLatin1String("%1")))
        strUrl = strUrl.arg(aServer.url(QString()).port());
    std::unique_ptr<QMimeData> pData(pictureAddress(strUrl));
    QVERIFY(!f.drop(f.inside(Cell(1, 0)), false, pData.get()));
    // The refusal is reported during the drop itself, so the count is checked without waiting.
    QCOMPARE(countPrompts(QStringLiteral("Downloading Picture...")), 1);
    // There is no event to wait for when nothing should happen: the event loop runs for 50 ms so
    // that a stray request could still reach the server.
    QTest::qWait(50);
    QCOMPARE(aServer.iRequests, 0);
    QVERIFY(!MatrixFixture::ann(f.db())->hasPhoto());
}

void TestMatrixGraphDrops::aRefusedDownloadIsReported()
{
    GraphFixture f;
    f.fillAxes();
    {
        // Above the cap: aborted.
        PictureServer aServer(pngBytes(Qt::magenta));
        std::unique_ptr<QMimeData> pData(pictureAddress(aServer.url(QStringLiteral("/huge.png")).toString()));
        // The address itself is acceptable, so the drop succeeds; the failure follows while the
        // answer is being received.
        QVERIFY(f.drop(f.inside(Cell(1, 0)), false, pData.get()));
        QTRY_COMPARE(countPrompts(QStringLiteral("Loading Picture...")), 1);
        QVERIFY(TestSupport::prompts().last().strText.contains(QLatin1String("/huge.png")));
    }
    {
        // An answer that is no picture.
        PictureServer aServer(QByteArray("this is no picture"));
        std::unique_ptr<QMimeData> pData(pictureAddress(aServer.url(QStringLiteral("/photo.png")).toString()));
        QVERIFY(f.drop(f.inside(Cell(1, 0)), false, pData.get()));
        // Two, because the prompt of the block above is still in the log. The wait also keeps this
        // block's server alive until its answer has been handled.
        QTRY_COMPARE(countPrompts(QStringLiteral("Loading Picture...")), 2);
    }
    QVERIFY(!MatrixFixture::ann(f.db())->hasPhoto());
}
