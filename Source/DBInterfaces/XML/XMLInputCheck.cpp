/*
 * Scans the raw bytes of an XML file in chunks, ahead of the parser, and builds no tree. The first
 * chunk decides how the bytes are read and what they are checked against; each chunk then goes
 * through validateBytes for the encoding and through scanUnit, a small state machine that follows
 * tags, comments and sections. The two differ in outcome: a wrong byte only sets a flag, while
 * deep nesting or a declaration ends the scan through refuse. Depth, position, scan state and a
 * half-read character live in members that check does not reset, so an object serves one file.
 */
#include "DBInterfaces/XML/XMLInputCheck.h"

#include "log4cxx/LogMacros.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QTextCodec>

namespace
{
const qint64 CHUNK_BYTES = 256 * 1024;

bool isSpaceUnit(unsigned int iUnit)
{
    return iUnit == ' ' || iUnit == '\t' || iUnit == '\r' || iUnit == '\n';
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// QTextDecoder, and unique_ptr needs the complete type to delete it.
XMLInputCheck::XMLInputCheck() = default;

XMLInputCheck::~XMLInputCheck() = default;

bool XMLInputCheck::check(QIODevice* pDevice)
{
    QM_GUARD_BEGIN
    if (!pDevice)
    {
        QM_LOG_NULL(pDevice);
        return false;
    }
    // Read ahead of the loop because chooseValidation needs the start of the file; the loop then
    // checks this same chunk. An empty device skips the loop and passes.
    QByteArray aChunk = pDevice->read(CHUNK_BYTES);
    chooseValidation(aChunk);
    // Code units of UTF-16 are read as pairs of bytes; a pair may be split
    // between two chunks.
    const bool bBigEndian = bWideInput && aChunk.size() >= 2 &&
                            (static_cast<unsigned char>(aChunk.at(0)) == 0xFE ||
                             (aChunk.at(0) == 0 && aChunk.at(1) != 0));
    // Holds the odd last byte of a chunk: of 5 bytes, 2 pairs are scanned and the fifth is put in
    // front of the next chunk.
    QByteArray aCarry;
    while (!aChunk.isEmpty())
    {
        validateBytes(aChunk.constData(), aChunk.size());
        if (bWideInput)
        {
            aChunk.prepend(aCarry);
            const int iPairs = aChunk.size() / 2;
            const unsigned char* p = reinterpret_cast<const unsigned char*>(aChunk.constData());
            for (int i = 0; i < iPairs; ++i)
            {
                // Both orders give the same unit: 00 3C read as big endian and 3C 00 read as
                // little endian are 0x3C, the "<".
                const unsigned int iUnit = bBigEndian ? (unsigned(p[2 * i]) << 8) | p[2 * i + 1]
                                                      : (unsigned(p[2 * i + 1]) << 8) | p[2 * i];
                if (!scanUnit(iUnit))
                    return false;
            }
            aCarry = aChunk.mid(iPairs * 2);
        }
        else
        {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(aChunk.constData());
            for (int i = 0, iSize = aChunk.size(); i < iSize; ++i)
                if (!scanUnit(p[i]))
                    return false;
        }
        if (eState == SCAN_DONE)
            return false;
        aChunk = pDevice->read(CHUNK_BYTES);
    }
    if (pDecoder && pDecoder->hasFailure())
        bEncodingErrors = true;
    // The file ended inside a character: E2 82 without its third byte leaves one byte pending.
    if (eValidation == VALIDATE_UTF8 && iUtf8Pending > 0)
        bEncodingErrors = true;
    // Also true when encoding errors were found; the caller has to ask hasEncodingErrors.
    return true;
    QM_GUARD_END(false)
}

// Keeps the position of the unit that scanUnit has just counted. Columns count bytes, or code
// units in UTF-16.
void XMLInputCheck::refuse(const QString& strText)
{
    strErrorText = strText;
    iErrorLine = iLine;
    iErrorColumn = iColumn;
    eState = SCAN_DONE;
}

// One character of the markup (a byte, or a UTF-16 code unit): only the
// characters of the markup itself are looked at, all of them below 128, so
// the bytes of a multi-byte UTF-8 letter never take part.
bool XMLInputCheck::scanUnit(unsigned int iUnit)
{
    if (iUnit == '\n')
    {
        ++iLine;
        iColumn = 0;
    }
    else
        ++iColumn;

    switch (eState)
    {
    case SCAN_TEXT:
        if (iUnit == '<')
            eState = SCAN_LESS_THAN;
        break;
    case SCAN_LESS_THAN:
        if (iUnit == '/')
            eState = SCAN_END_TAG;
        else if (iUnit == '?')
        {
            eState = SCAN_PROCESSING_INSTRUCTION;
            iPrevious1 = 0;
        }
        else if (iUnit == '!')
            eState = SCAN_BANG;
        else
        {
            // The unit after "<" already belongs to the tag, so it is recorded here: in "<a>" the
            // next unit is the ">".
            eState = SCAN_START_TAG;
            iQuote = 0;
            iLastNonSpace = iUnit;
        }
        break;
    case SCAN_START_TAG:
        // Inside a quoted value ">" and "/" mean nothing, and iLastNonSpace stays at what came
        // before the quote. So <a b="x/"> still opens a level, while <a b="x"/> does not.
        if (iQuote)
        {
            if (iUnit == iQuote)
                iQuote = 0;
        }
        else if (iUnit == '"' || iUnit == '\'')
            iQuote = iUnit;
        else if (iUnit == '>')
        {
            eState = SCAN_TEXT;
            // A tag ending in "/>" has no content and adds no level: <a><b/></a> reaches depth 1.
            if (iLastNonSpace != '/')
            {
                ++iDepth;
                if (iDepth > iMaximumDepth)
                    iMaximumDepth = iDepth;
                // 256 open elements pass; the ">" of the 257th start tag is refused.
                if (iDepth > MAX_NESTING_DEPTH)
                {
                    refuse(tr("The elements are nested deeper than %L1 levels.").arg(MAX_NESTING_DEPTH));
                    return false;
                }
            }
        }
        else if (!isSpaceUnit(iUnit))
            iLastNonSpace = iUnit;
        break;
    case SCAN_END_TAG:
        if (iUnit == '>')
        {
            eState = SCAN_TEXT;
            // A stray end tag must not make the depth negative, or later nesting could pass the
            // limit uncounted. Tag names are not compared here.
            if (iDepth > 0)
                --iDepth;
        }
        break;
    case SCAN_PROCESSING_INSTRUCTION:
        // The opening "?" was not stored in iPrevious1, so "<?>" does not count as closed.
        if (iUnit == '>' && iPrevious1 == '?')
            eState = SCAN_TEXT;
        iPrevious1 = iUnit;
        break;
    case SCAN_BANG:
        if (iUnit == '-')
            eState = SCAN_COMMENT_START;
        else if (iUnit == '[')
        {
            eState = SCAN_CDATA;
            iPrevious1 = iPrevious2 = 0;
        }
        else
        {
            // <!DOCTYPE, <!ENTITY, <!ELEMENT, ...: declarations of a document
            // type, which the format does not have. Internal entities are
            // what lets a small file grow without bounds in the parser.
            refuse(tr("The file has a document type definition or entity declarations, which this format does "
                      "not use."));
            return false;
        }
        break;
    case SCAN_COMMENT_START:
        // Takes the second "-" of "<!--" without storing it, so that "<!-->" does not end the
        // comment with its own opening dashes.
        eState = SCAN_COMMENT;
        iPrevious1 = iPrevious2 = 0;
        break;
    case SCAN_COMMENT:
        if (iUnit == '>' && iPrevious1 == '-' && iPrevious2 == '-')
            eState = SCAN_TEXT;
        // The older unit is moved first; in the other order both would hold the current one.
        iPrevious2 = iPrevious1;
        iPrevious1 = iUnit;
        break;
    case SCAN_CDATA:
        if (iUnit == '>' && iPrevious1 == ']' && iPrevious2 == ']')
            eState = SCAN_TEXT;
        iPrevious2 = iPrevious1;
        iPrevious1 = iUnit;
        break;
    case SCAN_DONE:
        return false;
    }
    return true;
}

// The encoding the bytes are checked against: the one the declaration names,
// UTF-8 without one; a file with a UTF-16 byte order (or one that starts with
// a UTF-16 "<") is read as UTF-16.
void XMLInputCheck::chooseValidation(const QByteArray& aStart)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(aStart.constData());
    const int iSize = aStart.size();
    bWideInput = iSize >= 2 && ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE) ||
                                (p[0] == '<' && p[1] == 0) || (p[0] == 0 && p[1] == '<'));
    QString strStart;
    if (bWideInput)
    {
        // A first byte of FE (byte order mark) or 0 (the high half of "<") means big endian.
        const bool bBigEndian = p[0] == 0xFE || p[0] == 0;
        for (int i = 0; i + 1 < iSize && i < 2048; i += 2)
            strStart.append(QChar(bBigEndian ? (p[i] << 8) | p[i + 1] : (p[i + 1] << 8) | p[i]));
    }
    else
        strStart = QString::fromLatin1(aStart.left(1024));
    // [^>]* keeps the match inside the declaration, so an encoding attribute of a later element is
    // not taken for it.
    static const QRegularExpression aDeclaration(
        QStringLiteral("^\\x{FEFF}?<\\?xml[^>]*\\sencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    const QRegularExpressionMatch aMatch = aDeclaration.match(strStart);
    strDeclaredEncoding = aMatch.hasMatch() ? aMatch.captured(1) : QString();

    if (bWideInput)
    {
        // The parser reads such a file as UTF-16 whatever it declares.
        eValidation = VALIDATE_NONE;
        // UTF-16LE and UTF-16BE are accepted too; a UTF-16 file that declares UTF-8, say, counts
        // as mislabelled.
        if (!strDeclaredEncoding.isEmpty() && !strDeclaredEncoding.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive))
            bEncodingErrors = true;
        return;
    }
    if (strDeclaredEncoding.isEmpty() || strDeclaredEncoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        eValidation = VALIDATE_UTF8;
    else if (strDeclaredEncoding.compare(QLatin1String("US-ASCII"), Qt::CaseInsensitive) == 0 ||
             strDeclaredEncoding.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0)
        eValidation = VALIDATE_ASCII;
    else if (strDeclaredEncoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0 ||
             strDeclaredEncoding.compare(QLatin1String("latin1"), Qt::CaseInsensitive) == 0)
        eValidation = VALIDATE_NONE;
    else if (strDeclaredEncoding.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive))
    {
        // Declared as UTF-16, but the bytes are not.
        eValidation = VALIDATE_NONE;
        bEncodingErrors = true;
    }
    else if (QTextCodec* pCodec = QTextCodec::codecForName(strDeclaredEncoding.toLatin1()))
    {
        eValidation = VALIDATE_CODEC;
        // The decoder keeps its state between calls, so a character split between two chunks is
        // decoded whole.
        pDecoder.reset(pCodec->makeDecoder());
    }
    else
        eValidation = VALIDATE_NONE;
}

