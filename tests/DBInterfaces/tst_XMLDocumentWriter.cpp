/*
 * Compares the bytes from XMLDocumentWriter with those from QDomDocument::save() in four
 * encodings, so the expected result comes from Qt itself and not from stored files. A data row
 * carries a builder function and an index into the encoding table; the test makes an empty
 * document with newDocument(), lets the builder fill it, and has written() serialise it once with
 * each writer. Seeded random documents extend the hand-made cases. The remaining tests cover a
 * device that refuses data and node kinds for which write() returns false, where
 * XMLInterface::save() must still produce the toolkit's text.
 */
#include "tst_XMLDocumentWriter.h"

#include "TestSupport.h"

#include "DBInterfaces/XML/XMLDocumentWriter.h"
#include "DBInterfaces/XML/XMLInterface.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QRandomGenerator>
#include <QTextCodec>
#include <QTextStream>
#include <QtTest>

#include <functional>

namespace
{
using Builder = std::function<void(QDomDocument&)>;

// One encoding to test: the row label, the content of the xml declaration, the codec name for the
// toolkit's stream and the byte order mark. XMLDocumentWriter is given only the document and the
// mark, so it has to learn the encoding from the declaration inside the document.
struct Encoding
{
    const char* pszRow;
    const char* pszDeclaration;
    const char* pszCodec;
    bool bByteOrderMark;
};

// As the XML back end writes its files.
const Encoding aEncodings[] = {
    {"UTF-8", "version=\"1.0\" encoding=\"UTF-8\"", "UTF-8", false},
    {"UTF-16", "version=\"1.0\" encoding=\"UTF-16\"", "UTF-16", true},
    {"iso-8859-1", "version=\"1.0\" encoding=\"iso-8859-1\"", "iso-8859-1", false},
    {"US-ASCII", "version=\"1.0\" encoding=\"US-ASCII\"", "US-ASCII", false},
};

// Every character that one of the escaping rules looks at, and some that a
// narrow encoding cannot hold.
const QString strAwkward = QString::fromUtf8("a<b>c&d\"e'f]]>g]>h\ti\nj\rk\u00e9l\u20acm\u4e2dn") + QChar(0xD83D) +
                           QChar(0xDE00) + QStringLiteral("o") + QChar(0xDC00) + QStringLiteral("p") + QChar(0xD800);

QDomDocument newDocument(const Encoding& rEncoding)
{
    QDomImplementation aImplementation;
    QDomDocument aDocument = aImplementation.createDocument(
        QString(), QString(), aImplementation.createDocumentType(QString(), QString(), QString()));
    // QDom has no node type of its own for the XML declaration; it is a processing instruction
    // named "xml". It is added before the builder runs, so that it comes ahead of the root
    // element.
    aDocument.appendChild(aDocument.createProcessingInstruction(QStringLiteral("xml"),
                                                                QString::fromLatin1(rEncoding.pszDeclaration)));
    return aDocument;
}

// Creates an element with optional text and returns it, so that calls can be nested. A null
// strText adds no text node at all, whereas an empty string that is not null adds an empty one.
// QDom nodes are handles to shared data, so passing the parent by value still changes the
// document.
QDomElement append(QDomDocument& rDocument, QDomNode aParent, const QString& strName, const QString& strText = QString())
{
    QDomElement aElement = rDocument.createElement(strName);
    if (!strText.isNull())
        aElement.appendChild(rDocument.createTextNode(strText));
    aParent.appendChild(aElement);
    return aElement;
}

// Serialises the document with our writer or with the toolkit. pbCovered receives the result of
// write() and is left untouched on the toolkit path.
QByteArray written(const QDomDocument& rDocument, const Encoding& rEncoding, bool bOwnWriter, bool* pbCovered = nullptr)
{
    QByteArray aBytes;
    if (bOwnWriter)
    {
        const bool bCovered = XMLDocumentWriter::write(rDocument, 4, rEncoding.bByteOrderMark, &aBytes);
        if (pbCovered)
            *pbCovered = bCovered;
        return aBytes;
    }
    QBuffer aBuffer(&aBytes);
    aBuffer.open(QIODevice::WriteOnly);
    QTextStream aStream(&aBuffer);
    aStream.setCodec(rEncoding.pszCodec);
    aStream.setGenerateByteOrderMark(rEncoding.bByteOrderMark);
    // The indent of 4 must equal the one given to write() above, or the two texts differ in white
    // space.
    rDocument.save(aStream, 4, QDomNode::EncodingFromDocument);
    // QTextStream holds text back in its own buffer; without the flush the end of the document
    // could be missing from the returned bytes.
    aStream.flush();
    return aBytes;
}

// The first line where two texts differ, for the failure message.
QByteArray firstDifference(const QByteArray& aOurs, const QByteArray& aToolkit)
{
    const QList<QByteArray> aOurLines = aOurs.split('\n');
    const QList<QByteArray> aToolkitLines = aToolkit.split('\n');
    // value() gives an empty array past the end of a list, so texts with different line counts
    // need no range check. The lines are shown in hex because UTF-16 text contains zero bytes,
    // which would cut a C string short.
    for (int i = 0; i < qMax(aOurLines.size(), aToolkitLines.size()); ++i)
        if (aOurLines.value(i) != aToolkitLines.value(i))
            return "line " + QByteArray::number(i + 1) + ": ours '" + aOurLines.value(i).toHex(' ') + "', toolkit '" +
                   aToolkitLines.value(i).toHex(' ') + "'";
    return QByteArray();
}

// Adds one row per encoding for the same builder, named for instance "mixed content and empty
// nodes, UTF-16".
void addRowsPerEncoding(const char* pszName, const Builder& rBuilder)
{
    // The loop variable must stay a reference: the index comes from subtracting the array start
    // from the element's address, and a copy would have an unrelated address.
    for (const Encoding& rEncoding : aEncodings)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(pszName), QLatin1String(rEncoding.pszRow))))
            << rBuilder << int(&rEncoding - aEncodings);
}

