#pragma once
// The "&Format" page of the department chart: how the boxes are aligned and
// the grid between them. A sample chart shows every change at once;
// "Change directly" sends each change into the chart as well, "Use
// permanently" makes the next apply store the values as the defaults of new
// charts. The page changes the view, not the database.

#include "DepartmentGraph/DepartmentGraphTypes.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class DepartmentGraph;
class DepartmentGraphPreview;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class PropertyTabDepartmentGraphFormat : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabDepartmentGraphFormat(PropertyBox* pPropertyBox, DepartmentGraph* pNewDepartmentGraph);

    // Attaches page and preview to the graph and loads the controls from
    // it (the stored defaults without one). Reports no change.
    void setDepartmentGraph(DepartmentGraph* pNewDepartmentGraph);
    DepartmentGraph* getDepartmentGraph() const;
    // The result of the push into the graph: a refused push keeps the page
    // changed and the Apply button shown.
    bool apply() override;
    // The preview's format into the graph; true without a graph.
    bool applyToDepartmentGraph();
    bool changesStoredData() const override { return false; }
    // The alignment the preview shows; the preview keeps it in its graph.
    ENUM_DEPARTMENT_GRAPH_ALIGNMENT getPreviewAlignment() const;

    DepartmentGraphPreview* getPreview() const { return pPreview; }
    QPushButton* getMixedButton() const { return pButtonMixed; }
    QPushButton* getOneBelowEachOtherButton() const { return pButtonOneBelowEachOther; }
    QPushButton* getSideBySideButton() const { return pButtonSideBySide; }
    QSpinBox* getDifXSpinBox() const { return pSpinBoxDifX; }
    QSpinBox* getDifYSpinBox() const { return pSpinBoxDifY; }
    QCheckBox* getChangeDirectlyCheckBox() const { return pCheckBoxChangeDirectly; }
    QCheckBox* getUsePermanentlyCheckBox() const { return pCheckBoxUsePermanently; }
    QPushButton* getDefaultsButton() const { return pButtonDefaults; }

public slots:
    void alignSideBySideClickHdl();
    void alignOneBelowEachOtherClickHdl();
    void alignMixedClickHdl();
    void difXHdl(int iNewValue);
    void difYHdl(int iNewValue);
    void checkUsePermanentlyHdl();
    void defaultValuesHdl();

private:
    void alignClick(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment);
    // A distance changed: into the preview, and into the graph directly or
    // with the next apply.
    void distanceChanged(bool bHorizontal, int iNewValue);
    // Shows Apply when "Use permanently" is checked.
    void offerPermanentApply();
    bool isChangeDirectly() const;

    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned.
    DepartmentGraphPreview* pPreview = nullptr;
    // Without a graph the preview keeps no alignment: the page does.
    ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignmentWithoutGraph = DGA_MIXED;
    QPushButton* pButtonMixed = nullptr;
    QPushButton* pButtonOneBelowEachOther = nullptr;
    QPushButton* pButtonSideBySide = nullptr;
    QSpinBox* pSpinBoxDifX = nullptr;
    QSpinBox* pSpinBoxDifY = nullptr;
    QCheckBox* pCheckBoxChangeDirectly = nullptr;
    QCheckBox* pCheckBoxUsePermanently = nullptr;
    QPushButton* pButtonDefaults = nullptr;
};
