// The sorted item collection: insertion order under the one sort-key order
// (case, accents, duplicates), the letter counts and the narrowed search,
// look-ups, removal and re-sorting, reservation and destruction.

#include "tst_ItemGroup.h"

#include "AppWin/AppWin.h"
#include "ItemGroup/ItemGroup.h"
#include "ItemGroup/PersonGroup.h"
#include "ItemGroup/SortKeyOrder.h"
#include "Items/Item.h"
#include "Items/Person.h"

#include <QPointer>
#include <QRandomGenerator>

#include <memory>
#include <vector>

namespace
{
// Reads the keys by position, so the list shows the order the group really holds and can be
// compared with an expected one in a single step.
QStringList keysOf(const ItemGroup& rGroup)
{
    QStringList strList;
    for (int i = 0; i < rGroup.count(); ++i)
        strList.append(rGroup.keyAt(i));
    return strList;
}

// Letters whose items are all gone stay in the counts with 0 and do not disturb the sum.
int sumOfLetterCounts(const ItemGroup& rGroup)
{
    int iSum = 0;
    for (const auto& rPair : rGroup.getFirstLetterCounts())
        iSum += rPair.second;
    return iSum;
}

// Sorted, the letter counts in step, and every member found again.
void verifyConsistent(const ItemGroup& rGroup)
{
    // Starts at 1 to compare each key with the one before it, so a group with no or one member
    // passes. Equal neighbours are allowed, since duplicates are legal. A failing check leaves
    // only this helper, but Qt Test still marks the running test as failed.
    for (int i = 1; i < rGroup.count(); ++i)
        QVERIFY2(SortKeyOrder::compare(rGroup.keyAt(i - 1), rGroup.keyAt(i)) <= 0,
                 qPrintable(rGroup.keyAt(i - 1) + QStringLiteral(" > ") + rGroup.keyAt(i)));
    // Every member counts under exactly one first letter. A sum that differs from the member count
    // means that an insertion or a removal missed the counts which narrow the search.
    QCOMPARE(sumOfLetterCounts(rGroup), rGroup.count());
    for (int i = 0; i < rGroup.count(); ++i)
    {
        const QString strKey = rGroup.keyAt(i);
        // Only "found" is asked for, not position i: with equal keys the search may hit any of
        // them.
        QVERIFY2(rGroup.getPosition(strKey) >= 0, qPrintable(strKey));
        QVERIFY(rGroup.getItemBySortKey(strKey, nullptr));
        QVERIFY(rGroup.hasMember(rGroup.at(i)));
    }
}
} // namespace

Item* TestItemGroup::newItem(const QString& strName, ORGA_ITEM_TYPE eType)
{
    // The item gets no parent, so the list owns it until cleanup(). Use this only for items that
    // the test does not have destroyed by the group, as deleteAllMembers() does, because cleanup()
    // would delete them a second time.
    Item* pItem = new Item(strName, eType, nullptr);
    aListOwned.append(pItem);
    return pItem;
}

void TestItemGroup::initTestCase()
{
    TestSupport::resetSettings();
}

void TestItemGroup::cleanup()
{
    // Runs after each test function, when its local groups are already gone, so no group is left
    // holding a deleted item. The list must be emptied afterwards, or the next run would delete
    // the same items again.
    qDeleteAll(aListOwned);
    aListOwned.clear();
}

