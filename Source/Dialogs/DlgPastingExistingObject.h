#pragma once
// Shown while an item is pasted whose name an item of the receiving
// database already carries: the user types another name ("&Insert", which
// is enabled only once the name differs from the proposed one) or skips
// the item ("Do &not insert", Escape or the close box).

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

enum PASTING_OBJECT_TYPE
{
    POT_DEPARTMENT = 0,
    POT_PERSON = 1,
    POT_WORKGROUP = 2,
    POT_ROLE = 3,
    POT_MATERIAL = 4
};

class DlgPastingExistingObject : public QDialog
{
    Q_OBJECT

public:
    // The parent is always the main window (the argument has no effect).
    DlgPastingExistingObject(QWidget* pParent, const QString& strName, PASTING_OBJECT_TYPE eType);
    ~DlgPastingExistingObject() override = default;

    // The name as edited.
    QString getName() const;

    QLabel* getMessageLabel() const { return pMessageLabel; }
    QLineEdit* getNameEdit() const { return pNameEdit; }
    QPushButton* getInsertButton() const { return pInsertButton; }
    QPushButton* getDoNotInsertButton() const { return pDoNotInsertButton; }

public slots:
    // QMessageBox::Ok when the name was changed, else QMessageBox::Cancel.
    void accept() override;
    // QMessageBox::Cancel.
    void reject() override;
    void modifiedHdl(const QString& rString);

private:
    QString strProposedName;
    QPushButton* pInsertButton = nullptr;      // A child of the dialog.
    QPushButton* pDoNotInsertButton = nullptr; // A child of the dialog.
    QLabel* pMessageLabel = nullptr;           // A child of the dialog.
    QLineEdit* pNameEdit = nullptr;            // A child of the dialog.
};
