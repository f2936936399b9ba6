/*
 * Feeds small generated XML files to the input check, the XML reader and the database loader, and
 * compares the result with the messages, log lines and saved bytes expected. Hostile input must be
 * refused with a stated reason and leave no database open, while ordinary files must load, with a
 * warning if their bytes do not fit the declared encoding. The last test saves and reloads a file
 * to see that groups the loader skips survive. The tests share one database list, which is built
 * before each test or data row and torn down after it.
 */
#include "tst_XMLLoaderGuards.h"

#include "Databases/Databases.h"
#include "DBInterfaces/XML/XMLInputCheck.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "LogCapture.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace
{
// The file object closes when it goes out of scope, after the return value is made, so the content
// is on disk before a caller loads the path.
QString writeFile(const QString& strName, const QByteArray& aContent)
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("xmlguards")) + QLatin1Char('/') + strName;
    QFile aFile(strFile);
    if (aFile.open(QIODevice::WriteOnly))
        aFile.write(aContent);
    return strFile;
}

// The root element counts as a level too: nested(255) is 256 levels deep and nested(256) is 257.
QByteArray nested(int iLevels)
{
    QByteArray aContent("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB>");
    for (int i = 0; i < iLevels; ++i)
        aContent += "<a>";
    for (int i = 0; i < iLevels; ++i)
        aContent += "</a>";
    aContent += "</OrganizationDB>\n";
    return aContent;
}

// One internal entity used many times: the toolkit's parser expands each
// use into the document (about 130 KB gave gigabytes).
QByteArray entityExpansion()
{
    QByteArray aContent("<?xml version=\"1.0\"?>\n<!DOCTYPE OrganizationDB [\n<!ENTITY big \"");
    aContent += QByteArray(10000, 'x');
    aContent += "\">\n]>\n<OrganizationDB><Title>";
    // Each use takes five bytes in the file and stands for 10,000 characters, so about 60 KB of
    // input would expand to 100 million characters.
    for (int i = 0; i < 10000; ++i)
        aContent += "&big;";
    aContent += "</Title></OrganizationDB>\n";
    return aContent;
}

// There is no XML declaration, so a test can put its own in front. The letters outside ASCII are
// written as UTF-8 bytes; a hex escape runs on over any hex digits, and here the letters that
// follow, "s" and "r", end it.
const char* const SMALL_DATABASE = "<OrganizationDB>\n"
                                   "    <Title>T\xC3\xA4st</Title>\n"
                                   "    <Persons>\n"
                                   "        <Person>\n"
                                   "            <FirstName>J\xC3\xB6rg</FirstName>\n"
                                   "            <LastName>Berg</LastName>\n"
                                   "            <FullNames><FullName>J\xC3\xB6rg Berg</FullName></FullNames>\n"
                                   "        </Person>\n"
                                   "    </Persons>\n"
                                   "</OrganizationDB>\n";

// Valid only between init() and cleanup().
Databases* pDatabases = nullptr;
} // namespace

// QtTest calls this before each test function and each data row, so the last prompt a test reads
// cannot stem from an earlier row.
void TestXMLLoaderGuards::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pDatabases = new Databases();
}

