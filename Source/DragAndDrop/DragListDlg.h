#pragma once
// The "Drag & Drop Tool": a small tool window beside the main window that
// lists the objects of one kind of a database for dragging them onto a
// graph, a table or the navigator. So far the window with what the main
// window and the graphs ask of it; its list follows.

#include "DragAndDrop/DragMode.h"

#include <QDialog>

class OrganizationDB;

class DragListDlg : public QDialog
{
    Q_OBJECT

public:
    DragListDlg(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~DragListDlg() override = default;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    // Forgets its database (the argument is not used) and empties its list.
    void setOrgaDB(OrganizationDB* pUnused);
    // The kind now listed (a DRAG_MODE).
    int getMode() const { return iMode; }
    // Shows a kind of a database; the graphs' requests keep the kinds they
    // can take and turn the others into their own.
    bool setMode(int iNewMode, OrganizationDB* pNewOrgaDB);
    // Called for every change of the organisation data; true.
    bool updateEntries(int iKind, OrganizationDB* pNewOrgaDB, bool bFlag1, bool bFlag2, bool bFlag3, bool bFlag4,
                       bool bFlag5, bool bFlag6);

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    int iMode = DRAG_MODE_DEPARTMENTS;
};
