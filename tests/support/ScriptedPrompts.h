#pragma once
// A prompt backend for tests: answers come from a queue filled in advance,
// and every prompt is recorded (kind, title, text, buttons). A prompt with
// no queued answer is answered as if the user closed it: Cancel (or the
// box's escape button) for message boxes, not accepted for inputs.

#include "Prompt/Prompter.h"

#include <QList>
#include <QQueue>
#include <QVariant>

class ScriptedPrompts : public PromptBackend
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Queue the answer of the next message box.
    void queueButton(QMessageBox::StandardButton eButton, bool bChecked = false);
    // Queue the index pressed in the next custom-button box.
    void queueButtonIndex(int iIndex);
    // Queue the answer of the next text input or item choice.
    void queueText(const QString& strText, bool bAccepted = true);
    // Queue the answer of the next chooser: a path (QString), QColor or
    // QFont; bAccepted false answers as cancelled.
    void queueChoice(const QVariant& aValue, bool bAccepted = true);

    const QList<PromptRecord>& records() const { return listRecords; }
    // The last prompt shown; an empty record when none was.
    PromptRecord last() const;
    int count() const { return listRecords.count(); }
    int pendingAnswers() const { return queueAnswers.count(); }
    void clear();

    QMessageBox::StandardButton showMessage(QWidget* pParent, const PromptRecord& rRecord, bool* pbChecked) override;
    int showCustomButtons(QWidget* pParent, const PromptRecord& rRecord, bool* pbChecked) override;
    QString showInput(QWidget* pParent, const PromptRecord& rRecord, bool* pbOk) override;
    // Chooser without a queued answer: cancelled.
    QVariant showChooser(QWidget* pParent, const PromptRecord& rRecord, bool* pbOk) override;
    // Records the address and starts nothing.
    bool openUrl(const PromptRecord& rRecord) override;

    // The answer given when nothing is queued.
    static QMessageBox::StandardButton escapeButton(QMessageBox::StandardButtons eButtons);

private:
    struct Answer
    {
        enum { BUTTON, INDEX, TEXT, CHOICE } eType = BUTTON;
        QMessageBox::StandardButton eButton = QMessageBox::NoButton;
        int iIndex = -1;
        QString strText;
        QVariant aValue;
        bool bFlag = false;
    };
    QQueue<Answer> queueAnswers;
    QList<PromptRecord> listRecords;
};
