/*
 * Checks how an access level and its flag bits decide what a user may do with a database, and
 * which message box appears when the rights are evaluated at load. Two data tables feed the tests:
 * one covers the DatabaseACL queries and the other the box with its answer. Each test builds its
 * own OrgaDBFixture, sets the interface type and the ACL values, and then asks the database. Boxes
 * are answered from the prompt queue of TestSupport, so an answer has to be queued before the call
 * that opens the box.
 */
#include "tst_OrgaDBAccessRights.h"

#include "LogCapture.h"
#include "OrgaDBFixture.h"

#include <QtTest>

// QtTest runs this before each test function and each data row. The prompt record is shared by the
// tests, so without the clear a count of 0 or 1 in boxAtLoad would include boxes of earlier rows.
void TestOrgaDBAccessRights::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// Bit 0x0001 takes away creating and bit 0x0004 takes away deleting. The rows show where a bit
// counts: 0x0001 changes the answer at level 4 but not at level 5.
void TestOrgaDBAccessRights::accessTable_data()
{
    QTest::addColumn<int>("eInterfaceType");
    QTest::addColumn<int>("iLevel");
    QTest::addColumn<int>("iFlags");
    QTest::addColumn<bool>("bCreate");
    QTest::addColumn<bool>("bDelete");
    QTest::addColumn<bool>("bWarnsUnhandled");
    const int iNotes = INTF_NOTES;
    QTest::newRow("not evaluated") << iNotes << 0 << 0 << false << false << false;
    QTest::newRow("no access") << iNotes << 1 << 0 << false << false << false;
    QTest::newRow("depositor") << iNotes << 2 << 0 << true << false << false;
    QTest::newRow("reader") << iNotes << 3 << 0 << false << false << false;
    QTest::newRow("author") << iNotes << 4 << 0 << true << true << false;
    QTest::newRow("author may not create") << iNotes << 4 << 0x0001 << false << true << false;
    QTest::newRow("author may not delete") << iNotes << 4 << 0x0004 << true << false << false;
    QTest::newRow("editor") << iNotes << 5 << 0 << true << true << false;
    QTest::newRow("editor, no-create bit ignored") << iNotes << 5 << 0x0001 << true << true << false;
    QTest::newRow("editor may not delete") << iNotes << 5 << 0x0004 << true << false << false;
    // 0x0005 sets both bits, yet creating stays allowed at level 6: the no-create bit is ignored
    // here as it is for the editor, and only the no-delete bit takes effect.
    QTest::newRow("designer may not delete") << iNotes << 6 << 0x0005 << true << false << false;
    QTest::newRow("manager") << iNotes << 7 << 0 << true << true << false;
    QTest::newRow("level 8 of a Notes database") << iNotes << 8 << 0 << false << false << true;
    QTest::newRow("negative level of a Notes database") << iNotes << -1 << 0 << false << false << true;
    // The same level 8 that refuses everything in a Notes database grants both rights in an XML
    // file, but the warning is logged in either case.
    QTest::newRow("level 8 of an XML file") << int(INTF_XML) << 8 << 0 << true << true << true;
}

void TestOrgaDBAccessRights::accessTable()
{
    QFETCH(int, eInterfaceType);
    QFETCH(int, iLevel);
    QFETCH(int, iFlags);
    QFETCH(bool, bCreate);
    QFETCH(bool, bDelete);
    QFETCH(bool, bWarnsUnhandled);
    OrgaDBFixture aFixture;
    aFixture.db()->setInterfaceType(static_cast<INTERFACE_TYPE>(eInterfaceType));
    DatabaseACL aACL(aFixture.db());
    aACL.setValues(iLevel, iFlags);
    // The capture has to exist before the two queries below, because their warnings are what gets
    // counted.
    LogCapture aLog;
    QCOMPARE(aACL.canCreateDocuments(), bCreate);
    QCOMPARE(aACL.canDeleteDocuments(), bDelete);
    // An unhandled level is logged once by each of the two queries, so level 8 gives two warnings
    // and a known level gives none.
    QCOMPARE(aLog.countWarnings(QStringLiteral("Unhandled eAccessLevel: ") + QString::number(iLevel)),
             bWarnsUnhandled ? 2 : 0);
}

