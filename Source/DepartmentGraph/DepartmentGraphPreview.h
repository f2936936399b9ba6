#pragma once
// A framed widget that shows the department chart with the values of its
// graph's preview set: the live preview of the graph format pages (type 0)
// and, hidden, the renderer of the chart's pictures (type 3). With a graph
// it has the graph's canvas lay out and paint the real departments in the
// preview set, so that trying a value never moves the chart on screen;
// without one it paints a fixed sample chart of four departments.
//
// DepartmentGraphPreview.cpp: attachment, setters, getters, painting the
// real departments; DepartmentGraphPreviewSample.cpp: the sample chart,
// single sample boxes, fields and clipped lines.

#include "DepartmentGraph/DepartmentGraphTypes.h"

#include <QBrush>
#include <QColor>
#include <QFrame>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class DepartmentGraph;
class QFontMetrics;
class QPaintEvent;
class QPainter;

enum PREVIEW_TYPE
{
    PT_FORMAT_PAGE = 0,
    PT_OFF_SCREEN = 3
};

class DepartmentGraphPreview : public QFrame
{
    Q_OBJECT

public:
    // Not attached yet: the pages and the picture rendering call
    // setDepartmentGraph themselves.
    DepartmentGraphPreview(QWidget* pParent, PREVIEW_TYPE eNewPreviewType, DepartmentGraph* pNewDepartmentGraph);
    ~DepartmentGraphPreview() override;

    // Copies the graph's values into its preview set (the permanent
    // defaults without a graph) and repaints. The preview keeps the graph
    // until it is attached to another or the graph goes.
    void setDepartmentGraph(DepartmentGraph* pNewDepartmentGraph);
    DepartmentGraph* getDepartmentGraph() const { return pDepartmentGraph.data(); }
    PREVIEW_TYPE getPreviewType() const { return ePreviewType; }
    QPoint getOrigin() const { return aOrigin; }
    void setOrigin(const QPoint& aNewOrigin) { aOrigin = aNewOrigin; }
    float getScale() const { return fScale; }
    QPen getLinePen() const { return aLinePen; }
    bool isPainted() const { return bPainted; }
    // How far a format page's preview moves the chart to the left, so that
    // its top box stands in the middle (0 for the other previews).
    QPoint getFormatPageShift() const;

    // ---- setters: into the graph's preview set; without a graph they do
    // nothing unless said ----
    // The arrangement's result; false without a graph.
    bool setAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment);
    void setDifX(int iDifX);
    void setDifY(int iDifY);
    // The painter's scale, also without a graph.
    void setZoomFactor(int iZoom);
    void setMinControlSize(const QSize& aSize);
    void setMaxDepartmentChars(int iMaxChars);
    void setDepartmentsCanBeWider(bool bCanBeWider);
    void setDepartmentsMultiLinesAllowed(bool bMultiLines);
    void setDepartmentsCanBeHigher(bool bCanBeHigher);
    void setShowManager(bool bShow);
    void setShowMemberCount(bool bShow);
    void setShowMembers(bool bShow);
    void setShowManagerBusinessCardsOnly(bool bOnly);
    void setDefaultDepartmentColor(const QColor& aColor);
    void setDefaultDepartmentFontColor(const QColor& aColor);
    // Also without a graph: the frame's background and the line pen.
    void setBkdBrush(const QBrush& aBrush);
    // White lines on a dark background, black on a light one.
    void setLinePens(const QBrush& aBrush);
    bool isDarkBackground() const;

    // ---- getters: the graph's preview values, or the defaults ----
    ENUM_DEPARTMENT_GRAPH_ALIGNMENT getAlignment() const;
    int getDifX() const;
    int getDifY() const;
    int getZoomFactor() const;
    int getMaxDepartmentChars() const;
    bool isShowManager() const;
    bool isShowMemberCount() const;
    bool isDepartmentsCanBeWider() const;
    bool isDepartmentsMultiLinesAllowed() const;
    bool isDepartmentsCanBeHigher() const;
    bool isShowHierarchicalNameParts() const;
    QColor getDefaultDepartmentBkdColor() const;
    QColor getDefaultDepartmentFontColor() const;

    // ---- painting ----
    // The graph's departments in the preview set; true when anything was
    // painted. The picture rendering calls it with its own painter.
    bool paintRealDepartments(bool bWhiteBackground, QPainter* pPainter, QPaintEvent* pEvent);
    // The sample chart of four departments (DepartmentGraphPreviewSample.cpp).
    void paintFicticiousDepartments(QPainter* pPainter);
    // One sample box as the chart paints its boxes; nothing when bPaint is
    // false. For the colour pages, which show single sample boxes.
    static void paintRegularDepartment(const QPoint& aPos, const QSize& aSize, const QString& strLabel,
                                       const QString& strManagerName, int iMemberCount, QPainter* pPainter,
                                       bool bPaint, const QBrush& aBrush, const QColor& aFontColor,
                                       bool bShowManager, bool bShowMemberCount, bool bCanBeWider, bool bMultiLines,
                                       bool bCanBeHigher, int iMaxChars, bool bShowHierarchicalNameParts,
                                       int iUnused, const QPixmap& aPicture);
    void paintRegularDepartmentLocal(const QPoint& aPos, const QSize& aSize, const QString& strLabel,
                                     const QString& strManagerName, int iMemberCount, QPainter* pPainter,
                                     const QBrush& aBrush, const QColor& aFontColor, bool bShowManager,
                                     bool bShowMemberCount, bool bCanBeWider, bool bMultiLines, bool bCanBeHigher,
                                     int iMaxChars, bool bShowHierarchicalNameParts, const QPixmap& aPicture);
    // One +/- field of the sample; only the format pages' previews show it.
    void paintOnOffField(QPainter* pPainter, const QPoint& aPoint, bool bUnused);
    // A horizontal or vertical line moved by the origin and clipped to the
    // output rectangle.
    void myDrawLine(QPainter* pPainter, const QPoint& aFrom, const QPoint& aTo);
    void myDrawLineForThisOutputRect(QPainter* pPainter, const QPoint& aFrom, const QPoint& aTo,
                                     const QRect& aRect);
    QSize getUnzoomedSize(const QSize& aSize) const;
    void calculateControlSizes(const QFontMetrics& rFontMetrics);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // Re-arranges the graph's canvas in the preview set; false without a
    // graph.
    bool arrangeGraph();

    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned; drops itself when the graph goes.
    PREVIEW_TYPE ePreviewType = PT_FORMAT_PAGE;
    QPoint aOrigin;
    bool bFieldsAllowed = false;
    QPen aLinePen;
    QRect aOutputRect;
    bool bPainted = false;
    float fScale = 1.0f;
};
