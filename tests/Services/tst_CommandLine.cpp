/*
 * Checks how the main window turns program arguments into a server, a path, a start view and a
 * notes.ini path, and what loading makes of them. Most tests make two calls in order:
 * processCommandLineParameters() fills the window's fields, then loadCommandLineDatabase() acts on
 * them. Results are read from those fields, from the show requests the fixture's window records
 * and from the prompts TestSupport collects. The loading tests mostly work on files, folders or a
 * pipe made in a fresh directory.
 */
#include "tst_CommandLine.h"

#include "ServicesFixture.h"

#include "ExplorerMDI/ExplorerMDI.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "Startup/StartupOptions.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

namespace
{
QString dataFile(const QString& strName)
{
    // QM_TEST_DATA_DIR has to be a string literal, because QStringLiteral builds its data at
    // compile time.
    return QDir(QStringLiteral(QM_TEST_DATA_DIR)).filePath(strName);
}

// A copy of the fixture in a fresh directory, so that the recent list and
// the picture directory beside it stay private to the test.
QString copyOfTinyDatabase(const QString& strDirName)
{
    const QString strFile = TestSupport::newEmptyDir(strDirName) + QStringLiteral("/tiny.xml");
    QFile::copy(dataFile(QStringLiteral("tiny.xml")), strFile);
    // QFile::copy() also copies the permissions, so a read-only fixture would give a read-only
    // copy without this line.
    QFile::setPermissions(strFile, QFile::ReadOwner | QFile::WriteOwner);
    return strFile;
}

// Compared with the prompt as a whole, so each tab and line break counts. A change to the
// program's help text has to be made here too.
const char* const SYNTAX = "Command Line Syntax:\n"
                           "===============\n"
                           "-NOLOGO\t-> Do not show splash screen on program start\n"
                           "-DB=xxxx\t-> IBM Notes / Lotus Notes database file (.nsf and similar) to open\n"
                           "-DEPTS\t\t-> Show departments of the database*\n"
                           "-WGS\t\t->   or show workgroups of the database*\n"
                           "-PERSONS\t->   or show persons of the database*\n"
                           "-ROLES\t\t->   or show roles of the database*\n"
                           "-MATERIALS\t->   or show materials of the database*\n"
                           "-INI\t\t-> IBM Notes / Lotus Notes notes.ini settings file\n"
                           "-? or -HELP\t-> Shows this help and ignores the other parameters"
                           "\n\n* = only if -DB is set";
} // namespace

// Qt Test calls this before each test function and each data row. Tests that create no
// ServicesFixture depend on it for a clean start.
void TestCommandLine::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// Each row holds the arguments, led by the program's name, and the four values expected from them.
// An empty string or view 0 means that nothing was set.
void TestCommandLine::parsing_data()
{
    QTest::addColumn<QStringList>("strListArguments");
    QTest::addColumn<QString>("strServer");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<int>("iView");
    QTest::addColumn<QString>("strIni");

    const QString P = QStringLiteral("quillmont");
    QTest::newRow("program name only") << QStringList{P} << QString() << QString() << 0 << QString();
    QTest::newRow("lowercase -db= with -persons")
        << QStringList{P, QStringLiteral("-db=/data/org.xml"), QStringLiteral("-persons")} << QString()
        << QStringLiteral("/data/org.xml") << 5 << QString();
    // The first !! separates server from path and a later one stays in the path, so
    // srv01!!mail\abc.nsf!!x gives srv01 and mail\abc.nsf!!x. -WGS stands first in the arguments,
    // yet the expected view is 1, that of -DEPTS: the program's own order of switches decides, not
    // the user's.
    QTest::newRow("server and path, switches in table order")
        << QStringList{P, QStringLiteral("-DB=srv01!!mail\\abc.nsf!!x"), QStringLiteral("-WGS"),
                       QStringLiteral("-DEPTS")}
        << QStringLiteral("srv01") << QStringLiteral("mail\\abc.nsf!!x") << 1 << QString();
    // Here too the earlier argument loses: -Roles gives 6 although -MATERIALS, which alone gives
    // 7, comes before it. -DB= stands last, so the view switches must count wherever the database
    // is named.
    QTest::newRow("roles before materials")
        << QStringList{P, QStringLiteral("-MATERIALS"), QStringLiteral("-Roles"), QStringLiteral("-DB=a.xml")}
        << QString() << QStringLiteral("a.xml") << 6 << QString();
    QTest::newRow("materials") << QStringList{P, QStringLiteral("-DB=a.xml"), QStringLiteral("-materials")}
                               << QString() << QStringLiteral("a.xml") << 7 << QString();
    QTest::newRow("-DEPTS without -DB= is ignored")
        << QStringList{P, QStringLiteral("-DEPTS")} << QString() << QString() << 0 << QString();
    // An empty value counts as no database, so -DEPTS has nothing to apply to and the view stays
    // 0.
    QTest::newRow("empty -DB= value sets no view")
        << QStringList{P, QStringLiteral("-DB="), QStringLiteral("-DEPTS")} << QString() << QString() << 0
        << QString();
    QTest::newRow("the first -DB= wins")
        << QStringList{P, QStringLiteral("-DB=first.xml"), QStringLiteral("-DB=second.xml")} << QString()
        << QStringLiteral("first.xml") << 0 << QString();
    QTest::newRow("-ini= in lower case keeps its path")
        << QStringList{P, QStringLiteral("-ini=/etc/notes/notes.ini")} << QString() << QString() << 0
        << QStringLiteral("/etc/notes/notes.ini");
    // Case is ignored in the switch name only; the value keeps its capitals and backslashes as
    // typed.
    QTest::newRow("-INI= in capitals")
        << QStringList{P, QStringLiteral("-INI=C:\\Notes\\notes.ini"), QStringLiteral("-DB=x.nsf")} << QString()
        << QStringLiteral("x.nsf") << 0 << QStringLiteral("C:\\Notes\\notes.ini");
    QTest::newRow("-Ini= with an empty value") << QStringList{P, QStringLiteral("-Ini=")} << QString() << QString()
                                               << 0 << QString();
    // Parsing does not judge the file type. What loading does with such a path is checked in
    // unknownFileTypeLoadsNothingSilently().
    QTest::newRow("file of unknown type is still read")
        << QStringList{P, QStringLiteral("-DB=org.txt")} << QString() << QStringLiteral("org.txt") << 0
        << QString();
}

