#pragma once
// Answers the paste questions of a test: the relations question
// (DlgAskWhatToPaste), the name question (DlgPastingExistingObject) and the
// short-name question (DlgIdenticalShortNames). Each dialog that comes up
// modally gets the next action queued for its kind, else the default action
// of its kind; without one it is closed as the user would close it (cancel,
// do not insert), so that no test can hang on it. What each dialog showed
// is recorded.

#include "Dialogs/DlgAskWhatToPaste.h"
#include "Dialogs/DlgIdenticalShortNames.h"
#include "Dialogs/DlgPastingExistingObject.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QTest>
#include <QTimer>

#include <functional>

class PasteDialogDriver : public QObject
{
public:
    using AskAction = std::function<void(DlgAskWhatToPaste*)>;
    using NameAction = std::function<void(DlgPastingExistingObject*)>;
    using ShortNamesAction = std::function<void(DlgIdenticalShortNames*)>;

    PasteDialogDriver()
    {
        aTimer.setInterval(5);
        connect(&aTimer, &QTimer::timeout, this, &PasteDialogDriver::poll);
        aTimer.start();
    }

    // ---- the relations question ----
    void queueAsk(const AskAction& fnAction) { queueAskActions.enqueue(fnAction); }
    // OK with exactly these boxes checked.
    static AskAction okWith(const QList<DlgAskWhatToPaste::PASTE_BOX>& aListChecked)
    {
        return [aListChecked](DlgAskWhatToPaste* pDialog) {
            for (int i = 0; i < DlgAskWhatToPaste::PB_COUNT; ++i)
                pDialog->getCheckBox(DlgAskWhatToPaste::PASTE_BOX(i))
                    ->setChecked(aListChecked.contains(DlgAskWhatToPaste::PASTE_BOX(i)));
            pDialog->getOKButton()->click();
        };
    }
    static AskAction okAsShown()
    {
        return [](DlgAskWhatToPaste* pDialog) { pDialog->getOKButton()->click(); };
    }
    static AskAction cancel()
    {
        return [](DlgAskWhatToPaste* pDialog) { pDialog->getCancelButton()->click(); };
    }
    AskAction fnDefaultAsk;

    // ---- the name question ----
    void queueName(const NameAction& fnAction) { queueNameActions.enqueue(fnAction); }
    // Types the name (as a user would, so that Insert follows) and inserts.
    static NameAction insertAs(const QString& strName)
    {
        return [strName](DlgPastingExistingObject* pDialog) {
            pDialog->getNameEdit()->selectAll();
            QTest::keyClicks(pDialog->getNameEdit(), strName);
            clickInsert(pDialog);
        };
    }
    // Inserts under the shown name followed by the suffix.
    static NameAction insertWithSuffix(const QString& strSuffix)
    {
        return [strSuffix](DlgPastingExistingObject* pDialog) {
            pDialog->getNameEdit()->end(false);
            QTest::keyClicks(pDialog->getNameEdit(), strSuffix);
            clickInsert(pDialog);
        };
    }
    // A disabled Insert does nothing: the dialog is then closed, so that
    // the test goes on (and fails on what it expects).
    static void clickInsert(DlgPastingExistingObject* pDialog)
    {
        pDialog->getInsertButton()->click();
        if (pDialog->isVisible())
            pDialog->reject();
    }
    static NameAction doNotInsert()
    {
        return [](DlgPastingExistingObject* pDialog) { pDialog->getDoNotInsertButton()->click(); };
    }
    NameAction fnDefaultName;

    // ---- the short-name question ----
    void queueShortNames(const ShortNamesAction& fnAction) { queueShortNameActions.enqueue(fnAction); }
    static ShortNamesAction okWithShortNames(const QString& strText)
    {
        return [strText](DlgIdenticalShortNames* pDialog) {
            if (!strText.isNull())
                pDialog->getShortNamesEdit()->setText(strText);
            pDialog->getOKButton()->click();
        };
    }
    static ShortNamesAction cancelShortNames()
    {
        return [](DlgIdenticalShortNames* pDialog) { pDialog->getCancelButton()->click(); };
    }

    // What came up: the relations questions' titles, the names the name
    // question proposed, the short-name questions' messages and fields.
    QStringList strListAskTitles;
    QStringList strListProposedNames;
    QStringList strListShortNameMessages;
    QStringList strListShortNameFields;
    int count() const
    {
        return strListAskTitles.count() + strListProposedNames.count() + strListShortNameMessages.count();
    }
    void clearRecords()
    {
        strListAskTitles.clear();
        strListProposedNames.clear();
        strListShortNameMessages.clear();
        strListShortNameFields.clear();
    }

private:
    template <typename T>
    static bool takeOver(T* pDialog)
    {
        if (!pDialog || pDialog->property("answered").toBool())
            return false;
        pDialog->setProperty("answered", true);
        return true;
    }
    template <typename F>
    static F next(QQueue<F>* pQueue, const F& fnDefault)
    {
        return pQueue->isEmpty() ? fnDefault : pQueue->dequeue();
    }

    void poll()
    {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pAsk = qobject_cast<DlgAskWhatToPaste*>(pModal))
        {
            if (!takeOver(pAsk))
                return;
            strListAskTitles.append(pAsk->windowTitle());
            const AskAction fnAction = next(&queueAskActions, fnDefaultAsk);
            fnAction ? fnAction(pAsk) : pAsk->reject();
        }
        else if (auto* pName = qobject_cast<DlgPastingExistingObject*>(pModal))
        {
            if (!takeOver(pName))
                return;
            strListProposedNames.append(pName->getName());
            const NameAction fnAction = next(&queueNameActions, fnDefaultName);
            fnAction ? fnAction(pName) : pName->reject();
        }
        else if (auto* pShort = qobject_cast<DlgIdenticalShortNames*>(pModal))
        {
            if (!takeOver(pShort))
                return;
            strListShortNameMessages.append(pShort->getMessageLabel()->text());
            strListShortNameFields.append(pShort->getShortNamesEdit()->text());
            const ShortNamesAction fnAction = next(&queueShortNameActions, ShortNamesAction());
            fnAction ? fnAction(pShort) : pShort->reject();
        }
    }

    QTimer aTimer;
    QQueue<AskAction> queueAskActions;
    QQueue<NameAction> queueNameActions;
    QQueue<ShortNamesAction> queueShortNameActions;
};
