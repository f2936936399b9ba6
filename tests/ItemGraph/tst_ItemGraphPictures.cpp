/*
 * Tests the export of the relation graph as a picture, first the dialog alone, then whole exports
 * to files and to the clipboard. The dialog tests set widgets and read back sizes, title and
 * warning. An export blocks in the modal dialog until that is answered, so each export test queues
 * its answers in a ModalDriver before it calls the graph. The result is then read back as an
 * image, and the message to the user is taken from the recorded prompts. Every test builds its own
 * fixture, after init() has prepared the settings.
 */
#include "tst_ItemGraphPictures.h"

#include "GraphFixture.h"

#include "../support/ModalDriver.h"
#include "../support/TestSupport.h"

#include "Dialogs/DlgSelectClipboardPictureValues.h"
#include "Functions/Functions.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace
{
// Sales with two sub departments, on a flat view: a graph worth a picture.
Department* sample(GraphFixture& f)
{
    // The sub departments are named by their full path, so "Sales\East" lands below the department
    // made here. Only the top one is returned, because the tests set it as the centre of the
    // graph.
    Department* pSales = f.department(QStringLiteral("Sales"));
    f.department(QStringLiteral("Sales\\East"));
    f.department(QStringLiteral("Sales\\West"));
    return pSales;
}

// The answer that sets the dialog to pixels and a size, then accepts.
auto pixels(int iWidth, int iHeight, bool bWhite = false, bool bEllipse = true)
{
    // The values are captured by copy because the answer runs later, when the dialog is open and
    // pixels() has long returned. The order of the steps matters: changing the unit converts the
    // numbers in the spin boxes, and with the ratio still locked, setting the height would change
    // the width again.
    return [=](DlgSelectClipboardPictureValues* pDialog) {
        pDialog->pUnitComboBox->setCurrentIndex(1);
        pDialog->pLockAspectRatioCheckBox->setChecked(false);
        pDialog->pWidthSpinBox->setValue(iWidth);
        pDialog->pHeightSpinBox->setValue(iHeight);
        pDialog->pWhiteBackgroundCheckBox->setChecked(bWhite);
        pDialog->pPaintEllipseCheckBox->setChecked(bEllipse);
        pDialog->pOKButton->click();
    };
}
} // namespace

void TestItemGraphPictures::init()
{
    TestSupport::resetSettings();
    // Has to come after the reset, which would drop it, and before a fixture builds its graph,
    // which takes the value over. Zero makes the view flat.
    QSettings().setValue(QStringLiteral("ItemGraph/ZHeightEllipsoid"), 0);
}

void TestItemGraphPictures::dialogSizes()
{
    GraphFixture f;
    {
        // The arguments are the source size in pixels, the levels and the distance between levels.
        // An untouched dialog must hand the source size back unchanged.
        DlgSelectClipboardPictureValues aDialog(nullptr, QSize(800, 600), 3, 130);
        QCOMPARE(aDialog.windowTitle(), QStringLiteral("Export Graphic"));
        QCOMPARE(aDialog.getNewSizeInPixels(), QSize(800, 600));
        QCOMPARE(aDialog.pResizeGroupBox->title(), QStringLiteral("Resize (800 x 600 pixels)"));
        QCOMPARE(aDialog.pLevelsSpinBox->value(), 3);
        QCOMPARE(aDialog.pDistanceSpinBox->value(), 130);
        QVERIFY(aDialog.pPaintEllipseCheckBox->isChecked());
        QVERIFY(!aDialog.pWhiteBackgroundCheckBox->isChecked());
    }
    {
        // 50 % of 10 pixels: the title says 5, the picture gets 4.
        DlgSelectClipboardPictureValues aDialog(nullptr, QSize(10, 800), 3, 130);
        // The ratio is locked from the start, so the height follows to 50 % as well, and 50 % of
        // 800 gives the 400 in both checks below.
        aDialog.pWidthSpinBox->setValue(50);
        QCOMPARE(aDialog.pHeightSpinBox->value(), 50);
        QCOMPARE(aDialog.pResizeGroupBox->title(), QStringLiteral("Resize (5 x 400 pixels)"));
        QCOMPARE(aDialog.getNewSizeInPixels(), QSize(4, 400));
    }
    {
        // Levels beyond the spin box's range stay shown among the source values.
        DlgSelectClipboardPictureValues aDialog(nullptr, QSize(300, 200), 150, 130);
        // The spin box cuts 150 down to its maximum of 100, so the true number can only be found
        // in a label. The loop searches all labels by text and so does not depend on the name of
        // one.
        QCOMPARE(aDialog.pLevelsSpinBox->value(), 100);
        bool bShown = false;
        for (QLabel* pLabel : aDialog.findChildren<QLabel*>())
            bShown = bShown || pLabel->text() == QStringLiteral("150");
        QVERIFY(bShown);
    }
}

