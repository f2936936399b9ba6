// The consistency check and the statistics of a database: the two menu
// commands, the check after loading and before saving, and the one
// statistics dialog of the database.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "CheckDatabase/DlgCheckDatabase.h"
#include "Dialogs/DlgBugReport.h"
#include "Dialogs/DlgSaveInconsistentQuery.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

// Runs the consistency check in its different settings and keeps the one report dialog of the
// database. The checks and the statistics go through a DlgCheckDatabase on the stack, which either
// asks the user or goes straight to the report. The report is held in pDlgBugReport: getBugReport
// creates it on first need, and closeBugReport lets go of it. checkBeforeSaving can hold back the
// save, while checkAfterLoading only informs.
bool OrganizationDB::checkConsistency()
{
    QM_GUARD_BEGIN
    ExplorerMDI* pWindow = getExplorerMDI();
    if (!pWindow)
        return false;
    DlgCheckDatabase aDialog(pWindow, this, CHECK_MODE_ALL, false);
    const int iReturn = aDialog.exec();
    if (iReturn == 0)
        return false;
    if (iReturn == QMessageBox::Retry)
        aDialog.showBugReport();
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::showStatistics()
{
    QM_GUARD_BEGIN
    ExplorerMDI* pWindow = getExplorerMDI();
    if (!pWindow)
        return false;
    // The check dialog is never executed here; only its report is shown.
    DlgCheckDatabase aDialog(pWindow, this, CHECK_MODE_ALL, true);
    aDialog.showBugReport();
    return true;
    QM_GUARD_END(false)
}

DlgBugReport* OrganizationDB::getBugReport()
{
    QM_GUARD_BEGIN
    if (!pDlgBugReport)
    {
        // Without a document window (right after loading) the report
        // belongs to the main window.
        QWidget* pParent = getExplorerMDI();
        if (!pParent)
            pParent = pAppWin;
        pDlgBugReport = new DlgBugReport(pParent, this);
    }
    return pDlgBugReport;
    QM_GUARD_END(nullptr)
}

// Creates nothing and may return null, for callers that must not bring up a report.
DlgBugReport* OrganizationDB::getBugReportIfAny() const
{
    return pDlgBugReport;
}

void OrganizationDB::setBugReport(DlgBugReport* pNewBugReport)
{
    // Only the pointer changes; a former report is neither closed nor deleted.
    pDlgBugReport = pNewBugReport;
}

void OrganizationDB::closeBugReport()
{
    QM_GUARD_BEGIN
    if (DlgBugReport* pReport = pDlgBugReport)
    {
        // Cleared before close(), so that code running during the closing no longer finds the
        // report here. A second call then does nothing.
        pDlgBugReport = nullptr;
        pReport->close();
    }
    QM_GUARD_END_VOID
}

bool OrganizationDB::checkBeforeSaving()
{
    QM_GUARD_BEGIN
    if (!MySettings().isCheckOrgaDBOnSaving())
        return true;
    AppWin::endWait();
    DlgCheckDatabase aCheck(pAppWin, this, CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS, true);
    // The result is read without executing the check dialog, so a consistent database is saved
    // without a question.
    if (!aCheck.isInconsistenciesFound())
        return true;
    DlgSaveInconsistentQuery aQuestion(pAppWin, strTitle);
    const int iReturn = aQuestion.exec();
    switch (iReturn)
    {
    case QMessageBox::Yes:
        return true;
    case QMessageBox::Ok:
        // Ok shows the report instead of saving. Like No, it sets bSaveDeclined, which marks the
        // user's decision apart from the plain false.
        aCheck.showBugReport();
        bSaveDeclined = true;
        return false;
    case QMessageBox::No:
        bSaveDeclined = true;
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled iReturn: ") + QString::number(iReturn));
        return true;
    }
    QM_GUARD_END(false)
}

void OrganizationDB::checkAfterLoading()
{
    QM_GUARD_BEGIN
    // The question and the check's dialog belong to the main window; without
    // one (tools, tests) a loaded database is not checked.
    if (!pAppWin || !MySettings().isCheckOrgaDBOnLoading())
        return;
    const int iLimit = iMaxItemsCheckedUnasked;
    // Each kind is compared by itself, not the sum: were the limit 1000, then 1000 persons and 900
    // roles would be checked unasked, but 1001 persons would bring the question.
    if (aPersons.count() > iLimit || aDepartments.count() > iLimit || aWorkgroups.count() > iLimit ||
        aRoles.count() > iLimit || aMaterials.count() > iLimit)
    {
        AppWin::endWait();
        // No is the preset button, and only Yes starts the long check.
        if (Prompter::question(pAppWin, tr("Checking Database on Load"),
                               tr("Checking databases after they have been loaded is enabled. But this database is "
                                  "relatively big.\n\nShall it be checked now? - This may take several minutes."),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    DlgCheckDatabase aCheck(pAppWin, this, CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS, true);
    if (!aCheck.isInconsistenciesFound())
        return;
    AppWin::endWait();
    const int iReturn = aCheck.exec();
    switch (iReturn)
    {
    case QMessageBox::No:
        break;
    // Retry is the answer that asks for the report; it has to be shown here, while the check
    // dialog still exists.
    case QMessageBox::Retry:
        aCheck.showBugReport();
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled iReturn: %1").arg(iReturn));
        break;
    }
    QM_GUARD_END_VOID
}
