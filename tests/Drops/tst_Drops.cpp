/*
 * Drops items, names and roles onto a database and checks both the target and the source
 * afterwards. init() resets the settings and makes a new DropsFixture; a test then creates items,
 * puts them into the drag pool and calls dropThis on the target, which takes its load from that
 * pool. Message boxes are answered from a queue filled before the drop, while other modal dialogs
 * are met by a ModalDriver that must live during it. rolesOnRole goes another way: it calls
 * dropRoles within one database, without the pool.
 */
#include "tst_Drops.h"

#include "DropsFixture.h"
#include "LogCapture.h"
#include "DialogAnswers.h"
#include "TestSupport.h"
#include "Tagging/Tag.h"

#include <QStatusBar>
#include <QtTest>

#include <algorithm>

namespace
{
// Counts by exact title, so that other prompts recorded during the same drop do not disturb the
// number.
int countPromptsTitled(const QString& strTitle)
{
    const QList<PromptRecord>& rRecords = TestSupport::prompts().records();
    return int(std::count_if(rRecords.begin(), rRecords.end(),
                             [&strTitle](const PromptRecord& rRecord) { return rRecord.strTitle == strTitle; }));
}

// Takes the delimiter from the database that the path is meant for. With a backslash, "A" and "B"
// give "A\B".
QString path(const QString& strParent, const QString& strName, const OrganizationDB* pDB)
{
    return strParent + pDB->getDepartmentPathDelimiter() + strName;
}

// Sorted, so that a comparison does not depend on the order in which the database lists its roles:
// "QA" comes before "QA/Tester", and that before "Tester".
QStringList sortedRoleKeys(const OrganizationDB* pDB)
{
    QStringList strListKeys;
    for (Item* pRole : pDB->getRolesAsList(false))
        strListKeys.append(pRole->getSortKey());
    strListKeys.sort();
    return strListKeys;
}

// One item of a kind ('P', 'M', 'W', 'D', 'R') in the database.
Item* makeItem(QChar cKind, OrganizationDB* pDB, const QString& strName)
{
    // Anything but the four letters below makes a role, which is why 'R' has no case of its own.
    switch (cKind.toLatin1())
    {
    case 'P':
        return DropsFixture::person(pDB, strName);
    case 'M':
        return DropsFixture::material(pDB, strName);
    case 'W':
        return DropsFixture::workgroup(pDB, strName);
    case 'D':
        return DropsFixture::department(pDB, strName);
    default:
        return DropsFixture::role(pDB, strName);
    }
}
} // namespace

// Constructor and destructor are defined in this file, where DropsFixture is a complete type, as a
// smart pointer needs in order to destroy it.
TestDrops::TestDrops() = default;
TestDrops::~TestDrops() = default;

void TestDrops::init()
{
    // Reset before the fixture is made, so that its window and databases start without settings
    // left by an earlier test.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pFixture.reset(new DropsFixture());
}

void TestDrops::cleanup()
{
    // The fixture goes first, so that a prompt raised while it is taken down is cleared as well
    // and not counted by the next test.
    pFixture.reset();
    TestSupport::prompts().clear();
}

void TestDrops::ownDatabaseRefused()
{
    OrganizationDB* pSource = pFixture->source();
    Person* pAnn = DropsFixture::person(pSource, QStringLiteral("Ann Smith"));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_PERSONS, {pAnn}, QPoint()));
    // Would record a modal dialog; the test demands that none comes up.
    ModalDriver aDriver;
    // The database that the items come from is also the target. The drop is refused without a
    // word: false, no prompt, no dialog, and the person stays although a move was asked for.
    QVERIFY(!pSource->dropThis(Qt::MoveAction));
    QVERIFY(!pAnn->isDeleted());
    QCOMPARE(pSource->getPersons().count(), 1);
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(aDriver.strListTitles.isEmpty());
}

void TestDrops::departmentsHierarchicallyOrFlat_data()
{
    QTest::addColumn<int>("eAnswer");
    QTest::addColumn<int>("eAction");
    QTest::addColumn<QString>("strChildPath");
    QTest::addColumn<bool>("bChildBelowParent");

    // The expected key shows where the child landed: "A\B" when the tree is kept, plain "B" when
    // both departments stand at the top level.
    QTest::newRow("hierarchically") << int(QMessageBox::Yes) << int(Qt::CopyAction) << "A\\B" << true;
    QTest::newRow("flat") << int(QMessageBox::No) << int(Qt::CopyAction) << "B" << false;
    // Parent and child both go from the source, the child first.
    QTest::newRow("hierarchically moved") << int(QMessageBox::Yes) << int(Qt::MoveAction) << "A\\B" << true;
}

