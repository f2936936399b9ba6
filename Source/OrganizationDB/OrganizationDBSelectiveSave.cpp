// The database's side of the selective-save dialog: what waits to be saved,
// kind by kind; the deleted entries for its detail list; and the writers of
// the entries the user picked. Each writer opens the IBM Notes database for
// itself, writes only what it is given and releases it; the database's own
// marks stay, the pending changes are found again from the items' marks and
// the deletion lists. An XML file is only ever written whole (save), so the
// writers refuse it.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DBTable.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

#include <memory>

namespace
{
// Counts one kind's unsaved entries. The group reports its own new, dirty and deleted members, and
// iListed, the length of the kind's deletion list, is added to the deleted ones: with 1 deleted
// member reported and 3 entries on the list, *piDeleted ends at 4. All three pointers are
// required; if one is null, nothing is written and the result is false.
bool countPendingMembers(const ItemGroup& rGroup, int iListed, int* piNew, int* piDirty, int* piDeleted)
{
    if (!piNew || !piDirty || !piDeleted)
    {
        QM_LOG_ERROR("A counter is NULL");
        return false;
    }
    *piNew = 0;
    *piDirty = 0;
    *piDeleted = 0;
    // The group's answer is kept and returned at the end, so the listed deletions are added even
    // when it is false.
    const bool bResult = rGroup.countNewDirtyAndDeletedItems(piNew, piDirty, piDeleted);
    *piDeleted += iListed;
    return bResult;
}

// Fills the detail list for the kinds derived from Item; fnName decides how an entry is labelled
// and is called for non-null items only. This is a free function, so it borrows OrganizationDB::tr
// to have the suffix translated in that class's context.
void addDeletedEntries(QListWidget* pBox, const QList<Item*>& aListItems, const QColor& aColor,
                       QString (*fnName)(const Item*))
{
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return;
    }
    // blockSignals returns the previous state, which is put back at the end. A box that the caller
    // had already blocked therefore stays blocked.
    const bool bBlocked = pBox->blockSignals(true);
    Functions::setAlternateBkdBrush(pBox, QBrush(aColor, Qt::SolidPattern));
    for (Item* pItem : aListItems)
    {
        if (!pItem)
            continue;
        // Passing pBox as the parent appends the entry and makes the box its owner; the item
        // behind it is not owned by the box.
        QListWidgetItem* pEntry =
            new QListWidgetItem(QIcon(pItem->getPhoto(true, false, false)),
                                fnName(pItem) + OrganizationDB::tr(" (deleted)"), pBox);
        // The pointer is stored as void* made from an Item*, so a reader has to cast it back to
        // Item* first and only then to the derived class. It is valid only while the deleted item
        // itself exists.
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pItem)));
    }
    pBox->blockSignals(bBlocked);
}

QString plainName(const Item* pItem)
{
    return pItem->getName(false, false, false);
}

// Falls back to the plain name when the cast fails, so an item of another kind is still labelled.
// The item must not be null, because the fallback dereferences it.
QString personName(const Item* pItem)
{
    const Person* pPerson = qobject_cast<const Person*>(pItem);
    return pPerson ? pPerson->getFirstFullName() : plainName(pItem);
}

// Roles are shown with their parameter, so that two roles which differ only in the parameter can
// be told apart in the list.
QString roleName(const Item* pItem)
{
    const Role* pRole = qobject_cast<const Role*>(pItem);
    return pRole ? pRole->getNameAndParameter() : plainName(pItem);
}
} // namespace

// ---- counting ----

bool OrganizationDB::countNewDirtyAndDeletedPersons(int* piNew, int* piDirty, int* piDeleted) const
{
    // The deletion list is passed as a mere number; the members still in the group are examined by
    // the group itself. The four kinds that follow work the same way, each with its own group and
    // list.
    QM_GUARD_BEGIN
    return countPendingMembers(aPersons, aListDeletedPersons.count(), piNew, piDirty, piDeleted);
    QM_GUARD_END(false)
}

bool OrganizationDB::countNewDirtyAndDeletedDepartments(int* piNew, int* piDirty, int* piDeleted) const
{
    QM_GUARD_BEGIN
    return countPendingMembers(aDepartments, aListDeletedDepartments.count(), piNew, piDirty, piDeleted);
    QM_GUARD_END(false)
}

bool OrganizationDB::countNewDirtyAndDeletedWorkgroups(int* piNew, int* piDirty, int* piDeleted) const
{
    QM_GUARD_BEGIN
    return countPendingMembers(aWorkgroups, aListDeletedWorkgroups.count(), piNew, piDirty, piDeleted);
    QM_GUARD_END(false)
}

