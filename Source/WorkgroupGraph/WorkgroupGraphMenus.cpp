// The menu of a right click on empty canvas and the canvas slots behind
// its entries. A database that cannot be saved gets no entry that edits it.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Graph/MenuEntry.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "WorkgroupGraph/WorkgroupCommands.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include <memory>

// Builds the menu anew for each right click, so its entries fit the current right to edit,
// clipboard, selection and highlights. The canvas is the parent, but the caller takes the menu
// over and deletes it after use; otherwise one menu per click would pile up on the canvas.
QMenu* WorkgroupGraphWorkspace::createPopupMenu()
{
    QM_GUARD_BEGIN
    QMenu* pMenu = new QMenu(this);
    const bool bEdit = isEditAllowed();
    // showFormatProperties takes no arguments and so can be connected directly; the signal's
    // checked flag is dropped instead of ending up as showGraphProperties' first parameter.
    connect(MenuEntry::add(pMenu, tr("&Change Appearance..."), tr("Change formatting values of the workgroups graph")),
            &QAction::triggered, this, &WorkgroupGraphWorkspace::showFormatProperties);
    if (bEdit)
    {
        pMenu->addSeparator();
        connect(MenuEntry::add(pMenu, tr("&New Workgroup"), tr("Create a new workgroup"),
                               QStringLiteral(":/images/win/Menu-Database/Resources/ComposeWorkgroup.png")),
                &QAction::triggered, this, &WorkgroupGraphWorkspace::createWorkgroup);
    }
    pMenu->addSeparator();
    connect(MenuEntry::add(pMenu, tr("Copy as &Picture"), tr("Copy the graphic to clipboard")), &QAction::triggered,
            this, &WorkgroupGraphWorkspace::copyAsPicture);
    // Paste needs three things: the right to edit, a clipboard object, and content that can be had
    // as CF_WORKGROUP_GRAPH. Without a main window the entry is left out.
    MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
    if (bEdit && pClipboard && pClipboard->canSatisfyThis(CF_WORKGROUP_GRAPH))
    {
        pMenu->addSeparator();
        connect(MenuEntry::add(pMenu, tr("Paste"), tr("Paste clipboard content")), &QAction::triggered, this,
                &WorkgroupGraphWorkspace::editPaste);
    }
    pMenu->addSeparator();
    // The doubled ampersand shows as a single one; a lone one would mark a shortcut key.
    connect(MenuEntry::add(pMenu, tr("&Drag && Drop Tool"), tr("Display a list box for fast insertion")),
            &QAction::triggered, this, &WorkgroupGraphWorkspace::openDragAndDropTool);
    pMenu->addSeparator();
    // The lambda is needed because triggered() carries a checked flag, which is false for a plain
    // entry. Connected directly, selectAll would receive that false and clear the selection.
    connect(MenuEntry::add(pMenu, tr("&Select All"), tr("Select all workgroups")), &QAction::triggered, this,
            [this] { selectAll(true); });
    pMenu->addSeparator();

    // The lambdas in this submenu fix the argument of their method for the same reason as at
    // Select All.
    QMenu* pArrange = pMenu->addMenu(tr("Arrange"));
    connect(pArrange->addAction(tr("All in One Row, Flat...")), &QAction::triggered, this,
            &WorkgroupGraphWorkspace::arrangeFlatInOneRow);
    connect(MenuEntry::add(pArrange, tr("All in One Row, With Hierarchy..."),
                           tr("Arrange workgroups alphabetically row per row")),
            &QAction::triggered, this, [this] { arrangeHierarchicallyLeftToRight(true); });
    connect(
        MenuEntry::add(pArrange, tr("All in Multiple Rows"), tr("Arrange workgroups alphabetically in multiple rows")),
        &QAction::triggered, this, &WorkgroupGraphWorkspace::arrangeInMultipleRows);
    connect(MenuEntry::add(pArrange, tr("All in One Column, Flat"),
                           tr("Arrange workgroups alphabetically on the left side")),
            &QAction::triggered, this, [this] { arrangeToTheLeft(false); });
    connect(MenuEntry::add(pArrange, tr("All in One Column, With Hierarchy..."),
                           tr("Arrange all to the left, each workgroup with its sub workgroups")),
            &QAction::triggered, this, [this] { arrangeHierarchicallyTopToBottom(true); });
    // The selection is still there when the menu opens, because mousePressEvent returns for the
    // right button before it clears it.
    if (areThereSelectedWorkgroups())
        connect(MenuEntry::add(pArrange, tr("Selected in One Column"),
                               tr("Arrange selected workgroups alphabetically on the left side")),
                &QAction::triggered, this, &WorkgroupGraphWorkspace::arrangeSelectedToTheLeft);
    pMenu->addSeparator();
    connect(pMenu->addAction(tr("Highlight...")), &QAction::triggered, this,
            &WorkgroupGraphWorkspace::showHighlightProperties);
    pMenu->addSeparator();
    // Both entries start at the point of the right click, which mousePressEvent stored in
    // aMousePressPos. The splitter they create stays until the next press on the canvas removes
    // it.
    QMenu* pFreeSpace = pMenu->addMenu(tr("Insert Free Space..."));
    connect(pFreeSpace->addAction(QIcon(QStringLiteral(":/images/win/Menu/Resources/enhance-east.png")),
                                  tr("To the right")),
            &QAction::triggered, this, &WorkgroupGraphWorkspace::addFreeSpaceToTheRight);
    connect(pFreeSpace->addAction(QIcon(QStringLiteral(":/images/win/Menu/Resources/enhance-south.png")),
                                  tr("Below current position")),
            &QAction::triggered, this, &WorkgroupGraphWorkspace::addFreeSpaceBelow);
    // Offered only while a highlight is active, as there would be nothing to reset otherwise.
    if (pWorkgroupGraph && pWorkgroupGraph->getHighlightItems()->isAnyHighlightActive())
    {
        pMenu->addSeparator();
        connect(MenuEntry::add(pMenu, tr("- Reset All Highlights -"), tr("Switch all highlights off")),
                &QAction::triggered, this, &WorkgroupGraphWorkspace::resetHighlights);
    }
    return pMenu;
    QM_GUARD_END(nullptr)
}

