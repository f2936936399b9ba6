/*
 * Holds one set of cost values, such as rates with their time units, overtime and the due date
 * rule, and converts units and rules to and from the texts stored in the database. The setters
 * ignore an equal value and otherwise call setDirty, which passes the mark on to the
 * OrganizationDB unless that is loading. The texts follow iDatabaseLanguage, taken in the
 * constructor: getLanguageGroup reduces it to a group, and writing and reading use the same table
 * of that group. Where a language has no texts, English ones are written, and reading accepts
 * English in every database.
 */
#include "CostRates/CostRates.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"


namespace
{
// The languages with texts of their own. Unspecified (0) uses the English
// texts.
enum LANGUAGE_GROUP
{
    LANGUAGE_GROUP_UNSPECIFIED,
    LANGUAGE_GROUP_ENGLISH,
    LANGUAGE_GROUP_FRENCH,
    LANGUAGE_GROUP_GERMAN,
    LANGUAGE_GROUP_SPANISH,
    LANGUAGE_GROUP_NONE
};

// QLocale language values as stored with the databases.
enum STORED_LANGUAGE
{
    STORED_LANGUAGE_UNSPECIFIED = 0,
    STORED_LANGUAGE_ENGLISH = 31,
    STORED_LANGUAGE_FRENCH = 37,
    STORED_LANGUAGE_WESTERN_FRISIAN = 38,
    STORED_LANGUAGE_GERMAN = 42,
    STORED_LANGUAGE_SPANISH = 111,
    STORED_LANGUAGE_SWISS_GERMAN = 167,
    STORED_LANGUAGE_LOW_GERMAN = 170,
    STORED_LANGUAGE_COLOGNIAN = 201
};

// Several stored languages share one group: 42, 38, 167, 170 and 201 all use the German texts. A
// language not listed gives LANGUAGE_GROUP_NONE, which differs from unspecified: callers log a
// warning for it before they fall back on English.
LANGUAGE_GROUP getLanguageGroup(int iLanguage)
{
    switch (iLanguage)
    {
    case STORED_LANGUAGE_UNSPECIFIED: return LANGUAGE_GROUP_UNSPECIFIED;
    case STORED_LANGUAGE_ENGLISH: return LANGUAGE_GROUP_ENGLISH;
    case STORED_LANGUAGE_FRENCH: return LANGUAGE_GROUP_FRENCH;
    case STORED_LANGUAGE_GERMAN:
    case STORED_LANGUAGE_WESTERN_FRISIAN:
    case STORED_LANGUAGE_SWISS_GERMAN:
    case STORED_LANGUAGE_LOW_GERMAN:
    case STORED_LANGUAGE_COLOGNIAN: return LANGUAGE_GROUP_GERMAN;
    case STORED_LANGUAGE_SPANISH: return LANGUAGE_GROUP_SPANISH;
    default: return LANGUAGE_GROUP_NONE;
    }
}

// The stored unit texts, by unit 1 (minute) to 6 (year). They are values of
// the database, not of the user interface: never translated.
using UnitTexts = const char* const[6];
// The position in each table is the unit minus TIME_UNIT_MINUTE, so the four tables must keep the
// same order. A changed text would no longer match what databases already hold.
const UnitTexts UNIT_TEXTS_ENGLISH = {"/minute", "/hour", "/day", "/week", "/month", "/year"};
const UnitTexts UNIT_TEXTS_FRENCH = {"/minute", "/heure", "/jour", "/semaine", "/mois", "/année"};
const UnitTexts UNIT_TEXTS_GERMAN = {"/Minute", "/Stunde", "/Tag", "/Woche", "/Monat", "/Jahr"};
const UnitTexts UNIT_TEXTS_SPANISH = {"/minuto", "/hora", "/dia", "/semana", "/mes", "/año"};

// The unit texts of a group; null for a language in no group.
const UnitTexts* getUnitTexts(LANGUAGE_GROUP eGroup)
{
    switch (eGroup)
    {
    case LANGUAGE_GROUP_UNSPECIFIED:
    case LANGUAGE_GROUP_ENGLISH: return &UNIT_TEXTS_ENGLISH;
    case LANGUAGE_GROUP_FRENCH: return &UNIT_TEXTS_FRENCH;
    case LANGUAGE_GROUP_GERMAN: return &UNIT_TEXTS_GERMAN;
    case LANGUAGE_GROUP_SPANISH: return &UNIT_TEXTS_SPANISH;
    case LANGUAGE_GROUP_NONE: break;
    }
    return nullptr;
}

// The caller must pass a unit from minute to year, as nothing is checked here: day is unit 3 and
// reads index 2, "/day". fromUtf8 is needed for texts such as "/année" and "/año".
QString unitText(const UnitTexts& rTexts, ENUM_TIME_UNIT eTimeUnit)
{
    return QString::fromUtf8(rTexts[eTimeUnit - TIME_UNIT_MINUTE]);
}

// The order in which a unit text is matched when read.
const ENUM_TIME_UNIT UNITS_IN_READING_ORDER[] = {TIME_UNIT_HOUR, TIME_UNIT_DAY,   TIME_UNIT_MINUTE,
                                                  TIME_UNIT_WEEK, TIME_UNIT_MONTH, TIME_UNIT_YEAR};

// Compares the whole text without regard to case, so "/HOUR" matches and "hour" without the slash
// does not. The texts within a table all differ, so at most one unit fits. TIME_UNIT_NONE tells
// the caller to try something else.
ENUM_TIME_UNIT matchUnitText(const UnitTexts& rTexts, const QString& strUnitText)
{
    for (const ENUM_TIME_UNIT eTimeUnit : UNITS_IN_READING_ORDER)
    {
        if (strUnitText.compare(unitText(rTexts, eTimeUnit), Qt::CaseInsensitive) == 0)
            return eTimeUnit;
    }
    return TIME_UNIT_NONE;
}

// strWanted is taken as Latin-1, so pass plain ASCII words here, not the UTF-8 texts of the unit
// tables.
bool isEqualText(const QString& strText, const char* strWanted)
{
    return strText.compare(QLatin1String(strWanted), Qt::CaseInsensitive) == 0;
}
} // namespace

