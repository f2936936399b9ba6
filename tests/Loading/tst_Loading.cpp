// Loading XML databases completely: the sample organisation and small
// fixtures, the list of open databases, the look-ups the relation pass
// relies on, the missing-objects dialog, and what the main window shows and
// keeps of a load (progress bar, wait state, Cancel, the recent list).

#include "TestSupport.h"

#include "SampleOrganization.h"
#include "tst_ClosingMemory.h"
#include "tst_LoadPasses.h"
#include "tst_PictureTypeWarning.h"
#include "tst_UnnamedRecords.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "DBInterfaces/XML/XMLPictureJournal.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgMissingOnStart.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "International/Countries.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "Missing/MissingObjectsOnStart.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "RecentThings/RecentThing.h"
#include "RecentThings/RecentThings.h"

#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace
{
// QM_TEST_DATA_DIR has to be a string literal, since QStringLiteral is applied to the macro
// directly. Whether the file exists is not checked here; the tests of failing loads pass
// does-not-exist.xml on purpose.
QString dataFile(const QString& strName)
{
    return QStringLiteral(QM_TEST_DATA_DIR) + QLatin1Char('/') + strName;
}

// Objects released with deleteLater stay alive until the event loop gets to them. The null
// receiver delivers the pending DeferredDelete events of every object at once, so a test can rely
// on them being gone before it reads a file again or lets go of the window.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The file is written at the first call and its path kept for the rest of the process, so the test
// classes here share one copy. A test that saved into it would change what later tests load.
QString sampleFile()
{
    static QString strFile;
    // The path is set before the write, so a failed write is not tried again: it logs a warning,
    // the path is returned all the same, and the load in the calling test is what fails.
    if (strFile.isEmpty())
    {
        strFile = TestSupport::newEmptyDir(QStringLiteral("sample")) + QStringLiteral("/Sample.xml");
        SampleOrganizationOptions aOptions;
        QString strError;
        if (!SampleOrganization::write(strFile, aOptions, &strError))
            qWarning() << "sample not written:" << strError;
    }
    return strFile;
}

// A second, small organisation that names nothing it lacks (a load with
// missing names would show their dialog).
QString smallSampleFile()
{
    static QString strFile;
    if (strFile.isEmpty())
    {
        strFile = TestSupport::newEmptyDir(QStringLiteral("small")) + QStringLiteral("/Small.xml");
        SampleOrganizationOptions aOptions;
        // Without photos and with 40 persons the file is quick to make and load. The title differs
        // from the other sample's so that the recent list can tell the two apart.
        aOptions.iPersons = 40;
        aOptions.iPhotos = 0;
        aOptions.strTitle = QStringLiteral("Small Sample");
        QString strError;
        if (!SampleOrganization::write(strFile, aOptions, &strError))
            qWarning() << "small sample not written:" << strError;
    }
    return strFile;
}
} // namespace

// Loads files through one Databases object that all its tests share. cleanup empties it after each
// test, and the exact counts of open databases in the tests depend on that.
class TestLoading : public QObject
{
    Q_OBJECT

private slots:
    // The recorded prompts are cleared so that a test looking at the last prompt finds its own and
    // not one left by the test before.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }
    void cleanup()
    {
        // Closing may leave objects waiting for their deferred deletion; they are flushed right
        // after, so that nothing of this test's databases reaches into the next one.
        aDatabases.closeAll();
        flushDeletions();
    }

    void sampleLoadsWithAllItemsAndRelations()
    {
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(sampleFile());
        QVERIFY(pOrgaDB);
        QVERIFY(pOrgaDB->isValid());
        QCOMPARE(pOrgaDB->getTitle(), QStringLiteral("Quillmont Sample Organisation"));
        // The counts are what the sample writer makes with its default options, as sampleFile sets
        // none. Whoever changes those defaults has to change these numbers as well.
        QCOMPARE(pOrgaDB->getPersons().count(), 300);
        QCOMPARE(pOrgaDB->getDepartments().count(), 31);
        QCOMPARE(pOrgaDB->getWorkgroups().count(), 6);
        QCOMPARE(pOrgaDB->getRoles().count(), 3);
        QCOMPARE(pOrgaDB->getMaterials().count(), 12);
        QVERIFY(!pOrgaDB->isLoading());
        QCOMPARE(pOrgaDB->getBuildNumber(), -1);
        QCOMPARE(pOrgaDB->getLanguage(), 31);
        QVERIFY(pOrgaDB->getLastMissingNames().isEmpty());

        // The department tree: every department but the top has its parent.
        Department* pBoard = pOrgaDB->getDepartmentBySortKey(QStringLiteral("Board"));
        QVERIFY(pBoard);
        QVERIFY(!pBoard->hasParentDepartment());
        // With 31 departments and Board the one without a parent, 30 must remain. A parent path
        // that failed to resolve would leave a second root and give 29.
        int iWithParent = 0;
        for (Item* pItem : pOrgaDB->getDepartments().getMembersAsList(false))
            iWithParent += static_cast<Department*>(pItem)->hasParentDepartment() ? 1 : 0;
        QCOMPARE(iWithParent, 30);

        // Memberships are pointers now, seen from both sides.
        Person* pAnna = pOrgaDB->getPersonByFullName(QStringLiteral("Anna Albrecht"), true);
        QVERIFY(pAnna);
        QCOMPARE(pAnna->getDepartments().count(), 1);
        QVERIFY(pBoard->getMembers().hasMember(pAnna) || pAnna->getDepartments().hasMember(pBoard));
        QVERIFY(pAnna->getWorkgroups().count() == 1);
        // Taking the first entry needs the count check just before it: a failed QVERIFY leaves the
        // test function, so at(0) is not reached with an empty list.
        Workgroup* pTeam = static_cast<Workgroup*>(pAnna->getWorkgroups().at(0));
        QCOMPARE(pTeam->getName(false, false, false), QStringLiteral("Team a"));
        QVERIFY(pTeam->getMembers().hasMember(pAnna));
        // Workgroup parents from the stored paths.
        Workgroup* pTeamB = pOrgaDB->getWorkgroupByName(QStringLiteral("Team b"));
        QVERIFY(pTeamB);
        QVERIFY(pTeamB->hasThisParentWorkgroup(pTeam));
        // Workgroup colours as written (an unreadable one comes back grey).
        QCOMPARE(pTeam->getBkdColor().rgb(), QColor::fromHsv(0, 60, 250).rgb());
        QCOMPARE(pAnna->getRoles().count(), 1);
        QVERIFY(pAnna->getKeywordsAsStringList(false).count() >= 1);
        QVERIFY(!pAnna->getPhoto(false, false, false).isNull());
        // Material resources joined their departments.
        Material* pMaterial = static_cast<Material*>(pOrgaDB->getMaterials().at(0));
        QCOMPARE(pMaterial->getDepartmentsAsArray().size(), 1);
    }

