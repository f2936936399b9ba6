/*
 * Keeps, paints and handles presses on the square that collapses or expands a box. The layout
 * stores one position per value set through move, and doPaint draws at the one asked for. A press
 * flips the box's graph flag and arranges the workspace again; doPaint reads the same flag for the
 * sign.
 */
#include "DepartmentGraph/OnOffField.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>

OnOffField::OnOffField(DepartmentGraphWorkspace* pWorkspace, DepartmentControl* pControl)
    : pDepartmentControl(pControl), pDepartmentGraphWorkspace(pWorkspace)
{
}

void OnOffField::move(const QPoint& aNewPos, bool bPreview)
{
    (bPreview ? aPosPreview : aPos) = aNewPos;
    if (pDepartmentControl)
        pDepartmentControl->layoutValuesChanged();
}

QRect OnOffField::getZoomedRect(const QRect& aRect) const
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraphWorkspace)
    {
        QM_WARN_NULL(pDepartmentGraphWorkspace);
        return aRect;
    }
    DepartmentGraph* pDepartmentGraph = pDepartmentGraphWorkspace->getDepartmentGraph();
    return pDepartmentGraph ? pDepartmentGraph->getZoomedRect(aRect) : pDepartmentGraphWorkspace->getZoomedRect(aRect);
    QM_GUARD_END(aRect)
}

void OnOffField::mousePressEvent(QMouseEvent*)
{
    QM_GUARD_BEGIN
    if (!pDepartmentControl)
    {
        QM_LOG_NULL(pDepartmentControl);
        return;
    }
    // A deleted department stops the press before any state changes; a box without a department
    // does not.
    Department* pDepartment = pDepartmentControl->getDepartment();
    if (pDepartment && pDepartment->isDeleted())
        return;
    // 3. The field is no QObject: its canvas's field marker stands for it.
    if (pAppWin && pDepartmentGraphWorkspace)
        pAppWin->pPressedObject = pDepartmentGraphWorkspace->getFieldPressMarker();
    pDepartmentControl->setShowSubDepartments(!pDepartmentControl->isShowSubs(false), false);
    if (pDepartmentGraphWorkspace)
        pDepartmentGraphWorkspace->arrange(nullptr, false);
    QM_GUARD_END_VOID
}

void OnOffField::doPaint(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pPainter)
        return;
    const QPoint aPoint = pos(bPreview);
    const int x = aPoint.x();
    const int y = aPoint.y();
    // Kept in unzoomed coordinates for drawing; only the test against the update rectangle zooms
    // it.
    const QRect aSquare(x, y, SIZE, SIZE);
    if (!getZoomedRect(aSquare).intersects(aUpdateRect))
        return;
    pPainter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    pPainter->setPen(QPen(QBrush(Qt::darkGray), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    pPainter->drawRect(aSquare);
    // The strokes run from 2 to 10 and cross at 6, the middle of the 12 pixels; the second one
    // turns the minus into a plus.
    pPainter->drawLine(x + 2, y + 6, x + 10, y + 6);
    if (pDepartmentControl && !pDepartmentControl->isShowSubs(false))
        pPainter->drawLine(x + 6, y + 2, x + 6, y + 10);
    QM_GUARD_END_VOID
}
