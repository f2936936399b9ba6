/*
 * Checks the about box in three ways: its fixed texts and layout, its texts when the application
 * has no organisation name, and the value it ends with when opened from the Help menu. The first
 * two build the box directly without a parent and never run it. The last goes through a main
 * window and its about action, with a queued handler pressing the button while the box is open.
 */
#pragma once
// The about box.

#include "MainWindowFixture.h"

#include "Dialogs/AboutBox.h"
#include "ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void contents()
    {
        AboutBox aBox(nullptr);
        QCOMPARE(aBox.windowTitle(), QStringLiteral("About Tarvik Quillmont"));
        QCOMPARE(aBox.size(), QSize(560, 380));
        const QString strText = AboutBox::getAboutText();
        // The word size of the running build.
        QVERIFY(strText.startsWith(QStringLiteral("Tarvik Quillmont<br>Version 7, %1 Bit - BETA<br>Revision ")
                                       .arg(QSysInfo::WordSize)));
        QVERIFY(strText.contains(QStringLiteral(" - Build 763")));
        QVERIFY(strText.contains(QStringLiteral("<br>- Logging is done with log4cxx open source project.")));
        // The logo button is known by its empty text. Were there several such buttons, the last
        // one found would be checked.
        QPushButton* pQtLogo = nullptr;
        for (QPushButton* pButton : aBox.findChildren<QPushButton*>())
            if (pButton->text().isEmpty())
                pQtLogo = pButton;
        QVERIFY(pQtLogo);
        QVERIFY(!pQtLogo->icon().pixmap(70, 70).isNull());
        // "Created using:" whole, the logo beside it.
        QLabel* pCreatedUsing = nullptr;
        for (QLabel* pLabel : aBox.findChildren<QLabel*>())
            if (pLabel->text() == QLatin1String("Created using:"))
                pCreatedUsing = pLabel;
        QVERIFY(pCreatedUsing);
        // A label narrower than its size hint would cut its text off, which comparing the text
        // alone cannot show.
        QVERIFY(pCreatedUsing->width() >= pCreatedUsing->sizeHint().width());
        QVERIFY(!pCreatedUsing->geometry().intersects(pQtLogo->geometry()));
        QVERIFY(pQtLogo->geometry().right() < aBox.width());
    }

    void withoutOrganisationName()
    {
        // The name is global to the process, so it is put back before the first check: a failing
        // QVERIFY leaves the method at once, and later tests would run without the name.
        QCoreApplication::setOrganizationName(QString());
        const QString strText = AboutBox::getAboutText();
        AboutBox aBox(nullptr);
        const QString strTitle = aBox.windowTitle();
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
        QVERIFY(strText.startsWith(QStringLiteral("Quillmont<br>")));
        // The two blanks belong to the expected title: the empty name leaves the blank on either
        // side of it standing.
        QCOMPARE(strTitle, QStringLiteral("About  Quillmont"));
    }

    void okEndsWithTheOkValue()
    {
        MainWindowFixture f;
        ModalDriver aDriver;
        // No dialog gives -1, so a handler that never ran cannot pass for a result.
        int iResult = -1;
        aDriver.queue([&iResult](AboutBox* pBox) {
            for (QPushButton* pButton : pBox->findChildren<QPushButton*>())
                if (pButton->text() == QLatin1String("&OK"))
                    pButton->click();
            iResult = pBox->result();
        });
        f.window()->getAction(AppWin::AA_HELP_ABOUT)->trigger();
        QCOMPARE(aDriver.countOf<AboutBox>(), 1);
        // QMessageBox::Ok is 1024, not the 1 of QDialog::Accepted, so a plain accept() behind the
        // button would fail here.
        QCOMPARE(iResult, static_cast<int>(QMessageBox::Ok));
    }
};
