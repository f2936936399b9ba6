// Measuring and painting one department box.

#include "DepartmentGraph/DepartmentControl.h"

#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
// The measuring methods and myPaint share these two weights. If one of them changed in only one
// place, boxes would be measured in another font than they are painted in.
constexpr int BOLD = 75;
constexpr int LIGHT = 25;
// A rectangle tall enough for any wrapped text.
constexpr int MEASURE_BOTTOM = 31999999;

QPen solidPen(const QColor& aColor, qreal fWidth)
{
    return QPen(QBrush(aColor), fWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

// ---------------------------------------------------------------------------
// Texts

QString DepartmentControl::getManagerLabel(const QString& strManagerName, bool bShowHierarchicalNameParts)
{
    QM_GUARD_BEGIN
    QString strLabel = tr("Manager: ");
    // A missing manager gives a dash, so the line keeps its place in the box. Of a name with
    // several lines only the first is used.
    if (strManagerName.isEmpty())
        strLabel += QStringLiteral(" - ");
    else
        strLabel += strManagerName.section(QLatin1Char('\n'), 0, 0);
    // A Notes hierarchical name then shows only its first part.
    if (!bShowHierarchicalNameParts)
        strLabel = strLabel.section(QLatin1Char('/'), 0, 0);
    // With the name parts switched off, 'Manager: Ann/Sales/North' comes out as 'Manager: Ann'.
    // The cut works on the whole label, so a translated prefix must not contain a slash.
    return strLabel;
    QM_GUARD_END(QString())
}

QString DepartmentControl::getMemberCountText(int iMemberCount)
{
    // The L in the placeholder formats the number for the default locale: 1234 becomes 1,234 in an
    // English one.
    return tr("Members: %L1").arg(iMemberCount, 0, 10, QLatin1Char(' '));
}

QString DepartmentControl::getPaintedName(const QString& strName, bool bStaffPosition, bool bCanBeWider,
                                          int iMaxChars)
{
    QM_GUARD_BEGIN
    QString strLabel = strName.simplified();
    // The prefix is added before the cut and uses up part of the limit. With a limit of 10, a
    // staff position named Controlling is painted as Staff: 'Co... with the closing quote lost.
    if (bStaffPosition)
        strLabel = tr("Staff: '%1'").arg(strLabel);
    // A box that may not grow cuts the label to the limit, staff prefix
    // included.
    if (!bCanBeWider && iMaxChars >= 0 && strLabel.length() > iMaxChars)
        strLabel = strLabel.left(iMaxChars) + QStringLiteral("...");
    return strLabel;
    QM_GUARD_END(QString())
}

// ---------------------------------------------------------------------------
// Measures

int DepartmentControl::calculateOptimalWidth(DepartmentGraph* pDepartmentGraph, int iMaxChars, bool bPreview,
                                             bool bCanBeWider, bool, bool bShowManager, bool,
                                             const QString& strName, const QString& strManagerName,
                                             bool bShowHierarchicalNameParts, bool bStaffPosition)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return 120;
    }
    // The 3 extra characters leave room for the dots that getPaintedName appends: a limit of 20
    // measures up to 23 characters. A negative limit means no limit and stays -1.
    const int iLimit = iMaxChars >= 0 ? iMaxChars + 3 : -1;
    int iWidth = pDepartmentGraph->getMinDepartmentControlSize(bPreview).width();
    // A box of fixed width needs no text measuring; the painting shortens what does not fit.
    if (!bCanBeWider)
        return iWidth;

    QString strLabel = bStaffPosition ? tr("Staff: '%1'").arg(strName) : strName;
    if (iLimit >= 0)
        strLabel = strLabel.left(iLimit);
    const QFontMetrics& rBold = pDepartmentGraph->getFontMetricsDepartmentControl(bPreview, BOLD);
    // The 17 covers the margins of the painting. A name 150 wide asks for 167, and myPaint then
    // allows it 167 - 7 - 7 = 153, so it is not elided. A name 90 wide asks for 107 and gets a
    // minimum of 120 instead.
    iWidth = std::max(iWidth, rBold.horizontalAdvance(strLabel) + 17);

    if (bShowManager)
    {
        QString strManagerLabel = getManagerLabel(strManagerName, bShowHierarchicalNameParts);
        if (iLimit >= 0)
            strManagerLabel = strManagerLabel.left(iLimit);
        // The manager is painted in the light weight and has to be measured in it; the wider of
        // the two lines decides.
        const QFontMetrics& rLight = pDepartmentGraph->getFontMetricsDepartmentControl(bPreview, LIGHT);
        iWidth = std::max(iWidth, rLight.horizontalAdvance(strManagerLabel) + 17);
    }
    return iWidth;
    QM_GUARD_END(120)
}

