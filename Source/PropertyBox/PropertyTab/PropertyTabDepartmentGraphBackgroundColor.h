#pragma once
// The "&Background Color" page of the department chart. Apply gives the
// chart the preview's background and, with "Use permanently", stores it as
// the background of new charts (an empty text for the predefined one).

#include "PropertyBox/PropertyTab/PropertyTabGraphBackgroundColor.h"

#include <QPointer>

class DepartmentGraph;
class DepartmentGraphPreview;

class PropertyTabDepartmentGraphBackgroundColor : public PropertyTabGraphBackgroundColor
{
    Q_OBJECT

public:
    PropertyTabDepartmentGraphBackgroundColor(PropertyBox* pPropertyBox, DepartmentGraph* pNewDepartmentGraph);

    bool apply() override;
    DepartmentGraphPreview* getPreview() const { return pPreview; }

protected:
    QBrush getPredefinedBrush() const override;
    void setPreviewBrush(const QBrush& aBrush) override;
    bool hasGraph() const override;

private:
    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned.
    DepartmentGraphPreview* pPreview = nullptr;
};
