#pragma once
// Writes a document in exactly the text that QDomDocument::save(stream,
// indent, QDomNode::EncodingFromDocument) writes, character for character,
// but in large pieces. The toolkit's writer flushes the stream (and so runs
// the codec) at every line and asks the codec about every single character;
// for a large database that made writing the text the larger part of a save.
//
// The writer covers what the XML back end puts into a document: elements
// without namespaces, their attributes, text and processing instructions.
// Any other kind of node (comments, CDATA sections, entity references,
// namespaces, a named document type) makes write() give up, and the caller
// lets the toolkit write the document instead.

#include <QByteArray>
#include <QDomDocument>
#include <QIODevice>
#include <QString>
#include <QTextCodec>

#include <vector>

class XMLDocumentWriter
{
public:
    // Appends to *pContent what QDomDocument::save writes into a text stream
    // that generates a byte order mark or not: the text encoded with the
    // codec that the document's declaration names (UTF-8 without one).
    // False when the document holds a node kind this writer does not write:
    // what was appended is then incomplete and is to be thrown away.
    static bool write(const QDomDocument& rDocument, int iIndent, bool bByteOrderMark, QByteArray* pContent);

    // The same text written into the device piece by piece, as it is
    // encoded: a large database is never held in memory a second time as
    // its text. False when the document holds a node kind this writer does
    // not write (*pbDeviceFailed false; what the device got is incomplete
    // and is to be replaced), or when the device took a piece only in part
    // (*pbDeviceFailed true; the device's error says why).
    static bool write(const QDomDocument& rDocument, int iIndent, bool bByteOrderMark, QIODevice* pDevice,
                      bool* pbDeviceFailed);

    // Writes all the bytes. A write the device cuts short without an error
    // (a full disk) is tried again for the rest, which then fails with the
    // system's reason. True when every byte went out without an error.
    static bool writeCompletely(QIODevice* pDevice, const char* pBytes, qint64 iSize);

private:
    XMLDocumentWriter(QTextCodec* pCodec, int iIndent, bool bByteOrderMark, QByteArray* pContent, QIODevice* pDevice);
    static bool writeDocument(const QDomDocument& rDocument, int iIndent, bool bByteOrderMark, QByteArray* pContent,
                              QIODevice* pDevice, bool* pbDeviceFailed);

    // *pbLastIsText (where given): whether the last child written is text.
    bool writeChildren(const QDomNode& rParent, int iDepth, bool* pbLastIsText);
    bool writeElement(const QDomNode& rElement, int iDepth, bool bPreviousIsText, bool bNextIsText);
    void writeIndent(int iDepth);
    void writeNewLine();
    void writeEscaped(const QString& strText, bool bEncodeQuotes, bool bAttributeValue, bool bEncodeCarriageReturn);
    void writeCharacterReference(ushort iCode);
    bool canEncode(QChar cChar);
    void flush();

    QTextCodec* const pCodec;
    const int iIndent;
    // As a text stream keeps it: the byte order mark is written once, and a
    // character pair split between two pieces is encoded whole.
    QTextCodec::ConverterState aConverterState;
    // Where the encoded pieces go: appended to pContent, or written into
    // pDevice (until it fails, bDeviceFailed).
    QByteArray* const pContent;
    QIODevice* const pDevice;
    bool bDeviceFailed = false;
    // What the codec answered per UTF-16 code unit: 0 not asked yet, 1 it
    // can encode it, 2 it cannot (written as a character reference).
    std::vector<unsigned char> aCanEncode;
    // Spaces for the indentation, as long as the deepest level needed so far.
    QString strSpaces;
    QString strBuffer;
};
