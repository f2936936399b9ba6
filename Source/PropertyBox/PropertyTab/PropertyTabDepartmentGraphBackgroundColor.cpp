#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphBackgroundColor.h"

#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "MySettings/SettingsKeys.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphFormat.h"
#include "log4cxx/LogMacros.h"

#include <QSettings>

PropertyTabDepartmentGraphBackgroundColor::PropertyTabDepartmentGraphBackgroundColor(
    PropertyBox* pPropertyBox, DepartmentGraph* pNewDepartmentGraph)
    : PropertyTabGraphBackgroundColor(pPropertyBox, 287, tr("&System default")), pDepartmentGraph(pNewDepartmentGraph)
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    pPreview = new DepartmentGraphPreview(this, PT_FORMAT_PAGE, pNewDepartmentGraph);
    setPreview(pPreview);
    pPreview->setDepartmentGraph(pNewDepartmentGraph);
    pPreview->setBkdBrush(pNewDepartmentGraph ? pNewDepartmentGraph->getBkdBrush()
                                              : DepartmentGraph::getDefaultBkdBrush());
    connectButtons();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

QBrush PropertyTabDepartmentGraphBackgroundColor::getPredefinedBrush() const
{
    return FormatPageControls::predefinedDepartmentGraphBrush();
}

void PropertyTabDepartmentGraphBackgroundColor::setPreviewBrush(const QBrush& aBrush)
{
    pPreview->setBkdBrush(aBrush);
}

bool PropertyTabDepartmentGraphBackgroundColor::hasGraph() const
{
    return !pDepartmentGraph.isNull();
}

bool PropertyTabDepartmentGraphBackgroundColor::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    const QBrush aBrush = getPreviewBrush();
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    if (pGraph)
    {
        pGraph->getWorkspace()->setBkdBrush(aBrush);
        pGraph->update();
    }
    // The format page of the mode shows the new background in its preview.
    if (auto* pFormat = pPropertyBox ? qobject_cast<PropertyTabDepartmentGraphFormat*>(
                                           pPropertyBox->getPropertyTabWindow(0))
                                     : nullptr)
        pFormat->setDepartmentGraph(pGraph);
    resetDirty();
    if (isUsePermanently())
    {
        // The predefined background is stored as an empty text: it then
        // follows the program's predefined colour.
        if (aBrush == getPredefinedBrush())
        {
            QSettings aSettings;
            aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_DEPARTMENT_GRAPH));
            aSettings.setValue(QLatin1String(SettingsKeys::UNIT_GRAPH_BKG_COLOR), QString());
            aSettings.endGroup();
        }
        else
            DepartmentGraph::setDefaultBkdBrush(aBrush);
    }
    return true;
    QM_GUARD_END(false)
}
