#pragma once
// The workgroups page of the statistics window: the number of workgroups
// and levels, main and sub groups, the groups with a given number of
// members, the check's identical groups, and the workgroup types.

#include "CheckDatabase/BugReportTab.h"

#include <QStringList>

class QLabel;
class QRadioButton;
class QSpinBox;

class BugReportTabWorkgroups : public BugReportTab
{
    Q_OBJECT

public:
    BugReportTabWorkgroups(QWidget* pParent, OrganizationDB* pNewOrgaDB, const QStringList& strListNewIdentical,
                           const QStringList& strListNewEmpty);

    void setValues();
    void showIdentical();

    QRadioButton* getMainGroupsRadio() const { return pRadioMainGroups; }
    QRadioButton* getSubGroupsRadio() const { return pRadioSubGroups; }
    QRadioButton* getGroupsOfRadio() const { return pRadioGroupsOf; }
    QRadioButton* getIdenticalRadio() const { return pRadioIdentical; }
    QRadioButton* getGroupTypesRadio() const { return pRadioGroupTypes; }
    QSpinBox* getSpinBox() const { return pSpinBox; }
    QLabel* getMembersLabel() const { return pLabelMembers; }

public slots:
    void radioClickedHdl() override;
    void numericFieldHdl(int iValue);
    void listBoxSelectHdl() override;
    void listBoxDoubleClickHdl(QListWidgetItem* pItem) override;

private:
    QStringList strListIdentical;
    QStringList strListEmpty;
    QLabel* pLabelMembers = nullptr;
    QRadioButton* pRadioMainGroups = nullptr;
    QRadioButton* pRadioSubGroups = nullptr;
    QRadioButton* pRadioGroupsOf = nullptr;
    QRadioButton* pRadioIdentical = nullptr;
    QRadioButton* pRadioGroupTypes = nullptr;
    QLabel* pLabelPicture = nullptr;
    QSpinBox* pSpinBox = nullptr;
};
