/*
 * Checks what the two database pages of the property box show for a Notes database and for an XML
 * database. A case first builds the sample database through ChooserFixture, loads it through the
 * main window of PropertyBoxFixture and then creates the page directly on the loaded object. The
 * expected texts come from the sample, or from the database object where they depend on the
 * machine. The chooser fixture has to exist before the load, since it names the ini file that
 * leads to the data directory.
 */
#include "tst_DatabasePages.h"

#include "ChooserFixture.h"
#include "LogCapture.h"
#include "PropertyBoxFixture.h"
#include "TestSupport.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DatabaseACL.h"
#include "Notes/NotesControl.h"
#include "PropertyBox/PropertyTab/PropertyTabDatabaseACL.h"
#include "PropertyBox/PropertyTab/PropertyTabDatabaseBasics.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

namespace
{
// Reads the description from the source tree, so the tests do not depend on the working directory.
// Content that cannot be parsed gives an empty object.
QJsonObject sampleNotes()
{
    QFile aFile(QStringLiteral(QM_SOURCE_DIR "/samples/SampleNotes.json"));
    aFile.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(aFile.readAll()).object();
}

// The sample Notes database in the fixture's data directory, loaded.
OrganizationDB* loadSampleNotes(PropertyBoxFixture& f, ChooserFixture& rChooser, const QJsonObject& aDescription)
{
    // A null result means that building or loading failed; callers check it before they create a
    // page.
    if (!rChooser.build(QStringLiteral("SampleNotes.nsf"), aDescription))
        return nullptr;
    OrganizationDB* pOrgaDB = f.window()->getDatabases()->loadDatabase(
        QString(), QString(), QStringLiteral("SampleNotes.nsf"), QString(), QString(), INTF_NOTES, false);
    // The fixture is told of the database too, as its own loadSample() is not used here.
    f.pOrgaDB = pOrgaDB;
    return pOrgaDB;
}

// Works on a copy, so the caller's description stays as it was. The insert replaces an access list
// already there, which leaves this one person as its only entry.
QJsonObject withAccess(QJsonObject aDescription, int iLevel, int iFlags)
{
    aDescription.insert(QStringLiteral("access"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("CN=Anna Lee/OU=Sales/O=Tarvik")},
                                               {QStringLiteral("level"), iLevel},
                                               {QStringLiteral("flags"), iFlags}}});
    return aDescription;
}

bool rowShown(const PropertyTabDatabaseBasics& rPage, const QString& strCaption)
{
    // The page is never shown in these tests, so isVisible() would be false for all its labels.
    // isVisibleTo() asks whether a label would appear if the page did. Caption and value must both
    // be there, or the row counts as hidden.
    return rPage.getCaptionLabel(strCaption)->isVisibleTo(&rPage) &&
           rPage.getValueLabel(strCaption)->isVisibleTo(&rPage);
}
} // namespace

void TestDatabasePages::init()
{
    ChooserFixture::resetAll();
}

void TestDatabasePages::cleanup()
{
    // By now the fixtures of the case are destroyed, so an object still counted was left behind by
    // the code under test. When this comparison fails the reset below is skipped, and init() makes
    // up for it before the next case.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    ChooserFixture::resetAll();
}

void TestDatabasePages::basicsOfTheSampleNotesDatabase()
{
    PropertyBoxFixture f;
    ChooserFixture aChooser(QStringLiteral("pages-basics"));
    OrganizationDB* pOrgaDB = loadSampleNotes(f, aChooser, sampleNotes());
    QVERIFY(pOrgaDB);
    // Loading may have left prompts; from here on only those of the page itself count.
    TestSupport::prompts().clear();
    PropertyTabDatabaseBasics aPage(f.box(), pOrgaDB);
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Title:"))->text(), QStringLiteral("Quillmont Sample Organisation"));
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Server:"))->text(), QStringLiteral("Local"));
    // The full path differs from run to run, so it is compared with the database's own answer, and
    // the next check makes sure of the file name.
    QCOMPARE(aPage.getValueLabel(QStringLiteral("File + path:"))->text(), pOrgaDB->getPath(false, false));
    QVERIFY(aPage.getValueLabel(QStringLiteral("File + path:"))->text().endsWith(QStringLiteral("SampleNotes.nsf")));
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Replica id:"))->text(), QStringLiteral("51A7E0C0:FFEE012D"));
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Type:"))->text(), QStringLiteral("Brisel Organization Database"));
    // The size depends on the built file, so only its form is checked: two decimals for the
    // megabytes, one for the percentage, as in "1.25 MB  -  87.5 % used".
    const QString strSize = aPage.getValueLabel(QStringLiteral("Size:"))->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d MB  -  \\d+\\.\\d % used$")).match(strSize).hasMatch(),
             qPrintable(strSize));
    QVERIFY(!aPage.getValueLabel(QStringLiteral("Last modified:"))->text().isEmpty());
    // The version row has to be visible exactly when there is a version to show, whichever the
    // sample gives.
    QCOMPARE(rowShown(aPage, QStringLiteral("Version:")), !pOrgaDB->getVersion().isEmpty());
    QVERIFY(rowShown(aPage, QStringLiteral("Language:")));
    // Nothing was edited, so applying has to succeed without asking the user anything.
    QVERIFY(aPage.apply());
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestDatabasePages::sizeAloneWithoutPercentage()
{
    PropertyBoxFixture f;
    ChooserFixture aChooser(QStringLiteral("pages-size"));
    // Loaded before the fault is set, so that the failure meets the page and not the loading.
    OrganizationDB* pOrgaDB = loadSampleNotes(f, aChooser, sampleNotes());
    QVERIFY(pOrgaDB);
    // The percentage cannot be read: 0 % used.
    NotesControl::injectException("LNDatabase::GetPercentageUsed", "not available", -1);
    PropertyTabDatabaseBasics aPage(f.box(), pOrgaDB);
    NotesControl::clearFaults();
    // The pattern ends right after "MB", so a text that went on with "  -  0.0 % used" would fail.
    const QString strSize = aPage.getValueLabel(QStringLiteral("Size:"))->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d MB$")).match(strSize).hasMatch(), qPrintable(strSize));
}

