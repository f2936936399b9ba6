/*
 * Drives an ExplorerMDIHistory directly and compares its entries, its current index and what Back
 * and Forward return with expected values. The data-driven steps test runs short scripts in which
 * letters stand for departments, and describe() turns the resulting history into text so that a
 * row can state the outcome as a string. The remaining tests cover what the scripts do not
 * express: one object under two window types, objects freed without notice, and views that carry
 * no object. The departments belong to a helper owned by each test, since the history does not
 * keep its objects alive.
 */
#include "tst_ExplorerMDIHistory.h"

#include "ExplorerMDI/ExplorerMDIHistory.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"

#include <QMap>

#include <memory>

namespace
{
// Five departments A to E of one database, owned by the test.
class Departments
{
public:
    Departments() : pOrgaDB(new OrganizationDB(nullptr, nullptr, false, false))
    {
        // Each department is named after its letter, which is also its key in the map.
        for (const QChar cName : QStringLiteral("ABCDE"))
            aMap.insert(cName, std::make_shared<Department>(QString(cName), pOrgaDB.get()));
    }
    // Returns null for a letter that is not in the map; ownership stays with the map.
    Department* get(QChar cName) const { return aMap.value(cName).get(); }
    // Releases the map's pointer, so the department goes without the history being told.
    void destroy(QChar cName) { aMap.remove(cName); }
    // Compares addresses and never dereferences pObject, so a stale pointer does no harm here.
    // Null reads "0" and an unknown address "?", which makes a wrong entry visible in the failure
    // text.
    QString nameOf(const void* pObject) const
    {
        for (auto it = aMap.cbegin(); it != aMap.cend(); ++it)
            if (it.value().get() == pObject)
                return QString(it.key());
        return pObject ? QStringLiteral("?") : QStringLiteral("0");
    }

private:
    // Declared before the map, so it is destroyed after it and the departments go while their
    // database still exists.
    std::unique_ptr<OrganizationDB> pOrgaDB;
    QMap<QChar, std::shared_ptr<Department>> aMap;
};

// The entries with the current one in brackets: "A [B] D".
QString describe(const ExplorerMDIHistory& rHistory, const Departments& rDepartments)
{
    QStringList strList;
    for (int i = 0; i < rHistory.count(); ++i)
    {
        const QString strName = rDepartments.nameOf(rHistory.getEntry(i)->getShownObject().getAddress());
        strList.append(i == rHistory.getCurrentIndex() ? QLatin1Char('[') + strName + QLatin1Char(']') : strName);
    }
    return strList.join(QLatin1Char(' '));
}
} // namespace

void TestExplorerMDIHistory::init()
{
    TestSupport::resetSettings();
}

void TestExplorerMDIHistory::steps_data()
{
    // A letter shows that department (with the history flag), "<" is Back,
    // ">" Forward, "-X" removes the entries of X (its deletion notice) and
    // "~X" marks X deleted without telling the history. "shown" is what Back
    // and Forward returned, in order.
    QTest::addColumn<QString>("strSteps");
    QTest::addColumn<QString>("strEntries");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<bool>("bBack");
    QTest::addColumn<bool>("bForward");

    QTest::newRow("empty") << "" << "" << "" << false << false;
    QTest::newRow("one entry, back impossible") << "A <" << "[A]" << "0" << false << false;
    // "A B C <" leaves "A [B] C"; showing D then cuts off C and appends D.
    QTest::newRow("a new view drops the forward entries") << "A B C < D" << "A B [D]" << "B" << true << false;
    QTest::newRow("showing the current entry again keeps forward") << "A B C < B" << "A [B] C" << "B" << true
                                                                   << true;
    QTest::newRow("forward after back") << "A B C < < >" << "A [B] C" << "B A B" << true << true;
    QTest::newRow("forward at the end impossible") << "A B >" << "A [B]" << "0" << true << false;
    QTest::newRow("the same object twice adds one entry") << "A A A" << "[A]" << "" << false << false;
    QTest::newRow("back to the first entry") << "A B C < <" << "[A] B C" << "B A" << false << true;
    QTest::newRow("removed older entry is never shown again") << "A B C -B <" << "[A] C" << "A" << false << true;
    // Removing B leaves "A A [C]". The two neighbouring entries of A are not merged, so two Backs
    // both return A.
    QTest::newRow("every entry of the object goes") << "A B A B C -B < <" << "[A] A C" << "A A" << false << true;
    // The removed entry keeps its place while it is current, so Back still has a starting point.
    // Once it is left, C is dropped and Forward has no target.
    QTest::newRow("the removed current entry still leads back") << "A B C -C <" << "A [B] C" << "B" << true
                                                                << false;
    QTest::newRow("the removed current entry is not shown again") << "A B C -C < D" << "A B [D]" << "B" << true
                                                                  << false;
    // After "-B" the entry B is still listed but no longer counts as current, so showing B again
    // appends a second entry instead of being taken as a repeat.
    QTest::newRow("the removed current entry is no current entry") << "A B -B B" << "A B [B]" << "" << true
                                                                   << false;
    QTest::newRow("removing the only entry") << "A -A" << "[A]" << "" << false << false;
    QTest::newRow("marked deleted is skipped back") << "A B C ~B <" << "[A] B C" << "A" << false << true;
    // "A B C < <" leaves "[A] B C". Forward passes over the marked B and returns C, but B stays in
    // the list, unlike an entry taken out with "-B".
    QTest::newRow("marked deleted is skipped forward") << "A B C < < ~B >" << "A B [C]" << "B A C" << true
                                                       << false;
    QTest::newRow("only marked deleted before: back impossible") << "A B ~A <" << "A [B]" << "0" << false << false;
}

