// Pasting the clipboard's items of this very database onto targets of it:
// each clipboard item is replaced by its counterpart here (the source item,
// or the source taken back after a cut) and linked with the targets. The
// relations question is asked only where a counterpart has to be taken back
// or built; otherwise everything comes along.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAskWhatToPaste.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

// Links persons, materials, roles, workgroups and departments from the clipboard with targets in
// the same database. startPasteOntoTargets runs the entry checks first, and its PASTE_START answer
// decides whether a paste stops, makes copies or goes on. Groups pasted onto targets go through
// pasteGroupsOntoTargets, persons and materials pasted onto roles or workgroups through
// pasteItemsOntoGroups; the calling methods supply small functions that do the actual linking.
// Pasting onto departments has its own loop, because an item may have to leave its present
// departments first. On the go-on path a clipboard item passes createItemIfItDoesNotExistHere
// before it is linked, and the browser is refreshed once after the loop.
QList<Item*> OrganizationDB::getRolesNotHeld(const Person* pPerson, const QList<Item*>& aListRoles)
{
    QM_GUARD_BEGIN
    QList<Item*> aListResult;
    for (Item* pItem : aListRoles)
        if (!pPerson->holdsRole(qobject_cast<Role*>(pItem)))
            aListResult.append(pItem);
    return aListResult;
    QM_GUARD_END(QList<Item*>())
}

// The checks run in a fixed order: clipboard, empty target list, owner of the targets, origin of
// the clipboard. An empty list together with a missing clipboard is therefore PS_REFUSED, not
// PS_NOTHING_TO_DO. PS_FROM_ELSEWHERE tells the caller that the targets are fine and only the
// clipboard belongs to another database.
OrganizationDB::PASTE_START OrganizationDB::startPasteOntoTargets(const QList<Item*>& aListTargets,
                                                                  const char* pszEmptyWarning,
                                                                  const char* pszForeignTarget,
                                                                  MyClipboard** ppMyClipboard)
{
    QM_GUARD_BEGIN
    *ppMyClipboard = requireClipboard();
    // The caller's pointer is filled before any target is looked at, so after PS_GO_ON and
    // PS_FROM_ELSEWHERE it can be used without a null test.
    if (!*ppMyClipboard)
        return PS_REFUSED;
    if (aListTargets.isEmpty())
    {
        // A null text means that an empty list is ordinary for this caller and goes unlogged.
        if (pszEmptyWarning)
            QM_LOG_WARN(QString::fromLatin1(pszEmptyWarning));
        return PS_NOTHING_TO_DO;
    }
    if (!areAllOfThisDatabase(aListTargets, pszForeignTarget))
        return PS_REFUSED;
    return isClipboardFromHere(*ppMyClipboard) ? PS_GO_ON : PS_FROM_ELSEWHERE;
    QM_GUARD_END(PS_REFUSED)
}

// fnAsCopies takes over completely when the clipboard comes from elsewhere: its result is returned
// and nothing below runs. fnRelate gets one counterpart at a time as a plain Item* and has to cast
// it itself. Both are called before this method returns, which is why the callers may capture
// their target list by reference.
bool OrganizationDB::pasteGroupsOntoTargets(const QList<Item*>& aListTargets, ORGA_ITEM_TYPE eKind,
                                            const char* pszEmptyWarning, const char* pszForeignTarget,
                                            const std::function<bool(MyClipboard*)>& fnAsCopies,
                                            const std::function<bool(Item*)>& fnRelate)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = nullptr;
    switch (startPasteOntoTargets(aListTargets, pszEmptyWarning, pszForeignTarget, &pMyClipboard))
    {
    // An empty target list counts as success, so the caller cannot tell it from a paste that
    // linked something.
    case PS_NOTHING_TO_DO:
        return true;
    case PS_REFUSED:
        return false;
    case PS_FROM_ELSEWHERE:
        return fnAsCopies(pMyClipboard);
    // The one case that leaves the switch: the code below can rely on a clipboard and on targets
    // of this database.
    case PS_GO_ON:
        break;
    }
    QList<Item*> aListClipboard;
    bool bAllHere = false;
    if (!getClipboardItemsOfKind(pMyClipboard, eKind, &aListClipboard, &bAllHere))
    {
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(eKind)));
        return false;
    }
    // One dialog serves the whole list. It is shown at most before the loop, and the same object
    // is then handed to the creation of each counterpart.
    DlgAskWhatToPaste aDialog(pAppWin, eKind);
    if (!askWhatToPaste(&aDialog, !bAllHere))
        return false;
    // The call stands before "&& bResult" so that an earlier failure does not skip later items. If
    // the first of two items fails and the second succeeds, the second is still linked and the
    // result is true && false, which is false. An item without a counterpart leaves the result as
    // it is.
    bool bResult = true;
    for (Item* pClipboardItem : qAsConst(aListClipboard))
        if (Item* pCounterpart = createItemIfItDoesNotExistHere(pClipboardItem, &aDialog))
            bResult = fnRelate(pCounterpart) && bResult;
    // Done once after the loop, when the new links exist. Departments and roles do not need this
    // step.
    if (eKind == ORGA_ITEM_WORKGROUP)
        reArrangeWorkgroupGraphic();
    // Reached even when a link failed, since other items of the list may already have changed the
    // database.
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

