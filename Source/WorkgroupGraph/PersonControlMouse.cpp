// A tile and the mouse, as its box hands the events on: a click selects
// the tile (alone, or toggled with Shift or Ctrl) once the double-click
// time has passed, a double click opens the property box, a drag carries
// the tile's person or material resource, a right click opens its menu.

#include "WorkgroupGraph/PersonControl.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "Graph/MenuEntry.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "WorkgroupGraph/WorkgroupCommands.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

void PersonControl::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // Stored for every button, before the right button leaves: the move handler measures the drag
    // distance from here, and clickDownHdl later reads the modifiers as they were at the press.
    aMousePressPos = pEvent->pos();
    bNoModifierAtPress = !(pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    // The right button only opens the menu, on release; it neither selects the tile nor prepares a
    // drag.
    if (pEvent->button() == Qt::RightButton)
        return;
    if (pAppWin)
        pAppWin->pPressedObject = this;
    // The selection follows once no double click can come any more.
    if (pEvent->button() == Qt::LeftButton)
        aClickDownTimer.start();
    // Does not open the property box; one that is already visible switches to this item.
    showProperties(false, true);
    QM_GUARD_END_VOID
}

void PersonControl::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || !pAppWin)
        return;
    pAppWin->myWait(false, strName);
    // A drag needs enough distance, the left button still held, the press on this same tile and no
    // drag under way. With a start distance of 10, moving from (20,20) to (26,25) gives 6 + 5 = 11
    // and starts it.
    if ((aMousePressPos - pEvent->pos()).manhattanLength() >= QApplication::startDragDistance() &&
        (pEvent->buttons() & Qt::LeftButton) && pAppWin->pPressedObject == this && !pAppWin->bDragInProgress)
        aDragTimer.start();
    QM_GUARD_END_VOID
}

void PersonControl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pEvent && pEvent->button() == Qt::RightButton)
        executePopupMenu(pEvent->pos());
    QM_GUARD_END_VOID
}

// The first press has already started the click timer. It is stopped here, or the delayed click
// would toggle the selection after the property box has opened.
void PersonControl::mouseDoubleClickEvent(QMouseEvent*)
{
    QM_GUARD_BEGIN
    aClickDownTimer.stop();
    setSelected(false);
    showProperties(true, false);
    QM_GUARD_END_VOID
}

