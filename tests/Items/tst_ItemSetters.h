/*
 * Pins down what the setters return, store and mark. True means that a value was accepted, not
 * that it changed; the change shows in isDirty() and, once a window is open, in the window's
 * modified state. Short names go further than the other values: they are compared with those of
 * the persons and materials already filed in the database, and a clash asks the user for another
 * name. The tests queue the answers to such prompts in advance and read the recorded texts
 * afterwards.
 */
#pragma once
// The item setters, names and display texts, and the short names with
// their uniqueness over the persons and material resources of a database.

#include "LogCapture.h"
#include "ItemsFixture.h"
#include "TestSupport.h"

class TestItemSetters : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::prompts().clear();
        pFixture.reset(new ItemsFixture);
    }
    void cleanup() { pFixture.reset(); }

    void equalValuesChangeNothing()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        pFixture->openWindow();
        QVERIFY(pPerson->setEMailAddress(QStringLiteral("jane@example.org")));
        QVERIFY(pPerson->isDirty());
        QVERIFY(pFixture->isWindowModified());
        // Item and window are reset separately, since clearing one does not clear the other.
        pPerson->resetDirty();
        pFixture->resetWindowModified();
        QVERIFY(pPerson->setEMailAddress(QStringLiteral("jane@example.org")));
        // A null string equals the empty value already held, so this is no change either.
        QVERIFY(pPerson->setFax(QString()));
        QVERIFY(pPerson->setLocations({}));
        QVERIFY(!pPerson->isDirty());
        QVERIFY(!pFixture->isWindowModified());
    }

    void company()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        QVERIFY(pMaterial->setCompany(QStringLiteral("Acme")));
        QCOMPARE(pFixture->db()->getCompanies(), QStringList(QStringLiteral("Acme")));
        pMaterial->resetDirty();
        QVERIFY(pMaterial->setCompany(QString()));
        QVERIFY(pMaterial->getCompany().isEmpty());
        QVERIFY(pMaterial->isDirty());
        // Clearing the company affects the item alone; the database keeps the name in its list.
        QCOMPARE(pFixture->db()->getCompanies(), QStringList(QStringLiteral("Acme")));
    }

    void backgroundChoosesTheFontColour()
    {
        Workgroup* pWorkgroup = pFixture->workgroup(QStringLiteral("Team"));
        // The font colour follows the background to stay readable: white on black, black on
        // yellow.
        QVERIFY(pWorkgroup->setBkdColor(Qt::black));
        QCOMPARE(pWorkgroup->getFontColor(), QColor(Qt::white));
        QVERIFY(pWorkgroup->isDirty());
        pWorkgroup->resetDirty();
        // The same colour again is accepted without a mark.
        QVERIFY(pWorkgroup->setBkdColor(Qt::black));
        QVERIFY(!pWorkgroup->isDirty());
        QVERIFY(pWorkgroup->setBkdColor(Qt::yellow));
        QCOMPARE(pWorkgroup->getFontColor(), QColor(Qt::black));
    }

    void comments()
    {
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        QVERIFY(pMaterial->setComments(QStringLiteral("Line 1\nLine 2\n\n"), false));
        QCOMPARE(pMaterial->getComments(), QStringLiteral("Line 1\nLine 2"));
        QVERIFY(pMaterial->isCommentsChanged());
        QVERIFY(!pMaterial->isCommentsRichText());
        // The text equals the stored one, so the call counts as no change and the rich text flag
        // passed with it is not taken over either.
        QVERIFY(pMaterial->setComments(QStringLiteral("Line 1\nLine 2"), true));
        QVERIFY(!pMaterial->isCommentsRichText());
    }

    // A person has one text behind both names: the description replaces the comments. It is also
    // flagged as rich text, although the earlier comments were plain.
    void descriptionOfAPersonIsItsComments()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        pPerson->setComments(QStringLiteral("old"), false);
        QVERIFY(pPerson->setDescription(QStringLiteral("Head of sales")));
        QCOMPARE(pPerson->getComments(), QStringLiteral("Head of sales"));
        QVERIFY(pPerson->isCommentsRichText());
        QCOMPARE(pPerson->getDescription(), QStringLiteral("Head of sales"));
    }

    void descriptionTellsTheDatabase()
    {
        Workgroup* pWorkgroup = pFixture->workgroup(QStringLiteral("Team"));
        pFixture->openWindow();
        // Empty over empty is no change, so the database hears nothing.
        QVERIFY(pWorkgroup->setDescription(QString()));
        QVERIFY(!pFixture->isWindowModified());
        QVERIFY(pWorkgroup->setDescription(QStringLiteral("A team")));
        QVERIFY(pFixture->isWindowModified());
        QVERIFY(pWorkgroup->isDirty());

        // While the database loads it is not told: it would show as
        // modified right after it was opened.
        pFixture->resetWindowModified();
        pWorkgroup->resetDirty();
        pFixture->db()->bLoading = true;
        QVERIFY(pWorkgroup->setDescription(QStringLiteral("Loaded text")));
        pFixture->db()->bLoading = false;
        QVERIFY(!pFixture->isWindowModified());
        QVERIFY(!pWorkgroup->isDirty());
        // Loading holds back the marks, not the value.
        QCOMPARE(pWorkgroup->getDescription(), QStringLiteral("Loaded text"));
    }

    void setNameAlwaysMarks()
    {
        // The item's own setName: the material's override refuses an unchanged name.
        Material* pMaterial = pFixture->material(QStringLiteral("Room"));
        // The Item:: qualifier bypasses virtual dispatch; a plain call would end up in the
        // material's override.
        QVERIFY(pMaterial->Item::setName(QStringLiteral("Room"), true));
        QVERIFY(pMaterial->isDirty());
    }

    void namesOfAPerson()
    {
        Person* pNoParts = pFixture->keep(new Person(pFixture->db(), QString(), QString(), QString(),
                                                     {QStringLiteral("Jane Doe")}, nullptr, nullptr, false, true, -1));
        // With the first argument true the last name leads, and the form depends on the parts at
        // hand. No parts give the full name as it is, a last name alone gives "Doe (Jane Doe)",
        // and first and last name give "Doe, Jane".
        QCOMPARE(pNoParts->getName(true, false, false), QStringLiteral("Jane Doe"));
        Person* pLastOnly = pFixture->keep(new Person(pFixture->db(), QString(), QString(), QStringLiteral("Doe"),
                                                      {QStringLiteral("Jane Doe")}, nullptr, nullptr, false, true, -1));
        QCOMPARE(pLastOnly->getName(true, false, false), QStringLiteral("Doe (Jane Doe)"));
        QCOMPARE(pLastOnly->getName(false, false, false), QStringLiteral("Jane Doe"));
        Person* pFull = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        QCOMPARE(pFull->getName(true, false, false), QStringLiteral("Doe, Jane"));
        QCOMPARE(pFull->getDisplayName(), QStringLiteral("Jane Doe"));

        Role* pRole = pFixture->role(QStringLiteral("Lead"), QStringLiteral("Berlin"));
        // For a role the second argument decides whether the parameter is appended;
        // getDisplayName() includes it.
        QCOMPARE(pRole->getName(false, true, false), QStringLiteral("Lead/Berlin"));
        QCOMPARE(pRole->getName(false, false, false), QStringLiteral("Lead"));
        QCOMPARE(pRole->getDisplayName(), QStringLiteral("Lead/Berlin"));
    }

    void personOnlyTexts()
    {
        // Must exist before the calls whose messages it is to collect.
        LogCapture aLog;
        Workgroup* pWorkgroup = pFixture->workgroup(QStringLiteral("Team"));
        // A workgroup has neither text, but the two getters differ: this one returns empty in
        // silence, while getEmployeeID() also logs an error with the number of the kind. Comparing
        // the whole list proves that a single error was logged.
        QVERIFY(pWorkgroup->getSalutation().isEmpty());
        QVERIFY(aLog.errors().isEmpty());
        QVERIFY(pWorkgroup->getEmployeeID().isEmpty());
        QCOMPARE(aLog.errors(), QStringList(QStringLiteral("Unhandled item type: 3")));
    }

    void shortNamesAreTrimmed()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        // Blanks around a name are removed and the order is kept, so "jd" stays the first short
        // name.
        QVERIFY(pPerson->setShortNames({QStringLiteral("  jd "), QStringLiteral("jane")}, true));
        QCOMPARE(pPerson->getShortNames(), QStringList({QStringLiteral("jd"), QStringLiteral("jane")}));
        QCOMPARE(pPerson->getFirstShortName(), QStringLiteral("jd"));
        QVERIFY(pPerson->hasThisShortName(QStringLiteral("jd")));
        // Short names are compared with their exact case.
        QVERIFY(!pPerson->hasThisShortName(QStringLiteral("JD")));
        QVERIFY(!pPerson->hasOneOfTheseShortNames({QStringLiteral("x"), QStringLiteral("y")}));
        QVERIFY(pPerson->hasOneOfTheseShortNames({QStringLiteral("x"), QStringLiteral("jane")}));
        // An empty list is a valid value and removes the short names without asking.
        QVERIFY(pPerson->setShortNames({}, true));
        QVERIFY(pPerson->getShortNames().isEmpty());
        QCOMPARE(TestSupport::prompts().count(), 0);
    }

    void forbiddenCharactersAreRefused()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"), {QStringLiteral("jd")});
        // One forbidden character refuses the whole call: the user gets a message and the old list
        // stays.
        QVERIFY(!pPerson->setShortNames({QStringLiteral("j;d")}, true));
        QCOMPARE(pPerson->getShortNames(), QStringList(QStringLiteral("jd")));
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Invalid Character..."));
        QVERIFY(TestSupport::prompts().last().strText.startsWith(
            QStringLiteral("A person's short name must not contain the character ';'.")));
    }

    void shortNameInUseAsksForAnother()
    {
        // Both must be filed in the database first, as that is where a clash is looked for.
        pFixture->person(QStringLiteral("John"), QStringLiteral("Smith"), {QStringLiteral("js")});
        pFixture->material(QStringLiteral("Beamer"), {QStringLiteral("bm")});
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Smith"), {QStringLiteral("old")});

        // Cancelled: the old short names stay.
        QVERIFY(!pPerson->setShortNames({QStringLiteral("js")}, true));
        QCOMPARE(pPerson->getShortNames(), QStringList(QStringLiteral("old")));
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_TEXT_INPUT);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Short Name Already in Use..."));
        QCOMPARE(aRecord.strText, QStringLiteral("The short name 'js' has already been assigned to 'John Smith'.\n\n"
                                                 "Please choose a different short name for 'Jane Smith'."));
        // The name that is taken is offered as the text to edit.
        QCOMPARE(aRecord.strDefaultText, QStringLiteral("js"));

        // A material's short name is taken too; a typed name that is taken
        // again, or that holds a forbidden character, is asked for anew.
        TestSupport::prompts().clear();
        // The queued answers are used up in order. "bm" belongs to the beamer and brings the first
        // prompt; "js" belongs to John Smith, so a second follows; "j;s" holds a semicolon, so a
        // third follows; " jas " is trimmed and accepted. "free" is not taken and asks nothing,
        // which makes three prompts in all.
        TestSupport::prompts().queueText(QStringLiteral("js"));
        TestSupport::prompts().queueText(QStringLiteral("j;s"));
        TestSupport::prompts().queueText(QStringLiteral(" jas "));
        QVERIFY(pPerson->setShortNames({QStringLiteral("bm"), QStringLiteral("free")}, false));
        QCOMPARE(pPerson->getShortNames(), QStringList({QStringLiteral("jas"), QStringLiteral("free")}));
        QCOMPARE(TestSupport::prompts().count(), 3);
        QVERIFY(TestSupport::prompts().records().at(0).strText.contains(QStringLiteral("'Beamer'")));
        QVERIFY(TestSupport::prompts().records().at(1).strText.contains(QStringLiteral("'John Smith'")));
        QVERIFY(pPerson->isDirty());
    }

    void refreshOperations()
    {
        LogCapture aLog;
        Item aDummy(QPixmap(), ORGA_ITEM_DUMMY_ROLE, Qt::gray, Qt::black, QStringLiteral("Lead"), {},
                    pFixture->db(), 902);
        // A dummy role has no browser row to update: the call returns false and logs a warning
        // with the kind, 7.
        QVERIFY(!aDummy.updateBrowserRow());
        QVERIFY(aLog.warnings().contains(QStringLiteral("Unhandled ORGA_ITEM_xxx: 7")));
        // Without a database there is no way to a window, so the update reports false instead of
        // following the null pointer.
        Item aNoDatabase(QStringLiteral("X"), ORGA_ITEM_MATERIAL, nullptr);
        QVERIFY(!aNoDatabase.updateExplorerMDI());
        // With a database but no open window this update still counts as done.
        QVERIFY(pFixture->material(QStringLiteral("Room"))->updatePropertyBox());
    }

private:
    std::unique_ptr<ItemsFixture> pFixture;
};
