#pragma once
// The grid behind one perspective: rows of cells, each empty or holding one
// MatrixItem (row 0 the X axis, column 0 the Y axis), and the text and
// picture boxes lying on it. It writes its cells into the stored
// perspective as position lists and stores its boxes: in an XML file inside
// the perspective's record, in IBM Notes as documents of their own.
//
// The matrix owns its rows, the item of every cell and the boxes of both
// box lists; a borrowed matrix (a temporary copy sharing another matrix's
// items) owns only its rows. Rows may be longer than the column count (put
// lengthens a row on demand); the column count is what views show and
// storage records. Both counts are at least 1.

#include "DirtyMarker/DirtyMarker.h"
#include "Matrix/Cell.h"
#include "Matrix/CellMapping.h"

#include <QList>
#include <QObject>
#include <QVarLengthArray>
#include <QVector>

#include <functional>

class DataSet;
class Department;
class Item;
class Material;
class Person;
class Role;
class Tag;
class Workgroup;
class DBDatabase;
class MatrixGraphWorkspace;
class MatrixItem;
class MatrixRow;
class MatrixTextBox;
class OrganizationDB;
class Perspective;

class Matrix : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // 30 rows and 15 columns, no cells.
    explicit Matrix(Perspective* pPerspective);
    Matrix(Perspective* pPerspective, int iRows, int iColumns);
    ~Matrix() override;

    OrganizationDB* getOrgaDB() const;
    Perspective* getPerspective() const { return pPerspective; }
    // The workspace that shows the perspective; null while no graph does.
    MatrixGraphWorkspace* getMatrixGraphWorkspace() const;
    // A borrowed matrix leaves items and boxes to the matrix it copies.
    void setBorrowedItems(bool bBorrowed) { bBorrowedItems = bBorrowed; }
    bool isBorrowedItems() const { return bBorrowedItems; }

    // ---- size and cells ----
    // Rows cut off are destroyed with their items; cells beyond a shorter
    // column count are cut off from their rows.
    bool resize(int iRows, int iColumns);
    bool setRowCount(int iRows);
    bool setColumnCount(int iColumns);
    int getRowCount() const { return arrMatrixRows.size(); }
    int getColumnCount() const { return iColumnCount; }
    MatrixItem* get(int iRow, int iColumn) const;
    MatrixItem* get(const Cell& aCell) const;
    // Grows the matrix to take the cell and replaces (destroys) an earlier
    // item there; null empties the cell. A negative coordinate is refused.
    bool put(MatrixItem* pMatrixItem, const Cell& aCell);
    // Empties the cell, destroying its item.
    bool remove(const Cell& aCell);
    bool isEmpty(const Cell& aCell) const;
    // Empties every cell (destroying the items when asked), and the boxes
    // too when asked.
    bool clear(bool bDeleteItems, bool bTextBoxesToo);
    Cell getFocus() const { return aFocusCell; }
    // Stores the cell; a row or column beyond the grid becomes the last one.
    void setFocus(const Cell& aCell);

    // ---- rows and columns (MatrixEditing.cpp) ----
    // Empties a row or column, destroying its items; the cells stay.
    bool clearRow(int iRow);
    bool clearColumn(int iColumn);
    // One empty row (column) more at the place; the later ones move up
    // (right). Both raise the count.
    bool insertNewRow(int iRow);
    bool insertNewColumn(int iColumn);
    // The row's items go, the rows above move down and the count drops.
    bool deleteRow(int iRow);
    // In every row the cell goes and the cells right of it move left; the
    // column count is the caller's.
    bool deleteColumn(int iColumn);

    // ---- copies into a target (MatrixCopies.cpp) ----
    // The same MatrixItem objects are put into the target's mapped cells.
    bool copy(Matrix* pTarget) const;
    // Exchanges the cells (rows, their items and the column count) with
    // pOther without copying one; ownership of the items stays with the
    // matrix's own setting, so a matrix that borrows items takes this one's
    // without owning them.
    bool exchangeCells(Matrix* pOther);
    bool copyItemsInterchangingRowsNColumns(Matrix* pTarget) const;
    // Column c goes to hc - c (row r to hr - r): every item stays within
    // the columns (rows) shown.
    bool copyItemsMirrorVertically(Matrix* pTarget) const;
    bool copyItemsMirrorHorizontally(Matrix* pTarget) const;
    // 90, 180 or 270 degrees; another angle is refused.
    bool copyItemsAndRotate(Matrix* pTarget, int iDegrees) const;

    // The mapping of a turn by 90, 180 or 270 degrees; false (logged) for
    // another angle.
    static bool rotationMapping(int iDegrees, CellMapping* pMapping);
    // Turns or mirrors the grid's own cells. The result is that of moving
    // the cells into an empty borrowing matrix (exchangeCells), giving this
    // one its row and column counts again (interchanged for a quarter turn
    // and the interchange) and copying the items back through the mapping;
    // but every row is read once and let go at once, so a grid of many
    // rows is walked once and no temporary grid is made.
    bool transformCells(CellMapping eMapping);

    // ---- selection and common members (MatrixSelection.cpp) ----
    bool isCellSelected(const Cell& aCell) const;
    bool clearSelection();
    // Each marks the cells whose item passes the test (never unmarks) and
    // answers how many it marked; the first bool has no effect.
    int selectThisPerson(Person* pPerson, bool bUnused);
    int selectThisMaterial(Material* pMaterial, bool bUnused);
    int selectThisDepartment(Department* pDepartment, bool bUnused, bool bAlsoMembers);
    int selectThisWorkgroup(Workgroup* pWorkgroup, bool bUnused, bool bAlsoMembers);
    int selectThisRole(Role* pRole, bool bUnused, bool bAlsoMembers);
    int selectThisTag(Tag* pTag, bool bUnused, bool bAlsoTagged);
    int selectWhere(const std::function<bool(const MatrixItem*)>& rTest);
    // The marked cells that are neither keyword nor category cells.
    int countSelectedObjects(bool bUnused) const;
    // The organisation items both axis items stand for, in the first one's
    // order; tags, countries and languages need the database.
    int countCommonMembers(MatrixItem* pItem1, MatrixItem* pItem2, OrganizationDB* pOrgaDB) const;
    QList<Item*> getCommonMembers(MatrixItem* pItem1, MatrixItem* pItem2, OrganizationDB* pOrgaDB) const;
    // Every cell that holds an item, row by row from row 0.
    void forEachItem(const std::function<void(int, int, MatrixItem*)>& rVisit) const;
    // Grows whenever a cell gets or loses an item: what is kept about the
    // cells is made again when it differs.
    quint64 getCellChanges() const { return iCellChanges; }

    // ---- extents ----
    // The highest column of the row that holds an item; -1 when none.
    int getHighestEntryPos(int iRow) const;
    // The largest of those over all rows, at least 0.
    int getHighestNonEmptyColumn() const;
    // The highest row whose length is not zero; 0 when none.
    int getHighestNonEmptyRow() const;
    bool isThisColumnEmpty(int iColumn) const;
    // True when the row has length zero (not: holds no item).
    bool isThisRowEmpty(int iRow) const;
    // The number of cells that hold an item.
    int countItems() const;

    // A summary of the rows kept for painting, made again after any change
    // of cells or of a selection mark. A plain row holds only unselected
    // cells whose item, if any, is a person, material resource, workgroup,
    // department or role, and no empty cell where its own and a column's
    // axis items cross. The last row r such that the rows iRow to r are
    // plain and hold items in the same columns; iRow - 1 when iRow is not
    // plain or out of range.
    int getEndOfPlainStretch(int iRow) const;
    // The items in row iRow, cells past the column count included.
    int countItemsInRow(int iRow) const;
    // Whether row iRow (not the X axis) has its axis item and an empty
    // cell among the columns shown whose column has its axis item: a cell
    // that may show the two axis items' common members.
    bool hasEmptyCrossings(int iRow) const;

    // ---- boxes (MatrixTextBoxes.cpp) ----
    // The first box lies in front: boxes are painted from the last to the
    // first and hit tests search from the first.
    bool insertTextBox(MatrixTextBox* pTextBox);
    MatrixTextBox* getTextBox(int iIndex) const;
    QList<MatrixTextBox*> getTextBoxes() const { return aListTextBoxes; }
    int countTextBoxes() const { return aListTextBoxes.count(); }
    // Boxes taken off the graph whose stored documents are still to go.
    QList<MatrixTextBox*> getDeletedTextBoxes() const { return aListDeletedTextBoxes; }
    // The box leaves the shown boxes for the deleted ones.
    void textBoxDeleted(MatrixTextBox* pTextBox);
    // Never-stored boxes are destroyed, stored ones become deleted boxes.
    bool clearTextBoxes();
    // Destroys the boxes of both lists.
    bool deleteTextBoxObjects();
    // The box becomes the first (front) one.
    void bringTextBoxToFront(MatrixTextBox* pTextBox);
    // Selects that box and deselects every other one; null deselects all.
    void selectTextBox(MatrixTextBox* pTextBox, bool bUnused);
    void selectAllTextBoxes(bool bSelect);
    // In painting order (back to front).
    QList<MatrixTextBox*> getSelectedTextBoxes() const;
    bool areThereSelectedTextBoxes() const;

    // ---- storage (MatrixStorage.cpp) ----
    // The position lists of the cells, 30 entries to a list.
    bool saveItemPositions(DataSet* pDataSet);
    // XML: the boxes as "TextBox" children of "TextBoxes" in the record.
    bool saveTextBoxesIntoDataSet(Perspective* pPerspective, DBDatabase* pDBDatabase, OrganizationDB* pOrgaDB,
                                  DataSet* pDataSet);
    // Notes: the boxes as documents of their own (only changed and new ones
    // with bOnlyChanged), and the documents of the deleted boxes removed.
    bool saveTextBoxes(Perspective* pPerspective, DBDatabase* pDBDatabase, OrganizationDB* pOrgaDB,
                       bool bOnlyChanged);
    // Notes: the boxes of the perspective's key, found by formula.
    bool loadTextBoxes(Perspective* pPerspective, DBDatabase* pDBDatabase);
    // Notes: the documents of every shown and deleted box.
    bool deleteAllTextBoxes(DBDatabase* pDBDatabase);

    // The number of entries of one stored position list.
    static constexpr int POSITIONS_PER_LIST = 30;

