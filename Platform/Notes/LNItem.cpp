/*
 * Implements date/time values and the typed views over a note's items. An item object is a handle:
 * it shares one ItemData with its copies and with the note it came from, so a write through one
 * handle shows in the others. LNText, LNNumbers and LNDatetimes take over any item without
 * converting it, and their reads then look at the stored type. Their setters first ask writable(),
 * then set the type and change the matching list. LNDatetime stands apart as a plain value whose
 * parts are checked when it is stored in an item.
 */
#include "Notes/LNItem.h"
#include "Notes/NotesCore.h"

#include <QDate>

#include <cstring>

using namespace NotesCore;

// ---------------------------------------------------------------- LNDatetime
LNDatetime::LNDatetime(const LNString& rText)
{
    const QString strText = toQ(rText).trimmed();
    // The word is matched in any case, and no time is set, so HasTime stays false.
    if (strText.compare(QLatin1String("Today"), Qt::CaseInsensitive) == 0)
    {
        const QDate aToday = QDate::currentDate();
        setDateParts(aToday.year(), aToday.month(), aToday.day());
        return;
    }
    // The first format that fits the whole text wins. "3.4.2024 7:5:0" fails the two-digit form
    // and is read by the second one, "d.M.yyyy H:m:s".
    static const char* const FORMATS[] = {"dd.MM.yyyy HH:mm:ss", "d.M.yyyy H:m:s", "dd.MM.yyyy", "d.M.yyyy",
                                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    for (const char* pszFormat : FORMATS)
    {
        const QString strFormat = QString::fromLatin1(pszFormat);
        const QDateTime aDateTime = QDateTime::fromString(strText, strFormat);
        if (aDateTime.isValid())
        {
            setDateParts(aDateTime.date().year(), aDateTime.date().month(), aDateTime.date().day());
            // A QDateTime read from a date alone still carries midnight. Only a format with an
            // hour may set the time, or "03.04.2024" would come out as a date with the time
            // 00:00:00.
            if (strFormat.contains(QLatin1Char('H')))
            {
                SetHour(aDateTime.time().hour());
                SetMinute(aDateTime.time().minute());
                SetSecond(aDateTime.time().second());
                SetHundredth(0);
            }
            return;
        }
    }
    // Tried last, for a time alone: "14:30:00" gives a value with HasTime true and HasDate false.
    // If this fails too, both flags stay false and the value is null.
    const QTime aTime = QTime::fromString(strText, QStringLiteral("HH:mm:ss"));
    if (aTime.isValid())
    {
        SetHour(aTime.hour());
        SetMinute(aTime.minute());
        SetSecond(aTime.second());
    }
}

LNSTATUS LNDatetime::SetYear(LNINT iYear)
{
    m_iYear = iYear;
    m_bHasDate = true;
    return LNNOERROR;
}
LNSTATUS LNDatetime::SetMonth(LNINT iMonth)
{
    m_iMonth = iMonth;
    m_bHasDate = true;
    return LNNOERROR;
}
LNSTATUS LNDatetime::SetDay(LNINT iDay)
{
    m_iDay = iDay;
    m_bHasDate = true;
    return LNNOERROR;
}
// Stores the parts first and judges them afterwards, so 31.2.2024 is kept and answered with
// LNERR_INVALID_ARGUMENT; IsValid then stays false until a part is corrected. The text constructor
// and datetimeOf can ignore the status because their parts come from a valid QDateTime or QDate.
LNSTATUS LNDatetime::setDateParts(LNINT iYear, LNINT iMonth, LNINT iDay)
{
    m_iYear = iYear, m_iMonth = iMonth, m_iDay = iDay;
    m_bHasDate = true;
    return QDate::isValid(iYear, iMonth, iDay) ? LNNOERROR : LNERR_INVALID_ARGUMENT;
}
LNSTATUS LNDatetime::SetDate(LNINT iYear, LNINT iMonth, LNINT iDay)
{
    // If enter reports a status, the call ends here and the old parts stay.
    if (LNSTATUS uStatus = enter("LNDatetime::SetDate", {arg(static_cast<long long>(iYear)), arg(static_cast<long long>(iMonth)),
                                                          arg(static_cast<long long>(iDay))}))
        return result(uStatus);
    return result(setDateParts(iYear, iMonth, iDay));
}

LNDatetime NotesCore::datetimeOf(const QDateTime& rDateTime)
{
    LNDatetime aResult;
    if (!rDateTime.isValid())
        return aResult;
    aResult.setDateParts(rDateTime.date().year(), rDateTime.date().month(), rDateTime.date().day());
    aResult.m_iHour = rDateTime.time().hour();
    aResult.m_iMinute = rDateTime.time().minute();
    aResult.m_iSecond = rDateTime.time().second();
    // Milliseconds are cut, not rounded: 987 ms becomes 98 hundredths, so the result stays below
    // 100.
    aResult.m_iHundredth = rDateTime.time().msec() / 10;
    aResult.m_bHasTime = true;
    return aResult;
}
LNSTATUS LNDatetime::SetHour(LNINT iHour)
{
    m_iHour = iHour;
    m_bHasTime = true;
    return LNNOERROR;
}
LNSTATUS LNDatetime::SetMinute(LNINT iMinute)
{
    m_iMinute = iMinute;
    m_bHasTime = true;
    return LNNOERROR;
}
LNSTATUS LNDatetime::SetSecond(LNINT iSecond)
{
    m_iSecond = iSecond;
    m_bHasTime = true;
    return LNNOERROR;
}
LNSTATUS LNDatetime::SetHundredth(LNINT iHundredth)
{
    m_iHundredth = iHundredth;
    m_bHasTime = true;
    return LNNOERROR;
}
LNSTATUS LNDatetime::ClearTime()
{
    // The parts are zeroed along with the flag because operator== compares them even when the flag
    // is off. Otherwise a cleared value would differ from one that never had a time.
    m_iHour = m_iMinute = m_iSecond = m_iHundredth = 0;
    m_bHasTime = false;
    return LNNOERROR;
}

// Checks only the halves that are set: a time alone is valid although its year, month and day are
// 0. This is the test that LNDatetimes applies before it stores a value.
bool LNDatetime::IsValid() const
{
    if (IsNull())
        return false;
    if (m_bHasDate && !QDate::isValid(m_iYear, m_iMonth, m_iDay))
        return false;
    // Hundredths need their own check, since QTime::isValid is given only hour, minute and second
    // here; 99 passes and 100 does not.
    return !m_bHasTime || (QTime::isValid(m_iHour, m_iMinute, m_iSecond) && m_iHundredth >= 0 && m_iHundredth < 100);
}

LNString LNDatetime::GetText() const
{
    // Parts and flags are passed on unchecked, so the text can also be asked for when the value is
    // not valid, as the setters of LNDatetimes do for their enter call.
    DateTimeValue aValue;
    aValue.iYear = m_iYear, aValue.iMonth = m_iMonth, aValue.iDay = m_iDay;
    aValue.iHour = m_iHour, aValue.iMinute = m_iMinute, aValue.iSecond = m_iSecond, aValue.iHundredth = m_iHundredth;
    aValue.bHasDate = m_bHasDate, aValue.bHasTime = m_bHasTime;
    return toLN(aValue.text());
}

// Flags count as well as parts: a date with the time set to 00:00:00 is not equal to the same date
// without a time.
bool LNDatetime::operator==(const LNDatetime& r) const
{
    return m_bHasDate == r.m_bHasDate && m_bHasTime == r.m_bHasTime && m_iYear == r.m_iYear && m_iMonth == r.m_iMonth &&
           m_iDay == r.m_iDay && m_iHour == r.m_iHour && m_iMinute == r.m_iMinute && m_iSecond == r.m_iSecond &&
           m_iHundredth == r.m_iHundredth;
}

// ---------------------------------------------------------------- LNItem
LNItem::LNItem() = default;
LNItem::~LNItem() = default;

// Creates fresh data of its own, so the item is not null and can be written at once. The default
// constructor leaves m_pData empty instead, and writable() refuses such an item.
LNItem::LNItem(LNITEMTYPE uType) : m_pData(std::make_shared<ItemData>())
{
    m_pData->uType = uType;
}

// Copies the pointers, not the value: afterwards both items change the same data, and both keep
// the note alive if there is one.
void LNItem::shareFrom(const LNItem& rOther)
{
    m_pData = rOther.m_pData;
    m_pNote = rOther.m_pNote;
}

// Tells an item without data (LNERR_NULL_OBJECT) from one marked as deleted
// (LNERR_OBJECT_NOT_FOUND). The setters of the value classes call it before they touch m_pData,
// which they then use without a further null check.
LNSTATUS LNItem::writable() const
{
    if (!m_pData)
        return LNERR_NULL_OBJECT;
    if (m_pData->bDeleted)
        return LNERR_OBJECT_NOT_FOUND;
    return LNNOERROR;
}

bool LNItem::IsNull() const
{
    return !m_pData;
}

LNITEMTYPE LNItem::GetType() const
{
    enterNoStatus("LNItem::GetType", {});
    // A null item reports LNITEMTYPE_UNSUPPORTED, so callers need no separate null check before
    // they compare types.
    return m_pData ? m_pData->uType : LNITEMTYPE_UNSUPPORTED;
}

LNBOOL LNItem::IsType(LNITEMTYPE uType) const
{
    return m_pData && m_pData->uType == uType ? TRUE : FALSE;
}

LNBOOL LNItem::IsDeleted() const
{
    return m_pData && m_pData->bDeleted ? TRUE : FALSE;
}

LNString LNItem::GetName() const
{
    return m_pData ? toLN(m_pData->strName) : LNString();
}

LNITEMFLAGS LNItem::GetFlags() const
{
    return m_pData ? m_pData->uFlags : 0;
}

LNINT LNItem::GetValueSize() const
{
    enterNoStatus("LNItem::GetValueSize", {});
    return m_pData ? m_pData->valueSize() : 0;
}

LNSTATUS LNItem::GetValue(LNINT iOffset, LNINT iSize, void* pBuffer) const
{
    if (LNSTATUS uStatus = enter("LNItem::GetValue", {arg(static_cast<long long>(iOffset)), arg(static_cast<long long>(iSize))}))
        return result(uStatus);
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    QByteArray aBytes = m_pData->aRaw;
    // The bytes of a text item are built from its entries on each call. The entries "ab" and "c"
    // give the four bytes 61 62 00 63, with no zero byte after the last entry. Other types hand
    // out aRaw as it is.
    if (m_pData->uType == LNITEMTYPE_TEXT)
        aBytes = m_pData->listText.join(QChar(0)).toUtf8();
    if (!pBuffer || iOffset < 0 || iSize < 0 || iOffset + iSize > aBytes.size())
        return result(LNERR_INVALID_ARGUMENT);
    std::memcpy(pBuffer, aBytes.constData() + iOffset, static_cast<size_t>(iSize));
    return LNNOERROR;
}

LNSTATUS LNItem::SetRawValue(const void* pData, LNINT iSize, LNITEMTYPE uType)
{
    if (!pData || iSize < 0)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pData)
        m_pData = std::make_shared<ItemData>();
    m_pData->uType = uType;
    // This QByteArray constructor copies the bytes, so the caller may free its buffer after the
    // call.
    m_pData->aRaw = QByteArray(static_cast<const char*>(pData), iSize);
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNText
LNText::LNText() : LNItem(LNITEMTYPE_TEXT) {}
// Accepts an item of any type and shares its data. Nothing is converted here; the reading methods
// get the text form through asTexts().
LNText::LNText(const LNItem& rItem)
{
    shareFrom(rItem);
}
LNText& LNText::operator=(const LNItem& rItem)
{
    shareFrom(rItem);
    return *this;
}

LNINT LNText::GetCount() const
{
    return m_pData ? m_pData->asTexts().size() : 0;
}

LNString LNText::operator[](LNINT iIndex) const
{
    // An index outside the list gives an empty string, the same as an empty entry, so GetCount is
    // needed to tell them apart.
    return m_pData ? toLN(m_pData->asTexts().value(iIndex)) : LNString();
}

LNSTATUS LNText::GetText(LNString* pText, const LNString& rSeparator) const
{
    if (LNSTATUS uStatus = enter("LNText::GetText", {arg(rSeparator)}))
        return result(uStatus);
    if (!pText)
        return result(LNERR_INVALID_ARGUMENT);
    // On a null item the caller's string is left as it was; an item with no entries sets it to an
    // empty string.
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    // Most items hold one entry, which needs no joining.
    const QStringList listTexts = m_pData->asTexts();
    *pText = listTexts.size() == 1 ? toLN(listTexts.first()) : toLN(listTexts.join(toQ(rSeparator)));
    return LNNOERROR;
}

LNSTATUS LNText::SetValue(const LNString& rValue, LNBOOL bReplaceAll)
{
    if (LNSTATUS uStatus = enter("LNText::SetValue", {arg(rValue), arg(static_cast<long long>(bReplaceAll))}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    // Writing text turns the item into a text item, whatever type it had before.
    m_pData->uType = LNITEMTYPE_TEXT;
    if (bReplaceAll)
        m_pData->listText.clear();
    m_pData->listText << toQ(rValue);
    return LNNOERROR;
}

LNSTATUS LNText::Insert(LNINT iIndex, const LNString& rValue)
{
    if (LNSTATUS uStatus = enter("LNText::Insert", {arg(static_cast<long long>(iIndex)), arg(rValue)}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    // An index equal to the size is allowed and adds at the end: with two entries, 2 appends and 3
    // is refused.
    if (iIndex < 0 || iIndex > m_pData->listText.size())
        return result(LNERR_INVALID_ARGUMENT);
    m_pData->uType = LNITEMTYPE_TEXT;
    m_pData->listText.insert(iIndex, toQ(rValue));
    return LNNOERROR;
}

LNSTATUS LNText::Append(const LNString& rValue)
{
    // Checked here although Insert checks again, because reading the size below already needs
    // m_pData.
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    return Insert(m_pData->listText.size(), rValue);
}

LNSTATUS LNText::DeleteAll()
{
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    // Empties the value only; the item itself, its name and its type stay.
    m_pData->listText.clear();
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNNumbers
LNNumbers::LNNumbers() : LNItem(LNITEMTYPE_NUMBERS) {}
LNNumbers::LNNumbers(const LNItem& rItem)
{
    shareFrom(rItem);
}
LNNumbers& LNNumbers::operator=(const LNItem& rItem)
{
    shareFrom(rItem);
    return *this;
}

LNINT LNNumbers::GetCount() const
{
    // The type is checked first, so an item of another type counts as empty whatever its number
    // list holds.
    return m_pData && m_pData->uType == LNITEMTYPE_NUMBERS ? m_pData->listNumbers.size() : 0;
}

LNNUMBER LNNumbers::operator[](LNINT iIndex) const
{
    // A wrong type or an index out of range gives 0.0, which looks like a stored zero; compare the
    // index with GetCount first.
    return m_pData && m_pData->uType == LNITEMTYPE_NUMBERS ? m_pData->listNumbers.value(iIndex) : 0.0;
}

LNSTATUS LNNumbers::SetValue(LNNUMBER fValue)
{
    // Fifteen significant digits show 0.1 as 0.1 and not with the noise of its binary form.
    if (LNSTATUS uStatus = enter("LNNumbers::SetValue", {QString::number(fValue, 'g', 15)}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    m_pData->uType = LNITEMTYPE_NUMBERS;
    m_pData->listNumbers = {fValue};
    return LNNOERROR;
}

LNSTATUS LNNumbers::Append(LNNUMBER fValue)
{
    if (LNSTATUS uStatus = enter("LNNumbers::Append", {QString::number(fValue, 'g', 15)}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    m_pData->uType = LNITEMTYPE_NUMBERS;
    m_pData->listNumbers << fValue;
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNDatetimes
namespace
{
// The counterpart of LNDatetimes::operator[], which copies the same nine members back. A part
// added to one must be added to the other, or it is lost between storing and reading.
DateTimeValue toValue(const LNDatetime& r)
{
    DateTimeValue a;
    a.iYear = r.GetYear(), a.iMonth = r.GetMonth(), a.iDay = r.GetDay();
    a.iHour = r.GetHour(), a.iMinute = r.GetMinute(), a.iSecond = r.GetSecond(), a.iHundredth = r.GetHundredth();
    a.bHasDate = r.HasDate(), a.bHasTime = r.HasTime();
    return a;
}
} // namespace

LNDatetimes::LNDatetimes() : LNItem(LNITEMTYPE_DATETIMES) {}
LNDatetimes::LNDatetimes(const LNItem& rItem)
{
    shareFrom(rItem);
}
LNDatetimes& LNDatetimes::operator=(const LNItem& rItem)
{
    shareFrom(rItem);
    return *this;
}

LNINT LNDatetimes::GetCount() const
{
    return m_pData && m_pData->uType == LNITEMTYPE_DATETIMES ? m_pData->listDates.size() : 0;
}

LNDatetime LNDatetimes::operator[](LNINT iIndex) const
{
    LNDatetime aResult;
    if (!m_pData || m_pData->uType != LNITEMTYPE_DATETIMES || iIndex < 0 || iIndex >= m_pData->listDates.size())
        return aResult;
    const DateTimeValue& r = m_pData->listDates[iIndex];
    // The members are written directly because the setters would turn the flags on: SetHour(0) on
    // a stored date without a time would make HasTime true.
    aResult.m_iYear = r.iYear, aResult.m_iMonth = r.iMonth, aResult.m_iDay = r.iDay;
    aResult.m_iHour = r.iHour, aResult.m_iMinute = r.iMinute, aResult.m_iSecond = r.iSecond;
    aResult.m_iHundredth = r.iHundredth;
    aResult.m_bHasDate = r.bHasDate, aResult.m_bHasTime = r.bHasTime;
    return aResult;
}

LNSTATUS LNDatetimes::SetValue(const LNDatetime& rValue)
{
    if (LNSTATUS uStatus = enter("LNDatetimes::SetValue", {arg(rValue.GetText())}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    // Checked here, where the parts come together: no rolled-over day is stored.
    if (!rValue.IsValid())
        return result(LNERR_INVALID_ARGUMENT);
    m_pData->uType = LNITEMTYPE_DATETIMES;
    // Replaces the whole list, so exactly one value remains.
    m_pData->listDates = {toValue(rValue)};
    return LNNOERROR;
}

LNSTATUS LNDatetimes::Append(const LNDatetime& rValue)
{
    if (LNSTATUS uStatus = enter("LNDatetimes::Append", {arg(rValue.GetText())}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    // Checked before the type and the list are touched, so a refused value leaves the item
    // unchanged.
    if (!rValue.IsValid())
        return result(LNERR_INVALID_ARGUMENT);
    m_pData->uType = LNITEMTYPE_DATETIMES;
    m_pData->listDates << toValue(rValue);
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNItemArray
LNItem LNItemArray::operator[](LNINT iIndex) const
{
    // The index is tested before the cast, as a negative one would become a huge unsigned number.
    // Out of range gives a null item.
    return iIndex >= 0 && iIndex < GetCount() ? m_listItems[static_cast<size_t>(iIndex)] : LNItem();
}
