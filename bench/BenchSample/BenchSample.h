#pragma once
// The database the benchmarks measure: the sample organisation of a number
// of persons, without photos, titled by its size.

#include <QString>

class BenchSample
{
public:
    // Writes it to strFile unless that file exists already. False, with
    // *pstrError set, when it could not be written.
    static bool ensure(const QString& strFile, int iPersons, QString* pstrError);
};
