/*
 * Turns each request for a message, an input, a choice or a URL into a PromptRecord and hands it
 * to the current backend, which does the showing. The static Prompter methods fill the record,
 * call the matching backend function and convert the answer, so a replaced backend receives the
 * same records as the widget one. The pointer to the current backend is the shared state; it
 * starts at the widget backend and is never null. Input and chooser results count only when the
 * backend sets its accept flag; a cancel gives an empty or invalid value, or for fonts the initial
 * one.
 */
#include "Prompt/Prompter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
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
            // The box is the parent and deletes the check box with itself, so the state has to be
            // read before the function returns.
            pCheckBox = new QCheckBox(rRecord.strCheckBoxText, &aBox);
            pCheckBox->setChecked(pbChecked && *pbChecked);
            aBox.setCheckBox(pCheckBox);
        }
        const auto eResult = static_cast<QMessageBox::StandardButton>(aBox.exec());
        // Written back whichever button ended the box, so a caller that wants to ignore the check
        // box after Cancel has to look at the result first.
        if (pCheckBox && pbChecked)
            *pbChecked = pCheckBox->isChecked();
        return eResult;
    }

    int showCustomButtons(QWidget* pParent, const PromptRecord& rRecord, bool* pbChecked) override
    {
        QMessageBox aBox(QMessageBox::Question, rRecord.strTitle, rRecord.strText, QMessageBox::NoButton, pParent);
        // Kept in the order of the texts, because the position in this list is the return value.
        QList<QAbstractButton*> listButtons;
        for (const QString& strButton : rRecord.strListButtonTexts)
            listButtons << aBox.addButton(strButton, QMessageBox::ActionRole);
        // Index 1 of three texts makes the second button the default; an index outside the list,
        // such as -1, leaves the default to Qt.
        if (rRecord.iCurrentItem >= 0 && rRecord.iCurrentItem < listButtons.count())
            aBox.setDefaultButton(qobject_cast<QPushButton*>(listButtons.at(rRecord.iCurrentItem)));
        // For buttons added by text the value of exec() is not a usable index, so the clicked
        // button is looked up in the list instead; indexOf gives -1 when none was clicked.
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

    // The flag is cleared first and becomes true only on acceptance, so the early returns below
    // report a cancel. pbOk must not be null here; choose() passes a local flag for that reason.
    QVariant showChooser(QWidget* pParent, const PromptRecord& rRecord, bool* pbOk) override
    {
        *pbOk = false;
        switch (rRecord.eKind)
        {
        case PromptRecord::PK_OPEN_FILE:
        case PromptRecord::PK_SAVE_FILE:
        case PromptRecord::PK_DIRECTORY:
        {
            // Built by hand rather than through QFileDialog's static functions, which take no
            // history list.
            QFileDialog aDialog(pParent, rRecord.strTitle, rRecord.strDirectory, rRecord.strFilter);
            aDialog.setViewMode(QFileDialog::Detail);
            aDialog.setAcceptMode(rRecord.eKind == PromptRecord::PK_SAVE_FILE ? QFileDialog::AcceptSave
                                                                               : QFileDialog::AcceptOpen);
            // AnyFile lets a name be typed that does not exist yet; ExistingFile, used for
            // opening, accepts only a file that is there.
            if (rRecord.eKind == PromptRecord::PK_SAVE_FILE)
                aDialog.setFileMode(QFileDialog::AnyFile);
            else if (rRecord.eKind == PromptRecord::PK_DIRECTORY)
            {
                aDialog.setFileMode(QFileDialog::Directory);
                aDialog.setOption(QFileDialog::ShowDirsOnly, true);
            }
            else
                aDialog.setFileMode(QFileDialog::ExistingFile);
            if (rRecord.strListHistory.count() > 1)
                aDialog.setHistory(rRecord.strListHistory);
            // Accepting with nothing selected counts as a cancel, which also keeps first() below
            // off an empty list.
            if (aDialog.exec() != QDialog::Accepted || aDialog.selectedFiles().isEmpty())
                return QString();
            *pbOk = true;
            return aDialog.selectedFiles().first();
        }
        case PromptRecord::PK_COLOR:
        {
            // This call has no accept flag: it returns an invalid colour on cancel, so validity
            // stands in for one.
            const QColor aColor = QColorDialog::getColor(rRecord.aColor, pParent, rRecord.strTitle);
            *pbOk = aColor.isValid();
            return aColor;
        }
        // getFont sets the flag itself; the font it returns after a cancel is discarded by
        // choose().
        case PromptRecord::PK_FONT: return QFontDialog::getFont(pbOk, rRecord.aFont, pParent);
        // A kind without a chooser gives a null variant with the flag still false, which reads as
        // cancelled.
        default: return QVariant();
        }
    }

    bool openUrl(const PromptRecord& rRecord) override
    {
        return QDesktopServices::openUrl(QUrl(rRecord.strUrl));
    }
};

