#pragma once
// The table of the database's roles.

#include "Browser/Browser.h"

class RoleBrowser : public Browser
{
    Q_OBJECT

public:
    RoleBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~RoleBrowser() override = default;
};
