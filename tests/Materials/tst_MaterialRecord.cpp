/*
 * Tests the material's own data: ID, capacity and type, selection, photo file name, renaming, the
 * character rules and computed short names. The setters and the renaming share one pattern: the
 * return value tells whether the value is acceptable, while the dirty mark tells whether anything
 * was really changed. Type labels and forbidden characters come from built-in lists unless a
 * mapping file replaces them, so those cases install a mapper before they create the material.
 * Refusals are observed through the recorded prompts, which init() clears.
 */
#include "tst_MaterialRecord.h"

#include "Items/Material.h"
#include "TestSupport.h"

#include <QtTest>

void TestMaterialRecord::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pFixture.reset(new MaterialsFixture);
}

void TestMaterialRecord::cleanup()
{
    // Destroys the fixture after the test has returned, so no test may keep one of its pointers
    // for a later one.
    pFixture.reset();
}

// A new material has an empty ID, capacity 0 and type 0. Setting these same values succeeds but
// leaves it unmarked, so it would not be saved without need.
void TestMaterialRecord::settersMarkOnlyRealChanges()
{
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    QVERIFY(pRoom->setMaterialID(QString()));
    QVERIFY(pRoom->setCapacity(0.0));
    QVERIFY(pRoom->setType(0));
    QVERIFY(!pRoom->isDirty());

    QVERIFY(pRoom->setCapacity(12.5));
    QVERIFY(pRoom->isDirty());
    // The mark is removed between the setters; otherwise the one left by setCapacity() would hide
    // a setter that fails to mark.
    pRoom->resetDirty();
    QVERIFY(pRoom->setMaterialID(QStringLiteral("R-1")));
    QVERIFY(pRoom->isDirty());
    pRoom->resetDirty();
    QVERIFY(pRoom->setType(3));
    QVERIFY(pRoom->isDirty());
    QCOMPARE(pRoom->getType(), 3);
    QCOMPARE(pRoom->getMaterialID(), QStringLiteral("R-1"));
    QCOMPARE(pRoom->getCapacity(), 12.5);
}

// During loading the setters store their values but leave the dirty mark off, as a record just
// read is not a change. Type labels are translated then too: "Room" gives code 1.
void TestMaterialRecord::settersWhileLoadingMarkNothing()
{
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    pFixture->db()->bLoading = true;
    QVERIFY(pRoom->setCapacity(40));
    QVERIFY(pRoom->setType(QStringLiteral("Room")));
    QVERIFY(pRoom->setMaterialID(QStringLiteral("X")));
    pFixture->db()->bLoading = false;
    QVERIFY(!pRoom->isDirty());
    QCOMPARE(pRoom->getCapacity(), 40.0);
    QCOMPARE(pRoom->getType(), 1);
}

void TestMaterialRecord::builtInTypeLabels_data()
{
    QTest::addColumn<QString>("strLabel");
    QTest::addColumn<int>("iCode");
    QTest::newRow("unknown") << QStringLiteral("Unknown") << 0;
    QTest::newRow("room") << QStringLiteral("Room") << 1;
    QTest::newRow("resource") << QStringLiteral("Resource") << 2;
    QTest::newRow("online meeting") << QStringLiteral("Online Meeting") << 3;
    // An unknown label is not refused: setType() returns true and stores 0, which is then
    // displayed as "Unknown".
    QTest::newRow("label not in the map stores 0") << QStringLiteral("Spaceship") << 0;
}

void TestMaterialRecord::builtInTypeLabels()
{
    QFETCH(QString, strLabel);
    QFETCH(int, iCode);
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    // Starts from a code other than 0, so that the rows expecting 0 show that the old type was
    // overwritten and not merely left at its starting value.
    pRoom->setType(2);
    QVERIFY(pRoom->setType(strLabel));
    QCOMPARE(pRoom->getType(), iCode);
    QCOMPARE(pRoom->getTypeDisplayString(), iCode == 0 ? QStringLiteral("Unknown") : strLabel);
}

