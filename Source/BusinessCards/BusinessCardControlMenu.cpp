// The card's popup menu and its commands.

#include "BusinessCards/BusinessCardControl.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

// Builds and runs a card's context menu and carries out its commands. executePopupMenu takes a
// fresh menu from createPopupMenu each time, so the entries and check marks mirror the clipboard
// and the display flags of that moment. The edit commands hand the card's item to the organization
// database, while the commands on what is shown change flags and then have the parent window
// rearranged. A command that reloads the cards can delete the very card whose menu is running, so
// code that follows such a call must not use the card's members.
QMenu* BusinessCardControl::createPopupMenu()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraphWorkspace)
    {
        QM_LOG_NULL(pDepartmentGraphWorkspace);
        return nullptr;
    }
    QMenu* pMenu = new QMenu(pDepartmentGraphWorkspace);
    pMenu->addAction(tr("&Properties..."), this, &BusinessCardControl::showProperties);
    pMenu->addSeparator();
    pMenu->addAction(tr("Cu&t"), this, &BusinessCardControl::editCut);
    pMenu->addAction(tr("&Copy"), this, &BusinessCardControl::editCopy);
    // Paste is offered only while the clipboard can supply a business card; without a main window
    // or a clipboard the entry is left out.
    MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
    if (pClipboard && pClipboard->canSatisfyThis(CF_BUSINESS_CARD))
        pMenu->addAction(tr("Paste"), this, &BusinessCardControl::editPaste);
    pMenu->addSeparator();
    pMenu->addAction(tr("Show Item &Relations"), this, &BusinessCardControl::openRelationsGraph);
    if (isLotusNotesDatabase())
    {
        pMenu->addSeparator();
        pMenu->addAction(tr("Open this Item in IBM Notes"), this, &BusinessCardControl::openItemInLotusNotes);
    }
    pMenu->addSeparator();
    // One check entry of the menu: its label, its state while the menu is being built and the slot
    // that flips it. A new display flag needs a row in the table below and a slot of its own.
    struct Field
    {
        QString strText;
        bool bOn;
        void (BusinessCardControl::*pSlot)();
    };
    const Field aFields[] = {
        {tr("Show Hierarchical Names"), isShowHierarchicalNameParts(),
         &BusinessCardControl::showOrHideHierarchicalNameParts},
        {tr("Show Salutations"), isShowSalutations(), &BusinessCardControl::showOrHideSalutations},
        {tr("Show Initials"), isShowInitials(), &BusinessCardControl::showOrHideInitials},
        {tr("Show Short Names"), isShowShortNames(), &BusinessCardControl::showOrHideShortNames},
        {tr("Show Status"), isShowStatus(), &BusinessCardControl::showOrHideStatus},
        {tr("Show Employee IDs"), isShowEmployeeIDs(), &BusinessCardControl::showOrHideEmployeeIDs},
        {tr("Show Telephone Numbers"), isShowTelephoneNumbers(), &BusinessCardControl::showOrHideTelephoneNumbers},
        {tr("Show Mobile Numbers"), isShowMobileNumbers(), &BusinessCardControl::showOrHideMobileNumbers},
        {tr("Show E-mail Addresses"), isShowEMailAddresses(), &BusinessCardControl::showOrHideEMailAddresses},
    };
    bool bAnyOn = false;
    for (const Field& rField : aFields)
    {
        QAction* pAction = pMenu->addAction(rField.strText, this, rField.pSlot);
        pAction->setCheckable(true);
        // addAction connects the slot to triggered, which setChecked does not emit, so ticking the
        // entry here leaves the flag alone. On a click the slot inverts the flag itself and takes
        // no notice of the tick.
        pAction->setChecked(rField.bOn);
        bAnyOn = bAnyOn || rField.bOn;
    }
    if (bAnyOn)
    {
        QAction* pReset = pMenu->addAction(tr("- Reset What Is Shown -"), this, &BusinessCardControl::resetWhatIsShown);
        const QString strTip = tr("Hide the person's attributes (like telephone, e-mail, etc.)");
        pReset->setToolTip(strTip);
        pReset->setStatusTip(strTip);
    }
    return pMenu;
    QM_GUARD_END(nullptr)
}

