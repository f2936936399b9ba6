/*
 * Drives the picture page through its own buttons, its drop handler and its download call, then
 * reads back the preview, the recorded prompts and the perspective. Most slots open a
 * PerspectivePagesFixture, show the property box, fetch the page from it and follow applyShown()
 * around a change; the scale text, the closing page and the page without a graph are tested on a
 * page built directly. Downloads run against a PictureServer and finish in the event loop, so
 * their results are awaited with the QTRY macros. Settings, prompts and the override cursor are
 * shared by the whole program, and init resets the first two.
 */
#pragma once
// The background picture page of a perspective: the interlocks of position
// and size, the scale text, dropped files and addresses, the downloads (web
// addresses only, the cap, one at a time, none left waiting when the page
// goes), and what apply hands to the graph.

#include "PerspectivePagesFixture.h"

#include "PictureServer.h"
#include "TestPictures.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixPhoto.h"
#include "PropertyBox/PropertyTab/PropertyTabPhotoPreview.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QNetworkReply>
#include <QRadioButton>

class TestMatrixPhotoPage : public QObject
{
    Q_OBJECT

    static QString pictureFile(const QString& strName, const QSize& aSize)
    {
        // The colour is fixed because the tests tell pictures apart by size: 30 x 20 for a dropped
        // file, 12 x 12 for one already set, 4 x 3 for a downloaded one.
        return TestPictures::pictureFile(strName, aSize, Qt::darkCyan);
    }
    static QByteArray pictureData() { return TestPictures::pictureData(); }

    // Straight to the page's handler: a page that is not the current tab is
    // hidden, and the application delivers drops to visible widgets only.
    static bool drop(QWidget* pPage, QMimeData* pMimeData)
    {
        // The position lies inside the page but carries no meaning for the tests; what counts is
        // the mime data.
        QDropEvent aEvent(QPointF(10, 10), Qt::CopyAction, pMimeData, Qt::LeftButton, Qt::NoModifier);
        // Starts from "not accepted", so the result is true just when the page's handler accepted
        // the drop itself.
        aEvent.ignore();
        // QWidget::event is protected while QObject::event is public; the call is virtual and
        // still lands in the page's handler.
        static_cast<QObject*>(pPage)->event(&aEvent);
        return aEvent.isAccepted();
    }

    // Presumes that a prompt was recorded; callers that wait for a count first make sure of it.
    static QString lastText() { return TestSupport::prompts().last().strText; }

    // The error appears as its number: ContentNotFoundError ends the text with 203,
    // OperationCanceledError with 5.
    static QString errorText(const QUrl& aUrl, QNetworkReply::NetworkError eError)
    {
        return QStringLiteral("The picture '%1' could not be loaded.\nHttp error message: %2")
            .arg(aUrl.toString())
            .arg(int(eError));
    }