int DepartmentControl::calculateOptimalHeight(bool bPreview, DepartmentGraph* pDepartmentGraph, bool bMultiLines,
                                              bool bCanBeHigher, const QString& strName,
                                              const QString& strManagerName, bool bShowHierarchicalNameParts)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return 44;
    }
    const QSize aMinSize = pDepartmentGraph->getMinDepartmentControlSize(bPreview);
    const int iMinHeight = aMinSize.height();
    // Both settings are needed for a higher box: without several lines there is nothing to wrap,
    // and without permission to grow the result could not be used.
    if (!bCanBeHigher || !bMultiLines)
        return iMinHeight;

    // Wrapped at the minimum width, not at the box's real width.
    const QRect aMeasure(QPoint(0, 0), QPoint(aMinSize.width() - 15, MEASURE_BOTTOM));
    // Word wrap has to be among the flags, or the texts would be measured as one long line and the
    // height would come out too small.
    const int iFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QFontMetrics& rBold = pDepartmentGraph->getFontMetricsDepartmentControl(bPreview, BOLD);
    int iHeight = rBold.boundingRect(aMeasure, iFlags, strName).height();
    const QFontMetrics& rLight = pDepartmentGraph->getFontMetricsDepartmentControl(bPreview, LIGHT);
    // The 4 is the gap to the text above. A name 32 high, a manager line of 16 and a count line of
    // 16 give 32 + 20 + 20 = 72.
    if (pDepartmentGraph->getDepartmentsShowManager(bPreview))
        iHeight += rLight.boundingRect(aMeasure, iFlags, getManagerLabel(strManagerName, bShowHierarchicalNameParts))
                       .height() +
                   4;
    // Measured with a fixed 99, so the height does not change when members come or go.
    if (pDepartmentGraph->getDepartmentsShowMemberCount(bPreview))
        iHeight += rLight.boundingRect(aMeasure, iFlags, getMemberCountText(99)).height() + 4;
    return std::max(iHeight, iMinHeight);
    QM_GUARD_END(44)
}

QSize DepartmentControl::calculateOptimalSize(bool bPreview, DepartmentGraph* pDepartmentGraph, int iMaxChars,
                                              bool bCanBeWider, bool bMultiLines, bool bCanBeHigher,
                                              bool bShowManager, bool, const QString& strName,
                                              const QString& strManagerName, bool bShowHierarchicalNameParts,
                                              bool bStaffPosition)
{
    QM_GUARD_BEGIN
    return QSize(calculateOptimalWidth(pDepartmentGraph, iMaxChars, bPreview, bCanBeWider, false, bShowManager, false,
                                       strName, strManagerName, bShowHierarchicalNameParts, bStaffPosition),
                 calculateOptimalHeight(bPreview, pDepartmentGraph, bMultiLines, bCanBeHigher, strName,
                                        strManagerName, bShowHierarchicalNameParts));
    QM_GUARD_END(QSize(120, 44))
}