void TestItemGroup::comparisonIsOneTotalOrder_data()
{
    QTest::addColumn<QString>("strA");
    QTest::addColumn<QString>("strB");
    // Only the sign is given, as the comparison may return any number below or above zero.
    QTest::addColumn<int>("iExpectedSign");
    QTest::newRow("upper before lower when only case differs") << "Anna" << "anna" << -1;
    // By plain character codes "Bert" would come first, since B is 66 and a is 97.
    QTest::newRow("case does not outrank letters") << "anna" << "Bert" << -1;
    // By character codes É would stand behind every plain letter; here it counts as e first, and
    // then l comes before v.
    QTest::newRow("accent sorts with its base letter") << "Émile" << "Eva" << -1;
    QTest::newRow("plain before accented when only accents differ") << "Emile" << "Émile" << -1;
    // Without its accent "Zoë" is the beginning of "Zoey", and the shorter key goes first. The
    // accent would matter only if the letters were all equal.
    QTest::newRow("accent before the next letter in C order") << "Zoë" << "Zoey" << -1;
    QTest::newRow("prefix first") << "Emil" << "Emile" << -1;
    QTest::newRow("identical") << "Müller#Hans Müller" << "Müller#Hans Müller" << 0;
    QTest::newRow("lower z after upper a (not code-unit order)") << "zeta" << "Alpha" << 1;
    // Behind a long identical beginning (department paths) the levels still hold.
    QTest::newRow("shared path, then case only") << "Board\\Sales\\East" << "Board\\Sales\\east" << -1;
    QTest::newRow("shared path, then accent only") << "Board\\Sales\\Emile" << "Board\\Sales\\Émile" << -1;
    QTest::newRow("shared path, accent before the next letter") << "Board\\Sales\\Émile" << "Board\\Sales\\Eva" << -1;
    QTest::newRow("shared path, then longer") << "Board\\Sales" << "Board\\Sales\\East" << -1;
}

void TestItemGroup::comparisonIsOneTotalOrder()
{
    QFETCH(QString, strA);
    QFETCH(QString, strB);
    QFETCH(int, iExpectedSign);
    const int iResult = SortKeyOrder::compare(strA, strB);
    // Reduces any result to -1, 0 or 1: for 7 this is 1 - 0, for -3 it is 0 - 1.
    QCOMPARE((iResult > 0) - (iResult < 0), iExpectedSign);
    // Swapping the arguments must turn the sign round and leave 0 as it is. A sorted search relies
    // on that, because it may compare a pair either way.
    QCOMPARE((SortKeyOrder::compare(strB, strA) > 0) - (SortKeyOrder::compare(strB, strA) < 0), -iExpectedSign);
    // The letter order agrees with the key order.
    if (iExpectedSign != 0 && SortKeyOrder::letterOf(strA) != SortKeyOrder::letterOf(strB))
        QCOMPARE(SortKeyOrder::compareLetters(SortKeyOrder::letterOf(strA), SortKeyOrder::letterOf(strB)) < 0,
                 iExpectedSign < 0);
}

void TestItemGroup::foldingIsStable()
{
    // The letter counts hold folded letters and fold them again on look-up.
    for (int iUnit = 0; iUnit < 0x10000; ++iUnit)
    {
        // The loop takes every 16-bit unit there is, single surrogates included. Its counter is an
        // int, because a 16-bit one would wrap to 0 and never reach the end.
        const QChar cUnit(static_cast<ushort>(iUnit));
        const ushort uFolded = SortKeyOrder::fold(cUnit);
        if (SortKeyOrder::fold(QChar(uFolded)) != uFolded)
            QFAIL(qPrintable(QStringLiteral("fold not stable for U+%1").arg(iUnit, 4, 16, QLatin1Char('0'))));
    }
    // Both accent and case are removed, so É, é, E and e share one entry in the letter counts.
    QCOMPARE(SortKeyOrder::letterOf(QStringLiteral("Émile")), QChar(QLatin1Char('e')));
    QCOMPARE(SortKeyOrder::letterOf(QStringLiteral("anna")), SortKeyOrder::letterOf(QStringLiteral("Anna")));
}

void TestItemGroup::sortedInsertion_data()
{
    QTest::addColumn<QStringList>("strListInsert");
    QTest::addColumn<QStringList>("strListExpected");
    // Shows the levels of the order together: letters decide first, then accents, then case. That
    // is why "émile" follows "Émile", yet both stand behind the plain "Emile" and before "Eva".
    const QStringList strListSorted{"Anna", "anna", "Bert", "Emil", "Emile", "Émile", "émile", "Eva", "zeta", "Zoë"};
    QStringList strListReversed = strListSorted;
    // Every item now belongs in front of all those already inserted, so none of them can take the
    // short way of appending.
    std::reverse(strListReversed.begin(), strListReversed.end());
    QTest::newRow("in order (append path)") << strListSorted << strListSorted;
    QTest::newRow("reversed (front inserts)") << strListReversed << strListSorted;
    QTest::newRow("case and accent variants interleaved")
        << QStringList{"émile", "Zoë", "Anna", "Emile", "zeta", "anna", "Émile", "Eva", "Bert", "Emil"} << strListSorted;
    // With equal letters the first difference in case decides, upper case first: M before m puts
    // "MEIER" and "Meier" in front, and E before e then orders each pair.
    QTest::newRow("names differing only in case")
        << QStringList{"meier", "MEIER", "Meier", "mEIER"} << QStringList{"MEIER", "Meier", "mEIER", "meier"};
}

