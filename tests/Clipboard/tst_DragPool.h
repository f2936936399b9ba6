/*
 * Each test fills a DragPool from the fixture's databases, then reads back its mode, lists and
 * source database to see what the fill kept, replaced or refused. A refused fill is as much a
 * subject as an accepted one, since whatever stayed behind could be acted on by a later drop. Log
 * messages are caught by a LogCapture created just before the calls under test, and message boxes
 * are read from the prompt record in TestSupport. The pool holds plain pointers to items the
 * fixture owns, so the two are built and torn down in a fixed order around each test.
 */
#pragma once
// The drag pool: fills and their refusals, queries, hierarchical drop
// helpers, the address-book connection, and letting go of a database.

#include "AppWin/AppWin.h"
#include "ClipboardFixture.h"
#include "DragAndDrop/DragPool.h"
#include "International/Language.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QtTest>

// Qt Test runs the private slots as tests, apart from init, cleanup and the _data slots that
// supply rows. A new pool is made for each data row too, so no row sees the fill of the one
// before.
class TestDragPool : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClipboardFixture> pFixture;
    std::unique_ptr<DragPool> pPool;

    // Looks at the mode, the lists and both pointers together, because a mode of DP_EMPTY alone
    // would not show names or a database left over from an earlier fill. The drop point and the
    // content form are not compared.
    static bool isEmpty(const DragPool& rPool)
    {
        return rPool.whatIsIn() == DP_EMPTY && rPool.getItems().isEmpty() && rPool.getPersonNames().isEmpty() &&
               rPool.getDepartmentNames().isEmpty() && rPool.getKeywords().isEmpty() &&
               rPool.getCategories().isEmpty() && rPool.getEntryKeys().isEmpty() && rPool.getLanguages().isEmpty() &&
               !rPool.getCountry() && !rPool.getOrgaDB();
    }

