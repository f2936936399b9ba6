/*
 * Turns the parameters and the values of one address property into named fields, once, in the
 * constructor; afterwards the record is only read. Parameters give types, preference, label,
 * position and time zone. Values are assigned by position, from the front in the standard layout
 * and from the end in a Notes export. A standard address with a wrong number of components marks
 * itself invalid, and the reader drops it.
 */
#include "VCFiles/VCFAddress.h"

#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

namespace
{
// GEO and TZ come as "GEO:…", "GEO=…" or "GEO=\"…\"" depending on the
// version; what is left after the name is cut of that clutter.
QString cutParameterValue(const QString& strParameter, int iNameLength)
{
    // iNameLength includes the separator after the name, hence 3 for TZ and 4 for GEO. TZ="-0500"
    // leaves "-0500" with its quotes, which are then cut; a bare TZ leaves an empty text.
    QString strValue = strParameter.mid(iNameLength);
    Functions::eraseLeadingChars(&strValue, QLatin1Char(':'), QLatin1Char('='), QLatin1Char('"'));
    Functions::eraseTrailingChars(&strValue, QLatin1Char('"'));
    return strValue;
}

QString withoutQuotes(QString strValue)
{
    Functions::trim(&strValue, QLatin1Char('"'));
    return strValue;
}
} // namespace

VCFAddress::VCFAddress(const QString& strName, const QStringList& strListParameters,
                       const QStringList& strListValues, bool bNotesExport)
{
    Q_UNUSED(strName)
    QM_GUARD_BEGIN
    readParameters(strListParameters);
    readComponents(strListValues, bNotesExport);
    QM_GUARD_END_VOID
}

// The order of the tests matters: TYPE=PREF also begins with TYPE=, and tested later it would end
// up among the types instead of setting the preference. A parameter of none of these forms is
// logged and does not make the address invalid.
void VCFAddress::readParameters(const QStringList& strListParameters)
{
    for (const QString& strParameter : strListParameters)
    {
        // Repeated TYPE parameters add up. The quotes go before the split, so TYPE="home,work"
        // gives the two types home and work, in the case they were written in.
        if (strParameter.compare(QLatin1String("TYPE=PREF"), Qt::CaseInsensitive) == 0)
            bPreferred = true;
        else if (strParameter.startsWith(QLatin1String("TYPE="), Qt::CaseInsensitive))
            strListTypes << withoutQuotes(strParameter.mid(5)).split(QLatin1Char(','));
        else if (strParameter.startsWith(QLatin1String("TZ"), Qt::CaseInsensitive))
            strTimeZone = cutParameterValue(strParameter, 3);
        else if (strParameter.startsWith(QLatin1String("GEO"), Qt::CaseInsensitive))
            strGeo = cutParameterValue(strParameter, 4);
        else if (strParameter.compare(QLatin1String("PREF=1"), Qt::CaseInsensitive) == 0)
            bPreferred = true;
        else if (strParameter.startsWith(QLatin1String("LABEL="), Qt::CaseInsensitive))
            strLabel = withoutQuotes(strParameter.mid(strParameter.indexOf(QLatin1Char('=')) + 1));
        else
            QM_LOG_WARN(QStringLiteral("Unhandled parameter: ") + strParameter);
    }
}

void VCFAddress::readComponents(const QStringList& strListValues, bool bNotesExport)
{
    const int iCount = strListValues.count();
    // An index outside the list, negative ones included, gives an empty text. The Notes layout
    // relies on this: with four components the street is asked for at -1.
    auto value = [&](int iIndex) { return iIndex >= 0 && iIndex < iCount ? strListValues.at(iIndex) : QString(); };

    if (bNotesExport)
    {
        // Taken from the end: whatever Notes puts in front are location lines.
        strCountry = value(iCount - 1);
        // With 8 components the country is at 7, the postal code at 6, the region at 5, the
        // locality at 4, the street at 3 and the extended address at 2; 0 and 1 remain as leading
        // lines. The post-office box stays empty in this layout, and no count makes the address
        // invalid.
        strPostalCode = value(iCount - 2);
        strRegion = value(iCount - 3);
        strLocality = value(iCount - 4);
        strStreet = value(iCount - 5);
        strExtendedAddress = value(iCount - 6);
        strListLeadingComponents = strListValues.mid(0, qMax(0, iCount - 6));
        Functions::eraseTrailingChars(&strListLeadingComponents, QLatin1Char('\\'));
        return;
    }

    // The fields are filled even when the count is wrong: missing components stay empty and those
    // after the seventh are not read.
    if (iCount != 7)
    {
        QM_LOG_WARN(QStringLiteral("Address format not proper: ") + strListValues.join(QLatin1Char(';')));
        bValid = false;
    }
    strPostOfficeBox = value(0);
    strExtendedAddress = value(1);
    strStreet = value(2);
    strLocality = value(3);
    strRegion = value(4);
    strPostalCode = value(5);
    strCountry = value(6);
}

QString VCFAddress::getLocationAsString(const QString& strSeparator, bool bShowTypes) const
{
    QM_GUARD_BEGIN
    QStringList strListParts = strListLeadingComponents;
    strListParts << strPostOfficeBox << strExtendedAddress << strStreet << strLocality << strRegion << strPostalCode
                 << strCountry;
    // Without this an empty component would leave two separators in a row. Null and empty strings
    // compare equal here, so both kinds go.
    strListParts.removeAll(QString());
    QString strLocation = strListParts.join(strSeparator);
    if (bShowTypes && !strListTypes.isEmpty())
        strLocation += QStringLiteral(" (") + strListTypes.join(QLatin1Char(',')) + QLatin1Char(')');
    return strLocation;
    QM_GUARD_END(QString())
}

// The lists are compared in order: the same types in another sequence make two addresses unequal.
bool VCFAddress::operator==(const VCFAddress& rOther) const
{
    return bValid == rOther.bValid && strListTypes == rOther.strListTypes && bPreferred == rOther.bPreferred &&
           strLabel == rOther.strLabel && strGeo == rOther.strGeo && strTimeZone == rOther.strTimeZone &&
           strPostOfficeBox == rOther.strPostOfficeBox &&
           strListLeadingComponents == rOther.strListLeadingComponents &&
           strExtendedAddress == rOther.strExtendedAddress && strStreet == rOther.strStreet &&
           strLocality == rOther.strLocality && strRegion == rOther.strRegion &&
           strPostalCode == rOther.strPostalCode && strCountry == rOther.strCountry;
}

QString VCFAddress::toString() const
{
    // Each arg call fills the lowest markers still open, so the calls must follow the numbering:
    // the first two take %1 and %2, the seven strings %3 to %9 and the last five %10 to %14.
    return QStringLiteral("VCFAddress(valid=%1 pref=%2 types=[%3] label=%4 geo=%5 tz=%6 lead=[%7] pobox=%8 "
                          "ext=%9 street=%10 locality=%11 region=%12 code=%13 country=%14)")
        .arg(bValid)
        .arg(bPreferred)
        .arg(strListTypes.join(QLatin1Char('|')), strLabel, strGeo, strTimeZone,
             strListLeadingComponents.join(QLatin1Char('|')), strPostOfficeBox, strExtendedAddress)
        .arg(strStreet, strLocality, strRegion, strPostalCode, strCountry);
}
