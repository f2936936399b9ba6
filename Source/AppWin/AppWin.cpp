#include "AppWin/AppWin.h"

#include "ColorToolBar/ColorToolBar.h"
#include "DesktopWindow/DesktopWindow.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DesktopWindow/DesktopWindowItem.h"
#include "DragAndDrop/DragListDlg.h"
#include "DragAndDrop/DragPool.h"
#include "Databases/Databases.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "MyClipboard/MyClipboard.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "Startup/ApplicationInfo.h"
#include "Startup/ToolkitVersion.h"
#include "MatrixGraph/MatrixGraph.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiSubWindow>
#include <QScreen>
#include <QMenu>
#include <QSignalMapper>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

AppWin* pAppWin = nullptr;

namespace
{
// Null when the program as a whole lost the focus: the current database
// stays. A window whose database is closing no longer counts.
void followActivation(AppWin* pWindow, QMdiSubWindow* pSubWindow)
{
    QM_GUARD_BEGIN
    ExplorerMDI* pExplorerMDI = AppWin::getExplorerMDIOf(pSubWindow);
    OrganizationDB* pOrgaDB = pExplorerMDI ? pExplorerMDI->getOrgaDB() : nullptr;
    Databases* pDatabases = pWindow->getDatabases();
    if (pDatabases && pOrgaDB && pOrgaDB->getExplorerMDI() == pExplorerMDI &&
        pDatabases->getDatabases().contains(pOrgaDB))
        pDatabases->pCurrentOrgaDB = pOrgaDB;
    QM_GUARD_END_VOID
}

// The zoom the status bar shows for a document window: that of the graph it
// shows, or -1 (hidden) for a table or the placeholder. Each graph reports its
// zoom when it changes; on a switch between windows the bar would otherwise
// keep the zoom of the window left, and its slider would set that value on
// the window now in front.
int zoomShownBy(const ExplorerMDI* pExplorerMDI)
{
    if (!pExplorerMDI)
        return -1;
    switch (pExplorerMDI->showsWhat())
    {
    case EWT_DEPARTMENT_GRAPH:
        return pExplorerMDI->getDepartmentGraph() ? pExplorerMDI->getDepartmentGraph()->getZoomFactor(false) : -1;
    case EWT_WORKGROUP_GRAPH:
        return pExplorerMDI->getWorkgroupGraph() ? pExplorerMDI->getWorkgroupGraph()->iZoomFactor : -1;
    case EWT_PERSPECTIVE:
        return pExplorerMDI->getMatrixGraph() ? pExplorerMDI->getMatrixGraph()->getZoomFactor() : -1;
    default:
        return -1;
    }
}

// In the tabbed view each tab of a document window names its database's
// file, so that databases of one title can be told apart.
void showPathsAsTabToolTips(QMdiArea* pArea)
{
    QM_GUARD_BEGIN
    QTabBar* pTabBar = pArea->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pTabBar)
        return;
    // The tabs stand in the order of the area's list (a moved tab moves it).
    const QList<QMdiSubWindow*> aListSubWindows = pArea->subWindowList();
    for (int i = 0; i < pTabBar->count() && i < aListSubWindows.count(); ++i)
    {
        const ExplorerMDI* pExplorerMDI = AppWin::getExplorerMDIOf(aListSubWindows.at(i));
        const OrganizationDB* pOrgaDB = pExplorerMDI ? pExplorerMDI->getOrgaDB() : nullptr;
        pTabBar->setTabToolTip(i, pOrgaDB ? QDir::toNativeSeparators(pOrgaDB->getPath(true, true)) : QString());
    }
    QM_GUARD_END_VOID
}
} // namespace

