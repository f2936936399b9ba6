/*
 * Checks the pictures a workgroup graph produces: written to a file, copied to the clipboard, and
 * painted by a preview that has no graph behind it. The graph tests build a small graph through a
 * fixture, run one export or copy, then compare the resulting image and the recorded prompts.
 * Answers to questions are queued before the call that asks them, and the prompt record is shared
 * by the tests, so it is emptied before each one.
 */
#include "tst_WorkgroupPictures.h"

#include "WorkgroupFixture.h"

#include "../support/TestSupport.h"

#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace
{
// Two placed workgroups, one below the other, in a graph on white.
WorkgroupGraph* twoBoxes(WorkgroupFixture* pFixture, bool bWhite)
{
    pFixture->workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    pFixture->workgroup(QStringLiteral("B"), {QStringLiteral("A")}, QPoint(200, 300));
    WorkgroupGraph* pGraph = pFixture->graph();
    // With bWhite false the graph keeps its own brush, which is what makes the export ask about a
    // white background.
    if (bWhite)
        pGraph->setBkdBrush(QBrush(Qt::white, Qt::SolidPattern));
    return pGraph;
}
} // namespace

void TestWorkgroupPictures::init()
{
    // Clearing the records lets a test read at(0) and last() as its own first and last prompt, and
    // drops answers left queued by a test that stopped early.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestWorkgroupPictures::exportFormats_data()
{
    QTest::addColumn<QString>("strSuffix");
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("jpg") << QStringLiteral("jpg");
    QTest::newRow("bmp") << QStringLiteral("bmp");
}

void TestWorkgroupPictures::exportFormats()
{
    QFETCH(QString, strSuffix);
    WorkgroupFixture f;
    WorkgroupGraph* pGraph = twoBoxes(&f, true);
    // The suffix is part of the directory name, so each row writes into a directory of its own.
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("export-") + strSuffix) +
                            QStringLiteral("/graph.") + strSuffix;
    QVERIFY(pGraph->exportToPictureFile(strFile));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Save as Picture File"));
    QImageReader aReader(strFile);
    // The format is read from the written file; Qt reports jpeg where the suffix is jpg, while png
    // and bmp match their suffix.
    QCOMPARE(QString::fromLatin1(aReader.format()), strSuffix == QLatin1String("jpg") ? QStringLiteral("jpeg")
                                                                                         : strSuffix);
    const QRect aCovered = f.canvas()->computeSizeCoveredByObjects(false, true);
    // The picture is 50 pixels wider and higher than the covered area, so a covered area of 300 x
    // 400 gives 350 x 450.
    QCOMPARE(aReader.size(), aCovered.size() + QSize(50, 50));
}

void TestWorkgroupPictures::exportAsksForWhite()
{
    WorkgroupFixture f;
    WorkgroupGraph* pGraph = twoBoxes(&f, false);
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("export-white")) + QStringLiteral("/g.png");
    // Must be queued before the export, since the question comes up while that call is still
    // running.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pGraph->exportToPictureFile(strFile));
    QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QStringLiteral("Export to Picture File..."));
    const QImage aImage(strFile);
    // Samples two pixels in from the bottom right corner, away from the boxes, so the colour read
    // is background.
    QCOMPARE(aImage.pixelColor(aImage.width() - 2, aImage.height() - 2), QColor(Qt::white));
}

void TestWorkgroupPictures::failedWriteKeepsTheOldFile()
{
    WorkgroupFixture f;
    WorkgroupGraph* pGraph = twoBoxes(&f, true);
    // A suffix no picture writer knows: the write fails.
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("export-failing"));
    const QString strFile = strDir + QStringLiteral("/old.nopicture");
    QFile aOld(strFile);
    QVERIFY(aOld.open(QIODevice::WriteOnly));
    aOld.write("old content");
    aOld.close();
    const bool bResult = pGraph->exportToPictureFile(strFile);
    QVERIFY(!bResult);
    QFile aCheck(strFile);
    QVERIFY(aCheck.open(QIODevice::ReadOnly));
    // A failed export must leave the existing file byte for byte as it was, neither truncated nor
    // removed.
    QCOMPARE(aCheck.readAll(), QByteArray("old content"));
    QStringList strListTitles;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        strListTitles.append(rRecord.strTitle);
    // Comparing the whole list also proves that no success message appeared alongside the failure.
    QCOMPARE(strListTitles, QStringList({QStringLiteral("Saving Picture..."),
                                         QStringLiteral("Save as Picture File Failed")}));
}

void TestWorkgroupPictures::copyAsPicture()
{
    WorkgroupFixture f;
    WorkgroupGraph* pGraph = twoBoxes(&f, true);
    QVERIFY(pGraph->copyAsPicture());
    const QImage aImage = QApplication::clipboard()->image();
    const QRect aCovered = f.canvas()->computeSizeCoveredByObjects(false, false);
    // The margin here totals 20 pixels in each direction, against 50 for the file export.
    QCOMPARE(aImage.size(), aCovered.size() + QSize(20, 20));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Copy as Picture"));
}

void TestWorkgroupPictures::copyOfAHugeGraphOffersTheVisiblePart()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    f.workgroup(QStringLiteral("Far"), {}, QPoint(40000, 10));
    WorkgroupGraph* pGraph = f.graph();
    // Shifts the canvas left so the visible part no longer starts at the canvas origin; box A at x
    // = 10 now lies outside the view.
    f.canvas()->move(-500, 0);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pGraph->copyAsPicture());
    QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QStringLiteral("Graphic too big..."));
    // The image has the size of the graph widget, not of the canvas, which reaches beyond x =
    // 40000.
    QCOMPARE(QApplication::clipboard()->image().size(), pGraph->size());
}

void TestWorkgroupPictures::previewWithoutWindow()
{
    WorkgroupGraphPreview aPreview(nullptr);
    aPreview.resize(200, 120);
    // Without a window the zoom is 100 percent, so a point such as (7, 9) maps to itself.
    QCOMPARE(aPreview.getZoomFactor(), 100);
    QCOMPARE(aPreview.getZoomedPoint(QPoint(7, 9)), QPoint(7, 9));
    QImage aImage(aPreview.size(), QImage::Format_RGB32);
    // Red shows up any frame pixel that the preview fails to paint.
    aImage.fill(Qt::red);
    aPreview.render(&aImage);
    // The grey frame and the background, nothing else.
    QCOMPARE(aImage.pixelColor(0, 60), QColor(Qt::gray));
    const QColor aBackground = aImage.pixelColor(100, 60);
    // Steps along the middle row from x = 2 to x = 191, staying clear of the frame at both ends;
    // anything drawn across a sampled pixel would differ from the background.
    for (int x = 2; x < 198; x += 7)
        QCOMPARE(aImage.pixelColor(x, 60), aBackground);
}