// A random document of records, fields, lists, attributes and mixed content.
void buildRandom(QDomDocument& rDocument, quint32 iSeed)
{
    // A fixed seed gives the same document on each run, so the seed named in a failure message is
    // enough to reproduce it.
    QRandomGenerator aRandom(iSeed);
    const QString strPool = strAwkward + QStringLiteral("  xyzXYZ0123456789 ;\\/");
    // Returns 0 to 11 characters. They are drawn as single UTF-16 units, so the two halves of the
    // surrogate pair in strAwkward usually come out separated, which tests unpaired surrogates in
    // many positions.
    auto randomText = [&]() {
        QString strText;
        const int iLength = aRandom.bounded(12);
        for (int i = 0; i < iLength; ++i)
            strText += strPool.at(aRandom.bounded(strPool.size()));
        return strText;
    };
    const QStringList strListNames{QStringLiteral("Person"), QStringLiteral("Name"), QStringLiteral("Photo"),
                                   QStringLiteral("CostRates"), QStringLiteral("Member"), QStringLiteral("x")};
    // A std::function and not an auto lambda, because it calls itself. The root gets 0 to 5
    // children, deeper elements 0 to 3.
    std::function<void(QDomNode, int)> fill = [&](QDomNode aParent, int iDepth) {
        const int iChildren = aRandom.bounded(iDepth == 0 ? 6 : 4);
        for (int i = 0; i < iChildren; ++i)
        {
            const int iKind = aRandom.bounded(10);
            // Kinds 0 to 2 of 10 become text, about three children in ten. Directly under the root
            // the depth test rules text out, so only elements appear there.
            if (iKind < 3 && iDepth > 0)
                aParent.appendChild(rDocument.createTextNode(randomText()));
            else
            {
                QDomElement aElement = rDocument.createElement(strListNames.at(aRandom.bounded(strListNames.size())));
                // About one element in four gets attributes, with 1 to 4 attempts. The names run
                // from a0 to a5, and setAttribute() replaces a value already set, so a repeated
                // name leaves fewer attributes than attempts.
                const int iAttributes = aRandom.bounded(4) == 0 ? 1 + aRandom.bounded(4) : 0;
                for (int j = 0; j < iAttributes; ++j)
                    aElement.setAttribute(QStringLiteral("a%1").arg(aRandom.bounded(6)), randomText());
                aParent.appendChild(aElement);
                // Depth 4 is the last level filled, so elements reach at most five levels below
                // the root. The one-in-three chance to stop earlier leaves empty elements at
                // various depths.
                if (iDepth < 4 && aRandom.bounded(3) != 0)
                    fill(aElement, iDepth + 1);
            }
        }
    };
    fill(rDocument.appendChild(rDocument.createElement(QStringLiteral("OrganizationDB"))), 0);
}
} // namespace

