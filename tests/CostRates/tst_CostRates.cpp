// Cost rates: units and their texts per database language, MS Project
// codes, hourly rates, due-date rules and the modified marks.

#include "LogCapture.h"
#include "CostRates/CostRates.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace QTest
{
// Gives QCOMPARE the values to print when two cost rates differ. Qt Test frees the text with
// delete[], which is why qstrdup() makes the copy, and the specialisation has to stand before the
// first QCOMPARE of two CostRates.
template <>
char* toString(const CostRates& rCostRates)
{
    return qstrdup(qPrintable(rCostRates.toString()));
}
} // namespace QTest

// Lets the enums be column types: addColumn and QFETCH go through the meta-type system.
Q_DECLARE_METATYPE(ENUM_TIME_UNIT)
Q_DECLARE_METATYPE(ENUM_ACCRUE_AT)

class TestCostRates : public QObject
{
    Q_OBJECT

    // The databases made by a test, kept until it ends.
    std::vector<std::unique_ptr<OrganizationDB>> listDatabases;

    // Makes an unmarked database with that language. The vector owns it, and the pointer handed
    // out stays good when the vector grows, since only the unique_ptr moves. It lasts until
    // cleanup() runs.
    OrganizationDB* database(int iLanguage)
    {
        listDatabases.push_back(std::make_unique<OrganizationDB>(nullptr, nullptr, true, true));
        OrganizationDB* pDatabase = listDatabases.back().get();
        pDatabase->setLanguage(iLanguage);
        // Takes back any mark that preparing the database has left, so a later isDirty() speaks of
        // the test's own calls only.
        pDatabase->resetDirty();
        return pDatabase;
    }

    // Cost rates of a database in that language; 0 means no database.
    std::unique_ptr<CostRates> costRates(int iLanguage)
    {
        return std::make_unique<CostRates>(iLanguage == 0 ? nullptr : database(iLanguage));
    }

private slots:
    // Runs after each test function and each data row, when the test's own CostRates have gone and
    // no longer refer to the databases.
    void cleanup() { listDatabases.clear(); }

    // A default object speaks English and has hourly, prorated values. The log is captured before
    // the object is made, so that messages from the constructor count too, and language 0 must not
    // warn as an unknown language does.
    void defaultsWithoutDatabaseAreEnglishAndSilent()
    {
        LogCapture aLog;
        const CostRates aCostRates;
        QCOMPARE(aCostRates.getDatabaseLanguage(), 0);
        QCOMPARE(aCostRates.getCurrency(), QString());
        QCOMPARE(aCostRates.getStandardRate(), 0.0);
        QCOMPARE(aCostRates.getStandardRateUnit(), TIME_UNIT_HOUR);
        QCOMPARE(aCostRates.getOvertimeRateUnit(), TIME_UNIT_HOUR);
        QCOMPARE(aCostRates.getDueDateRule(), ACCRUE_AT_PRORATED);
        QCOMPARE(aCostRates.getStandardRateUnitAsText(), QStringLiteral("/hour"));
        QCOMPARE(aCostRates.getDueDateRuleText(), QStringLiteral("Prorated"));
        QCOMPARE(aCostRates.getStandardRateUnitAsMSProjectString(), QStringLiteral("14"));
        QCOMPARE(aCostRates.getCostTypeText(), QStringLiteral("/hour"));
        QVERIFY(!aCostRates.isDirty());
        QCOMPARE(aLog.count(), 0);
    }

    // The language is read when the object is made: the switch from 42 to 31 afterwards leaves the
    // German texts.
    void languageIsTakenFromTheDatabaseOnce()
    {
        OrganizationDB* pDatabase = database(42);
        CostRates aCostRates(pDatabase);
        pDatabase->setLanguage(31);
        QCOMPARE(aCostRates.getDatabaseLanguage(), 42);
        QCOMPARE(aCostRates.getStandardRateUnitAsText(), QStringLiteral("/Stunde"));
    }

