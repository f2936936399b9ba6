// The menu of a right click on empty canvas, the canvas slots behind its
// entries, and the counting of highlighted boxes and cards.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DragAndDrop/DragListDlg.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace
{
// Without a tip the action keeps Qt's defaults. The menu owns the action; the pointer is returned
// only so that the caller can connect it or set its check mark.
QAction* addEntry(QMenu* pMenu, const QString& strText, const QString& strTip)
{
    QAction* pAction = pMenu->addAction(strText);
    if (!strTip.isEmpty())
    {
        pAction->setToolTip(strTip);
        pAction->setStatusTip(strTip);
    }
    return pAction;
}
} // namespace

// Builds the menu anew on each call, because several entries depend on the state at that moment:
// whether pasting is possible, what the graph shows, whether a tool is open and whether a
// highlight is active. The canvas is the Qt parent, but a caller may delete the menu earlier, as
// executePopupMenu does.
QMenu* DepartmentGraphWorkspace::createPopupMenu()
{
    QM_GUARD_BEGIN
    QMenu* pMenu = new QMenu(this);
    connect(addEntry(pMenu, tr("&Properties..."), tr("Change appearance of the department structure")),
            &QAction::triggered, this, &DepartmentGraphWorkspace::showFormatProperties);
    pMenu->addSeparator();
    connect(addEntry(pMenu, tr("&New Department"), tr("Create a new department")), &QAction::triggered, this,
            &DepartmentGraphWorkspace::createDepartment);
    pMenu->addSeparator();
    connect(addEntry(pMenu, tr("&Reset to Default Formatting..."),
                     tr("Arrange in predefined manner using standard coloring and grid")),
            &QAction::triggered, this, &DepartmentGraphWorkspace::setDefaultFormatting);
    pMenu->addSeparator();
    connect(addEntry(pMenu, tr("Copy as &Picture"), tr("Copy the graphic to the system wide clipboard")),
            &QAction::triggered, this, &DepartmentGraphWorkspace::copyAsPicture);
    pMenu->addSeparator();
    // The entry brings its own separator, so that leaving it out does not put two separators next
    // to each other.
    if (pDepartmentGraph && pDepartmentGraph->isPastePossible())
    {
        connect(addEntry(pMenu, tr("Paste"), tr("Paste clipboard content")), &QAction::triggered, this,
                &DepartmentGraphWorkspace::editPaste);
        pMenu->addSeparator();
    }

    // The false asks for the setting of the chart itself, not that of the format preview.
    const bool bShowMembers = pDepartmentGraph && pDepartmentGraph->getDepartmentsShowMembers(false);
    QAction* pMembers = addEntry(pMenu, tr("Show Members"), tr("Show members beneath each department"));
    pMembers->setCheckable(true);
    // setChecked() does not emit triggered, so showing the present state cannot run the slot and
    // change it.
    pMembers->setChecked(bShowMembers);
    connect(pMembers, &QAction::triggered, this, &DepartmentGraphWorkspace::showOrHideMembers);
    QAction* pManagers = addEntry(pMenu, tr("Show Managers Only"), tr("Show managers beneath each department"));
    pManagers->setCheckable(true);
    if (!bShowMembers)
    {
        // Without member cards there are no manager cards to pick either.
        pManagers->setChecked(true);
        pManagers->setEnabled(false);
        // Building the menu changes the graph here: while members are hidden, the managers-only
        // setting is switched off.
        if (pDepartmentGraph)
            pDepartmentGraph->setDepartmentsShowManagerBusinessCardsOnly(false, false);
    }
    else
    {
        pManagers->setChecked(pDepartmentGraph && pDepartmentGraph->getDepartmentsShowManagerBusinessCardsOnly(false));
    }
    connect(pManagers, &QAction::triggered, this, &DepartmentGraphWorkspace::showOrHideManagers);
    pMenu->addSeparator();

    // Only the wording depends on this; both entries lead to the same slot, which opens a further
    // tool.
    const bool bToolsOpen = pAppWin && !pAppWin->getDragDropBoxes().isEmpty();
    // In a menu text a single & marks the shortcut letter and a doubled one shows as a plain
    // ampersand.
    QAction* pTool = bToolsOpen ? addEntry(pMenu, tr("Open a &Drag && Drop Tool"),
                                           tr("Display another list box for fast drag & drop insertions"))
                                : addEntry(pMenu, tr("&Drag && Drop Tool"),
                                           tr("Display a list box for fast drag & drop insertions"));
    connect(pTool, &QAction::triggered, this, &DepartmentGraphWorkspace::openADragAndDropTool);
    pMenu->addSeparator();
    connect(addEntry(pMenu, tr("&Expand All"), tr("Expand all levels")), &QAction::triggered, this,
            &DepartmentGraphWorkspace::expandAllLevels);
    pMenu->addSeparator();
    connect(pMenu->addAction(tr("Highlight...")), &QAction::triggered, this,
            &DepartmentGraphWorkspace::showHighlightProperties);
    // The entry appears only while a highlight is active, together with the separator before it.
    if (pDepartmentGraph && pDepartmentGraph->getHighlightItems()->isAnyHighlightActive())
    {
        pMenu->addSeparator();
        connect(addEntry(pMenu, tr("- Reset All Highlights -"), tr("Switch all highlights off")),
                &QAction::triggered, this, &DepartmentGraphWorkspace::resetHighlights);
    }
    return pMenu;
    QM_GUARD_END(nullptr)
}

