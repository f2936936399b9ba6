#pragma once
// The small square with a plus or a minus below (or beside) a department
// box whose department has sub-departments. A press shows or hides the
// box's sub-departments and re-arranges the chart. The box owns it; the
// layout places it at every arrangement, in the graph and in the preview
// values. Always 12 x 12 unzoomed pixels.

#include <QPoint>
#include <QRect>

class DepartmentControl;
class DepartmentGraphWorkspace;
class QMouseEvent;
class QPainter;

class OnOffField
{
public:
    static constexpr int SIZE = 12;

    OnOffField(DepartmentGraphWorkspace* pWorkspace, DepartmentControl* pControl);

    DepartmentControl* getDepartmentControl() const { return pDepartmentControl; }
    QPoint pos(bool bPreview) const { return bPreview ? aPosPreview : aPos; }
    void move(const QPoint& aNewPos, bool bPreview);
    QRect rect(bool bPreview) const { return QRect(pos(bPreview), QSize(SIZE, SIZE)); }
    QRect getZoomedRect(const QRect& aRect) const;
    void mousePressEvent(QMouseEvent* pEvent);
    // The sign follows the box's graph flag in either set: a plus for a
    // collapsed box, a minus for an expanded one.
    void doPaint(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview);

private:
    DepartmentControl* pDepartmentControl = nullptr;               // Not owned: the owner.
    DepartmentGraphWorkspace* pDepartmentGraphWorkspace = nullptr; // Not owned.
    QPoint aPos;
    QPoint aPosPreview;
};
