/*
 * Feeds vCard lines to VCFObject and compares what its getters return, the warnings it logs and
 * the message boxes it raises. The first tests read whole fixture files through cardLines(); the
 * later ones pass a few lines directly, many of them from a _data() function whose rows Qt Test
 * runs one by one through the function of the same name. Where warnings matter, a LogCapture is
 * created before the card, since it keeps only lines logged while it lives. Prompts collect in a
 * record shared by the tests, which init() empties.
 */
#include "tst_VCFObject.h"

#include "LogCapture.h"
#include "TestSupport.h"
#include "VCFiles/VCFAddress.h"
#include "VCFiles/VCFObject.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <QtTest>

namespace
{
const QString TITLE = QStringLiteral("Loading vCard File (vcf)");
// The two pictures differ in size, so size() alone tells which of them a card has loaded;
// firstInlinePictureWins() relies on this.
const QString PNG_3X2 = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAEElEQVR4nGP4z8AAQQxwFgBB0gX7h/C5SAAAAABJRU5ErkJggg==");
const QString PNG_4X4 = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR4nGNgYPiPhIjiAACOsw/xs6MvMwAAAABJRU5ErkJggg==");

// The lines of the one card in a fixture file, read as the import reads
// them, without the BEGIN and END lines.
QStringList cardLines(const QString& strFileName)
{
    // QM_TEST_DATA_DIR has to be a string literal, because it is joined with the slash at compile
    // time.
    QFile aFile(QStringLiteral(QM_TEST_DATA_DIR "/") + strFileName);
    // QVERIFY returns without a value and so cannot be used in this function; qFatal() ends the
    // run instead of letting the tests go on with an empty card.
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("fixture %s missing", qPrintable(strFileName));
    QTextStream aStream(&aFile);
    // Without this QTextStream would decode with the codec of the locale, and a name with an
    // umlaut would depend on the machine.
    aStream.setCodec("UTF-8");
    QStringList strListLines;
    while (!aStream.atEnd())
    {
        const QString strLine = aStream.readLine();
        // Folded and empty lines are passed on as they stand, because joining them is the parser's
        // work.
        if (strLine.compare(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) != 0 &&
            strLine.compare(QLatin1String("END:VCARD"), Qt::CaseInsensitive) != 0)
            strListLines << strLine;
    }
    return strListLines;
}

QString base64Of(const QByteArray& aBytes)
{
    return QString::fromLatin1(aBytes.toBase64());
}

// QDataStream writes a marker of its own before the image data, so the result is not a plain image
// file and has to be read back through QDataStream. A QPixmap also needs a running GUI
// application.
QByteArray serialisedPixmap(int iWidth, int iHeight)
{
    QImage aImage(iWidth, iHeight, QImage::Format_RGB32);
    // The pixels of a new QImage are uninitialised; filling them gives the same bytes on each run.
    aImage.fill(Qt::green);
    QByteArray aBytes;
    QDataStream aStream(&aBytes, QIODevice::WriteOnly);
    aStream << QPixmap::fromImage(aImage);
    return aBytes;
}
} // namespace

void TestVCFObject::init()
{
    // The record outlives a single test, and the tests count its entries from zero.
    TestSupport::prompts().clear();
}

