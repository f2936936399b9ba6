#pragma once
// The canvas of the perspective graph: the matrix of one perspective drawn
// as a plane tilted away from the viewer, row 0 along the bottom edge and
// the higher rows receding towards a vanishing point at the middle of the
// widget. Cells that hold an item stand on the plane as low blocks,
// selected (highlighted) cells higher; text and picture boxes lie on top.
//
// MatrixGraphWorkspace.cpp: construction, marks, centring, zoom, focus;
// MatrixGraphGeometry.cpp: the projection, hit tests and repaint areas;
// MatrixGraphPainting.cpp: the plane, grid, side faces, boxes and focus;
// MatrixGraphCells.cpp and MatrixGraphCellGroups.cpp: what one cell shows;
// MatrixGraphCellPictures.cpp: the paint's context, the cells' pictures and
// member slots; MatrixGraphCellTexts.cpp: the cells' names kept laid out;
// MatrixGraphBands.cpp: the window's paint in bands;
// MatrixGraphInput.cpp: keys, mouse and hover texts;
// MatrixGraphTextBoxes.cpp: choosing, moving and resizing boxes;
// MatrixGraphFilter.cpp: the highlight filter and the selection family;
// MatrixGraphItems.cpp: the property box, relation graphs, notifications;
// MatrixGraphPictures.cpp: the graph as a picture;
// MatrixGraphDrags.cpp, MatrixGraphDrops.cpp, MatrixGraphPictureDrops.cpp
// and MatrixGraphClipboard.cpp: what enters and leaves the cells;
// MatrixGraphMenus.cpp and MatrixGraphEditing.cpp: the context menus and
// the commands behind them;
// MatrixGraphImports.cpp, MatrixGraphImportItems.cpp and
// MatrixGraphImportStructures.cpp: filling the axes and the grid.
//
// The workspace owns nothing of the model: the matrix lives in the
// perspective, which outlives the workspace and points back to it while
// it exists.

#include "DirtyMarker/DirtyMarker.h"
#include "Matrix/Cell.h"
#include "Matrix/CellMapping.h"
#include "MatrixGraph/BandColumnWeights.h"
#include "MatrixGraph/BandCostModel.h"
#include "MatrixGraph/MatrixGraphCellTexts.h"

#include <QBrush>
#include <QHash>
#include <QImage>
#include <QCursor>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QUrl>
#include <QVector>
#include <QVector3D>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class Country;
class Department;
class DragPool;
class Item;
class Language;
class Material;
class Matrix;
class MatrixGraph;
class MatrixItem;
class MatrixTextBox;
class OrganizationDB;
class PaintBands;
class QPaintEvent;
class Person;
class Perspective;
class MatrixFilter;
class QMenu;
class QMimeData;
class QNetworkAccessManager;
class QNetworkReply;
class Role;
class Tag;
class Workgroup;
template <typename T>
class VisitedSet;

// The margin of a text box under the mouse.
enum TEXT_BOX_CORNERS : int
{
    TBC_UPPER_LEFT = 0,
    TBC_LOWER_LEFT = 1,
    TBC_LEFT = 2,
    TBC_UPPER_RIGHT = 3,
    TBC_LOWER_RIGHT = 4,
    TBC_RIGHT = 5,
    TBC_TOP = 6,
    TBC_BOTTOM = 7,
    TBC_NONE = 8
};

class MatrixGraphWorkspace : public QWidget, public DirtyMarker
{
    Q_OBJECT

public:
    MatrixGraphWorkspace(MatrixGraph* pParent, OrganizationDB* pOrgaDB, Perspective* pPerspective);
    ~MatrixGraphWorkspace() override;

