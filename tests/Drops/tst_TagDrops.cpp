/*
 * Fills the fixture's drag pool with items, tags or nothing usable, drops it on a keyword or
 * category of the target database and compares tags, tag paths and log lines afterwards. Small
 * helpers pick the keyword or the category call by one flag, so the same steps run against both
 * trees. The order within a test matters: the tags are created, the pool is filled, then the drop
 * is made, and a LogCapture must exist before the drop whose warnings it is to hold. Databases and
 * pool are reached through the fixture, which is rebuilt for each test row.
 */
#include "tst_TagDrops.h"

#include "DropsFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "Tagging/Tag.h"

#include <QtTest>

namespace
{
const QStringList aPlaces{QStringLiteral("Places"), QStringLiteral("Europe")};

// Gives null for a path without a tag; refusedTagIsNotHiddenByALaterOne() uses that to show that a
// tag has left its old place.
Tag* tagOf(OrganizationDB* pDB, bool bKeyword, const QStringList& strListPath)
{
    return bKeyword ? pDB->getKeyword(strListPath, false) : pDB->getCategory(strListPath, false);
}

QList<Tag*> tagsOf(const Item* pItem, bool bKeyword)
{
    return bKeyword ? pItem->getKeywords() : pItem->getCategories();
}

// Each tag is one string with its full path, so {"Places", "Europe"} shows up as "Places" and
// "Places\Europe".
QStringList paths(OrganizationDB* pDB, bool bKeyword)
{
    return (bKeyword ? pDB->getKeywords() : pDB->getCategories()).getTagsAsStringList();
}

bool dropOn(OrganizationDB* pDB, bool bKeyword, const QStringList& strListPath, Qt::DropAction eAction)
{
    return bKeyword ? pDB->dropOnKeyword(strListPath, eAction) : pDB->dropOnCategory(strListPath, eAction);
}
} // namespace

// Constructor and destructor are defined here because the header only declares DropsFixture, and
// unique_ptr needs the complete type to delete it.
TestTagDrops::TestTagDrops() = default;
TestTagDrops::~TestTagDrops() = default;

void TestTagDrops::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    // reset() takes the new fixture before it deletes an old one, so two would exist side by side
    // if cleanup() had not emptied the pointer.
    pFixture.reset(new DropsFixture());
}

void TestTagDrops::cleanup()
{
    // The fixture goes first, so that prompts raised while it is torn down are cleared as well.
    pFixture.reset();
    TestSupport::prompts().clear();
}

void TestTagDrops::itemsGetTheTag_data()
{
    QTest::addColumn<bool>("bKeyword");
    QTest::addColumn<bool>("bFromOtherDatabase");
    QTest::newRow("keyword, own items") << true << false;
    QTest::newRow("keyword, items of another database") << true << true;
    QTest::newRow("category, own items") << false << false;
    QTest::newRow("category, items of another database") << false << true;
}

void TestTagDrops::itemsGetTheTag()
{
    QFETCH(bool, bKeyword);
    QFETCH(bool, bFromOtherDatabase);
    OrganizationDB* pTarget = pFixture->target();
    OrganizationDB* pFrom = bFromOtherDatabase ? pFixture->source() : pTarget;
    bKeyword ? pTarget->addKeyword(aPlaces, true, -1) : pTarget->addCategory(aPlaces, true, -1);
    Tag* pTag = tagOf(pTarget, bKeyword, aPlaces);
    QVERIFY(pTag);

    Person* pAnn = DropsFixture::person(pFrom, QStringLiteral("Ann Smith"));
    Person* pBob = DropsFixture::person(pFrom, QStringLiteral("Bob Jones"));
    // For items of another database the tag is expected on the target's own person of the same
    // name, not on the dragged object.
    Person* pAnnHere = bFromOtherDatabase ? DropsFixture::person(pTarget, QStringLiteral("Ann Smith")) : pAnn;
    QVERIFY(pFixture->pool()->insertItems(pFrom, DP_PERSONS, {pAnn, pBob}, QPoint()));

    QVERIFY(dropOn(pTarget, bKeyword, aPlaces, Qt::CopyAction));

    QVERIFY(tagsOf(pAnnHere, bKeyword).contains(pTag));
    if (bFromOtherDatabase)
    {
        // Nothing of the other database points at this database's tag; Bob,
        // who has no namesake here, is left out.
        QVERIFY(tagsOf(pAnn, bKeyword).isEmpty());
        QVERIFY(tagsOf(pBob, bKeyword).isEmpty());
        // Compares the whole list, so a Bob newly created in the target and tagged there would
        // fail too.
        QCOMPARE(pTarget->getTaggedItemsAsList(pTag, false), (QList<Item*>{pAnnHere}));
    }
    else
    {
        // Within one database no namesake is needed: both dragged persons get the tag themselves.
        QVERIFY(tagsOf(pBob, bKeyword).contains(pTag));
    }
}

