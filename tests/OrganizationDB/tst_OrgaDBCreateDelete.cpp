/*
 * Checks the life of items in an OrganizationDB: creating them from names or rows, filing them,
 * deleting them, taking them back and finally freeing them. Deleting moves an item from its
 * collection to a deletion list, where it stays in memory so that it can be integrated again or
 * removed at the next save. OwnItemsFixture frees what remains when a test ends. Refusals and
 * questions go through the recorded prompts, so answers are queued before the call that asks.
 * Rights are lowered in the middle of some tests, after the items they need exist.
 */
#include "tst_OrgaDBCreateDelete.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "OrgaDBFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
// A database whose items it creates itself; all of them are freed with it.
class OwnItemsFixture : public OrgaDBFixture
{
public:
    // This body runs before the base destructor, so the database still exists while its items are
    // freed.
    ~OwnItemsFixture() { db()->deleteListElementsPhysically(); }
    // Read-only rights as a Notes database loads them.
    void loadReaderRights()
    {
        // A new database starts with manager rights, so tests create the items they need before
        // this call. Afterwards creating, deleting and saving are refused.
        db()->setInterfaceType(INTF_NOTES);
        db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    }
};

// Fills in empty values for everything but the name. The result is null when the material is
// refused for an empty name, an existing name or missing rights, so tests of a refusal check just
// that.
Material* materialNamed(OrganizationDB* pDB, const QString& strName)
{
    return pDB->createAMaterial(strName, QStringList(), QString(), 0.0, QString(), nullptr);
}
} // namespace

// Clears settings and recorded prompts before each test and data row, because many tests count the
// boxes or look at the last one.
void TestOrgaDBCreateDelete::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// The last word becomes the last name and a single letter before it the middle initial; what is
// left is the first name. "Eva Maria Holt" has no single letter, so "Eva Maria" is the first name.
void TestOrgaDBCreateDelete::personFromOneName_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strFirst");
    QTest::addColumn<QString>("strInitial");
    QTest::addColumn<QString>("strLast");
    QTest::newRow("middle initial") << "Ada K Voss" << "Ada" << "K" << "Voss";
    QTest::newRow("two first names") << "Eva Maria Holt" << "Eva Maria" << "" << "Holt";
    QTest::newRow("initial first") << "K Voss" << "" << "K" << "Voss";
    QTest::newRow("one word") << "Voss" << "" << "" << "Voss";
}

void TestOrgaDBCreateDelete::personFromOneName()
{
    QFETCH(QString, strName);
    QFETCH(QString, strFirst);
    QFETCH(QString, strInitial);
    QFETCH(QString, strLast);
    OwnItemsFixture aFixture;
    Person* pPerson = aFixture.db()->createAPerson(strName, nullptr);
    QVERIFY(pPerson);
    QCOMPARE(pPerson->getFirstName(), strFirst);
    QCOMPARE(pPerson->getMiddleInitials(), strInitial);
    QCOMPARE(pPerson->getLastName(), strLast);
    // The typed name is kept whole as the full name, whatever way it was split.
    QCOMPARE(pPerson->getFullNames(), QStringList(strName));
    QVERIFY(pPerson->isNew());
    QVERIFY(pPerson->isDirty());
    // The new person is found by full name at once, without a save or reload in between.
    QCOMPARE(aFixture.db()->getPersonByFullName(strName, true), pPerson);
}

void TestOrgaDBCreateDelete::personFromOneNameExisting()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Person* pFirst = pDB->createAPerson(QStringLiteral("Ada Voss"), nullptr);
    // The name is compared without regard to case. This overload answers with the existing person,
    // whereas roles and materials refuse a duplicate with a box and return null.
    QCOMPARE(pDB->createAPerson(QStringLiteral("ada voss"), nullptr), pFirst);
    QCOMPARE(pDB->getPersons().count(), 1);
}

