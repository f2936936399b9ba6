#pragma once
// The question before saving a database in which the consistency check
// found errors: save anyway, do not save, or show the details and save
// later. It ends with the message-box values No (65536), Yes (16384) and
// Ok (1024); closing it counts as "do not save".

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class DlgSaveInconsistentQuery : public QDialog
{
    Q_OBJECT

public:
    // The widget argument is not used: the dialog's parent is the main window.
    DlgSaveInconsistentQuery(QWidget* pUnused, const QString& strTitle);

    // For tests: the controls by their job.
    QLabel* getMessageLabel() const { return pLabelMessage; }
    QRadioButton* getDoNotSaveRadio() const { return pRadioDoNotSave; }
    QRadioButton* getSaveRadio() const { return pRadioSave; }
    QRadioButton* getDetailsRadio() const { return pRadioDetails; }
    QPushButton* getOKButton() const { return pButtonOK; }

public slots:
    void accept() override;
    void reject() override;
    void radioClickedHdl();

private:
    QLabel* pLabelIcon = nullptr;
    QLabel* pLabelMessage = nullptr;
    QGroupBox* pGroupBox = nullptr;
    QRadioButton* pRadioDoNotSave = nullptr;
    QRadioButton* pRadioSave = nullptr;
    QRadioButton* pRadioDetails = nullptr;
    QPushButton* pButtonOK = nullptr;
};
