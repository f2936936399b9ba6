// The queries and list fillers of a collection: marks, member lists and
// names, the list widgets with the item pointer on every entry.

#include "tst_ItemGroupQueries.h"

#include "ItemGroup/ItemGroup.h"
#include "ItemGroup/RoleMemberships.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"

#include <QComboBox>
#include <QMap>
#include <QListWidget>

namespace
{
// Works only for entries whose Qt::UserRole holds an Item pointer stored as void*. An entry
// without such data yields nullptr, because the variant converts to a default void*.
Item* itemOfEntry(const QListWidgetItem* pEntry)
{
    return static_cast<Item*>(pEntry->data(Qt::UserRole).value<void*>());
}
} // namespace

// The returned pointer is borrowed: aListOwned keeps the item until cleanup, so tests neither
// delete it nor carry it over to the next data row.
Item* TestItemGroupQueries::newItem(const QString& strName, ORGA_ITEM_TYPE eType)
{
    Item* pItem = new Item(strName, eType, nullptr);
    aListOwned.append(pItem);
    return pItem;
}

// The single full name is built from both parts, so "Carla" and "Alt" give "Carla Alt". The last
// name is also passed separately, and it decides where the person sorts. Ownership is as in
// newItem.
Person* TestItemGroupQueries::newPerson(const QString& strFirstName, const QString& strLastName)
{
    Person* pPerson = new Person(nullptr, strFirstName, QString(), strLastName,
                                 {strFirstName + QLatin1Char(' ') + strLastName}, nullptr, nullptr, false, true, -1);
    aListOwned.append(pPerson);
    return pPerson;
}

void TestItemGroupQueries::initTestCase()
{
    TestSupport::resetSettings();
}

// Runs after the test function has returned, so the collections on its stack are already gone when
// their members are deleted. The list must be emptied as well, or the next run would delete the
// same pointers again.
void TestItemGroupQueries::cleanup()
{
    qDeleteAll(aListOwned);
    aListOwned.clear();
}

void TestItemGroupQueries::modificationMarks()
{
    ItemGroup aGroup(nullptr);
    Item* pDeletedAndNew = newItem(QStringLiteral("a"));
    Item* pNew = newItem(QStringLiteral("b"));
    Item* pDirty = newItem(QStringLiteral("c"));
    Item* pClean = newItem(QStringLiteral("d"));
    // Brings all four items to the same unmarked state first, so that only the marks set below can
    // influence the counts.
    for (Item* pItem : {pDeletedAndNew, pNew, pDirty, pClean})
    {
        pItem->resetNew();
        pItem->resetDirty();
    }
    // This item carries two marks on purpose. It has to show up as deleted only: were it counted
    // as new too, iNew would end at 12 instead of 11.
    pDeletedAndNew->setDeleted();
    pDeletedAndNew->setNew();
    pNew->setNew();
    pDirty->setDirty();
    QVERIFY(aGroup.insert(QList<Item*>{pDeletedAndNew, pNew, pDirty, pClean}, true));
    QVERIFY(aGroup.hasDirtyOrNewMember());

    // The counters are added to; each member counts once, deleted first.
    int iNew = 10;
    int iDirty = 20;
    int iDeleted = 30;
    QVERIFY(aGroup.countNewDirtyAndDeletedItems(&iNew, &iDirty, &iDeleted));
    QCOMPARE(iNew, 11);
    QCOMPARE(iDirty, 21);
    QCOMPARE(iDeleted, 31);

    // pClean is the one member that had no mark so far, so its state shows that the call reaches
    // members nothing else has touched.
    QVERIFY(aGroup.setAllItemsDirty());
    QVERIFY(pClean->isDirty());
}

