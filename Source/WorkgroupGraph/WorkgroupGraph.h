#pragma once
// The workgroup graph of one database: workgroup boxes with their person
// tiles and the lines from parent to sub-workgroup. So far the window and
// the commands the document window passes on, which answer false; the
// boxes, tiles and their editing follow.

#include <QPointer>
#include <QPoint>
#include <QString>
#include <QWidget>

class ExplorerMDI;
class Item;
class OrganizationDB;
class Workgroup;

class WorkgroupGraph : public QWidget
{
    Q_OBJECT

public:
    // Keeps the workgroup it is opened for (none: all workgroups).
    WorkgroupGraph(QWidget* pParent, ExplorerMDI* pExplorerMDI, OrganizationDB* pOrgaDB, Workgroup* pWorkgroup);
    ~WorkgroupGraph() override = default;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    Workgroup* getWorkgroup() const;

    // Inserts a box for the workgroup at the point, a new workgroup when
    // none is given; the box, or null.
    QWidget* dropNewWorkgroup(Workgroup* pWorkgroup, bool bUnused, const QPoint& aPoint);

    bool editCut();
    bool editCopy();
    bool editPaste();
    bool editDelete(bool bUnused);
    bool editSelectAll();
    // The graph as a picture on the system clipboard.
    bool copyAsPicture();
    bool exportToPictureFile(const QString& strFileName);
    bool zoomIn();
    bool zoomOut();
    bool setZoomFactor(int iPercent);
    bool isCutPossible() const;
    bool isCopyPossible() const;
    bool isPastePossible() const;
    bool isDeletePossible() const;
    bool itemChanged(Item* pItem);
    // The colour-drop cursor of the main window over the graph, or none.
    bool changeToColorCursor(bool bColorCursor);
    void itemDeleted(Item* pItem);

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QPointer<Workgroup> pWorkgroup;    // Not owned.
};