// The language is read once, here; the methods below use this copy and do not ask the database
// again. Without a database iDatabaseLanguage is left as it was initialized.
CostRates::CostRates(OrganizationDB* pOrgaDBNew) : pOrgaDB(pOrgaDBNew)
{
    if (pOrgaDB)
        iDatabaseLanguage = pOrgaDB->getLanguage();
}

// Copies the values only. pOrgaDB and iDatabaseLanguage stay this object's own, so copied units
// and rules are written in the language of this object's database. The fields are assigned
// directly and not through the setters, so nothing is marked dirty here; that is left to the
// caller.
bool CostRates::copyValuesFrom(const CostRates* pCostRates)
{
    QM_GUARD_BEGIN
    if (!pCostRates)
    {
        QM_LOG_NULL(pCostRates);
        return false;
    }
    strCurrency = pCostRates->strCurrency;
    fStandardRate = pCostRates->fStandardRate;
    eStandardRateUnit = pCostRates->eStandardRateUnit;
    eDueDateRule = pCostRates->eDueDateRule;
    fInvoiceLimit = pCostRates->fInvoiceLimit;
    fOvertimeMultiplier = pCostRates->fOvertimeMultiplier;
    fOvertimeRate = pCostRates->fOvertimeRate;
    eOvertimeRateUnit = pCostRates->eOvertimeRateUnit;
    fCostPerAssignment = pCostRates->fCostPerAssignment;
    strCostCenter = pCostRates->strCostCenter;
    strBaseCalendar = pCostRates->strBaseCalendar;
    return true;
    QM_GUARD_END(false)
}