// Persons sort by last name among the other kinds: Alt, Beamer, Board. By first name, Carla would
// come last. The members are inserted in the opposite order, so the expected lists cannot arise
// from insertion order.
void TestItemGroupQueries::memberLists()
{
    ItemGroup aGroup(nullptr);
    Item* pWorkgroup = newItem(QStringLiteral("Board"), ORGA_ITEM_WORKGROUP);
    Item* pMaterial = newItem(QStringLiteral("Beamer"));
    Item* pPerson = newPerson(QStringLiteral("Carla"), QStringLiteral("Alt"));
    QVERIFY(aGroup.insert(QList<Item*>{pWorkgroup, pMaterial, pPerson}, true));
    QCOMPARE(aGroup.getMembersAsList(false), (QList<Item*>{pPerson, pMaterial, pWorkgroup}));
    QCOMPARE(aGroup.getMembersAsList(true), (QList<Item*>{pPerson, pMaterial, pWorkgroup}));
    QCOMPARE(aGroup.getMembersAsList(ORGA_ITEM_MATERIAL, true), (QList<Item*>{pMaterial}));
    QCOMPARE(aGroup.countItems(ORGA_ITEM_PERSON), 1);
    QCOMPARE(aGroup.getMembersAsArray().size(), 3);

    // addMembers merges in sort order without repeats.
    Item* pExtra = newItem(QStringLiteral("Anchor"));
    // pMaterial is in the target list and in the collection, and must stay single. pExtra is in
    // the list only and is kept, landing between Alt and Beamer, which gives four entries.
    QList<Item*> aList{pExtra, pMaterial};
    QVERIFY(aGroup.addMembers(&aList, false, false));
    QCOMPARE(aList, (QList<Item*>{pPerson, pExtra, pMaterial, pWorkgroup}));

    QList<Item*> aListSorted;
    // pPerson is offered twice. The second insertion still returns true but leaves the list at
    // three entries, so a true result does not mean that the list has grown.
    for (Item* pItem : {pWorkgroup, pPerson, pMaterial, pPerson})
        QVERIFY(ItemGroup::insertItemSorted(pItem, &aListSorted));
    QCOMPARE(aListSorted, (QList<Item*>{pPerson, pMaterial, pWorkgroup}));

    // An empty collection has nothing to pick from and answers nullptr, so callers have to check
    // the result. With members, only membership of the pick can be tested, since the choice itself
    // is not fixed.
    ItemGroup aEmpty(nullptr);
    QCOMPARE(aEmpty.getRandomItem(), static_cast<Item*>(nullptr));
    QVERIFY(aGroup.getMembersAsList(false).contains(aGroup.getRandomItem()));
}

void TestItemGroupQueries::sortedInsertionWithAKeptLastKey_data()
{
    // Names inserted in turn; "name!" inserts the first item of that name
    // once more. The list may hold items before the first insertion.
    QTest::addColumn<QStringList>("strListBefore");
    QTest::addColumn<QStringList>("strListInserted");
    QTest::newRow("in order") << QStringList() << QStringList{"a", "b", "c", "d"};
    QTest::newRow("reversed") << QStringList() << QStringList{"d", "c", "b", "a"};
    QTest::newRow("mixed, equal names") << QStringList() << QStringList{"c", "a", "c", "b", "a", "d", "b", "e"};
    QTest::newRow("letter case") << QStringList() << QStringList{"b", "B", "a", "A", "ab", "Ab", "b"};
    QTest::newRow("an item twice") << QStringList() << QStringList{"b", "a", "b!", "c", "a!", "c!", "d"};
    // The key starts as that of "d". Inserting "c" leaves "d" last and the key unchanged, while
    // "e" goes to the end and must replace it.
    QTest::newRow("after items in the list") << QStringList{"b", "d"} << QStringList{"c", "e", "a", "d", "f"};
    // Inserting "d" again changes neither the list nor the key, "c" goes in front of it, and only
    // "e" makes a new last item.
    QTest::newRow("the last one again") << QStringList{"b", "d"} << QStringList{"d!", "c", "d!", "e"};
}