void TestItemGroup::sortedInsertion()
{
    QFETCH(QStringList, strListInsert);
    QFETCH(QStringList, strListExpected);
    ItemGroup aGroup(nullptr);
    for (const QString& strName : strListInsert)
        QVERIFY(aGroup.insert(newItem(strName), true));
    QCOMPARE(keysOf(aGroup), strListExpected);
    verifyConsistent(aGroup);
    // The search has to return exactly this spelling; landing on a neighbour that differs in case
    // or accent would fail here.
    for (const QString& strName : strListInsert)
        QCOMPARE(aGroup.getItemBySortKey(strName, nullptr)->getSortKey(), strName);
}

void TestItemGroup::randomFillNeverLosesOrDuplicates()
{
    // Many duplicates and case/accent variants, inserted in random order,
    // then half removed: the collection stays sorted and complete.
    const QStringList strListStems{"anna", "Anna", "ANNA", "émile", "Emile", "eva", "Zoë", "zoe", "Ölaf", "olaf",
                                   "Ärger", "arger", "ß", "ss", "Ñu", "nu", "a", "B"};
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    QRandomGenerator aRandom(4711);
    ItemGroup aGroup(nullptr);
    QList<Item*> aListInserted;
    for (int i = 0; i < 3000; ++i)
    {
        // There are 18 stems, each used alone or with a number from 0 to 49. That makes at most 18
        // * 51 = 918 different names for 3000 items, so duplicates are certain.
        QString strName = strListStems.at(aRandom.bounded(strListStems.size()));
        if (aRandom.bounded(2))
            strName += QString::number(aRandom.bounded(50));
        Item* pItem = newItem(strName);
        QVERIFY(aGroup.insert(pItem, true));
        aListInserted.append(pItem);
    }
    QCOMPARE(aGroup.count(), aListInserted.size());
    verifyConsistent(aGroup);

    // Takes out every second item in the order of insertion, which is random in the order of keys.
    // The key is left empty, so the group has to find each item from the pointer alone.
    for (int i = 0; i < aListInserted.size(); i += 2)
        QVERIFY(aGroup.remove(QString(), aListInserted.at(i)));
    QCOMPARE(aGroup.count(), aListInserted.size() / 2);
    verifyConsistent(aGroup);
    // Checks the items themselves, not their keys: if a removal took another item with the same
    // key, the count would still be right, but one of these answers would be wrong.
    for (int i = 0; i < aListInserted.size(); ++i)
        QCOMPARE(aGroup.hasMember(aListInserted.at(i)), i % 2 == 1);
}

void TestItemGroup::equalKeysAppendOrGoInFront()
{
    ItemGroup aGroup(nullptr);
    Item* pFirst = newItem(QStringLiteral("Bert"));
    Item* pSecond = newItem(QStringLiteral("Bert"));
    QVERIFY(aGroup.insert(pFirst, true));
    QVERIFY(aGroup.insert(pSecond, true));
    QCOMPARE(aGroup.at(1), pSecond); // equal to the last key: behind it

    // Makes "Carl" the last key, so the next "Bert" can no longer be appended and has to go
    // through the search.
    QVERIFY(aGroup.insert(newItem(QStringLiteral("Carl")), true));
    Item* pThird = newItem(QStringLiteral("Bert"));
    QVERIFY(aGroup.insert(pThird, true));
    QCOMPARE(aGroup.count(), 4);
    QCOMPARE(aGroup.keyAt(2), QStringLiteral("Bert"));
    QCOMPARE(aGroup.keyAt(3), QStringLiteral("Carl"));
    // Either place is correct. With two equal members the search may hit index 0 or 1, and the new
    // item takes the place of the one it hit.
    QVERIFY(aGroup.at(0) == pThird || aGroup.at(1) == pThird); // in front of the member the search hit
}

