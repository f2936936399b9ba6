/*
 * Tests how DBMapper reads a mapping file, when it asks about a deprecated one and when it counts
 * as valid. Fixed fixture files cover the full set of getters, while the data-driven tests write
 * small files of their own through writeMapping(). A mapper does its reading in the constructor,
 * so queued answers and log captures have to be in place before it is created. Prompts go to the
 * shared record in TestSupport, which init() empties before each test function and each data row.
 */
#include "tst_DBMapper.h"

#include "LogCapture.h"
#include "TestSupport.h"

#include "DBInterfaces/DBMapper/DBMapper.h"

#include <QFile>
#include <QtTest>

namespace
{
// The directory macro is joined to "/" while compiling, so it has to be a string literal.
QString fixture(const char* strName)
{
    return QStringLiteral(QM_TEST_DATA_DIR "/") + QString::fromLatin1(strName);
}

QString writeMapping(const QByteArray& aContent)
{
    // A new name each time: QSettings caches a file it has read by its path.
    static int iCounter = 0;
    // The counter is raised before use, so the first file is test1.fil, the next test2.fil, and so
    // on across all tests of the run.
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("fil")) +
                            QStringLiteral("/test%1.fil").arg(++iCounter);
    QFile aFile(strFile);
    // If the file can't be opened the path is returned all the same, and the failure shows in the
    // checks of the calling test.
    if (aFile.open(QIODevice::WriteOnly))
        aFile.write(aContent);
    return strFile;
}

// Put in front of test content so that the deprecation question stays away. It has to come first:
// the keys after it then belong to the top level of the file, before any group.
const QByteArray aCurrent = "Version=2020-01-01\n";
} // namespace

void TestDBMapper::init()
{
    // The tests compare absolute prompt counts, so a prompt or queued answer left by an earlier
    // row would spoil them.
    TestSupport::prompts().clear();
}

