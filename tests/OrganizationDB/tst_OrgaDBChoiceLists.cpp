/*
 * Checks the choices a database offers for status labels, workgroup and material types, companies
 * and colours, and also how selections and item counts behave. Most tests ask for a value by
 * number and by label and then let the database fill a list or combo box. Unknown values are
 * tested for their fallback and for the log entry they leave. Tests that need persons, roles or
 * workgroups use ItemsFixture; the others work on an empty OrgaDBFixture.
 */
#include "tst_OrgaDBChoiceLists.h"

#include "../Items/ItemsFixture.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "OrgaDBFixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QtTest>

// Each test and data row starts with default settings and an empty prompt record.
void TestOrgaDBChoiceLists::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// An empty strWarning demands that nothing at all is logged. Status -1 stands for "none" and gives
// an empty label silently, while 4 gives an empty label with a warning.
void TestOrgaDBChoiceLists::builtInStatusLabels_data()
{
    QTest::addColumn<int>("iStatus");
    QTest::addColumn<int>("eSex");
    QTest::addColumn<QString>("strLabel");
    QTest::addColumn<QString>("strWarning");
    QTest::newRow("former member") << 0 << int(SEX_FEMALE) << QStringLiteral("former member") << QString();
    QTest::newRow("employee") << 1 << int(SEX_MALE) << QStringLiteral("employee") << QString();
    // A sex value outside the handled ones is logged but does not cost the label.
    QTest::newRow("contractor, odd sex") << 2 << 5 << QStringLiteral("contractor")
                                         << QStringLiteral("Unhandled eSex: 5");
    QTest::newRow("unknown status") << 4 << 0 << QString() << QStringLiteral("Unknown person status: 4");
    QTest::newRow("no status") << -1 << 0 << QString() << QString();
}

void TestOrgaDBChoiceLists::builtInStatusLabels()
{
    QFETCH(int, iStatus);
    QFETCH(int, eSex);
    QFETCH(QString, strLabel);
    QFETCH(QString, strWarning);
    OrgaDBFixture aFixture;
    QVERIFY(aFixture.db()->hasDefaultPersonStatusLabels());
    LogCapture aLog;
    QCOMPARE(aFixture.db()->getPersonStatusLabel(iStatus, static_cast<ENUM_SEX>(eSex), false), strLabel);
    if (strWarning.isEmpty())
        QCOMPARE(aLog.warnings().count(), 0);
    else
        QVERIFY(aLog.contains(QStringLiteral("WARN"), strWarning));
}

void TestOrgaDBChoiceLists::statusLabelsOfNotesDatabase()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // Without a "Status" setting: the three built-in labels, sorted by label.
    pDB->setInterfaceType(INTF_NOTES);
    // Each entry holds the label, " | " and the status number. Sorting goes by the label, so the
    // numbers come out as 2, 1, 0.
    QCOMPARE(pDB->getPersonStatusLabels(), QStringList({QStringLiteral("contractor | 2"),
                                                        QStringLiteral("employee | 1"),
                                                        QStringLiteral("former member | 0")}));
    QVERIFY(pDB->hasDefaultPersonStatusLabels());
    QComboBox aBox;
    aBox.addItem(QStringLiteral("kept"));
    QVERIFY(pDB->addPersonStatusLabels(&aBox));
    // The filler appends and does not clear the box: one entry from before plus three labels makes
    // four. The box shows the label without its number.
    QCOMPARE(aBox.count(), 4);
    QCOMPARE(aBox.itemText(1), QStringLiteral("contractor"));
    LogCapture aLog;
    QVERIFY(!pDB->addPersonStatusLabels(nullptr));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pBox is NULL")));
    // An unknown back end logs and has no labels.
    pDB->setInterfaceType(INTF_UNKNOWN);
    // The entry is already there before any label is asked for, so setInterfaceType itself logs
    // the unknown type.
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Unhandled database type: 99")));
    QVERIFY(pDB->getPersonStatusLabels().isEmpty());
}

// The status label is matched without regard to case, and -1 means that no status has this label.
// Zero cannot serve for that, as it is the status of a former member.
void TestOrgaDBChoiceLists::statusFromLabel()
{
    OrgaDBFixture aFixture;
    QCOMPARE(aFixture.db()->getPersonStatusFromLabel(QStringLiteral("EMPLOYEE")), 1);
    QCOMPARE(aFixture.db()->getPersonStatusFromLabel(QStringLiteral("former member")), 0);
    QCOMPARE(aFixture.db()->getPersonStatusFromLabel(QStringLiteral("boss")), -1);
}

void TestOrgaDBChoiceLists::workgroupTypes()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    QCOMPARE(pDB->countGroupTypes(), 6);
    QCOMPARE(pDB->getWorkgroupTypeDisplayString(4), QStringLiteral("Server list group"));
    QCOMPARE(pDB->getWorkgroupTypeFromDisplayString(QStringLiteral("Access list group")), 2);
    // Unlike status labels, type names must match in case. A name that is not found gives 0 and
    // not -1.
    QCOMPARE(pDB->getWorkgroupTypeFromDisplayString(QStringLiteral("access list group")), 0);
    QCOMPARE(pDB->getWorkgroupTypeDisplayStrings().first(), QStringLiteral("Multi-purpose group"));
    LogCapture aLog;
    // An unknown type number is shown as its digits, so the user still sees something, and a
    // warning is logged.
    QCOMPARE(pDB->getWorkgroupTypeDisplayString(12), QStringLiteral("12"));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("iWorkgroupType cannot be found: 12")));
}