// Runs each token through both forms of insertItemSorted on two parallel lists. The same item
// pointer goes into both, so comparing the lists also checks the order of different items with
// equal names.
void TestItemGroupQueries::sortedInsertionWithAKeptLastKey()
{
    QFETCH(QStringList, strListBefore);
    QFETCH(QStringList, strListInserted);
    // Every insertion with the kept key ends where the insertion that makes
    // the last item's key again ends.
    QMap<QString, Item*> mapFirst;
    QList<Item*> aListPlain;
    for (const QString& strName : strListBefore)
    {
        Item* pItem = newItem(strName);
        mapFirst.insert(strName, pItem);
        QVERIFY(ItemGroup::insertItemSorted(pItem, &aListPlain));
    }
    QList<Item*> aListKept = aListPlain;
    // The kept key has to match the list's last item before the first call, and is an empty string
    // for an empty list. From then on insertItemSorted updates it.
    QString strLastKey = aListKept.isEmpty() ? QString() : aListKept.last()->getSortKey();
    for (const QString& strToken : strListInserted)
    {
        Item* pItem = nullptr;
        // The token "b!" is shortened to "b" and looked up, so an item already in the lists is
        // offered again. A name not seen before would give nullptr, which the check below catches.
        if (strToken.endsWith(QLatin1Char('!')))
            pItem = mapFirst.value(strToken.chopped(1));
        else
        {
            pItem = newItem(strToken);
            // QMap::insert replaces an existing value, so without this test a repeated name such
            // as the second "b" would take over the entry, and "name!" would no longer mean the
            // first item.
            if (!mapFirst.contains(strToken))
                mapFirst.insert(strToken, pItem);
        }
        QVERIFY(pItem);
        QVERIFY(ItemGroup::insertItemSorted(pItem, &aListPlain));
        QVERIFY(ItemGroup::insertItemSorted(pItem, &aListKept, &strLastKey));
        // Compared after every token rather than once at the end, so a failure appears at the
        // first insertion where the lists part, and a stale key is noticed before it can misplace
        // a later item.
        QCOMPARE(aListKept, aListPlain);
        QCOMPARE(strLastKey, aListKept.last()->getSortKey());
    }
    // A null key pointer is refused with false, whereas leaving the argument out works. The two
    // forms are therefore not interchangeable, and null must not be passed to mean "no kept key".
    QVERIFY(!ItemGroup::insertItemSorted(newItem(QStringLiteral("z")), &aListKept, nullptr));
}

void TestItemGroupQueries::sortedListFollowsKeysChangedUnseen_data()
{
    // A person renamed in its database is filed anew there only; the other
    // collections that hold it (its departments' members) keep the old key.
    // Their sorted list must still follow the keys as they are now.
    QTest::addColumn<int>("iPersons");
    QTest::addColumn<QString>("strChange");
    // Gives ten rows, five changes for each of two sizes. Any size used here must be at least 2,
    // because the test changes the person at index 1.
    for (int iPersons : {3, 40})
        for (const char* pszChange : {"nothing", "last name", "full names", "new full name", "material renamed"})
            QTest::newRow(qPrintable(QStringLiteral("%1 persons, %2").arg(iPersons).arg(QLatin1String(pszChange))))
                << iPersons << QString::fromLatin1(pszChange);
}

