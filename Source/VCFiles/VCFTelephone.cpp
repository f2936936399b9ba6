/*
 * Parses the parameters and values of one vCard TEL line into a list of types and a list of
 * numbers, then answers questions about them. The constructor does all the parsing and accepts
 * types written bare, after TYPE= or as PREF=. The queries afterwards only read the two lists.
 */
#include "VCFiles/VCFTelephone.h"

#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

VCFTelephone::VCFTelephone(const QString& strName, const QStringList& strListParameters,
                           const QStringList& strListValues)
{
    Q_UNUSED(strName)
    QM_GUARD_BEGIN
    bool bURI = false;
    // VALUE=uri may come before or after the types, so the loop only notes it; the numbers are
    // read once all parameters have been seen.
    for (const QString& strParameter : strListParameters)
    {
        if (strParameter.startsWith(QLatin1String("TYPE="), Qt::CaseInsensitive))
        {
            // Skips the five characters of "TYPE=". TYPE=CELL,,VOICE ends up as the two types CELL
            // and VOICE, because the split drops empty parts.
            QString strTypes = strParameter.mid(5);
            Functions::eraseLeadingChars(&strTypes, QLatin1Char('"'), QLatin1Char(' '));
            Functions::eraseTrailingChars(&strTypes, QLatin1Char('"'), QLatin1Char(' '));
            strListTypes << strTypes.split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
        else if (strParameter.compare(QLatin1String("VALUE=uri"), Qt::CaseInsensitive) == 0)
            // vCard 4: the number is a "tel:" URI, and the parameter says
            // nothing about the kind of telephone.
            bURI = true;
        else if (strParameter.startsWith(QLatin1String("PREF="), Qt::CaseInsensitive))
            // vCard 4 ranks with PREF=<n>; earlier versions write the type PREF.
            strListTypes << QStringLiteral("PREF");
        else
            // vCard 2.1 writes bare types: TEL;CELL;VOICE:
            strListTypes << strParameter;
    }

    if (bURI)
    {
        // A "tel:" URI may carry ";ext=…", which the value split cut off.
        QString strNumber = strListValues.join(QLatin1Char(';'));
        // The values "tel:123" and "ext=4" have been joined to "tel:123;ext=4" and are stored as
        // the single number "123;ext=4". A value without the prefix is kept whole.
        if (strNumber.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
            strNumber.remove(0, 4);
        strListNumbers << strNumber;
    }
    else
        strListNumbers = strListValues;
    QM_GUARD_END_VOID
}

// Compares whole entries and ignores case: "cell" counts as CELL, "CELLULAR" does not.
bool VCFTelephone::hasType(const QString& strType) const
{
    QM_GUARD_BEGIN
    return strListTypes.contains(strType, Qt::CaseInsensitive);
    QM_GUARD_END(false)
}

bool VCFTelephone::isCellPhone() const
{
    return hasType(QStringLiteral("CELL"));
}

bool VCFTelephone::isFax() const
{
    return hasType(QStringLiteral("FAX"));
}

bool VCFTelephone::isPager() const
{
    return hasType(QStringLiteral("PAGER"));
}

bool VCFTelephone::operator==(const VCFTelephone& rOther) const
{
    // Unlike hasType, this comparison heeds case and order: CELL,VOICE equals neither VOICE,CELL
    // nor cell,voice.
    return strListTypes == rOther.strListTypes && strListNumbers == rOther.strListNumbers && bValid == rOther.bValid;
}

QString VCFTelephone::toString() const
{
    return QStringLiteral("VCFTelephone(types=[%1] numbers=[%2])")
        .arg(strListTypes.join(QLatin1Char('|')), strListNumbers.join(QLatin1Char('|')));
}