// aPoint is in widget coordinates as the mouse event gives them, not in unzoomed canvas
// coordinates, since mapToGlobal() expects the former.
void DepartmentGraphWorkspace::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    std::unique_ptr<QMenu> pMenu(createPopupMenu());
    // exec() returns only when the menu is closed, and the slot of the chosen entry has run by
    // then. The menu is deleted after that, at the end of the scope.
    if (pMenu)
        pMenu->exec(mapToGlobal(aPoint));
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Slots

void DepartmentGraphWorkspace::showFormatProperties()
{
    // Without an application window there is no property box to show, and without a graph nothing
    // to put into it; either way the call does nothing.
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (pPropertyBox && pDepartmentGraph)
        pPropertyBox->setMode(pDepartmentGraph, true, false, -1);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::showHighlightProperties()
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (pPropertyBox && pDepartmentGraph)
        pPropertyBox->setMode(pDepartmentGraph, true, true, 3);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::showDatabaseProperties()
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (pPropertyBox)
        pPropertyBox->setMode(PROP_DATABASE, true, -1);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::copyAsPicture()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
    {
        QM_WARN_NULL(pDepartmentGraph);
        return;
    }
    pDepartmentGraph->copyAsPicture();
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::editPaste()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
    {
        QM_WARN_NULL(pDepartmentGraph);
        return;
    }
    pDepartmentGraph->editPaste();
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::createDepartment()
{
    dropNewDepartment(nullptr, -1);
}

void DepartmentGraphWorkspace::showOrHideMembers()
{
    // The new value is the opposite of what the graph holds, not the check mark of the action. The
    // slot therefore needs no argument and also works for a caller that has no checkable entry.
    QM_GUARD_BEGIN
    if (pDepartmentGraph)
        pDepartmentGraph->setDepartmentsShowMembers(!pDepartmentGraph->getDepartmentsShowMembers(false), false);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::showOrHideManagers()
{
    // Flips the graph's own setting in the same way. From the menu this is reached only while
    // members are shown, because the entry is disabled otherwise.
    QM_GUARD_BEGIN
    if (pDepartmentGraph)
        pDepartmentGraph->setDepartmentsShowManagerBusinessCardsOnly(
            !pDepartmentGraph->getDepartmentsShowManagerBusinessCardsOnly(false), false);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::openADragAndDropTool()
{
    QM_GUARD_BEGIN
    DragListDlg* pTool = pAppWin ? pAppWin->createNewDragDropBoxInstance(pOrgaDB) : nullptr;
    // Each call asks for a new instance and does not reuse a tool that is already open.
    if (!pTool)
    {
        QM_LOG_WARN("There is not enough memory to open another Drag&Drop tool.");
        return;
    }
    pTool->setMode(DRAG_MODE_DEPARTMENT_GRAPH, pOrgaDB);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::expandAllLevels()
{
    // First all boxes are opened, then the chart is arranged once. Arranging inside the loop would
    // repeat the whole layout for each box and work on a half-opened tree.
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->setShowSubDepartments(true, false);
    arrange(nullptr, false);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::closeDepartmentGraph()
{
    if (pDepartmentGraph)
        pDepartmentGraph->close();
}

void DepartmentGraphWorkspace::setDefaultFormatting()
{
    // The false limits the reset to the chart and leaves the preview's setting alone.
    QM_GUARD_BEGIN
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultFormatting(false);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::resetHighlights()
{
    QM_GUARD_BEGIN
    if (pDepartmentGraph)
        pDepartmentGraph->resetHighlights();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Highlights

int DepartmentGraphWorkspace::countHighlightedItems() const
{
    // Boxes and cards are counted separately and added up: a highlighted box with three
    // highlighted cards gives 4, and the same cards under a box without highlight give 3.
    int iCount = 0;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (pControl->getItemDisplayState() == IDS_HIGHLIGHTED)
            ++iCount;
        iCount += pControl->countHighlightedBusinessCards();
    }
    return iCount;
}
