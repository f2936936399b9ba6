// The matrix in storage: its cells as position lists of the perspective's
// record, and its boxes, inside that record (XML) or as documents of their
// own (IBM Notes).

#include "Matrix/Matrix.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/NSF/FormulaText.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "log4cxx/LogMacros.h"

#include <memory>

namespace
{
// Base name of the position lists: saveItemPositions appends 1, 2, 3 and so on to the name of this
// field.
const int FIELD_POSITIONS = 26;
// The field in which a box document names its perspective. loadTextBoxes searches by it, and the
// enum in MatrixTextBoxStorage.cpp holds the same number for writing it, so both have to change
// together.
const int FIELD_PERSPECTIVE_KEY = 35;

// Only the records a box search itself can produce are deleted as empty:
// a text box document of this very perspective that holds neither a text
// nor a picture item. Anything else the search returns is left alone.
bool isAnEmptyBoxOf(DataSet* pDataSet, const QString& strKey)
{
    if (pDataSet->getDataSetForm().compare(QLatin1String("fa_MatrixTextBox"), Qt::CaseInsensitive) != 0)
        return false;
    if (pDataSet->loadTextField(FIELD_PERSPECTIVE_KEY).compare(strKey, Qt::CaseInsensitive) != 0)
        return false;
    // 36 and 46 are the content and picture fields of MatrixTextBoxStorage.cpp. The test asks
    // whether the items exist, not what they hold: a document whose picture item is there but
    // could not be read counts as not empty, and so is not deleted.
    return !pDataSet->doesThisFieldExist(pDataSet->getFieldName(36)) &&
           !pDataSet->doesThisFieldExist(pDataSet->getFieldName(46));
}
} // namespace

// Walks the matrix row by row, encodes each item with its row and column, and spreads the entries
// over numbered text lists of at most POSITIONS_PER_LIST entries. A failed list makes the result
// false but does not stop the lists after it.
bool Matrix::saveItemPositions(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    const QString strBaseName = pDataSet->getFieldName(FIELD_POSITIONS);
    if (strBaseName.isEmpty())
    {
        QM_LOG_EMPTY(strBaseName);
        return false;
    }
    bool bResult = true;
    int iList = 1;
    QStringList strListEntries;
    strListEntries.reserve(POSITIONS_PER_LIST);
    for (int iRow = 0; iRow < arrMatrixRows.size(); ++iRow)
    {
        const MatrixRow* pRow = arrMatrixRows.at(iRow);
        // A missing row or item is skipped, but its index still counts: with row 1 missing, the
        // items of row 2 are still encoded with row 2.
        if (!pRow)
            continue;
        for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
        {
            const MatrixItem* pMatrixItem = pRow->at(iColumn);
            if (!pMatrixItem)
                continue;
            strListEntries.append(pMatrixItem->encode(iRow, iColumn));
            if (strListEntries.size() == POSITIONS_PER_LIST)
            {
                // The call stands before "&& bResult" so that it runs even after an earlier
                // failure. The number is raised after use: the first full list gets the suffix 1,
                // the next one 2.
                bResult = pDataSet->saveTextList(strBaseName + QString::number(iList++), QStringLiteral("Position"),
                                                 strListEntries, false) &&
                          bResult;
                strListEntries.clear();
            }
        }
    }
    // Writes the rest that did not fill a list. With two full lists and one entry left over, iList
    // is 3 here and the third list holds that one entry. If the last list was filled exactly,
    // nothing is left and no empty list is written.
    if (!strListEntries.isEmpty())
        bResult = pDataSet->saveTextList(strBaseName + QString::number(iList), QStringLiteral("Position"),
                                         strListEntries, false) &&
                  bResult;
    return bResult;
    QM_GUARD_END(false)
}