void BusinessCardControl::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    QMenu* pMenu = createPopupMenu();
    // Without a workspace createPopupMenu returns null, so this check also covers the use of
    // pDepartmentGraphWorkspace below.
    if (!pMenu)
        return;
    // A command may reload the box's cards, which deletes this card: after
    // exec only the menu is touched.
    QPointer<QMenu> pGuardedMenu(pMenu);
    // exec wants screen coordinates: the point is brought to the zoomed scale first and only then
    // mapped from the workspace to the screen.
    const QPoint aGlobal = pDepartmentGraphWorkspace->mapToGlobal(pDepartmentGraphWorkspace->getZoomedPoint(aPoint));
    pMenu->exec(aGlobal);
    // The workspace is the menu's parent and takes it along if it is destroyed during exec. The
    // guarded pointer is null then, and deleting null does nothing.
    delete pGuardedMenu.data();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Commands

void BusinessCardControl::showProperties()
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (!pPropertyBox)
    {
        QM_LOG_ERROR("No property box!");
        return;
    }
    // show alone would leave a box that is already open behind other windows; raise brings it to
    // the front.
    pPropertyBox->show();
    pPropertyBox->raise();
    pPropertyBox->setMode(pItem, nullptr, pDepartmentGraph, nullptr, nullptr, true, false, 0);
    QM_GUARD_END_VOID
}

// Copies first and removes second, so a failed copy leaves the department unchanged. False can
// also mean that the removal failed, and then the item has already been copied.
bool BusinessCardControl::editCut()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return false;
    }
    // The item leaves the department only once it is safe in the clipboard.
    if (!pOrgaDB->copyThisItem(pItem))
        return false;
    // A card without a department control has no membership to end; the copy alone counts as
    // success.
    if (!pDepartmentControl)
        return true;
    // Removing the member reloads the box's cards: this card is gone after it.
    return pDepartmentControl->removeMemberItem(pItem);
    QM_GUARD_END(false)
}

// Returns what the database reports for the copy, or false when there is no database. Unlike
// editCut it leaves the card and its department as they are.
bool BusinessCardControl::editCopy()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return false;
    }
    return pOrgaDB->copyThisItem(pItem);
    QM_GUARD_END(false)
}

// The card's item is the target of the paste, not its source. The clipboard was tested when the
// menu was built, not here, so the result of pasteOnItem decides.
bool BusinessCardControl::editPaste()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return false;
    }
    return pOrgaDB->pasteOnItem(pItem);
    QM_GUARD_END(false)
}

// Without an item a warning is logged; without an explorer window the command ends silently.
void BusinessCardControl::openRelationsGraph()
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("No item given");
        return;
    }
    if (ExplorerMDI* pExplorerMDI = getExplorerMDI())
        pExplorerMDI->showThis(pItem, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    QM_GUARD_END_VOID
}

void BusinessCardControl::openItemInLotusNotes()
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("pItem is NULL (which is okay, if this is a BusinessCardControlItemGraph)");
        return;
    }
    if (pAppWin)
        pAppWin->openInLotusNotes(pItem);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// What the cards of the graph show

void BusinessCardControl::showOrHideHierarchicalNameParts()
{
    // This slot and those below flip their flag before the rearranging; in the other order the
    // window would be arranged by the old value. This flag changes the name line, which
    // computeDisplayName cuts accordingly, while the others switch a detail row.
    toggleShowHierarchicalNameParts();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideSalutations()
{
    toggleShowSalutations();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideInitials()
{
    toggleShowInitials();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideShortNames()
{
    toggleShowShortNames();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideStatus()
{
    toggleShowStatus();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideEmployeeIDs()
{
    toggleShowEmployeeIDs();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideTelephoneNumbers()
{
    toggleShowTelephoneNumbers();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideMobileNumbers()
{
    toggleShowMobileNumbers();
    rearrangeParentWindow();
}

void BusinessCardControl::showOrHideEMailAddresses()
{
    toggleShowEMailAddresses();
    rearrangeParentWindow();
}

// Sets the flags to false instead of toggling them, so the result does not depend on what was
// shown before. These are the eight flags isThereMoreToPaint reads, hence the dividing line
// disappears with the rows. The window is rearranged once, after the last flag, not eight times.
void BusinessCardControl::resetWhatIsShown()
{
    // The hierarchical names keep their value: they are no attribute row.
    setShowSalutations(false);
    setShowInitials(false);
    setShowShortNames(false);
    setShowStatus(false);
    setShowEmployeeIDs(false);
    setShowTelephoneNumbers(false);
    setShowMobileNumbers(false);
    setShowEMailAddresses(false);
    rearrangeParentWindow();
}
