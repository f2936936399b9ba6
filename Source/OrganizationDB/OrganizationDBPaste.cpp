// Cut, copy and paste: the entry points of the Edit commands. Copy hands the
// selected items to the main window's item clipboard; cut copies and then
// deletes, but only what was copied; paste looks at what the clipboard holds
// and at the kind of the targets and chooses between linking the clipboard's
// items of this very database with the targets and making copies of them
// (OrganizationDBPasteCopies.cpp, OrganizationDBPasteDepartments.cpp,
// OrganizationDBPasteTargets.cpp).

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAskWhatToPaste.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

// ---- the clipboard ----

MyClipboard* OrganizationDB::getClipboardForPaste() const
{
    // Without a main window there is no clipboard, and the null comes back silently. Callers that
    // want the warning use requireClipboard instead.
    return pAppWin ? pAppWin->getMyClipboard() : nullptr;
}

// Warns when there is no clipboard, then hands the null on, so each caller still has to test it. A
// non-null result also proves that pAppWin is set, which is why the copy methods call
// pAppWin->enablePasteAction without a test of their own.
MyClipboard* OrganizationDB::requireClipboard() const
{
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
        QM_WARN_NULL(pMyClipboard);
    return pMyClipboard;
}

// Compares the clipboard's source database by address and gives false for a null clipboard. The
// paste methods combine this with "are there targets" to choose between linking and copying.
bool OrganizationDB::isClipboardFromHere(const MyClipboard* pClipboard) const
{
    return pClipboard && pClipboard->getSourceOrgaDB() == this;
}

// The clipboard must not be null. An empty clipboard maps to ORGA_ITEM_UNKNOWN like an unlisted
// content does; getClipboardItemsOfKind turns that kind away, so the two can be called one after
// the other without a check in between.
ORGA_ITEM_TYPE OrganizationDB::getClipboardKind(const MyClipboard* pMyClipboard)
{
    switch (pMyClipboard->whatIsIn())
    {
    case CIT_PERSONS:
        return ORGA_ITEM_PERSON;
    case CIT_MATERIALS:
        return ORGA_ITEM_MATERIAL;
    case CIT_ROLES:
        return ORGA_ITEM_ROLE;
    case CIT_WORKGROUPS:
        return ORGA_ITEM_WORKGROUP;
    case CIT_DEPARTMENTS:
        return ORGA_ITEM_DEPARTMENT;
    default:
        return ORGA_ITEM_UNKNOWN;
    }
}

// Fetches the item list and the "all exist in this database" flag for one kind together, so that
// they cannot be taken from different kinds. Both pointers must be valid. They are written only
// when the result is true; on false the caller's values stay as they were.
bool OrganizationDB::getClipboardItemsOfKind(const MyClipboard* pMyClipboard, ORGA_ITEM_TYPE eKind,
                                             QList<Item*>* pListItems, bool* pbAllHere)
{
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
        *pListItems = pMyClipboard->getPersons();
        *pbAllHere = pMyClipboard->doAllPersonsExist(this);
        return true;
    case ORGA_ITEM_MATERIAL:
        *pListItems = pMyClipboard->getMaterials();
        *pbAllHere = pMyClipboard->doAllMaterialsExist(this);
        return true;
    case ORGA_ITEM_ROLE:
        *pListItems = pMyClipboard->getRoles();
        *pbAllHere = pMyClipboard->doAllRolesExist(this);
        return true;
    case ORGA_ITEM_WORKGROUP:
        *pListItems = pMyClipboard->getWorkgroups();
        *pbAllHere = pMyClipboard->doAllWorkgroupsExist(this);
        return true;
    case ORGA_ITEM_DEPARTMENT:
        *pListItems = pMyClipboard->getDepartments();
        *pbAllHere = pMyClipboard->doAllDepartmentsExist(this);
        return true;
    default:
        return false;
    }
}

// False also when no explorer window is there. The paste methods ignore this result, so a missing
// window does not turn a finished paste into a failed one.
bool OrganizationDB::refreshBrowser()
{
    QM_GUARD_BEGIN
    ExplorerMDI* pWindow = getExplorerMDI();
    if (!pWindow)
        return false;
    return pWindow->refreshBrowser();
    QM_GUARD_END(false)
}

