/*
 * Checks an item's keywords, categories, languages and country against a live database, asking
 * both the item and the tag after a change. A new ItemsFixture is built before each test function
 * and dropped after it, so items and tags made in one test are gone in the next. The language and
 * country tables are filled once and shared. Tests take items from the fixture and tags from
 * keywords() and categories(), which go through the fixture's database and so need a filled
 * pFixture.
 */
#pragma once
// An item's keywords and categories (both sides of a tagging kept in
// step), its languages and its country.

#include "LogCapture.h"
#include "ItemsFixture.h"
#include "TestSupport.h"

#include "International/Countries.h"
#include "International/Country.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "Tagging/Tags.h"

#include <QListWidget>

class TestItemTagging : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first init(). If the check fails, it skips the test
    // functions, so none of them works on an empty language table.
    void initTestCase()
    {
        QVERIFY(aLanguages.initialize() > 0);
        aCountries.setLanguage(QLocale::English);
    }
    // reset() takes the new fixture before it destroys an old one. As cleanup() has already
    // emptied the pointer, two fixtures do not exist side by side.
    void init() { pFixture.reset(new ItemsFixture); }
    void cleanup() { pFixture.reset(); }

    void addingByPathsCreatesTheKeyword()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        // No tag has this path yet; adding by path makes it in the database's keyword tree and
        // tags the item with it in one step.
        QVERIFY(pMaterial->addKeywords(QStringList(QStringLiteral("Places\\Berlin")), true));
        Tag* pBerlin = keywords().getTag(QStringLiteral("Places\\Berlin"), false);
        QVERIFY(pBerlin);
        QCOMPARE(pMaterial->getKeywords(), QList<Tag*>({pBerlin}));
        // The reverse direction: the tag has to list the item too, or a search that starts at the
        // tag would miss it.
        QCOMPARE(pBerlin->getTaggedItemsAsList(), QList<Item*>({pMaterial}));
        QVERIFY(pMaterial->isDirty());
        QVERIFY(pMaterial->addCategories(QStringList(QStringLiteral("Colours\\Red")), true));
        QCOMPARE(pMaterial->getCategoriesAsStringList(false), QStringList(QStringLiteral("Colours\\Red")));

        // With a null database there is no tree in which the path could be found or made, so the
        // call returns false.
        Item aNoDatabase(QStringLiteral("X"), ORGA_ITEM_MATERIAL, nullptr);
        QVERIFY(!aNoDatabase.addCategories(QStringList(QStringLiteral("A")), true));
    }

    // Listed once on each side: a second listing would be saved twice.
    void aTagIsHeldOnce()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        Tag* pTag = keywords().createNewTag(QStringLiteral("Things\\Car"), true, -1);
        QVERIFY(pMaterial->addKeywords(QList<Tag*>({pTag}), true));
        // Adding a held tag again still reports success; the repeat is dropped silently and both
        // counts stay at 1.
        QVERIFY(pMaterial->addKeywords(QList<Tag*>({pTag}), true));
        QCOMPARE(pMaterial->getKeywords().count(), 1);
        QCOMPARE(pTag->countTaggedItems(false), 1);
    }

    // The setters replace the whole list, so a tag that is missing from the new list must forget
    // the item as well. The tag itself stays in the tree.
    void replacingAndRemoving()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        QVERIFY(pMaterial->setCategories(QStringList({QStringLiteral("A\\1"), QStringLiteral("B")}), true));
        Tag* pA1 = categories().getTag(QStringLiteral("A\\1"), false);
        // Without this reset the isDirty() check below could pass on the mark left by filling the
        // list, and would prove nothing about emptying it.
        pMaterial->resetDirty();
        QVERIFY(pMaterial->setCategories(QList<Tag*>(), true));
        QVERIFY(pMaterial->getCategories().isEmpty());
        QVERIFY(pA1->getTaggedItemsAsList().isEmpty());
        QVERIFY(pMaterial->isDirty());

        QVERIFY(pMaterial->setKeywords(QStringList({QStringLiteral("K\\1"), QStringLiteral("K\\2")}), true));
        // From {K\1, K\2} to {K\2}: K\2 stays on the item, while K\1 loses it but can still be
        // fetched from the tree.
        QVERIFY(pMaterial->setKeywords(QStringList(QStringLiteral("K\\2")), true));
        QCOMPARE(pMaterial->getKeywordsAsStringList(false), QStringList(QStringLiteral("K\\2")));
        QVERIFY(keywords().getTag(QStringLiteral("K\\1"), false)->getTaggedItemsAsList().isEmpty());

        // The tags' own operations change only the item's side.
        Tag* pK2 = keywords().getTag(QStringLiteral("K\\2"), false);
        // Leaves the two sides out of step: the item has dropped K\2, but K\2 still lists the item
        // until removeItemReferences() empties its list. Undoing a tagging this way takes both
        // calls.
        QVERIFY(pMaterial->removeTagReference(pK2));
        QVERIFY(pMaterial->getKeywords().isEmpty());
        QCOMPARE(pK2->getTaggedItemsAsList(), QList<Item*>({pMaterial}));
        QVERIFY(pK2->removeItemReferences());
        QVERIFY(pK2->getTaggedItemsAsList().isEmpty());
    }

    void pathQueries()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        QVERIFY(pMaterial->addKeywords(
            QStringList({QStringLiteral("Places"), QStringLiteral("Places\\Berlin"), QStringLiteral("Things\\Car")}),
            true));
        Tag* pPlaces = keywords().getTag(QStringLiteral("Places"), false);
        Tag* pThings = keywords().getTag(QStringLiteral("Things"), false);
        Tag* pOther = keywords().createNewTag(QStringLiteral("Other"), true, -1);
        // Only Things\Car is held, not Things. The path query accepts an ancestor of a held tag,
        // the plain query does not.
        QVERIFY(pMaterial->hasThisTagPath(pThings));
        QVERIFY(!pMaterial->hasThisTag(pThings));
        QVERIFY(!pMaterial->hasThisTagPath(pOther));
        // An empty list demands nothing and is therefore fulfilled. Otherwise each listed path
        // must match, so Other alone turns the answer to false.
        QVERIFY(pMaterial->hasAllTheseKeywordPaths({}));
        QVERIFY(pMaterial->hasAllTheseKeywordPaths({pPlaces, pThings}));
        QVERIFY(!pMaterial->hasAllTheseKeywordPaths({pPlaces, pOther}));
        // Given a group, the paths come back relative to it: Places\Berlin gives Berlin, Places
        // itself has no remainder and is left out, and Things\Car belongs to another group.
        QCOMPARE(pMaterial->getKeywordsAsStringList(QStringLiteral("Places")), QStringList(QStringLiteral("Berlin")));

        QVERIFY(pMaterial->addCategories(QStringList({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")}),
                                         true));
        // With true the names are sorted without regard to case. A sort by character code would
        // put C before a and b.
        QCOMPARE(pMaterial->getCategoriesAsStringList(true),
                 QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")}));
        QListWidget aList;
        // This overload fills the widget from the item's categories and tags nothing. Row 0 is b,
        // the first one added, so the rows are not in sorted order.
        QVERIFY(pMaterial->addCategories(&aList));
        QCOMPARE(aList.count(), 3);
        QCOMPARE(aList.item(0)->text(), QStringLiteral("b"));
    }

    void itemsWithCommonTags()
    {
        Material* pRoom = pFixture->material(QStringLiteral("Room"));
        Material* pHall = pFixture->material(QStringLiteral("Hall"));
        Person* pJane = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        Tag* pCar = keywords().createNewTag(QStringLiteral("Things\\Car"), true, -1);
        Tag* pBike = keywords().createNewTag(QStringLiteral("Things\\Bike"), true, -1);
        // The casts give the list a single element type; from Material* and Person* together none
        // could be deduced.
        for (Item* pItem : {static_cast<Item*>(pRoom), static_cast<Item*>(pHall), static_cast<Item*>(pJane)})
            QVERIFY(pItem->addKeywords(QList<Tag*>({pCar, pBike}), true));
        // The asking item is left out and Jane drops out by type. Hall is collected once for each
        // of the two shared tags, so a caller that wants distinct items must remove repeats.
        QCOMPARE(pRoom->getItemsWithCommonTags(ORGA_ITEM_MATERIAL, {pCar, pBike}), QList<Item*>({pHall, pHall}));
        // ORGA_ITEM_UNKNOWN lets every type through: Hall and Jane share the one tag, which makes
        // 2.
        QCOMPARE(pRoom->getItemsWithCommonTags(ORGA_ITEM_UNKNOWN, {pCar}).count(), 2);
    }

    // A destroyed item, a clipboard copy too, leaves no pointer in its tags.
    void destroyedItemsLeaveTheirTags()
    {
        Material* pRoom = pFixture->material(QStringLiteral("Room"));
        Tag* pCar = keywords().createNewTag(QStringLiteral("Things\\Car"), true, -1);
        QVERIFY(pRoom->addKeywords(QList<Tag*>({pCar}), true));
        // A clone registers with the source's tags; becoming a clipboard copy
        // it keeps them as paths only, so it may outlive the tags.
        Material* pCopy = new Material(pFixture->db(), QStringLiteral("Room"), {});
        QVERIFY(pCopy->addKeywords(QList<Tag*>({pCar}), true));
        pCopy->markAsClipboardCopy(pRoom);
        pCopy->setClpBdTags(pRoom);
        QCOMPARE(pCopy->getClpBdKeywords(), QStringList(QStringLiteral("Things\\Car")));
        QVERIFY(pCopy->getKeywords().isEmpty());
        QCOMPARE(pCar->getTaggedItemsAsList(), QList<Item*>({pRoom}));
        // And one that was tagged again detaches when it is destroyed.
        QVERIFY(pCopy->addKeywords(QList<Tag*>({pCar}), true));
        delete pCopy;
        // Had the copy stayed registered, the tag would now hold a dangling pointer beside pRoom.
        QCOMPARE(pCar->getTaggedItemsAsList(), QList<Item*>({pRoom}));
        pFixture->free(pRoom);
        QVERIFY(pCar->getTaggedItemsAsList().isEmpty());
        pCar->setDirty(); // would touch the destroyed items
    }

    // Tags handed to the constructor do not pass through addKeywords(), so the constructor has to
    // enter the item in their lists itself.
    void constructorRegistersWithTheTags()
    {
        Tag* pCar = keywords().createNewTag(QStringLiteral("Things\\Car"), true, -1);
        Tag* pRed = categories().createNewTag(QStringLiteral("Red"), true, -1);
        Item* pItem = pFixture->keep(new Item(QPixmap(), ORGA_ITEM_MATERIAL, Qt::white, QString(), Qt::black,
                                              QStringLiteral("Beamer"), pFixture->db(), QString(), QString(), true,
                                              true, {}, {}, QString(), QString(), {pCar}, {pRed}, -1, {}, nullptr,
                                              QString(), {}, {}, {}));
        QCOMPARE(pCar->getTaggedItemsAsList(), QList<Item*>({pItem}));
        QCOMPARE(pRed->getTaggedItemsAsList(), QList<Item*>({pItem}));
        QCOMPARE(pItem->getCategories(), QList<Tag*>({pRed}));
    }

    void languages()
    {
        Language* pEnglish = aLanguages.getLanguageById(QLocale::English);
        Language* pGerman = aLanguages.getLanguageById(QLocale::German);
        Language* pFrench = aLanguages.getLanguageById(QLocale::French);
        QVERIFY(pEnglish && pGerman && pFrench);
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        QVERIFY(pPerson->setLanguages({pEnglish, pGerman, pFrench}));
        // The preferred language moves to the front and the others keep their order: English,
        // German, French becomes German, English, French. The first place thus marks the
        // preference.
        QVERIFY(pPerson->setPreferredLanguage(pGerman));
        QCOMPARE(pPerson->getLanguages(), QList<Language*>({pGerman, pEnglish, pFrench}));
        // The argument is the language in which the name is given, not the language asked about.
        QCOMPARE(pPerson->getPreferredLanguageAsString(QLocale::English), QStringLiteral("German"));
        QVERIFY(pPerson->speaksThisLanguage(pFrench));
        QVERIFY(pPerson->speaksOneOfTheseLanguages({pFrench}, false));

        pPerson->resetDirty();
        // Both languages are held already, so the call succeeds without a change: the count stays
        // at 3 and nothing needs saving.
        QVERIFY(pPerson->addLanguages({pEnglish, pFrench}));
        QVERIFY(!pPerson->isDirty());
        QCOMPARE(pPerson->getLanguages().count(), 3);

        Department* pDepartment = pFixture->department(QStringLiteral("Sales"));
        QVERIFY(!pDepartment->speaksOneOfTheseLanguages({pFrench}, true));
    }

    void country()
    {
        Country* pGermany = aCountries.getCountryById(QLocale::Germany);
        QVERIFY(pGermany);
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        // The item has no country yet, so setting none is no change. It succeeds and leaves the
        // mark alone, which spares a needless save.
        QVERIFY(pMaterial->setCountry(nullptr));
        QVERIFY(!pMaterial->isDirty());
        QVERIFY(pMaterial->setCountry(pGermany));
        QVERIFY(pMaterial->isDirty());
        QVERIFY(pMaterial->belongsToThisCountry(pGermany));
        QVERIFY(!pMaterial->belongsToThisCountry(nullptr));
        QVERIFY(pMaterial->belongsToOneOfTheseCountries({pGermany}, false));
        QCOMPARE(pMaterial->getCountryAsString(QLocale::English), QStringLiteral("Germany"));
        QVERIFY(!pMaterial->getNationalFlag().isNull());
    }

private:
    // Both helpers return references into the current fixture's database; they must not be kept
    // beyond the test.
    Tags& keywords() const { return pFixture->db()->getKeywords(); }
    Tags& categories() const { return pFixture->db()->getCategories(); }
    Languages aLanguages;
    Countries aCountries;
    std::unique_ptr<ItemsFixture> pFixture;
};
