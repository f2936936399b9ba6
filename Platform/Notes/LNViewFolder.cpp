/*
 * Computes the rows of a view and lets callers walk, count and look them up. ViewImpl::refresh
 * does the work: it parses the selection and the column formulas, reads the documents, works out
 * one value per column and sorts, then fills listEntries with the rows in view order and mapByKey
 * with the rows by folded key. Counting, walking and finding on a view need a successful Open,
 * which viewReady checks. Rows are shared by pointer between the view, the handle's cache,
 * navigators and LNVFEntry objects, so they must not be changed once refresh has stored them.
 */
#include "Notes/LNViewFolder.h"
#include "Notes/FormulaEngine.h"
#include "Notes/NotesStore.h"

#include <sqlite3.h>

#include <algorithm>

using namespace NotesCore;

namespace
{
// SQLite changes this number when another connection commits to the file, but not for commits made
// through pSqlite itself. That is why refresh compares it together with uGeneration and not alone.
// A failed statement gives -1.
long long dataVersion(sqlite3* pSqlite)
{
    sqlite3_stmt* pStatement = nullptr;
    long long iVersion = -1;
    if (sqlite3_prepare_v2(pSqlite, "PRAGMA data_version", -1, &pStatement, nullptr) == SQLITE_OK &&
        sqlite3_step(pStatement) == SQLITE_ROW)
        iVersion = sqlite3_column_int64(pStatement, 0);
    // Runs on the failure paths too; sqlite3_finalize accepts the null pointer that a failed
    // prepare leaves.
    sqlite3_finalize(pStatement);
    return iVersion;
}

// Decides whether a column reads an item directly or needs a parsed formula. " Amount " and "$Ref"
// count as names; "Amount * 2" does not because of the inner space, nor does "@Created". An empty
// string also gives false without being a formula, so callers test for empty before they parse.
bool isPlainItemName(const QString& strFormula)
{
    const QString str = strFormula.trimmed();
    if (str.isEmpty() || str.startsWith(QLatin1Char('@')))
        return false;
    for (const QChar c : str)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('$'))
            return false;
    return true;
}

// The order of a sorted column's values: numbers and dates by value, text
// ignoring case (independent of the process locale).
struct SortKey
{
    int iKind = 0; // 0 text, 1 number, 2 date
    double fNumber = 0.0;
    DateTimeValue aDate;
    QString strText;

    // Only the first value of a list takes part in sorting. A number or date item without values
    // falls through to the last branch and is sorted as text.
    static SortKey of(const ItemData& rItem)
    {
        SortKey aKey;
        if (rItem.uType == LNITEMTYPE_NUMBERS && !rItem.listNumbers.isEmpty())
            aKey.iKind = 1, aKey.fNumber = rItem.listNumbers[0];
        else if (rItem.uType == LNITEMTYPE_DATETIMES && !rItem.listDates.isEmpty())
            aKey.iKind = 2, aKey.aDate = rItem.listDates[0];
        else
            aKey.strText = rItem.uType == LNITEMTYPE_TEXT ? rItem.listText.value(0) : rItem.asTexts().value(0);
        return aKey;
    }
    // Returns -1, 0 or 1. The kind is compared before the value, so a mixed column runs text,
    // numbers, dates: the text "10" stands before the number 2. Two texts are compared by
    // characters, which puts "10" before "9".
    int compare(const SortKey& r) const
    {
        if (iKind != r.iKind)
            return iKind < r.iKind ? -1 : 1;
        if (iKind == 1)
            return fNumber < r.fNumber ? -1 : (fNumber > r.fNumber ? 1 : 0);
        if (iKind == 2)
            return aDate == r.aDate ? 0 : (aDate < r.aDate ? -1 : 1);
        const int i = QString::compare(strText, r.strText, Qt::CaseInsensitive);
        return i < 0 ? -1 : (i > 0 ? 1 : 0);
    }
};

// Index of the first sorted column, or -1. It supplies the Find keys and the category rows, while
// sorting itself uses the further sorted columns too.
int sortedColumn(const ViewImpl& rView)
{
    for (size_t i = 0; i < rView.listColumns.size(); ++i)
        if (rView.listColumns[i].bSorted)
            return static_cast<int>(i);
    return -1;
}
} // namespace