// A ResourceTypes entry replaces the built-in labels completely. Of the three pairs, "Bad|x" is
// dropped because its code is not a number, which leaves 7 and 12.
void TestMaterialRecord::mappingFileTypeLabelsReplaceBuiltIns()
{
    QVERIFY(pFixture->useMapper({QStringLiteral("ResourceTypes=Beamer|7, Bad|x, Car|12")}));
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    QVERIFY(pRoom->setType(QStringLiteral("Beamer")));
    QCOMPARE(pRoom->getType(), 7);
    QCOMPARE(pRoom->getTypeDisplayString(), QStringLiteral("Beamer"));
    // "Room" is no longer known and therefore stores 0. Since the built-in "Unknown" is gone as
    // well, code 0 now has an empty display string.
    QVERIFY(pRoom->setType(QStringLiteral("Room")));
    QCOMPARE(pRoom->getType(), 0);
    QCOMPARE(pRoom->getTypeDisplayString(), QString());
    QCOMPARE(pFixture->db()->getMaterialTypes().keys(), QList<int>({7, 12}));

    Material* pServerLike = pFixture->material(QStringLiteral("Server"));
    // The server code has no label in the map, so its display string is empty.
    pServerLike->setType(Material::iServerTypeCode);
    QCOMPARE(pServerLike->getTypeDisplayString(), QString());
}

// Labels are looked up through the database, so without one a label cannot be turned into a code
// and the call fails. A numeric code needs no look-up and is accepted.
void TestMaterialRecord::typeByLabelWithoutDatabaseFails()
{
    Material* pCopy = pFixture->keep(new Material(nullptr, QStringLiteral("Loose")));
    QVERIFY(!pCopy->setType(QStringLiteral("Room")));
    QCOMPARE(pCopy->getTypeDisplayString(), QString());
    QVERIFY(pCopy->setType(2));
}

// The third argument of setSelected() asks for an exclusive selection. It takes effect when the
// material is being selected; deselecting with the same argument leaves the other items as they
// are.
void TestMaterialRecord::exclusiveSelectionDeselectsOtherKinds()
{
    Person* pPerson = pFixture->person(QStringLiteral("Ann"), QStringLiteral("Smith"));
    Role* pRole = pFixture->role(QStringLiteral("Chair"));
    Department* pDepartment = pFixture->department(QStringLiteral("Sales"));
    Workgroup* pWorkgroup = pFixture->workgroup(QStringLiteral("Team"));
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    // The flags are set directly, because every one of these items must be selected at once before
    // the material's own call is tried.
    for (Item* pItem : QList<Item*>{pPerson, pRole, pDepartment, pWorkgroup})
        pItem->setSelectedFlag(true);

    pRoom->setSelected(true, true, false);
    QVERIFY(pPerson->isSelected() && pRole->isSelected() && pDepartment->isSelected() && pWorkgroup->isSelected());
    pRoom->setSelected(false, true, true);
    QVERIFY(!pRoom->isSelected());
    QVERIFY(pPerson->isSelected());

    // This step comes last because it clears the selection on which the two checks before it
    // depend.
    pRoom->setSelected(true, true, true);
    QVERIFY(pRoom->isSelected());
    QVERIFY(!pPerson->isSelected() && !pRole->isSelected() && !pDepartment->isSelected() &&
            !pWorkgroup->isSelected());
    QVERIFY(pFixture->db()->isSomethingSelected());
}

void TestMaterialRecord::photoFileNameStaysInItsDirectory()
{
    Material* pRoom = pFixture->material(QStringLiteral("A/1"));
    QCOMPARE(pRoom->computePhotoFileName(), QStringLiteral("Material.A-1"));
    // Characters with a meaning in paths are replaced one for one: a slash or colon becomes "-",
    // and the second dot of ".." does too. So "../../etc:x" turns into ".--.--etc-x" after the
    // prefix, with no separator left.
    QCOMPARE(Material::prefixedName(QStringLiteral("../../etc:x")), QStringLiteral("Material..--.--etc-x"));
    QVERIFY(!Material::prefixedName(QStringLiteral("..\\..\\x")).contains(QLatin1Char('\\')));
}

// ---- names and character rules ----

void TestMaterialRecord::renameRefusals_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strTitle");
    QTest::newRow("empty name") << QString() << QStringLiteral("Changing Name...");
    QTest::newRow("bracket") << QStringLiteral("Room (big)") << QStringLiteral("Invalid Character...");
    QTest::newRow("at sign") << QStringLiteral("a@b") << QStringLiteral("Invalid Character...");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("Invalid Character...");
}

// A refused name shows exactly one message, keeps the old name and leaves the material unmarked.
// The title tells an empty name from a forbidden character.
void TestMaterialRecord::renameRefusals()
{
    QFETCH(QString, strName);
    QFETCH(QString, strTitle);
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    QVERIFY(!pRoom->setName(strName, true));
    QCOMPARE(pRoom->getName(false, false, false), QStringLiteral("Room 1"));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, strTitle);
    QVERIFY(!pRoom->isDirty());
}

