/*
 * Gives a test its own Notes environment and takes a JSON description through to an open database.
 * The constructor points the settings at the environment's notes.ini, build writes the database
 * file, and open reaches it through a back end kept for later calls. The free function view makes
 * one entry for the description's list of views.
 */
#include "NotesDatabaseFixture.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "Notes/NotesDbBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QtTest>

NotesDatabaseFixture::NotesDatabaseFixture(const QString& strName) : aEnv(NotesTestEnvironment::make(strName))
{
    QSettings aSettings;
    aSettings.setValue(QStringLiteral("Lotus Notes/IniFile"), aEnv.strIni);
    aSettings.sync();
}

// Defined here because the unique_ptr member needs the complete DBInterface to delete it.
NotesDatabaseFixture::~NotesDatabaseFixture() = default;

bool NotesDatabaseFixture::build(const QString& strPath, const QJsonObject& aDescription)
{
    QString strError;
    const bool bBuilt = NotesDbBuilder::buildFromJson(QJsonDocument(aDescription).toJson(), aEnv.strRoot,
                                                      pathOf(strPath), true, &strError);
    if (!bBuilt)
        qWarning("%s", qPrintable(strError));
    return bBuilt;
}

DBDatabase* NotesDatabaseFixture::open(const QString& strPath, DBMapper* pDBMapper)
{
    // Created on the first open, when the constructor has already stored the notes.ini path.
    if (!pDBInterface)
        pDBInterface = std::make_unique<DBInterface>(INTF_NOTES);
    // The path stays relative to the data directory, whereas build uses the full pathOf.
    return pDBInterface->openDatabase(QString(), strPath, QString(), pDBMapper, true);
}

QJsonObject view(const QString& strName, const QString& strForm, const QStringList& strListColumns, bool bCategorized)
{
    QJsonArray aColumns;
    for (int i = 0; i < strListColumns.count(); ++i)
    {
        QJsonObject aColumn{{QStringLiteral("title"), strListColumns.at(i)},
                            {QStringLiteral("formula"), strListColumns.at(i)}};
        // Only column 0 sorts or categorizes: {Unit, LastName} with bCategorized gives a sorted,
        // categorized Unit and a plain LastName.
        if (i == 0)
        {
            aColumn.insert(QStringLiteral("sorted"), true);
            if (bCategorized)
                aColumn.insert(QStringLiteral("categorized"), true);
        }
        aColumns.append(aColumn);
    }
    return {{QStringLiteral("name"), strName},
            {QStringLiteral("selection"), QStringLiteral("SELECT Form = \"%1\"").arg(strForm)},
            {QStringLiteral("columns"), aColumns}};
}