// Decodes stored columns, each holding title, formula and flags parted by the character 0x1F. The
// flags may come in any order: "SD" gives a sorted, descending column. Missing parts read as
// empty, so a title alone becomes an unsorted column without a formula.
std::vector<ColumnSpec> NotesCore::columnSpecs(const QStringList& listStored)
{
    std::vector<ColumnSpec> listColumns;
    for (const QString& strColumn : listStored)
    {
        const QStringList listParts = strColumn.split(QChar(0x1F));
        ColumnSpec aSpec;
        aSpec.strTitle = listParts.value(0);
        aSpec.strFormula = listParts.value(1);
        const QString strFlags = listParts.value(2);
        aSpec.bSorted = strFlags.contains(QLatin1Char('S'));
        aSpec.bCategorized = strFlags.contains(QLatin1Char('C'));
        aSpec.bDescending = strFlags.contains(QLatin1Char('D'));
        listColumns.push_back(aSpec);
    }
    return listColumns;
}

// Collects the items that the selection and the columns refer to, each name once. refresh hands
// this list to the document read, so it has to cover what evaluation will ask for. Plain names are
// lowered because refresh looks items up by lower-case name. A formula that does not parse adds
// nothing.
QStringList NotesCore::viewItemNames(const QString& strSelection, const std::vector<ColumnSpec>& listColumns)
{
    QStringList listNames;
    const auto pSelection =
        FormulaProgram::parse(strSelection.isEmpty() ? QStringLiteral("SELECT @All") : strSelection, nullptr);
    if (pSelection)
        listNames = pSelection->referencedItems();
    for (const ColumnSpec& rColumn : listColumns)
    {
        if (isPlainItemName(rColumn.strFormula))
        {
            if (!listNames.contains(rColumn.strFormula.trimmed().toLower()))
                listNames << rColumn.strFormula.trimmed().toLower();
            continue;
        }
        const auto pProgram =
            rColumn.strFormula.trimmed().isEmpty() ? nullptr : FormulaProgram::parse(rColumn.strFormula, nullptr);
        if (pProgram)
            for (const QString& strName : pProgram->referencedItems())
                if (!listNames.contains(strName))
                    listNames << strName;
    }
    return listNames;
}

