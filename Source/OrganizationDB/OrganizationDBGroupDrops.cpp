// OrganizationDB: departments and workgroups dropped from another database.
// Each one is re-created here with its values; its members, manager and
// stand-ins come along by name where this database has them. Dragged
// parents and children may keep their hierarchy. A move deletes a dragged
// group from its own database only once its copy stands here, and only
// after the whole drop, sub-groups first.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgObjectExists.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/DropSupport.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QProgressBar>

namespace
{
// The item of this database that stands for a member of another one.
Item* counterpart(OrganizationDB* pOrgaDB, Item* pItem)
{
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return pOrgaDB->getPersonByFullName(static_cast<Person*>(pItem)->getFirstFullName(), true);
    case ORGA_ITEM_MATERIAL:
        return pOrgaDB->getMaterialByName(pItem->getName(false, false, false));
    default:
        return nullptr;
    }
}

const ItemGroup* departmentsOf(const Item* pItem)
{
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return &static_cast<const Person*>(pItem)->getDepartments();
    case ORGA_ITEM_MATERIAL:
        return &static_cast<const Material*>(pItem)->getDepartments();
    default:
        return nullptr;
    }
}

// Whether the item is in no department but this one.
bool isInNoOtherDepartment(const Item* pItem, const Department* pDepartment)
{
    const ItemGroup* pDepartments = departmentsOf(pItem);
    return !pDepartments || pDepartments->isEmpty() ||
           (pDepartments->count() == 1 && pDepartments->hasMember(pDepartment));
}

// Whether the item can join the department without leaving another one.
bool canJoinDepartment(OrganizationDB* pOrgaDB, const Item* pItem, const Department* pDepartment)
{
    return isInNoOtherDepartment(pItem, pDepartment) || pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
}

bool carryMembersAndManager(GroupWithManagers* pCopy, GroupWithManagers* pSource)
{
    OrganizationDB* pOrgaDB = pCopy->getOrgaDB();
    Department* pDepartment = qobject_cast<Department*>(pCopy);
    bool bResult = true;
    for (Item* pMember : pSource->getMembers().getMembersAsList(false))
    {
        Item* pHere = counterpart(pOrgaDB, pMember);
        if (pHere && (!pDepartment || canJoinDepartment(pOrgaDB, pHere, pDepartment)))
            bResult = pCopy->addMember(pHere, true, false) && bResult;
    }
    Person* pManager = pSource->getManager();
    Person* pHere = pManager ? static_cast<Person*>(counterpart(pOrgaDB, pManager)) : nullptr;
    // A manager that would have to leave a department of its own (or be
    // asked whether to) stays what it is here.
    if (pHere && (!pDepartment || isInNoOtherDepartment(pHere, pDepartment)))
        bResult = pCopy->setManager(pHere, true, true) && bResult;
    return bResult;
}

// The copy of a dragged department here, below its drop parent. Null when
// this database has a department of that path (the user is told, and the
// dragged children go below the one found) or none could be made.
Department* copyDepartmentHere(OrganizationDB* pOrgaDB, DragPool* pDragPool, Department* pDepartment,
                               Department* pDropParent)
{
    if (pDropParent && pDropParent->getOrgaDB() != pOrgaDB)
    {
        QM_LOG_WARN(QStringLiteral("The drop parent '%1' is no department of this database: ignored.")
                        .arg(pDropParent->getNameAndPath()));
        pDropParent = nullptr;
    }
    const QString strName = pDepartment->getName(false, false, false);
    const QString strPath =
        pDropParent ? pDropParent->getNameAndPath() + pOrgaDB->getDepartmentPathDelimiter() + strName : strName;
    if (Department* pExisting = pOrgaDB->getDepartmentBySortKey(strPath))
    {
        AppWin::endWait();
        Prompter::information(nullptr, OrganizationDB::tr("Dropping Department..."),
                              OrganizationDB::tr("A department '%1' already exists in database\n'%2'.")
                                  .arg(strPath, pOrgaDB->getTitle()),
                              QMessageBox::Ok);
        if (pDragPool)
            pDragPool->exchangeParentDepartment(pDepartment, pExisting);
        return nullptr;
    }
    Department* pCopy = pOrgaDB->createADepartment(strPath, pDepartment->isStaffPosition(),
                                                   pDepartment->getDescription(),
                                                   pDepartment->getStandIns().isEnabled(), false, nullptr, QString());
    if (!pCopy)
        return nullptr;
    DropSupport::carryGroupValues(pCopy, pDepartment);
    if (pDragPool)
        pDragPool->exchangeParentDepartment(pDepartment, pCopy);
    return pCopy;
}