private:
    void construct(int iRows, int iColumns);
    // Empties the cells of one row, destroying or only letting go of the items.
    bool clearRowItems(int iRow, bool bDeleteItems);
    MatrixRow* rowAt(int iRow) const;
    bool copyMapped(Matrix* pTarget, const std::function<Cell(int, int)>& rMap) const;
    // transformCells for the vertical mirror, which keeps every row.
    bool mirrorRowsInPlace();
    // Copies through the mapping, with the extents it needs.
    bool copyMapping(Matrix* pTarget, CellMapping eMapping) const;
    // Where the cell (iRow, iColumn) goes; the highest row and column are
    // those of getHighestNonEmptyRow and getHighestNonEmptyColumn.
    static Cell mappedCell(CellMapping eMapping, int iHighestRow, int iHighestColumn, int iRow, int iColumn);
    void cellsChanged() { ++iCellChanges; }
    // Makes the row summary again if a cell or a selection mark changed.
    void makeRowSummary() const;
    // isPlainRow leaves the crossings to isEmptyCrossingInRow.
    bool isPlainRow(int iRow) const;
    bool isEmptyCrossingInRow(int iRow) const;
    bool holdSameColumns(int iRow, int iOtherRow) const;

    // Room for 256 rows inside the object; index = row number.
    QVarLengthArray<MatrixRow*, 256> arrMatrixRows;
    Cell aFocusCell;
    int iColumnCount = 1;
    Perspective* pPerspective = nullptr; // Not owned: the perspective holds the matrix.
    bool bBorrowedItems = false;
    QList<MatrixTextBox*> aListTextBoxes;
    QList<MatrixTextBox*> aListDeletedTextBoxes;

    // The row summary and the changes it was made after.
    quint64 iCellChanges = 0;
    mutable quint64 iSummaryCellChanges = ~quint64(0);
    mutable quint64 iSummarySelectionChanges = ~quint64(0);
    mutable QVector<int> arrPlainStretchEnds;
    mutable QVector<int> arrRowItemCounts;
    mutable QVector<bool> arrEmptyCrossings;
};
