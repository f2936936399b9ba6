// Person attributes: sex codes.

#include "Items/Person.h"

#include "log4cxx/LogMacros.h"

ENUM_SEX Person::getSexFromString(const QString& strSex)
{
    QM_GUARD_BEGIN
    if (strSex.isEmpty())
        return SEX_NOT_SPECIFIED;
    // The stored codes swap male and female against the enumeration.
    if (strSex == QLatin1String("1") || strSex.compare(QLatin1String("female"), Qt::CaseInsensitive) == 0 ||
        strSex.compare(tr("female"), Qt::CaseInsensitive) == 0)
        return SEX_FEMALE;
    if (strSex == QLatin1String("2") || strSex.compare(QLatin1String("male"), Qt::CaseInsensitive) == 0 ||
        strSex.compare(tr("male"), Qt::CaseInsensitive) == 0)
        return SEX_MALE;
    if (strSex == QLatin1String("9"))
        return SEX_NOT_APPLICABLE;
    if (strSex == QLatin1String("0") || strSex == QLatin1String("-"))
        return SEX_NOT_SPECIFIED;
    QM_LOG_WARN(QStringLiteral("Gender not catched: ") + strSex);
    return SEX_NOT_SPECIFIED;
    QM_GUARD_END(SEX_NOT_SPECIFIED)
}