void TestDatabasePages::basicsOfAnXmlDatabase()
{
    PropertyBoxFixture f;
    QVERIFY(f.loadSample());
    PropertyTabDatabaseBasics aPage(f.box(), f.pOrgaDB);
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Server:"))->text(), QStringLiteral("Local"));
    // The program's own file names its kind.
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Type:"))->text(), QStringLiteral("XML database"));
    QCOMPARE(rowShown(aPage, QStringLiteral("Replica id:")), !f.pOrgaDB->getReplicaID().isEmpty());
    QCOMPARE(rowShown(aPage, QStringLiteral("Version:")), !f.pOrgaDB->getVersion().isEmpty());
    // Its picture is the main window's picture of an XML database.
    DBInterface aInterface(INTF_XML);
    // A second, separate database object for the same file, owned by the test, because the picture
    // is asked of the interface's object and not of the organisation.
    std::unique_ptr<DBDatabase> pXML(
        aInterface.openDatabase(QString(), f.strSampleFile, QString(), nullptr, true));
    QVERIFY(pXML);
    const QImage aIcon = pXML->getDatabaseIconAsPixmap().toImage();
    QVERIFY(!aIcon.isNull());
    QCOMPARE(aIcon, f.window()->getPixmapXMLDatabase().toImage());
    // Without a database the values go.
    aPage.setOrgaDB(nullptr);
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Title:"))->text(), QString());
    QCOMPARE(aPage.getValueLabel(QStringLiteral("Server:"))->text(), QString());
}

// Each row gives the level and flags written to the access list, then the button, the text and the
// create right the page has to show for them. Level 0 has no row here; lacking access is covered
// by a case of its own.
void TestDatabasePages::accessLevels_data()
{
    QTest::addColumn<int>("iNotesLevel");
    QTest::addColumn<int>("iFlags");
    QTest::addColumn<QString>("strRadio");
    QTest::addColumn<QString>("strDescription");
    QTest::addColumn<bool>("bCreate");
    QTest::newRow("depositor") << 1 << 0 << "Depositor"
                               << "You can add new data documents to a database, but cannot read any." << true;
    QTest::newRow("reader") << 2 << 0 << "Reader" << "You can view data but cannot change anything." << false;
    QTest::newRow("author") << 3 << 0 << "Author"
                            << "You can create and/or edit your own data documents and examine existing ones in the "
                               "database."
                            << true;
    // The same level as the row before with flag 1 set: button and text stay the same and only the
    // right to create goes.
    QTest::newRow("author without creating") << 3 << 1 << "Author"
                                             << "You can create and/or edit your own data documents and examine "
                                                "existing ones in the database."
                                             << false;
    QTest::newRow("editor") << 4 << 0 << "Editor" << "You can create and/or edit any data document." << true;
    QTest::newRow("designer") << 5 << 0 << "Designer"
                              << "You can create and/or edit any data document and/or design document." << true;
    QTest::newRow("manager") << 6 << 0 << "Manager"
                             << "You can create and/or maintain any type of data set or document, including the ACL."
                             << true;
}