    Matrix* getMatrix() const { return pMatrix; }
    Perspective* getPerspective() const { return pPerspective; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    MatrixGraph* getMatrixGraph() const { return pMatrixGraph; }

    // ---- life and marks ----
    // Marks the perspective changed when the workspace is, tells the
    // property box that the graph closes; true.
    bool close();
    bool isDirty() const override;
    void setDirty() override;
    // Recomputes the centring offsets and repaints; true.
    bool arrange(bool bUnused = false);
    // The window's scroll offsets while the workspace paints itself; 0
    // while it paints into a picture.
    int getScrolledX() const;
    int getScrolledY() const;

    // ---- zoom ----
    bool setZoomFactor(int iZoom, bool bArrange, bool bSetDirty);
    bool zoomIn();
    bool zoomOut();
    // The perspective's zoom in percent; a stored 0 is written back as 100.
    int getZoomFactor() const;
    float getScale() const { return fScale; }
    QPoint getZoomedPoint(const QPoint& aPoint) const;
    QSize getZoomedSize(const QSize& aSize) const;
    QPoint getUnzoomedPoint(const QPoint& aPoint) const;
    QSize getUnzoomedSize(const QSize& aSize) const;
    int unzoom(int iValue) const;
    // The window's format setters that change the geometry.
    bool setInclination(int iInclination);

    // ---- geometry (MatrixGraphGeometry.cpp) ----
    // The values the projection reads at one moment (format, size, scroll
    // offsets). get2DPoint reads them for every point; a loop over many
    // rows reads them once. The same arithmetic gives the same points.
    struct Projection
    {
        float fInc = 0.0f;
        float H = 1.0f;
        float W = 1.0f;
        float cx = 0.0f;
        float hU = 0.0f;
        float sx = 0.0f;
        int iOffsetX = 0;
        int iOffsetY = 0;
        bool bFlat = true;
        QPoint point(float x, float y, float z) const
        {
            const float fZ = bFlat ? 0.0f : z;
            // x' = x + (sx - cx) / H and X = x' / d * H + cx, taken as
            // (x * H + sx - cx) / d + cx: the same value, exact on the near
            // edge.
            const float d = 1.0f + fInc * y;
            const float X = (x * H + sx - cx) / d + cx;
            const float Y = hU - ((y / d) * W + fZ);
            return QPoint(int(X) + iOffsetX, int(Y) + iOffsetY);
        }
        // The corners of the cell at row y (counted from the scroll
        // position) and column x, raised by iZ and drawn in by iInset for a
        // grid pen iPenWidth wide; in getFieldPolygon's order.
        void cellCorners(float y, float x, int iZ, int iInset, int iPenWidth, QPoint* p) const
        {
            const float z = float(iZ);
            p[0] = point(x, y + 1.0f, z);
            p[1] = point(x, y, z);
            p[2] = point(x + 1.0f, y, z);
            p[3] = point(x + 1.0f, y + 1.0f, z);
            const int e = iInset;
            if (e != 0)
            {
                p[0] += QPoint(e, e);
                p[1].rx() += e;
                p[3].ry() += e;
                if (e != iPenWidth)
                {
                    p[1].ry() -= e;
                    p[2] += QPoint(-e, -e);
                    p[3].rx() -= e;
                }
            }
            // Very shallow rows: the polygon never turns over.
            if (p[0].y() > p[1].y())
            {
                p[0].setY(p[1].y());
                p[3].setY(p[1].y());
            }
        }
    };
    Projection getProjection() const;
    QPoint get2DPoint(const QVector3D& aPoint) const;
    QPoint get2DPoint(float x, float y, float z) const { return get2DPoint(QVector3D(x, y, z)); }
    QPoint getCellOrigin(int iRow, int iColumn) const;
    // Corners: 0 far left, 1 near left, 2 near right, 3 far right.
    QPolygon getFieldPolygon(int iRow, int iColumn, int iZ, int iInset) const;
    // The same corners into p[0] to p[3], without making a polygon.
    void getFieldCorners(int iRow, int iColumn, int iZ, int iInset, QPoint* p) const;
    // The grid pen's width, read once for a paint.
    int gridLinePenWidth() const;
    // How far a cell's raised outline is drawn in for the grid pen.
    int gridPenInset() const;
    // Whether the cells of aColumns (ascending) lie on the same corners in
    // two rows, raised (drawn in for the grid pen) and on the plane: far
    // rows of the same shape are painted by the nearest of them.
    bool sameCellsInRows(int iFarRow, int iNearRow, const QVector<int>& aColumns) const;
    Cell getCellAt(const QPoint& aDevicePoint) const;
    bool isAnItemAtThisPosition(const QPoint& aDevicePoint) const;
    MatrixTextBox* getTextBox(const QPoint& aDevicePoint, const Cell& aCell) const;
    // Reads the box's place without storing anything.
    TEXT_BOX_CORNERS isCursorOverResizeRect(MatrixTextBox* pTextBox, const QPoint& aDevicePoint) const;
    void switchCursor(TEXT_BOX_CORNERS eCorner);
    static int getMin(int i1, int i2, int i3, int i4);
    static int getMax(int i1, int i2, int i3, int i4);
    // Scrolls until the cell is visible; a cell that cannot be wholly
    // visible gets its near-left corner into view. False when the window
    // could not scroll further.
    bool scrollToThisCell(const Cell& aCell);
    void moveFocus(int iRowStep, int iColumnStep);
    void invalidateCell(const Cell& aCell);
    void invalidateTextBoxArea(const Cell& aCell, const QPoint& aPosition, const QSize& aSize);
    void invalidateTextBoxArea(const Cell& aCell, MatrixTextBox* pTextBox);
    void invalidateTextBoxArea(const QPoint& aPosition, MatrixTextBox* pTextBox);
    // The rectangle of a box in unzoomed widget space, where it is painted.
    QRect getTextBoxRect(const MatrixTextBox* pTextBox) const;
    void zoomScrollBarValues(int iOldZoom, int iNewZoom);
    void setRowCount(int iRows);
    void setColumnCount(int iColumns);
    int countSubRows(Workgroup* pWorkgroup, QList<Item*>* pList);
    bool isLotusNotesDatabase() const;
    // The first and last row (from the scroll position up) and the columns
    // whose cells can meet an unzoomed rectangle; false when none can.
    bool getRowsMeeting(const QRect& aRect, int* pFirstRow, int* pLastRow) const;
    bool getColumnsMeeting(int iRow, const QRect& aRect, int* pFirstColumn, int* pLastColumn) const;
    // Narrows the rows from *pFirstRow to *pLastRow to those of which
    // getColumnsMeeting can find a column; false when none is left.
    bool narrowToRowsWithColumnsMeeting(const QRect& aRect, int* pFirstRow, int* pLastRow) const;
    // The left bound of a column's cell in a row and the right bound, with
    // room (COLUMN_MARGIN pixels) for the frames and pens painted beside it.
    static constexpr int COLUMN_MARGIN = 8;
    int getColumnLeftBound(int iRow, int iColumn) const;
    int getColumnRightBound(int iRow, int iColumn) const;

    // ---- painting (MatrixGraphPainting.cpp) ----
    // iBands > 1: the cells in that many vertical bands on several threads
    // (the painter must paint on a 32-bit image, unzoomed, at whole
    // pixels); on one thread when that cannot be.
    void paintAll(QPainter* pPainter, const QRect& aRect, int iBands = 1);
    // How many paints painted their cells in bands so far.
    int getBandPaintCount() const { return iBandPaints; }
    // The cells' names kept laid out, and how many of the paints so far
    // found kept and laid out themselves.
    int getKeptCellTextCount() const { return aCellTexts.count(); }
    qint64 getCellTextsFound() const { return aCellTexts.found(); }
    qint64 getCellTextsLaidOut() const { return aCellTexts.laidOut(); }
    // The bands of the last paint in bands (the widget's coordinates).
    QVector<QRect> getLastPaintBands() const { return aListLastBands; }
    // A frame of few cells is painted on one thread; tests that compare
    // small grids painted in bands and on one thread switch that off.
    static void setSmallFramesInBandsForTests(bool bInBands);
    // A paint in bands plans its rows in pieces on several threads; tests
    // have it compare that plan with the one made on one thread, and paint
    // on one thread when they differ.
    static void setPlansComparedForTests(bool bCompare);
    // Tests have every paint also decide the plain way which columns of
    // each row a band paints (column by column) and which far cells are
    // hidden (cell by cell, each corner projected and each pixel of the
    // mask read), and count the rows and cells on which the two ways
    // disagree.
    static void setCellDecisionsComparedForTests(bool bCompare);
    static int cellDecisionDisagreementsForTests();
    void paintBackgroundBitmap(QPainter* pPainter, const QRect& aRect);
    void paintGridInThisWindow(QPainter* pPainter, const QRect& aRect, const QPen& aPen);
    void drawSideFace(QPainter* pPainter, const QPoint (&aCorners)[4]) const;
    void paintSidePolygonsForThisCell(QPainter* pPainter, const QPolygon& aBase, const QPolygon& aTop,
                                      const Cell& aCell, bool bSelected);
    void paintTextBoxes(QPainter* pPainter, const QRect& aRect, bool bFilterUsed);
    void paintTextBox(QPainter* pPainter, MatrixTextBox* pTextBox, const QPoint& aPosition);
    bool isFilterUsed() const;
    int getColumnNumberRightOfTheWindowMiddle() const;
    // Painting visits only the rows and columns that can meet the repaint
    // rectangle; off, it projects every cell (tests compare the two).
    void setCulling(bool bCull) { bCulling = bCull; }

    // The pictures cells show, named by what shows them: a paint in bands
    // draws images made of them beforehand on this thread (a pixmap
    // belongs to the thread of the windows).
    enum PictureKind : int
    {
        PICTURE_PHOTO = 0,          // Item::getPhoto(true, false, false)
        PICTURE_DISABLED_PERSON,    // of a person, greyed
        PICTURE_DISABLED_MANAGER,   // of a managing person, greyed
        PICTURE_DISABLED_MATERIAL,
        PICTURE_KEYWORD,
        PICTURE_CATEGORY,
        PICTURE_LANGUAGE,
        PICTURE_ROLE,
        PICTURE_DISABLED_ROLE,
        PICTURE_COUNTRY             // Country::getPixmap
    };
    struct PictureKey
    {
        const void* pOwner = nullptr; // the item or country; null for icons
        int iKind = PICTURE_PHOTO;
        bool operator==(const PictureKey& r) const { return pOwner == r.pOwner && iKind == r.iKind; }
    };
    struct CachedPicture
    {
        qint64 iPixmapKey = 0; // QPixmap::cacheKey of what it was made of
        QImage aImage;
    };
    // A picture to draw: the pixmap on one thread, the image in a band.
    struct CellPicture
    {
        QPixmap aPixmap;
        const QImage* pImage = nullptr;
        bool isNull() const { return pImage ? pImage->isNull() : aPixmap.isNull(); }
        QSize size() const { return pImage ? pImage->size() : aPixmap.size(); }
    };
    // The pixmap as the cells' painting has always asked for it.
    QPixmap pictureOf(const PictureKey& aKey) const;
    CellPicture cellPicture(const Item* pItem, int iKind) const;
    CellPicture cellPicture(const Country* pCountry, int iKind) const;
    CellPicture cellPicture(std::nullptr_t, int iKind) const;
    static void drawCellPicture(QPainter* pPainter, const QRect& aTarget, const CellPicture& aPicture);
    // A member slot a group cell records for the hover texts; a band keeps
    // them, and they are written once the bands are done.
    struct MemberSlotRecord
    {
        MatrixItem* pMatrixItem = nullptr;
        bool bClear = false; // clearMemberLists, else addToMemberList
        QRect aSlot;
        QString strLabel;
        Item* pMember = nullptr;
    };
    void clearMemberSlots(MatrixItem* pMatrixItem) const;
    void addMemberSlot(MatrixItem* pMatrixItem, const QRect& aSlot, const QString& strLabel, Item* pMember) const;

    // ---- cell contents (MatrixGraphCells.cpp, MatrixGraphCellGroups.cpp) ----
    void paintMatrixItem(QPainter* pPainter, int iRow, int iColumn, MatrixItem* pMatrixItem, const QRect& aRect,
                         bool bFilterUsed);
    void paintCommonMembers(QPainter* pPainter, const Cell& aCell, MatrixItem* pColumnAxisItem,
                            MatrixItem* pRowAxisItem, const QRect& aRect, bool bFilterUsed);
    void paintPerson(QPainter* pPainter, Person* pPerson, const QPolygon& aPoly, bool bInFilter);
    void paintMaterial(QPainter* pPainter, Material* pMaterial, const QPolygon& aPoly, bool bInFilter);
    void paintWorkgroup(QPainter* pPainter, Workgroup* pWorkgroup, const QPolygon& aPoly, MatrixItem* pMatrixItem);
    void paintDepartment(QPainter* pPainter, Department* pDepartment, const QPolygon& aPoly,
                         MatrixItem* pMatrixItem);
    void paintRole(QPainter* pPainter, Role* pRole, const QPolygon& aPoly, MatrixItem* pMatrixItem);
    void paintWorkgroupMembers(QPainter* pPainter, const QPolygon& aPoly, Workgroup* pWorkgroup,
                               const QSize& aNameSize, MatrixItem* pMatrixItem);
    void paintDepartmentMembers(QPainter* pPainter, const QPolygon& aPoly, Department* pDepartment,
                                const QSize& aNameSize, MatrixItem* pMatrixItem);
    void paintRoleHolders(QPainter* pPainter, const QPolygon& aPoly, Role* pRole, const QSize& aNameSize,
                          MatrixItem* pMatrixItem);
    QSize paintName(QPainter* pPainter, const QPolygon& aPoly, const QString& strText);
    void paintTag(QPainter* pPainter, Tag* pTag, const QPolygon& aPoly, bool bInFilter);
    void paintCountry(QPainter* pPainter, Country* pCountry, const QPolygon& aPoly, MatrixItem* pMatrixItem);
    void paintLanguage(QPainter* pPainter, Language* pLanguage, const QPolygon& aPoly, MatrixItem* pMatrixItem);
    void paintMatrixItemText(QPainter* pPainter, const QPolygon& aPoly, MatrixItem* pMatrixItem);
    // (lines, pictures per line) of a member grid.
    QPair<int, int> computeLinesNeededForMemberBitmaps(int iCount, const QPolygon& aPoly, const QSize& aTextSize,
                                                       bool bReserveLine) const;
    QColor getColorForMatrixItemLabel(bool bInFilter, const QColor& aBackground) const;
    bool isDarkBackground() const;
    // A cell's one-line text drawn, measured and elided as the painter's
    // own calls do it (drawText, fontMetrics().size(0, ...) and
    // elidedText(..., Qt::ElideRight, ...)), from the texts kept laid out
    // where the paint has them.
    void drawCellText(QPainter* pPainter, const QRect& aRect, int iFlags, const QString& strText) const;
    QSize cellTextSize(QPainter* pPainter, const QString& strText) const;
    QString elidedCellText(QPainter* pPainter, const QString& strText, int iWidth) const;
    QString getPopupTextForCommonMemberList(const QList<Item*>& aListMembers) const;

    // ---- focus, keys and selection (MatrixGraphInput.cpp) ----
    void setFocus(const Cell& aCell, bool bShowInPropertyBox);
    bool areThereSelectedItems() const;
    int countSelectedObjects() const;
    bool showCurrentItemName(const QPoint& aUnzoomedPos);
    bool isPropertyBoxShowingThis(MatrixTextBox* pTextBox) const;
    void changeToColorCursor(bool bOn);
    Cell getHoverCell() const { return aHoverCell; }
    Cell getPressCell() const { return aPressCell; }

    // ---- text boxes (MatrixGraphTextBoxes.cpp) ----
    void selectTextBox(MatrixTextBox* pTextBox);
    MatrixTextBox* getCurrentTextBox() const { return pCurrentTextBox; }
    MatrixTextBox* getOnlySelectedTextBox() const;
    bool moveTextBox(MatrixTextBox* pTextBox, const QPoint& aDelta);
    void resizeTextBox(MatrixTextBox* pTextBox, TEXT_BOX_CORNERS eCorner, const QPoint& aDelta);
    bool endDraggingTextBox(MatrixTextBox* pTextBox);
    bool deleteTextBox(MatrixTextBox* pTextBox);
    bool deleteSelectedTextBoxes();

    // ---- highlight filter (MatrixGraphFilter.cpp) ----
    void filterChanged();
    bool resetHighlights();
    bool selectThesePersons(const QList<Item*>& aListItems);
    bool selectTheseMaterials(const QList<Item*>& aListItems);
    bool selectTheseWorkgroups(const QList<Item*>& aListItems, bool bMembers);
    bool selectTheseDepartments(const QList<Item*>& aListItems, bool bMembers);
    bool selectTheseRoles(const QList<Item*>& aListItems, bool bMembers);
    bool selectTheseKeywords(const QStringList& strListPaths, bool bMembers);
    bool selectTheseCategories(const QStringList& strListPaths, bool bMembers);
    bool selectTheseCountries(const QList<Country*>& aListCountries);
    bool selectTheseLanguages(const QList<Language*>& aListLanguages);

    // ---- items, brushes and notifications (MatrixGraphItems.cpp) ----
    void showCurrentItemInPropertyBox(bool bShow, bool bReplacePages, const QPoint& aPos);
    bool deleteCell(const Cell& aCell);
    bool deleteCurrentCell();
    bool deleteThisItem(Item* pItem);
    bool invalidateCellsShowingThis(Item* pItem);
    void setBkdBrush(const QBrush& aBrush);
    void setBrush(const QBrush& aBrush);
    QBrush getBkdBrush() const;

    // ---- pictures (MatrixGraphPictures.cpp) ----
    QRect computeRectCoveredByObjects(bool bUnused1 = false, bool bUnused2 = false) const;
    // The whole graph unscrolled at 100 %; null when it cannot be made.
    QImage getAllAsPixmap();
    bool exportToPictureFile(const QString& strFileName);

    // ---- drags and drops (MatrixGraphDrags.cpp, MatrixGraphDrops.cpp) ----
    bool dragDepartment(Department* pDepartment);
    bool dragWorkgroup(Workgroup* pWorkgroup);
    bool dragRole(Role* pRole);
    bool dragMaterial(Material* pMaterial);
    bool dragPerson(Person* pPerson);
    bool dropDepartment(Department* pDepartment, const Cell& aCell, bool bUnused);
    bool dropWorkgroup(Workgroup* pWorkgroup, const Cell& aCell, bool bUnused);
    bool dropRole(Role* pRole, const Cell& aCell, bool bUnused);
    bool dropMaterial(Material* pMaterial, const Cell& aCell, bool bUnused);
    bool dropPerson(Person* pPerson, const Cell& aCell, bool bUnused);
    bool queryDropOnMatrixItem(MatrixItem* pMatrixItem, DragPool* pDragPool) const;
    bool dropOnMatrixItem(MatrixItem* pMatrixItem, DragPool* pDragPool, QDropEvent* pEvent);
    // The pool's first item into an empty cell; a move inside the grid
    // empties the source cell.
    bool dropItem(const Cell& aCell, DragPool* pDragPool, bool bCopy);
    // Whether a drag of the program may drop on the cell.
    bool isInsideDropAccepted(const Cell& aCell, DragPool* pDragPool) const;
    static bool isOutsideDropAccepted(const QMimeData* pMimeData);

    // ---- pictures dropped (MatrixGraphPictureDrops.cpp) ----
    // On a box, the item of a cell, an empty cell or beside the grid.
    bool dropPicture(const QPixmap& aPixmap, const QPoint& aPos);
    // Web addresses only; the picture lands at the drop point.
    bool downloadPicture(const QUrl& aUrl, const QPoint& aDropPoint);
    static bool isDownloadable(const QUrl& aUrl);

    // ---- the item clipboard (MatrixGraphClipboard.cpp) ----
    bool copyCurrentCell();
    bool cutCurrentCell();
    bool pasteInCurrentCell();
    bool copyDepartment(Department* pDepartment);
    bool copyWorkgroup(Workgroup* pWorkgroup);
    bool copyRole(Role* pRole);
    bool copyMaterial(Material* pMaterial);
    bool copyPerson(Person* pPerson);
    // Each puts the item of the copy's identity of this database into the
    // focus cell; false when there is none.
    bool pasteDepartment(Department* pCopy);
    bool pasteWorkgroup(Workgroup* pCopy);
    bool pasteRole(Role* pCopy);
    bool pasteMaterial(Material* pCopy);
    bool pastePerson(Person* pCopy);

    // ---- menus and commands (MatrixGraphMenus.cpp, MatrixGraphEditing.cpp) ----
    // The menus of a right click; the caller owns them.
    QMenu* createPopupMenu(const QPoint& aPos);
    QMenu* createTextBoxPopupMenu();
    void executePopupMenu(const QPoint& aPos);
    void executeTextBoxPopupMenu(const QPoint& aPos);
    // 90, 180 or 270 degrees.
    bool rotate(int iDegrees);
    bool createTextBox(const Cell& aCell, const QPoint& aPos, int iType);

    // ---- imports (MatrixGraphImports.cpp, MatrixGraphImportItems.cpp,
    // MatrixGraphImportStructures.cpp) ----
    // Kinds as the filter's types; the number of axis items placed (0 for
    // languages and countries). A fill that would make more than
    // MAX_GRID_CELLS cells places nothing and says so.
    static constexpr qint64 MAX_GRID_CELLS = 20000000;
    int loadMatrixItemsXAxis(int iKind, bool bWithMembers);
    int loadMatrixItemsYAxis(int iKind, bool bWithMembers);
    // The reloads of the filter's axis types: every cell emptied first.
    int loadMatrixItemsXAxis(MatrixFilter* pFilter, bool bWithMembers);
    int loadMatrixItemsYAxis(MatrixFilter* pFilter, bool bWithMembers);
    bool loadDepartmentInColumn(Department* pDepartment, int iColumn, bool bWithMembers);
    bool loadDepartmentInRow(Department* pDepartment, int iRow, bool bWithMembers);
    bool loadDepartmentInCell(Department* pDepartment, const Cell& aCell);
    bool loadWorkgroupInColumn(Workgroup* pWorkgroup, int iColumn, bool bWithMembers);
    bool loadWorkgroupInRow(Workgroup* pWorkgroup, int iRow, bool bWithMembers);
    bool loadWorkgroupInCell(Workgroup* pWorkgroup, const Cell& aCell);
    bool loadRoleInColumn(Role* pRole, int iColumn, bool bWithMembers);
    bool loadRoleInRow(Role* pRole, int iRow, bool bWithMembers);
    bool loadRoleInCell(Role* pRole, const Cell& aCell);
    bool loadMaterialInColumn(Material* pMaterial, int iColumn, bool bWithMembers);
    bool loadMaterialInRow(Material* pMaterial, int iRow, bool bWithMembers);
    bool loadMaterialInCell(Material* pMaterial, const Cell& aCell);
    bool loadPersonInColumn(Person* pPerson, int iColumn, bool bWithMembers);
    bool loadPersonInRow(Person* pPerson, int iRow, bool bWithMembers);
    bool loadPersonInCell(Person* pPerson, const Cell& aCell);
    bool loadTaggedItemsInColumn(Tag* pTag, int iColumn, bool bWithMembers);
    bool loadTaggedItemsInRow(Tag* pTag, int iRow, bool bWithMembers);
    bool loadTaggedItemsInCell(Tag* pTag, const Cell& aCell);
    bool loadCountryItemsInColumn(Country* pCountry, const QString& strName, int iColumn, bool bWithMembers);
    bool loadCountryItemsInRow(Country* pCountry, const QString& strName, int iRow, bool bWithMembers);
    bool loadCountryInCell(Country* pCountry, const QString& strName, const Cell& aCell);
    bool loadLanguageItemsInColumn(Language* pLanguage, const QString& strName, int iColumn, bool bWithMembers);
    bool loadLanguageItemsInRow(Language* pLanguage, const QString& strName, int iRow, bool bWithMembers);
    bool loadLanguageInCell(Language* pLanguage, const QString& strName, const Cell& aCell);
    bool importAllOrgaItems();
    bool importDepartmentStructure();
    bool importDepartmentsFlat();
    bool importWorkgroupStructure();
    bool importWorkgroupsFlat();
    bool importByTags(const QStringList& strListPaths, bool bKeywords);
    bool importByKeywords(const QStringList& strListPaths);
    bool importByCategories(const QStringList& strListPaths);
    bool loadSubDepartments(Department* pDepartment, int* piRow, int iDepth);
    bool loadMembersRightOfThisDepartment(Department* pDepartment, int iRow, int iColumn);
    // The rows used.
    int importWorkgroupSubStructure(Workgroup* pWorkgroup, int iRow, int iColumn, QList<Item*>* pListRemaining);
    // Every highlighted cell's item gets the tags.
    bool dropTagsOnSelectedItems(const QStringList& strListPaths, bool bKeywords);
    // What an axis item brings along, in the order the imports place it.
    static QList<Item*> getAxisMembers(Item* pItem);

public slots:
    void dragTimerHdl();
    void autoScrollHdl();
    void resetFilter();
    void openItemInLotusNotes();
    void openRelationsGraph();
    void deleteCurrentTextBoxOrCell();
    void copyMatrixGraphicToClipboard();
    void deleteTextBox();
    void showCurrentItemInPropertyBox();
    void selectionChanged();
    bool clearMatrix(bool bUnused = false);
    bool clearCurrentRow(bool bUnused = false);
    bool clearCurrentColumn(bool bUnused = false);
    void insertNewRow();
    void insertNewColumn();
    void appendRow();
    void appendColumn();
    bool deleteCurrentRow(bool bUnused = false);
    bool deleteCurrentColumn(bool bUnused = false);
    void rotate90();
    void rotate180();
    void rotate270();
    void mirrorHorizontally();
    void mirrorVertically();
    void mirrorDiag();
    void showDatabaseProperties();
    void closeMatrixGraph();
    void showImportProperties();
    void showHighlightProperties();
    bool shrinkToFit(bool bUnused = false);
    void createTextBox();
    void createPictureBox();
    void openADragAndDropTool();
    void downloadFinished();
    void downloadProgress(qlonglong iBytesReceived, qlonglong iBytesTotal);

protected:
    // Takes the clipboard keys before the main window's shortcuts do.
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    // The height of a cell: selected, holding another item, or empty.
    int cellHeight(const MatrixItem* pMatrixItem, bool bEmptyIsUnselected) const;
    // One slot of a member grid: grey, a disabled icon or the photo.
    void paintMemberSlot(QPainter* pPainter, const QRect& aSlot, Item* pMember, bool bManager, bool bGreyed);
    void paintGroupMembers(QPainter* pPainter, const QPolygon& aPoly, Item* pGroup, const QSize& aNameSize,
                           MatrixItem* pMatrixItem);
    void paintGroupCell(QPainter* pPainter, Item* pGroup, const QPolygon& aPoly, MatrixItem* pMatrixItem);
    void paintLabelledCell(QPainter* pPainter, const QPolygon& aPoly, const QBrush& aBrush, const CellPicture& aIcon,
                           bool bInFilter, const QString& strName, const QString& strKindWord);
    void paintCells(QPainter* pPainter, const QRect& aRect, bool bFilterUsed);
    // One row of the culled painting, from far to near: the columns that
    // meet the rectangle, those the next nearer row paints (in which a cell
    // of the same shape paints over this row's cell), or a stretch of rows
    // a nearer row paints over (settled, not painted).
    struct PlannedRow
    {
        int iRow = 0;
        int iFirstColumn = 0;
        int iLastColumn = -1;
        int iNearFirst = 0;
        int iNearLast = -1;
        // Rows iRow to iSettleTo are left out; -1 for a painted row.
        int iSettleTo = -1;
        // The row's runs of hidden cells: HiddenCells::aRuns from iHiddenAt
        // to iHiddenEnd - 1.
        int iHiddenAt = 0;
        int iHiddenEnd = 0;
        // The columns whose cells a band paints (all of them on one
        // thread); the runs of hidden cells lie among these.
        int iBandFirst = 0;
        int iBandLast = -1;
    };
    // Cells that opaque nearer cells paint over, pixel for pixel, are left
    // out; what they would have left set is kept (MatrixGraphOcclusion.cpp).
    struct HiddenCells
    {
        // Runs of a row's columns from iFrom to iTo (ascending) whose cells
        // are hidden; each row's runs from left to right.
        struct HiddenRun
        {
            int iFrom = 0;
            int iTo = 0;
        };
        QVector<HiddenRun> aRuns;
        // Hidden cells (and a band's cells beside it) in painting order
        // since the last one painted: runs of a row's columns from
        // iFrom to iTo (either way), in the order they are painted.
        struct PendingRun
        {
            int iRow = 0;
            int iFrom = 0;
            int iTo = 0;
        };
        QVector<PendingRun> aPending;
        void addPending(int iRow, int iFrom, int iTo) { aPending.append(PendingRun{iRow, iFrom, iTo}); }
        // The repaint rectangle: a cell outside it leaves nothing set.
        QRect aRect;
    };
    void paintRowCells(QPainter* pPainter, const PlannedRow& rRow, const QRect& aRect, bool bFilterUsed, int iMid,
                       HiddenCells* pHidden);
    // The rows and columns a paint of aRect visits, in their order, and the
    // rows left out under nearer ones: the same for every band of a frame,
    // so planned once for all of them.
    struct RowPlan
    {
        QRect aRect;
        bool bLeaveOut = false;
        // False: no cell can meet aRect.
        bool bAnyRows = false;
        QVector<PlannedRow> aRows;
    };
    RowPlan planRows(const QRect& aRect, bool bLeaveOut) const;
    static bool isSamePlan(const RowPlan& rOne, const RowPlan& rOther);
    // A plan of aRect without rows yet, and the rows from *pFirstRow to
    // *pLastRow it visits (none when its bAnyRows is false).
    RowPlan startPlan(const QRect& aRect, bool bLeaveOut, int* pFirstRow, int* pLastRow) const;
    // The plan of the rows from iFrom down to iTo of those from iFirstRow
    // appended to *pRows; the row planned next (iTo - 1, or a nearer one
    // when a run of rows left out under a nearer row reaches past iTo).
    int planRowsFromTo(int iFrom, int iTo, int iFirstRow, const QRect& aRect, bool bLeaveOut,
                       QVector<PlannedRow>* pRows) const;
    // The columns of each planned row whose cells can change aBand's pixels.
    void narrowPlanToBand(QVector<PlannedRow>* pPlan, const QRect& aBand) const;
    static bool areCellDecisionsCompared();
    static void addCellDecisionDisagreement();
    // Whether the painter and the format let the pixels nearer cells fill
    // decide which farther cells can be left out.
    bool mayHideOccludedCells(QPainter* pPainter, const QRect& aRect) const;
    // Walks the planned rows from near to far, keeping as runs the cells
    // whose every pixel the side faces of nearer painted cells fill, and the
    // flat cells none of whose pixels lie in aRect.
    void findOccludedCells(QVector<PlannedRow>* pPlan, const QRect& aRect, HiddenCells* pHidden) const;
    // Sets what the hidden cells since the last painted one would have left
    // set: the pen, the side faces' brush, no clipping.
    void settlePendingHiddenCells(QPainter* pPainter, HiddenCells* pHidden) const;
    void paintFrontBand(QPainter* pPainter);
    // Far rows painted over by a nearer row of the same shape
    // (MatrixGraphRowRuns.cpp): whether the painting allows leaving them
    // out, the nearest row of the run that covers iRow (iRow itself when
    // none does), and the pen the left-out rows would leave behind.
    bool mayLeaveOutCoveredRows(QPainter* pPainter, bool bFilterUsed) const;
    // Whether a column's cell lies on the same corners in two rows.
    bool sameCorners(int iRow, int iOtherRow, int iColumn, int iZ, int iInset) const;
    // Whether the rows iFrom to iTo have the edge heights of row iRow.
    bool rowsLieAlike(int iRow, int iFrom, int iTo) const;
    // Whether the corners of a cell (raised by iZ and drawn in by iInset,
    // and on the plane) lie on the same pixel rows in two rows, as seen in
    // iColumn (any column gives the same answer).
    bool sameHeights(int iRow, int iOtherRow, int iColumn, int iZ, int iInset) const;
    // A flat cell that the cell of the same shape in the next nearer row
    // (painted, unselected, with both side faces) paints over.
    bool isCellPaintedOver(int iRow, int iColumn, const MatrixItem* pMatrixItem, const QRect& aRect) const;
    int nearestRowCoveringThis(int iRow, int iFirstRow, int iFirstColumn, int iLastColumn, const QRect& aRect) const;
    void settleLeftOutRows(QPainter* pPainter, int iNearestLeftOut, int iFarthestLeftOut, const QRect& aRect,
                           int iMid);
    // What a filled cell shows inside its outline, clipped to it.
    void paintCellContent(QPainter* pPainter, const QPolygon& aPoly, MatrixItem* pMatrixItem, bool bSelected);
    // A cell's outline filled with the painter's brush and drawn with its
    // pen, like drawPolygon, while the clip is the outline's own region.
    void drawCellTop(QPainter* pPainter, const QPolygon& aPoly) const;
    // A solid brush (of the side faces) and a plain pen (of the labels) of
    // aColor set for a cell, as setBrush(QBrush(aColor, Qt::SolidPattern))
    // and setPen(aColor) do: the culled paint takes them from those kept on
    // this thread (MatrixGraphCellPens), the plain paint makes them afresh.
    void setCellBrush(QPainter* pPainter, const QColor& aColor) const;
    void setCellPen(QPainter* pPainter, const QColor& aColor) const;
    // Every corner of the outline on one pixel row: it has no inside.
    static bool isFlatOutline(const QPolygon& aPoly);
    // A cell whose outline has no inside shows none of its content: the
    // pen and brush that content leaves set, without painting it. False
    // for content whose painting is not known here.
    bool settleHiddenContent(QPainter* pPainter, const MatrixItem* pMatrixItem, bool bSelected);
    void paintFocusFrame(QPainter* pPainter);
    // Whether the database lets the graph change it (colour mode, boxes).
    bool canBeEdited() const;
    QRect zoomedRepaintRect(const QRect& aUnzoomed) const;
    // Drags and drops.
    bool runItemDrag(Item* pItem, int iMode, const QCursor& aMoveCursor, const QCursor& aCopyCursor);
    bool dropThisItem(Item* pItem, const Cell& aCell);
    void dropFromOutside(QDropEvent* pEvent);
    static QPixmap loadPictureFile(const QString& strFileName);
    void showPictureNotLoaded();
    // The clipboard; *pbCopied tells whether something went into it.
    bool copyCurrentCellItem(bool* pbCopied);
    bool pasteThisItem(Item* pItem);
    // Commands: scroll bars, arrangement, property box, marks and repaint
    // after the grid changed.
    void gridEdited(bool bShowCurrentItem);
    bool transformGrid(CellMapping eMapping);
    void showGraphPage(int iPage);
    // Imports.
    QList<Item*> getSortedItemsOfKind(int iKind) const;
    void importDone();
    int loadMatrixItemsOnAxis(int iKind, bool bWithMembers, bool bYAxis);
    void loadLanguagesOnAxis(bool bWithMembers, bool bYAxis);
    void loadCountriesOnAxis(bool bWithMembers, bool bYAxis);
    int reloadAxis(int iKind, bool bWithMembers, bool bYAxis);
    void raiseCounts(int iRows, int iColumns);
    // False, after a warning (bTell) or a log entry, when an axis fill would
    // make the grid larger than MAX_GRID_CELLS: every cell takes memory.
    bool gridFits(qint64 iRows, qint64 iColumns, bool bTell);
    bool axisFits(int iCount, bool bYAxis);
    bool putMembers(const QList<Item*>& aListMembers, const Cell& aAxisCell, bool bAlongRow);
    bool loadItemOnAxis(Item* pItem, const Cell& aCell, bool bWithMembers, bool bAlongRow);
    bool loadItemInCell(Item* pItem, const Cell& aCell);
    bool loadLabelledOnAxis(MatrixItem* pAxisItem, const QList<Item*>& aListMembers, const QString& strStatus,
                            const Cell& aCell, bool bWithMembers, bool bAlongRow);
    bool loadTaggedItems(Tag* pTag, const Cell& aCell, bool bWithMembers, bool bAlongRow);
    bool loadCountryItems(Country* pCountry, const QString& strName, const Cell& aCell, bool bWithMembers,
                          bool bAlongRow);
    bool loadLanguageItems(Language* pLanguage, const QString& strName, const Cell& aCell, bool bWithMembers,
                           bool bAlongRow);
    bool loadSubDepartmentsVisited(Department* pDepartment, int* piRow, int iDepth, VisitedSet<Department>* pVisited);
    bool importGroupsFlat(const QList<Item*>& aListGroups);
    int importWorkgroupSubStructureVisited(Workgroup* pWorkgroup, int iRow, int iColumn, QList<Item*>* pListRemaining,
                                           VisitedSet<Workgroup>* pVisited);

    Matrix* pMatrix = nullptr;              // Not owned: the perspective holds it.
    Perspective* pPerspective = nullptr;    // Not owned.
    MatrixGraph* pMatrixGraph = nullptr;    // Not owned: the parent window.
    OrganizationDB* pOrgaDB = nullptr;      // Not owned.
    float fScale = 1.0f;
    int iOffsetX = 0;
    int iOffsetY = 0;
    QPoint aPressPoint;
    QPoint aLastMousePos;
    int eAutoScrollEdge = 0;
    int iAutoScrollStep = 20;
    MatrixTextBox* pCurrentTextBox = nullptr; // Not owned.
    TEXT_BOX_CORNERS eResizeCorner = TBC_NONE;
    bool bDraggingTextBox = false;
    QTimer aDragTimer;
    QTimer aAutoScrollTimer;
    Cell aPressCell;
    Cell aHoverCell;
    QNetworkAccessManager* pAccessManager = nullptr;
    QNetworkReply* pDownloadReply = nullptr;
    QString strDownloadUrl;
    bool bCulling = true;
    // What one paint (on one thread, or one band of a paint in bands)
    // reads and writes besides the painter. It belongs to the call, never
    // to the workspace: the bands of a frame paint at once.
    struct PaintContext
    {
        const MatrixGraphWorkspace* pWorkspace = nullptr;
        // What the geometry reads for every cell, read once: the
        // projection, the scroll row and the grid pen's width. The format,
        // the size, the zoom and the scroll offsets do not change during a
        // paint.
        Projection aProjection;
        int iScrolledY = 0;
        int iPenWidth = 0;
        // Painting the widget (false: a picture or an outside painter).
        bool bOnWidget = true;
        // The pixels this paint makes (the repaint rectangle on one
        // thread, the band's part of it in bands), unzoomed; the
        // repaint rectangle itself still decides which cells are visited
        // in which order, and what each leaves set for the next.
        QRect aBand;
        // In a band: the pictures as images made on the windows' thread
        // (kept while their pixmaps stay; one not made yet fails the band,
        // and the frame is painted again once it is made), the ones used
        // (checked afterwards against the items' pictures), the member
        // slots of group cells (written to the cells afterwards), and
        // whether something could not be painted here.
        bool bInBand = false;
        const QHash<PictureKey, CachedPicture>* pPictures = nullptr;
        QVector<PictureKey>* pUsedPictures = nullptr;
        QVector<MemberSlotRecord>* pMemberSlots = nullptr;
        bool bFailed = false;
        // The side faces' colour, read once on the windows' thread.
        QColor aShadow;
        // In a band: the frame's plan of rows, made once before the bands.
        const RowPlan* pRowPlan = nullptr;
        // The cells' names kept laid out, as this paint reads them and
        // adds to them (null: the painter's own text calls).
        MatrixGraphCellTexts::Frame* pTexts = nullptr;
    };
    QColor shadowColor() const;
    // The context of the paint running on this thread for this workspace;
    // null outside a paint.
    PaintContext* paintContext() const;
    CellPicture cellPictureOf(const PictureKey& aKey) const;
    static thread_local PaintContext* pThreadPaintContext;
    // Makes rContext the context of this thread's paint while it lives.
    class ScopedPaintContext
    {
    public:
        explicit ScopedPaintContext(PaintContext* pContext);
        ~ScopedPaintContext();
        ScopedPaintContext(const ScopedPaintContext&) = delete;
        ScopedPaintContext& operator=(const ScopedPaintContext&) = delete;

    private:
        PaintContext* pPrevious = nullptr;
    };
    PaintContext makePaintContext(QPainter* pPainter, const QRect& aRect) const;
    // The projection from the format, the size and the scroll offsets.
    Projection computeProjection() const;
    // The part of the paint before the cells (background picture, plane,
    // grid lines) and after them (front band, boxes, focus frame). With
    // bLinesLater the grid lines are left to the cells' bands (the painter
    // still gets their pen): long dotted lines across the whole frame cost
    // as much as a band's cells, and a band draws only its own stretch.
    void paintBelowCells(QPainter* pPainter, const QRect& aRect, bool bLinesLater = false);
    void paintAboveCells(QPainter* pPainter, const QRect& aRect, bool bFilterUsed);
    // The window's own paint of its backing store in bands
    // (MatrixGraphBands.cpp): how many (1: on one thread), and the paint.
    int getPaintBandCount(QPainter* pPainter, const QPaintEvent* pEvent) const;
    // With bGridLines each band draws the grid lines of its own stretch
    // first. False when nothing was drawn: the frame is as it was.
    bool paintCellsInBands(QPainter* pPainter, const QRect& aRect, int iBands, bool bGridLines = false);
    // The same plan made in pieces of rows on the paint's threads (the
    // window's thread and the bands'), with rBase the context of each;
    // fAlongside (if any) is done on one of them meanwhile.
    RowPlan planRowsInPieces(const QRect& aRect, bool bLeaveOut, const PaintContext& rBase,
                             const std::function<void()>& fAlongside = {});
    // What the bands of a split hold, as counted and as weighed by the
    // columns' weights, and their right ends (from aArea's left, one past
    // their last columns).
    struct BandContents
    {
        std::vector<BandCostModel::Features> aListCounted;
        std::vector<BandCostModel::Features> aListWeighed;
        std::vector<int> aListEnds;
    };
    // Vertical bands of the device area aArea of about equal cost, as the
    // model learnt from the bands before tells it from what each pixel
    // column holds, weighed by the columns' weights learnt at this place
    // (the columns' edges move monotonically along each row).
    QVector<QRect> splitIntoBands(const QRect& aArea, const QRect& aRect, int iBands, BandContents* pContents) const;
    // The model and the columns' weights fitted to what the bands of a
    // frame held and cost (the time their threads ran, in nanoseconds).
    void learnBandCosts(const BandContents& rContents, const std::vector<qint64>& aListCosts);
    BandCostModel aBandCostModel;
    BandColumnWeights aColumnWeights;
    QVector<QRect> aListLastBands;
    // Whether the last frame was painted in bands.
    bool bLastFrameInBands = false;
    bool mayHaveCrossings(const QRect& aRect) const;
    bool updatePictures(const QVector<PictureKey>& aListKeys);
    // The photos of the cells' own items made into images, once for each
    // change of the cells (a frame scrolled to other cells then finds
    // them); member pictures and icons are made when a band asks for them.
    void makeCellPhotos();
    const Matrix* pPhotosMatrix = nullptr;
    quint64 iPhotosCellChanges = 0;
    std::unique_ptr<PaintBands> pPaintBands;
    QImage aFrameImage;
    QHash<PictureKey, CachedPicture> aPictureImages;
    // Kept from frame to frame; changed only between paints.
    MatrixGraphCellTexts aCellTexts;
    int iBandPaints = 0;
    // Set while the graph renders into a picture: no scroll offsets, zoom 100.
    bool bRenderingPicture = false;
    // The zoom the geometry uses: 100 while a picture is rendered.
    int zoomInUse() const { return bRenderingPicture ? 100 : getZoomFactor(); }
};

inline uint qHash(const MatrixGraphWorkspace::PictureKey& aKey, uint iSeed = 0)
{
    return ::qHash(quintptr(aKey.pOwner), iSeed) ^ uint(aKey.iKind);
}
