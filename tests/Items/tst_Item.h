/*
 * Checks Item and its subclasses through their public getters, with a real OrganizationDB behind
 * them. Qt Test calls init() before and cleanup() after every test function and data row, so no
 * item or database carries over. Items from the fixture's helpers are filed in the sorted lists of
 * the database, while those built on the stack or handed to keep() are merely given a pointer to
 * it. Tests of the modified mark depend on their order: open the window, clear the marks, call one
 * setter, then look at item and window separately.
 */
#pragma once
// The item record: constructors, the modified rule, identity and sort keys.

#include "ItemsFixture.h"
#include "TestSupport.h"

class TestItem : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The prompt record does not belong to the fixture and outlives it, so entries of an
        // earlier test would otherwise show up in count() and last().
        TestSupport::prompts().clear();
        pFixture.reset(new ItemsFixture);
    }
    // Qt Test also calls this when a failed check has left the test early, so the items are freed
    // then too.
    void cleanup() { pFixture.reset(); }

    // Each constructor gets a kind it does not accept: the full one a dummy role, the dummy one a
    // real role. The item must then fall back to ORGA_ITEM_UNKNOWN and take over none of the
    // arguments, not even the database pointer.
    void refusedConstructionsStoreNothing()
    {
        Item aFullAsDummy(QPixmap(), ORGA_ITEM_DUMMY_ROLE, Qt::red, QStringLiteral("a.png"), Qt::blue,
                          QStringLiteral("Name"), pFixture->db(), QStringLiteral("d"), QStringLiteral("c"), false,
                          true, {}, {}, QStringLiteral("u"), QStringLiteral("e"), {}, {}, 5, {}, nullptr,
                          QStringLiteral("Acme"), {}, {}, {});
        Item aDummyAsRole(QPixmap(), ORGA_ITEM_ROLE, Qt::red, Qt::blue, QStringLiteral("Name"),
                          {QStringLiteral("A")}, pFixture->db(), 5);
        for (const Item* pItem : {&aFullAsDummy, &aDummyAsRole})
        {
            QCOMPARE(pItem->getItemType(), ORGA_ITEM_UNKNOWN);
            QVERIFY(!pItem->isValid());
            QVERIFY(!pItem->getOrgaDB());
            // -1 is the value for "no stored document"; 0 would already count as one, see
            // newMarkAndStoredDocument().
            QCOMPARE(pItem->getNoteID(), -1);
            QVERIFY(pItem->getName(false, false, false).isEmpty());
            QVERIFY(!pItem->getBkdColor().isValid());
        }
        QVERIFY(aFullAsDummy.getCompany().isEmpty());
        // An accepted item enters its company in the database, so a refused one must be shown to
        // have left no trace there.
        QVERIFY(pFixture->db()->getCompanies().isEmpty());
        QVERIFY(aDummyAsRole.getDummyRolePath().isEmpty());
    }

    void nameConstructorColourByKind_data()
    {
        QTest::addColumn<int>("iKind");
        QTest::addColumn<QColor>("aBkdColor");
        QTest::newRow("person white") << int(ORGA_ITEM_PERSON) << QColor(Qt::white);
        QTest::newRow("workgroup white") << int(ORGA_ITEM_WORKGROUP) << QColor(Qt::white);
        QTest::newRow("material light grey") << int(ORGA_ITEM_MATERIAL) << QColor(Qt::lightGray);
        QTest::newRow("department light grey") << int(ORGA_ITEM_DEPARTMENT) << QColor(Qt::lightGray);
        QTest::newRow("role grey") << int(ORGA_ITEM_ROLE) << QColor(Qt::gray);
        QTest::newRow("dummy role grey") << int(ORGA_ITEM_DUMMY_ROLE) << QColor(Qt::gray);
        // The column is a plain int, which lets a row carry a number that is cast to the enum
        // unchecked; such a kind gets the white default.
        QTest::newRow("unused kind 6 white") << 6 << QColor(Qt::white);
    }
    void nameConstructorColourByKind()
    {
        QFETCH(int, iKind);
        QFETCH(QColor, aBkdColor);
        Item aItem(QStringLiteral("  Some  Name "), static_cast<ORGA_ITEM_TYPE>(iKind), pFixture->db());
        QCOMPARE(aItem.getBkdColor(), aBkdColor);
        // An invalid colour means "not chosen": this constructor sets the background and leaves
        // the font colour open.
        QVERIFY(!aItem.getFontColor().isValid());
        QVERIFY(aItem.getStandIns().isEnabled());
    }

    // Who cleans up a name depends on the way in. The workgroup reduces the given text to "Sales
    // and Marketing", while both Item constructors used here keep outer and repeated blanks, so
    // callers of those must simplify the name themselves if they need it.
    void namesAsGivenAndSimplified()
    {
        const QString strGiven = QStringLiteral("  Sales   and  Marketing ");
        Workgroup* pWorkgroup = pFixture->workgroup(strGiven);
        QCOMPARE(pWorkgroup->getName(false, false, false), QStringLiteral("Sales and Marketing"));

        Item aByName(strGiven, ORGA_ITEM_MATERIAL, pFixture->db());
        QCOMPARE(aByName.getName(false, false, false), strGiven);

        Item aDummy(QPixmap(), ORGA_ITEM_DUMMY_ROLE, Qt::gray, Qt::black, strGiven, {QStringLiteral("Lead")},
                    pFixture->db(), 902);
        QCOMPARE(aDummy.getName(false, false, false), strGiven);
        QCOMPARE(aDummy.getDummyRolePath(), QStringList(QStringLiteral("Lead")));
        QVERIFY(!aDummy.getStandIns().isEnabled());
        QVERIFY(aDummy.isDummy());
    }

    void fullConstructorAddsTheCompany()
    {
        pFixture->keep(new Item(QPixmap(), ORGA_ITEM_MATERIAL, Qt::white, QString(), Qt::black,
                                QStringLiteral("Beamer"), pFixture->db(), QString(), QString(), true, true, {}, {},
                                QString(), QString(), {}, {}, -1, {}, nullptr, QStringLiteral("Acme"), {}, {}, {}));
        QCOMPARE(pFixture->db()->getCompanies(), QStringList(QStringLiteral("Acme")));
    }

    // The modified rule: marked only with a database that is not loading,
    // and a clipboard copy never tells its database.
    void modifiedRule()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room 1"));
        pFixture->openWindow();

        // While loading, a setter stores its value without marking the item. A direct setDirty()
        // still marks it, but the window is not told.
        pFixture->db()->bLoading = true;
        QVERIFY(pMaterial->setURL(QStringLiteral("http://a")));
        QVERIFY(!pMaterial->isDirty());
        pMaterial->setDirty();
        QVERIFY(pMaterial->isDirty());
        QVERIFY(!pFixture->isWindowModified());
        // Has no effect while loading: the mark set above survives until the same call is made
        // again with bLoading off.
        pMaterial->resetDirty();
        QVERIFY(pMaterial->isDirty());
        pFixture->db()->bLoading = false;
        pMaterial->resetDirty();
        QVERIFY(!pMaterial->isDirty());

        QVERIFY(pMaterial->setURL(QStringLiteral("http://b")));
        QVERIFY(pMaterial->isDirty());
        QVERIFY(pFixture->isWindowModified());

        pFixture->resetWindowModified();
        Material* pCopy = pFixture->keep(new Material(pFixture->db(), QStringLiteral("Room 1"), {}));
        pCopy->markAsClipboardCopy(pMaterial);
        // Cleared once more so that the check below sees the effect of setURL() alone, not of
        // making and marking the copy.
        pFixture->resetWindowModified();
        QVERIFY(pCopy->setURL(QStringLiteral("http://c")));
        // The copy keeps its own mark; what is held back is the notice to the database.
        QVERIFY(pCopy->isDirty());
        QVERIFY(!pFixture->isWindowModified());
        QCOMPARE(pCopy->getClipboardSource(), pMaterial);
    }

    // A person's key starts with the last name, then '#' and the full name, so persons sharing a
    // last name are ordered by the rest. A department's key is path plus name, and the path brings
    // its own trailing backslash. A role adds '/' and its parameter, but no slash when the
    // parameter is empty.
    void sortKeysPerKind()
    {
        QCOMPARE(pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"))->getSortKey(),
                 QStringLiteral("Doe#Jane Doe"));
        QCOMPARE(pFixture->department(QStringLiteral("Berlin"), QStringLiteral("Sales\\"))->getSortKey(),
                 QStringLiteral("Sales\\Berlin"));
        QCOMPARE(pFixture->department(QStringLiteral("Sales"))->getSortKey(), QStringLiteral("Sales"));
        QCOMPARE(pFixture->role(QStringLiteral("Lead"), QStringLiteral("Berlin"))->getSortKey(),
                 QStringLiteral("Lead/Berlin"));
        QCOMPARE(pFixture->role(QStringLiteral("Lead"))->getSortKey(), QStringLiteral("Lead"));
        QCOMPARE(pFixture->material(QStringLiteral("Beamer"))->getSortKey(), QStringLiteral("Beamer"));
        QCOMPARE(pFixture->workgroup(QStringLiteral("Team"))->getSortKey(), QStringLiteral("Team"));
        Item aDummy(QPixmap(), ORGA_ITEM_DUMMY_ROLE, Qt::gray, Qt::black, QStringLiteral("Lead"), {}, nullptr, 0);
        QCOMPARE(aDummy.getSortKey(), QStringLiteral("Lead"));
    }

    void newMarkAndStoredDocument()
    {
        // An XML database: only the new mark counts.
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        QVERIFY(!pMaterial->isNew());
        pMaterial->setNew();
        QVERIFY(pMaterial->isNew());
        // Being new and having a stored document are separate states; setNew() does not touch the
        // second.
        QVERIFY(!pMaterial->existsInIBMNotes());
        pMaterial->setNoteID(0);
        QVERIFY(pMaterial->existsInIBMNotes());
        // Back to "none", so that the next check rests on the UNID alone: either of the two
        // identifiers is enough.
        pMaterial->setNoteID(-1);
        pMaterial->setUNID(QStringLiteral("ABC"));
        QVERIFY(pMaterial->existsInIBMNotes());
        QVERIFY(!pMaterial->isDirty()); // the plain setters mark nothing
    }

    // Validity takes a known kind as well as a name: kind 6 fails although it is named "X", and a
    // department or person without a name fails although its kind is known.
    void validity()
    {
        Item aKind6(QStringLiteral("X"), static_cast<ORGA_ITEM_TYPE>(6), pFixture->db());
        QVERIFY(!aKind6.isValid());
        QVERIFY(!pFixture->department(QString())->isValid());
        QVERIFY(pFixture->department(QStringLiteral("Sales"))->isValid());
        QVERIFY(pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"))->isValid());
        // Built by hand because person() would pass a list holding one empty full name, not an
        // empty list.
        Person* pNoName = pFixture->keep(new Person(pFixture->db(), QString(), QString(), QString(), {}, nullptr,
                                                    nullptr, false, true, -1));
        QVERIFY(!pNoName->isValid());
    }

    void skillPrefix_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<bool>("bSkill");
        // The prefix is matched with its exact case and at the start of the name only.
        QTest::newRow("exact prefix") << QStringLiteral("Skill:C++") << true;
        QTest::newRow("small letters") << QStringLiteral("skill:C++") << false;
        QTest::newRow("prefix later") << QStringLiteral("A Skill:") << false;
    }
    void skillPrefix()
    {
        QFETCH(QString, strName);
        QFETCH(bool, bSkill);
        QCOMPARE(pFixture->role(strName)->isSkill(), bSkill);
    }

    void databaseRefilesRenamedItems()
    {
        Material* pBeamer = pFixture->material(QStringLiteral("Beamer"));
        Material* pAtlas = pFixture->material(QStringLiteral("Atlas"));
        QCOMPARE(pFixture->db()->getMaterialsAsList(), QList<Item*>({pAtlas, pBeamer}));
        // Read before the rename, since afterwards getSortKey() follows the new name and the old
        // key "Beamer" could no longer be had from the item.
        const QString strOldKey = pBeamer->getSortKey();
        pBeamer->setName(QStringLiteral("Aardvark"), true);
        QVERIFY(pFixture->db()->sortKeyChanged(pBeamer, false, false, strOldKey, strOldKey));
        QCOMPARE(pFixture->db()->getMaterialsAsList(), QList<Item*>({pBeamer, pAtlas}));
        // The lookup by name ignores case, and it must find the item under its new name.
        QCOMPARE(pFixture->db()->getMaterialByName(QStringLiteral("aardvark")), pBeamer);
        QVERIFY(!pFixture->db()->sortKeyChanged(static_cast<Material*>(nullptr), false, false, {}, {}));
    }

    void deletedItemsGoToTheDeletionList()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        pFixture->openWindow();
        QVERIFY(!pFixture->db()->isDirty());
        pPerson->setDeleted();
        QVERIFY(pFixture->db()->itemDeleted(pPerson));
        // A repeated call succeeds as well but must not list the person twice: the deletion list
        // below holds exactly one entry.
        QVERIFY(pFixture->db()->itemDeleted(pPerson));
        QVERIFY(pFixture->db()->getPersonsAsList().isEmpty());
        // The item moves from one list to the other and stays alive; the fixture still deletes it
        // at the end.
        QCOMPARE(pFixture->db()->getDeletedItems(ORGA_ITEM_PERSON), QList<Item*>({pPerson}));
        QVERIFY(!pFixture->db()->getPersonByFullName(QStringLiteral("Jane Doe"), false));
        QVERIFY(pFixture->db()->isDirty());
        QVERIFY(pFixture->isWindowModified());
        QVERIFY(!pFixture->db()->itemDeleted(nullptr));
    }

private:
    std::unique_ptr<ItemsFixture> pFixture;
};

