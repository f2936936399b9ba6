#pragma once
// The workgroup graph of one database as a window: a scroll area whose one
// widget is the canvas with the boxes and wedges. The window owns what
// belongs to the graph as a whole: the distances, the zoom and the boxes'
// animation switch with their defaults in the settings group
// "WorkgroupGraph", the background and default box brushes, the highlight
// filter, scrolling by keys, the pictures and the edit commands.
//
// WorkgroupGraph.cpp: construction, zoom, scrolling and keys;
// WorkgroupGraphSettings.cpp: the settings; WorkgroupGraphCommands.cpp: the
// edit commands, highlights, colours and forwarders;
// WorkgroupGraphPictures.cpp: picture file and clipboard.

#include "Graph/HighlightItems.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include <QBrush>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>

class ExplorerMDI;
class Item;
class OrganizationDB;
class Workgroup;
class WorkgroupControl;
class WorkgroupGraphPreview;

class WorkgroupGraph : public QScrollArea
{
    Q_OBJECT

public:
    // pTopWorkgroup null shows every workgroup; else that one and its tree.
    WorkgroupGraph(QWidget* pParent, ExplorerMDI* pUnused, OrganizationDB* pNewOrgaDB, Workgroup* pTopWorkgroup);
    ~WorkgroupGraph() override;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    // The workgroup the graph was opened for; null for all.
    Workgroup* getWorkgroup() const;
    WorkgroupGraphWorkspace* getWorkspace() { return &aWorkspace; }
    const WorkgroupGraphWorkspace* getWorkspace() const { return &aWorkspace; }
    HighlightItems* getHighlightItems() { return &aHighlightItems; }

    // ---- format values (the format pages read and write them) ----
    int iDifY = 15;
    int iDifX = 15;
    int iZoomFactor = 100;
    bool bAnimateWorkgroupControls = true;
    bool bPaintLocked = true;
    bool bArrangeLocked = false;
    bool isAnimateWorkgroupControls() const { return bAnimateWorkgroupControls; }
    bool setFormatValues(int iNewDifX, int iNewDifY, int iZoom, bool bAnimate, bool bSetAnimation);
    bool setZoomFactor(int iNewZoom);
    bool zoomIn();
    bool zoomOut();
    QRect getZoomedRect(int iLeft, int iTop, int iRight, int iBottom) const;
    QRect getZoomedRect(const QRect& aRect) const
    {
        return getZoomedRect(aRect.left(), aRect.top(), aRect.right(), aRect.bottom());
    }
    QRect getUnzoomedRect(const QRect& aRect) const;
    QPoint getUnzoomedPoint(int x, int y) const;
    QPoint getUnzoomedPoint(const QPoint& aPoint) const { return getUnzoomedPoint(aPoint.x(), aPoint.y()); }

    // ---- colours ----
    void setBkdBrush(const QBrush& aBrush);
    QBrush getBkdBrush() const;
    void setDefaultWorkgroupBrush(const QBrush& aBrush);

    // ---- the settings group "WorkgroupGraph" (WorkgroupGraphSettings.cpp) ----
    static int getDefaultDifXMin();
    static int getDefaultDifYMin();
    static bool getDefaultChangeDirectly();
    static QBrush getDefaultBkdBrush();
    static QBrush getDefaultWorkgroupBrush();
    // Written by the format pages. Nothing reads the animation switch and
    // the zoom back: a new graph opens at 100 % with sized boxes.
    static void setDefaultChangeDirectly(bool bDirectly);
    static void setDefaultFormatValues(int iDifY, int iDifX, bool bAnimate, int iZoom);
    static void setDefaultBkdBrush(const QBrush& aBrush);

    // ---- highlights ----
    QString getHighlightsDisplayString();
    bool resetHighlights();
    void refreshHighlights();

    // ---- pictures (WorkgroupGraphPictures.cpp) ----
    // The graph as the preview paints it from aOffset (100 %) at the size
    // (device pixels, zoomed); a null picture when it cannot be made.
    QImage renderToPixmap(bool bWhite, const QPoint& aOffset, const QSize& aSize, WorkgroupGraphPreview* pPreview);
    bool saveToOnePixmap(bool bWhite, WorkgroupGraphPreview* pPreview, const QString& strFileName);
    bool exportToPictureFile(const QString& strFileName);
    bool copyAsPicture();

    // ---- edit commands ----
    bool isPastePossible() const;
    bool isCutPossible() const;
    bool isCopyPossible() const;
    bool isDeletePossible() const;
    bool editPaste();
    bool editCut();
    bool editCopy();
    bool editDelete(bool bSilently);
    bool editSelectAll();

    // ---- forwarders to the canvas ----
    WorkgroupControl* insertNewWorkgroup(Workgroup* pWorkgroup, bool bArrange);
    // A new workgroup (under the parent, when given) at the point; (0,0)
    // and (-1,-1) take the first free slot.
    WorkgroupControl* dropNewWorkgroup(Workgroup* pParent, bool bUnused, const QPoint& aPoint);
    bool itemChanged(Item* pItem);
    bool itemDeleted(Item* pItem);
    bool changeToColorCursor(bool bColorCursor);
    // Clears the arrangement lock and lets the canvas arrange.
    bool reArrange();

    // ---- scrolling ----
    void setScrollBarRanges();
    void updateScrollbarThumbs();
    void updateWorkspacePosition();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void moveWorkspace(int x, int y);

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    WorkgroupGraphWorkspace aWorkspace;
    HighlightItems aHighlightItems;
};
