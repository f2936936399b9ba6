#pragma once
// A fictional organisation written as an XML database of the program's own
// format, through the program's own item classes and record writers, so
// that what it writes is what the program itself would save. Used by the
// sample tool (samples/Sample.xml), the tests and the benchmarks.
//
// Shape: one department per ten persons in a tree of several levels (four
// sub-departments each), one workgroup per fifty persons, one role per
// hundred, one material resource per twenty-five; every person carries
// about 25 fields, keywords and categories; a few have photos. The sample
// tool asks for more: the sample's own workgroups and the countries and
// languages (see the options).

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
    // The sample's own workgroups: one per fifteen persons in three levels
    // (a seventh at the top, twice as many below them, the rest at the
    // bottom), the upper two levels with more members than the bottom one,
    // most with a manager, the first one with two stand-ins, one with a
    // photo, none placed. Otherwise one workgroup per fifty persons, four of
    // each five below the first of the five, as the benchmarks describe it.
    bool bWorkgroupTree = false;
    // Countries for some departments and persons, and languages for some
    // persons (the country's language, often English beside it).
    bool bCountriesAndLanguages = false;
};

class SampleOrganization
{
public:
    // Writes the database to strFile (the picture directory beside it when
    // there are photos). False, with *pstrError set, when it failed.
    static bool write(const QString& strFile, const SampleOrganizationOptions& rOptions, QString* pstrError);
};
