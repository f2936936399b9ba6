#pragma once
// What the saving tests share: the stand-in's own description of a database
// split into its documents, the sample Notes database built and loaded, and
// the note IDs of loaded items.

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class OrganizationDB;

namespace NotesSavingFixture
{
// The source tree's file.
QString sourceFile(const QString& strPath);
// The description of the sample Notes database (samples/SampleNotes.json),
// or of a small one made by the sample generator (20 persons).
QByteArray sampleDescription(bool bSmall);
// The description with one keyword group record of its own: "Skills" with
// the keyword "Welding".
QJsonObject withKeywordGroup(const QByteArray& aDescription);

// qm-notesdb describe, without the line of the database's times.
QString describe(const QString& strFile);
// The same, per document: its block by note ID.
QMap<int, QString> documents(const QString& strDescription);
// The note IDs whose blocks differ (or are only in one of the two).
QList<int> changedDocuments(const QMap<int, QString>& mapBefore, const QMap<int, QString>& mapAfter);
// The line of an item in a document's block ("    Name [type, flags 0x..] value"); empty when missing.
QString itemLine(const QString& strBlock, const QString& strItem);

// The note IDs of the journal's calls "LNDatabase::DeleteNote", in order.
QList<int> deletedNotes();
// Whether the journal holds a call of that name.
bool called(const char* pszCall);
// The distinct call names of the journal, in their first order.
QStringList distinctCalls();
} // namespace NotesSavingFixture
