// Deleting items. A deleted item leaves its collection and every relation,
// is forgotten by the views, and waits in the deletion list of its kind,
// still owned by the database, until a save writes its deletion or the
// database closes and frees everything (deleteListElementsPhysically).

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DragAndDrop/DragMode.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "Tagging/Tag.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QLocale>
#include <QSet>

namespace
{
// What the batch deletion of one kind shows.
struct DeletionTexts
{
    // The texts are kept untranslated; deleteSelectedOfKind passes them through tr() at the moment
    // it shows them.
    const char* pszProgress;
    const char* pszTitle;
    const char* pszOne;
    // %L1 takes the number of selected items in the format of the locale, for example 1,200 in
    // English. pszOne has no such place, so the two are not interchangeable.
    const char* pszSeveral;
};

// The tables are static, so the pointer stays valid and must not be freed. QT_TRANSLATE_NOOP only
// marks the strings for the translation tools; its context has to stay OrganizationDB, because
// tr() of that class looks there. Other kinds give nullptr, which the caller has to check.
const DeletionTexts* deletionTexts(ORGA_ITEM_TYPE eKind)
{
    static const DeletionTexts aPersons = {
        QT_TRANSLATE_NOOP("OrganizationDB", "Deleting selected persons..."),
        QT_TRANSLATE_NOOP("OrganizationDB", "Delete Selected Persons"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There is one person selected.\n\nDo you want to delete it?"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There are %L1 persons selected.\n\nDo you want to delete them?")};
    static const DeletionTexts aDepartments = {
        QT_TRANSLATE_NOOP("OrganizationDB", "Deleting selected departments..."),
        QT_TRANSLATE_NOOP("OrganizationDB", "Delete Selected Departments"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There is one department selected.\n\nDo you want to delete it?"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There are %L1 departments selected.\n\nDo you want to delete them?")};
    static const DeletionTexts aWorkgroups = {
        QT_TRANSLATE_NOOP("OrganizationDB", "Deleting selected workgroups..."),
        QT_TRANSLATE_NOOP("OrganizationDB", "Delete Selected Workgroups"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There is one workgroup selected.\n\nDo you want to delete it?"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There are %L1 workgroups selected.\n\nDo you want to delete them?")};
    static const DeletionTexts aRoles = {
        QT_TRANSLATE_NOOP("OrganizationDB", "Deleting selected roles..."),
        QT_TRANSLATE_NOOP("OrganizationDB", "Delete Selected Roles"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There is one role selected.\n\nDo you want to delete it?"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There are %L1 roles selected.\n\nDo you want to delete them?")};
    static const DeletionTexts aMaterials = {
        QT_TRANSLATE_NOOP("OrganizationDB", "Deleting selected material resources..."),
        QT_TRANSLATE_NOOP("OrganizationDB", "Delete Selected Material Resource(s)"),
        QT_TRANSLATE_NOOP("OrganizationDB", "There is one material resource selected.\n\nDo you want to delete it?"),
        QT_TRANSLATE_NOOP("OrganizationDB",
                          "There are %L1 material resources selected.\n\nDo you want to delete them?")};
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
        return &aPersons;
    case ORGA_ITEM_DEPARTMENT:
        return &aDepartments;
    case ORGA_ITEM_WORKGROUP:
        return &aWorkgroups;
    case ORGA_ITEM_ROLE:
        return &aRoles;
    case ORGA_ITEM_MATERIAL:
        return &aMaterials;
    default:
        return nullptr;
    }
}

// The cells of deleted items leave every perspective: on the axes and in
// the stored position lists (a save would write them with the empty ID of
// an item that is gone). A perspective that lost a cell is changed.
void removeCellsOfItems(Perspectives& rPerspectives, const QSet<const Item*>& aSetGone)
{
    for (Perspective* pPerspective : rPerspectives.getPerspectivesAsList())
    {
        Matrix* pMatrix = pPerspective->getMatrix();
        bool bRemoved = false;
        for (int iRow = 0; iRow < pMatrix->getRowCount(); ++iRow)
        {
            // This is the last position itself, not a count: 4 means columns 0 to 4, and a
            // negative value skips the row.
            const int iLast = pMatrix->getHighestEntryPos(iRow);
            for (int iColumn = 0; iColumn <= iLast; ++iColumn)
            {
                const MatrixItem* pCell = pMatrix->get(iRow, iColumn);
                if (pCell && pCell->getItem() && aSetGone.contains(pCell->getItem()))
                {
                    pMatrix->remove(Cell(iRow, iColumn));
                    bRemoved = true;
                }
            }
        }
        if (bRemoved)
            pPerspective->setDirty();
    }
}
} // namespace

