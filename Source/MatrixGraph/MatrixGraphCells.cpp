// What one cell of the perspective graph shows: a person or material
// resource with photo and name, a tag, country or language with its icon
// and kind word, a free label, and the members common to a row and a
// column at an empty crossing. Group cells are in MatrixGraphCellGroups.cpp.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Graph/PainterClip.h"
#include "Graph/QuadPaint.h"
#include "Graph/QuadRegion.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraphCellBrushes.h"
#include "MatrixGraph/MatrixGraphCellPens.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace
{
// Corner points of a cell's outline in the order top left, bottom left, bottom right, top right,
// with the measures the painting methods share. The top and bottom edges are taken as level: only
// p0 and p1 give the vertical extent. With corners (10,0), (0,20), (60,20), (50,0) the box runs
// from 0 to 60, the part clear of both slanted sides starts at 10 and is 40 wide, and the mean
// width is 50.
struct CellBox
{
    // The polygon must have at least four points; an empty outline has to be turned away before a
    // box is made of it.
    explicit CellBox(const QPolygon& p)
        : p0(p.point(0)), p1(p.point(1)), p2(p.point(2)), p3(p.point(3)),
          iLeft(std::min(p0.x(), p1.x())), iTop(p0.y()), iRight(std::max(p2.x(), p3.x())), iBottom(p1.y()),
          iInnerLeft(std::max(p0.x(), p1.x())), iInnerWidth(std::min(p2.x(), p3.x()) - iInnerLeft),
          iMeanWidth(((p2.x() - p1.x()) + (p3.x() - p0.x())) >> 1), iLeftMiddle((p0.x() + p1.x()) >> 1),
          iRightMiddle((p2.x() + p3.x()) >> 1)
    {
    }
    // The distance between the edges, 20 for rows 0 to 20, while height() counts both edge rows
    // and gives 21. Fractions and line heights are worked out from this one.
    int cellHeight() const { return p1.y() - p0.y(); }
    int width() const { return iRight - iLeft + 1; }
    int height() const { return iBottom - iTop + 1; }

    QPoint p0, p1, p2, p3;
    // Members are initialised in the order they are declared here, and iInnerWidth is computed
    // from iInnerLeft, so iInnerLeft must stay ahead of it.
    int iLeft, iTop, iRight, iBottom;
    // iInnerWidth turns negative when the cell leans so far that no column lies between both
    // sides: a top from 0 to 20 over a bottom from 40 to 70 gives 20 - 40 = -20. Users of it have
    // to check for that.
    int iInnerLeft, iInnerWidth, iMeanWidth, iLeftMiddle, iRightMiddle;
};

// The region a cell's content is clipped to. A frame clips thousands of
// cells to their outlines: in the culled paint each shape's region is made
// once and moved to its place.
QRegion outlineRegion(const QPolygon& aPoly, bool bCulling)
{
    if (bCulling && aPoly.size() == 4)
    {
        const QPoint aCorners[4] = {aPoly.point(0), aPoly.point(1), aPoly.point(2), aPoly.point(3)};
        return QuadRegion::regionOf(aCorners);
    }
    // The same fill rule as the polygon drawn in drawCellTop, so clip and drawn top agree on what
    // is inside.
    return QRegion(aPoly, Qt::OddEvenFill);
}
} // namespace

// Items outside a filter in use get a grey that is chosen by the perspective's background, not by
// the cell's own colour. All others get black or white, whichever contrasts with aBackground.
QColor MatrixGraphWorkspace::getColorForMatrixItemLabel(bool bInFilter, const QColor& aBackground) const
{
    QM_GUARD_BEGIN
    if (isFilterUsed() && !bInFilter)
        return isDarkBackground() ? QColor(Qt::lightGray) : QColor(Qt::gray);
    return Functions::isThisADarkColor(aBackground) ? QColor(Qt::white) : QColor(Qt::black);
    QM_GUARD_END(QColor(Qt::black))
}

// Without a perspective the background counts as light.
bool MatrixGraphWorkspace::isDarkBackground() const
{
    return pPerspective && Functions::isThisADarkColor(pPerspective->getBrush().color());
}

