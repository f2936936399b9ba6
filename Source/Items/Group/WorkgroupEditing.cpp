// The changes a user makes to a workgroup: selection, colour, removal of
// selected member tiles, the paste setters, deletion, and the dirty mark.

#include "Items/Group/Workgroup.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

// Tells the database which workgroup changed, then sets the workgroup's own mark. It calls
// DirtyMarker directly rather than Item::setDirty, so the database hears itemChanged(this) and not
// the general somethingChanged.
void Workgroup::setDirty()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB && !pOrgaDB->isLoading() && !isClipboardCopy())
        pOrgaDB->itemChanged(this);
    // Set also while the database loads.
    if (!isDirty())
        DirtyMarker::setDirty();
    QM_GUARD_END_VOID
}

bool Workgroup::setBkdColor(QColor aNewColor)
{
    QM_GUARD_BEGIN
    const bool bResult = Item::setBkdColor(aNewColor);
    // The box exists only while a graph shows this workgroup. The stored colour is set in either
    // case; the box is just brought into line with it.
    if (pWorkgroupControl)
    {
        pWorkgroupControl->setBkdBrush(QBrush(aNewColor, Qt::SolidPattern));
        pWorkgroupControl->update();
    }
    return bResult;
    QM_GUARD_END(false)
}

void Workgroup::setSelected(bool bSelect, bool bUpdateRow, bool bUpdateBox, bool bExclusive)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Nothing at all happens when the state is already as asked, so an exclusive select of a
    // selected workgroup does not clear the other kinds.
    if (bSelect == isSelected() || !pOrgaDB)
        return;
    if (bExclusive && bSelect)
    {
        pOrgaDB->selectAllPersons(false);
        pOrgaDB->selectAllDepartments(false);
        pOrgaDB->selectAllRoles(false);
        pOrgaDB->selectAllMaterials(false);
    }
    // The flag is set before the views are told: a view that calls back with the same state then
    // ends at the check above instead of looping.
    setSelectedFlag(bSelect);
    if (bUpdateRow)
    {
        if (Browser* pBrowser = pOrgaDB->getWorkgroupBrowser())
            pBrowser->selectItem(this, bSelect, !bExclusive);
    }
    if (bUpdateBox && pWorkgroupControl)
        pWorkgroupControl->setSelected(bSelect, false);
    // Asked after the flag has changed, so the answer already counts this workgroup.
    const bool bSomethingSelected = pOrgaDB->isSomethingSelected();
    if (pAppWin)
        pAppWin->setSomethingSelected(bSomethingSelected, bSomethingSelected, bSomethingSelected);
    QM_GUARD_END_VOID
}

// Member tiles exist only in the box of an open workgroup graph.
bool Workgroup::areThereGraphicallySelectedMembers() const
{
    return pWorkgroupControl && pWorkgroupControl->areThereselectMembers();
}

bool Workgroup::removeSelectedMembers()
{
    QM_GUARD_BEGIN
    markModifiedUnlessLoading();
    return pWorkgroupControl && pWorkgroupControl->removeSelectedMembers();
    QM_GUARD_END(false)
}

bool Workgroup::clpBdPasteSetManager(OrganizationDB* pOrgaDB, const QString& strManagerName, bool* pAbort)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return false;
    const QString strKept = pOrgaDB->buildOrRemoveUnknownPerson(pAppWin, strManagerName, pAbort);
    // A name that was not kept gives a null manager, and that null is still handed to setManager.
    Person* pManager = strKept.isEmpty() ? nullptr : pOrgaDB->getPersonByFullName(strKept, false);
    return setManager(pManager, true, true);
    QM_GUARD_END(false)
}

bool Workgroup::clpBdPasteSetMembers(OrganizationDB* pOrgaDB, const QStringList& strListNames, bool* pAbort,
                                     bool bUpdatePropertyBox)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return false;
    for (const QString& strName : strListNames)
    {
        const QString strKept = pOrgaDB->buildOrRemoveUnknownPerson(pAppWin, strName, pAbort);
        // A name that was not kept is skipped and the loop goes on: of three names with one
        // dropped, the other two are still looked up. The result is true even if no member was
        // added.
        if (strKept.isEmpty())
            continue;
        if (Person* pPerson = pOrgaDB->getPersonByFullName(strKept, true))
            addMember(pPerson, true, bUpdatePropertyBox);
    }
    return true;
    QM_GUARD_END(false)
}

bool Workgroup::doDelete(bool)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // The database goes first. If it refuses, the workgroup keeps its box and is not marked as
    // deleted.
    if (!pOrgaDB->deleteWorkgroupEverywhere(this, this))
        return false;
    setDeleted();
    // The box goes with the workgroup, before the views hear of it.
    if (WorkgroupControl* pControl = pWorkgroupControl)
    {
        pControl->doDelete(false, true, false);
        delete pControl;
        pWorkgroupControl = nullptr;
    }
    // Must come last but needs a living object: the workgroup passes itself on and does not free
    // itself here.
    pOrgaDB->itemDeleted(this);
    return true;
    QM_GUARD_END(false)
}