AppWin::AppWin()
{
    QM_GUARD_BEGIN
    // 1. and 2.
    aMdiArea.setParent(this);
    pMyClipboard = std::make_unique<MyClipboard>();
    pDragPool = std::make_unique<DragPool>();
    pDatabases = new Databases();
    aGarbageCollector.initialize();

    // 3. The running toolkit against the oldest one the program works with.
    const QString strRunning = QString::fromLatin1(qVersion());
    if (ToolkitVersion::isOutdated(strRunning))
        Prompter::warning(this, tr("Self Check:"),
                          tr("The 'Qt libraries' are outdated.\n\nRequired is a version >= %1.\nCurrently installed: "
                             "%2.\n\nPlease verify your installation.")
                              .arg(QLatin1String(ToolkitVersion::REQUIRED), strRunning),
                          QMessageBox::Ok);

    // 4.
    if (aSettings.getDefaultWindowArrangementMode() == 5)
    {
        aMdiArea.setViewMode(QMdiArea::TabbedView);
        aMdiArea.setTabShape(QTabWidget::Triangular);
    }
    aMdiArea.setTabsClosable(true);
    aMdiArea.setTabsMovable(true);
    aMdiArea.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    aMdiArea.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(&aMdiArea);

    // 5.
    // A sub-window that becomes the active one (also by a click on its
    // tab) makes its database the current one; the actions follow.
    connect(&aMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* pSubWindow) {
        followActivation(this, pSubWindow);
        if (pSubWindow)
            showZoomFactor(zoomShownBy(getExplorerMDIOf(pSubWindow)));
        showPathsAsTabToolTips(&aMdiArea);
        updateMenusAndToolBars();
    });
    pWindowMapper = new QSignalMapper(this);
    connect(pWindowMapper, &QSignalMapper::mappedWidget, this, &AppWin::setActiveSubWindow);

    // 6.
    createActions();
    createShortMenus();
    createToolBars();
    createStatusBar();
    showToolBarLabels(aSettings.isShowToolBarLabels());

    // 7. and 8.
    setWindowTitle(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME));
    pPressedObject = nullptr;
    aDefiningColor = QColor();
    bDragInProgress = false;
    bCancelRequested = false;

    // 9. Each deferred request runs from the event loop once the handler
    // that asked for it has returned.
    const auto fnSetUp = [this](QTimer& rTimer, void (AppWin::*pHandler)()) {
        rTimer.setSingleShot(true);
        rTimer.setInterval(1);
        connect(&rTimer, &QTimer::timeout, this, pHandler);
    };
    fnSetUp(aTimerItemRelations, &AppWin::showItemRelationsTimeout);
    fnSetUp(aTimerNotesLink, &AppWin::openLotusNotesLink);
    fnSetUp(aTimerVCFImport, &AppWin::importVCFFileTimeout);
    fnSetUp(aTimerOpenDesktopItem, &AppWin::openDesktopItem);
    fnSetUp(aTimerRemoveDesktopItem, &AppWin::deleteDesktopItem);
    fnSetUp(aTimerClearDesktopRow, &AppWin::clearDesktopRow);
    aTimerClose.setSingleShot(true);
    aTimerClose.setInterval(1);
    connect(&aTimerClose, &QTimer::timeout, this, &QWidget::close);

    // Room for the two rows of labelled tool bars where the screen has it.
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    const QRect aScreen = pScreen ? pScreen->availableGeometry() : QRect(0, 0, 1280, 900);
    resize(qMin(1480, aScreen.width() * 95 / 100), qMin(960, aScreen.height() * 9 / 10));
    // 10. and 11.
    processCommandLineParameters();
    QM_GUARD_END_VOID
}

AppWin::~AppWin()
{
    // The colour tool bar writes its colours and may end the colour mode:
    // it goes while the window is still whole.
    hideColorToolBar();
    delete pTempNotesLink;
    pTempNotesLink = nullptr;
    delete pDesktopWindowItemToOpen;
    pDesktopWindowItemToOpen = nullptr;
    delete pDesktopWindowItemToRemove;
    pDesktopWindowItemToRemove = nullptr;
    // The MDI area is a member: take it from the widget tree before the
    // window's children are deleted.
    takeCentralWidget();
    delete pDatabases;
    pDatabases = nullptr;
}

