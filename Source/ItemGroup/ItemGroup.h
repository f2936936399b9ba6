#pragma once
// A list of items kept in the order of their sort key. Every list of items
// that the model keeps is one; the organisation database holds one per kind.
// The collection never owns its items.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class Item;
class OrganizationDB;

class ItemGroup : public QObject
{
    Q_OBJECT

public:
    explicit ItemGroup(OrganizationDB* pOrgaDB = nullptr);
    ~ItemGroup() override = default;

    // Inserts the item at the place of its sort key; with bCheckMembership an
    // item already in the collection is not inserted again.
    bool insert(Item* pItem, bool bCheckMembership);
    // Removes the item; an empty key means the item's present sort key.
    bool remove(const QString& strKey, Item* pItem);
    // Re-files an item whose sort key changed; strOldKey is the key it was
    // filed under (empty: its present key). 1 re-inserted, 0 the
    // re-insertion failed, -1 no item.
    int nameChanged(Item* pItem, const QString& strUnused, const QString& strOldKey);
    bool hasMember(const Item* pItem) const;
    QList<Item*> getMembersAsList(bool bUnused = false) const;
    int count() const { return aListMembers.count(); }
    bool isEmpty() const { return aListMembers.isEmpty(); }
    void clear() { aListMembers.clear(); }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

    // The one comparison of sort keys: case first ignored, then respected, so
    // the order never depends on the process locale.
    static int compareKeys(const QString& strKey1, const QString& strKey2);

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QList<QPair<QString, Item*>> aListMembers;
};
