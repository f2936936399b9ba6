/*
 * Tests XMLInterface on small documents that are built in memory or written to a file first: which
 * encoding it recognises and writes, what it reports when loading or saving fails, and how it
 * reads and changes values, numbers and lists below an element. Many calls pass a null QDomNode,
 * which the functions that take a tag name treat as the root element. Messages for the user are
 * collected in the shared list TestSupport::prompts(), and log lines in a LogCapture, so the tests
 * can also prove that nothing was shown.
 */
#include "tst_XMLInterface.h"

#include "LogCapture.h"
#include "TestSupport.h"

#include "DBInterfaces/XML/XMLInterface.h"

#include <QFile>
#include <QTextCodec>
#include <QtTest>

namespace
{
// Returns the path of the new file, or an empty string if it cannot be opened. The QFile closes on
// return, so the content is on disk before the caller loads it.
QString writeFile(const QString& strName, const QByteArray& aContent)
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("xml")) + QLatin1Char('/') + strName;
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly))
        return QString();
    aFile.write(aContent);
    return strFile;
}

// A file that cannot be opened looks like an empty one here, so the callers compare with content
// that is not empty.
QByteArray readAll(const QString& strFile)
{
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly))
        return QByteArray();
    return aFile.readAll();
}

// Names, umlauts, a dash, a Polish name, the euro and a CJK character: the
// last four lie outside Latin-1, the umlauts outside ASCII.
const QString strSampleText = QString::fromUtf8("M\xC3\xBCller & S\xC3\xB6hne \xE2\x80\x93 \xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x82\xAC \xE4\xB8\xAD <x>");
} // namespace

// QtTest calls this before each test function and each data row. Prompts left by an earlier test
// would otherwise break the checks that count them.
void TestXMLInterface::init()
{
    TestSupport::prompts().clear();
}

// The numbers are XML_ENCODING values: 0 UTF-8, 1 UTF-16, 2 iso-8859-1, 3 US-ASCII and 4 for a
// name that is not recognised.
void TestXMLInterface::encodingFromString_data()
{
    QTest::addColumn<QString>("strEncoding");
    QTest::addColumn<int>("iEncoding");
    QTest::newRow("UTF-8") << "UTF-8" << 0;
    QTest::newRow("utf-16 lower case") << "utf-16" << 1;
    QTest::newRow("ISO-8859-1 upper case") << "ISO-8859-1" << 2;
    QTest::newRow("us-ascii lower case") << "us-ascii" << 3;
    // Names are matched without regard to case but only against the known four; an alias that
    // QTextCodec would accept still gives 4.
    QTest::newRow("latin1 alias is not known") << "latin1" << 4;
    QTest::newRow("empty") << "" << 4;
}

void TestXMLInterface::encodingFromString()
{
    QFETCH(QString, strEncoding);
    QFETCH(int, iEncoding);
    QCOMPARE(static_cast<int>(XMLInterface::getEncodingFromString(strEncoding)), iEncoding);
}

void TestXMLInterface::roundTripPerEncoding_data()
{
    QTest::addColumn<int>("iEncoding");
    QTest::addColumn<QByteArray>("aCodec");
    QTest::addColumn<QString>("strDeclaredName");
    QTest::newRow("UTF-8") << 0 << QByteArray("UTF-8") << "UTF-8";
    QTest::newRow("UTF-16") << 1 << QByteArray("UTF-16") << "UTF-16";
    // The codec name only serves to decode the file in the test. The declared name is compared
    // exactly, so the lower case of "iso-8859-1" counts.
    QTest::newRow("iso-8859-1") << 2 << QByteArray("ISO-8859-1") << "iso-8859-1";
    QTest::newRow("US-ASCII") << 3 << QByteArray("US-ASCII") << "US-ASCII";
}

