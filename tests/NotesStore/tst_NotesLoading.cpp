/*
 * Loads databases through the Notes back end and checks the resulting model, the prompts shown,
 * the calls made and the objects left alive. Each test builds its database from a JSON description
 * with NotesDatabaseFixture, then opens it through Databases, DBInterface or the fixture itself.
 * Mapping file directory, prompts, journal and injected statuses are shared by the whole process:
 * init() and cleanup() set them around a test, and a test with several loads clears what it counts
 * in between. Answers to prompts and dialogs must be queued before the load, which asks while it
 * runs. Databases are closed before a test ends, because cleanup() requires a live object count of
 * zero.
 */
#include "tst_NotesLoading.h"

#include "LogCapture.h"
#include "ModalDriver.h"
#include "ModelDump.h"
#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"
#include "../Services/RecordingLauncher.h"

#include "AppWin/AppWin.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/NSF/DBDatabaseNSF.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgWarnOnLoadWithMappingFile.h"
#include "International/Language.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "Tagging/Tag.h"
#include "OrganizationDB/OrganizationDB.h"
#include "SampleNotesDescription.h"
#include "SampleOrganization.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace
{
// Takes a path relative to the source tree, without a leading slash: "Filters" becomes the value
// of QM_SOURCE_DIR followed by "/Filters".
QString sourceFile(const QString& strPath)
{
    return QStringLiteral(QM_SOURCE_DIR) + QLatin1Char('/') + strPath;
}

// Gives an empty object for a file that cannot be opened, for text that is not JSON and for JSON
// whose top level is not an object. The callers pass the result straight to build() without
// telling these cases apart.
QJsonObject jsonOf(const QString& strFile)
{
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(aFile.readAll()).object();
}

// The model without what only one back end stores: the marks and
// identities each back end gives on its own. Photos are compared: the
// Notes sample holds them as pictures imported into rich text.
QStringList comparable(const QStringList& strListLines)
{
    QStringList strList;
    // The loop takes a copy of the line because a neighbour line is shortened in place: "  left
    // neighbour: Sales / 17" is kept as "  left neighbour: Sales". A line without " / " stays
    // whole.
    for (QString strLine : strListLines)
    {
        if (strLine.startsWith(QLatin1String("  unid: ")))
            continue;
        // A neighbour is named by its name and the identity its back end
        // gave it; the names are what both hold.
        if (strLine.startsWith(QLatin1String("  left neighbour: ")))
            strLine = strLine.section(QStringLiteral(" / "), 0, 0);
        strList << strLine;
    }
    return strList;
}

// The perspectives as both back ends hold them: name, cells by their
// item's or tag's name, text boxes by their texts, in load order.
QStringList perspectiveLines(const OrganizationDB* pOrgaDB)
{
    QStringList strList;
    for (const Perspective* pPerspective : pOrgaDB->getPerspectives().getPerspectivesAsList())
    {
        strList << QStringLiteral("perspective ") + pPerspective->getDisplayName();
        QStringList strListCells;
        pPerspective->getMatrix()->forEachItem([&](int iRow, int iColumn, MatrixItem* pMatrixItem) {
            // A cell shows an item or a tag. One with neither still gives a line with "?", so it
            // counts in the comparison instead of vanishing from it.
            const QString strWhat = pMatrixItem->getItem()  ? pMatrixItem->getItem()->getName(false, false, false)
                                    : pMatrixItem->getTag() ? pMatrixItem->getTag()->getName()
                                                            : QStringLiteral("?");
            // The name is filled in last, so a percent sign followed by a digit inside it is not
            // taken for a placeholder.
            strListCells << QStringLiteral("  %1,%2 %3").arg(iRow).arg(iColumn).arg(strWhat);
        });
        // Sorting makes the result independent of the order in which the matrix is walked. The
        // order is that of text, so row 10 stands before row 2, which does no harm as both sides
        // are sorted alike. Perspectives and text boxes are not sorted: their order is part of
        // what is compared.
        strListCells.sort();
        strList << strListCells;
        for (const MatrixTextBox* pBox : pPerspective->getMatrix()->getTextBoxes())
            strList << QStringLiteral("  box ") + pBox->getText();
    }
    return strList;
}

// The countries and languages of the items as both back ends hold them
// (names through the main window's registries), one line per item that has
// either, in load order.
QStringList internationalLines(OrganizationDB* pOrgaDB)
{
    QStringList strList;
    // Departments come first, then persons; a difference in the order within either list shows up
    // as a difference in the lines.
    const QList<Item*> aListItems = pOrgaDB->getDepartments().getMembersAsList(false) +
                                    pOrgaDB->getPersons().getMembersAsList(false);
    for (const Item* pItem : aListItems)
    {
        QStringList strListLanguages;
        for (const Language* pLanguage : pItem->getLanguages())
            strListLanguages << (pLanguage ? pLanguage->getName(QLocale::English) : QStringLiteral("<none>"));
        // An item with a country and two languages gives "key: Country [English, German]"; with a
        // country alone the brackets are empty. The three texts go into a single arg() call, so a
        // placeholder-like text in a sort key is left as it is.
        if (pItem->getCountry() || !strListLanguages.isEmpty())
            strList << QStringLiteral("%1: %2 [%3]")
                           .arg(pItem->getSortKey(), pItem->getCountryAsString(QLocale::English),
                                strListLanguages.join(QStringLiteral(", ")));
    }
    return strList;
}

// The sample organisation in a small size, from the same generator as the
// samples: the description of its Notes database.
QJsonObject smallSample()
{
    // Works in two steps: the generator writes an XML database into an empty directory, and that
    // file is turned into the JSON description. A failure to write gives an empty object and the
    // error text is dropped, so callers check isEmpty() before they build anything.
    const QString strXML = TestSupport::newEmptyDir(QStringLiteral("small-sample")) + QStringLiteral("/small.xml");
    SampleOrganizationOptions aOptions;
    // Few persons and no photos keep a load short, which matters to faultsInEveryCallOfALoad(): it
    // loads this database twice for every distinct call.
    aOptions.iPersons = 20;
    aOptions.iPhotos = 0;
    QString strError;
    if (!SampleOrganization::write(strXML, aOptions, &strError))
        return QJsonObject();
    return QJsonDocument::fromJson(SampleNotesDescription::fromXMLDatabase(strXML, &strError)).object();
}

// A main window for the test's length, the program's one meanwhile; what
// the loads showed in it goes before it does, also when a check failed.
struct MainWindowScope
{
    // Members are initialised in the order of their declaration, so the former window is
    // remembered before the new one is constructed. Keep this member first.
    AppWin* pOldAppWin = pAppWin;
    std::unique_ptr<AppWin> pWindow = std::make_unique<AppWin>();
    MainWindowScope() { pAppWin = pWindow.get(); }
    ~MainWindowScope()
    {
        // Objects given to deleteLater() are destroyed only when their deferred delete events are
        // delivered, and no event loop does that here. They go while the window still exists and
        // pAppWin still points to it, as their destructors may use either.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pAppWin = pOldAppWin;
        // pAppWin is set back first, so it does not point to a window under destruction. The
        // second round of deferred deletes takes what the window's own destruction scheduled.
        pWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MainWindowScope(const MainWindowScope&) = delete;
    MainWindowScope& operator=(const MainWindowScope&) = delete;
};

// Replaces whatever the file held. The QFile is closed by its destructor, so the text is written
// out by the time the function returns and a mapper can read it.
void writeFile(const QString& strPath, const QByteArray& aText)
{
    QFile aFile(strPath);
    QVERIFY(aFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    aFile.write(aText);
}
} // namespace

// Qt Test runs this before every test function and again before every data row, so a row that
// switches the mapping file directory does not affect the next one.
void TestNotesLoading::init()
{
    NotesStoreTest::reset();
    DBMapper::setMappingFileDirectory(sourceFile(QStringLiteral("Filters")));
}

// Runs after the test's local objects are gone. Deferred deletes are delivered before the count is
// taken, since an object still waiting for its deletion could keep Notes objects alive.
void TestNotesLoading::cleanup()
{
    DBMapper::setMappingFileDirectory(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Loading closed every view, note and database it opened.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

// The XML sample is loaded first and written down as three lists of text, then the Notes sample is
// loaded and written down the same way. The lists are plain strings, so they outlast the databases
// and can be compared after both are closed.
void TestNotesLoading::sampleLoadsLikeTheXMLSample()
{
    // Countries and languages are found in the main window's registries.
    const MainWindowScope aWindow;
    aWindow.pWindow->initializeCountries();
    aWindow.pWindow->initializeLanguages();
    NotesDatabaseFixture aFixture(QStringLiteral("load-sample"));
    QVERIFY(aFixture.build(QStringLiteral("SampleNotes.nsf"), jsonOf(sourceFile(QStringLiteral("samples/SampleNotes.json")))));
    QStringList strListXML;
    QStringList strListXMLPerspectives;
    QStringList strListXMLInternational;
    {
        Databases aDatabases;
        OrganizationDB* pXML = aDatabases.loadXMLDatabase(sourceFile(QStringLiteral("samples/Sample.xml")));
        QVERIFY(pXML);
        strListXML = comparable(ModelDump::lines(pXML));
        strListXMLPerspectives = perspectiveLines(pXML);
        strListXMLInternational = internationalLines(pXML);
        aDatabases.closeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Prompts recorded up to here do not count: the check for zero prompts below is about the
    // Notes load alone.
    TestSupport::prompts().clear();
    // The journal must be on before the load, since the check for NotesC_GetUserAccess looks up a
    // call made during it.
    NotesControl::setJournalEnabled(true);
    Databases aDatabases;
    OrganizationDB* pNotes = aDatabases.loadDatabase(QString(), QString(), QStringLiteral("SampleNotes.nsf"), QString(),
                                                     QString(), INTF_NOTES, false);
    QVERIFY(pNotes);
    QCOMPARE(TestSupport::prompts().count(), 0);
    // A standard organisation database: no mapping file, not read-only.
    QVERIFY(!pNotes->isReadOnly());
    QCOMPARE(pNotes->getTitle(), QStringLiteral("Quillmont Sample Organisation"));
    // The rights were read first, through the function-level interface.
    QVERIFY(!NotesControl::journalOf("NotesC_GetUserAccess").empty());
    const QStringList strListNotes = comparable(ModelDump::lines(pNotes));
    // The same perspectives with their cells and text boxes.
    QVERIFY(!strListXMLPerspectives.isEmpty());
    QCOMPARE(perspectiveLines(pNotes), strListXMLPerspectives);
    // The same countries and languages of departments and persons.
    QVERIFY(!strListXMLInternational.isEmpty());
    QCOMPARE(internationalLines(pNotes), strListXMLInternational);
    aDatabases.closeAll();
    // The common lines are compared one by one so that a failure names the first line that
    // differs, with both texts. If one list has 500 lines and the other 498 that all match, the
    // loop passes and only the size check after it fails.
    const int iCommon = qMin(strListNotes.size(), strListXML.size());
    for (int i = 0; i < iCommon; ++i)
        QVERIFY2(strListNotes.at(i) == strListXML.at(i),
                 qPrintable(QStringLiteral("line %1:\n   Notes: %2\n     XML: %3")
                                .arg(i + 1)
                                .arg(strListNotes.at(i), strListXML.at(i))));
    QCOMPARE(strListNotes.size(), strListXML.size());
}

void TestNotesLoading::bestAddressbookMappingFile_data()
{
    // Files as "name|Version|ViewPersons|ViewWorkgroups|KeyView"; the views
    // that exist are ($VIMPeopleByLastName), ($VIMGroups) and ($Resources).
    QTest::addColumn<QStringList>("strListFiles");
    QTest::addColumn<QString>("strChosen");
    // All three views named exist for both files, so the scores are equal and 20140301 wins over
    // 20131015.
    QTest::newRow("two score 6: the later version")
        << QStringList{QStringLiteral("b.fil|20140301|($VIMPeopleByLastName)|($VIMGroups)|($VIMGroups)"),
                       QStringLiteral("a.fil|20131015|($VIMPeopleByLastName)|($VIMGroups)|($VIMGroups)")}
        << QStringLiteral("b.fil");
    // Only one of the three person views listed in list.fil exists, but that is enough for the
    // key. With its workgroup view it beats one.fil, which has the workgroup view alone. The older
    // version wins here, so the score goes before the version.
    QTest::newRow("a key listing several views counts once")
        << QStringList{QStringLiteral("one.fil|2014|($Missing)|($VIMGroups)|"),
                       QStringLiteral("list.fil|2013|($Nothing), ($VIMPeopleByLastName), ($People)|($VIMGroups)|")}
        << QStringLiteral("list.fil");
    // k.fil names no view that exists, neither for persons nor as key view. p.fil has its person
    // view and wins in spite of the older version.
    QTest::newRow("a missing key view scores nothing from it")
        << QStringList{QStringLiteral("k.fil|2014|($Missing)||($Missing)"),
                       QStringLiteral("p.fil|2013|($VIMPeopleByLastName)||")}
        << QStringLiteral("p.fil");
    // An empty expected name means that no mapper is to be returned.
    QTest::newRow("nothing scores") << QStringList{QStringLiteral("z.fil|2014|($None)||")} << QString();
}

// Writes the row's mapping files into an empty directory, makes it the mapping file directory and
// asks the opened address book for its best match.
void TestNotesLoading::bestAddressbookMappingFile()
{
    QFETCH(QStringList, strListFiles);
    QFETCH(QString, strChosen);
    NotesDatabaseFixture aFixture(QStringLiteral("load-best-mapper"));
    QVERIFY(aFixture.build(QStringLiteral("names.nsf"), jsonOf(sourceFile(QStringLiteral("samples/SampleAddressBook.json")))));
    const QString strFilters = TestSupport::newEmptyDir(QStringLiteral("best-mapper-filters"));
    for (const QString& strFile : strListFiles)
    {
        // split() keeps empty fields, so "p.fil|2013|($VIMPeopleByLastName)||" gives five parts
        // with the last two empty. A row therefore needs all four bars even where keys are left
        // empty, or at(4) would be out of range.
        const QStringList strListParts = strFile.split(QLatin1Char('|'));
        writeFile(strFilters + QLatin1Char('/') + strListParts.at(0),
                  QStringLiteral("Title=%1\nVersion=%2\nViewPersons=%3\nViewWorkgroups=%4\nKeyView=%5\n")
                      .arg(strListParts.at(0), strListParts.at(1), strListParts.at(2), strListParts.at(3),
                           strListParts.at(4))
                      .toUtf8());
    }
    // Takes the place of the Filters directory set by init(), so that only the files of this row
    // compete.
    DBMapper::setMappingFileDirectory(strFilters);
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("names.nsf")));
    QVERIFY(pDB);
    DBDatabaseNSF* pNSF = qobject_cast<DBDatabaseNSF*>(pDB.get());
    QVERIFY(pNSF);
    // The mapper belongs to the test, while pNSF only borrows the database that pDB owns. pBest is
    // declared after pDB and so is destroyed before it.
    std::unique_ptr<DBMapper> pBest(pNSF->getBestAddressbookDBMapper());
    if (strChosen.isEmpty())
        QVERIFY(!pBest);
    else
    {
        QVERIFY(pBest);
        QCOMPARE(QFileInfo(pBest->getFileName()).fileName(), strChosen);
    }
}

void TestNotesLoading::addressBookOpensWithItsMappingFile()
{
    NotesDatabaseFixture aFixture(QStringLiteral("load-addressbook"));
    QVERIFY(aFixture.build(QStringLiteral("names.nsf"), jsonOf(sourceFile(QStringLiteral("samples/SampleAddressBook.json")))));
    DBInterface aNotes(INTF_NOTES);
    std::unique_ptr<DBDatabase> pDB(aNotes.openAddressbook(QString(), QStringLiteral("names.nsf"), QString(), true));
    QVERIFY(pDB);
    QVERIFY(pDB->getDBMapper());
    // Only the file name is compared, as the directory depends on where the source tree lies.
    QCOMPARE(QFileInfo(pDB->getDBMapper()->getFileName()).fileName(), QStringLiteral("NotesDirectory.fil"));
    // Persons, groups and resources: a directory that also lists resources.
    QCOMPARE(pDB->getAddressbookType(), 2);
    QVERIFY(!pDB->isRegularBriselOrganizationDB());
    QCOMPARE(TestSupport::prompts().count(), 0);

    // Without any mapping file the chooser tells so, and there is no database.
    DBMapper::setMappingFileDirectory(TestSupport::newEmptyDir(QStringLiteral("no-filters")) + QStringLiteral("/none"));
    QVERIFY(!aNotes.openAddressbook(QString(), QStringLiteral("names.nsf"), QString(), true));
    // No prompt had been recorded after the first opening, so the list holds exactly the titles
    // from the second one, and their order is checked too.
    QStringList strListTitles;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        strListTitles << rRecord.strTitle;
    QCOMPARE(strListTitles, QStringList({QStringLiteral("No Mapping Files Installed..."),
                                         QStringLiteral("Chosing a Mapping File..."),
                                         QStringLiteral("Missing Mapping Files")}));
}

void TestNotesLoading::addressBookPersonsFromViewEntries_data()
{
    QTest::addColumn<bool>("bRegularMode");
    QTest::newRow("read-only, as preselected") << false;
    QTest::newRow("in regular mode") << true;
}

void TestNotesLoading::addressBookPersonsFromViewEntries()
{
    QFETCH(bool, bRegularMode);
    NotesDatabaseFixture aFixture(QStringLiteral("load-entries"));
    QVERIFY(aFixture.build(QStringLiteral("names.nsf"), jsonOf(sourceFile(QStringLiteral("samples/SampleAddressBook.json")))));
    ModalDriver aDriver;
    // Queued before the load, because loadDatabase() does not return until the dialog is closed.
    // With bRegularMode false the buttons are left untouched, so that row also checks which one is
    // preselected.
    aDriver.queue([bRegularMode](DlgWarnOnLoadWithMappingFile* pDlg) {
        if (bRegularMode)
            pDlg->getRegularButton()->setChecked(true);
        pDlg->accept();
    });
    NotesControl::setJournalEnabled(true);
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadDatabase(QString(), QString(), QStringLiteral("names.nsf"), QString(),
                                                      sourceFile(QStringLiteral("Filters/NotesDirectory.fil")),
                                                      INTF_NOTES, false);
    QVERIFY(pOrgaDB);
    QCOMPARE(aDriver.countOf<DlgWarnOnLoadWithMappingFile>(), 1);
    QCOMPARE(pOrgaDB->isReadOnly(), !bRegularMode);
    // The persons come from the columns of the export view.
    QVERIFY(!NotesControl::journalOf("LNVFEntry::GetColumnItem").empty());
    // The count and the fields of one person are those of SampleAddressBook.json; a change to that
    // sample must be carried over here.
    QCOMPARE(pOrgaDB->getPersons().count(), 10);
    Person* pBerg = pOrgaDB->getPersonByFullName(QStringLiteral("Bo Berg/Sales/Tarvik"), false);
    QVERIFY(pBerg);
    QCOMPARE(pBerg->getFirstName(), QStringLiteral("Bo"));
    QCOMPARE(pBerg->getLastName(), QStringLiteral("Berg"));
    QCOMPARE(pBerg->getEMailAddress(), QStringLiteral("bo.berg@tarvik.example"));
    QVERIFY(pBerg->getNoteID() > 0);
    aDatabases.closeAll();

    // Cancelling the question loads nothing.
    aDriver.queue([](DlgWarnOnLoadWithMappingFile* pDlg) { pDlg->reject(); });
    // The same Databases object is used again after closeAll(). Besides the null result, cleanup()
    // checks that the cancelled load left no Notes object alive.
    QVERIFY(!aDatabases.loadDatabase(QString(), QString(), QStringLiteral("names.nsf"), QString(),
                                     sourceFile(QStringLiteral("Filters/NotesDirectory.fil")), INTF_NOTES, false));
}

void TestNotesLoading::walkThatFailsAsksAndOpensReadOnly()
{
    NotesDatabaseFixture aFixture(QStringLiteral("load-walk-fails"));
    QVERIFY(aFixture.build(QStringLiteral("SampleNotes.nsf"), jsonOf(sourceFile(QStringLiteral("samples/SampleNotes.json")))));
    // The persons' view fails in mid-walk; the user goes on.
    NotesControl::injectStatus("LNViewFolder::GotoEntry", LNERR_DATABASE_IO, 1, 40);
    // The answer has to wait in the queue before the load starts, since the question comes up in
    // the middle of it.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadDatabase(QString(), QString(), QStringLiteral("SampleNotes.nsf"),
                                                      QString(), QString(), INTF_NOTES, false);
    QVERIFY(pOrgaDB);
    // Only the end of the last prompt's text is compared; what stands before it is left open.
    QVERIFY(TestSupport::prompts().last().strText.endsWith(QStringLiteral("could not be opened.\n\nContinue loading?")));
    // A partial database is never saved over the whole one.
    QVERIFY(pOrgaDB->isReadOnly());
    aDatabases.closeAll();

    // Answering No stops the load.
    NotesControl::injectStatus("LNViewFolder::GotoEntry", LNERR_DATABASE_IO, 1, 40);
    // The status is injected anew for the second load, and this time the answer stops it: the
    // result is null instead of a read-only database.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(!aDatabases.loadDatabase(QString(), QString(), QStringLiteral("SampleNotes.nsf"), QString(), QString(),
                                     INTF_NOTES, false));
}

