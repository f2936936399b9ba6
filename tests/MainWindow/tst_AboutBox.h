#pragma once
// The about box.

#include "MainWindowFixture.h"

#include "Dialogs/AboutBox.h"
#include "ModalDriver.h"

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
        QVERIFY(strText.startsWith(QStringLiteral("Tarvik Quillmont<br>Version 7, 32 Bit - BETA<br>Revision ")));
        QVERIFY(strText.contains(QStringLiteral(" - Build 763")));
        QVERIFY(strText.contains(QStringLiteral("<br>- Logging is done with log4cxx open source project.")));
        QPushButton* pQtLogo = nullptr;
        for (QPushButton* pButton : aBox.findChildren<QPushButton*>())
            if (pButton->text().isEmpty())
                pQtLogo = pButton;
        QVERIFY(pQtLogo);
        QVERIFY(!pQtLogo->icon().pixmap(70, 70).isNull());
    }

    void withoutOrganisationName()
    {
        QCoreApplication::setOrganizationName(QString());
        const QString strText = AboutBox::getAboutText();
        AboutBox aBox(nullptr);
        const QString strTitle = aBox.windowTitle();
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
        QVERIFY(strText.startsWith(QStringLiteral("Quillmont<br>")));
        QCOMPARE(strTitle, QStringLiteral("About  Quillmont"));
    }

    void okEndsWithTheOkValue()
    {
        MainWindowFixture f;
        ModalDriver aDriver;
        int iResult = -1;
        aDriver.queue([&iResult](AboutBox* pBox) {
            for (QPushButton* pButton : pBox->findChildren<QPushButton*>())
                if (pButton->text() == QLatin1String("&OK"))
                    pButton->click();
            iResult = pBox->result();
        });
        f.window()->getAction(AppWin::AA_HELP_ABOUT)->trigger();
        QCOMPARE(aDriver.countOf<AboutBox>(), 1);
        QCOMPARE(iResult, static_cast<int>(QMessageBox::Ok));
    }
};
