// A text or picture box: reading and writing its record.

#include "Matrix/MatrixTextBox.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "Matrix/Perspective.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <memory>

namespace
{
// The text box fields of the perspective catalogue.
enum
{
    // MatrixStorage.cpp uses 35, 36 and 46 as plain numbers for the same fields, so a change here
    // has to be made there too.
    FIELD_PERSPECTIVE_KEY = 35,
    FIELD_CONTENT = 36,
    FIELD_ROW = 37,
    FIELD_COLUMN = 38,
    FIELD_POS_X = 39,
    FIELD_POS_Y = 40,
    FIELD_WIDTH = 41,
    FIELD_HEIGHT = 42,
    FIELD_TRANSPARENT = 43,
    FIELD_FONT = 44,
    FIELD_BKD_COLOR = 45,
    FIELD_PICTURE = 46,
    FIELD_FONT_COLOR = 47,
    // This field and the next are only read, as a fallback or first source for the IDs;
    // saveIntoDataSet does not write them.
    FIELD_NOTE_ID = 9002,
    FIELD_UNID = 9003
};

// Counterpart of colorFrom: the default becomes an empty text, and an empty text becomes the
// default again. Both have to be given the same default for a field. Comparing rgba values
// includes alpha and ignores whether a colour was built as RGB or HSV.
QString colorText(const QColor& aColor, const QColor& aDefault)
{
    if (aColor.rgba() == aDefault.rgba())
        return QString();
    return Functions::getColorAsString(aColor, QLatin1Char(';'));
}

QColor colorFrom(const QString& strColor, const QColor& aDefault)
{
    if (strColor.isEmpty())
        return aDefault;
    return Functions::getColorFromString(strColor, QLatin1Char(';'));
}
} // namespace

// Fills the box from a record of either kind. The members are set directly and not through the
// setters, so that reading marks neither the box nor its matrix as changed. The matrix and the
// selection stay as they were.
bool MatrixTextBox::loadFromDataSet(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    // The record's own ID comes first, and the stored field is asked only if that is negative. If
    // both fail, the ID stays negative and the box counts as having no document.
    iNoteID = pDataSet->getNoteID();
    if (iNoteID < 0)
        iNoteID = pDataSet->loadNumberFieldInt(FIELD_NOTE_ID, -1);
    // An XML file keeps no note IDs for its boxes: only a Notes document
    // without one is worth a warning.
    if (iNoteID < 0 && pDataSet->getInterfaceType() == INTF_NOTES)
        QM_LOG_WARN("No Note id");
    strUniversalID = pDataSet->loadTextField(FIELD_UNID);
    if (strUniversalID.isEmpty())
        strUniversalID = pDataSet->getDocumentUniversalID();
    strContent = pDataSet->loadTextField(FIELD_CONTENT);
    strPerspectiveKey = pDataSet->loadTextField(FIELD_PERSPECTIVE_KEY);
    // The defaults are the box's own: the catalogue's would anchor a free
    // box to the cell (0,0).
    iRow = pDataSet->loadNumberFieldInt(FIELD_ROW, -1);
    iColumn = pDataSet->loadNumberFieldInt(FIELD_COLUMN, -1);
    iPosX = pDataSet->loadNumberFieldInt(FIELD_POS_X, 0);
    iPosY = pDataSet->loadNumberFieldInt(FIELD_POS_Y, 0);
    // A stored -1 is read as 0, the same value as for a missing coordinate.
    if (iPosX == -1)
        iPosX = 0;
    if (iPosY == -1)
        iPosY = 0;
    iWidth = pDataSet->loadNumberFieldInt(FIELD_WIDTH, 100);
    iHeight = pDataSet->loadNumberFieldInt(FIELD_HEIGHT, 57);
    const QString strFont = pDataSet->loadTextField(FIELD_FONT);
    QFont aReadFont;
    // The text is parsed only if there is one. An empty text stands for the default font, and one
    // that QFont cannot parse gives the default as well.
    aFont = !strFont.isEmpty() && aReadFont.fromString(strFont) ? aReadFont : getStoredDefaultFont();
    aBkdColor = colorFrom(pDataSet->loadTextField(FIELD_BKD_COLOR), getStoredDefaultBkdColor());
    aFontColor = colorFrom(pDataSet->loadTextField(FIELD_FONT_COLOR), getStoredDefaultFontColor());
    // Read from its own field and not derived from the background colour as in setBackgroundColor,
    // so a box can be transparent and still keep an opaque colour.
    bTransparent = pDataSet->loadNumberFieldBool(FIELD_TRANSPARENT, getStoredDefaultIsTransparent());
    aPixmap = pDataSet->loadPixmap(FIELD_PICTURE, QString());
    // The picture now equals the stored one, so the next save of the reopened document need not
    // write it again.
    bPictureChanged = false;
    DirtyMarker::resetDirty();
    resetNew();
    return true;
    QM_GUARD_END(false)
}

