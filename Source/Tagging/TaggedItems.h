#pragma once
// The items tagged with one tag, in the order they were added. A popular
// keyword carries a large part of a database's persons, so membership tests
// and removals must not scan the list: positions are indexed, removed entries
// leave a gap that a later compaction closes. Not owning.

#include <QHash>
#include <QList>
#include <QVarLengthArray>
#include <QVector>

class Item;

class TaggedItems
{
public:
    bool contains(Item* pItem) const { return hashPositions.contains(pItem); }
    // Appends the item, also when it is there already.
    void append(Item* pItem);
    // Removes every occurrence of the item.
    void removeAll(Item* pItem);
    void clear();
    void reserve(int iSize) { vecItems.reserve(iSize); }
    int count() const { return iLive; }
    bool isEmpty() const { return iLive == 0; }
    // The items in order, an item added twice twice.
    QList<Item*> toList() const;

private:
    void compact();

    QVector<Item*> vecItems; // null where an item was removed
    QHash<Item*, QVarLengthArray<int, 1>> hashPositions;
    int iLive = 0;
};
