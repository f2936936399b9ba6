/*
 * Checks what the passes over an organisation database show while they load, count, search or
 * save: their texts, the moves of the progress bar, and that timers still run meanwhile. Before
 * each test init() puts a hidden AppWin into pAppWin, and cleanup() closes the databases before it
 * restores the old pointer. Most tests load one sample file, written on first use and shared by
 * the whole run, so the tests that save write into a copy. Texts are gathered in two ways:
 * textsDuring() listens to the status bar, while BarWatcher reads the format of the progress bar
 * whenever its value changes.
 */
#include "tst_LoadPasses.h"

#include "ExplorerMDI/ExplorerMDI.h"

#include "TestSupport.h"

#include "SampleOrganization.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "Databases/Databases.h"
#include "Functions/Functions.h"
#include "ItemGroup/DepartmentGroup.h"
#include "ItemGroup/MaterialGroup.h"
#include "ItemGroup/PassProgress.h"
#include "ItemGroup/PersonGroup.h"
#include "ItemGroup/RoleGroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace
{
// The file is written on the first call and its path kept in a static, so later tests load the
// same file without writing it again. A test that saves must work on a copy, or it would change
// what the following tests load.
QString sampleFile()
{
    static QString strFile;
    if (strFile.isEmpty())
    {
        strFile = TestSupport::newEmptyDir(QStringLiteral("passes")) + QStringLiteral("/Sample.xml");
        SampleOrganizationOptions aOptions;
        aOptions.iPhotos = 0;
        QString strError;
        if (!SampleOrganization::write(strFile, aOptions, &strError))
            qWarning() << "sample not written:" << strError;
    }
    return strFile;
}

// Whether the texts hold these ones in this order (others may come between).
bool holdsInOrder(const QStringList& strListTexts, const QStringList& strListExpected, QString* pstrMissing)
{
    // The search for each text starts one past the previous hit, so a text expected twice must
    // also be shown twice. With the texts A, X, B the expected list A, B is found at 0 and 2; for
    // the list B, A the search for A starts at 3, fails, and A is reported as missing.
    int iFrom = 0;
    for (const QString& strExpected : strListExpected)
    {
        const int iFound = strListTexts.indexOf(strExpected, iFrom);
        if (iFound < 0)
        {
            *pstrMissing = strExpected;
            return false;
        }
        iFrom = iFound + 1;
    }
    return true;
}

// Records the text of the progress bar whenever a pass moves it (the window
// stays hidden in tests, so the bar is watched through its value).
class BarWatcher : public QObject
{
public:
    explicit BarWatcher(QProgressBar* pBar)
    {
        connect(pBar, &QProgressBar::valueChanged, this, [this, pBar]() {
            // The format is cut at the first "... " and the separator put back, so what follows it
            // makes no new entries: "Saving persons... 10%" and "Saving persons... 20%" both give
            // "Saving persons... ".
            const QString strText = pBar->format().section(QStringLiteral("... "), 0, 0) + QStringLiteral("... ");
            // The comparison is with the last entry only, so a text that comes back after another
            // one is recorded a second time.
            if (strListShown.isEmpty() || strListShown.last() != strText)
                strListShown.append(strText);
        });
    }
    QStringList strListShown;
};
} // namespace

// Constructor and destructor are defined here, where AppWin and Databases are complete types;
// std::unique_ptr needs the complete type to delete what it holds.
TestLoadPasses::TestLoadPasses() = default;
TestLoadPasses::~TestLoadPasses() = default;

void TestLoadPasses::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    // The previous pointer is kept for cleanup(). The new window must be in place before a test
    // loads anything, because the tests listen to the status bar and the progress bar of this very
    // window.
    pOldAppWin = pAppWin;
    pWindow = std::make_unique<AppWin>();
    pAppWin = pWindow.get();
    // The bar is asked of itself; the window stays hidden, as in every test.
    pDatabases = std::make_unique<Databases>();
}