void TestDrops::departmentsHierarchicallyOrFlat()
{
    QFETCH(int, eAnswer);
    QFETCH(int, eAction);
    QFETCH(QString, strChildPath);
    QFETCH(bool, bChildBelowParent);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    QCOMPARE(pTarget->getDepartmentPathDelimiter(), QLatin1Char('\\'));
    Department* pA = DropsFixture::department(pSource, QStringLiteral("A"));
    Department* pB = DropsFixture::department(pSource, path(QStringLiteral("A"), QStringLiteral("B"), pSource));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_DEPARTMENTS, {pA, pB}, QPoint()));
    // Queued before the drop, because the question is raised and answered inside dropThis.
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(eAnswer));

    QVERIFY(pTarget->dropThis(Qt::DropAction(eAction)));
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aQuestion = TestSupport::prompts().records().value(0);
    QCOMPARE(aQuestion.strTitle, QStringLiteral("Dropping Departments..."));
    QCOMPARE(aQuestion.strText, QStringLiteral("Do you want the departments to be inserted hierarchically?"));
    QCOMPARE(aQuestion.eButtons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(aQuestion.eDefaultButton, QMessageBox::Yes);

    QCOMPARE(pTarget->getDepartments().count(), 2);
    Department* pNewA = pTarget->getDepartmentBySortKey(QStringLiteral("A"));
    Department* pNewB = pTarget->getDepartmentBySortKey(strChildPath);
    // The target has objects of its own, on a move as well: the dragged department is not handed
    // over but made anew.
    QVERIFY(pNewA && pNewA != pA && pNewA->getOrgaDB() == pTarget);
    QVERIFY(pNewB && pNewB != pB && pNewB->getOrgaDB() == pTarget);
    // The link is checked from both ends, the child's parent and the parent's number of children.
    QCOMPARE(pNewB->getParentDepartment(), bChildBelowParent ? pNewA : nullptr);
    QCOMPARE(pNewA->countSubDepartments(false), bChildBelowParent ? 1 : 0);
    // Moved departments are only marked as deleted and stay known to the source, so pA and pB can
    // still be read here. The checks after this block hold for a copy alone.
    if (eAction == Qt::MoveAction)
    {
        QVERIFY(pA->isDeleted() && pB->isDeleted());
        QVERIFY(pSource->hasThisItemBeenDeleted(pA) && pSource->hasThisItemBeenDeleted(pB));
        return;
    }
    // A copy leaves the source its tree.
    QCOMPARE(pB->getParentDepartment(), pA);
    QVERIFY(!pA->isDeleted() && !pB->isDeleted());
}

void TestDrops::existingDepartmentPath_data()
{
    QTest::addColumn<int>("eAction");
    QTest::addColumn<bool>("bChildMoved");

    QTest::newRow("copy") << int(Qt::CopyAction) << false;
    QTest::newRow("move") << int(Qt::MoveAction) << true;
}

