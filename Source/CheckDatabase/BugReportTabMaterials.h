#pragma once
// The material resources page of the statistics window: their number, all
// of them, and the check's identical ones.

#include "CheckDatabase/BugReportTab.h"

#include <QStringList>

class QRadioButton;

class BugReportTabMaterials : public BugReportTab
{
    Q_OBJECT

public:
    BugReportTabMaterials(QWidget* pParent, OrganizationDB* pNewOrgaDB, const QStringList& strListNewIdentical);

    void setValues();
    void showMaterials();
    void showIdentical();

    QRadioButton* getAllRadio() const { return pRadioAll; }
    QRadioButton* getIdenticalRadio() const { return pRadioIdentical; }

public slots:
    void radioClickedHdl() override;
    void listBoxSelectHdl() override;
    void listBoxDoubleClickHdl(QListWidgetItem* pItem) override;

private:
    QStringList strListIdentical;
    QRadioButton* pRadioAll = nullptr;
    QRadioButton* pRadioIdentical = nullptr;
};