// Brings the rows up to date in three stages: return if this view is current, copy the rows from
// the handle's cache if another view already computed them, or compute them anew. Failures are
// returned before listEntries and mapByKey are touched, so the former rows stay in place.
LNSTATUS NotesCore::ViewImpl::refresh(bool bForce)
{
    if (!pDb || !pDb->isOpen())
        return LNERR_NOT_OPEN;
    const long long iVersion = dataVersion(pDb->pSqlite);
    // bForce skips only this check. The cache below can still answer a forced refresh when
    // generation, data version and definition all match.
    if (!bForce && uComputedAt == pDb->uGeneration && iVersion == iDataVersion)
        return LNNOERROR;
    // The same view read before by this handle, with nothing written since.
    QString strDefinition = strSelection;
    // The definition joins the selection with title, formula and flags of each column, so that
    // views of the same design note with different columns do not take each other's rows. The
    // flags are packed into bits: sorted and descending gives 1 + 4 = 5.
    for (const ColumnSpec& rColumn : listColumns)
        strDefinition += QChar(0x1E) + rColumn.strTitle + QChar(0x1F) + rColumn.strFormula + QChar(0x1F) +
                         QString::number(int(rColumn.bSorted) | int(rColumn.bCategorized) << 1 |
                                         int(rColumn.bDescending) << 2);
    std::shared_ptr<ViewIndexCache> pCache;
    if (iDesignNoteID > 0)
    {
        auto& rCache = pDb->mapViewIndexes[iDesignNoteID];
        if (!rCache)
            rCache = std::make_shared<ViewIndexCache>();
        // Keeps its own shared pointer, since the map slot behind rCache need not stay valid for
        // as long as the computation below runs.
        pCache = rCache;
        if (pCache->uGeneration == pDb->uGeneration && pCache->iDataVersion == iVersion &&
            pCache->strDefinition == strDefinition)
        {
            // Copies the lists, not the rows: both views then point at the same EntryData objects.
            listEntries = pCache->listEntries;
            mapByKey = pCache->mapByKey;
            uComputedAt = pDb->uGeneration;
            iDataVersion = iVersion;
            return LNNOERROR;
        }
    }
    const auto pSelection = FormulaProgram::parse(strSelection.isEmpty() ? QStringLiteral("SELECT @All") : strSelection, nullptr);
    if (!pSelection)
        return LNERR_FORMULA_SYNTAX;
    const QStringList listNames = viewItemNames(strSelection, listColumns);
    std::vector<std::shared_ptr<FormulaProgram>> listPrograms;
    // A null program can mean a plain name, an empty formula or one that does not parse. The loop
    // over the columns asks isPlainItemName again to tell the first case from the others.
    for (const ColumnSpec& rColumn : listColumns)
        listPrograms.push_back(isPlainItemName(rColumn.strFormula) || rColumn.strFormula.trimmed().isEmpty()
                                   ? nullptr
                                   : FormulaProgram::parse(rColumn.strFormula, nullptr));
    // Views of one handle share one read of the documents.
    const std::vector<NotesStore::DocSnapshot>* pDocs = nullptr;
    // pDocs points at a list this function does not own, so it is used only within this call and
    // the values needed later are copied into EntryData.
    if (LNSTATUS uStatus = NotesStore::sharedDocuments(pDb->pSqlite, pDb->uGeneration, iVersion, listNames, &pDocs))
        return uStatus;
    std::vector<std::shared_ptr<EntryData>> listDocuments;
    for (const auto& rDoc : *pDocs)
    {
        FormulaContext aContext;
        aContext.bResponse = rDoc.bResponse;
        aContext.aCreated = rDoc.aCreated;
        aContext.aModified = rDoc.aModified;
        // Captures the document by reference, which holds because aContext ends with this round of
        // the loop. An item the document lacks gives null.
        aContext.fnItem = [&rDoc](const QString& strLower) -> const ItemData* {
            const auto it = rDoc.mapItems.find(strLower);
            return it == rDoc.mapItems.end() ? nullptr : &it->second;
        };
        if (!pSelection->selects(aContext))
            continue;
        auto pEntry = std::make_shared<EntryData>();
        pEntry->iNoteID = rDoc.iNoteID;
        pEntry->strUnid = rDoc.strUnid;
        pEntry->bResponse = rDoc.bResponse;
        for (size_t i = 0; i < listColumns.size(); ++i)
        {
            ItemData aValue;
            if (!listPrograms[i] && isPlainItemName(listColumns[i].strFormula))
            {
                if (const ItemData* pItem = aContext.fnItem(listColumns[i].strFormula.trimmed().toLower()))
                    aValue = *pItem;
                else
                    aValue.uType = LNITEMTYPE_TEXT;
                // Rich text is reduced to its plain text, so sorting, keys and GetColumnItem deal
                // with text for such a column.
                if (aValue.uType == LNITEMTYPE_RICHTEXT)
                {
                    const QString strText = aValue.plainText();
                    aValue = ItemData();
                    aValue.listText << strText;
                }
            }
            else if (listPrograms[i])
                aValue = FormulaProgram::toItem(listPrograms[i]->evaluate(aContext));
            // Set last, because a value copied from an item brings that item's name with it; the
            // row's value carries the column title instead.
            aValue.strName = listColumns[i].strTitle;
            pEntry->listColumns.push_back(aValue);
        }
        listDocuments.push_back(pEntry);
    }
    // Sorted by every sorted column in column order; Find uses the first.
    // The sort keys are made once per entry, not in every comparison.
    const int iSorted = sortedColumn(*this);
    std::vector<size_t> listKeys;
    for (size_t i = 0; i < listColumns.size(); ++i)
        if (listColumns[i].bSorted)
            listKeys.push_back(i);
    if (!listKeys.empty())
    {
        // Pairs a row with its sort keys. The member listKeys runs parallel to the outer listKeys:
        // position i holds the key for column listKeys[i].
        struct Keyed
        {
            std::shared_ptr<EntryData> pEntry;
            std::vector<SortKey> listKeys;
        };
        std::vector<Keyed> listKeyed;
        listKeyed.reserve(listDocuments.size());
        for (auto& pEntry : listDocuments)
        {
            Keyed aKeyed{pEntry, {}};
            for (size_t iKey : listKeys)
                aKeyed.listKeys.push_back(SortKey::of(pEntry->listColumns[iKey]));
            listKeyed.push_back(std::move(aKeyed));
        }
        const auto& rColumns = listColumns;
        // The first differing key decides. With Status ascending and Amount descending, (Open, 9)
        // comes before (Open, 5): Status is equal, then 9 compares as greater and descending turns
        // that into "before". Descending also turns round the order of kinds, so dates come first.
        // When no key differs the answer is false, and the stable sort leaves the rows in the
        // order they were read.
        std::stable_sort(listKeyed.begin(), listKeyed.end(), [&listKeys, &rColumns](const Keyed& a, const Keyed& b) {
            for (size_t i = 0; i < listKeys.size(); ++i)
            {
                const int iOrder = a.listKeys[i].compare(b.listKeys[i]);
                if (iOrder != 0)
                    return rColumns[listKeys[i]].bDescending ? iOrder > 0 : iOrder < 0;
            }
            return false;
        });
        for (size_t i = 0; i < listKeyed.size(); ++i)
            listDocuments[i] = listKeyed[i].pEntry;
    }
    // Filled after sorting, so the rows under one key are in view order and the first of them is
    // the topmost match in the view.
    mapByKey.clear();
    if (iSorted >= 0)
        for (const auto& pEntry : listDocuments)
            for (const QString& strValue : pEntry->listColumns[static_cast<size_t>(iSorted)].asTexts())
            {
                // A row is filed under each of its values, though it is sorted and listed once, by
                // its first value. A row with "Red" and "Blue" is found by either key.
                auto& rList = mapByKey[strValue.toCaseFolded()];
                // Values that fold to the same key, such as "Red" and "red", would file a row
                // twice. Rows are handled one after another, so looking at the last one is enough.
                if (rList.empty() || rList.back() != pEntry)
                    rList.push_back(pEntry);
            }
    listEntries.clear();
    const bool bCategorized = iSorted >= 0 && listColumns[static_cast<size_t>(iSorted)].bCategorized;
    QString strCategory;
    for (const auto& pEntry : listDocuments)
    {
        if (bCategorized)
        {
            const QString strValue = pEntry->listColumns[static_cast<size_t>(iSorted)].asTexts().value(0);
            // Rows of one category are adjacent because this column is the first sort key. Values
            // "a", "A", "b" give category a, two documents, category b, one document. The test for
            // an empty list is needed when the first value is empty: it equals the initial
            // strCategory, and no category row would be made.
            if (listEntries.empty() || strValue.compare(strCategory, Qt::CaseInsensitive) != 0)
            {
                auto pCategory = std::make_shared<EntryData>();
                pCategory->iType = LNVFENTRYTYPE_CATEGORY;
                // Gives a category row as many columns as a document row, so GetColumnItem accepts
                // the same indexes for both. Only the categorized column gets a value.
                pCategory->listColumns.resize(listColumns.size());
                pCategory->listColumns[static_cast<size_t>(iSorted)].listText << strValue;
                listEntries.push_back(pCategory);
                strCategory = strValue;
            }
        }
        listEntries.push_back(pEntry);
    }
    // iVersion was read before the documents. If another connection commits in between, the number
    // differs at the next refresh and the rows are computed again.
    uComputedAt = pDb->uGeneration;
    iDataVersion = iVersion;
    if (pCache)
    {
        pCache->uGeneration = uComputedAt;
        pCache->iDataVersion = iVersion;
        pCache->strDefinition = strDefinition;
        pCache->listEntries = listEntries;
        pCache->mapByKey = mapByKey;
    }
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNVFEntry
LNINT LNVFEntry::GetType() const
{
    enterNoStatus("LNVFEntry::GetType", {});
    return m_pEntry ? m_pEntry->iType : 0;
}

NOTEID LNVFEntry::GetNoteID() const
{
    enterNoStatus("LNVFEntry::GetNoteID", {});
    return m_pEntry ? m_pEntry->iNoteID : 0;
}

LNBOOL LNVFEntry::IsResponse() const
{
    enterNoStatus("LNVFEntry::IsResponse", {});
    return m_pEntry && m_pEntry->bResponse ? TRUE : FALSE;
}

// Builds the document from a header read at this moment, not from the row, so a note marked
// deleted since the rows were computed gives LNWARN_NOT_FOUND. The view pointer in the entry
// supplies the database.
LNSTATUS LNVFEntry::GetDocument(LNDocument* pDocument) const
{
    if (LNSTATUS uStatus = enter("LNVFEntry::GetDocument", {}))
        return result(uStatus);
    if (!pDocument)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pEntry || !m_pView)
        return result(LNERR_NULL_OBJECT);
    *pDocument = LNDocument();
    // A category row is answered before the database is looked at, so it succeeds with a null
    // document even when the database is closed.
    if (m_pEntry->iType != LNVFENTRYTYPE_DOCUMENT)
        return LNNOERROR;
    const auto& pDb = m_pView->pDb;
    if (!pDb || !pDb->isOpen())
        return result(LNERR_NOT_OPEN);
    NotesStore::NoteHeader aHeader;
    if (LNSTATUS uStatus = NotesStore::loadHeader(pDb->pSqlite, m_pEntry->iNoteID, &aHeader))
        return result(uStatus);
    if (aHeader.bDeleted)
        return result(LNWARN_NOT_FOUND);
    auto pNote = std::make_shared<NoteImpl>(pDb->pSession);
    pNote->pDb = pDb;
    pNote->iNoteID = aHeader.iNoteID;
    pNote->strUnid = aHeader.strUnid;
    pNote->iClass = aHeader.iClass;
    pNote->strParentUnid = aHeader.strParentUnid;
    pNote->aCreated = aHeader.aCreated;
    pNote->aModified = aHeader.aModified;
    pDocument->m_pNote = pNote;
    return LNNOERROR;
}

