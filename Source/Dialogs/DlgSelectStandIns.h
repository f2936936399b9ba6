#pragma once
// The picker that collects the names of persons, workgroups, departments
// or roles that become stand-ins of an item: candidates of one kind above,
// chosen by radio buttons, moved with the arrow button into the list of
// chosen stand-ins below. Built on the caller's stack, run modally, read
// back with getSelectedStandIns.

#include <QDialog>
#include <QStringList>

class OrganizationDB;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class DlgSelectStandIns : public QDialog
{
    Q_OBJECT

public:
    DlgSelectStandIns(QWidget* pParent, OrganizationDB* pOrgaDB);

    // The texts of the chosen list, in list order.
    QStringList getSelectedStandIns() const;

    QListWidget* getCandidateList() const { return pListWidgetCandidates; }
    QListWidget* getChosenList() const { return pListWidgetChosen; }
    QRadioButton* getPersonsRadio() const { return pRadioPersons; }
    QRadioButton* getWorkgroupsRadio() const { return pRadioWorkgroups; }
    QRadioButton* getDepartmentsRadio() const { return pRadioDepartments; }
    QRadioButton* getRolesRadio() const { return pRadioRoles; }
    QPushButton* getAddButton() const { return pButtonAdd; }
    QPushButton* getOKButton() const { return pButtonOK; }
    QPushButton* getCancelButton() const { return pButtonCancel; }

public slots:
    void radioClickedHdl();
    void addHdl();
    void accept() override;
    void reject() override;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QListWidget* pListWidgetChosen = nullptr;
    QListWidget* pListWidgetCandidates = nullptr;
    QRadioButton* pRadioPersons = nullptr;
    QRadioButton* pRadioWorkgroups = nullptr;
    QRadioButton* pRadioDepartments = nullptr;
    QRadioButton* pRadioRoles = nullptr;
    QGroupBox* pGroupBoxShow = nullptr;
    QPushButton* pButtonAdd = nullptr;
    QLabel* pLabelSelected = nullptr;
    QPushButton* pButtonCancel = nullptr;
    QPushButton* pButtonOK = nullptr;
};
