/*
 * Pastes every one of five content kinds on every one of five target kinds, in the same and in
 * another database, 5 x 5 x 2 = 50 rows, and compares each with a table of expected outcomes.
 * Small helpers turn a kind letter into an item, a count or a look-up by name, so one test body
 * serves all rows. The source is made in f.first() and the target in the database that receives
 * the paste. The other tests cover an empty clipboard and targets that no paste handles.
 */
#include "tst_PasteTable.h"

#include "LogCapture.h"
#include "PasteFixture.h"

#include <QtTest>

namespace
{
// One item of each kind, by letter: P person, M material resource,
// R role, W workgroup, D department.
Item* createItem(OrganizationDB* pDB, QChar cKind, bool bSource)
{
    // Source and target of one kind get different names, such as "Ann Lee" and "Tom Wolf". The
    // look-up of a pasted copy by its source's name can therefore never find the target by
    // mistake.
    switch (cKind.toLatin1())
    {
    case 'P':
        return bSource ? PasteFixture::person(pDB, QStringLiteral("Ann"), QStringLiteral("Lee"))
                       : PasteFixture::person(pDB, QStringLiteral("Tom"), QStringLiteral("Wolf"));
    case 'M':
        return PasteFixture::material(pDB, bSource ? QStringLiteral("Beamer") : QStringLiteral("Projector"));
    case 'R':
        return PasteFixture::role(pDB, bSource ? QStringLiteral("Tester") : QStringLiteral("Lead"));
    case 'W':
        return PasteFixture::workgroup(pDB, bSource ? QStringLiteral("Team") : QStringLiteral("Board"));
    // Any letter other than P, M, R and W means a department, here and in the two switches below.
    // A new kind has to be added to all three.
    default:
        return PasteFixture::department(pDB, bSource ? QStringLiteral("Sales") : QStringLiteral("Office"));
    }
}

// The test takes this count before and after a paste; the difference is the number of items the
// paste created.
int countOfKind(OrganizationDB* pDB, QChar cKind)
{
    switch (cKind.toLatin1())
    {
    case 'P':
        return pDB->getPersons().count();
    case 'M':
        return pDB->getMaterials().count();
    case 'R':
        return pDB->getRoles().count();
    case 'W':
        return pDB->getWorkgroups().count();
    default:
        return pDB->getDepartments().count();
    }
}

Item* findByName(OrganizationDB* pDB, QChar cKind, const QString& strName)
{
    switch (cKind.toLatin1())
    {
    case 'P':
        return pDB->getPersonByFullName(strName, true);
    case 'M':
        return pDB->getMaterialByName(strName);
    case 'R':
        return pDB->getRoleByName(strName);
    case 'W':
        return pDB->getWorkgroupByName(strName);
    default:
    {
        // The look-up by name yields a list of departments. The first one will do, as the test
        // makes no two of the same name, and an empty list becomes null.
        const QList<Item*> aList = pDB->getDepartmentsByName(strName);
        return aList.isEmpty() ? nullptr : aList.first();
    }
    }
}

// Whether the two items are related in either direction: member, holder,
// manager, parent workgroup or parent department.
bool areLinked(Item* pPasted, Item* pTarget)
{
    // Tries the pair in both orders, because only one side may hold the relation. For a person
    // pasted on a workgroup the first pass finds nothing, as a person is no group; the swapped
    // pass finds the person among the workgroup's members.
    for (const auto& rPair : {qMakePair(pPasted, pTarget), qMakePair(pTarget, pPasted)})
    {
        if (const Group* pGroup = qobject_cast<Group*>(rPair.first))
            if (pGroup->getMembers().hasMember(rPair.second))
                return true;
        if (const Workgroup* pWorkgroup = qobject_cast<Workgroup*>(rPair.first))
            if (pWorkgroup->hasThisParentWorkgroup(qobject_cast<Workgroup*>(rPair.second)))
                return true;
        if (const Department* pDepartment = qobject_cast<Department*>(rPair.first))
            if (pDepartment->getParentDepartment() && pDepartment->getParentDepartment() == rPair.second)
                return true;
    }
    return false;
}
} // namespace

