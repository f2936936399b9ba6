/*
 * Shows the cost rates of one person or material and writes them back on request. setItem fills
 * the controls from the item's CostRates, the controls' signals offer the Apply button, and apply
 * copies the fields back when the page is dirty. While bIgnoreChanges is set, a changed unit box
 * counts as filling and not as a choice by the user. The unit boxes and the due-date box are tied
 * to their stored values only by position, through the two arrays below.
 */
#include "PropertyBox/PropertyTab/PropertyTabCostRates.h"

#include "CostRates/CostRates.h"
#include "Items/Item.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace
{
// The unit boxes list the units in the order of their values, from per
// minute on.
const ENUM_TIME_UNIT aUnits[] = {TIME_UNIT_MINUTE, TIME_UNIT_HOUR,  TIME_UNIT_DAY,
                                 TIME_UNIT_WEEK,   TIME_UNIT_MONTH, TIME_UNIT_YEAR};
// The due-date box lists the rules in this order.
const ENUM_ACCRUE_AT aRules[] = {ACCRUE_AT_START, ACCRUE_AT_END, ACCRUE_AT_PRORATED};
} // namespace

// The captions share one column from x 11 to 123, just before the fields at 124, so the caller
// gives only the height.
QLabel* PropertyTabCostRates::label(const QString& strText, int iY)
{
    auto* pLabel = new QLabel(strText, this);
    pLabel->setGeometry(11, iY, 112, 16);
    fitTextToWidth(pLabel);
    return pLabel;
}

QDoubleSpinBox* PropertyTabCostRates::spinBox(int iX, int iY, double fStep)
{
    auto* pBox = new QDoubleSpinBox(this);
    pBox->setGeometry(iX, iY, 99, 18);
    pBox->setDecimals(2);
    pBox->setSingleStep(fStep);
    pBox->setMinimum(0);
    // Lifts the spin box's default limit of 99.99; setValue clamps to the range, so a higher
    // stored rate would otherwise be shown, and later applied, as 99.99.
    pBox->setMaximum(std::numeric_limits<double>::max());
    pBox->setValue(0);
    return pBox;
}

// The entries must keep the order of aUnits, because unitOfBox and showUnit translate by index
// alone. Index 1, the preset, is per hour.
QComboBox* PropertyTabCostRates::unitBox(int iX, int iY)
{
    auto* pBox = new QComboBox(this);
    pBox->setGeometry(iX, iY, 67, 20);
    pBox->addItems({tr("/minute"), tr("/hour"), tr("/day"), tr("/week"), tr("/month"), tr("/year")});
    pBox->setCurrentIndex(1);
    return pBox;
}

// Turns the index into a unit: 2 gives TIME_UNIT_DAY. The range check is needed because a box
// without a current entry reports -1, which must not reach the array.
int PropertyTabCostRates::unitOfBox(const QComboBox* pBox)
{
    const int iIndex = pBox->currentIndex();
    return iIndex >= 0 && iIndex < int(std::size(aUnits)) ? aUnits[iIndex] : TIME_UNIT_NONE;
}

// Selects the entry at the unit's place in aUnits, so TIME_UNIT_WEEK selects index 3. For a value
// outside the array the box shows "/hour" although something else is stored, which is why apply
// does not simply write back what the box shows.
void PropertyTabCostRates::showUnit(QComboBox* pBox, int iUnit)
{
    const auto* pFound = std::find(std::begin(aUnits), std::end(aUnits), iUnit);
    // No unit stored: per hour, as the cost rates read it.
    pBox->setCurrentIndex(pFound == std::end(aUnits) ? 1 : int(pFound - std::begin(aUnits)));
}

