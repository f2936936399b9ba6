/*
 * Sets up a main window, two databases and a workgroup graph for interaction tests, and sends
 * mouse and drag events to the graph's canvas. The graph is made on the first call that needs it,
 * so workgroups can be added before or after. Positions are worked out at 100 % and zoomed once
 * before they go to the event methods. The destructor takes everything apart in the order of
 * dependence, with the main window last.
 */
#include "WorkgroupInteractionFixture.h"

#include "../support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>

WorkgroupInteractionFixture::WorkgroupInteractionFixture() : pOldAppWin(pAppWin)
{
    // Settings are reset before the window and the databases are made, so that none of them starts
    // with values left by an earlier test.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pWindow.reset(new AppWin());
    // The global has to point at the new window before the databases and the graph are made.
    pAppWin = pWindow.get();
    pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
    pOrgaDB->setTitle(QStringLiteral("Graph"));
    pOther.reset(new OrganizationDB(nullptr, nullptr, true, true));
    pOther->setTitle(QStringLiteral("Other"));
}

WorkgroupInteractionFixture::~WorkgroupInteractionFixture()
{
    // A failed check leaves the test function early, perhaps with a drag, a pressed object or the
    // colour mode still on. These are cleared while the window still exists.
    pAppWin->bDragInProgress = false;
    pAppWin->pPressedObject = nullptr;
    pAppWin->setDefiningColorMode(false, QColor());
    // The graph holds a plain pointer to the database and must go before it.
    pGraph.reset();
    // The drag pool is emptied before the items of both databases are deleted, so that it keeps no
    // entry for a deleted one.
    pWindow->getDragPool()->clear();
    pOrgaDB->deleteListElementsPhysically();
    pOther->deleteListElementsPhysically();
    pOrgaDB.reset();
    pOther.reset();
    pWindow.reset();
    pAppWin = pOldAppWin;
}

// Without pDB the workgroup goes into the shown database. A position of (0,0) counts as none
// given, because isNull() is true for it. The graph is told of the newcomer only if it already
// exists: the member is tested and graph() is not called, so adding a workgroup never creates the
// graph.
Workgroup* WorkgroupInteractionFixture::workgroup(const QString& strName, Workgroup* pParent, const QPoint& aPosition,
                                                  OrganizationDB* pDB)
{
    OrganizationDB* pTarget = pDB ? pDB : db();
    Workgroup* pWorkgroup = pTarget->createAWorkgroup(strName, QStringList(), 0, QString(), pParent, false, false);
    if (pWorkgroup && !aPosition.isNull())
    {
        // The move runs with bLoading set. The flag is cleared afterwards whatever it was before.
        pTarget->bLoading = true;
        pWorkgroup->moveTo(aPosition);
        pTarget->bLoading = false;
    }
    // The database knows its graph only through its document window.
    if (pWorkgroup && pGraph && pTarget == db())
        pGraph->getWorkspace()->insertNewWorkgroup(pWorkgroup, false);
    return pWorkgroup;
}

Person* WorkgroupInteractionFixture::person(const QString& strFullName, OrganizationDB* pDB)
{
    return (pDB ? pDB : db())->createAPerson(strFullName, nullptr);
}

Material* WorkgroupInteractionFixture::material(const QString& strName, OrganizationDB* pDB)
{
    return (pDB ? pDB : db())->createAMaterial(strName, QStringList(), QString(), 0.0, QString(), nullptr);
}

WorkgroupGraph* WorkgroupInteractionFixture::graph()
{
    if (!pGraph)
    {
        // Made once and then returned again until closeGraph(). The fixed size and the one
        // arrangement at the start give tests the same layout on every run.
        pGraph = std::make_unique<WorkgroupGraph>(nullptr, nullptr, pOrgaDB.get(), nullptr);
        pGraph->resize(1000, 700);
        pGraph->getWorkspace()->arrange(false, AM_STANDARD);
    }
    return pGraph.get();
}

PersonControl* WorkgroupInteractionFixture::tile(Workgroup* pWorkgroup, const Item* pItem)
{
    WorkgroupControl* pControl = box(pWorkgroup);
    if (!pControl)
        return nullptr;
    if (pControl->getManagerTile() && pControl->getManagerTile()->showsThis(pItem))
        return pControl->getManagerTile();
    for (const SortedPersonCtrlList* pList : {&pControl->getStandInControls(), &pControl->getMemberControls()})
        for (PersonControl* pTile : *pList)
            if (pTile->showsThis(pItem))
                return pTile;
    return nullptr;
}

// The position helpers add up their offsets at 100 % and pass the sum through here once. Zooming a
// result again would scale it twice.
QPoint WorkgroupInteractionFixture::zoomed(const QPoint& aPoint)
{
    return WorkgroupControl::getZoomedPoint(aPoint, canvas()->getZoomFactor());
}

QPoint WorkgroupInteractionFixture::centre(Workgroup* pWorkgroup)
{
    return zoomed(box(pWorkgroup)->getRect().center());
}

QPoint WorkgroupInteractionFixture::inBox(Workgroup* pWorkgroup, const QPoint& aOffset)
{
    return zoomed(box(pWorkgroup)->getPosition() + aOffset);
}