void TestOrgaDBCreateDelete::personFromRow()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    const QStringList strListShort{QStringLiteral("EH")};
    // Last name comes before first name in the arguments. No full name is passed, so "Eva Holt" is
    // put together from the two.
    Person* pEva = pDB->createAPerson(QStringLiteral("Holt"), QStringLiteral("Eva"), QString(), QStringList(),
                                      strListShort, QString(), QStringLiteral("Lead"), QStringList(), QString(),
                                      QString(), QString(), nullptr, nullptr, nullptr);
    QVERIFY(pEva);
    QCOMPARE(pEva->getFullNames(), QStringList(QStringLiteral("Eva Holt")));
    // The row gives no birthday, so this fixed date is what a caller finds in place of an empty
    // one.
    QCOMPARE(pEva->getBirthday(), QDate(1900, 1, 1));
    QCOMPARE(pEva->getPosition(), QStringLiteral("Lead"));
    QVERIFY(pEva->isNew() && pEva->isDirty());

    // Initials alone are enough as a name, and they then serve as the full name too.
    Person* pInitials = pDB->createAPerson(QString(), QString(), QStringLiteral("QX"), QStringList(),
                                           QStringList(QStringLiteral("QX")), QString(), QString(), QStringList(),
                                           QString(), QString(), QString(), nullptr, nullptr, nullptr);
    QVERIFY(pInitials);
    QCOMPARE(pInitials->getFullNames(), QStringList(QStringLiteral("QX")));

    // A short name does not replace a name. The reverse is refused below as well: Berg has a last
    // name but no short name, so this overload requires both.
    QVERIFY(!pDB->createAPerson(QString(), QString(), QString(), QStringList(), strListShort, QString(), QString(),
                                QStringList(), QString(), QString(), QString(), nullptr, nullptr, nullptr));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("No Name Specified"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The person must have a name."));
    QVERIFY(!pDB->createAPerson(QStringLiteral("Berg"), QString(), QString(), QStringList(), QStringList(),
                                QString(), QString(), QStringList(), QString(), QString(), QString(), nullptr,
                                nullptr, nullptr));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("No Short Name Specified"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The person must have a short name."));
    // The two refused rows left nothing behind in the collection.
    QCOMPARE(pDB->getPersons().count(), 2);
}

void TestOrgaDBCreateDelete::roleKeys()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    QCOMPARE(pDB->getRolePathDelimiter(), QLatin1Char('/'));
    // The key of a role is its name and parameter joined by the role separator, here
    // "Reviewer/QA". Two roles may share a name as long as their parameters differ.
    Role* pQA = pDB->createARole(QStringLiteral("Reviewer"), QStringLiteral("QA"), QStringLiteral("d"), nullptr);
    QVERIFY(pQA);
    QVERIFY(pQA->isNew() && pQA->isDirty());
    // No colour was passed, so this is the default background of a new role.
    QCOMPARE(pQA->getBkdColor(), QColor(225, 225, 239));
    // The description differs from the first role's, but it is not part of the key, so this still
    // counts as a duplicate.
    QVERIFY(!pDB->createARole(QStringLiteral("Reviewer"), QStringLiteral("QA"), QString(), nullptr));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("New Role"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The role 'Reviewer/QA' already exists."));
    // The plain role is another key.
    QVERIFY(pDB->createARole(QStringLiteral("Reviewer"), QString(), QString(), nullptr));
    QVERIFY(!pDB->createARole(QStringLiteral("Reviewer"), QString(), QString(), nullptr));
    QVERIFY(!pDB->createARole(QString(), QString(), QString(), nullptr));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("A role must have a name."));
    // Five attempts leave two roles: Reviewer/QA and Reviewer. Both duplicates and the empty name
    // are refused.
    QCOMPARE(pDB->getRoles().count(), 2);
}

void TestOrgaDBCreateDelete::materialCreation()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Material* pBeamer = pDB->createAMaterial(QStringLiteral("Beamer"), QStringList(QStringLiteral("BM")),
                                             QString(), 2.5, QStringLiteral("room 1"), nullptr);
    QVERIFY(pBeamer);
    // Materials have a default background of their own, different from the one for roles.
    QCOMPARE(pBeamer->getBkdColor(), QColor(Qt::lightGray));
    QCOMPARE(pBeamer->getCapacity(), 2.5);
    QCOMPARE(pBeamer->getDescription(), QStringLiteral("room 1"));
    QVERIFY(pBeamer->isNew() && pBeamer->isDirty());
    // "beamer" collides with "Beamer", so material names are compared without regard to case. The
    // box repeats the name as it was typed, not as it is stored.
    QVERIFY(!materialNamed(pDB, QStringLiteral("beamer")));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("New Material Resource"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The material resource 'beamer' already exists."));
    QVERIFY(!materialNamed(pDB, QString()));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Missing Name"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The material resource needs a name"));
    QCOMPARE(pDB->getMaterials().count(), 1);
}

