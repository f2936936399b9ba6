#pragma once
// The first page of the statistics window: one line per kind of finding of
// the consistency check, errors first, then warnings, or a single line
// when nothing was found.

#include <QStringList>
#include <QWidget>

class OrganizationDB;
class QListWidget;
class QResizeEvent;

class BugReportTabOverview : public QWidget
{
    Q_OBJECT

public:
    // The lists in this order; the last one (persons in more than one
    // department) may be left out.
    BugReportTabOverview(QWidget* pParent, OrganizationDB* pNewOrgaDB, const QStringList& strListIdenticalDepartments,
                         const QStringList& strListIdenticalWorkgroups, const QStringList& strListIdenticalPersons,
                         const QStringList& strListIdenticalMaterials,
                         const QStringList& strListDepartmentsWithoutManager,
                         const QStringList& strListEmptyDepartments, const QStringList& strListEmptyWorkgroups,
                         const QStringList& strListPersonsWithoutDepartment,
                         const QStringList& strListUnreferencedRoles, const QStringList& strListIdenticalRoles,
                         const QStringList& strListPersonsInMultipleDepartments = QStringList());

    void setErrors(const QStringList& strListIdenticalDepartments, const QStringList& strListIdenticalWorkgroups,
                   const QStringList& strListIdenticalPersons, const QStringList& strListIdenticalMaterials,
                   const QStringList& strListDepartmentsWithoutManager, const QStringList& strListEmptyDepartments,
                   const QStringList& strListEmptyWorkgroups, const QStringList& strListPersonsWithoutDepartment,
                   const QStringList& strListUnreferencedRoles, const QStringList& strListIdenticalRoles,
                   const QStringList& strListPersonsInMultipleDepartments = QStringList());

    QListWidget* getList() const { return pListReport; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QListWidget* pListReport = nullptr;
};
