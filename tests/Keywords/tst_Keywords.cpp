// The keyword and category trees of a database: keyword-group records read
// and written through the XML back end, and the commands on the trees.

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "TestSupport.h"

#include <QFile>
#include <memory>

namespace
{
// The caller owns the result. Tests make their own databases here, so no tree is shared between
// them.
std::unique_ptr<OrganizationDB> newOrgaDB()
{
    return std::unique_ptr<OrganizationDB>(new OrganizationDB(nullptr, nullptr, true, true));
}

// Full paths in sorted order, groups included and a parent ahead of its children, for example Two,
// Two\b, Two\c. Comparing two such lists compares the shape of two trees.
QStringList paths(OrganizationDB* pOrgaDB)
{
    return pOrgaDB->getKeywords().getTagsAsStringList();
}

// The keyword groups into a fresh XML file, then back into a fresh database.
bool saveKeywordsToFile(OrganizationDB* pOrgaDB, const QString& strFile, bool bSaveAll)
{
    // Declared before the database it creates, so that it is destroyed after it.
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(aInterface.createDatabase(QString(), strFile, nullptr));
    if (!pDB)
        return false;
    // The result is kept in a variable so that close() runs after a failed save too; a failure of
    // either one makes the helper return false.
    const bool bSaved = pOrgaDB->saveKeywords(&aInterface, pDB.get(), bSaveAll, false);
    return pDB->close() && bSaved;
}

// Hands back a database in every case, also when the file could not be opened or read. Callers
// must look at *pbOk first, because the tree may then be empty or incomplete.
std::unique_ptr<OrganizationDB> loadKeywordsFromFile(const QString& strFile, bool* pbOk)
{
    std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, false, false));
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(aInterface.openDatabase(QString(), strFile, QString(), nullptr, true));
    *pbOk = pDB && pOrgaDB->loadKeywords(&aInterface, pDB.get());
    return pOrgaDB;
}

// The database becomes the person's parent and also lists it, so a test uses the returned pointer
// without deleting it.
Person* newPerson(OrganizationDB* pOrgaDB, const QString& strFirst, const QString& strLast)
{
    Person* pPerson = new Person(pOrgaDB, strFirst, QString(), strLast, {strFirst + QLatin1Char(' ') + strLast},
                                 nullptr, nullptr, false, true, -1);
    pPerson->setParent(pOrgaDB);
    pOrgaDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

// Every group created, all marks cleared: what a freshly loaded tree looks like.
void settle(OrganizationDB* pOrgaDB)
{
    // The root carries marks of its own and is reset here, since the loop goes through the tags
    // below it.
    pOrgaDB->getKeywords().getRoot()->resetNew();
    pOrgaDB->getKeywords().getRoot()->resetDirty();
    for (Tag* pTag : pOrgaDB->getKeywords().getRoot()->getSubTagsAsList(true, true))
    {
        pTag->resetNew();
        pTag->resetDirty();
    }
}
} // namespace

// Storage tests write the tree of one database to an XML file and read it into a second one, so
// that nothing can pass by staying in memory. Command tests call the database's methods and look
// at the tree, the recorded prompts and the log. Answers to a prompt are queued before the command
// that asks.
class TestKeywords : public QObject
{
    Q_OBJECT

private slots:
    // Settings and prompts are shared by the whole program. An answer still queued or a prompt
    // still recorded by one test would steer the next one or falsify its checks.
    void init();

    // storage
    void nestedTreeSurvivesSaveAndReload();
    void groupRecordFields();
    void legacyRecordsLoad();
    void changedGroupsOnlyWithoutSaveAll();
    void emptyTreeWritesNothing();
    void renamedAndMovedTreeSaved();

    // commands
    void addExistingKeywordAsks();
    void addKeywordTellsAndMarks();
    void deleteMissingKeywordIsHarmless();
    void deleteKeywordGoesToDeletionList();
    void deleteCategoryIsNotRecorded();
    void deleteAllKeywordsAsks();
    void copyDropAsksForTaggedItems();
    void dropKeywordsSkipsTheTarget();
    void dropKeywordOnItemsTagsThem();
    void defaultGroupsKeepExistingOnes();
    void listWithCreationWhereTreeIsLocked();
    // Qt Test finds this function by its name, the test's name plus _data, and runs the test once
    // for each row. Renaming one of the two means renaming the other.
    void pathsResolveAlikeWhileLoading_data();
    void pathsResolveAlikeWhileLoading();
    void groupEntriesAreRelativePaths();
    void flagsSurviveSaveAndReload();

private:
    // Emptied anew by init(), so a file found in it was written by the running test.
    QString strDir;
};

void TestKeywords::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strDir = TestSupport::newEmptyDir(QStringLiteral("keywords"));
}

// ---------------------------------------------------------------------------
// storage

