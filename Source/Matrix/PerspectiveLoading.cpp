// A perspective read from its stored record.
//
// Reading sets the members directly, never through the setters: a setter
// marks the perspective changed and files it in the collection, which the
// loader does itself once the record is read.

#include "Matrix/Perspective.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "Functions/Functions.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/PerspectiveLoadIndex.h"
#include "Matrix/Perspectives.h"
#include "log4cxx/LogMacros.h"

#include <QDomNodeList>

#include <memory>

namespace
{
// The perspective fields of the catalogue.
enum
{
    // These numbers are repeated in PerspectiveSaving.cpp. Both lists must agree, or a value saved
    // under one number is looked for under another. The updaters have two numbers because
    // loadFromDataSet picks the field by the kind of record.
    FIELD_NAME = 1,
    FIELD_UPDATED_BY_NOTES = 3,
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

// A size below 1 is no size: the default stands in.
int atLeastOne(int iValue, int iDefault)
{
    return iValue < 1 ? iDefault : iValue;
}
} // namespace

// Fills the members from one record and leaves the perspective neither new nor changed. A part
// that fails makes the result false, but the parts after it are still read. The Notes save calls
// this with both flags off to take back what the store added, so the items and text boxes in
// memory stay untouched.
bool Perspective::loadFromDataSet(DataSet* pDataSet, bool bLoadItems, bool bLoadTextBoxes)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    const WaitState aWait(tr("Loading perspective '%1'...").arg(strKey));
    const bool bXML = pDataSet->getInterfaceType() == INTF_XML;
    // Notes keeps its own list of updaters; an XML record keeps the one the
    // saves wrote.
    strListUpdatedBy = bXML ? pDataSet->loadTextList2(FIELD_UPDATED_BY) : pDataSet->loadNamesList(FIELD_UPDATED_BY_NOTES);
    // The first updater counts as the author. A save appends further users at the end of the list,
    // so the first entry stays what it was.
    strAuthor = strListUpdatedBy.isEmpty() ? QString() : strListUpdatedBy.first();
    iNoteID = pDataSet->getNoteID();
    // A record without a note ID of its own, reported as a negative number, may carry one in a
    // field: an XML save writes it there. If that is missing too, -1 stands for "no document".
    if (iNoteID < 0)
        iNoteID = pDataSet->loadNumberFieldInt(FIELD_NOTE_ID, -1);
    strDisplayName = pDataSet->loadTextField(FIELD_NAME);
    strComments = pDataSet->loadTextField(FIELD_COMMENTS);
    strCreatedWhen = pDataSet->loadTextField(FIELD_CREATED_WHEN);
    // A record without a stored date falls back to the date the record itself reports, here and
    // for the last change below.
    if (strCreatedWhen.isEmpty())
        strCreatedWhen = pDataSet->getCurDocCreatedAsString();
    strLastModifiedWhen = pDataSet->loadTextField(FIELD_LAST_MODIFIED_WHEN);
    if (strLastModifiedWhen.isEmpty())
        strLastModifiedWhen = pDataSet->getCurDocLastModifiedAsString();

