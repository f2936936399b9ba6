/*
 * Drives the database chooser without a user: the cases build databases in a data directory or
 * below a server's directory, open the dialog on them, and check its rows, its selection and what
 * OK does. Input arrives through the dialog's handlers, through simulated keys, or as text put
 * into the file name field and marked as modified. Where a choice is accepted the result is
 * QMessageBox::Ok, while 0 means that the dialog stays open. The server and directory last used
 * are static members, which some cases set beforehand to decide where a dialog starts. Prompts are
 * recorded, and answers to them are queued before the call that asks.
 */
#include "tst_DlgSelectDB.h"

#include "ChooserFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "Dialogs/DlgSelectDB.h"
#include "Notes/NotesControl.h"

#include <QComboBox>
#include <QFileIconProvider>
#include <QLocalServer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QCheckBox>
#include <QtTest>

#include <sys/stat.h>

using Entry = DlgSelectDB::ListingEntry;
// Lets a list of entries be stored in a QVariant, which the test table needs for its column of raw
// listings.
Q_DECLARE_METATYPE(QList<DlgSelectDB::ListingEntry>)

namespace
{
// The last member marks a directory; here it is false even when the title is empty.
Entry db(const QString& strFile, const QString& strInfo)
{
    return Entry{strFile, strInfo, false};
}

// A directory has no title of its own, so its name stands in both places.
Entry dir(const QString& strName)
{
    return Entry{strName, strName, true};
}

// Joins file name and title as "a.nsf=Orga", so that one comparison checks the order and the
// cleaned title together.
QStringList names(const QList<Entry>& listEntries)
{
    QStringList strList;
    for (const Entry& r : listEntries)
        strList << r.strFileName + QLatin1Char('=') + r.strTitle;
    return strList;
}

// Icons cannot be compared with each other, so both sides are drawn at the same size and compared
// by their pixels.
QImage imageOf(const QIcon& aIcon)
{
    return aIcon.pixmap(16, 16).toImage();
}

// The last prompt's title and text, for failure messages.
QString lastPrompt()
{
    return TestSupport::prompts().last().strTitle + QStringLiteral(": ") + TestSupport::prompts().last().strText;
}
} // namespace

void TestDlgSelectDB::init()
{
    ChooserFixture::resetAll();
}

void TestDlgSelectDB::cleanup()
{
    // Dialogs and fixtures of the case are gone at this point, so the count shows whether the
    // chooser released its Notes objects.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    ChooserFixture::resetAll();
}

// Feeds raw listings, in the order a search might deliver them, to the sorting function and states
// the rows expected from it.
void TestDlgSelectDB::orderOfTheListing_data()
{
    QTest::addColumn<QList<Entry>>("listRaw");
    QTest::addColumn<QStringList>("strListOrdered");
    QTest::newRow("databases first, whatever the search order")
        << QList<Entry>{dir(QStringLiteral("sub")), db(QStringLiteral("a.nsf"), QStringLiteral("Orga"))}
        << QStringList{QStringLiteral("a.nsf=Orga"), QStringLiteral("sub=sub")};
    // The case of the letters must not matter: by character code "Zulu" would come before "alpha",
    // since capitals precede small letters.
    QTest::newRow("a smaller title goes before the only one")
        << QList<Entry>{db(QStringLiteral("z.nsf"), QStringLiteral("Zulu")), db(QStringLiteral("a.nsf"), QStringLiteral("alpha"))}
        << QStringList{QStringLiteral("a.nsf=alpha"), QStringLiteral("z.nsf=Zulu")};
    QTest::newRow("a greater title is appended after the last")
        << QList<Entry>{db(QStringLiteral("a.nsf"), QStringLiteral("Alpha")), db(QStringLiteral("b.nsf"), QStringLiteral("Beta")),
                        db(QStringLiteral("g.nsf"), QStringLiteral("gamma"))}
        << QStringList{QStringLiteral("a.nsf=Alpha"), QStringLiteral("b.nsf=Beta"), QStringLiteral("g.nsf=gamma")};
    // The file names run 2, 1, 3, so a sort that is not stable, or that falls back on the file
    // name, would show.
    QTest::newRow("equal titles in any case keep the search order")
        << QList<Entry>{db(QStringLiteral("2.nsf"), QStringLiteral("names")), db(QStringLiteral("1.nsf"), QStringLiteral("Names")),
                        db(QStringLiteral("3.nsf"), QStringLiteral("NAMES"))}
        << QStringList{QStringLiteral("2.nsf=names"), QStringLiteral("1.nsf=Names"), QStringLiteral("3.nsf=NAMES")};
    // The file name takes the place of the empty title before sorting: "b.nsf" goes before "Mail",
    // where an entry sorted by its file name m.nsf would not help to tell.
    QTest::newRow("untitled under its file name")
        << QList<Entry>{db(QStringLiteral("m.nsf"), QStringLiteral("Mail")), db(QStringLiteral("b.nsf"), QString())}
        << QStringList{QStringLiteral("b.nsf=b.nsf"), QStringLiteral("m.nsf=Mail")};
    // Only "Orga" is left of the title: the part from "#1" on and the second line are both cut
    // off.
    QTest::newRow("first line before the template")
        << QList<Entry>{db(QStringLiteral("o.nsf"), QStringLiteral("Orga#1StdOrga\nmore"))}
        << QStringList{QStringLiteral("o.nsf=Orga")};
    // The entry for the parent directory disappears, because the dialog has a button for going up.
    QTest::newRow("parent entry dropped")
        << QList<Entry>{dir(QStringLiteral("..")), dir(QStringLiteral("b")), dir(QStringLiteral("A"))}
        << QStringList{QStringLiteral("A=A"), QStringLiteral("b=b")};
}

