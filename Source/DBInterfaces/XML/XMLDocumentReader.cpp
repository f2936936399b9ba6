#include "DBInterfaces/XML/XMLDocumentReader.h"

#include "Functions/LargeHeap.h"

#include "log4cxx/LogMacros.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QIODevice>
#include <QVector>

#include <cstring>

namespace
{
const qint64 CHUNK_BYTES = 1024 * 1024;

bool isSpaceByte(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// What a byte of text or of an attribute value is: anything else than a
// plain printable ASCII byte is looked at closely.
enum BYTE_CLASS : unsigned char
{
    BYTE_PLAIN,
    BYTE_SPACE,
    BYTE_OTHER
};

const BYTE_CLASS* byteClasses()
{
    static const struct Table
    {
        BYTE_CLASS aClasses[256];
        Table()
        {
            for (int i = 0; i < 256; ++i)
                aClasses[i] = (i < 0x20 || i >= 0x80 || i == '&' || i == '<' || i == '>') ? BYTE_OTHER : BYTE_PLAIN;
            aClasses[int(' ')] = BYTE_SPACE;
            aClasses[int('\n')] = BYTE_SPACE;
            aClasses[int('\t')] = BYTE_SPACE;
            aClasses[int('\r')] = BYTE_SPACE;
        }
    } aTable;
    return aTable.aClasses;
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameByte(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The length of the well-formed UTF-8 sequence at p (of at most iAvailable
// bytes), 0 when it is not one: overlong forms, surrogates, code points
// above U+10FFFF and the non-characters U+FFFE and U+FFFF are refused.
int utf8SequenceLength(const unsigned char* p, int iAvailable)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    const auto isTail = [](unsigned char b) { return b >= 0x80 && b <= 0xBF; };
    if (c >= 0xC2 && c <= 0xDF)
        return iAvailable >= 2 && isTail(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF)
    {
        if (iAvailable < 3 || !isTail(p[2]))
            return 0;
        const unsigned char b = p[1];
        if ((c == 0xE0 && (b < 0xA0 || b > 0xBF)) || (c == 0xED && (b < 0x80 || b > 0x9F)) || !isTail(b))
            return 0;
        if (c == 0xEF && b == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4)
    {
        if (iAvailable < 4 || !isTail(p[2]) || !isTail(p[3]))
            return 0;
        const unsigned char b = p[1];
        if ((c == 0xF0 && (b < 0x90 || b > 0xBF)) || (c == 0xF4 && (b < 0x80 || b > 0x8F)) || !isTail(b))
            return 0;
        return 4;
    }
    return 0;
}

class Reader
{
public:
    Reader(QIODevice* pNewDevice, QDomDocument* pNewDocument) : pDevice(pNewDevice), pDocument(pNewDocument) {}

    bool run(QString* pstrDeclaredEncoding);

private:
    // The bytes not parsed yet are aBuffer[iPos, aBuffer.size()).
    int available() const { return aBuffer.size() - iPos; }
    const char* at(int iOffset) const { return aBuffer.constData() + iPos + iOffset; }
    // Moves what is left to the front and reads more: false at the end of
    // the device (or when it failed).
    bool readMore();
    // At least iCount bytes available, reading more as needed.
    bool ensure(int iCount);
    // The offset of the next c from iFrom on, reading more as needed; -1
    // when the device ends first.
    int find(char c, int iFrom);

    bool readDeclaration(QString* pstrDeclaredEncoding);
    bool readStartTag();
    bool readEndTag();
    bool readText(int iLength);
    // A name at the offset (its length; 0 when there is none).
    int nameLength(int iOffset) const;
    // The position in aListNames of a name's entry, made when it is new.
    int nameIndex(const char* pName, int iLength);
    // The text of bytes that passed the checks, references resolved.
    bool decode(const char* p, int iLength, bool bNonAscii, bool bReferences, QString* pstrText) const;
    // The text of short plain ASCII bytes: the string of the same text met
    // last, where there is one.
    QString sharedText(const char* p, int iLength);
    // Whether the bytes may stand in text or an attribute value: no control
    // characters but the white space ones, well-formed UTF-8 (ASCII only
    // unless the file is UTF-8).
    bool checkBytes(const char* p, int iLength, bool bAttribute, bool* pbNonAscii, bool* pbReference,
                    bool* pbNonSpace) const;

    QIODevice* pDevice = nullptr;
    QDomDocument* pDocument = nullptr;
    QByteArray aBuffer;
    int iPos = 0;
    bool bAtEnd = false;
    bool bUtf8 = true;
    bool bRootSeen = false;
    QVector<QDomNode> aListOpen;
    QVector<int> aListOpenNames;
    QDomNode aTextTemplate;
    // The names met so far: bytes and string, found by their hash without
    // a copy of the bytes (open addressing, a power of two in size).
    struct Name
    {
        QByteArray aBytes;
        QString strName;
    };
    QVector<Name> aListNames;
    QVector<int> aListNameSlots = QVector<int>(256, -1);
    // Field values repeat from record to record (flags, units, a company,
    // a category): the last text seen per slot of its bytes' hash, shared
    // by every text node of that value instead of a string for each.
    static const int SHARED_TEXT_SLOTS = 4096;
    static const int SHARED_TEXT_MAX_LENGTH = 32;
    QVector<QString> aListSharedTexts = QVector<QString>(SHARED_TEXT_SLOTS);
};

QString Reader::sharedText(const char* p, int iLength)
{
    uint uHash = 2166136261u;
    for (int i = 0; i < iLength; ++i)
        uHash = (uHash ^ uchar(p[i])) * 16777619u;
    QString& rSlot = aListSharedTexts[int(uHash & uint(SHARED_TEXT_SLOTS - 1))];
    if (rSlot.size() == iLength)
    {
        const QChar* pUnits = rSlot.constData();
        int i = 0;
        while (i < iLength && pUnits[i].unicode() == uchar(p[i]))
            ++i;
        if (i == iLength)
            return rSlot;
    }
    rSlot = QString::fromLatin1(p, iLength);
    return rSlot;
}

bool Reader::readMore()
{
    if (bAtEnd)
        return false;
    LargeHeapScope::adviseGrowth();
    aBuffer.remove(0, iPos);
    iPos = 0;
    const int iOld = aBuffer.size();
    aBuffer.resize(iOld + int(CHUNK_BYTES));
    const qint64 iRead = pDevice->read(aBuffer.data() + iOld, CHUNK_BYTES);
    aBuffer.resize(iOld + int(qMax<qint64>(iRead, 0)));
    if (iRead <= 0)
        bAtEnd = true;
    return iRead > 0;
}

bool Reader::ensure(int iCount)
{
    while (available() < iCount)
        if (!readMore())
            return false;
    return true;
}

int Reader::find(char c, int iFrom)
{
    for (;;)
    {
        if (iFrom < available())
        {
            const void* pFound = std::memchr(at(iFrom), c, size_t(available() - iFrom));
            if (pFound)
                return int(static_cast<const char*>(pFound) - at(0));
            iFrom = available();
        }
        if (!readMore())
            return -1;
    }
}

int Reader::nameLength(int iOffset) const
{
    if (iOffset >= available() || !isNameStart(*at(iOffset)))
        return 0;
    int iLength = 1;
    while (iOffset + iLength < available() && isNameByte(*at(iOffset + iLength)))
        ++iLength;
    return iLength;
}

int Reader::nameIndex(const char* pName, int iLength)
{
    uint uHash = 2166136261u;
    for (int i = 0; i < iLength; ++i)
        uHash = (uHash ^ uchar(pName[i])) * 16777619u;
    const int iMask = aListNameSlots.size() - 1;
    int iSlot = int(uHash & uint(iMask));
    for (;;)
    {
        const int iName = aListNameSlots.at(iSlot);
        if (iName < 0)
            break;
        const QByteArray& aBytes = aListNames.at(iName).aBytes;
        if (aBytes.size() == iLength && std::memcmp(aBytes.constData(), pName, size_t(iLength)) == 0)
            return iName;
        iSlot = (iSlot + 1) & iMask;
    }
    aListNames.append(Name{QByteArray(pName, iLength), QString::fromLatin1(pName, iLength)});
    aListNameSlots[iSlot] = aListNames.size() - 1;
    if (2 * aListNames.size() > aListNameSlots.size())
    {
        // Grown and filled again.
        aListNameSlots = QVector<int>(2 * aListNameSlots.size(), -1);
        const int iNewMask = aListNameSlots.size() - 1;
        for (int iName = 0; iName < aListNames.size(); ++iName)
        {
            const QByteArray& aBytes = aListNames.at(iName).aBytes;
            uint uNameHash = 2166136261u;
            for (const char c : aBytes)
                uNameHash = (uNameHash ^ uchar(c)) * 16777619u;
            int iNewSlot = int(uNameHash & uint(iNewMask));
            while (aListNameSlots.at(iNewSlot) >= 0)
                iNewSlot = (iNewSlot + 1) & iNewMask;
            aListNameSlots[iNewSlot] = iName;
        }
    }
    return aListNames.size() - 1;
}

bool Reader::checkBytes(const char* p, int iLength, bool bAttribute, bool* pbNonAscii, bool* pbReference,
                        bool* pbNonSpace) const
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    const BYTE_CLASS* pClasses = byteClasses();
    for (int i = 0; i < iLength;)
    {
        const unsigned char c = u[i];
        const BYTE_CLASS eClass = pClasses[c];
        if (eClass == BYTE_PLAIN)
        {
            *pbNonSpace = true;
            ++i;
            continue;
        }
        if (eClass == BYTE_SPACE)
        {
            // The toolkit keeps white space in attribute values as it
            // stands, blanks aside; such values are left to it.
            if (bAttribute && c != ' ')
                return false;
            ++i;
            continue;
        }
        if (c >= 0x80)
        {
            if (!bUtf8)
                return false;
            const int iSequence = utf8SequenceLength(u + i, iLength - i);
            if (iSequence == 0)
                return false;
            *pbNonAscii = true;
            *pbNonSpace = true;
            i += iSequence;
            continue;
        }
        if (c == '&')
            *pbReference = true;
        else if (c == '<' || c < 0x20 || (c == '>' && i >= 2 && u[i - 1] == ']' && u[i - 2] == ']'))
            return false;
        *pbNonSpace = true;
        ++i;
    }
    return true;
}

bool Reader::decode(const char* p, int iLength, bool bNonAscii, bool bReferences, QString* pstrText) const
{
    if (!bReferences)
    {
        *pstrText = bNonAscii ? QString::fromUtf8(p, iLength) : QString::fromLatin1(p, iLength);
        return true;
    }
    QString strText;
    strText.reserve(iLength);
    int iStart = 0;
    for (int i = 0; i < iLength;)
    {
        if (p[i] != '&')
        {
            ++i;
            continue;
        }
        strText += QString::fromUtf8(p + iStart, i - iStart);
        const char* pEnd = static_cast<const char*>(std::memchr(p + i, ';', size_t(iLength - i)));
        if (!pEnd || pEnd - (p + i) > 12)
            return false;
        const QByteArray aName = QByteArray::fromRawData(p + i + 1, int(pEnd - (p + i) - 1));
        uint uCode = 0;
        if (aName == "lt")
            uCode = '<';
        else if (aName == "gt")
            uCode = '>';
        else if (aName == "amp")
            uCode = '&';
        else if (aName == "apos")
            uCode = '\'';
        else if (aName == "quot")
            uCode = '"';
        else if (aName.size() >= 2 && aName.at(0) == '#')
        {
            const bool bHex = aName.at(1) == 'x';
            const QByteArray aDigits = aName.mid(bHex ? 2 : 1);
            if (aDigits.isEmpty())
                return false;
            for (const char c : aDigits)
                if (!(c >= '0' && c <= '9') && !(bHex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))))
                    return false;
            bool bOk = false;
            uCode = aDigits.toUInt(&bOk, bHex ? 16 : 10);
            // Characters a reference may give and the toolkit gives back as
            // they are: nothing beyond one UTF-16 unit.
            if (!bOk || !(uCode == 0x9 || uCode == 0xA || uCode == 0xD || (uCode >= 0x20 && uCode <= 0xD7FF) ||
                          (uCode >= 0xE000 && uCode <= 0xFFFD)))
                return false;
        }
        else
            return false;
        strText += QChar(ushort(uCode));
        i = int(pEnd - p) + 1;
        iStart = i;
    }
    strText += QString::fromUtf8(p + iStart, iLength - iStart);
    *pstrText = strText;
    return true;
}

bool Reader::readDeclaration(QString* pstrDeclaredEncoding)
{
    // <?xml version="1.0" [encoding="..."] ?> and nothing else in it.
    const int iEnd = find('>', 0);
    if (iEnd < 0 || iEnd < 2 || *at(iEnd - 1) != '?')
        return false;
    const QByteArray aDeclaration(at(5), iEnd - 1 - 5);
    iPos += iEnd + 1;
    int i = 0;
    const auto skipSpace = [&]() {
        const int iStart = i;
        while (i < aDeclaration.size() && isSpaceByte(aDeclaration.at(i)))
            ++i;
        return i > iStart;
    };
    const auto readPseudoAttribute = [&](const char* strName, QByteArray* pValue) {
        const int iNameLength = int(std::strlen(strName));
        if (aDeclaration.mid(i, iNameLength) != strName)
            return false;
        i += iNameLength;
        skipSpace();
        if (i >= aDeclaration.size() || aDeclaration.at(i) != '=')
            return false;
        ++i;
        skipSpace();
        if (i >= aDeclaration.size() || (aDeclaration.at(i) != '"' && aDeclaration.at(i) != '\''))
            return false;
        const char cQuote = aDeclaration.at(i++);
        const int iClose = aDeclaration.indexOf(cQuote, i);
        if (iClose < 0)
            return false;
        *pValue = aDeclaration.mid(i, iClose - i);
        i = iClose + 1;
        for (const char c : *pValue)
            if (!isNameByte(c))
                return false;
        return !pValue->isEmpty();
    };
    QByteArray aVersion;
    if (!skipSpace() || !readPseudoAttribute("version", &aVersion) || aVersion != "1.0")
        return false;
    QByteArray aEncoding;
    const bool bSpace = skipSpace();
    if (i < aDeclaration.size())
    {
        if (!bSpace || !readPseudoAttribute("encoding", &aEncoding))
            return false;
        skipSpace();
        if (i < aDeclaration.size())
            return false;
    }
    const QString strEncoding = QString::fromLatin1(aEncoding);
    if (!aEncoding.isEmpty() && strEncoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
    {
        // Under another encoding only ASCII reads alike in every codec.
        if (strEncoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) != 0 &&
            strEncoding.compare(QLatin1String("US-ASCII"), Qt::CaseInsensitive) != 0)
            return false;
        bUtf8 = false;
    }
    *pstrDeclaredEncoding = strEncoding;
    // The toolkit's parser hands the declaration over in this form.
    QString strData = QStringLiteral("version='1.0'");
    if (!aEncoding.isEmpty())
        strData += QStringLiteral(" encoding='") + strEncoding + QLatin1Char('\'');
    pDocument->appendChild(pDocument->createProcessingInstruction(QStringLiteral("xml"), strData));
    return true;
}

bool Reader::readStartTag()
{
    // Scanned from '<' to the '>' outside quotes; rescanned from the start
    // when the bytes run out before it.
    int iEnd = -1;
    for (;;)
    {
        char cQuote = 0;
        for (int i = 1; i < available(); ++i)
        {
            const char c = *at(i);
            if (cQuote)
            {
                if (c == cQuote)
                    cQuote = 0;
            }
            else if (c == '"' || c == '\'')
                cQuote = c;
            else if (c == '>')
            {
                iEnd = i;
                break;
            }
        }
        if (iEnd >= 0 || !readMore())
            break;
    }
    if (iEnd < 0 || aListOpen.size() >= XMLDocumentReader::MAX_DEPTH)
        return false;
    const int iNameLength = nameLength(1);
    if (iNameLength == 0)
        return false;
    const bool bEmpty = *at(iEnd - 1) == '/';
    const int iAttributesEnd = bEmpty ? iEnd - 1 : iEnd;
    const int iName = nameIndex(at(1), iNameLength);
    QDomElement aElement = pDocument->createElement(aListNames.at(iName).strName);
    int i = 1 + iNameLength;
    while (i < iAttributesEnd)
    {
        const int iSpaceStart = i;
        while (i < iAttributesEnd && isSpaceByte(*at(i)))
            ++i;
        if (i >= iAttributesEnd)
            break;
        if (i == iSpaceStart)
            return false;
        const int iAttributeName = nameLength(i);
        if (iAttributeName == 0 || i + iAttributeName >= iAttributesEnd)
            return false;
        const QString strName = aListNames.at(nameIndex(at(i), iAttributeName)).strName;
        i += iAttributeName;
        while (i < iAttributesEnd && isSpaceByte(*at(i)))
            ++i;
        if (i >= iAttributesEnd || *at(i) != '=')
            return false;
        ++i;
        while (i < iAttributesEnd && isSpaceByte(*at(i)))
            ++i;
        if (i >= iAttributesEnd || (*at(i) != '"' && *at(i) != '\''))
            return false;
        const char cQuote = *at(i++);
        const int iValueStart = i;
        while (i < iAttributesEnd && *at(i) != cQuote)
            ++i;
        if (i >= iAttributesEnd)
            return false;
        bool bNonAscii = false;
        bool bReference = false;
        bool bNonSpace = false;
        QString strValue;
        if (!checkBytes(at(iValueStart), i - iValueStart, true, &bNonAscii, &bReference, &bNonSpace) ||
            !decode(at(iValueStart), i - iValueStart, bNonAscii, bReference, &strValue) ||
            aElement.hasAttribute(strName))
            return false;
        aElement.setAttribute(strName, strValue);
        ++i;
    }
    if (aListOpen.isEmpty())
    {
        if (bRootSeen)
            return false;
        bRootSeen = true;
        pDocument->appendChild(aElement);
    }
    else
        aListOpen.last().appendChild(aElement);
    if (!bEmpty)
    {
        aListOpen.append(aElement);
        aListOpenNames.append(iName);
    }
    iPos += iEnd + 1;
    return true;
}

bool Reader::readEndTag()
{
    const int iEnd = find('>', 2);
    if (iEnd < 0 || aListOpen.isEmpty())
        return false;
    const int iNameLength = nameLength(2);
    const QByteArray& aOpenName = aListNames.at(aListOpenNames.last()).aBytes;
    if (iNameLength != aOpenName.size() || std::memcmp(at(2), aOpenName.constData(), size_t(iNameLength)) != 0)
        return false;
    for (int i = 2 + iNameLength; i < iEnd; ++i)
        if (!isSpaceByte(*at(i)))
            return false;
    aListOpen.removeLast();
    aListOpenNames.removeLast();
    iPos += iEnd + 1;
    return true;
}

bool Reader::readText(int iLength)
{
    bool bNonAscii = false;
    bool bReference = false;
    bool bNonSpace = false;
    if (!checkBytes(at(0), iLength, false, &bNonAscii, &bReference, &bNonSpace))
        return false;
    if (aListOpen.isEmpty())
    {
        // Around the root: white space only.
        iPos += iLength;
        return !bNonSpace;
    }
    if (bNonSpace)
    {
        QString strText;
        if (!bNonAscii && !bReference && iLength <= SHARED_TEXT_MAX_LENGTH)
            strText = sharedText(at(0), iLength);
        else if (!decode(at(0), iLength, bNonAscii, bReference, &strText))
            return false;
        // Text of nothing but white space (as the toolkit takes it, with
        // references resolved) is not kept.
        bool bOnlySpace = true;
        if (bNonAscii || bReference)
            for (const QChar cUnit : qAsConst(strText))
                if (!cUnit.isSpace())
                {
                    bOnlySpace = false;
                    break;
                }
        if (!bOnlySpace || (!bNonAscii && !bReference))
        {
            // A copy of one empty text node shares its node name, which a
            // new text node would make for itself (twice) every time.
            if (aTextTemplate.isNull())
                aTextTemplate = pDocument->createTextNode(QString());
            QDomNode aText = aTextTemplate.cloneNode(false);
            aText.setNodeValue(strText);
            aListOpen.last().appendChild(aText);
        }
    }
    iPos += iLength;
    return true;
}

bool Reader::run(QString* pstrDeclaredEncoding)
{
    pstrDeclaredEncoding->clear();
    if (!ensure(1))
        return false;
    // A byte order mark or UTF-16 is the toolkit's to decode.
    const unsigned char cFirst = static_cast<unsigned char>(*at(0));
    if (cFirst != '<' && !isSpaceByte(char(cFirst)))
        return false;
    if (ensure(6) && std::memcmp(at(0), "<?xml", 5) == 0 && isSpaceByte(*at(5)))
    {
        if (!readDeclaration(pstrDeclaredEncoding))
            return false;
    }
    for (;;)
    {
        const int iTag = find('<', 0);
        if (iTag < 0)
            return readText(available()) && bRootSeen && aListOpen.isEmpty();
        if (iTag > 0 && !readText(iTag))
            return false;
        if (!ensure(2))
            return false;
        const char cNext = *at(1);
        if (cNext == '/')
        {
            if (!readEndTag())
                return false;
        }
        else if (cNext == '!' || cNext == '?')
            return false;
        else if (!readStartTag())
            return false;
    }
}
} // namespace

bool XMLDocumentReader::read(QIODevice* pDevice, QDomDocument* pDocument, QString* pstrDeclaredEncoding)
{
    QM_GUARD_BEGIN
    if (!pDevice || !pDocument || !pstrDeclaredEncoding)
        return false;
    *pDocument = QDomDocument();
    bool bRead = false;
    {
        Reader aReader(pDevice, pDocument);
        bRead = aReader.run(pstrDeclaredEncoding);
    }
    if (!bRead)
    {
        *pDocument = QDomDocument();
        pstrDeclaredEncoding->clear();
    }
    return bRead;
    QM_GUARD_END(false)
}
