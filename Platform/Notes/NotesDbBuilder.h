#pragma once
// Builds a database of the Notes stand-in from a description file (JSON),
// for users without a Notes client and for test fixtures, and describes an
// existing one. The format is documented in tools/notesdb/README.md.
//
// Files that the description names (attachments, pictures) are read only
// below the description's own directory. A database is built under a
// temporary name and moved into place when complete, so a failed build
// leaves no database behind and never touches an existing one.

#include <QByteArray>
#include <QString>

namespace NotesDbBuilder
{
bool buildFromFile(const QString& strDescriptionFile, const QString& strDatabaseFile, bool bReplace, QString* pstrError);
bool buildFromJson(const QByteArray& aJson, const QString& strBaseDirectory, const QString& strDatabaseFile,
                   bool bReplace, QString* pstrError);
// A readable summary: title, replica ID, access, design and documents.
bool describe(const QString& strDatabaseFile, QString* pstrText, QString* pstrError);
} // namespace NotesDbBuilder
