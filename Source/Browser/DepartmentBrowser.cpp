#include "Browser/DepartmentBrowser.h"

DepartmentBrowser::DepartmentBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pOrgaDB, pParent) {}
