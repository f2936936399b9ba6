/*
 * Carries out the operations on one database by checking its state and then handing the work to
 * NotesStore with the SQLite handle of the shared DbImpl. Methods that use the store call ready
 * first and stop if it reports an obstacle. Lookups return notes filled from the stored header
 * alone; their items are available after the note is opened. New design elements are checked,
 * built in memory and saved in one call, while CreateDocument leaves the saving to its caller.
 * Copies of an LNDatabase share one DbImpl, so opening or closing one of them affects them all.
 */
#include "Notes/LNDatabase.h"
#include "Notes/FormulaEngine.h"
#include "Notes/LNFormula.h"
#include "Notes/LNViewFolder.h"
#include "Notes/NotesInternal.h"
#include "Notes/NotesStore.h"

#include <QDir>

using namespace NotesCore;

namespace
{
// Turns the ISO 8601 text kept in the database info into a date. Text that does not parse reaches
// datetimeOf as an invalid QDateTime.
LNDatetime datetimeFromText(const QString& strIso)
{
    return datetimeOf(QDateTime::fromString(strIso, Qt::ISODateWithMs));
}

// Builds a note object from header fields without reading its items, which keeps long result lists
// cheap. A caller that needs items must call open on the note first, as GetViewFolder does.
std::shared_ptr<NoteImpl> closedNote(const std::shared_ptr<DbImpl>& pDb, const NotesStore::NoteHeader& rHeader)
{
    auto pNote = std::make_shared<NoteImpl>(pDb->pSession);
    pNote->pDb = pDb;
    pNote->iNoteID = rHeader.iNoteID;
    pNote->strUnid = rHeader.strUnid;
    pNote->iClass = rHeader.iClass;
    pNote->strParentUnid = rHeader.strParentUnid;
    pNote->aCreated = rHeader.aCreated;
    pNote->aModified = rHeader.aModified;
    return pNote;
}

// Makes a text item with the summary flag set. One item can hold several values, which is how a
// view keeps its name and aliases together in $TITLE.
std::shared_ptr<ItemData> textItem(const QString& strName, const QStringList& listValues)
{
    auto pItem = std::make_shared<ItemData>();
    pItem->strName = strName;
    pItem->uType = LNITEMTYPE_TEXT;
    pItem->uFlags = LNITEMFLAGS_SUMMARY;
    pItem->listText = listValues;
    return pItem;
}

// A new design note of a class, open and unsaved.
std::shared_ptr<NoteImpl> newDesignNote(const std::shared_ptr<DbImpl>& pDb, int iClass, const QString& strTitle)
{
    auto pNote = std::make_shared<NoteImpl>(pDb->pSession);
    pNote->pDb = pDb;
    pNote->iClass = iClass;
    pNote->strUnid = newUnid();
    pNote->bOpen = true;
    pNote->aCreated = QDateTime::currentDateTime();
    // A null title means that no $TITLE is added, while an empty but non-null one would still add
    // the item. CreateViewFolder passes null because it adds its own $TITLE with aliases, and
    // documents and icons pass null because they get no title here.
    if (!strTitle.isNull())
        pNote->listItems.push_back(textItem(QStringLiteral("$TITLE"), QStringList(strTitle)));
    return pNote;
}
} // namespace

LNDatabase::LNDatabase() = default;
LNDatabase::~LNDatabase() = default;

// Tells whether the store may be used. A non-zero status means it may not, so "if (ready())" in
// the getters is the failure branch. The checks run from the outside in: database object, session,
// then open state, and the first one that fails decides the status.
LNSTATUS LNDatabase::ready() const
{
    if (!m_pDb)
        return LNERR_NULL_OBJECT;
    if (LNSTATUS uStatus = m_pDb->pSession ? m_pDb->pSession->usable() : LNERR_NOT_INITIALIZED)
        return uStatus;
    return m_pDb->isOpen() ? LNNOERROR : LNERR_NOT_OPEN;
}

bool LNDatabase::IsNull() const
{
    return !m_pDb;
}

LNBOOL LNDatabase::IsOpen() const
{
    return m_pDb && m_pDb->isOpen() ? TRUE : FALSE;
}

