#pragma once
// The "&Color" page of a department: its box in the chart, in the colour
// chosen. Apply gives the colour to the department; "&Apply to all
// departments" colours every department at once.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class Department;
class DepartmentGraph;
class PropertyTabDepartmentColorPreview;
class QPushButton;

class PropertyTabDepartmentColor : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabDepartmentColor(PropertyBox* pPropertyBox, Department* pNewDepartment,
                               DepartmentGraph* pNewDepartmentGraph);

    void setDepartment(Department* pNewDepartment, DepartmentGraph* pNewDepartmentGraph);
    Department* getDepartment() const;
    bool apply() override;
    void reload() override;

    PropertyTabDepartmentColorPreview* getPreview() const { return pPreview; }
    QPushButton* getChooseButton() const { return pButtonChoose; }
    QPushButton* getDefaultButton() const { return pButtonDefault; }
    QPushButton* getAllButton() const { return pButtonAll; }

public slots:
    void selectHdl();
    void defaultColorHdl();
    void allDepartmentsHdl();

private:
    QPointer<Department> pDepartment; // Not owned.
    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned.
    QPushButton* pButtonChoose = nullptr;
    QPushButton* pButtonDefault = nullptr;
    QPushButton* pButtonAll = nullptr;
    PropertyTabDepartmentColorPreview* pPreview = nullptr;
};
