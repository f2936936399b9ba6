/*
 * Turns the result lists of the consistency check into a short text report in a list widget that
 * fills the whole page. The constructor builds the list and passes its arguments on to setErrors,
 * which can be called again later because it starts by clearing the list. Errors come first, then
 * warnings, and a section without findings loses its heading again. When both sections are gone, a
 * single line with the database title says that nothing was found.
 */
#include "CheckDatabase/BugReportTabOverview.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QResizeEvent>

// The title, the list widget and the first report are made inside the try, so a std::exception
// ends in logFatalException instead of leaving the constructor.
BugReportTabOverview::BugReportTabOverview(
    QWidget* pParent, OrganizationDB* pNewOrgaDB, const QStringList& strListIdenticalDepartments,
    const QStringList& strListIdenticalWorkgroups, const QStringList& strListIdenticalPersons,
    const QStringList& strListIdenticalMaterials, const QStringList& strListDepartmentsWithoutManager,
    const QStringList& strListEmptyDepartments, const QStringList& strListEmptyWorkgroups,
    const QStringList& strListPersonsWithoutDepartment, const QStringList& strListUnreferencedRoles,
    const QStringList& strListIdenticalRoles, const QStringList& strListPersonsInMultipleDepartments)
    : QWidget(pParent), pOrgaDB(pNewOrgaDB)
{
    try
    {
        setWindowTitle(tr("Overview"));
        // Must exist before setErrors and resizeEvent run, since both use pListReport without
        // testing it. The page is its parent and deletes it.
        pListReport = new QListWidget(this);
        pListReport->setAlternatingRowColors(true);
        resize(531, 235);
        setErrors(strListIdenticalDepartments, strListIdenticalWorkgroups, strListIdenticalPersons,
                  strListIdenticalMaterials, strListDepartmentsWithoutManager, strListEmptyDepartments,
                  strListEmptyWorkgroups, strListPersonsWithoutDepartment, strListUnreferencedRoles,
                  strListIdenticalRoles, strListPersonsInMultipleDepartments);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// All parameters have the same type, so two swapped arguments still compile and merely put the
// findings under the wrong text. Keep the order in step with the constructor and its call.
void BugReportTabOverview::setErrors(const QStringList& strListIdenticalDepartments,
                                     const QStringList& strListIdenticalWorkgroups,
                                     const QStringList& strListIdenticalPersons,
                                     const QStringList& strListIdenticalMaterials,
                                     const QStringList& strListDepartmentsWithoutManager,
                                     const QStringList& strListEmptyDepartments,
                                     const QStringList& strListEmptyWorkgroups,
                                     const QStringList& strListPersonsWithoutDepartment,
                                     const QStringList& strListUnreferencedRoles,
                                     const QStringList& strListIdenticalRoles,
                                     const QStringList& strListPersonsInMultipleDepartments)
{
    QM_GUARD_BEGIN
    // One line for a list that is not empty: the form for one entry, else
    // the form with the number of entries.
    auto addLine = [this](const QStringList& strList, const QString& strOne, const QString& strMany) {
        if (strList.isEmpty())
            return false;
        // With one entry the finished text strOne is used as it is; with 3 entries the 3 replaces
        // %L1 in strMany, written in the number format of the locale.
        pListReport->addItem(strList.count() == 1 ? strOne : strMany.arg(strList.count()));
        return true;
    };
    // The texts for one entry are built before addLine looks at the list, so this also runs for
    // empty lists, where QStringList::first() must not be called.
    auto firstOf = [](const QStringList& strList) { return strList.isEmpty() ? QString() : strList.first(); };

    pListReport->clear();
    pListReport->addItem(tr("--- Errors: -----------------"));
    bool bErrors = false;
    // addLine stands left of the || on purpose: with bErrors on the left, the first finding would
    // short-circuit the later calls and their lines would be missing.
    bErrors = addLine(strListIdenticalDepartments,
                      tr("The department '%1' exists twice.").arg(firstOf(strListIdenticalDepartments)),
                      tr("There are %L1 departments existing more than once.")) ||
              bErrors;
    bErrors = addLine(strListIdenticalWorkgroups,
                      tr("The workgroup '%1' exists twice.").arg(firstOf(strListIdenticalWorkgroups)),
                      tr("There are %L1 workgroups existing more than once.")) ||
              bErrors;
    bErrors = addLine(strListIdenticalPersons,
                      tr("The person '%1' exists twice.").arg(firstOf(strListIdenticalPersons)),
                      tr("There are %L1 persons existing more than once.")) ||
              bErrors;
    bErrors = addLine(strListIdenticalMaterials,
                      tr("The material resource '%1' exists twice.").arg(firstOf(strListIdenticalMaterials)),
                      tr("There are %L1 material resources existing more than once.")) ||
              bErrors;
    // Without errors the heading is the sole line, so clearing the list removes it. Otherwise a
    // line of blanks separates the errors from the warnings.
    if (!bErrors)
        pListReport->clear();
    else
        pListReport->addItem(QString(14, QLatin1Char(' ')));

    pListReport->addItem(tr("--- Warnings: ---------------"));
    // Counted after the heading was added, so the heading is in row iLinesBefore - 1. The return
    // values of addLine are not needed below; a changed count shows that there was a warning.
    const int iLinesBefore = pListReport->count();
    addLine(strListDepartmentsWithoutManager, tr("There is one department without manager."),
            tr("There are %L1 departments without manager."));
    addLine(strListEmptyDepartments, tr("There is an empty department."), tr("There are %L1 empty departments."));
    addLine(strListEmptyWorkgroups, tr("There is an empty workgroup."), tr("There are %L1 empty workgroups."));
    addLine(strListPersonsWithoutDepartment, tr("There is one person not belonging to any department."),
            tr("There are %L1 persons not belonging to any department."));
    addLine(strListPersonsInMultipleDepartments, tr("There is one person belonging to more than one department."),
            tr("There are %L1 persons belonging to more than one department."));
    addLine(strListUnreferencedRoles, tr("There is an unreferenced role."), tr("There are %L1 unreferenced roles."));
    addLine(strListIdenticalRoles, tr("The role '%1' exists twice.").arg(firstOf(strListIdenticalRoles)),
            tr("There are %L1 roles existing more thant once."));
    // With one error and no warning the rows are heading, error, blanks, heading: iLinesBefore is
    // 4 and row 3 is removed. takeItem hands the item over to the caller, hence the delete.
    if (pListReport->count() == iLinesBefore)
        delete pListReport->takeItem(iLinesBefore - 1);

    // The list is empty here just when neither section had a finding, because both headings have
    // been removed by then. Without a database the title is left blank.
    if (pListReport->count() == 0)
        pListReport->addItem(
            tr("No inconsistencies found in database '%1'.").arg(pOrgaDB ? pOrgaDB->getTitle() : QString()));
    QM_GUARD_END_VOID
}

void BugReportTabOverview::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QWidget::resizeEvent(pEvent);
    // There is no layout, so the list follows the size of the page by hand.
    pListReport->setGeometry(0, 0, width(), height());
    QM_GUARD_END_VOID
}
