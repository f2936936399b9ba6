// Saving a database into its XML file: every item each time, the file
// replaced only by a complete new one, pictures beside the file handled
// without touching foreign files, the refusals, and autosave.

#include "Databases/Databases.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgSaveSelectively.h"
#include "Dialogs/DlgSaveXMLDatabase.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "ModalDriver.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "TestSupport.h"
#include "tst_ForeignFiles.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace
{
// A missing file reads as empty. Comparing two results of this function therefore proves something
// only when one of them is known to have content.
QByteArray readFile(const QString& strFile)
{
    QFile aFile(strFile);
    return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
}

// One colour fills all 8 by 8 pixels, so a test can recognise a person's picture by looking at a
// single pixel such as (1, 1).
QPixmap colouredPixmap(const QColor& aColor)
{
    QImage aImage(8, 8, QImage::Format_ARGB32);
    aImage.fill(aColor);
    return QPixmap::fromImage(aImage);
}

// Gives bare names without the directory, sorted by name and without subdirectories. A directory
// that does not exist gives an empty list as well, so an empty result does not prove that the
// directory is there.
QStringList filesIn(const QString& strDir)
{
    QStringList strList = QDir(strDir).entryList(QDir::Files, QDir::Name);
    return strList;
}

// The next save dialog gets the file and is accepted or cancelled; any
// other dialog is rejected.
void answerSaveDialog(ModalDriver* pDriver, const QString& strFileName, bool bAccept)
{
    // The dialog opens later, inside the blocking save call, so this has to be queued before that
    // call. The values are captured by copy because this function has long returned when the
    // lambda runs.
    pDriver->queue([strFileName, bAccept](DlgSaveXMLDatabase* pDialog) {
        pDialog->setFileName(strFileName);
        if (bAccept)
            pDialog->accept();
        else
            pDialog->reject();
    });
}
// Presses a button of the next "Database Changed" dialog.
void answerSaveSelectively(ModalDriver* pDriver, QPushButton* (DlgSaveSelectively::*fnButton)() const)
{
    // The caller names the button by its getter. click() does nothing on a disabled button, so
    // this also relies on the button being enabled.
    pDriver->queue([fnButton](DlgSaveSelectively* pDialog) { (pDialog->*fnButton)()->click(); });
}
} // namespace

// Works on a fixture: init() builds a small unsaved database with a path in an empty directory,
// the test saves it or changes it, and cleanup() deletes it. Tests that load the file again use a
// Databases object of their own. Message boxes are answered through the prompt queue, dialogs
// through a ModalDriver.
class TestSaving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedFileHoldsEveryItem();
    void loadEditSaveRoundTrip();
    void roundTripWithPicturesBeside();
    void secondSaveIsIdentical();
    void picturesBesideTheFile();
    void picturesIntoTheFileAsksForTheDirectory();
    void failedWriteKeepsOldFileAndMarks();
    void newDatabaseWithoutFile();
    void relativeNameLandsInAKnownDirectory_data();
    void relativeNameLandsInAKnownDirectory();
    void deletedItemsAreNotWritten();
    void sourceDatabaseField_data();
    void sourceDatabaseField();
    void somethingToSave();
    void exportLeavesTheDatabaseAlone();
    void closingQuestion();
    void autosaveInterval();
    void autosaveWaitsForModalDialogs();
    void selectiveSaveRefusesXML();
    void selectiveSaveLists();

private:
    void buildSample(OrganizationDB* pOrgaDB);
    // Has no slash at its end, so the tests append "/org.xml" for the file and "/org" for the
    // picture directory.
    QString strDir;
    // Owned here. The round trip tests release it before they load its file, so that what they
    // check can come from the file alone.
    std::unique_ptr<OrganizationDB> pOrgaDB;
};

// Leaves a database that has a path but has not been written yet: org.xml does not exist until a
// test saves. Title and language are set to values that the tests look for again in the file.
void TestSaving::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strDir = TestSupport::newEmptyDir(QStringLiteral("saving"));
    pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
    buildSample(pOrgaDB.get());
    pOrgaDB->setPath(strDir + QStringLiteral("/org.xml"));
    pOrgaDB->setTitle(QStringLiteral("Sample"));
    pOrgaDB->setLanguage(42);
}

void TestSaving::cleanup()
{
    // Runs after a failed test as well, so the database and its autosave timer do not live on into
    // the next test.
    pOrgaDB.reset();
}

