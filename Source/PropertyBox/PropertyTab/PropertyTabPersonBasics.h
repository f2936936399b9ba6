#pragma once
// The "&Basics" page of a person: names, short names, login, sex,
// salutation and title, birthday, position, status, employee ID, company,
// locations and country. It writes only through the person's setters,
// which check the values and show their own refusals.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class Person;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

class PropertyTabPersonBasics : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabPersonBasics(PropertyBox* pPropertyBox, Person* pPerson);

    void setPerson(Person* pNewPerson);
    Person* getPerson() const;
    bool apply() override;
    void reload() override;

    // The controls, for the box's tests and for the read-only state.
    QLineEdit* getUserNamesEdit() const { return pLineEditUserNames; }
    QLineEdit* getFirstNameEdit() const { return pLineEditFirstName; }
    QLineEdit* getMiddleInitialsEdit() const { return pLineEditMiddleInitials; }
    QLineEdit* getLastNameEdit() const { return pLineEditLastName; }
    QLineEdit* getShortNamesEdit() const { return pLineEditShortNames; }
    QLineEdit* getLoginEdit() const { return pLineEditLogin; }
    QLineEdit* getEmployeeIDEdit() const { return pLineEditEmployeeID; }
    QLineEdit* getSalutationEdit() const { return pLineEditSalutation; }
    QLineEdit* getTitleEdit() const { return pLineEditTitle; }
    QLineEdit* getPositionEdit() const { return pLineEditPosition; }
    QLineEdit* getLocationEdit() const { return pLineEditLocation; }
    QRadioButton* getFemaleRadio() const { return pRadioFemale; }
    QRadioButton* getMaleRadio() const { return pRadioMale; }
    QComboBox* getCountryBox() const { return pComboBoxCountry; }
    QComboBox* getStatusBox() const { return pComboBoxStatus; }
    QComboBox* getCompanyBox() const { return pComboBoxCompany; }
    QDateEdit* getBirthdayEdit() const { return pDateEditBirthday; }
    QCheckBox* getUnknownBirthdayCheckBox() const { return pCheckBoxUnknown; }
    QLabel* getUserNamesLabel() const { return pLabelUserNames; }
    QLabel* getShortNamesLabel() const { return pLabelShortNames; }

public slots:
    void changeHdl();
    void changeHdlCountry(const QString& strText);
    void changeHdlStatus(const QString& strText);
    void changeHdlCompany(const QString& strText);
    void checkBoxUnknownBirthdayHdl();

private:
    QLabel* label(const QString& strText, int iX, int iY, int iWidth);
    QLineEdit* lineEdit(int iX, int iY, int iWidth);

    QPointer<Person> pPerson; // Not owned.
    QLabel* pLabelUserNames = nullptr;
    QLabel* pLabelShortNames = nullptr;
    QRadioButton* pRadioFemale = nullptr;
    QRadioButton* pRadioMale = nullptr;
    QLineEdit* pLineEditUserNames = nullptr;
    QLineEdit* pLineEditFirstName = nullptr;
    QLineEdit* pLineEditMiddleInitials = nullptr;
    QLineEdit* pLineEditLastName = nullptr;
    QLineEdit* pLineEditShortNames = nullptr;
    QLineEdit* pLineEditLogin = nullptr;
    QLineEdit* pLineEditEmployeeID = nullptr;
    QLineEdit* pLineEditSalutation = nullptr;
    QLineEdit* pLineEditTitle = nullptr;
    QLineEdit* pLineEditPosition = nullptr;
    QComboBox* pComboBoxCountry = nullptr;
    QComboBox* pComboBoxStatus = nullptr;
    QLineEdit* pLineEditLocation = nullptr;
    QLabel* pLabelBirthday = nullptr;
    QDateEdit* pDateEditBirthday = nullptr;
    QCheckBox* pCheckBoxUnknown = nullptr;
    QComboBox* pComboBoxCompany = nullptr;
    // Sex, status and country are written only when the user changed their
    // control, so that a stored value the page cannot show (sex 9, a status
    // or country the boxes do not list) survives an apply of other fields.
    bool bSexChanged = false;
    bool bStatusChanged = false;
    bool bCountryChanged = false;
};
