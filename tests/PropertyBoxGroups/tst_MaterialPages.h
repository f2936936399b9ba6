/*
 * Edits a material resource through its three pages and compares what the object holds with what
 * was entered, first after applying and then after saving and loading. As with the departments, a
 * data row brings an edit function and a read function; here two small factories make the edit
 * functions for plain text fields. The remaining tests cover what a user could lose without
 * noticing: values the controls cannot show, duplicate entries, and fields typed next to a refused
 * name. Where a stored state is needed that the page should display, it is set on the object
 * before the page is filled.
 */
#pragma once
// The material resource pages on the sample database: every value and list
// edited through its control reaches the material resource and the saved
// file; capacities and types the controls cannot show survive; the
// department question; refusals.

#include "GroupPagesSupport.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "PropertyBox/PropertyTab/PropertyTabMaterialBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabMaterialDepartments.h"
#include "PropertyBox/PropertyTab/PropertyTabMaterialWorkgroups.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>

using namespace GroupPagesSupport;

using MaterialEdit = std::function<QVariant(PropertyBoxFixture&, Material*)>;
using MaterialRead = std::function<QVariant(Material*)>;
// Without this declaration the function types could not be columns of the test data.
Q_DECLARE_METATYPE(MaterialEdit)
Q_DECLARE_METATYPE(MaterialRead)

class TestMaterialPages : public QObject
{
    Q_OBJECT

    static PropertyTabMaterialBasics* basics(PropertyBoxFixture& f) { return f.page<PropertyTabMaterialBasics>(); }
    static PropertyTabMaterialDepartments* departments(PropertyBoxFixture& f)
    {
        return f.page<PropertyTabMaterialDepartments>();
    }
    static PropertyTabMaterialWorkgroups* workgroups(PropertyBoxFixture& f)
    {
        return f.page<PropertyTabMaterialWorkgroups>();
    }
    // Looked up by name in the fixture's present database, so the same call also finds the
    // reloaded material resource, as long as it has not been renamed.
    static Material* car(PropertyBoxFixture& f)
    {
        return f.pOrgaDB->getMaterialByName(QStringLiteral("Company Car c"));
    }
    // Sorted by name, so the expected lists in the rows must be written in that order too.
    static QStringList groupNames(const QList<Item*>& listGroups)
    {
        QStringList strList;
        for (Item* pGroup : listGroups)
            strList << pGroup->getName(false, false, false);
        strList.sort();
        return strList;
    }
    // Makes an edit for later instead of typing at once. The field is passed as a function because
    // no page exists while the rows are built. Within this class the name hides the helper of the
    // same name that appends to a text field; this one replaces the content.
    static MaterialEdit typeInto(std::function<QLineEdit*(PropertyBoxFixture&)> fnEdit, const QString& strText,
                                 const QVariant& aExpected)
    {
        // Captured by copy, since the arguments are long gone when the row is run.
        return [=](PropertyBoxFixture& f, Material*) {
            type(fnEdit(f), strText);
            return aExpected;
        };
    }
    // The counterpart for fields of several lines: it empties the field and then types the text
    // with a Return for each line break.
    static MaterialEdit writeInto(std::function<QTextEdit*(PropertyBoxFixture&)> fnEdit, const QString& strText,
                                  const QVariant& aExpected)
    {
        return [=](PropertyBoxFixture& f, Material*) {
            QTextEdit* pEdit = fnEdit(f);
            pEdit->selectAll();
            // Deleted explicitly, because an empty text to write would type nothing and leave the
            // old content standing.
            QTest::keyClick(pEdit, Qt::Key_Delete);
            const QStringList strListLines = strText.split(QLatin1Char('\n'));
            for (int i = 0; i < strListLines.count(); ++i)
            {
                // Return is pressed between lines and not before the first one, which would put an
                // empty line on top. The text "a\n\nb" gives the parts a, nothing and b, hence two
                // Returns in a row and an empty line between them.
                if (i > 0)
                    QTest::keyClick(pEdit, Qt::Key_Return);
                QTest::keyClicks(pEdit, strListLines.at(i));
            }
            return aExpected;
        };
    }

private slots:
    // Runs before each test and each row. This matters here because one test changes whether
    // several departments are allowed.
    void init()
    {
        TestSupport::resetSettings();
        QSettings().setValue(QStringLiteral("Startup/CheckDBBeforeSaving"), false);
    }

