// A perspective written to its stored record, and deleted from storage.

#include "Matrix/Perspective.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgEditPerspectiveName.h"
#include "Functions/Functions.h"
#include "Matrix/Perspectives.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "log4cxx/LogMacros.h"

#include <memory>

namespace
{
// The same numbers as in PerspectiveLoading.cpp, with the form and the key added. The updaters
// field that Notes keeps by itself is not listed, since it is read but not written here.
enum
{
    FIELD_FORM = 0,
    FIELD_NAME = 1,
    FIELD_KEY = 2,
    FIELD_UPDATED_BY = 4,
    FIELD_COMMENTS = 5,
    FIELD_CREATED_WHEN = 6,
    FIELD_LAST_MODIFIED_WHEN = 7,
    FIELD_ZOOM = 8,
    FIELD_SHOW_MEMBERS = 9,
    FIELD_PHOTO = 10,
    FIELD_POSITION = 11,
    FIELD_SIZE = 12,
    FIELD_TRANSPARENT = 13,
    FIELD_PAINT_EMPTY_CELLS = 14,
    FIELD_INCLINATION = 15,
    FIELD_VERT_GRID = 16,
    FIELD_HOR_GRID = 17,
    FIELD_Z_GRID = 18,
    FIELD_Z_GRID_SELECTED = 19,
    FIELD_GRID_PEN = 20,
    FIELD_ROWS = 21,
    FIELD_COLUMNS = 22,
    FIELD_BKD_BRUSH = 23,
    FIELD_FILL_IN_BRUSH = 24,
    FIELD_SELECTED_BRUSH = 25,
    FIELD_NOTE_ID = 9002
};

// Names the form both for documents made anew and for existing ones, which get it written again
// when they are opened.
const QString& formName()
{
    static const QString strForm = QStringLiteral("fa_MatrixPerspective");
    return strForm;
}

// Tells whether a brush is the plain default that may be stored as an empty text. A pattern or
// gradient of the same colour does not count. The alpha plays no part in the comparison, because
// rgb() answers an opaque value.
bool isSolid(const QBrush& aBrush, const QColor& aColor)
{
    return aBrush.style() == Qt::SolidPattern && aBrush.color().rgb() == aColor.rgb();
}

// Position and size are written as texts; the first value of each is
// left out in the two back ends that read a missing field as it.
bool saveChoice(DataSet* pDataSet, int iFieldID, const QString& strValue)
{
    // For example, "0" removes the field from an XML record, while "2" is written as text. Any
    // other back end gets the "0" written out.
    const INTERFACE_TYPE eType = pDataSet->getInterfaceType();
    if (strValue == QLatin1String("0") && (eType == INTF_NOTES || eType == INTF_XML))
        return pDataSet->deleteField(iFieldID);
    return pDataSet->saveTextField(iFieldID, strValue);
}
} // namespace

// Decides whether a save moves the updaters and dates on. It is false for an export, even of a
// changed perspective, and for an unchanged one written only because everything is.
bool Perspective::isWritingNewState() const
{
    return !bExporting && (isNew() || isDirty());
}