// The workgroup here that a dragged workgroup became: a new copy (*pbNew),
// or the existing one of its name when it comes from this database or from
// none. Null when another database's workgroup finds one of its names here
// (reported while *pbAskAgain) or nothing could be made.
Workgroup* copyWorkgroupHere(OrganizationDB* pOrgaDB, DragPool* pDragPool, Workgroup* pWorkgroup, bool bHierarchical,
                             bool* pbAskAgain, bool* pbNew)
{
    *pbNew = false;
    const QString strName = pWorkgroup->getName(false, false, false);
    if (pWorkgroup->getOrgaDB() != pOrgaDB && pOrgaDB->getWorkgroupByNames(strName, pWorkgroup->getAdditionalNames()))
    {
        DlgObjectExists::report(OrganizationDB::tr("A workgroup '%1'\nalready exists in database\n'%2'.")
                                    .arg(pWorkgroup->getAllNames().join(QStringLiteral("; ")), pOrgaDB->getTitle()),
                                pbAskAgain);
        return nullptr;
    }
    // The creation answers a workgroup carrying the name (also as a further
    // name), if there is one: that one takes nothing over.
    const bool bNew = pOrgaDB->getWorkgroups().getWorkgroupByNames(strName, QStringList{strName}) == nullptr;
    Workgroup* pResult = pOrgaDB->createAWorkgroup(strName, QStringList(), pWorkgroup->getWorkgroupType(),
                                                   pWorkgroup->getDescription(), nullptr, false, false);
    if (!pResult)
        return nullptr;
    if (bNew)
        DropSupport::carryGroupValues(pResult, pWorkgroup);
    if (bHierarchical)
    {
        if (pDragPool)
            pDragPool->exchangeParentWorkgroup(pWorkgroup, pResult);
        // An existing workgroup keeps the parents it has.
        QList<Item*> aListParents;
        if (bNew)
            for (Item* pParent : pWorkgroup->getDropParentWorkgroups())
                if (pParent && pParent != pResult && pParent->getOrgaDB() == pOrgaDB)
                    aListParents.append(pParent);
        if (!aListParents.isEmpty())
            pResult->setParentWorkgroups(aListParents, true);
    }
    *pbNew = bNew;
    return pResult;
}

bool askHierarchically(const QString& strTitle, const QString& strText)
{
    AppWin::endWait();
    return Prompter::question(nullptr, strTitle, strText, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}
} // namespace

