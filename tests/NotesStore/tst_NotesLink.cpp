/*
 * Checks what a NotesLink reports after being built in either of two ways: from separate parts or
 * from the XML of a shortcut. From parts, the URL is put together and the server and path stay
 * readable as given. From a shortcut, the URL is taken out of the id element, the replica ID and
 * document ID are derived from it, and server and path stay empty. The static helpers getTag and
 * isNotesURL are also tested directly on strings. The data functions supply rows of input and
 * expected values, and no Notes session is needed.
 */
#include "tst_NotesLink.h"

#include "LogCapture.h"
#include "TestSupport.h"

#include "NotesLink/NotesLink.h"

#include <QtTest>

namespace
{
// A replica ID has 16 hexadecimal digits, the view and document IDs 32. The two halves of each
// long ID differ, so swapping them would be noticed.
const QString REPLICA = QStringLiteral("C1257A3B004F1D2E");
const QString VIEW = QStringLiteral("8178B1C14B1E9B6B8525624F0062FE9F");
const QString DOCUMENT = QStringLiteral("A0B1C2D3E4F5061728394A5B6C7D8E9F");
} // namespace

void TestNotesLink::fromParts_data()
{
    QTest::addColumn<QString>("strServer");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strReplicaID");
    QTest::addColumn<QString>("strView");
    QTest::addColumn<QString>("strView2");
    QTest::addColumn<QString>("strDocument");
    QTest::addColumn<QString>("strDocument2");
    QTest::addColumn<QString>("strURL");
    QTest::addColumn<QString>("strDocumentUNID");

    const QString strServer = QStringLiteral("CN=Alpha/O=Tarvik");
    // The backslash of the path becomes a slash in the URL, while the getter for the path still
    // returns the backslash.
    QTest::newRow("path") << strServer << "apps\\orga.nsf" << QString() << QString() << QString() << QString() << QString()
                          << "Notes://CN=Alpha/O=Tarvik/apps/orga.nsf?OpenDatabase" << QString();
    QTest::newRow("path, view") << "Alpha" << "orga.nsf" << QString() << VIEW << QString() << QString() << QString()
                                << QString("Notes://Alpha/orga.nsf/" + VIEW + "?OpenView") << QString();
    QTest::newRow("path, view, document") << "Alpha" << "orga.nsf" << QString() << VIEW << QString() << DOCUMENT << QString()
                                          << QString("Notes://Alpha/orga.nsf/" + VIEW + "/" + DOCUMENT + "?OpenDocument") << DOCUMENT;
    // Without a view, a 0 takes its place in the URL, so the document stays in the same section as
    // it does with a view.
    QTest::newRow("path, document: the default view") << "Alpha" << "orga.nsf" << QString() << QString() << QString() << DOCUMENT
                                                      << QString() << QString("Notes://Alpha/orga.nsf/0/" + DOCUMENT + "?OpenDocument")
                                                      << DOCUMENT;
    // An empty server leaves nothing between the second and the third slash. The view is given as
    // 0 here, which leads to the same section as leaving it out.
    QTest::newRow("local: three slashes") << QString() << "mail\\alee.nsf" << QString() << "0" << QString() << DOCUMENT
                                          << QString() << QString("Notes:///mail/alee.nsf/0/" + DOCUMENT + "?OpenDocument") << DOCUMENT;
    // The replica ID has no influence on the URL in this row, yet its getter still returns it.
    QTest::newRow("a path wins over the replica ID") << "Alpha" << "orga.nsf" << REPLICA << QString() << QString() << QString()
                                                     << QString() << "Notes://Alpha/orga.nsf?OpenDatabase" << QString();
    // Without a path, the replica ID stands where the path would be and is repeated in the query,
    // which replaces OpenDocument.
    QTest::newRow("replica ID, view, document") << "Alpha" << QString() << REPLICA << VIEW << QString() << DOCUMENT << QString()
                                                << QString("Notes://Alpha/" + REPLICA + "/" + VIEW + "/" + DOCUMENT + "?replicaid=" + REPLICA)
                                                << DOCUMENT;
    QTest::newRow("replica ID, document: the default view")
        << QString() << QString() << REPLICA << QString() << QString() << DOCUMENT << QString()
        << QString("Notes:///" + REPLICA + "/0/" + DOCUMENT + "?replicaid=" + REPLICA) << DOCUMENT;
    // The IDs come with a colon after every eight digits, and view and document also in two
    // halves. The colons go and the halves are joined: 8178B1C1:4B1E9B6B and 8525624F:0062FE9F
    // become the 32 digits of VIEW.
    QTest::newRow("colons removed") << "Alpha" << QString() << "C1257A3B:004F1D2E" << "8178B1C1:4B1E9B6B" << "8525624F:0062FE9F"
                                    << "A0B1C2D3:E4F50617" << "28394A5B:6C7D8E9F"
                                    << QString("Notes://Alpha/" + REPLICA + "/" + VIEW + "/" + DOCUMENT + "?replicaid=" + REPLICA)
                                    << DOCUMENT;
    // Two halves of 16 digits without colons; the document ID has to be complete in the URL as
    // well as in its getter.
    QTest::newRow("document in two halves") << "Alpha" << "orga.nsf" << QString() << QString() << QString()
                                            << DOCUMENT.left(16) << DOCUMENT.mid(16)
                                            << QString("Notes://Alpha/orga.nsf/0/" + DOCUMENT + "?OpenDocument") << DOCUMENT;
}