bool OrganizationDB::countNewDirtyAndDeletedRoles(int* piNew, int* piDirty, int* piDeleted) const
{
    QM_GUARD_BEGIN
    return countPendingMembers(aRoles, aListDeletedRoles.count(), piNew, piDirty, piDeleted);
    QM_GUARD_END(false)
}

bool OrganizationDB::countNewDirtyAndDeletedMaterials(int* piNew, int* piDirty, int* piDeleted) const
{
    QM_GUARD_BEGIN
    return countPendingMembers(aMaterials, aListDeletedMaterials.count(), piNew, piDirty, piDeleted);
    QM_GUARD_END(false)
}

// Keywords form a tag tree and not an ItemGroup, so the null check and the zeroing are repeated
// here instead of going through countPendingMembers.
bool OrganizationDB::countNewDirtyAndDeletedKeywords(int* piNew, int* piDirty, int* piDeleted) const
{
    QM_GUARD_BEGIN
    if (!piNew || !piDirty || !piDeleted)
    {
        QM_LOG_ERROR("A counter is NULL");
        return false;
    }
    *piNew = 0;
    *piDirty = 0;
    *piDeleted = 0;
    // Counting starts at the root of the tree and covers new and dirty tags only. The deleted
    // number comes from the deletion list alone, hence the plain assignment after it.
    aKeywords.getRoot()->countNewAndDirtyTags(piNew, piDirty);
    *piDeleted = aListDeletedKeywords.count();
    return true;
    QM_GUARD_END(false)
}

// ---- the deleted entries of the detail list ----

void OrganizationDB::addDeletedPersons(QListWidget* pBox) const
{
    // Each kind passes its own background colour and the function that labels its entries; only
    // persons and roles need a special label.
    QM_GUARD_BEGIN
    addDeletedEntries(pBox, aListDeletedPersons, QColor(216, 255, 217), &personName);
    QM_GUARD_END_VOID
}

void OrganizationDB::addDeletedMaterials(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    addDeletedEntries(pBox, aListDeletedMaterials, QColor(255, 198, 121), &plainName);
    QM_GUARD_END_VOID
}

void OrganizationDB::addDeletedWorkgroups(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    addDeletedEntries(pBox, aListDeletedWorkgroups, QColor(249, 246, 168), &plainName);
    QM_GUARD_END_VOID
}

void OrganizationDB::addDeletedDepartments(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    addDeletedEntries(pBox, aListDeletedDepartments, QColor(212, 212, 246), &plainName);
    QM_GUARD_END_VOID
}

void OrganizationDB::addDeletedRoles(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    addDeletedEntries(pBox, aListDeletedRoles, QColor(225, 225, 239), &roleName);
    QM_GUARD_END_VOID
}

// Tags are not Items, so this list has a loop of its own. Its entries carry a Tag* under
// Qt::UserRole where the other lists carry an Item*, so a reader must know which kind the box
// shows before casting.
void OrganizationDB::addDeletedKeywords(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_ERROR("pBox is NULL");
        return;
    }
    const bool bBlocked = pBox->blockSignals(true);
    Functions::setAlternateBkdBrush(pBox, QBrush(QColor(Qt::lightGray), Qt::SolidPattern));
    // Without a main window the entries get an empty icon and are listed all the same.
    const QPixmap aIcon = pAppWin ? pAppWin->getPixmapKeyword() : QPixmap();
    for (Tag* pTag : aListDeletedKeywords)
    {
        if (!pTag)
            continue;
        QListWidgetItem* pEntry = new QListWidgetItem(QIcon(aIcon), pTag->getName() + tr(" (deleted)"), pBox);
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pTag)));
        // The bare name is kept beside the pointer because the visible text has the deleted suffix
        // appended.
        pEntry->setData(Qt::UserRole + 1, QVariant(pTag->getName()));
    }
    pBox->blockSignals(bBlocked);
    QM_GUARD_END_VOID
}

// ---- writers ----

DBDatabase* OrganizationDB::openForSelectiveSave(DBInterface* pDBInterface, bool bShowErrors)
{
    // Only a Notes database is opened; every other interface type yields null. The writers put the
    // result into a unique_ptr, so whoever calls this takes over the database object.
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        return pDBInterface->openDatabase(getServer(), getPath(false, false), strReplicaID, pDBMapper, bShowErrors);
    case INTF_XML:
        QM_LOG_ERROR("XML databases should not be called here.");
        return nullptr;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled INTF_XXX: %1").arg(eInterfaceType));
        return nullptr;
    }
}