void TestItemGroupQueries::sortedListFollowsKeysChangedUnseen()
{
    QFETCH(int, iPersons);
    QFETCH(QString, strChange);
    // Keys "#F00" ... (no last name): a last name moves a person to the end,
    // a full name anywhere among the others.
    ItemGroup aGroup(nullptr);
    QList<Person*> aListPersons;
    for (int i = 0; i < iPersons; ++i)
    {
        // Padding to two digits keeps the text order equal to the number order: without it "F10"
        // would sort before "F2" in the rows with 40 persons.
        const QString strName = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
        auto* pPerson = new Person(nullptr, strName, QString(), QString(), {strName}, nullptr, nullptr, false, true, -1);
        aListOwned.append(pPerson);
        aListPersons.append(pPerson);
    }
    // Placed to fall directly behind the person "#F01" and before "#F02", so the list mixes both
    // kinds. Renamed to "#F98", it has to move behind all the persons, whose keys end at "#F39" at
    // most.
    Item* pMaterial = newItem(QStringLiteral("#F01a"));
    QList<Item*> aListAll(aListPersons.begin(), aListPersons.end());
    aListAll.append(pMaterial);
    QVERIFY(aGroup.insert(aListAll, true));
    // Taken before the change, as the order in which the members were filed. It serves later as
    // the source of the reference list and as the order that a change must alter.
    const QList<Item*> aListFiled = aGroup.getMembersAsList(false);

    // The person "F01" stands near the front, so a new last name "Zeta" or "Omega", or the full
    // name "F99", moves it clearly backwards.
    Person* pChanged = aListPersons.at(1);
    if (strChange == QLatin1String("last name"))
        QVERIFY(pChanged->setLastName(QStringLiteral("Zeta")));
    else if (strChange == QLatin1String("full names"))
        QVERIFY(pChanged->setFullNames({QStringLiteral("F99")}, false));
    else if (strChange == QLatin1String("new full name"))
        QVERIFY(pChanged->setNewFullName(QStringLiteral("A"), QString(), QStringLiteral("Omega")));
    else if (strChange == QLatin1String("material renamed"))
        QVERIFY(pMaterial->setName(QStringLiteral("#F98"), false));

    // The reference: every member inserted by its key as it is now.
    QList<Item*> aListExpected;
    // Starts from an empty list and uses insertItemSorted alone, so the reference does not depend
    // on the order the collection has filed.
    for (Item* pItem : aListFiled)
        QVERIFY(ItemGroup::insertItemSorted(pItem, &aListExpected));
    // insertItemSorted also returns true for an item it does not add again, so the size confirms
    // that no member got lost from the reference.
    QCOMPARE(aListExpected.size(), aListFiled.size());
    const QList<Item*> aListSorted = aGroup.getMembersAsList(true);
    QCOMPARE(aListSorted, aListExpected);
    // Checks the row itself: a change that moved nothing would let the comparison above pass
    // without testing anything. Only "nothing" may leave the filed order as it was.
    if (strChange == QLatin1String("nothing"))
        QCOMPARE(aListSorted, aListFiled);
    else
        QVERIFY(aListSorted != aListFiled);

    // The members of one kind: those of the reference, in its order.
    for (ORGA_ITEM_TYPE eKind : {ORGA_ITEM_PERSON, ORGA_ITEM_MATERIAL})
    {
        // Filtering the reference keeps its order, so the query by kind must also follow the
        // current keys, not just return the right members.
        QList<Item*> aListOfKind;
        for (Item* pItem : aListExpected)
            if (pItem->getItemType() == eKind)
                aListOfKind.append(pItem);
        QCOMPARE(aGroup.getMembersAsList(eKind, true), aListOfKind);
    }
}

