// The perspectives of a database loaded from and saved to its store.

#include "Matrix/Perspectives.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "Matrix/PerspectiveLoadIndex.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QProgressBar>
#include <QVarLengthArray>

#include <memory>

namespace
{
// Both ways of loading read a record's key from this field before they make a Perspective, so a
// taken key is known beforehand.
const int FIELD_KEY = 2;

// The status bar's progress bar of one pass, hidden on every way out.
class PassProgress
{
public:
    // Without pAppWin there is no bar, and step() and hide() then do nothing. The maximum is at
    // least 1, even for a pass over nothing.
    PassProgress(const QString& strText, int iCount)
        : iDivider(Functions::getProgressBarDivider(iCount)),
          pBar(pAppWin ? pAppWin->showProgressBar(strText, 0, qMax(iCount, 1)) : nullptr)
    {
    }
    ~PassProgress() { hide(); }
    // Not copied: each copy's destructor would hide the bar while another still steps it.
    PassProgress(const PassProgress&) = delete;
    PassProgress& operator=(const PassProgress&) = delete;

    // Moves the bar only at multiples of iDivider: with 10, indexes 0, 10 and 20 are shown and
    // those between are not. The divider must not be 0 here.
    void step(int iIndex)
    {
        if (pBar && iIndex % iDivider == 0)
            pBar->setValue(iIndex);
    }
    void hide()
    {
        if (pBar && pAppWin)
            pAppWin->hideProgressBar();
        // Forgotten once hidden, so that the destructor does nothing after an explicit hide(), and
        // a late step() does not touch the bar.
        pBar = nullptr;
    }

private:
    int iDivider = 1;
    QProgressBar* pBar = nullptr;
};

// The index exists for one load and goes with it.
class LoadIndexScope
{
public:
    // Makes an index only when there is none. A scope opened inside another one finds the outer
    // index, uses it and leaves it in place.
    LoadIndexScope(std::unique_ptr<PerspectiveLoadIndex>* ppIndex, OrganizationDB* pOrgaDB) : ppIndex(ppIndex)
    {
        if (!*ppIndex)
        {
            ppIndex->reset(new PerspectiveLoadIndex(pOrgaDB));
            bOwn = true;
        }
    }
    ~LoadIndexScope()
    {
        // Only the scope that made the index drops it; an inner one would otherwise take it from
        // the load still running around it.
        if (bOwn)
            ppIndex->reset();
    }
    LoadIndexScope(const LoadIndexScope&) = delete;
    LoadIndexScope& operator=(const LoadIndexScope&) = delete;

private:
    std::unique_ptr<PerspectiveLoadIndex>* ppIndex;
    bool bOwn = false;
};
} // namespace

// ---- loading ----

