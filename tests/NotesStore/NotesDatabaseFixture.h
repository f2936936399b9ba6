#pragma once
// A Notes database of the stand-in built from a description, opened through
// a Notes back end on the environment's notes.ini.

#include "NotesTestEnvironment.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class DBDatabase;
class DBInterface;
class DBMapper;

struct NotesDatabaseFixture
{
    NotesTestEnvironment aEnv;
    std::unique_ptr<DBInterface> pDBInterface;

    // A fresh environment whose notes.ini the settings name.
    explicit NotesDatabaseFixture(const QString& strName);
    ~NotesDatabaseFixture();

    // Builds the description into the data directory; false (and the reason
    // in the test log) on failure.
    bool build(const QString& strPath, const QJsonObject& aDescription);
    // Through the back end's openDatabase; the caller deletes the database.
    DBDatabase* open(const QString& strPath, DBMapper* pDBMapper = nullptr);
    QString pathOf(const QString& strPath) const { return aEnv.strData + QLatin1Char('/') + strPath; }
};

// A text view: selection by form, columns given by item name (the first sorted).
QJsonObject view(const QString& strName, const QString& strForm, const QStringList& strListColumns,
                 bool bCategorized = false);