    // Bits of "1011": enabled position (or size) choices in their order.
    static QString enabledMask(const std::function<QRadioButton*(int)>& button, int iCount)
    {
        // Index 0 comes first, so "1001" means that choices 0 and 3 are free while 1 and 2 are
        // locked.
        QString strMask;
        for (int i = 0; i < iCount; ++i)
            strMask += button(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return strMask;
    }

private slots:
    // Qt Test runs this before each test and each data row, so prompt counts start at zero
    // everywhere.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    // A click is a letter and a button index, "p" for a position and "s" for a size. The masks
    // hold the state after the last click, and iPosition and iSize name the buttons that must then
    // be checked. Each row starts at position 0 and size 0.
    void theChoicesLockEachOther_data()
    {
        QTest::addColumn<QStringList>("listClicks");
        QTest::addColumn<QString>("strPositions");
        QTest::addColumn<QString>("strSizes");
        QTest::addColumn<int>("iPosition");
        QTest::addColumn<int>("iSize");
        QTest::addColumn<bool>("bTransparentEnabled");
        // Position 3 locks the three sizes and the transparent box, yet size 0 stays checked.
        QTest::newRow("in the grid") << QStringList{"p3"} << "1111" << "000" << 3 << 0 << false;
        QTest::newRow("in the grid, then upper left") << QStringList{"p3", "p0"} << "1111" << "111" << 0 << 0 << true;
        QTest::newRow("fit to window") << QStringList{"s1"} << "1001" << "111" << 0 << 1 << true;
        // The order matters: p1 locks size 1, s2 locks the positions, and s0 frees them again.
        // Position 1 is still chosen, so size 1 must stay locked; looking at the last click alone
        // would give "111" instead of "101".
        QTest::newRow("lower left keeps fit to window locked")
            << QStringList{"p1", "s2", "s0"} << "1111" << "101" << 1 << 0 << true;
        QTest::newRow("lower left") << QStringList{"p1"} << "1111" << "101" << 1 << 0 << true;
        // Locking is not clearing: position 0 cannot be clicked any more but remains the checked
        // one.
        QTest::newRow("maximize") << QStringList{"s2"} << "0000" << "111" << 0 << 2 << true;
        QTest::newRow("maximize, then original") << QStringList{"s2", "s0"} << "1111" << "111" << 0 << 0 << true;
    }

    void theChoicesLockEachOther()
    {
        QFETCH(QStringList, listClicks);
        QFETCH(QString, strPositions);
        QFETCH(QString, strSizes);
        QFETCH(int, iPosition);
        QFETCH(int, iSize);
        QFETCH(bool, bTransparentEnabled);
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        // Replaces the sample's picture settings with the start state the rows assume. It comes
        // before showBox() so that the page is filled from it.
        r.pPerspective->setBackgroundPixmap(BP_UPPER_LEFT, BBS_ORIGINAL, QPixmap(), false);
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        QVERIFY(pPage);
        // Filling the page must not count as a change, otherwise the last check of this slot would
        // prove nothing.
        QVERIFY(!r.applyShown());
        for (const QString& strClick : listClicks)
        {
            // "p3" gives index 3; the letter picks the button group below.
            const int iIndex = strClick.mid(1).toInt();
            QRadioButton* pButton =
                strClick.startsWith(QLatin1Char('p')) ? pPage->getPositionButton(iIndex) : pPage->getSizeButton(iIndex);
            // click() does nothing on a disabled button, so a locked choice would otherwise slip
            // through as a click without effect.
            QVERIFY2(pButton->isEnabled(), qPrintable(strClick));
            pButton->click();
        }
        QCOMPARE(enabledMask([pPage](int i) { return pPage->getPositionButton(i); }, 4), strPositions);
        QCOMPARE(enabledMask([pPage](int i) { return pPage->getSizeButton(i); }, 3), strSizes);
        QVERIFY(pPage->getPositionButton(iPosition)->isChecked());
        QVERIFY(pPage->getSizeButton(iSize)->isChecked());
        QCOMPARE(pPage->getTransparentCheck()->isEnabled(), bTransparentEnabled);
        // A locked box must show transparent as set. Where the box is free its check mark is left
        // open.
        if (!bTransparentEnabled)
            QVERIFY(pPage->getTransparentCheck()->isChecked());
        // Apply follows the clicks, not a comparison with the old values: "maximize, then
        // original" ends where it began and still has to offer it.
        QVERIFY(r.applyShown());
    }

    // The sample's overview lies in the grid, fitted to the window: the
    // fitting must not move it to the upper left.
    void aPictureInTheGridStaysThere()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        // Both values come from the sample graph; the rest of the slot depends on them.
        QCOMPARE(int(r.pPerspective->getBackgroundPixmapPosition()), int(BP_IN_GRID));
        QCOMPARE(int(r.pPerspective->getBackgroundPixmapSize()), int(BBS_FIT_TO_WINDOW));
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        QVERIFY(pPage->getPositionButton(BP_IN_GRID)->isChecked());
        QVERIFY(pPage->getSizeButton(BBS_FIT_TO_WINDOW)->isChecked());
        // The fitted size is checked although the grid locks the size choices, a pair that clicks
        // alone could not produce in this order.
        QVERIFY(!pPage->getSizeButton(BBS_ORIGINAL)->isEnabled());
        QVERIFY(pPage->getTransparentCheck()->isChecked());
        QVERIFY(!pPage->getTransparentCheck()->isEnabled());
        QVERIFY(!r.applyShown());
        // Taking the picture away must not reset its placement: apply hands over a null picture
        // together with the old position and size.
        pPage->getNoPhotoButton()->click();
        r.f.box()->applyHdl();
        QVERIFY(r.pPerspective->getBackgroundPixmap().isNull());
        QCOMPARE(int(r.pPerspective->getBackgroundPixmapPosition()), int(BP_IN_GRID));
        QCOMPARE(int(r.pPerspective->getBackgroundPixmapSize()), int(BBS_FIT_TO_WINDOW));
    }