WidgetPromptBackend aWidgetBackend;
// Read anew for each prompt, so a switch through setBackend() takes effect with the next one.
// There is no locking around it.
PromptBackend* pCurrentBackend = &aWidgetBackend;

// Common path of the four plain message boxes. The record has no check box text and the state
// pointer is null, so the widget backend adds no check box.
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

// A kind other than the four message ones would show the information icon. With an empty check box
// text the widget backend adds no check box and leaves *pbChecked as it was.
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
    // Replaces the record's default of Ok, so that a backend reading the record finds only the
    // custom texts.
    aRecord.eButtons = QMessageBox::NoButton;
    aRecord.strListButtonTexts = strListButtonTexts;
    // The default button travels in the field that holds the current index for item choices.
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
    // The backend gets a valid flag even when the caller passed null for pbOk.
    bool bOk = false;
    const QString strResult = pCurrentBackend->showInput(pParent, aRecord, &bOk);
    if (pbOk)
        *pbOk = bOk;
    // Cancelling and accepting an empty text both return an empty string; only pbOk tells them
    // apart.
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
    // Whatever the backend returned with a cancel is dropped, so the preselected item cannot pass
    // for a choice.
    return bOk ? strResult : QString();
}

namespace
{
// Joins the chooser methods to the backend. On cancel the null variant converts to an empty
// string, which is why the path methods can pass null for pbOk and still report a cancel.
QVariant choose(PromptRecord& rRecord, QWidget* pParent, bool* pbOk)
{
    bool bOk = false;
    const QVariant aResult = pCurrentBackend->showChooser(pParent, rRecord, &bOk);
    if (pbOk)
        *pbOk = bOk;
    return bOk ? aResult : QVariant();
}
} // namespace

QString Prompter::getOpenFileName(QWidget* pParent, const QString& strCaption, const QString& strDirectory,
                                  const QString& strFilter, const QStringList& strListHistory)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_OPEN_FILE;
    aRecord.strTitle = strCaption;
    aRecord.strDirectory = strDirectory;
    aRecord.strFilter = strFilter;
    aRecord.strListHistory = strListHistory;
    return choose(aRecord, pParent, nullptr).toString();
}

QString Prompter::getSaveFileName(QWidget* pParent, const QString& strCaption, const QString& strDirectory,
                                  const QString& strFilter)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_SAVE_FILE;
    aRecord.strTitle = strCaption;
    aRecord.strDirectory = strDirectory;
    aRecord.strFilter = strFilter;
    return choose(aRecord, pParent, nullptr).toString();
}

QString Prompter::getExistingDirectory(QWidget* pParent, const QString& strCaption, const QString& strDirectory)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_DIRECTORY;
    aRecord.strTitle = strCaption;
    aRecord.strDirectory = strDirectory;
    return choose(aRecord, pParent, nullptr).toString();
}

QColor Prompter::getColor(const QColor& aInitial, QWidget* pParent, const QString& strTitle)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_COLOR;
    aRecord.strTitle = strTitle;
    aRecord.aColor = aInitial;
    bool bOk = false;
    const QVariant aResult = choose(aRecord, pParent, &bOk);
    return bOk ? aResult.value<QColor>() : QColor();
}

QFont Prompter::getFont(bool* pbOk, const QFont& aInitial, QWidget* pParent)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_FONT;
    aRecord.aFont = aInitial;
    bool bOk = false;
    const QVariant aResult = choose(aRecord, pParent, &bOk);
    if (pbOk)
        *pbOk = bOk;
    // A cancel gives back the initial font, so a caller can assign the result without checking
    // pbOk; a cancelled colour, by contrast, comes back invalid.
    return bOk ? aResult.value<QFont>() : aInitial;
}

bool Prompter::openUrl(const QUrl& aUrl)
{
    PromptRecord aRecord;
    aRecord.eKind = PromptRecord::PK_OPEN_URL;
    aRecord.strUrl = aUrl.toString();
    return pCurrentBackend->openUrl(aRecord);
}

// The caller has to keep the backend alive until another one, or null, is set here, because
// prompts go through the stored pointer.
void Prompter::setBackend(PromptBackend* pBackend)
{
    pCurrentBackend = pBackend ? pBackend : &aWidgetBackend;
}

// Never null, so the result can be kept and later handed to setBackend() to put the earlier
// backend back.
PromptBackend* Prompter::backend()
{
    return pCurrentBackend;
}