PropertyTabCostRates::PropertyTabCostRates(PropertyBox* pPropertyBox, Item* pNewItem, bool)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    // Stays set until the end of the constructor, as setItem restores the value it found instead
    // of clearing it.
    bIgnoreChanges = true;
    pGroupBoxProject = new QGroupBox(tr("Fields for Microsoft Project:"), this);
    pGroupBoxProject->setGeometry(3, 129, 417, 120);

    pLabelStandardRate = label(tr("Standard rate:"), 6);
    pSpinBoxStandardRate = spinBox(124, 5, 10);
    pComboBoxCurrency = new QComboBox(this);
    pComboBoxCurrency->setGeometry(227, 3, 73, 20);
    pComboBoxCurrency->setEditable(true);
    QStringList strListCurrencies{QStringLiteral("$"), QStringLiteral("\u00A3"), QStringLiteral("\u20AC"),
                                  tr("Euro"), tr("kr"), tr("Peso"), tr("Rand"), tr("Real"), tr("Rubel"),
                                  tr("Rupies"), tr("Yuan"), tr("Yen")};
    // Ignoring case keeps "kr" between "Euro" and "Peso"; a plain comparison would put it after
    // all capitalised names. The untranslated list starts with the dollar sign and ends with the
    // pound and euro signs. As translations change the order, a currency has to be looked up by
    // text, not by a fixed index.
    std::sort(strListCurrencies.begin(), strListCurrencies.end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
    pComboBoxCurrency->addItems(strListCurrencies);
    pComboBoxRateUnit = unitBox(303, 3);

    pLabelDueDate = label(tr("Due date:"), 33);
    pComboBoxDueDate = new QComboBox(this);
    pComboBoxDueDate->setGeometry(124, 30, 99, 20);
    pComboBoxDueDate->addItems({tr("start"), tr("end"), tr("prorated")});
    pComboBoxDueDate->setCurrentIndex(2);

    pLabelInvoiceLimit = label(tr("Invoice limit:"), 80);
    pSpinBoxInvoiceLimit = spinBox(124, 79, 50);
    pLabelInvoiceCurrency = new QLabel(this);
    pLabelInvoiceCurrency->setGeometry(228, 80, 28, 18);

    pLabelOvertimeMultiplier = label(tr("Overtime multiplier:"), 109);
    pSpinBoxOvertimeMultiplier = spinBox(124, 107, 10);

    pLabelOvertimeRate = label(tr("Overtime rate:"), 150);
    pSpinBoxOvertimeRate = spinBox(124, 148, 50);
    pLabelOvertimeCurrency = new QLabel(this);
    pLabelOvertimeCurrency->setGeometry(227, 148, 28, 18);
    pComboBoxOvertimeUnit = unitBox(258, 148);

    pLabelCostPerAssignment = label(tr("Cost per assignment:"), 175);
    pSpinBoxCostPerAssignment = spinBox(124, 173, 50);
    pLabelAssignmentCurrency = new QLabel(this);
    pLabelAssignmentCurrency->setGeometry(227, 172, 28, 19);

    pLabelCostCenter = label(tr("Account / cost center:"), 200);
    pLineEditCostCenter = new QLineEdit(this);
    pLineEditCostCenter->setGeometry(124, 197, 292, 20);
    pLabelBaseCalendar = label(tr("Base calendar:"), 225);
    pLineEditBaseCalendar = new QLineEdit(this);
    pLineEditBaseCalendar->setGeometry(124, 222, 292, 20);
    // The fields are children of the page, not of the group box, so the box has to lie beneath
    // them or it would cover them and take their clicks.
    pGroupBoxProject->lower();

    // Only persons have an invoice limit.
    if (!pNewItem || pNewItem->getItemType() != ORGA_ITEM_PERSON)
        for (QWidget* pWidget : {static_cast<QWidget*>(pLabelInvoiceLimit), static_cast<QWidget*>(pSpinBoxInvoiceLimit),
                                 static_cast<QWidget*>(pLabelInvoiceCurrency)})
            pWidget->hide();

    // Runs before the connections below are made, so this first fill sets off none of them. The
    // controls must all exist by now.
    setItem(pNewItem);

    connect(pComboBoxCurrency, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { currencySelectHdl(pComboBoxCurrency->currentText()); });
    // Typed text needs its own connection, because a currency that is not in the list can be
    // entered without selecting an index.
    connect(pComboBoxCurrency, &QComboBox::editTextChanged, this, &PropertyTabCostRates::currencySelectHdl);
    for (QDoubleSpinBox* pBox : {pSpinBoxStandardRate, pSpinBoxInvoiceLimit, pSpinBoxOvertimeMultiplier,
                                 pSpinBoxOvertimeRate, pSpinBoxCostPerAssignment})
        connect(pBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &PropertyTabCostRates::changeHdl);
    connect(pComboBoxRateUnit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        // Filling the page also changes the index. Without this test, an item stored with
        // TIME_UNIT_NONE and shown as "/hour" would count as changed by the user, and the next
        // apply would store per hour.
        if (!bIgnoreChanges)
            bRateUnitChosen = true;
        changeHdl();
    });
    connect(pComboBoxOvertimeUnit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (!bIgnoreChanges)
            bOvertimeUnitChosen = true;
        changeHdl();
    });
    connect(pComboBoxDueDate, qOverload<int>(&QComboBox::currentIndexChanged), this, &PropertyTabCostRates::changeHdl);
    // textEdited reports only typing by the user, so the setText calls in setItem do not come
    // through here.
    connect(pLineEditCostCenter, &QLineEdit::textEdited, this, &PropertyTabCostRates::changeHdl);
    connect(pLineEditBaseCalendar, &QLineEdit::textEdited, this, &PropertyTabCostRates::changeHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Finds the rates by the item's type, on which the casts rely: a person's are taken by address, a
// material's come as a pointer that is checked for null. No item, or one of another kind, gives
// null as well, so callers must test the result. A new kind of item with cost rates needs its own
// case here.
CostRates* PropertyTabCostRates::getItemCostRates()
{
    QM_GUARD_BEGIN
    CostRates* pCostRates = nullptr;
    if (pItem)
    {
        switch (pItem->getItemType())
        {
        case ORGA_ITEM_PERSON: pCostRates = &static_cast<Person*>(pItem.data())->getCostRates(); break;
        case ORGA_ITEM_MATERIAL: pCostRates = static_cast<Material*>(pItem.data())->getCostRates(); break;
        default: QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType())); break;
        }
    }
    if (!pCostRates)
        QM_LOG_NULL(pCostRates);
    return pCostRates;
    QM_GUARD_END(nullptr)
}

