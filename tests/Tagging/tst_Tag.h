/*
 * Tests the tag tree of a database: inserting and finding tags, path parsing, the root, new and
 * dirty marks, and the items attached to a tag. Most tests build their tree with createNewTag() on
 * the keywords collection, which takes a backslash-separated path and makes the levels that are
 * not there yet. Tags built by hand are attached with addSubTag(). All tests go through the one
 * fixture pointer, which init() fills and cleanup() empties, so the exact tag counts hold whatever
 * order the tests run in.
 */
#pragma once
// One tag: sorted insertion, paths, look-up, marks and counting.

#include "LogCapture.h"
#include "../Items/ItemsFixture.h"
#include "TestSupport.h"

#include "Tagging/Tags.h"

class TestTag : public QObject
{
    Q_OBJECT

private slots:
    // A new database for each test; db(), keywords() and categories() can be used only between
    // this and cleanup().
    void init() { pFixture.reset(new ItemsFixture); }
    void cleanup() { pFixture.reset(); }

    void sortedInsertion()
    {
        Tag* pGroup = keywords().createNewTag(QStringLiteral("Group"), true, -1);
        Tag* pAlpha = keywords().createNewTag(QStringLiteral("Group\\alpha"), true, -1);
        Tag* pGamma = keywords().createNewTag(QStringLiteral("Group\\Gamma"), true, -1);
        // Sorting ignores case: by character code "Gamma" would come first, as G is 71 and a is
        // 97.
        QCOMPARE(pGroup->getSubTagNames(), QStringList({QStringLiteral("alpha"), QStringLiteral("Gamma")}));

        Tag* pBeta = new Tag(QStringLiteral("beta"), &keywords(), pGroup, true, db(), false);
        QVERIFY(pGroup->addSubTag(pBeta));
        // Equal to "alpha" apart from case, yet accepted as a tag of its own and placed behind the
        // one already there.
        Tag* pUpperAlpha = new Tag(QStringLiteral("ALPHA"), &keywords(), pGroup, true, db(), false);
        QVERIFY(pGroup->addSubTag(pUpperAlpha));
        QCOMPARE(pGroup->getSubTagNames(), QStringList({QStringLiteral("alpha"), QStringLiteral("ALPHA"),
                                                        QStringLiteral("beta"), QStringLiteral("Gamma")}));
        // Clears the marks left by the earlier insertions, so the dirty check below can only be
        // met by adding "zeta".
        pGroup->resetDirty();
        pGroup->resetNew();
        Tag* pZeta = new Tag(QStringLiteral("zeta"), &keywords(), pGroup, true, db(), false);
        QVERIFY(pGroup->addSubTag(pZeta));
        QCOMPARE(pGroup->getSubTagNames().last(), QStringLiteral("zeta"));
        QVERIFY(pGroup->isDirty());
        QVERIFY(pGroup->addSubTag(pZeta)); // already there: nothing changes
        // alpha, ALPHA, beta, Gamma and zeta; adding the same pointer twice reported success
        // without a sixth entry.
        QCOMPARE(pGroup->getSubTagNames().count(), 5);
        QCOMPARE(pGroup->getDirectSubTag(QStringLiteral("GAMMA")), pGamma);
        // Look-up ignores case, so both alpha and ALPHA would fit; the first in order is returned.
        QCOMPARE(pGroup->getDirectSubTag(QStringLiteral("alpha")), pAlpha);
    }

    void textPathsAreCleanedUp()
    {
        Tag* pClean = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        // Leading delimiters are dropped and the blanks around each name trimmed, which leaves
        // Places\Berlin. As that path exists, the existing tag comes back and no second one is
        // made.
        QCOMPARE(keywords().createNewTag(QStringLiteral("\\\\ Places \\  Berlin "), true, -1), pClean);
        // Adjacent delimiters name no tag: no tag without a name is made.
        QCOMPARE(keywords().createNewTag(QStringLiteral("Places\\\\Mitte"), true, -1)->getTagPathAsString(),
                 QStringLiteral("Places\\Mitte"));
        // Places, Berlin and Mitte: the untidy spellings added no tags of their own.
        QCOMPARE(keywords().getRoot()->countAllSubTags(), 3);
        // A path of nothing but delimiters has no name left, and the result is null.
        QVERIFY(!keywords().createNewTag(QStringLiteral("\\\\"), true, -1));
    }