// exec() blocks until the menu is closed, and the smart pointer then deletes it. The point is in
// the canvas's zoomed widget coordinates and is mapped to the screen, so it must not be unzoomed
// first.
void WorkgroupGraphWorkspace::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    std::unique_ptr<QMenu> pMenu(createPopupMenu());
    if (pMenu)
        pMenu->exec(mapToGlobal(aPoint));
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Slots

void WorkgroupGraphWorkspace::showGraphProperties(bool bCreate, int iTab)
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(bCreate) : nullptr;
    // Both the box and the graph are needed; if either is missing the call does nothing. bCreate
    // is handed to getPropertyBox, so a caller passing false has to reckon with a null box.
    if (pPropertyBox && pWorkgroupGraph)
        pPropertyBox->setMode(pWorkgroupGraph, true, false, iTab);
    QM_GUARD_END_VOID
}

// The menu's way into showGraphProperties: it asks for the box to be created and passes -1 as the
// tab.
void WorkgroupGraphWorkspace::showFormatProperties()
{
    showGraphProperties(true, -1);
}

// Differs from showFormatProperties only in the tab, which is given as the fixed index 2. That
// number must follow if the order of the tabs changes.
void WorkgroupGraphWorkspace::showHighlightProperties()
{
    showGraphProperties(true, 2);
}

// Uses the setMode overload that takes a mode constant instead of the graph, so it also works
// without pWorkgroupGraph.
void WorkgroupGraphWorkspace::showDatabaseProperties()
{
    QM_GUARD_BEGIN
    if (PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr)
        pPropertyBox->setMode(PROP_DATABASE, true, -1);
    QM_GUARD_END_VOID
}

// This and the similar slots below only pass the call on to the graph and do nothing while the
// canvas has none.
void WorkgroupGraphWorkspace::copyAsPicture()
{
    if (pWorkgroupGraph)
        pWorkgroupGraph->copyAsPicture();
}

void WorkgroupGraphWorkspace::editPaste()
{
    if (pWorkgroupGraph)
        pWorkgroupGraph->editPaste();
}

void WorkgroupGraphWorkspace::openDragAndDropTool()
{
    WorkgroupCommands::openDragAndDropTool(pOrgaDB, DRAG_MODE_WORKGROUP_GRAPH);
}

// The canvas asks the graph that holds it to close, so code running after this call should not
// count on the graph still being open.
void WorkgroupGraphWorkspace::closeWorkgroupGraph()
{
    if (pWorkgroupGraph)
        pWorkgroupGraph->close();
}

void WorkgroupGraphWorkspace::resetHighlights()
{
    QM_GUARD_BEGIN
    if (pWorkgroupGraph)
        pWorkgroupGraph->resetHighlights();
    QM_GUARD_END_VOID
}
