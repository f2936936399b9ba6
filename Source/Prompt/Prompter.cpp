#include "Prompt/Prompter.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QPushButton>

namespace
{
QMessageBox::Icon iconForKind(PromptRecord::PROMPT_KIND eKind)
{
    switch (eKind)
    {
    case PromptRecord::PK_QUESTION: return QMessageBox::Question;
    case PromptRecord::PK_WARNING: return QMessageBox::Warning;
    case PromptRecord::PK_CRITICAL: return QMessageBox::Critical;
    case PromptRecord::PK_INFORMATION:
    default: return QMessageBox::Information;
    }
}

// Shows the ordinary Qt widgets.
class WidgetPromptBackend : public PromptBackend
{
public:
    QMessageBox::StandardButton showMessage(QWidget* pParent, const PromptRecord& rRecord,
                                            bool* pbChecked) override
    {
        QMessageBox aBox(iconForKind(rRecord.eKind), rRecord.strTitle, rRecord.strText, rRecord.eButtons, pParent);
        if (rRecord.eDefaultButton != QMessageBox::NoButton)
            aBox.setDefaultButton(rRecord.eDefaultButton);
        QCheckBox* pCheckBox = nullptr;
        if (!rRecord.strCheckBoxText.isEmpty())
        {
            pCheckBox = new QCheckBox(rRecord.strCheckBoxText, &aBox);
            pCheckBox->setChecked(pbChecked && *pbChecked);
            aBox.setCheckBox(pCheckBox);
        }
        const auto eResult = static_cast<QMessageBox::StandardButton>(aBox.exec());
        if (pCheckBox && pbChecked)
            *pbChecked = pCheckBox->isChecked();
        return eResult;
    }

    int showCustomButtons(QWidget* pParent, const PromptRecord& rRecord, bool* pbChecked) override
    {
        QMessageBox aBox(QMessageBox::Question, rRecord.strTitle, rRecord.strText, QMessageBox::NoButton, pParent);
        QList<QAbstractButton*> listButtons;
        for (const QString& strButton : rRecord.strListButtonTexts)
            listButtons << aBox.addButton(strButton, QMessageBox::ActionRole);
        if (rRecord.iCurrentItem >= 0 && rRecord.iCurrentItem < listButtons.count())
            aBox.setDefaultButton(qobject_cast<QPushButton*>(listButtons.at(rRecord.iCurrentItem)));
        aBox.exec();
        Q_UNUSED(pbChecked)
        return listButtons.indexOf(aBox.clickedButton());
    }

    QString showInput(QWidget* pParent, const PromptRecord& rRecord, bool* pbOk) override
    {
        if (rRecord.eKind == PromptRecord::PK_ITEM_CHOICE)
            return QInputDialog::getItem(pParent, rRecord.strTitle, rRecord.strText, rRecord.strListItems,
                                         rRecord.iCurrentItem, rRecord.bEditable, pbOk);
        return QInputDialog::getText(pParent, rRecord.strTitle, rRecord.strText, rRecord.eEchoMode,
                                     rRecord.strDefaultText, pbOk);
    }
};

WidgetPromptBackend aWidgetBackend;
PromptBackend* pCurrentBackend = &aWidgetBackend;

QMessageBox::StandardButton message(PromptRecord::PROMPT_KIND eKind, QWidget* pParent, const QString& strTitle,
                                    const QString& strText, QMessageBox::StandardButtons eButtons,
                                    QMessageBox::StandardButton eDefaultButton)
{
    PromptRecord aRecord;
    aRecord.eKind = eKind;
    aRecord.strTitle = strTitle;
    aRecord.strText = strText;
    aRecord.eButtons = eButtons;
    aRecord.eDefaultButton = eDefaultButton;
    return pCurrentBackend->showMessage(pParent, aRecord, nullptr);
}
} // namespace

QMessageBox::StandardButton Prompter::question(QWidget* pParent, const QString& strTitle, const QString& strText,
                                               QMessageBox::StandardButtons eButtons,
                                               QMessageBox::StandardButton eDefaultButton)
{
    return message(PromptRecord::PK_QUESTION, pParent, strTitle, strText, eButtons, eDefaultButton);
}

