// What the drag pool does when it is dropped on a department (the chart's
// boxes, the navigator and the perspective matrix call these): departments
// become sub-departments, persons members or the manager, material
// resources members; a colour, keywords, categories or a country are taken.
//
// The persons and material resources of the pool are taken as items of this
// department's database: those of another database by their namesakes here,
// so that no relation points into a database that may close first.

#include "Items/Group/Department.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "Dialogs/DlgObjectExists.h"
#include "DragAndDrop/DragPool.h"
#include "OrganizationDB/DropSupport.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
DragPool* applicationDragPool()
{
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}
} // namespace

bool Department::drop(DragPool* pDragPool)
{
    QM_GUARD_BEGIN
    if (!pDragPool)
    {
        QM_LOG_NULL(pDragPool);
        return false;
    }
    // While an open chart shows the department its box carries these out
    // (persons and materials with the copy action), so that boxes and cards
    // follow at once; its operations come back to the ones below.
    DepartmentControl* pBox = getDepartmentControl();
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_DEPARTMENTS:
        return pBox ? pBox->dropSubDepartments(Qt::MoveAction) : dropSubDepartments(pDragPool);
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
        return pBox ? pBox->dropPersonsAsMembers(Qt::CopyAction) : dropPersonsAsMembers(pDragPool);
    case DP_UNUSED_4:
        // The manager drag: the first person becomes the manager.
        return pBox ? pBox->dropManager(Qt::MoveAction) : dropManager(pDragPool);
    case DP_COLOR:
        // No colour leaves the department's own.
        if (pDragPool->getColor().isValid())
            setBkdColor(pDragPool->getColor());
        return true;
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_UNUSED_17:
    case DP_CARD_MATERIAL:
        return pBox ? pBox->dropMaterials(Qt::CopyAction) : dropMaterial(pDragPool);
    case DP_KEYWORDS:
    case DP_CATEGORIES:
    {
        OrganizationDB* pOrgaDB = getOrgaDB();
        if (!pOrgaDB)
        {
            QM_WARN_NULL(pOrgaDB);
            return false;
        }
        if (iMode == DP_KEYWORDS)
            return addKeywords(pOrgaDB->getKeywordsAsList(pDragPool->getKeywords(), true), true);
        return addCategories(pOrgaDB->getCategoriesAsList(pDragPool->getCategories(), false), true);
    }
    case DP_COUNTRY:
    {
        Country* pCountry = pDragPool->getCountry();
        if (!pCountry)
        {
            QM_WARN_NULL(pCountry);
            return false;
        }
        return setCountry(pCountry);
    }
    default:
        // New departments and workgroups, workgroups, roles, address-book
        // groups, languages: nothing a department takes.
        return false;
    }
    QM_GUARD_END(false)
}

bool Department::dropSubDepartments(Qt::DropAction)
{
    return dropSubDepartments(applicationDragPool());
}

bool Department::dropManager()
{
    return dropManager(applicationDragPool());
}

bool Department::dropPersonsAsMembers()
{
    return dropPersonsAsMembers(applicationDragPool());
}

bool Department::dropMaterial()
{
    return dropMaterial(applicationDragPool());
}

bool Department::dropManager(DragPool* pDragPool)
{
    return setManagerFromDragPool(pDragPool);
}

bool Department::dropPersonsAsMembers(DragPool* pDragPool)
{
    return addMembersFromDragPool(pDragPool, ORGA_ITEM_PERSON, false);
}

bool Department::dropMaterial(DragPool* pDragPool)
{
    return addMembersFromDragPool(pDragPool, ORGA_ITEM_MATERIAL, false);
}

