/*
 * Runs the window of one database: a splitter with the navigator on the left and one view, or the
 * placeholder, on the right. A request goes through showThis into aPendingRequest;
 * showThisTimeoutHdl carries it out at once or from a timer. It checks the request, removes the
 * old view, builds the new one and then updates navigator, property box, history and recent lists.
 * eWhat names the type on show, and the view pointers tell which widget exists. Closing saves the
 * layout, removes the view and then closes the database.
 */
#include "ExplorerMDI/ExplorerMDI.h"

#include "AppWin/AppWin.h"
#include "Browser/DepartmentBrowser.h"
#include "Browser/MaterialBrowser.h"
#include "Browser/PersonBrowser.h"
#include "Browser/RoleBrowser.h"
#include "Browser/WorkgroupBrowser.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Databases/DistinctTitle.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DesktopWindow/DesktopWindow.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "MySettings/MySettings.h"
#include "Navigator/Navigator.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "RecentThings/RecentThings.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QSplitter>
#include <QTimer>

namespace
{
constexpr int NAVIGATOR_WIDTH = 172;
constexpr int DATA_WIN_WIDTH = 5000;
// A larger organisation opens on the placeholder: its chart takes a while.
constexpr int MAX_DEPARTMENTS_FOR_DEFAULT_CHART = 100;

bool isClosingDown()
{
    return pAppWin && pAppWin->bClosing;
}
} // namespace