// Answers from the values stored in the row without reading the database, so it gives the state of
// the refresh that made the row.
LNSTATUS LNVFEntry::GetColumnItem(LNINT iColumn, LNItem* pItem) const
{
    if (LNSTATUS uStatus = enter("LNVFEntry::GetColumnItem", {arg(static_cast<long long>(iColumn))}))
        return result(uStatus);
    if (!pItem)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pEntry)
        return result(LNERR_NULL_OBJECT);
    // The negative test has to come first: cast to size_t, -1 would be a huge number.
    if (iColumn < 0 || static_cast<size_t>(iColumn) >= m_pEntry->listColumns.size())
        return result(LNERR_INVALID_ARGUMENT);
    // Hands out a copy, since the row is shared with the view and the cache. The item belongs to
    // no note.
    pItem->m_pData = std::make_shared<ItemData>(m_pEntry->listColumns[static_cast<size_t>(iColumn)]);
    pItem->m_pNote = nullptr;
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNVFNavigator
namespace
{
// Shared stepping for views and navigators. The position is -1 before the first entry and the list
// size after the last. With two entries, NEXT from -1 gives 0, then 1, then sets 2 and returns
// LNWARN_NOT_FOUND, as does each further NEXT on the same list. FIRST on an empty list leaves the
// position alone. *ppFound is set only on success.
LNSTATUS navigate(std::vector<std::shared_ptr<EntryData>>& rEntries, int* piPosition, LNVFNAVIGATE eNavigate,
                  const std::shared_ptr<ViewImpl>& pView, LNVFEntry* pEntry, std::shared_ptr<EntryData>* ppFound)
{
    (void)pView;
    (void)pEntry;
    if (eNavigate == LNVFNAVIGATE_FIRST)
    {
        if (rEntries.empty())
            return LNERR_NO_ENTRY_AT_POSITION;
        *piPosition = 0;
    }
    else if (eNavigate == LNVFNAVIGATE_NEXT)
    {
        if (*piPosition + 1 >= static_cast<int>(rEntries.size()))
        {
            *piPosition = static_cast<int>(rEntries.size());
            return LNWARN_NOT_FOUND;
        }
        ++*piPosition;
    }
    else
        return LNERR_INVALID_ARGUMENT;
    *ppFound = rEntries[static_cast<size_t>(*piPosition)];
    return LNNOERROR;
}
} // namespace