    // A minute rate is multiplied by 60 and the longer units are divided by their working hours,
    // so 2.0 a minute gives 120.0 and 800.0 a day gives 800 / 8 = 100.0. The year has its own 2000
    // hours, not twelve months of 160, which would be 1920.
    void hourlyRate_data()
    {
        QTest::addColumn<double>("fRate");
        QTest::addColumn<ENUM_TIME_UNIT>("eUnit");
        QTest::addColumn<double>("fHourly");
        QTest::newRow("per minute") << 2.0 << TIME_UNIT_MINUTE << 120.0;
        QTest::newRow("per hour") << 55.5 << TIME_UNIT_HOUR << 55.5;
        // A unit left unset is no error here, unlike the value 9 in
        // hourlyRateOfAnUnknownUnitIsZero().
        QTest::newRow("no unit counts as hour") << 55.5 << TIME_UNIT_NONE << 55.5;
        QTest::newRow("per day of 8 hours") << 800.0 << TIME_UNIT_DAY << 100.0;
        QTest::newRow("per week of 40 hours") << 4000.0 << TIME_UNIT_WEEK << 100.0;
        QTest::newRow("per month of 160 hours") << 16000.0 << TIME_UNIT_MONTH << 100.0;
        QTest::newRow("per year of 2000 hours") << 200000.0 << TIME_UNIT_YEAR << 100.0;
    }

    void hourlyRate()
    {
        QFETCH(double, fRate);
        QFETCH(ENUM_TIME_UNIT, eUnit);
        QFETCH(double, fHourly);
        CostRates aCostRates;
        aCostRates.setStandardRate(fRate);
        aCostRates.setStandardRateUnit(eUnit);
        QCOMPARE(aCostRates.getHourlyRate(), fHourly);
    }

    // A unit outside the enum gives 0.0 and an error in the log, where getTimeUnitAsText() only
    // warns and falls back to the hour.
    void hourlyRateOfAnUnknownUnitIsZero()
    {
        CostRates aCostRates;
        aCostRates.setStandardRate(10.0);
        aCostRates.setStandardRateUnit(static_cast<ENUM_TIME_UNIT>(9));
        LogCapture aLog;
        QCOMPARE(aCostRates.getHourlyRate(), 0.0);
        QCOMPARE(aLog.errors(), QStringList({"Unhandled time unit: 9"}));
    }

    // The texts stand in enumerator order from minute to year, because unitTexts() looks them up
    // by position. Five language codes share the German texts; 0, for no database, shares the
    // English ones.
    void unitTexts_data()
    {
        QTest::addColumn<int>("iLanguage");
        QTest::addColumn<QStringList>("strListTexts");
        const QStringList strListEnglish = {"/minute", "/hour", "/day", "/week", "/month", "/year"};
        const QStringList strListGerman = {"/Minute", "/Stunde", "/Tag", "/Woche", "/Monat", "/Jahr"};
        QTest::newRow("unspecified") << 0 << strListEnglish;
        QTest::newRow("English") << 31 << strListEnglish;
        QTest::newRow("French") << 37
                                << QStringList({"/minute", "/heure", "/jour", "/semaine", "/mois", "/année"});
        QTest::newRow("German") << 42 << strListGerman;
        QTest::newRow("Western Frisian") << 38 << strListGerman;
        QTest::newRow("Swiss German") << 167 << strListGerman;
        QTest::newRow("Low German") << 170 << strListGerman;
        QTest::newRow("Colognian") << 201 << strListGerman;
        QTest::newRow("Spanish") << 111 << QStringList({"/minuto", "/hora", "/dia", "/semana", "/mes", "/año"});
    }

