/*
 * Checks the dialog that asks for file name, title, encoding and picture handling before an XML
 * database is saved. Most tests build the dialog directly with chosen constructor arguments and
 * read the answers back through its getters. Where exec() or a file dialog would block, a
 * ModalDriver is given its actions beforehand. The last test goes the whole way, from saving a new
 * database through the dialog's answers to the written file and the stored defaults.
 */
#include "tst_SaveXMLDatabaseDialog.h"

#include "SaveTestHelpers.h"
#include "TestSupport.h"

#include "Databases/Databases.h"
#include "Dialogs/DlgSaveXMLDatabase.h"
#include "LogCapture.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

// Window size, export folders and the default encoding and picture choice are all kept in the
// settings, so without the reset one test's answers would leak into the next.
void TestSaveXMLDatabaseDialog::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// A given file name is shown as it is. Without one the title is turned into a name: leading dots
// are dropped, separators, colons and control characters become underscores, and ".xml" is added
// if anything is left.
void TestSaveXMLDatabaseDialog::proposedFileName_data()
{
    QTest::addColumn<QString>("strFileName");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strShown");
    QTest::newRow("a new database is named after its title") << QString() << "Sales" << "Sales.xml";
    // Nothing to propose: no ".xml" without a name, and nothing to save under.
    QTest::newRow("without a title") << QString() << QString() << QString();
    // Dropping the leading dots leaves nothing, so no name is proposed.
    QTest::newRow("a title of dots") << QString() << ".." << QString();
    QTest::newRow("a given name stays") << "/data/org.xml" << "Sales" << "/data/org.xml";
    // A title is set by others: it becomes a plain file name, never a path.
    QTest::newRow("a title with a path") << QString() << "Sales/../x" << "Sales_.._x.xml";
    // Colon and backslash are replaced one by one, so "C:\" becomes "C__".
    QTest::newRow("a title with a drive") << QString() << "C:\\Users\\x" << "C__Users_x.xml";
    // The two leading dots go and the slash becomes an underscore. The dot of ".profile" is then
    // no longer at the start, so it may stay.
    QTest::newRow("a hidden title") << QString() << "../.profile" << "_.profile.xml";
    QTest::newRow("leading dots go") << QString() << ".hidden" << "hidden.xml";
    QTest::newRow("control characters") << QString() << QStringLiteral("A\tB\nC") << "A_B_C.xml";
}

void TestSaveXMLDatabaseDialog::proposedFileName()
{
    QFETCH(QString, strFileName);
    QFETCH(QString, strTitle);
    QFETCH(QString, strShown);
    DlgSaveXMLDatabase aDialog(nullptr, strFileName, QStringList(), strTitle, XML_ENCODING_UTF8, true, false);
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Save XML Database..."));
    QCOMPARE(aDialog.getFileName(), strShown);
    // The cleaning affects the file name alone; the title keeps its characters.
    QCOMPARE(aDialog.getTitle(), strTitle);
    QCOMPARE(aDialog.getSaveButton()->isEnabled(), !strShown.isEmpty());
}

// Encodings are plain numbers here so that the table can also hold values the combo box has no
// entry for. Both 4 and 9 fall back to the first entry, but just 9 is logged.
void TestSaveXMLDatabaseDialog::encodingAndPictures_data()
{
    QTest::addColumn<int>("iEncoding");
    QTest::addColumn<bool>("bEncode");
    QTest::addColumn<bool>("bCompress");
    QTest::addColumn<int>("iExpected");
    QTest::addColumn<QString>("strComboText");
    QTest::addColumn<QString>("strWarning");
    QTest::newRow("UTF-8, pictures inside") << 0 << true << false << 0 << "UTF-8" << QString();
    QTest::newRow("UTF-16, inside and compressed")
        << 1 << true << true << 1 << "UTF-16 (file size doubles)" << QString();
    // The euro sign makes this a non-ASCII literal, so the source file has to stay in UTF-8 for
    // the texts to match.
    QTest::newRow("Latin-1, pictures beside")
        << 2 << false << false << 2 << "Latin-1 / ISO-8859-1 (Western Europe, € sign may cause problems)"
        << QString();
    // The compress mark is reported although it has no use with pictures beside the file.
    QTest::newRow("US-ASCII, beside, compress mark kept")
        << 3 << false << true << 3 << "US-ASCII (No euro sign support)" << QString();
    QTest::newRow("unknown encoding: the first entry, quietly") << 4 << true << false << 0 << "UTF-8" << QString();
    QTest::newRow("a value out of range is logged")
        << 9 << true << false << 0 << "UTF-8" << QStringLiteral("Unhandled eDefEncoding: 9");
}