void TestKeywords::nestedTreeSurvivesSaveAndReload()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    // Missing parents are made on the way: this call yields four tags, from Places down to Berlin.
    // The next two calls find Places there and add only what is still missing below it.
    pOrgaDB->getKeywords().createNewTag(QStringList{"Places", "Europe", "Germany", "Berlin"}, true, -1);
    pOrgaDB->getKeywords().createNewTag(QStringList{"Places", "Europe", "France"}, true, -1);
    pOrgaDB->getKeywords().createNewTag(QStringList{"Places", "Asia"}, true, -1);
    // The false switches the creation flag off for this group. That has to reach the file, as the
    // check after reloading shows.
    pOrgaDB->getKeywords().createNewTag(QStringList{"Skills", "C++"}, false, -1);
    // Taken before saving, so that a save which altered the tree itself would show up in the
    // comparison too.
    const QStringList strListBefore = paths(pOrgaDB.get());

    const QString strFile = strDir + QStringLiteral("/nested.xml");
    QVERIFY(saveKeywordsToFile(pOrgaDB.get(), strFile, true));
    bool bOk = false;
    std::unique_ptr<OrganizationDB> pReloaded = loadKeywordsFromFile(strFile, &bOk);
    QVERIFY(bOk);
    QCOMPARE(paths(pReloaded.get()), strListBefore);
    // The predefined group keeps its keywords uneditable.
    QVERIFY(!pReloaded->getKeyword(QStringList{"Skills", "C++"}, false)->getCreationFlag());
    QVERIFY(pReloaded->getKeyword(QStringList{"Places", "Europe", "Germany"}, false)->getCreationFlag());
    // Loading does not mark the tree changed.
    QVERIFY(!pReloaded->getKeywords().getRoot()->isDirty());

    // A second save of the reloaded tree writes the same file.
    const QString strSecond = strDir + QStringLiteral("/nested2.xml");
    // A reloaded tree carries no change marks, so the groups are written only because everything
    // is asked for. Equal bytes then show that a round trip neither loses nor reorders a record.
    QVERIFY(saveKeywordsToFile(pReloaded.get(), strSecond, true));
    QFile aFirst(strFile), aSecond(strSecond);
    QVERIFY(aFirst.open(QIODevice::ReadOnly) && aSecond.open(QIODevice::ReadOnly));
    QCOMPARE(aSecond.readAll(), aFirst.readAll());
}

void TestKeywords::groupRecordFields()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    pOrgaDB->getKeywords().createNewTag(QStringList{"Places", "Europe", "Germany"}, true, -1);
    pOrgaDB->getKeywords().createNewTag(QStringList{"Fixed", "One"}, false, -1);
    const QString strFile = strDir + QStringLiteral("/fields.xml");
    QVERIFY(saveKeywordsToFile(pOrgaDB.get(), strFile, true));

    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(aInterface.openDatabase(QString(), strFile, QString(), nullptr, true));
    QVERIFY(pDB);
    DBTable* pTable = pDB->openTable(DB_TABLE_KEYWORDS, pDB->getTableNames(DB_TABLE_KEYWORDS), false);
    QVERIFY(pTable);
    // A record stands for a top-level group, not for a keyword: the tree holds five tags, but only
    // Places and Fixed get one.
    QCOMPARE(pTable->countDocuments(), 2);
    QMap<QString, QStringList> aMapRecords;
    // The records are collected by group name, field 1, so the checks do not depend on their order
    // in the file.
    for (DataSet* pDataSet = pTable->getFirstDocument(); pDataSet; pDataSet = pTable->getNextDocument(pDataSet))
    {
        aMapRecords.insert(pDataSet->loadTextField(1),
                           QStringList{pDataSet->loadTextField(0), pDataSet->loadTextField(2),
                                       pDataSet->loadTextField(3), pDataSet->loadTextField(4),
                                       pDataSet->loadTextList2(5).join(QLatin1Char('|'))});
    }
    const QString strDescription = QStringLiteral("Created using the Quillmont");
    // Field 5 lists the keywords by their path inside the group, with a parent as an entry of its
    // own: Europe, then Europe\Germany. Field 4 tells the kinds apart: 1 for the group made with
    // true, 2 for the one made with false.
    QCOMPARE(aMapRecords.value(QStringLiteral("Places")),
             (QStringList{"AdminKeywords", "1", strDescription, "1", "Europe|Europe\\Germany"}));
    QCOMPARE(aMapRecords.value(QStringLiteral("Fixed")), (QStringList{"AdminKeywords", "1", strDescription, "2", "One"}));
    // Each entry is its own "Keyword" element.
    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    QVERIFY(aFile.readAll().contains("<Keyword>Europe\\Germany</Keyword>"));
}