    bool bResult = true;
    // The counts first: resizing after the cells could cut off cells that
    // lie beyond the column count (a cell lengthens its row, not the count).
    loadMatrixSize(pDataSet);
    if (bLoadItems)
    {
        bResult = loadMatrixItems(pDataSet);
        bItemsLoaded = true;
    }
    // The call stands left of the && so that it runs even when the items failed; the other way
    // round, one failure would leave all later members unread.
    bResult = loadBackgroundBitmap(pDataSet) && bResult;
    // The size was read above, so it is left out here; reading it again would resize the matrix
    // after its cells are in place.
    bResult = loadFormatValues(pDataSet, false) && bResult;
    if (bLoadTextBoxes)
    {
        // An XML record holds its text boxes as elements inside itself, while the other stores
        // keep them apart, so there the matrix asks the database for them.
        if (bXML)
            bResult = loadTextBoxesFromDataSet(qobject_cast<DataSetXML*>(pDataSet)) && bResult;
        else
            bResult = aMatrix.loadTextBoxes(this, pDataSet->getDBDatabase()) && bResult;
    }
    // All values came from storage, so nothing is pending.
    resetNew();
    resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Reads a row or column count and keeps it between 1 and the coordinate limit plus one. With a
// limit of 2000, a stored 2001 is accepted, 2002 is logged and replaced by the default, and 0 or
// -5 becomes 1. The extra one is there because a cell at coordinate 2000, counted from 0, needs
// 2001 rows.
int Perspective::readCount(DataSet* pDataSet, int iFieldID, int iDefault, const char* pszName)
{
    const int iValue = pDataSet->loadNumberFieldInt(iFieldID, iDefault);
    const int iLimit = getCoordinateLimit();
    if (iValue > iLimit + 1)
    {
        QM_LOG_WARN(QStringLiteral("The perspective '%1' stores %2 %3, more than the database can fill; %4 are used.")
                        .arg(strKey)
                        .arg(iValue)
                        .arg(QLatin1String(pszName))
                        .arg(iDefault));
        return iDefault;
    }
    return qMax(1, iValue);
}

// Missing counts give a matrix of 30 rows and 15 columns, the same defaults saveFormatValues
// passes when it writes them.
void Perspective::loadMatrixSize(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    const int iRows = readCount(pDataSet, FIELD_ROWS, 30, "rows");
    const int iColumns = readCount(pDataSet, FIELD_COLUMNS, 15, "columns");
    aMatrix.resize(iRows, iColumns);
    QM_GUARD_END_VOID
}

// The form for reading the format alone: it takes the matrix size along, which loadFromDataSet has
// already set by the time it reads the format.
bool Perspective::loadFormatValues(DataSet* pDataSet)
{
    return loadFormatValues(pDataSet, true);
}

bool Perspective::loadFormatValues(DataSet* pDataSet, bool bWithSize)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    // The defaults are the perspective's own, passed with every read.
    const int iStoredZoom = pDataSet->loadNumberFieldInt(FIELD_ZOOM, 100);
    // A stored 0 is no usable zoom and is read as 100.
    iZoom = iStoredZoom == 0 ? 100 : iStoredZoom;
    iInclination = pDataSet->loadNumberFieldInt(FIELD_INCLINATION, 14);
    // Both ends are allowed: 0 and 100 are kept, while -1 or 101 falls back to 14.
    if (iInclination < 0 || iInclination > 100)
        iInclination = 14;
    // A stored 0 gives 48 here, not 1: atLeastOne answers the default, it does not raise the value
    // to the minimum.
    iVertGridSize = atLeastOne(pDataSet->loadNumberFieldInt(FIELD_VERT_GRID, 48), 48);
    iHorGridSize = atLeastOne(pDataSet->loadNumberFieldInt(FIELD_HOR_GRID, 75), 75);
    iZGridSize = atLeastOne(pDataSet->loadNumberFieldInt(FIELD_Z_GRID, 1), 1);
    iZGridSizeSelected = atLeastOne(pDataSet->loadNumberFieldInt(FIELD_Z_GRID_SELECTED, 10), 10);
    const QString strPen = pDataSet->loadTextField(FIELD_GRID_PEN);
    // saveFormatValues removes the field for the default pen, so an empty text has to mean that
    // pen.
    aGridLinePen = strPen.isEmpty() ? getDefaultGridLinePen() : Functions::getPenFromString(strPen);
    if (bWithSize)
        loadMatrixSize(pDataSet);
    // For all three brushes an empty text stands for the default, as saveFormatValues writes it.
    // The default colours appear in both files and must be changed together, or an empty text
    // would come back as another colour.
    const QString strBkdBrush = pDataSet->loadTextField(FIELD_BKD_BRUSH);
    aBkdBrush = strBkdBrush.isEmpty() ? QBrush(QColor(Qt::lightGray), Qt::SolidPattern)
                                      : Functions::getBrushFromString(strBkdBrush);
    const QString strFillInBrush = pDataSet->loadTextField(FIELD_FILL_IN_BRUSH);
    aFillInBrush = strFillInBrush.isEmpty() ? QBrush(QColor(255, 255, 191, 255), Qt::SolidPattern)
                                            : Functions::getBrushFromString(strFillInBrush);
    const QString strSelectedBrush = pDataSet->loadTextField(FIELD_SELECTED_BRUSH);
    aSelectedCellsBrush = strSelectedBrush.isEmpty() ? QBrush() : Functions::getBrushFromString(strSelectedBrush);
    // The catalogue's default of this switch is 1; the perspective's is false.
    bShowMembersAtCrosspoints = pDataSet->loadNumberFieldBool(FIELD_SHOW_MEMBERS, false);
    return true;
    QM_GUARD_END(false)
}