    // Every text written is read back as its unit in the same language, in
    // any case, with and without the MS Project code.
    void unitTexts()
    {
        QFETCH(int, iLanguage);
        QFETCH(QStringList, strListTexts);
        const auto pCostRates = costRates(iLanguage);
        LogCapture aLog;
        // TIME_UNIT_NONE is 0 and has no text of its own, so the units run from 1 to 6 and the
        // text of a unit is at iUnit - 1: the day, 3, is at index 2.
        for (int iUnit = TIME_UNIT_MINUTE; iUnit <= TIME_UNIT_YEAR; ++iUnit)
        {
            const ENUM_TIME_UNIT eUnit = static_cast<ENUM_TIME_UNIT>(iUnit);
            const QString strText = pCostRates->getTimeUnitAsText(eUnit);
            QCOMPARE(strText, strListTexts.at(iUnit - 1));
            QCOMPARE(pCostRates->mapStringToTimeUnit(strText, QString()), eUnit);
            // toUpper() turns "/année" into "/ANNÉE", so reading has to ignore the case of
            // accented letters too.
            QCOMPARE(pCostRates->mapStringToTimeUnit(strText.toUpper(), QString()), eUnit);
            QCOMPARE(pCostRates->mapStringToTimeUnit(strText, CostRates::getTimeUnitAsMSProjectString(eUnit)),
                     eUnit);
        }
        // Checked once for the whole loop: none of these languages may warn, whether a text is
        // written or read.
        QCOMPARE(aLog.warnings(), QStringList());

        // Two different units, so that mixing up standard and overtime shows: the month is at
        // index 4, the day at index 2.
        pCostRates->setStandardRateUnit(TIME_UNIT_MONTH);
        pCostRates->setOvertimeRateUnit(TIME_UNIT_DAY);
        pCostRates->setCurrency(QStringLiteral("EUR"));
        QCOMPARE(pCostRates->getStandardRateUnitAsText(), strListTexts.at(4));
        QCOMPARE(pCostRates->getCurrencyPerStandardRateUnit(), QStringLiteral("EUR") + strListTexts.at(4));
        QCOMPARE(pCostRates->getCurrencyPerOvertimeRateUnit(), QStringLiteral("EUR") + strListTexts.at(2));
        QCOMPARE(pCostRates->getCostTypeText(), strListTexts.at(4));
    }

    // A language that belongs to no group falls back to English, and each text asked for adds its
    // own warning, hence two for two calls.
    void unitTextsOfALanguageInNoGroupAreEnglish()
    {
        const auto pCostRates = costRates(1);
        LogCapture aLog;
        QCOMPARE(pCostRates->getTimeUnitAsText(TIME_UNIT_DAY), QStringLiteral("/day"));
        QCOMPARE(pCostRates->getStandardRateUnitAsText(), QStringLiteral("/hour"));
        QCOMPARE(aLog.warnings(), QStringList({"Unhandled language: 1", "Unhandled language: 1"}));
    }

    // 0 and 7 lie just outside the units 1 to 6. Both give the hour text in the database's
    // language, not the English one, with a warning for each.
    void unknownUnitGivesTheHourText()
    {
        const auto pCostRates = costRates(42);
        LogCapture aLog;
        QCOMPARE(pCostRates->getTimeUnitAsText(TIME_UNIT_NONE), QStringLiteral("/Stunde"));
        QCOMPARE(pCostRates->getTimeUnitAsText(static_cast<ENUM_TIME_UNIT>(7)), QStringLiteral("/Stunde"));
        QCOMPARE(aLog.warnings(), QStringList({"Unhandled eTimeUnit: 0", "Unhandled eTimeUnit: 7"}));
    }

    void msProjectCodes_data()
    {
        QTest::addColumn<ENUM_TIME_UNIT>("eUnit");
        QTest::addColumn<QString>("strCode");
        QTest::newRow("minute") << TIME_UNIT_MINUTE << "13";
        QTest::newRow("hour") << TIME_UNIT_HOUR << "14";
        QTest::newRow("day") << TIME_UNIT_DAY << "15";
        QTest::newRow("week") << TIME_UNIT_WEEK << "16";
        QTest::newRow("month") << TIME_UNIT_MONTH << "17";
        QTest::newRow("year") << TIME_UNIT_YEAR << "18";
    }