void TestDlgSelectDB::orderOfTheListing()
{
    QFETCH(QList<Entry>, listRaw);
    QFETCH(QStringList, strListOrdered);
    // The sorting is a static function, so these rows need neither a dialog nor a database.
    QCOMPARE(names(DlgSelectDB::sortInNotesOrder(listRaw)), strListOrdered);
}

void TestDlgSelectDB::localDirectoryListedByTitle()
{
    ChooserFixture aFixture(QStringLiteral("chooser-local"));
    QVERIFY(aFixture.build(QStringLiteral("zeta.nsf"), database(QStringLiteral("Zeta"))));
    QVERIFY(aFixture.build(QStringLiteral("alpha.nsf"), database(QStringLiteral("alpha"))));
    QVERIFY(aFixture.build(QStringLiteral("untitled.nsf"), database(QString())));
    // A new database gets its file name as title, so the title has to be removed afterwards to
    // make a truly untitled one.
    QVERIFY(aFixture.clearTitle(QStringLiteral("untitled.nsf")));
    QVERIFY(aFixture.build(QStringLiteral("sub/inner.nsf"), database(QStringLiteral("Inner"))));

    // With no file given and no server remembered, the dialog starts on the local data directory.
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QVERIFY(aDlg.bReady);
    QCOMPARE(aDlg.windowTitle(), QStringLiteral("Open Database (nsf or xml)"));
    QCOMPARE(aDlg.getServerBox()->currentText(), QStringLiteral("local"));
    QCOMPARE(aDlg.getServerBox()->itemText(aDlg.getServerBox()->count() - 1), QStringLiteral("Other..."));
    QCOMPARE(aDlg.getDirectory(), QDir::toNativeSeparators(aFixture.aEnv.strData));
    // Databases come first, sorted by title, and the directories follow. "untitled.nsf" is sorted
    // under its file name, between "alpha" and "Zeta". The directory "mail" belongs to the test
    // environment and is not made here.
    QCOMPARE(rowTexts(aDlg), (QStringList{QStringLiteral("alpha"), QStringLiteral("untitled.nsf"), QStringLiteral("Zeta"),
                                          QStringLiteral("mail"), QStringLiteral("sub")}));
    // Row 0 is selected and its file name shown.
    QCOMPARE(aDlg.getFileList()->currentRow(), 0);
    QCOMPARE(aDlg.getFileNameEdit()->text(), QStringLiteral("alpha.nsf"));
    QCOMPARE(aDlg.getTitle(), QStringLiteral("alpha"));

    // A sub-directory lists its own entries without the parent entry.
    QVERIFY(aDlg.readDir(aFixture.dataPath(QStringLiteral("sub"))));
    QCOMPARE(rowTexts(aDlg), QStringList{QStringLiteral("Inner")});
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestDlgSelectDB::rememberedFileSelectedAfterSorting()
{
    ChooserFixture aFixture(QStringLiteral("chooser-remembered"));
    // Built in an order that is not the sorted one, so that a row number taken before sorting
    // would point at the wrong title.
    for (const char* pszName : {"c", "a", "d", "b"})
        QVERIFY(aFixture.build(QStringLiteral("sub/%1.nsf").arg(QLatin1String(pszName)),
                               database(QStringLiteral("Title %1").arg(QLatin1String(pszName)))));
    // The given path decides both the directory that is listed and the row that is selected.
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, aFixture.dataPath(QStringLiteral("sub/c.nsf")),
                     QStringLiteral("Title c"));
    QVERIFY(aDlg.bReady);
    QCOMPARE(rowTexts(aDlg), (QStringList{QStringLiteral("Title a"), QStringLiteral("Title b"), QStringLiteral("Title c"),
                                          QStringLiteral("Title d")}));
    // "Title c" ends up in row 2; the selection has to follow the file there and not stay on the
    // first row.
    QCOMPARE(aDlg.getFileList()->selectedItems().value(0)->text(), QStringLiteral("Title c"));
    QCOMPARE(aDlg.getFileNameEdit()->text(), QStringLiteral("c.nsf"));
    QVERIFY(aDlg.getOKButton()->isEnabled());

    // On a server, after the directory is read again.
    QVERIFY(aFixture.build(aFixture.aEnv.strServerAlpha + QStringLiteral("/apps/two.nsf"), database(QStringLiteral("B two"))));
    QVERIFY(aFixture.build(aFixture.aEnv.strServerAlpha + QStringLiteral("/apps/one.nsf"), database(QStringLiteral("A one"))));
    // A path without a server is looked up on the server remembered last, so this static has to be
    // set before the dialog is created.
    DlgSelectDB::strLastServer = QStringLiteral("Alpha/Tarvik");
    DlgSelectDB aServer(nullptr, DBP_ORGANIZATION_DB, QStringLiteral("apps/two.nsf"), QStringLiteral("B two"));
    QVERIFY(aServer.bReady);
    QCOMPARE(aServer.getServer(), QStringLiteral("Alpha/Tarvik"));
    QCOMPARE(rowTexts(aServer), (QStringList{QStringLiteral("A one"), QStringLiteral("B two")}));
    QCOMPARE(aServer.getFileList()->selectedItems().value(0)->text(), QStringLiteral("B two"));
    // On a server the full path is the server's name, "!!" and the path below its directory, with
    // forward slashes.
    QCOMPARE(aServer.getDatabaseFullFilePath(), QStringLiteral("Alpha/Tarvik!!apps/two.nsf"));
}