bool Perspective::loadBackgroundBitmap(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    aBackgroundPixmap = pDataSet->loadPixmap(FIELD_PHOTO, QString());
    // Position and size are stored as texts.
    const QString strPosition = pDataSet->loadTextField(FIELD_POSITION).trimmed();
    // A missing field reads as an empty text, and saveChoice removes the field for "0", so both
    // mean the first choice. The digits must match those in saveBackgroundBitmap.
    if (strPosition.isEmpty() || strPosition == QLatin1String("0"))
        eBackgroundPosition = BP_UPPER_LEFT;
    else if (strPosition == QLatin1String("1"))
        eBackgroundPosition = BP_LOWER_LEFT;
    else if (strPosition == QLatin1String("2"))
        eBackgroundPosition = BP_CENTERED;
    else if (strPosition == QLatin1String("3"))
        eBackgroundPosition = BP_IN_GRID;
    else
    {
        // An unknown value is logged and replaced, but does not make the load fail; the same holds
        // for the size below.
        QM_LOG_WARN(QStringLiteral("Unhandled eBitmapPosition: ") + strPosition +
                    QStringLiteral(". Assuming BP_UPPER_LEFT"));
        eBackgroundPosition = BP_UPPER_LEFT;
    }
    const QString strSize = pDataSet->loadTextField(FIELD_SIZE).trimmed();
    if (strSize.isEmpty() || strSize == QLatin1String("0"))
        eBackgroundSize = BBS_ORIGINAL;
    else if (strSize == QLatin1String("1"))
        eBackgroundSize = BBS_FIT_TO_WINDOW;
    else if (strSize == QLatin1String("2"))
        eBackgroundSize = BBS_MAXIMIZED;
    else
    {
        QM_LOG_WARN(QStringLiteral("Unhandled bitmap size: ") + strSize + QStringLiteral(". Assuming BBS_ORIGINAL"));
        eBackgroundSize = BBS_ORIGINAL;
    }
    bTransparent = pDataSet->loadNumberFieldBool(FIELD_TRANSPARENT, false);
    bPaintEmptyCells = pDataSet->loadNumberFieldBool(FIELD_PAINT_EMPTY_CELLS, true);
    return true;
    QM_GUARD_END(false)
}

bool Perspective::loadTextBoxesFromDataSet(DataSetXML* pDataSetXML)
{
    QM_GUARD_BEGIN
    if (!pDataSetXML)
    {
        QM_LOG_NULL(pDataSetXML);
        return false;
    }
    // The matrix is emptied first, so that reading the same record twice does not double its
    // boxes.
    aMatrix.clearTextBoxes();
    const QDomNodeList aListNodes = pDataSetXML->getSubTags(QStringLiteral("TextBoxes"));
    const QString strTagName = DataSetXML::getTAGTypeName(DATA_SET_TEXT_BOX);
    // One record view, moved from box element to box element; it is made
    // on an element, never without one (that would add a record).
    std::unique_ptr<DataSetXML> pView;
    bool bResult = true;
    for (int i = 0; i < aListNodes.count(); ++i)
    {
        const QDomNode aNode = aListNodes.at(i);
        // The child list can also hold nodes that are not elements, such as comments, and elements
        // of another name; they are passed over.
        if (!aNode.isElement() || aNode.nodeName() != strTagName)
            continue;
        if (!pView)
            pView.reset(new DataSetXML(pDataSetXML->getDBDatabase(), DATA_SET_TEXT_BOX, aNode, QString(), false, false));
        else
            pView->setDomNode(aNode);
        // The box belongs to this pointer until the matrix takes it, so a box skipped below is
        // freed on the way to the next element.
        std::unique_ptr<MatrixTextBox> pTextBox(new MatrixTextBox(pOrgaDB, &aMatrix, Cell(-1, -1)));
        const bool bRead = pTextBox->loadFromDataSet(pView.get());
        if (!pTextBox->isValid())
        {
            // Nothing to show and nothing to keep: the box is left out.
            QM_LOG_WARN(QStringLiteral("A text box of the perspective '%1' holds neither a text nor a picture and "
                                       "is skipped.")
                            .arg(strKey));
            continue;
        }
        // From here the matrix holds the box. One that is valid but was read with an error is
        // still inserted, and only the result turns false; a skipped box leaves the result as it
        // is.
        aMatrix.insertTextBox(pTextBox.release());
        bResult = bRead && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}
