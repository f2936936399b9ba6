#pragma once
// What the drops of the drag pool onto a database share: the pool, the bulk
// flag around one drop, and the values a group's copy takes over from the
// dragged group. Defined in OrganizationDBDrops.cpp.

#include "Items/Item.h"

#include <QList>
#include <QString>

class DragPool;
class QWidget;
class GroupWithManagers;
class Item;
class OrganizationDB;
class Workgroup;

namespace DropSupport
{
// The main window's drag pool; null (logged) without a main window.
DragPool* dragPool();
// The text with its leading blanks removed (the pool's names may carry them).
QString withoutLeadingBlanks(QString strText);

// Sets the database's bulk flag for one drop. The destructor gives back the
// flag as it was and lets the database tell its window once; a drop inside
// another drop so stays quiet until the outer one ends.
class BulkScope
{
public:
    explicit BulkScope(OrganizationDB* pOrgaDB);
    ~BulkScope();
    BulkScope(const BulkScope&) = delete;
    BulkScope& operator=(const BulkScope&) = delete;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    bool bBefore = false;
};

// The dragged departments or workgroups of a move whose copies were made,
// deleted from their own databases once the whole drop is done. Sub-groups
// go before their parents, so that no deletion asks about sub-groups that
// go as well. True when every deletion succeeded.
bool deleteMovedGroups(const QList<Item*>& aListMoved);

// The values that a copy of a group in another database takes over, with
// every relation looked up by name in the copy's database: comments,
// contact values, country and languages, colours, photo and icon, tags by
// path (created where missing), stand-ins that exist there, and members and
// the manager that exist there. A person or material resource joins a
// copied department only where that takes it out of no other department.
bool carryGroupValues(GroupWithManagers* pCopy, GroupWithManagers* pSource);

// The persons or material resources (eKind) of the main window's drag pool
// as items of the database, for a drop on one of its groups
// (DropSupportItems.cpp). Its own items come as they are; another
// database's are copied in and stay where they are, and where this database
// has a namesake already, that one is taken with bTakeNamesake, else the
// item is left out. Address-book entries ("note ID;book") are imported;
// names are looked up in the pool's database, or, without one, checked
// with the user (the wait text comes back afterwards) and created, new
// persons with the parent given. bFirstOnly stops after the first item.
QList<Item*> takeDroppedItems(OrganizationDB* pOrgaDB, ORGA_ITEM_TYPE eKind, bool bFirstOnly, bool bTakeNamesake,
                              QWidget* pParent, const QString& strWaitText);

// The workgroup of the pool's i-th address-book entry, imported into the
// database by its key "note ID;address book" from a Notes address book;
// null when the pool holds no Notes entries, when the import fails, or
// (logged "i is too big") when the entry has no key.
Workgroup* importAddressbookWorkgroup(OrganizationDB* pOrgaDB, DragPool* pDragPool, int i);
} // namespace DropSupport