void TestVCFObject::version21Outlook()
{
    LogCapture aLog;
    const VCFObject aCard(cardLines(QStringLiteral("v21-outlook.vcf")));
    QVERIFY(aCard.isValid());
    QCOMPARE(aCard.getOrgaItemType(), ORGA_ITEM_PERSON);

    // Quoted-printable in two character sets, the soft line break joined.
    QCOMPARE(aCard.getFamilyName(), QStringLiteral("Müller"));
    QCOMPARE(aCard.getGivenName(), QStringLiteral("Jürgen"));
    QCOMPARE(aCard.getAdditionalNames(), QStringLiteral("Karl"));
    QCOMPARE(aCard.getHonorificPrefix(), QStringLiteral("Dr."));
    QCOMPARE(aCard.getFullNames(), QStringList{QStringLiteral("Jürgen Müller")});
    QCOMPARE(aCard.getNote(),
             QStringLiteral("First line\nSecond line, long enough to be broken by a soft line break"));
    QCOMPARE(aCard.getOrganization(), (QStringList{"Tarvik Works", "Research"}));
    QCOMPARE(aCard.getTitle(), QStringLiteral("Head of Research"));

    // Types follow the number in brackets. The mobile and the fax number are left to the two
    // getters below, while the pager appears in the telephone list and in the mobile list.
    QCOMPARE(aCard.getTelephoneNumbers(true, true, true),
             (QStringList{"+49 30 1234567(WORK,VOICE)", "0190 555(PAGER)"}));
    QCOMPARE(aCard.getMobileNumbers(true), (QStringList{"+49 170 7654321(CELL,VOICE)", "0190 555(PAGER)"}));
    QCOMPARE(aCard.getFaxNumbers(true), QStringList{"+49 30 1234568(WORK,FAX)"});
    QCOMPARE(aCard.getEMailAddresses(true), QStringList{"juergen.mueller@example.org(INTERNET,PREF)"});

    // The transfer encoding and charset do not reach the address record; the
    // bare 2.1 types do, and are not understood there.
    QCOMPARE(aCard.getLocations(true),
             QStringList{QStringLiteral("Building 3, Hauptstraße 5, Berlin, 10115, Germany")});
    QCOMPARE(aCard.getPreferredCountryName(), QStringLiteral("Germany"));
    // Warnings are compared as a whole list, so an additional one or a changed order fails the
    // test too.
    QCOMPARE(aLog.warnings(), (QStringList{"Unhandled parameter: WORK", "Unhandled parameter: PREF"}));

    QCOMPARE(aCard.getBirthday(), QDate(1970, 4, 12));
    QCOMPARE(aCard.getGender(), SEX_MALE);
    // The size shows that the data was really decoded into a picture. Inline data leaves the URL
    // empty.
    QCOMPARE(aCard.getPhoto().size(), QSize(3, 2));
    QVERIFY(aCard.getPhotoURL().isEmpty());
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestVCFObject::version30Evolution()
{
    LogCapture aLog;
    const VCFObject aCard(cardLines(QStringLiteral("v30-evolution.vcf")));
    QVERIFY(aCard.isValid());
    QCOMPARE(aCard.getOrgaItemType(), ORGA_ITEM_PERSON);

    QCOMPARE(aCard.getFullNames(), (QStringList{"Prof. Anna M. Lindqvist", "Anna Lindqvist"}));
    // The list runs from the newest name to the oldest, by the rule that fullNamesNewestFirst()
    // spells out, and this getter returns its head.
    QCOMPARE(aCard.getFirstFullName(), QStringLiteral("Prof. Anna M. Lindqvist"));
    QCOMPARE(aCard.getFamilyName(), QStringLiteral("Lindqvist"));
    QCOMPARE(aCard.getHonorificPrefix(), QStringLiteral("Prof."));
    // Escapes decoded; comma lists split only where the comma is not escaped.
    QCOMPARE(aCard.getNickNames(), (QStringList{"Annie", "Lindy"}));
    QCOMPARE(aCard.getOrganization(), (QStringList{"Tarvik Works, Ltd.", "Logistics"}));
    QCOMPARE(aCard.getTitle(), QStringLiteral("Manager, Logistics"));
    QCOMPARE(aCard.getRoles(), (QStringList{"Logistics", "Procurement"}));
    QCOMPARE(aCard.getCategories(), (QStringList{"Staff", "Stockholm office"}));
    QCOMPARE(aCard.getNote(),
             QStringLiteral("Joined in 2019.\nSpeaks Swedish, English and German. Folded with a space and a tab."));
    // The value has colons of its own, after https and before the port; neither of them may cut
    // it.
    QCOMPARE(aCard.getURL(), QStringLiteral("https://example.org:8443/people/anna"));
    QCOMPARE(aCard.getUID(), QStringLiteral("urn:uuid:4e2c1f3a-0001"));
    QCOMPARE(aCard.getLanguages(), (QStringList{"sv", "en"}));
    QCOMPARE(aCard.getBirthday(), QDate(1980, 2, 29));

    // The grouped e-mail address counts like any other.
    QCOMPARE(aCard.getEMailAddresses(true),
             (QStringList{"anna.lindqvist@example.org(INTERNET,WORK)", "anna@home.example(INTERNET)"}));
    QCOMPARE(aCard.getTelephoneNumbers(true, true, true), QStringList{"+46 8 123 45(work,voice)"});
    QCOMPARE(aCard.getMobileNumbers(true), QStringList{"+46 70 111 22 33(CELL)"});
    QCOMPARE(aCard.getLocations(true), (QStringList{"Storgatan 1, Stockholm, 111 22, Sweden (work)",
                                                    "Lillgatan 2, Uppsala, 753 10, Finland (home)"}));
    // This is not the country of the first address: Sweden would be the answer if no address were
    // preferred, as preferredCountry() shows.
    QCOMPARE(aCard.getPreferredCountryName(), QStringLiteral("Finland"));

    // KAddressBook writes its names in mixed case.
    QCOMPARE(aCard.getManagers(), (QStringList{"Sven Berg", "Karin Holm"}));

    // A picture URL is noted, not fetched.
    QCOMPARE(aCard.getPhotoURL(), QStringLiteral("http://pictures.example.org/anna.jpg"));
    QVERIFY(aCard.getPhoto().isNull());

    QCOMPARE(aLog.warnings(), (QStringList{"Unhandled private (X-...) property: X-ABLABEL",
                                           "Unhandled private X-KADDRESSBOOK... property: X-KADDRESSBOOK-X-UNKNOWN"}));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestVCFObject::version40Organisation()
{
    LogCapture aLog;
    const VCFObject aCard(cardLines(QStringLiteral("v40-org.vcf")));
    QVERIFY(aCard.isValid());
    QCOMPARE(aCard.getOrgaItemType(), ORGA_ITEM_DEPARTMENT);
    // The name of the item and the full name are two different things here: Research against
    // Tarvik Research.
    QCOMPARE(aCard.getName(), QStringLiteral("Research"));
    QCOMPARE(aCard.getFirstFullName(), QStringLiteral("Tarvik Research"));

    // Quoted parameter values hold ':' and ';' without cutting the line.
    const QList<const VCFAddress*> listAddresses = aCard.getAddresses();
    // Checked before first(), which must not be called on an empty list; a failing QCOMPARE leaves
    // the function.
    QCOMPARE(listAddresses.count(), 1);
    const VCFAddress* pAddress = listAddresses.first();
    QCOMPARE(pAddress->getGeographicPosition(), QStringLiteral("geo:59.33,18.06"));
    QCOMPARE(pAddress->getLabel(), QStringLiteral("Research; Storgatan 1"));
    QVERIFY(pAddress->isPreferred());
    QCOMPARE(pAddress->getTypes(), QStringList{"work"});
    QCOMPARE(aCard.getLocations(true), QStringList{"Storgatan 1, Stockholm, 111 22, Sweden (work)"});

    // The semicolon before ext survives as part of the number, unlike the one in telephoneLists(),
    // where 1;2 is split and comes out as 1, 2.
    QCOMPARE(aCard.getTelephoneNumbers(true, true, true), QStringList{"+46-8-555-0100;ext=12(voice,work)"});
    QCOMPARE(aCard.getEMailAddresses(true), QStringList{"research@example.org(WORK,PREF)"});
    QCOMPARE(aCard.getMembers(), (QStringList{"urn:uuid:4e2c1f3a-0001", "mailto:sven.berg@example.org"}));
    QCOMPARE(aCard.getManagers(), QStringList{"Anna Lindqvist"});
    QCOMPARE(aCard.getCategories(), (QStringList{"Research", "Development"}));

    // The URL of PHOTO and the data: URI of LOGO, which is a picture inline.
    QCOMPARE(aCard.getPhotoURL(), QStringLiteral("https://example.org/research.jpg?size=large"));
    // A URL and an inline picture can stand side by side in one card, as they are kept apart.
    QCOMPARE(aCard.getPhoto().size(), QSize(4, 4));

    QCOMPARE(aLog.warnings(), QStringList());
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestVCFObject::notesExport()
{
    LogCapture aLog;
    const VCFObject aCard(cardLines(QStringLiteral("notes-export.vcf")));
    QVERIFY(aCard.isValid());
    QVERIFY(aCard.isNotesExport());

    // The address before the first X-LOTUS line is read in the standard
    // layout and discarded; the one after it in the Notes layout.
    const QList<const VCFAddress*> listAddresses = aCard.getAddresses();
    QCOMPARE(listAddresses.count(), 1);
    // The leading components are the parts before the street, as the location string in the next
    // check shows.
    QCOMPARE(listAddresses.first()->getLeadingComponents(), (QStringList{"Building 7", "Room 12"}));
    QCOMPARE(aCard.getLocations(true), QStringList{"Building 7, Room 12, Main St 1, Town, 12345, Country (work)"});
    QCOMPARE(aCard.getPreferredCountryName(), QStringLiteral("Country"));

    QCOMPARE(aCard.getBirthday(), QDate(1975, 6, 1));
    QCOMPARE(aCard.getManagers(), QStringList{"Anna Lindqvist"});
    // The discarded address still leaves its warning: it has eight parts, from Building 9 to
    // Norway, while the standard ADR layout has seven.
    QCOMPARE(aLog.warnings(),
             (QStringList{"Address format not proper: Building 9;Room 4;;Hauptweg 1;Oslo;;0150;Norway",
                          "Unhandled private X-LOTUS... property: X-LOTUS-FAVOURITE-COLOUR"}));
}

void TestVCFObject::brokenPicture()
{
    LogCapture aLog;
    const VCFObject aCard(cardLines(QStringLiteral("broken-picture.vcf")));
    // The card stays good; only its picture is lost.
    QVERIFY(aCard.isValid());
    QVERIFY(aCard.isPictureBroken());
    QVERIFY(aCard.getPhoto().isNull());
    // Parsing went on after the picture failed.
    QCOMPARE(aCard.getEMailAddresses(true), QStringList{"broken@example.org"});

    // The count is checked first, since last() needs at least one entry in the record.
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aPrompt = TestSupport::prompts().last();
    QCOMPARE(aPrompt.eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(aPrompt.strTitle, TITLE);
    QCOMPARE(aPrompt.strText,
             QStringLiteral("A picture within a visit card cannot be loaded.\n\n"
                            "Name of the visit card: 'Broken Picture'."));
    QCOMPARE(aPrompt.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The log gets the text of the box on one line: the two line feeds before the name have become
    // two blanks.
    QCOMPARE(aLog.warnings(),
             QStringList{"A picture within a visit card cannot be loaded.  Name of the visit card: 'Broken Picture'."});
}

void TestVCFObject::brokenLines()
{
    LogCapture aLog;
    const VCFObject aCard(cardLines(QStringLiteral("broken-lines.vcf")));
    // Nothing here fails the card: the unknown encoding of the picture is
    // read as Base64 after a warning.
    QVERIFY(aCard.isValid());
    QCOMPARE(aCard.getFirstFullName(), QStringLiteral("Odd Lines"));
    QCOMPARE(aCard.getPhoto().size(), QSize(3, 2));
    QVERIFY(aCard.getAddresses().isEmpty());
    QVERIFY(aCard.getEMailAddresses(true).isEmpty());
    // ZZ is not a pair of hex digits, so the sequence is left in the text as it stands instead of
    // being dropped.
    QCOMPARE(aCard.getNote(), QStringLiteral("Broken =ZZ escape"));
    // A line without a colon is taken as a property name with an empty value, so the whole line
    // appears in the third warning. GENDER is reported because the parser does not handle it under
    // that name; gender_data() uses X-GENDER.
    QCOMPARE(aLog.warnings(), (QStringList{"strLine could not be read: :value without a name",
                                           "Unhandled property: ",
                                           "Unhandled property: THIS LINE HAS NO COLON",
                                           "Unhandled property: GENDER",
                                           "Address format not proper: ;;Short Street 1;Town",
                                           "Unsupported encoding. Trying base64. strEncoding = binary",
                                           "Unhandled private (X-...) property: X-UNKNOWN-THING"}));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// Each row gives the raw lines of a card and the note that must come out once they are joined.
void TestVCFObject::unfolding_data()
{
    QTest::addColumn<QStringList>("strListLines");
    QTest::addColumn<QString>("strNote");

    QTest::newRow("continuation on the last line") << QStringList{"NOTE:abc", " def"} << "abcdef";
    // Of the three blanks the first is the fold mark and goes, while the other two are text, which
    // leaves abc, two blanks and def.
    QTest::newRow("only the first blank is the fold") << QStringList{"NOTE:abc", "   def"} << "abc  def";
    QTest::newRow("a tab folds like a blank") << QStringList{"NOTE:abc", "\tdef"} << "abcdef";
    // UID follows the folded lines, so the row also checks that joining stops at the next line
    // that starts without a blank or tab.
    QTest::newRow("several continuations") << QStringList{"NOTE:a", " b", "\tc", " d", "UID:x"} << "abcd";
    // The blank in the last line stands after the colon and not at the start of the line, so it
    // marks no fold.
    QTest::newRow("an empty line ends the property") << QStringList{"NOTE:abc", "", "UID: def"} << "abc";
    // Lines have to be joined before the name is looked for: NO and TE only make NOTE once the
    // fold is gone.
    QTest::newRow("folded inside the name") << QStringList{"NO", " TE:abc"} << "abc";
    // A soft break takes away just the = at the end of the line. The blank before three is
    // therefore text and no fold mark, and the result is onetwo three, not onetwothree.
    QTest::newRow("quoted-printable soft break")
        << QStringList{"NOTE;ENCODING=QUOTED-PRINTABLE:one=", "two=", " three"} << "onetwo three";
    // Without quoted-printable the = does not call for the next line, so UID:x stays a property of
    // its own.
    QTest::newRow("a trailing = is text without quoted-printable") << QStringList{"NOTE:a=", "UID:x"} << "a=";
    // The carriage return has to go before the lines are joined, or it would end up in the middle
    // of the text.
    QTest::newRow("carriage returns left by the reader") << QStringList{"NOTE:abc\r", " def\r"} << "abcdef";
}

void TestVCFObject::unfolding()
{
    QFETCH(QStringList, strListLines);
    QFETCH(QString, strNote);
    const VCFObject aCard(strListLines);
    QVERIFY(aCard.isValid());
    QCOMPARE(aCard.getNote(), strNote);
}

void TestVCFObject::valueDecoding_data()
{
    QTest::addColumn<QString>("strLine");
    QTest::addColumn<QString>("strNote");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QStringList>("strListCategories");

    QTest::newRow("unescaped semicolons separate note parts") << "NOTE:a;b" << "a\nb" << "" << QStringList();
    // The C++ literals double each backslash: the parser gets a backslash followed by n or N, and
    // each pair becomes one line feed.
    QTest::newRow("escaped line feed, both cases") << "NOTE:a\\nb\\Nc" << "a\nb\nc" << "" << QStringList();
    // The parser gets C:\\new. The two backslashes must be taken together as one, which makes the
    // n plain text and gives C:\new. Replacing \n on its own first would leave a line feed in the
    // middle of the path.
    QTest::newRow("escaped backslash before n") << "NOTE:C:\\\\new" << "C:\\new" << "" << QStringList();
    // A backslash before t is no escape the parser knows, so both characters stay.
    QTest::newRow("unknown escape kept") << "NOTE:C:\\temp" << "C:\\temp" << "" << QStringList();
    QTest::newRow("escaped semicolon stays in the title") << "TITLE:Dr\\;Prof" << "" << "Dr;Prof" << QStringList();
    // The separator depends on the property: title parts are joined with a comma and a blank, note
    // parts with a line feed.
    QTest::newRow("title parts joined") << "TITLE:Dr;Prof" << "" << "Dr, Prof" << QStringList();
    QTest::newRow("categories split at commas") << "CATEGORIES:a,b" << "" << "" << QStringList{"a", "b"};
    // Splitting has to tell the two kinds of comma apart before the escapes are decoded;
    // afterwards both look the same and three categories would come out.
    QTest::newRow("escaped comma in a category")
        << "CATEGORIES:Sales\\, East,North" << "" << "" << QStringList{"Sales, East", "North"};
    QTest::newRow("blanks around values removed") << "CATEGORIES: a , b " << "" << "" << QStringList{"a", "b"};
    // The unknown parameter x-foo=1 does not keep the value from being read.
    QTest::newRow("property and parameter names ignore case") << "note;x-foo=1:abc" << "abc" << "" << QStringList();
}

void TestVCFObject::valueDecoding()
{
    QFETCH(QString, strLine);
    QFETCH(QString, strNote);
    QFETCH(QString, strTitle);
    QFETCH(QStringList, strListCategories);
    // All three results are compared for each row, so a value that lands in the wrong property
    // fails as well.
    const VCFObject aCard(QStringList{strLine});
    QCOMPARE(aCard.getNote(), strNote);
    QCOMPARE(aCard.getTitle(), strTitle);
    QCOMPARE(aCard.getCategories(), strListCategories);
}

void TestVCFObject::quotedPrintableCharsets_data()
{
    QTest::addColumn<QString>("strLine");
    QTest::addColumn<QString>("strFullName");
    QTest::addColumn<QStringList>("strListWarnings");

    // The byte FC is ü in Latin-1, while UTF-8 needs the two bytes C3 BC, as in the next row.
    QTest::newRow("Latin-1") << "FN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller" << "Müller"
                             << QStringList();
    // The encoding is given as a bare word here, without ENCODING= before it.
    QTest::newRow("UTF-8") << "FN;CHARSET=UTF-8;QUOTED-PRINTABLE:M=C3=BCller" << "Müller" << QStringList();
    // The byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so the row
    // fails if one is taken for the other. The quotes around the charset must be removed before
    // the codec is looked up.
    QTest::newRow("Windows-1252, quoted charset")
        << "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=\"windows-1252\":=80 5" << "€ 5" << QStringList();
    QTest::newRow("no charset means UTF-8") << "FN;ENCODING=QUOTED-PRINTABLE:M=C3=BCller" << "Müller"
                                            << QStringList();
    QTest::newRow("lower-case hex digits") << "FN;ENCODING=QUOTED-PRINTABLE:M=c3=bcller" << "Müller"
                                           << QStringList();
    // An unknown charset does not cost the name: it is decoded as UTF-8, and the parameter is
    // reported in a warning.
    QTest::newRow("unknown charset read as UTF-8")
        << "FN;CHARSET=X-NOPE;ENCODING=QUOTED-PRINTABLE:M=C3=BCller" << "Müller"
        << QStringList{"Unhandled parameter: CHARSET=X-NOPE"};
    // The line is already Unicode text here. Decoding it by the charset once more would spoil the
    // ü.
    QTest::newRow("charset without quoted-printable leaves the text") << "FN;CHARSET=UTF-8:Müller" << "Müller"
                                                                      << QStringList();
    // The value is split while =3B is still encoded, which gives a=3Bb and c. The first part is
    // decoded to a;b and becomes the name; the c does not show up in it.
    QTest::newRow("encoded semicolon does not split") << "FN;ENCODING=QUOTED-PRINTABLE:a=3Bb;c" << "a;b"
                                                      << QStringList();
}

void TestVCFObject::quotedPrintableCharsets()
{
    QFETCH(QString, strLine);
    QFETCH(QString, strFullName);
    QFETCH(QStringList, strListWarnings);
    LogCapture aLog;
    const VCFObject aCard(QStringList{strLine});
    QCOMPARE(aCard.getFirstFullName(), strFullName);
    QCOMPARE(aLog.warnings(), strListWarnings);
}

// Rows for splitVCFLine(), which cuts one unfolded line into name, parameters and values. They
// show what is decided at this stage and what is left to later steps.
void TestVCFObject::splitVCFLine_data()
{
    QTest::addColumn<QString>("strLine");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QStringList>("strListParameters");
    QTest::addColumn<QStringList>("strListValues");

    QTest::newRow("later colons stay in the value")
        << "URL:http://example.org:80/x" << true << "URL" << QStringList() << QStringList{"http://example.org:80/x"};
    // The blanks around TYPE=work are gone, but the nothing between the two semicolons keeps its
    // place, so there are three parameters.
    QTest::newRow("parameters trimmed, empty ones kept")
        << "TEL; TYPE=work ;;x:1" << true << "TEL" << QStringList{"TYPE=work", "", "x"} << QStringList{"1"};
    // Three semicolons make four values. Empty parts must keep their places, since the parts of N
    // and ADR are told apart by position alone.
    QTest::newRow("empty values kept") << "N:;;;" << true << "N" << QStringList() << QStringList{"", "", "", ""};
    QTest::newRow("no colon gives one empty value") << "FOO" << true << "FOO" << QStringList() << QStringList{""};
    // The call reports failure and still hands out the value.
    QTest::newRow("empty name") << ":abc" << false << "" << QStringList() << QStringList{"abc"};
    // Cutting off the group is not done here; groupedProperties() shows that it happens before the
    // property is evaluated.
    QTest::newRow("group prefix stays in the name") << "item1.EMAIL:a@b" << true << "item1.EMAIL" << QStringList()
                                                    << QStringList{"a@b"};
    // The colon and the comma inside the quotes do not cut anything, and the quotes themselves
    // remain in the parameter.
    QTest::newRow("quoted colon in a parameter")
        << "ADR;GEO=\"geo:1,2\":;;x" << true << "ADR" << QStringList{"GEO=\"geo:1,2\""} << QStringList{"", "", "x"};
    // CHARSET and ENCODING are used up when the value is decoded, so callers see only CELL.
    QTest::newRow("encoding and charset are spent on the value")
        << "TEL;CHARSET=UTF-8;ENCODING=8BIT;CELL:1" << true << "TEL" << QStringList{"CELL"} << QStringList{"1"};
}

void TestVCFObject::splitVCFLine()
{
    QFETCH(QString, strLine);
    QFETCH(bool, bResult);
    QFETCH(QString, strName);
    QFETCH(QStringList, strListParameters);
    QFETCH(QStringList, strListValues);

    // An empty card is enough, as the method is called directly. The braces matter: with round
    // brackets the line would declare a function.
    VCFObject aCard{QStringList()};
    QString strActualName;
    QStringList strListActualParameters;
    QStringList strListActualValues;
    // The comparisons below also run for the row that returns false, so the output arguments have
    // to be right in that case too.
    QCOMPARE(aCard.splitVCFLine(strLine, &strActualName, &strListActualParameters, &strListActualValues), bResult);
    QCOMPARE(strActualName, strName);
    QCOMPARE(strListActualParameters, strListParameters);
    QCOMPARE(strListActualValues, strListValues);
}

void TestVCFObject::fullNamesNewestFirst()
{
    // The list grows at the front, and a repeated name moves there instead of being listed twice:
    // A, then B A, then A B, then C A B.
    const VCFObject aCard(QStringList{"FN:A", "FN:B", "FN:A", "FN:C"});
    QCOMPARE(aCard.getFullNames(), (QStringList{"C", "A", "B"}));
    QCOMPARE(aCard.getFirstFullName(), QStringLiteral("C"));
    // A card without any name gives an empty string.
    QCOMPARE(VCFObject(QStringList()).getFirstFullName(), QString());
}

void TestVCFObject::honorificPrefixKeptFromFirstN()
{
    // Each N line replaces the family, given and additional names, so the Q of the second line is
    // gone in the end. The prefix follows another rule: the first one that is not empty stays, so
    // Dr. is not replaced by Prof. of the third line.
    const VCFObject aCard(QStringList{"N:Doe;John;;;", "N:Smith;Jane;Q;Dr.;Jr.", "N:Roe;Rick;;Prof.;"});
    QCOMPARE(aCard.getFamilyName(), QStringLiteral("Roe"));
    QCOMPARE(aCard.getGivenName(), QStringLiteral("Rick"));
    QCOMPARE(aCard.getAdditionalNames(), QString());
    QCOMPARE(aCard.getHonorificPrefix(), QStringLiteral("Dr."));
}

void TestVCFObject::birthdayAndAnniversary()
{
    // A birthday wins over an anniversary whether it stands after it, as here, or before it, as in
    // the next check.
    QCOMPARE(VCFObject(QStringList{"X-ANNIVERSARY:2001-02-03", "BDAY:1999-12-31"}).getBirthday(), QDate(1999, 12, 31));
    QCOMPARE(VCFObject(QStringList{"BDAY:1999-12-31", "X-EVOLUTION-ANNIVERSARY:2001-02-03"}).getBirthday(),
             QDate(1999, 12, 31));
    // Among several BDAY lines the last one counts.
    QCOMPARE(VCFObject(QStringList{"BDAY:1999-12-31", "BDAY:2000-01-01"}).getBirthday(), QDate(2000, 1, 1));

    LogCapture aLog;
    // An unreadable date does not fail the card. The birthday stays invalid, and the warning for
    // an anniversary has the same wording as for a birthday.
    const VCFObject aCard(QStringList{"X-ANNIVERSARY:someday"});
    QVERIFY(aCard.isValid());
    QVERIFY(!aCard.getBirthday().isValid());
    QCOMPARE(aLog.countWarnings(QStringLiteral("Birthday could not be evaluated: someday")), 1);
}

void TestVCFObject::itemKind_data()
{
    QTest::addColumn<QStringList>("strListLines");
    // An int column works without registration; an enumeration would have to be known to Qt's
    // meta-type system.
    QTest::addColumn<int>("eType");
    QTest::addColumn<QString>("strWarning");

    // A card without KIND is taken for a person.
    QTest::newRow("no kind") << QStringList{"FN:x"} << int(ORGA_ITEM_PERSON) << QString();
    QTest::newRow("individual") << QStringList{"KIND:individual"} << int(ORGA_ITEM_PERSON) << QString();
    QTest::newRow("group") << QStringList{"KIND:group"} << int(ORGA_ITEM_WORKGROUP) << QString();
    QTest::newRow("thing") << QStringList{"KIND:Thing"} << int(ORGA_ITEM_MATERIAL) << QString();
    QTest::newRow("org in mixed case") << QStringList{"KIND:Org"} << int(ORGA_ITEM_DEPARTMENT) << QString();
    // Covers the group prefix together with small letters in the name and capitals in the value.
    QTest::newRow("grouped kind") << QStringList{"a.kind:ORG"} << int(ORGA_ITEM_DEPARTMENT) << QString();
    // A known kind of card that has no item type of its own falls back to a person, but not
    // silently.
    QTest::newRow("location is taken for a person")
        << QStringList{"KIND:location"} << int(ORGA_ITEM_PERSON)
        << "Unhandled strKind: location. Assuming ORGA_ITEM_PERSON";
}

void TestVCFObject::itemKind()
{
    QFETCH(QStringList, strListLines);
    QFETCH(int, eType);
    QFETCH(QString, strWarning);
    LogCapture aLog;
    const VCFObject aCard(strListLines);
    QCOMPARE(int(aCard.getOrgaItemType()), eType);
    // An empty strWarning stands for no warning at all. Without the distinction the test would
    // expect one warning with an empty text.
    QCOMPARE(aLog.warnings(), strWarning.isEmpty() ? QStringList() : QStringList{strWarning});
}

void TestVCFObject::gender_data()
{
    QTest::addColumn<QStringList>("strListLines");
    QTest::addColumn<int>("eSex");
    QTest::addColumn<QStringList>("strListWarnings");

    QTest::newRow("none given") << QStringList{"FN:x"} << int(SEX_NOT_SPECIFIED) << QStringList();
    QTest::newRow("female in capitals") << QStringList{"X-GENDER:FEMALE"} << int(SEX_FEMALE) << QStringList();
    // Digits are accepted beside the words: 2 gives SEX_MALE and 9 gives SEX_NOT_APPLICABLE.
    QTest::newRow("stored code for male") << QStringList{"X-GENDER:2"} << int(SEX_MALE) << QStringList();
    QTest::newRow("not applicable") << QStringList{"X-GENDER:9"} << int(SEX_NOT_APPLICABLE) << QStringList();
    // The value is turned to small letters before it is compared, so the F of the line appears as
    // f in the warning.
    QTest::newRow("a single letter is not understood")
        << QStringList{"X-GENDER:F"} << int(SEX_NOT_SPECIFIED) << QStringList{"Gender not catched: f"};
}

void TestVCFObject::gender()
{
    QFETCH(QStringList, strListLines);
    QFETCH(int, eSex);
    QFETCH(QStringList, strListWarnings);
    LogCapture aLog;
    const VCFObject aCard(strListLines);
    QCOMPARE(int(aCard.getGender()), eSex);
    QCOMPARE(aLog.warnings(), strListWarnings);
}

void TestVCFObject::groupedProperties()
{
    LogCapture aLog;
    const VCFObject aCard(QStringList{"item1.EMAIL;type=work:someone@example.org", "item1.X-ABLabel:_$!<Work>!$_",
                                      "item2.ADR;type=HOME:;;Road 1;Town;;1;Land", "weird!group.NOTE:x"});
    // The types of e-mail addresses come out in capitals, work as WORK. Addresses and telephone
    // numbers keep the case of the line, as cell,voice in telephoneLists() shows.
    QCOMPARE(aCard.getEMailAddresses(true), QStringList{"someone@example.org(WORK)"});
    QCOMPARE(aCard.getLocations(true), QStringList{"Road 1, Town, 1, Land (HOME)"});
    // Only a plain group name counts as a group.
    QVERIFY(aCard.getNote().isEmpty());
    // Property names are in capitals by the time they are reported, X-ABLabel as X-ABLABEL. The
    // exclamation mark keeps weird!group from being cut off, so the name is looked up with it and
    // not found.
    QCOMPARE(aLog.warnings(), (QStringList{"Unhandled private (X-...) property: X-ABLABEL",
                                           "Unhandled property: WEIRD!GROUP.NOTE"}));
}

// Sorts five TEL lines into the lists for telephone, mobile and fax by their types, and checks
// what the flags of getTelephoneNumbers() change.
void TestVCFObject::telephoneLists()
{
    const VCFObject aCard(QStringList{"TEL;TYPE=cell,voice:+1 555", "TEL;PAGER:123", "TEL;TYPE=FAX:9",
                                      "TEL:42", "TEL;HOME:1;2"});
    // The pager is in this list and in the mobile list. A number without a type counts as a
    // telephone and gets no brackets, and the two values of the last line are joined to 1, 2.
    QCOMPARE(aCard.getTelephoneNumbers(true, true, true), (QStringList{"123(PAGER)", "42", "1, 2(HOME)"}));
    QCOMPARE(aCard.getMobileNumbers(true), (QStringList{"+1 555(cell,voice)", "123(PAGER)"}));
    QCOMPARE(aCard.getFaxNumbers(true), QStringList{"9(FAX)"});
    // Compared with the first call, two flags are off: the types in brackets are gone, and so is
    // the pager.
    QCOMPARE(aCard.getTelephoneNumbers(false, false, true), (QStringList{"42", "1, 2"}));
    QCOMPARE(aCard.getEMailAddresses(false), QStringList());
}

void TestVCFObject::preferredCountry()
{
    // Traced in order: the first address has no country and is passed over. First is taken for
    // want of a preferred one, Second replaces it because it is preferred, Third is not preferred
    // and changes nothing, and Fourth is preferred and replaces Second. The last address is
    // preferred but has no country, so Fourth remains.
    QCOMPARE(VCFObject(QStringList{"ADR:;;a;b;;;", "ADR:;;a;b;;;First", "ADR;TYPE=PREF:;;a;b;;;Second",
                                   "ADR:;;a;b;;;Third", "ADR;PREF=1:;;a;b;;;Fourth", "ADR;TYPE=PREF:;;a;b;;;"})
                 .getPreferredCountryName(),
             QStringLiteral("Fourth"));
    // Without any preferred address the first country stays, whereas among preferred ones the last
    // counts.
    QCOMPARE(VCFObject(QStringList{"ADR:;;a;b;;;First", "ADR:;;a;b;;;Second"}).getPreferredCountryName(),
             QStringLiteral("First"));
    QCOMPARE(VCFObject(QStringList{"ADR:;;a;b;;;"}).getPreferredCountryName(), QString());
}

// The forms in which a picture can stand in the card itself. Each row gives the expected size,
// which shows that the right data was decoded, and the warning, if there is one.
void TestVCFObject::inlinePictures_data()
{
    QTest::addColumn<QString>("strLine");
    QTest::addColumn<QSize>("aSize");
    QTest::addColumn<QString>("strWarning");

    QTest::newRow("vCard 3 ENCODING=b") << "PHOTO;ENCODING=b;TYPE=PNG:" + PNG_3X2 << QSize(3, 2) << QString();
    QTest::newRow("ENCODING=B in upper case") << "PHOTO;ENCODING=B;TYPE=png:" + PNG_3X2 << QSize(3, 2) << QString();
    // Neither a type nor ENCODING= is given, so the format has to be found from the data.
    QTest::newRow("bare BASE64 without type") << "LOGO;BASE64:" + PNG_4X4 << QSize(4, 4) << QString();
    QTest::newRow("FMTTYPE") << "PHOTO;ENCODING=BASE64;FMTTYPE=image/png:" + PNG_4X4 << QSize(4, 4) << QString();
    // PNG data under the name JPEG still loads: the content decides, not the type name.
    QTest::newRow("type name that does not match the data")
        << "PHOTO;ENCODING=b;TYPE=JPEG:" + PNG_3X2 << QSize(3, 2) << QString();
    QTest::newRow("X-MS-CARDPICTURE") << "X-MS-CARDPICTURE;ENCODING=BASE64;TYPE=PNG:" + PNG_3X2 << QSize(3, 2)
                                      << QString();
    // The mark for Base64 stands in the value here and not in a parameter. The value also holds a
    // colon, a semicolon and a comma, none of which may cut it.
    QTest::newRow("data URI") << "PHOTO:data:image/png;base64," + PNG_4X4 << QSize(4, 4) << QString();
    QTest::newRow("unknown encoding tried as Base64")
        << "PHOTO;ENCODING=bin;TYPE=PNG:" + PNG_3X2 << QSize(3, 2)
        << "Unsupported encoding. Trying base64. strEncoding = bin";
    // These bytes are a QPixmap written by QDataStream and not an image file, so they have to be
    // read back in the same way.
    QTest::newRow("serialised picture")
        << "PHOTO;ENCODING=b:" + base64Of(serialisedPixmap(5, 6)) << QSize(5, 6) << QString();
    // qCompress() puts the original size in four bytes before the zlib data, so this has to be
    // unpacked before it can be read as a pixmap.
    QTest::newRow("compressed serialised picture")
        << "PHOTO;ENCODING=b:" + base64Of(qCompress(serialisedPixmap(7, 2))) << QSize(7, 2) << QString();
}

void TestVCFObject::inlinePictures()
{
    QFETCH(QString, strLine);
    QFETCH(QSize, aSize);
    QFETCH(QString, strWarning);
    LogCapture aLog;
    const VCFObject aCard(QStringList{strLine});
    QVERIFY(aCard.isValid());
    QCOMPARE(aCard.getPhoto().size(), aSize);
    QVERIFY(aCard.getPhotoURL().isEmpty());
    QCOMPARE(aLog.warnings(), strWarning.isEmpty() ? QStringList() : QStringList{strWarning});
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// Pictures that cannot be had. In each row the card stays valid and is marked with
// isPictureBroken(); the rows differ in whether a box is shown and whether it can name the card.
void TestVCFObject::pictureFailures_data()
{
    QTest::addColumn<QStringList>("strListLines");
    QTest::addColumn<QString>("strPromptText"); // empty: no prompt
    QTest::addColumn<QString>("strWarning");

    const QString strCannot = QStringLiteral("A picture within a visit card cannot be loaded.");
    // An empty URL is only logged. The user gets no box, although the name of the card is already
    // known.
    QTest::newRow("URI without URL") << QStringList{"FN:Nobody", "PHOTO;VALUE=URI:"} << QString()
                                     << "strURL is empty";
    QTest::newRow("data that is no picture, with a name")
        << QStringList{"FN:Jane", "PHOTO;ENCODING=b;TYPE=PNG:" + base64Of("not a picture")}
        << strCannot + "\n\nName of the visit card: 'Jane'."
        << strCannot + "  Name of the visit card: 'Jane'.";
    // FN stands after the picture, so no name is known yet when the failure is reported, and the
    // text ends after its first sentence.
    QTest::newRow("data that is no picture, before any name")
        << QStringList{"PHOTO;ENCODING=b:" + base64Of("not a picture"), "FN:Jane"} << strCannot << strCannot;
    QTest::newRow("empty inline data") << QStringList{"PHOTO;ENCODING=b:"} << strCannot << strCannot;
    // qUncompress() reads the first four bytes as the expected size, highest byte first: 7f ff ff
    // ff is 2147483647 bytes, just under 2 GiB. What follows is no zlib data, and the row expects
    // the ordinary failure, the same as for any other unreadable picture.
    QByteArray aBomb(4, '\0');
    aBomb[0] = '\x7f';
    aBomb[1] = '\xff';
    aBomb[2] = '\xff';
    aBomb[3] = '\xff';
    aBomb += "garbage that claims two gigabytes";
    QTest::newRow("compressed data claiming a huge size")
        << QStringList{"PHOTO;ENCODING=b:" + base64Of(aBomb)} << strCannot << strCannot;
    // The comma that parts the header of a data URI from its data is missing, so there is nothing
    // to decode.
    QTest::newRow("broken data URI") << QStringList{"PHOTO:data:image/png;base64"} << strCannot << strCannot;
}

void TestVCFObject::pictureFailures()
{
    QFETCH(QStringList, strListLines);
    QFETCH(QString, strPromptText);
    QFETCH(QString, strWarning);
    LogCapture aLog;
    const VCFObject aCard(strListLines);
    QVERIFY(aCard.isValid());
    QVERIFY(aCard.isPictureBroken());
    QVERIFY(aCard.getPhoto().isNull());
    // Exactly one warning: a failure must not be reported again by each way of loading that is
    // tried.
    QCOMPARE(aLog.warnings(), QStringList{strWarning});
    if (strPromptText.isEmpty())
        QCOMPARE(TestSupport::prompts().count(), 0);
    else
    {
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, TITLE);
        QCOMPARE(TestSupport::prompts().last().strText, strPromptText);
    }
}

void TestVCFObject::unsupportedPictureType()
{
    LogCapture aLog;
    // The data is the good 3 by 2 picture and only the type name is unknown, so the box and the
    // loaded picture have to come from the same line.
    const VCFObject aCard(QStringList{"PHOTO;ENCODING=b;TYPE=XYZ:" + PNG_3X2});
    // The box is shown, and the picture is still read.
    QVERIFY(aCard.isValid());
    QCOMPARE(aCard.getPhoto().size(), QSize(3, 2));
    const QString strText = QStringLiteral(
        "A picture within a visit card cannot be loaded. The picture format 'XYZ' is not supported.\n\n"
        "An appropriate (Qt-)plugin file is missing or the file format is not supported by Qt.");
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(TestSupport::prompts().last().strTitle, TITLE);
    QCOMPARE(TestSupport::prompts().last().strText, strText);
    // The log gets the same text as the box, line feeds included, unlike in brokenPicture(), where
    // they become blanks.
    QCOMPARE(aLog.warnings(), QStringList{strText});
}

void TestVCFObject::firstInlinePictureWins()
{
    // PHOTO and LOGO compete for one picture. The 3 by 2 PHOTO comes first, so the 4 by 4 LOGO is
    // passed over, and a URL that follows an inline picture is not kept either.
    const VCFObject aInline(QStringList{"PHOTO;ENCODING=b:" + PNG_3X2, "LOGO;ENCODING=b:" + PNG_4X4,
                                        "PHOTO;VALUE=uri:http://late.example/x.png"});
    QCOMPARE(aInline.getPhoto().size(), QSize(3, 2));
    QVERIFY(aInline.getPhotoURL().isEmpty());

    // A URL does not take the place of the picture, so the LOGO after it is still loaded. The
    // unreadable PHOTO at the end comes after a good picture and must not displace it.
    const VCFObject aURIFirst(QStringList{"PHOTO;VALUE=uri:http://a.example/x.png", "LOGO;ENCODING=b:" + PNG_4X4,
                                          "PHOTO;ENCODING=b;TYPE=PNG:" + base64Of("broken")});
    QVERIFY(aURIFirst.isValid());
    QCOMPARE(aURIFirst.getPhotoURL(), QStringLiteral("http://a.example/x.png"));
    QCOMPARE(aURIFirst.getPhoto().size(), QSize(4, 4));
}