// One directory holds a database, one with the older ending ns4, a link, a text file and a folder.
// The first three and the folder have to be listed, the text file not.
void TestDlgSelectDB::everyEntryTypeHasItsRow()
{
    ChooserFixture aFixture(QStringLiteral("chooser-types"));
    QVERIFY(aFixture.build(QStringLiteral("types/orga.nsf"), database(QStringLiteral("Organisation"))));
    QVERIFY(aFixture.build(QStringLiteral("types/old.ns4"), database(QStringLiteral("Caf\u00e9 R4"))));
    // The link names its target relative to the data directory, not to the directory the link lies
    // in.
    writeTextFile(aFixture.dataPath(QStringLiteral("types/link.ndl")), "types/orga.nsf\n");
    writeTextFile(aFixture.dataPath(QStringLiteral("types/readme.txt")), "not listed");
    QDir().mkpath(aFixture.dataPath(QStringLiteral("types/folder")));

    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, aFixture.dataPath(QStringLiteral("types")), QString());
    QVERIFY(aDlg.bReady);
    // An 8-bit title comes through as written; the link shows its database's title.
    QCOMPARE(rowTexts(aDlg), (QStringList{QStringLiteral("Caf\u00e9 R4"), QStringLiteral("Organisation"),
                                          QStringLiteral("Organisation"), QStringLiteral("folder")}));
    const QImage aFolder = imageOf(QFileIconProvider().icon(QFileIconProvider::Folder));
    const QImage aDatabase = imageOf(QIcon(QStringLiteral(":/images/win/dialogs/Resources/Database23x14.png")));
    // A picture that failed to load would make the comparisons below meaningless, so it is checked
    // first.
    QVERIFY(!aDatabase.isNull());
    QListWidget* pList = aDlg.getFileList();
    QStringList strListFiles;
    for (int i = 0; i < pList->count(); ++i)
    {
        strListFiles << pList->item(i)->data(DlgSelectDB::ROLE_FILE_NAME).toString();
        // Directories are listed after the databases, so the only folder has to be the last row.
        const bool bFolder = i == pList->count() - 1;
        QCOMPARE(imageOf(pList->item(i)->icon()), bFolder ? aFolder : aDatabase);
        QCOMPARE(DlgSelectDB::isThisADirectory(pList->item(i)), bFolder);
    }
    QCOMPARE(strListFiles.first(), QStringLiteral("old.ns4"));
    QCOMPARE(strListFiles.last(), QStringLiteral("folder"));
    // The link and its database show the same title, and equal titles keep the search order. Which
    // of the two comes first is therefore left open.
    QVERIFY(strListFiles.contains(QStringLiteral("link.ndl")));

    // The link opens the database it stands for.
    QVERIFY(selectFile(aDlg, QStringLiteral("link.ndl")));
    aDlg.okButtonClickHdl();
    // The dialog ends with the value of a message box button, not with QDialog::Accepted.
    QCOMPARE(aDlg.result(), int(QMessageBox::Ok));
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Organisation"));
}

void TestDlgSelectDB::semicolonInTitleAndName()
{
    ChooserFixture aFixture(QStringLiteral("chooser-semicolon"));
    // The semicolon stands in the file name and in the title, so code that joined the two with one
    // and split them again would mix them up.
    QVERIFY(aFixture.build(QStringLiteral("s/a;b.nsf"), database(QStringLiteral("Sales; Europe"))));
    QVERIFY(aFixture.build(QStringLiteral("s/z.nsf"), database(QStringLiteral("Zeta"))));
    QVERIFY(aFixture.build(QStringLiteral("s/m.nsf"), database(QString())));
    QVERIFY(aFixture.clearTitle(QStringLiteral("s/m.nsf")));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, aFixture.dataPath(QStringLiteral("s")), QString());
    QCOMPARE(rowTexts(aDlg), (QStringList{QStringLiteral("m.nsf"), QStringLiteral("Sales; Europe"), QStringLiteral("Zeta")}));
    // Row 1 is the database with the semicolons, after "m.nsf"; its file name must come back whole
    // from the row data.
    QCOMPARE(aDlg.getFileList()->item(1)->data(DlgSelectDB::ROLE_FILE_NAME).toString(), QStringLiteral("a;b.nsf"));
    // An untitled database is a database, not a directory.
    QVERIFY(!DlgSelectDB::isThisADirectory(aDlg.getFileList()->item(0)));
    QVERIFY(selectFile(aDlg, QStringLiteral("a;b.nsf")));
    QCOMPARE(aDlg.getFileNameEdit()->text(), QStringLiteral("a;b.nsf"));
    aDlg.okButtonClickHdl();
    QVERIFY2(aDlg.result() == QMessageBox::Ok, qPrintable(lastPrompt()));
    QCOMPARE(aDlg.getDatabaseFullFilePath(), QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("s/a;b.nsf"))));
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Sales; Europe"));
    // An accepted choice is remembered for the next dialog: the server and the directory, without
    // the file name.
    QCOMPARE(DlgSelectDB::strLastServer, QStringLiteral("local"));
    QCOMPARE(DlgSelectDB::strLastDirectory, QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("s"))));
}

void TestDlgSelectDB::directoryRowOpensAndUpReturns()
{
    ChooserFixture aFixture(QStringLiteral("chooser-up"));
    QVERIFY(aFixture.build(QStringLiteral("sub/deep/x.nsf"), database(QStringLiteral("X"))));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QVERIFY(selectFile(aDlg, QStringLiteral("sub")));
    // OK on a directory row lists that directory instead of closing the dialog, hence the result 0
    // below.
    aDlg.okButtonClickHdl();
    QCOMPARE(aDlg.result(), 0);
    QCOMPARE(aDlg.getDirectory(), QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("sub"))));
    // The only row is the directory inside; there is none for the way back.
    QCOMPARE(rowTexts(aDlg), QStringList{QStringLiteral("deep")});
    // A double click on a directory row goes down as well.
    aDlg.filesDoubleClickHdl(aDlg.getFileList()->item(0));
    QCOMPARE(rowTexts(aDlg), QStringList{QStringLiteral("X")});
    // Goes up once by a real click and then by the handler, from "deep" to "sub" and on to the
    // data directory.
    QTest::mouseClick(aDlg.getUpButton(), Qt::LeftButton);
    QCOMPARE(aDlg.getDirectory(), QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("sub"))));
    aDlg.upButtonHdl();
    QCOMPARE(aDlg.getDirectory(), QDir::toNativeSeparators(aFixture.aEnv.strData));
    // The data directory is the top.
    aDlg.upButtonHdl();
    QCOMPARE(aDlg.getDirectory(), QDir::toNativeSeparators(aFixture.aEnv.strData));
    // Both rows are directories, as this case builds no database at the top level.
    QCOMPARE(rowTexts(aDlg), (QStringList{QStringLiteral("mail"), QStringLiteral("sub")}));
}

