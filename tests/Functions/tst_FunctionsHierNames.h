/*
 * Checks the conversion of names between the form with keys, such as CN=Jane Roe/O=Acme, and the
 * short form Jane Roe/Acme, and their division into parts. Most tests come in pairs: a function
 * ending in _data fills a table and Qt Test runs its partner once per row. The round-trip test
 * ties both conversions together, and nameLists checks the versions that change a whole list in
 * place. There is no shared state, so the tests can run in any order.
 */
#pragma once
// IBM Notes hierarchical names: canonical, abbreviated, split.

#include "Functions/Functions.h"
#include "LogCapture.h"

#include <QtTest>

class TestFunctionsHierNames : public QObject
{
    Q_OBJECT

private slots:
    // The first piece becomes CN. The last becomes C if it looks like a country, as the two-letter
    // US and DE do, and O otherwise; what lies between becomes OU. In Jane Roe/East/Sales/Acme/US
    // the country is taken off first, then Acme is the organisation and two units remain.
    void canonicalize_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QString>("strCanonical");
        QTest::newRow("units, organisation, country")
            << "Jane Roe/East/Sales/Acme/US" << "CN=Jane Roe/OU=East/OU=Sales/O=Acme/C=US";
        QTest::newRow("name and organisation") << "Jane Roe/Acme" << "CN=Jane Roe/O=Acme";
        // With only two pieces the country still wins, and no organisation is made up.
        QTest::newRow("name and country") << "Jane Roe/DE" << "CN=Jane Roe/C=DE";
        QTest::newRow("common name only") << "Jane Roe" << "CN=Jane Roe";
        QTest::newRow("unit and organisation, no country") << "Jane Roe/Sales/Acme" << "CN=Jane Roe/OU=Sales/O=Acme";
        QTest::newRow("organisation and country") << "Jane Roe/Acme/DE" << "CN=Jane Roe/O=Acme/C=DE";
        QTest::newRow("units and organisation, no country")
            << "Jane Roe/East/Sales/Acme" << "CN=Jane Roe/OU=East/OU=Sales/O=Acme";
        // Only the ends of the whole text are trimmed. The blanks next to the slash belong to the
        // pieces, hence the one after Roe and the one before Acme.
        QTest::newRow("blanks around the name dropped, inner kept")
            << "  Jane Roe / Acme/DE  " << "CN=Jane Roe /O= Acme/C=DE";
        // An empty name is kept as CN= so that the organisation does not move into its place.
        QTest::newRow("empty first piece") << "/Acme" << "CN=/O=Acme";
        QTest::newRow("already canonical stays") << "CN=Jane Roe/OU=Sales/O=Acme/C=DE"
                                                 << "CN=Jane Roe/OU=Sales/O=Acme/C=DE";
        // The key is recognised in any case and its spelling is left alone, but the outer blanks
        // still go.
        QTest::newRow("canonical in lower case stays") << " cn=Jane Roe/o=Acme " << "cn=Jane Roe/o=Acme";
        QTest::newRow("empty") << "" << "";
    }

    void canonicalize()
    {
        QFETCH(QString, strName);
        QFETCH(QString, strCanonical);
        QCOMPARE(Functions::canonicalizeHierName(strName), strCanonical);
    }

    // Each piece loses its key and the equals sign; pieces without a key pass unchanged. Pieces
    // that are empty, or become so, vanish together with their slash.
    void abbreviate_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QString>("strAbbreviated");
        QTest::newRow("canonical") << "CN=Jane Roe/OU=Sales/O=Acme/C=DE" << "Jane Roe/Sales/Acme/DE";
        QTest::newRow("empty pieces dropped") << "Jane Roe//Acme/" << "Jane Roe/Acme";
        QTest::newRow("abbreviated unchanged") << "Jane Roe/Sales/Acme" << "Jane Roe/Sales/Acme";
        QTest::newRow("blanks at the ends") << "  CN=Jane Roe/O=Acme " << "Jane Roe/Acme";
        // CN=a=b is cut at both signs and the second part is taken, so a stays and b is lost.
        QTest::newRow("value up to a second =") << "CN=a=b/O=Acme" << "a/Acme";
        QTest::newRow("empty value dropped") << "CN=/O=Acme" << "Acme";
        QTest::newRow("empty") << "" << "";
    }

    void abbreviate()
    {
        QFETCH(QString, strName);
        QFETCH(QString, strAbbreviated);
        QCOMPARE(Functions::abbreviateHierName(strName), strAbbreviated);
    }

    void canonicalAndAbbreviatedRoundTrip()
    {
        // Plain names only: stray blanks or empty pieces would not survive the way back. The
        // second check in the loop shows that converting twice changes nothing more.
        for (const QString& strName : {QStringLiteral("Jane Roe/East/Sales/Acme/US"), QStringLiteral("Jane Roe/Acme"),
                                       QStringLiteral("Jane Roe/Sales/Acme"), QStringLiteral("Jane Roe")})
        {
            const QString strCanonical = Functions::canonicalizeHierName(strName);
            QCOMPARE(Functions::abbreviateHierName(strCanonical), strName);
            QCOMPARE(Functions::canonicalizeHierName(strCanonical), strCanonical);
        }
    }

    void nameLists()
    {
        QStringList strList = {QStringLiteral("Jane Roe/Acme"), QStringLiteral("CN=Bob/O=Acme"), QString()};
        // The list is changed through the pointer. Entries keep their places, and the empty one
        // stays so that indexes still match.
        QVERIFY(Functions::canonicalizeHierNames(&strList));
        QCOMPARE(strList, QStringList({QStringLiteral("CN=Jane Roe/O=Acme"), QStringLiteral("CN=Bob/O=Acme"),
                                       QString()}));
        // Works on the list just converted, so Bob, who began in the long form, ends in the short
        // one.
        QVERIFY(Functions::abbreviateHierNames(&strList));
        QCOMPARE(strList, QStringList({QStringLiteral("Jane Roe/Acme"), QStringLiteral("Bob/Acme"), QString()}));

        LogCapture aLog;
        // A null list is refused with false and one warning per call.
        QVERIFY(!Functions::canonicalizeHierNames(nullptr));
        QVERIFY(!Functions::abbreviateHierNames(nullptr));
        QCOMPARE(aLog.warnings(),
                 QStringList({QStringLiteral("pStrListNames is empty"), QStringLiteral("pStrListNames is empty")}));
    }

    // The result has four fixed places: name, units joined by the separator, organisation,
    // country. Absent parts are empty strings, but an empty name gives an empty list, so check the
    // size before indexing.
    void splitOrganizationsAndDepartments_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QStringList>("strListParts");
        QTest::newRow("canonical with two units")
            << "CN=Jane Roe/OU=East/OU=Sales/O=Acme/C=DE" << QStringList({"Jane Roe", "East\\Sales", "Acme", "DE"});
        // Without keys the last piece is always put in the country's place, even Acme, whereas
        // canonicalizeHierName makes it the organisation.
        QTest::newRow("two pieces: second is the country") << "Jane Roe/Acme" << QStringList({"Jane Roe", "", "", "Acme"});
        QTest::newRow("common name only") << "Jane Roe" << QStringList({"Jane Roe", "", "", ""});
        QTest::newRow("three pieces") << "Jane Roe/Acme/DE" << QStringList({"Jane Roe", "", "Acme", "DE"});
        QTest::newRow("empty") << "" << QStringList();
    }

    void splitOrganizationsAndDepartments()
    {
        QFETCH(QString, strName);
        QFETCH(QStringList, strListParts);
        QCOMPARE(Functions::splitOrganizationsAndDepartments(strName, QLatin1Char('\\')), strListParts);
    }

    // The order is last name, first name, middle names. Jane Ann Marie Roe gives Roe, Jane and the
    // two middle names in one string; a single word counts as the last name.
    void extractHierNameParts_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QStringList>("strListParts");
        QTest::newRow("first and last") << "Jane Roe" << QStringList({"Roe", "Jane", ""});
        QTest::newRow("middle names") << "Jane Ann Marie Roe" << QStringList({"Roe", "Jane", "Ann Marie"});
        QTest::newRow("one word") << "Jane" << QStringList({"Jane", "", ""});
        QTest::newRow("empty") << "" << QStringList();
    }

    void extractHierNameParts()
    {
        QFETCH(QString, strName);
        QFETCH(QStringList, strListParts);
        QCOMPARE(Functions::extractHierNameParts(strName), strListParts);
    }
};
