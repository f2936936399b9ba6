#pragma once
// Asked when one person with a hierarchical name is created, dropped or
// imported: shall the name's units (with the organisation and the country,
// if the user wants) become the person's department? "Yes &always" and
// "No n&ever" are kept by the caller for the rest of the run.

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DlgTakeDepartmentFromHierID : public QDialog
{
    Q_OBJECT

public:
    // The answer codes; the caller keeps the last one (ANSWER_NOT_ASKED at
    // the start of the run).
    enum ANSWER
    {
        ANSWER_YES = 0,
        ANSWER_NO = 1,
        ANSWER_NEVER = 2,
        ANSWER_ALWAYS_WITH_COUNTRY = 3,
        ANSWER_ALWAYS_WITH_ORGANIZATION = 4,
        ANSWER_ALWAYS_WITH_BOTH = 5,
        ANSWER_ALWAYS_UNITS_ONLY = 6,
        ANSWER_NOT_ASKED = 7
    };

    // The parent is always the main window. The units are in the order of
    // the name, lowest first, joined by '/'.
    DlgTakeDepartmentFromHierID(QWidget* pParent, const QString& strFullName, const QString& strCountry,
                                const QString& strOrganization, const QString& strUnits);
    ~DlgTakeDepartmentFromHierID() override = default;

    // The path as the edit shows it ("Sales/Acme/DE").
    QString getDepartmentPath() const;
    int getAnswer() const { return iAnswer; }

    QLineEdit* getPathEdit() const { return pPathEdit; }
    QCheckBox* getOrganizationBox() const { return pOrganizationBox; }
    QCheckBox* getCountryBox() const { return pCountryBox; }
    QGroupBox* getGroupBox() const { return pGroupBox; }
    QPushButton* getYesButton() const { return pYesButton; }
    QPushButton* getNoButton() const { return pNoButton; }
    QPushButton* getNeverButton() const { return pNeverButton; }
    QPushButton* getAlwaysButton() const { return pAlwaysButton; }

public slots:
    // exec answers QMessageBox::Yes, No, Cancel ("No n&ever") or Ok
    // ("Yes &always").
    void accept() override;
    void reject() override;
    void buttonNeverHdl();
    void buttonAlwaysHdl();
    void setEditText();
    void textEditedHdl(const QString& strText);

private:
    int iAnswer = ANSWER_NOT_ASKED;
    QString strUnits;
    QString strOrganization;
    QString strCountry;
    QLabel* pQuestionLabel = nullptr;
    QLabel* pDepartmentLabel = nullptr;
    QLabel* pIconLabel = nullptr;
    QLineEdit* pPathEdit = nullptr;
    QCheckBox* pOrganizationBox = nullptr;
    QCheckBox* pCountryBox = nullptr;
    QGroupBox* pGroupBox = nullptr;
    QPushButton* pYesButton = nullptr;
    QPushButton* pNoButton = nullptr;
    QPushButton* pNeverButton = nullptr;
    QPushButton* pAlwaysButton = nullptr;
};
