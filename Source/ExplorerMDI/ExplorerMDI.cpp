#include "ExplorerMDI/ExplorerMDI.h"

// The window has neither a view nor a navigator yet, so the notifications
// reach nobody.

ExplorerMDI::ExplorerMDI(OrganizationDB* pNewOrgaDB, QWidget* pParent) : QMdiSubWindow(pParent), pOrgaDB(pNewOrgaDB) {}

void ExplorerMDI::itemChanged(Item*) {}

void ExplorerMDI::itemAddedToLanguages(Item*, const QList<Language*>&) {}

void ExplorerMDI::itemAddedToCountry(Item*, Country*) {}

void ExplorerMDI::itemsHaveBeenTagged(Item*, const QList<Tag*>&) {}

void ExplorerMDI::itemDeleted(Item*) {}

void ExplorerMDI::keywordCreated(const QStringList&, Tag*) {}

void ExplorerMDI::keywordsCreated(const QList<Tag*>&) {}

void ExplorerMDI::keywordDeleted(const QStringList&) {}

void ExplorerMDI::keywordRenamed(Tag*, const QString&, const QString&) {}

void ExplorerMDI::allKeywordsDeleted() {}

void ExplorerMDI::categoryCreated(const QStringList&, Tag*) {}

void ExplorerMDI::categoriesCreated(const QList<Tag*>&) {}

void ExplorerMDI::categoryDeleted(const QStringList&) {}

void ExplorerMDI::categoryRenamed(Tag*, const QString&, const QString&) {}

void ExplorerMDI::allCategoriesDeleted() {}

void ExplorerMDI::databaseTitleChanged() {}

bool ExplorerMDI::perspectiveRenamed(Perspective*)
{
    return true;
}

bool ExplorerMDI::perspectiveDeleted(Perspective*)
{
    return true;
}

bool ExplorerMDI::allPerspectivesDeleted()
{
    return true;
}