void TestNotesLoading::unreadableRecordOffersTheNotesClient_data()
{
    QTest::addColumn<QString>("strForm");
    QTest::addColumn<QStringList>("strListRemoved");
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<QString>("strText");
    // All four name items are removed together, so that no part of a name is left in the record.
    const QStringList strListPersonNames{QStringLiteral("FullName"), QStringLiteral("FirstName"),
                                         QStringLiteral("MiddleInitial"), QStringLiteral("LastName")};
    const QString strPerson =
        QStringLiteral("A person cannot be loaded. Would you like to have a look at it in the IBM Notes client?");
    // This text has a line break after the first sentence where the one for persons has a space.
    // Both are compared character by character.
    const QString strDepartment =
        QStringLiteral("A department cannot be loaded.\nWould you like to have a look at it in the IBM Notes client?");
    QTest::newRow("nameless person, Yes") << QStringLiteral("Person") << strListPersonNames
                                          << int(QMessageBox::Yes) << strPerson;
    QTest::newRow("nameless person, No") << QStringLiteral("Person") << strListPersonNames << int(QMessageBox::No)
                                         << strPerson;
    QTest::newRow("nameless department, Yes") << QStringLiteral("Unit") << QStringList{QStringLiteral("Unit")}
                                              << int(QMessageBox::Yes) << strDepartment;
    QTest::newRow("nameless department, No") << QStringLiteral("Unit") << QStringList{QStringLiteral("Unit")}
                                             << int(QMessageBox::No) << strDepartment;
}

