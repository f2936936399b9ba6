#pragma once
// Every message box, simple input dialog and chooser (file, directory,
// colour, font) of the program goes through here, and so does the system's
// URL opener. In the program it shows the ordinary Qt box with the given title,
// text and buttons; tests install a backend that answers from a script and
// records what would have been shown.

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

struct PromptRecord
{
    enum PROMPT_KIND
    {
        PK_QUESTION,
        PK_INFORMATION,
        PK_WARNING,
        PK_CRITICAL,
        PK_TEXT_INPUT,
        PK_ITEM_CHOICE,
        PK_CUSTOM_BUTTONS,
        PK_OPEN_FILE,
        PK_DIRECTORY,
        PK_COLOR,
        PK_FONT,
        PK_OPEN_URL,
        PK_SAVE_FILE
    };

    PROMPT_KIND eKind = PK_INFORMATION;
    QString strTitle;
    QString strText;
    QMessageBox::StandardButtons eButtons = QMessageBox::Ok;
    QMessageBox::StandardButton eDefaultButton = QMessageBox::NoButton;
    // Text input: the preset text. Item choice: the items and the current index.
    QString strDefaultText;
    QLineEdit::EchoMode eEchoMode = QLineEdit::Normal;
    QStringList strListItems;
    int iCurrentItem = 0;
    bool bEditable = false;
    // Custom buttons: their texts, in order.
    QStringList strListButtonTexts;
    // An optional check box ("Confirm all", "Don't ask again").
    QString strCheckBoxText;
    // Choosers: the start directory, the file filter, the directories
    // offered as history, the start colour or font. URL opener: the address.
    QString strDirectory;
    QString strFilter;
    QStringList strListHistory;
    QColor aColor;
    QFont aFont;
    QString strUrl;
};

class PromptBackend
{
public:
    virtual ~PromptBackend() = default;
    // Message boxes: the button pressed.
    virtual QMessageBox::StandardButton showMessage(QWidget* pParent, const PromptRecord& rRecord,
                                                    bool* pbChecked) = 0;
    // Custom buttons: the index of the button pressed, -1 when the box was closed.
    virtual int showCustomButtons(QWidget* pParent, const PromptRecord& rRecord, bool* pbChecked) = 0;
    // Text input and item choice: the text; *pbOk tells whether it was accepted.
    virtual QString showInput(QWidget* pParent, const PromptRecord& rRecord, bool* pbOk) = 0;
    // Choosers: the file or directory (QString), colour or font chosen;
    // *pbOk tells whether the user accepted.
    virtual QVariant showChooser(QWidget* pParent, const PromptRecord& rRecord, bool* pbOk) = 0;
    // Opens the address with the system's URL opener; true when it started.
    virtual bool openUrl(const PromptRecord& rRecord) = 0;
};

class Prompter
{
public:
    static QMessageBox::StandardButton question(QWidget* pParent, const QString& strTitle, const QString& strText,
                                                QMessageBox::StandardButtons eButtons = QMessageBox::Yes |
                                                                                        QMessageBox::No,
                                                QMessageBox::StandardButton eDefaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget* pParent, const QString& strTitle, const QString& strText,
                                                   QMessageBox::StandardButtons eButtons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton eDefaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget* pParent, const QString& strTitle, const QString& strText,
                                               QMessageBox::StandardButtons eButtons = QMessageBox::Ok,
                                               QMessageBox::StandardButton eDefaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget* pParent, const QString& strTitle, const QString& strText,
                                                QMessageBox::StandardButtons eButtons = QMessageBox::Ok,
                                                QMessageBox::StandardButton eDefaultButton = QMessageBox::NoButton);

    // A message box of the given kind with a check box; *pbChecked carries the
    // check box state in and out.
    static QMessageBox::StandardButton withCheckBox(PromptRecord::PROMPT_KIND eKind, QWidget* pParent,
                                                    const QString& strTitle, const QString& strText,
                                                    const QString& strCheckBoxText, bool* pbChecked,
                                                    QMessageBox::StandardButtons eButtons,
                                                    QMessageBox::StandardButton eDefaultButton =
                                                        QMessageBox::NoButton);

    // A question with buttons of its own texts; returns the index pressed,
    // -1 when the box was closed without a choice.
    static int customButtons(QWidget* pParent, const QString& strTitle, const QString& strText,
                             const QStringList& strListButtonTexts, int iDefaultButton = 0);

    static QString getText(QWidget* pParent, const QString& strTitle, const QString& strLabel,
                           QLineEdit::EchoMode eMode = QLineEdit::Normal, const QString& strText = QString(),
                           bool* pbOk = nullptr);
    static QString getItem(QWidget* pParent, const QString& strTitle, const QString& strLabel,
                           const QStringList& strListItems, int iCurrent = 0, bool bEditable = true,
                           bool* pbOk = nullptr);

    // A file to open: the chosen path, empty when cancelled. More than one
    // history entry becomes the dialog's history.
    static QString getOpenFileName(QWidget* pParent, const QString& strCaption, const QString& strDirectory,
                                   const QString& strFilter, const QStringList& strListHistory = QStringList());
    // A file to save to (it need not exist): the chosen path, empty when
    // cancelled.
    static QString getSaveFileName(QWidget* pParent, const QString& strCaption, const QString& strDirectory,
                                   const QString& strFilter);
    static QString getExistingDirectory(QWidget* pParent, const QString& strCaption, const QString& strDirectory);
    // An invalid colour when cancelled.
    static QColor getColor(const QColor& aInitial, QWidget* pParent, const QString& strTitle);
    static QFont getFont(bool* pbOk, const QFont& aInitial, QWidget* pParent);
    static bool openUrl(const QUrl& aUrl);

    // Replaces the backend; null restores the one that shows Qt's boxes.
    // Not owned.
    static void setBackend(PromptBackend* pBackend);
    static PromptBackend* backend();
};