void TestNotesLink::fromParts()
{
    QFETCH(QString, strServer);
    QFETCH(QString, strPath);
    QFETCH(QString, strReplicaID);
    QFETCH(QString, strView);
    QFETCH(QString, strView2);
    QFETCH(QString, strDocument);
    QFETCH(QString, strDocument2);
    QFETCH(QString, strURL);
    QFETCH(QString, strDocumentUNID);
    // The title is the same in all rows, since it appears neither in the URL nor in another part.
    // The halves of an ID follow each other directly in the argument list.
    const NotesLink aLink(strServer, strPath, strReplicaID, QStringLiteral("Orga"), strView, strView2, strDocument,
                          strDocument2);
    QVERIFY2(aLink.isValid(), qPrintable(aLink.toString()));
    QCOMPARE(aLink.getURL(), strURL);
    QVERIFY(aLink.isNotesURL());
    QCOMPARE(aLink.getServer(), strServer);
    QCOMPARE(aLink.getFilePath(), strPath);
    QCOMPARE(aLink.getTitle(), QStringLiteral("Orga"));
    // The getter returns the ID without colons even if it was given with them, so callers can
    // compare it directly.
    QCOMPARE(aLink.getReplicaID(), QString(strReplicaID).remove(QLatin1Char(':')));
    QCOMPARE(aLink.getDocumentUNID(), strDocumentUNID);
}

void TestNotesLink::replicaIDOnly()
{
    // Valid through the replica ID, without a URL; a view does not change that.
    for (const QString& strView : {QString(), VIEW})
    {
        const NotesLink aLink(QStringLiteral("Alpha"), QString(), REPLICA, QStringLiteral("Orga"), strView, QString(),
                              QString(), QString());
        // Valid does not imply a URL: a replica ID is enough for the first, but without a path it
        // takes a document as well to get the second. Code that wants to open the link has to look
        // at the URL itself.
        QVERIFY(aLink.isValid());
        QCOMPARE(aLink.getURL(), QString());
        QVERIFY(!aLink.isNotesURL());
        QCOMPARE(aLink.getReplicaID(), REPLICA);
    }
}

void TestNotesLink::nothingGivenIsNotValid()
{
    // Server, view and document are given, but neither a path nor a replica ID, so nothing says
    // which database is meant.
    const NotesLink aLink(QStringLiteral("Alpha"), QString(), QString(), QStringLiteral("Orga"), VIEW, QString(),
                          DOCUMENT, QString());
    QVERIFY(!aLink.isValid());
    QCOMPARE(aLink.getURL(), QString());
    QVERIFY(!NotesLink().isValid());
}

