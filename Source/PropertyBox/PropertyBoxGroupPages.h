#pragma once
// The pages with which the department, workgroup, role and material
// resource modes begin, and handing another item to them.

#include "PropertyBox/PropertyModes.h"

#include <QList>
#include <QPair>
#include <QString>

class Item;
class PropertyBox;
class PropertyTab;

namespace PropertyBoxGroupPages
{
// The first pages of the mode, in tab order, with their labels; the item
// may be null (the pages are then empty and disabled).
QList<QPair<PropertyTab*, QString>> create(PropertyBox* pPropertyBox, ENUM_PROPERTIES eMode, Item* pItem);
// Hands the item to the page when it is one of these pages of the item's kind.
void setItem(PropertyTab* pPage, Item* pItem);
} // namespace PropertyBoxGroupPages