QPoint WorkgroupInteractionFixture::centre(PersonControl* pTile)
{
    // A tile's position is relative to its box. With the box at (100,100) and a tile of 80 x 16 at
    // (4,20), the centre is (144,128) before zooming.
    const QPoint aTopLeft = pTile->getWorkgroupControl()->getPosition() + pTile->getPosition();
    return zoomed(aTopLeft + QPoint(pTile->getSize().width() / 2, pTile->getSize().height() / 2));
}

// ---------------------------------------------------------------------------
// Mouse

void WorkgroupInteractionFixture::press(const QPoint& aPos, Qt::MouseButton eButton, Qt::KeyboardModifiers eModifiers)
{
    QMouseEvent aEvent(QEvent::MouseButtonPress, aPos, eButton, eButton, eModifiers);
    QCoreApplication::sendEvent(canvas(), &aEvent);
}

void WorkgroupInteractionFixture::move(const QPoint& aPos, Qt::MouseButtons eButtons)
{
    QMouseEvent aEvent(QEvent::MouseMove, aPos, Qt::NoButton, eButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas(), &aEvent);
}

void WorkgroupInteractionFixture::release(const QPoint& aPos, Qt::MouseButton eButton, Qt::KeyboardModifiers eModifiers)
{
    QMouseEvent aEvent(QEvent::MouseButtonRelease, aPos, eButton, Qt::NoButton, eModifiers);
    QCoreApplication::sendEvent(canvas(), &aEvent);
}

void WorkgroupInteractionFixture::click(const QPoint& aPos, Qt::MouseButton eButton, Qt::KeyboardModifiers eModifiers)
{
    press(aPos, eButton, eModifiers);
    release(aPos, eButton, eModifiers);
}

// Follows the toolkit's order: press, release, double click, release. The double click event
// stands in for the second press.
void WorkgroupInteractionFixture::doubleClick(const QPoint& aPos)
{
    click(aPos);
    QMouseEvent aEvent(QEvent::MouseButtonDblClick, aPos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas(), &aEvent);
    release(aPos);
}

// ---------------------------------------------------------------------------
// Drag and drop

namespace
{
// The toolkit hands drag moves and drops only to the widget that took the
// last drag enter of a running drag; the canvas gets them directly.
void deliver(QWidget* pWidget, QEvent* pEvent)
{
    // event() is protected in QWidget but public in QObject. As it is virtual, the call through
    // the base still reaches the canvas's own version.
    static_cast<QObject*>(pWidget)->event(pEvent);
}

// The program's own drags say so through the main window while they run.
struct InternalDrag
{
    // The flag holds for one delivered event only. Its old value is stored before the new one is
    // set and comes back when the helper method returns, so between dragEnter() and drop() the
    // flag is not left on.
    explicit InternalDrag(bool bInternal) : bWas(pAppWin->bDragInProgress) { pAppWin->bDragInProgress = bInternal; }
    ~InternalDrag() { pAppWin->bDragInProgress = bWas; }
    bool bWas;
};
} // namespace

// Returns whether the canvas accepted the drag. Without data of its own the event carries the
// fixture's empty MIME data, so the content of an internal drag has to be in the drag pool
// beforehand.
bool WorkgroupInteractionFixture::dragEnter(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData)
{
    const InternalDrag aDrag(bInternal);
    QDragEnterEvent aEvent(aPos, Qt::MoveAction | Qt::CopyAction, pMimeData ? pMimeData : &aEmptyData, Qt::LeftButton,
                           Qt::NoModifier);
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}

bool WorkgroupInteractionFixture::dragMove(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData)
{
    const InternalDrag aDrag(bInternal);
    QDragMoveEvent aEvent(aPos, Qt::MoveAction | Qt::CopyAction, pMimeData ? pMimeData : &aEmptyData, Qt::LeftButton,
                          Qt::NoModifier);
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}

void WorkgroupInteractionFixture::dragLeave()
{
    QDragLeaveEvent aEvent;
    deliver(canvas(), &aEvent);
}

bool WorkgroupInteractionFixture::drop(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData,
                                       Qt::DropAction eAction)
{
    const InternalDrag aDrag(bInternal);
    // Only eAction is offered here, whereas enter and move offer both moving and copying.
    QDropEvent aEvent(aPos, eAction, pMimeData ? pMimeData : &aEmptyData, Qt::LeftButton, Qt::NoModifier);
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}

// ---------------------------------------------------------------------------
// Menus

QStringList WorkgroupInteractionFixture::texts(const QMenu* pMenu)
{
    // A separator with a text is a heading and is kept; a blank one is left out.
    QStringList strList;
    if (!pMenu)
        return strList;
    for (QAction* pAction : pMenu->actions())
        if (!pAction->isSeparator())
            strList.append(pAction->text());
        else if (!pAction->text().isEmpty())
            strList.append(pAction->text());
    return strList;
}

// Compares the whole text, with any "&" in it, and searches only the menu's own entries, not its
// submenus.
QAction* WorkgroupInteractionFixture::action(const QMenu* pMenu, const QString& strText)
{
    if (!pMenu)
        return nullptr;
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == strText)
            return pAction;
    return nullptr;
}
