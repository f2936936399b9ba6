/*
 * Moves notes between memory and three SQLite tables: one notes row, item rows ordered by seq, and
 * attachment rows. Loading fills a NoteImpl but leaves attachment contents in the file until
 * loadAttachment asks for one. Saving and deleting each run in one transaction, and only after its
 * commit do they call noteWritten and raise the database handle's uGeneration. A new note has all
 * its items inserted, while a stored one goes through rewriteItems, which keeps rows where it can.
 * Deletion empties a note but keeps its notes row with the deleted mark, which later loads, saves
 * and class searches test.
 */
#include "Notes/NotesStoreSql.h"

#include <QSet>

#include <utility>

using namespace NotesCore;
using namespace NotesStoreSql;

namespace NotesStore
{
// Hands out deletion stubs as well, with bDeleted set, so the caller has to test that field. The
// header is filled only when a row was found.
LNSTATUS loadHeader(sqlite3* pSqlite, NOTEID iNoteID, NoteHeader* pHeader)
{
    Statement aSelect(pSqlite, "SELECT unid, class, parent_unid, created, modified, deleted FROM notes WHERE note_id = ?");
    if (!aSelect.ok())
        return LNERR_DATABASE_IO;
    aSelect.bind(1, static_cast<long long>(iNoteID));
    if (!aSelect.step())
        return LNWARN_NOT_FOUND;
    pHeader->iNoteID = iNoteID;
    pHeader->strUnid = aSelect.text(0);
    pHeader->iClass = static_cast<int>(aSelect.integer(1));
    pHeader->strParentUnid = aSelect.text(2);
    pHeader->aCreated = timeFrom(aSelect.text(3));
    pHeader->aModified = timeFrom(aSelect.text(4));
    pHeader->bDeleted = aSelect.integer(5) != 0;
    return LNNOERROR;
}

// The caller sets iNoteID beforehand; the rest of the stored state is replaced from the file. A
// failure after the header leaves the note partly filled, so its contents count only with
// LNNOERROR.
LNSTATUS loadNote(sqlite3* pSqlite, NoteImpl* pNote)
{
    // Spans the header, item and attachment reads, so that a save through another connection
    // cannot put the header of one version beside the items of the next.
    const ReadTransaction aRead(pSqlite);
    NoteHeader aHeader;
    LNSTATUS uStatus = loadHeader(pSqlite, pNote->iNoteID, &aHeader);
    if (uStatus)
        return uStatus;
    // A stub still has its row but no contents, so it is reported like a missing note, before
    // anything in pNote changes.
    if (aHeader.bDeleted)
        return LNWARN_NOT_FOUND;
    pNote->strUnid = aHeader.strUnid;
    pNote->iClass = aHeader.iClass;
    pNote->strParentUnid = aHeader.strParentUnid;
    pNote->aCreated = aHeader.aCreated;
    pNote->aModified = aHeader.aModified;
    // Loading into a note used before would otherwise append to its old lists. Attachment removals
    // not yet saved are forgotten too.
    pNote->listItems.clear();
    pNote->listAttachments.clear();
    pNote->listRemovedAttachments.clear();

    Statement aItems(pSqlite, "SELECT name, type, flags, value FROM items WHERE note_id = ? ORDER BY seq");
    if (!aItems.ok())
        return aItems.status();
    aItems.bind(1, static_cast<long long>(pNote->iNoteID));
    while (aItems.step())
    {
        auto pItem = std::make_shared<ItemData>();
        // One unreadable item fails the whole load. If it were merely left out, the next save
        // would find no item for its row and delete it.
        if (!itemFromRow(aItems, 0, pItem.get()))
            return LNERR_DATABASE_DAMAGED;
        pNote->listItems.push_back(pItem);
    }
    if (aItems.failed())
        return aItems.status();
    // Only name, size and time are read, not the data. Ordering by rowid gives the order of
    // writing; an attachment replaced by a later save gets a new row and so comes last.
    Statement aAttachments(pSqlite, "SELECT name, size, created FROM attachments WHERE note_id = ? ORDER BY rowid");
    if (!aAttachments.ok())
        return aAttachments.status();
    aAttachments.bind(1, static_cast<long long>(pNote->iNoteID));
    while (aAttachments.step())
    {
        auto pAttachment = std::make_shared<AttachmentData>();
        pAttachment->strName = aAttachments.text(0);
        pAttachment->iSize = aAttachments.integer(1);
        pAttachment->aCreated = timeFrom(aAttachments.text(2));
        pNote->listAttachments.push_back(pAttachment);
    }
    return aAttachments.failed() ? aAttachments.status() : LNNOERROR;
}

namespace
{
// One stored item as a save writes it.
struct StoredItem
{
    QString strName;
    long long iType = 0;
    long long iFlags = 0;
    QByteArray aValue;
    // Names are compared with their case: an item respelled from "Subject" to "SUBJECT" matches
    // its row by lower-case name but is unequal here, so the new spelling gets written. The cheap
    // number comparisons come first.
    bool operator==(const StoredItem& r) const
    {
        return iType == r.iType && iFlags == r.iFlags && strName == r.strName && aValue == r.aValue;
    }
};

// Deleted items drop out here, so an index in the result is the item's seq in the file. With A, B
// (deleted) and C, A gets 0 and C gets 1.
std::vector<StoredItem> storedForm(const std::vector<std::shared_ptr<ItemData>>& rItems)
{
    std::vector<StoredItem> listStored;
    listStored.reserve(rItems.size());
    for (const auto& pItem : rItems)
        if (!pItem->bDeleted)
            listStored.push_back({pItem->strName, static_cast<long long>(pItem->uType),
                                  static_cast<long long>(pItem->uFlags), pItem->serialize()});
    return listStored;
}

// Two items of one name (case ignored): readers by name take the first one
// the name index gives, which is the first one written.
bool hasRepeatedName(const std::vector<StoredItem>& rItems)
{
    QSet<QString> setNames;
    for (const StoredItem& rItem : rItems)
    {
        const QString strLower = rItem.strName.toLower();
        if (setNames.contains(strLower))
            return true;
        setNames.insert(strLower);
    }
    return false;
}

// Writes the items from iFrom on, each with its index as seq. Those positions must be free, as
// (note_id, seq) is the primary key. It opens no transaction, so the caller's must cover it.
LNSTATUS insertStored(sqlite3* pSqlite, NOTEID iNoteID, const std::vector<StoredItem>& rItems, size_t iFrom)
{
    Statement aItem(pSqlite, "INSERT INTO items(note_id, seq, name, lname, type, flags, value) VALUES(?, ?, ?, ?, ?, ?, ?)");
    if (!aItem.ok())
        return aItem.status();
    for (size_t i = iFrom; i < rItems.size(); ++i)
    {
        aItem.reset();
        // The lname column holds the lower-case name; lookups such as the one for '$title' in
        // findDesignNote compare with it exactly.
        aItem.bind(1, static_cast<long long>(iNoteID))
            .bind(2, static_cast<long long>(i))
            .bind(3, rItems[i].strName)
            .bind(4, rItems[i].strName.toLower())
            .bind(5, rItems[i].iType)
            .bind(6, rItems[i].iFlags)
            .bindBlob(7, rItems[i].aValue);
        if (!aItem.run())
            return LNERR_DATABASE_IO;
    }
    return LNNOERROR;
}

LNSTATUS insertItems(sqlite3* pSqlite, NOTEID iNoteID, const std::vector<std::shared_ptr<ItemData>>& rItems, size_t iFrom)
{
    return insertStored(pSqlite, iNoteID, storedForm(rItems), iFrom);
}

// The items of a note saved before, written over the stored ones. A save
// writes most items of a document again, each moved to the end of the
// document, and a row written anew takes a new place in the table and in
// both indexes: some fifty pages of the file for one document. So stored
// rows are matched with the items by name and keep their place; only
// their position and changed values are written, which touches a few
// pages. The result is the rows writing all items anew gives. Where a name
// is repeated (the name index then decides which one a reader finds), the
// rows are written anew in their order.
LNSTATUS rewriteItems(sqlite3* pSqlite, NOTEID iNoteID, const std::vector<std::shared_ptr<ItemData>>& rItems)
{
    struct StoredRow
    {
        // Names the row throughout the rewrite: seq changes on the way, the rowid does not.
        long long iRowid = 0;
        long long iSeq = 0;
        StoredItem aItem;
        bool bNameIndexed = false; // its name index key is the lower-case name
        bool bMatched = false;
    };
    const std::vector<StoredItem> listNew = storedForm(rItems);
    std::vector<StoredRow> listOld;
    // Stays true while no stored seq is negative. Negative positions are needed below for rows
    // stepping aside, and one already present could collide: -1 would turn into 0.
    bool bOrdinarySeq = true;
    {
        // The block ends this select before the rows it walks are changed. The old items are held
        // in memory, values included, to be compared with the new ones.
        Statement aOld(pSqlite,
                       "SELECT rowid, seq, name, type, flags, value, lname FROM items WHERE note_id = ? ORDER BY seq");
        if (!aOld.ok())
            return aOld.status();
        aOld.bind(1, static_cast<long long>(iNoteID));
        while (aOld.step())
        {
            StoredRow aRow{aOld.integer(0), aOld.integer(1),
                           {aOld.text(2), aOld.integer(3), aOld.integer(4), aOld.blob(5)}, false, false};
            aRow.bNameIndexed = aOld.text(6) == aRow.aItem.strName.toLower();
            bOrdinarySeq = bOrdinarySeq && aRow.iSeq >= 0;
            listOld.push_back(std::move(aRow));
        }
        if (aOld.failed())
            return LNERR_DATABASE_IO;
    }
    std::vector<StoredItem> listOldItems;
    listOldItems.reserve(listOld.size());
    for (const StoredRow& rRow : listOld)
        listOldItems.push_back(rRow.aItem);
    // Matching by name needs each name at most once on both sides. Otherwise all rows are deleted
    // and inserted again from position 0.
    if (!bOrdinarySeq || hasRepeatedName(listOldItems) || hasRepeatedName(listNew))
    {
        Statement aDelete(pSqlite, "DELETE FROM items WHERE note_id = ?");
        if (!aDelete.bind(1, static_cast<long long>(iNoteID)).run())
            return LNERR_DATABASE_IO;
        return insertStored(pSqlite, iNoteID, listNew, 0);
    }
    // A row whose lname is not its lower-case name is left out. It then finds no match, is
    // deleted, and its item is inserted with a proper lname, which the update below would not
    // write.
    QHash<QString, size_t> mapOld;
    for (size_t i = 0; i < listOld.size(); ++i)
        if (listOld[i].bNameIndexed)
            mapOld.insert(listOld[i].aItem.strName.toLower(), i);
    // The stored row of each item, or none.
    std::vector<StoredRow*> listMatch(listNew.size(), nullptr);
    bool bMoves = false;
    for (size_t i = 0; i < listNew.size(); ++i)
    {
        const auto it = mapOld.constFind(listNew[i].strName.toLower());
        if (it == mapOld.constEnd())
            continue;
        // The pointer stays valid because listOld no longer grows. Names are unique here, so no
        // row is matched twice.
        listMatch[i] = &listOld[it.value()];
        listMatch[i]->bMatched = true;
        // Set as soon as one kept row changes position. Stored A, B, C saved as A, C moves C from
        // 2 to 1. If it stays false, every kept row already sits at its index, so the new items'
        // positions are free once the unmatched rows are gone.
        bMoves = bMoves || listMatch[i]->iSeq != static_cast<long long>(i);
    }
    // Rows of items gone first, so that their positions are free.
    Statement aDelete(pSqlite, "DELETE FROM items WHERE rowid = ?");
    for (const StoredRow& rRow : listOld)
    {
        if (rRow.bMatched)
            continue;
        aDelete.reset();
        if (!aDelete.bind(1, rRow.iRowid).run())
            return LNERR_DATABASE_IO;
    }
    // Positions are unique within a note: the kept rows step aside first.
    if (bMoves)
    {
        // Maps 0, 1, 2 to -1, -2, -3: still distinct, and clear of all final positions. Without
        // this, swapping the rows at 1 and 2 would break the primary key at the first update,
        // while the other row still held the place.
        Statement aAside(pSqlite, "UPDATE items SET seq = -1 - seq WHERE note_id = ?");
        if (!aAside.bind(1, static_cast<long long>(iNoteID)).run())
            return LNERR_DATABASE_IO;
    }
    Statement aPlace(pSqlite, "UPDATE items SET seq = ? WHERE rowid = ?");
    Statement aUpdate(pSqlite, "UPDATE items SET seq = ?, name = ?, type = ?, flags = ?, value = ? WHERE rowid = ?");
    Statement aInsert(pSqlite, "INSERT INTO items(note_id, seq, name, lname, type, flags, value) VALUES(?, ?, ?, ?, ?, ?, ?)");
    if (!aPlace.ok() || !aUpdate.ok() || !aInsert.ok())
        return LNERR_DATABASE_IO;
    for (size_t i = 0; i < listNew.size(); ++i)
    {
        const StoredItem& rItem = listNew[i];
        const long long iSeq = static_cast<long long>(i);
        if (StoredRow* pRow = listMatch[i])
        {
            // An unchanged item needs no write unless rows stepped aside. Then even a row that
            // keeps its position must be placed again: in A, B, C saved as A, C, B, row A is at -1
            // and has to return to 0.
            if (pRow->aItem == rItem)
            {
                if (!bMoves)
                    continue;
                aPlace.reset();
                if (!aPlace.bind(1, iSeq).bind(2, pRow->iRowid).run())
                    return LNERR_DATABASE_IO;
                continue;
            }
            // Leaves lname alone: a matched row already has the lower-case name of the new item,
            // even when the spelling differs.
            aUpdate.reset();
            aUpdate.bind(1, iSeq)
                .bind(2, rItem.strName)
                .bind(3, rItem.iType)
                .bind(4, rItem.iFlags)
                .bindBlob(5, rItem.aValue)
                .bind(6, pRow->iRowid);
            if (!aUpdate.run())
                return LNERR_DATABASE_IO;
            continue;
        }
        aInsert.reset();
        aInsert.bind(1, static_cast<long long>(iNoteID))
            .bind(2, iSeq)
            .bind(3, rItem.strName)
            .bind(4, rItem.strName.toLower())
            .bind(5, rItem.iType)
            .bind(6, rItem.iFlags)
            .bindBlob(7, rItem.aValue);
        if (!aInsert.run())
            return LNERR_DATABASE_IO;
    }
    return LNNOERROR;
}
} // namespace

// An iNoteID of zero or less means a new note, which gets its ID here; any other ID must belong to
// a stored note that is not deleted. On failure the note keeps its ID and its pending attachment
// changes, so the save can be tried again.
LNSTATUS saveNote(DbImpl* pDb, NoteImpl* pNote)
{
    sqlite3* pSqlite = pDb->pSqlite;
    // Tested before the transaction starts, so that a file opened read-only gives its own status
    // instead of a general I/O error.
    if (sqlite3_db_readonly(pSqlite, "main") == 1)
        return LNERR_READ_ONLY;
    Transaction aTransaction(pSqlite);
    if (!aTransaction.active())
        return LNERR_DATABASE_IO;
    // One time serves the whole save: the modified time, and the creation time of a note or new
    // attachment that has none.
    const QDateTime aNow = QDateTime::currentDateTime();
    if (!pNote->aCreated.isValid())
        pNote->aCreated = aNow;
    NOTEID iNoteID = pNote->iNoteID;
    if (iNoteID <= 0)
    {
        Statement aInsert(pSqlite, "INSERT INTO notes(unid, class, parent_unid, created, modified) VALUES(?, ?, ?, ?, ?)");
        aInsert.bind(1, pNote->strUnid).bind(2, static_cast<long long>(pNote->iClass));
        // A note without a parent is stored with NULL, not with an empty text.
        if (pNote->strParentUnid.isEmpty())
            aInsert.bindNull(3);
        else
            aInsert.bind(3, pNote->strParentUnid);
        aInsert.bind(4, timeText(pNote->aCreated)).bind(5, timeText(aNow));
        if (!aInsert.run())
            return LNERR_DATABASE_IO;
        // Must be read before the items are inserted: their table has rowids of its own, and each
        // insert there changes what this call returns.
        iNoteID = static_cast<NOTEID>(sqlite3_last_insert_rowid(pSqlite));
        if (LNSTATUS uStatus = insertItems(pSqlite, iNoteID, pNote->listItems, 0))
            return uStatus;
    }
    else
    {
        // Only the modified time and the parent are updated; UNID, class and creation time stay as
        // first written.
        Statement aUpdate(pSqlite, "UPDATE notes SET modified = ?, parent_unid = ? WHERE note_id = ? AND deleted = 0");
        aUpdate.bind(1, timeText(aNow));
        if (pNote->strParentUnid.isEmpty())
            aUpdate.bindNull(2);
        else
            aUpdate.bind(2, pNote->strParentUnid);
        aUpdate.bind(3, static_cast<long long>(iNoteID));
        if (!aUpdate.run())
            return LNERR_DATABASE_IO;
        // Counts the rows of the update just run, so it has to come before rewriteItems runs
        // further statements. Zero means that no undeleted note has this ID.
        if (sqlite3_changes(pSqlite) != 1)
            return LNWARN_NOT_FOUND; // deleted meanwhile
        if (LNSTATUS uStatus = rewriteItems(pSqlite, iNoteID, pNote->listItems))
            return uStatus;
    }
    Statement aRemove(pSqlite, "DELETE FROM attachments WHERE note_id = ? AND name = ?");
    if (!aRemove.ok())
        return aRemove.status();
    // Removals go before additions: when a file is removed and another of the same name attached
    // in one save, the opposite order would delete the new one.
    for (const QString& strName : pNote->listRemovedAttachments)
    {
        aRemove.reset();
        if (!aRemove.bind(1, static_cast<long long>(iNoteID)).bind(2, strName).run())
            return LNERR_DATABASE_IO;
    }
    Statement aAttach(pSqlite, "INSERT OR REPLACE INTO attachments(note_id, name, size, data, created) VALUES(?, ?, ?, ?, ?)");
    if (!aAttach.ok())
        return aAttach.status();
    for (const auto& pAttachment : pNote->listAttachments)
    {
        // Attachments that loadNote listed carry no data, only a size. Writing them again would
        // replace their stored contents with nothing.
        if (!pAttachment->bNew)
            continue;
        aAttach.reset();
        aAttach.bind(1, static_cast<long long>(iNoteID))
            .bind(2, pAttachment->strName)
            .bind(3, static_cast<long long>(pAttachment->aData.size()))
            .bindBlob(4, pAttachment->aData)
            .bind(5, timeText(pAttachment->aCreated.isValid() ? pAttachment->aCreated.value() : aNow));
        if (!aAttach.run())
            return LNERR_DATABASE_IO;
    }
    // Done before the commit, so the database's modified time is kept or rolled back together with
    // the note.
    touchModified(pSqlite);
    if (!aTransaction.commit())
        return LNERR_DATABASE_IO;
    // Only now, with everything on disk, does the note take its new state.
    pNote->iNoteID = iNoteID;
    pNote->aModified = aNow;
    pNote->listRemovedAttachments.clear();
    // The contents are stored now, so the next save passes over these attachments.
    for (const auto& pAttachment : pNote->listAttachments)
        pAttachment->bNew = false;
    noteWritten(pSqlite, iNoteID);
    ++pDb->uGeneration;
    return LNNOERROR;
}

// Empties the note and marks its row in one transaction. Deleting it a second time gives
// LNWARN_NOT_FOUND, and so does saving a copy still held in memory.
LNSTATUS deleteNote(DbImpl* pDb, NOTEID iNoteID)
{
    sqlite3* pSqlite = pDb->pSqlite;
    if (sqlite3_db_readonly(pSqlite, "main") == 1)
        return LNERR_READ_ONLY;
    Transaction aTransaction(pSqlite);
    if (!aTransaction.active())
        return LNERR_DATABASE_IO;
    // A deletion stub stays behind: the note ID is never given out again.
    Statement aMark(pSqlite, "UPDATE notes SET deleted = 1, modified = ? WHERE note_id = ? AND deleted = 0");
    aMark.bind(1, timeText(QDateTime::currentDateTime())).bind(2, static_cast<long long>(iNoteID));
    if (!aMark.run())
        return LNERR_DATABASE_IO;
    // Read before the deletes below, which set the count anew.
    if (sqlite3_changes(pSqlite) != 1)
        return LNWARN_NOT_FOUND;
    // The schema has no foreign keys, so these rows go only by these statements. An attachment
    // left behind would still be found by loadAttachment, which does not look at the deleted mark.
    Statement aItems(pSqlite, "DELETE FROM items WHERE note_id = ?");
    Statement aAttachments(pSqlite, "DELETE FROM attachments WHERE note_id = ?");
    if (!aItems.bind(1, static_cast<long long>(iNoteID)).run() ||
        !aAttachments.bind(1, static_cast<long long>(iNoteID)).run())
        return LNERR_DATABASE_IO;
    touchModified(pSqlite);
    if (!aTransaction.commit())
        return LNERR_DATABASE_IO;
    noteWritten(pSqlite, iNoteID);
    ++pDb->uGeneration;
    return LNNOERROR;
}

// The name must match the stored one exactly, case included. pData is written only on success; no
// row gives LNERR_OBJECT_NOT_FOUND, while a failed read gives its own status.
LNSTATUS loadAttachment(sqlite3* pSqlite, NOTEID iNoteID, const QString& strName, QByteArray* pData)
{
    Statement aSelect(pSqlite, "SELECT data FROM attachments WHERE note_id = ? AND name = ?");
    if (!aSelect.ok())
        return aSelect.status();
    aSelect.bind(1, static_cast<long long>(iNoteID)).bind(2, strName);
    if (!aSelect.step())
        return aSelect.failed() ? aSelect.status() : LNERR_OBJECT_NOT_FOUND;
    *pData = aSelect.blob(0);
    return LNNOERROR;
}

// Leaves out deletion stubs and returns at most iRowLimit IDs, the lowest ones because of the
// ascending order.
std::vector<NOTEID> notesOfClass(sqlite3* pSqlite, int iClass)
{
    std::vector<NOTEID> listIds;
    Statement aSelect(pSqlite, "SELECT note_id FROM notes WHERE class = ? AND deleted = 0 ORDER BY note_id");
    aSelect.bind(1, static_cast<long long>(iClass));
    while (aSelect.step() && static_cast<long long>(listIds.size()) < iRowLimit)
        listIds.push_back(static_cast<NOTEID>(aSelect.integer(0)));
    return listIds;
}

// When several notes carry the name, the one with the lowest ID wins. Blanks around the name and
// the titles are ignored: " MAIN " finds a note whose title list is "Main View", "main" through
// its second entry.
NOTEID findDesignNote(sqlite3* pSqlite, int iClass, const QString& strName)
{
    // A blank name ends the search here; it would otherwise match any blank entry in a title list.
    const QString strWanted = strName.trimmed();
    if (strWanted.isEmpty())
        return 0;
    // Design notes (any class but documents) through their index; the
    // term "class <> 1" lets SQLite use it.
    Statement aSelect(pSqlite, iClass == LNNOTECLASS_DOCUMENT
                                   ? "SELECT n.note_id, i.value FROM notes n JOIN items i ON i.note_id = n.note_id "
                                     "WHERE n.class = ? AND n.deleted = 0 AND i.lname = '$title' ORDER BY n.note_id"
                                   : "SELECT n.note_id, i.value FROM notes n JOIN items i ON i.note_id = n.note_id "
                                     "WHERE n.class = ? AND n.class <> 1 AND n.deleted = 0 AND i.lname = '$title' "
                                     "ORDER BY n.note_id");
    aSelect.bind(1, static_cast<long long>(iClass));
    while (aSelect.step())
    {
        ItemData aTitle;
        // A title that cannot be read only rules out its own row; the search goes on with the
        // next.
        if (!ItemData::deserialize(aSelect.blobView(1), &aTitle))
            continue;
        for (const QString& strTitle : aTitle.listText)
            if (strTitle.trimmed().compare(strWanted, Qt::CaseInsensitive) == 0)
                return static_cast<NOTEID>(aSelect.integer(0));
    }
    return 0;
}
} // namespace NotesStore