// Gives the starting row, the key and the row expected in a list of twelve, rows 0 to 11. A page
// is seven rows: from 9 up to 2, from 1 down to 8. At the ends the move stops at the edge, so 3 -
// 7 gives row 0 and 8 + 7 gives row 11.
void TestDlgSelectDB::keyTable_data()
{
    QTest::addColumn<int>("iStart");
    QTest::addColumn<int>("iKey");
    QTest::addColumn<int>("iModifiers");
    QTest::addColumn<int>("iRow");
    QTest::newRow("Page Up on row 3") << 3 << int(Qt::Key_PageUp) << 0 << 0;
    QTest::newRow("Page Up on row 9") << 9 << int(Qt::Key_PageUp) << 0 << 2;
    QTest::newRow("Page Down near the end") << 8 << int(Qt::Key_PageDown) << 0 << 11;
    QTest::newRow("Page Down") << 1 << int(Qt::Key_PageDown) << 0 << 8;
    QTest::newRow("Up on row 0") << 0 << int(Qt::Key_Up) << 0 << 0;
    QTest::newRow("Up") << 5 << int(Qt::Key_Up) << 0 << 4;
    QTest::newRow("Down on the last row") << 11 << int(Qt::Key_Down) << 0 << 11;
    QTest::newRow("Down") << 5 << int(Qt::Key_Down) << 0 << 6;
    QTest::newRow("Ctrl+Home") << 7 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Ctrl+End") << 2 << int(Qt::Key_End) << int(Qt::ControlModifier) << 11;
}

void TestDlgSelectDB::keyTable()
{
    QFETCH(int, iStart);
    QFETCH(int, iKey);
    QFETCH(int, iModifiers);
    QFETCH(int, iRow);
    ChooserFixture aFixture(QStringLiteral("chooser-keys"));
    // The numbers are padded to two digits, db00 to db11, so that sorting by title gives the same
    // order as counting and row i holds file i.
    for (int i = 0; i < 12; ++i)
        QVERIFY(aFixture.build(QStringLiteral("many/db%1.nsf").arg(i, 2, 10, QLatin1Char('0')),
                               database(QStringLiteral("Database %1").arg(i, 2, 10, QLatin1Char('0')))));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, aFixture.dataPath(QStringLiteral("many")), QString());
    QCOMPARE(aDlg.getFileList()->count(), 12);
    QVERIFY(selectFile(aDlg, QStringLiteral("db%1.nsf").arg(iStart, 2, 10, QLatin1Char('0'))));
    // The key goes to the dialog and not to the list, so this checks the dialog's own handling of
    // keys.
    QTest::keyClick(&aDlg, static_cast<Qt::Key>(iKey), static_cast<Qt::KeyboardModifiers>(iModifiers));
    // Selection, current row and file name field all have to move together; OK works with what
    // they say.
    QCOMPARE(aDlg.getFileList()->row(aDlg.getFileList()->selectedItems().value(0)), iRow);
    QCOMPARE(aDlg.getFileList()->currentRow(), iRow);
    QCOMPARE(aDlg.getFileNameEdit()->text(), QStringLiteral("db%1.nsf").arg(iRow, 2, 10, QLatin1Char('0')));
    QVERIFY(aDlg.getOKButton()->isEnabled());
}

void TestDlgSelectDB::typedNameSelectsItsRowAndOpens()
{
    ChooserFixture aFixture(QStringLiteral("chooser-typing"));
    QVERIFY(aFixture.build(QStringLiteral("alpha.nsf"), database(QStringLiteral("Alpha"))));
    QVERIFY(aFixture.build(QStringLiteral("zeta.nsf"), database(QStringLiteral("Zeta"))));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QCOMPARE(aDlg.getFileNameEdit()->text(), QStringLiteral("alpha.nsf"));
    aDlg.getFileNameEdit()->clear();
    // Typed in capitals although the file is called zeta.nsf: the row is found whatever the case,
    // and the field must not be rewritten while the user types.
    QTest::keyClicks(aDlg.getFileNameEdit(), QStringLiteral("ZETA.nsf"));
    // The typed text stays; the row of that name is selected.
    QCOMPARE(aDlg.getFileNameEdit()->text(), QStringLiteral("ZETA.nsf"));
    QCOMPARE(aDlg.getFileList()->selectedItems().value(0)->text(), QStringLiteral("Zeta"));
    QVERIFY(aDlg.getOKButton()->isEnabled());
    aDlg.getFileNameEdit()->clear();
    QTest::keyClicks(aDlg.getFileNameEdit(), QStringLiteral("zeta.nsf"));
    // Return, sent to the dialog, has to act like the OK button.
    QTest::keyClick(&aDlg, Qt::Key_Return);
    QVERIFY2(aDlg.result() == QMessageBox::Ok, qPrintable(lastPrompt()));
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Zeta"));
    QCOMPARE(aDlg.getDatabaseFullFilePath(), QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("zeta.nsf"))));
    // Emptied, the edit leaves nothing to accept.
    aDlg.getFileNameEdit()->clear();
    // Hands the empty text to the handler directly, so the check does not depend on which signals
    // clear() sends.
    aDlg.fileNameModifiedHdl(QString());
    QVERIFY(!aDlg.getOKButton()->isEnabled());
}

