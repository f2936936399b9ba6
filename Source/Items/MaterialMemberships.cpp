// A material resource's side of its group relations: the departments and
// workgroups it belongs to, kept in step with the groups' member lists.
// While the database loads only the material's own lists change.

#include "Items/Material.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DataSet.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DragAndDrop/DragMode.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QMessageBox>

// ---- common steps ----

void Material::markModifiedIfNotLoading()
{
    // The add and remove methods also run while records are read, and a material just read must
    // not count as edited.
    if (hasOrgaDBNotLoading())
        setDirty();
}

// One flag drives two opposite arguments: true passes (true, false) for a department change, false
// passes (false, true) for a workgroup change.
void Material::refreshMaterialLists(bool bDepartments)
{
    if (pAppWin)
        pAppWin->updateDragDropBoxes(DRAG_MODE_MATERIALS, getOrgaDB(), bDepartments, !bDepartments, false, false,
                                     false, false);
}

bool Material::isOneDepartmentRule() const
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    return pOrgaDB && !pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
}

// The first entry counts as the current one, null if the list is empty. A material in A and C that
// joins B is therefore asked only about A.
Department* Material::getCurrentDepartment() const
{
    return aDepartments.isEmpty() ? nullptr : static_cast<Department*>(aDepartments.at(0));
}

void Material::updateDepartmentControl(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
        return;
    pDepartment->membersChanged();
    if (DepartmentControl* pControl = pDepartment->getDepartmentControl())
    {
        pControl->update();
        pControl->updateBusinessCard(this);
    }
    QM_GUARD_END_VOID
}

// Sets the dirty mark without testing for a load, unlike the add and remove methods, so it suits
// only changes made after loading.
void Material::departmentsChanged()
{
    QM_GUARD_BEGIN
    refreshMaterialLists(true);
    setDirty();
    QM_GUARD_END_VOID
}

void Material::workgroupsChanged()
{
    QM_GUARD_BEGIN
    refreshMaterialLists(false);
    setDirty();
    QM_GUARD_END_VOID
}

// ---- departments ----

