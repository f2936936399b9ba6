/*
 * Runs the chosen consistency searches on a database, reports their progress in a list and keeps
 * the findings for the bug report. The OK button leads through accept to run and runSearches,
 * which passes the error searches and then the warning searches one by one to runStep. Three flags
 * steer this: bReady makes OK start a run instead of closing, bRunning blocks a second run, and
 * bCancelRequest ends a run after the current search. The caller learns the outcome from the
 * dialog result, given as QMessageBox button values, and showBugReport hands the stored lists to
 * the statistics window.
 */
#include "CheckDatabase/DlgCheckDatabase.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgBugReport.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStyle>

namespace
{
QCheckBox* makeCheckBox(QWidget* pParent, const QString& strText, int iY)
{
    QCheckBox* pBox = new QCheckBox(strText, pParent);
    pBox->setGeometry(10, iY, 186, 20);
    return pBox;
}

// SP_CustomBase stands for "no icon" here. The x position is provisional, as resizeEvent moves the
// buttons next to the group box.
QPushButton* makeButton(QWidget* pParent, const QString& strText, int iY, QStyle::StandardPixmap eIcon)
{
    QPushButton* pButton = new QPushButton(strText, pParent);
    pButton->setGeometry(306, iY, 100, 25);
    if (eIcon != QStyle::SP_CustomBase)
        pButton->setIcon(pParent->style()->standardIcon(eIcon));
    return pButton;
}
} // namespace

// Shared by the constructor and the destructor, so that the size is read from the place where it
// was saved.
QString DlgCheckDatabase::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgCheckDatabase/size");
}