bool DropSupport::carryGroupValues(GroupWithManagers* pCopy, GroupWithManagers* pSource)
{
    QM_GUARD_BEGIN
    if (!pCopy || !pSource || !pCopy->getOrgaDB())
    {
        QM_LOG_ERROR(QStringLiteral("pCopy, its database or pSource is NULL"));
        return false;
    }
    OrganizationDB* pOrgaDB = pCopy->getOrgaDB();
    pCopy->setCompany(pSource->getCompany());
    pCopy->setLocations(pSource->getLocations());
    pCopy->setURL(pSource->getURL());
    pCopy->setEMailAddress(pSource->getEMailAddress());
    pCopy->setTelephoneNumbers(pSource->getTelephoneNumbers());
    // Countries and languages are the main window's, shared by all databases.
    pCopy->setCountry(pSource->getCountry());
    pCopy->setLanguages(pSource->getLanguages());
    pCopy->setComments(pSource->getComments(), pSource->isCommentsRichText());
    pCopy->setBkdColor(pSource->getBkdColor());
    pCopy->setFontColor(pSource->getFontColor());
    if (pSource->hasPhoto())
        pCopy->setNewPhoto(pSource->getPhoto(false, false, false));
    pCopy->setIcon(pSource->getIcon());
    if (Department* pDepartment = qobject_cast<Department*>(pCopy))
        pDepartment->setSubDepartmentAlignment(static_cast<Department*>(pSource)->getSubDepartmentAlignment());
    if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pCopy))
    {
        Workgroup* pSourceWorkgroup = static_cast<Workgroup*>(pSource);
        pWorkgroup->setAdditionalNames(pSourceWorkgroup->getAdditionalNames());
        pWorkgroup->setAnimation(pSourceWorkgroup->isAnimated(), false);
    }
    // The stand-ins by name: those this database has are kept.
    const StandIns& rStandIns = pSource->getStandIns();
    pCopy->setTempStandIns(rStandIns.getPersonsAndMaterials(), rStandIns.getGroups());
    pCopy->getStandIns().setEnabled(rStandIns.isEnabled());
    pCopy->getStandIns().computeStandIns(pOrgaDB);
    bool bResult = pCopy->addKeywords(pSource->getKeywordsAsStringList(false), true);
    bResult = pCopy->addCategories(pSource->getCategoriesAsStringList(false), true) && bResult;
    return carryMembersAndManager(pCopy, pSource) && bResult;
    QM_GUARD_END(false)
}

// ---- departments ----

bool OrganizationDB::dropDepartmentsFromDragPool(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool || pDragPool->whatIsIn() != DP_DEPARTMENTS)
        return false;
    DropSupport::BulkScope aBulk(this);
    bool bResult = true;
    QList<Item*> aListMoved;
    auto dropOne = [&](Department* pDepartment, Department* pDropParent) {
        Department* pCopy = copyDepartmentHere(this, pDragPool, pDepartment, pDropParent);
        if (pCopy && eAction == Qt::MoveAction)
            aListMoved.append(pDepartment);
        bResult = pCopy && bResult;
    };
    if (pDragPool->holdsNames())
    {
        OrganizationDB* pSourceDB = pDragPool->getOrgaDB();
        for (const QString& strName : pDragPool->getNames())
            if (Department* pDepartment =
                    pSourceDB ? pSourceDB->getDepartmentBySortKey(DropSupport::withoutLeadingBlanks(strName)) : nullptr)
                dropOne(pDepartment, nullptr);
    }
    else
    {
        // Drop parents left from a drop onto another database name its
        // departments: every drop starts without.
        pDragPool->setDropParentDepartments(nullptr);
        if (pDragPool->areThereRelations(DP_DEPARTMENTS) &&
            askHierarchically(tr("Dropping Departments..."),
                              tr("Do you want the departments to be inserted hierarchically?")))
        {
            while (Department* pDepartment = pDragPool->takeFirstDepartmentWithoutParent())
                dropOne(pDepartment, pDepartment->getDropParent());
            // Departments left are parents of each other in a circle.
            for (Item* pItem : pDragPool->getDepartments())
                dropOne(static_cast<Department*>(pItem), static_cast<Department*>(pItem)->getDropParent());
        }
        else
        {
            for (Item* pItem : pDragPool->getDepartments())
                dropOne(static_cast<Department*>(pItem), nullptr);
        }
    }
    bResult = DropSupport::deleteMovedGroups(aListMoved) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::dropDepartment(Qt::DropAction eAction, Department* pDepartment, Department* pDropParent,
                                    bool /*bUnused*/)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return false;
    }
    if (!copyDepartmentHere(this, pAppWin ? pAppWin->getDragPool() : nullptr, pDepartment, pDropParent))
        return false;
    if (eAction == Qt::MoveAction)
        return pDepartment->doDelete();
    return true;
    QM_GUARD_END(false)
}

// ---- workgroups ----

