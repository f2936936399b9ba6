#pragma once
// The "&Checks" page of the application settings: the consistency checks
// on loading and saving, whether persons and materials may belong to
// several departments, and the offer of error reports with their receiver.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class PropertyTabCheckConsistency : public PropertyTab
{
    Q_OBJECT

public:
    explicit PropertyTabCheckConsistency(PropertyBox* pPropertyBox);

    bool apply() override;

    QCheckBox* getCheckOnLoadingCheckBox() const { return pCheckBoxOnLoading; }
    QCheckBox* getCheckBeforeSavingCheckBox() const { return pCheckBoxBeforeSaving; }
    QRadioButton* getOneDepartmentRadio() const { return pRadioOneDepartment; }
    QRadioButton* getMultipleDepartmentsRadio() const { return pRadioMultipleDepartments; }
    QCheckBox* getErrorReportCheckBox() const { return pCheckBoxErrorReports; }
    QLineEdit* getReceiverEdit() const { return pEditReceiver; }

public slots:
    void changeHdl();
    void radioClickedHdl();
    void checkErrorReportingHdl();

private:
    QCheckBox* pCheckBoxOnLoading = nullptr;
    QCheckBox* pCheckBoxBeforeSaving = nullptr;
    QRadioButton* pRadioOneDepartment = nullptr;
    QRadioButton* pRadioMultipleDepartments = nullptr;
    QCheckBox* pCheckBoxErrorReports = nullptr;
    QLineEdit* pEditReceiver = nullptr;
};
