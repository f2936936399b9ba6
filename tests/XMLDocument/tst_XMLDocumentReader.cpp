// The program's own reader of XML files against the toolkit's parser: for
// every file it reads, the document is the toolkit's, node for node; every
// file it leaves alone goes to the toolkit, which reads it or reports why
// not exactly as before.

#include "TestSupport.h"
#include "tst_SavedText.h"

#include "SampleOrganization.h"

#include "DBInterfaces/XML/XMLDocumentReader.h"
#include "DBInterfaces/XML/XMLInterface.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>

namespace
{
// Gives the numeric node type and the name, as in "1 'Person'" for an element or "3 '#text'" for a
// text node.
QString describe(const QDomNode& aNode)
{
    return QStringLiteral("%1 '%2'").arg(aNode.nodeType()).arg(aNode.nodeName());
}

// The first difference between two trees, or an empty text.
QString difference(const QDomNode& aOurs, const QDomNode& aToolkits, const QString& strPath)
{
    // The path is built from the toolkit's names, so a message reads like
    // /#document/OrganizationDB/Title. Callers start with an empty path at the document node.
    const QString strHere = strPath + QLatin1Char('/') + aToolkits.nodeName();
    if (aOurs.nodeType() != aToolkits.nodeType() || aOurs.nodeName() != aToolkits.nodeName())
        return strHere + QStringLiteral(": ") + describe(aOurs) + QStringLiteral(" instead of ") + describe(aToolkits);
    // Elements have no value, so this tells apart text nodes and others that carry content. A null
    // and an empty value count as equal.
    if (aOurs.nodeValue() != aToolkits.nodeValue())
        return strHere + QStringLiteral(": value '%1' instead of '%2'").arg(aOurs.nodeValue(), aToolkits.nodeValue());
    const QDomNamedNodeMap aOurAttributes = aOurs.attributes();
    const QDomNamedNodeMap aToolkitsAttributes = aToolkits.attributes();
    // The loop below looks only for the toolkit's attributes in ours. With equal counts that is
    // enough; without this check an extra attribute of ours would go unnoticed.
    if (aOurAttributes.count() != aToolkitsAttributes.count())
        return strHere + QStringLiteral(": %1 attributes instead of %2")
                             .arg(aOurAttributes.count())
                             .arg(aToolkitsAttributes.count());
    for (int i = 0; i < aToolkitsAttributes.count(); ++i)
    {
        const QDomNode aAttribute = aToolkitsAttributes.item(i);
        // Looked up by name, because a QDomNamedNodeMap keeps its nodes in no particular order.
        const QDomNode aOurAttribute = aOurAttributes.namedItem(aAttribute.nodeName());
        if (aOurAttribute.isNull() || aOurAttribute.nodeValue() != aAttribute.nodeValue())
            return strHere + QStringLiteral(": attribute ") + aAttribute.nodeName();
    }
    QDomNode aOurChild = aOurs.firstChild();
    QDomNode aToolkitsChild = aToolkits.firstChild();
    // Both child lists are walked in step until one of them ends. Each pair is compared with
    // everything below it before the next, so the difference reported is the first in document
    // order.
    for (; !aOurChild.isNull() && !aToolkitsChild.isNull();
         aOurChild = aOurChild.nextSibling(), aToolkitsChild = aToolkitsChild.nextSibling())
    {
        const QString strDifference = difference(aOurChild, aToolkitsChild, strHere);
        if (!strDifference.isEmpty())
            return strDifference;
    }
    // A child left on either side means that the lists differ in length. If ours ended first there
    // is no node to describe, so only a surplus child is named.
    if (!aOurChild.isNull() || !aToolkitsChild.isNull())
        return strHere + QStringLiteral(": ") + (aOurChild.isNull() ? QStringLiteral("a child less")
                                                                    : QStringLiteral("a child more: ") + describe(aOurChild));
    return QString();
}

// Returns the reader's own verdict: false means that it declined the bytes, with no fallback to
// the toolkit here. The buffer has to be open before it is handed over.
bool readOurs(const QByteArray& aBytes, QDomDocument* pDocument, QString* pstrEncoding)
{
    QBuffer aBuffer;
    aBuffer.setData(aBytes);
    aBuffer.open(QIODevice::ReadOnly);
    return XMLDocumentReader::read(&aBuffer, pDocument, pstrEncoding);
}

// Parses without namespace processing, so a prefixed name stays one name, and every comparison
// uses this same mode.
bool readToolkits(const QByteArray& aBytes, QDomDocument* pDocument)
{
    QBuffer aBuffer;
    aBuffer.setData(aBytes);
    aBuffer.open(QIODevice::ReadOnly);
    return pDocument->setContent(&aBuffer, false);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers have to
// check for emptiness.
QByteArray fileBytes(const QString& strFile)
{
    QFile aFile(strFile);
    return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
}
} // namespace

class TestXMLDocumentReader : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a file the reader must accept, with the encoding name exactly as the file spells
    // it, or a null text where none is declared.
    void documentIsTheToolkits_data()
    {
        QTest::addColumn<QByteArray>("aBytes");
        QTest::addColumn<QString>("strEncoding");
        QTest::newRow("declaration, indented records") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                                     "<OrganizationDB>\n    <Title>T</Title>\n"
                                                                     "    <Persons>\n        <Person>\n"
                                                                     "            <FirstName>Ann</FirstName>\n"
                                                                     "            <Empty/>\n            <Also></Also>\n"
                                                                     "        </Person>\n    </Persons>\n"
                                                                     "</OrganizationDB>\n")
                                                       << QStringLiteral("UTF-8");
        // The expected name stays in lower case: the reader has to report the declared spelling,
        // not a normalized one.
        QTest::newRow("declaration in apostrophes, lower case, no encoding")
            << QByteArray("<?xml version='1.0' encoding='utf-8' ?><a/>") << QStringLiteral("utf-8");
        QTest::newRow("declaration without encoding") << QByteArray("<?xml version=\"1.0\"?>\n<a>x</a>") << QString();
        QTest::newRow("no declaration") << QByteArray("\n<a><b>1</b></a>\n\n") << QString();
        QTest::newRow("entities and character references")
            << QByteArray("<a>x &amp; y &lt;&gt; &apos;&quot; &#65;&#x42;&#x4a;</a>") << QString();
        // The references stand for space, tab, line feed and carriage return, so these texts turn
        // out to be white space only once they are decoded.
        QTest::newRow("references that give white space only") << QByteArray("<a>&#32;&#9;&#10;<b/>&#13;</a>")
                                                                << QString();
        // The bytes c2 a0 are U+00A0, which QChar::isSpace() counts as a space although XML does
        // not. The row pins how a text of nothing else is treated.
        QTest::newRow("no-break spaces only, and around a letter")
            << QByteArray("<a><b>\xc2\xa0\xc2\xa0</b><c>\xc2\xa0x\xc2\xa0</c></a>") << QString();
        QTest::newRow("text keeps its blanks, tabs and line ends")
            << QByteArray("<a>  x\t y \n</a>") << QString();
        QTest::newRow("carriage returns stay as they are") << QByteArray("<a>\r\n  <b>x\r\ny</b>\r\n</a>\r\n")
                                                           << QString();
        QTest::newRow("mixed content") << QByteArray("<a>x<b/>y<c>z</c> w </a>") << QString();
        // Covers a character beyond Latin-1 (U+263A), the other kind of quote inside a value, and
        // a bare '>' that must not end the tag.
        QTest::newRow("attributes in both quotes, with references and '>'")
            << QByteArray("<a encoding=\"Base64\" compression='9' b=\"&lt;&amp;&#x263A;\" c='a\"b' d=\">\"/>") << QString();
        QTest::newRow("white space inside tags") << QByteArray("<a\n  b=\"1\"\t c = '2' ></a   >") << QString();
        // Sequences of two, three and four bytes. The last, U+1F600, takes two QChars, a surrogate
        // pair.
        QTest::newRow("letters of several scripts") << QByteArray("<a>Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m "
                                                                  "\xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x98\x80</a>")
                                                    << QString();
        // ASCII bytes mean the same here as in UTF-8, so the file can be read under this name. One
        // byte above 0x7f makes it a file for the toolkit, as a row of the other table shows.
        QTest::newRow("ASCII under ISO-8859-1") << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>x</a>")
                                                << QStringLiteral("iso-8859-1");
        QTest::newRow("ASCII under US-ASCII") << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>x</a>")
                                              << QStringLiteral("US-ASCII");
        QByteArray aDeep;
        // Exactly MAX_DEPTH open elements are still accepted. The other table nests one more, so
        // the two rows together fix the limit from both sides.
        for (int i = 0; i < XMLDocumentReader::MAX_DEPTH; ++i)
            aDeep += "<d>";
        aDeep += "x";
        for (int i = 0; i < XMLDocumentReader::MAX_DEPTH; ++i)
            aDeep += "</d>";
        QTest::newRow("nesting as deep as read") << aDeep << QString();
        // Tokens across the reader's chunks of a megabyte.
        QByteArray aLong = "<a><b>" + QByteArray(3 * 1024 * 1024 + 7, 'x') + "</b>";
        // The text before is 3145735 bytes long and the records add about 1.5 million, so a
        // boundary between chunks also falls among the records. Each holds a two-byte letter, and
        // their length grows with the number.
        for (int i = 0; i < 60000; ++i)
            aLong += "<c n=\"" + QByteArray::number(i) + "\">\xc3\xa9" + QByteArray::number(i) + "</c>\n";
        aLong += "</a>";
        QTest::newRow("a long text and many records") << aLong << QString();
        // Short values that repeat are shared between text nodes: thousands
        // of values of one length that must not be taken for each other
        // (more than the table has slots), repeats of them, and values of
        // the longest shared length and one beyond it.
        QByteArray aShort = "<a>";
        // The first field runs from 10000 to 18999, so its 9000 values come round again from i =
        // 9000. The fields of 32 and 33 letters lie on either side of the sharing limit, and
        // "x&amp;3" is shorter once decoded ("x&3") than in the file.
        for (int i = 0; i < 20000; ++i)
            aShort += "<f>" + QByteArray::number(10000 + i % 9000) + "</f><g>" + QByteArray(32, char('a' + i % 26)) +
                      "</g><h>" + QByteArray(33, char('a' + i % 26)) + "</h><k>x&amp;" + QByteArray::number(i % 7) +
                      "</k>";
        aShort += "</a>";
        QTest::newRow("short values repeated") << aShort << QString();
    }
    void documentIsTheToolkits()
    {
        QFETCH(QByteArray, aBytes);
        QFETCH(QString, strEncoding);
        QDomDocument aToolkits;
        // A row has to be readable for the toolkit too, or there would be nothing to compare with.
        QVERIFY(readToolkits(aBytes, &aToolkits));
        QDomDocument aOurs;
        // Preset so that a reader that never writes the encoding fails the comparison, also in
        // rows that expect an empty text.
        QString strDeclared = QStringLiteral("not set");
        QVERIFY(readOurs(aBytes, &aOurs, &strDeclared));
        QCOMPARE(strDeclared, strEncoding);
        const QString strDifference = difference(aOurs, aToolkits, QString());
        QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    }

    // Each row must be declined, whether it is sound XML, such as a comment, or broken, such as an
    // unclosed element. What the toolkit makes of it is not checked here.
    void otherFilesAreLeftToTheToolkit_data()
    {
        QTest::addColumn<QByteArray>("aBytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("white space only") << QByteArray(" \n");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf<a/>");
        // The length is given because the text holds zero bytes: without it the array would end
        // after the first '<'.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe<\0a\0/\0>\0", 10);
        QTest::newRow("document type") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
        QTest::newRow("comment") << QByteArray("<a><!-- c --></a>");
        QTest::newRow("CDATA section") << QByteArray("<a><![CDATA[x]]></a>");
        QTest::newRow("processing instruction") << QByteArray("<a><?pi data?></a>");
        // One blank before the declaration is enough to decline. White space before a root without
        // a declaration is accepted in the other table.
        QTest::newRow("declaration not first") << QByteArray(" <?xml version=\"1.0\"?><a/>");
        QTest::newRow("standalone declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>");
        QTest::newRow("another version") << QByteArray("<?xml version=\"1.1\"?><a/>");
        QTest::newRow("another encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>");
        QTest::newRow("letters under ISO-8859-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>");
        // Without a declaration the bytes count as UTF-8, where e9 opens a sequence of three
        // bytes, but a plain 't' follows.
        QTest::newRow("bytes that are no UTF-8") << QByteArray("<a>\xe9t\xe9</a>");
        // The bytes c0 af spell '/' (0x2f) in two bytes, which UTF-8 forbids because one is
        // enough.
        QTest::newRow("overlong UTF-8") << QByteArray("<a>\xc0\xaf</a>");
        QTest::newRow("unknown entity") << QByteArray("<a>&nbsp;</a>");
        QTest::newRow("reference to a control character") << QByteArray("<a>&#1;</a>");
        QTest::newRow("reference with a capital X") << QByteArray("<a>&#X41;</a>");
        // U+1F600 lies above 0xffff and does not fit one QChar. Written as raw bytes the same
        // character is accepted.
        QTest::newRow("reference beyond one unit") << QByteArray("<a>&#x1F600;</a>");
        QTest::newRow("ampersand alone") << QByteArray("<a>a & b</a>");
        QTest::newRow("control character") << QByteArray("<a>\x01</a>");
        QTest::newRow("end of CDATA in text") << QByteArray("<a>]]></a>");
        QTest::newRow("line end in an attribute") << QByteArray("<a b=\"x\ny\"/>");
        QTest::newRow("duplicate attribute") << QByteArray("<a b=\"1\" b=\"2\"/>");
        QTest::newRow("attribute without quotes") << QByteArray("<a b=1/>");
        QTest::newRow("prefixed name") << QByteArray("<x:a xmlns:x=\"u\"/>");
        QTest::newRow("name of other letters") << QByteArray("<\xc3\xa4/>");
        QTest::newRow("end tag of another element") << QByteArray("<a><b></a></b>");
        QTest::newRow("unclosed element") << QByteArray("<a><b></b>");
        QTest::newRow("second root") << QByteArray("<a/><b/>");
        QTest::newRow("text after the root") << QByteArray("<a/>x");
        QTest::newRow("text before the root") << QByteArray("x<a/>");
        QByteArray aDeeper;
        // The <= gives MAX_DEPTH + 1 elements, the first depth that is declined.
        for (int i = 0; i <= XMLDocumentReader::MAX_DEPTH; ++i)
            aDeeper += "<d>";
        for (int i = 0; i <= XMLDocumentReader::MAX_DEPTH; ++i)
            aDeeper += "</d>";
        QTest::newRow("nesting deeper than read") << aDeeper;
    }
    void otherFilesAreLeftToTheToolkit()
    {
        QFETCH(QByteArray, aBytes);
        QDomDocument aOurs;
        QString strDeclared = QStringLiteral("not set");
        // A refusal may come late, as with a second root after a complete first one. Whatever was
        // built or noted by then must be gone, so that the caller can start afresh with the
        // toolkit.
        QVERIFY(!readOurs(aBytes, &aOurs, &strDeclared));
        QVERIFY(aOurs.documentElement().isNull());
        // Checked besides the root element, since a declaration or other node left in the document
        // would not show up there.
        QVERIFY(!aOurs.hasChildNodes());
        QVERIFY(strDeclared.isEmpty());
    }

    // Whole databases as the program writes them, with pictures in the file.
    void databasesReadAlike()
    {
        const QString strFile = TestSupport::newEmptyDir(QStringLiteral("databases")) + QStringLiteral("/Sample.xml");
        SampleOrganizationOptions aOptions;
        aOptions.iPersons = 120;
        aOptions.iPhotos = 5;
        QString strError;
        QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
        // cleanPath() resolves the ".." and leaves no slash at the end, so one is added for the
        // file names.
        const QString strFixtures =
            QDir::cleanPath(QStringLiteral(QM_TEST_DATA_DIR) + QStringLiteral("/../../LoadedModel/data")) +
            QLatin1Char('/');
        for (const QString& strPath : QStringList{strFile, strFixtures + QStringLiteral("Sample.xml"),
                                                  strFixtures + QStringLiteral("Siblings.xml")})
        {
            const QByteArray aBytes = fileBytes(strPath);
            QVERIFY2(!aBytes.isEmpty(), qPrintable(strPath));
            QDomDocument aToolkits;
            // The toolkit has to read every file except one with a comment, whose tree is not
            // compared below.
            QVERIFY(readToolkits(aBytes, &aToolkits) || aBytes.contains("<!--"));
            QDomDocument aOurs;
            QString strDeclared;
            // The reader declines comments, so for such a file the refusal is the expected result
            // and the comparison is skipped.
            if (aBytes.contains("<!--"))
            {
                QVERIFY(!readOurs(aBytes, &aOurs, &strDeclared));
                continue;
            }
            QVERIFY2(readOurs(aBytes, &aOurs, &strDeclared), qPrintable(strPath));
            const QString strDifference = difference(aOurs, aToolkits, QString());
            QVERIFY2(strDifference.isEmpty(), qPrintable(strPath + QStringLiteral(": ") + strDifference));
        }
    }

    // Loading goes through the toolkit where the reader declines: a file
    // with a comment loads, a broken one is reported with the toolkit's
    // message, line and column.
    void loadFallsBackToTheToolkit()
    {
        const QString strDir = TestSupport::newEmptyDir(QStringLiteral("fallback"));
        // Returns the full path. The file is closed when the lambda ends, so its content is
        // written out before load() opens it.
        const auto write = [&strDir](const QString& strName, const QByteArray& aBytes) {
            QFile aFile(strDir + QLatin1Char('/') + strName);
            aFile.open(QIODevice::WriteOnly);
            aFile.write(aBytes);
            return aFile.fileName();
        };
        XMLInterface aInterface(nullptr);
        // The comment before the root makes the reader decline, so a successful load shows that
        // the toolkit took over.
        QVERIFY(aInterface.load(write(QStringLiteral("commented.xml"),
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<OrganizationDB>"
                                      "<Title>T</Title></OrganizationDB>\n"),
                                false));
        QCOMPARE(aInterface.getSubTagValue(QDomNode(), QStringLiteral("Title")), QStringLiteral("T"));
        // The declared encoding has to arrive by way of the toolkit as well, not only from the
        // reader.
        QCOMPARE(aInterface.getEncoding(), XML_ENCODING_UTF8);

        // The end tag </a> on the third line meets the open <b>, so neither parser can finish.
        const QByteArray aBroken = "<?xml version=\"1.0\"?>\n<a>\n<b></a>\n";
        QVERIFY(!aInterface.load(write(QStringLiteral("broken.xml"), aBroken), false));
        QDomDocument aToolkits;
        QString strError;
        int iLine = 0;
        int iColumn = 0;
        // The expected message and position come from parsing the same bytes directly, so the test
        // does not depend on the toolkit's wording.
        QVERIFY(!aToolkits.setContent(aBroken, false, &strError, &iLine, &iColumn));
        QCOMPARE(aInterface.getLastErrorMessage(), strError);
        QCOMPARE(aInterface.getLastErrorLine(), iLine);
        QCOMPARE(aInterface.getLastErrorColumn(), iColumn);
    }
};

// TestXMLDocumentReader is defined in this source file, so its moc output has to be included
// below; TestSavedText is declared in a header.
QM_TEST_MAIN_MULTI(TestXMLDocumentReader, TestSavedText)

#include "tst_XMLDocumentReader.moc"
