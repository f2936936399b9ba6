#pragma once
// The canvas of the workgroup graph: it owns the boxes and the wedges,
// paints them at the window's zoom (boxes and wedges are held at 100 %),
// hands mouse events to the box under the mouse, and handles the empty
// canvas: rubber band, cutting a relation by its wedge, the menu, the
// wheel and auto-scrolling. It makes and removes boxes as workgroups come
// and go. The arrangements write the positions into the workgroups.
//
// WorkgroupGraphWorkspace.cpp: construction, boxes, notices, selection;
// WorkgroupGraphPaint.cpp: painting, pens and the index over the boxes and
// wedges; WorkgroupGraphMouse.cpp: mouse, wheel, auto-scroll;
// WorkgroupGraphMenus.cpp: the canvas menu and its slots;
// WorkgroupGraphArrange.cpp and WorkgroupGraphArrangeRows.cpp: the
// arrangements; WorkgroupGraphFreeSpace.cpp: extent, lines and free space;
// WorkgroupGraphDrops.cpp: drags over the canvas, the goal ellipse and
// the drops; WorkgroupGraphDropWorkgroups.cpp: dropped workgroups become
// boxes at the drop point, new workgroups.

#include "Graph/LRange.h"
#include <QSet>
#include "WorkgroupGraph/WorkgroupArrangeTree.h"
#include "WorkgroupGraph/WorkgroupGraphTypes.h"
#include "WorkgroupGraph/WorkgroupRectIndex.h"

#include <QBrush>
#include <QCursor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

class HighlightItems;
class Item;
class OrganizationDB;
class QDropEvent;
class QMenu;
class QPaintEvent;
class QPainter;
class QRubberBand;
class QSplitter;
class Workgroup;
class WorkgroupControl;
class WorkgroupGraph;
class WorkgroupLine;

class WorkgroupGraphWorkspace : public QWidget
{
    Q_OBJECT

public:
    WorkgroupGraphWorkspace(WorkgroupGraph* pNewWorkgroupGraph, OrganizationDB* pNewOrgaDB);
    ~WorkgroupGraphWorkspace() override;