// ---- rights ----

bool OrganizationDB::isDeletingRefused(bool bTellUser) const
{
    // True means refused. The log entry is written in any case; only the message box depends on
    // bTellUser, which deleteItem turns off during a batch because the batch has asked for the
    // right already.
    if (isDeletingAllowed())
        return false;
    QM_LOG_WARN(QStringLiteral("No right to delete documents in this database: deletion refused"));
    if (bTellUser)
    {
        AppWin::endWait();
        Prompter::information(nullptr, tr("Deleting Items"),
                              tr("You are not allowed to delete items of this database."), QMessageBox::Ok);
    }
    return true;
}

// ---- the commands ----

bool OrganizationDB::deleteSelected(bool bSilently)
{
    // The first kind with a selection wins and the others are left alone: with one role and two
    // persons selected, only the role is handled. Members selected graphically come last and are
    // removed from their workgroups. False means nothing was selected or the chosen command
    // failed.
    QM_GUARD_BEGIN
    if (aDepartments.countSelectedItems() > 0)
        return deleteSelectedDepartments(bSilently);
    if (aWorkgroups.countSelectedItems() > 0)
        return deleteSelectedWorkgroups(bSilently);
    if (aRoles.countSelectedItems() > 0)
        return deleteSelectedRoles(bSilently);
    if (aPersons.countSelectedItems() > 0)
        return deleteSelectedPersons(bSilently);
    if (aMaterials.countSelectedItems() > 0)
        return deleteSelectedMaterials(bSilently);
    if (aWorkgroups.areThereGraphicallySelectedMembers())
        return removeSelectedPersonsFromWorkgroups();
    return false;
    QM_GUARD_END(false)
}

