#pragma once
// A main window (drag pool, clipboard, pressed object, colour mode) and two
// databases: the one whose workgroup graph is shown and another one that
// drags come from. Items are made through the databases' own creation, so
// that the databases own and free them. The graph has a fixed size; events
// go to the canvas as the toolkit would send them, in its zoomed
// coordinates.

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include <QMimeData>
#include <QPoint>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;

class WorkgroupInteractionFixture
{
public:
    WorkgroupInteractionFixture();
    ~WorkgroupInteractionFixture();
    WorkgroupInteractionFixture(const WorkgroupInteractionFixture&) = delete;
    WorkgroupInteractionFixture& operator=(const WorkgroupInteractionFixture&) = delete;

    OrganizationDB* db() const { return pOrgaDB.get(); }
    OrganizationDB* other() const { return pOther.get(); }
    AppWin* window() const { return pWindow.get(); }
    DragPool* pool() const { return pWindow->getDragPool(); }

    // A workgroup under the parent (or none) with its box at the position
    // (100 %).
    Workgroup* workgroup(const QString& strName, Workgroup* pParent = nullptr, const QPoint& aPosition = QPoint(),
                         OrganizationDB* pDB = nullptr);
    Person* person(const QString& strFullName, OrganizationDB* pDB = nullptr);
    Material* material(const QString& strName, OrganizationDB* pDB = nullptr);

    // The graph of every workgroup of db(), 1000 x 700.
    WorkgroupGraph* graph();
    WorkgroupGraphWorkspace* canvas() { return graph()->getWorkspace(); }
    WorkgroupControl* box(Workgroup* pWorkgroup) { return graph() ? pWorkgroup->getWorkgroupControl() : nullptr; }
    // The tile of an item in the workgroup's box.
    PersonControl* tile(Workgroup* pWorkgroup, const Item* pItem);
    void closeGraph() { pGraph.reset(); }

    // Zoomed canvas positions of a box's centre, of a point of the box
    // relative to its top left corner (100 %), and of a tile's centre.
    QPoint centre(Workgroup* pWorkgroup);
    QPoint inBox(Workgroup* pWorkgroup, const QPoint& aOffset);
    QPoint centre(PersonControl* pTile);
    QPoint zoomed(const QPoint& aPoint);

    // ---- mouse ----
    void press(const QPoint& aPos, Qt::MouseButton eButton = Qt::LeftButton,
               Qt::KeyboardModifiers eModifiers = Qt::NoModifier);
    void move(const QPoint& aPos, Qt::MouseButtons eButtons = Qt::LeftButton);
    void release(const QPoint& aPos, Qt::MouseButton eButton = Qt::LeftButton,
                 Qt::KeyboardModifiers eModifiers = Qt::NoModifier);
    void click(const QPoint& aPos, Qt::MouseButton eButton = Qt::LeftButton,
               Qt::KeyboardModifiers eModifiers = Qt::NoModifier);
    void doubleClick(const QPoint& aPos);

    // ---- drag and drop; an internal one runs as the program's own drags do ----
    bool dragEnter(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData = nullptr);
    bool dragMove(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData = nullptr);
    void dragLeave();
    bool drop(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData = nullptr,
              Qt::DropAction eAction = Qt::MoveAction);

    // The texts of a menu's entries, without separators.
    static QStringList texts(const QMenu* pMenu);
    static QAction* action(const QMenu* pMenu, const QString& strText);

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pOrgaDB;
    std::unique_ptr<OrganizationDB> pOther;
    std::unique_ptr<WorkgroupGraph> pGraph;
    QMimeData aEmptyData;
};
