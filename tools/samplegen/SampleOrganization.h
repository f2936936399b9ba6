#pragma once
// A fictional organisation written as an XML database of the program's own
// format, through the program's own item classes and record writers, so
// that what it writes is what the program itself would save. Used by the
// sample tool (samples/Sample.xml), the tests and the benchmarks.
//
// Shape: one department per ten persons in a tree of several levels (four
// sub-departments each), one workgroup per fifty persons, one role per
// hundred, one material resource per twenty-five; every person carries
// about 25 fields, keywords and categories; a few have photos.

#include <QString>

struct SampleOrganizationOptions
{
    int iPersons = 300;
    // How many persons get a generated photo (0: none).
    int iPhotos = 20;
    QString strTitle = QStringLiteral("Quillmont Sample Organisation");
    // The three sample perspectives (format, every kind of cell, boxes);
    // the sample tool writes them, other users of the generator ask.
    bool bPerspectives = false;
};

class SampleOrganization
{
public:
    // Writes the database to strFile (the picture directory beside it when
    // there are photos). False, with *pstrError set, when it failed.
    static bool write(const QString& strFile, const SampleOrganizationOptions& rOptions, QString* pstrError);
};