int DepartmentControl::calculateOptimalWidth(int iMaxChars, bool bPreview, bool bCanBeWider, bool)
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = getDepartmentGraph();
    // Fills the other overload with the values of this box. Without a graph that overload logs the
    // null pointer and returns 120.
    return calculateOptimalWidth(pGraph, iMaxChars, bPreview, bCanBeWider, false,
                                 pGraph && pGraph->getDepartmentsShowManager(bPreview), false, getName(),
                                 getManagerName(), isShowHierarchicalNameParts(), isStaffPosition());
    QM_GUARD_END(120)
}

int DepartmentControl::calculateOptimalHeight(bool bPreview, bool bMultiLines, bool bCanBeHigher)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraphWorkspace)
        return 44;
    DepartmentGraph* pGraph = getDepartmentGraph();
    // Answered before the names are fetched, since a box that may not grow has the minimum height
    // whatever its texts are.
    if (!bCanBeHigher)
        return pGraph ? pGraph->getMinDepartmentControlSize(bPreview).height() : 44;
    // Without several lines the texts are not used for the height, so empty ones are passed.
    return calculateOptimalHeight(bPreview, pGraph, bMultiLines, bCanBeHigher, bMultiLines ? getName() : QString(),
                                  bMultiLines ? getManagerName() : QString(), isShowHierarchicalNameParts());
    QM_GUARD_END(44)
}

QSize DepartmentControl::calculateOptimalSize(bool bPreview, int iMaxChars, bool bCanBeWider, bool bMultiLines,
                                              bool bCanBeHigher)
{
    QM_GUARD_BEGIN
    return QSize(calculateOptimalWidth(iMaxChars, bPreview, bCanBeWider, false),
                 calculateOptimalHeight(bPreview, bMultiLines, bCanBeHigher));
    QM_GUARD_END(QSize(120, 44))
}

bool DepartmentControl::stretchToOptimalSize(bool)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraphWorkspace)
    {
        QM_LOG_NULL(pDepartmentGraphWorkspace);
        return false;
    }
    DepartmentGraph* pGraph = getDepartmentGraph();
    // The same 120 by 44 that the measuring methods fall back to, so a box without a graph gets
    // one consistent size.
    const QSize aMinSize = pGraph ? pGraph->getMinDepartmentControlSize(false) : QSize(120, 44);
    const bool bMultiLines = pGraph && pGraph->getDepartmentsMultiLinesAllowed(false);
    const bool bCanBeWider = pGraph && pGraph->getDepartmentsCanBeWider(false);
    const int iMaxChars = pGraph ? pGraph->getMaxDepartmentChars(false) : -1;
    const bool bCanBeHigher = pGraph && pGraph->getDepartmentsCanBeHigher(false);

    // The 0 means that the texts ask for nothing; the next line then raises it to the minimum.
    int iWidth = bCanBeWider ? calculateOptimalWidth(iMaxChars, false, bCanBeWider, false) : 0;
    iWidth = std::max(iWidth, aMinSize.width());
    const int iHeight = calculateOptimalHeight(false, bMultiLines, bCanBeHigher);

    // Reset first, so a box whose photo was removed does not keep the old photo width.
    iPhotoWidth = 0;
    if (pRepresentedDepartment && pRepresentedDepartment->hasPhoto())
    {
        const QPixmap aPhoto = pRepresentedDepartment->getPhoto(false, false, false);
        if (!aPhoto.isNull())
        {
            // The side of the square in which myPaint fits the photo: 34 for a box 44 high.
            iPhotoWidth = iHeight - 10;
            // Only a box that may grow gets the photo's width on top. For a box 44 high, a photo
            // of 100 by 200 scales to 22 by 44 and widens a box of 167 to 189. In a box of fixed
            // width the photo takes its space from the texts.
            if (bCanBeWider && aPhoto.height() > 0)
            {
                if (aPhoto.height() != iHeight)
                    iPhotoWidth = aPhoto.size().scaled(iHeight, iHeight, Qt::KeepAspectRatio).width();
                iWidth += iPhotoWidth;
            }
        }
    }

    const QSize aNewSize(iWidth, iHeight);
    // An unchanged size triggers neither a new layout nor a repaint, so the method can be called
    // often at little cost.
    if (aNewSize != aSize)
    {
        aSize = aNewSize;
        // The stored size has to be set before this call, or values worked out anew from it would
        // still use the old one.
        layoutValuesChanged();
        update();
    }
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Painting