bool Material::addToDepartment(Department* pDepartment, bool bTell, bool, bool bAsk)
{
    // Joins in stages: find the database whose rules apply, take the short path while loading, ask
    // if wanted, leave the current department, then update both sides and the display. A null
    // department counts as success, as there is nothing to join.
    QM_GUARD_BEGIN
    if (!pDepartment)
        return true;
    // A material not yet attached to a database borrows the department's, so the one-department
    // rule and the loading test still apply to it.
    OrganizationDB* pOrgaDB = getOrgaDB() ? getOrgaDB() : pDepartment->getOrgaDB();
    const bool bOneDepartment = pOrgaDB && !pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
    // While loading, bTell and bAsk are ignored: no question, no call to the department, no
    // refresh and no dirty mark.
    if (pOrgaDB && pOrgaDB->isLoading())
    {
        if (aDepartments.hasMember(pDepartment))
            return true;
        // Under the one-department rule the last department read wins: A and then B leaves just B.
        if (bOneDepartment)
            aDepartments.clear();
        return aDepartments.insert(pDepartment, false);
    }
    if (aDepartments.hasMember(pDepartment))
        return true;
    Department* pCurrent = getCurrentDepartment();
    if (pOrgaDB)
    {
        // Yes is only the starting value; bAsked tells a real answer from this default. Without
        // it, an unasked join would look like consent to leave the current department.
        QMessageBox::StandardButton eAnswer = QMessageBox::Yes;
        bool bAsked = false;
        if (bAsk && pCurrent && pCurrent != pDepartment)
        {
            AppWin::endWait();
            bAsked = true;
            eAnswer = Prompter::question(
                nullptr, tr("Assigning Material Resource to a Department"),
                tr("'%1' is engaged in department\n'%2'.\n\nDo you want to remove it there and assign as new member "
                   "to\n'%3'?")
                    .arg(getName(false, false, false), pCurrent->getNameAndPath(), pDepartment->getNameAndPath()),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            switch (eAnswer)
            {
            case QMessageBox::Yes:
                break;
            // Trace for a material in A that is offered B where several departments are allowed:
            // Yes ends in B, No ends in A and B, Cancel keeps A. Under the one-department rule No
            // must refuse, since B could be joined only by leaving A.
            case QMessageBox::No:
                if (bOneDepartment)
                    return false;
                break;
            case QMessageBox::Cancel:
                return false;
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled eButton: %1").arg(int(eAnswer)));
                break;
            }
        }
        // The current department is left only when the user said so or the
        // database allows one department: joining B must not silently take
        // a material out of A where several departments are allowed.
        const bool bLeaveCurrent = (bAsked && eAnswer == QMessageBox::Yes) || bOneDepartment;
        // Both sides are undone here whatever bTell says: the old department drops the material,
        // the material drops the department, and only then is the old control updated.
        if (bLeaveCurrent && pCurrent && pCurrent != pDepartment)
        {
            pCurrent->removeMember(this, false);
            aDepartments.remove(QString(), pCurrent);
            updateDepartmentControl(pCurrent);
        }
    }
    if (!aDepartments.hasMember(pDepartment))
    {
        // Leaving the current department removed one entry at most; clearing drops any others, so
        // the list holds exactly one afterwards.
        if (bOneDepartment)
            aDepartments.clear();
        aDepartments.insert(pDepartment, false);
    }
    // The department's member list is separate from aDepartments, so it is filled only on request.
    // addToGroup passes false and leaves that side to its caller.
    if (bTell)
        pDepartment->addMember(this, false, false);
    refreshMaterialLists(true);
    markModifiedIfNotLoading();
    updateDepartmentControl(pDepartment);
    return true;
    QM_GUARD_END(false)
}

void Material::updateDepartmentMemberLists(Department* pLeft, Department* pJoined)
{
    // Touches the departments' side only; the material's own list must be changed by the caller,
    // as removeFromDepartment does beforehand.
    QM_GUARD_BEGIN
    if (pLeft == pJoined)
        return;
    if (pLeft)
        pLeft->removeMember(this, false);
    else if (pJoined)
        pJoined->addMember(this, false, false);
    QM_GUARD_END_VOID
}

namespace
{
bool refuseSeveralDepartments(const QList<Item*>& aListDepartments, bool bOneDepartment)
{
    // True means refused, and callers then return before anything has changed. Entries are
    // counted, not distinct departments: the list A, A is refused as two.
    if (!bOneDepartment || aListDepartments.count() <= 1)
        return false;
    Prompter::information(pAppWin, Material::tr("Adding Material Resources to Departments"),
                          Material::tr("In this type of database a material resource cannot be member of more than "
                                       "one department."),
                          QMessageBox::Ok);
    return true;
}
} // namespace

bool Material::addToDepartments(const QList<Item*>& aListDepartments, bool bTell)
{
    // No question is asked here. Under the one-department rule a list of one still replaces the
    // current department: a material in A given B ends in B.
    QM_GUARD_BEGIN
    if (refuseSeveralDepartments(aListDepartments, isOneDepartmentRule()))
        return false;
    bool bResult = true;
    // The call stands before && bResult so that a failure in one department does not keep the rest
    // from being tried.
    for (Item* pItem : aListDepartments)
        bResult = addToDepartment(static_cast<Department*>(pItem), bTell, false, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Material::moveToDepartments(const QList<Item*>& aListDepartments, bool bTell)
{
    // Joins first and leaves afterwards. An empty list passes the check, joins nothing and then
    // leaves every department the material has.
    QM_GUARD_BEGIN
    if (refuseSeveralDepartments(aListDepartments, isOneDepartmentRule()))
        return false;
    bool bResult = true;
    for (Item* pItem : aListDepartments)
        bResult = addToDepartment(static_cast<Department*>(pItem), bTell, false, true) && bResult;
    // The departments outside the list are left on both sides: a department
    // must not keep a member that no longer lists it.
    for (Item* pItem : aDepartments.getMembersAsArray())
        if (!aListDepartments.contains(pItem))
            bResult = removeFromDepartment(static_cast<Department*>(pItem), bTell) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Material::moveToDepartment(Department* pDepartment, bool)
{
    // Null is refused before any department is left, so a bad call cannot strip the material of
    // its memberships.
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_NULL(pDepartment);
        return false;
    }
    // Emptying the list first means addToDepartment finds no current department, so it asks
    // nothing although bAsk is passed as true.
    bool bResult = removeFromAllDepartments(false);
    bResult = addToDepartment(pDepartment, true, false, true) && bResult;
    markModifiedIfNotLoading();
    return bResult;
    QM_GUARD_END(false)
}

bool Material::removeFromDepartment(Department* pDepartment, bool bTell)
{
    // Only the material's own list is tested for membership; the department is told even about a
    // non-member, so a one-sided relation can be cleared from here.
    QM_GUARD_BEGIN
    if (!pDepartment)
        return true;
    if (aDepartments.hasMember(pDepartment))
        aDepartments.remove(QString(), pDepartment);
    refreshMaterialLists(true);
    if (bTell)
        updateDepartmentMemberLists(pDepartment, nullptr);
    markModifiedIfNotLoading();
    updateDepartmentControl(pDepartment);
    return true;
    QM_GUARD_END(false)
}

bool Material::removeFromTheseDepartments(const ItemArray& aDepartmentsToLeave, bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pItem : aDepartmentsToLeave)
        bResult = removeFromDepartment(static_cast<Department*>(pItem), bTell) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Material::removeFromAllDepartments(bool)
{
    // The departments are reached through aDepartments itself, so the list is cleared only after
    // removeItemFromDepartments has run. The display refresh is left to the caller;
    // moveToDepartment gets it from addToDepartment.
    QM_GUARD_BEGIN
    const bool bResult = aDepartments.removeItemFromDepartments(this, true);
    aDepartments.clear();
    markModifiedIfNotLoading();
    return bResult;
    QM_GUARD_END(false)
}

// ---- workgroups ----

bool Material::addToWorkgroup(Workgroup* pWorkgroup, bool bTell, bool bRefresh)
{
    QM_GUARD_BEGIN
    if (!getOrgaDB())
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Null is a failure here, whereas addToDepartment takes it as nothing to do.
    if (!pWorkgroup)
        return false;
    // A workgroup already listed is neither inserted nor told again, but the steps below still
    // follow and the call succeeds.
    if (!aWorkgroups.hasMember(pWorkgroup))
    {
        aWorkgroups.insert(pWorkgroup, false);
        if (bTell)
            pWorkgroup->addMember(this, false, bRefresh);
    }
    if (bRefresh)
        refreshMaterialLists(false);
    markModifiedIfNotLoading();
    return true;
    QM_GUARD_END(false)
}

bool Material::addToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pItem : aListWorkgroups)
        bResult = addToWorkgroup(static_cast<Workgroup*>(pItem), bTell, true) && bResult;
    markModifiedIfNotLoading();
    return bResult;
    QM_GUARD_END(false)
}

bool Material::moveToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    if (pOrgaDB->isLoading())
    {
        QM_LOG_ERROR("While loading a database Material::moveToWorkgroups() should not be called!");
        return false;
    }
    // Leaves first, then joins what is missing, so a workgroup in both sets stays untouched: from
    // W1, W2 to the list W2, W3 only W1 is left and only W3 joined.
    bool bResult = aWorkgroups.removeFromWorkgroupsNotInThisList(aListWorkgroups, bTell);
    bResult = aWorkgroups.reserveAdditional(aListWorkgroups.count()) && bResult;
    for (Item* pItem : aListWorkgroups)
    {
        // Skips nulls and also duplicates in the list, since the first copy is a member by the
        // time the second one comes.
        if (!pItem || aWorkgroups.hasMember(pItem))
            continue;
        bResult = aWorkgroups.insert(pItem, false) && bResult;
        if (bTell)
            bResult = static_cast<Workgroup*>(pItem)->addMember(this, bTell, false) && bResult;
    }
    refreshMaterialLists(false);
    markModifiedIfNotLoading();
    return bResult;
    QM_GUARD_END(false)
}

