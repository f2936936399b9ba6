#pragma once
// One workgroup as a box of the workgroup graph: a flat disc with the
// workgroup's name, its photo or type icon, and, while the graph shows
// members, a tile for the manager, each stand-in and each member. The
// canvas owns the boxes (no Qt parent); the box owns its tiles. All
// geometry is at 100 %: the canvas paints with a painter scaled by the zoom.
//
// WorkgroupControl.cpp: construction, accessors, zoom and geometry;
// WorkgroupControlTiles.cpp: building and placing the tiles;
// WorkgroupControlPaint.cpp: painting and repainting;
// WorkgroupControlNotices.cpp: highlights, selection, the workgroup's
// notices and deletion; WorkgroupControlMouse.cpp: the mouse and the drag
// of the selected workgroups; WorkgroupControlDrops.cpp: what is dragged
// over and dropped on the box; WorkgroupControlMenu.cpp: the popup menu,
// its commands and the removal of selected member tiles.

#include "Graph/HighlightItems.h"
#include "WorkgroupGraph/SortedPersonCtrlList.h"
#include "WorkgroupGraph/WorkgroupGraphTypes.h"

#include <QBrush>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

class Item;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class OrganizationDB;
class Person;
class PersonControl;
class QMouseEvent;
class QPainter;
class Workgroup;
class WorkgroupGraph;
class WorkgroupGraphWorkspace;

class WorkgroupControl : public QObject
{
    Q_OBJECT

public:
    WorkgroupControl(WorkgroupGraphWorkspace* pNewWorkspace, Workgroup* pNewWorkgroup, const QSize& aNewSize,
                     const QFont& aNewFont);
    ~WorkgroupControl() override;

    // ---- accessors ----
    WorkgroupGraphWorkspace* getWorkspace() const { return pWorkspace; }
    void setWorkspace(WorkgroupGraphWorkspace* pNewWorkspace);
    WorkgroupGraph* getWorkgroupGraph() const;
    Workgroup* getWorkgroup() const { return pWorkgroup; }
    OrganizationDB* getOrgaDB() const;
    bool isLotusNotesDatabase() const;
    bool isSelected() const;
    // The workgroup's animation flag: the box is shown sized.
    bool isAnimated() const;
    bool showsThisWorkgroup(const Workgroup* pOtherWorkgroup) const;
    // The workgroup's stored position ((0,0) without workgroup).
    QPoint getPosition() const;
    // The position last given by move or moveTo.
    QPoint getOwnPosition() const { return aLastMovePos; }
    // The position an arrangement gave the box, when it stores the
    // workgroup's position itself.
    void setOwnPosition(const QPoint& aPoint)
    {
        aLastMovePos = aPoint;
        ++iOwnStateGeneration;
    }
    QSize getSize() const { return aSize; }
    // The rectangle at the stored position.
    QRect getRect() const { return QRect(getPosition(), aSize); }
    QBrush getBrush() const { return aBrush; }
    void setBkdBrush(const QBrush& aNewBrush);
    QString getStatusText() const { return strStatusText; }
    void setStatusText(const QString& strText) { strStatusText = strText; }
    int countMembers() const;
    ITEM_DISPLAY_STATE getItemDisplayState() const { return eItemDisplayState; }
    bool isMouseOver() const { return bMouseOver; }
    bool isMembersOutdated() const { return bMembersOutdated; }

    // Working marks of the arrangements.
    bool isArranged() const { return bArranged; }
    void setArranged(bool bNewArranged)
    {
        bArranged = bNewArranged;
        ++iOwnStateGeneration;
    }
    int getLevel() const { return iLevel; }
    void setLevel(int iNewLevel)
    {
        iLevel = iNewLevel;
        ++iOwnStateGeneration;
    }
    // Counts the changes of any box's own position and working marks: an
    // arrangement that knows what it wrote into the boxes since the last
    // change writes only what differs.
    static quint64 ownStateGeneration() { return iOwnStateGeneration; }
    // The line that holds the own position and the working marks.
    const void* ownStateAddress() const { return &bArranged; }