void TestExplorerMDIHistory::steps()
{
    QFETCH(QString, strSteps);
    QFETCH(QString, strEntries);
    QFETCH(QString, strShown);
    QFETCH(bool, bBack);
    QFETCH(bool, bForward);

    Departments aDepartments;
    ExplorerMDIHistory aHistory;
    QStringList strListShown;
    // Steps run from left to right; skipping empty parts lets the "empty" row run no step at all.
    for (const QString& strStep : strSteps.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        if (strStep == QLatin1String("<") || strStep == QLatin1String(">"))
        {
            const ExplorerMDIHistoryEntry* pEntry =
                strStep == QLatin1String("<") ? aHistory.navigateBack() : aHistory.navigateForward();
            strListShown.append(pEntry ? aDepartments.nameOf(pEntry->getObject()) : QStringLiteral("0"));
        }
        else if (strStep.startsWith(QLatin1Char('-')))
            aHistory.removeEntriesOf(aDepartments.get(strStep.at(1)));
        else if (strStep.startsWith(QLatin1Char('~')))
            aDepartments.get(strStep.at(1))->setDeleted();
        else
            QVERIFY(aHistory.add(aDepartments.get(strStep.at(0)), EWT_DEPARTMENT_GRAPH));
    }
    // The state is compared once, after the last step, so the expected values describe the end of
    // the script.
    QCOMPARE(describe(aHistory, aDepartments), strEntries);
    QCOMPARE(strListShown.join(QLatin1Char(' ')), strShown);
    QCOMPARE(aHistory.isNavigateBackPossible(), bBack);
    QCOMPARE(aHistory.isNavigateForwardPossible(), bForward);
}

// An entry is identified by its object and window type together, so the same department as two
// kinds of graph makes two entries, and Back restores the type that belongs to the first.
void TestExplorerMDIHistory::sameObjectOtherTypeIsAnotherEntry()
{
    Departments aDepartments;
    ExplorerMDIHistory aHistory;
    aHistory.add(aDepartments.get('A'), EWT_DEPARTMENT_GRAPH);
    aHistory.add(aDepartments.get('A'), EWT_ITEM_GRAPH);
    QCOMPARE(aHistory.count(), 2);
    const ExplorerMDIHistoryEntry* pEntry = aHistory.navigateBack();
    QVERIFY(pEntry);
    QCOMPARE(pEntry->getWindowType(), EWT_DEPARTMENT_GRAPH);
    QCOMPARE(pEntry->getObject(), static_cast<void*>(aDepartments.get('A')));
}

void TestExplorerMDIHistory::destroyedObjectIsSkipped()
{
    // An object freed without any notice (a tag of a closed tree, a
    // perspective deleted by its collection) must not be handed out.
    Departments aDepartments;
    ExplorerMDIHistory aHistory;
    Tag* pTag = new Tag(QStringLiteral("K"), nullptr, nullptr, true, nullptr, false);
    aHistory.add(aDepartments.get('A'), EWT_DEPARTMENT_GRAPH);
    aHistory.add(pTag, EWT_KEYWORD_GRAPH);
    aHistory.add(aDepartments.get('B'), EWT_DEPARTMENT_GRAPH);
    delete pTag;
    // The entry keeps its index after the object is freed, but reports itself as gone and returns
    // null instead of the old address.
    QVERIFY(aHistory.getEntry(1)->isGone());
    QCOMPARE(aHistory.getEntry(1)->getObject(), nullptr);
    // B at index 2 was current, so Back passes over the gone tag at index 1 and returns A at index
    // 0.
    const ExplorerMDIHistoryEntry* pEntry = aHistory.navigateBack();
    QVERIFY(pEntry);
    QCOMPARE(pEntry->getObject(), static_cast<void*>(aDepartments.get('A')));
    // Ahead of A there are now just the gone tag and the destroyed B, so Forward has no target
    // left.
    aDepartments.destroy('B');
    QVERIFY(!aHistory.isNavigateForwardPossible());
    QCOMPARE(aHistory.navigateForward(), nullptr);
}

void TestExplorerMDIHistory::viewsWithoutObjectKeepNoObject()
{
    // The tables and the placeholder show no object: one given with them is
    // not kept, so two table requests are one entry.
    Departments aDepartments;
    ExplorerMDIHistory aHistory;
    aHistory.add(nullptr, EWT_PERSON_TABLE);
    aHistory.add(aDepartments.get('A'), EWT_PERSON_TABLE);
    QCOMPARE(aHistory.count(), 1);
    QVERIFY(!aHistory.getEntry(0)->getShownObject().hasObject());
    QVERIFY(!aHistory.getEntry(0)->isGone());
    aHistory.add(nullptr, EWT_ROLE_TABLE);
    QCOMPARE(aHistory.count(), 2);
    QCOMPARE(aHistory.navigateBack()->getWindowType(), EWT_PERSON_TABLE);
}