// If bStartAtOnce is set, accept is called from within the constructor, so a check can be finished
// before the caller gets the dialog. Everything a run needs must therefore be set up before that
// call.
DlgCheckDatabase::DlgCheckDatabase(QWidget* pParent, OrganizationDB* pNewOrgaDB, CHECK_MODE eNewCheckMode,
                                   bool bStartAtOnce)
    : QDialog(pParent), pOrgaDB(pNewOrgaDB), eCheckMode(eNewCheckMode)
{
    try
    {
        AppWin::showWait(tr("Checking Database..."));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(tr("Check Consistency"));

        pGroupBox = new QGroupBox(tr(" Actions: "), this);
        pGroupBox->setGeometry(3, 3, 214, 180);
        pCheckPersons = makeCheckBox(pGroupBox, tr("Check &persons"), 20);
        pCheckDepartments = makeCheckBox(pGroupBox, tr("Check &departments"), 45);
        pCheckWorkgroups = makeCheckBox(pGroupBox, tr("Check &workgroups"), 70);
        pCheckRoles = makeCheckBox(pGroupBox, tr("Check &roles"), 95);
        pCheckMaterials = makeCheckBox(pGroupBox, tr("Check &material resources"), 120);
        pCheckAll = makeCheckBox(pGroupBox, tr("&All checks"), 155);
        pListReport = new QListWidget(this);
        pListReport->setGeometry(3, 186, 339, 139);
        pListReport->setAlternatingRowColors(true);
        pButtonOK = makeButton(this, tr("&OK"), 20, QStyle::SP_DialogApplyButton);
        pButtonCancel = makeButton(this, tr("&Cancel"), 57, QStyle::SP_DialogCancelButton);
        pButtonDetails = makeButton(this, tr("Show &details"), 114, QStyle::SP_CustomBase);

        // A missing database is just logged here; the dialog is still built, and runStep ends a
        // run that has no database.
        if (!pOrgaDB)
            QM_LOG_NULL(pOrgaDB);
        presetBoxes();

        setMinimumSize(345, 345);
        // The second argument is the size for the first use, when nothing has been stored yet.
        resize(QSettings().value(sizeKey(), QSize(345, 345)).toSize());

        // clicked comes from the user and not from setChecked, so the presets made above do not
        // count as a change of the choice.
        for (QCheckBox* pBox : {pCheckPersons, pCheckDepartments, pCheckWorkgroups, pCheckRoles, pCheckMaterials})
            connect(pBox, &QCheckBox::clicked, this, &DlgCheckDatabase::checkBoxHdl);
        connect(pCheckAll, &QCheckBox::clicked, this, &DlgCheckDatabase::checkBoxAllHdl);
        connect(pButtonDetails, &QPushButton::clicked, this, &DlgCheckDatabase::detailsHdl);
        connect(pButtonCancel, &QPushButton::clicked, this, &DlgCheckDatabase::reject);
        connect(pButtonOK, &QPushButton::clicked, this, &DlgCheckDatabase::accept);

        // Has to stand before accept: a completed run enables the button, and this line would
        // disable it again.
        pButtonDetails->setEnabled(false);
        if (bStartAtOnce)
            accept();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    // Outside the try, so the wait display from the start of the constructor is ended after an
    // exception too.
    AppWin::endWait();
}

DlgCheckDatabase::~DlgCheckDatabase()
{
    // An exception must not leave a destructor, as that would end the program.
    try
    {
        QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// For a single kind its box is checked and the boxes of the kinds are disabled, so the choice is
// fixed, while "All checks" stays available.
void DlgCheckDatabase::presetBoxes()
{
    QM_GUARD_BEGIN
    QCheckBox* pOnlyKind = nullptr;
    switch (eCheckMode)
    {
    case CHECK_MODE_ALL:
    case CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS:
        pCheckAll->setChecked(true);
        return;
    case CHECK_MODE_PERSONS:
        pOnlyKind = pCheckPersons;
        break;
    case CHECK_MODE_DEPARTMENTS:
        pOnlyKind = pCheckDepartments;
        break;
    case CHECK_MODE_WORKGROUPS:
        pOnlyKind = pCheckWorkgroups;
        break;
    case CHECK_MODE_ROLES:
        pOnlyKind = pCheckRoles;
        break;
    case CHECK_MODE_MATERIALS:
        // Differs from the other single kinds in that the checked box itself stays enabled.
        pCheckMaterials->setChecked(true);
        for (QCheckBox* pBox : {pCheckPersons, pCheckDepartments, pCheckWorkgroups, pCheckRoles})
            pBox->setEnabled(false);
        return;
    default:
        // An unknown mode leaves all boxes unchecked.
        QM_LOG_WARN(QStringLiteral("Unhandled eCheckMode: %1").arg(static_cast<int>(eCheckMode)));
        return;
    }
    // pOnlyKind is set on each path that gets here; the other cases return. A new case has to do
    // one or the other, or this would use a null pointer.
    pOnlyKind->setChecked(true);
    for (QCheckBox* pBox : {pCheckPersons, pCheckDepartments, pCheckWorkgroups, pCheckRoles, pCheckMaterials})
        pBox->setEnabled(false);
    QM_GUARD_END_VOID
}

// ---- the controls ----

void DlgCheckDatabase::checkBoxHdl()
{
    // A changed choice makes the last result out of date: OK becomes "Start", and bReady lets the
    // next accept run a check instead of closing the dialog.
    QM_GUARD_BEGIN
    pButtonOK->setText(tr("&Start"));
    pButtonOK->setFocus(Qt::OtherFocusReason);
    bReady = true;
    bool bAnyChecked = false;
    for (const QCheckBox* pBox :
         {pCheckPersons, pCheckDepartments, pCheckWorkgroups, pCheckRoles, pCheckMaterials, pCheckAll})
        bAnyChecked = bAnyChecked || pBox->isChecked();
    // Without any box checked there is nothing to run. pCheckAll is part of the loop because it
    // alone is enough.
    pButtonOK->setEnabled(bAnyChecked);
    QM_GUARD_END_VOID
}

// While "All checks" is on, the single boxes are disabled but keep their checks, so the earlier
// choice is back when it is switched off.
void DlgCheckDatabase::checkBoxAllHdl()
{
    QM_GUARD_BEGIN
    checkBoxHdl();
    const bool bKindsEnabled = !pCheckAll->isChecked();
    for (QCheckBox* pBox : {pCheckPersons, pCheckDepartments, pCheckWorkgroups, pCheckRoles, pCheckMaterials})
        pBox->setEnabled(bKindsEnabled);
    QM_GUARD_END_VOID
}

// During a run this merely leaves the request for runStep to find, because closing now would pull
// the dialog away from under a running search. Otherwise the dialog closes, with No if the last
// run found something and Cancel if not.
void DlgCheckDatabase::reject()
{
    QM_GUARD_BEGIN
    bCancelRequest = true;
    // A run stops after the search under way.
    if (bRunning)
        return;
    done(bInconsistenciesFound ? QMessageBox::No : QMessageBox::Cancel);
    QM_GUARD_END_VOID
}

void DlgCheckDatabase::detailsHdl()
{
    // Retry tells the caller that the details are wanted; the statistics are not opened from here.
    QM_GUARD_BEGIN
    done(QMessageBox::Retry);
    QM_GUARD_END_VOID
}

// Serves two purposes: it starts a check while bReady is set and closes the dialog otherwise, with
// No for findings and Ok for none. runStep processes events, so a second click can arrive in the
// middle of a run; the test of bRunning drops it.
void DlgCheckDatabase::accept()
{
    QM_GUARD_BEGIN
    if (bRunning)
        return;
    if (bReady)
    {
        run();
        return;
    }
    AppWin::endWait();
    done(bInconsistenciesFound ? QMessageBox::No : QMessageBox::Ok);
    QM_GUARD_END_VOID
}

void DlgCheckDatabase::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QDialog::resizeEvent(pEvent);
    // The group box is fixed and the rest is placed around it. With the box at 3, 3 and 214 by 180
    // in size, the list starts at y = 189 and the buttons at x = 227; a dialog of 345 by 345
    // leaves the list 339 by 153.
    const QRect aGroup = pGroupBox->geometry();
    const int iListY = aGroup.y() + aGroup.height() + 6;
    pListReport->setGeometry(3, iListY, width() - 6, height() - iListY - 3);
    const int iButtonX = aGroup.x() + aGroup.width() + 10;
    for (QPushButton* pButton : {pButtonOK, pButtonCancel, pButtonDetails})
        pButton->move(iButtonX, pButton->y());
    QM_GUARD_END_VOID
}

// ---- a run ----

bool DlgCheckDatabase::isKindSelected(const QCheckBox* pBox) const
{
    // "All checks" overrides the single boxes, whatever their state.
    return pCheckAll->isChecked() || pBox->isChecked();
}

void DlgCheckDatabase::addLine(const QString& strLine, bool bSelect)
{
    insertLine(pListReport->count(), strLine, bSelect);
}

// iRow may equal the number of lines, which appends; addLine relies on that. Making the line
// current also scrolls it into view.
void DlgCheckDatabase::insertLine(int iRow, const QString& strLine, bool bSelect)
{
    pListReport->insertItem(iRow, strLine);
    if (bSelect)
        pListReport->setCurrentRow(iRow);
}

// Wraps runSearches so that the flags are put right whichever way it ends.
void DlgCheckDatabase::run()
{
    try
    {
        runSearches();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    // A run that ended on a failure must not leave the dialog busy for good.
    if (bRunning)
    {
        // A completed or cancelled run has cleared bRunning itself, so this is for a run broken
        // off by an exception. If the flag stayed set, accept and reject would return early from
        // then on. bReady is not touched here.
        bRunning = false;
        bCancelRequest = false;
        AppWin::endWait();
    }
}

void DlgCheckDatabase::runSearches()
{
    // Lines and state of the previous run go first. bRunning is set before the first search, as
    // that is where events are processed and clicks can come in.
    pListReport->clear();
    pButtonDetails->setEnabled(false);
    AppWin::showWait(tr("Checking database for inconsistencies..."));
    bRunning = true;
    bInconsistenciesFound = false;
    // A cancel request left from an earlier operation is not meant for this run.
    if (pAppWin)
        pAppWin->bCancelRequested = false;

    addLine(tr("--- Errors: -----------------"), false);
    // A step holds the line shown during the search, the line for a finding, the search itself,
    // the member list that takes the result, and two flags for the wait text, which runStep
    // evaluates. The result pointers lead to members, so the findings outlive this function.
    const SearchStep aErrorSteps[] = {
        {tr("Looking for identical persons:"), tr("Identical persons found!"),
         [](OrganizationDB* pDB) { return pDB->getPersons().searchIdenticalPersons(false); },
         &strListIdenticalPersons, true, false},
        {tr("Looking for identical departments:"), tr("Identical departments found!"),
         [](OrganizationDB* pDB) { return pDB->getDepartments().searchIdenticalDepartments(false); },
         &strListIdenticalDepartments, true, false},
        {tr("Looking for identical workgroups:"), tr("Identical workgroups found!"),
         [](OrganizationDB* pDB) { return pDB->getWorkgroups().searchIdenticalWorkgroups(false); },
         &strListIdenticalWorkgroups, true, false},
        {tr("Looking for identical roles:"), tr("Identical roles found!"),
         [](OrganizationDB* pDB) { return pDB->getRoles().searchIdenticalRoles(false); }, &strListIdenticalRoles,
         true, false},
        {tr("Looking for identical material resources:"), tr("Identical material resources found!"),
         [](OrganizationDB* pDB) { return pDB->getMaterials().searchIdenticalMaterials(false); },
         &strListIdenticalMaterials, true, false},
    };
    // Goes with aErrorSteps by index: entry i is the box that decides about step i. A new kind
    // needs an entry at the same place in both arrays and a higher limit in the loop.
    const QCheckBox* aErrorKinds[] = {pCheckPersons, pCheckDepartments, pCheckWorkgroups, pCheckRoles,
                                      pCheckMaterials};
    bool bErrorsFound = false;
    // The box is tested first, so an unselected kind is not searched. If runStep gives false, the
    // run is over and nothing more may be added to the list.
    for (int i = 0; i < 5; ++i)
        if (isKindSelected(aErrorKinds[i]) && !runStep(aErrorSteps[i], &bErrorsFound))
            return;
    if (!bErrorsFound)
        addLine(tr("- No errors -"), false);
    addLine(QString(), false);
    addLine(tr("--- Warnings: ---------------"), false);

    const SearchStep aPersonSteps[] = {
        {tr("Looking for persons without departments:"), tr("Persons without departments found!"),
         [](OrganizationDB* pDB) { return pDB->getPersons().searchPersonsWithoutDepartment(false); },
         &strListPersonsWithoutDepartment, true, true},
        {tr("Looking for persons in more than one dept.:"),
         tr("Persons found who belong to more than one department!"),
         [](OrganizationDB* pDB) { return pDB->getPersons().searchPersonsInMultipleDepartments(false); },
         &strListPersonsInMultipleDepartments, true, false},
    };
    const SearchStep aDepartmentSteps[] = {
        {tr("Looking for departments managers:"), tr("Departments without manager found!"),
         [](OrganizationDB* pDB) { return pDB->getDepartments().searchDepartmentsWithoutManager(false); },
         &strListDepartmentsWithoutManager, true, false},
        {tr("Looking for empty departments:"), tr("Empty department found!"),
         [](OrganizationDB* pDB) { return pDB->getDepartments().searchDepartmentsWithXMembers(0, false); },
         &strListEmptyDepartments, false, true},
    };
    const SearchStep aWorkgroupSteps[] = {
        {tr("Looking for empty workgroups:"), tr("Empty workgroup found!"),
         [](OrganizationDB* pDB) { return pDB->getWorkgroups().getWorkgroupsWithXMembersAsStringList(0, false); },
         &strListEmptyWorkgroups, true, true},
    };
    const SearchStep aRoleSteps[] = {
        {tr("Looking for unreferenced roles:"), tr("Unreferenced role found!"),
         [](OrganizationDB* pDB) { return pDB->getRoles().searchRolesWithXMembers(0, false); },
         &strListUnreferencedRoles, true, true},
    };
    // Ties one box to several steps, because persons and departments have two warning searches
    // each while workgroups and roles have one.
    struct WarningGroup
    {
        const QCheckBox* pKind;
        const SearchStep* pSteps;
        int iSteps;
    };
    // The numbers must match the lengths of the arrays, since the loop below knows nothing else
    // about them. Materials have no warning search and so no entry.
    const WarningGroup aWarningGroups[] = {
        {pCheckPersons, aPersonSteps, 2},
        {pCheckDepartments, aDepartmentSteps, 2},
        {pCheckWorkgroups, aWorkgroupSteps, 1},
        {pCheckRoles, aRoleSteps, 1},
    };
    // Separate from bInconsistenciesFound, which errors set as well; this one just decides about
    // the line "- No warnings -".
    bool bWarningsFound = false;
    for (const WarningGroup& rGroup : aWarningGroups)
    {
        // The automatic check looks at the weaker defects only once it met an error.
        if (!isKindSelected(rGroup.pKind) ||
            (!bInconsistenciesFound && eCheckMode == CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS))
            continue;
        // In the mode that wants warnings after errors, a run without errors skips all groups, so
        // no warning can set bInconsistenciesFound halfway and let later groups in.
        for (int i = 0; i < rGroup.iSteps; ++i)
            if (!runStep(rGroup.pSteps[i], &bWarningsFound))
                return;
    }
    if (!bWarningsFound)
        addLine(tr("- No warnings -"), true);
    // A request that no step has answered still ends the run as cancelled, so it does not count as
    // completed.
    if (bCancelRequest)
    {
        stopCancelled();
        return;
    }
    if (bInconsistenciesFound)
    {
        addLine(QString(), false);
        addLine(tr("---> Inconsistencies found!"), true);
    }
    // The run is complete: with bReady cleared, the next OK closes the dialog until a box is
    // clicked again. The details button is enabled at this point alone, so a cancelled run does
    // not offer its partial lists.
    bRunning = false;
    bCancelRequest = false;
    bReady = false;
    pButtonDetails->setEnabled(true);
    pButtonDetails->setFocus(Qt::OtherFocusReason);
    AppWin::endWait();
}

// Runs one search and returns false if the run has to stop, in which case stopCancelled has
// already reset the flags. pbFound is set on a finding and otherwise left alone, so one variable
// can collect the results of several steps.
bool DlgCheckDatabase::runStep(const SearchStep& rStep, bool* pbFound)
{
    QM_GUARD_BEGIN
    addLine(rStep.strStepLine, true);
    // Remembers the row of the progress line, which is replaced once the result is known.
    const int iRow = pListReport->count() - 1;
    if (rStep.bStepLineAsStatus)
        AppWin::showWait(rStep.strStepLine);
    *rStep.pResult = pOrgaDB ? rStep.fnSearch(pOrgaDB) : QStringList();
    // Steps without this flag leave their text standing until the next showWait.
    if (rStep.bStatusAgainAfterwards)
        AppWin::showWait(tr("Checking database for inconsistencies..."));

    // Keeps the windows responsive and lets Cancel through; a silent check
    // without a main window (tools) has nobody to respond to.
    if (pAppWin || isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    if (pAppWin && pAppWin->bCancelRequested)
    {
        // The main window's cancel command was meant for this check only.
        pAppWin->bCancelRequested = false;
        bCancelRequest = true;
    }
    // Tested after the events, not just before the search. A dialog without a database ends here
    // too: its empty result must not pass for a check without findings.
    if (!pOrgaDB)
    {
        QM_LOG_WARN("The database went away while it was being checked");
        bCancelRequest = true;
    }
    if (bCancelRequest)
    {
        stopCancelled();
        return false;
    }
    // The progress line gives way to the finding or to nothing. If the first step uses row 1,
    // below the heading, a finding takes row 1 and the next step row 2; without a finding the next
    // step uses row 1 again.
    delete pListReport->takeItem(iRow);
    if (!rStep.pResult->isEmpty())
    {
        insertLine(iRow, rStep.strFoundLine, true);
        bInconsistenciesFound = true;
        *pbFound = true;
    }
    return true;
    QM_GUARD_END(false)
}

// The lines so far stay visible above the message. bReady is set, so OK can start a new run, and
// bInconsistenciesFound keeps its value, so closing after a finding still gives No.
void DlgCheckDatabase::stopCancelled()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    addLine(tr("Checkup canceled"), true);
    bRunning = false;
    bCancelRequest = false;
    bReady = true;
    QM_GUARD_END_VOID
}

// ---- the statistics ----

void DlgCheckDatabase::showBugReport()
{
    // Passes on the lists filled by the searches, so a check should have run before. Each return
    // after showWait needs its own endWait.
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    AppWin::showWait(tr("Creating bug report..."));
    // The report window is obtained from the database and not deleted here.
    DlgBugReport* pReport = pOrgaDB->getBugReport();
    if (!pReport)
    {
        QM_LOG_NULL(pReport);
        AppWin::endWait();
        return;
    }
    // The ten lists have the same type and another order than in the overview page, with the
    // identical roles in fourth place; the compiler does not notice a mix-up.
    pReport->setValues(strListIdenticalDepartments, strListIdenticalWorkgroups, strListIdenticalPersons,
                       strListIdenticalRoles, strListIdenticalMaterials, strListDepartmentsWithoutManager,
                       strListEmptyDepartments, strListEmptyWorkgroups, strListUnreferencedRoles,
                       strListPersonsWithoutDepartment);
    // The check reports these persons too: the statistics must not read
    // "no inconsistencies" when they were its only finding.
    pReport->setPersonsInMultipleDepartments(strListPersonsInMultipleDepartments);
    // Comes after both calls that hand over findings, so the lists are complete before the tabs
    // are set and the window appears.
    pReport->setPropertyTabs();
    pReport->show();
    AppWin::endWait();
    QM_GUARD_END_VOID
}