bool Department::dropSubDepartments(DragPool* pDragPool)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB || !pDragPool)
        return false;
    DropSupport::BulkScope aBulk(pOrgaDB);
    const QChar cDelimiter = getDelimiter();
    bool bAskAgain = true;

    // One dragged department D below its new parent. Answers the
    // department that takes D's place as the drop parent of the rest, or
    // null when the drop must end.
    auto dropOne = [&](Department* pDropped, Department* pNewParent, bool* pbFailed) -> Department* {
        if (pDropped == this)
            return pDropped;
        if (pDropped->getOrgaDB() != pOrgaDB)
        {
            // Another database's department is copied here, with its values
            // and the members and manager this database has; a department
            // of that name and path here takes its place instead.
            const QString strPath =
                pNewParent->getNameAndPath() + cDelimiter + pDropped->getName(false, false, false);
            if (Department* pExisting = pOrgaDB->getDepartmentBySortKey(strPath))
            {
                DlgObjectExists::report(tr("A department '%1' already exists in database\n'%2'.")
                                            .arg(strPath, pOrgaDB->getTitle()),
                                        &bAskAgain);
                return pExisting;
            }
            Department* pCopy = pOrgaDB->createADepartment(strPath, pDropped->isStaffPosition(),
                                                           pDropped->getDescription(),
                                                           pDropped->getStandIns().isEnabled(), false, nullptr,
                                                           QString());
            if (!pCopy)
            {
                *pbFailed = true;
                return nullptr;
            }
            DropSupport::carryGroupValues(pCopy, pDropped);
            return pCopy;
        }
        // A department of this database moves below the new parent; a move
        // that is refused (below itself, a name taken there) ends the drop.
        if (!pDropped->setParentDepartment(pNewParent, -1))
        {
            *pbFailed = true;
            return nullptr;
        }
        return pDropped;
    };

    bool bFailed = false;
    if (pDragPool->holdsNames())
    {
        OrganizationDB* pSourceDB = pDragPool->getOrgaDB();
        for (const QString& strName : pDragPool->getDepartmentNames())
        {
            Department* pDropped =
                pSourceDB ? pSourceDB->getDepartmentBySortKey(DropSupport::withoutLeadingBlanks(strName)) : nullptr;
            if (!pDropped || pDropped == this)
                continue;
            dropOne(pDropped, this, &bFailed);
            if (bFailed)
                return false;
            markModified();
        }
    }
    else
    {
        // Drop parents left from an earlier drop of the same pool name
        // departments of another target: every drop starts without.
        pDragPool->setDropParentDepartments(nullptr);
        bool bHierarchical = false;
        if (pDragPool->areThereRelations(DP_DEPARTMENTS))
        {
            AppWin::endWait();
            bHierarchical = Prompter::question(nullptr, tr("Dropping..."),
                                               tr("Do you want the departments to be dropped hierarchically?"),
                                               QMessageBox::Yes | QMessageBox::No,
                                               QMessageBox::Yes) == QMessageBox::Yes;
        }
        // A hierarchical drop takes the departments parents first, each
        // below the replacement of its dragged parent; the others all go
        // below this department.
        QList<Item*> aListFlat = bHierarchical ? QList<Item*>() : pDragPool->getDepartments();
        int iNext = 0;
        auto nextDropped = [&]() -> Department* {
            if (bHierarchical)
                return pDragPool->takeFirstDepartmentWithoutParent();
            return iNext < aListFlat.count() ? static_cast<Department*>(aListFlat.at(iNext++)) : nullptr;
        };
        while (Department* pDropped = nextDropped())
        {
            Department* pNewParent = bHierarchical ? pDropped->getDropParent() : nullptr;
            if (!pNewParent || pNewParent->getOrgaDB() != pOrgaDB)
                pNewParent = this;
            Department* pReplacement = dropOne(pDropped, pNewParent, &bFailed);
            if (bFailed)
                return false;
            pDragPool->exchangeParentDepartment(pDropped, pReplacement);
            markModified();
        }
    }
    pOrgaDB->selectAllDepartments(false);
    return true;
    QM_GUARD_END(false)
}