// Counts category rows as well, unlike LNViewFolder::GetEntryCount, which counts documents only.
LNINT LNVFNavigator::GetEntryCount() const
{
    enterNoStatus("LNVFNavigator::GetEntryCount", {});
    return m_pNavigator ? static_cast<LNINT>(m_pNavigator->listEntries.size()) : 0;
}

// Walks the list copied into the navigator and never refreshes it. On failure pEntry keeps what it
// held.
LNSTATUS LNVFNavigator::GotoEntry(LNVFNAVIGATE eNavigate, LNVFEntry* pEntry)
{
    if (LNSTATUS uStatus = enter("LNVFNavigator::GotoEntry", {arg(static_cast<long long>(eNavigate))}))
        return result(uStatus);
    if (!pEntry)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pNavigator)
        return result(LNERR_NULL_OBJECT);
    std::shared_ptr<EntryData> pFound;
    const LNSTATUS uStatus = navigate(m_pNavigator->listEntries, &m_pNavigator->iPosition, eNavigate,
                                      m_pNavigator->pView, pEntry, &pFound);
    if (uStatus)
        return result(uStatus);
    // The entry needs the view as well as the row, because GetDocument reaches the database
    // through it.
    pEntry->m_pView = m_pNavigator->pView;
    pEntry->m_pEntry = pFound;
    return LNNOERROR;
}

