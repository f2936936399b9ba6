/*
 * Builds the format page's controls at fixed positions, loads them from a relation graph and ties
 * their signals to the handlers. The constructor fixes the order: unit text and controls first,
 * then the graph's values, then the signals, so that the first load runs no handler.
 * setItemGraph() can be called again later to show values that were changed in the graph, and by
 * then the bars and the spin box do answer. Both scroll bars hold the mirrored value, the maximum
 * minus the height or distance. Handlers reach the graph through graph() and do nothing when it
 * returns null.
 */
#include "PropertyBox/PropertyTab/PropertyTabItemGraphFormat.h"

#include "ItemGraph/ItemGraph.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

using PropertyTabControls::placed;

namespace
{
// Makes a bar from 0 to iMaximum. Qt puts 0 at the top of a vertical bar, so a caller that wants
// the largest value at the top has to store the maximum minus the value. A click beside the slider
// moves it by the page step of 10.
QScrollBar* verticalBar(QWidget* pParent, int iMaximum, const QRect& aRect)
{
    auto* pBar = placed(new QScrollBar(Qt::Vertical, pParent), aRect);
    pBar->setRange(0, iMaximum);
    pBar->setPageStep(10);
    return pBar;
}
} // namespace

PropertyTabItemGraphFormat::PropertyTabItemGraphFormat(PropertyBox* pPropertyBox, ItemGraph* pNewItemGraph)
    : PropertyTabItemGraphPage(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    // Stays set until the constructor ends: setItemGraph() saves the flag and puts the saved value
    // back, so the nested call does not clear it early.
    bIgnoreChanges = true;
    // Must be set before setItemGraph(), which appends it to both value labels. The leading blank
    // separates it from the number, as in "499 pixels".
    strUnit = tr(" pixels");
    createControls();
    // setItemGraph() only loads the controls and does not keep its argument, so the page's graph
    // is stored here. With null the controls keep their starting state.
    pItemGraph = pNewItemGraph;
    if (pNewItemGraph)
        setItemGraph(pNewItemGraph);
    else
        QM_LOG_NULL(pItemGraph);
    // Comes after loading because setValue() on a bar or the spin box emits valueChanged.
    // Connected earlier, the first load would write the values straight back into the graph.
    connectSignals();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

PropertyTabItemGraphFormat::~PropertyTabItemGraphFormat() = default;

// The controls are children of the page, not of the group boxes, so all rectangles are in page
// coordinates. Each group box is made before the controls it frames, because later siblings lie on
// top. As siblings the two radio buttons also exclude each other without a button group.
void PropertyTabItemGraphFormat::createControls()
{
    pGroupBoxEllipse = placed(new QGroupBox(tr("Ellipse"), this), QRect(4, 0, 186, 92));
    pCheckBoxShowEllipse = placed(new QCheckBox(tr("Show ellipse"), this), QRect(11, 16, 101, 20));
    pButtonEllipseColor = PropertyTabControls::button(this, tr("&Color"), QRect(115, 15, 71, 22));
    pCheckBox3DEffect = placed(new QCheckBox(tr("3D effect"), this), QRect(11, 43, 101, 20));
    pButton2ndColor = PropertyTabControls::button(this, tr("&2nd color"), QRect(115, 42, 71, 22));
    pCheckBoxShowBorder = placed(new QCheckBox(tr("Show border"), this), QRect(11, 69, 101, 20));
    pButtonBorderColor = PropertyTabControls::button(this, tr("&Color"), QRect(115, 68, 71, 22));
    pGroupBoxLines = placed(new QGroupBox(tr("Connection lines"), this), QRect(4, 93, 186, 80));
    pRadioRounded = placed(new QRadioButton(tr("rounded"), this), QRect(11, 107, 142, 20));
    pRadioStraight = placed(new QRadioButton(tr("straight and directed"), this), QRect(11, 128, 142, 20));
    pButtonLineColor = PropertyTabControls::button(this, tr("&Color"), QRect(11, 148, 80, 22));
    pGroupBoxLevels = placed(new QGroupBox(tr("Levels"), this), QRect(4, 175, 186, 41));
    pSpinBoxLevels = placed(new QSpinBox(this), QRect(11, 190, 35, 20));
    // A later setValue() is clamped to this range, so a graph with more than 100 levels would show
    // as 100.
    pSpinBoxLevels->setRange(1, 100);
    pSpinBoxLevels->setValue(3);
    pLabelZAxis = PropertyTabControls::label(this, tr("Height z-axis:"), QRect(204, 2, 89, 16));
    pScrollBarZAxis = verticalBar(this, MAX_Z_HEIGHT, QRect(202, 20, 14, 69));
    pLabelZAxisValue = PropertyTabControls::label(this, QString(), QRect(227, 48, 73, 16));
    pLabelLevelDistance = PropertyTabControls::label(this, tr("Distance between levels"), QRect(297, 2, 127, 16));
    pScrollBarLevelDistance = verticalBar(this, MAX_LEVEL_DISTANCE, QRect(297, 20, 14, 69));
    pLabelLevelDistanceValue = PropertyTabControls::label(this, QString(), QRect(326, 48, 96, 15));
    for (QLabel* pLabel : {pLabelZAxis, pLabelLevelDistance})
        fitTextToWidth(pLabel);
    pGroupBoxBackground = placed(new QGroupBox(tr("Background"), this), QRect(198, 92, 223, 43));
    pButtonBackgroundColor = PropertyTabControls::button(this, tr("&Color"), QRect(205, 109, 80, 22));
    pGroupBoxCards = placed(new QGroupBox(tr("Business card symbols"), this), QRect(198, 136, 223, 80));
    pCheckBoxShowFrames = placed(new QCheckBox(tr("Show frames"), this), QRect(204, 153, 175, 20));
    pCheckBoxFillWithColor = placed(new QCheckBox(tr("Fill with color"), this), QRect(204, 174, 131, 20));
    pButtonFillColor = PropertyTabControls::button(this, tr("&Color"), QRect(336, 173, 80, 22));
    pCheckBoxNativeColors = placed(new QCheckBox(tr("Native colors"), this), QRect(223, 195, 131, 20));
    apButtonSkins[0] = PropertyTabControls::button(this, tr("Skin &1"), QRect(4, 224, 39, 22));
    // Buttons 2 to 12 stand 24 apart: i = 1 gives x = 47 and i = 11 gives 47 + 240 = 287. The last
    // one ends at 307, just before the default button at 319, so there is no room for a
    // thirteenth.
    for (int i = 1; i < SKIN_BUTTONS; ++i)
    {
        // The numbers are no words: they stay as they are in every language.
        apButtonSkins[i] = PropertyTabControls::button(this, QStringLiteral("&") + QString::number(i + 1),
                                                       QRect(47 + 24 * (i - 1), 224, 20, 22));
    }
    pButtonDefault = PropertyTabControls::button(this, tr("&Default"), QRect(319, 224, 103, 22));
}

// Bars and spin box use valueChanged, which setValue() also emits; boxes and buttons use clicked,
// which setChecked() does not emit. Reloading the page therefore runs the handlers of the first
// group only. Call this once, since a second call would connect each handler twice.
void PropertyTabItemGraphFormat::connectSignals()
{
    using Page = PropertyTabItemGraphFormat;
    connect(pScrollBarZAxis, &QScrollBar::valueChanged, this, &Page::scrollZAxisHdl);
    connect(pScrollBarLevelDistance, &QScrollBar::valueChanged, this, &Page::scrollLevelDistanceHdl);
    connect(pSpinBoxLevels, QOverload<int>::of(&QSpinBox::valueChanged), this, &Page::levelsHdl);
    connect(pCheckBoxShowEllipse, &QCheckBox::clicked, this, &Page::checkBoxDrawEllipseHdl);
    connect(pCheckBox3DEffect, &QCheckBox::clicked, this, &Page::checkBox3DEffectHdl);
    connect(pCheckBoxShowBorder, &QCheckBox::clicked, this, &Page::checkBoxDrawEllipseBorderHdl);
    connect(pButtonEllipseColor, &QPushButton::clicked, this, &Page::selectEllipseColorHdl);
    connect(pButton2ndColor, &QPushButton::clicked, this, &Page::select2ndEllipseColorHdl);
    connect(pButtonBorderColor, &QPushButton::clicked, this, &Page::selectEllipseBorderColorHdl);
    connect(pButtonLineColor, &QPushButton::clicked, this, &Page::selectLineColorHdl);
    // Both radio buttons share one slot, which reads the state of pRadioStraight to tell them
    // apart.
    connect(pRadioRounded, &QRadioButton::clicked, this, &Page::linesSelectHdl);
    connect(pRadioStraight, &QRadioButton::clicked, this, &Page::linesSelectHdl);
    connect(pButtonBackgroundColor, &QPushButton::clicked, this, &Page::bkdColorHdl);
    connect(pCheckBoxShowFrames, &QCheckBox::clicked, this, &Page::businessCardsShowFramesHdl);
    connect(pCheckBoxFillWithColor, &QCheckBox::clicked, this, &Page::businessCardsFillWithColorHdl);
    connect(pButtonFillColor, &QPushButton::clicked, this, &Page::businessCardsFillInColorHdl);
    connect(pCheckBoxNativeColors, &QCheckBox::clicked, this, &Page::businessCardsNativeColorsHdl);
    // The position in this table picks the handler: entry 0 belongs to skin 1, entry 11 to skin
    // 12. If SKIN_BUTTONS grows, add entries here too, or the rest are null pointers.
    void (Page::*apSkinSlots[SKIN_BUTTONS])() = {
        &Page::skinButton1Hdl, &Page::skinButton2Hdl,  &Page::skinButton3Hdl,  &Page::skinButton4Hdl,
        &Page::skinButton5Hdl, &Page::skinButton6Hdl,  &Page::skinButton7Hdl,  &Page::skinButton8Hdl,
        &Page::skinButton9Hdl, &Page::skinButton10Hdl, &Page::skinButton11Hdl, &Page::skinButton12Hdl};
    for (int i = 0; i < SKIN_BUTTONS; ++i)
        connect(apButtonSkins[i], &QPushButton::clicked, this, apSkinSlots[i]);
    connect(pButtonDefault, &QPushButton::clicked, this, &Page::defaultValuesHdl);
}

// Skins count from 1 and the array from 0: 1 gives entry 0, 12 gives entry 11, while 0 and 13 give
// null.
QPushButton* PropertyTabItemGraphFormat::getSkinButton(int iSkin) const
{
    return iSkin >= 1 && iSkin <= SKIN_BUTTONS ? apButtonSkins[iSkin - 1] : nullptr;
}

// Copies the graph's format values into the controls. Once the signals are connected, moving a bar
// or the spin box here calls its handler, and that handler writes to the page's own graph, not to
// pGraph.
void PropertyTabItemGraphFormat::setItemGraph(ItemGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
    {
        QM_LOG_NULL(pItemGraph);
        return;
    }
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    // A height of 499.7 pixels shows as 499.
    const int iHeight = static_cast<int>(pGraph->getZHeightEllipsoid());
    // The label is set directly because the bar emits nothing when its value stays the same or
    // before the signals are connected. A height of 499 puts the bar at 5000 - 499 = 4501.
    pLabelZAxisValue->setText(QString::number(iHeight) + strUnit);
    pScrollBarZAxis->setValue(MAX_Z_HEIGHT - iHeight);
    const int iDistance = pGraph->getDistanceBetweenLevels();
    pLabelLevelDistanceValue->setText(QString::number(iDistance) + strUnit);
    pScrollBarLevelDistance->setValue(MAX_LEVEL_DISTANCE - iDistance);
    pSpinBoxLevels->setValue(pGraph->getMaxLevel());
    pCheckBoxShowEllipse->setChecked(pGraph->isShowEllipse());
    // The 3D effect and the second colour are offered only while the ellipse is shown;
    // checkBoxDrawEllipseHdl() keeps the same rule.
    pCheckBox3DEffect->setVisible(pGraph->isShowEllipse());
    pButton2ndColor->setVisible(pGraph->isShowEllipse());
    pCheckBoxShowBorder->setChecked(pGraph->isShowEllipseBorder());
    // The button to be chosen is checked, never the other unchecked: in an exclusive group Qt
    // ignores unchecking the current button.
    if (pGraph->isStraightRelationLines())
        pRadioStraight->setChecked(true);
    else
        pRadioRounded->setChecked(true);
    pCheckBoxShowFrames->setChecked(pGraph->isShowBCRectangles());
    pCheckBoxFillWithColor->setChecked(pGraph->isColorizeBCs());
    pCheckBoxNativeColors->setChecked(pGraph->isNativeBCColors());
    // The fill colour's button keeps its state here.
    pCheckBoxFillWithColor->setEnabled(!pGraph->isNativeBCColors());
    pCheckBox3DEffect->setChecked(pGraph->isDrawEllipseIn3D());
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// The check for the handlers to call first. It logs a missing graph, so callers just return on
// null.
ItemGraph* PropertyTabItemGraphFormat::graph() const
{
    if (!pItemGraph)
        QM_LOG_NULL(pItemGraph);
    return pItemGraph;
}
