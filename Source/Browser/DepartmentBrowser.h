#pragma once
// The table of the database's departments.

#include "Browser/Browser.h"

class DepartmentBrowser : public Browser
{
    Q_OBJECT

public:
    DepartmentBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~DepartmentBrowser() override = default;
};