    // ---- zoom (percentages) ----
    static QPoint getZoomedPoint(const QPoint& aPoint, int iZoom);
    static QSize getZoomedSize(const QSize& aSize, int iZoom);
    static QPoint getUnzoomedPoint(const QPoint& aPoint, int iZoom);
    int getZoomFactor() const;
    QPoint zoomPoint(int x, int y) const;
    QSize zoomSize(int w, int h) const;
    QPoint unzoomPoint(int x, int y) const;
    QSize zoomIconSize() const;
    QRect getZoomedRect(const QRect& aRect) const;

    // ---- geometry ----
    QSize calculateRegularSize(const QSize& aBase);
    void recalculateSize();
    QSize resize(const QSize& aNewSize);
    QPoint move(int dx, int dy);
    QPoint moveTo(const QPoint& aPoint);
    QPoint getMiddlePoint(MIDDlE_POINT_MODE eMode, bool bRelativeToWidget) const;
    static QRect getManagerRect(const QPoint& aPos, const QSize& aBoxSize);
    QRect getZoomedManagerRect() const;
    static QRect getWhereToPaintPhoto(const QPoint& aPos, const QSize& aBoxSize, int iPersons, int iMaterials,
                                      bool bHasManager);
    void setSubWorkgroupsLevel(int iNewLevel);

    // ---- tiles (WorkgroupControlTiles.cpp) ----
    bool setMembers(bool bArrangeGraph);
    void arrangePersonControls();
    void arrangeMembersInRows(const QRect& aMemberRect);
    bool clearControls();
    // The tile at a point of the canvas (100 %), null when none.
    PersonControl* getPersonControl(const QPoint& aPoint) const;
    PersonControl* getManagerControl(Person* pManager);
    PersonControl* getManagerTile() const { return pManagerControl; }
    const SortedPersonCtrlList& getMemberControls() const { return aMemberControls; }
    const SortedPersonCtrlList& getStandInControls() const { return aStandInControls; }
    int countPersonControls() const;
    bool itemDeleted(Item* pItem);
    bool invalidateItem(Item* pItem);
    void invalidatePersonControl(PersonControl* pPersonControl);
    void repaintPersonControl(PersonControl* pPersonControl);
    QStringList getMembersAsStringList() const;
    void selectMembers(bool bUnused);
    bool areThereselectMembers() const;

    // ---- highlights (WorkgroupControlNotices.cpp) ----
    bool refreshHighlights(HighlightItems* pHighlightItems);
    void setItemDisplayState(ITEM_DISPLAY_STATE eState);
    void setMemberDisplayMode(ITEM_DISPLAY_STATE eState);
    int countHighlightedMembers() const;
    void highlight(bool bHighlight);
    void setMouseOverFlag(bool bOver);
    void highlightManagerRect(bool bHighlight);

    // ---- selection and deletion ----
    void setSelected(bool bSelect, bool bSelectWorkgroup);
    // Detaches the box from its workgroup; with bRemoveFromWorkspace the
    // canvas lets go of it (arranging with bFlag).
    bool doDelete(bool bFlag, bool bRemoveFromWorkspace, bool bUnused);

    // ---- the workgroup's notices ----
    void nameChanged();
    void relationChanged();
    void amountOfPersonsChanged();
    void setAnimation(bool bAnimate, bool bUnused);
    void setAnimateFlag(bool bAnimate);

    // ---- painting (WorkgroupControlPaint.cpp) ----
    void paint(QPainter* pPainter, const QRect& aRect);
    static void myPaint(QPainter* pPainter, const QPoint& aPos, const QSize& aBoxSize, bool bMouseOver,
                        bool bSelected, ITEM_DISPLAY_STATE eState, Workgroup* pWorkgroup, int iZoom,
                        const QBrush& aBrush);
    void paintMembers(QPainter* pPainter, const QPoint& aOffset);
    QPixmap getPixmap() const;
    void update();
    void repaint();
    void forcePaint();
    void updateManagerRect();