    // Loads a fixture with three nested departments and some names that belong to nothing. The
    // names that resolve must become links, and those that do not must turn up in the database's
    // list of missing names.
    void unitsAreReadAsDepartmentsAndMissingNamesCollected()
    {
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(dataFile(QStringLiteral("units.xml")));
        QVERIFY(pOrgaDB);
        QCOMPARE(pOrgaDB->getDepartments().count(), 3);
        // The sort key of a department is its path from the top, joined by backslashes, so East is
        // found by all three levels and its parent by the same key without the last part.
        Department* pEast = pOrgaDB->getDepartmentBySortKey(QStringLiteral("Head Office\\Sales\\East"));
        QVERIFY(pEast);
        QCOMPARE(pEast->getParentDepartment(), pOrgaDB->getDepartmentBySortKey(QStringLiteral("Head Office\\Sales")));
        Person* pAda = pOrgaDB->getPersonByFullName(QStringLiteral("ada lindqvist"), true);
        QVERIFY(pAda);
        QVERIFY(pAda->getDepartments().hasMember(pEast));
        // The workgroup name differs in case only: it resolves.
        QCOMPARE(pAda->getWorkgroups().count(), 1);
        const QStringList strListMissing = pOrgaDB->getLastMissingNames();
        QVERIFY2(strListMissing.contains(QStringLiteral("Ghost Squad")), qPrintable(strListMissing.join(", ")));
        QVERIFY(strListMissing.contains(QStringLiteral("Phantom Role")));
        // filter matches parts of a string, so this finds the entry whatever path surrounds the
        // word, and the size of 1 shows that it is listed once. The two checks before it ask for
        // the exact name.
        QVERIFY(strListMissing.filter(QStringLiteral("Nowhere")).size() == 1);
    }

    // A load that fails returns null and leaves the list of open databases as it was, both for a
    // file that cannot be parsed and for one that is not there. The prompt is checked before the
    // second load, so that it surely belongs to the first.
    void brokenFileIsReportedAndNotListed()
    {
        QVERIFY(!aDatabases.loadXMLDatabase(dataFile(QStringLiteral("broken.xml"))));
        QCOMPARE(aDatabases.count(), 0);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Reading XML File Failed"));
        QVERIFY(TestSupport::prompts().last().strText.contains(QStringLiteral("broken.xml")));
        QVERIFY(!aDatabases.loadXMLDatabase(dataFile(QStringLiteral("does-not-exist.xml"))));
        QCOMPARE(aDatabases.count(), 0);
    }

    void openDatabaseIsFoundAndNotLoadedTwice()
    {
        const QString strFile = dataFile(QStringLiteral("units.xml"));
        OrganizationDB* pFirst = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pFirst);
        QCOMPARE(aDatabases.pCurrentOrgaDB, pFirst);
        // The same file by another spelling of its path.
        const QString strOther = QFileInfo(strFile).absolutePath() + QStringLiteral("/./../data/units.xml");
        QCOMPARE(aDatabases.loadXMLDatabase(strOther), pFirst);
        QCOMPARE(aDatabases.count(), 1);
        // The path and the interface type decide here: the extra name x.fil does not hinder the
        // match, while the same path asked for with INTF_NOTES in the next check finds nothing.
        QCOMPARE(aDatabases.getDatabaseObject(QString(), strFile, QString(), QStringLiteral("x.fil"), INTF_XML), pFirst);
        QVERIFY(!aDatabases.getDatabaseObject(QString(), strFile, QString(), QString(), INTF_NOTES));
        QVERIFY(aDatabases.isADatabaseWithThisTitleLoaded(QStringLiteral("UNITS fixture")));

