#pragma once
// The departments page of the statistics window: the number of departments
// and levels, the instruction and executive departments and staff
// positions, the departments with a given number of members, and the
// check's departments without manager and identical departments.

#include "CheckDatabase/BugReportTab.h"

#include <QStringList>

class QLabel;
class QRadioButton;
class QSpinBox;

class BugReportTabDepartments : public BugReportTab
{
    Q_OBJECT

public:
    BugReportTabDepartments(QWidget* pParent, OrganizationDB* pNewOrgaDB, const QStringList& strListNewIdentical,
                            const QStringList& strListNewWithoutManager, const QStringList& strListNewEmpty);

    void setValues();
    void showIdenticalDepartments();
    void showDepartmentsWithoutManager();

    QRadioButton* getInstructionRadio() const { return pRadioInstruction; }
    QRadioButton* getExecutiveRadio() const { return pRadioExecutive; }
    QRadioButton* getStaffRadio() const { return pRadioStaff; }
    QRadioButton* getWithMembersRadio() const { return pRadioWithMembers; }
    QRadioButton* getWithoutManagerRadio() const { return pRadioWithoutManager; }
    QRadioButton* getIdenticalRadio() const { return pRadioIdentical; }
    QSpinBox* getSpinBox() const { return pSpinBox; }
    QLabel* getMembersLabel() const { return pLabelMembers; }

public slots:
    void radioClickedHdl() override;
    void numericFieldHdl(int iValue);
    void listBoxSelectHdl() override;
    void listBoxDoubleClickHdl(QListWidgetItem* pItem) override;

private:
    QStringList strListIdentical;
    QStringList strListWithoutManager;
    QStringList strListEmpty;
    QLabel* pLabelMembers = nullptr;
    QRadioButton* pRadioInstruction = nullptr;
    QRadioButton* pRadioExecutive = nullptr;
    QRadioButton* pRadioStaff = nullptr;
    QRadioButton* pRadioWithMembers = nullptr;
    QRadioButton* pRadioWithoutManager = nullptr;
    QRadioButton* pRadioIdentical = nullptr;
    QLabel* pLabelPicture = nullptr;
    QSpinBox* pSpinBox = nullptr;
};