// The character test runs before the comparison with the current name. A valid name set again
// succeeds silently and without a mark.
void TestMaterialRecord::renameToCurrentNameAfterCharacterTest()
{
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    QVERIFY(pRoom->setName(QStringLiteral("Room 1"), true));
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(!pRoom->isDirty());

    // A name holding a forbidden character (loaded from a file) cannot be
    // set again, not even to itself.
    Material* pOld = pFixture->material(QStringLiteral("Old (1)"));
    QVERIFY(!pOld->setName(QStringLiteral("Old (1)"), false));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestMaterialRecord::duplicateNameRefusedInAnyCase()
{
    pFixture->material(QStringLiteral("Beamer"));
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    // The second argument is false here as it was for the forbidden character above, yet this time
    // a message appears: it silences the character message, not the one about duplicates. "BEAMER"
    // collides with "Beamer" because names are compared without regard to case.
    QVERIFY(!pRoom->setName(QStringLiteral("BEAMER"), false));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("A material resource 'BEAMER'\nalready exists.\nSo this name cannot be used here."));
    QCOMPARE(pRoom->getName(false, false, false), QStringLiteral("Room 1"));

    // A slash is fine in a material name.
    QVERIFY(pRoom->setName(QStringLiteral("Room A/1"), true));
    QVERIFY(pRoom->isDirty());
}

// The look-up by name relies on the collection's order, so a rename has to sort again. "Mike" lies
// between the old and the new name, which makes "Alpha" change its place when it becomes "Zulu".
void TestMaterialRecord::renameResortsTheCollection()
{
    Material* pA = pFixture->material(QStringLiteral("Alpha"));
    pFixture->material(QStringLiteral("Mike"));
    QVERIFY(pA->setName(QStringLiteral("Zulu"), false));
    QCOMPARE(pFixture->db()->getMaterialByName(QStringLiteral("zulu")), pA);
    QVERIFY(!pFixture->db()->getMaterialByName(QStringLiteral("Alpha")));
}

// The part decides which list applies. A slash is allowed in a name but not in a short name, and a
// part that is neither of the two, such as the last name, passes even with brackets.
void TestMaterialRecord::characterRules_data()
{
    QTest::addColumn<int>("iPart");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bOK");
    QTest::newRow("name with slash") << int(INP_MATERIAL_NAME) << QStringLiteral("A/1") << true;
    QTest::newRow("short name with slash") << int(INP_SHORT_NAME) << QStringLiteral("A/1") << false;
    QTest::newRow("name with backslash") << int(INP_MATERIAL_NAME) << QStringLiteral("A\\1") << false;
    QTest::newRow("name with semicolon") << int(INP_MATERIAL_NAME) << QStringLiteral("A;1") << false;
    QTest::newRow("name with carriage return") << int(INP_MATERIAL_NAME) << QStringLiteral("A\r1") << false;
    QTest::newRow("short name with brace") << int(INP_SHORT_NAME) << QStringLiteral("A{") << false;
    QTest::newRow("above 255 is allowed") << int(INP_SHORT_NAME) << QStringLiteral("Łódź Ωmega") << true;
    QTest::newRow("latin-1 letters") << int(INP_MATERIAL_NAME) << QStringLiteral("Büro Ørsted") << true;
    QTest::newRow("other part is not checked") << int(INP_LAST_NAME) << QStringLiteral("(x)") << true;
}

