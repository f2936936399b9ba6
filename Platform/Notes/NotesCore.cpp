/*
 * Holds the ground that the Notes layer stands on: the entry hook of its calls, the value types
 * with their stored form, and the session, note and database objects. A call reports to enter() or
 * enterNoStatus(), which write the journal and raise injected faults from the shared ControlState.
 * Opening a database runs from the session check through path or replica lookup to the file and
 * its access list; notes then load their items through that open connection, and attachment bytes
 * are fetched on demand. Item values travel as one binary blob whose writer and reader must agree
 * field by field.
 */
#include "Notes/NotesCore.h"
#include "Notes/NotesInternal.h"
#include "Notes/NotesStore.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUuid>

#include <cstring>
#include <stdexcept>

namespace NotesCore
{
// Keeps only the text; the parsing is put off until value() is first called, so times nobody asks
// for cost nothing.
StoredTime StoredTime::fromText(const QString& strText)
{
    StoredTime aTime;
    // A null text would read as "parsed"; an empty one parses to an invalid time.
    aTime.m_strText = strText.isNull() ? QString(QLatin1String("")) : strText;
    return aTime;
}

const QDateTime& StoredTime::value() const
{
    if (!m_strText.isNull())
    {
        // Parses once and then makes the text null, which marks the time as parsed. Text that does
        // not parse gives an invalid time and is not tried again.
        m_aTime = QDateTime::fromString(m_strText, Qt::ISODateWithMs);
        m_strText = QString();
    }
    return m_aTime;
}

QString toQ(const LNString& rText)
{
    // The byte length is passed along so that the conversion does not stop at a zero byte inside
    // the text.
    return QString::fromUtf8(rText.GetPlatformTextPtr(), rText.GetByteLength());
}

LNString toLN(const QString& strText)
{
    // Item names and most values are 7-bit: their UTF-8 bytes are their
    // characters, written straight into the result.
    const int iLength = strText.size();
    const QChar* pText = strText.constData();
    std::string strBytes(static_cast<size_t>(iLength), '\0');
    for (int i = 0; i < iLength; ++i)
    {
        const ushort uChar = pText[i].unicode();
        // The first character outside 7-bit drops the bytes gathered so far and converts the whole
        // text again: "Zürich" gets as far as index 1 and then goes through toUtf8().
        if (uChar >= 0x80)
            return LNString(strText.toUtf8().toStdString());
        strBytes[static_cast<size_t>(i)] = static_cast<char>(uChar);
    }
    return LNString(std::move(strBytes));
}

// Never destroyed: objects released during the process's exit still find it.
ControlState& control()
{
    static ControlState* pState = new ControlState;
    return *pState;
}

// ---------------------------------------------------------------- calls
namespace
{
QString journalLine(const char* pszCall, std::initializer_list<QString> listArgs)
{
    QStringList listParts;
    for (const QString& strArg : listArgs)
        listParts << strArg;
    return QString::fromLatin1(pszCall) + QLatin1Char('(') + listParts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The injection that fires for this call, or null.
const Injection* firing(const char* pszCall)
{
    // The first entry in the list with this call name decides. Later entries for the same call
    // wait until it has been used up and erased.
    auto& listInjections = control().listInjections;
    if (listInjections.empty())
        return nullptr;
    const QString strCall = QString::fromLatin1(pszCall);
    for (auto it = listInjections.begin(); it != listInjections.end(); ++it)
    {
        if (it->strCall != strCall)
            continue;
        // An entry that is still skipping also ends the search, so a second entry for the call
        // does not count down meanwhile. With skip 2 and count 1, calls one and two pass, call
        // three fires and the entry is gone.
        if (it->iSkip > 0)
        {
            --it->iSkip;
            return nullptr;
        }
        // A copy is returned because the erase below would leave a pointer into the list dangling.
        // The next firing overwrites it, so callers have to use it at once.
        static Injection aFired;
        aFired = *it;
        if (it->iCount > 0 && --it->iCount == 0)
            listInjections.erase(it);
        return &aFired;
    }
    return nullptr;
}
} // namespace

// The journal line is written before the fault is looked up, so a call that fails by injection
// still shows up in the journal. Mode 0 hands the status back to the caller, mode 1 throws the
// status value itself, and mode 2 throws a std::runtime_error.
LNSTATUS enter(const char* pszCall, std::initializer_list<QString> listArgs)
{
    // Once the limit is reached further lines are dropped, so the journal keeps the oldest calls
    // and not the latest.
    if (control().bJournal && control().listJournal.size() < control().iJournalLimit)
        control().listJournal << journalLine(pszCall, listArgs);
    const Injection* pInjection = firing(pszCall);
    if (!pInjection)
        return LNNOERROR;
    if (pInjection->iMode == 1)
        throw pInjection->uStatus;
    if (pInjection->iMode == 2)
        throw std::runtime_error(pInjection->strWhat);
    return pInjection->uStatus;
}

// For calls that have no status to return: modes 0 and 1 both end in a thrown status here, as a
// returned fault would otherwise go unnoticed.
void enterNoStatus(const char* pszCall, std::initializer_list<QString> listArgs)
{
    if (control().bJournal && control().listJournal.size() < control().iJournalLimit)
        control().listJournal << journalLine(pszCall, listArgs);
    const Injection* pInjection = firing(pszCall);
    if (!pInjection)
        return;
    if (pInjection->iMode == 2)
        throw std::runtime_error(pInjection->strWhat);
    throw pInjection->uStatus;
}

LNSTATUS result(LNSTATUS uStatus)
{
    // Only LNNOERROR is let through in throw-all mode, so warnings such as LNWARN_MORE_TEXT are
    // thrown as well.
    if (uStatus != LNNOERROR && control().bThrowAll)
        throw uStatus;
    return uStatus;
}

// The arguments only ever go into the journal: without one they are not
// made, as every call of the layer passes some.
namespace
{
bool journaling()
{
    return control().bJournal;
}
} // namespace

QString arg(const LNString& rText)
{
    return journaling() ? arg(toQ(rText)) : QString();
}
QString arg(const QString& strText)
{
    if (!journaling())
        return QString();
    if (!strText.contains(QLatin1Char('\\')) && !strText.contains(QLatin1Char('"')))
        return QLatin1Char('"') + strText + QLatin1Char('"');
    QString strEscaped = strText;
    // Backslashes are doubled first; the other way round, the ones just put before the quotes
    // would be doubled too. The text a"b becomes "a\"b" in the journal.
    strEscaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + strEscaped + QLatin1Char('"');
}
QString arg(const char* pszText)
{
    if (!journaling())
        return QString();
    // The null pointer is written without quotes, which tells it apart from the text "null".
    return pszText ? arg(QString::fromUtf8(pszText)) : QStringLiteral("null");
}
QString arg(long long iValue)
{
    return journaling() ? QString::number(iValue) : QString();
}
QString argHex(unsigned long long uValue)
{
    if (!journaling())
        return QString();
    // The prefix is added after the upper-casing, so 255 reads 0xFF and not 0XFF.
    return QStringLiteral("0x") + QString::number(uValue, 16).toUpper();
}
QString argPtr(const void* p)
{
    // Records only whether a pointer was given, not its address, so the journal lines of two runs
    // can be compared.
    return p ? QStringLiteral("ptr") : QStringLiteral("null");
}

// ---------------------------------------------------------------- values
DateTimeValue DateTimeValue::fromDateTime(const QDateTime& rDateTime)
{
    DateTimeValue aValue;
    // An invalid time gives a default value, without the date and time flags being set here.
    if (!rDateTime.isValid())
        return aValue;
    const QDate aDate = rDateTime.date();
    const QTime aTime = rDateTime.time();
    aValue.iYear = aDate.year();
    aValue.iMonth = aDate.month();
    aValue.iDay = aDate.day();
    aValue.iHour = aTime.hour();
    aValue.iMinute = aTime.minute();
    aValue.iSecond = aTime.second();
    // Milliseconds are cut to hundredths: 987 becomes 98, and toDateTime() turns that back into
    // 980. A comparison with the source time has to allow for this.
    aValue.iHundredth = aTime.msec() / 10;
    aValue.bHasDate = aValue.bHasTime = true;
    return aValue;
}

// Writes day.month.year and a 24-hour time, such as "05.03.2024 09:07:00", whatever the locale.
// Hundredths are left out, so two different values can have the same text. With neither part
// present the result is a null string.
QString DateTimeValue::text() const
{
    QString strDate, strTime;
    if (bHasDate)
        strDate = QStringLiteral("%1.%2.%3")
                      .arg(iDay, 2, 10, QLatin1Char('0'))
                      .arg(iMonth, 2, 10, QLatin1Char('0'))
                      .arg(iYear, 4, 10, QLatin1Char('0'));
    if (bHasTime)
        strTime = QStringLiteral("%1:%2:%3")
                      .arg(iHour, 2, 10, QLatin1Char('0'))
                      .arg(iMinute, 2, 10, QLatin1Char('0'))
                      .arg(iSecond, 2, 10, QLatin1Char('0'));
    if (bHasDate && bHasTime)
        return strDate + QLatin1Char(' ') + strTime;
    return bHasDate ? strDate : strTime;
}

QDateTime DateTimeValue::toDateTime() const
{
    // A missing date becomes 1 January of the year 1 and a missing time becomes midnight, so the
    // flags are lost on the way. The result is in local time; fromDateTime() likewise takes date
    // and time as they stand, without converting zones.
    return QDateTime(bHasDate ? QDate(iYear, iMonth, iDay) : QDate(1, 1, 1),
                     bHasTime ? QTime(iHour, iMinute, iSecond, iHundredth * 10) : QTime(0, 0));
}

bool DateTimeValue::operator==(const DateTimeValue& r) const
{
    return bHasDate == r.bHasDate && bHasTime == r.bHasTime && iYear == r.iYear && iMonth == r.iMonth &&
           iDay == r.iDay && iHour == r.iHour && iMinute == r.iMinute && iSecond == r.iSecond &&
           iHundredth == r.iHundredth;
}

bool DateTimeValue::operator<(const DateTimeValue& r) const
{
    // Compares from the year down to the hundredths, and the first difference decides. The two
    // flags take no part in the order, although operator== does compare them.
    const int a[] = {iYear, iMonth, iDay, iHour, iMinute, iSecond, iHundredth};
    const int b[] = {r.iYear, r.iMonth, r.iDay, r.iHour, r.iMinute, r.iSecond, r.iHundredth};
    for (int i = 0; i < 7; ++i)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
}

namespace
{
// Stands in the first four bytes of each blob; deserialize() refuses data that starts with
// anything else.
const quint32 ITEM_MAGIC = 0x514E4931; // "QNI1"

} // namespace

// Writes the values in a fixed order: texts, numbers, dates, runs, raw bytes. deserialize() reads
// them back by position alone, so a field added, moved or widened here needs the same change
// there. The item's name and type are not part of the blob.
QByteArray ItemData::serialize() const
{
    QByteArray aData;
    QDataStream aStream(&aData, QIODevice::WriteOnly);
    // Pins the format, so that the bytes stay the same under a later Qt and ItemReader, which
    // decodes them by hand, still fits.
    aStream.setVersion(QDataStream::Qt_5_15);
    aStream << ITEM_MAGIC << listText << listNumbers;
    // The cast fixes the count at four bytes, independent of the type size() returns.
    aStream << static_cast<qint32>(listDates.size());
    for (const DateTimeValue& rDate : listDates)
        aStream << qint32(rDate.iYear) << qint32(rDate.iMonth) << qint32(rDate.iDay) << qint32(rDate.iHour)
                << qint32(rDate.iMinute) << qint32(rDate.iSecond) << qint32(rDate.iHundredth) << rDate.bHasDate
                << rDate.bHasTime;
    aStream << static_cast<qint32>(listRuns.size());
    for (const RtRun& rRun : listRuns)
        aStream << qint32(rRun.eKind) << rRun.strText << rRun.bStyled << rRun.strAttachment << qint32(rRun.iGraphicType)
                << rRun.aGraphic;
    aStream << aRaw;
    return aData;
}

namespace
{
// Reads what serialize() wrote (the data stream format of Qt 5.15: big-endian
// numbers, strings as UTF-16 with a byte count, 0xFFFFFFFF for a null one)
// straight from the bytes: a load reads every item of every document it
// opens, and a data stream costs more than the values themselves.
class ItemReader
{
public:
    // Keeps a pointer into the caller's bytes and no copy, so the array has to outlive the reader
    // and must not change while it is read.
    explicit ItemReader(const QByteArray& aData)
        : m_p(reinterpret_cast<const uchar*>(aData.constData())), m_iLeft(aData.size())
    {
    }
    bool ok() const { return m_bOk; }