bool OrganizationDB::removeSelectedPersonsFromWorkgroups()
{
    QM_GUARD_BEGIN
    const bool bBulkBefore = bBulkOperation;
    bBulkOperation = true;
    if (pAppWin)
        pAppWin->myWait(true, tr("Removing persons from workgroups..."), 0);
    WorkgroupGraph* pGraph = getWorkgroupGraph();
    WorkgroupGraphWorkspace* pCanvas = pGraph ? pGraph->getWorkspace() : nullptr;
    // The boxes rebuild their tiles once, after every removal.
    if (pCanvas)
        pCanvas->setMembersLocked(true);
    const bool bResult = aWorkgroups.removeGraphicallySelectedWorkgroupMembers(false);
    if (pCanvas)
    {
        // The lock goes first, then the tiles are rebuilt, and the layout follows so that it works
        // with the final tiles.
        pCanvas->setMembersLocked(false);
        pCanvas->updateMembersOfControls();
        pCanvas->arrange(true, AM_STANDARD);
    }
    if (Browser* pBrowser = getPersonBrowser())
        pBrowser->viewport()->update();
    if (Browser* pBrowser = getMaterialBrowser())
        pBrowser->viewport()->update();
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    // The earlier value is put back rather than false, so a batch that was already running stays
    // one.
    bBulkOperation = bBulkBefore;
    somethingChanged();
    if (pAppWin)
    {
        const bool bSomething = isSomethingSelected();
        pAppWin->setSomethingSelected(bSomething, bSomething, bSomething);
    }
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::deleteSelectedPersons(bool bSilently)
{
    return deleteSelectedOfKind(ORGA_ITEM_PERSON, bSilently);
}

bool OrganizationDB::deleteSelectedDepartments(bool bSilently)
{
    return deleteSelectedOfKind(ORGA_ITEM_DEPARTMENT, bSilently);
}

bool OrganizationDB::deleteSelectedWorkgroups(bool bSilently)
{
    return deleteSelectedOfKind(ORGA_ITEM_WORKGROUP, bSilently);
}

bool OrganizationDB::deleteSelectedRoles(bool bSilently)
{
    return deleteSelectedOfKind(ORGA_ITEM_ROLE, bSilently);
}

bool OrganizationDB::deleteSelectedMaterials(bool bSilently)
{
    return deleteSelectedOfKind(ORGA_ITEM_MATERIAL, bSilently);
}

// The five kinds share this path: check the right, ask the user unless bSilently is set, delete
// the selection item by item, then clean up once for the batch. True only says that the command
// ran through; it also comes back for an empty selection, after No, and when single deletions
// failed.
bool OrganizationDB::deleteSelectedOfKind(ORGA_ITEM_TYPE eKind, bool bSilently)
{
    QM_GUARD_BEGIN
    ItemGroup* pGroup = getCollection(eKind);
    const DeletionTexts* pTexts = deletionTexts(eKind);
    if (!pGroup || !pTexts)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eKind));
        return false;
    }
    const int iSelected = pGroup->countSelectedItems();
    if (iSelected == 0)
        return true;
    if (isDeletingRefused(true))
        return false;

    const QString strProgress = tr(pTexts->pszProgress);
    // While this is set, deleteItem shows no message about a missing right and itemDeleted leaves
    // the references to deleted items waiting, so they are searched once and not for each item.
    bBulkOperation = true;
    AppWin::showWait(strProgress);
    // Retry is the value before and after a department batch, so an answer about sub-departments
    // does not carry over to the next one.
    if (eKind == ORGA_ITEM_DEPARTMENT)
        eSubDepartmentAnswer = QMessageBox::Retry;

    QMessageBox::StandardButton eAnswer = QMessageBox::Yes;
    if (!bSilently)
    {
        AppWin::endWait();
        const QString strText =
            iSelected == 1 ? tr(pTexts->pszOne) : tr(pTexts->pszSeveral).arg(iSelected);
        eAnswer = Prompter::question(nullptr, tr(pTexts->pszTitle), strText, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::NoButton);
        AppWin::showWait(strProgress);
    }

    if (eAnswer == QMessageBox::Yes)
    {
        // The chart arranges once, when every selected department is gone.
        DepartmentGraph* pDepartmentGraph = eKind == ORGA_ITEM_DEPARTMENT ? getDepartmentGraph() : nullptr;
        // The scope object ends with this block, thus before the clean-up below. For other kinds,
        // and without a chart, it gets nullptr.
        const DepartmentGraphWorkspace::BusyScope aBusy(pDepartmentGraph ? pDepartmentGraph->getWorkspace()
                                                                         : nullptr);
        // The loop runs over a separate list, because deleting takes items out of the collection.
        const QList<Item*> aListSelected = pGroup->getSelectedItemsAsList(false);
        if (eKind == ORGA_ITEM_DEPARTMENT)
        {
            // One answer about sub-departments holds for the whole selection.
            eSubDepartmentAnswer = QMessageBox::Retry;
            bDeletingDepartmentSelection = true;
        }
        int iDeleted = 0;
        for (Item* pItem : aListSelected)
        {
            // A department takes its sub-departments along; they may be
            // selected too.
            if (pItem->isDeleted() || !pGroup->hasMember(pItem))
                continue;
            bool bDone = false;
            // deleteItem would call doDelete(true) for a workgroup; the batch passes false and so
            // calls the method directly. The right was checked above.
            if (eKind == ORGA_ITEM_WORKGROUP)
                bDone = static_cast<Workgroup*>(pItem)->doDelete(false);
            else
                bDone = deleteItem(pItem);
            if (bDone)
                ++iDeleted;
        }
        bDeletingDepartmentSelection = false;
        eSubDepartmentAnswer = QMessageBox::Retry;
        if (iDeleted > 0 && eKind == ORGA_ITEM_WORKGROUP && pAppWin)
        {
            pAppWin->bDragDropToolsActive = true;
            pAppWin->updateDragDropBoxes(DRAG_MODE_WORKGROUPS, this, false, true, false, false, false, false);
        }
    }

    // This part also runs after No. The pending references are cleared only now, since that goes
    // through the perspectives and the members of five collections.
    bBulkOperation = false;
    forgetPendingStandIns();
    somethingChanged();
    if (pAppWin)
    {
        const bool bSelected = isSomethingSelected();
        pAppWin->setSomethingSelected(bSelected, bSelected, bSelected);
        pAppWin->myWait(false, QString());
    }
    return true;
    QM_GUARD_END(false)
}

