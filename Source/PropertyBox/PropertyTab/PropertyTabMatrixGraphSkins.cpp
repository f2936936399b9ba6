// The format page of a perspective: the twelve ready-made looks. A skin
// sets the page's controls and brushes like a manual edit would; whether
// the graph takes them at once follows "Change directly".

#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFormat.h"

#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

// One row of the table in skin(). The rows are plain aggregate initialisers, so the order of the
// fields is the order of the values: moving or inserting a field means changing all twelve rows.
// The header only declares the type, so files that include it can pass references but not look
// inside.
struct PropertyTabMatrixGraphFormat::Skin
{
    // The untranslated source text, marked with QT_TR_NOOP; createSkinButtons translates it with
    // tr() when it makes the button.
    const char* szText;
    QBrush aBkdBrush;
    QBrush aFillBrush;
    // Skins 3, 5 and 6 set a brush here; the others hold a default QBrush, whose style is
    // Qt::NoBrush.
    QBrush aSelectedItemsBrush;
    int iWidth;
    int iDepth;
    int iHeight;
    int iRaisedHeight;
    // Lower bounds, not fixed sizes: applySkin raises them when the perspective fills more rows or
    // columns.
    int iMinRows;
    int iMinColumns;
    int iInclination;
    // Skin 1 takes the perspective's default pen instead.
    bool bDefaultPen;
    // Colour, width and style count only when bDefaultPen is false.
    QColor aPenColor;
    int iPenWidth;
    // With Qt::NoPen no line is drawn, whatever the width says; width and colour still reach the
    // pen handed to setPen.
    Qt::PenStyle ePenStyle;
    bool bPaintEmptyCells;
};

namespace
{
QBrush solid(const QColor& aColor)
{
    return QBrush(aColor, Qt::SolidPattern);
}

// Half the pixels: the background shines through.
QBrush dense(const QColor& aColor)
{
    return QBrush(aColor, Qt::Dense3Pattern);
}
} // namespace

// Numbers start at 1 and follow the buttons column by column, so a row moved in the table also
// moves its button.
const PropertyTabMatrixGraphFormat::Skin& PropertyTabMatrixGraphFormat::skin(int iNumber)
{
    const QColor aGrey(Qt::lightGray);
    const QColor aYellow(255, 255, 191);
    const QColor aPaleYellow(255, 243, 164);
    const QColor aBlueGrey(164, 186, 200);
    const QColor aLightGrey(223, 223, 223);
    const QColor aMidGrey(159, 159, 159);
    const QColor aGridBlue(176, 176, 255);
    const QColor aGridGrey(192, 192, 192);
    const QColor aOlive(170, 170, 127);
    // Built once, at the first call, so the returned references stay valid and the colours above
    // are used only that first time. The texts must stay untranslated here, or the language of the
    // first call would be frozen in.
    static const Skin aSkins[] = {
        {QT_TR_NOOP("gray"), solid(aGrey), solid(aGrey), QBrush(), 75, 48, 1, 10, 30, 15, 0, true, QColor(), 0,
         Qt::SolidLine, true},
        {QT_TR_NOOP("yellow"), solid(aGrey), solid(aYellow), QBrush(), 75, 48, 1, 10, 30, 15, 14, false, aGridGrey, 1,
         Qt::DotLine, true},
        {QT_TR_NOOP("transparent"), dense(aLightGrey), dense(aPaleYellow), dense(aMidGrey), 75, 48, 1, 10, 30, 15, 0,
         false, aGridBlue, 4, Qt::NoPen, false},
        {QT_TR_NOOP("yellow"), solid(aGrey), solid(aYellow), QBrush(), 150, 96, 2, 20, 30, 15, 14, false, aGridGrey, 1,
         Qt::DotLine, true},
        {QT_TR_NOOP("yellow / blue"), dense(aBlueGrey), dense(aPaleYellow), dense(aBlueGrey), 75, 48, 1, 10, 30, 15, 4,
         false, aGridBlue, 4, Qt::NoPen, true},
        {QT_TR_NOOP("transparent"), dense(aLightGrey), dense(aPaleYellow), dense(aMidGrey), 90, 60, 3, 14, 30, 15, 4,
         false, aGridBlue, 4, Qt::NoPen, false},
        {QT_TR_NOOP("exotic"), solid(QColor(173, 255, 173)), solid(QColor(252, 185, 112)), QBrush(), 75, 48, 2, 20, 30,
         15, 5, false, QColor(Qt::darkBlue), 1, Qt::DotLine, true},
        {QT_TR_NOOP("colorful"), solid(QColor(255, 255, 128)), solid(QColor(255, 120, 55)), QBrush(), 75, 48, 1, 10, 30,
         15, 6, false, QColor(255, 255, 255), 4, Qt::NoPen, true},
        {QT_TR_NOOP("transp., &blue"), solid(QColor(155, 155, 255)), solid(QColor(132, 132, 255)), QBrush(), 130, 68, 1,
         10, 30, 15, 5, false, aGridGrey, 5, Qt::NoPen, false},
        {QT_TR_NOOP("yellow"), solid(aGrey), solid(aYellow), QBrush(), 25, 25, 3, 20, 35, 40, 3, false, aOlive, 1,
         Qt::DotLine, true},
        {QT_TR_NOOP("olive"), solid(QColor(230, 230, 114)), solid(QColor(200, 200, 150)), QBrush(), 20, 20, 2, 20, 40,
         50, 3, false, aOlive, 1, Qt::DotLine, true},
        {QT_TR_NOOP("transparent"), solid(aGrey), solid(aYellow), QBrush(), 25, 25, 2, 20, 50, 50, 3, false, aGridGrey,
         1, Qt::DotLine, false},
    };
    // Clamps instead of failing: 0 gives skin 1 at index 0, and 13 gives skin 12 at index 11.
    return aSkins[qBound(1, iNumber, 12) - 1];
}