void TestKeywords::legacyRecordsLoad()
{
    // Records as older files hold them: bare names, statuses that skip a
    // group, an empty status, a predefined group.
    const QString strFile = strDir + QStringLiteral("/legacy.xml");
    {
        // The block ends the life of the writing interface and database before the same file is
        // opened for reading.
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDB(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDB->openTable(DB_TABLE_KEYWORDS, pDB->getTableNames(DB_TABLE_KEYWORDS), true);
        QVERIFY(pTable);
        // The raw values of one group record: the name goes to field 1, the status to field 2, the
        // type to field 4 and the keywords to field 5.
        struct Record
        {
            const char* pSubject;
            const char* pStatus;
            const char* pType;
            QStringList strListValues;
        };
        // Three of the five groups are expected back. Status 1 and a missing status load; 2 and 0
        // keep Hidden and Off out. Type 2 leads to keywords whose creation flag is off.
        const QList<Record> aListRecords = {
            {"Active", "1", "1", {"A", "B"}},
            {"Hidden", "2", "1", {"X"}},
            {"Off", "0", "1", {"Y"}},
            {"NoStatus", "", "1", {"Z"}},
            {"Predefined", "1", "2", {"P"}},
        };
        for (const Record& rRecord : aListRecords)
        {
            std::unique_ptr<DataSet> pDataSet(pDB->createDataSet(pTable, DATA_SET_KEYWORD_GROUP, "AdminKeywords"));
            QVERIFY(pDataSet);
            pDataSet->saveTextField(1, QString::fromLatin1(rRecord.pSubject));
            // For NoStatus the field is not written at all, so the reader meets a record without
            // it and not one with an empty text.
            if (*rRecord.pStatus)
                pDataSet->saveTextField(2, QString::fromLatin1(rRecord.pStatus));
            pDataSet->saveTextField(4, QString::fromLatin1(rRecord.pType));
            pDataSet->saveTextList(5, QStringLiteral("Keyword"), rRecord.strListValues, false);
        }
        QVERIFY(pDB->close());
    }
    bool bOk = false;
    std::unique_ptr<OrganizationDB> pOrgaDB = loadKeywordsFromFile(strFile, &bOk);
    QVERIFY(bOk);
    QStringList strListGroups;
    for (Tag* pGroup : pOrgaDB->getAllKeywordsAsList())
        strListGroups.append(pGroup->getName());
    QCOMPARE(strListGroups, (QStringList{"Active", "NoStatus", "Predefined"}));
    QCOMPARE(pOrgaDB->getKeywordsOfThisGroupAsStringList(QStringLiteral("Active")), (QStringList{"A", "B"}));
    QVERIFY(pOrgaDB->getKeyword(QStringLiteral("NoStatus\\Z"), false));
    QVERIFY(!pOrgaDB->getKeyword(QStringLiteral("Predefined\\P"), false)->getCreationFlag());
    QVERIFY(pOrgaDB->getKeyword(QStringLiteral("Active\\A"), false)->getCreationFlag());
}

void TestKeywords::changedGroupsOnlyWithoutSaveAll()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    pOrgaDB->getKeywords().createNewTag(QStringList{"One", "a"}, true, -1);
    pOrgaDB->getKeywords().createNewTag(QStringList{"Two", "b"}, true, -1);
    // Makes both groups look stored. Otherwise One would still count as new and be written along
    // with Two, and the test could not tell them apart.
    settle(pOrgaDB.get());
    // The new keyword marks its group, because the group is what gets saved; One stays unmarked.
    pOrgaDB->getKeywords().createNewTag(QStringList{"Two", "c"}, true, -1);
    QVERIFY(pOrgaDB->getKeyword(QStringLiteral("Two"), false)->isDirty());
    QVERIFY(!pOrgaDB->getKeyword(QStringLiteral("One"), false)->isDirty());

    const QString strFile = strDir + QStringLiteral("/changed.xml");
    // Without bSaveAll only marked groups are written, but those in full: the file holds the
    // unchanged Two\b beside the new Two\c, and nothing of One.
    QVERIFY(saveKeywordsToFile(pOrgaDB.get(), strFile, false));
    bool bOk = false;
    std::unique_ptr<OrganizationDB> pReloaded = loadKeywordsFromFile(strFile, &bOk);
    QVERIFY(bOk);
    QCOMPARE(paths(pReloaded.get()), (QStringList{"Two", "Two\\b", "Two\\c"}));
    // The written group lost its marks.
    QVERIFY(!pOrgaDB->getKeyword(QStringLiteral("Two"), false)->isDirty());
    // The save has to clear the marks, or the next one would write the same group again.
    QVERIFY(!pOrgaDB->getKeyword(QStringLiteral("Two"), false)->isNew());
}

void TestKeywords::emptyTreeWritesNothing()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDB(
        aInterface.createDatabase(QString(), strDir + QStringLiteral("/empty.xml"), nullptr));
    // Having nothing to write counts as success.
    QVERIFY(pOrgaDB->saveKeywords(&aInterface, pDB.get(), true, false));
    // A table is opened only when there is a record for it, so no open table means that no record
    // was begun.
    QVERIFY(pDB->getOpenTable() == nullptr);
}

