#pragma once
// The table of the database's persons.

#include "Browser/Browser.h"

class PersonBrowser : public Browser
{
    Q_OBJECT

public:
    PersonBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~PersonBrowser() override = default;
};