    // Both directions are checked against the same row, then the code again by way of the overtime
    // unit, which is set from the enum and read as a code.
    void msProjectCodes()
    {
        QFETCH(ENUM_TIME_UNIT, eUnit);
        QFETCH(QString, strCode);
        QCOMPARE(CostRates::getTimeUnitAsMSProjectString(eUnit), strCode);
        QCOMPARE(CostRates::getTimeUnitFromMSProjectString(strCode), eUnit);
        CostRates aCostRates;
        aCostRates.setOvertimeRateUnit(eUnit);
        QCOMPARE(aCostRates.getOvertimeRateUnitAsMSProjectString(), strCode);
    }

    // Failures give an empty code or TIME_UNIT_NONE; they do not fall back to the hour as the
    // texts do. The codes are compared exactly: " 15" with its leading space is unknown, which is
    // why the last message has two blanks after the colon.
    void msProjectCodeFailures()
    {
        LogCapture aLog;
        QCOMPARE(CostRates::getTimeUnitAsMSProjectString(TIME_UNIT_NONE), QString());
        // TIME_UNIT_NONE has no code but passes without a warning; the check stands before the
        // calls that do warn for that reason.
        QCOMPARE(aLog.count(), 0);
        QCOMPARE(CostRates::getTimeUnitAsMSProjectString(static_cast<ENUM_TIME_UNIT>(8)), QString());
        QCOMPARE(CostRates::getTimeUnitFromMSProjectString(QString()), TIME_UNIT_NONE);
        QCOMPARE(CostRates::getTimeUnitFromMSProjectString(QStringLiteral("99")), TIME_UNIT_NONE);
        QCOMPARE(CostRates::getTimeUnitFromMSProjectString(QStringLiteral(" 15")), TIME_UNIT_NONE);
        QCOMPARE(aLog.warnings(), QStringList({"Unhandled eTimeUnit: 8", "strTimeUnit is empty",
                                               "Unhandled strTimeUnit: 99", "Unhandled strTimeUnit:  15"}));
    }

    // A known code decides alone. Otherwise the text does, read in any case, and an empty or
    // unknown text means the hour. An unknown text warns, an empty one does not.
    void mapStringToTimeUnit_data()
    {
        QTest::addColumn<int>("iLanguage");
        QTest::addColumn<QString>("strUnitText");
        QTest::addColumn<QString>("strCode");
        QTest::addColumn<ENUM_TIME_UNIT>("eUnit");
        QTest::addColumn<QStringList>("strListWarnings");
        // Code 15 is the day and overrides the text "/hour", with no warning about the
        // disagreement.
        QTest::newRow("the code wins") << 31 << "/hour" << "15" << TIME_UNIT_DAY << QStringList();
        QTest::newRow("an unknown code falls back to the text")
            << 31 << "/week" << "99" << TIME_UNIT_WEEK << QStringList({"Unhandled strTimeUnit: 99"});
        QTest::newRow("both empty") << 31 << "" << "" << TIME_UNIT_HOUR << QStringList();
        QTest::newRow("empty text, unknown code")
            << 31 << "" << "99" << TIME_UNIT_HOUR << QStringList({"Unhandled strTimeUnit: 99"});
        QTest::newRow("German hour text") << 42 << "/Stunde" << "" << TIME_UNIT_HOUR << QStringList();
        // A German database reads the English texts as well, but the row with "/Tag" shows that an
        // English one does not read German.
        QTest::newRow("English day in capitals in a German database")
            << 42 << "/DAY" << "" << TIME_UNIT_DAY << QStringList();
        QTest::newRow("French month") << 37 << "/mois" << "" << TIME_UNIT_MONTH << QStringList();
        QTest::newRow("Spanish year in capitals") << 111 << "/AÑO" << "" << TIME_UNIT_YEAR << QStringList();
        QTest::newRow("German text in an English database is not read")
            << 31 << "/Tag" << "" << TIME_UNIT_HOUR
            << QStringList({"Unhandled time unit: /Tag. Assuming: /hour"});
        QTest::newRow("language in no group reads English")
            << 2 << "/day" << "" << TIME_UNIT_DAY << QStringList({"Unhandled iDatabaseLanguage: 2"});
        QTest::newRow("unknown text") << 0 << "/fortnight" << "" << TIME_UNIT_HOUR
                                      << QStringList({"Unhandled time unit: /fortnight. Assuming: /hour"});
    }