// Goes through the texts of the current paint when it has any, otherwise straight to the painter.
// cellTextSize and elidedCellText make the same choice, so a text is measured and drawn by the
// same route.
void MatrixGraphWorkspace::drawCellText(QPainter* pPainter, const QRect& aRect, int iFlags,
                                        const QString& strText) const
{
    if (PaintContext* pContext = paintContext(); pContext && pContext->pTexts)
        pContext->pTexts->drawText(pPainter, aRect, iFlags, strText);
    else
        pPainter->drawText(aRect, iFlags, strText);
}

QSize MatrixGraphWorkspace::cellTextSize(QPainter* pPainter, const QString& strText) const
{
    // The context may exist without texts, hence both tests; the fallback below gives the same
    // size, only without keeping it.
    if (PaintContext* pContext = paintContext(); pContext && pContext->pTexts)
        return pContext->pTexts->textSize(pPainter, strText);
    return pPainter->fontMetrics().size(0, strText);
}

QString MatrixGraphWorkspace::elidedCellText(QPainter* pPainter, const QString& strText, int iWidth) const
{
    if (PaintContext* pContext = paintContext(); pContext && pContext->pTexts)
        return pContext->pTexts->elidedText(pPainter, strText, iWidth);
    return pPainter->fontMetrics().elidedText(strText, Qt::ElideRight, iWidth);
}

// Fills with the painter's current brush and outlines with its current pen, so callers set the
// brush first and change to the label's pen only afterwards.
void MatrixGraphWorkspace::drawCellTop(QPainter* pPainter, const QPolygon& aPoly) const
{
    // Cell contents are painted with the clip set to their outline's
    // region (paintCellContent, paintCommonMembers): the many small tops
    // of a frame are written from the spans kept for their shape.
    if (bCulling && aPoly.size() == 4)
    {
        // The quad routine relies on the clip already being this outline's region; a new caller
        // has to set that clip before it comes here.
        const QPoint aCorners[4] = {aPoly.point(0), aPoly.point(1), aPoly.point(2), aPoly.point(3)};
        QuadPaint::drawQuadInItsRegion(pPainter, aCorners);
        return;
    }
    pPainter->drawPolygon(aPoly, Qt::OddEvenFill);
}

void MatrixGraphWorkspace::setCellBrush(QPainter* pPainter, const QColor& aColor) const
{
    if (bCulling)
        pPainter->setBrush(MatrixGraphCellPens::solidBrush(aColor));
    else
        pPainter->setBrush(QBrush(aColor, Qt::SolidPattern));
}

void MatrixGraphWorkspace::setCellPen(QPainter* pPainter, const QColor& aColor) const
{
    if (bCulling)
        pPainter->setPen(MatrixGraphCellPens::plainPen(aColor));
    else
        pPainter->setPen(aColor);
}

