/*
 * Loads XML files holding records without a name, answers the resulting questions by script and
 * checks what ends up in the database. A test queues its answers before the load, because the
 * dialogs open and close while the load call is still running; afterwards it compares dialog
 * titles and record names. The material and role tests also save, close and load the file again,
 * to show that the outcome reached the disk. Questions arrive by two routes: DlgUnnamedObject is
 * served by ModalDriver, message boxes by TestSupport::prompts().
 */
#include "tst_UnnamedRecords.h"

#include "TestSupport.h"

#include "ModalDriver.h"

#include "Databases/Databases.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "Items/Material.h"
#include "Items/Server.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// QM_TEST_DATA_DIR has to be a string literal set by the build, since QStringLiteral accepts
// nothing else.
QString dataFile(const QString& strName)
{
    return QStringLiteral(QM_TEST_DATA_DIR) + QLatin1Char('/') + strName;
}

// A copy the test may save over.
QString copyOf(const QString& strName)
{
    // QFile::copy does not overwrite an existing file, so the copy needs a directory that is
    // empty.
    const QString strCopy = TestSupport::newEmptyDir(QStringLiteral("unnamed")) + QLatin1Char('/') + strName;
    QFile::copy(dataFile(strName), strCopy);
    // QFile::copy takes over the permissions of the source. From a read-only source tree the copy
    // would be read-only too, and the later save could not write to it.
    QFile::setPermissions(strCopy, QFile::ReadOwner | QFile::WriteOwner);
    return strCopy;
}

// Presses OK with the name edit left empty (OK is enabled all the same).
const QString OK_WITH_NOTHING_TYPED = QStringLiteral("<OK with nothing typed>");

// Types the name and presses OK, or drops the record when the name is empty.
ModalDriver::ActionFor<DlgUnnamedObject> answer(const QString& strName)
{
    // The name is captured by value, because the action runs later, during the load, when the
    // argument of answer() may be gone.
    return [strName](DlgUnnamedObject* pDialog) {
        // The marker is itself a non-empty string, so it has to be tested before the name is used;
        // otherwise it would be typed into the edit as a name.
        if (strName == OK_WITH_NOTHING_TYPED)
        {
            pDialog->getNameEdit()->clear();
            pDialog->getOKButton()->click();
            return;
        }
        if (strName.isEmpty())
        {
            pDialog->getDeleteButton()->click();
            return;
        }
        pDialog->getNameEdit()->setText(strName);
        pDialog->getOKButton()->click();
    };
}

// Returns either the servers or the other materials, since both are kept in the same list of the
// database. The result is sorted, so expected lists must be written in sorted order too.
QStringList materialNames(OrganizationDB* pOrgaDB, bool bServers)
{
    QStringList strListNames;
    // The cast below is unchecked and relies on this list holding nothing but Material objects.
    for (Item* pItem : pOrgaDB->getMaterials().getMembersAsList(false))
        if (static_cast<Material*>(pItem)->isServer() == bServers)
            strListNames.append(pItem->getName(false, false, false));
    strListNames.sort();
    return strListNames;
}

// Carries out pending deleteLater() calls at once, so that objects of a closed database are gone
// before the same file is loaded again.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

