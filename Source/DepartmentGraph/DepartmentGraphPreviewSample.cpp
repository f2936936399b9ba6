// The preview's own drawing: the sample chart of four departments that a
// preview without a department graph shows, single sample boxes for the
// colour pages, the sample's +/- fields and its clipped lines.

#include "DepartmentGraph/DepartmentGraphPreview.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>

#include <algorithm>

namespace
{
// The width of 1.0 is in the painter's own units and so grows with a scaled painter, whereas the
// width 0 in paintOnOffField() stays one device pixel.
QPen solidBlackPen()
{
    return QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The four sample departments with their managers.
struct SampleBox
{
    // QT_TRANSLATE_NOOP only marks the text for translation; tr() looks it up when the box is
    // painted, so the context in the macro has to stay the name of the class.
    const char* strLabel;
    // Shown untranslated and read as Latin-1, so characters outside that set would come out
    // garbled.
    const char* strManager;
    int iMembers;
};
const SampleBox POST_OFFICE{QT_TRANSLATE_NOOP("DepartmentGraphPreview", "Post Office"), "Penny Post", 3};
const SampleBox SAILS{QT_TRANSLATE_NOOP("DepartmentGraphPreview", "Sails management"), "Sally Sheet", 4};
const SampleBox STUNTS{QT_TRANSLATE_NOOP("DepartmentGraphPreview", "Public stunts"), "Stan Tumble", 7};
const SampleBox ENEMIES{QT_TRANSLATE_NOOP("DepartmentGraphPreview", "Public enemies"), "Enno Rival", 4};
} // namespace

// Draws a grid of two columns and two rows at positions without aOrigin, which the helpers add.
// The boxes come first, then the connectors, then the fields, because a field's white square has
// to cover the middle of its connector.
void DepartmentGraphPreview::paintFicticiousDepartments(QPainter* pPainter)
{
    QM_GUARD_BEGIN
    if (!pPainter)
    {
        QM_LOG_NULL(pPainter);
        return;
    }
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    // A null pGraph is a normal case: fixed sizes and colours then take the place of the graph's
    // own.
    const QSize aSize = pGraph ? pGraph->getMinDepartmentControlSize(true) : QSize(120, 44);
    const int W = aSize.width();
    const int H = aSize.height();
    const QBrush aFill(pGraph ? pGraph->getDefaultDepartmentBkdColor(true) : QColor(Qt::white), Qt::SolidPattern);
    const QColor aFontColor = pGraph ? pGraph->getDefaultDepartmentFontColor(true) : QColor(Qt::black);
    const bool bShowManager = isShowManager();
    const bool bShowMemberCount = isShowMemberCount();
    const bool bCanBeWider = isDepartmentsCanBeWider();
    const bool bMultiLines = isDepartmentsMultiLinesAllowed();
    const bool bCanBeHigher = isDepartmentsCanBeHigher();
    const int iMaxChars = getMaxDepartmentChars();
    const bool bHierarchical = isShowHierarchicalNameParts();
    const int iDifX = getDifX();
    const int iDifY = getDifY();
    const bool bBelowEachOther = getAlignment() == DGA_BELOW_EACH_OTHER;
    // Left edge of the second column. With W = 120 and iDifX = 15 it is 145, while the first
    // column covers 10 to 129.
    const int X3 = 10 + W + iDifX;

    auto paintBox = [&](const QPoint& aPos, const SampleBox& rBox) {
        paintRegularDepartmentLocal(aPos, aSize, tr(rBox.strLabel), QString::fromLatin1(rBox.strManager),
                                    rBox.iMembers, pPainter, aFill, aFontColor, bShowManager, bShowMemberCount,
                                    bCanBeWider, bMultiLines, bCanBeHigher, iMaxChars, bHierarchical, QPixmap());
    };
    // Stunts and Sails change places with the arrangement so that the connectors join the same
    // pairs either way: Post Office with Sails, and Stunts with Enemies. The pairs stand side by
    // side under DGA_BELOW_EACH_OTHER, otherwise one above the other.
    paintBox(QPoint(10, 10), POST_OFFICE);
    paintBox(QPoint(10, H + 20), bBelowEachOther ? STUNTS : SAILS);
    paintBox(QPoint(X3, 10), bBelowEachOther ? SAILS : STUNTS);
    paintBox(QPoint(X3, H + 20), ENEMIES);

    pPainter->setPen(solidBlackPen());
    // One and a half widths lead to the centre of the second column: for W = 120 and iDifX = 15,
    // 180 + 10 + 15 = 205, which is 145 + 60.
    const int iThreeHalvesW = (3 * W) >> 1;
    const int iThreeHalvesH = (3 * H) >> 1;
    if (bBelowEachOther)
    {
        myDrawLine(pPainter, QPoint(W + 10, (H >> 1) + 10), QPoint(W + 10 + iDifX, (H >> 1) + 10));
        myDrawLine(pPainter, QPoint(W + 10, iThreeHalvesH + 10 + iDifY),
                   QPoint(W + 10 + iDifX, iThreeHalvesH + 10 + iDifY));
        // A field is 11 pixels wide, so an offset of 5 instead of 10 puts its centre on the
        // connector. With W = 120 and iDifX = 15 it starts at 125 + 7 = 132 and has its centre at
        // 137, the middle of the gap from 130 to 145.
        paintOnOffField(pPainter, QPoint(W + 5 + (iDifX >> 1), (H >> 1) + 5), false);
        paintOnOffField(pPainter, QPoint(W + 5 + (iDifX >> 1), iThreeHalvesH + 5 + iDifY), false);
    }
    else
    {
        myDrawLine(pPainter, QPoint((W >> 1) + 10, H + 10), QPoint((W >> 1) + 10, H + 10 + iDifY));
        myDrawLine(pPainter, QPoint(iThreeHalvesW + 10 + iDifX, H + 10),
                   QPoint(iThreeHalvesW + 10 + iDifX, H + 10 + iDifY));
        paintOnOffField(pPainter, QPoint((W >> 1) + 5, H + 5 + (iDifY >> 1)), false);
        paintOnOffField(pPainter, QPoint(iThreeHalvesW + 5 + iDifX, H + 5 + (iDifY >> 1)), false);
    }
    QM_GUARD_END_VOID
}

// Draws one box at exactly the given position, without adding aOrigin. The pen, composition mode
// and brush set here are not restored, so a caller that goes on drawing has to set its own. The
// unnamed int has no effect.
void DepartmentGraphPreview::paintRegularDepartment(const QPoint& aPos, const QSize& aSize, const QString& strLabel,
                                                    const QString& strManagerName, int iMemberCount,
                                                    QPainter* pPainter, bool bPaint, const QBrush& aBrush,
                                                    const QColor& aFontColor, bool bShowManager,
                                                    bool bShowMemberCount, bool bCanBeWider, bool bMultiLines,
                                                    bool bCanBeHigher, int iMaxChars,
                                                    bool bShowHierarchicalNameParts, int, const QPixmap& aPicture)
{
    QM_GUARD_BEGIN
    if (!bPaint)
        return;
    if (!pPainter)
    {
        QM_LOG_NULL(pPainter);
        return;
    }
    pPainter->setPen(solidBlackPen());
    pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    pPainter->setBrush(aBrush);
    DepartmentControl::myPaint(pPainter, aPos, aSize, false, false, 0, aBrush.color(), aFontColor, iMemberCount,
                               strLabel, strManagerName, bShowManager, bShowMemberCount, bCanBeWider, bMultiLines,
                               bCanBeHigher, iMaxChars, aPicture, bShowHierarchicalNameParts, IDS_NORMAL, false);
    QM_GUARD_END_VOID
}

// Adds aOrigin and records the drawing in bPainted. Unlike lines and fields, a box is not tested
// against aOutputRect first.
void DepartmentGraphPreview::paintRegularDepartmentLocal(const QPoint& aPos, const QSize& aSize,
                                                         const QString& strLabel, const QString& strManagerName,
                                                         int iMemberCount, QPainter* pPainter, const QBrush& aBrush,
                                                         const QColor& aFontColor, bool bShowManager,
                                                         bool bShowMemberCount, bool bCanBeWider, bool bMultiLines,
                                                         bool bCanBeHigher, int iMaxChars,
                                                         bool bShowHierarchicalNameParts, const QPixmap& aPicture)
{
    paintRegularDepartment(aPos + aOrigin, aSize, strLabel, strManagerName, iMemberCount, pPainter, true, aBrush,
                           aFontColor, bShowManager, bShowMemberCount, bCanBeWider, bMultiLines, bCanBeHigher,
                           iMaxChars, bShowHierarchicalNameParts, 0, aPicture);
    bPainted = true;
}

// The unnamed flag is ignored: the field shows a minus sign whatever the caller passes.
void DepartmentGraphPreview::paintOnOffField(QPainter* pPainter, const QPoint& aPoint, bool)
{
    QM_GUARD_BEGIN
    if (!bFieldsAllowed || ePreviewType != PT_FORMAT_PAGE || !pPainter)
        return;
    const QPoint p = aPoint + aOrigin;
    // An 11 x 11 square: the outline covers one pixel more than the size.
    const QRect aSquare(p, QSize(10, 10));
    if (!QRect(p, QSize(11, 11)).intersects(aOutputRect))
        return;
    bPainted = true;
    pPainter->save();
    pPainter->setPen(QPen(QBrush(Qt::darkGray), 0));
    pPainter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    pPainter->drawRect(aSquare);
    // The outline covers rows 0 to 10, so the bar in row 5 lies in the middle.
    pPainter->drawLine(p.x() + 2, p.y() + 5, p.x() + 10 - 3, p.y() + 5);
    pPainter->restore();
    QM_GUARD_END_VOID
}

// Both ends are shifted before the clipping because aOutputRect is compared with shifted
// coordinates.
void DepartmentGraphPreview::myDrawLine(QPainter* pPainter, const QPoint& aFrom, const QPoint& aTo)
{
    myDrawLineForThisOutputRect(pPainter, aFrom + aOrigin, aTo + aOrigin, aOutputRect);
}

void DepartmentGraphPreview::myDrawLineForThisOutputRect(QPainter* pPainter, const QPoint& aFrom, const QPoint& aTo,
                                                         const QRect& aRect)
{
    QM_GUARD_BEGIN
    if (!pPainter)
        return;
    const int x1 = aFrom.x();
    const int y1 = aFrom.y();
    const int x2 = aTo.x();
    const int y2 = aTo.y();
    // A line with both ends beyond the same edge cannot meet the rectangle. For horizontal and
    // vertical lines the test is exact: whatever passes it does cross the rectangle, and the
    // clipping below relies on that.
    if ((x1 < aRect.left() && x2 < aRect.left()) || (x1 > aRect.right() && x2 > aRect.right()) ||
        (y1 < aRect.top() && y2 < aRect.top()) || (y1 > aRect.bottom() && y2 > aRect.bottom()))
        return;
    bPainted = true;
    // Limits one coordinate to the rectangle. With columns 0 to 99, a horizontal line from 80 to
    // 130 is drawn from 80 to 99.
    auto clip = [](int v, int iLow, int iHigh) { return std::max(iLow, std::min(v, iHigh)); };
    if (y1 == y2)
        pPainter->drawLine(clip(x1, aRect.left(), aRect.right()), y1, clip(x2, aRect.left(), aRect.right()), y2);
    else if (x1 == x2)
        pPainter->drawLine(x1, clip(y1, aRect.top(), aRect.bottom()), x2, clip(y2, aRect.top(), aRect.bottom()));
    else
        QM_LOG_ERROR("Method is only prepared for vertical or horizontal lines");
    QM_GUARD_END_VOID
}
