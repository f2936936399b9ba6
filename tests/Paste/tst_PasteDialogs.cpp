/*
 * Checks three dialogs of the paste on their own, without a database: which relations come along,
 * what to do about a taken name, and what to do about taken short names. Texts, boxes and buttons
 * are mostly read from a dialog that was only constructed. Where the result matters, exec() blocks
 * until the dialog ends, so a ModalDriver must exist and hold its answer before that call. The
 * _data functions supply the rows for the tests of the same name.
 */
#include "tst_PasteDialogs.h"

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace
{
// One letter for each box, in the order of the PASTE_BOX values, as both helpers use the box
// number as index. Adding or reordering boxes means changing this string and the expected strings
// in the tests as well.
const char acBoxLetters[] = "RWDMCKS";

// Gives the letters of the boxes that belong to the dialog's kind. It asks isHidden() because the
// dialog is not shown in these tests: isVisible() would be false for every box, while isHidden()
// is true only for those hidden on purpose.
QString visibleBoxes(const DlgAskWhatToPaste& rDialog)
{
    QString strLetters;
    for (int i = 0; i < DlgAskWhatToPaste::PB_COUNT; ++i)
        if (!rDialog.getCheckBox(DlgAskWhatToPaste::PASTE_BOX(i))->isHidden())
            strLetters += QLatin1Char(acBoxLetters[i]);
    return strLetters;
}

// Looks at the check marks alone, whether a box is hidden or not. A workgroup dialog can therefore
// show MCKS and still report RWDMCKS.
QString checkedBoxes(const DlgAskWhatToPaste& rDialog)
{
    QString strLetters;
    for (int i = 0; i < DlgAskWhatToPaste::PB_COUNT; ++i)
        if (rDialog.isChecked(DlgAskWhatToPaste::PASTE_BOX(i)))
            strLetters += QLatin1Char(acBoxLetters[i]);
    return strLetters;
}
} // namespace

void TestPasteDialogs::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestPasteDialogs::askShowsTheBoxesOfTheKind_data()
{
    // The kind travels as a plain int, which also lets a row hold a number that the dialog does
    // not handle; the test casts it back.
    QTest::addColumn<int>("iKind");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strQuestion");
    QTest::addColumn<QString>("strVisible");
    QTest::addColumn<QString>("strMembersBox");
    // The text of the members box is compared even where that box is hidden, as here, so the
    // column is filled in every row.
    QTest::newRow("persons: six boxes, no members") << int(ORGA_ITEM_PERSON) << "Pasting Persons..."
                                                    << "What shall be pasted with the persons?"
                                                    << "RWDCKS" << "...members";
    QTest::newRow("material resources: five boxes")
        << int(ORGA_ITEM_MATERIAL) << "Pasting Materials..."
        << "What shall be pasted with the material ressources?" << "WDCKS" << "...members";
    QTest::newRow("workgroups: four boxes") << int(ORGA_ITEM_WORKGROUP) << "Pasting Workgroups..."
                                            << "What shall be pasted with the workgroups?" << "MCKS"
                                            << "...members";
    QTest::newRow("departments: four boxes") << int(ORGA_ITEM_DEPARTMENT) << "Pasting Departments..."
                                             << "What shall be pasted with the departments?" << "MCKS"
                                             << "...members";
    QTest::newRow("roles: holders") << int(ORGA_ITEM_ROLE) << "Pasting Roles..."
                                    << "What shall be pasted with the roles?" << "MCKS" << "...holders";
    QTest::newRow("dummy roles like roles") << int(ORGA_ITEM_DUMMY_ROLE) << "Pasting Roles..."
                                            << "What shall be pasted with the roles?" << "MCKS" << "...holders";
    // An unhandled kind hides nothing and gets a general title and question. The test also expects
    // a warning for this number.
    QTest::newRow("another kind: every box")
        << 6 << "Pasting Items..." << "Shall the items be inserted with their memberships, keywords, etc.?"
        << "RWDMCKS" << "...members";
}