// The first switch sorts out unhandled kinds, which give true with a warning, and checks the right
// once for the other five; the second hands over to doDelete of the item's own class.
bool OrganizationDB::deleteItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    const ORGA_ITEM_TYPE eKind = pItem->getItemType();
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        // A single deletion tells the user about a missing right; within a batch the refusal is
        // only logged.
        if (isDeletingRefused(!bBulkOperation))
            return false;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eKind));
        return true;
    }
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
        return static_cast<Person*>(pItem)->doDelete();
    case ORGA_ITEM_MATERIAL:
        return static_cast<Material*>(pItem)->doDelete();
    case ORGA_ITEM_WORKGROUP:
        return static_cast<Workgroup*>(pItem)->doDelete(true);
    case ORGA_ITEM_DEPARTMENT:
        return static_cast<Department*>(pItem)->doDelete();
    case ORGA_ITEM_ROLE:
        return static_cast<Role*>(pItem)->doDelete();
    default:
        return true;
    }
    QM_GUARD_END(false)
}

// Detaches a workgroup from its members, manager, hierarchy and tags; taking it out of the
// collection is not done here. Sub-workgroups without another parent are deleted along if the user
// agrees, the others are kept and move up. Cancel gives false before anything has changed, while a
// step that fails later gives false but does not stop the rest. The second parameter has no
// effect.
bool OrganizationDB::deleteWorkgroupEverywhere(Workgroup* pWorkgroup, Workgroup*)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    // Sub-workgroups deleted along come back here; a cyclic hierarchy must
    // not bring the same workgroup back while it is being deleted.
    if (aSetWorkgroupsBeingDeleted.contains(pWorkgroup))
        return true;
    const QList<Item*> aListSubWorkgroups = pWorkgroup->getSubWorkgroupsAsList(false);
    // No also holds when nobody is asked, during loading or without a sub-workgroup to ask about;
    // the sub-workgroups are then kept.
    QMessageBox::StandardButton eAnswer = QMessageBox::No;
    if (!bLoading)
    {
        QString strText = tr("The workgroup '%1' is to be deleted.\n\nShall these sub-workgroups also be deleted?\n")
                              .arg(pWorkgroup->getAllNames().join(QStringLiteral("; ")));
        bool bAsk = false;
        for (Item* pItem : aListSubWorkgroups)
        {
            Workgroup* pSub = static_cast<Workgroup*>(pItem);
            // Only a sub-workgroup with this workgroup as its sole parent would lose its place, so
            // only those are named. One with two parents is not part of the question.
            if (pSub->getParentWorkgroups().count() != 1)
                continue;
            strText += QStringLiteral("\n'") + pSub->getAllNames().join(QStringLiteral("; ")) + QStringLiteral("',");
            bAsk = true;
        }
        if (bAsk)
        {
            strText.chop(1);
            AppWin::endWait();
            eAnswer = Prompter::question(pAppWin, tr("Delete Workgroup"), strText,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            if (eAnswer == QMessageBox::Cancel)
                return false;
        }
    }

    // Entered after the question, so Cancel leaves no entry behind. As long as the workgroup is in
    // the set, a nested call for it returns true at once.
    aSetWorkgroupsBeingDeleted.insert(pWorkgroup);
    bool bResult = pWorkgroup->removeAllMembers(true);
    if (Person* pManager = pWorkgroup->getManager())
        pManager->removeFromWorkgroup(pWorkgroup, false);
    // Read before clearParentList below, since the kept sub-workgroups inherit these parents.
    const QList<Item*> aListOwnParents = pWorkgroup->getParentWorkgroups();
    QSet<Item*> aSetDone;
    for (Item* pItem : aListSubWorkgroups)
    {
        if (aSetDone.contains(pItem))
            continue;
        aSetDone.insert(pItem);
        Workgroup* pSub = static_cast<Workgroup*>(pItem);
        if (aSetWorkgroupsBeingDeleted.contains(pSub) || pSub->isDeleted())
            continue;
        if (eAnswer == QMessageBox::Yes && pSub->getParentWorkgroups().count() == 1)
        {
            bResult = pSub->doDelete(true) && bResult;
            continue;
        }
        // Kept: it moves up to the deleted workgroup's own parents.
        QList<Item*> aListParents = pSub->getParentWorkgroups();
        // Say the deleted workgroup has the parents P and Q, and the kept one stands below it and
        // below Q: it loses the deleted one, keeps Q and gains P. The test against pSub keeps a
        // cyclic hierarchy from making a workgroup its own parent.
        aListParents.removeAll(pWorkgroup);
        for (Item* pParent : aListOwnParents)
            if (pParent != pSub && !aListParents.contains(pParent))
                aListParents.append(pParent);
        pSub->setParentWorkgroups(aListParents, true);
        pSub->setDirty();
        pSub->updateBrowserRow();
    }
    // The deleted workgroup keeps no link into the hierarchy.
    pWorkgroup->clearParentList();
    bResult = pWorkgroup->removeFromAllTags() && bResult;
    aSetWorkgroupsBeingDeleted.remove(pWorkgroup);
    return bResult;
    QM_GUARD_END(false)
}

