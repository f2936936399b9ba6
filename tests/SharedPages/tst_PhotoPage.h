/*
 * Pictures reach the photo page by browsing, dropping or downloading, appear in its preview, and
 * are written to the item by SharedPages::applyAll. TestSupport::prompts() is the state shared by
 * the tests: it supplies queued answers to file and colour dialogs and records dialogs, messages
 * and opened addresses. An answer must be queued before the click that needs it, and init() clears
 * the record so that counts and last() concern the running test. Downloads finish later in the
 * event loop, which is why their results are awaited with the QTRY macros.
 */
#pragma once
// The photo page and its preview: files, drops, downloads from a server on
// the loopback address, the web search (the URL opener recorded, nothing
// started) and the background colour.

#include "SharedPagesFixture.h"

#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Matrix/MatrixTextBox.h"
#include "PictureServer.h"
#include "TestPictures.h"
#include "PropertyBox/PictureSearch.h"
#include "PropertyBox/PropertyTab/PropertyTabPhoto.h"
#include "PropertyBox/PropertyTab/PropertyTabPhotoPreview.h"

#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>

class TestPhotoPage : public QObject
{
    Q_OBJECT

    static const QString& amira()
    {
        static const QString strName = QStringLiteral("Amira Albrecht");
        return strName;
    }

    static QString pictureFile(const QString& strName, const QSize& aSize, const QColor& aColor = Qt::green)
    {
        return TestPictures::pictureFile(strName, aSize, aColor);
    }
    static QString textFile(const QString& strName) { return TestPictures::textFile(strName); }
    static QByteArray pictureData() { return TestPictures::pictureData(); }

    static void drop(QWidget* pPage, QMimeData* pMimeData)
    {
        // Straight to the page's handler: a page that is not the current tab
        // is hidden, and the application delivers drops to visible widgets.
        QDropEvent aEvent(QPointF(10, 10), Qt::CopyAction, pMimeData, Qt::LeftButton, Qt::NoModifier);
        // QWidget::event is protected while QObject::event is public. The call through the base
        // class compiles and, being virtual, still reaches the page's own handler.
        static_cast<QObject*>(pPage)->event(&aEvent);
    }

    static void dropFiles(QWidget* pPage, const QStringList& strListFiles)
    {
        QMimeData aData;
        QList<QUrl> listUrls;
        for (const QString& strFile : strListFiles)
            listUrls << QUrl::fromLocalFile(strFile);
        aData.setUrls(listUrls);
        drop(pPage, &aData);
    }

    static PropertyTabPhoto* showPhotoPage(PropertyBoxFixture& f, Item* pItem)
    {
        // A page fetched after a failed showItem could belong to another item, so the failure is
        // handed on as nullptr.
        if (!f.showItem(pItem))
            return nullptr;
        return f.page<PropertyTabPhoto>();
    }

    // An empty preview gives a size of 0 by 0. Test pictures have different sizes, so the size
    // tells which one is shown.
    static QSize shownSize(PropertyTabPhoto* pPage) { return pPage->getPreview()->getPixmap().size(); }

