#include "Notes/NotesStoreSql.h"

#include <QSet>

#include <set>
#include <utility>

using namespace NotesCore;
using namespace NotesStoreSql;

namespace
{
// The documents the views of a connection read, with the names read so far.
struct DocumentScan
{
    quint64 uWrites = 0;
    long long iDataVersion = -1;
    bool bRead = false;
    QStringList listNames;
    std::vector<NotesStore::DocSnapshot> listDocuments;
    // The notes this connection wrote or deleted since the documents were
    // read: a view opened after them reads only those again.
    std::set<NOTEID> setWritten;
};

std::unordered_map<sqlite3*, DocumentScan>& documentScans()
{
    static std::unordered_map<sqlite3*, DocumentScan> mapScans;
    return mapScans;
}

std::mutex& documentScanMutex()
{
    static std::mutex aMutex;
    return aMutex;
}
} // namespace

void NotesStoreSql::forgetDocumentScan(sqlite3* pSqlite)
{
    std::lock_guard<std::mutex> aLock(documentScanMutex());
    documentScans().erase(pSqlite);
}

void NotesStoreSql::noteWritten(sqlite3* pSqlite, NOTEID iNoteID)
{
    std::lock_guard<std::mutex> aLock(documentScanMutex());
    const auto it = documentScans().find(pSqlite);
    if (it != documentScans().end() && it->second.bRead)
        it->second.setWritten.insert(iNoteID);
}

