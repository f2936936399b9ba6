#pragma once
// Answers the custom dialogs that a test brings up modally: each one that
// comes up gets the next queued action once; without one it is rejected, so
// that no test can hang on it. Records the class of each dialog it met.

#include <QApplication>
#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <QTimer>

#include <functional>

class ModalDialogDriver : public QObject
{
public:
    using Action = std::function<void(QDialog*)>;

    ModalDialogDriver()
    {
        aTimer.setInterval(5);
        connect(&aTimer, &QTimer::timeout, this, &ModalDialogDriver::poll);
        aTimer.start();
    }

    void queue(const Action& fnAction) { queueActions.enqueue(fnAction); }
    // What came up, by class name, in order.
    QStringList strListShown;

private:
    void poll()
    {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pDialog || pDialog->property("answered").toBool())
            return;
        pDialog->setProperty("answered", true);
        strListShown.append(QString::fromLatin1(pDialog->metaObject()->className()));
        const Action fnAction = queueActions.isEmpty() ? Action() : queueActions.dequeue();
        if (fnAction)
            fnAction(pDialog);
        else
            pDialog->reject();
    }

    QTimer aTimer;
    QQueue<Action> queueActions;
};