void TestOrgaDBCreateDelete::departmentParentsAsked()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // One answer is queued for two missing parents, A and A\B. Yes to All has to cover the second,
    // since a further box would raise the count above one.
    TestSupport::prompts().queueButton(QMessageBox::YesToAll);
    Department* pC = pDB->createADepartment(QStringLiteral("A\\B\\C"), false, QString(), true, false, nullptr,
                                            QString());
    QVERIFY(pC);
    // One question about A; Yes to All creates A\B without a second one.
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Create Parent Department?"));
    QVERIFY(TestSupport::prompts().last().strText.startsWith(QStringLiteral("The parent department 'A'\n")));
    Department* pB = pDB->getDepartmentBySortKey(QStringLiteral("A\\B"));
    QVERIFY(pB);
    // The chain is linked on the way down: C lies below A\B, and A\B lies below A.
    QCOMPARE(pC->getParentDepartment(), pB);
    QCOMPARE(pB->getParentDepartment(), pDB->getDepartmentBySortKey(QStringLiteral("A")));
    // No further question while the database stays open.
    QVERIFY(pDB->createADepartment(QStringLiteral("X\\Y"), false, QString(), true, false, nullptr, QString()));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QVERIFY(pDB->getDepartmentBySortKey(QStringLiteral("X")));
}

void TestOrgaDBCreateDelete::departmentParentRefused()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // Parents are created from the top down, with one question each: Yes is for A and No for A\B.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    TestSupport::prompts().queueButton(QMessageBox::No);
    // Refusing any parent gives up the department itself, so the result is null.
    QVERIFY(!pDB->createADepartment(QStringLiteral("A\\B\\C"), false, QString(), true, false, nullptr, QString()));
    QCOMPARE(TestSupport::prompts().count(), 2);
    QVERIFY(TestSupport::prompts().last().strText.startsWith(QStringLiteral("The parent department 'A\\B'\n")));
    // What was made before the No stays.
    QVERIFY(pDB->getDepartmentBySortKey(QStringLiteral("A")));
    QVERIFY(!pDB->getDepartmentBySortKey(QStringLiteral("A\\B")));
    QCOMPARE(pDB->getDepartments().count(), 1);
}

void TestOrgaDBCreateDelete::departmentTrailingDelimiter()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // The separator at the end is cut off before the path is split. Otherwise "A\" would ask for a
    // parent A of a department without a name.
    Department* pA = pDB->createADepartment(QStringLiteral("A\\"), false, QString(), true, false, nullptr, QString());
    QVERIFY(pA);
    QVERIFY(!pA->getParentDepartment());
    QCOMPARE(pA->getSortKey(), QStringLiteral("A"));
    LogCapture aLog;
    // Two separators and nothing else leave an empty path. That is logged and gives null, without
    // a box for the user.
    QVERIFY(!pDB->createADepartment(QStringLiteral("\\\\"), false, QString(), true, false, nullptr, QString()));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strDepartmentAndPath is empty")));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestOrgaDBCreateDelete::uniqueTitles()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // The first suggestion has no number, and counting starts at 2: unnamed, unnamed2, unnamed3.
    QCOMPARE(pDB->getUniqueDepartmentTitle(), QStringLiteral("unnamed"));
    pDB->createADepartment(QStringLiteral("unnamed"), false, QString(), true, false, nullptr, QString());
    // The plain name counts, wherever the department sits.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pDB->createADepartment(QStringLiteral("Top\\unnamed2"), false, QString(), true, false, nullptr,
                                   QString()));
    // The department named unnamed2 lies below Top, yet it takes that number, as titles are
    // compared without their path.
    QCOMPARE(pDB->getUniqueDepartmentTitle(), QStringLiteral("unnamed3"));
    // Workgroups are counted apart from departments, so the plain title is still free here.
    QCOMPARE(pDB->getUniqueWorkgroupTitle(), QStringLiteral("unnamed"));
    pDB->createAWorkgroup(QStringLiteral("unnamed"), QStringList(), 99, QString(), nullptr, false, false);
    QCOMPARE(pDB->getUniqueWorkgroupTitle(), QStringLiteral("unnamed2"));
}