void TestTagDrops::tagsGoBelowTheTag_data()
{
    QTest::addColumn<bool>("bKeyword");
    QTest::addColumn<int>("iAction");
    QTest::addColumn<QStringList>("strListPaths");
    // The tree starts as Misc, Misc\Old, Places and Places\Europe. Moving Misc\Old onto
    // Places\Europe keeps four paths, copying it makes five. Both lists are written in sorted
    // order because the result is sorted before the comparison.
    const QStringList aMoved{QStringLiteral("Misc"), QStringLiteral("Places"), QStringLiteral("Places\\Europe"),
                             QStringLiteral("Places\\Europe\\Old")};
    const QStringList aCopied{QStringLiteral("Misc"), QStringLiteral("Misc\\Old"), QStringLiteral("Places"),
                              QStringLiteral("Places\\Europe"), QStringLiteral("Places\\Europe\\Old")};
    QTest::newRow("keywords moved") << true << int(Qt::MoveAction) << aMoved;
    QTest::newRow("keywords copied") << true << int(Qt::CopyAction) << aCopied;
    QTest::newRow("categories moved") << false << int(Qt::MoveAction) << aMoved;
    QTest::newRow("categories copied") << false << int(Qt::CopyAction) << aCopied;
}

void TestTagDrops::tagsGoBelowTheTag()
{
    QFETCH(bool, bKeyword);
    QFETCH(int, iAction);
    QFETCH(QStringList, strListPaths);
    OrganizationDB* pTarget = pFixture->target();
    const QStringList aOld{QStringLiteral("Misc"), QStringLiteral("Old")};
    for (const QStringList& rPath : {aPlaces, aOld})
        bKeyword ? pTarget->addKeyword(rPath, true, -1) : pTarget->addCategory(rPath, true, -1);
    // The pool takes a tag as one string joined by backslashes, while addKeyword() and
    // addCategory() take the path as a list of its parts.
    const QStringList aDragged{QStringLiteral("Misc\\Old")};
    QVERIFY(bKeyword ? pFixture->pool()->insertKeywords(pTarget, aDragged, QPoint())
                     : pFixture->pool()->insertCategories(pTarget, aDragged, QPoint()));

    QVERIFY(dropOn(pTarget, bKeyword, aPlaces, Qt::DropAction(iAction)));

    QStringList strListHave = paths(pTarget, bKeyword);
    strListHave.sort();
    QCOMPARE(strListHave, strListPaths);
}

void TestTagDrops::refusedTagIsNotHiddenByALaterOne_data()
{
    QTest::addColumn<bool>("bKeyword");
    QTest::newRow("keywords") << true;
    QTest::newRow("categories") << false;
}