// Strips one record of its names, marks it so that it can be found in the built database, notes
// its universal ID and then loads the database with the row's answer queued. Afterwards it checks
// the question, the number of members loaded and what the launcher was asked to start.
void TestNotesLoading::unreadableRecordOffersTheNotesClient()
{
    QFETCH(QString, strForm);
    QFETCH(QStringList, strListRemoved);
    QFETCH(int, iAnswer);
    QFETCH(QString, strText);
    // The small sample with one record of the kind stripped of its names: the
    // last one, which nothing lies below.
    QJsonObject aSample = smallSample();
    QVERIFY(!aSample.isEmpty());
    QJsonArray listDocuments = aSample.value(QStringLiteral("documents")).toArray();
    // The loop has no break, so the index of the last match remains. It stays at -1 if no document
    // has the form, which the check below catches.
    int iStripped = -1;
    for (int i = 0; i < listDocuments.size(); ++i)
        if (listDocuments.at(i).toObject().value(QStringLiteral("form")).toString() == strForm)
            iStripped = i;
    QVERIFY(iStripped >= 0);
    // toObject() and toArray() give copies. The changed items therefore have to be put back level
    // by level: into the document, the document into the list, the list into the sample.
    QJsonObject aDocument = listDocuments.at(iStripped).toObject();
    QJsonObject aItems = aDocument.value(QStringLiteral("items")).toObject();
    for (const QString& strItem : strListRemoved)
        aItems.remove(strItem);
    // An item only this record holds finds it again.
    aItems.insert(QStringLiteral("Comments"), QStringLiteral("the stripped record"));
    aDocument.insert(QStringLiteral("items"), aItems);
    listDocuments.replace(iStripped, aDocument);
    aSample.insert(QStringLiteral("documents"), listDocuments);
    NotesDatabaseFixture aFixture(QStringLiteral("load-unreadable"));
    QVERIFY(aFixture.build(QStringLiteral("SampleNotes.nsf"), aSample));
    QString strUNID;
    {
        // The inner scope closes the record and then the database before the load opens the same
        // file.
        std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("SampleNotes.nsf")));
        QVERIFY(pDB);
        // The record is fetched as DATA_SET_PERSON for departments too; only its universal ID is
        // read, and the formula finds it by the marker.
        std::unique_ptr<DataSet> pRecord(pDB->getDocumentBySearchFormula(
            QStringLiteral("SELECT Comments = \"the stripped record\""), DATA_SET_PERSON));
        QVERIFY(pRecord);
        strUNID = pRecord->getDocumentUniversalID();
    }
    // A universal ID is written as 32 hexadecimal digits. The check also guards the last one on
    // the URL, since contains() is true for an empty string.
    QCOMPARE(strUNID.size(), 32);

    // The question's parent and the one who opens the Notes client.
    const MainWindowScope aWindow;
    RecordingLauncher aLauncher;
    ModalDriver aDriver;
    // Cleared after the fixture has been built and opened, so that the first prompt recorded later
    // is the one from the load.
    TestSupport::prompts().clear();
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(iAnswer));
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadDatabase(QString(), QString(), QStringLiteral("SampleNotes.nsf"),
                                                      QString(), QString(), INTF_NOTES, false);
    // The record is left out; the rest loads whatever the answer.
    QVERIFY(pOrgaDB);
    // The counts are taken before closeAll(), after which pOrgaDB must not be used.
    const int iPersons = pOrgaDB->getPersons().count();
    const int iDepartments = pOrgaDB->getDepartments().count();
    aDatabases.closeAll();
    QVERIFY(TestSupport::prompts().count() >= 1);
    const PromptRecord aQuestion = TestSupport::prompts().records().first();
    QCOMPARE(aQuestion.eKind, PromptRecord::PK_WARNING);
    QCOMPARE(aQuestion.strTitle, QStringLiteral("IBM Notes Document is Corrupted or Incomplete"));
    QCOMPARE(aQuestion.strText, strText);
    QCOMPARE(aQuestion.eButtons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(aQuestion.eDefaultButton, QMessageBox::Yes);
    // Other prompts may follow, so the question is counted by its title: it must come up once for
    // the one stripped record.
    int iAsked = 0;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        if (rRecord.strTitle == aQuestion.strTitle)
            ++iAsked;
    QCOMPARE(iAsked, 1);
    // The expected numbers come from the description, which still contains the stripped record.
    // With 20 Person documents and a stripped person, 19 persons are expected and every
    // department; with a stripped department it is the other way round.
    int iPersonDocuments = 0;
    int iDepartmentDocuments = 0;
    for (const QJsonValue& rDocument : qAsConst(listDocuments))
    {
        const QString strDocumentForm = rDocument.toObject().value(QStringLiteral("form")).toString();
        iPersonDocuments += strDocumentForm == QLatin1String("Person") ? 1 : 0;
        iDepartmentDocuments += strDocumentForm == QLatin1String("Unit") ? 1 : 0;
    }
    QCOMPARE(iPersons, iPersonDocuments - (strForm == QLatin1String("Person") ? 1 : 0));
    QCOMPARE(iDepartments, iDepartmentDocuments - (strForm == QLatin1String("Unit") ? 1 : 0));
    if (iAnswer == QMessageBox::Yes)
    {
        // The client is asked for exactly that document of this database.
        QCOMPARE(aLauncher.listStarted.size(), 1);
        QCOMPARE(aLauncher.listStarted.first().strProgram, QStringLiteral("notes.exe"));
        QCOMPARE(aLauncher.listStarted.first().strListArguments.size(), 1);
        const QString strURL = aLauncher.listStarted.first().strListArguments.first();
        // Upper and lower case are ignored for the scheme and the universal ID, but not for the
        // database name.
        QVERIFY2(strURL.startsWith(QLatin1String("notes://"), Qt::CaseInsensitive), qPrintable(strURL));
        QVERIFY2(strURL.contains(QLatin1String("SampleNotes.nsf")), qPrintable(strURL));
        QVERIFY2(strURL.contains(strUNID, Qt::CaseInsensitive), qPrintable(strURL));
    }
    else
        QVERIFY(aLauncher.listStarted.isEmpty() && aLauncher.listOpened.isEmpty());
}