void TestItemGraphPictures::dialogLinksAndUnits()
{
    GraphFixture f;
    DlgSelectClipboardPictureValues aDialog(nullptr, QSize(300, 200), 3, 130);
    // Index 1 is pixels and index 0 percent. The title shows the size in the unit that is not
    // being edited, so it changes from pixels to percent here.
    aDialog.pUnitComboBox->setCurrentIndex(1);
    QCOMPARE(aDialog.pWidthSpinBox->value(), 300);
    QCOMPARE(aDialog.pHeightSpinBox->value(), 200);
    QCOMPARE(aDialog.pResizeGroupBox->title(), QStringLiteral("Resize (100% x 100%)"));
    // r = 1.5: a width of 100 gives a height of 66, the width stays.
    aDialog.pWidthSpinBox->setValue(100);
    // 100 / 1.5 is 66.67 and is cut to 66. The link must not run back from there: 66 * 1.5 would
    // turn the width into 99.
    QCOMPARE(aDialog.pHeightSpinBox->value(), 66);
    QCOMPARE(aDialog.pWidthSpinBox->value(), 100);
    aDialog.pHeightSpinBox->setValue(40);
    // The link works from the height too: 40 * 1.5 = 60.
    QCOMPARE(aDialog.pWidthSpinBox->value(), 60);
    // Unlocked: the lock picture hides and nothing else changes; locked
    // again, the height follows the width at once.
    aDialog.pLockAspectRatioCheckBox->click();
    QVERIFY(aDialog.pLockLabel->isHidden());
    aDialog.pWidthSpinBox->setValue(150);
    QCOMPARE(aDialog.pHeightSpinBox->value(), 40);
    aDialog.pLockAspectRatioCheckBox->click();
    QVERIFY(!aDialog.pLockLabel->isHidden());
    // 150 / 1.5 = 100 replaces the 40 that was kept while the ratio was unlocked.
    QCOMPARE(aDialog.pHeightSpinBox->value(), 100);
    // Back to percent from 3000 x 2000 pixels: 1000 %.
    aDialog.pLockAspectRatioCheckBox->click();
    // Unlocked first, so that both values are set independently. 3000 / 300 and 2000 / 200 are
    // both 10, hence 1000 % on each side, and converting back must give the same pixels.
    aDialog.pWidthSpinBox->setValue(3000);
    aDialog.pHeightSpinBox->setValue(2000);
    aDialog.pUnitComboBox->setCurrentIndex(0);
    QCOMPARE(aDialog.pWidthSpinBox->value(), 1000);
    QCOMPARE(aDialog.pHeightSpinBox->value(), 1000);
    QCOMPARE(aDialog.getNewSizeInPixels(), QSize(3000, 2000));
}

void TestItemGraphPictures::dialogWarning()
{
    GraphFixture f;
    // Not evaluated at opening, even for a large source.
    DlgSelectClipboardPictureValues aDialog(nullptr, QSize(3000, 100), 3, 130);
    QVERIFY(aDialog.pWarningLabel->isHidden());
    aDialog.pUnitComboBox->setCurrentIndex(1);
    aDialog.pLockAspectRatioCheckBox->click();
    // The limit is 3000 pixels: 2999 stays quiet, 3000 warns. The ratio was unlocked before, so
    // the height keeps its 100 and the width alone decides.
    aDialog.pWidthSpinBox->setValue(2999);
    QVERIFY(aDialog.pWarningLabel->isHidden());
    aDialog.pWidthSpinBox->setValue(3000);
    QVERIFY(!aDialog.pWarningLabel->isHidden());
    // Brings the width far below the limit, so that only the height can cause the warning checked
    // next.
    aDialog.pWidthSpinBox->setValue(10);
    aDialog.pHeightSpinBox->setValue(3000);
    QVERIFY(!aDialog.pWarningLabel->isHidden());
}

void TestItemGraphPictures::cancelledExportChangesNothing()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(sample(f)));
    BusinessCardControlItemGraph* pRoot = f.root();
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("cancelled")) + QStringLiteral("/graph.png");
    ModalDriver aDriver;
    // Queued before the export starts, since that call does not return until the dialog is closed.
    aDriver.queue([](DlgSelectClipboardPictureValues* pDialog) { pDialog->pCancelButton->click(); });
    QVERIFY(!pGraph->exportToPictureFile(strFile));
    // Nothing pending means that the dialog really appeared and was cancelled; without this check,
    // an export that failed earlier would look the same.
    QCOMPARE(aDriver.pending(), 0);
    QVERIFY(!QFile::exists(strFile));
    // The same root card as before shows that the visible graph was not loaded again.
    QCOMPARE(f.root(), pRoot);
    QCOMPARE(TestSupport::prompts().count(), 0);
    // No answer is queued for this call: an empty file name has to be refused on its own.
    QVERIFY(!pGraph->exportToPictureFile(QString()));
}