        OrganizationDB* pSecond = aDatabases.loadXMLDatabase(sampleFile());
        QVERIFY(pSecond && pSecond != pFirst);
        QCOMPARE(aDatabases.count(), 2);
        // A null database is accepted and reported as success, and closing everything must still
        // work after it.
        QVERIFY(aDatabases.removeDatabase(nullptr));
        QVERIFY(aDatabases.closeAll());
        QCOMPARE(aDatabases.count(), 0);
        // The current database has to be reset along with the list, or the pointer would go on
        // naming a closed database.
        QVERIFY(!aDatabases.pCurrentOrgaDB);
    }

    // A free title is made by appending a number: the first keeps the plain name, the next two get
    // :2 and :3. Asking for INTF_NOTES still yields a database with the XML interface, which is
    // why the first one takes part in the same numbering.
    void newDatabasesGetFreeTitles()
    {
        OrganizationDB* pFirst = aDatabases.createNewDatabase(INTF_NOTES);
        OrganizationDB* pSecond = aDatabases.createNewDatabase(INTF_XML);
        OrganizationDB* pThird = aDatabases.createNewDatabase(INTF_XML);
        QVERIFY(pFirst && pSecond && pThird);
        QCOMPARE(pFirst->getInterfaceType(), INTF_XML);
        QVERIFY(pFirst->isNew());
        QCOMPARE(pFirst->getTitle(), QStringLiteral("New XML Database"));
        QCOMPARE(pSecond->getTitle(), QStringLiteral("New XML Database:2"));
        QCOMPARE(pThird->getTitle(), QStringLiteral("New XML Database:3"));
        QCOMPARE(aDatabases.count(), 3);
    }

    void serverAndPathAreSplitOnce()
    {
        QString strServer;
        QString strPath;
        // The double exclamation mark separates server and path. The single one in org!1.nsf
        // belongs to the path and must not split it again.
        Databases::splitServerAndPath(QStringLiteral("srv!!apps\\org!1.nsf"), &strServer, &strPath);
        QCOMPARE(strServer, QStringLiteral("srv"));
        QCOMPARE(strPath, QStringLiteral("apps\\org!1.nsf"));
        // The same variables are used again on purpose: strServer still holds srv from the first
        // call, so the check for empty shows that a path without a server clears it.
        Databases::splitServerAndPath(QStringLiteral("local.nsf"), &strServer, &strPath);
        QVERIFY(strServer.isEmpty());
        QCOMPARE(strPath, QStringLiteral("local.nsf"));
    }

    // The workgroups' positions in the workgroup graph are written with the
    // workgroups and read back where they were, also the position of a
    // workgroup made in the slot that a gone one left.
    void workgroupPositionsSurviveASaveAndAReload()
    {
        const QString strFile =
            TestSupport::newEmptyDir(QStringLiteral("positions")) + QStringLiteral("/positions.xml");
        // The positions expected after the reload. Sub is placed at (300, 200) and then moved by
        // (-20, 15), which gives (280, 215). Unplaced is not moved and has to come back at the
        // origin.
        const QMap<QString, QPoint> aMapPlaced{{QStringLiteral("Top"), QPoint(120, 40)},
                                               {QStringLiteral("Sub"), QPoint(280, 215)},
                                               {QStringLiteral("Reused"), QPoint(-5, 12)},
                                               {QStringLiteral("Unplaced"), QPoint(0, 0)}};
        {
            // The writing database lives in this block alone, so it is destroyed before the file
            // is read back and the reload cannot profit from anything still in memory.
            OrganizationDB aDB(nullptr, nullptr, true, true);
            aDB.setPath(strFile);
            aDB.setTitle(QStringLiteral("Positions"));
            Workgroup* pTop = aDB.createAWorkgroup(QStringLiteral("Top"), {}, 0, QString(), nullptr, false, false);
            Workgroup* pSub = aDB.createAWorkgroup(QStringLiteral("Sub"), {}, 0, QString(), pTop, false, false);
            QVERIFY(pTop && pSub);
            pTop->moveTo(QPoint(120, 40));
            pSub->moveTo(QPoint(300, 200));
            pSub->move(-20, 15);
            const QPoint* pGoneSlot = nullptr;
            {
                // This workgroup lives on the stack and gives its position slot back at the end of
                // the block. The far-off (999, 999) is there to be recognised if it shows up
                // later. The address is kept for comparison and not read through afterwards.
                Workgroup aGone(&aDB, QStringLiteral("Gone"), 0);
                aGone.moveTo(QPoint(999, 999));
                pGoneSlot = aGone.getPositionAddress();
            }
            Workgroup* pReused =
                aDB.createAWorkgroup(QStringLiteral("Reused"), {}, 0, QString(), nullptr, false, false);
            // The next workgroup has to get the very slot just given back, otherwise the check
            // after this one would prove nothing. No other workgroup may therefore be created
            // between the two.
            QVERIFY(pReused && pReused->getPositionAddress() == pGoneSlot);
            // A reused slot must start at the origin. If it were not reset, the new workgroup
            // would appear at (999, 999), where the gone one stood.
            QCOMPARE(pReused->getPosition(), QPoint(0, 0));
            pReused->moveTo(QPoint(-5, 12));
            QVERIFY(aDB.createAWorkgroup(QStringLiteral("Unplaced"), {}, 0, QString(), nullptr, false, false));
            QVERIFY(aDB.save(false));
        }
        flushDeletions();
        // A Databases object of its own reads the file, apart from the one the class shares, so
        // the test also has to close it and flush the deletions itself.
        Databases aReload;
        OrganizationDB* pLoaded = aReload.loadXMLDatabase(strFile);
        QVERIFY(pLoaded);
        for (auto it = aMapPlaced.cbegin(); it != aMapPlaced.cend(); ++it)
        {
            const Workgroup* pWorkgroup = pLoaded->getWorkgroupByName(it.key());
            QVERIFY2(pWorkgroup, qPrintable(it.key()));
            QCOMPARE(pWorkgroup->getPosition(), it.value());
            // Loading sets the positions without marking anything changed.
            QVERIFY2(!pWorkgroup->isDirty(), qPrintable(it.key()));
        }
        QVERIFY(aReload.closeAll());
        flushDeletions();
    }

    // Shows what each look-up accepts. Workgroups, roles and materials are found whatever the
    // case, but only by the whole name: Team alone does not find Team a. Department sort keys are
    // compared with their case, so a small b in board finds nothing.
    void lookupsFindByOrderedSearch()
    {
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(sampleFile());
        QVERIFY(pOrgaDB);
        QVERIFY(pOrgaDB->getWorkgroupByName(QStringLiteral("TEAM B")));
        QVERIFY(!pOrgaDB->getWorkgroupByName(QStringLiteral("Team")));
        QVERIFY(pOrgaDB->getRoleByName(QStringLiteral("mentor/lindholm")));
        QVERIFY(pOrgaDB->getMaterialByName(QStringLiteral("projector B")));
        QVERIFY(pOrgaDB->getDepartmentBySortKey(QStringLiteral("Board\\Finance c")));
        QVERIFY(!pOrgaDB->getDepartmentBySortKey(QStringLiteral("board\\finance c")));
        // The name index follows a renamed person.
        Person* pAnna = pOrgaDB->getPersonByFullName(QStringLiteral("Anna Albrecht"), true);
        QVERIFY(pAnna);
        // The rename must take the old name out of the index as well as put the new one in, so
        // both are asked for. The last look-up uses small letters, as persons are found regardless
        // of case.
        QVERIFY(pAnna->setFullNames(QStringList{QStringLiteral("Anna Albrecht-Berg")}, false));
        QVERIFY(!pOrgaDB->getPersonByFullName(QStringLiteral("Anna Albrecht"), true));
        QCOMPARE(pOrgaDB->getPersonByFullName(QStringLiteral("anna albrecht-berg"), true), pAnna);
    }