void TestDatabasePages::accessLevels()
{
    QFETCH(int, iNotesLevel);
    QFETCH(int, iFlags);
    QFETCH(QString, strRadio);
    QFETCH(QString, strDescription);
    QFETCH(bool, bCreate);
    PropertyBoxFixture f;
    ChooserFixture aChooser(QStringLiteral("pages-access"));
    // Loaded with the sample's own access list first, so the level under test can only reach the
    // page if the page reads the rights anew.
    OrganizationDB* pOrgaDB = loadSampleNotes(f, aChooser, sampleNotes());
    QVERIFY(pOrgaDB);
    // The page reads the rights again: the access list changes under it.
    QVERIFY(aChooser.build(QStringLiteral("SampleNotes.nsf"), withAccess(sampleNotes(), iNotesLevel, iFlags)));
    PropertyTabDatabaseACL aPage(f.box(), pOrgaDB);
    // The program counts its levels one higher than the access list does: the depositor's 1
    // becomes 2, the manager's 6 becomes 7.
    QCOMPARE(pOrgaDB->getDatabaseACL().getAccessLevel(), iNotesLevel + 1);
    QCOMPARE(aPage.getCheckedLevel(), strRadio);
    QCOMPARE(aPage.getDescription()->toPlainText(), strDescription);
    QCOMPARE(aPage.getUserField()->text(), QStringLiteral("Anna Lee/Sales/Tarvik"));
    // The boxes are compared with the database's rights first; the create box is then held against
    // the table as well, so that page and database cannot be wrong together unnoticed.
    QCOMPARE(aPage.getCreateCheckBox()->isChecked(), pOrgaDB->getDatabaseACL().canCreateDocuments());
    QCOMPARE(aPage.getDeleteCheckBox()->isChecked(), pOrgaDB->getDatabaseACL().canDeleteDocuments());
    QCOMPARE(aPage.getCreateCheckBox()->isChecked(), bCreate);
    // A click on another level shows the real one again.
    aPage.getRadioButtons().last()->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand to do what a real
    // click would set off.
    aPage.radioClickedHdl();
    QCOMPARE(aPage.getCheckedLevel(), strRadio);
    // The page only displays the rights; its fields and buttons cannot be used to change them.
    QVERIFY(!aPage.getUserField()->isEnabled());
    QVERIFY(!aPage.getRadioButtons().first()->isEnabled());
}

void TestDatabasePages::noAccessLeavesNothingBehind()
{
    PropertyBoxFixture f;
    ChooserFixture aChooser(QStringLiteral("pages-no-access"));
    OrganizationDB* pOrgaDB = loadSampleNotes(f, aChooser, sampleNotes());
    QVERIFY(pOrgaDB);
    PropertyTabDatabaseACL aPage(f.box(), pOrgaDB);
    // The page must show something first, or the empty fields further down would prove nothing.
    QCOMPARE(aPage.getCheckedLevel(), QStringLiteral("Manager"));
    QVERIFY(!aPage.getDescription()->toPlainText().isEmpty());
    // Changes the rights in the loaded object, not in the file. showAccessRights() displays what
    // the object holds, so no new page is needed.
    pOrgaDB->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_NO_ACCESS, 0);
    LogCapture aLog;
    aPage.showAccessRights();
    // No button at all may stay checked, and the manager's text has to be gone.
    QCOMPARE(aPage.getCheckedLevel(), QString());
    QCOMPARE(aPage.getDescription()->toPlainText(), QString());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled iNotesDBAccessLevel: 1")));
}

void TestDatabasePages::xmlDatabaseCanNotBeEvaluated()
{
    PropertyBoxFixture f;
    QVERIFY(f.loadSample());
    PropertyTabDatabaseACL aPage(f.box(), f.pOrgaDB);
    // An XML file has no access list, so a button of its own is checked instead of one of the
    // levels.
    QCOMPARE(aPage.getCheckedLevel(), QStringLiteral("Can not be evaluated"));
    QCOMPARE(aPage.getDescription()->toPlainText(), QString());
    QCOMPARE(aPage.getUserField()->text(), QString());
    QVERIFY(!aPage.getCreateCheckBox()->isChecked());
    QVERIFY(!aPage.getDeleteCheckBox()->isChecked());
}

void TestDatabasePages::databaseModeHasThePages()
{
    PropertyBoxFixture f;
    QVERIFY(f.loadSample());
    PropertyBox* pBox = f.box();
    // The last argument is the page to open on: index 1 is "Access Rights", as the check of the
    // current tab confirms.
    QVERIFY(pBox->setMode(f.pOrgaDB, true, true, 1));
    // QTRY_COMPARE keeps the event loop running while it waits, so the mode may also change after
    // setMode() has returned.
    QTRY_COMPARE(pBox->getCurrentMode(), PROP_DATABASE);
    QCOMPARE(f.tabLabels(), (QStringList{QStringLiteral("&Basics"), QStringLiteral("&Access Rights")}));
    QCOMPARE(pBox->getTabWidget()->currentIndex(), 1);
}
