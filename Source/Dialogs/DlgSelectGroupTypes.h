#pragma once
// The modal dialog that selects the workgroup types a graph highlights.
// So far it lists the database's workgroup types and changes nothing; the
// choice and the highlighting follow with the highlight filters.

#include <QDialog>

class OrganizationDB;
class QListWidget;

class DlgSelectGroupTypes : public QDialog
{
    Q_OBJECT

public:
    DlgSelectGroupTypes(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~DlgSelectGroupTypes() override;

    QListWidget* getListWidget() const { return pListWidget; }

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QListWidget* pListWidget = nullptr; // A child.
};
