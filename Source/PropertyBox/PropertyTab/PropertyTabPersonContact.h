/*
 * Declares a property page that keeps its edit fields, combo box and list as plain pointers, null
 * until they are created. apply() and reload() override PropertyTab, so code that holds the page
 * as a PropertyTab reaches them too.
 */
#pragma once
// The "&Contact" page of a person: e-mail address, telephone, mobile and
// fax numbers, web address and languages (the preferred one first).

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class Person;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

class PropertyTabPersonContact : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabPersonContact(PropertyBox* pPropertyBox, Person* pPerson);

    void setPerson(Person* pNewPerson);
    Person* getPerson() const;
    bool apply() override;
    void reload() override;

    // The getters hand out the page's own widgets, so whatever a caller sets through them shows on
    // the page.
    QLineEdit* getEMailEdit() const { return pLineEditEMail; }
    QLineEdit* getTelephoneEdit() const { return pLineEditTelephone; }
    QLineEdit* getFaxEdit() const { return pLineEditFax; }
    QLineEdit* getMobileEdit() const { return pLineEditMobile; }
    QLineEdit* getURLEdit() const { return pLineEditURL; }
    QComboBox* getPreferredBox() const { return pComboBoxPreferred; }
    QListWidget* getAdditionalList() const { return pListAdditional; }

public slots:
    void changeHdl();
    void changeHdlLanguage();

private:
    QLineEdit* field(const QString& strLabel, int iY);

    // Being a QPointer, it turns null by itself when the person is destroyed, so test it before
    // use.
    QPointer<Person> pPerson; // Not owned.
    QLineEdit* pLineEditEMail = nullptr;
    QLineEdit* pLineEditTelephone = nullptr;
    QLineEdit* pLineEditFax = nullptr;
    QLineEdit* pLineEditMobile = nullptr;
    QLineEdit* pLineEditURL = nullptr;
    QGroupBox* pGroupBoxLanguages = nullptr;
    QComboBox* pComboBoxPreferred = nullptr;
    QListWidget* pListAdditional = nullptr;
};