void TestTagDrops::refusedTagIsNotHiddenByALaterOne()
{
    QFETCH(bool, bKeyword);
    OrganizationDB* pTarget = pFixture->target();
    const QStringList aOld{QStringLiteral("Misc"), QStringLiteral("Old")};
    for (const QStringList& rPath : {aPlaces, aOld})
        bKeyword ? pTarget->addKeyword(rPath, true, -1) : pTarget->addCategory(rPath, true, -1);
    // "Places" cannot go below its own sub-tag; "Misc\Old" can, after it.
    const QStringList aDragged{QStringLiteral("Places"), QStringLiteral("Misc\\Old")};
    QVERIFY(bKeyword ? pFixture->pool()->insertKeywords(pTarget, aDragged, QPoint())
                     : pFixture->pool()->insertCategories(pTarget, aDragged, QPoint()));

    LogCapture aLog;
    // One refused tag makes the whole drop return false, yet the loop over the tags goes on: the
    // checks below find Misc\Old at its new place and no longer at its old one.
    QVERIFY(!dropOn(pTarget, bKeyword, aPlaces, Qt::MoveAction));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("A tag cannot be placed below itself: Places")));
    QVERIFY(tagOf(pTarget, bKeyword, {QStringLiteral("Places"), QStringLiteral("Europe"), QStringLiteral("Old")}));
    QVERIFY(!tagOf(pTarget, bKeyword, aOld));
}

void TestTagDrops::nothingToDo_data()
{
    QTest::addColumn<bool>("bKeyword");
    QTest::addColumn<int>("iMode");
    QTest::addColumn<QString>("strWarning");
    // Tags of the other tree are passed over and the row expects no particular warning; contents
    // that no branch handles are logged with the number of their pool mode, so renumbering the
    // modes changes these texts.
    QTest::newRow("categories on a keyword") << true << int(DP_CATEGORIES) << QString();
    QTest::newRow("keywords on a category") << false << int(DP_KEYWORDS) << QString();
    QTest::newRow("a new department on a keyword")
        << true << int(DP_NEW_DEPARTMENT) << QStringLiteral("Unhandled pDragPool->whatIsIn(): 8");
    QTest::newRow("an empty pool on a category")
        << false << int(DP_EMPTY) << QStringLiteral("Unhandled pDragPool->whatIsIn(): 12");
}

void TestTagDrops::nothingToDo()
{
    QFETCH(bool, bKeyword);
    QFETCH(int, iMode);
    QFETCH(QString, strWarning);
    OrganizationDB* pTarget = pFixture->target();
    // Both trees get the same paths, so a drop that reached into the wrong tree would find tags
    // there and alter one of the two lists.
    for (const QStringList& rPath : {aPlaces, QStringList{QStringLiteral("Misc")}})
    {
        pTarget->addKeyword(rPath, true, -1);
        pTarget->addCategory(rPath, true, -1);
    }
    const QStringList aDragged{QStringLiteral("Misc")};
    switch (iMode)
    {
    case DP_KEYWORDS:
        QVERIFY(pFixture->pool()->insertKeywords(pTarget, aDragged, QPoint()));
        break;
    case DP_CATEGORIES:
        QVERIFY(pFixture->pool()->insertCategories(pTarget, aDragged, QPoint()));
        break;
    case DP_NEW_DEPARTMENT:
        QVERIFY(pFixture->pool()->insertNewDepartment(pTarget, QPoint()));
        break;
    // Stands for DP_EMPTY: the pool is emptied explicitly.
    default:
        pFixture->pool()->clear();
        break;
    }
    const QStringList strListKeywords = paths(pTarget, true);
    const QStringList strListCategories = paths(pTarget, false);
    LogCapture aLog;

    // The drop still reports true: contents that do not apply are no failure, unlike the empty
    // path in emptyPathRefused().
    QVERIFY(dropOn(pTarget, bKeyword, aPlaces, Qt::MoveAction));

    // The lists are compared unsorted, so a mere change of order among the tags would fail as
    // well.
    QCOMPARE(paths(pTarget, true), strListKeywords);
    QCOMPARE(paths(pTarget, false), strListCategories);
    if (!strWarning.isEmpty())
        QVERIFY(aLog.contains(QStringLiteral("WARN"), strWarning));
}

void TestTagDrops::emptyPathRefused()
{
    LogCapture aLog;
    QVERIFY(!pFixture->target()->dropOnKeyword(QStringList(), Qt::CopyAction));
    QVERIFY(!pFixture->target()->dropOnCategory(QStringList(), Qt::CopyAction));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strListTagPath is empty")));
}