// The numbers made here are what the tests count on: two departments, two persons, one workgroup,
// one role and one material, and two keyword trees. A change here has to be followed in the
// expected counts of savedFileHoldsEveryItem() and loadEditSaveRoundTrip().
void TestSaving::buildSample(OrganizationDB* pDB)
{
    Department* pRoot = new Department(pDB, QStringLiteral("Root"), QString());
    pRoot->setParent(pDB);
    pDB->insertDepartmentSorted(pRoot, false, false);
    Department* pSales = new Department(pDB, QStringLiteral("Sales"), QStringLiteral("Root"));
    pSales->setParent(pDB);
    pDB->insertDepartmentSorted(pSales, false, false);
    // Sales already names Root as its parent in the constructor; this call makes the link between
    // the two objects.
    pRoot->addSubDepartment(pSales, false);

    Person* pAnn = new Person(pDB, QStringLiteral("Ann"), QString(), QStringLiteral("Smith"),
                              {QStringLiteral("Ann Smith")}, nullptr, nullptr, false, true, -1);
    pAnn->setParent(pDB);
    pDB->insertPersonSorted(pAnn, false, false);
    // Ann gets red and Bob green, so that pictures swapped between persons would show up after
    // loading.
    pAnn->setNewPhoto(colouredPixmap(Qt::red));
    // A single backslash separates the levels, doubled here only for the C++ literal: this is
    // Germany below Europe below Places.
    pAnn->addKeywords(pDB->getKeywordsAsList({QStringLiteral("Places\\Europe\\Germany")}, true), true);
    pAnn->addCategories(pDB->getCategoriesAsList({QStringLiteral("Colours\\Blue")}, true), true);
    pAnn->addToDepartment(pSales, false, true, false, false);

    Person* pBob = new Person(pDB, QStringLiteral("Bob"), QString(), QStringLiteral("Jones"),
                              {QStringLiteral("Bob Jones")}, nullptr, nullptr, false, true, -1);
    pBob->setParent(pDB);
    pDB->insertPersonSorted(pBob, false, false);
    pBob->setNewPhoto(colouredPixmap(Qt::green));

    Workgroup* pTeam = new Workgroup(pDB, QStringLiteral("Team"), 0);
    pTeam->setParent(pDB);
    pDB->insertWorkgroupSorted(pTeam, false, false);
    Role* pRole = new Role(pDB, QStringLiteral("Tester"), QStringLiteral("QA"));
    pRole->setParent(pDB);
    pDB->insertRoleSorted(pRole, false, false);
    Material* pBeamer = new Material(pDB, QStringLiteral("Beamer"), QStringList());
    pBeamer->setParent(pDB);
    pDB->insertMaterialSorted(pBeamer, false, false);
    // Here the path is given as a list, one entry for each level. After loading,
    // loadEditSaveRoundTrip() expects the creation flag of Things\Devices to be unset.
    pDB->addKeyword(QStringList{"Things", "Devices"}, false, -1);
}

// ---------------------------------------------------------------------------

void TestSaving::savedFileHoldsEveryItem()
{
    // The second argument puts the pictures into the XML file and the third compresses them. With
    // false as the second, they are written as files into the directory beside it.
    pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, false);
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(!pOrgaDB->isDirty());
    QVERIFY(!pOrgaDB->isNew());

    // The file is read through the back end and not through OrganizationDB, so the counts come
    // from what was written and not from the items in memory.
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(
        aInterface.openDatabase(QString(), strDir + QStringLiteral("/org.xml"), QString(), nullptr, true));
    QVERIFY(pDB);
    QCOMPARE(pDB->getTitle(), QStringLiteral("Sample"));
    // The language survives the save.
    QCOMPARE(pDB->getLanguageCode(), 42);
    // Pairs each table with the number of items from buildSample(). The keywords count 2 although
    // there are five tags, Places, Europe, Germany, Things and Devices: the count follows the two
    // trees.
    const struct
    {
        DATABASE_TABLE_TYPE eType;
        int iCount;
    } aTables[] = {{DB_TABLE_PERSONS, 2},   {DB_TABLE_DEPARTMENTS, 2}, {DB_TABLE_WORKGROUPS, 1},
                   {DB_TABLE_ROLES, 1},     {DB_TABLE_MATERIALS, 1},   {DB_TABLE_KEYWORDS, 2}};
    for (const auto& rTable : aTables)
    {
        DBTable* pTable = pDB->openTable(rTable.eType, pDB->getTableNames(rTable.eType), false);
        QVERIFY2(pTable, qPrintable(QString::number(rTable.eType)));
        QCOMPARE(pTable->countDocuments(), rTable.iCount);
    }
    const QByteArray aContent = readFile(strDir + QStringLiteral("/org.xml"));
    // The path starts below the top tag Places, which is not part of this element's text.
    QVERIFY(aContent.contains("<Keyword>Europe\\Germany</Keyword>"));
    QVERIFY(aContent.contains("Colours\\Blue"));
    // Pictures inside the file: no directory beside it is needed.
    QVERIFY(filesIn(strDir + QStringLiteral("/org")).isEmpty());

    // Autosave and later saves write everything again, also unchanged items.
    Person* pBob = pOrgaDB->getPersonByFullName(QStringLiteral("Bob Jones"), false);
    QVERIFY(pBob);
    // Only Bob is marked as changed. A save that wrote just the changed items would leave one
    // person in the file, and the count of 2 below would fail.
    pBob->setDirty();
    QVERIFY(pOrgaDB->save(false));
    std::unique_ptr<DBDatabase> pAgain(
        aInterface.openDatabase(QString(), strDir + QStringLiteral("/org.xml"), QString(), nullptr, true));
    DBTable* pPersons = pAgain->openTable(DB_TABLE_PERSONS, pAgain->getTableNames(DB_TABLE_PERSONS), false);
    QCOMPARE(pPersons->countDocuments(), 2);
}

