#pragma once
// What the model and the other windows tell the property box, without the
// property box's own header: an object that went away, an item that changed.
// Each does nothing while there is no main window or no property box.

class DepartmentGraph;
class Item;
class MatrixTextBox;

namespace PropertyBoxNotices
{
// The item's pages are shown again when the box shows the item.
void itemChanged(Item* pItem, bool bShow, bool bForce);
void itemDeleted(Item* pItem);
void textBoxDeleted(MatrixTextBox* pTextBox);
void departmentGraphClosed(DepartmentGraph* pGraph);
// The box shows nothing when it shows this object.
void objectGone(const void* pObject);
} // namespace PropertyBoxNotices