    void mapStringToTimeUnit()
    {
        QFETCH(int, iLanguage);
        QFETCH(QString, strUnitText);
        QFETCH(QString, strCode);
        QFETCH(ENUM_TIME_UNIT, eUnit);
        QFETCH(QStringList, strListWarnings);
        const auto pCostRates = costRates(iLanguage);
        LogCapture aLog;
        QCOMPARE(pCostRates->mapStringToTimeUnit(strUnitText, strCode), eUnit);
        QCOMPARE(aLog.warnings(), strListWarnings);

        // The setters read units the same way.
        aLog.clear();
        // No row expects the minute, so a setter that left the unit alone would be noticed.
        pCostRates->setStandardRateUnit(TIME_UNIT_MINUTE);
        pCostRates->setOvertimeRateUnit(TIME_UNIT_MINUTE);
        pCostRates->setStandardRateUnitFromString(strUnitText, strCode);
        pCostRates->setOvertimeRateUnit(strUnitText, strCode);
        QCOMPARE(pCostRates->getStandardRateUnit(), eUnit);
        QCOMPARE(pCostRates->getOvertimeRateUnit(), eUnit);
    }

    // French and Spanish have unit texts but no due-date texts, so they get the English words and
    // a warning, like a language in no group. The texts are in enumerator order, from start to
    // end.
    void dueDateRuleTexts_data()
    {
        QTest::addColumn<int>("iLanguage");
        QTest::addColumn<QStringList>("strListTexts");
        QTest::addColumn<bool>("bWarns");
        const QStringList strListEnglish = {"Start", "Prorated", "End"};
        const QStringList strListGerman = {"Start", "Anteilig", "Ende"};
        QTest::newRow("unspecified") << 0 << strListEnglish << false;
        QTest::newRow("English") << 31 << strListEnglish << false;
        QTest::newRow("German") << 42 << strListGerman << false;
        QTest::newRow("Low German") << 170 << strListGerman << false;
        QTest::newRow("Colognian") << 201 << strListGerman << false;
        // No texts of their own: the English ones, never the empty text.
        QTest::newRow("French") << 37 << strListEnglish << true;
        QTest::newRow("Spanish") << 111 << strListEnglish << true;
        QTest::newRow("no group") << 1 << strListEnglish << true;
    }

    // A rule written in a database of one language comes back unchanged
    // when a database of that language reads it.
    void dueDateRuleTexts()
    {
        QFETCH(int, iLanguage);
        QFETCH(QStringList, strListTexts);
        QFETCH(bool, bWarns);
        // The rules count from 0, so a rule's text is at iRule itself, unlike the units with their
        // iUnit - 1.
        for (int iRule = ACCRUE_AT_START; iRule <= ACCRUE_AT_END; ++iRule)
        {
            const ENUM_ACCRUE_AT eRule = static_cast<ENUM_ACCRUE_AT>(iRule);
            const auto pWriter = costRates(iLanguage);
            pWriter->setDueDateRule(eRule);
            LogCapture aLog;
            const QString strText = pWriter->getDueDateRuleText();
            QCOMPARE(strText, strListTexts.at(iRule));
            QCOMPARE(aLog.warnings(),
                     bWarns ? QStringList({QStringLiteral("Unhandled iDatabaseLanguage: %1").arg(iLanguage)})
                            : QStringList());

            // A second object with a database of its own, so nothing but the text carries the rule
            // over.
            const auto pReader = costRates(iLanguage);
            // Starts the reader on another rule. Prorated is the default, and a fresh reader would
            // pass that round without having read anything.
            pReader->setDueDateRule(eRule == ACCRUE_AT_START ? ACCRUE_AT_END : ACCRUE_AT_START);
            pReader->setDueDateRule(strText);
            QCOMPARE(pReader->getDueDateRule(), eRule);
        }
    }