void TestCommandLine::parsing()
{
    QFETCH(QStringList, strListArguments);
    QFETCH(QString, strServer);
    QFETCH(QString, strPath);
    QFETCH(int, iView);
    QFETCH(QString, strIni);

    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    // True lets the start go on; a request for help gives false instead.
    QVERIFY(pWindow->processCommandLineParameters(strListArguments));
    QCOMPARE(pWindow->strCommandLineServer, strServer);
    QCOMPARE(pWindow->strCommandLinePath, strPath);
    QCOMPARE(pWindow->iCommandLineView, iView);
    QCOMPARE(pWindow->getNotesIniPath(), strIni);
    // Parsing stays silent even for paths that lead nowhere, since problems with a file are
    // reported on loading.
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// The rows cover the spellings of the help switch and its place before or after other parameters.
void TestCommandLine::helpShowsTheSyntaxAndReadsNothing_data()
{
    QTest::addColumn<QStringList>("strListArguments");
    const QString P = QStringLiteral("quillmont");
    QTest::newRow("/? with -DB=") << QStringList{P, QStringLiteral("-DB=org.xml"), QStringLiteral("/?")};
    QTest::newRow("?") << QStringList{P, QStringLiteral("?")};
    QTest::newRow("-? before -DB=") << QStringList{P, QStringLiteral("-?"), QStringLiteral("-DB=org.xml")};
    QTest::newRow("-help in lower case") << QStringList{P, QStringLiteral("-help"), QStringLiteral("-INI=n.ini")};
}

void TestCommandLine::helpShowsTheSyntaxAndReadsNothing()
{
    QFETCH(QStringList, strListArguments);
    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    QVERIFY(!pWindow->processCommandLineParameters(strListArguments));
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(aRecord.strTitle, QStringLiteral("Quillmont"));
    QCOMPARE(aRecord.strText, QString::fromLatin1(SYNTAX));
    QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Must hold even where -DB=org.xml stands before /?, so a value read ahead of the help switch
    // may not remain in the window.
    QVERIFY(pWindow->strCommandLinePath.isEmpty());
    QVERIFY(pWindow->getNotesIniPath().isEmpty());
    // With no path stored, loading has nothing to do and still reports success.
    QVERIFY(pWindow->loadCommandLineDatabase());
    QCOMPARE(pWindow->getDatabaseCount(), 0);
}

// The program asks before the splash and the main window: the help box then
// comes alone and the program ends.
void TestCommandLine::helpIsFoundBeforeAnyWindow_data()
{
    QTest::addColumn<QStringList>("strListArguments");
    QTest::addColumn<bool>("bHelp");
    const QString P = QStringLiteral("quillmont");
    QTest::newRow("-? after -DB=") << QStringList{P, QStringLiteral("-DB=org.xml"), QStringLiteral("-?")} << true;
    QTest::newRow("-HeLp") << QStringList{P, QStringLiteral("-HeLp")} << true;
    // The first element is the program's name and is skipped, so even -? in that place asks for
    // nothing.
    QTest::newRow("the program's name only") << QStringList{QStringLiteral("-?")} << false;
    // The whole argument has to match; a help switch with more text behind it does not count.
    QTest::newRow("-?x is no help") << QStringList{P, QStringLiteral("-?x")} << false;
    QTest::newRow("-nologo") << QStringList{P, QStringLiteral("-NOLOGO")} << false;
}

// Uses no fixture, because both calls are static and have to work before a main window exists.
void TestCommandLine::helpIsFoundBeforeAnyWindow()
{
    QFETCH(QStringList, strListArguments);
    QFETCH(bool, bHelp);
    QCOMPARE(StartupOptions::isHelpRequested(strListArguments), bHelp);
    TestSupport::prompts().clear();
    // Called in each row, also where bHelp is false, since showing the text does not depend on the
    // arguments. The null parent stands for the missing window.
    AppWin::showCommandLineSyntax(nullptr);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strText, QString::fromLatin1(SYNTAX));
}

