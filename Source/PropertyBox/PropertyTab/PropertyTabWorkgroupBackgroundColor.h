#pragma once
// The "&Background Color" page of the workgroup graph. It takes the graph
// of its database. Its apply runs on every apply of the box: it gives the
// graph the preview's background and, with "Use permanently", stores it as
// the background of new graphs.

#include "PropertyBox/PropertyTab/PropertyTabGraphBackgroundColor.h"

#include <QPointer>

class WorkgroupGraph;
class WorkgroupGraphPreview;

class PropertyTabWorkgroupBackgroundColor : public PropertyTabGraphBackgroundColor
{
    Q_OBJECT

public:
    explicit PropertyTabWorkgroupBackgroundColor(PropertyBox* pPropertyBox);

    bool apply() override;
    WorkgroupGraph* getWorkgroupGraph() const;
    WorkgroupGraphPreview* getPreview() const { return pPreview; }

protected:
    QBrush getPredefinedBrush() const override;
    void setPreviewBrush(const QBrush& aBrush) override;
    bool hasGraph() const override;

private:
    QPointer<WorkgroupGraph> pWorkgroupGraph; // Not owned.
    WorkgroupGraphPreview* pPreview = nullptr;
};