// Records which calls a clean load makes, then repeats the load twice for each of them, once with
// the error returned and once with it thrown. Whether such a load succeeds is left open. What must
// hold is that the failure is told, no object stays alive and the database file keeps its content.
void TestNotesLoading::faultsInEveryCallOfALoad()
{
    NotesDatabaseFixture aFixture(QStringLiteral("load-faults"));
    const QJsonObject aSample = smallSample();
    QVERIFY(!aSample.isEmpty());
    QVERIFY(aFixture.build(QStringLiteral("SampleNotes.nsf"), aSample));
    // Every dialog that a fault brings up is closed.
    ModalDriver aDriver;
    // An unreadable file gives an empty hash. As the first hash is checked not to be empty, a file
    // that later disappears or cannot be read counts as changed.
    const auto fileHash = [&aFixture]() {
        QFile aFile(aFixture.pathOf(QStringLiteral("SampleNotes.nsf")));
        return aFile.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(aFile.readAll(), QCryptographicHash::Sha1)
                                               : QByteArray();
    };
    const QByteArray aHash = fileHash();
    QVERIFY(!aHash.isEmpty());
    // Closes everything and delivers the deferred deletes before it returns, so the live object
    // count can be checked straight after the call. The result is worked out before closeAll()
    // because the pointer is of no use afterwards.
    const auto load = []() {
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadDatabase(QString(), QString(), QStringLiteral("SampleNotes.nsf"),
                                                          QString(), QString(), INTF_NOTES, false);
        const bool bLoaded = pOrgaDB != nullptr;
        aDatabases.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return bLoaded;
    };
    // The distinct calls of a clean load.
    NotesControl::setJournalEnabled(true);
    QVERIFY(load());
    QStringList strListCalls;
    for (const std::string& strLine : NotesControl::journal())
    {
        // A journal line is cut at its first bracket, so calls of one function with different
        // arguments become one entry. The names stay in the order of their first call.
        const QString strCall = QString::fromStdString(strLine).section(QLatin1Char('('), 0, 0);
        if (!strListCalls.contains(strCall))
            strListCalls << strCall;
    }
    NotesControl::reset();
    // With an empty list the loop below would test nothing and still pass.
    QVERIFY(strListCalls.count() > 10);

    // Failures are collected instead of ending the test at the first one, so a single run names
    // every call and way of failing that broke a rule.
    QStringList strListFaults;
    for (const QString& strCall : qAsConst(strListCalls))
    {
        for (const bool bThrown : {false, true})
        {
            const QByteArray aCall = strCall.toUtf8();
            const QString strRun = strCall + (bThrown ? QStringLiteral(" (thrown)") : QStringLiteral(" (returned)"));
            // Each run starts afresh, so an injected status that was not used up or a prompt from
            // the run before cannot be counted for this one.
            NotesControl::reset();
            TestSupport::prompts().clear();
            if (bThrown)
                NotesControl::injectThrownStatus(aCall.toStdString(), LNERR_DATABASE_IO);
            else
                NotesControl::injectStatus(aCall.toStdString(), LNERR_DATABASE_IO);
            // Created before the load so that it catches the messages written during it.
            LogCapture aLog;
            load();
            int iWarnings = 0;
            for (int iLevel : {30000, 40000, 50000})
                iWarnings += aLog.messages(iLevel).count();
            // Either way of telling is enough: one prompt with no log message passes, and so does
            // one message at any of the three levels with no prompt.
            if (TestSupport::prompts().count() == 0 && iWarnings == 0)
                strListFaults << strRun + QStringLiteral(": the failure was told nowhere");
            if (NotesControl::liveObjectCount() != 0)
                strListFaults << strRun + QStringLiteral(": stand-in objects left alive");
            if (fileHash() != aHash)
                strListFaults << strRun + QStringLiteral(": the database file changed");
        }
    }
    QVERIFY2(strListFaults.isEmpty(), qPrintable(strListFaults.join(QLatin1Char('\n'))));
}
