#pragma once
// The row "the program's save" of the save benchmark: the same database
// saved as File -> Save saves it, in a main window with its document window
// (wait state, progress bar, picture directory, the marks and the window
// told afterwards), beside the benchmark's full save of the same file. The
// check before saving is a setting: it is measured on its own, and the
// program's save without it is compared with the full save.
// Both saves run in a fresh process each (this program started again with
// --phase), in settings of the benchmark's own: the rows above leave the
// heap of their process fragmented by the smaller sizes, the bare writes
// and the perspective rows, which slows whatever saves after them.

#include <QString>
#include <QStringList>

class QTextStream;

namespace ProgramSave
{
// strProgram: this benchmark's executable; strSample: the generated file;
// the saves go to copies of it in strDir. False when a save failed.
bool printRow(QTextStream* pOut, const QString& strProgram, const QString& strSample, const QString& strDir,
              int iPersons, int iRepeat);

// The child's side: "--phase program-save|full-save SAMPLE DIR PERSONS
// REPEAT" loads the sample, saves it REPEAT times and prints the fastest
// wall and processor milliseconds, the check's own milliseconds (-1 for the
// full save) and the process's peak memory in kilobytes. True when
// strListArguments (without the program) is such a call; *piExitCode is
// then the child's exit code.
bool runPhase(const QStringList& strListArguments, int* piExitCode);
} // namespace ProgramSave