// Goes through two generations: save, load, compare, edit, save, then load and save again. The
// items are compared after the first load, the bytes after the later saves.
void TestSaving::loadEditSaveRoundTrip()
{
    const QString strFile = strDir + QStringLiteral("/org.xml");
    // Encoding and both picture marks differ from the plain UTF-8 case, and the loaded database
    // has to take all three from the file, since nothing sets them on it.
    pOrgaDB->setXMLOptions(XML_ENCODING_ISO_8859_1, true, true);
    QVERIFY(pOrgaDB->save(false));
    pOrgaDB.reset();

    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QVERIFY(pLoaded->isValid());
    // Nothing of the keyword tree is pending after loading.
    QVERIFY(!pLoaded->getKeywords().getRoot()->isDirty());
    QCOMPARE(pLoaded->getTitle(), QStringLiteral("Sample"));
    QCOMPARE(pLoaded->getLanguage(), 42);
    QCOMPARE(pLoaded->getXMLEncoding(), XML_ENCODING_ISO_8859_1);
    QVERIFY(pLoaded->isEncodePicturesInXML());
    QVERIFY(pLoaded->isCompressPicturesInXML());
    QCOMPARE(pLoaded->getPersons().count(), 2);
    QCOMPARE(pLoaded->getDepartments().count(), 2);
    QCOMPARE(pLoaded->getWorkgroups().count(), 1);
    QCOMPARE(pLoaded->getRoles().count(), 1);
    QCOMPARE(pLoaded->getMaterials().count(), 1);
    // Nested keywords, the predefined group and the items' tags survive.
    Tag* pGermany = pLoaded->getKeyword(QStringLiteral("Places\\Europe\\Germany"), false);
    QVERIFY(pGermany);
    QVERIFY(!pLoaded->getKeyword(QStringLiteral("Things\\Devices"), false)->getCreationFlag());
    Person* pAnn = pLoaded->getPersonByFullName(QStringLiteral("Ann Smith"), false);
    QVERIFY(pAnn);
    QVERIFY(pAnn->getKeywords().contains(pGermany));
    QVERIFY(pAnn->getCategories().contains(pLoaded->getCategory(QStringLiteral("Colours\\Blue"), false)));
    QVERIFY(pAnn->hasPhoto());
    // The pixel shows that Ann got her own picture back, and that it survived being compressed and
    // encoded into the file.
    QCOMPARE(pAnn->getPhoto(false, false, false).toImage().pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(!pAnn->getDepartments().getMembersAsList(false).isEmpty());

    // Edit and save; a second save writes the same bytes.
    pLoaded->addKeyword(QStringList{"Places", "Asia"}, true, -1);
    // The tag is looked up again by its full path, which also proves that Asia was put below the
    // Places that came from the file.
    pLoaded->getPersonByFullName(QStringLiteral("Bob Jones"), false)
        ->addKeywords(QList<Tag*>{pLoaded->getKeyword(QStringLiteral("Places\\Asia"), false)}, true);
    QVERIFY(pLoaded->isThereSomethingToSave());
    QVERIFY(pLoaded->save(false));
    QVERIFY(!pLoaded->isThereSomethingToSave());
    const QByteArray aFirst = readFile(strFile);
    // The loaded database was given no options, so the encoding in this declaration was carried
    // over from the file.
    QVERIFY(aFirst.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    QVERIFY(pLoaded->save(false));
    // Equal bytes mean that neither the order of the items nor any other detail changes from one
    // save to the next.
    QCOMPARE(readFile(strFile), aFirst);
    QVERIFY(aDatabases.closeAll());
    // Objects released with deleteLater() wait for an event loop, which a test function does not
    // return to. Sending the pending deletions by hand keeps remains of the closed database from
    // being around when the same file is loaded again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Loaded again, the edit is there.
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    Tag* pAsia = pAgain->getKeyword(QStringLiteral("Places\\Asia"), false);
    QVERIFY(pAsia);
    QVERIFY(pAgain->getPersonByFullName(QStringLiteral("Bob Jones"), false)->getKeywords().contains(pAsia));
    QVERIFY(pAgain->save(false));
    // Still the bytes of the first edited save, now after a full trip through a new database
    // object.
    QCOMPARE(readFile(strFile), aFirst);
    QVERIFY(aDatabases.closeAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSaving::roundTripWithPicturesBeside()
{
    const QString strFile = strDir + QStringLiteral("/org.xml");
    pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, false, false);
    QVERIFY(pOrgaDB->save(false));
    pOrgaDB.reset();
    // The names are noted before loading, since the next save replaces these files by others.
    // There are two, one for each person's photo.
    const QStringList strListOld = filesIn(strDir + QStringLiteral("/org"));
    QCOMPARE(strListOld.count(), 2);

    Databases aDatabases;
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QVERIFY(!pLoaded->isEncodePicturesInXML());
    QVERIFY(pLoaded->getPersonByFullName(QStringLiteral("Bob Jones"), false)->hasPhoto());
    QVERIFY(pLoaded->save(false));
    // The loaded pictures are written again; the files of the replaced
    // file are gone, the new file's are there.
    const QStringList strListNew = OrganizationDB::getPictureFilesReferencedBy(strFile);
    QCOMPARE(strListNew.count(), 2);
    QCOMPARE(filesIn(strDir + QStringLiteral("/org")).count(), 2);
    // Each old name has to be gone, which also shows that a save chooses new names instead of
    // writing over the pictures in use.
    for (const QString& strOld : strListOld)
        QVERIFY(!QFile::exists(strDir + QStringLiteral("/org/") + strOld));
    const QByteArray aFirst = readFile(strFile);
    QVERIFY(aDatabases.closeAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Loaded and saved again: the same file apart from the picture names.
    pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QVERIFY(pLoaded->save(false));
    // Matches from "org/" up to the next tag, so that "org/abc<" becomes "org/PICTURE<". The names
    // differ with each save, and without this the two files could not be compared.
    static const QRegularExpression aPictureName(QStringLiteral("org/[^<]*"));
    QString strFirst = QString::fromUtf8(aFirst);
    QString strSecond = QString::fromUtf8(readFile(strFile));
    strFirst.replace(aPictureName, QStringLiteral("org/PICTURE"));
    strSecond.replace(aPictureName, QStringLiteral("org/PICTURE"));
    QCOMPARE(strSecond, strFirst);
    QVERIFY(aDatabases.closeAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    // Bob's green has by now been written, loaded, written under a new name and loaded again.
    QCOMPARE(pAgain->getPersonByFullName(QStringLiteral("Bob Jones"), false)
                 ->getPhoto(false, false, false)
                 .toImage()
                 .pixelColor(1, 1),
             QColor(Qt::green));
    QVERIFY(aDatabases.closeAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSaving::secondSaveIsIdentical()
{
    pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, true);
    QVERIFY(pOrgaDB->save(false));
    const QByteArray aFirst = readFile(strDir + QStringLiteral("/org.xml"));
    // Guards the comparison below: with no file written, both reads would be empty and equal.
    QVERIFY(!aFirst.isEmpty());
    QVERIFY(pOrgaDB->save(false));
    QCOMPARE(readFile(strDir + QStringLiteral("/org.xml")), aFirst);
}

// Saves twice into a directory that also holds a foreign file, and checks that the save clears
// away its own old pictures and nothing else.
void TestSaving::picturesBesideTheFile()
{
    const QString strPictureDir = strDir + QStringLiteral("/org");
    QVERIFY(QDir().mkpath(strPictureDir));
    // A file of the user's own in that directory.
    {
        // The block closes the file, so its content is on disk before the first save looks at the
        // directory.
        QFile aForeign(strPictureDir + QStringLiteral("/notes.txt"));
        QVERIFY(aForeign.open(QIODevice::WriteOnly));
        aForeign.write("mine");
    }
    pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, false, false);
    QVERIFY(pOrgaDB->save(false));
    const QStringList strListFirst = filesIn(strPictureDir);
    // Two pictures and notes.txt. The reference count below is 2, because the foreign file is not
    // named in the XML file.
    QCOMPARE(strListFirst.count(), 3);
    QVERIFY(strListFirst.contains(QStringLiteral("notes.txt")));
    QCOMPARE(OrganizationDB::getPictureFilesReferencedBy(strDir + QStringLiteral("/org.xml")).count(), 2);
    const QByteArray aFirst = readFile(strDir + QStringLiteral("/org.xml"));

    // The second save writes its pictures anew; the old ones go once the new
    // file is in place, the foreign file stays.
    pOrgaDB->getPersonByFullName(QStringLiteral("Ann Smith"), false)->setNewPhoto(colouredPixmap(Qt::red));
    pOrgaDB->getPersonByFullName(QStringLiteral("Bob Jones"), false)->setNewPhoto(colouredPixmap(Qt::green));
    QVERIFY(pOrgaDB->save(false));
    const QStringList strListSecond = filesIn(strPictureDir);
    // If the first save's pictures were left behind, there would be five files here.
    QCOMPARE(strListSecond.count(), 3);
    QVERIFY(strListSecond.contains(QStringLiteral("notes.txt")));
    QCOMPARE(readFile(strPictureDir + QStringLiteral("/notes.txt")), QByteArray("mine"));
    const QStringList strListReferenced = OrganizationDB::getPictureFilesReferencedBy(strDir + QStringLiteral("/org.xml"));
    QCOMPARE(strListReferenced.count(), 2);
    for (const QString& strPicture : strListReferenced)
        QVERIFY(QFile::exists(strPicture));

    // Apart from the picture file names the two files are the same.
    static const QRegularExpression aPictureName(QStringLiteral("org/[^<]*"));
    QString strFirst = QString::fromUtf8(aFirst);
    QString strSecond = QString::fromUtf8(readFile(strDir + QStringLiteral("/org.xml")));
    strFirst.replace(aPictureName, QStringLiteral("org/PICTURE"));
    strSecond.replace(aPictureName, QStringLiteral("org/PICTURE"));
    QCOMPARE(strSecond, strFirst);
}

// Switches between pictures beside the file and pictures inside it, three times: Yes with a
// foreign file present, No, and Yes with nothing but the program's own pictures. The rounds build
// on each other through the files left in the directory.
void TestSaving::picturesIntoTheFileAsksForTheDirectory()
{
    const QString strPictureDir = strDir + QStringLiteral("/org");
    auto saveBeside = [&]() {
        pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, false, false);
        return pOrgaDB->save(false);
    };
    // The answer is queued before the save because the question about the directory is asked
    // during it.
    auto saveInside = [&](QMessageBox::StandardButton eAnswer) {
        pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, false);
        TestSupport::prompts().queueButton(eAnswer);
        return pOrgaDB->save(false);
    };
    QVERIFY(saveBeside());
    {
        QFile aForeign(strPictureDir + QStringLiteral("/notes.txt"));
        QVERIFY(aForeign.open(QIODevice::WriteOnly));
    }
    QCOMPARE(filesIn(strPictureDir).count(), 3);

    // Yes removes the pictures the replaced file used, once the new file is
    // in; the foreign file stays, and with it the directory.
    QVERIFY(saveInside(QMessageBox::Yes));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Deleting Sub Directory?"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("There is a sub directory '%1'.\n\nShall it be deleted?").arg(strPictureDir));
    // Both pictures are gone, and notes.txt is all that is left.
    QCOMPARE(filesIn(strPictureDir), QStringList{"notes.txt"});
    QVERIFY(readFile(strDir + QStringLiteral("/org.xml")).contains("encoding=\"Base64\""));

    // No keeps the directory and every file in it.
    QVERIFY(saveBeside());
    // notes.txt from the first round and two newly written pictures.
    QCOMPARE(filesIn(strPictureDir).count(), 3);
    QVERIFY(saveInside(QMessageBox::No));
    // After No the two pictures stay, although the new XML file holds its own copies.
    QCOMPARE(filesIn(strPictureDir).count(), 3);

    // A directory holding only the replaced file's pictures goes as a whole.
    for (const QString& strFile : filesIn(strPictureDir))
        QVERIFY(QFile::remove(strPictureDir + QLatin1Char('/') + strFile));
    // The directory was emptied by hand, notes.txt included, so this save leaves only its two
    // pictures there.
    QVERIFY(saveBeside());
    QCOMPARE(filesIn(strPictureDir).count(), 2);
    QVERIFY(saveInside(QMessageBox::Yes));
    // Compared with the first round, the missing foreign file is the whole difference: now the
    // directory itself goes too.
    QVERIFY(!QFileInfo::exists(strPictureDir));
}

// Forces a real write error by a limit on the file size, then checks that the old file, its
// pictures and the marks for unsaved changes are all still there, and that a later save succeeds.
void TestSaving::failedWriteKeepsOldFileAndMarks()
{
#ifdef Q_OS_UNIX
    pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, false, false);
    QVERIFY(pOrgaDB->save(false));
    const QString strFile = strDir + QStringLiteral("/org.xml");
    const QByteArray aOld = readFile(strFile);
    const QStringList strListOldPictures = filesIn(strDir + QStringLiteral("/org"));
    QCOMPARE(strListOldPictures.count(), 2);

    // Grow the document past what the process may write: the back end's
    // write fails half-way.
    for (int i = 0; i < 200; ++i)
    {
        Person* pPerson = new Person(pOrgaDB.get(), QStringLiteral("First%1").arg(i), QString(),
                                     QStringLiteral("Last%1").arg(i), {QStringLiteral("First%1 Last%1").arg(i)},
                                     nullptr, nullptr, false, true, -1);
        pPerson->setParent(pOrgaDB.get());
        pOrgaDB->insertPersonSorted(pPerson, false, false);
    }
    pOrgaDB->getPersonByFullName(QStringLiteral("Ann Smith"), false)->setNewPhoto(colouredPixmap(Qt::blue));
    QVERIFY(pOrgaDB->isDirty());
    struct rlimit aOldLimit;
    getrlimit(RLIMIT_FSIZE, &aOldLimit);
    struct rlimit aLimit = aOldLimit;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    aLimit.rlim_cur = static_cast<rlim_t>(aOld.size() + 1024);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, and that is the case to be tested.
    void (*pOldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &aLimit);
    const bool bSaved = pOrgaDB->save(false);
    // Limit and handler are put back before any check, because a failing QVERIFY leaves the
    // function at once and would pass the limit on to the following tests.
    setrlimit(RLIMIT_FSIZE, &aOldLimit);
    std::signal(SIGXFSZ, pOldHandler);

    QVERIFY(!bSaved);
    QCOMPARE(readFile(strFile), aOld);
    // The old file's pictures are all still there.
    for (const QString& strPicture : strListOldPictures)
        QVERIFY(QFile::exists(strDir + QStringLiteral("/org/") + strPicture));
    // The changes must still count as unsaved, or the 200 persons would be lost on closing without
    // a question.
    QVERIFY(pOrgaDB->isDirty());
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Saving XML File..."));

    // The next save, with room to write, writes everything.
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(!pOrgaDB->isDirty());
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(aInterface.openDatabase(QString(), strFile, QString(), nullptr, true));
    DBTable* pPersons = pDB->openTable(DB_TABLE_PERSONS, pDB->getTableNames(DB_TABLE_PERSONS), false);
    // The two sample persons and the 200 added ones.
    QCOMPARE(pPersons->countDocuments(), 202);
#else
    QSKIP("needs a file size limit");
#endif
}

// Three attempts with the same target: the dialog is cancelled, the overwriting is refused, and
// both are accepted. The first two must leave the database without a path, so that the next save
// asks again.
void TestSaving::newDatabaseWithoutFile()
{
    ModalDriver aDriver;
    // Without a path, save() has to open the file dialog.
    pOrgaDB->setPath(QString());
    const QString strTarget = strDir + QStringLiteral("/chosen.xml");
    // Cancelled dialog: nothing written, no path.
    answerSaveDialog(&aDriver, strTarget, false);
    QVERIFY(!pOrgaDB->save(false));
    QVERIFY(!QFile::exists(strTarget));
    QVERIFY(pOrgaDB->getPath(false, true).isEmpty());

    // An existing file and Cancel to overwriting: nothing written either.
    {
        QFile aExisting(strTarget);
        QVERIFY(aExisting.open(QIODevice::WriteOnly));
        aExisting.write("old");
    }
    answerSaveDialog(&aDriver, strTarget, true);
    // The dialog is answered by the driver and the overwrite question by the prompt queue. Both
    // answers have to be ready before save() is called.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!pOrgaDB->save(false));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Saving Database..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The xml file '%1' already exists.\n\nShall it be overwritten?").arg(strTarget));
    QCOMPARE(readFile(strTarget), QByteArray("old"));
    QVERIFY(pOrgaDB->getPath(false, true).isEmpty());

    // Ok: the database now belongs to the file, and the options are kept.
    answerSaveDialog(&aDriver, strTarget, true);
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    QVERIFY(pOrgaDB->save(false));
    // The path is taken over only with the successful save; after both refusals it was still
    // empty.
    QCOMPARE(pOrgaDB->getPath(false, true), strTarget);
    QVERIFY(readFile(strTarget).contains("Ann Smith"));
    QVERIFY(!pOrgaDB->isNew());
}

void TestSaving::relativeNameLandsInAKnownDirectory_data()
{
    QTest::addColumn<bool>("bRecentDirectory");
    QTest::newRow("below the first recent XML directory") << true;
    QTest::newRow("in the documents directory without one") << false;
}

// Types a file name without a directory into the dialog and checks where it ends up, with and
// without a recently used XML directory.
void TestSaving::relativeNameLandsInAKnownDirectory()
{
    QFETCH(bool, bRecentDirectory);
    // The user's documents directory of this run, as the desktop names it.
    const QString strDocuments = TestSupport::newEmptyDir(QStringLiteral("documents"));
    {
        QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
        // On Unix desktops Qt reads the documents directory from this file, so the line below
        // points it to a directory of the test.
        QFile aUserDirs(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(aUserDirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        aUserDirs.write("XDG_DOCUMENTS_DIR=\"" + strDocuments.toUtf8() + "\"\n");
    }
    const QString strRecent = TestSupport::newEmptyDir(QStringLiteral("recent"));
    if (bRecentDirectory)
    {
        // Two directories are added, and the one added last is expected to be used. With a single
        // one, the order would not be tested.
        MySettings().addXMLExportDir(TestSupport::newEmptyDir(QStringLiteral("older")));
        MySettings().addXMLExportDir(strRecent);
    }
    const QString strTarget = (bRecentDirectory ? strRecent : strDocuments) + QStringLiteral("/relative.xml");
    {
        // A file is already there, so the overwrite question comes up, and its text reveals the
        // directory before anything is written.
        QFile aExisting(strTarget);
        QVERIFY(aExisting.open(QIODevice::WriteOnly));
        aExisting.write("old");
    }
    ModalDriver aDriver;
    pOrgaDB->setPath(QString());
    // The overwrite question already sees the absolute path.
    answerSaveDialog(&aDriver, QStringLiteral("relative.xml"), true);
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!pOrgaDB->save(false));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The xml file '%1' already exists.\n\nShall it be overwritten?").arg(strTarget));
    QCOMPARE(readFile(strTarget), QByteArray("old"));

    answerSaveDialog(&aDriver, QStringLiteral("relative.xml"), true);
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    QVERIFY(pOrgaDB->save(false));
    QCOMPARE(pOrgaDB->getPath(false, true), strTarget);
    QVERIFY(readFile(strTarget).contains("Ann Smith"));
    // Never into the program's working directory.
    QVERIFY(!QFile::exists(QDir::current().absoluteFilePath(QStringLiteral("relative.xml"))));
}

// Takes Bob out of the database's list first and then marks him as deleted, which leaves a pending
// deletion until the next save.
void TestSaving::deletedItemsAreNotWritten()
{
    Person* pBob = pOrgaDB->getPersonByFullName(QStringLiteral("Bob Jones"), false);
    QVERIFY(pBob);
    pOrgaDB->removeItem(pBob->getSortKey(), pBob);
    pBob->setDeleted();
    QVERIFY(pOrgaDB->somethingToDelete());
    QVERIFY(pOrgaDB->save(false));
    // The file is written as a whole, so a deleted person is simply not in it.
    QVERIFY(!readFile(strDir + QStringLiteral("/org.xml")).contains("Bob Jones"));
    // Written: nothing is pending any more.
    QVERIFY(!pOrgaDB->somethingToDelete());
    QVERIFY(!pOrgaDB->isThereSomethingToSave());
}

void TestSaving::sourceDatabaseField_data()
{
    // The expected text is the list of four fields joined by semicolons: an empty one, "-1", the
    // letter for the language and another empty one. An unknown language leaves the letter empty,
    // which gives ";-1;;".
    QTest::addColumn<int>("iLanguage");
    QTest::addColumn<QString>("strExpected");
    QTest::newRow("low german") << 170 << QStringLiteral(";-1;D;");
    QTest::newRow("french") << 37 << QStringLiteral(";-1;F;");
    QTest::newRow("chinese") << 25 << QStringLiteral(";-1;C;");
    QTest::newRow("unknown language") << 60 << QStringLiteral(";-1;;");
}

void TestSaving::sourceDatabaseField()
{
    QFETCH(int, iLanguage);
    QFETCH(QString, strExpected);
    pOrgaDB->setLanguage(iLanguage);
    QCOMPARE(pOrgaDB->computeSourceDBField().join(QLatin1Char(';')), strExpected);
    // A list kept from loading is written as it is.
    pOrgaDB->setSourceDBField({QStringLiteral("3.1"), QStringLiteral("77"), QStringLiteral("E"), QString()});
    QCOMPARE(pOrgaDB->computeSourceDBField().join(QLatin1Char(';')), QStringLiteral("3.1;77;E;"));
}

// Checks the different sources of unsaved changes one after another: the new database, the title,
// a keyword and a single item. The saves in between clear the state, so that each answer can come
// only from the latest change.
void TestSaving::somethingToSave()
{
    QVERIFY(pOrgaDB->isThereSomethingToSave());
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(!pOrgaDB->isThereSomethingToSave());
    pOrgaDB->setTitle(QStringLiteral("Other"));
    QVERIFY(pOrgaDB->isThereSomethingToSave());
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(!pOrgaDB->isThereSomethingToSave());
    pOrgaDB->addKeyword(QStringList{"New"}, true, -1);
    QVERIFY(pOrgaDB->isThereSomethingToSave());
    QVERIFY(pOrgaDB->save(false));
    // The sample has one role, so the list is not empty and first() is valid.
    pOrgaDB->getRoles().getMembersAsList(false).first()->setDirty();
    QVERIFY(pOrgaDB->isThereSomethingToSave());
}

// Sets an export against "save as" on the same database. The export writes a file but leaves path,
// title and unsaved marks as they were; "save as" moves the path and clears the marks.
void TestSaving::exportLeavesTheDatabaseAlone()
{
    ModalDriver aDriver;
    QVERIFY(pOrgaDB->save(false));
    // This change stays out of org.xml. The export must not count it as saved, because the
    // database's own file still lacks it.
    pOrgaDB->setTitle(QStringLiteral("Changed"));
    QVERIFY(pOrgaDB->isDirty());
    const QString strExport = strDir + QStringLiteral("/export.xml");
    answerSaveDialog(&aDriver, strExport, true);
    QVERIFY(pOrgaDB->doExport(INTF_XML));
    QVERIFY(readFile(strExport).contains("Ann Smith"));
    QCOMPARE(pOrgaDB->getPath(false, true), strDir + QStringLiteral("/org.xml"));
    QCOMPARE(pOrgaDB->getTitle(), QStringLiteral("Changed"));
    QVERIFY(pOrgaDB->isDirty());
    QVERIFY(pOrgaDB->isTitleChanged());
    QCOMPARE(pOrgaDB->getInterfaceType(), INTF_XML);
    // The directory of the export is remembered as the most recent one.
    QCOMPARE(MySettings().getLastXMLExportDirs().value(0), strDir);

    // Save as: the database moves to the new file.
    const QString strSaveAs = strDir + QStringLiteral("/moved.xml");
    answerSaveDialog(&aDriver, strSaveAs, true);
    QVERIFY(pOrgaDB->saveAs(INTF_XML, false));
    QCOMPARE(pOrgaDB->getPath(false, true), strSaveAs);
    QVERIFY(!pOrgaDB->isDirty());
    QVERIFY(readFile(strSaveAs).contains("Ann Smith"));
}

void TestSaving::closingQuestion()
{
    // No answer is queued, and the result is false: the closing has to stop, and nothing is
    // written.
    QVERIFY(pOrgaDB->handleDirtyThings() == false);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Closing Database"));
    // The question names the database and its file.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Would you like to save the database 'Sample'?\n\n%1")
                 .arg(QDir::toNativeSeparators(strDir + QStringLiteral("/org.xml"))));
    QVERIFY(!QFile::exists(strDir + QStringLiteral("/org.xml")));

    TestSupport::prompts().queueButton(QMessageBox::No);
    // True means that the closing may go on. With No that happens without a file being written,
    // and the changes stay pending, so the question comes up again for the Yes below.
    QVERIFY(pOrgaDB->handleDirtyThings());
    QVERIFY(!QFile::exists(strDir + QStringLiteral("/org.xml")));

    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pOrgaDB->handleDirtyThings());
    QVERIFY(QFile::exists(strDir + QStringLiteral("/org.xml")));
}

void TestSaving::autosaveInterval()
{
    pOrgaDB->setAutoSaveInterval(10);
    // The interval is set in minutes and returned in milliseconds: 10 * 60 * 1000 = 600000. Zero
    // switches autosave off.
    QCOMPARE(pOrgaDB->getAutoSaveInterval(), 600000);
    pOrgaDB->setAutoSaveInterval(0);
    QCOMPARE(pOrgaDB->getAutoSaveInterval(), 0);

    // Without asking, a due autosave simply saves.
    MySettings().setAskBeforeAutosave(false);
    // The handler is called directly, so this part does not depend on a running timer.
    pOrgaDB->autoSaveHdl();
    QVERIFY(QFile::exists(strDir + QStringLiteral("/org.xml")));
    QVERIFY(!pOrgaDB->isDirty());
    // Nothing to save: nothing happens.
    QVERIFY(QFile::remove(strDir + QStringLiteral("/org.xml")));
    pOrgaDB->autoSaveHdl();
    QVERIFY(!QFile::exists(strDir + QStringLiteral("/org.xml")));

    // Asking first: a refusal writes nothing.
    ModalDriver aDriver;
    MySettings().setAskBeforeAutosave(true);
    pOrgaDB->setTitle(QStringLiteral("Again"));
    // Discarding leaves the new title unsaved, so the second call finds it still pending and asks
    // again.
    answerSaveSelectively(&aDriver, &DlgSaveSelectively::getDiscardButton);
    pOrgaDB->autoSaveHdl();
    QVERIFY(!QFile::exists(strDir + QStringLiteral("/org.xml")));
    answerSaveSelectively(&aDriver, &DlgSaveSelectively::getSaveAllButton);
    pOrgaDB->autoSaveHdl();
    QVERIFY(QFile::exists(strDir + QStringLiteral("/org.xml")));
}

// Uses the real timer with a short interval. A dialog started with exec() runs an event loop of
// its own in which the timer goes on firing, so the handler itself has to hold back.
void TestSaving::autosaveWaitsForModalDialogs()
{
    MySettings().setAskBeforeAutosave(false);
    const QString strFile = strDir + QStringLiteral("/org.xml");
    // The timer fires on its own, on its interval.
    pOrgaDB->setAutoSaveInterval(1);
    // The shortest interval that can be set is a minute, far too long for a test. The timer is
    // therefore fetched as a child of the database and set to 20 milliseconds directly.
    QTimer* pTimer = pOrgaDB->findChild<QTimer*>();
    QVERIFY(pTimer);
    pTimer->setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(strFile), 2000);
    // The first save has cleared the changes, so the timer does not bring the file back before the
    // title is changed.
    QVERIFY(QFile::remove(strFile));

    // While a modal dialog is open, the timer fires and nothing is saved.
    pOrgaDB->setTitle(QStringLiteral("During dialog"));
    QDialog aDialog;
    aDialog.setModal(true);
    // Starts as true so that the check fails if the lambda below has not run.
    bool bSavedDuringDialog = true;
    // In 300 milliseconds the timer comes due about 15 times. The file is looked for while the
    // dialog is still open; after reject() a save would be allowed again.
    QTimer::singleShot(300, &aDialog, [&]() {
        bSavedDuringDialog = QFile::exists(strFile);
        aDialog.reject();
    });
    aDialog.exec();
    QVERIFY(!bSavedDuringDialog);
    // Afterwards the next turn of the timer saves.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(strFile), 2000);
    pOrgaDB->setAutoSaveInterval(0);
}

