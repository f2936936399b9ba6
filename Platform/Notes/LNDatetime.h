#pragma once
// A Notes date/time value: a date, a time of day, or both.

#include "Notes/LNString.h"

class QDateTime;
class LNDatetime;

namespace NotesCore
{
// The layer's own conversion (not journaled, no faults): a null value for
// an invalid moment.
LNDatetime datetimeOf(const QDateTime& rDateTime);
}

class LNDatetime
{
public:
    LNDatetime() = default;
    // "Today" (today's date, no time of day), "dd.MM.yyyy", "dd.MM.yyyy HH:mm:ss",
    // "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss"; anything else gives a null value.
    explicit LNDatetime(const LNString& rText);

    bool IsNull() const { return !m_bHasDate && !m_bHasTime; }
    bool HasDate() const { return m_bHasDate; }
    bool HasTime() const { return m_bHasTime; }

    // The parts are kept as given and checked only when the value is used,
    // so setting them one by one never rolls a day into the next month.
    LNSTATUS SetYear(LNINT iYear);
    LNSTATUS SetMonth(LNINT iMonth);
    LNSTATUS SetDay(LNINT iDay);
    // LNERR_INVALID_ARGUMENT (the parts kept) for a day the month does not have.
    LNSTATUS SetDate(LNINT iYear, LNINT iMonth, LNINT iDay);
    LNSTATUS SetHour(LNINT iHour);
    LNSTATUS SetMinute(LNINT iMinute);
    LNSTATUS SetSecond(LNINT iSecond);
    LNSTATUS SetHundredth(LNINT iHundredth);
    LNSTATUS ClearTime();

    LNINT GetYear() const { return m_iYear; }
    LNINT GetMonth() const { return m_iMonth; }
    LNINT GetDay() const { return m_iDay; }
    LNINT GetHour() const { return m_iHour; }
    LNINT GetMinute() const { return m_iMinute; }
    LNINT GetSecond() const { return m_iSecond; }
    LNINT GetHundredth() const { return m_iHundredth; }
    // true when date and time name a real moment
    bool IsValid() const;

    // The text form: "dd.MM.yyyy", "HH:mm:ss" or both joined by a blank.
    LNString GetText() const;
    operator LNString() const { return GetText(); }

    bool operator==(const LNDatetime& r) const;

private:
    friend class LNDatetimes;
    friend LNDatetime NotesCore::datetimeOf(const QDateTime& rDateTime);
    LNSTATUS setDateParts(LNINT iYear, LNINT iMonth, LNINT iDay);
    LNINT m_iYear = 0, m_iMonth = 0, m_iDay = 0;
    LNINT m_iHour = 0, m_iMinute = 0, m_iSecond = 0, m_iHundredth = 0;
    bool m_bHasDate = false, m_bHasTime = false;
};