// Writes the perspective, or removes its documents if it is marked deleted, in the way the target
// database needs: several documents for Notes, one record for XML. The new and changed marks are
// cleared only after a successful save that is no export. False also comes back when the user
// cancels the name dialog.
bool Perspective::save(DBDatabase* pDBDatabase, DBTable* pDBTable, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_ERROR("pDBDatabase is NULL");
        return false;
    }
    // Nothing is pending, which counts as success. A full save and an export go on regardless,
    // because their target needs the unchanged perspectives too.
    if (!bSaveAll && !bExport && !isDirty() && !isNew())
        return true;
    // saveMainValues writes the grid, pen, brushes and matrix size only for a new perspective or
    // with this flag. A full save writes records anew, and without the flag they would lack those
    // values.
    if (bSaveAll)
        bSaveFormatValues = true;
    if (isDeleted() && !isDirty())
    {
        // Its documents go; once they are gone nothing is left to delete.
        bool bResult = deletePerspectiveSettingsDocument(pDBDatabase);
        // The boxes are deleted even if the settings document could not be, and either failure
        // shows in the result.
        bResult = aMatrix.deleteAllTextBoxes(pDBDatabase) && bResult;
        // The deleted mark stays: a deleted perspective never returns to
        // the collection, whatever changes it later.
        if (bResult)
            resetDirty();
        return bResult;
    }
    // A perspective is not stored without a name, so the dialog returns until one is given.
    // Cancelling leaves before anything is written.
    while (strDisplayName.isEmpty())
    {
        // The wait state ends first, since the dialog needs the user's input.
        AppWin::endWait();
        DlgEditPerspectiveName aDialog(pAppWin, QString(), getPerspectives(), this);
        const int iAnswer = aDialog.exec();
        if (iAnswer == 0 || iAnswer == QMessageBox::Cancel)
            return false;
        setDisplayName(aDialog.getName());
    }
    // Read by isWritingNewState and saveMainValues while the record is written. It has to be
    // switched off again after the switch, or the next ordinary save would keep the old dates and
    // updaters.
    bExporting = bExport;
    bool bResult = false;
    switch (pDBDatabase->getInterfaceType())
    {
    case INTF_NOTES:
        // The boxes have documents of their own and are written only once the perspective's
        // document is stored.
        bResult = savePerspectiveSettingsDocument(pDBDatabase, pDBTable);
        if (bResult)
            bResult = saveTextBoxes(pDBDatabase);
        break;
    case INTF_XML:
        bResult = saveAllInOneDataSet(pDBDatabase, pDBTable);
        break;
    default:
        // The result stays false, so a perspective sent to an unknown store keeps its marks and is
        // still pending.
        QM_LOG_WARN(QStringLiteral("Unhandled INTF_xxx: ") + QString::number(pDBDatabase->getInterfaceType()));
        break;
    }
    bExporting = false;
    // A perspective that is not stored stays changed; an export leaves the
    // perspective as it was.
    if (bResult && !bExport)
    {
        resetDirty();
        resetNew();
    }
    return bResult;
    QM_GUARD_END(false)
}

// Answers the record to write into, owned by the caller, or null if there is none. An existing
// document is reopened only if the caller asks for it, the database is not XML, and the
// perspective is stored and has a note ID; otherwise a record is created.
DataSet* Perspective::getOrCreateMainDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable, bool bUseExisting)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return nullptr;
    }
    if (bUseExisting && !pDBDatabase->isXMLDatabase() && !isNew() && iNoteID != -1)
    {
        std::unique_ptr<DataSet> pDataSet(pDBDatabase->openNoteByNoteID(iNoteID, DATA_SET_PERSPECTIVE));
        if (pDataSet)
        {
            // A document that opens but is corrupt ends the save, so no second document appears
            // beside it. One that cannot be opened at all is replaced by a new one further down.
            if (!pDataSet->isValid())
            {
                QM_LOG_ERROR(QStringLiteral("IBM Notes document seems to be corrupt. Note ID: %1").arg(iNoteID));
                return nullptr;
            }
            pDataSet->saveTextField(FIELD_FORM, formName());
            return pDataSet.release();
        }
    }
    // Notes documents are created without a table; XML records in the
    // table the collection keeps open.
    return pDBDatabase->createDataSet(pDBTable, DATA_SET_PERSPECTIVE, formName());
    QM_GUARD_END(nullptr)
}

// The Notes way of saving: open or create the document, fill it, store it, then read it back.
bool Perspective::savePerspectiveSettingsDocument(DBDatabase* pDBDatabase, DBTable* pDBTable)
{
    QM_GUARD_BEGIN
    std::unique_ptr<DataSet> pDataSet(getOrCreateMainDataSet(pDBDatabase, pDBTable, !isNew()));
    if (!pDataSet)
        return false;
    bool bResult = saveMainValues(pDBDatabase, pDataSet.get());
    // The document is stored only if all values went in; a half-filled one is dropped with the
    // pointer.
    bResult = bResult && pDataSet->save();
    if (bResult)
    {
        // What Notes itself keeps (the updaters, the note ID) comes back
        // with the main values.
        loadFromDataSet(pDataSet.get(), false, false);
        // A document created in this save has its ID now. Keeping it lets the next save reopen
        // that document instead of creating another.
        iNoteID = pDataSet->getNoteID();
    }
    return bResult;
    QM_GUARD_END(false)
}