void TestItemGroup::membershipIsByIdentity()
{
    ItemGroup aGroup(nullptr);
    Item* pMeier = newItem(QStringLiteral("Meier"));
    Item* pOtherMeier = newItem(QStringLiteral("Meier"));
    Item* pLowerMeier = newItem(QStringLiteral("meier"));
    QVERIFY(aGroup.insert(pMeier, true));
    QVERIFY(aGroup.insert(pMeier, true)); // the same item: true, nothing inserted
    QCOMPARE(aGroup.count(), 1);

    // Distinct items with an equal key or name still join.
    QVERIFY(!aGroup.hasMember(pOtherMeier));
    // Equality ignores case, as "meier" counts as equal to the member "Meier". Being a member, by
    // contrast, is a matter of the very same object.
    QVERIFY(aGroup.hasEqualMember(pOtherMeier));
    QVERIFY(aGroup.hasEqualMember(pLowerMeier));
    QVERIFY(aGroup.insert(pOtherMeier, true));
    QVERIFY(aGroup.insert(pLowerMeier, true));
    QCOMPARE(aGroup.count(), 3);
    QVERIFY(aGroup.hasMember(pOtherMeier));

    // Without the check the same item can go in twice; each removal takes one.
    QVERIFY(aGroup.insert(pMeier, false));
    // The four entries are "Meier" twice as the same object, the other "Meier" and "meier".
    QCOMPARE(aGroup.count(), 4);
    QVERIFY(aGroup.remove(QString(), pMeier));
    QVERIFY(aGroup.hasMember(pMeier));
    QVERIFY(aGroup.remove(QString(), pMeier));
    QVERIFY(!aGroup.hasMember(pMeier));
    verifyConsistent(aGroup);

    // The two remaining members are "Meier" and "meier". One matching argument is enough while the
    // other is empty, and since neither member is spelled "MEIER", the next line also shows that
    // case is ignored.
    QVERIFY(aGroup.hasMember(QString(), QStringLiteral("meier")));
    QVERIFY(aGroup.hasMember(QStringLiteral("MEIER"), QString()));
    QVERIFY(!aGroup.hasMember(QStringLiteral("Schulze"), QStringLiteral("Schulze")));
}

void TestItemGroup::refusedInsertions()
{
    ItemGroup aGroup(nullptr);
    // Emptied before each refused call, so that a message found afterwards must come from that
    // call.
    aLog.clear();
    // The cast selects the overload for a single item; there is another one that takes a list.
    QVERIFY(!aGroup.insert(static_cast<Item*>(nullptr), true));
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("pNewItem is NULL")));
    aLog.clear();
    // An empty name leaves nothing to sort by. The membership check is off, so the refusal can
    // only be due to the missing key.
    QVERIFY(!aGroup.insert(newItem(QString()), false));
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("pNewItem has no suitable key")));
    QCOMPARE(aGroup.count(), 0);

    // A list insertion goes on after a failure and reports it.
    QVERIFY(!aGroup.insert(QList<Item*>{newItem(QStringLiteral("b")), nullptr, newItem(QStringLiteral("a"))}, true));
    // Both valid items are in, also the one behind the null pointer, and in sorted order, although
    // the call as a whole returned false.
    QCOMPARE(keysOf(aGroup), (QStringList{"a", "b"}));
}

void TestItemGroup::letterCounts()
{
    ItemGroup aGroup(nullptr);
    Item* pApple = newItem(QStringLiteral("apple"));
    Item* pAvocado = newItem(QStringLiteral("Avocado"));
    QVERIFY(aGroup.insert(pApple, true));
    QCOMPARE(aGroup.getFirstLetterCounts(), (QVector<QPair<QChar, int>>{{QLatin1Char('a'), 1}}));
    QVERIFY(aGroup.insert(pAvocado, true));
    QVERIFY(aGroup.insert(newItem(QStringLiteral("banana")), true));
    QVERIFY(aGroup.insert(newItem(QStringLiteral("Äpfel")), true));
    // "apple", "Avocado" and "Äpfel" all count under the folded letter a, which gives 3.
    QCOMPARE(aGroup.getFirstLetterCounts(),
             (QVector<QPair<QChar, int>>{{QLatin1Char('a'), 3}, {QLatin1Char('b'), 1}}));

    for (Item* pItem : aGroup.getMembersAsList(false))
        if (pItem->getSortKey().startsWith(QLatin1Char('b')))
            QVERIFY(aGroup.remove(QString(), pItem));
    // An entry that drops to 0 stays in place instead of being removed.
    QCOMPARE(aGroup.getFirstLetterCounts(),
             (QVector<QPair<QChar, int>>{{QLatin1Char('a'), 3}, {QLatin1Char('b'), 0}}));
    QVERIFY(aGroup.insert(newItem(QStringLiteral("Berta")), true));
    // "Berta" uses the entry that was left at 0, so b is still the second one and no new entry
    // appears.
    QCOMPARE(aGroup.getFirstLetterCounts().at(1).second, 1);

    aLog.clear();
    // Taking away a letter that was never counted is only logged; the call still returns true.
    QVERIFY(aGroup.itemRemoved(QLatin1Char('q')));
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("aChar not found: q")));
}

