/*
 * Saves edits, deletions and selections of the sample Notes database and checks them from several
 * sides: the journal shows which calls were made, the described file shows what was stored, and
 * the item marks show what is still pending. A test builds a fresh file from sample, takes a
 * description as reference where it needs one, loads the file, changes items in memory and saves.
 * The journal is switched on only after loading and editing, so its counts belong to the save. Two
 * further tests limit the access level and expect the file to stay as it was.
 */
#include "tst_NotesSaving.h"

#include "LogCapture.h"
#include "ModalDriver.h"
#include "NotesDatabaseFixture.h"
#include "NotesSavingFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "Databases/Databases.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"

#include <QJsonArray>
#include <QtTest>

using namespace NotesSavingFixture;

namespace
{
const QString SAMPLE = QStringLiteral("SampleNotes.nsf");

// The sample with one keyword group of its own and the access entries given.
QJsonObject sample(const QJsonArray& aAccess = QJsonArray())
{
    // The keyword group is part of each sample. Access entries replace those of the description
    // only when some are given; otherwise the description keeps its own.
    QJsonObject aSample = withKeywordGroup(sampleDescription(false));
    if (!aAccess.isEmpty())
        aSample.insert(QStringLiteral("access"), aAccess);
    return aSample;
}

OrganizationDB* load(Databases* pDatabases)
{
    return pDatabases->loadDatabase(QString(), QString(), SAMPLE, QString(), QString(), INTF_NOTES, false);
}

template <typename T>
QList<T*> members(ItemGroup& rGroup)
{
    // T has to match the class of the group's items, since static_cast does not check it.
    QList<T*> listMembers;
    for (Item* pItem : rGroup.getMembersAsList(true))
        listMembers << static_cast<T*>(pItem);
    return listMembers;
}

// A department without sub-departments, so that deleting it deletes one document.
Department* leafDepartment(OrganizationDB* pDB)
{
    for (Department* pDepartment : members<Department>(pDB->getDepartments()))
        if (pDepartment->getSubDepartments().isEmpty())
            return pDepartment;
    // Reached when each department has sub-departments or there is none; the caller has to check
    // the pointer.
    return nullptr;
}

void flush()
{
    // Carries out pending deleteLater calls now, as no event loop runs between the steps of a
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

void TestNotesSaving::init()
{
    NotesStoreTest::reset();
}

void TestNotesSaving::cleanup()
{
    // The flush goes first so that the count sees only objects that are really still held.
    flush();
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

// Follows one edit of each kind through three stages: the marks and journal right after the save,
// the stored items in the file, and the values in a newly loaded database.
void TestNotesSaving::editsOfEveryKindSavedAndReloaded()
{
    // A dialog left open by a failing check is closed.
    ModalDriver aDriver;
    NotesDatabaseFixture aFixture(QStringLiteral("save-edits"));
    QVERIFY(aFixture.build(SAMPLE, sample()));
    const QString strFile = aFixture.pathOf(SAMPLE);
    // Described before the database is opened, as the reference for what the save changes.
    const QMap<int, QString> mapBefore = documents(describe(strFile));
    QList<int> listEdited;
    QString strNamesOf, strListOf, strBirthdayOf, strCommentsOf, strMaterial, strStandIn;
    {
        Databases aDatabases;
        OrganizationDB* pDB = load(&aDatabases);
        QVERIFY(pDB);
        // A database just loaded has nothing to write.
        QVERIFY(!pDB->isThereSomethingToSave());
        const QList<Person*> listPersons = members<Person>(pDB->getPersons());
        QVERIFY(listPersons.count() > 5);
        Person* pNames = listPersons.at(0);
        Person* pList = listPersons.at(1);
        Person* pBirthday = listPersons.at(2);
        Person* pComments = listPersons.at(3);
        // value(0) gives null for an empty list, where at(0) would be out of range.
        Material* pMaterial = members<Material>(pDB->getMaterials()).value(0);
        QVERIFY(pMaterial);
        // Only names outlive the inner scope. The item pointers belong to the database closed at
        // its end, so the items are found again by name later.
        strNamesOf = pNames->getFirstFullName();
        strListOf = pList->getFirstFullName();
        strBirthdayOf = pBirthday->getFirstFullName();
        strCommentsOf = pComments->getFirstFullName();
        strMaterial = pMaterial->getName(false, false, false);
        strStandIn = listPersons.at(4)->getFirstFullName();

        QVERIFY(pNames->setStandIns({strStandIn}));
        QVERIFY(pList->setTelephoneNumbers({QStringLiteral("+99 1"), QStringLiteral("+99 2")}));
        // An empty value removes the item.
        QVERIFY(pList->setFax(QString()));
        QVERIFY(pBirthday->setBirthday(QDate(1980, 2, 29)));
        QVERIFY(pComments->setComments(QStringLiteral("Moved to the new site."), false));
        QVERIFY(pMaterial->setCapacity(12.5));
        QVERIFY(pDB->addKeyword({QStringLiteral("Skills"), QStringLiteral("Soldering")}, true, -1));
        // A keyword is stored as a value in its group's document. The document expected to change
        // is therefore that of "Skills", not one for "Soldering".
        Tag* pSkills = pDB->getKeyword(QStringList(QStringLiteral("Skills")), false);
        QVERIFY(pSkills && pSkills->getNoteID() > 0);
        listEdited = {pNames->getNoteID(), pList->getNoteID(),     pBirthday->getNoteID(),
                      pComments->getNoteID(), pMaterial->getNoteID(), pSkills->getNoteID()};
        // changedDocuments returns ascending IDs, so the expected list has to be in the same
        // order.
        std::sort(listEdited.begin(), listEdited.end());

        NotesControl::setJournalEnabled(true);
        LogCapture aLog;
        QVERIFY(pDB->save(false));
        QCOMPARE(aLog.errors(), QStringList());
        QVERIFY(!pDB->isThereSomethingToSave());
        // pList had two edits but must be written once, so six items make six calls of
        // LNNote::Save.
        QVERIFY(!pDB->isDirty());
        // One document per edited item, every item created with the replace option.
        QCOMPARE(int(NotesControl::journalOf("LNNote::Save").size()), listEdited.size());
        const std::vector<std::string> listCreated = NotesControl::journalOf("LNNote::CreateItem");
        // Without this check an empty list would pass the loop below unnoticed.
        QVERIFY(!listCreated.empty());
        for (const std::string& strLine : listCreated)
            QVERIFY2(QString::fromStdString(strLine).endsWith(QLatin1String(", 0x20000, null)")), strLine.c_str());
        // Emptying the fax number removes an item from a document, not the document itself.
        QVERIFY(!called("LNDatabase::DeleteNote"));
        aDatabases.closeAll();
    }
    flush();

    // Only the edited items' documents changed.
    const QMap<int, QString> mapAfter = documents(describe(strFile));
    // Equality works both ways: each edited document has changed, and no other one has.
    QCOMPARE(changedDocuments(mapBefore, mapAfter), listEdited);
    // The same number of documents as before, so the new keyword did not get a document of its
    // own.
    QCOMPARE(mapAfter.count(), mapBefore.count());
    // Stored as the writers store them.
    const auto documentOf = [&mapAfter](const QString& strItem, const QString& strValue) {
        for (const QString& strBlock : mapAfter)
            if (itemLine(strBlock, strItem).endsWith(QLatin1String("] ") + strValue))
                return strBlock;
        return QString();
    };
    const QString strNamesDoc = documentOf(QStringLiteral("FullName"), strNamesOf);
    QCOMPARE(itemLine(strNamesDoc, QStringLiteral("StandIn")), QStringLiteral("StandIn [1281, flags 0x48] ") + strStandIn);
    QCOMPARE(itemLine(strNamesDoc, QStringLiteral("FullName")), QStringLiteral("FullName [1281, flags 0x48] ") + strNamesOf);
    QCOMPARE(itemLine(strNamesDoc, QStringLiteral("SurrogationEnabled")), QStringLiteral("SurrogationEnabled [769, flags 0x8] 1"));
    const QString strListDoc = documentOf(QStringLiteral("FullName"), strListOf);
    // Two numbers make one list item, which the description shows joined by "; ".
    QCOMPARE(itemLine(strListDoc, QStringLiteral("PhoneNumber")), QStringLiteral("PhoneNumber [1281, flags 0x0] +99 1; +99 2"));
    // An empty block would give an empty line too; the comparison of PhoneNumber just above has
    // already proved that the document was found.
    QCOMPARE(itemLine(strListDoc, QStringLiteral("Fax")), QString());
    const QString strBirthdayDoc = documentOf(QStringLiteral("FullName"), strBirthdayOf);
    QCOMPARE(itemLine(strBirthdayDoc, QStringLiteral("Birthday")), QStringLiteral("Birthday [1025, flags 0x8] 29.02.1980"));
    const QString strCommentsDoc = documentOf(QStringLiteral("FullName"), strCommentsOf);
    QCOMPARE(itemLine(strCommentsDoc, QStringLiteral("Comments")),
             QStringLiteral("Comments [1281, flags 0x8] Moved to the new site."));
    const QString strMaterialDoc = documentOf(QStringLiteral("FullName"), strMaterial);
    // Only the value is compared here, not type and flags; on failure the whole document is shown.
    QVERIFY2(itemLine(strMaterialDoc, QStringLiteral("Capacity")).endsWith(QLatin1String("] 12.5")), qPrintable(strMaterialDoc));
    const QString strSkillsDoc = documentOf(QStringLiteral("Subject"), QStringLiteral("Skills"));
    // After a full save the added "Soldering" is expected before the existing "Welding".
    QCOMPARE(itemLine(strSkillsDoc, QStringLiteral("value")), QStringLiteral("value [1281, flags 0x0] Soldering; Welding"));

    // Loaded again: the edits are there.
    Databases aDatabases;
    OrganizationDB* pDB = load(&aDatabases);
    QVERIFY(pDB);
    Person* pNames = pDB->getPersonByFullName(strNamesOf, false);
    QVERIFY(pNames);
    QCOMPARE(pNames->getStandIns().getAllStandIns(), QStringList(strStandIn));
    Person* pList = pDB->getPersonByFullName(strListOf, false);
    QCOMPARE(pList->getTelephoneNumbers(), QStringList({QStringLiteral("+99 1"), QStringLiteral("+99 2")}));
    QCOMPARE(pList->getFax(), QString());
    QCOMPARE(pDB->getPersonByFullName(strBirthdayOf, false)->getBirthday(), QDate(1980, 2, 29));
    QCOMPARE(pDB->getPersonByFullName(strCommentsOf, false)->getComments(), QStringLiteral("Moved to the new site."));
    Material* pMaterial = static_cast<Material*>(pDB->getMaterialsByName({strMaterial}).value(0));
    QVERIFY(pMaterial);
    QCOMPARE(pMaterial->getCapacity(), 12.5);
    QVERIFY(pDB->getKeyword(QStringList{QStringLiteral("Skills"), QStringLiteral("Soldering")}, false));
    // Loading must not set marks, or the database would ask to be saved right after opening.
    QVERIFY(!pDB->isThereSomethingToSave());
    aDatabases.closeAll();
}

// Deletes one item of each of six kinds and expects the documents to go in a fixed order of kinds,
// whatever the order of the requests was.
void TestNotesSaving::deletionsInTheOrderOfTheKinds()
{
    ModalDriver aDriver;
    NotesDatabaseFixture aFixture(QStringLiteral("save-deletions"));
    QVERIFY(aFixture.build(SAMPLE, sample()));
    const QString strFile = aFixture.pathOf(SAMPLE);
    const QMap<int, QString> mapBefore = documents(describe(strFile));
    QList<int> listDeleted;
    {
        Databases aDatabases;
        OrganizationDB* pDB = load(&aDatabases);
        QVERIFY(pDB);
        Person* pPerson = members<Person>(pDB->getPersons()).value(5);
        // Only a department without sub-departments keeps the count right, as deleting a parent
        // would take further documents with it.
        Department* pDepartment = leafDepartment(pDB);
        Workgroup* pWorkgroup = nullptr;
        // The same goes for the workgroup: the first one without sub-workgroups is taken.
        for (Workgroup* pCandidate : members<Workgroup>(pDB->getWorkgroups()))
            if (!pWorkgroup && pCandidate->getSubWorkgroupsAsList(false).isEmpty())
                pWorkgroup = pCandidate;
        Role* pRole = members<Role>(pDB->getRoles()).value(0);
        Material* pMaterial = members<Material>(pDB->getMaterials()).value(0);
        Tag* pSkills = pDB->getKeyword(QStringList(QStringLiteral("Skills")), false);
        QVERIFY(pPerson && pDepartment && pWorkgroup && pRole && pMaterial && pSkills);
        // This order is the expected one: person, department, workgroup, role, material, keyword.
        // The requests below come in exactly the reverse order, so a save that simply followed
        // them would fail the comparison.
        listDeleted = {pPerson->getNoteID(), pDepartment->getNoteID(), pWorkgroup->getNoteID(),
                       pRole->getNoteID(),   pMaterial->getNoteID(),   pSkills->getNoteID()};
        // Both later comparisons, with the journal and with the file, rest on these IDs, so each
        // item must have a document.
        for (int iNoteID : qAsConst(listDeleted))
            QVERIFY(iNoteID > 0);
        // Deleted in another order than the one they are stored in.
        QVERIFY(pDB->deleteKeyword(pSkills, QStringLiteral("Skills"), true));
        QVERIFY(pDB->deleteItem(pMaterial));
        QVERIFY(pDB->deleteItem(pRole));
        QVERIFY(pDB->deleteItem(pWorkgroup));
        QVERIFY(pDB->deleteItem(pDepartment));
        QVERIFY(pDB->deleteItem(pPerson));
        QVERIFY(pDB->somethingToDelete());
        NotesControl::setJournalEnabled(true);
        QVERIFY(pDB->save(false));
        // Compared unsorted on purpose, because the order is what is tested.
        QCOMPARE(deletedNotes(), listDeleted);
        QVERIFY(!pDB->somethingToDelete());
        QVERIFY(!pDB->isThereSomethingToSave());
        aDatabases.closeAll();
    }
    flush();
    // Exactly those documents are gone.
    const QMap<int, QString> mapAfter = documents(describe(strFile));
    QList<int> listGone;
    // The map's keys are ascending, so listGone is as well and needs no sorting; listDeleted is in
    // the order of the kinds and is sorted in a copy.
    for (int iNoteID : mapBefore.keys())
        if (!mapAfter.contains(iNoteID))
            listGone << iNoteID;
    QList<int> listSorted = listDeleted;
    std::sort(listSorted.begin(), listSorted.end());
    QCOMPARE(listGone, listSorted);
    // Together with the comparison above this shows that no document was added: six are gone and
    // the total is lower by six.
    QCOMPARE(mapAfter.count(), mapBefore.count() - listDeleted.count());
}

// Lets one of three deletions fail and checks that the database still knows what is left, then
// saves again without the fault.
void TestNotesSaving::failedDeletionIsKeptForTheNextSave()
{
    ModalDriver aDriver;
    NotesDatabaseFixture aFixture(QStringLiteral("save-deletion-fails"));
    QVERIFY(aFixture.build(SAMPLE, sample()));
    Databases aDatabases;
    OrganizationDB* pDB = load(&aDatabases);
    QVERIFY(pDB);
    const QList<Material*> listMaterials = members<Material>(pDB->getMaterials());
    Person* pPerson = members<Person>(pDB->getPersons()).value(7);
    // Noted before the items are deleted, since both the journal and the file are checked by note
    // ID.
    const QList<int> listMaterialIDs = {listMaterials.at(0)->getNoteID(), listMaterials.at(1)->getNoteID()};
    const int iPersonID = pPerson->getNoteID();
    QVERIFY(pDB->deleteItem(pPerson));
    QVERIFY(pDB->deleteItem(listMaterials.at(0)));
    QVERIFY(pDB->deleteItem(listMaterials.at(1)));
    // The second material's deletion fails; the first one's went through.
    NotesControl::injectStatus("LNDatabase::DeleteNote", LNERR_DATABASE_IO, 1, 2);
    NotesControl::setJournalEnabled(true);
    LogCapture aLog;
    pDB->save(false);
    // The journal holds the failing call too. The third ID is therefore listed although its
    // document is still there.
    QCOMPARE(deletedNotes(), (QList<int>{iPersonID, listMaterialIDs.at(0), listMaterialIDs.at(1)}));
    // The error has to name the failed document together with the status as code and as text.
    QVERIFY(aLog.errors().contains(
        QStringLiteral("The IBM Notes document with the note id '%1' could not be deleted. IBM Notes error code: %2, "
                       "which means: '%3'.")
            .arg(listMaterialIDs.at(1))
            .arg(NotesStoreTest::code(LNERR_DATABASE_IO), NotesStoreTest::meaning(LNERR_DATABASE_IO))));
    // The persons' list is done; the materials' list stays, with its note IDs.
    int iNew = 0, iDirty = 0, iDeleted = 0;
    pDB->countNewDirtyAndDeletedPersons(&iNew, &iDirty, &iDeleted);
    QCOMPARE(iDeleted, 0);
    pDB->countNewDirtyAndDeletedMaterials(&iNew, &iDirty, &iDeleted);
    // Still two, although one of the documents is already gone: a kind's list is emptied only when
    // all of its deletions went through.
    QCOMPARE(iDeleted, 2);
    QVERIFY(pDB->somethingToDelete());
    QVERIFY(pDB->isDirty());
    // The deleted item has to stay alive with its note ID, because the next save needs that ID to
    // find the document.
    QCOMPARE(listMaterials.at(1)->getNoteID(), listMaterialIDs.at(1));

    // The next save deletes what is left; the document already gone counts as deleted.
    NotesControl::clearFaults();
    // Emptied so that deletedNotes below returns the calls of the second save alone.
    NotesControl::clearJournal();
    QVERIFY(pDB->save(false));
    // Both materials are tried again, including the one already gone, while the person is not, as
    // the persons' list was finished in the first save.
    QCOMPARE(deletedNotes(), listMaterialIDs);
    QVERIFY(!pDB->somethingToDelete());
    aDatabases.closeAll();
    flush();
    const QMap<int, QString> mapAfter = documents(describe(aFixture.pathOf(SAMPLE)));
    QVERIFY(!mapAfter.contains(listMaterialIDs.at(0)));
    QVERIFY(!mapAfter.contains(listMaterialIDs.at(1)));
    QVERIFY(!mapAfter.contains(iPersonID));
}

// Makes more changes than it saves, then checks that the chosen ones alone reached the file and
// the rest is still marked.
void TestNotesSaving::selectiveSaveWritesOnlyTheChosen()
{
    ModalDriver aDriver;
    NotesDatabaseFixture aFixture(QStringLiteral("save-selective"));
    QVERIFY(aFixture.build(SAMPLE, sample()));
    const QString strFile = aFixture.pathOf(SAMPLE);
    const QMap<int, QString> mapBefore = documents(describe(strFile));
    Databases aDatabases;
    OrganizationDB* pDB = load(&aDatabases);
    QVERIFY(pDB);
    const QList<Person*> listPersons = members<Person>(pDB->getPersons());
    Person* pChosen = listPersons.at(0);
    Person* pLeft = listPersons.at(1);
    Material* pDeleted = members<Material>(pDB->getMaterials()).value(0);
    // The steps after the save use this ID and not the deleted item.
    const int iDeletedID = pDeleted->getNoteID();
    QVERIFY(pChosen->setPosition(QStringLiteral("Chosen")));
    QVERIFY(pLeft->setPosition(QStringLiteral("Left for later")));
    QVERIFY(pDB->deleteItem(pDeleted));
    // Two keywords go into the same group, but only this one is passed to saveTheseKeywords. Both
    // share one document, so the choice has to work within it.
    Tag* pSoldering = pDB->addKeyword({QStringLiteral("Skills"), QStringLiteral("Soldering")}, true, -1);
    QVERIFY(pSoldering);
    QVERIFY(pDB->addKeyword({QStringLiteral("Skills"), QStringLiteral("Riveting")}, true, -1));
    Tag* pSkills = pDB->getKeyword(QStringList(QStringLiteral("Skills")), false);

    NotesControl::setJournalEnabled(true);
    QVarLengthArray<Item*, 256> aItems;
    // One changed and one deleted item in the same call: the first must lead to a single
    // LNNote::Save, the second to a single LNDatabase::DeleteNote.
    aItems << pChosen << pDeleted;
    QVERIFY(pDB->saveTheseItems(aItems));
    QCOMPARE(int(NotesControl::journalOf("LNNote::Save").size()), 1);
    QCOMPARE(deletedNotes(), QList<int>{iDeletedID});
    QVarLengthArray<Tag*, 256> aTags;
    aTags << pSoldering;
    QVERIFY(pDB->saveTheseKeywords(aTags));
    // The journal was not cleared in between, so 2 means one more write, that of the keyword
    // group.
    QCOMPARE(int(NotesControl::journalOf("LNNote::Save").size()), 2);
    // What was not chosen is still pending.
    QVERIFY(!pChosen->isDirty());
    QVERIFY(pLeft->isDirty());
    QVERIFY(pDB->isThereSomethingToSave());
    int iNew = 0, iDirty = 0, iDeleted = 0;
    pDB->countNewDirtyAndDeletedMaterials(&iNew, &iDirty, &iDeleted);
    // The chosen deletion is done and must no longer be counted as pending.
    QCOMPARE(iDeleted, 0);

    // The database is still open here, so the writes must have reached the file without closing
    // it.
    const QMap<int, QString> mapAfter = documents(describe(strFile));
    // The group's ID is expected, as its document holds the chosen keyword. The deleted document
    // counts as changed because it is found only in the first map.
    QList<int> listExpected = {pChosen->getNoteID(), iDeletedID, pSkills->getNoteID()};
    std::sort(listExpected.begin(), listExpected.end());
    QCOMPARE(changedDocuments(mapBefore, mapAfter), listExpected);
    QVERIFY(mapAfter.value(pChosen->getNoteID()).contains(QLatin1String("Position [1281, flags 0x8] Chosen")));
    // "Riveting" is in the group in memory but must not be written along with "Soldering". The new
    // keyword is expected behind the existing one here, unlike after a full save.
    QCOMPARE(itemLine(mapAfter.value(pSkills->getNoteID()), QStringLiteral("value")),
             QStringLiteral("value [1281, flags 0x0] Welding; Soldering"));
    aDatabases.closeAll();
}

// With reader access the database itself refuses, before any writing call reaches the store.
void TestNotesSaving::readerIsRefusedSaving()
{
    ModalDriver aDriver;
    NotesDatabaseFixture aFixture(QStringLiteral("save-reader"));
    QVERIFY(aFixture.build(SAMPLE, sample({QJsonObject{{QStringLiteral("name"), QStringLiteral("-Default-")},
                                                       {QStringLiteral("level"), 2}}})));
    const QString strDescribed = describe(aFixture.pathOf(SAMPLE));
    Databases aDatabases;
    OrganizationDB* pDB = load(&aDatabases);
    QVERIFY(pDB);
    // Level 2 in the description is reported as 3 here; the two scales number the levels
    // differently, so the values must not be mixed.
    QCOMPARE(pDB->getDatabaseACL().getAccessLevel(), 3);
    Person* pPerson = members<Person>(pDB->getPersons()).value(0);
    // A reader's edits stay in memory.
    pPerson->setDirty();
    // A deletion is refused at once and not only when saving.
    QVERIFY(!pDB->deleteItem(members<Material>(pDB->getMaterials()).value(0)));
    // Cleared after the refused deletion, so that the prompt read below comes from the save.
    TestSupport::prompts().clear();
    NotesControl::setJournalEnabled(true);
    QVERIFY(!pDB->save(false));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("You are not allowed to save changes in this database."));
    QVERIFY(!called("LNNote::Save"));
    QVERIFY(!called("LNDatabase::DeleteNote"));
    // The refused save must not take the mark away, or the edit would look as if it were stored.
    QVERIFY(pPerson->isDirty());
    QVarLengthArray<Item*, 256> aItems;
    aItems << pPerson;
    // Saving chosen items is a separate way in and has to apply the same refusal.
    QVERIFY(!pDB->saveTheseItems(aItems));
    QVERIFY(!called("LNNote::Save"));
    aDatabases.closeAll();
    flush();
    // Compared after closing, so a write made while closing would show up as well.
    QCOMPARE(describe(aFixture.pathOf(SAMPLE)), strDescribed);
}

// Here the refusal comes from the store and not from the database: the save is started, the write
// fails, and that has to surface as a failed save.
void TestNotesSaving::refusalOfTheStoreIsAFailedSave()
{
    ModalDriver aDriver;
    // A depositor may save: the database cannot tell new documents from
    // changed ones, the store refuses the changed ones.
    NotesDatabaseFixture aFixture(QStringLiteral("save-depositor"));
    QVERIFY(aFixture.build(SAMPLE, sample({QJsonObject{{QStringLiteral("name"), QStringLiteral("-Default-")},
                                                       {QStringLiteral("level"), 1}}})));
    const QString strDescribed = describe(aFixture.pathOf(SAMPLE));
    Databases aDatabases;
    OrganizationDB* pDB = load(&aDatabases);
    QVERIFY(pDB);
    // This sets the case apart from the reader, who is turned away before the store is asked.
    QVERIFY(pDB->isSavingAllowed());
    Person* pPerson = members<Person>(pDB->getPersons()).value(0);
    QVERIFY(pPerson->setPosition(QStringLiteral("Changed")));
    TestSupport::prompts().clear();
    QVERIFY(!pDB->save(false));
    QStringList strListTitles;
    // All prompts are searched, so the test does not depend on their number or order.
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        strListTitles << rRecord.strTitle;
    QVERIFY2(strListTitles.contains(QStringLiteral("Saving Document Failed")), qPrintable(strListTitles.join(", ")));
    bool bStatusShown = false;
    // One prompt must carry the store's own reason, not just the fact that saving failed.
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        bStatusShown = bStatusShown || rRecord.strText.contains(NotesStoreTest::meaning(LNERR_NOT_AUTHORIZED_TO_EDIT));
    QVERIFY(bStatusShown);
    // The marks stay: the change is still pending.
    QVERIFY(pPerson->isDirty());
    QVERIFY(pDB->isDirty());
    QVERIFY(pDB->isThereSomethingToSave());
    aDatabases.closeAll();
    flush();
    // The refused change must have left no trace in the file, not even after closing.
    QCOMPARE(describe(aFixture.pathOf(SAMPLE)), strDescribed);
}