// QTest::addColumn() and QFETCH need the function type registered as a metatype, and the macro has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Builder)

void TestXMLDocumentWriter::sameBytesAsToolkit_data()
{
    QTest::addColumn<Builder>("aBuild");
    QTest::addColumn<int>("iEncoding");
    addRowsPerEncoding("database of records", [](QDomDocument& rDocument) {
        QDomElement aRoot = append(rDocument, rDocument, QStringLiteral("OrganizationDB"));
        // The umlauts fit into iso-8859-1 but not into US-ASCII, so the same text takes different
        // forms across the four rows.
        append(rDocument, aRoot, QStringLiteral("Title"), QStringLiteral("Müller & Söhne <Zürich>"));
        QDomElement aPersons = append(rDocument, aRoot, QStringLiteral("Persons"));
        for (int i = 0; i < 3; ++i)
        {
            QDomElement aPerson = append(rDocument, aPersons, QStringLiteral("Person"));
            append(rDocument, aPerson, QStringLiteral("FirstName"), QStringLiteral("Anna %1").arg(i));
            QDomElement aNames = append(rDocument, aPerson, QStringLiteral("FullNames"));
            append(rDocument, aNames, QStringLiteral("FullName"), QStringLiteral("Anna \"Ann\" O'Neil"));
            QDomElement aRates = append(rDocument, aPerson, QStringLiteral("CostRates"));
            append(rDocument, aRates, QStringLiteral("StandardRate"), QStringLiteral("12.5"));
        }
        append(rDocument, aRoot, QStringLiteral("Departments"));
    });
    addRowsPerEncoding("every escaping rule in text", [](QDomDocument& rDocument) {
        QDomElement aRoot = append(rDocument, rDocument, QStringLiteral("Root"), strAwkward);
        // XML forbids a literal "]]>" in text, so a '>' after two brackets must be escaped. The
        // string tries the plain sequence, one bracket too many, a doubled '>', a single bracket
        // and brackets at the very end.
        append(rDocument, aRoot, QStringLiteral("Brackets"), QStringLiteral("]]>]]]>>]>x]]"));
        // A parser turns a raw carriage return into a line feed, so it survives only when escaped.
        // Here it stands once before a line feed and once alone.
        append(rDocument, aRoot, QStringLiteral("Lines"), QStringLiteral("one\r\ntwo\rthree\n"));
    });
    addRowsPerEncoding("every escaping rule in attributes", [](QDomDocument& rDocument) {
        QDomElement aRoot = append(rDocument, rDocument, QStringLiteral("Root"));
        QDomElement aPhoto = append(rDocument, aRoot, QStringLiteral("Photo"), QStringLiteral("iVBORw0KGgo="));
        aPhoto.setAttribute(QStringLiteral("encoding"), QStringLiteral("Base64"));
        aPhoto.setAttribute(QStringLiteral("compression"), QStringLiteral("9"));
        QDomElement aOdd = append(rDocument, aRoot, QStringLiteral("Odd"));
        // Even attributes hold brackets with both kinds of quote, odd ones the whole awkward text.
        // With eight on one element, a different attribute order would also show up as a byte
        // difference.
        for (int i = 0; i < 8; ++i)
            aOdd.setAttribute(QStringLiteral("k%1").arg(i), i % 2 ? strAwkward : QStringLiteral("]]>\"'"));
    });
    // Text beside elements is the delicate case for indentation, since added white space would
    // become part of the content. Both writers must leave it out in the same places.
    addRowsPerEncoding("mixed content and empty nodes", [](QDomDocument& rDocument) {
        QDomElement aRoot = append(rDocument, rDocument, QStringLiteral("Root"));
        aRoot.appendChild(rDocument.createTextNode(QStringLiteral("lead")));
        QDomElement aMixed = append(rDocument, aRoot, QStringLiteral("Mixed"), QStringLiteral("text first"));
        append(rDocument, aMixed, QStringLiteral("Sub"), QStringLiteral("inner"));
        aMixed.appendChild(rDocument.createTextNode(QStringLiteral("text last")));
        append(rDocument, aMixed, QStringLiteral("Empty"));
        append(rDocument, aRoot, QStringLiteral("EmptyText"), QString(QLatin1String("")));
        // Two neighbouring text nodes remain separate in the tree, so a writer meets them one
        // after the other.
        QDomElement aTwoTexts = append(rDocument, aRoot, QStringLiteral("TwoTexts"), QStringLiteral("a"));
        aTwoTexts.appendChild(rDocument.createTextNode(QStringLiteral("b")));
        aRoot.appendChild(rDocument.createProcessingInstruction(QStringLiteral("note"), QStringLiteral("inside")));
        append(rDocument, aRoot, QStringLiteral("AfterNote"), QStringLiteral("x"));
    });
    addRowsPerEncoding("processing instructions around the root", [](QDomDocument& rDocument) {
        // Instructions are allowed before and after the root element; the last one has a target
        // but no data.
        rDocument.appendChild(rDocument.createProcessingInstruction(QStringLiteral("style"), QStringLiteral("a=\"b\"")));
        append(rDocument, rDocument, QStringLiteral("Root"), QStringLiteral("x"));
        rDocument.appendChild(rDocument.createProcessingInstruction(QStringLiteral("end"), QString()));
    });
    addRowsPerEncoding("a large text over many pieces", [](QDomDocument& rDocument) {
        QDomElement aRoot = append(rDocument, rDocument, QStringLiteral("Root"));
        // The text length cycles through 0 to 6 repeats, so the boundaries between pieces fall at
        // different places in the text. "Long" then is one text of 72,000 UTF-16 units, 36 times
        // 2000.
        for (int i = 0; i < 3000; ++i)
            append(rDocument, aRoot, QStringLiteral("Line"), strAwkward.repeated(i % 7));
        append(rDocument, aRoot, QStringLiteral("Long"), strAwkward.repeated(2000));
    });
}

