#pragma once
// The canvas of the organisation chart. It owns one box per shown
// department, keeps the top-level departments under an invisible root
// department, and lays the boxes out level by level in the graph's values
// or in the format preview's values. The layout reads sizes and writes
// positions only: it runs without a shown window, and tests and benchmarks
// call it directly (arrangeValues).
//
// DepartmentGraphWorkspace.cpp: construction, boxes, commands on all boxes;
// DepartmentGraphLayout.cpp: the arrangement; DepartmentGraphView.cpp:
// zoom, extent, scrolling and painting; DepartmentGraphSelection.cpp: hit
// tests and selection; DepartmentGraphMouse.cpp: the mouse;
// DepartmentGraphScrolling.cpp: wheel, auto-scroll and scrolling to a box;
// DepartmentGraphMenus.cpp: the canvas menu, its slots and the highlight
// refresh; DepartmentGraphDrops.cpp and DepartmentGraphDropDepartments.cpp:
// drag and drop on the canvas.

#include "DepartmentGraph/DepartmentGraphTypes.h"
#include "Graph/LRange.h"
#include "Items/Group/Department.h"

#include <QBrush>
#include <QList>
#include <QSet>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>

class BusinessCardControl;
class DepartmentControl;
class DepartmentGraph;
class DepartmentGraphPreview;
class DepartmentLayoutPass;
class HighlightItems;
class Item;
class OnOffField;
class OrganizationDB;
class Country;
class Language;
class Tag;
class QDropEvent;
class QFontMetrics;
class QLine;
class QMenu;
class QPainter;
class QPen;
class QRubberBand;

class DepartmentGraphWorkspace : public QWidget
{
    Q_OBJECT

public:
    DepartmentGraphWorkspace(DepartmentGraph* pNewDepartmentGraph, OrganizationDB* pNewOrgaDB);
    ~DepartmentGraphWorkspace() override;