void TestItemGroup::initialBounds_data()
{
    QTest::addColumn<QString>("strLetter");
    QTest::addColumn<int>("iLow");
    QTest::addColumn<int>("iHigh");
    // The nine names put a at 0 to 2, b at 3 to 4 and c at 5 to 8. The expected bounds are wider
    // than the group but always contain it: 2 to 8 for c, 0 to 8 for b and 0 to 4 for a.
    QTest::newRow("last group") << "c" << 2 << 8;
    QTest::newRow("middle group") << "b" << 0 << 8;
    QTest::newRow("upper case letter counts as lower") << "C" << 2 << 8;
    QTest::newRow("first group") << "a" << 0 << 4;
}

void TestItemGroup::initialBounds()
{
    QFETCH(QString, strLetter);
    QFETCH(int, iLow);
    QFETCH(int, iHigh);
    ItemGroup aGroup(nullptr);
    for (const char* pName : {"a1", "a2", "a3", "b1", "b2", "c1", "c2", "c3", "c4"})
        QVERIFY(aGroup.insert(newItem(QString::fromLatin1(pName)), true));
    // The bounds go in as the whole range, here 0 to 8, and the call narrows them in place.
    int iFoundLow = 0;
    int iFoundHigh = aGroup.count() - 1;
    QVERIFY(aGroup.computeInitialBounds(strLetter.at(0), &iFoundLow, &iFoundHigh));
    QCOMPARE(iFoundLow, iLow);
    QCOMPARE(iFoundHigh, iHigh);
}

void TestItemGroup::smallCollectionsSearchWholeRange()
{
    ItemGroup aGroup(nullptr);
    for (const char* pName : {"a", "b", "c", "d"})
        QVERIFY(aGroup.insert(newItem(QString::fromLatin1(pName)), true));
    int iLow = 0;
    int iHigh = 3;
    QVERIFY(aGroup.computeInitialBounds(QLatin1Char('d'), &iLow, &iHigh));
    // With nine members a letter from the last group raised the lower bound. With four nothing is
    // narrowed, although d stands at position 3.
    QCOMPARE(iLow, 0);
    QCOMPARE(iHigh, 3);
}

void TestItemGroup::mostLikelyPosition()
{
    ItemGroup aGroup(nullptr);
    for (const char* pName : {"Maa", "Mab", "Mac", "Mad", "Mae", "Maf", "Mag", "Mah", "Mai", "Maz"})
        QVERIFY(aGroup.insert(newItem(QString::fromLatin1(pName)), true));
    // The boundary keys share "Ma": interpolation on the third unit.
    const int iProbe = aGroup.computeMostLikelyPosition(0, 9, QStringLiteral("Mab"));
    // b is 1 of the 25 steps from a to z, so its share of the nine positions is about 0.4. A probe
    // at 0 or 1 proves that interpolation was used, as the midpoint would be 4.
    QVERIFY2(iProbe <= 1, qPrintable(QString::number(iProbe)));
    // The character 0 sorts before a and ~ behind z, so both keys lie outside the range. The
    // estimate must stop at the ends, because the caller uses it as an index.
    QCOMPARE(aGroup.computeMostLikelyPosition(0, 9, QStringLiteral("Ma0")), 0); // before the low key
    QCOMPARE(aGroup.computeMostLikelyPosition(0, 9, QStringLiteral("Ma~")), 9); // after the high key
    QCOMPARE(aGroup.computeMostLikelyPosition(0, 2, QStringLiteral("Mab")), 1); // short range: midpoint

    ItemGroup aPrefixes(nullptr);
    for (const char* pName : {"Ma", "Mab", "Mabc", "Mabcd", "Mabcde"})
        QVERIFY(aPrefixes.insert(newItem(QString::fromLatin1(pName)), true));
    // The low key "Ma" is the beginning of the high key "Mabcde", so there is no differing
    // character to interpolate on. The midpoint of 0 and 4 is 2.
    QCOMPARE(aPrefixes.computeMostLikelyPosition(0, 4, QStringLiteral("Mabc")), 2); // prefix: midpoint
}