LNSTATUS LNVFNavigator::ResetPosition()
{
    if (LNSTATUS uStatus = enter("LNVFNavigator::ResetPosition", {}))
        return result(uStatus);
    if (!m_pNavigator)
        return result(LNERR_NULL_OBJECT);
    // One before the first entry, so the next GotoNext gives entry 0.
    m_pNavigator->iPosition = -1;
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNViewFolder
LNSTATUS LNViewFolder::viewReady() const
{
    if (!m_pView || !m_pNote)
        return LNERR_NULL_OBJECT;
    if (m_pView->pSession && m_pView->pSession->usable())
        return m_pView->pSession->usable();
    if (!m_pNote->bOpen || !m_pView->bOpen)
        return LNERR_NOT_OPEN;
    return LNNOERROR;
}

LNBOOL LNViewFolder::IsView() const
{
    enterNoStatus("LNViewFolder::IsView", {});
    return m_pView ? TRUE : FALSE;
}

LNString LNViewFolder::GetName() const
{
    return m_pView ? toLN(m_pView->strName) : LNString();
}

// Opens the note, then computes the rows, and marks the view open only when both succeeded. A
// failing formula therefore leaves viewReady refusing the view. The position starts before the
// first entry.
LNSTATUS LNViewFolder::Open(LNINT iFlags)
{
    if (LNSTATUS uStatus = enter("LNViewFolder::Open", {arg(static_cast<long long>(iFlags))}))
        return result(uStatus);
    if (!m_pView || !m_pNote)
        return result(LNERR_NULL_OBJECT);
    if (LNSTATUS uStatus = m_pNote->open())
        return result(uStatus);
    if (LNSTATUS uStatus = m_pView->refresh(true))
        return result(uStatus);
    m_pView->bOpen = true;
    m_pView->iPosition = -1;
    return LNNOERROR;
}

LNSTATUS LNViewFolder::Close()
{
    if (LNSTATUS uStatus = enter("LNViewFolder::Close", {}))
        return result(uStatus);
    if (!m_pView || !m_pNote)
        return result(LNERR_NULL_OBJECT);
    m_pView->bOpen = false;
    m_pNote->close();
    return LNNOERROR;
}

// Gives FALSE for any status from viewReady, so an unusable session counts as not open too.
LNBOOL LNViewFolder::IsViewOpen() const
{
    return viewReady() == LNNOERROR ? TRUE : FALSE;
}

// Brings the rows up to date before counting. An error also gives 0, so the result alone does not
// tell a failure from an empty view.
LNINT LNViewFolder::GetEntryCount() const
{
    enterNoStatus("LNViewFolder::GetEntryCount", {});
    if (viewReady() || m_pView->refresh())
        return 0;
    return static_cast<LNINT>(std::count_if(m_pView->listEntries.begin(), m_pView->listEntries.end(),
                                            [](const std::shared_ptr<EntryData>& p) { return p->iType == LNVFENTRYTYPE_DOCUMENT; }));
}

LNSTATUS LNViewFolder::SetCacheSize(LNINT iSize)
{
    if (LNSTATUS uStatus = enter("LNViewFolder::SetCacheSize", {arg(static_cast<long long>(iSize))}))
        return result(uStatus);
    if (LNSTATUS uStatus = viewReady())
        return result(uStatus);
    m_pView->iCacheSize = iSize;
    return LNNOERROR;
}

LNSTATUS LNViewFolder::Refresh()
{
    if (LNSTATUS uStatus = enter("LNViewFolder::Refresh", {}))
        return result(uStatus);
    if (LNSTATUS uStatus = viewReady())
        return result(uStatus);
    return result(m_pView->refresh(true));
}

// Only FIRST refreshes here; NEXT goes on through the list as it stands, using the position kept
// in the view.
LNSTATUS LNViewFolder::GotoEntry(LNVFNAVIGATE eNavigate, LNVFEntry* pEntry)
{
    if (LNSTATUS uStatus = enter("LNViewFolder::GotoEntry", {arg(static_cast<long long>(eNavigate))}))
        return result(uStatus);
    if (!pEntry)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = viewReady())
        return result(uStatus);
    // A new walk sees what was saved since the last one.
    if (eNavigate == LNVFNAVIGATE_FIRST)
        if (LNSTATUS uStatus = m_pView->refresh())
            return result(uStatus);
    std::shared_ptr<EntryData> pFound;
    const LNSTATUS uStatus = navigate(m_pView->listEntries, &m_pView->iPosition, eNavigate, m_pView, pEntry, &pFound);
    if (uStatus)
        return result(uStatus);
    pEntry->m_pView = m_pView;
    pEntry->m_pEntry = pFound;
    return LNNOERROR;
}

