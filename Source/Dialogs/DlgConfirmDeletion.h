#pragma once
// Asks the user to confirm a deletion or removal that the caller describes.
// "&OK" ends with 1, "&Cancel" (the default button) with 0. The size is
// kept in the settings.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class DlgConfirmDeletion : public QDialog
{
    Q_OBJECT

public:
    // The parent is always the main window; an empty title gives
    // "Confirm Deletion".
    DlgConfirmDeletion(QWidget* pParent, const QString& strTitle, const QString& strText);
    ~DlgConfirmDeletion() override;

    QLabel* getTextLabel() const { return pTextLabel; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }

private:
    QLabel* pIconLabel = nullptr;      // A child of the dialog.
    QLabel* pTextLabel = nullptr;      // A child of the dialog.
    QPushButton* pOKButton = nullptr;  // A child of the dialog.
    QPushButton* pCancelButton = nullptr; // A child of the dialog.
};