void TestDBMapper::readsDirectoryFile()
{
    // A current, usable file has to load without asking anything, hence the count of 0 right after
    // construction.
    const DBMapper aMapper(fixture("directory.fil"));
    QVERIFY(aMapper.isValid());
    QCOMPARE(TestSupport::prompts().count(), 0);
    QCOMPARE(aMapper.getFileName(), fixture("directory.fil"));

    // Top level: texts, numbers, lists (empty entries dropped but for persons).
    QCOMPARE(aMapper.getTitle(), QStringLiteral("Company Directory"));
    QCOMPARE(aMapper.getKeyView(), QStringLiteral("($People)"));
    QCOMPARE(aMapper.getDatabaseType(), 2);
    QCOMPARE(aMapper.getOpenView(), 5);
    QCOMPARE(aMapper.getViewPersons(), QStringList({"($People)", "($Users)"}));
    // A list without entries compares equal to an empty QStringList, and supportsDepartments()
    // below is false to match.
    QCOMPARE(aMapper.getViewUnits(), QStringList());
    QCOMPARE(aMapper.getViewWorkgroups(), QStringList({"($Groups)"}));
    QCOMPARE(aMapper.getViewServers(), QStringList({"($Servers)"}));
    QCOMPARE(aMapper.getType(), QStringLiteral("Type"));
    QCOMPARE(aMapper.getForm(), QStringLiteral("Form"));
    QCOMPARE(aMapper.getSourceDB(), QStringLiteral("OrigDB"));

    // Separators: first character, empty gives the backslash.
    QCOMPARE(aMapper.getUnitPathDelimiter(), QChar('/'));
    // The two separators differ on purpose within this file: '/' for units and roles, the
    // backslash for workgroups and tags, so a mix-up of the getters would show.
    QCOMPARE(aMapper.getWGPathDelimiter(), QChar('\\'));
    QCOMPARE(aMapper.getRolePathDelimiter(), QChar('/'));
    QCOMPARE(aMapper.getTagPathDelimiter(), QChar('\\'));

    // Switches: "yes" is true, "0" and "FALSE" false.
    QVERIFY(aMapper.isLoadInSafeMode());
    QVERIFY(!aMapper.isRoleHoldersStandInPersonDocs());
    QVERIFY(aMapper.isParentWGsAreKnownPerWG());
    QVERIFY(!aMapper.isSubWGsAndWGMembersAreMixed());
    QVERIFY(!aMapper.isPersonsAndWorkgroupsHaveMultipleFullNames());
    QVERIFY(aMapper.isSaveRoleHoldersInCanonicalFormat());
    QVERIFY(aMapper.isMergeRoles());
    QVERIFY(!aMapper.isSeparateKeywordPool());
    QVERIFY(aMapper.isKeywordsCanBeEdited());
    QVERIFY(aMapper.isSurrogatesAreSplit());
    QCOMPARE(aMapper.getSurrogationEnabledValue(), QStringLiteral("Yes"));
    QCOMPARE(aMapper.getSurrogationDisabledValue(), QStringLiteral("No"));

    // Kind groups: item names with their alternatives kept as written.
    QCOMPARE(aMapper.getNoteItemName(), QStringLiteral("FullName"));
    QCOMPARE(aMapper.getNoteItemID(), QStringLiteral("EmployeeID"));
    // The '#' between alternatives is not split here; that is left to the field definitions, which
    // turn "FullName#DisplayName" into two names.
    QCOMPARE(aMapper.getNotePersonFullName(), QStringLiteral("FullName#DisplayName"));
    QCOMPARE(aMapper.getNotePersonTypeValue(), QStringLiteral("Person#Employee"));
    QCOMPARE(aMapper.getNotePersonNotAllowedChars(), QStringLiteral("/@"));
    QCOMPARE(aMapper.getNotePersonUnit(), QStringLiteral("Department"));
    QCOMPARE(aMapper.getNotePersonWorkgroups(), QString());
    QCOMPARE(aMapper.getNotePersonIconValue(), 12);
    // The mapper doesn't check the number after the bar: "Broken|x" is handed on like the
    // well-formed entries.
    QCOMPARE(aMapper.getNoteWorkgroupGroupTypes(), QStringList({"Team|7", "Broken|x", "Mailing list|1"}));
    QCOMPARE(aMapper.getNoteWorkgroupPosX(), QStringLiteral("GraphX"));
    QCOMPARE(aMapper.getNoteServerComment(), QStringLiteral("Comment"));

    // Capabilities follow the views and item names.
    QVERIFY(aMapper.supportsPersons());
    QVERIFY(!aMapper.supportsDepartments());
    QVERIFY(aMapper.supportsWorkgroups());
    QVERIFY(!aMapper.supportsRoles());
    QVERIFY(aMapper.supportsServers());
    QVERIFY(!aMapper.supportsPerspectives());
    QVERIFY(aMapper.supportsPersonPhotos());
    QVERIFY(!aMapper.supportsWorkgroupPhotos());
    QVERIFY(aMapper.supportsPersonCategories());
    QVERIFY(!aMapper.supportsPersonKeywords());
    QVERIFY(aMapper.supportsWorkgroupKeywords());
    QVERIFY(aMapper.supportsLanguages());
    QVERIFY(!aMapper.supportsPersonCountries());
    QVERIFY(!aMapper.supportsPersonManagers());
    // No key fills the cost-rate flags, a wage item notwithstanding.
    QVERIFY(!aMapper.supportsPersonCostRates());
    QVERIFY(!aMapper.supportsMaterialCostRates());
    // Persons have two views here and units have none, so the lists differ and no table is shared.
    QVERIFY(!aMapper.doPersonsAndDepartmentsShareOneTable());
}

void TestDBMapper::absentKeysGiveDefaults()
{
    // Uses the same file as readsDirectoryFile(), but asks for keys which that file doesn't set.
    const DBMapper aMapper(fixture("directory.fil"));
    QVERIFY(aMapper.isValid());
    // Switches the file does not set.
    QVERIFY(aMapper.isUnitMembersStandInPersonDocs());
    QVERIFY(aMapper.isOnlySubWGsAreKnownPerWG());
    QVERIFY(aMapper.isPersonsAreSortedByLastName());
    QVERIFY(!aMapper.isMergeWorkgroups());
    QVERIFY(!aMapper.isKeywordsAreStoredInGroups());
    QVERIFY(!aMapper.isSeparateSettingsDatabase());
    // Texts, numbers and lists of groups the file lacks or leaves out.
    QCOMPARE(aMapper.getOwner(), QString());
    // The default is the text "0", not an empty text as for the unit name below.
    QCOMPARE(aMapper.getNoteUnitIsStaffPosition(), QStringLiteral("0"));
    QCOMPARE(aMapper.getNoteUnitName(), QString());
    // Without an IconValue the server kind answers 54, whereas the role kind answers -1. The field
    // catalogue tests rely on the same pair.
    QCOMPARE(aMapper.getNoteServerIconValue(), 54);
    QCOMPARE(aMapper.getNoteRoleIconValue(), -1);
    QCOMPARE(aMapper.getNoteMaterialResourceTypes(), QStringList());
    QCOMPARE(aMapper.getViewAll(), QStringList());
}

