#include "Browser/PersonBrowser.h"

PersonBrowser::PersonBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pOrgaDB, pParent) {}