void TestNotesLink::fromShortcut_data()
{
    QTest::addColumn<QString>("strXML");
    QTest::addColumn<QString>("strURL");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strReplicaID");
    QTest::addColumn<QString>("strDocumentUNID");

    // Split at the slashes, the URL has the sections Notes:, an empty one, Alpha and then the
    // replica ID, which makes it the fourth. The view and the document follow.
    const QString strDocumentURL = "Notes://Alpha/" + REPLICA + "/" + VIEW + "/" + DOCUMENT + "?OpenDocument";
    QTest::newRow("document without a replicaid query: the fourth section")
        << QString("<notesshortcut><title>Ann Lee</title><id>" + strDocumentURL + "</id></notesshortcut>") << strDocumentURL
        << "Ann Lee" << REPLICA << DOCUMENT;
    // The fourth section ends in a query here, which must not become part of the replica ID.
    const QString strDatabaseURL = "Notes://Alpha/" + REPLICA + "?OpenDatabase";
    QTest::newRow("database: no document, replica ID without the query")
        << QString("<title>Orga</title><id>" + strDatabaseURL + "</id>") << strDatabaseURL << "Orga" << REPLICA << QString();
    // The fourth section holds __0 instead of an ID, so the expected replica ID can come from the
    // query alone. Its name is found in any case, and the URL keeps the spelling it came with.
    const QString strQueryURL = "Notes://Alpha/__0/" + VIEW + "/" + DOCUMENT + "?replicaid=" + REPLICA;
    QTest::newRow("replicaid query, any case")
        << QString("<id>" + QString(strQueryURL).replace("replicaid", "ReplicaID") + "</id>")
        << QString(strQueryURL).replace("replicaid", "ReplicaID") << QString() << REPLICA << DOCUMENT;
    // Both kinds of line break are dropped from within the URL, so the result equals the URL of
    // the database row above.
    QTest::newRow("line breaks inside id")
        << QString("<title>Orga</title>\n<id>Notes://Alpha/\n" + REPLICA + "\r\n?OpenDatabase</id>\n") << strDatabaseURL << "Orga"
        << REPLICA << QString();
    QTest::newRow("no id") << QStringLiteral("<title>Orga</title>") << QString() << "Orga" << QString() << QString();
    // An id that is not closed counts as missing: the title is still read, but there is no URL and
    // the link is not valid.
    QTest::newRow("id without its closing tag")
        << QString("<title>Orga</title><id>" + strDatabaseURL) << QString() << "Orga" << QString() << QString();
    // The sections are taken without a look at the scheme: file:, two empty ones and then etc,
    // which ends up as the replica ID. Such a link is valid but not a Notes URL, so callers need
    // both checks.
    QTest::newRow("not a Notes URL is kept as it came")
        << QStringLiteral("<id>file:///etc/passwd</id>") << QStringLiteral("file:///etc/passwd") << QString() << "etc"
        << QString();
}

void TestNotesLink::fromShortcut()
{
    QFETCH(QString, strXML);
    QFETCH(QString, strURL);
    QFETCH(QString, strTitle);
    QFETCH(QString, strReplicaID);
    QFETCH(QString, strDocumentUNID);
    const NotesLink aLink(strXML);
    QCOMPARE(aLink.getURL(), strURL);
    QCOMPARE(aLink.getTitle(), strTitle);
    QCOMPARE(aLink.getReplicaID(), strReplicaID);
    QCOMPARE(aLink.getDocumentUNID(), strDocumentUNID);
    // The server is not taken from the URL, even where Alpha stands in it; the same goes for the
    // path.
    QCOMPARE(aLink.getServer(), QString());
    QCOMPARE(aLink.getFilePath(), QString());
    QCOMPARE(aLink.isValid(), !strURL.isEmpty() || !strReplicaID.isEmpty());
    // A plain comparison with the exact spelling is enough here, because the Notes URLs in the
    // rows all begin with a capital N.
    QCOMPARE(aLink.isNotesURL(), strURL.startsWith(QLatin1String("Notes:")));
}

