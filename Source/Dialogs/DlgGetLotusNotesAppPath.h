#pragma once
// Asks for the directory of the IBM Notes client program when the Notes
// libraries cannot be loaded, proposing the remembered one. Always a child
// of the main window. The caller ends the wait state before it builds the
// dialog and decides what to do with the directory.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class DlgGetLotusNotesAppPath : public QDialog
{
    Q_OBJECT

public:
    // The parent given is not used.
    DlgGetLotusNotesAppPath(QWidget* pParent, const QString& strProposedDir);
    ~DlgGetLotusNotesAppPath() override = default;

    QString getPath() const;

    QLineEdit* getPathEdit() const { return pPathEdit; }
    QPushButton* getBrowseButton() const { return pBrowseButton; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }

public slots:
    void accept() override;
    void reject() override;
    // Lets the user pick the directory with the toolkit's chooser.
    void browseHdl();
    // OK is enabled exactly while the text is not empty.
    void modifiedHdl(const QString& strText);

private:
    QLineEdit* pPathEdit = nullptr;
    QPushButton* pBrowseButton = nullptr;
    QPushButton* pOKButton = nullptr;
    QPushButton* pCancelButton = nullptr;
};
