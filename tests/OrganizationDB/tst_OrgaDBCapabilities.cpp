/*
 * Checks which features, path separators and storage switches an OrganizationDB reports. Without a
 * mapping file the answers are built in and depend in two places on the interface type; with one
 * they come from the views, items and switches it names. The fixture writes the given lines to a
 * temporary file and attaches a DBMapper made from it, after which the same queries are asked
 * again. Detaching the mapper brings the built-in answers back.
 */
#include "tst_OrgaDBCapabilities.h"

#include "OrgaDBFixture.h"

#include <QtTest>

// Settings and recorded prompts are put back before each test and data row, so no test depends on
// what an earlier one left.
void TestOrgaDBCapabilities::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// The two types differ in just these two columns. The queries listed in the test body must answer
// the same for both rows.
void TestOrgaDBCapabilities::fixedAnswersWithoutMappingFile_data()
{
    QTest::addColumn<int>("eInterfaceType");
    QTest::addColumn<bool>("bMultipleFullNames");
    QTest::addColumn<bool>("bRegularLayout");
    QTest::newRow("XML file") << int(INTF_XML) << true << false;
    QTest::newRow("standard Notes layout") << int(INTF_NOTES) << false << true;
}

void TestOrgaDBCapabilities::fixedAnswersWithoutMappingFile()
{
    QFETCH(int, eInterfaceType);
    QFETCH(bool, bMultipleFullNames);
    QFETCH(bool, bRegularLayout);
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->setInterfaceType(static_cast<INTERFACE_TYPE>(eInterfaceType));

    // The position in this list is the number shown in a failure message, counted from 0: "query
    // 12 answers false" means supportsPersonKeywords. New queries are best added at the end so
    // that known numbers keep their meaning.
    const QList<bool> aListTrue = {pDB->supportsPersons(), pDB->supportsDepartments(), pDB->supportsWorkgroups(),
                                   pDB->supportsRoles(), pDB->supportsMaterials(), pDB->supportsPerspectives(),
                                   pDB->supportsPersonPhotos(), pDB->supportsDepartmentPhotos(),
                                   pDB->supportsWorkgroupPhotos(), pDB->supportsRolePhotos(),
                                   pDB->supportsMaterialPhotos(), pDB->supportsPerspectivePhotos(),
                                   pDB->supportsPersonKeywords(), pDB->supportsPersonCategories(),
                                   pDB->supportsDepartmentKeywords(), pDB->supportsDepartmentCategories(),
                                   pDB->supportsWorkgroupKeywords(), pDB->supportsWorkgroupCategories(),
                                   pDB->supportsRoleKeywords(), pDB->supportsRoleCategories(),
                                   pDB->supportsMaterialKeywords(), pDB->supportsMaterialCategories(),
                                   pDB->supportsKeywords(), pDB->supportsCategories(),
                                   pDB->supportsPersonCountries(), pDB->supportsDepartmentCountries(),
                                   pDB->supportsCountries(), pDB->supportsLanguages(),
                                   pDB->supportsPersonCostRates(), pDB->supportsMaterialCostRates(),
                                   pDB->isKeywordsCanBeEdited(), pDB->isCategoriesCanBeEdited(),
                                   pDB->canPersonsAndMaterialsBeInMultipleDepartments()};
    for (int i = 0; i < aListTrue.count(); ++i)
        QVERIFY2(aListTrue.at(i), qPrintable(QStringLiteral("query %1 answers false").arg(i)));
    // These answer false for both interface types, so they stay out of the list above.
    QVERIFY(!pDB->supportsServerPhotos());
    QVERIFY(!pDB->supportsServerKeywords());
    QVERIFY(!pDB->supportsServerCategories());
    QVERIFY(!pDB->supportsPersonManagers());
    QVERIFY(!pDB->canAPersonOrMaterialHaveMultipleShortNames());
    QCOMPARE(pDB->canAPersonHaveMultipleFullNames(), bMultipleFullNames);
    QCOMPARE(pDB->isRegularBriselOrganizationDB(), bRegularLayout);
}

