#pragma once
// The perspective rows of the load and save benchmarks: one perspective
// holding every person of the database on its Y axis, written into an XML
// record and read back from it. Printed as its own table below the
// benchmark's, with the bar that its cost per cell does not grow with the
// size (no faster than linear). Each step is timed twice: right after the
// other step, when a small perspective still lies in the caches, and with
// emptied caches; the bar compares the latter, the only state that every
// size shares.

#include <QList>
#include <QString>

class QTextStream;

class BenchPerspective
{
public:
    enum MODE
    {
        LOADING,
        SAVING
    };
    // strSampleFile holds "%1" for the size (the benchmark's own sample
    // files). False when a sample could not be written or loaded.
    static bool printRows(QTextStream* pOut, MODE eMode, const QList<int>& aListSizes, const QString& strSampleFile,
                          int iRepeat);
};