void TestLoadPasses::cleanup()
{
    // The order matters: the databases are closed and their deferred deletions carried out while
    // pAppWin still points to a living window.
    pDatabases->closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pDatabases.reset();
    // The old pointer goes back before the window is destroyed, so pAppWin does not point to a
    // deleted window at any moment, not even while the destructor runs.
    pAppWin = pOldAppWin;
    pWindow.reset();
    // Deletions that were put off while the window went down are carried out here, so that they do
    // not reach into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Collects the status bar messages that appear while fn runs. The slot is called directly on each
// change, so messages that are replaced at once are caught too, without an event loop.
QStringList TestLoadPasses::textsDuring(const std::function<void()>& fn)
{
    QStringList strListTexts;
    const QMetaObject::Connection aConnection =
        connect(pWindow->statusBar(), &QStatusBar::messageChanged, this, [&strListTexts](const QString& strText) {
            // Empty messages, which the status bar sends when it is cleared, and "Ready" are
            // dropped before the comparison with the last entry. So A, empty, A gives a single A,
            // while A, B, A gives three entries.
            if (!strText.isEmpty() && strText != QLatin1String("Ready") &&
                (strListTexts.isEmpty() || strListTexts.last() != strText))
                strListTexts.append(strText);
        });
    fn();
    // The slot holds a reference to the local list, so the connection has to end before the
    // function returns.
    disconnect(aConnection);
    return strListTexts;
}

OrganizationDB* TestLoadPasses::loadSample()
{
    // The database is opened through pDatabases, so closeAll() in cleanup() ends it and the tests
    // need not close it themselves.
    return pDatabases->loadXMLDatabase(sampleFile());
}

void TestLoadPasses::loadShowsItsTextsInOrder()
{
    OrganizationDB* pOrgaDB = nullptr;
    const QStringList strListTexts = textsDuring([&]() { pOrgaDB = loadSample(); });
    QVERIFY(pOrgaDB);
    QString strMissing;
    QVERIFY2(holdsInOrder(strListTexts,
                          {QStringLiteral("Loading persons..."), QStringLiteral("Computing relations..."),
                           QStringLiteral("Computing department structure..."),
                           QStringLiteral("Extracting person memberships..."),
                           QStringLiteral("Extracting material-resource memberships..."),
                           QStringLiteral("Computing workgroup relations..."),
                           QStringLiteral("Computing parent workgroup relations..."),
                           QStringLiteral("Extracting stand-in relations...")},
                          &strMissing),
             qPrintable(strMissing + QStringLiteral(" not in order in: ") + strListTexts.join(QStringLiteral(" | "))));
    QVERIFY(!pWindow->isProgressBarVisible());
}

void TestLoadPasses::passesAndStatisticsShowTheirTexts()
{
    OrganizationDB* pOrgaDB = loadSample();
    QVERIFY(pOrgaDB);
    // The passes' own texts: the chart the database opened on would arrange
    // itself again after the member passes.
    if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
        pExplorerMDI->showThis(nullptr, EWT_NONE, false, false, HGT_NONE, false);
    PersonGroup& rPersons = pOrgaDB->getPersons();
    DepartmentGroup& rDepartments = pOrgaDB->getDepartments();
    WorkgroupGroup& rWorkgroups = pOrgaDB->getWorkgroups();
    RoleGroup& rRoles = pOrgaDB->getRoles();
    // Pairs each pass with the one text it has to show. The functions hold references to the
    // collections of the loaded database and are run in list order on that same database, so every
    // pass must cope with a model that is already resolved and was visited by the passes before
    // it.
    const QList<QPair<QString, std::function<void()>>> aListPasses = {
        {QStringLiteral("Extracting role holders..."), [&]() { rRoles.extractTempRoleHoldersOnStart(nullptr, false); }},
        {QStringLiteral("Searching most role references..."), [&]() { rRoles.getSizeOfBiggestRole(false); }},
        {QStringLiteral("Searching roles with 0 member(s)..."), [&]() { rRoles.searchRolesWithXMembers(0, false); }},
        {QStringLiteral("Searching identical roles..."), [&]() { rRoles.searchIdenticalRoles(false); }},
        {QStringLiteral("Extracting person memberships..."), [&]() { rPersons.computeMembershipsOnStart(); }},
        {QStringLiteral("Counting department managers..."), [&]() { rPersons.countDepartmentManagers(false); }},
        {QStringLiteral("Counting workgroup managers..."), [&]() { rPersons.countWorkgroupManagers(false); }},
        {QStringLiteral("Searching identical persons..."), [&]() { rPersons.searchIdenticalPersons(false); }},
        {QStringLiteral("Searching persons not in a department..."),
         [&]() { rPersons.searchPersonsWithoutDepartment(false); }},
        {QStringLiteral("Searching persons in more than one department..."),
         [&]() { rPersons.searchPersonsInMultipleDepartments(false); }},
        {QStringLiteral("Checking if departments are missing..."),
         [&]() { rDepartments.createMissingDepartmentsOnStartup(nullptr); }},
        {QStringLiteral("Computing department structure..."), [&]() { rDepartments.computeDepartmentRelations(); }},
        {QStringLiteral("Computing department member relations..."),
         [&]() { rDepartments.extractTempMembersOnStart(nullptr, false); }},
        {QStringLiteral("Extracting department managers..."),
         [&]() { rDepartments.extractTempManagerOnStart(nullptr, false); }},
        {QStringLiteral("Getting maximum department level..."), [&]() { rDepartments.countDepartmentLevels(false); }},
        {QStringLiteral("Couting executive departments..."), [&]() { rDepartments.countExecutiveDepartments(false); }},
        {QStringLiteral("Counting instruction departments..."),
         [&]() { rDepartments.countInstructionDepartments(false); }},
        {QStringLiteral("Searching biggest department size..."),
         [&]() { rDepartments.getSizeOfBiggestDepartment(false); }},
        {QStringLiteral("Checking for identical departments..."),
         [&]() { rDepartments.searchIdenticalDepartments(false); }},
        {QStringLiteral("Searching departments without manager..."),
         [&]() { rDepartments.searchDepartmentsWithoutManager(false); }},
        {QStringLiteral("Searching departments with 0 manager(s)..."),
         [&]() { rDepartments.searchDepartmentsWithXMembers(0, false); }},
        {QStringLiteral("Setting workgroup manager..."),
         [&]() { rWorkgroups.extractTempWorkgroupManagers(nullptr, false); }},
        {QStringLiteral("Extracting workgroup members..."),
         [&]() { rWorkgroups.extractTempWorkgroupMembers(nullptr, false); }},
        {QStringLiteral("Computing parent workgroup relations..."),
         [&]() { rWorkgroups.extractParentWorkgroupRelations(false); }},
        {QStringLiteral("Computing sub workgroup relations..."),
         [&]() { rWorkgroups.extractSubWorkgroupRelations(false, false); }},
        {QStringLiteral("Getting highest workgroup level..."), [&]() { rWorkgroups.countWorkgroupLevels(false); }},
        {QStringLiteral("Counting main workgroups..."), [&]() { rWorkgroups.countMainWorkgroups(false); }},
        {QStringLiteral("Getting size of biggest workgroup..."),
         [&]() { rWorkgroups.getSizeOfBiggestWorkgroup(false); }},
        {QStringLiteral("Searching workgroups with 0 members..."),
         [&]() { rWorkgroups.getWorkgroupsWithXMembersAsStringList(0, false); }},
        {QStringLiteral("Searching identical workgroups..."), [&]() { rWorkgroups.searchIdenticalWorkgroups(false); }},
    };
    for (const auto& rPass : aListPasses)
    {
        const QStringList strListTexts = textsDuring(rPass.second);
        // Stricter than holdsInOrder(): the list must be exactly this one text. A pass that shows
        // nothing, or that starts another pass with a text of its own, fails here, and the message
        // names the pass and what was shown instead.
        QVERIFY2(strListTexts == QStringList{rPass.first},
                 qPrintable(rPass.first + QStringLiteral(": ") + strListTexts.join(QStringLiteral(" | "))));
        QVERIFY2(!pWindow->isProgressBarVisible(), qPrintable(rPass.first));
    }
    // A pass that finds nothing to compare shows nothing.
    OrganizationDB aEmpty(nullptr, nullptr, true, true);
    // This database is not opened through pDatabases, but textsDuring() listens to the window and
    // not to a database, so a text shown for it would be caught all the same.
    QVERIFY(textsDuring([&]() { aEmpty.getDepartments().searchIdenticalDepartments(false); }).isEmpty());
    QVERIFY(textsDuring([&]() { aEmpty.getPersons().searchIdenticalPersons(false); }).isEmpty());
}

void TestLoadPasses::barMovesEveryNthStep()
{
    OrganizationDB* pOrgaDB = loadSample();
    QVERIFY(pOrgaDB);
    const int iPersons = pOrgaDB->getPersons().count();
    const int iStep = Functions::getProgressBarDivider(iPersons);
    // The step is pinned because the test needs one above 1: with a step of 1 every person would
    // move the bar, and skipped steps could not be told from counted ones. If the sample or the
    // divider changes, the test stops here.
    QCOMPARE(iStep, 4);
    QProgressBar* pBar = pWindow->findChild<QProgressBar*>();
    QVERIFY(pBar);
    QList<int> aListValues;
    // Starts at -1, so a bar that does not move at all also fails the comparison with the number
    // of persons.
    int iMaximum = -1;
    const QMetaObject::Connection aConnection =
        connect(pBar, &QProgressBar::valueChanged, this, [&](int iValue) {
            aListValues.append(iValue);
            iMaximum = pBar->maximum();
        });
    pOrgaDB->getPersons().computeMembershipsOnStart();
    disconnect(aConnection);
    QCOMPARE(iMaximum, iPersons);
    // From 0 on, every step-th person: 0 (where the bar starts), 4, 8, ...
    aListValues.removeAll(0);
    // The number of persons itself is no expected value, even where the step divides it: 12
    // persons would give 4, 8, and 13 persons 4, 8, 12.
    QList<int> aListExpected;
    for (int i = iStep; i < iPersons; i += iStep)
        aListExpected.append(i);
    QCOMPARE(aListValues, aListExpected);
}

void TestLoadPasses::passesLetTheWindowBreathe()
{
    OrganizationDB* pOrgaDB = loadSample();
    QVERIFY(pOrgaDB);
    // A timer due now runs while the pass runs, not only after it.
    bool bRanDuringPass = false;
    bool bPassRunning = false;
    // Started only after the load, which may process events itself and would use the timer up. The
    // slot copies the flag at the moment it fires: true from within the pass, false if it had to
    // wait until the pass was over.
    QTimer::singleShot(0, this, [&]() { bRanDuringPass = bPassRunning; });
    bPassRunning = true;
    pOrgaDB->getPersons().computeMembershipsOnStart();
    bPassRunning = false;
    QVERIFY(bRanDuringPass);
}

void TestLoadPasses::savesHonourTheProgressFlag_data()
{
    QTest::addColumn<bool>("bShowProgress");
    QTest::newRow("with progress") << true;
    QTest::newRow("without") << false;
}

void TestLoadPasses::savesHonourTheProgressFlag()
{
    QFETCH(bool, bShowProgress);
    OrganizationDB* pOrgaDB = loadSample();
    QVERIFY(pOrgaDB);
    const QString strCopy = TestSupport::newEmptyDir(QStringLiteral("saves")) + QStringLiteral("/copy.xml");
    // The save goes into a copy, since the sample file is shared with the other tests.
    QVERIFY(QFile::copy(sampleFile(), strCopy));
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(aInterface.openDatabase(QString(), strCopy, QString(), nullptr, true));
    QVERIFY(pDB);
    QProgressBar* pBar = pWindow->findChild<QProgressBar*>();
    // Created after the load, so the texts of the loading passes are not in its list.
    BarWatcher aWatcher(pBar);

    // The four saves run in the order in which the expected list below names their texts; moving
    // one means moving its text as well.
    QVERIFY(pOrgaDB->getPersons().saveDirtyMembers(pDB.get(), false, nullptr, QString(), QString(), true, true,
                                                   bShowProgress));
    QVERIFY(pOrgaDB->getRoles().saveDirtyMembers(pDB.get(), QString(), QString(), true, true, bShowProgress));
    QVERIFY(pOrgaDB->getDepartments().saveDirtyMembers(pDB.get(), QString(), QString(), true, true, bShowProgress));
    QVERIFY(pOrgaDB->getWorkgroups().saveDirtyMembers(pDB.get(), true, false, QString(), QString(), true, true,
                                                      bShowProgress));
    const QStringList strListTexts = aWatcher.strListShown;
    // Without progress the list stays empty only if the bar's value does not change during any of
    // the four saves, because each change would add a text.
    if (bShowProgress)
        QCOMPARE(strListTexts, (QStringList{"Saving persons... ", "Saving roles... ", "Saving departments... ",
                                            "Saving workgroups... "}));
    else
        QVERIFY(strListTexts.isEmpty());
    QVERIFY(!pWindow->isProgressBarVisible());
}

void TestLoadPasses::savesLetTheWindowBreathe_data()
{
    // The kind travels as an int, a type that Qt's meta-type system knows without registration,
    // and is compared with the enumerators again in the test.
    QTest::addColumn<int>("eKind");
    QTest::newRow("persons") << int(ORGA_ITEM_PERSON);
    QTest::newRow("departments") << int(ORGA_ITEM_DEPARTMENT);
    QTest::newRow("workgroups") << int(ORGA_ITEM_WORKGROUP);
    QTest::newRow("roles") << int(ORGA_ITEM_ROLE);
    QTest::newRow("material resources") << int(ORGA_ITEM_MATERIAL);
}

// A long save shows its bar and texts on a window that repaints, instead of
// one that looks frozen: a timer due now runs while the writer writes.
void TestLoadPasses::savesLetTheWindowBreathe()
{
    QFETCH(int, eKind);
    OrganizationDB* pOrgaDB = loadSample();
    QVERIFY(pOrgaDB);
    // Makes sure that the collection holds at least one item to write in this row.
    if (eKind == ORGA_ITEM_MATERIAL)
        QVERIFY(pOrgaDB->createAMaterial(QStringLiteral("Projector"), QStringList(), QString(), 0.0, QString(),
                                         nullptr));
    const QString strCopy = TestSupport::newEmptyDir(QStringLiteral("breathing")) + QStringLiteral("/copy.xml");
    QVERIFY(QFile::copy(sampleFile(), strCopy));
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(aInterface.openDatabase(QString(), strCopy, QString(), nullptr, true));
    QVERIFY(pDB);
    bool bRanDuringSave = false;
    bool bSaving = false;
    // Started after both the load and the opening of the copy, so that neither can use it up. As
    // with the passes, the flag's value at the moment of firing tells whether events were handled
    // during the save.
    QTimer::singleShot(0, this, [&]() { bRanDuringSave = bSaving; });
    bSaving = true;
    bool bSaved = false;
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
        bSaved = pOrgaDB->getPersons().saveDirtyMembers(pDB.get(), false, nullptr, QString(), QString(), true, true,
                                                        true);
        break;
    case ORGA_ITEM_DEPARTMENT:
        bSaved = pOrgaDB->getDepartments().saveDirtyMembers(pDB.get(), QString(), QString(), true, true, true);
        break;
    case ORGA_ITEM_WORKGROUP:
        bSaved = pOrgaDB->getWorkgroups().saveDirtyMembers(pDB.get(), true, false, QString(), QString(), true, true,
                                                           true);
        break;
    case ORGA_ITEM_ROLE:
        bSaved = pOrgaDB->getRoles().saveDirtyMembers(pDB.get(), QString(), QString(), true, true, true);
        break;
    // Stands for the material resources, the one row of the data without a case of its own.
    default:
        bSaved = pOrgaDB->getMaterials().saveDirtyMembers(pDB.get(), QString(), QString(), true, true, true);
        break;
    }
    bSaving = false;
    QVERIFY(bSaved);
    QVERIFY(bRanDuringSave);
    QVERIFY(!pWindow->isProgressBarVisible());
}