void TestDrops::existingDepartmentPath()
{
    QFETCH(int, eAction);
    QFETCH(bool, bChildMoved);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    // Only the parent exists in the target, so one department of the dragged pair collides and the
    // other is new.
    Department* pExisting = DropsFixture::department(pTarget, QStringLiteral("A"));
    Department* pA = DropsFixture::department(pSource, QStringLiteral("A"));
    Department* pB = DropsFixture::department(pSource, path(QStringLiteral("A"), QStringLiteral("B"), pSource));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_DEPARTMENTS, {pA, pB}, QPoint()));
    TestSupport::prompts().queueButton(QMessageBox::Yes);

    // One existing department is enough for false, even though its child is inserted in the same
    // drop. The result therefore does not say that nothing changed.
    QVERIFY(!pTarget->dropThis(Qt::DropAction(eAction)));
    QCOMPARE(countPromptsTitled(QStringLiteral("Dropping Department...")), 1);
    // Record 0 is the question about the hierarchy, so the report on A is the second one.
    const PromptRecord aReport = TestSupport::prompts().records().value(1);
    QCOMPARE(aReport.eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(aReport.strText, QStringLiteral("A department 'A' already exists in database\n'Target'."));
    QCOMPARE(aReport.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The dragged child went below the department found here.
    QCOMPARE(pTarget->getDepartments().count(), 2);
    Department* pNewB = pTarget->getDepartmentBySortKey(path(QStringLiteral("A"), QStringLiteral("B"), pTarget));
    QVERIFY(pNewB);
    QCOMPARE(pNewB->getParentDepartment(), pExisting);
    // What was reported as existing stays in its database, also on a move.
    QVERIFY(!pA->isDeleted());
    QVERIFY(!pSource->hasThisItemBeenDeleted(pA));
    // A move takes from the source only what has arrived in the target: B goes, A stays. A copy
    // leaves both.
    QCOMPARE(pB->isDeleted(), bChildMoved);
}

void TestDrops::workgroupsHierarchicallyOrFlat_data()
{
    QTest::addColumn<int>("eAnswer");
    QTest::addColumn<int>("eAction");
    QTest::addColumn<bool>("bChildBelowParent");

    QTest::newRow("hierarchically") << int(QMessageBox::Yes) << int(Qt::CopyAction) << true;
    QTest::newRow("flat") << int(QMessageBox::No) << int(Qt::CopyAction) << false;
    QTest::newRow("hierarchically moved") << int(QMessageBox::Yes) << int(Qt::MoveAction) << true;
}

void TestDrops::workgroupsHierarchicallyOrFlat()
{
    QFETCH(int, eAnswer);
    QFETCH(int, eAction);
    QFETCH(bool, bChildBelowParent);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    Workgroup* pBoard = DropsFixture::workgroup(pSource, QStringLiteral("Board"));
    Workgroup* pTeam = DropsFixture::workgroup(pSource, QStringLiteral("Team"));
    // A workgroup's name says nothing about its parent, unlike a department's path, so the link
    // has to be set separately. It is a list, since a workgroup can have several parents.
    QVERIFY(pTeam->setParentWorkgroups({pBoard}, true));
    // The child first: the hierarchical drop still makes its parent first.
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_WORKGROUPS, {pTeam, pBoard}, QPoint()));
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(eAnswer));

    QVERIFY(pTarget->dropThis(Qt::DropAction(eAction)));
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aQuestion = TestSupport::prompts().records().value(0);
    QCOMPARE(aQuestion.strTitle, QStringLiteral("Dropping Workgroups..."));
    QCOMPARE(aQuestion.strText, QStringLiteral("Do you want the workgroups to be inserted hierarchically?"));
    QCOMPARE(aQuestion.eDefaultButton, QMessageBox::Yes);
    // The names are the same in both ways of inserting, so these lookups work for each row; only
    // the list of parents tells them apart.
    Workgroup* pNewBoard = pTarget->getWorkgroupByName(QStringLiteral("Board"));
    Workgroup* pNewTeam = pTarget->getWorkgroupByName(QStringLiteral("Team"));
    QVERIFY(pNewBoard && pNewBoard != pBoard);
    QVERIFY(pNewTeam && pNewTeam != pTeam);
    QCOMPARE(pNewTeam->getParentWorkgroups(), bChildBelowParent ? QList<Item*>{pNewBoard} : QList<Item*>());
    QVERIFY(pNewBoard->getParentWorkgroups().isEmpty());
    if (eAction == Qt::MoveAction)
    {
        QVERIFY(pBoard->isDeleted() && pTeam->isDeleted());
        QVERIFY(pSource->hasThisItemBeenDeleted(pBoard) && pSource->hasThisItemBeenDeleted(pTeam));
        return;
    }
    // The source keeps its own link, with the clone in the target linked separately.
    QCOMPARE(pTeam->getParentWorkgroups(), QList<Item*>{pBoard});
}

void TestDrops::existingPersonsReported_data()
{
    QTest::addColumn<bool>("bConfirmAll");
    QTest::addColumn<QStringList>("strListReported");

    const QString strAnn = QStringLiteral("A person 'Ann Smith' already exists in database\n'Target'.");
    const QString strCy = QStringLiteral("A person 'Cy Young' already exists in database\n'Target'.");
    // With the tick at Ann's notice, Cy is skipped without a second one; without it, both are
    // reported in the order in which they were dragged.
    QTest::newRow("confirm all ticked at the first") << true << QStringList{strAnn};
    QTest::newRow("not ticked") << false << QStringList{strAnn, strCy};
}