void TestDBMapper::sharedTableFile()
{
    const DBMapper aMapper(fixture("sharedtable.fil"));
    QVERIFY(aMapper.isValid());
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(aMapper.doPersonsAndDepartmentsShareOneTable());
    QCOMPARE(aMapper.getUnitPathDelimiter(), QChar('\\'));
    QCOMPARE(aMapper.getNoteUnitName(), QStringLiteral("UnitName"));
    QCOMPARE(aMapper.getNoteUnitFontColor(), QString());
    QVERIFY(aMapper.supportsDepartmentCountries());
    // The photo queries look at the item names only, not at the role views.
    QVERIFY(!aMapper.supportsRoles());
    QVERIFY(aMapper.supportsRolePhotos());
    QCOMPARE(aMapper.getNoteMaterialResourceTypes(), QStringList({"Room|1", "Car|9"}));
    QCOMPARE(aMapper.getNoteMaterialTypeValue(), QStringLiteral("Resource"));
}

// Both answers run through the same test body, which branches on iAnswer after the common checks
// of the prompt.
void TestDBMapper::deprecatedFileAsked_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::newRow("yes reads the file") << int(QMessageBox::Yes);
    QTest::newRow("no refuses it") << int(QMessageBox::No);
}

void TestDBMapper::deprecatedFileAsked()
{
    QFETCH(int, iAnswer);
    // The date is one day before the first current one, so the question must come. The units view
    // would make the mapping valid if it were read.
    const QByteArray aFile = "Version=2013-10-14\nTitle=Old\nViewUnits=Units\n";
    // The answer has to be queued before the mapper exists, because its constructor raises the
    // question.
    TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(iAnswer));
    const DBMapper aMapper(writeMapping(aFile));
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aPrompt = TestSupport::prompts().last();
    QCOMPARE(aPrompt.eKind, PromptRecord::PK_QUESTION);
    QCOMPARE(aPrompt.strTitle, QStringLiteral("Mapping File Deprecated"));
    QCOMPARE(aPrompt.strText, QStringLiteral("The mapping file you are using is deprecated and should not be used "
                                             "with this version of the Quillmont.\n\nWould you like to load the "
                                             "database nevertheless?"));
    QCOMPARE(aPrompt.eButtons, QMessageBox::Yes | QMessageBox::No);
    // No is the default button, so confirming without reading does not load an old file.
    QCOMPARE(aPrompt.eDefaultButton, QMessageBox::No);
    if (iAnswer == QMessageBox::Yes)
    {
        QVERIFY(aMapper.isValid());
        QCOMPARE(aMapper.getTitle(), QStringLiteral("Old"));
    }
    else
    {
        // Nothing more is read; the defaults answer.
        QVERIFY(!aMapper.isValid());
        QCOMPARE(aMapper.getTitle(), QString());
        // The file does name a units view, so a false here proves that its content was not taken
        // over after the refusal.
        QVERIFY(!aMapper.supportsDepartments());
    }
}

void TestDBMapper::versionRule_data()
{
    QTest::addColumn<QString>("strVersion");
    QTest::addColumn<bool>("bDeprecated");
    // The first three rows pin the limit: 2013-10-15 is current with or without dashes, and
    // 2013-10-14 is not. Other notations count as deprecated even when they name the same day, as
    // "15.10.2013" does.
    QTest::newRow("first current date with dashes") << "2013-10-15" << false;
    QTest::newRow("first current date without dashes") << "20131015" << false;
    QTest::newRow("one day before") << "2013-10-14" << true;
    QTest::newRow("dotted date") << "15.10.2013" << true;
    QTest::newRow("slashed date") << "2013/10/15" << true;
    QTest::newRow("short month and day") << "2013-1-5" << true;
    // A file without a version is treated like an outdated one, which is why the unusable files
    // below also raise the question.
    QTest::newRow("missing") << "" << true;
    QTest::newRow("later") << "2021-06-30" << false;
}

void TestDBMapper::versionRule()
{
    QFETCH(QString, strVersion);
    QFETCH(bool, bDeprecated);
    // The rule is a static function of the version text, so no mapping file has to be written for
    // it.
    QCOMPARE(DBMapper::isVersionDeprecated(strVersion), bDeprecated);
}

void TestDBMapper::unusableFiles_data()
{
    // The case number tells the test how to prepare the file; the list holds the error lines that
    // must turn up in the log.
    QTest::addColumn<int>("iCase");
    QTest::addColumn<QStringList>("strListErrors");
    // The checks don't stop at the first failure. An empty name logs three errors, a missing file
    // two and a file of size 0 one.
    QTest::newRow("empty file name") << 0
                                     << QStringList{"strFileName is empty", "strFileName does not exist",
                                                    "File is empty. Size is 0"};
    QTest::newRow("missing file") << 1 << QStringList{"strFileName does not exist", "File is empty. Size is 0"};
    QTest::newRow("file of size 0") << 2 << QStringList{"File is empty. Size is 0"};
}

