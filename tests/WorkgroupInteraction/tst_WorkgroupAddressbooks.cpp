/*
 * Drops persons and workgroups from an address book onto the workgroup graph and checks what is
 * imported and where it lands. Each test builds a small address book, looks up the keys of its
 * entries by query and puts them into the drag pool. It then sends internal drag events, which
 * carry no data themselves, so the pool has to be filled first. What arrives is checked in the
 * database as well as in the boxes.
 */
#include "tst_WorkgroupAddressbooks.h"

#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "SampleAddressBook.h"
#include "WorkgroupInteractionFixture.h"

#include "../support/TestSupport.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Dialogs/DlgTakeDepartmentFromHierID.h"

#include <QtTest>

using SampleAddressBook::personNamed;

void TestWorkgroupAddressbooks::init()
{
    // The store, the mapping directory and the answer about departments are shared by all tests
    // here, so each test sets them anew.
    NotesStoreTest::reset();
    DBMapper::setMappingFileDirectory(SampleAddressBook::sourceFile(QStringLiteral("Filters")));
    // Departments are not derived from the hierarchical names here.
    OrganizationDB::setEvaluateHierID(DlgTakeDepartmentFromHierID::ANSWER_NEVER);
}

void TestWorkgroupAddressbooks::cleanup()
{
    // Both settings are static and outlive the fixture, so they are put back for whatever runs
    // next.
    OrganizationDB::setEvaluateHierID(7);
    DBMapper::setMappingFileDirectory(QString());
}

void TestWorkgroupAddressbooks::personsByHalves_data()
{
    // y from the box's top; -1 is exactly half its height, a negative value
    // counts from its bottom.
    QTest::addColumn<int>("iY");
    QTest::addColumn<bool>("bMembers");
    QTest::newRow("upper half: the first becomes manager") << 8 << false;
    QTest::newRow("lower half: all become members") << -8 << true;
    QTest::newRow("exactly half: members, as highlighted") << -1 << true;
}

void TestWorkgroupAddressbooks::personsByHalves()
{
    QFETCH(int, iY);
    QFETCH(bool, bMembers);
    WorkgroupInteractionFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), nullptr, QPoint(100, 100));
    f.graph();
    NotesDatabaseFixture aNotes(QStringLiteral("wg-addressbook"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), SampleAddressBook::description()));
    // The keys come from the address book just built, so they can be looked up only after build().
    const QStringList strListKeys{
        SampleAddressBook::keyOf(f.pool(), QStringLiteral("SELECT LastName = \"Albrecht\""), DATA_SET_PERSON),
        SampleAddressBook::keyOf(f.pool(), QStringLiteral("SELECT LastName = \"Berg\""), DATA_SET_PERSON)};
    // A key that was not found stops the test here, and the message shows both keys.
    QVERIFY2(!strListKeys.contains(QString()), qPrintable(strListKeys.join(QLatin1Char('|'))));
    QVERIFY(f.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_PERSONS,
                                    {QStringLiteral("Albrecht, Anna"), QStringLiteral("Berg, Bo")}, strListKeys,
                                    QPoint()));
    const int iHeight = f.box(pA)->getSize().height();
    // For a box 60 high, 8 stays 8, -8 becomes 52 and -1 becomes 30. So -1 cannot be used for the
    // row just above the bottom.
    const int y = iY == -1 ? iHeight >> 1 : (iY < 0 ? iHeight + iY : iY);
    const QPoint aPoint = f.inBox(pA, QPoint(4, y));

    QVERIFY(f.dragEnter(aPoint, true));
    QVERIFY(f.dragMove(aPoint, true));
    // The highlight during the move tells what the drop will do: lit for the manager's place, dark
    // for members. The exact middle already belongs to the members.
    QCOMPARE(f.box(pA)->isManagerRectHighlighted(), !bMembers);
    QVERIFY(f.drop(aPoint, true));
    // The persons are imported without a question.
    QCOMPARE(TestSupport::prompts().count(), 0);

    Person* pAnna = personNamed(f.db(), QStringLiteral("Anna Albrecht"));
    Person* pBo = personNamed(f.db(), QStringLiteral("Bo Berg"));
    QVERIFY(pAnna);
    QVERIFY(pAnna->isNew());
    QVERIFY(f.tile(pA, pAnna));
    if (bMembers)
    {
        QVERIFY(pBo);
        QVERIFY(!pA->getManager());
        QVERIFY(pA->getMembers().hasMember(pAnna));
        QVERIFY(pA->getMembers().hasMember(pBo));
        QVERIFY(f.tile(pA, pBo));
    }
    else
    {
        // Only the first entry is imported for the manager's place.
        QCOMPARE(pA->getManager(), pAnna);
        // Bo must not be in the database at all, not merely missing from the workgroup.
        QVERIFY(!pBo);
    }
    // The drop has to clear the highlight that the move set.
    QVERIFY(!f.box(pA)->isManagerRectHighlighted());
}

void TestWorkgroupAddressbooks::workgroupsOnTheCanvasByKey()
{
    WorkgroupInteractionFixture f;
    // A workgroup already stands at (100,100), so the drop at (500,400) meets empty canvas.
    f.workgroup(QStringLiteral("A"), nullptr, QPoint(100, 100));
    f.graph();
    NotesDatabaseFixture aNotes(QStringLiteral("wg-addressbook-groups"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), SampleAddressBook::description()));
    const QString strKey = SampleAddressBook::keyOf(f.pool(), QStringLiteral("SELECT ListName = \"Sales team\""),
                                                    DATA_SET_WORKGROUP);
    QVERIFY(!strKey.isEmpty());
    QVERIFY(f.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_WORKGROUPS, {QStringLiteral("Sales team")}, {strKey},
                                    QPoint()));
    // None of its members is in this database: the import says so once.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    // The drop comes without an enter or a move before it.
    QVERIFY(f.drop(f.zoomed(QPoint(500, 400)), true));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Importing Workgroup..."));

    Workgroup* pSales = f.db()->getWorkgroupByName(QStringLiteral("Sales team"));
    QVERIFY(pSales);
    QVERIFY(pSales->isNew());
    WorkgroupControl* pBox = f.box(pSales);
    QVERIFY(pBox);
    const QSize aSize = pBox->getSize();
    // The drop point becomes the centre of the new box. A box of 120 x 60 would stand at
    // (440,370); for odd sizes the half is rounded down.
    QCOMPARE(pBox->getPosition(), QPoint(500, 400) - QPoint(aSize.width() >> 1, aSize.height() >> 1));
    QVERIFY(pSales->isSelected());
}