bool Material::moveToWorkgroup(Workgroup* pWorkgroup, bool)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    const bool bResult = removeFromAllWorkgroups(false);
    // The new workgroup is joined even when leaving the old ones reported a failure; this call
    // also does the refresh that removeFromAllWorkgroups omits.
    return addToWorkgroup(pWorkgroup, true, true) && bResult;
    QM_GUARD_END(false)
}

bool Material::removeFromWorkgroup(Workgroup* pWorkgroup, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_WARN_NULL(pWorkgroup);
        return true;
    }
    if (aWorkgroups.hasMember(pWorkgroup))
        aWorkgroups.remove(QString(), pWorkgroup);
    if (bTell)
        pWorkgroup->removeMember(this, false);
    refreshMaterialLists(false);
    markModifiedIfNotLoading();
    return true;
    QM_GUARD_END(false)
}

bool Material::removeFromAllWorkgroups(bool)
{
    QM_GUARD_BEGIN
    markModifiedIfNotLoading();
    return aWorkgroups.removeFromAllWorkgroups(false);
    QM_GUARD_END(false)
}

bool Material::setWorkgroups(QStringList strListNames, bool bTell)
{
    // Makes the named workgroups the complete set: those not named are left by moveToWorkgroups.
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    if (pOrgaDB->isLoading())
    {
        QM_LOG_ERROR("While loading a database Material::setWorkgroups() should not be called!");
        return false;
    }
    strListNames.sort(Qt::CaseInsensitive);
    if (bTell)
    {
        bool bCancelled = false;
        strListNames = pOrgaDB->buildOrRemoveUnknownWorkgroups(pAppWin, strListNames, &bCancelled);
    }
    const bool bResult = moveToWorkgroups(pOrgaDB->getWorkgroupsByNameAsList(strListNames), bTell);
    if (!bResult)
        QM_LOG_ERROR(QStringLiteral("setWorkgroups failed for this material: ") + getName(false, false, false));
    return bResult;
    QM_GUARD_END(false)
}

