#pragma once
// The perspective rows of the load and save benchmarks: one perspective
// holding every person of the database on its Y axis, written into an XML
// record and read back from it. Printed as its own table below the
// benchmark's, with the bar that its cost per cell does not grow with the
// size (no faster than linear).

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
