// What each control of the relation graph's format page does to the graph.

#include "PropertyBox/PropertyTab/PropertyTabItemGraphFormat.h"

#include "ItemGraph/ItemGraph.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

// Runs when the user moves the bar and also when setItemGraph() sets it. The value is mirrored
// back: 4501 on the bar gives a height of 499, and 0 at the top gives 5000.
void PropertyTabItemGraphFormat::scrollZAxisHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    ItemGraph* pGraph = graph();
    if (!pGraph)
        return;
    // The bar's top end is the highest dome.
    const int iHeight = MAX_Z_HEIGHT - iNewValue;
    pLabelZAxisValue->setText(QString::number(iHeight) + strUnit);
    pGraph->setZHeightEllipsoid(iHeight, true);
    QM_GUARD_END_VOID
}

// Mirrors the bar as the height handler does, with 2000 as the maximum: a bar value of 1900 means
// a distance of 100 pixels.
void PropertyTabItemGraphFormat::scrollLevelDistanceHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    ItemGraph* pGraph = graph();
    if (!pGraph)
        return;
    const int iDistance = MAX_LEVEL_DISTANCE - iNewValue;
    pLabelLevelDistanceValue->setText(QString::number(iDistance) + strUnit);
    pGraph->setDistanceBetweenLevels(iDistance, false);
    QM_GUARD_END_VOID
}

// Hides or shows the two controls that matter only with an ellipse, by the same rule as
// setItemGraph(). A hidden 3D box keeps its check mark, so it comes back as it was.
void PropertyTabItemGraphFormat::checkBoxDrawEllipseHdl()
{
    QM_GUARD_BEGIN
    ItemGraph* pGraph = graph();
    if (!pGraph)
        return;
    const bool bShow = pCheckBoxShowEllipse->isChecked();
    pCheckBox3DEffect->setVisible(bShow);
    pButton2ndColor->setVisible(bShow);
    pGraph->setShowEllipse(bShow);
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphFormat::checkBox3DEffectHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        pGraph->setDrawEllipseIn3D(pCheckBox3DEffect->isChecked());
    QM_GUARD_END_VOID
}

// Besides setting the value, this handler calls update() on the graph itself, which the other
// check box handlers here leave out.
void PropertyTabItemGraphFormat::checkBoxDrawEllipseBorderHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
    {
        pGraph->setShowEllipseBorder(pCheckBoxShowBorder->isChecked());
        pGraph->update();
    }
    QM_GUARD_END_VOID
}

// Shared by the colour buttons. fnSet may be a plain ItemGraph setter, since std::function calls a
// member function on its first argument, or a lambda where the setter takes something other than a
// colour. A cancelled dialog returns an invalid colour. It opens no guard of its own; each caller
// has one around the call.
void PropertyTabItemGraphFormat::chooseColor(const QColor& aInitial,
                                             const std::function<void(ItemGraph*, const QColor&)>& fnSet)
{
    // The toolkit's dialog: no title, no options.
    const QColor aColor = Prompter::getColor(aInitial, this, QString());
    // The graph may have gone while the dialog was open.
    if (aColor.isValid() && pItemGraph)
        fnSet(pItemGraph.data(), aColor);
}

void PropertyTabItemGraphFormat::selectEllipseColorHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        chooseColor(pGraph->getColorEllipse(), &ItemGraph::setColorEllipse);
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphFormat::select2ndEllipseColorHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        chooseColor(pGraph->getColorEllipse2(), &ItemGraph::setColorEllipse2);
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphFormat::selectEllipseBorderColorHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        chooseColor(pGraph->getColorEllipseBorder(), &ItemGraph::setColorEllipseBorder);
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphFormat::selectLineColorHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        chooseColor(pGraph->getLineColor(), &ItemGraph::setLineColor);
    QM_GUARD_END_VOID
}

// Reached from both radio buttons. As they exclude each other, the state of the straight one is
// enough: unchecked means rounded. A click on the button already chosen passes the same value
// again.
void PropertyTabItemGraphFormat::linesSelectHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        pGraph->setStraightRelationLines(pRadioStraight->isChecked());
    QM_GUARD_END_VOID
}

