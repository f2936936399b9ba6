/*
 * Repeats one and the same save with a fault in a different Notes call each time and compares the
 * file with two references. The pristine file gives the state before, and a save without faults
 * gives the state after and the list of calls to disturb. Each run then copies the pristine file,
 * loads it, applies edit, saves with the fault, checks file and marks, and saves again without it.
 * Findings are collected in a list, so one broken call does not hide the others.
 */
#include "tst_NotesSaveFaults.h"

#include "LogCapture.h"
#include "ModalDriver.h"
#include "NotesDatabaseFixture.h"
#include "NotesSavingFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "Databases/Databases.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"

#include <QFile>
#include <QtTest>

using namespace NotesSavingFixture;

namespace
{
// This file is only copied and described; loading and saving happen on the copy called SMALL, so
// each run starts from the same bytes.
const QString PRISTINE = QStringLiteral("pristine.nsf");
const QString SMALL = QStringLiteral("Small.nsf");

// The save's work: the items edited and deleted, by their note IDs.
struct Work
{
    QList<Item*> listEdited;
    Tag* pGroup = nullptr;
    QList<int> listDeletedIDs;
};

template <typename T>
QList<T*> members(ItemGroup& rGroup)
{
    // The cast is not checked: T has to be the class of the items that the group holds.
    QList<T*> listMembers;
    for (Item* pItem : rGroup.getMembersAsList(true))
        listMembers << static_cast<T*>(pItem);
    return listMembers;
}

// The same edits each run: names, a list, a birthday, comments, a number, a
// keyword, and two deletions. The first step that failed, or empty.
QString edit(OrganizationDB* pDB, Work* pWork)
{
    const QList<Person*> listPersons = members<Person>(pDB->getPersons());
    const QList<Material*> listMaterials = members<Material>(pDB->getMaterials());
    // A department without sub-departments: deleting it deletes one document.
    Department* pDepartment = nullptr;
    for (Department* pCandidate : members<Department>(pDB->getDepartments()))
        if (!pDepartment && pCandidate->getSubDepartments().isEmpty())
            pDepartment = pCandidate;
    if (listPersons.count() < 6 || listMaterials.isEmpty() || !pDepartment)
        return QStringLiteral("%1 persons, %2 materials").arg(listPersons.count()).arg(listMaterials.count());
    if (!listPersons.at(0)->setStandIns({listPersons.at(4)->getFirstFullName()}))
        return QStringLiteral("stand-ins");
    if (!listPersons.at(1)->setTelephoneNumbers({QStringLiteral("+99 1"), QStringLiteral("+99 2")}))
        return QStringLiteral("telephone numbers");
    if (!listPersons.at(2)->setBirthday(QDate(1980, 2, 29)))
        return QStringLiteral("birthday");
    if (!listPersons.at(3)->setComments(QStringLiteral("Moved to the new site."), false))
        return QStringLiteral("comments");
    if (!listMaterials.at(0)->setCapacity(12.5))
        return QStringLiteral("capacity");
    // The group "Skills" already has a document from withKeywordGroup, so the new keyword changes
    // that document instead of creating one.
    if (!pDB->addKeyword({QStringLiteral("Skills"), QStringLiteral("Soldering")}, true, -1))
        return QStringLiteral("keyword");
    pWork->pGroup = pDB->getKeyword(QStringList(QStringLiteral("Skills")), false);
    // The later checks look the group's document up by its note ID, which works only if the group
    // was loaded from a document.
    if (!pWork->pGroup || pWork->pGroup->getNoteID() <= 0)
        return QStringLiteral("keyword group");
    pWork->listEdited = {listPersons.at(0), listPersons.at(1), listPersons.at(2), listPersons.at(3),
                         listMaterials.at(0)};
    // The IDs are noted before the deletion, so the list does not depend on what becomes of the
    // items afterwards.
    pWork->listDeletedIDs = {listPersons.at(5)->getNoteID(), pDepartment->getNoteID()};
    if (!pDB->deleteItem(listPersons.at(5)) || !pDB->deleteItem(pDepartment))
        return QStringLiteral("deletion");
    return QString();
}

bool restore(const NotesDatabaseFixture& rFixture)
{
    // QFile::copy does not overwrite, so the copy of the previous run has to go first. On the
    // first run there is nothing to remove, which is why that result is not looked at.
    QFile::remove(rFixture.pathOf(SMALL));
    return QFile::copy(rFixture.pathOf(PRISTINE), rFixture.pathOf(SMALL));
}

OrganizationDB* load(Databases* pDatabases)
{
    return pDatabases->loadDatabase(QString(), QString(), SMALL, QString(), QString(), INTF_NOTES, false);
}

void flush()
{
    // Objects given to deleteLater would otherwise wait for an event loop that does not run
    // between the steps of a test. Freeing them here makes the live object count meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

void TestNotesSaveFaults::init()
{
    NotesStoreTest::reset();
}

void TestNotesSaveFaults::cleanup()
{
    // Has to come before the count, or objects merely waiting for their deletion would be taken
    // for leaks.
    flush();
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

// A clean save first yields the calls and the expected result. Then each call gets two runs, one
// with a returned status and one with a thrown one, so N distinct calls make 2N runs.
void TestNotesSaveFaults::faultsInEveryCallOfASave()
{
    NotesDatabaseFixture aFixture(QStringLiteral("save-faults"));
    const QByteArray aSmall = sampleDescription(true);
    QVERIFY(!aSmall.isEmpty());
    QVERIFY(aFixture.build(PRISTINE, withKeywordGroup(aSmall)));
    // Every dialog that a fault brings up is closed.
    ModalDriver aDriver;
    // The blocks before any edit, used below to recognise documents that were not written.
    const QMap<int, QString> mapBefore = documents(describe(aFixture.pathOf(PRISTINE)));

    // A clean save: its distinct calls and what it leaves.
    QStringList strListCalls;
    QString strClean;
    {
        QVERIFY(restore(aFixture));
        Databases aDatabases;
        OrganizationDB* pDB = load(&aDatabases);
        QVERIFY(pDB);
        Work aWork;
        QCOMPARE(edit(pDB, &aWork), QString());
        // Switched on only after loading and editing, so the list holds just the calls made by the
        // save.
        NotesControl::setJournalEnabled(true);
        QVERIFY(pDB->save(false));
        strListCalls = distinctCalls();
        NotesControl::reset();
        aDatabases.closeAll();
        flush();
        strClean = describe(aFixture.pathOf(SMALL));
    }
    // An empty or very short list would let the loops below pass without testing much. The two
    // named calls stand for writing an item and deleting a document.
    QVERIFY(strListCalls.count() > 10);
    QVERIFY(strListCalls.contains(QStringLiteral("LNNote::CreateItem")));
    QVERIFY(strListCalls.contains(QStringLiteral("LNDatabase::DeleteNote")));
    const QMap<int, QString> mapClean = documents(strClean);

    QStringList strListFaults;
    for (const QString& strCall : qAsConst(strListCalls))
    {
        for (const bool bThrown : {false, true})
        {
            const QString strRun = strCall + (bThrown ? QStringLiteral(" (thrown)") : QStringLiteral(" (returned)"));
            // Notes the finding and goes on, so the remaining checks of this run and all later
            // runs still take place.
            const auto fault = [&strListFaults, &strRun](const QString& strWhat) { strListFaults << strRun + QStringLiteral(": ") + strWhat; };
            // Faults, prompts and the file are all brought back to the start, as leftovers of the
            // previous run would count in this one.
            NotesControl::reset();
            TestSupport::prompts().clear();
            QVERIFY(restore(aFixture));
            Databases aDatabases;
            OrganizationDB* pDB = load(&aDatabases);
            QVERIFY(pDB);
            Work aWork;
            QCOMPARE(edit(pDB, &aWork), QString());
            const std::string strName = strCall.toStdString();
            // Set after loading and editing have succeeded, so the first call to be hit is one
            // made by the save.
            if (bThrown)
                NotesControl::injectThrownStatus(strName, LNERR_DATABASE_IO);
            else
                NotesControl::injectStatus(strName, LNERR_DATABASE_IO);
            LogCapture aLog;
            const bool bSaved = pDB->save(false);
            // Lifted before the file is described and saved again, which confines the fault to
            // this one save.
            NotesControl::clearFaults();
            // One prompt, warning, error or message is enough; which of them it is and what it
            // says does not matter.
            const int iTold = TestSupport::prompts().count() + aLog.warnings().count() + aLog.errors().count() +
                              aLog.messages(50000).count();
            if (iTold == 0)
                fault(QStringLiteral("the failure was told nowhere"));

            // Every document is as before or as the clean save left it.
            const QMap<int, QString> mapFaulty = documents(describe(aFixture.pathOf(SMALL)));
            // A block that equals neither reference is a mix of old and new items. A document
            // unknown to both maps is caught as well, since both lookups give an empty string for
            // it.
            for (auto it = mapFaulty.cbegin(); it != mapFaulty.cend(); ++it)
                if (it.value() != mapBefore.value(it.key()) && it.value() != mapClean.value(it.key()))
                    fault(QStringLiteral("note %1 half-written:\n%2").arg(it.key()).arg(it.value()));
            // Only the two documents chosen for deletion may be gone.
            for (int iNoteID : mapBefore.keys())
                if (!mapFaulty.contains(iNoteID) && !aWork.listDeletedIDs.contains(iNoteID))
                    fault(QStringLiteral("note %1 lost").arg(iNoteID));
            // What was not written keeps its marks.
            bool bSomethingLeft = false;
            // A block equal to the one before the save counts as not written. That holds only
            // because each edit alters its document; an edit without effect on the file would look
            // like a failed write here.
            for (Item* pItem : qAsConst(aWork.listEdited))
                if (mapFaulty.value(pItem->getNoteID()) == mapBefore.value(pItem->getNoteID()))
                {
                    bSomethingLeft = true;
                    if (!pItem->isDirty() && !pItem->isNew())
                        fault(QStringLiteral("the marks of %1 are gone, its document was not written")
                                  .arg(pItem->getName(false, false, false)));
                }
            if (mapFaulty.value(aWork.pGroup->getNoteID()) == mapBefore.value(aWork.pGroup->getNoteID()))
            {
                bSomethingLeft = true;
                if (!aWork.pGroup->isDirty() && !aWork.pGroup->isNew())
                    fault(QStringLiteral("the keyword group's marks are gone, its document was not written"));
            }
            for (int iNoteID : qAsConst(aWork.listDeletedIDs))
                if (mapFaulty.contains(iNoteID))
                {
                    bSomethingLeft = true;
                    // This flag covers the whole database, so it tells that some deletion is
                    // pending but not which one.
                    if (!pDB->somethingToDelete())
                        fault(QStringLiteral("note %1 is still there, its deletion not pending").arg(iNoteID));
                }
            // Only a success reported with work left over is a finding. A save may return false
            // although all documents were written.
            if (bSomethingLeft && bSaved)
                fault(QStringLiteral("reported as saved"));
            if (bSomethingLeft && !pDB->isDirty())
                fault(QStringLiteral("the database is not marked modified"));

            // Saved again without the fault: as a clean save.
            NotesControl::clearJournal();
            // Works on the same loaded database, so whatever the first save left over must still
            // be known in memory.
            if (!pDB->save(false))
                fault(QStringLiteral("the second save failed"));
            aDatabases.closeAll();
            flush();
            const QString strAgain = describe(aFixture.pathOf(SMALL));
            // The whole text is compared, which also catches differences outside the documents.
            // The split into blocks serves the message only.
            if (strAgain != strClean)
            {
                const QMap<int, QString> mapAgain = documents(strAgain);
                QStringList strListDiffering;
                // Both texts go into one arg call, so a "%1" inside a document is not taken for a
                // place to fill.
                for (int iNoteID : changedDocuments(mapClean, mapAgain))
                    strListDiffering << QStringLiteral("note %1:\n%2--- clean:\n%3")
                                            .arg(iNoteID)
                                            .arg(mapAgain.value(iNoteID), mapClean.value(iNoteID));
                fault(QStringLiteral("the second save differs from a clean one\n") + strListDiffering.join(QLatin1Char('\n')));
            }
            // Counted while aDatabases still exists, so closeAll and the flush must already have
            // released everything.
            if (NotesControl::liveObjectCount() != 0)
                fault(QStringLiteral("stand-in objects left alive"));
        }
    }
    // All findings are printed first, because the check below ends the test at once and shows only
    // their number.
    for (const QString& strFault : qAsConst(strListFaults))
        qWarning("%s", qPrintable(strFault));
    QVERIFY2(strListFaults.isEmpty(), qPrintable(QStringLiteral("%1 runs went wrong").arg(strListFaults.count())));
}
