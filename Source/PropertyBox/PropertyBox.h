#pragma once
// The tabbed property window of the main window, which edits the selected
// object. So far only the requests to show an item; the pages follow.

#include "PropertyBox/PropertyModes.h"

#include <QWidget>

class DepartmentGraph;
class Item;
class ItemGraph;
class MatrixGraph;
class MatrixTextBox;
class WorkgroupGraph;

class PropertyBox : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyBox(QWidget* pParent);
    ~PropertyBox() override = default;

    // The object the box shows now (an Item for the item modes), or null.
    void* getCurrentObject() const { return pCurrentObject; }
    // Shows the item (the graphs are remembered); a hidden box stores nothing
    // unless bShow asks to show it.
    // The item disappears: a box that shows it forgets it.
    void itemDeleted(Item* pItem);
    // Forgets every shown object.
    void setNoActualItems();
    // The text box is deleted: a box that shows it forgets it.
    void textBoxDeleted(MatrixTextBox* pTextBox);
    // A department graph closes: a box that works on it forgets it.
    void departmentGraphClosed(DepartmentGraph* pGraph);
    bool setMode(Item* pItem, ItemGraph* pItemGraph, DepartmentGraph* pDepartmentGraph,
                 WorkgroupGraph* pWorkgroupGraph, MatrixGraph* pMatrixGraph, bool bShow, bool bForce, int iUnused);
    // Shows a mode without an object (the application settings, the
    // database); a hidden box is shown when bShow asks for it, and stores
    // nothing while it stays hidden.
    bool setMode(ENUM_PROPERTIES eMode, bool bShow, int iTab);
    // The mode of the last request the box took.
    ENUM_PROPERTIES getRequestedMode() const { return eNewMode; }

private:
    void* pCurrentObject = nullptr; // Not owned.
    ItemGraph* pItemGraph = nullptr;
    DepartmentGraph* pDepartmentGraph = nullptr;
    WorkgroupGraph* pWorkgroupGraph = nullptr;
    MatrixGraph* pMatrixGraph = nullptr;
    bool bForceReload = false;
    ENUM_PROPERTIES eNewMode = PROP_NONE;
    int iRequestedTab = -1;
};
