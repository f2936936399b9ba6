/*
 * Drives the server chooser, the program directory question and the mapping-file warning as real
 * widgets, partly by reading their state and partly by running them modally. A modal run has a
 * fixed order: a handler is queued on a ModalDriver, then exec() or browseHdl() blocks until that
 * handler has clicked, closed or rejected the dialog. The handler's parameter type says which
 * dialog class it expects. Answers are read after the call returns, while the dialog object still
 * exists in its block. Handlers pass what they saw inside the dialog out through captured locals,
 * so the checks run in the test function itself.
 */
#include "tst_NotesDialogs.h"

#include "ModalDriver.h"
#include "TestSupport.h"

#include "Dialogs/DlgGetLotusNotesAppPath.h"
#include "Dialogs/DlgWarnOnLoadWithMappingFile.h"
#include "Dialogs/SelectServerDlg.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

namespace
{
// Three entries let the first, middle and last row be told apart. They mix name forms on purpose
// of the comparison: the dialog must list and return each text unchanged.
const QStringList SERVERS = {QStringLiteral("CN=Alpha/O=Tarvik"), QStringLiteral("Beta/Tarvik"),
                             QStringLiteral("Gamma")};
}

void TestNotesDialogs::init()
{
    // Qt Test calls this before each test function. The prompt record is reached through a shared
    // accessor, so entries of an earlier test would otherwise still be there.
    TestSupport::prompts().clear();
}

void TestNotesDialogs::serverChooserNeedsASelection()
{
    // The dialog is not shown here: selecting an item emits its signals at once, so the button
    // state can be checked without an event loop.
    SelectServerDlg aDlg(nullptr, SERVERS);
    QCOMPARE(aDlg.windowTitle(), QStringLiteral("Select Server"));
    QCOMPARE(aDlg.getServerList()->count(), 3);
    QCOMPARE(aDlg.getServerList()->item(0)->text(), SERVERS.at(0));
    QCOMPARE(aDlg.getServerList()->item(2)->text(), SERVERS.at(2));
    QVERIFY(aDlg.getServerList()->alternatingRowColors());
    QCOMPARE(aDlg.getServerList()->selectionMode(), QAbstractItemView::SingleSelection);
    // Nothing is preselected, so OK starts disabled and the answer is an empty string rather than
    // the first server.
    QVERIFY(!aDlg.getOKButton()->isEnabled());
    QCOMPARE(aDlg.getSelectedServer(), QString());
    aDlg.getServerList()->item(1)->setSelected(true);
    QVERIFY(aDlg.getOKButton()->isEnabled());
    QCOMPARE(aDlg.getSelectedServer(), SERVERS.at(1));
    // OK has to follow the selection in both directions; a button that was only ever enabled would
    // pass the checks above but fail here.
    aDlg.getServerList()->clearSelection();
    QVERIFY(!aDlg.getOKButton()->isEnabled());
    QCOMPARE(aDlg.getSelectedServer(), QString());
    QVERIFY(!aDlg.getOKButton()->icon().isNull());
    QVERIFY(!aDlg.getCancelButton()->icon().isNull());
}

