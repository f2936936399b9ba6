/*
 * Tests the XML database as a whole: file layout and encoding, failed saves, the single open
 * table, record creation and the factory. A database is built up in memory and reaches the disk
 * with close(), so checks on the file come after that call and look at its bytes, parse it again
 * or open it with a second database. Message boxes are collected by TestSupport and log lines by
 * LogCapture, which lets a test check what was reported as well as what was returned.
 */
#include "tst_XMLDatabase.h"

#include "LogCapture.h"
#include "TestSupport.h"
#include "XMLTestHelpers.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DatabaseACL.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/DataSetXML.h"

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace XMLTestHelpers;

namespace
{
// Gives the tags in document order, and an empty list for a file that cannot be opened, since its
// document has no root.
QStringList rootChildNames(const QString& strFile)
{
    QStringList strListNames;
    const QDomElement aRoot = readDocument(strFile).documentElement();
    for (QDomElement aChild = aRoot.firstChildElement(); !aChild.isNull(); aChild = aChild.nextSiblingElement())
        strListNames << aChild.tagName();
    return strListNames;
}

QString copyOfFixture(const QString& strName, const QString& strDirName)
{
    const QString strDir = TestSupport::newEmptyDir(strDirName);
    copyFixture(strName, strDir);
    return strDir + QLatin1Char('/') + strName;
}
} // namespace

void TestXMLDatabase::init()
{
    // Settings and recorded boxes outlive a test function, so they are reset before each one and
    // each of its rows.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestXMLDatabase::newFileLayout()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("layout")) + QStringLiteral("/orga.xml");
    std::unique_ptr<DBDatabaseXML> pDatabase = createDatabase(strFile);
    QVERIFY(pDatabase && pDatabase->isValid());
    QVERIFY(!QFile::exists(strFile)); // not touched before close()
    QCOMPARE(pDatabase->getInterfaceType(), INTF_XML);
    QCOMPARE(pDatabase->getTypeItemName(), QString());
    QCOMPARE(pDatabase->getServerAndFileName(), strFile);
    QVERIFY(pDatabase->setTitle(QStringLiteral("Acme")));
    // An empty replica id is accepted but leaves no element: the root checked below holds Title
    // and Language and nothing else.
    QVERIFY(pDatabase->setReplicaID(QString()));
    QVERIFY(pDatabase->setLanguage(QLocale::German));
    DatabaseACL aACL;
    QVERIFY(pDatabase->loadDatabaseACL(&aACL));
    QCOMPARE(aACL.getAccessLevel(), 7);
    QCOMPARE(aACL.getAccessFlags(), 0);
    // close() writes the XML declaration, so the encoding has to be chosen before it.
    pDatabase->setXMLEncoding(XML_ENCODING_UTF8);
    QVERIFY(pDatabase->close());

    const QByteArray aBytes = readBytes(strFile);
    QVERIFY2(aBytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), aBytes.left(60).constData());
    QVERIFY(aBytes.contains("\n    <Title>Acme</Title>"));
    QCOMPARE(rootChildNames(strFile), (QStringList{QStringLiteral("Title"), QStringLiteral("Language")}));
    QCOMPARE(readDocument(strFile).documentElement().tagName(), QStringLiteral("OrganizationDB"));
    QCOMPARE(readDocument(strFile).documentElement().firstChildElement(QStringLiteral("Language")).text(),
             QStringLiteral("de"));

    // A second object reads the file from disk, so these values cannot come from the first one's
    // memory.
    std::unique_ptr<DBDatabaseXML> pReread = openDatabase(strFile);
    QVERIFY(pReread);
    QCOMPARE(pReread->getTitle(), QStringLiteral("Acme"));
    QCOMPARE(pReread->getLanguageCode(), int(QLocale::German));
    QVERIFY(pReread->getSizeBytes() > 0);
    QVERIFY(!pReread->getLastModifiedTimeDateAsString().isEmpty());
}

