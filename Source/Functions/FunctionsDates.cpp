// Functions: the compact ISO 8601 texts the program stores.
//
//   date       "yyyyMMdd"             20150323
//   date-time  "yyyyMMddTHHmmsszzz"   20150323T142501123   (local time)
//   time only  "THHmmsszzz"
// Readers drop every '-' first and also take "yyyyMMddTHHmmssZ" (UTC).

#include "Functions/Functions.h"

#include "log4cxx/LogMacros.h"

#include <QLocale>

namespace
{
const QString DATE_FORMAT = QStringLiteral("yyyyMMdd");
const QString TIME_FORMAT = QStringLiteral("HHmmsszzz");
const QString DATE_TIME_FORMAT = QStringLiteral("yyyyMMdd'T'HHmmsszzz");
const QString DATE_TIME_UTC_FORMAT = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
} // namespace

QString Functions::dateToISO8601String(const QDate& aDate, const QTime& aTime)
{
    QM_GUARD_BEGIN
    QString strResult;
    if (aDate.isValid())
        strResult = aDate.toString(DATE_FORMAT);
    if (aTime.isValid())
        strResult += QLatin1Char('T') + aTime.toString(TIME_FORMAT);
    return strResult;
    QM_GUARD_END(QString())
}

QDate Functions::getDateFromISO8601String(const QString& strDate)
{
    QM_GUARD_BEGIN
    if (strDate.isEmpty())
        return QDate();
    QString strText = strDate;
    strText.remove(QLatin1Char('-'));
    // The stored form, eight digits, read directly: the format parser costs
    // more than all other fields of a record together.
    if (strText.length() == 8)
    {
        int aiDigits[8];
        bool bDigits = true;
        for (int i = 0; i < 8 && bDigits; ++i)
        {
            const ushort uUnit = strText.at(i).unicode();
            bDigits = uUnit >= '0' && uUnit <= '9';
            aiDigits[i] = uUnit - '0';
        }
        if (bDigits)
        {
            const QDate aDirect(aiDigits[0] * 1000 + aiDigits[1] * 100 + aiDigits[2] * 10 + aiDigits[3],
                                aiDigits[4] * 10 + aiDigits[5], aiDigits[6] * 10 + aiDigits[7]);
            if (aDirect.isValid())
                return aDirect;
        }
    }
    QDate aDate = QDate::fromString(strText, DATE_FORMAT);
    if (aDate.isValid())
        return aDate;

    QM_LOG_WARN(QStringLiteral("Date is invalid: ") + strText + QStringLiteral(". Trying a slower conversion..."));
    if (strText.length() > 7)
    {
        // Year, month and day are the first eight characters; a text that
        // goes on (a date-time) keeps its day in characters 7 and 8.
        bool bYear = false;
        bool bMonth = false;
        bool bDay = false;
        const int iYear = strText.mid(0, 4).toInt(&bYear);
        const int iMonth = strText.mid(4, 2).toInt(&bMonth);
        const int iDay = strText.mid(6, 2).toInt(&bDay);
        if (bYear && bMonth && bDay)
            aDate.setDate(iYear, iMonth, iDay);
    }
    if (!aDate.isValid())
    {
        QM_LOG_WARN(QStringLiteral("Date is invalid: ") + strText +
                    QStringLiteral(". Even the slower conversion did not succeed."));
        QM_LOG_WARN(QStringLiteral("Date is NULL: ") + strText);
    }
    return aDate;
    QM_GUARD_END(QDate())
}

QDateTime Functions::getDateTimeFromISO8601String(const QString& strDateTime)
{
    QM_GUARD_BEGIN
    if (strDateTime.isEmpty())
        return QDateTime();
    QString strText = strDateTime;
    strText.remove(QLatin1Char('-'));
    QDateTime aDateTime = QDateTime::fromString(strText, DATE_TIME_FORMAT);
    if (!aDateTime.isValid())
        QM_LOG_WARN(QStringLiteral("aDateTime is invalid: ") + strText);
    if (aDateTime.isNull())
    {
        aDateTime = QDateTime::fromString(strText, DATE_TIME_UTC_FORMAT);
        if (aDateTime.isNull())
        {
            QM_LOG_WARN(QStringLiteral("aDateTime is NULL: ") + strText);
        }
        else
        {
            // The trailing Z says UTC: hand it on as the local time of that
            // instant, like every other date-time the program holds.
            aDateTime.setTimeSpec(Qt::UTC);
            aDateTime = aDateTime.toLocalTime();
        }
    }
    return aDateTime;
    QM_GUARD_END(QDateTime())
}

QString Functions::getCurrentTimeDate(bool bUnused)
{
    QM_GUARD_BEGIN
    Q_UNUSED(bUnused)
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    QM_GUARD_END(QString())
}

QString getCurrentDateTimeAsString()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}