// Paints one axis or grid item in layers: content on the raised top, then the sides, then the
// frame of a selected cell. Each layer covers the one before, so the order matters. The opacity
// set here holds for all of them and goes back to 1.0 on the ways out after it is set.
void MatrixGraphWorkspace::paintMatrixItem(QPainter* pPainter, int iRow, int iColumn, MatrixItem* pMatrixItem,
                                           const QRect& aRect, bool bFilterUsed)
{
    QM_GUARD_BEGIN
    if (!pMatrixItem)
    {
        QM_LOG_ERROR("pMatrixItem is NULL");
        return;
    }
    const bool bSelected = pMatrixItem->isSelected();
    // A selected item stays opaque even while a filter is in use; other items fade to 0.3 then.
    pPainter->setOpacity(bSelected || !bFilterUsed ? 1.0 : 0.3);
    // A selected cell may stand at another height than the rest, so its outline has to be computed
    // with that height before it is tested against aRect.
    const int iZ = bSelected ? pPerspective->getZGridSizeSelected() : pPerspective->getZGridSize();
    const int iInset = gridPenInset();
    const QPolygon aPoly = getFieldPolygon(iRow, iColumn, iZ, iInset);
    if (aPoly.isEmpty() || !aPoly.boundingRect().intersects(aRect))
    {
        pPainter->setOpacity(1.0);
        return;
    }
    // A flat outline (every corner on one pixel row) has no inside, so the
    // cell shows no content. An empty clip region does not hold back a
    // text that fits its rectangle: far rows would smear names above the
    // horizon.
    if (!isFlatOutline(aPoly) || !settleHiddenContent(pPainter, pMatrixItem, bSelected))
        paintCellContent(pPainter, aPoly, pMatrixItem, bSelected);
    // The sides join the ground outline, at height 0 and without inset, to the top. A flat grid
    // has no sides, except under a selected cell.
    if (pPerspective->getZGridSize() > 0 || bSelected)
        paintSidePolygonsForThisCell(pPainter, getFieldPolygon(iRow, iColumn, 0, 0), aPoly, Cell(iRow, iColumn),
                                     bSelected);
    if (bSelected)
    {
        // The caller's pen is kept whole, not just its colour, because this one also changes
        // width, cap and join. The brush is not put back, so whatever is filled next has to set
        // its own.
        const QPen aOldPen = pPainter->pen();
        pPainter->setPen(QPen(QBrush(Qt::darkBlue, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap,
                              Qt::BevelJoin));
        pPainter->setBrush(Qt::NoBrush);
        // Drawn without the inset that the content's outline has, so the frame runs along the
        // field's full edge.
        pPainter->drawPolygon(getFieldPolygon(iRow, iColumn, pPerspective->getZGridSizeSelected(), 0));
        pPainter->setPen(aOldPen);
    }
    pPainter->setOpacity(1.0);
    QM_GUARD_END_VOID
}

// Chooses the painting method by what the item holds, asking for tag, item, country and language
// in this order; the first one present wins, and an item with none of them shows its label. The
// clip set here is what drawCellTop needs in all of these methods.
void MatrixGraphWorkspace::paintCellContent(QPainter* pPainter, const QPolygon& aPoly, MatrixItem* pMatrixItem,
                                            bool bSelected)
{
    PainterClip::setRegion(pPainter, outlineRegion(aPoly, bCulling));
    if (Tag* pTag = pMatrixItem->getTag())
    {
        // Passing true as the filter state means a tag's label is never greyed, unlike the other
        // kinds, which pass on their selection.
        paintTag(pPainter, pTag, aPoly, true);
    }
    else if (Item* pItem = pMatrixItem->getItem())
    {
        // The casts below are unchecked: the type reported by the matrix item must match the class
        // of pItem.
        switch (pMatrixItem->getOrgaItemType())
        {
        case ORGA_ITEM_PERSON:
            paintPerson(pPainter, static_cast<Person*>(pItem), aPoly, bSelected);
            break;
        case ORGA_ITEM_MATERIAL:
            paintMaterial(pPainter, static_cast<Material*>(pItem), aPoly, bSelected);
            break;
        case ORGA_ITEM_WORKGROUP:
            paintWorkgroup(pPainter, static_cast<Workgroup*>(pItem), aPoly, pMatrixItem);
            break;
        case ORGA_ITEM_DEPARTMENT:
            paintDepartment(pPainter, static_cast<Department*>(pItem), aPoly, pMatrixItem);
            break;
        case ORGA_ITEM_ROLE:
            paintRole(pPainter, static_cast<Role*>(pItem), aPoly, pMatrixItem);
            break;
        default:
            // A band logs nothing: the paint on one thread does it.
            if (PaintContext* pContext = paintContext(); pContext && pContext->bInBand)
                pContext->bFailed = true;
            else
                QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pMatrixItem->getOrgaItemType()));
            break;
        }
    }
    else if (Country* pCountry = pMatrixItem->getCountry())
    {
        paintCountry(pPainter, pCountry, aPoly, pMatrixItem);
    }
    else if (Language* pLanguage = pMatrixItem->getLanguage())
    {
        paintLanguage(pPainter, pLanguage, aPoly, pMatrixItem);
    }
    else
    {
        paintMatrixItemText(pPainter, aPoly, pMatrixItem);
    }
}