    // An unknown rule has an empty text and a warning; there is no fallback to a known one as
    // there is for units.
    void dueDateRuleTextOfAnUnknownRuleIsEmpty()
    {
        CostRates aCostRates;
        aCostRates.setDueDateRule(static_cast<ENUM_ACCRUE_AT>(5));
        LogCapture aLog;
        QCOMPARE(aCostRates.getDueDateRuleText(), QString());
        QCOMPARE(aLog.warnings(), QStringList({"Unhandled eDueDateRule: 5"}));
    }

    // Reading is wider than writing: capitals and the spelling "Pro-Rated" are accepted, and
    // English and German words are read across the two languages. An empty or unknown text becomes
    // prorated, with a warning.
    void dueDateRuleFromText_data()
    {
        QTest::addColumn<int>("iLanguage");
        QTest::addColumn<QString>("strText");
        QTest::addColumn<ENUM_ACCRUE_AT>("eRule");
        QTest::addColumn<QStringList>("strListWarnings");
        QTest::newRow("English pro-rated") << 31 << "Pro-Rated" << ACCRUE_AT_PRORATED << QStringList();
        QTest::newRow("English start in capitals") << 31 << "START" << ACCRUE_AT_START << QStringList();
        QTest::newRow("unspecified end") << 0 << "end" << ACCRUE_AT_END << QStringList();
        QTest::newRow("German text in an English database") << 31 << "Anteilig" << ACCRUE_AT_PRORATED
                                                            << QStringList();
        QTest::newRow("German Ende") << 42 << "ENDE" << ACCRUE_AT_END << QStringList();
        QTest::newRow("English text in a German database") << 42 << "End" << ACCRUE_AT_END << QStringList();
        // The warning is about the language alone; the word is still understood, so the rule is
        // not the prorated fallback.
        QTest::newRow("French database reads English")
            << 37 << "Start" << ACCRUE_AT_START << QStringList({"Unhandled iDatabaseLanguage: 37"});
        QTest::newRow("Spanish database reads German")
            << 111 << "Ende" << ACCRUE_AT_END << QStringList({"Unhandled iDatabaseLanguage: 111"});
        QTest::newRow("empty text") << 31 << "" << ACCRUE_AT_PRORATED
                                    << QStringList({"strText is empty. Assuming 'prorated'."});
        QTest::newRow("unknown word")
            << 31 << "sometimes" << ACCRUE_AT_PRORATED
            << QStringList({"Due date rule could not be computed from this text: sometimes, assuming: "
                            "'prorated'. Language is: 31"});
    }

    void dueDateRuleFromText()
    {
        QFETCH(int, iLanguage);
        QFETCH(QString, strText);
        QFETCH(ENUM_ACCRUE_AT, eRule);
        QFETCH(QStringList, strListWarnings);
        const auto pCostRates = costRates(iLanguage);
        LogCapture aLog;
        QCOMPARE(pCostRates->getDueDateRuleFromText(strText), eRule);
        QCOMPARE(aLog.warnings(), strListWarnings);
    }

    // The text setter stays silent on an empty text, where getDueDateRuleFromText() warns. The
    // rule is set to the end first because prorated is the default and the change would not show
    // otherwise.
    void emptyDueDateRuleTextSetsProratedSilently()
    {
        CostRates aCostRates;
        aCostRates.setDueDateRule(ACCRUE_AT_END);
        LogCapture aLog;
        aCostRates.setDueDateRule(QString());
        QCOMPARE(aCostRates.getDueDateRule(), ACCRUE_AT_PRORATED);
        QCOMPARE(aLog.count(), 0);
    }