void TestOrgaDBCreateDelete::creationRefusedByRights()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // A database created here has full rights.
    QCOMPARE(pDB->getDatabaseACL().getAccessLevel(), int(DatabaseACL::ACL_MANAGER));
    QVERIFY(pDB->isCreatingAllowed() && pDB->isDeletingAllowed() && pDB->isSavingAllowed());
    // Made while the rights are still full; after loadReaderRights the same call would return
    // null.
    Material* pExisting = materialNamed(pDB, QStringLiteral("Beamer"));
    aFixture.loadReaderRights();
    QVERIFY(!pDB->isSavingAllowed());
    LogCapture aLog;
    // These three calls refuse without a box and leave just a log entry, as the prompt count of 0
    // after them confirms. Materials and roles tell the user as well.
    QVERIFY(!pDB->createAPerson(QStringLiteral("Ada Voss"), nullptr));
    QVERIFY(!pDB->createADepartment(QStringLiteral("Sales"), false, QString(), true, false, nullptr, QString()));
    QVERIFY(!pDB->createAWorkgroup(QStringLiteral("Team"), QStringList(), 99, QString(), nullptr, false, false));
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(!materialNamed(pDB, QStringLiteral("Laptop")));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("You are not allowed to create items in this database."));
    QVERIFY(!pDB->createARole(QStringLiteral("Reviewer"), QString(), QString(), nullptr));
    // Five creations were refused and each must have logged it. The bound is a minimum because a
    // call may check the right more than once.
    QVERIFY(aLog.countWarnings(QStringLiteral("No right to create documents")) >= 5);
    // Answering an existing item creates nothing and is still allowed.
    QCOMPARE(pDB->getMaterialByName(QStringLiteral("Beamer")), pExisting);
    QCOMPARE(pDB->getPersons().count() + pDB->getDepartments().count() + pDB->getRoles().count(), 0);
    QCOMPARE(pDB->getMaterials().count(), 1);
}

void TestOrgaDBCreateDelete::integrateTakesBackCutItem()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Material* pBeamer = materialNamed(pDB, QStringLiteral("Beamer"));
    // deleteSelectedMaterials works on the selection, so the item has to be selected first.
    pBeamer->setSelected(true, false, false);
    // With true the deletion runs without asking, and no answer is queued here.
    QVERIFY(pDB->deleteSelectedMaterials(true));
    // The deleted item is still a valid object: it has moved to the deletion list and can be
    // handed back to integrateMaterial.
    QVERIFY(pDB->hasThisItemBeenDeleted(pBeamer));
    QCOMPARE(pDB->getDeletedItems(ORGA_ITEM_MATERIAL), QList<Item*>({pBeamer}));
    // Pasted back: filed again, and the next save must not delete its record.
    QVERIFY(pDB->integrateMaterial(pBeamer, false, false));
    QVERIFY(!pDB->hasThisItemBeenDeleted(pBeamer));
    // Three things have to be undone together: the place in the collection, the item's own deleted
    // mark and the entry in the deletion list. A leftover entry would remove the record at the
    // next save.
    QVERIFY(!pBeamer->isDeleted());
    QVERIFY(pDB->getDeletedItems(ORGA_ITEM_MATERIAL).isEmpty());
    QVERIFY(!pDB->somethingToDelete());
    // An equal item already here: nothing is taken over.
    Material aCopy(pDB, QStringLiteral("BEAMER"));
    // BEAMER equals Beamer apart from case. The call still succeeds, so true does not tell the
    // caller that this very object was filed.
    QVERIFY(pDB->integrateMaterial(&aCopy, false, false));
    // The copy lives on the stack and must stay out of the collection, because the fixture frees
    // the items of the database at the end.
    QVERIFY(!pDB->getMaterials().hasMember(&aCopy));
    QCOMPARE(pDB->getMaterials().count(), 1);
    // Null is refused with false, in contrast to the equal item above.
    QVERIFY(!pDB->integrateMaterial(nullptr, false, false));
}

// Both texts are for a single selected item and say "it"; deleteSelectedCountGrouped covers the
// plural.
void TestOrgaDBCreateDelete::deleteSelectedQuestion_data()
{
    QTest::addColumn<int>("eKind");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strText");
    QTest::newRow("material resource") << int(ORGA_ITEM_MATERIAL)
                                       << "Delete Selected Material Resource(s)"
                                       << "There is one material resource selected.\n\nDo you want to delete it?";
    QTest::newRow("department") << int(ORGA_ITEM_DEPARTMENT) << "Delete Selected Departments"
                                << "There is one department selected.\n\nDo you want to delete it?";
}