void TestXMLDatabase::departmentsWrittenUnitsRead()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("departments")) + QStringLiteral("/orga.xml");
    {
        std::unique_ptr<DBDatabaseXML> pDatabase = createDatabase(strFile);
        DBTable* pTable = pDatabase->loadDepartmentsTable(true);
        QVERIFY(pTable);
        QCOMPARE(pTable->getTableName(), QStringLiteral("Departments"));
        std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_DEPARTMENT, QString()));
        QVERIFY(pRecord->saveTextField(2, QStringLiteral("Sales")));
        // This closes the departments table, yet its record must still reach the file.
        QVERIFY(pDatabase->loadPersonsTable(true));
        QVERIFY(pDatabase->close());
        QVERIFY(!pDatabase->getOpenTable());
    }
    // Tables in the order they were first opened.
    QCOMPARE(rootChildNames(strFile), (QStringList{QStringLiteral("Departments"), QStringLiteral("Persons")}));

    const QString strUnits = copyOfFixture(QStringLiteral("units_latin1.xml"), QStringLiteral("units"));
    std::unique_ptr<DBDatabaseXML> pDatabase = openDatabase(strUnits);
    QVERIFY(pDatabase);
    // The list holds the table names accepted for departments, and the fixture uses one other than
    // Departments, so the single name fails.
    QVERIFY(pDatabase->doesThisTableExist(pDatabase->getTableNames(DB_TABLE_DEPARTMENTS), DB_TABLE_DEPARTMENTS));
    QVERIFY(!pDatabase->doesThisTableExist(QStringLiteral("Departments"), DB_TABLE_DEPARTMENTS));
    DBTable* pTable = pDatabase->loadDepartmentsTable(false);
    QVERIFY(pTable);
    QCOMPARE(pTable->countDocuments(), 2);
}

void TestXMLDatabase::encodingKeptFromDeclaration()
{
    const QString strFile = copyOfFixture(QStringLiteral("units_latin1.xml"), QStringLiteral("encoding"));
    std::unique_ptr<DBDatabaseXML> pDatabase = openDatabase(strFile);
    QVERIFY(pDatabase);
    QCOMPARE(pDatabase->getXMLEncoding(), XML_ENCODING_ISO_8859_1);
    QCOMPARE(pDatabase->getTitle(), QStringLiteral("M\u00fcller & S\u00f6hne"));
    QCOMPARE(pDatabase->getReplicaID(), QStringLiteral("C1257A0F004F3B6E"));
    QVERIFY(pDatabase->close());

    const QByteArray aBytes = readBytes(strFile);
    QVERIFY2(aBytes.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"), aBytes.left(60).constData());
    // In ISO 8859-1 the two umlauts are the single bytes fc and f6, where UTF-8 would need two
    // bytes each. The hex escapes end at l and h because these are not hex digits; a text going on
    // with a to f would need a split literal.
    QVERIFY(aBytes.contains("<Title>M\xfcller &amp; S\xf6hne</Title>"));
}

void TestXMLDatabase::language_data()
{
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<int>("iLanguage");
    QTest::addColumn<bool>("bWarning");
    QTest::newRow("upper case code") << "DE" << int(QLocale::German) << false;
    QTest::newRow("lower case code") << "fr" << int(QLocale::French) << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("unknown code") << "zz" << 0 << true;
}

void TestXMLDatabase::language()
{
    QFETCH(QString, strStored);
    QFETCH(int, iLanguage);
    QFETCH(bool, bWarning);
    std::unique_ptr<DBDatabaseXML> pDatabase =
        createDatabase(TestSupport::newEmptyDir(QStringLiteral("language")) + QStringLiteral("/orga.xml"));
    // The null node stands for the root element, where Language is kept. Writing it directly
    // allows texts that setLanguage() would not store, such as DE in capitals or the unknown zz.
    pDatabase->getXMLInterface()->setSubTagValue(QDomNode(), QStringLiteral("Language"), strStored);
    LogCapture aLog;
    QCOMPARE(pDatabase->getLanguageCode(), iLanguage);
    // Comparing with bWarning also checks that the known codes and the empty one stay silent. The
    // message has the code in lower case, hence toLower().
    QCOMPARE(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Language not covered: ") + strStored.toLower()),
             bWarning);
    if (iLanguage != 0)
    {
        QVERIFY(pDatabase->setLanguage(iLanguage));
        QCOMPARE(pDatabase->getXMLInterface()->getSubTagValue(QDomNode(), QStringLiteral("Language")),
                 strStored.toLower());
    }
}

void TestXMLDatabase::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("strWay");
    QTest::newRow("read-only directory") << "read-only";
    QTest::newRow("write fails half-way") << "size-limit";
}