void TestItemGroup::lookUps()
{
    ItemGroup aGroup(nullptr);
    Item* pFirst = newItem(QStringLiteral("Same"));
    Item* pSecond = newItem(QStringLiteral("Same"));
    Item* pOther = newItem(QStringLiteral("Other"), ORGA_ITEM_WORKGROUP);
    pFirst->setId(QStringLiteral("ID-1"));
    pSecond->setUNID(QStringLiteral("UNID-2"));
    QVERIFY(aGroup.insert(QList<Item*>{pFirst, pSecond, pOther}, true));

    // The second argument names an item to pass over. With two equal keys, each one therefore
    // leads to the other.
    QCOMPARE(aGroup.getItemBySortKey(QStringLiteral("Same"), pSecond), pFirst);
    QCOMPARE(aGroup.getItemBySortKey(QStringLiteral("Same"), pFirst), pSecond);
    // Looking up a sort key respects case, unlike hasMember() and hasEqualMember().
    QCOMPARE(aGroup.getItemBySortKey(QStringLiteral("same"), nullptr), static_cast<Item*>(nullptr));
    // Asks whether another member has the same key. "Other" is in the group itself, but it has no
    // twin, so the answer is false.
    QVERIFY(aGroup.hasIdenticalMember(pFirst));
    QVERIFY(!aGroup.hasIdenticalMember(pOther));

    QCOMPARE(aGroup.getItemByName(QStringLiteral("other"), Qt::CaseInsensitive), pOther);
    QCOMPARE(aGroup.getItemByName(QStringLiteral("other"), Qt::CaseSensitive), static_cast<Item*>(nullptr));
    QCOMPARE(aGroup.getItemsByName(QStringLiteral("SAME"), true, true, Qt::CaseInsensitive).size(), 2);
    QCOMPARE(aGroup.getItemById(QStringLiteral("ID-1")), pFirst);
    QCOMPARE(aGroup.getItemByUniversalID(QStringLiteral("UNID-2")), pSecond);
    QCOMPARE(aGroup.getItemByUniversalID(QStringLiteral("UNID-3")), static_cast<Item*>(nullptr));

    aLog.clear();
    // Each look-up with an empty argument answers "not found" and logs its own message. All three
    // run on one cleared log, which is then searched for each text.
    QCOMPARE(aGroup.getPosition(QString()), -1);
    QCOMPARE(aGroup.getItemById(QString()), static_cast<Item*>(nullptr));
    QCOMPARE(aGroup.getItemByUniversalID(QString()), static_cast<Item*>(nullptr));
    const QString strLog = aLog.lines().join(QLatin1Char('\n'));
    QVERIFY(strLog.contains(QStringLiteral("strKey is empty")));
    QVERIFY(strLog.contains(QStringLiteral("strId is empty")));
    QVERIFY(strLog.contains(QStringLiteral("strUniversalID is empty")));
}

void TestItemGroup::personKeysAndNames()
{
    Person* pAnna = new Person(nullptr, QStringLiteral("Anna"), QString(), QStringLiteral("Zander"),
                               {QStringLiteral("Anna Zander")}, nullptr, nullptr, false, true, -1);
    Person* pBert = new Person(nullptr, QStringLiteral("Bert"), QString(), QStringLiteral("Albers"),
                               {QStringLiteral("Bert Albers")}, nullptr, nullptr, false, true, -1);
    // Created without newItem(), so they have to be handed over for deletion here.
    aListOwned << pAnna << pBert;
    PersonGroup aPersons(nullptr);
    QVERIFY(aPersons.insert(pAnna, true));
    QVERIFY(aPersons.insert(pBert, true));
    QCOMPARE(aPersons.at(0), pBert); // by last name
    QCOMPARE(aPersons.getItemByName(QStringLiteral("anna zander"), Qt::CaseInsensitive), pAnna);
    QCOMPARE(ItemGroup::getItemName(pAnna, true, true), QStringLiteral("Anna Zander"));
    QCOMPARE(aPersons.countPersons(), 2);
    QCOMPARE(aPersons.countMaterials(), 0);
}

