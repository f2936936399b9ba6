// Roles and their collection: paths and sub-roles, the name and parameter
// rules, clone and deletion with both sides kept, the searches of the
// database check, and the record written into an XML database.

#include "LogCapture.h"
#include "TestSupport.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "ItemGroup/RoleGroup.h"
#include "Items/Group/Role.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QListWidget>
#include <QtTest>
#include <QUuid>

#include <memory>

// Builds roles and persons in an in-memory OrganizationDB, calls Role and RoleGroup on them and
// compares return values, change marks, recorded prompts and, for saving, the records read back
// from an XML database. init() gives each test function and each data row a fresh, empty
// organization. newRole() and newPerson() insert an item into pOrgaDB and also remember it in
// aListMade, because the tests own the items. cleanup() therefore has to drop the organization
// first and the items after it. A function ending in _data supplies the rows for the test of the
// same name.
class TestRoles : public QObject
{
    Q_OBJECT

private:
    Role* newRole(const QString& strName, const QString& strParameter = QString());
    Person* newPerson(const QString& strFullName);

    // Made anew by init() and destroyed by cleanup() before the items it refers to.
    std::unique_ptr<OrganizationDB> pOrgaDB;
    // Owns what newRole() and newPerson() make. A test must not delete such an item itself, since
    // cleanup() would then delete it a second time. Role::doDelete() is fine, because it leaves
    // the object alive.
    QList<Item*> aListMade;

private slots:
    void init();
    void cleanup();

    void pathsAndPhotoNames();
    void carriesThisRolePath_data();
    void carriesThisRolePath();
    void subRoles();
    void nameRules_data();
    void nameRules();
    void renameResorts();
    void parameterRules();
    void cloneMarksSource();
    void deleteKeepsBothSides();
    void searches();
    void listFillers();
    void saveToXMLRecord();
    void rolesOfOneNameSavedTogetherGetIDsOfTheirOwn();
};

// Does not check for duplicates: searches() uses it to insert both 'Lead/EU' and 'lead/eu'. An
// empty parameter, the default, gives a role whose path is the bare name. The role stays owned by
// aListMade, so the returned pointer is good until cleanup().
Role* TestRoles::newRole(const QString& strName, const QString& strParameter)
{
    Role* pRole = new Role(pOrgaDB.get(), strName, strParameter);
    aListMade.append(pRole);
    pOrgaDB->insertRoleSorted(pRole, false, false);
    return pRole;
}

