// Notes text to and from Unicode, and single items of a view entry or a
// document read as text, lists or dates.

#include "DBInterfaces/NSF/NotesInterface.h"

#include "log4cxx/LogMacros.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{
// "Lotus Notes error code: ..." as the item readers and the converters word it.
QString lotusCodeText(LNSTATUS uStatus)
{
    // One arg() call for both values, so a '%' in the Notes text stays as it is.
    return QStringLiteral("Lotus Notes error code: %1, which means: %2")
        .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus));
}

// The item's values joined by the separator; false after a failure (logged).
bool readText(const LNItem& aLNItem, const LNString& rSeparator, QString* pstrText, const char* strSignature,
              int iLine)
{
    // Stands outside the try below: a status thrown while the item is taken as text passes through
    // to the catch of the calling reader. The callers therefore check for LNITEMTYPE_TEXT first
    // and keep their own catch for LNSTATUS.
    LNText aText(aLNItem);
    LNString aValue;
    LNSTATUS uStatus = LNNOERROR;
    try
    {
        // Multiple values come back as one string with the separator between them. A thrown status
        // is turned into a returned one, so a single check below covers both.
        uStatus = aText.GetText(&aValue, rSeparator);
    }
    catch (LNSTATUS uThrown)
    {
        uStatus = uThrown;
    }
    if (uStatus != LNNOERROR)
    {
        // Signature and line come from the caller, so the log names the item reader and not this
        // helper.
        logError(QStringLiteral("An LNItem could not be read. ") + lotusCodeText(uStatus), __FILE__, strSignature,
                 iLine);
        // The target text is left untouched; a caller must go by the return value.
        return false;
    }
    *pstrText = NotesInterface::getStringFromLNString(aValue);
    return true;
}
} // namespace