// Compares the same fields that copyValuesFrom copies, so a new field belongs in both. Database,
// language and dirty mark do not count. The rates are compared exactly, without a tolerance.
bool CostRates::operator==(const CostRates& rOther) const
{
    return strCurrency == rOther.strCurrency && fStandardRate == rOther.fStandardRate &&
           eStandardRateUnit == rOther.eStandardRateUnit && eDueDateRule == rOther.eDueDateRule &&
           fInvoiceLimit == rOther.fInvoiceLimit && fOvertimeMultiplier == rOther.fOvertimeMultiplier &&
           fOvertimeRate == rOther.fOvertimeRate && eOvertimeRateUnit == rOther.eOvertimeRateUnit &&
           fCostPerAssignment == rOther.fCostPerAssignment && strCostCenter == rOther.strCostCenter &&
           strBaseCalendar == rOther.strBaseCalendar;
}

QString CostRates::toString() const
{
    // Each arg call fills the lowest marker still left, so the calls must follow the numbers. The
    // last two texts go in together, so that a "%11" inside the cost center is not replaced by the
    // calendar.
    return QStringLiteral("CostRates(currency '%1', standard %2 unit %3, due %4, invoice limit %5, "
                          "overtime x%6 %7 unit %8, per assignment %9, cost center '%10', calendar '%11')")
        .arg(strCurrency)
        .arg(fStandardRate)
        .arg(eStandardRateUnit)
        .arg(eDueDateRule)
        .arg(fInvoiceLimit)
        .arg(fOvertimeMultiplier)
        .arg(fOvertimeRate)
        .arg(eOvertimeRateUnit)
        .arg(fCostPerAssignment)
        .arg(strCostCenter, strBaseCalendar);
}

void CostRates::setDirty()
{
    QM_GUARD_BEGIN
    DirtyMarker::setDirty();
    // While the database loads, the setters are fed with stored values, which must not make the
    // database look changed. This object's own mark is set in either case.
    if (pOrgaDB && !pOrgaDB->isLoading())
        pOrgaDB->setDirty();
    QM_GUARD_END_VOID
}

// A "?" is held as an empty currency: after "EUR" it leaves an empty text and a dirty mark.
void CostRates::setCurrency(const QString& strNewCurrency)
{
    QM_GUARD_BEGIN
    if (strNewCurrency == strCurrency)
        return;
    // Marks even when "?" meets an empty currency: the record said "?".
    strCurrency = strNewCurrency == QLatin1String("?") ? QString() : strNewCurrency;
    setDirty();
    QM_GUARD_END_VOID
}

void CostRates::setStandardRate(double fNewRate)
{
    // An exact comparison: setting the same rate again marks nothing, while the smallest
    // difference counts as a change.
    QM_GUARD_BEGIN
    if (fNewRate == fStandardRate)
        return;
    fStandardRate = fNewRate;
    setDirty();
    QM_GUARD_END_VOID
}

void CostRates::setStandardRateUnit(ENUM_TIME_UNIT eNewUnit)
{
    QM_GUARD_BEGIN
    if (eNewUnit == eStandardRateUnit)
        return;
    eStandardRateUnit = eNewUnit;
    setDirty();
    QM_GUARD_END_VOID
}

// mapStringToTimeUnit answers with a real unit even for empty or unknown texts, so TIME_UNIT_NONE
// is not set by this way. The code in strMSProjectCode, if it is known, wins over the text.
void CostRates::setStandardRateUnitFromString(const QString& strUnitText, const QString& strMSProjectCode)
{
    QM_GUARD_BEGIN
    setStandardRateUnit(mapStringToTimeUnit(strUnitText, strMSProjectCode));
    QM_GUARD_END_VOID
}