void DepartmentControl::paintEvent(QPaintEvent*, QPainter* pPainter, bool bPreview)
{
    QM_GUARD_BEGIN
    if (!isVisible(bPreview))
        return;
    if (!pDepartmentGraphWorkspace)
    {
        QM_LOG_NULL(pDepartmentGraphWorkspace);
        return;
    }
    DepartmentGraph* pGraph = getDepartmentGraph();
    if (!pGraph || !pRepresentedDepartment || !pPainter)
        return;
    const bool bHierarchical = pGraph->isShowHierarchicalNameParts();
    QString strManagerName = pRepresentedDepartment->getManagerName();
    // The name is shortened here already, so myPaint receives just the part that it may show.
    if (!strManagerName.isEmpty() && !bHierarchical)
        strManagerName = strManagerName.section(QLatin1Char('/'), 0, 0);
    // myPaint works from its arguments alone, so whatever shall influence the look of a box has to
    // be passed here. Position, size and the graph's settings follow bPreview; name, colours and
    // photo are the same in both modes.
    myPaint(pPainter, pos(bPreview), size(bPreview), pRepresentedDepartment->isStaffPosition(),
            pRepresentedDepartment->isSelected(), 0, pRepresentedDepartment->getBkdColor(),
            pRepresentedDepartment->getFontColor(), pRepresentedDepartment->countMembers(false),
            pRepresentedDepartment->getName(false, false, false), strManagerName,
            pGraph->getDepartmentsShowManager(bPreview), pGraph->getDepartmentsShowMemberCount(bPreview),
            pGraph->getDepartmentsCanBeWider(bPreview), pGraph->getDepartmentsMultiLinesAllowed(bPreview),
            pGraph->getDepartmentsCanBeHigher(bPreview), pGraph->getMaxDepartmentChars(bPreview),
            pRepresentedDepartment->getPhoto(false, false, false), bHierarchical, eDisplayState, bMouseOver);
    QM_GUARD_END_VOID
}

