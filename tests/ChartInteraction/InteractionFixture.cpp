/*
 * Sets up a main window and two databases, shows a chart of the first one on demand, and turns
 * plain calls into the Qt mouse and drag events its canvas would get. The chart is built by the
 * first call that needs it, so departments and the start department have to be in place before
 * then. Mouse events go through the application's normal sending, while drag events are handed
 * straight to the canvas with the main window's drag flag set for the length of the call. A small
 * timer object deals with popup menus, which would otherwise hold up the test.
 */
#include "InteractionFixture.h"

#include "../support/TestSupport.h"

#include "BusinessCards/BusinessCardControl.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

InteractionFixture::InteractionFixture() : pOldAppWin(pAppWin)
{
    // Settings and recorded prompts are cleared before the window is made, so that it starts
    // without what an earlier test left there.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pWindow.reset(new AppWin());
    pAppWin = pWindow.get();
    pAppWin->initializeCountries();
    pAppWin->initializeLanguages();
    pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
    pOrgaDB->setTitle(QStringLiteral("Chart"));
    pOther.reset(new OrganizationDB(nullptr, nullptr, true, true));
    pOther->setTitle(QStringLiteral("Other"));
}

// The order matters: the chart was built on pOrgaDB and goes first, the pool is emptied while the
// dragged items still exist, and the databases go before the window. The global pAppWin keeps
// pointing to this window until it is gone, and then gets back the value it had before the
// fixture.
InteractionFixture::~InteractionFixture()
{
    pAppWin->bDragInProgress = false;
    pAppWin->setDefiningColorMode(false, QColor());
    pGraph.reset();
    pWindow->getDragPool()->clear();
    pOrgaDB->deleteListElementsPhysically();
    pOther->deleteListElementsPhysically();
    pOrgaDB.reset();
    pOther.reset();
    pWindow.reset();
    pAppWin = pOldAppWin;
}

Department* InteractionFixture::department(const QString& strPath, OrganizationDB* pDB)
{
    return (pDB ? pDB : db())->createADepartment(strPath, false, QString(), true, false, nullptr, QString());
}

Person* InteractionFixture::person(const QString& strFullName, OrganizationDB* pDB)
{
    return (pDB ? pDB : db())->createAPerson(strFullName, nullptr);
}

Material* InteractionFixture::material(const QString& strName, OrganizationDB* pDB)
{
    return (pDB ? pDB : db())->createAMaterial(strName, QStringList(), QString(), 0.0, QString(), nullptr);
}

// The size and the start department count only when the chart is built; later calls return the
// same chart and ignore aSize. After closeChart() the next call builds a new one.
DepartmentGraph* InteractionFixture::chart(const QSize& aSize)
{
    if (!pGraph)
    {
        pGraph = std::make_unique<DepartmentGraph>(nullptr, nullptr, pOrgaDB.get(), pStartDepartment);
        pGraph->resize(aSize);
        expandAll();
    }
    return pGraph.get();
}

// Uses pGraph directly, so the chart must exist already. The boxes are opened first and arranged
// once at the end.
void InteractionFixture::expandAll()
{
    DepartmentGraphWorkspace* pCanvas = pGraph->getWorkspace();
    for (DepartmentControl* pControl : pCanvas->getDepartmentControls())
        pControl->setShowSubDepartments(true, false);
    pCanvas->arrange(nullptr, false);
}

// A canvas position is the negative of the scroll value: (-200, -50) sets the bars to 200 and 50.
// The ranges are brought up to date first because a scroll bar clamps its value to its range.
void InteractionFixture::scrollTo(const QPoint& aCanvasPos)
{
    chart()->setScrollBarRanges();
    chart()->horizontalScrollBar()->setValue(-aCanvasPos.x());
    chart()->verticalScrollBar()->setValue(-aCanvasPos.y());
}

QPoint InteractionFixture::centre(Department* pDepartment)
{
    return canvas()->getZoomedPoint(box(pDepartment)->getMiddlePoint(false));
}

QPoint InteractionFixture::centre(BusinessCardControl* pCard)
{
    // The middle is worked out in unzoomed coordinates and converted last: a card at (40, 100) of
    // 120 x 60 gives (100, 130) before zooming.
    const QRect aRect = pCard->rect(false);
    return canvas()->getZoomedPoint(aRect.topLeft() + QPoint(aRect.width() / 2, aRect.height() / 2));
}

// ---------------------------------------------------------------------------
// Mouse

