#pragma once
// One saved layout of the perspective matrix of a database: its name and
// stored key, author, updaters and dates, the matrix of cells and boxes,
// the highlight filter, the format values and the background picture. It
// reads itself from one stored record and writes itself back: in an IBM
// Notes database a document of form "fa_MatrixPerspective" (its boxes are
// documents of their own), in an XML file a "Perspective" record of the
// table "Perspectives" that holds its boxes too.
//
// It belongs to one database and lives in that database's Perspectives
// collection, which owns it.

#include "DirtyMarker/DirtyMarker.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixFilter.h"

#include <QBrush>
#include <QObject>
#include <QPen>
#include <QPixmap>
#include <QString>
#include <QStringList>

class DataSet;
class DataSetXML;
class DBDatabase;
class DBTable;
class MatrixGraphWorkspace;
class MatrixTextBox;
class OrganizationDB;
class Perspectives;
class PerspectiveLoadIndex;

enum BACKGROUND_BMP_POSITIONS : int
{
    BP_UPPER_LEFT = 0,
    BP_LOWER_LEFT = 1,
    BP_CENTERED = 2,
    // Stretched over the grid plane.
    BP_IN_GRID = 3
};

enum BACKGROUND_BMP_SIZES : int
{
    BBS_ORIGINAL = 0,
    BBS_FIT_TO_WINDOW = 1,
    BBS_MAXIMIZED = 2
};

class Perspective : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // A new perspective carries the new mark; a loaded one is made with an
    // empty display name and its stored key, then filled by loadFromDataSet.
    Perspective(OrganizationDB* pOrgaDB, const QString& strDisplayName, const QString& strKey);
    ~Perspective() override;

    // ---- identity ----
    QString getDisplayName() const { return strDisplayName; }
    // Refuses a name another perspective of the database carries (case
    // ignored) with a message; tells the navigator.
    bool setDisplayName(const QString& strName);
    QString getKey() const { return strKey; }
    // The first of the updating users.
    QString getAuthor(bool bUnused = false) const;
    // Everybody who saved the perspective, first the author.
    QStringList getUpdatedBy() const { return strListUpdatedBy; }
    bool isValid() const { return bValid; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    Perspectives* getPerspectives() const;
    // A key no perspective of the database carries (case ignored): the name,
    // the time and the user joined by '#', then "#2", "#3" ... when taken.
    QString computeKey(DBDatabase* pDBDatabase) const;
    // The key as it is made from a text: umlauts and "ß" spelt out, every
    // other character kept.
    static QString rewriteForKey(const QString& strText);
    int getNoteID() const { return iNoteID; }
    void setNoteID(int iNewNoteID) { iNoteID = iNewNoteID; }
    QString getComments() const { return strComments; }
    void setComments(const QString& strNewComments);
    QString getCreatedWhen() const { return strCreatedWhen; }
    QString getLastModifiedWhen() const { return strLastModifiedWhen; }
    bool areItemsLoaded() const { return bItemsLoaded; }

    // ---- matrix, filter, workspace ----
    Matrix* getMatrix() { return &aMatrix; }
    const Matrix* getMatrix() const { return &aMatrix; }
    MatrixFilter* getFilter() { return &aFilter; }
    const MatrixFilter* getFilter() const { return &aFilter; }
    // The workspace that shows the perspective; null while none does. Not owned.
    MatrixGraphWorkspace* getMatrixGraphWorkspace() const { return pMatrixGraphWorkspace; }
    void setMatrixGraphWorkspace(MatrixGraphWorkspace* pWorkspace) { pMatrixGraphWorkspace = pWorkspace; }
    bool addTextBox(MatrixTextBox* pTextBox);
    // The last row (column) that holds an item, counted from 0; 0 when none.
    int getOptRowCount() const;
    int getOptColumnCount() const;

    // ---- format values (each setter marks the perspective changed) ----
    // A zoom stored as 0 reads as 100.
    int getZoom() const { return iZoom > 0 ? iZoom : 100; }
    void setZoom(int iNewZoom);
    int getInclination() const { return iInclination; }
    void setInclination(int iNewInclination);
    int getVertGridSize() const { return iVertGridSize; }
    void setVertGridSize(int iSize);
    int getHorGridSize() const { return iHorGridSize; }
    void setHorGridSize(int iSize);
    int getZGridSize() const { return iZGridSize; }
    void setZGridSize(int iSize);
    int getZGridSizeSelected() const { return iZGridSizeSelected; }
    void setZGridSizeSelected(int iSize);
    QBrush getBkdBrush() const { return aBkdBrush; }
    void setBkdBrush(const QBrush& aBrush);
    // The fill-in brush of the cells.
    QBrush getBrush() const { return aFillInBrush; }
    void setBrush(const QBrush& aBrush);
    QBrush getSelectedItemsBrush() const { return aSelectedCellsBrush; }
    void setSelectedItemsBrush(const QBrush& aBrush);
    QPen getGridLinePen() const { return aGridLinePen; }
    void setGridLinePen(const QPen& aPen);
    static QPen getDefaultGridLinePen();
    // No line style, or width 0.
    bool getHideGridLines() const;
    bool isShowMembersAtCrosspoints() const { return bShowMembersAtCrosspoints; }
    void setShowMembersAtCrosspoints(bool bShow);
    bool isPaintEmptyCells() const { return bPaintEmptyCells; }
    void setPaintEmptyCells(bool bPaint);
    // The background picture's "Grid is transparent" option.
    bool isTransparent() const { return bTransparent; }
    // That option, or a grid pen without line style.
    bool isGridTransparent() const;
    bool setRowCount(int iRows);
    bool setColumnCount(int iColumns);
    int getRowCount() const { return aMatrix.getRowCount(); }
    int getColumnCount() const { return aMatrix.getColumnCount(); }
    QPixmap getBackgroundPixmap() const { return aBackgroundPixmap; }
    BACKGROUND_BMP_POSITIONS getBackgroundPixmapPosition() const { return eBackgroundPosition; }
    BACKGROUND_BMP_SIZES getBackgroundPixmapSize() const { return eBackgroundSize; }
    // The picture with its position and size, and the grid-transparent flag.
    bool setBackgroundPixmap(BACKGROUND_BMP_POSITIONS ePosition, BACKGROUND_BMP_SIZES eSize, const QPixmap& aPixmap,
                             bool bGridTransparent);
    bool isSaveFormatValues() const { return bSaveFormatValues; }
    void setSaveFormatValues(bool bSave) { bSaveFormatValues = bSave; }

    // ---- loading (PerspectiveLoading.cpp) ----
    bool loadFromDataSet(DataSet* pDataSet, bool bLoadItems, bool bLoadTextBoxes);
    bool loadFormatValues(DataSet* pDataSet);
    bool loadBackgroundBitmap(DataSet* pDataSet);
    // The position lists; an entry that cannot be read is skipped with a
    // warning (PerspectiveCells.cpp).
    bool loadMatrixItems(DataSet* pDataSet);
    bool loadMatrixItem(const QString& strEncodedItem);
    bool loadTextBoxesFromDataSet(DataSetXML* pDataSetXML);

    // ---- saving (PerspectiveSaving.cpp) ----
    // With bExport the record goes to another store (an export): the
    // perspective itself stays as it is, marks, dates and updaters included.
    bool save(DBDatabase* pDBDatabase, DBTable* pDBTable, bool bSaveAll, bool bExport);
    bool savePerspectiveSettingsDocument(DBDatabase* pDBDatabase, DBTable* pDBTable);
    bool saveAllInOneDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable);
    DataSet* getOrCreateMainDataSet(DBDatabase* pDBDatabase, DBTable* pDBTable, bool bUseExisting);
    bool saveMainValues(DBDatabase* pDBDatabase, DataSet* pDataSet);
    bool saveFormatValues(DataSet* pDataSet);
    bool saveBackgroundBitmap(DataSet* pDataSet);
    bool saveItemPositions(DataSet* pDataSet);
    bool saveTextBoxes(DBDatabase* pDBDatabase);
    // True while an export writes the perspective.
    bool isExporting() const { return bExporting; }
    // A stored key that another record carried already: the perspective
    // gets a fresh one at its next save.
    void forgetKey() { strKey.clear(); }

    // ---- deleting (PerspectiveSaving.cpp) ----
    // In Notes asks, then removes the stored documents at once; in XML the
    // next save leaves the perspective out. False keeps the perspective.
    bool doDelete();
    bool deletePerspectiveSettingsDocument(DBDatabase* pDBDatabase);

    // ---- marks ----
    // Its own mark, the matrix's or the filter's.
    bool isDirty() const override;
    // Back into the collection (unless deleted) and the database told.
    void setDirty() override;
    void resetDirty() override;
    void resetNew() override;