    // Reads the newest record, so it has to follow directly on the click that opened the address;
    // there must be at least one record.
    static QUrl lastOpened() { return QUrl(TestSupport::prompts().last().strUrl); }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void browsedPictureAndColourReachTheFile()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        PropertyTabPhoto* pPage = showPhotoPage(f, pPerson);
        QVERIFY(pPage);
        QVERIFY(f.tabLabels().contains(QStringLiteral("&Photo")));
        QCOMPARE(pPage->getDropHintLabel()->text(),
                 QStringLiteral("<- You can drop a photo file or picture from a webside here"));
        // The queued path stands for the user's choice in the file dialog that the next click
        // opens.
        TestSupport::prompts().queueChoice(pictureFile(QStringLiteral("a.png"), QSize(40, 30)));
        pPage->getBrowseButton()->click();
        QCOMPARE(shownSize(pPage), QSize(40, 30));
        QVERIFY(pPage->getNoPhotoButton()->isVisibleTo(pPage));
        TestSupport::prompts().queueChoice(QColor(10, 20, 30));
        pPage->getBkdColorButton()->click();
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Select a background color for the item:"));
        QCOMPARE(pPage->getPreview()->getBkdColor(), QColor(10, 20, 30));
        QVERIFY(SharedPages::applyAll(f));
        // Read from the person and not from the preview, so this shows that the apply carried the
        // picture over.
        QCOMPARE(pPerson->getPhoto(false, false, false).size(), QSize(40, 30));
        QCOMPARE(pPerson->getBkdColor(), QColor(10, 20, 30));
        QVERIFY(pPerson->isDirty());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());

        QVERIFY(SharedPages::saveAndReload(f));
        // The reload calls for a fresh lookup; the checks and the second half of the test use this
        // person and not pPerson.
        Person* pReloaded = f.person(amira());
        QCOMPARE(pReloaded->getPhoto(false, false, false).size(), QSize(40, 30));
        QCOMPARE(pReloaded->getBkdColor(), QColor(10, 20, 30));

        // No photo and no colour are written as well.
        pPage = showPhotoPage(f, pReloaded);
        pPage->getNoPhotoButton()->click();
        QVERIFY(!pPage->getNoPhotoButton()->isVisibleTo(pPage));
        pPage->getNoBkdColorButton()->click();
        QVERIFY(SharedPages::applyAll(f));
        QVERIFY(!pReloaded->hasPhoto());
        // An invalid QColor stands for "no colour", so removing the colour is a value that has to
        // be written like any other.
        QVERIFY(!pReloaded->getBkdColor().isValid());
    }

    void cancelledColourDialogChangesNothing()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        // The colour is set before the page is shown, so the preview starts from it and a lost
        // colour would be noticed.
        QVERIFY(pPerson->setBkdColor(QColor(200, 0, 0)));
        PropertyTabPhoto* pPage = showPhotoPage(f, pPerson);
        pPage->getBkdColorButton()->click();
        // No choice was queued, so the dialog ends without a colour. The recorded kind shows that
        // it was opened at all; otherwise the unchanged colour would prove nothing.
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_COLOR);
        QCOMPARE(pPage->getPreview()->getBkdColor(), QColor(200, 0, 0));
        QVERIFY(!pPage->isDirty());
        QVERIFY(!SharedPages::applyShown(f));
    }

    void notAPictureKeepsTheOldOne()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        PropertyTabPhoto* pPage = showPhotoPage(f, f.person(amira()));
        TestSupport::prompts().queueChoice(pictureFile(QStringLiteral("b.png"), QSize(20, 10)));
        pPage->getBrowseButton()->click();
        // The good picture is applied first so that no change is pending. The last check can then
        // show that the failed load did not mark the page as changed.
        QVERIFY(SharedPages::applyAll(f));
        const QString strText = textFile(QStringLiteral("notes.txt"));
        TestSupport::prompts().queueChoice(strText);
        pPage->getBrowseButton()->click();
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Quillmont"));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The picture file '%1' can not be loaded.").arg(strText));
        // The preview is replaced only after a successful load.
        QCOMPARE(shownSize(pPage), QSize(20, 10));
        QVERIFY(!SharedPages::applyShown(f));
    }

    void zoomText_data()
    {
        QTest::addColumn<QSize>("aSize");
        QTest::addColumn<QString>("strText");
        // At the preview's own size nothing is scaled, and the label stays empty.
        QTest::newRow("the preview's size") << QSize(322, 304) << QString();
        // 322 / 161 and 304 / 152 are both 2, hence 200 %. In the next row 322 / 644 and 304 / 608
        // are both 0.5, hence 50 %. Width and height give the same factor, so it does not matter
        // which of them limits the scaling.
        QTest::newRow("smaller") << QSize(161, 152) << QStringLiteral("(Shown enlarged to 200 %)");
        QTest::newRow("larger") << QSize(644, 608) << QStringLiteral("(Shown shrinked to 50 %)");
    }
    void zoomText()
    {
        QFETCH(QSize, aSize);
        QFETCH(QString, strText);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        PropertyTabPhoto* pPage = showPhotoPage(f, f.person(amira()));
        TestSupport::prompts().queueChoice(pictureFile(QStringLiteral("zoom.png"), aSize));
        pPage->getBrowseButton()->click();
        QCOMPARE(pPage->getZoomLabel()->text(), strText);
    }

    void droppedFiles()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        PropertyTabPhoto* pPage = showPhotoPage(f, f.person(amira()));
        dropFiles(pPage, {pictureFile(QStringLiteral("one.png"), QSize(11, 11)),
                          pictureFile(QStringLiteral("two.png"), QSize(22, 11))});
        // Of several dropped files the last one stays, here the one 22 wide.
        QCOMPARE(shownSize(pPage), QSize(22, 11));
        QVERIFY(SharedPages::applyAll(f));

        // The name ends like a picture's but the content is text, so the load fails on the
        // content.
        const QString strBroken = textFile(QStringLiteral("broken.png"));
        dropFiles(pPage, {pictureFile(QStringLiteral("three.png"), QSize(33, 11)), strBroken});
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The picture file '%1' can not be loaded.").arg(strBroken));
        // Although three.png is a proper picture, the failing last file leaves the page as it was
        // before the drop: 22 wide, not 33.
        QCOMPARE(shownSize(pPage), QSize(22, 11));
        QVERIFY(!SharedPages::applyShown(f));
    }

    void droppedAddressIsDownloaded()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // The server lives on the stack of the test and so stays up until the awaited download is
        // done.
        PictureServer aServer(pictureData());
        PropertyTabPhoto* pPage = showPhotoPage(f, f.person(amira()));
        QMimeData aData;
        aData.setUrls({aServer.url(QStringLiteral("/photo.png"))});
        drop(pPage, &aData);
        // The drop only starts the download. The macro keeps the event loop running until the 4 by
        // 3 picture appears or the time is up.
        QTRY_COMPARE(shownSize(pPage), QSize(4, 3));
        QVERIFY(SharedPages::applyShown(f));
        QCOMPARE(TestSupport::prompts().count(), 0);
        // Replies are children of the page. Waiting for none to be left shows that finished ones
        // are removed and do not pile up while the page lives.
        QTRY_VERIFY(pPage->findChildren<QNetworkReply*>().isEmpty());
    }

    void onlyWebAddressesAreFetched()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        PictureServer aServer(pictureData());
        PropertyTabPhoto* pPage = showPhotoPage(f, f.person(amira()));
        const QUrl aLocal = QUrl::fromLocalFile(pictureFile(QStringLiteral("local.png"), QSize(5, 5)));
        // A refused address returns false straight away and creates no reply, which the search for
        // children below confirms.
        QVERIFY(!pPage->downloadPicture(aLocal));
        QVERIFY(!pPage->downloadPicture(QUrl(QStringLiteral("ftp://127.0.0.1/photo.png"))));
        QVERIFY(pPage->findChildren<QNetworkReply*>().isEmpty());

        // Web content whose picture is a local file.
        QMimeData aData;
        // The address comes from the page content here, not from a list of URLs, and the same
        // restriction must hold on this path.
        aData.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(aLocal.toString()));
        drop(pPage, &aData);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Downloading Picture..."));
        QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The picture could not be loaded."));
        QVERIFY(pPage->getPreview()->getPixmap().isNull());
        // Refused means not asked for: no request arrived at the server either.
        QCOMPARE(aServer.iRequests, 0);
    }

    void downloadAboveTheCapIsAborted()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        PictureServer aServer(pictureData());
        PropertyTabPhoto* pPage = showPhotoPage(f, f.person(amira()));
        const QUrl aUrl = aServer.url(QStringLiteral("/huge.png"));
        // True means only that the download has begun. That it fails shows later, in the prompt
        // awaited on the next line.
        QVERIFY(pPage->downloadPicture(aUrl));
        QTRY_COMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Picture..."));
        // The number in the message is the QNetworkReply error code, despite the word "Http". An
        // aborted reply reports OperationCanceledError, which tells the abort apart from a server
        // error.
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The picture '%1' could not be loaded.\nHttp error message: %2")
                     .arg(aUrl.toString())
                     .arg(int(QNetworkReply::OperationCanceledError)));
        // No part of the data received before the abort may end up in the preview.
        QVERIFY(pPage->getPreview()->getPixmap().isNull());
    }

    // Each download ends with its own result: the failed one names its own
    // address, the good one shows its picture.
    void overlappingDownloads()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        PictureServer aServer(pictureData());
        PropertyTabPhoto* pPage = showPhotoPage(f, f.person(amira()));
        const QUrl aMissing = aServer.url(QStringLiteral("/missing.png"));
        QVERIFY(pPage->downloadPicture(aServer.url(QStringLiteral("/photo.png"))));
        // Started while the first download is still under way, since no event loop has run in
        // between. Each reply must keep its own address; one address shared by the page would be
        // overwritten here.
        QVERIFY(pPage->downloadPicture(aMissing));
        // The two results are awaited separately, because the order in which the replies finish is
        // not fixed.
        QTRY_COMPARE(shownSize(pPage), QSize(4, 3));
        QTRY_COMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The picture '%1' could not be loaded.\nHttp error message: %2")
                     .arg(aMissing.toString())
                     .arg(int(QNetworkReply::ContentNotFoundError)));
        QTRY_VERIFY(pPage->findChildren<QNetworkReply*>().isEmpty());
    }

    void searchForAPersonQuotesTheNameOnce()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(pPerson->setFirstName(QStringLiteral("Anna")));
        // Without initials the search text is exactly first and last name.
        QVERIFY(pPerson->setMiddleInitials(QString()));
        QVERIFY(pPerson->setLastName(QStringLiteral("Lee")));
        PropertyTabPhoto* pPage = showPhotoPage(f, pPerson);
        pPage->getSearchButton()->click();
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_OPEN_URL);
        const QUrl aUrl = lastOpened();
        QCOMPARE(aUrl.scheme(), QStringLiteral("https"));
        const QUrlQuery aQuery(aUrl);
        // Decoding turns the escaped quotes and the space back into characters, so a second pair
        // of quotes around the name would show up in the comparison.
        QCOMPARE(aQuery.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("\"Anna Lee\""));
        QCOMPARE(aQuery.queryItemValue(QStringLiteral("tbm")), QStringLiteral("isch"));

        // An address without quotes of its own gets them from the search text.
        MySettings().setPictureSearchWebsite(QStringLiteral("https://pictures.example/find?text=%NAME%"));
        pPage->getSearchButton()->click();
        QCOMPARE(QUrlQuery(lastOpened()).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
                 QStringLiteral("\"Anna Lee\""));
    }

    void searchTexts_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<QString>("strNewName");
        // An empty new name leaves the item's name from the sample as it is.
        QTest::newRow("department") << QStringLiteral("department") << QString();
        QTest::newRow("workgroup") << QStringLiteral("workgroup") << QString();
        // Each of these characters has a meaning in an address. Unescaped, "&" would end the value
        // after "R" and "#" would begin a fragment.
        QTest::newRow("material with query characters") << QStringLiteral("material")
                                                         << QStringLiteral("R&D #1?/x");
    }
    void searchTexts()
    {
        QFETCH(QString, strKind);
        QFETCH(QString, strNewName);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Item* pItem = nullptr;
        if (strKind == QLatin1String("department"))
            pItem = f.pOrgaDB->getDepartmentsAsList().first();
        else if (strKind == QLatin1String("workgroup"))
            pItem = f.pOrgaDB->getWorkgroups().getMembersAsList(false).first();
        else
            pItem = f.pOrgaDB->getMaterials().getMembersAsList(false).first();
        if (!strNewName.isEmpty())
            QVERIFY(pItem->setName(strNewName, false));
        PropertyTabPhoto* pPage = showPhotoPage(f, pItem);
        QVERIFY(pPage);
        pPage->getSearchButton()->click();
        const QUrl aUrl = lastOpened();
        const QUrlQuery aQuery(aUrl);
        const QString strName = pItem->getName(false, false, false);
        // For a workgroup the bare start page is opened, without a search. For a department the
        // word "Department" and a plus sign stand before the name; QUrlQuery does not turn a plus
        // into a space, so it appears in the expected text.
        if (strKind == QLatin1String("workgroup"))
            QCOMPARE(aUrl.toString(), QStringLiteral("https://www.google.com"));
        else if (strKind == QLatin1String("department"))
            QCOMPARE(aQuery.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                     QStringLiteral("\"Department+") + strName + QLatin1Char('"'));
        else
        {
            QCOMPARE(aQuery.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QLatin1Char('"') + strName + QLatin1Char('"'));
            // Exactly two parameters and no fragment: the special characters in the name have
            // neither split the value nor cut it off.
            QCOMPARE(aQuery.queryItems().count(), 2);
            QVERIFY(!aUrl.hasFragment());
        }
    }

    void withoutPhotoSupportSearchAndColoursStillWork()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // Declared after the fixture, so it is destroyed first. The database must therefore be
        // given another mapper before the test ends.
        const std::unique_ptr<DBMapper> pMapper = SharedPages::emptyMapper();
        QVERIFY(pMapper);
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        // No photos: the box builds no photo page.
        f.pOrgaDB->setDBMapper(pMapper.get());
        QVERIFY(!f.pOrgaDB->supportsPersonPhotos());
        {
            // The page is built by hand, and its block ends before the box is emptied and the
            // mapper is taken away, so it never outlives what it was built on.
            PropertyTabPhoto aPage(f.box(), pPerson, nullptr);
            QVERIFY(!aPage.getBrowseButton()->isEnabled());
            QVERIFY(!aPage.getNoPhotoButton()->isEnabled());
            QVERIFY(aPage.getSearchButton()->isEnabled());
            QVERIFY(aPage.getBkdColorButton()->isEnabled());
            QVERIFY(aPage.getNoBkdColorButton()->isEnabled());
            aPage.getSearchButton()->click();
            QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_OPEN_URL);
        }
        // The box drops its items while the mapper is still set; only then is the database parted
        // from it.
        f.box()->setNoActualItems();
        f.pOrgaDB->setDBMapper(nullptr);
    }

    void textBoxGetsOnlyThePicture()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // The QPointer becomes null if the text box is deleted elsewhere, and the delete at the
        // end then does nothing.
        QPointer<MatrixTextBox> pTextBox = new MatrixTextBox(f.pOrgaDB, nullptr, QPoint(10, 10));
        pTextBox->setText(QStringLiteral("Hello"));
        pTextBox->setBackgroundColor(QColor(255, 0, 0));
        // Setting text and colour may count as changes, so the text box starts the actual test
        // unchanged.
        pTextBox->resetDirty();
        PropertyBox* pBox = f.box();
        pBox->setMode(pTextBox.data(), nullptr, f.pOrgaDB, true, false, -1);
        // The box need not have switched its mode when setMode returns, so the event loop runs
        // until it has. Fetching the page earlier could find the tabs of the former mode.
        QVERIFY(QTest::qWaitFor([&]() { return pBox->getCurrentMode() == PROP_TEXT_BOX; }));
        auto* pPage = f.page<PropertyTabPhoto>();
        QVERIFY(pPage);
        QCOMPARE(f.tabLabels(), (QStringList{QStringLiteral("&Text"), QStringLiteral("&Photo")}));
        dropFiles(pPage, {pictureFile(QStringLiteral("box.png"), QSize(7, 7))});
        pPage->getSearchButton()->click();
        // A text box has no name to look for; its text is searched instead.
        QCOMPARE(QUrlQuery(lastOpened()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                 QStringLiteral("\"Hello\""));
        QVERIFY(SharedPages::applyAll(f));
        QCOMPARE(pTextBox->getPixmap().size(), QSize(7, 7));
        // Only the picture was changed on the page, so applying must leave the red background
        // alone.
        QCOMPARE(pTextBox->getBackgroundColor(), QColor(255, 0, 0));
        // The box has to let go of the text box before it is deleted, or it would keep a pointer
        // to a destroyed object.
        f.box()->setNoActualItems();
        delete pTextBox.data();
    }

    void previewBackground()
    {
        PropertyTabPhotoPreview aPreview(nullptr);
        QVERIFY(!aPreview.getBkdColor().isValid());
        aPreview.setBkdColor(QColor(1, 2, 3));
        QCOMPARE(aPreview.getBkdColor(), QColor(1, 2, 3));
        aPreview.setBkdColor(QColor());
        QVERIFY(!aPreview.getBkdColor().isValid());
        // The picture is painted scaled to fit, at the top left.
        QImage aImage(10, 20, QImage::Format_RGB32);
        aImage.fill(Qt::red);
        aPreview.resize(50, 50);
        aPreview.setPixmap(QPixmap::fromImage(aImage));
        QImage aShot(aPreview.size(), QImage::Format_RGB32);
        // render() paints into the image without the widget ever being shown.
        aPreview.render(&aShot);
        QCOMPARE(QColor(aShot.pixel(10, 25)), QColor(Qt::red));
        QVERIFY(QColor(aShot.pixel(40, 25)) != QColor(Qt::red));
    }
};