// Runs the same command twice on one selected item: first with No, then with Yes.
void TestOrgaDBCreateDelete::deleteSelectedQuestion()
{
    QFETCH(int, eKind);
    QFETCH(QString, strTitle);
    QFETCH(QString, strText);
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Item* pItem = nullptr;
    if (eKind == ORGA_ITEM_MATERIAL)
    {
        Material* pMaterial = materialNamed(pDB, QStringLiteral("Beamer"));
        pMaterial->setSelected(true, false, false);
        pItem = pMaterial;
    }
    else
    {
        Department* pDepartment =
            pDB->createADepartment(QStringLiteral("Sales"), false, QString(), true, false, nullptr, QString());
        pDepartment->setSelected(true, false, false, false);
        pItem = pDepartment;
    }
    // No keeps the item; the command still succeeds.
    TestSupport::prompts().queueButton(QMessageBox::No);
    // True means that the command found something to work on, not that anything was deleted.
    QVERIFY(pDB->deleteSelected(false));
    QCOMPARE(TestSupport::prompts().last().strTitle, strTitle);
    QCOMPARE(TestSupport::prompts().last().strText, strText);
    QCOMPARE(TestSupport::prompts().last().eButtons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(!pDB->hasThisItemBeenDeleted(pItem));

    // The selection outlives the No, so the second command asks about the same item again without
    // a new selection.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pDB->deleteSelected(false));
    QVERIFY(pDB->hasThisItemBeenDeleted(pItem));
    QVERIFY(pItem->isDeleted());
    QCOMPARE(pDB->getDeletedItems(static_cast<ORGA_ITEM_TYPE>(eKind)), QList<Item*>({pItem}));
    // The flag has to be off again once the command returns, or later single changes would run as
    // part of a bulk operation.
    QVERIFY(!pDB->bBulkOperation);
    // A second registration changes nothing.
    QVERIFY(pDB->insertInDeletionList(pItem));
    // Registering the item again is accepted but adds no second entry, so it cannot be handled
    // twice at a save.
    QCOMPARE(pDB->getDeletedItems(static_cast<ORGA_ITEM_TYPE>(eKind)).count(), 1);
}

// Uses more than 999 items so that the number in the question needs a thousands separator. It
// comes from the default locale, which is therefore fixed to US English: 1234 is shown as 1,234.
void TestOrgaDBCreateDelete::deleteSelectedCountGrouped()
{
    const QLocale aOldLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    for (int i = 0; i < 1234; ++i)
        materialNamed(pDB, QStringLiteral("M%1").arg(i))->setSelectedFlag(true);
    QVERIFY(pDB->deleteSelectedMaterials(false));
    // The old locale is put back before the text is compared, because a failing QCOMPARE leaves
    // the function at once and later tests would then run with the changed one.
    QLocale::setDefault(aOldLocale);
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("There are 1,234 material resources selected.\n\nDo you want to delete them?"));
    // Unanswered (closed): nothing deleted.
    QCOMPARE(pDB->getMaterials().count(), 1234);
    // The selection is still there after the unanswered question, so the second call deletes all
    // 1234 without selecting them again.
    TestSupport::prompts().clear();
    QVERIFY(pDB->deleteSelectedMaterials(true));
    QCOMPARE(TestSupport::prompts().count(), 0);
    QCOMPARE(pDB->getMaterials().count(), 0);
    QCOMPARE(pDB->getDeletedItems(ORGA_ITEM_MATERIAL).count(), 1234);
    // Items waiting in the deletion list do not count: the database is empty although 1234 of them
    // are still in memory.
    QVERIFY(pDB->isEmpty());
}

// One deleteSelected call handles one kind of item. Callers with a mixed selection have to repeat
// it, and false tells them that nothing was selected any more.
void TestOrgaDBCreateDelete::deleteSelectedOrderOfKinds()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Material* pMaterial = materialNamed(pDB, QStringLiteral("Beamer"));
    pMaterial->setSelectedFlag(true);
    Department* pDepartment =
        pDB->createADepartment(QStringLiteral("Sales"), false, QString(), true, false, nullptr, QString());
    pDepartment->setSelectedFlag(true);
    // Departments come first; the material waits for the next command.
    QVERIFY(pDB->deleteSelected(true));
    QVERIFY(pDB->hasThisItemBeenDeleted(pDepartment));
    QVERIFY(!pDB->hasThisItemBeenDeleted(pMaterial));
    QVERIFY(pDB->deleteSelected(true));
    QVERIFY(pDB->hasThisItemBeenDeleted(pMaterial));
    // Both selected items are gone by now, so the third call finds nothing and returns false.
    QVERIFY(!pDB->deleteSelected(true));
}