void TestDlgSelectDB::layoutFollowsTheSize()
{
    ChooserFixture aFixture(QStringLiteral("chooser-layout"));
    {
        // The block destroys this dialog before the stored size is read below.
        DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
        QCOMPARE(aDlg.minimumSize(), QSize(400, 250));
        QVERIFY(aDlg.isSizeGripEnabled());
        aDlg.show();
        // The positions are checked only once the window is on the screen and receives its resize
        // events.
        QVERIFY(QTest::qWaitForWindowExposed(&aDlg));
        aDlg.resize(600, 400);
        // The numbers follow from the size 600 x 400 and a margin of 14. OK ends at 512 + 74 =
        // 586, which leaves 14 to the right edge, and Cancel starts 14 below it: 44 + 25 + 14 =
        // 83. The list ends at 14 + 484 = 498, again 14 before the buttons.
        QTRY_COMPARE(aDlg.getOKButton()->geometry(), QRect(512, 44, 74, 25));
        QCOMPARE(aDlg.getCancelButton()->geometry(), QRect(512, 83, 74, 25));
        // Measured from the bottom: 366 + 20 = 386 leaves the margin of 14 below the switch.
        QCOMPARE(aDlg.getMappingSwitch()->geometry(), QRect(14, 366, 586, 20));
        QCOMPARE(aDlg.getFileList()->geometry(), QRect(14, 44, 484, 274));
        // Its right edge is that of the list, 427 + 71 = 498. The file name field grows with the
        // window and stops 14 before the button: 93 + 320 = 413.
        QCOMPARE(aDlg.getBrowseButton()->geometry(), QRect(427, 331, 71, 25));
        QCOMPARE(aDlg.getFileNameEdit()->geometry(), QRect(93, 331, 320, 20));
        // Keeps its distance of 13 from the server box, which takes up the rest of the width: 72 +
        // 348 = 420.
        QCOMPARE(aDlg.getUpButton()->geometry(), QRect(433, 13, 23, 21));
        QCOMPARE(aDlg.getServerBox()->geometry(), QRect(72, 13, 348, 20));
    }
    // The size is kept for the next time.
    QCOMPARE(QSettings().value(QStringLiteral("Windows/DlgSelectDB/size")).toSize(), QSize(600, 400));
    // A new dialog has to start with the stored size, without being shown or resized.
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QCOMPARE(aDlg.size(), QSize(600, 400));
}