void InteractionFixture::press(const QPoint& aPos, Qt::MouseButton eButton, Qt::KeyboardModifiers eModifiers)
{
    QMouseEvent aEvent(QEvent::MouseButtonPress, aPos, eButton, eButton, eModifiers);
    QCoreApplication::sendEvent(canvas(), &aEvent);
}

void InteractionFixture::move(const QPoint& aPos, Qt::MouseButtons eButtons)
{
    // A move has no causing button, just the buttons held down. A release is the reverse: it names
    // its button, but holds none any more.
    QMouseEvent aEvent(QEvent::MouseMove, aPos, Qt::NoButton, eButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas(), &aEvent);
}

void InteractionFixture::release(const QPoint& aPos, Qt::MouseButton eButton, Qt::KeyboardModifiers eModifiers)
{
    QMouseEvent aEvent(QEvent::MouseButtonRelease, aPos, eButton, Qt::NoButton, eModifiers);
    QCoreApplication::sendEvent(canvas(), &aEvent);
}

void InteractionFixture::click(const QPoint& aPos, Qt::MouseButton eButton, Qt::KeyboardModifiers eModifiers)
{
    press(aPos, eButton, eModifiers);
    release(aPos, eButton, eModifiers);
}

// ---------------------------------------------------------------------------
// Drag and drop

namespace
{
// The toolkit hands drag moves and drops only to the widget that took the
// last drag enter of a running drag; the canvas gets them directly.
void deliver(QWidget* pWidget, QEvent* pEvent)
{
    // event() is protected in QWidget but public in QObject; the call is virtual, so the canvas's
    // own handler still runs.
    static_cast<QObject*>(pWidget)->event(pEvent);
}

// The program's own drags say so through the main window while they run.
struct InternalDrag
{
    // Sets the flag for one call and puts the former value back at the end of the scope, also when
    // the flag was set already.
    explicit InternalDrag(bool bInternal) : bWas(pAppWin->bDragInProgress) { pAppWin->bDragInProgress = bInternal; }
    ~InternalDrag() { pAppWin->bDragInProgress = bWas; }
    bool bWas;
};
} // namespace

bool InteractionFixture::dragEnter(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData)
{
    const InternalDrag aDrag(bInternal);
    QDragEnterEvent aEvent(aPos, Qt::MoveAction | Qt::CopyAction, pMimeData ? pMimeData : &aEmptyData,
                           Qt::LeftButton, Qt::NoModifier);
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}

bool InteractionFixture::dragMove(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData)
{
    const InternalDrag aDrag(bInternal);
    QDragMoveEvent aEvent(aPos, Qt::MoveAction | Qt::CopyAction, pMimeData ? pMimeData : &aEmptyData,
                          Qt::LeftButton, Qt::NoModifier);
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}

void InteractionFixture::dragLeave()
{
    QDragLeaveEvent aEvent;
    deliver(canvas(), &aEvent);
}

bool InteractionFixture::drop(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData, Qt::DropAction eAction)
{
    const InternalDrag aDrag(bInternal);
    // Enter and move offer both copy and move; a drop carries the one action the caller chose.
    QDropEvent aEvent(aPos, eAction, pMimeData ? pMimeData : &aEmptyData, Qt::LeftButton, Qt::NoModifier);
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}

// ---------------------------------------------------------------------------
// Menus

QStringList InteractionFixture::texts(const QMenu* pMenu)
{
    QStringList strList;
    if (!pMenu)
        return strList;
    for (QAction* pAction : pMenu->actions())
        if (!pAction->isSeparator())
            strList.append(pAction->text());
    return strList;
}

// Compares the whole text, including an ampersand for a shortcut, and returns the first match or
// null.
QAction* InteractionFixture::action(const QMenu* pMenu, const QString& strText)
{
    if (!pMenu)
        return nullptr;
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == strText)
            return pAction;
    return nullptr;
}

MenuCloser::MenuCloser()
{
    // A menu run modally has its own event loop, in which this timer still fires, so the menu can
    // be closed from within.
    QTimer* pTimer = new QTimer(this);
    pTimer->setInterval(5);
    connect(pTimer, &QTimer::timeout, this, &MenuCloser::poll);
    pTimer->start();
}

void MenuCloser::poll()
{
    // Null when no popup is open, and also when the popup is not a menu; the next tick looks
    // again.
    QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!pMenu)
        return;
    // The timer runs on after a menu is closed, so iMenus counts further menus too and
    // strListTexts holds the entries of the last one.
    ++iMenus;
    strListTexts = InteractionFixture::texts(pMenu);
    pMenu->close();
}