// The XML way of storing: one "TextBoxes" tag is opened in the perspective's record and each box
// writes its own "TextBox" tag into it through saveIntoDataSet. Boxes waiting in
// aListDeletedTextBoxes are not written.
bool Matrix::saveTextBoxesIntoDataSet(Perspective* pGivenPerspective, DBDatabase* pDBDatabase,
                                      OrganizationDB* pOrgaDB, DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase || !pDataSet)
    {
        QM_LOG_ERROR("pDBDatabase or pDataSet is NULL");
        return false;
    }
    if (!pDBDatabase->isXMLDatabase())
    {
        QM_LOG_WARN(QStringLiteral("This method expects XML as database type. Instead: ") +
                    QString::number(pDBDatabase->getInterfaceType()));
        return false;
    }
    // Leaves before the tag is opened, so a matrix without boxes adds no "TextBoxes" tag and still
    // counts as saved.
    if (aListTextBoxes.isEmpty())
        return true;
    // Paired by hand with endWait below, unlike the WaitState objects in the other methods: a
    // return added in between has to end the wait itself.
    AppWin::showWait(tr("Saving text boxes..."));
    bool bResult = pDataSet->openSubTag(QStringLiteral("TextBoxes"), true, false);
    if (bResult)
    {
        for (MatrixTextBox* pTextBox : qAsConst(aListTextBoxes))
            if (pTextBox)
                bResult = pTextBox->saveIntoDataSet(pDBDatabase, pGivenPerspective, pOrgaDB, pDataSet) && bResult;
        pDataSet->closeSubTag(QStringLiteral("TextBoxes"));
    }
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// The way of storing boxes as documents: first the boxes of the matrix are written, then the
// documents of the deleted boxes are removed. A failure in one box makes the result false, but the
// others are still handled.
bool Matrix::saveTextBoxes(Perspective* pGivenPerspective, DBDatabase* pDBDatabase, OrganizationDB* pOrgaDB,
                           bool bOnlyChanged)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    const WaitState aWait(tr("Saving text boxes..."));
    // Loaded once for all boxes, which need it only to create new documents, and closed at the end
    // if it could be loaded.
    DBTable* pDBTable = pDBDatabase->loadUnspecifiedTable(QStringList(QStringLiteral("vaKTTextboxes")), true);
    bool bResult = true;
    for (MatrixTextBox* pTextBox : qAsConst(aListTextBoxes))
    {
        if (!pTextBox)
            continue;
        // A box that has no document yet is written whatever its marks.
        if (bOnlyChanged && !pTextBox->isDirty() && !pTextBox->isNew() && pTextBox->getNoteID() > 0)
            continue;
        bResult = pTextBox->save(pDBDatabase, pDBTable, pGivenPerspective, pOrgaDB) && bResult;
    }
    // The deleted boxes whose documents are gone leave the list: deleting
    // them again at every save would only fail.
    const QList<MatrixTextBox*> aListDeleted = aListDeletedTextBoxes;
    // Runs over a copy, because the loop takes entries out of aListDeletedTextBoxes itself.
    for (MatrixTextBox* pTextBox : aListDeleted)
    {
        if (!pTextBox)
            continue;
        if (pTextBox->getNoteID() > 0)
        {
            if (!pDBDatabase->deleteDocumentByNoteID(pTextBox->getNoteID()))
            {
                // The box stays in the list and keeps its note ID, so the next save tries the
                // deletion again.
                bResult = false;
                continue;
            }
            pTextBox->setNoteID(-1);
        }
        // A box that never had a document comes here directly. It leaves the list before it is
        // freed, so that the list keeps no dangling pointer.
        aListDeletedTextBoxes.removeAll(pTextBox);
        delete pTextBox;
    }
    if (pDBTable)
        pDBDatabase->closeTable(pDBTable);
    return bResult;
    QM_GUARD_END(false)
}

