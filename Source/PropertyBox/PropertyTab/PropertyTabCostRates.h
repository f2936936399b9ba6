#pragma once
// The "&Costs" page of a person or a material resource: standard rate with
// currency and time unit, due-date rule, invoice limit (persons only) and
// the values kept for project-planning files. Amounts are stored as
// entered, with their unit; nothing reaches the cost rates before apply.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class CostRates;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class PropertyTabCostRates : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabCostRates(PropertyBox* pPropertyBox, Item* pItem, bool bUnused);

    void setItem(Item* pNewItem);
    Item* getItem() const { return pItem; }
    bool apply() override;
    void reload() override;

    // The person's or material resource's cost rates; null for other kinds.
    CostRates* getItemCostRates();
    void displayCurrency(const QString& strCurrency);

    QDoubleSpinBox* getStandardRateBox() const { return pSpinBoxStandardRate; }
    QComboBox* getCurrencyBox() const { return pComboBoxCurrency; }
    QComboBox* getRateUnitBox() const { return pComboBoxRateUnit; }
    QComboBox* getDueDateBox() const { return pComboBoxDueDate; }
    QDoubleSpinBox* getInvoiceLimitBox() const { return pSpinBoxInvoiceLimit; }
    QLabel* getInvoiceLimitLabel() const { return pLabelInvoiceLimit; }
    QLabel* getInvoiceCurrencyLabel() const { return pLabelInvoiceCurrency; }
    QDoubleSpinBox* getOvertimeMultiplierBox() const { return pSpinBoxOvertimeMultiplier; }
    QDoubleSpinBox* getOvertimeRateBox() const { return pSpinBoxOvertimeRate; }
    QLabel* getOvertimeCurrencyLabel() const { return pLabelOvertimeCurrency; }
    QComboBox* getOvertimeUnitBox() const { return pComboBoxOvertimeUnit; }
    QDoubleSpinBox* getCostPerAssignmentBox() const { return pSpinBoxCostPerAssignment; }
    QLabel* getAssignmentCurrencyLabel() const { return pLabelAssignmentCurrency; }
    QLineEdit* getCostCenterEdit() const { return pLineEditCostCenter; }
    QLineEdit* getBaseCalendarEdit() const { return pLineEditBaseCalendar; }

public slots:
    void currencySelectHdl(const QString& strCurrency);
    void changeHdl();

private:
    QLabel* label(const QString& strText, int iY);
    QDoubleSpinBox* spinBox(int iX, int iY, double fStep);
    QComboBox* unitBox(int iX, int iY);
    // The time unit of a unit box's entry; TIME_UNIT_NONE when none is current.
    static int unitOfBox(const QComboBox* pBox);
    static void showUnit(QComboBox* pBox, int iUnit);

    QPointer<Item> pItem; // Not owned.
    QLabel* pLabelStandardRate = nullptr;
    QDoubleSpinBox* pSpinBoxStandardRate = nullptr;
    QComboBox* pComboBoxCurrency = nullptr;
    QComboBox* pComboBoxRateUnit = nullptr;
    QLabel* pLabelDueDate = nullptr;
    QComboBox* pComboBoxDueDate = nullptr;
    QLabel* pLabelInvoiceLimit = nullptr;
    QDoubleSpinBox* pSpinBoxInvoiceLimit = nullptr;
    QLabel* pLabelInvoiceCurrency = nullptr;
    QLabel* pLabelOvertimeMultiplier = nullptr;
    QDoubleSpinBox* pSpinBoxOvertimeMultiplier = nullptr;
    QLabel* pLabelOvertimeRate = nullptr;
    QDoubleSpinBox* pSpinBoxOvertimeRate = nullptr;
    QLabel* pLabelOvertimeCurrency = nullptr;
    QComboBox* pComboBoxOvertimeUnit = nullptr;
    QLabel* pLabelCostPerAssignment = nullptr;
    QDoubleSpinBox* pSpinBoxCostPerAssignment = nullptr;
    QLabel* pLabelAssignmentCurrency = nullptr;
    QLabel* pLabelCostCenter = nullptr;
    QLineEdit* pLineEditCostCenter = nullptr;
    QLabel* pLabelBaseCalendar = nullptr;
    QLineEdit* pLineEditBaseCalendar = nullptr;
    QGroupBox* pGroupBoxProject = nullptr;
    // A stored unit is written back only after the user chose another, so
    // that no unit the boxes cannot show is turned into another one.
    bool bRateUnitChosen = false;
    bool bOvertimeUnitChosen = false;
};
