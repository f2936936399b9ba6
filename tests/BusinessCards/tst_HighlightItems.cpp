/*
 * Tests how HighlightItems selects items, tags, countries and languages, how it describes itself,
 * and how a chart shows the result. Organisation fills a fixture's database with a few items that
 * differ in kind, gender, status and tags; setFilter() turns a short text into a full set of
 * criteria, and highlightedNames() lists the items that pass. The fixture has to come first, then
 * Organisation, then the filter, because each uses the one before it. Each test builds its own
 * set, so nothing carries over between rows. LogCapture is created just before the calls whose
 * messages are checked.
 */
#include "tst_HighlightItems.h"

#include "CardFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "Graph/HighlightItems.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Tagging/Tag.h"

namespace
{
// Ann: a woman who manages Sales, with keyword K1, speaking the first
// language, from the first country. Bob: a man who manages Team, with
// category C1. Cid: gender unknown, status 2. Beamer: a material with K1.
struct Organisation
{
    explicit Organisation(CardFixture& f)
    {
        // Countries and languages must be set up before the lookups at the end of this
        // constructor; first() also needs a list that is not empty.
        pAppWin->initializeCountries();
        pAppWin->initializeLanguages();
        // Each label is a name and a number joined by a bar. Cid gets status 2 below, so a filter
        // for status 2 is described as "contractor".
        f.db()->setPersonStatusLabels({QStringLiteral("former member|0"), QStringLiteral("employee|1"),
                                       QStringLiteral("contractor|2")});
        pAnn = f.person(QStringLiteral("Ann Archer"));
        pBob = f.person(QStringLiteral("Bob Baker"));
        pCid = f.person(QStringLiteral("Cid Carter"));
        pBeamer = f.material(QStringLiteral("Beamer"));
        pSales = f.department(QStringLiteral("Sales"));
        pTeam = f.db()->createAWorkgroup(QStringLiteral("Team"), QString(), QString(), QString(), nullptr);
        pClerk = f.db()->createARole(QStringLiteral("Clerk"), QString());
        pAnn->setSex(SEX_FEMALE);
        pBob->setSex(SEX_MALE);
        pCid->setStatus(2);
        pSales->setManager(pAnn, true, true);
        pTeam->setManager(pBob, true, true);
        // The tags are kept as objects because the tag tests pass them to the filter directly,
        // while setFilter() passes the names K1 and C1.
        aListKeywords = f.db()->getKeywordsAsList({QStringLiteral("K1")}, true);
        aListCategories = f.db()->getCategoriesAsList({QStringLiteral("C1")}, true);
        pAnn->addKeywords(aListKeywords, true);
        pBeamer->addKeywords(aListKeywords, true);
        pBob->addCategories(aListCategories, true);
        pLanguage = pAppWin->getLanguages().getLanguagesAsList().first();
        pCountry = pAppWin->getCountries().getCountryById(Countries::UNITED_KINGDOM);
        pAnn->setLanguages({pLanguage});
        pAnn->setCountry(pCountry);
    }
    // The order is fixed and decides the order of highlightedNames(); the expected lists in the
    // rows must follow it.
    QList<Item*> items() const { return {pAnn, pBob, pCid, pBeamer, pSales, pTeam, pClerk}; }