    // The texts are relative to 427 x 248, which counts as full size and gives no text. 854 x 496
    // is twice that, so it is shown at 50 %. 213 x 124 is half of it, with 213 rounded down from
    // 213.5, and the text must still say 200 %.
    void theScaleText_data()
    {
        QTest::addColumn<QSize>("aSize");
        QTest::addColumn<QString>("strText");
        QTest::newRow("as large as the page") << QSize(427, 248) << QString();
        QTest::newRow("twice as large") << QSize(854, 496) << QStringLiteral("(shown shrinked to 50 %)");
        QTest::newRow("half as large") << QSize(213, 124) << QStringLiteral("(shown enlarged to 200 %)");
    }

    void theScaleText()
    {
        QFETCH(QSize, aSize);
        QFETCH(QString, strText);
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        // Declared after the fixture, so the page is destroyed before the box and the graph it was
        // given.
        PropertyTabMatrixPhoto aPage(r.f.box(), r.pGraph.get());
        // Queued before the click, because the select button asks for a file and this choice is
        // the answer.
        TestSupport::prompts().queueChoice(pictureFile(QStringLiteral("scale.png"), aSize));
        aPage.getSelectButton()->click();
        // The preview hands back the picture in its own size; the scaling shows in the label.
        QCOMPARE(aPage.getPreview()->getPixmap().size(), aSize);
        QCOMPARE(aPage.getScaleLabel()->text(), strText);
        QVERIFY(aPage.isDirty());
    }

    void droppedFiles()
    {
        PerspectivePagesFixture r;
        // Starts without a picture, so an empty preview later proves that the broken file left
        // nothing behind.
        QVERIFY(r.openAndShow(false, PerspectivePagesFixture::withoutPictureKey()));
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        const QString strBroken = TestPictures::textFile(QStringLiteral("broken.png"));
        QMimeData aBroken;
        aBroken.setUrls({QUrl::fromLocalFile(strBroken)});
        // The name ends like a picture but the content is text, so the refusal has to come from
        // reading the file.
        QVERIFY(!drop(pPage, &aBroken));
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Quillmont"));
        QVERIFY(lastText().startsWith(QStringLiteral("The picture file '%1' can not be loaded.").arg(strBroken)));
        QVERIFY(pPage->getPreview()->getPixmap().isNull());
        // A refused drop must not mark the page as changed.
        QVERIFY(!r.applyShown());

        QMimeData aGood;
        aGood.setUrls({QUrl::fromLocalFile(pictureFile(QStringLiteral("good.png"), QSize(30, 20)))});
        QVERIFY(drop(pPage, &aGood));
        QCOMPARE(pPage->getPreview()->getPixmap().size(), QSize(30, 20));
        QVERIFY(r.applyShown());
        // Until here the picture lives in the page alone; applying passes it to the perspective.
        r.f.box()->applyHdl();
        QCOMPARE(r.pPerspective->getBackgroundPixmap().size(), QSize(30, 20));
    }