void TestDrops::existingPersonsReported()
{
    QFETCH(bool, bConfirmAll);
    QFETCH(QStringList, strListReported);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    Person* pAnn = DropsFixture::person(pSource, QStringLiteral("Ann Smith"));
    Person* pBob = DropsFixture::person(pSource, QStringLiteral("Bob Jones"));
    Person* pCy = DropsFixture::person(pSource, QStringLiteral("Cy Young"));
    // Ann and Cy are here already, and Bob, dragged between them, is not. The drop must go on
    // after a person it has to skip.
    Person* pAnnHere = DropsFixture::person(pTarget, QStringLiteral("Ann Smith"));
    DropsFixture::person(pTarget, QStringLiteral("Cy Young"));
    // Bob's groups exist in both databases under the same names.
    Department* pSales = DropsFixture::department(pSource, QStringLiteral("Sales"));
    Workgroup* pTeam = DropsFixture::workgroup(pSource, QStringLiteral("Team"));
    Role* pLead = DropsFixture::role(pSource, QStringLiteral("Lead"));
    // The target has the groups too, so Bob's empty lists below cannot come from a group that was
    // missing here.
    DropsFixture::department(pTarget, QStringLiteral("Sales"));
    DropsFixture::workgroup(pTarget, QStringLiteral("Team"));
    Role* pLeadHere = DropsFixture::role(pTarget, QStringLiteral("Lead"));
    QVERIFY(pSales->addMember(pBob, true, false));
    QVERIFY(pTeam->addMember(pBob, true, false));
    QVERIFY(pBob->addToRole(pLead, true));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_PERSONS, {pAnn, pBob, pCy}, QPoint()));
    ModalDriver aDriver;
    // Recording is set up before the drop, as the notices open and close while dropThis runs.
    DialogAnswers::recordTexts(&aDriver);
    // One answer serves both rows: ticked, no second notice follows; unticked, the notice for Cy
    // is left to the driver.
    aDriver.queue(DialogAnswers::objectExistsOk(bConfirmAll));

    QVERIFY(pTarget->dropThis(Qt::CopyAction));
    QCOMPARE(aDriver.textsOf<DlgObjectExists>(), strListReported);
    for (const QString& strTitle : aDriver.titlesOf<DlgObjectExists>())
        QCOMPARE(strTitle, QStringLiteral("Pasting an Object"));
    // Ann and Cy were here and Bob is new: 2 + 1 = 3. A duplicate of an existing person would
    // raise the number.
    QCOMPARE(pTarget->getPersons().count(), 3);
    // The same pointer as before the drop: the existing person is kept and not replaced by the
    // dragged one.
    QCOMPARE(pTarget->getPersonByFullName(QStringLiteral("Ann Smith"), true), pAnnHere);
    // The new one is a clone of this database, without memberships; its role
    // is the one of the same name here.
    Person* pNewBob = pTarget->getPersonByFullName(QStringLiteral("Bob Jones"), true);
    QVERIFY(pNewBob && pNewBob != pBob);
    QCOMPARE(pNewBob->getOrgaDB(), pTarget);
    QVERIFY(pNewBob->getDepartments().isEmpty());
    QVERIFY(pNewBob->getWorkgroups().isEmpty());
    QCOMPARE(pNewBob->getRoles().getMembersAsList(false), QList<Item*>{pLeadHere});
    // The role's own member list must agree with the person's. The clone belongs to the target's
    // role, and the role in the source does not learn of it.
    QVERIFY(pLeadHere->getMembers().hasMember(pNewBob));
    QVERIFY(!pLead->getMembers().hasMember(pNewBob));
    QVERIFY(pNewBob->isNew());
    // The source is left as it was.
    QVERIFY(pSales->getMembers().hasMember(pBob) && pTeam->getMembers().hasMember(pBob));
    QVERIFY(!pAnn->isDeleted() && !pBob->isDeleted() && !pCy->isDeleted());
}

void TestDrops::existingItemStaysInSource_data()
{
    QTest::addColumn<QChar>("cKind");
    QTest::addColumn<QString>("strDragged");
    QTest::addColumn<QString>("strHere");
    // The return value differs by kind although nothing is inserted in any row: false for the
    // workgroup, true for the person and the material resource.
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strReport");

    // The dragged workgroup Team is also called Crew.
    QTest::newRow("workgroup found by a further name")
        << QChar('W') << "Team" << "Crew" << false << "A workgroup 'Team; Crew'\nalready exists in database\n'Target'.";
    QTest::newRow("person") << QChar('P') << "Ann Smith" << "Ann Smith" << true
                            << "A person 'Ann Smith' already exists in database\n'Target'.";
    QTest::newRow("material resource") << QChar('M') << "Beamer" << "Beamer" << true
                                       << "A material resource 'Beamer' already exists in database\n'Target'.";
}

void TestDrops::existingItemStaysInSource()
{
    QFETCH(QChar, cKind);
    QFETCH(QString, strDragged);
    QFETCH(QString, strHere);
    QFETCH(bool, bResult);
    QFETCH(QString, strReport);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    QVERIFY(makeItem(cKind, pTarget, strHere));
    Item* pDragged = makeItem(cKind, pSource, strDragged);
    QVERIFY(pDragged);
    // The target has a workgroup whose main name is Crew. Only this further name makes the dragged
    // Team match it.
    if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pDragged))
        QVERIFY(pWorkgroup->setAdditionalNames({QStringLiteral("Crew")}));
    // Passing DP_EMPTY leaves it to the pool to find the mode from the item, so that one call
    // serves the different kinds.
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_EMPTY, {pDragged}, QPoint()));
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);

    QCOMPARE(pTarget->dropThis(Qt::MoveAction), bResult);
    QCOMPARE(aDriver.textsOf<DlgObjectExists>(), QStringList{strReport});
    QVERIFY(!pDragged->isDeleted());
    QVERIFY(!pSource->hasThisItemBeenDeleted(pDragged));
    // The sum over the three kinds is 1, the item that was here before; an inserted duplicate of
    // whatever kind would make it 2.
    QCOMPARE(pTarget->getWorkgroups().count() + pTarget->getPersons().count() + pTarget->getMaterials().count(), 1);
}