bool Perspectives::load(DBDatabase* pDBDatabase, bool, bool)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase || !pOrgaDB)
    {
        QM_LOG_ERROR("pDBDatabase or pOrgaDB is NULL");
        return false;
    }
    // From here until any return getLoadIndex() gives the index, for the second load below as
    // well.
    const LoadIndexScope aIndex(&pLoadIndex, pOrgaDB);
    if (!aListPerspectives.isEmpty())
    {
        // A second load completes the perspectives whose cells were not
        // read; they read their boxes with them, and the others have theirs.
        bool bResult = true;
        // A copy, so the loop holds even if loading a perspective changes the member list.
        const QList<Perspective*> aListAll = aListPerspectives;
        // The load stands left of the &&, so one failure is remembered in the result and the
        // remaining perspectives are still loaded.
        for (Perspective* pPerspective : aListAll)
            if (pPerspective && !pPerspective->areItemsLoaded())
                bResult = pOrgaDB->loadPerspective(pPerspective, pDBDatabase) && bResult;
        return bResult;
    }

    const INTERFACE_TYPE eType = pDBDatabase->getInterfaceType();
    if (eType != INTF_XML && eType != INTF_NOTES)
        QM_LOG_WARN(QStringLiteral("Unhandled INTF_xxx: ") + QString::number(eType));
    // Every type but INTF_XML follows the Notes rules from here on, the unhandled ones just logged
    // included.
    const bool bXML = eType == INTF_XML;
    const WaitState aWait(tr("Loading perspectives..."));
    bool bResult = true;
    DBTable* pDBTable = pDBDatabase->loadPerspectivesTable(false);
    if (pDBTable && pDBTable->isValid())
    {
        const int iCount = pDBTable->countDocuments();
        PassProgress aProgress(tr("Loading perspectives..."), iCount);
        int iNumber = 0;
        // These data sets are not deleted here, unlike those of the search further down, which the
        // loop there owns.
        for (DataSet* pDataSet = pDBTable->getFirstDocument(); pDataSet;
             pDataSet = pDBTable->getNextDocument(pDataSet))
        {
            // Counted before the checks, so that skipped records move the bar too.
            aProgress.step(++iNumber);
            if (!pDataSet->isValid())
                continue;
            const QString strKey = pDataSet->loadTextField(FIELD_KEY);
            // The look-up also sees the perspectives this loop has added. Of two records with the
            // keys "A1" and "a1" the first keeps its key and the second counts as taken, since
            // case is ignored.
            const bool bTaken = !strKey.isEmpty() && getPerspectiveByKey(strKey);
            // A Notes document without a key, or with a taken one, stays
            // untouched. An XML record is read all the same: the next save
            // writes the file from memory and would drop it; it gets a key
            // of its own at that save.
            if (!bXML && (strKey.isEmpty() || bTaken))
                continue;
            // Owned here until it is released to the list, so each continue below destroys it.
            std::unique_ptr<Perspective> pPerspective(new Perspective(pOrgaDB, QString(), strKey));
            const bool bRead = pPerspective->loadFromDataSet(pDataSet, true, bXML);
            bResult = bRead && bResult;
            if (bTaken)
            {
                QM_LOG_WARN(QStringLiteral("The perspective '%1' carries the key '%2' of another one; it gets a key of "
                                           "its own at its next save.")
                                .arg(pPerspective->getDisplayName(), strKey));
                // Before the insertion, since the list is sorted by name and then key and looked
                // up by key: two entries with one key must not get into it.
                pPerspective->forgetKey();
            }
            if (!bRead && !bXML)
            {
                QM_LOG_ERROR(QStringLiteral("The perspective '%1' could not be read and is not loaded; its document "
                                            "is left as it is.")
                                 .arg(strKey));
                continue;
            }
            addPerspective(pPerspective.release());
        }
        pDBDatabase->closeTable(pDBTable);
    }
    else if (!bXML)
    {
        // A table that came back invalid is closed before the documents are searched for by their
        // form instead.
        if (pDBTable)
            pDBDatabase->closeTable(pDBTable);
        QVarLengthArray<DataSet*, 256> aDataSets = pDBDatabase->getDocumentsBySearchFormula(
            QStringLiteral("SELECT FORM = \"fa_MatrixPerspective\""), DATA_SET_PERSPECTIVE, -1);
        // No documents at all counts as a failed load here, and the boxes are not looked for; an
        // XML file without a table gives true.
        if (aDataSets.isEmpty())
        {
            AppWin::endWait();
            return false;
        }
        PassProgress aProgress(tr("Loading perspectives..."), aDataSets.size());
        for (int i = 0; i < aDataSets.size(); ++i)
        {
            aProgress.step(i);
            // Takes the data set over on its turn, so every continue below deletes it.
            std::unique_ptr<DataSet> pDataSet(aDataSets[i]);
            if (!pDataSet)
                continue;
            const QString strKey = pDataSet->loadTextField(FIELD_KEY);
            if (getPerspectiveByKey(strKey))
                continue;
            std::unique_ptr<Perspective> pPerspective(new Perspective(pOrgaDB, QString(), strKey));
            // Half a read would be written over the document at the next save.
            if (!pPerspective->loadFromDataSet(pDataSet.get(), true, false))
            {
                QM_LOG_ERROR(QStringLiteral("The perspective '%1' could not be read and is not loaded; its document "
                                            "is left as it is.")
                                 .arg(strKey));
                bResult = false;
                continue;
            }
            addPerspective(pPerspective.release());
        }
    }
    else if (pDBTable)
        pDBDatabase->closeTable(pDBTable);
    // Only after all perspectives are in the list, because each box finds its perspective by key.
    // The call stands left of the &&, so the boxes are read even when a perspective failed.
    if (!bXML)
        bResult = loadAllTextBoxes(pDBDatabase) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Works in two steps: first all documents are read into boxes, then the boxes are handed out. The
