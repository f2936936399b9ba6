/*
 * Builds a consistent database, puts known faults into it, runs the dialog over it and compares
 * the report lines, the result lists and the state of the buttons. The last constructor argument
 * decides how a run starts: with true it takes place inside the constructor and its results can be
 * read at once, with false the test starts it with accept() or the OK button. Most interruptions
 * come through onLine(), which waits for a progress line and acts in the next event turn, so those
 * tests show the dialog first to make the run handle events. pOrgaDB owns the database until
 * cleanup().
 */
#pragma once
// The consistency check: what each search finds and reports, the automatic
// mode's warnings only after an error, the presets of the modes, the check
// boxes, cancelling, two runs in one dialog, the closing answers, the size,
// and a database that goes away during a run.

#include "CheckFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "CheckDatabase/DlgCheckDatabase.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

#include <functional>
#include <memory>

namespace CheckTexts
{
// A completed report reads E, the errors or NoErrors, an empty line, W, the warnings or
// NoWarnings; if anything was found, an empty line and Found follow.
const QString E = QStringLiteral("--- Errors: -----------------");
const QString W = QStringLiteral("--- Warnings: ---------------");
const QString NoErrors = QStringLiteral("- No errors -");
const QString NoWarnings = QStringLiteral("- No warnings -");
const QString Found = QStringLiteral("---> Inconsistencies found!");
// Last line of a run that was stopped; Found does not follow it, even if an earlier search had a
// finding.
const QString Canceled = QStringLiteral("Checkup canceled");
} // namespace CheckTexts


class TestDlgCheckDatabase : public QObject
{
    Q_OBJECT

private:
    // Owns the database the dialogs check; databaseGoneDuringARun() resets it in the middle of a
    // run.
    std::unique_ptr<OrganizationDB> pOrgaDB;

    // Destroys the database of an earlier call, which a dialog may still use. A test therefore
    // calls it once and reaches the database through pOrgaDB or the returned pointer afterwards.
    OrganizationDB* consistentDB()
    {
        pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
        pOrgaDB->setTitle(QStringLiteral("Check"));
        CheckFixture::buildConsistent(pOrgaDB.get());
        return pOrgaDB.get();
    }

    // Calls fnAction (once) in the event turn after the report shows the line.
    static void onLine(DlgCheckDatabase* pDialog, const QString& strLine, const std::function<void()>& fnAction)
    {
        QListWidget* pList = pDialog->getReportList();
        // The flag is shared because the connection keeps its own copy of the lambda, whose
        // captures are const; through the pointer the flag can still be set and is seen by later
        // calls.
        auto pDone = std::make_shared<bool>(false);
        // pDialog is the context object, so the connection ends with the dialog.
        QObject::connect(pList->model(), &QAbstractItemModel::rowsInserted, pDialog,
                         [pList, strLine, fnAction, pDone](const QModelIndex&, int iFirst, int) {
                             // The whole text of the line has to match. The same line comes again
                             // in a second run, as in okAfterACancelStartsAgain(); without the
                             // flag that run would be canceled too.
                             if (*pDone || pList->item(iFirst)->text() != strLine)
                                 return;
                             *pDone = true;
                             // The action may cancel the run or destroy the database, so it waits
                             // for the event loop instead of running while the list is still
                             // inserting the row.
                             QTimer::singleShot(0, fnAction);
                         });
    }

private slots:
    void init()
    {
        // Settings outlast a test, among them the dialog size, which sizeIsRemembered() expects to
        // start at its default.
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }
    void cleanup() { pOrgaDB.reset(); }

