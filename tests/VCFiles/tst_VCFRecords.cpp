/*
 * Builds ADR, TEL and EMAIL records straight from parameter and value lists that are already
 * split, and compares what their getters return with tables of expected results. Each function
 * ending in _data fills a table, and Qt Test runs the function of the same name without that
 * ending once per row. The column names and types there have to match the QFETCH lines, which look
 * the values up by name at run time. The address tests also capture the log, so a row fixes the
 * exact warnings as well as the parsed parts.
 */
#include "tst_VCFRecords.h"

#include "LogCapture.h"
#include "VCFiles/VCFAddress.h"
#include "VCFiles/VCFEMailAddress.h"
#include "VCFiles/VCFTelephone.h"

#include <QtTest>

namespace
{
// Empty parts stay in the list, since position gives a component its meaning: ";;Main St 1;Town"
// yields four entries, the first two empty.
QStringList split(const QString& strText)
{
    return strText.split(QLatin1Char(';'));
}
} // namespace

// The parts column holds seven entries even where the input has fewer or more, so a row shows
// which slot each component lands in. The leading column takes what the Notes layout leaves over
// in front.
void TestVCFRecords::address_data()
{
    QTest::addColumn<QStringList>("strListParameters");
    QTest::addColumn<QStringList>("strListValues");
    QTest::addColumn<bool>("bNotesExport");
    QTest::addColumn<bool>("bValid");
    QTest::addColumn<QStringList>("strListParts"); // pobox, ext, street, locality, region, code, country
    QTest::addColumn<QStringList>("strListLeading");
    QTest::addColumn<QString>("strLocation");
    QTest::addColumn<QString>("strWarning");

    QTest::newRow("standard layout with type")
        << QStringList{"TYPE=work"} << split(";;Main St 1;Town;;12345;Country") << false << true
        << split(";;Main St 1;Town;;12345;Country") << QStringList() << "Main St 1, Town, 12345, Country (work)"
        << QString();
    QTest::newRow("standard layout, every component")
        << QStringList() << split("PO 7;Floor 2;Main St 1;Town;North;12345;Country") << false << true
        << split("PO 7;Floor 2;Main St 1;Town;North;12345;Country") << QStringList()
        << "PO 7, Floor 2, Main St 1, Town, North, 12345, Country" << QString();
    // Four components make the record invalid, yet the parts are filled from the front and the
    // three absent ones read as empty. The warning quotes the components joined again with
    // semicolons.
    QTest::newRow("too few components without Notes layout")
        << QStringList() << split(";;Main St 1;Town") << false << false << split(";;Main St 1;Town;;;")
        << QStringList() << "Main St 1, Town" << "Address format not proper: ;;Main St 1;Town";
    // Without the Notes flag nothing is shifted to make up for the absent component: "Main St 1"
    // lands in the extended address, "Town" in the street and "Country" in the postal code. The
    // location text still reads well because it joins the non-empty parts in order.
    QTest::newRow("six components without Notes layout")
        << QStringList() << split(";Main St 1;Town;;12345;Country") << false << false
        << split(";Main St 1;Town;;12345;Country;") << QStringList() << "Main St 1, Town, 12345, Country"
        << "Address format not proper: ;Main St 1;Town;;12345;Country";
    // In the Notes layout the last six components are extended address to country, and the post
    // office box stays empty. Eight components therefore leave 8 - 6 = 2 leading ones, which come
    // first in the location text.
    QTest::newRow("Notes layout with leading location lines")
        << QStringList() << split("Building 7;Room 12;;Main St 1;Town;;12345;Country") << true << true
        << split(";;Main St 1;Town;;12345;Country") << QStringList{"Building 7", "Room 12"}
        << "Building 7, Room 12, Main St 1, Town, 12345, Country" << QString();
    // Exactly six components leave nothing over, so the leading list is empty and "Floor 2"
    // becomes the extended address. The same count is invalid without the Notes flag.
    QTest::newRow("Notes layout with six components")
        << QStringList() << split("Floor 2;Main St 1;Town;;12345;Country") << true << true
        << split(";Floor 2;Main St 1;Town;;12345;Country") << QStringList()
        << "Floor 2, Main St 1, Town, 12345, Country" << QString();
    // Short Notes addresses are aligned to the end: three components fill region, postal code and
    // country, so "Town" is found in the region and not in the locality.
    QTest::newRow("Notes layout with fewer than six")
        << QStringList() << split("Town;12345;Country") << true << true << split(";;;;Town;12345;Country")
        << QStringList() << "Town, 12345, Country" << QString();
    // The C++ literal stands for two backslashes at the end of "Building 7", and both go. The
    // second leading component is empty; it keeps its place in the list but adds no separator to
    // the location text.
    QTest::newRow("Notes layout drops trailing backslashes of location lines")
        << QStringList() << split("Building 7\\\\;;;Main St 1;Town;;;") << true << true
        << split(";;Main St 1;Town;;;") << QStringList{"Building 7", ""} << "Building 7, Main St 1, Town"
        << QString();
}

