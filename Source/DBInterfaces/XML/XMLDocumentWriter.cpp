/*
 * Turns a document tree into encoded XML text, in a byte array or on a device. Both write
 * overloads end in writeDocument, which picks the codec and makes one writer for this one
 * document. From there writeChildren and writeElement call each other down the tree and add to a
 * shared buffer, which flush() encodes piece by piece whenever a line break finds it full, and
 * once more at the end. A node kind the walk does not cover ends it with false. Pieces flushed
 * before that stay in the array or on the device, so output is complete only when the result is
 * true.
 */
#include "DBInterfaces/XML/XMLDocumentWriter.h"

#include "log4cxx/LogMacros.h"

#include <QDomNamedNodeMap>
#include <QRegularExpression>

namespace
{
// Text is encoded in pieces of about this many characters, always just
// after a line break (where the toolkit's writer flushes its stream too).
constexpr int iPieceSize = 1 << 16;

// The codec that QDomDocument::save picks with EncodingFromDocument: the one
// named by the leading XML declaration, UTF-8 when there is none.
QTextCodec* codecOfDeclaration(const QDomDocument& rDocument)
{
    QTextCodec* pCodec = nullptr;
    const QDomNode aFirst = rDocument.firstChild();
    if (aFirst.isProcessingInstruction() && aFirst.nodeName() == QLatin1String("xml"))
    {
        static const QRegularExpression aEncoding(
            QStringLiteral("encoding\\s*=\\s*((\"([^\"]*)\")|('([^']*)'))"));
        // Group 3 holds a name in quotation marks, group 5 one in apostrophes: encoding='UTF-16'
        // leaves 3 empty and fills 5.
        const QRegularExpressionMatch aMatch = aEncoding.match(aFirst.nodeValue());
        QString strEncoding = aMatch.captured(3);
        if (strEncoding.isEmpty())
            strEncoding = aMatch.captured(5);
        if (!strEncoding.isEmpty())
            pCodec = QTextCodec::codecForName(strEncoding.toLatin1());
    }
    // Also reached when the declaration names an encoding the toolkit has no codec for.
    if (!pCodec)
        pCodec = QTextCodec::codecForName("UTF-8");
    return pCodec;
}
} // namespace

// The converter state lives as long as the writer, so a byte order mark, if wanted, can only come
// at the start of the first piece and not before each one.
XMLDocumentWriter::XMLDocumentWriter(QTextCodec* pNewCodec, int iNewIndent, bool bByteOrderMark, QByteArray* pNewContent,
                                     QIODevice* pNewDevice)
    : pCodec(pNewCodec), iIndent(iNewIndent),
      aConverterState(bByteOrderMark ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader), pContent(pNewContent),
      pDevice(pNewDevice)
{
}

// The bytes are appended: what the array already holds stays in front of them.
bool XMLDocumentWriter::write(const QDomDocument& rDocument, int iIndent, bool bByteOrderMark, QByteArray* pContent)
{
    QM_GUARD_BEGIN
    if (!pContent)
    {
        QM_LOG_NULL(pContent);
        return false;
    }
    return writeDocument(rDocument, iIndent, bByteOrderMark, pContent, nullptr, nullptr);
    QM_GUARD_END(false)
}

// *pbDeviceFailed tells the two kinds of false apart: true when the device refused bytes, false
// when the document was declined or an argument was null. It is reset first so that an early
// return leaves it defined.
bool XMLDocumentWriter::write(const QDomDocument& rDocument, int iIndent, bool bByteOrderMark, QIODevice* pDevice,
                              bool* pbDeviceFailed)
{
    QM_GUARD_BEGIN
    if (pbDeviceFailed)
        *pbDeviceFailed = false;
    if (!pDevice)
    {
        QM_LOG_NULL(pDevice);
        return false;
    }
    return writeDocument(rDocument, iIndent, bByteOrderMark, nullptr, pDevice, pbDeviceFailed);
    QM_GUARD_END(false)
}