    // On a failed read it returns 0 and the reader stays failed, as need() never sets the flag
    // back. Callers can thus read several fields in a row and ask ok() once at the end.
    quint32 u32()
    {
        if (!need(4))
            return 0;
        const quint32 u = quint32(m_p[0]) << 24 | quint32(m_p[1]) << 16 | quint32(m_p[2]) << 8 | quint32(m_p[3]);
        skip(4);
        return u;
    }
    qint32 i32() { return static_cast<qint32>(u32()); }
    bool boolean()
    {
        if (!need(1))
            return false;
        const bool b = m_p[0] != 0;
        skip(1);
        return b;
    }
    double number()
    {
        if (!need(8))
            return 0.0;
        // Builds the 64-bit pattern from the most significant byte down, then copies the bits into
        // the double. A cast would convert the integer's value instead.
        quint64 u = 0;
        for (int i = 0; i < 8; ++i)
            u = u << 8 | m_p[i];
        skip(8);
        double f = 0.0;
        memcpy(&f, &u, sizeof f);
        return f;
    }
    QString text()
    {
        const quint32 uBytes = u32();
        if (!m_bOk || uBytes == 0xFFFFFFFFu)
            return QString();
        // The length counts bytes, two for each UTF-16 unit, so an odd one cannot be right. Both
        // checks come before the string is allocated, which keeps a damaged length from asking for
        // gigabytes.
        if ((uBytes & 1) || !need(static_cast<qint64>(uBytes)))
        {
            m_bOk = false;
            return QString();
        }
        const int iLength = static_cast<int>(uBytes / 2);
        QString strText(iLength, Qt::Uninitialized);
        ushort* pOut = reinterpret_cast<ushort*>(strText.data());
        // Puts the high byte first: the bytes 00 41 become 0x0041, the letter A, on hosts of
        // either byte order.
        for (int i = 0; i < iLength; ++i)
            pOut[i] = ushort(m_p[2 * i] << 8 | m_p[2 * i + 1]);
        skip(static_cast<qint64>(uBytes));
        // A length of zero is an empty text and 0xFFFFFFFF a null one; keeping them apart gives
        // back what serialize() was handed.
        return uBytes == 0 ? QString(QLatin1String("")) : strText;
    }
    QByteArray bytes()
    {
        const quint32 uBytes = u32();
        if (!m_bOk || uBytes == 0xFFFFFFFFu)
            return QByteArray();
        if (!need(static_cast<qint64>(uBytes)))
            return QByteArray();
        QByteArray aBytes(reinterpret_cast<const char*>(m_p), static_cast<int>(uBytes));
        skip(static_cast<qint64>(uBytes));
        return uBytes == 0 ? QByteArray("") : aBytes;
    }
    // A count that cannot be right for the bytes left ends the read.
    bool count(quint32 uCount, int iMinimumBytes)
    {
        // Runs before a list is reserved. With 40 bytes left, a count of 1000 texts at 4 bytes or
        // more each would need 4000 and is refused. The product is formed in 64 bits so that a
        // huge count cannot wrap round to a small one.
        m_bOk = m_bOk && static_cast<qint64>(uCount) * iMinimumBytes <= m_iLeft;
        return m_bOk;
    }

private:
    bool need(qint64 iBytes)
    {
        m_bOk = m_bOk && iBytes <= m_iLeft;
        return m_bOk;
    }
    void skip(qint64 iBytes)
    {
        // Does no check of its own; a successful need() for the same number of bytes has to come
        // first.
        m_p += iBytes;
        m_iLeft -= iBytes;
    }
    const uchar* m_p;
    qint64 m_iLeft;
    bool m_bOk = true;
};
} // namespace

// Fills the value lists of an existing item and leaves its name and type as they are. A wrong
// magic number leaves the item untouched, but a failure further on leaves it partly filled, so the
// caller must not use it after false.
bool ItemData::deserialize(const QByteArray& aData, ItemData* pItem)
{
    ItemReader aReader(aData);
    if (aReader.u32() != ITEM_MAGIC || !aReader.ok())
        return false;
    pItem->listText.clear();
    const quint32 uTexts = aReader.u32();
    // Each text takes at least the 4 bytes of its length, each number below exactly 8.
    if (!aReader.count(uTexts, 4))
        return false;
    pItem->listText.reserve(static_cast<int>(uTexts));
    for (quint32 i = 0; i < uTexts && aReader.ok(); ++i)
        pItem->listText.append(aReader.text());
    pItem->listNumbers.clear();
    const quint32 uNumbers = aReader.u32();
    if (!aReader.count(uNumbers, 8))
        return false;
    pItem->listNumbers.reserve(static_cast<int>(uNumbers));
    for (quint32 i = 0; i < uNumbers; ++i)
        pItem->listNumbers.append(aReader.number());
    qint32 iCount = aReader.i32();
    // A rough bound is enough here: a date takes 30 bytes (seven numbers of 4 and two flags), so a
    // genuine count is far below the blob's size. Nothing is reserved from it, and the loop stops
    // at the first failed read.
    if (!aReader.ok() || iCount < 0 || iCount > aData.size())
        return false;
    pItem->listDates.clear();
    for (qint32 i = 0; i < iCount && aReader.ok(); ++i)
    {
        DateTimeValue aDate;
        aDate.iYear = aReader.i32();
        aDate.iMonth = aReader.i32();
        aDate.iDay = aReader.i32();
        aDate.iHour = aReader.i32();
        aDate.iMinute = aReader.i32();
        aDate.iSecond = aReader.i32();
        aDate.iHundredth = aReader.i32();
        aDate.bHasDate = aReader.boolean();
        aDate.bHasTime = aReader.boolean();
        pItem->listDates << aDate;
    }
    iCount = aReader.i32();
    if (!aReader.ok() || iCount < 0 || iCount > aData.size())
        return false;
    pItem->listRuns.clear();
    for (qint32 i = 0; i < iCount && aReader.ok(); ++i)
    {
        RtRun aRun;
        aRun.eKind = aReader.i32();
        aRun.strText = aReader.text();
        aRun.bStyled = aReader.boolean();
        aRun.strAttachment = aReader.text();
        aRun.iGraphicType = aReader.i32();
        aRun.aGraphic = aReader.bytes();
        pItem->listRuns << aRun;
    }
    pItem->aRaw = aReader.bytes();
    return aReader.ok();
}

int ItemData::valueSize() const
{
    switch (uType)
    {
    case LNITEMTYPE_TEXT:
        // Counts UTF-8 bytes plus two for each entry: "ab" and "ü" give 2 + 2 + 4 = 8. An empty
        // list is 0, while a list with one empty text is 2.
        return listText.isEmpty() ? 0 : listText.join(QString()).toUtf8().size() + 2 * listText.size();
    case LNITEMTYPE_NUMBERS:
        return 8 * listNumbers.size();
    case LNITEMTYPE_DATETIMES:
        return 8 * listDates.size();
    case LNITEMTYPE_RICHTEXT:
    {
        int iSize = 0;
        // Each run counts 8 bytes on top of its text, attachment name and graphic, so even an
        // empty run adds to the size.
        for (const RtRun& rRun : listRuns)
            iSize += 8 + rRun.strText.toUtf8().size() + rRun.strAttachment.toUtf8().size() + rRun.aGraphic.size();
        return iSize;
    }
    default:
        return aRaw.size();
    }
}

QStringList ItemData::asTexts() const
{
    QStringList listResult;
    switch (uType)
    {
    case LNITEMTYPE_TEXT:
        return listText;
    case LNITEMTYPE_NUMBERS:
        // Fifteen significant digits hide the binary rounding: 0.1 comes out as "0.1", and 42 as
        // "42" without decimals.
        for (double f : listNumbers)
            listResult << QString::number(f, 'g', 15);
        return listResult;
    case LNITEMTYPE_DATETIMES:
        for (const DateTimeValue& rDate : listDates)
            listResult << rDate.text();
        return listResult;
    case LNITEMTYPE_RICHTEXT:
        // Gives exactly one entry, even when the rich text has no text run and the entry is empty.
        return QStringList(plainText());
    default:
        return listResult;
    }
}

QString ItemData::plainText() const
{
    QString strText;
    // Text runs are joined with nothing in between; runs of another kind leave no trace in the
    // result.
    for (const RtRun& rRun : listRuns)
        if (rRun.eKind == RtRun::RUN_TEXT)
            strText += rRun.strText;
    return strText;
}

// ---------------------------------------------------------------- objects
LiveObject::LiveObject(const std::shared_ptr<SessionImpl>& pOwner) : pSession(pOwner)
{
    // An object without a session still counts in the total. The destructor tests the same
    // pointer, so pSession must not be changed in between or the two counts drift apart.
    if (pSession)
        ++pSession->iLiveObjects;
    ++control().iTotalLiveObjects;
}

LiveObject::~LiveObject()
{
    if (pSession)
        --pSession->iLiveObjects;
    --control().iTotalLiveObjects;
}

LNSTATUS SessionImpl::usable() const
{
    // Tested first, so that a session that has ended reports this and not that it was never
    // initialised.
    if (bTerminated)
        return LNERR_SESSION_TERMINATED;
    return bInitialized ? LNNOERROR : LNERR_NOT_INITIALIZED;
}

namespace
{
// "CN=Alpha/O=Tarvik" and "Alpha/Tarvik" name the same server.
QString abbreviated(const QString& strName)
{
    QStringList listParts = strName.trimmed().split(QLatin1Char('/'));
    // Cuts each part up to its first equals sign and trims it: " CN=Alpha / O=Tarvik" becomes
    // "Alpha/Tarvik". Case is kept, so callers compare without regard to it.
    for (QString& rPart : listParts)
    {
        const int iEquals = rPart.indexOf(QLatin1Char('='));
        if (iEquals >= 0)
            rPart = rPart.mid(iEquals + 1);
        rPart = rPart.trimmed();
    }
    return listParts.join(QLatin1Char('/'));
}
} // namespace

// The first matching entry wins. The pointer leads into listServers and holds only as long as that
// list is not changed.
const ServerEntry* SessionImpl::findServer(const QString& strServer) const
{
    const QString strWanted = abbreviated(strServer);
    for (const ServerEntry& rEntry : listServers)
        if (abbreviated(rEntry.strName).compare(strWanted, Qt::CaseInsensitive) == 0)
            return &rEntry;
    return nullptr;
}

QString SessionImpl::iniValue(const QString& strKey) const
{
    // Keys and values are two lists matched by index. value() yields a null text if the value list
    // is shorter, and for a repeated key the first one counts.
    for (int i = 0; i < listIniKeys.size(); ++i)
        if (listIniKeys[i].compare(strKey, Qt::CaseInsensitive) == 0)
            return listIniValues.value(i);
    return QString();
}

std::shared_ptr<ItemData> NoteImpl::findItem(const QString& strName) const
{
    // Names of another length never match: most of a note's items are
    // passed over without the case-folding compare.
    for (const auto& pItem : listItems)
        if (!pItem->bDeleted && pItem->strName.size() == strName.size() &&
            pItem->strName.compare(strName, Qt::CaseInsensitive) == 0)
            return pItem;
    return nullptr;
}

void NoteImpl::removeItem(const QString& strName)
{
    for (auto it = listItems.begin(); it != listItems.end();)
    {
        // Takes out every item of this name, not just the first. The flag is set before the erase
        // because the items are shared: whoever still holds one can see that it no longer belongs
        // to the note.
        if ((*it)->strName.compare(strName, Qt::CaseInsensitive) == 0)
        {
            (*it)->bDeleted = true;
            it = listItems.erase(it);
        }
        else
            ++it;
    }
}

std::shared_ptr<AttachmentData> NoteImpl::findAttachment(const QString& strName) const
{
    for (const auto& pAttachment : listAttachments)
        if (pAttachment->strName.compare(strName, Qt::CaseInsensitive) == 0)
            return pAttachment;
    return nullptr;
}

LNSTATUS NoteImpl::open()
{
    if (bOpen)
        return LNNOERROR;
    // Only a note with a database and a positive ID has something to load; any other is simply
    // marked open with the items it holds in memory.
    if (pDb && iNoteID > 0)
    {
        if (!pDb->isOpen())
            return LNERR_NOT_OPEN;
        const LNSTATUS uStatus = NotesStore::loadNote(pDb->pSqlite, this);
        if (uStatus)
            return uStatus;
    }
    // Set only after the load has succeeded, so a failed open can be tried again.
    bOpen = true;
    return LNNOERROR;
}

void NoteImpl::close()
{
    // A note that was never saved has nothing on disk to reload: keep it.
    if (!pDb || iNoteID <= 0)
    {
        bOpen = false;
        return;
    }
    bOpen = false;
    // The next open() reads the note from the file again, so changes that were not saved are lost
    // here.
    listItems.clear();
    listAttachments.clear();
    listRemovedAttachments.clear();
}

LNSTATUS NoteImpl::loadAttachmentData(AttachmentData* pAttachment) const
{
    // A new attachment has its bytes in memory only; asking the file for them would fail.
    if (pAttachment->bLoaded || pAttachment->bNew)
        return LNNOERROR;
    if (!pDb || !pDb->isOpen() || iNoteID <= 0)
        return LNERR_NOT_OPEN;
    const LNSTATUS uStatus = NotesStore::loadAttachment(pDb->pSqlite, iNoteID, pAttachment->strName, &pAttachment->aData);
    // After a failure the flag stays off, and the next request reads the file again.
    if (uStatus == LNNOERROR)
        pAttachment->bLoaded = true;
    return uStatus;
}

DbImpl::~DbImpl()
{
    releaseDbHandle(this);
    close();
}

bool isDatabaseFile(const QString& strFileName)
{
    // Accepts three-letter suffixes that begin with "ns", and "ntf", in upper or lower case:
    // "a.NSF" and "a.ns4" pass, "a.ns" and "a.nsfx" do not. The old formats therefore pass as well
    // and need isOldFormatDatabaseFile() to be told apart.
    const QString strSuffix = QFileInfo(strFileName).suffix().toLower();
    return (strSuffix.size() == 3 && strSuffix.startsWith(QLatin1String("ns"))) || strSuffix == QLatin1String("ntf");
}

bool isOldFormatDatabaseFile(const QString& strFileName)
{
    const QString strSuffix = QFileInfo(strFileName).suffix().toLower();
    return strSuffix == QLatin1String("ns2") || strSuffix == QLatin1String("ns3") || strSuffix == QLatin1String("ns4");
}

bool isDatabaseLink(const QString& strFileName)
{
    return QFileInfo(strFileName).suffix().compare(QLatin1String("ndl"), Qt::CaseInsensitive) == 0;
}

namespace
{
bool replicaMatches(const QString& strFile, const TIMEDATE& rWanted)
{
    sqlite3* pSqlite = nullptr;
    // A file that cannot be opened counts as no match, so one unreadable file does not end the
    // search.
    if (NotesStore::openFile(strFile, &pSqlite) != LNNOERROR)
        return false;
    const TIMEDATE aReplica = NotesStore::replicaId(pSqlite);
    NotesStore::closeFile(pSqlite);
    return aReplica.Words[0] == rWanted.Words[0] && aReplica.Words[1] == rWanted.Words[1];
}

// The database of a replica ID below a directory; empty when none.
QString findReplica(const QString& strDirectory, const TIMEDATE& rWanted, int iDepth = 0)
{
    // Bounds the recursion: the start directory is depth 0, and directories nested deeper than 16
    // are not searched.
    if (iDepth > 16)
        return QString();
    const QDir aDir(strDirectory);
    // Sorted by name, so that with several replicas of one ID the same file is found each time.
    const QFileInfoList listFiles = aDir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& rInfo : listFiles)
    {
        if (rInfo.isFile() && isDatabaseFile(rInfo.fileName()) &&
            replicaMatches(rInfo.absoluteFilePath(), rWanted))
            return rInfo.absoluteFilePath();
    }
    // Sub-directories come after all files of this directory, so the replica nearest the top of a
    // branch wins. Symbolic links are passed over, as one that points upwards would lead the
    // search round in a circle.
    for (const QFileInfo& rInfo : listFiles)
        if (rInfo.isDir() && !rInfo.isSymLink())
        {
            const QString strFound = findReplica(rInfo.absoluteFilePath(), rWanted, iDepth + 1);
            if (!strFound.isEmpty())
                return strFound;
        }
    return QString();
}
} // namespace

LNSTATUS DbImpl::open()
{
    if (!pSession)
        return LNERR_NOT_INITIALIZED;
    LNSTATUS uStatus = pSession->usable();
    if (uStatus)
        return uStatus;
    if (isOpen())
        return LNNOERROR;
    QString strResolved;
    if (bByReplica)
    {
        QString strRoot;
        // Only the root directory is wanted here, hence the null file pointer.
        uStatus = resolvePath(*pSession, strServer, QString(), nullptr, &strRoot);
        if (uStatus)
            return uStatus;
        strResolved = findReplica(strRoot, aReplicaWanted);
        if (strResolved.isEmpty())
            return LNERR_FILE_DOES_NOT_EXIST;
    }
    else
    {
        uStatus = resolveDatabase(*pSession, strServer, strPathArgument, &strResolved);
        if (uStatus)
            return uStatus;
    }
    sqlite3* pOpened = nullptr;
    uStatus = NotesStore::openFile(strResolved, &pOpened);
    if (uStatus)
        return uStatus;
    // Local access protection: a user the access list gives no access is refused.
    int iFlags = 0;
    // Checked on a local pointer, before the members are set: a refused open closes the connection
    // and leaves this object as it was.
    if (NotesCore::accessLevel(pOpened, pSession->strUserName, &iFlags) <= LNACCESS_NONE)
    {
        NotesStore::closeFile(pOpened);
        return LNERR_NOT_AUTHORIZED;
    }
    pSqlite = pOpened;
    strFile = strResolved;
    return LNNOERROR;
}

int accessLevel(sqlite3* pSqlite, const QString& strUser, int* piFlags)
{
    const auto listEntries = NotesStore::aclEntries(pSqlite);
    *piFlags = 0;
    // A database without any access entries is open to everyone, with full rights.
    if (listEntries.empty())
        return LNACCESS_MANAGER;
    const QString strWanted = abbreviated(strUser);
    for (const auto& rEntry : listEntries)
        if (abbreviated(rEntry.strName).compare(strWanted, Qt::CaseInsensitive) == 0)
        {
            *piFlags = rEntry.iFlags;
            return rEntry.iLevel;
        }
    // Runs only when no entry names the user, so a personal entry wins over "-Default-" wherever
    // it stands in the list, even if it grants less.
    for (const auto& rEntry : listEntries)
        if (rEntry.strName.compare(QLatin1String("-Default-"), Qt::CaseInsensitive) == 0)
        {
            *piFlags = rEntry.iFlags;
            return rEntry.iLevel;
        }
    return LNACCESS_NONE;
}

int DbImpl::accessLevel(int* piFlags) const
{
    *piFlags = 0;
    if (!pSqlite)
        return LNACCESS_NONE;
    return NotesCore::accessLevel(pSqlite, pSession ? pSession->strUserName : QString(), piFlags);
}

LNSTATUS DbImpl::maySaveDocument(bool bNewDocument) const
{
    int iFlags = 0;
    const int iLevel = accessLevel(&iFlags);
    // Reader is tested by equality because the depositor, who ranks below, may still add new
    // documents and is dealt with next.
    if (iLevel <= LNACCESS_NONE || iLevel == LNACCESS_READER)
        return LNERR_NOT_AUTHORIZED_TO_SAVE;
    if (iLevel == LNACCESS_DEPOSITOR)
        return bNewDocument ? LNNOERROR : LNERR_NOT_AUTHORIZED_TO_EDIT;
    // The flag matters for authors alone; from editor upwards it does not keep anyone from
    // creating documents.
    if (iLevel == LNACCESS_AUTHOR && bNewDocument && (iFlags & LNACCESSFLAG_NO_CREATE_DOCUMENTS))
        return LNERR_NOT_AUTHORIZED_TO_CREATE;
    return LNNOERROR;
}

LNSTATUS DbImpl::mayDeleteDocument() const
{
    int iFlags = 0;
    const int iLevel = accessLevel(&iFlags);
    // Unlike the flag for creating, this one holds at any level, so even a manager can be kept
    // from deleting.
    if (iLevel < LNACCESS_AUTHOR || (iFlags & LNACCESSFLAG_NO_DELETE_DOCUMENTS))
        return LNERR_NOT_AUTHORIZED_TO_DELETE;
    return LNNOERROR;
}

void DbImpl::close()
{
    // The kept views belong to this connection: its data version means
    // nothing to the next one.
    mapViewIndexes.clear();
    if (pSqlite)
        NotesStore::closeFile(pSqlite);
    // Lets close() be called twice, as happens when the destructor follows an explicit close.
    pSqlite = nullptr;
}

// Turns a server name and a path into a file name, the server's directory, or both; either pointer
// may be null. The directory is checked to exist, the file is not. The directory is stored before
// the path is examined, so it is filled in even when the path is then refused.
LNSTATUS resolvePath(const SessionImpl& rSession, const QString& strServer, const QString& strPath, QString* pstrFile,
                     QString* pstrDirectory)
{
    QString strRoot;
    if (strServer.trimmed().isEmpty() || strServer.trimmed().compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
        strRoot = rSession.strDataDirectory;
    else
    {
        const ServerEntry* pEntry = rSession.findServer(strServer);
        if (!pEntry)
            return LNERR_SERVER_NOT_FOUND;
        strRoot = pEntry->strDirectory;
    }
    if (!QFileInfo(strRoot).isDir())
        return strServer.trimmed().isEmpty() ? LNERR_NO_DATA_DIRECTORY : LNERR_SERVER_NOT_CONNECTED;
    if (pstrDirectory)
        *pstrDirectory = QDir(strRoot).absolutePath();
    if (!pstrFile)
        return LNNOERROR;
    QString strRelative = strPath.trimmed();
    // Has to come before the tests below, which split paths at forward slashes only.
    strRelative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool bLocal = strServer.trimmed().isEmpty();
    if (QDir::isAbsolutePath(strRelative))
    {
        // A local database may lie anywhere; a server serves only its own directory.
        if (bLocal)
        {
            *pstrFile = QDir::cleanPath(strRelative);
            return LNNOERROR;
        }
        const QString strClean = QDir::cleanPath(strRelative);
        const QString strRootClean = QDir::cleanPath(QDir(strRoot).absolutePath());
        // The added slash makes the comparison end at a directory name: with the root /srv/alpha,
        // the file /srv/alpha2/a.nsf is refused. cleanPath() has already worked out any ".."
        // parts.
        if (!strClean.startsWith(strRootClean + QLatin1Char('/')))
            return LNERR_INVALID_PATH;
        *pstrFile = strClean;
        return LNNOERROR;
    }
    const QString strJoined = QDir::cleanPath(QDir(strRoot).absolutePath() + QLatin1Char('/') + strRelative);
    const QString strRootClean = QDir::cleanPath(QDir(strRoot).absolutePath());
    // Below /srv/alpha, "mail/../../x.nsf" cleans to /srv/x.nsf and is refused. The root itself is
    // allowed, which is what an empty path resolves to.
    if (!bLocal && strJoined != strRootClean && !strJoined.startsWith(strRootClean + QLatin1Char('/')))
        return LNERR_INVALID_PATH;
    *pstrFile = strJoined;
    return LNNOERROR;
}

namespace
{
// The database a link stands for; the link's own text never leaves the
// directory of its server.
LNSTATUS followLink(const SessionImpl& rSession, const QString& strServer, QString* pstrFile)
{
    // The parameter serves both ways: it names the link file on entry and the database on success.
    // On an error it still holds the link.
    QFile aLink(*pstrFile);
    if (!aLink.open(QIODevice::ReadOnly | QIODevice::Text))
        return LNERR_FILE_DOES_NOT_EXIST;
    const QString strTarget = QString::fromUtf8(aLink.readLine(1024)).trimmed();
    // A link to another link is refused, so links cannot form a chain or a circle.
    if (strTarget.isEmpty() || isDatabaseLink(strTarget) || QDir::isAbsolutePath(strTarget))
        return LNERR_FILE_DOES_NOT_EXIST;
    QString strRoot;
    if (LNSTATUS uStatus = resolvePath(rSession, strServer, QString(), nullptr, &strRoot))
        return uStatus;
    const QString strJoined = QDir::cleanPath(strRoot + QLatin1Char('/') + strTarget);
    if (!strJoined.startsWith(QDir::cleanPath(strRoot) + QLatin1Char('/')))
        return LNERR_INVALID_PATH;
    *pstrFile = strJoined;
    return LNNOERROR;
}
} // namespace

LNSTATUS resolveDatabase(const SessionImpl& rSession, const QString& strServer, const QString& strPath,
                         QString* pstrFile)
{
    if (LNSTATUS uStatus = resolvePath(rSession, strServer, strPath, pstrFile))
        return uStatus;
    // A link name with no such file behind it is passed on unchanged and left to the caller's open
    // to report. The target of a followed link is not checked to exist either.
    if (isDatabaseLink(*pstrFile) && QFileInfo(*pstrFile).isFile())
        return followLink(rSession, strServer, pstrFile);
    return LNNOERROR;
}

QString newUnid()
{
    // Id128 leaves out braces and hyphens, which makes 32 upper-case hexadecimal digits.
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

TIMEDATE newReplicaId()
{
    TIMEDATE aReplica;
    // Both words are random and carry no date, although the type is a TIMEDATE; the ID is only
    // good for comparing.
    aReplica.Words[0] = QRandomGenerator::global()->generate();
    aReplica.Words[1] = QRandomGenerator::global()->generate();
    return aReplica;
}

QString errorText(LNSTATUS uStatus)
{
    switch (uStatus)
    {
    case LNNOERROR: return QStringLiteral("No error");
    case LNWARN_NOT_FOUND: return QStringLiteral("Entry not found");
    case LNERR_UNDELETED_OBJECTS: return QStringLiteral("Objects were still in use when the session ended");
    case LNWARN_MORE_TEXT: return QStringLiteral("More text follows");
    case LNERR_OBJECT_NOT_FOUND: return QStringLiteral("Object not found");
    case LNERR_NO_ENTRY_AT_POSITION: return QStringLiteral("No entry at this position");
    case LNERR_NO_CD_RECORDS: return QStringLiteral("The object holds no composite data");
    case LNERR_NOT_INITIALIZED: return QStringLiteral("The session is not initialized");
    case LNERR_NOTES_INI: return QStringLiteral("The notes.ini file could not be read");
    case LNERR_NO_DATA_DIRECTORY: return QStringLiteral("The data directory is not set or does not exist");
    case LNERR_NULL_OBJECT: return QStringLiteral("The object is null");
    case LNERR_NOT_OPEN: return QStringLiteral("The object is not open");
    case LNERR_INVALID_ARGUMENT: return QStringLiteral("Invalid argument");
    case LNERR_WRONG_ITEM_TYPE: return QStringLiteral("The item is of another type");
    case LNERR_FORMULA_SYNTAX: return QStringLiteral("Formula syntax error");
    case LNERR_DATABASE_IO: return QStringLiteral("The database file could not be read or written");
    case LNERR_ATTACHMENT_EXISTS: return QStringLiteral("An attachment of this name exists already");
    case LNERR_FILE_READ: return QStringLiteral("The file could not be read");
    case LNERR_FILE_WRITE: return QStringLiteral("The file could not be written");
    case LNERR_UNSUPPORTED_IMPORT: return QStringLiteral("The file format cannot be imported");
    case LNERR_NO_OUTBOX: return QStringLiteral("No mail outbox is configured");
    case LNERR_INVALID_PATH: return QStringLiteral("The path is not valid on this server");
    case LNERR_SESSION_TERMINATED: return QStringLiteral("The session has been terminated");
    case LNERR_DATABASE_EXISTS: return QStringLiteral("The database exists already");
    case LNERR_NOT_A_DOCUMENT: return QStringLiteral("The note is not a document");
    case LNERR_READ_ONLY: return QStringLiteral("The database is read-only");
    case LNERR_CD_RECORDS_UNREADABLE: return QStringLiteral("The composite data cannot be read");
    case LNERR_NOT_AUTHORIZED_TO_SAVE: return QStringLiteral("You are not authorized to save documents in this database");
    case LNERR_NOT_AUTHORIZED_TO_EDIT: return QStringLiteral("You are not authorized to change stored documents in this database");
    case LNERR_NOT_AUTHORIZED_TO_CREATE: return QStringLiteral("You are not authorized to create documents in this database");
    case LNERR_NOT_AUTHORIZED_TO_DELETE: return QStringLiteral("You are not authorized to delete documents from this database");
    case LNERR_NOT_A_DATABASE: return QStringLiteral("The file is not a Notes database");
    case LNERR_DATABASE_DAMAGED: return QStringLiteral("The database file is damaged");
    case LNERR_FOREIGN_DATABASE: return QStringLiteral("The file is a database of another kind: its tables are not those of a Notes database");
    case LNERR_UNREADABLE_VALUES: return QStringLiteral("None of the values stored in the database can be read");
    case LNERR_TOO_MANY_NOTES: return QStringLiteral("The database holds more notes or items than a database can; reading was stopped");
    case LNERR_FILE_DOES_NOT_EXIST: return QStringLiteral("File does not exist");
    case LNERR_INVALID_NSF_VERSION: return QStringLiteral("Unknown or invalid database version");
    case LNERR_NOT_AUTHORIZED: return QStringLiteral("You are not authorized to access the database");
    case LNERR_SERVER_NOT_FOUND: return QStringLiteral("Server not known");
    case LNERR_SERVER_NOT_CONNECTED: return QStringLiteral("Server not reachable");
    case LNERR_OPERATION_CANCELLED: return QStringLiteral("Operation cancelled");
    case LNERR_DESIGN_NOT_FOUND: return QStringLiteral("Design note not found");
    case LNERR_INVALID_HANDLE: return QStringLiteral("Invalid handle");
    case LNERR_BITMAP_INVALID: return QStringLiteral("Invalid or corrupted bitmap record");
    case LNERR_NO_OBJECT: return QStringLiteral("The item holds no object");
    case LNERR_BUFFER_TOO_SMALL: return QStringLiteral("The buffer is too small");
    // A status without an entry above still gives a usable message with its number, so a new code
    // works before its text is added.
    default: return QStringLiteral("No text for status %1").arg(uStatus);
    }
}
} // namespace NotesCore
