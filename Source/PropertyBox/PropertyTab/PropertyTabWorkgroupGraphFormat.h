#pragma once
// The "&Format" page of the workgroup graph: the grid between the boxes,
// the zoom and whether the boxes show sized with their members. A preview
// shows each change; "Change directly" sends it into the graph at once,
// "Use permanently" makes the next apply store the values as defaults. The
// page changes the view, not the database.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class QCheckBox;
class QPushButton;
class QSpinBox;
class WorkgroupGraph;
class WorkgroupGraphPreview;

class PropertyTabWorkgroupGraphFormat : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabWorkgroupGraphFormat(PropertyBox* pPropertyBox, WorkgroupGraph* pNewWorkgroupGraph);

    // Attaches page and preview to the graph and loads the controls from
    // it; reports no change.
    void setWorkgroupGraph(WorkgroupGraph* pNewWorkgroupGraph);
    WorkgroupGraph* getWorkgroupGraph() const;
    bool apply() override;
    // The page's format into the graph; true without a graph.
    bool applyToWorkgroupGraph();
    bool changesStoredData() const override { return false; }

    WorkgroupGraphPreview* getPreview() const { return pPreview; }
    QSpinBox* getDifXSpinBox() const { return pSpinBoxDifX; }
    QSpinBox* getDifYSpinBox() const { return pSpinBoxDifY; }
    QSpinBox* getZoomSpinBox() const { return pSpinBoxZoom; }
    QCheckBox* getSizedCheckBox() const { return pCheckBoxSized; }
    QCheckBox* getChangeDirectlyCheckBox() const { return pCheckBoxChangeDirectly; }
    QCheckBox* getUsePermanentlyCheckBox() const { return pCheckBoxUsePermanently; }
    QPushButton* getDefaultsButton() const { return pButtonDefaults; }

public slots:
    void difXHdl(int iNewValue);
    void difYHdl(int iNewValue);
    void zoomHdl(int iNewValue);
    void animateClickHdl();
    void checkUsePermanentlyHdl();
    void defaultValuesHdl();

private:
    void offerPermanentApply();
    bool isChangeDirectly() const;
    // A distance changed: directly into the graph, or Apply offered.
    void distanceChanged();

    // "Show workgroups sized" was switched since the graph last got the
    // format: the graph then rebuilds its boxes.
    bool bSizedChanged = false;
    QPointer<WorkgroupGraph> pWorkgroupGraph; // Not owned.
    WorkgroupGraphPreview* pPreview = nullptr;
    QSpinBox* pSpinBoxDifX = nullptr;
    QSpinBox* pSpinBoxDifY = nullptr;
    QCheckBox* pCheckBoxSized = nullptr;
    QSpinBox* pSpinBoxZoom = nullptr;
    QCheckBox* pCheckBoxChangeDirectly = nullptr;
    QCheckBox* pCheckBoxUsePermanently = nullptr;
    QPushButton* pButtonDefaults = nullptr;
};
