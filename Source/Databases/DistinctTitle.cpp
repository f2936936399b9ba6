/*
 * Walks the list of open databases up to the one asked about and adds its file name only when an
 * earlier entry has the same title.
 */
#include "Databases/DistinctTitle.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QFileInfo>

QString distinctDatabaseTitle(const OrganizationDB* pOrgaDB, const QList<OrganizationDB*>& aListOpen)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return QString();
    }
    const QString strTitle = pOrgaDB->getTitle();
    for (const OrganizationDB* pOther : aListOpen)
    {
        // No earlier entry had this title, so the plain one is returned.
        if (pOther == pOrgaDB)
            break;
        if (!pOther || pOther->getTitle() != strTitle)
            continue;
        QString strFile = pOrgaDB->getPath(false, false);
        // QFileInfo splits at backslashes only on Windows; with slashes, apps\org.nsf gives
        // org.nsf on every platform.
        strFile.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString strName = QFileInfo(strFile).fileName();
        return strName.isEmpty() ? strTitle : OrganizationDB::tr("%1 (%2)").arg(strTitle, strName);
    }
    return strTitle;
    QM_GUARD_END(QString())
}

QString distinctDatabaseTitle(const OrganizationDB* pOrgaDB)
{
    const Databases* pDatabases = pAppWin ? pAppWin->getDatabases() : nullptr;
    return distinctDatabaseTitle(pOrgaDB, pDatabases ? pDatabases->getDatabases() : QList<OrganizationDB*>());
}