// perspectives must be loaded before, as a box that finds none is dropped. Unreadable and dropped
// boxes do not make the result false.
bool Perspectives::loadAllTextBoxes(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // Type 7 documents: the text box fields are in the same catalogue.
    QVarLengthArray<DataSet*, 256> aDataSets = pDBDatabase->getDocumentsBySearchFormula(
        QStringLiteral("SELECT FORM = \"fa_MatrixTextBox\""), DATA_SET_PERSPECTIVE, -1);
    PassProgress aProgress(tr("Loading text boxes..."), aDataSets.size());
    QVarLengthArray<MatrixTextBox*, 256> aBoxes;
    for (int i = 0; i < aDataSets.size(); ++i)
    {
        aProgress.step(i);
        std::unique_ptr<DataSet> pDataSet(aDataSets[i]);
        if (!pDataSet)
            continue;
        MatrixTextBox* pTextBox = new MatrixTextBox(pOrgaDB);
        if (!pTextBox->loadFromDataSet(pDataSet.get()))
        {
            delete pTextBox;
            continue;
        }
        aBoxes.append(pTextBox);
    }
    Perspective* pPrevious = nullptr;
    for (MatrixTextBox* pTextBox : aBoxes)
    {
        const QString strKey = pTextBox->getPerspectiveKey();
        // Saves the look-up while boxes of one perspective follow each other: for the keys A, A, B
        // it looks up A once and B once. The comparison ignores case as getPerspectiveByKey()
        // does.
        Perspective* pPerspective = pPrevious && pPrevious->getKey().compare(strKey, Qt::CaseInsensitive) == 0
                                        ? pPrevious
                                        : getPerspectiveByKey(strKey);
        if (!pPerspective)
        {
            delete pTextBox;
            continue;
        }
        // Boxes read from storage do not change the perspective.
        const bool bWasDirty = pPerspective->getMatrix()->isDirty();
        pPerspective->addTextBox(pTextBox);
        // A matrix that was dirty before keeps its mark, or a change still to be saved would be
        // lost.
        if (!bWasDirty)
            pPerspective->getMatrix()->resetDirty();
        pPrevious = pPerspective;
    }
    return true;
    QM_GUARD_END(false)
}

// ---- saving ----

bool Perspectives::save(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_ERROR("pDBDatabase is NULL");
        return false;
    }
    bool bResult = true;
    // Notes: the perspectives deleted all at once still have their documents.
    if (!bExport && pDBDatabase->getInterfaceType() == INTF_NOTES)
    {
        // A copy, because deletionDone() changes the pending list during the loop.
        const QList<Perspective*> aListDeleted = aListDeletedPerspectives;
        for (Perspective* pPerspective : aListDeleted)
        {
            if (!pPerspective || !pPerspective->isDeleted())
                continue;
            // Notes needs no table, hence the null. A perspective that fails stays in the deletion
            // list and is tried again at the next save.
            if (pPerspective->save(pDBDatabase, nullptr, true, false))
                deletionDone(pPerspective);
            else
                bResult = false;
        }
    }
    // Called even after a failed deletion, so that the existing perspectives are still written.
    bResult = saveThesePerspectives(pDBDatabase, aListPerspectives, bSaveAll, bExport) && bResult;
    // The collection's own mark goes only when everything was written and no deletion is left.
    // With XML it waits for fileRewritten(), as the file still holds the deleted ones until it is
    // written whole.
    if (bResult && !bExport && pDBDatabase->getInterfaceType() == INTF_NOTES && aListDeletedPerspectives.isEmpty())
        DirtyMarker::resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// The list comes by value, so changes to the member lists during the pass do not disturb the loop.
