#pragma once
// The "&Color" page of a workgroup: its box, in the colour chosen. Apply
// gives the colour to the workgroup; "&Apply to all workgroups" colours
// every workgroup at once.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class PropertyTabWorkgroupColorPreview;
class QPushButton;
class Workgroup;
class WorkgroupGraph;

class PropertyTabWorkgroupColor : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabWorkgroupColor(PropertyBox* pPropertyBox, Workgroup* pNewWorkgroup,
                              WorkgroupGraph* pNewWorkgroupGraph);

    void setWorkgroup(Workgroup* pNewWorkgroup);
    Workgroup* getWorkgroup() const;
    bool apply() override;
    void reload() override;

    PropertyTabWorkgroupColorPreview* getPreview() const { return pPreview; }
    QPushButton* getChooseButton() const { return pButtonChoose; }
    QPushButton* getDefaultButton() const { return pButtonDefault; }
    QPushButton* getAllButton() const { return pButtonAll; }

public slots:
    void selectHdl();
    void defaultColorHdl();
    void allWorkgroupsHdl();

private:
    QPointer<Workgroup> pWorkgroup; // Not owned.
    QPointer<WorkgroupGraph> pWorkgroupGraph; // Not owned.
    QPushButton* pButtonChoose = nullptr;
    QPushButton* pButtonDefault = nullptr;
    QPushButton* pButtonAll = nullptr;
    PropertyTabWorkgroupColorPreview* pPreview = nullptr;
};
