/*
 * Drives saving, closing and loading with scripted dialogs, and compares the dialogs shown, the
 * files written and the state left in the database. A test first builds its data, with
 * databaseToSave() in memory or fileToLoad() on disk, then queues the answers, and only then makes
 * the call under test, because that call does not return while a dialog is open. Answers for
 * dialogs sit in a ModalDriver, those for message boxes in TestSupport::prompts(). Settings,
 * prompts and pAppWin are global, so init() resets the first two and a test that sets pAppWin puts
 * it back.
 */
#pragma once
// The check around saving and loading: the inconsistent-save question and
// what each of its answers does to the save (also for save as), and the
// optional check after loading with the question for big databases;
// loading goes on whatever the check finds.

#include "CheckFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "CheckDatabase/BugReportTabOverview.h"
#include "CheckDatabase/DlgCheckDatabase.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgBugReport.h"
#include "Dialogs/DlgSaveInconsistentQuery.h"
#include "Dialogs/DlgSaveXMLDatabase.h"
#include "MySettings/MySettings.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class TestCheckHooks : public QObject
{
    Q_OBJECT

private:
    // Renewed by init() for each data row, so a file found in it was written by the current row.
    QString strDir;
    // Owns the database of the save and close tests, which work on the raw pointer from
    // databaseToSave(); the next call or cleanup() destroys it.
    std::unique_ptr<OrganizationDB> pOrgaDB;

    // Returns a database that has a path but was never saved, so isNew() holds until a save
    // succeeds. With bIdenticalPersons it contains an error, which is what brings up the question
    // on saving.
    OrganizationDB* databaseToSave(bool bIdenticalPersons)
    {
        pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
        pOrgaDB->setTitle(QStringLiteral("Check"));
        pOrgaDB->setPath(strDir + QStringLiteral("/org.xml"));
        CheckFixture::buildConsistent(pOrgaDB.get());
        // The second Ann Smith also joins Sales; otherwise she would be a person without
        // department as well.
        if (bIdenticalPersons)
            CheckFixture::member(CheckFixture::person(pOrgaDB.get(), QStringLiteral("Ann"), QStringLiteral("Smith")),
                                 pOrgaDB->getDepartmentBySortKey(QStringLiteral("Sales")));
        return pOrgaDB.get();
    }

    // An XML file of the consistent database with iMorePersons persons
    // without department (a warning only) and, if asked, a second Ann Smith.
    QString fileToLoad(int iMorePersons, bool bIdenticalPersons)
    {
        const QString strFile = strDir + QStringLiteral("/load.xml");
        OrganizationDB aDB(nullptr, nullptr, true, true);
        aDB.setTitle(QStringLiteral("Load"));
        aDB.setPath(strFile);
        CheckFixture::buildConsistent(&aDB);
        // Numbered first names keep these persons distinct: "P0 Many" and "P1 Many" do not count
        // as identical persons.
        for (int i = 0; i < iMorePersons; ++i)
            CheckFixture::person(&aDB, QStringLiteral("P%1").arg(i), QStringLiteral("Many"));
        if (bIdenticalPersons)
            CheckFixture::person(&aDB, QStringLiteral("Ann"), QStringLiteral("Smith"));
        // With the check on, a second Ann Smith would open the question during this preparing
        // save, before the test has queued an answer. The check is switched on again before the
        // result is looked at, so a failed save does not leave it off.
        MySettings().setCheckOrgaDBOnSaving(false);
        const bool bSaved = aDB.save(false);
        MySettings().setCheckOrgaDBOnSaving(true);
        return bSaved ? strFile : QString();
    }

    // Has to be called before the save, which blocks in the question. A choice that matches none
    // of the texts below ends at the details button.
    static void answerQuestion(ModalDriver* pDriver, const QString& strChoice)
    {
        // The choice is captured by value: the handler runs after this function has returned, when
        // a QString made from a literal argument, as in saveAsAbandonedByTheQuestion(), no longer
        // exists.
        pDriver->queue([strChoice](QDialog* pShown) {
            auto* pQuestion = qobject_cast<DlgSaveInconsistentQuery*>(pShown);
            // An unexpected dialog is dismissed so that the save can end; the caller then sees the
            // wrong class name in strListShown.
            if (!pQuestion)
                return pShown->reject();
            if (strChoice == "close")
                return pQuestion->reject();
            // 4711 is none of the results the dialog gives for its own choices, so it reaches the
            // branch that logs "Unhandled iReturn".
            if (strChoice == "unknown answer")
                return pQuestion->done(4711);
            QRadioButton* pRadio = strChoice == "save"         ? pQuestion->getSaveRadio()
                                   : strChoice == "do not save" ? pQuestion->getDoNotSaveRadio()
                                                                : pQuestion->getDetailsRadio();
            // The radio button has to come first: OK stays disabled until a choice is made, and
            // click() on a disabled button does nothing.
            pRadio->click();
            pQuestion->getOKButton()->click();
        });
    }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        strDir = TestSupport::newEmptyDir(QStringLiteral("hooks"));
    }
    void cleanup() { pOrgaDB.reset(); }

    void inconsistentQuestion_data()
    {
        QTest::addColumn<QString>("strChoice");
        QTest::addColumn<int>("iResult");
        QTest::newRow("do not save") << "do not save" << int(QMessageBox::No);
        QTest::newRow("save") << "save" << int(QMessageBox::Yes);
        QTest::newRow("details and save later") << "details" << int(QMessageBox::Ok);
        QTest::newRow("closed") << "close" << int(QMessageBox::No);
    }

    void inconsistentQuestion()
    {
        QFETCH(QString, strChoice);
        QFETCH(int, iResult);
        DlgSaveInconsistentQuery aQuestion(nullptr, QStringLiteral("Org"));
        QCOMPARE(aQuestion.windowTitle(), QStringLiteral("Saving Database"));
        QCOMPARE(aQuestion.getMessageLabel()->text(),
                 QStringLiteral("The consistency check found errors in database 'Org'.\nDo you want to save it anyway?"));
        QCOMPARE(aQuestion.size(), QSize(409, 215));
        // No choice yet: OK is not offered, and does nothing.
        QVERIFY(!aQuestion.getOKButton()->isEnabled());
        aQuestion.accept();
        // 0 is the result a QDialog starts with, so accept() has not closed it with an answer.
        QCOMPARE(aQuestion.result(), 0);
        ModalDriver aDriver;
        answerQuestion(&aDriver, strChoice);
        QCOMPARE(aQuestion.exec(), iResult);
    }

    void saveAfterInconsistentCheck_data()
    {
        QTest::addColumn<QString>("strChoice");
        QTest::addColumn<bool>("bSaved");
        QTest::addColumn<bool>("bReport");
        QTest::newRow("save anyway") << "save" << true << false;
        QTest::newRow("do not save") << "do not save" << false << false;
        QTest::newRow("details, save later") << "details" << false << true;
        QTest::newRow("question closed") << "close" << false << false;
        // A result the save does not know counts as consent: the file is written and a warning is
        // logged.
        QTest::newRow("an answer it does not know") << "unknown answer" << true << false;
    }

    void saveAfterInconsistentCheck()
    {
        QFETCH(QString, strChoice);
        QFETCH(bool, bSaved);
        QFETCH(bool, bReport);
        OrganizationDB* pDB = databaseToSave(true);
        ModalDriver aDriver;
        answerQuestion(&aDriver, strChoice);
        LogCapture aLog;
        QCOMPARE(pDB->save(false), bSaved);
        QCOMPARE(aDriver.strListShown, QStringList{"DlgSaveInconsistentQuery"});
        QCOMPARE(QFile::exists(strDir + QStringLiteral("/org.xml")), bSaved);
        // A save that did not happen leaves the database new.
        QCOMPARE(pDB->isNew(), !bSaved);
        // Compared as a bool, so the warning has to appear in the one row and stay away in the
        // others.
        QCOMPARE(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled iReturn: 4711")),
                 strChoice == "unknown answer");
        DlgBugReport* pReport = pDB->getBugReportIfAny();
        QCOMPARE(pReport != nullptr, bReport);
        if (pReport)
        {
            QVERIFY(pReport->isVisible());
            auto* pOverview = qobject_cast<BugReportTabOverview*>(pReport->getPages().value(0));
            QVERIFY(pOverview);
            QVERIFY(CheckFixture::lines(pOverview->getList())
                        .contains(QStringLiteral("The person 'Ann Smith' exists twice.")));
        }
    }

    void closeAfterInconsistentCheck_data()
    {
        QTest::addColumn<QString>("strChoice");
        QTest::addColumn<bool>("bClosed");
        QTest::newRow("save anyway") << "save" << true;
        QTest::newRow("do not save") << "do not save" << false;
        QTest::newRow("details, save later") << "details" << false;
    }

    // The user's choice not to save is no failed save: the database stays
    // open and no error box follows.
    void closeAfterInconsistentCheck()
    {
        QFETCH(QString, strChoice);
        QFETCH(bool, bClosed);
        OrganizationDB* pDB = databaseToSave(true);
        ModalDriver aDriver;
        answerQuestion(&aDriver, strChoice);
        // Yes to the closing prompt asks for a save, and that save brings up the question.
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        QCOMPARE(pDB->handleDirtyThings(), bClosed);
        QCOMPARE(aDriver.strListShown, QStringList{"DlgSaveInconsistentQuery"});
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Closing Database"));
        // Tells a save the user turned down from one that failed: false after "save anyway", true
        // in the two other rows.
        QCOMPARE(pDB->isSaveDeclined(), !bClosed);
        QVERIFY(!pDB->isClosing());
        // Only the details row has a report; it is closed while its database still exists, before
        // cleanup().
        if (DlgBugReport* pReport = pDB->getBugReportIfAny())
            pReport->close();
    }

    void saveWithoutQuestion_data()
    {
        QTest::addColumn<bool>("bIdenticalPersons");
        QTest::addColumn<bool>("bCheckOnSaving");
        // The check runs here, but the database has only a warning, which raises no question.
        QTest::newRow("nothing found") << false << true;
        QTest::newRow("check switched off") << true << false;
    }

    void saveWithoutQuestion()
    {
        QFETCH(bool, bIdenticalPersons);
        QFETCH(bool, bCheckOnSaving);
        OrganizationDB* pDB = databaseToSave(bIdenticalPersons);
        // Only errors make the automatic check look at warnings too.
        CheckFaults::personWithoutDepartment(pDB);
        MySettings().setCheckOrgaDBOnSaving(bCheckOnSaving);
        ModalDriver aDriver;
        QVERIFY(pDB->save(false));
        QVERIFY(aDriver.strListShown.isEmpty());
        QVERIFY(QFile::exists(strDir + QStringLiteral("/org.xml")));
    }

    void saveAsAbandonedByTheQuestion()
    {
        OrganizationDB* pDB = databaseToSave(true);
        const QString strOldPath = pDB->getPath(false, true);
        const bool bWasDirty = pDB->isDirty();
        const QString strTarget = strDir + QStringLiteral("/copy.xml");
        ModalDriver aDriver;
        // The handlers are queued in the order of the dialogs: first the file choice, then the
        // question.
        aDriver.queue([strTarget](QDialog* pShown) {
            auto* pSave = qobject_cast<DlgSaveXMLDatabase*>(pShown);
            QVERIFY(pSave);
            pSave->setFileName(strTarget);
            pSave->accept();
        });
        answerQuestion(&aDriver, "do not save");
        QVERIFY(!pDB->saveAs(INTF_XML, false));
        QCOMPARE(aDriver.strListShown, (QStringList{"DlgSaveXMLDatabase", "DlgSaveInconsistentQuery"}));
        QVERIFY(!QFile::exists(strTarget));
        // Had the path moved to copy.xml, the next plain save would write there.
        QCOMPARE(pDB->getPath(false, true), strOldPath);
        QCOMPARE(pDB->getInterfaceType(), INTF_XML);
        QCOMPARE(pDB->isDirty(), bWasDirty);
        QVERIFY(pDB->isNew());
    }

    void checkAfterLoading_data()
    {
        QTest::addColumn<int>("iMorePersons");
        QTest::addColumn<bool>("bIdenticalPersons");
        QTest::addColumn<bool>("bCheckOnLoading");
        // 0 means that no prompt is expected and none is queued.
        QTest::addColumn<int>("eBigAnswer");
        QTest::addColumn<QString>("strDialogAction");
        QTest::addColumn<bool>("bAsked");
        QTest::addColumn<QStringList>("strListShown");
        QTest::addColumn<bool>("bReport");
        const QStringList strListCheck{"DlgCheckDatabase"};
        QTest::newRow("nothing found") << 0 << false << true << 0 << "" << false << QStringList() << false;
        QTest::newRow("found, dialog closed") << 0 << true << true << 0 << "close" << false << strListCheck << false;
        QTest::newRow("found, details") << 0 << true << true << 0 << "details" << false << strListCheck << true;
        QTest::newRow("found, check switched off") << 0 << true << false << 0 << "" << false << QStringList() << false;
        // 1 + 4999 = 5000 persons is still within the limit, so nobody is asked.
        QTest::newRow("5000 persons: not asked") << 4999 << false << true << 0 << "" << false << QStringList() << false;
        // Ann Smith exists twice here, yet no dialog is expected: No skips the check altogether.
        QTest::newRow("5001 persons: asked, No")
            << 5000 << true << true << int(QMessageBox::No) << "" << true << QStringList() << false;
        // 1 + 4999 + 1 = 5001 persons is the first count that asks. After Yes the check finds the
        // second Ann Smith.
        QTest::newRow("5001 persons: asked, Yes")
            << 4999 << true << true << int(QMessageBox::Yes) << "close" << true << strListCheck << false;
    }

    void checkAfterLoading()
    {
        QFETCH(int, iMorePersons);
        QFETCH(bool, bIdenticalPersons);
        QFETCH(bool, bCheckOnLoading);
        QFETCH(int, eBigAnswer);
        QFETCH(QString, strDialogAction);
        QFETCH(bool, bAsked);
        QFETCH(QStringList, strListShown);
        QFETCH(bool, bReport);
        const QString strFile = fileToLoad(iMorePersons, bIdenticalPersons);
        QVERIFY(!strFile.isEmpty());
        MySettings().setCheckOrgaDBOnLoading(bCheckOnLoading);

        AppWin aWindow;
        // The check after loading needs a main window. The old pointer is put back at the end,
        // since aWindow dies with this function.
        AppWin* pOldAppWin = pAppWin;
        pAppWin = &aWindow;
        if (eBigAnswer)
            TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(eBigAnswer));
        ModalDriver aDriver;
        // For "close" no handler is queued; the dialog is still expected in strListShown, but
        // without a bug report.
        if (strDialogAction == "details")
            aDriver.queue([](QDialog* pShown) {
                qobject_cast<DlgCheckDatabase*>(pShown)->getDetailsButton()->click();
            });
        Databases aDatabases;
        OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
        // Loading went on whatever the check found.
        QVERIFY(pLoaded);
        QVERIFY(pLoaded->isValid());
        // The 1 is the Ann Smith of the consistent database. For "found, dialog closed" this gives
        // 1 + 0 + 1 = 2.
        const int iPersons = 1 + iMorePersons + (bIdenticalPersons ? 1 : 0);
        QCOMPARE(pLoaded->getPersons().count(), iPersons);
        QCOMPARE(aDriver.strListShown, strListShown);
        QCOMPARE(TestSupport::prompts().count(), bAsked ? 1 : 0);
        if (bAsked)
        {
            const PromptRecord aRecord = TestSupport::prompts().last();
            QCOMPARE(aRecord.eKind, PromptRecord::PK_QUESTION);
            QCOMPARE(aRecord.strTitle, QStringLiteral("Checking Database on Load"));
            QCOMPARE(aRecord.strText,
                     QStringLiteral("Checking databases after they have been loaded is enabled. But this database is "
                                    "relatively big.\n\nShall it be checked now? - This may take several minutes."));
            QCOMPARE(aRecord.eButtons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(aRecord.eDefaultButton, QMessageBox::No);
        }
        QCOMPARE(pLoaded->getBugReportIfAny() != nullptr, bReport);
        pLoaded->close(true);
        // Deletions are flushed while pAppWin still points to a live window, before the old
        // pointer returns.
        CheckFixture::flushDeletions();
        pAppWin = pOldAppWin;
    }

    void noCheckAfterLoadingWithoutMainWindow()
    {
        // The file holds the second Ann Smith that opens the dialog in checkAfterLoading(); the
        // difference is that pAppWin is not set here.
        const QString strFile = fileToLoad(0, true);
        ModalDriver aDriver;
        Databases aDatabases;
        OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pLoaded);
        QVERIFY(aDriver.strListShown.isEmpty());
        pLoaded->close(true);
        CheckFixture::flushDeletions();
    }
};