// When nothing in the whole collection is pending and bSaveAll is not set, it returns true without
// opening a table or asking anything.
bool Perspectives::saveThesePerspectives(DBDatabase* pDBDatabase, QList<Perspective*> aListGiven, bool bSaveAll,
                                         bool bExport)
{
    QM_GUARD_BEGIN
    if (!isDirty() && !bSaveAll)
        return true;
    if (!pDBDatabase)
    {
        QM_LOG_ERROR("pDBDatabase is NULL");
        return false;
    }
    // Nothing to write: a file without perspectives gets no empty table.
    if (aListGiven.isEmpty())
        return true;
    // Stays null for Notes; perspectives are then saved without a table, and the closing below is
    // skipped.
    DBTable* pDBTable = nullptr;
    switch (pDBDatabase->getInterfaceType())
    {
    case INTF_XML:
        // The one table of this pass: nothing below opens another.
        pDBTable = pDBDatabase->openTable(DB_TABLE_PERSPECTIVES, QStringLiteral("Perspectives"), true);
        if (!pDBTable)
            return false;
        break;
    case INTF_NOTES:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled INTF_xxx: ") + QString::number(pDBDatabase->getInterfaceType()));
        return false;
    }
    bool bResult = true;
    {
        // The inner block ends the progress bar before the table is closed and the wait state
        // ended.
        PassProgress aProgress(tr("Saving Perspectives..."), aListGiven.size());
        for (int i = 0; i < aListGiven.size(); ++i)
        {
            aProgress.step(i);
            Perspective* pPerspective = aListGiven.at(i);
            if (!pPerspective)
                continue;
            if (!bSaveAll && !pPerspective->isNew() && !pPerspective->isDirty())
                continue;
            if (!bSaveAll && pPerspective->isNew())
            {
                AppWin::endWait();
                const QMessageBox::StandardButton eAnswer = Prompter::question(
                    nullptr, tr("Save Perspective?"),
                    tr("The perspective '%1' is new.\nWould you like to save it to the database?")
                        .arg(pPerspective->getDisplayName()),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
                // Ends the whole pass, not just this perspective. With three new ones answered Yes
                // and then Cancel, the first has been saved, the other two have not, and the
                // result is false.
                if (eAnswer == QMessageBox::Cancel || eAnswer == QMessageBox::Escape ||
                    eAnswer == QMessageBox::NoButton)
                {
                    aProgress.hide();
                    if (pDBTable)
                        pDBDatabase->closeTable(pDBTable);
                    return false;
                }
                // A No is not a failure: the perspective is passed over and the result stays as it
                // was.
                if (eAnswer != QMessageBox::Yes)
                    continue;
            }
            // Asked before save(), so that the answer does not depend on what saving does to the
            // mark.
            const bool bWasDeleted = pPerspective->isDeleted();
            // One perspective that cannot be written (a corrupt document)
            // does not keep the others from being written.
            if (!pPerspective->save(pDBDatabase, pDBTable, true, bExport))
            {
                QM_LOG_ERROR(QStringLiteral("The perspective '%1' could not be saved.")
                                 .arg(pPerspective->getDisplayName()));
                bResult = false;
                continue;
            }
            // The given list may hold deleted perspectives too. An export goes elsewhere, so there
            // the deletion stays pending for the database itself.
            if (bWasDeleted && !bExport)
                deletionDone(pPerspective);
        }
    }
    if (pDBTable)
        pDBDatabase->closeTable(pDBTable);
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

void Perspectives::fileRewritten()
{
    QM_GUARD_BEGIN
    const QList<Perspective*> aListDeleted = aListDeletedPerspectives;
    // Runs over a copy, since deletionDone() changes the member list.
    for (Perspective* pPerspective : aListDeleted)
        deletionDone(pPerspective);
    DirtyMarker::resetDirty();
    QM_GUARD_END_VOID
}