void PersonControl::clickDownHdl()
{
    QM_GUARD_BEGIN
    const bool bWasSelected = bSelected;
    if (OrganizationDB* pOrgaDB = getOrgaDB())
    {
        // Departments, workgroups and roles lose their selection with every click. Persons and
        // materials keep theirs if Shift or Ctrl was held, so that a selection can grow tile by
        // tile.
        pOrgaDB->selectAllDepartments(false);
        pOrgaDB->selectAllWorkgroups(false);
        if (bNoModifierAtPress)
        {
            pOrgaDB->selectAllPersons(false);
            pOrgaDB->selectAllMaterials(false);
        }
        pOrgaDB->selectAllRoles(false);
    }
    // A plain click selects this tile alone, in every box.
    if (bNoModifierAtPress)
    {
        // Without a workspace only the tiles of this tile's own box can be reached.
        if (WorkgroupGraphWorkspace* pWorkspace = getWorkgroupGraphWorkspace())
            pWorkspace->unselectAllWorkgroupMembers();
        else if (pWorkgroupControl)
            pWorkgroupControl->selectMembers(false);
    }
    setSelected(!bWasSelected);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// The drag of the tile's item

void PersonControl::dragTimerHdl()
{
    if (!pAppWin)
    {
        QM_LOG_NULL(pAppWin);
        return;
    }
    // Set before the drag runs, because mouseMoveEvent tests it and must not start the timer again
    // in the meantime.
    pAppWin->bDragInProgress = true;
    // The press that led to this drag also started the click timer; left running, it would toggle
    // the selection during the drag.
    aClickDownTimer.stop();
    runDrag();
    // The tile may have been deleted during the drag, so no member is touched here; pAppWin is not
    // one of them.
    if (pAppWin)
        pAppWin->bDragInProgress = false;
}

void PersonControl::runDrag()
{
    // Selects the tile alone, puts its item in the drag pool and runs the drag. The pool has to be
    // filled before the drag starts, as the drag object itself carries no data about the item.
    QM_GUARD_BEGIN
    Item* pItem = getItem();
    // With neither item nor box there is nothing to carry, and the pool and the selection stay as
    // they were.
    if (!pItem || !pWorkgroupControl)
        return;
    if (WorkgroupGraphWorkspace* pWorkspace = getWorkgroupGraphWorkspace())
        pWorkspace->unselectAllWorkgroupMembers();
    setSelected(true);
    if (DragPool* pDragPool = pAppWin->getDragPool())
    {
        pDragPool->insertItems(getOrgaDB(), pPerson ? DP_TILE_PERSON : DP_TILE_MATERIAL, {pItem}, QPoint(0, 0));
        // Records the workgroup the item is dragged out of along with the item.
        pDragPool->setSourceWorkgroup(pWorkgroupControl->getWorkgroup());
    }
    QWidget* pSource = getWorkgroupGraphWorkspace();
    // A QDrag is a child of its source. With the workspace as source it outlives a tile deleted by
    // the drop; with the tile as source it would be deleted along with it, and the guarded pointer
    // below then turns null.
    QDrag* pDrag = pSource ? new QDrag(pSource) : new QDrag(this);
    // Left empty, but Qt does not start a drag without a mime data object. The drag takes
    // ownership of it.
    pDrag->setMimeData(new QMimeData);
    pDrag->setDragCursor(
        (pPerson ? pAppWin->getCursorPersons(1, false) : pAppWin->getCursorMaterials(1, false)).pixmap(),
        Qt::MoveAction);
    pDrag->setDragCursor((pPerson ? pAppWin->getCursorPersons(1, true) : pAppWin->getCursorMaterials(1, true)).pixmap(),
                         Qt::CopyAction);
    const QPixmap aPixmap = getPixmap();
    if (!aPixmap.isNull())
        pDrag->setPixmap(aPixmap);
    // A drop on its own box rebuilds the tiles: this one may be gone after.
    QPointer<QDrag> pGuardedDrag(pDrag);
    DragExecutor::exec(pDrag, Qt::MoveAction, Qt::MoveAction);
    // From here on only local variables are used, since the tile may no longer exist.
    if (pGuardedDrag)
        pGuardedDrag->deleteLater();
    QM_GUARD_END_VOID
}

bool PersonControl::dropPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    // The photo of the tile's person, or of its material resource.
    Item* pItem = getItem();
    // Reached only when the tile has neither a person nor a material resource.
    if (!pItem)
    {
        QM_LOG_ERROR("pPerson is NULL");
        return false;
    }
    return pItem->dropPictureFile(strFileName);
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Menu and commands

bool PersonControl::isLotusNotesDatabase() const
{
    const OrganizationDB* pOrgaDB = getOrgaDB();
    // Without a database the answer is false, so the menu leaves out the Notes entry.
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES;
}

QStringList PersonControl::getCoWorkers() const
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = pWorkgroupControl ? pWorkgroupControl->getWorkgroup() : nullptr;
    // An empty list makes createPopupMenu leave out the whole section of co-workers.
    if (!pWorkgroup)
        return QStringList();
    return pWorkgroup->getMembers().getMembersAsStringList(true, false, true);
    QM_GUARD_END(QStringList())
}

QMenu* PersonControl::createPopupMenu()
{
    // Builds the menu afresh on each call, so its entries match the database type, the edit
    // permission and the members at that moment. The workspace is the menu's parent, yet the
    // caller may delete the menu earlier, as Qt then detaches it from the parent.
    QM_GUARD_BEGIN
    QMenu* pMenu = new QMenu(getWorkgroupGraphWorkspace());
    // showProperties has two overloads; qOverload<>() picks the one without arguments, which opens
    // the box.
    connect(MenuEntry::add(pMenu, tr("&Properties..."), tr("Change properties of this person or material resource")),
            &QAction::triggered, this, qOverload<>(&PersonControl::showProperties));
    pMenu->addSeparator();
    connect(MenuEntry::add(pMenu, tr("Show Item &Relations")), &QAction::triggered, this,
            &PersonControl::openRelationsGraph);
    pMenu->addSeparator();
    if (isLotusNotesDatabase())
    {
        connect(MenuEntry::add(pMenu, tr("Open this Item in IBM Notes")), &QAction::triggered, this,
                &PersonControl::openInLotusNotes);
        pMenu->addSeparator();
    }
    // Offered only while no drag and drop box is open.
    if (pAppWin && pAppWin->getDragDropBoxes().isEmpty())
        connect(
            MenuEntry::add(pMenu, tr("&Drag && Drop Tool"), tr("Display a listbox for fast drag & drop insertions")),
            &QAction::triggered, this, &PersonControl::openDragAndDropTool);
    WorkgroupGraphWorkspace* pWorkspace = getWorkgroupGraphWorkspace();
    // Without permission to edit, the entry is missing altogether; deletePerson tests the
    // permission again for itself.
    if (pWorkspace && pWorkspace->isEditAllowed())
    {
        pMenu->addSeparator();
        connect(MenuEntry::add(pMenu, tr("&Remove This Person / Material Resource Here")), &QAction::triggered, this,
                &PersonControl::deletePerson);
    }
    const QStringList strListCoWorkers = getCoWorkers();
    if (pWorkgroupControl && !strListCoWorkers.isEmpty())
    {
        pMenu->addSection(tr("Co workers:"));
        // All names share one slot, which tells them apart by the action that sent the signal. The
        // loop variable hides the tile's own strName.
        for (const QString& strName : strListCoWorkers)
            connect(pMenu->addAction(strName), &QAction::triggered, this,
                    &PersonControl::showPersonOrMaterialProperties);
    }
    return pMenu;
    QM_GUARD_END(nullptr)
}

