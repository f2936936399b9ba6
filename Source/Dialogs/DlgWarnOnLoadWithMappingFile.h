#pragma once
// Asked before a database is loaded with a mapping file: open it read-only
// (the preset) or in regular mode. Any answer but OK stops the loading.
// Always a child of the main window.

#include <QDialog>

class QPushButton;
class QRadioButton;

class DlgWarnOnLoadWithMappingFile : public QDialog
{
    Q_OBJECT

public:
    // The parent given is not used.
    explicit DlgWarnOnLoadWithMappingFile(QWidget* pParent);
    ~DlgWarnOnLoadWithMappingFile() override = default;

    bool isOpenReadonlyChecked() const;

    QRadioButton* getReadonlyButton() const { return pReadonlyButton; }
    QRadioButton* getRegularButton() const { return pRegularButton; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }

public slots:
    void accept() override;
    void reject() override;

private:
    QRadioButton* pReadonlyButton = nullptr;
    QRadioButton* pRegularButton = nullptr;
    QPushButton* pOKButton = nullptr;
    QPushButton* pCancelButton = nullptr;
};