void TestDrops::namesInThePool_data()
{
    QTest::addColumn<QChar>("cKind");
    QTest::addColumn<int>("eMode");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bFromSource");

    // A tool window drags names with the database they come from; the
    // names may carry leading blanks.
    QTest::newRow("person of the source") << QChar('P') << int(DP_PERSONS) << "Ann Smith" << true;
    QTest::newRow("material resource of the source") << QChar('M') << int(DP_MATERIALS) << "Beamer" << true;
    QTest::newRow("workgroup of the source") << QChar('W') << int(DP_WORKGROUPS) << "Team" << true;
    QTest::newRow("department of the source") << QChar('D') << int(DP_DEPARTMENTS) << "Sales" << true;
    QTest::newRow("role of the source") << QChar('R') << int(DP_ROLES) << "Lead" << true;
    // Without a database a name is offered for creation here.
    QTest::newRow("person of no database") << QChar('P') << int(DP_PERSONS) << "Eve Adams" << false;
    QTest::newRow("workgroup of no database") << QChar('W') << int(DP_WORKGROUPS) << "Crew" << false;
}

void TestDrops::namesInThePool()
{
    QFETCH(QChar, cKind);
    QFETCH(int, eMode);
    QFETCH(QString, strName);
    QFETCH(bool, bFromSource);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    // Stays null when the name has no database; the checks below then have no source item to look
    // at.
    Item* pItem = bFromSource ? makeItem(cKind, pSource, strName) : nullptr;
    // The name goes in with two leading blanks, while the lookup further down uses it without
    // them.
    QVERIFY(pFixture->pool()->insertStrings(bFromSource ? pSource : nullptr, DRAG_POOL_MODE(eMode),
                                            {QStringLiteral("  ") + strName}, QStringList(), QPoint()));
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    // Queued for each row but used only when the name is unknown; the count after the drop tells
    // whether the dialog came up.
    aDriver.queue(DialogAnswers::unknownOk());

    QVERIFY(pTarget->dropThis(Qt::CopyAction));
    // No notice for a name of the source, exactly one for a name without a database.
    QCOMPARE(aDriver.textsOf<DlgUnknownObject>().size(), bFromSource ? 0 : 1);
    Item* pHere = pTarget->getItemByName(strName);
    QVERIFY(pHere && pHere != pItem);
    QCOMPARE(pHere->getOrgaDB(), pTarget);
    if (pItem)
        QVERIFY(!pItem->isDeleted());
}

void TestDrops::copyOrMove_data()
{
    QTest::addColumn<QChar>("cKind");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("eAction");
    QTest::addColumn<bool>("bSourceDeleted");

    const struct
    {
        const char* szKind;
        char cKind;
        const char* szName;
    } aKinds[] = {{"person", 'P', "Ann Smith"},
                  {"material resource", 'M', "Beamer"},
                  {"workgroup", 'W', "Team"},
                  {"department", 'D', "Sales"},
                  {"role", 'R', "Lead"}};
    // Two rows for each kind, one copied and one moved, so the five kinds give ten rows.
    for (const auto& rKind : aKinds)
    {
        // newRow keeps its own copy of the tag, so the temporary string behind qPrintable may go
        // at the end of the statement.
        QTest::newRow(qPrintable(QStringLiteral("%1 copied").arg(QLatin1String(rKind.szKind))))
            << QChar(rKind.cKind) << rKind.szName << int(Qt::CopyAction) << false;
        // Roles are only copied, also when the user agrees to a move.
        QTest::newRow(qPrintable(QStringLiteral("%1 moved").arg(QLatin1String(rKind.szKind))))
            << QChar(rKind.cKind) << rKind.szName << int(Qt::MoveAction) << (rKind.cKind != 'R');
    }
}

void TestDrops::copyOrMove()
{
    QFETCH(QChar, cKind);
    QFETCH(QString, strName);
    QFETCH(int, eAction);
    QFETCH(bool, bSourceDeleted);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    Item* pItem = makeItem(cKind, pSource, strName);
    QVERIFY(pItem);
    // Creating an item may mark it as changed. With the mark cleared here, isDirty() at the end
    // reports only what the drop has done.
    pItem->resetDirty();
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_EMPTY, {pItem}, QPoint()));
    // Only moved roles raise a question. Queued for another kind, the answer would be left over
    // and no longer match a prompt.
    if (cKind == QLatin1Char('R') && eAction == Qt::MoveAction)
        TestSupport::prompts().queueButton(QMessageBox::Yes);

    QVERIFY(pTarget->dropThis(Qt::DropAction(eAction)));
    Item* pCopy = pTarget->getItemByName(strName);
    QVERIFY(pCopy && pCopy != pItem);
    QCOMPARE(pCopy->getOrgaDB(), pTarget);
    // The lookup by name does not tell the kind, so the type is compared separately.
    QCOMPARE(pCopy->getItemType(), pItem->getItemType());
    QCOMPARE(pItem->isDeleted(), bSourceDeleted);
    // The item's own flag, the database's answer and its list of deleted items of this type must
    // agree, whether the item went or stayed.
    QCOMPARE(pSource->hasThisItemBeenDeleted(pItem), bSourceDeleted);
    QCOMPARE(pSource->getDeletedItems(pItem->getItemType()).contains(pItem), bSourceDeleted);
    // A copy changes nothing in the source, not even its marks.
    if (!bSourceDeleted)
        QVERIFY(!pItem->isDirty());
}