// Gives the navigator its own copy of the row list. Later refreshes of the view replace the view's
// list but do not alter the navigator's.
LNSTATUS LNViewFolder::GetEntries(LNVFNavigator* pNavigator) const
{
    if (LNSTATUS uStatus = enter("LNViewFolder::GetEntries", {}))
        return result(uStatus);
    if (!pNavigator)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = viewReady())
        return result(uStatus);
    if (LNSTATUS uStatus = m_pView->refresh())
        return result(uStatus);
    auto pImpl = std::make_shared<NavigatorImpl>(m_pView->pSession);
    pImpl->pView = m_pView;
    pImpl->listEntries = m_pView->listEntries;
    pNavigator->m_pNavigator = pImpl;
    return LNNOERROR;
}

// Looks for the whole value, not a beginning of it, and gives the topmost matching row. Numbers
// and dates match by their text form. A view without a sorted column has an empty mapByKey and
// finds nothing.
LNSTATUS LNViewFolder::Find(const LNString& rKey, LNVFEntry* pEntry) const
{
    if (LNSTATUS uStatus = enter("LNViewFolder::Find", {arg(rKey)}))
        return result(uStatus);
    if (!pEntry)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = viewReady())
        return result(uStatus);
    if (LNSTATUS uStatus = m_pView->refresh())
        return result(uStatus);
    // The key must be folded exactly as refresh folds the values when it fills mapByKey, or equal
    // texts would miss each other.
    const auto it = m_pView->mapByKey.constFind(toQ(rKey).toCaseFolded());
    if (it == m_pView->mapByKey.constEnd() || it->empty())
        return result(LNWARN_NOT_FOUND);
    pEntry->m_pView = m_pView;
    pEntry->m_pEntry = it->front();
    return LNNOERROR;
}

// Gives all rows under the key, in view order and without category rows. When nothing matches,
// pNavigator keeps what it held.
LNSTATUS LNViewFolder::Find(const LNString& rKey, LNVFNavigator* pNavigator) const
{
    if (LNSTATUS uStatus = enter("LNViewFolder::Find", {arg(rKey), QStringLiteral("navigator")}))
        return result(uStatus);
    if (!pNavigator)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = viewReady())
        return result(uStatus);
    if (LNSTATUS uStatus = m_pView->refresh())
        return result(uStatus);
    const auto it = m_pView->mapByKey.constFind(toQ(rKey).toCaseFolded());
    if (it == m_pView->mapByKey.constEnd() || it->empty())
        return result(LNWARN_NOT_FOUND);
    auto pImpl = std::make_shared<NavigatorImpl>(m_pView->pSession);
    pImpl->pView = m_pView;
    pImpl->listEntries = *it;
    pNavigator->m_pNavigator = pImpl;
    return LNNOERROR;
}
