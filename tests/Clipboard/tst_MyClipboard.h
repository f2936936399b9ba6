/*
 * Copies items into a MyClipboard and checks what the copies keep, what they must not touch and
 * when they go away. A test creates sources in the fixture's first database, copies them, and then
 * asks the clipboard for its content or the copy for its source and the names of its former
 * groups. The paste tests are table driven: fillWith() puts one kind after another on the
 * clipboard, and a string of kind letters says which of them a place or card accepts. The last
 * tests take the source away, as a closed database or a forgotten item, and check that no pointer
 * to it remains.
 */
#pragma once
// The item clipboard: copies, relation names, paste tests, existence of
// the sources, and letting go of a closed database or a destroyed item.

#include "ClipboardFixture.h"
#include "LogCapture.h"
#include "MyClipboard/MyClipboard.h"
#include "TestSupport.h"

#include <QPointer>
#include <QtTest>

class TestMyClipboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClipboardFixture> pFixture;
    // Holds pointers to source items and to their database, both of which belong to the fixture.
    // It is therefore declared after the fixture and released before it.
    std::unique_ptr<MyClipboard> pClipboard;

    // Fills the clipboard with one copy of the kind named by the letter.
    void fillWith(QChar cKind)
    {
        // Every call creates a new source in the first database and replaces what was on the
        // clipboard, so loops can call it again and again. An unknown letter leaves the clipboard
        // as it was.
        ClipboardFixture& f = *pFixture;
        switch (cKind.toLatin1())
        {
        case 'P':
            pClipboard->copyItem(f.person(QStringLiteral("Ann"), QStringLiteral("Lee")));
            break;
        case 'R':
            pClipboard->copyItem(f.role(QStringLiteral("Tester")));
            break;
        case 'D':
            pClipboard->copyItem(f.department(QStringLiteral("Sales")));
            break;
        case 'W':
            pClipboard->copyItem(f.workgroup(QStringLiteral("Team")));
            break;
        case 'M':
            pClipboard->copyItem(f.material(QStringLiteral("Beamer")));
            break;
        default:
            break;
        }
    }

