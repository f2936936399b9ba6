#pragma once
// The name under which the look-ups find a stand-in again: persons by full
// name, material resources and workgroups by name, departments by name and
// path, roles by name and parameter. What the stand-ins store and what the
// stand-ins page shows.

#include <QString>

class Item;

namespace StandInName
{
QString of(const Item* pItem);
} // namespace StandInName