void PersonControl::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    WorkgroupGraphWorkspace* pWorkspace = getWorkgroupGraphWorkspace();
    // exec returns only after the menu has closed, so the menu can be freed at the end of this
    // function. Without a workspace it is freed without having been shown.
    std::unique_ptr<QMenu> pMenu(createPopupMenu());
    // The entries may remove this tile: nothing of it is used afterwards.
    if (pMenu && pWorkspace)
        pMenu->exec(pWorkspace->mapToGlobal(aPoint));
    QM_GUARD_END_VOID
}

void PersonControl::showProperties()
{
    // The version for the menu entry: it opens the box if need be.
    showProperties(true, true);
}

void PersonControl::showProperties(bool bOpen, bool bFlag)
{
    QM_GUARD_BEGIN
    Item* pItem = getItem();
    if (!pItem || !pAppWin)
        return;
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(bOpen);
    // With bOpen false a hidden box is left alone, so a mere press on a tile does not bring it up.
    if (pPropertyBox && (bOpen || pPropertyBox->isVisible()))
        pPropertyBox->setMode(pItem, nullptr, nullptr, getWorkgroupGraph(), nullptr, bOpen, bFlag, 0);
    QM_GUARD_END_VOID
}

void PersonControl::openInLotusNotes()
{
    QM_GUARD_BEGIN
    Item* pItem = getItem();
    if (!pItem)
    {
        QM_LOG_WARN("getPerson() and getMaterial() are NULL");
        return;
    }
    if (pAppWin)
        pAppWin->openInLotusNotes(pItem);
    QM_GUARD_END_VOID
}

void PersonControl::openRelationsGraph()
{
    WorkgroupCommands::showItem(getItem(), getOrgaDB(), EWT_ITEM_GRAPH);
}

void PersonControl::openDragAndDropTool()
{
    WorkgroupCommands::openDragAndDropTool(getOrgaDB(), DRAG_MODE_PERSONS);
}

void PersonControl::deletePerson()
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = pWorkgroupControl ? pWorkgroupControl->getWorkgroup() : nullptr;
    WorkgroupGraphWorkspace* pWorkspace = getWorkgroupGraphWorkspace();
    // Nothing is removed unless the workgroup and the workspace exist and editing is allowed, so
    // the slot keeps this rule even when it is not called from the menu.
    if (!pWorkgroup || !pWorkspace || !pWorkspace->isEditAllowed())
        return;
    // Only the membership goes; the removal rebuilds the box's tiles, this
    // one among them.
    Person* pShownPerson = pPerson;
    // Both pointers are copied to locals because the tile, with its members, may be gone once the
    // removal returns. For the same reason the database below is fetched from the workgroup and
    // not through getOrgaDB.
    Material* pShownMaterial = pMaterial;
    if (pShownPerson)
        pShownPerson->removeFromWorkgroup(pWorkgroup, true);
    else if (pShownMaterial)
        pShownMaterial->removeFromWorkgroup(pWorkgroup, true);
    if (OrganizationDB* pOrgaDB = pWorkgroup->getOrgaDB())
        pOrgaDB->somethingChanged();
    QM_GUARD_END_VOID
}

void PersonControl::showPersonOrMaterialProperties()
{
    // sender() is the menu action that was chosen. It is only set while a signal is being
    // delivered, so calling this slot directly would pass null.
    WorkgroupCommands::showNamedProperties(sender(), getOrgaDB());
}