// ---- copy and cut ----

bool OrganizationDB::copySelectedOfKind(ORGA_ITEM_TYPE eKind, bool* pbAllCopied)
{
    // The flag is cleared before the first early return, so a caller that finds it true knows the
    // copying itself ran and reported success.
    QM_GUARD_BEGIN
    if (pbAllCopied)
        *pbAllCopied = false;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    // The kind is checked through its collection before the clipboard is touched: an unhandled
    // kind leaves the old clipboard content in place.
    ItemGroup* pGroup = getCollection(eKind);
    if (!pGroup)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eKind)));
        return false;
    }
    const QList<Item*> aListSelected = pGroup->getSelectedItemsAsList(false);
    bool bAllCopied = false;
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
        bAllCopied = pMyClipboard->copyPersons(aListSelected, this);
        break;
    case ORGA_ITEM_MATERIAL:
        bAllCopied = pMyClipboard->copyMaterials(aListSelected, this);
        break;
    case ORGA_ITEM_WORKGROUP:
        bAllCopied = pMyClipboard->copyWorkgroups(aListSelected, this);
        break;
    case ORGA_ITEM_DEPARTMENT:
        bAllCopied = pMyClipboard->copyDepartments(aListSelected, this);
        break;
    // Roles take this branch. A kind without a collection has already returned above.
    default:
        bAllCopied = pMyClipboard->copyRoles(aListSelected, this);
        break;
    }
    if (pbAllCopied)
        *pbAllCopied = bAllCopied;
    // Paste is enabled and true returned even if bAllCopied is false. With five persons selected
    // and copyPersons reporting false, a plain copy still counts as done, while cutSelectedOfKind
    // reads the flag and stops.
    pAppWin->enablePasteAction(true);
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::copySelected()
{
    // Only one kind is copied per call: the first in this order that has a selection. With one
    // workgroup and two persons selected, the workgroup is copied and the persons are left out.
    QM_GUARD_BEGIN
    for (ORGA_ITEM_TYPE eKind :
         {ORGA_ITEM_DEPARTMENT, ORGA_ITEM_WORKGROUP, ORGA_ITEM_ROLE, ORGA_ITEM_PERSON, ORGA_ITEM_MATERIAL})
        if (getCollection(eKind)->countSelectedItems() > 0)
            return copySelectedOfKind(eKind, nullptr);
    // Nothing is selected: the clipboard and the paste action stay as they are.
    return false;
    QM_GUARD_END(false)
}

// The null pointer drops the "all copied" answer, which matters only to a cut. The four methods
// below do the same for their kinds.
bool OrganizationDB::copySelectedPersons()
{
    return copySelectedOfKind(ORGA_ITEM_PERSON, nullptr);
}

bool OrganizationDB::copySelectedMaterials()
{
    return copySelectedOfKind(ORGA_ITEM_MATERIAL, nullptr);
}

bool OrganizationDB::copySelectedWorkgroups()
{
    return copySelectedOfKind(ORGA_ITEM_WORKGROUP, nullptr);
}

bool OrganizationDB::copySelectedDepartments()
{
    return copySelectedOfKind(ORGA_ITEM_DEPARTMENT, nullptr);
}

bool OrganizationDB::copySelectedRoles()
{
    return copySelectedOfKind(ORGA_ITEM_ROLE, nullptr);
}

// Copies first and deletes second, and the deletion depends on both results of the copy: the
// return value and the flag. Reversing the order would leave nothing selected to copy.
bool OrganizationDB::cutSelectedOfKind(ORGA_ITEM_TYPE eKind)
{
    QM_GUARD_BEGIN
    bool bAllCopied = false;
    if (!copySelectedOfKind(eKind, &bAllCopied))
        return false;
    // An item whose copy failed would be lost: then nothing is deleted.
    if (!bAllCopied)
    {
        // The database is unchanged at this point, but the clipboard has already been handed the
        // new items and paste is enabled.
        QM_LOG_WARN(QStringLiteral("Not every selected item could be copied: nothing is cut"));
        return false;
    }
    // Works on the selection again, not on the list that was copied. The selection must therefore
    // not change between the copy above and this call, or items would be deleted that are not on
    // the clipboard.
    return deleteSelectedOfKind(eKind, true);
    QM_GUARD_END(false)
}