// Repeats the chosen currency beside the three amounts that have no currency box of their own.
void PropertyTabCostRates::displayCurrency(const QString& strCurrency)
{
    pLabelInvoiceCurrency->setText(strCurrency);
    pLabelOvertimeCurrency->setText(strCurrency);
    pLabelAssignmentCurrency->setText(strCurrency);
}

void PropertyTabCostRates::setItem(Item* pNewItem)
{
    QM_GUARD_BEGIN
    resetDirty();
    // The former value is put back at each return, so the flag stays true when the constructor
    // calls and becomes false again after a later call.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pItem = pNewItem;
    // A unit chosen for the previous item must not be written to the new one.
    bRateUnitChosen = false;
    bOvertimeUnitChosen = false;
    // Without an item the page shows neutral values and is disabled, so nothing can be entered
    // that would have no owner.
    if (!pItem)
    {
        pSpinBoxStandardRate->setValue(0);
        pComboBoxCurrency->setCurrentIndex(-1);
        pComboBoxCurrency->setEditText(QString());
        showUnit(pComboBoxRateUnit, TIME_UNIT_HOUR);
        pComboBoxDueDate->setCurrentIndex(2);
        pSpinBoxInvoiceLimit->setValue(0);
        pSpinBoxOvertimeMultiplier->setValue(0);
        pSpinBoxOvertimeRate->setValue(0);
        showUnit(pComboBoxOvertimeUnit, TIME_UNIT_HOUR);
        pSpinBoxCostPerAssignment->setValue(0);
        pLineEditCostCenter->clear();
        pLineEditBaseCalendar->setText(tr("Standard"));
        currencySelectHdl(pComboBoxCurrency->currentText());
        setEnabled(false);
        bIgnoreChanges = bWasFilling;
        return;
    }
    setEnabled(true);
    const CostRates* pCostRates = getItemCostRates();
    if (!pCostRates)
    {
        bIgnoreChanges = bWasFilling;
        return;
    }
    pSpinBoxStandardRate->setValue(pCostRates->getStandardRate());
    showUnit(pComboBoxRateUnit, pCostRates->getStandardRateUnit());
    // ACCRUE_AT_END is found at index 1. A rule that is not in the array shows as index 2,
    // prorated, the same default that apply takes when no entry is current.
    const auto* pRule = std::find(std::begin(aRules), std::end(aRules), pCostRates->getDueDateRule());
    pComboBoxDueDate->setCurrentIndex(pRule == std::end(aRules) ? 2 : int(pRule - std::begin(aRules)));
    pSpinBoxInvoiceLimit->setValue(pCostRates->getInvoiceLimit());
    pSpinBoxOvertimeMultiplier->setValue(pCostRates->getOvertimeMultiplier());
    pSpinBoxOvertimeRate->setValue(pCostRates->getOvertimeRate());
    showUnit(pComboBoxOvertimeUnit, pCostRates->getOvertimeRateUnit());
    pSpinBoxCostPerAssignment->setValue(pCostRates->getCostPerAssignment());
    pLineEditCostCenter->setText(pCostRates->getCostCenter());
    pLineEditBaseCalendar->setText(pCostRates->getBaseCalendar());
    const QString strCurrency = pCostRates->getCurrency();
    const int iCurrency = pComboBoxCurrency->findText(strCurrency, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The index is set before the text because setting it replaces the text. For a currency that
    // is not listed, findText gives -1 and the edit text alone carries it.
    pComboBoxCurrency->setCurrentIndex(iCurrency);
    // A currency the box does not list stands as its text.
    pComboBoxCurrency->setEditText(strCurrency);
    // Called directly, as no signal is connected yet when the constructor fills the page and the
    // three labels would stay empty.
    currencySelectHdl(strCurrency);
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabCostRates::currencySelectHdl(const QString& strCurrency)
{
    displayCurrency(strCurrency);
    if (pItem)
        showApplyButton(true);
}

void PropertyTabCostRates::changeHdl()
{
    if (pItem)
        showApplyButton(true);
}

bool PropertyTabCostRates::apply()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // With no change, or when the item is gone or deleted from the database, there is nothing to
    // write and the call still reports success. The null tests come first because the last test
    // uses both pointers.
    if (!isDirty() || !pItem || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pItem))
        return true;
    CostRates* pCostRates = getItemCostRates();
    if (!pCostRates)
        return true;
    pCostRates->setCurrency(pComboBoxCurrency->currentText());
    pCostRates->setStandardRate(pSpinBoxStandardRate->value());
    if (bRateUnitChosen)
        pCostRates->setStandardRateUnit(static_cast<ENUM_TIME_UNIT>(unitOfBox(pComboBoxRateUnit)));
    const int iRule = pComboBoxDueDate->currentIndex();
    pCostRates->setDueDateRule(iRule >= 0 && iRule < int(std::size(aRules)) ? aRules[iRule] : ACCRUE_AT_PRORATED);
    // For a material the box is hidden but was filled by setItem, so the loaded value is written
    // back.
    pCostRates->setInvoiceLimit(pSpinBoxInvoiceLimit->value());
    pCostRates->setOvertimeMultiplier(pSpinBoxOvertimeMultiplier->value());
    pCostRates->setOvertimeRate(pSpinBoxOvertimeRate->value());
    if (bOvertimeUnitChosen)
        pCostRates->setOvertimeRateUnit(static_cast<ENUM_TIME_UNIT>(unitOfBox(pComboBoxOvertimeUnit)));
    pCostRates->setCostPerAssignment(pSpinBoxCostPerAssignment->value());
    pCostRates->setCostCenter(pLineEditCostCenter->text());
    const QString strCalendar = pLineEditBaseCalendar->text();
    // The translated word "Standard" is stored as an empty string, so that the stored value does
    // not depend on the language of the program. The match is exact; any other text is stored as
    // typed.
    pCostRates->setBaseCalendar(strCalendar == tr("Standard") ? QString() : strCalendar);
    // The choice is now stored, so the next apply leaves the units alone until the user picks
    // again.
    bRateUnitChosen = false;
    bOvertimeUnitChosen = false;
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

// Fills the page again from the stored rates and so drops entries not yet applied. pItem is a
// QPointer: if the item was destroyed meanwhile, it is null and the page is emptied and disabled.
void PropertyTabCostRates::reload()
{
    setItem(pItem);
}
