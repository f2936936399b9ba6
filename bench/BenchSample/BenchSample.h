#pragma once
// The database the benchmarks measure: the sample organisation of a number
// of persons, without photos, titled by its size; and the command line the
// benchmarks share.

#include <QList>
#include <QString>

class QCoreApplication;

struct BenchArguments
{
    QString strDir;         // Empty: the benchmark's own default.
    int iRepeat = 3;        // Rounds; the fastest counts.
    bool bKeep = false;     // Leave the written files.
    QList<int> aListSizes;  // Persons; 1,000, 10,000 and 100,000 when none given.
};

class BenchSample
{
public:
    // Writes it to strFile unless that file exists already. False, with
    // *pstrError set, when it could not be written.
    static bool ensure(const QString& strFile, int iPersons, QString* pstrError);

    // Reads [--dir DIR] [--repeat N] [--keep] [SIZE ...] from the command
    // line (--keep only where bWithKeep). Help, an unknown option or a size
    // that is not a positive number print the usage and exit the process.
    static BenchArguments readArguments(const QCoreApplication& rApplication, const QString& strDescription,
                                        bool bWithKeep);
};