void TestSaveXMLDatabaseDialog::encodingAndPictures()
{
    QFETCH(int, iEncoding);
    QFETCH(bool, bEncode);
    QFETCH(bool, bCompress);
    QFETCH(int, iExpected);
    QFETCH(QString, strComboText);
    QFETCH(QString, strWarning);
    // Created before the dialog, because the warning about the encoding comes from the
    // constructor.
    LogCapture aLog;
    DlgSaveXMLDatabase aDialog(nullptr, QStringLiteral("a.xml"), QStringList(), QStringLiteral("T"),
                               static_cast<XML_ENCODING>(iEncoding), bEncode, bCompress);
    QCOMPARE(aDialog.getEncodingCombo()->count(), 4);
    QCOMPARE(int(aDialog.getXMLEncoding()), iExpected);
    QCOMPARE(aDialog.getEncodingCombo()->currentText(), strComboText);
    QCOMPARE(aDialog.isEncodePicturesIntoXMLFile(), bEncode);
    QCOMPARE(aDialog.getEncodeRadio()->isChecked(), bEncode);
    QCOMPARE(aDialog.getSeparateRadio()->isChecked(), !bEncode);
    QCOMPARE(aDialog.isCompressPictureData(), bCompress);
    // The check box is disabled for separate pictures, but its mark, compared above, is not
    // cleared.
    QCOMPARE(aDialog.getCompressCheck()->isEnabled(), bEncode);
    // The accepted values must log no warning at all, not merely a different one.
    if (strWarning.isEmpty())
        QVERIFY(aLog.warnings().isEmpty());
    else
        QVERIFY(aLog.contains(QStringLiteral("WARN"), strWarning));

    // No entry chosen: UTF-8, and the log says so.
    aDialog.getEncodingCombo()->setCurrentIndex(-1);
    QCOMPARE(aDialog.getXMLEncoding(), XML_ENCODING_UTF8);
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled combo box entry: -1")));
}

// Switches to separate pictures and back. The mark has to survive both clicks, so that a user who
// changes their mind gets the earlier choice again.
void TestSaveXMLDatabaseDialog::pictureChoiceKeepsTheCompressMark()
{
    DlgSaveXMLDatabase aDialog(nullptr, QStringLiteral("a.xml"), QStringList(), QString(), XML_ENCODING_UTF8, true,
                               true);
    QVERIFY(aDialog.getCompressCheck()->isEnabled());
    aDialog.getSeparateRadio()->click();
    QVERIFY(!aDialog.isEncodePicturesIntoXMLFile());
    QVERIFY(!aDialog.getCompressCheck()->isEnabled());
    QVERIFY(aDialog.getCompressCheck()->isChecked());
    QVERIFY(aDialog.isCompressPictureData());
    aDialog.getEncodeRadio()->click();
    QVERIFY(aDialog.isEncodePicturesIntoXMLFile());
    QVERIFY(aDialog.getCompressCheck()->isEnabled());
    QVERIFY(aDialog.isCompressPictureData());
}

void TestSaveXMLDatabaseDialog::typingAnEmptyNameDisablesSaving()
{
    DlgSaveXMLDatabase aDialog(nullptr, QStringLiteral("ab.xml"), QStringList(), QString(), XML_ENCODING_UTF8, true,
                               false);
    // Real key events are sent, so the button has to follow the text as a user types it.
    QLineEdit* pEdit = aDialog.getFileEdit();
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    QCOMPARE(aDialog.getFileName(), QString());
    QVERIFY(!aDialog.getSaveButton()->isEnabled());
    // Only the suffix is no name either.
    QTest::keyClicks(pEdit, QStringLiteral(".xml"));
    QVERIFY(!aDialog.getSaveButton()->isEnabled());
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QStringLiteral("c.xml"));
    QVERIFY(aDialog.getSaveButton()->isEnabled());
    QCOMPARE(aDialog.getFileName(), QStringLiteral("c.xml"));
}