    void noteIDOnlyForOneNamePaths()
    {
        // With a path of two names the ID 17 is given neither to the new leaf nor to the parent
        // made on the way; both report -1.
        Tag* pKeyword = keywords().createNewTag(QStringLiteral("Things\\Car"), true, 17);
        QCOMPARE(pKeyword->getNoteID(), -1);
        QCOMPARE(pKeyword->getParentTag()->getNoteID(), -1);
        QCOMPARE(keywords().createNewTag(QStringLiteral("Places"), true, 17)->getNoteID(), 17);
    }

    void rootMarkAndNavigation()
    {
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        Tag* pGroup = pBerlin->getParentTag();
        // getParentTag() hides the root and gives null for a top-level tag, while
        // getParentPointer() returns the root itself.
        QVERIFY(!pGroup->getParentTag());
        QCOMPARE(pGroup->getParentPointer(), keywords().getRoot());
        QCOMPARE(pBerlin->getGroupTag(), pGroup);
        QVERIFY(pBerlin->belongsToThisTagTree(pGroup));
        // The root counts as the tree of its direct child, but not of the tag one level further
        // down.
        QVERIFY(!pBerlin->belongsToThisTagTree(keywords().getRoot()));
        QVERIFY(pGroup->belongsToThisTagTree(keywords().getRoot()));
        // Being a keyword depends on the collection a tag was made in, but the root of the
        // keywords is not one.
        QVERIFY(!keywords().getRoot()->isKeyword());
        QVERIFY(pBerlin->isKeyword());
        QVERIFY(!categories().createNewTag(QStringLiteral("A"), true, -1)->isKeyword());

        pBerlin->resetNew();
        pGroup->resetNew();
        // The name alone decides: called "root", the tag reports itself as the root and its path
        // becomes empty, though it still hangs below Places.
        QVERIFY(pBerlin->setName(QStringLiteral("root")));
        QVERIFY(pBerlin->isRoot());
        QVERIFY(!pBerlin->isNew());
        QCOMPARE(pBerlin->getTagPath(), QStringList());
        // Only Places is counted now; Berlin dropped out when it took the root's name.
        QCOMPARE(keywords().getRoot()->countAllSubTags(), 1);
    }