    Person* pAnn = nullptr;
    Person* pBob = nullptr;
    Person* pCid = nullptr;
    Material* pBeamer = nullptr;
    Department* pSales = nullptr;
    Workgroup* pTeam = nullptr;
    Role* pClerk = nullptr;
    QList<Tag*> aListKeywords;
    QList<Tag*> aListCategories;
    Language* pLanguage = nullptr;
    Country* pCountry = nullptr;
};

// The filter from a comma-separated list of criteria: "wgm", "dm",
// "status=N", "women", "men", "unknown", "people", "materials",
// "departments", "workgroups", "roles", "keywords" (K1), "categories" (C1),
// "languages", "countries" (Ann's).
void setFilter(HighlightItems* pFilter, const QString& strSpec, const Organisation& o)
{
    // Skipping empty parts turns an empty text into an empty list, which means no criterion at
    // all.
    const QStringList strList = strSpec.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // -1 stands for no status criterion; it is also what getPersonStatus() gives after a reset.
    int iStatus = -1;
    for (const QString& strCriterion : strList)
        if (strCriterion.startsWith(QLatin1String("status=")))
            iStatus = strCriterion.mid(7).toInt();
    // Compares whole list entries, so "women" does not also switch on "men".
    auto has = [&](const char* strName) { return strList.contains(QLatin1String(strName)); };
    // The flags are told apart by position only, and two swapped ones would still compile. Tags go
    // in as names, languages and countries as the objects that Organisation looked up.
    pFilter->setHighlights(has("wgm"), has("dm"), iStatus, has("women"), has("men"), has("unknown"), has("people"),
                           has("materials"), has("departments"), has("workgroups"), has("roles"),
                           has("keywords") ? QStringList{QStringLiteral("K1")} : QStringList(),
                           has("categories") ? QStringList{QStringLiteral("C1")} : QStringList(),
                           has("languages") ? QList<Language*>{o.pLanguage} : QList<Language*>(),
                           has("countries") ? QList<Country*>{o.pCountry} : QList<Country*>());
}

QStringList highlightedNames(const HighlightItems& rFilter, const Organisation& o)
{
    QStringList strList;
    for (Item* pItem : o.items())
        if (rFilter.shallThisItemBeHighlighted(pItem))
            strList.append(pItem->getDisplayName());
    return strList;
}
} // namespace

// Each row gives the filter text, the names that pass in the order of Organisation::items(), and
// the exact text of toString(). Changing the wording or the order of the parts there means
// changing these rows.
void TestHighlightItems::itemsAndDescription_data()
{
    QTest::addColumn<QString>("strFilter");
    QTest::addColumn<QStringList>("strListHighlighted");
    QTest::addColumn<QString>("strDescription");

    const QStringList strListAll{"Ann Archer", "Bob Baker", "Cid Carter", "Beamer", "Sales", "Team", "Clerk"};
    // With no criterion every item passes, although isAnyHighlightActive() is false.
    QTest::newRow("no criterion") << "" << strListAll << "";
    QTest::newRow("people") << "people" << QStringList{"Ann Archer", "Bob Baker", "Cid Carter"} << "people";
    QTest::newRow("material resources") << "materials" << QStringList{"Beamer"} << "material ressources";
    QTest::newRow("departments") << "departments" << QStringList{"Sales"} << "departments";
    QTest::newRow("workgroups") << "workgroups" << QStringList{"Team"} << "workgroups";
    QTest::newRow("roles") << "roles" << QStringList{"Clerk"} << "roles";
    // Kinds add up: an item passes if it is of either kind, and the description joins the two with
    // AND.
    QTest::newRow("people or departments")
        << "people,departments" << QStringList{"Ann Archer", "Bob Baker", "Cid Carter", "Sales"}
        << "people AND departments";
    // Gender counts only together with the people criterion. Alone it lets every item pass, Bob
    // and the groups included, yet the filter counts as active and describes itself.
    QTest::newRow("women without people restrict no one") << "women" << strListAll << "(women)";
    QTest::newRow("women among people") << "women,people" << QStringList{"Ann Archer"} << "(women) AND people";
    QTest::newRow("men among people") << "men,people" << QStringList{"Bob Baker"} << "(men) AND people";
    QTest::newRow("gender unknown among people")
        << "unknown,people" << QStringList{"Cid Carter"} << "(gender unknown) AND people";
    // Either gender will do, but the keyword must match as well: Bob passes as a man and drops out
    // because he has no K1.
    QTest::newRow("women or men among people with keywords")
        << "women,men,people,keywords" << QStringList{"Ann Archer"} << "(women OR men) AND people AND keywords";
    QTest::newRow("department managers")
        << "dm,people" << QStringList{"Ann Archer"} << "(department managers) AND people";
    QTest::newRow("workgroup managers")
        << "wgm,people" << QStringList{"Bob Baker"} << "(workgroup managers) AND people";
    // Managing one sort of group is enough: Ann manages only Sales and Bob only Team, and both
    // pass.
    QTest::newRow("department or workgroup managers")
        << "wgm,dm,people" << QStringList{"Ann Archer", "Bob Baker"}
        << "(workgroup managers AND department managers) AND people";
    QTest::newRow("status") << "status=2,people" << QStringList{"Cid Carter"} << "contractor AND people";
    // Status, management and gender must all hold. Cid has status 2 but manages nothing and is no
    // woman; Ann fits the other two but is not given status 2, so no one is left.
    QTest::newRow("status, women and department managers")
        << "status=2,dm,women,people" << QStringList() << "contractor AND (department managers) AND (women) AND people";
    QTest::newRow("keywords") << "keywords" << QStringList{"Ann Archer", "Beamer"} << "keywords";
    QTest::newRow("keywords among material resources")
        << "materials,keywords" << QStringList{"Beamer"} << "material ressources AND keywords";
    QTest::newRow("categories") << "categories" << QStringList{"Bob Baker"} << "categories";
    // Both tag criteria must hold, and no item carries K1 as well as C1.
    QTest::newRow("keywords and categories") << "keywords,categories" << QStringList() << "keywords AND categories";
    // Groups count with their members: Ann manages Sales.
    QTest::newRow("languages") << "languages" << QStringList{"Ann Archer", "Sales"} << "languages";
    QTest::newRow("countries") << "countries" << QStringList{"Ann Archer", "Sales"} << "countries";
    // Sales passes for languages and for countries through Ann, but not here: it is no person and
    // does not pass for K1.
    QTest::newRow("every list") << "keywords,languages,countries,people" << QStringList{"Ann Archer"}
                                << "people AND keywords AND languages AND countries";
}