void TestSaveXMLDatabaseDialog::browsing()
{
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("browse"));
    const QString strChosen = strDir + QStringLiteral("/chosen.xml");
    const QStringList strListDirs{strDir, TestSupport::tempDir()};
    DlgSaveXMLDatabase aDialog(nullptr, strDir + QStringLiteral("/org"), strListDirs, QString(), XML_ENCODING_UTF8,
                               true, false);
    // Starts with an empty name and a button disabled by hand, so that a cancelled file dialog
    // that changed either would be noticed.
    aDialog.getFileEdit()->clear();
    aDialog.getSaveButton()->setEnabled(false);

    // A cancelled file dialog changes nothing.
    ModalDriver aDriver;
    // The driver passes a plain QWidget, so the slot is called by name through the meta-object.
    // The same way reaches accept() below, which is protected in QFileDialog.
    aDriver.queue([](QWidget* pModal) { QMetaObject::invokeMethod(pModal, "reject"); });
    aDialog.getBrowseButton()->click();
    QCOMPARE(aDialog.getFileName(), QString());
    QVERIFY(!aDialog.getSaveButton()->isEnabled());

    QString strCaption, strFilter;
    QStringList strListHistory;
    aDialog.getFileEdit()->setText(strDir + QStringLiteral("/org"));
    aDriver.queue([&](QWidget* pModal) {
        QFileDialog* pFileDialog = qobject_cast<QFileDialog*>(pModal);
        QVERIFY(pFileDialog);
        strCaption = pFileDialog->windowTitle();
        strFilter = pFileDialog->selectedNameFilter();
        strListHistory = pFileDialog->history();
        QCOMPARE(pFileDialog->acceptMode(), QFileDialog::AcceptSave);
        pFileDialog->selectFile(strChosen);
        QMetaObject::invokeMethod(pFileDialog, "accept");
    });
    aDialog.getBrowseButton()->click();
    // Counts both file dialogs, the cancelled and the accepted one, so neither click went without
    // one.
    QCOMPARE(aDriver.strListTitles.count(), 2);
    QCOMPARE(strCaption, QStringLiteral("Save As:"));
    QCOMPARE(strFilter, QStringLiteral("XML files (*.xml)"));
    // The folders given to the constructor must arrive as the file dialog's history, in the same
    // order.
    QCOMPARE(strListHistory, strListDirs);
    QCOMPARE(aDialog.getFileName(), strChosen);
    QVERIFY(aDialog.getSaveButton()->isEnabled());
    // The folder of the chosen file, without the file name, is put first among the remembered
    // ones. The cancelled round left nothing to remember.
    QCOMPARE(MySettings().getLastXMLExportDirs().value(0), strDir);
}

// The numbers are QDialog's own results, 1 for accepted and 0 for rejected. Saving alone gives 1,
// so a caller can treat the rest as cancel.
void TestSaveXMLDatabaseDialog::buttonsAnswer_data()
{
    QTest::addColumn<ModalDriver::Action>("fnAnswer");
    QTest::addColumn<int>("iResult");
    QTest::newRow("save") << ModalDriver::Action([](QWidget* pModal) {
        qobject_cast<DlgSaveXMLDatabase*>(pModal)->getSaveButton()->click();
    }) << 1;
    QTest::newRow("cancel") << ModalDriver::Action([](QWidget* pModal) {
        qobject_cast<DlgSaveXMLDatabase*>(pModal)->getCancelButton()->click();
    }) << 0;
    QTest::newRow("escape")
        << ModalDriver::Action([](QWidget* pModal) { QTest::keyClick(pModal, Qt::Key_Escape); }) << 0;
    QTest::newRow("the close box") << ModalDriver::Action([](QWidget* pModal) { pModal->close(); }) << 0;
}

void TestSaveXMLDatabaseDialog::buttonsAnswer()
{
    QFETCH(ModalDriver::Action, fnAnswer);
    QFETCH(int, iResult);
    ModalDriver aDriver;
    // Has to be queued before exec(), which would otherwise wait for a user.
    aDriver.queue(fnAnswer);
    DlgSaveXMLDatabase aDialog(nullptr, QStringLiteral("a.xml"), QStringList(), QString(), XML_ENCODING_UTF8, true,
                               false);
    QCOMPARE(aDialog.exec(), iResult);
}