// Persons and materials may be mixed in the targets; the link is made from the workgroup's side
// through addMembers. For copies the targets go into the last argument of pasteWorkgroupsAsCopies,
// while pasteWorkgroupsOntoWorkgroups uses the middle one.
bool OrganizationDB::pasteWorkgroupsOnPersonsAndMaterials(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    return pasteGroupsOntoTargets(
        aListTargets, ORGA_ITEM_WORKGROUP, "aListTargetPersonsAndMaterials is empty",
        "pFirstItem->getOrgaDB() != this",
        [this, &aListTargets](MyClipboard* pMyClipboard) {
            return pasteWorkgroupsAsCopies(pMyClipboard->getWorkgroups(), {}, aListTargets);
        },
        [&aListTargets](Item* pItem) {
            // A counterpart that is no workgroup casts to null and counts as success, so it cannot
            // spoil the overall result.
            Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pItem);
            return !pWorkgroup || pWorkgroup->addMembers(aListTargets, true);
        });
    QM_GUARD_END(false)
}

// The pasted workgroup becomes the child: the targets are added to it as parents, not the other
// way round.
bool OrganizationDB::pasteWorkgroupsOntoWorkgroups(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    return pasteGroupsOntoTargets(
        aListTargets, ORGA_ITEM_WORKGROUP, nullptr, "pFirstWorkgroup->getOrgaDB() != this",
        [this, &aListTargets](MyClipboard* pMyClipboard) {
            return pasteWorkgroupsAsCopies(pMyClipboard->getWorkgroups(), aListTargets, {});
        },
        [&aListTargets](Item* pItem) {
            Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pItem);
            return !pWorkgroup || pWorkgroup->addParentWorkgroups(aListTargets, true);
        });
    QM_GUARD_END(false)
}

// bTellItems reaches only Department::addMembers, so it plays no part when the clipboard comes
// from another database.
bool OrganizationDB::pasteDepartmentsOnItems(const QList<Item*>& aListTargets, bool bTellItems)
{
    QM_GUARD_BEGIN
    return pasteGroupsOntoTargets(
        aListTargets, ORGA_ITEM_DEPARTMENT, "aListTargetItems is empty", "pFirstItem->getOrgaDB() != this",
        [this](MyClipboard* pMyClipboard) {
            return pasteDepartmentsAsCopies(pMyClipboard->getDepartments(), nullptr, {}, {});
        },
        [&aListTargets, bTellItems](Item* pItem) {
            Department* pDepartment = qobject_cast<Department*>(pItem);
            return !pDepartment || pDepartment->addMembers(aListTargets, bTellItems);
        });
    QM_GUARD_END(false)
}

// Links from the role's side, with the persons as new members. pasteItemsOntoRoles covers the
// opposite direction, where persons are on the clipboard and roles are the targets.
bool OrganizationDB::pasteRolesOntoPersons(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    return pasteGroupsOntoTargets(
        aListTargets, ORGA_ITEM_ROLE, nullptr, "pFirstPerson->getOrgaDB() != this",
        [this, &aListTargets](MyClipboard* pMyClipboard) {
            return pasteRolesAsCopies(pMyClipboard->getRoles(), aListTargets);
        },
        [&aListTargets](Item* pItem) {
            if (Role* pRole = qobject_cast<Role*>(pItem))
                pRole->addMembers(aListTargets, true);
            return true;
        });
    QM_GUARD_END(false)
}

// ---- persons and material resources onto groups ----

namespace
{
// Reads the type from the item, so the caller has to rule out null first.
void logUnhandledKind(const Item* pItem)
{
    QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pItem->getItemType())));
}
} // namespace