    // The currency is put in front of the unit text as it is, and "?" counts as no currency.
    void currency()
    {
        CostRates aCostRates;
        aCostRates.setCurrency(QStringLiteral("?"));
        // "?" is stored empty, and still marks.
        QCOMPARE(aCostRates.getCurrency(), QString());
        QVERIFY(aCostRates.isDirty());
        aCostRates.resetDirty();
        aCostRates.setCurrency(QString());
        QVERIFY(!aCostRates.isDirty());
        aCostRates.setCurrency(QStringLiteral("EUR"));
        QVERIFY(aCostRates.isDirty());
        QCOMPARE(aCostRates.getCurrencyPerStandardRateUnit(), QStringLiteral("EUR/hour"));
        QCOMPARE(aCostRates.getCostTypeText(), QStringLiteral("/hour"));
        // A currency that was set is cleared by "?" too, leaving the bare unit text.
        aCostRates.setCurrency(QStringLiteral("?"));
        QCOMPARE(aCostRates.getCurrency(), QString());
        QCOMPARE(aCostRates.getCurrencyPerStandardRateUnit(), QStringLiteral("/hour"));
        QCOMPARE(aCostRates.getCostTypeText(), QStringLiteral("/hour"));
    }

    // Each row is only a name and an index. The index picks the entry at the same position in
    // aSetters below, so the two arrays must keep the same order and the same 14 entries; a name
    // without a setter would read past the end.
    void settersMarkOnlyWhenTheValueChanges_data()
    {
        QTest::addColumn<int>("iSetter");
        const char* const aNames[] = {"currency",        "standard rate",     "standard rate unit",
                                      "unit from text",  "due-date rule",     "due-date rule text",
                                      "invoice limit",   "overtime multiplier", "overtime rate",
                                      "overtime unit",   "overtime unit text", "cost per assignment",
                                      "cost center",     "base calendar"};
        for (int i = 0; i < int(sizeof(aNames) / sizeof(aNames[0])); ++i)
            QTest::newRow(aNames[i]) << i;
    }

    // Each row goes through three steps: the default value sets no mark, a new value marks the
    // cost rates and their database, and the same value again marks neither. In the row "overtime
    // unit text" the unit text is empty, and code 14, the default hour, changes to 18, the year.
    void settersMarkOnlyWhenTheValueChanges()
    {
        QFETCH(int, iSetter);
        using Setter = std::function<void(CostRates&, bool)>;
        // Each sets the default value (false) or a new one (true) and
        // checks that the new one is stored.
        const Setter aSetters[] = {
            [](CostRates& r, bool b) { r.setCurrency(b ? "CHF" : ""); },
            [](CostRates& r, bool b) { r.setStandardRate(b ? 12.5 : 0.0); },
            [](CostRates& r, bool b) { r.setStandardRateUnit(b ? TIME_UNIT_DAY : TIME_UNIT_HOUR); },
            [](CostRates& r, bool b) { r.setStandardRateUnitFromString(b ? "/week" : "/hour", ""); },
            [](CostRates& r, bool b) { r.setDueDateRule(b ? ACCRUE_AT_END : ACCRUE_AT_PRORATED); },
            [](CostRates& r, bool b) { r.setDueDateRule(QString(b ? "Start" : "Prorated")); },
            [](CostRates& r, bool b) { r.setInvoiceLimit(b ? 1000.0 : 0.0); },
            [](CostRates& r, bool b) { r.setOvertimeMultiplier(b ? 1.5 : 0.0); },
            [](CostRates& r, bool b) { r.setOvertimeRate(b ? 20.0 : 0.0); },
            [](CostRates& r, bool b) { r.setOvertimeRateUnit(b ? TIME_UNIT_MINUTE : TIME_UNIT_HOUR); },
            [](CostRates& r, bool b) { r.setOvertimeRateUnit(QString(), QString(b ? "18" : "14")); },
            [](CostRates& r, bool b) { r.setCostPerAssignment(b ? 99.0 : 0.0); },
            [](CostRates& r, bool b) { r.setCostCenter(b ? "Sales" : ""); },
            [](CostRates& r, bool b) { r.setBaseCalendar(b ? "Night shift" : ""); },
        };
        OrganizationDB* pDatabase = database(31);
        CostRates aCostRates(pDatabase);
        const CostRates aDefaults;
        aSetters[iSetter](aCostRates, false);
        QVERIFY(!aCostRates.isDirty());
        QVERIFY(!pDatabase->isDirty());
        aSetters[iSetter](aCostRates, true);
        QVERIFY(aCostRates.isDirty());
        QVERIFY(pDatabase->isDirty());
        // Each row changes one value only, so the comparison must take every one of them into
        // account.
        QVERIFY(aCostRates != aDefaults);
        // The same value again changes nothing.
        aCostRates.resetDirty();
        pDatabase->resetDirty();
        aSetters[iSetter](aCostRates, true);
        QVERIFY(!aCostRates.isDirty());
        QVERIFY(!pDatabase->isDirty());
    }