bool AppWin::addExplorerMDI(ExplorerMDI* pExplorerMDI)
{
    QM_GUARD_BEGIN
    if (!pExplorerMDI)
    {
        QM_LOG_NULL(pExplorerMDI);
        return false;
    }
    QMdiSubWindow* pSubWindow = aMdiArea.addSubWindow(pExplorerMDI);
    pSubWindow->show();
    pExplorerMDI->show();
    if (aMdiArea.subWindowList().count() > 1)
        createLongMenus();
    setActiveSubWindow(pSubWindow);

    const int iDatabases = getDatabaseCount();
    switch (aSettings.getDefaultWindowArrangementMode())
    {
    case 0:
        windowTile();
        break;
    case 1:
        windowCascade();
        break;
    case 2:
        pSubWindow->showMinimized();
        break;
    case 3:
        if (iDatabases <= 1)
            restoreExplorerPositionAsLastUsed(pSubWindow);
        else
        {
            const int iMode = aSettings.getDefaultWindowArrangementMode();
            if (iMode == 0)
                windowTile();
            else if (iMode == 2)
                pSubWindow->showMinimized();
            else
                windowCascade();
        }
        break;
    case 4:
        pSubWindow->showMaximized();
        break;
    default:
        break;
    }
    return true;
    QM_GUARD_END(false)
}

QMdiSubWindow* AppWin::activeMdiChild() const
{
    return aMdiArea.activeSubWindow();
}

ExplorerMDI* AppWin::getActiveExplorerMDI() const
{
    QM_GUARD_BEGIN
    // The current sub-window stays while the program is not the active
    // application (a dialog or another program in front).
    if (QMdiSubWindow* pSubWindow = aMdiArea.currentSubWindow())
    {
        ExplorerMDI* pExplorerMDI = getExplorerMDIOf(pSubWindow);
        const OrganizationDB* pOrgaDB = pExplorerMDI ? pExplorerMDI->getOrgaDB() : nullptr;
        // A window whose database is closing no longer counts.
        return pOrgaDB && pOrgaDB->getExplorerMDI() == pExplorerMDI ? pExplorerMDI : nullptr;
    }
    if (!pDatabases || !pDatabases->pCurrentOrgaDB)
        return nullptr;
    return pDatabases->pCurrentOrgaDB->getExplorerMDI();
    QM_GUARD_END(nullptr)
}

int AppWin::getDatabaseCount() const
{
    return pDatabases ? pDatabases->count() : 0;
}

ExplorerMDI* AppWin::getExplorerMDIOf(QMdiSubWindow* pSubWindow)
{
    if (!pSubWindow)
        return nullptr;
    // The document window is the sub-window's widget, or the sub-window itself.
    if (ExplorerMDI* pExplorerMDI = qobject_cast<ExplorerMDI*>(pSubWindow->widget()))
        return pExplorerMDI;
    return qobject_cast<ExplorerMDI*>(pSubWindow);
}

QMdiSubWindow* AppWin::getSubMDIWindowShowingThisWidget(QWidget* pWidget) const
{
    QM_GUARD_BEGIN
    if (!pWidget)
    {
        QM_WARN_NULL(pWidget);
        return nullptr;
    }
    for (QMdiSubWindow* pSubWindow : aMdiArea.subWindowList())
        if (pSubWindow == pWidget || pSubWindow->widget() == pWidget)
            return pSubWindow;
    return nullptr;
    QM_GUARD_END(nullptr)
}

void AppWin::setActiveSubWindow(QWidget* pWindow)
{
    QM_GUARD_BEGIN
    if (!pWindow)
    {
        QM_WARN_NULL(pWindow);
        return;
    }
    QMdiSubWindow* pSubWindow = getSubMDIWindowShowingThisWidget(pWindow);
    if (!pSubWindow)
        return;
    aMdiArea.setActiveSubWindow(pSubWindow);
    pSubWindow->setFocus(Qt::OtherFocusReason);
    QM_GUARD_END_VOID
}

void AppWin::removeSubWindow(QWidget* pWindow)
{
    QM_GUARD_BEGIN
    if (!pWindow)
    {
        QM_WARN_NULL(pWindow);
        return;
    }
    if (QMdiSubWindow* pSubWindow = qobject_cast<QMdiSubWindow*>(pWindow))
        aMdiArea.removeSubWindow(pSubWindow);
    QM_GUARD_END_VOID
}