void TestXMLInterface::roundTripPerEncoding()
{
    QFETCH(int, iEncoding);
    QFETCH(QByteArray, aCodec);
    QFETCH(QString, strDeclaredName);
    const XML_ENCODING eEncoding = static_cast<XML_ENCODING>(iEncoding);

    XMLInterface aWriter(nullptr);
    QVERIFY(aWriter.createNewDomTree(QStringLiteral("OrganizationDB")));
    // The null node means the root element, so Title becomes its direct child.
    QVERIFY(aWriter.setSubTagValue(QDomNode(), QStringLiteral("Title"), strSampleText));
    // The last argument creates the element when it is missing; without it the result here would
    // be null.
    const QDomElement aPersons = aWriter.getSubElement(QDomNode(), QStringLiteral("Persons"), true);
    QVERIFY(aWriter.setSubTagValues(aPersons, QStringLiteral("Names"), QStringLiteral("Name"),
                                    {strSampleText, QStringLiteral("plain")}));
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("roundtrip")) + QStringLiteral("/db.xml");
    QVERIFY(aWriter.save(strFile, eEncoding));
    QCOMPARE(TestSupport::prompts().count(), 0);

    // The bytes are in the chosen encoding and carry exactly one declaration
    // naming it.
    const QByteArray aBytes = readAll(strFile);
    QTextCodec* pCodec = QTextCodec::codecForName(aCodec);
    QVERIFY(pCodec);
    // Decoded by Qt and not by XMLInterface, so an error made alike in writing and reading cannot
    // cancel itself out.
    const QString strDecoded = pCodec->toUnicode(aBytes);
    QCOMPARE(strDecoded.count(QStringLiteral("<?xml")), 1);
    QVERIFY2(strDecoded.contains(QStringLiteral("encoding=\"%1\"").arg(strDeclaredName)), qPrintable(strDecoded.left(80)));
    // UTF-16 uses two bytes per character, so this plain byte comparison only suits the other
    // three encodings.
    if (eEncoding != XML_ENCODING_UTF16)
        QVERIFY(aBytes.startsWith("<?xml"));

    XMLInterface aReader(nullptr);
    QVERIFY(aReader.load(strFile, true));
    QCOMPARE(aReader.getEncoding(), eEncoding);
    // The sample holds characters that iso-8859-1 and US-ASCII lack, such as the euro. Getting it
    // back unchanged means they were saved as character references and not replaced by a question
    // mark.
    QCOMPARE(aReader.getSubTagValue(QDomNode(), QStringLiteral("Title")), strSampleText);
    const QDomElement aReadPersons = aReader.getSubElement(QDomNode(), QStringLiteral("Persons"));
    // The names were stored as sub-elements, so the separator plays no part in this call.
    QCOMPARE(aReader.getSubTagValues(aReadPersons, QStringLiteral("Names"), QLatin1Char(';')),
             QStringList({strSampleText, QStringLiteral("plain")}));

    // Written back with the encoding it was read with: the same bytes, still
    // one declaration.
    const QString strSecond = strFile + QStringLiteral(".2");
    QVERIFY(aReader.save(strSecond, aReader.getEncoding()));
    QCOMPARE(readAll(strSecond), aBytes);
}

void TestXMLInterface::encodingOfReadDocuments_data()
{
    QTest::addColumn<QByteArray>("aContent");
    QTest::addColumn<int>("iEncoding");
    // Without a declared encoding the result is 4, although an XML parser reads such a file as
    // UTF-8. getEncoding() reports what the document declares, not how it was decoded.
    QTest::newRow("no declaration") << QByteArray("<Root/>") << 4;
    QTest::newRow("declaration without encoding") << QByteArray("<?xml version=\"1.0\"?><Root/>") << 4;
    QTest::newRow("double-quoted UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root/>") << 0;
    QTest::newRow("lower-case iso-8859-1") << QByteArray("<?xml version='1.0' encoding='iso-8859-1'?><Root/>") << 2;
    // The instruction is called "meta" and follows a comment, yet its encoding counts: neither the
    // target name nor the first position is required.
    QTest::newRow("comment before a processing instruction")
        << QByteArray("<!-- made by hand --><?meta encoding='US-ASCII'?><Root/>") << 3;
    // A real encoding name, but not one of the four, so it is reported as 4 while the document
    // still loads.
    QTest::newRow("unknown name") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><Root/>") << 4;
    // The codec puts a byte order mark in front, from which the parser can tell the byte order.
    const QByteArray aUtf16 = QTextCodec::codecForName("UTF-16")->fromUnicode(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Root/>"));
    QTest::newRow("UTF-16 file") << aUtf16 << 1;
}

void TestXMLInterface::encodingOfReadDocuments()
{
    QFETCH(QByteArray, aContent);
    QFETCH(int, iEncoding);
    XMLInterface aXML(nullptr);
    QVERIFY(aXML.load(writeFile(QStringLiteral("enc.xml"), aContent), true));
    QCOMPARE(static_cast<int>(aXML.getEncoding()), iEncoding);
}

void TestXMLInterface::unknownEncodingWritesUtf16()
{
    XMLInterface aXML(nullptr);
    aXML.createNewDomTree(QStringLiteral("Root"));
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("enc7")) + QStringLiteral("/db.xml");
    LogCapture aLog;
    // 7 is no encoding that save() handles. It still writes the file, as UTF-16, and logs a
    // warning; the reader below confirms that the declaration agrees.
    QVERIFY(aXML.save(strFile, static_cast<XML_ENCODING>(7)));
    QVERIFY(aLog.contains("WARN", "Unhandled eEncoding: 7"));
    XMLInterface aReader(nullptr);
    QVERIFY(aReader.load(strFile, true));
    QCOMPARE(aReader.getEncoding(), XML_ENCODING_UTF16);
}