private slots:
    void init()
    {
        TestSupport::prompts().clear();
        pFixture = std::make_unique<ClipboardFixture>();
        pClipboard = std::make_unique<MyClipboard>();
    }
    void cleanup()
    {
        // The clipboard goes first, while the databases and sources its copies refer to still
        // exist.
        pClipboard.reset();
        pFixture.reset();
    }

    void copiesAreDetachedAndMarked()
    {
        ClipboardFixture& f = *pFixture;
        Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        Material* pBeamer = f.material(QStringLiteral("Beamer"));
        QVERIFY(pClipboard->copyPersons({pAnn}, f.first()));
        // The copy is a second object with a link back to its source. It belongs to no database,
        // so getOrgaDB() is null, and the clipboard remembers the source database instead.
        Person* pCopy = pClipboard->getFirstPerson();
        QVERIFY(pCopy && pCopy != pAnn);
        QVERIFY(pCopy->isClipboardCopy());
        QCOMPARE(pCopy->getClipboardSource(), static_cast<Item*>(pAnn));
        QVERIFY(pCopy->isSelected());
        QCOMPARE(pCopy->getOrgaDB(), static_cast<OrganizationDB*>(nullptr));
        QCOMPARE(pCopy->getFirstFullName(), QStringLiteral("Ann Lee"));
        QCOMPARE(pClipboard->getSourceOrgaDB(), f.first());
        // A copy leaves its source where it is.
        QVERIFY(!pAnn->isDeleted());
        QCOMPARE(f.first()->getPersonByFullName(QStringLiteral("Ann Lee"), true), pAnn);

        // The clipboard holds one kind at a time. Copying a material must empty the list of
        // persons, not just change the answer of whatIsIn().
        QVERIFY(pClipboard->copyItem(pBeamer));
        QCOMPARE(pClipboard->whatIsIn(), CIT_MATERIALS);
        QVERIFY(pClipboard->getPersons().isEmpty());
        QCOMPARE(pClipboard->getFirstMaterial()->getClipboardSource(), static_cast<Item*>(pBeamer));
    }

    void nextCopyDestroysTheOldOnes()
    {
        ClipboardFixture& f = *pFixture;
        QVERIFY(pClipboard->copyPersons(
            {f.person(QStringLiteral("Ann"), QStringLiteral("Lee")), f.person(QStringLiteral("Bob"), QStringLiteral("Ray"))},
            f.first()));
        // A QPointer turns null when its object is destroyed. The checks below thus prove that the
        // old copies were deleted, not merely taken off the list, and can do so without touching
        // freed memory.
        const QPointer<Item> pFirstCopy = pClipboard->getPersons().at(0);
        const QPointer<Item> pSecondCopy = pClipboard->getPersons().at(1);
        QCOMPARE(pClipboard->whatIsIn(), CIT_PERSONS);
        QVERIFY(pClipboard->copyDepartments({f.department(QStringLiteral("Sales"))}, f.first()));
        QCOMPARE(pClipboard->whatIsIn(), CIT_DEPARTMENTS);
        QVERIFY(pFirstCopy.isNull());
        QVERIFY(pSecondCopy.isNull());
        // Departments can be pasted into the person table too, so the answer stays true after the
        // change of content. Only clear() makes even CF_ANYWHERE say no.
        QVERIFY(pClipboard->canSatisfyThis(CF_PERSON_TABLE));
        pClipboard->clear();
        QCOMPARE(pClipboard->whatIsIn(), CIT_NOTHING);
        QVERIFY(!pClipboard->canSatisfyThis(CF_ANYWHERE));
    }

    void whatIsIn_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<int>("iContent");
        QTest::newRow("persons") << "P" << int(CIT_PERSONS);
        QTest::newRow("roles") << "R" << int(CIT_ROLES);
        QTest::newRow("workgroups") << "W" << int(CIT_WORKGROUPS);
        QTest::newRow("departments") << "D" << int(CIT_DEPARTMENTS);
        QTest::newRow("material resources") << "M" << int(CIT_MATERIALS);
        QTest::newRow("nothing") << "" << int(CIT_NOTHING);
    }

    void whatIsIn()
    {
        QFETCH(QString, strKind);
        QFETCH(int, iContent);
        // The row "nothing" has an empty letter. It tests the untouched clipboard, and at(0) must
        // not be called on an empty string.
        if (!strKind.isEmpty())
            fillWith(strKind.at(0));
        QCOMPARE(int(pClipboard->whatIsIn()), iContent);
    }

    // The second column is a set of kind letters whose order has no meaning. "DPM" for the
    // department table says yes to departments, persons and materials and no to roles and
    // workgroups. The last row uses a number that is no place, so its set is empty and every kind
    // must be refused.
    void pasteTestByPlace_data()
    {
        QTest::addColumn<int>("iFocus");
        QTest::addColumn<QString>("strSatisfiedBy");
        QTest::newRow("department table") << int(CF_DEPARTMENT_TABLE) << "DPM";
        QTest::newRow("department graph") << int(CF_DEPARTMENT_GRAPH) << "D";
        QTest::newRow("workgroup table") << int(CF_WORKGROUP_TABLE) << "WPM";
        QTest::newRow("workgroup graph") << int(CF_WORKGROUP_GRAPH) << "W";
        QTest::newRow("person table") << int(CF_PERSON_TABLE) << "PRWD";
        QTest::newRow("role table") << int(CF_ROLE_TABLE) << "RP";
        QTest::newRow("material table") << int(CF_MATERIAL_TABLE) << "MWD";
        QTest::newRow("anywhere") << int(CF_ANYWHERE) << "PRDWM";
        QTest::newRow("department box") << int(CF_DEPARTMENT_BOX) << "PMD";
        QTest::newRow("workgroup box") << int(CF_WORKGROUP_BOX) << "PMW";
        QTest::newRow("business card") << int(CF_BUSINESS_CARD) << "RW";
        QTest::newRow("item graph card menu") << int(CF_ITEM_GRAPH_BUSINESS_CARD_MENU) << "PRDWM";
        QTest::newRow("no such place") << 13 << "";
    }

    void pasteTestByPlace()
    {
        QFETCH(int, iFocus);
        QFETCH(QString, strSatisfiedBy);
        // An empty clipboard satisfies no place at all, not even CF_ANYWHERE. This has to come
        // before the loop, which fills the clipboard for the rest of the test.
        QVERIFY(!pClipboard->canSatisfyThis(CLIPBOARD_FOCUS(iFocus)));
        for (const QChar cKind : QStringLiteral("PRDWM"))
        {
            fillWith(cKind);
            // Opened after the copy, so it records the paste test alone. No place in the table may
            // log anything, the invalid number included; the one place that does has its own test
            // below.
            LogCapture aLog;
            QVERIFY2(pClipboard->canSatisfyThis(CLIPBOARD_FOCUS(iFocus)) == strSatisfiedBy.contains(cKind),
                     qPrintable(QStringLiteral("content ") + cKind));
            QCOMPARE(aLog.count(), 0);
        }
    }

    void itemGraphCardPlaceWarns()
    {
        fillWith(QLatin1Char('P'));
        LogCapture aLog;
        // Asked twice on purpose: the warning is expected for each call, not only for the first.
        // The person on the clipboard rules out that the refusal comes from missing content.
        QVERIFY(!pClipboard->canSatisfyThis(CF_ITEM_GRAPH_BUSINESS_CARD));
        QVERIFY(!pClipboard->canSatisfyThis(CF_ITEM_GRAPH_BUSINESS_CARD));
        const QString strWarning =
            QStringLiteral("Business cards in item graph should be queried by canSatisfyThis( Item* )");
        QCOMPARE(aLog.warnings(), (QStringList{strWarning, strWarning}));
    }

    // A card stands for an item, so its set follows from the item's kind. A person card takes the
    // groups a person can join, R, W and D, while a role card takes persons only.
    void pasteTestByCard_data()
    {
        QTest::addColumn<QString>("strCardKind");
        QTest::addColumn<QString>("strSatisfiedBy");
        QTest::newRow("person card") << "P" << "RWD";
        QTest::newRow("material card") << "M" << "WD";
        QTest::newRow("workgroup card") << "W" << "PMW";
        QTest::newRow("department card") << "D" << "PMD";
        QTest::newRow("role card") << "R" << "P";
    }

    void pasteTestByCard()
    {
        QFETCH(QString, strCardKind);
        QFETCH(QString, strSatisfiedBy);
        ClipboardFixture& f = *pFixture;
        Item* pCard = nullptr;
        switch (strCardKind.at(0).toLatin1())
        {
        case 'P':
            pCard = f.person(QStringLiteral("Card"), QStringLiteral("Holder"));
            break;
        case 'M':
            pCard = f.material(QStringLiteral("Card"));
            break;
        case 'W':
            pCard = f.workgroup(QStringLiteral("Card"));
            break;
        case 'D':
            pCard = f.department(QStringLiteral("Card"));
            break;
        default:
            pCard = f.role(QStringLiteral("Card"));
            break;
        }
        // The card stays the same while the content changes. The sources made by fillWith() have
        // other names than "Card", so no card is tested against its own copy.
        for (const QChar cKind : QStringLiteral("PRDWM"))
        {
            fillWith(cKind);
            QVERIFY2(pClipboard->canSatisfyThis(pCard) == strSatisfiedBy.contains(cKind),
                     qPrintable(QStringLiteral("content ") + cKind));
        }
    }

    void pasteTestByCardOfUnknownKind()
    {
        // Filled first so that neither refusal can be put down to an empty clipboard.
        fillWith(QLatin1Char('P'));
        Item aOdd(QStringLiteral("odd"), ORGA_ITEM_TYPE(6), nullptr);
        LogCapture aLog;
        QVERIFY(!pClipboard->canSatisfyThis(&aOdd));
        // The cast selects the overload that takes an item. A null item is a warning here, whereas
        // copyItem() reports it as an error.
        QVERIFY(!pClipboard->canSatisfyThis(static_cast<Item*>(nullptr)));
        QCOMPARE(aLog.warnings(),
                 (QStringList{QStringLiteral("Unhandled ORGA_ITEM_xxx: 6"), QStringLiteral("pItem is NULL")}));
    }

    void copyItemRefusals()
    {
        Item aDummyRole(QPixmap(), ORGA_ITEM_DUMMY_ROLE, Qt::white, Qt::black, QStringLiteral("Node"), QStringList(),
                        pFixture->first(), -1);
        LogCapture aLog;
        QVERIFY(!pClipboard->copyItem(nullptr));
        QVERIFY(!pClipboard->copyItem(&aDummyRole));
        // Both refusals are errors, in the order of the calls, and neither may leave a half-filled
        // clipboard behind, which the check of whatIsIn() makes sure of.
        QCOMPARE(aLog.errors(),
                 (QStringList{QStringLiteral("pItem is NULL"), QStringLiteral("Unhandled ORGA_ITEM_TYPE: 7")}));
        QCOMPARE(pClipboard->whatIsIn(), CIT_NOTHING);
    }

    void sourcesExist()
    {
        ClipboardFixture& f = *pFixture;
        // With nothing copied there is nothing missing, so the answer is true. The same rule makes
        // the material check below true even for the second database, to which nothing was ever
        // copied.
        QVERIFY(pClipboard->doAllPersonsExist(f.first()));
        Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Ray"));
        QVERIFY(pClipboard->copyPersons({pAnn, pBob}, f.first()));
        QVERIFY(pClipboard->doAllPersonsExist(f.first()));
        QVERIFY(!pClipboard->doAllPersonsExist(f.second()));
        QVERIFY(pClipboard->doAllMaterialsExist(f.second())); // empty list
        // Bob is marked deleted but not destroyed, and that is enough for his copy to count as
        // without a source. Copies keep the order of the list they were made from, so index 0 is
        // Ann and index 1 is Bob; one missing source makes the answer for all of them false.
        pBob->setDeleted();
        QVERIFY(pClipboard->doesItemExistInThisDatabase(pClipboard->getPersons().at(0), f.first()));
        QVERIFY(!pClipboard->doesItemExistInThisDatabase(pClipboard->getPersons().at(1), f.first()));
        QVERIFY(!pClipboard->doAllPersonsExist(f.first()));
    }

    void personRelationNames()
    {
        ClipboardFixture& f = *pFixture;
        Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        Workgroup* pX = f.workgroup(QStringLiteral("X"));
        Workgroup* pY = f.workgroup(QStringLiteral("Y"));
        Workgroup* pZ = f.workgroup(QStringLiteral("Z"));
        Department* pSales = f.department(QStringLiteral("Sales"));
        Role* pTester = f.role(QStringLiteral("Tester"));
        // The first flag makes the person a manager: it is false for X and Y and true for Z, and
        // only Z turns up in the list of managed workgroups.
        QVERIFY(pAnn->addToWorkgroup(pX, false, true, false));
        QVERIFY(pAnn->addToWorkgroup(pY, false, true, false));
        QVERIFY(pAnn->addToWorkgroup(pZ, true, true, false));
        QVERIFY(pAnn->addToDepartment(pSales, false, true, false, false));
        QVERIFY(pAnn->addToRole(pTester, true));
        // The relations are taken over as names only. That way a paste can look for groups of the
        // same name later without the copy holding pointers to the real ones.
        QVERIFY(pClipboard->copyItem(pAnn));
        Person* pCopy = pClipboard->getFirstPerson();
        // A manager is a member too; the managed list has the managed one only.
        QStringList strListWorkgroups = pCopy->getClpBdWorkgroups();
        // Sorted because the order of the names is not part of what is tested.
        strListWorkgroups.sort();
        QCOMPARE(strListWorkgroups, (QStringList{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}));
        QCOMPARE(pCopy->getClpBdManagerOfWorkgroups(), QStringList{QStringLiteral("Z")});
        QCOMPARE(pCopy->getClpBdRoles(), QStringList{QStringLiteral("Tester")});
        QCOMPARE(pCopy->getClpBdDepartments().size(), 1);
        // Tested with contains(), so the entry may carry more than the bare department name.
        QVERIFY(pCopy->getClpBdDepartments().first().contains(QStringLiteral("Sales")));
        QVERIFY(pCopy->getClpBdManagerOfDepartments().isEmpty());
        // The copy is in no group, and no group lists it.
        QVERIFY(pCopy->getWorkgroups().isEmpty());
        QVERIFY(!pX->getMembers().hasMember(pCopy));
    }

    void workgroupCopiesLinkAmongThemselves()
    {
        ClipboardFixture& f = *pFixture;
        Workgroup* pA = f.workgroup(QStringLiteral("A"));
        Workgroup* pB = f.workgroup(QStringLiteral("B"));
        QVERIFY(pB->insertParentWorkgroup(pA, false));
        // Parent and child are copied together, so the copy of B must hang below the copy of A and
        // not below A itself. Lists keep the order of the call, which gives index 0 for A and 1
        // for B.
        QVERIFY(pClipboard->copyWorkgroups({pA, pB}, f.first()));
        Workgroup* pCopyA = qobject_cast<Workgroup*>(pClipboard->getWorkgroups().at(0));
        Workgroup* pCopyB = qobject_cast<Workgroup*>(pClipboard->getWorkgroups().at(1));
        QCOMPARE(pCopyB->getParentWorkgroups(), QList<Item*>{pCopyA});
        QVERIFY(pCopyA->getParentWorkgroups().isEmpty());

        QVERIFY(pClipboard->copyWorkgroups({pB}, f.first()));
        Workgroup* pOnlyB = pClipboard->getFirstWorkgroup();
        // With the parent left out there is no copy to link to. The parent list is empty, and the
        // name "A" is all that remains of the relation.
        QVERIFY(pOnlyB->getParentWorkgroups().isEmpty());
        QCOMPARE(pOnlyB->getClpBdParentWorkgroups(), QStringList{QStringLiteral("A")});
        // The source keeps its parent.
        QCOMPARE(pB->getParentWorkgroups(), QList<Item*>{pA});
    }

    void relinkSurvivesAMissingCopy()
    {
        // A gap in the copies (an entry that is no workgroup) must not shift
        // the parents of the copies behind it.
        ClipboardFixture& f = *pFixture;
        Workgroup* pA = f.workgroup(QStringLiteral("A"));
        Workgroup* pB = f.workgroup(QStringLiteral("B"));
        Workgroup* pC = f.workgroup(QStringLiteral("C"));
        QVERIFY(pC->insertParentWorkgroup(pB, false));
        Person* pStray = f.person(QStringLiteral("Not"), QStringLiteral("Aworkgroup"));
        LogCapture aLog;
        // The person at position 0 yields no copy, so A, B and C sit at 1, 2 and 3 in the sources
        // but at 0, 1 and 2 in the copies. C's parent B has source position 2; used as an index
        // into the copies that would hit C itself. The call reports the stray entry with false but
        // keeps the three good copies.
        QVERIFY(!pClipboard->copyWorkgroups({pStray, pA, pB, pC}, f.first()));
        QCOMPARE(pClipboard->getWorkgroups().size(), 3);
        Workgroup* pCopyB = qobject_cast<Workgroup*>(pClipboard->getWorkgroups().at(1));
        Workgroup* pCopyC = qobject_cast<Workgroup*>(pClipboard->getWorkgroups().at(2));
        QCOMPARE(pCopyB->getClipboardSource(), static_cast<Item*>(pB));
        QCOMPARE(pCopyC->getParentWorkgroups(), QList<Item*>{pCopyB});
    }

    void departmentCopiesLinkAmongThemselves()
    {
        ClipboardFixture& f = *pFixture;
        Department* pTop = f.department(QStringLiteral("Top"));
        Department* pSales = f.department(QStringLiteral("Sales"), pTop);
        Department* pNorth = f.department(QStringLiteral("North"), pSales);
        // Top is left out on purpose. North finds its parent among the copies, while Sales becomes
        // a root whose former parent survives only as text.
        QVERIFY(pClipboard->copyDepartments({pSales, pNorth}, f.first()));
        Department* pCopySales = qobject_cast<Department*>(pClipboard->getDepartments().at(0));
        Department* pCopyNorth = qobject_cast<Department*>(pClipboard->getDepartments().at(1));
        QCOMPARE(pCopyNorth->getParentDepartment(), pCopySales);
        QCOMPARE(pCopySales->getParentDepartment(), static_cast<Department*>(nullptr));
        QVERIFY(pCopySales->getClpBdParentDepartment().contains(QStringLiteral("Top")));
        QCOMPARE(pCopySales->getClpBdSubDepartments(), QStringList{QStringLiteral("North")});
        // The sources keep their tree.
        QCOMPARE(pNorth->getParentDepartment(), pSales);
        QCOMPARE(pSales->getParentDepartment(), pTop);
        QCOMPARE(pSales->getSubDepartments().getDepartmentNames(), QStringList{QStringLiteral("North")});
    }

    void departmentCopyLeavesTheSourceOrderAlone()
    {
        // B is placed to the right of A by name; copying A must not move B.
        ClipboardFixture& f = *pFixture;
        Department* pTop = f.department(QStringLiteral("Top"));
        Department* pA = f.department(QStringLiteral("A"), pTop);
        // Built by hand rather than through f.department(), because the left neighbour has to be
        // set before the department gets its parent.
        Department* pB = f.keep(new Department(f.first(), QStringLiteral("B"), QString()));
        f.first()->insertDepartmentSorted(pB, false, false);
        // As a load places it: by the left neighbour's name read from the record.
        f.first()->bLoading = true;
        // The neighbour must be known before setParentDepartment(), which uses it to find the
        // place among the siblings. The loading flag is set back right after, so that the copy
        // below runs in the normal state.
        pB->setLeftNeighbourAttributes(QStringLiteral("A"), QString());
        QVERIFY(pB->setParentDepartment(pTop, -1));
        f.first()->bLoading = false;
        const QStringList strListOrder = pTop->getSubDepartments().getDepartmentNames();
        // Makes sure the setup itself gave A, B. Without this the later comparisons could hold for
        // an order that was wrong from the start.
        QCOMPARE(strListOrder, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // Setting up B may have marked it as changed. Resetting the mark here means that a dirty B
        // at the end can only come from the copying.
        pB->resetDirty();
        QVERIFY(pClipboard->copyItem(pA));
        QCOMPARE(pTop->getSubDepartments().getDepartmentNames(), strListOrder);
        QCOMPARE(pB->getLeftNeighbourName(), QStringLiteral("A"));
        QVERIFY(!pB->isDirty());
        // Destroying the copy of A must not disturb the siblings either, so the order is compared
        // once more.
        pClipboard->clear();
        QCOMPARE(pTop->getSubDepartments().getDepartmentNames(), strListOrder);
    }

    void closedDatabaseLeavesNoPointers()
    {
        ClipboardFixture& f = *pFixture;
        Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        QVERIFY(pClipboard->copyItem(pAnn));
        // Another database closing changes nothing.
        pClipboard->forgetDatabase(f.second());
        QCOMPARE(pClipboard->getFirstPerson()->getClipboardSource(), static_cast<Item*>(pAnn));
        // The copied person outlives its database: it stays on the clipboard, but its source and
        // the source database become null. The existence check then says no, because the list is
        // not empty and its only entry has no source.
        pClipboard->forgetDatabase(f.first());
        Person* pCopy = pClipboard->getFirstPerson();
        QVERIFY(pCopy);
        QCOMPARE(pCopy->getClipboardSource(), static_cast<Item*>(nullptr));
        QCOMPARE(pClipboard->getSourceOrgaDB(), static_cast<OrganizationDB*>(nullptr));
        QVERIFY(!pClipboard->doAllPersonsExist(f.first()));
        // Copies of groups live in their database: they go with it.
        QVERIFY(pClipboard->copyItem(f.department(QStringLiteral("Sales"))));
        // Held in a QPointer since the copy is expected to be destroyed by the next call, and a
        // plain pointer could not show that.
        const QPointer<Item> pDepartmentCopy = pClipboard->getFirstDepartment();
        pClipboard->forgetDatabase(f.first());
        QVERIFY(pDepartmentCopy.isNull());
        QCOMPARE(pClipboard->whatIsIn(), CIT_NOTHING);
    }

    void followsTheSourceDatabase()
    {
        // The database says when it frees its items; the clipboard lets go
        // by itself, whoever closes the database.
        ClipboardFixture& f = *pFixture;
        Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        QVERIFY(pClipboard->copyItem(pAnn));
        // The signal is sent by hand and no item is really freed, so the sources can still be
        // compared afterwards. The first signal names the other database and must have no effect.
        emit f.second()->itemsAboutToBeFreed(f.second());
        QCOMPARE(pClipboard->getFirstPerson()->getClipboardSource(), static_cast<Item*>(pAnn));
        emit f.first()->itemsAboutToBeFreed(f.first());
        QCOMPARE(pClipboard->getFirstPerson()->getClipboardSource(), static_cast<Item*>(nullptr));
        QCOMPARE(pClipboard->getSourceOrgaDB(), static_cast<OrganizationDB*>(nullptr));

        auto pExtra = std::make_unique<OrganizationDB>(nullptr, nullptr, true, true);
        // An empty list still records the source database. This ties the clipboard to pExtra
        // without any copies, so the test covers the database pointer alone.
        QVERIFY(pClipboard->copyPersons(QList<Item*>(), pExtra.get()));
        QCOMPARE(pClipboard->getSourceOrgaDB(), pExtra.get());
        // No signal is sent by hand this time: destroying the database must by itself make the
        // clipboard drop its pointer.
        pExtra.reset();
        QCOMPARE(pClipboard->getSourceOrgaDB(), static_cast<OrganizationDB*>(nullptr));
    }

    void destroyedItemIsForgotten()
    {
        ClipboardFixture& f = *pFixture;
        Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Ray"));
        QVERIFY(pClipboard->copyPersons({pAnn, pBob}, f.first()));
        // Called directly, Bob himself is not destroyed. His copy stays on the clipboard and keeps
        // its position, only its link to the source is cut, and Ann's link is left alone.
        pClipboard->forgetItem(pBob);
        QCOMPARE(pClipboard->getPersons().size(), 2);
        QCOMPARE(pClipboard->getPersons().at(0)->getClipboardSource(), static_cast<Item*>(pAnn));
        QCOMPARE(pClipboard->getPersons().at(1)->getClipboardSource(), static_cast<Item*>(nullptr));
        // One copy without a source is enough for the answer to be false, even though Ann still
        // exists.
        QVERIFY(!pClipboard->doAllPersonsExist(f.first()));
    }
};