// Covers each source of a login: Dora has a login, Emil gives only the first of his short names,
// Fritz has neither and is left out, and the room gives its short name.
void TestItemGroupQueries::memberNamesAndLogins()
{
    ItemGroup aGroup(nullptr);
    Person* pWithLogin = newPerson(QStringLiteral("Dora"), QStringLiteral("Berg"));
    pWithLogin->setLogin(QStringLiteral("dberg"));
    Person* pWithShortName = newPerson(QStringLiteral("Emil"), QStringLiteral("Cohn"));
    QVERIFY(pWithShortName->setShortNames({QStringLiteral("EC"), QStringLiteral("EC2")}, false));
    Person* pWithNeither = newPerson(QStringLiteral("Fritz"), QStringLiteral("Dahl"));
    Item* pRoom = newItem(QStringLiteral("Room 1"));
    QVERIFY(pRoom->setShortNames({QStringLiteral("R1")}, false));
    Item* pWorkgroup = newItem(QStringLiteral("Team"), ORGA_ITEM_WORKGROUP);
    QVERIFY(aGroup.insert(QList<Item*>{pWithLogin, pWithShortName, pWithNeither, pRoom, pWorkgroup}, true));

    // Emptied so that the message checked below must come from getMemberLogins and not from the
    // setup.
    aLog.clear();
    // The result is sorted by its own strings, capitals before small letters. In member order it
    // would read dberg, EC, R1. The workgroup adds no login but leaves a log line.
    QCOMPARE(aGroup.getMemberLogins(true), (QStringList{"EC", "R1", "dberg"}));
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Unhandled ORGA_ITEM_xxx: 3")));

    // Names come from all five members, including the person without a login and the workgroup, in
    // member order.
    QCOMPARE(aGroup.getMembersAsStringList(false, true, true),
             (QStringList{"Dora Berg", "Emil Cohn", "Fritz Dahl", "Room 1", "Team"}));
}

// Both persons hold Lead and only the second holds Audit, so plain joining would list Lead twice.
// The expected list has it once and is sorted, with Audit in front although Lead was inserted
// first. The desk contributes nothing.
void TestItemGroupQueries::memberRolesAreMergedOnce()
{
    Role* pLead = new Role(nullptr, QStringLiteral("Lead"), QString());
    Role* pAudit = new Role(nullptr, QStringLiteral("Audit"), QString());
    // Roles are created directly rather than through newItem, so they have to be handed to the
    // list here to be deleted in cleanup.
    aListOwned << pLead << pAudit;
    Person* pFirst = newPerson(QStringLiteral("Gina"), QStringLiteral("Eck"));
    Person* pSecond = newPerson(QStringLiteral("Hans"), QStringLiteral("Fink"));
    QVERIFY(pFirst->getRoles().insert(pLead, true));
    QVERIFY(pSecond->getRoles().insert(pLead, true));
    QVERIFY(pSecond->getRoles().insert(pAudit, true));
    ItemGroup aGroup(nullptr);
    QVERIFY(aGroup.insert(QList<Item*>{pFirst, pSecond, newItem(QStringLiteral("Desk"))}, true));
    QCOMPARE(aGroup.getMemberRoles(false, false), (QList<Item*>{pAudit, pLead}));
}

void TestItemGroupQueries::removeAllButTheseMembers_data()
{
    QTest::addColumn<QStringList>("strListKeep");
    QTest::newRow("keep two") << QStringList{"b", "d"};
    QTest::newRow("empty list empties the collection") << QStringList();
}

void TestItemGroupQueries::removeAllButTheseMembers()
{
    QFETCH(QStringList, strListKeep);
    ItemGroup aGroup(nullptr);
    QList<Item*> aListKeep;
    // The names run in alphabetical order, so aListKeep is built in the collection's sort order
    // and can be compared with the member list directly.
    for (const char* pName : {"a", "b", "c", "d", "e", "f"})
    {
        Item* pItem = newItem(QString::fromLatin1(pName));
        QVERIFY(aGroup.insert(pItem, true));
        if (strListKeep.contains(QString::fromLatin1(pName)))
            aListKeep.append(pItem);
    }
    QVERIFY(aGroup.removeAllButTheseMembers(aListKeep));
    QCOMPARE(aGroup.getMembersAsList(false), aListKeep);
    // The counts per first letter are kept apart from the member list and must follow the
    // removals. Keeping "b" and "d" has to bring the sum from 6 down to 2, and an empty keep list
    // down to 0.
    int iSum = 0;
    for (const auto& rPair : aGroup.getFirstLetterCounts())
        iSum += rPair.second;
    QCOMPARE(iSum, aListKeep.size());
    // Removing a name that no member has counts as success, so true does not prove that something
    // was removed.
    QVERIFY(aGroup.removeSavedMember(QStringLiteral("not there")));
}

