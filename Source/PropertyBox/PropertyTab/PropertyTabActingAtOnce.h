#pragma once
// The base of the pages whose every change goes into their graph at once:
// the highlight filter and the relation graph's format and choice. They
// have no apply step, and what they change is not stored in the database,
// so they stay usable where the database cannot be saved.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class PropertyTabActingAtOnce : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabActingAtOnce(PropertyBox* pPropertyBox, int iHeight) : PropertyTab(pPropertyBox, iHeight) {}

    // Nothing waits for an apply.
    bool apply() override { return true; }
    // A graph's look and filter are no edits of the database.
    bool changesStoredData() const override { return false; }
};
