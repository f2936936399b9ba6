// The menu of a right click on a box and the commands behind it.

#include "DepartmentGraph/DepartmentControl.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DragAndDrop/DragListDlg.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSet>

#include <memory>

namespace
{
// An entry without a tip keeps the tool tip that Qt derives from its text. The menu owns the
// action; it is returned so that the caller can connect it or make it checkable.
QAction* addEntry(QMenu* pMenu, const QString& strText, const QString& strTip = QString())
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

// Builds the menu afresh on each call, so that its entries, check marks and greyed items match the
// state at that moment. Returns null when there is no canvas, since the canvas becomes the menu's
// parent. The caller deletes the result, as executePopupMenu() does.
QMenu* DepartmentControl::createPopupMenu()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraphWorkspace)
    {
        QM_LOG_ERROR("this->pDepartmentGraphWorkspace is NULL");
        return nullptr;
    }
    QMenu* pMenu = new QMenu(pDepartmentGraphWorkspace);
    // Neither a staff position nor a box without a department is offered a new sub department.
    if (pRepresentedDepartment && !pRepresentedDepartment->isStaffPosition())
    {
        connect(addEntry(pMenu, tr("&New Sub Department"), tr("Create a new sub department")), &QAction::triggered,
                this, &DepartmentControl::createSubDepartment);
        pMenu->addSeparator();
    }
    // qOverload<>() picks the version without arguments. The bool version would receive the
    // checked state that triggered() sends, which is false for a plain entry, and the property box
    // would then not be forced open. The tree expansion and the member switch below need the same
    // choice.
    connect(addEntry(pMenu, tr("&Properties..."), tr("Change properties of this department")), &QAction::triggered,
            this, qOverload<>(&DepartmentControl::showProperties));
    pMenu->addSeparator();
    connect(addEntry(pMenu, tr("Show Item &Relations")), &QAction::triggered, this,
            &DepartmentControl::openRelationsGraph);
    pMenu->addSeparator();
    if (isLotusNotesDatabase())
    {
        connect(addEntry(pMenu, tr("Open this Item in IBM Notes")), &QAction::triggered, this,
                &DepartmentControl::openItemInLotusNotes);
        pMenu->addSeparator();
    }
    // Cut and Copy work on the whole selection, not on this box alone. The right press has already
    // added this box to the selection in mousePressEvent().
    connect(addEntry(pMenu, tr("Cu&t"), tr("Cut selected object(s) to the application internal clipboard.")),
            &QAction::triggered, this, &DepartmentControl::editCut);
    connect(addEntry(pMenu, tr("&Copy"), tr("Copy selected object(s) to the application internal clipboard.")),
            &QAction::triggered, this, &DepartmentControl::editCopy);
    MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
    // Paste is left out, not greyed, when the clipboard has nothing for a department box.
    // editPaste() checks the kind of content again when it runs.
    if (pClipboard && pClipboard->canSatisfyThis(CF_DEPARTMENT_BOX))
        connect(addEntry(pMenu, tr("&Paste"), tr("Paste clipboard content.")), &QAction::triggered, this,
                &DepartmentControl::editPaste);
    connect(addEntry(pMenu, tr("&Delete")), &QAction::triggered, this, &DepartmentControl::deleteDepartment);
    pMenu->addSeparator();

    if (hasSubDepartment())
    {
        // An arrangement can be chosen only while the sub departments are shown. While they are
        // hidden, the entry that opens the next level takes the place of the sub-menu.
        if (isShowSubs(false))
        {
            // All three arrangements stand in the sub-menu: the department's
            // own choice checked, one that its sub-departments do not allow
            // now greyed out with the reason, so that the sub-menu never
            // turns grey without one.
            QMenu* pArrange = pMenu->addMenu(tr("Arrange Sub Departments"));
            QActionGroup* pGroup = new QActionGroup(pArrange);
            const SUB_DEPARTMENT_ALIGNMENT eOwn = pRepresentedDepartment->getSubDepartmentAlignment();
            // The two flags decide which arrangements are possible. Say three sub departments are
            // all collapsed and one of them has a sub department of its own: bAllCollapsed is true
            // and bLeaves is false, so "One Below Each Other" can be chosen and "In Two Columns"
            // is greyed.
            const bool bAllCollapsed = areAllSubDepartmentsCollapsed(false);
            const bool bLeaves = !doSubDepartmentsHaveSubDepartments();
            // The slot comes in as a pointer to a method without arguments. It cannot carry the
            // alignment, which is why each arrangement has a small slot of its own further down.
            auto addArrangement = [this, pArrange, pGroup, eOwn](const QString& strText, const QString& strTip,
                                                                SUB_DEPARTMENT_ALIGNMENT eAlignment, bool bPossible,
                                                                const QString& strWhyNot,
                                                                void (DepartmentControl::*pSlot)()) {
                QAction* pAction = addEntry(pArrange, strText, bPossible ? strTip : strWhyNot);
                pAction->setCheckable(true);
                // setChecked() does not emit triggered(), so marking the present choice starts no
                // arrangement.
                pAction->setChecked(eOwn == eAlignment);
                pAction->setEnabled(bPossible);
                // An action group is exclusive by default, so checking one arrangement unchecks
                // the others.
                pGroup->addAction(pAction);
                connect(pAction, &QAction::triggered, this, pSlot);
            };
            addArrangement(tr("...Side-By-Side"), QString(), SDA_SIDE_BY_SIDE, true, QString(),
                           &DepartmentControl::arrangeSubDeptsSideBySide);
            addArrangement(tr("...One Below Each Other"), tr("Arrange sub departments in a file explorer like style"),
                           SDA_BELOW_EACH_OTHER, bAllCollapsed,
                           tr("Possible while all sub departments are collapsed"),
                           &DepartmentControl::arrangeSubDeptsOneBelowEachOther);
            addArrangement(tr("...In Two Columns"), QString(), SDA_TWO_COLUMNS, bAllCollapsed && bLeaves,
                           tr("Possible while no sub department has sub departments of its own"),
                           &DepartmentControl::arrangeSubDeptsIn2Columns);
        }
        else
        {
            connect(addEntry(pMenu, tr("Expand &Next Level"), tr("Expand the department's direct sub departments")),
                    &QAction::triggered, this, &DepartmentControl::expandNextLevel);
        }
        connect(addEntry(pMenu, tr("Expand &All Sub Departments"), tr("Expand the department's sub department tree")),
                &QAction::triggered, this, qOverload<>(&DepartmentControl::expandSubDepartmentTree));
        connect(addEntry(pMenu, tr("Show This Sub Tree Only"),
                         tr("Zooms view to this department and its sub department tree only")),
                &QAction::triggered, this, &DepartmentControl::showSubTree);
        pMenu->addSeparator();
    }

    QAction* pNameParts = addEntry(pMenu, tr("Show Hierarchical Name Parts (applies to all)"),
                                   tr("Show managers with their hierarchical name?"));
    pNameParts->setCheckable(true);
    // The mark only displays the state. The slots behind this entry and "Show Members" invert the
    // current setting themselves and do not read the mark.
    pNameParts->setChecked(isShowHierarchicalNameParts());
    connect(pNameParts, &QAction::triggered, this, &DepartmentControl::toggleShowHierarchicalNameParts);
    QAction* pMembers = addEntry(pMenu, tr("Show Members"), tr("Show members beneath each department"));
    pMembers->setCheckable(true);
    pMembers->setChecked(isShowMembers(false));
    connect(pMembers, &QAction::triggered, this, qOverload<>(&DepartmentControl::setShowMembers));
    connect(addEntry(pMenu, tr("Re-Arrange Member Cards")), &QAction::triggered, this,
            &DepartmentControl::rearrangeBusinessCards);
    pMenu->addSeparator();
    const bool bToolsOpen = pAppWin && !pAppWin->getDragDropBoxes().isEmpty();
    // The doubled ampersand shows as a single one in the menu; the single one before it marks the
    // shortcut letter.
    connect(addEntry(pMenu, tr("Open a &Drag && Drop Tool"),
                     bToolsOpen ? tr("Display another list box for fast drag & drop insertions")
                                : tr("Display a list box for fast drag & drop insertions")),
            &QAction::triggered, this, &DepartmentControl::openDragAndDropTool);

    const QStringList strListMembers = getMembersAsStringList(true);
    if (!strListMembers.isEmpty())
    {
        pMenu->addSeparator();
        for (const QString& strName : strListMembers)
        {
            if (strName.isEmpty())
                continue;
            // The entry's text doubles as the key: all member entries share one slot, which reads
            // the name back from the action that was clicked. A label with anything added to the
            // name would break that lookup.
            QAction* pAction = pMenu->addAction(strName);
            const QIcon aIcon = pOrgaDB ? pOrgaDB->getIcon4ThisItem(strName, true) : QIcon();
            if (!aIcon.isNull())
                pAction->setIcon(aIcon);
            connect(pAction, &QAction::triggered, this, &DepartmentControl::showPersonOrMaterialProperties);
        }
    }
    return pMenu;
    QM_GUARD_END(nullptr)
}

