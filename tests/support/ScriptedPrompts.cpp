/*
 * Plays back scripted answers to prompts, and logs each prompt before answering it. The queue
 * methods tag an answer with its kind, and a show method looks only at the head of the one shared
 * queue. A head of the right kind is taken off and returned; otherwise it stays there and the
 * prompt is answered as dismissed. Answers must therefore be queued in the order the prompts
 * appear, since one of the wrong kind holds back those behind it until its own kind of prompt
 * comes or clear() is called.
 */
#include "ScriptedPrompts.h"

#include <QtDebug>

ScriptedPrompts::ScriptedPrompts()
{
    Prompter::setBackend(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Another backend may have been set since, for example when a second instance is built before
    // the first is destroyed; that one must stay in place.
    if (Prompter::backend() == this)
        Prompter::setBackend(nullptr);
}

void ScriptedPrompts::queueButton(QMessageBox::StandardButton eButton, bool bChecked)
{
    Answer aAnswer;
    aAnswer.eType = Answer::BUTTON;
    aAnswer.eButton = eButton;
    aAnswer.bFlag = bChecked;
    queueAnswers.enqueue(aAnswer);
}

void ScriptedPrompts::queueButtonIndex(int iIndex)
{
    Answer aAnswer;
    aAnswer.eType = Answer::INDEX;
    aAnswer.iIndex = iIndex;
    queueAnswers.enqueue(aAnswer);
}

void ScriptedPrompts::queueText(const QString& strText, bool bAccepted)
{
    Answer aAnswer;
    aAnswer.eType = Answer::TEXT;
    aAnswer.strText = strText;
    aAnswer.bFlag = bAccepted;
    queueAnswers.enqueue(aAnswer);
}

void ScriptedPrompts::queueChoice(const QVariant& aValue, bool bAccepted)
{
    Answer aAnswer;
    aAnswer.eType = Answer::CHOICE;
    aAnswer.aValue = aValue;
    aAnswer.bFlag = bAccepted;
    queueAnswers.enqueue(aAnswer);
}

PromptRecord ScriptedPrompts::last() const
{
    // QList::last() must not be called on an empty list.
    return listRecords.isEmpty() ? PromptRecord() : listRecords.last();
}

void ScriptedPrompts::clear()
{
    queueAnswers.clear();
    listRecords.clear();
}

QMessageBox::StandardButton ScriptedPrompts::escapeButton(QMessageBox::StandardButtons eButtons)
{
    // The first match in this order wins: Yes|No|Cancel gives Cancel, Yes|No gives No.
    for (QMessageBox::StandardButton eButton : {QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::No,
                                                QMessageBox::NoToAll, QMessageBox::Close, QMessageBox::Ignore})
        if (eButtons.testFlag(eButton))
            return eButton;
    // Accepting buttons come last, so a box that has just Ok still gets an answer it offers.
    for (QMessageBox::StandardButton eButton : {QMessageBox::Ok, QMessageBox::Yes})
        if (eButtons.testFlag(eButton))
            return eButton;
    return QMessageBox::NoButton;
}

QMessageBox::StandardButton ScriptedPrompts::showMessage(QWidget*, const PromptRecord& rRecord, bool* pbChecked)
{
    listRecords << rRecord;
    if (!queueAnswers.isEmpty() && queueAnswers.head().eType == Answer::BUTTON)
    {
        const Answer aAnswer = queueAnswers.dequeue();
        if (pbChecked)
            *pbChecked = aAnswer.bFlag;
        return aAnswer.eButton;
    }
    // Reached with a non-empty queue only if the head is of another kind; it is reported but left
    // in the queue.
    if (!queueAnswers.isEmpty())
        qWarning("ScriptedPrompts: a message box met a queued answer of another kind: \"%s\"",
                 qPrintable(rRecord.strTitle));
    return escapeButton(rRecord.eButtons);
}

int ScriptedPrompts::showCustomButtons(QWidget*, const PromptRecord& rRecord, bool*)
{
    listRecords << rRecord;
    if (!queueAnswers.isEmpty() && queueAnswers.head().eType == Answer::INDEX)
        return queueAnswers.dequeue().iIndex;
    // No button was pressed; the checkbox result stays untouched here.
    return -1;
}

QString ScriptedPrompts::showInput(QWidget*, const PromptRecord& rRecord, bool* pbOk)
{
    listRecords << rRecord;
    if (!queueAnswers.isEmpty() && queueAnswers.head().eType == Answer::TEXT)
    {
        const Answer aAnswer = queueAnswers.dequeue();
        if (pbOk)
            *pbOk = aAnswer.bFlag;
        return aAnswer.strText;
    }
    if (pbOk)
        *pbOk = false;
    return QString();
}

QVariant ScriptedPrompts::showChooser(QWidget*, const PromptRecord& rRecord, bool* pbOk)
{
    listRecords << rRecord;
    *pbOk = false;
    if (!queueAnswers.isEmpty() && queueAnswers.head().eType == Answer::CHOICE)
    {
        const Answer aAnswer = queueAnswers.dequeue();
        *pbOk = aAnswer.bFlag;
        return aAnswer.aValue;
    }
    return QVariant();
}

bool ScriptedPrompts::openUrl(const PromptRecord& rRecord)
{
    listRecords << rRecord;
    return true;
}
