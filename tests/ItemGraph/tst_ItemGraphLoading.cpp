/*
 * Loads graphs of different centres and checks which cards result, also when the load is stopped,
 * cancelled, overtaken by another centre or ended by closing the graph. The interrupting tests
 * share one device: a zero timer set before the load fires only when the load itself lets the
 * event loop run, so its action falls into the middle of setItem or setTag. They therefore need a
 * tree wide enough to reach that point. Refreshes and second centres take effect later from the
 * event loop, so their results are polled.
 */
#include "tst_ItemGraphLoading.h"

#include "GraphFixture.h"

#include "../support/TestSupport.h"

#include "International/Countries.h"
#include "International/Country.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "Tagging/Tag.h"

#include <QAction>
#include <QSettings>
#include <QTimer>

namespace
{
// Stores the value in the graph's group: "MaxLevel" ends up as ItemGraph/MaxLevel. Write it before
// the load that is meant to follow it.
void writeSetting(const QString& strKey, const QVariant& aValue)
{
    QSettings aSettings;
    aSettings.setValue(QStringLiteral("ItemGraph/") + strKey, aValue);
}

// A department with enough sub departments that loading them lets the
// event loop run (every 257th step).
Department* wideTree(GraphFixture& f, int iCount)
{
    Department* pTop = f.department(QStringLiteral("Top"));
    // The number is padded to four digits, so i = 7 gives Top\D0007. With 600 departments the load
    // passes the steps 257 and 514 and lets the event loop run before it is complete.
    for (int i = 0; i < iCount; ++i)
        f.department(QStringLiteral("Top\\D%1").arg(i, 4, 10, QLatin1Char('0')));
    return pTop;
}
} // namespace

void TestItemGraphLoading::init()
{
    TestSupport::resetSettings();
}

void TestItemGraphLoading::levels_data()
{
    QTest::addColumn<int>("iMaxLevel");
    QTest::addColumn<int>("iCards");
    QTest::newRow("centre alone") << 1 << 1;
    QTest::newRow("two rings (the default)") << 3 << 1 + 1 + 2;
    QTest::newRow("three rings") << 4 << 1 + 1 + 2 + 1;
}

// The centre counts as the first level. Top, then A, then X and Y, then Deep give 1, 1, 2 and 1
// cards, so the limit 3 loads four cards and the limit 4 loads five.
void TestItemGraphLoading::levels()
{
    QFETCH(int, iMaxLevel);
    QFETCH(int, iCards);
    writeSetting(QStringLiteral("MaxLevel"), iMaxLevel);
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("Top\\A\\X\\Deep"));
    f.department(QStringLiteral("Top\\A\\Y"));
    QVERIFY(f.graph()->setItem(pTop));
    QCOMPARE(f.root()->countAllBusinessCards(), iCards);
    QCOMPARE(f.graph()->getLoadedCardCount(), iCards);
    QCOMPARE(f.graph()->getCurrentItem(), pTop);
    QVERIFY(f.root()->hasBeenArranged());
    QCOMPARE(f.root()->size(false), QSize(130, 36));
}

void TestItemGraphLoading::personsOnlyAsksToReduceLevels_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<int>("iMaxLevel");
    QTest::newRow("Yes loads four levels") << int(QMessageBox::Yes) << 4;
    QTest::newRow("No keeps six") << int(QMessageBox::No) << 6;
}

// With only persons shown and six levels set, the graph asks before it loads. Yes brings the limit
// down to four, No leaves it at six.
void TestItemGraphLoading::personsOnlyAsksToReduceLevels()
{
    QFETCH(int, iAnswer);
    QFETCH(int, iMaxLevel);
    for (const char* pKey : {"ShowMaterials", "ShowRoles", "ShowKeywords", "ShowCategories", "ShowDepartments",
                             "ShowWorkgroups", "ShowCountries", "ShowLanguages"})
        writeSetting(QLatin1String(pKey), false);
    writeSetting(QStringLiteral("MaxLevel"), 6);
    GraphFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann Lee"));
    // Confirms the precondition: a kind left switched on would mean that the question is not
    // asked.
    QVERIFY(f.graph()->isLoadPersonsOnly());
    // Queued first, because the question comes up inside setItem.
    TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(iAnswer));
    f.graph()->setItem(pAnn);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Performance Hint..."));
    QCOMPARE(aRecord.strText, QStringLiteral("You are loading people only. This may take a long time for 6 "
                                             "levels. Shall the levels be decreased?"));
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Yes);
    QCOMPARE(f.graph()->getMaxLevel(), iMaxLevel);
}