// The return values differ by method: queries answer false or 0, and adding by a null country
// fails, but adding by an empty language list succeeds without adding.
void TestItemGroupQueries::emptyArgumentsAreRefused()
{
    ItemGroup aGroup(nullptr);
    QVERIFY(aGroup.insert(newItem(QStringLiteral("x")), true));
    QList<Item*> aList;
    aLog.clear();
    QVERIFY(!aGroup.hasMemberSpeakingThisLanguage(nullptr));
    QCOMPARE(aGroup.countItemsSpeakingThisLanguage(nullptr), 0);
    QVERIFY(!aGroup.hasMemberSpeakingOneOfTheseLanguages({}));
    QVERIFY(aGroup.addMembersSpeakingOneOfTheseLanguages(&aList, {}, nullptr, true)); // nothing added, still true
    QVERIFY(!aGroup.hasMemberFromThisCountry(nullptr));
    QCOMPARE(aGroup.countMembersFromThisCountry(nullptr), 0);
    QVERIFY(!aGroup.addMembersFromThisCountry(&aList, nullptr, true, nullptr));
    QVERIFY(!aGroup.hasMemberFromOneOfTheseCountries({}));
    QVERIFY(aList.isEmpty());
    // The only member is a plain item given no language or country, so these two are ordinary
    // negative answers and not refusals.
    QVERIFY(!aGroup.hasMemberWithAssignedLanguage());
    QVERIFY(!aGroup.hasItemAssignedToACountry());
    const QString strLog = aLog.lines().join(QLatin1Char('\n'));
    // Each text has to appear at least once in the whole log. Several calls share a cause, so this
    // does not show that every one of them logged. Passing pText names the absent message on
    // failure.
    for (const char* pText : {"pLanguage is NULL", "aListLanguages is empty", "pCountry is NULL", "aListCountries is empty"})
        QVERIFY2(strLog.contains(QString::fromLatin1(pText)), pText);
}

void TestItemGroupQueries::listWidgetEntriesCarryTheirItems()
{
    ItemGroup aGroup(nullptr);
    Item* pRoom = newItem(QStringLiteral("Room"));
    // A real workgroup: its picture depends on its workgroup type.
    Item* pTeam = new Workgroup(nullptr, QStringLiteral("Team"), 0);
    aListOwned.append(pTeam);
    QVERIFY(aGroup.insert(QList<Item*>{pTeam, pRoom}, true));
    QListWidget aList;
    // Takes index 0, so the members follow at 1 and 2, Room before Team.
    aList.addItem(QStringLiteral("already there"));
    QVERIFY(aGroup.addItemsToListWidget(&aList));
    QCOMPARE(aList.count(), 3); // not cleared first
    // This filler pads the name with 15 spaces, while addMaterialsToListWidget below uses the bare
    // name. Code that needs the item should therefore read the stored pointer, not the text.
    QCOMPARE(aList.item(1)->text(), QStringLiteral("Room") + QString(15, QLatin1Char(' ')));
    QCOMPARE(itemOfEntry(aList.item(1)), pRoom);
    QCOMPARE(itemOfEntry(aList.item(2)), pTeam);

    QListWidget aMaterials;
    QVERIFY(aGroup.addMaterialsToListWidget(&aMaterials));
    QCOMPARE(aMaterials.count(), 1);
    QCOMPARE(aMaterials.item(0)->text(), QStringLiteral("Room"));
    // The filler also sets the widget's alternate row colour, and the one for persons uses a
    // different colour.
    QCOMPARE(aMaterials.palette().color(QPalette::AlternateBase), QColor(255, 198, 121));
}