bool XMLDocumentWriter::writeCompletely(QIODevice* pDevice, const char* pBytes, qint64 iSize)
{
    QM_GUARD_BEGIN
    if (!pDevice)
    {
        QM_LOG_NULL(pDevice);
        return false;
    }
    const qint64 iWritten = pDevice->write(pBytes, iSize);
    // Of 100 bytes with 60 taken, the second call offers the 40 from offset 60 and must get rid of
    // them all; there is no third try. An error (-1) skips this branch and fails in the comparison
    // below.
    if (iWritten >= 0 && iWritten < iSize)
    {
        // Cut short without an error: the rest, written again, either goes
        // out or fails with the reason.
        const qint64 iRest = pDevice->write(pBytes + iWritten, iSize - iWritten);
        return iRest == iSize - iWritten;
    }
    return iWritten == iSize;
    QM_GUARD_END(false)
}

// Expects exactly one of pContent and pDevice to be set, as the two overloads pass them; flush()
// takes the array whenever there is one.
bool XMLDocumentWriter::writeDocument(const QDomDocument& rDocument, int iIndent, bool bByteOrderMark,
                                      QByteArray* pContent, QIODevice* pDevice, bool* pbDeviceFailed)
{
    QM_GUARD_BEGIN
    const QDomDocumentType aType = rDocument.doctype();
    // A named document type is declined here, before any byte has gone out.
    if (!aType.isNull() && !aType.name().isEmpty())
        return false;
    QTextCodec* pCodec = codecOfDeclaration(rDocument);
    if (!pCodec)
    {
        QM_LOG_NULL(pCodec);
        return false;
    }
    XMLDocumentWriter aWriter(pCodec, iIndent, bByteOrderMark, pContent, pDevice);
    // One entry for each UTF-16 code unit, 0 meaning not asked yet; canEncode and writeEscaped
    // index it without a range check, so it must have its full size before the walk starts.
    aWriter.aCanEncode.assign(0x10000, 0);
    aWriter.strBuffer.reserve(iPieceSize + 4096);
    const bool bCovered = aWriter.writeChildren(rDocument, 0, nullptr);
    // After a declined node the text still in the buffer is dropped.
    if (bCovered)
        aWriter.flush();
    if (pbDeviceFailed)
        *pbDeviceFailed = aWriter.bDeviceFailed;
    // The walk can succeed and the last flush still fail, so the device is asked about again here.
    return bCovered && !aWriter.bDeviceFailed;
    QM_GUARD_END(false)
}

bool XMLDocumentWriter::writeChildren(const QDomNode& rParent, int iDepth, bool* pbLastIsText)
{
    // Quotation marks are written as they are in the text of an element.
    const bool bEncodeQuotes = !rParent.isElement();
    bool bPreviousIsText = false;
    // Every node's kind is asked once: each question of the document goes
    // to a node that may not be in the cache any more.
    QDomNode aChild = rParent.firstChild();
    QDomNode::NodeType eType = aChild.isNull() ? QDomNode::BaseNode : aChild.nodeType();
    while (!aChild.isNull())
    {
        // A device that refused a piece gets no more.
        if (bDeviceFailed)
            return false;
        // Fetched before the child is written because writeElement needs to know whether text
        // follows; the type is then carried into the next round.
        const QDomNode aNext = aChild.nextSibling();
        const QDomNode::NodeType eNextType = aNext.isNull() ? QDomNode::BaseNode : aNext.nodeType();
        // CDATA counts as text for the spacing of its neighbours, but the switch has no case for
        // it, so the walk stops with false on reaching it.
        const bool bIsText = eType == QDomNode::TextNode || eType == QDomNode::CDATASectionNode;
        switch (eType)
        {
        case QDomNode::ElementNode:
            if (!writeElement(aChild, iDepth, bPreviousIsText,
                              eNextType == QDomNode::TextNode || eNextType == QDomNode::CDATASectionNode))
                return false;
            break;
        case QDomNode::TextNode:
            writeEscaped(aChild.nodeValue(), bEncodeQuotes, false, true);
            break;
        case QDomNode::ProcessingInstructionNode:
            strBuffer += QLatin1String("<?");
            strBuffer += aChild.nodeName();
            strBuffer += QLatin1Char(' ');
            strBuffer += aChild.nodeValue();
            strBuffer += QLatin1String("?>");
            // This break does not depend on iIndent: even with -1 a processing instruction ends
            // its line.
            writeNewLine();
            break;
        case QDomNode::DocumentTypeNode:
            // Unnamed (checked in write): nothing is written for it.
            break;
        default:
            return false;
        }
        bPreviousIsText = bIsText;
        aChild = aNext;
        eType = eNextType;
    }
    // Tells writeElement whether the end tag must follow directly on text.
    if (pbLastIsText)
        *pbLastIsText = bPreviousIsText;
    return true;
}

