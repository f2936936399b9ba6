#include "ExplorerMDI/ExplorerMDI.h"

// The window has neither a view nor a navigator yet, so the notifications
// reach nobody.

ExplorerMDI::ExplorerMDI(OrganizationDB* pNewOrgaDB, QWidget* pParent) : QMdiSubWindow(pParent), pOrgaDB(pNewOrgaDB) {}

void ExplorerMDI::itemChanged(Item*) {}

void ExplorerMDI::itemAddedToLanguages(Item*, const QList<Language*>&) {}

void ExplorerMDI::itemAddedToCountry(Item*, Country*) {}

void ExplorerMDI::itemsHaveBeenTagged(Item*, const QList<Tag*>&) {}

void ExplorerMDI::itemDeleted(Item*) {}
