#pragma once
// The read-only "Access Rights" page of a database: the current user, the
// user's access level with its description, and the two access flags read
// again from the database.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class OrganizationDB;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;

class PropertyTabDatabaseACL : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabDatabaseACL(PropertyBox* pPropertyBox, OrganizationDB* pOrgaDB);
    ~PropertyTabDatabaseACL() override = default;

    bool apply() override { return true; }
    void setOrgaDB(OrganizationDB* pOrgaDB);
    void showAccessRights();

    QLineEdit* getUserField() const { return pUserField; }
    QTextEdit* getDescription() const { return pDescription; }
    QCheckBox* getCreateCheckBox() const { return pCanCreate; }
    QCheckBox* getDeleteCheckBox() const { return pCanDelete; }
    // Manager, Designer, Editor, Author, Reader, Depositor, Can not be evaluated.
    QList<QRadioButton*> getRadioButtons() const { return listRadios; }
    // The text of the checked radio button; empty when none is checked.
    QString getCheckedLevel() const;

public slots:
    void radioClickedHdl();

private:
    QLabel* pUserLabel = nullptr;
    QLineEdit* pUserField = nullptr;
    QLabel* pDescriptionLabel = nullptr;
    QTextEdit* pDescription = nullptr;
    QGroupBox* pLevelBox = nullptr;
    QList<QRadioButton*> listRadios;
    QGroupBox* pFlagsBox = nullptr;
    QCheckBox* pCanCreate = nullptr;
    QCheckBox* pCanDelete = nullptr;
};
