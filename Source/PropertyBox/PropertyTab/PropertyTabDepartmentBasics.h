#pragma once
// The "&Basics" page of a department: name, company, country, locations,
// description, manager, the department it lies below and the staff-position
// mark, with the list of its sub-departments. Values are written through
// the department's setters, each only when its control was changed.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class Department;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextEdit;

class PropertyTabDepartmentBasics : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabDepartmentBasics(PropertyBox* pPropertyBox, Department* pDepartment);

    void setDepartment(Department* pNewDepartment);
    Department* getDepartment() const;
    bool apply() override;
    void reload() override;

    QLineEdit* getNameEdit() const { return pLineEditName; }
    QLineEdit* getCompanyEdit() const { return pLineEditCompany; }
    QComboBox* getCountryBox() const { return pComboBoxCountry; }
    QLineEdit* getLocationEdit() const { return pLineEditLocation; }
    QTextEdit* getDescriptionEdit() const { return pTextEditDescription; }
    QComboBox* getManagerBox() const { return pComboBoxManager; }
    QComboBox* getParentBox() const { return pComboBoxParent; }
    QCheckBox* getStaffPositionCheckBox() const { return pCheckBoxStaffPosition; }
    QListWidget* getSubDepartmentsList() const { return pListWidgetSubDepartments; }

public slots:
    void changeHdl();
    void checkBoxClickHdl();
    void managerSelectHdl();
    void subOfHdl(const QString& rString);
    void descriptionChanged(bool bUndoAvailable);
    void subDepartmentsDoubleClickHdl(QListWidgetItem* pItem);

private:
    void fillCountries();
    void fillParents();
    void fillManagers();

    QPointer<Department> pDepartment; // Not owned.
    QLineEdit* pLineEditName = nullptr;
    QLineEdit* pLineEditCompany = nullptr;
    QComboBox* pComboBoxCountry = nullptr;
    QLineEdit* pLineEditLocation = nullptr;
    QTextEdit* pTextEditDescription = nullptr;
    QComboBox* pComboBoxManager = nullptr;
    QComboBox* pComboBoxParent = nullptr;
    QCheckBox* pCheckBoxStaffPosition = nullptr;
    QListWidget* pListWidgetSubDepartments = nullptr;
    bool bSubOfChanged = false;
    bool bDescriptionChanged = false;
    // The manager list shows display names, which a department's manager
    // name does not match for a person with a title: the entries carry the
    // person, and the manager is written only when the user chose another.
    // The country, likewise, only when the user chose one, so that a stored
    // country the list does not show survives.
    bool bManagerChanged = false;
    bool bCountryChanged = false;
};