// Narrows startPasteOntoTargets to persons and materials of this database. PS_FROM_ELSEWHERE
// becomes PS_REFUSED here, which leaves the callers three answers to handle. The list, the kind
// and the flag are meaningful only together with PS_GO_ON.
OrganizationDB::PASTE_START OrganizationDB::startPasteItemsOntoGroups(const QList<Item*>& aListTargets,
                                                                      const char* pszForeignTarget,
                                                                      QList<Item*>* pListClipboard,
                                                                      ORGA_ITEM_TYPE* peKind, bool* pbAllHere)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = nullptr;
    const PASTE_START eStart = startPasteOntoTargets(aListTargets, nullptr, pszForeignTarget, &pMyClipboard);
    if (eStart == PS_FROM_ELSEWHERE)
    {
        QM_LOG_ERROR(QStringLiteral("This method must only be called for persons from the current database."));
        return PS_REFUSED;
    }
    if (eStart != PS_GO_ON)
        return eStart;
    *peKind = getClipboardKind(pMyClipboard);
    // Settles the kind before the items are fetched, so the callers' dialogs are built for persons
    // or for materials and for nothing else.
    if (*peKind != ORGA_ITEM_PERSON && *peKind != ORGA_ITEM_MATERIAL)
    {
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type."));
        return PS_REFUSED;
    }
    getClipboardItemsOfKind(pMyClipboard, *peKind, pListClipboard, pbAllHere);
    return PS_GO_ON;
    QM_GUARD_END(PS_REFUSED)
}