// The spin box limits the value to 1 to 100. By default Qt emits valueChanged while the user
// types, so entering 25 can arrive as 2 and then 25. setItemGraph() can trigger it as well.
void PropertyTabItemGraphFormat::levelsHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        pGraph->setMaxLevel(iNewValue, false);
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphFormat::bkdColorHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        chooseColor(pGraph->getBkdColor(), &ItemGraph::setBkdColor);
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphFormat::businessCardsShowFramesHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        pGraph->setShowBCRectangles(pCheckBoxShowFrames->isChecked());
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphFormat::businessCardsFillWithColorHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        pGraph->setColorizeBCs(pCheckBoxFillWithColor->isChecked());
    QM_GUARD_END_VOID
}

// The graph keeps the card fill as a brush, so the dialog starts from the brush's colour and the
// lambda wraps the chosen one in a new solid brush. A pattern the old brush had is not carried
// over.
void PropertyTabItemGraphFormat::businessCardsFillInColorHdl()
{
    QM_GUARD_BEGIN
    if (ItemGraph* pGraph = graph())
        chooseColor(pGraph->getBusinessCardBrush().color(), [](ItemGraph* pTarget, const QColor& aColor) {
            pTarget->setBusinessCardBrush(QBrush(aColor, Qt::SolidPattern));
        });
    QM_GUARD_END_VOID
}

// Native colours and the fill colour exclude each other, so both fill controls are disabled while
// this box is checked. The fill box is only disabled, not unchecked, so its choice is still there
// when native colours are switched off.
void PropertyTabItemGraphFormat::businessCardsNativeColorsHdl()
{
    QM_GUARD_BEGIN
    ItemGraph* pGraph = graph();
    if (!pGraph)
        return;
    const bool bNative = pCheckBoxNativeColors->isChecked();
    pCheckBoxFillWithColor->setEnabled(!bNative);
    pButtonFillColor->setEnabled(!bNative);
    pGraph->setNativeBCColors(bNative);
    QM_GUARD_END_VOID
}

// Common end of the skin buttons and the default button: 0 resets the format values, 1 to 12
// select a skin. The graph changes many values at once, so the whole page is reloaded afterwards.
// pItemGraph is tested again before that instead of relying on the pointer fetched at the start.
void PropertyTabItemGraphFormat::applySkin(int iSkin)
{
    QM_GUARD_BEGIN
    ItemGraph* pGraph = graph();
    if (!pGraph)
        return;
    if (iSkin == 0)
        pGraph->resetFormatValues();
    else
        pGraph->setSkin(iSkin);
    // Moving the bars and the spin box runs their handlers once more, with
    // the values the graph has now.
    if (pItemGraph)
        setItemGraph(pItemGraph);
    QM_GUARD_END_VOID
}

// Each skin button has its own slot because clicked does not say which button sent it. The number
// passed on is the one on the button, counted from 1, not the array index.
void PropertyTabItemGraphFormat::skinButton1Hdl()
{
    applySkin(1);
}

void PropertyTabItemGraphFormat::skinButton2Hdl()
{
    applySkin(2);
}

void PropertyTabItemGraphFormat::skinButton3Hdl()
{
    applySkin(3);
}

void PropertyTabItemGraphFormat::skinButton4Hdl()
{
    applySkin(4);
}

void PropertyTabItemGraphFormat::skinButton5Hdl()
{
    applySkin(5);
}

void PropertyTabItemGraphFormat::skinButton6Hdl()
{
    applySkin(6);
}

void PropertyTabItemGraphFormat::skinButton7Hdl()
{
    applySkin(7);
}

void PropertyTabItemGraphFormat::skinButton8Hdl()
{
    applySkin(8);
}

void PropertyTabItemGraphFormat::skinButton9Hdl()
{
    applySkin(9);
}

void PropertyTabItemGraphFormat::skinButton10Hdl()
{
    applySkin(10);
}

void PropertyTabItemGraphFormat::skinButton11Hdl()
{
    applySkin(11);
}

void PropertyTabItemGraphFormat::skinButton12Hdl()
{
    applySkin(12);
}

// Passes 0, which applySkin() takes as the defaults and which no skin button uses.
void PropertyTabItemGraphFormat::defaultValuesHdl()
{
    applySkin(0);
}