    WorkgroupGraph* getWorkgroupGraph() const { return pWorkgroupGraph; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    const QList<WorkgroupControl*>& getWorkgroupControls() const { return listWorkgroupControls; }
    const QList<WorkgroupLine*>& getWorkgroupLines() const { return listWorkgroupLines; }
    Workgroup* getTopWorkgroup() const { return pTopWorkgroup; }
    QSize getControlSize() const { return aControlSize; }
    WorkgroupLine* getHighlightedLine() const { return pHighlightedLine; }
    QSplitter* getFreeSpaceSplitter() const { return pFreeSpaceSplitter; }

    // ---- loading and boxes ----
    int loadWorkgroups(Workgroup* pWorkgroup);
    void clearControls(bool bUnused);
    WorkgroupControl* insertNewWorkgroup(Workgroup* pWorkgroup, bool bArrange);
    void integrateWorkgroup(WorkgroupControl* pControl, bool bArrange);
    void removeWorkgroup(WorkgroupControl* pControl, bool bArrange);
    WorkgroupControl* getWorkgroupControl(const QPoint& aPoint) const;
    WorkgroupControl* isThereAWorkgroupWithThisPosition(const QPoint& aPoint, WorkgroupControl* pSkip) const;
    bool scrollToThisWorkgroup(WorkgroupControl* pControl);
    // A box moved or changed its size: the index is rebuilt when next used.
    void boxGeometryChanged() { bIndexOutdated = true; }
    // A workgroup got or lost its box, or a box its canvas: the wedges are
    // computed anew.
    static void boxesChanged() { ++iBoxesGeneration; }
    // A box changed its size: the arrangements read the sizes anew.
    static void boxSizesChanged() { ++iBoxSizesGeneration; }

    // ---- selection ----
    void selectControls(const QRect& aRect);
    void unselectAllWorkgroupMembers();
    bool areThereSelectedWorkgroups() const;
    bool areThereSelectedPersonControls() const;
    bool isSomethingSelected() const;
    // While a loop over all boxes changes their selection, the boxes only
    // ask for their repaint, delivered once at the end.
    bool isBulkSelection() const { return bBulkSelection; }

    // ---- notices ----
    bool itemChanged(Item* pItem);
    bool itemDeleted(Item* pItem);
    void invalidatePersonControls(Item* pItem);
    void updateMembersOfControls();
    // A box rebuilds its tiles later while members are being removed.
    bool isMembersLocked() const { return bMembersLocked || bRemovingMembers; }
    void setMembersLocked(bool bLocked);
    // While the canvas arranges, the change notices of the moved
    // workgroups wait: it repaints once at the end.
    bool isArranging() const { return bArranging; }
    // A workgroup's box moved: true while the canvas arranges, and then
    // the database and the property box hear of the moves once, when the
    // outermost arrangement ends (a move changes nothing the navigator
    // shows).
    bool holdMoveNotice(Workgroup* pWorkgroup);

    // ---- format ----
    void setFormatValues();
    void scale(float fNewZoom);
    float getZoomScale() const { return fZoom; }
    int getZoomFactor() const;
    void setControlSize(const QSize& aSize, bool bUnused);
    void showPersonControls(bool bShow);
    QBrush getBkdBrush() const;
    void setBkdBrush(const QBrush& aBrush);
    void setLinePens();
    bool isDarkBackground() const;
    bool changeToColorCursor(bool bColorCursor);
    QPen getLinePen() const { return aLinePen; }
    QPen getHighlightedLinePen() const { return aHighlightedLinePen; }

    // ---- lines ----
    WorkgroupLine* isALineNearby(const QPoint& aPoint) const;
    void cutRelation(WorkgroupLine* pLine);
    void computeLines();
    bool clearLineList();
    void getChildConnections(WorkgroupControl* pControl);

    // ---- highlights ----
    void refreshHighlights(HighlightItems* pHighlightItems);
    int countHighlightedItems() const;
    void unhighlightAllWorkgroups(WorkgroupControl* pKeep);
    void setMouseOverFlag(WorkgroupControl* pControl);
    QString getHighlightText() const { return strHighlightText; }

    // ---- arrangements (WorkgroupGraphArrange.cpp) ----
    bool arrange(bool bScroll, ENUM_ARRANGE_MODES eUnused);
    bool arrangeOnPosition();
    int arrangeSubWorkgroupsVertically(Workgroup* pParentWorkgroup, int iX, int iY);
    bool allWorkgroupsNotSet() const;
    bool areThereWorkgroupsNotSet(int iMinimum) const;
    void computeLevels();
    void computeYPosPerLevel();
    LRange arrangeSubWorkgroups(WorkgroupControl* pParentControl, int iX, int iLevel);
    void shiftSubWorkgroups(Workgroup* pWorkgroup, int dx, int iFromX);
    bool arrangeWithoutHierarchy();
    int getYPosForLevel(int iLevel) const;
    // The arrangements run over a compact copy of the boxes; without it
    // they walk the boxes and workgroups themselves, with the same result.
    void setCompactArrangements(bool bCompact) { bCompactArrangements = bCompact; }
    bool isCompactArrangements() const { return bCompactArrangements; }
    // Whether the next arrangement runs over the compact copy.
    bool canArrangeCompactly();

    // ---- extent (WorkgroupGraphFreeSpace.cpp) ----
    QRect computeSizeCoveredByObjects(bool bSelectedOnly, bool bUseBoxPosition) const;
    void recalculateWidgetSize();
    QPoint getFreeSpaceLeftAndTop() const;
    void addFreeSpace(const QPoint& aPoint, int iFromX, int iFromY);
    QPoint getMousePressPos() const { return aMousePressPos; }
    void setMousePressPos(const QPoint& aPoint) { aMousePressPos = aPoint; }

    // ---- menu, scrolling ----
    QMenu* createPopupMenu();
    void executePopupMenu(const QPoint& aPoint);
    QPoint getMiddlePoint(bool bUnused) const;
    QWidget* getViewport() const;
    int isNearAnEdge(const QPoint& aPoint) const;
    const QTimer& getAutoScrollTimer() const { return aAutoScrollTimer; }

    // ---- drops (WorkgroupGraphDrops.cpp, WorkgroupGraphDropWorkgroups.cpp) ----
    WorkgroupControl* dropNewWorkgroup(Workgroup* pParent, bool bUnused, const QPoint& aPoint);
    bool dropWorkgroups(QDropEvent* pEvent);
    // The box of the dropped workgroup (its copy, for one of another
    // database) at the drop point; null when none could be made.
    WorkgroupControl* dropWorkgroup(Qt::DropAction eAction, Workgroup* pWorkgroup, bool bHierarchical, bool bUnused,
                                    const QPoint& aDropPoint, const QPoint& aOffset, bool* pbConfirm);
    bool dropVisitCardFiles(const QStringList& strListFiles);
    bool dropAddressbookPersons();
    bool dropPersonsFromForeignDB(Qt::DropAction eAction);
    bool dropMaterialsFromForeignDB(Qt::DropAction eAction);
    // ---- the goal ellipse of a dragged workgroup over empty canvas ----
    void showGoalRect(bool bShow, const QPoint& aZoomedPoint);
    void hideGoalRect();
    void invalidateDragRect();
    void paintGoalRect(QPainter* pPainter, QPaintEvent* pEvent);
    // At 100 %; null while hidden.
    QRect getGoalRect() const { return aGoalRect; }
    // The canvas offers no edit of a database that cannot be saved.
    bool isEditAllowed() const;

    // Paints the boxes (and their tiles) whose rectangles meet the
    // rectangle, at 100 %, in list order.
    void paintWorkgroupControls(QPainter* pPainter, const QRect& aUnzoomedRect);
    void paintRelations(QPainter* pPainter, const QRect& aUnzoomedRect);

public slots:
    void autoScrollHdl();
    void showFormatProperties();
    void copyAsPicture();
    void editPaste();
    void showDatabaseProperties();
    void openDragAndDropTool();
    void closeWorkgroupGraph();
    void slotArrangeOnPosition();
    bool arrangeHierarchicallyLeftToRight(bool bAsk = true);
    void slotArrangeSubWorkgroupsVertically(Workgroup* pParentWorkgroup, int iX, int iY);
    bool arrangeFlatInOneRow();
    void slotArrangeWithoutHierarchy();
    bool arrangeToTheLeft(bool bSelectedOnly = false);
    void arrangeSelectedToTheLeft();
    bool arrangeInMultipleRows();
    void addFreeSpaceHdl(int iPos, int iIndex);
    void createWorkgroup();
    void selectAll(bool bSelect = true);
    bool arrangeHierarchicallyTopToBottom(bool bAsk = true);
    void resetHighlights();
    void showHighlightProperties();
    void addFreeSpaceToTheRight();
    void addFreeSpaceBelow();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    // Marks the canvas arranging while it lives; the outermost one passes
    // the held move notices on at its end.
    class ArrangingScope
    {
    public:
        explicit ArrangingScope(WorkgroupGraphWorkspace* pNewCanvas);
        ~ArrangingScope();
        ArrangingScope(const ArrangingScope&) = delete;
        ArrangingScope& operator=(const ArrangingScope&) = delete;

    private:
        WorkgroupGraphWorkspace* pCanvas;
        bool bWasArranging;
    };
    void releaseMoveNotices();
    // The ends of an arrangement: canvas size, canvas at (0,0), scroll bars.
    void finishArrangement();
    void finishArrangement(const QRect& aCovered);
    // The covered rectangle of boxes within these bounds (at 100 %), zoomed.
    QRect coveredRect(int iMinX, int iMinY, int iMaxX, int iMaxY) const;
    void recalculateWidgetSize(const QRect& aCovered);
    // ---- the arrangements over the compact copy
    // (WorkgroupGraphArrangeCompact.cpp) ----
    enum COMPACT_ARRANGEMENT
    {
        CA_ON_POSITION,
        CA_MULTIPLE_ROWS,
        CA_ROW_HIERARCHY,
        CA_COLUMN_HIERARCHY
    };
    // The copy, brought up to date and read from the boxes; null when the
    // arrangements walk the boxes.
    WorkgroupArrangeTree* compactTree();
    // False when there is no copy (nothing was arranged) or its store
    // failed part way: the caller walks the boxes.
    bool arrangeCompactly(COMPACT_ARRANGEMENT eArrangement);
    void computeLevels(WorkgroupArrangeTree* pTree);
    void computeYPosPerLevel(const WorkgroupArrangeTree* pTree);
    LRange arrangeSubWorkgroups(WorkgroupArrangeTree* pTree, int iParent, int iX, int iLevel);
    void shiftSubWorkgroups(WorkgroupArrangeTree* pTree, int iParent, int dx, int iFromX);
    int arrangeVertically(WorkgroupArrangeTree* pTree, int iParent, int iX, int iY);
    // With bOnPositions the standard arrangement places as it stores.
    // False when the store failed part way (logged).
    bool storeArrangement(WorkgroupArrangeTree* pTree, bool bLevels, bool bOnPositions);
    // The y of each level from the tallest box and the number of boxes per
    // level, for n boxes.
    void setYPosPerLevel(const int* aiMaxHeight, const int* aiCount, int n);
    // Rebuilds the index of boxes and wedges when something moved.
    void ensureIndex() const;
    bool isMouseBlocked() const;
    void deliverPaintEvents();
    void showStatusText(const QPoint& aUnzoomedPoint);
    void unhighlightLine();
    void placeBox(WorkgroupControl* pControl, const QPoint& aPoint);
    Workgroup* newWorkgroup();
    void showGraphProperties(bool bCreate, int iTab);
    int arrangeVertically(Workgroup* pWorkgroup, int iX, int iY, QSet<const Workgroup*>* pPath);
    void shiftSubWorkgroups(Workgroup* pWorkgroup, int dx, int iFromX, QSet<const Workgroup*>* pPath);
    // Whether a rectangle meets a box that is not selected.
    bool isThereAlreadyAControl(const QRect& aRect) const;

    OrganizationDB* pOrgaDB = nullptr;           // Not owned.
    WorkgroupGraph* pWorkgroupGraph = nullptr;   // Not owned: the window, also the parent.
    QList<WorkgroupControl*> listWorkgroupControls; // Owned.
    Workgroup* pTopWorkgroup = nullptr;          // Not owned.
    QSize aControlSize{-1, -1};
    QPoint aMousePressPos;
    QPoint aRubberBandEnd;
    bool bSelecting = false;
    int iAutoScrollEdges = 0;
    int iAutoScrollStep = 5;
    QRubberBand* pRubberBand = nullptr; // Owned (a child).
    float fZoom = 1.0f;
    QTimer aAutoScrollTimer;
    QSplitter* pFreeSpaceSplitter = nullptr; // Owned (a child).
    QPoint aFreeSpaceOffset;
    QFont aFont;
    QString strHighlightText;
    QPen aLinePen;
    QPen aHighlightedLinePen;
    QRect aGoalRect;
    QCursor aScissorsCursor;
    int iYPosPerLevel[WG_MAX_LEVEL + 2] = {};
    QList<WorkgroupLine*> listWorkgroupLines; // Owned.
    bool bRelationCut = false;
    WorkgroupLine* pHighlightedLine = nullptr; // One of the lines.
    bool bMembersLocked = false;
    bool bRemovingMembers = false;
    bool bBeingDestroyed = false;
    bool bBulkSelection = false;
    bool bArranging = false;
    // While arranging: whether a box moved, what the property box showed
    // when the arrangement began, and that workgroup when it moved.
    bool bMovedWhileArranging = false;
    const void* pShownWhileArranging = nullptr;
    Workgroup* pShownMovedWhileArranging = nullptr;
    bool bMouseDownHere = false;
    // The index over the boxes and wedges, rebuilt when a box moved.
    mutable WorkgroupRectIndex aBoxIndex;
    mutable WorkgroupRectIndex aLineIndex;
    mutable bool bIndexOutdated = true;
    // What the wedges were computed from: the parent links, the workgroup
    // collection and the boxes. Arrangements only move boxes, and the
    // wedges follow their boxes by themselves: they are kept.
    static quint64 iBoxesGeneration;
    static quint64 iBoxSizesGeneration;
    bool bLinesValid = false;
    // The compact copy of the boxes for the arrangements, kept like the
    // wedges.
    WorkgroupArrangeTree aArrangeTree;
    bool bCompactArrangements = true;
    quint64 iLinesParentLinks = 0;
    quint64 iLinesCollection = 0;
    quint64 iLinesBoxes = 0;
};