namespace NotesStore
{
namespace
{
LNSTATUS readDocumentItems(sqlite3* pSqlite, const QStringList& listLowerNames, bool bAllItems,
                           std::vector<DocSnapshot>* pDocuments);
QStringList designedViewNames(sqlite3* pSqlite);
}

namespace
{
// A document's header from a row whose columns from the first on are unid,
// parent, created and modified.
void snapshotFromRow(const Statement& rRow, int iFirst, DocSnapshot* pDoc)
{
    pDoc->strUnid = rRow.text(iFirst);
    pDoc->bResponse = !rRow.isNull(iFirst + 1) && !rRow.text(iFirst + 1).isEmpty();
    pDoc->aCreated = timeFrom(rRow.text(iFirst + 2));
    pDoc->aModified = timeFrom(rRow.text(iFirst + 3));
}

// The documents the connection wrote since the scan, read again with the
// items the scan holds; deleted ones and notes that are no documents (any
// more) leave it. The scan stays in note ID order, as a full read gives it.
LNSTATUS rereadWritten(sqlite3* pSqlite, DocumentScan* pScan)
{
    const ReadTransaction aRead(pSqlite);
    const QSet<QString> setNames(pScan->listNames.cbegin(), pScan->listNames.cend());
    Statement aHeader(pSqlite, "SELECT unid, parent_unid, created, modified FROM notes "
                               "WHERE note_id = ? AND class = 1 AND deleted = 0");
    // In the order of the rows, as the read by item name finds them.
    Statement aItems(pSqlite, "SELECT name, type, flags, value FROM items WHERE note_id = ? ORDER BY rowid");
    if (!aHeader.ok() || !aItems.ok())
        return aHeader.ok() ? aItems.status() : aHeader.status();
    // In note ID order, as the set gives them.
    std::vector<DocSnapshot> listRead;
    for (const NOTEID iNoteID : pScan->setWritten)
    {
        aHeader.reset();
        aHeader.bind(1, static_cast<long long>(iNoteID));
        if (!aHeader.step())
        {
            if (aHeader.failed())
                return aHeader.status();
            continue;
        }
        DocSnapshot aDoc;
        aDoc.iNoteID = iNoteID;
        snapshotFromRow(aHeader, 0, &aDoc);
        aItems.reset();
        aItems.bind(1, static_cast<long long>(iNoteID));
        while (aItems.step())
        {
            const QString strLower = aItems.text(0).toLower();
            if (!setNames.contains(strLower) || aDoc.mapItems.count(strLower))
                continue;
            ItemData aItem;
            if (itemFromRow(aItems, 0, &aItem))
                aDoc.mapItems.emplace(strLower, std::move(aItem));
        }
        if (aItems.failed())
            return aItems.status();
        listRead.push_back(std::move(aDoc));
    }
    // The kept documents without the written ones, merged with those read.
    std::vector<DocSnapshot>& rDocuments = pScan->listDocuments;
    std::vector<DocSnapshot> listMerged;
    listMerged.reserve(rDocuments.size() + listRead.size());
    auto itRead = listRead.begin();
    for (DocSnapshot& rDoc : rDocuments)
    {
        if (pScan->setWritten.count(rDoc.iNoteID))
            continue;
        for (; itRead != listRead.end() && itRead->iNoteID < rDoc.iNoteID; ++itRead)
            listMerged.push_back(std::move(*itRead));
        listMerged.push_back(std::move(rDoc));
    }
    for (; itRead != listRead.end(); ++itRead)
        listMerged.push_back(std::move(*itRead));
    rDocuments = std::move(listMerged);
    pScan->setWritten.clear();
    return LNNOERROR;
}
} // namespace

LNSTATUS sharedDocuments(sqlite3* pSqlite, quint64 uWrites, long long iDataVersion, const QStringList& listLowerNames,
                         const std::vector<DocSnapshot>** ppDocuments)
{
    std::lock_guard<std::mutex> aLock(documentScanMutex());
    DocumentScan& rScan = documentScans()[pSqlite];
    // Only this connection wrote since the read: the notes it wrote are read
    // again. A lowered row limit (tests of endless files) counts every row
    // of a full read, so it always reads everything.
    if (rScan.bRead && rScan.uWrites != uWrites && rScan.iDataVersion == iDataVersion &&
        iRowLimit == DEFAULT_ROW_LIMIT)
    {
        if (rereadWritten(pSqlite, &rScan) == LNNOERROR)
            rScan.uWrites = uWrites;
        else
            rScan.bRead = false;
    }
    if (!rScan.bRead || rScan.uWrites != uWrites || rScan.iDataVersion != iDataVersion)
    {
        rScan = DocumentScan();
        // The names of every view at once: each view opened later finds its
        // items read, and the items are passed over once. A lowered row
        // limit counts the rows of the names asked for only.
        const ReadTransaction aRead(pSqlite);
        QStringList listNames = listLowerNames;
        if (iRowLimit == DEFAULT_ROW_LIMIT)
            for (const QString& strName : designedViewNames(pSqlite))
                if (!listNames.contains(strName))
                    listNames << strName;
        if (LNSTATUS uStatus = loadDocuments(pSqlite, listNames, false, &rScan.listDocuments))
        {
            documentScans().erase(pSqlite);
            return uStatus;
        }
        rScan.bRead = true;
        rScan.uWrites = uWrites;
        rScan.iDataVersion = iDataVersion;
        rScan.listNames = listNames;
        *ppDocuments = &rScan.listDocuments;
        return LNNOERROR;
    }
    QStringList listMissing;
    for (const QString& strName : listLowerNames)
        if (!rScan.listNames.contains(strName))
            listMissing << strName;
    if (!listMissing.isEmpty())
    {
        if (LNSTATUS uStatus = readDocumentItems(pSqlite, listMissing, false, &rScan.listDocuments))
        {
            documentScans().erase(pSqlite);
            return uStatus;
        }
        rScan.listNames += listMissing;
    }
    *ppDocuments = &rScan.listDocuments;
    return LNNOERROR;
}

LNSTATUS loadDocuments(sqlite3* pSqlite, const QStringList& listLowerNames, bool bAllItems,
                       std::vector<DocSnapshot>* pDocuments)
{
    pDocuments->clear();
    const ReadTransaction aRead(pSqlite);
    {
        Statement aNotes(pSqlite, "SELECT note_id, unid, parent_unid, created, modified FROM notes "
                                  "WHERE class = 1 AND deleted = 0 ORDER BY note_id");
        if (!aNotes.ok())
            return aNotes.status();
        while (aNotes.step())
        {
            if (static_cast<long long>(pDocuments->size()) >= iRowLimit)
                return LNERR_TOO_MANY_NOTES;
            DocSnapshot aDoc;
            aDoc.iNoteID = static_cast<NOTEID>(aNotes.integer(0));
            snapshotFromRow(aNotes, 1, &aDoc);
            pDocuments->push_back(std::move(aDoc));
        }
        if (aNotes.failed())
            return aNotes.status();
    }
    return readDocumentItems(pSqlite, listLowerNames, bAllItems, pDocuments);
}

namespace
{

// The named items (or all) of the documents, into their snapshots.
LNSTATUS readDocumentItems(sqlite3* pSqlite, const QStringList& listLowerNames, bool bAllItems,
                           std::vector<DocSnapshot>* pDocuments)
{
    const ReadTransaction aRead(pSqlite);
    std::unordered_map<NOTEID, size_t> mapIndex;
    mapIndex.reserve(pDocuments->size());
    for (size_t i = 0; i < pDocuments->size(); ++i)
        mapIndex[(*pDocuments)[i].iNoteID] = i;
    long long iRows = 0;
    auto readRows = [&](Statement& rItems) -> LNSTATUS {
        if (!rItems.ok())
            return rItems.status();
        while (rItems.step())
        {
            if (++iRows > iRowLimit)
                return LNERR_TOO_MANY_NOTES;
            const auto it = mapIndex.find(static_cast<NOTEID>(rItems.integer(0)));
            if (it == mapIndex.end())
                continue;
            ItemData aItem;
            QString strLower;
            if (itemFromRow(rItems, 1, &aItem, &strLower))
                (*pDocuments)[it->second].mapItems.emplace(std::move(strLower), std::move(aItem));
        }
        return rItems.failed() ? rItems.status() : LNNOERROR;
    };
    if (bAllItems)
    {
        Statement aItems(pSqlite, "SELECT note_id, name, type, flags, value FROM items ORDER BY note_id, seq");
        return readRows(aItems);
    }
    if (listLowerNames.isEmpty())
        return LNNOERROR;
    // One pass over the items for all names, in row order: of two items of
    // one name in a document the first written is kept, as a read by name
    // through an index finds it first. The names are matched here, without
    // a copy of the row's name: a look-up per row in SQL costs more than
    // the pass. The other columns of a row are read only when it matches.
    QSet<QByteArray> setNames;
    for (const QString& strName : listLowerNames)
        setNames.insert(strName.toUtf8());
    Statement aItems(pSqlite, "SELECT lname, note_id, name, type, flags, value FROM items");
    if (!aItems.ok())
        return aItems.status();
    while (aItems.step())
    {
        const std::string_view aName = aItems.textView(0);
        if (!setNames.contains(QByteArray::fromRawData(aName.data(), static_cast<int>(aName.size()))))
            continue;
        if (++iRows > iRowLimit)
            return LNERR_TOO_MANY_NOTES;
        const auto it = mapIndex.find(static_cast<NOTEID>(aItems.integer(1)));
        if (it == mapIndex.end())
            continue;
        ItemData aItem;
        QString strLower;
        if (itemFromRow(aItems, 2, &aItem, &strLower))
            (*pDocuments)[it->second].mapItems.emplace(std::move(strLower), std::move(aItem));
    }
    return aItems.failed() ? aItems.status() : LNNOERROR;
}

// The items every view of the database reads (lower-case names), so that
// the first read of the documents takes them in the same pass; empty when
// the designs cannot be read (the views then ask for their names).
QStringList designedViewNames(sqlite3* pSqlite)
{
    struct Design
    {
        bool bSelection = false, bColumns = false;
        QString strSelection;
        QStringList listColumns;
    };
    std::map<NOTEID, Design> mapDesigns;
    Statement aItems(pSqlite, "SELECT n.note_id, i.lname, i.value FROM notes n JOIN items i ON i.note_id = n.note_id "
                              "WHERE n.class = ? AND n.class <> 1 AND n.deleted = 0 "
                              "AND i.lname IN ('$formula', '$columns') ORDER BY n.note_id, i.seq");
    aItems.bind(1, static_cast<long long>(LNNOTECLASS_VIEW));
    while (aItems.step())
    {
        Design& rDesign = mapDesigns[static_cast<NOTEID>(aItems.integer(0))];
        const bool bSelection = aItems.textView(1) == std::string_view("$formula");
        if (bSelection ? rDesign.bSelection : rDesign.bColumns)
            continue;
        ItemData aItem;
        if (!ItemData::deserialize(aItems.blobView(2), &aItem))
            continue;
        if (bSelection)
            rDesign.bSelection = true, rDesign.strSelection = aItem.listText.value(0);
        else
            rDesign.bColumns = true, rDesign.listColumns = aItem.listText;
    }
    if (aItems.failed())
        return {};
    QStringList listNames;
    for (const auto& rPair : mapDesigns)
        for (const QString& strName : viewItemNames(rPair.second.strSelection, columnSpecs(rPair.second.listColumns)))
            if (!listNames.contains(strName))
                listNames << strName;
    return listNames;
}
} // namespace
} // namespace NotesStore