void TestKeywords::renamedAndMovedTreeSaved()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    // The returned tag is the one at the end of the path, here Europe and not Places.
    Tag* pEurope = pOrgaDB->addKeyword(QStringList{"Places", "Europe"}, true, -1);
    pOrgaDB->addKeyword(QStringList{"Places", "Europe", "Germany"}, true, -1);
    pOrgaDB->addKeyword(QStringList{"Regions"}, true, -1);
    settle(pOrgaDB.get());

    // Takes the full old and new path and returns the path that now applies. The tag object stays
    // the same, so pEurope can be used for the move below.
    QCOMPARE(pOrgaDB->renameKeyword(pEurope, QStringLiteral("Places\\Europe"), QStringLiteral("Places\\EU")),
             QStringLiteral("Places\\EU"));
    // The keyword is stored in its group's record, so renaming it must mark the group, though the
    // group's own name has not changed.
    QVERIFY(pOrgaDB->getKeyword(QStringLiteral("Places"), false)->isDirty());
    // With false the tag is moved, not copied: EU leaves Places and takes Germany along to
    // Regions. The emptied group Places remains.
    QVERIFY(pOrgaDB->dropKeywordOnKeyword(pEurope, pOrgaDB->getKeyword(QStringLiteral("Regions"), false), false));
    QCOMPARE(paths(pOrgaDB.get()), (QStringList{"Places", "Regions", "Regions\\EU", "Regions\\EU\\Germany"}));

    const QString strFile = strDir + QStringLiteral("/moved.xml");
    QVERIFY(saveKeywordsToFile(pOrgaDB.get(), strFile, true));
    bool bOk = false;
    std::unique_ptr<OrganizationDB> pReloaded = loadKeywordsFromFile(strFile, &bOk);
    QVERIFY(bOk);
    QCOMPARE(paths(pReloaded.get()), (QStringList{"Places", "Regions", "Regions\\EU", "Regions\\EU\\Germany"}));
}

// ---------------------------------------------------------------------------
// commands

void TestKeywords::addExistingKeywordAsks()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    Tag* pTag = pOrgaDB->addKeyword(QStringList{"Places", "Europe"}, true, -1);
    // Clears the marks of the first adding, so that the check of the root below speaks for the
    // refused repeat alone.
    settle(pOrgaDB.get());
    // The repeat returns the tag that exists, not null, and tells the user about it. A caller
    // cannot see from the pointer whether a tag was made.
    QCOMPARE(pOrgaDB->addKeyword(QStringList{"Places", "Europe"}, true, -1), pTag);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Adding Keyword..."));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The keyword Places\\Europe already exists."));
    QVERIFY(!pOrgaDB->getKeywords().getRoot()->isDirty());

    // The first call makes the category, the second one brings the message. The texts are compared
    // literally, so new wording has to be entered here as well.
    pOrgaDB->addCategory(QStringList{"Blue"}, true, -1);
    pOrgaDB->addCategory(QStringList{"Blue"}, true, -1);
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The category Blue already exists"));

    LogCapture aLog;
    // An empty path names no tag: the result is null and the log gets a warning. The capture has
    // to exist before the call whose warning it should catch.
    QVERIFY(!pOrgaDB->addKeyword(QStringList(), true, -1));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strListKeyword is empty")));
}

void TestKeywords::addKeywordTellsAndMarks()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    // The note ID 77 comes with a path of two parts. The group Places, made on the way, must not
    // take it and keeps -1.
    Tag* pTag = pOrgaDB->addKeyword(QStringList{"Places", "Europe"}, false, 77);
    QVERIFY(pTag);
    QVERIFY(!pTag->getCreationFlag());
    // The note ID belongs to the group it names.
    QCOMPARE(pOrgaDB->getKeyword(QStringLiteral("Places"), false)->getNoteID(), -1);
    // Here the path has one part, so the named tag is the group itself and gets the ID.
    Tag* pGroup = pOrgaDB->addKeyword(QStringList{"Things"}, true, 42);
    QCOMPARE(pGroup->getNoteID(), 42);
    QVERIFY(pOrgaDB->getKeywords().getRoot()->isDirty());
    // Adding new keywords asks nothing; init() cleared the list, so an entry could only come from
    // this test.
    QVERIFY(TestSupport::prompts().records().isEmpty());
}

void TestKeywords::deleteMissingKeywordIsHarmless()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    LogCapture aLog;
    // With a null tag the path decides. If it leads nowhere, the wanted state is already there:
    // the call reports success, logs a warning and leaves nothing to save.
    QVERIFY(pOrgaDB->deleteKeyword(nullptr, QStringLiteral("No\\Such"), true));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pTag does not exist: No\\Such")));
    QVERIFY(!pOrgaDB->isThereSomethingToSave());
}