// Joins multiple values with ';': "Red" and "Blue" give "Red;Blue". Where the values must stay
// apart, getLNItemAsStringList is the one to use.
QString NotesInterface::getLNItemAsString(const LNItem& aLNItem)
{
    try
    {
        const LNITEMTYPE uType = aLNItem.GetType();
        // Numbers, dates and rich text are not converted: they give an empty string and a warning
        // in the log.
        if (uType != LNITEMTYPE_TEXT)
        {
            QM_LOG_WARN(QStringLiteral("Type not handled: ") + QString::number(uType));
            return QString();
        }
        QString strText;
        // A failed read returns the same empty string as an item with an empty value; only the log
        // tells them apart.
        return readText(aLNItem, ";", &strText, Q_FUNC_INFO, __LINE__) ? strText : QString();
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("An LNItem could not be read. ") + lotusCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QString();
}

// Reads the values joined by line breaks and splits them again, which takes one call to the
// library instead of one per value. This relies on the values holding no line break of their own.
QStringList NotesInterface::getLNItemAsStringList(const LNItem& aLNItem)
{
    try
    {
        const LNITEMTYPE uType = aLNItem.GetType();
        if (uType != LNITEMTYPE_TEXT)
        {
            QM_LOG_WARN(QStringLiteral("Type not handled: ") + QString::number(uType));
            return QStringList();
        }
        // An item without any value is an empty list, not one empty entry.
        if (LNText(aLNItem).GetCount() == 0)
            return QStringList();
        QString strText;
        if (!readText(aLNItem, "\n", &strText, Q_FUNC_INFO, __LINE__))
            return QStringList();
        // "a\n\nb" splits into "a", "" and "b", so positions match those in the item. An empty
        // text splits into one empty entry, which is right for an item with a single empty value;
        // the count check above keeps items without values away from here.
        return strText.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("An LNItem could not be read. ") + lotusCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QStringList();
}

// Takes the first value only. No value, no date part and a failed read all give an invalid QDate,
// so callers have to test isValid.
QDate NotesInterface::getLNItemAsDate(const LNItem& aLNItem)
{
    try
    {
        const LNITEMTYPE uType = aLNItem.GetType();
        if (uType != LNITEMTYPE_DATETIMES)
        {
            QM_LOG_WARN(QStringLiteral("Type not handled: ") + QString::number(uType));
            return QDate();
        }
        const LNDatetimes aDates(aLNItem);
        // Has to come before aDates[0], which needs at least one value.
        if (aDates.GetCount() == 0)
            return QDate();
        const LNDatetime aFirst = aDates[0];
        // A Notes date/time value may hold a time alone; year, month and day would then mean
        // nothing.
        if (!aFirst.HasDate())
            return QDate();
        return QDate(aFirst.GetYear(), aFirst.GetMonth(), aFirst.GetDay());
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("An LNItem could not be read. ") + lotusCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QDate();
}

// Reads text items itself and passes rich text on to getRichtextFieldAsString, so callers need not
// know the type of the field. An empty result may mean an empty field, a missing one or a failure;
// only the log distinguishes a failure.
QString NotesInterface::getTextField(LNDocument* pLNDocument, const QString& strFieldName)
{
    try
    {
        if (strFieldName.isEmpty())
        {
            QM_WARN_EMPTY(strFieldName);
            return QString();
        }
        const QString strField = QStringLiteral("The field '") + strFieldName + QStringLiteral("' could not be read. ");
        if (!pLNDocument || pLNDocument->IsNull())
        {
            QM_LOG_ERROR(strField + QStringLiteral("document is null."));
            return QString();
        }
        // Response documents are not read at all: the result is empty whatever the field holds.
        if (pLNDocument->IsResponse())
        {
            QM_LOG_WARN(strField + QStringLiteral("aLNDocument is response."));
            return QString();
        }
        // Opening is left to this method when the caller has not done it. The document stays open
        // afterwards, which the rich text reader relies on.
        if (!pLNDocument->IsOpen())
        {
            const LNSTATUS uStatus = pLNDocument->Open(0);
            if (uStatus != LNNOERROR)
                QM_LOG_ERROR(strField + QStringLiteral("pLNDocument could not be opened. ") + getErrorCodeText(uStatus));
        }
        const LNString aName = getLNString(strFieldName);
        // A missing field is a normal case, not a failure: empty result, nothing logged.
        if (!pLNDocument->HasItem(aName))
            return QString();
        LNItem aItem;
        const LNSTATUS uStatus = pLNDocument->GetItem(aName, &aItem);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(strField + QStringLiteral("call document.getItem() failed. ") + getErrorCodeText(uStatus));
            return QString();
        }
        switch (aItem.GetType())
        {
        case LNITEMTYPE_RICHTEXT:
            // The two readers call each other, but not in circles: each handles its own type and
            // passes on only the other's, and both look at the same item.
            return getRichtextFieldAsString(pLNDocument, strFieldName);
        case LNITEMTYPE_TEXT:
        {
            LNText aText(aItem);
            LNString aValue;
            // Same separator as in getLNItemAsString, so a field reads alike from a document and
            // from a view entry. The item is read directly here so that the log can name the
            // field.
            const LNSTATUS uTextStatus = aText.GetText(&aValue, ";");
            if (uTextStatus != LNNOERROR)
            {
                QM_LOG_ERROR(strField + QStringLiteral("lnText.GetText() failed. ") + getErrorCodeText(uTextStatus));
                return QString();
            }
            return getStringFromLNString(aValue);
        }
        default:
            QM_LOG_ERROR(strFieldName + QStringLiteral(" is not of type text or richtext"));
            return QString();
        }
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("The field '") + strFieldName + QStringLiteral("' could not be read. ") +
                     getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QString();
}

// Returns the plain text of a rich text field, put together from as many pieces as the library
// needs. Text items go back to getTextField; other types give an empty string without a log line.
QString NotesInterface::getRichtextFieldAsString(LNDocument* pLNDocument, const QString& strFieldName)
{
    try
    {
        if (strFieldName.isEmpty())
        {
            QM_WARN_EMPTY(strFieldName);
            return QString();
        }
        if (!pLNDocument || pLNDocument->IsNull())
        {
            QM_WARN_NULL(pLNDocument);
            return QString();
        }
        // Unlike getTextField this method does not open the document itself; the caller has to.
        if (!pLNDocument->IsOpen())
        {
            QM_LOG_WARN(QStringLiteral("pLNDocument is not open"));
            return QString();
        }
        const LNString aName = getLNString(strFieldName);
        if (!pLNDocument->HasItem(aName))
            return QString();
        const QString strCouldNotGet = QStringLiteral("Could not get the field '") + strFieldName + QStringLiteral("'. ");
        LNItem aItem;
        LNSTATUS uStatus = pLNDocument->GetItem(aName, &aItem);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(strCouldNotGet + getErrorCodeText(uStatus));
            return QString();
        }
        // An item marked as deleted counts as missing.
        if (aItem.IsDeleted())
            return QString();
        // Ends there: getTextField reads text items itself and comes back here only for rich text.
        if (aItem.GetType() == LNITEMTYPE_TEXT)
            return getTextField(pLNDocument, strFieldName);
        if (aItem.GetType() != LNITEMTYPE_RICHTEXT)
            return QString();
        const LNRichText aRichText(aItem);
        if (aRichText.IsEmpty())
            return QString();

        // The library hands the text out in pieces; each read goes on from
        // where the last one stopped, to the end.
        QString strText;
        LNString aPiece;
        LNRTCursor aReached;
        // A short text arrives whole with LNNOERROR and skips the loop. LNWARN_MORE_TEXT means
        // that aPiece holds only a first part and aReached marks where it stops. With three
        // pieces, two are added inside the loop and the third is still in aPiece when it ends.
        uStatus = aRichText.GetText(&aPiece, &aReached);
        while (uStatus == LNWARN_MORE_TEXT)
        {
            strText += getStringFromLNString(aPiece);
            LNRTCursor aEnd;
            // The second GetText needs both ends of its range, so the end is fetched for each
            // round.
            uStatus = aRichText.GetEndCursor(&aEnd);
            if (uStatus != LNNOERROR)
                break;
            aPiece = LNString();
            // aReached is start and result at once: it moves on with each read, and without that
            // the loop would fetch the same piece again.
            uStatus = aRichText.GetText(aReached, aEnd, &aPiece, &aReached);
        }
        if (uStatus != LNNOERROR)
        {
            // What was read is kept: a later save must not replace a long
            // text by its failing piece.
            QM_LOG_ERROR(strCouldNotGet + getErrorCodeText(uStatus));
            return strText + getStringFromLNString(aPiece);
        }
        // Adds the last piece, which came with LNNOERROR and so was not added in the loop.
        return strText + getStringFromLNString(aPiece);
    }
    catch (LNSTATUS uStatus)
    {
        // logFatalException takes an exception, while the library throws a bare number; the number
        // and its meaning are wrapped so that both reach the log.
        logFatalException(std::runtime_error(getErrorCodeText(uStatus).toStdString()),
                          QStringLiteral("Could not get or read the field ") + strFieldName,
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, QStringLiteral("Could not get or read the field ") + strFieldName, __FILE__,
                          Q_FUNC_INFO, __LINE__);
    }
    return QString();
}

namespace
{
// Printable 7-bit text reads the same in every character set of the client
// (LMBCS, Unicode and the platform's): it needs no translation call, and
// field names and most values are such text.
bool isPrintableAscii(const char* p, int iLength)
{
    // The cast keeps a byte such as 0xE4 at 228; as a signed char it would be negative. Tabs, line
    // breaks and zero bytes count as not printable and leave the text to the translation.
    for (int i = 0; i < iLength; ++i)
        if (static_cast<unsigned char>(p[i]) < 0x20 || static_cast<unsigned char>(p[i]) > 0x7E)
            return false;
    // Also true for an empty text, so both callers test for emptiness themselves.
    return true;
}

bool isPrintableAscii(const QString& strText)
{
    // Works on UTF-16 units. Both halves of a surrogate pair lie above 0x7E, so characters outside
    // the basic plane are refused without special care.
    for (const QChar c : strText)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}
} // namespace

// Tries three ways in turn: printable ASCII is taken over byte by byte, other text is translated
// to UTF-16, and if that fails the platform's own text is used. Several values joined with '\n'
// take the second way, because the line break is not printable.
QString NotesInterface::getStringFromLNString(const LNString& rLNString)
{
    try
    {
        const int iBytes = static_cast<int>(rLNString.GetByteLength());
        if (iBytes > 0 && isPrintableAscii(rLNString.GetPlatformTextPtr(), iBytes))
            return QString::fromLatin1(rLNString.GetPlatformTextPtr(), iBytes);
        const LNINT iCharacters = rLNString.GetCharacterCount();
        if (iCharacters <= 0)
            return QString();
        // Up to two UTF-16 units per character and a terminator of one unit.
        std::vector<char16_t> aBuffer(static_cast<size_t>(iCharacters) * 2 + 1, u'\0');
        LNSTATUS uStatus = LNNOERROR;
        try
        {
            // The size is given in bytes, not units: 5 characters make a buffer of 5 * 2 + 1 = 11
            // units, that is 22 bytes.
            uStatus = LNStringTranslate(rLNString, LNCHARSET_UNICODE, static_cast<LNINT>(aBuffer.size() * 2),
                                        reinterpret_cast<char*>(aBuffer.data()));
        }
        catch (LNSTATUS uThrown)
        {
            uStatus = uThrown;
        }
        if (uStatus != LNNOERROR)
        {
            // The platform's character set may lack some characters, but a partly readable text is
            // returned rather than none.
            const QString strText = QString::fromLocal8Bit(rLNString.GetPlatformTextPtr());
            QM_LOG_WARN(QStringLiteral("LNString could not be converted to QString: ") + strText);
            return strText;
        }
        // fromUtf16 without a length reads up to a zero unit; this one stops it inside the buffer
        // even when the translation fills it completely.
        aBuffer.back() = u'\0';
        return QString::fromUtf16(aBuffer.data());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QString();
}

// The counterpart of getStringFromLNString, with the same short cut for printable ASCII. Paths,
// server names, field names and mail texts all pass through here on their way to the library.
LNString NotesInterface::getLNString(const QString& strText)
{
    try
    {
        // Empty text is kept out of the short cut and goes through the translation like text with
        // other characters.
        if (!strText.isEmpty() && isPrintableAscii(strText))
        {
            const QByteArray aLatin1 = strText.toLatin1();
            return LNString(aLatin1.constData(), aLatin1.size());
        }
        LNString aResult;
        LNSTATUS uStatus = LNNOERROR;
        try
        {
            // utf16() gives a zero-terminated text that belongs to strText and stays valid for
            // this call, so no length is passed.
            uStatus = LNStringTranslate(strText.utf16(), LNCHARSET_UNICODE, &aResult);
        }
        catch (LNSTATUS uThrown)
        {
            uStatus = uThrown;
        }
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(QStringLiteral("QString could not be converted to LNString: ") + strText + QStringLiteral(". ") +
                        lotusCodeText(uStatus));
            // A failed conversion looks like an empty text to the caller; the warning in the log
            // is the only sign of it.
            return LNString();
        }
        return aResult;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return LNString();
}

QString NotesInterface::getStringFromLMBCS(const char* pszLMBCS)
{
    QM_GUARD_BEGIN
    if (!pszLMBCS)
    {
        QM_WARN_NULL(pszLMBCS);
        return QString();
    }
    using TRANSLATE_FUNCTION = WORD (*)(WORD, const char*, WORD, char*, WORD);
    // Fetched by ordinal on each call and called through a plain pointer, so the compiler cannot
    // check the signature: TRANSLATE_FUNCTION has to match the library's function exactly.
    const auto pTranslate = reinterpret_cast<TRANSLATE_FUNCTION>(NotesC_GetProcByOrdinal(NOTESC_ORDINAL_TRANSLATE));
    if (!pTranslate)
    {
        QM_LOG_ERROR(QStringLiteral("The IBM Notes text translation could not be loaded."));
        return QString();
    }
    // The function takes its lengths as WORD, so neither input nor output may exceed 65535 bytes;
    // without the limits the casts below would cut off the high bits.
    const size_t uMaximum = std::numeric_limits<WORD>::max();
    const size_t uInput = std::min(std::strlen(pszLMBCS), uMaximum);
    if (uInput == 0)
        return QString();
    // Room for the whole text: a character grows to at most three UTF-8
    // bytes, plus the terminator. A fixed buffer would cut long titles,
    // possibly inside a character.
    const size_t uOutput = std::min(uInput * 3 + 1, uMaximum);
    std::vector<char> aBuffer(uOutput, '\0');
    const WORD wWritten = pTranslate(NOTESC_TRANSLATE_LMBCS_TO_UTF8, pszLMBCS, static_cast<WORD>(uInput),
                                     aBuffer.data(), static_cast<WORD>(uOutput));
    // The length is passed explicitly and held to one less than the buffer, 60 in the example of
    // 20 bytes, so that a larger count reported by the function never reads past the end.
    return QString::fromUtf8(aBuffer.data(), std::min<int>(wWritten, static_cast<int>(uOutput) - 1));
    QM_GUARD_END(QString())
}