    DepartmentGraph* getDepartmentGraph() const { return pDepartmentGraph; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    Department* getRootDepartment() { return &aRootDepartment; }
    const QList<DepartmentControl*>& getDepartmentControls() const { return aListDepartmentControls; }
    // The main window's pressed object after a press on an expand/collapse
    // field, which is no QObject: neither the canvas nor a box.
    QObject* getFieldPressMarker() { return &aFieldPressMarker; }

    // ---- content ----
    int loadDepartments(Department* pStartDepartment);
    QList<Item*> getDepartments(Department* pDepartment, bool bFlag);
    void addSubDepartmentToRoot(Department* pDepartment);
    void removeDepartmentFromRoot(Department* pDepartment);
    void removeDepartmentFromRoot(DepartmentControl* pDepartmentControl);
    bool recalculateRootSubList();
    // A box for a department made after the chart was built; a department
    // that has its box already keeps it (true).
    bool insertNewDepartment(Department* pDepartment);
    // A department the database made or took back: it gets its box when it
    // belongs to this chart (its parent has a box, or the chart shows every
    // department). True when it has a box afterwards.
    bool departmentAdded(Department* pDepartment);
    // While busy (calls nest), the chart's arrangements wait; the last
    // release arranges once if any was asked for.
    void setBusy(bool bBusy);
    bool isBusy() const { return iBusy > 0; }
    // Busy for the lifetime of the scope.
    class BusyScope
    {
    public:
        explicit BusyScope(DepartmentGraphWorkspace* pNewWorkspace) : pWorkspace(pNewWorkspace)
        {
            if (pWorkspace)
                pWorkspace->setBusy(true);
        }
        ~BusyScope()
        {
            if (pWorkspace)
                pWorkspace->setBusy(false);
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        DepartmentGraphWorkspace* pWorkspace;
    };
    bool integrateDepartment(DepartmentControl* pDepartmentControl);
    void removeDepartment(DepartmentControl* pDepartmentControl, bool bArrange);
    void clearControls(bool bUnused = false);

    // ---- layout (DepartmentGraphLayout.cpp) ----
    // The whole layout; the preview set exactly when a preview is given.
    bool arrange(DepartmentGraphPreview* pPreview, bool bResize);
    // The same for a value set.
    bool arrangeValues(bool bPreview, bool bResize);
    void computeXPosPerLevel(bool bPreview);
    void computeYPosPerLevel(bool bPreview);
    int getXPosForThisLevel(int iLevel, bool bPreview) const;
    int getYPosForThisLevel(int iLevel, bool bPreview) const;
    // The box's depth under the root; with the flag at least its desired level.
    int getLevel(DepartmentControl* pDepartmentControl, bool bWithDesiredLevel) const;
    LRange arrangeSubsMixed(Department* pParentDepartment, int x, int y, int iLevel, bool bPreview);
    LRange arrangeSubsSideBySide(Department* pParentDepartment, DepartmentControl* pParentControl, int x, int y,
                                 int iLevel, bool bPreview);
    int arrangeSubsOneBelowEachOther(Department* pParentDepartment, int x, int y, int iLevel, bool bPreview);
    LRange arrangeSubDepartmentsInTwoColumns(int x1, int x2, int y, Department* pParentDepartment, bool bStaffOnly,
                                             bool bPreview);
    void shiftSubDepartments(Department* pDepartment, int dx, bool bPreview);
    LRange getDirectSubsRangeMixed(Department* pDepartment, bool bPreview) const;
    ENUM_DEPARTMENT_GRAPH_ALIGNMENT getAlignment(bool bPreview) const;
    bool setAlignmentFlagInSubDepartments(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment, bool bPreview);
    // 0 or more: each arrangement opens exactly the boxes placed above this
    // depth; -1 keeps each box's own flag.
    int getExpandLevel() const { return iExpandLevel; }
    void setExpandLevel(int iLevel) { iExpandLevel = iLevel; }
    // While an arrangement runs, the boxes may keep what they computed
    // about their sub-departments in this pass.
    bool isArranging() const { return bArranging; }
    // A box tells the compact arrangement that it changed; false when the
    // arrangement keeps no copy of it (nothing to remember then).
    bool layoutBoxChanged(DepartmentControl* pControl);
    int getArrangementPass() const { return iArrangementPass; }
    // On (the default), an arrangement of a plain tree runs on a compact
    // copy of the boxes (DepartmentLayoutPass); off, every arrangement
    // walks the boxes themselves. Both place every box alike.
    void setCompactLayout(bool bCompact) { bCompactLayout = bCompact; }
    // Whether the last arrangement ran on the compact copy.
    bool wasLastArrangementCompact() const { return bLastArrangementCompact; }

    // ---- sizes of boxes and cards ----
    bool resizeBusinessCards();
    void calculateBusinessCardHeight();
    bool recalculateControls(bool bUnused = false);
    void calculateControlSizes(const QFontMetrics& rFontMetrics, bool bUnused);

    // ---- commands on all boxes ----
    bool setShowMembersForAllDepartments(bool bShow, bool bPreview);
    bool setShowManagerBCardsOnlyInAllDepts(bool bOnly, bool bPreview);
    void colorizeDepartments(const QColor& aColor);
    bool resetPreviewValuesInDepartmentControls();
    bool refreshHighlights();
    // The highlighted boxes and member cards, visible or not.
    int countHighlightedItems() const;
    // The active filter in words, renewed by refreshHighlights.
    QString getHighlightDescription() const { return strHighlightDescription; }
    bool changeToColorCursor(bool bColorCursor);
    bool scrollToThisDepartment(Department* pDepartment);

    // ---- hit tests and selection (DepartmentGraphSelection.cpp) ----
    // Unzoomed canvas coordinates, first match in box-list order.
    DepartmentControl* getDepartmentControl(const QPoint& aPoint) const;
    OnOffField* getOnOffField(const QPoint& aPoint) const;
    // Sets the flag on the box (when given) and clears it on every other.
    void setMouseOverFlag(DepartmentControl* pDepartmentControl, bool bOver);
    // Selects exactly the visible boxes whose centre lies in the rectangle
    // (unzoomed); every box's member cards are unselected.
    void selectControls(const QRect& aRect);
    bool areThereSelectedDepartments() const;
    bool areThereSelectedBusinessCards() const;
    bool selectAllBusinessCards(bool bSelect);
    // Whether a drag event comes from inside the program: it has a source,
    // or one of the program's own drags is running.
    static bool isInternalDrag(const QDropEvent* pEvent);
    // Set while a loop over all boxes changes their selection: the boxes
    // then only ask for their repaint, delivered once at the end.
    bool isBulkSelection() const { return bBulkSelection; }

    // ---- scrolling (DepartmentGraphScrolling.cpp) ----
    // The edge bits (1 left, 2 right, 4 top, 8 bottom) of a point in
    // viewport coordinates.
    int isNearAnEdge(const QPoint& aPoint) const;
    const QTimer& getAutoScrollTimer() const { return aAutoScrollTimer; }
    void stopAutoScroll();

    // ---- the canvas menu (DepartmentGraphMenus.cpp) ----
    // The menu for a right click on empty canvas, not yet shown; the caller
    // owns it.
    QMenu* createPopupMenu();
    void executePopupMenu(const QPoint& aPoint);

    // ---- drag and drop (DepartmentGraphDrops.cpp, DepartmentGraphDropDepartments.cpp) ----
    bool drawGoalRect(bool bDraw, const QPoint& aPoint, Department* pDragDepartment);
    // The marker of a department dragged over empty canvas; null when none.
    QRubberBand* getGoalMarker() const { return pGoalMarker; }
    DepartmentControl* getNextDepartmentControlBelow(const QPoint& aPoint, Department* pParent, bool bUnused = false);
    DepartmentControl* getNextDepartmentControlAbove(const QPoint& aPoint, Department* pParent, bool bUnused = false);
    DepartmentControl* getNextRightDepartmentControl(const QPoint& aPoint, Department* pParent, bool bUnused = false);
    DepartmentControl* getNextLeftDepartmentControl(const QPoint& aPoint, Department* pParent, bool bUnused = false);
    bool dropDepartments(const QDropEvent* pEvent);
    // A new department under pParent (top level when null) with the desired
    // level iLevel (-1 none): selected, scrolled to and shown in an existing
    // property box.
    bool dropNewDepartment(Department* pParent, int iLevel);
    bool dropVisitCardFiles(const QStringList& strListFiles);
    bool addKeywordsToSelectedBusinessCards(const QList<Tag*>& aListTags);
    bool addCategoriesToSelectedBusinessCards(const QList<Tag*>& aListTags);
    bool addCountryToSelectedBusinessCards(Country* pCountry);
    bool addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages);
    void setDropTargetHighlights();
    void hideDragRect();

    // ---- member cards ----
    // The card that took the last press or double click; null otherwise.
    BusinessCardControl* getBusinessCardControlUnderMouse() const { return pBusinessCardControlUnderMouse; }
    void setBusinessCardControlUnderMouse(BusinessCardControl* pCard) { pBusinessCardControlUnderMouse = pCard; }
    // A box deletes its cards: the canvas forgets the one under the mouse.
    void forgetBusinessCardControl(BusinessCardControl* pCard);
    // The card under the mouse when one is set, else the first card that a
    // visible box has at the point (unzoomed canvas coordinates).
    BusinessCardControl* getBusinessCardControl(const QPoint& aPoint) const;
    int getSelectedBusinessCardCount() const;
    // The item of the one selected card of a visible box; null when none or
    // several cards are selected.
    Item* getSingleSelectedCardItem() const;
    int countHighlightedBusinessCards() const;

    // ---- extent, zoom and scrolling (DepartmentGraphView.cpp) ----
    QRect computeSizeCoveredByObjects(bool bPreview, bool bSelectedOnly);
    void recalculateWidgetSize();
    // The widget size that holds the covered rectangle (zoomed), at least
    // the viewport's.
    void resizeToCover(const QRect& aCovered);
    int getSpannedWidth(bool bPreview);
    void scale(float fNewZoom);
    float getZoomScale() const { return fZoom; }
    int getZoomedInt(int i) const;
    QPoint getZoomedPoint(const QPoint& aPoint) const;
    QRect getZoomedRect(const QRect& aRect) const;
    int getUnzoomedInt(int i) const;
    QPoint getUnzoomedPoint(const QPoint& aPoint) const;
    QRect getUnzoomedRect(const QRect& aRect) const;
    QWidget* getViewport() const;
    bool isAnythingVisible(bool bUnused = false);
    bool scrollToMakeVisible();
    bool scrollHalfScreenLeft();
    bool scrollHalfScreenUp();

    // ---- background and lines ----
    QBrush getBkdBrush() const { return aBkdBrush; }
    void setBkdBrush(const QBrush& aBrush);
    QPen getLinePen() const { return aLinePen; }
    void setLinePens();
    bool isDarkBackground() const;

    // The boxes visible in the graph values, their fields (unless
    // bWithFields is false: pictures rendered off screen show none) and
    // their cards, painted in box-list order. The rectangle is in device
    // pixels; true when a box was painted.
    bool paintDepartmentControls(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview,
                                 bool bWithFields = true);

    // ---- connector lines (DepartmentGraphLines.cpp) ----
    // The connectors of the whole chart in the graph alignment. Staff
    // connectors are drawn dotted on the painter while they are collected
    // (the painter keeps the dotted pen); the answer holds the others.
    QVector<QLine> getOrPaintRelationLines(QPainter* pPainter, bool bPreview);
    QVector<QLine> getOrPaintRelationLinesMixed(QPainter* pPainter, Department* pParentDepartment, bool bPreview,
                                                const QPen& rStaffPen);
    QVector<QLine> getOrPaintRelationLinesOneBelowEachOther(QPainter* pPainter, Department* pParentDepartment,
                                                            bool bPreview, const QPen& rStaffPen);
    DepartmentControl* getLeftmostSubDepartmentControl(Department* pDepartment, bool bPreview) const;
    DepartmentControl* getRightmostSubDepartmentControl(Department* pDepartment, bool bPreview) const;
    DepartmentControl* getHighestSubDepartmentControl(Department* pDepartment, bool bPreview) const;
    DepartmentControl* getLowestSubDepartmentControl(Department* pDepartment, bool bPreview) const;

    // ---- change notifications of the database (DepartmentGraphNotifications.cpp) ----
    bool itemChanged(Item* pItem);
    bool itemDeleted(Item* pItem);
    void invalidateDepartment(Item* pItem);
    bool updateBusinessCard(Item* pItem);

public slots:
    void autoScrollHdl();
    void showFormatProperties();
    void copyAsPicture();
    void editPaste();
    void createDepartment();
    void showOrHideMembers();
    void showOrHideManagers();
    void showHighlightProperties();
    void showDatabaseProperties();
    void openADragAndDropTool();
    void expandAllLevels();
    void closeDepartmentGraph();
    void setDefaultFormatting();
    // setSelected (bSelect, bUnselectBusinessCards, not exclusive) on every
    // box; the boxes repaint together at the end.
    void selectAll(bool bSelect, bool bUnselectBusinessCards);
    void resetHighlights();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    friend class DepartmentLayoutPass;
    // The zoomed rectangle from the extremes over the visible boxes.
    QRect coveredRectFrom(int iMinX, int iMinY, int iMaxX, int iMaxY) const;
    // While the database loads the canvas takes no mouse event.
    bool isMouseBlocked() const;
    void showStatusText(const QPoint& aUnzoomedPoint);
    // The neighbours of a point among the siblings of a department, beside
    // or above and below depending on the parent's arrangement.
    bool arrangesBeside(Department* pParent) const;
    QList<DepartmentControl*> siblingControls(Department* pParent) const;
    void edgeTestDuringDrag(QDragMoveEvent* pEvent);
    void dropFromOutside(QDropEvent* pEvent);
    void dropFromInside(QDropEvent* pEvent);
    bool dropTags(const QPoint& aUnzoomedPoint, bool bKeywords);
    // Moving (this database) or copying (another) the pool's departments.
    int getDropLevel(const QPoint& aPoint) const;
    bool reorderDepartment(const QDropEvent* pEvent, bool* pbDone);
    bool dropDepartmentNames(int iLevel);
    bool dropDraggedDepartments(int iLevel);
    bool checkPlacements(const QList<Department*>& aListDepartments, int iLevel, bool bHierarchical);
    Department* copyDepartmentHere(Department* pDepartment, Department* pNewParent, int iLevel);
    // Delivers the canvas's pending paint events at once.
    void deliverPaintEvents();
    // The expand level applied to one box placed at iLevel.
    void applyExpandLevel(DepartmentControl* pControl, int iLevel, bool bPreview);
    // Places or removes a box's field under the box.
    void placeFieldBelow(DepartmentControl* pControl, Department* pDepartment, bool bPreview);
    // The connector walks append to one list; the visited set ends a loop
    // in stored data.
    void collectLinesMixed(QPainter* pPainter, Department* pParentDepartment, bool bPreview, const QPen& rStaffPen,
                           QVector<QLine>* pLines, QSet<const Department*>* pVisited);
    void collectLinesOneBelowEachOther(Department* pParentDepartment, bool bPreview, QVector<QLine>* pLines,
                                       QSet<const Department*>* pVisited);
    void shiftSubDepartments(Department* pDepartment, int dx, bool bPreview, QSet<const Department*>* pVisited);
    void appendDepartments(Department* pDepartment, bool bFlag, QList<Item*>* pList,
                           QSet<const Department*>* pVisited);
    int* levelTops(bool bPreview) { return bPreview ? aiYPreview : aiY; }
    const int* levelTops(bool bPreview) const { return bPreview ? aiYPreview : aiY; }
    int* levelLefts(bool bPreview) { return bPreview ? aiXPreview : aiX; }
    const int* levelLefts(bool bPreview) const { return bPreview ? aiXPreview : aiX; }

    OrganizationDB* pOrgaDB = nullptr;            // Not owned.
    DepartmentGraph* pDepartmentGraph = nullptr;  // Not owned: the window that holds the canvas.
    QList<DepartmentControl*> aListDepartmentControls; // Owned.
    BusinessCardControl* pBusinessCardControlUnderMouse = nullptr; // Owned by its box.
    Department aRootDepartment;
    float fZoom = 1.0f;
    QBrush aBkdBrush;
    QPen aLinePen;
    int iAutoScrollEdge = 0;
    int iAutoScrollStep = 5;
    QTimer aAutoScrollTimer;
    QRubberBand* pRubberBand = nullptr; // Owned (a child).
    QRubberBand* pGoalMarker = nullptr; // Owned (a child).
    QPoint aPressPoint;
    QPoint aRubberBandCorner;
    QObject aFieldPressMarker;
    QString strHighlightDescription;
    // A mouse button is held over the canvas, or a drag runs over it: only
    // then may the auto-scroll go on.
    bool bButtonHeld = false;
    bool bDragOver = false;
    // While a loop over all boxes runs, the boxes do not deliver their
    // paint events one by one.
    bool bBulkSelection = false;
    int aiY[MAX_DEPT_LEVEL] = {};
    int aiYPreview[MAX_DEPT_LEVEL] = {};
    int aiX[MAX_DEPT_LEVEL + 2] = {};
    int aiXPreview[MAX_DEPT_LEVEL + 2] = {};
    int iExpandLevel = 2;
    int iBusy = 0;
    bool bArrangePending = false;
    bool bArranging = false;
    int iArrangementPass = 0;
    bool bCompactLayout = true;
    bool bLastArrangementCompact = false;
    std::unique_ptr<DepartmentLayoutPass> pLayoutPass; // Made on first use, kept for its buffers.
};