void TestXMLInterface::brokenDocumentGivesParserMessage()
{
    // The '%' in the file name must not be taken for a place marker.
    const QString strFile = writeFile(QStringLiteral("broken %2 %L3.xml"), "<Root>\n  <Persons>\n  </Person>\n</Root>\n");
    XMLInterface aXML(nullptr);
    QVERIFY(!aXML.load(strFile, true));
    QVERIFY(!aXML.getLastErrorMessage().isEmpty());
    // The closing tag </Person> that does not match <Persons> stands in the third line of the
    // text.
    QCOMPARE(aXML.getLastErrorLine(), 3);
    // Only a positive column is required, as the exact position depends on the parser.
    QVERIFY(aXML.getLastErrorColumn() > 0);

    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aPrompt = TestSupport::prompts().last();
    QCOMPARE(aPrompt.eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(aPrompt.strTitle, QStringLiteral("Reading XML File Failed"));
    // The four values go into a single arg() call, which replaces the markers in one pass. With
    // chained calls the "%2" inside the file name would be taken for a marker and filled with the
    // error message.
    const QString strExpected =
        QStringLiteral("The xml file\n'%1'\ncan not properly be read.\n\nError message:\n'%2'.\nThe error was found in "
                       "row %3, column %4.\n\nPlease check if the xml structure is okay.")
            .arg(strFile, aXML.getLastErrorMessage(), QString::number(aXML.getLastErrorLine()),
                 QString::number(aXML.getLastErrorColumn()));
    QCOMPARE(aPrompt.strText, strExpected);

    // Without the show-errors flag nothing is shown.
    TestSupport::prompts().clear();
    // The return value is the same with and without the flag; only the prompt depends on it.
    QVERIFY(!aXML.load(strFile, false));
    QCOMPARE(TestSupport::prompts().count(), 0);

    // Empty and truncated files fail the same way.
    QVERIFY(!aXML.load(writeFile(QStringLiteral("empty.xml"), QByteArray()), false));
    QVERIFY(!aXML.load(writeFile(QStringLiteral("cut.xml"), "<?xml version=\"1.0\"?><Root><Pers"), false));
}

void TestXMLInterface::missingFileFailsQuietly()
{
    XMLInterface aXML(nullptr);
    // A missing file shows no prompt even with the show-errors flag set, unlike a file that exists
    // but cannot be parsed. The caller has only the return value to go by.
    QVERIFY(!aXML.load(TestSupport::newEmptyDir(QStringLiteral("missing")) + QStringLiteral("/none.xml"), true));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestXMLInterface::saveIntoMissingDirectoryReports()
{
    XMLInterface aXML(nullptr);
    aXML.createNewDomTree(QStringLiteral("Root"));
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("nodir")) + QStringLiteral("/sub/db.xml");
    LogCapture aLog;
    // The directory "sub" was never created, so opening the file fails. The user gets a prompt and
    // the log an error, both with the same system message.
    QVERIFY(!aXML.save(strFile, XML_ENCODING_UTF8));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Saving XML Data..."));
    // The message says what the system reported, not only the usual words.
    QVERIFY(!aXML.getLastWriteError().isEmpty());
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The xml file '%1' could not be opened for saving.\n\nThe system reported: %2")
                 .arg(strFile, aXML.getLastWriteError()));
    QVERIFY(aLog.contains("ERROR", QStringLiteral("File could not be opened for writing: %1 (%2)")
                                       .arg(strFile, aXML.getLastWriteError())));

    // A document never loaded nor created does not overwrite a file.
    const QString strKept = TestSupport::newEmptyDir(QStringLiteral("kept")) + QStringLiteral("/db.xml");
    {
        // The block closes the file before save() is tried on the same path.
        QFile aOld(strKept);
        QVERIFY(aOld.open(QIODevice::WriteOnly));
        aOld.write("<Root><Persons/></Root>");
    }
    XMLInterface aEmpty(nullptr);
    // With no tree there is nothing to save, so save() must fail before it opens the file; opening
    // it for writing would already have emptied it.
    QVERIFY(!aEmpty.save(strKept, XML_ENCODING_UTF8));
    QCOMPARE(readAll(strKept), QByteArray("<Root><Persons/></Root>"));

    // The failed save above left a prompt and log lines, so both are cleared before new ones are
    // checked.
    TestSupport::prompts().clear();
    aLog.clear();
    // An empty path counts as a mistake of the caller: it is logged as a warning and not shown to
    // the user.
    QVERIFY(!aXML.save(QString(), XML_ENCODING_UTF8));
    QVERIFY(aLog.contains("WARN", "strFile is empty"));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestXMLInterface::subElement()
{
    XMLInterface aXML(nullptr);
    aXML.createNewDomTree(QStringLiteral("Root"));
    const QDomNode aRoot = aXML.getRootNode();

    // A plain lookup must not change the tree, which the child count of 0 confirms.
    QVERIFY(aXML.getSubElement(QDomNode(), QStringLiteral("Persons")).isNull());
    QCOMPARE(aRoot.childNodes().count(), 0);

    const QDomElement aCreated = aXML.getSubElement(QDomNode(), QStringLiteral("Persons"), true);
    QVERIFY(!aCreated.isNull());
    // The create flag only acts when the element is missing, so a second call returns the same
    // element. It also shows that the root node and a null node mean the same parent.
    QCOMPARE(aXML.getSubElement(aRoot, QStringLiteral("Persons"), true), aCreated);
    QCOMPARE(aRoot.childNodes().count(), 1);
    QVERIFY(aXML.hasSubNode(QDomNode(), QStringLiteral("Persons")));

    // The fourth argument adds a new element even if one exists and the create flag is false. Two
    // such calls take the count from 1 to 3.
    aXML.getSubElement(aRoot, QStringLiteral("Persons"), false, true);
    aXML.getSubElement(aRoot, QStringLiteral("Persons"), false, true);
    QCOMPARE(aRoot.childNodes().count(), 3);
    // The first one is still the one found.
    QCOMPARE(aXML.getSubElement(aRoot, QStringLiteral("Persons")), aCreated);
}

void TestXMLInterface::subTagValues()
{
    XMLInterface aXML(nullptr);
    QVERIFY(aXML.load(writeFile(QStringLiteral("values.xml"),
                                "<Root><Person><Name>Anna <b>B</b>erg</Name><Empty/></Person></Root>"),
                      true));
    const QDomElement aPerson = aXML.getSubElement(QDomNode(), QStringLiteral("Person"));
    // The value joins the text of all levels in document order: "Anna ", "B" and "erg".
    QCOMPARE(aXML.getSubTagValue(aPerson, QStringLiteral("Name")), QStringLiteral("Anna Berg"));
    QCOMPARE(aXML.getSubTagValue(aPerson, QStringLiteral("Empty")), QString());
    // A missing element reads the same as an empty one. Where the difference matters, hasSubNode()
    // has to be asked.
    QCOMPARE(aXML.getSubTagValue(aPerson, QStringLiteral("Missing")), QString());

    QVERIFY(aXML.setSubTagValue(aPerson, QStringLiteral("Name"), QStringLiteral("Clara")));
    QVERIFY(aXML.setSubTagValue(aPerson, QStringLiteral("Empty"), QStringLiteral("now set")));
    // Login does not exist yet, so setSubTagValue() creates it. Empty exists without text and gets
    // its first text node.
    QVERIFY(aXML.setSubTagValue(aPerson, QStringLiteral("Login"), QStringLiteral("cl")));
    // The first text child took the value; the rest of the mixed content stays.
    QCOMPARE(aXML.getSubTagValue(aPerson, QStringLiteral("Name")), QStringLiteral("ClaraBerg"));
    QCOMPARE(aXML.getSubTagValue(aPerson, QStringLiteral("Empty")), QStringLiteral("now set"));
    QCOMPARE(aXML.getSubTagValue(aPerson, QStringLiteral("Login")), QStringLiteral("cl"));
}

void TestXMLInterface::setSubTagValueKeepsSubElements()
{
    XMLInterface aXML(nullptr);
    QVERIFY(aXML.load(writeFile(QStringLiteral("sub.xml"), "<Root><Members><Member>a</Member></Members></Root>"), true));
    QVERIFY(aXML.setSubTagValue(QDomNode(), QStringLiteral("Members"), QStringLiteral("text")));
    const QDomElement aMembers = aXML.getSubElement(QDomNode(), QStringLiteral("Members"));
    // The "a" inside Member is not a direct text child of Members, so there is nothing to
    // overwrite. The new text is appended behind the sub-element, which gives two children.
    QCOMPARE(aMembers.childNodes().count(), 2);
    QCOMPARE(aMembers.firstChild().nodeName(), QStringLiteral("Member"));
    QVERIFY(aMembers.lastChild().isText());
    QCOMPARE(aMembers.lastChild().nodeValue(), QStringLiteral("text"));
}

void TestXMLInterface::numbers_data()
{
    QTest::addColumn<double>("fValue");
    QTest::addColumn<int>("iPrecision");
    QTest::addColumn<QString>("strWritten");
    // The number is written with a fixed count of decimals and then trimmed, so 2.500000 becomes
    // 2.5.
    QTest::newRow("trailing zeros go") << 2.5 << 6 << "2.5";
    QTest::newRow("whole number loses the point") << 3.0 << 6 << "3";
    // Trimming must stop at the decimal point: 10.000000 becomes 10 and not 1.
    QTest::newRow("zeros before the point stay") << 10.0 << 6 << "10";
    QTest::newRow("precision 0") << 15.0 << 0 << "15";
    // -0.125 is exact in binary and lies midway between -0.12 and -0.13; the tie goes away from
    // zero.
    QTest::newRow("negative") << -0.125 << 2 << "-0.13";
    QTest::newRow("zero") << 0.0 << 2 << "0";
}

void TestXMLInterface::numbers()
{
    QFETCH(double, fValue);
    QFETCH(int, iPrecision);
    QFETCH(QString, strWritten);
    XMLInterface aXML(nullptr);
    aXML.createNewDomTree(QStringLiteral("Root"));
    QVERIFY(aXML.setSubTagValueDouble(QDomNode(), QStringLiteral("Rate"), fValue, iPrecision));
    QCOMPARE(aXML.getSubTagValue(QDomNode(), QStringLiteral("Rate")), strWritten);
    // Compared with the written text and not with fValue, because rounding loses digits: -0.125
    // comes back as -0.13. The default of 99 occurs in no row, so a failed read would be noticed.
    QCOMPARE(aXML.getSubTagValueDouble(QDomNode(), QStringLiteral("Rate"), 99.0), strWritten.toDouble());

    QVERIFY(aXML.setSubTagValueInt(QDomNode(), QStringLiteral("Count"), -42));
    QCOMPARE(aXML.getSubTagValueInt(QDomNode(), QStringLiteral("Count"), 7), -42);
    QVERIFY(aXML.setSubTagValue(QDomNode(), QStringLiteral("Count"), QStringLiteral("x1")));
    // Text that is not a number gives the default, just as a missing element does, so a damaged
    // value stays unnoticed by the caller.
    QCOMPARE(aXML.getSubTagValueInt(QDomNode(), QStringLiteral("Count"), 7), 7);
    QCOMPARE(aXML.getSubTagValueInt(QDomNode(), QStringLiteral("Missing"), 7), 7);
    QCOMPARE(aXML.getSubTagValueDouble(QDomNode(), QStringLiteral("Missing"), 1.5), 1.5);
}

void TestXMLInterface::listFields_data()
{
    QTest::addColumn<QByteArray>("aContent");
    QTest::addColumn<QStringList>("strListValues");
    // A list can be stored in two ways, as one separated text or as one sub-element per value. In
    // both, empty entries are left out, so positions in the result need not match those in the
    // file.
    QTest::newRow("separated text, empty parts dropped") << QByteArray("<Root><L>a;;b</L></Root>") << QStringList{"a", "b"};
    QTest::newRow("sub-elements, empty ones skipped")
        << QByteArray("<Root><L><M>a</M><M/><M>b</M></L></Root>") << QStringList{"a", "b"};
    QTest::newRow("no such element") << QByteArray("<Root><X>a</X></Root>") << QStringList();
    QTest::newRow("empty element") << QByteArray("<Root><L/></Root>") << QStringList();
}

void TestXMLInterface::listFields()
{
    QFETCH(QByteArray, aContent);
    QFETCH(QStringList, strListValues);
    XMLInterface aXML(nullptr);
    QVERIFY(aXML.load(writeFile(QStringLiteral("list.xml"), aContent), true));
    // The call is the same for each row; the content of the element decides how it is read, and
    // the separator only matters for plain text.
    QCOMPARE(aXML.getSubTagValues(QDomNode(), QStringLiteral("L"), QLatin1Char(';')), strListValues);
}

void TestXMLInterface::setSubTagValuesReplaces()
{
    XMLInterface aXML(nullptr);
    QVERIFY(aXML.load(writeFile(QStringLiteral("members.xml"), "<Root><Members>old<Member>x</Member></Members></Root>"), true));
    // Both the loose text "old" and the former member x are removed first. Of the three values
    // given, the null one makes no element, which leaves two children.
    QVERIFY(aXML.setSubTagValues(QDomNode(), QStringLiteral("Members"), QStringLiteral("Member"),
                                 {QStringLiteral("a"), QString(), QStringLiteral("b")}));
    const QDomElement aMembers = aXML.getSubElement(QDomNode(), QStringLiteral("Members"));
    QCOMPARE(aMembers.childNodes().count(), 2);
    QCOMPARE(aMembers.firstChildElement(QStringLiteral("Member")).text(), QStringLiteral("a"));
    QCOMPARE(aMembers.lastChildElement(QStringLiteral("Member")).text(), QStringLiteral("b"));
    // Called with the element itself, and below with its parent and tag name; both ways must give
    // the same list.
    QCOMPARE(aXML.getSubTagValues(aMembers), QStringList({"a", "b"}));
    QCOMPARE(aXML.getSubTagValues(QDomNode(), QStringLiteral("Members")), QStringList({"a", "b"}));
}

void TestXMLInterface::guards()
{
    XMLInterface aXML(nullptr);
    aXML.createNewDomTree(QStringLiteral("Root"));
    LogCapture aLog;
    // The create flag is set on purpose: even then an empty tag name must not add an element.
    QVERIFY(aXML.getSubElement(QDomNode(), QString(), true).isNull());
    QVERIFY(aLog.contains("WARN", "strTagName is empty"));
    QVERIFY(!aXML.hasSubNode(QDomNode(), QString()));
    QVERIFY(aLog.contains("WARN", "strName is empty"));
    // Here a null node is an error and does not stand for the root, since these functions act on
    // the node itself and not on a child found by name.
    QCOMPARE(aXML.getNodeValue(QDomNode()), QString());
    QVERIFY(aLog.contains("ERROR", "aNode is NULL"));
    QVERIFY(!aXML.setElementValue(QDomElement(), QStringLiteral("x")));
    QVERIFY(aLog.contains("ERROR", "aDomNode is NULL"));
    QCOMPARE(aXML.getSubTagValues(QDomElement()), QStringList());
    QVERIFY(aLog.contains("WARN", "aDomElement is NULL"));
    // getSubElement() has already logged "strTagName is empty" above. Without clearing, the last
    // log check would pass on that old line.
    aLog.clear();
    QCOMPARE(aXML.getSubTagValues(QDomNode(), QString(), QLatin1Char(';')), QStringList());
    QVERIFY(aLog.contains("WARN", "strTagName is empty"));
    // Nothing was added by the failed calls.
    QCOMPARE(aXML.getRootNode().childNodes().count(), 0);
}