private:
    Databases aDatabases;
};

// Works on the record of names that a load could not resolve: how it is collected, and how the
// dialog or a direct call turns its entries into real items. No file is needed for most of it;
// init builds a database in memory with one department.
class TestMissingObjects : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
        pMissing = std::make_unique<MissingObjectsOnStart>(pOrgaDB.get());
        // The pointer is borrowed from the database and set anew for each test. It must not be
        // used once cleanup has reset pOrgaDB.
        pSales = pOrgaDB->createADepartment(QStringLiteral("Sales"), false, QString(), true, false, nullptr, QString());
        QVERIFY(pSales);
    }
    void cleanup()
    {
        // pMissing was built with the database's raw pointer, so it has to go first; the other
        // order would leave it pointing at a destroyed database.
        pMissing.reset();
        pOrgaDB.reset();
    }

    void recordingMergesNamesAndReferrers()
    {
        // Leading semicolons are dropped and case is ignored, so ;;Gone and gone become one entry
        // that keeps the first spelling, Gone. The persons naming it are merged alike: adam adds
        // nothing to Adam, and Adam is listed before Zoe although recorded later.
        pMissing->insertDepartmentsReferencedByPerson({QStringLiteral(";;Gone")}, {}, QStringLiteral("Zoe"));
        pMissing->insertDepartmentsReferencedByPerson({QStringLiteral("gone")}, {}, QStringLiteral("Adam"));
        pMissing->insertDepartmentsReferencedByPerson({QStringLiteral("gone")}, {}, QStringLiteral("adam"));
        pMissing->insertRefByWorkgroup(QStringLiteral("Nobody"), QStringLiteral("Team"), true, false, false);
        // An empty name must not make an entry, which the two names in the next check confirm.
        pMissing->insertRefByWorkgroup(QString(), QStringLiteral("Team"), true, false, false);
        QCOMPARE(pMissing->getNamesInOrder(), (QStringList{"Gone", "Nobody"}));
        QCOMPARE(pMissing->getThisObject(QStringLiteral("GONE"))->getDepartmentMembers(),
                 (QStringList{"Adam", "Zoe"}));
        QListWidget aDetails;
        pMissing->displayReferencesOfThisItem(QStringLiteral("Nobody"), &aDetails);
        QCOMPARE(aDetails.count(), 1);
        QCOMPARE(aDetails.item(0)->text(), QStringLiteral("Member of workgroup 'Team'"));
    }

    // Walks one dialog through its actions in an order that matters: the persons are defined
    // first, so that Ann exists when the role she refers to is created and can be linked to it.
    // The list shrinks from four entries to two, one and none.
    void dialogDefinesRenamesAndRemoves()
    {
        pMissing->insertRefByDepartment(QStringLiteral("Ann Ghost"), pSales->getNameAndPath(), true, false, false);
        pMissing->insertRefByDepartment(QStringLiteral("Bo Ghost"), pSales->getNameAndPath(), true, false, false);
        pMissing->insertRolesReferencedByPerson({QStringLiteral("Auditor/Finance")}, QStringLiteral("Ann Ghost"));
        pMissing->insertWorkgroupsReferencedByPerson({QStringLiteral("Old Team")}, QStringLiteral("Bo Ghost"), false);
        DlgMissingOnStart aDialog(nullptr, pMissing.get());
        QListWidget* pList = aDialog.getMissingList();
        QCOMPARE(pList->count(), 4);
        QVERIFY(!aDialog.getPersonButton()->isEnabled());
        // isHidden is asked because the test does not show the dialog: isVisible would be false
        // for every button in it, hidden or not.
        QVERIFY(aDialog.getServerButton()->isHidden());

        // Two persons at once.
        pList->findItems(QStringLiteral("Ann Ghost"), Qt::MatchExactly).first()->setSelected(true);
        QVERIFY(aDialog.getNewNameEdit()->isEnabled());
        QCOMPARE(aDialog.getNewNameEdit()->text(), QStringLiteral("Ann Ghost"));
        QCOMPARE(aDialog.getDetailsList()->count(), 1);
        // The first item stays selected, so two are now. A new name can be given to one entry at a
        // time, hence the edit is disabled, while defining as persons works on both.
        pList->findItems(QStringLiteral("Bo Ghost"), Qt::MatchExactly).first()->setSelected(true);
        QVERIFY(!aDialog.getNewNameEdit()->isEnabled());
        aDialog.getPersonButton()->click();
        // Both persons leave the list, 4 - 2 = 2, and nothing stays selected, so the button is
        // disabled again. Each of them must now exist in the database.
        QCOMPARE(pList->count(), 2);
        QVERIFY(!aDialog.getPersonButton()->isEnabled());
        Person* pAnn = pOrgaDB->getPersonByFullName(QStringLiteral("Ann Ghost"), true);
        QVERIFY(pAnn);
        QVERIFY(pAnn->isNew());
        // The recorded reference is turned into a real link: Sales had named Ann as a member, so
        // she has to be one once she is defined.
        QVERIFY(pSales->getMembers().hasMember(pAnn));
        QVERIFY(pOrgaDB->getPersonByFullName(QStringLiteral("Bo Ghost"), true));

        // Renamed, then defined under the new name; its holder is linked.
        pList->findItems(QStringLiteral("Auditor/Finance"), Qt::MatchExactly).first()->setSelected(true);
        aDialog.getNewNameEdit()->setText(QStringLiteral("Auditor/Sales"));
        // The handler is called directly, so the test does not rest on which signal of the edit
        // reaches it: setText emits textChanged but not textEdited.
        aDialog.nameModifiedHdl(QString());
        QVERIFY(!aDialog.getConfirmButton()->isHidden());
        aDialog.getConfirmButton()->click();
        QVERIFY(pList->findItems(QStringLiteral("Auditor/Sales"), Qt::MatchExactly).size() == 1);
        pList->findItems(QStringLiteral("Auditor/Sales"), Qt::MatchExactly).first()->setSelected(true);
        aDialog.getRoleButton()->click();
        Role* pRole = pOrgaDB->getRoleByName(QStringLiteral("Auditor/Sales"));
        QVERIFY(pRole);
        // Ann had referred to the role by its old name, Auditor/Finance. The reference has to
        // follow the rename, or the role would be created with nobody holding it.
        QVERIFY(pAnn->getRoles().hasMember(pRole));

        // Removed: the entry leaves, nothing is created.
        pList->item(0)->setSelected(true);
        aDialog.getRemoveButton()->click();
        QCOMPARE(pList->count(), 0);
        QVERIFY(!pOrgaDB->getWorkgroupByName(QStringLiteral("Old Team")));
    }

    // A missing name defined as a person who is member and manager of one
    // department (and member of another): the person lists what the
    // departments list, also after a save and a reload.
    void definedPersonAgreesWithItsDepartments_data()
    {
        QTest::addColumn<bool>("bSeveral");
        QTest::newRow("several departments allowed") << true;
        QTest::newRow("one department") << false;
    }

    void definedPersonAgreesWithItsDepartments()
    {
        QFETCH(bool, bSeveral);
        // The setting is written before the database is built and the person defined, as it
        // decides how many departments she may join. init resets the settings for each row, so the
        // rows do not influence each other.
        MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(bSeveral);
        const QString strFile = TestSupport::newEmptyDir(QStringLiteral("defined")) + QStringLiteral("/defined.xml");
        {
            OrganizationDB aDB(nullptr, nullptr, true, true);
            aDB.setPath(strFile);
            aDB.setTitle(QStringLiteral("Defined"));
            Department* pBoard = aDB.createADepartment(QStringLiteral("Board"), false, QString(), true, false,
                                                       nullptr, QString());
            Department* pLab =
                aDB.createADepartment(QStringLiteral("Lab"), false, QString(), true, false, nullptr, QString());
            QVERIFY(pBoard && pLab);
            MissingObjectsOnStart aMissing(&aDB);
            // As the departments' records named her: member and manager of
            // Board, member of Lab.
            const QString strAnn = QStringLiteral("Ann Ghost");
            // The three flags tell how the department names the person: the first stands for
            // member, the second for manager. Board is recorded before Lab, and where one
            // department is allowed, Board is the one that has to remain.
            aMissing.insertRefByDepartment(strAnn, QStringLiteral("Board"), true, false, false);
            aMissing.insertRefByDepartment(strAnn, QStringLiteral("Board"), false, true, false);
            aMissing.insertRefByDepartment(strAnn, QStringLiteral("Lab"), true, false, false);
            QVERIFY(aMissing.defineAsPerson(nullptr, QStringLiteral("Ann Ghost")));
            Person* pAnn = aDB.getPersonByFullName(QStringLiteral("Ann Ghost"), true);
            QVERIFY(pAnn);
            // The same check runs here and again after the reload, so a failure tells whether
            // defining the person or writing and reading her went wrong.
            QVERIFY(bothSidesAgree(&aDB, pAnn, bSeveral));
            QVERIFY(aDB.save(false));
        }
        flushDeletions();
        Databases aReload;
        OrganizationDB* pLoaded = aReload.loadXMLDatabase(strFile);
        QVERIFY(pLoaded);
        Person* pAnn = pLoaded->getPersonByFullName(QStringLiteral("Ann Ghost"), true);
        QVERIFY(pAnn);
        QVERIFY(bothSidesAgree(pLoaded, pAnn, bSeveral));
        QVERIFY(aReload.closeAll());
        flushDeletions();
    }

    // The record is empty, so there is nothing to rename when the handler is called. The failure
    // has to reach the user as a prompt instead of passing silently.
    void failedRenameIsShown()
    {
        DlgMissingOnStart aDialog(nullptr, pMissing.get());
        aDialog.confirmNameHdl();
        QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The item could not be renamed."));
    }