void TestPasteTable::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestPasteTable::pasteByTargetAndContent_data()
{
    QTest::addColumn<QString>("strTarget");
    QTest::addColumn<QString>("strContent");
    QTest::addColumn<bool>("bSameDatabase");
    QTest::addColumn<QString>("strOutcome");
    // Target kind, then one outcome per content P M R W D.
    struct Row
    {
        const char* pszTarget;
        const char* apszSame[5];
        const char* apszOther[5];
    };
    // "relation" links the source item itself with the target, "copy" makes a new unrelated item
    // and "linked copy" a new related one. Between databases each "relation" turns into "linked
    // copy", while "copy" and "refused" stay the same.
    const Row aRows[] = {
        {"P", {"copy", "refused", "relation", "relation", "relation"},
         {"copy", "refused", "linked copy", "linked copy", "linked copy"}},
        {"M", {"refused", "copy", "refused", "relation", "relation"},
         {"refused", "copy", "refused", "linked copy", "linked copy"}},
        {"W", {"relation", "relation", "copy", "relation", "refused"},
         {"linked copy", "linked copy", "copy", "linked copy", "refused"}},
        {"R", {"relation", "refused", "copy", "refused", "refused"},
         {"linked copy", "refused", "copy", "refused", "refused"}},
        {"D", {"relation", "relation", "refused", "refused", "relation"},
         {"linked copy", "linked copy", "refused", "refused", "linked copy"}},
    };
    const char* const apszNames[] = {"persons", "material resources", "roles", "workgroups", "departments"};
    const char acContents[] = "PMRWD";
    // Follows the order of aRows, with workgroups before roles, whereas apszNames follows
    // acContents, with roles before workgroups. Index 2 is thus "workgroups" as a target but
    // "roles" as content; reordering one list without its partner would mislabel the rows.
    const char* const apszTargets[] = {"persons", "material resources", "workgroups", "roles", "departments"};
    for (int iRow = 0; iRow < 5; ++iRow)
        for (int i = 0; i < 5; ++i)
        {
            const QString strTarget = QString::fromLatin1(aRows[iRow].pszTarget);
            const QString strContent = QString(QLatin1Char(acContents[i]));
            QTest::addRow("%s on %s, same database", apszNames[i], apszTargets[iRow])
                << strTarget << strContent << true << QString::fromLatin1(aRows[iRow].apszSame[i]);
            QTest::addRow("%s on %s, other database", apszNames[i], apszTargets[iRow])
                << strTarget << strContent << false << QString::fromLatin1(aRows[iRow].apszOther[i]);
        }
}

