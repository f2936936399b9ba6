/*
 * Answers with constants and reads no state: reset has nothing to clear and reports success, no
 * highlight counts as active, and every item passes, a null one included.
 */
#include "HighlightItems.h"

HighlightItems::HighlightItems(OrganizationDB* pNewOrgaDB) : pOrgaDB(pNewOrgaDB)
{
    reset();
}

bool HighlightItems::reset()
{
    return true;
}

bool HighlightItems::isAnyHighlightActive() const
{
    return false;
}

bool HighlightItems::isPersonSpecificHighlightRequested() const
{
    return false;
}

bool HighlightItems::shallThisItemBeHighlighted(Item*) const
{
    // A filter without an active criterion highlights everything.
    return true;
}

QString HighlightItems::toString() const
{
    return QString();
}