    void searches_data()
    {
        using namespace CheckFixture;
        using namespace CheckFaults;
        using namespace CheckTexts;
        // A row gives the fault, the complete report, the name of the search that has to find it
        // and the entries of that search. The faults are built so that no other search reacts to
        // them, apart from the empty department, which two searches report.
        QTest::addColumn<Fault>("fnFault");
        QTest::addColumn<QStringList>("strListReport");
        QTest::addColumn<QString>("strResult");
        QTest::addColumn<QStringList>("strListFound");

        // Common start of the reports that have warnings but no errors; the rows add the findings,
        // an empty line and Found.
        const QStringList strListWarningOnly = {E, NoErrors, QString(), W};
        // With nothing to find, the name of any search would do, since searches() requires the
        // other lists to be empty as well.
        QTest::newRow("consistent database") << Fault([](OrganizationDB*) {})
                                             << QStringList{E, NoErrors, QString(), W, NoWarnings}
                                             << QStringLiteral("persons without department") << QStringList();
        QTest::newRow("identical persons")
            << Fault(identicalPersons)
            << QStringList{E, QStringLiteral("Identical persons found!"), QString(), W, NoWarnings, QString(), Found}
            << QStringLiteral("identical persons") << QStringList{QStringLiteral("Ann Smith")};
        QTest::newRow("identical departments")
            << Fault([](OrganizationDB* pDB) {
                   // The second Sales gets a member and a manager, or it would also be reported as
                   // empty and as without manager. Bob is a new person, because Ann would then
                   // belong to two departments.
                   Department* pSecond = department(pDB, QStringLiteral("Sales"));
                   Person* pBob = person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones"));
                   member(pBob, pSecond);
                   manager(pBob, pSecond);
               })
            << QStringList{E, QStringLiteral("Identical departments found!"), QString(), W, NoWarnings, QString(),
                           Found}
            << QStringLiteral("identical departments") << QStringList{QStringLiteral("Sales")};
        // Ann joins the second Team, which would otherwise be an empty workgroup too.
        QTest::newRow("identical workgroups")
            << Fault([](OrganizationDB* pDB) { member(ann(pDB), workgroup(pDB, QStringLiteral("Team"))); })
            << QStringList{E, QStringLiteral("Identical workgroups found!"), QString(), W, NoWarnings, QString(), Found}
            << QStringLiteral("identical workgroups") << QStringList{QStringLiteral("Team")};
        // Ann holds the second role so that it is not unreferenced as well. The entry joins both
        // parts of the role: "Tester" and "QA" give "Tester/QA".
        QTest::newRow("identical roles")
            << Fault([](OrganizationDB* pDB) { holder(ann(pDB), role(pDB, QStringLiteral("Tester"), "QA")); })
            << QStringList{E, QStringLiteral("Identical roles found!"), QString(), W, NoWarnings, QString(), Found}
            << QStringLiteral("identical roles") << QStringList{QStringLiteral("Tester/QA")};
        // The second resource needs no member or holder, as there is no warning search for
        // materials.
        QTest::newRow("identical material resources")
            << Fault([](OrganizationDB* pDB) { material(pDB, QStringLiteral("Beamer")); })
            << QStringList{E, QStringLiteral("Identical material resources found!"), QString(), W, NoWarnings,
                           QString(), Found}
            << QStringLiteral("identical material resources") << QStringList{QStringLiteral("Beamer")};
        QTest::newRow("department without manager")
            << Fault([](OrganizationDB* pDB) {
                   // Bob keeps North from being empty. The entry includes the parent department,
                   // so North below Sales is found as "Sales\North".
                   member(person(pDB, QStringLiteral("Bob"), QStringLiteral("Jones")),
                          department(pDB, QStringLiteral("North"), sales(pDB)));
               })
            << strListWarningOnly + QStringList{QStringLiteral("Departments without manager found!"), QString(), Found}
            << QStringLiteral("departments without manager") << QStringList{QStringLiteral("Sales\\North")};
        // A manager counts as a member: an empty department has none.
        QTest::newRow("empty department")
            << Fault([](OrganizationDB* pDB) { department(pDB, QStringLiteral("Empty")); })
            << strListWarningOnly + QStringList{QStringLiteral("Departments without manager found!"),
                                                QStringLiteral("Empty department found!"), QString(), Found}
            << QStringLiteral("empty departments") << QStringList{QStringLiteral("Empty")};
        QTest::newRow("empty workgroup")
            << Fault([](OrganizationDB* pDB) { workgroup(pDB, QStringLiteral("Idle")); })
            << strListWarningOnly + QStringList{QStringLiteral("Empty workgroup found!"), QString(), Found}
            << QStringLiteral("empty workgroups") << QStringList{QStringLiteral("Idle")};
        QTest::newRow("unreferenced role")
            << Fault(unreferencedRole)
            << strListWarningOnly + QStringList{QStringLiteral("Unreferenced role found!"), QString(), Found}
            << QStringLiteral("unreferenced roles") << QStringList{QStringLiteral("Auditor")};
        QTest::newRow("person without department")
            << Fault(personWithoutDepartment)
            << strListWarningOnly + QStringList{QStringLiteral("Persons without departments found!"), QString(), Found}
            << QStringLiteral("persons without department") << QStringList{QStringLiteral("Bob Jones")};
        QTest::newRow("person in two departments")
            << Fault([](OrganizationDB* pDB) {
                   // Ann now belongs to Sales and North. She also manages North, which would
                   // otherwise be reported as a department without manager.
                   Department* pNorth = department(pDB, QStringLiteral("North"), sales(pDB));
                   member(ann(pDB), pNorth);
                   departmentManager(ann(pDB), pNorth);
               })
            << strListWarningOnly +
                   QStringList{QStringLiteral("Persons found who belong to more than one department!"), QString(),
                               Found}
            << QStringLiteral("persons in more than one department") << QStringList{QStringLiteral("Ann Smith")};
    }