void TestDrops::movedGroupTakesItsValues_data()
{
    QTest::addColumn<QChar>("cKind");

    QTest::newRow("department") << QChar('D');
    QTest::newRow("workgroup") << QChar('W');
}

void TestDrops::movedGroupTakesItsValues()
{
    QFETCH(QChar, cKind);
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    Person* pAnn = DropsFixture::person(pSource, QStringLiteral("Ann Smith"));
    Person* pBob = DropsFixture::person(pSource, QStringLiteral("Bob Jones"));
    Material* pBeamer = DropsFixture::material(pSource, QStringLiteral("Beamer"));
    // Ann and the beamer have counterparts in the target, Bob has none. That separates what the
    // move can look up here from what it has to drop.
    Person* pAnnHere = DropsFixture::person(pTarget, QStringLiteral("Ann Smith"));
    Material* pBeamerHere = DropsFixture::material(pTarget, QStringLiteral("Beamer"));
    // Valid because the rows name only departments and workgroups, which share this base class. A
    // null pointer stays null through the cast and is caught by the next check.
    auto* pGroup = static_cast<GroupWithManagers*>(makeItem(cKind, pSource, QStringLiteral("Sales")));
    QVERIFY(pGroup);
    QVERIFY(pGroup->addMember(pAnn, true, false));
    QVERIFY(pGroup->addMember(pBob, true, false));
    QVERIFY(pGroup->addMember(pBeamer, true, false));
    // Ann is a member already when she becomes manager, and she is the one person the target also
    // has, so the manager can be found there again.
    QVERIFY(pGroup->setManager(pAnn, true, true));
    QVERIFY(pGroup->setComments(QStringLiteral("Keep the door shut"), false));
    QVERIFY(pGroup->setBkdColor(QColor(10, 20, 30)));
    pGroup->setFontColor(QColor(200, 100, 50));
    // The small size is the mark to look for: the target's photo must have 8 by 8 pixels again.
    QPixmap aPhoto(8, 8);
    aPhoto.fill(Qt::red);
    QVERIFY(pGroup->setNewPhoto(aPhoto));
    Tag* pTag = pSource->addKeyword({QStringLiteral("Skills"), QStringLiteral("Cpp")}, true, -1);
    QVERIFY(pTag);
    QVERIFY(pGroup->addKeywords(QList<Tag*>{pTag}, true));
    // Noted before the drop, as it is compared with the copy after the group has left the source.
    const QStringList strListKeywords = pGroup->getKeywordsAsStringList(false);
    QCOMPARE(strListKeywords.size(), 1);
    QVERIFY(pGroup->setStandIns({QStringLiteral("Ann Smith"), QStringLiteral("Bob Jones")}));
    QCOMPARE(pGroup->getStandIns().getPersons().size(), 2);
    if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pGroup))
        QVERIFY(pWorkgroup->setAdditionalNames({QStringLiteral("Crew")}));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_EMPTY, {pGroup}, QPoint()));

    QVERIFY(pTarget->dropThis(Qt::MoveAction));
    auto* pCopy = static_cast<GroupWithManagers*>(pTarget->getItemByName(QStringLiteral("Sales")));
    QVERIFY(pCopy && pCopy != pGroup);
    QCOMPARE(pCopy->getComments(), QStringLiteral("Keep the door shut"));
    QVERIFY(!pCopy->isCommentsRichText());
    QCOMPARE(pCopy->getBkdColor(), QColor(10, 20, 30));
    QCOMPARE(pCopy->getFontColor(), QColor(200, 100, 50));
    QVERIFY(pCopy->hasPhoto());
    QCOMPARE(pCopy->getPhoto(false, false, false).size(), QSize(8, 8));
    // Tags by path, as tags of this database.
    QCOMPARE(pCopy->getKeywordsAsStringList(false), strListKeywords);
    // The path is looked up among the target's tags and the pointers are compared, so an equal
    // text on a foreign tag would not pass.
    QCOMPARE(pCopy->getKeywords(), QList<Tag*>{pTarget->getKeyword(strListKeywords.first(), false)});
    QVERIFY(pCopy->getKeywords().first() != pTag);
    // Members, manager and stand-ins: those this database has, nobody new.
    QList<Item*> aListMembers = pCopy->getMembers().getMembersAsList(false);
    // Three members were dragged along, Ann, Bob and the beamer; without Bob, two remain.
    QCOMPARE(aListMembers.size(), 2);
    QVERIFY(aListMembers.contains(pAnnHere) && aListMembers.contains(pBeamerHere));
    QCOMPARE(pCopy->getManager(), pAnnHere);
    QCOMPARE(pCopy->getStandIns().getPersons(), QList<Item*>{pAnnHere});
    QVERIFY(!pTarget->getPersonByFullName(QStringLiteral("Bob Jones"), true));
    // The link back from the members lies in a different list for each kind, and only workgroups
    // have additional names.
    if (cKind == QLatin1Char('D'))
    {
        QVERIFY(pAnnHere->getDepartments().hasMember(pCopy));
        QVERIFY(pBeamerHere->getDepartments().hasMember(pCopy));
    }
    else
    {
        QVERIFY(pAnnHere->getWorkgroups().hasMember(pCopy));
        QCOMPARE(static_cast<Workgroup*>(pCopy)->getAdditionalNames(), QStringList{QStringLiteral("Crew")});
    }
    // The move took the group out of its database; its members stay there.
    QVERIFY(pGroup->isDeleted());
    QVERIFY(!pAnn->isDeleted() && !pBob->isDeleted() && !pBeamer->isDeleted());
}