bool Material::addWorkgroups(QWidget* pParent, QStringList strListNames, bool bTell)
{
    // Adds the named workgroups to the present ones, and unlike setWorkgroups it does not refuse
    // to run while the database loads.
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    strListNames.sort(Qt::CaseInsensitive);
    if (bTell)
    {
        bool bCancelled = false;
        strListNames = pOrgaDB->buildOrRemoveUnknownWorkgroups(pParent, strListNames, &bCancelled);
    }
    const QVarLengthArray<Item*, 256> aFound = pOrgaDB->getWorkgroupsByNameAsArray(strListNames);
    aWorkgroups.reserveAdditional(aFound.count());
    for (Item* pItem : aFound)
    {
        if (aWorkgroups.hasMember(pItem))
            continue;
        aWorkgroups.insert(pItem, false);
        if (bTell)
            static_cast<Workgroup*>(pItem)->addMember(this, false, false);
    }
    refreshMaterialLists(false);
    markModifiedIfNotLoading();
    return true;
    QM_GUARD_END(false)
}

// ---- dispatch by group kind ----

bool Material::addToGroup(Group* pGroup, bool, bool bRefresh, bool)
{
    // The two unnamed flags are not read: the group is not told and no question is asked, so the
    // caller must update the group's own list.
    QM_GUARD_BEGIN
    if (!pGroup)
    {
        QM_WARN_NULL(pGroup);
        return true;
    }
    // The item type decides which static_cast is valid, with no run-time check behind it, so a new
    // group kind needs its own case here and in removeFromGroup.
    switch (pGroup->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        return addToWorkgroup(static_cast<Workgroup*>(static_cast<Item*>(pGroup)), false, bRefresh);
    case ORGA_ITEM_DEPARTMENT:
        return addToDepartment(static_cast<Department*>(static_cast<Item*>(pGroup)), false, false, false);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pGroup->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

bool Material::removeFromGroup(Group* pGroup, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pGroup)
        return true;
    switch (pGroup->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        return removeFromWorkgroup(static_cast<Workgroup*>(static_cast<Item*>(pGroup)), bTell);
    case ORGA_ITEM_DEPARTMENT:
        return removeFromDepartment(static_cast<Department*>(static_cast<Item*>(pGroup)), bTell);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pGroup->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

// ---- the record's membership fields ----

bool Material::writeMemberships(DataSet* pDataSet, int iDepartmentsField, int iDepartmentPathsField,
                                int iWorkgroupsField, int iWorkgroupPathsField)
{
    // A negative field number means the caller has no such field, and that list is passed over.
    QM_GUARD_BEGIN
    QStringList strListNames;
    QStringList strListPaths;
    if (!aDepartments.isEmpty())
    {
        strListNames = aDepartments.getDepartmentNames();
        strListPaths = aDepartments.getDepartmentsAsStringList(true, nullptr);
    }
    else if (!aDepartments.getSavedMemberNames().isEmpty())
    {
        // Departments not resolved (yet): the names read keep their place.
        strListNames = aDepartments.getSavedMemberNames();
        // An unresolved name has no department to take a path from, so the names serve for both
        // fields.
        strListPaths = strListNames;
    }
    bool bResult = true;
    if (iDepartmentsField >= 0)
        bResult = pDataSet->saveTextList(iDepartmentsField, QStringLiteral("Department"), strListNames, false) && bResult;
    if (iDepartmentPathsField >= 0)
        bResult = pDataSet->saveTextList(iDepartmentPathsField, QStringLiteral("Department"), strListPaths, false) &&
                  bResult;
    if (iWorkgroupsField >= 0)
        bResult = pDataSet->saveTextList(iWorkgroupsField, QStringLiteral("Workgroup"),
                                         aWorkgroups.getWorkgroupNamesAsStringList(), false) &&
                  bResult;
    if (iWorkgroupPathsField >= 0)
        bResult = pDataSet->saveTextList(iWorkgroupPathsField, QStringLiteral("Workgroup"),
                                         aWorkgroups.getWorkgroupPathsAsStringList(), false) &&
                  bResult;
    return bResult;
    QM_GUARD_END(false)
}
