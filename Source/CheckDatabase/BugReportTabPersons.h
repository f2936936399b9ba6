#pragma once
// The persons page of the statistics window: the number of persons, the
// department and workgroup managers, the persons with and without a
// department, and the check's identical persons and persons in more than
// one department.

#include "CheckDatabase/BugReportTab.h"

#include <QStringList>

class QRadioButton;

class BugReportTabPersons : public BugReportTab
{
    Q_OBJECT

public:
    BugReportTabPersons(QWidget* pParent, OrganizationDB* pNewOrgaDB, const QStringList& strListNewIdentical,
                        const QStringList& strListNewWithoutDepartment,
                        const QStringList& strListNewInMultipleDepartments = QStringList());

    void setValues();
    // The check's identical persons.
    void showIdenticalDepartments();
    void showPersonsWithDepartment();
    void showPersonsWithoutDepartment();
    void showPersonsInMultipleDepartments();

    QRadioButton* getDepartmentManagersRadio() const { return pRadioDepartmentManagers; }
    QRadioButton* getWorkgroupManagersRadio() const { return pRadioWorkgroupManagers; }
    QRadioButton* getWithoutDepartmentRadio() const { return pRadioWithoutDepartment; }
    QRadioButton* getIdenticalRadio() const { return pRadioIdentical; }
    QRadioButton* getWithDepartmentRadio() const { return pRadioWithDepartment; }
    QRadioButton* getInMultipleDepartmentsRadio() const { return pRadioInMultipleDepartments; }

public slots:
    void radioClickedHdl() override;
    void listBoxSelectHdl() override;
    void listBoxDoubleClickHdl(QListWidgetItem* pItem) override;

private:
    QStringList strListIdentical;
    QStringList strListWithoutDepartment;
    QStringList strListInMultipleDepartments;
    QRadioButton* pRadioDepartmentManagers = nullptr;
    QRadioButton* pRadioWorkgroupManagers = nullptr;
    QRadioButton* pRadioWithoutDepartment = nullptr;
    QRadioButton* pRadioIdentical = nullptr;
    QRadioButton* pRadioWithDepartment = nullptr;
    QRadioButton* pRadioInMultipleDepartments = nullptr;
};