void TestDrops::rolesMovedAnsweredNo()
{
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    Role* pLead = DropsFixture::role(pSource, QStringLiteral("Lead"));
    // The name is QA and the parameter Tester, so the drop holds one role with a parameter and one
    // without.
    Role* pTester = DropsFixture::role(pSource, QStringLiteral("QA/Tester"));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_ROLES, {pLead, pTester}, QPoint()));
    TestSupport::prompts().queueButton(QMessageBox::No);

    // Answering No ends the drop with false before anything is copied, so the target stays empty
    // and the source complete.
    QVERIFY(!pTarget->dropThis(Qt::MoveAction));
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aQuestion = TestSupport::prompts().last();
    QCOMPARE(aQuestion.eKind, PromptRecord::PK_QUESTION);
    QCOMPARE(aQuestion.strTitle, QStringLiteral("Dropping Roles..."));
    QCOMPARE(aQuestion.strText, QStringLiteral("Roles can only be copied.\nDo you want to copy them?"));
    QCOMPARE(aQuestion.eButtons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(aQuestion.eDefaultButton, QMessageBox::Yes);
    QVERIFY(pTarget->getRolesAsList(false).isEmpty());
    QCOMPARE(sortedRoleKeys(pSource), (QStringList{QStringLiteral("Lead"), QStringLiteral("QA/Tester")}));
    QVERIFY(!pLead->isDeleted() && !pTester->isDeleted());
}

void TestDrops::rolesOnRole_data()
{
    QTest::addColumn<QStringList>("strListRoles");
    QTest::addColumn<QString>("strDropped");
    QTest::addColumn<int>("eAction");
    QTest::addColumn<QStringList>("strListAfter");
    QTest::addColumn<bool>("bDroppedDeleted");

    // Dropped on QA, Tester becomes QA/Tester. A move then deletes the old role, which leaves two
    // keys; a copy keeps it, which leaves three.
    QTest::newRow("plain role moved") << QStringList{"QA", "Tester"} << "Tester" << int(Qt::MoveAction)
                                      << QStringList{"QA", "QA/Tester"} << true;
    QTest::newRow("plain role copied") << QStringList{"QA", "Tester"} << "Tester" << int(Qt::CopyAction)
                                       << QStringList{"QA", "QA/Tester", "Tester"} << false;
    // The key QA/Tester is the dropped role itself: nothing to make, and
    // nothing may go.
    QTest::newRow("sub-role moved onto its own role") << QStringList{"QA", "QA/Tester"} << "QA/Tester"
                                                      << int(Qt::MoveAction) << QStringList{"QA", "QA/Tester"} << false;
    // No new sub-role stands for the dropped one: it stays.
    QTest::newRow("key taken by another role") << QStringList{"QA", "QA/Tester", "Tester"} << "Tester"
                                               << int(Qt::MoveAction) << QStringList{"QA", "QA/Tester", "Tester"}
                                               << false;
}

