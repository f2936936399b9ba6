/*
 * Works the controls of the two department pages and checks the Department object behind them.
 * Most fields go through one data-driven test: a row pairs an edit function, which operates the
 * widgets and returns the value to expect, with a read function that fetches that value from any
 * department. The same pair can therefore be compared right after applying and again on the
 * department loaded from the saved file. The other tests load the sample for themselves and look
 * at one rule each, such as a refused name or a picker that is cancelled. Answers to pickers and
 * message boxes are queued before the step that asks for them.
 */
#pragma once
// The department pages on the sample database: every value and list edited
// through its control reaches the department and the saved file; the
// parent list, the manager, moves, renames and member lists.

#include "GroupPagesSupport.h"

#include "International/Country.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "LogCapture.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentMembers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace GroupPagesSupport;

// An edit through the page's controls; returns the value the department
// should then hold, as the reader reads it.
using DepartmentEdit = std::function<QVariant(PropertyBoxFixture&, Department*)>;
using DepartmentRead = std::function<QVariant(Department*)>;
// QTest::addColumn() and QFETCH carry their values by meta type, so the function types must be
// declared to Qt before a row can hold an edit or a read function.
Q_DECLARE_METATYPE(DepartmentEdit)
Q_DECLARE_METATYPE(DepartmentRead)

class TestDepartmentPages : public QObject
{
    Q_OBJECT

    static PropertyTabDepartmentBasics* basics(PropertyBoxFixture& f)
    {
        // The page is looked up by its type on every call, so a test can ask for it again after
        // showing another item or applying instead of keeping a pointer.
        return f.page<PropertyTabDepartmentBasics>();
    }
    static PropertyTabDepartmentMembers* members(PropertyBoxFixture& f)
    {
        return f.page<PropertyTabDepartmentMembers>();
    }
    static Department* department(PropertyBoxFixture& f, const QString& strKey)
    {
        // The sort key is the path from the top department down, joined by backslashes, for
        // example Board\Finance c\Design m. A key nobody has gives null, which the move test uses
        // to show that the old path is gone.
        return f.pOrgaDB->getDepartmentBySortKey(strKey);
    }
    // Sorted, so that the expected list put together by an edit and the list read back later
    // compare equal whatever order the members are kept in.
    static QStringList memberNames(Department* pDepartment, ORGA_ITEM_TYPE eType)
    {
        QStringList strList;
        for (Item* pItem : pDepartment->getMembers().getMembersAsList(eType, false))
            strList << pItem->getName(false, false, false);
        strList.sort();
        return strList;
    }
    // The first item of the picker's list for the department.
    static Item* firstCandidate(Department* pDepartment, bool bPersons)
    {
        // The dialog is filled but not shown: it serves to learn what a picker for this department
        // offers. It is destroyed on return together with its list entries, so the item pointer is
        // taken out of the entry first. An empty list gives null.
        DlgAddSomething aDialog(nullptr);
        if (bPersons)
            aDialog.setDepartmentPersons(pDepartment);
        else
            aDialog.setDepartmentMaterials(pDepartment);
        // The entry at index 0 is taken, so repeated calls give the same item as long as the
        // candidates stay the same.
        return aDialog.getList()->count() ? PropertyTab::getEntryItem(aDialog.getList()->item(0)) : nullptr;
    }

private slots:
    // QTest runs this before each test and before each data row, so a setting changed by one of
    // them does not reach the next. The value is written after the reset, which could otherwise
    // drop it.
    void init()
    {
        TestSupport::resetSettings();
        QSettings().setValue(QStringLiteral("Startup/CheckDBBeforeSaving"), false);
    }