QMessageBox::StandardButton Prompter::information(QWidget* pParent, const QString& strTitle, const QString& strText,
                                                  QMessageBox::StandardButtons eButtons,
                                                  QMessageBox::StandardButton eDefaultButton)
{
    return message(PromptRecord::PK_INFORMATION, pParent, strTitle, strText, eButtons, eDefaultButton);
}

QMessageBox::StandardButton Prompter::warning(QWidget* pParent, const QString& strTitle, const QString& strText,
                                              QMessageBox::StandardButtons eButtons,
                                              QMessageBox::StandardButton eDefaultButton)
{
    return message(PromptRecord::PK_WARNING, pParent, strTitle, strText, eButtons, eDefaultButton);
}

QMessageBox::StandardButton Prompter::critical(QWidget* pParent, const QString& strTitle, const QString& strText,
                                               QMessageBox::StandardButtons eButtons,
                                               QMessageBox::StandardButton eDefaultButton)
{
    return message(PromptRecord::PK_CRITICAL, pParent, strTitle, strText, eButtons, eDefaultButton);
}

QMessageBox::StandardButton Prompter::withCheckBox(PromptRecord::PROMPT_KIND eKind, QWidget* pParent,
                                                   const QString& strTitle, const QString& strText,
                                                   const QString& strCheckBoxText, bool* pbChecked,
                                                   QMessageBox::StandardButtons eButtons,
                                                   QMessageBox::StandardButton eDefaultButton)
{
    PromptRecord aRecord;
    aRecord.eKind = eKind;
    aRecord.strTitle = strTitle;
    aRecord.strText = strText;
    aRecord.eButtons = eButtons;
    aRecord.eDefaultButton = eDefaultButton;
    aRecord.strCheckBoxText = strCheckBoxText;
    return pCurrentBackend->showMessage(pParent, aRecord, pbChecked);
}

int Prompter::customButtons(QWidget* pParent, const QString& strTitle, const QString& strText,
                            const QStringList& strListButtonTexts, int iDefaultButton)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_CUSTOM_BUTTONS;
    aRecord.strTitle = strTitle;
    aRecord.strText = strText;
    aRecord.eButtons = QMessageBox::NoButton;
    aRecord.strListButtonTexts = strListButtonTexts;
    aRecord.iCurrentItem = iDefaultButton;
    return pCurrentBackend->showCustomButtons(pParent, aRecord, nullptr);
}

QString Prompter::getText(QWidget* pParent, const QString& strTitle, const QString& strLabel,
                          QLineEdit::EchoMode eMode, const QString& strText, bool* pbOk)
{
    PromptRecord aRecord;
    aRecord.eEchoMode = eMode;
    aRecord.eKind = PromptRecord::PK_TEXT_INPUT;
    aRecord.strTitle = strTitle;
    aRecord.strText = strLabel;
    aRecord.eButtons = QMessageBox::Ok | QMessageBox::Cancel;
    aRecord.strDefaultText = strText;
    bool bOk = false;
    const QString strResult = pCurrentBackend->showInput(pParent, aRecord, &bOk);
    if (pbOk)
        *pbOk = bOk;
    return bOk ? strResult : QString();
}

QString Prompter::getItem(QWidget* pParent, const QString& strTitle, const QString& strLabel,
                          const QStringList& strListItems, int iCurrent, bool bEditable, bool* pbOk)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_ITEM_CHOICE;
    aRecord.strTitle = strTitle;
    aRecord.strText = strLabel;
    aRecord.eButtons = QMessageBox::Ok | QMessageBox::Cancel;
    aRecord.strListItems = strListItems;
    aRecord.iCurrentItem = iCurrent;
    aRecord.bEditable = bEditable;
    bool bOk = false;
    const QString strResult = pCurrentBackend->showInput(pParent, aRecord, &bOk);
    if (pbOk)
        *pbOk = bOk;
    return bOk ? strResult : QString();
}

void Prompter::setBackend(PromptBackend* pBackend)
{
    pCurrentBackend = pBackend ? pBackend : &aWidgetBackend;
}

PromptBackend* Prompter::backend()
{
    return pCurrentBackend;
}
