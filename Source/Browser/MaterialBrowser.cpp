#include "Browser/MaterialBrowser.h"

MaterialBrowser::MaterialBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pOrgaDB, pParent) {}
