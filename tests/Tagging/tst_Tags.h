/*
 * Each test drives the keyword or category tree of the database that an ItemsFixture provides, and
 * checks the tree together with the items that carry its tags. Qt Test calls init() before and
 * cleanup() after each test function and each data row, so counts and lists start from an empty
 * tree. The private helpers reach the database through pFixture and work only between these two
 * calls. Trees are built with createNewTag() from paths divided by backslashes, then read back by
 * path, as a list or as a count.
 */
#pragma once
// The tag trees: creating by path, look-up, rename, copy, move and delete
// of sub trees, with the items that carry the tags.

#include "LogCapture.h"
#include "../Items/ItemsFixture.h"
#include "TestSupport.h"

#include "Tagging/Tags.h"

#include <QListWidget>

class TestTags : public QObject
{
    Q_OBJECT

private slots:
    void init() { pFixture.reset(new ItemsFixture); }
    void cleanup() { pFixture.reset(); }

    void creatingAndLookingUp()
    {
        Tag* pTag = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        QVERIFY(pTag);
        // Names are compared without regard to case, so the second call finds the existing tag and
        // returns the same pointer instead of making a twin.
        QCOMPARE(keywords().createNewTag(QStringLiteral("places\\BERLIN"), true, -1), pTag);
        // Two and not one: the missing group Places was created on the way to Berlin and counts as
        // a tag of its own.
        QCOMPARE(keywords().getRoot()->countAllSubTags(), 2);
        QCOMPARE(keywords().getTag(QStringLiteral("PLACES\\berlin"), false), pTag);
        QCOMPARE(keywords().getTag(QStringList({QStringLiteral("Places"), QStringLiteral("Berlin")}), false), pTag);
        // A leading delimiter makes an empty first name, which no group has.
        QVERIFY(!keywords().getTag(QStringLiteral("\\Places\\Berlin"), false));
        QCOMPARE(pTag->getTagPathAsString(), QStringLiteral("Places\\Berlin"));
        QVERIFY(keywords().getRoot()->isDirty());
    }

    void createUnknownTags()
    {
        keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        // Clears the marks left by creating Berlin, so that the isDirty() check at the end speaks
        // only of createUnknownTags().
        keywords().getRoot()->resetNew();
        keywords().getRoot()->resetDirty();
        const QList<Tag*> aListCreated =
            keywords().createUnknownTags({QStringLiteral("\\Places\\Berlin"), QStringLiteral("Places\\Bonn")}, true);
        // Here the path with the leading delimiter is recognised as the existing Berlin, unlike in
        // getTag(), so only Bonn is created and returned.
        QCOMPARE(aListCreated.count(), 1);
        QCOMPARE(aListCreated.first()->getTagPathAsString(), QStringLiteral("Places\\Bonn"));
        QVERIFY(keywords().getRoot()->isDirty());
    }

    void tagsOfPaths()
    {
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        keywords().getRoot()->resetNew();
        keywords().getRoot()->resetDirty();
        // With false as the first flag an unknown path is skipped: Rome is missing from the result
        // and the tree stays clean. With true, as in the second call, Rome is created and the root
        // becomes dirty.
        QList<Tag*> aList = keywords().getTagsAsList({QStringLiteral("Places\\Berlin"), QStringLiteral("Places\\Rome")},
                                                     false, true);
        QCOMPARE(aList, QList<Tag*>({pBerlin}));
        QVERIFY(!keywords().getRoot()->isDirty());
        aList = keywords().getTagsAsList({QStringLiteral("Places\\Rome"), QStringLiteral("\\Places\\Berlin")}, true,
                                         true);
        QCOMPARE(aList.count(), 2);
        // The result follows the order of the paths given, so the new Rome comes before the older
        // Berlin.
        QCOMPARE(aList.at(0)->getName(), QStringLiteral("Rome"));
        QCOMPARE(aList.at(1), pBerlin);
        QVERIFY(keywords().getRoot()->isDirty());
    }