void TestOrgaDBCreateDelete::deletionRefusedByRights()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Material* pMaterial = materialNamed(pDB, QStringLiteral("Beamer"));
    pMaterial->setSelectedFlag(true);
    aFixture.loadReaderRights();
    // The true skips the question, not the check of rights. The refusal is shown even in this
    // silent mode.
    QVERIFY(!pDB->deleteSelectedMaterials(true));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Deleting Items"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("You are not allowed to delete items of this database."));
    // The single-item call checks the right too, so it cannot be used to get past the refusal
    // above.
    QVERIFY(!pDB->deleteItem(pMaterial));
    QVERIFY(!pDB->hasThisItemBeenDeleted(pMaterial));
    QVERIFY(!pMaterial->isDeleted());
    // A refused deletion must leave no trace: an entry here would have the next save remove a
    // record the user may not delete.
    QVERIFY(pDB->getDeletedItems(ORGA_ITEM_MATERIAL).isEmpty());
}

void TestOrgaDBCreateDelete::deletionClearsStandInsAndTellsHook()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Material* pBeamer = materialNamed(pDB, QStringLiteral("Beamer"));
    Material* pLaptop = materialNamed(pDB, QStringLiteral("Laptop"));
    Material* pScreen = materialNamed(pDB, QStringLiteral("Screen"));
    pLaptop->setStandIns(QStringList{QStringLiteral("Beamer"), QStringLiteral("Screen")});
    QCOMPARE(pLaptop->getStandIns().getMaterials().count(), 2);
    pLaptop->resetDirty();
    // The spy has to be connected before the deletion. The signal carries the database first and
    // the removed item second, which the checks below read by position.
    QSignalSpy aRemoved(pDB, &OrganizationDB::itemRemovedFromDatabase);
    QVERIFY(pDB->deleteItem(pBeamer));
    // The other item no longer names the deleted one, and is to be saved.
    QCOMPARE(pLaptop->getStandIns().getMaterials(), QList<Item*>({pScreen}));
    QVERIFY(pLaptop->isDirty());
    QCOMPARE(aRemoved.count(), 1);
    QCOMPARE(aRemoved.first().at(1).value<Item*>(), static_cast<Item*>(pBeamer));
    QCOMPARE(aRemoved.first().at(0).value<OrganizationDB*>(), pDB);
    // Deleting null fails quietly with false.
    QCOMPARE(pDB->deleteItem(nullptr), false);
}

// Ends with the release of every item, both filed ones and those on the deletion list.
void TestOrgaDBCreateDelete::freeingEverything()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Material* pBeamer = materialNamed(pDB, QStringLiteral("Beamer"));
    materialNamed(pDB, QStringLiteral("Laptop"));
    pDB->createADepartment(QStringLiteral("Sales\\East"), false, QString(), true, false, nullptr, QString());
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pDB->deleteItem(pBeamer));
    // Taken back, but still listed once more by hand: freed only once.
    pDB->integrateMaterial(pBeamer, false, false);
    // The beamer now stands in the collection and on the deletion list at once. Freeing both lists
    // one after the other without comparing them would delete it twice.
    pDB->insertInDeletionList(pBeamer);
    QVERIFY(!pDB->isEmpty());
    // Listeners holding item pointers need this signal before the objects go. It comes once for
    // the whole release, not per item.
    QSignalSpy aFreed(pDB, &OrganizationDB::itemsAboutToBeFreed);
    // The fixture's destructor makes the same call again, so it also has to work on a database
    // that is already empty.
    QVERIFY(pDB->deleteListElementsPhysically());
    QCOMPARE(aFreed.count(), 1);
    QVERIFY(pDB->isEmpty());
    QVERIFY(pDB->getDeletedItems(ORGA_ITEM_MATERIAL).isEmpty());
    QVERIFY(!pDB->somethingToDelete());
}

namespace
{
// Parents are passed as pointers, so a tree has to be built from the top down. The name must be a
// new one: the created workgroup is used without a check for null.
Workgroup* workgroupBelow(OrganizationDB* pDB, const QString& strName, const QList<Item*>& aListParents)
{
    Workgroup* pWorkgroup = pDB->createAWorkgroup(strName, QStringList(), 0, QString(), nullptr, false, false);
    pWorkgroup->setParentWorkgroups(aListParents, false);
    return pWorkgroup;
}
} // namespace

