/*
 * Reads the lines of one vCard into fields and owned records for addresses, telephones and
 * e-mails. loadValues joins continued lines into whole properties, splitVCFLine cuts each into
 * name, parameters and decoded values, and processProperty stores them, passing names with X- on
 * to processXProperty. The properties are handled in file order, and some depend on earlier ones,
 * such as the Notes flag that selects the address layout. The getters afterwards filter and format
 * what was stored.
 */
#include "VCFiles/VCFObject.h"

#include "Functions/Functions.h"
#include "VCFiles/VCFAddress.h"
#include "VCFiles/VCFEMailAddress.h"
#include "VCFiles/VCFTelephone.h"
#include "log4cxx/LogMacros.h"

#include <QTextCodec>

namespace
{
const QChar cQuote = QLatin1Char('"');
const QChar cBackslash = QLatin1Char('\\');

// The first c outside double quotes: vCard 4 quotes parameter values that
// hold ':' or ';' (GEO="geo:12.3,4.5").
int indexOfUnquoted(const QString& strText, QChar c)
{
    // Each quote switches the state, and a quote that is never closed hides the rest of the text.
    // In GEO="geo:1,2":x the colon found is the one after the closing quote.
    bool bInQuotes = false;
    for (int i = 0; i < strText.size(); ++i)
    {
        const QChar cAt = strText.at(i);
        if (cAt == cQuote)
            bInQuotes = !bInQuotes;
        else if (cAt == c && !bInQuotes)
            return i;
    }
    return -1;
}

// Gives one part more than there are separators, and a single empty part for an empty text.
// splitVCFLine relies on this when it takes the first part as the name.
QStringList splitUnquoted(const QString& strText, QChar cSeparator)
{
    QStringList strListParts;
    bool bInQuotes = false;
    int iStart = 0;
    for (int i = 0; i < strText.size(); ++i)
    {
        const QChar cAt = strText.at(i);
        if (cAt == cQuote)
            bInQuotes = !bInQuotes;
        else if (cAt == cSeparator && !bInQuotes)
        {
            strListParts << strText.mid(iStart, i - iStart);
            iStart = i + 1;
        }
    }
    strListParts << strText.mid(iStart);
    return strListParts;
}

// Splits at separators that no backslash escapes; the escapes stay in the
// parts, so that a later split or the unescaping still sees them.
QStringList splitUnescaped(const QString& strText, QChar cSeparator)
{
    QStringList strListParts;
    int iStart = 0;
    for (int i = 0; i < strText.size(); ++i)
    {
        const QChar cAt = strText.at(i);
        // Skips the character after the backslash, whatever it is: a\;b;c gives a\;b and c, while
        // two backslashes before a semicolon are a pair and the semicolon splits. A backslash at
        // the very end just ends the loop.
        if (cAt == cBackslash)
            ++i;
        else if (cAt == cSeparator)
        {
            strListParts << strText.mid(iStart, i - iStart);
            iStart = i + 1;
        }
    }
    strListParts << strText.mid(iStart);
    return strListParts;
}

// "\n" and "\N" are line feeds; "\\", "\,", "\;" and "\:" the character
// itself. Any other backslash is kept as written (Windows paths in notes).
QString unescape(const QString& strText)
{
    // Most texts have no backslash and are returned unchanged, without building a new string.
    if (!strText.contains(cBackslash))
        return strText;
    QString strResult;
    strResult.reserve(strText.size());
    for (int i = 0; i < strText.size(); ++i)
    {
        const QChar cAt = strText.at(i);
        // A backslash with nothing after it has no partner to escape and is kept.
        if (cAt != cBackslash || i + 1 >= strText.size())
        {
            strResult += cAt;
            continue;
        }
        const QChar cNext = strText.at(i + 1);
        if (cNext == QLatin1Char('n') || cNext == QLatin1Char('N'))
            strResult += QLatin1Char('\n');
        else if (cNext == cBackslash || cNext == QLatin1Char(',') || cNext == QLatin1Char(';') ||
                 cNext == QLatin1Char(':'))
            strResult += cNext;
        else
        {
            strResult += cAt;
            strResult += cNext;
        }
        // The partner has been used up. Without this step two backslashes followed by n would give
        // a backslash and a line feed instead of a backslash and the letter n.
        ++i;
    }
    return strResult;
}

// Accepts both cases, and -1 marks a character that is no hex digit; decodeQuotedPrintable uses
// that to recognise a broken sequence.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Quoted-printable to bytes. Characters that are not encoded go in as UTF-8,
// the encoding the file was read with; a broken "=" sequence stays as written.
QByteArray decodeQuotedPrintable(const QString& strText)
{
    // The result is bytes and not text, because one character may take several sequences: =C3=BC
    // is a single letter in UTF-8. The caller converts the bytes with the character set of the
    // property.
    const QByteArray aRaw = strText.toUtf8();
    QByteArray aBytes;
    aBytes.reserve(aRaw.size());
    for (int i = 0; i < aRaw.size(); ++i)
    {
        const char c = aRaw.at(i);
        if (c == '=' && i + 2 < aRaw.size() && hexValue(aRaw.at(i + 1)) >= 0 && hexValue(aRaw.at(i + 2)) >= 0)
        {
            // For =C3 this is 12 * 16 + 3 = 195. The two digits are then skipped, so they are not
            // copied as text.
            aBytes += static_cast<char>(hexValue(aRaw.at(i + 1)) * 16 + hexValue(aRaw.at(i + 2)));
            i += 2;
        }
        else if (c == '=' && i + 1 == aRaw.size())
            break; // a soft line break left at the very end
        else
            aBytes += c;
    }
    return aBytes;
}

bool isQuotedPrintableParameter(const QString& strParameter)
{
    return strParameter.compare(QLatin1String("ENCODING=QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0 ||
           strParameter.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0;
}

// Transfer encodings that leave the text as it is.
bool isPlainEncodingParameter(const QString& strParameter)
{
    return strParameter.compare(QLatin1String("ENCODING=8BIT"), Qt::CaseInsensitive) == 0 ||
           strParameter.compare(QLatin1String("ENCODING=7BIT"), Qt::CaseInsensitive) == 0 ||
           strParameter.compare(QLatin1String("8BIT"), Qt::CaseInsensitive) == 0 ||
           strParameter.compare(QLatin1String("7BIT"), Qt::CaseInsensitive) == 0;
}

// A rough test on the raw line, made before the line is split, since loadValues must know how to
// continue it. Only the part before the colon is searched, so a value that mentions the encoding
// does not count.
bool isQuotedPrintableHead(const QString& strText)
{
    const int iColon = indexOfUnquoted(strText, QLatin1Char(':'));
    const QString strHead = iColon < 0 ? strText : strText.left(iColon);
    return strHead.contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

// "item1.EMAIL" is EMAIL of the group item1: the group only ties properties
// together for display and does not change what they mean.
QString withoutGroup(const QString& strName)
{
    // For item1.EMAIL the dot is at 5 and EMAIL remains. Without a dot, with a dot in front, or
    // with a character in the group other than a letter, a digit or a hyphen, the name is returned
    // whole.
    const int iDot = strName.indexOf(QLatin1Char('.'));
    if (iDot <= 0)
        return strName;
    for (int i = 0; i < iDot; ++i)
    {
        const QChar c = strName.at(i);
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            return strName;
    }
    return strName.mid(iDot + 1);
}

// Properties whose value is a comma-separated list of texts.
bool isTextListProperty(const QString& strUpperName)
{
    return strUpperName == QLatin1String("CATEGORIES") || strUpperName == QLatin1String("NICKNAME");
}

// Copies the pointers, not the records. They remain the property of the VCFObject and must not be
// used after it is gone.
template <typename T, typename Container>
QList<const T*> constPointers(const Container& aContainer)
{
    QList<const T*> listResult;
    for (const T* pRecord : aContainer)
        listResult << pRecord;
    return listResult;
}

// Works on its own copy of the list, so the values of the caller stay as they were read.
QStringList withoutTrailingBackslashes(QStringList strListValues)
{
    Functions::eraseTrailingChars(&strListValues, cBackslash);
    return strListValues;
}
} // namespace

// The whole card is read here. loadValues also clears bValid itself when a property fails, and its
// result is what counts in the end.
VCFObject::VCFObject(const QStringList& strListLines, QObject* pParent)
    : QObject(pParent)
{
    bValid = loadValues(strListLines);
}

// The records were created with new in processProperty and belong to this object. Pointers handed
// out by the getters for the records end here as well.
VCFObject::~VCFObject()
{
    qDeleteAll(aAddresses);
    qDeleteAll(listTelephones);
    qDeleteAll(listEMailAddresses);
}

bool VCFObject::loadValues(const QStringList& strListLines)
{
    QM_GUARD_BEGIN
    const int iCount = strListLines.count();
    // The carriage return has to go before the line is examined: it would hide a "=" at the line
    // end and make an empty line look filled.
    auto lineAt = [&](int i) {
        QString strLine = strListLines.at(i);
        if (strLine.endsWith(QLatin1Char('\r')))
            strLine.chop(1);
        return strLine;
    };

    int i = 0;
    // i stands at the next line not yet read. The inner loop moves it over each continuation, so
    // the outer loop begins each time with a new property.
    while (i < iCount)
    {
        QString strText = lineAt(i++);
        const bool bQuotedPrintable = isQuotedPrintableHead(strText);
        while (i < iCount)
        {
            // A quoted-printable value goes on after a "=" at the line end
            // (vCard 2.1), whatever the next line begins with.
            if (bQuotedPrintable && strText.endsWith(QLatin1Char('=')))
            {
                // The "=" is a mark and not part of the value. A line ending in Gr=C3= followed by
                // =BCn becomes Gr=C3=BCn, so a character cut in the middle is whole again before
                // it is decoded.
                strText.chop(1);
                strText += lineAt(i++);
                continue;
            }
            // Folding: a line that begins with a space or a tab continues the
            // one before, without that one character.
            const QString strNext = lineAt(i);
            // An empty line ends the property. "NOTE:a" followed by " bc" gives "NOTE:abc"; a
            // second leading space would stay in the text.
            if (strNext.isEmpty() || (strNext.at(0) != QLatin1Char(' ') && strNext.at(0) != QLatin1Char('\t')))
                break;
            strText += strNext.midRef(1);
            ++i;
        }
        // Blank lines between properties are skipped and do not affect the validity of the card.
        if (strText.isEmpty())
            continue;

        QString strName;
        QStringList strListParameters;
        QStringList strListValues;
        splitVCFLine(strText, &strName, &strListParameters, &strListValues);
        // A failure makes the card invalid, but the remaining properties are still read.
        if (!processProperty(strName, strListParameters, strListValues))
            bValid = false;
    }
    return bValid;
    QM_GUARD_END(false)
}

// The order of the steps keeps separators inside values intact: the raw text is split first, then
// quoted-printable is decoded, then the escapes are resolved. So a semicolon written as =3B or
// with a backslash does not split the value.
bool VCFObject::splitVCFLine(const QString& strLine, QString* pStrName, QStringList* pStrListParameters,
                             QStringList* pStrListValues)
{
    QM_GUARD_BEGIN
    pStrName->clear();
    pStrListParameters->clear();
    pStrListValues->clear();

    // Later colons belong to the value (URLs, times).
    const int iColon = indexOfUnquoted(strLine, QLatin1Char(':'));
    // Without a colon the whole line is the head and the value text is empty. The splitting below
    // then still gives one empty value.
    const QString strHead = iColon < 0 ? strLine : strLine.left(iColon);
    const QString strValueText = iColon < 0 ? QString() : strLine.mid(iColon + 1);

    QStringList strListHead = splitUnquoted(strHead, QLatin1Char(';'));
    *pStrName = strListHead.takeFirst();

    // The transfer encoding and the character set are spent here on the
    // value; the records never see them (they would read them as types).
    bool bQuotedPrintable = false;
    QTextCodec* pCodec = nullptr;
    for (const QString& strRawParameter : qAsConst(strListHead))
    {
        const QString strParameter = strRawParameter.trimmed();
        // Both kinds of encoding parameter are dropped here, and only quoted-printable changes how
        // the value is read. All parameters but these and the character set go to the records in
        // their order.
        if (isQuotedPrintableParameter(strParameter))
            bQuotedPrintable = true;
        else if (isPlainEncodingParameter(strParameter))
            continue;
        else if (strParameter.startsWith(QLatin1String("CHARSET="), Qt::CaseInsensitive))
        {
            QString strCharset = strParameter.mid(8);
            Functions::trim(&strCharset, cQuote);
            // Gives null for a name Qt does not know; the property is then read as UTF-8. The
            // codec belongs to Qt and must not be deleted.
            pCodec = QTextCodec::codecForName(strCharset.toLatin1());
            if (!pCodec)
                QM_LOG_WARN(QStringLiteral("Unhandled parameter: ") + strParameter);
        }
        else
            *pStrListParameters << strParameter;
    }
    // The codec is used for quoted-printable values alone. Other values are already text and are
    // not converted again.
    if (!pCodec)
        pCodec = QTextCodec::codecForName("UTF-8");

    QStringList strListRawValues = splitUnescaped(strValueText, QLatin1Char(';'));
    // The group is removed here as in processProperty, so item1.CATEGORIES is split at commas too.
    // The value a,b\,c gives a and b\,c, and unescaping makes "b,c" of the second.
    if (isTextListProperty(withoutGroup(pStrName->toUpper())))
    {
        QStringList strListItems;
        for (const QString& strRawValue : qAsConst(strListRawValues))
            strListItems << splitUnescaped(strRawValue, QLatin1Char(','));
        strListRawValues = strListItems;
    }

    for (const QString& strRawValue : qAsConst(strListRawValues))
    {
        // Each value is trimmed before its escapes are resolved, so a line feed written as an
        // escape at either end is not lost with the blanks.
        QString strValue = strRawValue;
        if (bQuotedPrintable)
        {
            strValue = pCodec->toUnicode(decodeQuotedPrintable(strRawValue));
            // Encoded line breaks usually come as =0D=0A; afterwards they look like those that
            // unescape makes.
            strValue.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        }
        *pStrListValues << unescape(strValue.trimmed());
    }

    if (pStrName->isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("strLine could not be read: ") + strLine);
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

// Stores one property by its name, without its group and regardless of case. Most single values
// are overwritten when a property comes again, while members, languages, addresses, telephones and
// e-mails add up. An unknown name is logged and still counts as handled.
bool VCFObject::processProperty(const QString& strPropertyName, const QStringList& strListParameters,
                                const QStringList& strListValues)
{
    QM_GUARD_BEGIN
    const QString strUpperName = withoutGroup(strPropertyName.toUpper());
    const QString strFirstValue = strListValues.value(0);

    // Tested first, so all private names leave here and do not meet the list of ignored standard
    // names below.
    if (strUpperName.startsWith(QLatin1String("X-")))
    {
        processXProperty(strUpperName, strListParameters, strListValues);
        return true;
    }

    if (strUpperName == QLatin1String("KIND"))
        strKind = strFirstValue.toLower();
    else if (strUpperName == QLatin1String("N"))
    {
        // The components are taken by position, and value() gives an empty text for a missing one:
        // Doe;Jane gives a family and a given name and nothing else. A later N property replaces
        // the names, but a prefix once set is kept.
        strFamilyName = strListValues.value(0);
        strGivenName = strListValues.value(1);
        strAdditionalNames = strListValues.value(2);
        if (strHonorificPrefix.isEmpty())
            strHonorificPrefix = strListValues.value(3);
    }
    else if (strUpperName == QLatin1String("FN"))
    {
        // The name read last stands first, and each name appears once: after A, B and A again the
        // list is A, B. getFirstFullName depends on this order.
        strListFullNames.removeAll(strFirstValue);
        strListFullNames.prepend(strFirstValue);
    }
    else if (strUpperName == QLatin1String("NICKNAME"))
        strListNickNames = withoutTrailingBackslashes(strListValues);
    else if (strUpperName == QLatin1String("PHOTO") || strUpperName == QLatin1String("LOGO"))
        processPictureProperty(strUpperName, strListParameters, strListValues);
    else if (strUpperName == QLatin1String("BDAY"))
        aBirthday = Functions::getDateFromISO8601String(strFirstValue);
    else if (strUpperName == QLatin1String("ADR"))
    {
        // The layout follows bNotesExport as it stands at this line. An invalid address is deleted
        // at once, so the list holds valid records and the destructor has no others to free.
        auto* pAddress = new VCFAddress(strUpperName, strListParameters, strListValues, bNotesExport);
        if (pAddress->isValid())
            aAddresses.append(pAddress);
        else
            delete pAddress;
    }
    else if (strUpperName == QLatin1String("TEL"))
        listTelephones.append(new VCFTelephone(strUpperName, strListParameters, strListValues));
    else if (strUpperName == QLatin1String("EMAIL"))
    {
        // An e-mail without an address is deleted here and does not reach the list.
        auto* pEMail = new VCFEMailAddress(strUpperName, strListParameters, strListValues);
        if (pEMail->isValid())
            listEMailAddresses.append(pEMail);
        else
            delete pEMail;
    }
    else if (strUpperName == QLatin1String("TITLE"))
        strTitle = withoutTrailingBackslashes(strListValues).join(QStringLiteral(", "));
    else if (strUpperName == QLatin1String("ROLE"))
        strListRoles = strListValues;
    else if (strUpperName == QLatin1String("ORG"))
        strListOrganization = withoutTrailingBackslashes(strListValues);
    else if (strUpperName == QLatin1String("NOTE"))
        strNote = strListValues.join(QLatin1Char('\n'));
    else if (strUpperName == QLatin1String("URL"))
        strURL = strFirstValue;
    else if (strUpperName == QLatin1String("UID"))
        strUID = strFirstValue;
    else if (strUpperName == QLatin1String("MEMBER"))
        strListMembers.append(strFirstValue);
    else if (strUpperName == QLatin1String("NAME"))
        strName = strFirstValue;
    else if (strUpperName == QLatin1String("CATEGORIES"))
        strListCategories = strListValues;
    else if (strUpperName == QLatin1String("LANG"))
    {
        // vCard 4 gives one language tag per LANG property (a person who
        // speaks three has three lines); each adds to the list.
        for (const QString& strLanguage : strListValues)
            if (!strLanguage.isEmpty() && !strListLanguages.contains(strLanguage))
                strListLanguages << strLanguage;
    }
    else
    {
        // Known standard names whose values are not used. They are listed so that the log warns
        // only about names that are really unexpected.
        static const QStringList strListIgnored = {
            QStringLiteral("VERSION"),    QStringLiteral("REV"),        QStringLiteral("TZ"),
            QStringLiteral("GEO"),        QStringLiteral("MAILER"),     QStringLiteral("SOUND"),
            QStringLiteral("AGENT"),      QStringLiteral("KEY"),        QStringLiteral("SOURCE"),
            QStringLiteral("PROFILE"),    QStringLiteral("BEGIN"),      QStringLiteral("END"),
            QStringLiteral("BIRTHPLACE"), QStringLiteral("DEATHPLACE"), QStringLiteral("DEATH"),
            QStringLiteral("DEATHDATE"),  QStringLiteral("PRODID")};
        if (!strListIgnored.contains(strUpperName))
            QM_LOG_WARN(QStringLiteral("Unhandled property: ") + strUpperName);
    }
    return true;
    QM_GUARD_END(false)
}

// strUpperName is upper-cased, so the mixed-case names of KAddressBook are
// compared in upper case as well.
void VCFObject::processXProperty(const QString& strUpperName, const QStringList& strListParameters,
                                 const QStringList& strListValues)
{
    const QString strFirstValue = strListValues.value(0);
    const bool bLotus = strUpperName.startsWith(QLatin1String("X-LOTUS"));
    // Any name with this prefix marks the card as a Notes export, even one that is ignored below.
    // Addresses read after it take their components from the end.
    if (bLotus)
        bNotesExport = true;

    // The lists are static, so they are built once and not for each property.
    static const QStringList strListManagerNames = {
        QStringLiteral("X-LOTUS-MANAGER"), QStringLiteral("X-EVOLUTION-MANAGER"),
        QStringLiteral("X-KADDRESSBOOK-X-MANAGERSNAME"), QStringLiteral("X-MANAGER")};
    static const QStringList strListAnniversaries = {QStringLiteral("X-LOTUS-ANNIVERSARY"),
                                                     QStringLiteral("X-EVOLUTION-ANNIVERSARY"),
                                                     QStringLiteral("X-ANNIVERSARY")};
    static const QStringList strListIgnored = {
        QStringLiteral("X-LOTUS-CHARSET"),
        QStringLiteral("X-LOTUS-ASSISTANT"),
        QStringLiteral("X-LOTUS-ADDL-NDX-NAMES"),
        QStringLiteral("X-LOTUS-SPOUSE"),
        QStringLiteral("X-LOTUS-CHILDREN"),
        QStringLiteral("X-LOTUS-MAILDOMAIN"),
        QStringLiteral("X-LOTUS-UDOBJECT"),
        QStringLiteral("X-EVOLUTION-ASSISTANT"),
        QStringLiteral("X-EVOLUTION-BLOG-URL"),
        QStringLiteral("X-EVOLUTION-FILE-AS"),
        QStringLiteral("X-EVOLUTION-SPOUSE"),
        QStringLiteral("X-EVOLUTION-VIDEO-URL"),
        QStringLiteral("X-EVOLUTION-CALLBACK"),
        QStringLiteral("X-EVOLUTION-RADIO"),
        QStringLiteral("X-EVOLUTION-TELEX"),
        QStringLiteral("X-EVOLUTION-TTYTDD"),
        QStringLiteral("X-KADDRESSBOOK-BLOGFEED"),
        QStringLiteral("X-KADDRESSBOOK-X-ANNIVERSARY"),
        QStringLiteral("X-KADDRESSBOOK-X-ASSISTANTSNAME"),
        QStringLiteral("X-KADDRESSBOOK-X-IMADDRESS"),
        QStringLiteral("X-KADDRESSBOOK-X-OFFICE"),
        QStringLiteral("X-KADDRESSBOOK-X-PROFESSION"),
        QStringLiteral("X-KADDRESSBOOK-X-SPOUSENAME"),
        QStringLiteral("X-ABUID"),
        QStringLiteral("X-ASSISTANT"),
        QStringLiteral("X-SPOUSE"),
        QStringLiteral("X-AIM"),
        QStringLiteral("X-ICQ"),
        QStringLiteral("X-JABBER"),
        QStringLiteral("X-MSN"),
        QStringLiteral("X-YAHOO"),
        QStringLiteral("X-TWITTER"),
        QStringLiteral("X-SKYPE"),
        QStringLiteral("X-SKYPE-USERNAME"),
        QStringLiteral("X-GADUGADU"),
        QStringLiteral("X-GROUPWISE"),
        QStringLiteral("X-MS-IMADDRESS"),
        QStringLiteral("X-PHONETIC-FIRST-NAME"),
        QStringLiteral("X-PHONETIC-LAST-NAME"),
        QStringLiteral("X-MOZILLA-HTML"),
        QStringLiteral("X-MOZILLA-PROPERTY")};

    // Exact names are tested before the prefixes, so known private properties are stored or passed
    // over silently and the warnings are left for the rest. Managers of several properties are
    // collected in one list.
    if (strListManagerNames.contains(strUpperName))
        strListManagers.append(strListValues);
    else if (strListAnniversaries.contains(strUpperName))
    {
        // An anniversary serves as the birthday only while there is none. A BDAY property that
        // comes later still replaces it.
        if (aBirthday.isValid())
            return;
        QString strDate = strFirstValue;
        // Brings 1970-05-12 into the compact form 19700512 before it is parsed. The warning shows
        // the text as it was written.
        strDate.remove(QLatin1Char('-'));
        aBirthday = Functions::getDateFromISO8601String(strDate);
        if (!aBirthday.isValid())
            QM_LOG_WARN(QStringLiteral("Birthday could not be evaluated: ") + strFirstValue);
    }
    else if (strUpperName == QLatin1String("X-GENDER"))
        eGender = Person::getSexFromString(strFirstValue.toLower());
    else if (strUpperName == QLatin1String("X-MS-CARDPICTURE"))
        processPictureProperty(strUpperName, strListParameters, strListValues);
    else if (strListIgnored.contains(strUpperName))
        return;
    else if (bLotus)
        QM_LOG_WARN(QStringLiteral("Unhandled private X-LOTUS... property: ") + strUpperName);
    else if (strUpperName.startsWith(QLatin1String("X-EVOLUTION")))
        QM_LOG_WARN(QStringLiteral("Unhandled private X-EVOLUTION... property: ") + strUpperName);
    else if (strUpperName.startsWith(QLatin1String("X-KADDRESSBOOK")))
        QM_LOG_WARN(QStringLiteral("Unhandled private X-KADDRESSBOOK... property: ") + strUpperName);
    else
        QM_LOG_WARN(QStringLiteral("Unhandled private (X-...) property: ") + strUpperName);
}

// The strings are compared in lower case because processProperty stores the kind that way. A card
// without a kind is a person, and so is one with an unknown kind, but only the latter is logged.
ORGA_ITEM_TYPE VCFObject::getOrgaItemType() const
{
    QM_GUARD_BEGIN
    if (strKind.isEmpty() || strKind == QLatin1String("individual"))
        return ORGA_ITEM_PERSON;
    if (strKind == QLatin1String("group"))
        return ORGA_ITEM_WORKGROUP;
    if (strKind == QLatin1String("thing"))
        return ORGA_ITEM_MATERIAL;
    if (strKind == QLatin1String("org"))
        return ORGA_ITEM_DEPARTMENT;
    QM_LOG_WARN(QStringLiteral("Unhandled strKind: ") + strKind + QStringLiteral(". Assuming ORGA_ITEM_PERSON"));
    return ORGA_ITEM_PERSON;
    QM_GUARD_END(ORGA_ITEM_PERSON)
}

QString VCFObject::getFirstFullName() const
{
    // Gives an empty text when the card had no full name.
    QM_GUARD_BEGIN
    return strListFullNames.value(0);
    QM_GUARD_END(QString())
}

QStringList VCFObject::getFullNames() const { return strListFullNames; }
QString VCFObject::getName() const { return strName; }
QString VCFObject::getGivenName() const { return strGivenName; }
QString VCFObject::getFamilyName() const { return strFamilyName; }
QString VCFObject::getAdditionalNames() const { return strAdditionalNames; }
QString VCFObject::getHonorificPrefix() const { return strHonorificPrefix; }
QStringList VCFObject::getNickNames() const { return strListNickNames; }

void VCFObject::setShortNamesRefused()
{
    // Puts the nicknames, joined with commas, into a message for the user; the list of nicknames
    // itself is not changed.
    strRefusal = tr("the short name(s) '%1' were refused").arg(strListNickNames.join(QStringLiteral(", ")));
}
QPixmap VCFObject::getPhoto() const { return aPixmap; }
QString VCFObject::getPhotoURL() const { return strPhotoURL; }
QDate VCFObject::getBirthday() const { return aBirthday; }
ENUM_SEX VCFObject::getGender() const { return eGender; }
QStringList VCFObject::getLanguages() const { return strListLanguages; }
QStringList VCFObject::getCategories() const { return strListCategories; }
QStringList VCFObject::getRoles() const { return strListRoles; }
QStringList VCFObject::getManagers() const { return strListManagers; }
QStringList VCFObject::getMembers() const { return strListMembers; }
QStringList VCFObject::getOrganization() const { return strListOrganization; }
QString VCFObject::getTitle() const { return strTitle; }
QString VCFObject::getNote() const { return strNote; }
QString VCFObject::getURL() const { return strURL; }
QString VCFObject::getUID() const { return strUID; }
QString VCFObject::getKind() const { return strKind; }

// Addresses without any text are left out, so the positions in this list need not match those of
// getAddresses.
QStringList VCFObject::getLocations(bool bShowTypes) const
{
    QM_GUARD_BEGIN
    QStringList strListLocations;
    for (const VCFAddress* pAddress : aAddresses)
    {
        const QString strLocation = pAddress->getLocationAsString(QStringLiteral(", "), bShowTypes);
        if (!strLocation.isEmpty())
            strListLocations << strLocation;
    }
    return strListLocations;
    QM_GUARD_END(QStringList())
}

QStringList VCFObject::getEMailAddresses(bool bShowTypes) const
{
    QM_GUARD_BEGIN
    QStringList strListAddresses;
    for (const VCFEMailAddress* pEMail : listEMailAddresses)
    {
        QString strEntry = pEMail->getAddress();
        // The types follow directly, without a space: an address x with two types becomes
        // x(HOME,PREF). getLocationAsString does put a space in front.
        if (bShowTypes && !pEMail->getTypes().isEmpty())
            strEntry += QLatin1Char('(') + pEMail->getTypes().join(QLatin1Char(',')) + QLatin1Char(')');
        strListAddresses << strEntry;
    }
    return strListAddresses;
    QM_GUARD_END(QStringList())
}

// One telephone record gives one entry, even when it holds several numbers; they are joined with
// commas, and the types at the end apply to all of them.
QString VCFObject::formatTelephone(const VCFTelephone* pTelephone, bool bShowTypes)
{
    QString strEntry = pTelephone->getNumbers().join(QStringLiteral(", "));
    if (bShowTypes && !pTelephone->getTypes().isEmpty())
        strEntry += QLatin1Char('(') + pTelephone->getTypes().join(QLatin1Char(',')) + QLatin1Char(')');
    return strEntry;
}

// The common part of the three telephone getters, which differ only in the test they pass. The
// entries keep the order of the card.
QStringList VCFObject::getTelephonesWhere(bool bShowTypes,
                                          const std::function<bool(const VCFTelephone*)>& fnAccept) const
{
    QStringList strListNumbers;
    for (const VCFTelephone* pTelephone : listTelephones)
        if (fnAccept(pTelephone))
            strListNumbers << formatTelephone(pTelephone, bShowTypes);
    return strListNumbers;
}

QStringList VCFObject::getTelephoneNumbers(bool bShowTypes, bool bIncludePagers, bool bExcludeCellAndFax) const
{
    QM_GUARD_BEGIN
    return getTelephonesWhere(bShowTypes, [&](const VCFTelephone* pTelephone) {
        // This test comes first and wins: a pager that is also a cell phone is left out even with
        // bIncludePagers. With both flags false, cell phones and faxes are listed and pagers are
        // not.
        if (bExcludeCellAndFax && (pTelephone->isCellPhone() || pTelephone->isFax()))
            return false;
        return bIncludePagers || !pTelephone->isPager();
    });
    QM_GUARD_END(QStringList())
}

QStringList VCFObject::getFaxNumbers(bool bShowTypes) const
{
    // A fax appears here and also in getTelephoneNumbers unless bExcludeCellAndFax is set there.
    QM_GUARD_BEGIN
    return getTelephonesWhere(bShowTypes, [](const VCFTelephone* pTelephone) { return pTelephone->isFax(); });
    QM_GUARD_END(QStringList())
}

QStringList VCFObject::getMobileNumbers(bool bShowTypes) const
{
    QM_GUARD_BEGIN
    return getTelephonesWhere(bShowTypes, [](const VCFTelephone* pTelephone) {
        // Pagers are counted as mobile. Together with the fax numbers and getTelephoneNumbers
        // without pagers, cells and faxes, each telephone is then covered, though one that is both
        // fax and cell phone comes twice.
        return pTelephone->isCellPhone() || pTelephone->isPager();
    });
    QM_GUARD_END(QStringList())
}

QString VCFObject::getPreferredCountryName() const
{
    QM_GUARD_BEGIN
    QString strCountry;
    for (const VCFAddress* pAddress : aAddresses)
    {
        if (pAddress->getCountry().isEmpty())
            continue;
        // The first country found is taken, and each preferred address replaces it. US, then DE
        // preferred, then FR gives DE; of several preferred addresses the last one with a country
        // wins.
        if (strCountry.isEmpty() || pAddress->isPreferred())
            strCountry = pAddress->getCountry();
    }
    return strCountry;
    QM_GUARD_END(QString())
}

// Holds valid addresses only, since processProperty has deleted the others. The list is a copy,
// but the records in it are not.
QList<const VCFAddress*> VCFObject::getAddresses() const
{
    return constPointers<VCFAddress>(aAddresses);
}

QList<const VCFTelephone*> VCFObject::getTelephones() const
{
    return constPointers<VCFTelephone>(listTelephones);
}

// Gives the records themselves, for callers that need the types apart from the address;
// getEMailAddresses gives finished texts.
QList<const VCFEMailAddress*> VCFObject::getEMailRecords() const
{
    return constPointers<VCFEMailAddress>(listEMailAddresses);
}
