// Cells that show no content. Far rows of a large grid lie in a few pixel
// rows under the horizon: their outlines have no inside, and nothing of
// their names, photos or member pictures belongs on the screen. Painting
// leaves such content out but keeps what it would leave behind, the pen
// and the brush, since the side faces and the next cells are drawn with
// them.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Items/Item.h"
#include "Matrix/MatrixItem.h"
#include "MatrixGraph/MatrixGraphCellBrushes.h"
#include "Tagging/Tag.h"

#include <QPainter>

bool MatrixGraphWorkspace::isFlatOutline(const QPolygon& p)
{
    return p.point(0).y() == p.point(1).y() && p.point(2).y() == p.point(1).y() && p.point(3).y() == p.point(1).y();
}

bool MatrixGraphWorkspace::settleHiddenContent(QPainter* pPainter, const MatrixItem* pMatrixItem, bool bSelected)
{
    if (!pPainter || !pMatrixItem)
        return false;
    // The painters that restore the pen colour set a plain pen of it.
    const QColor aOldColor = pPainter->pen().color();
    if (const Tag* pTag = pMatrixItem->getTag())
    {
        pPainter->setBrush(pTag->isKeyword() ? MatrixGraphCellBrushes::keyword() : MatrixGraphCellBrushes::category());
        setCellPen(pPainter, aOldColor);
        return true;
    }
    if (const Item* pItem = pMatrixItem->getItem())
    {
        const QColor aBackground = pItem->getBkdColor();
        switch (pMatrixItem->getOrgaItemType())
        {
        case ORGA_ITEM_PERSON:
            pPainter->setBrush(QBrush(aBackground, Qt::SolidPattern));
            setCellPen(pPainter, getColorForMatrixItemLabel(bSelected, aBackground));
            return true;
        case ORGA_ITEM_MATERIAL:
        case ORGA_ITEM_WORKGROUP:
        case ORGA_ITEM_DEPARTMENT:
        case ORGA_ITEM_ROLE:
            pPainter->setBrush(QBrush(aBackground, Qt::SolidPattern));
            setCellPen(pPainter, aOldColor);
            return true;
        default:
            // The painting path logs the unknown kind.
            return false;
        }
    }
    if (pMatrixItem->getCountry())
    {
        pPainter->setBrush(MatrixGraphCellBrushes::country());
        setCellPen(pPainter, aOldColor);
        return true;
    }
    if (pMatrixItem->getLanguage())
    {
        pPainter->setBrush(MatrixGraphCellBrushes::language());
        setCellPen(pPainter, aOldColor);
        return true;
    }
    const QBrush aLabelBrush = MatrixGraphCellBrushes::label();
    pPainter->setBrush(aLabelBrush);
    setCellPen(pPainter, getColorForMatrixItemLabel(pMatrixItem->isSelected(), aLabelBrush.color()));
    return true;
}