LNSTATUS LNDatabase::Open(LNINT iFlags)
{
    if (LNSTATUS uStatus = enter("LNDatabase::Open", {arg(static_cast<long long>(iFlags))}))
        return result(uStatus);
    if (!m_pDb)
        return result(LNERR_NULL_OBJECT);
    return result(m_pDb->open());
}

// Does not go through ready, so a database can still be closed when its session is no longer
// usable. Closing one that is not open is reported as LNERR_NOT_OPEN.
LNSTATUS LNDatabase::Close()
{
    if (LNSTATUS uStatus = enter("LNDatabase::Close", {}))
        return result(uStatus);
    if (!m_pDb)
        return result(LNERR_NULL_OBJECT);
    if (!m_pDb->isOpen())
        return result(LNERR_NOT_OPEN);
    // The function-level handle is given up while the database is still open, so it does not
    // outlast the connection it stands for.
    releaseDbHandle(m_pDb.get());
    m_pDb->close();
    return LNNOERROR;
}

LNString LNDatabase::GetServer() const
{
    enterNoStatus("LNDatabase::GetServer", {});
    return m_pDb ? toLN(m_pDb->strServer) : LNString();
}

TIMEDATE LNDatabase::GetReplicaID() const
{
    enterNoStatus("LNDatabase::GetReplicaID", {});
    // This getter has no status to return, so an all-zero ID stands for a database that is not
    // ready. The other getters likewise fall back to an empty string, zero or a default date.
    if (ready())
        return TIMEDATE{{0, 0}};
    return NotesStore::replicaId(m_pDb->pSqlite);
}

LNString LNDatabase::GetTitle() const
{
    enterNoStatus("LNDatabase::GetTitle", {});
    if (ready())
        return LNString();
    return toLN(NotesStore::info(m_pDb->pSqlite, QStringLiteral("title")));
}