void TestOrgaDBAccessRights::newXMLDatabaseHasFullRights()
{
    // The fixture sets no rights itself, so level 7 without flags is what a newly built database
    // starts with.
    OrgaDBFixture aFixture;
    const DatabaseACL& rACL = aFixture.db()->getDatabaseACL();
    QCOMPARE(rACL.getAccessLevel(), 7);
    QCOMPARE(rACL.getAccessFlags(), 0);
    QVERIFY(aFixture.db()->isCreatingAllowed());
    QVERIFY(aFixture.db()->isDeletingAllowed());
    QVERIFY(aFixture.db()->isSavingAllowed());
}

void TestOrgaDBAccessRights::rightsNeverLoadedRefuseNothing()
{
    // A DatabaseACL that no back end filled: level 0, but nothing refused.
    DatabaseACL aACL(nullptr);
    // Level 0 can also be set explicitly, as the first row of accessTable does, so the level
    // cannot show that nothing was filled in. hasBeenLoaded tells that case apart.
    QVERIFY(!aACL.hasBeenLoaded());
    QCOMPARE(aACL.getAccessLevel(), 0);
    QVERIFY(!aACL.canCreateDocuments());
}

// The values are replaced twice on the same database, and the answers have to follow each time.
// Level 3 refuses all three actions, level 5 with 0x0004 refuses just deleting, and level 4 with
// 0x0001 refuses just creating.
void TestOrgaDBAccessRights::loadedRightsRefuse()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->setInterfaceType(INTF_NOTES);
    pDB->getDatabaseACLPointer()->setValues(3, 0);
    QVERIFY(!pDB->isCreatingAllowed());
    QVERIFY(!pDB->isDeletingAllowed());
    QVERIFY(!pDB->isSavingAllowed());
    pDB->getDatabaseACLPointer()->setValues(5, 0x0004);
    QVERIFY(pDB->isCreatingAllowed());
    QVERIFY(!pDB->isDeletingAllowed());
    // An author who may not create documents still saves the existing ones.
    pDB->getDatabaseACLPointer()->setValues(4, 0x0001);
    QVERIFY(!pDB->isCreatingAllowed());
    QVERIFY(pDB->isSavingAllowed());
    QVERIFY(pDB->isDeletingAllowed());
}