    void aDragFromInsideIsRefused()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(false, PerspectivePagesFixture::withoutPictureKey()));
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        QMimeData aData;
        aData.setUrls({QUrl::fromLocalFile(pictureFile(QStringLiteral("inside.png"), QSize(9, 9)))});
        // Stands for a drag that began in the program's own window. The file itself is a good
        // picture, so the flag is the reason for the refusal.
        r.f.window()->bDragInProgress = true;
        QDragEnterEvent aEnter(QPoint(5, 5), Qt::CopyAction, &aData, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject*>(pPage)->event(&aEnter);
        const bool bEntered = aEnter.isAccepted();
        const bool bDropped = drop(pPage, &aData);
        // Reset before the checks, because a failing QVERIFY leaves the slot at once and the
        // fixture would be torn down with the flag still set.
        r.f.window()->bDragInProgress = false;
        QVERIFY(!bEntered);
        QVERIFY(!bDropped);
        QVERIFY(pPage->getPreview()->getPixmap().isNull());
    }

    void aDroppedAddressIsDownloaded()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        PictureServer aServer(pictureData());
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        QMimeData aData;
        aData.setUrls({aServer.url(QStringLiteral("/photo.png"))});
        // Accepting means that the download has started; the picture arrives later through the
        // event loop.
        QVERIFY(drop(pPage, &aData));
        QVERIFY(pPage->isDownloading());
        QTRY_COMPARE(pPage->getPreview()->getPixmap().size(), QSize(4, 3));
        QVERIFY(!pPage->isDownloading());
        QVERIFY(r.applyShown());
        QCOMPARE(TestSupport::prompts().count(), 0);
        QVERIFY(!QApplication::overrideCursor());
        // The reply object may outlive the result by a turn of the event loop, hence the retry.
        QTRY_VERIFY(pPage->findChildren<QNetworkReply*>().isEmpty());

        // An error reply names its number on the second line.
        const QUrl aMissing = aServer.url(QStringLiteral("/missing.png"));
        // True says that the request went out. The failure follows as a prompt.
        QVERIFY(pPage->downloadPicture(aMissing));
        QTRY_COMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Picture..."));
        QCOMPARE(lastText(), errorText(aMissing, QNetworkReply::ContentNotFoundError));
        // A failed download keeps the picture that was there before.
        QCOMPARE(pPage->getPreview()->getPixmap().size(), QSize(4, 3));
    }

    void onlyWebAddressesAreFetched()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        // The server is here to be left alone: its request count must still be zero at the end.
        PictureServer aServer(pictureData());
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        // Addresses of another scheme are turned down at once by the return value, without waiting
        // for the network.
        QVERIFY(!pPage->downloadPicture(QUrl(QStringLiteral("ftp://127.0.0.1/photo.png"))));
        QVERIFY(!pPage->downloadPicture(QUrl::fromLocalFile(QStringLiteral("/tmp/photo.png"))));
        // Web content whose picture is a local file.
        QMimeData aData;
        // Dropped web content is searched for the address of its picture, and that address must
        // pass the same test of its scheme.
        aData.setHtml(QStringLiteral("<p><img src=\"file:///nowhere/photo.png\"></p>"));
        QVERIFY(!drop(pPage, &aData));
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Downloading Picture..."));
        QCOMPARE(lastText(), QStringLiteral("The picture could not be loaded."));
        QVERIFY(!pPage->isDownloading());
        QVERIFY(pPage->findChildren<QNetworkReply*>().isEmpty());
        QCOMPARE(aServer.iRequests, 0);
    }

    void aDownloadAboveTheCapIsAborted()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(false, PerspectivePagesFixture::withoutPictureKey()));
        PictureServer aServer(pictureData());
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        const QUrl aUrl = aServer.url(QStringLiteral("/huge.png"));
        // The start succeeds, as the size is not yet known to be too large.
        QVERIFY(pPage->downloadPicture(aUrl));
        QTRY_COMPARE(TestSupport::prompts().count(), 1);
        // The page ends the transfer itself, and Qt reports an aborted reply as
        // OperationCanceledError.
        QCOMPARE(lastText(), errorText(aUrl, QNetworkReply::OperationCanceledError));
        QVERIFY(pPage->getPreview()->getPixmap().isNull());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A second download replaces the first: the first ends quietly, the
    // second with its own result.
    void overlappingDownloads()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(false, PerspectivePagesFixture::withoutPictureKey()));
        PictureServer aServer(pictureData());
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        const QUrl aMissing = aServer.url(QStringLiteral("/missing.png"));
        // The slot does not return to the event loop between the two calls, so the first download
        // is still pending when the second replaces it.
        QVERIFY(pPage->downloadPicture(aServer.url(QStringLiteral("/photo.png"))));
        QVERIFY(pPage->downloadPicture(aMissing));
        QTRY_COMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(lastText(), errorText(aMissing, QNetworkReply::ContentNotFoundError));
        // Gives a late result of the replaced download time to show up as a second prompt or a
        // picture.
        QTest::qWait(50);
        QCOMPARE(TestSupport::prompts().count(), 1);
        QVERIFY(pPage->getPreview()->getPixmap().isNull());

        // The same pair the other way round: now the good picture wins and the error of the
        // missing one must stay silent.
        TestSupport::prompts().clear();
        QVERIFY(pPage->downloadPicture(aMissing));
        QVERIFY(pPage->downloadPicture(aServer.url(QStringLiteral("/photo.png"))));
        QTRY_COMPARE(pPage->getPreview()->getPixmap().size(), QSize(4, 3));
        QTest::qWait(50);
        QCOMPARE(TestSupport::prompts().count(), 0);
        QVERIFY(!QApplication::overrideCursor());
        QTRY_VERIFY(pPage->findChildren<QNetworkReply*>().isEmpty());
    }

    void aPageClosedWhileDownloadingLeavesNoWaitCursor()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        PictureServer aServer(pictureData());
        {
            PropertyTabMatrixPhoto aPage(r.f.box(), r.pGraph.get());
            QVERIFY(aPage.downloadPicture(aServer.url(QStringLiteral("/huge.png"))));
            // Shows that the wait cursor was set at all; otherwise the check after the block would
            // pass for nothing.
            QVERIFY(QApplication::overrideCursor());
        }
        // The override cursor belongs to the application, so the page has to take it back when it
        // is destroyed.
        QVERIFY(!QApplication::overrideCursor());
        // Lets leftover events of the ended download run while the page no longer exists.
        QTest::qWait(50);
        QCOMPARE(TestSupport::prompts().count(), 0);
    }

    void applyWithoutAPictureKeepsThePaintFlag()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        r.pPerspective->setBackgroundPixmap(BP_CENTERED, BBS_ORIGINAL, QPixmap(pictureFile(QStringLiteral("old.png"),
                                                                                            QSize(12, 12))),
                                            false);
        // The flag must come through apply unchanged, although position, size and transparency are
        // written again.
        r.pPerspective->setPaintEmptyCells(true);
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        QVERIFY(pPage->getPositionButton(BP_CENTERED)->isChecked());
        QCOMPARE(pPage->getPreview()->getPixmap().size(), QSize(12, 12));
        pPage->getNoPhotoButton()->click();
        // Maximizing locks the positions, and the checked one, centered, is still handed over.
        pPage->getSizeButton(BBS_MAXIMIZED)->click();
        QVERIFY(!pPage->getTransparentCheck()->isChecked());
        r.f.box()->applyHdl();
        QVERIFY(r.pPerspective->getBackgroundPixmap().isNull());
        QCOMPARE(int(r.pPerspective->getBackgroundPixmapPosition()), int(BP_CENTERED));
        QCOMPARE(int(r.pPerspective->getBackgroundPixmapSize()), int(BBS_MAXIMIZED));
        QVERIFY(!r.pPerspective->isTransparent());
        QVERIFY(r.pPerspective->isPaintEmptyCells());
        // After applying, the page counts as unchanged again.
        QVERIFY(!r.applyShown());
    }

    void withoutAGraphOrInAReadOnlyDatabase()
    {
        {
            PropertyBoxFixture f;
            // Without a graph the page must still come up: disabled, on its default position, and
            // with an apply() that reports success.
            PropertyTabMatrixPhoto aPage(f.box(), nullptr);
            QVERIFY(!aPage.isEnabled());
            QVERIFY(aPage.getPositionButton(BP_UPPER_LEFT)->isChecked());
            QVERIFY(aPage.getScaleLabel()->text().isEmpty());
            QVERIFY(aPage.apply());
        }
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(true));
        auto* pPage = r.page<PropertyTabMatrixPhoto>();
        QVERIFY(!pPage->getSelectButton()->isEnabled());
        QVERIFY(!pPage->getSizeButton(BBS_MAXIMIZED)->isEnabled());
        // Even an explicit request for the apply button is turned down when the database is
        // read-only.
        QVERIFY(!pPage->showApplyButton(true));
        QVERIFY(!r.applyShown());
    }
};
