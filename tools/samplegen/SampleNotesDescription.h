#pragma once
// The sample organisation as a description of a Notes database in the
// standard organisation layout, for qm-notesdb: the records of an XML
// database written by SampleOrganization, each field renamed from its XML
// element to its Notes item through the program's own field catalogues,
// with the layout's views, forms, hidden settings document, language field,
// icon and access list, and the perspectives with their text boxes. Cost
// rates and the perspectives' background pictures are left out.

#include <QByteArray>
#include <QString>

class SampleNotesDescription
{
public:
    // The description of the XML database strXMLFile; empty, with
    // *pstrError set, when it could not be read.
    static QByteArray fromXMLDatabase(const QString& strXMLFile, QString* pstrError);
};