void TestXMLLoaderGuards::cleanup()
{
    pDatabases->closeAll();
    delete pDatabases;
    pDatabases = nullptr;
    // No event loop runs between the tests, so objects waiting in deleteLater() are deleted here
    // and do not reach into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row pairs a file with the exact reason expected, which tells a refusal by the guard from
// some other failure to read the file.
void TestXMLLoaderGuards::refusedBeforeParsing_data()
{
    QTest::addColumn<QByteArray>("aContent");
    QTest::addColumn<QString>("strReason");
    QTest::newRow("30,000 nested elements") << nested(30000)
                                            << QStringLiteral("The elements are nested deeper than 256 levels.");
    // Root plus 256 elements makes 257 levels, the smallest depth over the limit; the row "deepest
    // allowed" covers the other side.
    QTest::newRow("one level too deep") << nested(256)
                                        << QStringLiteral("The elements are nested deeper than 256 levels.");
    const QString strDTD = QStringLiteral(
        "The file has a document type definition or entity declarations, which this format does not use.");
    QTest::newRow("internal entity used 10,000 times") << entityExpansion() << strDTD;
    QTest::newRow("document type without entities")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE OrganizationDB><OrganizationDB/>") << strDTD;
    QTest::newRow("external entity")
        << QByteArray("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><OrganizationDB>&e;</OrganizationDB>")
        << strDTD;
    // FF FE marks little-endian UTF-16. In this encoding every second byte of the markup is zero,
    // so a search for the plain bytes of "<!DOCTYPE" would miss it.
    QByteArray aWide = QByteArray("\xFF\xFE", 2);
    const QString strWide = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE x><x/>");
    // utf16() gives the units in the machine's own byte order, which agrees with the mark on a
    // little-endian machine. Each unit is two bytes, hence the doubled size.
    aWide += QByteArray(reinterpret_cast<const char*>(strWide.utf16()), strWide.size() * 2);
    QTest::newRow("document type in UTF-16") << aWide << strDTD;
}

void TestXMLLoaderGuards::refusedBeforeParsing()
{
    QFETCH(QByteArray, aContent);
    QFETCH(QString, strReason);
    const QString strFile = writeFile(QStringLiteral("hostile.xml"), aContent);
    LogCapture aLog;
    QElapsedTimer aTimer;
    aTimer.start();
    XMLInterface aInterface(nullptr);
    QVERIFY(!aInterface.load(strFile, true));
    // The time limit catches a reader that expands or descends into the document first and refuses
    // it only afterwards.
    QVERIFY2(aTimer.elapsed() < 5000, "a hostile file is refused at once");
    QCOMPARE(aInterface.getLastErrorMessage(), strReason);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Reading XML File Failed"));
    // Both values go in with one arg() call, so a percent sign with a digit in the path is not
    // taken for a placeholder.
    QVERIFY(TestSupport::prompts().last().strText.startsWith(
        QStringLiteral("The xml file\n'%1'\ncan not properly be read.\n\nError message:\n'%2'.").arg(strFile, strReason)));

    // Opened as a database, the file is refused the same way and nothing is
    // left open.
    TestSupport::prompts().clear();
    QVERIFY(!pDatabases->loadXMLDatabase(strFile));
    QCOMPARE(pDatabases->count(), 0);
}

void TestXMLLoaderGuards::aPipeIsRefusedWithoutWaiting()
{
    // Opening a named pipe for reading waits for a writer: it is refused
    // before it is opened, as a file and as a database.
    const QString strPipe = QFileInfo(writeFile(QStringLiteral("placeholder.xml"), QByteArray("x"))).absolutePath() +
                            QStringLiteral("/pipe.xml");
    // The placeholder only served to get a directory. A pipe left there by an aborted run must go
    // first, as mkfifo() fails when the name exists.
    QFile::remove(strPipe);
    QCOMPARE(::mkfifo(QFile::encodeName(strPipe).constData(), 0600), 0);
    XMLInterface aInterface(nullptr);
    // If the reader did open the pipe, this call would hang rather than fail, since no process
    // ever writes to it.
    QVERIFY(!aInterface.load(strPipe, true));
    QCOMPARE(aInterface.getLastErrorMessage(), QStringLiteral("It is not a regular file."));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Reading XML File Failed"));
    TestSupport::prompts().clear();
    QVERIFY(!pDatabases->loadXMLDatabase(strPipe));
    QCOMPARE(pDatabases->count(), 0);
    QFile::remove(strPipe);
}

void TestXMLLoaderGuards::ownFilesPass_data()
{
    QTest::addColumn<QByteArray>("aContent");
    QTest::addColumn<int>("iDepth");
    QTest::newRow("deepest allowed") << nested(255) << 256;
    // The depth of 2 is r with e or f inside. Counting the tags in the comment or the CDATA
    // section would change it, and so would taking the "/>" or ">" within the attribute values for
    // the end of the r tag.
    QTest::newRow("comments, CDATA and markup in attribute values")
        << QByteArray("<?xml version=\"1.0\"?><!-- <a><b> --><r x=\"/>\" y='a>b'><![CDATA[<c><d>]]><e/><f></f></r>")
        << 2;
    // The five levels are OrganizationDB, Persons, Person, FullNames and FullName.
    QTest::newRow("a database of the program") << QByteArray(SMALL_DATABASE) << 5;
}

// Runs the check alone on a buffer first, as only there the depth can be compared, then loads the
// same bytes from a file to show that the whole reader accepts them too.
void TestXMLLoaderGuards::ownFilesPass()
{
    QFETCH(QByteArray, aContent);
    QFETCH(int, iDepth);
    QBuffer aBuffer(&aContent);
    QVERIFY(aBuffer.open(QIODevice::ReadOnly));
    XMLInputCheck aCheck;
    QVERIFY2(aCheck.check(&aBuffer), qPrintable(aCheck.getErrorText()));
    QCOMPARE(aCheck.getMaximumDepth(), iDepth);
    QVERIFY(!aCheck.hasEncodingErrors());
    XMLInterface aInterface(nullptr);
    QVERIFY(aInterface.load(writeFile(QStringLiteral("own.xml"), aContent), true));
}

void TestXMLLoaderGuards::encodingMismatchIsReported_data()
{
    QTest::addColumn<QByteArray>("aContent");
    QTest::addColumn<QString>("strEncoding");
    QTest::addColumn<bool>("bMismatch");
    QByteArray aLatin1(SMALL_DATABASE);
    // Each two-byte letter becomes its single ISO 8859-1 byte. E4 followed by "s" is an incomplete
    // UTF-8 sequence and F6 never occurs in UTF-8, so both are invalid there.
    aLatin1.replace("\xC3\xA4", "\xE4").replace("\xC3\xB6", "\xF6");
    QTest::newRow("declared UTF-8, bytes ISO 8859-1")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + aLatin1 << "UTF-8" << true;
    // XML without a declaration or byte order mark counts as UTF-8, so the warning is expected to
    // name that encoding.
    QTest::newRow("no declaration, bytes ISO 8859-1") << aLatin1 << "UTF-8" << true;
    QTest::newRow("declared US-ASCII, bytes UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n") + SMALL_DATABASE << "US-ASCII" << true;
    QTest::newRow("declared UTF-8, bytes UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + SMALL_DATABASE << "UTF-8" << false;
    // The same bytes as in the first row, now declared as what they are: the declaration decides,
    // not the bytes alone.
    QTest::newRow("declared ISO 8859-1, bytes ISO 8859-1")
        << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n") + aLatin1 << "iso-8859-1" << false;
}

void TestXMLLoaderGuards::encodingMismatchIsReported()
{
    QFETCH(QByteArray, aContent);
    QFETCH(QString, strEncoding);
    QFETCH(bool, bMismatch);
    const QString strFile = writeFile(QStringLiteral("encoding.xml"), aContent);
    LogCapture aLog;
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    // A mismatch is no reason to refuse the file: the person is loaded in every row, and only the
    // reports differ.
    QCOMPARE(pOrgaDB->getPersons().count(), 1);
    const QString strWarning = QStringLiteral("The file '%1' holds bytes that are not valid in its declared "
                                              "encoding '%2': some letters may be read wrongly.")
                                   .arg(strFile, strEncoding);
    // Comparing with the flag tests both ways: the warning must be there for a mismatch and must
    // be missing for a matching file.
    QCOMPARE(aLog.contains(QStringLiteral("WARN"), strWarning), bMismatch);
    const QString strSummary =
        QStringLiteral(" The file is not valid in its declared encoding '%1': some letters may be wrong.").arg(strEncoding);
    QVERIFY(pOrgaDB->getLoadingSummary().startsWith(QStringLiteral("Elapsed time for loading: ")));
    QCOMPARE(pOrgaDB->getLoadingSummary().endsWith(strSummary), bMismatch);
}

void TestXMLLoaderGuards::skippedKeywordGroupsAreKept()
{
    // Groups with the status "0" or "2" are not loaded, but they are the
    // user's data: a save writes them back as they were.
    const QByteArray aContent =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB>\n    <Title>Kept</Title>\n"
        "    <KeywordGroups>\n"
        "        <KeywordGroup><Form>AdminKeywords</Form><Subject>Live</Subject><Status>1</Status>"
        "<Type>1</Type><value><Keyword>One</Keyword></value></KeywordGroup>\n"
        "        <KeywordGroup><Form>AdminKeywords</Form><Subject>Retired</Subject><Status>0</Status>"
        "<Type>1</Type><value><Keyword>Old</Keyword></value></KeywordGroup>\n"
        "        <KeywordGroup><Form>AdminKeywords</Form><Subject>Archived</Subject><Status>2</Status>"
        "<Type>2</Type><Extra a=\"b\">unknown to the program</Extra></KeywordGroup>\n"
        "    </KeywordGroups>\n</OrganizationDB>\n";
    const QString strFile = writeFile(QStringLiteral("keywords.xml"), aContent);
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    QVERIFY(pOrgaDB->getKeyword(QStringLiteral("Live"), false));
    QVERIFY(!pOrgaDB->getKeyword(QStringLiteral("Retired"), false));
    // Nothing was edited, so the database is marked as changed before it is saved.
    pOrgaDB->setDirty();
    QVERIFY(pOrgaDB->save(false));

    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    const QByteArray aSaved = aFile.readAll();
    QVERIFY2(aSaved.contains("<Subject>Retired</Subject>"), aSaved.constData());
    QVERIFY(aSaved.contains("<Keyword>Old</Keyword>"));
    QVERIFY(aSaved.contains("<Extra a=\"b\">unknown to the program</Extra>"));
    // The closing bracket keeps the enclosing KeywordGroups element out of the count. Three are
    // the live group and the two that were not loaded.
    QCOMPARE(aSaved.count("<KeywordGroup>"), 3);

    // And again: kept once, not once more per save.
    pDatabases->closeAll();
    // Objects of the first load are really gone before the same file is loaded again, so the
    // second round can only take the groups from disk.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    pOrgaDB->setDirty();
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(aFile.seek(0));
    // Opens the path anew: a handle kept from the first read could still show the old content if
    // the save put a new file in its place.
    aFile.close();
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    // Writing the two skipped groups once more beside those already in the file would give five.
    QCOMPARE(aFile.readAll().count("<KeywordGroup>"), 3);
}