// The expected numbers are the same ones parsing() finds in iCommandLineView; here they must
// arrive as the window type of the show request.
void TestCommandLine::loadsTheDatabaseOnTheView_data()
{
    QTest::addColumn<QString>("strSwitch");
    QTest::addColumn<int>("iView");
    QTest::newRow("-persons: the person table") << QStringLiteral("-persons") << 5;
    QTest::newRow("-DEPTS: the department graph") << QStringLiteral("-DEPTS") << 1;
}

void TestCommandLine::loadsTheDatabaseOnTheView()
{
    QFETCH(QString, strSwitch);
    QFETCH(int, iView);
    const QString strFile = copyOfTinyDatabase(QStringLiteral("cmdline-view"));
    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    QVERIFY(pWindow->processCommandLineParameters({QStringLiteral("quillmont"), QStringLiteral("-db=") + strFile,
                                                   strSwitch}));
    QVERIFY(pWindow->loadCommandLineDatabase());
    QCOMPARE(pWindow->getDatabaseCount(), 1);
    OrganizationDB* pOrgaDB = pWindow->getDatabases()->getDatabases().first();
    QCOMPARE(pOrgaDB->getTitle(), QStringLiteral("Tiny Fixture"));
    // One switch leads to exactly one request, so loading may not show a default view first.
    QCOMPARE(pWindow->listRequests.count(), 1);
    const ShowRequest aRequest = pWindow->listRequests.first();
    QCOMPARE(aRequest.pExplorerMDI, pOrgaDB->getExplorerMDI());
    // Without this check the comparison above would also pass if both pointers were null.
    QVERIFY(aRequest.pExplorerMDI);
    // The view covers the whole database, so no single object is passed along.
    QCOMPARE(aRequest.pObject, nullptr);
    QCOMPARE(aRequest.iWindowType, iView);
    QVERIFY(!aRequest.bRecord);
    QVERIFY(!aRequest.bAddToHistory);
    QCOMPARE(aRequest.iGroup, 99);
    QVERIFY(!aRequest.bLater);
}

void TestCommandLine::relativePathIsMadeAbsolute()
{
    const QString strFile = copyOfTinyDatabase(QStringLiteral("cmdline-relative"));
    const QString strOldDir = QDir::currentPath();
    // The current directory belongs to the whole process, so the old one is kept for restoring.
    QDir::setCurrent(QFileInfo(strFile).absolutePath());
    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    QVERIFY(pWindow->processCommandLineParameters({QStringLiteral("quillmont"), QStringLiteral("-DB=tiny.xml")}));
    const bool bLoaded = pWindow->loadCommandLineDatabase();
    // Restored before bLoaded is checked, because a failing QVERIFY leaves the function at once
    // and later tests would then run in this directory.
    QDir::setCurrent(strOldDir);
    QVERIFY(bLoaded);
    // Parsing stores the path as typed, and loading replaces it: tiny.xml becomes the full path
    // with native separators. Later changes of the current directory therefore cannot affect it.
    QCOMPARE(pWindow->strCommandLinePath, QDir::toNativeSeparators(QFileInfo(strFile).absoluteFilePath()));
    QCOMPARE(pWindow->getDatabaseCount(), 1);
    QCOMPARE(pWindow->getDatabases()->getDatabases().first()->getPath(false, false), pWindow->strCommandLinePath);
    // Without a view switch the window opens on the placeholder.
    QVERIFY(pWindow->listRequests.isEmpty());
    ExplorerMDI* pExplorerMDI = pWindow->getDatabases()->getDatabases().first()->getExplorerMDI();
    QVERIFY(pExplorerMDI);
    QCOMPARE(pExplorerMDI->showsWhat(), EWT_NONE);
    QVERIFY(!pExplorerMDI->getDepartmentGraph());
}