void CostRates::setDueDateRule(ENUM_ACCRUE_AT eNewRule)
{
    QM_GUARD_BEGIN
    if (eNewRule == eDueDateRule)
        return;
    eDueDateRule = eNewRule;
    setDirty();
    QM_GUARD_END_VOID
}

// An empty text is an ordinary case here and means prorated. It is caught before
// getDueDateRuleFromText, which would log a warning for it.
void CostRates::setDueDateRule(const QString& strText)
{
    QM_GUARD_BEGIN
    setDueDateRule(strText.isEmpty() ? ACCRUE_AT_PRORATED : getDueDateRuleFromText(strText));
    QM_GUARD_END_VOID
}

void CostRates::setInvoiceLimit(double fNewLimit)
{
    QM_GUARD_BEGIN
    if (fNewLimit == fInvoiceLimit)
        return;
    fInvoiceLimit = fNewLimit;
    setDirty();
    QM_GUARD_END_VOID
}

void CostRates::setOvertimeMultiplier(double fNewMultiplier)
{
    QM_GUARD_BEGIN
    if (fNewMultiplier == fOvertimeMultiplier)
        return;
    fOvertimeMultiplier = fNewMultiplier;
    setDirty();
    QM_GUARD_END_VOID
}

void CostRates::setOvertimeRate(double fNewRate)
{
    QM_GUARD_BEGIN
    if (fNewRate == fOvertimeRate)
        return;
    fOvertimeRate = fNewRate;
    setDirty();
    QM_GUARD_END_VOID
}

void CostRates::setOvertimeRateUnit(ENUM_TIME_UNIT eNewUnit)
{
    QM_GUARD_BEGIN
    if (eNewUnit == eOvertimeRateUnit)
        return;
    eOvertimeRateUnit = eNewUnit;
    setDirty();
    QM_GUARD_END_VOID
}

// Follows the same rules as setStandardRateUnitFromString, but for the overtime unit.
void CostRates::setOvertimeRateUnit(const QString& strUnitText, const QString& strMSProjectCode)
{
    QM_GUARD_BEGIN
    setOvertimeRateUnit(mapStringToTimeUnit(strUnitText, strMSProjectCode));
    QM_GUARD_END_VOID
}

void CostRates::setCostPerAssignment(double fNewCost)
{
    QM_GUARD_BEGIN
    if (fNewCost == fCostPerAssignment)
        return;
    fCostPerAssignment = fNewCost;
    setDirty();
    QM_GUARD_END_VOID
}

void CostRates::setCostCenter(const QString& strNewCostCenter)
{
    QM_GUARD_BEGIN
    if (strNewCostCenter == strCostCenter)
        return;
    strCostCenter = strNewCostCenter;
    setDirty();
    QM_GUARD_END_VOID
}

void CostRates::setBaseCalendar(const QString& strNewBaseCalendar)
{
    QM_GUARD_BEGIN
    if (strNewBaseCalendar == strBaseCalendar)
        return;
    strBaseCalendar = strNewBaseCalendar;
    setDirty();
    QM_GUARD_END_VOID
}

// Converts the standard rate to one hour with fixed working times: 8 hours a day, 40 a week, 160 a
// month and 2000 a year. A rate of 800 per day gives 800 * 0.125 = 100 per hour, and 2 per minute
// gives 120. A rate without a unit counts as hourly.
double CostRates::getHourlyRate() const
{
    QM_GUARD_BEGIN
    switch (eStandardRateUnit)
    {
    case TIME_UNIT_NONE:
    case TIME_UNIT_HOUR: return fStandardRate;
    case TIME_UNIT_MINUTE: return fStandardRate * 60.0;
    case TIME_UNIT_DAY: return fStandardRate * 0.125;
    case TIME_UNIT_WEEK: return fStandardRate * 0.025;
    case TIME_UNIT_MONTH: return fStandardRate * 0.00625;
    case TIME_UNIT_YEAR: return fStandardRate * 0.0005;
    }
    // Reached only by a value outside the enumeration, since each named unit returns above.
    QM_LOG_ERROR(QStringLiteral("Unhandled time unit: ") + QString::number(eStandardRateUnit));
    return 0.0;
    QM_GUARD_END(0.0)
}

