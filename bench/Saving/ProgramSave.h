#pragma once
// The row "the program's save" of the save benchmark: the same database
// saved as File -> Save saves it, in a main window with its document window
// (wait state, progress bar, picture directory, the marks and the window
// told afterwards), beside the benchmark's full save of the same file. The
// check before saving is a setting: it is measured on its own, and the
// program's save without it is compared with the full save.

#include "BenchTimes.h"

#include <QString>

class QTextStream;

namespace ProgramSave
{
// strSample: the generated file; the save goes to a copy of it in strDir.
// aFullSave: the benchmark's own full save of that size, wall and processor
// time. False when the database could not be loaded or saved.
bool printRow(QTextStream* pOut, const QString& strSample, const QString& strDir, int iPersons, int iRepeat,
              const BenchTimes::Fastest& aFullSave);
} // namespace ProgramSave
