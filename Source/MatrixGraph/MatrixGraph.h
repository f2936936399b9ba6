#pragma once
// The perspective graph of one perspective as a window: the canvas that
// paints the tilted grid (MatrixGraphWorkspace) with a vertical scroll bar
// counting rows and a horizontal one counting pixels. The window keeps the
// scroll offsets and answers the commands of the main window, the document
// window and the perspective's format and import pages; most of them go to
// the canvas or to the perspective's matrix.
//
// MatrixGraph.cpp: construction, scroll bars and scrolling;
// MatrixGraphFormat.cpp: format values and zoom;
// MatrixGraphCommands.cpp: clearing, boxes, deleting, notifications and
// the graph as a picture;
// MatrixGraphImportCommands.cpp: the imports and the boxes the import
// page and the document window ask for.

#include <QBrush>
#include <QPair>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class ExplorerMDI;
class Item;
class MatrixGraphWorkspace;
class MatrixTextBox;
class OrganizationDB;
class Perspective;
class QScrollBar;

class MatrixGraph : public QWidget
{
    Q_OBJECT

public:
    MatrixGraph(QWidget* pParent, ExplorerMDI* pExplorerMDI, OrganizationDB* pOrgaDB, Perspective* pPerspective);
    // Deselects the boxes, deletes the canvas and tells the property box
    // that the window closes.
    ~MatrixGraph() override;

    // Whether construction has finished and the window still exists.
    bool isValid() const { return bValid; }
    // The perspective shown, null once it is gone.
    Perspective* getPerspective() const;
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    ExplorerMDI* getExplorerMDI() const { return pExplorerMDI; }
    // Null after close.
    MatrixGraphWorkspace* getWorkspace() const { return pWorkspace; }
    // Asks the canvas to close and deletes it; false when it refuses.
    bool close();

    // ---- format values (MatrixGraphFormat.cpp) ----
    // Out-of-range values are replaced (grid sizes 75 and 48, heights 1 and
    // 10, inclination 14, counts 1); the result is the arrangement's.
    bool setFormatValues(int iHorGrid, int iVertGrid, int iZGridUnselected, int iZGridSelected, int iInclination,
                         const QPen& aGridPen, const QBrush& aBackground, const QBrush& aFill,
                         const QBrush& aSelectedCells, int iRows, int iColumns, bool bPaintEmptyCells);
    // Each replaces an out-of-range value as setFormatValues does.
    bool setHorGrid(int iSize);
    bool setVertGrid(int iSize);
    bool setZGridUnselected(int iSize);
    bool setZGridSelected(int iSize);
    bool setInclination(int iInclination);
    bool setGridLinePen(const QPen& aPen);
    bool setPaintEmptyCells(bool bPaint);
    bool setShowCommonMembersAtCrosspoints(bool bShow);
    // A brush without a pattern becomes the palette's shadow colour, cross-hatched.
    bool setSelectedItemsBrush(const QBrush& aBrush);
    bool setBrush(const QBrush& aBrush);
    bool setBkdBrush(const QBrush& aBrush);
    bool setBackgroundPixmap(const QPixmap& aPixmap, int iPosition, int iSize, bool bGridTransparent);
    void setSaveFormatValues(bool bSave);
    QPen getGridPen() const;
    QBrush getBkdBrush() const;
    QBrush getFillBrush() const;
    QBrush getSelectedItemsBrush() const;
    // The perspective's background picture; null without a perspective.
    QPixmap getBackgroundPixmap() const;

    // ---- zoom (MatrixGraphFormat.cpp) ----
    // 100 without a canvas.
    int getZoomFactor() const;
    bool setZoomFactor(int iZoom, bool bUnused = false);
    bool zoomIn();
    bool zoomOut();
    void showZoomInStatusBar();
    int getUnzoomedInt(int iValue) const;
    // Both offsets times iOld / iNew, truncated.
    void zoomScrollBarValues(int iOld, int iNew);

    // ---- scrolling (MatrixGraph.cpp) ----
    int getScrolledX() const { return iScrolledX; }
    int getScrolledY() const { return iScrolledY; }
    void initScrollBars();
    void gridChanged();
    // Moves the offsets (the horizontal one stays at or below 0, the
    // vertical one at or above 0) and answers the amount applied.
    QPair<int, int> scroll(int dx, int dy);
    void verticalScrollStep(int iRows);
    void horizontalScrollStep(int iPixels);
    void scrollToLeftBottom();
    void scrollToRightBottom();
    // The rectangle cells and free boxes cover; (0,0)-(999,999) without a canvas.
    QRect computeRectCoveredByObjects(bool bUnused1 = false, bool bUnused2 = false) const;
    QScrollBar* getVerticalScrollBar() const { return pVerticalScrollBar; }
    QScrollBar* getHorizontalScrollBar() const { return pHorizontalScrollBar; }

    // ---- filling and clearing (MatrixGraphCommands.cpp) ----
    bool clearBottomRow();
    bool clearLeftmostColumn();
    bool clearTextBoxes();
    bool clearAll(bool bTextBoxesToo);
    // The imports (MatrixGraphImportCommands.cpp); each answers its failure
    // value without a canvas.
    bool importAllOrgaItems();
    bool importDepartmentStructure();
    bool importDepartmentsFlat();
    bool importWorkgroupStructure();
    bool importWorkgroupsFlat();
    bool importByKeywords(const QStringList& strListPaths);
    bool importByCategories(const QStringList& strListPaths);
    int loadMatrixItemsXAxis(int iKind, bool bWithMembers);
    int loadMatrixItemsYAxis(int iKind, bool bWithMembers);

    // ---- boxes and editing (MatrixGraphCommands.cpp) ----
    // A free box at the point of the canvas, or one anchored to the cell
    // there; its page opens in the property box.
    bool createTextBox(const QPoint& aPos);
    bool createPictureBox(const QPoint& aPos);
    bool deleteSelectedTextBoxes();
    // The selected box when exactly one is selected, else null.
    MatrixTextBox* getOnlySelectedTextBox() const;
    bool areThereSelectedTextBoxes() const;
    bool editDelete(bool bUnused);
    bool isCutPossible() const;
    bool isCopyPossible() const;
    bool isDeletePossible() const;
    bool itemChanged(Item* pItem);
    bool itemDeleted(Item* pItem);
    // True: the canvas shows the colour-drop cursor or its own.
    bool changeToColorCursor(bool bOn);
    bool exportToPictureFile(const QString& strFileName);
    bool copyAsPicture();

public slots:
    void scrollBarVerticalHdl(int iValue);
    void scrollBarHorizontalHdl(int iValue);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // Whether the covered rectangle needs the "Graphic Too Big..." question.
    static bool isTooBigForTheClipboard(const QSize& aSize);

    OrganizationDB* pOrgaDB = nullptr;        // Not owned.
    QPointer<Perspective> pPerspective;       // Not owned.
    ExplorerMDI* pExplorerMDI = nullptr;      // Not owned.
    // Owned (a child); null until the canvas is made and after close.
    MatrixGraphWorkspace* pWorkspace = nullptr;
    int iScrolledX = 0;
    int iScrolledY = 0;
    bool bValid = false;
    QScrollBar* pVerticalScrollBar = nullptr;   // Child.
    QScrollBar* pHorizontalScrollBar = nullptr; // Child.

    friend class TestMatrixGraphWindow;
};