// Paints the background, the name along the bottom edge and the photo in what is left above it.
// bInFilter only affects the name's colour; callers pass the selection or false.
void MatrixGraphWorkspace::paintPerson(QPainter* pPainter, Person* pPerson, const QPolygon& aPoly, bool bInFilter)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_ERROR("pPerson is NULL");
        return;
    }
    const CellBox c(aPoly);
    const QColor aBackground = pPerson->getBkdColor();
    pPainter->setBrush(QBrush(aBackground, Qt::SolidPattern));
    drawCellTop(pPainter, aPoly);
    // Set after the top is drawn, so that the outline keeps the pen the caller chose.
    setCellPen(pPainter, getColorForMatrixItemLabel(bInFilter, aBackground));
    const QString strName = pPerson->getCommonName();
    // The font's height, not the name's measured size, fixes the strip, so names of any length sit
    // at the same level. With the bottom edge at row 20 and a height of 14 the strip starts at row
    // 6.
    const int th = pPainter->fontMetrics().height();
    // These exact alignment flags are one of the two combinations that Frame::glyphsFor accepts;
    // adding another flag would send each name through the painter's slower layout.
    drawCellText(pPainter, QRect(c.p1.x() + 1, c.p1.y() - th, c.width(), th), Qt::AlignHCenter | Qt::AlignTop,
                 strName);
    // Limited to the columns between both slanted sides, so a photo does not run into them. For a
    // cell 21 rows high and a name of 14 this leaves 21 - 14 - 1 = 6 rows.
    const QRect aArea(c.iInnerLeft, c.p0.y() + 1, c.iInnerWidth, c.height() - th - 1);
    // Small or strongly leaning cells end here, before a picture is asked for.
    if (aArea.width() <= 0 || aArea.height() <= 0)
        return;
    const CellPicture aPhoto = cellPicture(pPerson, PICTURE_PHOTO);
    if (aPhoto.isNull())
        return;
    const QSize aFitted = Functions::getPictureSize(aArea.size(), aPhoto.size());
    QPoint aAt = aArea.topLeft();
    // Centred across only, and kept at the top: a photo 30 wide in an area of 40 moves right by 5.
    if (aFitted.width() < aArea.width())
        aAt.rx() += (aArea.width() - aFitted.width()) >> 1;
    drawCellPicture(pPainter, QRect(aAt, aFitted), aPhoto);
    QM_GUARD_END_VOID
}

// Like paintPerson, but the name's strip is as high as the measured name, and the caller's pen
// colour is put back at the end.
void MatrixGraphWorkspace::paintMaterial(QPainter* pPainter, Material* pMaterial, const QPolygon& aPoly,
                                         bool bInFilter)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_ERROR("pMaterial is NULL");
        return;
    }
    const CellBox c(aPoly);
    const QColor aBackground = pMaterial->getBkdColor();
    pPainter->setBrush(QBrush(aBackground, Qt::SolidPattern));
    drawCellTop(pPainter, aPoly);
    // Read before the label's pen is set; reading it later would give back the label's colour.
    const QColor aOldColor = pPainter->pen().color();
    setCellPen(pPainter, getColorForMatrixItemLabel(bInFilter, aBackground));
    const QString strName = pMaterial->getName(false, false, false);
    const QSize aText = cellTextSize(pPainter, strName);
    // The rectangle is just as wide as the name, so the name starts at the bottom left corner
    // instead of being centred in the cell; the clip cuts off what is too long.
    drawCellText(pPainter, QRect(QPoint(c.p1.x(), c.p1.y() - aText.height()), aText), Qt::AlignHCenter | Qt::AlignTop,
                 strName);
    const QRect aArea(c.iInnerLeft, c.p0.y(), c.iInnerWidth, c.height() - aText.height());
    // An empty area gives a null picture without a lookup, and the test below then skips the
    // drawing.
    const CellPicture aPhoto = aArea.isEmpty() ? CellPicture() : cellPicture(pMaterial, PICTURE_PHOTO);
    if (!aPhoto.isNull())
    {
        const QSize aFitted = Functions::getPictureSize(aArea.size(), aPhoto.size());
        QPoint aAt = aArea.topLeft();
        if (aFitted.width() < aArea.width())
            aAt.rx() += (aArea.width() - aFitted.width()) >> 1;
        drawCellPicture(pPainter, QRect(aAt, aFitted), aPhoto);
    }
    // Only the colour returns: setting a pen from a colour gives a solid line of width 1.
    pPainter->setPen(aOldColor);
    QM_GUARD_END_VOID
}

