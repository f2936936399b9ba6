/*
 * Opens, copies and reads XML files for the tests. The two database helpers go through one shared
 * factory and hand ownership to the caller, while the two readers answer a file that does not open
 * with an empty document or byte array.
 */
#include "XMLTestHelpers.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace XMLTestHelpers
{
DBInterface* xmlInterface()
{
    static DBInterface aInterface(INTF_XML);
    return &aInterface;
}

std::unique_ptr<DBDatabaseXML> createDatabase(const QString& strFileName)
{
    DBDatabase* pDatabase = xmlInterface()->createDatabase(QString(), strFileName, nullptr);
    // A null pointer passes through the cast, so callers see a failed creation as null.
    return std::unique_ptr<DBDatabaseXML>(qobject_cast<DBDatabaseXML*>(pDatabase));
}

std::unique_ptr<DBDatabaseXML> openDatabase(const QString& strFileName)
{
    DBDatabase* pDatabase = xmlInterface()->openDatabase(QString(), strFileName, QString(), nullptr, true);
    return std::unique_ptr<DBDatabaseXML>(qobject_cast<DBDatabaseXML*>(pDatabase));
}

bool copyFixture(const QString& strName, const QString& strDir)
{
    const QString strSource = QStringLiteral(QM_TEST_DATA_DIR) + QLatin1Char('/') + strName;
    const QFileInfo aSource(strSource);
    // QFile::copy() does not overwrite: an existing target gives false.
    if (aSource.isFile())
        return QFile::copy(strSource, strDir + QLatin1Char('/') + strName);
    if (!aSource.isDir())
        return false;
    bool bOk = true;
    QDirIterator aIterator(strSource, QDir::Files, QDirIterator::Subdirectories);
    while (aIterator.hasNext())
    {
        const QString strFile = aIterator.next();
        // For the source /data/a and its file /data/a/b/c.png, mid() leaves /b/c.png, so the
        // target becomes strDir/a/b/c.png.
        const QString strTarget = strDir + QLatin1Char('/') + strName + strFile.mid(strSource.length());
        // bOk stands last so that the remaining files are still copied after one has failed.
        bOk = QDir().mkpath(QFileInfo(strTarget).absolutePath()) && QFile::copy(strFile, strTarget) && bOk;
    }
    return bOk;
}

QDomDocument readDocument(const QString& strFileName)
{
    QDomDocument aDocument;
    QFile aFile(strFileName);
    if (aFile.open(QIODevice::ReadOnly))
        aDocument.setContent(&aFile);
    return aDocument;
}

QByteArray readBytes(const QString& strFileName)
{
    QFile aFile(strFileName);
    if (!aFile.open(QIODevice::ReadOnly))
        return QByteArray();
    return aFile.readAll();
}
} // namespace XMLTestHelpers