bool AppWin::restoreExplorerPositionAsLastUsed(QMdiSubWindow* pSubWindow)
{
    QM_GUARD_BEGIN
    if (!pSubWindow)
    {
        QM_WARN_NULL(pSubWindow);
        return false;
    }
    if (aSettings.isShowMDisMaximized())
    {
        pSubWindow->showMaximized();
        return true;
    }
    pSubWindow->showNormal();
    const QPoint aPosition = aSettings.getLastExplorerMDIPosition();
    const QSize aSize = aSettings.getLastExplorerMDISize();
    if (aSize.width() == 0 && aSize.height() == 0)
        pSubWindow->showMinimized();
    else
    {
        pSubWindow->move(qMax(0, aPosition.x()), qMax(0, aPosition.y()));
        pSubWindow->resize(aSize);
    }
    return true;
    QM_GUARD_END(false)
}

void AppWin::setDefaultWindowArrangementMode(int iMode)
{
    QM_GUARD_BEGIN
    if (iMode == 5)
    {
        if (aMdiArea.viewMode() != QMdiArea::TabbedView)
        {
            aMdiArea.setViewMode(QMdiArea::TabbedView);
            aMdiArea.setTabShape(QTabWidget::Triangular);
        }
    }
    else if (aMdiArea.viewMode() != QMdiArea::SubWindowView)
        aMdiArea.setViewMode(QMdiArea::SubWindowView);
    aSettings.setDefaultWindowArrangementMode(iMode);
    QM_GUARD_END_VOID
}

PropertyBox* AppWin::getPropertyBox(bool bCreate)
{
    QM_GUARD_BEGIN
    if (!pPropertyBox && bCreate)
    {
        pPropertyBox = new PropertyBox(this);
        pPropertyBox->show();
        pPropertyBox->raise();
    }
    return pPropertyBox;
    QM_GUARD_END(pPropertyBox)
}

void AppWin::setDesktopWindow(DesktopWindow*)
{
    pDesktopWindow = nullptr;
}

void AppWin::leaveTabbedView()
{
    // The tab row belongs to the tabbed view only: arranged windows have
    // none, and the Window menu offers the tabs back.
    if (aMdiArea.viewMode() == QMdiArea::TabbedView)
        aMdiArea.setViewMode(QMdiArea::SubWindowView);
}

void AppWin::showTabbedView()
{
    QM_GUARD_BEGIN
    if (aMdiArea.viewMode() == QMdiArea::TabbedView)
        return;
    aMdiArea.setViewMode(QMdiArea::TabbedView);
    aMdiArea.setTabShape(QTabWidget::Triangular);
    QM_GUARD_END_VOID
}

void AppWin::windowTile()
{
    QM_GUARD_BEGIN
    leaveTabbedView();
    aMdiArea.tileSubWindows();
    QM_GUARD_END_VOID
}

void AppWin::windowCascade()
{
    QM_GUARD_BEGIN
    leaveTabbedView();
    aMdiArea.cascadeSubWindows();
    const QSize aArea = aMdiArea.viewport()->size();
    const int iWidth = static_cast<int>(aArea.width() * 0.8);
    const int iHeight = static_cast<int>(aArea.height() * 0.68);
    for (QMdiSubWindow* pSubWindow : aMdiArea.subWindowList())
    {
        if (pSubWindow->isMinimized())
            continue;
        const QSize aMinimum = pSubWindow->minimumSize();
        pSubWindow->resize(aMinimum.width() > iWidth || aMinimum.height() > iHeight ? aMinimum
                                                                                    : QSize(iWidth, iHeight));
    }
    QM_GUARD_END_VOID
}

