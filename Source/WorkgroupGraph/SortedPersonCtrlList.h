#pragma once
// The tiles of one row of a workgroup box (its members, or its stand-ins),
// in the order the box appended them. The list owns its tiles.

#include "Graph/HighlightItems.h"

#include <QList>

class PersonControl;

class SortedPersonCtrlList : public QList<PersonControl*>
{
public:
    SortedPersonCtrlList() = default;
    ~SortedPersonCtrlList();
    SortedPersonCtrlList(const SortedPersonCtrlList&) = delete;
    SortedPersonCtrlList& operator=(const SortedPersonCtrlList&) = delete;

    // The tile at iPos; null, with a warning, outside the list.
    PersonControl* value(int iPos) const;
    // The tiles in the highlighted state.
    int countHighlightedMembers() const;
    // Every tile back to the normal state, whatever the argument.
    void setMemberDisplayMode(ITEM_DISPLAY_STATE eState);
    // Deletes every tile and empties the list; the AND of the deletions.
    bool deleteAll();
};