void TestKeywords::deleteKeywordGoesToDeletionList()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    Tag* pGroup = pOrgaDB->addKeyword(QStringList{"Places"}, true, 12);
    pOrgaDB->addKeyword(QStringList{"Places", "Europe"}, true, -1);
    Person* pPerson = newPerson(pOrgaDB.get(), QStringLiteral("Ann"), QStringLiteral("Smith"));
    // The person is tagged below the group that gets deleted, which shows that deleting Places
    // releases the items of its subtags too.
    pPerson->addKeywords(QList<Tag*>{pOrgaDB->getKeyword(QStringLiteral("Places\\Europe"), false)}, true);
    settle(pOrgaDB.get());
    // The database has a mark of its own, which settle() does not touch. Cleared here, it can only
    // be set again by the deletion.
    pOrgaDB->resetDirty();

    QVERIFY(pOrgaDB->deleteKeyword(pGroup, QStringLiteral("Places"), true));
    // The group is flagged and put on the deletion list, not freed, so pGroup may still be read.
    // It also keeps its note ID 12.
    QVERIFY(pOrgaDB->getDeletedKeywords().contains(pGroup));
    QVERIFY(pGroup->isDeleted());
    QCOMPARE(pGroup->getNoteID(), 12);
    QVERIFY(pOrgaDB->isDirty());
    QVERIFY(pOrgaDB->isThereSomethingToSave());
    QVERIFY(pPerson->getKeywords().isEmpty());
    // This list leaves deleted groups out, although the root still holds the object, as the end of
    // the test shows.
    QVERIFY(pOrgaDB->getAllKeywordsAsList().isEmpty());

    // The deleted group is not written again.
    pOrgaDB->addKeyword(QStringList{"Kept"}, true, -1);
    // The file is written with everything asked for, so Places is missing because it is deleted
    // and not because it is unmarked.
    const QString strFile = strDir + QStringLiteral("/deleted.xml");
    QVERIFY(saveKeywordsToFile(pOrgaDB.get(), strFile, true));
    bool bOk = false;
    std::unique_ptr<OrganizationDB> pReloaded = loadKeywordsFromFile(strFile, &bOk);
    QVERIFY(bOk);
    QCOMPARE(paths(pReloaded.get()), QStringList{"Kept"});

    // Closing frees the deleted group once, though it is still listed under
    // the root (the address sanitizer of the fuzz build sees a second free).
    QVERIFY(pOrgaDB->getKeywords().getRoot()->getSubTagsAsList(true, false).contains(pGroup));
    // From here on pGroup is dangling; the checks that follow look at the lists only.
    QVERIFY(pOrgaDB->deleteListElementsPhysically());
    QVERIFY(pOrgaDB->getKeywords().getRoot()->getSubTagsAsList(true, false).isEmpty());
    QVERIFY(pOrgaDB->getDeletedKeywords().isEmpty());
}

void TestKeywords::deleteCategoryIsNotRecorded()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    pOrgaDB->addCategory(QStringList{"Colours", "Blue"}, true, -1);
    // The category is found by its path, as no tag is given. It leaves the tree like a keyword,
    // but the deletion list takes no entry for it.
    QVERIFY(pOrgaDB->deleteCategory(nullptr, QStringLiteral("Colours"), true));
    QVERIFY(pOrgaDB->getDeletedKeywords().isEmpty());
    QVERIFY(!pOrgaDB->getCategory(QStringLiteral("Colours"), false));
}

void TestKeywords::deleteAllKeywordsAsks()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    pOrgaDB->addKeyword(QStringList{"A", "x"}, true, -1);
    pOrgaDB->addKeyword(QStringList{"B"}, true, -1);
    // Not answered: nothing happens.
    QVERIFY(!pOrgaDB->deleteAllKeywords(false));
    // No answer was queued for this question, and the command returned false. The default button
    // is No, so an unanswered prompt deletes nothing.
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Delete All Keywords..."));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("Shall all keywords be deleted?"));
    QCOMPARE(TestSupport::prompts().last().eDefaultButton, QMessageBox::No);
    QCOMPARE(pOrgaDB->getAllKeywordsAsList().count(), 2);

    // One queued button answers one question; the categories further down need their own.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pOrgaDB->deleteAllKeywords(false));
    QVERIFY(pOrgaDB->getAllKeywordsAsList().isEmpty());
    // Groups are counted, not keywords: A with its child x, and B, make 2.
    QCOMPARE(pOrgaDB->getDeletedKeywords().count(), 2);

    pOrgaDB->addCategory(QStringList{"C"}, true, -1);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pOrgaDB->deleteAllCategories(false));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("Shall all categories be deleted?"));
    // Still the 2 keyword groups from before; deleting the category C has added nothing.
    QCOMPARE(pOrgaDB->getDeletedKeywords().count(), 2);
    QVERIFY(pOrgaDB->getCategories().getTopLevelTagsAsList(true, false).isEmpty());
}