// Writes the title alone. An empty strNewTitle means that the current title is written.
bool OrganizationDB::saveTitle(QString strNewTitle)
{
    QM_GUARD_BEGIN
    if (eInterfaceType == INTF_XML)
    {
        QM_LOG_ERROR("XML databases should not be called here.");
        return false;
    }
    const WaitState aWait(tr("Saving database..."));
    DBInterface aDBInterface(eInterfaceType);
    if (aDBInterface.hasFailed())
        return false;
    // Declared after aDBInterface, so it is destroyed first and the database is released while its
    // interface still exists. The other writers depend on the same order.
    std::unique_ptr<DBDatabase> pDBDatabase(openForSelectiveSave(&aDBInterface, false));
    if (!pDBDatabase)
    {
        // The wait state is ended by hand before the message, since aWait would otherwise last
        // until the function returns, with the box still open.
        AppWin::endWait();
        Prompter::information(nullptr, tr("Saving Database..."), tr("\n\nThe database has not been saved."));
        return false;
    }
    const QString strStored = strNewTitle.isEmpty() ? strTitle : strNewTitle;
    const bool bResult = pDBDatabase->setTitle(strStored);
    // A title the store refused is still pending.
    if (bResult)
    {
        // Both members are set together so that they no longer differ. With "A" stored and "B"
        // passed in, both become "B" on success; on failure neither is touched.
        strTitle = strStored;
        strOldTitle = strStored;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Saves or deletes the given items one by one. A failed save does not stop the loop: the remaining
// items are still tried and the result becomes false. An empty selection counts as success.
bool OrganizationDB::saveTheseItems(QVarLengthArray<Item*, 256> aItems)
{
    QM_GUARD_BEGIN
    if (aItems.isEmpty())
        return true;
    if (isSavingRefused())
        return false;
    // A deleted item that was never stored has no record to delete: it only
    // leaves its deletion list, also when the store cannot be reached, so
    // that it does not stay pending for ever. (An XML file is refused below
    // like every selective write.)
    bool bResult = true;
    // Null entries are dropped while this array is filled, which is why the loop over it further
    // down can dereference without a check.
    QVarLengthArray<Item*, 256> aItemsToStore;
    for (Item* pItem : aItems)
    {
        // A note ID of -1 stands for "no record". Given a deleted item with -1, a deleted one with
        // ID 57 and a changed one, the first is settled here and the other two go on to the store.
        if (pItem && eInterfaceType != INTF_XML && pItem->isDeleted() && pItem->getNoteID() == -1)
            bResult = removeFromDeletionList(pItem) && bResult;
        else if (pItem)
            aItemsToStore.append(pItem);
    }
    // When every entry was settled above, no database is opened and no wait state appears.
    if (aItemsToStore.isEmpty())
        return bResult;
    const WaitState aWait(tr("Saving database..."));
    DBInterface aDBInterface(eInterfaceType);
    if (aDBInterface.hasFailed())
        return false;
    std::unique_ptr<DBDatabase> pDBDatabase(openForSelectiveSave(&aDBInterface, false));
    if (!pDBDatabase)
    {
        AppWin::endWait();
        Prompter::information(nullptr, tr("Saving Database..."), tr("\n\nThe database has not been saved."));
        return false;
    }
    // The source fields travel as one string: "A" and "B" become "A;B". This and the author are
    // the same for all items, so they are fetched once before the loop.
    const QString strSourceDB = strListSourceDBField.join(QLatin1Char(';'));
    const QString strAuthor = aDBInterface.getUserName(true);
    for (Item* pItem : aItemsToStore)
    {
        // Deletion is handled before the switch because it needs only the note ID and not the
        // item's kind.
        if (pItem->isDeleted())
        {
            if (pDBDatabase->deleteDocumentByNoteID(pItem->getNoteID()))
            {
                // The ID is reset as soon as the record is gone. Should the item then fail to
                // leave its list, the next call finds -1 and takes the path for items without a
                // record, instead of deleting the same record again.
                pItem->setNoteID(-1);
                bResult = removeFromDeletionList(pItem) && bResult;
            }
            continue;
        }
        switch (pItem->getItemType())
        {
        // In each case save stands to the left of &&, so it runs even if bResult is already false.
        // Swapping the operands would skip all items after the first failure.
        case ORGA_ITEM_PERSON:
            bResult = static_cast<Person*>(pItem)->save(pDBDatabase.get(), nullptr, canAPersonHaveMultipleFullNames(),
                                                        pDBMapper, strAuthor, strSourceDB, false) &&
                      bResult;
            break;
        case ORGA_ITEM_MATERIAL:
            bResult = static_cast<Material*>(pItem)->save(pDBDatabase.get(), nullptr, strAuthor, strSourceDB, false) &&
                      bResult;
            break;
        case ORGA_ITEM_WORKGROUP:
            // Without a mapper, subworkgroups and members count as mixed and multiple full names
            // as not in use.
            bResult = static_cast<Workgroup*>(pItem)->save(
                          pDBMapper ? pDBMapper->isSubWGsAndWGMembersAreMixed() : true, pDBDatabase.get(), nullptr,
                          pDBMapper ? pDBMapper->isPersonsAndWorkgroupsHaveMultipleFullNames() : false, strAuthor,
                          strSourceDB, false) &&
                      bResult;
            break;
        case ORGA_ITEM_DEPARTMENT:
            bResult = static_cast<Department*>(pItem)->save(pDBDatabase.get(), nullptr, strAuthor, strSourceDB, false) &&
                      bResult;
            break;
        case ORGA_ITEM_ROLE:
            bResult = static_cast<Role*>(pItem)->save(pDBDatabase.get(), nullptr, strAuthor, strSourceDB, false) &&
                      bResult;
            break;
        default:
            // An unsupported kind makes the overall result false, but the items after it are still
            // written.
            QM_LOG_WARN(QStringLiteral("Unsupported ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
            bResult = false;
            break;
        }
    }
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::saveTheseKeywords(QVarLengthArray<Tag*, 256> aTags)
{
    QM_GUARD_BEGIN
    if (aTags.isEmpty())
        return true;
    // Tested before anything is opened, so other interface types end here without a dialog.
    if (eInterfaceType != INTF_NOTES)
    {
        QM_LOG_WARN("Saving keywords selectively is currently only supported for IBM Notes databases.");
        return false;
    }
    const WaitState aWait(tr("Saving selected keywords..."));
    DBInterface aDBInterface(eInterfaceType);
    if (aDBInterface.hasFailed())
    {
        AppWin::endWait();
        const QString strText =
            tr("The selected keywords could not be saved.\nThe database connection could not be established.");
        QM_LOG_WARN(strText);
        Prompter::warning(pAppWin, tr("Saving Keywords Failed"), strText);
        return false;
    }
    std::unique_ptr<DBDatabase> pDBDatabase(openForSelectiveSave(&aDBInterface, false));
    if (!pDBDatabase)
    {
        AppWin::endWait();
        Prompter::warning(nullptr, tr("Saving Selected Keywords Failed."),
                          tr("The database %1 can not be opened.").arg(getPath(true, false)));
        return false;
    }
    bool bSeparate = false;
    // The keywords may live in the main database or in one of their own; bSeparate tells which it
    // is.
    DBDatabase* pKeywordDB = getKeywordDatabase(&aDBInterface, pDBDatabase.get(), &bSeparate);
    if (!pKeywordDB)
        return false;
    // Takes ownership only of a separate database. If the keywords share the main one, pDBDatabase
    // already owns it, and a second owner would delete it twice.
    std::unique_ptr<DBDatabase> pOwnedKeywordDB(bSeparate ? pKeywordDB : nullptr);
    const QStringList strListNames = getKeywordTableNames(pKeywordDB);
    DBTable* pDBTable = pKeywordDB->openTable(DB_TABLE_KEYWORDS, strListNames, false);
    bool bResult = true;
    if (!pDBTable)
    {
        // Without the table a group's record is still found by its note ID;
        // the failure is reported, not passed over.
        QM_LOG_WARN(QStringLiteral("Keyword table could not be opened: ") + strListNames.value(0));
    }
    for (Tag* pTag : aTags)
    {
        if (!pTag)
            continue;
        // Unlike saveTheseItems, this stops at the first failure: if the second of three tags
        // fails, the first stays written and the third is not tried. The tag's deleted mark is
        // passed along so that one call serves both saving and deleting.
        bResult = saveThisKeyword(pTag, pTag->isDeleted(), QString(), pKeywordDB, pDBTable);
        if (!bResult)
            break;
    }
    // Reached after a break as well. The table has to be closed before the pointers above release
    // the database it belongs to.
    if (pDBTable)
        pKeywordDB->closeTable(pDBTable);
    if (!bResult)
    {
        AppWin::endWait();
        Prompter::warning(pAppWin, tr("Saving Keywords Failed"),
                          tr("An error occured while saving the selected keywords.\nNot all of them could be saved."));
    }
    return bResult;
    QM_GUARD_END(false)
}
