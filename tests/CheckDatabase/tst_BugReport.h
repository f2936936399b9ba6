/*
 * Exercises the statistics window from three sides: single pages built straight from hand-written
 * finding lists, the whole window as a consistency check fills it, and the menu commands of a
 * document window. Each test gets its database from newDB or departmentsDB and leaves it in
 * pOrgaDB, which cleanup empties after the test's own pages and dialogs have left the stack. The
 * lists given to a page need not match the database, so a test can tell a figure taken from the
 * check's findings from one counted in the database.
 */
#pragma once
// The statistics window: the overview's lines for the check's findings, one
// window per database rebuilt on each report and closed with its database,
// and the figures and lists of the per-kind pages for small fixtures.

#include "CheckFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "CheckDatabase/BugReportTabDepartments.h"
#include "CheckDatabase/BugReportTabMaterials.h"
#include "CheckDatabase/BugReportTabOverview.h"
#include "CheckDatabase/BugReportTabPersons.h"
#include "CheckDatabase/BugReportTabRoles.h"
#include "CheckDatabase/BugReportTabWorkgroups.h"
#include "CheckDatabase/DlgCheckDatabase.h"
#include "Dialogs/DlgBugReport.h"
#include "Functions/TextFit.h"
#include "PropertyBox/PropertyBox.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

// Qt Test runs the private slots and feeds a test from the function of the same name ending in
// _data. The helpers above them are plain private members, so they are not run as tests.
class TestBugReport : public QObject
{
    Q_OBJECT

private:
    // Sole owner of the current test's database. The helpers hand out raw pointers into it, and
    // these die with it, either in cleanup or as soon as newDB is called a second time within one
    // test.
    std::unique_ptr<OrganizationDB> pOrgaDB;

    // Replaces the current database with an empty one. The title matters: it turns up in expected
    // texts such as "Database Statistics of 'Check'".
    OrganizationDB* newDB()
    {
        pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
        pOrgaDB->setTitle(QStringLiteral("Check"));
        return pOrgaDB.get();
    }

