/*
 * Sets up the Notes environment a chooser test runs in and reads or steers the dialog for it. The
 * constructor makes the environment and points the settings at its ini file, after which databases
 * can be built into it and dialogs opened on it. The state the dialog remembers lies in statics of
 * the process, so it is cleared by the destructor and by resetAll() between cases. The free
 * functions describe databases, list and select rows, and write plain files.
 */
#include "ChooserFixture.h"

#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Dialogs/DlgSelectDB.h"
#include "Notes/NotesDbBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QSettings>
#include <QtTest>

ChooserFixture::ChooserFixture(const QString& strName) : aEnv(NotesTestEnvironment::make(strName))
{
    // The ini path has to be in the settings before a session or dialog looks for it; sync()
    // writes it out at once.
    QSettings aSettings;
    aSettings.setValue(QStringLiteral("Lotus Notes/IniFile"), aEnv.strIni);
    aSettings.sync();
}

ChooserFixture::~ChooserFixture()
{
    DlgSelectDB::resetProcessValues();
}

bool ChooserFixture::build(const QString& strPath, const QJsonObject& aDescription)
{
    // An absolute path is taken as it stands, which is how tests put databases into a server's
    // directory instead of the data directory.
    const QString strFile = QDir::isAbsolutePath(strPath) ? strPath : dataPath(strPath);
    QDir().mkpath(QFileInfo(strFile).absolutePath());
    QString strError;
    const bool bBuilt = NotesDbBuilder::buildFromJson(QJsonDocument(aDescription).toJson(), aEnv.strRoot, strFile,
                                                      true, &strError);
    if (!bBuilt)
        qWarning("%s", qPrintable(strError));
    return bBuilt;
}

bool ChooserFixture::clearTitle(const QString& strRelative, const QString& strServer)
{
    LNNotesSession aSession;
    if (!startSession(&aSession, aEnv))
        return false;
    bool bCleared = false;
    {
        // The inner block destroys the database object before the session is ended below.
        LNDatabase aDatabase;
        if (aSession.GetDatabase(toLN(strRelative), &aDatabase, toLN(strServer)) == LNNOERROR && aDatabase.Open() == LNNOERROR)
        {
            bCleared = aDatabase.SetTitle(LNString("")) == LNNOERROR;
            aDatabase.Close();
        }
    }
    // Term() stands first so that the session is ended even when the title could not be cleared.
    return aSession.Term(1) == LNNOERROR && bCleared;
}

void ChooserFixture::resetAll()
{
    NotesStoreTest::reset();
    DlgSelectDB::resetProcessValues();
    DBMapper::setMappingFileDirectory(QString());
}

QJsonObject database(const QString& strTitle, const QStringList& strListViews)
{
    QJsonArray aViews;
    for (const QString& strView : strListViews)
        aViews.append(QJsonObject{{QStringLiteral("name"), strView},
                                  {QStringLiteral("selection"), QStringLiteral("SELECT Form = \"Person\"")},
                                  {QStringLiteral("columns"), QJsonArray{QStringLiteral("Name")}}});
    QJsonObject aDescription{{QStringLiteral("views"), aViews}};
    // Without a title the key is left out altogether rather than written as an empty string.
    if (!strTitle.isEmpty())
        aDescription.insert(QStringLiteral("title"), strTitle);
    return aDescription;
}

QStringList rowTexts(const DlgSelectDB& rDlg)
{
    QStringList strList;
    for (int i = 0; i < rDlg.getFileList()->count(); ++i)
        strList << rDlg.getFileList()->item(i)->text();
    return strList;
}

bool selectFile(DlgSelectDB& rDlg, const QString& strFileName)
{
    QListWidget* pList = rDlg.getFileList();
    for (int i = 0; i < pList->count(); ++i)
        if (pList->item(i)->data(DlgSelectDB::ROLE_FILE_NAME).toString() == strFileName)
        {
            // The current row and the selection are separate things in a list widget, so both are
            // set. The file name is compared with its case, unlike a name typed into the dialog.
            pList->clearSelection();
            pList->setCurrentRow(i);
            pList->item(i)->setSelected(true);
            return true;
        }
    return false;
}

void writeTextFile(const QString& strPath, const QByteArray& aText)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile aFile(strPath);
    aFile.open(QIODevice::WriteOnly);
    aFile.write(aText);
}
