#pragma once
// A frame that paints the boxes and wedges of a workgroup graph window
// without the window's canvas: for the format pages (shown, fed with the
// values being edited) and for the window's pictures (hidden, painting the
// whole graph onto a picture). It never arranges; it paints the window's
// boxes where they stand, plus an origin offset, the members as small
// pictures and the relations as filled wedges.
//
// WorkgroupGraphPreview.cpp: the frame; WorkgroupGraphPreviewPainters.cpp:
// the static painters that need no preview object.

#include <QFont>
#include <QFrame>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QPainter;
class Workgroup;
class WorkgroupControl;
class WorkgroupGraph;

class WorkgroupGraphPreview : public QFrame
{
    Q_OBJECT

public:
    explicit WorkgroupGraphPreview(QWidget* pParent);

    void setWorkgroupGraph(WorkgroupGraph* pGraph);
    WorkgroupGraph* getWorkgroupGraph() const;

    // Origin offset (100 %) added to every stored workgroup position.
    QPoint aOffset;

    // ---- format values ----
    void setDifX(int iValue);
    void setDifY(int iValue);
    int getDifX() const { return iDifX; }
    int getDifY() const { return iDifY; }
    void setZoomFactor(int iZoom);
    void changeAnimateWorkgroupControls(bool bAnimate);
    bool isAnimateWorkgroupControls() const { return bAnimateWorkgroupControls; }
    int getZoomFactor() const;
    float getZoom() const { return fZoom; }
    QPoint getZoomedPoint(const QPoint& aPoint) const;
    QSize getControlSize() const { return aControlSize; }
    bool isDarkBackground() const;
    void setLinePens();

    // The whole graph on the painter (the caller has scaled it by the
    // zoom); aRect is the painted area at 100 %.
    bool doPrint(bool bBlackPen, QPainter* pPainter, const QRect& aRect);

    // ---- relations ----
    void paintRelations(QPainter* pPainter, const QRect& aRect);
    void paintChildConnections(QPainter* pPainter, WorkgroupControl* pControl);
    void paintRelation(const QPoint& aParent, const QPoint& aChild, WorkgroupControl* pChild,
                       WorkgroupControl* pUnused, QPainter* pPainter);
    bool arePointsOutsideVisibleWindow(const QPoint& aFirst, const QPoint& aSecond) const;
    QPoint getSubWorkgroupBottomPoint(WorkgroupControl* pControl) const;
    QPoint getSubWorkgroupTopPoint(WorkgroupControl* pControl) const;
    QPoint getSubWorkgroupRightPoint(WorkgroupControl* pControl) const;
    QPoint getSubWorkgroupLeftPoint(WorkgroupControl* pControl) const;

    // ---- boxes ----
    void paintWorkgroupControls(QPainter* pPainter, const QRect& aClip);

    // ---- static painters (WorkgroupGraphPreviewPainters.cpp) ----
    // The third count a workgroup's box shows: its stand-ins.
    static int countStandIns(const Workgroup* pWorkgroup);
    static QSize computeWorkgroupSize(int iMembers, const QString& strUnused, QPainter* pPainter, QSize aBaseSize,
                                      bool bAnimate);
    static void paintWorkgroup(const QPoint& aPos, const QSize& aBaseSize, const QString& strName, bool bHasManager,
                               int iPersons, int iMaterials, int iStandIns, Workgroup* pWorkgroup,
                               const QBrush& aBrush, const QColor& aUnusedFontColor, QPainter* pPainter,
                               const QRect& aClip, bool bAnimate, const QPixmap& aUnusedPhoto);
    static void paintMembers(const QPoint& aPos, bool bHasManager, int iPersons, int iMaterials, int iStandIns,
                             const QString& strUnused, Workgroup* pWorkgroup, QPainter* pPainter, bool bUnused,
                             const QColor& aUnusedColor, const QSize& aSize);
    static void paintMembersInRows(const QRect& aMemberRect, int iPersons, int iMaterials, int iStandIns,
                                   const QPoint& aPos, Workgroup* pWorkgroup, QPainter* pPainter);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // Where a box stands in the preview: its stored position plus the offset.
    QPoint boxPosition(const WorkgroupControl* pControl) const;

    // Not owned; a format page's preview may outlive its graph.
    QPointer<WorkgroupGraph> pWorkgroupGraph;
    float fZoom = 1.0f;
    bool bAnimateWorkgroupControls = true;
    int iDifX = 15;
    int iDifY = 15;
    QSize aControlSize;
    QFont aFont;
    QPen aLinePen;
    QRect aPaintRect{0, 0, -1, -1}; // at 100 %
};