private:
    // Ann is member and manager of Board and, where several departments are
    // allowed, member of Lab: on her side and on the departments'.
    static bool bothSidesAgree(OrganizationDB* pDB, Person* pAnn, bool bSeveral)
    {
        // The departments are looked up by key in the database passed in, because the same check
        // is made on the written database and on the reloaded one, whose objects are different.
        Department* pBoard = pDB->getDepartmentBySortKey(QStringLiteral("Board"));
        Department* pLab = pDB->getDepartmentBySortKey(QStringLiteral("Lab"));
        if (!pBoard || !pLab)
            return false;
        const bool bBoard = pAnn->getDepartments().hasMember(pBoard) && pBoard->getMembers().hasMember(pAnn) &&
                            pAnn->getManagedDepartments().hasMember(pBoard) && pBoard->getManager() == pAnn;
        // Comparing with bSeveral covers both rows at once: with true, Ann must be in Lab on both
        // sides, with false on neither. In either case Lab has no manager and Ann does not list it
        // as managed.
        const bool bLab = pAnn->getDepartments().hasMember(pLab) == bSeveral &&
                          pLab->getMembers().hasMember(pAnn) == bSeveral && !pLab->hasManager() &&
                          !pAnn->getManagedDepartments().hasMember(pLab);
        if (!bBoard || !bLab)
            qWarning() << "departments" << pAnn->getDepartments().getMembersAsStringList(true, true, false)
                       << "managed" << pAnn->getManagedDepartments().getMembersAsStringList(true, true, false)
                       << "Board members" << pBoard->getMembers().getMembersAsStringList(true, false, false)
                       << "Lab members" << pLab->getMembers().getMembersAsStringList(true, false, false);
        // The counts catch doubles that hasMember would not notice. Ann was recorded for Board
        // twice, as member and as manager, yet Board may appear once: two departments with Lab,
        // one without, and one managed department in both rows.
        return bBoard && bLab && pAnn->getDepartments().count() == (bSeveral ? 2 : 1) &&
               pAnn->getManagedDepartments().count() == 1;
    }

    // Members are destroyed in reverse order of declaration, so pMissing goes before the database
    // it points to here too, as in cleanup.
    std::unique_ptr<OrganizationDB> pOrgaDB;
    std::unique_ptr<MissingObjectsOnStart> pMissing;
    Department* pSales = nullptr;
};