void TestDlgSelectDB::typedXmlAcceptedUnchanged()
{
    ChooserFixture aFixture(QStringLiteral("chooser-xml"));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    // The directory is not made by the test and the ending is in capitals. An XML name is accepted
    // by its ending and handed back letter for letter, blank included.
    const QString strTyped = QStringLiteral("/nowhere/Orga Chart.XML");
    aDlg.getFileNameEdit()->setText(strTyped);
    // setText() resets the modified flag, so it has to be set afterwards for the dialog to take
    // the text as typed by the user. Other cases below do the same.
    aDlg.getFileNameEdit()->setModified(true);
    aDlg.okButtonClickHdl();
    QCOMPARE(aDlg.result(), int(QMessageBox::Ok));
    QCOMPARE(aDlg.getDatabaseFullFilePath(), strTyped);
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestDlgSelectDB::typedServerPathSwitchesTheServer()
{
    ChooserFixture aFixture(QStringLiteral("chooser-typed-server"));
    // The path is absolute, so the database lands in the server's directory instead of the local
    // data directory. The local one below gives the dialog something else to show at first.
    QVERIFY(aFixture.build(aFixture.aEnv.strServerAlpha + QStringLiteral("/apps/orga!1.nsf"), database(QStringLiteral("Server Orga"))));
    QVERIFY(aFixture.build(QStringLiteral("local.nsf"), database(QStringLiteral("Local"))));
    {
        DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
        QCOMPARE(aDlg.getServer(), QStringLiteral("local"));
        // Server and path are divided by the double "!!"; the single one in "orga!1.nsf" must not
        // be taken for a divider.
        aDlg.getFileNameEdit()->setText(QStringLiteral("Alpha/Tarvik!!apps/orga!1.nsf"));
        aDlg.getFileNameEdit()->setModified(true);
        aDlg.okButtonClickHdl();
        QVERIFY2(aDlg.result() == QMessageBox::Ok, qPrintable(lastPrompt()));
        QCOMPARE(aDlg.getServer(), QStringLiteral("Alpha/Tarvik"));
        QCOMPARE(aDlg.getTitle(), QStringLiteral("Server Orga"));
        // A '!' inside the path stays part of it.
        QCOMPARE(aDlg.getDatabaseFullFilePath(), QStringLiteral("Alpha/Tarvik!!apps/orga!1.nsf"));
        QCOMPARE(DlgSelectDB::strLastServer, QStringLiteral("Alpha/Tarvik"));
        // The remembered directory is relative to the server, unlike a local one, which is kept as
        // a full path.
        QCOMPARE(DlgSelectDB::strLastDirectory, QStringLiteral("apps"));
    }
    // A typed server directory is listed.
    DlgSelectDB::resetProcessValues();
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    aDlg.getFileNameEdit()->setText(QStringLiteral("Alpha/Tarvik!!apps"));
    aDlg.getFileNameEdit()->setModified(true);
    aDlg.okButtonClickHdl();
    // The text names a directory, so the first OK only switches the server and lists it.
    QCOMPARE(aDlg.result(), 0);
    QCOMPARE(aDlg.getServer(), QStringLiteral("Alpha/Tarvik"));
    QCOMPARE(rowTexts(aDlg), QStringList{QStringLiteral("Server Orga")});
    // The listing has selected its first row, so a second OK takes that database.
    aDlg.okButtonClickHdl();
    QVERIFY2(aDlg.result() == QMessageBox::Ok, qPrintable(lastPrompt()));
    QCOMPARE(aDlg.getDatabaseFullFilePath(), QStringLiteral("Alpha/Tarvik!!apps/orga!1.nsf"));
}

void TestDlgSelectDB::typedNetworkPathIsRefused()
{
    ChooserFixture aFixture(QStringLiteral("chooser-network"));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    // In the escaped text this is a path that begins with two backslashes, followed by computer
    // and share.
    aDlg.getFileNameEdit()->setText(QStringLiteral("\\\\fileserver\\share\\orga.nsf"));
    aDlg.getFileNameEdit()->setModified(true);
    aDlg.okButtonClickHdl();
    // The dialog stays open, so the user can correct the path after the message.
    QCOMPARE(aDlg.result(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Selecting Database..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The specified filename or path '\\\\fileserver\\share\\orga.nsf'\nis not suported.\nPlease "
                            "assign a drive letter to the network path."));
    // The refused text no longer counts as freshly typed.
    QVERIFY(!aDlg.getFileNameEdit()->isModified());
}

void TestDlgSelectDB::knownTitlePassesTheFinalCheck()
{
    ChooserFixture aFixture(QStringLiteral("chooser-unopenable"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), database(QStringLiteral("Orga"), {QStringLiteral("(OrgaUnitsAll)")})));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QVERIFY(selectFile(aDlg, QStringLiteral("orga.nsf")));
    // The title is known from the listing before OK is pressed, and the failing open below depends
    // on that.
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Orga"));
    // The kind check opens it; the final open fails, but the row gave the
    // title: the database is handed back as chosen, without a box.
    NotesControl::injectStatus("NotesC_OpenDatabase", 259, 1, 1);
    // Drops earlier prompts, so that the count of 0 at the end speaks for the OK click alone.
    TestSupport::prompts().clear();
    aDlg.okButtonClickHdl();
    // Compare typedNameDropsTheTitleOfTheRowBefore(), where no row supplies a title and the failed
    // open is reported.
    QCOMPARE(aDlg.result(), int(QMessageBox::Ok));
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Orga"));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestDlgSelectDB::untitledDatabaseIsNotTakenByOK()
{
    ChooserFixture aFixture(QStringLiteral("chooser-untitled"));
    QVERIFY(aFixture.build(aFixture.aEnv.strServerAlpha + QStringLiteral("/untitled.nsf"), database(QString())));
    // The server is given here because the file lies below that server's directory and not in the
    // data directory.
    QVERIFY(aFixture.clearTitle(QStringLiteral("untitled.nsf"), QStringLiteral("Alpha/Tarvik")));
    // At the server's top directory a typed name is opened as it stands; a
    // database that names no title is no choice a caller could show.
    DlgSelectDB::strLastServer = QStringLiteral("Alpha/Tarvik");
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QCOMPARE(aDlg.getServer(), QStringLiteral("Alpha/Tarvik"));
    // The top directory of a server is the empty string.
    QCOMPARE(aDlg.getDirectory(), QString());
    aDlg.getFileNameEdit()->setText(QStringLiteral("untitled.nsf"));
    aDlg.getFileNameEdit()->setModified(true);
    TestSupport::prompts().clear();
    aDlg.okButtonClickHdl();
    // The name is refused although the file exists and can be listed; the message shows it with
    // its server.
    QCOMPARE(aDlg.result(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Selecting Database..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The filename or directory entry\n'Alpha/Tarvik!!untitled.nsf'\nis invalid or can not be "
                            "accessed."));
}

void TestDlgSelectDB::typedNameDropsTheTitleOfTheRowBefore()
{
    ChooserFixture aFixture(QStringLiteral("chooser-stale-title"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), database(QStringLiteral("Orga"))));
    // The ending .dat keeps the file out of the list, and its content is no database, so it can be
    // neither matched to a row nor opened.
    writeTextFile(aFixture.dataPath(QStringLiteral("broken.dat")), QByteArray("no database"));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    // The first row is selected at the start and supplies this title, which is the one that must
    // not survive the typing.
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Orga"));
    // A name no row lists: the first row's title is no title of it, so
    // the file that cannot be opened is not handed back under that title.
    aDlg.getFileNameEdit()->clear();
    QTest::keyClicks(aDlg.getFileNameEdit(), QStringLiteral("broken.dat"));
    TestSupport::prompts().clear();
    aDlg.okButtonClickHdl();
    QCOMPARE(aDlg.result(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Database..."));
    // Only the beginning is compared, as the reason for the failure follows after it.
    QVERIFY2(TestSupport::prompts().last().strText.startsWith(
                 QStringLiteral("The database '%1'\ncould not be opened.")
                     .arg(QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("broken.dat"))))),
             qPrintable(lastPrompt()));
    // Typed back, the row's name brings its title back.
    aDlg.getFileNameEdit()->clear();
    // The capitals match the row again, and selecting the row restores the title as well.
    QTest::keyClicks(aDlg.getFileNameEdit(), QStringLiteral("ORGA.nsf"));
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Orga"));
}

