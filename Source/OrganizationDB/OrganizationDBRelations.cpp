// Department paths in the database's internal form (the names from the top
// down, joined by the database's own department delimiter, never the
// platform's directory separator), their levels, and the parent levels that
// workgroup records name.

#include "OrganizationDB/OrganizationDB.h"

#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

QString OrganizationDB::convertDepartmentPathToKTInternal(const QString& strPath, bool bCutLastLevel,
                                                          bool bAppendDelimiter) const
{
    QM_GUARD_BEGIN
    const QChar d = cDepartmentPathDelimiter;
    const QString strD(d);
    QString strResult = strPath;
    Functions::trim(&strResult, d);
    if (strResult.isEmpty())
        return QString();
    // One pass each, in this order.
    strResult.replace(strD + strD, strD);
    strResult.replace(QLatin1Char(';'), QLatin1Char(','));
    strResult.replace(QStringLiteral("  "), QStringLiteral(" "));
    strResult.replace(QLatin1Char('\n'), d);
    strResult.replace(QLatin1Char(' ') + strD, strD);
    strResult.replace(strD + QLatin1Char(' '), strD);
    strResult = strResult.trimmed();
    Functions::eraseTrailingChars(&strResult, d);
    if (bCutLastLevel)
        strResult = strResult.contains(d) ? Functions::removeLastToken(strResult, d) : QString();
    if (strResult == QStringLiteral("."))
        strResult.clear();
    if (bAppendDelimiter && !strResult.isEmpty())
        strResult += d;
    return strResult;
    QM_GUARD_END(QString())
}

QStringList OrganizationDB::convertDepartmentPathsToKTInternal(QStringList strListPaths, bool, bool) const
{
    QM_GUARD_BEGIN
    std::sort(strListPaths.begin(), strListPaths.end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
    strListPaths.removeDuplicates();
    QStringList strListResult;
    for (const QString& strPath : qAsConst(strListPaths))
    {
        if (strPath.isEmpty())
            continue;
        const QString strConverted = convertDepartmentPathToKTInternal(strPath, false, false);
        if (strConverted != strPath)
            strListResult.append(strConverted);
    }
    return strListResult;
    QM_GUARD_END(QStringList())
}

QStringList OrganizationDB::getDepartmentsOfPathWithPaths(const QString& strPath, QChar cDelimiter) const
{
    QM_GUARD_BEGIN
    QStringList strListLevels;
    if (strPath.isEmpty())
        return strListLevels;
    QString strLevel;
    for (const QString& strPart : strPath.split(cDelimiter, Qt::SkipEmptyParts))
    {
        if (!strLevel.isEmpty())
            strLevel += cDelimiter;
        strLevel += strPart;
        strListLevels.append(strLevel);
    }
    return strListLevels;
    QM_GUARD_END(QStringList())
}

QStringList OrganizationDB::shortenWorkgroupPaths(const QStringList& strListPaths) const
{
    QM_GUARD_BEGIN
    QStringList strListResult;
    for (const QString& strPath : strListPaths)
    {
        if (strPath.isEmpty())
            continue;
        const int iDelimiters = strPath.count(cDepartmentPathDelimiter);
        if (iDelimiters < 2)
            continue;
        strListResult.append(strPath.section(cDepartmentPathDelimiter, iDelimiters - 2, iDelimiters - 2));
    }
    return strListResult;
    QM_GUARD_END(QStringList())
}