    void searches()
    {
        QFETCH(Fault, fnFault);
        QFETCH(QStringList, strListReport);
        QFETCH(QString, strResult);
        QFETCH(QStringList, strListFound);
        // The fault has to be in place before the dialog is constructed, because the constructor
        // runs the check.
        fnFault(consistentDB());

        DlgCheckDatabase aDialog(nullptr, pOrgaDB.get(), CHECK_MODE_ALL, true);
        // Joined into one string, a mismatch prints both reports; a comparison of the lists would
        // name only the first differing entry.
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()).join('|'), strListReport.join('|'));
        QCOMPARE(aDialog.isInconsistenciesFound(), !strListFound.isEmpty());
        const QMap<QString, QStringList> aMapResults = {
            {"identical departments", aDialog.getIdenticalDepartments()},
            {"identical workgroups", aDialog.getIdenticalWorkgroups()},
            {"identical persons", aDialog.getIdenticalPersons()},
            {"identical roles", aDialog.getIdenticalRoles()},
            {"identical material resources", aDialog.getIdenticalMaterials()},
            {"departments without manager", aDialog.getDepartmentsWithoutManager()},
            {"empty departments", aDialog.getEmptyDepartments()},
            {"empty workgroups", aDialog.getEmptyWorkgroups()},
            {"unreferenced roles", aDialog.getUnreferencedRoles()},
            {"persons without department", aDialog.getPersonsWithoutDepartment()},
            {"persons in more than one department", aDialog.getPersonsInMultipleDepartments()},
        };
        // For a misspelt name value() would return an empty list, and a row that expects no
        // findings would pass unnoticed.
        QVERIFY(aMapResults.contains(strResult));
        QCOMPARE(aMapResults.value(strResult), strListFound);
        // Every other search found nothing (an empty department has no manager either).
        for (auto it = aMapResults.cbegin(); it != aMapResults.cend(); ++it)
            if (it.key() != strResult &&
                !(strResult == "empty departments" && it.key() == "departments without manager"))
                QVERIFY2(it.value().isEmpty(), qPrintable(it.key()));
        // A completed run: OK now closes, details are available.
        QVERIFY(!aDialog.isReady());
        QVERIFY(!aDialog.isRunning());
        QVERIFY(aDialog.getDetailsButton()->isEnabled());
    }

    void emptyDatabaseFindsNothing()
    {
        // buildConsistent() is left out, so the searches have nothing to go through; the report
        // still gets both headings and both "no" lines.
        OrganizationDB aEmpty(nullptr, nullptr, true, true);
        DlgCheckDatabase aDialog(nullptr, &aEmpty, CHECK_MODE_ALL, true);
        using namespace CheckTexts;
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()), (QStringList{E, NoErrors, QString(), W, NoWarnings}));
        QVERIFY(!aDialog.isInconsistenciesFound());
        // "- No warnings -" is the selected line.
        QCOMPARE(aDialog.getReportList()->currentItem()->text(), NoWarnings);
    }

    void automaticModeWarnsOnlyAfterAnError_data()
    {
        using namespace CheckTexts;
        QTest::addColumn<bool>("bIdenticalPersons");
        QTest::addColumn<QStringList>("strListReport");
        QTest::addColumn<QStringList>("strListWithoutDepartment");
        // The faults are in the database in this row too. "- No warnings -" means here that the
        // warning searches were skipped, not that there is nothing to warn about.
        QTest::newRow("no error: warnings not looked for")
            << false << QStringList{E, NoErrors, QString(), W, NoWarnings} << QStringList();
        // The identical persons are an error, which makes the warning searches run; the two faults
        // hidden in the first row now show up.
        QTest::newRow("an error: every warning search runs")
            << true
            << QStringList{E,
                           QStringLiteral("Identical persons found!"),
                           QString(),
                           W,
                           QStringLiteral("Persons without departments found!"),
                           QStringLiteral("Unreferenced role found!"),
                           QString(),
                           Found}
            << QStringList{QStringLiteral("Bob Jones")};
    }

    void automaticModeWarnsOnlyAfterAnError()
    {
        QFETCH(bool, bIdenticalPersons);
        QFETCH(QStringList, strListReport);
        QFETCH(QStringList, strListWithoutDepartment);
        OrganizationDB* pDB = consistentDB();
        CheckFaults::personWithoutDepartment(pDB);
        CheckFaults::unreferencedRole(pDB);
        if (bIdenticalPersons)
            CheckFaults::identicalPersons(pDB);

        DlgCheckDatabase aDialog(nullptr, pDB, CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS, true);
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()).join('|'), strListReport.join('|'));
        // Empty in the first row although Bob Jones has no department: the list holds what a
        // search found, not the state of the database.
        QCOMPARE(aDialog.getPersonsWithoutDepartment(), strListWithoutDepartment);
        QCOMPARE(aDialog.isInconsistenciesFound(), bIdenticalPersons);
    }

    void modePresets_data()
    {
        // An int instead of a CHECK_MODE, so that a value without a mode of its own, 9, can stand
        // in the table.
        QTest::addColumn<int>("iMode");
        // Persons, departments, workgroups, roles, materials, all: checked and enabled.
        QTest::addColumn<QString>("strChecked");
        QTest::addColumn<QString>("strEnabled");
        QTest::newRow("0 all") << 0 << "000001" << "111111";
        QTest::newRow("1 all, warnings after errors") << 1 << "000001" << "111111";
        // Read "100000" and "000001" as: persons is the one box checked, "all" the one box that
        // can be clicked.
        QTest::newRow("2 persons") << 2 << "100000" << "000001";
        QTest::newRow("3 departments") << 3 << "010000" << "000001";
        QTest::newRow("4 workgroups") << 4 << "001000" << "000001";
        QTest::newRow("5 roles") << 5 << "000100" << "000001";
        // Mode 6 also leaves the box of its own kind enabled, unlike modes 2 to 5.
        QTest::newRow("6 material resources") << 6 << "000010" << "000011";
        QTest::newRow("unknown mode") << 9 << "000000" << "111111";
    }

    void modePresets()
    {
        QFETCH(int, iMode);
        QFETCH(QString, strChecked);
        QFETCH(QString, strEnabled);
        LogCapture aLog;
        // With false no run has changed anything yet, so the presets alone are seen.
        DlgCheckDatabase aDialog(nullptr, consistentDB(), static_cast<CHECK_MODE>(iMode), false);
        QString strIsChecked, strIsEnabled;
        // The order of the boxes has to match the digits in modePresets_data().
        for (const QCheckBox* pBox : {aDialog.getPersonsBox(), aDialog.getDepartmentsBox(), aDialog.getWorkgroupsBox(),
                                      aDialog.getRolesBox(), aDialog.getMaterialsBox(), aDialog.getAllBox()})
        {
            strIsChecked += pBox->isChecked() ? '1' : '0';
            strIsEnabled += pBox->isEnabled() ? '1' : '0';
        }
        QCOMPARE(strIsChecked, strChecked);
        QCOMPARE(strIsEnabled, strEnabled);
        // Has to be true for mode 9 and false for the others: a known mode must not log the
        // warning.
        QCOMPARE(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled eCheckMode: 9")), iMode == 9);
        QCOMPARE(aDialog.windowTitle(), QStringLiteral("Check Consistency"));
        QVERIFY(!aDialog.getDetailsButton()->isEnabled());
        if (iMode == 9)
        {
            // Nothing checked: a run performs no search.
            CheckFaults::identicalPersons(pOrgaDB.get());
            // Ann Smith exists twice now, so a report without errors proves that the search for
            // identical persons did not run.
            aDialog.accept();
            using namespace CheckTexts;
            QCOMPARE(CheckFixture::lines(aDialog.getReportList()),
                     (QStringList{E, NoErrors, QString(), W, NoWarnings}));
        }
    }

    void onlyRolesChecked()
    {
        OrganizationDB* pDB = consistentDB();
        CheckFaults::identicalPersons(pDB);
        CheckFaults::personWithoutDepartment(pDB);
        CheckFaults::unreferencedRole(pDB);
        // The second Tester/QA has a holder, so it counts as identical only; the unreferenced role
        // comes from the fault above. The two faults among the persons must stay out of the
        // report.
        CheckFixture::holder(CheckFaults::ann(pDB), CheckFixture::role(pDB, QStringLiteral("Tester"), "QA"));
        DlgCheckDatabase aDialog(nullptr, pDB, CHECK_MODE_ROLES, true);
        using namespace CheckTexts;
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()),
                 (QStringList{E, QStringLiteral("Identical roles found!"), QString(), W,
                              QStringLiteral("Unreferenced role found!"), QString(), Found}));
        QVERIFY(aDialog.getIdenticalPersons().isEmpty());
    }

    void checkBoxesDecideTheOKButton()
    {
        DlgCheckDatabase aDialog(nullptr, consistentDB(), CHECK_MODE_ALL, true);
        // After a completed run isReady() is false and OK closes the dialog; when it is true, OK
        // starts a run.
        QVERIFY(!aDialog.isReady());
        // Unchecking every box: nothing to start.
        aDialog.getAllBox()->click();
        // Changing a check box makes the dialog ready for a new run, although the last one was
        // completed.
        QVERIFY(aDialog.isReady());
        QVERIFY(!aDialog.getOKButton()->isEnabled());
        QCOMPARE(aDialog.getOKButton()->text(), QStringLiteral("&Start"));
        QVERIFY(aDialog.getPersonsBox()->isEnabled());
        // One kind checked: OK starts a run of that kind.
        aDialog.getPersonsBox()->click();
        QVERIFY(aDialog.getOKButton()->isEnabled());
        // This fault lies outside the chosen kind; a run that also looked at roles would find it
        // and set isInconsistenciesFound().
        CheckFaults::unreferencedRole(pOrgaDB.get());
        aDialog.getOKButton()->click();
        QVERIFY(!aDialog.isInconsistenciesFound());
        // "All checks" again: the kinds are out of the user's hands meanwhile.
        aDialog.getAllBox()->click();
        QVERIFY(!aDialog.getPersonsBox()->isEnabled());
        QVERIFY(aDialog.getOKButton()->isEnabled());
    }

    void cancelDuringARun_data()
    {
        using namespace CheckTexts;
        QTest::addColumn<bool>("bIdenticalPersons");
        QTest::addColumn<QString>("strCancelAt");
        QTest::addColumn<QStringList>("strListReport");
        QTest::addColumn<int>("iSecondCancel");
        // A search shows a "Looking for" line while it runs, and the line is gone once the search
        // is over. Only the canceled search leaves its line, directly above "Checkup canceled".
        QTest::newRow("in the first search")
            << false << QStringLiteral("Looking for identical persons:")
            << QStringList{E, QStringLiteral("Looking for identical persons:"), Canceled}
            << int(QMessageBox::Cancel);
        // The search for persons had already found something, so the second Cancel answers No
        // instead of Cancel: the findings of a canceled run still count.
        QTest::newRow("after a finding")
            << true << QStringLiteral("Looking for identical departments:")
            << QStringList{E, QStringLiteral("Identical persons found!"), QStringLiteral("Looking for identical departments:"),
                           Canceled}
            << int(QMessageBox::No);
        QTest::newRow("in the warnings")
            << false << QStringLiteral("Looking for unreferenced roles:")
            << QStringList{E, NoErrors, QString(), W, QStringLiteral("Looking for unreferenced roles:"), Canceled}
            << int(QMessageBox::Cancel);
    }

    void cancelDuringARun()
    {
        QFETCH(bool, bIdenticalPersons);
        QFETCH(QString, strCancelAt);
        QFETCH(QStringList, strListReport);
        QFETCH(int, iSecondCancel);
        if (bIdenticalPersons)
            CheckFaults::identicalPersons(consistentDB());
        else
            consistentDB();
        DlgCheckDatabase aDialog(nullptr, pOrgaDB.get(), CHECK_MODE_ALL, false);
        // Shown, so that the run yields to the event loop between searches.
        aDialog.show();
        // Connected before the run starts; otherwise the line of the first search would have
        // passed by.
        onLine(&aDialog, strCancelAt, [&aDialog]() { aDialog.getCancelButton()->click(); });
        // click() returns when the run is over: the run takes place inside it, and the Cancel
        // arrives through the events handled between the searches.
        aDialog.getOKButton()->click();
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()).join('|'), strListReport.join('|'));
        QCOMPARE(aDialog.getReportList()->currentItem()->text(), CheckTexts::Canceled);
        QVERIFY(!aDialog.isRunning());
        QVERIFY(aDialog.isReady());
        // Details stay unavailable even in the row with a finding, because the run was not
        // completed.
        QVERIFY(!aDialog.getDetailsButton()->isEnabled());
        QVERIFY(aDialog.isVisible());
        // A second Cancel closes the dialog.
        aDialog.getCancelButton()->click();
        QVERIFY(!aDialog.isVisible());
        QCOMPARE(aDialog.result(), iSecondCancel);
    }

    void okAfterACancelStartsAgain()
    {
        DlgCheckDatabase aDialog(nullptr, consistentDB(), CHECK_MODE_ALL, false);
        aDialog.show();
        // During a run reject() only stops the run and leaves the dialog open, as the Cancel
        // button does.
        onLine(&aDialog, QStringLiteral("Looking for identical roles:"), [&aDialog]() { aDialog.reject(); });
        aDialog.accept();
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()).last(), CheckTexts::Canceled);
        // A canceled run leaves the dialog ready, so this accept() starts over instead of closing.
        aDialog.accept();
        QVERIFY(!CheckFixture::lines(aDialog.getReportList()).contains(CheckTexts::Canceled));
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()).last(), CheckTexts::NoWarnings);
        QVERIFY(aDialog.isVisible());
    }

    void okDuringARunChangesNothing()
    {
        DlgCheckDatabase aDialog(nullptr, consistentDB(), CHECK_MODE_ALL, false);
        aDialog.show();
        // This accept() arrives inside the run started by the one below. A nested run would show
        // in the report, and closing would have hidden the dialog.
        onLine(&aDialog, QStringLiteral("Looking for identical persons:"), [&aDialog]() { aDialog.accept(); });
        aDialog.accept();
        using namespace CheckTexts;
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()), (QStringList{E, NoErrors, QString(), W, NoWarnings}));
        QVERIFY(aDialog.isVisible());
    }

    void mainWindowCancelStopsASilentRun()
    {
        AppWin aWindow;
        AppWin* pOldAppWin = pAppWin;
        // The dialog is not shown, so its own Cancel button is out of reach; the run looks at
        // bCancelRequested of the main window instead.
        pAppWin = &aWindow;
        OrganizationDB* pDB = consistentDB();
        // Left over from an earlier operation: not meant for this check.
        aWindow.bCancelRequested = true;
        // Set up before the dialog is created, since the constructor returns only after the run.
        // The timer fires when the run handles events, so this request arrives during the first
        // search.
        QTimer::singleShot(0, [&aWindow]() { aWindow.bCancelRequested = true; });
        DlgCheckDatabase aDialog(nullptr, pDB, CHECK_MODE_ALL, true);
        // The report is copied and pAppWin put back before the comparison: a failing QCOMPARE
        // leaves the function at once, and pAppWin would then point to a dead window.
        const QStringList strListReport = CheckFixture::lines(aDialog.getReportList());
        pAppWin = pOldAppWin;
        QCOMPARE(strListReport,
                 (QStringList{CheckTexts::E, QStringLiteral("Looking for identical persons:"), CheckTexts::Canceled}));
        QVERIFY(!aDialog.isInconsistenciesFound());
        // The request ended this check and nothing else.
        QVERIFY(!aWindow.bCancelRequested);
    }

    void secondRunReplacesWhatItSearches()
    {
        OrganizationDB* pDB = consistentDB();
        CheckFaults::identicalPersons(pDB);
        CheckFaults::personWithoutDepartment(pDB);
        CheckFaults::unreferencedRole(pDB);
        DlgCheckDatabase aDialog(nullptr, pDB, CHECK_MODE_ALL, true);
        QCOMPARE(aDialog.getPersonsWithoutDepartment(), QStringList{QStringLiteral("Bob Jones")});
        QCOMPARE(aDialog.getUnreferencedRoles(), QStringList{QStringLiteral("Auditor")});

        // Bob gets a department between the runs, so the first run's finding about him is outdated
        // and must vanish, while the identical persons are still there to be found again.
        CheckFixture::member(pDB->getPersonByFullName(QStringLiteral("Bob Jones"), false), CheckFaults::sales(pDB));
        // Unchecking "all" frees the single boxes; only then can the persons box be clicked.
        aDialog.getAllBox()->click();
        aDialog.getPersonsBox()->click();
        aDialog.accept();
        // Searched again: the new findings only, nothing piled up.
        QCOMPARE(aDialog.getIdenticalPersons(), QStringList{QStringLiteral("Ann Smith")});
        QVERIFY(aDialog.getPersonsWithoutDepartment().isEmpty());
        // Not searched this time: the first run's findings stay.
        QCOMPARE(aDialog.getUnreferencedRoles(), QStringList{QStringLiteral("Auditor")});
        // A single error heading shows that the second run emptied the report first.
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()).count(CheckTexts::E), 1);
    }

    void closingAnswers_data()
    {
        QTest::addColumn<bool>("bFaulty");
        QTest::addColumn<QString>("strButton");
        QTest::addColumn<int>("iResult");
        QTest::newRow("OK, nothing found") << false << "ok" << int(QMessageBox::Ok);
        // A finding outweighs the button: OK and Cancel then both answer No. Without a finding
        // each gives its own value.
        QTest::newRow("OK, something found") << true << "ok" << int(QMessageBox::No);
        QTest::newRow("Cancel, nothing found") << false << "cancel" << int(QMessageBox::Cancel);
        QTest::newRow("Cancel, something found") << true << "cancel" << int(QMessageBox::No);
        // Retry is the answer for the details, here even without a finding.
        QTest::newRow("details") << false << "details" << int(QMessageBox::Retry);
    }

    void closingAnswers()
    {
        QFETCH(bool, bFaulty);
        QFETCH(QString, strButton);
        QFETCH(int, iResult);
        OrganizationDB* pDB = consistentDB();
        if (bFaulty)
            CheckFaults::personWithoutDepartment(pDB);
        // The run is over before exec(), so Cancel closes the dialog at once instead of stopping a
        // run.
        DlgCheckDatabase aDialog(nullptr, pDB, CHECK_MODE_ALL, true);
        ModalDriver aDriver;
        aDriver.queue([strButton](QDialog* pShown) {
            auto* pCheck = qobject_cast<DlgCheckDatabase*>(pShown);
            QPushButton* pButton = strButton == "ok"       ? pCheck->getOKButton()
                                   : strButton == "cancel" ? pCheck->getCancelButton()
                                                           : pCheck->getDetailsButton();
            pButton->click();
        });
        QCOMPARE(aDialog.exec(), iResult);
    }

    void sizeIsRemembered()
    {
        OrganizationDB* pDB = consistentDB();
        {
            // The inner scope destroys this dialog before the stored size is read below.
            DlgCheckDatabase aDialog(nullptr, pDB, CHECK_MODE_ALL, false);
            QCOMPARE(aDialog.size(), QSize(345, 345));
            aDialog.show();
            // At 500 by 400 the list starts at (3, 189) and keeps a margin of 3 to the right and
            // below: 500 - 3 - 3 = 494 wide, 400 - 189 - 3 = 208 high.
            aDialog.resize(500, 400);
            // The list fills the room below the check boxes; the buttons
            // stand beside them.
            QCOMPARE(aDialog.getReportList()->geometry(), QRect(3, 189, 494, 208));
            QCOMPARE(aDialog.getOKButton()->pos(), QPoint(227, 20));
            QCOMPARE(aDialog.getDetailsButton()->pos(), QPoint(227, 114));
        }
        QCOMPARE(QSettings().value(QStringLiteral("Windows/DlgCheckDatabase/size")).toSize(), QSize(500, 400));
        DlgCheckDatabase aAgain(nullptr, pDB, CHECK_MODE_ALL, false);
        // The second dialog starts from the stored size instead of the default 345 by 345.
        QCOMPARE(aAgain.size(), QSize(500, 400));
    }

    void databaseGoneDuringARun()
    {
        DlgCheckDatabase aDialog(nullptr, consistentDB(), CHECK_MODE_ALL, false);
        aDialog.show();
        // The database dies between two searches, while the accept() below is still running; the
        // dialog has to notice this before the next search uses it.
        onLine(&aDialog, QStringLiteral("Looking for identical workgroups:"), [this]() { pOrgaDB.reset(); });
        LogCapture aLog;
        aDialog.accept();
        // The loss of the database ends the run in the same way as a Cancel.
        QCOMPARE(CheckFixture::lines(aDialog.getReportList()).last(), CheckTexts::Canceled);
        QVERIFY(!aDialog.isRunning());
        // Without a database there is nothing to report on; the call has to end with a logged
        // error instead of using the old pointer.
        aDialog.showBugReport();
        QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pOrgaDB is NULL")));
    }
};
