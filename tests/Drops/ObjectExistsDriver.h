#pragma once
// Answers the "object exists" notices of a test: each DlgObjectExists that
// comes up modally gets the next queued tick of its confirm-all box (none:
// unticked) and is closed with OK, so that no test can hang on it.

#include "Dialogs/DlgObjectExists.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QTimer>

class ObjectExistsDriver : public QObject
{
public:
    ObjectExistsDriver()
    {
        aTimer.setInterval(5);
        connect(&aTimer, &QTimer::timeout, this, &ObjectExistsDriver::poll);
        aTimer.start();
    }

    void queueConfirmAll(bool bTick) { queueTicks.enqueue(bTick); }

    // What each notice showed: window title and message.
    QStringList strListTitles;
    QStringList strListTexts;

private:
    void poll()
    {
        auto* pDialog = qobject_cast<DlgObjectExists*>(QApplication::activeModalWidget());
        if (!pDialog || pDialog->property("answered").toBool())
            return;
        pDialog->setProperty("answered", true);
        strListTitles.append(pDialog->windowTitle());
        strListTexts.append(pDialog->getMessageLabel()->text());
        pDialog->getConfirmAllBox()->setChecked(!queueTicks.isEmpty() && queueTicks.dequeue());
        pDialog->getOKButton()->click();
    }

    QTimer aTimer;
    QQueue<bool> queueTicks;
};
