#pragma once
// The start-up picture stays above the main window, but never above a
// question: a modal dialog shown while it is up hides it, so that the
// question (the check of a big database on loading) can be seen and
// answered.

#include "Dialogs/MySplashScreen.h"
#include "ModalDriver.h"

#include <QMessageBox>
#include <QPointer>
#include <QtTest>

class TestSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void aQuestionIsNeverHiddenBehindTheSplash_data()
    {
        QTest::addColumn<bool>("bMessageBox");
        QTest::newRow("a question box") << true;
        QTest::newRow("a dialog of the program") << false;
    }

    void aQuestionIsNeverHiddenBehindTheSplash()
    {
        QFETCH(bool, bMessageBox);
        QPointer<MySplashScreen> pSplash = new MySplashScreen(nullptr);
        pSplash->show();
        QVERIFY(QTest::qWaitForWindowExposed(pSplash));
        bool bSplashVisibleWithTheQuestion = true;
        bool bQuestionVisible = false;
        ModalDriver aDriver;
        aDriver.queue([&](QWidget* pDialog) {
            bQuestionVisible = pDialog->isVisible();
            bSplashVisibleWithTheQuestion = pSplash && pSplash->isVisible();
            static_cast<QDialog*>(pDialog)->reject();
        });
        if (bMessageBox)
        {
            QMessageBox aBox(QMessageBox::Question, QStringLiteral("Checking Database on Load"),
                             QStringLiteral("Check it?"), QMessageBox::Yes | QMessageBox::No);
            aBox.exec();
        }
        else
        {
            QDialog aDialog;
            aDialog.setWindowTitle(QStringLiteral("Missing Objects"));
            aDialog.exec();
        }
        QCOMPARE(aDriver.strListTitles.count(), 1);
        QVERIFY(bQuestionVisible);
        QVERIFY(!bSplashVisibleWithTheQuestion);
        // Still there for the end of the start, which closes it.
        QVERIFY(pSplash);
        pSplash->close();
        QTRY_VERIFY(!pSplash);
    }

    // A window that asks nothing (the main window) leaves it up.
    void aPlainWindowLeavesTheSplashUp()
    {
        QPointer<MySplashScreen> pSplash = new MySplashScreen(nullptr);
        pSplash->show();
        QVERIFY(QTest::qWaitForWindowExposed(pSplash));
        QWidget aWindow;
        aWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&aWindow));
        QVERIFY(pSplash->isVisible());
        pSplash->close();
        QTRY_VERIFY(!pSplash);
    }
};
