// The cost-rate section of a record: each value in a field of its own,
// in the order the stored documents have always had them.

#include "DBInterfaces/DataSet.h"

#include "CostRates/CostRates.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <functional>

// Writes the cost rates of a person or a material into the sub-section "CostRates" of a record,
// each value under its own field id. Both saveCostRates overloads check their pointer and hand the
// rates, with one filled table of this struct, to saveCostRateSection, which opens the section,
// runs one writer per value and closes it again. The struct holds nothing but ids, so one set of
// writers serves both kinds; these differ in their ids, the writing order and the maximum units.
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
// Filled by position: the third entry, 13 here and 71 for a person, is iHourlyRate. Reordering the
// struct's members without these lists would send values to other fields and still compile.
const DataSet::CostRateFields aMaterialFields{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
const DataSet::CostRateFields aPersonFields{58, 67, 71, 68, 59, 60, 61, 62, 63, 54, 53, 52, 69, 57, 64, 65, 56, 55, 70, -1};
} // namespace

// If the section does not open, nothing is written and there is nothing to close.
bool DataSet::saveCostRateSection(const CostRates* pRates, const CostRateFields& rFields, double fMaxUnits)
{
    // The cost rates already speak their database's language, which is the
    // language the caller passes.
    if (!openSubTag(QStringLiteral("CostRates"), true, false))
        return false;
    const QString strCostCenter = pRates->getCostCenter();
    const QString strBaseCalendar = pRates->getBaseCalendar();
    const QString strStandardCode = pRates->getStandardRateUnitAsMSProjectString();
    // Either word for "no cost center" is stored as empty text; the match is exact, including
    // case.
    const bool bNoCostCenter = strCostCenter == QLatin1String("None") || strCostCenter == QLatin1String("Keine");
    // One writer for each value, in the order of the field list.
    const std::function<bool()> aWriters[] = {
        [&] { return saveTextField(rFields.iCurrency, pRates->getCurrency()); },
        [&] { return saveNumberFieldDouble(rFields.iStandardRate, pRates->getStandardRate(), 2, 0.0); },
        [&] { return saveNumberFieldDouble(rFields.iHourlyRate, pRates->getHourlyRate(), 2, 0.0); },
        [&] { return saveTextField(rFields.iStandardUnit, pRates->getStandardRateUnitAsText()); },
        [&] {
            if (pRates->getDueDateRule() != ACCRUE_AT_PRORATED)
                return saveTextField(rFields.iDueDate, pRates->getDueDateRuleText());
            // The prorated rule is stored as a missing field, so an earlier value has to go. The
            // result of the deletion does not count towards the section's result.
            deleteField(rFields.iDueDate);
            return true;
        },
        [&] { return saveNumberFieldDouble(rFields.iInvoiceLimit, pRates->getInvoiceLimit(), 2, 0.0); },
        [&] { return saveNumberFieldDouble(rFields.iOvertimeMultiplier, pRates->getOvertimeMultiplier(), 2, 0.0); },
        [&] { return saveNumberFieldDouble(rFields.iOvertimeRate, pRates->getOvertimeRate(), 2, 0.0); },
        [&] { return saveTextField(rFields.iOvertimeUnit, pRates->getOvertimeRateUnitAsText()); },
        [&] { return saveNumberFieldDouble(rFields.iCostPerAssignment, pRates->getCostPerAssignment(), 2, 0.0); },
        [&] { return saveTextField(rFields.iCostCenter, bNoCostCenter ? QString() : strCostCenter); },
        [&] {
            return saveTextField(rFields.iBaseCalendar,
                                 strBaseCalendar == QLatin1String("Standard") ? QString() : strBaseCalendar);
        },
        [&] { return saveTextField(rFields.iStandardCode, strStandardCode); },
        [&] { return saveTextField(rFields.iCostType, pRates->getCostTypeText()); },
        [&] { return saveTextField(rFields.iOvertimeCode, pRates->getOvertimeRateUnitAsMSProjectString()); },
        [&] { return saveTextField(rFields.iCurrencyPerOvertimeUnit, pRates->getCurrencyPerOvertimeRateUnit()); },
        [&] { return saveTextField(rFields.iCurrencyPerStandardUnit, pRates->getCurrencyPerStandardRateUnit()); },
        [&] { return saveTextField(rFields.iCostPerUseType, QStringLiteral("20")); },
        [&] { return saveTextField(rFields.iStandardCode2, strStandardCode); },
        [&] { return rFields.iMaxUnits < 0 || saveNumberFieldDouble(rFields.iMaxUnits, fMaxUnits, 6, 0.0); },
    };
    // Material records have always been written in their own order; person
    // records follow the field list.
    static const int aMaterialOrder[] = {0, 1, 3, 12, 18, 2, 4, 19, 5, 6, 7, 14, 15, 8, 9, 10, 11, 13, 16, 17};
    static const int aPersonOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // The id of the maximum units also picks the order. Entries are indexes into aWriters: the
    // third write is index 3 for a material (standard unit, id 14) and index 2 for a person
    // (hourly rate, id 71). A new writer needs its index in both tables and a higher loop limit.
    const int* pOrder = rFields.iMaxUnits >= 0 ? aMaterialOrder : aPersonOrder;
    bool bResult = true;
    // The writer stands left of && so that it runs even after an earlier one failed; the other way
    // round, the first failure would skip all later fields.
    for (int i = 0; i < 20; ++i)
        bResult = aWriters[pOrder[i]]() && bResult;
    // Closing comes first for the same reason: an opened section is closed even when a field
    // failed.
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
    // The 0.0 is not written, since iMaxUnits is -1 for a person.
    return saveCostRateSection(&pPerson->getCostRates(), aPersonFields, 0.0);
    QM_GUARD_END(false)
}