void TestItemGraphLoading::stoppedLoad_data()
{
    QTest::addColumn<bool>("bTag");
    QTest::newRow("an item's load does not arrange") << false;
    QTest::newRow("a tag's load arranges what it has") << true;
}

// The same stop request ends both loads with false and a part of the cards, but the outcome
// differs: the tag's cards are arranged, the item's are not.
void TestItemGraphLoading::stoppedLoad()
{
    QFETCH(bool, bTag);
    GraphFixture f;
    Department* pTop = wideTree(f, 600);
    Tag* pTag = f.keyword(QStringLiteral("Travel"));
    // The same paths again, now to tag the departments, so that the tag's load is as long as the
    // item's and is interrupted as well.
    for (int i = 0; i < 600; ++i)
        f.department(QStringLiteral("Top\\D%1").arg(i, 4, 10, QLatin1Char('0')))->addKeywords({pTag}, true);
    ItemGraph* pGraph = f.graph();
    // The stop request comes in while the load lets the event loop run.
    QTimer::singleShot(0, pGraph, [pGraph]() { pGraph->setStopLoading(true); });
    const bool bResult = bTag ? pGraph->setTag(pTag) : pGraph->setItem(pTop);
    QVERIFY(!bResult);
    BusinessCardControlItemGraph* pRoot = f.root();
    QVERIFY(pRoot);
    QVERIFY(pRoot->countSubBusinessCards() > 0);
    QCOMPARE(pRoot->getSubBusinessCard(0)->hasBeenArranged(), bTag);
    // A load that ended early must also disable the window's cancel command again.
    QVERIFY(!f.window()->getCancelAction()->isEnabled());
}

// Like a stop, but through the cancel request of the whole program. A count between 0 and 600
// proves that the load was cut off midway.
void TestItemGraphLoading::cancelledLoadStaysUnarranged()
{
    GraphFixture f;
    Department* pTop = wideTree(f, 600);
    ItemGraph* pGraph = f.graph();
    QTimer::singleShot(0, pGraph, []() { AppWin::setCancelRequested(true); });
    QVERIFY(!pGraph->setItem(pTop));
    BusinessCardControlItemGraph* pRoot = f.root();
    QVERIFY(pRoot->countSubBusinessCards() > 0);
    QVERIFY(pRoot->countSubBusinessCards() < 600);
    QVERIFY(!pRoot->getSubBusinessCard(0)->hasBeenArranged());
    QVERIFY(!f.window()->getCancelAction()->isEnabled());
}

// A centre set while another one is loading is not loaded at once: the inner call returns false,
// and its centre is shown after the outer load has come to its end.
void TestItemGraphLoading::secondCentreDuringALoadFollowsIt()
{
    GraphFixture f;
    Department* pTop = wideTree(f, 600);
    Department* pOther = f.department(QStringLiteral("Other"));
    f.department(QStringLiteral("Other\\Only"));
    ItemGraph* pGraph = f.graph();
    // Starts as true, so that the false checked below can only come from the inner call, which
    // also proves that the timer fired during the load.
    bool bAnswer = true;
    QTimer::singleShot(0, pGraph, [&]() { bAnswer = pGraph->setItem(pOther); });
    pGraph->setItem(pTop);
    QVERIFY(!bAnswer);
    QTRY_COMPARE(pGraph->getCurrentItem(), pOther);
    QTRY_COMPARE(GraphFixture::subNames(f.root()), QStringList{QStringLiteral("Only")});
    QVERIFY(f.root()->getSubBusinessCard(0)->hasBeenArranged());
}

// The graph is freed while its own setItem is still running. The call must come back with false
// and without touching the freed object; afterwards only the QPointer may be asked.
void TestItemGraphLoading::graphDestroyedDuringALoad()
{
    GraphFixture f;
    Department* pTop = wideTree(f, 600);
    ItemGraph* pGraph = f.graph();
    QPointer<ItemGraph> pGuarded(pGraph);
    QTimer::singleShot(0, pGraph, [&f]() { f.closeGraph(); });
    QVERIFY(!pGraph->setItem(pTop));
    QVERIFY(!pGuarded);
}

void TestItemGraphLoading::deletedCentreEmptiesTheGraph()
{
    GraphFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    Person* pAnn = f.person(QStringLiteral("Ann Lee"));
    pSales->addMember(pAnn, true, false);
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pAnn));
    QVERIFY(f.db()->deleteItem(pAnn));
    // The item is still readable after its deletion, as it is marked and not freed at once. The
    // graph drops it only with the refresh below.
    QVERIFY(pAnn->isDeleted());
    pGraph->refresh();
    QTRY_VERIFY(!pGraph->getStartBusinessCardControl());
    QVERIFY(!pGraph->getCurrentItem());
}

