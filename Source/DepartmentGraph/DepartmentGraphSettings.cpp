// The settings group "DepartmentGraph": the permanent defaults a new chart
// starts from. Each accessor opens the settings, reads or writes one key and
// leaves the group; none needs a graph object.

#include "DepartmentGraph/DepartmentGraph.h"

#include "DepartmentGraph/DepartmentGraphKeys.h"
#include "Functions/Functions.h"
#include "MySettings/SettingsKeys.h"
#include "log4cxx/LogMacros.h"

#include <QSettings>

#include <algorithm>

namespace
{
using SettingsKeys::GROUP_DEPARTMENT_GRAPH;

// A missing key gives aDefault. A value from a text-based settings file may come back as a string,
// so the callers convert it to the type they need.
QVariant readKey(const char* strKey, const QVariant& aDefault)
{
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(GROUP_DEPARTMENT_GRAPH));
    const QVariant aValue = aSettings.value(QLatin1String(strKey), aDefault);
    aSettings.endGroup();
    return aValue;
}

// Reports no failure to the caller, and takes the value as it is: limits are applied on reading
// only.
void writeKey(const char* strKey, const QVariant& aValue)
{
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(GROUP_DEPARTMENT_GRAPH));
    aSettings.setValue(QLatin1String(strKey), aValue);
    aSettings.endGroup();
}

// A value that is not a number, such as "abc", counts as missing and gives iDefault instead of the
// 0 that toInt() returns for it.
int readInt(const char* strKey, int iDefault)
{
    QM_GUARD_BEGIN
    bool bOk = false;
    const int iValue = readKey(strKey, iDefault).toInt(&bOk);
    return bOk ? iValue : iDefault;
    QM_GUARD_END(iDefault)
}

// A size or distance of the file, taken into the range of the format pages
// (a height of 2147483647 overflows the layout).
int readInt(const char* strKey, int iDefault, int iMinimum, int iMaximum)
{
    // The default passes through the limits as well, so it has to lie within them, and iMinimum
    // must not exceed iMaximum. For the minimum height, a stored 2147483647 gives 10000 and "abc"
    // gives 44.
    return std::clamp(readInt(strKey, iDefault), iMinimum, iMaximum);
}

// Has no check like that of readInt(): QVariant turns an empty string, "0" and "false" into false
// and other text into true, so bDefault serves a missing key but not an odd value.
bool readBool(const char* strKey, bool bDefault)
{
    QM_GUARD_BEGIN
    return readKey(strKey, bDefault).toBool();
    QM_GUARD_END(bDefault)
}

void write(const char* strKey, const QVariant& aValue)
{
    QM_GUARD_BEGIN
    writeKey(strKey, aValue);
    QM_GUARD_END_VOID
}
} // namespace

// The stored number is matched case by case and never cast to the enumeration, so callers get one
// of its three values. A stored 3 or 7 ends in the default branch and gives DGA_MIXED.
ENUM_DEPARTMENT_GRAPH_ALIGNMENT DepartmentGraph::getDefaultAlignment()
{
    QM_GUARD_BEGIN
    switch (readInt("Alignment", DGA_MIXED))
    {
    case DGA_SIDE_BY_SIDE:
        return DGA_SIDE_BY_SIDE;
    case DGA_BELOW_EACH_OTHER:
        return DGA_BELOW_EACH_OTHER;
    case DGA_MIXED:
        return DGA_MIXED;
    default:
        // A value no arrangement knows would leave the chart unarranged.
        QM_LOG_WARN(QStringLiteral("Unhandled eAlignment: %1").arg(readInt("Alignment", DGA_MIXED)));
        return DGA_MIXED;
    }
    QM_GUARD_END(DGA_SIDE_BY_SIDE)
}

// The setter stores its number unlimited, so a distance of 250 is kept in the settings but read
// back as 200.
int DepartmentGraph::getDefaultDifX()
{
    return readInt("MinHorizontalDistance", 15, 0, 200);
}

int DepartmentGraph::getDefaultDifY()
{
    return readInt("MinVerticalDistance", 20, 0, 200);
}

// The default is also the lower limit: a stored width of 80 is read as 120.
int DepartmentGraph::getDefaultMinDeptWidth()
{
    return readInt(DepartmentGraphKeys::MIN_WIDTH, 120, 120, 10000);
}

int DepartmentGraph::getDefaultMinDeptHeight()
{
    return readInt(DepartmentGraphKeys::MIN_HEIGHT, 44, 44, 10000);
}

// Each side is limited on its own; without stored values the size is 120 x 44.
QSize DepartmentGraph::getDefaultMinDepartmentControlSize()
{
    return QSize(getDefaultMinDeptWidth(), getDefaultMinDeptHeight());
}

// Here -1 is both default and lower limit, so a stored -5 is read as -1, while 0 is passed on
// unchanged.
int DepartmentGraph::getDefaultMaxChars()
{
    return readInt(DepartmentGraphKeys::LABEL_LIMIT, -1, -1, 10000);
}