void TestPasteTable::pasteByTargetAndContent()
{
    QFETCH(QString, strTarget);
    QFETCH(QString, strContent);
    QFETCH(bool, bSameDatabase);
    QFETCH(QString, strOutcome);
    PasteFixture f;
    // Copies made in the same database need a name of their own.
    f.aDriver.setDefault(DialogAnswers::insertWithSuffix(QStringLiteral(" 2")));
    const QChar cContent = strContent.at(0);
    OrganizationDB* pTargetDB = bSameDatabase ? f.first() : f.second();
    Item* pSource = createItem(f.first(), cContent, true);
    Item* pTarget = createItem(pTargetDB, strTarget.at(0), false);
    QVERIFY(f.first()->copyThisItem(pSource));
    QVERIFY(f.window()->bPasteEnabled);
    // Counted after both items exist: a person copied onto a person in one database goes from 2 to
    // 3.
    const int iBefore = countOfKind(pTargetDB, cContent);

    const bool bResult = pTargetDB->pasteOnItem(pTarget);

    const int iAfter = countOfKind(pTargetDB, cContent);
    if (strOutcome == QLatin1String("refused"))
    {
        // A refusal is silent as well: neither a paste question nor a message box appears.
        QVERIFY(!bResult);
        QCOMPARE(iAfter, iBefore);
        QCOMPARE(f.pasteQuestions(), 0);
        QCOMPARE(TestSupport::prompts().count(), 0);
        QVERIFY(!areLinked(pSource, pTarget));
        return;
    }
    QVERIFY(bResult);
    QVERIFY(f.aDriver.titlesOf<DlgUnknownObject>().isEmpty());
    if (strOutcome == QLatin1String("relation"))
    {
        // The clipboard's item itself, no new one.
        QCOMPARE(iAfter, iBefore);
        QVERIFY(areLinked(pSource, pTarget));
        QVERIFY(!pSource->isDeleted());
        return;
    }
    QCOMPARE(iAfter, iBefore + 1);
    // The default answer set above adds " 2" within one database, so "Ann Lee" becomes "Ann Lee
    // 2". In the other database the copy keeps the plain name.
    const QString strName =
        pSource->getName(false, false, false) + (bSameDatabase ? QStringLiteral(" 2") : QString());
    Item* pPasted = findByName(pTargetDB, cContent, strName);
    // Stops here with the missing name in the message, before the null pointer would be used
    // below.
    QVERIFY2(pPasted, qPrintable(strName));
    QVERIFY(pPasted != pSource);
    QCOMPARE(pPasted->getOrgaDB(), pTargetDB);
    QVERIFY(pPasted->isNew());
    QVERIFY(pPasted->isDirty());
    // Works both ways: a "linked copy" has to be related to the target and a plain "copy" must not
    // be.
    QCOMPARE(areLinked(pPasted, pTarget), strOutcome == QLatin1String("linked copy"));
    // The copy leaves its source alone.
    QVERIFY(!pSource->isDeleted());
    QVERIFY(!areLinked(pSource, pTarget));
}

// Pasting nothing onto items counts as success, even with an empty list of targets, while the two
// graph pastes report false.
void TestPasteTable::emptyClipboardPastesNothing()
{
    PasteFixture f;
    Person* pTom = PasteFixture::person(f.first(), QStringLiteral("Tom"), QStringLiteral("Wolf"));
    Department* pOffice = PasteFixture::department(f.first(), QStringLiteral("Office"));
    QVERIFY(f.first()->pasteOnPersons({pTom}));
    QVERIFY(f.first()->pasteOnDepartments({pOffice}));
    QVERIFY(f.first()->pasteOnWorkgroups({}));
    QVERIFY(!f.first()->pasteOnDepartmentGraph());
    QVERIFY(!f.first()->pasteOnWorkgroupGraph());
    QCOMPARE(f.pasteQuestions(), 0);
    QCOMPARE(f.first()->getPersons().count(), 1);
}

void TestPasteTable::unhandledCardKind()
{
    PasteFixture f;
    // The clipboard is filled first, so the refusals below come from the target and not from a
    // lack of content.
    QVERIFY(f.first()->copyThisItem(PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"))));
    // Declared after the fixture and so destroyed before it, while the database it was given still
    // exists.
    Item aUnknown(QStringLiteral("Nobody"), ORGA_ITEM_UNKNOWN, f.first());
    LogCapture aLog;
    QVERIFY(!f.first()->pasteOnItem(nullptr));
    QVERIFY(!f.first()->pasteOnItem(&aUnknown));
    // One warning per call, in call order: first the null target, then the unknown kind.
    QCOMPARE(aLog.warnings(),
             (QStringList{QStringLiteral("pItem is NULL"), QStringLiteral("Unhandled ORGA_ITEM_xxx: 0")}));
    QCOMPARE(f.pasteQuestions(), 0);
    QCOMPARE(f.first()->getPersons().count(), 1);
}