// The point is in canvas coordinates, as the mouse events deliver it, and so it is the canvas that
// maps it to the screen. exec() blocks until the menu closes, and the chosen command runs inside
// it; only afterwards does the unique_ptr delete the menu.
void DepartmentControl::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    std::unique_ptr<QMenu> pMenu(createPopupMenu());
    if (pMenu && pDepartmentGraphWorkspace)
        pMenu->exec(pDepartmentGraphWorkspace->mapToGlobal(aPoint));
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Commands

void DepartmentControl::createSubDepartment()
{
    QM_GUARD_BEGIN
    if (pDepartmentGraphWorkspace)
        pDepartmentGraphWorkspace->dropNewDepartment(pRepresentedDepartment, -1);
    QM_GUARD_END_VOID
}

// Needs the database even though only the department is passed on. Without an explorer window the
// command does nothing.
void DepartmentControl::openRelationsGraph()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return;
    }
    if (ExplorerMDI* pExplorerMDI = getExplorerMDI())
        pExplorerMDI->showThis(pRepresentedDepartment, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    QM_GUARD_END_VOID
}

// Same path as openRelationsGraph(), but the window type asks for a department graph with this
// department as its subject.
void DepartmentControl::showSubTree()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return;
    }
    if (ExplorerMDI* pExplorerMDI = getExplorerMDI())
        pExplorerMDI->showThis(pRepresentedDepartment, EWT_DEPARTMENT_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS,
                               true);
    QM_GUARD_END_VOID
}