// Which function gets a counterpart depends on its actual class, not on the clipboard's kind. As
// in pasteGroupsOntoTargets, both functions run only during this call, and a failed item does not
// stop the ones after it.
bool OrganizationDB::pasteItemsOntoGroups(const QList<Item*>& aListTargets, const char* pszForeignTarget,
                                          const std::function<bool(Person*)>& fnPerson,
                                          const std::function<bool(Material*)>& fnMaterial)
{
    QM_GUARD_BEGIN
    QList<Item*> aListClipboard;
    ORGA_ITEM_TYPE eKind = ORGA_ITEM_UNKNOWN;
    bool bAllHere = false;
    switch (startPasteItemsOntoGroups(aListTargets, pszForeignTarget, &aListClipboard, &eKind, &bAllHere))
    {
    case PS_NOTHING_TO_DO:
        return true;
    case PS_GO_ON:
        break;
    default:
        return false;
    }
    DlgAskWhatToPaste aDialog(pAppWin, eKind);
    if (!askWhatToPaste(&aDialog, !bAllHere))
        return false;
    bool bResult = true;
    for (Item* pClipboardItem : qAsConst(aListClipboard))
    {
        // May be null. Both casts then give null as well, and the last test keeps the logger from
        // being called, so the item is passed over without lowering the result.
        Item* pCounterpart = createItemIfItDoesNotExistHere(pClipboardItem, &aDialog);
        if (Person* pPerson = qobject_cast<Person*>(pCounterpart))
            bResult = fnPerson(pPerson) && bResult;
        else if (Material* pMaterial = qobject_cast<Material*>(pCounterpart))
            bResult = fnMaterial(pMaterial) && bResult;
        else if (pCounterpart)
            logUnhandledKind(pCounterpart);
    }
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteItemsOntoRoles(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    return pasteItemsOntoGroups(
        aListTargets, "pFirstRole->getOrgaDB() != this",
        [&aListTargets](Person* pPerson) {
            // Only roles the person lacks are handed on. With targets A, B and C and a person who
            // holds B, addToRoles gets A and C; if all three are held, the list is empty and the
            // item counts as done without a call.
            const QList<Item*> aListNewRoles = getRolesNotHeld(pPerson, aListTargets);
            return aListNewRoles.isEmpty() || pPerson->addToRoles(aListNewRoles, true);
        },
        // Material resources hold no roles.
        [](Material*) { return true; });
    QM_GUARD_END(false)
}

// The result is kept in a variable because the graphic is rearranged and the wait state ended
// afterwards on every outcome, a refused or cancelled paste included.
bool OrganizationDB::pasteItemsOntoWorkgroups(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    const bool bResult = pasteItemsOntoGroups(
        aListTargets, "pFirstWorkgroup->getOrgaDB() != this",
        [&aListTargets](Person* pPerson) { return pPerson->addToWorkgroups(aListTargets, true); },
        [&aListTargets](Material* pMaterial) { return pMaterial->addToWorkgroups(aListTargets, true); });
    reArrangeWorkgroupGraphic();
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// Works in three steps for each item: get the counterpart, take it out of its present departments
// where that is wanted, then join the targets. The department limit is checked before the loop, as
// it depends only on the database and the number of targets.
bool OrganizationDB::pasteItemsOntoDepartments(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    QList<Item*> aListClipboard;
    ORGA_ITEM_TYPE eKind = ORGA_ITEM_UNKNOWN;
    bool bAllHere = false;
    switch (startPasteItemsOntoGroups(aListTargets, "pFirstDepartment->getOrgaDB() != this", &aListClipboard, &eKind,
                                      &bAllHere))
    {
    case PS_NOTHING_TO_DO:
        return true;
    case PS_GO_ON:
        break;
    default:
        return false;
    }
    const bool bPersons = eKind == ORGA_ITEM_PERSON;
    // This answer comes from the database and limits how many departments are possible.
    // bAskToLeave further down comes from the settings and only decides whether the user is asked
    // before an item leaves its departments.
    const bool bSeveralAllowed = canPersonsAndMaterialsBeInMultipleDepartments();
    // Refused before anything changes: otherwise an item would already have
    // left its departments without joining any.
    if (!bSeveralAllowed && aListTargets.count() > 1)
    {
        AppWin::endWait();
        if (bPersons)
            Prompter::information(pAppWin, tr("Pasting Persons onto Departments"),
                                  tr("In this type of database a person cannot be member of more than one "
                                     "department."),
                                  QMessageBox::Ok);
        else
            Prompter::information(pAppWin, tr("Pasting Material Ressources onto Departments"),
                                  tr("In this type of database a material ressource cannot be member of more than "
                                     "one department."),
                                  QMessageBox::Ok);
        return false;
    }
    // Without a main window the setting is read through a temporary MySettings object.
    const bool bAskToLeave = pAppWin ? pAppWin->aSettings.canPersonsAndMaterialsBeInMultipleDepartments()
                                     : MySettings().canPersonsAndMaterialsBeInMultipleDepartments();
    bool bResult = true;
    for (Item* pClipboardItem : qAsConst(aListClipboard))
    {
        // Built anew for each item, unlike in pasteItemsOntoGroups, where one dialog serves the
        // whole list.
        DlgAskWhatToPaste aDialog(pAppWin, eKind);
        if (!askWhatToPaste(&aDialog, !bAllHere))
            return false;
        Item* pCounterpart = createItemIfItDoesNotExistHere(pClipboardItem, &aDialog);
        if (!pCounterpart)
            continue;
        Person* pPerson = qobject_cast<Person*>(pCounterpart);
        Material* pMaterial = qobject_cast<Material*>(pCounterpart);
        // Past this test at least one of the two pointers is set. The expressions below that test
        // pPerson and otherwise use pMaterial depend on it.
        if (!pPerson && !pMaterial)
        {
            logUnhandledKind(pCounterpart);
            continue;
        }
        // Collected before the targets are joined, so the removal works on the old memberships. An
        // item in A and B that is pasted onto B is taken out of both and then joins B again.
        const ItemArray aDepartments =
            pPerson ? pPerson->getDepartments().getMembersAsArray() : pMaterial->getDepartmentsAsArray();
        if (!aDepartments.isEmpty())
        {
            // Leaving is the default: when the settings do not call for a question, the item
            // leaves its departments unasked. Only a "No" keeps the memberships at this step.
            bool bLeave = true;
            if (bAskToLeave)
            {
                AppWin::endWait();
                const QMessageBox::StandardButton eAnswer =
                    pPerson ? Prompter::question(nullptr, tr("Removing Person?"),
                                                 tr("Shall the person '%1' be removed from the other department(s)?")
                                                     .arg(pPerson->getDisplayName()),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                            : Prompter::question(nullptr, tr("Remove Material Resource?"),
                                                 tr("Shall the material resource '%1' be removed from the other "
                                                    "department(s)?")
                                                     .arg(pMaterial->getDisplayName()),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
                bLeave = eAnswer == QMessageBox::Yes;
            }
            if (bLeave)
            {
                if (pPerson)
                    pPerson->removeFromTheseDepartments(aDepartments, true);
                else
                    pMaterial->removeFromTheseDepartments(aDepartments, true);
            }
        }
        // Where several departments are allowed, the targets are added to whatever memberships
        // remain. Otherwise the list holds exactly one target here, because an empty list and a
        // longer one have both been turned away above.
        if (bSeveralAllowed)
            bResult = (pPerson ? pPerson->addToDepartments(aListTargets, true)
                               : pMaterial->addToDepartments(aListTargets, true)) &&
                      bResult;
        else
            bResult = (pPerson ? pPerson->moveToDepartments(aListTargets, true)
                               : pMaterial->moveToDepartments(aListTargets, true)) &&
                      bResult;
    }
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}
