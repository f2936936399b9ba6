/*
 * Qt Test cases that send an AppWin a close event while something stands in its way, then remove
 * the obstacle and send it again. The obstacles are a cancelled save question, a cancelled debug
 * report and a sub-window that refuses. openTools() sets up what a close would destroy, and
 * toolsInPlace() tells whether it survived. startLogging() directs the log to a new file, where
 * the line "log4cxx finished" marks that the logger was shut down.
 */
#pragma once
// Closing the main window: refusals leave everything in place; an accepted
// close tears down in order.

#include "MainWindowFixture.h"
#include "ModalDriver.h"

#include "Dialogs/DlgSendDebugReport.h"
#include "DragAndDrop/DragListDlg.h"
#include "MySettings/SettingsKeys.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QCloseEvent>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

class TestAppWinShutDown : public QObject
{
    Q_OBJECT

    QString strLogFile;

    // The path is stored and synced before the logger starts, because initializeLog4cxxInterface()
    // is not handed the path itself.
    bool startLogging()
    {
        strLogFile = TestSupport::newEmptyDir(QStringLiteral("log")) + QStringLiteral("/test.log");
        QSettings aSettings;
        aSettings.beginGroup(SettingsKeys::GROUP_LOGGING);
        aSettings.setValue(SettingsKeys::TARGET_FILE, strLogFile);
        aSettings.endGroup();
        aSettings.sync();
        return initializeLog4cxxInterface("");
    }

    // A file that cannot be opened gives an empty string, which also passes a check that some text
    // is absent. The checks for text that must be present show that the log was really written.
    QString logText() const
    {
        QFile aFile(strLogFile);
        return aFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(aFile.readAll()) : QString();
    }

    // sendEvent() returns after the window has handled the event, so the event can live on the
    // stack and its accepted flag is the window's answer.
    static bool sendClose(AppWin* pWindow)
    {
        QCloseEvent aEvent;
        QCoreApplication::sendEvent(pWindow, &aEvent);
        return aEvent.isAccepted();
    }

    // The tools that an accepted close takes down.
    static void openTools(AppWin* pWindow, OrganizationDB* pOrgaDB)
    {
        pWindow->getPropertyBox(true);
        pWindow->createNewDragDropBoxInstance(pOrgaDB);
    }

    // Passing false asks for the property box without creating one; with true the check would
    // bring back the very box it looks for. bClosing must be false again after a refusal.
    static bool toolsInPlace(AppWin* pWindow)
    {
        return pWindow->getPropertyBox(false) && pWindow->getDragDropBoxes().count() == 1 && !pWindow->bClosing;
    }

private slots:
    void aDatabaseThatStaysOpenKeepsEverything()
    {
        MainWindowFixture f;
        QVERIFY(startLogging());
        AppWin* pWindow = f.window();
        // Errors logged by earlier tests would offer the debug report.
        pWindow->aSettings.setErrorReportingEnabled(false);
        pWindow->fileNew();
        QCOMPARE(pWindow->getDatabaseCount(), 1);
        openTools(pWindow, pWindow->getDatabases()->pCurrentOrgaDB);

        // The save question is answered with Cancel.
        TestSupport::prompts().clear();
        // Answers are queued before the event is sent, since the question is asked and answered
        // inside sendClose().
        TestSupport::prompts().queueButton(QMessageBox::Cancel);
        QVERIFY(!sendClose(pWindow));
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Closing Database"));
        QCOMPARE(pWindow->getDatabaseCount(), 1);
        QVERIFY(toolsInPlace(pWindow));
        QM_LOG_INFO("still logging");
        QVERIFY(!logText().contains(QStringLiteral("log4cxx finished")));

        // Not saving lets the close go through.
        TestSupport::prompts().queueButton(QMessageBox::No);
        QVERIFY(sendClose(pWindow));
        QCOMPARE(pWindow->getDatabaseCount(), 0);
        QVERIFY(!pWindow->getPropertyBox(false));
        QVERIFY(pWindow->getDragDropBoxes().isEmpty());
        QVERIFY(logText().contains(QStringLiteral("still logging")));
        QVERIFY(logText().contains(QStringLiteral("log4cxx finished")));
        QVERIFY(QSettings().contains(QStringLiteral("AppWin/windowState")));
    }

    void cancellingTheReportKeepsEverything()
    {
        MainWindowFixture f;
        QVERIFY(startLogging());
        AppWin* pWindow = f.window();
        // This database is not opened in the window, so no save question comes up and the prompt
        // count stays 0. It is destroyed before the fixture, but the accepted close has removed
        // the box that was given it by then.
        OrganizationDB aListed(nullptr, nullptr, false, false);
        openTools(pWindow, &aListed);
        QM_LOG_ERROR("an error for the report");

        TestSupport::prompts().clear();
        ModalDriver aDriver;
        aDriver.queue([](DlgSendDebugReport* pDialog) { pDialog->reject(); });
        QVERIFY(!sendClose(pWindow));
        QCOMPARE(aDriver.countOf<DlgSendDebugReport>(), 1);
        QCOMPARE(TestSupport::prompts().count(), 0);
        QVERIFY(toolsInPlace(pWindow));
        QM_LOG_INFO("logging goes on");
        QVERIFY(!logText().contains(QStringLiteral("log4cxx finished")));
        // Needs settings without this key at the start; the accepted close is what writes it.
        QVERIFY(!QSettings().contains(QStringLiteral("AppWin/windowState")));

        // "No" declines the report but lets the close go on, unlike reject(). The driver's count
        // runs on, so it is 2 afterwards.
        aDriver.queue([](DlgSendDebugReport* pDialog) { pDialog->getNoButton()->click(); });
        QVERIFY(sendClose(pWindow));
        QCOMPARE(aDriver.countOf<DlgSendDebugReport>(), 2);
        QVERIFY(!pWindow->getPropertyBox(false));
        QVERIFY(pWindow->getDragDropBoxes().isEmpty());
        QVERIFY(logText().contains(QStringLiteral("logging goes on")));
        QVERIFY(logText().contains(QStringLiteral("log4cxx finished")));
    }

    void aSubWindowThatStaysKeepsEverything()
    {
        MainWindowFixture f;
        QVERIFY(startLogging());
        AppWin* pWindow = f.window();
        pWindow->aSettings.setErrorReportingEnabled(false);
        OrganizationDB aListed(nullptr, nullptr, false, false);
        openTools(pWindow, &aListed);
        // A sub-window whose widget refuses to close.
        class Stubborn : public QWidget
        {
        protected:
            // QMdiSubWindow closes its widget first and stays when the widget ignores the event.
            void closeEvent(QCloseEvent* pEvent) override { pEvent->ignore(); }
        };
        QMdiSubWindow* pSubWindow = pWindow->getMdiArea()->addSubWindow(new Stubborn());
        pSubWindow->show();
        QVERIFY(!sendClose(pWindow));
        QVERIFY(toolsInPlace(pWindow));
        QVERIFY(!logText().contains(QStringLiteral("log4cxx finished")));
        // Deleting the sub-window takes its widget along without asking it, which removes the
        // obstacle.
        delete pSubWindow;
        QVERIFY(sendClose(pWindow));
    }
};