void TestNotesDialogs::serverChooserLayout()
{
    SelectServerDlg aDlg(nullptr, SERVERS);
    aDlg.show();
    // Geometry is compared only once the window is exposed, because Qt delivers the pending resize
    // and layout work when a widget is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&aDlg));
    QCOMPARE(aDlg.size(), QSize(345, 174));
    QCOMPARE(aDlg.minimumSize(), QSize(200, 150));
    QVERIFY(aDlg.isSizeGripEnabled());
    QPushButton* pOK = aDlg.getOKButton();
    QPushButton* pCancel = aDlg.getCancelButton();
    // From the start: the buttons at the right edge, Cancel 22 pixels below OK.
    QCOMPARE(pOK->geometry(), QRect(345 - 71 - 7, 25, 71, 23));
    // The left edge is 345 - 71 - 7 = 267 and the top is 25 + 23 + 22 = 70, the same 70 that is
    // expected after resizing.
    QCOMPARE(pCancel->geometry(), QRect(pOK->x(), 25 + 23 + 22, 71, 23));
    // The list is 253 wide, ending 5 pixels before the buttons at 267, and 142 high, ending 7
    // pixels above the bottom edge.
    QCOMPARE(aDlg.getServerList()->geometry(), QRect(9, 25, 345 - 71 - 21, 174 - 25 - 7));
    QCOMPARE(aDlg.getServerLabel()->geometry(), QRect(9, 8, 345 - 14, 16));

    aDlg.resize(500, 320);
    // A window system may apply a resize later than the call, so the size is polled before the
    // positions are compared.
    QTRY_COMPARE(aDlg.size(), QSize(500, 320));
    QCOMPARE(pOK->geometry(), QRect(500 - 71 - 7, 25, 71, 23));
    // Only the horizontal position follows the window: x becomes 500 - 71 - 7 = 422 while y stays
    // at 70.
    QCOMPARE(pCancel->geometry(), QRect(500 - 71 - 7, 70, 71, 23));
    QCOMPARE(aDlg.getServerList()->geometry(), QRect(9, 25, 500 - 71 - 21, 320 - 25 - 7));
    QCOMPARE(aDlg.getServerLabel()->width(), 500 - 14);
    // A request below the minimum in both directions has to end at exactly the minimum size.
    aDlg.resize(100, 100);
    QTRY_COMPARE(aDlg.size(), QSize(200, 150));
}

void TestNotesDialogs::serverChooserAnswers()
{
    ModalDriver aDriver;
    aDriver.queue([](SelectServerDlg* pDlg) {
        // The row is selected first because OK is disabled without a selection, and a click on a
        // disabled button does nothing.
        pDlg->getServerList()->item(2)->setSelected(true);
        QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton);
    });
    {
        SelectServerDlg aDlg(nullptr, SERVERS);
        QCOMPARE(aDlg.exec(), int(QDialog::Accepted));
        QCOMPARE(aDlg.getSelectedServer(), SERVERS.at(2));
    }
    // Cancel keeps the selection readable; the caller ignores it.
    aDriver.queue([](SelectServerDlg* pDlg) {
        pDlg->getServerList()->item(0)->setSelected(true);
        QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton);
    });
    {
        SelectServerDlg aDlg(nullptr, SERVERS);
        QCOMPARE(aDlg.exec(), int(QDialog::Rejected));
        QCOMPARE(aDlg.getSelectedServer(), SERVERS.at(0));
    }
    // A double click chooses.
    aDriver.queue([](SelectServerDlg* pDlg) {
        QListWidget* pList = pDlg->getServerList();
        // visualItemRect() answers in viewport coordinates, so the mouse events go to the viewport
        // and not to the list widget around it.
        const QRect aRect = pList->visualItemRect(pList->item(1));
        // A single click comes first, as in a real double click, and selects the row that the
        // double click then confirms.
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, aRect.center());
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, aRect.center());
    });
    {
        SelectServerDlg aDlg(nullptr, SERVERS);
        QCOMPARE(aDlg.exec(), int(QDialog::Accepted));
        QCOMPARE(aDlg.getSelectedServer(), SERVERS.at(1));
    }
    // One dialog for each exec() above: accepted by OK, rejected by Cancel, accepted by double
    // click.
    QCOMPARE(aDriver.countOf<SelectServerDlg>(), 3);
}

void TestNotesDialogs::emptyServerList()
{
    ModalDriver aDriver;
    // Starts as true so that the check below fails if the handler never ran.
    bool bOKEnabled = true;
    aDriver.queue([&bOKEnabled](SelectServerDlg* pDlg) {
        bOKEnabled = pDlg->getOKButton()->isEnabled();
        QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton);
    });
    SelectServerDlg aDlg(nullptr, QStringList());
    QCOMPARE(aDlg.exec(), int(QDialog::Rejected));
    QVERIFY(!bOKEnabled);
    QCOMPARE(aDlg.getServerList()->count(), 0);
}