// ---- the path of every deletion ----

bool OrganizationDB::itemDeleted(Item* pItem)
{
    // Takes the item out of its collection, lists it for the next save, queues the references to
    // it and only then tells the property boxes, the explorer and the listeners. They can still
    // read the item, because it lives on in the deletion list.
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_ERROR("pItem is NULL");
        return false;
    }
    const ORGA_ITEM_TYPE eKind = pItem->getItemType();
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        if (removeItem(QString(), pItem) && pAppWin)
        {
            // Mode and flags 1, 2, 3, 5, 6 per kind; the fourth flag is not used.
            switch (eKind)
            {
            case ORGA_ITEM_PERSON:
                pAppWin->updateDragDropBoxes(DRAG_MODE_PERSONS, this, true, true, true, false, true, true);
                break;
            case ORGA_ITEM_MATERIAL:
                pAppWin->updateDragDropBoxes(DRAG_MODE_MATERIALS, this, true, true, true, false, true, true);
                break;
            case ORGA_ITEM_WORKGROUP:
                pAppWin->updateDragDropBoxes(DRAG_MODE_WORKGROUPS, this, false, true, false, false, false, false);
                break;
            case ORGA_ITEM_DEPARTMENT:
                pAppWin->updateDragDropBoxes(DRAG_MODE_DEPARTMENTS, this, true, false, false, false, false, false);
                break;
            default:
                pAppWin->updateDragDropBoxes(DRAG_MODE_ROLES, this, false, false, false, false, false, false);
                break;
            }
        }
        break;
    case ORGA_ITEM_UNKNOWN:
        break;
    default:
        QM_LOG_DEBUG(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eKind));
        break;
    }
    insertInDeletionList(pItem);
    // Other items may name the deleted one as their stand-in; a batch
    // deletion clears them all at once at its end.
    aSetPendingStandIns.insert(pItem);
    if (!bBulkOperation)
        forgetPendingStandIns();
    somethingChanged();
    PropertyBoxNotices::itemDeleted(pItem);
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->itemDeleted(pItem);
    emit itemRemovedFromDatabase(this, pItem);
    return true;
    QM_GUARD_END(false)
}

void OrganizationDB::forgetPendingStandIns()
{
    QM_GUARD_BEGIN
    if (aSetPendingStandIns.isEmpty())
        return;
    // Copied and emptied first: a call arriving during the work finds an empty set and returns,
    // and items queued meanwhile stay for the next call.
    const QSet<const Item*> aSetGone = aSetPendingStandIns;
    aSetPendingStandIns.clear();
    removeCellsOfItems(aPerspectives, aSetGone);
    // removeItems stands left of &&, so the references go during loading too; only the mark for
    // saving is left out then.
    for (ItemGroup* pGroup : std::initializer_list<ItemGroup*>{&aPersons, &aMaterials, &aWorkgroups, &aDepartments,
                                                               &aRoles})
        for (Item* pItem : pGroup->getMembersAsArray())
            if (pItem->getStandIns().removeItems(aSetGone) && !bLoading)
                pItem->setDirty();
    QM_GUARD_END_VOID
}