bool DepartmentGraph::getDefaultDepartmentsCanBeWider()
{
    return readBool(DepartmentGraphKeys::CAN_BE_WIDER, true);
}

bool DepartmentGraph::getDefaultDepartmentsCanBeHigher()
{
    return readBool(DepartmentGraphKeys::CAN_BE_HIGHER, true);
}

bool DepartmentGraph::getDefaultDepartmentsMultiLineAllowed()
{
    return readBool(DepartmentGraphKeys::MULTI_LINE, false);
}

bool DepartmentGraph::getDefaultShowManager()
{
    return readBool(DepartmentGraphKeys::SHOW_MANAGER, true);
}

bool DepartmentGraph::getDefaultShowMemberCount()
{
    return readBool(DepartmentGraphKeys::SHOW_MEMBER_COUNT, true);
}

bool DepartmentGraph::getDefaultShowMembers()
{
    return readBool(DepartmentGraphKeys::SHOW_MEMBERS, true);
}

bool DepartmentGraph::getDefaultIsChangeDirectly()
{
    return readBool(DepartmentGraphKeys::CHANGE_DIRECTLY, false);
}

// The fallback brush is built before the guard begins so that the guard's exit can return it too.
// It also serves when the key is missing, because that reads as an empty string.
QBrush DepartmentGraph::getDefaultBkdBrush()
{
    const QBrush aDefault(QColor(SettingsKeys::DEFAULT_UNIT_GRAPH_BKG_RED, SettingsKeys::DEFAULT_UNIT_GRAPH_BKG_GREEN,
                                 SettingsKeys::DEFAULT_UNIT_GRAPH_BKG_BLUE),
                          Qt::SolidPattern);
    QM_GUARD_BEGIN
    const QString strBrush = readKey(SettingsKeys::UNIT_GRAPH_BKG_COLOR, QString()).toString();
    return strBrush.isEmpty() ? aDefault : Functions::getBrushFromString(strBrush);
    QM_GUARD_END(aDefault)
}

// Stored as a plain number, the form that getDefaultAlignment() reads and checks.
void DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment)
{
    write("Alignment", int(eAlignment));
}

void DepartmentGraph::setDefaultDifX(int iDifX)
{
    write("MinHorizontalDistance", iDifX);
}

void DepartmentGraph::setDefaultDifY(int iDifY)
{
    write("MinVerticalDistance", iDifY);
}

void DepartmentGraph::setDefaultZoomFactor(int iZoom)
{
    write("UnitZoomFactor", iZoom);
}

void DepartmentGraph::setDefaultMinDeptWidth(int iWidth)
{
    write(DepartmentGraphKeys::MIN_WIDTH, iWidth);
}

void DepartmentGraph::setDefaultMinDeptHeight(int iHeight)
{
    write(DepartmentGraphKeys::MIN_HEIGHT, iHeight);
}

// No limit is applied here; getDefaultMaxChars() does that on reading.
void DepartmentGraph::setDefaultMaxChars(int iMaxChars)
{
    write(DepartmentGraphKeys::LABEL_LIMIT, iMaxChars);
}

void DepartmentGraph::setDefaultDepartmentsCanBeWider(bool bCanBeWider)
{
    write(DepartmentGraphKeys::CAN_BE_WIDER, bCanBeWider);
}

void DepartmentGraph::setDefaultDepartmentsMultiLineAllowed(bool bMultiLines)
{
    write(DepartmentGraphKeys::MULTI_LINE, bMultiLines);
}

void DepartmentGraph::setDefaultShowManager(bool bShow)
{
    write(DepartmentGraphKeys::SHOW_MANAGER, bShow);
}

void DepartmentGraph::setDefaultShowMemberCount(bool bShow)
{
    write(DepartmentGraphKeys::SHOW_MEMBER_COUNT, bShow);
}

void DepartmentGraph::setDefaultShowMembers(bool bShow)
{
    write(DepartmentGraphKeys::SHOW_MEMBERS, bShow);
}

// Despite the different name, this is the counterpart of getDefaultIsChangeDirectly(): both use
// the same key.
void DepartmentGraph::setDefaultShowDirectly(bool bDirectly)
{
    write(DepartmentGraphKeys::CHANGE_DIRECTLY, bDirectly);
}

// The text has to be one that Functions::getBrushFromString() understands, since
// getDefaultBkdBrush() reads it back that way.
void DepartmentGraph::setDefaultBkdBrush(const QBrush& aBrush)
{
    write(SettingsKeys::UNIT_GRAPH_BKG_COLOR, Functions::getBrushAsString(aBrush));
}

// The caller supplies the key, which lives in the same group as the chart's other settings and so
// must not equal one of theirs. A field never stored counts as not shown.
bool DepartmentGraph::readCardField(const char* strKey)
{
    return readBool(strKey, false);
}

void DepartmentGraph::writeCardField(const char* strKey, bool bShow)
{
    write(strKey, bShow);
}