// The common look of tags, countries and languages: icon at the top left, kind word beside it and
// the name below. Low cells drop the kind word and put the name beside the icon. Pen colour and
// font are restored at the end; the brush stays set.
void MatrixGraphWorkspace::paintLabelledCell(QPainter* pPainter, const QPolygon& aPoly, const QBrush& aBrush,
                                             const CellPicture& aIcon, bool bInFilter, const QString& strName,
                                             const QString& strKindWord)
{
    const CellBox c(aPoly);
    pPainter->setBrush(aBrush);
    drawCellTop(pPainter, aPoly);
    if (!aIcon.isNull())
        drawCellPicture(pPainter, QRect(c.iInnerLeft, c.p0.y(), 12, 12), aIcon);
    const QColor aOldColor = pPainter->pen().color();
    const QFont aOldFont = pPainter->font();
    pPainter->setPen(getColorForMatrixItemLabel(bInFilter, aBrush.color()));
    int x = c.iInnerLeft;
    int y = c.p0.y();
    // Flags of 0 let line breaks in the name count, so a name of several lines asks for its whole
    // height.
    int th = pPainter->fontMetrics().size(0, strName).height();
    // A font set in pixels reports a point size of -1 and cannot be scaled this way, so it keeps
    // its size.
    if (th > c.cellHeight() && pPainter->font().pointSizeF() > 0)
    {
        QFont aFont = pPainter->font();
        // Scales the font by the ratio of cell height to text height, never below 2 points: 9
        // points with a text 18 high in a cell of 12 become 9 / 18 * 12 = 6. The height is
        // measured again afterwards because the layout choice below depends on it.
        aFont.setPointSizeF(std::max(2.0, aFont.pointSizeF() / th * c.cellHeight()));
        pPainter->setFont(aFont);
        th = pPainter->fontMetrics().size(0, strName).height();
        --y;
    }
    // Room for the 12 pixel icon and the name under it: a name 14 high needs a cell height of at
    // least 26. At 25 the name moves beside the icon and the kind word is left out.
    if (12 + th <= c.cellHeight())
    {
        pPainter->drawText(QRect(x + 14, y, c.p3.x() - (x + 14), 20), Qt::AlignLeft | Qt::AlignTop, strKindWord);
        x = c.iLeftMiddle;
        y += 14;
    }
    else
    {
        x = c.iInnerLeft + 12;
        y = c.p0.y();
    }
    // Breaking anywhere lets a long name without spaces fill several lines. The kept layouts hold
    // single lines only, so this text goes directly to the painter.
    pPainter->drawText(QRect(x, y, c.iRightMiddle - x, c.p1.y() - y), Qt::AlignCenter | Qt::TextWrapAnywhere,
                       strName);
    pPainter->setPen(aOldColor);
    pPainter->setFont(aOldFont);
}

void MatrixGraphWorkspace::paintTag(QPainter* pPainter, Tag* pTag, const QPolygon& aPoly, bool bInFilter)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_WARN("pTag is NULL");
        return;
    }
    // The icon and kind word belong to the kind of tag, not to the single tag, so the picture is
    // requested without an item.
    if (pTag->isKeyword())
        paintLabelledCell(pPainter, aPoly, MatrixGraphCellBrushes::keyword(), cellPicture(nullptr, PICTURE_KEYWORD),
                          bInFilter, pTag->getName(), tr("Keyword"));
    else
        paintLabelledCell(pPainter, aPoly, MatrixGraphCellBrushes::category(), cellPicture(nullptr, PICTURE_CATEGORY),
                          bInFilter, pTag->getName(), tr("Category"));
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::paintCountry(QPainter* pPainter, Country* pCountry, const QPolygon& aPoly,
                                        MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_LOG_WARN("pCountry is NULL");
        return;
    }
    // Without an application window the name is taken in English.
    const int iLanguage = pAppWin ? int(pAppWin->getApplicationLanguage()) : int(QLocale::English);
    // The icon is asked for by country, while paintLanguage uses one icon for every language. A
    // null matrix item counts as not selected, so its label turns grey while a filter is in use.
    paintLabelledCell(pPainter, aPoly, MatrixGraphCellBrushes::country(), cellPicture(pCountry, PICTURE_COUNTRY),
                      pMatrixItem && pMatrixItem->isSelected(), pCountry->getName(iLanguage), tr("Country"));
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::paintLanguage(QPainter* pPainter, Language* pLanguage, const QPolygon& aPoly,
                                         MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_LOG_WARN("pLanguage is NULL");
        return;
    }
    const int iLanguage = pAppWin ? int(pAppWin->getApplicationLanguage()) : int(QLocale::English);
    paintLabelledCell(pPainter, aPoly, MatrixGraphCellBrushes::language(), cellPicture(nullptr, PICTURE_LANGUAGE),
                      pMatrixItem && pMatrixItem->isSelected(),
                      pLanguage->getName(iLanguage), tr("Language"));
    QM_GUARD_END_VOID
}