void TestKeywords::copyDropAsksForTaggedItems()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    Tag* pSource = pOrgaDB->addKeyword(QStringList{"A"}, true, -1);
    Tag* pTarget = pOrgaDB->addKeyword(QStringList{"B"}, true, -1);
    Person* pPerson = newPerson(pOrgaDB.get(), QStringLiteral("Ann"), QStringLiteral("Smith"));
    pPerson->addKeywords(QList<Tag*>{pSource}, true);

    TestSupport::prompts().queueButton(QMessageBox::Yes);
    // With true the source stays where it is and a copy, B\A, is made below the target. Answered
    // Yes, the person holds both tags afterwards.
    QVERIFY(pOrgaDB->dropKeywordOnKeyword(pSource, pTarget, true));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Dropping Keyword(s)"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Shall the currently tagged items additionally get the new keyword path?"));
    Tag* pCopy = pOrgaDB->getKeyword(QStringLiteral("B\\A"), false);
    QVERIFY(pCopy);
    QVERIFY(pPerson->getKeywords().contains(pSource));
    QVERIFY(pPerson->getKeywords().contains(pCopy));

    // Answered No: the copy is made, the item keeps only the source.
    Tag* pOther = pOrgaDB->addKeyword(QStringList{"C"}, true, -1);
    // The answer concerns the items alone: with No the copy C\A is made all the same.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pOrgaDB->dropKeywordOnKeyword(pSource, pOther, true));
    QVERIFY(pOrgaDB->getKeyword(QStringLiteral("C\\A"), false));
    QVERIFY(!pPerson->getKeywords().contains(pOrgaDB->getKeyword(QStringLiteral("C\\A"), false)));

    // A tag without items below it is copied without a question.
    Tag* pBare = pOrgaDB->addKeyword(QStringList{"D"}, true, -1);
    // The earlier questions are still recorded, so the count before the call is needed to show
    // that no new one came.
    const int iPrompts = TestSupport::prompts().records().count();
    QVERIFY(pOrgaDB->dropKeywordOnKeyword(pBare, pOther, true));
    QCOMPARE(TestSupport::prompts().records().count(), iPrompts);
}

void TestKeywords::dropKeywordsSkipsTheTarget()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    pOrgaDB->addKeyword(QStringList{"Places", "Europe"}, true, -1);
    pOrgaDB->addKeyword(QStringList{"Misc", "Old"}, true, -1);
    // The target is given in parts, the sources as full paths. places\europe is the target itself,
    // as case is ignored, and is skipped because a tag cannot lie below itself. Misc\Old becomes
    // Places\Europe\Old, and the group Misc stays behind.
    QVERIFY(pOrgaDB->dropKeywordsOnKeyword(Qt::MoveAction, QStringList{"Places", "Europe"},
                                           QStringList{"places\\europe", "Misc\\Old"}));
    QCOMPARE(paths(pOrgaDB.get()), (QStringList{"Misc", "Places", "Places\\Europe", "Places\\Europe\\Old"}));

    LogCapture aLog;
    // An empty list of sources is no failure: the call returns true and only leaves a warning.
    QVERIFY(pOrgaDB->dropKeywordsOnKeyword(Qt::CopyAction, QStringList{"Places"}, QStringList()));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("iKeywords is 0")));
}

void TestKeywords::dropKeywordOnItemsTagsThem()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    pOrgaDB->addKeyword(QStringList{"Places", "Europe"}, true, -1);
    Person* pAnn = newPerson(pOrgaDB.get(), QStringLiteral("Ann"), QStringLiteral("Smith"));
    Person* pBob = newPerson(pOrgaDB.get(), QStringLiteral("Bob"), QStringLiteral("Jones"));
    // The tag is named by its path and must exist; both persons get it in one call, which the
    // count from the tag's side confirms.
    QVERIFY(pOrgaDB->dropKeywordOnItems(QStringList{"Places", "Europe"}, QList<Item*>{pAnn, pBob}, Qt::CopyAction));
    Tag* pTag = pOrgaDB->getKeyword(QStringLiteral("Places\\Europe"), false);
    QCOMPARE(pOrgaDB->getTaggedItemsAsList(pTag, false).count(), 2);
    QVERIFY(pAnn->getKeywords().contains(pTag));

    LogCapture aLog;
    // Dropping does not make a missing tag: the call returns false. The warning writes the path
    // with slashes, unlike the backslash of the tag paths.
    QVERIFY(!pOrgaDB->dropKeywordOnItems(QStringList{"No", "Such"}, QList<Item*>{pAnn}, Qt::CopyAction));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pTag is NULL, strListTagPath = No/Such")));
    // The category command refuses an empty path in the same way. The capture goes on collecting,
    // so it holds this warning beside the previous one.
    QVERIFY(!pOrgaDB->dropCategoryOnItems(QStringList(), QList<Item*>{pAnn}, Qt::CopyAction));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strListTagPath is empty")));
}

