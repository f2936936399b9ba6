// The preview's static painters: a box at its size with its member
// pictures, usable without a preview object (the colour page paints its
// sample box with them).

#include "WorkgroupGraph/WorkgroupGraphPreview.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupEllipse.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QPainter>

namespace
{
constexpr int SLOT = 20;

// A picture fitted into the 20 x 20 slot at its top-left corner.
void drawFitted(QPainter* pPainter, const QPoint& aTopLeft, const QPixmap& aPixmap)
{
    // A missing picture leaves its slot empty. No icon is substituted here, so a caller that wants
    // one has to choose it before calling.
    if (aPixmap.isNull())
        return;
    pPainter->drawPixmap(QRect(aTopLeft, Functions::getPictureSize(QSize(SLOT, SLOT), aPixmap)), aPixmap);
}

QPixmap plainPersonIcon()
{
    // Without an application window the result is a null pixmap, which QPainter::drawPixmap
    // ignores, so callers need no check of their own.
    return pAppWin ? pAppWin->getPixmapPerson(false, SEX_NOT_SPECIFIED) : QPixmap();
}

QPixmap materialIcon()
{
    return pAppWin ? pAppWin->getPixmapMaterial() : QPixmap();
}

// The picture of the k-th filled slot: the material resources first, then
// the persons (manager and stand-ins not left out).
void drawMemberPicture(QPainter* pPainter, const QPoint& aTopLeft, int k, int iMaterials,
                       const QList<Item*>& aListMaterials, const QList<Item*>& aListPersons, Workgroup* pWorkgroup)
{
    // k runs over materials and persons as one sequence. With 2 materials, k = 0 and 1 are
    // materials, and k = 4 is the person at index 4 - 2 = 2.
    const bool bMaterial = k < iMaterials;
    const QList<Item*>& rList = bMaterial ? aListMaterials : aListPersons;
    const int iIndex = bMaterial ? k : k - iMaterials;
    // The counts come from the caller and the lists from the workgroup, so they may disagree.
    // Without a workgroup, or past the end of a list, the plain icon of the same kind fills the
    // slot.
    if (pWorkgroup && iIndex >= 0 && iIndex < rList.size())
    {
        drawFitted(pPainter, aTopLeft, rList.at(iIndex)->getPhoto(true, false, false));
        return;
    }
    pPainter->drawPixmap(QRect(aTopLeft, QSize(SLOT, SLOT)), bMaterial ? materialIcon() : plainPersonIcon());
}
} // namespace

// The name plays no part in the size. Without bAnimate the member count does not either, and the
// base size is returned as it is.
QSize WorkgroupGraphPreview::computeWorkgroupSize(int iMembers, const QString&, QPainter* pPainter, QSize aBaseSize,
                                                  bool bAnimate)
{
    QM_GUARD_BEGIN
    if (aBaseSize.width() == 0 || aBaseSize.height() == 0)
    {
        // One zero dimension is enough to replace both. Without a painter a line counts as 13
        // pixels, which gives 130 x int(71.5) = 130 x 71.
        const int iLine = pPainter ? pPainter->fontMetrics().height() : 13;
        aBaseSize = QSize(130, int(float(iLine) * 5.5f));
    }
    if (!bAnimate)
        return aBaseSize;
    // Each member adds 10 pixels to the width and 2.5 to the height, rounded down over the sum.
    // Six members turn 130 x 71 into 190 x 86, since 120 >> 1 = 60 and 120 >> 3 = 15.
    return QSize(aBaseSize.width() + ((iMembers * 20) >> 1), aBaseSize.height() + ((iMembers * 20) >> 3));
    QM_GUARD_END(QSize(-1, -1))
}

int WorkgroupGraphPreview::countStandIns(const Workgroup* pWorkgroup)
{
    if (!pWorkgroup)
        return 0;
    return pWorkgroup->getStandIns().getPersons().size() + pWorkgroup->getStandIns().getMaterials().size();
}

