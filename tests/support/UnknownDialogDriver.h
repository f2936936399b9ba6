#pragma once
// Answers the unknown-name questions of a test: each DlgUnknownObject that
// comes up modally gets the next queued action; without one it is
// cancelled, so that no test can hang on it.

#include "Dialogs/DlgUnknownObject.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QTimer>

#include <functional>

class UnknownDialogDriver : public QObject
{
public:
    using Action = std::function<void(DlgUnknownObject*)>;

    UnknownDialogDriver()
    {
        aTimer.setInterval(5);
        connect(&aTimer, &QTimer::timeout, this, &UnknownDialogDriver::poll);
        aTimer.start();
    }

    void queue(const Action& fnAction) { queueActions.enqueue(fnAction); }
    // OK, creating the item under the shown (or here typed) first field.
    void queueOk(bool bGenerate = false, const QString& strFirstField = QString())
    {
        queue([bGenerate, strFirstField](DlgUnknownObject* pDialog) {
            if (!strFirstField.isNull())
                pDialog->getEdit(0)->setText(strFirstField);
            pDialog->getGenerateBox()->setChecked(bGenerate);
            pDialog->getOKButton()->click();
        });
    }
    void queueCancel()
    {
        queue([](DlgUnknownObject* pDialog) { pDialog->getCancelButton()->click(); });
    }

    // What each question showed: window title and its first field.
    QStringList strListTitles;
    QStringList strListFirstFields;

private:
    void poll()
    {
        auto* pDialog = qobject_cast<DlgUnknownObject*>(QApplication::activeModalWidget());
        if (!pDialog || pDialog->property("answered").toBool())
            return;
        pDialog->setProperty("answered", true);
        strListTitles.append(pDialog->windowTitle());
        strListFirstFields.append(pDialog->getEdit(0)->text());
        const Action fnAction = queueActions.isEmpty() ? Action() : queueActions.dequeue();
        if (fnAction)
            fnAction(pDialog);
        else
            pDialog->reject();
    }

    QTimer aTimer;
    QQueue<Action> queueActions;
};