void TestXMLDocumentWriter::sameBytesAsToolkit()
{
    QFETCH(Builder, aBuild);
    QFETCH(int, iEncoding);
    const Encoding& rEncoding = aEncodings[iEncoding];
    QDomDocument aDocument = newDocument(rEncoding);
    aBuild(aDocument);
    bool bCovered = false;
    const QByteArray aOurs = written(aDocument, rEncoding, true, &bCovered);
    // Checked before the comparison, so that a refused document is reported as such and not as
    // differing bytes.
    QVERIFY(bCovered);
    const QByteArray aToolkit = written(aDocument, rEncoding, false);
    QVERIFY2(aOurs == aToolkit, firstDifference(aOurs, aToolkit).constData());

    // Written into a device piece by piece, the same bytes.
    QByteArray aStreamed;
    QBuffer aDevice(&aStreamed);
    QVERIFY(aDevice.open(QIODevice::WriteOnly));
    // Starts as true, so the check below passes only if write() clears it on success.
    bool bDeviceFailed = true;
    QVERIFY(XMLDocumentWriter::write(aDocument, 4, rEncoding.bByteOrderMark, &aDevice, &bDeviceFailed));
    QVERIFY(!bDeviceFailed);
    QVERIFY2(aStreamed == aToolkit, firstDifference(aStreamed, aToolkit).constData());
}