// Gives the text to store, and falls back twice: an unknown language uses the English table, and a
// unit outside minute to year gives the text for the hour. TIME_UNIT_NONE is such a unit, so it is
// written as "/hour" and read back as TIME_UNIT_HOUR.
QString CostRates::getTimeUnitAsText(ENUM_TIME_UNIT eTimeUnit) const
{
    QM_GUARD_BEGIN
    const UnitTexts* pTexts = getUnitTexts(getLanguageGroup(iDatabaseLanguage));
    if (!pTexts)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled language: ") + QString::number(iDatabaseLanguage));
        pTexts = &UNIT_TEXTS_ENGLISH;
    }
    // Must stay ahead of the last return, because unitText uses the unit as an array index
    // unchecked.
    if (eTimeUnit < TIME_UNIT_MINUTE || eTimeUnit > TIME_UNIT_YEAR)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eTimeUnit: ") + QString::number(eTimeUnit));
        return unitText(*pTexts, TIME_UNIT_HOUR);
    }
    return unitText(*pTexts, eTimeUnit);
    QM_GUARD_END(QString())
}

QString CostRates::getStandardRateUnitAsText() const
{
    return getTimeUnitAsText(eStandardRateUnit);
}

QString CostRates::getOvertimeRateUnitAsText() const
{
    return getTimeUnitAsText(eOvertimeRateUnit);
}

// getTimeUnitFromMSProjectString searches these same codes, so a code changed here changes for
// reading as well. No unit gives an empty string, which mapStringToTimeUnit treats as no code at
// all.
QString CostRates::getTimeUnitAsMSProjectString(ENUM_TIME_UNIT eTimeUnit)
{
    QM_GUARD_BEGIN
    switch (eTimeUnit)
    {
    case TIME_UNIT_NONE: return QString();
    case TIME_UNIT_MINUTE: return QStringLiteral("13");
    case TIME_UNIT_HOUR: return QStringLiteral("14");
    case TIME_UNIT_DAY: return QStringLiteral("15");
    case TIME_UNIT_WEEK: return QStringLiteral("16");
    case TIME_UNIT_MONTH: return QStringLiteral("17");
    case TIME_UNIT_YEAR: return QStringLiteral("18");
    }
    QM_LOG_WARN(QStringLiteral("Unhandled eTimeUnit: ") + QString::number(eTimeUnit));
    return QString();
    QM_GUARD_END(QString())
}

QString CostRates::getStandardRateUnitAsMSProjectString() const
{
    return getTimeUnitAsMSProjectString(eStandardRateUnit);
}

QString CostRates::getOvertimeRateUnitAsMSProjectString() const
{
    return getTimeUnitAsMSProjectString(eOvertimeRateUnit);
}

QString CostRates::getCurrencyPerStandardRateUnit() const
{
    // The unit text brings its own slash: "EUR" and "/hour" become "EUR/hour". With an empty
    // currency only "/hour" is left.
    QM_GUARD_BEGIN
    return strCurrency + getStandardRateUnitAsText();
    QM_GUARD_END(QString())
}

QString CostRates::getCurrencyPerOvertimeRateUnit() const
{
    QM_GUARD_BEGIN
    return strCurrency + getOvertimeRateUnitAsText();
    QM_GUARD_END(QString())
}

QString CostRates::getCostTypeText() const
{
    QM_GUARD_BEGIN
    const QString strUnit = getCurrencyPerStandardRateUnit().section(QLatin1Char('/'), 1, 1);
    if (strUnit.isEmpty())
        return QString();
    return QLatin1Char('/') + strUnit;
    QM_GUARD_END(QString())
}

