#include "MatrixGraph/MatrixGraph.h"

#include "AppWin/AppWin.h"
#include "Items/Item.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>

namespace
{
const int CELL_WIDTH = 140;
const int CELL_HEIGHT = 28;
const int MARGIN = 10;
const int TITLE_HEIGHT = 30;
// Enough of a large matrix to see what it is; the rest stays unpainted.
const int MAX_PAINTED_CELLS = 60;

QString cellText(const MatrixItem* pMatrixItem)
{
    if (!pMatrixItem)
        return QString();
    if (const Item* pItem = pMatrixItem->getItem())
        return pItem->getName(false, false, false);
    return pMatrixItem->getLabel();
}
} // namespace

MatrixGraph::MatrixGraph(Perspective* pNewPerspective, QWidget* pParent)
    : QWidget(pParent), pPerspective(pNewPerspective)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(200, 100);
}

MatrixGraph::~MatrixGraph()
{
    bValid = false;
    if (pAppWin)
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->perspectiveClosed(this);
}

Perspective* MatrixGraph::getPerspective() const
{
    return pPerspective;
}

OrganizationDB* MatrixGraph::getOrgaDB() const
{
    return pPerspective ? pPerspective->getOrgaDB() : nullptr;
}

MatrixTextBox* MatrixGraph::getOnlySelectedTextBox() const
{
    QM_GUARD_BEGIN
    if (!pPerspective)
        return nullptr;
    MatrixTextBox* pSelected = nullptr;
    for (MatrixTextBox* pTextBox : pPerspective->getMatrix()->getTextBoxes())
    {
        if (!pTextBox || !pTextBox->isSelected())
            continue;
        if (pSelected)
            return nullptr;
        pSelected = pTextBox;
    }
    return pSelected;
    QM_GUARD_END(nullptr)
}

void MatrixGraph::paintEvent(QPaintEvent*)
{
    QM_GUARD_BEGIN
    QPainter aPainter(this);
    if (!pPerspective)
        return;
    QFont aFont = font();
    aFont.setBold(true);
    aPainter.setFont(aFont);
    aPainter.drawText(QRect(MARGIN, 0, width() - 2 * MARGIN, TITLE_HEIGHT), Qt::AlignLeft | Qt::AlignVCenter,
                      pPerspective->getDisplayName());
    aPainter.setFont(font());
    const Matrix* pMatrix = pPerspective->getMatrix();
    const int iRows = qMin(pMatrix->getRowCount(), MAX_PAINTED_CELLS);
    const int iColumns = qMin(pMatrix->getColumnCount(), MAX_PAINTED_CELLS);
    aPainter.setPen(palette().color(QPalette::Mid));
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        {
            const QRect aCell(MARGIN + iColumn * CELL_WIDTH, TITLE_HEIGHT + iRow * CELL_HEIGHT, CELL_WIDTH,
                              CELL_HEIGHT);
            if (aCell.top() > height() || aCell.left() > width())
                continue;
            aPainter.setPen(palette().color(QPalette::Mid));
            aPainter.drawRect(aCell);
            aPainter.setPen(palette().color(QPalette::Text));
            aPainter.drawText(aCell.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              aPainter.fontMetrics().elidedText(cellText(pMatrix->get(iRow, iColumn)),
                                                                Qt::ElideRight, CELL_WIDTH - 8));
        }
    QM_GUARD_END_VOID
}

QPixmap MatrixGraph::getPicture()
{
    QM_GUARD_BEGIN
    if (!pPerspective)
        return QPixmap();
    return grab();
    QM_GUARD_END(QPixmap())
}

bool MatrixGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    const QPixmap aPicture = getPicture();
    if (aPicture.isNull())
    {
        QM_LOG_WARN("The perspective could not be drawn.");
        return false;
    }
    QApplication::clipboard()->setPixmap(aPicture);
    return true;
    QM_GUARD_END(false)
}
