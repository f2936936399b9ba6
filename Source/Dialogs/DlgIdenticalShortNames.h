#pragma once
// Shown while a person or material resource is pasted whose short names
// another entry of the receiving database already carries: the user types
// other short names (separated by ';') or cancels, which skips the entry.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

class DlgIdenticalShortNames : public QDialog
{
    Q_OBJECT

public:
    // The taken short names, the name of the entry that holds them and the
    // name of the pasted entry. The parent is always the main window.
    DlgIdenticalShortNames(QWidget* pParent, const QStringList& strListShortNames, const QString& strOwner,
                           const QString& strName);
    ~DlgIdenticalShortNames() override = default;

    // The typed text split at ';', each part trimmed; empty and blank parts
    // are dropped, so an emptied field gives no short names.
    QStringList getShortNames() const;

    QLabel* getMessageLabel() const { return pMessageLabel; }
    QLabel* getRequestLabel() const { return pRequestLabel; }
    QLineEdit* getShortNamesEdit() const { return pShortNamesEdit; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }

public slots:
    void textEditedHdl(const QString& rString);
    // 0: the entry is skipped.
    void reject() override;
    // QMessageBox::No, the value the callers take for "use the typed names".
    void accept() override;

private:
    QLabel* pMessageLabel = nullptr;     // A child of the dialog.
    QLabel* pRequestLabel = nullptr;     // A child of the dialog.
    QLineEdit* pShortNamesEdit = nullptr; // A child of the dialog.
    QPushButton* pOKButton = nullptr;     // A child of the dialog.
    QPushButton* pCancelButton = nullptr; // A child of the dialog.
};
