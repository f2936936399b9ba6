#pragma once
// Answers the modal dialogs of a test (any QDialog, custom or the toolkit's
// own) from a timer, in the order they come up.
//
// An answer is a function of the dialog; the class it takes decides which
// dialogs it answers: one taking QWidget* (or QDialog*) answers whatever
// comes up next, one taking DlgUnknownObject* only the next unknown-name
// question. A dialog gets the earliest queued answer that fits it, else the
// default set for its class, else it is rejected; a dialog still up long
// after its answer ran is rejected too, so that no test can hang on it.
//
// What came up is recorded: class, window title, and the texts that the
// recorders set for its class pick out (see DialogAnswers.h for the
// program's own dialogs).

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace ModalDriverDetail
{
// The class that an answer or recorder takes, from its first parameter.
template <class F>
struct FirstArgument : FirstArgument<decltype(&F::operator())>
{
};
template <class R, class C, class A>
struct FirstArgument<R (C::*)(A) const>
{
    using Type = std::remove_pointer_t<A>;
};
template <class R, class C, class A>
struct FirstArgument<R (C::*)(A)>
{
    using Type = std::remove_pointer_t<A>;
};
template <class R, class A>
struct FirstArgument<R (*)(A)>
{
    using Type = std::remove_pointer_t<A>;
};
template <class F>
using DialogOf = typename FirstArgument<std::decay_t<F>>::Type;
} // namespace ModalDriverDetail

class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget*)>;
    template <class T>
    using ActionFor = std::function<void(T*)>;

    ModalDriver()
    {
        aClock.start();
        aTimer.setInterval(5);
        connect(&aTimer, &QTimer::timeout, this, &ModalDriver::poll);
        aTimer.start();
    }

    // The answer for the next dialog of the class the function takes.
    template <class F>
    void queue(F fnAnswer)
    {
        aListQueued.append(erase(std::move(fnAnswer)));
    }
    // The answer for every dialog of that class that nothing queued fits;
    // a later default for the same class replaces the earlier one.
    template <class F>
    void setDefault(F fnAnswer)
    {
        Answer aAnswer = erase(std::move(fnAnswer));
        for (Answer& rDefault : aListDefaults)
            if (rDefault.pClass == aAnswer.pClass)
            {
                rDefault = aAnswer;
                return;
            }
        aListDefaults.append(aAnswer);
    }
    // Records a text of every dialog of that class that comes up (the
    // function takes the dialog and returns a QString); a class may have
    // several, read back by their order with textsOf.
    template <class F>
    void record(F fnRecorder)
    {
        using T = ModalDriverDetail::DialogOf<F>;
        aListRecorders.append(
            {&T::staticMetaObject, [fnRecorder](QWidget* pWidget) { return fnRecorder(static_cast<T*>(pWidget)); }});
    }
    // Queued answers that no dialog took yet.
    int pending() const { return aListQueued.count(); }

    // Every dialog answered, in order: window titles and class names.
    QStringList strListTitles;
    QStringList strListShown;

    template <class T>
    QStringList titlesOf() const
    {
        QStringList strList;
        for (const Shown& rShown : aListShown)
            if (rShown.pClass->inherits(&T::staticMetaObject))
                strList.append(rShown.strTitle);
        return strList;
    }
    template <class T>
    int countOf() const
    {
        return titlesOf<T>().count();
    }
    // The iText-th recorded text (in the order of the recorders of T) of
    // each dialog of class T that came up.
    template <class T>
    QStringList textsOf(int iText = 0) const
    {
        QStringList strList;
        for (const Shown& rShown : aListShown)
            if (rShown.pClass->inherits(&T::staticMetaObject) && iText < rShown.strListTexts.count())
                strList.append(rShown.strListTexts.at(iText));
        return strList;
    }
    void clearRecords()
    {
        aListShown.clear();
        strListTitles.clear();
        strListShown.clear();
    }

protected:
    // A dialog that is shown again (exec twice) is a new question.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Hide)
        {
            pWatched->setProperty("qmModalDriverAnsweredAt", QVariant());
            pWatched->removeEventFilter(this);
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    struct Answer
    {
        const QMetaObject* pClass = nullptr;
        Action fnAction;
    };
    struct Recorder
    {
        const QMetaObject* pClass = nullptr;
        std::function<QString(QWidget*)> fnRecord;
    };
    struct Shown
    {
        const QMetaObject* pClass = nullptr;
        QString strTitle;
        QStringList strListTexts;
    };

    template <class F>
    static Answer erase(F fnAnswer)
    {
        using T = ModalDriverDetail::DialogOf<F>;
        return {&T::staticMetaObject, [fnAnswer](QWidget* pWidget) { fnAnswer(static_cast<T*>(pWidget)); }};
    }

    static void reject(QWidget* pWidget)
    {
        if (!QMetaObject::invokeMethod(pWidget, "reject"))
            pWidget->close();
    }

    // The earliest queued answer that fits, else the default, else none.
    Action take(const QMetaObject* pClass)
    {
        for (int i = 0; i < aListQueued.count(); ++i)
            if (pClass->inherits(aListQueued.at(i).pClass))
                return aListQueued.takeAt(i).fnAction;
        for (const Answer& rDefault : qAsConst(aListDefaults))
            if (pClass->inherits(rDefault.pClass))
                return rDefault.fnAction;
        return Action();
    }

    void poll()
    {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal)
            return;
        // A dialog answered before stays marked, also while a dialog that
        // it brought up is on top of it.
        const QVariant aAnsweredAt = pModal->property("qmModalDriverAnsweredAt");
        if (aAnsweredAt.isValid())
        {
            if (aClock.elapsed() - aAnsweredAt.toLongLong() > 3000)
                reject(pModal);
            return;
        }
        pModal->setProperty("qmModalDriverAnsweredAt", aClock.elapsed());
        pModal->installEventFilter(this);
        const QMetaObject* pClass = pModal->metaObject();
        Shown aShown{pClass, pModal->windowTitle(), QStringList()};
        for (const Recorder& rRecorder : qAsConst(aListRecorders))
            if (pClass->inherits(rRecorder.pClass))
                aShown.strListTexts.append(rRecorder.fnRecord(pModal));
        aListShown.append(aShown);
        strListTitles.append(aShown.strTitle);
        strListShown.append(QString::fromLatin1(pClass->className()));
        const Action fnAction = take(pClass);
        if (fnAction)
            fnAction(pModal);
        else
            reject(pModal);
    }

    QTimer aTimer;
    QElapsedTimer aClock;
    QList<Answer> aListQueued;
    QList<Answer> aListDefaults;
    QList<Recorder> aListRecorders;
    QList<Shown> aListShown;
};

Q_DECLARE_METATYPE(ModalDriver::Action)