void TestPasteDialogs::askShowsTheBoxesOfTheKind()
{
    QFETCH(int, iKind);
    QFETCH(QString, strTitle);
    QFETCH(QString, strQuestion);
    QFETCH(QString, strVisible);
    QFETCH(QString, strMembersBox);
    // Must exist before the dialog, because the warning about an unhandled kind comes while the
    // dialog is constructed.
    LogCapture aLog;
    DlgAskWhatToPaste aDialog(nullptr, ORGA_ITEM_TYPE(iKind));
    QCOMPARE(aDialog.windowTitle(), strTitle);
    QCOMPARE(aDialog.getQuestionLabel()->text(), strQuestion + QStringLiteral("\n\nPaste with their..."));
    QCOMPARE(visibleBoxes(aDialog), strVisible);
    QCOMPARE(aDialog.getCheckBox(DlgAskWhatToPaste::PB_MEMBERS)->text(), strMembersBox);
    // Only the keywords come along unless the user says otherwise.
    QCOMPARE(checkedBoxes(aDialog), QStringLiteral("K"));
    // With one box checked out of seven, there is something left to check and something to
    // uncheck, so both buttons are enabled.
    QVERIFY(aDialog.getCheckAllButton()->isEnabled());
    QVERIFY(aDialog.getUncheckAllButton()->isEnabled());
    QCOMPARE(aDialog.size(), QSize(300, 280));
    // The buttons beside the boxes show their whole texts and stay inside.
    for (const QPushButton* pButton : {aDialog.getCheckAllButton(), aDialog.getUncheckAllButton()})
    {
        QVERIFY2(pButton->width() >= pButton->sizeHint().width(), qPrintable(pButton->text()));
        // QRect::right() is left plus width minus one: a button starting at 200 with a width of 90
        // ends at 289, not 290.
        QCOMPARE(pButton->geometry().right(), 289);
    }
    // The other kinds must log nothing at all, so any additional warning from the constructor
    // fails their rows too.
    QCOMPARE(aLog.warnings(), iKind == 6 ? QStringList{QStringLiteral("Unhandled ORGA_ITEM_xxx: 6")} : QStringList());
}

void TestPasteDialogs::checkAllAlsoChecksHiddenBoxes()
{
    // Workgroups show only MCKS, which leaves R, W and D as hidden boxes for this test.
    DlgAskWhatToPaste aDialog(nullptr, ORGA_ITEM_WORKGROUP);
    // Clears the keywords box that is checked from the start, so that the following click begins
    // with no box checked.
    aDialog.getUncheckAllButton()->click();
    QVERIFY(aDialog.isNothingChecked());
    QVERIFY(!aDialog.isKeywordsChecked());
    QVERIFY(aDialog.getCheckAllButton()->isEnabled());
    QVERIFY(!aDialog.getUncheckAllButton()->isEnabled());

    // click() does nothing on a disabled button, so this step relies on the button having been
    // enabled again by the unchecking.
    aDialog.getCheckAllButton()->click();
    QVERIFY(aDialog.areAllChecked());
    QCOMPARE(checkedBoxes(aDialog), QStringLiteral("RWDMCKS"));
    // A caller reading a hidden box sees it checked.
    QVERIFY(aDialog.isRolesChecked());
    QVERIFY(aDialog.isDepartmentsChecked());
    QVERIFY(!aDialog.getCheckAllButton()->isEnabled());
    QVERIFY(aDialog.getUncheckAllButton()->isEnabled());

    // One visible box unchecked by the user: both buttons have work again.
    aDialog.getCheckBox(DlgAskWhatToPaste::PB_CATEGORIES)->click();
    QVERIFY(!aDialog.areAllChecked());
    QVERIFY(!aDialog.isNothingChecked());
    QVERIFY(aDialog.getCheckAllButton()->isEnabled());
    QVERIFY(aDialog.getUncheckAllButton()->isEnabled());
}

// The results are those of QDialog: 1 for accepted and 0 for rejected. Closing the window counts
// as a rejection.
void TestPasteDialogs::askResults_data()
{
    QTest::addColumn<QString>("strAction");
    QTest::addColumn<int>("iResult");
    QTest::newRow("OK") << "ok" << 1;
    QTest::newRow("Cancel") << "cancel" << 0;
    QTest::newRow("close box") << "close" << 0;
}