// White space is added only where no text adjoins, since there it would become part of the
// content. With an indent of 2, an element a holding only an empty b gives "<a>", a break, two
// spaces, "<b/>", a break, "</a>" and a break; with text on both sides of b, everything inside a
// stays on one line.
bool XMLDocumentWriter::writeElement(const QDomNode& rElement, int iDepth, bool bPreviousIsText, bool bNextIsText)
{
    if (!rElement.namespaceURI().isNull())
        return false;
    if (!bPreviousIsText)
        writeIndent(iDepth);
    // An element without namespace: its node name is its tag name.
    const QString strName = rElement.nodeName();
    strBuffer += QLatin1Char('<');
    strBuffer += strName;
    // In the order of the element's attribute map, which is the order the
    // toolkit writes them in.
    if (rElement.hasAttributes())
    {
        const QDomNamedNodeMap aAttributes = rElement.attributes();
        const int iAttributes = aAttributes.count();
        for (int i = 0; i < iAttributes; ++i)
        {
            // An attribute with a namespace declines the whole document, as an element with one
            // does above.
            const QDomAttr aAttribute = aAttributes.item(i).toAttr();
            if (aAttribute.isNull() || !aAttribute.namespaceURI().isNull())
                return false;
            strBuffer += QLatin1Char(' ');
            strBuffer += aAttribute.name();
            strBuffer += QLatin1String("=\"");
            // Tabs and line breaks go out as references here, because an XML parser turns bare
            // ones in an attribute value into spaces.
            writeEscaped(aAttribute.value(), true, true, false);
            strBuffer += QLatin1Char('"');
        }
    }
    const QDomNode aFirst = rElement.firstChild();
    if (aFirst.isNull())
        strBuffer += QLatin1String("/>");
    else
    {
        strBuffer += QLatin1Char('>');
        if (!aFirst.isText() && iIndent != -1)
            writeNewLine();
        bool bLastIsText = false;
        if (!writeChildren(rElement, iDepth + 1, &bLastIsText))
            return false;
        if (!bLastIsText)
            writeIndent(iDepth);
        strBuffer += QLatin1String("</");
        strBuffer += strName;
        strBuffer += QLatin1Char('>');
    }
    if (!bNextIsText && iIndent != -1)
        writeNewLine();
    return true;
}

// An indent of 0 gives line breaks without spaces, -1 neither of them.
void XMLDocumentWriter::writeIndent(int iDepth)
{
    if (iIndent < 1 || iDepth <= 0)
        return;
    const int iSpaces = iDepth * iIndent;
    // The string of spaces only grows; the explicit length below takes as much of it as this depth
    // needs, 6 for depth 3 and indent 2.
    if (strSpaces.size() < iSpaces)
        strSpaces.fill(QLatin1Char(' '), iSpaces);
    strBuffer.append(strSpaces.constData(), iSpaces);
}

// The only place that flushes during the walk. The piece size is therefore a threshold and not a
// limit: a long text, or a document written with indent -1, gathers in the buffer until the next
// break written here or the end.
void XMLDocumentWriter::writeNewLine()
{
    strBuffer += QLatin1Char('\n');
    if (strBuffer.size() >= iPieceSize)
        flush();
}