bool OrganizationDB::dropWorkgroupsFromDragPool(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool)
        return false;
    const DRAG_POOL_MODE eMode = pDragPool->whatIsIn();
    if (eMode != DP_WORKGROUPS && eMode != DP_ADDRESS_BOOK_WORKGROUPS)
        return false;
    // Groups of an address book are documents there, imported by note ID.
    if (eMode == DP_ADDRESS_BOOK_WORKGROUPS)
        return dropAddressbookWorkgroupsFromDragPool(eAction);
    DropSupport::BulkScope aBulk(this);
    const int iCount = pDragPool->countWorkgroups();
    QProgressBar* pProgressBar = pAppWin ? pAppWin->showProgressBar(tr("Inserting workgroups..."), 0, iCount) : nullptr;
    const int iDivider = qMax(1, Functions::getProgressBarDivider(iCount));
    int iDone = 0;
    bool bAskAgain = true;
    bool bResult = true;
    QList<Item*> aListMoved;
    auto dropOne = [&](Workgroup* pWorkgroup, bool bHierarchical) {
        bool bNew = false;
        Workgroup* pResult = copyWorkgroupHere(this, pDragPool, pWorkgroup, bHierarchical, &bAskAgain, &bNew);
        if (pResult && bNew && pResult != pWorkgroup && eAction == Qt::MoveAction)
            aListMoved.append(pWorkgroup);
        bResult = pResult && bResult;
        if (pProgressBar && ++iDone % iDivider == 0)
            pProgressBar->setValue(iDone);
    };
    if (pDragPool->holdsNames())
    {
        OrganizationDB* pSourceDB = pDragPool->getOrgaDB();
        const QStringList strListNames = pDragPool->getNames();
        const QStringList strListEntries = pDragPool->getAddressbookEntries();
        const bool bAddressbook = pDragPool->isLotusNotesAddressbook();
        bool bGenerateMissing = false;
        for (int i = 0; i < strListNames.size(); ++i)
        {
            const QString strName = DropSupport::withoutLeadingBlanks(strListNames.at(i));
            if (bAddressbook && i >= strListEntries.size())
                QM_LOG_ERROR(QStringLiteral("Index out of range"));
            Workgroup* pWorkgroup = nullptr;
            if (pSourceDB)
                pWorkgroup = pSourceDB->getWorkgroupByName(strName);
            else
            {
                const QString strKept = buildOrRemoveUnknownWorkgroup(pAppWin, strName, &bGenerateMissing);
                pWorkgroup = strKept.isEmpty() ? nullptr : getWorkgroupByName(strKept);
            }
            if (pWorkgroup)
                dropOne(pWorkgroup, false);
        }
    }
    else
    {
        pDragPool->setDropParentWorkgroups(nullptr);
        if (pDragPool->areThereRelations(DP_WORKGROUPS) &&
            askHierarchically(tr("Dropping Workgroups..."),
                              tr("Do you want the workgroups to be inserted hierarchically?")))
        {
            while (Workgroup* pWorkgroup = pDragPool->takeFirstWorkgroupWithoutParent())
                dropOne(pWorkgroup, true);
            // Workgroups left are parents of each other in a circle.
            for (Item* pItem : pDragPool->getWorkgroupsAsList())
                dropOne(static_cast<Workgroup*>(pItem), true);
        }
        else
        {
            for (Item* pItem : pDragPool->getWorkgroupsAsList())
                dropOne(static_cast<Workgroup*>(pItem), false);
        }
    }
    bResult = DropSupport::deleteMovedGroups(aListMoved) && bResult;
    reArrangeWorkgroupGraphic();
    if (pAppWin)
        pAppWin->hideProgressBar();
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::dropWorkgroup(Qt::DropAction eAction, Workgroup* pWorkgroup, bool bHierarchical,
                                   bool /*bUnused*/, bool* pbAskAgain)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_WARN_NULL(pWorkgroup);
        return false;
    }
    bool bNew = false;
    Workgroup* pResult = copyWorkgroupHere(this, pAppWin ? pAppWin->getDragPool() : nullptr, pWorkgroup,
                                           bHierarchical, pbAskAgain, &bNew);
    if (!pResult)
        return false;
    if (eAction == Qt::MoveAction && bNew && pResult != pWorkgroup)
        return pWorkgroup->doDelete(true);
    return true;
    QM_GUARD_END(false)
}