void TestPasteDialogs::askResults()
{
    QFETCH(QString, strAction);
    QFETCH(int, iResult);
    ModalDriver aDriver;
    if (strAction == QLatin1String("ok"))
        aDriver.queue(DialogAnswers::pasteAsShown());
    else if (strAction == QLatin1String("cancel"))
        aDriver.queue(DialogAnswers::pasteCancel());
    else
        aDriver.queue([](DlgAskWhatToPaste* pDialog) { pDialog->close(); });
    DlgAskWhatToPaste aDialog(nullptr, ORGA_ITEM_PERSON);
    QCOMPARE(aDialog.exec(), iResult);
    // Exactly one title shows that the dialog came up once and that the driver met it.
    QCOMPARE(aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Persons...")});
}

void TestPasteDialogs::existingObjectTexts_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strSentence");
    QTest::newRow("department") << int(POT_DEPARTMENT) << "The following department already exists.";
    QTest::newRow("person") << int(POT_PERSON) << "This person already exists.";
    QTest::newRow("workgroup") << int(POT_WORKGROUP) << "This workgroup already exists.";
    QTest::newRow("role") << int(POT_ROLE) << "This role already exists.";
    QTest::newRow("material resource") << int(POT_MATERIAL) << "This material resource already exists.";
    // The empty sentence also serves as a mark: for this row the test expects an empty label and
    // one warning instead of a text and a silent log.
    QTest::newRow("unknown kind") << 7 << "";
}

void TestPasteDialogs::existingObjectTexts()
{
    QFETCH(int, iType);
    QFETCH(QString, strSentence);
    LogCapture aLog;
    DlgPastingExistingObject aDialog(nullptr, QStringLiteral("Sales"), PASTING_OBJECT_TYPE(iType));
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Pasting Objects"));
    QCOMPARE(aDialog.getMessageLabel()->text(),
             strSentence.isEmpty() ? QString()
                                   : strSentence + QStringLiteral("\nPlease change the name or skip insertion:"));
    QCOMPARE(aDialog.getName(), QStringLiteral("Sales"));
    // The dialog opens with the name that is already taken, so Insert stays disabled until the
    // text differs. It is the default button all the same, ready for the Enter key.
    QVERIFY(!aDialog.getInsertButton()->isEnabled());
    QVERIFY(aDialog.getInsertButton()->isDefault());
    QCOMPARE(aLog.warnings(), strSentence.isEmpty() ? QStringList{QStringLiteral("Unhandled eMode: 7")} : QStringList());
}