void TestSaveXMLDatabaseDialog::layoutFollowsTheWidth()
{
    // Lives outside the block because the settings are compared after the dialog is gone.
    QSize aStoredSize;
    {
        DlgSaveXMLDatabase aDialog(nullptr, QStringLiteral("a.xml"), QStringList(), QString(), XML_ENCODING_UTF8,
                                   true, false);
        aDialog.show();
        QCOMPARE(aDialog.size(), QSize(400, 358));
        aDialog.resize(600, 400);
        // The fields keep 20 less than the dialog's width and the group boxes 10 less, so at 600
        // they measure 580 and 590.
        QCOMPARE(aDialog.getFileEdit()->width(), 580);
        QCOMPARE(aDialog.getTitleEdit()->width(), 580);
        QCOMPARE(aDialog.getEncodingCombo()->width(), 580);
        for (QGroupBox* pBox : aDialog.findChildren<QGroupBox*>())
            QCOMPARE(pBox->width(), 590);
        // A button 75 wide with a right margin of 12 starts at 513. The save button stands 10
        // further left with the same width, at 428.
        QCOMPARE(aDialog.getBrowseButton()->x(), 600 - 75 - 12);
        QCOMPARE(aDialog.getCancelButton()->x(), 600 - 75 - 12);
        QCOMPARE(aDialog.getSaveButton()->x(), aDialog.getCancelButton()->x() - 10 - 75);
        QCOMPARE(aDialog.getSaveButton()->y(), aDialog.getCancelButton()->y());
        aStoredSize = aDialog.size();
    }
    QCOMPARE(QSettings().value(QStringLiteral("Windows/DlgSaveXMLDatabase/size")).toSize(), aStoredSize);
}

void TestSaveXMLDatabaseDialog::newDatabaseTakesTheAnswers()
{
    // The folder is new and empty, so a file found there afterwards can only come from this save.
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("newdb")) + QStringLiteral("/Answered.xml");
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.createNewDatabase(INTF_XML);
    QVERIFY(pOrgaDB);
    // Having no path yet is what makes save() ask for one through the dialog.
    QVERIFY(pOrgaDB->getPath(false, true).isEmpty());
    QString strProposed;
    ModalDriver aDriver;
    aDriver.queue([&](QWidget* pModal) {
        DlgSaveXMLDatabase* pDialog = qobject_cast<DlgSaveXMLDatabase*>(pModal);
        QVERIFY(pDialog);
        strProposed = pDialog->getFileName();
        pDialog->getFileEdit()->setText(strFile);
        pDialog->getTitleEdit()->setText(QStringLiteral("Answered"));
        // Uses the enum value as the index, so the entries must stand in the order of the enum.
        pDialog->getEncodingCombo()->setCurrentIndex(XML_ENCODING_UTF16);
        pDialog->getSeparateRadio()->click();
        pDialog->getSaveButton()->click();
    });
    // Blocks until the queued action has pressed the save button, then writes the file with the
    // answers.
    QVERIFY(pOrgaDB->save(false));
    // The proposal was built from the new database's title, by the same rule as in
    // proposedFileName().
    QCOMPARE(strProposed, QStringLiteral("New XML Database.xml"));
    QCOMPARE(pOrgaDB->getPath(false, true), strFile);
    QCOMPARE(pOrgaDB->getTitle(), QStringLiteral("Answered"));
    QCOMPARE(pOrgaDB->getXMLEncoding(), XML_ENCODING_UTF16);
    QVERIFY(!pOrgaDB->isEncodePicturesInXML());
    QVERIFY(QFile::exists(strFile));
    MySettings aSettings;
    // The encoding and picture choice are also kept as defaults for later databases, not just in
    // this one.
    QCOMPARE(aSettings.getDefaultXMLEncoding(), XML_ENCODING_UTF16);
    QVERIFY(!aSettings.isEncodePicturesInXMLFiles());
    // Both marks have to fall after a successful save, otherwise closing would ask about changes
    // already written.
    QVERIFY(!pOrgaDB->isDirty());
    QVERIFY(!pOrgaDB->isNew());
}