// The questions take a tag or a path. A path must match as a whole, whatever its case:
// PLACES\CITIES is the keyword shown, while its parent Places is not. The same path asked as a
// category is refused.
void TestItemGraphLoading::keywordQuestionsIgnoreCase()
{
    GraphFixture f;
    Tag* pTag = f.keyword(QStringLiteral("Places\\Cities"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(!pGraph->showsAKeyword());
    QVERIFY(pGraph->setTag(pTag));
    QVERIFY(pGraph->showsAKeyword());
    QVERIFY(!pGraph->showsACategory());
    QVERIFY(pGraph->showsThisKeyword(pTag, QString()));
    QVERIFY(pGraph->showsThisKeyword(nullptr, pTag->getTagPathAsString().toUpper()));
    QVERIFY(!pGraph->showsThisKeyword(nullptr, QStringLiteral("Places")));
    QVERIFY(!pGraph->showsThisCategory(nullptr, pTag->getTagPathAsString()));
    // The parent keyword is a card below the centre.
    QCOMPARE(GraphFixture::subNames(f.root()), QStringList{QStringLiteral("Places")});
    QCOMPARE(f.root()->getSubBusinessCard(0)->getConnectionType(), CT_CHILD_OF_THIS);
}

// Ann is linked to one country and one language, so each of the three can be the centre with the
// others found around it. Setting a country also clears the current item.
void TestItemGraphLoading::centreKinds()
{
    GraphFixture f;
    f.window()->initializeCountries();
    f.window()->initializeLanguages();
    // The pick is random, so nothing below may depend on a certain country or language; the card's
    // name is looked up in the application's language.
    Country* pCountry = f.window()->getCountries().getARandomCountry();
    Language* pLanguage = f.window()->getLanguages().getARandomLanguage();
    QVERIFY(pCountry && pLanguage);
    Person* pAnn = f.person(QStringLiteral("Ann Lee"));
    pAnn->setCountry(pCountry);
    pAnn->addLanguages({pLanguage});
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pAnn));
    QCOMPARE(GraphFixture::subNames(f.root()).size(), 2);
    QVERIFY(GraphFixture::find(f.root(), pCountry->getName(int(f.window()->getApplicationLanguage()))));
    QVERIFY(pGraph->setCountry(pCountry));
    QCOMPARE(pGraph->getCurrentCountry(), pCountry);
    QVERIFY(!pGraph->getCurrentItem());
    QVERIFY(GraphFixture::find(f.root(), QStringLiteral("Ann Lee")));
    QVERIFY(pGraph->setLanguage(pLanguage));
    QCOMPARE(pGraph->getCurrentLanguage(), pLanguage);
    QVERIFY(GraphFixture::find(f.root(), QStringLiteral("Ann Lee")));
}

// Each call of refresh is counted, but the reload waits for the event loop, so a hundred calls end
// in a single reload.
void TestItemGraphLoading::burstOfRefreshesReloadsOnce()
{
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pTop));
    QPointer<BusinessCardControlItemGraph> pFirstRoot(f.root());
    const int iBefore = pGraph->getRefreshCount();
    for (int i = 0; i < 100; ++i)
        QVERIFY(pGraph->refresh());
    QCOMPARE(pGraph->getRefreshCount(), iBefore + 100);
    // Nothing reloaded yet; once the burst is over, one reload.
    QVERIFY(pFirstRoot);
    QTRY_VERIFY(!pFirstRoot);
    QPointer<BusinessCardControlItemGraph> pSecondRoot(f.root());
    // Leaves time for a second reload. That would replace the root again, and the QPointer, null
    // by then, would no longer equal it.
    QTest::qWait(20);
    QCOMPARE(f.root(), pSecondRoot.data());
}

// The graph shows the item without owning it: closing the graph leaves the item alive, and the
// test frees it.
void TestItemGraphLoading::dummyRoleOutlivesTheGraph()
{
    GraphFixture f;
    // Made as the navigator makes them: an item of the role kind's own.
    auto* pDummy = new Item(QPixmap(), ORGA_ITEM_DUMMY_ROLE, QColor(), QColor(), QStringLiteral("Dummy"),
                            QStringList{QStringLiteral("Dummy")}, f.db(), -1);
    QPointer<Item> pGuarded(pDummy);
    writeSetting(QStringLiteral("ShowRoles"), true);
    ItemGraph* pGraph = f.graph();
    pGraph->setItem(pDummy);
    QCOMPARE(pGraph->getCurrentItem(), pDummy);
    f.closeGraph();
    QVERIFY(pGuarded);
    // Only after the graph is closed, so that no card still refers to the item.
    delete pDummy;
}