void TestCommandLine::missingFileIsReportedWithItsPath()
{
    // The directory exists and is empty, so only the file itself is missing.
    const QString strMissing = TestSupport::newEmptyDir(QStringLiteral("cmdline-missing")) +
                               QStringLiteral("/gone.xml");
    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    QVERIFY(pWindow->processCommandLineParameters(
        {QStringLiteral("quillmont"), QStringLiteral("-DB=") + strMissing, QStringLiteral("-DEPTS")}));
    // Loading returns true although nothing was opened; the failure shows in the warning and in
    // the database count.
    QVERIFY(pWindow->loadCommandLineDatabase());
    QCOMPARE(pWindow->getDatabaseCount(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.eKind, PromptRecord::PK_WARNING);
    QVERIFY2(aRecord.strText.contains(QDir::toNativeSeparators(strMissing)), qPrintable(aRecord.strText));
    // The view asked for with -DEPTS must be dropped when there is no database to show it for.
    QVERIFY(pWindow->listRequests.isEmpty());
}

void TestCommandLine::aFolderIsReportedAsAFolder_data()
{
    QTest::addColumn<QString>("strFolder");
    QTest::newRow("named like an XML file") << QStringLiteral("org.xml");
    QTest::newRow("named like a Notes file by chance") << QStringLiteral("main");
    // Unlike a file name of unknown type, which is passed over without a prompt, a folder is
    // reported whatever its name. The check for a folder therefore has to come before the one for
    // the type.
    QTest::newRow("a name of no database kind") << QStringLiteral("samples");
}

void TestCommandLine::aFolderIsReportedAsAFolder()
{
    QFETCH(QString, strFolder);
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("cmdline-folder")) + QLatin1Char('/') + strFolder;
    QVERIFY(QDir().mkpath(strDir));
    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    QVERIFY(pWindow->processCommandLineParameters({QStringLiteral("quillmont"), QStringLiteral("-DB=") + strDir}));
    QVERIFY(pWindow->loadCommandLineDatabase());
    QCOMPARE(pWindow->getDatabaseCount(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.eKind, PromptRecord::PK_WARNING);
    QVERIFY2(aRecord.strText.contains(QDir::toNativeSeparators(strDir)), qPrintable(aRecord.strText));
    QVERIFY2(aRecord.strText.contains(QStringLiteral("It is a folder")), qPrintable(aRecord.strText));
    // The folder does exist, so the wording for a missing file would mislead the user.
    QVERIFY2(!aRecord.strText.contains(QStringLiteral("does not exist")), qPrintable(aRecord.strText));
}

void TestCommandLine::aPipeIsNeitherReadNorCalledMissing()
{
    // Opening a named pipe for reading would wait for a writer for ever.
    const QString strPipe = TestSupport::newEmptyDir(QStringLiteral("cmdline-pipe")) + QStringLiteral("/org.xml");
    // mkfifo() takes the name in the file system's encoding, which encodeName() supplies, and
    // returns 0 on success. Mode 0600 lets the owner read and write, so a refusal cannot come from
    // missing rights.
    QCOMPARE(::mkfifo(QFile::encodeName(strPipe).constData(), 0600), 0);
    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    QVERIFY(pWindow->processCommandLineParameters({QStringLiteral("quillmont"), QStringLiteral("-DB=") + strPipe}));
    QVERIFY(pWindow->loadCommandLineDatabase());
    QCOMPARE(pWindow->getDatabaseCount(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QVERIFY2(aRecord.strText.contains(QStringLiteral("It is not a regular file.")), qPrintable(aRecord.strText));
    QVERIFY2(!aRecord.strText.contains(QStringLiteral("does not exist")), qPrintable(aRecord.strText));
}

void TestCommandLine::unknownFileTypeLoadsNothingSilently()
{
    ServicesFixture aFixture;
    ServicesAppWin* pWindow = aFixture.window();
    QVERIFY(pWindow->processCommandLineParameters(
        {QStringLiteral("quillmont"), QStringLiteral("-DB=org.txt"), QStringLiteral("-PERSONS")}));
    QVERIFY(pWindow->loadCommandLineDatabase());
    QCOMPARE(pWindow->getDatabaseCount(), 0);
    // No prompt appears here, whereas a missing file with an .xml name gives a warning. The true
    // result above thus tells nothing about whether a database was opened.
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(pWindow->listRequests.isEmpty());
}