void TestMaterialRecord::characterRules()
{
    QFETCH(int, iPart);
    QFETCH(QString, strText);
    QFETCH(bool, bOK);
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    // The last argument is false, so a refusal is reported by the return value alone and no prompt
    // may be recorded.
    QCOMPARE(pRoom->areAllCharsOK(ITEM_NAME_PARTS(iPart), strText, false), bOK);
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestMaterialRecord::mappingFileCharacterList()
{
    // The mapper must be in place before the name is tested, because its list takes the place of
    // the built-in one.
    QVERIFY(pFixture->useMapper({QStringLiteral("NotAllowedChars=#%")}));
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    // The file's list replaces the built-in one for names, not for short names.
    QVERIFY(pRoom->areAllCharsOK(INP_MATERIAL_NAME, QStringLiteral("Room (1)"), true));
    QVERIFY(!pRoom->areAllCharsOK(INP_SHORT_NAME, QStringLiteral("R(1"), false));
    QVERIFY(!pRoom->setName(QStringLiteral("Room %"), true));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Invalid Character..."));
    // With a list from the mapping file the message quotes the whole list, "#%", although only "%"
    // occurs in the name. The built-in rule names the single character instead.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The name 'Room %'\nis not valid.\nIt must not contain the character '#%'."));
}

// A control character cannot be shown as itself, so the message gives its code: the line feed
// appears as "char(10)". The text being refused is still quoted unchanged.
void TestMaterialRecord::shortNameMessageNamesControlCharacter()
{
    Material* pRoom = pFixture->material(QStringLiteral("Room 1"));
    QVERIFY(!pRoom->areAllCharsOK(INP_SHORT_NAME, QStringLiteral("a\nb"), true));
    const QString strExpected =
        QStringLiteral("A material resource's short name must not contain the character 'char(10)'.\nPlease remove "
                       "this character in: 'a\nb'.\n\nThese characters are not allowed:\n") +
        Material::getForbiddenShortNameCharsText();
    QCOMPARE(TestSupport::prompts().last().strText, strExpected);
    // The lengths pin down the two lists shown to the user. Whoever changes the forbidden
    // characters has to adjust these numbers too.
    QCOMPARE(Material::getForbiddenShortNameCharsText().length(), 49);
    QCOMPARE(Material::getForbiddenNameCharsText().length(), 47);

    TestSupport::prompts().clear();
    QVERIFY(!pRoom->setName(QStringLiteral("Room (2)"), true));
    QVERIFY(TestSupport::prompts().last().strText.endsWith(Material::getForbiddenNameCharsText()));
    QVERIFY(TestSupport::prompts().last().strText.contains(QStringLiteral("character '('")));

    // The item's list check examines a material's first short name only.
    QVERIFY(pRoom->setShortNames({QStringLiteral("R1"), QStringLiteral("R(2)")}, false));
    QVERIFY(!pRoom->setShortNames({QStringLiteral("R;1")}, false));
}

// A short name is the name up to its first blank, without slashes and at most six characters long.
// "Meeting Room 1" has its blank after seven letters, so the limit cuts first and gives "Meetin";
// "Lab/ 2" is cut to "Lab/" and loses its slash.
void TestMaterialRecord::computedShortNames_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strShortName");
    QTest::newRow("cut at six") << QStringLiteral("Meeting Room 1") << QStringLiteral("Meetin");
    QTest::newRow("cut at the first blank") << QStringLiteral("Lab A") << QStringLiteral("Lab");
    QTest::newRow("slash removed before the test") << QStringLiteral("A/B/C") << QStringLiteral("ABC");
    QTest::newRow("trailing slash removed") << QStringLiteral("Lab/ 2") << QStringLiteral("Lab");
}

void TestMaterialRecord::computedShortNames()
{
    QFETCH(QString, strName);
    QFETCH(QString, strShortName);
    Material* pRoom = pFixture->material(strName);
    QCOMPARE(pRoom->computeShortNames(), QStringList(strShortName));
    // computeShortNames() does not just return the result, it also stores it in the material.
    QCOMPARE(pRoom->getShortNames(), QStringList(strShortName));
    // The item's own computeShortNames takes the material's rule.
    Item* pItem = pFixture->material(strName + QStringLiteral("x"));
    QCOMPARE(pItem->computeShortNames().count(), 1);
}

// A short name already in use gets the first free number appended, and persons count as well as
// materials. "Lab" belongs to the person and "Lab1" to the other material, so "Lab A" receives
// "Lab2".
void TestMaterialRecord::computedShortNameSkipsOneInUse()
{
    pFixture->person(QStringLiteral("Lab"), QStringLiteral("Person"), {QStringLiteral("Lab")});
    pFixture->material(QStringLiteral("Other"), {QStringLiteral("Lab1")});
    Material* pLab = pFixture->material(QStringLiteral("Lab A"));
    QCOMPARE(pLab->computeShortNames(), QStringList(QStringLiteral("Lab2")));

    // A slash that ends the name part must not make the name collide: "Lab/"
    // would be cut to "Lab", which the person carries.
    Material* pSlash = pFixture->material(QStringLiteral("Lab/"));
    // "Lab2" was stored for the material above, so the next free number is 3. The slash is removed
    // before the search for a free name, not after it.
    QCOMPARE(pSlash->computeShortNames(), QStringList(QStringLiteral("Lab3")));

    // An empty name yields a list with one empty entry, not an empty list, and no number is
    // appended.
    Material* pEmpty = pFixture->keep(new Material(pFixture->db(), QString()));
    QCOMPARE(pEmpty->computeShortNames(), QStringList(QString()));
}