    // The edit functions stop short of applying; the test does that after they return. What they
    // read from the department while building the expected value is therefore still the stored
    // state.
    void everyValueReachesTheDepartmentAndTheFile_data()
    {
        // Each row must stream its values in the order of these columns and with exactly their
        // types. That is why the lambdas are wrapped in DepartmentEdit and DepartmentRead: a bare
        // lambda has a type of its own and would not match the column.
        QTest::addColumn<QString>("strKey");
        QTest::addColumn<DepartmentEdit>("fnEdit");
        QTest::addColumn<DepartmentRead>("fnRead");
        // The key under which the department is found after applying. It differs from the first
        // column where the edit changes the path, that is, for a new name or a new parent.
        QTest::addColumn<QString>("strKeyAfter");
        const QString strFinance = QStringLiteral("Board\\Finance c");
        // The name is the last part of the sort key, so the department moves from Board\Finance c
        // to Board\Finance and Control while its parent stays the same.
        QTest::newRow("name") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department*) {
            type(basics(f)->getNameEdit(), QStringLiteral("Finance and Control"));
            return QVariant(QStringLiteral("Finance and Control"));
        }) << DepartmentRead([](Department* d) { return QVariant(d->getName(false, false, false)); })
                              << QStringLiteral("Board\\Finance and Control");
        QTest::newRow("company") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department*) {
            type(basics(f)->getCompanyEdit(), QStringLiteral("Quillmont Holding"));
            return QVariant(QStringLiteral("Quillmont Holding"));
        }) << DepartmentRead([](Department* d) { return QVariant(d->getCompany()); })
                                 << strFinance;
        QTest::newRow("country") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department*) {
            QComboBox* pBox = basics(f)->getCountryBox();
            // findText() gives -1 for a text the box does not have, and setting that index selects
            // nothing, so the entry has to exist under exactly this name.
            pBox->setCurrentIndex(pBox->findText(QStringLiteral("Germany")));
            return QVariant(QStringLiteral("Germany"));
        }) << DepartmentRead([](Department* d) { return QVariant(d->getCountryAsString(QLocale::English)); })
                                 << strFinance;
        QTest::newRow("the empty country entry clears it")
            << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department* d) {
                   // The pages were filled before this edit runs. The country is stored directly
                   // in the department and the page is filled a second time, since the box would
                   // otherwise still show the earlier state and there would be nothing to clear.
                   d->setCountry(f.window()->getCountries().getCountryFrom2LetterString(QStringLiteral("DE")));
                   basics(f)->setDepartment(d);
                   // The stored country is shown before it is cleared.
                   if (basics(f)->getCountryBox()->currentText() != QStringLiteral("Germany"))
                       return QVariant(QStringLiteral("not shown"));
                   // Entry 0 is the empty one, so choosing it means no country, and the reader
                   // then gets an empty text.
                   basics(f)->getCountryBox()->setCurrentIndex(0);
                   return QVariant(QString());
               })
            << DepartmentRead([](Department* d) { return QVariant(d->getCountryAsString(QLocale::English)); })
            << strFinance;
        QTest::newRow("locations trimmed, without empty parts")
            << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department*) {
                   // Splitting at commas and semicolons gives " Lindholm ", " ", "Hamburg", "" and
                   // " Berlin ". Trimming leaves two of the five parts empty; they are dropped,
                   // and three locations remain in the typed order.
                   type(basics(f)->getLocationEdit(), QStringLiteral(" Lindholm , ,Hamburg;; Berlin "));
                   return QVariant(QStringList({"Lindholm", "Hamburg", "Berlin"}));
               })
            << DepartmentRead([](Department* d) { return QVariant(d->getLocations()); }) << strFinance;
        // No other field is touched here, so the description has to make the page dirty by itself.
        QTest::newRow("description alone") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department* d) {
            typeInto(basics(f)->getDescriptionEdit(), QStringLiteral(" and more"));
            // The old description is read while nothing is applied yet. Read after applying, it
            // would already end in the new words and the expected text would have them twice.
            return QVariant(d->getDescription() + QStringLiteral(" and more"));
        }) << DepartmentRead([](Department* d) { return QVariant(d->getDescription()); })
                                           << strFinance;
        QTest::newRow("manager") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department* d) {
            QComboBox* pBox = basics(f)->getManagerBox();
            // Entry 0 stands for no manager, so the search starts at 1 and steps over the present
            // manager; otherwise the selection might not change at all. With the present manager
            // at index 1, index 2 is chosen. The sample must offer at least one other person.
            int iIndex = 1;
            // The entries hold an Item pointer as void*. The manager is cast to Item* before it
            // becomes void*, because a pointer to the derived class need not have the same address
            // as its base part.
            while (iIndex < pBox->count() && pBox->itemData(iIndex).value<void*>() ==
                                                 static_cast<void*>(static_cast<Item*>(d->getManager())))
                ++iIndex;
            pBox->setCurrentIndex(iIndex);
            // The expected name comes from the person and not from the text of the box, which can
            // carry a title that the department's manager name lacks.
            return QVariant(static_cast<Person*>(static_cast<Item*>(pBox->currentData().value<void*>()))
                                ->getFirstFullName());
        }) << DepartmentRead([](Department* d) { return QVariant(d->getManagerName()); })
                                 << strFinance;
        QTest::newRow("no manager") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department*) {
            basics(f)->getManagerBox()->setCurrentIndex(0);
            return QVariant(QString());
        }) << DepartmentRead([](Department* d) { return QVariant(d->getManagerName()); })
                                    << strFinance;
        QTest::newRow("parent") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department*) {
            QComboBox* pBox = basics(f)->getParentBox();
            // The box lists the parents by their full path, so the text to look for is the path
            // and not just the name.
            pBox->setCurrentIndex(pBox->findText(QStringLiteral("Board\\Logistics e")));
            // The department's path read without its own name is the path of its parent. With the
            // own name appended it becomes the key after the move, Board\Logistics e\Finance c.
            return QVariant(QStringLiteral("Board\\Logistics e"));
        }) << DepartmentRead([](Department* d) { return QVariant(d->getDepartmentPath(false)); })
                                << QStringLiteral("Board\\Logistics e\\Finance c");
        QTest::newRow("staff position") << QStringLiteral("Board\\Finance c\\Design m")
                                        << DepartmentEdit([](PropertyBoxFixture& f, Department* d) {
                                               // The sample may make it a staff position already:
                                               // the click turns the flag over either way.
                                               const bool bWanted = !d->isStaffPosition();
                                               // The wanted state is taken before the click, since
                                               // afterwards there would be no telling from the
                                               // checkbox alone whether the flag had been turned
                                               // over.
                                               basics(f)->getStaffPositionCheckBox()->click();
                                               return QVariant(bWanted);
                                           })
                                        << DepartmentRead([](Department* d) { return QVariant(d->isStaffPosition()); })
                                        << QStringLiteral("Board\\Finance c\\Design m");
        QTest::newRow("persons") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department* d) {
            // Taken from what a picker for this department lists, because pick() passes over items
            // it does not find: an item that is not offered would leave the picker with nothing
            // selected.
            Item* pNew = firstCandidate(d, true);
            ModalDriver aDriver;
            // Queued before the click, which opens the picker. The driver has to stay alive until
            // the picker is answered, so it is a local of the whole edit.
            pick(aDriver, {pNew});
            members(f)->getAddPersonsButton()->click();
            // Asked whether it leaves its department: it moves.
            TestSupport::prompts().queueButton(QMessageBox::Yes);
            // The department does not have the new person yet, so the expected list is its present
            // members plus that one. Sorting again puts the appended name where memberNames() will
            // have it.
            QStringList strList = memberNames(d, ORGA_ITEM_PERSON) << pNew->getName(false, false, false);
            strList.sort();
            return QVariant(strList);
        }) << DepartmentRead([](Department* d) { return QVariant(memberNames(d, ORGA_ITEM_PERSON)); })
                                 << strFinance;
        QTest::newRow("material resources") << strFinance << DepartmentEdit([](PropertyBoxFixture& f, Department* d) {
            // The same course as for persons, with false choosing the material resources as
            // candidates.
            Item* pNew = firstCandidate(d, false);
            ModalDriver aDriver;
            pick(aDriver, {pNew});
            members(f)->getAddMaterialsButton()->click();
            // This answer is used up later, when the test applies. The test checks that none is
            // left over, so the row also proves that the question is asked for a material
            // resource.
            TestSupport::prompts().queueButton(QMessageBox::Yes);
            QStringList strList = memberNames(d, ORGA_ITEM_MATERIAL) << pNew->getName(false, false, false);
            strList.sort();
            return QVariant(strList);
        }) << DepartmentRead([](Department* d) { return QVariant(memberNames(d, ORGA_ITEM_MATERIAL)); })
                                            << strFinance;
    }

    void everyValueReachesTheDepartmentAndTheFile()
    {
        QFETCH(QString, strKey);
        QFETCH(DepartmentEdit, fnEdit);
        QFETCH(DepartmentRead, fnRead);
        QFETCH(QString, strKeyAfter);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, strKey);
        QVERIFY(pDepartment);
        // The pages must show the department before the edit runs, since the edit works on their
        // fields.
        QVERIFY(f.showItem(pDepartment));
        // A department that is dirty from the start would make the later check for the dirty flag
        // meaningless.
        QVERIFY(!pDepartment->isDirty());
        // Cleared before the edit and not after it, because some edits queue an answer that
        // applying needs.
        TestSupport::prompts().clear();
        const QVariant aExpected = fnEdit(f, pDepartment);
        // The edit alone must bring up the apply button; nothing else in this test does so.
        QVERIFY(applyVisible(f));
        f.box()->applyHdl();
        // An answer still waiting here would mean that an expected question was not asked.
        QCOMPARE(TestSupport::prompts().pendingAnswers(), 0);
        QVERIFY(!applyVisible(f));
        // Both sides are compared as text, so a failure prints the values. A list appears as
        // [a|b], which keeps an empty element visible.
        QCOMPARE(show(fnRead(pDepartment)), show(aExpected));
        QVERIFY(pDepartment->isDirty());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());
        // The same object must be found under the new key: a rename or a move changes the existing
        // department and puts no other one in its place.
        QCOMPARE(department(f, strKeyAfter), pDepartment);
        QVERIFY(!basics(f)->isDirty() && !members(f)->isDirty());

        // This closes the database and puts a newly loaded one into the fixture. The old
        // department pointer must not be used from here on, so the department is looked up again;
        // the expected value is a copy and stays usable.
        QVERIFY(saveAndReload(f));
        Department* pReloaded = department(f, strKeyAfter);
        QVERIFY(pReloaded);
        QCOMPARE(show(fnRead(pReloaded)), show(aExpected));
    }

    void anEmptyNameIsRefusedAndWritesNothing()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c"));
        QVERIFY(f.showItem(pDepartment));
        // A valid change next to the bad one: it shows that the name is checked before any field
        // is written, since the company must not arrive either.
        type(basics(f)->getCompanyEdit(), QStringLiteral("Other plc"));
        type(basics(f)->getNameEdit(), QString());
        TestSupport::prompts().clear();
        // Called on the page itself instead of through the box, because the test needs the
        // returned refusal.
        QVERIFY(!basics(f)->apply());
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Applying Changes..."));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("There must be a name given for this department."));
        // The refusal leaves the page dirty with the typed text in place, so the user can supply a
        // name and apply again.
        QVERIFY(basics(f)->isDirty());
        QCOMPARE(basics(f)->getCompanyEdit()->text(), QStringLiteral("Other plc"));
        QCOMPARE(pDepartment->getName(false, false, false), QStringLiteral("Finance c"));
        QVERIFY(pDepartment->getCompany().isEmpty());
        QVERIFY(!pDepartment->isDirty());
    }

    void theParentListLeavesOutTheDepartmentAndItsSubTree()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Research b"));
        QVERIFY(f.showItem(pDepartment));
        QComboBox* pParents = basics(f)->getParentBox();
        QCOMPARE(pParents->currentText(), QStringLiteral("Board"));
        QStringList strListTexts;
        for (int i = 0; i < pParents->count(); ++i)
        {
            strListTexts << pParents->itemText(i);
            QVERIFY(!pParents->itemIcon(i).isNull());
        }
        // A department cannot be its own parent, and a parent from its own sub-tree would close a
        // loop, so neither may be offered.
        QVERIFY(!strListTexts.contains(QStringLiteral("Board\\Research b")));
        // The separator at the end of the prefix confines the check to the sub-tree: a sibling
        // whose name merely begins with Research b would not match.
        for (const QString& strText : strListTexts)
            QVERIFY2(!strText.startsWith(QStringLiteral("Board\\Research b\\")), qPrintable(strText));
        // A department two levels below the top in another branch is still offered, so the list is
        // cut by branch and not by depth.
        QVERIFY(strListTexts.contains(QStringLiteral("Board\\Finance c\\Design m")));
        // Comparing with a sorted copy checks the order without naming the entries. The order is
        // that of QString's own comparison, by character codes.
        QStringList strListSorted = strListTexts;
        std::sort(strListSorted.begin(), strListSorted.end());
        QCOMPARE(strListTexts, strListSorted);

        // A top-level department has no parent selected.
        QVERIFY(f.showItem(department(f, QStringLiteral("Board"))));
        // Without a selection a combo box reports index -1, so no department is wrongly shown as
        // the parent of Board.
        QCOMPARE(basics(f)->getParentBox()->currentIndex(), -1);
    }

    void aMoveHappensOnceAndResorts()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c\\Training k"));
        Department* pNewParent = department(f, QStringLiteral("Board\\Production d"));
        QVERIFY(f.showItem(pDepartment));
        QComboBox* pParents = basics(f)->getParentBox();
        pParents->setCurrentIndex(pParents->findText(QStringLiteral("Board\\Production d")));
        f.box()->applyHdl();
        // A move has to show in several places: the link to the parent, the new parent's list, and
        // the lookup, which finds the new key and no longer the old one.
        QCOMPARE(pDepartment->getParentDepartment(), pNewParent);
        QVERIFY(pNewParent->getSubDepartments().getDepartments().contains(pDepartment));
        QCOMPARE(department(f, QStringLiteral("Board\\Production d\\Training k")), pDepartment);
        QVERIFY(!department(f, QStringLiteral("Board\\Finance c\\Training k")));
        QCOMPARE(basics(f)->getParentBox()->currentText(), QStringLiteral("Board\\Production d"));

        // Another apply does not touch the path: the department stays even
        // when its old parent's key would be chosen by a stale flag.
        LogCapture aLog;
        // The description is the only change of this second apply. The log capture starts after
        // the move, so a warning found below comes from this apply.
        typeInto(basics(f)->getDescriptionEdit(), QStringLiteral("!"));
        f.box()->applyHdl();
        QCOMPARE(pDepartment->getParentDepartment(), pNewParent);
        QVERIFY(pDepartment->getDescription().endsWith(QLatin1Char('!')));
        QVERIFY2(aLog.warnings().isEmpty(), qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
    }

    void aSubDepartmentOpensOnDoubleClick()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c"));
        Department* pSub = department(f, QStringLiteral("Board\\Finance c\\Design m"));
        // Set before the department is shown, since the list entries get their text when the page
        // is filled.
        QVERIFY(pSub->setStaffPosition(true));
        QVERIFY(f.showItem(pDepartment));
        QListWidget* pList = basics(f)->getSubDepartmentsList();
        QCOMPARE(pList->count(), 4);
        QListWidgetItem* pEntry = entryOf(pList, pSub);
        QVERIFY(pEntry);
        // A staff position's entry says so: the entry's department is opened.
        QVERIFY(pEntry->text() != pSub->getNameAndPath());
        // The signal is emitted directly, so the test does not depend on where the entry is drawn
        // or on the timing of two clicks.
        emit pList->itemDoubleClicked(pEntry);
        // The QTRY macros keep the event loop running while they wait, so the check also holds
        // when the department is opened by a later event and not within the signal.
        QTRY_COMPARE(f.box()->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pSub)));
        QTRY_COMPARE(basics(f)->getDepartment(), pSub);
    }

    void removeAllPersonsKeepsTheMaterialResources()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c"));
        auto* pMaterial = qobject_cast<Material*>(firstCandidate(pDepartment, false));
        // The material resource joins before the page is shown, so that the department has a
        // member of the other kind which the button must leave alone.
        QVERIFY(pMaterial->addToDepartment(pDepartment, true, false, false));
        QVERIFY(pDepartment->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false).count() > 1);
        QVERIFY(f.showItem(pDepartment));
        auto* pPage = members(f);
        QVERIFY(pPage->getRemoveAllPersonsButton()->isEnabled());
        pPage->getRemoveAllPersonsButton()->click();
        // So far the button has emptied the list on the page; the department loses its persons
        // through the apply below.
        QCOMPARE(pPage->getPersonsList()->count(), 0);
        QVERIFY(!pPage->getRemoveAllPersonsButton()->isEnabled());
        QCOMPARE(pPage->getPersonsCountLabel()->text(), QStringLiteral("Persons: 0"));
        f.box()->applyHdl();
        QVERIFY(pDepartment->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false).isEmpty());
        // The manager is given up together with the persons, so none may be left behind.
        QVERIFY(!pDepartment->hasManager());
        // Membership is kept on both sides, and both must still know of each other.
        QVERIFY(pDepartment->getMembers().hasMember(pMaterial));
        QVERIFY(pMaterial->getDepartments().hasMember(pDepartment));
    }

    void aCancelledPickerStillShowsApply()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c"));
        QVERIFY(f.showItem(pDepartment));
        const int iBefore = members(f)->getMaterialsList()->count();
        ModalDriver aDriver;
        aDriver.queue([](DlgAddSomething* pDialog) { pDialog->getCancelButton()->click(); });
        members(f)->getAddMaterialsButton()->click();
        // The list is as long as before, yet the apply button must show: pressing the add button
        // counts as a change whatever the picker brings.
        QCOMPARE(members(f)->getMaterialsList()->count(), iBefore);
        QVERIFY(applyVisible(f));
    }

    void aPersonListedTwiceBecomesAMemberOnce()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c"));
        Item* pNew = firstCandidate(pDepartment, true);
        QVERIFY(f.showItem(pDepartment));
        auto* pPage = members(f);
        ModalDriver aDriver;
        // One queued action answers one picker, so each click needs its own pick().
        pick(aDriver, {pNew});
        pPage->getAddPersonsButton()->click();
        // Not applied yet: the picker offers it again.
        pick(aDriver, {pNew});
        pPage->getAddPersonsButton()->click();
        // Until it is applied the list simply takes both entries; sorting out the duplicate is
        // left to the apply.
        QCOMPARE(countEntriesOf(pPage->getPersonsList(), pNew), 2);
        TestSupport::prompts().clear();
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        f.box()->applyHdl();
        QVERIFY(!applyVisible(f));
        // count() tells how often the person occurs in the member list, so a double membership
        // would give 2. The page is checked as well, since applying has to reduce its two entries
        // to one.
        QCOMPARE(pDepartment->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false).count(pNew), 1);
        QCOMPARE(countEntriesOf(members(f)->getPersonsList(), pNew), 1);
    }

    void theOverallCountIsTakenFromTheStoredDepartment()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c\\Design m"));
        // 3 persons and 1 material resource here, 2 members in a new
        // department below.
        QList<Item*> listPersons = pDepartment->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false);
        // Fills up to three persons whatever the sample has: with one person two passes add two
        // more. The candidate is fetched anew in each pass, as the last one is a member by then.
        // The bound on i ends the loop after three tries.
        for (int i = 0; i < 3 && listPersons.count() < 3; ++i)
        {
            auto* pPerson = qobject_cast<Person*>(firstCandidate(pDepartment, true));
            QVERIFY(pPerson->addToDepartment(pDepartment, false, true, false, false));
            listPersons = pDepartment->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false);
        }
        // The opposite case: with five persons the last two leave. The local list is shortened
        // along with the department, so the condition follows without reading the members again.
        while (listPersons.count() > 3)
        {
            QVERIFY(static_cast<Person*>(listPersons.last())->removeFromDepartment(pDepartment, true));
            listPersons.removeLast();
        }
        auto* pMaterial = qobject_cast<Material*>(firstCandidate(pDepartment, false));
        QVERIFY(pMaterial->addToDepartment(pDepartment, true, false, false));
        Department* pBelow = f.pOrgaDB->createADepartment(QStringLiteral("Board\\Finance c\\Design m\\Lab"), false,
                                                          QString(), true, false, nullptr, QString());
        QVERIFY(pBelow);
        // Two persons in the department below bring the overall number to 3 + 1 + 2 = 6.
        for (int i = 0; i < 2; ++i)
            QVERIFY(qobject_cast<Person*>(firstCandidate(pBelow, true))->addToDepartment(pBelow, false, true, false,
                                                                                          false));
        QVERIFY(f.showItem(pDepartment, true));
        auto* pPage = members(f);
        QCOMPARE(pPage->getPersonsCountLabel()->text(), QStringLiteral("Persons: 3"));
        QCOMPARE(pPage->getMaterialsCountLabel()->text(), QStringLiteral("Material resources: 1"));
        QCOMPARE(pPage->getOverallCountLabel()->text(),
                 QStringLiteral("Overall members, also in sub departments: 6"));
        ModalDriver aDriver;
        pick(aDriver, {firstCandidate(pDepartment, true)});
        pPage->getAddPersonsButton()->click();
        // The picked person is not applied yet. The count of persons follows the entries on the
        // page and goes from 3 to 4, while the overall count follows the stored department and
        // stays at 6.
        QCOMPARE(pPage->getPersonsCountLabel()->text(), QStringLiteral("Persons: 4"));
        QCOMPARE(pPage->getOverallCountLabel()->text(),
                 QStringLiteral("Overall members, also in sub departments: 6"));
    }

    void aManagerWithATitleSurvivesAnApplyOfTheCompany()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pBoard = department(f, QStringLiteral("Board"));
        Person* pManager = pBoard->getManager();
        QVERIFY(pManager);
        QCOMPARE(pManager->getTitle(), QStringLiteral("Dr."));
        // The test needs these two names to differ: a page that looked for its manager's entry by
        // the department's manager name would then find none, and applying could remove the
        // manager.
        QVERIFY(pManager->getDisplayName() != pBoard->getManagerName());
        QVERIFY(f.showItem(pBoard));
        QComboBox* pManagers = basics(f)->getManagerBox();
        QCOMPARE(pManagers->currentText(), pManager->getDisplayName());
        QCOMPARE(pManagers->itemText(0), QString());
        type(basics(f)->getCompanyEdit(), QStringLiteral("Quillmont plc"));
        f.box()->applyHdl();
        QCOMPARE(pBoard->getCompany(), QStringLiteral("Quillmont plc"));
        // Applying an unrelated field must leave the manager as it was, seen from the department
        // and from the person.
        QCOMPARE(pBoard->getManager(), pManager);
        QVERIFY(pManager->getManagedDepartments().hasMember(pBoard));
    }

    void aNameInUseIsRefusedAndTheOtherFieldsAreWritten()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Department* pDepartment = department(f, QStringLiteral("Board\\Finance c"));
        QVERIFY(f.showItem(pDepartment));
        // Board already has a department of this name, so the new path would be that of another
        // department.
        type(basics(f)->getNameEdit(), QStringLiteral("Logistics e"));
        type(basics(f)->getCompanyEdit(), QStringLiteral("Quillmont plc"));
        TestSupport::prompts().clear();
        QVERIFY(!basics(f)->apply());
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("There is already a department 'Logistics e' below 'Board'."));
        QCOMPARE(pDepartment->getName(false, false, false), QStringLiteral("Finance c"));
        // Unlike the empty name, a name in use does not hold back the other fields: apply()
        // reports failure, but the company is stored.
        QCOMPARE(pDepartment->getCompany(), QStringLiteral("Quillmont plc"));
        QVERIFY(applyVisible(f));
        // The refused name is still in its field and keeps the apply button visible; reloading
        // puts the stored name back.
        basics(f)->reload();
        QCOMPARE(basics(f)->getNameEdit()->text(), QStringLiteral("Finance c"));
        QVERIFY(saveAndReload(f));
        QCOMPARE(department(f, QStringLiteral("Board\\Finance c"))->getCompany(), QStringLiteral("Quillmont plc"));
    }

    void aDepartmentHasItsPagesAndNoneIsEmptyAndDisabled()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        QVERIFY(f.showItem(department(f, QStringLiteral("Board"))));
        QCOMPARE(f.tabLabels().mid(0, 2), QStringList({"&Basics", "&Members"}));
        // A page built without a department is disabled and empty, and its apply() succeeds
        // because there is nothing to write. The pages on the stack have the box as parent;
        // declared after the fixture, they are destroyed first and take themselves off the box.
        PropertyTabDepartmentBasics aBasics(f.box(), nullptr);
        QVERIFY(!aBasics.isEnabled());
        QVERIFY(aBasics.getNameEdit()->text().isEmpty());
        QVERIFY(aBasics.apply());
        PropertyTabDepartmentMembers aMembers(f.box(), nullptr);
        QVERIFY(!aMembers.isEnabled());
        QCOMPARE(aMembers.getPersonsList()->count(), 0);
        QVERIFY(aMembers.apply());
    }
};