// The XML way of saving: the main values and the text boxes go into one record, which is always
// created anew.
bool Perspective::saveAllInOneDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    if (!pDBDatabase->isXMLDatabase())
    {
        QM_LOG_WARN(QStringLiteral("INTF_xxx is not xml: ") + QString::number(pDBDatabase->getInterfaceType()));
        return false;
    }
    std::unique_ptr<DataSet> pDataSet(getOrCreateMainDataSet(pDBDatabase, pDBTable, false));
    if (!pDataSet)
        return false;
    bool bResult = saveMainValues(pDBDatabase, pDataSet.get());
    // A record without its boxes would be a file that lost them.
    bResult = aMatrix.saveTextBoxesIntoDataSet(this, pDBDatabase, pOrgaDB, pDataSet.get()) && bResult;
    // Unlike the Notes way, the record is stored even if a value or a box failed; the false result
    // then tells the caller.
    bResult = pDataSet->save() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Writes everything but the text boxes, for both ways of saving. The order matters in places: the
// updaters are brought up to date before the author is taken from them, and the key exists before
// it is written. A field that fails does not stop the ones after it.
bool Perspective::saveMainValues(DBDatabase* pDBDatabase, DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase || !pDataSet)
    {
        QM_LOG_ERROR("pDBDatabase or pDataSet is NULL");
        return false;
    }
    bool bResult = true;
    // The key is computed once and then kept, so later saves write the perspective under the same
    // one.
    if (strKey.isEmpty())
        strKey = computeKey(pDBDatabase);
    bResult = pDataSet->saveTextField(FIELD_KEY, strKey) && bResult;
    const INTERFACE_TYPE eType = pDBDatabase->getInterfaceType();
    switch (eType)
    {
    case INTF_XML:
        // Keeps the Notes ID in the XML record, where loadFromDataSet finds it again if the record
        // reports none of its own.
        bResult = pDataSet->saveNumberFieldInt(FIELD_NOTE_ID, iNoteID, -1) && bResult;
        break;
    case INTF_NOTES:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled INTF_xxx: ") + QString::number(eType));
        break;
    }
    bResult = pDataSet->saveTextField(FIELD_NAME, strDisplayName) && bResult;
    bResult = pDataSet->saveTextField(FIELD_COMMENTS, strComments) && bResult;
    if (pOrgaDB && pOrgaDB->isRegularBriselOrganizationDB())
        bResult = pDataSet->saveTextField(DBDatabase::FIELD_ID_SOURCE_DB,
                                          pOrgaDB->getSourceDBField().join(QLatin1Char(';'))) &&
                  bResult;
    // Only a new or changed perspective moves on: one written because the
    // whole file is written again keeps its updaters and dates, so that an
    // unchanged file is saved as the same bytes.
    const bool bNewState = isWritingNewState();
    const QString strUser = currentUserName(pDBDatabase);
    if (eType == INTF_XML)
    {
        // A user is added once, at the end. With the list "A, B", a save by B changes nothing and
        // one by C gives "A, B, C", so the first name remains the author.
        if (bNewState && !strUser.isEmpty() && !strListUpdatedBy.contains(strUser))
            strListUpdatedBy.append(strUser);
        bResult = pDataSet->saveTextList(FIELD_UPDATED_BY, QStringLiteral("Name"), strListUpdatedBy, false) && bResult;
    }
    bResult = saveBackgroundBitmap(pDataSet) && bResult;
    bResult = saveItemPositions(pDataSet) && bResult;
    // Left out for a stored perspective whose format is not flagged for saving. A reopened
    // document then keeps the format values it has.
    if (bSaveFormatValues || isNew())
        bResult = saveFormatValues(pDataSet) && bResult;
    // An author already known is not replaced. An empty list, as for a new Notes document, makes
    // the current user the author; an export leaves the member alone.
    if (strAuthor.isEmpty() && !bExporting)
        strAuthor = strListUpdatedBy.isEmpty() ? strUser : strListUpdatedBy.first();
    // Only a new perspective gets a creation time. A stored one without a date is written with an
    // empty text, for which loading takes the record's own date.
    if (bNewState && strCreatedWhen.isEmpty() && isNew())
        strCreatedWhen = Functions::getCurrentTimeDate();
    bResult = pDataSet->saveTextField(FIELD_CREATED_WHEN, strCreatedWhen) && bResult;
    if (bNewState)
        strLastModifiedWhen = Functions::getCurrentTimeDate();
    bResult = pDataSet->saveTextField(FIELD_LAST_MODIFIED_WHEN, strLastModifiedWhen) && bResult;
    // The zoom and the switch below are written with every save, although loadFormatValues reads
    // them together with the format.
    bResult = pDataSet->saveNumberFieldInt(FIELD_ZOOM, getZoom(), 100) && bResult;
    // The catalogue's default of this switch is 1; the perspective's is false.
    bResult = pDataSet->saveNumberFieldBool(FIELD_SHOW_MEMBERS, bShowMembersAtCrosspoints, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Each default passed here is the one loadFormatValues passes for the same field. They have to be
// changed in both places, or a value left out on saving would come back as a different one.
bool Perspective::saveFormatValues(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    bool bResult = true;
    bResult = pDataSet->saveNumberFieldInt(FIELD_INCLINATION, iInclination, 14) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_VERT_GRID, iVertGridSize, 48) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_HOR_GRID, iHorGridSize, 75) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_Z_GRID, iZGridSize, 1) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_Z_GRID_SELECTED, iZGridSizeSelected, 10) && bResult;
    const INTERFACE_TYPE eType = pDataSet->getInterfaceType();
    // The default pen is stored as no field at all in these two back ends and written out in the
    // others; loading turns an empty text back into the default pen.
    if (aGridLinePen == getDefaultGridLinePen() && (eType == INTF_NOTES || eType == INTF_XML))
        bResult = pDataSet->deleteField(FIELD_GRID_PEN) && bResult;
    else
        bResult = pDataSet->saveTextField(FIELD_GRID_PEN, Functions::getPenAsString(aGridLinePen)) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_ROWS, aMatrix.getRowCount(), 30) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_COLUMNS, aMatrix.getColumnCount(), 15) && bResult;
    bResult = pDataSet->saveTextField(FIELD_BKD_BRUSH, isSolid(aBkdBrush, QColor(Qt::lightGray))
                                                           ? QString()
                                                           : Functions::getBrushAsString(aBkdBrush)) &&
              bResult;
    bResult = pDataSet->saveTextField(FIELD_FILL_IN_BRUSH, isSolid(aFillInBrush, QColor(255, 255, 191))
                                                               ? QString()
                                                               : Functions::getBrushAsString(aFillInBrush)) &&
              bResult;
    // No brush is the default for selected cells, so its style alone decides and the colour does
    // not matter.
    bResult = pDataSet->saveTextField(FIELD_SELECTED_BRUSH, aSelectedCellsBrush.style() == Qt::NoBrush
                                                                ? QString()
                                                                : Functions::getBrushAsString(aSelectedCellsBrush)) &&
              bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Writes the picture, if there is one, and how it is placed. Without a picture the placement is