// Whichever way the save fails, close() has to return false, keep the old bytes, leave no second
// file behind and show a critical box with the system's reason.
void TestXMLDatabase::failedSaveKeepsOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("Needs POSIX permissions and resource limits.");
#else
    QFETCH(QString, strWay);
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("readonly"));
    const QString strFile = strDir + QStringLiteral("/orga.xml");
    const QByteArray aOld = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB><Title>Old</Title></OrganizationDB>\n";
    {
        QFile aFile(strFile);
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        aFile.write(aOld);
    }
    // The new database starts empty although the file exists; the old content stays on disk until
    // close() succeeds in replacing it.
    std::unique_ptr<DBDatabaseXML> pDatabase = createDatabase(strFile);
    QVERIFY(pDatabase->setTitle(QStringLiteral("New")));
    // Big enough that writing it cannot succeed under the size limit below.
    DBTable* pTable = pDatabase->loadPersonsTable(true);
    // Each name has at least 35 characters, so 400 of them make 14000 bytes or more, well above
    // the 4096 allowed below.
    for (int i = 0; i < 400; ++i)
    {
        std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
        pRecord->saveTextField(4, QStringLiteral("Person number %1 with a longish name").arg(i));
    }

    bool bResult = true;
    if (strWay == QLatin1String("read-only"))
    {
        if (geteuid() == 0)
            QSKIP("Permissions do not bind the super-user; the size-limit row covers the failure.");
        // Mode 0555 allows listing and entering the directory but not creating or renaming files
        // in it.
        QVERIFY(chmod(QFile::encodeName(strDir).constData(), 0555) == 0);
        bResult = pDatabase->close();
        // Restored before the result is checked: a failed check returns at once, and the next row
        // needs to empty this same directory.
        chmod(QFile::encodeName(strDir).constData(), 0755);
    }
    else
    {
        rlimit aOldLimit;
        getrlimit(RLIMIT_FSIZE, &aOldLimit);
        rlimit aLimit = aOldLimit;
        // Lowering the soft limit alone keeps the hard one, so the old value can be set again
        // without special rights.
        aLimit.rlim_cur = 4096;
        // Going over the limit sends SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error that close() can report.
        void (*pOldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &aLimit);
        bResult = pDatabase->close();
        // The limit is restored first, then the handler, so no write can meet the limit while the
        // signal is deadly again. The limit holds for the whole process, test output included, so
        // it spans little more than close().
        setrlimit(RLIMIT_FSIZE, &aOldLimit);
        std::signal(SIGXFSZ, pOldHandler);
    }
    QVERIFY(!bResult);
    QCOMPARE(readBytes(strFile), aOld);
    QCOMPARE(QDir(strDir).entryList(QDir::Files), QStringList(QStringLiteral("orga.xml")));
    bool bBoxShown = false;
    // The box is searched by title, so others in the list do not disturb the test. bBoxShown
    // covers the case that none matches, where the checks inside the loop would not run.
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
    {
        if (rRecord.strTitle == QLatin1String("Saving XML File..."))
        {
            bBoxShown = true;
            QCOMPARE(rRecord.eKind, PromptRecord::PK_CRITICAL);
            // The usual words, then what the system reported.
            QVERIFY2(rRecord.strText.startsWith(
                         QStringLiteral("The XML file '%1' could not be saved. Please check if the target file is "
                                        "write protected or if you have sufficient rights to write to the target "
                                        "directory.\n\nThe system reported: ")
                             .arg(strFile)),
                     qPrintable(rRecord.strText));
            // This is the text Qt gives when no error was set, so it would mean that the system's
            // reason was lost.
            QVERIFY2(!rRecord.strText.endsWith(QLatin1String("Unknown error")), qPrintable(rRecord.strText));
        }
    }
    QVERIFY(bBoxShown);
#endif
}