// Zora sorts last by name and is a member herself. Passing her moves her to the top without a
// second entry further down, so the count stays 2, with the desk left out.
void TestItemGroupQueries::personsListPutsTheGivenPersonFirstOnce()
{
    ItemGroup aGroup(nullptr);
    Person* pAda = newPerson(QStringLiteral("Ada"), QStringLiteral("Arm"));
    Person* pZora = newPerson(QStringLiteral("Zora"), QStringLiteral("Zeh"));
    QVERIFY(aGroup.insert(QList<Item*>{pAda, pZora, newItem(QStringLiteral("Desk"))}, true));
    QListWidget aList;
    QVERIFY(aGroup.addPersonsToListWidget(&aList, pZora));
    QCOMPARE(aList.count(), 2);
    QCOMPARE(itemOfEntry(aList.item(0)), pZora);
    QCOMPARE(itemOfEntry(aList.item(1)), pAda);
    QCOMPARE(aList.item(1)->text(), pAda->getDisplayName());
    QCOMPARE(aList.palette().color(QPalette::AlternateBase), QColor(216, 255, 217));

    QListWidget aMembers;
    // With nullptr no one is put first, so the sorted order stands and Ada leads. The count of 2
    // shows that this filler skips the desk too.
    QVERIFY(aGroup.addMembersToListWidget(&aMembers, nullptr));
    QCOMPARE(aMembers.count(), 2);
    QCOMPARE(itemOfEntry(aMembers.item(0)), pAda);
}

void TestItemGroupQueries::selectMembers_data()
{
    QTest::addColumn<bool>("bUnselectOthers");
    QTest::newRow("unselect the others") << true;
    QTest::newRow("leave the others") << false;
}

void TestItemGroupQueries::selectMembers()
{
    QFETCH(bool, bUnselectOthers);
    Item* pMember = newItem(QStringLiteral("Member"));
    Item* pOther = newItem(QStringLiteral("Other"));
    ItemGroup aAll(nullptr);
    QVERIFY(aAll.insert(QList<Item*>{pMember, pOther}, true));
    QListWidget aList;
    // Without this mode the widget would keep a single entry selected, and the starting state
    // below could not be set up.
    aList.setSelectionMode(QAbstractItemView::MultiSelection);
    QVERIFY(aAll.addItemsToListWidget(&aList));
    aList.addItem(QStringLiteral("no item"));
    // Starts as the reverse of the goal: Member unselected, Other and the entry without an item
    // selected. Both selecting and unselecting thus become visible.
    for (int i = 0; i < aList.count(); ++i)
        aList.item(i)->setSelected(i != 0);

    ItemGroup aMembers(nullptr);
    QVERIFY(aMembers.insert(pMember, true));
    // With true the selection becomes yes, no, no, and with false yes, yes, yes. The entry without
    // an item pointer is treated like any other non-member.
    QVERIFY(aMembers.selectMembers(&aList, bUnselectOthers));
    QVERIFY(aList.item(0)->isSelected());
    QCOMPARE(aList.item(1)->isSelected(), !bUnselectOthers);
    QCOMPARE(aList.item(2)->isSelected(), !bUnselectOthers);
}

void TestItemGroupQueries::comboBoxListsPersonsOnly()
{
    ItemGroup aGroup(nullptr);
    Person* pPerson = newPerson(QStringLiteral("Ida"), QStringLiteral("Gram"));
    QVERIFY(aGroup.insert(QList<Item*>{pPerson, newItem(QStringLiteral("Desk"))}, true));
    QComboBox aComboBox;
    QVERIFY(aGroup.addPersonsToComboBox(&aComboBox));
    QCOMPARE(aComboBox.count(), 1);
    QCOMPARE(aComboBox.itemText(0), pPerson->getDisplayName());
    // The box stores the pointer as void* under Qt::UserRole, as the list widgets do, and it has
    // to be read back as Item*. The person is cast because QCOMPARE needs both sides to have the
    // same type.
    QCOMPARE(static_cast<Item*>(aComboBox.itemData(0, Qt::UserRole).value<void*>()), static_cast<Item*>(pPerson));
}