void TestDrops::rolesOnRole()
{
    QFETCH(QStringList, strListRoles);
    QFETCH(QString, strDropped);
    QFETCH(int, eAction);
    QFETCH(QStringList, strListAfter);
    QFETCH(bool, bDroppedDeleted);
    OrganizationDB* pDB = pFixture->target();
    // The expected keys are written with a slash, so a different delimiter should fail here and
    // not in the comparisons below.
    QCOMPARE(pDB->getRolePathDelimiter(), QLatin1Char('/'));
    // qAsConst keeps the loop from detaching the shared list. The roles are made in the listed
    // order.
    for (const QString& strKey : qAsConst(strListRoles))
        QVERIFY(DropsFixture::role(pDB, strKey));
    Role* pQA = pDB->getRoleByName(QStringLiteral("QA"));
    // Fetched before the drop, since a lookup by key would no longer lead to a deleted role; the
    // object itself can still be asked.
    Role* pDropped = pDB->getRoleByName(strDropped);

    // The result is true in each row, also when no role was made or deleted. What happened shows
    // only in the keys.
    QVERIFY(pQA->dropRoles({pDropped}, Qt::DropAction(eAction)));
    QCOMPARE(sortedRoleKeys(pDB), strListAfter);
    QCOMPARE(pDropped->isDeleted(), bDroppedDeleted);
    // Within one database a role may be moved without a question, unlike a move to another
    // database.
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestDrops::statusTextCounts()
{
    OrganizationDB* pSource = pFixture->source();
    QList<Item*> aListPersons;
    for (const char* szName : {"Ann Smith", "Bob Jones", "Cy Young", "Di Lane"})
        aListPersons.append(DropsFixture::person(pSource, QLatin1String(szName)));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_PERSONS, aListPersons, QPoint()));
    QStringList strListCounts;
    // Connected before the drop, because the texts replace one another while it runs and only the
    // last could be read afterwards.
    connect(pAppWin->statusBar(), &QStatusBar::messageChanged, this, [&strListCounts](const QString& strText) {
        // Other messages may pass through the same bar; only the counting ones are kept.
        if (strText.contains(QLatin1String(" out of ")))
            strListCounts.append(strText);
    });

    QVERIFY(pFixture->target()->dropThis(Qt::CopyAction));
    // The number tells how many persons are done before the next one is inserted, so four persons
    // give 0 to 3 and "4 out of 4" does not appear.
    QCOMPARE(strListCounts, (QStringList{QStringLiteral("Inserting persons... 0 out of 4"),
                                         QStringLiteral("Inserting persons... 1 out of 4"),
                                         QStringLiteral("Inserting persons... 2 out of 4"),
                                         QStringLiteral("Inserting persons... 3 out of 4")}));
    QCOMPARE(pFixture->target()->getPersons().count(), 4);
}

void TestDrops::unhandledModes_data()
{
    QTest::addColumn<int>("eMode");
    QTest::addColumn<QString>("strWarning");

    // The warning prints the mode as a number, 12 for DP_EMPTY and 19 for DP_UNUSED_19.
    // Renumbering the enum changes these texts.
    QTest::newRow("empty pool") << int(DP_EMPTY) << "Unhandled pDragPool->whatIsIn(): 12";
    QTest::newRow("a mode no sender sets") << int(DP_UNUSED_19) << "Unhandled pDragPool->whatIsIn(): 19";
    // An empty text means that no warning may be written.
    QTest::newRow("keywords, handled elsewhere") << int(DP_KEYWORDS) << QString();
}

void TestDrops::unhandledModes()
{
    QFETCH(int, eMode);
    QFETCH(QString, strWarning);
    OrganizationDB* pSource = pFixture->source();
    DragPool* pPool = pFixture->pool();
    Person* pAnn = DropsFixture::person(pSource, QStringLiteral("Ann Smith"));
    // Each mode is reached in its own way: clearing leaves the pool empty, insertKeywords sets the
    // keyword mode, and setItem takes whatever mode it is given.
    if (eMode == DP_EMPTY)
        pPool->clear();
    else if (eMode == DP_KEYWORDS)
        QVERIFY(pPool->insertKeywords(pSource, {QStringLiteral("Skills")}, QPoint()));
    else
        pPool->setItem(pSource, DRAG_POOL_MODE(eMode), pAnn, QPoint());
    // Makes sure the pool is in the wanted mode; otherwise the drop below would test a different
    // case.
    QCOMPARE(int(pPool->whatIsIn()), eMode);

    // Created just before the drop, so that it catches the warning and not the messages of the
    // set-up.
    LogCapture aLog;
    // A mode that the drop does not handle still gives true; apart from the log, nothing tells the
    // caller that no item was inserted.
    QVERIFY(pFixture->target()->dropThis(Qt::CopyAction));
    if (strWarning.isEmpty())
        QCOMPARE(aLog.countWarnings(QStringLiteral("Unhandled pDragPool->whatIsIn()")), 0);
    else
        QVERIFY2(aLog.contains(QStringLiteral("WARN"), strWarning), qPrintable(aLog.lines().join('\n')));
    // In the row with the unused mode Ann really lies in the pool, and even then no person may
    // arrive.
    QVERIFY(pFixture->target()->getPersons().isEmpty());
    QVERIFY(!pAnn->isDeleted());
}