bool OrganizationDB::cutSelectedPersons()
{
    return cutSelectedOfKind(ORGA_ITEM_PERSON);
}

bool OrganizationDB::cutSelectedMaterials()
{
    return cutSelectedOfKind(ORGA_ITEM_MATERIAL);
}

bool OrganizationDB::cutSelectedWorkgroups()
{
    return cutSelectedOfKind(ORGA_ITEM_WORKGROUP);
}

bool OrganizationDB::cutSelectedDepartments()
{
    return cutSelectedOfKind(ORGA_ITEM_DEPARTMENT);
}

bool OrganizationDB::cutSelectedRoles()
{
    return cutSelectedOfKind(ORGA_ITEM_ROLE);
}

// Works on the given item and ignores the selection. True says that the item was handed to the
// clipboard, and paste is enabled from then on.
bool OrganizationDB::copyThisItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    pMyClipboard->copyItem(pItem);
    pAppWin->enablePasteAction(true);
    return true;
    QM_GUARD_END(false)
}

// ---- paste onto targets ----
// "Relation": the clipboard comes from this database and there are targets;
// every other paste makes copies, related to the targets. Its questions end
// the wait state and put it up again; the paste leaves it ended, whoever
// called it.

bool OrganizationDB::pasteOnPersons(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    // Three target persons and a clipboard filled from this database give true, so links are made.
    // The same clipboard with no targets gives false, so copies are made.
    const bool bRelation = isClipboardFromHere(pMyClipboard) && !aListTargets.isEmpty();
    switch (pMyClipboard->whatIsIn())
    {
    // Persons cannot be related to persons, so the targets are ignored and three empty target
    // lists passed. pastePersonAsCopy refuses a person that belongs to this database, so this
    // succeeds only for persons from elsewhere.
    case CIT_PERSONS:
        return pastePersonsAsCopies(pMyClipboard->getPersons(), {}, {}, {});
    case CIT_ROLES:
        return bRelation ? pasteRolesOntoPersons(aListTargets)
                         : pasteRolesAsCopies(pMyClipboard->getRoles(), aListTargets);
    case CIT_WORKGROUPS:
        return bRelation ? pasteWorkgroupsOnPersonsAndMaterials(aListTargets)
                         : pasteWorkgroupsAsCopies(pMyClipboard->getWorkgroups(), {}, aListTargets);
    // The null is the parent department: copies made here get none. The targets go into the third
    // argument, the place for persons; pasteOnMaterials uses the fourth.
    case CIT_DEPARTMENTS:
        return bRelation ? pasteDepartmentsOnItems(aListTargets, true)
                         : pasteDepartmentsAsCopies(pMyClipboard->getDepartments(), nullptr, aListTargets, {});
    // Pasting an empty clipboard counts as success with nothing to do, whereas content that does
    // not fit persons, such as materials, gives false.
    case CIT_NOTHING:
        return true;
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteOnMaterials(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    const bool bRelation = isClipboardFromHere(pMyClipboard) && !aListTargets.isEmpty();
    switch (pMyClipboard->whatIsIn())
    {
    // As with persons on persons, the targets play no part: the copies are made without
    // departments or workgroups.
    case CIT_MATERIALS:
        return pasteMaterialsAsCopies(pMyClipboard->getMaterials(), {}, {});
    case CIT_WORKGROUPS:
        return bRelation ? pasteWorkgroupsOnPersonsAndMaterials(aListTargets)
                         : pasteWorkgroupsAsCopies(pMyClipboard->getWorkgroups(), {}, aListTargets);
    // Here the targets are materials and go into the fourth argument; the third, used by
    // pasteOnPersons, stays empty.
    case CIT_DEPARTMENTS:
        return bRelation ? pasteDepartmentsOnItems(aListTargets, true)
                         : pasteDepartmentsAsCopies(pMyClipboard->getDepartments(), nullptr, {}, aListTargets);
    case CIT_NOTHING:
        return true;
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteOnWorkgroups(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    const bool bRelation = isClipboardFromHere(pMyClipboard) && !aListTargets.isEmpty();
    switch (pMyClipboard->whatIsIn())
    {
    // The target lists of pastePersonsAsCopies are ordered departments, workgroups, roles. Each
    // paste method fills just the one that matches its targets, and a swap would compile unnoticed
    // because all three have the same type.
    case CIT_PERSONS:
        return bRelation ? pasteItemsOntoWorkgroups(aListTargets)
                         : pastePersonsAsCopies(pMyClipboard->getPersons(), {}, aListTargets, {});
    case CIT_MATERIALS:
        return bRelation ? pasteItemsOntoWorkgroups(aListTargets)
                         : pasteMaterialsAsCopies(pMyClipboard->getMaterials(), {}, aListTargets);
    // Roles are not related to workgroups, so the targets are dropped and new roles without given
    // holders are made. This holds for roles of this database too, as pasteRoleAsCopy does not
    // refuse them.
    case CIT_ROLES:
        return pasteRolesAsCopies(pMyClipboard->getRoles(), {});
    // Workgroups from here are linked with the targets. Those from another database are copied,
    // with the targets as possible parents (see buildWorkgroupCopy).
    case CIT_WORKGROUPS:
        return bRelation ? pasteWorkgroupsOntoWorkgroups(aListTargets)
                         : pasteWorkgroupsAsCopies(pMyClipboard->getWorkgroups(), aListTargets, {});
    case CIT_NOTHING:
        return true;
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteOnRoles(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    const bool bRelation = isClipboardFromHere(pMyClipboard) && !aListTargets.isEmpty();
    switch (pMyClipboard->whatIsIn())
    {
    case CIT_PERSONS:
        return bRelation ? pasteItemsOntoRoles(aListTargets)
                         : pastePersonsAsCopies(pMyClipboard->getPersons(), {}, {}, aListTargets);
    // The target roles are not used: the result is new roles beside them, whichever database the
    // clipboard came from.
    case CIT_ROLES:
        return pasteRolesAsCopies(pMyClipboard->getRoles(), {});
    case CIT_NOTHING:
        return true;
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteOnDepartments(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    const bool bRelation = isClipboardFromHere(pMyClipboard) && !aListTargets.isEmpty();
    switch (pMyClipboard->whatIsIn())
    {
    case CIT_PERSONS:
        return bRelation ? pasteItemsOntoDepartments(aListTargets)
                         : pastePersonsAsCopies(pMyClipboard->getPersons(), aListTargets, {}, {});
    case CIT_MATERIALS:
        return bRelation ? pasteItemsOntoDepartments(aListTargets)
                         : pasteMaterialsAsCopies(pMyClipboard->getMaterials(), aListTargets, {});
    case CIT_DEPARTMENTS:
    {
        // pasteDepartmentsAsCopies takes a single parent, so several targets are refused before
        // anything is changed. No target at all is allowed.
        if (aListTargets.count() > 1)
        {
            Prompter::information(pAppWin, tr("Pasting Not Possible"),
                                  tr("You cannot paste departments on more than one other department."),
                                  QMessageBox::Ok);
            return false;
        }
        // Stays null when there is no target; the call below is then the same as the one in
        // pasteOnDepartmentGraph.
        Department* pParent = nullptr;
        if (!aListTargets.isEmpty())
        {
            pParent = qobject_cast<Department*>(aListTargets.first());
            if (!pParent)
            {
                // Giving up matters here: going on with the null parent would paste the
                // departments without a parent instead of below the target.
                QM_LOG_ERROR(QStringLiteral("The target is no department"));
                return false;
            }
        }
        // From this or another database alike: below the target.
        return pasteDepartmentsAsCopies(pMyClipboard->getDepartments(), pParent, {}, {});
    }
    case CIT_NOTHING:
        return true;
    default:
        return false;
    }
    QM_GUARD_END(false)
}

// Wraps the item in a list of one and sends it to the method for its kind. As there is just one
// target, the limit on several departments in pasteOnDepartments cannot be hit from here.
bool OrganizationDB::pasteOnItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    const QList<Item*> aListTargets{pItem};
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return pasteOnPersons(aListTargets);
    case ORGA_ITEM_MATERIAL:
        return pasteOnMaterials(aListTargets);
    case ORGA_ITEM_WORKGROUP:
        return pasteOnWorkgroups(aListTargets);
    case ORGA_ITEM_DEPARTMENT:
        return pasteOnDepartments(aListTargets);
    // A dummy role is accepted as a target like an ordinary role.
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return pasteOnRoles(aListTargets);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pItem->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteOnTag(Tag* pTag)
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    // Checked before any question is put to the user, because the items tagged below are looked up
    // or created in this database.
    if (pTag->getOrgaDB() != this)
    {
        QM_LOG_ERROR(QStringLiteral("pTag->getOrgaDB() != this"));
        return false;
    }
    // An empty or unknown clipboard gives ORGA_ITEM_UNKNOWN, and the fetch below then ends the
    // paste with false. The target pastes above return true for an empty clipboard.
    const ORGA_ITEM_TYPE eKind = getClipboardKind(pMyClipboard);
    QList<Item*> aListClipboard;
    bool bAllHere = false;
    if (!getClipboardItemsOfKind(pMyClipboard, eKind, &aListClipboard, &bAllHere))
        return false;
    // The tag is one of this database: it takes the clipboard items'
    // counterparts here, never the clipboard's own copies, which may live
    // longer than this database's tags.
    DlgAskWhatToPaste aDialog(pAppWin, eKind);
    // The second argument is true only if at least one clipboard item does not exist here and
    // would have to be created.
    if (!askWhatToPaste(&aDialog, !bAllHere))
        return false;
    QList<Item*> aListToTag;
    for (Item* pClipboardItem : qAsConst(aListClipboard))
    {
        // A null counterpart is skipped without failing the rest. The contains test is needed
        // because two clipboard items may lead to the same counterpart, which must be tagged once;
        // items that carry the tag already are left out as well.
        Item* pCounterpart = createItemIfItDoesNotExistHere(pClipboardItem, &aDialog);
        if (pCounterpart && !pCounterpart->hasThisTag(pTag) && !aListToTag.contains(pCounterpart))
            aListToTag.append(pCounterpart);
    }
    // The list may be empty, for example when all counterparts have the tag already. The call is
    // made all the same and its result is the result of the paste.
    const bool bResult = pTag->addTaggedItems(aListToTag, true);
    // The notification follows the tagging and is left out when there was nothing to tag.
    if (!aListToTag.isEmpty())
        itemsHaveBeenTagged(aListToTag, {pTag});
    return bResult;
    QM_GUARD_END(false)
}

// Pastes departments without any target, so they get no given parent, persons or materials. Unlike
// the target pastes, an empty clipboard gives false here, as its content is not CIT_DEPARTMENTS.
bool OrganizationDB::pasteOnDepartmentGraph()
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    if (pMyClipboard->whatIsIn() != CIT_DEPARTMENTS)
        return false;
    const QList<Item*> aListDepartments = pMyClipboard->getDepartments();
    // The clipboard claims departments but its list is empty: this is logged and refused, so no
    // question is asked about nothing.
    if (aListDepartments.isEmpty())
    {
        QM_WARN_EMPTY(aListDepartments);
        return false;
    }
    return pasteDepartmentsAsCopies(aListDepartments, nullptr, {}, {});
    QM_GUARD_END(false)
}

// The counterpart of pasteOnDepartmentGraph for workgroups, with the same strict check of the
// content.
bool OrganizationDB::pasteOnWorkgroupGraph()
{
    QM_GUARD_BEGIN
    const WaitState aWaitStateEnd;
    MyClipboard* pMyClipboard = requireClipboard();
    if (!pMyClipboard)
        return false;
    if (pMyClipboard->whatIsIn() != CIT_WORKGROUPS)
        return false;
    const QList<Item*> aListWorkgroups = pMyClipboard->getWorkgroups();
    if (aListWorkgroups.isEmpty())
    {
        QM_WARN_EMPTY(aListWorkgroups);
        return false;
    }
    // No parents and no members are given, but the hierarchy among the pasted workgroups is still
    // rebuilt by pasteWorkgroupsAsCopies.
    return pasteWorkgroupsAsCopies(aListWorkgroups, {}, {});
    QM_GUARD_END(false)
}