    // ---- the mouse: the canvas hands its events on, in its (zoomed)
    // coordinates (WorkgroupControlMouse.cpp) ----
    void mousePressEvent(QMouseEvent* pEvent);
    void mouseMoveEvent(QMouseEvent* pEvent);
    void mouseReleaseEvent(QMouseEvent* pEvent);
    void mouseDoubleClickEvent(QMouseEvent* pEvent);
    bool isMouseGrabbed() const { return bMouseGrabbed; }
    const QTimer& getDragTimer() const { return aDragTimer; }
    // The property box shows the workgroup; it is opened only with bOpen.
    void showProperties(bool bOpen);

    // ---- drag and drop (WorkgroupControlDrops.cpp); the canvas hands on
    // the events over the box ----
    // True when the box took the drag.
    bool dragEnterEvent(QDragEnterEvent* pEvent);
    void dragMoveEvent(QDragMoveEvent* pEvent);
    void dropEvent(QDropEvent* pEvent);
    // The drop target's feedback; the point is relative to the box, at
    // 100 %.
    void highlightDropArea(bool bOn, const QPoint& aPoint);
    // Whether a dropped person becomes a member there (the lower half) or
    // the manager: the one test of the highlight and of the drop.
    bool isMemberArea(const QPoint& aPoint) const { return aPoint.y() >= (aSize.height() >> 1); }
    bool isManagerRectHighlighted() const { return bManagerRectHighlighted; }
    bool dropSubWorkgroups(Qt::DropAction eAction);
    bool dropSubWorkgroup(Qt::DropAction eAction, Workgroup* pDropped, bool bHierarchically, bool bUnused,
                          bool* pbAskAgain);
    bool dropPersonsAsMembers(Qt::DropAction eAction);
    bool dropManager(Qt::DropAction eAction);
    bool dropMaterials(Qt::DropAction eAction);
    bool dropPictureFile(const QString& strFileName);

    // ---- menu and commands (WorkgroupControlMenu.cpp) ----
    // The popup menu, not yet shown; the caller owns it.
    QMenu* createPopupMenu();
    void executePopupMenu(const QPoint& aPoint);
    bool removeSelectedMembers();

public slots:
    void dragTimerHdl();
    void showProperties();
    void openInLotusNotes();
    void openRelationsGraph();
    void showThisTreeOnly();
    void newSubWorkgroup();
    void toggleAnimation();
    void openDragAndDropTool();
    void deleteWorkgroup();
    void editCut();
    void editCopy();
    void editPaste();
    void showPersonOrMaterialProperties();

private:
    // The rectangle of a tile on the canvas (100 %).
    QRect tileRect(const PersonControl* pPersonControl) const;
    // The status text of the box.
    QString buildStatusText(bool bMemberOrMembers) const;
    void appendTile(SortedPersonCtrlList* pList, Person* pPerson, Item* pMaterial, const QBrush& aTileBrush,
                    const QSize& aTileSize);
    // The drag itself, between setting and clearing the drag flag.
    void runDrag();
    void releaseGrab();
    // The members or the manager from the drag pool.
    bool dropPersons(Qt::DropAction eAction, bool bAsManager);
    // After a drop that changed the workgroup: tiles, arrangement, tools.
    void finishMemberDrop();
    // The drag position relative to the box, at 100 %.
    QPoint boxPoint(const QPoint& aZoomedPoint) const;

    // What the arrangements write into every box lies in one line: the
    // working marks and the own position right behind them.
    bool bArranged = false;
    int iLevel = -1;
    QPoint aLastMovePos;
    static quint64 iOwnStateGeneration;
    WorkgroupGraphWorkspace* pWorkspace = nullptr; // Not owned: the owner.
    WorkgroupGraph* pWorkgroupGraph = nullptr;     // Not owned.
    Workgroup* pWorkgroup = nullptr;               // Not owned.
    QSize aSize{-1, -1};
    QPoint aMousePressPos;
    QTimer aDragTimer;
    bool bMouseGrabbed = false;
    bool bMouseOver = false;
    bool bMembersOutdated = false;
    bool bManagerRectHighlighted = false;
    ITEM_DISPLAY_STATE eItemDisplayState = IDS_NORMAL;
    SortedPersonCtrlList aMemberControls;
    SortedPersonCtrlList aStandInControls;
    PersonControl* pManagerControl = nullptr; // Owned.
    QBrush aBrush;
    QFont aFont;
    QString strStatusText;
};
