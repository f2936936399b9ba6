// Functions: IBM Notes hierarchical names, on text alone.
//
//   canonical:   CN=Jane Roe/OU=East/OU=Sales/O=Acme/C=DE
//   abbreviated: Jane Roe/East/Sales/Acme/DE
//
// Components are assigned by position: common name first, then units, the
// organisation and an optional country code at the end. Notes country codes
// have at most two characters; a longer last piece is the organisation.

#include "Functions/Functions.h"

#include "log4cxx/LogMacros.h"

namespace
{
const QChar HIER_SEPARATOR = QLatin1Char('/');

bool isCanonical(const QString& strTrimmedName)
{
    return strTrimmedName.startsWith(QLatin1String("CN="), Qt::CaseInsensitive);
}

// Brings every name of the list into one form, in place.
bool replaceEveryName(QStringList* pStrListNames, QString (*fnForm)(const QString&))
{
    QM_GUARD_BEGIN
    if (!pStrListNames)
    {
        QM_LOG_WARN("pStrListNames is empty");
        return false;
    }
    for (int i = 0; i < pStrListNames->count(); ++i)
    {
        const QString strName = fnForm(pStrListNames->at(i));
        if (strName != pStrListNames->at(i))
            (*pStrListNames)[i] = strName;
    }
    return true;
    QM_GUARD_END(false)
}
} // namespace

QString Functions::canonicalizeHierName(const QString& strName)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return QString();
    QString strTrimmed = strName;
    trim(&strTrimmed, QLatin1Char(' '));
    // Labelling a canonical name again would give "CN=CN=...": such names
    // are stored in Notes fields, so they are left as they are.
    if (isCanonical(strTrimmed))
        return strTrimmed;

    const QStringList strListPieces = strTrimmed.split(HIER_SEPARATOR, Qt::KeepEmptyParts, Qt::CaseSensitive);
    const int n = strListPieces.count();
    const QString& strCommonName = strListPieces.at(0);
    QString strCountry = n >= 2 ? strListPieces.at(n - 1) : QString();
    QString strOrganization = n >= 3 ? strListPieces.at(n - 2) : QString();
    QStringList strListUnits;
    for (int i = 1; i <= n - 3; ++i)
        strListUnits.append(strListPieces.at(i));

    // A last piece longer than a country code is the organisation; the
    // piece before it is then the last unit, not the organisation.
    if (strCountry.length() > 2)
    {
        if (!strOrganization.isEmpty())
            strListUnits.append(strOrganization);
        strOrganization = strCountry;
        strCountry.clear();
    }

    QString strResult = QStringLiteral("CN=") + strCommonName;
    for (const QString& strUnit : strListUnits)
        strResult += QStringLiteral("/OU=") + strUnit;
    if (!strOrganization.isEmpty())
        strResult += QStringLiteral("/O=") + strOrganization;
    if (!strCountry.isEmpty())
        strResult += QStringLiteral("/C=") + strCountry;
    return strResult;
    QM_GUARD_END(QString())
}

bool Functions::canonicalizeHierNames(QStringList* pStrListNames)
{
    return replaceEveryName(pStrListNames, &Functions::canonicalizeHierName);
}

QString Functions::abbreviateHierName(const QString& strName)
{
    QM_GUARD_BEGIN
    // A plain name (no levels, no "type=" and nothing to trim) is its own
    // abbreviation; most names are, and each loaded person has one.
    if (!strName.isEmpty() && strName.front() != QLatin1Char(' ') && strName.back() != QLatin1Char(' ') &&
        !strName.contains(HIER_SEPARATOR) && !strName.contains(QLatin1Char('=')))
        return strName;
    QString strTrimmed = strName;
    trim(&strTrimmed, QLatin1Char(' '));
    const QStringList strListPieces = strTrimmed.split(HIER_SEPARATOR, Qt::KeepEmptyParts, Qt::CaseSensitive);
    QStringList strListKept;
    strListKept.reserve(strListPieces.count());
    for (const QString& strPiece : strListPieces)
    {
        QString strValue = strPiece;
        const int iEqual = strPiece.indexOf(QLatin1Char('='));
        if (iEqual >= 0)
        {
            const int iNextEqual = strPiece.indexOf(QLatin1Char('='), iEqual + 1);
            strValue = iNextEqual < 0 ? strPiece.mid(iEqual + 1) : strPiece.mid(iEqual + 1, iNextEqual - iEqual - 1);
        }
        if (!strValue.isEmpty())
            strListKept.append(strValue);
    }
    return strListKept.join(HIER_SEPARATOR);
    QM_GUARD_END(QString())
}

bool Functions::abbreviateHierNames(QStringList* pStrListNames)
{
    return replaceEveryName(pStrListNames, &Functions::abbreviateHierName);
}

QStringList Functions::splitOrganizationsAndDepartments(const QString& strName, QChar cSeparator)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return QStringList();
    const QStringList strListPieces =
        abbreviateHierName(strName).split(HIER_SEPARATOR, Qt::KeepEmptyParts, Qt::CaseSensitive);
    const int n = strListPieces.count();
    // Unlike the canonical form there is no length rule here: with two
    // pieces the second is always the country.
    const QString strCountry = n >= 2 ? strListPieces.at(n - 1) : QString();
    const QString strOrganization = n >= 3 ? strListPieces.at(n - 2) : QString();
    QString strUnits;
    for (int i = 1; i <= n - 3; ++i)
        strUnits += cSeparator + strListPieces.at(i);
    eraseLeadingChars(&strUnits, cSeparator);
    return QStringList({strListPieces.at(0), strUnits, strOrganization, strCountry});
    QM_GUARD_END(QStringList(strName))
}

QStringList Functions::extractHierNameParts(const QString& strName)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return QStringList();
    const QStringList strListPieces = strName.split(QLatin1Char(' '), Qt::KeepEmptyParts, Qt::CaseSensitive);
    const int n = strListPieces.count();
    if (n == 1)
        return QStringList({strName, QString(), QString()});
    QString strMiddle;
    for (int i = 1; i < n - 1; ++i)
    {
        if (!strMiddle.isEmpty())
            strMiddle += QLatin1Char(' ');
        strMiddle += strListPieces.at(i);
    }
    return QStringList({strListPieces.at(n - 1), strListPieces.at(0), strMiddle});
    QM_GUARD_END(QStringList(strName))
}