// Appends the buttons in skin order, so skin n stands at index n - 1 of listSkinButtons.
void PropertyTabMatrixGraphFormat::createSkinButtons()
{
    using PropertyTabControls::label;
    label(this, tr("Flat"), QRect(132, 194, 71, 25));
    label(this, tr("Inclined:"), QRect(206, 194, 71, 25));
    label(this, tr("Small cells:"), QRect(354, 194, 71, 25));
    const int aX[] = {128, 202, 276, 350};
    const int aY[] = {217, 241, 267};
    for (int iColumn = 0; iColumn < 4; ++iColumn)
        for (int iRow = 0; iRow < 3; ++iRow)
        {
            // Three skins to a column: column 2, row 1 gives 2 * 3 + 1 + 1 = 8, the "colorful"
            // skin at x 276, y 241.
            const Skin& rSkin = skin(iColumn * 3 + iRow + 1);
            listSkinButtons << PropertyTabControls::button(this, tr(rSkin.szText),
                                                           QRect(aX[iColumn], aY[iRow], 71, 22));
        }
}

// Fills the brushes and controls first and contacts the graph at the very end, so that the values
// go over together.
void PropertyTabMatrixGraphFormat::applySkin(const Skin& rSkin)
{
    QM_GUARD_BEGIN
    aBkdBrush = rSkin.aBkdBrush;
    aSelectedItemsBrush = rSkin.aSelectedItemsBrush;
    aFillBrush = rSkin.aFillBrush;
    // setValue keeps to the range of its box, so a table value beyond that range would be cut
    // without notice.
    pSpinWidth->setValue(rSkin.iWidth);
    pSpinDepth->setValue(rSkin.iDepth);
    pSpinHeight->setValue(rSkin.iHeight);
    pSpinRaisedHeight->setValue(rSkin.iRaisedHeight);
    // Never fewer rows or columns than the last filled one needs.
    const Perspective* pPerspective = pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
    const int iLastRow = pPerspective ? pPerspective->getOptRowCount() : 0;
    const int iLastColumn = pPerspective ? pPerspective->getOptColumnCount() : 0;
    // With 30 rows in the skin, a last row of 12 leaves 30, while a last row of 41 gives 42.
    // Without a perspective the last row counts as 0 and the skin's own number wins.
    pSpinRows->setValue(qMax(rSkin.iMinRows, iLastRow + 1));
    pSpinColumns->setValue(qMax(rSkin.iMinColumns, iLastColumn + 1));
    pSliderInclination->setValue(rSkin.iInclination);
    // Called directly because a slider emits valueChanged only when its value really changes.
    showInclination(rSkin.iInclination);
    QPen aPen = Perspective::getDefaultGridLinePen();
    if (!rSkin.bDefaultPen)
    {
        aPen = QPen(rSkin.aPenColor);
        aPen.setWidth(rSkin.iPenWidth);
        aPen.setStyle(rSkin.ePenStyle);
    }
    // Goes through setPen so that the working pen and the grid controls change together.
    setPen(aPen);
    pCheckPaintEmptyCells->setChecked(rSkin.bPaintEmptyCells);
    // The fill colour can be chosen only while empty cells are painted, so the button has to
    // follow the check box here as well.
    pButtonFill->setEnabled(rSkin.bPaintEmptyCells);
    // Without a graph neither branch runs: the page shows the skin, but nothing is sent and no
    // Apply is offered.
    if (pCheckChangeDirectly->isChecked() && pMatrixGraph)
        applyToMatrixGraph();
    else if (pMatrixGraph)
        showApplyButton(true);
    QM_GUARD_END_VOID
}

// The clicked signal does not say which skin was meant, so each button has a slot of its own that
// only supplies the number.
void PropertyTabMatrixGraphFormat::skin1ClickHdl()
{
    applySkin(skin(1));
}

void PropertyTabMatrixGraphFormat::skin2ClickHdl()
{
    applySkin(skin(2));
}

void PropertyTabMatrixGraphFormat::skin3ClickHdl()
{
    applySkin(skin(3));
}

void PropertyTabMatrixGraphFormat::skin4ClickHdl()
{
    applySkin(skin(4));
}

void PropertyTabMatrixGraphFormat::skin5ClickHdl()
{
    applySkin(skin(5));
}

void PropertyTabMatrixGraphFormat::skin6ClickHdl()
{
    applySkin(skin(6));
}

void PropertyTabMatrixGraphFormat::skin7ClickHdl()
{
    applySkin(skin(7));
}

void PropertyTabMatrixGraphFormat::skin8ClickHdl()
{
    applySkin(skin(8));
}

void PropertyTabMatrixGraphFormat::skin9ClickHdl()
{
    applySkin(skin(9));
}

void PropertyTabMatrixGraphFormat::skin10ClickHdl()
{
    applySkin(skin(10));
}

void PropertyTabMatrixGraphFormat::skin11ClickHdl()
{
    applySkin(skin(11));
}

// The last row of the table. A thirteenth skin would need its row, its slot and a higher upper
// bound in skin().
void PropertyTabMatrixGraphFormat::skin12ClickHdl()
{
    applySkin(skin(12));
}
