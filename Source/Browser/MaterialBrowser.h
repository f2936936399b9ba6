#pragma once
// The table of the database's material resources.

#include "Browser/Browser.h"

class MaterialBrowser : public Browser
{
    Q_OBJECT

public:
    MaterialBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~MaterialBrowser() override = default;
};