void AppWin::windowTileHorizontally()
{
    QM_GUARD_BEGIN
    leaveTabbedView();
    const QList<QMdiSubWindow*> listSubWindows = aMdiArea.subWindowList();
    int iMinimized = 0;
    QList<QMdiSubWindow*> listVisible;
    for (QMdiSubWindow* pSubWindow : listSubWindows)
    {
        if (pSubWindow->isMinimized())
            ++iMinimized;
        else
            listVisible.append(pSubWindow);
    }
    if (listVisible.isEmpty())
        return;
    // Room is left at the bottom for the minimised ones.
    const QSize aArea = aMdiArea.viewport()->size();
    const int iHeight = (aArea.height() - (iMinimized > 0 ? 30 : 0)) / listVisible.count();
    int iY = 0;
    for (QMdiSubWindow* pSubWindow : listVisible)
    {
        pSubWindow->showNormal();
        pSubWindow->setGeometry(0, iY, aArea.width(), iHeight);
        iY += iHeight;
    }
    QM_GUARD_END_VOID
}

void AppWin::windowTileVertically()
{
    QM_GUARD_BEGIN
    leaveTabbedView();
    const QList<QMdiSubWindow*> listSubWindows = aMdiArea.subWindowList();
    int iMinimized = 0;
    QList<QMdiSubWindow*> listVisible;
    for (QMdiSubWindow* pSubWindow : listSubWindows)
    {
        if (pSubWindow->isMinimized())
            ++iMinimized;
        else
            listVisible.append(pSubWindow);
    }
    if (listVisible.isEmpty())
        return;
    const QSize aArea = aMdiArea.viewport()->size();
    const int iWidth = aArea.width() / listVisible.count();
    const int iHeight = aArea.height() - (iMinimized > 0 ? 30 : 0);
    int iX = 0;
    for (QMdiSubWindow* pSubWindow : listVisible)
    {
        pSubWindow->showNormal();
        pSubWindow->setGeometry(iX, 0, iWidth, iHeight);
        iX += iWidth;
    }
    QM_GUARD_END_VOID
}

void AppWin::windowMinimizeAll()
{
    QM_GUARD_BEGIN
    leaveTabbedView();
    // The desktop stays as it is.
    for (QMdiSubWindow* pSubWindow : aMdiArea.subWindowList())
        if (getExplorerMDIOf(pSubWindow))
            pSubWindow->showMinimized();
    QM_GUARD_END_VOID
}

bool AppWin::windowCloseAll()
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (QMdiSubWindow* pSubWindow : aMdiArea.subWindowList())
    {
        ExplorerMDI* pExplorerMDI = getExplorerMDIOf(pSubWindow);
        if (!pExplorerMDI)
            continue;
        // The document window's close event asks and closes its database.
        bResult = pSubWindow->close() && bResult;
        if (!bResult)
            return false;
    }
    return bResult;
    QM_GUARD_END(false)
}

void AppWin::slotWindowCloseAll()
{
    windowCloseAll();
}

void AppWin::updateWindowMenu()
{
    QM_GUARD_BEGIN
    if (!pMenuWindow)
        return;
    QAction* pSeparator = getAction(AA_WINDOW_SEPARATOR);
    const QList<QMdiSubWindow*> listSubWindows = aMdiArea.subWindowList();
    if (listSubWindows.isEmpty())
    {
        if (pSeparator)
            pSeparator->setVisible(false);
        return;
    }
    if (pSeparator)
        pSeparator->setVisible(true);
    // Clearing deletes the entries of the last build, and with them their
    // mappings.
    pMenuWindow->clear();
    pMenuWindow->addAction(getAction(AA_WINDOW_CASCADE));
    pMenuWindow->addAction(getAction(AA_WINDOW_TILE));
    pMenuWindow->addAction(getAction(AA_WINDOW_TILE_HORIZONTALLY));
    pMenuWindow->addAction(getAction(AA_WINDOW_TILE_VERTICALLY));
    pMenuWindow->addSeparator();
    pMenuWindow->addAction(getAction(AA_WINDOW_MINIMIZE_ALL));
    QAction* pTabs = pMenuWindow->addAction(tr("Ta&bs"));
    pTabs->setCheckable(true);
    pTabs->setChecked(aMdiArea.viewMode() == QMdiArea::TabbedView);
    pTabs->setStatusTip(tr("Show the windows as tabs"));
    connect(pTabs, &QAction::triggered, this, &AppWin::showTabbedView);
    pMenuWindow->addSeparator();
    pMenuWindow->addAction(pSeparator);

    QMdiSubWindow* pActive = aMdiArea.activeSubWindow();
    for (int i = 0; i < listSubWindows.count(); ++i)
    {
        QMdiSubWindow* pSubWindow = listSubWindows.at(i);
        // The first nine carry their digit as accelerator.
        // The title holds the window system's modified-mark placeholder: the
        // menu shows the mark itself, where the database is changed.
        const QWidget* pShown = pSubWindow->widget() ? pSubWindow->widget() : pSubWindow;
        QString strTitle = pSubWindow->windowTitle();
        strTitle.replace(QStringLiteral("[*]"), pShown->isWindowModified() ? QStringLiteral("*") : QString());
        const QString strText = (i < 9 ? tr("&%L1 %2") : tr("%L1 %2")).arg(i + 1).arg(strTitle);
        QAction* pAction = new QAction(strText, pMenuWindow);
        pAction->setCheckable(true);
        pAction->setChecked(pSubWindow == pActive);
        pMenuWindow->addAction(pAction);
        connect(pAction, &QAction::triggered, pWindowMapper, qOverload<>(&QSignalMapper::map));
        pWindowMapper->setMapping(pAction, pSubWindow);
    }
    QM_GUARD_END_VOID
}

