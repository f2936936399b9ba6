/*
 * Sends pictures to an item by several routes: set directly, reported as loaded, read from a
 * dropped file or fetched over HTTP. Downloads are asynchronous: dropPictureURL() merely starts
 * one, and the QTRY_ macros then keep the event loop running until the photo or an error prompt
 * appears. PictureServer answers the requests locally, and messages to the user land in the record
 * of TestSupport::prompts(), where title and text are compared. Two flags are watched separately,
 * the new-photo flag and the general modified mark.
 */
#pragma once
// The photo of an item: changed, loaded, dropped as a file and downloaded
// from a web address (served here from the loopback address); the standard
// pictures and the icon numbers.

#include "ItemsFixture.h"
#include "PictureServer.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

class TestItemPhoto : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::prompts().clear();
        pFixture.reset(new ItemsFixture);
    }
    void cleanup() { pFixture.reset(); }

    void setNewPhoto()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        // No picture in place of no picture is accepted as "no change", so neither flag is set.
        QVERIFY(pMaterial->setNewPhoto(QPixmap()));
        QVERIFY(!pMaterial->isNewPhoto());
        QVERIFY(!pMaterial->isDirty());
        QPixmap aPicture(8, 8);
        aPicture.fill(Qt::red);
        QVERIFY(pMaterial->setNewPhoto(aPicture));
        QVERIFY(pMaterial->isNewPhoto());
        QVERIFY(pMaterial->hasPhoto());
        QVERIFY(pMaterial->isDirty());
        // Cleared so that the next call shows the equal case: the same pixmap again returns true
        // but leaves the mark off.
        pMaterial->resetDirty();
        QVERIFY(pMaterial->setNewPhoto(aPicture));
        QVERIFY(!pMaterial->isDirty());

        // The route for a picture that comes from storage: it takes back the new-photo flag and
        // remembers the attachment name, without marking the item.
        pMaterial->photoLoaded(aPicture, QStringLiteral("room.png"));
        QVERIFY(!pMaterial->isNewPhoto());
        QCOMPARE(pMaterial->getOriginalPhotoAttachmentName(), QStringLiteral("room.png"));
        pMaterial->setOriginalPhotoAttachmentName(QStringLiteral("room.png"));
        QVERIFY(!pMaterial->isDirty());
        pMaterial->setOriginalPhotoAttachmentName(QStringLiteral("Material.Room.png"));
        QVERIFY(pMaterial->isDirty());
    }

    void standardPicturesAndPhoto()
    {
        QPixmap aPicture(8, 8);
        aPicture.fill(Qt::blue);
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        QVERIFY(pPerson->getPhoto(false, false, false).isNull());
        pPerson->setNewPhoto(aPicture);
        // Equal cache keys mean the same pixmap data, so the person's own photo came back
        // untouched and not a scaled or standard picture.
        QCOMPARE(pPerson->getPhoto(true, true, true).cacheKey(), aPicture.cacheKey());
        // Without a main window there are no standard pictures.
        QVERIFY(pFixture->workgroup(QStringLiteral("Team"), 7)->getPhoto(true, false, true).isNull());
        Role* pSkill = pFixture->role(QStringLiteral("Skill:C++"));
        pSkill->setNewPhoto(aPicture);
        // A skill does not hand out its photo for this combination of arguments, even though one
        // was just set.
        QVERIFY(pSkill->getPhoto(true, false, false).isNull());
    }

    void iconNumbers_data()
    {
        QTest::addColumn<int>("iKind");
        QTest::addColumn<int>("iIcon");
        QTest::newRow("person") << int(ORGA_ITEM_PERSON) << 3;
        QTest::newRow("material") << int(ORGA_ITEM_MATERIAL) << 73;
        QTest::newRow("workgroup") << int(ORGA_ITEM_WORKGROUP) << 901;
        QTest::newRow("department") << int(ORGA_ITEM_DEPARTMENT) << 4;
        QTest::newRow("role") << int(ORGA_ITEM_ROLE) << 902;
        QTest::newRow("dummy role") << int(ORGA_ITEM_DUMMY_ROLE) << 902;
        QTest::newRow("unknown") << int(ORGA_ITEM_UNKNOWN) << 0;
    }
    void iconNumbers()
    {
        QFETCH(int, iKind);
        QFETCH(int, iIcon);
        Item aItem(QStringLiteral("X"), static_cast<ORGA_ITEM_TYPE>(iKind), pFixture->db());
        QCOMPARE(aItem.getIcon(), iIcon);
        // Clears whatever the constructor left, so that the checks below judge setIcon() alone.
        aItem.resetDirty();
        // Setting the number derived from the kind is no change. For a person 3 over 3 leaves the
        // mark off, then 4 sets it.
        QVERIFY(aItem.setIcon(iIcon));
        QVERIFY(!aItem.isDirty());
        QVERIFY(aItem.setIcon(iIcon + 1));
        QVERIFY(aItem.isDirty());
    }

    // The file name is built from kind, name and, for a role, its parameter, joined by dots and
    // without a suffix. A dummy role yields an empty name.
    void photoFileNames()
    {
        Item aDummy(QPixmap(), ORGA_ITEM_DUMMY_ROLE, Qt::gray, Qt::black, QStringLiteral("Lead"), {}, nullptr, 902);
        QVERIFY(aDummy.computePhotoFileName().isEmpty());
        QCOMPARE(pFixture->material(QStringLiteral("Room"))->computePhotoFileName(), QStringLiteral("Material.Room"));
        QCOMPARE(pFixture->role(QStringLiteral("Lead"), QStringLiteral("Berlin"))->computePhotoFileName(),
                 QStringLiteral("Role.Lead.Berlin"));
    }

    void dropPictureFile()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        const QString strDir = TestSupport::newEmptyDir(QStringLiteral("photos"));
        const QString strText = strDir + QStringLiteral("/notes.txt");
        QFile aFile(strText);
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        aFile.write("not a picture");
        // Closing flushes the text to disk before the item tries to read the file.
        aFile.close();
        // A file that cannot be read as a picture is refused with a prompt, and the item stays
        // without a photo.
        QVERIFY(!pMaterial->dropPictureFile(strText));
        QVERIFY(!pMaterial->hasPhoto());
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Dropping Picture File..."));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The picture file\n'%1'\ncould not be loaded.").arg(strText));

        const QString strPicture = strDir + QStringLiteral("/room.png");
        // save() takes the format from the suffix of the path.
        QVERIFY(samplePicture().save(strPicture));
        QVERIFY(pMaterial->dropPictureFile(strPicture));
        QCOMPARE(pMaterial->getPhoto(false, false, false).size(), QSize(4, 3));
        QVERIFY(pMaterial->isNewPhoto());
        QVERIFY(!pMaterial->dropPictureFile(QString()));
    }

    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("strUrl");
        // Both addresses are turned down before anything is sent, and a wrong scheme gets the same
        // message as an unknown suffix.
        QTest::newRow("unsupported picture type") << QStringLiteral("http://127.0.0.1:1/photo.xyz");
        QTest::newRow("not a web address") << QStringLiteral("ftp://127.0.0.1/photo.png");
    }
    void refusedAddresses()
    {
        QFETCH(QString, strUrl);
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        QVERIFY(!pMaterial->dropPictureURL(QUrl(strUrl)));
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Downloading Picture..."));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The picture type is not supported:\n") + strUrl);
        // The network manager would be a child of the item; its absence shows that no download was
        // begun.
        QVERIFY(!pMaterial->findChild<QNetworkAccessManager*>());
    }

    void downloadedPhoto()
    {
        QByteArray aData;
        QBuffer aBuffer(&aData);
        QVERIFY(aBuffer.open(QIODevice::WriteOnly));
        // A buffer has no suffix to tell the format, so "PNG" must be named.
        QVERIFY(samplePicture().save(&aBuffer, "PNG"));
        PictureServer aServer(aData);
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        // True means that the download was started; whether it succeeds is known later.
        QVERIFY(pMaterial->dropPictureURL(aServer.url(QStringLiteral("/photo.png"))));
        QTRY_VERIFY(pMaterial->hasPhoto());
        QCOMPARE(pMaterial->getPhoto(false, false, false).size(), QSize(4, 3));
        QVERIFY(pMaterial->isNewPhoto());
        QVERIFY(pMaterial->isDirty());
        QCOMPARE(TestSupport::prompts().count(), 0);
    }

    void failedDownloadKeepsThePhoto()
    {
        // Braces are needed: with round brackets this line would declare a function instead of a
        // server.
        PictureServer aServer{QByteArray()};
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        const QUrl aUrl = aServer.url(QStringLiteral("/missing.png"));
        QVERIFY(pMaterial->dropPictureURL(aUrl));
        QTRY_COMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Picture..."));
        // The number in the message is Qt's own error code, 203 for ContentNotFoundError, not the
        // HTTP status 404.
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The picture '%1' could not be loaded.\nHttp error message: %2")
                     .arg(aUrl.toString())
                     .arg(int(QNetworkReply::ContentNotFoundError)));
        QVERIFY(!pMaterial->hasPhoto());
    }

    // Each download is handled with its own reply and address.
    void overlappingDownloads()
    {
        QByteArray aData;
        QBuffer aBuffer(&aData);
        QVERIFY(aBuffer.open(QIODevice::WriteOnly));
        QVERIFY(samplePicture().save(&aBuffer, "PNG"));
        PictureServer aServer(aData);
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        const QUrl aMissing = aServer.url(QStringLiteral("/missing.png"));
        // Not waited for: the second download starts before the event loop runs again, so both are
        // open together. If they shared one remembered address, the prompt could name the wrong
        // picture.
        QVERIFY(pMaterial->dropPictureURL(aMissing));
        QVERIFY(pMaterial->dropPictureURL(aServer.url(QStringLiteral("/photo.png"))));
        QTRY_VERIFY(pMaterial->hasPhoto());
        // Waited for separately, as the two replies may finish in either order.
        QTRY_COMPARE(TestSupport::prompts().count(), 1);
        QVERIFY(TestSupport::prompts().last().strText.contains(aMissing.toString()));
    }

private:
    static QImage samplePicture()
    {
        // The sides differ, so the size checks would notice swapped width and height. A new QImage
        // holds uninitialised pixels, hence the fill.
        QImage aImage(4, 3, QImage::Format_RGB32);
        aImage.fill(Qt::green);
        return aImage;
    }
    std::unique_ptr<ItemsFixture> pFixture;
};
