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
    // The load benchmark's rows of other shapes (where bWithShapes): direct
    // children of one department, and workgroups; empty lists skip them.
    QList<int> aListChildren;
    QList<int> aListWorkgroups;
    // Persons of the Notes databases (made with the Notes stand-in) whose
    // load is shown beside the XML load of the same size.
    QList<int> aListNotes;
    // Only the perspective rows (where bWithPerspective).
    bool bPerspectiveOnly = false;
};

class BenchSample
{
public:
    // Writes it to strFile unless that file exists already. False, with
    // *pstrError set, when it could not be written.
    static bool ensure(const QString& strFile, int iPersons, QString* pstrError);
    // One top department with that many direct sub-departments (in the order
    // of their names, one in ten with a member), unless strFile exists.
    static bool ensureWideDepartment(const QString& strFile, int iChildren, QString* pstrError);
    // That many workgroups in a tree of ten sub-workgroups each, and as many
    // persons, each a member of ten workgroups: every workgroup record names
    // ten members. Unless strFile exists.
    static bool ensureWorkgroupWeb(const QString& strFile, int iWorkgroups, QString* pstrError);
    // The same sample as ensure() (written to strXMLFile unless it exists)
    // as a Notes database of the stand-in in the standard organisation
    // layout, at strNotesFile unless that exists: through the description
    // that the Notes sample is made from.
    static bool ensureNotes(const QString& strXMLFile, const QString& strNotesFile, int iPersons, QString* pstrError);
    // A notes.ini for the stand-in whose data directory is strDataDirectory.
    static bool writeNotesIni(const QString& strIniFile, const QString& strDataDirectory, QString* pstrError);

    // Reads [--dir DIR] [--repeat N] [--keep] [SIZE ...] from the command
    // line (--keep only where bWithKeep; --children LIST and --workgroups
    // LIST, comma-separated, "none" for no row, only where bWithShapes; so is
    // --notes LIST, which bWithNotes also offers alone; --perspective-only
    // only where bWithPerspective).
    // Help, an unknown option or a size that is not a positive number print
    // the usage and exit the process.
    static BenchArguments readArguments(const QCoreApplication& rApplication, const QString& strDescription,
                                        bool bWithKeep, bool bWithShapes = false, bool bWithPerspective = false,
                                        bool bWithNotes = false);
};