void TestHighlightItems::itemsAndDescription()
{
    QFETCH(QString, strFilter);
    QFETCH(QStringList, strListHighlighted);
    QFETCH(QString, strDescription);

    CardFixture f;
    const Organisation o(f);
    HighlightItems aFilter(f.db());
    setFilter(&aFilter, strFilter, o);
    // Any criterion makes the filter active, even one that restricts no one, such as "women"
    // alone.
    QCOMPARE(aFilter.isAnyHighlightActive(), !strFilter.isEmpty());
    QCOMPARE(highlightedNames(aFilter, o), strListHighlighted);
    QCOMPARE(aFilter.toString(), strDescription);
}

// Shows that a tag is checked against each tag criterion that is set: with keywords on, a category
// fails, and with both on a tag would have to be in both lists.
void TestHighlightItems::tags_data()
{
    QTest::addColumn<QString>("strFilter");
    QTest::addColumn<bool>("bKeyword");
    QTest::addColumn<bool>("bCategory");

    QTest::newRow("no criterion") << "" << true << true;
    // A filter for kinds says nothing about tags, so both still pass.
    QTest::newRow("people only") << "people" << true << true;
    QTest::newRow("keywords") << "keywords" << true << false;
    QTest::newRow("categories") << "categories" << false << true;
    QTest::newRow("keywords and categories: no tag passes") << "keywords,categories" << false << false;
}

void TestHighlightItems::tags()
{
    QFETCH(QString, strFilter);
    QFETCH(bool, bKeyword);
    QFETCH(bool, bCategory);

    CardFixture f;
    const Organisation o(f);
    HighlightItems aFilter(f.db());
    setFilter(&aFilter, strFilter, o);
    QCOMPARE(aFilter.shallThisTagBeHighlighted(o.aListKeywords.first()), bKeyword);
    QCOMPARE(aFilter.shallThisTagBeHighlighted(o.aListCategories.first()), bCategory);
    // Once any criterion is set, a null tag is refused and logged, even in the "people only" row,
    // where real tags pass.
    if (!strFilter.isEmpty())
    {
        LogCapture aLog;
        QVERIFY(!aFilter.shallThisTagBeHighlighted(nullptr));
        QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pTag is NULL")));
    }
}