    void everyValueReachesTheMaterialResourceAndTheFile_data()
    {
        QTest::addColumn<MaterialEdit>("fnEdit");
        QTest::addColumn<MaterialRead>("fnRead");
        // The name to look for in the reloaded file: the row that renames the car needs the new
        // one, the others the old one.
        QTest::addColumn<QString>("strNameAfter");
        // The XML file without a mapping file keeps no phone numbers and
        // locations of material resources.
        QTest::addColumn<bool>("bKeptInFile");
        const QString strCar = QStringLiteral("Company Car c");
        // The expected value is given as a literal of its own, since some fields change what was
        // typed, as the short name below shows.
        QTest::newRow("name") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getNameEdit(); },
                                          "Company Car C1", "Company Car C1")
                              << MaterialRead([](Material* m) { return QVariant(m->getName(false, false, false)); })
                              << QStringLiteral("Company Car C1") << true;
        // The blanks around the typed name are trimmed, and a single name still comes back as a
        // list with one element.
        QTest::newRow("short name") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getShortNamesEdit(); },
                                                " M-CX ", QStringList({"M-CX"}))
                                    << MaterialRead([](Material* m) { return QVariant(m->getShortNames()); }) << strCar << true;
        QTest::newRow("resource id") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getResourceIDEdit(); },
                                                 "CAR-0815", "CAR-0815")
                                     << MaterialRead([](Material* m) { return QVariant(m->getMaterialID()); }) << strCar << true;
        QTest::newRow("e-mail") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getEMailEdit(); },
                                            "car@example.org", "car@example.org")
                                << MaterialRead([](Material* m) { return QVariant(m->getEMailAddress()); }) << strCar << true;
        QTest::newRow("url") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getURLEdit(); },
                                         "https://example.org/car", "https://example.org/car")
                             << MaterialRead([](Material* m) { return QVariant(m->getURL()); }) << strCar << true;
        QTest::newRow("description") << writeInto([](PropertyBoxFixture& f) { return basics(f)->getDescriptionEdit(); },
                                                  "Blue estate car", "Blue estate car")
                                     << MaterialRead([](Material* m) { return QVariant(m->getDescription()); }) << strCar << true;
        QTest::newRow("capacity typed") << MaterialEdit([](PropertyBoxFixture& f, Material*) {
            QDoubleSpinBox* pBox = basics(f)->getCapacityBox();
            // Selected first, so the digits replace the shown value instead of being inserted into
            // it.
            pBox->selectAll();
            QTest::keyClicks(pBox, QStringLiteral("250"));
            return QVariant(250.0);
        }) << MaterialRead([](Material* m) { return QVariant(m->getCapacity()); })
                                        << strCar << true;
        QTest::newRow("type") << MaterialEdit([](PropertyBoxFixture& f, Material*) {
            // An exact match is asked for and the first hit is used, so the list must have an
            // entry with just this text; the material resource then holds type 1.
            basics(f)->getTypeList()->findItems(QStringLiteral("Room"), Qt::MatchExactly).first()->setSelected(true);
            return QVariant(1);
        }) << MaterialRead([](Material* m) { return QVariant(m->getType()); })
                              << strCar << true;
        // The first line splits into three numbers, the blank line stays as an empty element and
        // the last line adds one more, which makes five. Keeping the blank line sets this field
        // apart from the locations of a department, where empty parts are dropped.
        QTest::newRow("phone numbers split at ; and , and lines, empty lines kept")
            << writeInto([](PropertyBoxFixture& f) { return basics(f)->getPhoneNumbersEdit(); },
                         "+49 1;+49 2,+49 3\n\n+49 4", QStringList({"+49 1", "+49 2", "+49 3", "", "+49 4"}))
            << MaterialRead([](Material* m) { return QVariant(m->getTelephoneNumbers()); }) << strCar << false;
        QTest::newRow("locations") << writeInto([](PropertyBoxFixture& f) { return basics(f)->getLocationsEdit(); },
                                                "Garage 1;Lindholm", QStringList({"Garage 1", "Lindholm"}))
                                   << MaterialRead([](Material* m) { return QVariant(m->getLocations()); }) << strCar
                                   << false;
        // In the sample the car already belongs to Training k, which is why joining Board raises a
        // question and why both names are expected.
        QTest::newRow("departments") << MaterialEdit([](PropertyBoxFixture& f, Material*) {
            Department* pBoard = f.pOrgaDB->getDepartmentBySortKey(QStringLiteral("Board"));
            ModalDriver aDriver;
            // The picker selects just Board; the entry for Training k is already in the page's
            // list and is not touched by that.
            pick(aDriver, {pBoard});
            departments(f)->getAddButton()->click();
            // In another department: answered No, it keeps both.
            TestSupport::prompts().queueButton(QMessageBox::No);
            return QVariant(QStringList({"Board", "Training k"}));
        }) << MaterialRead([](Material* m) { return QVariant(groupNames(m->getDepartments().getMembersAsList(false))); })
                                     << strCar << true;
        QTest::newRow("workgroups") << MaterialEdit([](PropertyBoxFixture& f, Material*) {
            ModalDriver aDriver;
            // Picked in the order c, a but expected as a, c, because the reader sorts. No answer
            // is queued, so joining workgroups is taken to ask nothing.
            pick(aDriver, {f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team c")),
                           f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team a"))});
            workgroups(f)->getAddButton()->click();
            return QVariant(QStringList({"Team a", "Team c"}));
        }) << MaterialRead([](Material* m) { return QVariant(groupNames(m->getWorkgroups().getMembersAsList(false))); })
                                    << strCar << true;
    }

    void everyValueReachesTheMaterialResourceAndTheFile()
    {
        QFETCH(MaterialEdit, fnEdit);
        QFETCH(MaterialRead, fnRead);
        QFETCH(QString, strNameAfter);
        QFETCH(bool, bKeptInFile);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pMaterial = car(f);
        QVERIFY(pMaterial);
        QVERIFY(f.showItem(pMaterial));
        // Checked up front, so that the dirty flag found after applying is known to come from the
        // edit.
        QVERIFY(!pMaterial->isDirty());
        // Must come before the edit, as the departments row queues its answer there.
        TestSupport::prompts().clear();
        const QVariant aExpected = fnEdit(f, pMaterial);
        QVERIFY(applyVisible(f));
        f.box()->applyHdl();
        // Every answer an edit has queued must have been asked for by now.
        QCOMPARE(TestSupport::prompts().pendingAnswers(), 0);
        QVERIFY(!applyVisible(f));
        QCOMPARE(show(fnRead(pMaterial)), show(aExpected));
        QVERIFY(pMaterial->isDirty());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());
        // The row edits one page, but applying must leave all three without pending changes.
        QVERIFY(!basics(f)->isDirty() && !departments(f)->isDirty() && !workgroups(f)->isDirty());

        // From here the fixture has another database. The car is fetched from it again, as the
        // earlier pointer belongs to the closed one.
        QVERIFY(saveAndReload(f));
        Material* pReloaded = f.pOrgaDB->getMaterialByName(strNameAfter);
        QVERIFY(pReloaded);
        // For the fields the file does not keep, the row still checks that the material resource
        // itself comes back under its name.
        if (bKeptInFile)
            QCOMPARE(show(fnRead(pReloaded)), show(aExpected));
    }

    void capacitiesAndTypesTheControlsCannotTakeSurvive_data()
    {
        QTest::addColumn<double>("fCapacity");
        QTest::addColumn<QString>("strShown");
        // The box shows three decimals, so 2.5 appears as 2.500; the stored number must not change
        // because of that.
        QTest::newRow("2.5") << 2.5 << QStringLiteral("2.500");
        QTest::newRow("250") << 250.0 << QStringLiteral("250.000");
        // A capacity of -1 means that none is given, and the box shows words for it instead of a
        // number.
        QTest::newRow("no capacity") << -1.0 << QStringLiteral("no capacity");
    }

    void capacitiesAndTypesTheControlsCannotTakeSurvive()
    {
        QFETCH(double, fCapacity);
        QFETCH(QString, strShown);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pMaterial = car(f);
        // Stored directly in the object before the page is filled, as the point is what the page
        // does with a value it did not produce itself.
        QVERIFY(pMaterial->setCapacity(fCapacity));
        // A type a mapping file listed once.
        QVERIFY(pMaterial->setType(42));
        QVERIFY(f.showItem(pMaterial));
        QCOMPARE(basics(f)->getCapacityBox()->text(), strShown);
        // No entry of the list has type 42, so nothing is selected. Writing the type from this
        // selection would lose the number.
        QVERIFY(basics(f)->getTypeList()->selectedItems().isEmpty());
        // An unrelated edit, so that there is something to apply while capacity and type are
        // untouched on the page.
        type(basics(f)->getURLEdit(), QStringLiteral("https://example.org/car"));
        f.box()->applyHdl();
        QCOMPARE(pMaterial->getURL(), QStringLiteral("https://example.org/car"));
        // Fields the user has not changed must keep their stored value and not be written back
        // from what the control happens to show.
        QCOMPARE(pMaterial->getCapacity(), fCapacity);
        QCOMPARE(pMaterial->getType(), 42);
    }

    void anotherMaterialResourceSelectsOnlyItsType()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pRoom = f.pOrgaDB->getMaterialByName(QStringLiteral("Meeting Room a"));
        // Set on the room before the car is shown, so the two material resources differ in type
        // when the page changes from one to the other.
        QVERIFY(pRoom->setType(1));
        QVERIFY(f.showItem(car(f)));
        QListWidget* pTypes = basics(f)->getTypeList();
        QCOMPARE(pTypes->selectedItems().count(), 1);
        QCOMPARE(pTypes->selectedItems().first()->text(), QStringLiteral("Unknown"));
        // The same page gets another material resource. Were the former selection not cleared,
        // Unknown and Room would both be selected and the count would be 2.
        basics(f)->setMaterial(pRoom);
        QCOMPARE(pTypes->selectedItems().count(), 1);
        QCOMPARE(pTypes->selectedItems().first()->text(), QStringLiteral("Room"));
        // Without a material resource the page is empty and stays usable.
        basics(f)->setMaterial(nullptr);
        // Passing null later empties the page but does not disable it.
        QVERIFY(basics(f)->isEnabled());
        QVERIFY(pTypes->selectedItems().isEmpty());
        QVERIFY(basics(f)->getNameEdit()->text().isEmpty());
    }

    void aSingleShortNameHasNoHint()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // The condition for this test: the sample is loaded without a mapping file, and then one
        // short name is allowed.
        QVERIFY(!f.pOrgaDB->canAPersonOrMaterialHaveMultipleShortNames());
        QVERIFY(f.showItem(car(f)));
        QCOMPARE(basics(f)->getShortNamesLabel()->text(), QStringLiteral("Short name:"));
        // isHidden() tells whether the label itself was hidden. isVisible() would also be false
        // when just the window around it is not shown.
        QVERIFY(basics(f)->getShortNamesHint()->isHidden());
        // With the hint gone, the field takes up its room and is as wide as the name field.
        QCOMPARE(basics(f)->getShortNamesEdit()->width(), basics(f)->getNameEdit()->width());
        // Just the first three tabs are compared, so further pages behind them do not matter here.
        QCOMPARE(f.tabLabels().mid(0, 3), QStringList({"&Basics", "&Departments", "&Workgroups"}));
    }

    void severalShortNamesShowTheHint()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // A mapping file that allows several short names.
        const QString strFileName = TestSupport::newEmptyDir(QStringLiteral("filters")) + QStringLiteral("/m.fil");
        {
            // The block ends the life of the file object, which closes the file and writes out
            // what is buffered before the mapper opens it.
            QFile aFile(strFileName);
            QVERIFY(aFile.open(QIODevice::WriteOnly | QIODevice::Text));
            aFile.write("Version=2014-03-01\nPersonsAndMaterialsCanHaveMultipleShortNames=1\n");
        }
        // The test owns the mapper; the database is given the bare pointer.
        std::unique_ptr<DBMapper> pMapper(new DBMapper(strFileName));
        // Set before the page is shown, because label and hint are chosen when the page is filled.
        f.pOrgaDB->setDBMapper(pMapper.get());
        QVERIFY(f.pOrgaDB->canAPersonOrMaterialHaveMultipleShortNames());
        QVERIFY(f.showItem(car(f)));
        QCOMPARE(basics(f)->getShortNamesLabel()->text(), QStringLiteral("Short name(s):"));
        QVERIFY(!basics(f)->getShortNamesHint()->isHidden());
        QCOMPARE(basics(f)->getShortNamesHint()->text(), QStringLiteral("<font color='blue'>(separate with ';')</font>"));
        type(basics(f)->getShortNamesEdit(), QStringLiteral("M-C; M-C2"));
        f.box()->applyHdl();
        // Now the semicolon separates: the typed text gives two names, and the blank after the
        // separator is trimmed.
        QCOMPARE(car(f)->getShortNames(), QStringList({"M-C", "M-C2"}));
        // The mapper was declared after the fixture and is destroyed before it. The database has
        // to let go of it first, or it would be left with a dangling pointer while it is torn
        // down.
        f.box()->hide();
        f.pOrgaDB->setDBMapper(nullptr);
    }

    void removeAllDepartmentsLeavesEveryDepartment()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pMaterial = car(f);
        Department* pBoard = f.pOrgaDB->getDepartmentBySortKey(QStringLiteral("Board"));
        // A second department beside Training k, so that the button has more than one entry to
        // remove.
        QVERIFY(pMaterial->addToDepartment(pBoard, true, false, false));
        QCOMPARE(pMaterial->getDepartments().count(), 2);
        QVERIFY(f.showItem(pMaterial));
        auto* pPage = departments(f);
        QCOMPARE(pPage->getList()->count(), 2);
        pPage->getRemoveAllButton()->click();
        // With an empty list there is nothing left to remove, so both buttons are disabled at
        // once, before anything is applied.
        QVERIFY(!pPage->getRemoveAllButton()->isEnabled() && !pPage->getRemoveButton()->isEnabled());
        f.box()->applyHdl();
        QCOMPARE(pMaterial->getDepartments().count(), 0);
        // The department must have lost the member as well; a count of 0 on the material resource
        // shows just one side.
        QVERIFY(!pBoard->getMembers().hasMember(pMaterial));
    }

    void aConfirmedPreselectionIsListedTwiceAndKeptOnce()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pMaterial = car(f);
        Department* pTraining = pMaterial->getCurrentDepartment();
        QVERIFY(pTraining);
        QVERIFY(f.showItem(pMaterial));
        auto* pPage = departments(f);
        ModalDriver aDriver;
        // The picker comes up with the present department selected. Confirming it unchanged
        // therefore adds a department that is already listed.
        confirmPicker(aDriver);
        pPage->getAddButton()->click();
        // The page does not filter duplicates when it takes over the selection, so the list has
        // the department twice until it is applied.
        QCOMPARE(countEntriesOf(pPage->getList(), pTraining), 2);
        f.box()->applyHdl();
        QVERIFY(!applyVisible(f));
        // Applying merges the two: one department on the material resource, one membership in the
        // department, and one entry on the refilled page.
        QCOMPARE(pMaterial->getDepartments().count(), 1);
        QCOMPARE(pTraining->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, false).count(pMaterial), 1);
        QCOMPARE(departments(f)->getList()->count(), 1);
    }

    void joiningADepartmentWhileInAnotherAsks_data()
    {
        QTest::addColumn<bool>("bMultiple");
        // The button is kept as an int, which needs no declared meta type, and is cast back when
        // the answer is queued.
        QTest::addColumn<int>("iAnswer");
        QTest::addColumn<bool>("bApplied");
        QTest::addColumn<QStringList>("strListAfter");
        // The moved car is in Board alone, the shared one in both, and a refused change leaves it
        // in Training k.
        const QStringList strListMoved({"Board"});
        const QStringList strListBoth({"Board", "Training k"});
        const QStringList strListKept({"Training k"});
        QTest::newRow("yes moves") << true << int(QMessageBox::Yes) << true << strListMoved;
        QTest::newRow("no keeps both where allowed") << true << int(QMessageBox::No) << true << strListBoth;
        // Answering No means staying in the old department as well. Where one department is the
        // limit that leaves no room for the new one, so apply() fails and nothing changes.
        QTest::newRow("no refuses in a one-department database")
            << false << int(QMessageBox::No) << false << strListKept;
        // Cancel gives up the change even where several departments are allowed, which sets it
        // apart from No.
        QTest::newRow("cancel refuses") << true << int(QMessageBox::Cancel) << false << strListKept;
    }

    void joiningADepartmentWhileInAnotherAsks()
    {
        QFETCH(bool, bMultiple);
        QFETCH(int, iAnswer);
        QFETCH(bool, bApplied);
        QFETCH(QStringList, strListAfter);
        PropertyBoxFixture f;
        // Set before the sample is loaded, so the setting is in force from the moment the database
        // is opened.
        f.window()->aSettings.setPersonsAndMaterialsCanBeInMultipleDepartments(bMultiple);
        QVERIFY(f.loadSample());
        Material* pMaterial = car(f);
        QVERIFY(f.showItem(pMaterial));
        ModalDriver aDriver;
        pick(aDriver, {f.pOrgaDB->getDepartmentBySortKey(QStringLiteral("Board"))});
        departments(f)->getAddButton()->click();
        TestSupport::prompts().clear();
        TestSupport::prompts().queueButton(QMessageBox::StandardButton(iAnswer));
        // Applied on the page itself, because its return value tells a refusal from a change that
        // was carried out.
        QCOMPARE(departments(f)->apply(), bApplied);
        // Just one question for one added department; the department the car is in already must
        // not raise another.
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Assigning Material Resource to a Department"));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("'Company Car c' is engaged in department\n'Board\\Finance c\\Training k'.\n\n"
                                "Do you want to remove it there and assign as new member to\n'Board'?"));
        QCOMPARE(groupNames(pMaterial->getDepartments().getMembersAsList(false)), strListAfter);
    }

    void refusedNamesKeepTheStoredOnesAndTheOtherFieldsAreWritten_data()
    {
        QTest::addColumn<bool>("bShortName");
        QTest::addColumn<QString>("strTitle");
        QTest::newRow("name in use") << false << QString();
        QTest::newRow("short name in use, cancelled") << true << QStringLiteral("Short Name Already in Use...");
    }

    void refusedNamesKeepTheStoredOnesAndTheOtherFieldsAreWritten()
    {
        QFETCH(bool, bShortName);
        QFETCH(QString, strTitle);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pMaterial = car(f);
        Material* pOther = f.pOrgaDB->getMaterialByName(QStringLiteral("Laptop d"));
        // The other material resource has to have a short name, since one row types it to provoke
        // the clash.
        QVERIFY(pOther && !pOther->getShortNames().isEmpty());
        const QStringList strListShortNames = pMaterial->getShortNames();
        QVERIFY(f.showItem(pMaterial));
        if (bShortName)
            type(basics(f)->getShortNamesEdit(), pOther->getShortNames().first());
        else
            type(basics(f)->getNameEdit(), QStringLiteral("Laptop d"));
        // A valid change beside the refused one. It must be stored although apply() reports
        // failure.
        type(basics(f)->getResourceIDEdit(), QStringLiteral("CAR-1"));
        TestSupport::prompts().clear();
        // Answers the text prompt about the short name as cancelled. The row with the name in use
        // shows a plain message and does not depend on it.
        TestSupport::prompts().queueText(QString(), false);
        QVERIFY(!basics(f)->apply());
        if (bShortName)
            QCOMPARE(TestSupport::prompts().last().strTitle, strTitle);
        else
            QCOMPARE(TestSupport::prompts().last().strText,
                     QStringLiteral("A material resource 'Laptop d'\nalready exists.\nSo this name cannot be used here."));
        QCOMPARE(pMaterial->getName(false, false, false), QStringLiteral("Company Car c"));
        // Both rows check both names, so a refused name must not disturb the short name either,
        // nor the other way round.
        QCOMPARE(pMaterial->getShortNames(), strListShortNames);
        QCOMPARE(pMaterial->getMaterialID(), QStringLiteral("CAR-1"));
        // Saved and read again, to see that the partly applied state is also what reaches the
        // file.
        QVERIFY(saveAndReload(f));
        QCOMPARE(car(f)->getShortNames(), strListShortNames);
        QCOMPARE(car(f)->getMaterialID(), QStringLiteral("CAR-1"));
    }

    void anEmptyNameIsRefusedBeforeAnythingIsWritten()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pMaterial = car(f);
        QVERIFY(f.showItem(pMaterial));
        // Entered before the name is emptied, to show that an empty name stops the whole page,
        // unlike a name in use, which lets the other fields through.
        type(basics(f)->getURLEdit(), QStringLiteral("https://example.org/x"));
        type(basics(f)->getNameEdit(), QString());
        TestSupport::prompts().clear();
        QVERIFY(!basics(f)->apply());
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("There must be a name given for this material resource."));
        // The car has no URL in the sample, so an empty value means that the typed one was not
        // written.
        QVERIFY(pMaterial->getURL().isEmpty());
    }
};
