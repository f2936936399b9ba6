#include "Browser/RoleBrowser.h"

RoleBrowser::RoleBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pOrgaDB, pParent) {}