void TestKeywords::defaultGroupsKeepExistingOnes()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    Tag* pPlaces = pOrgaDB->addKeyword(QStringList{"Places"}, false, 5);
    // The question gets no answer and counts as refused, so Places remains the only group.
    QVERIFY(!pOrgaDB->createDefaultKeywordGroups(false));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Create Default Keyword Groups?"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Shall a default set of keywords be created?\n\n(These are:\n'Organizations',\n"
                            "'Persons',\n'Places',\n'Things'\nand 'Time')"));
    QCOMPARE(pOrgaDB->getAllKeywordsAsList().count(), 1);

    TestSupport::prompts().queueButton(QMessageBox::Yes);
    // Of the five default groups Places exists already. It stays the same object with its note ID
    // 5, and the other four are added around it in sorted order.
    QVERIFY(pOrgaDB->createDefaultKeywordGroups(false));
    QStringList strListGroups;
    for (Tag* pGroup : pOrgaDB->getAllKeywordsAsList())
        strListGroups.append(pGroup->getName());
    QCOMPARE(strListGroups, (QStringList{"Organizations", "Persons", "Places", "Things", "Time"}));
    QCOMPARE(pOrgaDB->getKeyword(QStringLiteral("Places"), false), pPlaces);
    QCOMPARE(pPlaces->getNoteID(), 5);
    QVERIFY(pOrgaDB->getKeyword(QStringLiteral("Time"), false)->getCreationFlag());
}

void TestKeywords::listWithCreationWhereTreeIsLocked()
{
    // Without a mapping file the tree may be edited; the made tags are too.
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    // The result has one entry for each path asked, in that order. Places\Europe is made for the
    // first entry and found for the third, so both hold the same pointer.
    const QList<Tag*> aListTags =
        pOrgaDB->getKeywordsAsList(QStringList{"Places\\Europe", "Places\\Asia", "Places\\Europe"}, true);
    QCOMPARE(aListTags.count(), 3);
    QCOMPARE(aListTags.at(0), aListTags.at(2));
    QVERIFY(aListTags.at(0)->getCreationFlag());
    // Without creation the unknown paths are left out.
    QCOMPARE(pOrgaDB->getKeywordsAsList(QStringList{"Places\\Asia", "No\\Such"}, false).count(), 1);
    // A lookup without creation must not leave parts of the unknown path behind in the tree.
    QVERIFY(!pOrgaDB->getKeyword(QStringLiteral("No"), false));
    QVERIFY(pOrgaDB->getCategoriesAsList(QStringList(), true).isEmpty());

    // Made while the database loads, a tag is what the store holds: nothing
    // is pending.
    std::unique_ptr<OrganizationDB> pLoading = newOrgaDB();
    // The flag makes new tags count as read from the store. It is cleared again before the checks,
    // which thus look at what the load left behind.
    pLoading->bLoading = true;
    // Three tags are made here, Read, From and Record, but only the one at the end of the path is
    // returned.
    QCOMPARE(pLoading->getKeywordsAsList(QStringList{"Read\\From\\Record"}, true).count(), 1);
    pLoading->bLoading = false;
    QVERIFY(!pLoading->getKeywords().getRoot()->isDirty());
    QVERIFY(!pLoading->getKeyword(QStringLiteral("Read"), false)->isNew());
    QVERIFY(!pLoading->isLoadingKeywords());
}

void TestKeywords::pathsResolveAlikeWhileLoading_data()
{
    QTest::addColumn<bool>("bKeywords");
    QTest::addColumn<QStringList>("strListPaths");
    QTest::addColumn<bool>("bCreate");
    // Five rows for the keywords and the same five for the categories make ten runs.
    for (const bool bKeywords : {true, false})
    {
        const char* pszKind = bKeywords ? "keywords" : "categories";
        // The rows hold input only. What is right comes from a second database that is not
        // loading, so a row needs no expected paths.
        QTest::addRow("%s: known", pszKind) << bKeywords << QStringList{"Places\\Europe", "Places\\Asia"} << false;
        QTest::addRow("%s: leading delimiter", pszKind) << bKeywords << QStringList{"\\Places\\Asia"} << false;
        QTest::addRow("%s: unknown left out", pszKind)
            << bKeywords << QStringList{"No\\Such", "Places\\Asia"} << false;
        QTest::addRow("%s: empty left out", pszKind) << bKeywords << QStringList{"", "Places\\Europe"} << false;
        QTest::addRow("%s: created, twice named", pszKind)
            << bKeywords << QStringList{"New\\Tag", "Places\\Asia", "New\\Tag"} << true;
    }
}