// The fallback for a matrix item with no tag, item, country or language: its label on one line,
// neither wrapped nor shrunk.
void MatrixGraphWorkspace::paintMatrixItemText(QPainter* pPainter, const QPolygon& aPoly, MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pMatrixItem)
        return;
    const CellBox c(aPoly);
    const QBrush aBrush = MatrixGraphCellBrushes::label();
    pPainter->setBrush(aBrush);
    drawCellTop(pPainter, aPoly);
    pPainter->setPen(getColorForMatrixItemLabel(pMatrixItem->isSelected(), aBrush.color()));
    const QString strLabel = pMatrixItem->getLabel();
    const int th = pPainter->fontMetrics().size(0, strLabel).height();
    // Drawing at a point places the text's baseline there, so the text height is added to the top
    // edge; without it the letters would stand above the cell.
    pPainter->drawText(QPoint(c.iLeftMiddle + 2, c.p0.y() + th), strLabel);
    QM_GUARD_END_VOID
}

// Returns the number of lines and the pictures per line for iCount pictures, shaped after the
// cell's proportions. A pair of zeros means there is nothing to place or no room, and callers must
// test for it before dividing by either number.
QPair<int, int> MatrixGraphWorkspace::computeLinesNeededForMemberBitmaps(int iCount, const QPolygon& aPoly,
                                                                         const QSize& aTextSize,
                                                                         bool bReserveLine) const
{
    QM_GUARD_BEGIN
    int n = iCount;
    if (n <= 0)
        return qMakePair(0, 0);
    if (n == 1)
        return qMakePair(1, 1);
    // One entry gives up its place, and the line kept free is added to the result further down.
    if (bReserveLine)
        --n;
    const CellBox c(aPoly);
    const int H = c.cellHeight() - aTextSize.height();
    const int W = c.iMeanWidth;
    // Also keeps the divisions by H and W below from dividing by zero.
    if (H <= 0 || W <= 0)
        return qMakePair(0, 0);
    int iLines = 0;
    int iPerLine = 0;
    // Whole-number division: a cell counts as tall from twice its width on, which also keeps r - 1
    // at 1 or more. For 12 pictures in 20 by 50, r is 2.5, t is 8, and the result is 2 per line in
    // 6 lines.
    if (H / W >= 2)
    {
        const float r = float(H) / float(W);
        const int t = int(float(n) / (r - 1.0f));
        iPerLine = std::max(1, int(std::sqrt(double(t))));
        iLines = n / iPerLine;
    }
    else
    {
        // For 10 pictures in 60 by 40, q is 10 / 1.5 = 6.67; its root of 2.58 rounds to 3 lines
        // with 10 / 3 = 3 in each.
        const float q = float(n) / (float(W) / float(H));
        if (W / H >= 2)
            iLines = int(std::sqrt(double(int(q))));
        else
            iLines = int(std::sqrt(double(q)) + 0.5001);
        // Very wide cells with few pictures can reach 0 lines, as 2 pictures in 100 by 20 do with
        // q = 0.4; the next line divides by this number.
        iLines = std::max(1, iLines);
        iPerLine = n / iLines;
    }
    if (bReserveLine)
        return qMakePair(iLines + 1, iPerLine);
    // The division above rounds down, so places may be lacking: 3 lines of 3 hold 9 of 10
    // pictures. Growth goes along the longer side, here to 4 per line. Both factors are at least
    // 1, so the loop ends.
    while (iLines * iPerLine < n)
    {
        if (H < W)
            ++iPerLine;
        else
            ++iLines;
    }
    return qMakePair(iLines, iPerLine);
    QM_GUARD_END(qMakePair(0, 0))
}

QString MatrixGraphWorkspace::getPopupTextForCommonMemberList(const QList<Item*>& aListMembers) const
{
    QM_GUARD_BEGIN
    QStringList strList;
    // Null members are skipped without leaving an empty line; an empty list gives an empty text.
    for (const Item* pMember : aListMembers)
        if (pMember)
            strList.append(pMember->getPopupLabel(true));
    return strList.join(QLatin1Char('\n'));
    QM_GUARD_END(QString())
}