QString CostRates::getDueDateRuleText() const
{
    QM_GUARD_BEGIN
    if (eDueDateRule < ACCRUE_AT_START || eDueDateRule > ACCRUE_AT_END)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eDueDateRule: ") + QString::number(eDueDateRule));
        return QString();
    }
    // The rule itself is the index, so the texts must stand in the order of the enumeration,
    // beginning with ACCRUE_AT_START at 0. The range check above keeps other values away from the
    // arrays.
    static const char* const RULE_TEXTS_ENGLISH[] = {"Start", "Prorated", "End"};
    static const char* const RULE_TEXTS_GERMAN[] = {"Start", "Anteilig", "Ende"};
    // French and Spanish have unit texts but no rule texts, so they leave the switch together with
    // the unknown languages.
    switch (getLanguageGroup(iDatabaseLanguage))
    {
    case LANGUAGE_GROUP_UNSPECIFIED:
    case LANGUAGE_GROUP_ENGLISH: return QString::fromLatin1(RULE_TEXTS_ENGLISH[eDueDateRule]);
    case LANGUAGE_GROUP_GERMAN: return QString::fromLatin1(RULE_TEXTS_GERMAN[eDueDateRule]);
    case LANGUAGE_GROUP_FRENCH:
    case LANGUAGE_GROUP_SPANISH:
    case LANGUAGE_GROUP_NONE: break;
    }
    // No texts of its own: the English ones, which every database reads back.
    // An empty text would be read as prorated and lose a start or end rule.
    QM_LOG_WARN(QStringLiteral("Unhandled iDatabaseLanguage: ") + QString::number(iDatabaseLanguage));
    return QString::fromLatin1(RULE_TEXTS_ENGLISH[eDueDateRule]);
    QM_GUARD_END(QString())
}

// Tries the units from minute to year until one has this code: "15" gives TIME_UNIT_DAY. The match
// is exact, so " 15" with a blank is not found. Empty and unknown codes both give TIME_UNIT_NONE,
// after a warning.
ENUM_TIME_UNIT CostRates::getTimeUnitFromMSProjectString(const QString& strTimeUnit)
{
    QM_GUARD_BEGIN
    if (strTimeUnit.isEmpty())
    {
        QM_WARN_EMPTY(strTimeUnit);
        return TIME_UNIT_NONE;
    }
    for (int iUnit = TIME_UNIT_MINUTE; iUnit <= TIME_UNIT_YEAR; ++iUnit)
    {
        const ENUM_TIME_UNIT eTimeUnit = static_cast<ENUM_TIME_UNIT>(iUnit);
        if (strTimeUnit == getTimeUnitAsMSProjectString(eTimeUnit))
            return eTimeUnit;
    }
    QM_LOG_WARN(QStringLiteral("Unhandled strTimeUnit: ") + strTimeUnit);
    return TIME_UNIT_NONE;
    QM_GUARD_END(TIME_UNIT_NONE)
}