bool AppWin::isCloseAccepted()
{
    QM_GUARD_BEGIN
    // Unapplied edits in the property box are offered first, so that the
    // databases' save question below covers them.
    if (pPropertyBox)
        pPropertyBox->confirmChangesBeforeClosing();
    // 2. and 3.
    if (pDatabases && !pDatabases->closeAll())
        return false;
    if (!windowCloseAll())
        return false;
    // 5. The sub-windows other than the desktop's are asked first; one that
    // stays keeps the program open, with its desktop and tools.
    QMdiSubWindow* pDesktopSubWindow =
        pDesktopWindow ? getSubMDIWindowShowingThisWidget(pDesktopWindow) : nullptr;
    for (QMdiSubWindow* pSubWindow : aMdiArea.subWindowList())
        if (pSubWindow != pDesktopSubWindow)
            pSubWindow->close();
    for (QMdiSubWindow* pSubWindow : aMdiArea.subWindowList())
        if (pSubWindow != pDesktopSubWindow && !pSubWindow->isHidden())
            return false;
    // 8. The debug report is the last question: cancelling it also leaves
    // everything in place. Nothing after it can refuse the close.
    if (aSettings.isErrorReportingEnabled() && (getFatalCount() >= 1 || getErrorCount() >= 1))
        return askAndSendErrorReport();
    return true;
    QM_GUARD_END(false)
}

void AppWin::tearDown()
{
    QM_GUARD_BEGIN
    // 4.
    if (pDesktopWindow)
    {
        QMdiSubWindow* pSubWindow = getSubMDIWindowShowingThisWidget(pDesktopWindow);
        DesktopWindow* pDesktop = pDesktopWindow;
        pDesktopWindow = nullptr;
        delete pDesktop;
        delete pSubWindow;
    }
    aMdiArea.closeAllSubWindows();
    // 6. and 7.
    destroyDragDropBoxes();
    delete pPropertyBox;
    pPropertyBox = nullptr;
    // 8. A sent report ended logging already; ending it again is harmless.
    terminateLog4cxx();
    // 9. and 10.
    aGarbageCollector.terminate();
    saveWindowState();
    QM_GUARD_END_VOID
}

void AppWin::saveWindowState()
{
    QM_GUARD_BEGIN
    aSettings.saveAppWindowState(saveState(0));
    QM_GUARD_END_VOID
}

void AppWin::closeEvent(QCloseEvent* pEvent)
{
    try
    {
        bClosing = true;
        if (!isCloseAccepted())
        {
            bClosing = false;
            pEvent->ignore();
            return;
        }
        tearDown();
        pEvent->accept();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        bClosing = false;
        pEvent->ignore();
    }
}