private slots:
    // The prompt record is reached through a static call and outlives a single test, so it is
    // cleared here; otherwise the exact prompt counts below would include boxes from earlier
    // tests.
    void init()
    {
        TestSupport::prompts().clear();
        pFixture = std::make_unique<ClipboardFixture>();
        pPool = std::make_unique<DragPool>();
    }
    // The pool goes first, while the items and databases it points to still exist.
    void cleanup()
    {
        pPool.reset();
        pFixture.reset();
    }

    void emptyListLeavesThePoolEmpty()
    {
        // The keywords are put in first so that the refused empty list has something to remove. On
        // a fresh pool the checks below would pass even if the refusal cleared nothing.
        QVERIFY(pPool->insertKeywords(pFixture->first(), {QStringLiteral("Skills\\C++")}, QPoint(3, 4)));
        QVERIFY(!pPool->insertItems(pFixture->first(), DP_PERSONS, QList<Item*>(), QPoint(1, 1)));
        QCOMPARE(pPool->whatIsIn(), DP_EMPTY);
        QVERIFY(pPool->getKeywords().isEmpty());
        QVERIFY(pPool->getItems().isEmpty());
    }

    void modeFromTheFirstItem_data()
    {
        // The mode travels as an int, so the enum needs no metatype registration for the test
        // table.
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<int>("iMode");
        QTest::newRow("person") << "P" << int(DP_PERSONS);
        QTest::newRow("material") << "M" << int(DP_MATERIALS);
        QTest::newRow("workgroup") << "W" << int(DP_WORKGROUPS);
        QTest::newRow("department") << "D" << int(DP_DEPARTMENTS);
        QTest::newRow("role") << "R" << int(DP_ROLES);
    }

    void modeFromTheFirstItem()
    {
        QFETCH(QString, strKind);
        QFETCH(int, iMode);
        ClipboardFixture& f = *pFixture;
        Item* pItem = nullptr;
        switch (strKind.at(0).toLatin1())
        {
        case 'P':
            pItem = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
            break;
        case 'M':
            pItem = f.material(QStringLiteral("Beamer"));
            break;
        case 'W':
            pItem = f.workgroup(QStringLiteral("Team"));
            break;
        case 'D':
            pItem = f.department(QStringLiteral("Sales"));
            break;
        // Takes the "R" row, and would also turn a mistyped letter in the table into a role.
        default:
            pItem = f.role(QStringLiteral("Tester"));
            break;
        }
        // DP_EMPTY as the requested mode leaves the choice to the pool, which takes it from the
        // kind of the first item. The material row, for example, must end in DP_MATERIALS and not
        // in one of the tile or card modes.
        QVERIFY(pPool->insertItems(f.first(), DP_EMPTY, {pItem}, QPoint(7, 8)));
        QCOMPARE(int(pPool->whatIsIn()), iMode);
        QCOMPARE(pPool->getContentForm(), int(DPCF_ITEMS));
        QCOMPARE(pPool->getOrgaDB(), f.first());
        QCOMPARE(pPool->getDropPoint(), QPoint(7, 8));
        QCOMPARE(pPool->getFirstItem(pItem->getItemType()), pItem);
        QCOMPARE(pPool->countItems(pItem->getItemType()), 1);
    }

    void unknownFirstKindRefused()
    {
        // A kind number the pool has no mode for. The item lives on the stack and must not be
        // given to the fixture's keep(), which would delete it. Its number, 6, comes back in the
        // expected error text.
        Item aOdd(QStringLiteral("odd"), ORGA_ITEM_TYPE(6), nullptr);
        LogCapture aLog;
        QVERIFY(!pPool->insertItems(pFixture->first(), DP_EMPTY, {&aOdd}, QPoint()));
        QCOMPARE(aLog.errors(), QStringList{QStringLiteral("Unhandled ORGA_ITEM_xxx: 6")});
        QCOMPARE(pPool->whatIsIn(), DP_EMPTY);
    }

    void tileMaterialModeKeepsItsItems()
    {
        Material* pBeamer = pFixture->material(QStringLiteral("Beamer"));
        LogCapture aLog;
        QVERIFY(pPool->insertItems(pFixture->first(), DP_TILE_MATERIAL, {pBeamer}, QPoint()));
        // The material tile and card modes are item modes like the others.
        QCOMPARE(pPool->whatIsIn(), DP_TILE_MATERIAL);
        QCOMPARE(pPool->getMaterials(), QList<Item*>{pBeamer});
        QVERIFY(pPool->setItem(pFixture->first(), DP_CARD_MATERIAL, pBeamer, QPoint()));
        QCOMPARE(pPool->whatIsIn(), DP_CARD_MATERIAL);
        // Read before the two refusals below, so it covers just the accepted tile and card fills.
        QVERIFY(aLog.warnings().isEmpty());
        // Unlike insertItems, setItem does not derive a mode from DP_EMPTY and returns false, yet
        // the beamer is still in the pool afterwards. The null item below also returns false but
        // empties the pool, so the return value alone does not tell what the pool holds.
        QVERIFY(!pPool->setItem(pFixture->first(), DP_EMPTY, pBeamer, QPoint()));
        QCOMPARE(pPool->getItems(), QList<Item*>{pBeamer});
        QVERIFY(!pPool->setItem(pFixture->first(), DP_PERSONS, nullptr, QPoint()));
        QCOMPARE(pPool->whatIsIn(), DP_EMPTY);
        QVERIFY(pPool->getItems().isEmpty());
    }

    void tagAndCountryModesRefusedForItems_data()
    {
        QTest::addColumn<int>("iMode");
        // The texts are compared whole, so even the different punctuation in the categories row
        // counts.
        QTest::addColumn<QString>("strWarning");
        QTest::newRow("keywords") << int(DP_KEYWORDS) << "Unsupported DP_KEYWORDS. Use insertKeywords instead";
        QTest::newRow("categories") << int(DP_CATEGORIES) << "Unsupported DP_CATEGORIES use insertCategories instead";
        QTest::newRow("country") << int(DP_COUNTRY) << "Unsupported DP_COUNTRY. Use insertCountry instead";
        QTest::newRow("languages") << int(DP_LANGUAGES) << "Unsupported DP_LANGUAGES. Use insertLanguages instead";
    }

    void tagAndCountryModesRefusedForItems()
    {
        QFETCH(int, iMode);
        QFETCH(QString, strWarning);
        Person* pAnn = pFixture->person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        LogCapture aLog;
        QVERIFY(!pPool->insertItems(pFixture->first(), DRAG_POOL_MODE(iMode), {pAnn}, QPoint()));
        // Checked before setItem is tried, so the list holds the one warning from insertItems and
        // nothing else.
        QCOMPARE(aLog.warnings(), QStringList{strWarning});
        // Nothing is left for a later drop in that mode to act on.
        QVERIFY(isEmpty(*pPool));
        // The single-item entry must refuse the same modes, and it too must leave nothing behind.
        QVERIFY(!pPool->setItem(pFixture->first(), DRAG_POOL_MODE(iMode), pAnn, QPoint()));
        QVERIFY(isEmpty(*pPool));
    }

    void names()
    {
        ClipboardFixture& f = *pFixture;
        QVERIFY(pPool->insertStrings(f.first(), DP_PERSONS, {QStringLiteral("Ann Lee")}, {QStringLiteral("k")},
                                     QPoint()));
        QVERIFY(pPool->holdsNames());
        QCOMPARE(pPool->getPersonNames(), QStringList{QStringLiteral("Ann Lee")});
        QCOMPARE(pPool->countPersons(), 1);
        QCOMPARE(pPool->getOrgaDB(), f.first());
        QVERIFY(!pPool->isLotusNotesAddressbook());

        // Address-book names belong to no organization database, so the pool reports null although
        // f.first() is passed in. The second list holds the entry keys, which come back unchanged
        // through getAddressbookEntries.
        QVERIFY(pPool->insertStrings(f.first(), DP_ADDRESS_BOOK_PERSONS, {QStringLiteral("Bob Ray")},
                                     {QStringLiteral("2A6;names.nsf")}, QPoint()));
        QCOMPARE(pPool->getOrgaDB(), static_cast<OrganizationDB*>(nullptr));
        QVERIFY(pPool->isLotusNotesAddressbook());
        QCOMPARE(pPool->getNames(), QStringList{QStringLiteral("Bob Ray")});
        QCOMPARE(pPool->getAddressbookEntries(), QStringList{QStringLiteral("2A6;names.nsf")});

        LogCapture aLog;
        QVERIFY(!pPool->insertStrings(f.first(), DP_COUNTRY, {QStringLiteral("Peru")}, {}, QPoint()));
        QVERIFY(!pPool->insertStrings(f.first(), DP_LANGUAGES, {QStringLiteral("Thai")}, {}, QPoint()));
        // The number 14 in the expected warning is the enum value of DP_COLOR, so renumbering the
        // modes changes that text.
        QVERIFY(!pPool->insertStrings(f.first(), DP_COLOR, {QStringLiteral("red")}, {}, QPoint()));
        QCOMPARE(aLog.warnings(), (QStringList{QStringLiteral("Country is not supported as stringlist"),
                                               QStringLiteral("Languages are not supported as stringlist"),
                                               QStringLiteral("Unhandled eWhatIsIn: 14")}));
        // The address-book names from the accepted fill must be gone as well: a refused string
        // list clears the pool instead of keeping the previous content.
        QVERIFY(isEmpty(*pPool));
    }

    // Fills of different kinds follow one another on the same pool, and after each one the content
    // of the fill before it is looked for and must be gone.
    void everyFillStartsEmpty()
    {
        ClipboardFixture& f = *pFixture;
        Department* pSales = f.department(QStringLiteral("Sales"));
        QVERIFY(pPool->insertCategories(f.first(), {QStringLiteral("Cat")}, QPoint()));
        QVERIFY(pPool->insertItems(f.first(), DP_DEPARTMENTS, {pSales}, QPoint()));
        QVERIFY(pPool->getCategories().isEmpty());
        // A country drag after a department drag holds no department and no
        // database any more.
        Country* pCountry = reinterpret_cast<Country*>(quintptr(0x10));
        // There is no Country at address 0x10. The test works only while the pool stores and
        // returns the pointer without reading through it.
        QVERIFY(pPool->setCountry(pCountry));
        QCOMPARE(pPool->whatIsIn(), DP_COUNTRY);
        QCOMPARE(pPool->getContentForm(), int(DPCF_COUNTRY));
        QCOMPARE(pPool->getCountry(), pCountry);
        QVERIFY(pPool->getItems().isEmpty());
        QCOMPARE(pPool->getOrgaDB(), static_cast<OrganizationDB*>(nullptr));
        QVERIFY(pPool->insertNewDepartment(f.first(), QPoint(5, 5)));
        QCOMPARE(pPool->whatIsIn(), DP_NEW_DEPARTMENT);
        QVERIFY(!pPool->getCountry());
    }

    // The made-up addresses serve as identities only and must not be dereferenced. A second fill
    // replaces the first, so {A} followed by {B} leaves {B}. Within one fill a repeated language
    // is dropped and the first occurrence keeps its place: {A, B, A} becomes {A, B}.
    void languages()
    {
        Language* pA = reinterpret_cast<Language*>(quintptr(0x10));
        Language* pB = reinterpret_cast<Language*>(quintptr(0x20));
        QVERIFY(pPool->insertLanguages({pA}));
        QVERIFY(pPool->insertLanguages({pB}));
        QCOMPARE(pPool->getLanguages(), QList<Language*>{pB});
        QVERIFY(pPool->insertLanguages({pA, pB, pA}));
        QCOMPARE(pPool->getLanguages(), (QList<Language*>{pA, pB}));
        QCOMPARE(pPool->whatIsIn(), DP_LANGUAGES);
    }

    // With no items in the pool, a count falls back to the names, but only for the kind that was
    // filled: two workgroup names give 2 for workgroups and 0 for persons and departments.
    void countsWithoutItemsCountNames()
    {
        QVERIFY(pPool->insertStrings(pFixture->first(), DP_WORKGROUPS, {QStringLiteral("A"), QStringLiteral("B")}, {},
                                     QPoint()));
        QCOMPARE(pPool->countWorkgroups(), 2);
        QCOMPARE(pPool->countPersons(), 0);
        QCOMPARE(pPool->countDepartments(), 0);
    }

    void departmentHierarchy()
    {
        ClipboardFixture& f = *pFixture;
        Department* pA = f.department(QStringLiteral("A"));
        Department* pB = f.department(QStringLiteral("B"), pA);
        Department* pC = f.department(QStringLiteral("C"), pB);
        // The chain is A above B above C, but the list is passed in as C, B, A. Taking them out as
        // A, B, C below therefore shows that the hierarchy decides and not the list order.
        QVERIFY(pPool->insertItems(f.first(), DP_DEPARTMENTS, {pC, pB, pA}, QPoint()));
        QVERIFY(pPool->areThereRelations(DP_DEPARTMENTS));
        QVERIFY(!pPool->areThereRelations(DP_WORKGROUPS));
        // Replaces A by C as the drop parent of the dragged departments below A, here just B.
        QVERIFY(pPool->exchangeParentDepartment(pA, pC));
        QCOMPARE(pB->getDropParent(), pC);
        QCOMPARE(pPool->takeFirstDepartmentWithoutParent(), pA);
        // B comes out second even though its drop parent C is still in the pool: once A has been
        // taken, the exchanged drop parent does not hold it back. When the pool runs out, the call
        // returns null, which can end a loop.
        QCOMPARE(pPool->takeFirstDepartmentWithoutParent(), pB);
        QCOMPARE(pPool->takeFirstDepartmentWithoutParent(), pC);
        QCOMPARE(pPool->takeFirstDepartmentWithoutParent(), static_cast<Department*>(nullptr));
        QVERIFY(!pPool->areThereDepartmentRelations());
        // A new fill resets the drop parents.
        QVERIFY(pPool->insertItems(f.first(), DP_DEPARTMENTS, {pB}, QPoint()));
        QCOMPARE(pB->getDropParent(), static_cast<Department*>(nullptr));
    }

    void workgroupHierarchy()
    {
        ClipboardFixture& f = *pFixture;
        Workgroup* pA = f.workgroup(QStringLiteral("A"));
        Workgroup* pB = f.workgroup(QStringLiteral("B"));
        Workgroup* pC = f.workgroup(QStringLiteral("C"));
        Workgroup* pOutside = f.workgroup(QStringLiteral("Outside"));
        // A workgroup can have several parents. C gets three, of which only A and B are dragged
        // along; Outside is there to show that a parent missing from the pool is left out of the
        // checks.
        QVERIFY(pC->insertParentWorkgroup(pA, false));
        QVERIFY(pC->insertParentWorkgroup(pB, false));
        QVERIFY(pC->insertParentWorkgroup(pOutside, false));
        QVERIFY(pPool->insertItems(f.first(), DP_WORKGROUPS, {pC, pA, pB}, QPoint()));
        QVERIFY(pPool->areThereRelations(DP_WORKGROUPS));
        QVERIFY(pPool->isThisWorkgroupIn(pA));
        QVERIFY(!pPool->isThisWorkgroupIn(pOutside));
        Workgroup* pNewA = f.workgroup(QStringLiteral("A'"), f.second());
        Workgroup* pNewB = f.workgroup(QStringLiteral("B'"), f.second());
        // The replacements come from the second database, as they would when a hierarchy is
        // dropped into another database. Each exchange must add its own entry to C's drop parents
        // without overwriting the one before.
        QVERIFY(pPool->exchangeParentWorkgroup(pA, pNewA));
        QVERIFY(pPool->exchangeParentWorkgroup(pB, pNewB));
        // Both stand-ins, and not the parent that was not dragged.
        QCOMPARE(pC->getDropParentWorkgroups(), (QList<Item*>{pNewA, pNewB}));
        // C is first in the list but comes out last, since it has to wait for both A and B.
        // Outside does not block it, because it is not in the pool.
        QCOMPARE(pPool->takeFirstWorkgroupWithoutParent(), pA);
        QCOMPARE(pPool->takeFirstWorkgroupWithoutParent(), pB);
        QCOMPARE(pPool->takeFirstWorkgroupWithoutParent(), pC);
        QVERIFY(pPool->insertItems(f.first(), DP_WORKGROUPS, {pC}, QPoint()));
        QVERIFY(pC->getDropParentWorkgroups().isEmpty());
    }

    void addressBookThatCannotBeOpened()
    {
        LogCapture aLog;
        QCOMPARE(pPool->getDBDatabase(INTF_XML, QString()), static_cast<DBDatabase*>(nullptr));
        // Nothing has been prompted so far, so the three boxes counted below all come from the
        // second call.
        QCOMPARE(TestSupport::prompts().count(), 0);
        QCOMPARE(pPool->getDBDatabase(INTF_XML, QStringLiteral("Hub/Acme!!names.nsf")),
                 static_cast<DBDatabase*>(nullptr));
        // The Notes session says first why it did not start, the back end
        // what that means, then the pool which address book it could not open.
        QCOMPARE(TestSupport::prompts().count(), 3);
        QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QStringLiteral("Quillmont"));
        QCOMPARE(TestSupport::prompts().records().at(1).strTitle, QStringLiteral("Accessing IBM Notes..."));
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_WARNING);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Dropping Failed"));
        QCOMPARE(aRecord.strText, QStringLiteral("The address book 'Hub/Acme!!names.nsf' could not be opened."));
        // Clearing succeeds even though no connection could be opened before.
        QVERIFY(pPool->clearDatabaseConnections());
    }

    void closingDatabaseEmptiesThePool()
    {
        ClipboardFixture& f = *pFixture;
        Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        QVERIFY(pPool->insertItems(f.first(), DP_PERSONS, {pAnn}, QPoint()));
        // Forgetting a database that is not the source must leave the content alone; only the call
        // with the first database empties the pool.
        pPool->forgetDatabase(f.second());
        QCOMPARE(pPool->getPersons(), QList<Item*>{pAnn});
        pPool->forgetDatabase(f.first());
        QVERIFY(isEmpty(*pPool));

        // The pool follows its source database by itself.
        QVERIFY(pPool->insertItems(f.first(), DP_PERSONS, {pAnn}, QPoint()));
        // The signal is sent by hand and nothing is really freed, so pAnn stays valid and can be
        // used in later fills.
        emit f.first()->itemsAboutToBeFreed(f.first());
        QVERIFY(isEmpty(*pPool));
        {
            // This database is destroyed at the end of the block while it is still the pool's
            // source. A new-workgroup drag carries no items, so the pool has to react to the
            // database itself going away, or it would keep a dangling pointer.
            auto pExtra = std::make_unique<OrganizationDB>(nullptr, nullptr, true, true);
            QVERIFY(pPool->insertNewWorkgroup(pExtra.get(), QPoint()));
        }
        QVERIFY(isEmpty(*pPool));

        Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Ray"));
        QVERIFY(pPool->insertItems(f.first(), DP_PERSONS, {pAnn, pBob}, QPoint()));
        // Forgetting an item only takes it out of the pool; the fixture still owns it. The mode
        // stays while Bob is left and falls back to DP_EMPTY with the last item.
        pPool->forgetItem(pAnn);
        QCOMPARE(pPool->getPersons(), QList<Item*>{pBob});
        pPool->forgetItem(pBob);
        QCOMPARE(pPool->whatIsIn(), DP_EMPTY);
    }
};