private:
    // Rows and columns of the record, applied before the cells are read.
    void loadMatrixSize(DataSet* pDataSet);
    bool loadFormatValues(DataSet* pDataSet, bool bWithSize);
    int readCount(DataSet* pDataSet, int iFieldID, int iDefault, const char* pszName);
    // The largest row or column a stored cell may name.
    int getCoordinateLimit() const;
    // The current user as the database's back end gives it.
    static QString currentUserName(DBDatabase* pDBDatabase);
    // Whether the save writes a new state (new or changed, not an export):
    // then the dates and updaters move on.
    bool isWritingNewState() const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QString strDisplayName;
    int iNoteID = -1;
    QString strKey;
    QString strComments;
    bool bValid = false;
    Matrix aMatrix;
    MatrixFilter aFilter;
    QString strAuthor;
    QStringList strListUpdatedBy;
    QString strCreatedWhen;
    QString strLastModifiedWhen;
    bool bItemsLoaded = false;
    bool bSaveFormatValues = false;
    int iZoom = 100;
    int iInclination = 14;
    int iVertGridSize = 48;
    int iHorGridSize = 75;
    int iZGridSize = 1;
    int iZGridSizeSelected = 10;
    QBrush aBkdBrush;
    QBrush aFillInBrush;
    QBrush aSelectedCellsBrush;
    QPen aGridLinePen;
    bool bShowMembersAtCrosspoints = false;
    bool bTransparent = false;
    bool bPaintEmptyCells = true;
    QPixmap aBackgroundPixmap;
    BACKGROUND_BMP_POSITIONS eBackgroundPosition = BP_UPPER_LEFT;
    BACKGROUND_BMP_SIZES eBackgroundSize = BBS_ORIGINAL;
    MatrixGraphWorkspace* pMatrixGraphWorkspace = nullptr;
    // Set while an export writes the perspective.
    bool bExporting = false;
    // While the position lists are read: the index the collection gives,
    // else one of the perspective's own.
    const PerspectiveLoadIndex* pLoadIndex = nullptr;
};