// Sizes the box from its member count, gives up early when it misses the clip, then paints the box
// and lets paintMembers put the pictures on it. pWorkgroup may be null, in which case the counts
// alone decide what is shown.
void WorkgroupGraphPreview::paintWorkgroup(const QPoint& aPos, const QSize& aBaseSize, const QString& strName,
                                           bool bHasManager, int iPersons, int iMaterials, int iStandIns,
                                           Workgroup* pWorkgroup, const QBrush& aBrush, const QColor&,
                                           QPainter* pPainter, const QRect& aClip, bool bAnimate, const QPixmap&)
{
    QM_GUARD_BEGIN
    if (!pPainter)
        return;
    // iPersons includes the manager, who gets a separate slot at the top and so takes no room
    // among the members. Three persons with a manager and 2 materials give n = 4.
    const int n = iPersons + iMaterials - (bHasManager ? 1 : 0);
    const QSize s = computeWorkgroupSize(n, strName, pPainter, aBaseSize, bAnimate);
    // The clip is compared in the same coordinates as aPos. A null QRect intersects nothing, so
    // passing one paints nothing.
    if (!QRect(aPos, s).intersects(aClip))
        return;
    const QPoint p = pPainter->transform().map(aPos);
    if (p.x() + s.width() < 0 || p.y() + s.height() < 0)
        return;
    // The box comes first because the pictures are painted over it.
    WorkgroupControl::myPaint(pPainter, aPos, s, false, false, IDS_NORMAL, pWorkgroup, 100, aBrush);
    if (bAnimate)
        paintMembers(aPos, bHasManager, iPersons, iMaterials, iStandIns, strName, pWorkgroup, pPainter, false,
                     aBrush.color(), s);
    QM_GUARD_END_VOID
}

void WorkgroupGraphPreview::paintMembers(const QPoint& aPos, bool bHasManager, int iPersons, int iMaterials,
                                         int iStandIns, const QString&, Workgroup* pWorkgroup, QPainter* pPainter,
                                         bool, const QColor&, const QSize& aSize)
{
    QM_GUARD_BEGIN
    if (!pPainter)
        return;
    const int W = aSize.width();
    const int H = aSize.height();
    const int n = iPersons + iMaterials - (bHasManager ? 1 : 0);
    // The member area takes 80 % of the height and ends 10 pixels above the bottom. For a box of
    // 190 x 86, e = 68 and the area starts at y = 8; then a = 95, b = 33, and the centre lies at
    // (95, 19) from aPos.
    const int e = int(0.8 * H);
    // Relative to the box, not to the canvas: aPos is added wherever a slot is computed, here and
    // in paintMembersInRows.
    const QRect aMemberRect(0, H - e - 10, W, e);
    const int a = W >> 1;
    const int b = (e >> 1) - 1;
    const int cx = aPos.x() + a;
    const int cy = aPos.y() + aMemberRect.top() + b - 22;

    if (bHasManager)
    {
        // Half a slot is subtracted to centre the picture horizontally.
        const QPoint aSlot(aPos.x() + (W >> 1) - 10, aPos.y() + aMemberRect.top() - 10);
        // bHasManager alone decides whether the slot is used. The workgroup only supplies the
        // photo, and without a manager object an icon stands in.
        Person* pManager = pWorkgroup ? pWorkgroup->getManager() : nullptr;
        if (pManager)
            drawFitted(pPainter, aSlot, pManager->getPhoto(true, false, false));
        else if (pAppWin)
            drawFitted(pPainter, aSlot, pAppWin->getPixmapPerson(true, SEX_NOT_SPECIFIED));
    }
    if (pWorkgroup)
    {
        QList<Item*> aListStandIns = pWorkgroup->getStandIns().getPersons();
        aListStandIns += pWorkgroup->getStandIns().getMaterials();
        int x = aPos.x() + (W >> 1) - ((SLOT * aListStandIns.size()) >> 1);
        const int y = aPos.y() + aMemberRect.top() + 10;
        for (const Item* pItem : qAsConst(aListStandIns))
        {
            const QPoint aSlot(x, y);
            if (pItem->hasPhoto())
                drawFitted(pPainter, aSlot, pItem->getPhoto(true, false, false));
            else if (pItem->getItemType() == ORGA_ITEM_PERSON)
                pPainter->drawPixmap(QRect(aSlot, QSize(SLOT, SLOT)), plainPersonIcon());
            else if (pItem->getItemType() == ORGA_ITEM_MATERIAL)
                pPainter->drawPixmap(QRect(aSlot, QSize(SLOT, SLOT)), materialIcon());
            // Advances even when nothing was drawn, so the row keeps the width it was centred for.
            x += SLOT;
        }
    }
    // Exactly MAX_ON_ELLIPSE members still go on the ellipse; one more switches to rows.
    if (n > WorkgroupEllipse::MAX_ON_ELLIPSE)
    {
        paintMembersInRows(aMemberRect, iPersons, iMaterials, iStandIns, aPos, pWorkgroup, pPainter);
        return;
    }
    const QList<Item*> aListMaterials =
        pWorkgroup ? pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, true) : QList<Item*>();
    const QList<Item*> aListPersons =
        pWorkgroup ? pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_PERSON, true) : QList<Item*>();
    // Counts the slots in the order computeSlots returns them, so the first iMaterials slots show
    // materials and the later ones persons.
    int k = 0;
    for (const WorkgroupEllipseSlot& rSlot : WorkgroupEllipse::computeSlots(n, a, b))
        drawMemberPicture(pPainter, QPoint(cx, cy) + rSlot.aOffset, k++, iMaterials, aListMaterials, aListPersons,
                          pWorkgroup);
    QM_GUARD_END_VOID
}

