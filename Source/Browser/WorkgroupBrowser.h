#pragma once
// The table of the database's workgroups.

#include "Browser/Browser.h"

class WorkgroupBrowser : public Browser
{
    Q_OBJECT

public:
    WorkgroupBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~WorkgroupBrowser() override = default;
};
