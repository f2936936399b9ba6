#pragma once
// The "&Format" page of a perspective: cell sizes, rows and columns, the
// inclination, the grid pen and the three colours of its graph, and twelve
// ready-made looks. With "Change directly" each edit goes to the graph at
// once, otherwise Apply sends all values in one call; "Use permanently"
// has them stored with the perspective at its next save.
//
// PropertyTabMatrixGraphFormat.cpp: the controls, filling and the edits;
// PropertyTabMatrixGraphSkins.cpp: the twelve looks.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QBrush>
#include <QPen>
#include <QPointer>

class MatrixGraph;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

class PropertyTabMatrixGraphFormat : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabMatrixGraphFormat(PropertyBox* pPropertyBox, MatrixGraph* pMatrixGraph);

    // Refills every control from the graph (the defaults without one)
    // without sending anything to the graph.
    void setMatrixGraph(MatrixGraph* pMatrixGraph);
    // The working grid pen, shown in the grid controls; a style the list
    // lacks leaves no entry current and the pen as it is.
    void setPen(const QPen& aPen);
    // All values of the page in one call to the graph.
    bool applyToMatrixGraph();
    bool apply() override;
    // The inclination slider is locked too.
    void setReadOnlyControls() override;

    QPen getPen() const { return aGridPen; }
    QBrush getBkdBrush() const { return aBkdBrush; }
    QBrush getFillBrush() const { return aFillBrush; }
    QBrush getSelectedItemsBrush() const { return aSelectedItemsBrush; }
    QSpinBox* getRowsBox() const { return pSpinRows; }
    QSpinBox* getColumnsBox() const { return pSpinColumns; }
    QSpinBox* getWidthBox() const { return pSpinWidth; }
    QSpinBox* getDepthBox() const { return pSpinDepth; }
    QSpinBox* getHeightBox() const { return pSpinHeight; }
    QSpinBox* getRaisedHeightBox() const { return pSpinRaisedHeight; }
    QSpinBox* getGridWidthBox() const { return pSpinGridWidth; }
    QComboBox* getGridStyleBox() const { return pComboGridStyle; }
    QSlider* getInclinationSlider() const { return pSliderInclination; }
    QLabel* getInclinationLabel() const { return pLabelInclination; }
    QCheckBox* getPaintEmptyCellsCheck() const { return pCheckPaintEmptyCells; }
    QCheckBox* getChangeDirectlyCheck() const { return pCheckChangeDirectly; }
    QCheckBox* getUsePermanentlyCheck() const { return pCheckUsePermanently; }
    QPushButton* getBackgroundButton() const { return pButtonBackground; }
    QPushButton* getFillButton() const { return pButtonFill; }
    QPushButton* getGridColorButton() const { return pButtonGridColor; }
    QPushButton* getHighlightsButton() const { return pButtonHighlights; }
    // The twelve skin buttons, numbered column by column from 1.
    QPushButton* getSkinButton(int iSkin) const;

public slots:
    void difXHdl(int iValue);
    void difYHdl(int iValue);
    void difZHdl(int iValue);
    void difRowsHdl(int iValue);
    void difColumnsHdl(int iValue);
    void inclinationHdl(int iValue);
    void gridLineWidthHdl(int iValue);
    void gridLineTypeHdl();
    void gridColorClickHdl();
    void fillColorCheckHdl();
    void fillColorClickHdl();
    void backgroundColorClickHdl();
    void selectedItemsColorClickHdl();
    void checkUsePermanentlyHdl();
    void skin1ClickHdl();
    void skin2ClickHdl();
    void skin3ClickHdl();
    void skin4ClickHdl();
    void skin5ClickHdl();
    void skin6ClickHdl();
    void skin7ClickHdl();
    void skin8ClickHdl();
    void skin9ClickHdl();
    void skin10ClickHdl();
    void skin11ClickHdl();
    void skin12ClickHdl();

private:
    struct Skin;
    void createControls();
    void createSkinButtons();
    void connectControls();
    // Sends a change to the graph with "Change directly", else shows Apply;
    // "Use permanently" shows Apply too.
    template <class Send>
    void changed(Send aSend);
    void showInclination(int iValue);
    void applySkin(const Skin& rSkin);
    static const Skin& skin(int iNumber);

    QPointer<MatrixGraph> pMatrixGraph; // Not owned.
    QBrush aBkdBrush;
    QBrush aFillBrush;
    QBrush aSelectedItemsBrush;
    QPen aGridPen;
    QSpinBox* pSpinRows = nullptr;
    QSpinBox* pSpinColumns = nullptr;
    QPushButton* pButtonBackground = nullptr;
    QCheckBox* pCheckPaintEmptyCells = nullptr;
    QPushButton* pButtonFill = nullptr;
    QPushButton* pButtonGridColor = nullptr;
    QPushButton* pButtonHighlights = nullptr;
    QCheckBox* pCheckChangeDirectly = nullptr;
    QCheckBox* pCheckUsePermanently = nullptr;
    QSpinBox* pSpinWidth = nullptr;
    QSpinBox* pSpinDepth = nullptr;
    QSpinBox* pSpinHeight = nullptr;
    QSpinBox* pSpinRaisedHeight = nullptr;
    QSpinBox* pSpinGridWidth = nullptr;
    QComboBox* pComboGridStyle = nullptr;
    QSlider* pSliderInclination = nullptr;
    QLabel* pLabelInclination = nullptr;
    QList<QPushButton*> listSkinButtons;
};
