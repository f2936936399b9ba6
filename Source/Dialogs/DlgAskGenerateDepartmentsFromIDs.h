#pragma once
// Asked once after loading a database without departments whose persons
// carry hierarchical names ('Anna Berg/Sales/Acme/DE'): shall the name parts
// become a temporary department hierarchy, and which levels of the names
// (organisation, country, country below the organisation) take part. The
// three choices are remembered in the settings, whatever the answer.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class DlgAskGenerateDepartmentsFromIDs : public QDialog
{
    Q_OBJECT

public:
    // bDepartmentsCanBeSaved false adds the remark that the departments will
    // not be saved. strExample is the first hierarchical name met.
    DlgAskGenerateDepartmentsFromIDs(QWidget* pParent, bool bDepartmentsCanBeSaved, const QString& strExample);
    ~DlgAskGenerateDepartmentsFromIDs() override;

    bool isIncludeOrganization() const;
    bool isIncludeCountry() const;
    bool isCountryBelowOrganization() const;

    QCheckBox* getOrganizationBox() const { return pOrganizationBox; }
    QCheckBox* getCountryBox() const { return pCountryBox; }
    QCheckBox* getCountryBelowOrganizationBox() const { return pCountryBelowOrganizationBox; }
    QLabel* getQuestionLabel() const { return pQuestionLabel; }
    QLabel* getRemarkLabel() const { return pRemarkLabel; }
    QPushButton* getYesButton() const { return pYesButton; }
    QPushButton* getNoButton() const { return pNoButton; }

public slots:
    // exec answers QMessageBox::Yes or QMessageBox::No; Esc and the close
    // button answer 0.
    void yesButtonHdl();
    void noButtonHdl();
    void checkBoxClickHdl();

private:
    QLabel* pIconLabel = nullptr;
    QLabel* pQuestionLabel = nullptr;
    QLabel* pRemarkLabel = nullptr;
    QCheckBox* pCountryBox = nullptr;
    QCheckBox* pOrganizationBox = nullptr;
    QCheckBox* pCountryBelowOrganizationBox = nullptr;
    QPushButton* pYesButton = nullptr;
    QPushButton* pNoButton = nullptr;
};