void TestNotesDialogs::programDirectoryOKFollowsTheText()
{
    {
        DlgGetLotusNotesAppPath aDlg(nullptr, QString());
        QCOMPARE(aDlg.windowTitle(), QStringLiteral("Calling IBM Notes"));
        // Higher only where a larger font needs it.
        QCOMPARE(aDlg.width(), 350);
        QVERIFY(aDlg.height() >= 228);
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(aDlg.minimumSize(), aDlg.maximumSize());
        QVERIFY(!aDlg.getOKButton()->isEnabled());
        QVERIFY(aDlg.getOKButton()->isDefault());
        QVERIFY(!aDlg.getOKButton()->icon().isNull());
        aDlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&aDlg));
        // No Shift modifier is passed, so the key types a lower-case letter and the path reads
        // "c".
        QTest::keyClick(aDlg.getPathEdit(), Qt::Key_C);
        QVERIFY(aDlg.getOKButton()->isEnabled());
        QCOMPARE(aDlg.getPath(), QStringLiteral("c"));
        QTest::keyClick(aDlg.getPathEdit(), Qt::Key_Backspace);
        QVERIFY(!aDlg.getOKButton()->isEnabled());
        QCOMPARE(aDlg.getPath(), QString());
    }
    // A proposed path must enable OK from the start, without any typing.
    DlgGetLotusNotesAppPath aProposed(nullptr, QStringLiteral("C:\\Program Files\\IBM\\Notes"));
    QVERIFY(aProposed.getOKButton()->isEnabled());
    QCOMPARE(aProposed.getPath(), QStringLiteral("C:\\Program Files\\IBM\\Notes"));
    // Its labels show their whole text.
    for (QLabel* pLabel : aProposed.findChildren<QLabel*>())
        if (!pLabel->text().isEmpty())
            QVERIFY2(pLabel->heightForWidth(pLabel->width()) <= pLabel->height(), qPrintable(pLabel->text()));
}

void TestNotesDialogs::programDirectoryByBrowsing()
{
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("notes-program"));
    ModalDriver aDriver;
    QString strCaption;
    bool bDirectoriesOnly = false;
    aDriver.queue([&](QFileDialog* pChooser) {
        strCaption = pChooser->windowTitle();
        // Both settings are needed: the file mode makes the chooser return a directory, the option
        // hides plain files from its list.
        bDirectoriesOnly = pChooser->fileMode() == QFileDialog::Directory && pChooser->testOption(QFileDialog::ShowDirsOnly);
        pChooser->selectFile(strDir);
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object;
        // reject() below is public and can be called directly.
        QMetaObject::invokeMethod(pChooser, "accept");
    });
    DlgGetLotusNotesAppPath aDlg(nullptr, QString());
    QVERIFY(!aDlg.getOKButton()->isEnabled());
    aDlg.browseHdl();
    QCOMPARE(strCaption, QStringLiteral("Select IBM Notes Application Directory:"));
    QVERIFY(bDirectoriesOnly);
    // The edit may hold native separators, so the path is converted back before it is compared.
    QCOMPARE(QDir::fromNativeSeparators(aDlg.getPath()), strDir);
    QVERIFY(aDlg.getOKButton()->isEnabled());

    // A cancelled choice changes nothing.
    aDriver.queue([](QFileDialog* pChooser) { pChooser->reject(); });
    aDlg.browseHdl();
    QCOMPARE(QDir::fromNativeSeparators(aDlg.getPath()), strDir);
    // Without this check the test would also pass if the second chooser had never opened, since
    // the path would be unchanged then too.
    QCOMPARE(aDriver.pending(), 0);
}

