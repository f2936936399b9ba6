#pragma once
// One walk over the card tree that may let the event loop run (loading,
// arranging, the idle pass). While any runs the graph is busy: painting and
// the mouse leave the tree alone and requests that would replace it wait.
// Should the graph be destroyed meanwhile, it leaves the tree to the
// outermost walk, which deletes it when it ends; the walk's caller asks
// isGraphAlive() after every call that may have yielded and touches the
// graph no more once it answers false.

#include "ItemGraph/ItemGraph.h"

#include <QPointer>

class ItemGraphWalk
{
public:
    explicit ItemGraphWalk(ItemGraph* pGraph);
    ~ItemGraphWalk();
    ItemGraphWalk(const ItemGraphWalk&) = delete;
    ItemGraphWalk& operator=(const ItemGraphWalk&) = delete;

    BusinessCardControlItemGraph* root() const { return pRoot; }
    bool isGraphAlive() const { return !pGraph.isNull(); }

private:
    QPointer<ItemGraph> pGraph;
    BusinessCardControlItemGraph* pRoot = nullptr; // Owned only once the graph is gone.
    bool bOutermost = false;
};
