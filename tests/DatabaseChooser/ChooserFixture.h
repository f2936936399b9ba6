#pragma once
// A notes.ini of the Notes stand-in that the settings name, with databases
// built from small descriptions; and the clean state every case starts and
// ends with (no remembered server or directory, no search result, no
// stand-in object alive).

#include "NotesTestEnvironment.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class DlgSelectDB;

struct ChooserFixture
{
    NotesTestEnvironment aEnv;

    explicit ChooserFixture(const QString& strName);
    ~ChooserFixture();

    // Builds the description at the path (relative ones below the data
    // directory); false, with the reason in the test log, on failure.
    bool build(const QString& strPath, const QJsonObject& aDescription);
    // The database keeps no title at all (the stand-in gives a new one its
    // file name); with a server, the path is below that server's directory.
    bool clearTitle(const QString& strRelative, const QString& strServer = QString());
    QString dataPath(const QString& strRelative) const { return aEnv.strData + QLatin1Char('/') + strRelative; }

    // Before and after every case.
    static void resetAll();
};

// A database description: its title and, for each name, an empty view;
// by default that of a standard organisation database.
QJsonObject database(const QString& strTitle,
                     const QStringList& strListViews = QStringList{QStringLiteral("(OrgaUnitsAll)")});
// The texts of the chooser's rows, in order.
QStringList rowTexts(const DlgSelectDB& rDlg);
// Selects the row whose file name (row data) is given; false when none.
bool selectFile(DlgSelectDB& rDlg, const QString& strFileName);
void writeTextFile(const QString& strPath, const QByteArray& aText);