void TestOrgaDBCreateDelete::workgroupFromRow()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Person* pAda = pDB->createAPerson(QStringLiteral("Ada Voss"), nullptr);
    // This overload takes the manager by name. The person has to exist already, as the name is
    // resolved during the call.
    Workgroup* pTeam = pDB->createAWorkgroup(QStringLiteral("Team"), QStringLiteral("Ada Voss"), QString(),
                                             QStringLiteral("d"), nullptr);
    QVERIFY(pTeam);
    QVERIFY(pTeam->isNew() && pTeam->isDirty());
    // The manager is known at once: no load pass follows.
    QCOMPARE(pTeam->getManager(), pAda);
    // "team" collides with "Team": workgroup names are compared without regard to case, and the
    // box shows the typed form.
    QVERIFY(!pDB->createAWorkgroup(QStringLiteral("team"), QString(), QString(), QString(), nullptr));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("New Workgroup"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("A workgroup 'team' already exists."));
    QVERIFY(!pDB->createAWorkgroup(QString(), QString(), QString(), QString(), nullptr));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The workgroup needs a name."));
    QCOMPARE(pDB->getWorkgroups().count(), 1);
}

// Team lies below Top and has two children: Only, with Deep below it, and Shared, which also
// belongs to Other. Deleting Team takes Only and Deep along but keeps Shared.
void TestOrgaDBCreateDelete::workgroupDeletionAsksAboutSubWorkgroups()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Workgroup* pTop = workgroupBelow(pDB, QStringLiteral("Top"), {});
    Workgroup* pOther = workgroupBelow(pDB, QStringLiteral("Other"), {});
    Workgroup* pTeam = workgroupBelow(pDB, QStringLiteral("Team"), {pTop});
    Workgroup* pOnly = workgroupBelow(pDB, QStringLiteral("Only"), {pTeam});
    Workgroup* pShared = workgroupBelow(pDB, QStringLiteral("Shared"), {pTeam, pOther});
    Workgroup* pDeep = workgroupBelow(pDB, QStringLiteral("Deep"), {pOnly});
    // Two answers are queued, since Only has a sub-workgroup of its own that needs a decision too.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pDB->deleteItem(pTeam));
    // Only the sub-workgroup without another parent is named.
    QCOMPARE(TestSupport::prompts().records().first().strText,
             QStringLiteral("The workgroup 'Team' is to be deleted.\n\nShall these sub-workgroups also be "
                            "deleted?\n\n'Only'"));
    // Cancel is offered besides No: No concerns the sub-workgroups, while Cancel stops the
    // deletion of Team itself, as workgroupDeletionCancelled shows.
    QCOMPARE(TestSupport::prompts().records().first().eButtons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(pTeam->isDeleted() && pOnly->isDeleted() && pDeep->isDeleted());
    // The shared one stays, loses Team and gains Team's parent.
    QVERIFY(!pShared->isDeleted());
    // Shared began with Team and Other as parents. Team is taken out and its parent Top is added
    // at the end, which gives Other, Top.
    QCOMPARE(pShared->getParentWorkgroups(), QList<Item*>({pOther, pTop}));
    // The changed parents have to reach the stored record, so the surviving workgroup is marked
    // for saving.
    QVERIFY(pShared->isDirty());
    // The three are Team, Only and Deep. Each gets its own entry, so a save can remove each
    // record.
    QCOMPARE(pDB->getDeletedItems(ORGA_ITEM_WORKGROUP).count(), 3);
}

void TestOrgaDBCreateDelete::workgroupDeletionCancelled()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Workgroup* pTeam = workgroupBelow(pDB, QStringLiteral("Team"), {});
    Workgroup* pSub = workgroupBelow(pDB, QStringLiteral("Sub"), {pTeam});
    // A cycle through the sub-workgroup must not recurse forever.
    pTeam->setParentWorkgroups({pSub}, false);
    // The question comes before anything is changed. After Cancel the deletion returns false, Team
    // is still filed and Sub still names it as parent.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!pDB->deleteItem(pTeam));
    QVERIFY(!pTeam->isDeleted());
    QCOMPARE(pSub->getParentWorkgroups(), QList<Item*>({pTeam}));
    // The second attempt runs on the same cycle. It must end with both workgroups deleted once,
    // although each is parent and child of the other.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pDB->deleteItem(pTeam));
    QVERIFY(pTeam->isDeleted() && pSub->isDeleted());
    QCOMPARE(pDB->getWorkgroups().count(), 0);
}