// Calls the functions for saving parts of a database, which an XML database refuses since its file
// is written as a whole. Each refusal shows in the return value and the log, and the one for items
// also in a prompt.
void TestSaving::selectiveSaveRefusesXML()
{
    LogCapture aLog;
    QVarLengthArray<Item*, 256> aItems;
    // An empty list succeeds, as there is nothing to be saved; the refusal starts with the first
    // item.
    QVERIFY(pOrgaDB->saveTheseItems(aItems));
    aItems.append(pOrgaDB->getPersonByFullName(QStringLiteral("Ann Smith"), false));
    QVERIFY(!pOrgaDB->saveTheseItems(aItems));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("XML databases should not be called here.")));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("\n\nThe database has not been saved."));

    // Noted after the items' refusal, so the comparison further down covers the title,
    // perspectives and keywords alone.
    const int iPrompts = TestSupport::prompts().records().count();
    QVERIFY(!pOrgaDB->saveTitle(QString()));
    QVERIFY(!pOrgaDB->saveThesePerspectives(QList<Perspective*>(), true));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Selective saving is currently not supported in XML")));
    QVarLengthArray<Tag*, 256> aTags;
    aTags.append(pOrgaDB->getKeyword(QStringLiteral("Places"), false));
    QVERIFY(!pOrgaDB->saveTheseKeywords(aTags));
    QVERIFY(aLog.contains(QStringLiteral("WARN"),
                          QStringLiteral("Saving keywords selectively is currently only supported for IBM Notes "
                                         "databases.")));
    // Only the items' writer shows something.
    QCOMPARE(TestSupport::prompts().records().count(), iPrompts);
    QVERIFY(!QFile::exists(strDir + QStringLiteral("/org.xml")));
}