// The first parameter is ignored, as the parent is pAppWin. The navigator is made before the body
// runs because showThisTimeoutHdl, called below, uses it without a null test.
ExplorerMDI::ExplorerMDI(QWidget*, OrganizationDB* pNewOrgaDB, bool bOpenDefaultView)
    : QWidget(pAppWin, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      pOrgaDB(pNewOrgaDB), pNavigator(std::make_unique<Navigator>(this, pNewOrgaDB)), aDummyDataWin(this)
{
    QM_GUARD_BEGIN
    // 2.
    setFocusPolicy(Qt::WheelFocus);
    setMinimumSize(200, 150);
    setAcceptDrops(true);
    setAutoFillBackground(true);

    // 3.
    if (pOrgaDB)
    {
        // Qt puts its modified marker where the title has [*]; without it setWindowModified would
        // show nothing.
        setWindowTitle(distinctDatabaseTitle(pOrgaDB) + QStringLiteral("[*]"));
        setWindowModified(pOrgaDB->isDirty());
    }
    else
        QM_LOG_NULL(pOrgaDB);

    // 4.
    pNavigator->move(0, 0);
    pNavigator->show();
    // The splitter is a child of this window, but navigator and placeholder are members. Members
    // are destroyed before the base class deletes its children, so both have left the splitter by
    // then and nothing is deleted twice.
    pSplitter = new QSplitter(Qt::Horizontal, this);
    pSplitter->setOpaqueResize(false);
    pSplitter->move(0, 0);
    pSplitter->addWidget(pNavigator.get());
    pSplitter->addWidget(&aDummyDataWin);
    pSplitter->setStretchFactor(0, 0);
    pSplitter->setStretchFactor(1, 1);
    pSplitter->show();

    // 5.
    const EXPLORER_WINDOW_TYPES eInitial = decideInitialWindowType(bOpenDefaultView);

    // 6.
    pShowTimer = new QTimer(this);
    pShowTimer->setSingleShot(true);
    // Zero means as soon as the event loop runs again, so a delayed request waits until the
    // caller's event handler has returned.
    pShowTimer->setInterval(0);
    connect(pShowTimer, &QTimer::timeout, this, &ExplorerMDI::showThisTimeoutHdl);

    // 7. The current type becomes the initial one only once its view is
    // there: a request that stops (a perspective without one) leaves the
    // placeholder and type 0.
    eWhat = EWT_NONE;
    aPendingRequest = ShowRequest();
    aPendingRequest.eWindowType = eInitial;
    aPendingRequest.bRecord = true;
    aPendingRequest.bAddToHistory = true;
    aPendingRequest.eHistoryListGroup = HGT_NONE;
    showThisTimeoutHdl();

    // 8.
    restoreSplitterState(nullptr);
    QM_GUARD_END_VOID
}

// The timer stops first so that no request reaches a window being destroyed. Saving comes before
// deleteDataWin because the splitter state is stored only while a view is there. An exception
// leaving a destructor would end the program, hence the catch.
ExplorerMDI::~ExplorerMDI()
{
    try
    {
        if (pShowTimer)
            pShowTimer->stop();
        saveWhatIsShown();
        deleteDataWin();
        pOrgaDB = nullptr;
    }
    catch (const std::exception& rException)
    {
        logWarn(QString::fromLocal8Bit(rException.what()), __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// The size limit comes last, so it also covers a department graph chosen as a substitute: a stored
// perspective ends as the graph with 100 departments and as the placeholder with 101. The mapping
// file's choice returns earlier and is not limited.
EXPLORER_WINDOW_TYPES ExplorerMDI::decideInitialWindowType(bool bOpenDefaultView) const
{
    QM_GUARD_BEGIN
    if (!bOpenDefaultView)
        return EWT_NONE;
    // A mapping file's "OpenView" is its author's choice and is taken as it
    // stands (a value no view shows leaves the placeholder).
    if (const DBMapper* pDBMapper = pOrgaDB ? pOrgaDB->getDBMapper() : nullptr)
        return static_cast<EXPLORER_WINDOW_TYPES>(pDBMapper->getOpenView());
    MySettings aSettings;
    int iWhat = aSettings.getDefaultWindowToShow();
    // The relation graphs and the perspective need an object, which a
    // database just opened does not name.
    if (iWhat >= EWT_PERSPECTIVE && iWhat <= EWT_LANGUAGE_GRAPH)
        iWhat = EWT_DEPARTMENT_GRAPH;
    else if (iWhat == EWT_NONE)
        iWhat = EWT_DEPARTMENT_GRAPH;
    // A stored value no view knows opens the department graph.
    if (iWhat < EWT_NONE || iWhat > EWT_LANGUAGE_GRAPH)
    {
        QM_LOG_WARN(QStringLiteral("Unsupported eWhat: %1").arg(iWhat));
        iWhat = EWT_DEPARTMENT_GRAPH;
    }
    // A large chart is not built unasked.
    if (iWhat == EWT_DEPARTMENT_GRAPH && pOrgaDB &&
        pOrgaDB->getDepartments().count() > MAX_DEPARTMENTS_FOR_DEFAULT_CHART)
        iWhat = EWT_NONE;
    return static_cast<EXPLORER_WINDOW_TYPES>(iWhat);
    QM_GUARD_END(EWT_NONE)
}

// deleteDataWin runs before a new view is made, so at most one pointer is set. The placeholder is
// a member, so the result is never null.
QWidget* ExplorerMDI::getDataWin() const
{
    if (pDepartmentGraph)
        return pDepartmentGraph;
    if (pWorkgroupGraph)
        return pWorkgroupGraph;
    if (pBrowser)
        return pBrowser;
    if (QWidget* pMatrix = getMatrixGraphWidget())
        return pMatrix;
    if (pItemGraph)
        return pItemGraph;
    return const_cast<ExplorerDummyDataWin*>(&aDummyDataWin);
}

// The result tells the navigator what kind of entry to select. A value outside the list reaches
// the warning and counts as an item, as EWT_NONE does.
SHOWS_WHAT ExplorerMDI::convertWindowTypeToShowsWhat(EXPLORER_WINDOW_TYPES eWindowType)
{
    switch (eWindowType)
    {
    case EWT_NONE: return SW_ITEM;
    case EWT_DEPARTMENT_GRAPH: return SW_DEPARTMENT_STRUCTURE;
    case EWT_WORKGROUP_GRAPH: return SW_WORKGROUP_STRUCTURE;
    case EWT_DEPARTMENT_TABLE: return SW_DEPARTMENTS;
    case EWT_WORKGROUP_TABLE: return SW_WORKGROUPS;
    case EWT_PERSON_TABLE: return SW_PERSONS;
    case EWT_ROLE_TABLE: return SW_ROLES;
    case EWT_MATERIAL_TABLE: return SW_MATERIALS;
    case EWT_PERSPECTIVE: return SW_PERSPECTIVE;
    case EWT_ITEM_GRAPH: return SW_ITEM;
    case EWT_KEYWORD_GRAPH: return SW_KEYWORD;
    case EWT_CATEGORY_GRAPH: return SW_CATEGORY;
    case EWT_COUNTRY_GRAPH: return SW_COUNTRY;
    case EWT_LANGUAGE_GRAPH: return SW_LANGUAGE;
    }
    QM_LOG_WARN(QStringLiteral("Unhandled eWindowType: ") + QString::number(eWindowType));
    return SW_ITEM;
}

// Repairs sizes that would hide one side. In a window 800 wide {0, 628} becomes {172, 628}, and
// {800, 0} becomes {172, 5000}. Of three sizes, taken while a view was open, only the first is
// checked. An empty list stays empty, which insertView handles.
QList<int> ExplorerMDI::adjustSplitterSizes(QList<int> aListSizes, int iWindowWidth)
{
    if (!aListSizes.isEmpty() && (aListSizes.at(0) == 0 || aListSizes.at(0) >= iWindowWidth))
        aListSizes[0] = NAVIGATOR_WIDTH;
    if (aListSizes.count() == 1)
        aListSizes.append(DATA_WIN_WIDTH);
    else if (aListSizes.count() == 2 && aListSizes.at(1) == 0)
    {
        aListSizes[0] = NAVIGATOR_WIDTH;
        aListSizes[1] = DATA_WIN_WIDTH;
    }
    return aListSizes;
}

// ---- showing a view ----

bool ExplorerMDI::showThis(void* pObject, EXPLORER_WINDOW_TYPES eWindowType, bool bRecord, bool bAddToHistory,
                           HISTORY_GROUP_TYPES eHistoryListGroup, bool bShowLater)
{
    // There is one slot for requests, so of two delayed calls in a row only the second is shown.
    // The property box is reset before the view it was set to is deleted. True means the request
    // was taken; showThisTimeoutHdl may still decline it.
    QM_GUARD_BEGIN
    // 1.
    pShowTimer->stop();
    // 2.
    if (pAppWin)
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->setNoActualItems();
    // 3.
    aPendingRequest.aObject = ShownObject(pObject, eWindowType);
    aPendingRequest.eWindowType = eWindowType;
    aPendingRequest.bRecord = bRecord;
    aPendingRequest.bAddToHistory = bAddToHistory;
    aPendingRequest.eHistoryListGroup = eHistoryListGroup;
    // 4.
    if (bShowLater)
        pShowTimer->start();
    else
        showThisTimeoutHdl();
    return true;
    QM_GUARD_END(false)
}

// The checks on the request come before deleteDataWin, so a declined one leaves the old view and
// eWhat untouched. The splitter sizes are read while the old view is in place, so the new one can
// take over its width. eWhat must be set before updatePropertyBox, which reads it.
void ExplorerMDI::showThisTimeoutHdl()
{
    QM_GUARD_BEGIN
    // 1.
    if (isClosingDown())
        return;
    // 2.
    const ShowRequest aRequest = aPendingRequest;
    // The local copy counts from here on: a request made while views are deleted or built
    // overwrites aPendingRequest without changing this run.
    EXPLORER_WINDOW_TYPES eType = aRequest.eWindowType;
    void* pObject = aRequest.aObject.get();

    // An object deleted while the request waited is not shown: the view
    // stays as it is.
    if (aRequest.aObject.isGone())
    {
        QM_LOG_WARN(QStringLiteral("The object to show is gone, window type %1").arg(eType));
        return;
    }
    // The views that need an object stop before the old view goes, so that
    // the current type always names the view that is shown.
    if (eType == EWT_PERSPECTIVE && !pObject)
    {
        QM_LOG_ERROR("!pObject, Perspective cannot be shown.");
        return;
    }
    if (eType == EWT_ITEM_GRAPH && !pObject)
    {
        QM_LOG_ERROR("!pObject, Item cannot be shown.");
        return;
    }
    // The switch below has no default, so an unknown number has to stop here, before the old view
    // goes.
    if (eType < EWT_NONE || eType > EWT_LANGUAGE_GRAPH)
    {
        QM_LOG_ERROR(QStringLiteral("Unhandled window type: %1").arg(eType));
        if (pAppWin)
            pAppWin->showZoomFactor(-1);
        return;
    }

    // 3.
    const QList<int> aListSizes = adjustSplitterSizes(pSplitter->sizes(), width());

    // 4.
    if (!deleteDataWin())
        return;

    // 5. and 6.
    switch (eType)
    {
    case EWT_NONE:
        break;
    case EWT_DEPARTMENT_GRAPH:
        pDepartmentGraph = new DepartmentGraph(pSplitter, this, pOrgaDB, aRequest.aObject.getDepartment());
        insertView(pDepartmentGraph, aListSizes);
        break;
    case EWT_WORKGROUP_GRAPH:
        pWorkgroupGraph = new WorkgroupGraph(pSplitter, this, pOrgaDB, aRequest.aObject.getWorkgroup());
        insertView(pWorkgroupGraph, aListSizes);
        break;
    case EWT_DEPARTMENT_TABLE:
        pBrowser = new DepartmentBrowser(this, pOrgaDB);
        insertView(pBrowser, aListSizes);
        break;
    case EWT_WORKGROUP_TABLE:
        pBrowser = new WorkgroupBrowser(this, pOrgaDB);
        insertView(pBrowser, aListSizes);
        break;
    case EWT_PERSON_TABLE:
        pBrowser = new PersonBrowser(this, pOrgaDB);
        insertView(pBrowser, aListSizes);
        break;
    case EWT_ROLE_TABLE:
        pBrowser = new RoleBrowser(this, pOrgaDB);
        insertView(pBrowser, aListSizes);
        break;
    case EWT_MATERIAL_TABLE:
        pBrowser = new MaterialBrowser(this, pOrgaDB);
        insertView(pBrowser, aListSizes);
        break;
    case EWT_PERSPECTIVE:
        if (QWidget* pMatrix = createMatrixGraph(aRequest.aObject.getPerspective()))
            insertView(pMatrix, aListSizes);
        else
            eType = EWT_NONE; // the placeholder stays, and its type with it
        break;
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        // One class serves five types. It is inserted first and then given its subject by the
        // setter for the type; languages are the remaining case.
        pItemGraph = new ItemGraph(pSplitter, this);
        insertView(pItemGraph, aListSizes);
        if (eType == EWT_ITEM_GRAPH)
            pItemGraph->setItem(aRequest.aObject.getItem());
        else if (eType == EWT_KEYWORD_GRAPH || eType == EWT_CATEGORY_GRAPH)
            pItemGraph->setTag(aRequest.aObject.getTag());
        else if (eType == EWT_COUNTRY_GRAPH)
            pItemGraph->setCountry(aRequest.aObject.getCountry());
        else
            pItemGraph->setLanguage(aRequest.aObject.getLanguage());
        pItemGraph->show();
        pItemGraph->raise();
        break;
    }

    // 7.
    if (pAppWin)
        pAppWin->showZoomFactor(eType == EWT_DEPARTMENT_GRAPH || eType == EWT_WORKGROUP_GRAPH ? 100 : -1);
    // 8.
    eWhat = eType;
    // 9.
    pNavigator->selectThisItem(pObject, convertWindowTypeToShowsWhat(eType));
    // 10.
    updatePropertyBox(pObject, eType);
    // 11.
    if (aRequest.bAddToHistory)
        aHistory.add(pObject, eType);
    // 12.
    if (aRequest.bRecord)
        recordInRecentLists(aRequest);
    // 13.
    if (pAppWin)
    {
        pAppWin->updateMenusAndToolBars();
        pAppWin->setActiveSubWindow(this);
    }
    QM_GUARD_END_VOID
}

// Index 1 lies between the navigator and the placeholder, which moves to index 2. The splitter
// becomes the view's parent, yet deleteDataWin deletes the view itself and clears the pointer.
void ExplorerMDI::insertView(QWidget* pView, const QList<int>& aListSizes)
{
    if (!pView)
        return;
    pSplitter->insertWidget(1, pView);
    aDummyDataWin.hide();
    pSplitter->setStretchFactor(1, 1);
    // Fewer than two sizes can only mean an empty list, since adjustSplitterSizes fills one entry
    // up to two; then the stored state or the default widths apply.
    if (aListSizes.count() > 1)
        pSplitter->setSizes(aListSizes);
    else
        restoreSplitterState(nullptr);
}

// Feeds two places: the recent list of the request's group and a row of the desktop window. iRow
// stays -1 for groups without a row, so with HGT_NONE nothing is recorded and the result is true.
bool ExplorerMDI::recordInRecentLists(const ShowRequest& rRequest)
{
    QM_GUARD_BEGIN
    int iRow = -1;
    switch (rRequest.eHistoryListGroup)
    {
    case HGT_RECENT_DATABASES:
    case HGT_NONE:
        break;
    case HGT_RECENTLY_VIEWED_ITEMS:
        iRow = 1;
        break;
    case HGT_RECENTLY_DROPPED_ITEMS:
        iRow = 2;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eHistoryListGroup: %1").arg(rRequest.eHistoryListGroup));
        break;
    }
    bool bResult = true;
    const ShownObject& rObject = rRequest.aObject;
    // The database itself may not pass: it is no item, yet would reach addItem in the default
    // branch.
    if (rObject.get() && rRequest.eHistoryListGroup != HGT_NONE && rObject.getAddress() != pOrgaDB)
    {
        RecentThings aRecent(rRequest.eHistoryListGroup);
        switch (rRequest.eWindowType)
        {
        case EWT_PERSPECTIVE:
            bResult = aRecent.addPerspective(rObject.getPerspective());
            break;
        case EWT_KEYWORD_GRAPH:
        case EWT_CATEGORY_GRAPH:
            bResult = aRecent.addTag(rObject.getTag());
            break;
        case EWT_COUNTRY_GRAPH:
            bResult = aRecent.addCountry(rObject.getCountry(), pOrgaDB);
            break;
        case EWT_LANGUAGE_GRAPH:
            bResult = aRecent.addLanguage(rObject.getLanguage(), pOrgaDB);
            break;
        default:
            bResult = aRecent.addItem(rObject.getItem());
            break;
        }
    }
    // itemAdded stands left of the && so that the desktop window is told even when adding to the
    // recent list failed.
    if (iRow >= 0 && pAppWin)
        if (DesktopWindow* pDesktopWindow = pAppWin->getDesktopWindow())
            bResult = pDesktopWindow->itemAdded(static_cast<DESKTOP_WINDOW_ROW>(iRow)) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// False means that a table or the perspective did not go. The caller must then stop, because that
// view still exists. Pointers are nulled after each delete since getDataWin and
// hasViewOfCurrentType go by them; eWhat is not changed here.
bool ExplorerMDI::deleteDataWin()
{
    QM_GUARD_BEGIN
    // 1.
    pSplitter->setOpaqueResize(false);
    pSplitter->blockSignals(true);
    // Each return below goes through this, which lifts the signal block and passes the result on;
    // a new exit has to do the same.
    const auto fnRelease = [this](bool bResult) {
        pSplitter->setOpaqueResize(true);
        pSplitter->blockSignals(false);
        return bResult;
    };
    // 2.
    if (pDepartmentGraph)
    {
        const WaitState aWait(tr("Closing department graphic..."));
        pDepartmentGraph->hide();
        delete pDepartmentGraph;
        pDepartmentGraph = nullptr;
    }
    else if (pWorkgroupGraph)
    {
        const WaitState aWait(tr("Closing workgroup graphic..."));
        pWorkgroupGraph->hide();
        delete pWorkgroupGraph;
        pWorkgroupGraph = nullptr;
    }
    else if (pBrowser)
    {
        // QWidget::close returns false when the table ignores its close event. It runs before the
        // wait state begins, so a question from the table would not appear under it.
        if (!pBrowser->close())
            return fnRelease(false);
        const WaitState aWait(tr("Closing browser table..."));
        pBrowser->hide();
        delete pBrowser;
        pBrowser = nullptr;
    }
    // 3.
    if (!deleteMatrixGraph())
        return fnRelease(false);
    // 4.
    if (pItemGraph)
    {
        const WaitState aWait(tr("Closing item graphic..."));
        pItemGraph->hide();
        delete pItemGraph;
        pItemGraph = nullptr;
    }
    // 5.
    aDummyDataWin.show();
    return fnRelease(true);
    QM_GUARD_END(false)
}

// The five tables share pBrowser and five graph types share pItemGraph, so for these the answer is
// only that such a view exists, not which of the five it is.
bool ExplorerMDI::hasViewOfCurrentType() const
{
    switch (eWhat)
    {
    case EWT_NONE:
        return true;
    case EWT_DEPARTMENT_GRAPH:
        return pDepartmentGraph;
    case EWT_WORKGROUP_GRAPH:
        return pWorkgroupGraph;
    case EWT_DEPARTMENT_TABLE:
    case EWT_WORKGROUP_TABLE:
    case EWT_PERSON_TABLE:
    case EWT_ROLE_TABLE:
    case EWT_MATERIAL_TABLE:
        return pBrowser;
    case EWT_PERSPECTIVE:
        return getMatrixGraphWidget();
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        return pItemGraph;
    }
    return false;
}

// ---- what the window remembers ----

void ExplorerMDI::restoreSplitterState(MySettings* pSettings)
{
    QM_GUARD_BEGIN
    MySettings aOwnSettings;
    MySettings& rSettings = pSettings ? *pSettings : (pAppWin ? pAppWin->aSettings : aOwnSettings);
    const QByteArray aState = rSettings.getSplitterState();
    // Without a stored state the navigator gets its usual width, or more
    // where the texts of its first nodes need it in the font at hand (the
    // usual width fits them in small fonts), up to twice the usual width.
    // (The splitter keeps the widths it was given, not its widgets' sizes.)
    if (aState.isEmpty())
    {
        // The width stays between 172 and 344: texts needing 120 give 172, 250 stays 250, and 400
        // is cut to 344.
        const int iWidth = qBound(NAVIGATOR_WIDTH, pNavigator->getWidthForTexts(), 2 * NAVIGATOR_WIDTH);
        pNavigator->resize(iWidth, height() / 2);
        pSplitter->setSizes({iWidth, qMax(DATA_WIN_WIDTH, width() - iWidth)});
    }
    else
        pSplitter->restoreState(aState);
    QM_GUARD_END_VOID
}

// The splitter state is stored only with more than two widgets, that is with a view beside
// navigator and placeholder, so this must run before deleteDataWin. A remembered EWT_NONE comes
// back as the department graph, by the rules of decideInitialWindowType.
bool ExplorerMDI::saveWhatIsShown()
{
    QM_GUARD_BEGIN
    // 1.
    if (isClosingDown())
        return true;
    MySettings aOwnSettings;
    MySettings& rSettings = pAppWin ? pAppWin->aSettings : aOwnSettings;
    // 2.
    if (rSettings.isRememberLastWindowType())
        rSettings.setDefaultWindowToShow(eWhat);
    // 3.
    if (pAppWin)
        if (QMdiSubWindow* pSubWindow = pAppWin->getSubMDIWindowShowingThisWidget(this))
        {
            rSettings.setLastExplorerMDIPosition(pSubWindow->pos());
            rSettings.setLastExplorerMDISize(pSubWindow->size());
            rSettings.setShowMDIsMaximized(pSubWindow->isMaximized());
        }
    // 4.
    if (pSplitter && pSplitter->count() > 2)
        rSettings.setSplitterState(pSplitter->saveState());
    return true;
    QM_GUARD_END(false)
}

// Goes by eWhat, so the caller has to set that first. Each break leads to the last line, which
// shows the database: the normal case for tables, and the fallback when a view or its object is
// absent.
bool ExplorerMDI::updatePropertyBox(void* pObject, EXPLORER_WINDOW_TYPES)
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(false) : nullptr;
    if (!pPropertyBox || !pPropertyBox->isEnabled())
        return true;
    switch (eWhat)
    {
    case EWT_NONE:
        pPropertyBox->setNoActualItems();
        return false;
    case EWT_DEPARTMENT_GRAPH:
        if (pDepartmentGraph)
            return pPropertyBox->setMode(pDepartmentGraph, false, false, -1);
        break;
    case EWT_WORKGROUP_GRAPH:
        if (pWorkgroupGraph)
            return pPropertyBox->setMode(pWorkgroupGraph, false, false, -1);
        break;
    case EWT_PERSPECTIVE:
        if (MatrixGraph* pMatrix = getMatrixGraph())
            return pPropertyBox->setMode(pMatrix, false, false, -1);
        break;
    case EWT_ITEM_GRAPH:
        // The void pointer must have been made from an Item pointer, as casting back from void
        // adjusts no address.
        if (pObject)
            return pPropertyBox->setMode(static_cast<Item*>(pObject), pItemGraph, nullptr, nullptr, nullptr, false,
                                         false, -1);
        break;
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        return true;
    case EWT_DEPARTMENT_TABLE:
    case EWT_WORKGROUP_TABLE:
    case EWT_PERSON_TABLE:
    case EWT_ROLE_TABLE:
    case EWT_MATERIAL_TABLE:
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled type: %1").arg(eWhat));
        pPropertyBox->setNoActualItems();
        return false;
    }
    return pPropertyBox->setMode(pOrgaDB, false, false, -1);
    QM_GUARD_END(false)
}

// Tables, the perspective and the graphs of tags, countries and languages give null, although
// those graphs use pItemGraph too, so callers must test the result.
Item* ExplorerMDI::getCurrentItem() const
{
    QM_GUARD_BEGIN
    switch (eWhat)
    {
    case EWT_DEPARTMENT_GRAPH:
        return pDepartmentGraph ? pDepartmentGraph->getStartDepartment() : nullptr;
    case EWT_WORKGROUP_GRAPH:
        return pWorkgroupGraph ? pWorkgroupGraph->getWorkgroup() : nullptr;
    case EWT_ITEM_GRAPH:
        return pItemGraph ? pItemGraph->getCurrentItem() : nullptr;
    default:
        return nullptr;
    }
    QM_GUARD_END(nullptr)
}

// ---- layout and closing ----

void ExplorerMDI::resizeEvent(QResizeEvent* pEvent)
{
    // The splitter is in no layout and has to follow the window's size by hand. The null test
    // covers a resize before the constructor has made it.
    QWidget::resizeEvent(pEvent);
    QM_GUARD_BEGIN
    if (pSplitter)
        pSplitter->resize(pEvent->size());
    QM_GUARD_END_VOID
}

// The user's answer, a view that does not go, or the database can each call the closing off. The
// layout is saved while the view is there, and the view goes before the database it was built on.
void ExplorerMDI::closeEvent(QCloseEvent* pEvent)
{
    QM_GUARD_BEGIN
    // 1.
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        pEvent->accept();
        return;
    }
    // 2. and 3.
    if (!pOrgaDB->isDirty() && !pOrgaDB->isNew())
    {
        // Only an unchanged database that is not new gets this plain question. Others go to
        // handleDirtyThings, where false keeps the window open.
        AppWin::endWait();
        if (Prompter::question(this, tr("Close Database?"),
                               tr("Are you sure to close the database '%1'?").arg(pOrgaDB->getTitle()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        {
            pEvent->ignore();
            return;
        }
    }
    else if (!pOrgaDB->handleDirtyThings())
    {
        pEvent->ignore();
        return;
    }
    // 4.
    saveWhatIsShown();
    if (!deleteDataWin())
    {
        pEvent->ignore();
        return;
    }
    // 5. The database asked already: it closes silently.
    OrganizationDB* pClosing = pOrgaDB;
    // The link to this window is cut before the database closes. If close returns false, the link
    // is set again and the window stays.
    pClosing->setExplorerMDI(nullptr);
    if (!pClosing->close(true))
    {
        pClosing->setExplorerMDI(this);
        pEvent->ignore();
        return;
    }
    // 6. The sub-window that holds the window goes with it.
    pOrgaDB = nullptr;
    // With pOrgaDB null, a further close event takes the short way at the top and does not touch
    // the closed database.
    pEvent->accept();
    hide();
    // The sub-window deletes this widget as its child, so only one of the two gets deleteLater. A
    // plain delete would destroy the window while its own event handler is still running.
    QMdiSubWindow* pSubWindow = pAppWin ? pAppWin->getSubMDIWindowShowingThisWidget(this) : nullptr;
    if (pSubWindow)
        pSubWindow->deleteLater();
    else
        deleteLater();
    QM_GUARD_END_VOID
}