void TestVCFRecords::address()
{
    QFETCH(QStringList, strListParameters);
    QFETCH(QStringList, strListValues);
    QFETCH(bool, bNotesExport);
    QFETCH(bool, bValid);
    QFETCH(QStringList, strListParts);
    QFETCH(QStringList, strListLeading);
    QFETCH(QString, strLocation);
    QFETCH(QString, strWarning);

    // The capture starts before the record is built, so that warnings given during construction
    // are caught as well.
    LogCapture aLog;
    const VCFAddress aAddress(QStringLiteral("ADR"), strListParameters, strListValues, bNotesExport);
    QCOMPARE(aAddress.isValid(), bValid);
    // The order has to be that of the parts column: post office box, extended address, street,
    // locality, region, postal code, country.
    const QStringList strListActual{aAddress.getPostOfficeBox(), aAddress.getExtendedAddress(),
                                    aAddress.getStreet(),        aAddress.getLocality(),
                                    aAddress.getRegion(),        aAddress.getPostalCode(),
                                    aAddress.getCountry()};
    QCOMPARE(strListActual, strListParts);
    QCOMPARE(aAddress.getLeadingComponents(), strListLeading);
    QCOMPARE(aAddress.getLocationAsString(QStringLiteral(", "), true), strLocation);
    // An empty expected text means that nothing may be logged. It has to become an empty list,
    // because a list holding one empty string would never equal a log without warnings.
    QCOMPARE(aLog.warnings(), strWarning.isEmpty() ? QStringList() : QStringList{strWarning});
}

// The address itself is the same in all rows, so differences come from the parameters alone.
void TestVCFRecords::addressParameters_data()
{
    QTest::addColumn<QStringList>("strListParameters");
    QTest::addColumn<QStringList>("strListTypes");
    QTest::addColumn<bool>("bPreferred");
    QTest::addColumn<QString>("strLabel");
    QTest::addColumn<QString>("strGeo");
    QTest::addColumn<QString>("strTimeZone");
    QTest::addColumn<QStringList>("strListWarnings");

    // A single PREF, in either case, sets the preferred flag and is left out of the types. Inside
    // a list, as in the next row, it is an ordinary type and the flag stays off.
    QTest::newRow("TYPE=PREF marks preferred only")
        << QStringList{"type=pref"} << QStringList() << true << QString() << QString() << QString() << QStringList();
    QTest::newRow("type list keeps PREF as a type")
        << QStringList{"TYPE=WORK,PREF"} << QStringList{"WORK", "PREF"} << false << QString() << QString()
        << QString() << QStringList();
    // The quotes go, but the empty entry between the two commas stays, so the list has three
    // types.
    QTest::newRow("quoted type list keeps empty parts")
        << QStringList{"TYPE=\"home,,work\""} << QStringList{"home", "", "work"} << false << QString() << QString()
        << QString() << QStringList();
    // Quotes around a value are removed and the line break inside the label survives. PREF=1 sets
    // the flag without adding a type, unlike in the telephone and e-mail records.
    QTest::newRow("vCard 4 preference, label, geo and time zone")
        << QStringList{"PREF=1", "LABEL=\"Main St 1\nTown\"", "GEO=\"geo:1.5,2.5\"", "TZ=+01:00"} << QStringList()
        << true << "Main St 1\nTown"
        << "geo:1.5,2.5"
        << "+01:00" << QStringList();
    // The position is also accepted after a colon in place of the equals sign, and its semicolon
    // is kept.
    QTest::newRow("vCard 3 geo with colon")
        << QStringList{"GEO:1.5;2.5"} << QStringList() << false << QString() << "1.5;2.5" << QString()
        << QStringList();
    // An address reports types without "TYPE=" one by one, in their order, and ignores them: even
    // PREF does not set the flag. Telephone and e-mail records accept the same form.
    QTest::newRow("bare vCard 2.1 types are not understood")
        << QStringList{"WORK", "PREF"} << QStringList() << false << QString() << QString() << QString()
        << QStringList{"Unhandled parameter: WORK", "Unhandled parameter: PREF"};
}

