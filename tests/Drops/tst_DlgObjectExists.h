/*
 * Checks the dialog through its accessors and, for the answers, in a real modal run. Texts and
 * geometry are compared with fixed values, so a change of layout has to be repeated here. Because
 * exec() blocks, the answer is posted beforehand and carried out by the dialog's own event loop.
 */
#pragma once
// The notice about an object that exists already: its texts and layout, its
// parent, and the confirm-all box read back after exec.

#include "AppWin/AppWin.h"
#include "Dialogs/DlgObjectExists.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestDlgObjectExists : public QObject
{
    Q_OBJECT

private slots:
    void textsAndLayout()
    {
        const QString strMessage = QStringLiteral("A person 'Ann Smith' already exists in database\n'Target'.");
        DlgObjectExists aDialog(nullptr, strMessage);
        QCOMPARE(aDialog.windowTitle(), QStringLiteral("Pasting an Object"));
        QCOMPARE(aDialog.size(), QSize(349, 151));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(aDialog.minimumSize(), aDialog.maximumSize());
        QCOMPARE(aDialog.getMessageLabel()->text(), strMessage);
        QVERIFY(aDialog.getMessageLabel()->wordWrap());
        QCOMPARE(aDialog.getMessageLabel()->geometry(), QRect(12, 11, 322, 71));
        QCOMPARE(aDialog.getOKButton()->text(), QStringLiteral("&OK"));
        QCOMPARE(aDialog.getOKButton()->geometry(), QRect(216, 85, 108, 23));
        QVERIFY(aDialog.getOKButton()->isDefault());
        QCOMPARE(aDialog.getConfirmAllBox()->text(),
                 QStringLiteral("&Confirm all messages for this insertion process"));
        QCOMPARE(aDialog.getConfirmAllBox()->geometry(), QRect(14, 125, 322, 20));
        QVERIFY(!aDialog.getConfirmAllBox()->isChecked());
        QVERIFY(!aDialog.isConfirmAllChecked());
        QVERIFY(!(aDialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    // Whatever parent is passed, the main window is the parent.
    void parentIsTheMainWindow()
    {
        AppWin* pOldAppWin = pAppWin;
        // The test needs a main window of its own, as the dialog takes its parent from the global
        // pAppWin.
        std::unique_ptr<AppWin> pWindow(new AppWin());
        pAppWin = pWindow.get();
        QWidget aOther;
        {
            // The inner scope ends the dialog while its parent still lives; a parent that went
            // first would try to delete this stack object.
            DlgObjectExists aDialog(&aOther, QStringLiteral("x"));
            QCOMPARE(aDialog.parentWidget(), static_cast<QWidget*>(pWindow.get()));
        }
        pAppWin = pOldAppWin;
    }

    void answers_data()
    {
        QTest::addColumn<bool>("bTick");
        QTest::addColumn<bool>("bEscape");
        QTest::addColumn<int>("iResult");

        QTest::newRow("OK") << false << false << int(QDialog::Accepted);
        QTest::newRow("OK, confirm all ticked") << true << false << int(QDialog::Accepted);
        // Closed without OK, the box still tells what the user ticked.
        QTest::newRow("Escape, confirm all ticked") << true << true << int(QDialog::Rejected);
    }
    void answers()
    {
        QFETCH(bool, bTick);
        QFETCH(bool, bEscape);
        QFETCH(int, iResult);
        DlgObjectExists aDialog(nullptr, QStringLiteral("x"));
        // Queued before exec(), it fires once the modal loop runs. With the dialog as context, the
        // timer is dropped if the dialog goes first.
        QTimer::singleShot(0, &aDialog, [&aDialog, bTick, bEscape]() {
            // The box is set before the dialog closes, so both ways of closing start from the same
            // tick.
            aDialog.getConfirmAllBox()->setChecked(bTick);
            if (bEscape)
                QTest::keyClick(&aDialog, Qt::Key_Escape);
            else
                aDialog.getOKButton()->click();
        });
        QCOMPARE(aDialog.exec(), iResult);
        // exec() only hides the dialog; the object lives on here, so the box can still be read.
        QCOMPARE(aDialog.isConfirmAllChecked(), bTick);
    }
};