// Takes the item out of its collection and lists it, without the notices that itemDeleted sends.
// True means that the kind was handled, not that the item was found, since the result of remove is
// not looked at.
bool OrganizationDB::removeItem(const QString& strSortKey, Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        aPersons.remove(strSortKey, pItem);
        personNamesChanged(nullptr, false);
        break;
    case ORGA_ITEM_MATERIAL:
        aMaterials.remove(strSortKey, pItem);
        break;
    case ORGA_ITEM_WORKGROUP:
        aWorkgroups.remove(strSortKey, pItem);
        break;
    case ORGA_ITEM_DEPARTMENT:
        aDepartments.remove(strSortKey, pItem);
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        aRoles.remove(strSortKey, pItem);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
        return false;
    }
    insertInDeletionList(pItem);
    return true;
    QM_GUARD_END(false)
}

// ---- the deletion lists ----

bool OrganizationDB::deletionListOfKind(ORGA_ITEM_TYPE eKind, QList<Item*>** ppList, bool** ppbChanged)
{
    // List and flag are handed out as a pair, so a caller cannot combine the list of one kind with
    // the flag of another. For other kinds both pointers stay as they were, so the answer has to
    // be checked before they are used.
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
        *ppList = &aListDeletedPersons;
        *ppbChanged = &bDeletedPersonsChanged;
        return true;
    case ORGA_ITEM_MATERIAL:
        *ppList = &aListDeletedMaterials;
        *ppbChanged = &bDeletedMaterialsChanged;
        return true;
    case ORGA_ITEM_WORKGROUP:
        *ppList = &aListDeletedWorkgroups;
        *ppbChanged = &bDeletedWorkgroupsChanged;
        return true;
    case ORGA_ITEM_DEPARTMENT:
        *ppList = &aListDeletedDepartments;
        *ppbChanged = &bDeletedDepartmentsChanged;
        return true;
    case ORGA_ITEM_ROLE:
        *ppList = &aListDeletedRoles;
        *ppbChanged = &bDeletedRolesChanged;
        return true;
    default:
        return false;
    }
}

// An item is listed once however often it comes. itemDeleted relies on that, as it gets here
// twice, through removeItem and directly. The changed flag is set each time.
bool OrganizationDB::insertInDeletionList(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    const ORGA_ITEM_TYPE eKind = pItem->getItemType();
    // Neither kind has a deletion list. The answer is true so that callers do not take this for a
    // failure.
    if (eKind == ORGA_ITEM_UNKNOWN || eKind == ORGA_ITEM_DUMMY_ROLE)
        return true;
    QList<Item*>* pList = nullptr;
    bool* pbChanged = nullptr;
    if (!deletionListOfKind(eKind, &pList, &pbChanged))
    {
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eKind));
        return false;
    }
    if (!pList->contains(pItem))
        pList->append(pItem);
    *pbChanged = true;
    return true;
    QM_GUARD_END(false)
}

// Withdraws a pending deletion, for instance when a cut item is pasted back. Filing the item again
// and resetting its deleted mark are left to the caller.
bool OrganizationDB::removeFromDeletionList(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    const ORGA_ITEM_TYPE eKind = pItem->getItemType();
    if (eKind == ORGA_ITEM_UNKNOWN || eKind == ORGA_ITEM_DUMMY_ROLE)
        return true;
    QList<Item*>* pList = nullptr;
    bool* pbChanged = nullptr;
    if (!deletionListOfKind(eKind, &pList, &pbChanged))
    {
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eKind));
        return false;
    }
    pList->removeOne(pItem);
    if (pList->isEmpty())
        *pbChanged = false;
    return true;
    QM_GUARD_END(false)
}

// Asks the collections, not the deletion lists: an item counts as deleted once it is no member,
// whether it is still listed, no longer listed or was never filed. Null and unhandled kinds count
// as deleted too.
bool OrganizationDB::hasThisItemBeenDeleted(const Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return true;
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_UNKNOWN:
        return true;
    case ORGA_ITEM_PERSON:
        return !aPersons.hasMember(pItem);
    case ORGA_ITEM_MATERIAL:
        return !aMaterials.hasMember(pItem);
    case ORGA_ITEM_WORKGROUP:
        return !aWorkgroups.hasMember(pItem);
    case ORGA_ITEM_DEPARTMENT:
        return !aDepartments.hasMember(pItem);
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return !aRoles.hasMember(pItem);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(pItem->getItemType()));
        return true;
    }
    QM_GUARD_END(true)
}