LNSTATUS LNDatabase::SetTitle(const LNString& rTitle)
{
    if (LNSTATUS uStatus = enter("LNDatabase::SetTitle", {arg(rTitle)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    return result(NotesStore::setInfo(m_pDb->pSqlite, QStringLiteral("title"), toQ(rTitle)));
}

// Gives the path relative to the root directory of the server when the file lies below it,
// otherwise the full path. It needs no open database.
LNString LNDatabase::GetFilepath() const
{
    enterNoStatus("LNDatabase::GetFilepath", {});
    if (!m_pDb)
        return LNString();
    // Without a resolved file there is only the path the caller asked for, so that is returned
    // unchanged.
    if (m_pDb->strFile.isEmpty())
        return toLN(m_pDb->strPathArgument);
    QString strRoot;
    if (m_pDb->pSession && resolvePath(*m_pDb->pSession, m_pDb->strServer, QString(), nullptr, &strRoot) == LNNOERROR)
    {
        const QString strRelative = QDir(strRoot).relativeFilePath(m_pDb->strFile);
        // With the root /data, the file /data/mail/a.nsf becomes mail/a.nsf, but /other/a.nsf
        // becomes ../other/a.nsf and is reported by its full path. The absolute check covers
        // Windows, where a file on another drive has no relative path and Qt returns it as it is.
        if (!strRelative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(strRelative))
            return toLN(strRelative);
    }
    return toLN(m_pDb->strFile);
}

std::uint32_t LNDatabase::GetSize() const
{
    enterNoStatus("LNDatabase::GetSize", {});
    const std::int64_t iSize = ready() ? 0 : NotesStore::fileSize(m_pDb->pSqlite, m_pDb->strFile);
    // Sizes above 32 bits are capped instead of wrapping: a file of 5368709120 bytes gives
    // 4294967295, where a plain cast would give 1073741824. GetSize64 returns the uncapped number.
    return iSize > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(iSize);
}

std::int64_t LNDatabase::GetSize64() const
{
    enterNoStatus("LNDatabase::GetSize64", {});
    return ready() ? 0 : NotesStore::fileSize(m_pDb->pSqlite, m_pDb->strFile);
}

double LNDatabase::GetPercentageUsed() const
{
    enterNoStatus("LNDatabase::GetPercentageUsed", {});
    return ready() ? 0.0 : NotesStore::percentageUsed(m_pDb->pSqlite);
}

LNDatetime LNDatabase::GetCreated() const
{
    enterNoStatus("LNDatabase::GetCreated", {});
    return ready() ? LNDatetime() : datetimeFromText(NotesStore::info(m_pDb->pSqlite, QStringLiteral("created")));
}

LNDatetime LNDatabase::GetDataLastModified() const
{
    enterNoStatus("LNDatabase::GetDataLastModified", {});
    return ready() ? LNDatetime() : datetimeFromText(NotesStore::info(m_pDb->pSqlite, QStringLiteral("modified")));
}

DBHANDLE LNDatabase::GetDatabaseHandle(LNBOOL bMake) const
{
    enterNoStatus("LNDatabase::GetDatabaseHandle", {arg(static_cast<long long>(bMake))});
    if (ready())
        return NULLHANDLE;
    // With bMake false only a handle that already exists is returned; NULLHANDLE then means that
    // none has been made yet. With bMake true dbHandleFor is called in either case.
    return bMake || m_pDb->iDbHandle ? dbHandleFor(m_pDb) : NULLHANDLE;
}

LNSTATUS LNDatabase::GetUnreadList(LNBOOL bUpdate, LNNoteArray* pNotes) const
{
    if (LNSTATUS uStatus = enter("LNDatabase::GetUnreadList", {arg(static_cast<long long>(bUpdate))}))
        return result(uStatus);
    if (!pNotes)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Cleared only after the checks, so a call that fails earlier leaves the caller's array
    // untouched. On success the old contents are replaced, not added to.
    pNotes->m_listNotes.clear();
    for (NOTEID iNoteID : NotesStore::notesOfClass(m_pDb->pSqlite, LNNOTECLASS_DOCUMENT))
    {
        NotesStore::NoteHeader aHeader;
        // A note whose header cannot be loaded is left out and the call still succeeds, so the
        // list can be shorter than the number of IDs found.
        if (NotesStore::loadHeader(m_pDb->pSqlite, iNoteID, &aHeader) == LNNOERROR)
            pNotes->m_listNotes.push_back(closedNote(m_pDb, aHeader));
    }
    return LNNOERROR;
}

LNSTATUS LNDatabase::GetIcon(LNNote* pIcon) const
{
    if (LNSTATUS uStatus = enter("LNDatabase::GetIcon", {}))
        return result(uStatus);
    if (!pIcon)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const auto listIds = NotesStore::notesOfClass(m_pDb->pSqlite, LNNOTECLASS_ICON);
    NotesStore::NoteHeader aHeader;
    // The first icon note counts if there are several. The empty test must come first because
    // front on an empty list is undefined. A header that fails to load is also reported as not
    // found.
    if (listIds.empty() || NotesStore::loadHeader(m_pDb->pSqlite, listIds.front(), &aHeader))
        return result(LNWARN_NOT_FOUND);
    pIcon->m_pNote = closedNote(m_pDb, aHeader);
    return LNNOERROR;
}

LNBOOL LNDatabase::ViewFolderExists(const LNString& rName) const
{
    enterNoStatus("LNDatabase::ViewFolderExists", {arg(rName)});
    if (ready())
        return FALSE;
    return NotesStore::findDesignNote(m_pDb->pSqlite, LNNOTECLASS_VIEW, toQ(rName)) > 0 ? TRUE : FALSE;
}

// Finds the view's design note, opens it briefly to copy its definition into a new ViewImpl, and
// hands both to the caller. The output object is set only at the end, so it keeps its old contents
// after any failure.
LNSTATUS LNDatabase::GetViewFolder(const LNString& rName, LNViewFolder* pView) const
{
    if (LNSTATUS uStatus = enter("LNDatabase::GetViewFolder", {arg(rName)}))
        return result(uStatus);
    if (!pView)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const NOTEID iNoteID = NotesStore::findDesignNote(m_pDb->pSqlite, LNNOTECLASS_VIEW, toQ(rName));
    NotesStore::NoteHeader aHeader;
    if (iNoteID <= 0 || NotesStore::loadHeader(m_pDb->pSqlite, iNoteID, &aHeader))
        return result(LNWARN_NOT_FOUND);
    auto pNote = closedNote(m_pDb, aHeader);
    if (LNSTATUS uStatus = pNote->open())
        return result(uStatus);
    auto pViewImpl = std::make_shared<ViewImpl>(m_pDb->pSession);
    pViewImpl->pDb = m_pDb;
    pViewImpl->iDesignNoteID = iNoteID;
    if (auto pTitle = pNote->findItem(QStringLiteral("$TITLE")))
    {
        // The first value is the name and the rest are aliases, the order in which
        // CreateViewFolder writes them. For an empty list, value(0) gives an empty string and
        // mid(1) an empty list, so neither reads out of range.
        pViewImpl->strName = pTitle->listText.value(0);
        pViewImpl->listAliases = pTitle->listText.mid(1);
    }
    if (auto pFormula = pNote->findItem(QStringLiteral("$Formula")))
        pViewImpl->strSelection = pFormula->listText.value(0);
    // Each text value describes one column in the form that CreateViewFolder writes; columnSpecs
    // turns them back into columns.
    if (auto pColumns = pNote->findItem(QStringLiteral("$Columns")))
        pViewImpl->listColumns = columnSpecs(pColumns->listText);
    pNote->close(); // the view note is opened with the view
    pView->m_pNote = pNote;
    pView->m_pView = pViewImpl;
    return LNNOERROR;
}

LNBOOL LNDatabase::SharedFieldExists(const LNString& rName) const
{
    enterNoStatus("LNDatabase::SharedFieldExists", {arg(rName)});
    if (ready())
        return FALSE;
    return NotesStore::findDesignNote(m_pDb->pSqlite, LNNOTECLASS_SHAREDFIELD, toQ(rName)) > 0 ? TRUE : FALSE;
}

LNSTATUS LNDatabase::GetSharedField(const LNString& rName, LNSharedField* pField) const
{
    if (LNSTATUS uStatus = enter("LNDatabase::GetSharedField", {arg(rName)}))
        return result(uStatus);
    if (!pField)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const NOTEID iNoteID = NotesStore::findDesignNote(m_pDb->pSqlite, LNNOTECLASS_SHAREDFIELD, toQ(rName));
    NotesStore::NoteHeader aHeader;
    // Unlike GetViewFolder, a missing element is an error here and not a warning, so callers must
    // test for a different code.
    if (iNoteID <= 0 || NotesStore::loadHeader(m_pDb->pSqlite, iNoteID, &aHeader))
        return result(LNERR_OBJECT_NOT_FOUND);
    pField->m_pNote = closedNote(m_pDb, aHeader);
    return LNNOERROR;
}

LNSTATUS LNDatabase::GetDocument(NOTEID iNoteID, LNDocument* pDocument) const
{
    if (LNSTATUS uStatus = enter("LNDatabase::GetDocument", {arg(static_cast<long long>(iNoteID))}))
        return result(uStatus);
    if (!pDocument)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    NotesStore::NoteHeader aHeader;
    if (iNoteID <= 0)
        return result(LNWARN_NOT_FOUND);
    // Other load failures are passed on as they are, so a storage error is not mistaken for a
    // missing note.
    if (LNSTATUS uStatus = NotesStore::loadHeader(m_pDb->pSqlite, iNoteID, &aHeader))
        return result(uStatus);
    // Tested before the class, so any deleted note is reported as not found, whatever kind of note
    // it was.
    if (aHeader.bDeleted)
        return result(LNWARN_NOT_FOUND);
    if (aHeader.iClass != LNNOTECLASS_DOCUMENT)
        return result(LNERR_NOT_A_DOCUMENT);
    pDocument->m_pNote = closedNote(m_pDb, aHeader);
    return LNNOERROR;
}

LNSTATUS LNDatabase::CreateDocument(const LNString& rForm, LNDocument* pDocument)
{
    if (LNSTATUS uStatus = enter("LNDatabase::CreateDocument", {arg(rForm)}))
        return result(uStatus);
    if (!pDocument)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Despite the helper's name this makes an ordinary document. Nothing is written to the
    // database here, and an empty form name leaves the Form item out altogether.
    auto pNote = newDesignNote(m_pDb, LNNOTECLASS_DOCUMENT, QString());
    if (!rForm.IsEmpty())
        pNote->listItems.push_back(textItem(QStringLiteral("Form"), QStringList(toQ(rForm))));
    pDocument->m_pNote = pNote;
    return LNNOERROR;
}

// Parses the formula once, loads the documents with just the items it reads, and runs it on each
// of them. Selected documents are returned as closed notes.
LNSTATUS LNDatabase::Search(const LNFormula& rFormula, LNNoteArray* pNotes, const LNSearchOptions* pOptions) const
{
    if (LNSTATUS uStatus = enter("LNDatabase::Search", {arg(rFormula.GetText()),
                                                         arg(static_cast<long long>(pOptions ? pOptions->GetMaxNotes() : 0))}))
        return result(uStatus);
    if (!pNotes)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Emptied before the formula is parsed, so after a syntax error the caller holds an empty
    // array and not the results of an earlier search.
    pNotes->m_listNotes.clear();
    const auto pProgram = FormulaProgram::parse(toQ(rFormula.GetText()), nullptr);
    if (!pProgram)
        return result(LNERR_FORMULA_SYNTAX);
    std::vector<NotesStore::DocSnapshot> listDocs;
    if (LNSTATUS uStatus = NotesStore::loadDocuments(m_pDb->pSqlite, pProgram->referencedItems(), false, &listDocs))
        return result(uStatus);
    // Zero, which is also used when no options are given, means no limit.
    const int iMax = pOptions ? pOptions->GetMaxNotes() : 0;
    for (const auto& rDoc : listDocs)
    {
        FormulaContext aContext;
        aContext.bResponse = rDoc.bResponse;
        aContext.aCreated = rDoc.aCreated;
        aContext.aModified = rDoc.aModified;
        // The lambda holds the document by reference and returns a pointer into its item map, so
        // neither may be used after listDocs is gone. Names arrive in lower case to match the map
        // keys, and null means that the document has no such item.
        aContext.fnItem = [&rDoc](const QString& strLower) -> const ItemData* {
            const auto it = rDoc.mapItems.find(strLower);
            return it == rDoc.mapItems.end() ? nullptr : &it->second;
        };
        if (!pProgram->selects(aContext))
            continue;
        NotesStore::NoteHeader aHeader;
        aHeader.iNoteID = rDoc.iNoteID;
        aHeader.strUnid = rDoc.strUnid;
        aHeader.iClass = LNNOTECLASS_DOCUMENT;
        aHeader.aCreated = rDoc.aCreated;
        aHeader.aModified = rDoc.aModified;
        auto pNote = closedNote(m_pDb, aHeader);
        // The parent is looked up only for responses that were selected, which saves a query for
        // every other document. If the lookup fails, the note is still returned, with an empty
        // parent.
        if (rDoc.bResponse)
        {
            NotesStore::NoteHeader aFull;
            if (NotesStore::loadHeader(m_pDb->pSqlite, rDoc.iNoteID, &aFull) == LNNOERROR)
                pNote->strParentUnid = aFull.strParentUnid;
        }
        pNotes->m_listNotes.push_back(pNote);
        // Checked after adding, so a limit of 2 ends the loop right after the second match and
        // later documents are not evaluated.
        if (iMax > 0 && pNotes->GetCount() >= iMax)
            break;
    }
    return LNNOERROR;
}

LNSTATUS LNDatabase::DeleteNote(NOTEID iNoteID)
{
    if (LNSTATUS uStatus = enter("LNDatabase::DeleteNote", {arg(static_cast<long long>(iNoteID))}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // The right to delete is checked before the ID, so a user without it gets that status even for
    // an ID that cannot exist.
    if (LNSTATUS uStatus = m_pDb->mayDeleteDocument())
        return result(uStatus);
    if (iNoteID <= 0)
        return result(LNWARN_NOT_FOUND);
    return result(NotesStore::deleteNote(m_pDb.get(), iNoteID));
}

// Checks the name and all formulas before building the note, so a rejected call stores nothing. A
// name that is blank or already taken by a view is an invalid argument.
LNSTATUS LNDatabase::CreateViewFolder(const LNString& rName, const LNString& rSelectionFormula,
                                      const std::vector<LNViewColumn>& listColumns, const LNText* pAliases)
{
    if (LNSTATUS uStatus = enter("LNDatabase::CreateViewFolder", {arg(rName), arg(rSelectionFormula)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const QString strName = toQ(rName).trimmed();
    if (strName.isEmpty() || NotesStore::findDesignNote(m_pDb->pSqlite, LNNOTECLASS_VIEW, strName) > 0)
        return result(LNERR_INVALID_ARGUMENT);
    QString strSelection = toQ(rSelectionFormula);
    // A blank selection is stored as a formula that selects every document, so $Formula is not
    // left empty.
    if (strSelection.trimmed().isEmpty())
        strSelection = QStringLiteral("SELECT @All");
    if (!FormulaProgram::parse(strSelection, nullptr))
        return result(LNERR_FORMULA_SYNTAX);
    QStringList listTitle(strName);
    // The null test is part of the loop condition, so without aliases the title holds just the
    // name.
    for (int i = 0; pAliases && i < pAliases->GetCount(); ++i)
        listTitle << toQ((*pAliases)[i]);
    QStringList listColumnTexts;
    for (const LNViewColumn& rColumn : listColumns)
    {
        const QString strFormula = toQ(rColumn.Formula);
        // A column may have no formula; only text that is not blank has to parse.
        if (!strFormula.trimmed().isEmpty() && !FormulaProgram::parse(strFormula, nullptr))
            return result(LNERR_FORMULA_SYNTAX);
        QString strFlags;
        if (rColumn.Sorted)
            strFlags += QLatin1Char('S');
        if (rColumn.Categorized)
            strFlags += QLatin1Char('C');
        if (rColumn.Descending)
            strFlags += QLatin1Char('D');
        // Title, formula and flags are joined by the unit separator 0x1F, and the flag letters are
        // in the order S, C, D. A sorted, descending column "Date" with the formula "Created" is
        // stored as "Date", 0x1F, "Created", 0x1F, "SD". Any change here must match columnSpecs,
        // which reads it back.
        listColumnTexts << toQ(rColumn.Title) + QChar(0x1F) + strFormula + QChar(0x1F) + strFlags;
    }
    auto pNote = newDesignNote(m_pDb, LNNOTECLASS_VIEW, QString());
    pNote->listItems.push_back(textItem(QStringLiteral("$TITLE"), listTitle));
    pNote->listItems.push_back(textItem(QStringLiteral("$Formula"), QStringList(strSelection)));
    pNote->listItems.push_back(textItem(QStringLiteral("$Columns"), listColumnTexts));
    return result(NotesStore::saveNote(m_pDb.get(), pNote.get()));
}

LNSTATUS LNDatabase::CreateForm(const LNString& rName)
{
    if (LNSTATUS uStatus = enter("LNDatabase::CreateForm", {arg(rName)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const QString strName = toQ(rName).trimmed();
    if (strName.isEmpty())
        return result(LNERR_INVALID_ARGUMENT);
    // An existing form counts as success, so the call can be repeated, whereas views and shared
    // fields reject a name in use.
    if (NotesStore::findDesignNote(m_pDb->pSqlite, LNNOTECLASS_FORM, strName) > 0)
        return LNNOERROR;
    auto pNote = newDesignNote(m_pDb, LNNOTECLASS_FORM, strName);
    return result(NotesStore::saveNote(m_pDb.get(), pNote.get()));
}

LNSTATUS LNDatabase::CreateSharedField(const LNString& rName, const LNString& rValueFormula)
{
    if (LNSTATUS uStatus = enter("LNDatabase::CreateSharedField", {arg(rName), arg(rValueFormula)}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const QString strName = toQ(rName).trimmed();
    if (strName.isEmpty() || NotesStore::findDesignNote(m_pDb->pSqlite, LNNOTECLASS_SHAREDFIELD, strName) > 0)
        return result(LNERR_INVALID_ARGUMENT);
    const QString strFormula = toQ(rValueFormula);
    if (!strFormula.trimmed().isEmpty() && !FormulaProgram::parse(strFormula, nullptr))
        return result(LNERR_FORMULA_SYNTAX);
    auto pNote = newDesignNote(m_pDb, LNNOTECLASS_SHAREDFIELD, strName);
    // A blank formula adds no $ValueFormula item. Otherwise the text is stored as given, including
    // outer spaces, since trimming is used only for the test.
    if (!strFormula.trimmed().isEmpty())
        pNote->listItems.push_back(textItem(QStringLiteral("$ValueFormula"), QStringList(strFormula)));
    return result(NotesStore::saveNote(m_pDb.get(), pNote.get()));
}

// Stores the bitmap in the existing icon note if there is one, otherwise in a new one, so repeated
// calls do not pile up icon notes.
LNSTATUS LNDatabase::SetIconBitmap(const void* pData, LNINT iSize)
{
    if (LNSTATUS uStatus = enter("LNDatabase::SetIconBitmap", {arg(static_cast<long long>(iSize))}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    if (!pData || iSize <= 0)
        return result(LNERR_INVALID_ARGUMENT);
    std::shared_ptr<NoteImpl> pNote;
    const auto listIds = NotesStore::notesOfClass(m_pDb->pSqlite, LNNOTECLASS_ICON);
    NotesStore::NoteHeader aHeader;
    if (!listIds.empty() && NotesStore::loadHeader(m_pDb->pSqlite, listIds.front(), &aHeader) == LNNOERROR)
    {
        pNote = closedNote(m_pDb, aHeader);
        if (LNSTATUS uStatus = pNote->open())
            return result(uStatus);
    }
    else
        pNote = newDesignNote(m_pDb, LNNOTECLASS_ICON, QString());
    auto pItem = std::make_shared<ItemData>();
    pItem->strName = QStringLiteral("IconBitmap");
    pItem->uType = LNITEMTYPE_ICON;
    // This QByteArray constructor copies the bytes, so the caller may free the buffer after the
    // call.
    pItem->aRaw = QByteArray(static_cast<const char*>(pData), iSize);
    // The old bitmap goes first; otherwise a reused note would end up with two items of the same
    // name.
    pNote->removeItem(pItem->strName);
    pNote->listItems.push_back(pItem);
    return result(NotesStore::saveNote(m_pDb.get(), pNote.get()));
}

LNSTATUS LNDatabase::SetAccess(const LNString& rName, LNINT iLevel, LNINT iFlags)
{
    if (LNSTATUS uStatus = enter("LNDatabase::SetAccess", {arg(rName), arg(static_cast<long long>(iLevel)),
                                                            arg(static_cast<long long>(iFlags))}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Levels outside 0 to 6 are refused before anything is written. The flags are passed on
    // without a check.
    if (rName.IsEmpty() || iLevel < 0 || iLevel > 6)
        return result(LNERR_INVALID_ARGUMENT);
    return result(NotesStore::setAclEntry(m_pDb->pSqlite, {toQ(rName).trimmed(), iLevel, iFlags}));
}

LNSTATUS LNDatabase::SetReplicaID(const TIMEDATE& rReplica)
{
    if (LNSTATUS uStatus = enter("LNDatabase::SetReplicaID", {argHex(rReplica.Words[1]), argHex(rReplica.Words[0])}))
        return result(uStatus);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    // Each half is padded to eight hex digits, with Words[1] first, so the text is 16 characters
    // long and the halves can be told apart. Words[1] = 0xC1257A and Words[0] = 0x4F give
    // "00C1257A0000004F".
    const QString strText = QStringLiteral("%1%2")
                                .arg(rReplica.Words[1], 8, 16, QLatin1Char('0'))
                                .arg(rReplica.Words[0], 8, 16, QLatin1Char('0'))
                                .toUpper();
    return result(NotesStore::setInfo(m_pDb->pSqlite, QStringLiteral("replica"), strText));
}