void TestVCFRecords::addressParameters()
{
    QFETCH(QStringList, strListParameters);
    QFETCH(QStringList, strListTypes);
    QFETCH(bool, bPreferred);
    QFETCH(QString, strLabel);
    QFETCH(QString, strGeo);
    QFETCH(QString, strTimeZone);
    QFETCH(QStringList, strListWarnings);

    LogCapture aLog;
    const VCFAddress aAddress(QStringLiteral("ADR"), strListParameters, split(";;Main St 1;Town;;12345;Country"),
                              false);
    // Parameters that are not understood cause warnings but do not make the address invalid.
    QVERIFY(aAddress.isValid());
    QCOMPARE(aAddress.getTypes(), strListTypes);
    QCOMPARE(aAddress.isPreferred(), bPreferred);
    QCOMPARE(aAddress.getLabel(), strLabel);
    QCOMPARE(aAddress.getGeographicPosition(), strGeo);
    QCOMPARE(aAddress.getTimeZone(), strTimeZone);
    QCOMPARE(aLog.warnings(), strListWarnings);
}

// Types keep the case they were written in, while the questions for cell phone, fax and pager
// ignore case.
void TestVCFRecords::telephone_data()
{
    QTest::addColumn<QStringList>("strListParameters");
    QTest::addColumn<QStringList>("strListValues");
    QTest::addColumn<QStringList>("strListTypes");
    QTest::addColumn<QStringList>("strListNumbers");
    QTest::addColumn<bool>("bCell");
    QTest::addColumn<bool>("bFax");
    QTest::addColumn<bool>("bPager");

    QTest::newRow("vCard 3 type list") << QStringList{"TYPE=cell,voice"} << QStringList{"+1 555"}
                                       << QStringList{"cell", "voice"} << QStringList{"+1 555"} << true << false
                                       << false;
    QTest::newRow("bare vCard 2.1 types") << QStringList{"CELL", "VOICE"} << QStringList{"0170 1"}
                                          << QStringList{"CELL", "VOICE"} << QStringList{"0170 1"} << true << false
                                          << false;
    // Blanks are trimmed at the two ends of the whole list only, so those around the comma remain:
    // "fax " and " work". Because of its blank, "fax " does not count as a fax.
    QTest::newRow("quoted and blank-padded types")
        << QStringList{"TYPE=\" fax , work \""} << QStringList{"030 2"} << QStringList{"fax ", " work"}
        << QStringList{"030 2"} << false << false << false;
    QTest::newRow("pager") << QStringList{"PAGER"} << QStringList{"123"} << QStringList{"PAGER"}
                           << QStringList{"123"} << false << false << true;
    QTest::newRow("fax in lower case") << QStringList{"TYPE=fax"} << QStringList{"030 3"} << QStringList{"fax"}
                                       << QStringList{"030 3"} << false << true << false;
    // Types are compared as a whole; a search for a part of the text would take CELLAR for a cell
    // phone.
    QTest::newRow("a type that only contains CELL is no cell phone")
        << QStringList{"TYPE=CELLAR"} << QStringList{"1"} << QStringList{"CELLAR"} << QStringList{"1"} << false
        << false << false;
    QTest::newRow("every value is a number") << QStringList() << QStringList{"1", "2"} << QStringList()
                                             << QStringList{"1", "2"} << false << false << false;
    // With VALUE=uri the value list is one number that was cut at its semicolon. It is joined
    // again and loses its "tel:", which gives "+1-555-0100;ext=5". PREF=1 is added as the last
    // type, and VALUE adds none.
    QTest::newRow("vCard 4 tel URI with extension and preference")
        << QStringList{"VALUE=uri", "TYPE=\"voice,cell\"", "PREF=1"} << QStringList{"tel:+1-555-0100", "ext=5"}
        << QStringList{"voice", "cell", "PREF"} << QStringList{"+1-555-0100;ext=5"} << true << false << false;
}