void TestItemGroup::removal()
{
    ItemGroup aGroup(nullptr);
    Item* pItem = newItem(QStringLiteral("Berta"));
    Item* pStranger = newItem(QStringLiteral("Stranger"));
    QVERIFY(aGroup.insert(QList<Item*>{newItem(QStringLiteral("Anton")), pItem, newItem(QStringLiteral("Cäsar"))},
                          true));

    // The log must be empty here, since two of the checks below are about messages that do not
    // appear.
    aLog.clear();
    QVERIFY(aGroup.remove(QStringLiteral("Wrong key"), pItem)); // found by scanning
    QString strLog = aLog.lines().join(QLatin1Char('\n'));
    // A stale key is no fault: found by the whole search without a warning.
    QVERIFY2(aLog.countWarnings(QStringLiteral("Item has not been removed")) == 0,
             qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
    QVERIFY(!strLog.contains(QStringLiteral("Although having done")));
    QVERIFY(!aGroup.hasMember(pItem));
    verifyConsistent(aGroup);

    aLog.clear();
    // For a stranger both the search by key and the full scan fail. Each logs its own message, the
    // call returns false, and "Anton" and "Cäsar" stay.
    QVERIFY(!aGroup.remove(QString(), pStranger));
    strLog = aLog.lines().join(QLatin1Char('\n'));
    QVERIFY(strLog.contains(QStringLiteral("Item has not been removed: Stranger")));
    QVERIFY(strLog.contains(QStringLiteral("Although having done a while search: Item has not been removed: Stranger")));
    QCOMPARE(aGroup.count(), 2);
}

void TestItemGroup::changeCountFollowsEveryChange()
{
    // Answers remembered while a database loads count only as long as the
    // count stands still: every change of the members moves it, a look-up not.
    ItemGroup aGroup(nullptr);
    quint64 iCount = aGroup.getChangeCount();
    // Reports whether the count has moved since the last call and takes the new value as the next
    // starting point. It must therefore be called after every step, or a change would be blamed on
    // a later one.
    const auto changed = [&]() {
        // Compared before the stored value is replaced; the other way round the answer would
        // always be false.
        const bool bChanged = aGroup.getChangeCount() != iCount;
        iCount = aGroup.getChangeCount();
        return bChanged;
    };
    Item* pBerta = newItem(QStringLiteral("Berta"));
    QVERIFY(aGroup.insert(pBerta, false));
    QVERIFY(changed()); // appended
    QVERIFY(aGroup.insert(newItem(QStringLiteral("Anton")), false));
    QVERIFY(changed()); // inserted in front
    // One look-up that hits and one that misses, since neither may move the count.
    QVERIFY(aGroup.getItemBySortKey(QStringLiteral("Berta"), nullptr));
    QVERIFY(!aGroup.getItemBySortKey(QStringLiteral("Nobody"), nullptr));
    QVERIFY(!changed());
    QVERIFY(aGroup.insert(pBerta, true)); // a member already: nothing changes
    QVERIFY(!changed());
    QVERIFY(aGroup.remove(QString(), pBerta));
    QVERIFY(changed());
    // "Anton" is still a member at this point, so clearing really changes something.
    aGroup.clear();
    QVERIFY(changed());
}

void TestItemGroup::nameChangedResorts()
{
    ItemGroup aGroup(nullptr);
    Item* pItem = newItem(QStringLiteral("Anton"));
    QVERIFY(aGroup.insert(QList<Item*>{pItem, newItem(QStringLiteral("Berta")), newItem(QStringLiteral("Cäsar"))},
                          true));
    // The item is renamed first and the group told afterwards. Until then it stands at a position
    // that no longer fits its key, so the old name is passed along as well.
    QVERIFY(pItem->setName(QStringLiteral("Zacharias"), false));
    QCOMPARE(aGroup.nameChanged(pItem, QString(), QStringLiteral("Anton")), 1);
    // "Zacharias" moves from the first place to the last, behind "Berta" and "Cäsar".
    QCOMPARE(aGroup.at(2), pItem);
    QCOMPARE(aGroup.getFirstLetterCounts().first().second, 0); // 'a' counted out
    verifyConsistent(aGroup);
    // Without an item the answer is -1, where the successful call above returned 1.
    QCOMPARE(aGroup.nameChanged(nullptr, QString(), QString()), -1);
}

void TestItemGroup::reserveClearAndDelete()
{
    ItemGroup aGroup(nullptr);
    // Zero is a valid size; only negative ones are refused, with a message that contains the
    // number.
    QVERIFY(aGroup.reserve(0));
    aLog.clear();
    QVERIFY(!aGroup.reserve(-1));
    QVERIFY(!aGroup.reserveAdditional(-1));
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Value makes no sense. iSize = -1")));

    for (const char* pName : {"m", "n", "o", "p", "q", "r"})
        QVERIFY(aGroup.insert(newItem(QString::fromLatin1(pName)), true));
    // Clearing must reset the letter counts along with the members. If the six letters m to r were
    // kept, they would mislead the searches for the new keys below.
    aGroup.clear();
    QCOMPARE(aGroup.count(), 0);
    QVERIFY(aGroup.getFirstLetterCounts().isEmpty());
    // Stale hints do no harm.
    for (const char* pName : {"c", "a", "b"})
        QVERIFY(aGroup.insert(newItem(QString::fromLatin1(pName)), true));
    QCOMPARE(keysOf(aGroup), (QStringList{"a", "b", "c"}));

    // deleteAllMembers destroys the items (each once, even when in twice).
    ItemGroup aOwning(nullptr);
    // Not made with newItem(), because the group destroys it and cleanup() would delete it again.
    // The QPointer turns null on destruction, so the result can be checked without touching freed
    // memory.
    QPointer<Item> pDoomed = new Item(QStringLiteral("doomed"), ORGA_ITEM_MATERIAL, nullptr);
    QVERIFY(aOwning.insert(pDoomed.data(), false));
    // The check is off so that the same object really goes in twice; deleting once per entry would
    // then free it twice.
    QVERIFY(aOwning.insert(pDoomed.data(), false));
    QVERIFY(aOwning.deleteAllMembers());
    QVERIFY(pDoomed.isNull());
    QCOMPARE(aOwning.count(), 0);
}

void TestItemGroup::deleteAllMembersWhileClosing_data()
{
    QTest::addColumn<int>("iCount");
    QTest::addColumn<bool>("bDestroyed");
    // The two rows stand on either side of the limit: while the program is closing, up to 500
    // members are destroyed and larger groups are left alone.
    QTest::newRow("501 members: left to the process end") << 501 << false;
    QTest::newRow("500 members: destroyed") << 500 << true;
}

void TestItemGroup::deleteAllMembersWhileClosing()
{
    QFETCH(int, iCount);
    QFETCH(bool, bDestroyed);
    AppWin aAppWin;
    AppWin* pOldAppWin = pAppWin;
    // The group learns from this global that the program is closing. The local object takes its
    // place for the test, and the old pointer is put back at the end, before the local one goes
    // out of scope.
    pAppWin = &aAppWin;
    aAppWin.bClosing = true;

    ItemGroup aGroup(nullptr);
    QList<QPointer<Item>> aListItems;
    for (int i = 0; i < iCount; ++i)
    {
        // Created directly instead of through newItem(), since the group is the one to destroy
        // these items.
        Item* pItem = new Item(QStringLiteral("item %1").arg(i), ORGA_ITEM_MATERIAL, nullptr);
        aListItems.append(pItem);
        QVERIFY(aGroup.insert(pItem, false));
    }
    // Succeeds in both cases; leaving the items alone counts as success too.
    QVERIFY(aGroup.deleteAllMembers());
    QCOMPARE(aListItems.first().isNull(), bDestroyed);
    // When the items are left alone, the group keeps them all as members, which lets the last step
    // still reach them.
    QCOMPARE(aGroup.count(), bDestroyed ? 0 : iCount);

    // Switched off before the final deletion, so that the 501 items left over are then really
    // destroyed.
    aAppWin.bClosing = false;
    pAppWin = pOldAppWin;
    if (!bDestroyed)
        QVERIFY(aGroup.deleteAllMembers());
}
