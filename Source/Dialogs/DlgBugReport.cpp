/*
 * Keeps the findings of a database check as string lists and turns them into six tab pages. Data
 * comes in through setValues, then setPersonsInMultipleDepartments, and setPropertyTabs must
 * follow, because the pages are given the lists only while they are built. Window and database
 * refer to each other: the constructor registers the window, and close or the destructor withdraws
 * it. Without a database there is no tab widget, and the methods that need one do nothing.
 */
#include "Dialogs/DlgBugReport.h"

#include "CheckDatabase/BugReportTabDepartments.h"
#include "CheckDatabase/BugReportTabMaterials.h"
#include "CheckDatabase/BugReportTabOverview.h"
#include "CheckDatabase/BugReportTabPersons.h"
#include "CheckDatabase/BugReportTabRoles.h"
#include "CheckDatabase/BugReportTabWorkgroups.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Functions/TextFit.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QAbstractScrollArea>
#include <QIcon>
#include <QResizeEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace
{
QIcon tabIcon(const char* strPath)
{
    return QIcon(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) + QString::fromLatin1(strPath));
}
} // namespace

// The window registers itself as the last step, so the database gets to know it only once the tab
// widget exists. With a null database the constructor logs and returns early, which leaves
// pTabWidget null; setPropertyTabs and resizeEvent test for that.
DlgBugReport::DlgBugReport(QWidget* pParent, OrganizationDB* pNewOrgaDB) : QDialog(pParent), pOrgaDB(pNewOrgaDB)
{
    try
    {
        // CustomizeWindowHint drops the default window decorations, so just the title and the
        // close button named here are requested.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        if (!pNewOrgaDB)
        {
            QM_LOG_ERROR("pNewOrgaDB must not be NULL!");
            return;
        }
        setWindowTitle(tr("Database Statistics of '%1'").arg(pNewOrgaDB->getTitle()));
        resize(531, 235);
        setMinimumSize(200, 150);
        setSizeGripEnabled(true);
        pTabWidget = new QTabWidget(this);
        pTabWidget->setGeometry(0, 0, width(), height());
        pTabWidget->setTabShape(QTabWidget::Triangular);
        pNewOrgaDB->setBugReport(this);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

DlgBugReport::~DlgBugReport()
{
    // An exception that left a destructor would end the program, so it is caught and logged here.
    // After close the database pointer is already null and the condition fails at once.
    try
    {
        // Deleted with its parent window: the database must not keep it.
        if (pOrgaDB && pOrgaDB->getBugReportIfAny() == this)
            pOrgaDB->setBugReport(nullptr);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Ten parameters share one type, so the compiler cannot notice two swapped arguments; check the
// order at the call when changing it. Since the eleventh list is emptied here,
// setPersonsInMultipleDepartments has to be called after this method, not before.
void DlgBugReport::setValues(const QStringList& strListNewIdenticalDepartments,
                             const QStringList& strListNewIdenticalWorkgroups,
                             const QStringList& strListNewIdenticalPersons, const QStringList& strListNewIdenticalRoles,
                             const QStringList& strListNewIdenticalMaterials,
                             const QStringList& strListNewDepartmentsWithoutManager,
                             const QStringList& strListNewEmptyDepartments,
                             const QStringList& strListNewEmptyWorkgroups,
                             const QStringList& strListNewUnreferencedRoles,
                             const QStringList& strListNewPersonsWithoutDepartment)
{
    QM_GUARD_BEGIN
    strListIdenticalDepartments = strListNewIdenticalDepartments;
    strListIdenticalWorkgroups = strListNewIdenticalWorkgroups;
    strListIdenticalPersons = strListNewIdenticalPersons;
    strListIdenticalRoles = strListNewIdenticalRoles;
    strListIdenticalMaterials = strListNewIdenticalMaterials;
    strListDepartmentsWithoutManager = strListNewDepartmentsWithoutManager;
    strListEmptyDepartments = strListNewEmptyDepartments;
    strListEmptyWorkgroups = strListNewEmptyWorkgroups;
    strListUnreferencedRoles = strListNewUnreferencedRoles;
    strListPersonsWithoutDepartment = strListNewPersonsWithoutDepartment;
    // Findings of an earlier check that the caller does not renew are gone.
    strListPersonsInMultipleDepartments.clear();
    QM_GUARD_END_VOID
}

// Replaces the stored list; the tabs show it after the next setPropertyTabs.
void DlgBugReport::setPersonsInMultipleDepartments(const QStringList& strListPersons)
{
    strListPersonsInMultipleDepartments = strListPersons;
}

void DlgBugReport::setPropertyTabs()
{
    QM_GUARD_BEGIN
    if (!pTabWidget || !pOrgaDB)
        return;
    // Deleting a page also takes its tab out of the tab widget, so a repeated call does not double
    // the tabs. The list is cleared at once, or the next call would delete the same pages again.
    qDeleteAll(aListPages);
    aListPages.clear();
    // Records the page in tab order and hands it to the tab widget, which becomes its parent in
    // place of the dialog.
    auto addPage = [this](QWidget* pPage, const QIcon& aIcon, const QString& strText) {
        aListPages.append(pPage);
        pTabWidget->addTab(pPage, aIcon, strText);
    };
    // The overview takes the lists in another order than setValues: materials come before the
    // departments without manager, and identical roles near the end.
    addPage(new BugReportTabOverview(this, pOrgaDB, strListIdenticalDepartments, strListIdenticalWorkgroups,
                                     strListIdenticalPersons, strListIdenticalMaterials,
                                     strListDepartmentsWithoutManager, strListEmptyDepartments,
                                     strListEmptyWorkgroups, strListPersonsWithoutDepartment,
                                     strListUnreferencedRoles, strListIdenticalRoles,
                                     strListPersonsInMultipleDepartments),
            QIcon(), tr("&Overview"));
    addPage(new BugReportTabDepartments(this, pOrgaDB, strListIdenticalDepartments, strListDepartmentsWithoutManager,
                                        strListEmptyDepartments),
            tabIcon("/department/Resources/Department32x32.png"), tr("&Departments"));
    addPage(new BugReportTabWorkgroups(this, pOrgaDB, strListIdenticalWorkgroups, strListEmptyWorkgroups),
            tabIcon("/Resources/Workgroup32x32.png"), tr("&Workgroups"));
    addPage(new BugReportTabPersons(this, pOrgaDB, strListIdenticalPersons, strListPersonsWithoutDepartment,
                                    strListPersonsInMultipleDepartments),
            tabIcon("/Resources/Person.png"), tr("&Persons"));
    addPage(new BugReportTabRoles(this, pOrgaDB, strListIdenticalRoles, strListUnreferencedRoles),
            tabIcon("/Resources/Role.png"), tr("&Roles"));
    addPage(new BugReportTabMaterials(this, pOrgaDB, strListIdenticalMaterials), tabIcon("/Resources/Material.png"),
            tr("&Materials"));
    // Runs after the last addPage, since it measures the pages and the tab bar.
    fitToTexts();
    QM_GUARD_END_VOID
}

void DlgBugReport::fitToTexts()
{
    // The pages place their fields at fixed points; in a font wider than
    // the one they were laid out for, each field is widened to its text
    // and the window to the widest page and to every tab.
    const int iMargin = 12;
    // Starting from the present width means that the window can grow here but not shrink.
    int iWidth = width();
    for (QWidget* pPage : qAsConst(aListPages))
    {
        TextFit::widenToText(pPage);
        // Fields are measured after widening, and direct children only, because their geometry is
        // relative to the page. isHidden is false for fields on a tab that is not in front, where
        // isVisible would leave them out. Scroll areas can scroll and do not count. A field at x
        // 400 that is 180 wide has right() 579, so it asks for 579 + 1 + 12 = 592.
        for (QWidget* pChild : pPage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!pChild->isHidden() && !qobject_cast<QAbstractScrollArea*>(pChild))
                iWidth = qMax(iWidth, pChild->geometry().right() + 1 + iMargin);
    }
    iWidth = qMax(iWidth, pTabWidget->tabBar()->sizeHint().width() + iMargin);
    // The screen limit comes last so that it overrules both the fields and the tab bar.
    if (const QScreen* pScreen = screen())
        iWidth = qMin(iWidth, pScreen->availableGeometry().width());
    if (iWidth > width())
        resize(iWidth, height());
}

// Only for a dialog created with new, and the caller's pointer is invalid afterwards. The entry in
// the database is cleared only if it is this window, so another window's entry stays.
bool DlgBugReport::close()
{
    QM_GUARD_BEGIN
    if (pOrgaDB && pOrgaDB->getBugReportIfAny() == this)
        pOrgaDB->setBugReport(nullptr);
    pOrgaDB = nullptr;
    // From here on no member may be touched; the return value is a constant.
    delete this;
    return true;
    QM_GUARD_END(false)
}

void DlgBugReport::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QDialog::resizeEvent(pEvent);
    // The tab widget is in no layout, so it has to follow the window size by hand.
    if (pTabWidget)
        pTabWidget->setGeometry(0, 0, width(), height());
    QM_GUARD_END_VOID
}