// Writes the fields for both kinds of storage: Matrix::saveTextBoxesIntoDataSet calls it for XML,
// save for a document. A field that fails makes the result false, but the others are still written
// and the tag is closed. Storing the record itself is left to the caller.
bool MatrixTextBox::saveIntoDataSet(DBDatabase* pDBDatabase, Perspective* pPerspective, OrganizationDB* pGivenOrgaDB,
                                    DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    // Nothing has been opened if this fails, so there is no tag to close.
    if (!pDataSet->openSubTag(QStringLiteral("TextBox"), true, true))
        return false;
    DBDatabase* pDatabase = pDBDatabase ? pDBDatabase : pDataSet->getDBDatabase();
    bool bResult = true;
    if (pGivenOrgaDB && pGivenOrgaDB->isRegularBriselOrganizationDB())
        bResult = pDataSet->saveTextField(DBDatabase::FIELD_ID_SOURCE_DB,
                                          pGivenOrgaDB->getSourceDBField().join(QLatin1Char(';'))) &&
                  bResult;
    // loadTextBoxes finds a document only by this key. Without a perspective it is written empty.
    bResult = pDataSet->saveTextField(FIELD_PERSPECTIVE_KEY, pPerspective ? pPerspective->getKey() : QString()) &&
              bResult;
    bResult = pDataSet->saveTextField(FIELD_CONTENT, strContent) && bResult;
    // The last argument repeats the default that loadFromDataSet uses for the same field: -1 for
    // the cell, 0 for the position, 100 x 57 for the size. Each pair has to change together, or a
    // value left out as default would read back as a different one.
    bResult = pDataSet->saveNumberFieldInt(FIELD_ROW, iRow, -1) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_COLUMN, iColumn, -1) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_POS_X, iPosX, 0) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_POS_Y, iPosY, 0) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_WIDTH, iWidth, 100) && bResult;
    bResult = pDataSet->saveNumberFieldInt(FIELD_HEIGHT, iHeight, 57) && bResult;
    bResult = pDataSet->saveNumberFieldBool(FIELD_TRANSPARENT, bTransparent, getStoredDefaultIsTransparent()) &&
              bResult;
    // "New" is the record's: an XML record is new at every save, so the
    // picture is written each time there.
    if (bPictureChanged || pDataSet->isNew())
    {
        const bool bXML = pDataSet->getInterfaceType() == INTF_XML;
        // In XML a box without a picture writes no picture at all. In a document the empty picture
        // is passed on too.
        if (!(bXML && aPixmap.isNull()))
        {
            FieldDef* pFieldDefAttach =
                pDatabase ? pDatabase->getFieldDef(FIELD_PICTURE, pDataSet->getDataSetType()) : nullptr;
            if (!pFieldDefAttach)
            {
                // The box counts as not fully saved, but its font and colours are still written.
                QM_LOG_ERROR("pFieldDefAttach is NULL");
                bResult = false;
            }
            else
            {
                bResult = pDataSet->savePixmap(nullptr, pFieldDefAttach, QString(), QString(),
                                               QStringLiteral("picture.jpg"), aPixmap) &&
                          bResult;
            }
        }
    }
    const QFont aDefaultFont = getStoredDefaultFont();
    // Fonts are compared by the text that would be stored, so two fonts with the same text count
    // as equal.
    bResult = pDataSet->saveTextField(FIELD_FONT,
                                      aFont.toString() == aDefaultFont.toString() ? QString() : aFont.toString()) &&
              bResult;
    bResult = pDataSet->saveTextField(FIELD_BKD_COLOR, colorText(aBkdColor, getStoredDefaultBkdColor())) && bResult;
    bResult = pDataSet->saveTextField(FIELD_FONT_COLOR, colorText(aFontColor, getStoredDefaultFontColor())) && bResult;
    pDataSet->closeSubTag(QStringLiteral("TextBox"));
    // An export leaves the open database's boxes as they are.
    if (!(pPerspective && pPerspective->isExporting()))
    {
        // For a document this comes before the record is stored, so save marks the box again if
        // storing fails. The picture mark is left as it is; save clears it once the document is
        // written.
        DirtyMarker::resetDirty();
        resetNew();
    }
    return bResult;
    QM_GUARD_END(false)
}

// Reopens the box's document by its note ID, or creates one, fills it through saveIntoDataSet and
// stores it. On success the box takes over the document's IDs and loses its marks.
bool MatrixTextBox::save(DBDatabase* pDBDatabase, DBTable* pDBTable, Perspective* pPerspective,
                         OrganizationDB* pGivenOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    std::unique_ptr<DataSet> pDataSet;
    if (iNoteID > 0 && !pDBDatabase->isXMLDatabase())
    {
        pDataSet.reset(pDBDatabase->openNoteByNoteID(iNoteID, DATA_SET_TEXT_BOX));
        // A document that opens but is not valid ends the save instead of leading to a second
        // document. The box keeps its note ID and its marks.
        if (pDataSet && !pDataSet->isValid())
        {
            QM_LOG_ERROR(QStringLiteral("IBM Notes document seems to be corrupt. Note ID: %1").arg(iNoteID));
            return false;
        }
    }
    // Reached by a box without a note ID, and also when the document could not be opened; the box
    // is then written to a new document.
    if (!pDataSet)
        pDataSet.reset(pDBDatabase->createDataSet(pDBTable, DATA_SET_TEXT_BOX, QStringLiteral("fa_MatrixTextBox")));
    if (!pDataSet)
        return false;
    // The record is stored only if all its fields were written, so a half-filled one does not
    // replace the document. The box has to be marked again because saveIntoDataSet may already
    // have cleared its marks.
    if (!saveIntoDataSet(pDBDatabase, pPerspective, pGivenOrgaDB, pDataSet.get()) || !pDataSet->save())
    {
        // The document does not hold the box: it stays changed.
        DirtyMarker::setDirty();
        return false;
    }
    // Read after storing, so that a new document's ID is known. With it the next save reopens this
    // document instead of creating another, and saveTextBoxes can skip the box while it is
    // unchanged.
    iNoteID = pDataSet->getNoteID();
    if (strUniversalID.isEmpty())
        strUniversalID = pDataSet->getDocumentUniversalID();
    // The document holds the picture now: the next save leaves it alone.
    bPictureChanged = false;
    DirtyMarker::resetDirty();
    resetNew();
    return true;
    QM_GUARD_END(false)
}