void XMLDocumentWriter::flush()
{
    if (strBuffer.isEmpty())
        return;
    // Passing the same state each time lets the pieces join up as if encoded in one call.
    const QByteArray aPiece = pCodec->fromUnicode(strBuffer.constData(), strBuffer.size(), &aConverterState);
    if (pContent)
        pContent->append(aPiece);
    else if (!bDeviceFailed && !writeCompletely(pDevice, aPiece.constData(), aPiece.size()))
        bDeviceFailed = true;
    // The buffer keeps its memory for the next piece.
    strBuffer.resize(0);
}

bool XMLDocumentWriter::canEncode(QChar cChar)
{
    unsigned char& rAnswer = aCanEncode[cChar.unicode()];
    // 1 stands for yes and 2 for no, so each code unit costs the codec one question per document.
    if (rAnswer == 0)
        rAnswer = pCodec->canEncode(cChar) ? 1 : 2;
    return rAnswer == 1;
}

void XMLDocumentWriter::writeCharacterReference(ushort iCode)
{
    strBuffer += QLatin1String("&#x");
    strBuffer += QString::number(iCode, 16);
    strBuffer += QLatin1Char(';');
}

// The escaping of the toolkit's writer, rule for rule and in its order. A
// '>' is escaped only after "]]" in the text written so far for this value.
void XMLDocumentWriter::writeEscaped(const QString& strText, bool bEncodeQuotes, bool bAttributeValue,
                                     bool bEncodeCarriageReturn)
{
    // This position stays valid only because nothing in this method flushes; a flush would empty
    // the buffer and shift the "]]" check below.
    const int iStart = strBuffer.size();
    const QChar* pText = strText.constData();
    const int iLength = strText.size();
    int iRunStart = 0;
    for (int i = 0; i < iLength; ++i)
    {
        const QChar cChar = pText[i];
        // The short cut below needs a yes already in the table, so the first occurrence of a
        // character takes the longer way through canEncode, which fills the entry.
        const ushort iCode = cChar.unicode();
        // Letters, digits and most punctuation: nothing to decide.
        if (iCode >= 0x20 && iCode < 0x80 && iCode != '<' && iCode != '&' && iCode != '>' && iCode != '"' &&
            aCanEncode[iCode] == 1)
            continue;
        const bool bSpecial = iCode == '<' || iCode == '&' || iCode == '>' || (bEncodeQuotes && iCode == '"') ||
                              ((bAttributeValue || bEncodeCarriageReturn) && iCode == 0xD) ||
                              (bAttributeValue && (iCode == 0xA || iCode == 0x9));
        if (!bSpecial && canEncode(cChar))
            continue;
        // The pending run must be in the buffer before the '>' check looks back at it. In "a]]>b"
        // the run "a]]" is appended first, so '>' becomes "&gt;"; in "a>b" it falls through to the
        // canEncode branch and stays as it is.
        if (i > iRunStart)
            strBuffer.append(pText + iRunStart, i - iRunStart);
        iRunStart = i + 1;
        if (iCode == '<')
            strBuffer += QLatin1String("&lt;");
        else if (bEncodeQuotes && iCode == '"')
            strBuffer += QLatin1String("&quot;");
        else if (iCode == '&')
            strBuffer += QLatin1String("&amp;");
        else if (iCode == '>' && strBuffer.size() - iStart >= 2 && strBuffer.at(strBuffer.size() - 1) == QLatin1Char(']') &&
                 strBuffer.at(strBuffer.size() - 2) == QLatin1Char(']'))
            strBuffer += QLatin1String("&gt;");
        else if (bAttributeValue && (iCode == 0xA || iCode == 0xD || iCode == 0x9))
            writeCharacterReference(iCode);
        else if (bEncodeCarriageReturn && iCode == 0xD)
            strBuffer += QLatin1String("&#xd;");
        else if (canEncode(cChar))
            strBuffer += cChar;
        else
            writeCharacterReference(iCode);
    }
    // Text after the last special character, or the whole value when there was none, is copied in
    // one go.
    if (iLength > iRunStart)
        strBuffer.append(pText + iRunStart, iLength - iRunStart);
}