void TestHighlightItems::countriesAndLanguages()
{
    CardFixture f;
    const Organisation o(f);
    Country* pOtherCountry = pAppWin->getCountries().getCountryById(Countries::UNITED_STATES);
    // The first language belongs to Ann, so the last one serves as the other; the checks below
    // make sure that the two differ.
    Language* pOtherLanguage = pAppWin->getLanguages().getLanguagesAsList().last();
    QVERIFY(o.pCountry && o.pLanguage && pOtherCountry && pOtherLanguage);
    QVERIFY(pOtherCountry != o.pCountry && pOtherLanguage != o.pLanguage);

    HighlightItems aFilter(f.db());
    QVERIFY(aFilter.shallThisCountryBeHighlighted(pOtherCountry));
    QVERIFY(aFilter.shallThisLanguageBeHighlighted(pOtherLanguage));
    // With no criterion set even null passes; the end of this test shows the opposite once a
    // filter is active.
    QVERIFY(aFilter.shallThisCountryBeHighlighted(nullptr));

    setFilter(&aFilter, QStringLiteral("countries"), o);
    QVERIFY(aFilter.shallThisCountryBeHighlighted(o.pCountry));
    QVERIFY(!aFilter.shallThisCountryBeHighlighted(pOtherCountry));
    // No language criterion: every language passes.
    QVERIFY(aFilter.shallThisLanguageBeHighlighted(pOtherLanguage));

    // Replaces the country criterion instead of adding to it.
    setFilter(&aFilter, QStringLiteral("languages"), o);
    QVERIFY(aFilter.shallThisLanguageBeHighlighted(o.pLanguage));
    QVERIFY(!aFilter.shallThisLanguageBeHighlighted(pOtherLanguage));

    // The filter still holds only the language criterion, yet a null country is refused too. The
    // errors are compared as a list, so their order must match that of the calls.
    LogCapture aLog;
    QVERIFY(!aFilter.shallThisCountryBeHighlighted(nullptr));
    QVERIFY(!aFilter.shallThisLanguageBeHighlighted(nullptr));
    QVERIFY(!aFilter.shallThisItemBeHighlighted(nullptr));
    QCOMPARE(aLog.errors(), (QStringList{"pCountry is NULL", "pLanguage is NULL", "pItem is NULL"}));
}

// An item whose kind the filter does not know is let through and logged, rather than treated as
// one of the kinds left out: it passes under "people" without being a person.
void TestHighlightItems::unhandledKindPassesTheKindFilter()
{
    CardFixture f;
    const Organisation o(f);
    // Lives on the stack and is declared after the fixture, so it is destroyed before the database
    // it was given.
    Item aOdd(QStringLiteral("Odd"), ORGA_ITEM_UNKNOWN, f.db());
    HighlightItems aFilter(f.db());
    setFilter(&aFilter, QStringLiteral("people"), o);
    LogCapture aLog;
    QVERIFY(aFilter.shallThisItemBeHighlighted(&aOdd));
    QCOMPARE(aLog.errors(), QStringList{"Unhandled ORGA_ITEM_xxx: 0"});
}