// Splits the full name at the spaces and takes the first and last part as the two names: "Ann Lee"
// gives "Ann" and "Lee". A middle part would survive in the full name alone, and a single word
// would be used for both.
Person* TestRoles::newPerson(const QString& strFullName)
{
    const QStringList strListParts = strFullName.split(QLatin1Char(' '));
    Person* pPerson = new Person(pOrgaDB.get(), strListParts.first(), QString(), strListParts.last(), {strFullName},
                                 nullptr, nullptr, false, true, -1);
    aListMade.append(pPerson);
    pOrgaDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

void TestRoles::init()
{
    TestSupport::resetSettings();
    // The recorded prompts outlive a single test. Without clearing them, last() or a count could
    // pick up a message from an earlier row.
    TestSupport::prompts().clear();
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

void TestRoles::cleanup()
{
    // The groups of the organization hold plain pointers to the items, so the organization goes
    // while these still exist. The list is cleared afterwards, or the next cleanup() would delete
    // the same pointers again.
    pOrgaDB.reset();
    qDeleteAll(aListMade);
    aListMade.clear();
}

void TestRoles::pathsAndPhotoNames()
{
    Role* pLeadBerlin = newRole(QStringLiteral("Lead"), QStringLiteral("Berlin"));
    Role* pLead = newRole(QStringLiteral("Lead"));
    // The sort key joins name and parameter with a slash, the photo name joins them with dots
    // after "Role.". Without a parameter the separator disappears too, so 'Lead' gets neither a
    // trailing slash nor a trailing dot.
    QCOMPARE(pLeadBerlin->getSortKey(), QStringLiteral("Lead/Berlin"));
    QCOMPARE(pLeadBerlin->computePhotoFileName(), QStringLiteral("Role.Lead.Berlin"));
    QCOMPARE(pLead->getSortKey(), QStringLiteral("Lead"));
    QCOMPARE(pLead->computePhotoFileName(), QStringLiteral("Role.Lead"));
    // A null manager has to be answered with false, not dereferenced.
    QVERIFY(!pLead->removeManager(nullptr, false));
}

void TestRoles::carriesThisRolePath_data()
{
    QTest::addColumn<QString>("strParameter");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<bool>("bCarries");
    // A path without a slash is compared with the name alone, so the role 'Lead/Berlin' carries
    // the path 'lead'.
    QTest::newRow("name, any parameter") << "Berlin" << "lead" << true;
    QTest::newRow("name and parameter, case ignored") << "Berlin" << "LEAD/berlin" << true;
    QTest::newRow("other parameter") << "Paris" << "Lead/Berlin" << false;
    // The slash makes a difference even with nothing behind it: a role without a parameter carries
    // 'Lead' but not 'Lead/'.
    QTest::newRow("no parameter, path with one") << "" << "Lead/" << false;
    QTest::newRow("no parameter, name") << "" << "Lead" << true;
}

void TestRoles::carriesThisRolePath()
{
    QFETCH(QString, strParameter);
    QFETCH(QString, strPath);
    QFETCH(bool, bCarries);
    QCOMPARE(newRole(QStringLiteral("Lead"), strParameter)->carriesThisRolePath(strPath), bCarries);
}

void TestRoles::subRoles()
{
    Role* pLead = newRole(QStringLiteral("Lead"));
    Role* pBerlin = newRole(QStringLiteral("Lead"), QStringLiteral("Berlin"));
    Role* pParis = newRole(QStringLiteral("Lead"), QStringLiteral("Paris"));
    // Begins with the same four letters as 'Lead' but is a role of its own. It would raise the
    // count below to three if sub-roles were found by comparing the start of the text.
    newRole(QStringLiteral("Leader"));
    QCOMPARE(pLead->getSubRolesAsList(false, false), (QList<Item*>{pBerlin, pParis}));
    QCOMPARE(pLead->countSubRoles(), 2);
    // A role that has a parameter is the lowest level. It lists neither itself nor the other roles
    // of the same name.
    QCOMPARE(pBerlin->getSubRolesAsList(false, false), QList<Item*>());
    QCOMPARE(pBerlin->countSubRoles(), 0);
    QCOMPARE(pParis->countSubRoles(), 0);
    LogCapture aLog;
    // An empty path counts nothing and logs one warning. The capture is set up right before the
    // call so that warnings from building the roles are not counted.
    QCOMPARE(pOrgaDB->getRoles().countRolesCarryingThisRolePath(QString()), 0);
    QCOMPARE(aLog.countWarnings(QStringLiteral("strRolePath is empty")), 1);
}

void TestRoles::nameRules_data()
{
    // The part travels through the table as an int and is cast back to ITEM_NAME_PARTS in
    // nameRules().
    QTest::addColumn<int>("iPart");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strMessage"); // empty: accepted
    QTest::newRow("semicolon in a name")
        << int(INP_ROLE_NAME) << "Lead;EU"
        << "A role's name must not contain the char ';'.\nPlease remove this character in: 'Lead;EU'.";
    // The message describes the line feed as 'char(10)', since it would be invisible between the
    // quotes, but repeats the rejected text unchanged, with the real line feed in it.
    QTest::newRow("line feed in a parameter")
        << int(INP_ROLE_PARAMETER) << "Ber\nlin"
        << "A role's parameter must not contain the char 'char(10)'.\nPlease remove this character in: 'Ber\nlin'.";
    QTest::newRow("cyrillic name") << int(INP_ROLE_NAME) << QString::fromUtf8("Руководитель") << "";
    QTest::newRow("ampersand") << int(INP_ROLE_NAME) << "R&D lead" << "";
}

void TestRoles::nameRules()
{
    QFETCH(int, iPart);
    QFETCH(QString, strText);
    QFETCH(QString, strMessage);
    Role* pRole = newRole(QStringLiteral("Lead"));
    // The call returns the verdict and, on a refusal, also shows a prompt. Both have to agree: an
    // accepted text must leave no prompt behind.
    QCOMPARE(pRole->areAllCharsOK(ITEM_NAME_PARTS(iPart), strText, true), strMessage.isEmpty());
    if (strMessage.isEmpty())
        QCOMPARE(TestSupport::prompts().records().count(), 0);
    else
    {
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Invalid Character Found..."));
        QCOMPARE(TestSupport::prompts().last().strText, strMessage);
    }
}

void TestRoles::renameResorts()
{
    Role* pLead = newRole(QStringLiteral("Lead"), QStringLiteral("EU"));
    newRole(QStringLiteral("Chief"), QStringLiteral("EU"));
    Person* pAnn = newPerson(QStringLiteral("Ann Lee"));
    QVERIFY(pLead->addMember(pAnn, true, false));
    // Adding the member may have marked the role. Clearing the mark here makes the next isDirty()
    // speak of setName() alone.
    pLead->resetDirty();

    // Setting the name the role already has succeeds, but must not mark it changed, or a needless
    // save would follow.
    QVERIFY(pLead->setName(QStringLiteral("Lead"), true));
    QVERIFY(!pLead->isDirty());

    // The check for a name in use covers name and parameter together and ignores case: 'chief'
    // with the kept parameter 'EU' meets the existing 'Chief/EU'. The message shows the new
    // spelling, not the existing one.
    QVERIFY(!pLead->setName(QStringLiteral("chief"), false));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Name Already Used..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("A role 'chief/EU' does already exist.\n\nSo this name cannot be used here."));

    QVERIFY(!pLead->setName(QString(), false));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There must be a name given for this role."));

    // The group is sorted by path, so a rename has to move the role: 'Lead/EU' stood behind
    // 'Chief/EU', 'Boss/EU' belongs in front of it. Left in place, the list would read Chief,
    // Boss.
    QVERIFY(pLead->setName(QStringLiteral("Boss"), true));
    QCOMPARE(pOrgaDB->getRoles().getMembersAsStringList(false, false, true), (QStringList{"Boss/EU", "Chief/EU"}));
    QVERIFY(pLead->isDirty());
    // The person's side must still know the same role object after the move.
    QVERIFY(pAnn->getRoles().hasMember(pLead));
}

void TestRoles::parameterRules()
{
    Role* pLead = newRole(QStringLiteral("Lead"));
    newRole(QStringLiteral("Lead"), QStringLiteral("Paris"));
    pLead->resetDirty();
    // The role has no parameter yet, so an empty one is accepted as no change and leaves it
    // unmarked.
    QVERIFY(pLead->setParameter(QString(), true));
    QVERIFY(!pLead->isDirty());
    // Refused because 'Lead/paris' equals 'Lead/Paris' once case is ignored.
    QVERIFY(!pLead->setParameter(QStringLiteral("paris"), true));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Name Already Used..."));
    QVERIFY(pLead->setParameter(QStringLiteral("Berlin"), true));
    QCOMPARE(pLead->getSortKey(), QStringLiteral("Lead/Berlin"));
    // The lookup by path has to find the role under its new path, not just the role itself report
    // it.
    QCOMPARE(pOrgaDB->getRoleByName(QStringLiteral("Lead/Berlin")), pLead);
    QVERIFY(pLead->isDirty());
}

void TestRoles::cloneMarksSource()
{
    Role* pLead = newRole(QStringLiteral("Lead"), QStringLiteral("EU"));
    Person* pAnn = newPerson(QStringLiteral("Ann Lee"));
    QVERIFY(pLead->addMember(pAnn, true, false));
    pLead->resetDirty();
    // The copy is not in aListMade, so the unique_ptr owns it. It is destroyed at the end of this
    // function, before cleanup() drops the organization it was made for.
    std::unique_ptr<Role> pCopy(pLead->clone(pOrgaDB.get()));
    // Making a copy marks the source as changed. The mark was reset just before, so it can come
    // from clone() alone.
    QVERIFY(pLead->isDirty());
    QCOMPARE(pCopy->getNameAndParameter(), QStringLiteral("Lead/EU"));
    QVERIFY(pCopy->getMembers().hasMember(pAnn));
    // The holder's side is not touched by a copy.
    QCOMPARE(pAnn->getRoles().count(), 1);
}

void TestRoles::deleteKeepsBothSides()
{
    Role* pLead = newRole(QStringLiteral("Lead"));
    Person* pAnn = newPerson(QStringLiteral("Ann Lee"));
    Person* pBob = newPerson(QStringLiteral("Bob Roe"));
    QVERIFY(pLead->addMember(pAnn, true, false));
    QVERIFY(pLead->addMember(pBob, true, false));
    // Deletion takes the role out of its group and out of both holders' lists, but the object
    // lives on among the deleted items. That is why isDeleted() can still be asked here and why
    // cleanup() can delete it later.
    QVERIFY(pLead->doDelete());
    QVERIFY(pLead->isDeleted());
    QVERIFY(!pOrgaDB->getRoles().hasMember(pLead));
    QCOMPARE(pAnn->getRoles().count(), 0);
    QCOMPARE(pBob->getRoles().count(), 0);
    QVERIFY(pOrgaDB->getDeletedItems(ORGA_ITEM_ROLE).contains(pLead));
}

void TestRoles::searches()
{
    RoleGroup& rRoles = pOrgaDB->getRoles();
    // Asked before a role exists: an empty group has to give 0.
    QCOMPARE(rRoles.getSizeOfBiggestRole(false), 0);
    Role* pLead = newRole(QStringLiteral("Lead"), QStringLiteral("EU"));
    // The same path as pLead apart from case. It forms the one identical pair that
    // searchIdenticalRoles() reports below, and as it gets no members it also turns up in the
    // search for roles with none.
    newRole(QStringLiteral("lead"), QStringLiteral("eu"));
    newRole(QStringLiteral("Lead"), QStringLiteral("US"));
    Role* pChief = newRole(QStringLiteral("Chief"));
    QVERIFY(pLead->addMember(newPerson(QStringLiteral("Ann Lee")), true, false));
    QVERIFY(pLead->addMember(newPerson(QStringLiteral("Bob Roe")), true, false));
    QVERIFY(pChief->addMember(newPerson(QStringLiteral("Cy Doe")), true, false));

    // Ann and Bob hold 'Lead/EU', Cy holds 'Chief', so the biggest role has two members. The two
    // roles nobody holds are what the search for 0 members returns.
    QCOMPARE(rRoles.getSizeOfBiggestRole(false), 2);
    QCOMPARE(rRoles.searchRolesWithXMembers(0, false), (QStringList{"lead/eu", "Lead/US"}));
    QCOMPARE(rRoles.searchIdenticalRoles(false).count(), 1);
    QVERIFY(rRoles.isThereARoleCarryingThisRolePath(QStringLiteral("LEAD")));
    QCOMPARE(rRoles.countRolesCarryingThisRolePath(QStringLiteral("Lead/EU")), 2);
    // Counting and listing differ for a full path: the count for 'Lead/EU' is 2, from both
    // spellings, while the list called with these arguments stays empty. For the bare name 'Lead'
    // it returns three roles, 'Lead/EU', 'lead/eu' and 'Lead/US', and leaves out 'Chief'.
    QCOMPARE(rRoles.getRolesCarryingThisRolePathAsList(QStringLiteral("Lead/EU"), true, false).count(), 0);
    QCOMPARE(rRoles.getRolesCarryingThisRolePathAsList(QStringLiteral("Lead"), true, false).count(), 3);
}

void TestRoles::listFillers()
{
    RoleGroup& rRoles = pOrgaDB->getRoles();
    Role* pLead = newRole(QStringLiteral("Lead"), QStringLiteral("EU"));
    Role* pLeadUS = newRole(QStringLiteral("Lead"), QStringLiteral("US"));
    newRole(QStringLiteral("lead"), QStringLiteral("CA"));
    Person* pAnn = newPerson(QStringLiteral("Ann Lee"));
    QVERIFY(pLead->addMember(pAnn, true, false));

    QListWidget aList;
    QVERIFY(rRoles.addRolesThisPersonDoesNotHold(&aList, pAnn));
    // Three roles less the one Ann holds leaves 'lead/CA' and 'Lead/US', in this order because
    // sorting ignores case.
    QCOMPARE(aList.count(), 2);
    // Signals of the widget must be on again after filling, or the dialog using the list would no
    // longer notice a selection.
    QVERIFY(!aList.signalsBlocked());
    QCOMPARE(aList.item(0)->text(), QStringLiteral("lead/CA"));

    aList.clear();
    rRoles.addSimilarRoles(&aList, pLead);
    // Just 'Lead/US' is similar to 'Lead/EU' here. The role itself is left out, and so is
    // 'lead/CA', whose name differs in case.
    QCOMPARE(aList.count(), 1);
    // The entry carries its item as a void pointer. It is cast back to Item*, and the comparison
    // then converts pLeadUS to the same base type.
    QCOMPARE(static_cast<Item*>(aList.item(0)->data(Qt::UserRole).value<void*>()), pLeadUS);

    aList.clear();
    rRoles.addRolesWithAtLeastXMembers(&aList, 0);
    QCOMPARE(aList.count(), 3);

    aList.clear();
    // Building the roles can leave marks on them. They are removed so that addDirtyRoles() sees
    // just the marks set below.
    for (Item* pItem : rRoles.getMembersAsList(false))
    {
        pItem->resetDirty();
        pItem->resetNew();
    }
    // Both new and deleted: the list still shows the role, with the text for new. 'lead/CA'
    // carries no mark and must be missing.
    pLeadUS->setNew();
    pLeadUS->setDeleted();
    pLead->setDirty();
    rRoles.addDirtyRoles(&aList);
    QCOMPARE(Functions::getAllEntries(&aList), (QStringList{"Lead/EU (changed)", "Lead/US (new)"}));
}

void TestRoles::saveToXMLRecord()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("save")) + QStringLiteral("/orga.xml");
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
    QVERIFY(pDatabase);

    Role* pLead = newRole(QStringLiteral("Lead"), QStringLiteral("EU"));
    Role* pQuiet = newRole(QStringLiteral("Quiet"));
    // An unchanged role next to a changed one shows that saveDirtyMembers() passes over it. If it
    // were written, strListWritten would hold two entries.
    pQuiet->resetDirty();
    pLead->setDirty();
    // Added in the reverse of the expected order, so the holders read back below show that the
    // save sorts them.
    QVERIFY(pLead->addMember(newPerson(QStringLiteral("bob Roe")), true, false));
    QVERIFY(pLead->addMember(newPerson(QStringLiteral("Ann Lee")), true, false));

    QVERIFY(pOrgaDB->getRoles().saveDirtyMembers(pDatabase.get(), QStringLiteral("Me"), QStringLiteral("Src"), false,
                                                 false, false));
    // A successful save removes the change mark and leaves the role with an ID.
    // QUuid::fromString() gives a null UUID for text in another format, so the next check also
    // covers the form of the ID.
    QVERIFY(!pLead->isDirty());
    QVERIFY(!QUuid::fromString(pLead->getUNID()).isNull());

    DBTable* pTable = pDatabase->loadRolesTable(false);
    QVERIFY(pTable);
    QStringList strListWritten;
    QStringList strListHolders;
    QString strParameter, strBkd, strIcon, strAuthorAccess;
    // The single strings keep the values of the last record read. They can be compared below
    // because strListWritten proves that there was exactly one. Field 2 holds the whole path
    // 'Lead/EU', field 4 the parameter 'EU' alone.
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        strListWritten.append(pRecord->loadTextField(2));
        strListHolders = pRecord->loadTextList2(8);
        strParameter = pRecord->loadTextField(4);
        strBkd = pRecord->loadTextField(15);
        strIcon = pRecord->loadTextField(23);
    }
    pDatabase->closeTable(pTable);
    // Only the changed role; the holders sorted with case ignored.
    QCOMPARE(strListWritten, QStringList{"Lead/EU"});
    QCOMPARE(strListHolders, (QStringList{"Ann Lee", "bob Roe"}));
    QCOMPARE(strParameter, QStringLiteral("EU"));
    QCOMPARE(strBkd, QString());
    QCOMPARE(strIcon, QStringLiteral("902"));
}

// The universal ID was the name and a time stamp to the second, so two roles
// of one name saved in one go shared it.
void TestRoles::rolesOfOneNameSavedTogetherGetIDsOfTheirOwn()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("ids")) + QStringLiteral("/orga.xml");
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
    QVERIFY(pDatabase);
    Role* pEU = newRole(QStringLiteral("Lead"), QStringLiteral("EU"));
    Role* pUS = newRole(QStringLiteral("Lead"), QStringLiteral("US"));
    // Both have to be marked, or the save would pass over one of them as it does with the quiet
    // role in saveToXMLRecord(). One call then writes the two right after each other.
    pEU->setDirty();
    pUS->setDirty();
    QVERIFY(pOrgaDB->getRoles().saveDirtyMembers(pDatabase.get(), QStringLiteral("Me"), QStringLiteral("Src"), false,
                                                 false, false));
    QVERIFY(!pEU->getUNID().isEmpty());
    QVERIFY(pEU->getUNID() != pUS->getUNID());
}

// The class with Q_OBJECT lives in this .cpp file, so the moc output has to be included here as
// well. Without it the meta-object would be missing when linking.
QM_TEST_MAIN(TestRoles)
#include "tst_Roles.moc"
