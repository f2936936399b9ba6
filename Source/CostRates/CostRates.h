#pragma once
// What a person or a material resource costs: currency, standard and
// overtime rates with their time units, cost per assignment, invoice limit,
// the rule for when costs fall due, cost center and base calendar. Each
// person and material resource holds one by value.
//
// Unit and rule texts are stored in the database's language (English,
// French, German or Spanish); every text written is read back in a database
// of the same language, and the English texts are read in every database.

#include "DirtyMarker/DirtyMarker.h"

#include <QObject>
#include <QString>

class OrganizationDB;

enum ENUM_TIME_UNIT
{
    TIME_UNIT_NONE = 0,
    TIME_UNIT_MINUTE = 1,
    TIME_UNIT_HOUR = 2,
    TIME_UNIT_DAY = 3,
    TIME_UNIT_WEEK = 4,
    TIME_UNIT_MONTH = 5,
    TIME_UNIT_YEAR = 6
};

enum ENUM_ACCRUE_AT
{
    ACCRUE_AT_START = 0,
    ACCRUE_AT_PRORATED = 1,
    ACCRUE_AT_END = 2
};

class CostRates : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // The database (not owned, may be null) gives the language of the texts,
    // read once here.
    explicit CostRates(OrganizationDB* pOrgaDB = nullptr);
    ~CostRates() override = default;

    // Copies the values, not the database nor the language; marks nothing.
    bool copyValuesFrom(const CostRates* pCostRates);
    // Same values (the database and the language are not compared).
    bool operator==(const CostRates& rOther) const;
    bool operator!=(const CostRates& rOther) const { return !(*this == rOther); }
    // All values in one line, for test failures and the log.
    QString toString() const;

    int getDatabaseLanguage() const { return iDatabaseLanguage; }

    QString getCurrency() const { return strCurrency; }
    double getStandardRate() const { return fStandardRate; }
    ENUM_TIME_UNIT getStandardRateUnit() const { return eStandardRateUnit; }
    ENUM_ACCRUE_AT getDueDateRule() const { return eDueDateRule; }
    double getInvoiceLimit() const { return fInvoiceLimit; }
    double getOvertimeMultiplier() const { return fOvertimeMultiplier; }
    double getOvertimeRate() const { return fOvertimeRate; }
    ENUM_TIME_UNIT getOvertimeRateUnit() const { return eOvertimeRateUnit; }
    double getCostPerAssignment() const { return fCostPerAssignment; }
    QString getCostCenter() const { return strCostCenter; }
    QString getBaseCalendar() const { return strBaseCalendar; }

    // Each setter changes and marks only when the value differs.
    // "?" (an unknown currency) is stored as the empty text.
    void setCurrency(const QString& strNewCurrency);
    void setStandardRate(double fNewRate);
    void setStandardRateUnit(ENUM_TIME_UNIT eNewUnit);
    void setStandardRateUnitFromString(const QString& strUnitText, const QString& strMSProjectCode);
    void setDueDateRule(ENUM_ACCRUE_AT eNewRule);
    // An empty text is prorated.
    void setDueDateRule(const QString& strText);
    void setInvoiceLimit(double fNewLimit);
    void setOvertimeMultiplier(double fNewMultiplier);
    void setOvertimeRate(double fNewRate);
    void setOvertimeRateUnit(ENUM_TIME_UNIT eNewUnit);
    void setOvertimeRateUnit(const QString& strUnitText, const QString& strMSProjectCode);
    void setCostPerAssignment(double fNewCost);
    void setCostCenter(const QString& strNewCostCenter);
    void setBaseCalendar(const QString& strNewBaseCalendar);

    // The standard rate per hour (a day is 8 hours, a week 40, a month 160,
    // a year 2000).
    double getHourlyRate() const;
    // "/hour", "/Stunde", ... in the database's language.
    QString getTimeUnitAsText(ENUM_TIME_UNIT eTimeUnit) const;
    QString getStandardRateUnitAsText() const;
    QString getOvertimeRateUnitAsText() const;
    // "13" (minute) to "18" (year); empty for none.
    static QString getTimeUnitAsMSProjectString(ENUM_TIME_UNIT eTimeUnit);
    QString getStandardRateUnitAsMSProjectString() const;
    QString getOvertimeRateUnitAsMSProjectString() const;
    // The currency followed by the unit text ("EUR/hour").
    QString getCurrencyPerStandardRateUnit() const;
    QString getCurrencyPerOvertimeRateUnit() const;
    // "/" and the unit part of getCurrencyPerStandardRateUnit ("/hour").
    QString getCostTypeText() const;
    QString getDueDateRuleText() const;

    static ENUM_TIME_UNIT getTimeUnitFromMSProjectString(const QString& strTimeUnit);
    // The MS Project code wins; then the unit text in the database's
    // language, then in English; per hour when nothing matches.
    ENUM_TIME_UNIT mapStringToTimeUnit(const QString& strUnitText, const QString& strMSProjectCode) const;
    ENUM_ACCRUE_AT getDueDateRuleFromText(const QString& strText) const;

    // Marks the cost rates and, unless it is loading, their database.
    void setDirty() override;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    int iDatabaseLanguage = 0;
    QString strCurrency;
    double fStandardRate = 0.0;
    ENUM_TIME_UNIT eStandardRateUnit = TIME_UNIT_HOUR;
    ENUM_ACCRUE_AT eDueDateRule = ACCRUE_AT_PRORATED;
    double fInvoiceLimit = 0.0;
    double fOvertimeMultiplier = 0.0;
    double fOvertimeRate = 0.0;
    ENUM_TIME_UNIT eOvertimeRateUnit = TIME_UNIT_HOUR;
    double fCostPerAssignment = 0.0;
    QString strCostCenter;
    QString strBaseCalendar;
};