// Tries the code first, then the text in the database's language, then the English text, and
// settles for the hour. In a German database "/Tag" without a code gives the day; with the code
// "14" it gives the hour, as the code wins. "/day" is found there too, in the English table.
ENUM_TIME_UNIT CostRates::mapStringToTimeUnit(const QString& strUnitText, const QString& strMSProjectCode) const
{
    QM_GUARD_BEGIN
    if (!strMSProjectCode.isEmpty())
    {
        const ENUM_TIME_UNIT eTimeUnit = getTimeUnitFromMSProjectString(strMSProjectCode);
        // An unknown code does not end the search; the text may still name the unit.
        if (eTimeUnit != TIME_UNIT_NONE)
            return eTimeUnit;
    }
    // A missing text means hourly and is not worth a warning, unlike a text that matches nothing.
    if (strUnitText.isEmpty())
        return TIME_UNIT_HOUR;
    const UnitTexts* pTexts = getUnitTexts(getLanguageGroup(iDatabaseLanguage));
    if (pTexts)
    {
        const ENUM_TIME_UNIT eTimeUnit = matchUnitText(*pTexts, strUnitText);
        if (eTimeUnit != TIME_UNIT_NONE)
            return eTimeUnit;
    }
    else
    {
        QM_LOG_WARN(QStringLiteral("Unhandled iDatabaseLanguage: ") + QString::number(iDatabaseLanguage));
    }
    // Also reached when the language has a table but the text is not in it. For an English or
    // unspecified database this repeats the same search and finds nothing new.
    const ENUM_TIME_UNIT eTimeUnit = matchUnitText(UNIT_TEXTS_ENGLISH, strUnitText);
    if (eTimeUnit != TIME_UNIT_NONE)
        return eTimeUnit;
    QM_LOG_WARN(QStringLiteral("Unhandled time unit: ") + strUnitText + QStringLiteral(". Assuming: /hour"));
    return TIME_UNIT_HOUR;
    QM_GUARD_END(TIME_UNIT_HOUR)
}

// Reads what getDueDateRuleText writes, without regard to case. The words of the database's
// language come first, then those of both languages, so "End" in a German database still gives
// ACCRUE_AT_END. Whatever is not recognized becomes prorated, with a warning.
ENUM_ACCRUE_AT CostRates::getDueDateRuleFromText(const QString& strText) const
{
    QM_GUARD_BEGIN
    if (strText.isEmpty())
    {
        QM_LOG_WARN("strText is empty. Assuming 'prorated'.");
        return ACCRUE_AT_PRORATED;
    }
    switch (getLanguageGroup(iDatabaseLanguage))
    {
    case LANGUAGE_GROUP_UNSPECIFIED:
    case LANGUAGE_GROUP_ENGLISH:
        // The spelling with a hyphen is accepted only here, for English and unspecified databases;
        // the general comparison further down does not know it.
        if (isEqualText(strText, "prorated") || isEqualText(strText, "pro-rated"))
            return ACCRUE_AT_PRORATED;
        if (isEqualText(strText, "start"))
            return ACCRUE_AT_START;
        if (isEqualText(strText, "end"))
            return ACCRUE_AT_END;
        break;
    case LANGUAGE_GROUP_GERMAN:
        if (isEqualText(strText, "anteilig"))
            return ACCRUE_AT_PRORATED;
        if (isEqualText(strText, "start"))
            return ACCRUE_AT_START;
        if (isEqualText(strText, "ende"))
            return ACCRUE_AT_END;
        break;
    case LANGUAGE_GROUP_FRENCH:
    case LANGUAGE_GROUP_SPANISH:
    case LANGUAGE_GROUP_NONE:
        // Only the language is reported here. The text may still be understood below, as it is for
        // the English words that getDueDateRuleText writes for these languages.
        QM_LOG_WARN(QStringLiteral("Unhandled iDatabaseLanguage: ") + QString::number(iDatabaseLanguage));
        break;
    }
    // The texts of every language, whatever the database's language.
    if (isEqualText(strText, "prorated"))
        return ACCRUE_AT_PRORATED;
    if (isEqualText(strText, "start"))
        return ACCRUE_AT_START;
    if (isEqualText(strText, "end"))
        return ACCRUE_AT_END;
    if (isEqualText(strText, "anteilig"))
        return ACCRUE_AT_PRORATED;
    if (isEqualText(strText, "ende"))
        return ACCRUE_AT_END;
    // The warning names the language too, because the same text can be accepted in one database
    // and not in another, as with "pro-rated".
    QM_LOG_WARN(QStringLiteral("Due date rule could not be computed from this text: ") + strText +
                QStringLiteral(", assuming: 'prorated'. Language is: ") + QString::number(iDatabaseLanguage));
    return ACCRUE_AT_PRORATED;
    QM_GUARD_END(ACCRUE_AT_PRORATED)
}
