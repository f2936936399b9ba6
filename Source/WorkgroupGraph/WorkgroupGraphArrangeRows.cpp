// The flat arrangements of the canvas menu: one row, multiple rows, one
// column (all or the selected boxes), and the square grid.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Workgroup.h"
#include "Prompt/Prompter.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

// Lays the boxes out in list order from a margin of 8, with the window's iDifX and iDifY as gaps,
// or 15 when there is no window. An arrangement opens an ArrangingScope, gives each box it handles
// its place with placeBox while running x and y along, and ends with finishArrangement. The row
// and column arrangements then recompute the lines and repaint. The multiple rows try the compact
// copy first and walk the boxes only when that returns false.
bool WorkgroupGraphWorkspace::arrangeFlatInOneRow()
{
    QM_GUARD_BEGIN
    if (Prompter::warning(pAppWin, tr("Arranging..."),
                          tr("This option will arrange all workgroups in one row in alphabetical order.\n\nDo you "
                             "want to proceed?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return false;
    // Opened after the question, so a refusal leaves the canvas untouched.
    const ArrangingScope aArranging(this);
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    int x = 8;
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        if (!pControl->getWorkgroup())
            continue;
        placeBox(pControl, QPoint(x, 8));
        // With iDifX 15, boxes 100 and 80 wide start at 8 and 123, and the next one at 218. A box
        // without a workgroup is passed over above and takes no room.
        x += iDifX + pControl->getSize().width();
    }
    finishArrangement();
    computeLines();
    repaint();
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGraphWorkspace::arrangeInMultipleRows()
{
    QM_GUARD_BEGIN
    const ArrangingScope aArranging(this);
    // False means the compact copy is switched off, could not be built or failed while storing.
    // The walk below then places every workgroup's box anew, so positions already stored do no
    // harm to the result.
    if (arrangeCompactly(CA_MULTIPLE_ROWS))
    {
        computeLines();
        repaint();
        return true;
    }
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    const int iLimit = pScreen ? pScreen->geometry().width() : 1024;
    int x = 8;
    int y = 8;
    int iRowHeight = 0;
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        if (!pControl->getWorkgroup())
            continue;
        placeBox(pControl, QPoint(x, y));
        x += iDifX + pControl->getSize().width();
        iRowHeight = std::max(iRowHeight, pControl->getSize().height());
        // The box that passes the screen's width stays in its row.
        if (x > iLimit)
        {
            x = 8;
            // The next row starts right below the tallest box of this one: heights 40 and 60 at y
            // 8 put it at 68. arrangeCompactly does the same sums, so a change here belongs there
            // too.
            y += iRowHeight;
            iRowHeight = 0;
        }
    }
    finishArrangement();
    computeLines();
    repaint();
    return true;
    QM_GUARD_END(false)
}

// Tells whether an unselected box overlaps the rectangle. Selected boxes do not count, since
// arrangeToTheLeft is about to move them itself. The index must be current before the query, and
// its hits are tested again against the box's real rectangle.
bool WorkgroupGraphWorkspace::isThereAlreadyAControl(const QRect& aRect) const
{
    ensureIndex();
    for (int i : aBoxIndex.query(aRect))
    {
        const WorkgroupControl* pControl = listWorkgroupControls.at(i);
        if (!pControl->isSelected() && pControl->getRect().intersects(aRect))
            return true;
    }
    return false;
}

// Stacks the boxes in one column at x 8. With bSelectedOnly the unselected boxes stay where they
// are and the selected ones go into the gaps between them.
bool WorkgroupGraphWorkspace::arrangeToTheLeft(bool bSelectedOnly)
{
    QM_GUARD_BEGIN
    const ArrangingScope aArranging(this);
    const int iDifY = pWorkgroupGraph ? pWorkgroupGraph->iDifY : 15;
    // A vertical distance of 0 would never get past an unselected box.
    const int iStep = std::max(1, iDifY);
    int y = 8;
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        if (!pControl->getWorkgroup() || (bSelectedOnly && !pControl->isSelected()))
            continue;
        // An unselected box at y 8 with height 60 covers 8 to 67: with a step of 15 the tries are
        // 8, 23, 38, 53 and 68, and 68 is free of it. The box's full size is tested, so a gap too
        // small for it is skipped.
        if (bSelectedOnly)
            while (isThereAlreadyAControl(QRect(QPoint(8, y), pControl->getSize())))
                y += iStep;
        placeBox(pControl, QPoint(8, y));
        y += pControl->getSize().height() + iDifY;
    }
    finishArrangement();
    computeLines();
    repaint();
    return true;
    QM_GUARD_END(false)
}

void WorkgroupGraphWorkspace::arrangeSelectedToTheLeft()
{
    arrangeToTheLeft(true);
}

bool WorkgroupGraphWorkspace::arrangeWithoutHierarchy()
{
    QM_GUARD_BEGIN
    const ArrangingScope aArranging(this);
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const int iDifY = pWorkgroupGraph ? pWorkgroupGraph->iDifY : 15;
    const int n = listWorkgroupControls.size();
    // One more than the whole root, so that the square holds all boxes: 10 boxes give 4 columns in
    // rows of 4, 4 and 2, and 9 boxes also give 4.
    const int iColumns = int(std::sqrt(double(n))) + 1;
    int y = 8;
    int iBottom = 0;
    for (int r = 0; r < iColumns; ++r)
    {
        int x = 8;
        for (int c = 0; c < iColumns; ++c)
        {
            const int iIndex = r * iColumns + c;
            if (iIndex >= n)
                break;
            WorkgroupControl* pControl = listWorkgroupControls.at(iIndex);
            if (pControl->getWorkgroup())
                placeBox(pControl, QPoint(x, y));
            // Unlike in the rows, a box without a workgroup keeps its cell, because the cell
            // follows from the list index.
            x += iDifX + pControl->getSize().width();
            // Read after placeBox, so the bottom includes the new y. A row at y 8 with heights 40
            // and 60 ends at 68, and with iDifY 15 the next starts at 83.
            iBottom = std::max(iBottom, pControl->getPosition().y() + pControl->getSize().height());
        }
        y = iBottom + iDifY;
    }
    finishArrangement();
    return true;
    QM_GUARD_END(false)
}

void WorkgroupGraphWorkspace::slotArrangeWithoutHierarchy()
{
    arrangeWithoutHierarchy();
}