    void renameKeepsTheItemsTag()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        QVERIFY(pMaterial->addKeywords(QList<Tag*>({pBerlin}), true));
        // The blanks around the new path are trimmed, while the one inside the name stays. The
        // path counts from the root, so the tag changes its group as well as its name, and the
        // missing group Cities is created on the way.
        QVERIFY(keywords().renameTag(pBerlin, QString(), QStringLiteral(" Cities\\Berlin City ")));
        QCOMPARE(pBerlin->getTagPathAsString(), QStringLiteral("Cities\\Berlin City"));
        // The item was not touched by the rename; it shows the new path because it still refers to
        // the same tag.
        QCOMPARE(pMaterial->getKeywordsAsStringList(false), QStringList(QStringLiteral("Cities\\Berlin City")));
        // The old group is left behind empty; a rename does not remove it.
        QVERIFY(keywords().getTag(QStringLiteral("Places"), false)->getSubTagNames().isEmpty());
    }

    // The path is taken: the tag goes back where it was instead of being
    // lost from the tree.
    void renameToATakenPathPutsTheTagBack()
    {
        LogCapture aLog;
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        keywords().createNewTag(QStringLiteral("Places\\Bonn"), true, -1);
        // Differs from the existing Places\Bonn only in case, which is enough for a clash.
        QVERIFY(!keywords().renameTag(pBerlin, QString(), QStringLiteral("Places\\bonn")));
        QVERIFY(aLog.warnings().contains(QStringLiteral("A tag 'Places\\bonn' already exists.")));
        QCOMPARE(keywords().getTag(QStringLiteral("Places\\Berlin"), false), pBerlin);
        QCOMPARE(pBerlin->getName(), QStringLiteral("Berlin"));
        // Places, Berlin and Bonn: a count of 3 shows that the failed rename neither lost a tag
        // nor left a second one.
        QCOMPARE(keywords().getRoot()->countAllSubTags(), 3);
    }

    void moveTagTree()
    {
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        Tag* pMitte = keywords().createNewTag(QStringLiteral("Places\\Berlin\\Mitte"), true, -1);
        Tag* pCities = keywords().createNewTag(QStringLiteral("Cities"), true, -1);
        QVERIFY(keywords().moveTagTree(pBerlin, pCities));
        // Mitte itself is not passed to the move, yet its path changes with its parent, from
        // Places\Berlin\Mitte to Cities\Berlin\Mitte.
        QCOMPARE(pMitte->getTagPathAsString(), QStringLiteral("Cities\\Berlin\\Mitte"));
        QVERIFY(keywords().getTag(QStringLiteral("Places"), false)->getSubTagNames().isEmpty());
        QCOMPARE(pCities->getSubTagNames(), QStringList(QStringLiteral("Berlin")));
    }

    // Below itself, below one of its own sub tags, or beside a sibling of
    // the same name: refused, nothing changes.
    void refusedPlacements_data()
    {
        QTest::addColumn<QString>("strSource");
        QTest::addColumn<QString>("strNewParent");
        QTest::newRow("below itself") << QStringLiteral("Places\\Berlin") << QStringLiteral("Places\\Berlin");
        QTest::newRow("below its own sub tag") << QStringLiteral("Places") << QStringLiteral("Places\\Berlin\\Mitte");
        // The tree built by the test holds Cities\berlin in small letters, so this row also shows
        // that the clash of names ignores case.
        QTest::newRow("name taken there") << QStringLiteral("Places\\Berlin") << QStringLiteral("Cities");
        QTest::newRow("copy beside itself") << QStringLiteral("Places\\Berlin") << QStringLiteral("Places");
    }
    void refusedPlacements()
    {
        QFETCH(QString, strSource);
        QFETCH(QString, strNewParent);
        keywords().createNewTag(QStringLiteral("Places\\Berlin\\Mitte"), true, -1);
        keywords().createNewTag(QStringLiteral("Cities\\berlin"), true, -1);
        Tag* pSource = keywords().getTag(strSource, false);
        Tag* pNewParent = keywords().getTag(strNewParent, false);
        // The list of paths serves as a picture of the tree: a tag added, lost or moved by a
        // refused call makes the last comparison fail.
        const QStringList strListBefore = keywords().getTagsAsStringList();
        // Places is already the parent of Berlin, so this row says something about copying only
        // and leaves the move out.
        if (QByteArray(QTest::currentDataTag()) != "copy beside itself")
            QVERIFY(!keywords().moveTagTree(pSource, pNewParent));
        QVERIFY(!keywords().copyTagTree(pSource, pNewParent, true));
        QCOMPARE(keywords().getTagsAsStringList(), strListBefore);
    }

    void copyTagTreeWithAndWithoutItems()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        Tag* pMitte = keywords().createNewTag(QStringLiteral("Places\\Berlin\\Mitte"), true, -1);
        Tag* pCities = keywords().createNewTag(QStringLiteral("Cities"), true, -1);
        Tag* pTowns = keywords().createNewTag(QStringLiteral("Towns"), true, -1);
        QVERIFY(pMaterial->addKeywords(QList<Tag*>({pBerlin, pMitte}), true));

        Tag* pCopy = keywords().copyTagTree(pBerlin, pCities, true);
        QVERIFY(pCopy);
        QVERIFY(pCopy->isNew());
        QCOMPARE(pCopy->getTagPathAsString(), QStringLiteral("Cities\\Berlin"));
        // copyTagTree() returns just the top of the copy, so the copied sub tag has to be looked
        // up by its path.
        Tag* pMitteCopy = keywords().getTag(QStringLiteral("Cities\\Berlin\\Mitte"), false);
        QVERIFY(pMitteCopy);
        QVERIFY(pMaterial->hasThisTag(pCopy));
        QVERIFY(pMaterial->hasThisTag(pMitteCopy));
        QCOMPARE(pCopy->getTaggedItemsAsList(), QList<Item*>({pMaterial}));

        // Without items the whole copied sub tree is free of them.
        Tag* pBare = keywords().copyTagTree(pBerlin, pTowns, false);
        QVERIFY(pBare);
        QVERIFY(!pBare->areThereTaggedItems());
        // Berlin, Mitte and their two copies below Cities make 4; the copy below Towns was made
        // without items and adds nothing.
        QCOMPARE(pMaterial->getKeywords().count(), 4);
    }

    void deleteTagTree()
    {
        LogCapture aLog;
        // A path that does not exist counts as success and only leaves a warning, whereas a call
        // with neither a tag nor a path is refused.
        QVERIFY(keywords().deleteTagTree(nullptr, QStringLiteral("No\\Such"), true, true));
        QVERIFY(aLog.warnings().contains(QStringLiteral("The tag tree does not exist: No\\Such")));
        QVERIFY(!keywords().deleteTagTree(nullptr, QString(), true, true));

        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        Tag* pGroup = keywords().createNewTag(QStringLiteral("Places"), true, -1);
        Tag* pBerlin = keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        QVERIFY(pMaterial->addKeywords(QList<Tag*>({pBerlin}), true));
        // A group kept for deletion stays in the root's list, marked deleted.
        QVERIFY(keywords().deleteTagTree(pGroup, QString(), true, true));
        QCOMPARE(keywords().getRoot()->getSubTagsAsList(true, false), QList<Tag*>({pGroup}));
        QVERIFY(pGroup->isDeleted());
        QVERIFY(db()->getDeletedKeywords().contains(pGroup));
        // The sub tag is entered in the deletion list as well, not only the group that was passed
        // in.
        QVERIFY(db()->getDeletedKeywords().contains(pBerlin));
        // The link is cut on both sides: the item no longer lists the tag, and the tag no longer
        // lists the item.
        QVERIFY(pMaterial->getKeywords().isEmpty());
        QVERIFY(pBerlin->getTaggedItemsAsList().isEmpty());
        QListWidget aList;
        keywords().addDirtyTags(&aList);
        // Two tags were deleted, but only the group gets an entry.
        QCOMPARE(aList.count(), 1);
        // The label carries the state, while Qt::UserRole + 1 keeps the bare path and Qt::UserRole
        // the tag as void*, so a reader of the list need not take the text apart.
        QCOMPARE(aList.item(0)->text(), QStringLiteral("Places (deleted)"));
        QCOMPARE(aList.item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("Places"));
        QCOMPARE(static_cast<Tag*>(aList.item(0)->data(Qt::UserRole).value<void*>()), pGroup);
        // The deletion list is the database's to free.
        keywords().getRoot()->removeSubTag(pGroup);
        delete pGroup;
        delete pBerlin;
    }

    // A destroyed tag leaves no pointer behind in the items that carried
    // it, also when the caller did not ask for the references to go.
    void deletedTagLeavesNoPointerInItems()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        Tag* pColour = categories().createNewTag(QStringLiteral("Colours\\Red\\Dark"), true, -1);
        // createNewTag() returns the deepest tag, Dark, so its parent is Red. Both go on the item,
        // to cover the top of the deleted tree and a tag below it.
        Tag* pRed = pColour->getParentTag();
        QVERIFY(pMaterial->setCategories(QList<Tag*>({pRed, pColour}), true));
        // Categories are never kept for deletion: they are destroyed.
        QVERIFY(categories().deleteTagTree(pRed, QString(), true, false));
        // pRed and pColour no longer point to living tags from here on, so the checks ask the item
        // and do not use them.
        QVERIFY(pMaterial->getCategories().isEmpty());
        QVERIFY(pMaterial->getCategoriesAsStringList(false).isEmpty());

        Tag* pBlue = categories().createNewTag(QStringLiteral("Colours\\Blue"), true, -1);
        QVERIFY(pMaterial->addCategories(QList<Tag*>({pBlue}), true));
        // Emptying the whole tree has to cut the references in items just as deleting one sub tree
        // does.
        QVERIFY(categories().clear(false, false));
        QVERIFY(pMaterial->getCategories().isEmpty());
    }

    void listsOfTags()
    {
        keywords().createNewTag(QStringLiteral("Places\\Berlin"), true, -1);
        keywords().createNewTag(QStringLiteral("Things"), true, -1);
        // Groups are listed too, each directly before its sub tags, and sub tags appear with their
        // full path.
        QCOMPARE(keywords().getTagsAsStringList(),
                 QStringList({QStringLiteral("Places"), QStringLiteral("Places\\Berlin"), QStringLiteral("Things")}));
        Tag* pGroup = keywords().getTag(QStringLiteral("Places"), false);
        // Called on the group, the list leaves out the group itself and gives paths relative to
        // it: Berlin, not Places\Berlin.
        QCOMPARE(pGroup->getSubTagsAsStringList(QString(), false, true, true), QStringList(QStringLiteral("Berlin")));
        QListWidget aList;
        QVERIFY(keywords().addTags(&aList));
        // The widget gets the same three entries in the same order as the string list, so row 1 is
        // Berlin.
        QCOMPARE(aList.count(), 3);
        QCOMPARE(aList.item(1)->text(), QStringLiteral("Places\\Berlin"));
    }

    void randomTag()
    {
        // An empty tree has nothing to draw from and gives a null pointer.
        QVERIFY(!keywords().getARandomTag());
        Tag* pOnly = keywords().createNewTag(QStringLiteral("Only"), true, -1);
        // With a single tag each draw has to give that tag; repeating it gives a wrong index or a
        // returned root the chance to show up.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(keywords().getARandomTag(), pOnly);
    }

private:
    OrganizationDB* db() const { return pFixture->db(); }
    Tags& keywords() const { return pFixture->db()->getKeywords(); }
    Tags& categories() const { return pFixture->db()->getCategories(); }
    // Owns the database that the helpers above refer to. They dereference it unchecked, so it must
    // be set when they are called.
    std::unique_ptr<ItemsFixture> pFixture;
};