void TestHighlightItems::resetClearsEveryCriterion()
{
    CardFixture f;
    const Organisation o(f);
    HighlightItems aFilter(f.db());
    // Switches on every criterion that setFilter() knows, so one that reset() forgot would show in
    // the checks below. A new criterion belongs in this list too.
    setFilter(&aFilter, QStringLiteral("status=1,wgm,dm,women,men,unknown,people,materials,departments,workgroups,"
                                       "roles,keywords,categories,languages,countries"),
              o);
    QVERIFY(aFilter.isPersonSpecificHighlightRequested());
    QVERIFY(aFilter.reset());
    QVERIFY(!aFilter.isAnyHighlightActive());
    QVERIFY(!aFilter.isPersonSpecificHighlightRequested());
    QVERIFY(aFilter.toString().isEmpty());
    QCOMPARE(aFilter.getPersonStatus(), -1);

    // An empty path list empties the tag criterion it stands for.
    setFilter(&aFilter, QStringLiteral("keywords,categories"), o);
    // The second call passes an empty category list, which must clear C1 and not leave it from the
    // first call, while K1 stays.
    setFilter(&aFilter, QStringLiteral("keywords"), o);
    QVERIFY(aFilter.getCategories().isEmpty());
    QCOMPARE(aFilter.getKeywords(), o.aListKeywords);

    // Without a database the tag lists stay as they were, the rest is set.
    HighlightItems aNoDatabase(nullptr);
    LogCapture aLog;
    // The only flag that is true is the one for people. K1 is a name that has to be looked up in a
    // database, so without one the keyword list remains empty and a single warning is logged.
    aNoDatabase.setHighlights(false, false, -1, false, false, false, true, false, false, false, false,
                              {QStringLiteral("K1")}, QStringList(), {}, {});
    QVERIFY(aNoDatabase.isPeople());
    QVERIFY(aNoDatabase.getKeywords().isEmpty());
    QCOMPARE(aLog.warnings(), QStringList{"pOrgaDB is NULL"});
}

// Follows the filter into the chart: its criteria are changed first, then refreshHighlights()
// brings the boxes and cards to their display states, which are read only after that.
void TestHighlightItems::chartDisplayStates()
{
    CardFixture f;
    const Organisation o(f);
    o.pSales->addMember(o.pBob, true, false);
    o.pSales->addMember(o.pBeamer, true, false);
    Department* pEmpty = f.department(QStringLiteral("Empty"));
    // Fixes the order of the cards, manager first; the lists of states below rely on it.
    QCOMPARE(f.cardNames(o.pSales), (QStringList{"Ann Archer (manager)", "Bob Baker", "Beamer"}));

    setFilter(f.chart()->getHighlightItems(), QStringLiteral("women,people,departments"), o);
    QVERIFY(f.canvas()->refreshHighlights());
    QCOMPARE(f.box(o.pSales)->getItemDisplayState(), IDS_HIGHLIGHTED);
    // A department without cards is judged by itself, here by its kind.
    QCOMPARE(f.box(pEmpty)->getItemDisplayState(), IDS_HIGHLIGHTED);
    QList<int> aListStates;
    for (BusinessCardControl* pCard : f.cards(o.pSales))
        aListStates.append(pCard->getItemDisplayState());
    // In card order: Ann is a woman among people, Bob is a person but no woman, and Beamer is of a
    // kind not asked for.
    QCOMPARE(aListStates, (QList<int>{IDS_HIGHLIGHTED, IDS_FADED, IDS_FADED}));
    // Counts cards and not boxes: the two highlighted departments do not add to it.
    QCOMPARE(f.canvas()->countHighlightedBusinessCards(), 1);

    setFilter(f.chart()->getHighlightItems(), QStringLiteral("keywords"), o);
    QVERIFY(f.canvas()->refreshHighlights());
    // Sales has no K1 of its own and fades although two of its cards match; members make a group
    // count for languages and countries, but not for keywords.
    QCOMPARE(f.box(o.pSales)->getItemDisplayState(), IDS_FADED);
    aListStates.clear();
    for (BusinessCardControl* pCard : f.cards(o.pSales))
        aListStates.append(pCard->getItemDisplayState());
    // The tag decides and not the kind, so Ann and the material Beamer light up together.
    QCOMPARE(aListStates, (QList<int>{IDS_HIGHLIGHTED, IDS_FADED, IDS_HIGHLIGHTED}));

    // No criterion: every card back to normal.
    setFilter(f.chart()->getHighlightItems(), QString(), o);
    QVERIFY(f.canvas()->refreshHighlights());
    // Without a criterion each item passes the filter, but its card shows as normal and not as
    // highlighted, so the count below is 0 and not 3.
    for (BusinessCardControl* pCard : f.cards(o.pSales))
        QCOMPARE(pCard->getItemDisplayState(), IDS_NORMAL);
    QCOMPARE(f.canvas()->countHighlightedBusinessCards(), 0);
}