void TestXMLDatabase::oneOpenTable()
{
    std::unique_ptr<DBDatabaseXML> pDatabase =
        createDatabase(TestSupport::newEmptyDir(QStringLiteral("onetable")) + QStringLiteral("/orga.xml"));
    // A QPointer turns null when its object is destroyed, which makes the closing of a table
    // visible without touching freed memory.
    QPointer<DBTable> pPersons = pDatabase->loadPersonsTable(true);
    QVERIFY(pPersons);
    QCOMPARE(pDatabase->getOpenTable(), pPersons.data());
    QPointer<DBTable> pRoles = pDatabase->loadRolesTable(true);
    QVERIFY(pRoles);
    QVERIFY(!pPersons); // closed and destroyed by the second opening
    QCOMPARE(pDatabase->getOpenTable(), pRoles.data());

    // Asking whether a table exists closes the open one (XML opens to ask).
    QVERIFY(pDatabase->doesThisTableExist(QStringLiteral("Roles"), DB_TABLE_ROLES));
    QVERIFY(!pRoles);
    QVERIFY(!pDatabase->getOpenTable());
    QVERIFY(!pDatabase->doesThisTableExist(QStringLiteral("Workgroups"), DB_TABLE_WORKGROUPS));
    QVERIFY(!pDatabase->doesThisTableExist(QStringList{QString(), QString()}, DB_TABLE_WORKGROUPS));

    // A table deleted directly is no longer the open one.
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    // The database has to forget the dying table, or getOpenTable() would return a pointer to
    // freed memory.
    delete pTable;
    QVERIFY(!pDatabase->getOpenTable());
    QVERIFY(pDatabase->closeTable(nullptr));
}

void TestXMLDatabase::tableOpeningFailures()
{
    std::unique_ptr<DBDatabaseXML> pDatabase =
        createDatabase(TestSupport::newEmptyDir(QStringLiteral("failures")) + QStringLiteral("/orga.xml"));
    DBTable* pOpen = pDatabase->loadPersonsTable(true);
    LogCapture aLog;

    // No names: an error, and the open table stays.
    QVERIFY(!pDatabase->openTable(DB_TABLE_UNSPECIFIED, QStringList(), true));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("strListViewNames is empty")));
    QCOMPARE(pDatabase->getOpenTable(), pOpen);
    QVERIFY(!pDatabase->loadAddressbookPersonsTable(false));
    QCOMPARE(pDatabase->getOpenTable(), pOpen);
    // A type without XML tables: null, nothing logged, nothing closed.
    aLog.clear();
    QVERIFY(!pDatabase->loadServersTable(true));
    QVERIFY(aLog.lines().isEmpty());
    QCOMPARE(pDatabase->getOpenTable(), pOpen);

    // A first name that is empty: the table has no name, even though the
    // second name exists.
    QVERIFY(!pDatabase->openTable(DB_TABLE_PERSONS, QStringList{QString(), QStringLiteral("Persons")}, false));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("The table / view '' could not be loaded.")));
    // Unlike the empty list above, a list with an empty first name gets as far as closing the open
    // table before it fails.
    QVERIFY(!pDatabase->getOpenTable());

    // Missing and not to be created: null without a message.
    aLog.clear();
    QVERIFY(!pDatabase->loadWorkgroupsTable(false));
    QVERIFY(!pDatabase->loadPerspectivesTable(false));
    QVERIFY(aLog.lines().isEmpty());
    // No table is open here: the answer depends on whether the type has table names, which servers
    // lack, as the null from loadServersTable() showed.
    QVERIFY(pDatabase->isAPersonsTableSpecified());
    QVERIFY(!pDatabase->isAServersTableSpecified());
}

void TestXMLDatabase::recordCreationGuards()
{
    std::unique_ptr<DBDatabaseXML> pDatabase =
        createDatabase(TestSupport::newEmptyDir(QStringLiteral("guards")) + QStringLiteral("/orga.xml"));
    DBTable* pTable = pDatabase->loadPersonsTable(true);
    LogCapture aLog;
    // Neither kind nor form is given, so there is nothing to take a form name from. Below,
    // DATA_SET_PERSON works with an empty form, since the kind supplies it.
    QVERIFY(!pDatabase->createDataSet(pTable, DATA_SET_UNSPECIFIED, QString()));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("strForm has to be set")));
    QVERIFY(!pDatabase->createDataSet(nullptr, DATA_SET_PERSON, QString()));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pDBTable is NULL")));
    QVERIFY(!pDatabase->openNoteByNoteID(1, DATA_SET_PERSON));
    QVERIFY(pDatabase->getGlobalSetting(QStringLiteral("x")).isEmpty());

    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
    QVERIFY(pRecord && pRecord->isNew() && pRecord->isDirty());
    QCOMPARE(pRecord->getInterfaceType(), INTF_XML);
    QVERIFY(pRecord->getAllFields().isEmpty());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Method not yet supported for XML.")));
    // Three creations were tried, and the refused ones left no element in the table.
    QCOMPARE(pTable->countDocuments(), 1);
}