    // Sales (manager Ann; members Ann, Bob) with the executive North (Cy,
    // Dan) and the staff position Staff (empty), and the empty Empty.
    OrganizationDB* departmentsDB()
    {
        using namespace CheckFixture;
        OrganizationDB* pDB = newDB();
        Department* pSales = department(pDB, QStringLiteral("Sales"));
        // Passing pSales links North below it before filing, so its key becomes "Sales\North".
        // Tests look it up and expect it in the lists under that path, not under "North".
        Department* pNorth = department(pDB, QStringLiteral("North"), pSales);
        department(pDB, QStringLiteral("Staff"), pSales)->setStaffPosition(true);
        department(pDB, QStringLiteral("Empty"));
        Person* pAnn = person(pDB, QStringLiteral("Ann"), QStringLiteral("Smith"));
        member(pAnn, pSales);
        // Ann joins Sales before she becomes its manager. Sales stays the only one of the four
        // departments with a manager, and no department here has more than two members of its own.
        manager(pAnn, pSales);
        member(person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones")), pSales);
        member(person(pDB, QStringLiteral("Cy"), QStringLiteral("Young")), pNorth);
        member(person(pDB, QStringLiteral("Dan"), QStringLiteral("Brown")), pNorth);
        return pDB;
    }

    // Finds a page by its type, so that a test does not depend on the order of the tabs. The first
    // match wins; a report without such a page gives a null pointer.
    template <typename Page>
    static Page* pageOf(DlgBugReport* pReport)
    {
        for (QWidget* pPage : pReport->getPages())
            if (auto* pTyped = qobject_cast<Page*>(pPage))
                return pTyped;
        return nullptr;
    }

private slots:
    // Runs before each test and before each data row, so neither settings nor prompts left by an
    // earlier row can influence the next one.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }
    // Qt Test calls this after a failed check as well, so a test that returns early still gives up
    // its database here.
    void cleanup() { pOrgaDB.reset(); }

    void overviewLines_data()
    {
        // One row's aLists holds all eleven finding lists, in the order in which the page's
        // constructor takes them.
        QTest::addColumn<QList<QStringList>>("aLists");
        QTest::addColumn<QStringList>("strListLines");
        const QString E = QStringLiteral("--- Errors: -----------------");
        const QString W = QStringLiteral("--- Warnings: ---------------");
        // Fourteen blanks close the block of errors. The line is expected even if no warnings
        // follow, but not if there are warnings alone.
        const QString Spacer(14, QLatin1Char(' '));
        // In the overview's order: identical departments, workgroups,
        // persons, materials; departments without manager, empty
        // departments, empty workgroups, persons without department,
        // unreferenced roles, identical roles; persons in several departments.
        auto lists = [](std::initializer_list<std::pair<int, QStringList>> aEntries) {
            // Starts with eleven empty lists, so that overviewLines may index 0 to 10 whatever a
            // row sets, then replaces the ones named. For example {9, {"Tester/QA"}} fills the
            // identical roles and leaves the other ten empty.
            QList<QStringList> aLists;
            for (int i = 0; i < 11; ++i)
                aLists.append(QStringList());
            for (const auto& rEntry : aEntries)
                aLists[rEntry.first] = rEntry.second;
            return aLists;
        };
        // Without findings the page shows one sentence with the database's title, and neither a
        // heading nor the spacer.
        QTest::newRow("nothing found") << lists({})
                                       << QStringList{QStringLiteral("No inconsistencies found in database 'Check'.")};
        QTest::newRow("only identical roles: no errors heading")
            << lists({{9, {"Tester/QA"}}}) << QStringList{W, QStringLiteral("The role 'Tester/QA' exists twice.")};
        // Each list picks its wording by its own length: the single "Sales" is named in the
        // sentence, while the two persons are only counted.
        QTest::newRow("only errors: no warnings heading")
            << lists({{0, {"Sales"}}, {2, {"Ann Smith", "Bob Jones"}}})
            << QStringList{E, QStringLiteral("The department 'Sales' exists twice."),
                           QStringLiteral("There are 2 persons existing more than once."), Spacer};
        // The figure is the plain number of entries. Three equal names give 3, so the page does
        // not merge duplicates in what it is given.
        QTest::newRow("three entries give the count form")
            << lists({{0, {"Sales", "Sales", "Sales"}}})
            << QStringList{E, QStringLiteral("There are 3 departments existing more than once."), Spacer};
        QTest::newRow("every error once")
            << lists({{0, {"Sales"}}, {1, {"Team"}}, {2, {"Ann Smith"}}, {3, {"Beamer"}}})
            << QStringList{E,
                           QStringLiteral("The department 'Sales' exists twice."),
                           QStringLiteral("The workgroup 'Team' exists twice."),
                           QStringLiteral("The person 'Ann Smith' exists twice."),
                           QStringLiteral("The material resource 'Beamer' exists twice."),
                           Spacer};
        // The lines do not follow the order of the lists here: list 10, persons in several
        // departments, comes right after list 7 and before the two lists about roles. Of the
        // single warnings only the identical role is named.
        QTest::newRow("every warning once")
            << lists({{4, {"Empty"}}, {5, {"Empty"}}, {6, {"Idle"}}, {7, {"Bob Jones"}}, {8, {"Auditor"}},
                      {9, {"Tester"}}, {10, {"Ann Smith"}}})
            << QStringList{W,
                           QStringLiteral("There is one department without manager."),
                           QStringLiteral("There is an empty department."),
                           QStringLiteral("There is an empty workgroup."),
                           QStringLiteral("There is one person not belonging to any department."),
                           QStringLiteral("There is one person belonging to more than one department."),
                           QStringLiteral("There is an unreferenced role."),
                           QStringLiteral("The role 'Tester' exists twice.")};
        // Two entries already switch every warning to its count form, so "A" and "B" appear
        // nowhere in the expected lines.
        QTest::newRow("every warning twice")
            << lists({{4, {"A", "B"}}, {5, {"A", "B"}}, {6, {"A", "B"}}, {7, {"A", "B"}}, {8, {"A", "B"}},
                      {9, {"A", "B"}}, {10, {"A", "B"}}})
            << QStringList{W,
                           QStringLiteral("There are 2 departments without manager."),
                           QStringLiteral("There are 2 empty departments."),
                           QStringLiteral("There are 2 empty workgroups."),
                           QStringLiteral("There are 2 persons not belonging to any department."),
                           QStringLiteral("There are 2 persons belonging to more than one department."),
                           QStringLiteral("There are 2 unreferenced roles."),
                           QStringLiteral("There are 2 roles existing more thant once.")};
        // Both blocks together: the spacer stands between the last error and the heading of the
        // warnings, and each block keeps its own wording, two workgroups counted and one role in
        // the singular.
        QTest::newRow("errors and warnings")
            << lists({{1, {"Team", "Crew"}}, {8, {"Auditor"}}})
            << QStringList{E, QStringLiteral("There are 2 workgroups existing more than once."), Spacer, W,
                           QStringLiteral("There is an unreferenced role.")};
    }

    void overviewLines()
    {
        QFETCH(QList<QStringList>, aLists);
        QFETCH(QStringList, strListLines);
        // The database is empty, so every finding in the lines must come from the lists. It still
        // has to be there, because the sentence for no findings quotes its title.
        BugReportTabOverview aPage(nullptr, newDB(), aLists[0], aLists[1], aLists[2], aLists[3], aLists[4], aLists[5],
                                   aLists[6], aLists[7], aLists[8], aLists[9], aLists[10]);
        QCOMPARE(CheckFixture::lines(aPage.getList()), strListLines);
    }

    void reportTakesTheCheckListsUnderTheirHeadings()
    {
        // Each finding reaches the overview under its own heading, whatever
        // order the dialog and its pages keep them in.
        using namespace CheckFixture;
        OrganizationDB* pDB = newDB();
        // Starting without faults means that each line expected below stems from one of the
        // additions that follow.
        buildConsistent(pDB);
        // The second Ann Smith joins Sales so that she counts only as an identical person. Without
        // a department she would also raise the number of persons not belonging to one.
        member(person(pDB, QStringLiteral("Ann"), QStringLiteral("Smith")),
               pDB->getDepartmentBySortKey(QStringLiteral("Sales")));
        // The second Tester/QA gets a holder, otherwise it would be reported as unreferenced too.
        // The name fits two persons by now, and it does not matter which of them is found.
        holder(pDB->getPersonByFullName(QStringLiteral("Ann Smith"), false),
               role(pDB, QStringLiteral("Tester"), QStringLiteral("QA")));
        workgroup(pDB, QStringLiteral("Idle"));
        person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones"));
        DlgCheckDatabase aCheck(nullptr, pDB, CHECK_MODE_ALL, true);
        // Called directly, without pressing a button of the dialog; the window must then exist, be
        // visible and carry the findings.
        aCheck.showBugReport();
        DlgBugReport* pReport = pDB->getBugReportIfAny();
        QVERIFY(pReport);
        QVERIFY(pReport->isVisible());
        QCOMPARE(pReport->windowTitle(), QStringLiteral("Database Statistics of 'Check'"));
        QCOMPARE(pReport->getTabWidget()->count(), 6);
        QStringList strListTabs;
        for (int i = 0; i < 6; ++i)
            strListTabs << pReport->getTabWidget()->tabText(i);
        QCOMPARE(strListTabs, (QStringList{"&Overview", "&Departments", "&Workgroups", "&Persons", "&Roles",
                                           "&Materials"}));
        auto* pOverview = pageOf<BugReportTabOverview>(pReport);
        QVERIFY(pOverview);
        QCOMPARE(CheckFixture::lines(pOverview->getList()),
                 (QStringList{QStringLiteral("--- Errors: -----------------"),
                              QStringLiteral("The person 'Ann Smith' exists twice."), QString(14, QLatin1Char(' ')),
                              QStringLiteral("--- Warnings: ---------------"),
                              QStringLiteral("There is an empty workgroup."),
                              QStringLiteral("There is one person not belonging to any department."),
                              QStringLiteral("The role 'Tester/QA' exists twice.")}));
        auto* pPersons = pageOf<BugReportTabPersons>(pReport);
        // Two persons named Ann Smith make one finding, so the radio button says 1: it counts
        // repeated names, not the persons who bear them.
        QCOMPARE(pPersons->getIdenticalRadio()->text(), QStringLiteral("Identical persons: 1"));
        QCOMPARE(pPersons->getWithoutDepartmentRadio()->text(), QStringLiteral("Persons not in a department: 1"));
        // Nothing was clicked on this page, so these lines also show that it opens on the persons
        // without a department.
        QCOMPARE(pPersons->getLines(), QStringList{QStringLiteral("Bob Jones")});
    }

    void everyTextFitsItsField()
    {
        // In the font in use no label or choice is cut, none runs out of
        // its page, and every tab is shown whole.
        using namespace CheckFixture;
        OrganizationDB* pDB = newDB();
        buildConsistent(pDB);
        DlgCheckDatabase aCheck(nullptr, pDB, CHECK_MODE_ALL, true);
        aCheck.showBugReport();
        DlgBugReport* pReport = pDB->getBugReportIfAny();
        QVERIFY(pReport);
        QTabWidget* pTabs = pReport->getTabWidget();
        // A tab bar that wants more width than the tab widget has would not show all its tabs at
        // once.
        QVERIFY(pTabs->tabBar()->sizeHint().width() <= pTabs->width());
        for (int i = 0; i < pTabs->count(); ++i)
        {
            QWidget* pPage = pTabs->widget(i);
            // Brought to the front before measuring, since a page that has never been shown may
            // not have its final geometry yet.
            pTabs->setCurrentIndex(i);
            for (QWidget* pField : pPage->findChildren<QWidget*>())
            {
                // The labels, check boxes and choices of a single line.
                const int iNeeded = TextFit::neededWidth(pField);
                // A needed width of zero or less means there is nothing to measure. Hidden fields
                // are left out as well, such as the choice for identical departments when there
                // are none.
                if (iNeeded <= 0 || pField->isHidden())
                    continue;
                // Tab, object name and x position tell which field failed, as several fields of a
                // page may share an object name or have none.
                const QString strWhat = pTabs->tabText(i) + QStringLiteral(": ") + pField->objectName() +
                                        QStringLiteral(" ") + QString::number(pField->x());
                QVERIFY2(pField->width() >= iNeeded, qPrintable(strWhat));
                // QRect::right() is x + width - 1, the last pixel inside the field. A field at x
                // 10 with width 90 ends at 99 and just fits a page 100 wide, hence the strict
                // comparison.
                QVERIFY2(pField->geometry().right() < pPage->width(), qPrintable(strWhat));
            }
        }
    }

    void oneReportPerDatabase()
    {
        OrganizationDB* pDB = newDB();
        CheckFixture::buildConsistent(pDB);
        DlgCheckDatabase aCheck(nullptr, pDB, CHECK_MODE_ALL, true);
        aCheck.showBugReport();
        // Unlike getBugReportIfAny, which gives null when there is no window, getBugReport creates
        // one if needed. Here one is open already, so both calls must return that same window.
        DlgBugReport* pReport = pDB->getBugReport();
        QCOMPARE(pDB->getBugReport(), pReport);
        // A QPointer becomes null when its object is destroyed. That is how the check after the
        // second report can tell that the old pages were really deleted and not merely taken out
        // of the tabs.
        QPointer<QWidget> pFirstPage = pReport->getPages().first();
        aCheck.showBugReport();
        QCOMPARE(pDB->getBugReport(), pReport);
        // Six pages and six tabs again, not twelve: the second report replaces the pages inside
        // the same window.
        QCOMPARE(pReport->getPages().count(), 6);
        QCOMPARE(pReport->getTabWidget()->count(), 6);
        QVERIFY(pFirstPage.isNull());

        // Its own close lets go of the database; the next report is new.
        QPointer<DlgBugReport> pClosed = pReport;
        // The window must be gone by the time close() returns, as no events are processed before
        // the next check. From here on pReport dangles and only pClosed may be looked at.
        QVERIFY(pReport->close());
        QVERIFY(pClosed.isNull());
        QVERIFY(!pDB->getBugReportIfAny());
        QVERIFY(pDB->getBugReport());
    }

    void reportGoesWithItsDatabase()
    {
        OrganizationDB* pDB = newDB();
        CheckFixture::buildConsistent(pDB);
        DlgCheckDatabase aCheck(nullptr, pDB, CHECK_MODE_ALL, true);
        aCheck.showBugReport();
        QPointer<DlgBugReport> pReport = pDB->getBugReportIfAny();
        QVERIFY(pReport);
        // Destroys the database in the middle of the test, and the report has to go with it at
        // once. cleanup then resets an empty pointer, which does nothing.
        pOrgaDB.reset();
        QVERIFY(pReport.isNull());
    }

    void menuCommandsNeedTheDocumentWindow()
    {
        OrganizationDB* pDB = newDB();
        CheckFixture::buildConsistent(pDB);
        // With no document window set, both commands return false, and neither may leave a report
        // behind.
        QVERIFY(!pDB->showStatistics());
        QVERIFY(!pDB->checkConsistency());
        QVERIFY(!pDB->getBugReportIfAny());

        ExplorerMDI aWindow(nullptr, pDB, false);
        pDB->setExplorerMDI(&aWindow);
        // Added before the statistics are opened, so that the page of persons has a line to show.
        CheckFaults::personWithoutDepartment(pDB);
        QVERIFY(pDB->showStatistics());
        DlgBugReport* pReport = pDB->getBugReportIfAny();
        QVERIFY(pReport);
        // The report becomes a child of the document window that was set on the database, not a
        // window without parent.
        QCOMPARE(pReport->parentWidget(), &aWindow);
        QCOMPARE(pageOf<BugReportTabPersons>(pReport)->getLines(), QStringList{QStringLiteral("Bob Jones")});

        // The interactive check: details open the statistics, Cancel does not.
        ModalDriver aDriver;
        // Queued ahead of time because checkConsistency shows its dialog modally and does not
        // return until that is closed. OK is pressed before the details button. One handler is
        // queued, and it serves the first of the two checks below.
        aDriver.queue([](QDialog* pShown) {
            auto* pCheck = qobject_cast<DlgCheckDatabase*>(pShown);
            pCheck->getOKButton()->click();
            pCheck->getDetailsButton()->click();
        });
        // Closes the report from showStatistics, so that the one found after the check can only
        // have been opened by the details button.
        pReport->close();
        QVERIFY(pDB->checkConsistency());
        QVERIFY(pDB->getBugReportIfAny());
        QCOMPARE(aDriver.strListShown, QStringList{"DlgCheckDatabase"});
        pDB->getBugReportIfAny()->close();
        // Returns true again although no statistics appear: the result does not tell whether the
        // user asked for the details.
        QVERIFY(pDB->checkConsistency());
        QVERIFY(!pDB->getBugReportIfAny());
        // No report is open at this point, so this covers closing without one.
        pDB->closeBugReport();
        // The window lives on the stack and is destroyed before the database, which must not keep
        // a pointer to it until cleanup.
        pDB->setExplorerMDI(nullptr);
    }

    void departmentsPage()
    {
        OrganizationDB* pDB = departmentsDB();
        // The three lists are identical departments, departments without manager and empty
        // departments. One name of the last list starts with a blank on purpose.
        BugReportTabDepartments aPage(
            nullptr, pDB, {}, {QStringLiteral("Sales\\North"), QStringLiteral("Sales\\Staff"), QStringLiteral("Empty")},
            {QStringLiteral(" Sales\\Staff"), QStringLiteral("Empty")});
        // Sales and Empty form the first level, North and Staff the second. The kinds add up to
        // the same four: two instruction departments, one executive, one staff position.
        QCOMPARE(aPage.getTotalLabel()->text(), QStringLiteral("Total = 4 on 2 levels:"));
        QCOMPARE(aPage.getInstructionRadio()->text(), QStringLiteral("2 instruction / responsible department(s)"));
        QCOMPARE(aPage.getExecutiveRadio()->text(), QStringLiteral("1 executive department(s)"));
        QCOMPARE(aPage.getStaffRadio()->text(), QStringLiteral("1 staff position(s)"));
        // Counts the names passed in; all departments but Sales are on that list.
        QCOMPARE(aPage.getWithoutManagerRadio()->text(), QStringLiteral("Departments without manager: 3"));
        QVERIFY(aPage.getWithoutManagerRadio()->isEnabled());
        // An empty list of identical departments hides its choice altogether instead of disabling
        // it.
        QVERIFY(aPage.getIdenticalRadio()->isHidden());
        // The spin box starts at 0, and for 0 the label adds "(empty)". The figure behind it is
        // the number of departments listed.
        QCOMPARE(aPage.getMembersLabel()->text(), QStringLiteral("members (empty): 2"));
        QVERIFY(aPage.getWithMembersRadio()->isChecked());
        // The upper limit is the largest membership found: Sales and North have two members each.
        QCOMPARE(aPage.getSpinBox()->maximum(), 2);
        // The check's empty departments, leading blanks gone, sorted.
        QCOMPARE(aPage.getLines(), (QStringList{QStringLiteral("Empty"), QStringLiteral("Sales\\Staff")}));
        // The sentence: spin box and label follow the radio button's text.
        QCOMPARE(aPage.getSpinBox()->x(), aPage.getWithMembersRadio()->geometry().right() + 1 + 5);

        // Own members only: Sales has two, North two; sub-departments' members do not count.
        aPage.getSpinBox()->setValue(2);
        QCOMPARE(aPage.getLines(), (QStringList{QStringLiteral("Sales"), QStringLiteral("Sales\\North")}));
        QCOMPARE(aPage.getMembersLabel()->text(), QStringLiteral("members: 2"));
        aPage.getSpinBox()->setValue(0);
        QCOMPARE(aPage.getMembersLabel()->text(), QStringLiteral("members (empty): 2"));

        // Each click on a choice fills the list anew. The expected lines are sorted, though Sales
        // was created before Empty.
        aPage.getInstructionRadio()->click();
        QCOMPARE(aPage.getLines(), (QStringList{QStringLiteral("Empty"), QStringLiteral("Sales")}));
        aPage.getExecutiveRadio()->click();
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Sales\\North")});
        aPage.getStaffRadio()->click();
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Sales\\Staff")});
        aPage.getWithoutManagerRadio()->click();
        QCOMPARE(aPage.getLines(), (QStringList{QStringLiteral("Empty"), QStringLiteral("Sales\\North"),
                                                QStringLiteral("Sales\\Staff")}));
        // Selecting lines selects their departments, and only those.
        Person* pAnn = pDB->getPersonByFullName(QStringLiteral("Ann Smith"), false);
        // Ann is selected first to prove that picking a line drops the previous selection, even
        // one of another kind of item.
        pAnn->setSelected(true, false, false, true);
        aPage.getList()->item(0)->setSelected(true);
        // Items 0 and 2 of the sorted list are Empty and Sales\Staff. The second selection must
        // not undo the first, and Sales\North between them must stay out.
        aPage.getList()->item(2)->setSelected(true);
        QVERIFY(!pAnn->isSelected());
        QVERIFY(pDB->getDepartmentBySortKey(QStringLiteral("Empty"))->isSelected());
        QVERIFY(pDB->getDepartmentBySortKey(QStringLiteral("Sales\\Staff"))->isSelected());
        QVERIFY(!pDB->getDepartmentBySortKey(QStringLiteral("Sales\\North"))->isSelected());
    }

    void departmentsPageWithoutDepartments()
    {
        // Nothing to count: every choice is disabled, and the list explains itself with one
        // sentence instead of staying blank.
        BugReportTabDepartments aPage(nullptr, newDB(), {}, {}, {});
        QCOMPARE(aPage.getTotalLabel()->text(), QStringLiteral("Total = 0 on 0 levels:"));
        for (QRadioButton* pRadio : {aPage.getInstructionRadio(), aPage.getExecutiveRadio(), aPage.getStaffRadio(),
                                     aPage.getWithMembersRadio(), aPage.getWithoutManagerRadio(),
                                     aPage.getIdenticalRadio()})
            QVERIFY2(!pRadio->isEnabled(), qPrintable(pRadio->text()));
        QVERIFY(!aPage.getSpinBox()->isEnabled());
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("No departments defined.")});
    }

    void departmentsOnOneLevel()
    {
        OrganizationDB* pDB = newDB();
        CheckFixture::department(pDB, QStringLiteral("Sales"));
        CheckFixture::department(pDB, QStringLiteral("Sales"));
        // Both departments are called Sales, but the check reports the name once. Hence the total
        // is 2 while the choice for identical ones says 1 and lists a single line.
        BugReportTabDepartments aPage(nullptr, pDB, {QStringLiteral("Sales")}, {}, {});
        QCOMPARE(aPage.getTotalLabel()->text(), QStringLiteral("Total = 2 on one level:"));
        QCOMPARE(aPage.getIdenticalRadio()->text(), QStringLiteral("Identical departments: 1"));
        QVERIFY(!aPage.getIdenticalRadio()->isHidden());
        // No department has a parent, so there is no executive one, and a choice that would list
        // nothing is disabled.
        QVERIFY(!aPage.getExecutiveRadio()->isEnabled());
        aPage.getIdenticalRadio()->click();
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Sales")});
    }

    void workgroupsPage()
    {
        using namespace CheckFixture;
        OrganizationDB* pDB = newDB();
        Workgroup* pTeam = workgroup(pDB, QStringLiteral("Team"));
        workgroup(pDB, QStringLiteral("Idle"));
        member(person(pDB, QStringLiteral("Ann"), QStringLiteral("Smith")), pTeam);
        member(person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones")), pTeam);
        BugReportTabWorkgroups aPage(nullptr, pDB, {}, {QStringLiteral("  Idle")});
        // Without sub groups this page counts 0 levels, whereas the page of departments says "one
        // level" for departments that are not nested.
        QCOMPARE(aPage.getTotalLabel()->text(), QStringLiteral("Total = 2 on 0 levels"));
        QCOMPARE(aPage.getMainGroupsRadio()->text(), QStringLiteral("2 main groups"));
        QCOMPARE(aPage.getSubGroupsRadio()->text(), QStringLiteral("0 sub groups"));
        QVERIFY(aPage.getIdenticalRadio()->isHidden());
        // The number of types is asked from the database, as the fixture does not determine it.
        QCOMPARE(aPage.getGroupTypesRadio()->text(),
                 QStringLiteral("Group types (%1)").arg(pDB->countGroupTypes()));
        QCOMPARE(aPage.getMembersLabel()->text(), QStringLiteral("members (empty): 1"));
        QVERIFY(aPage.getGroupsOfRadio()->isChecked());
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Idle")});
        QCOMPARE(aPage.getSpinBox()->maximum(), 2);

        // The label counts the groups listed.
        aPage.getSpinBox()->setValue(2);
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Team")});
        QCOMPARE(aPage.getMembersLabel()->text(), QStringLiteral("members: 1"));
        aPage.getMainGroupsRadio()->click();
        QCOMPARE(aPage.getLines().count(), 2);

        // The type lines name no workgroup: selecting one selects nothing.
        aPage.getGroupTypesRadio()->click();
        QVERIFY(aPage.getList()->count() > 0);
        // Team is selected beforehand, so the check after picking a type line shows that the
        // existing selection is left alone too.
        pTeam->setSelected(true, false, false, true);
        aPage.getList()->item(0)->setSelected(true);
        QVERIFY(pTeam->isSelected());
        // The spin box still stands at 2, so this list holds Team alone and item 0 is its line.
        aPage.getGroupsOfRadio()->click();
        aPage.getList()->item(0)->setSelected(true);
        QVERIFY(pTeam->isSelected());
    }

    void workgroupsPageWithoutWorkgroups()
    {
        BugReportTabWorkgroups aPage(nullptr, newDB(), {}, {});
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("No groups defined.")});
        // The element type is spelled out because the braces mix radio buttons, a spin box and a
        // label, from which no common type could be deduced.
        for (QWidget* pWidget : std::initializer_list<QWidget*>{aPage.getMainGroupsRadio(), aPage.getSubGroupsRadio(),
                                                                aPage.getGroupsOfRadio(), aPage.getSpinBox(),
                                                                aPage.getMembersLabel()})
            QVERIFY(!pWidget->isEnabled());
    }

    void personsPage()
    {
        OrganizationDB* pDB = departmentsDB();
        CheckFixture::person(pDB, QStringLiteral("Eve"), QStringLiteral("Black"));
        // The lists are identical persons, persons without department and persons in several
        // departments. Ann exists once and Cy is in one department only, so those two figures can
        // come from nothing but the lists.
        BugReportTabPersons aPage(nullptr, pDB, {QStringLiteral("Ann Smith")}, {QStringLiteral(" Eve Black")},
                                  {QStringLiteral("Cy Young")});
        QCOMPARE(aPage.getTotalLabel()->text(), QStringLiteral("Total = 5"));
        QCOMPARE(aPage.getDepartmentManagersRadio()->text(), QStringLiteral("Department managers: 1"));
        QCOMPARE(aPage.getWorkgroupManagersRadio()->text(), QStringLiteral("Workgroup managers: 0"));
        QVERIFY(!aPage.getWorkgroupManagersRadio()->isEnabled());
        QCOMPARE(aPage.getWithoutDepartmentRadio()->text(), QStringLiteral("Persons not in a department: 1"));
        // Five persons less Eve, who was added without a department, leaves 4.
        QCOMPARE(aPage.getWithDepartmentRadio()->text(), QStringLiteral("Persons with department: 4"));
        QCOMPARE(aPage.getIdenticalRadio()->text(), QStringLiteral("Identical persons: 1"));
        QCOMPARE(aPage.getInMultipleDepartmentsRadio()->text(), QStringLiteral("In more than one department: 1"));
        QVERIFY(aPage.getWithoutDepartmentRadio()->isChecked());
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Eve Black")});

        aPage.getDepartmentManagersRadio()->click();
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Ann Smith")});
        aPage.getWithDepartmentRadio()->click();
        QCOMPARE(aPage.getLines().count(), 4);
        aPage.getInMultipleDepartmentsRadio()->click();
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Cy Young")});

        // A person's line selects that person; the check's names select nothing.
        aPage.getDepartmentManagersRadio()->click();
        Person* pAnn = pDB->getPersonByFullName(QStringLiteral("Ann Smith"), false);
        aPage.getList()->item(0)->setSelected(true);
        QVERIFY(pAnn->isSelected());
        aPage.getIdenticalRadio()->click();
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Ann Smith")});
        // Ann was selected a moment ago through her own line, so this also shows that the earlier
        // selection does not survive the change to the check's names.
        aPage.getList()->item(0)->setSelected(true);
        QVERIFY(!pAnn->isSelected());
    }

    void personsPageWithoutDepartments()
    {
        using namespace CheckFixture;
        OrganizationDB* pDB = newDB();
        person(pDB, QStringLiteral("Ann"), QStringLiteral("Smith"));
        person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones"));
        // The third list is left to its default. With no names from the check, the figure of 2 has
        // to be counted in the database.
        BugReportTabPersons aPage(nullptr, pDB, {}, {});
        QCOMPARE(aPage.getWithoutDepartmentRadio()->text(), QStringLiteral("Persons not in a department: 2"));
        QCOMPARE(aPage.getWithDepartmentRadio()->text(), QStringLiteral("Persons with department: 0"));
        QVERIFY(!aPage.getWithDepartmentRadio()->isEnabled());
        // The check gave no names: every person is listed.
        QCOMPARE(aPage.getLines().count(), 2);
    }

    void personsPageWhenEveryoneHasADepartment()
    {
        OrganizationDB* pDB = departmentsDB();
        BugReportTabPersons aPage(nullptr, pDB, {}, {});
        // With nobody to list, the usual first choice is disabled, and the page opens on the
        // persons with a department instead.
        QVERIFY(!aPage.getWithoutDepartmentRadio()->isEnabled());
        QVERIFY(!aPage.getWithoutDepartmentRadio()->isChecked());
        QVERIFY(aPage.getWithDepartmentRadio()->isChecked());
        QCOMPARE(aPage.getLines().count(), 4);
    }

    void rolesPage()
    {
        using namespace CheckFixture;
        OrganizationDB* pDB = newDB();
        Role* pTester = role(pDB, QStringLiteral("Tester"));
        Role* pLead = role(pDB, QStringLiteral("Lead"));
        role(pDB, QStringLiteral("Auditor"));
        Person* pAnn = person(pDB, QStringLiteral("Ann"), QStringLiteral("Smith"));
        // Tester ends up with two holders, Lead with one and Auditor with none, so each value of
        // the spin box from 0 to 2 matches exactly one role.
        holder(pAnn, pTester);
        holder(person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones")), pTester);
        holder(pAnn, pLead);
        BugReportTabRoles aPage(nullptr, pDB, {}, {QStringLiteral(" Auditor")});
        QCOMPARE(aPage.getTotalLabel()->text(), QStringLiteral("Total = 3"));
        QCOMPARE(aPage.getHoldersLabel()->text(), QStringLiteral("holders (unreferenced): 1"));
        QVERIFY(aPage.getIdenticalRadio()->isHidden());
        QVERIFY(aPage.getRolesWithRadio()->isChecked());
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Auditor")});
        QCOMPARE(aPage.getSpinBox()->maximum(), 2);
        QCOMPARE(aPage.getRolesWithRadio()->width(), aPage.getRolesWithAtLeastRadio()->width());

        // Exactly one holder fits Lead alone. With "at least" the same value lists Lead and
        // Tester.
        aPage.getSpinBox()->setValue(1);
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("Lead")});
        QCOMPARE(aPage.getHoldersLabel()->text(), QStringLiteral("holder(s): 1"));
        aPage.getRolesWithAtLeastRadio()->click();
        QCOMPARE(aPage.getLines().count(), 2);
        // At least none: every role, and the label counts them all.
        aPage.getSpinBox()->setValue(0);
        QCOMPARE(aPage.getLines().count(), 3);
        QCOMPARE(aPage.getHoldersLabel()->text(), QStringLiteral("holders (unreferenced): 3"));

        aPage.getList()->item(0)->setSelected(true);
        // The line's text serves as the role's name for the lookup, which works because no role
        // here has a parameter.
        QVERIFY(pDB->getRoleByName(aPage.getList()->item(0)->text())->isSelected());
        // Has to exist before the call below to catch its message. A double click without an item
        // must end in a warning in the log.
        LogCapture aLog;
        aPage.listBoxDoubleClickHdl(nullptr);
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pItem is NULL")));
    }

    void rolesPageWithoutRoles()
    {
        BugReportTabRoles aPage(nullptr, newDB(), {}, {});
        QCOMPARE(aPage.getLines(), QStringList{QStringLiteral("No roles defined.")});
        for (QWidget* pWidget : std::initializer_list<QWidget*>{aPage.getRolesWithRadio(),
                                                                aPage.getRolesWithAtLeastRadio(),
                                                                aPage.getIdenticalRadio(), aPage.getSpinBox(),
                                                                aPage.getHoldersLabel()})
            QVERIFY(!pWidget->isEnabled());
    }

    void materialsPage_data()
    {
        QTest::addColumn<QStringList>("strListMaterials");
        QTest::addColumn<QStringList>("strListIdentical");
        // Two digits, the first for the choice of all materials and the second for the identical
        // ones; 1 means checked, or enabled in the next column. "10" for example stands for the
        // first choice alone.
        QTest::addColumn<QString>("strChecked");
        QTest::addColumn<QString>("strEnabled");
        QTest::addColumn<QStringList>("strListLines");
        QTest::newRow("materials") << QStringList{"Car", "Beamer"} << QStringList() << "10" << "10"
                                   << QStringList{"Beamer", "Car"};
        // Equal names are both kept in the database and both listed. Both choices are enabled, and
        // the page still opens on all materials.
        QTest::newRow("materials and identical ones")
            << QStringList{"Beamer", "Beamer"} << QStringList{"Beamer"} << "10" << "11"
            << QStringList{"Beamer", "Beamer"};
        // The check's names are used even though the database has no material: their choice is the
        // one checked and enabled, and the leading blank is gone from the line.
        QTest::newRow("none, but identical names from the check")
            << QStringList() << QStringList{" Beamer"} << "01" << "01" << QStringList{"Beamer"};
        QTest::newRow("none at all") << QStringList() << QStringList() << "00" << "00"
                                     << QStringList{"No material resources defined"};
    }

    void materialsPage()
    {
        QFETCH(QStringList, strListMaterials);
        QFETCH(QStringList, strListIdentical);
        QFETCH(QString, strChecked);
        QFETCH(QString, strEnabled);
        QFETCH(QStringList, strListLines);
        OrganizationDB* pDB = newDB();
        for (const QString& strName : strListMaterials)
            CheckFixture::material(pDB, strName);
        BugReportTabMaterials aPage(nullptr, pDB, strListIdentical);
        // The total counts the database's materials, not the check's names: 2 for the pair of
        // Beamers, 0 where only the check has a name.
        QCOMPARE(aPage.getTotalLabel()->text(), QStringLiteral("Total = %1").arg(strListMaterials.count()));
        QCOMPARE(QString(QChar(aPage.getAllRadio()->isChecked() ? '1' : '0')) +
                     QChar(aPage.getIdenticalRadio()->isChecked() ? '1' : '0'),
                 strChecked);
        QCOMPARE(QString(QChar(aPage.getAllRadio()->isEnabled() ? '1' : '0')) +
                     QChar(aPage.getIdenticalRadio()->isEnabled() ? '1' : '0'),
                 strEnabled);
        QCOMPARE(aPage.getLines(), strListLines);
    }

    void linesReachThePropertyBox()
    {
        AppWin aWindow;
        AppWin* pOldAppWin = pAppWin;
        // The pages reach the main window through this global pointer. It is put back at the end,
        // before aWindow goes out of scope.
        pAppWin = &aWindow;
        OrganizationDB* pDB = departmentsDB();
        CheckFixture::material(pDB, QStringLiteral("Beamer"));
        BugReportTabDepartments aDepartments(nullptr, pDB, {}, {QStringLiteral("Empty")}, {});
        BugReportTabMaterials aMaterials(nullptr, pDB, {});
        Department* pEmpty = pDB->getDepartmentBySortKey(QStringLiteral("Empty"));
        Material* pBeamer = pDB->getMaterialByName(QStringLiteral("Beamer"));

        // A single click updates only a property box that is open.
        aDepartments.getWithoutManagerRadio()->click();
        aDepartments.getList()->item(0)->setSelected(true);
        // With false the call only reports an open box and does not create one, so the test itself
        // cannot open it.
        QVERIFY(!aWindow.getPropertyBox(false));
        aMaterials.getList()->item(0)->setSelected(true);
        QVERIFY(!aWindow.getPropertyBox(false));
        QVERIFY(!pBeamer->isSelected());

        // A double click opens it.
        aDepartments.listBoxDoubleClickHdl(aDepartments.getList()->item(0));
        PropertyBox* pBox = aWindow.getPropertyBox(false);
        QVERIFY(pBox);
        // QTRY_COMPARE keeps processing events until the values match or time runs out, so the box
        // may update itself later. It hands out a void pointer, so the department is first cast to
        // Item: a base class may lie at another address than the whole object.
        QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pEmpty)));
        // The line is still selected from before, and selecting it again would change nothing.
        // Clearing it first makes the next line a real change that the box hears about.
        aMaterials.getList()->item(0)->setSelected(false);
        aMaterials.getList()->item(0)->setSelected(true);
        QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pBeamer)));
        // The material page leaves the database's selection alone.
        QVERIFY(pEmpty->isSelected());
        QVERIFY(!pBeamer->isSelected());
        pAppWin = pOldAppWin;
    }
};
