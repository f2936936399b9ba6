#pragma once
// The row "load, close, load again" of the load benchmark: in one process a
// database is loaded, closed and loaded again, as a user does who closes a
// big database and opens it once more. Closing gives back what the database
// held, so the second load takes no longer than the first and the process
// is about as large after the close as before the first load.

#include <QList>
#include <QString>

class QTextStream;

namespace LoadCloseLoad
{
// In the measuring process: prints "<first ms> <second ms> <MB before>
// <MB after the first load> <MB after the close> <MB after the second
// load>" and ends the process; 1 when a load failed.
int runPhase(const QString& strFile);
// The row for each size (files DIR/persons_SIZE.xml, written already),
// fastest of iRepeat rounds each, and its bar: false when a size could not
// be measured.
bool printRows(QTextStream* pOut, const QString& strProgram, const QString& strDir, const QList<int>& aListSizes,
               int iRepeat);
} // namespace LoadCloseLoad