void TestNotesDialogs::programDirectoryAnswers()
{
    ModalDriver aDriver;
    aDriver.queue([](DlgGetLotusNotesAppPath* pDlg) { QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton); });
    {
        // The path is given so that OK is already enabled when the handler clicks it.
        DlgGetLotusNotesAppPath aDlg(nullptr, QStringLiteral("/opt/notes"));
        QCOMPARE(aDlg.exec(), int(QDialog::Accepted));
    }
    aDriver.queue([](DlgGetLotusNotesAppPath* pDlg) { QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton); });
    {
        DlgGetLotusNotesAppPath aDlg(nullptr, QStringLiteral("/opt/notes"));
        QCOMPARE(aDlg.exec(), int(QDialog::Rejected));
    }
}

void TestNotesDialogs::mappingFileWarningDefaults()
{
    DlgWarnOnLoadWithMappingFile aDlg(nullptr);
    QCOMPARE(aDlg.windowTitle(), QStringLiteral("Loading Database..."));
    QCOMPARE(aDlg.width(), 372);
    QVERIFY(aDlg.height() >= 225);
    QCOMPARE(aDlg.minimumSize(), aDlg.maximumSize());
    // The question shows its whole text above the choices.
    for (QLabel* pLabel : aDlg.findChildren<QLabel*>())
        if (pLabel->wordWrap())
            QVERIFY(pLabel->y() + pLabel->heightForWidth(pLabel->width()) <= aDlg.getReadonlyButton()->y());
    // bottom() is y + height - 1, so the whole button has to lie inside the fixed height.
    QVERIFY(aDlg.getOKButton()->geometry().bottom() < aDlg.height());
    QVERIFY(aDlg.getReadonlyButton()->isChecked());
    QVERIFY(!aDlg.getRegularButton()->isChecked());
    QVERIFY(aDlg.isOpenReadonlyChecked());
    // With neither flag set, Enter has no button to press; mappingFileWarningAnswers() relies on
    // this for its last case.
    QVERIFY(!aDlg.getOKButton()->isDefault());
    QVERIFY(!aDlg.getOKButton()->autoDefault());
    QCOMPARE(aDlg.getReadonlyButton()->text(), QStringLiteral("Open readonly"));
    QCOMPARE(aDlg.getRegularButton()->text(), QStringLiteral("Open in regular mode"));
}

void TestNotesDialogs::mappingFileWarningAnswers()
{
    ModalDriver aDriver;
    // Confirmed untouched: read-only.
    aDriver.queue([](DlgWarnOnLoadWithMappingFile* pDlg) { QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton); });
    {
        DlgWarnOnLoadWithMappingFile aDlg(nullptr);
        QCOMPARE(aDlg.exec(), int(QDialog::Accepted));
        QVERIFY(aDlg.isOpenReadonlyChecked());
    }
    aDriver.queue([](DlgWarnOnLoadWithMappingFile* pDlg) {
        // The two choices exclude each other, so choosing regular mode is enough to turn the
        // read-only answer off.
        QTest::mouseClick(pDlg->getRegularButton(), Qt::LeftButton);
        QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton);
    });
    {
        DlgWarnOnLoadWithMappingFile aDlg(nullptr);
        QCOMPARE(aDlg.exec(), int(QDialog::Accepted));
        QVERIFY(!aDlg.isOpenReadonlyChecked());
    }
    // Closing with the title bar counts as Cancel.
    aDriver.queue([](DlgWarnOnLoadWithMappingFile* pDlg) { pDlg->close(); });
    {
        DlgWarnOnLoadWithMappingFile aDlg(nullptr);
        QCOMPARE(aDlg.exec(), int(QDialog::Rejected));
    }
    // Enter does not confirm.
    aDriver.queue([](DlgWarnOnLoadWithMappingFile* pDlg) {
        QTest::keyClick(pDlg, Qt::Key_Return);
        // If Enter did nothing the dialog is still open and Cancel ends exec() with Rejected. Had
        // Enter confirmed, the dialog would be hidden and exec() would return Accepted, failing
        // the test.
        if (pDlg->isVisible())
            QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton);
    });
    {
        DlgWarnOnLoadWithMappingFile aDlg(nullptr);
        QCOMPARE(aDlg.exec(), int(QDialog::Rejected));
    }
}