void TestXMLDocumentWriter::deviceThatRefusesFails()
{
    QDomDocument aDocument = newDocument(aEncodings[0]);
    const QDomElement aRoot = append(aDocument, aDocument, QStringLiteral("OrganizationDB"));
    for (int i = 0; i < 3000; ++i)
        append(aDocument, aRoot, QStringLiteral("Name"), strAwkward);
    // A device that takes nothing: the writer says so and stops.
    QByteArray aBytes;
    QBuffer aDevice(&aBytes);
    // A buffer opened for reading is open but rejects each write, which sets it apart from a
    // device that was never opened.
    QVERIFY(aDevice.open(QIODevice::ReadOnly));
    bool bDeviceFailed = false;
    // QtTest fails the test if this warning does not come, so the line also proves that the writer
    // really tried the device.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    // A false result alone could also mean a node kind the writer does not cover. bDeviceFailed
    // tells the two apart, so callers need to look at both.
    QVERIFY(!XMLDocumentWriter::write(aDocument, 4, false, &aDevice, &bDeviceFailed));
    QVERIFY(bDeviceFailed);
    QVERIFY(aBytes.isEmpty());
}

void TestXMLDocumentWriter::sameBytesForRandomDocuments_data()
{
    QTest::addColumn<int>("iEncoding");
    for (const Encoding& rEncoding : aEncodings)
        QTest::newRow(rEncoding.pszRow) << int(&rEncoding - aEncodings);
}

void TestXMLDocumentWriter::sameBytesForRandomDocuments()
{
    QFETCH(int, iEncoding);
    const Encoding& rEncoding = aEncodings[iEncoding];
    // The seeds are the same in each encoding row, so a seed that fails in only one row points to
    // the encoding and not to the structure of the document.
    for (quint32 iSeed = 1; iSeed <= 300; ++iSeed)
    {
        QDomDocument aDocument = newDocument(rEncoding);
        buildRandom(aDocument, iSeed);
        bool bCovered = false;
        const QByteArray aOurs = written(aDocument, rEncoding, true, &bCovered);
        QVERIFY(bCovered);
        const QByteArray aToolkit = written(aDocument, rEncoding, false);
        QVERIFY2(aOurs == aToolkit,
                 qPrintable(QStringLiteral("seed %1: %2").arg(iSeed).arg(QString::fromLatin1(firstDifference(aOurs, aToolkit)))));
    }
}

void TestXMLDocumentWriter::otherNodeKindsLeftToToolkit_data()
{
    QTest::addColumn<QByteArray>("aContent");
    // A single comment or CDATA section makes write() return false, even when the rest of the
    // document is ordinary.
    QTest::newRow("comment") << QByteArray("<Root><!-- by hand --><A>x</A></Root>");
    QTest::newRow("CDATA section") << QByteArray("<Root><A><![CDATA[a < b]]></A></Root>");
    // Met only after our writer has written pieces of the file: what it
    // wrote is replaced by the toolkit's text.
    QTest::newRow("comment after many records")
        << QByteArray("<Root>") + QByteArray("<Person><Name>x &amp; y</Name><Phone>12 34</Phone></Person>").repeated(5000) +
               QByteArray("<!-- by hand --><A>x</A></Root>");
    // A named document type no longer comes from a file: the loader refuses
    // files with a document type definition (tests/Robustness).
}

void TestXMLDocumentWriter::otherNodeKindsLeftToToolkit()
{
    QFETCH(QByteArray, aContent);
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("documentwriter"));
    const QString strSource = strDir + QStringLiteral("/in.xml");
    QFile aSource(strSource);
    QVERIFY(aSource.open(QIODevice::WriteOnly));
    aSource.write(aContent);
    // Closing writes the buffered content to disk before XMLInterface opens the same path.
    aSource.close();

    XMLInterface aXML(nullptr);
    QVERIFY(aXML.load(strSource, false));
    bool bCovered = true;
    // The returned bytes are ignored, since after a refusal they may be an incomplete document;
    // only the flag matters.
    written(aXML.getDocument(), aEncodings[0], true, &bCovered);
    QVERIFY(!bCovered);

    // Saved, the file is what the toolkit writes.
    const QString strFile = strDir + QStringLiteral("/out.xml");
    QVERIFY(aXML.save(strFile, XML_ENCODING_UTF8));
    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    QCOMPARE(aFile.readAll(), written(aXML.getDocument(), aEncodings[0], false));
}