void TestDBMapper::unusableFiles()
{
    QFETCH(int, iCase);
    QFETCH(QStringList, strListErrors);
    // Case 0 keeps this empty, which is the empty file name. Case 1 names a file in a fresh
    // directory that does not hold it, and case 2 really creates one without content.
    QString strFile;
    if (iCase == 1)
        strFile = TestSupport::newEmptyDir(QStringLiteral("nofil")) + QStringLiteral("/none.fil");
    else if (iCase == 2)
        strFile = writeMapping(QByteArray());

    // Even answering Yes to the deprecation question leaves the mapping
    // invalid: there is nothing to read.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    // Has to start before the mapper is built, since the errors are logged during construction.
    LogCapture aLog;
    const DBMapper aMapper(strFile);
    QVERIFY(!aMapper.isValid());
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Mapping File Deprecated"));
    // Looks for each expected line and lists the whole log on failure. Further lines in the log
    // would not make the test fail.
    for (const QString& strError : strListErrors)
        QVERIFY2(aLog.contains("ERROR", strError), qPrintable(aLog.lines().join('\n')));
    // The built-in defaults are in place even when nothing could be read.
    QCOMPARE(aMapper.getNoteServerIconValue(), 54);
}

void TestDBMapper::validity_data()
{
    QTest::addColumn<QByteArray>("aContent");
    // Two results are checked per row because they can differ: bValid is the answer of isValid(),
    // bPersons that of supportsPersons().
    QTest::addColumn<bool>("bValid");
    QTest::addColumn<bool>("bPersons");
    QTest::newRow("only servers") << QByteArray("ViewServers=($Servers)\n") << false << false;
    // A key that is present but empty is enough for supportsPersons(), yet not for a valid
    // mapping.
    QTest::newRow("only an empty person view") << QByteArray("ViewPersons=\n") << false << true;
    // The usable units view makes the mapping valid although the persons view stays empty.
    QTest::newRow("empty persons and usable units") << QByteArray("ViewPersons=\nViewUnits=Units\n") << true << true;
    // The trailing comma leaves an empty last entry. That makes the mapping invalid even though
    // the first entry, "People", is filled.
    QTest::newRow("last person view empty") << QByteArray("ViewPersons=People,\n") << false << true;
    QTest::newRow("all documents") << QByteArray("ViewAll=($All)\n") << true << false;
    QTest::newRow("keywords and perspectives do not count")
        << QByteArray("ViewKeywords=Keys\nViewPerspectives=P\n") << false << false;
    QTest::newRow("no views at all") << QByteArray("Title=Nothing\n") << false << false;
    // The version line in front is still read, so no question comes up, but the rest yields no
    // view.
    QTest::newRow("not an INI file") << QByteArray("\x01\x02\x03 binary \xff\xfe garbage\n[[[\n=\n") << false
                                     << false;
}

void TestDBMapper::validity()
{
    QFETCH(QByteArray, aContent);
    QFETCH(bool, bValid);
    QFETCH(bool, bPersons);
    // The version line comes first, giving for example "Version=2020-01-01" followed by
    // "ViewServers=($Servers)".
    const DBMapper aMapper(writeMapping(aCurrent + aContent));
    QCOMPARE(TestSupport::prompts().count(), 0);
    QCOMPARE(aMapper.isValid(), bValid);
    QCOMPARE(aMapper.supportsPersons(), bPersons);
}

void TestDBMapper::shareOneTable_data()
{
    QTest::addColumn<QByteArray>("aContent");
    QTest::addColumn<bool>("bShared");
    // Sharing needs equal lists: the same names in the same order and the same letter case. Two
    // empty lists are equal too but don't count as shared, as the last row shows.
    QTest::newRow("same views, same order") << QByteArray("ViewPersons=A,B\nViewUnits=A,B\n") << true;
    QTest::newRow("other order") << QByteArray("ViewPersons=A,B\nViewUnits=B,A\n") << false;
    QTest::newRow("other letter case") << QByteArray("ViewPersons=A,B\nViewUnits=a,B\n") << false;
    QTest::newRow("both empty") << QByteArray("ViewAll=X\n") << false;
}

void TestDBMapper::shareOneTable()
{
    QFETCH(QByteArray, aContent);
    QFETCH(bool, bShared);
    const DBMapper aMapper(writeMapping(aCurrent + aContent));
    QCOMPARE(aMapper.doPersonsAndDepartmentsShareOneTable(), bShared);
}