// Replaces the stored boxes with fresh ones read from their documents. Pointers to boxes with a
// note ID are invalid afterwards, and changes not yet saved in them are lost.
bool Matrix::loadTextBoxes(Perspective* pGivenPerspective, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pGivenPerspective || !pDBDatabase)
    {
        QM_LOG_ERROR("pPerspective or pDBDatabase is NULL");
        return false;
    }
    if (pDBDatabase->isXMLDatabase())
    {
        QM_LOG_ERROR("XML stores the text boxes within the perspective. This method must not be called for XML.");
        return false;
    }
    // The boxes read before are read again; boxes never stored stay.
    QList<MatrixTextBox*> aListKept;
    for (MatrixTextBox* pTextBox : qAsConst(aListTextBoxes))
    {
        if (pTextBox && pTextBox->getNoteID() > 0)
            delete pTextBox;
        else if (pTextBox)
            aListKept.append(pTextBox);
    }
    // Set before anything is read, so that insertTextBox does not meet pointers to the boxes just
    // freed.
    aListTextBoxes = aListKept;
    const WaitState aWait(tr("Loading text boxes..."));
    const QString strKey = pGivenPerspective->getKey();
    const QString strFormula = QStringLiteral("SELECT FORM = \"fa_MatrixTextBox\" & ") +
                               pDBDatabase->getFieldName(FIELD_PERSPECTIVE_KEY, DATA_SET_TEXT_BOX) +
                               QStringLiteral(" = ") + FormulaText::quote(strKey);
    QVarLengthArray<DataSet*, 256> aDataSets = pDBDatabase->getDocumentsBySearchFormula(strFormula, DATA_SET_TEXT_BOX, -1);
    bool bResult = true;
    for (DataSet* pRecord : aDataSets)
    {
        // Takes over the record, so each way out of this pass frees it.
        std::unique_ptr<DataSet> pDataSet(pRecord);
        if (!pDataSet)
            continue;
        // The cell (-1,-1) means not anchored; loadFromDataSet then sets the row and column from
        // the record. Until the box is released to one of the two lists, this pointer frees it.
        std::unique_ptr<MatrixTextBox> pTextBox(new MatrixTextBox(getOrgaDB(), this, Cell(-1, -1)));
        bResult = pTextBox->loadFromDataSet(pDataSet.get()) && bResult;
        if (pTextBox->isValid())
        {
            insertTextBox(pTextBox.release());
            continue;
        }
        if (isAnEmptyBoxOf(pDataSet.get(), strKey))
        {
            // An empty box of this perspective: the next save deletes its document.
            pTextBox->setDeleted();
            // setDeleted lets go of the matrix before it marks the box, so reading does not mark
            // the matrix as changed. The box keeps the note ID by which saveTextBoxes finds the
            // document.
            aListDeletedTextBoxes.append(pTextBox.release());
            continue;
        }
        QM_LOG_WARN(QStringLiteral("A record of the text box search is not an empty box of the perspective '%1' and "
                                   "is left alone. Note ID: %2")
                        .arg(strKey)
                        .arg(pDataSet->getNoteID()));
    }
    return bResult;
    QM_GUARD_END(false)
}

// Removes the box documents but keeps the current boxes in memory. Only the boxes already deleted
// are freed, once their documents are gone. XML has no documents to remove, since the boxes lie
// inside the perspective's record.
bool Matrix::deleteAllTextBoxes(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    if (pDBDatabase->isXMLDatabase())
        return true;
    const WaitState aWait(tr("Deleting text boxes..."));
    bool bResult = true;
    for (MatrixTextBox* pTextBox : qAsConst(aListTextBoxes))
    {
        if (!pTextBox || pTextBox->getNoteID() == 0 || pTextBox->getNoteID() == -1)
            continue;
        // Without a note ID the box counts as never stored: the next saveTextBoxes writes it as a
        // new document even if it is unchanged. After a failure the ID stays, as the document
        // still exists.
        if (pDBDatabase->deleteDocumentByNoteID(pTextBox->getNoteID()))
            pTextBox->setNoteID(-1);
        else
            bResult = false;
    }
    const QList<MatrixTextBox*> aListDeleted = aListDeletedTextBoxes;
    for (MatrixTextBox* pTextBox : aListDeleted)
    {
        if (!pTextBox)
            continue;
        if (pTextBox->getNoteID() != -1)
        {
            if (!pDBDatabase->deleteDocumentByNoteID(pTextBox->getNoteID()))
            {
                bResult = false;
                continue;
            }
            pTextBox->setNoteID(-1);
        }
        aListDeletedTextBoxes.removeAll(pTextBox);
        delete pTextBox;
    }
    return bResult;
    QM_GUARD_END(false)
}
