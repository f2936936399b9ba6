/*
 * Lets the user choose the background brush of a workgroup graph on a preview. The constructor
 * fetches the graph from the database, hands the preview to the base class and connects the
 * buttons last. The overrides give the base class the predefined brush, the way to paint the
 * preview and the answer whether there is a graph. apply carries the brush from the preview to the
 * graph and to the page at index 0.
 */
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupBackgroundColor.h"

#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupGraphFormat.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"
#include "log4cxx/LogMacros.h"

PropertyTabWorkgroupBackgroundColor::PropertyTabWorkgroupBackgroundColor(PropertyBox* pPropertyBox)
    : PropertyTabGraphBackgroundColor(pPropertyBox, 285, tr("System &default"))
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        pWorkgroupGraph = pOrgaDB->getWorkgroupGraph();
    pPreview = new WorkgroupGraphPreview(this);
    setPreview(pPreview);
    // The graph's background shows behind the boxes.
    pPreview->setAutoFillBackground(true);
    pPreview->setWorkgroupGraph(pWorkgroupGraph);
    // Without a graph the preview starts with the predefined brush.
    Functions::setBkdBrush(pPreview, pWorkgroupGraph ? pWorkgroupGraph->getBkdBrush() : getPredefinedBrush());
    connectButtons();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

QBrush PropertyTabWorkgroupBackgroundColor::getPredefinedBrush() const
{
    return FormatPageControls::predefinedWorkgroupGraphBrush();
}

void PropertyTabWorkgroupBackgroundColor::setPreviewBrush(const QBrush& aBrush)
{
    Functions::setBkdBrush(pPreview, aBrush);
}

bool PropertyTabWorkgroupBackgroundColor::hasGraph() const
{
    // Also false once the graph has been destroyed, since the QPointer is null then.
    return !pWorkgroupGraph.isNull();
}

WorkgroupGraph* PropertyTabWorkgroupBackgroundColor::getWorkgroupGraph() const
{
    return pWorkgroupGraph;
}

bool PropertyTabWorkgroupBackgroundColor::apply()
{
    QM_GUARD_BEGIN
    // Applied with every apply of the box, changed or not.
    const QBrush aBrush = getPreviewBrush();
    WorkgroupGraph* pGraph = pWorkgroupGraph.data();
    if (pGraph)
    {
        pGraph->setBkdBrush(aBrush);
        pGraph->update();
    }
    // The cast gives null when page 0 is of another type, and the step is skipped. It runs after
    // setBkdBrush, so the format page is handed a graph that already has the new brush.
    if (auto* pFormat = pPropertyBox ? qobject_cast<PropertyTabWorkgroupGraphFormat*>(
                                           pPropertyBox->getPropertyTabWindow(0))
                                     : nullptr)
        pFormat->setWorkgroupGraph(pGraph);
    resetDirty();
    // Does not depend on the graph: the brush can become the default even when there is none.
    if (isUsePermanently())
        WorkgroupGraph::setDefaultBkdBrush(aBrush);
    return true;
    QM_GUARD_END(false)
}
