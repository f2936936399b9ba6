#pragma once
// The roles page of the statistics window: the number of roles, the roles
// with (at least) a given number of holders, and the check's identical
// roles.

#include "CheckDatabase/BugReportTab.h"

#include <QStringList>

class QLabel;
class QRadioButton;
class QSpinBox;

class BugReportTabRoles : public BugReportTab
{
    Q_OBJECT

public:
    BugReportTabRoles(QWidget* pParent, OrganizationDB* pNewOrgaDB, const QStringList& strListNewIdentical,
                      const QStringList& strListNewUnreferenced);

    void setValues();
    void showIdenticalRoles();

    QRadioButton* getRolesWithRadio() const { return pRadioRolesWith; }
    QRadioButton* getRolesWithAtLeastRadio() const { return pRadioRolesWithAtLeast; }
    QRadioButton* getIdenticalRadio() const { return pRadioIdentical; }
    QSpinBox* getSpinBox() const { return pSpinBox; }
    QLabel* getHoldersLabel() const { return pLabelHolders; }

public slots:
    void radioClickedHdl() override;
    void numericFieldXHoldersHdl(int iValue);
    void listBoxSelectHdl() override;
    void listBoxDoubleClickHdl(QListWidgetItem* pItem) override;

private:
    QStringList strListIdentical;
    QStringList strListUnreferenced;
    QRadioButton* pRadioRolesWith = nullptr;
    QRadioButton* pRadioRolesWithAtLeast = nullptr;
    QSpinBox* pSpinBox = nullptr;
    QLabel* pLabelHolders = nullptr;
    QRadioButton* pRadioIdentical = nullptr;
};