// Lays the members out in two rows, above and below the middle of the member area. It needs a
// workgroup and paints nothing without one.
void WorkgroupGraphPreview::paintMembersInRows(const QRect& aMemberRect, int iPersons, int iMaterials, int iStandIns,
                                               const QPoint& aPos, Workgroup* pWorkgroup, QPainter* pPainter)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || !pPainter)
        return;
    const int fh = pPainter->fontMetrics().height();
    const int iHalf = aMemberRect.height() >> 1;
    // The rows keep a gap around the middle that grows with the font. With top 8, height 68 and a
    // font height of 13, y1 = 42 - 20 - 6 - 12 = 4 and y2 = 42 + 6 - 4 = 44.
    const int y1 = aMemberRect.top() + iHalf - 20 - (fh >> 1) - 12;
    const int y2 = aMemberRect.top() + iHalf + (fh >> 1) - 4;
    const int t = iPersons - iStandIns + iMaterials;
    // The last index of the upper row. With t = 9, f = 3: slots 0 to 3 go above and 4 to 8 below,
    // so an odd slot falls to the lower row.
    const int f = (t >> 1) - 1;
    const int x0 = (aMemberRect.width() - 22 * f) >> 1;
    const QList<Item*> aListMaterials = pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, true);
    const QList<Item*> aListPersons = pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_PERSON, true);
    int x1 = x0;
    int x2 = x0;
    for (int m = 0; m < t; ++m)
    {
        QPoint aSlot;
        if (m <= f)
        {
            aSlot = QPoint(aPos.x() + x1, aPos.y() + y1);
            x1 += SLOT;
        }
        else
        {
            aSlot = QPoint(aPos.x() + x2, aPos.y() + y2);
            x2 += SLOT;
        }
        // m runs on across both rows, so the order of materials before persons carries over from
        // the upper row to the lower.
        drawMemberPicture(pPainter, aSlot, m, iMaterials, aListMaterials, aListPersons, pWorkgroup);
    }
    QM_GUARD_END_VOID
}
