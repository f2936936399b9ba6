// The settings group "WorkgroupGraph": the defaults a new workgroup graph
// starts from. None needs a graph object.

#include "WorkgroupGraph/WorkgroupGraph.h"

#include "Functions/Functions.h"
#include "MySettings/MySettings.h"
#include "MySettings/SettingsKeys.h"
#include "log4cxx/LogMacros.h"

#include <QSettings>

namespace
{
// Opens the settings on each call and keeps nothing, so a value written by writeKey is seen by the
// next read. A key that is absent yields aDefault.
QVariant readKey(const char* strKey, const QVariant& aDefault)
{
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_WORKGROUP_GRAPH));
    const QVariant aValue = aSettings.value(QLatin1String(strKey), aDefault);
    aSettings.endGroup();
    return aValue;
}

void writeKey(const char* strKey, const QVariant& aValue)
{
    QSettings aSettings;
    // Has to be the same group as in readKey, or written values would not be found again.
    aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_WORKGROUP_GRAPH));
    aSettings.setValue(QLatin1String(strKey), aValue);
    aSettings.endGroup();
}

int readInt(const char* strKey, int iDefault)
{
    QM_GUARD_BEGIN
    bool bOk = false;
    // A stored value that is no number falls back to the default as well, instead of becoming the
    // 0 that toInt returns on failure.
    const int iValue = readKey(strKey, iDefault).toInt(&bOk);
    return bOk ? iValue : iDefault;
    QM_GUARD_END(iDefault)
}
} // namespace

int WorkgroupGraph::getDefaultDifXMin()
{
    return readInt("MinHorizontalDistance", 15);
}

int WorkgroupGraph::getDefaultDifYMin()
{
    return readInt("MinVerticalDistance", 15);
}

bool WorkgroupGraph::getDefaultChangeDirectly()
{
    // QVariant turns stored text into false only when it is empty, "0" or "false"; other text
    // counts as true.
    QM_GUARD_BEGIN
    return readKey("ChangeDirectly", true).toBool();
    QM_GUARD_END(true)
}

QBrush WorkgroupGraph::getDefaultBkdBrush()
{
    // Built ahead of the guard because the guard's end names it too.
    const QBrush aDefault(QColor(SettingsKeys::DEFAULT_WG_GRAPH_BKG_RED, SettingsKeys::DEFAULT_WG_GRAPH_BKG_GREEN,
                                 SettingsKeys::DEFAULT_WG_GRAPH_BKG_BLUE, 255),
                          Qt::SolidPattern);
    QM_GUARD_BEGIN
    const QBrush aBrush = MySettings().getDefaultWorkgroupGraphBkdBrush();
    // A brush without a pattern would paint nothing, so it is taken as not set and replaced by the
    // default.
    return aBrush.style() == Qt::NoBrush ? aDefault : aBrush;
    QM_GUARD_END(aDefault)
}

QBrush WorkgroupGraph::getDefaultWorkgroupBrush()
{
    const QBrush aDefault(Qt::white, Qt::SolidPattern);
    QM_GUARD_BEGIN
    const QBrush aBrush = MySettings().getDefaultWorkgroupBrush();
    return aBrush.style() == Qt::NoBrush ? aDefault : aBrush;
    QM_GUARD_END(aDefault)
}

void WorkgroupGraph::setDefaultWorkgroupBrush(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    MySettings().setDefaultWorkgroupBrush(aBrush);
    QM_GUARD_END_VOID
}

void WorkgroupGraph::setDefaultChangeDirectly(bool bDirectly)
{
    QM_GUARD_BEGIN
    writeKey("ChangeDirectly", bDirectly);
    QM_GUARD_END_VOID
}

// The vertical distance comes first. Both distances are plain ints, so swapped arguments would
// compile unnoticed: (10, 20, ...) stores 10 as vertical and 20 as horizontal.
void WorkgroupGraph::setDefaultFormatValues(int iDifY, int iDifX, bool bAnimate, int iZoom)
{
    QM_GUARD_BEGIN
    writeKey("MinVerticalDistance", iDifY);
    writeKey("MinHorizontalDistance", iDifX);
    writeKey("AnimateWGControls", bAnimate);
    writeKey("WGZoomFactor", iZoom);
    QM_GUARD_END_VOID
}

void WorkgroupGraph::setDefaultBkdBrush(const QBrush& aBrush)
{
    // The brush is stored as text under the graph's group, while getDefaultBkdBrush reads through
    // MySettings.
    QM_GUARD_BEGIN
    writeKey(SettingsKeys::WG_GRAPH_BKG_COLOR, Functions::getBrushAsString(aBrush));
    QM_GUARD_END_VOID
}
