/*
 * Collects the types of one e-mail property from its parameters, whichever vCard version wrote
 * them, and joins its values into the address; without an address the record stays invalid.
 */
#include "VCFiles/VCFEMailAddress.h"

#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

VCFEMailAddress::VCFEMailAddress(const QString& strName, const QStringList& strListParameters,
                                 const QStringList& strListValues)
{
    Q_UNUSED(strName)
    QM_GUARD_BEGIN
    for (const QString& strParameter : strListParameters)
    {
        // vCard 2.1 writes bare types (EMAIL;INTERNET;PREF:), later versions TYPE=.
        QString strTypes = strParameter;
        // TYPE="home,pref" becomes HOME and PREF, and PREF=2 becomes PREF like any other rank, so
        // the rank itself is lost. Anything else is taken as a bare type.
        if (strTypes.startsWith(QLatin1String("TYPE="), Qt::CaseInsensitive))
            strTypes.remove(0, 5);
        else if (strTypes.startsWith(QLatin1String("PREF="), Qt::CaseInsensitive))
            // vCard 4 ranks with PREF=<n>; earlier versions write the type PREF.
            strTypes = QStringLiteral("PREF");
        Functions::trim(&strTypes, QLatin1Char('"'));
        for (const QString& strType : strTypes.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts))
        {
            const QString strTrimmed = strType.trimmed();
            if (!strTrimmed.isEmpty())
                strListTypes << strTrimmed;
        }
    }
    // The values come split at semicolons, so several of them are put together again with commas.
    // bValid starts as false and is set last, so a record whose reading broke off counts as
    // invalid.
    strAddress = strListValues.join(QStringLiteral(", ")).trimmed();
    bValid = !strAddress.isEmpty();
    QM_GUARD_END_VOID
}

bool VCFEMailAddress::operator==(const VCFEMailAddress& rOther) const
{
    // The order of the types counts.
    return strListTypes == rOther.strListTypes && strAddress == rOther.strAddress && bValid == rOther.bValid;
}

QString VCFEMailAddress::toString() const
{
    return QStringLiteral("VCFEMailAddress(types=[%1] address=%2)")
        .arg(strListTypes.join(QLatin1Char('|')), strAddress);
}