    void counting()
    {
        for (const QString& strGroup : {QStringLiteral("G1"), QStringLiteral("G2")})
            for (const QString& strName : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
                keywords().createNewTag(strGroup + QLatin1Char('\\') + strName, true, -1);
        // Two groups with three tags each: 2 + 6 = 8. The root does not count itself.
        QCOMPARE(keywords().getRoot()->countAllSubTags(), 8);

        // Resetting at the root reaches the whole tree. Otherwise the eight tags made above would
        // show up in the totals below, which must come to one for G1\d alone.
        keywords().getRoot()->resetNew();
        keywords().getRoot()->resetDirty();
        keywords().createNewTag(QStringLiteral("G1\\d"), true, -1);
        int iNew = 0;
        int iDirty = 0;
        QVERIFY(keywords().getRoot()->countNewAndDirtyTags(&iNew, &iDirty));
        QCOMPARE(iNew, 1);
        QCOMPARE(iDirty, 1);
    }

    void placingAtATakenPathFails()
    {
        LogCapture aLog;
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        // Held by a unique_ptr because a failed addSubTag() does not attach the tag, so it still
        // belongs to the test.
        std::unique_ptr<Tag> pLoose(new Tag(QStringLiteral("x"), &keywords(), nullptr, true, db(), false));
        // "BERLIN" collides with "Berlin" because paths are compared without regard to case. The
        // warning quotes the path as it was asked for, not the existing spelling.
        QVERIFY(!keywords().getRoot()->addSubTag(QStringList({QStringLiteral("Places"), QStringLiteral("BERLIN")}),
                                                 pLoose.get(), 0));
        QVERIFY(aLog.warnings().contains(QStringLiteral("A tag 'Places\\BERLIN' already exists.")));
        QVERIFY(!pLoose->getParentPointer());
        QCOMPARE(pBerlin->getParentTag()->getSubTagNames(), QStringList(QStringLiteral("Berlin")));

        // Intermediate tags made on the way stay.
        QVERIFY(!keywords().getRoot()->addSubTag(QStringList({QStringLiteral("New"), QString()}), pLoose.get(), 0));
        QVERIFY(keywords().getTag(QStringLiteral("New"), false));
    }

    void removeFromParentListWithoutParent()
    {
        LogCapture aLog;
        Tag aLoose(QStringLiteral("x"), &keywords(), nullptr, true, db(), false);
        // Having no parent is logged as a warning but still counts as success.
        QVERIFY(aLoose.removeFromParentList());
        QVERIFY(aLog.warnings().contains(QStringLiteral("pParentTag is NULL")));
    }

    void dirtyClimbsToItemsOfAncestors()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        Tag* pGroup = keywords().createNewTag(QStringLiteral("Places"), true, -1);
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        // The material carries the group only, not Berlin, so it can become dirty only if the
        // rename is passed up from child to parent and on to the parent's items.
        QVERIFY(pMaterial->addKeywords(QList<Tag*>({pGroup}), true));
        pMaterial->resetDirty();
        keywords().getRoot()->resetDirty();
        QVERIFY(pBerlin->setName(QStringLiteral("Bonn")));
        QVERIFY(pGroup->isDirty());
        QVERIFY(pMaterial->isDirty());

        db()->bLoading = true;
        pMaterial->resetDirty();
        db()->bLoading = false;
        pMaterial->resetDirty();
        db()->bClosing = true;
        // While bClosing is set, a rename no longer marks the tagged items of the ancestors as
        // dirty.
        pBerlin->setName(QStringLiteral("Berlin"));
        QVERIFY(!pMaterial->isDirty());
        db()->bClosing = false;
    }

    void taggedItemsKeepTheirOrder()
    {
        Tag* pTag = keywords().createNewTag(QStringLiteral("Things\\Car"), true, -1);
        QList<Item*> aListItems;
        for (int i = 0; i < 100; ++i)
            aListItems.append(pFixture->material(QStringLiteral("Room %1").arg(i)));
        QVERIFY(pTag->addTaggedItems(aListItems, true));
        // Room 5 goes in a second time and is kept as a further entry, which makes 101.
        QVERIFY(pTag->addTaggedItems({aListItems.at(5)}, false));
        QCOMPARE(pTag->countTaggedItems(false), 101);
        // Leaves out the given item and lists repeated ones once: 101 entries, less Room 0 and the
        // second Room 5, make 99.
        QCOMPARE(pTag->getTaggedItemsAsList(ORGA_ITEM_MATERIAL, aListItems.at(0), false).count(), 99);
        QVERIFY(!pTag->addItemReference(nullptr));
        // Removing most of them (and the gaps they leave) keeps the rest in order.
        for (int i = 0; i < 100; ++i)
            if (i % 10 != 0)
                QVERIFY(pTag->removeItemReference(aListItems.at(i)));
        // Ten rooms remain: 0, 10, 20 and so on up to 90. Room 5 is not among them although it was
        // entered twice and removed once, so one removal takes out both entries.
        QList<Item*> aListExpected;
        for (int i = 0; i < 100; i += 10)
            aListExpected.append(aListItems.at(i));
        QCOMPARE(pTag->getTaggedItemsAsList(), aListExpected);
        QVERIFY(pTag->addItemReference(aListItems.at(1)));
        // An item added again after its removal goes to the end, behind Room 90, and not back to
        // its old place.
        QCOMPARE(pTag->getTaggedItemsAsList().last(), aListItems.at(1));
    }

private:
    OrganizationDB* db() const { return pFixture->db(); }
    Tags& keywords() const { return pFixture->db()->getKeywords(); }
    Tags& categories() const { return pFixture->db()->getCategories(); }
    std::unique_ptr<ItemsFixture> pFixture;
};
