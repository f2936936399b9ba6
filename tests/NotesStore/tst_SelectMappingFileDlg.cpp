/*
 * Runs the chooser for database mapping files against real files in a temporary directory and
 * checks its entries, its preselection, its result codes and its kept size. ChooserFixture builds
 * the database, opens a session and points DBMapper at the directory. A test writes its .fil files
 * next and creates the dialog last, because the list and the choice are ready as soon as the
 * constructor returns. The dialogs are never executed: buttons and signals are triggered directly
 * and result() is read afterwards.
 */
#include "tst_SelectMappingFileDlg.h"

#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Dialogs/SelectMappingFileDlg.h"
#include "Functions/Functions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace
{
void writeFile(const QString& strPath, const QByteArray& aText)
{
    QFile aFile(strPath);
    QVERIFY(aFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    aFile.write(aText);
}

// A database with the views P, K, U, R and All, and a session that the
// function-level calls of the chooser use.
struct ChooserFixture
{
    NotesDatabaseFixture aFixture{QStringLiteral("chooser")};
    std::unique_ptr<DBInterface> pSession;
    QString strFilters = TestSupport::newEmptyDir(QStringLiteral("chooser-filters"));

    bool make()
    {
        QJsonArray aViews;
        for (const char* strView : {"P", "K", "U", "R", "All"})
            aViews.append(view(QString::fromLatin1(strView), QStringLiteral("Person"), {QStringLiteral("LastName")}));
        if (!aFixture.build(QStringLiteral("other.nsf"), QJsonObject{{QStringLiteral("views"), aViews}}))
            return false;
        // The session is created after the database is built and kept as a member, so it lasts as
        // long as the fixture. The directory set next is shared by all mappers, which is why
        // cleanup() clears it again.
        pSession = std::make_unique<DBInterface>(INTF_NOTES);
        DBMapper::setMappingFileDirectory(strFilters);
        return !pSession->hasFailed();
    }
};
} // namespace

void TestSelectMappingFileDlg::init()
{
    NotesStoreTest::reset();
}

void TestSelectMappingFileDlg::cleanup()
{
    // The directory is a static setting and would otherwise still point at this test's files in
    // the next one.
    DBMapper::setMappingFileDirectory(QString());
    NotesControl::reset();
}

void TestSelectMappingFileDlg::entriesAndPreselection()
{
    ChooserFixture aChooser;
    QVERIFY(aChooser.make());
    // Scores: A 5 (persons), B 3 (three other keys), C 6 (persons and all).
    writeFile(aChooser.strFilters + QStringLiteral("/A.fil"), "Title=Persons only\nViewPersons=P, Q, U\n");
    // Each of the three keys fits a view and adds one point. ViewPersons alone counts five, so A
    // beats B with a single key, and C beats A by the extra point for ViewAll, 6 to 5. D names no
    // view that exists and has no title.
    writeFile(aChooser.strFilters + QStringLiteral("/B.fil"), "Title=Three keys\nKeyView=K\nViewUnits=U\nViewRoles=R\n");
    writeFile(aChooser.strFilters + QStringLiteral("/C.fil"), "Title=Best [fit]\nViewPersons=P\nViewAll=All\n");
    writeFile(aChooser.strFilters + QStringLiteral("/D.fil"), "ViewPersons=Nothing\n");
    SelectMappingFileDlg aDlg(nullptr, QStringLiteral("other.nsf"));
    QVERIFY(aDlg.bMappingFilesFound);
    QCOMPARE(aDlg.windowTitle(), QStringLiteral("Select a Database Mapping File"));
    // The entries are sorted first, so their order in the dialog is not tested. Square brackets in
    // a title turn into quotes, which leaves the file name as the only bracketed part of an entry.
    QStringList strListEntries = Functions::getAllEntries(aDlg.getFileList());
    strListEntries.sort();
    QCOMPARE(strListEntries, QStringList({QStringLiteral("Best 'fit'    -    [C.fil]"),
                                          QStringLiteral("Persons only    -    [A.fil]"),
                                          QStringLiteral("Three keys    -    [B.fil]"),
                                          QStringLiteral("Untitled    -    [D.fil]")}));
    QCOMPARE(Functions::getFirstSelectedEntryAsString(aDlg.getFileList()), QStringLiteral("Best 'fit'    -    [C.fil]"));
    QVERIFY(aDlg.getOKButton()->isEnabled());
    QCOMPARE(aDlg.getMappingFile(), aChooser.strFilters + QStringLiteral("/C.fil"));
    QCOMPARE(TestSupport::prompts().count(), 0);
    // OK and Cancel end with 1 and 0.
    aDlg.getOKButton()->click();
    QCOMPARE(aDlg.result(), 1);
    // The same dialog is used for both buttons, and the second click replaces the result of the
    // first.
    aDlg.getCancelButton()->click();
    QCOMPARE(aDlg.result(), 0);
}

void TestSelectMappingFileDlg::doubleClickEndsWith1024()
{
    ChooserFixture aChooser;
    QVERIFY(aChooser.make());
    writeFile(aChooser.strFilters + QStringLiteral("/A.fil"), "Title=First\n");
    writeFile(aChooser.strFilters + QStringLiteral("/B.fil"), "Title=Second\n");
    SelectMappingFileDlg aDlg(nullptr, QStringLiteral("other.nsf"));
    // Nothing fits: nothing chosen, OK waits for a selection.
    QVERIFY(!aDlg.getOKButton()->isEnabled());
    QCOMPARE(aDlg.getMappingFile(), QString());
    // value(0) gives null when no entry matches, which the next check catches.
    QListWidgetItem* pSecond = aDlg.getFileList()->findItems(QStringLiteral("Second    -    [B.fil]"), Qt::MatchExactly).value(0);
    QVERIFY(pSecond);
    pSecond->setSelected(true);
    QVERIFY(aDlg.getOKButton()->isEnabled());
    // The signal is emitted directly, without a mouse. Its result 1024 differs from the 1 of the
    // OK button, so a caller can tell the two apart.
    emit aDlg.getFileList()->itemDoubleClicked(pSecond);
    QCOMPARE(aDlg.result(), 1024);
    QCOMPARE(aDlg.getMappingFile(), aChooser.strFilters + QStringLiteral("/B.fil"));
}

void TestSelectMappingFileDlg::sizeIsKept()
{
    ChooserFixture aChooser;
    QVERIFY(aChooser.make());
    writeFile(aChooser.strFilters + QStringLiteral("/A.fil"), "Title=First\n");
    {
        SelectMappingFileDlg aDlg(nullptr, QStringLiteral("other.nsf"));
        // First use: the default height, no narrower than the minimum.
        QCOMPARE(aDlg.size(), QSize(443, 180));
        // The new size is looked up in the settings only after this block, when the dialog has
        // been destroyed.
        aDlg.resize(600, 300);
    }
    QCOMPARE(QSettings().value(QStringLiteral("Windows/SelectMappingFileDlg/size")).toSize(), QSize(600, 300));
    SelectMappingFileDlg aAgain(nullptr, QStringLiteral("other.nsf"));
    QCOMPARE(aAgain.size(), QSize(600, 300));
}

void TestSelectMappingFileDlg::withoutMappingFiles_data()
{
    QTest::addColumn<bool>("bDirectoryExists");
    QTest::addColumn<QString>("strReason");
    QTest::newRow("no directory") << false << QStringLiteral("(The sub directory 'Filters' is missing.)");
    QTest::newRow("empty directory") << true << QStringLiteral("(The sub directory 'Filters' is empty.)");
}

void TestSelectMappingFileDlg::withoutMappingFiles()
{
    QFETCH(bool, bDirectoryExists);
    QFETCH(QString, strReason);
    const QString strEmpty = TestSupport::newEmptyDir(QStringLiteral("chooser-empty"));
    // The first row points at a subdirectory that was never created, the second at one that exists
    // without files.
    DBMapper::setMappingFileDirectory(bDirectoryExists ? strEmpty : strEmpty + QStringLiteral("/Filters"));
    SelectMappingFileDlg aDlg(nullptr, QStringLiteral("other.nsf"));
    QVERIFY(!aDlg.bMappingFilesFound);
    // The result is set by the constructor alone, after it has shown both boxes: first the reason,
    // then the notice about missing files.
    QCOMPARE(aDlg.result(), 0x400000);
    const QList<PromptRecord>& listShown = TestSupport::prompts().records();
    QCOMPARE(listShown.count(), 2);
    QCOMPARE(listShown.at(0).strTitle, QStringLiteral("Chosing a Mapping File..."));
    QVERIFY(listShown.at(0).strText.contains(strReason));
    QCOMPARE(listShown.at(1).strTitle, QStringLiteral("Missing Mapping Files"));
}