void TestUnnamedRecords::init()
{
    // Qt Test calls init and cleanup around each data row, so every row starts with fresh settings
    // and no leftover prompts.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestUnnamedRecords::cleanup()
{
    flushDeletions();
}

// An empty strAnswer makes answer() press the delete button. That row and the one with nothing
// typed expect the same list, because both ways must drop the record.
void TestUnnamedRecords::unnamedMaterialIsNamedAndSaved_data()
{
    QTest::addColumn<QString>("strAnswer");
    QTest::addColumn<QStringList>("strListLoaded");
    QTest::newRow("named") << QStringLiteral("Blue Van") << QStringList{"Beamer", "Blue Van"};
    QTest::newRow("dropped") << QString() << QStringList{"Beamer"};
    QTest::newRow("OK with nothing typed") << OK_WITH_NOTHING_TYPED << QStringList{"Beamer"};
}

void TestUnnamedRecords::unnamedMaterialIsNamedAndSaved()
{
    QFETCH(QString, strAnswer);
    QFETCH(QStringList, strListLoaded);
    const QString strFile = copyOf(QStringLiteral("unnamed.xml"));
    Databases aDatabases;
    ModalDriver aDriver;
    // Has to be queued before loadXMLDatabase, which returns only after the dialog has been
    // answered.
    aDriver.queue(answer(strAnswer));
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    // Comparing the whole list of titles also proves that the question came exactly once.
    QCOMPARE(aDriver.titlesOf<DlgUnnamedObject>(), QStringList(QStringLiteral("Material Resource Without Name")));
    QCOMPARE(materialNames(pOrgaDB, false), strListLoaded);
    // An OK with an empty edit must not leave a material behind that can be found under the empty
    // name.
    if (strAnswer == OK_WITH_NOTHING_TYPED)
        QVERIFY(!pOrgaDB->getMaterialByName(QString()));
    else if (!strAnswer.isEmpty())
    {
        Material* pVan = pOrgaDB->getMaterialByName(strAnswer);
        QVERIFY(pVan);
        // The short name and description come from the file, so they show that the typed name went
        // to the loaded record and not to a new, blank one.
        QCOMPARE(pVan->getShortNames(), QStringList(QStringLiteral("VAN")));
        QCOMPARE(pVan->getDescription(), QStringLiteral("The blue van"));
        // The typed name is a change the file does not hold yet.
        QVERIFY(pVan->isDirty());
    }
    // Saved in each row, also after a drop: the file must then lack the nameless record, or the
    // second load would ask again.
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(aDatabases.closeAll());
    flushDeletions();

    // The file holds what was loaded: no question the second time.
    aDriver.clearRecords();
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    // No answer is queued for this load, and the count starts from the cleared records, so 0 means
    // that no dialog opened.
    QCOMPARE(aDriver.countOf<DlgUnnamedObject>(), 0);
    QCOMPARE(materialNames(pAgain, false), strListLoaded);
    QVERIFY(aDatabases.closeAll());
}

// strListServers holds servers only. Mail01/Acme has a name in the file and is therefore expected
// in every row.
void TestUnnamedRecords::unnamedServerIsNamed_data()
{
    QTest::addColumn<QString>("strAnswer");
    QTest::addColumn<QStringList>("strListServers");
    QTest::newRow("named") << QStringLiteral("Backup01") << QStringList{"Backup01", "Mail01/Acme"};
    QTest::newRow("dropped") << QString() << QStringList{"Mail01/Acme"};
    QTest::newRow("OK with nothing typed") << OK_WITH_NOTHING_TYPED << QStringList{"Mail01/Acme"};
}

void TestUnnamedRecords::unnamedServerIsNamed()
{
    QFETCH(QString, strAnswer);
    QFETCH(QStringList, strListServers);
    Databases aDatabases;
    ModalDriver aDriver;
    // The material without a name first, then the server.
    aDriver.queue(answer(QStringLiteral("Blue Van")));
    // Answers are used up in the order they were queued, so this one reaches the server dialog.
    // Swapped, the material would get the server's name.
    aDriver.queue(answer(strAnswer));
    // The data file is loaded in place and not through copyOf, because this test never calls save.
    OrganizationDB* pOrgaDB =
        aDatabases.loadDatabase(QString(), QString(), dataFile(QStringLiteral("servers.xml")), QString(),
                                dataFile(QStringLiteral("servers.fil")), INTF_XML, false);
    QVERIFY(pOrgaDB);
    QCOMPARE(aDriver.titlesOf<DlgUnnamedObject>(),
             (QStringList{QStringLiteral("Material Resource Without Name"), QStringLiteral("Server Without Name")}));
    // The material is named Blue Van in each row, so this list stays the same whatever happens to
    // the server.
    QCOMPARE(materialNames(pOrgaDB, false), (QStringList{"Beamer", "Blue Van"}));
    QCOMPARE(materialNames(pOrgaDB, true), strListServers);
    // The first hierarchical name read is the sample for departments from
    // hierarchical names.
    QCOMPARE(pOrgaDB->getSampleHierarchicalName(), QStringLiteral("Mail01/Acme"));
    // Only the "named" row leaves a second server whose details can be checked.
    if (!strAnswer.isEmpty() && strAnswer != OK_WITH_NOTHING_TYPED)
    {
        Material* pBackup = pOrgaDB->getMaterialByName(strAnswer);
        QVERIFY(pBackup && pBackup->isServer());
        QCOMPARE(pBackup->getLocations(), QStringList(QStringLiteral("Attic")));
        QCOMPARE(pBackup->getDescription(), QStringLiteral("The backup server"));
        // Servers belong to no department.
        QCOMPARE(pBackup->getDepartments().count(), 0);
    }
    QVERIFY(aDatabases.closeAll());
}

// A person without a name takes another route than materials and roles: the expected question is a
// message box, so its answer goes to prompts() and the ModalDriver gets none.
void TestUnnamedRecords::droppedPersonOfAnXMLFileAsksNothingMore()
{
    // The second person has a mail address but neither first, last nor full name, so the record is
    // not empty, just nameless.
    const QString strFile = TestSupport::newFile(QStringLiteral("unnamed-person"), QStringLiteral("persons.xml"),
                                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB>\n"
                                                 "    <Title>Nameless Person Fixture</Title>\n"
                                                 "    <ReplicaID>00BB00BB00BB00BB</ReplicaID>\n"
                                                 "    <Persons>\n"
                                                 "        <Person>\n"
                                                 "            <FirstName>Ada</FirstName>\n"
                                                 "            <LastName>Lindqvist</LastName>\n"
                                                 "            <FullNames><FullName>Ada Lindqvist</FullName></FullNames>\n"
                                                 "        </Person>\n"
                                                 "        <Person>\n"
                                                 "            <EMail>nobody@tarvik.example</EMail>\n"
                                                 "        </Person>\n"
                                                 "    </Persons>\n"
                                                 "</OrganizationDB>\n");
    QVERIFY(!strFile.isEmpty());
    Databases aDatabases;
    ModalDriver aDriver;
    // A file that may hold several full names says that this record holds
    // none; the user goes on.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    // Only Ada Lindqvist is left; the mail address alone does not make a person.
    QCOMPARE(pOrgaDB->getPersons().count(), 1);
    // Only a Notes document can be shown in the Notes client: nothing more
    // is asked about the record left out.
    QStringList strListTitles;
    // Collects the title of each message box shown, so a further question would appear as an extra
    // entry and fail the comparison.
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        strListTitles << rRecord.strTitle;
    QCOMPARE(strListTitles, QStringList(QStringLiteral("Loading...")));
    QVERIFY(aDatabases.closeAll());
}

// The typed name fills only the part before the slash: Coach together with the parameter Project X
// from the file gives Coach/Project X.
void TestUnnamedRecords::unnamedRoleWithAParameter_data()
{
    QTest::addColumn<QString>("strAnswer");
    QTest::addColumn<QStringList>("strListRoles");
    QTest::newRow("named") << QStringLiteral("Coach") << QStringList{"Coach/Project X", "Mentor"};
    QTest::newRow("dropped") << QString() << QStringList{"Mentor"};
    QTest::newRow("OK with nothing typed") << OK_WITH_NOTHING_TYPED << QStringList{"Mentor"};
}

void TestUnnamedRecords::unnamedRoleWithAParameter()
{
    QFETCH(QString, strAnswer);
    QFETCH(QStringList, strListRoles);
    // In the second role the name part before the slash is empty while the parameter is set, so
    // the combined text is not empty although the name is. The file is written by the test itself
    // and can be saved over directly.
    const QString strFile = TestSupport::newFile(QStringLiteral("unnamed-role"), QStringLiteral("roles.xml"),
                                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB>\n"
                                                 "    <Title>Nameless Role Fixture</Title>\n"
                                                 "    <ReplicaID>00CC00CC00CC00CC</ReplicaID>\n"
                                                 "    <Roles>\n"
                                                 "        <Role>\n"
                                                 "            <Name>Mentor</Name>\n"
                                                 "        </Role>\n"
                                                 "        <Role>\n"
                                                 "            <NameAndParameter>/Project X</NameAndParameter>\n"
                                                 "            <Parameter>Project X</Parameter>\n"
                                                 "            <Description>A role without a name</Description>\n"
                                                 "        </Role>\n"
                                                 "    </Roles>\n"
                                                 "</OrganizationDB>\n");
    QVERIFY(!strFile.isEmpty());
    // Used after both loads, so the two results are built and sorted alike. Unlike in
    // materialNames, the second argument of getName is true, and the names expected here include
    // the parameter.
    const auto fnRoles = [](OrganizationDB* pOrgaDB) {
        QStringList strListNames;
        for (Item* pItem : pOrgaDB->getRoles().getMembersAsList(false))
            strListNames.append(pItem->getName(false, true, false));
        strListNames.sort();
        return strListNames;
    };
    Databases aDatabases;
    ModalDriver aDriver;
    aDriver.queue(answer(strAnswer));
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    QCOMPARE(aDriver.titlesOf<DlgUnnamedObject>(), QStringList(QStringLiteral("Role Without Name")));
    QCOMPARE(fnRoles(pOrgaDB), strListRoles);
    // The role is there in full or not at all, never without a name.
    QVERIFY(!pOrgaDB->getRoleByName(QString()));
    // A check for the empty name alone would miss a role kept under its bare parameter text.
    QVERIFY(!pOrgaDB->getRoleByName(QStringLiteral("/Project X")));
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(aDatabases.closeAll());
    flushDeletions();

    // The saved file holds no record without a name: nothing is asked again.
    aDriver.clearRecords();
    OrganizationDB* pAgain = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pAgain);
    // A role saved without its name would bring the dialog back here, and the list below shows
    // that the parameter survived the save as well.
    QCOMPARE(aDriver.countOf<DlgUnnamedObject>(), 0);
    QCOMPARE(fnRoles(pAgain), strListRoles);
    QVERIFY(aDatabases.closeAll());
}
