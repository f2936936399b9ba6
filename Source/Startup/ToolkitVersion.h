#pragma once
// The check of the running toolkit against the oldest one the program
// works with.

#include <QString>

namespace ToolkitVersion
{
// The oldest toolkit version the program works with.
inline constexpr char REQUIRED[] = "5.4.0";
// Compared as version numbers ("5.15.8" is newer than "5.4.0"), not as text.
bool isOutdated(const QString& strRunning, const QString& strRequired = QLatin1String(REQUIRED));
} // namespace ToolkitVersion
