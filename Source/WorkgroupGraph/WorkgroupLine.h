#pragma once
// The connector from a parent workgroup to one of its sub-workgroups: a
// filled wedge from the centre of the parent's box to a base across the
// sub-workgroup's box. Computed afresh from both boxes on every use (at
// 100 %), so it follows its boxes without being told.

#include <QPoint>
#include <QPolygon>
#include <QRect>

class QPainter;
class QWidget;
class Workgroup;
class WorkgroupGraphWorkspace;

class WorkgroupLine
{
public:
    WorkgroupLine(Workgroup* pNewParentWorkgroup, Workgroup* pNewSubWorkgroup, QWidget* pNewWidget);

    Workgroup* getParentWorkgroup() const { return pParentWorkgroup; }
    Workgroup* getSubWorkgroup() const { return pSubWorkgroup; }

    // The wedge; empty when a workgroup or a box is missing.
    QPolygon getPolygon() const;
    // The rectangle the wedge covers; null for an empty wedge.
    QRect getBoundingRect() const;
    QPoint getSubWorkgroupTopPoint() const;
    QPoint getSubWorkgroupBottomPoint() const;
    QPoint getSubWorkgroupLeftPoint() const;
    QPoint getSubWorkgroupRightPoint() const;
    void draw(QPainter* pPainter, bool bHighlighted) const;
    // Repaints the wedge's area of the widget at once.
    void highlight(bool bUnused) const;
    bool isPointNearby(const QPoint& aPoint) const;

private:
    // The sub-workgroup's box rectangle; false (logged) without one.
    bool subRect(QRect* pRect) const;
    WorkgroupGraphWorkspace* workspace() const;

    Workgroup* pParentWorkgroup = nullptr; // Not owned.
    Workgroup* pSubWorkgroup = nullptr;    // Not owned.
    QWidget* pWidget = nullptr;            // Not owned.
};