// Types like a user into a dialog opened with show(), not exec(), so that the test can look at the
// buttons between the keys.
void TestPasteDialogs::insertOnlyOnceTheNameChanged()
{
    DlgPastingExistingObject aDialog(nullptr, QStringLiteral("Sales"), POT_DEPARTMENT);
    aDialog.show();
    // The window has to be on screen before the field gets the focus and keys, and isVisible()
    // below needs a shown dialog as well.
    QVERIFY(QTest::qWaitForWindowExposed(&aDialog));
    QLineEdit* pEdit = aDialog.getNameEdit();
    pEdit->setFocus();
    // Puts the cursor behind the text without selecting it. The key then gives Sales2, whereas
    // typing over a selection would leave just 2.
    pEdit->end(false);
    QTest::keyClicks(pEdit, QStringLiteral("2"));
    QVERIFY(aDialog.getInsertButton()->isEnabled());
    // Typed back to the proposed name: nothing to insert under it.
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    QCOMPARE(aDialog.getName(), QStringLiteral("Sales"));
    QVERIFY(!aDialog.getInsertButton()->isEnabled());
    // Enter while Insert is disabled does not end the dialog.
    QTest::keyClick(pEdit, Qt::Key_Return);
    QVERIFY(aDialog.isVisible());
    // 0 is the value before any ending, so the ignored Enter has left no result behind.
    QCOMPARE(aDialog.result(), 0);

    QTest::keyClicks(pEdit, QStringLiteral(" East"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    QVERIFY(!aDialog.isVisible());
    // The dialog ends with the value of QMessageBox::Ok, not with QDialog::Accepted, so a caller
    // must compare with that button.
    QCOMPARE(aDialog.result(), int(QMessageBox::Ok));
    QCOMPARE(aDialog.getName(), QStringLiteral("Sales East"));
}

// Not inserting gives QMessageBox::Cancel, which is not zero. A caller that only tests the result
// for being nonzero would take a skipped object for an accepted one.
void TestPasteDialogs::existingObjectResults_data()
{
    QTest::addColumn<QString>("strAction");
    QTest::addColumn<int>("iResult");
    QTest::newRow("Insert with a new name") << "insert" << int(QMessageBox::Ok);
    QTest::newRow("Do not insert") << "skip" << int(QMessageBox::Cancel);
    QTest::newRow("close box counts as Do not insert") << "close" << int(QMessageBox::Cancel);
    // Accepting is not enough: with the name unchanged the result is the same as for Do not
    // insert.
    QTest::newRow("accepted with the proposed name") << "accept" << int(QMessageBox::Cancel);
}

void TestPasteDialogs::existingObjectResults()
{
    QFETCH(QString, strAction);
    QFETCH(int, iResult);
    ModalDriver aDriver;
    // Has to be set up before exec(). The text is noted as the dialog opens, so even the insert
    // row records Beamer and not the name typed afterwards.
    DialogAnswers::recordTexts(&aDriver);
    if (strAction == QLatin1String("insert"))
        aDriver.queue(DialogAnswers::insertAs(QStringLiteral("Beamer 2")));
    else if (strAction == QLatin1String("skip"))
        aDriver.queue(DialogAnswers::doNotInsert());
    else if (strAction == QLatin1String("close"))
        aDriver.queue([](DlgPastingExistingObject* pDialog) { pDialog->close(); });
    else
        aDriver.queue([](DlgPastingExistingObject* pDialog) { pDialog->accept(); });
    DlgPastingExistingObject aDialog(nullptr, QStringLiteral("Beamer"), POT_MATERIAL);
    QCOMPARE(aDialog.exec(), iResult);
    QCOMPARE(aDriver.textsOf<DlgPastingExistingObject>(), QStringList{QStringLiteral("Beamer")});
    // The name counts only when the object is to be inserted; for the other endings the result
    // alone is checked.
    if (iResult == QMessageBox::Ok)
        QCOMPARE(aDialog.getName(), QStringLiteral("Beamer 2"));
}

// Each block has its own dialog and driver, so that neither a queued answer nor an edited text
// carries over. They cover OK, Cancel and the close box.
void TestPasteDialogs::identicalShortNames()
{
    {
        // The first name is the person who already holds the short names, the second the one who
        // needs others, as the two labels below show.
        DlgIdenticalShortNames aDialog(nullptr, {QStringLiteral("ab"), QStringLiteral("cd")},
                                       QStringLiteral("Bob Ray"), QStringLiteral("Ann Lee"));
        QCOMPARE(aDialog.windowTitle(), QStringLiteral("Identical Short Names"));
        QCOMPARE(aDialog.getMessageLabel()->text(),
                 QStringLiteral("The short name(s) 'ab;cd' have already been assigned to 'Bob Ray'."));
        QCOMPARE(aDialog.getRequestLabel()->text(), QStringLiteral("Please enter a different short name for 'Ann Lee':"));
        QCOMPARE(aDialog.getShortNamesEdit()->text(), QStringLiteral("ab;cd"));
        // Unlike Insert in the dialog for taken names, OK is enabled at once, although the field
        // still holds the short names that were refused.
        QVERIFY(aDialog.getOKButton()->isEnabled());
        QVERIFY(aDialog.getOKButton()->isDefault());
        ModalDriver aDriver;
        aDriver.queue(DialogAnswers::shortNamesOk(QStringLiteral("an;;cd")));
        // OK ends this dialog with QMessageBox::No, while Cancel and the close box give 0. The
        // entry cd is accepted although it was reported as taken, so the dialog does not check the
        // entry itself.
        QCOMPARE(aDialog.exec(), int(QMessageBox::No));
        // Empty and blank parts are no short names.
        QCOMPARE(aDialog.getShortNames(), (QStringList{"an", "cd"}));
        // Split at the semicolons this gives " an ", " ", "cd" and an empty part; trimming and
        // dropping what is then empty leaves an and cd.
        aDialog.getShortNamesEdit()->setText(QStringLiteral(" an ; ;cd;"));
        QCOMPARE(aDialog.getShortNames(), (QStringList{"an", "cd"}));
    }
    {
        DlgIdenticalShortNames aDialog(nullptr, {QStringLiteral("ab")}, QStringLiteral("Bob Ray"),
                                       QStringLiteral("Ann Lee"));
        ModalDriver aDriver;
        aDriver.queue(DialogAnswers::shortNamesCancel());
        QCOMPARE(aDialog.exec(), 0);
        // An empty field gives no short names.
        aDialog.getShortNamesEdit()->clear();
        // The list must be empty, not a list holding one empty string, which is what a plain split
        // of an empty text would give.
        QCOMPARE(aDialog.getShortNames(), QStringList());
    }
    {
        DlgIdenticalShortNames aDialog(nullptr, {QStringLiteral("ab")}, QStringLiteral("Bob Ray"),
                                       QStringLiteral("Ann Lee"));
        ModalDriver aDriver;
        aDriver.queue([](DlgIdenticalShortNames* pDialog) { pDialog->close(); });
        QCOMPARE(aDialog.exec(), 0);
    }
}
