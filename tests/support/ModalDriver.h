#pragma once
// Answers the modal dialogs of a test (any QDialog, custom or the toolkit's
// own) in the order they come up: each gets the next queued action; one
// without an action is rejected, and a dialog that is still up long after
// its action ran is rejected too, so that no test can hang on it.

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaType>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget*)>;

    ModalDriver()
    {
        aTimer.setInterval(5);
        connect(&aTimer, &QTimer::timeout, this, &ModalDriver::poll);
        aTimer.start();
    }

    void queue(const Action& fnAction) { queueActions.enqueue(fnAction); }
    int pending() const { return queueActions.count(); }
    // The window titles of the dialogs answered, in order.
    QStringList strListTitles;

private:
    void poll()
    {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal)
            return;
        if (pModal == pAnswered)
        {
            if (aSinceAnswered.elapsed() > 3000)
                QMetaObject::invokeMethod(pModal, "reject");
            return;
        }
        pAnswered = pModal;
        aSinceAnswered.start();
        strListTitles.append(pModal->windowTitle());
        const Action fnAction = queueActions.isEmpty() ? Action() : queueActions.dequeue();
        if (fnAction)
            fnAction(pModal);
        else
            QMetaObject::invokeMethod(pModal, "reject");
    }

    QTimer aTimer;
    QQueue<Action> queueActions;
    QPointer<QWidget> pAnswered;
    QElapsedTimer aSinceAnswered;
};

Q_DECLARE_METATYPE(ModalDriver::Action)