// Loading with the main window there: its progress bar, wait state and
// Cancel action during a load and after it, and the recent databases.
class TestLoadingInTheMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        // pAppWin is a global that other code may reach, so the one in place is remembered and put
        // back after each test. The new window is entered only when it is fully built.
        pOldAppWin = pAppWin;
        pWindow = std::make_unique<AppWin>();
        pAppWin = pWindow.get();
    }
    void cleanup()
    {
        // The databases are closed while the window still exists and pAppWin still names it. The
        // global is restored before the window is destroyed, so that it does not point to a window
        // being torn down, and the last flush takes what that destruction posted.
        aDatabases.closeAll();
        flushDeletions();
        pAppWin = pOldAppWin;
        pWindow.reset();
        flushDeletions();
    }

    // Follows the list through opening, showing again and reopening. Opening both files gives two
    // entries with the larger sample in front; after closing all and loading the small one again
    // there are still two, with the small one in front.
    void openedDatabasesEnterTheRecentList()
    {
        const QString strSmall = smallSampleFile();
        OrganizationDB* pSmall = aDatabases.loadXMLDatabase(strSmall);
        QVERIFY(pSmall);
        // RecentThings is built anew for each look, so no check depends on an object made before
        // the load it is about.
        QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), 1);
        const RecentThing aEntry(RecentThings(HGT_RECENT_DATABASES).getEntry(0), HGT_RECENT_DATABASES);
        QCOMPARE(aEntry.getType(), DESKTOP_ITEM_DATABASE);
        QCOMPARE(aEntry.getInterfaceType(), INTF_XML);
        QCOMPARE(aEntry.getPath(), pSmall->getPath(true, false));
        QCOMPARE(aEntry.getTitle(), QStringLiteral("Small Sample"));

        // A second database comes first; one that is open already is only
        // shown, and a database opened again moves to the front, not doubled.
        QVERIFY(aDatabases.loadXMLDatabase(sampleFile()));
        QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), 2);
        QCOMPARE(RecentThing(RecentThings(HGT_RECENT_DATABASES).getEntry(0), HGT_RECENT_DATABASES).getTitle(),
                 QStringLiteral("Quillmont Sample Organisation"));
        QCOMPARE(aDatabases.loadXMLDatabase(strSmall), pSmall);
        QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), 2);
        QVERIFY(aDatabases.closeAll());
        flushDeletions();
        QVERIFY(aDatabases.loadXMLDatabase(strSmall));
        QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), 2);
        QCOMPARE(RecentThing(RecentThings(HGT_RECENT_DATABASES).getEntry(0), HGT_RECENT_DATABASES).getTitle(),
                 QStringLiteral("Small Sample"));
    }

    // The samples use only statuses they have labels for: the person
    // table of each shows every status, and nothing is logged as wrong.
    void theSamplesPersonTableLogsNoError_data()
    {
        QTest::addColumn<QString>("strFile");
        // The call writes the sample while the rows are being set up, if no earlier test has done
        // so. The other row reads a file of the source tree, which the test must leave unchanged.
        QTest::newRow("the generated sample") << sampleFile();
        QTest::newRow("the bundled sample") << QStringLiteral(QM_SOURCE_DIR "/samples/Sample.xml");
    }

    void theSamplesPersonTableLogsNoError()
    {
        QFETCH(QString, strFile);
        // The capture has to stand before the load, so that messages from reading the file are
        // caught along with those from building and painting the table.
        LogCapture aLog;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pOrgaDB);
        ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
        QVERIFY(pExplorerMDI);
        QVERIFY(pExplorerMDI->showThis(nullptr, EWT_PERSON_TABLE, false, false, HGT_NONE, false));
        pExplorerMDI->resize(1200, 800);
        // grab renders the widget into a pixmap without a window on the screen. This makes the
        // table paint its cells, so that errors logged while painting are caught too; the size set
        // before gives it room for many rows.
        pExplorerMDI->grab();
        for (Item* pItem : pOrgaDB->getPersons().getMembersAsList())
        {
            const Person* pPerson = static_cast<Person*>(pItem);
            QVERIFY2(!pPerson->getStatus4Display().isEmpty(), qPrintable(pPerson->getFirstFullName()));
        }
        QVERIFY2(aLog.errors().isEmpty(), qPrintable(aLog.errors().join(QLatin1Char('\n'))));
        // Other warnings are allowed here; one that mentions a status in any spelling of its case
        // fails the test. Errors are not tolerated at all.
        for (const QString& strWarning : aLog.warnings())
            QVERIFY2(!strWarning.contains(QStringLiteral("status"), Qt::CaseInsensitive), qPrintable(strWarning));
    }

    // A completed write leaves no list of pending pictures beside the file.
    void aWrittenSampleLeavesNoPendingJournal()
    {
        const QString strFile = TestSupport::newEmptyDir(QStringLiteral("journal")) + QStringLiteral("/Photos.xml");
        SampleOrganizationOptions aOptions;
        aOptions.iPersons = 30;
        aOptions.iPhotos = 5;
        QString strError;
        QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
        // An empty folder already counts 2, as QDir counts the entries . and .. as well. More than
        // 2 therefore means that pictures were really written and a journal could have been
        // needed.
        QVERIFY(QDir(QFileInfo(strFile).absolutePath() + QStringLiteral("/Photos")).count() > 2);
        QVERIFY(!XMLPictureJournal::exists(strFile));
        // Looks at the folder itself, besides asking XMLPictureJournal, so that a leftover with
        // pending in its name is found even where exists does not see it.
        QVERIFY(QDir(QFileInfo(strFile).absolutePath()).entryList({QStringLiteral("*pending*")}, QDir::Files).isEmpty());
    }

    void loadingEndsWithoutBarWaitOrCancel_data()
    {
        QTest::addColumn<QString>("strFile");
        QTest::addColumn<bool>("bCancelInPersons");
        QTest::addColumn<bool>("bLoaded");
        QTest::addColumn<QString>("strLastPrompt");
        // An empty last column means that the prompt is not checked for that row, not that there
        // must be none.
        QTest::newRow("loaded") << sampleFile() << false << true << QString();
        QTest::newRow("cancelled while persons load")
            << sampleFile() << true << false << QStringLiteral("Loading Canceled...");
        QTest::newRow("broken file") << dataFile(QStringLiteral("broken.xml")) << false << false
                                     << QStringLiteral("Reading XML File Failed");
        QTest::newRow("missing file") << dataFile(QStringLiteral("does-not-exist.xml")) << false << false
                                      << QString();
    }

    // Runs one load per row and expects the same state of the window after each outcome: no bar,
    // Cancel disabled and no wait cursor. A path through the load that returns early without
    // tidying up fails here.
    void loadingEndsWithoutBarWaitOrCancel()
    {
        QFETCH(QString, strFile);
        QFETCH(bool, bCancelInPersons);
        QFETCH(bool, bLoaded);
        QFETCH(QString, strLastPrompt);
        QProgressBar* pBar = pWindow->findChild<QProgressBar*>();
        QVERIFY(pBar);
        QAction* pCancel = pWindow->getCancelAction();
        QVERIFY(pCancel);
        QCOMPARE(pCancel->statusTip(), QStringLiteral("Cancel current action"));

        // Looks at the window whenever the load lets events run, and presses
        // Cancel once the persons' bar is up when the row asks for it.
        bool bPersonsBarSeen = false;
        bool bCancelOnWithBar = false;
        QTimer aWatcher;
        // A timer with interval 0 fires whenever events are handled. loadXMLDatabase blocks this
        // function, so the watcher gets its turn only when the load itself lets events run, which
        // is part of what is tested.
        aWatcher.setInterval(0);
        connect(&aWatcher, &QTimer::timeout, this, [&]() {
            if (bPersonsBarSeen || !pWindow->isProgressBarVisible() ||
                !pBar->format().startsWith(QStringLiteral("Loading persons...")))
                return;
            // Set before Cancel is triggered, so that the watcher acts once, even if the trigger
            // lets further events run. The state of the action is also taken before the trigger,
            // because cancelling may change it.
            bPersonsBarSeen = true;
            bCancelOnWithBar = pCancel->isEnabled();
            if (bCancelInPersons)
                pCancel->trigger();
        });
        aWatcher.start();
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        aWatcher.stop();

        QCOMPARE(pOrgaDB != nullptr, bLoaded);
        QCOMPARE(aDatabases.count(), bLoaded ? 1 : 0);
        QVERIFY(!pWindow->isProgressBarVisible());
        QVERIFY(!pCancel->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        if (!strLastPrompt.isEmpty())
            QCOMPARE(TestSupport::prompts().last().strTitle, strLastPrompt);
        // Both rows with the sample must have shown the persons' bar, the cancelled one too, since
        // Cancel is pressed from there. The other rows fail before that and are left out.
        if (strFile == sampleFile())
        {
            QVERIFY(bPersonsBarSeen);
            QVERIFY(bCancelOnWithBar);
        }
        // Only a database that loaded is remembered; a cancel stays noted
        // until the next load clears it.
        QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), bLoaded ? 1 : 0);
        QCOMPARE(pWindow->bCancelRequested, bCancelInPersons);
    }

    // The bundled sample shows the workgroup graph and the relation graphs
    // of countries and languages with something in them: its workgroups in
    // three levels, unplaced, with both tile layouts, a manager with two
    // stand-ins and a photo; countries and languages on departments and
    // persons. The generated sample of the tests and benchmarks keeps its
    // own shape, without countries and languages.
    void theBundledSampleHasItsWorkgroupTreeCountriesAndLanguages()
    {
        // The window's countries and languages are filled before the load, and the country looked
        // up further down comes from the same window.
        pWindow->initializeCountries();
        pWindow->initializeLanguages();
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(QStringLiteral(QM_SOURCE_DIR "/samples/Sample.xml"));
        QVERIFY(pOrgaDB);
        const QList<Item*> aListWorkgroups = pOrgaDB->getWorkgroupsAsList(false, false);
        QCOMPARE(aListWorkgroups.count(), 20);
        QMap<int, int> aMapLevels;
        int iManaged = 0;
        int iWithPhoto = 0;
        // Workgroups with up to 26 members count in iFew, those with 27 or more in iMany. Both
        // must occur for the sample to show both tile layouts.
        int iFew = 0;
        int iMany = 0;
        for (Item* pItem : aListWorkgroups)
        {
            const Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
            const QString strName = pWorkgroup->getName(false, false, false);
            QVERIFY2(pWorkgroup->getParentWorkgroups().count() <= 1, qPrintable(strName));
            // The level is found by climbing from parent to parent: a top workgroup stays at 1,
            // one with a parent and a grandparent takes two steps and gets 3. Following the first
            // parent is enough, as the check before allows one at most. The limit of 20, the
            // number of workgroups, ends the loop if the parents formed a circle; the level would
            // then be 21 and the check of the levels would fail.
            int iLevel = 1;
            for (const Workgroup* pUp = pWorkgroup; pUp->hasParentWorkgroups() && iLevel <= 20; ++iLevel)
                pUp = static_cast<const Workgroup*>(pUp->getParentWorkgroups().first());
            ++aMapLevels[iLevel];
            QCOMPARE(pWorkgroup->getPosition(), QPoint(0, 0));
            iManaged += pWorkgroup->getManager() ? 1 : 0;
            iWithPhoto += pWorkgroup->getPhoto(false, false, false).isNull() ? 0 : 1;
            (pWorkgroup->getMembers().count() < 27 ? iFew : iMany) += 1;
        }
        // The keys of a QMap come sorted, so this comparison demands each of the three levels and
        // rules out a deeper one.
        QCOMPARE(aMapLevels.keys(), QList<int>({1, 2, 3}));
        QCOMPARE(aMapLevels.value(1), 3);
        // Some workgroups have a manager and some have none, so that the graph shows both kinds.
        QVERIFY(iManaged > 1 && iManaged < aListWorkgroups.count());
        QCOMPARE(iWithPhoto, 1);
        QVERIFY(iFew > 0 && iMany > 0);
        const Workgroup* pFirst = pOrgaDB->getWorkgroupByName(QStringLiteral("Team a"));
        QVERIFY(pFirst && pFirst->getManager());
        QCOMPARE(pFirst->getStandIns().getPersons().count(), 2);
        QVERIFY(!pFirst->getStandIns().getPersons().contains(pFirst->getManager()));

        int iDepartmentsInCountries = 0;
        for (Item* pItem : pOrgaDB->getDepartments().getMembersAsList(false))
            iDepartmentsInCountries += pItem->getCountry() ? 1 : 0;
        int iPersonsInCountries = 0;
        int iSpeakers = 0;
        for (Item* pItem : pOrgaDB->getPersons().getMembersAsList(false))
        {
            iPersonsInCountries += pItem->getCountry() ? 1 : 0;
            iSpeakers += pItem->getLanguages().isEmpty() ? 0 : 1;
        }
        const int iPersons = pOrgaDB->getPersons().count();
        // The bounds leave out both ends: at least one department with a country and at least one
        // without. The same holds for the persons' countries and languages below; the count is
        // printed when a check fails.
        QVERIFY2(iDepartmentsInCountries > 0 && iDepartmentsInCountries < pOrgaDB->getDepartments().count(),
                 qPrintable(QString::number(iDepartmentsInCountries)));
        QVERIFY2(iPersonsInCountries > 0 && iPersonsInCountries < iPersons, qPrintable(QString::number(iPersonsInCountries)));
        QVERIFY2(iSpeakers > 0 && iSpeakers < iPersons, qPrintable(QString::number(iSpeakers)));
        // Countries are looked up by the QLocale value. One department that belongs to Germany is
        // enough for the check after the loop.
        Country* pGermany = pWindow->getCountries().getCountryById(QLocale::Germany);
        QVERIFY(pGermany);
        bool bGermanDepartment = false;
        for (Item* pItem : pOrgaDB->getDepartments().getMembersAsList(false))
            bGermanDepartment = bGermanDepartment || pItem->belongsToThisCountry(pGermany);
        QVERIFY(bGermanDepartment);

        // The generated sample is loaded beside the bundled one, which stays open. Its departments
        // and persons are checked in one joined list, and the sort key printed on failure tells
        // which item has a country or language.
        OrganizationDB* pGenerated = aDatabases.loadXMLDatabase(sampleFile());
        QVERIFY(pGenerated);
        QCOMPARE(pGenerated->getWorkgroups().count(), 6);
        for (Item* pItem : pGenerated->getDepartments().getMembersAsList(false) +
                               pGenerated->getPersons().getMembersAsList(false))
            QVERIFY2(!pItem->getCountry() && pItem->getLanguages().isEmpty(), qPrintable(pItem->getSortKey()));
    }

private:
    Databases aDatabases;
    std::unique_ptr<AppWin> pWindow;
    // Borrowed, not owned: it holds the window that pAppWin named before init, and cleanup puts it
    // back.
    AppWin* pOldAppWin = nullptr;
};

// The classes run in one process, so the sample files written once are reused across them. The moc
// file included after this is needed because classes with Q_OBJECT are defined in this source file
// and not in a header.
QM_TEST_MAIN_MULTI(TestLoading, TestMissingObjects, TestLoadingInTheMainWindow, TestLoadPasses, TestUnnamedRecords,
                   TestPictureTypeWarning, TestClosingMemory)

#include "tst_Loading.moc"