    // The cost rates mark themselves as usual while bLoading is set; only the database's mark is
    // held back.
    void loadingDatabaseIsNotMarked()
    {
        OrganizationDB* pDatabase = database(31);
        CostRates aCostRates(pDatabase);
        pDatabase->bLoading = true;
        aCostRates.setStandardRate(42.0);
        QVERIFY(aCostRates.isDirty());
        QVERIFY(!pDatabase->isDirty());
        pDatabase->bLoading = false;
        // 43.0 and not 42.0 again, because an unchanged value would mark nothing. The cost rates
        // are marked already at this point, and the database must be marked all the same.
        aCostRates.setStandardRate(43.0);
        QVERIFY(pDatabase->isDirty());
    }

    // Each value set on the source differs from its default, so one left out of the copy would
    // make the comparison fail.
    void copyValuesFrom()
    {
        CostRates aSource;
        aSource.setCurrency(QStringLiteral("USD"));
        aSource.setStandardRate(80.0);
        aSource.setStandardRateUnit(TIME_UNIT_DAY);
        aSource.setDueDateRule(ACCRUE_AT_START);
        aSource.setInvoiceLimit(5000.0);
        aSource.setOvertimeMultiplier(1.25);
        aSource.setOvertimeRate(15.0);
        aSource.setOvertimeRateUnit(TIME_UNIT_MINUTE);
        aSource.setCostPerAssignment(7.0);
        aSource.setCostCenter(QStringLiteral("R&D"));
        aSource.setBaseCalendar(QStringLiteral("Standard"));

        OrganizationDB* pDatabase = database(42);
        CostRates aTarget(pDatabase);
        QVERIFY(aTarget.copyValuesFrom(&aSource));
        // Equality covers the values alone: the source has language 0 and is marked, the target
        // has language 42 and is not.
        QCOMPARE(aTarget, aSource);
        // Not the language: the copy speaks its own database's.
        QCOMPARE(aTarget.getDatabaseLanguage(), 42);
        QCOMPARE(aTarget.getStandardRateUnitAsText(), QStringLiteral("/Tag"));
        QCOMPARE(aTarget.getDueDateRuleText(), QStringLiteral("Start"));
        QVERIFY(!aTarget.isDirty());
        QVERIFY(!pDatabase->isDirty());

        // The copy neither sets a mark nor removes one set before.
        aTarget.setDirty();
        QVERIFY(aTarget.copyValuesFrom(&aSource));
        QVERIFY(aTarget.isDirty());

        LogCapture aLog;
        QVERIFY(!aTarget.copyValuesFrom(nullptr));
        QCOMPARE(aLog.errors(), QStringList({"pCostRates is NULL"}));
    }
};

// The class has Q_OBJECT and is defined in this source file, so moc's output is included after it.
QM_TEST_MAIN(TestCostRates)
#include "tst_CostRates.moc"