// Checks the numbers and list entries that the selective save shows for changed and deleted
// persons and keywords.
void TestSaving::selectiveSaveLists()
{
    // After this save no item counts as new, which is why both counts of new ones below are 0.
    QVERIFY(pOrgaDB->save(false));
    Person* pAnn = pOrgaDB->getPersonByFullName(QStringLiteral("Ann Smith"), false);
    Person* pBob = pOrgaDB->getPersonByFullName(QStringLiteral("Bob Jones"), false);
    pAnn->setDirty();
    pOrgaDB->removeItem(pBob->getSortKey(), pBob);
    pBob->setDeleted();
    // The counters start at 7, a value that is not expected anywhere, so a counter that was not
    // written would be noticed.
    int iNew = 7, iDirty = 7, iDeleted = 7;
    QVERIFY(pOrgaDB->countNewDirtyAndDeletedPersons(&iNew, &iDirty, &iDeleted));
    QCOMPARE(iNew, 0);
    QCOMPARE(iDirty, 1);
    QCOMPARE(iDeleted, 1);

    Tag* pThings = pOrgaDB->getKeyword(QStringLiteral("Things"), false);
    QVERIFY(pOrgaDB->deleteKeyword(pThings, QStringLiteral("Things"), true));
    QVERIFY(pOrgaDB->countNewDirtyAndDeletedKeywords(&iNew, &iDirty, &iDeleted));
    QCOMPARE(iNew, 0);
    // Deleting Things takes Devices below it along, which makes two.
    QCOMPARE(iDeleted, 2);

    QListWidget aBox;
    pOrgaDB->addDeletedPersons(&aBox);
    QCOMPARE(aBox.count(), 1);
    QCOMPARE(aBox.item(0)->text(), QStringLiteral("Bob Jones (deleted)"));
    // The entry stores the address as a plain void pointer. It has to be read back as the type it
    // was stored from, Item, and not as Person, since the cast from void does not adjust the
    // address.
    QCOMPARE(static_cast<Item*>(aBox.item(0)->data(Qt::UserRole).value<void*>()), pBob);
    QListWidget aKeywordBox;
    pOrgaDB->addDeletedKeywords(&aKeywordBox);
    QCOMPARE(aKeywordBox.count(), 2);
    QStringList strListNames;
    // The visible text carries the suffix " (deleted)", while the plain name is kept under the
    // role after Qt::UserRole.
    for (int i = 0; i < aKeywordBox.count(); ++i)
        strListNames.append(aKeywordBox.item(i)->data(Qt::UserRole + 1).toString());
    QVERIFY(strListNames.contains(QStringLiteral("Things")));
    QVERIFY(aKeywordBox.item(0)->text().endsWith(QStringLiteral(" (deleted)")));
    LogCapture aLog;
    // A null list box is reported in the log and must not crash.
    pOrgaDB->addDeletedRoles(nullptr);
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pBox is NULL")));
}

// Runs both test classes in one program. The moc output is included after it because TestSaving,
// with its Q_OBJECT, is defined in this source file and not in a header.
QM_TEST_MAIN_MULTI(TestSaving, TestForeignFiles)
#include "tst_Saving.moc"
