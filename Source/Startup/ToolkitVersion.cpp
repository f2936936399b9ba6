/*
 * Compares two version texts number by number; an equal version is not outdated.
 */
#include "Startup/ToolkitVersion.h"

#include <QVersionNumber>

bool ToolkitVersion::isOutdated(const QString& strRunning, const QString& strRequired)
{
    return QVersionNumber::fromString(strRunning) < QVersionNumber::fromString(strRequired);
}