// still written.
bool Perspective::saveBackgroundBitmap(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    bool bResult = true;
    if (!aBackgroundPixmap.isNull())
    {
        // Without the field's definition the picture cannot be written, and the method ends before
        // the position and size.
        FieldDef* pFieldDef = pDataSet->getFieldDef(FIELD_PHOTO);
        if (!pFieldDef)
        {
            QM_LOG_ERROR("field def not found");
            return false;
        }
        bResult = pDataSet->savePixmap(nullptr, pFieldDef, QString(), QString(), QString(), aBackgroundPixmap) &&
                  bResult;
    }
    // The first choice has no case of its own: the upper left corner goes through the default
    // branch and keeps "0". The same holds for the original size below.
    QString strPosition = QStringLiteral("0");
    switch (eBackgroundPosition)
    {
    case BP_LOWER_LEFT: strPosition = QStringLiteral("1"); break;
    case BP_CENTERED: strPosition = QStringLiteral("2"); break;
    case BP_IN_GRID: strPosition = QStringLiteral("3"); break;
    default: break;
    }
    bResult = saveChoice(pDataSet, FIELD_POSITION, strPosition) && bResult;
    QString strSize = QStringLiteral("0");
    switch (eBackgroundSize)
    {
    case BBS_FIT_TO_WINDOW: strSize = QStringLiteral("1"); break;
    case BBS_MAXIMIZED: strSize = QStringLiteral("2"); break;
    default: break;
    }
    bResult = saveChoice(pDataSet, FIELD_SIZE, strSize) && bResult;
    bResult = pDataSet->saveNumberFieldBool(FIELD_TRANSPARENT, bTransparent, false) && bResult;
    bResult = pDataSet->saveNumberFieldBool(FIELD_PAINT_EMPTY_CELLS, bPaintEmptyCells, true) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Used on the Notes path alone; the XML path puts the boxes into the perspective's own record.
bool Perspective::saveTextBoxes(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    // Every box that is new or changed; the unchanged ones keep their documents.
    return aMatrix.saveTextBoxes(this, pDBDatabase, pOrgaDB, true);
    QM_GUARD_END(false)
}

// ---- deleting ----

bool Perspective::deletePerspectiveSettingsDocument(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // An XML record has no document to delete, and an ID of -1 means none was stored. Both count
    // as done, so the caller can go on to the text boxes.
    if (pDBDatabase->isXMLDatabase() || iNoteID == -1)
        return true;
    if (!pDBDatabase->deleteDocumentByNoteID(iNoteID))
        return false;
    // Gone: a later save of the deleted entry deletes nothing.
    iNoteID = -1;
    return true;
    QM_GUARD_END(false)
}

// Removes the stored perspective after asking the user. False means refused, declined or failed,
// and Perspectives::deletePerspective then leaves the entry in its list. For XML it answers true
// without asking or marking anything; the caller sets the deleted mark.
bool Perspective::doDelete()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // An XML file is written anew from memory: the next save leaves it out.
    if (pOrgaDB->getInterfaceType() == INTF_XML)
        return true;
    if (pOrgaDB->isDeletingRefused(true))
        return false;
    // The wait state ends before the question is shown, and No is the preselected answer.
    AppWin::endWait();
    if (Prompter::question(nullptr, tr("Delete Perspective?"),
                           tr("This action will delete the perspective '%1' from the underlying database system. "
                              "Are you sure to proceed?")
                               .arg(strDisplayName),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // A connection of its own, as a save makes one.
    DBInterface aDBInterface(pOrgaDB->getInterfaceType());
    if (aDBInterface.hasFailed())
        return false;
    // Declared after the interface, so the database is destroyed before the interface that opened
    // it.
    std::unique_ptr<DBDatabase> pDBDatabase(aDBInterface.openDatabase(
        pOrgaDB->getServer(), pOrgaDB->getPath(false, false), pOrgaDB->getReplicaID(), pOrgaDB->getDBMapper(), true));
    if (!pDBDatabase)
        return false;
    // The perspective's document first: if the store refuses it, the boxes
    // still belong to a stored perspective.
    if (!deletePerspectiveSettingsDocument(pDBDatabase.get()) || !aMatrix.deleteAllTextBoxes(pDBDatabase.get()))
    {
        QM_LOG_ERROR(QStringLiteral("The perspective '%1' could not be deleted from the database; it is kept.")
                         .arg(strDisplayName));
        return false;
    }
    // Told while the object still exists; it is only marked here, and the collection keeps it
    // after the deletion.
    PropertyBoxNotices::objectGone(this);
    setDeleted();
    // The documents are already gone, so no change is left for a later save.
    resetDirty();
    pDBDatabase->close();
    return true;
    QM_GUARD_END(false)
}
