#pragma once
// The "&Department Symbols" page of the department chart: the minimum size
// of a box, whether it may grow, how its label wraps, what it shows. A strip
// on top paints one sample box. Apply always pushes the values into the
// chart and stores them as the defaults of new charts. The page changes the
// view and the settings, not the database.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class DepartmentGraph;
class PropertyTabDepartmentSymbolsFormatPreview;
class QCheckBox;
class QPushButton;
class QSpinBox;

class PropertyTabDepartmentSymbolsFormat : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabDepartmentSymbolsFormat(PropertyBox* pPropertyBox, DepartmentGraph* pNewDepartmentGraph);

    bool apply() override;
    // The page's values into the graph; false without a graph.
    bool applyToDepartmentGraph();
    // The page's values into the graph's preview set, then a repaint.
    void drawExampleDepartment();
    bool changesStoredData() const override { return false; }

    DepartmentGraph* getDepartmentGraph() const;
    // The label limit the page stands for: -1 while "Maximum characters"
    // is unchecked, whatever its spin box shows.
    int getLabelLimit() const;

    PropertyTabDepartmentSymbolsFormatPreview* getPreview() const { return pPreview; }
    QSpinBox* getMinWidthSpinBox() const { return pSpinBoxMinWidth; }
    QSpinBox* getMinHeightSpinBox() const { return pSpinBoxMinHeight; }
    QSpinBox* getLimitSpinBox() const { return pSpinBoxLimit; }
    QCheckBox* getWiderCheckBox() const { return pCheckBoxWider; }
    QCheckBox* getLimitCheckBox() const { return pCheckBoxLimit; }
    QCheckBox* getSplitCheckBox() const { return pCheckBoxSplit; }
    QCheckBox* getHigherCheckBox() const { return pCheckBoxHigher; }
    QCheckBox* getCardColorsCheckBox() const { return pCheckBoxCardColors; }
    QCheckBox* getNamePartsCheckBox() const { return pCheckBoxNameParts; }
    QCheckBox* getManagerCheckBox() const { return pCheckBoxManager; }
    QCheckBox* getMemberCountCheckBox() const { return pCheckBoxMemberCount; }
    QCheckBox* getMemberCardsCheckBox() const { return pCheckBoxMemberCards; }
    QCheckBox* getManagerCardOnlyCheckBox() const { return pCheckBoxManagerCardOnly; }
    QPushButton* getDefaultsButton() const { return pButtonDefaults; }

public slots:
    void checkBoxHdl();
    void numericFieldHdl(int iNewValue);
    void defaultValuesHdl();

private:
    void createControls();
    void loadControls();

    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned.
    PropertyTabDepartmentSymbolsFormatPreview* pPreview = nullptr;
    QSpinBox* pSpinBoxMinWidth = nullptr;
    QCheckBox* pCheckBoxWider = nullptr;
    QCheckBox* pCheckBoxLimit = nullptr;
    QSpinBox* pSpinBoxLimit = nullptr;
    QSpinBox* pSpinBoxMinHeight = nullptr;
    QCheckBox* pCheckBoxSplit = nullptr;
    QCheckBox* pCheckBoxHigher = nullptr;
    QCheckBox* pCheckBoxCardColors = nullptr;
    QCheckBox* pCheckBoxNameParts = nullptr;
    QCheckBox* pCheckBoxManager = nullptr;
    QCheckBox* pCheckBoxMemberCount = nullptr;
    QCheckBox* pCheckBoxMemberCards = nullptr;
    QCheckBox* pCheckBoxManagerCardOnly = nullptr;
    QPushButton* pButtonDefaults = nullptr;
};