void DepartmentControl::openItemInLotusNotes()
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_WARN("getDepartment() is NULL");
        return;
    }
    if (pAppWin)
        pAppWin->openInLotusNotes(pRepresentedDepartment);
    QM_GUARD_END_VOID
}

// Opens exactly one level: this department shows its sub departments, and each of those hides its
// own. If A has B and C, and B had D open, then B and C are visible afterwards and D is not. The
// canvas is arranged once, after all boxes have their new state.
void DepartmentControl::expandNextLevel()
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return;
    setShowSubDepartments(true, false);
    for (Department* pSub : pRepresentedDepartment->getSubDepartments().getDepartments())
        if (DepartmentControl* pControl = pSub->getDepartmentControl())
            pControl->setShowSubDepartments(false, false);
    arrangeCanvas();
    QM_GUARD_END_VOID
}

void DepartmentControl::expandSubDepartmentTree()
{
    expandSubDepartmentTree(true);
}

// Opens this box and everything below it, using a list of pending boxes instead of recursion. A
// caller that passes false for bArrange has to arrange the canvas itself.
void DepartmentControl::expandSubDepartmentTree(bool bArrange)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return;
    // A walk with a visited set: stored parents may form a loop.
    QList<DepartmentControl*> aListPending{this};
    QSet<DepartmentControl*> aSetVisited;
    while (!aListPending.isEmpty())
    {
        DepartmentControl* pControl = aListPending.takeLast();
        // The check happens when a box is taken out, so a box may wait in the list twice but is
        // opened once. If A lists B and B lists A, the walk opens A, then B, then meets A again,
        // skips it and ends with an empty list.
        if (aSetVisited.contains(pControl) || !pControl->getDepartment())
            continue;
        aSetVisited.insert(pControl);
        pControl->setShowSubDepartments(true, false);
        for (Department* pSub : pControl->getDepartment()->getSubDepartments().getDepartments())
            if (DepartmentControl* pSubControl = pSub->getDepartmentControl())
                aListPending.append(pSubControl);
    }
    if (bArrange)
        arrangeCanvas();
    QM_GUARD_END_VOID
}

// Slot for the menu entry: flips the present state, so calling it twice restores the first one.
void DepartmentControl::setShowMembers()
{
    setShowMembers(!isShowMembers(false), false, true);
}