void XMLInputCheck::validateBytes(const char* pData, int iSize)
{
    if (bEncodingErrors)
        return;
    switch (eValidation)
    {
    case VALIDATE_UTF8:
        for (int i = 0; i < iSize && !bEncodingErrors; ++i)
        {
            const unsigned char cByte = static_cast<unsigned char>(pData[i]);
            // Fast path for ASCII between characters. Within a sequence an ASCII byte must go on
            // to the check, which rejects it: C3 41 is an error.
            if (cByte < 0x80 && iUtf8Pending == 0)
                continue;
            validateUtf8Byte(cByte);
        }
        break;
    case VALIDATE_ASCII:
        for (int i = 0; i < iSize; ++i)
            if (static_cast<unsigned char>(pData[i]) >= 0x80)
            {
                bEncodingErrors = true;
                break;
            }
        break;
    case VALIDATE_CODEC:
        if (pDecoder)
        {
            // The decoded text is dropped; only the decoder's failure state matters.
            pDecoder->toUnicode(pData, iSize);
            if (pDecoder->hasFailure())
                bEncodingErrors = true;
        }
        break;
    case VALIDATE_NONE:
        break;
    }
}

// Well-formed UTF-8 as the standard defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF.
void XMLInputCheck::validateUtf8Byte(unsigned char cByte)
{
    if (iUtf8Pending > 0)
    {
        if (cByte < iUtf8Lower || cByte > iUtf8Upper)
        {
            bEncodingErrors = true;
            return;
        }
        // Only the second byte can have a narrower range; the bytes after it take the full 80 to
        // BF again.
        iUtf8Lower = 0x80;
        iUtf8Upper = 0xBF;
        --iUtf8Pending;
        return;
    }
    // The lead byte sets how many bytes must follow: E2 82 AC goes from 2 pending to 1 to 0. C0,
    // C1, F5 and above, and a continuation byte without a lead, end in the error branch.
    if (cByte >= 0xC2 && cByte <= 0xDF)
        iUtf8Pending = 1;
    else if (cByte >= 0xE0 && cByte <= 0xEF)
    {
        // E0 80 80 would be an overlong form, so A0 is the lowest second byte after E0; ED A0 80
        // would be the surrogate U+D800, so 9F is the highest after ED.
        iUtf8Pending = 2;
        if (cByte == 0xE0)
            iUtf8Lower = 0xA0;
        else if (cByte == 0xED)
            iUtf8Upper = 0x9F;
    }
    else if (cByte >= 0xF0 && cByte <= 0xF4)
    {
        // F0 8F BF BF would be an overlong U+FFFF, and F4 8F BF BF is U+10FFFF, the last code
        // point; hence the bounds 90 and 8F.
        iUtf8Pending = 3;
        if (cByte == 0xF0)
            iUtf8Lower = 0x90;
        else if (cByte == 0xF4)
            iUtf8Upper = 0x8F;
    }
    else
        bEncodingErrors = true;
}