void TestKeywords::pathsResolveAlikeWhileLoading()
{
    // While a database loads, the tags a path resolved to are kept for the
    // next record: every answer is the one given outside a load, also for
    // paths that were not found before and are created later.
    QFETCH(bool, bKeywords);
    QFETCH(QStringList, strListPaths);
    QFETCH(bool, bCreate);
    // The two databases hold different tag objects, so pointers cannot be compared; the lambda
    // turns each answer into paths.
    const auto resolve = [bKeywords](OrganizationDB* pOrgaDB, const QStringList& strListAsked, bool bCreateUnknown) {
        const QList<Tag*> aListTags = bKeywords ? pOrgaDB->getKeywordsAsList(strListAsked, bCreateUnknown)
                                                : pOrgaDB->getCategoriesAsList(strListAsked, bCreateUnknown);
        QStringList strListFound;
        for (const Tag* pTag : aListTags)
            strListFound << pTag->getTagPathAsString();
        return strListFound;
    };
    const QStringList strListKnown{"Places\\Europe", "Places\\Asia"};
    std::unique_ptr<OrganizationDB> pPlain = newOrgaDB();
    std::unique_ptr<OrganizationDB> pLoading = newOrgaDB();
    // Both databases start with the same two known paths, made before the flag is set, so a later
    // difference can only come from loading.
    QCOMPARE(resolve(pPlain.get(), strListKnown, true).count(), 2);
    QCOMPARE(resolve(pLoading.get(), strListKnown, true).count(), 2);

    pLoading->bLoading = true;
    // The first pass resolves afresh, the second can use what was kept, and the third creates.
    // No\Such is thus missing twice and then made, so a remembered miss must not last. The plain
    // database gets the same calls, which keeps both trees alike.
    for (const bool bCreateNow : {bCreate, bCreate, true})
        QCOMPARE(resolve(pLoading.get(), strListPaths, bCreateNow), resolve(pPlain.get(), strListPaths, bCreateNow));
    pLoading->bLoading = false;
}

void TestKeywords::groupEntriesAreRelativePaths()
{
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    pOrgaDB->addKeyword(QStringList{"Places", "Europe", "Germany"}, true, -1);
    pOrgaDB->addKeyword(QStringList{"Places", "Asia"}, true, -1);
    // The group's name is cut off and the rest is sorted: Asia comes first though it was added
    // last. Europe is an entry of its own beside Europe\Germany.
    QCOMPARE(pOrgaDB->getKeywordsOfThisGroupAsStringList(QStringLiteral("Places")),
             (QStringList{"Asia", "Europe", "Europe\\Germany"}));
    LogCapture aLog;
    // An empty name and an unknown one both give an empty list; only the warning in the log tells
    // them apart.
    QVERIFY(pOrgaDB->getKeywordsOfThisGroupAsStringList(QString()).isEmpty());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strGroup is empty")));
    QVERIFY(pOrgaDB->getKeywordsOfThisGroupAsStringList(QStringLiteral("Nowhere")).isEmpty());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strGroup does not exist")));
}

// The last test is defined further down, which works because the class declaration above already
// names it. The moc file is included here since the Q_OBJECT class is declared in a source file.
QM_TEST_MAIN(TestKeywords)
#include "tst_Keywords.moc"

namespace
{
// Every keyword path with its creation flag, for comparing whole trees.
QStringList pathsWithFlags(OrganizationDB* pOrgaDB)
{
    // The paths come from the same tree, so each lookup finds its tag and the result can be used
    // without a null check. Places\Europe with its flag off gives "Places\Europe -".
    QStringList strListResult;
    for (const QString& strPath : paths(pOrgaDB))
        strListResult << strPath + (pOrgaDB->getKeyword(strPath, false)->getCreationFlag() ? " +" : " -");
    return strListResult;
}
} // namespace

void TestKeywords::flagsSurviveSaveAndReload()
{
    // A predefined group with one keyword, as its record gives them, and a
    // keyword below that keyword, as a person's keyword path makes it.
    std::unique_ptr<OrganizationDB> pOrgaDB = newOrgaDB();
    // The group and Europe are made with the flag off. Norway then comes in through the list
    // lookup, which makes missing tags with the flag on.
    pOrgaDB->getKeywords().createNewTag(QStringList{"Places"}, false, -1);
    pOrgaDB->getKeywords().createNewTag(QStringList{"Places", "Europe"}, false, -1);
    pOrgaDB->getKeywordsAsList(QStringList{"Places\\Europe\\Norway"}, true);
    settle(pOrgaDB.get());
    const QStringList strListLoaded = pathsWithFlags(pOrgaDB.get());
    // Norway differs from both tags above it. If reloading gave the whole group one flag, the last
    // comparison would fail, while a group of equal flags would hide that.
    QCOMPARE(strListLoaded, (QStringList{"Places -", "Places\\Europe -", "Places\\Europe\\Norway +"}));

    const QString strFile = strDir + QStringLiteral("/flags.xml");
    QVERIFY(saveKeywordsToFile(pOrgaDB.get(), strFile, true));
    bool bOk = false;
    std::unique_ptr<OrganizationDB> pReloaded = loadKeywordsFromFile(strFile, &bOk);
    QVERIFY(bOk);
    QCOMPARE(pathsWithFlags(pReloaded.get()), strListLoaded);
}