void TestItemGraphPictures::exportFormats_data()
{
    QTest::addColumn<QString>("strSuffix");
    QTest::newRow("png") << "png";
    QTest::newRow("jpg") << "jpg";
    QTest::newRow("bmp") << "bmp";
}

void TestItemGraphPictures::exportFormats()
{
    QFETCH(QString, strSuffix);
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(sample(f)));
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("export")) + QStringLiteral("/graph.") + strSuffix;
    ModalDriver aDriver;
    aDriver.queue(pixels(300, 200));
    QVERIFY(pGraph->exportToPictureFile(strFile));
    QImageReader aReader(strFile);
    // Qt reports "jpeg" for a file ending in jpg, while the names of the other two formats equal
    // their suffix.
    QCOMPARE(QString::fromLatin1(aReader.format()), strSuffix == QLatin1String("jpg") ? QStringLiteral("jpeg") : strSuffix);
    const QImage aImage = aReader.read();
    QCOMPARE(aImage.size(), QSize(300, 200));
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Save as Picture File"));
    QCOMPARE(aRecord.strText, QStringLiteral("The graphic has been saved as\n%1.").arg(strFile));
}

void TestItemGraphPictures::whiteBackgroundWithoutEllipse()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    pGraph->setShowEllipse(true);
    pGraph->setDrawEllipseIn3D(true);
    QVERIFY(pGraph->setItem(sample(f)));
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("white"));
    ModalDriver aDriver;
    // The answers are used in the order they are queued, so the first belongs to ellipse.png and
    // the second to plain.png.
    aDriver.queue(pixels(400, 300, false, true));
    aDriver.queue(pixels(400, 300, true, false));
    QVERIFY(pGraph->exportToPictureFile(strDir + QStringLiteral("/ellipse.png")));
    QVERIFY(pGraph->exportToPictureFile(strDir + QStringLiteral("/plain.png")));
    const QImage aEllipse(strDir + QStringLiteral("/ellipse.png"));
    const QImage aPlain(strDir + QStringLiteral("/plain.png"));
    // The corner is background; a point on the ellipse off the cards is
    // the ellipse's own colour only where it is painted.
    QCOMPARE(QColor(aEllipse.pixel(0, 0)), QColor(160, 160, 164));
    QCOMPARE(QColor(aPlain.pixel(0, 0)), QColor(Qt::white));
    // Halfway across the 400 pixels and 20 above the lower edge of the 300, where the ellipse
    // passes below the cards.
    const QPoint aOnEllipse(200, 280);
    QVERIFY(QColor(aEllipse.pixel(aOnEllipse)) != QColor(160, 160, 164));
    QCOMPARE(QColor(aPlain.pixel(aOnEllipse)), QColor(Qt::white));
}

void TestItemGraphPictures::clipboardGetsTheSamePicture()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(sample(f)));
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("clipboard")) + QStringLiteral("/graph.png");
    ModalDriver aDriver;
    aDriver.queue(pixels(320, 240));
    aDriver.queue(pixels(320, 240));
    QVERIFY(pGraph->exportToPictureFile(strFile));
    QVERIFY(pGraph->copyAsPicture());
    // Images of different formats never compare equal in Qt, so both sides are brought to the same
    // one before the pixels are compared.
    const QImage aClipboard = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(aClipboard, QImage(strFile).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Copy as Picture"));
}

void TestItemGraphPictures::tooLargeKeepsTheOldFile()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(sample(f)));
    const QString strFile =
        TestSupport::newFile(QStringLiteral("large"), QStringLiteral("graph.png"), QByteArray("old content"));
    ModalDriver aDriver;
    // Each number still fits into an int, whose limit is 2147483647, but a picture with such sides
    // cannot be created. One answer serves the file, the other the clipboard.
    aDriver.queue(pixels(2000000000, 2000000000));
    aDriver.queue(pixels(2000000000, 2000000000));
    QVERIFY(!pGraph->exportToPictureFile(strFile));
    PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Save as Picture File Failed"));
    QCOMPARE(aRecord.strText, QStringLiteral("An error occurred. The graphic could not be saved into:\n%1.").arg(strFile));
    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    // The old bytes survive only if the file is not opened for writing before the picture exists.
    QCOMPARE(aFile.readAll(), QByteArray("old content"));
    QVERIFY(!pGraph->copyAsPicture());
    aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Copy as Picture Failed"));
    QCOMPARE(aRecord.strText, QStringLiteral("An error occurred. The graphic could not be copied into the clipboard."));
}