void TestOrgaDBCreateDelete::personsAndRolesDeleted()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Person* pAda = pDB->createAPerson(QStringLiteral("Ada Voss"), nullptr);
    Person* pEva = pDB->createAPerson(QStringLiteral("Eva Holt"), nullptr);
    Role* pRole = pDB->createARole(QStringLiteral("Reviewer"), QString(), QString(), nullptr);
    pEva->setStandIns(QStringList{QStringLiteral("Ada Voss")});
    pAda->setSelectedFlag(true);
    pEva->setSelectedFlag(true);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pDB->deleteSelectedPersons(false));
    // The plural text uses the count 2. One question covers the whole selection, so a single Yes
    // is queued.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("There are 2 persons selected.\n\nDo you want to delete them?"));
    QVERIFY(pDB->hasThisItemBeenDeleted(pAda) && pDB->hasThisItemBeenDeleted(pEva));
    QVERIFY(pEva->getStandIns().getPersons().isEmpty());
    QCOMPARE(pDB->getDeletedItems(ORGA_ITEM_PERSON).count(), 2);
    // The role goes through the general command, which reaches roles once no person is selected
    // any more.
    pRole->setSelectedFlag(true);
    QVERIFY(pDB->deleteSelected(true));
    QVERIFY(pDB->hasThisItemBeenDeleted(pRole));
    QCOMPARE(pDB->getDeletedItems(ORGA_ITEM_ROLE), QList<Item*>({pRole}));
    // Taken back through the integration: the person is filed again.
    QVERIFY(pDB->integratePerson(pAda, false, false));
    QVERIFY(!pDB->hasThisItemBeenDeleted(pAda));
    // Taking Ada back removes just her entry; Eva remains on the deletion list.
    QCOMPARE(pDB->getDeletedItems(ORGA_ITEM_PERSON), QList<Item*>({pEva}));
}

void TestOrgaDBCreateDelete::queriesOfTheCollections()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // An empty collection gives null instead of an item, so callers have to check the result of
    // the random getters.
    QVERIFY(!pDB->getARandomPerson());
    QVERIFY(!pDB->getARandomMaterial());
    Role* pLead = pDB->createARole(QStringLiteral("Lead"), QString(), QString(), nullptr);
    Role* pLeadQA = pDB->createARole(QStringLiteral("Lead"), QStringLiteral("QA"), QString(), nullptr);
    // The path Lead covers the plain role and every role below it, here Lead/QA, which makes two.
    QCOMPARE(pDB->getItemsCarryingThisRolePathAsList({QStringLiteral("Lead")}, false, false, false).count(), 2);
    // Without its own role: only the one with a parameter carries the path.
    QCOMPARE(pDB->getItemsCarryingThisRolePathAsList({QStringLiteral("Lead")}, false, true, false),
             QList<Item*>({pLeadQA}));
    QCOMPARE(pDB->countItemsCarryingThisRolePath(QStringLiteral("Lead")), 2);
    LogCapture aLog;
    // Missing arguments give an empty list and a log entry. An empty path list is logged as an
    // error, a null country or language as a warning.
    QVERIFY(pDB->getItemsCarryingThisRolePathAsList({}, false, false, false).isEmpty());
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("strRolePath is empty")));
    QVERIFY(pDB->getItemsFromThisCountry(nullptr, false).isEmpty());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pCountry has not been set")));
    QVERIFY(pDB->getItemsSpeakingThisLanguage(nullptr, true, false).isEmpty());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pLanguage has not been set")));
    // The choice is random and each call may pick the other role. Both are accepted, and an empty
    // result would fail.
    QVERIFY(pDB->getARandomRole() == pLead || pDB->getARandomRole() == pLeadQA);

    // Answers the question about the missing parent Sales, which has to be created for Sales\East.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    Department* pEast =
        pDB->createADepartment(QStringLiteral("Sales\\East"), false, QString(), true, false, nullptr, QString());
    // East has a parent, so just Sales counts as top level.
    QCOMPARE(pDB->getTopLevelDepartmentsAsList(), QList<Item*>({pEast->getParentDepartment()}));
}

void TestOrgaDBCreateDelete::savingRefusedByRights()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // Created with full rights, so it is new and dirty by the time saving is refused.
    Material* pBeamer = materialNamed(pDB, QStringLiteral("Beamer"));
    aFixture.loadReaderRights();
    // The right is checked before anything is written, and the user is told in a box.
    QVERIFY(!pDB->save(false));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Saving Database..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("You are not allowed to save changes in this database."));
    QVarLengthArray<Item*, 256> aItems;
    aItems.append(pBeamer);
    // Drops the box of the first refusal, so that the count below belongs to saveTheseItems alone.
    TestSupport::prompts().clear();
    QVERIFY(!pDB->saveTheseItems(aItems));
    // Saving chosen items is refused by the same right as saving everything, and with one box for
    // the call, not one per item.
    QCOMPARE(TestSupport::prompts().count(), 1);
    // Nothing was written: the marks stay.
    QVERIFY(pBeamer->isDirty());
}
