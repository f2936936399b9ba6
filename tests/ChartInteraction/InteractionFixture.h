#pragma once
// A main window (drag pool, clipboard, pressed object, colour mode) and two
// databases: the one whose chart is shown and another one that drags come
// from. Items are made through the databases' own creation, so that the
// databases own and free them. The chart has a fixed size, so that the
// viewport and the scroll ranges are known; events go to the canvas as the
// toolkit would send them.

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QMimeData>
#include <QSize>
#include <QStringList>

#include <memory>

class BusinessCardControl;
class QMenu;

class InteractionFixture
{
public:
    InteractionFixture();
    ~InteractionFixture();
    InteractionFixture(const InteractionFixture&) = delete;
    InteractionFixture& operator=(const InteractionFixture&) = delete;

    OrganizationDB* db() const { return pOrgaDB.get(); }
    OrganizationDB* other() const { return pOther.get(); }
    AppWin* window() const { return pWindow.get(); }
    DragPool* pool() const { return pWindow->getDragPool(); }

    // A path of names joined by a backslash; the parents must exist.
    Department* department(const QString& strPath, OrganizationDB* pDB = nullptr);
    Person* person(const QString& strFullName, OrganizationDB* pDB = nullptr);
    Material* material(const QString& strName, OrganizationDB* pDB = nullptr);

    // The chart of every department of db(), arranged with everything open;
    // after startAt, the chart of that department's sub-tree only (as the
    // box menu's "Show This Sub Tree Only" opens it).
    DepartmentGraph* chart(const QSize& aSize = QSize(1000, 700));
    void startAt(Department* pDepartment) { pStartDepartment = pDepartment; }
    DepartmentGraphWorkspace* canvas() { return chart()->getWorkspace(); }
    DepartmentControl* box(Department* pDepartment) { return chart() ? pDepartment->getDepartmentControl() : nullptr; }
    void expandAll();
    // Scrolls the window so that the canvas stands at the position (as the
    // scroll bars move it).
    void scrollTo(const QPoint& aCanvasPos);
    void closeChart() { pGraph.reset(); }

    // Positions in the canvas's (zoomed) widget coordinates.
    QPoint centre(Department* pDepartment);
    QPoint centre(BusinessCardControl* pCard);

    // ---- mouse ----
    void press(const QPoint& aPos, Qt::MouseButton eButton = Qt::LeftButton,
               Qt::KeyboardModifiers eModifiers = Qt::NoModifier);
    void move(const QPoint& aPos, Qt::MouseButtons eButtons = Qt::LeftButton);
    void release(const QPoint& aPos, Qt::MouseButton eButton = Qt::LeftButton,
                 Qt::KeyboardModifiers eModifiers = Qt::NoModifier);
    void click(const QPoint& aPos, Qt::MouseButton eButton = Qt::LeftButton,
               Qt::KeyboardModifiers eModifiers = Qt::NoModifier);

    // ---- drag and drop; an internal one runs as the program's own drags do ----
    bool dragEnter(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData = nullptr);
    // The answer: whether the canvas accepted the move.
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
    std::unique_ptr<DepartmentGraph> pGraph;
    Department* pStartDepartment = nullptr;
    QMimeData aEmptyData;
};

// Closes the next popup menu that comes up (the canvas and box menus run
// modally) and keeps the texts of its entries.
class MenuCloser : public QObject
{
public:
    MenuCloser();
    QStringList strListTexts;
    int iMenus = 0;

private:
    void poll();
};