// The bar of a save shows its value, so each move repaints it there and
// then: it moves at the first n-th step and afterwards at most every tenth
// of a second, always at an n-th step.
void TestLoadPasses::aSaveBarMovesAtMostTenTimesASecond()
{
    // Far more steps than the loop can make in 350 ms, so the end of the pass is not reached and
    // the recorded moves come from steps on the way.
    const int iCount = 1000000000;
    const int iStep = Functions::getProgressBarDivider(iCount);
    QProgressBar* pBar = pWindow->findChild<QProgressBar*>();
    QVERIFY(pBar);
    QList<int> aListValues;
    const QMetaObject::Connection aConnection =
        connect(pBar, &QProgressBar::valueChanged, this, [&](int iValue) { aListValues.append(iValue); });
    QElapsedTimer aTimer;
    {
        PassProgress aProgress(true, QStringLiteral("Saving persons... "), iCount);
        QVERIFY(aProgress.isShown());
        // Values the bar took while the pass was being set up are dropped; the first one left then
        // belongs to a step.
        aListValues.clear();
        aTimer.start();
        while (aTimer.elapsed() < 350)
            aProgress.nextAndBreatheWhenDue();
    }
    // Read once aProgress is gone, so the time also covers a move made at its end and the limit
    // below is not too tight.
    const qint64 iElapsedMs = aTimer.elapsed();
    disconnect(aConnection);
    QVERIFY(!aListValues.isEmpty());
    QCOMPARE(aListValues.first(), iStep);
    // One move alone would also satisfy the upper limit; the second shows that the bar goes on
    // after the first tenth of a second.
    QVERIFY2(aListValues.size() >= 2, qPrintable(QString::number(aListValues.size())));
    // One move comes at once and one more for each full tenth of a second: 350 ms allow 1 + 3 = 4
    // moves, as the integer division drops the remaining 50 ms.
    QVERIFY2(aListValues.size() <= 1 + iElapsedMs / 100, qPrintable(QString::number(aListValues.size())));
    for (const int iValue : qAsConst(aListValues))
        QCOMPARE(iValue % iStep, 0);
}