void TestNotesLink::emptyShortcut()
{
    LogCapture aLog;
    // The braces are needed: with parentheses this line would declare a function instead of an
    // object.
    const NotesLink aLink{QString()};
    QVERIFY(!aLink.isValid());
    QCOMPARE(aLink.getURL(), QString());
    // The list must match as a whole, so an empty text leads to this one error and to no further
    // ones from the search for title and id.
    QCOMPARE(aLog.errors(), QStringList(QStringLiteral("strXML is empty")));
}

void TestNotesLink::getTag_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strTag");
    QTest::addColumn<QString>("strValue");
    QTest::newRow("plain") << "<a><id>x1</id></a>" << "id" << "x1";
    // The name may be passed with its opening bracket, or even several; they are dropped before
    // the search.
    QTest::newRow("leading brackets of the name dropped") << "<id>x1</id>" << "<<id" << "x1";
    QTest::newRow("first occurrence") << "<id>one</id><id>two</id>" << "id" << "one";
    QTest::newRow("case significant") << "<ID>big</ID><id>small</id>" << "id" << "small";
    QTest::newRow("missing") << "<title>t</title>" << "id" << QString();
    // An element that closes itself has no value, and the search must not run on into the title
    // that follows.
    QTest::newRow("empty element") << "<id/><title>t</title>" << "id" << QString();
    QTest::newRow("empty element, backslash") << "<id\\>" << "id" << QString();
    QTest::newRow("no closing tag") << "<id>rest of the text" << "id" << QString();
    // As the shortcut reader always did: the name is matched as a prefix.
    QTest::newRow("longer name that begins with it") << "<idx>v</idx>" << "id" << ">v";
    // The text ends directly after the name, so there is no character left to look at behind it.
    QTest::newRow("name at the very end") << "text <id" << "id" << QString();
    // Gives the same as a missing element; the caller cannot tell the two apart by comparing.
    QTest::newRow("empty value") << "<id></id>" << "id" << QString();
}

void TestNotesLink::getTag()
{
    QFETCH(QString, strText);
    QFETCH(QString, strTag);
    QFETCH(QString, strValue);
    // In the row with the longer name, the expected value starts one character after the matched
    // name. That is usually the closing bracket, but there it is the x, which is why the bracket
    // itself ends up in the value.
    QCOMPARE(NotesLink::getTag(strText, strTag), strValue);
}

void TestNotesLink::isNotesURL_data()
{
    QTest::addColumn<QString>("strURL");
    QTest::addColumn<bool>("bNotes");
    QTest::newRow("Notes://") << "Notes://Alpha/orga.nsf?OpenDatabase" << true;
    // The scheme is compared without regard to case, and an empty server is no obstacle.
    QTest::newRow("lower case") << "notes:///orga.nsf" << true;
    QTest::newRow("upper case") << "NOTES://Alpha/x" << true;
    QTest::newRow("web") << "https://example.org/" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    // The scheme has to stand at the very start: blanks are not trimmed, and a match further
    // inside, as in the next row, does not count.
    QTest::newRow("leading blank") << " notes://Alpha/x" << false;
    QTest::newRow("scheme only inside") << "javascript:notes://x" << false;
    // The right scheme alone is not enough: a tab in the rest of the text makes the answer false.
    QTest::newRow("control character") << "notes://Alpha/x\t--flag" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestNotesLink::isNotesURL()
{
    QFETCH(QString, strURL);
    QFETCH(bool, bNotes);
    // This is the static form, which takes any text; the form without an argument, used in the
    // tests above, asks about the link's own URL.
    QCOMPARE(NotesLink::isNotesURL(strURL), bNotes);
}

void TestNotesLink::copiesAreEqual()
{
    const NotesLink aLink(QStringLiteral("Alpha"), QStringLiteral("orga.nsf"), REPLICA, QStringLiteral("Orga"), VIEW,
                          QString(), DOCUMENT, QString());
    NotesLink aCopy = aLink;
    QVERIFY(aCopy == aLink);
    // Replaces the copy with a link that has neither title nor path. aLink is const and stays as
    // it was, so the comparison after this has to find a difference.
    aCopy = NotesLink(QStringLiteral("<id>Notes://Alpha/x?OpenDatabase</id>"));
    QVERIFY(aCopy != aLink);
}