// An eAnswer of 0 queues no button, and an eKind of -1 expects no box. The other rows give the
// exact text and buttons of the one box that has to appear.
void TestOrgaDBAccessRights::boxAtLoad_data()
{
    QTest::addColumn<int>("iLevel");
    QTest::addColumn<int>("iFlags");
    QTest::addColumn<int>("eAnswer");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<int>("eKind"); // -1: no box
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("eButtons");
    const QString strNoDelete = QStringLiteral("You cannot delete any items (persons, roles, perspectives etc.).");
    const QString strLimited = QStringLiteral("You have limited access to this database: 'Staff'.");
    const int iQuestion = PromptRecord::PK_QUESTION;
    const int iWarning = PromptRecord::PK_WARNING;
    const QString strNotEvaluated =
        QStringLiteral("Your access rights for the database 'Staff' cannot be evaluated. It may be that you will not "
                       "be able to open it properly, or to save any changes.\n\nWould you like to open it "
                       "nevertheless?\n\n") +
        strNoDelete;
    QTest::newRow("not evaluated, OK opens") << 0 << 0 << int(QMessageBox::Ok) << true << iQuestion
                                             << strNotEvaluated << int(QMessageBox::Ok | QMessageBox::Cancel);
    QTest::newRow("not evaluated, Cancel stops") << 0 << 0 << int(QMessageBox::Cancel) << false << iQuestion
                                                 << strNotEvaluated << int(QMessageBox::Ok | QMessageBox::Cancel);
    // Yes is queued although the result is false: at level 1 the answer cannot open the database.
    QTest::newRow("no access, Yes still stops")
        << 1 << 0 << int(QMessageBox::Yes) << false << iQuestion
        << QStringLiteral("The database 'Staff' cannot be loaded because you do not have the appropriate "
                          "access-rights.")
        << int(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("depositor") << 2 << 0 << int(QMessageBox::Ok) << true << iWarning
                               << strLimited + QStringLiteral("\nMaybe not all organizational units will be "
                                                              "displayed and you are neither allowed to save any "
                                                              "changes nor to create new items.\n\n") +
                                      strNoDelete
                               << int(QMessageBox::Ok);
    // A reader may not delete either, but the expected text ends without the sentence about
    // deleting that the depositor row has.
    QTest::newRow("reader, nothing about deleting")
        << 3 << 0 << int(QMessageBox::Ok) << true << iWarning
        << strLimited + QStringLiteral("\nAll organizational units will be displayed but you are neither allowed to "
                                       "save any changes nor to create new items.")
        << int(QMessageBox::Ok);
    QTest::newRow("author may not create: no box") << 4 << 0x0001 << 0 << true << -1 << QString() << 0;
    // Saving and creating are allowed here, so the sentence about deleting follows the
    // introduction directly, after one blank line.
    QTest::newRow("editor may not delete") << 5 << 0x0004 << int(QMessageBox::Ok) << true << iWarning
                                           << strLimited + QStringLiteral("\n\n") + strNoDelete
                                           << int(QMessageBox::Ok);
    QTest::newRow("manager: no box") << 7 << 0 << 0 << true << -1 << QString() << 0;
    QTest::newRow("level 8: logged, no box") << 8 << 0 << 0 << true << -1 << QString() << 0;
}

void TestOrgaDBAccessRights::boxAtLoad()
{
    QFETCH(int, iLevel);
    QFETCH(int, iFlags);
    QFETCH(int, eAnswer);
    QFETCH(bool, bResult);
    QFETCH(int, eKind);
    QFETCH(QString, strText);
    QFETCH(int, eButtons);
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->setInterfaceType(INTF_NOTES);
    pDB->setTitle(QStringLiteral("Staff"));
    pDB->getDatabaseACLPointer()->setValues(iLevel, iFlags);
    // The box opens inside evaluateCurrentUsersAccessRights, so its answer must be waiting before
    // that call.
    if (eAnswer)
        TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(eAnswer));
    LogCapture aLog;
    QCOMPARE(pDB->evaluateCurrentUsersAccessRights(QString()), bResult);
    if (eKind < 0)
    {
        // Rows without a box end here. Level 8 must still leave a trace, as the user is told
        // nothing.
        QCOMPARE(TestSupport::prompts().count(), 0);
        if (iLevel == 8)
            QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled database access level: 8")));
        return;
    }
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(int(aRecord.eKind), eKind);
    QCOMPARE(aRecord.strTitle, QStringLiteral("Verifying Access Rights"));
    QCOMPARE(aRecord.strText, strText);
    QCOMPARE(int(aRecord.eButtons), eButtons);
    // The default button is checked just for level 0, where Cancel keeps a quick Enter from
    // opening a database whose rights are unknown.
    if (iLevel == 0)
        QCOMPARE(aRecord.eDefaultButton, QMessageBox::Cancel);
}

// A login name that is not empty replaces the title "Verifying Access Rights" that boxAtLoad gets
// with an empty one.
void TestOrgaDBAccessRights::loginNameInBoxTitle()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->setInterfaceType(INTF_NOTES);
    pDB->getDatabaseACLPointer()->setValues(3, 0);
    QVERIFY(pDB->evaluateCurrentUsersAccessRights(QStringLiteral("Ada Voss/Sales")));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Notes-Login: Ada Voss/Sales"));
    // An XML file is never asked about.
    TestSupport::prompts().clear();
    pDB->setInterfaceType(INTF_XML);
    QVERIFY(pDB->evaluateCurrentUsersAccessRights(QStringLiteral("Ada")));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestOrgaDBAccessRights::reloadWithoutDatabase()
{
    OrgaDBFixture aFixture;
    LogCapture aLog;
    // A null back-end database is reported by the return value and a warning, so callers can pass
    // it without a crash.
    QVERIFY(!aFixture.db()->reloadDatabaseACL(nullptr));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pDBDatabase is NULL")));
}
