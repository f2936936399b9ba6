/*
 * Loads generated XML fixtures whose photos have an unreadable type and checks which warnings
 * appear, first with each dialog simply confirmed, then with the warning switched off from inside
 * the dialog. writeFixture puts an XML file and its picture folder on disk, Databases loads it,
 * and a ModalDriver answers the dialogs that open during the load and records their texts. Both
 * halves share one setting, read through MySettings, so the order of the loads matters: silence on
 * the second fixture proves something only after the box was ticked.
 */
#include "tst_PictureTypeWarning.h"

#include "TestSupport.h"

#include "ModalDriver.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgPictureTypeNotSupported.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{
// An XML file with a person photo and a material photo of the type .xyz9
// (files that exist), and a person photo of a readable type that is missing.
QString writeFixture(const QString& strDirName)
{
    // The photo paths are relative. The test expects the warning to show them resolved against the
    // folder of the XML file.
    const QByteArray aXML = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB>\n"
                            "    <Title>Picture Types</Title>\n"
                            "    <ReplicaID>00DD00DD00DD00DD</ReplicaID>\n"
                            "    <Persons>\n"
                            "        <Person>\n"
                            "            <FirstName>Ada</FirstName><LastName>Voss</LastName>\n"
                            "            <FullNames><FullName>Ada Voss</FullName></FullNames>\n"
                            "            <PhotoFile>org/face.xyz9</PhotoFile>\n"
                            "        </Person>\n"
                            "        <Person>\n"
                            "            <FirstName>Bo</FirstName><LastName>Berg</LastName>\n"
                            "            <FullNames><FullName>Bo Berg</FullName></FullNames>\n"
                            "            <PhotoFile>org/missing.png</PhotoFile>\n"
                            "        </Person>\n"
                            "    </Persons>\n"
                            "    <MaterialResources>\n"
                            "        <Material>\n"
                            "            <FullName>Van</FullName>\n"
                            "            <ShortName>VAN</ShortName>\n"
                            "            <PhotoFile>org/van.xyz9</PhotoFile>\n"
                            "        </Material>\n"
                            "    </MaterialResources>\n"
                            "</OrganizationDB>\n";
    const QString strFile = TestSupport::newFile(strDirName, QStringLiteral("org.xml"), aXML);
    // The folder has to sit beside org.xml and be called org, because the PhotoFile entries start
    // with org/. Of the three entries, org/missing.png is the one for which no file is written.
    const QString strPictures = QFileInfo(strFile).absolutePath() + QStringLiteral("/org");
    QDir().mkpath(strPictures);
    for (const QString& strName : {QStringLiteral("face.xyz9"), QStringLiteral("van.xyz9")})
    {
        QFile aFile(strPictures + QLatin1Char('/') + strName);
        // A picture that cannot be written gives an empty return value, which the test checks
        // before it loads anything.
        if (!aFile.open(QIODevice::WriteOnly) || aFile.write("not a picture of any known type") < 0)
            return QString();
    }
    return strFile;
}

// The file the warning names: the text between the first two quotes.
QString namedFile(DlgPictureTypeNotSupported* pDialog)
{
    // section() counts the pieces between quotes from 0: in "Picture '/tmp/org/face.xyz9' cannot"
    // piece 0 is "Picture " and piece 1 is the path. A path that itself holds a single quote would
    // be cut short.
    return pDialog->getMessageLabel()->text().section(QLatin1Char('\''), 1, 1);
}
} // namespace

void TestPictureTypeWarning::init()
{
    // Ticking the box turns the warning off in the settings, so a test that started without this
    // reset could see no dialog at all.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestPictureTypeWarning::cleanup()
{
    // Objects given to deleteLater() wait for an event loop to destroy them. Asking for this event
    // type by name destroys them now, before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestPictureTypeWarning::unreadablePhotoTypesAreReported()
{
    AppWin* pOldAppWin = pAppWin;
    auto pWindow = std::make_unique<AppWin>();
    pAppWin = pWindow.get();
    const QString strFirst = writeFixture(QStringLiteral("picture-types-1"));
    const QString strSecond = writeFixture(QStringLiteral("picture-types-2"));
    QVERIFY(!strFirst.isEmpty() && !strSecond.isEmpty());
    const QString strPictures = QFileInfo(strFirst).absolutePath() + QStringLiteral("/org/");
    {
        // This block ends the life of the databases and the driver while the window still exists
        // and pAppWin still points to it.
        Databases aDatabases;
        ModalDriver aDriver;
        // Recorded texts are read back by index: this recorder is 0, which textsOf uses by
        // default, and the full message below is 1.
        aDriver.record([](DlgPictureTypeNotSupported* pDialog) { return namedFile(pDialog); });
        aDriver.record([](DlgPictureTypeNotSupported* pDialog) { return pDialog->getMessageLabel()->text(); });
        aDriver.setDefault([](DlgPictureTypeNotSupported* pDialog) { pDialog->getOKButton()->click(); });
        QVERIFY(aDatabases.loadXMLDatabase(strFirst));
        // The two unreadable types, each with its full path and as a
        // picture to load; the missing PNG says nothing.
        QStringList strListNamed = aDriver.textsOf<DlgPictureTypeNotSupported>();
        // Sorted, so that the check does not depend on whether persons or materials are loaded
        // first.
        strListNamed.sort();
        QCOMPARE(strListNamed, (QStringList{strPictures + QStringLiteral("face.xyz9"),
                                            strPictures + QStringLiteral("van.xyz9")}));
        for (const QString& strText : aDriver.textsOf<DlgPictureTypeNotSupported>(1))
            QVERIFY2(strText.contains(QStringLiteral("cannot be loaded because the file type is not supported.")),
                     qPrintable(strText));
        // Pressing OK without ticking the box must leave the setting on.
        QVERIFY(MySettings().isShowPictureImportExportErrors());
        QVERIFY(aDatabases.closeAll());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Ticked once: the rest of this file and the next file are quiet.
        aDriver.clearRecords();
        // Just one action is queued. A second dialog would fall to the default action and raise
        // the count to 2.
        aDriver.queue([](DlgPictureTypeNotSupported* pDialog) {
            pDialog->getDontShowAgainBox()->setChecked(true);
            pDialog->getOKButton()->click();
        });
        QVERIFY(aDatabases.loadXMLDatabase(strFirst));
        QCOMPARE(aDriver.countOf<DlgPictureTypeNotSupported>(), 1);
        QVERIFY(!MySettings().isShowPictureImportExportErrors());
        QVERIFY(aDatabases.closeAll());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The records are not cleared before this load, so a count that stays at 1 means the
        // second file added no dialog.
        QVERIFY(aDatabases.loadXMLDatabase(strSecond));
        QCOMPARE(aDriver.countOf<DlgPictureTypeNotSupported>(), 1);
        QVERIFY(aDatabases.closeAll());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window goes first, so pAppWin still points to it while its destructor runs.
    pWindow.reset();
    pAppWin = pOldAppWin;
}
