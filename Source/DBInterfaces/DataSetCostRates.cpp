// The cost-rate section of a record: each value in a field of its own,
// in the order the stored documents have always had them.

#include "DBInterfaces/DataSet.h"

#include "CostRates/CostRates.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

struct DataSet::CostRateFields
{
    int iCurrency;
    int iStandardRate;
    int iHourlyRate;
    int iStandardUnit;
    int iDueDate;
    int iInvoiceLimit;
    int iOvertimeMultiplier;
    int iOvertimeRate;
    int iOvertimeUnit;
    int iCostPerAssignment;
    int iCostCenter;
    int iBaseCalendar;
    int iStandardCode;
    int iCostType;
    int iOvertimeCode;
    int iCurrencyPerOvertimeUnit;
    int iCurrencyPerStandardUnit;
    int iCostPerUseType;
    int iStandardCode2;
    int iMaxUnits; // -1: the kind has none
};

namespace
{
const DataSet::CostRateFields aMaterialFields{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
const DataSet::CostRateFields aPersonFields{58, 67, 71, 68, 59, 60, 61, 62, 63, 54, 53, 52, 69, 57, 64, 65, 56, 55, 70, -1};
} // namespace

bool DataSet::saveCostRateSection(const CostRates* pRates, const CostRateFields& rFields, double fMaxUnits)
{
    // The cost rates already speak their database's language, which is the
    // language the caller passes.
    if (!openSubTag(QStringLiteral("CostRates"), true, false))
        return false;
    const QString strCostCenter = pRates->getCostCenter();
    const QString strBaseCalendar = pRates->getBaseCalendar();
    const QString strStandardCode = pRates->getStandardRateUnitAsMSProjectString();
    bool bResult = saveTextField(rFields.iCurrency, pRates->getCurrency());
    bResult = saveNumberFieldDouble(rFields.iStandardRate, pRates->getStandardRate(), 2, 0.0) && bResult;
    bResult = saveTextField(rFields.iStandardUnit, pRates->getStandardRateUnitAsText()) && bResult;
    bResult = saveTextField(rFields.iStandardCode, strStandardCode) && bResult;
    bResult = saveTextField(rFields.iStandardCode2, strStandardCode) && bResult;
    bResult = saveNumberFieldDouble(rFields.iHourlyRate, pRates->getHourlyRate(), 2, 0.0) && bResult;
    if (pRates->getDueDateRule() == ACCRUE_AT_PRORATED)
        deleteField(rFields.iDueDate);
    else
        bResult = saveTextField(rFields.iDueDate, pRates->getDueDateRuleText()) && bResult;
    if (rFields.iMaxUnits >= 0)
        bResult = saveNumberFieldDouble(rFields.iMaxUnits, fMaxUnits, 6, 0.0) && bResult;
    bResult = saveNumberFieldDouble(rFields.iInvoiceLimit, pRates->getInvoiceLimit(), 2, 0.0) && bResult;
    bResult = saveNumberFieldDouble(rFields.iOvertimeMultiplier, pRates->getOvertimeMultiplier(), 2, 0.0) && bResult;
    bResult = saveNumberFieldDouble(rFields.iOvertimeRate, pRates->getOvertimeRate(), 2, 0.0) && bResult;
    bResult = saveTextField(rFields.iOvertimeCode, pRates->getOvertimeRateUnitAsMSProjectString()) && bResult;
    bResult = saveTextField(rFields.iCurrencyPerOvertimeUnit, pRates->getCurrencyPerOvertimeRateUnit()) && bResult;
    bResult = saveTextField(rFields.iOvertimeUnit, pRates->getOvertimeRateUnitAsText()) && bResult;
    bResult = saveNumberFieldDouble(rFields.iCostPerAssignment, pRates->getCostPerAssignment(), 2, 0.0) && bResult;
    const bool bNoCostCenter = strCostCenter == QLatin1String("None") || strCostCenter == QLatin1String("Keine");
    bResult = saveTextField(rFields.iCostCenter, bNoCostCenter ? QString() : strCostCenter) && bResult;
    bResult = saveTextField(rFields.iBaseCalendar, strBaseCalendar == QLatin1String("Standard") ? QString()
                                                                                                  : strBaseCalendar) &&
              bResult;
    bResult = saveTextField(rFields.iCostType, pRates->getCostTypeText()) && bResult;
    bResult = saveTextField(rFields.iCurrencyPerStandardUnit, pRates->getCurrencyPerStandardRateUnit()) && bResult;
    bResult = saveTextField(rFields.iCostPerUseType, QStringLiteral("20")) && bResult;
    return closeSubTag(QStringLiteral("CostRates")) && bResult;
}

bool DataSet::saveCostRates(Material* pMaterial, int)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_NULL(pMaterial);
        return false;
    }
    return saveCostRateSection(pMaterial->getCostRates(), aMaterialFields, pMaterial->getCapacity());
    QM_GUARD_END(false)
}

bool DataSet::saveCostRates(Person* pPerson, int)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return false;
    }
    return saveCostRateSection(&pPerson->getCostRates(), aPersonFields, 0.0);
    QM_GUARD_END(false)
}
