#pragma once
// The modeless statistics window of one open database: an overview of what
// its consistency check found, and one page per item kind with counts and
// browsable lists. Each database has at most one; the database creates it
// on first use, the check fills it, and closing the database closes it.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

class OrganizationDB;
class QResizeEvent;
class QTabWidget;
class QWidget;

class DlgBugReport : public QDialog
{
    Q_OBJECT

public:
    DlgBugReport(QWidget* pParent, OrganizationDB* pNewOrgaDB);
    ~DlgBugReport() override;

    // Copies of the check's findings, in this order.
    void setValues(const QStringList& strListNewIdenticalDepartments, const QStringList& strListNewIdenticalWorkgroups,
                   const QStringList& strListNewIdenticalPersons, const QStringList& strListNewIdenticalRoles,
                   const QStringList& strListNewIdenticalMaterials,
                   const QStringList& strListNewDepartmentsWithoutManager,
                   const QStringList& strListNewEmptyDepartments, const QStringList& strListNewEmptyWorkgroups,
                   const QStringList& strListNewUnreferencedRoles,
                   const QStringList& strListNewPersonsWithoutDepartment);
    // The persons the check found in more than one department.
    void setPersonsInMultipleDepartments(const QStringList& strListPersons);
    // Builds the six pages anew from the stored findings.
    void setPropertyTabs();
    // Lets go of the database and deletes the dialog. Called through a
    // DlgBugReport pointer: the window's own close box only hides it.
    bool close();

    // For tests.
    QTabWidget* getTabWidget() const { return pTabWidget; }
    QList<QWidget*> getPages() const { return aListPages; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // Widens the pages' fields to their texts and the window to them.
    void fitToTexts();
    QStringList strListIdenticalDepartments;
    QStringList strListIdenticalWorkgroups;
    QStringList strListIdenticalPersons;
    QStringList strListIdenticalRoles;
    QStringList strListIdenticalMaterials;
    QStringList strListDepartmentsWithoutManager;
    QStringList strListEmptyDepartments;
    QStringList strListEmptyWorkgroups;
    QStringList strListUnreferencedRoles;
    QStringList strListPersonsWithoutDepartment;
    QStringList strListPersonsInMultipleDepartments;
    QPointer<OrganizationDB> pOrgaDB; // Not owned.
    QTabWidget* pTabWidget = nullptr;
    QList<QWidget*> aListPages; // Owned (children of the tab widget).
};