// Changes the default of the whole graph, not of this box, which is why the menu entry says that
// it applies to all.
void DepartmentControl::toggleShowHierarchicalNameParts()
{
    QM_GUARD_BEGIN
    if (DepartmentGraph* pGraph = getDepartmentGraph())
        pGraph->setDefaultShowHierarchicalNameParts(!pGraph->isShowHierarchicalNameParts());
    QM_GUARD_END_VOID
}

void DepartmentControl::rearrangeBusinessCards()
{
    arrangeBusinessCardControls(false);
    update();
}

// The alignment is stored in the department before the canvas is arranged, so that the new layout
// can use it. createPopupMenu() reads the same value to check the matching entry.
void DepartmentControl::arrangeSubDepartments(SUB_DEPARTMENT_ALIGNMENT eAlignment)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return;
    pRepresentedDepartment->setSubDepartmentAlignment(eAlignment);
    arrangeCanvas();
    QM_GUARD_END_VOID
}

void DepartmentControl::arrangeSubDeptsSideBySide()
{
    arrangeSubDepartments(SDA_SIDE_BY_SIDE);
}

void DepartmentControl::arrangeSubDeptsOneBelowEachOther()
{
    arrangeSubDepartments(SDA_BELOW_EACH_OTHER);
}

void DepartmentControl::arrangeSubDeptsIn2Columns()
{
    arrangeSubDepartments(SDA_TWO_COLUMNS);
}

// Every new tool starts in the mode for persons. A missing main window and a failed creation end
// in the same warning.
void DepartmentControl::openDragAndDropTool()
{
    QM_GUARD_BEGIN
    DragListDlg* pTool = pAppWin ? pAppWin->createNewDragDropBoxInstance(pOrgaDB) : nullptr;
    if (!pTool)
    {
        QM_LOG_WARN("There is not enough memory to open another Drag&Drop tool.");
        return;
    }
    pTool->setMode(DRAG_MODE_PERSONS, pOrgaDB);
    QM_GUARD_END_VOID
}

// Unlike Cut and Copy, this deletes only the box that was clicked. The deletion works on the
// selection, so the selection is first reduced to this box: with three boxes selected, the other
// two are deselected and stay.
void DepartmentControl::deleteDepartment()
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment || !pOrgaDB)
        return;
    // The same question as the Delete key, for this department alone.
    pOrgaDB->selectAllDepartments(false);
    setSelected(true, false, false);
    OrganizationDB* pDatabase = pOrgaDB;
    // The box may be gone afterwards: nothing of it is used.
    pDatabase->deleteSelectedDepartments(false);
    QM_GUARD_END_VOID
}

void DepartmentControl::editCut()
{
    if (pOrgaDB)
        pOrgaDB->cutSelectedDepartments();
}

void DepartmentControl::editCopy()
{
    if (pOrgaDB)
        pOrgaDB->copySelectedDepartments();
}

void DepartmentControl::editPaste()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pAppWin)
        return;
    // This box must be selected before the list is fetched, because the list holds the targets of
    // the paste. If other boxes are selected as well, they are in the list too.
    if (!isSelected())
        setSelected(true, false, false);
    const QList<Item*> aListSelected = pOrgaDB->getSelectedDepartmentsAsList(false);
    MyClipboard* pClipboard = pAppWin->getMyClipboard();
    const CLIPBOARD_ITEM_TYPE eWhat = pClipboard ? pClipboard->whatIsIn() : CIT_NOTHING;
    // Only persons, materials and departments are pasted; any other content, or no clipboard at
    // all, leaves the departments unchanged.
    if (eWhat == CIT_PERSONS || eWhat == CIT_MATERIALS || eWhat == CIT_DEPARTMENTS)
        pOrgaDB->pasteOnDepartments(aListSelected);
    QM_GUARD_END_VOID
}

// Works only as a slot of a menu entry: sender() is null on a direct call, which ends with the
// warning.
void DepartmentControl::showPersonOrMaterialProperties()
{
    QM_GUARD_BEGIN
    QAction* pAction = qobject_cast<QAction*>(sender());
    if (!pAction)
    {
        QM_LOG_WARN("pAction is NULL");
        return;
    }
    const QString strName = pAction->text();
    if (!strName.isEmpty() && pOrgaDB)
        pOrgaDB->showPersonOrMaterialProperties(strName);
    QM_GUARD_END_VOID
}