// Varies the kind of file, the way it is typed and the chooser's mode. The help-file row uses the
// full path, because that chooser does not start in the directory where the file lies.
void TestDlgSelectDB::neitherFileNorDirectoryIsRefused_data()
{
    QTest::addColumn<bool>("bSocket");
    QTest::addColumn<bool>("bWithPath");
    QTest::addColumn<int>("iMode");
    QTest::newRow("named pipe typed by its name") << false << false << int(DBP_ORGANIZATION_DB);
    QTest::newRow("named pipe typed with its path") << false << true << int(DBP_ORGANIZATION_DB);
    QTest::newRow("socket typed by its name") << true << false << int(DBP_ADDRESSBOOK);
    QTest::newRow("socket, help file without a kind check") << true << true << int(DBP_HELPFILE);
}

void TestDlgSelectDB::neitherFileNorDirectoryIsRefused()
{
    QFETCH(bool, bSocket);
    QFETCH(bool, bWithPath);
    QFETCH(int, iMode);
    ChooserFixture aFixture(QStringLiteral("chooser-not-a-file"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), database(QStringLiteral("Orga"))));
    // Made in the data directory the chooser lists: opening either for
    // reading would wait for a writer or fail in the platform's own way.
    const QString strPath = aFixture.dataPath(QStringLiteral("other.nsf"));
    // Declared outside the condition, so that the socket keeps listening until the dialog has
    // answered.
    QLocalServer aServer;
    if (bSocket)
        QVERIFY2(aServer.listen(strPath), qPrintable(aServer.errorString()));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
    // Makes sure that the refusal further down is about the kind of file and not about a missing
    // one.
    QVERIFY(QFileInfo::exists(strPath));

    // Server and directory are set before the dialog is created, so that a bare name is looked up
    // in the data directory.
    DlgSelectDB::strLastServer = QStringLiteral("local");
    DlgSelectDB::strLastDirectory = QDir::toNativeSeparators(aFixture.aEnv.strData);
    DlgSelectDB aDlg(nullptr, static_cast<DB_PREDEFINED_TYPE>(iMode), QString(), QString());
    QVERIFY(aDlg.bReady);
    // The help-file chooser starts in the program's directory.
    if (iMode != DBP_HELPFILE)
        QCOMPARE(aDlg.getDirectory(), QDir::toNativeSeparators(aFixture.aEnv.strData));
    // By its name alone the file is found through the listed directory; both ways have to lead to
    // the same full path in the message.
    aDlg.getFileNameEdit()->setText(bWithPath ? QDir::toNativeSeparators(strPath) : QStringLiteral("other.nsf"));
    aDlg.getFileNameEdit()->setModified(true);
    TestSupport::prompts().clear();
    // The journal runs only during the OK click. Opens made while the dialog was filled are left
    // out, so the search below sees what OK did.
    NotesControl::setJournalEnabled(true);
    aDlg.okButtonClickHdl();
    NotesControl::setJournalEnabled(false);
    QCOMPARE(aDlg.result(), 0);
    QVERIFY2(TestSupport::prompts().count() == 1,
             qPrintable(QString::number(TestSupport::prompts().count()) + QStringLiteral(" prompts")));
    // One prompt, and it gives the kind of file as the reason instead of a Notes error.
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Database..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The database '%1'\ncould not be opened.\n\nIt is not a regular file.")
                 .arg(QDir::toNativeSeparators(strPath)));
    // Refused before any open reached it.
    for (const std::string& strCall : NotesControl::journalOf("NotesC_OpenDatabase"))
        QVERIFY2(!QString::fromStdString(strCall).contains(QStringLiteral("other.nsf")), strCall.c_str());
    // No title may be left, as the one of the selected row belongs to another file.
    QCOMPARE(aDlg.getTitle(), QString());
    QVERIFY(DlgSelectDB::strLastDirectory == QDir::toNativeSeparators(aFixture.aEnv.strData));
    // Closing ends the listening socket; the pipe is an ordinary directory entry that has to be
    // removed by name.
    aServer.close();
    QFile::remove(strPath);
}

// Lists, for each status a server may answer with, the button the user presses, what readDir()
// returns, and the prompt expected. An answer of 0 means that no button is queued, and an empty
// title that no prompt may appear.
void TestDlgSelectDB::serverListingReactions_data()
{
    QTest::addColumn<uint>("uStatus");
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strText");
    const QString strSelecting = QStringLiteral("Selecting Database...");
    const QString strNotConnected = QStringLiteral("The server 'Alpha/Tarvik'\nis currently not connected.");
    QTest::newRow("2051") << 2051u << 0 << false << strSelecting << strNotConnected;
    QTest::newRow("2055") << 2055u << 0 << false << strSelecting << strNotConnected;
    // The only status here that asks a question, so it has two rows: No gives false and Yes gives
    // true, with the same text in both.
    const QString strSignature = QStringLiteral("IBM Notes error number: 6033,\nwhich means: '%1'.\n\nDo you want to access "
                                                "the database nevertheless?")
                                     .arg(NotesStoreTest::meaning(6033));
    QTest::newRow("6033 no") << 6033u << int(QMessageBox::No) << false << QStringLiteral("Invalid Signature") << strSignature;
    QTest::newRow("6033 yes") << 6033u << int(QMessageBox::Yes) << true << QStringLiteral("Invalid Signature") << strSignature;
    // These four are passed over in silence: readDir() succeeds and shows an empty list.
    for (uint uQuiet : {559u, 5928u, 6022u, 38696u})
        QTest::newRow(qPrintable(QString::number(uQuiet))) << uQuiet << 0 << true << QString() << QString();
    QTest::newRow("537") << 537u << 0 << false << strSelecting
                         << QStringLiteral("IBM Notes error number: 537,\nwhich means: '%1'.\n\n- Maybe this database is "
                                           "not conforming to the current IBM Notes version?")
                                .arg(NotesStoreTest::meaning(537));
    // Stands for a status without a rule of its own: the message has just the number and its
    // meaning, without the hint that 537 adds.
    QTest::newRow("other") << 1030u << 0 << false << strSelecting
                           << QStringLiteral("IBM Notes error number: 1030,\nwhich means: '%1'.").arg(NotesStoreTest::meaning(1030));
}