void TestLoadPasses::departmentsFromHierarchicalNames()
{
    // The person below is to join two departments at once, so the setting is turned on before the
    // database and the person are made.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    OrganizationDB aDB(nullptr, nullptr, true, true);
    // Two full names with different departments under the same organisation: the first is to give
    // Sales below Acme, the second Lab below Acme.
    Person* pAnn = new Person(&aDB, QStringLiteral("Ann"), QString(), QStringLiteral("Smith"),
                              {QStringLiteral("Ann Smith/Sales/Acme/DE"), QStringLiteral("A. Smith/Lab/Acme/DE")},
                              nullptr, nullptr, false, true, -1);
    pAnn->setParent(&aDB);
    QVERIFY(aDB.insertPersonSorted(pAnn, false, false));
    // As the loader calls it: before the relations are resolved.
    aDB.bLoading = true;
    const QStringList strListTexts =
        textsDuring([&]() { QVERIFY(aDB.getPersons().createDepartmentsFromIDs(nullptr, true, false, true)); });
    aDB.bLoading = false;
    QCOMPARE(strListTexts, QStringList{QStringLiteral("Creating departments from hierarchical ids...")});
    // Both full names gave their departments, and the person joined both.
    const QString d(aDB.getDepartmentPathDelimiter());
    Department* pSales = aDB.getDepartmentBySortKey(QStringLiteral("Acme") + d + QStringLiteral("Sales"));
    Department* pLab = aDB.getDepartmentBySortKey(QStringLiteral("Acme") + d + QStringLiteral("Lab"));
    QVERIFY(pSales && pLab);
    // The membership is checked from both sides, since person and department each keep a list of
    // their own.
    QVERIFY(pAnn->getDepartments().hasMember(pSales) && pSales->getMembers().hasMember(pAnn));
    QVERIFY(pAnn->getDepartments().hasMember(pLab) && pLab->getMembers().hasMember(pAnn));
    // Acme, Sales and Lab: the parent shared by both names is made once, and neither DE nor the
    // person's name becomes a department.
    QCOMPARE(aDB.getDepartments().count(), 3);
}