void TestXMLDatabase::interfaceTypeFromFileName_data()
{
    QTest::addColumn<QString>("strFileName");
    QTest::addColumn<int>("iType");
    // The suffix decides, whatever its case or the path before it, and no such file needs to
    // exist. The ns7 row shows that Notes suffixes go beyond nsf and ntf.
    QTest::newRow("nsf in capitals") << "Orga.NSF" << int(INTF_NOTES);
    QTest::newRow("template") << "names.ntf" << int(INTF_NOTES);
    QTest::newRow("other Notes suffix") << "mail.ns7" << int(INTF_NOTES);
    QTest::newRow("xml in capitals") << "c:/data/orga.XML" << int(INTF_XML);
    QTest::newRow("text file") << "orga.txt" << int(INTF_UNKNOWN);
    QTest::newRow("empty") << "" << int(INTF_UNKNOWN);
}

void TestXMLDatabase::interfaceTypeFromFileName()
{
    QFETCH(QString, strFileName);
    QFETCH(int, iType);
    QCOMPARE(int(DBInterface::getInterfaceTypeFromFilename(strFileName)), iType);
}

void TestXMLDatabase::factory()
{
    LogCapture aLog;
    DBInterface aXML(INTF_XML);
    QVERIFY(!aXML.hasFailed());
    // An empty file name is refused without a log line, unlike the two failures that follow.
    QVERIFY(!aXML.createDatabase(QString(), QString(), nullptr));
    QVERIFY(aLog.lines().isEmpty());

    // Opening by replica id only works for Notes.
    QVERIFY(!aXML.openDatabase(QString(), QString(), QStringLiteral("C1257A0F004F3B6E"), nullptr, true));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Loading by replica-id is only supported when "
                                                                  "accessing an IBM Notes database.")));
    QVERIFY(!aXML.openAddressbook(QString(), QStringLiteral("names.nsf"), QString(), true));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"),
                          QStringLiteral("Currently this method is only suitable for IBM Notes databases.")));

    // A broken file does not open.
    const QString strBroken = TestSupport::newEmptyDir(QStringLiteral("broken")) + QStringLiteral("/broken.xml");
    QFile aFile(strBroken);
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.write("<?xml version=\"1.0\"?>\n<OrganizationDB><Persons></OrganizationDB>\n");
    aFile.close();
    QVERIFY(!aXML.openDatabase(QString(), strBroken, QString(), nullptr, false));

    qputenv("UserName", "Jane Roe");
    QCOMPARE(aXML.getUserName(true), QStringLiteral("Jane Roe"));
    qunsetenv("UserName");
    // The variable is read on each call and not remembered, since the same object now gives an
    // empty name.
    QCOMPARE(aXML.getUserName(true), QString());

    // Without a notes.ini the session says why it did not start, then the
    // Notes factory what that means, and fails.
    TestSupport::prompts().clear();
    // The object exists even when the connection fails, so a caller has to ask hasFailed(). The
    // list was cleared just before so that the count of two covers this constructor alone.
    DBInterface aNotes(INTF_NOTES);
    QVERIFY(aNotes.hasFailed());
    QCOMPARE(TestSupport::prompts().records().count(), 2);
    QCOMPARE(TestSupport::prompts().records().first().strTitle, QStringLiteral("Quillmont"));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Accessing IBM Notes..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Connecting with IBM Notes failed.\nYou will not be able to access IBM Notes "
                            "databases.\n\nPlease contact your administrator."));
    QVERIFY(!aNotes.createDatabase(QString(), QStringLiteral("new.nsf"), nullptr));
    QVERIFY(aLog.contains(QStringLiteral("WARN"),
                          QStringLiteral("Creating databases currently is not supported for IBM Notes.")));
}
