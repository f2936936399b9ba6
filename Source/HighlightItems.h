#pragma once
// The highlight filter of one graph: the criteria against which the items
// shown are tested; those that match are drawn normally, the others faded.
// So far a filter without criteria: every item counts as highlighted and the
// description is empty.

#include <QObject>
#include <QString>

class Item;
class OrganizationDB;

// The look of an item in a graph.
enum ITEM_DISPLAY_STATE
{
    IDS_NORMAL = 0,      // no filter applied
    IDS_HIGHLIGHTED = 1, // matches the active filter
    IDS_FADED = 2        // does not match: painted at opacity 0.3
};

class HighlightItems : public QObject
{
    Q_OBJECT

public:
    explicit HighlightItems(OrganizationDB* pNewOrgaDB);
    ~HighlightItems() override = default;

    bool reset();
    bool isAnyHighlightActive() const;
    bool isPersonSpecificHighlightRequested() const;
    bool shallThisItemBeHighlighted(Item* pItem) const;
    QString toString() const;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