void DepartmentControl::myPaint(QPainter* pPainter, const QPoint& aPos, const QSize& aSize, bool bStaffPosition,
                                bool bSelected, int, const QColor& aFillColor, const QColor&, int iMemberCount,
                                const QString& strName, const QString& strManagerName, bool bShowManager,
                                bool bShowMemberCount, bool bCanBeWider, bool bMultiLines, bool bCanBeHigher,
                                int iMaxChars, const QPixmap& aPhoto, bool bShowHierarchicalNameParts,
                                ITEM_DISPLAY_STATE eState, bool bMouseOver)
{
    QM_GUARD_BEGIN
    if (!pPainter)
        return;
    const int x = aPos.x();
    const int y = aPos.y();
    const int w = aSize.width();
    const int h = aSize.height();
    // Paired with the restore at the end. There is no return between the two; one added there
    // would leave pen, font and opacity changed for the next box.
    pPainter->save();

    // 1. Shadow.
    if (eState != IDS_FADED)
    {
        // Painted first, so that the body covers all of it but a strip of 3 on the right and 4 at
        // the bottom. A faded box has none, as it would show through the body.
        pPainter->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
        pPainter->setPen(Qt::NoPen);
        pPainter->drawRoundedRect(QRect(x + 3, y + 4, w, h), 10, 10, Qt::AbsoluteSize);
    }
    pPainter->setOpacity(1.0);

    // 2.-4. Body and outline.
    pPainter->setBrush(QBrush(aFillColor, Qt::SolidPattern));
    // The order of the branches is the order of precedence: faded beats selected, and selected
    // beats the mouse.
    if (eState == IDS_FADED)
    {
        // Stays in force for the photo and all texts below, so the whole box fades and not just
        // its body.
        pPainter->setOpacity(0.3);
        // The plain outline: the pen left by a selected box would make a
        // faded box look selected.
        pPainter->setPen(solidPen(Qt::black, 1));
    }
    else if (bSelected)
    {
        pPainter->setPen(solidPen(Qt::darkGreen, 3));
    }
    else if (bMouseOver)
    {
        // A very light colour is darkened, because making it lighter still would hardly be
        // visible. The outline moves further in the same direction, 175 against 125, and so stands
        // out from the body.
        if (Functions::isThisAVeryLightColor(aFillColor))
        {
            pPainter->setBrush(QBrush(aFillColor.darker(125), Qt::SolidPattern));
            pPainter->setPen(solidPen(aFillColor.darker(175), 2));
        }
        else
        {
            pPainter->setBrush(QBrush(aFillColor.lighter(125), Qt::SolidPattern));
            pPainter->setPen(solidPen(aFillColor.lighter(175), 2));
        }
    }
    else
    {
        pPainter->setPen(solidPen(Qt::black, 1));
    }
    pPainter->drawRoundedRect(QRect(x, y, w, h), 10, 10, Qt::AbsoluteSize);

    // 5. Photo and the margin of the texts.
    int iMargin = 7;
    if (!aPhoto.isNull())
    {
        const int iSide = h - 10;
        if (iSide > 0)
            pPainter->drawPixmap(x + 4, y + 3,
                                 aPhoto.scaled(iSide, iSide, Qt::KeepAspectRatio, Qt::FastTransformation));
        // The texts begin right of the photo. In a box 44 high the photo ends at most at 4 + 34 =
        // 38 and the texts start at 42.
        iMargin = h - 2;
        // A very low box would push the texts onto its edge: a height of 6 gives 4, which goes
        // back to the normal 7.
        if (iMargin <= 4)
            iMargin = 7;
    }

    // 6.-7. The name in bold.
    QFont aFont = pPainter->font();
    aFont.setWeight(BOLD);
    pPainter->setFont(aFont);
    QString strLabel = getPaintedName(strName, bStaffPosition, bCanBeWider, iMaxChars);

    // 8. Lines of the box.
    const QFontMetrics aBold(aFont);
    // At least 1, because several divisions below use it as their divisor.
    const int iLineHeight = std::max(1, aBold.size(0, QStringLiteral("My")).height());
    // Whole lines only: a box 72 high with lines of 16 has 4, and the 8 left over are not counted.
    const int iLines = h / iLineHeight;
    const int iWrap = bCanBeHigher ? Qt::TextWordWrap : Qt::TextWrapAnywhere;

    // 9. The name's rectangle.
    QRect aNameRect;
    if (bMultiLines)
    {
        // The manager and the count keep one line each, so a long name cannot push them out. Of 4
        // lines the name then gets 2, a height of 32.
        const int iReserved = (bShowManager ? 1 : 0) + (bShowMemberCount ? 1 : 0);
        const int iHeight = (iLines - iReserved) * iLineHeight;
        aNameRect = aBold.boundingRect(QRect(x + iMargin, y + 2, w - iMargin - 5, iHeight), Qt::AlignLeft | iWrap,
                                       strLabel);
        // The bounding rectangle grows with the text and may exceed the room it was given.
        if (aNameRect.height() > iHeight)
            aNameRect.setHeight(iHeight);
    }
    else
    {
        // Built from two corner points, which both belong to a QRect, so it is one higher than a
        // line: 17 for a line of 16. The division below still gives one line.
        aNameRect = QRect(QPoint(x + iMargin, y + 2), QPoint(x + w - 5, y + 2 + iLineHeight));
    }

    // 10.-11. The name, elided when one line does not hold it.
    const int iNameLines = aNameRect.height() / iLineHeight;
    // A box 120 wide without a photo leaves 120 - 7 - 7 = 106 for the name. A name of several
    // lines is wrapped and not elided.
    if (iNameLines == 1 && aBold.horizontalAdvance(strLabel) > w - iMargin - 7)
        strLabel = aBold.elidedText(strLabel, Qt::ElideRight, w - iMargin - 7);
    pPainter->setPen(solidPen(Qt::black, 1));
    // Counts the lines painted so far; separator, manager and member count all take their height
    // in the box from it.
    int iUsed = 1;
    if (bMultiLines && iNameLines > 1)
    {
        pPainter->drawText(aNameRect, Qt::TextWrapAnywhere | Qt::AlignVCenter | (bCanBeHigher ? Qt::AlignLeft : 0),
                           strLabel);
        iUsed = iNameLines;
    }
    else
    {
        pPainter->drawText(aNameRect, Qt::AlignVCenter, strLabel);
    }

    // 12. The separator, then the light lines.
    aFont.setWeight(LIGHT);
    // The painter needs the changed font set again, since it keeps its own copy and does not
    // follow aFont.
    pPainter->setFont(aFont);
    const QFontMetrics aLight(aFont);
    pPainter->setPen(solidPen(Qt::darkRed, 1));
    // After one name line of 16 the separator lies at y + 19, after two at y + 35.
    pPainter->drawLine(x + iMargin, y + 3 + iUsed * iLineHeight, x + w - 7, y + 3 + iUsed * iLineHeight);
    pPainter->setPen(solidPen(Qt::black, 1));

    // 13. The manager.
    if (bShowManager)
    {
        // One line is held back for the member count. With 4 lines and a name of one line, the
        // manager may use 2.
        const int iRemaining = iLines - iUsed - 1;
        QString strManagerLabel = getManagerLabel(strManagerName, bShowHierarchicalNameParts);
        const QRect aArea(x + iMargin, y + 5 + iUsed * iLineHeight, w - iMargin - 5, iRemaining * iLineHeight);
        QRect aManagerRect;
        // The label is wrapped only if more than one line is left; otherwise it is elided to a
        // single line like the name.
        if (bMultiLines && iRemaining > 1)
        {
            aManagerRect = aLight.boundingRect(aArea, Qt::AlignLeft | iWrap, strManagerLabel);
            // Cut to the area, so a long label does not run into the member count.
            if (aManagerRect.height() > aArea.height())
                aManagerRect.setHeight(aArea.height());
        }
        else
        {
            if (aLight.horizontalAdvance(strManagerLabel) > w - iMargin - 7)
                strManagerLabel = aLight.elidedText(strManagerLabel, Qt::ElideRight, w - iMargin - 7);
            aManagerRect = aLight.boundingRect(aArea, Qt::AlignLeft | Qt::TextWrapAnywhere, strManagerLabel);
        }
        if (aManagerRect.width() > w - 8)
            aManagerRect.setWidth(w - 8);
        pPainter->drawText(aManagerRect,
                           Qt::TextJustificationForced | Qt::AlignTop |
                               (bCanBeHigher ? (Qt::TextWordWrap | Qt::AlignLeft) : Qt::TextWrapAnywhere),
                           strManagerLabel);
        // Turns the real height back into lines for the member count below. It is rounded because
        // light text need not be a multiple of the bold line height: 31 / 16 counts as 2 lines,
        // where a plain integer division would give 1.
        iUsed += int(std::lround(double(aManagerRect.height()) / iLineHeight));
    }

    // 14. The member count.
    if (bShowMemberCount)
    {
        pPainter->setPen(solidPen(Qt::darkBlue, 1));
        // Reaches from the last used line to the bottom of the box and centres the text in
        // between, so spare height is shared above and below the count.
        pPainter->drawText(QRect(QPoint(x + iMargin, y + 4 + iUsed * iLineHeight), QPoint(x + w - 5, y + h - 2)),
                           Qt::AlignLeft | Qt::AlignVCenter, getMemberCountText(iMemberCount));
        pPainter->setPen(solidPen(Qt::black, 1));
    }

    // 15.
    pPainter->setOpacity(1.0);
    // Gives the caller back the painter as it was, font and pen included, so the next box starts
    // from the same state.
    pPainter->restore();
    QM_GUARD_END_VOID
}
