#include "Navigator/Navigator.h"

// Until the tree comes, every notification is taken and answered true, so
// that the document window's combined results depend on its views alone.

Navigator::Navigator(QWidget* pParent, OrganizationDB* pNewOrgaDB) : QWidget(pParent), pOrgaDB(pNewOrgaDB)
{
    setAutoFillBackground(true);
    setMinimumWidth(20);
}

bool Navigator::selectThisItem(void*, SHOWS_WHAT)
{
    return true;
}

bool Navigator::itemAdded(Item*)
{
    return true;
}

bool Navigator::itemChanged(Item*)
{
    return true;
}

bool Navigator::itemDeleted(Item*)
{
    return true;
}

bool Navigator::itemsHaveBeenTagged(const QList<Item*>&, const QList<Tag*>&)
{
    return true;
}

bool Navigator::tagRemovedFromItems(Tag*)
{
    return true;
}

bool Navigator::itemAddedToCountry(Item*, Country*)
{
    return true;
}

bool Navigator::itemAddedToLanguages(Item*, const QList<Language*>&)
{
    return true;
}

bool Navigator::keywordAdded(Tag*, const QStringList&)
{
    return true;
}

bool Navigator::keywordDeleted(Tag*, const QString&)
{
    return true;
}

bool Navigator::keywordRenamed(Tag*, const QString&, const QString&)
{
    return true;
}

bool Navigator::allKeywordsDeleted()
{
    return true;
}

bool Navigator::expandKeywordsNode()
{
    return true;
}

bool Navigator::categoryAdded(Tag*, const QStringList&)
{
    return true;
}

bool Navigator::categoryDeleted(Tag*, const QString&)
{
    return true;
}

bool Navigator::categoryRenamed(Tag*, const QString&, const QString&)
{
    return true;
}

bool Navigator::allCategoriesDeleted()
{
    return true;
}

bool Navigator::perspectiveAdded(Perspective*)
{
    return true;
}

bool Navigator::perspectiveRenamed(Perspective*)
{
    return true;
}

bool Navigator::perspectiveDeleted(Perspective*)
{
    return true;
}

bool Navigator::allPerspectivesDeleted()
{
    return true;
}

bool Navigator::expandPerspectivesNode()
{
    return true;
}

void Navigator::workgroupFilterChanged() {}