// Fills an empty crossing with the members shared by its row and column: a single one is painted
// as a full cell, several as a grid of photos in list order.
void MatrixGraphWorkspace::paintCommonMembers(QPainter* pPainter, const Cell& aCell, MatrixItem* pColumnAxisItem,
                                              MatrixItem* pRowAxisItem, const QRect& aRect, bool bFilterUsed)
{
    QM_GUARD_BEGIN
    const int iInset = gridPenInset();
    const QPolygon aPoly = getFieldPolygon(aCell.getRow(), aCell.getColumn(), pPerspective->getZGridSize(), iInset);
    // Only a crossing that meets the rectangle asks for its members.
    if (aPoly.isEmpty() || !aPoly.boundingRect().intersects(aRect))
        return;
    const QList<Item*> aListMembers = pMatrix->getCommonMembers(pColumnAxisItem, pRowAxisItem, pOrgaDB);
    if (aListMembers.isEmpty())
        return;
    PainterClip::setRegion(pPainter, outlineRegion(aPoly, bCulling));
    const int n = aListMembers.size();
    // No text height is taken off, since the photos of several members stand without names.
    const QPair<int, int> aGrid = computeLinesNeededForMemberBitmaps(n, aPoly, QSize(0, 0), false);
    // Must come before the divisions below, which would otherwise divide by zero.
    if (aGrid.first == 0 || aGrid.second == 0)
        return;
    const CellBox c(aPoly);
    // Rounded down, so the columns never exceed the mean width: 50 with 4 per line gives 12 each,
    // and 2 pixels stay free.
    const int w = c.iMeanWidth / aGrid.second;
    const int h = c.cellHeight() / aGrid.first;
    int iNext = 0;
    // Both loops also stop at the last member, because the grid may have more places than members.
    for (int l = 0; l < aGrid.first && iNext < n; ++l)
    {
        const int y = c.p0.y() + l * h + 2;
        for (int k = 0; k < aGrid.second && iNext < n; ++k)
        {
            // Advances before the null test, so a null member leaves its place empty and the loop
            // still moves on.
            Item* pMember = aListMembers.at(iNext++);
            if (!pMember)
                continue;
            // Each member fades on its own, by whether it is in the filter itself, not by the row
            // or column it stands in.
            if (bFilterUsed)
                pPainter->setOpacity(pPerspective->getFilter()->isThisItemInFilter(pMember) ? 1.0 : 0.3);
            if (n == 1)
            {
                // One member: the crossing looks like that member's own cell.
                switch (pMember->getItemType())
                {
                case ORGA_ITEM_PERSON:
                    // The false means not in the filter, so the name is grey while a filter is in
                    // use, even for a member drawn opaque.
                    paintPerson(pPainter, static_cast<Person*>(pMember), aPoly, false);
                    break;
                case ORGA_ITEM_MATERIAL:
                    paintMaterial(pPainter, static_cast<Material*>(pMember), aPoly, false);
                    break;
                case ORGA_ITEM_WORKGROUP:
                    paintWorkgroup(pPainter, static_cast<Workgroup*>(pMember), aPoly, nullptr);
                    break;
                case ORGA_ITEM_DEPARTMENT:
                    paintDepartment(pPainter, static_cast<Department*>(pMember), aPoly, nullptr);
                    break;
                case ORGA_ITEM_ROLE:
                    paintRole(pPainter, static_cast<Role*>(pMember), aPoly, nullptr);
                    break;
                default:
                    QM_LOG_WARN(QStringLiteral("Unhandeled ORGA_ITEM_xxx: %1").arg(int(pMember->getItemType())));
                    break;
                }
                continue;
            }
            const CellPicture aPhoto = cellPicture(pMember, PICTURE_PHOTO);
            // Columns start halfway along the slanted left side, the counterpart of the mean
            // width: from 5 with a width of 12 the third picture stands at 5 + 2 * 12 = 29.
            const int x = c.iLeftMiddle + k * w;
            drawCellPicture(pPainter, QRect(QPoint(x, y), Functions::getPictureSize(QSize(w, h), aPhoto.size())),
                            aPhoto);
        }
    }
    QM_GUARD_END_VOID
}
