// The cost-rate section of a record: each value in a field of its own,
// in the order the stored documents have always had them.

#include "DBInterfaces/DataSet.h"

#include "CostRates/CostRates.h"
#include "Items/Material.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Field ids of the material record's cost-rate section.
enum MATERIAL_COST_FIELD
{
    MCF_CURRENCY = 11,
    MCF_STANDARD_RATE = 12,
    MCF_HOURLY_RATE = 13,
    MCF_STANDARD_UNIT = 14,
    MCF_DUE_DATE = 15,
    MCF_INVOICE_LIMIT = 16,
    MCF_OVERTIME_MULTIPLIER = 17,
    MCF_OVERTIME_RATE = 18,
    MCF_OVERTIME_UNIT = 19,
    MCF_COST_PER_ASSIGNMENT = 20,
    MCF_COST_CENTER = 21,
    MCF_BASE_CALENDAR = 22,
    MCF_STANDARD_CODE = 23,
    MCF_COST_TYPE = 24,
    MCF_OVERTIME_CODE = 25,
    MCF_CURRENCY_PER_OVERTIME_UNIT = 26,
    MCF_CURRENCY_PER_STANDARD_UNIT = 27,
    MCF_COST_PER_USE_TYPE = 28,
    MCF_STANDARD_CODE_2 = 29,
    MCF_MAX_UNITS = 30
};
} // namespace

bool DataSet::saveCostRates(Material* pMaterial, int)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_NULL(pMaterial);
        return false;
    }
    // The cost rates already speak their database's language, which is the
    // language the caller passes.
    const CostRates* pRates = pMaterial->getCostRates();
    if (!openSubTag(QStringLiteral("CostRates"), true, false))
        return false;
    const QString strCostCenter = pRates->getCostCenter();
    const QString strBaseCalendar = pRates->getBaseCalendar();
    const QString strStandardCode = pRates->getStandardRateUnitAsMSProjectString();
    bool bResult = saveTextField(MCF_CURRENCY, pRates->getCurrency());
    bResult = saveNumberFieldDouble(MCF_STANDARD_RATE, pRates->getStandardRate(), 2, 0.0) && bResult;
    bResult = saveTextField(MCF_STANDARD_UNIT, pRates->getStandardRateUnitAsText()) && bResult;
    bResult = saveTextField(MCF_STANDARD_CODE, strStandardCode) && bResult;
    bResult = saveTextField(MCF_STANDARD_CODE_2, strStandardCode) && bResult;
    bResult = saveNumberFieldDouble(MCF_HOURLY_RATE, pRates->getHourlyRate(), 2, 0.0) && bResult;
    if (pRates->getDueDateRule() == ACCRUE_AT_PRORATED)
        deleteField(MCF_DUE_DATE);
    else
        bResult = saveTextField(MCF_DUE_DATE, pRates->getDueDateRuleText()) && bResult;
    bResult = saveNumberFieldDouble(MCF_MAX_UNITS, pMaterial->getCapacity(), 6, 0.0) && bResult;
    bResult = saveNumberFieldDouble(MCF_INVOICE_LIMIT, pRates->getInvoiceLimit(), 2, 0.0) && bResult;
    bResult = saveNumberFieldDouble(MCF_OVERTIME_MULTIPLIER, pRates->getOvertimeMultiplier(), 2, 0.0) && bResult;
    bResult = saveNumberFieldDouble(MCF_OVERTIME_RATE, pRates->getOvertimeRate(), 2, 0.0) && bResult;
    bResult = saveTextField(MCF_OVERTIME_CODE, pRates->getOvertimeRateUnitAsMSProjectString()) && bResult;
    bResult = saveTextField(MCF_CURRENCY_PER_OVERTIME_UNIT, pRates->getCurrencyPerOvertimeRateUnit()) && bResult;
    bResult = saveTextField(MCF_OVERTIME_UNIT, pRates->getOvertimeRateUnitAsText()) && bResult;
    bResult = saveNumberFieldDouble(MCF_COST_PER_ASSIGNMENT, pRates->getCostPerAssignment(), 2, 0.0) && bResult;
    const bool bNoCostCenter = strCostCenter == QLatin1String("None") || strCostCenter == QLatin1String("Keine");
    bResult = saveTextField(MCF_COST_CENTER, bNoCostCenter ? QString() : strCostCenter) && bResult;
    bResult = saveTextField(MCF_BASE_CALENDAR, strBaseCalendar == QLatin1String("Standard") ? QString()
                                                                                              : strBaseCalendar) &&
              bResult;
    bResult = saveTextField(MCF_COST_TYPE, pRates->getCostTypeText()) && bResult;
    bResult = saveTextField(MCF_CURRENCY_PER_STANDARD_UNIT, pRates->getCurrencyPerStandardRateUnit()) && bResult;
    bResult = saveTextField(MCF_COST_PER_USE_TYPE, QStringLiteral("20")) && bResult;
    return closeSubTag(QStringLiteral("CostRates")) && bResult;
    QM_GUARD_END(false)
}