void TestVCFRecords::telephone()
{
    QFETCH(QStringList, strListParameters);
    QFETCH(QStringList, strListValues);
    QFETCH(QStringList, strListTypes);
    QFETCH(QStringList, strListNumbers);
    QFETCH(bool, bCell);
    QFETCH(bool, bFax);
    QFETCH(bool, bPager);

    const VCFTelephone aTelephone(QStringLiteral("TEL"), strListParameters, strListValues);
    QVERIFY(aTelephone.isValid());
    QCOMPARE(aTelephone.getTypes(), strListTypes);
    QCOMPARE(aTelephone.getNumbers(), strListNumbers);
    QCOMPARE(aTelephone.isCellPhone(), bCell);
    QCOMPARE(aTelephone.isFax(), bFax);
    QCOMPARE(aTelephone.isPager(), bPager);
}

// Unlike telephone types, these are upper-cased and trimmed one by one, so "work, internet" gives
// WORK and INTERNET without a blank.
void TestVCFRecords::email_data()
{
    QTest::addColumn<QStringList>("strListParameters");
    QTest::addColumn<QStringList>("strListValues");
    QTest::addColumn<QStringList>("strListTypes");
    QTest::addColumn<QString>("strAddress");
    QTest::addColumn<bool>("bValid");

    QTest::newRow("bare vCard 2.1 types") << QStringList{"INTERNET", "PREF"} << QStringList{"a@example.org"}
                                          << QStringList{"INTERNET", "PREF"} << "a@example.org" << true;
    QTest::newRow("type list upper-cased and trimmed")
        << QStringList{"type=\"work, internet\""} << QStringList{"a@example.org"}
        << QStringList{"WORK", "INTERNET"} << "a@example.org" << true;
    // The numeric preference turns into a type named PREF, placed after the types from TYPE.
    QTest::newRow("vCard 4 preference") << QStringList{"TYPE=home", "PREF=1"} << QStringList{"a@example.org"}
                                        << QStringList{"HOME", "PREF"} << "a@example.org" << true;
    // Several values make one address text joined with a comma and a blank, not a list as with
    // telephone numbers.
    QTest::newRow("values joined") << QStringList() << QStringList{"a@example.org", "b@example.org"}
                                   << QStringList() << "a@example.org, b@example.org" << true;
    QTest::newRow("no address") << QStringList{"INTERNET"} << QStringList{""} << QStringList{"INTERNET"} << ""
                                << false;
    // The address is trimmed before it is judged, so blanks alone count as no address.
    QTest::newRow("blank address") << QStringList() << QStringList{"  "} << QStringList() << "" << false;
}

void TestVCFRecords::email()
{
    QFETCH(QStringList, strListParameters);
    QFETCH(QStringList, strListValues);
    QFETCH(QStringList, strListTypes);
    QFETCH(QString, strAddress);
    QFETCH(bool, bValid);

    const VCFEMailAddress aEMail(QStringLiteral("EMAIL"), strListParameters, strListValues);
    // Types and address are compared for invalid records too: without an address the types are
    // still read.
    QCOMPARE(aEMail.getTypes(), strListTypes);
    QCOMPARE(aEMail.getAddress(), strAddress);
    QCOMPARE(aEMail.isValid(), bValid);
}
