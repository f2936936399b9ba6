#pragma once
// The workgroups of the highlighted workgroup types: the one rule behind
// OrganizationDB::getWorkgroupsAsList(true, ...) and the navigator's
// workgroup structure. While no type is highlighted every workgroup counts.

#include <QList>

class Item;
class OrganizationDB;

namespace HighlightedWorkgroups
{
// The listed workgroups whose type the database highlights, in list order;
// the list itself while the database highlights no type.
QList<Item*> only(const OrganizationDB* pOrgaDB, const QList<Item*>& aListWorkgroups);
} // namespace HighlightedWorkgroups
