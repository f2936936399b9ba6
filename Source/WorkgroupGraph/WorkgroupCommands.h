#pragma once
// What the box, its tiles and the canvas do alike: show an item in a view
// of its database's document window, open a drag-and-drop tool, show the
// properties of the member a menu entry names, and ask how dragged
// workgroups are dropped.

#include "DragAndDrop/DragMode.h"
#include "ExplorerMDI/ExplorerWindowTypes.h"

class Item;
class OrganizationDB;
class QObject;

namespace WorkgroupCommands
{
// The item in the window type of its database's document window.
void showItem(Item* pItem, OrganizationDB* pOrgaDB, EXPLORER_WINDOW_TYPES eWindowType);
void openDragAndDropTool(OrganizationDB* pOrgaDB, DRAG_MODE eMode);
// The properties of the person or material resource that the sending menu
// entry names.
void showNamedProperties(QObject* pSender, OrganizationDB* pOrgaDB);
// Ends the wait state and asks whether dragged workgroups with relations
// among themselves are dropped as the tree they form (Yes, the default).
bool askDropHierarchically();
} // namespace WorkgroupCommands