void TestDlgSelectDB::serverListingReactions()
{
    QFETCH(uint, uStatus);
    QFETCH(int, iAnswer);
    QFETCH(bool, bResult);
    QFETCH(QString, strTitle);
    QFETCH(QString, strText);
    ChooserFixture aFixture(QStringLiteral("chooser-statuses"));
    QVERIFY(aFixture.build(aFixture.aEnv.strServerAlpha + QStringLiteral("/apps/orga.nsf"), database(QStringLiteral("Orga"))));
    DlgSelectDB::strLastServer = QStringLiteral("Alpha/Tarvik");
    // Created before the status is injected, so the top directory is still listed normally and
    // only the next readDir() fails.
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QCOMPARE(rowTexts(aDlg), QStringList{QStringLiteral("apps")});
    NotesControl::injectStatus("NotesC_OpenDatabase", uStatus);
    // The answer has to wait in the queue before readDir() is called, as the prompt is answered
    // inside that call.
    if (iAnswer)
        TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(iAnswer));
    QCOMPARE(aDlg.readDir(QStringLiteral("apps")), bResult);
    if (strTitle.isEmpty())
        QCOMPARE(TestSupport::prompts().count(), 0);
    else
    {
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, strTitle);
        QCOMPARE(TestSupport::prompts().last().strText, strText);
    }
    // Success here means that the listing was accepted, not that entries were found.
    if (bResult)
        QCOMPARE(aDlg.getFileList()->count(), 0);
}

void TestDlgSelectDB::emptyServerDirectory()
{
    ChooserFixture aFixture(QStringLiteral("chooser-empty-server"));
    // Only the first server gets a database; the second one exists but has nothing to list.
    QVERIFY(aFixture.build(aFixture.aEnv.strServerAlpha + QStringLiteral("/orga.nsf"), database(QStringLiteral("Orga"))));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QComboBox* pBox = aDlg.getServerBox();
    // Choosing the empty server: the box tells, and the chooser stays where it was.
    const QStringList strListBefore = rowTexts(aDlg);
    // The name is typed into the server box, and OK then tries to switch to it.
    pBox->setEditText(QStringLiteral("Beta/Tarvik"));
    aDlg.okButtonClickHdl();
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Selecting Database..."));
    // At the top of a server there is no directory to name, so the message has a title but no
    // text.
    QCOMPARE(TestSupport::prompts().last().strText, QString());
    // The failed switch is taken back completely, with the server name and the old rows both in
    // place.
    QCOMPARE(aDlg.getServer(), QStringLiteral("local"));
    QCOMPARE(rowTexts(aDlg), strListBefore);
    // With the directory named.
    TestSupport::prompts().clear();
    // The first dialog may have left a remembered server, so it is forgotten before the new start
    // is set.
    DlgSelectDB::resetProcessValues();
    DlgSelectDB::strLastServer = QStringLiteral("Alpha/Tarvik");
    DlgSelectDB aServer(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QCOMPARE(rowTexts(aServer), QStringList{QStringLiteral("Orga")});
    // Called with the server in the path, so the message can name the directory, "!!" included.
    // The result false tells the caller that nothing was switched.
    QVERIFY(!aServer.readDir(QStringLiteral("Beta/Tarvik!!")));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The server directory 'Beta/Tarvik!!'\nis empty."));
    // A server that is not reachable.
    TestSupport::prompts().clear();
    // Without its directory the server cannot be reached, which is a different message from that
    // of an empty one.
    QDir(aFixture.aEnv.strServerBeta).removeRecursively();
    aServer.getServerBox()->setEditText(QStringLiteral("Beta/Tarvik"));
    aServer.okButtonClickHdl();
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The server 'Beta/Tarvik'\nis currently not connected."));
    // The dialog stays on the server it was created with.
    QCOMPARE(aServer.getServer(), QStringLiteral("Alpha/Tarvik"));
}

void TestDlgSelectDB::localErrorAnsweredNoKeepsTheDirectory()
{
    ChooserFixture aFixture(QStringLiteral("chooser-local-error"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), database(QStringLiteral("Orga"))));
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    // Remembered before the failure, because both answers have to end in this directory.
    const QString strData = aDlg.getDirectory();
    const QString strMissing = aFixture.dataPath(QStringLiteral("missing"));
    NotesControl::injectStatus("NotesC_OpenDatabase", 1030);
    TestSupport::prompts().queueButton(QMessageBox::No);
    // True although nothing was read: after No the dialog keeps its directory but shows an empty
    // list.
    QVERIFY(aDlg.readDir(strMissing));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Searching Servers..."));
    // Both values are put in with one arg() call, so a percent sign inside the path cannot be
    // taken for the second place.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Error while opening the directory:\n'%1'.\n\nIBM Notes error number: 1030,\nwhich means: '%2'."
                            "\n\nWould you like to load the IBM Notes standard\ndatabase-directory?")
                 .arg(strMissing, NotesStoreTest::meaning(1030)));
    QCOMPARE(aDlg.getDirectory(), strData);
    QCOMPARE(aDlg.getFileList()->count(), 0);
    // Yes lists the data directory.
    NotesControl::injectStatus("NotesC_OpenDatabase", 1030);
    // The same error as before, this time answered with Yes, which reads the standard directory in
    // place of the missing one.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(aDlg.readDir(strMissing));
    QCOMPARE(aDlg.getDirectory(), strData);
    // The rows are back after the empty list, with the database before the directory.
    QCOMPARE(rowTexts(aDlg), (QStringList{QStringLiteral("Orga"), QStringLiteral("mail")}));
}
