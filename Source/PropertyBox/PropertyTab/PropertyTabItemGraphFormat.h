#pragma once
// The "&Format" page of the relation graph: the dome's height, the distance
// between the levels, the ellipse, the connection lines, the number of
// levels, the background and the look of the cards, and twelve skins and
// the defaults that set many of them at once. Every control acts on the
// graph at once; the graph keeps the values (and writes them as the
// defaults of the next relation graph), the page keeps none.
//
// PropertyTabItemGraphFormat.cpp: the controls and loading them;
// PropertyTabItemGraphFormatHandlers.cpp: what each control does.

#include "PropertyBox/PropertyTab/PropertyTabItemGraphPage.h"

#include <QString>

#include <functional>

class ItemGraph;
class QCheckBox;
class QColor;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

class PropertyTabItemGraphFormat : public PropertyTabItemGraphPage
{
    Q_OBJECT

public:
    static constexpr int MAX_Z_HEIGHT = 5000;
    static constexpr int MAX_LEVEL_DISTANCE = 2000;
    static constexpr int SKIN_BUTTONS = 12;

    PropertyTabItemGraphFormat(PropertyBox* pPropertyBox, ItemGraph* pNewItemGraph);
    ~PropertyTabItemGraphFormat() override;

    // Loads every control from the graph; the page's graph stays the one
    // it was built with.
    void setItemGraph(ItemGraph* pGraph);

    QScrollBar* getZAxisScrollBar() const { return pScrollBarZAxis; }
    QLabel* getZAxisValueLabel() const { return pLabelZAxisValue; }
    QScrollBar* getLevelDistanceScrollBar() const { return pScrollBarLevelDistance; }
    QLabel* getLevelDistanceValueLabel() const { return pLabelLevelDistanceValue; }
    QSpinBox* getLevelsSpinBox() const { return pSpinBoxLevels; }
    QCheckBox* getShowEllipseCheckBox() const { return pCheckBoxShowEllipse; }
    QPushButton* getEllipseColorButton() const { return pButtonEllipseColor; }
    QCheckBox* get3DEffectCheckBox() const { return pCheckBox3DEffect; }
    QPushButton* get2ndColorButton() const { return pButton2ndColor; }
    QCheckBox* getShowBorderCheckBox() const { return pCheckBoxShowBorder; }
    QPushButton* getBorderColorButton() const { return pButtonBorderColor; }
    QRadioButton* getRoundedRadioButton() const { return pRadioRounded; }
    QRadioButton* getStraightRadioButton() const { return pRadioStraight; }
    QPushButton* getLineColorButton() const { return pButtonLineColor; }
    QPushButton* getBackgroundColorButton() const { return pButtonBackgroundColor; }
    QCheckBox* getShowFramesCheckBox() const { return pCheckBoxShowFrames; }
    QCheckBox* getFillWithColorCheckBox() const { return pCheckBoxFillWithColor; }
    QPushButton* getFillColorButton() const { return pButtonFillColor; }
    QCheckBox* getNativeColorsCheckBox() const { return pCheckBoxNativeColors; }
    // Skin 1 to 12; null for another number.
    QPushButton* getSkinButton(int iSkin) const;
    QPushButton* getDefaultButton() const { return pButtonDefault; }

public slots:
    void scrollZAxisHdl(int iNewValue);
    void scrollLevelDistanceHdl(int iNewValue);
    void checkBoxDrawEllipseHdl();
    void checkBox3DEffectHdl();
    void checkBoxDrawEllipseBorderHdl();
    void selectEllipseColorHdl();
    void select2ndEllipseColorHdl();
    void selectEllipseBorderColorHdl();
    void selectLineColorHdl();
    void linesSelectHdl();
    void levelsHdl(int iNewValue);
    void bkdColorHdl();
    void businessCardsShowFramesHdl();
    void businessCardsFillWithColorHdl();
    void businessCardsFillInColorHdl();
    void businessCardsNativeColorsHdl();
    void skinButton1Hdl();
    void skinButton2Hdl();
    void skinButton3Hdl();
    void skinButton4Hdl();
    void skinButton5Hdl();
    void skinButton6Hdl();
    void skinButton7Hdl();
    void skinButton8Hdl();
    void skinButton9Hdl();
    void skinButton10Hdl();
    void skinButton11Hdl();
    void skinButton12Hdl();
    void defaultValuesHdl();

private:
    void createControls();
    void connectSignals();
    // The graph, or null with "pItemGraph is NULL" logged.
    ItemGraph* graph() const;
    // Asks for a colour starting at aInitial and hands a chosen one to the
    // graph; a cancelled dialog changes nothing.
    void chooseColor(const QColor& aInitial, const std::function<void(ItemGraph*, const QColor&)>& fnSet);
    // Sets the skin (0: the defaults) and shows the graph's new values.
    void applySkin(int iSkin);

    QString strUnit;
    QGroupBox* pGroupBoxEllipse = nullptr;
    QCheckBox* pCheckBoxShowEllipse = nullptr;
    QPushButton* pButtonEllipseColor = nullptr;
    QCheckBox* pCheckBox3DEffect = nullptr;
    QPushButton* pButton2ndColor = nullptr;
    QCheckBox* pCheckBoxShowBorder = nullptr;
    QPushButton* pButtonBorderColor = nullptr;
    QGroupBox* pGroupBoxLines = nullptr;
    QRadioButton* pRadioRounded = nullptr;
    QRadioButton* pRadioStraight = nullptr;
    QPushButton* pButtonLineColor = nullptr;
    QGroupBox* pGroupBoxLevels = nullptr;
    QSpinBox* pSpinBoxLevels = nullptr;
    QLabel* pLabelZAxis = nullptr;
    QScrollBar* pScrollBarZAxis = nullptr;
    QLabel* pLabelZAxisValue = nullptr;
    QLabel* pLabelLevelDistance = nullptr;
    QScrollBar* pScrollBarLevelDistance = nullptr;
    QLabel* pLabelLevelDistanceValue = nullptr;
    QGroupBox* pGroupBoxBackground = nullptr;
    QPushButton* pButtonBackgroundColor = nullptr;
    QGroupBox* pGroupBoxCards = nullptr;
    QCheckBox* pCheckBoxShowFrames = nullptr;
    QCheckBox* pCheckBoxFillWithColor = nullptr;
    QPushButton* pButtonFillColor = nullptr;
    QCheckBox* pCheckBoxNativeColors = nullptr;
    QPushButton* apButtonSkins[SKIN_BUTTONS] = {};
    QPushButton* pButtonDefault = nullptr;
};
