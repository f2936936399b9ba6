#include "Browser/WorkgroupBrowser.h"

WorkgroupBrowser::WorkgroupBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pOrgaDB, pParent) {}