// The pointers lead to members of the database, so callers must not free them; nullptr marks a
// kind without a collection. Dummy roles share aRoles, although they have no deletion list.
ItemGroup* OrganizationDB::getCollection(ORGA_ITEM_TYPE eKind)
{
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
        return &aPersons;
    case ORGA_ITEM_MATERIAL:
        return &aMaterials;
    case ORGA_ITEM_WORKGROUP:
        return &aWorkgroups;
    case ORGA_ITEM_DEPARTMENT:
        return &aDepartments;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return &aRoles;
    default:
        return nullptr;
    }
}

// Perspectives count as content, so a database with one perspective and no items is not empty.
// Items waiting for deletion and keywords do not count.
bool OrganizationDB::isEmpty() const
{
    QM_GUARD_BEGIN
    return aPersons.count() == 0 && aDepartments.count() == 0 && aWorkgroups.count() == 0 && aRoles.count() == 0 &&
           aMaterials.count() == 0 && aPerspectives.count() == 0;
    QM_GUARD_END(false)
}

// ---- freeing everything ----

bool OrganizationDB::deleteListElementsPhysically()
{
    // Goes kind by kind: first the listed items that no collection holds, then the members, and
    // after the last kind the keywords and categories. Item pointers kept elsewhere are invalid
    // afterwards, so nothing may use them once this has run.
    QM_GUARD_BEGIN
    // Whoever outlives the database and points into it (the item clipboard's
    // copies name their source items) lets go now.
    emit itemsAboutToBeFreed(this);
    // The set holds plain pointers that would outlast the items; as everything goes, the
    // references need no clearing.
    aSetPendingStandIns.clear();
    bool bResult = true;
    for (ORGA_ITEM_TYPE eKind : {ORGA_ITEM_PERSON, ORGA_ITEM_WORKGROUP, ORGA_ITEM_DEPARTMENT, ORGA_ITEM_ROLE,
                                 ORGA_ITEM_MATERIAL})
    {
        ItemGroup* pGroup = getCollection(eKind);
        QList<Item*>* pList = nullptr;
        bool* pbChanged = nullptr;
        // The answer needs no check: each of the five kinds in this loop has a list.
        deletionListOfKind(eKind, &pList, &pbChanged);
        // An item taken back into its collection may still be listed: the
        // collection frees it, the list must not free it a second time.
        QSet<Item*> aSetSeen;
        QList<Item*> aListToFree;
        for (Item* pItem : qAsConst(*pList))
        {
            // Null, repeated entries and members are passed over. With A, A and B listed and B
            // back in the collection, A is freed once here and B later by deleteAllMembers.
            if (!pItem || aSetSeen.contains(pItem) || pGroup->hasMember(pItem))
                continue;
            aSetSeen.insert(pItem);
            aListToFree.append(pItem);
        }
        // Emptied before the items are freed, so that the list does not hold pointers to freed
        // items.
        pList->clear();
        *pbChanged = false;
        // The deleted ones first: a deleted department still names its old
        // parent, which must be alive when the department goes.
        qDeleteAll(aListToFree);
        // Called before bResult is looked at, so a failure in one kind does not keep the next from
        // being freed.
        bResult = pGroup->deleteAllMembers() && bResult;
    }
    // The set drops repeated entries, so a keyword listed twice is freed once.
    QSet<Tag*> aSetTags;
    for (Tag* pTag : qAsConst(aListDeletedKeywords))
        if (pTag)
            aSetTags.insert(pTag);
    aListDeletedKeywords.clear();
    // A deleted keyword group stays listed under the root, marked deleted,
    // until it is saved; the tree must not free it a second time.
    for (Tag* pTag : qAsConst(aSetTags))
        aKeywords.getRoot()->removeSubTag(pTag);
    qDeleteAll(aSetTags);
    bDeletedKeywordsChanged = false;
    // Cleared last, after the deleted keywords have been unlinked from the root and freed.
    aKeywords.clear(false, false);
    aCategories.clear(false, false);
    return bResult;
    QM_GUARD_END(false)
}
