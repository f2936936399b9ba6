#pragma once
// The perspective graph's grid commands at growing sizes: every person
// filled into the Y axis, a turn by 90 degrees, a vertical mirror and
// "Clear Perspective", the median of a number of rounds per sample size.

#include <QList>
#include <QString>

class QTextStream;

namespace Editing
{
// False when a sample could not be written or loaded.
bool measure(const QList<int>& aListSizes, int iRuns, const QString& strDir, QTextStream& rOut);
} // namespace Editing