void TestOrgaDBCapabilities::mappingFileDecides()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->setInterfaceType(INTF_NOTES);
    // A "[NotePerson]" line opens a group, so the view names and the switch must stand before it,
    // while Photo and Keywords belong to the person group. The pointer is checked because
    // useMapper returns null when the file cannot be opened.
    QVERIFY(aFixture.useMapper({QStringLiteral("ViewUnits=(Units)"), QStringLiteral("ViewMaterials=(Resources)"),
                                QStringLiteral("PersonsAndWorkgroupsHaveMultipleFullNames=0"),
                                QStringLiteral("[NotePerson]"), QStringLiteral("Photo=Picture"),
                                QStringLiteral("Keywords=Skills")}));
    // Units and materials have a view in the file and are supported. Persons, workgroups and
    // perspectives have none, so they are not, although all of them are without a mapping file.
    QVERIFY(!pDB->supportsPersons());
    QVERIFY(pDB->supportsDepartments());
    QVERIFY(!pDB->supportsWorkgroups());
    QVERIFY(pDB->supportsMaterials());
    QVERIFY(!pDB->supportsPerspectives());
    // The photo answer comes from the item names alone, not from the views.
    QVERIFY(pDB->supportsPersonPhotos());
    QVERIFY(!pDB->supportsDepartmentPhotos());
    // The keywords item of the person group is enough for the general supportsKeywords. No group
    // names an item for categories, so that answer is false.
    QVERIFY(pDB->supportsPersonKeywords());
    QVERIFY(pDB->supportsKeywords());
    QVERIFY(!pDB->supportsCategories());
    QVERIFY(!pDB->canAPersonHaveMultipleFullNames());
    // The interface type is still INTF_NOTES, which counts as the regular layout without a mapping
    // file; the attached mapper is what changes the answer.
    QVERIFY(!pDB->isRegularBriselOrganizationDB());
    // The switches of a mapping file default to "not editable".
    QVERIFY(!pDB->isKeywordsCanBeEdited());
}

// A file that names a view but no keyword or country items turns these features off, rather than
// falling back to the built-in answer true.
void TestOrgaDBCapabilities::mappingFileWithoutKeywordItems()
{
    OrgaDBFixture aFixture;
    aFixture.db()->setInterfaceType(INTF_NOTES);
    QVERIFY(aFixture.useMapper({QStringLiteral("ViewPersons=(People)")}));
    QVERIFY(!aFixture.db()->supportsKeywords());
    QVERIFY(!aFixture.db()->supportsCountries());
}

void TestOrgaDBCapabilities::separatorsAndSwitchesWithoutMappingFile()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // The role separator differs from the other three: a slash instead of a backslash. Code that
    // splits paths has to ask for the separator of its own kind.
    QCOMPARE(pDB->getDepartmentPathDelimiter(), QLatin1Char('\\'));
    QCOMPARE(pDB->getWorkgroupPathDelimiter(), QLatin1Char('\\'));
    QCOMPARE(pDB->getTagPathDelimiter(), QLatin1Char('\\'));
    QCOMPARE(pDB->getRolePathDelimiter(), QLatin1Char('/'));
    QVERIFY(pDB->isUnitMembersInPersonDocs() && pDB->isUnitManagersInPersonDocs() && pDB->isWGMembersInPersonDocs() &&
            pDB->isWGManagersInPersonDocs() && pDB->isRoleHoldersInPersonDocs() &&
            pDB->isUnitMembersInMaterialDocs() && pDB->isWGMembersInMaterialDocs());
}

void TestOrgaDBCapabilities::separatorsAndSwitchesFromMappingFile()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // The file sets two separators and one switch. What it leaves out keeps its default, as the
    // workgroup switch shows below.
    QVERIFY(aFixture.useMapper({QStringLiteral("ViewPersons=(People)"), QStringLiteral("UnitPathDelimiter=/"),
                                QStringLiteral("RolePathDelimiter=:"),
                                QStringLiteral("UnitMembersStandInPersonDocs=0")}));
    QCOMPARE(pDB->getDepartmentPathDelimiter(), QLatin1Char('/'));
    QCOMPARE(pDB->getRolePathDelimiter(), QLatin1Char(':'));
    // The material documents follow the person-document switch.
    QVERIFY(!pDB->isUnitMembersInPersonDocs());
    QVERIFY(!pDB->isUnitMembersInMaterialDocs());
    // UnitMembersStandInPersonDocs covers departments alone, so workgroup members of materials
    // keep the default true.
    QVERIFY(pDB->isWGMembersInMaterialDocs());
    QCOMPARE(pDB->getDBMappingFile(), pDB->getDBMapper()->getFileName());
    // After the mapper is detached, the department separator changes from the slash of the file
    // back to the backslash, and no file name is reported.
    pDB->setDBMapper(nullptr);
    QCOMPARE(pDB->getDepartmentPathDelimiter(), QLatin1Char('\\'));
    QVERIFY(pDB->getDBMappingFile().isEmpty());
}