void TestOrgaDBChoiceLists::workgroupTypesFromMappingFile()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // The file's list replaces the six built-in types. "Broken|x" is dropped because x is not a
    // number, which leaves type 7 alone.
    QVERIFY(aFixture.useMapper({QStringLiteral("ViewWorkgroups=(Groups)"), QStringLiteral("[NoteWorkgroup]"),
                                QStringLiteral("GroupTypes=Team|7, Broken|x")}));
    QCOMPARE(pDB->getWorkgroupTypes().keys(), QList<int>({7}));
    QCOMPARE(pDB->getWorkgroupTypeDisplayString(7), QStringLiteral("Team"));
    // The multi-purpose type is always known by its built-in name.
    QCOMPARE(pDB->getWorkgroupTypeDisplayString(99), QStringLiteral("Multi-purpose group"));
    QVERIFY(aFixture.useMapper({QStringLiteral("ViewWorkgroups=(Groups)"), QStringLiteral("[NoteWorkgroup]"),
                                QStringLiteral("GroupTypes=Broken|x")}));
    // With no usable entry left the list is empty; the built-in types do not step in.
    QCOMPARE(pDB->countGroupTypes(), 0);
}

void TestOrgaDBChoiceLists::workgroupTypeFillers()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    aItems.workgroup(QStringLiteral("Mailers"), 1);
    QListWidget aList;
    aList.addItem(QStringLiteral("old"));
    // This filler replaces the content: "old" is gone and the count is exactly the six types. The
    // true adds a number in brackets to each text, and the false used for the combo box below
    // leaves the plain name.
    QVERIFY(pDB->addWorkgroupTypes(&aList, true));
    QCOMPARE(aList.count(), 6);
    QCOMPARE(aList.item(0)->text(), QStringLiteral("Multi-purpose group (0)"));
    QCOMPARE(aList.item(1)->text(), QStringLiteral("Mailing list group (1)"));
    QComboBox aBox;
    QVERIFY(pDB->addWorkgroupTypes(&aBox, false));
    QCOMPARE(aBox.itemText(5), QStringLiteral("Project specific group"));
}

void TestOrgaDBChoiceLists::materialTypes()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    QComboBox aBox;
    QVERIFY(pDB->addMaterialTypes(&aBox));
    QCOMPARE(aBox.count(), 4);
    QCOMPARE(aBox.itemText(0), QStringLiteral("Unknown"));
    QCOMPARE(aBox.itemText(3), QStringLiteral("Online Meeting"));
    // Material labels are matched with case as well, and a label without a match gives 0.
    QCOMPARE(pDB->getMaterialTypeFromLabel(QStringLiteral("Room")), 1);
    QCOMPARE(pDB->getMaterialTypeFromLabel(QStringLiteral("room")), 0);
    // A type number without a label gives an empty string, not the digits that workgroup types
    // fall back to.
    QVERIFY(pDB->getMaterialTypeLabel(9).isEmpty());
}

// The company added twice is listed once, and the box is sorted: Acme comes before Zeta although
// it was added later.
void TestOrgaDBChoiceLists::companies()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->addCompany(QStringLiteral("Zeta"));
    pDB->addCompany(QStringLiteral("Acme"));
    pDB->addCompany(QStringLiteral("Zeta"));
    QComboBox aBox;
    QVERIFY(pDB->addCompanies(&aBox));
    QCOMPARE(aBox.count(), 2);
    QCOMPARE(aBox.itemText(0), QStringLiteral("Acme"));
}

// Department and workgroup colours are collected separately, and a colour added again is not
// stored twice.
void TestOrgaDBChoiceLists::colours()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->addDepartmentColor(Qt::red);
    pDB->addDepartmentColor(Qt::red);
    pDB->addWorkgroupColor(Qt::blue);
    QCOMPARE(pDB->getDepartmentColors().count(), 1);
    QCOMPARE(pDB->getWorkgroupColors(), QList<QColor>({QColor(Qt::blue)}));
}

void TestOrgaDBChoiceLists::exclusiveSelection()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pPerson = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    Role* pRole = aItems.role(QStringLiteral("Reviewer"));
    QVERIFY(pDB->selectAllPersons(true));
    QVERIFY(pPerson->isSelected());
    // Unselecting one kind leaves the others alone; selecting all of a kind, as two lines below,
    // clears the selected persons.
    QVERIFY(pDB->selectAllRoles(false));
    QVERIFY(pPerson->isSelected());
    QVERIFY(pDB->selectAllRoles(true));
    QVERIFY(!pPerson->isSelected());
    QVERIFY(pRole->isSelected());
    QVERIFY(pDB->selectPersons({pPerson}));
    QVERIFY(pPerson->isSelected());
    // An empty list unselects the persons and still returns true. Something remains selected
    // afterwards, so selectPersons does not clear the roles chosen before.
    QVERIFY(pDB->selectPersons({}));
    QVERIFY(!pPerson->isSelected());
    QVERIFY(pDB->isSomethingSelected());
    pDB->unselectEverything();
    QVERIFY(!pDB->isSomethingSelected());
}

void TestOrgaDBChoiceLists::countItems()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    aItems.person(QStringLiteral("Eva"), QStringLiteral("Holt"));
    // Both paths begin with Skills, and the backslash separates the levels, so the group is
    // created once and holds both keywords.
    pDB->getKeywordsAsList({QStringLiteral("Skills\\C++"), QStringLiteral("Skills\\Qt")}, true);
    // Two persons, one keyword group and its two keywords; the roots do not count.
    QCOMPARE(pDB->countItems(false, false), 5);
}
